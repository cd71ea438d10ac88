#pragma once
// A Frames object ready for scenes: the Level layers by name, the player
// controller and sprite, the camera, the reference object, the level
// controller and the scene array, a tick of 1/60 s, and scene scripts
// written as "ARR1.0" files by the test and loaded into the scene array.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/level_test_support.h"
#include "runtime/random.h"
#include "runtime/tick.h"
#include "support/scratch_files.h"

namespace cutscene_test {

using Cell = std::variant<double, std::string>;

// One line of a scene script: columns 2, 3 and 5, the command word in
// column 6 and the arguments from column 7 on. Columns 1 and 4 start at 0.
struct ScriptLine {
    double start = 0;
    double end = 0;
    std::string command;
    std::vector<Cell> arguments = {};
    double period = 0;
};

inline std::string cell_bytes(const Cell& c) {
    if (const double* n = std::get_if<double>(&c)) {
        return scratch::u32(1) + scratch::f64(*n);
    }
    return scratch::u32(2) + scratch::text(std::get<std::string>(c));
}

// An "ARR1.0" file of 15 columns, one plane per scene; short scenes read 0
// in their missing lines.
inline std::string scene_file(const std::vector<std::vector<ScriptLine>>& scenes) {
    std::size_t lines = 1;
    for (const auto& scene : scenes) {
        lines = std::max(lines, scene.size());
    }
    auto cell_of = [&](const std::vector<ScriptLine>& scene, std::size_t y, int column) -> Cell {
        if (y >= scene.size()) return 0.0;
        const ScriptLine& l = scene[y];
        switch (column) {
        case 2: return l.start;
        case 3: return l.end;
        case 5: return l.period;
        case 6: return l.command;
        default: break;
        }
        const auto k = static_cast<std::size_t>(column - 7);
        return column >= 7 && k < l.arguments.size() ? l.arguments[k] : Cell{0.0};
    };
    std::string out = "ARR1.0" + scratch::u32(15);
    for (int column = 1; column <= 15; ++column) {
        out += scratch::u32(static_cast<std::uint32_t>(lines));
        for (std::size_t y = 0; y < lines; ++y) {
            out += scratch::u32(static_cast<std::uint32_t>(scenes.size()));
            for (const auto& scene : scenes) {
                out += cell_bytes(cell_of(scene, y, column));
            }
        }
    }
    return out;
}

class SceneFixture : public level_test::EventFixture {
public:
    SceneFixture() {
        fill_list_defaults(frames);
        static const char* const kLayers[] = {"Far",         "Back",       "Sprites", "Front", "Overlay", "Subtractive",
                                              "Collisions", "Text",       "HUD",     "Top",   "Non-layout"};
        frames.resize_layers(11);
        for (int i = 0; i < 11; ++i) {
            frames.setup_layer(i, 1.0, 1.0, true, 0, 0, kLayers[i]);
        }
        frame_delta = level_frame::kTick;
        random_seed = 12345;
        player = add(create_Mother(500, 400), 2);
        player_sprite = add(create_Robin(500, 400), 2);
        view_camera = add(create_Scroll(640, 360), 6);
        view = add(create_object_117(0, 0), 8);
        controller = add(create_object_233(64, -64), 0);
        scenes = add(create_object_177(0, 0), 0);
        set_string(*controller, kLevelControllerStrArea, "isi");
        set_string(*controller, kLevelControllerStrRoom, "3+");
    }

    // In its lists at once.
    template <typename T>
    T* add(T* instance, int layer) {
        frames.place_instance(instance, frames.layer(layer));
        return instance;
    }

    // The scenes written to a file of the test's own and loaded into the
    // scene array, plane k for scene k.
    void load_scenes(const std::vector<std::vector<ScriptLine>>& list) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string folder = scratch::fresh_folder(std::string("scenes_") + info->name());
        scratch::write_bytes(folder + "/scene", scene_file(list));
        scenes->load(folder + "/scene", kMaxSceneFileBytes);
    }
    void load_scene(const std::vector<ScriptLine>& lines) { load_scenes({lines}); }

    // What starting a scene leaves: the clock at 0 and the scene's number.
    void start(int scene) {
        Store w = working(frames);
        w.insert(kCutscene, 0);
        w.insert(kCutsceneNo, scene);
    }

    // One tick of the player groups as far as scripts go, then the commit.
    void tick() {
        ++frames.loop_count;
        if (working(frames).has(kCutscene)) {
            run_cutscene_script(frames);
        }
        frames.commit_new_instances();
    }

    double clock() { return working(frames).number(kCutscene); }

