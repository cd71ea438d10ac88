#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_pete.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "city_fixture.h"

namespace city_pearly_gates_test {

constexpr double kProxyType = 5554;

class CityGatesTest : public city_fixture::CityTest {
protected:
    CityGatesTest() { in_room("3+"); }
    std::vector<Sprite*> proxies_made() {
        std::vector<Sprite*> out;
        for (Sprite* npc : made(kNpcList)) {
            if (value(*npc, kNpcType) == kProxyType) out.push_back(npc);
        }
        return out;
    }
    Sprite& proxy(int x, int y) {
        Sprite& npc = place(kNpcList, x, y, 6);
        set_value(npc, kNpcType, kProxyType);
        set_value(npc, kNpcUsurper, 1);
        set_value(npc, kNpcAir, 1);
        return npc;
    }
};

// The first entry starts the arrival scene once per game; every entry poses
// the gate actor and makes its proxy under it while the gate sequence has
// not begun, and a player entering at a walk runs from the run's start; a
// later tick makes none.
TEST_F(CityGatesTest, EachEntryPosesTheActorAndMakesItsProxyTheSceneOnlyOnce) {
    Sprite& gate_actor = actor(1);
    gate_actor.set_position(300.7f, 400.2f);
    set_value(gate_actor, kDemoNextAnim, 2);
    Sprite& pete = place(kPeteList, 0, 0, 2);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Walk");
    robin.force_frame(3);
    entering("3+");
    tick();
    EXPECT_TRUE(robin.is_animation("Running"));
    EXPECT_EQ(robin.get_frame(), 1);
    EXPECT_EQ(p.number(kPearlyGatesFlag), 1);
    EXPECT_TRUE(scene_loaded("city_gates"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(string(gate_actor, kDemoStrAnimation), "Read");
    EXPECT_EQ(value(gate_actor, kDemoAnimStart), 4);
    EXPECT_EQ(value(gate_actor, kDemoAnimEnd), 6);
    EXPECT_EQ(value(gate_actor, kDemoAnimSpeed), 6);
    EXPECT_EQ(value(gate_actor, kDemoNextAnim), 0) << "held reading";
    EXPECT_EQ(layer_index_of(pete), 3);
    std::vector<Sprite*> made_now = proxies_made();
    ASSERT_EQ(made_now.size(), 1u);
    EXPECT_EQ(made_now[0]->get_x(), 316);
    EXPECT_EQ(made_now[0]->get_y(), 400);
    EXPECT_EQ(layer_index_of(*made_now[0]), 6);
    EXPECT_EQ(value(*made_now[0], kNpcEnabled), 0);
    EXPECT_EQ(value(*made_now[0], kNpcUsurper), 1);
    EXPECT_EQ(value(*made_now[0], kNpcUsurperLive), 1);
    EXPECT_EQ(value(*made_now[0], kNpcWidth), 64);
    EXPECT_EQ(value(*made_now[0], kNpcHeight), 64);
    frames.commit_new_instances();

    tick();
    EXPECT_TRUE(proxies_made().empty()) << "only on the entry tick";

    set_string(gate_actor, kDemoStrAnimation, "Stand");
    w.remove(kCutsceneNo);
    entering("3+");
    tick();
    EXPECT_FALSE(scene_loaded("city_gates"));
    EXPECT_FALSE(cutscene_started(1));
    EXPECT_EQ(string(gate_actor, kDemoStrAnimation), "Read");
    EXPECT_EQ(proxies_made().size(), 1u);
    frames.commit_new_instances();

    p.insert(kPearlyGates2, 2);
    entering("3+");
    tick();
    EXPECT_TRUE(proxies_made().empty()) << "not once the gate sequence has begun";
}

// The gate actor stands left of the proxy it is paired with; actors of
// other ids and NPCs of other types take no part.
TEST_F(CityGatesTest, TheGateActorFollowsItsProxy) {
    Sprite& gate_actor = actor(1);
    Sprite& other_actor = actor(2, 5, 5);
    Sprite& other_npc = place(kNpcList, 900, 900, 6);
    set_value(other_npc, kNpcType, 12);
    proxy(500, 300);
    tick();
    EXPECT_EQ(gate_actor.get_x(), 484);
    EXPECT_EQ(gate_actor.get_y(), 300);
    EXPECT_EQ(other_actor.get_x(), 5);
}

// While the scene holds the player at the gate ("-pearlygates2" 1) the
// player faces left and, on the ground outside a cutscene, stands idle.
TEST_F(CityGatesTest, ThePlayerIsHeldFacingLeftWhileTheKeyIsOne) {
    p.insert(kPearlyGates2, 1);
    set_value(player(), kMotherDirection, 1);
    set_value(player(), kMotherAir, 0);
    set_value(player(), kMotherCutscene, 0);
    player_sprite(frames).set_animation("Walk");
    tick();
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    EXPECT_TRUE(player_sprite(frames).is_animation("Idle"));

    p.set(kPearlyGates2, 3);
    set_value(player(), kMotherDirection, 1);
    player_sprite(frames).set_animation("Walk");
    tick();
    EXPECT_EQ(value(player(), kMotherDirection), 1);
    EXPECT_TRUE(player_sprite(frames).is_animation("Walk"));
}

// Released by the scene, the proxy falls with Pete; its landing while the
// player is held starts the second scene once, with the dust above it.
TEST_F(CityGatesTest, TheLandingStartsTheSecondSceneOnce) {
    p.insert(kPearlyGates2, 1);
    actor(1);
    Sprite& pete = place(kPeteList, 0, 0, 2);
    Sprite& link = place(kTextList, 0, 0, 7);
    set_value(link, kTextId, 3);
    Sprite& npc = proxy(500, 300);
    set_value(npc, kNpcUsurper, 0);
    set_value(npc, kNpcMaxFall, 600);
    tick();
    EXPECT_EQ(value(npc, kNpcEnabled), 1);
    EXPECT_DOUBLE_EQ(value(npc, kNpcSpeed2), -90);
    EXPECT_TRUE(pete.is_animation("Fall"));
    EXPECT_EQ(pete.get_frame(), 1);
    EXPECT_EQ(value(link, kTextAdvanceRequest), 1);
    EXPECT_FALSE(scene_loaded("city_gates2")) << "still in the air";

    set_value(npc, kNpcAir, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {13, 24, 63});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{63, 2, -6}, {13, 0.9, 0}, {24, 2, -3}}))
        << "the landing";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "each asked for at x 0";
    EXPECT_EQ(p.number(kPearlyGates2), 2);
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_TRUE(scene_loaded("city_gates2"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(pete.get_frame(), 2);
    std::vector<Sprite*> stars = made_on(kEffectsList, 2);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_TRUE(stars[0]->is_animation("Stars"));
    EXPECT_EQ(stars[0]->get_x(), 456);
    EXPECT_EQ(stars[0]->get_y(), static_cast<int>(300 - npc.get_scaled_height() - 24));
    frames.commit_new_instances();

    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(scene_loaded("city_gates2"));
    EXPECT_TRUE(made(kEffectsList).empty());
}

// The way through the gate marks the sequence done and asks for room 4+.
TEST_F(CityGatesTest, TheExitSetsTheKeyAndTheTransition) {
    p.insert(kPearlyGates2, 2);
    w.insert(kExitedCue, 1);
    set_value(level_controller(frames), kLevelControllerLoadRequest, 5);
    tick();
    EXPECT_EQ(p.number(kPearlyGates2), 3);
    EXPECT_FALSE(w.has(kExitedCue));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,city,4+,1,1,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
}

// The talk above the gate comes once per visit, once the bird has flown
// and the gate actor stands.
TEST_F(CityGatesTest, TheGateTalkIsPlacedOncePerVisit) {
    Sprite& bird = prop(kKindBird);
    tick();
    EXPECT_TRUE(made(kTextList).empty());
    set_value(bird, kObject162BirdFlown, 1);
    actor(1);
    tick();
    ASSERT_EQ(made_on(kTextList, 7).size(), 1u);
    EXPECT_EQ(made(kTextList)[0]->get_x(), 1050);
    EXPECT_EQ(made(kTextList)[0]->get_y(), 210);
    EXPECT_EQ(value(*made(kTextList)[0], kTextLineId), 2624);
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kTextList).empty());
    entering("3+");
    tick();
    EXPECT_EQ(made(kTextList).size(), 1u);
}

