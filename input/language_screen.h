#pragma once
// The first-run language screen. Not written yet: it is never shown.

// True while the screen is shown; the frame tick does nothing then.
extern bool language_screen_active;
bool is_language_screen_active();
