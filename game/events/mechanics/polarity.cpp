// Polarity switches: floor switches that go down under the player or an
// enemy and raise the polarity pulse for one tick on each new press.
#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace polarity_cpp {

// Beyond kSetupDone, so the set-up filter picks a switch only once and no second box is made.
constexpr double kSwitchSetUp = 3;
constexpr int kUpFrame = 4;
constexpr int kDownFrame = 1;
// The switch's solid box, and its tread: the part of the top that presses.
constexpr int kBoxLeft = 26;
constexpr int kBoxWidth = 52;
constexpr int kBoxHeight = 34;
constexpr int kTreadFrom = 6;
constexpr int kTreadTo = 58;

// The box is centred on the switch and ends at its foot: with the switch at (100, 200) it starts
// at (74, 166) and is 52 wide and 34 high. The casts cut fractions off, so the box starts on whole
// pixels.
void set_up_polarity_switch(Frames& frames, Sprite& sw) {
    set_value(sw, kObject162Setup, kSwitchSetUp);
    sw.force_frame(kUpFrame);
    Sprite& box = spawn_at(frames, create_object_246, static_cast<int>(sw.x - kBoxLeft),
                           static_cast<int>(sw.y - kBoxHeight), kLayerCollisions);
    box.set_width(kBoxWidth);
    box.set_height(kBoxHeight);
    sw.move_to_back();
}

// Standing on the tread: overlapping it sideways with the bottom edge
// exactly on its top.
bool stands_on(const FrameObject& sw, const FrameObject& o) {
    // Edges are numbered 0 left, 2 right and 3 bottom. With the switch's left edge at 100, a body
    // counts if its right edge is at least 106 and its left edge is below 158.
    const int left = sw.get_box_edge(0);
    return o.get_box_edge(2) >= left + kTreadFrom && o.get_box_edge(0) < left + kTreadTo &&
           o.get_box_edge(3) == sw.exact_y - kBoxHeight;
}

// The stood-on flag is worked out afresh on each call, while the down flag keeps the state from
// earlier calls; the caller finds presses and releases by comparing the two. Both the player and
// enemies must be out of the air, and an enemy must also be enabled.
void test_polarity_switch_press(Frames& frames, Sprite& sw) {
    set_value(sw, kObject162SwitchStoodOn, 0);
    const Sprite& pc = player_controller(frames);
    if (value(pc, kMotherAir) == 0 && stands_on(sw, pc)) set_value(sw, kObject162SwitchStoodOn, 1);
    const bool enemy = first_instance_where(frames, kNpcList, [&](const Sprite& n) {
                           return value(n, kNpcEnabled) == 1 && value(n, kNpcAir) == 0 && stands_on(sw, n);
                       }) != nullptr;
    if (enemy) set_value(sw, kObject162SwitchStoodOn, 1);
}

}  // namespace polarity_cpp

void update_polarity_switches(Frames& frames) {
    using namespace polarity_cpp;
    ObjectList& switches = mechanics_list(frames);
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                [&](Sprite& sw) { set_up_polarity_switch(frames, sw); });
    // This has to come before the two comparisons below, which would otherwise act on the previous
    // tick's flag.
    each_selected(switches, [&](Sprite& sw) { test_polarity_switch_press(frames, sw); });
    // A press is stood on but not yet down. Setting the down flag makes the filter fail from then
    // on, so a body that stays on the switch gives no further pulse. The body handles all matching
    // switches together: two pressed in one tick share one pair of sounds, panned to the first.
    narrow(
        frames, kObject162List,
        [](const Sprite& s) { return value(s, kObject162SwitchStoodOn) == 1 && value(s, kObject162SwitchDown) == 0; },
        [&] {
            each_selected(switches, [](Sprite& sw) { set_value(sw, kObject162SwitchDown, 1); });
            const double x = switches.first_selected()->x;
            call_play_sound_all_object162(frames, 41, 1.5, x, 0);
            call_play_sound_all_object162(frames, 14, 0.75, x, -8);
            // The polarity bars test only whether this key is present, so the stored 0 carries no
            // meaning.
            working(frames).insert(kPolaritySwitch, 0);
        });
    // Stepping off raises no pulse; it only clears the down flag, frees the animation from the
    // forced frame and plays one sound.
    narrow(
        frames, kObject162List,
        [](const Sprite& s) { return value(s, kObject162SwitchStoodOn) == 0 && value(s, kObject162SwitchDown) == 1; },
        [&] {
            each_selected(switches, [](Sprite& sw) {
                set_value(sw, kObject162SwitchDown, 0);
                sw.resume_animation();
            });
            call_play_sound_all_object162(frames, 14, 0.9, switches.first_selected()->x, -6);
        });
    // Comes after the release step, so a switch let go in this tick is not forced down again.
    narrow_each(frames, kObject162List, value_equals(kObject162SwitchDown, 1),
                [](Sprite& sw) { sw.force_frame(kDownFrame); });
}
