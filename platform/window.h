#pragma once
// The game window and its presentation switches, as far as the frame pacing
// needs them.

struct SDL_Window;

// The game window; null until it has been created.
SDL_Window* game_window();

// Vertical sync: 1 on, 0 off, -2 until the window exists.
int get_vsync();

// Switches vertical sync; nothing without a window or when it already has
// that state.
void set_vsync(bool on);

// Refresh rate of the display that holds the window, in Hz; 0 when the display
// cannot be asked (no window, or a display that reports none).
int window_refresh_rate();

// The window is hidden or minimised.
bool is_window_hidden();
