// Tolo in the helicopter fight: his walk at a middle distance and the
// arena's limits, his run for cover and the crouch there, his slide, fall
// and getting up after a knock-down, his sprites kept on his body, and the
// shake while he is stunned.
#include <vector>

#include "game/definitions/values/object246.h"
#include "runtime/random.h"
#include "tests/game/events/wasteland/heli_fixture.h"

namespace {

using heli::tolo_mode;
using heli_test::HeliFixture;

class Tolo : public HeliFixture {
public:
    Tolo() { insert_keys(); }
    Sprite* tolo_in(double mode, double add, double x, double y = 560) {
        Sprite* npc = tolo(x, y);
        keys().set(kToloMode, mode);
        keys().set(kToloAdd, add);
        return npc;
    }
    double add() { return keys().number(kToloAdd); }
};

class ToloTest : public Tolo, public ::testing::Test {};

TEST_F(ToloTest, HeWalksToAMiddleDistanceAndTurnsBackAtTheArenasLimits) {
    struct Case {
        const char* name;
        double x, player, moving, direction;
    };
    const Case cases[] = {
        {"at 300 he stands", 3500, 3800, 0, 1},          {"closer he walks away", 3500, 3799.9, 1, -1},
        {"at 356 he walks up", 3500, 3856, 1, 1},        {"the right limit", 4216, 4700, 0, -1},
        {"the right limit, facing left", 4216, 3700, 1, -1}, {"the left limit", 2824, 2300, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Tolo f;
        Sprite* npc = f.tolo_in(heli::kToloWalking, 50, k.x);
        f.player->set_x(k.player);
        f.update_tolo();
        EXPECT_EQ(value(*npc, kNpcMoving), k.moving);
        EXPECT_EQ(value(*npc, kNpcDirection), k.direction);
    }
}

TEST_F(ToloTest, HeRunsLowAndImmuneToTheNearerCoverAndCrouchesThere) {
    Sprite* npc = tolo_in(heli::kToloCover, 0, 3500, 500);
    set_value(*npc, kNpcSpeed2, 300);
    set_value(*npc, kNpcHealth, 480);
    update_tolo();
    EXPECT_EQ(npc->exact_y, 560.0);
    EXPECT_EQ(value(*npc, kNpcY), 560.0);
    EXPECT_EQ(value(*npc, kNpcSpeed2), 0.0);
    // Left of the middle: toward the left cover at 400 a second.
    EXPECT_EQ(value(*npc, kNpcDirection), -1.0);
    EXPECT_NEAR(npc->exact_x, 3500 - 400.0 / 60, 1e-9);
    EXPECT_EQ(value(*npc, kNpcX), npc->exact_x);
    EXPECT_EQ(value(*npc, kNpcHeight), 16.0);
    EXPECT_EQ(value(*npc, kNpcEnabled), 0.0);
    EXPECT_EQ(value(*npc, kNpcHealth), 500.0);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "");
    EXPECT_TRUE(tolo_sprite->is_animation("Run"));
    EXPECT_EQ(add(), 0.0);

    // Right of the middle toward the right cover; within 16 of it he crouches.
    Tolo f;
    Sprite* other = f.tolo_in(heli::kToloCover, 0, 3860);
    f.update_tolo();
    EXPECT_EQ(value(*other, kNpcDirection), 1.0);
    EXPECT_EQ(f.add(), 1.0);
    EXPECT_TRUE(f.tolo_sprite->is_animation("Crouch"));
    EXPECT_EQ(value(*other, kNpcEnabled), 0.0);
}

TEST_F(ToloTest, HeHoldsTheCrouchUntilTheHoverAndIsUpAtItsSeventhFrame) {
    Sprite* npc = tolo_in(heli::kToloCover, 1, 3168);
    tolo_sprite->set_animation("Crouch");
    tolo_sprite->force_frame(4);
    keys().set(kHeliMode, heli::kEvasion);
    update_tolo();
    EXPECT_EQ(add(), 1.0);
    EXPECT_EQ(tolo_sprite->get_frame(), 4);
    EXPECT_EQ(value(*npc, kNpcEnabled), 0.0);

    // The hover again, but still retreating: he stays down.
    keys().set(kHeliMode, heli::kHover);
    keys().set(kHeliMode4, heli::kRetreatFrom);
    update_tolo();
    EXPECT_EQ(add(), 1.0);
    keys().set(kHeliMode4, 0);
    update_tolo();
    EXPECT_EQ(add(), 2.0);

    tolo_sprite->force_frame(6);
    update_tolo();
    EXPECT_EQ(tolo_mode(frames), heli::kToloCover);
    EXPECT_EQ(value(*npc, kNpcEnabled), 1.0);
    EXPECT_EQ(value(*npc, kNpcHeight), 96.0);
    tolo_sprite->force_frame(7);
    update_tolo();
    EXPECT_EQ(tolo_mode(frames), heli::kToloWalking);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), heli::kToloWeaknesses);
    // A third of the throw time of 150, before the walking tick's own count.
    EXPECT_GE(add(), 50.0);
    EXPECT_LT(add(), 52.0);
}

