// The small rooms of area "house": the ferrier's house (room 7), where the
// demo build ends and the full game plays a scene whose rumble grows with
// its clock; Minasamba's room (room 8) and the ticket path (room 10), each
// with a scene of its own; and the particles that rise off the objects
// showing "Ivory Color" in any room of the area.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object91.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"

namespace small_house_rooms_cpp {

using namespace room_tests;
using namespace story_steps;

constexpr const char* kFerrierScript = "ferrier_house";
// The player's look down stops on its third frame for the whole scene.
constexpr const char* kLookDown = "Look Down";
constexpr int kLookDownLastFrame = 3;
// The dialogue events that turn the player during the scene.
constexpr double kTurnLeftEvent = 1158;
constexpr double kArmsCrossedEvent = 1159;
constexpr double kLookDownEvent = 1163;

// The rumble: it rises by 20 dB a second from -45 while the scene clock
// runs through 650 to 1299, up to -5; the loop starts once per stay of the
// clock in 650 to 659.
constexpr double kShakeStartDb = -45;
constexpr double kShakeRisePerSecond = 20;
constexpr int kShakeLoudestDb = -5;
constexpr int kShakeFrom = 650;
constexpr int kShakeUntil = 1299;
constexpr int kRumbleStartUntil = 659;
constexpr int kRumbleSound = 33;
constexpr double kShakeEvery = 0.15;
constexpr int kPulseSound = 29;
constexpr double kPulseRatio = 0.2;
constexpr double kPulseChannelNumber = 1;  // counted from 1: channel 0
// The loop swells twice as fast as the pulses, from 10 dB above them.
constexpr double kRumbleSwell = 2;
constexpr double kRumbleSwellOffset = 10;

// Room 8: "blacktower2" above 0 and up to 4 starts the scene, which leaves
// it at 5.
constexpr double kMinasambaLastStage = 4;
constexpr double kMinasambaDone = 5;
constexpr const char* kMinasambaScript = "tower_minasamba2";
constexpr const char* kToMountain = "99,mountain,1+,1,1";

// Room 10.
constexpr const char* kTicketPathScript = "eastcon_ticketpath";
constexpr const char* kTicketPathParty = "3";
constexpr double kFullHealth = 100;

// The ivory particles: one per firing of either clock, from a random point
// along the object's bottom edge, 8 pixels in from each side.
constexpr double kIvoryEveryA = 0.111;
constexpr double kIvoryEveryB = 0.222;
constexpr double kIvoryInset = 8;
constexpr double kIvoryBelow = 10;
constexpr int kIvoryFirstFrame = 119;
constexpr int kIvoryFrames = 6;
constexpr int kIvorySpeedRange = 800;
constexpr double kIvorySpeedBase = 500;
constexpr double kStraightUp = -90;
constexpr double kIvoryLife = 80;

int scene_clock(Frames& frames) { return double_to_int(working(frames).number(kCutscene)); }

void start_ferrier_scene(Frames& frames) {
    call_load_scene_scripts_1(frames, kFerrierScript);
    call_start_cutscene(frames, 1);
    call_routine(frames, kFreezePlayer);
    working(frames).insert(kShakeSound, kShakeStartDb);
}

void follow_dialogue_events(Frames& frames) {
    const double event = global(frames, kGlobalDialogueEvent);
    Sprite& robin = player_sprite(frames);
    if (event == kTurnLeftEvent) set_value(player_controller(frames), kMotherDirection, -1);
    if (event == kArmsCrossedEvent) {
        set_value(player_controller(frames), kMotherDirection, 1);
        robin.set_animation("Arms Crossed");
        robin.restart_animation();
    }
    if (event == kLookDownEvent) {
        robin.set_animation(kLookDown);
        robin.restart_animation();
    }
}

void update_house_shake_sound(Frames& frames) {
    Store w = working(frames);
    if (double_to_int(w.number(kShakeSound)) > kShakeLoudestDb) w.set(kShakeSound, kShakeLoudestDb);
    if (every(frames, LevelTimer::kFerrierShakePulse, kShakeEvery)) {
        call_play_sound_on_channel(frames, kPulseSound, kPulseRatio, 0, w.number(kShakeSound), kPulseChannelNumber);
    }
    AudioManager::set_channel_volume(
        kLoopChannel, effect_volume_db(frames, w.number(kShakeSound) * kRumbleSwell + kRumbleSwellOffset));
}

void start_rumble(Frames& frames) {
    AudioManager::play_sample(kRumbleSound, kLoopChannel, 1);
    AudioManager::set_channel_volume(kLoopChannel, effect_volume_db(frames, working(frames).number(kShakeSound)));
    AudioManager::resume_channel(kLoopChannel);
}

// The demo build ends here; the full game plays the scene. Any other build
// switch does neither.
void run_ferrier_house(Frames& frames) {
    const bool entry = room_entry(frames);
    if (entry && global(frames, kGlobalBuildSwitch) == kDemoBuild) return_to_title_menu(frames);
    if (entry && global(frames, kGlobalBuildSwitch) == kFullGameBuild) start_ferrier_scene(frames);
    Sprite& robin = player_sprite(frames);
    if (robin.is_animation(kLookDown) && robin.get_frame() > kLookDownLastFrame) robin.force_frame(kLookDownLastFrame);
    follow_dialogue_events(frames);
    const int clock = scene_clock(frames);
    if (clock >= kShakeFrom && clock <= kShakeUntil) {
        working(frames).add(kShakeSound, frame_delta * kShakeRisePerSecond);
        update_house_shake_sound(frames);
    }
    const bool heard = working(frames).number(kBaseFxVolume) > 0;
    if (once(frames, LevelMarker::kFerrierRumbleStart, clock >= kShakeFrom && clock <= kRumbleStartUntil && heard)) {
        start_rumble(frames);
    }
}

void run_minasamba_room(Frames& frames) {
    Store p = progress(frames);
    const double stage = p.number(kBlackTower2);
    if (stage > 0 && stage <= kMinasambaLastStage) {
        call_load_scene_scripts_1(frames, kMinasambaScript);
        call_start_cutscene_with_option(frames, 1, 0);
        p.set(kBlackTower2, kMinasambaDone);
    }
    Store w = working(frames);
    if (w.has(kHelloReaders)) {
        w.remove(kHelloReaders);
        request_room_transition(frames, kToMountain);
    }
}

void run_ticket_path(Frames& frames) {
    Store p = progress(frames);
    if (p.has(kTicketPathEastconFlag) || !room_entry(frames)) return;
    call_load_scene_scripts_1(frames, kTicketPathScript);
    call_start_cutscene_with_option(frames, 1, 0);
    p.insert(kTicketPathEastconFlag, 1);
    p.set_text(kParty, kTicketPathParty);
    set_value(reference_object(frames), kReferenceHealth, kFullHealth);
    working(frames).remove(kStopOrangeClouds);
}

void emit_ivory_particle(Frames& frames, Sprite& source) {
    const int r = random(double_to_int(source.get_scaled_width() - 2 * kIvoryInset));
    Sprite& particle = spawn_at(frames, create_Effects, source.get_x() + r + kIvoryInset,
                                source.get_box_edge(3) + kIvoryBelow, kLayerFar);
    particle.set_animation("Default2");
    particle.force_frame(random(kIvoryFrames) + kIvoryFirstFrame);
    set_value(particle, kEffectsMoveSpeed, random(kIvorySpeedRange) + kIvorySpeedBase);
    set_value(particle, kEffectsMoveDir, kStraightUp);
    set_value(particle, kEffectsDeath, kIvoryLife);
    particle.move_front(source);
}

void emit_sparkles(Frames& frames) {
    auto* source = static_cast<Sprite*>(frames.list(kObject91List).first_selected());
    if (source == nullptr) return;
    if (every(frames, LevelTimer::kIvorySparklesA, kIvoryEveryA)) emit_ivory_particle(frames, *source);
    if (every(frames, LevelTimer::kIvorySparklesB, kIvoryEveryB)) emit_ivory_particle(frames, *source);
}

}  // namespace small_house_rooms_cpp

void run_ferrier_house_story(Frames& frames) { small_house_rooms_cpp::run_ferrier_house(frames); }
void run_minasamba_room_story(Frames& frames) { small_house_rooms_cpp::run_minasamba_room(frames); }
void run_ticket_path_story(Frames& frames) { small_house_rooms_cpp::run_ticket_path(frames); }
void emit_ivory_sparkles(Frames& frames) { small_house_rooms_cpp::emit_sparkles(frames); }
