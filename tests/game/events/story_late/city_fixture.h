#pragma once
// Area "city" through its root, with the animations its rooms name.
#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_pete.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_late/late_story_fixture.h"

namespace city_fixture {

using late_story_fixture::animation;

class CityTest : public late_story_fixture::LateStoryTest {
protected:
    CityTest()
        : LateStoryTest("city", run_story_city,
                        {{kEffectsList, {animation("Default", 70), animation("Stars", 4)}},
                         {kPeteList, {animation("Default", 1), animation("Fall", 3)}},
                         {kRobinList, {animation("Idle", 1), animation("Walk", 4), animation("Running", 4)}}}) {}

    void put(StoreKey k, double x) {
        p.remove(k);
        p.insert(k, x);
    }
};

}  // namespace city_fixture
