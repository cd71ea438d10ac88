// The giant's defeat (stage 5) on its stage timer: a flash with the player
// frozen, calm, explosions over the body from 140, the body bursting at 300
// while the quay under the player is thrown up and falls back, a pause,
// and at 1080 the end of the fight, which hands over to the room scenes.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/robin.h"
#include "game/events/first_area/boss_fight.h"
#include "game/events/level/shared_routines.h"
#include "runtime/random.h"

namespace boss_defeat_cpp {

using namespace boss_fight;


// Everything here hangs on the controllers' stage timer, which run_boss_defeat reads to choose the
// steps of a tick and advances at the end of it. One-off steps keep from repeating by moving the
// timer out of their window or by destroying the controllers, while the explosions go on for as
// long as their window holds. The burst is split over two functions whose order matters, because
// the second destroys the parts that the first still reads. The quay moves after these steps, and
// its landing sets the timer in turn, so the length of the flight decides when the ending comes.
constexpr double kCalm = 10;
constexpr double kExplosionsFrom = 140;
constexpr double kBurstAt = 300;
constexpr double kFlightFrom = 305;
constexpr double kLanded = 1000;
constexpr double kEnd = 1080;
constexpr double kPlayerFall = 200;
constexpr double kPlatformAbove = 160;
// Thrown up at 650 pixels per second against a gravity of 1000, the quay rises for 0.65 seconds
// and about 211 pixels (650 * 650 / 2000) before it falls.
constexpr double kLaunchSpeed = -650;
constexpr double kFallGravity = 1000;
constexpr double kLandBelow = 384;
constexpr double kLandAt = 352;
constexpr float kBalanceSpeed = 8;
constexpr double kBurstSlowMotion = 30;
constexpr int kRumbleSound = 27;
constexpr double kRumbleRatio = 1.4;
constexpr double kRumbleDb = -9;
// The scene after the fight.
constexpr double kAfterFightScene = 2;

// Gives 0 when no part is left, so callers that want a real position must ask before the parts are
// destroyed.
double first_part_x(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    return parts.instance_count() > 0 ? parts.instance(1)->exact_x : 0;
}

void kill_type6_enemies(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kBlockrockFlyer) set_value(npc, kNpcHealth, 0);
    });
}

void begin_defeat(Frames& frames) {
    // Drops the counter that fire_fists builds up in the exposed stage, so no leftover seconds
    // stay in the store.
    working(frames).remove(kCannons);
    set_string(reference_object(frames), kReferenceStrSongRequest, "");
    call_play_sound_all_n_controller(frames, 29, 0.5, 0, -5);
    call_play_sound_all_n_controller(frames, 27, 0.5, first_part_x(frames), -2);
    spawn_room_flash(frames, 1300);
    progress(frames).set(kMinaMode, kAgentFollow);
    progress(frames).set(kMinaAttacking, 0);
    call_reset_player_state_all_n_controller(frames);
    call_freeze_player_all_n_controller(frames);
    restart_animation(player_sprite(frames), "Idle");
    // Written after the reset and the freeze, so neither call can overwrite it.
    set_value(player_controller(frames), kMotherSpeed2, kPlayerFall);
    kill_type6_enemies(frames);
}

void play_defeat_rumble_sound(Frames& frames) {
    if (!sound_effects_on(frames)) return;
    AudioManager::play_sample(kRumbleSound, kLoopChannel, 0);
    AudioManager::resume_channel(kLoopChannel);
    AudioManager::set_channel_frequency(kLoopChannel, kRumbleRatio);
    AudioManager::set_channel_volume(kLoopChannel, effect_volume_db(frames, kRumbleDb));
}

// One explosion over the body in every 6 ticks, the body shaken.
void spawn_defeat_explosion(Frames& frames) {
    const double n = round_half_up(stage_timer(*frames.list(kBossControllerList).first_selected()));
    with_parts(frames, kBossPartBody, [&] {
        // The test is true for remainders 3 to 5 and once() passes only the first of those ticks:
        // from 140 (remainder 2) the first explosion comes at 141 and the next at 147. The test is
        // handed over on the false ticks too, so that the marker can fire again.
        if (!once(frames, LevelMarker::kBlockrockBossDefeatExplosion, std::fmod(n, 6) >= 3)) return;
        ObjectList& bodies = frames.list(kPartList);
        spawn_on_body(frames, static_cast<const Sprite&>(*bodies.first_selected()), "Explosion 2", kLayerCollisions);
        each_selected(bodies, [](Sprite& body) { body.set_angle(static_cast<float>(random(41) - 20)); });
        shake_camera(frames, 8, 8);
        play_defeat_rumble_sound(frames);
    });
}

void burst_boss_body(Frames& frames) {
    with_parts(frames, kBossPartBody, [&] {
        ObjectList& bodies = frames.list(kPartList);
        const Sprite& body = static_cast<const Sprite&>(*bodies.first_selected());
        // The position is copied out first because the emitters below need it and the body is
        // destroyed at the end.
        const double x = body.get_x();
        const double y = body.get_y();
        spawn_boss_emitter(frames, x, y, kExplosionRingEmitter, kLayerCollisions);
        call_play_sound_all_object69_n_controller(frames, 29, 0.6, 0, -2);
        // Negative angles point up: -90 is straight up, and -35 and -145 lie 55 degrees to either
        // side of it.
        for (const double direction : {-35.0, -145.0, -90.0}) {
            Sprite& pieces = spawn_boss_emitter(frames, x, y, kTrailEmitter, kLayerCollisions);
            set_value(pieces, kRandomsValue4, 1000);
            set_value(pieces, kRandomsValue5, 800);
            set_value(pieces, kRandomsValue3, direction);
        }
        each_selected(bodies, [](Sprite& b) { b.destroy(); });
    });
}

