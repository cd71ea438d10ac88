// The dialogue, linked-text and panel steps of a HUD root, one body for
// frame "Level"'s root and frame "START"'s dispatcher: texts held while a
// room starts, the chosen answer, the input lock, the group flags, the
// queue, the box and letter groups, the "newtext" request, the panels and
// the dialogue sounds. The frames differ in their flags, their box group
// and the layer of a requested text.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/routines.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "audio/audio_manager.h"
#include "runtime/text.h"

namespace dialogue_steps_cpp {

template <typename Flag>
struct DialogueFrame {
    Flag box_flag;
    Flag letters_flag;
    void (*box_group)(Frames& frames);
    int text_layer;  // of a text asked for by "newtext"
};

constexpr DialogueFrame<LevelFlag> kLevelDialogue{LevelFlag::kDialogueBox, LevelFlag::kLetters, update_dialogue_box,
                                                  kLayerHud};
constexpr DialogueFrame<StartFlag> kStartDialogue{StartFlag::kDialogueBox, StartFlag::kLetters,
                                                  update_dialogue_box_start, kStartLayerHud};

// A scene-bound text while the room starts: it closes at once, silently.
constexpr double kHeldCloseCountdown = 10;
constexpr double kHeldHiddenLetters = 2;
constexpr double kAnswerNone = -1;
// The player controller's moves during which no dialogue sound plays.
constexpr double kSilentMove = 19;
constexpr double kSilentMove2 = 21;
// The dialogue sounds, on their own channel (counted from 0).
constexpr int kDialogueChannel = 51;
constexpr double kDialogueSoundRatio = 1.6;
constexpr int kOpenSound = 118;
constexpr double kOpenDb = -3;
constexpr int kCloseSound = 47;
constexpr double kCloseDb = -4;
const std::string kNewTextSeparator = "\\";

void hold_scene_texts(Frames& frames) {
    if (!room_entry(frames)) return;
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextSceneBound) != 1.0) return;
        set_value(text, kTextCloseCountdown, kHeldCloseCountdown);
        set_value(text, kTextHiddenLetters, kHeldHiddenLetters);
        set_value(text, kTextNextLine, 0);
        set_value(text, kTextNoSound, 1);
    });
}

// While any text is typing, no queued text waits and no new one is
// numbered.
void update_text_queue(Frames& frames) {
    set_global(frames, kGlobalScratch3, 0);
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextState) != kTextStateTyping) return;
        set_global(frames, kGlobalScratch3, 1);
        set_value(text, kTextWait, 0);
    });
    if (global(frames, kGlobalScratch3) != 0.0) return;
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextQueued) == 1.0 && value(text, kTextWait) > 0.0) add_value(text, kTextWait, -1);
    });
    if (frames.list(kTextList).instance_count() > 1) {
        each_instance_counted(frames, kTextList, [&](Sprite& text) { number_object_once(frames, text); });
    }
}

// "newtext\line\x\y\box x\box y": a text of that line at the box plus the
// offset.
void open_requested_text(Frames& frames, int layer) {
    const std::string request = global_string(frames, kGlobalStrNewText);
    if (request.size() <= 1) return;
    const auto field = [&](int n) { return static_cast<double>(string_to_int(get_token(request, n, kNewTextSeparator))); };
    Sprite& text = spawn_at(frames, create_object_88, field(3) + field(5), field(4) + field(6), layer);
    set_value(text, kTextLineId, field(2));
    set_global_string(frames, kGlobalStrNewText, "");
}

// Closing panels shrink by a tenth of their size and 150 pixels a second,
// in real time whatever the slow motion.
void shrink_closing_panels(Frames& frames) {
    const double t = frame_delta;
    const double s = time_scale;
    each_instance<NineSlice>(frames, kPanelList, [&](NineSlice& panel) {
        if (value(panel, kPanelClosing) < 1.0) return;
        panel.set_width(double_to_int(panel.width - panel.width * t * 10 / s - t * 150 / s));
        panel.set_height(double_to_int(panel.height - panel.height * t * 10 / s - t * 150 / s));
    });
    destroy_collapsed_panels(frames);
}

void play_dialogue_sound(Frames& frames, int sound, double db) {
    AudioManager::play_sample_resume_pending(sound, kDialogueChannel, 0);
    AudioManager::set_channel_frequency(kDialogueChannel, kDialogueSoundRatio);
    AudioManager::set_channel_volume(kDialogueChannel, effect_volume_db(frames, db));
}

void play_dialogue_sounds(Frames& frames) {
    Sprite& helper = input_helper(frames);
    const double move = value(player_controller(frames), kMotherMove1);
    if (game_paused(frames) || move == kSilentMove || move == kSilentMove2) {
        set_value(helper, kInputHelperDialogueSound, 0);
    }
    if (!(working(frames).number(kBaseFxVolume) > 0.0)) return;
    const double asked = value(helper, kInputHelperDialogueSound);
    if (asked == kDialogueSoundOpen) play_dialogue_sound(frames, kOpenSound, kOpenDb);
    if (asked == kDialogueSoundClose) play_dialogue_sound(frames, kCloseSound, kCloseDb);
    if (asked == kDialogueSoundOpen || asked == kDialogueSoundClose) set_value(helper, kInputHelperDialogueSound, 0);
}

template <typename Flag>
void run_dialogue_steps(Frames& frames, const DialogueFrame<Flag>& frame) {
    hold_scene_texts(frames);
    if (global(frames, kGlobalAnswer) > kAnswerNone) apply_question_answer(frames);
    Sprite& helper = input_helper(frames);
    if (value(helper, kInputHelperLock) > 0.0) add_value(helper, kInputHelperLock, -sixtieths());
    set_global(frames, kGlobalDialogueEvent, 0);
    set_flag(frames, frame.box_flag, frames.list(kTextList).instance_count() > 0);
    set_flag(frames, frame.letters_flag, frames.list(kLetterList).instance_count() > 0);
    update_text_queue(frames);
    if (flag(frames, frame.box_flag)) frame.box_group(frames);
    if (flag(frames, frame.letters_flag)) update_object163_timers(frames);
    open_requested_text(frames, frame.text_layer);
    each_instance(frames, kTextList, [&](Sprite& text) { position_nine_slice_panels(frames, text); });
    shrink_closing_panels(frames);
    if (global(frames, kGlobalDeveloperMode) == 1.0) update_object88_links(frames);
    play_dialogue_sounds(frames);
}

}  // namespace dialogue_steps_cpp

void update_level_dialogue_steps(Frames& frames) {
    dialogue_steps_cpp::run_dialogue_steps(frames, dialogue_steps_cpp::kLevelDialogue);
}

void update_start_dialogue_steps(Frames& frames) {
    dialogue_steps_cpp::run_dialogue_steps(frames, dialogue_steps_cpp::kStartDialogue);
}
