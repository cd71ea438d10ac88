// The city boss's ball over its ticks: the gather, the pop and the fall,
// the landing toward the player, the roll and its pushes, the leap back,
// the second gather that re-forms the creature, and the contact.
#include <vector>

#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "tests/game/events/stronghold_city/mother_moves_fixture.h"

namespace mother_ball_test {

using mother_moves_test::MotherMovesFixture;
using mother_moves_test::Places;
using mother_moves_test::Sounds;

class BallFixture : public MotherMovesFixture {
public:
    BallFixture() {
        set_key(kMotherBall, kMotherBallInPlay);
        set_key(kMotherBall2, 0);
        set_key(kMotherBall3, 0);
        // Far from the ball, unless a case says otherwise.
        player->set_position(1000, 400);
    }
    // The ball rolling at (x, ground - 200) toward +x at that speed.
    void rolling(double x, double speed) {
        set_key(kMotherBall2, 500);
        set_key(kMotherBall3, speed);
        set_key(kMotherMainD, 1);
        set_key(kMotherBallX, x);
        set_key(kMotherBallY, key(kMotherGround) - 200);
    }
    Sprite* hit_box(double x, double y, double damage_type, double target = kHitEnemies) {
        Sprite* box = make(kRandomsList, static_cast<int>(x), static_cast<int>(y));
        set_value(*box, kRandomsType, kHitBoxType);
        set_value(*box, kRandomsValue2, 5);
        set_value(*box, kRandomsValue3, target);
        set_value(*box, kRandomsDamageType, damage_type);
        return box;
    }
    int phase_ticks(double until_clock_at_least) {
        return ticks_until([&] { ball(); }, [&] { return key(kMotherBall2) >= until_clock_at_least; });
    }
};

class MotherBallTest : public ::testing::Test, public BallFixture {};

// The first tick starts the ball at the main point; the gather pops after
// about 0.6 s (1.8 s while the player is in a scene), throwing the ball up;
// it falls to 200 above the floor and turns toward the player.
TEST_F(MotherBallTest, TheBallGathersPopsFallsAndLandsFacingThePlayer) {
    for (double scene : {0.0, 1.0}) {
        SCOPED_TRACE(scene);
        BallFixture f;
        set_value(*f.player, kMotherCutscene, scene);
        f.set_key(kMotherMainX, 4500);
        f.set_key(kMotherMainY, 300);
        // The ball's turn r(360), then each bit's spin r(400) - 200, speed
        // r(600) - 300 and way r(360): one run draws the turn and the first
        // spin at their tops, the other the first speed and way (a draw of
        // r(1) is 0 from any seed, so it pins nothing).
        random_seed = level_frame::seed_for(scene == 0 ? level_frame::Draws{{360, 359}, {400, 399}}
                                                       : level_frame::Draws{{1, 0}, {1, 0}, {600, 599}, {360, 359}});
        set_value(*f.view_camera, kScrollShake, 0);
        f.tick([&] { f.ball(); });
        EXPECT_EQ(f.key(kMotherBallX), 4500);
        EXPECT_EQ(f.heard(), (Sounds{{29, 0.75, -5}}));
        EXPECT_EQ(f.pans(), (std::vector<double>{f.from_boss()}));
        EXPECT_EQ(f.shake(), 10);
        EXPECT_EQ(f.places_made(kEffectsList), (Places(3, {4500, 300}))) << "the bits, at the ball";
        const Sprite& bit = *f.level_frame::LevelFrameFixture::made(kEffectsList)[0];
        if (scene == 0) {
            EXPECT_EQ(f.key(kMotherBallAngle), 359);
            EXPECT_EQ(value(bit, kEffectsAngle), 199);
        } else {
            EXPECT_EQ(value(bit, kEffectsMoveSpeed), 299);
            EXPECT_EQ(value(bit, kEffectsMoveDir), 359);
        }
        set_value(*f.view_camera, kScrollShake, 0);
        const int gather = 1 + f.ticks_until([&] { f.ball(); }, [&] { return f.key(kMotherBall2) >= 200; });
        EXPECT_NEAR(gather, scene == 1 ? 108 : 36, 2);
        EXPECT_LT(f.key(kMotherBall3), -700) << "thrown up";
        EXPECT_EQ(f.key(kMotherBallSizeX), 0);
        EXPECT_EQ(f.heard(), (Sounds{{34, 0.85, -10}, {90, 0.75, 0}})) << "the pop";
        EXPECT_EQ(f.pans(), std::vector<double>(2, f.from_boss())) << "the pop";
        EXPECT_EQ(f.shake(), 10) << "the pop";
        f.phase_ticks(500);
        // The landing, and the roll's rumble on its own channel, due from
        // the roll's first tick.
        EXPECT_EQ(f.heard(), (Sounds{{23, 0.75, -5}, {93, 0.75, -2}}));
        ASSERT_FALSE(f.pans().empty());
        EXPECT_EQ(f.pans().front(), f.from_boss()) << "the landing";
        EXPECT_EQ(f.shake(), 15) << "the landing";
        EXPECT_EQ(f.shake_strength(), 15) << "the landing";
        EXPECT_EQ(AudioManager::channels[1].sound, 93 - 1) << "channel 2";
        EXPECT_EQ(f.key(kMotherBallY), f.key(kMotherGround) - 200);
        EXPECT_NEAR(f.key(kMotherBall3), 1000.0 / 60, 1e-9) << "rolling from rest in the landing tick";
        EXPECT_EQ(f.key(kMotherMainD), -1) << "the player is to the left";
    }
    // Level with the player it counts as facing right, and starts backward.
    BallFixture f;
    f.player->set_position(4500, 400);
    f.set_key(kMotherBall2, 300);
    f.set_key(kMotherBall3, 100);
    f.set_key(kMotherBallX, 4500);
    f.set_key(kMotherBallY, f.key(kMotherGround) - 201);
    f.tick([&] { f.ball(); });
    EXPECT_EQ(f.key(kMotherBall2), 500);
    EXPECT_EQ(f.key(kMotherMainD), 1);
    EXPECT_NEAR(f.key(kMotherBall3), -300 + 1000.0 / 60, 1e-9);
}

// Near hit boxes push the rolling ball back: rule by rule, a later rule
// overwriting an earlier one whatever the boxes' order; the speed never
// below -500; then a cooldown.
TEST_F(MotherBallTest, PushesFollowTheirRulesWithAFloorAndACooldown) {
    struct Case {
        const char* name;
        std::vector<double> types;
        double distance, target, speed;
    };
    const Case cases[] = {
        {"light", {1}, 100, kHitEnemies, 0},
        {"heavy after light", {1, 2}, 100, kHitEnemies, -500},
        {"heavy before light", {2, 11}, 100, kHitEnemies, -500},
        {"a blast", {5}, 100, kHitAll, -500},
        {"too far", {2}, 221, kHitEnemies, 600},
        {"aimed at the player", {2}, 100, kHitPlayer, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallFixture f;
        f.rolling(4500, 600);
        // The ball rolls 10 pixels before the pushes are looked for.
        for (double type : c.types) f.hit_box(4510 + c.distance, f.key(kMotherBallY), type, c.target);
        set_value(*f.view_camera, kScrollShake, 0);
        f.tick([&] { f.ball(); });
        EXPECT_EQ(f.key(kMotherBall3), c.speed);
        EXPECT_EQ(f.shake(), c.speed != 600 ? 3 : 0) << "a push shakes";
        EXPECT_EQ(f.has(kMotherMultiHits), c.speed != 600);
        EXPECT_EQ(global(f.frames, kGlobalCounter), c.speed == 600 ? 0 : c.speed - 600 < -1000 ? -2000 : -600);
    }
    rolling(4500, 600);
    hit_box(4500, key(kMotherBallY), 2);
    set_key(kMotherMultiHits, 5);
    tick([&] { ball(); });
    EXPECT_EQ(key(kMotherBall3), 600) << "the cooldown";
}

// A bomb on its fuse and the launcher's shots push the ball too; a charged
// bomb ends when lit and fizzles while it glides.
TEST_F(MotherBallTest, BombsAndShotsPushTheBall) {
    rolling(4500, 600);
    Sprite* bomb = make(kChargeList, 4600, static_cast<int>(key(kMotherBallY)));
    set_value(*bomb, kBombSpriteLook, 2);
    set_value(*bomb, kChargeFuse, 30);
    tick([&] { ball(); });
    EXPECT_EQ(key(kMotherBall3), -500);
    EXPECT_EQ(value(*bomb, kChargeFuse), 0);

    struct Case {
        double type, state;
        double speed, life, state_after;
    };
    for (const Case& c : {Case{kAimedShot, 0, 0, 10, 0}, Case{kPiercingShot, 1, -500, 0, 1},
                          Case{kPiercingShot, kBombGliding, -500, 10, kBombFizzled}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.state);
        BallFixture f;
        f.rolling(4500, 600);
        Sprite* shot = f.make(kObject142List, 4500, static_cast<int>(f.key(kMotherBallY)) + 150);
        set_value(*shot, kObject142Type, c.type);
        set_value(*shot, kObject142Life, 10);
        set_value(*shot, kObject142BombState, c.state);
        f.tick([&] { f.ball(); });
        EXPECT_EQ(f.key(kMotherBall3), c.speed);
        EXPECT_EQ(value(*shot, kObject142Life), c.life);
        EXPECT_EQ(value(*shot, kObject142BombState), c.state_after);
        EXPECT_EQ(f.heard(), (Sounds{{20, 1.2, -2}, {93, 0.75, -2}})) << "the shot's hit, and the roll";
        // The hit from the boss; the rumble from where the ball was when
        // it was asked for, before the tick rolled it on.
        EXPECT_EQ(f.pans(), (std::vector<double>{f.from_boss(), sound_pan(f.frames, 4500)}));
    }
}

// The roll ends by position, 1040 pixels past a limit, or by the clock at
// 800; the leap then throws the ball up and, near its apex, starts the
// second gather.
TEST_F(MotherBallTest, TheBallLeapsByPositionOrByTheClock) {
    struct Case {
        const char* name;
        double x, clock;
    };
    for (const Case& c : {Case{"past the right limit", 4848 + 1040, 500}, Case{"by the clock", 4500, 799.5}}) {
        SCOPED_TRACE(c.name);
        BallFixture f;
        f.rolling(c.x, 600);
        f.set_key(kMotherBall2, c.clock);
        f.tick([&] { f.ball(); });
        EXPECT_EQ(f.key(kMotherBall2), 900) << "the leap started in the same tick";
        EXPECT_NEAR(f.key(kMotherBall3), -1200 + 4500.0 / 60, 1e-9);
        const double y = f.key(kMotherBallY);
        set_value(*f.view_camera, kScrollShake, 0);
        const int ticks = f.ticks_until([&] { f.ball(); }, [&] { return f.key(kMotherBall2) < 900; });
        EXPECT_NEAR(ticks, 14, 1);
        EXPECT_LT(f.key(kMotherBallY), y - 100);
        EXPECT_EQ(f.key(kMotherBall2), 1);
        EXPECT_EQ(f.key(kMotherBall3), 10);
        EXPECT_EQ(f.key(kMotherAnimVar2), 1);
        EXPECT_EQ(f.heard(), (Sounds{{29, 0.75, -5}})) << "near the apex";
        EXPECT_EQ(f.shake(), 10) << "near the apex";
    }
}

// The second gather's pop re-forms the creature at the ball, which hops
// from where the ball was, and shows its parts again from the hop on.
TEST_F(MotherBallTest, TheSecondGatherReformsTheCreatureInAHop) {
    each_instance(frames, kPartList, [](Sprite& p) { p.set_visible(false); });
    set_key(kMotherBall2, 100);
    set_key(kMotherBall3, 186);
    set_key(kMotherAnimVar2, 1);
    set_key(kMotherBallX, 5000);
    set_key(kMotherBallY, 250);
    tick([&] { ball(); });
    EXPECT_EQ(key(kMotherBall), 0);
    EXPECT_EQ(key(kMotherBall2), 1) << "back to 0, then its tick";
    EXPECT_EQ(key(kMotherMainX), 5000);
    EXPECT_EQ(key(kMotherMainY), 250);
    EXPECT_EQ(key(kMotherAnimation), kMotherHop);
    EXPECT_EQ(key(kMotherJump1), 0.75);
    EXPECT_EQ(key(kMotherJump2), 0.3);
    EXPECT_EQ(key(kMotherJumpHeight), 500);
    EXPECT_EQ(key(kMotherJumpWasY), key(kMotherGround) - 100);
    EXPECT_EQ(key(kMotherJumpGoX), 5000);
    EXPECT_EQ(key(kMotherAnimVar2), 0) << "the reset";
    EXPECT_EQ(heard(), (Sounds{{34, 0.85, -10}, {90, 0.75, 0}})) << "the pop";
    // The flash over the view, then the bits at the ball.
    const Sprite& view = reference_object(frames);
    EXPECT_EQ(places_made(kEffectsList), (Places{{view.exact_x, view.exact_y}, {5000, 250}, {5000, 250}, {5000, 250}}));
    EXPECT_EQ(effect_frames_made(), (std::vector<int>{23, 107, 107, 107}));
    EXPECT_EQ(made_where(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kEffectViewOverlay; }), 1);
    EXPECT_EQ(view_flashes_made(500), 1) << "the whole view, fading by 500";
    // Each bit at opacity 100, fading by 300 as it shrinks by 150.
    EXPECT_EQ(made_where(kEffectsList,
                         [](const Sprite& e) {
                             return e.get_frame() == 107 && value(e, kEffectsOpacity) == 100 &&
                                    value(e, kEffectsSubOpacity) == 300 && value(e, kEffectsResize) == -150;
                         }),
              3);
    tick([&] { animate(); });
    EXPECT_TRUE(first_part(kMotherTorso)->is_visible());
    EXPECT_EQ(key(kMotherJumpWasY), key(kMotherGround) - 100) << "kept by the hop";
}

// Within 240 pixels of the ball's centre the player gets a hit box every
// tick, in every phase.
TEST_F(MotherBallTest, ThePlayerNearTheBallIsHitEveryTick) {
    const double cy = player->exact_y - player->get_scaled_height() * 0.5;
    for (double clock : {50.0, 600.0}) {
        for (double off : {240.0, 241.0}) {
            SCOPED_TRACE(testing::Message() << clock << " " << off);
            set_key(kMotherBall2, clock);
            set_key(kMotherBall3, 20);
            set_key(kMotherBallX, player->exact_x + off);
            set_key(kMotherBallY, cy);
            set_key(kMotherMultiHits, 15);
            tick([&] { ball(); });
            EXPECT_EQ(player_hits_made(), off <= 240 ? 1 : 0);
        }
    }
}

}  // namespace mother_ball_test
