#pragma once
// Area "concern" through its root, with the animations its rooms name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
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
                         {kEffectsList, {animation("Default", 70), animation("Stars", 2), animation("Smoke 1", 8)}},
                         {kBlack2List, {animation("Default", 1), animation("Anger", 12)}},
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
    // Whether the checkpoint file holds that key (its keys are stored as text).
    static bool checkpoint_holds(const std::string& key) {
        std::ifstream file("data/point", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return bytes.find(key) != std::string::npos;
    }
};

}  // namespace concern_fixture
