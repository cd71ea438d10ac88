#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"

namespace scene_commands_test {

using namespace cutscene_test;

class SceneCommandTest : public ::testing::Test, public SceneFixture {
public:
    // The lines run in one tick of a fresh scene, at clock 0.
    void run_lines(const std::vector<ScriptLine>& lines) {
        load_scene(lines);
        start(1);
        tick();
    }
    Hashtable& work() { return working(frames).table(); }
    Hashtable& saved() { return progress(frames).table(); }
};

struct CommandCase {
    const char* name;
    std::vector<ScriptLine> lines;
    std::function<void(SceneCommandTest&)> before;
    std::function<void(SceneCommandTest&)> check;
};

#define SC_CHECK [](SceneCommandTest & t)

TEST_F(SceneCommandTest, CommandsWriteWhatTheirWordsSay) {
    const std::string text_door = "7";
    const std::vector<CommandCase> cases = {
        {"checkpoint asks for a checkpoint save",
         {{0, 0, "checkpoint"}},
         nullptr,
         SC_CHECK { EXPECT_TRUE(t.work().has_key("make_checkpoint")); }},
        {"checkpoint leaves a pending request alone",
         {{0, 0, "checkpoint"}},
         SC_CHECK { working(t.frames).table().insert_double("make_checkpoint", 4); },
         SC_CHECK { EXPECT_EQ(t.work().get_number("make_checkpoint"), 4.0); }},
        {"set_time moves the clock to the integer",
         {{0, 0, "set_time", {250.75}}},
         nullptr,
         SC_CHECK { EXPECT_EQ(t.clock(), 250.0); }},
        {"set_time to a negative time stops the clock",
         {{0, 0, "set_time", {-3.0}}},
         nullptr,
         SC_CHECK {
             t.tick();
             EXPECT_EQ(t.clock(), -3.0);
         }},
        {"toggle_scroll holds the camera",
         {{0, 0, "toggle_scroll", {1.0}}},
         nullptr,
         SC_CHECK { EXPECT_EQ(value(*t.view, kReferenceCameraHeld), 1.0); }},
        {"question keeps its own start",
         {{0, 0, "set_time", {30.0}}, {12, 0, "question", {99.0}}},
         nullptr,
         SC_CHECK { EXPECT_EQ(working(t.frames).number(kQuery), 12.0); }},
        {"slowmo sets the slow-motion countdown",
         {{0, 0, "slowmo", {45.9}}},
         nullptr,
         SC_CHECK { EXPECT_EQ(global(t.frames, kGlobalSlowMotion), 45.0); }},
        {"night toggles a present key",
         {{0, 0, "night"}},
         SC_CHECK { progress(t.frames).table().insert_double("night", 1); },
         SC_CHECK { EXPECT_EQ(t.saved().get_number("night"), 0.0); }},
        {"night leaves an absent key absent",
         {{0, 0, "night"}},
         nullptr,
         SC_CHECK { EXPECT_FALSE(t.saved().has_key("night")); }},
        {"door asks the roadblock of that number",
         {{0, 0, "door", {7.0}}},
         nullptr,
         SC_CHECK { EXPECT_EQ(string(*t.player_sprite, kRobinStrInteract), "7,roadblock"); }},
        {"message inserts a key and leaves an existing one alone",
         {{0, 0, "message", {std::string("Gate_Open")}}, {0, 0, "message", {std::string("kept")}}},
         SC_CHECK { working(t.frames).table().insert_double("kept", 9); },
         SC_CHECK {
             EXPECT_EQ(t.work().get_number("gate_open"), 0.0);
             EXPECT_TRUE(t.work().has_key("gate_open"));
             EXPECT_EQ(t.work().get_number("kept"), 9.0);
         }},
        {"noskip destroys the skip prompt and nothing else",
         {{0, 0, "noskip"}},
         SC_CHECK {
             set_value(*t.add(create_object_220(0, 0), 9), kHudItemKind, kHudKindSkipPrompt);
             set_value(*t.add(create_object_220(0, 0), 9), kHudItemKind, 7);
         },
         SC_CHECK {
             ObjectList& items = t.frames.list(kHudItemList);
             EXPECT_TRUE((items.instance(1)->flags & FrameObject::kDestroyed) != 0);
             EXPECT_FALSE((items.instance(2)->flags & FrameObject::kDestroyed) != 0);
         }},
        {"words match exactly",
         {{0, 0, "Set_Time", {40.0}}, {0, 0, "set_time ", {41.0}}},
         nullptr,
         SC_CHECK { EXPECT_EQ(t.clock(), 0.0); }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        work().clear();
        saved().clear();
        if (c.before) c.before(*this);
        run_lines(c.lines);
        c.check(*this);
    }
}

// ---------------------------------------------------------------------------
// Key arithmetic: "temp" on the working store, "hash" on the progress store.

struct KeyCase {
    const char* name;
    ScriptLine line;
    bool present_before;
    bool present_after;
    Value expected;
};

Value number_value(double x) {
    Value v;
    v.set_number(x);
    return v;
}
Value text_value(const std::string& s) {
    Value v;
    v.set_string(s);
    return v;
}

TEST_F(SceneCommandTest, TempAndHashSetAddSubtractAndRemoveKeys) {
    const std::vector<KeyCase> cases = {
        {"= inserts an absent key with a word", {0, 0, "", {std::string("mood"), std::string("="), std::string("calm")}},
         false, true, text_value("calm")},
        {"= replaces a present key with a number", {0, 0, "", {std::string("mood"), std::string("="), 12.0}}, true,
         true, number_value(12)},
        {"+ sets the key from its own name's number, per second",
         {0, 0, "", {std::string("speed"), std::string("+"), 60.5}}, true, true, number_value(1.0)},
        {"- likewise", {0, 0, "", {std::string("speed"), std::string("-"), 120.0}}, true, true, number_value(-2.0)},
        {"+ on an absent key does nothing", {0, 0, "", {std::string("speed"), std::string("+"), 60.0}}, false, false,
         number_value(0)},
        {"x removes the key", {0, 0, "", {std::string("speed"), std::string("x"), 0.0}}, true, false, number_value(0)},
        {"an unknown operator does nothing", {0, 0, "", {std::string("speed"), std::string("*"), 5.0}}, true, true,
         number_value(77)},
    };
    for (const char* command : {"temp", "hash"}) {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(std::string(command) + ": " + c.name);
            Hashtable& target = std::string(command) == "temp" ? work() : saved();
            Hashtable& other = std::string(command) == "temp" ? saved() : work();
            const std::string key = std::get<std::string>(c.line.arguments[0]);
            target.remove(key);
            if (c.present_before) {
                target.insert_double(key, 77);
            }
            ScriptLine line = c.line;
            line.command = command;
            run_lines({line});
            EXPECT_EQ(target.has_key(key), c.present_after);
            if (c.present_after) {
                EXPECT_TRUE(target.get_value(key).equals(c.expected)) << target.get_value(key).to_string();
            }
            EXPECT_FALSE(other.has_key(key)) << "the other store is left alone";
            work().clear();
        }
    }
}

TEST_F(SceneCommandTest, RandomDrawsIntoTheKeyNamedByItsWord) {
    random_seed = 99;
    const int up = random(50);
    const int down = random(50);
    random_seed = 99;
    run_lines({{0, 0, "random1", {100.0, 50.0, 50.0}}, {0, 0, "randomnew", {1.0, 1.0, 1.0}}});
    EXPECT_EQ(work().get_number("random1"), 100.0 + up - down) << "the up draw comes first";
    EXPECT_GE(work().get_number("random1"), 51.0);
    EXPECT_LE(work().get_number("random1"), 149.0);
    EXPECT_FALSE(work().has_key("randomnew")) << "only present keys change";
}

// ---------------------------------------------------------------------------
// Commands that hand over to shared routines: what reaches the routine.

struct CallCase {
    const char* name;
    ScriptLine line;
    std::vector<double> numbers;  // positions 1 to n
    std::vector<std::pair<int, std::string>> strings;
    int count;
};

TEST_F(SceneCommandTest, RoutineCommandsPassTheirColumnsAsTheRoutinesRead) {
    const std::vector<CallCase> cases = {
        {"load_tracks", {0, 0, "load_tracks", {18.9, 45.0, 35.0, 22.0}}, {18, 45, 35, 22}, {}, 4},
        {"play_track", {0, 0, "play_track", {2.7, 1.0, 0.5, 0.25}}, {2, 1, 0.5, 0.25}, {}, 4},
        {"reset_track", {0, 0, "reset_track", {3.0}}, {3}, {}, 1},
        {"fillmap", {0, 0, "fillmap", {4.5, 6.0}}, {4.5, 6}, {}, 2},
        {"make_wall", {0, 0, "make_wall", {9.0, 100.0, 200.0, 64.0, 32.5}}, {9, 100, 200, 64, 32}, {}, 5},
        {"destroy_wall", {0, 0, "destroy_wall", {9.0}}, {9}, {}, 1},
        {"make_text at the columns",
         {0, 0, "make_text", {std::string("HUD"), 300.0, 200.0, 1234.0, 1.0}},
         {0, 300, 200, 1234, 1},
         {{1, "HUD"}},
         5},
        {"make_character",
         {0, 0, "make_character", {std::string("Mina"), std::string("Sprites"), 10.0, -20.0, 3.0}},
         {0, 2, 10, -20, 3},
         {{1, "Mina"}},
         5},
        {"sound", {0, 0, "sound", {12.0, 1.5, 640.0, -6.0}}, {12, 1.5, 640, -6, 0}, {}, 4},
        {"sound2", {0, 0, "sound2", {12.0, 1.5, 640.0, -6.0, 28.0}}, {12, 1.5, 640, -6, 28}, {}, 5},
        {"lock", {0, 0, "lock"}, {}, {}, 0},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        frames.params = RoutineParameters{};
        frames.params.count = -1;
        run_lines({c.line});
        for (std::size_t k = 0; k < c.numbers.size(); ++k) {
            if (c.strings.empty() || c.strings[0].first != static_cast<int>(k + 1)) {
                EXPECT_EQ(frames.params.number(static_cast<int>(k + 1)), c.numbers[k]) << "number " << k + 1;
            }
        }
        for (const auto& [k, text] : c.strings) {
            EXPECT_EQ(frames.params.string(k), text) << "string " << k;
        }
        EXPECT_EQ(frames.params.count, c.count);
    }
}

TEST_F(SceneCommandTest, SoundsPanAtAHandedOverPosition) {
    run_lines({{0, 0, "get_pos", {std::string("robin"), 0.0, 30.0, 0.0}}, {0, 0, "sound", {5.0, 1.0, 640.0, 0.0}}});
    EXPECT_EQ(frames.params.number(3), 530.0);
}

}  // namespace scene_commands_test
