// The fighters' fight, phase 3: the defeat flash, the rise out of view, the
// crash on the middle and the wobble, the floor's collapse and the wreck.
#include <gtest/gtest.h>

#include <cmath>

#include "fighters_scene_fixture.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"

namespace fighters_defeat_test {

using fighters_scene_test::FightersSceneTest;

class FightersDefeatTest : public FightersSceneTest {
protected:
    std::vector<Sprite*> flashes() {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!is_destroyed(e) && value(e, kEffectsType) == kEffectViewOverlay) out.push_back(&e);
        });
        return out;
    }
};

TEST_F(FightersDefeatTest, TheDefeatFlashFreezesThePlayerAndSettlesTheFloorAndTheFoe) {
    foe->set_x(1000);
    set_value(*pillars[0], kObject162PillarTargetY, 600);
    set_value(*pillars[0], kObject162PillarFollowsBulge, 1);
    set_value(*player_sprite, kRobinIdle, 1);
    const int ground = live(kSolidBlockList);
    set_clock(2934);
    tick();
    EXPECT_EQ(clock(), 2940);
    const std::vector<Sprite*> flash = flashes();
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(value(*flash[0], kEffectsOpacity), 150);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 600);
    EXPECT_EQ(flash[0]->get_frame(), kEffectsWhiteFrame);
    EXPECT_EQ(flash[0]->get_scaled_width(), 1280);
    EXPECT_EQ(flash[0]->get_scaled_height(), 720);
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 0);
    EXPECT_EQ(value(*pillars[0], kObject162PillarTargetY), 640);
    EXPECT_EQ(value(*pillars[0], kObject162PillarFollowsBulge), 0);
    EXPECT_EQ(foe->exact_x, 928) << "kept off the right wall";
    EXPECT_EQ(live(kSolidBlockList), ground - 2) << "the two end ramps go";
    tick();
    EXPECT_EQ(flashes().size(), 1u) << "once";

    foe->set_x(100);
    set_clock(2934);
    tick();
    EXPECT_EQ(foe->exact_x, 352) << "and off the left one";
}

TEST_F(FightersDefeatTest, ItRisesOutOfViewTrailingExplosionsThenFallsOnTheMiddleAndCrashes) {
    set_global(frames, kGlobalViewWidth, 1200);
    set_value(*view, kReferenceCameraHeld, 1);
    set_value(*foe, kBossControllerTrail, 3);
    foe->set_y(500);
    set_clock(3149);
    tick();
    EXPECT_DOUBLE_EQ(foe->exact_y, 500 - 800 * frame_delta);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 0);
    EXPECT_EQ(value(*foe, kBossControllerTrail), 0);
    EXPECT_EQ(count_effects("Explosion 1"), 1);

    set_clock(3239);
    tick();
    EXPECT_EQ(clock(), 3245);
    EXPECT_EQ(foe->exact_x, 600) << "half the room's width";
    EXPECT_DOUBLE_EQ(foe->exact_y, 1600 * frame_delta) << "falling from 0 in the same tick";

    // The crash puts it on 620 and starts the wobble in the same tick, from
    // angle 0 and amplitude 320.
    foe->set_y(610);
    set_value(*view, kReferenceSceneTimer1, 90);
    set_clock(3250);
    tick();
    EXPECT_EQ(clock(), 3280);
    EXPECT_DOUBLE_EQ(value(*view, kReferenceSceneTimer1), 200 * frame_delta);
    const double amplitude = 320 - 100 * frame_delta;
    EXPECT_DOUBLE_EQ(value(*foe, kBossControllerPhaseValue), amplitude);
    EXPECT_DOUBLE_EQ(foe->exact_y, 640 + amplitude * std::sin(200 * frame_delta * M_PI / 180));
    EXPECT_EQ(value(*view, kReferenceSceneTimer3), 640 + view->exact_x);
    EXPECT_EQ(value(camera(frames), kScrollShake), 25);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    EXPECT_TRUE(player_sprite->is_animation("Balance"));
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLastCell), -8);
    for (Sprite* p : pillars) EXPECT_EQ(value(*p, kObject162PillarFollowsBulge), 1);
}

