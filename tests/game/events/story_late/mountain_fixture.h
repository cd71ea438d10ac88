#pragma once
// Area "mountain" through its root: the shared routines open (scene loads,
// dashes, effects and checkpoints need them), the parameter strings' keys
// made, the scene arrays in place, and the tile sets and animations its
// rooms name.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_late/late_story_fixture.h"

namespace mountain_fixture {

using late_story_fixture::animation;

class MountainTest : public late_story_fixture::LateStoryTest {
protected:
    MountainTest()
        : LateStoryTest("mountain", run_story_mountain,
                        {{kTileList, {animation("a", 8), animation("4", 96), animation("1", 100), animation("5", 60), animation("6", 113)}},
                         {kEffectsList,
                          {animation("Default", 130), animation("Alien Controller", 6), animation("Default2", 81),
                           animation("Smoke 1", 4), animation("Smoke 2", 4), animation("Blue Goo", 4),
                           animation("Grenade", 4), animation("Stars", 4)}},
                         {kSilverList, {animation("Default", 1), animation("Eye Stand", 3)}},
                         {kRoyalList, {animation("Default", 1), animation("Summon", 4)}},
                         {kPartList, {animation("Kerthunk", 1), animation("Random", 3), animation("Omega Eye", 1)}},
                         {kSoldierList, {animation("Default", 1), animation("Throw", 9), animation("Rope", 6)}},
                         {kMinaList, {animation("Default", 1), animation("Onion Hug", 20)}},
                         {kRobinList,
                          {animation("Idle", 4), animation("Falling", 4), animation("Battler", 4), animation("Thump Sit", 12)}}}) {}

    // A tick of the loop: the loop count and the frame time move on first,
    // as the every-N-seconds timers need.
    void game_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        tick();
    }
    // The area's falling rubble: a grey trail of pieces thrown downwards.
    static void expect_grey_falling_chunk(const Sprite& chunk) {
        EXPECT_EQ(value(chunk, kRandomsValue2), kTrailEmitter);
        EXPECT_EQ(value(chunk, kRandomsValue3), -90) << "down";
        EXPECT_EQ(value(chunk, kRandomsGrey), 1);
    }
};

}  // namespace mountain_fixture
