// Stand-ins until the key and mouse-button records exist: nothing is recorded.
#include "input/key_records.h"

void age_input_records() {}

void handle_key_event(const SDL_KeyboardEvent&) {}

void record_mouse_event(int, bool) {}
