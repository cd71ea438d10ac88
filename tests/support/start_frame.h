#pragma once
// Frame "START" for the tests of the title code: a Frames with the global
// store, entered as the game enters frame "START" (the lists' start-up, the
// test content, the game's start values of the global store, then the
// frame's set-up and start-of-frame events, at 60 ticks a second). The
// frame's set-up makes the five named-value stores itself, so unlike the
// Level fixture this one makes none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/definitions/frame_classes.h"
#include "game/events/title/title.h"
#include "input/key_records.h"
#include "runtime/frames.h"
#include "runtime/globals.h"
#include "runtime/tick.h"
#include "tests/support/level_frame.h"

namespace start_frame {

class StartFrameFixture {
public:
    StartFrameFixture() { frames.globals = globals.get(); }
    // The stores and tables are kept across frames: the tear-down disposes them.
    ~StartFrameFixture() { level_frame::tear_down_frames(frames); }
    StartFrameFixture(const StartFrameFixture&) = delete;
    StartFrameFixture& operator=(const StartFrameFixture&) = delete;

    // The lists' start-up and the game's start values, once per test.
    void start_up() {
        frames.slots = &game_frames_slots;
        ::testing::internal::CaptureStdout();
        frames.init_object_lists();
        ::testing::internal::GetCapturedStdout();
        level_frame::install_test_content();
        set_initial_globals(globals.get());
        frame_delta = level_frame::kTick;
    }

    // An entry into the frame as the game makes it: set-up, then the
    // start-of-frame events (their log swallowed).
    void enter_start() {
        frames.loop_count = 0;
        frames.frame_time = 0.0;
        level_frame::logged([&] {
            setup_start_frame(frames);
            frames.commit_new_instances();
            on_start_frame_start(frames);
        });
    }

    // One tick of the frame as the game runs it; returns what it logged.
    std::string tick() {
        const std::string log = level_frame::logged([&] {
            tick_start_frame(frames);
            frames.commit_new_instances();
        });
        ++frames.loop_count;
        frames.frame_time += frame_delta;
        return log;
    }

    // Leaving the frame: its end events and the clear.
    void leave_start() {
        on_start_frame_end(frames);
        frames.clear_frame();
    }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
};

}  // namespace start_frame
