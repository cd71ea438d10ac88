// The tag-team fight's shared routines: a fighter's state ended, an arc
// started, smoke at its actor. Each runs once for every place the fight is
// held in: the house's room "25+" and the extra rooms (in_fights, which the
// epilogue's other bonus fight shares).
#include "game/definitions/creators.h"
#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"

namespace corner_routines_cpp {

// Calls fn for each fighter of number 1, the caller's selection kept.
template <typename Fn>
void for_each_fighter(Frames& frames, Fn&& fn) {
    narrow_each_counted(frames, kCornerList, value_equals(kCornerFighter, frames.params.number(1)), fn);
}

void set_corner_state(Frames& frames) {
    for_each_fighter(frames, [](FrameObject& c) {
        for (int k = kCornerStateFirst; k <= kCornerStateLast; ++k) {
            set_value(c, k, 0);
        }
        if (value(c, kCornerIdleWait) == -1.0) {
            set_value(c, kCornerIdleWait, random(30) + 10);
        }
    });
    const double body_type = kCornerBodyTypeBase - frames.params.number(1);
    narrow_each_counted(frames, kNpcList, value_equals(kNpcType, body_type), [](FrameObject& npc) {
        set_value(npc, kNpcEnabled, 1);
        set_value(npc, kNpcDecelerate, 5000);
    });
}

// Numbers 2 speed, 3 to 8 start, end and control points, 9 mode: from 1 on
// the control point lies halfway across, from 2 on also 300 above halfway.
void set_corner_move(Frames& frames) {
    const RoutineParameters& p = frames.params;
    for_each_fighter(frames, [&p](FrameObject& c) {
        set_value(c, kCornerArcProgress, 0);
        set_value(c, kCornerArcSpeed, p.number(2));
        for (int k = 0; k < 6; ++k) {
            set_value(c, kCornerArcFirst + k, p.number(3 + k));
        }
        if (value(c, kCornerHop) == 1.0) {
            set_value(c, kCornerHop, 0);
        }
        const double mode = p.number(9);
        if (mode >= 1) {
            set_value(c, kCornerArcControlX, static_cast<float>(p.number(3) + p.number(5)) * 0.5f);
        }
        if (mode >= 2) {
            set_value(c, kCornerArcControlY, static_cast<float>(p.number(4) + p.number(6)) * 0.5f - 300.0f);
        }
    });
}

// A puff of smoke at each actor whose "id" is number 1.
void spawn_corner_smoke(Frames& frames) {
    narrow_each_counted(frames, kDemoList, value_equals(kDemoId, frames.params.number(1)), [&frames](FrameObject& d) {
        Sprite& smoke = spawn_at(frames, create_Effects, d.exact_x, d.exact_y, kLayerSprites);
        smoke.set_animation("Smoke 1");
    });
}

}  // namespace corner_routines_cpp

void in_fights(Frames& frames, LevelFlag fight, void (*body)(Frames&)) {
    if (!flag(frames, LevelFlag::kLevelGroups)) {
        return;
    }
    const Sprite& controller = level_controller(frames);
    if (flag(frames, LevelFlag::kGameplay) && string(controller, kLevelControllerStrArea) == "house" &&
        string(controller, kLevelControllerStrRoom) == "25+" && flag(frames, fight)) {
        body(frames);
    }
    if (flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay}) &&
        working(frames).number(kSelectedExtra) == 1.0 && flag(frames, fight)) {
        body(frames);
    }
}

void run_set_corner_state(Frames& frames) {
    in_fights(frames, LevelFlag::kTagteamFight, corner_routines_cpp::set_corner_state);
}
void run_set_corner_move(Frames& frames) {
    in_fights(frames, LevelFlag::kTagteamFight, corner_routines_cpp::set_corner_move);
}
void run_spawn_corner_smoke(Frames& frames) {
    in_fights(frames, LevelFlag::kTagteamFight, corner_routines_cpp::spawn_corner_smoke);
}
