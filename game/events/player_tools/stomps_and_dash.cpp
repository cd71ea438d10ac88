// Landing on an enemy squashes it and bounces the player off it; enemies
// that cannot be stomped flip the player away. The dash pushes off a wall
// behind the player, crashes into the next one and turns into a dive off a
// ledge. The ground-pound group runs all three.
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace stomps_and_dash_cpp {

// The stomp test's global value 19: a fall, a dive.
constexpr double kStompFalling = 1;
constexpr double kStompDiving = 2;
// The controller's box while enemies are tested, and how far above its y
// an enemy's box top may lie.
constexpr float kStompTestHeight = 24;
constexpr float kStompTestWidth = 64;
constexpr double kStompReach = 40;

// The squash: ticks since the stomp at which each phase ends, and the
// change of the enemy's scaled height per second in each, in units of its
// base height (the width changes the other way).
struct SquashPhase {
    double until;
    double height_rate;
};
constexpr SquashPhase kSquashPhases[] = {{6, -5}, {13, -2.5}, {17, 7.5}};
constexpr double kSquashEnd = 17;
constexpr double kStompedWait = 30;
// The player stands this far below the stomped enemy's box top.
constexpr double kStandOnStomped = 16;

constexpr double kBounceRise = -500;
constexpr double kBounceRiseJumping = -800;

// The dash.
constexpr double kDashSpeed = 700;
constexpr double kWallProbe = 4;
constexpr double kDashStep = 2;
constexpr double kDashOffY = 20;
constexpr double kDashRunning = 0;
constexpr double kDashCrashed = 1;
constexpr double kDashSmokeSeconds = 0.05;
const std::string kDashSmoke = "Animation,Smoke 1,#MoveSpeed,50,#MoveDir,-90";
// The dive a dash off a ledge turns into.
constexpr int kDiveFrame = 9;
constexpr double kDiving = 100;
constexpr double kStraightDown = 90;
// The crash lets the player jump on its first frame and ends on frame 6.
constexpr int kCrashJumpBefore = 2;
constexpr int kCrashEndFrame = 6;

bool is_stompable_now(const FrameObject& npc, double stompable) { return value(npc, kNpcStompable) == stompable; }

// The routine runs with only this enemy selected.
void call_on_one(Frames& frames, const Routine& routine, FrameObject& npc) {
    ObjectList& npcs = frames.list(kNpcList);
    SelectionScope scope(frames.selection_stack, npcs);
    keep_if(npcs, [&](const FrameObject& o) { return &o == &npc; });
    call_routine(frames, routine);
}

// The enemies of the given "stompable" whose top lies less than the reach
// above the controller and that overlap it, in list order.
std::vector<Sprite*> stomp_candidates(Frames& frames, double stompable) {
    const Sprite& player = player_controller(frames);
    std::vector<Sprite*> found;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (is_stompable_now(npc, stompable) && npc.get_box_edge(1) + kStompReach > player.exact_y &&
            npc.overlaps(player)) {
            found.push_back(&npc);
        }
    });
    return found;
}

void stomp_one_npc(Frames& frames, Sprite& npc) {
    const double from = global(frames, kGlobalScratch19);
    const bool hard = value(npc, kNpcHardStomp) == 1;
    if ((from == kStompFalling && !hard) || from == kStompDiving) {
        call_on_one(frames, kStompNpc, npc);
        call_routine<kNpcList>(frames, kFreezePlayer);
    } else if (from == kStompFalling && hard) {
        call_on_one(frames, kPlayerFlip, npc);
    }
}

void bounce_off_npc(Frames& frames, Sprite& npc) { call_on_one(frames, kPlayerFlip, npc); }

