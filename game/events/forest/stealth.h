#pragma once
// What the hide-and-seek's root and its pieces share inside this
// directory: the phases on "behave" and the seeker and its sprites.
#include <utility>

#include "game/definitions/creators.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/vocabulary.h"

namespace stealth {

// The phases on "behave": the walk-in, hiding, the search, the chase, the
// stun.
inline constexpr double kWalkIn = -1;
inline constexpr double kHiding = 0;
inline constexpr double kSearching = 1;
inline constexpr double kChasing = 2;
inline constexpr double kStunned = 4;

// The characters by the controller's "character" (and "whonoised").
inline constexpr double kRobin = 0;
inline constexpr double kMina = 1;

// The scene actor that stands for the seeker.
inline constexpr double kSeekerActor = 1;

inline int ash_list() { return type_list("N_Ash"); }

// The k-th instance of a list in list order, counting round it; its default
// instance while it is empty (null for a list without one).
inline const FrameObject* nth_in_list(const ObjectList& list, int k) {
    return list.empty() ? list.default_instance() : list.instance(k % list.instance_count() + 1);
}

inline bool is_seeker(const Sprite& npc) { return value(npc, kNpcType) == kStealthSeeker; }

// act() with the NPC selection narrowed to the seekers, when there is one.
template <typename Act>
void for_seekers(Frames& frames, Act&& act) {
    narrow(frames, kNpcList, is_seeker, std::forward<Act>(act));
}

// The seeker's remarks stand here from the view's corner.
inline constexpr double kRemarkX = 520;
inline constexpr double kRemarkY = 128;
// The seeker's hint to look behind it, said as a stun ends: a new search's
// lines wait while it shows.
inline constexpr double kLineBackHint = 4169;

// A speech object showing dialogue line `line` at (x, y), each truncated,
// on the text layer.
inline void say_line(Frames& frames, double line, double x, double y) {
    set_value(spawn_at(frames, create_object_88, x, y, kLayerText), kTextLineId, line);
}
// The same at the place of the seeker's remarks.
inline void say_remark(Frames& frames, double line) {
    const Sprite& view = reference_object(frames);
    say_line(frames, line, view.exact_x + kRemarkX, view.exact_y + kRemarkY);
}
// Some speech object shows that line.
inline bool showing_line(Frames& frames, double line) {
    return first_instance_where(frames, kTextList, value_equals(kTextLineId, line)) != nullptr;
}

// The companion's alert flashes: each alert at `level`, or those below
// `below` only.
inline void flash_companion_alert(Frames& frames, double level, double below) {
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kHudKindPointer && value(item, kPointerFlash) < below) {
            set_value(item, kPointerFlash, level);
        }
    });
}

// The point the seeker's sounds are heard from: the middle of the view.
inline double listening_distance(Frames& frames, const FrameObject& from) {
    const Sprite& view = reference_object(frames);
    return point_distance(from.exact_x, from.exact_y, view.exact_x + global(frames, kGlobalViewWidth) * 0.5,
                          view.exact_y + global(frames, kGlobalViewHeight) * 0.5);
}

// The seeker's step: sound 101 at a random pitch.
inline constexpr double kStepSoundNumber = 101;
inline double step_pitch() { return (1500.0 + random(1200)) / 1000; }

}  // namespace stealth
