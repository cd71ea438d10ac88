// The digit step of the number displays (`Object35`): one digit sprite
// (`Object34`) per step, right to left, at the digit index that the redraw
// loop keeps in `Frames::text_letter_index`, then a sign or a leading zero
// where the display asks for one; and the Level forwarder of the digit pass.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"

namespace counter_digits_cpp {

constexpr int kSignFrame = 11;
constexpr double kSignBefore = -1;
// The menus' play times and counts keep two digits: their owners ask for a
// zero left of a single digit.
constexpr int kZeroFrame = 1;
constexpr double kZeroBefore = 1;

Sprite& make_digit(Frames& frames, Sprite& counter, int frame) {
    Sprite* digit = create_object_34(0, 0);
    if (counter.layer != nullptr) {
        frames.add_instance_to_layer(digit, *counter.layer);
    } else {
        frames.add_instance(digit, 0);
    }
    digit->set_position(counter.exact_x - value(counter, kCounterOffset), counter.exact_y);
    digit->set_animation(number_to_string(value(counter, kCounterFont)));
    digit->force_frame(frame);
    // At its display's scale from the start, so that it advances the next
    // digit by what it shows: a digit drawn at its image size would keep
    // that spacing when the digit layout scales it to its display.
    const double scale = digit_scale(counter);
    digit->set_width(static_cast<float>(digit->get_image_width() * scale));
    digit->set_height(static_cast<float>(digit->get_image_height() * scale));
    digit->blend_color = counter.blend_color;
    set_value(*digit, kDigitCounterId, value(counter, kCounterId));
    set_value(*digit, kDigitOffset, value(counter, kCounterOffset));
    set_value(*digit, kDigitMark, kDigitMarked);
    digit->set_visible(true);
    return *digit;
}

}  // namespace counter_digits_cpp

void draw_counter_digit_sprite(Frames& frames) {
    using namespace counter_digits_cpp;
    ObjectList& counters = frames.list(kCounterList);
    auto* first = static_cast<Sprite*>(counters.first_selected());
    if (first == nullptr) return;
    const std::string& text = string(*first, kCounterStrText);
    const int index = frames.text_letter_index;
    const int length = static_cast<int>(text.size());
    const std::string character = index >= 1 && index <= length ? text.substr(static_cast<std::size_t>(length - index), 1) : "";
    const Sprite& digit = make_digit(frames, *first, string_to_int(character) + 1);
    const double advance = digit.get_scaled_width();
    each_selected_counted<Sprite>(frames, counters, [&](Sprite& counter) {
        set_value(counter, kCounterOffset, value(counter, kCounterOffset) + advance - value(counter, kCounterOverlap));
    });
    if (index != length) return;
    each_selected_counted<Sprite>(frames, counters, [&](Sprite& counter) {
        if (value(counter, kCounterSign) == kSignBefore) make_digit(frames, counter, kSignFrame);
        if (value(counter, kCounterLeadingZero) == kZeroBefore) make_digit(frames, counter, kZeroFrame);
        set_value(counter, kCounterDrawState, 0);
    });
}

void run_draw_counter_digit_level(Frames& frames) {
    if (flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kObject35Group})) {
        draw_counter_digit(frames);
    }
}
