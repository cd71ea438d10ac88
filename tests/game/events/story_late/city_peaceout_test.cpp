#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "city_fixture.h"

namespace city_peaceout_test {

class CityPeaceoutTest : public city_fixture::CityTest {
protected:
    CityPeaceoutTest() {
        in_room("4+");
        player().set_position(2000, 500);
    }
    const std::string& transition() { return string(level_controller(frames), kLevelControllerStrTransition); }
};

// Once the bastion has been seen, the scene is loaded on each entry and
// starts when the player controller walks back to x 830: the walk to 800,
// the bastion thread at 30 and the way to "concernb" open.
TEST_F(CityPeaceoutTest, WalkingBackLeftStartsTheSceneOnce) {
    p.insert(kCitySeenBastion, 2);
    entering("4+");
    tick();
    EXPECT_TRUE(scene_loaded("city_peaceout"));
    EXPECT_FALSE(cutscene_started(1)) << "loaded, not started";

    player_sprite(frames).set_position(100, 500);
    tick();
    EXPECT_FALSE(cutscene_started(1)) << "the sprite's x is not the test";

    player().set_position(830, 500);
    tick();
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kCitySeenBastion), 30);
    EXPECT_EQ(p.number(kConcernbRoom1), 1);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 800);

    w.remove(kCutsceneNo);
    player().set_position(10, 500);
    tick();
    EXPECT_FALSE(cutscene_started(1));
}

// With the bastion not seen, nothing of the scene runs, the room change
// the scene asks for included: it waits.
TEST_F(CityPeaceoutTest, NothingRunsBeforeTheBastionIsSeen) {
    w.insert(kGoRoom, 1);
    player().set_position(10, 500);
    entering("4+");
    tick();
    EXPECT_FALSE(scene_loaded("city_peaceout"));
    EXPECT_FALSE(cutscene_started(1));
    EXPECT_FALSE(p.has(kConcernbRoom1));
    EXPECT_TRUE(w.has(kGoRoom));
    EXPECT_EQ(transition(), "");

    p.insert(kCitySeenBastion, 40);
    tick();
    EXPECT_FALSE(cutscene_started(1)) << "past the peace-out already";
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(transition(), "1,city,3+,1,1,1");
}

}  // namespace city_peaceout_test
