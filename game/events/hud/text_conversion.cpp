// The typed-text conversion: a marked-up text in, a glyph list out, one
// step per source character. A step copies a markup tag as one item (the
// letter typer reads its argument later) or maps the character to its glyph
// number. Every step consumes at least one character, so as many steps as
// the text has bytes always reach its end; steps that start past the end
// read nothing and add nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object234.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level.h"
#include "runtime/text.h"

namespace text_conversion_cpp {

// A tag copied as one item. It is recognised by its prefix; `copied`
// source characters become the item and the reading position moves on by
// `advance`, which leaves it on the tag's last character. A tag with
// `pieces` holds that many "\"-separated arguments whose lengths are added
// to both; they are taken from the whole text split at "\" (pieces 2 on),
// so the item covers the whole tag only when the tag holds the first
// backslashes of the text.
struct TextTag {
    std::string_view prefix;
    std::int64_t copied;
    std::int64_t advance;
    int pieces;
};

// In the order they are tested.
constexpr TextTag kTextTags[] = {
    {"{pace", 10, 9, 0},  {"{skip", 10, 9, 0}, {"{dye", 7, 6, 0},  {"{type", 8, 7, 0},   {"{size", 10, 9, 0},
    {"{fade", 9, 8, 0},   {"{sound", 10, 9, 0}, {"{life", 9, 8, 0}, {"{lock}", 6, 5, 0},  {"{font", 8, 7, 0},
    {"{bub", 7, 6, 0},    {"{ask", 7, 6, 1},   {"{next", 10, 9, 3},
};

constexpr char kArgumentSeparator[] = "\\";
constexpr char kItemSeparator[] = "|";

std::int64_t reading_position(Sprite& cursor) { return double_to_int(value(cursor, kTextCursorPosition)); }

// The lengths of a tag's arguments depend only on the whole text and the
// tag's piece count: found once a conversion, not again at every tag (a
// text of many tags and no "\" would be scanned whole at each).
class TagArguments {
public:
    explicit TagArguments(const std::string& source) : source_(source) {}
    std::int64_t length(int pieces) {
        std::optional<std::int64_t>& known = lengths_[static_cast<std::size_t>(pieces)];
        if (!known) {
            TokenCursor arguments(source_, kArgumentSeparator);
            known = 0;
            for (int piece = 2; piece < 2 + pieces; ++piece) {
                *known += static_cast<std::int64_t>(arguments.token(piece).size());
            }
        }
        return *known;
    }

private:
    const std::string& source_;
    std::array<std::optional<std::int64_t>, 4> lengths_;
};

// Each tag of the table at the current reading position, in turn.
void copy_text_tag(Frames& frames, TagArguments& arguments) {
    Sprite& cursor = text_cursor(frames);
    Sprite& reference = reference_object(frames);
    const std::string& source = string(reference, kReferenceStrTextSource);
    for (const TextTag& tag : kTextTags) {
        const std::int64_t position = reading_position(cursor);
        if (get_mid_chars(source, position, static_cast<std::int64_t>(tag.prefix.size())) != tag.prefix) {
            continue;
        }
        const std::int64_t argument_length = arguments.length(tag.pieces);
        append_string(reference, kReferenceStrGlyphList, get_mid_chars(source, position, tag.copied + argument_length));
        set_value(cursor, kTextCursorConsumed, 1);
        add_value(cursor, kTextCursorPosition, static_cast<double>(tag.advance + argument_length));
    }
}

using MappingStep = void (*)(Frames&);
constexpr MappingStep kMappingSteps[] = {
    map_glyph_breaks_and_punctuation,
    map_glyph_digits_and_signs,
    map_glyph_capitals,
    map_glyph_small_letters,
};

// One conversion step at the reading position.
void type_text_character(Frames& frames, TagArguments& arguments) {
    Sprite& cursor = text_cursor(frames);
    Sprite& reference = reference_object(frames);
    if (value(cursor, kTextCursorConsumed) == 1) {
        set_value(cursor, kTextCursorConsumed, 0);
    }
    copy_text_tag(frames, arguments);
    for (MappingStep step : kMappingSteps) {
        if (value(cursor, kTextCursorConsumed) == 0) {
            step(frames);
        }
    }
    const auto length = static_cast<double>(string(reference, kReferenceStrTextSource).size());
    if (length > value(cursor, kTextCursorPosition)) {
        append_string(reference, kReferenceStrGlyphList, kItemSeparator);
    }
}

}  // namespace text_conversion_cpp

void type_whole_text(Frames& frames) {
    using namespace text_conversion_cpp;
    Sprite& cursor = text_cursor(frames);
    Sprite& reference = reference_object(frames);
    set_value(cursor, kTextCursorPosition, 0);
    set_string(reference, kReferenceStrGlyphList, "");
    const std::string& source = string(reference, kReferenceStrTextSource);
    TagArguments arguments(source);
    const std::size_t steps = source.size();
    for (std::size_t i = 0; i < steps; ++i) {
        add_value(cursor, kTextCursorPosition, 1);
        type_text_character(frames, arguments);
    }
}