void blow_up_boss(Frames& frames) {
    call_play_sound_all_n_controller(frames, 29, 0.5, 0, -2);
    // Has to come before the loop that destroys the parts, since the position is read from the
    // first of them.
    call_play_sound_all_n_controller(frames, 27, 0.5, first_part_x(frames), -2);
    spawn_room_flash(frames, 1300);
    each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
    set_global(frames, kGlobalSlowMotion, kBurstSlowMotion);
    shake_camera(frames, 15, 15);
    // launch_boss_platform
    each_instance(frames, kSolidBlockList, [](Sprite& block) {
        if (boss_platform(block)) set_value(block, kSolidBlockSpeedY, kLaunchSpeed);
    });
}

void remove_boss_companions(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kMinaAgent) npc.destroy();
    });
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (value(actor, kDemoId) == kBlocky12MinaActor) actor.destroy();
    });
}

void end_fight(Frames& frames) {
    remove_boss_companions(frames);
    // The row that calls this leaves the timer alone, so destroying the controllers is what keeps
    // the ending from running again on the next tick.
    each_controller(frames, [](Sprite& c) { c.destroy(); });
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceRoomScene, kAfterFightScene);
    set_value(reference, kReferenceSceneClock, 0);
    set_value(player_sprite(frames), kRobinIdle, 0);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    set_flag(frames, LevelFlag::kBlockrockBossFight, false);
}

// The first row moves the timer from anywhere below 10 straight to 10, so begin_defeat runs once;
// the second leaves the timer alone and acts on each tick of its window.
constexpr TimerRow kDefeat[] = {
    {before(0, kCalm), nullptr, begin_defeat, kCalm},
    {before(kExplosionsFrom, kBurstAt), nullptr, spawn_defeat_explosion},
};
// Kept apart from kDefeat so that burst_boss_body can run between the two walks. The first row
// jumps to 305, which both ends its own window and opens the flight.
constexpr TimerRow kBurst[] = {
    {before(kBurstAt, 305), nullptr, blow_up_boss, kFlightFrom},
    {before(kEnd, 1200), nullptr, end_fight},
};

// With the quays selected.
void land_falling_platform(Frames& frames) {
    narrow(
        frames, kSolidBlockList,
        [](const Sprite& p) { return value(p, kSolidBlockSpeedY) > 0 && p.exact_y > kLandBelow; },
        [&] {
            each_selected(frames.list(kSolidBlockList), [](Sprite& p) { p.set_y(kLandAt); });
            // Jumping to 1000 ends the flight window whatever the timer had reached, so end_fight
            // follows 80 timer units after the landing.
            each_controller(frames, [](Sprite& c) { set_value(c, kBlockrockBossStageTimer, kLanded); });
            shake_camera(frames, 10, 8);
            call_play_sound_all_n_controller_object246(frames, 23, 0.7, 0, -2);
            player_sprite(frames).set_animation_speed(kBalanceSpeed);
        });
    Sprite& sprite = player_sprite(frames);
    if (!sprite.is_animation("Balance")) restart_animation(sprite, "Balance");
}

void update_falling_platform(Frames& frames) {
    ObjectList& platforms = frames.list(kSolidBlockList);
    bool flying = false;
    each_controller(frames, [&](const Sprite& c) { flying = flying || before(kFlightFrom, kLanded).holds(stage_timer(c)); });
    if (flying) {
        each_selected(platforms, [](Sprite& p) {
            // Moves by the old speed before gravity is added: with a frame of 1/60 second the
            // first step is about -10.8 pixels, and the speed then goes from -650 to about -633.
            p.set_y(p.exact_y + value(p, kSolidBlockSpeedY) * frame_delta);
            add_value(p, kSolidBlockSpeedY, kFallGravity * frame_delta);
        });
        land_falling_platform(frames);
    }
    // While there is a body the quay is held 160 above it, and this overrides any flight step made
    // above.
    with_parts(frames, kBossPartBody, [&] {
        each_selected_pair(platforms, frames.list(kPartList), [](Sprite& p, const Sprite& body) {
            p.set_y(body.exact_y - kPlatformAbove);
        });
    });
    carry_riders(frames);
}

}  // namespace boss_defeat_cpp

void run_boss_defeat(Frames& frames) {
    using namespace boss_defeat_cpp;
    walk_timer_rows(frames, kBlockrockBossStageTimer, kDefeat);
    bool bursting = false;
    // Read before kBurst is walked, because its first row moves the timer out of this very window
    // and the burst would be missed.
    each_controller(frames, [&](const Sprite& c) { bursting = bursting || before(kBurstAt, 305).holds(stage_timer(c)); });
    if (bursting) burst_boss_body(frames);
    walk_timer_rows(frames, kBlockrockBossStageTimer, kBurst);
    select_where(frames, kSolidBlockList, boss_platform, [&] { update_falling_platform(frames); });
    each_controller(frames, [](Sprite& c) { add_value(c, kBlockrockBossStageTimer, sixtieths()); });
}
