#pragma once
// Frame "Level" as its set-up leaves it, with the game's starting globals
// and five empty stores, for benchmarks that time its event code.
#include <array>
#include <memory>

#include "game/definitions/level_setup.h"
#include "game/definitions/list_defaults.h"
#include "runtime/frames.h"
#include "runtime/game_manager.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"

class LevelFrame {
public:
    LevelFrame() {
        frames.globals = globals.get();
        for (Hashtable** store : stores()) {
            *store = create_in_pool<Hashtable>(0, 0, 143);
        }
        fill_list_defaults(frames);
        set_initial_globals(globals.get());
        setup_level_frame(frames);
        frame_delta = 1.0 / 60.0;
    }
    ~LevelFrame() {
        frames.clear_frame();
        for (Hashtable** store : stores()) {
            (*store)->dispose();
        }
    }
    LevelFrame(const LevelFrame&) = delete;
    LevelFrame& operator=(const LevelFrame&) = delete;

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;

private:
    std::array<Hashtable**, 5> stores() {
        return {&frames.working_store, &frames.progress_store, &frames.settings_store, &frames.slot_summary_store,
                &frames.keyed_counter_store};
    }
};