TEST_F(ToloTest, TheWarningsFollowHisSpritesInCover) {
    tolo_in(heli::kToloCover, 1, 3168);
    Sprite* second = make(kNToloList, 3300, 560);
    std::vector<Sprite*> warnings;
    for (int i = 0; i < 3; ++i) {
        Sprite* w = make(kEffectsList, 0, 100);
        set_value(*w, kEffectsType, kPlacedMarkEffect);
        warnings.push_back(w);
    }
    update_tolo();
    // Placed before the sprites follow him: each warning at its sprite's x
    // as the tick found it, the third back at the first sprite.
    EXPECT_EQ(warnings[0]->exact_x, 3168.0);
    EXPECT_EQ(warnings[1]->exact_x, 3300.0);
    EXPECT_EQ(warnings[2]->exact_x, 3168.0);
    EXPECT_EQ(second->exact_x, 3168.0) << "both sprites then follow the one companion";
}

TEST_F(ToloTest, KnockedDownHeSlidesUnlessBlockedLandsUnderStarsAndLies) {
    give_effects({"Default", "Stars"});
    // Down as the knock-down leaves him: standing still, facing the player.
    Sprite* npc = tolo_in(heli::kToloDown, 0, 3500);
    set_value(*npc, kNpcMoving, 0);
    enemy_test::Ears ears(frames);
    update_tolo();
    EXPECT_EQ(add(), 2.0) << "landed, then counting in the same tick";
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{24, 2, -3}, {63, 1, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 3500))) << "from Tolo";
    EXPECT_TRUE(tolo_sprite->is_animation("Lie"));
    const std::vector<Sprite*> stars = effects_of(kStarsEffect);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->get_x(), double_to_int(npc->exact_x));
    EXPECT_EQ(stars[0]->get_y(), 560 - 64);
    EXPECT_EQ(layer_index_of(*stars[0]), layer_index_of(*tolo_sprite));
    EXPECT_TRUE(stars[0]->is_animation("Stars"));
    EXPECT_EQ(value(*view_camera, kScrollShake), 6.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20.0);

    // Lying until 125, then crouching: the stars go with the hint.
    keys().set(kToloAdd, 124.5);
    update_tolo();
    EXPECT_EQ(add(), 130.0);
    EXPECT_TRUE(tolo_sprite->is_animation("Crouch"));
    EXPECT_EQ(tolo_sprite->get_frame(), 4);
    EXPECT_TRUE(effects_of(kStarsEffect).empty());

    // Up at 142, healed and hurtable, his throw timer at two thirds.
    set_value(*npc, kNpcHealth, 200);
    set_string(*npc, kNpcStrWeaknesses, "");
    keys().set(kToloAdd, 141.5);
    update_tolo();
    EXPECT_EQ(tolo_mode(frames), heli::kToloWalking);
    EXPECT_EQ(value(*npc, kNpcHealth), 500.0);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), heli::kToloWeaknesses);
    EXPECT_TRUE(tolo_sprite->is_animation("Default"));
    EXPECT_GE(add(), 150 * 0.66);
    EXPECT_LT(add(), 150 * 0.66 + 2);

    // A slide into a wall is undone.
    struct Case {
        bool wall;
        double x_after;
    };
    for (const Case& k : {Case{false, 3500 - 360.0 / 60}, Case{true, 3500}}) {
        SCOPED_TRACE(k.wall);
        Tolo f;
        Sprite* sliding = f.tolo_in(heli::kToloDown, 0, 3500);
        set_value(*sliding, kNpcAir, 1);
        sliding->update_image();
        if (k.wall) {
            Sprite* wall = f.make(kSolidBlockList, 3490, 560);
            wall->update_image();
        }
        f.update_tolo();
        EXPECT_NEAR(sliding->exact_x, k.x_after, 1e-9);
        EXPECT_EQ(value(*sliding, kNpcX), sliding->exact_x);
        EXPECT_EQ(f.add(), 0.0);
    }
}

TEST_F(ToloTest, HisSpritesAndActorFollowHimAndShakeBlueWhileStunned) {
    Sprite* npc = tolo_in(heli::kToloCover, 1, 3168.4, 560.5);
    set_value(*npc, kNpcDirection, -1);
    Sprite* actor = first_instance_where(frames, kDemoList, value_equals(kDemoId, 1));
    ASSERT_NE(actor, nullptr);
    update_tolo();
    EXPECT_EQ(actor->exact_x, 3168.0);
    EXPECT_EQ(actor->exact_y, 561.0);
    EXPECT_EQ(tolo_sprite->exact_x, 3168.0);
    EXPECT_FLOAT_EQ(tolo_sprite->get_scaled_width(), -2.0f * static_cast<float>(tolo_sprite->get_image_width()));
    EXPECT_EQ(tolo_sprite->blend_color.b, 255);
    EXPECT_EQ(tolo_sprite->blend_color.r, 255);

    struct Case {
        double vulnerable;
        bool shaken;
    };
    for (const Case& k : {Case{-10, true}, Case{-24.9, true}, Case{-25, false}, Case{-9.9, false}}) {
        SCOPED_TRACE(k.vulnerable);
        set_value(*npc, kNpcVulnerable, k.vulnerable);
        // From a seed at the tops of both draws, r(17) - 8 down, then across.
        random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
        update_tolo();
        EXPECT_EQ(tolo_sprite->exact_x, 3168 + (k.shaken ? 8 : 0));
        EXPECT_EQ(tolo_sprite->exact_y, 561 + (k.shaken ? 8 : 0));
        EXPECT_EQ(tolo_sprite->blend_color.r, k.shaken ? 14 : 255);
        EXPECT_EQ(tolo_sprite->blend_color.g, k.shaken ? 134 : 255);
        EXPECT_EQ(tolo_sprite->blend_color.b, k.shaken ? 254 : 255);
    }
}

}  // namespace
