// Room "43+" of area "concern": the syringe scene on every entry. Its cues
// make Nobel step with sparks, fade the scene's sound on channel 47 with
// the scene's clock, mirror the scene's effects to Nobel's facing, show or
// hide Nobel, and finally send the player by train to area "concernb".
#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_nobel.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace concern_syringe_room_cpp {

// Nobel's step: its sound on the channel numbered 49 (index 48).
constexpr double kStepSound = 53;
constexpr double kStepChannel = 49;
constexpr const char* kByTrain = "1,concernb,1+,1,1";
constexpr double kTookTrainMark = -1;
// The scene's sound fades as its clock runs, and stops at 100.
constexpr int kSceneSoundChannel = 47;
constexpr double kSceneSoundEnd = 100;

void step_nobel(Frames& frames) {
    const Sprite& nobel = first_sprite(frames, kNobelList);
    const float ratio = static_cast<float>(310 + random(50)) / 100.0f;
    call_play_sound_on_channel(frames, kStepSound, ratio, nobel.get_x(), -4, kStepChannel);
    const int direction = -200 - random(300);
    const int gravity = -400 - random(400);
    const int angle = 50 + random(200);
    call_spawn_effects(frames, kSpritesLayerName, nobel.get_x(), nobel.get_y(),
                       concern_debris_parameters(angle, -3000, gravity, direction));
}

// -15 dB less a third of the clock, and 3 dB less per step of the
// effects' volume setting below its top (9).
void fade_scene_sound(Frames& frames) {
    if (!AudioManager::is_channel_playing(kSceneSoundChannel)) return;
    const double clock = working(frames).number(kCutscene);
    const auto c = static_cast<float>(clock);
    const auto s = static_cast<float>(settings(frames).number(kSetting3));
    const float db = -15.0f - c / 3.0f - (1.0f - (s + 1.0f) / 10.0f) * 30.0f;
    AudioManager::set_channel_volume(kSceneSoundChannel, db);
    if (clock >= kSceneSoundEnd) AudioManager::pause_channel(kSceneSoundChannel);
}

void toggle_concern_nobel_visibility(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsVariable4, 1), [&] { show_all_nobels(frames, true); });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable3, 1), [&] { show_all_nobels(frames, false); });
}

// The k-th effect takes the facing of Nobel number k counted round the
// list; with no Nobel at all, that of the list's default instance.
// The scene's energy orbs mirror Nobel's facing.
void mirror_scene_effects(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsType, kEnergyOrbEffect), [&] {
        face_effects_as_nobels(frames);
        toggle_concern_nobel_visibility(frames);
    });
}

}  // namespace concern_syringe_room_cpp

void show_all_nobels(Frames& frames, bool visible) {
    each_instance(frames, kNobelList, [&](Sprite& nobel) { nobel.set_visible(visible); });
}

void run_concern_syringe_room(Frames& frames) {
    using namespace concern_syringe_room_cpp;
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "concern_syringe");
        call_start_cutscene_with_option(frames, 1, 0);
    }
    Store w = working(frames);
    if (w.has(kSteppingCue)) {
        w.remove(kSteppingCue);
        step_nobel(frames);
    }
    if (w.has(kEndedCue)) {
        w.remove(kEndedCue);
        progress(frames).insert(kTookTrain, kTookTrainMark);
        request_room_transition(frames, kByTrain);
    }
    fade_scene_sound(frames);
    mirror_scene_effects(frames);
}
