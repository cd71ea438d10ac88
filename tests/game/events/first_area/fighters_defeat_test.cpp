// The fighters' fight, phase 3: the defeat flash, the explosion chain and
// the blast, the rise out of view, the crash on the middle and the wobble,
// the floor's collapse and the wreck, with what the player hears at each.
#include <gtest/gtest.h>

#include <cmath>

#include "fighters_scene_fixture.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"

namespace fighters_defeat_test {

using fighters_scene_test::FightersSceneTest;
using Heard = level_frame::TestSoundBank::Heard;

class FightersDefeatTest : public FightersSceneTest {
protected:
    FightersDefeatTest() {
        for (int sample : {13, 18, 27, 29, 31, 32}) bank.add_sound(sample);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    }
    // The sounds started by one tick at the clock t.
    std::vector<Heard> heard_at(double t) {
        level_frame::TestSoundBank::reset_channels();
        set_clock(t);
        tick();
        return level_frame::TestSoundBank::heard();
    }
    std::vector<Sprite*> flashes() {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!is_destroyed(e) && value(e, kEffectsType) == kEffectViewOverlay) out.push_back(&e);
        });
        return out;
    }
    // The effects playing that animation, oldest first.
    std::vector<Sprite*> effects(const char* animation) {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!is_destroyed(e) && e.is_animation(animation)) out.push_back(&e);
        });
        return out;
    }

    level_frame::TestSoundBank bank;
};

TEST_F(FightersDefeatTest, TheDefeatFlashFreezesThePlayerAndSettlesTheFloorAndTheFoe) {
    foe->set_x(1000);
    set_value(*pillars[0], kObject162PillarTargetY, 600);
    set_value(*pillars[0], kObject162PillarFollowsBulge, 1);
    set_value(*player_sprite, kRobinIdle, 1);
    const int ground = live(kSolidBlockList);
    view->set_position(320, 90);
    EXPECT_EQ(heard_at(2934), (std::vector<Heard>{{32, 0.6, -7}, {27, 0.6, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "unpanned";
    EXPECT_EQ(clock(), 2940);
    const std::vector<Sprite*> flash = flashes();
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->exact_x, 320) << "at the reference object";
    EXPECT_EQ(flash[0]->exact_y, 90);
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

// One explosion every 6 clock units, at the foe's x - 40 + random(81) and
// y - 40 + random(81) with the y drawn first, then its speed, flying away
// from the foe; the 28th brings the blast.
TEST_F(FightersDefeatTest, TheChainExplodesAroundTheFoeThenItBlasts) {
    foe->set_position(600, 500);
    set_value(*foe, kBossControllerPhaseValue, 0);
    // An explosion draws its y r(81), its x r(81), then its speed r(301):
    // the first from a seed at the top of its y and the foot of its x (which
    // tells the two apart), the next at the tops of its x and its speed.
    random_seed = level_frame::seed_for({{81, 80}, {81, 0}});
    EXPECT_EQ(heard_at(3035), (std::vector<Heard>{{27, 1.4, -10}}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), kLoopChannel);
    EXPECT_EQ(clock(), 3030);
    EXPECT_EQ(value(*foe, kBossControllerPhaseValue), 1);
    const std::vector<Sprite*> explosions = effects("Explosion 2");
    ASSERT_EQ(explosions.size(), 1u);
    const Sprite& explosion = *explosions[0];
    EXPECT_TRUE(explosion.is_animation("Explosion 2"));
    EXPECT_EQ(explosion.exact_x, 600 - 40);
    EXPECT_EQ(explosion.exact_y, 500 + 40);
    EXPECT_EQ(explosion.layer->index, kLayerSprites);
    EXPECT_DOUBLE_EQ(value(explosion, kEffectsMoveDir), std::atan2(-40.0, 40.0) * 180 / M_PI - 180) << "away from the foe";
    EXPECT_EQ(value(camera(frames), kScrollShake), 7);
    EXPECT_TRUE(foe->is_animation("Bulge"));
    EXPECT_EQ(foe->get_frame(), 3);
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{81, 80}, {301, 300}}));
    set_clock(3036);
    tick();
    ASSERT_EQ(effects("Explosion 2").size(), 2u);
    EXPECT_EQ(effects("Explosion 2")[1]->exact_x, 600 + 40);
    EXPECT_EQ(value(*effects("Explosion 2")[1], kEffectsMoveSpeed), 600);
    // Between explosions the body shakes red round the foe, r(25) down
    // then r(25) across, 12 either way, after the tick's three draws
    // before it: from a seed at both tops.
    random_seed = level_frame::seed_for(level_frame::draws_after(3, {{25, 24}, {25, 24}}));
    set_clock(3037);
    tick();
    EXPECT_EQ(body->exact_x, foe->exact_x + 12);
    EXPECT_EQ(body->exact_y, foe->exact_y + 12);
    EXPECT_EQ(body->blend_color.g, 0) << "red";

    set_value(*foe, kBossControllerPhaseValue, 28);
    set_clock(3100);
    tick();
    EXPECT_EQ(clock(), 3150);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{32, 0.6, -7}, {27, 0.6, -7}}))
        << "the explosions' sound paused, the blast's two sounds on the free channels";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "unpanned";
    bool burst = false;
    for (const Sprite* e : effects("Default")) {
        if (e->get_frame() != 12 || value(*e, kEffectsType) == kEffectViewOverlay) continue;
        burst = true;
        EXPECT_EQ(e->exact_x, 600) << "where the foe was before it rose in the same tick";
        EXPECT_EQ(e->exact_y, 500);
        EXPECT_EQ(value(*e, kEffectsOpacity), 125);
        EXPECT_EQ(value(*e, kEffectsSubOpacity), 600);
    }
    EXPECT_TRUE(burst);
    const std::vector<Sprite*> flash = flashes();
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(value(*flash[0], kEffectsOpacity), 75);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 300);
}

