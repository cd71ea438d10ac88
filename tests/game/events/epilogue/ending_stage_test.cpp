#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object75.h"
#include "tests/game/events/epilogue/epilogue_fixture.h"

namespace ending_stage_test {

using epilogue_test::EpilogueFixture;

class EndingStageTest : public EpilogueFixture {
protected:
    EndingStageTest() { set_flag(frames, LevelFlag::kEndingSequence, true); }
};

// The stage of the first tick: the room's lamps come forward and, at night,
// those of animation "3" take the night tint; the sky sprites and props.
TEST_F(EndingStageTest, TheFirstTickBuildsTheStage) {
    Sprite& lamp = place(kTileList, 0, 0, kLayerOverlay);
    lamp.set_animation("3");
    lamp.force_frame(30);
    Sprite& other = place(kTileList, 0, 0, kLayerSprites);
    other.set_animation("2");
    other.force_frame(30);
    progress(frames).insert(kNight, 1);
    tick();
    EXPECT_EQ(layer_index_of(lamp), kLayerHud);
    EXPECT_EQ(layer_index_of(other), kLayerSprites);
    EXPECT_TRUE(lamp.is_animation("1")) << "the night tint of its frame";
    EXPECT_TRUE(other.is_animation("2"));
    const auto roles = [&](double role) {
        return live_instances(kSkySpriteList, [role](Sprite& s) { return value(s, kObject236Role) == role; }).size();
    };
    EXPECT_EQ(roles(kSkyRoleEndingBand), 1u);
    EXPECT_EQ(roles(kSkyRoleEndingMoon), 1u);
    EXPECT_EQ(live_instances(kSkySpriteList, value_equals(kObject236Role, kSkyRoleEndingBand)).at(0)->get_frame(), 2);
    EXPECT_EQ(live_instances(kSkySpriteList, value_equals(kObject236Role, kSkyRoleEndingMoon)).at(0)->get_frame(), 8);
    // The hidden shade, a 640 x 720 sheet at 40% on its second frame.
    const auto shades = live_instances(kObject135List, [](Sprite&) { return true; });
    ASSERT_EQ(shades.size(), 1u);
    EXPECT_FALSE(shades[0]->is_visible());
    EXPECT_EQ(shades[0]->get_frame(), 2);
    const auto wreaths = live_instances(kObject75List, [](Sprite& s) { return s.get_frame() == 27; });
    ASSERT_EQ(wreaths.size(), 1u);
    EXPECT_EQ(wreaths[0]->get_angle(), 337.5f);
}

// From scene 2 on, the first tick of every scene hides what no scene shows
// unless it asks, and clears the props of the scene before.
TEST_F(EndingStageTest, EachScenesFirstTickResetsTheStage) {
    tick();
    Sprite& sky = place(kSkySpriteList);
    set_value(sky, kObject236Role, kSkyRoleSky);
    Sprite& bubble = place(kObject162List);
    set_value(bubble, kObject162Kind, kKindGasBubble);
    Sprite& prop = place(kEffectsList);
    set_value(prop, kEffectsCutscene, kCutsceneSceneProp);
    set_value(level_controller(frames), kLevelControllerLook, 7);
    Store w = working(frames);
    w.set(kEndPart, 11);
    w.set(kEndTime2, 0);
    w.set(kEndTime1, 0.5);
    tick();
    EXPECT_TRUE(sky.is_visible()) << "not on a later tick";
    EXPECT_FALSE(is_destroyed(prop));
    w.set(kEndTime1, 0);
    tick();
    EXPECT_FALSE(sky.is_visible());
    EXPECT_FALSE(bubble.is_visible());
    EXPECT_TRUE(is_destroyed(prop));
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLook), 0);
}

}  // namespace ending_stage_test
