#pragma once
// The first-run language screen. Not written yet: it is never shown.
#include <string>

// True while the screen is shown; the frame tick does nothing then.
extern bool language_screen_active;
bool is_language_screen_active();

// The path prefix of the dialogue tables of the chosen language, with one
// backslash ("data\dia" until a language changes it).
extern std::string dialogue_path;
