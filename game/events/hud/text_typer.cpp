// The letter typer: one item of a text object's glyph list per step, a
// letter sprite for a glyph, the object's settings for a markup tag; the
// sign text opener and the two frames' forwarders of the typing pass.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"
#include "runtime/log.h"
#include "runtime/text.h"

namespace text_typer_cpp {

const std::string kItemDelimiter = "|";
const std::string kNextDelimiter = "\\";

// Line heights of fonts 0 to 6, in letters of scale 1; a new line also
// leaves this gap.
constexpr double kLineHeights[] = {28, 18, 20, 6, 52, 20, 20};
constexpr double kLineGap = 6;
// The question box: its text id, and the bubble style it always gets.
constexpr double kQuestionBoxId = -35012;
constexpr double kQuestionBoxStyle = 7;
constexpr double kNameBubbleStyle = 5;
constexpr int kSpaceGlyph = 2;
// "{pace": paces above this are doubled; paces of integer part 5, then 1,
// move the pace mark on.
constexpr double kDoubledPaceAbove = 6;
constexpr int kFirstMarkPace = 5;
constexpr int kSecondMarkPace = 1;
constexpr double kLifeExtra = 10;
constexpr double kNameExtra = 3;
constexpr double kAskFont = 2;
// The sign text opener: sign requests open as talk triggers; text on layer 8.
constexpr double kSignBubble = 7;

// Tags whose argument is one number at fixed characters of the item.
struct NumberTag {
    std::string_view prefix;
    int index;
    int start;
    int length;
    bool decimal;
    double extra;
};
constexpr NumberTag kNumberTags[] = {
    {"{skip", kTextSkip, 6, 4, false, 0},        {"{dye", kTextDye, 5, 2, false, 0},
    {"{type", kTextEffect, 6, 2, false, 0},      {"{size", kTextScale, 6, 4, true, 0},
    {"{fade", kTextFade, 6, 3, false, 0},        {"{sound", kTextSound, 7, 3, true, 0},
    {"{life", kTextCloseCountdown, 6, 3, false, kLifeExtra}, {"{font", kTextFont, 6, 2, false, 0},
};

struct SideTag {
    std::string_view prefix;
    double side;
};
constexpr SideTag kSideTags[] = {{"{below", 1}, {"{right", 2}, {"{left", 3}, {"{top", 4}};

double read_number(const std::string& item, int start, int length, bool decimal) {
    const std::string digits = get_mid_chars(item, start, length);
    return decimal ? parse_number(digits) : string_to_int(digits);
}

void read_pace(Sprite& text, const std::string& item) {
    const double pace = read_number(item, 6, 4, true);
    set_value(text, kTextPace, pace > kDoubledPaceAbove ? pace * 2 : pace);
    const int whole = double_to_int(pace);
    const double mark = value(text, kTextPaceMark);
    if (mark == 0 && whole == kFirstMarkPace) set_value(text, kTextPaceMark, 1);
    if (mark == 1 && whole == kSecondMarkPace) set_value(text, kTextPaceMark, 2);
}

void read_tag(Sprite& text, const std::string& item) {
    auto is = [&](std::string_view prefix) { return item.starts_with(prefix); };
    for (const NumberTag& tag : kNumberTags) {
        if (is(tag.prefix)) set_value(text, tag.index, read_number(item, tag.start, tag.length, tag.decimal) + tag.extra);
    }
    for (const SideTag& tag : kSideTags) {
        if (is(tag.prefix)) set_value(text, kTextSide, tag.side);
    }
    if (is("{new}") && value(text, kTextNameCount) <= 0) set_value(text, kTextNewLine, 1);
    if (is("{pace")) read_pace(text, item);
    // "{kill" is never made by the text conversion; its number is read
    // where "{life" has its own.
    if (is("{kill")) {
        set_value(text, kTextKill, read_number(item, 6, 3, false) + kLifeExtra);
        set_value(text, kTextLock, 1);
    }
    if (is("{lock}")) set_value(text, kTextLock, 1);
    if (is("{ask")) set_value(text, kTextQuestion, string_to_int(get_token(item, 2, kNextDelimiter)));
    if (is("{next")) {
        set_string(text, kTextStrTag, item);
        for (int piece = 2; piece <= 4; ++piece) {
            set_value(text, kTextNextLine + piece - 2, string_to_int(get_token(item, piece, kNextDelimiter)));
        }
    }
    if (is("{name")) {
        set_string(text, kTextStrTag, item);
        set_value(text, kTextNameCount, string_to_int(get_token(item, 2, token_delimiter)) + kNameExtra);
    }
}

void start_new_line(Sprite& text) {
    set_value(text, kTextNewLine, 0);
    set_value(text, kTextOffsetX, 0);
    set_value(text, kTextLineLetters, 0);
    add_value(text, kTextLines, 1);
    const double font = value(text, kTextFont);
    if (font >= 0 && font < static_cast<double>(std::size(kLineHeights)) && font == std::floor(font)) {
        const double height = kLineHeights[static_cast<std::size_t>(double_to_int(font))];
        set_value(text, kTextOffsetY, value(text, kTextOffsetY) + value(text, kTextScale) * height + kLineGap);
    }
}

void create_letter(Frames& frames, Sprite& text, const std::string& item) {
    Sprite* letter = create_object_163(0, 0);
    if (text.layer != nullptr) {
        frames.add_instance_to_layer(letter, *text.layer);
    } else {
        frames.add_instance(letter, 0);
    }
    letter->set_position(round_half_up(text.exact_x + value(text, kTextOffsetX)),
                         round_half_up(text.exact_y + value(text, kTextOffsetY)));
    const int glyph = string_to_int(item);
    letter->set_animation(number_to_string(value(text, kTextFont)));
    letter->force_frame(glyph);
    letter->blend_color.set(255, 255, 255, double_to_int(value(text, kTextFade) / 100 * 255));
    const double scale = value(text, kTextScale);
    letter->set_width(static_cast<float>(round_half_up(letter->get_image_width() * scale)));
    letter->set_height(static_cast<float>(round_half_up(letter->get_image_height() * scale)));
    set_value(*letter, kLetterOffsetX, letter->exact_x - text.exact_x);
    set_value(*letter, kLetterOffsetY,
              letter->exact_y - text.exact_y + (scale - 1) * letter->get_scaled_height() / 2);
    struct Copy {
        int letter;
        int text;
    };
    constexpr Copy kCopies[] = {
        {kLetterDelay, kTextDelay},       {kLetterTextId, kTextId},   {kLetterEffect, kTextEffect},
        {kLetterIndex, kTextLineLetters}, {kLetterDye, kTextDye},     {kLetterNameCount, kTextNameCount},
        {kLetterBubble, kTextBubble2},    {kLetterPace, kTextPace},   {kLetterLine, kTextLines},
    };
    for (const Copy& c : kCopies) set_value(*letter, c.letter, value(text, c.text));
    letter->move_front(text);
    add_value(text, kTextOffsetX, letter->get_scaled_width());
    set_value(text, kTextWidest, std::max(value(text, kTextWidest), value(text, kTextOffsetX)));
    if (value(text, kTextPaceMark) == 2 && glyph != kSpaceGlyph) {
        set_value(*letter, kLetterMark, 1);
        set_value(text, kTextPaceMark, 0);
    }
}

// The bubble style is read once, from the "{bub" at the list position the
// dialogue box chose (0 unless it set one).
void read_bubble_style(Sprite& text) {
    const double at = value(text, kTextBubbleAt);
    if (at < 0) return;
    const std::string& glyphs = string(text, kTextStrGlyphs);
    const int position = double_to_int(at) + 1;
    if (get_mid_chars(glyphs, position, 4) != "{bub") return;
    const double style =
        value(text, kTextId) == kQuestionBoxId ? kQuestionBoxStyle : string_to_int(get_mid_chars(glyphs, position + 4, 2));
    set_value(text, kTextBubble, style);
    set_value(text, kTextBubble2, style);
    set_value(text, kTextBubbleAt, -1);
}

// The dialogue box types a line whole in one tick, an item a pass, and the
// typer reads item n + 1 after item n: a cursor kept from one pass to the
// next finds it without scanning the list from its start, so a line types
// in time linear in its length. It serves the same list of the same text
// object in the same tick only; within a tick nothing but the typer touches
// a typing text's list.
struct ItemCursor {
    const Frames* frames = nullptr;
    const Sprite* text = nullptr;
    const std::string* glyphs = nullptr;
    const char* bytes = nullptr;
    std::size_t size = 0;
    int tick = 0;
    std::optional<TokenCursor> cursor;

