#pragma once
// Frame "Level" in house room "25+" with the epilogue's groups open: the
// credits table and the completion table, the ending's stage types and the
// actors a scene needs; a tick runs the epilogue's copy for that room the
// way the Level tick does (the destroy queue drained first, the new
// instances committed after).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object265.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"
#include "tests/support/level_frame.h"

namespace epilogue_test {

class EpilogueFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    EpilogueFixture() {
        enter_level({{type_list("Object220"), {level_frame::placeholder_animation("NewHUD", 12, 0, 1)}},
                     {type_list("Object256"), {level_frame::placeholder_animation("1", 94, 0, 1)}},
                     {type_list("Object75"), {level_frame::placeholder_animation("Default", 30, 0, 1)}},
                     {type_list("Object219"), {level_frame::placeholder_animation("1", 40, 0, 1),
                                               level_frame::placeholder_animation("2", 40, 0, 1),
                                               level_frame::placeholder_animation("3", 40, 0, 1)}},
                     {type_list("Object236"), {level_frame::placeholder_animation("Default", 12, 0, 1)}},
                     {type_list("Object172"), {level_frame::placeholder_animation("Default", 30, 0, 1)}},
                     {type_list("Object135"), {level_frame::placeholder_animation("Default", 4, 0, 1)}},
                     {type_list("Effects"), {level_frame::placeholder_animation("Default", 30, 0, 1),
                                             level_frame::placeholder_animation("Default3", 60, 0, 1),
                                             level_frame::placeholder_animation("Default2", 90, 0, 1),
                                             level_frame::placeholder_animation("Briefcase", 1, 0, 1),
                                             level_frame::placeholder_animation("Leaf", 1, 0, 1),
                                             level_frame::placeholder_animation("Chrome Grave", 1, 0, 1)}}});
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kGameplay, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        set_global(frames, kGlobalRoomStarted, 1);
        enter_room("house", "25+");
        credits = &table(kCreditsList);
        completion = &table(kTweakList);
        completion->resize(4, 20, 1);
    }

    void enter_room(const std::string& area, const std::string& room) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, room);
    }

    // The first array of the list, made when there is none.
    Array& table(int list) {
        if (Array* first = first_array(frames, list)) return *first;
        return place<Array>(list);
    }

    // One tick of the house room's copy.
    std::string tick() {
        frames.process_destroy_queue();
        std::string log = level_frame::logged([&] { run_special_sequences(frames); });
        frames.commit_new_instances();
        return log;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }

    Sprite& actor(double id, double x = 0, double y = 0) {
        Sprite& a = place(kDemoList, static_cast<int>(x), static_cast<int>(y));
        set_value(a, kDemoId, id);
        return a;
    }


    double key(StoreKey k) { return working(frames).number(k); }

    // The only live effect of that cutscene mark.
    Sprite& cutscene_effect(double mark) {
        const std::vector<Sprite*> found = live_instances(kEffectsList, value_equals(kEffectsCutscene, mark));
        EXPECT_EQ(found.size(), 1u) << mark;
        return *found.at(0);
    }
    // A black sheet the endings draw over the view: the effects' picture 23
    // at width x height, tinted black, on that layer at (x, y).
    static void expect_black_sheet(const Sprite& e, int layer, double x, double y, float width, float height) {
        EXPECT_EQ(layer_index_of(e), layer);
        EXPECT_EQ(e.exact_x, x);
        EXPECT_EQ(e.exact_y, y);
        EXPECT_EQ(e.get_frame(), 23);
        EXPECT_TRUE(e.blend_color.r == 0 && e.blend_color.g == 0 && e.blend_color.b == 0) << "black";
        EXPECT_EQ(e.get_scaled_width(), width);
        EXPECT_EQ(e.get_scaled_height(), height);
    }

    Array* credits = nullptr;
    Array* completion = nullptr;
};

}  // namespace epilogue_test
