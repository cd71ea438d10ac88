#pragma once
// The game starts once per process; tests start it (game_manager.init and
// run) many times in one. What a start and run leave behind in the process
// is given back here, so that the next start in the same process is a first
// one, whatever ran before it: no frame is running (a start-up would end it
// again), the one Frames object holds no instance and no store, the
// first-run language screen's state is a new process's, and the asset
// index and the image table are empty (the next start may read another
// asset file, and the renderer the textures belonged to has gone).
#include "app/game_manager.h"
#include "assets/asset_file.h"
#include "assets/image.h"
#include "input/key_bindings.h"
#include "input/language_screen.h"
#include "platform/frame_limiter.h"
#include "runtime/frames.h"
#include "tests/support/level_frame.h"
#include "tests/support/level_stores.h"

namespace game_run {

inline void forget_game_run() {
    Frames& frames = game_frames();
    // Every instance goes, the kept types' too: the stores, tables and
    // "created once" objects of frame "START" are made again by its next set-up.
    level_frame::tear_down_frames(frames);
    for (Hashtable** store : test_stores::slots(frames)) *store = nullptr;
    frames.created_once.clear();
    frames.frame_index = -1;
    frames.frame_class = nullptr;
    frames.next_frame = -1;
    frames.end_application = false;
    frames.slots = &base_frames_slots;
    frames.app = &base_app_slots;
    frames.globals = nullptr;
    delete game_manager.globals;
    game_manager = GameManager();
    reset_language_state();
    reset_images();
    reset_asset_index();
    frame_pacing = FramePacing{};
    japanese_build = false;
}

}  // namespace game_run
