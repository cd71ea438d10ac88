// Room "17+" of the forest: the talks with Mechina. The progress key
// "mechina" (1 to 7) and the shared key "zinaida" choose her line; the
// lines shown and the end of a conversation move "mechina" on, and two of
// its steps hand the player a tweak.
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object235.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/text.h"

namespace wood_mechina_cpp {

using namespace story_steps;

// Only her talk controllers, placed here, are addressed.
constexpr int kTalkX = 2876;
constexpr int kTalkY = 1280;
// The line that starts the talks.
constexpr double kFirstLine = 3928;

// The got-item screen's lines, the second replaced when the tweak of the
// sales table's row 22 was already known.
constexpr double kGotItemLine = 3981;
constexpr double kGotItemSecondLine = 3704;
constexpr double kTweakKnownLine = 4154;
constexpr int kTweakRow = 22;

constexpr double kAny = -1;
// A row of the talk progression: its conditions on "mechina", "zinaida",
// the line shown (global 55) and the player being out of a conversation;
// then what it does: the line offered, the next "mechina", the "zinaida"
// written, the power-up notice, and whether it hands over the tweak.
struct TalkStep {
    double mechina;
    double zinaida = kAny;
    double shown = kAny;
    bool after_conversation = false;
    double offer = 0;
    double next = 0;
    double zinaida_next = 0;
    const char* notice = nullptr;
    bool hands_over = false;
};

// Walked in this order, each row reading "mechina" again, so that one
// tick may pass several steps. The offers of 5 and 7 come before the step
// to 3: a tick that reaches 5 or 7 offers the line on the next tick. The
// rows after each "offer" of 1 and of 3 are the steps of
// update_wood_mechina_talk_first and update_wood_mechina_talk_second.
constexpr TalkStep kTalkSteps[] = {
    {.mechina = 1, .offer = 3932},
    {.mechina = 1, .zinaida = 2, .offer = 3950},
    {.mechina = 1, .shown = 3950, .next = 2, .zinaida_next = 3},
    {.mechina = 5, .offer = 3980},
    {.mechina = 7, .offer = 3988},
    {.mechina = 2, .after_conversation = true, .next = 3, .notice = "5,16,0,1"},
    {.mechina = 3, .offer = 3957},
    {.mechina = 3, .zinaida = 6, .offer = 3975},
    {.mechina = 3, .zinaida = 11, .offer = 3982},
    {.mechina = 3, .shown = 3975, .next = 4},
    {.mechina = 3, .shown = 3982, .next = 6},
    {.mechina = 4, .after_conversation = true, .next = 5, .notice = "5,18,0,1", .hands_over = true},
    {.mechina = 6, .after_conversation = true, .next = 7, .notice = "5,17,0,1", .hands_over = true},
};

bool holds(Frames& frames, const TalkStep& step) {
    const Store p = progress(frames);
    return p.number(kMechina) == step.mechina && (step.zinaida == kAny || p.number(kZinaida) == step.zinaida) &&
           (step.shown == kAny || global(frames, kGlobalDialogueEvent) == step.shown) &&
           (!step.after_conversation || value(player_controller(frames), kMotherMove1) != kStateBusy);
}

std::string talk_command(double line) { return "5," + number_to_string(line) + ",0,0,Mechina,1,-1"; }

// On her selected talk controllers.
void update_wood_mechina_talk(Frames& frames) {
    Store p = progress(frames);
    for (const TalkStep& step : kTalkSteps) {
        if (!holds(frames, step)) continue;
        if (step.offer != 0) {
            const std::string command = talk_command(step.offer);
            each_selected(frames.list(kMarkerList),
                          [&](Sprite& talk) { set_string(talk, kMarkerStrCommand, command); });
        }
        if (step.next != 0) p.set(kMechina, step.next);
        if (step.zinaida_next != 0) p.set(kZinaida, step.zinaida_next);
        if (step.hands_over) p.insert(kMechinaDoneGate, 1);
        if (step.notice != nullptr) request_item_notice(frames, step.notice);
        if (step.hands_over) {
            open_got_item_screen(frames, kGotItemLine, kGotItemSecondLine);
            hand_over_tweak(frames, kTweakRow, kTweakKnownLine);
        }
    }
}

bool at_mechina(const Sprite& talk) { return talk.get_x() == kTalkX && talk.get_y() == kTalkY; }

}  // namespace wood_mechina_cpp

void run_wood_mechina_room(Frames& frames) {
    using namespace wood_mechina_cpp;
    select_where(frames, kMarkerList, at_mechina, [&] {
        Store p = progress(frames);
        if (!p.has(kMechina) && global(frames, kGlobalDialogueEvent) == kFirstLine) p.insert(kMechina, 1);
        if (p.has(kMechina)) update_wood_mechina_talk(frames);
    });
}
