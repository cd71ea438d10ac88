#pragma once
// Area "concern" through its root, with the animations its rooms name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/definitions/object_type_table.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_late/late_story_fixture.h"

namespace concern_fixture {

using late_story_fixture::animation;

class ConcernTest : public late_story_fixture::LateStoryTest {
protected:
    ConcernTest()
        : LateStoryTest("concern", run_story_concern,
                        {{kTileList, {animation("8", 100), animation("9", 100)}},
                         {kEffectsList,
                          {animation("Default", 70), animation("Default2", 100), animation("Stars", 2),
                           animation("Smoke 1", 8)}},
                         {kBlack2List, {animation("Default", 1), animation("Anger", 12)}},
                         {kChromeList, {animation("Default", 1), animation("Melt", 30)}},
                         {kRobinList, {animation("Idle", 1), animation("Lean", 8)}}}) {}

    // Keys written as numbers, whatever was there before.
    void put(StoreKey k, double x) {
        p.remove(k);
        p.insert(k, x);
    }
    void put_working(StoreKey k, double x) {
        w.remove(k);
        w.insert(k, x);
    }
    // A piece of the area's thrown debris: frame 44, half as large again as
    // an effect is made, shrinking by 100.
    static void expect_debris_look(const Sprite& piece) {
        const ObjectType& made_as = object_type(kEffectsList);
        EXPECT_EQ(piece.get_frame(), 44);
        EXPECT_FLOAT_EQ(piece.get_scaled_width(), 1.5f * static_cast<float>(made_as.width));
        EXPECT_FLOAT_EQ(piece.get_scaled_height(), 1.5f * static_cast<float>(made_as.height));
        EXPECT_EQ(value(piece, kEffectsResize), -100);
    }
    // A speck of the ambient dust: frame 8 at a tenth of an effect's size,
    // shrinking by 100, half opaque.
    static void expect_dust_look(const Sprite& speck) {
        const ObjectType& made_as = object_type(kEffectsList);
        EXPECT_EQ(speck.get_frame(), 8);
        EXPECT_FLOAT_EQ(speck.get_scaled_width(), 0.1f * static_cast<float>(made_as.width));
        EXPECT_FLOAT_EQ(speck.get_scaled_height(), 0.1f * static_cast<float>(made_as.height));
        EXPECT_EQ(value(speck, kEffectsResize), -100);
        EXPECT_EQ(speck.blend_color.a, 127);
    }
    // Whether the checkpoint file holds that key (its keys are stored as text).
    static bool checkpoint_holds(const std::string& key) {
        std::ifstream file("data/point", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return bytes.find(key) != std::string::npos;
    }
};

}  // namespace concern_fixture