    bool serves(const Frames& f, const Sprite& t, const std::string& g) const {
        return cursor && frames == &f && text == &t && glyphs == &g && bytes == g.data() && size == g.size() &&
               tick == f.loop_count;
    }
};
ItemCursor item_cursor;

std::string current_item(Frames& frames, const Sprite& text) {
    const std::string& glyphs = string(text, kTextStrGlyphs);
    if (!item_cursor.serves(frames, text, glyphs)) {
        item_cursor = ItemCursor{&frames, &text, &glyphs, glyphs.data(), glyphs.size(), frames.loop_count,
                                 TokenCursor(glyphs, kItemDelimiter)};
    }
    return item_cursor.cursor->token(double_to_int(global(frames, kGlobalScratch3)));
}

// A letter past kMaxBoxLetters: the text ends before it, as if its list
// did; the items after it are dropped.
void cut_at_letter_bound(Sprite& text) {
    log_line("Text cut to " + std::to_string(kMaxBoxLetters) + " letters: line ",
             double_to_int(value(text, kTextLineId)));
    set_value(text, kTextItemsLeft, 0);
}

}  // namespace text_typer_cpp

void read_text_tag_item(Frames& frames, Sprite& text) {
    using namespace text_typer_cpp;
    read_tag(text, current_item(frames, text));
    if (value(text, kTextNameCount) == 1) {
        set_value(text, kTextNameCount, 0);
        if (value(text, kTextBubble) == kNameBubbleStyle) set_value(text, kTextNewLine, 1);
    }
    if (value(text, kTextQuestion) == -1) set_value(text, kTextFont, kAskFont);
}

