#pragma once
// Key and mouse-button records: the event pump records downs and ups; the
// main loop ages the records once per iteration, before it polls.
struct SDL_KeyboardEvent;

// Once per main-loop iteration, before polling: released records drop,
// every other record becomes held; keys first, then mouse buttons.
void age_input_records();
// A keyboard event from the pump: repeats are ignored; Alt+Return toggles
// fullscreen; everything else is recorded.
void handle_key_event(const SDL_KeyboardEvent& event);
// button: the event's button byte; down: the event's state is "pressed".
void record_mouse_event(int button, bool down);
