#pragma once
// The Starworm's fights on frame "Level": the final area in play, the
// animations of its parts, its eyes and the slimes' sprites, and parts put
// straight into their list with the rig values a test gives.
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object146.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace starworm_fixture {

using story_middle_fixture::animation;

class StarwormFixture : public story_middle_fixture::StoryFixture {
protected:
    StarwormFixture()
        : StoryFixture("descent", run_finale_encounters,
                       {{kPartList,
                         {animation("Starworm", 8), animation("Starworm Hole", 1), animation("Starworm 2", 16),
                          animation("Starworm Hitpoint", 2), animation("Starworm Open", 8),
                          animation("Starworm Close", 8)}},
                        {kObject162List, {animation("Starworm Eyes", 1)}},
                        {kSlimeSpriteList, {animation("Default", 2)}},
                        {kEffectsList,
                         {animation("Default", 80), animation("Default2", 120), animation("Default3", 20),
                          animation("His Saturn", 4), animation("His Bolt", 4), animation("His Eye", 4),
                          animation("His Eye 2", 4), animation("Blue Puff", 4), animation("Explosion 1", 4),
                          animation("Explosion 2", 4), animation("Smoke 1", 4), animation("Smoke 2", 4),
                          animation("Dice", 4), animation("Goop Blast", 4)}},
                        {kRobinList,
                         {animation("Stand", 1), animation("Swing Wrench", 12), animation("Bed", 20),
                          animation("Anger", 4)}},
                        {kCockrobinList, {animation("Default", 4), animation("Jump", 4)}}}) {
        set_flag(frames, LevelFlag::kGameplay, true);
        w.insert(kFinale, 1);
    }

    // A rig part at (x, y) with its position values there, standing still
    // unless the test moves it: no parent, eased and turned at once.
    Sprite& part(double number, double x, double y) {
        Sprite& p = place(kPartList, static_cast<int>(x), static_cast<int>(y), kLayerBack);
        p.set_animation("Starworm 2");
        set_value(p, kRigPartNumber, number);
        for (int k : {kRigPositionX, kRigGoalX}) set_value(p, k, x);
        for (int k : {kRigPositionY, kRigGoalY}) set_value(p, k, y);
        return p;
    }
    // The instances of the list with that part number, in list order.
    std::vector<Sprite*> parts_numbered(double number) {
        std::vector<Sprite*> out;
        each_instance(frames, kPartList, [&](Sprite& p) {
            if (value(p, kRigPartNumber) == number && !is_destroyed(p)) out.push_back(&p);
        });
        return out;
    }
};

}  // namespace starworm_fixture