// Each enemy's parts (Object162 whose id is the enemy's, paired in
// selection order as two selections pair) take the enemy's squash. A
// dimension whose base size is 0 is left alone: the ratio has no meaning.
void scale_parts(Frames& frames, const std::vector<Sprite*>& npcs) {
    std::size_t place = 0;
    each_instance(frames, kObject162List, [&](Sprite& part) {
        const Sprite& npc = *npcs[place++ % npcs.size()];
        if (value(part, kObject162Id) != value(npc, kNpcId)) return;
        const double base_width = value(npc, kNpcWidth);
        const double base_height = value(npc, kNpcHeight);
        if (base_width != 0) {
            part.set_width(static_cast<float>(part.get_image_width() * 2 * (npc.get_scaled_width() / base_width)));
        }
        if (base_height != 0) {
            part.set_height(
                static_cast<float>(part.get_image_height() * 2 * (npc.get_scaled_height() / base_height)));
        }
    });
}

void squash_stomped_npcs(Frames& frames, const std::vector<Sprite*>& npcs) {
    const double t = value(player_controller(frames), kMotherMove4);
    for (Sprite* npc : npcs) {
        const double h = value(*npc, kNpcHeight);
        if (t >= kSquashEnd) {
            npc->set_height(static_cast<float>(h));
            npc->set_width(static_cast<float>(value(*npc, kNpcWidth)));
            set_value(*npc, kNpcStompable, kStompableYes);
            set_value(*npc, kNpcEnabled, 1);
            set_global(frames, kGlobalScratch7, 1);
            set_value(first_sprite(frames, kOverlay141List), kOverlayStomp, 0);
            continue;
        }
        if (t <= 0) continue;
        for (const SquashPhase& phase : kSquashPhases) {
            if (t >= phase.until) continue;
            const double change = h * phase.height_rate * frame_delta;
            npc->set_height(static_cast<float>(npc->get_scaled_height() + change));
            npc->set_width(static_cast<float>(npc->get_scaled_width() - change));
            break;
        }
    }
    if (!npcs.empty()) scale_parts(frames, npcs);
}

void launch_stomp_bounce(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(input_helper(frames), kInputHelperJumpHeld) <= 0) {
        call_play_sound(frames, 8, 1.6, player.exact_x, 0);
        set_value(player, kMotherSpeed2, kBounceRise);
        set_value(player, kMotherLockJump, 1);
    } else {
        call_play_sound(frames, 8, 1.1, player.exact_x, 0);
        set_value(player, kMotherSpeed2, kBounceRiseJumping);
    }
}

void end_dash(Frames& frames) {
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kReleasePlayer);
}

// A dash needs a wall within the probe behind the player.
void test_dash_start(Frames& frames) {
    Sprite& player = player_controller(frames);
    const double direction = value(player, kMotherDirection);
    move_by(player, kWallProbe, 0);
    if (direction == -1 && !overlaps_obstacle(frames, player)) end_dash(frames);
    move_by(player, -2 * kWallProbe, 0);
    if (direction == 1 && !overlaps_obstacle(frames, player)) end_dash(frames);
    move_by(player, kWallProbe, 0);
}

void test_dash_wall(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    if (!overlaps_obstacle(frames, player)) return;
    restart_animation(robin, "Smackland");
    set_value(robin, kRobinOffY, 0);
    set_value(player, kMotherMove3, kDashCrashed);
    call_play_sound_all_object272(frames, 9, 0.6, player.exact_x, 4);
}

void jump_out_of_dash(Frames& frames) {
    end_dash(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherSpeed, value(player, kMotherDirection) * kDashSpeed);
}

}  // namespace stomps_and_dash_cpp

void stomp_npcs(Frames& frames) {
    using namespace stomps_and_dash_cpp;
    Sprite& player = player_controller(frames);
    set_global(frames, kGlobalScratch7, player.get_scaled_height());
    set_global(frames, kGlobalScratch11, player.get_scaled_width());
    set_global(frames, kGlobalCounter, 0);
    player.set_height(kStompTestHeight);
    player.set_width(kStompTestWidth);
    for (Sprite* npc : stomp_candidates(frames, kStompableYes)) stomp_one_npc(frames, *npc);
    for (Sprite* npc : stomp_candidates(frames, kStompableNever)) bounce_off_npc(frames, *npc);
    player.set_height(static_cast<float>(global(frames, kGlobalScratch7)));
    player.set_width(static_cast<float>(global(frames, kGlobalScratch11)));
}

