#pragma once
// The game window, the platform event pump and presentation.
//
// The game picture is always drawn into the 1280x720 `Platform::game_target`
// and only scaled into the window's back buffer when the frame is presented:
// the largest 16:9 view that fits, centred, with black bars around it. The
// device (render/renderer.h) follows the window: a size change, a fullscreen
// switch or a vertical-sync switch requests a device reset, made at the start
// of the next frame (platform/window_device.h).
//
// Calling order: `init_platform`, then `create_window` and `init_renderer`
// once (the game manager's first fullscreen call); per loop iteration
// `poll_events`, `get_mouse_position`, and with a window of positive size
// `begin_frame`, the frame's drawing and `present_frame`; `shutdown_platform` last.
#include <cstdint>
#include <string>

#include "render/d3d9/d3d9_types.h"
#include "render/render_target.h"

class FrameLimiter;
struct SDL_Window;

struct Platform {
    SDL_Window* window = nullptr;
    std::uint32_t window_id = 0;
    int device_display_index = -1;  // display of the window when the device was made
    int mode_display_index = -1;    // display last asked for its mode
    int mode_adapter = 0;           // its adapter
    RenderTarget game_target;
    bool reset_pending = false;
    bool fullscreen = false;  // desktop fullscreen wanted
    bool cursor_hidden = false;
    bool quit_requested = false;
    // The main loop's frame limiter, handed in at start-up: every event poll
    // first checks its pacing. None: no check.
    FrameLimiter* limiter = nullptr;
    // What the last device reset applied.
    bool applied_fullscreen = false;
    int applied_width = 0;
    int applied_height = 0;
    std::uint32_t applied_interval = d3d9::D3DPRESENT_INTERVAL_ONE;
    // The game picture inside the back buffer.
    int view_width = 0;
    int view_height = 0;
    int view_offset_x = 0;
    int view_offset_y = 0;
    int local_time[8] = {};
    int vsync = -2;  // 1 on, 0 off, -2 until the window exists
};

extern Platform platform;

// SDL's video start and the controllers. An SDL start failure is logged and
// the rest of the set-up skipped; the window creation then ends the process.
void init_platform();
// The 1280x720 resizable window titled "Brasswright", the device, the
// capability check and the game target. Failures end the process with code 1.
void create_window(bool fullscreen);
// The same at another size. Tests use it: the offscreen video driver keeps a
// window's surface at the size it was created with.
void create_window_sized(bool fullscreen, int width, int height);
// The frame-pacing check of the handed-in limiter, then every pending SDL
// event: keys, mouse buttons and controllers go to the input records.
void poll_events();
// Device reset when due, scene start, vertex ring rewind, game target bound.
void begin_frame();
// The letterboxed copy of the game target into the back buffer, then Present.
void present_frame();
// The view (size and offset in the back buffer) for a back buffer of that size.
void compute_letterbox(int back_buffer_width, int back_buffer_height, int& view_width, int& view_height,
                       int& offset_x, int& offset_y);
// Window pixels to game pixels through the current view; positions in the bars
// map outside the picture. A view of zero width or height maps to 0.
void map_window_to_game(int window_x, int window_y, int& game_x, int& game_y);
void get_mouse_position(int& x, int& y);
// The back-buffer size.
void get_window_size(int& width, int& height);

// Broken-down local time: seconds, minutes, hours, day of the month, month
// (0 to 11), years since 1900, day of the week (0 Sunday), day of the year.
const int* get_local_time();
// Seconds since 1970, truncated to 32 bits.
int get_unix_time();
// "English".
const std::string& get_default_language();

// A windowed size of 640 x 360 times the scale, centred.
void set_display_scale(int scale);
// Records the wish for desktop fullscreen; the switch happens at the next frame's reset.
void apply_fullscreen(bool on);
void show_cursor();
void hide_cursor();
// True after a quit request, and while there is no window.
bool is_quit_requested();
// The one check for long work that runs between two polls of the main loop
// (the image preload, a long line typing, a room loading): whether a quit
// request (the window closed, or SIGINT or SIGTERM, which SDL turns into a
// quit event) waits, however it arrived: taken already by poll_events, which
// sets `Platform::quit_requested` before the update runs, or still in the
// system's queue (pumped here). A queued event stays queued, so the next
// poll_events still handles it.
bool quit_request_pending();
// Always false: the main loop never suspends its update step.
bool is_update_suspended();
// Forgets the controllers, releases the renderer and the window, quits SDL.
void shutdown_platform();

// The game window; null until it has been created.
SDL_Window* game_window();

// Vertical sync: 1 on, 0 off, -2 until the window exists.
int get_vsync();

// Switches vertical sync (through a device reset); nothing without a window or
// when it already has that state.
void set_vsync(bool on);

// Refresh rate of the display that holds the window, in Hz; 0 when the display
// cannot be asked (no window, or a display that reports none).
int window_refresh_rate();

// The window is hidden or minimised.
bool is_window_hidden();