TEST_F(FightersDefeatTest, TheWobbleTurnsAt200ADegreesASecondAndDiesDown) {
    struct Case {
        double angle, amplitude;
    };
    for (const Case& c : {Case{80, 320}, Case{359, 320}, Case{170, 50}}) {
        SCOPED_TRACE(c.angle);
        set_value(*view, kReferenceSceneTimer1, c.angle);
        set_value(*foe, kBossControllerPhaseValue, c.amplitude);
        player_sprite->set_animation_speed(1);
        const double y = foe->exact_y;
        set_clock(3300);
        tick();
        const double turned = c.angle + 200 * frame_delta;
        const double angle = turned >= 360 ? turned - 360 : turned;
        EXPECT_DOUBLE_EQ(value(*view, kReferenceSceneTimer1), angle);
        const double amplitude = c.amplitude - 100 * frame_delta;
        EXPECT_DOUBLE_EQ(value(*foe, kBossControllerPhaseValue), amplitude);
        EXPECT_DOUBLE_EQ(foe->exact_y, 640 + amplitude * std::sin(angle * M_PI / 180));
        EXPECT_DOUBLE_EQ(value(*view, kReferenceSceneTimer2), y + 20) << "the bulge under it before it moves";
        EXPECT_EQ(player_sprite->speed == 7, c.amplitude < 64) << "the player sways slower";
    }
}

TEST_F(FightersDefeatTest, ThePlayerLooksScaredAtTheFoeThenItTurnsShifty) {
    foe->set_x(300);
    player->set_x(600);
    set_value(*foe, kBossControllerPhaseValue, 0);
    set_clock(3539);
    tick();
    EXPECT_EQ(clock(), 3545);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    EXPECT_EQ(player_sprite->get_frame(), 7);
    EXPECT_EQ(value(*player, kMotherDirection), -1);
    set_clock(3589);
    tick();
    EXPECT_EQ(clock(), 4000);
    EXPECT_TRUE(foe->is_animation("Shifty"));
}

TEST_F(FightersDefeatTest, TheCollapseTakesTheFloorAwayAndThePillarsFallFromIt) {
    set_clock(4069);
    tick();
    EXPECT_EQ(clock(), 4075);
    EXPECT_EQ(flashes().size(), 1u);
    EXPECT_TRUE(player_sprite->is_animation("Flip"));
    EXPECT_EQ(live(kSolidBlockList), 0);
    EXPECT_EQ(value(*foe, kBossControllerGravity), 800);
    EXPECT_FALSE(foe->is_visible());
    EXPECT_EQ(body->layer->index, kLayerFront);
    EXPECT_EQ(count_effects("Explosion 2"), 7);
    EXPECT_EQ(live(kObject162List), 24 + 1) << "the hanging bases go";
    for (Sprite* p : pillars) {
        EXPECT_EQ(value(*p, kObject162PillarMoving), 0);
        EXPECT_EQ(value(*p, kObject162PillarFollowsBulge), 0);
        EXPECT_EQ(p->layer->index, kLayerFront);
    }
    // Falling by its own speed, gathering the foe's gravity.
    Sprite& p = *pillars[3];
    set_value(p, kObject162PillarTargetY, -150);
    p.set_y(640);
    tick();
    EXPECT_DOUBLE_EQ(p.exact_y, 640 - 150 * frame_delta);
    EXPECT_DOUBLE_EQ(value(p, kObject162PillarTargetY), -150 + 800 * frame_delta);
    const level_frame::Followed fallen(p);
    p.set_y(frames.frame_height + 10);
    tick();
    EXPECT_FALSE(fallen.alive(frames)) << "below the room";
}

TEST_F(FightersDefeatTest, TheFallingFoeLandsAsAGreyWreckAndThePlayerThumpsDown) {
    // As the collapse leaves it: falling, hidden.
    set_value(*foe, kBossControllerSpeedY, 300);
    set_value(*foe, kBossControllerGravity, 800);
    foe->set_visible(false);
    foe->set_position(-500, -500);
    player_sprite->set_animation("Flip");
    set_value(*player, kMotherAir, 1);
    set_clock(4100);
    tick();
    EXPECT_NE(value(*foe, kBossControllerSpeedY), 0) << "in the air";
    EXPECT_EQ(value(*foe, kBossControllerGravity), 800);
    EXPECT_TRUE(player_sprite->is_animation("Flip"));

    foe->set_position(600, 700);  // in the floor's ground
    set_value(*player, kMotherAir, 0);
    set_clock(4100);
    tick();
    EXPECT_EQ(value(*foe, kBossControllerSpeedY), 0);
    EXPECT_EQ(value(*foe, kBossControllerGravity), 0);
    EXPECT_EQ(body->blend_color.r, 127);
    EXPECT_EQ(body->blend_color.g, 127);
    EXPECT_EQ(body->blend_color.b, 127);
    EXPECT_EQ(body->layer->index, kLayerSprites);
    EXPECT_EQ(body->angle, 360 - 22);
    EXPECT_TRUE(player_sprite->is_animation("Thump"));
    EXPECT_EQ(player_sprite->speed, 12);
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 8);
}

}  // namespace fighters_defeat_test
