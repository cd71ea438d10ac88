#pragma once
// The final area's group on frame "Level" for its tests: the area in play
// ("sh_finale" 1), the animations its fights name, a tick of the group at a
// time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/events/final_area/final_area.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"
#include "tests/support/view_flash.h"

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

// A piece of the floor's debris as its string makes it: the chip at frame
// 112 (the effects' "Default2" needs that many frames), 0.4 by 0.6 of an
// effect, fading from `opacity` by 600, thrown at -3000 and spinning by 800.
inline void expect_floor_debris(const Sprite& e, double opacity) {
    EXPECT_EQ(e.get_frame(), 112);
    EXPECT_FLOAT_EQ(e.get_scaled_width(), 0.4f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(e.get_scaled_height(), 0.6f * object_type(kEffectsList).height);
    EXPECT_EQ((std::vector<double>{value(e, kEffectsOpacity), value(e, kEffectsSubOpacity), value(e, kEffectsMoveSpeed),
                                   value(e, kEffectsAngle)}),
              (std::vector<double>{opacity, 600, -3000, 800}));
}

}  // namespace final_area_fixture