void type_text_object_step(Frames& frames, Sprite& text) {
    using namespace text_typer_cpp;
    set_global(frames, kGlobalScratch3, value(text, kTextItems) - value(text, kTextItemsLeft) + 1);
    add_value(text, kTextItemsLeft, -1);
    read_bubble_style(text);
    const std::string item = current_item(frames, text);
    const bool in_name = value(text, kTextNameCount) > 0;
    if (item.starts_with("{")) {
        read_text_tag_item(frames, text);
    } else if (in_name) {
        if (value(text, kTextBubble) == kNameBubbleStyle) set_value(text, kTextSkip, 1);
    } else if (value(text, kTextRevealExtra) >= kMaxBoxLetters) {
        cut_at_letter_bound(text);
    } else {
        if (value(text, kTextNewLine) == 1) start_new_line(text);
        if (value(text, kTextSkip) == 0) {
            add_value(text, kTextDelay, value(text, kTextPace));
        } else if (value(text, kTextSkip) > 0) {
            add_value(text, kTextSkip, -1);
        }
        for (int k : {kTextLineLetters, kTextHiddenLetters, kTextRevealExtra}) add_value(text, k, 1);
        create_letter(frames, text, item);
    }
    if (in_name) add_value(text, kTextNameCount, -1);
}

void run_build_text_bubble_level(Frames& frames) {
    using namespace text_typer_cpp;
    if (flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kDialogueBox}) && !working(frames).has(kMenusOff)) {
        build_text_bubble(frames);
    }
}

void run_build_text_bubble_start(Frames& frames) {
    if (flag(frames, StartFlag::kDialogueBox) && !working(frames).has(kStopNoDebug)) build_text_bubble(frames);
}

void open_sign_text(Frames& frames) {
    using namespace text_typer_cpp;
    each_instance(frames, kMarkerList, [&](FrameObject& talk) {
        if (value(talk, kMarkerKind) != kSignRequest) return;
        set_value(talk, kMarkerKind, kTalkTrigger);
        const std::string& command = string(talk, kMarkerStrCommand);
        auto token = [&](int n) { return string_to_int(get_token(command, n, token_delimiter)); };
        Sprite* sign = create_object_88(0, 0);
        frames.add_instance(sign, kLayerHud);
        sign->set_position(talk.exact_x + token(3), talk.exact_y + token(4));
        set_value(*sign, kTextLineId, token(2));
        set_value(*sign, kTextBubble2, kSignBubble);
    });
}
