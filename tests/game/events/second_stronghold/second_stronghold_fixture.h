#pragma once
// The second stronghold's group on frame "Level" for its tests: the area in
// play ("sh_concernb" 1) with the gameplay groups open, every fight's flag
// off, the animations its fights and their effects name; a tick of the group at a time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/definitions/values/n_mendelejev.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace second_stronghold_fixture {

using story_middle_fixture::animation;

// The area's Level flags, in the order the group tests them.
inline constexpr LevelFlag kAreaFlags[] = {
    LevelFlag::kSwingingWeights, LevelFlag::kStrongholdWalkers, LevelFlag::kGrabberFight,    LevelFlag::kVanisherFight,
    LevelFlag::kSwordbirdsFight, LevelFlag::kFuryFight,         LevelFlag::kStrongholdFight5,
};

class StrongholdFixture : public story_middle_fixture::StoryFixture {
protected:
    StrongholdFixture()
        : StoryFixture("concernb", run_concernb_encounters,
                       {{kNobelList, {animation("Default", 2), animation("Jump", 4)}},
                        {kMendelejevList,
                         {animation("Default", 9), animation("Shot", 8), animation("Shock", 9), animation("Burnt", 2),
                          animation("Land 1", 3), animation("Land 2", 3), animation("Land 3", 6),
                          animation("Backflip", 15), animation("Hops", 12), animation("Ignite", 16),
                          animation("Grab", 4), animation("Up", 2), animation("Walk", 2), animation("Wallkick", 8),
                          animation("Flips", 2)}},
                        {kMinaList, {animation("Default", 2), animation("Grabbed", 2), animation("Shotgun Idle", 2)}},
                        {kNpcList, {animation("Default", 3)}},
                        {kEffectsList,
                         {animation("Default", 110), animation("Default2", 119), animation("Explosion 1", 2),
                          animation("Explosion 2", 2), animation("Explosion 3", 2), animation("Fireball", 2)}}}) {
        set_flag(frames, LevelFlag::kGameplay, true);
        for (LevelFlag f : kAreaFlags) set_flag(frames, f, false);
        w.insert(kSecondStronghold, 1);
    }

    // A boss of the fights: an NPC of kStrongholdBoss.
    Sprite& boss(double health = 100, double most = 100, int x = 0, int y = 0) {
        Sprite& b = place(kNpcList, x, y);
        set_value(b, kNpcType, kStrongholdBoss);
        set_value(b, kNpcHealth, health);
        set_value(b, kNpcMaxHealth, most);
        return b;
    }
};

}  // namespace second_stronghold_fixture
