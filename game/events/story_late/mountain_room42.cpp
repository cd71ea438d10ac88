// Room "42" of area "mountain" (any id whose first "+" piece is "42"):
// before the Omega sequence the captain's scene; then the sequence's
// sections 3 (the chase), 4 (the boat) and 5, keyed by "-omega_controller".
// This file holds the room's order, the captain's scene, the start of
// section 3 and the cues that break the Omega controller apart.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_room42_cpp {

// "-omega_controller": the chase of section 3, the boat from section 4.
constexpr double kChaseStage = 3;
constexpr double kBoatStage = 4;

// The captain's scene: asked for, started; the captain (actor 2) leaves
// the room's width when a royal offer was taken up. With no offer taken
// the scene skips its opening and a stretch of its middle.
constexpr double kCaptainAsked = 1;
constexpr double kCaptainStarted = 2;
constexpr double kCaptainActor = 2;
constexpr double kCaptainWalkTo = 4096;
constexpr double kOpeningEnd = 120;
constexpr double kMiddleFrom = 360;
constexpr double kMiddleBefore = 370;
constexpr double kMiddleSkipTo = 595;

// The smoke pours while the controller is in sight and spins backwards fast.
constexpr double kSmokeBelowY = 720;
constexpr double kSmokeSpin = -100;
// The wave floor's reach from its centre, in global value 0.
constexpr double kWaveCentreX = 4080;

// Section 3's start: the sequence's keys, the player walked in from the
// left edge, the camera held.
constexpr int kLockedMusicChannel = 2;
constexpr double kSubtractiveOmega = 15;
constexpr double kPlayerStartX = 16;
constexpr double kPlayerY = 576;
constexpr double kPlayerWalkTo = 576;
constexpr double kTremorIdle = 400;
constexpr double kChaseCameraX = 640;
constexpr double kChaseCameraY = 360;

// The ambience of section 3: the pit's loops silenced and the loop of
// sound 33 on its own channel.
constexpr int kSilencedChannels[] = {2, 46};
constexpr int kAmbienceSound = 33;
constexpr int kOmegaAmbienceChannel = 60;
constexpr double kAmbienceRatio = 0.8;
constexpr double kAmbienceDb = -4;

// "buttsauce": the tiles of the left wall it breaks.
constexpr double kWallRightX = 256;
constexpr double kWallTopY = 112;
constexpr double kWallBottomY = 488;

// "buttspray": the controller breaks up, spinning backwards.
constexpr double kBreakSpinAccel = 200;
constexpr double kBreakSpin = -600;
struct Fling {
    double ring;
    double part;  // 0: every part of the ring
    double speed_x, spin;
};
// Later rows override earlier ones.
constexpr Fling kFlings[] = {
    {kOmegaRing1, 0, 1200, 400}, {kOmegaRing1, 2, 800, 800}, {kOmegaRing1, 3, 1800, -400},
    {kOmegaRing1, 4, 500, 200},  {kOmegaRing3, 0, 900, 200}, {kOmegaRing3, 2, 1800, 700},
};

// "buttjuice": the controller drifts toward x 220 for 150 ticks, then the
// chase starts.
constexpr double kDriftToX = 220;
constexpr double kDriftRate = 2;
constexpr double kDriftTicks = 150;

double royal_offers(Frames& frames) {
    const Store p = progress(frames);
    return p.number(kAcceptRoyal) + p.number(kAcceptRoyal2);
}

void place_mountain_captain_actors(Frames& frames) {
    if (!story_steps::actors_exist(frames, kCaptainActor) || !(royal_offers(frames) > 0)) return;
    story_steps::each_actor(frames, kCaptainActor, [&](Sprite& actor) { actor.set_x(frames.frame_width); });
}

// Nobody took a royal offer: the captain takes the key of room 42's door,
// and room 41's lock is open.
void grant_mountain_stolen_key(Frames& frames) {
    Store p = progress(frames);
    if (p.number(kAcceptRoyal) != 0 || p.number(kAcceptRoyal2) != 0) return;
    const auto is_key = [](const FrameObject& o) { return is_object162_kind(o, kKindKey); };
    if (first_instance_where<FrameObject>(frames, kObject162List, is_key) == nullptr) return;
    p.insert(kMountain42Key, 0);
    p.insert(kMountain41Lock, 0);
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_key(o)) o.destroy();
    });
}

void run_mountain_captain_scene(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && !p.has(kCapMount)) {
        call_load_scene_scripts_1(frames, "mountain_captain");
        place_mountain_captain_actors(frames);
    }
    if (p.number(kCapMount) == kCaptainAsked) {
        p.set(kCapMount, kCaptainStarted);
        story_steps::walk_player_to(frames, kCaptainWalkTo);
        call_start_cutscene_with_option(frames, 1, 0);
    }
    const double clock = w.number(kCutscene);
    if (royal_offers(frames) == 0 && clock > 0 && clock < kOpeningEnd) jump_cutscene(frames, kOpeningEnd);
    if (royal_offers(frames) == 0 && w.number(kCutscene) >= kMiddleFrom && w.number(kCutscene) < kMiddleBefore) {
        jump_cutscene(frames, kMiddleSkipTo);
    }
    if (w.has(kKeySteal)) {
        w.remove(kKeySteal);
        grant_mountain_stolen_key(frames);
    }
}

