#pragma once
// The game manager: the process's one manager object. It brings the
// platform, audio, window and renderer up in a fixed order, builds the global
// store, switches frames only between two ticks, and runs the main loop:
// input ageing, events, one fixed-length tick, drawing, and the wait for the
// next frame time. Platform, input and event code exchange the tick length,
// time scale, fade and mouse position through it.
#include <cstdint>

#include "input/key_records.h"  // KeyState, for the key and mouse-button records
#include "platform/frame_limiter.h"
#include "runtime/random.h"  // random_seed, seeded from the clock at start-up

class Frames;
struct GlobalStore;

class GameManager {
public:
    // Start-up; ends in frame 0.
    void init();
    // The main loop until the game ends or quit is requested, then shutdown.
    void run();
    // One update step: 0 ends the game, 1 goes on, 2 ends this iteration at
    // once (a fade is running or has just finished).
    int update();
    // Leaves the running frame and enters frame `index`; -2 restarts the game.
    void set_frame(int index);
    // The first call creates the window and renderer; later calls switch
    // fullscreen and save the setting.
    void set_fullscreen(bool on);
    // A new global store with the initial global values.
    void reset_globals();

    Frames* frames = nullptr;
    GlobalStore* globals = nullptr;
    FrameLimiter limiter;
    bool fullscreen_set = false;  // set_fullscreen has run once
    bool fullscreen = false;
    int game_width = 1280;
    int game_height = 720;
    // Mouse position in game pixels, refreshed once per loop iteration.
    int mouse_x = 0;
    int mouse_y = 0;
    // The fade overlay: colour packed with red in the lowest byte; progress
    // per second (0: no fade runs); progress 0 to 1; overlay kind.
    std::uint32_t fade_color = 0xffffffffu;
    float fade_speed = 0.0f;
    float fade_value = 0.0f;
    int fade_type = 0;
    // Factor on the tick length; event code may change it.
    float time_scale = 1.0f;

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

// The one Frames object of the process. It starts with the runtime's own
// slot table; the program installs the game's table before `game_main`.
Frames& game_frames();

// The program's main routine: crash reporter, start-up, main loop; returns 0.
int game_main();
