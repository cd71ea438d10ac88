#pragma once
// The language: its name in "./lang.cfg", the dialogue path prefix it picks
// and the sixteen localised pictures it puts into their image slots; and the
// first-run language screen, shown in place of the game while that file is
// missing, until the player picks a language.
#include <array>
#include <cstdint>
#include <span>
#include <string>

struct Animation;

inline constexpr const char* kLanguageFile = "./lang.cfg";
// The longest language name is a few letters; a larger file is refused and
// the game goes on in the language it has.
inline constexpr std::uint64_t kMaxLanguageFileBytes = 256;
inline constexpr const char* kLanguageBackground = "./data/lang/bg.png";

// The image ids whose pictures carry text, in the order the per-language
// tables list them.
inline constexpr std::array<int, 16> localised_image_slots = {7859, 1358, 7410, 5581, 5358, 8913, 8073, 8072,
                                                              6050, 6928, 8637, 7878, 1066, 7000, 2598, 2979};

// The path prefix of the dialogue tables of the chosen language, with one
// backslash ("data\dia" until a language changes it).
extern std::string dialogue_path;
// The largest dialogue table read: far above every line of a language. A
// larger one reads as a missing one.
inline constexpr std::uint64_t kMaxDialogueTableBytes = std::uint64_t{64} << 20;
// The last name applied; empty at start.
extern std::string current_language;

// True while the screen is shown; the main loop runs no tick then.
extern bool language_screen_active;
// The screen's state: the chosen row (0 to 4), the fade's direction (1 in,
// -1 out) and progress (0 to 1), each row's caption offset and the pulse of
// the chosen row's colour.
extern int language_choice;
extern float language_fade_direction;
extern float language_fade;
extern std::array<float, 5> language_row_offsets;
extern float language_pulse;

bool is_language_screen_active();

// At start-up: the default key bindings, then the language of "./lang.cfg",
// or the language screen when that file is missing.
void load_language_and_default_keys();
// Applies a language by name ("German", "French", "Spanish", "Japanese",
// "Default"); any other name changes nothing, and so does the name applied last.
void set_language(const std::string& name);
// Called by the main loop in place of drawing the frame: false at once while
// the screen is not shown; else it handles its input, draws itself and answers true.
bool run_language_screen();
// Clears the current render target with the colour.
void clear_screen(int r, int g, int b, int a);

// The captions are drawn with the game's bitmap fonts: the animations of the
// letter sprites, supplied by the game's definitions once they are loaded.
// Glyph g of a caption is frame g - 1 of the animation named "2".
void set_language_caption_font(std::span<const Animation> animations);

// Everything above back to its state at process start, the pictures kept
// for "Default" and the screen's background included (tests that start a new
// asset file or renderer).
void reset_language_state();
