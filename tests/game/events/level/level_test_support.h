#pragma once
// The fixture of the Level code's tests on the shared Level frame: a few
// layers and the Level event state, or frame "Level" entered; instances
// made by a test are placed with `make` or `place_plain` and disposed with
// the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/list_defaults.h"
#include "game/events/level/level.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/tick.h"
#include "tests/support/level_frame.h"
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

// Frames with only the Level event state and three layers "L0" to "L2";
// `enter_level` makes it frame "Level" as the game enters it.
class EventFixture : public level_frame::LevelFrameFixture {
public:
    EventFixture() { enter_event_state(3); }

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
    FrameObject* place_plain(int list, int x = 0, int y = 0) {
        FrameObject* o = create_in_pool<FrameObject>(x, y, list);
        frames.place_instance(o, frames.layer(0));
        return o;
    }
};

}  // namespace level_test
