// The black boss's defeat: the store emptied but for "black_death", the
// fight's effects cleared, the fall that stops on the ground, the one
// defeat actor, and the minions killed every tick.
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/events/level_objects/effect_helpers.h"
#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace black_defeat_test {

using stronghold_city_test::StrongholdCityFixture;
using level_frame::TestSoundBank;
using level_frame::Sounds;

// Covers the defeat's two steps. check_black_defeat() acts once the boss's health is 0: it leaves
// only kBlackDeath, at 0, in the store and clears the fight's sprites. While that key is 0,
// run_black_defeat() lets the boss's sprite fall; in the tick it meets the ground the key becomes
// 1 and the defeat actor is made. Tests of the second step insert the key themselves and so need
// no boss.
class BlackDefeatTest : public ::testing::Test, public StrongholdCityFixture {
protected:
    // A nonzero damager marks an effect that hurts, and that is enough to have it cleared: of two
    // leaves alike in type, the one with 5 goes and the one with 0 stays.
    Sprite* effect(double type, double damager = 0) {
        Sprite* e = make(kEffectsList, 100, 100, kLayerFront);
        set_value(*e, kEffectsType, type);
        set_value(*e, kEffectsDamager, damager);
        return e;
    }
};

TEST_F(BlackDefeatTest, ABeatenBossEmptiesTheWholeStoreButBlackDeathAndClearsTheFightsEffects) {
    init_parameter_keys(frames);  // the spawners read the effects' strings
    fight_keys();
    // Not one of the boss's own keys; its removal shows that the store is emptied as a whole.
    working(frames).insert(kTower, 1);
    sprite();
    Sprite* b = boss();
    Sprite* minion = npc(kBlockrockFlyer, 900, 600, 30);
    Sprite* rock = effect(kThrownDebrisEffect);
    Sprite* piece = effect(kImpactPieceEffect);
    Sprite* shot = effect(60);
    Sprite* hurting = effect(kLeafEffect, 5);
    Sprite* leaf = effect(kLeafEffect);
    view_camera->set_position(1000, 500);
    // The flash takes its size and place from these: 1280 x 720 around a camera at 1000, 500 has
    // its top left at 360, 140.
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    TestSoundBank bank;
    bank.hear(frames, {78});
    // Run first with the boss alive, so that the health set to 0 below is the only change that can
    // set off the defeat.
    check_black_defeat(frames);
    EXPECT_TRUE(TestSoundBank::heard().empty());
    EXPECT_TRUE(working(frames).has(kBlackStart)) << "alive";
    EXPECT_FALSE(is_destroyed(*rock));

    set_value(*b, kNpcHealth, 0);
    check_black_defeat(frames);
    EXPECT_TRUE(working(frames).has(kBlackDeath));
    EXPECT_EQ(key(kBlackDeath), 0);
    for (StoreKey k : {kBlackStart, kBlackMode, kBlackStage, kTower}) EXPECT_FALSE(working(frames).has(k)) << k.text;
    EXPECT_EQ(global(frames, kGlobalHitPause), 40);
    EXPECT_TRUE(is_destroyed(*rock));
    EXPECT_TRUE(is_destroyed(*piece));
    EXPECT_TRUE(is_destroyed(*shot));
    EXPECT_TRUE(is_destroyed(*hurting));
    EXPECT_FALSE(is_destroyed(*leaf));
    EXPECT_EQ(value(*minion, kNpcHealth), 0);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{78, 0.8, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at 0, not panned";
    const std::vector<Sprite*> flash = made(kEffectsList);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->exact_x, 1000 - 640) << "over the whole view";
    EXPECT_EQ(flash[0]->exact_y, 500 - 360);
    EXPECT_EQ(flash[0]->get_frame(), 23);
    EXPECT_FLOAT_EQ(flash[0]->get_scaled_width(), 1280);
    EXPECT_FLOAT_EQ(flash[0]->get_scaled_height(), 720);
    // Red at 35% (alpha 89), for a tenth of a second.
    EXPECT_EQ(flash[0]->blend_color, (Color{255, 0, 0, 89}));
    EXPECT_EQ(value(*flash[0], kEffectsOpacity), 35);
    EXPECT_DOUBLE_EQ(value(*flash[0], kEffectsDeath), 0.1);
}