void update_stomp_bounce(Frames& frames) {
    using namespace stomps_and_dash_cpp;
    Sprite& player = player_controller(frames);
    if (value(player, kMotherMove3) == 0 && value(player, kMotherMove4) > 0) {
        call_play_sound(frames, 13, 2, player.exact_x, -6);
        call_play_sound(frames, 21, 1.6, player.exact_x, -3);
        set_value(player, kMotherMove3, 1);
    }
    add_value(player, kMotherMove4, sixtieths());
    std::vector<Sprite*> stomped;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (is_stompable_now(npc, kStompedByFall) || is_stompable_now(npc, kStompedByPound)) stomped.push_back(&npc);
    });
    for (Sprite* npc : stomped) set_value(*npc, kNpcStompedWait, kStompedWait);
    squash_stomped_npcs(frames, stomped);
    std::vector<Sprite*> still_stomped;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcStompable) > kStompableYes) still_stomped.push_back(&npc);
    });
    if (!still_stomped.empty()) {
        set_value(player, kMotherY, still_stomped.front()->get_box_edge(1) + kStandOnStomped);
        set_value(player, kMotherSpeed2, 0);
        set_value(player, kMotherAir, 0);
        for (Sprite* npc : still_stomped) set_value(*npc, kNpcStompedWait, kStompedWait);
    }
    if (global(frames, kGlobalScratch7) == 1) {
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kReleasePlayer);
        for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherMove4}) set_value(player, k, 0);
        set_value(player, kMotherMultiY, 1);
        set_value(player, kMotherAir, 1);
        restart_animation(player_sprite(frames), "Flip");
        launch_stomp_bounce(frames);
    }
}

void update_dash(Frames& frames) {
    using namespace stomps_and_dash_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const auto first_tick = [&] { return value(player, kMotherMove2) == sixtieths(); };
    const auto running = [&] {
        return value(player, kMotherMove2) >= sixtieths() && value(player, kMotherMove3) == kDashRunning;
    };
    if (first_tick()) test_dash_start(frames);
    if (every(frames, LevelTimer::kDashSmoke, kDashSmokeSeconds) && running()) {
        const double dy = random(13);
        const double dx = random(13);
        call_spawn_effects(frames, kSpritesLayerName, player.exact_x - 6 + dx, player.exact_y - 6 + dy, kDashSmoke);
    }
    if (first_tick()) {
        restart_animation(robin, "Balance");
        call_play_sound(frames, 16, 0.6, player.exact_x, 0);
        set_value(robin, kRobinOffY, kDashOffY);
    }
    if (running()) {
        const double direction = value(player, kMotherDirection);
        set_value(player, kMotherSpeed, direction * kDashSpeed);
        move_by(player, direction * kDashStep, kDashStep);
        test_dash_wall(frames);
        move_by(player, -direction * kDashStep, -kDashStep);
    }
    const bool dashing = value(player, kMotherMove3) == kDashRunning && value(robin, kRobinOffY) != 0;
    if (dashing && value(player, kMotherAir) != 0) {
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kReleasePlayer);
        call_routine(frames, kFreezePlayer);
        set_value(player, kMotherMove1, kStateGroundPound);
        robin.set_animation("Smackdown");
        robin.force_frame(kDiveFrame);
        robin.resume_animation();
        set_value(player, kMotherMove2, kDiving);
        set_value(player, kMotherMove4, kStraightDown);
        call_play_sound(frames, 62, 2.2, player.exact_x, -2);
    }
    const bool jump = pressed_this_tick(value(input_helper(frames), kInputHelperJumpHeld));
    if (jump && value(player, kMotherMove3) == kDashRunning && value(robin, kRobinOffY) != 0) {
        jump_out_of_dash(frames);
    }
    if (jump && value(player, kMotherMove3) == kDashCrashed && robin.get_frame() < kCrashJumpBefore) {
        jump_out_of_dash(frames);
    }
    if (value(player, kMotherMove3) == kDashCrashed && robin.get_frame() == kCrashEndFrame) end_dash(frames);
}
