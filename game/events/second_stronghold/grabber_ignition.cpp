// The grabber's fire: the ignition (move 1), its charge, its burst of
// explosions, flames, blast, flash and shake, and its wind-down; and the
// burning state that every tick of the moves keeps: the countdown to the
// cooling and back to normal, the flicker and sparks and the burning touch,
// and the damage multipliers of each state. Run with the bosses and the
// sprite selected.
#include <string>

#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace grabber_ignition_cpp {

// "me-move2" through the ignition.
constexpr double kStarted = 10;
// Reaching 80 makes burst() jump the counter to 200, so it does not rest between the two. The hold
// enters this move at 180, which falls in that gap, so it bursts on its first tick without the
// charge.
constexpr double kBurstAt = 80;
constexpr double kBurst = 200;
constexpr double kBlazeLoopEnd = 245;
constexpr double kBlazeEnd = 250;
constexpr double kReturnLeapSetUp = 31;
constexpr double kIgnitionEnd = 260;
constexpr double kReturnLeapFollows = 1;

constexpr double kBurningTime = 700;
constexpr double kCoolingTime = 400;
// Cooling lies below normal on purpose of the tests: a check for kNormal or less takes in cooling
// as well.
constexpr double kCooling = -1;
constexpr double kNormal = 0;

constexpr double kChargeEvery = 0.05;
constexpr double kBlazeEvery = 0.03;
constexpr double kBurningSparksEvery = 0.04;
constexpr double kSmokeEvery = 0.12;

constexpr double kBlastReach = 160;
constexpr double kBurnDamage = 7;
constexpr double kFlickerPerSecond = 6;

// The two lists differ in the sixth of their eleven entries alone, 1.5 against -0.4 while burning;
// a change to another entry has to be made in both to keep them in step.
constexpr const char* kNormalMultipliers = "0,0,1,0,0,1.5,0,0,0,0,0";
constexpr const char* kBurningMultipliers = "0,0,1,0,0,-0.4,0,0,0,0,0";

double boss_height(Frames& frames) { return grabber_boss(frames).get_scaled_height(); }

// A spark rising from a random point of the boss's body, `spread` wide.
void spawn_rising_spark(Frames& frames, const char* look, int speed_from, int speed_spread, int spread) {
    // The speed is appended straight to `look`, so that text has to end in an open "#MoveSpeed,".
    // With 300, 250 and 48 the spark gets a speed of 300 to 549 and starts up to 24 px to either
    // side of the boss.
    const Sprite& boss = grabber_boss(frames);
    const int speed = speed_from + random(speed_spread);
    const int dy = random(double_to_int(boss_height(frames)));
    const int dx = random(spread + 1);
    call_spawn_effects_all_npc_n_mendelejev(frames, kBackLayerName, boss.exact_x - spread / 2 + dx, boss.exact_y - dy,
                                            look + std::to_string(speed));
}

// Each sprite past `from` (or, when `below`, not past it) sent to frame
// `to`, playing on.
void loop_frames(Frames& frames, int from, int to, bool below) {
    each_grabber_sprite(frames, [=](Sprite& sprite) {
        // Both tests let the frame `from` itself through: with 9, 7 and false a sprite on frame 9
        // or later goes back to 7 and one on 8 is left alone; with 13, 14 and true one on 13 or
        // earlier goes to 14.
        if (below ? sprite.get_frame() > from : sprite.get_frame() < from) return;
        sprite.force_frame(to);
        sprite.resume_animation();
    });
}

void spawn_grabber_burst_explosion(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    // The angle is stepped before use. From the 15 that burst() puts in the global, six calls give
    // 75, 135, 195, 255, 315 and 375 degrees, a full ring, and each explosion flies out along its
    // own angle.
    set_global(frames, kGlobalScratch3, global(frames, kGlobalScratch3) + 60);
    const double a = global(frames, kGlobalScratch3);
    call_spawn_effects_all_npc_n_mendelejev(
        frames, kBackLayerName, boss.exact_x - 24 + 64 * cos_degrees(a),
        boss.exact_y - 0.5 * boss_height(frames) + 64 * sin_degrees(a),
        "Animation,Explosion 2,#AnimDestroy,1,AnimSpeed,18,#MoveDir," + number_to_string(a) + ",#MoveSpeed,600");
}

void spawn_grabber_burst_flame(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    // Seeded with 45, four calls give 135, 225, 315 and 405, one flame per diagonal. The ignite
    // countdown overwrites this global too, so the seed must be set right before the calls.
    set_global(frames, kGlobalCounter, global(frames, kGlobalCounter) + 90);
    call_spawn_randoms_all_npc_n_mendelejev(frames, kBackLayerName, box_centre_x(boss), box_centre_y(boss),
                                            "#Value2,1,#Value3," + number_to_string(global(frames, kGlobalCounter)) +
                                                ",#Value4,900,#Value5,320,#Value8,0,#Value9,-90,#Value11,0.35");
}

