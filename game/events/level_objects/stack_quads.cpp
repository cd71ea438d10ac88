// Stack charge quads: small pickups that fly out, brake to a stop, wait a
// few ticks and then home on the player's middle while shrinking and
// spinning. Each one that arrives adds to the stack charge and asks the
// stack cursor for its animation while a slot is still free. A room switch
// collects every quad at once, silently.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/robin.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace stack_quads_cpp {

using namespace level_objects;

constexpr double kFlyingOut = 0;  // "variable"
// The wait starts at 6 to 13 and ends at kHomingFrom, so a quad rests between 7 and 0 sixtieths.
constexpr double kWaitFrom = 6;   // plus random(8)
constexpr double kHomingFrom = 13;
constexpr double kBraking = 2400;    // "movespeed" lost per second
constexpr double kHomingRate = 3;    // progress per second: arrival after 1/3 s
constexpr double kSpinSlowing = 1000;  // "angle" lost per second
constexpr double kSilent = 1;          // "variable9"
constexpr double kHeldOverPlayer = 2;  // Robin's "quad" on arrival
constexpr double kChargeEasy = 60;     // difficulty below 1
constexpr double kChargeHard = 40;
constexpr double kChargeGained = 1;  // the stack cursor's request

constexpr int kQuadSound = 37;
constexpr double kQuadVolume = -8;
constexpr const char* kQuadSparkle = "AnimFrame,122,#Resize,180,Width*,0.03,Height*,0.03,#Opacity,300,#SubOpacity,1200";

// A silent quad skips the sparkle and the sound but still adds its charge. The position comes from
// the player's sprite, while the height comes from the controller.
void collect_stack_quad(Frames& frames, const Sprite& quad) {
    const Sprite& robin = player_sprite(frames);
    if (value(quad, kEffectsVariable9) == 0.0) {
        const int up = random(double_to_int(player_controller(frames).get_scaled_height()));
        // The sparkle lands up to 24 pixels either side of the player, and from 8 pixels above the
        // origin upward by less than the controller's height.
        const int across = random(49);
        call_spawn_effects_all_effects_object272(frames, kFrontLayerName, robin.exact_x - 24 + across,
                                                 robin.exact_y - 8 - up, kQuadSparkle);
        // Gives a pitch between 1.501 and 3.0.
        const float pitch = static_cast<float>(3000 - random(1500)) / 1000.0f;
        call_play_sound_all_effects(frames, kQuadSound, pitch, robin.exact_x, kQuadVolume);
    }
    Store p = progress(frames);
    p.add(kStackCharge, global(frames, kGlobalDifficulty) < 1 ? kChargeEasy : kChargeHard);
    // The charge has already been added at this point; a full set of slots holds back the cursor's
    // animation request and nothing else.
    if (p.number(kStackActive) < p.number(kStackSlots)) {
        if (Sprite* cursor = first_instance_where(frames, kHudItemList, [](const Sprite& s) {
                return value(s, kHudItemKind) == kHudKindStackCursor;
            })) {
            set_value(*cursor, kStackCursorRequest, kChargeGained);
        }
    }
}

// A quad leaving at speed 600 stops after 600 / 2400 = 0.25 seconds. The stopping point is kept in
// variable2 and variable3 as the fixed start of the homing path, and the speed is set to exactly 0
// because the last subtraction can take it below.
void brake(Sprite& quad) {
    add_value(quad, kEffectsMoveSpeed, -kBraking * frame_delta);
    if (value(quad, kEffectsMoveSpeed) > 0.0) return;
    set_value(quad, kEffectsVariable, random(8) + kWaitFrom);
    set_value(quad, kEffectsVariable2, quad.exact_x);
    set_value(quad, kEffectsVariable3, quad.exact_y);
    set_value(quad, kEffectsMoveSpeed, 0);
}

// Moves along a straight line from the stopping point to where the player is now. The end point is
// read again each tick, so the quad follows a moving player and still arrives when progress
// reaches 1. From x 100 with the player at 200, progress 0.25 gives x 125.
void home(Frames& frames, Sprite& quad) {
    add_value(quad, kEffectsVariable4, kHomingRate * frame_delta);
    const double progress_made = value(quad, kEffectsVariable4);
    // Shrinks from twice the image width at progress 0 to the plain image width at progress 1; the
    // height follows through keep_aspect.
    set_width(quad, quad.get_image_width() * 2 * (1 - progress_made * 0.5));
    keep_aspect(quad);
    const Sprite& robin = player_sprite(frames);
    const double from_x = value(quad, kEffectsVariable2);
    const double from_y = value(quad, kEffectsVariable3);
    const double middle_y = robin.exact_y - player_controller(frames).get_scaled_height() * 0.5;
    quad.set_position((robin.exact_x - from_x) * progress_made + from_x, (middle_y - from_y) * progress_made + from_y);
}

}  // namespace stack_quads_cpp

void update_stack_quads(Frames& frames) {
    using namespace stack_quads_cpp;
    ObjectList& quads = frames.list(kEffectsList);
    // Full progress makes the arrival step at the end of this function take these quads in the
    // same tick, whether they are flying, waiting or homing.
    if (room_entry(frames)) {
        each_selected(quads, [](Sprite& quad) {
            set_value(quad, kEffectsVariable4, 1);
            set_value(quad, kEffectsVariable9, kSilent);
        });
    }
    // The stages run in order and test the same variable, so a quad can pass on within one tick:
    // one that stops here is already counted as waiting below, and one that draws 13 starts homing
    // at once.
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable, kFlyingOut), brake);
    narrow_each(frames, kEffectsList,
                [](const Sprite& s) { return value(s, kEffectsVariable) >= 1 && value(s, kEffectsVariable) < kHomingFrom; },
                [](Sprite& quad) { add_value(quad, kEffectsVariable, sixtieths()); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) >= kHomingFrom; },
                [&](Sprite& quad) { home(frames, quad); });
    each_selected(quads, [](Sprite& quad) { add_value(quad, kEffectsAngle, -kSpinSlowing * frame_delta); });
    narrow_each_counted(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable4) >= 1; },
                        [&](Sprite& quad) {
                            // collect_stack_quad still reads the silent mark after this, so the
                            // quad's values must outlive destroy.
                            quad.destroy();
                            Sprite& robin = player_sprite(frames);
                            set_value(robin, kRobinQuad, kHeldOverPlayer);
                            add_value(robin, kRobinQuadReserve, -1);
                            working(frames).insert(kQuadBop, 0);
                            collect_stack_quad(frames, quad);
                        });
}
