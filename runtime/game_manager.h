#pragma once
// The game manager: the process's one manager object and the tick length.
// So far only the fields that the runtime core reads; start-up, the main
// loop and frame switching are not written yet.
#include "input/key_records.h"  // KeyState, for the key and mouse-button records

class Frames;
class GlobalStore;

class GameManager {
public:
    Frames* frames = nullptr;
    GlobalStore* globals = nullptr;
    int game_width = 1280;
    int game_height = 720;
    // Mouse position in game pixels, refreshed once per loop iteration.
    int mouse_x = 0;
    int mouse_y = 0;
    // Factor on the tick length; event code may change it.
    float time_scale = 1.0f;
    // True while the window covers the desktop.
    bool fullscreen = false;

    // Puts the window in or out of desktop fullscreen.
    void set_fullscreen(bool on);

    // --- Key and mouse-button records (input/key_records.h) ---
    // Most recent key down, -1 none.
    int last_key = -1;
    // Records 0 to key_count - 1 are used, in no particular order.
    int key_count = 0;
    KeyState keys[kInputRecordCount] = {};
    // Most recent mouse-button down, -1 none.
    int last_mouse_button = -1;
    int mouse_count = 0;
    KeyState mouse_buttons[kInputRecordCount] = {};
    // --- end of the key and mouse-button records ---
};

extern GameManager game_manager;

// Length of the current tick in seconds; event code reads it directly.
extern double frame_delta;