    // The player sprite gets animations of these names, 20 frames each
    // that stand still, so that a test sets the frame it shows.
    void give_player_animations(std::initializer_list<const char*> names) {
        player_animations.clear();
        for (const char* name : names) {
            player_animations.push_back(level_frame::placeholder_animation(name, 20, 0, 1));
        }
        player_sprite->animations = player_animations;
    }
    // The frame the player sprite shows, counted from 1.
    void show_player_frame(int n) { player_sprite->frame = static_cast<std::uint16_t>(n - 1); }

    // The player sprite shows this frame of this animation.
    bool player_shows(const char* animation, int frame) {
        return player_sprite->is_animation(animation) && player_sprite->get_frame() == frame;
    }

    // Whether the "message" probe with this key ran since the last look.
    bool took(const std::string& key) {
        Hashtable& w = working(frames).table();
        const bool ran = w.has_key(key);
        w.remove(key);
        return ran;
    }

    // The ticks (from 1) on which the probe ran, over n ticks.
    std::vector<int> ticks_of(const std::string& key, int n) {
        std::vector<int> ran;
        for (int t = 1; t <= n; ++t) {
            tick();
            if (took(key)) ran.push_back(t);
        }
        return ran;
    }

    Sprite* player = nullptr;
    Sprite* player_sprite = nullptr;
    Sprite* view_camera = nullptr;
    Sprite* view = nullptr;
    Sprite* controller = nullptr;
    Array* scenes = nullptr;
    std::vector<Animation> player_animations;
};

// A room's scenes: their clock is the reference object's, and a test's tick
// runs its room's scene routine.
class RoomSceneFixture : public SceneFixture {
public:
    virtual ~RoomSceneFixture() = default;
    virtual void tick() = 0;
    double clock() { return value(*view, kReferenceSceneClock); }
    void set_clock(double t) { set_value(*view, kReferenceSceneClock, t); }
    // What a story step leaves when it arms a scene of the room.
    void arm(double scene) {
        set_value(*view, kReferenceRoomScene, scene);
        set_value(*view, kReferenceSceneClock, 0);
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_value(*player, kMotherCutscene, 1);
    }
    // The next tick sees this actor's arrival or this line's event.
    void arrive(Sprite& actor) { set_value(actor, kDemoStopped, 1); }
    void event(double line) { set_global(frames, kGlobalDialogueEvent, line); }
    // One tick from clock t.
    void tick_at(double t) {
        set_clock(t);
        tick();
    }
    // The first live dialogue box of `line`; null when there is none.
    Sprite* box_of_line(double line) {
        return first_instance_where<Sprite>(frames, kTextList, [line](const Sprite& b) {
            return value(b, kTextLineId) == line && !is_destroyed(b);
        });
    }
    // A dialogue box of `line` was made at (x, y).
    void expect_box(double line, double x, double y) {
        const Sprite* box = box_of_line(line);
        ASSERT_NE(box, nullptr) << "box " << line;
        EXPECT_EQ(box->exact_x, x) << "box " << line;
        EXPECT_EQ(box->exact_y, y) << "box " << line;
    }
    const Sprite* skip_prompt() {
        return first_instance_where<Sprite>(
            frames, kHudItemList, [](const Sprite& i) { return value(i, kHudItemKind) == kHudKindSkipPrompt; });
    }
    // Ticks until the clock reaches t or the scene ends.
    void tick_until(double t, int limit = 20000) {
        for (int n = 0; n < limit && clock() < t && clock() > 0; ++n) tick();
    }
};

// An actor's animation, its "nextanim" and the frames it loops.
inline void expect_pose(const Sprite& a, const char* animation, double next, double start, double end) {
    EXPECT_EQ(string(a, kDemoStrAnimation), animation) << "actor " << value(a, kDemoId);
    EXPECT_EQ(value(a, kDemoNextAnim), next) << "actor " << value(a, kDemoId);
    EXPECT_EQ(value(a, kDemoAnimStart), start) << "actor " << value(a, kDemoId);
    EXPECT_EQ(value(a, kDemoAnimEnd), end) << "actor " << value(a, kDemoId);
}
// An actor's facing and walk.
inline void expect_walk(const Sprite& a, double direction, double to, double speed) {
    EXPECT_EQ(value(a, kDemoDirection), direction) << "actor " << value(a, kDemoId);
    EXPECT_EQ(value(a, kDemoMoveX), to) << "actor " << value(a, kDemoId);
    EXPECT_EQ(value(a, kDemoSpeedX), speed) << "actor " << value(a, kDemoId);
}

// A line that starts the clock: "set_time" 1 at time 0.
inline ScriptLine clock_starter() { return {0, 0, "set_time", {1.0}}; }
// A probe: a working key named `key`, inserted when the line's command runs.
inline ScriptLine probe(double start, double end, const std::string& key, double period = 0) {
    return {start, end, "message", {key}, period};
}

}  // namespace cutscene_test
