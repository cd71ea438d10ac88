// Glyph numbers of Windows-1252 bytes: the animation frame of a letter
// sprite, the same in every font and every language. Printable ASCII
// follows one rule (byte - 31) with two exceptions; the letters beyond
// ASCII were added to the fonts in no particular order, so they are listed
// one by one. The conversion asks four steps in turn, each of which knows
// its own set of characters; the sets do not overlap.
#include <array>
#include <cstdint>
#include <string>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object234.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level.h"

namespace glyph_mapping_cpp {

enum class GlyphStep : std::uint8_t { kNone, kBreaksAndPunctuation, kDigitsAndSigns, kCapitals, kSmallLetters };

struct Glyph {
    GlyphStep step = GlyphStep::kNone;
    int number = 0;
};

// Printable ASCII ranges whose glyph number is byte - 31.
struct AsciiRange {
    unsigned char first;
    unsigned char last;
    GlyphStep step;
};
constexpr AsciiRange kAsciiRanges[] = {
    {'"', '/', GlyphStep::kBreaksAndPunctuation},
    {'0', '@', GlyphStep::kDigitsAndSigns},
    {'A', '`', GlyphStep::kCapitals},
    {'a', '~', GlyphStep::kSmallLetters},
};
constexpr int kAsciiGlyphOffset = 31;

struct GlyphByte {
    unsigned char byte;
    int number;
    GlyphStep step;
};
constexpr GlyphStep kPunctuation = GlyphStep::kBreaksAndPunctuation;
constexpr GlyphStep kCapital = GlyphStep::kCapitals;
constexpr GlyphStep kSmall = GlyphStep::kSmallLetters;
constexpr GlyphByte kGlyphBytes[] = {
    {' ', 2, kPunctuation}, {'!', 1, kPunctuation},
    {0xC9, 96, kCapital},  {0xE9, 97, kSmall},    {0xED, 100, kSmall},   {0xCD, 101, kCapital},
    {0xEF, 102, kSmall},   {0xCF, 103, kCapital}, {0xC1, 104, kCapital}, {0xDA, 105, kCapital},
    {0xC0, 106, kCapital}, {0xD9, 107, kCapital}, {0xC8, 108, kCapital}, {0xC2, 109, kCapital},
    {0xD4, 110, kCapital}, {0xCA, 111, kCapital}, {0xDB, 112, kCapital}, {0xC3, 113, kCapital},
    {0xD1, 114, kCapital}, {0xC4, 115, kCapital}, {0xC5, 116, kCapital}, {0xCE, 117, kCapital},
    {0x9F, 118, kCapital}, {0xD3, 119, kCapital}, {0xDF, 120, kCapital}, {0xD6, 121, kCapital},
    {0xDC, 122, kCapital}, {0x8C, 123, kCapital}, {0xC6, 124, kCapital}, {0xD8, 125, kCapital},
    {0xD5, 126, kCapital}, {0xCC, 127, kCapital}, {0xC7, 128, kCapital}, {0xE1, 129, kSmall},
    {0xE0, 130, kSmall},   {0xFA, 131, kSmall},   {0xF9, 132, kSmall},   {0xE8, 133, kSmall},
    {0xE2, 134, kSmall},   {0xF4, 135, kSmall},   {0xEA, 136, kSmall},   {0xFB, 137, kSmall},
    {0xE3, 138, kSmall},   {0xF1, 139, kSmall},   {0xE4, 140, kSmall},   {0xE5, 141, kSmall},
    {0x9C, 142, kSmall},   {0xEE, 143, kSmall},   {0xFF, 144, kSmall},   {0xF3, 145, kSmall},
    {0xF2, 146, kSmall},   {0xF6, 147, kSmall},   {0xFC, 148, kSmall},   {0xE6, 149, kSmall},
    {0xF8, 150, kSmall},   {0xE7, 151, kSmall},   {0xEC, 152, kSmall},   {0xD2, 155, kCapital},
};

consteval std::array<Glyph, 256> make_glyph_table() {
    std::array<Glyph, 256> table{};
    for (const AsciiRange& range : kAsciiRanges) {
        for (int byte = range.first; byte <= range.last; ++byte) {
            table[static_cast<std::size_t>(byte)] = Glyph{range.step, byte - kAsciiGlyphOffset};
        }
    }
    for (const GlyphByte& entry : kGlyphBytes) {
        if (table[entry.byte].step != GlyphStep::kNone) throw "a byte with two glyphs";
        table[entry.byte] = Glyph{entry.step, entry.number};
    }
    return table;
}
constexpr std::array<Glyph, 256> kGlyphs = make_glyph_table();

// A line break is a line feed byte, or "{new" and any one character.
constexpr char kLineFeed[] = "\n";
constexpr char kNewLineTag[] = "{new";
constexpr int kNewLineTagAdvance = 4;
constexpr char kNewLineItem[] = "{new}";

// The step's item for the character at the reading position, if it has one.
void map_glyph(Frames& frames, GlyphStep step) {
    Sprite& cursor = text_cursor(frames);
    const std::string& source = string(reference_object(frames), kReferenceStrTextSource);
    const int position = double_to_int(value(cursor, kTextCursorPosition));
    if (step == GlyphStep::kBreaksAndPunctuation) {
        if (get_mid_chars(source, position, 4) == kNewLineTag) {
            append_string(reference_object(frames), kReferenceStrGlyphList, kNewLineItem);
            set_value(cursor, kTextCursorConsumed, 1);
            add_value(cursor, kTextCursorPosition, kNewLineTagAdvance);
            return;
        }
        if (get_mid_chars(source, position, 1) == kLineFeed) {
            append_string(reference_object(frames), kReferenceStrGlyphList, kNewLineItem);
            return;
        }
    }
    const std::string character = get_mid_chars(source, position, 1);
    if (character.empty()) {
        return;
    }
    const Glyph& glyph = kGlyphs[static_cast<unsigned char>(character[0])];
    if (glyph.step == step) {
        append_string(reference_object(frames), kReferenceStrGlyphList, int_to_string(glyph.number));
    }
}

}  // namespace glyph_mapping_cpp

int glyph_number(unsigned char byte) { return glyph_mapping_cpp::kGlyphs[byte].number; }

void map_glyph_breaks_and_punctuation(Frames& frames) {
    glyph_mapping_cpp::map_glyph(frames, glyph_mapping_cpp::GlyphStep::kBreaksAndPunctuation);
}

void map_glyph_digits_and_signs(Frames& frames) {
    glyph_mapping_cpp::map_glyph(frames, glyph_mapping_cpp::GlyphStep::kDigitsAndSigns);
}

void map_glyph_capitals(Frames& frames) {
    glyph_mapping_cpp::map_glyph(frames, glyph_mapping_cpp::GlyphStep::kCapitals);
}

void map_glyph_small_letters(Frames& frames) {
    glyph_mapping_cpp::map_glyph(frames, glyph_mapping_cpp::GlyphStep::kSmallLetters);
}
