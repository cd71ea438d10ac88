#include "platform/window.h"

#include <SDL.h>

namespace window_detail {
int vsync = -2;
}

// Placeholder until the window and the presentation state exist: there is
// no window yet.
SDL_Window* game_window() { return nullptr; }

int get_vsync() { return window_detail::vsync; }

// Placeholder for the presentation part: the presentation interval and the
// device reset it requests belong to the device.
void set_vsync(bool on) {
    int wanted = on ? 1 : 0;
    if (game_window() == nullptr || window_detail::vsync == wanted) {
        return;
    }
    window_detail::vsync = wanted;
}

int window_refresh_rate() {
    SDL_Window* window = game_window();
    if (window == nullptr) {
        return 0;
    }
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

bool is_window_hidden() {
    SDL_Window* window = game_window();
    if (window == nullptr) {
        return false;
    }
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}
