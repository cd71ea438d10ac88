#pragma once
// The final area's group on frame "Level" for its tests: the area in play
// ("sh_finale" 1), the animations its fights name, a tick of the group at a
// time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/events/final_area/final_area.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace final_area_fixture {

using story_middle_fixture::animation;

class FinaleFixture : public story_middle_fixture::StoryFixture {
protected:
    FinaleFixture()
        : FinaleFixture({{kCockrobinList,
                          {animation("Default", 4), animation("Jump", 4), animation("Land", 6), animation("Stand", 2)}},
                         {kEffectsList, {animation("Default", 4), animation("Smoke 2", 4)}}}) {}
    // With the animations a fight's test needs.
    explicit FinaleFixture(std::initializer_list<level_frame::TypeAnimations> content)
        : StoryFixture("descent", run_finale_encounters, content) {
        set_flag(frames, LevelFlag::kGameplay, true);
        w.insert(kFinale, 1);
    }
};

}  // namespace final_area_fixture