void start_grabber_ignite_burst(Frames& frames) {
    for (int i = 0; i < 6; ++i) spawn_grabber_burst_explosion(frames);
    for (int i = 0; i < 4; ++i) spawn_grabber_burst_flame(frames);
    const double cx = player_x(frames);
    const double cy = player_centre_y(frames);
    narrow(frames, kNpcList,
           [&](const Sprite& boss) { return point_distance(boss.exact_x, boss.exact_y, cx, cy) <= kBlastReach; },
           [&] { hit_player(frames, kBurnDamage); });
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc_n_mendelejev(frames, kCollisionsLayerName, reference.exact_x, reference.exact_y,
                                            "#Type,16,AnimFrame,23,#Opacity,50,#SubOpacity,50,Width,1280,Height,720,Filter,255");
}

void burst(Frames& frames) {
    const Store w = working(frames);
    const double x = grabber_boss(frames).exact_x;
    // Leaving the range from 80 to 199 keeps the burst to a single tick. It also ends the charge
    // loop, which would otherwise pull the frame 9 forced below back to 7.
    w.set(kMeMove2, kBurst);
    w.set(kMeIgnited, kGrabberBurning);
    w.set(kMeIgniteTime, kBurningTime);
    call_play_sound_all_npc_n_mendelejev(frames, 106, 0.7, x, -3);
    call_play_sound_all_npc_n_mendelejev(frames, 108, 0.65, x, -3);
    call_play_sound_all_npc_n_mendelejev(frames, 74, 0.85, x, -3);
    set_global(frames, kGlobalCounter, 45);
    set_global(frames, kGlobalScratch3, 15);
    shake_camera(frames, 40, 20);
    each_grabber_sprite(frames, [](Sprite& sprite) {
        sprite.force_frame(9);
        sprite.resume_animation();
        sprite.set_animation_speed(15);
    });
    start_grabber_ignite_burst(frames);
}

// ---------------------------------------------------------------------------
// The burning state.

// The countdown holds while move 4 runs (global 0 its scratch flag).
void count_down_grabber_ignite_time(Frames& frames) {
    // Burning and cooling share this countdown, so move 4 holds up the cooling as well, and so
    // does the return leap that follows an ignition out of the hold.
    const Store w = working(frames);
    set_global(frames, kGlobalCounter, 0);
    if (w.number(kMeMove1) == kGrabberGrabMove) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 0) w.subtract(kMeIgniteTime, sixtieths());
}

void update_grabber_ignite_timer(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeIgniteTime) > 0) count_down_grabber_ignite_time(frames);
    if (w.number(kMeIgnited) == kCooling && w.number(kMeIgniteTime) <= 0) w.set(kMeIgnited, kNormal);
    // A fire that runs out during the wall kick stays lit: the time rests at or below zero, and
    // the change to cooling goes through once another move runs.
    if (w.number(kMeIgnited) != kGrabberBurning || w.number(kMeIgniteTime) > 0 ||
        w.number(kMeMove1) == kGrabberWallKickMove) {
        return;
    }
    const Sprite& boss = grabber_boss(frames);
    w.set(kMeIgnited, kCooling);
    w.set(kMeIgniteTime, kCoolingTime);
    call_spawn_effects_all_npc_n_mendelejev(
        frames, kSpritesLayerName, boss.exact_x, boss.exact_y - 0.5 * boss_height(frames),
        "Back,AnimFrame,7,Filter,905471,Width*,0.2,Height*,0.2,#Resize,900,#Opacity,500,#SubOpacity,650");
    call_play_sound_all_npc_n_mendelejev(frames, 108, 1.55, boss.exact_x, -4);
}

void set_multipliers(Frames& frames, const char* multipliers) {
    each_grabber_boss(frames, [multipliers](Sprite& boss) { set_string(boss, kNpcStrWeakMulti, multipliers); });
}

void spawn_grabber_cooling_smoke(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    const int speed = 40 + random(40);
    const int magnitude = 10 + random(10);
    const int way = 2 * random(2) - 1;
    const int dy = random(double_to_int(0.5 * boss_height(frames)));
    const int dx = random(61);
    call_spawn_effects_all_npc_n_mendelejev(
        frames, kBackLayerName, boss.exact_x - 30 + dx, boss.exact_y - 40 - dy,
        "Animation,Default2,AnimFrame,107,Width*,0.25,Height*,0.25,Opacity,75,#Opacity,75,#SubOpacity,50,Angle," +
            std::to_string(way * magnitude) + ",#Resize,-20,#MoveDir,-90,#MoveSpeed," + std::to_string(speed));
}

