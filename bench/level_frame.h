#pragma once
// Frame "Level" as its set-up leaves it, with the game's starting globals
// and the five stores empty, for benchmarks that time its event code.
#include <memory>

#include "game/events/level_dispatch/level_setup.h"
#include "game/definitions/list_defaults.h"
#include "runtime/frames.h"
#include "runtime/globals.h"
#include "runtime/tick.h"
#include "tests/support/level_stores.h"

class LevelFrame {
public:
    LevelFrame() {
        frames.globals = globals.get();
        test_stores::make_stores(frames);
        fill_list_defaults(frames);
        set_initial_globals(globals.get());
        setup_level_frame(frames);
        frame_delta = 1.0 / 60.0;
    }
    ~LevelFrame() {
        frames.clear_frame();
        test_stores::dispose_stores(frames);
    }
    LevelFrame(const LevelFrame&) = delete;
    LevelFrame& operator=(const LevelFrame&) = delete;

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
};
