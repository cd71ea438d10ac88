// Warp stations: an area display that shows the area the station stands
// in, and destination selectors that start on that area and step to the
// next unlocked destination, with a spin and a click, on each signal
// "55198,roadblock". The story of the hub reads the selectors.
#include <iterator>
#include <string>

#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace warps_cpp {

// Each tick sets the area displays, then runs the selectors. kGlobalCounter joins the two: a
// display leaves its frame there, and a selector that starts later in the tick takes it as its
// destination, so the displays must go first. Selectors draw the values left by the previous tick
// before they start, step and spin, so a change shows one tick later.
constexpr double kDisplay = 0;
constexpr double kSelector = 1;

// Frames 1 to 8 show these areas; a selector's frame k is destination k.
constexpr const char* kAreas[] = {"blocky", "desert", "isi", "wood", "tower", "mountain", "concern", "descent"};

constexpr const char* kStepSignal = "55198,roadblock";
// A step skips at most this many locked destinations.
constexpr int kSkips = 6;
constexpr double kSpin = 360;
constexpr double kSpinSpeed = 1440;  // degrees per second
constexpr double kClick = 14;

// A match at index i shows frame i + 1, so "isi" gives frame 3. Without a match, the frame and
// kGlobalCounter stay as they were.
void show_area(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162WarpRole, kDisplay), [&] {
        const std::string area = global_value(frames, kGlobalValueScratch24).to_string();
        for (std::size_t i = 0; i < std::size(kAreas); ++i) {
            if (area == kAreas[i]) {
                ObjectList& displays = mechanics_list(frames);
                each_selected(displays, [i](Sprite& d) { d.force_frame(static_cast<int>(i) + 1); });
                set_global(frames, kGlobalCounter, static_cast<Sprite*>(displays.first_selected())->get_frame());
                return;
            }
        }
    });
}

bool unlocked(Frames& frames, double destination) {
    return string_to_int(get_token_default(progress(frames).text(kWarps), double_to_int(destination))) == 1;
}

// The first selector's destination is tested and all selectors move with it. With tokens 1, 0, 0,
// 1 and a start at 1, it goes to 2, 3 and then 4, and the remaining passes change nothing. A
// number above the token count goes back to 1.
void step(Frames& frames, ObjectList& selectors) {
    const auto each = [&](auto&& fn) { each_selected(selectors, fn); };
    each([](FrameObject& s) { set_value(s, kObject162WarpSpin, kSpin); });
    // Uses up the signal; left in place, it would cause another step on the next tick.
    set_string(player_sprite(frames), kRobinStrInteract, "");
    each([](FrameObject& s) { add_value(s, kObject162WarpDestination, 1); });
    for (int i = 0; i < kSkips; ++i) {
        if (!unlocked(frames, value(*selectors.first_selected(), kObject162WarpDestination))) {
            each([](FrameObject& s) { add_value(s, kObject162WarpDestination, 1); });
        }
        const int destinations = count_tokens_default(progress(frames).text(kWarps));
        each([destinations](FrameObject& s) {
            if (value(s, kObject162WarpDestination) > destinations) {
                set_value(s, kObject162WarpDestination, 1);
            }
        });
    }
}

// A full turn takes 0.25 seconds. Selectors already at 0 are not picked up again, so the click
// sounds once per stop, at the first one that stopped.
void spin(Frames& frames) {
    const auto spinning = [](const FrameObject& s) { return value(s, kObject162WarpSpin) > 0; };
    narrow(frames, kObject162List, spinning, [&] {
        ObjectList& selectors = mechanics_list(frames);
        each_selected(selectors, [](FrameObject& s) { add_value(s, kObject162WarpSpin, -kSpinSpeed * frame_delta); });
        narrow(frames, kObject162List, [](const FrameObject& s) { return value(s, kObject162WarpSpin) <= 0; }, [&] {
            each_selected(selectors, [](FrameObject& s) { set_value(s, kObject162WarpSpin, 0); });
            call_play_sound_all_object162(frames, kClick, 1.5, selectors.first_selected()->x, 0);
        });
    });
}

void update_selectors(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162WarpRole, kSelector), [&] {
        ObjectList& selectors = mechanics_list(frames);
        each_selected(selectors, [](Sprite& s) {
            s.force_frame(double_to_int(value(s, kObject162WarpDestination)));
            s.set_angle(static_cast<float>(value(s, kObject162WarpSpin)));
        });
        // Runs once per selector and before the signal is checked, so that a first step moves on
        // from the current area.
        each_selected(selectors, [&](FrameObject& s) {
            if (value(s, kObject162WarpStarted) == 0) {
                set_value(s, kObject162WarpDestination, global(frames, kGlobalCounter));
                set_value(s, kObject162WarpStarted, 1);
            }
        });
        if (string(player_sprite(frames), kRobinStrInteract) == kStepSignal) {
            step(frames, selectors);
        }
        spin(frames);
    });
}

}  // namespace warps_cpp

void update_warps(Frames& frames) {
    warps_cpp::show_area(frames);
    warps_cpp::update_selectors(frames);
}
