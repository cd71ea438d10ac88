#pragma once
// What the HUD and dialogue code offers the other directories: the value
// helpers of event code, the typed-text conversion with its glyph
// mapping, the passes that type text objects and draw number displays, the
// dialogue lines with their talk commands, the input hold counters, the
// START routine entries and the stack-slot count.
#include <cstdint>
#include <span>
#include <string>

#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"
#include "runtime/value.h"

class Frames;
class FrameObject;
class Sprite;

// ---------------------------------------------------------------------------
// The objects text code keeps its state in.

// A text object's state (kTextState), and its glyph list until a line is
// built.
inline constexpr double kTextStateNew = 0.0;
inline constexpr double kTextStateTyping = 1.0;
inline constexpr const char* kTextUnbuilt = "0";
// A speaker of this id gets no portrait.
inline constexpr int kSpeakerWithoutPortrait = 825;
// A number display's draw state (kCounterDrawState) while its digits are
// drawn.
inline constexpr double kCounterDrawing = 2.0;
// The HUD item kind (kHudItemKind) of a button prompt.
inline constexpr double kHudKindButtonPrompt = 18;

// The modes of the button substitution (global kGlobalScratch19).
inline constexpr double kButtonItemKept = 0.0;
inline constexpr double kButtonItemConverted = 1.0;  // a key name, through the text conversion
inline constexpr double kButtonItemPad = 2.0;        // a controller glyph, written in place

// Frame indexes, as the frames' set-ups write `Frames::frame_index`.
inline constexpr int kFrameIndexStart = 0;
inline constexpr int kFrameIndexLevel = 1;

// The text cursor: the first instance of Object234.
inline Sprite& text_cursor(Frames& frames) { return first_sprite(frames, type_list("Object234")); }
// The dialogue table of the chosen language: the first instance of
// Object261, loaded at frame start; null before any is made.
inline Array* dialogue_table(Frames& frames) {
    return static_cast<Array*>(frames.list(type_list("Object261")).first_instance());
}

// ---------------------------------------------------------------------------
// Value helpers (string_helpers.cpp). The text helpers of event code are the
// vocabulary's (game/events/vocabulary/text_helpers.h).

// The returned Value takes over v's content; v is left as the number 0.
Value move_value(Value& v);
// Element i of a Value array; an index outside the array logs a line and
// changes nothing.
void set_value_number_at(std::span<Value> values, int i, double x);
void set_value_string_at(std::span<Value> values, int i, std::string text);
// Frees a held string and leaves the number 0.
void release_value(Value& v);
// Alterable string k of an instance; an index outside 0 to 63 (taken from
// data) logs a line and reads as the empty text.
const std::string& alterable_string(const FrameObject& object, int k);

// ---------------------------------------------------------------------------
// Typed-text conversion (text_conversion.cpp, glyph_mapping.cpp).
//
// Protocol: put the marked-up text into the reference object's string
// kReferenceStrTextSource, set the routine parameter count to 0, run the
// routine entry of the frame (run_type_whole_text in "START"), and take the
// glyph list from string kReferenceStrGlyphList: items joined by "|", each a
// glyph number (the letter sprite's frame), "{new}", a tag copied as it
// stands, or empty for a character that has no glyph.

void type_whole_text(Frames& frames);
// The steps that map the character at the text cursor to its glyph number,
// in the order the conversion runs them; each appends at most one item.
void map_glyph_breaks_and_punctuation(Frames& frames);
void map_glyph_digits_and_signs(Frames& frames);
void map_glyph_capitals(Frames& frames);
void map_glyph_small_letters(Frames& frames);
// The glyph number of a Windows-1252 byte, 0 for a byte without one.
int glyph_number(unsigned char byte);

// ---------------------------------------------------------------------------
// Text object and counter passes (text_passes.cpp), the letter typer and
// the counter digits they step.

// One typing step for every text object that is typing, active in this
// tick and not asked to advance.
void build_text_bubble(Frames& frames);
// One digit of every number display whose digits are being drawn.
void draw_counter_digit(Frames& frames);

// The letter typer (text_typer.cpp): one item of a text object's glyph
// list per step, a letter sprite for a glyph, the object's settings for a
// markup tag; the sign text opener and the Level forwarder of the typing
// pass.
void type_text_object_step(Frames& frames, Sprite& text);
void read_text_tag_item(Frames& frames, Sprite& text);
void run_build_text_bubble_level(Frames& frames);
void open_sign_text(Frames& frames);
// The digit step of the number displays (counter_digits.cpp): one digit of
// the first selected display per step, at the 1-based digit index from the
// right in `Frames::text_letter_index`; and the Level forwarder of the
// digit pass.
void draw_counter_digit_sprite(Frames& frames);
void run_draw_counter_digit_level(Frames& frames);

// ---------------------------------------------------------------------------
// START routine entries and the stack-slot count (start_entries.cpp). Each
// entry runs its body only while the START shared-routine flag is set.

void run_refresh_stack_slots(Frames& frames);
void run_save_game(Frames& frames);
void run_play_sound_on_channel(Frames& frames);
void run_play_sound_start(Frames& frames);
void run_type_whole_text(Frames& frames);
// Routine number 1 is the item looked for; the number of active stack slots
// holding it ends in global value kGlobalScratch11.
void count_stack_slots(Frames& frames);

// ---------------------------------------------------------------------------
// Input hold counters (input_counters.cpp): the input object's counters, in
// ticks at 60 per second, so that a button pressed in this tick has a
// counter of exactly 60 times the tick length.

// Run in this order by the input state group while a room is not being
// entered; between them the group clears the confirm ramp when neither
// confirm bit is held.
void update_hold_counters(Frames& frames);
void update_input_counters(Frames& frames);
// The confirm direction and the music flag from the control settings.
void apply_control_settings(Frames& frames);

// ---------------------------------------------------------------------------
// Dialogue lines and talk commands (dialogue_lines.cpp).

// A text object processed for the first time: its glyph list from the
// dialogue table row of its line id (when it has none yet), the player's
// buttons in the line, its box number and button prompt, the row's talk
// commands and the speaker's portrait. Frames "START" and "Level" differ in
// two talk commands and in the routine entry of the text conversion.
void build_dialogue_line(Frames& frames, Sprite& box);
