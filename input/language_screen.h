#pragma once
// The first-run language screen. Not written yet: it is never shown.
#include <string>

// True while the screen is shown; the frame tick does nothing then.
extern bool language_screen_active;
bool is_language_screen_active();

// At start-up: the default key bindings, then the language of "./lang.cfg",
// or the language screen when that file is missing.
void load_language_and_default_keys();
// Called by frame drawing in place of the frame: false at once while the
// screen is not shown; else it handles its input, draws itself and answers true.
bool run_language_screen();

// The path prefix of the dialogue tables of the chosen language, with one
// backslash ("data\dia" until a language changes it).
extern std::string dialogue_path;
