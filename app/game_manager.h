#pragma once
// The game manager: the process's one manager object, and the one place that
// ties the window, presentation, renderer, audio, input, the crash reporter
// and the runtime together. It brings them up in a fixed order, hands each
// lower part what it needs from the others (the frame limiter to the event
// pump, the key hooks and binding values to input, the mouse position and
// the tick length to the runtime), builds the global store, switches frames
// only between two ticks, and runs the main loop: input ageing, events, one
// fixed-length tick, drawing, and the wait for the next frame time.
//
// Nothing below includes this header: event code reaches the manager through
// the slot table on `Frames` that the program installs (`game_manager_slots`).
#include <cstdint>

#include "platform/frame_limiter.h"
#include "runtime/frames.h"
#include "runtime/random.h"  // random_seed, seeded from the clock at start-up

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
    // The fade overlay: colour packed with red in the lowest byte; progress
    // per second (0: no fade runs); progress 0 to 1; overlay kind.
    std::uint32_t fade_color = 0xffffffffu;
    float fade_speed = 0.0f;
    float fade_value = 0.0f;
    int fade_type = 0;
};

extern GameManager game_manager;

// What event code may ask of the game manager (runtime/frames.h); the program
// installs it on the Frames object.
extern const AppSlotTable game_manager_slots;

// The one Frames object of the process. It starts with the runtime's own
// slot tables; the program installs the game's and `game_manager_slots`
// before `game_main`.
Frames& game_frames();

// The program's main routine: crash reporter, start-up, main loop; returns 0.
int game_main();
