// The grabber's move 4 on the floor: the dash at the player while it does
// not burn, the grab and the hold the player struggles out of (or not:
// then the boss ignites with the player in its grip), and the slow walk at
// the player while it burns. Every form stops where the floor platform
// ahead runs out or at a wall, and hands over to the return leap. Run with
// the bosses and the sprite selected.
#include <initializer_list>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_grab_cpp {

// "me-move2" through the move.
constexpr double kDashing = 1;
constexpr double kGrabbing = 5;
constexpr double kHolding = 6;
constexpr double kTurning = 1;
constexpr double kWalking = 30;
constexpr double kReturnLeapSetUp = 31;
constexpr double kIgnitionAfterGrab = 180;

constexpr double kDashSpeed = 1100;
constexpr double kWalkSpeed = 250;
// The probe reaches this far into the floor.
constexpr double kProbeDepth = 2;
constexpr double kCarryReach = 32;

// The hold: the struggle counts from kStruggleFrom, each press wins back
// kPressWin ticks but never below kStruggleFrom; kIgniteAt ignites, kEscapeAt
// frees the player.
constexpr double kStruggleFrom = 30;
constexpr double kPressWin = 5;
constexpr double kPressShake = 8;
constexpr double kIgniteAt = 80;
constexpr double kEscapeAt = 120;
constexpr double kIgniteFrame = 9;

void face_player(Frames& frames) {
    const double px = player_x(frames);
    each_grabber_boss(frames, [px](Sprite& boss) { set_value(boss, kNpcDirection, sign_of(px - boss.exact_x)); });
}

void set_weaknesses(Frames& frames, const char* weaknesses) {
    each_grabber_boss(frames, [weaknesses](Sprite& boss) { set_string(boss, kNpcStrWeaknesses, weaknesses); });
}

void advance(Frames& frames, double speed) {
    const double step = speed * frame_delta;
    each_grabber_boss(frames, [step](Sprite& boss) { add_value(boss, kNpcX, value(boss, kNpcDirection) * step); });
}

// Of the Object162 the boss overlaps, the floor platforms: the first's x
// becomes the return leap's landing (global 0 the floor flag).
void set_grabber_dash_marker(Frames& frames) {
    narrow(frames, kObject162List, is_grabber_floor, [&] {
        set_global(frames, kGlobalCounter, 1);
        working(frames).set(kLeapToX, first_selected_of(frames, kObject162List).exact_x);
    });
}

void check_grabber_dash_contacts(Frames& frames) {
    each_grabber_boss(frames, [&](Sprite& boss) {
        select_where(frames, kObject162List, [&boss](const Sprite& o) { return boss.overlaps(o); },
                     [&] { set_grabber_dash_marker(frames); });
    });
}

// One step of the dash or the walk: each boss probed one body width ahead
// and 2 px into the floor; no floor platform there, or a wall touched,
// stops it for the return leap. Answers whether it goes on.
bool step_grabber_dash(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    each_grabber_boss(frames, [](Sprite& boss) {
        boss.set_x(round_half_up(value(boss, kNpcX)) + value(boss, kNpcDirection) * value(boss, kNpcWidth));
        boss.set_y(boss.exact_y + kProbeDepth);
    });
    check_grabber_dash_contacts(frames);
    each_grabber_boss(frames, [](Sprite& boss) {
        boss.set_x(round_half_up(value(boss, kNpcX)));
        boss.set_y(boss.exact_y - kProbeDepth);
    });
    bool wall = false;
    each_grabber_boss(frames, [&](Sprite& boss) { wall = wall || overlaps_obstacle(frames, boss); });
    if (global(frames, kGlobalCounter) == 1 && wall) set_global(frames, kGlobalCounter, 0);
    if (global(frames, kGlobalCounter) == 0) {
        working(frames).set(kMeMove2, kReturnLeapSetUp);
        return false;
    }
    return true;
}

void keep_grabbed_player_out_of_walls(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (overlaps_obstacle(frames, player)) player.set_x(round_half_up(value(player, kMotherX)));
    set_value(player, kMotherX, player.exact_x);
}

void start_grabber_hold(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = grabber_boss(frames);
    const double way = value(boss, kNpcDirection);
    each_grabber_sprite(frames, [](Sprite& sprite) {
        sprite.force_frame(2);
        sprite.resume_animation();
    });
    call_play_sound_all_npc_n_mendelejev(frames, 25, 0.65, boss.exact_x, -4);
    call_play_sound_all_npc_n_mendelejev(frames, 19, 0.7, boss.exact_x, 4);
    set_global(frames, kGlobalHitPause, 8);
    call_reset_player_state_all_npc_n_mendelejev(frames);
    call_freeze_player_all_npc_n_mendelejev(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, -way);
    w.set(kMeTrail, 0);
    set_value(player_sprite(frames), kRobinOffY, kHeldOutOfView);
    player.set_x(boss.exact_x + kCarryReach * way);
    set_value(player, kMotherY, boss.exact_y);
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.set_animation("Grabbed"); });
    set_weaknesses(frames, kWeaknessesPassAll);
    keep_grabbed_player_out_of_walls(frames);
}

