// The black boss's close attacks: the punch, a wind-up, a lunge and a
// shock wave along the floor that carries a hit box while the punch
// lasts; and the throw, a short pose that releases a Frown Shot.
#include "game/events/level/routines.h"
#include "game/events/stronghold_city/black_fight.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/value.h"

namespace black_punch_cpp {

// The punch's counter: the wind-up is held until the strike at 15, which
// jumps to 200; puffs until 220; the end from 210 on the last frame.
constexpr double kStrikeAt = 15;
// The jump from 15 to 200 takes the counter out of the wind-up's range, so the strike happens once
// per punch.
constexpr double kStruck = 200;
// Puffs come for up to 20 ticks after the strike; since the punch may end from 210, the last frame
// can cut them short.
constexpr double kPuffsUntil = 220;
constexpr double kEndFrom = 210;
constexpr int kWindUpFrame = 4;
constexpr int kStrikeFrame = 5;
constexpr int kLastFrame = 11;
constexpr float kPunchAnimationSpeed = 14;
constexpr double kLunge = 400;
constexpr double kLungeDecelerate = 1000;
constexpr double kPunchShake = 8;
constexpr double kPuffsEvery = 0.05;
// The cool-down after a punch the boss was not committed to.
constexpr double kPunchCoolDown = 10;

// The throw releases on frame 3 and ends on frame 9.
constexpr int kReleaseFrame = 3;
constexpr int kThrowEndFrame = 9;

void strike_black_punch(Frames& frames) {
    const Store w = working(frames);
    w.set(kBlackCount, kStruck);
    // Lets go of frame 4, where the wind-up held the sprites, and plays on from 5.
    run_black_sprites_from(frames, kStrikeFrame);
    const double x = black_sprite(frames).exact_x;
    call_play_sound_all_npc(frames, 80, 0.5, x, 1);
    call_play_sound_all_npc(frames, 83, 1.2, x, -5);
    call_play_sound_all_npc(frames, 90, 0.9, x, -3);
    const Sprite& boss = selected_black_boss(frames);
    const double dir = black_dir(frames);
    call_spawn_effects_all_npc(frames, kFrontLayerName, boss.exact_x - dir * kPunchWaveAhead, boss.exact_y - kPunchWaveAbove,
                               punch_wave_parameters(dir));
    call_spawn_effects_all_npc(frames, kSpritesLayerName, boss.exact_x, boss.exact_y - 16, kPunchFlashParameters);
    shake_camera(frames, kPunchShake);
    each_selected_boss(frames, [](Sprite& b) {
        set_value(b, kNpcSpeed, value(b, kNpcDirection) * kLunge);
        set_value(b, kNpcDecelerate, kLungeDecelerate);
    });
}

void spawn_black_blue_puff(Frames& frames) {
    const Sprite& boss = selected_black_boss(frames);
    const double dir = black_dir(frames);
    const double y = boss.exact_y - 38 - random(40);
    // dir * 90 + 90 gives 180 for dir 1 and 0 for dir -1, so the puff starts 32 behind the boss
    // and flies away from it.
    call_spawn_effects_all_npc(frames, kFrontLayerName, boss.exact_x - dir * 32, y,
                               "Animation,Blue Puff,#MoveSpeed,600,#AnimDestroy,1,#MoveDir," +
                                   number_to_string(dir * 90 + 90));
}

}  // namespace black_punch_cpp