// The sky of the wider room is pulled back 570 pixels every tick; the
// scene's curtain, once faded out, comes back and leaves the player at 946.
TEST_F(CityGatesTest, TheSkyIsPulledBackAndTheCurtainPlacesThePlayer) {
    Sprite& sky = place(kSkySpriteList, 1000, 0);
    set_value(sky, kObject236Role, 1);
    Sprite& strip = place(kSkySpriteList, 1000, 0);
    set_value(strip, kObject236Role, 2);
    Sprite& cloud = effect_of_type(-45164, 800, 0);
    Sprite& curtain = place(kEffectsList);
    set_value(curtain, kEffectsCutscene, 500);
    set_value(curtain, kEffectsSubOpacity, 0);
    const double sky_x = sky.exact_x;
    const double strip_x = strip.exact_x;
    const double cloud_x = cloud.exact_x;
    tick();
    tick();
    EXPECT_DOUBLE_EQ(sky.exact_x, sky_x - 1140);
    EXPECT_DOUBLE_EQ(strip.exact_x, strip_x);
    EXPECT_DOUBLE_EQ(cloud.exact_x, cloud_x - 1140);
    EXPECT_EQ(value(curtain, kEffectsSubOpacity), 100);
    EXPECT_EQ(player().get_x(), 946);
    EXPECT_EQ(value(player(), kMotherX), 946);
}

}  // namespace city_pearly_gates_test
