// The Omega sequence's ending (section 6): one clock ("behave", 60 a
// second) flashes the screen, sails the boat to its dock with the player
// on board, sets off explosions round the eye, makes the lights flash and
// rise with a rising tone, throws boat and lights up with a second flash,
// and at 620 ends the sequence with the room transition.
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/vocabulary/vocabulary.h"

namespace omega_ending_cpp {

constexpr double kClockRate = 60;
constexpr double kFloorRunDown = 12;
// The boat sails right at 90 pixels a second to its dock at x 4480.
constexpr double kDockX = 4480;
constexpr double kSailSpeed = 90;
// The timeline.
constexpr double kBlastsFrom = 100;
constexpr double kLightsFrom = 200;
constexpr double kRiseFrom = 300;
constexpr double kThrowFrom = 440;
constexpr double kFlashAt = 600;
constexpr double kEndAt = 620;
constexpr double kSlowRise = 15;
constexpr double kFastRise = 800;
// The blasts: sound 27 on channel 4, 10 dB down, a tone up; an explosion
// within 130 pixels of the eye, rising.
constexpr int kBlastChannel = 4;
constexpr int kBlastSound = 27;
constexpr double kBlastRatio = 1.4;
constexpr double kBlastVolumeDb = -10;
constexpr double kBlastShake = 20;
// The rising tone plays on channel number 48 (47 as the audio counts).
constexpr double kToneSound = 64;
constexpr double kToneVolumeDb = -7;
constexpr double kToneChannelNumber = 48;
constexpr int kToneChannel = 47;
constexpr double kToneStops = 600;  // "add" at which no tone plays
// The story's channel, paused as the ending starts; the spin loop's,
// unlocked at the end.
constexpr int kStoryChannel = 60;
constexpr int kSpinChannel = 2;
constexpr double kThrowShakeVel = 12;
// The lights: the "5" tiles of frames 58 and 59 at x 3376 or more and y
// 260 or more; one rising out of that leaves the set.
constexpr const char* kLightTileSet = "5";
constexpr int kLightFrameA = 58;
constexpr int kLightFrameB = 59;
constexpr double kLightsLeft = 3376;
constexpr double kLightsTop = 260;
constexpr int kLightBlastsPerTick = 5;

bool is_light(const Sprite& tile) {
    const int frame = tile.get_frame();
    return tile.is_animation(kLightTileSet) && (frame == kLightFrameA || frame == kLightFrameB) &&
           tile.exact_x >= kLightsLeft && tile.exact_y >= kLightsTop;
}

// 128 ± 128 by the sine, whole, taken round 256.
std::uint8_t light_channel(double degrees) { return static_cast<std::uint8_t>(double_to_int(sin_degrees(degrees) * 128 + 128) % 256); }

void start_omega_ending(Frames& frames) {
    call_spawn_effects(frames, "Text", 0, 0, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,150");
    call_play_sound(frames, 78, 0.8, 0, -5);
    call_play_sound(frames, 32, 0.5, 0, -7);
    AudioManager::pause_channel(kStoryChannel);
    call_update_music(frames, 0, 1, 1, 0);
    destroy_effects_of_type_12(frames);
}

void sail_boat_to_dock(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) == 0) add_value(player, kMotherX, kSailSpeed * frame_delta);
    Store w = working(frames);
    if (w.number(kOmegaBoatX) > kDockX) w.set(kOmegaBoatX, kDockX);
}

void spawn_ending_explosion(Frames& frames) {
    if (sound_effects_on(frames)) {
        AudioManager::play_sample(kBlastSound, kBlastChannel, 0);
        AudioManager::resume_channel(kBlastChannel);
        AudioManager::set_channel_frequency(kBlastChannel, kBlastRatio);
        AudioManager::set_channel_volume(kBlastChannel, effect_volume_db(frames, kBlastVolumeDb));
    }
    const Sprite* eye = first_instance_where(frames, kPartList, value_equals(kOmegaRing, kOmegaEye));
    if (eye == nullptr) return;
    const double speed = 150 + random(150);
    const double dy = random(261);
    const double dx = random(261);
    call_spawn_effects_all_object69(frames, "Sprites", eye->exact_x - 130 + dx, eye->exact_y - 130 + dy,
                                    "Animation,Explosion 2,#MoveDir,-90,#MoveSpeed," + number_to_string(speed));
}

