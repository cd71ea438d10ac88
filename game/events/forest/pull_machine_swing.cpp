// The pull machine's swing across the room at the top, and its defeat:
// the machine exploding at its core, sinking, and the ending cutscene.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/pull_machine.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/vocabulary.h"

namespace pull_machine_swing_cpp {

using namespace pull_machine;

// The swing's timer runs at 30 a second while the floor lifts, 60 from
// kRiseAt: the rise, the hang, the swing (which ends at a cycle's end from
// kSwingLast on), the fall.
constexpr double kRiseAt = 400;
constexpr double kHangAt = 500;
constexpr double kHangUntil = 530;
constexpr double kSwingAt = 540;
constexpr double kSwingLast = 750;
constexpr double kFallAt = 1000;
constexpr double kFallEnd = 1100;
constexpr double kLiftTop = 440;
constexpr double kMiddle = 1280;
constexpr double kReach = 768;
// With the timer at 60 a second, cycles end near 684 and 828; 684 is short of kSwingLast, so the
// swing ends with the second cycle, about 4.8 seconds in.
constexpr double kSwingSpeed = 150;  // degrees a second: a cycle in 2.4 s
constexpr double kDropDraw = 7;       // the draw that drops a projectile
// The hum and the silent play that ends it share this channel, so the two must stay on the same
// number.
constexpr double kSwingChannel = 30;
constexpr const char* kProjectile = "#Type,12,#Variable4,15,#Variable,-750,#MoveDir,0";

// Runs in the tick that finds the timer at 0, which is how the attack pick leaves it. It clears
// the swing's angle, so the swing later starts from the middle of the room.
void opening(const Store& w) {
    w.set(kCaveFloorY, kRestY);
    w.set(kSounding, 1);
    w.set(kShaking, 1);
    w.set(kMultip, 10);
    w.set(kValueKey, 0);
    set_pull_point(w, 1, kMiddle, kRestY, 240);
    set_pull_point(w, 2, 2560, w.number(kCaveFloorY), 480);
}

// Raises the first pull point by 45 pixels a second under a trail of smoke. The height ends this
// phase: once the point is above kLiftTop, the timer jumps to kRiseAt, and the caller's next test
// runs the rise in the same tick.
void lift(Frames& frames, const Store& w) {
    w.subtract(kPullY1, 45 * frame_delta);
    if (every(frames, LevelTimer::kPullSwingLiftSmoke, 0.1)) {
        // Speeds run from 100 to 299, and the puffs start up to 48 pixels to either side of the
        // pull point.
        const std::string puff = "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed," + int_to_string(random(200) + 100);
        const double x = w.number(kPullX1) - 48 + random(97);
        call_spawn_effects(frames, kBackLayerName, x, w.number(kPullY1) + 24, puff);
    }
    if (w.number(kPullY1) >= kLiftTop) return;
    w.set(kAdd, kRiseAt);
    w.set(kPullY1, 320);
    w.set(kSounding, 0);
    // The actors are placed under the middle of the room before the rise moves them, since the
    // rise changes their height and the swing counts its x from kMiddle.
    each_instance(frames, kDemoList, [](Sprite& actor) { actor.set_position(kMiddle, kRestY); });
    call_play_sound(frames, 23, 0.9, first_actor(frames).exact_x, -4);
    call_spawn_randoms(frames, kFrontLayerName, w.number(kPullX1), w.number(kPullY1), kSmokeBurst);
}

// Shoots the actors up at 1200 pixels a second and waits until hold_actors_at_top returns one.
// Only then does the timer jump to kHangAt, so the hang is timed from the arrival at the top.
void rise(Frames& frames, const Store& w) {
    move_actors_down(frames, -1200 * frame_delta);
    open_targets(frames, 1);
    const Sprite* top = hold_actors_at_top(frames);
    if (top == nullptr) return;
    w.set(kAdd, kHangAt);
    w.set(kPullY1, kRestY);
    w.set(kShaking, 0);
    crash_at_top(frames, top->exact_x, -8);
    drive_machine_parts(frames, 1200);
}

// The upper bound matters inside swing itself: setting the timer to kFallAt makes this false at
// once.
bool swinging(const Store& w) { return w.number(kAdd) >= kSwingAt && w.number(kAdd) < kFallAt; }

// Moves the actors along a sine about kMiddle: x is 1280 at 0 degrees, 2048 at 90 and 512 at 270.
// Sparks, hum and projectile drops run on timers of their own.
void swing(Frames& frames, const Store& w) {
    w.add(kValueKey, kSwingSpeed * frame_delta);
    if (w.number(kValueKey) >= 360) {
        // Subtracting 360 instead of clearing keeps the overshoot, so the cycle length does not
        // depend on the frame rate.
        w.subtract(kValueKey, 360);
        if (w.number(kAdd) >= kSwingLast) {
            w.set(kAdd, kFallAt);
            each_instance(frames, kDemoList, [](Sprite& actor) { actor.set_x(kMiddle); });
            call_play_sound(frames, 20, 2, first_actor(frames).exact_x, -4);
        }
    }
    // The cycle that just ended has put the actors at kMiddle; going on would move them off it
    // again and could still drop a projectile.
    if (!swinging(w)) return;
    const double x = kMiddle + sin_degrees(w.number(kValueKey)) * kReach;
    each_instance(frames, kDemoList, [&](Sprite& actor) { actor.set_x(x); });
    const bool harder = global(frames, kGlobalDifficulty) > 0;
    if (global(frames, kGlobalDifficulty) == 0 && every(frames, LevelTimer::kPullSwingDraw, 0.04)) {
        w.set(kValue2Key, random(12));
    }
    // Above difficulty 0 the draw comes twice as often. One draw in twelve is kDropDraw.
    if (harder && every(frames, LevelTimer::kPullSwingDrawHarder, 0.02)) w.set(kValue2Key, random(12));
    if (every(frames, LevelTimer::kPullSwingSparks, 0.05)) {
        set_global(frames, kGlobalScratch3, random(360));
        const Sprite& controller = first_controller(frames);
        call_spawn_effects(frames, kBackLayerName, controller.exact_x, controller.exact_y,
                           spark(global(frames, kGlobalScratch3)));
        // This clears the draw before it is tested below, so a 7 drawn in the same tick as a spark
        // drops nothing.
        w.set(kValue2Key, 0);
    }
    if (every(frames, LevelTimer::kPullSwingHum, 0.1)) {
        const float pitch = event_div_single(1200 - random(151), 1000);
        call_play_sound_on_channel(frames, kHum, pitch, first_actor(frames).exact_x, -10, kSwingChannel);
        shake_camera(frames, 4);
    }
    if (w.number(kValue2Key) != kDropDraw) return;
    const Sprite& actor = first_actor(frames);
    call_spawn_effects(frames, kFrontLayerName, actor.exact_x, actor.exact_y, kProjectile);
    call_play_sound(frames, 74, (1000.0 - random(151)) / 1000, actor.exact_x, -4);
    // Without this the 7 would stay until the next draw and drop a projectile every tick.
    w.set(kValue2Key, 0);
}

// Covers all that follows the rise. The smoke at the end is not tied to the swing, so it goes on
// through the hang and the fall.
void out_at_top(Frames& frames, const Store& w) {
    if (w.number(kAdd) >= kHangUntil && w.number(kAdd) < kSwingAt) {
        // Jumping past the window makes the sound play once and lets the swing begin in this same
        // tick.
        w.set(kAdd, kSwingAt);
        call_play_sound(frames, 62, 1.7, first_actor(frames).exact_x, -4);
    }
    if (swinging(w)) swing(frames, w);
    if (!every(frames, LevelTimer::kPullSwingSmoke, 0.06)) return;
    const std::string puff = "Animation,Smoke 2,#MoveDir,90,#MoveSpeed," + int_to_string(random(400) + 100);
    const Sprite& actor = first_actor(frames);
    const double x = actor.exact_x - 64 + random(129);
    call_spawn_effects(frames, kBackLayerName, x, actor.exact_y, puff);
}

// The speed grows with the timer: at 1030, half a second in, it is 30 * 18 = 540 pixels a second.
// The fall ends when an actor is below 484, or at kFallEnd if none gets there.
void fall(Frames& frames, const Store& w) {
    move_actors_down(frames, (w.number(kAdd) - kFallAt) * 18 * frame_delta);
    if (actor_below(frames, 484) || w.number(kAdd) >= kFallEnd) {
        w.set(kValueKey, 0);
        w.set(kValue2Key, 0);
        end_state(w, kDrop);
        open_targets(frames, 0);
    }
    drive_machine_parts(frames, (w.number(kAdd) - kFallAt) * 2);
}

// --- The defeat.
constexpr double kExplodeFrom = 100;
constexpr double kExplodeUntil = 300;
constexpr double kSinkAt = 400;
constexpr double kSunkY = 484;
constexpr double kClampY = 434;
constexpr double kDefeatHitPause = 25;
constexpr double kEndingCutscene = 2;

// Levels what a broken-off attack may have left: both pull points go to kRestY at x 0 and 2560,
// and the sounding and shaking marks are cleared.
void flatten_floor(const Store& w) {
    w.set(kCaveFloorY, kRestY);
    w.set(kMultip, 20);
    set_pull_point(w, 1, 0, kRestY, 480);
    set_pull_point(w, 2, 2560, kRestY, 480);
    w.set(kSounding, 0);
    w.set(kShaking, 0);
}

// One blast is a fast explosion, a slow one and a flare up to 40 pixels off the core on each axis.
void explode_at_core(Frames& frames) {
    const Sprite& core = first_controller(frames);
    const int x = double_to_int(core.exact_x);
    const int y = double_to_int(core.exact_y);
    Sprite& fast = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_value(fast, kEffectsMoveSpeed, random(401) + 600);
    set_value(fast, kEffectsMoveDir, random(360));
    fast.set_animation("Explosion 1");
    Sprite& slow = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_value(slow, kEffectsMoveSpeed, random(201) + 200);
    set_value(slow, kEffectsMoveDir, random(360));
    slow.set_animation("Explosion 2");
    // Drawn in statements of their own, since C++ does not fix the order in which call arguments
    // are evaluated.
    const int dy = random(81);
    const int dx = random(81);
    Sprite& flare = spawn_at(frames, create_Effects, x - 40 + dx, y - 40 + dy, kLayerSprites);
    set_value(flare, kEffectsSubOpacity, 1200);
    flare.force_frame(12);
    shake_camera(frames, 10);
    play_sound_27_high(frames);
}

}  // namespace pull_machine_swing_cpp

