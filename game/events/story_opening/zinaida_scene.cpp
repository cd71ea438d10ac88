// The talks with Zinaida: her room's talk trigger by the stage of
// "zinaida", the stages her lines and answers move it through, and her
// leaving for good once the mechina thread has been closed after midway.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace zinaida_scene_cpp {

// Moves Zinaida's talks through numbered stages, driven by run_zinaida_scene. The progress store
// keeps the stage under kZinaida, where a missing key means the first talk has not begun; the
// working store holds her talk trigger noted for the room. Room entry notes the trigger and picks
// the talk for the stage. After that a text with her as speaker starts the first talk, the
// player's answers lead to agreeing or refusing, and the stage is settled with a notice once the
// player is not busy.
constexpr double kZinaidaId = 447;
constexpr const char* kFirstTalk = "5,1681,0,0,Zinaida,447,2";
constexpr const char* kSecondTalk = "5,3960,0,0,Zinaida,447,2";
constexpr const char* kThirdTalk = "5,3974,0,0,Zinaida,447,2";
constexpr int kTalkTriggerKind = 5;
constexpr double kFirstQuestionLine = 3963;
constexpr double kSecondQuestionLine = 3966;
constexpr double kFirstYesLine = 3965;
constexpr double kSecondYesLine = 3968;
constexpr double kBubbleDx = -80;
constexpr double kBubbleDy = -220;
constexpr const char* kNoticeFirstTalk = "5,16,0,0";
constexpr const char* kNoticeRefused = "5,17,0,0";
constexpr const char* kNoticeAgreed = "5,18,0,0";
// Stages of "zinaida".
constexpr double kTalked = 1;
// The settled stages follow the ones they close: 1 becomes 2, 5 becomes 6 and 10 becomes 11.
// Moving on at once keeps a notice from being asked for again on the next run.
constexpr double kNoticed = 2;
constexpr double kSecondRoom = 3;
constexpr double kThirdRoom = 4;
constexpr double kAgreed = 5;
constexpr double kAgreedNoticed = 6;
constexpr double kRefused = 10;
constexpr double kRefusedNoticed = 11;

void note_zinaida_trigger(Frames& frames, const Sprite& talk) {
    static const std::string comma = ",";
    const std::string& trigger = string(talk, kMarkerStrCommand);
    // Fields count from 1: in "5,1681,0,0,Zinaida,447,2" field 1 is 5 and field 6 is 447, so that
    // trigger is noted.
    if (string_to_int(get_token(trigger, 1, comma)) == kTalkTriggerKind &&
        string_to_int(get_token(trigger, 6, comma)) == kZinaidaId) {
        working(frames).insert_text(kZinaidaTrigger, trigger);
    }
}

void set_up_zinaida_room(Frames& frames) {
    Store p = progress(frames);
    if (p.has(kMechinaDoneGate) && p.has(kMidwayFlag)) {
        each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
        p.insert(kZinaidaDoneFlag, 1);
        p.insert(kZinaidaDone, 1);
    }
    each_instance(frames, kMarkerList, [&](Sprite& talk) { note_zinaida_trigger(frames, talk); });
    // A missing key, stage 3 and stage 4 have a talk to offer; the settled stages 2, 6 and 11 pass
    // none of these tests.
    if (!p.has(kZinaida)) call_select_talk_controller(frames, kFirstTalk);
    if (p.number(kZinaida) == kSecondRoom) call_select_talk_controller(frames, kSecondTalk);
    if (p.number(kZinaida) == kThirdRoom) call_select_talk_controller(frames, kThirdTalk);
}

// The trigger noted at room entry goes back to her controller, then is spent.
void pass_on_noted_trigger(Frames& frames) {
    Store w = working(frames);
    call_select_talk_controller(frames, w.text(kZinaidaTrigger));
    w.remove(kZinaidaTrigger);
}

void start_zinaida_talk(Frames& frames) {
    if (first_instance_where(frames, kTextList, value_equals(kTextSpeaker, kZinaidaId)) == nullptr) return;
    progress(frames).insert(kZinaida, kTalked);
    pass_on_noted_trigger(frames);
}

void finish_zinaida_talk(Frames& frames) {
    Store p = progress(frames);
    if (p.number(kZinaida) == kTalked) {
        p.set(kZinaida, kNoticed);
        request_item_notice(frames, kNoticeFirstTalk);
    }
    // When a room is entered with a stage already set, start_zinaida_talk does not run, so the
    // trigger noted at entry is still there to be passed on.
    if (p.number(kZinaida) == kAgreed) {
        p.set(kZinaida, kAgreedNoticed);
        pass_on_noted_trigger(frames);
        request_item_notice(frames, kNoticeAgreed);
    }
    if (p.number(kZinaida) == kRefused) {
        p.set(kZinaida, kRefusedNoticed);
        pass_on_noted_trigger(frames);
        request_item_notice(frames, kNoticeRefused);
    }
}

void bubble_over_zinaida(Frames& frames, double line) {
    // Takes the first actor in the current selection of the demo list; with none selected there is
    // no bubble. An actor at (500, 600) gets it at (420, 380).
    const FrameObject* zinaida = frames.list(kDemoList).first_selected();
    if (zinaida == nullptr) return;
    Sprite& bubble = spawn_at(frames, create_object_88, zinaida->get_x() + kBubbleDx, zinaida->get_y() + kBubbleDy, kLayerText);
    set_value(bubble, kTextLineId, line);
}

void answer_zinaida_first_question(Frames& frames) {
    Store p = progress(frames);
    const double answer = global(frames, kGlobalAnswer);
    if (answer == 0.0) p.set(kZinaida, kRefused);
    if (answer == 1.0) {
        p.set(kZinaida, kThirdRoom);
        // Stage 4 is otherwise acted on at room entry; this call makes the third talk ready
        // without leaving the room.
        call_select_talk_controller(frames, kThirdTalk);
        bubble_over_zinaida(frames, kFirstYesLine);
    }
}

void answer_zinaida_second_question(Frames& frames) {
    Store p = progress(frames);
    const double answer = global(frames, kGlobalAnswer);
    if (answer == 0.0) p.set(kZinaida, kRefused);
    if (answer == 1.0) {
        p.set(kZinaida, kAgreed);
        bubble_over_zinaida(frames, kSecondYesLine);
    }
}

}  // namespace zinaida_scene_cpp

void run_zinaida_scene(Frames& frames) {
    using namespace zinaida_scene_cpp;
    if (room_entry(frames)) {
        // Cleared first, so a room without a trigger of hers does not keep the note of an earlier
        // one.
        working(frames).remove(kZinaidaTrigger);
        set_up_zinaida_room(frames);
    }
    if (!progress(frames).has(kZinaida) && working(frames).has(kZinaidaTrigger)) start_zinaida_talk(frames);
    if (value(player_controller(frames), kMotherMove1) != kStateBusy) finish_zinaida_talk(frames);
    // The answers come after finish_zinaida_talk, so a stage of 5 or 10 set here is settled on a
    // later run, when the player is not busy.
    if (global(frames, kGlobalDialogueLine) == kFirstQuestionLine) answer_zinaida_first_question(frames);
    if (global(frames, kGlobalDialogueLine) == kSecondQuestionLine) answer_zinaida_second_question(frames);
}