// No ground is laid, so the sprite falls one step of 800 / 60, about 13.3, and the key stays at 0
// for the fall to go on. The minions are killed in this tick already, without waiting for the
// landing.
TEST_F(BlackDefeatTest, TheSpriteFallsInItsSlamPoseUntilItMeetsTheGround) {
    working(frames).insert(kBlackDeath, 0);
    Sprite* s = sprite(1200, 300);
    Sprite* minion = npc(kBlockrockFlyer, 900, 600, 30);
    set_value(*minion, kNpcDrop, 45);
    TestSoundBank bank;
    bank.hear(frames, {13});
    run_black_defeat(frames);
    EXPECT_TRUE(TestSoundBank::heard().empty()) << "silent in the air";
    EXPECT_DOUBLE_EQ(s->exact_y, 300 + 800 * frame_delta);
    EXPECT_TRUE(s->is_animation("Slamdunk"));
    EXPECT_EQ(s->get_frame(), 7);
    EXPECT_EQ(key(kBlackDeath), 0);
    EXPECT_EQ(value(*minion, kNpcHealth), 0);
    EXPECT_EQ(value(*minion, kNpcDrop), 0);
    EXPECT_TRUE(made(kDemoList).empty());
}

// All three sprites meet ground in the same tick, but the first to land moves the key to 1 and
// makes the only actor.
TEST_F(BlackDefeatTest, TheLandingTickMakesOneDefeatActorEvenWithSeveralSprites) {
    working(frames).insert(kBlackDeath, 0);
    ground(1000, 880, 600, 200);
    Sprite* first = sprite(1200, 900);
    Sprite* second = sprite(1300, 900);
    Sprite* high = sprite(1400, 700);
    ground(1380, 690, 40, 60);
    // A negative width is a mirrored sprite, and the actor takes its direction of -1 from it.
    first->set_width(-64);
    TestSoundBank bank;
    bank.hear(frames, {13});
    run_black_defeat(frames);
    EXPECT_EQ(key(kBlackDeath), 1);
    // Taking the fall back would leave the sprite at 900; the limit then lifts it to 848. The high
    // one, at 700, is above the limit and simply stays.
    EXPECT_EQ(first->exact_y, 848) << "no lower than 848";
    EXPECT_EQ(second->exact_y, 848);
    EXPECT_EQ(high->exact_y, 700) << "the fall taken back";
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    const Sprite& actor = *actors[0];
    EXPECT_EQ(value(actor, kDemoUid), first->get_fixed_value());
    EXPECT_EQ(value(actor, kDemoId), 5);
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Defeat");
    EXPECT_EQ(value(actor, kDemoDirection), -1);
    EXPECT_EQ(value(actor, kDemoStayGrounded), 1);
    EXPECT_EQ(value(actor, kDemoAnimEnd), 2);
    EXPECT_EQ(actor.get_x(), 1200);
    EXPECT_EQ(value(*player, kMotherMove1), 20);
    EXPECT_EQ(value(*player, kMotherDirection), 1);
    EXPECT_EQ(value(*view, kReferenceHealth), 100);
    EXPECT_EQ(value(*view_camera, kScrollShake), 15);

    next_tick();
    // Emptied so that the silence checked below is this tick's. With the key at 1, another run
    // neither falls nor repeats the landing.
    TestSoundBank::reset_channels();
    run_black_defeat(frames);
    EXPECT_TRUE(made(kDemoList).empty()) << "landed: no second actor";
    EXPECT_TRUE(TestSoundBank::heard().empty());
    EXPECT_EQ(first->exact_y, 848);
}

// A difficulty of 1 is the switch. The landing still moves the key and sounds, but the health
// stays at 40 where the test above ends with 100.
TEST_F(BlackDefeatTest, TheNoRefillSwitchKeepsThePlayersHealth) {
    working(frames).insert(kBlackDeath, 0);
    ground(1000, 500, 600, 200);
    Sprite* s = sprite(1200, 600);
    set_global(frames, kGlobalDifficulty, 1);
    set_value(*view, kReferenceHealth, 40);
    TestSoundBank bank;
    bank.hear(frames, {13});
    run_black_defeat(frames);
    EXPECT_EQ(key(kBlackDeath), 1);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{13, 0.9, 2}})) << "the landing";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1200)})) << "from the sprite";
    EXPECT_EQ(value(*view, kReferenceHealth), 40);
    EXPECT_EQ(s->exact_y, 600);
}

}  // namespace black_defeat_test
