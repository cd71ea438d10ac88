/*
 * Runs the game's window from start to shutdown on top of SDL and Direct3D 9. After init_platform
 * and create_window, a frame is drawn between begin_frame and present_frame, while poll_events
 * passes input on. Drawing lands in a fixed 1280x720 target, which present_frame scales into the
 * back buffer; the view it computes also serves to map the mouse back. Changes to fullscreen,
 * vsync or window size are noted in reset_pending, and begin_frame performs the device reset
 * between scenes. State is kept in the globals platform and renderer.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "input/joysticks.h"
#include "input/key_records.h"
#include "platform/frame_limiter.h"
#include "platform/os/timing.h"
#include "platform/window_device.h"
#include "render/d3d9/device.h"
#include "render/quad.h"
#include "render/renderer.h"
#include "runtime/log.h"
#include "runtime/value.h"

Platform platform;

namespace window_detail {

// The same size is written out as 1280 and 720 in compute_letterbox and map_window_to_game; a
// change here must reach those too.
constexpr int kGameWidth = 1280;
constexpr int kGameHeight = 720;

void log_size_line(const char* text, int width, int height) {
    log_cstring(text);
    log_int(width);
    log_char(' ');
    log_int(height);
    log_char('\n');
}

void handle_window_event(const SDL_WindowEvent& event) {
    if (event.windowID != platform.window_id) {
        return;
    }
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        log_size_line("Size changed: ", event.data1, event.data2);
    } else if (event.event == SDL_WINDOWEVENT_RESIZED) {
        log_size_line("Resized: ", event.data1, event.data2);
    }
}

// Everything back to its state at load, for a platform started again.
void forget_platform_state() {
    platform.window = nullptr;
    platform.window_id = 0;
    platform.device_display_index = -1;
    platform.mode_display_index = -1;
    platform.mode_adapter = 0;
    platform.reset_pending = false;
    platform.fullscreen = false;
    platform.cursor_hidden = false;
    platform.quit_requested = false;
    platform.limiter = nullptr;
    platform.applied_fullscreen = false;
    platform.applied_width = 0;
    platform.applied_height = 0;
    platform.applied_interval = d3d9::D3DPRESENT_INTERVAL_ONE;
    platform.view_width = 0;
    platform.view_height = 0;
    platform.view_offset_x = 0;
    platform.view_offset_y = 0;
    std::fill(std::begin(platform.local_time), std::end(platform.local_time), 0);
    platform.vsync = -2;
}

}  // namespace window_detail

// A failed SDL_Init is logged and leaves the clock and controllers untouched; the caller gets no
// result, but is_quit_requested answers true as long as there is no window.
void init_platform() {
    // DPI awareness and the timer resolution need nothing here: SDL handles
    // the one and the system sleep is already precise.
    // Before SDL starts a thread or loads the GL driver: it sets the environment.
    d3d9::prepare_gl_driver();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        log_cstring("SDL could not be initialized: ");
        log_cstring(SDL_GetError());
        log_char('\n');
        return;
    }
    // The mouse is read by position; its motion never enters the queue.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    start_clock();
    open_controllers();
}

void create_window(bool fullscreen) {
    create_window_sized(fullscreen, window_detail::kGameWidth, window_detail::kGameHeight);
}

void create_window_sized(bool fullscreen, int width, int height) {
    using namespace d3d9;
    platform.fullscreen = fullscreen;
    const std::uint32_t flags =
        SDL_WINDOW_RESIZABLE | kDeviceWindowFlags | (fullscreen ? static_cast<std::uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    platform.window =
        SDL_CreateWindow("Brasswright", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (platform.window == nullptr) {
        log_cstring("Could not open window: ");
        log_cstring(SDL_GetError());
        log_char('\n');
        std::exit(1);
    }
    platform.window_id = SDL_GetWindowID(platform.window);

    renderer.d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS& params = renderer.present_params;
    params = D3DPRESENT_PARAMETERS{};
    params.BackBufferWidth = static_cast<UINT>(width);
    params.BackBufferHeight = static_cast<UINT>(height);
    params.BackBufferFormat = D3DFMT_UNKNOWN;
    params.BackBufferCount = 1;
    params.MultiSampleType = D3DMULTISAMPLE_NONE;
    params.MultiSampleQuality = 0;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.hDeviceWindow = platform.window;
    // Also in fullscreen, which is a borderless window of desktop size; windowed mode demands a
    // refresh rate of 0 and lets the unknown format above mean the display's current one.
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = FALSE;
    params.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    params.Flags = 0;
    params.FullScreen_RefreshRateInHz = 0;
    params.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    platform.vsync = 1;

    create_d3d_device();

    D3DCAPS9 caps{};
    renderer.device->GetDeviceCaps(&caps);
    // Turned away only when non-power-of-two textures are not supported even conditionally; the
    // 1280x720 game target is one itself.
    if ((caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0 &&
        (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) == 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "D3D error", "NPOT textures not supported", nullptr);
        std::exit(1);
    }
    renderer.device->GetRenderTarget(0, &renderer.back_buffer);
    if (platform.cursor_hidden) {
        SDL_ShowCursor(0);
    }
    platform.game_target.create(window_detail::kGameWidth, window_detail::kGameHeight);
}

// Empties the queue in one call, so that input is current for the frame. A quit request just sets
// a flag; closing is left to the caller through is_quit_requested.
void poll_events() {
    if (platform.limiter != nullptr) {
        check_frame_pacing(*platform.limiter);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                log_line("SDL quit called");
                platform.quit_requested = true;
                break;
            case SDL_WINDOWEVENT:
                window_detail::handle_window_event(event.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                handle_key_event(event.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                record_mouse_event(event.button.button, event.button.state == SDL_PRESSED);
                break;
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP:
                find_joystick(event.jbutton.which, event.jbutton.button, event.jbutton.state == SDL_PRESSED);
                break;
            // For an added device SDL puts the device index in which, for a removed one the
            // instance id, so the two functions take different kinds of number.
            case SDL_JOYDEVICEADDED:
                add_controller(event.jdevice.which);
                break;
            case SDL_JOYDEVICEREMOVED:
                remove_controller(event.jdevice.which);
                break;
            default:
                break;
        }
    }
}

void begin_frame() {
    using namespace d3d9;
    if (renderer.device == nullptr) {
        return;
    }
    // In a window, a 1600x900 client area against a 1280x720 back buffer asks for a reset; in
    // fullscreen the sizes are not compared.
    if (!platform.fullscreen) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(platform.window, &width, &height);
        if (static_cast<UINT>(width) != renderer.present_params.BackBufferWidth ||
            static_cast<UINT>(height) != renderer.present_params.BackBufferHeight) {
            platform.reset_pending = true;
        }
    }
    // Must come before BeginScene, since Direct3D 9 does not allow a reset inside a scene. Several
    // changes noted since the last frame cost one reset.
    if (platform.reset_pending) {
        reset_device(false);
        platform.reset_pending = false;
    }
    renderer.device->BeginScene();
    // The frame's quads start a fresh buffer.
    renderer.ring_position = 0;
    void* data = nullptr;
    // D3DLOCK_DISCARD gives the buffer new storage, so the GPU may go on reading last frame's
    // vertices; nothing is written here, and a failed lock is passed over.
    if (SUCCEEDED(renderer.vertex_ring->Lock(0, 1, &data, D3DLOCK_DISCARD))) {
        renderer.vertex_ring->Unlock();
    }
    platform.game_target.bind();
}

// A back buffer of 1920x1200 has factors 1200 / 720 = 1.667 and 1920 / 1280 = 1.5; the smaller
// gives a view of 1920x1080 at offset 0, 60, with bars above and below.
void compute_letterbox(int back_buffer_width, int back_buffer_height, int& view_width, int& view_height,
                       int& offset_x, int& offset_y) {
    using namespace window_detail;
    if (back_buffer_width == kGameWidth && back_buffer_height == kGameHeight) {
        view_width = kGameWidth;
        view_height = kGameHeight;
    } else {
        // Not rounded to a whole factor: the picture fills the limiting
        // dimension and keeps its 16:9 shape.
        const float scale = std::min(static_cast<float>(back_buffer_height) / 720.0f,
                                     static_cast<float>(back_buffer_width) / 1280.0f);
        view_width = double_to_int(1280.0f * scale);
        view_height = double_to_int(720.0f * scale);
    }
    offset_x = (back_buffer_width - view_width) / 2;
    offset_y = (back_buffer_height - view_height) / 2;
}

// Leaves the game target, draws its texture onto the back buffer as one rectangle and presents.
// The view values stay in platform for map_window_to_game, so the mouse follows the picture last
// shown.
void present_frame() {
    using namespace d3d9;
    if (renderer.device == nullptr) {
        return;
    }
    const int w = static_cast<int>(renderer.present_params.BackBufferWidth);
    const int h = static_cast<int>(renderer.present_params.BackBufferHeight);
    compute_letterbox(w, h, platform.view_width, platform.view_height, platform.view_offset_x,
                      platform.view_offset_y);
    platform.game_target.unbind();
    set_viewport(0, 0, w, h);
    set_draw_origin(0, 0);
    // The picture covers the back buffer unless there are bars; only then does what lies outside
    // it need painting black.
    if (platform.view_width != w || platform.view_height != h) {
        renderer.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000u, 0.0f, 0);
    }
    // The game picture's own alpha never shows through.
    renderer.device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    draw_rect(platform.view_offset_x, platform.view_offset_y, platform.view_offset_x + platform.view_width,
              platform.view_offset_y + platform.view_height, Color::white(), platform.game_target.texture_slot);
    renderer.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    renderer.device->EndScene();
    if (FAILED(renderer.device->Present(nullptr, nullptr, nullptr, nullptr))) {
        log_line("Failed present: ", platform.fullscreen ? 1 : 0);
        reset_device(true);
    }
}

// With a view of 1920x1080 at offset 0, 60, window point 960, 600 gives 960 * 2/3 = 640 and 540 *
// 2/3 = 360. Points over the bars are not clamped: row 30 gives -20.
void map_window_to_game(int window_x, int window_y, int& game_x, int& game_y) {
    // A view with no width or height (a back buffer of one pixel, or none
    // presented yet) has no scale: everything maps to 0.
    game_x = 0;
    game_y = 0;
    if (platform.view_width != 0) {
        const float ratio = 1280.0f / static_cast<float>(platform.view_width);
        game_x = double_to_int(static_cast<float>(window_x - platform.view_offset_x) * ratio);
    }
    if (platform.view_height != 0) {
        const float ratio = 720.0f / static_cast<float>(platform.view_height);
        game_y = double_to_int(static_cast<float>(window_y - platform.view_offset_y) * ratio);
    }
}

void get_mouse_position(int& x, int& y) {
    int window_x = 0;
    int window_y = 0;
    SDL_GetMouseState(&window_x, &window_y);
    map_window_to_game(window_x, window_y, x, y);
}

void get_window_size(int& width, int& height) {
    width = static_cast<int>(renderer.present_params.BackBufferWidth);
    height = static_cast<int>(renderer.present_params.BackBufferHeight);
}

// The array belongs to platform and is overwritten by the next call. Fields follow struct tm: 5
// March 2024 has day 5, month 2 and year 124.
const int* get_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int fields[8] = {local.tm_sec,  local.tm_min,  local.tm_hour, local.tm_mday,
                           local.tm_mon,  local.tm_year, local.tm_wday, local.tm_yday};
    std::copy(std::begin(fields), std::end(fields), platform.local_time);
    return platform.local_time;
}

// Keeps the low 32 bits: 2147483647 is the last second before the result turns negative.
int get_unix_time() {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::time(nullptr))));
}

const std::string& get_default_language() {
    static const std::string language = "English";
    return language;
}

// The unit is 640x360, so 2 means 1280x720 and 3 means 1920x1080. A window that already fits is
// left where it is instead of being centred again.
void set_display_scale(int scale) {
    log_line("Display scale: ", scale);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(platform.window, &width, &height);
    const int wanted_width = 640 * scale;
    const int wanted_height = 360 * scale;
    if (width == wanted_width && height == wanted_height) {
        return;
    }
    log_cstring("Set display scale: ");
    log_int(width);
    log_char(' ');
    log_int(wanted_width);
    log_char(' ');
    log_int(height);
    log_char(' ');
    log_int(wanted_height);
    log_char('\n');
    SDL_SetWindowSize(platform.window, wanted_width, wanted_height);
    log_cstring("Set window pos\n");
    SDL_SetWindowPosition(platform.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The window does not change here; the request waits for the reset in begin_frame, and repeating
// the current setting costs nothing.
void apply_fullscreen(bool on) {
    log_line("set fullscreen: ", on ? 1 : 0);
    if (on != platform.fullscreen) {
        platform.fullscreen = on;
        platform.reset_pending = true;
    }
}

void show_cursor() {
    SDL_ShowCursor(1);
    platform.cursor_hidden = false;
}

void hide_cursor() {
    SDL_ShowCursor(0);
    platform.cursor_hidden = true;
}

bool is_quit_requested() { return platform.quit_requested || platform.window == nullptr; }

// Looks without taking: SDL_HasEvent leaves the quit event queued for poll_events. Pumping belongs
// on the thread that set up SDL video.
bool quit_request_pending() {
    if (platform.quit_requested) {
        return true;
    }
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

bool is_update_suspended() { return false; }

// clear_joysticks runs while SDL is still up. Afterwards the window pointer is null, so
// is_quit_requested answers true until a new window is created.
void shutdown_platform() {
    clear_joysticks();
    // The device's GL context lives in the window: both go before SDL does.
    shutdown_renderer();
    if (platform.window != nullptr) {
        SDL_DestroyWindow(platform.window);
    }
    window_detail::forget_platform_state();
    SDL_Quit();
}

SDL_Window* game_window() { return platform.window; }

int get_vsync() { return platform.vsync; }

// Does nothing before there is a window, as create_window_sized sets the interval itself. The new
// interval goes into the present parameters now and takes effect with the reset in begin_frame.
void set_vsync(bool on) {
    const int wanted = on ? 1 : 0;
    if (platform.window == nullptr || platform.vsync == wanted) {
        return;
    }
    platform.vsync = wanted;
    platform.reset_pending = true;
    renderer.present_params.PresentationInterval =
        on ? d3d9::D3DPRESENT_INTERVAL_ONE : d3d9::D3DPRESENT_INTERVAL_IMMEDIATE;
}

// Asks for the display the window is on now. 0 means unknown, which is also what SDL reports for a
// mode without a stated rate.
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