// One explosion rising off a light drawn at random; the draw narrows the
// lights to it for the rest of the tick's explosions.
void spawn_light_explosion(Frames& frames) {
    const FrameObject* light = pick_random_instance(frames.list(kTileList));
    if (light == nullptr) return;
    const double x = light->exact_x + 16;
    const double y = light->exact_y;
    const double speed = 50 + random(50);
    call_spawn_effects_all_object219(frames, "Sprites", x, y,
                                     "Animation,Explosion 1,#MoveDir,-90,#MoveSpeed," + number_to_string(speed));
}

void lift_ending_lights(Frames& frames) {
    const double clock = working(frames).number(kBehave);
    ObjectList& lights = frames.list(kTileList);
    if (clock >= kRiseFrom) each_selected(lights, [](Sprite& l) { l.set_y(l.exact_y - kSlowRise * frame_delta); });
    if (clock >= kThrowFrom) each_selected(lights, [](Sprite& l) { l.set_y(l.exact_y - kFastRise * frame_delta); });
    if (!every(frames, LevelTimer::kOmegaLightBlasts, 0.05)) return;
    for (int n = 0; n < kLightBlastsPerTick; ++n) spawn_light_explosion(frames);
}

void flash_ending_lights(Frames& frames) {
    const double clock = working(frames).number(kBehave);
    if (clock < kLightsFrom) return;
    narrow(frames, kTileList, is_light, [&] {
        each_selected(frames.list(kTileList), [&](Sprite& light) {
            tint_with(light, Color{255, light_channel((clock - 250) * 30), light_channel((clock - 250) * 10), 255});
        });
        lift_ending_lights(frames);
    });
}

void start_ending_flash(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBehave) >= kFlashAt) return;
    w.set(kBehave, kFlashAt);
    AudioManager::pause_channel(kToneChannel);
    call_spawn_effects(frames, "Collisions", 0, 0,
                       "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,70,#SubOpacity,80,Opacity,70");
    call_play_sound(frames, 29, 0.6, 0, -5);
    call_play_sound(frames, 32, 0.5, 0, -7);
}

void end_omega_sequence(Frames& frames) {
    frames.params.count = 0;
    reset_object88_states_all(frames);
    frames.working().clear();
    AudioManager::set_channel_locked(kSpinChannel, false);
    AudioManager::pause_all();
    request_room_transition(frames, "mountain", "44+");
    set_flag(frames, LevelFlag::kOmegaSequence, false);
}

}  // namespace omega_ending_cpp

void run_omega_ending(Frames& frames) {
    using namespace omega_ending_cpp;
    Store w = working(frames);
    if (w.number(kBehave) == 0) start_omega_ending(frames);
    w.add(kBehave, kClockRate * frame_delta);
    if (w.number(kOmegaFloorMove) > 0) {
        w.subtract(kOmegaFloorMove, kFloorRunDown * frame_delta);
        if (w.number(kOmegaFloorMove) < 0) w.set(kOmegaFloorMove, 0);
    }
    if (w.number(kOmegaBoatX) < kDockX) {
        w.add(kOmegaBoatX, kSailSpeed * frame_delta);
        sail_boat_to_dock(frames);
    }
    if (w.number(kBehave) >= kBlastsFrom && every(frames, LevelTimer::kOmegaEndingBlasts, 0.05)) {
        shake_camera(frames, kBlastShake);
        spawn_ending_explosion(frames);
    }
    flash_ending_lights(frames);
    if (w.number(kBehave) >= kRiseFrom) w.subtract(kOmegaBoatY, kSlowRise * frame_delta);
    if (w.number(kBehave) >= kLightsFrom && w.number(kAdd) < kToneStops &&
        every(frames, LevelTimer::kOmegaEndingTone, 0.12)) {
        const double ratio = static_cast<float>(w.number(kBehave) * 4 / 1000);
        call_play_sound_on_channel(frames, kToneSound, ratio, 0, kToneVolumeDb, kToneChannelNumber);
    }
    if (w.number(kBehave) >= kThrowFrom) {
        w.subtract(kOmegaBoatY, kFastRise * frame_delta);
        set_value(player_controller(frames), kMotherStayRoom, 1);
        set_value(camera(frames), kScrollShakeVel, kThrowShakeVel);
        start_ending_flash(frames);
    }
    if (w.number(kBehave) >= kEndAt) end_omega_sequence(frames);
}
