#pragma once
// The game manager: the process's one manager object and the tick length.
// So far only the fields that the runtime core reads; start-up, the main
// loop and frame switching are not written yet.
#include "platform/frame_limiter.h"

class Frames;
class GlobalStore;

class GameManager {
public:
    Frames* frames = nullptr;
    GlobalStore* globals = nullptr;
    FrameLimiter limiter;
    int game_width = 1280;
    int game_height = 720;
    // Mouse position in game pixels, refreshed once per loop iteration.
    int mouse_x = 0;
    int mouse_y = 0;
    // Factor on the tick length; event code may change it.
    float time_scale = 1.0f;
};

extern GameManager game_manager;

// Length of the current tick in seconds; event code reads it directly.
extern double frame_delta;