// Each phase test reads the timer afresh, so a phase that moves the timer on hands over within the
// tick. The order of the tests must follow the order of the phases.
void run_pull_machine_swing(Frames& frames) {
    using namespace pull_machine_swing_cpp;
    const Store w = working(frames);
    if (w.number(kAdd) == 0) opening(w);
    w.add(kAdd, 30 * frame_delta);
    // The second 30 makes 60 a second from kRiseAt on.
    if (w.number(kAdd) >= kRiseAt) w.add(kAdd, 30 * frame_delta);
    if (w.number(kAdd) < kRiseAt) lift(frames, w);
    if (w.number(kAdd) >= kRiseAt && w.number(kAdd) < kHangAt) rise(frames, w);
    if (w.number(kAdd) >= kHangAt) out_at_top(frames, w);
    // Exact equality works because swing stores kFallAt itself; the next tick has already added to
    // it.
    if (w.number(kAdd) == kFallAt) {
        call_play_sound_on_channel(frames, kHum, 20, first_actor(frames).exact_x, kSilence, kSwingChannel);
    }
    if (w.number(kAdd) >= kFallAt) fall(frames, w);
}

// Runs once enter_defeat has set the state and zeroed the timer. It clears the attack's leftovers
// so that the explosions start from a still, untinted machine.
void start_pull_machine_defeat(Frames& frames) {
    using namespace pull_machine_swing_cpp;
    flatten_floor(working(frames));
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    set_string(reference_object(frames), kReferenceStrSongRequest, "");
    each_instance(frames, kBossControllerList, [](Sprite& c) { tint_with(c, Color::white()); });
    set_global(frames, kGlobalHitPause, kDefeatHitPause);
    each_instance(frames, kMinaList, [](Sprite& mina) { restart_animation(mina, "Shotgun Idle"); });
    each_instance(frames, kDemoList, [](Sprite& actor) {
        // The sink ends at kSunkY, 484. Starting no lower than 434 leaves at least 50 pixels to
        // sink.
        if (actor.exact_y > kClampY) actor.set_y(kClampY);
    });
    each_machine_part(frames, [](Sprite& part) {
        part.set_angle(0);
        set_value(part, kEffectsAngle, 0);
        tint_with(part, Color::white());
    });
    destroy_where(frames, kEffectsList, is_floor_tile_glow);
    destroy_where(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsCutscene) == kCutsceneLightBeam; });
    destroy_where(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kThrownDebrisEffect; });
}

