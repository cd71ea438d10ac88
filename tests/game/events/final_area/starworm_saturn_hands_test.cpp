#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "tests/game/events/final_area/hand_attack_fixture.h"

namespace starworm_saturn_hands_test {

using starworm_fixture::kCentre;

// The hanging hand (6) and the Saturn volley (7), with the keys they read
// besides the animations' own, the hands' twins and the story's choice
// about Polro.
class SaturnHandsTest : public starworm_fixture::HandAttackTest {
protected:
    SaturnHandsTest() {
        for (StoreKey key : {kBattleRed, kBattleShakes, kFromX, kFromY, kFromA, kBattleHangX, kBattleHangY}) {
            w.insert(key, 0);
        }
        p.insert(kPolroChoice, 0);
        right_twin = &hand(kBattlePartRightTwin, 1, 1530);
        left_twin = &hand(kBattlePartLeftTwin, -1, 1030);
        player().set_position(1100, 1300);
    }
    void swing_frame(int frame) {
        Sprite& robin = player_sprite(frames);
        robin.set_animation("Swing Wrench");
        robin.force_frame(frame);
    }
    // Ticks until the animation hands over (at most `limit`): how many ran,
    // and the falling bolts released meanwhile.
    int run(double animation, int limit, std::vector<Sprite*>* bolts = nullptr) {
        int ticks = 0;
        while (w.number(kBattleAnim) == animation && ticks < limit) {
            for (Sprite* e : animate(kEffectsList)) {
                if (bolts != nullptr && value(*e, kEffectsType) == kFallingBoltEffect) bolts->push_back(e);
            }
            ++ticks;
        }
        return ticks;
    }
    Sprite* right_twin = nullptr;
    Sprite* left_twin = nullptr;
};

TEST_F(SaturnHandsTest, TheFirstTickMakesTheEmitterAndTheHangPointBehindThePlayer) {
    left_twin->set_visible(false);
    start(6, 0, 0);
    std::vector<Sprite*> effects = animate(kEffectsList);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(value(*effects[0], kEffectsType), kSaturnEmitterEffect);
    EXPECT_EQ(effects[0]->get_scaled_width(), 0);
    EXPECT_LT(effects[0]->get_index_in_layer(), player_sprite(frames).get_index_in_layer());
    EXPECT_TRUE(left_twin->is_visible());
    EXPECT_EQ(value(*right, kRigParentPart), 0);
    const FrameObject* point = first_instance_where<FrameObject>(frames, kObject162List, [](const FrameObject& o) {
        return is_object162_kind(o, kKindPart) && value(o, kObject162ValueN) == 1;
    });
    ASSERT_NE(point, nullptr);
    // The next tick it rides on the right hand.
    animate();
    EXPECT_EQ(point->get_x(), right->get_x());
    EXPECT_EQ(value(*point, kObject162ValueE), right->get_x());
}

// A swing is a blow on the first tick of "Swing Wrench" past frame 8,
// hanging or not, and not again until another animation shows; its sound
// is heard from the player (at 1100: its offset from the view's middle,
// 544 here, over 22).
TEST_F(SaturnHandsTest, EachSwingCountsOnce) {
    sounds.hear(frames, {38});
    start(6, 0, 50);
    swing_frame(9);
    level_frame::TestSoundBank::reset_channels();
    animate();
    EXPECT_EQ(w.number(kBattleHand), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(38), (level_frame::TestSoundBank::Heard{38, 0.9, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(1100.0f - 544.0f) / 22.0f}));
    EXPECT_EQ(w.number(kBattleRed), -16);
    EXPECT_EQ(global(frames, kGlobalHitPause), 20);
    swing_frame(12);
    animate();
    EXPECT_EQ(w.number(kBattleHand), 1) << "held";
    player_sprite(frames).set_animation("Stand");
    animate();
    EXPECT_EQ(w.number(kBattleAnimVar3), 0);
    swing_frame(8);
    animate();
    EXPECT_EQ(w.number(kBattleHand), 1) << "not past frame 8";
    swing_frame(9);
    animate();
    EXPECT_EQ(w.number(kBattleHand), 2);
}

// The third blow breaks the hand on the next tick (sounds 78 at 0.8 and 100
// at 0.6), throwing it off on the collisions layer: frame 19 of Default3,
// heading 300 at -2400, falling by -800, spinning by -400, dying by 200.
// It bursts where it hung: in front, a ring of ten "Explosion 2" (kind 15,
// its particles' 600 and 1600) and a red flash at frame 12 fading from
// 110 by 200, then a red flash over the view (type 16) fading from 50 by
// 80.
// The spread follows and hands over to phase 2.
TEST_F(SaturnHandsTest, TheBreakComesTheTickAfterTheThirdAndEndsInPhaseTwo) {
    sounds.hear(frames, {78, 100});
    Sprite& emitter = effect_of_type(kSaturnEmitterEffect, 500, 500);
    start(6, 0, 300);
    w.set(kBattleHand, 2);
    swing_frame(9);
    animate();
    EXPECT_EQ(w.number(kBattleHand), 3);
    EXPECT_EQ(w.number(kBattleAnimAdd), 300);
    animate();
    EXPECT_EQ(w.number(kBattleHand), 100);
    EXPECT_EQ(w.number(kBattleAnimAdd), 1000);
    EXPECT_EQ(w.number(kBattleAnimVar2), 1);
    EXPECT_EQ(value(emitter, kEffectsResize), -150);
    level_frame::TestSoundBank::reset_channels();
    std::vector<Sprite*> thrown;
    std::vector<Sprite*> flashes;
    for (Sprite* e : animate(kEffectsList)) {
        if (layer_index_of(*e) == kLayerCollisions) thrown.push_back(e);
        if (layer_index_of(*e) == kLayerFront || layer_index_of(*e) == kLayerHud) flashes.push_back(e);
    }
    const std::vector<Sprite*> rings =
        live_instances(kRandomsList, [](const Sprite& r) { return layer_index_of(r) == kLayerFront; });
    ASSERT_EQ(rings.size(), 1u);
    const Sprite& ring = *rings[0];
    EXPECT_EQ((std::vector<int>{ring.get_x(), ring.get_y()}), (std::vector<int>{1530, 1092}));
    EXPECT_EQ(string(ring, kRandomsStrString), "Explosion 2");
    EXPECT_EQ((std::vector<double>{value(ring, kRandomsValue2), value(ring, kRandomsValue1),
                                   value(ring, kRandomsValue8), value(ring, kRandomsValue9)}),
              (std::vector<double>{15, 10, 600, 1600}));
    ASSERT_EQ(flashes.size(), 2u);
    const Sprite& flash = *flashes[0];
    EXPECT_EQ(layer_index_of(flash), kLayerFront);
    EXPECT_EQ((std::vector<int>{flash.get_x(), flash.get_y(), flash.get_frame()}), (std::vector<int>{1530, 1092, 12}));
    EXPECT_EQ((std::vector<double>{value(flash, kEffectsOpacity), value(flash, kEffectsSubOpacity)}),
              (std::vector<double>{110, 200}));
    const Sprite& view_flash = *flashes[1];
    EXPECT_EQ(layer_index_of(view_flash), kLayerHud);
    EXPECT_EQ((std::vector<int>{view_flash.get_x(), view_flash.get_y()}), (std::vector<int>{1530, 1092}));
    EXPECT_EQ(value(view_flash, kEffectsType), 16);
    level_frame::expect_view_flash(view_flash, 50, 80);
    for (const Sprite* f : flashes) {
        EXPECT_EQ((std::vector<int>{f->blend_color.r, f->blend_color.g, f->blend_color.b}),
                  (std::vector<int>{255, 0, 0}));
    }
    ASSERT_EQ(thrown.size(), 1u) << "the hand flies off";
    const Sprite& thrown_hand = *thrown[0];
    EXPECT_EQ(thrown_hand.get_x(), 1530);
    EXPECT_EQ(thrown_hand.get_y(), 1092);
    EXPECT_TRUE(thrown_hand.is_animation("Default3"));
    EXPECT_EQ(thrown_hand.get_frame(), 19);
    EXPECT_EQ((std::vector<double>{value(thrown_hand, kEffectsMoveDir), value(thrown_hand, kEffectsMoveSpeed),
                                   value(thrown_hand, kEffectsGravity), value(thrown_hand, kEffectsLife),
                                   value(thrown_hand, kEffectsDeath), value(thrown_hand, kEffectsAngle)}),
              (std::vector<double>{300, -2400, -800, 1, 200, -400}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{78, 0.8, 0}, {100, 0.6, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
    EXPECT_EQ(w.number(kBattleHand), 101);
    EXPECT_TRUE(is_destroyed(*right_twin));
    EXPECT_FALSE(right->is_visible());
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 80);
    EXPECT_EQ(w.number(kBattleAnimAdd), 1010);
    EXPECT_EQ(value(*left, kRigGoalX), kCentre - 460);
    EXPECT_EQ(value(*right, kRigEasingRate), 4.5);
    w.set(kBattleAnimAdd, 1099);
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 0);
    EXPECT_EQ(w.number(kBattlePhase), 2);
}

struct ShotCase {
    double polro;
    std::size_t bolts;
    double damager;
};

// Without swings the clock waits at 300 and the left hand fires every 80
// units from 140, each shot shaking the view (10, 20) with sounds 87 at 1.8
// and 89 at 0.75, heard from the left hand (at 1030: its offset from the
// view's middle, 544 here, over 22); the bolts' damage by the choice, none
// without one, each on the sprites' layer moving at 400 and dying by 160,
// from the emitter toward the player (at 1300 down, half its height of 96
// left of its x).
TEST_F(SaturnHandsTest, WithoutSwingsTheClockWaitsAndTheLeftHandKeepsFiring) {
    sounds.hear(frames, {87, 89});
    for (const ShotCase& c : {ShotCase{-1, 4, 10}, ShotCase{1, 4, 15}, ShotCase{0, 0, 0}}) {
        p.set(kPolroChoice, c.polro);
        start(6, 0, 0);
        w.set(kBattleAnimVar1, 0);
        std::vector<Sprite*> bolts;
        run(6, 400, &bolts);
        EXPECT_EQ(w.number(kBattleAnimAdd), 300);
        EXPECT_EQ(w.number(kBattleAnim), 6);
        ASSERT_EQ(bolts.size(), c.bolts) << c.polro;
        for (const Sprite* bolt : bolts) {
            EXPECT_EQ(value(*bolt, kEffectsDamager), c.damager);
            EXPECT_TRUE(bolt->is_animation("His Saturn"));
            EXPECT_EQ(value(*bolt, kEffectsMoveSpeed), 400);
            EXPECT_EQ(value(*bolt, kEffectsDeath), 160);
            EXPECT_EQ(layer_index_of(*bolt), kLayerSprites);
            EXPECT_EQ(bolt->get_x(), 10) << "from the emitter, where it was made";
            EXPECT_EQ(bolt->get_y(), 10);
            EXPECT_NEAR(value(*bolt, kEffectsMoveDir), degrees_atan2(1300 - 10, 1100 - 96 / 2 - 10), 1e-5)
                << "as far as the string carries it";
        }
        EXPECT_EQ(value(camera(frames), kScrollShake), 10) << "the hand fires all the same";
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
        EXPECT_EQ(level_frame::TestSoundBank::heard(87), (level_frame::TestSoundBank::Heard{87, 1.8, 0}));
        EXPECT_EQ(level_frame::TestSoundBank::heard(89), (level_frame::TestSoundBank::Heard{89, 0.75, 0}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  std::vector<double>(level_frame::TestSoundBank::heard().size(), (1030.0f - 544.0f) / 22.0f));
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
    }
}

struct LimitCase {
    double player_x;
    double goal_x;
};

// The left hand hovers half-way toward the player, within its limit, and
// shakes r(11) - 5.
TEST_F(SaturnHandsTest, TheLeftHandHoversUnderThePlayerWithinItsLimit) {
    for (const LimitCase& c : {LimitCase{1180, 1230}, LimitCase{5000, kCentre + 32}, LimitCase{-5000, 0}}) {
        for (double animation : {6.0, 7.0}) {
            player().set_position(c.player_x, 1300);
            start(animation, 0, 50);
            set_value(*left, kRigAfterimageTimer, 20);
            random_seed = level_frame::seed_for({{11, 10}});
            animate();
            EXPECT_EQ(value(*left, kRigGoalX), c.goal_x) << c.player_x << " in " << animation;
            EXPECT_EQ(value(*left, kRigExtraAngle), 5) << "shaking r(11) - 5, at the top of the draw";
            EXPECT_EQ(value(*left_twin, kRigGoalX), c.goal_x);
            EXPECT_EQ(value(*left, kRigAfterimageTimer), 0);
        }
    }
}

struct VolleyCase {
    double phase;
    int ticks;
    std::size_t bolts;
};

// In phase 3 the volley ends at 150 having fired once; otherwise at 300
// after four shots. The right hand stays out at the side.
TEST_F(SaturnHandsTest, TheVolleyFiresFourTimesOrOnceInTheLastPhase) {
    p.set(kPolroChoice, -1);
    for (const VolleyCase& c : {VolleyCase{2, 300, 4}, VolleyCase{3, 150, 1}}) {
        w.set(kBattlePhase, c.phase);
        start(7, 0, 0);
        w.set(kBattleAnimVar1, 0);
        std::vector<Sprite*> bolts;
        EXPECT_EQ(run(7, 400, &bolts), c.ticks) << c.phase;
        EXPECT_EQ(bolts.size(), c.bolts);
        EXPECT_EQ(w.number(kBattleAnim), 0);
        EXPECT_EQ(value(*right, kRigGoalX), kCentre + 400);
        each_instance(frames, kEffectsList, [](Sprite& e) {
            if (value(e, kEffectsType) == kSaturnEmitterEffect) {
                EXPECT_EQ(value(e, kEffectsResize), -150) << "shrunk at the end";
            }
            e.destroy();
        });
        frames.process_destroy_queue();
    }
}

}  // namespace starworm_saturn_hands_test
