#include <SDL.h>

#include "game/events/level/level_tick.h"
#include "input/key_records.h"
#include "runtime/frames.h"

// F5 brings the game back into a window.
void check_display_hotkeys(Frames& frames) {
    if (is_key_pressed(SDLK_F5)) frames.app->set_fullscreen(false);
}
