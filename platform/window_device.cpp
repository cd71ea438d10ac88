/*
 * Makes the Direct3D device on the game window and keeps its back buffer in step with that window.
 * Creation walks a table of device types and stops at the first that works; the shared
 * `renderer.present_params` it used is changed in place by later resets. A reset first settles the
 * SDL window, then compares the result with the `applied_` fields of `platform`, and only on a
 * difference or on force releases the renderer's resources, resets and restores them.
 * `platform.window` and `renderer.d3d` must exist before either.
 */
#include "platform/window_device.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/os/timing.h"
#include "platform/window.h"
#include "render/renderer.h"
#include "runtime/log.h"

namespace window_device_cpp {

using namespace d3d9;

struct CreationAttempt {
    D3DDEVTYPE type;
    DWORD behaviour;
};

// Hardware vertex processing first (tried twice: a first failure may be
// passing), then mixed and software, then the reference device.
constexpr CreationAttempt kCreationAttempts[] = {
    {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE | D3DCREATE_FPU_PRESERVE},
    {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE | D3DCREATE_FPU_PRESERVE},
    {D3DDEVTYPE_HAL, D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE},
    {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE},
    {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE},
};

}  // namespace window_device_cpp

void create_d3d_device() {
    using namespace window_device_cpp;
    // Kept for reset_device, which asks for a fullscreen device only while the window is on this
    // display.
    platform.device_display_index = SDL_GetWindowDisplayIndex(platform.window);
    const UINT adapter = adapter_index_for_display(platform.device_display_index);
    for (const CreationAttempt& attempt : kCreationAttempts) {
        if (SUCCEEDED(renderer.d3d->CreateDevice(adapter, attempt.type, platform.window, attempt.behaviour,
                                                 &renderer.present_params, &renderer.device))) {
            return;
        }
    }
    log_line("Could not create D3D context");
    std::exit(1);
}

// The adapter is looked up again only when the window has moved to another display. The mode is
// zeroed first, so a failed query leaves 0 x 0 rather than old values.
void get_adapter_display_mode(d3d9::D3DDISPLAYMODE& mode) {
    const int display = SDL_GetWindowDisplayIndex(platform.window);
    if (display != platform.mode_display_index) {
        platform.mode_display_index = display;
        platform.mode_adapter = static_cast<int>(d3d9::adapter_index_for_display(display));
    }
    mode = d3d9::D3DDISPLAYMODE{};
    renderer.d3d->GetAdapterDisplayMode(static_cast<d3d9::UINT>(platform.mode_adapter), &mode);
}

void reset_device(bool force) {
    using namespace d3d9;
    // This comes before the size is read: after leaving fullscreen, SDL_GetWindowSize has to see
    // the window's size, not the desktop's.
    SDL_SetWindowFullscreen(platform.window, platform.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);

    int width = 0;
    int height = 0;
    D3DDISPLAYMODE mode{};
    if (platform.fullscreen) {
        get_adapter_display_mode(mode);
        width = static_cast<int>(mode.Width);
        height = static_cast<int>(mode.Height);
    } else {
        SDL_GetWindowSize(platform.window, &width, &height);
    }
    log_string("Backbuffer size: ");
    log_int(platform.fullscreen ? 1 : 0);
    log_char(' ');
    log_int(width);
    log_char(' ');
    log_int(height);
    log_char('\n');

    D3DPRESENT_PARAMETERS& params = renderer.present_params;
    // A vertical-sync switch changes only the interval: it must reset too.
    if (!force && platform.applied_fullscreen == platform.fullscreen && platform.applied_width == width &&
        platform.applied_height == height && platform.applied_interval == params.PresentationInterval) {
        return;
    }
    log_string("Reset D3D device: ");
    log_int(width);
    log_char(' ');
    log_int(height);
    log_char(' ');
    log_int(platform.fullscreen ? 1 : 0);
    log_char(' ');
    log_uint(params.PresentationInterval);
    log_char('\n');

    params.BackBufferWidth = static_cast<UINT>(width);
    params.BackBufferHeight = static_cast<UINT>(height);
    // When the window is on a display other than the device's, SDL still covers that desktop but
    // the device is set up as windowed, with the refresh rate of 0 that Direct3D asks of windowed
    // devices.
    if (platform.fullscreen && SDL_GetWindowDisplayIndex(platform.window) == platform.device_display_index) {
        params.Windowed = FALSE;
        params.FullScreen_RefreshRateInHz = mode.RefreshRate;
        params.BackBufferFormat = mode.Format;
    } else {
        params.Windowed = TRUE;
        params.FullScreen_RefreshRateInHz = 0;
        params.BackBufferFormat = D3DFMT_UNKNOWN;
    }

    release_for_device_reset();

    // Saved for the centring at the end, since the next line overwrites it.
    const bool was_fullscreen = platform.applied_fullscreen;
    platform.applied_fullscreen = platform.fullscreen;
    platform.applied_width = width;
    platform.applied_height = height;
    platform.applied_interval = params.PresentationInterval;

    for (;;) {
        // Only D3D_OK and D3DERR_DEVICENOTRESET lead on to a reset. In any other state the loop
        // waits 50 ms and polls events, so the window still answers; a failed Reset starts over
        // from this test.
        HRESULT state = renderer.device->TestCooperativeLevel();
        while (state != D3D_OK && state != D3DERR_DEVICENOTRESET) {
            sleep_seconds(0.05);
            poll_events();
            state = renderer.device->TestCooperativeLevel();
        }
        if (SUCCEEDED(renderer.device->Reset(&params))) {
            break;
        }
    }

    restore_after_device_reset();

    if (!platform.fullscreen && was_fullscreen) {
        SDL_SetWindowPosition(platform.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

