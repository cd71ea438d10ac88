// The two passes that drive sprite text once it is prepared: one typing
// step for each text object being typed, and one digit for each number
// display being redrawn.
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level.h"

namespace text_passes_cpp {

// Typing, handled in this tick, and not asked to advance (tested in this order).
bool types_this_pass(const FrameObject& text) {
    return value(text, kTextWait) == 0 && value(text, kTextAdvanceRequest) == 0 &&
           value(text, kTextState) == kTextStateTyping;
}

}  // namespace text_passes_cpp

void build_text_bubble(Frames& frames) {
    using namespace text_passes_cpp;
    // Every instance in list order, whatever the selection; the instance
    // count is read again before every test.
    each_instance_counted(frames, kTextList, [&](Sprite& text) {
        if (types_this_pass(text)) {
            type_text_object_step(frames, text);
        }
    });
}

void draw_counter_digit(Frames& frames) {
    using namespace text_passes_cpp;
    narrow(frames, kCounterList, value_equals(kCounterDrawState, kCounterDrawing),
           [&] { draw_counter_digit_sprite(frames); });
}
