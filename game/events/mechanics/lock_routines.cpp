// Routines of frame "Level" that tint and lock mechanics: by link id for the
// roadblock parts, by position for the lock markers; and the one that hands
// a hanging pulley's state to its platforms. The valves' lock by id
// (run_mechanics_routine_a) is one of the shared routines of frame "Level".
#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object212.h"
#include "game/events/mechanics/children.h"

namespace lock_routines_cpp {

// Runs fn on every instance of the selection of that kind whose value k
// (or position product) matches global value 0; the selection comes back.
template <typename Match, typename Fn>
void on_matching(Frames& frames, int kind, Match&& matches, Fn&& fn) {
    const double target = global(frames, kGlobalCounter);
    const auto of_kind_matching = [&](const FrameObject& o) {
        return value(o, kObject162Kind) == kind && matches(o, target);
    };
    narrow_each(frames, kObject162List, of_kind_matching, fn);
}

// A one-way blow-door block: its token 4 is 1 and its token 6 the one
// direction it accepts.
constexpr int kOneWayToken = 4;
constexpr int kOwnDirectionToken = 6;

bool link_id_matches(const FrameObject& o, double id) { return value(o, kObject162LinkId) == id; }

bool position_matches(const FrameObject& o, double product) {
    return static_cast<double>(o.x) * static_cast<double>(o.y) == product;
}

void lock(FrameObject& o) { set_value(o, kObject162Locked, 1); }

}  // namespace lock_routines_cpp

void run_mechanics_routine_b(Frames& frames) {
    using namespace lock_routines_cpp;
    if (mechanics_routine_gates_open(frames)) {
        on_matching(frames, kKindPart, link_id_matches, tint_red);
    }
}

// The greenlights of group global value 3 are powered.
void run_light_greenlights(Frames& frames) {
    using namespace lock_routines_cpp;
    if (!mechanics_routine_gates_open(frames)) {
        return;
    }
    const double group = global(frames, kGlobalScratch3);
    narrow_each(
        frames, kObject162List,
        [group](const FrameObject& o) {
            return value(o, kObject162Kind) == kKindGreenlight && value(o, kObject162GreenlightGroup) == group;
        },
        [](FrameObject& o) { set_value(o, kObject162GreenlightPowered, 1); });
}

void run_mechanics_routine_c(Frames& frames) {
    using namespace lock_routines_cpp;
    if (!mechanics_routine_gates_open(frames)) {
        return;
    }
    const double door = global(frames, kGlobalCounter);
    const double direction = global(frames, kGlobalScratch3);
    const auto of_door = [door](const FrameObject& o) {
        return value(o, kObject162Kind) == kKindBlowDoorBlock && value(o, kObject162BlowDoorId) == door;
    };
    narrow(frames, kObject162List, of_door, [&] {
        ObjectList& blocks = frames.list(kObject162List);
        each_selected(blocks, [direction](FrameObject& b) {
            set_value(b, kObject162BlowBlockSpeed, value(b, kObject162BlowBlockPushSpeed));
            set_value(b, kObject162BlowBlockDirection, direction);
        });
        // A one-way block moves only in its own direction.
        narrow_each(
            frames, kObject162List,
            [](const FrameObject& b) {
                return token_int(b, kOneWayToken) == 1 && token_int(b, kOwnDirectionToken) != value(b, kObject162BlowBlockDirection);
            },
            [](FrameObject& b) {
                set_value(b, kObject162BlowBlockSpeed, 0);
                set_value(b, kObject162BlowBlockDirection, token_int(b, kOwnDirectionToken));
            });
    });
}

void run_find_nut_at_point(Frames& frames) {
    using namespace lock_routines_cpp;
    if (!mechanics_routine_gates_open(frames)) {
        return;
    }
    const double x = global(frames, kGlobalScratch3);
    const double y = global(frames, kGlobalScratch7);
    narrow(
        frames, kObject162List,
        [x, y](const FrameObject& o) { return value(o, kObject162Kind) == kKindPart && o.x == x && o.y == y; },
        [&] { set_global(frames, kGlobalScratch11, 0); });
}

void run_lock_mechanisms_at_position(Frames& frames) {
    using namespace lock_routines_cpp;
    if (mechanics_routine_gates_open(frames)) {
        on_matching(frames, kKindPart, position_matches, lock);
        on_matching(frames, kKindValve, position_matches, lock);
    }
}

void run_apply_pulley_state(Frames& frames) {
    using namespace lock_routines_cpp;
    if (!mechanics_routine_gates_open(frames)) {
        return;
    }
    const RoutineParameters& p = frames.params;
    const double link = p.number(1);
    const auto linked_platform = [link](const FrameObject& o) {
        return value(o, kObject162Kind) == kKindPulleyPlatform && value(o, kObject162PlatformNumber) == link;
    };
    narrow_each(frames, kObject162List, linked_platform, [&](FrameObject& platform) {
        set_value(platform, kObject162PlatformPulled, 1);
        set_value(platform, kObject162PlatformFraction, p.number(3));
        if (p.number(2) > 0) {
            set_value(platform, kObject162PlatformBottomed, 1);
            set_value(platform, kObject162PlatformAtFarEnd, 1);
        }
    });
}

// Pointer dots of places 3, 2 and 1 showing frames 1 to 3; kMenuLabelHidden
// is their kind.
void run_create_help_balls(Frames& frames) {
    using namespace lock_routines_cpp;
    if (!mechanics_routine_gates_open(frames)) {
        return;
    }
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < 3; ++i) {
        add_global(frames, kGlobalCounter, 1);
        Sprite& dot = spawn_at(frames, create_object_212, 0, 0, kLayerHud);
        set_value(dot, kHelpSignKind, kMenuLabelHidden);
        set_value(dot, kHelpSignOwner, 4 - global(frames, kGlobalCounter));
        dot.set_visible(false);
        dot.set_animation("Help Balls");
        dot.force_frame(double_to_int(global(frames, kGlobalCounter)));
    }
    working(frames).insert(kHelperBubbles, 0);
}
