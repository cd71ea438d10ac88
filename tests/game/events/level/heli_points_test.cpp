/*
 * Runs run_wasteland_heli_points on a small event state and checks what it makes in two controller
 * areas. The fixture first puts a level controller and the kWasteland key in place, since the
 * outcome depends on both as well as on the level group flags. A test then changes a flag, a key
 * or the area, runs the routine, and searches the made parts, effects, demos and NPCs for the
 * expected kinds and values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/shared_routines.h"
#include "level_test_support.h"

namespace heli_points_test {

class HeliPointsTest : public ::testing::Test, public level_test::EventFixture {
public:
    // The base fixture has already entered an event state with 3 layers; this call enters one with
    // 10. The controller is made afterwards because make places it on a layer of the current
    // state.
    HeliPointsTest() {
        enter_event_state(10);
        controller = make(233, 0, 0, 0);
        set_string(*controller, kLevelControllerStrArea, "desert");
        set_wasteland(1);
    }

    // The insert provides the key when it is absent and the set gives it v when it is already
    // there, so a test can call this repeatedly with different values.
    void set_wasteland(double v) {
        working(frames).insert(kWasteland, v);
        working(frames).set(kWasteland, v);
    }

    std::vector<double> part_numbers() const {
        std::vector<double> numbers;
        for (const Sprite* part : made(kPartList)) numbers.push_back(value(*part, kPartKind));
        return numbers;
    }
    // Gives the first made instance of the list whose value k equals x, or nullptr when none does.
    // A caller that dereferences the result directly depends on there being a match.
    const Sprite* made_where(int list, int k, double x) const {
        for (const Sprite* s : made(list)) {
            if (value(*s, k) == x) return s;
        }
        return nullptr;
    }

    Sprite* controller = nullptr;
};

TEST_F(HeliPointsTest, BuildsOnlyWhileItsFlagsAndTheWastelandKeyAreOn) {
    struct Case {
        LevelFlag off;
        double wasteland;
    };
    const Case closed[] = {{LevelFlag::kLevelGroups, 1}, {LevelFlag::kGameplay, 1}, {LevelFlag::kHelicopterBossFight, 1},
                           {LevelFlag::kRoomScenes, 0}};
    for (const Case& c : closed) {
        // Refilling the flags opens again what the case before closed, so one case cannot account
        // for the empty result of the next.
        frames.level_group_flags.fill(1);
        set_flag(frames, c.off, false);
        set_wasteland(c.wasteland);
        run_wasteland_heli_points(frames);
        EXPECT_TRUE(made(kPartList).empty()) << static_cast<int>(c.off);
        EXPECT_FALSE(working(frames).has(kPointX)) << static_cast<int>(c.off);
    }
    // The counterpart with everything on: parts appear now, so the empty lists above come from the
    // gate and not from a set-up that could make nothing.
    frames.level_group_flags.fill(1);
    set_wasteland(1);
    run_wasteland_heli_points(frames);
    EXPECT_FALSE(made(kPartList).empty());
}

TEST_F(HeliPointsTest, InTheDesertTheFarSideBodyAndMarkersWithoutPilot) {
    working(frames).insert(kArmPoint3Y, 77);
    // The globals start at 9, different from the 4 and 0 expected at the end, so an untouched
    // global would fail the test.
    set_global(frames, kGlobalCounter, 9);
    set_global(frames, kGlobalScratch3, 9);
    run_wasteland_heli_points(frames);

    // The vector comparison fixes the order of creation as well as the set: the far-side kinds 4,
    // 5, 6, 8 and 10 come before the body, kind 0.
    EXPECT_EQ(part_numbers(), (std::vector<double>{4, 5, 6, 8, 10, 0}));
    const Sprite* body = made_where(kPartList, kPartKind, 0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->exact_x, 2114);
    EXPECT_EQ(body->exact_y, 192);
    const Sprite* link = made_where(kPartList, kPartKind, 5);
    EXPECT_EQ(string(*link, kPartStrPoint), "point3");
    EXPECT_EQ(value(*link, kPartAlong), 0.33);
    EXPECT_EQ(link->blend_color.r, 127);
    EXPECT_EQ(link->exact_x, -100);
    EXPECT_EQ(link->exact_y, 256);
    EXPECT_EQ(string(*made_where(kPartList, kPartKind, 8), kPartStrPoint), "armpoint2");

    EXPECT_NE(made_where(kEffectsList, kEffectsType, -242), nullptr);
    EXPECT_NE(made_where(kDemoList, kDemoId, 3), nullptr);
    EXPECT_EQ(made_where(kDemoList, kDemoId, 2), nullptr);
    EXPECT_TRUE(made(kNpcList).empty());

    // Presence is checked beside the number, so that a 0 counts only when the key was really made.
    for (StoreKey key : {kPointX, kPoint2X, kPoint3X, kArmPoint1X, kArmPoint4X, kPointY, kPoint3Y, kArmPoint4Y}) {
        EXPECT_TRUE(working(frames).has(key)) << key.text;
        EXPECT_EQ(working(frames).number(key), 0.0) << key.text;
    }
    EXPECT_EQ(working(frames).number(kArmPoint3Y), 77.0) << "a key that is there is kept";
    EXPECT_EQ(global(frames, kGlobalCounter), 4.0);
    EXPECT_EQ(global(frames, kGlobalScratch3), 0.0);
}

TEST_F(HeliPointsTest, ElsewhereThePilotAndTheHitBodyComeToo) {
    set_string(*controller, kLevelControllerStrArea, "house");
    run_wasteland_heli_points(frames);

    // The six parts of the desert come first in the same order, and the other six follow them.
    EXPECT_EQ(part_numbers(), (std::vector<double>{4, 5, 6, 8, 10, 0, 1, 2, 3, 7, 9, 11}));
    const Sprite* rotor = made_where(kPartList, kPartKind, 11);
    EXPECT_EQ(value(*rotor, kPartRole), 1.0);
    EXPECT_EQ(string(*rotor, kPartStrPoint), "point2");
    EXPECT_EQ(made_where(kPartList, kPartKind, 1)->blend_color.r, 255) << "the near side keeps its colours";

    const Sprite* pilot = made_where(kDemoList, kDemoId, 2);
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(string(*pilot, kDemoStrAnimation), "Heli Sit");
    // The size is asserted before element 0 is read, and it also makes clear which instance's
    // fixed value the pilot must carry in kDemoUid.
    ASSERT_EQ(made(kChromeList).size(), 1u);
    EXPECT_EQ(value(*pilot, kDemoUid), made(kChromeList)[0]->get_fixed_value());

    ASSERT_EQ(made(kNpcList).size(), 1u);
    const Sprite& hit_body = *made(kNpcList)[0];
    EXPECT_EQ(value(hit_body, kNpcType), -89.0);
    EXPECT_EQ(value(hit_body, kNpcVulnerable), -1.0);
    EXPECT_EQ(value(hit_body, kNpcDeathStyle), 2.0);
    EXPECT_EQ(string(hit_body, kNpcStrWeakMulti), "0,0,0,0,-0.5,0,0");
    EXPECT_EQ(value(hit_body, kNpcWidth), 450.0);
    EXPECT_EQ(value(hit_body, kNpcHeight), 325.0);
    EXPECT_NE(made_where(kEffectsList, kEffectsType, -243), nullptr);
    EXPECT_NE(made_where(kEffectsList, kEffectsType, -244), nullptr);
}

}  // namespace heli_points_test