TEST_F(FightersDefeatTest, ItRisesOutOfViewTrailingExplosionsThenFallsOnTheMiddleAndCrashes) {
    set_global(frames, kGlobalViewWidth, 1200);
    set_value(*view, kReferenceCameraHeld, 1);
    set_value(*foe, kBossControllerTrail, 3);
    foe->set_position(700, 500);
    // A puff draws its y r(81), its x r(81), then its speed r(101): from a
    // seed at the tops of its y and speed and the foot of its x (which tells
    // the two apart).
    random_seed = level_frame::seed_for({{81, 80}, {81, 0}, {101, 100}});
    set_clock(3149);
    tick();
    EXPECT_DOUBLE_EQ(foe->exact_y, 500 - 800 * frame_delta);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 0);
    EXPECT_EQ(value(*foe, kBossControllerTrail), 0);
    EXPECT_EQ(count_effects("Explosion 1"), 1);
    const std::vector<Sprite*> trail = effects("Explosion 1");
    ASSERT_EQ(trail.size(), 1u);
    EXPECT_EQ(trail[0]->exact_x, 700 - 40) << "drawn after the y";
    EXPECT_EQ(trail[0]->exact_y, 500 + 40) << "from where the foe was before it rose";
    EXPECT_EQ(value(*trail[0], kEffectsMoveSpeed), 200);
    EXPECT_EQ(value(*trail[0], kEffectsMoveDir), 270);
    // The next puff from a seed at the top of its x.
    set_value(*foe, kBossControllerTrail, 3);
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{81, 80}}));
    tick();
    ASSERT_EQ(effects("Explosion 1").size(), 2u);
    EXPECT_EQ(effects("Explosion 1")[1]->exact_x, 700 + 40);

    const double foe_x = foe->exact_x;
    EXPECT_EQ(heard_at(3239), (std::vector<Heard>{{18, 1, -6}}));
    EXPECT_EQ(clock(), 3245);
    EXPECT_EQ(foe->exact_x, 600) << "half the room's width";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, foe_x)}))
        << "from the foe, before the tick moves it to the middle";
    EXPECT_DOUBLE_EQ(foe->exact_y, 1600 * frame_delta) << "falling from 0 in the same tick";

    // The crash puts it on 620 and starts the wobble in the same tick, from
    // angle 0 and amplitude 320.
    foe->set_y(610);
    set_value(*view, kReferenceSceneTimer1, 90);
    EXPECT_EQ(heard_at(3250), (std::vector<Heard>{{31, 0.6, -2}, {27, 0.6, -7}, {29, 0.5, -7}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "the last from the view's middle";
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
    foe->set_position(610, 590);
    // Each of the seven explosions draws its speed r(301) then its way
    // r(360), the first from a seed at both tops.
    random_seed = level_frame::seed_for({{301, 300}, {360, 359}});
    EXPECT_EQ(heard_at(4069), (std::vector<Heard>{{29, 0.5, -4}, {32, 0.6, -7}, {27, 0.6, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "the first from the view's middle";
    EXPECT_EQ(clock(), 4075);
    EXPECT_EQ(flashes().size(), 1u);
    EXPECT_TRUE(player_sprite->is_animation("Flip"));
    EXPECT_EQ(live(kSolidBlockList), 0);
    EXPECT_EQ(value(*foe, kBossControllerGravity), 800);
    EXPECT_FALSE(foe->is_visible());
    EXPECT_EQ(body->layer->index, kLayerFront);
    EXPECT_EQ(count_effects("Explosion 2"), 7);
    const std::vector<Sprite*> explosions = effects("Explosion 2");
    for (const Sprite* e : explosions) {
        EXPECT_EQ(e->exact_x, 610) << "on the foe";
        EXPECT_EQ(e->exact_y, 590);
        EXPECT_EQ(e->layer->index, kLayerFront);
    }
    ASSERT_FALSE(explosions.empty());
    EXPECT_EQ(value(*explosions[0], kEffectsMoveSpeed), 500) << "the speed drawn before the direction";
    EXPECT_EQ(value(*explosions[0], kEffectsMoveDir), 359);
    EXPECT_EQ(live(kObject162List), 24 + 1) << "the hanging bases go";
    for (Sprite* p : pillars) {
        EXPECT_EQ(value(*p, kObject162PillarMoving), 0);
        EXPECT_EQ(value(*p, kObject162PillarFollowsBulge), 0);
        EXPECT_EQ(p->layer->index, kLayerFront);
    }
    // After the explosions' fourteen draws each pillar draws its speed
    // r(401) - 200, and falls by it in the same tick: the first from a seed
    // at its top (the collapse run again).
    random_seed = level_frame::seed_for(level_frame::draws_after(14, {{401, 400}}));
    heard_at(4069);
    EXPECT_DOUBLE_EQ(value(*pillars[0], kObject162PillarTargetY), 200 + 800 * frame_delta);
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
    EXPECT_EQ(heard_at(4100), (std::vector<Heard>{{31, 0.4, 0}, {13, 1, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, sound_pan(frames, player->exact_x)}))
        << "the landing's cry from the player";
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