// Section 3's loop. The store was cleared just before, so "basefx_vol"
// reads 0 here and the loop stays silent on this tick.
void start_mountain_omega_ambience(Frames& frames) {
    if (!sound_effects_on(frames)) return;
    for (int channel : kSilencedChannels) AudioManager::pause_channel(channel);
    AudioManager::play_sample(kAmbienceSound, kOmegaAmbienceChannel, 1);
    AudioManager::resume_channel(kOmegaAmbienceChannel);
    AudioManager::set_channel_frequency(kOmegaAmbienceChannel, kAmbienceRatio);
    AudioManager::set_channel_volume(kOmegaAmbienceChannel, effect_volume_db(frames, kAmbienceDb));
}

void start_mountain_omega_section3(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    set_flag(frames, LevelFlag::kOmegaSequence, true);
    save_story_checkpoint(frames);
    AudioManager::set_channel_locked(kLockedMusicChannel, true);
    w.table().clear();
    start_mountain_omega_ambience(frames);
    call_load_scene_scripts_2(frames, "mountain_pit4", "mountain_pit5");
    call_start_cutscene_with_option(frames, 1, 0);
    p.remove(kSkippedToRoom);
    p.set(kSubtractive, kSubtractiveOmega);
    p.set(kOmegaControllerFlag, kChaseStage);
    p.set_text(kParty, "");
    Sprite& player = player_controller(frames);
    story_steps::walk_player_to(frames, kPlayerWalkTo);
    set_value(player, kMotherX, kPlayerStartX);
    set_value(player, kMotherY, kPlayerY);
    set_value(player, kMotherStayRoom, 0);
    w.insert(kMakeController, 0);
    w.insert(kBossy, 0);
    w.insert(kShaker, kTremorIdle);
    w.insert(kAlarm2, 0);
    w.insert(kSection, kChaseStage);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    Sprite& cam = camera(frames);
    set_value(cam, kScrollForceX, kChaseCameraX);
    set_value(cam, kScrollForceY, kChaseCameraY);
    set_value(cam, kScrollSlideY, kChaseCameraY);
}

bool wall_tile(const Sprite& tile) {
    return tile.exact_x <= kWallRightX && tile.exact_y >= kWallTopY && tile.exact_y < kWallBottomY;
}

// "buttsauce" waits for a tile of the wall to break.
void break_mountain_omega_wall(Frames& frames) {
    if (first_instance_where(frames, kTileList, wall_tile) == nullptr) return;
    working(frames).remove(kButtSauce);
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (wall_tile(tile)) tile.destroy();
    });
    each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, Color::white()); });
}

void break_mountain_omega_parts(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (value(part, kOmegaRing) == kOmegaOuterRing) part.destroy();
    });
    each_instance(frames, kPartList, [](Sprite& part) {
        const double ring = value(part, kOmegaRing);
        if (ring == kOmegaRing2 || ring == kOmegaEye) return;
        set_value(part, kOmegaLoose, 1);
        for (const Fling& fling : kFlings) {
            if (ring != fling.ring || (fling.part != 0 && value(part, kOmegaPartIndex) != fling.part)) continue;
            set_value(part, kOmegaLooseSpeedX, fling.speed_x);
            set_value(part, kOmegaLooseSpin, fling.spin);
        }
    });
}

void run_mountain_omega_drift(Frames& frames) {
    Store w = working(frames);
    const double x = w.number(kOmegaX);
    if (x < kDriftToX) w.add(kOmegaX, (kDriftToX - x) * frame_delta * kDriftRate);
    if (w.number(kButtJuice) >= kDriftTicks) {
        w.remove(kButtJuice);
        w.add(kBossy, 1);
    }
}

}  // namespace mountain_room42_cpp

void run_mountain_omega_keys(Frames& frames) {
    using namespace mountain_room42_cpp;
    const Store p = progress(frames);
    Store w = working(frames);
    if (p.has(kOmegaControllerFlag) && p.number(kOmegaControllerFlag) < kChaseStage) {
        start_mountain_omega_section3(frames);
    }
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_object162_kind(o, kKindRocket)) set_value(o, kObject162RocketArmed, 1);
    });
    if (w.has(kButtSauce)) break_mountain_omega_wall(frames);
    if (w.has(kButtSpray)) {
        w.remove(kButtSpray);
        w.set(kSpinTarget, 0);
        w.set(kSpinAccel, kBreakSpinAccel);
        w.set(kSpinRate, kBreakSpin);
        break_mountain_omega_parts(frames);
    }
    if (w.has(kButtJuice)) {
        w.add(kButtJuice, sixtieths());
        run_mountain_omega_drift(frames);
    }
}

void run_mountain_room42_story(Frames& frames) {
    using namespace mountain_room42_cpp;
    const Store p = progress(frames);
    Store w = working(frames);
    const bool running = !game_paused(frames);
    const auto stage = [&] { return p.number(kOmegaControllerFlag); };
    if (p.has(kAcceptRoyal2) && !p.has(kOmegaControllerFlag)) run_mountain_captain_scene(frames);
    run_mountain_omega_keys(frames);
    if (running && w.number(kOmegaY) < kSmokeBelowY && w.number(kSpinRate) < kSmokeSpin) {
        spawn_mountain_omega_smoke(frames);
    }
    if (running && stage() == kChaseStage) run_mountain_omega_chase(frames);
    if (w.has(kAlarm2) && running) {
        w.add(kAlarm2, sixtieths());
        flash_mountain_alarm(frames);
    }
    start_mountain_omega_section4(frames);
    if (running && stage() == kBoatStage) run_mountain_omega_boat_ride(frames);
    if (running && w.number(kWaves) >= 1 && w.number(kOmegaFloorMove) > 0 && stage() >= kBoatStage) {
        set_global(frames, kGlobalCounter, std::fabs(kWaveCentreX - w.number(kFloorX)));
        run_mountain_waves(frames);
    }
    if (running && stage() >= kBoatStage) run_mountain_boat_section(frames);
}
