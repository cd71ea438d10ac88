#pragma once
// The device on the game window: made on it once, and reset whenever the
// window's size, its fullscreen state or the presentation interval changed
// (begin_frame asks for that; a failed Present forces it). The renderer's
// default-pool resources go before a reset and come back after it
// (render/renderer.h).
#include "render/d3d9/d3d9_types.h"

// Makes the device on the game window, trying the usual ways in turn; logs
// "Could not create D3D context" and ends the process with code 1 when none works.
void create_d3d_device();
// The current mode of the adapter that shows the window.
void get_adapter_display_mode(d3d9::D3DDISPLAYMODE& mode);
// Brings the device in line with the wanted fullscreen state, the window's
// size and the presentation interval; without force, only when one of them changed.
void reset_device(bool force);
