/*
 * Shared base for the city tests: it hands the area's event function and a table of animations to
 * the late story fixture, and adds two helpers. A test sets up keys and sprites first, then ticks,
 * then reads the results; channel state is static, so it is read straight from the audio manager.
 */
#pragma once
// Area "city" through its root, with the animations its rooms name.
#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_pete.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_late/late_story_fixture.h"

namespace city_fixture {

using late_story_fixture::animation;

class CityTest : public late_story_fixture::LateStoryTest {
protected:
    // The numbers must leave room for the frames the tests use: tile "9" is set to frame 88,
    // within its 105.
    CityTest()
        : LateStoryTest("city", run_story_city,
                        {{kEffectsList,
                          {animation("Default", 70), animation("Stars", 4), animation("Default2", 116),
                           animation("Mother Tree", 4), animation("Ivory Spout", 4), animation("Satellite", 1),
                           animation("Purple Puff", 4), animation("Chrome Clothes", 4)}},
                         {kPeteList, {animation("Default", 1), animation("Fall", 3)}},
                         {kChromeList, {animation("Default", 1), animation("Melt", 30)}},
                         {kPartList, {animation("Kerthunk", 1), animation("Mother", 20)}},
                         {kTileList, {animation("9", 105)}},
                         {kObject162List, {animation("Default", 70)}},
                         {kRobinList, {animation("Idle", 1), animation("Walk", 4), animation("Running", 4)}}}) {}

    void put(StoreKey k, double x) {
        // Removing first lets one call serve an absent or a present key, as when a test puts 50
        // and later 174.
        p.remove(k);
        p.insert(k, x);
    }
    // Whether channel c (from 1) started sound number n.
    static bool channel_plays(int c, int n) {
        // Channels count from 1 but the array from 0, so channel 30 is element 29; c must be at
        // least 1.
        const Channel& channel = AudioManager::channels[c - 1];
        // Sounds are stored one lower too: 85 matches a stored 84. A channel with no voice never
        // counts.
        return channel.voice != nullptr && channel.sound == n - 1;
    }
};

}  // namespace city_fixture