void update_grabber_burning_effects(Frames& frames) {
    const Store w = working(frames);
    // The phase falls from 1 towards 0 and is lifted by 1 when it gets there, a sawtooth with six
    // teeth a second. Adding 1 instead of setting it to 1 keeps the overshoot: -0.04 goes on at
    // 0.96.
    if (w.number(kMeIgnited2) <= 0) w.add(kMeIgnited2, 1);
    if (every(frames, LevelTimer::kGrabberBurningSparks, kBurningSparksEvery)) {
        spawn_rising_spark(frames, "Animation,Explosion 1,#AnimDestroy,1,AnimSpeed,20,#MoveDir,-90,#MoveSpeed,", 150,
                           150, 48);
    }
    // Phase 1 gives 0.9, 0.5 gives 0.575, and values near 0 give about 0.25, so the effect dims
    // but does not vanish between two teeth.
    const double flicker = (w.number(kMeIgnited2) * 65 + 25) / 100;
    each_grabber_sprite(frames, [flicker](Sprite& sprite) { set_effect_parameter(sprite, kMendelejevFlicker, flicker); });
    const Sprite& player = player_controller(frames);
    each_grabber_boss(frames, [&](Sprite& boss) {
        if (boss.overlaps(player)) hit_player(frames, kBurnDamage);
    });
}

}  // namespace grabber_ignition_cpp

// One tick of the ignition, steered by me-move2: charge below 200, blaze from 200, wind-down from
// 245, end at 260. The function makes the jumps to 10, to 200 and to the return leap; the steady
// count between the marks is not done here.
void run_grabber_ignite_move(Frames& frames) {
    using namespace grabber_ignition_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) < kStarted) {
        const Sprite& boss = grabber_boss(frames);
        w.set(kMeMove2, kStarted);
        call_play_sound_all_npc_n_mendelejev(frames, 97, 1.25, boss.exact_x, 0);
        call_spawn_effects_all_npc_n_mendelejev(frames, kSpritesLayerName, boss.exact_x,
                                                boss.exact_y - 0.25 * boss_height(frames),
                                                "Back,AnimFrame,7,Filter,905471,Width*,2,Height*,2,#Resize,-2000");
        each_grabber_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Ignite"); });
    }
    if (w.number(kMeMove2) < kBurst && every(frames, LevelTimer::kGrabberChargeSparks, kChargeEvery)) {
        spawn_rising_spark(frames, "Animation,Explosion 1,#AnimDestroy,1,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,", 300,
                           250, 48);
    }
    if (w.number(kMeMove2) < kBurst) loop_frames(frames, 9, 7, false);
    if (w.number(kMeMove2) >= kBurstAt && w.number(kMeMove2) < kBurst) burst(frames);
    if (w.number(kMeMove2) >= kBurst && w.number(kMeMove2) < kBlazeEnd &&
        every(frames, LevelTimer::kGrabberBlazeSparks, kBlazeEvery)) {
        spawn_rising_spark(frames, "Animation,Explosion 2,#AnimDestroy,1,AnimSpeed,26,#MoveDir,-90,#MoveSpeed,", 1500,
                           500, 96);
    }
    // The blaze circles through frames 11 to 14 until 245. From then on a sprite on 13 or earlier
    // is sent to 14 and plays out to 16, where "Default" takes over.
    if (w.number(kMeMove2) < kBlazeLoopEnd) loop_frames(frames, 14, 11, false);
    if (w.number(kMeMove2) >= kBlazeLoopEnd) loop_frames(frames, 13, 14, true);
    each_grabber_sprite(frames, [](Sprite& sprite) {
        if (sprite.get_frame() == 16) restart_animation(sprite, "Default");
    });
    // Due at 250 and checked ahead of the plain end at 260, so this way out wins. Move and counter
    // are written after the call, and with the counter at 31 the end test below does not fire as
    // well.
    if (w.number(kMeMove2) >= kBlazeEnd && w.number(kMeMove5) == kReturnLeapFollows) {
        call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
        w.set(kMeMove1, kGrabberGrabMove);
        w.set(kMeMove2, kReturnLeapSetUp);
    }
    if (w.number(kMeMove2) >= kIgnitionEnd) call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
}

void update_grabber_burning_state(Frames& frames) {
    using namespace grabber_ignition_cpp;
    const Store w = working(frames);
    // This comes first so that a fire running out in this tick already gets the changes below that
    // belong to cooling.
    update_grabber_ignite_timer(frames);
    // Cooling is treated like normal here: the effect goes off and the normal multipliers return
    // as soon as the fire ends, and in this function the smoke alone sets cooling apart.
    if (w.number(kMeIgnited) <= kNormal) {
        each_grabber_sprite(frames, [](Sprite& sprite) { sprite.flags |= FrameObject::kEffectOff; });
        w.set(kMeIgnited2, 1);
        set_multipliers(frames, kNormalMultipliers);
    }
    if (w.number(kMeIgnited) == kCooling && every(frames, LevelTimer::kGrabberCoolingSmoke, kSmokeEvery)) {
        spawn_grabber_cooling_smoke(frames);
    }
    if (w.number(kMeIgnited) != kGrabberBurning) return;
    each_grabber_sprite(frames, [](Sprite& sprite) { sprite.flags &= ~FrameObject::kEffectOff; });
    w.subtract(kMeIgnited2, kFlickerPerSecond * frame_delta);
    set_multipliers(frames, kBurningMultipliers);
    update_grabber_burning_effects(frames);
}