// Each press of a direction (the first tick of its ramp) wins back time.
void apply_grabber_struggle(Frames& frames) {
    const Store w = working(frames);
    const Sprite& helper = input_helper(frames);
    const double press = sixtieths();
    for (const double ramp : {value(helper, kInputHelperHorizontalRamp), -value(helper, kInputHelperHorizontalRamp),
                              value(helper, kInputHelperVerticalRamp), -value(helper, kInputHelperVerticalRamp)}) {
        if (ramp != press) continue;
        w.subtract(kMeMove3, kPressWin);
        w.set(kMeMove6, kPressShake);
    }
    if (w.number(kMeMove3) < kStruggleFrom) w.set(kMeMove3, kStruggleFrom);
}

void update_grabber_hold(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove3) > kStruggleFrom) apply_grabber_struggle(frames);
    if (w.number(kMeMove3) >= kIgniteAt) {
        call_release_player_all_npc_n_mendelejev(frames);
        call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
        w.set(kMeMove1, kGrabberIgniteMove);
        w.set(kMeMove5, 1);
        w.set(kMeMove2, kIgnitionAfterGrab);
        set_weaknesses(frames, kWeaknessesOpen);
        shake_camera(frames, 40, 20);
        set_value(player_sprite(frames), kRobinOffY, 0);
        each_grabber_sprite(frames, [](Sprite& sprite) {
            sprite.set_animation("Ignite");
            sprite.force_frame(kIgniteFrame);
            sprite.resume_animation();
        });
    }
    if (w.number(kMeMove4) >= kEscapeAt) {
        shake_camera(frames, 8);
        Sprite& player = player_controller(frames);
        set_value(player, kMotherSpeed2, -300);
        set_value(player, kMotherLockJump, 1);
        set_value(player_sprite(frames), kRobinOffY, 0);
        call_play_sound_all_npc_n_mendelejev(frames, 63, 1.25, grabber_boss(frames).exact_x, -5);
        call_release_player_all_npc_n_mendelejev(frames);
        w.set(kMeMove2, kReturnLeapSetUp);
        set_weaknesses(frames, kWeaknessesOpen);
    }
}

// The return leap lands where the move began unless a floor platform ahead
// moves it.
void keep_start(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = grabber_boss(frames);
    w.set(kLeapToX, boss.exact_x);
    w.set(kLeapToY, boss.exact_y);
}

}  // namespace grabber_grab_cpp

void run_grabber_grab_move(Frames& frames) {
    using namespace grabber_grab_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        const Sprite& boss = grabber_boss(frames);
        w.set(kMeMove2, kDashing);
        keep_start(frames);
        w.set(kMeTrail, 1);
        call_spawn_randoms_all_npc_n_mendelejev(frames, kSpritesLayerName, boss.exact_x, boss.exact_y, "#Value2,3");
        call_play_sound_all_npc_n_mendelejev(frames, 108, 1.3, boss.exact_x, -4);
        call_play_sound_all_npc_n_mendelejev(frames, 32, 1.2, boss.exact_x, -5);
        face_player(frames);
    }
    if (w.number(kMeMove2) == kDashing) {
        advance(frames, kDashSpeed);
        each_grabber_sprite(frames, [](Sprite& sprite) {
            sprite.set_animation("Grab");
            sprite.force_frame(1);
        });
        if (step_grabber_dash(frames)) {
            const Sprite& player = player_controller(frames);
            bool touched = false;
            each_grabber_boss(frames, [&](Sprite& boss) { touched = touched || boss.overlaps(player); });
            if (touched) {
                w.set(kMeMove2, kGrabbing);
                shake_camera(frames, 8);
            }
        }
    }
    if (w.number(kMeMove2) == kGrabbing) {
        w.set(kMeMove2, kHolding);
        start_grabber_hold(frames);
    }
    if (w.number(kMeMove2) == kHolding) {
        w.add(kMeMove3, sixtieths());
        w.add(kMeMove4, sixtieths());
        update_grabber_hold(frames);
    }
}

void run_grabber_burning_walk(Frames& frames) {
    using namespace grabber_grab_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        w.set(kMeMove2, kTurning);
        keep_start(frames);
    }
    if (w.number(kMeMove2) >= kTurning && w.number(kMeMove2) < kWalking) {
        w.add(kMeMove2, sixtieths());
        face_player(frames);
        if (w.number(kMeMove2) >= kWalking) {
            w.set(kMeMove2, kWalking);
            each_grabber_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Walk"); });
        }
    }
    if (w.number(kMeMove2) == kWalking) {
        advance(frames, kWalkSpeed);
        step_grabber_dash(frames);
    }
}
