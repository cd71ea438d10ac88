#pragma once
// The story roots of the middle areas on frame "Level" as the game enters
// it: the level's groups on (they stay off until the first room switch, and
// cutscenes and the shared routines need them), the area given, a room
// entered on an earlier tick, the game running.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "tests/support/level_frame.h"
#include "tests/support/scratch_files.h"

namespace story_middle_fixture {

inline Animation animation(const char* name, int frames) {
    return level_frame::placeholder_animation(name, frames, 0, -1);
}

class StoryFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    StoryFixture(const char* area, void (*root)(Frames&), std::initializer_list<level_frame::TypeAnimations> content = {})
        : root_(root) {
        // Checkpoints are saved under "data" in a folder of the test's own.
        std::filesystem::create_directories("data");
        enter_level(content);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        set_string(level_controller(frames), kLevelControllerStrArea, area);
    }

    Sprite& player() { return player_controller(frames); }
    // A scene actor of that id, a tile of a tile set at a frame, an effect
    // of a type.
    Sprite& actor(double id, int x = 0, int y = 0) {
        Sprite& a = place(kDemoList, x, y);
        set_value(a, kDemoId, id);
        return a;
    }
    Sprite& tile(const char* tileset, int frame, int x = 0, int y = 0, int layer = 2) {
        Sprite& t = place(kTileList, x, y, layer);
        t.set_animation(tileset);
        t.force_frame(frame);
        return t;
    }
    Sprite& effect_of_type(double type, int x = 0, int y = 0) {
        Sprite& e = place(kEffectsList, x, y);
        set_value(e, kEffectsType, type);
        return e;
    }

    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    // The tick after a room switch.
    void entering(const char* room) {
        in_room(room);
        set_global(frames, kGlobalRoomStarted, 0);
    }

    // One tick of the root, its log kept in `log`. As at the end of the
    // level's groups, an unpaused tick ends the room's entry.
    void tick() {
        log = level_frame::logged([&] { root_(frames); });
        if (global(frames, kGlobalRoomStarted) == 0 && global(frames, kGlobalPause) == 0) {
            set_global(frames, kGlobalRoomStarted, 1);
        }
    }
    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    // A tick of the loop around it: the loop count and the frame time move
    // on, and the instances the tick made join their lists; answers those of
    // `list`.
    std::vector<Sprite*> step_made(int list) {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        tick();
        std::vector<Sprite*> made_now = made(list);
        frames.commit_new_instances();
        return made_now;
    }
    void step() { step_made(-1); }

    bool scene_loaded(const std::string& script) const { return logged("scene\\" + script + "\n"); }

    // The test's own folder, named after it.
    static std::string folder_name() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
    scratch::InFreshFolder folder_{folder_name()};

    Store p = progress(frames);
    Store w = working(frames);
    std::string log;

private:
    void (*root_)(Frames&);
};

}  // namespace story_middle_fixture