// Works on the machine actors the caller has selected. Blasts come every 0.075 seconds from 100 to
// 300 on the timer, then there is a pause, and from 400 the machine sinks until an actor reaches
// kSunkY.
void run_pull_machine_defeat(Frames& frames) {
    using namespace pull_machine_swing_cpp;
    const Store w = working(frames);
    w.add(kAdd, sixtieths());
    if (w.number(kAdd) >= kExplodeFrom && w.number(kAdd) < kExplodeUntil &&
        every(frames, LevelTimer::kPullDefeatBlasts, 0.075)) {
        explode_at_core(frames);
    }
    if (w.number(kAdd) < kSinkAt) return;
    ObjectList& machines = frames.list(kDemoList);
    each_selected(machines, [](Sprite& machine) { machine.set_y(machine.exact_y + 1200 * frame_delta); });
    const Sprite* sunk = nullptr;
    // Every actor that is too low is set back to kSunkY, while the first of them gives the x for
    // the pull point.
    each_selected(machines, [&](Sprite& machine) {
        if (machine.exact_y < kSunkY) return;
        machine.set_y(kSunkY);
        if (sunk == nullptr) sunk = &machine;
    });
    if (sunk == nullptr) return;
    w.set(kValueKey, 0);
    w.set(kValue2Key, 0);
    end_state(w, kDrop);
    w.set(kPullX1, sunk->exact_x);
    call_start_cutscene_all_demo(frames, kEndingCutscene);
}
