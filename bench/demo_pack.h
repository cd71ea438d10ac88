#pragma once
// The game on the demo pack the build makes, for the benchmarks that play
// it: its folder, the renderer opened on it, and frame "Level" entered as
// after the title.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/image.h"
#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/frame_indexes.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_setup.h"
#include "game/events/rooms/rooms.h"
#include "platform/window.h"
#include "render/renderer.h"
#include "runtime/frames.h"
#include "runtime/globals.h"
#include "runtime/tick.h"
#include "tests/support/level_stores.h"

namespace demo_pack {

// Beside the benchmarks' own folder: found from the program rather than
// compiled in, so that no object holds its checkout's folder and a
// checkout elsewhere takes the benchmarks from the compiler cache.
inline std::string folder() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "demo").string();
}

// The pack's folder as the working directory, a window and device
// (offscreen unless a video driver is named), every image preloaded: "" when
// done, else what failed.
inline std::string open() {
    const std::string pack = folder();
    if (chdir(pack.c_str()) != 0) return "no demo pack at " + pack;
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    init_platform();
    create_window(false);
    init_renderer();
    if (renderer.device == nullptr) return "no GL 3.3 core device";
    set_vsync(false);
    preload_images();
    return "";
}

// Frame "Level" entered as after the title, past its start: the lists'
// start-up (the pack's content definitions), the stores and kept arrays of
// frame "START", the game's start values, the frame's set-up, in a fresh
// `frames` that is never destroyed, as the game's own: its instances
// belong to pools that may go first at exit.
inline void enter_level(Frames& frames, GlobalStore* globals) {
    frames.slots = &game_frames_slots;
    frames.globals = globals;
    frames.init_object_lists();
    test_stores::make_stores(frames);
    set_initial_globals(globals);
    setup_level_frame(frames);
    for (int type : test_stores::kKeptArrays) {
        frames.place_instance(create_object_by_id(type, 0, 0), frames.layer(10));
    }
    init_parameter_keys(frames);
    select_frame_class(frames, kFrameIndexLevel);
    frame_delta = 1.0 / 60.0;
    frames.loop_count = 1;
}

// The level controller asked to load `room` of `area`, as a new game does.
inline void request_room(Frames& frames, const char* area, const char* room) {
    Sprite& controller = level_controller(frames);
    set_string(controller, kLevelControllerStrTransition, "");
    set_string(controller, kLevelControllerStrDoorDestination, "");
    set_string(controller, kLevelControllerStrArea, area);
    set_string(controller, kLevelControllerStrRoom, room);
    set_value(controller, kLevelControllerLoadRequest, kLoadRequested);
    set_value(controller, kLevelControllerStage, 0);
}

}  // namespace demo_pack
