#include <SDL.h>

#include "game/events/level/level_tick.h"
#include "input/key_records.h"
#include "runtime/game_manager.h"

// F5 brings the game back into a window.
void check_display_hotkeys(Frames&) {
    if (is_key_pressed(SDLK_F5)) game_manager.set_fullscreen(false);
}