// Needs the counter at 0 when the mode is set, or the start is skipped. The end leaves it above
// 200, so whatever begins the next attack has to zero it, as end_black_charge_in_range does.
void run_black_punch(Frames& frames) {
    using namespace black_punch_cpp;
    const Store w = working(frames);
    if (w.number(kBlackCount) == 0) {
        each_black_sprite(frames, [](Sprite& s) {
            restart_animation(s, "Punch");
            s.set_animation_speed(kPunchAnimationSpeed);
        });
        each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcUsurper, 0); });
        face_black_boss_to_player(frames);
    }
    // The hold runs before the strike test, so on the striking call the strike has the last word
    // on the frame.
    if (w.number(kBlackCount) < kStruck) hold_black_punch_windup(frames);
    if (w.number(kBlackCount) >= kStrikeAt && w.number(kBlackCount) < kStruck) {
        strike_black_punch(frames);
    }
    follow_punch_waves(frames);
    if (w.number(kBlackCount) >= kStruck && every(frames, LevelTimer::kBlackPunchPuffs, kPuffsEvery) &&
        w.number(kBlackCount) < kPuffsUntil) {
        spawn_black_blue_puff(frames);
    }
    // Added after the start block has run, so the next call no longer finds 0 and the animation is
    // not restarted.
    w.add(kBlackCount, sixtieths());
    // Ten ticks after the strike at the earliest; until then the last frame is not looked at.
    if (w.number(kBlackCount) < kEndFrom) return;
    const bool ended = black_sprites_where(frames, [](const Sprite& s) { return s.get_frame() == kLastFrame; },
                                           [](Sprite& s) { restart_animation(s, "Default"); });
    if (!ended) return;
    each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcUsurper, 1); });
    w.set(kBlackMode, kBlackModeNone);
    // With kBlackBehave at 0 the boss gets a wait of 10; otherwise kBlackDontBehave is left as it
    // is.
    if (w.number(kBlackBehave) == 0) w.set(kBlackDontBehave, kPunchCoolDown);
}

void hold_black_punch_windup(Frames& frames) {
    hold_black_sprites(frames, black_punch_cpp::kWindUpFrame, black_punch_cpp::kWindUpFrame);
}

// The counter is a state here, not a clock: 0 starts the pose, 1 waits for the release frame, 2
// means the shot is out.
void run_black_throw(Frames& frames) {
    using namespace black_punch_cpp;
    const Store w = working(frames);
    if (w.number(kBlackCount) == 0) {
        restart_black_sprites(frames, "Throw");
        w.set(kBlackCount, 1);
    }
    const auto on_release = [](const Sprite& s) { return s.get_frame() == kReleaseFrame; };
    select_where(frames, kBlack2List, on_release, [&] {
        // Frame 3 can last longer than one call; the 2 written below keeps it from releasing a
        // second shot.
        if (w.number(kBlackCount) != 1) return;
        w.set(kBlackCount, 2);
        const double x = frames.list(kBlack2List).first_selected()->exact_x;
        call_play_sound_all_npc_n_black2(frames, 80, 0.75, x, 2);
        call_play_sound_all_npc_n_black2(frames, 69, 1.4, x, 0);
        call_play_sound_all_npc_n_black2(frames, 14, 0.8, x, 0);
        const Sprite& boss = selected_black_boss(frames);
        const double bx = boss.exact_x;
        const double by = boss.exact_y - 16;
        call_spawn_effects_all_npc_n_black2(frames, kFrontLayerName, bx, by, "Animation,Frown Shot,#Type,60,#Variable,300");
        call_spawn_effects_all_npc_n_black2(frames, kFrontLayerName, bx, by,
                                            "AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,1500,#Opacity,200,"
                                            "#SubOpacity,750,Filter,16701791,Back");
        call_spawn_effects_all_npc_n_black2(frames, kFrontLayerName, bx, by, "Animation,Default2,AnimFrame,4,#Resize,-1300");
    });
    // Unlike the punch, the throw sets no cool-down and leaves kNpcUsurper alone. The counter
    // stays at 2 and has to be zeroed before the next throw.
    const bool ended = black_sprites_where(frames, [](const Sprite& s) { return s.get_frame() == kThrowEndFrame; },
                                           [](Sprite& s) { restart_animation(s, "Default"); });
    if (ended) w.set(kBlackMode, kBlackModeNone);
}
