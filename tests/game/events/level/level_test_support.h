#pragma once
// A Frames object with what event code reads: the global store, the five
// named-value stores, a few layers, and the Level event state. Instances
// made by a test are placed with `place` and disposed with the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/level_setup.h"
#include "game/definitions/list_defaults.h"
#include "game/events/level/level.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/tick.h"
#include "tests/support/level_stores.h"

namespace level_test {

// Lists the tests use for plain instances: type lists no code here reads.
inline constexpr int kListA = 200;
inline constexpr int kListB = 201;

// A folder of the test's own, with a "data" folder inside, as the working
// directory while it lives: files the game writes go there.
class WorkingFolder {
public:
    WorkingFolder() : previous_(std::filesystem::current_path()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path dir =
            previous_ / (std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::filesystem::current_path(dir);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

class EventFixture {
public:
    EventFixture() {
        frames.globals = globals.get();
        test_stores::make_stores(frames);
        frames.frame_width = 2560;
        frames.frame_height = 1440;
        frames.resize_layers(3);
        for (int i = 0; i < 3; ++i) {
            frames.setup_layer(i, 1.0, 1.0, true, 0, 0, "L" + std::to_string(i));
        }
        frames.level_group_flags.fill(1);
        frames.once_markers.assign(kLevelMarkerSlots, kMarkerUnset);
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    }
    ~EventFixture() {
        frames.clear_frame();
        // Instances of the kinds kept across frames outlive the clear.
        for (int t = 0; t < Frames::kTypeListCount; ++t) {
            ObjectList& list = frames.list(t);
            for (int i = 1; i <= list.instance_count(); ++i) list.instance(i)->dispose();
            list.reset();
        }
        input_records.key_count = 0;
        input_records.mouse_count = 0;
        time_scale = 1.0f;
        input_bits = 0;
        frame_delta = 0.0;
        test_stores::dispose_stores(frames);
    }
    EventFixture(const EventFixture&) = delete;
    EventFixture& operator=(const EventFixture&) = delete;

    // Frame "Level" as its set-up leaves it, with the game's start values
    // of the global store, 60 ticks per second, and no key down.
    void enter_level() {
        fill_list_defaults(frames);
        set_initial_globals(globals.get());
        setup_level_frame(frames);
        frame_delta = 1.0 / 60.0;
        input_records.key_count = 0;
        input_records.mouse_count = 0;
    }

    // A key pressed in this tick (down in the next ones until released).
    static void press(int keycode) { record_key_event(keycode, true); }

    // An instance made by its type's creator, in its lists at once.
    template <typename Kind = Sprite>
    Kind* make(int type, int x, int y, int layer = 2) {
        FrameObject* o = create_object_by_id(type, x, y);
        frames.place_instance(o, frames.layer(layer));
        return static_cast<Kind*>(o);
    }

    // A plain instance in its list at once, on layer 0.
    FrameObject* place(int list, int x = 0, int y = 0) {
        FrameObject* o = create_in_pool<FrameObject>(x, y, list);
        frames.place_instance(o, frames.layer(0));
        return o;
    }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
};

}  // namespace level_test
