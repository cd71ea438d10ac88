// The black boss's move runner: the leap along its arc and its landing,
// the charge and its turn into the punch, and the minions' upkeep.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace black_moves_test {

using stronghold_city_test::StrongholdCityFixture;
using level_frame::TestSoundBank;
using level_frame::Sounds;

class BlackMovesTest : public ::testing::Test, public StrongholdCityFixture {
protected:
    BlackMovesTest() {
        init_parameter_keys(frames);
        fight_keys();
        set_key(kBlackDontBehave, 100);
    }
    // Each puff draws its speed 50 + r(150), its direction -45 - r(90), then
    // its place (x - 8 + r(17), y - r(7)) about the first NPC: y before x.
    struct Puff {
        int speed, direction, dx, dy;
    };
    // The five puffs' draws from that seed, the generator left at it.
    static std::vector<Puff> draw_puffs(std::uint32_t seed) {
        random_seed = seed;
        std::vector<Puff> puffs;
        for (int i = 0; i < 5; ++i) {
            Puff p;
            p.speed = 50 + random(150);
            p.direction = -45 - random(90);
            p.dy = -random(7);
            p.dx = -8 + random(17);
            puffs.push_back(p);
        }
        random_seed = seed;
        return puffs;
    }
    // The first effects made are those puffs about (x, y), in the sprites' layer.
    static void expect_puffs(const std::vector<Sprite*>& effects, const std::vector<Puff>& puffs, double x, double y) {
        ASSERT_GE(effects.size(), puffs.size());
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(effects[i]->exact_x, x + puffs[i].dx);
            EXPECT_EQ(effects[i]->exact_y, y + puffs[i].dy);
            EXPECT_EQ(effects[i]->layer->index, kLayerSprites);
            EXPECT_EQ(value(*effects[i], kEffectsMoveDir), puffs[i].direction);
            EXPECT_EQ(value(*effects[i], kEffectsMoveSpeed), puffs[i].speed);
            EXPECT_EQ(value(*effects[i], kEffectsAnimDestroy), 1) << "gone at its last frame";
        }
    }
    void leap(double speed) {
        set_key(kBlackWasX, 1000);
        set_key(kBlackWasY, 600);
        set_key(kBlackGoX, 1500);
        set_key(kBlackGoY, 638);
        set_key(kBlackGo, kBlackLeapAsked);
        set_key(kBlackGoSpeed, speed);
    }
};

TEST_F(BlackMovesTest, TheLeapLandsExactlyOnItsEndInTheLandingTickAndSlidesOn) {
    Sprite* s = sprite(1000, 600);
    Sprite* b = boss(1000, 600);
    player->set_position(500, 400);
    leap(25);  // 0.4167 a tick: 3 ticks, the last clamped to 1
    TestSoundBank bank;
    bank.hear(frames, {44, 80, 92});
    // The take-off's seed draws the first puff's place and the afterimage's
    // (12 up, 33 across from 16 left of the boss) at their tops; the
    // landing's the first puff's speed and direction.
    using level_frame::kAnyDraw;
    level_frame::Draws take_off = {{150, kAnyDraw}, {90, kAnyDraw}, {7, 6}, {17, 16}};
    for (int n = 1; n < 5; ++n) take_off.insert(take_off.end(), {{150, kAnyDraw}, {90, kAnyDraw}, {7, kAnyDraw}, {17, kAnyDraw}});
    take_off.insert(take_off.end(), {{12, 11}, {33, 32}});
    const std::vector<Puff> puffs = draw_puffs(level_frame::seed_for(take_off));
    run_black_moves(frames);
    EXPECT_EQ(key(kBlackGo), kBlackLeapFlying);
    expect_puffs(made(kEffectsList), puffs, 1000, 600);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{44, 1.5, 0}, {80, 0.5, 4}})) << "the take-off";
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 1000))) << "from the sprite";
    EXPECT_EQ(value(*b, kNpcDirection), 1) << "toward the end point";
    EXPECT_EQ(value(*b, kNpcEnabled), 0);
    EXPECT_TRUE(s->is_animation("Leap"));
    const double t = 25 * frame_delta;
    const double a = (1250 - 1000) * t + 1000;
    const double c = (1500 - 1250) * t + 1250;
    EXPECT_DOUBLE_EQ(value(*b, kNpcX), (c - a) * t + a) << "the arc through (1250, 400)";
    EXPECT_EQ(b->exact_x, round_half_up(value(*b, kNpcX)));
    ASSERT_EQ(made(kEffectsList).size(), 6u) << "five puffs at take-off and the first afterimage";
    const Sprite& afterimage = *made(kEffectsList)[5];
    EXPECT_EQ(afterimage.exact_x, 1000 - 16 + 32);
    EXPECT_EQ(afterimage.exact_y, 600 - 11);
    EXPECT_EQ(layer_index_of(afterimage), kLayerSprites);
    // The boss's own picture, fading by 200.
    EXPECT_TRUE(afterimage.is_animation("Default2"));
    EXPECT_EQ(afterimage.get_frame(), 97);
    EXPECT_EQ(value(afterimage, kEffectsSubOpacity), 200);
    next_tick();
    TestSoundBank::reset_channels();
    run_black_moves(frames);
    EXPECT_EQ(key(kBlackGo), kBlackLeapFlying);
    EXPECT_TRUE(TestSoundBank::heard().empty()) << "silent in flight";
    next_tick();
    const std::vector<Puff> landing_puffs = draw_puffs(level_frame::seed_for({{150, 149}, {90, 89}}));
    const double flying_x = b->exact_x;
    const double flying_y = b->exact_y;
    run_black_moves(frames);
    EXPECT_EQ(key(kBlackGo), kBlackLeapNone);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{92, 2, -2}})) << "the landing";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, s->exact_x)})) << "from the sprite";
    EXPECT_EQ(key(kBlackLerp), 0);
    EXPECT_EQ(value(*b, kNpcX), 1500);
    EXPECT_EQ(value(*b, kNpcY), 638);
    EXPECT_EQ(b->exact_x, 1500);
    EXPECT_EQ(b->exact_y, 638);
    EXPECT_EQ(value(*b, kNpcEnabled), 1);
    EXPECT_EQ(value(*b, kNpcSpeed), 400) << "slides on in the leap's direction";
    EXPECT_EQ(value(*b, kNpcDirection), -1) << "then faces the player";
    EXPECT_TRUE(s->is_animation("Land"));
    EXPECT_EQ(made(kEffectsList).size(), 5u) << "five puffs at the landing; the next afterimage is not due";
    // The landing's puffs rise where the boss was last placed in flight: it is
    // placed on its end only after them.
    expect_puffs(made(kEffectsList), landing_puffs, flying_x, flying_y);
}

TEST_F(BlackMovesTest, ALeapArmedWithSpeedZeroNeverEnds) {
    sprite(1000, 600);
    Sprite* b = boss(1000, 600);
    leap(0);
    for (int i = 0; i < 30; ++i) {
        run_black_moves(frames);
        next_tick();
    }
    EXPECT_EQ(key(kBlackGo), kBlackLeapFlying);
    EXPECT_EQ(key(kBlackLerp), 0);
    EXPECT_EQ(value(*b, kNpcX), 1000);
    EXPECT_EQ(value(*b, kNpcEnabled), 0);
}

TEST_F(BlackMovesTest, TheChargeTurnsIntoThePunchWithinReachOnlyOnceArmedAndStopsCloserIn) {
    struct Case {
        double run_thing, distance;
        double mode, moving, speed;
        const char* animation;
        const char* before = "Leap Run";  // the pose the sprite shows before the tick
    };
    // The punch starts in the tick the charge hands over to it. A run's
    // steps sound 16 at 2, -5 dB on channel 58 and 13 at 1.4, -5 dB; a run
    // from another pose starts "Leap Run" at speed 15.
    for (const Case& c : {Case{0, 100, kBlackModeCharge, 1, -620, "Leap Run"},
                          Case{1, 100, kBlackModePunch, 0, 0, "Punch"},
                          Case{1, 128, kBlackModePunch, 0, 0, "Punch"},
                          Case{1, 129, kBlackModeCharge, 1, -620, "Leap Run"},
                          Case{0, 96, kBlackModeCharge, 0, 0, "Land"},
                          Case{2, 100, kBlackModeCharge, 1, -620, "Leap Run"},
                          Case{0, 100, kBlackModeCharge, 1, -620, "Leap Run", "Land"}}) {
        SCOPED_TRACE(testing::Message() << c.run_thing << " at " << c.distance << " from " << c.before);
        StrongholdCityFixture f;
        f.fight_keys();
        f.set_key(kBlackDontBehave, 100);
        f.set_key(kBlackMode, kBlackModeCharge);
        f.set_key(kBlackRunThing, c.run_thing);
        init_parameter_keys(f.frames);
        Sprite* s = f.sprite();
        s->set_animation(c.before);
        Sprite* b = f.boss(1000 + c.distance, 600);
        f.player->set_position(1000, 600);
        TestSoundBank steps;
        steps.hear(f.frames, {13, 16});
        // A running boss raises a purple puff 12 up and 33 across from 16
        // left of him, rising at 50 + r(150): from a seed at the tops.
        random_seed = level_frame::seed_for({{150, 149}, {12, 11}, {33, 32}});
        run_black_moves(f.frames);
        EXPECT_EQ(f.key(kBlackMode), c.mode);
        EXPECT_EQ(value(*b, kNpcMoving), c.moving);
        if (c.moving == 1) {
            const std::vector<Sprite*> dust = f.made(kEffectsList);
            ASSERT_EQ(dust.size(), 1u);
            EXPECT_EQ(dust[0]->exact_x, 1000 + c.distance - 16 + 32);
            EXPECT_EQ(dust[0]->exact_y, 600 - 11);
            EXPECT_EQ(value(*dust[0], kEffectsMoveSpeed), 50 + 149);
            EXPECT_EQ(value(*dust[0], kEffectsMoveDir), -90);
            EXPECT_EQ(layer_index_of(*dust[0]), kLayerSprites);
            EXPECT_EQ(value(*dust[0], kEffectsAnimDestroy), 1) << "gone at its last frame";
            EXPECT_EQ(TestSoundBank::channel_of(16), 57);
            EXPECT_EQ(TestSoundBank::heard(16), (TestSoundBank::Heard{16, 2, -5}));
            EXPECT_EQ(TestSoundBank::heard(13), (TestSoundBank::Heard{13, 1.4, -5}));
            for (int step : {16, 13}) {
                EXPECT_EQ(TestSoundBank::pan_of(step), sound_pan(f.frames, s->exact_x))
                    << step << " from the sprite";
            }
        }
        EXPECT_EQ(value(*b, kNpcSpeed), c.speed);
        EXPECT_EQ(value(*b, kNpcMaxSpeed), 620);
        EXPECT_EQ(value(*b, kNpcDecelerate), 2000);
        EXPECT_TRUE(s->is_animation(c.animation));
        if (c.moving == 1 && std::string(c.before) != "Leap Run") {
            EXPECT_EQ(s->speed, 15) << "the run's animation speed";
        }
        if (c.mode == kBlackModeCharge && c.moving == 0) {
            EXPECT_EQ(s->get_frame(), 4) << "the run's stop";
        }
    }
}

TEST_F(BlackMovesTest, MinionsAreCappedAndTheirDropsEndWhileOneLives) {
    sprite();
    boss();
    Sprite* strong = npc(kBlockrockFlyer, 800, 600, 80);
    Sprite* weak = npc(kBlockrockFlyer, 900, 600, 20);
    set_key(kBlackEnemies, 30);
    run_black_moves(frames);
    EXPECT_EQ(value(*strong, kNpcHealth), 30);
    EXPECT_EQ(value(*weak, kNpcHealth), 20);
    EXPECT_EQ(value(*strong, kNpcDrop), 45);
    EXPECT_FALSE(working(frames).has(kBlackEnemies)) << "a series of drops ends while a minion lives";

    set_key(kBlackMode, kBlackModeGrab);
    set_key(kBlackCount, 1);
    set_key(kBlackDontBehave, 100);
    run_black_moves(frames);
    EXPECT_EQ(value(*strong, kNpcHealth), 0) << "killed as a grab begins";
    EXPECT_EQ(value(*strong, kNpcDrop), 45) << "then given their drop again";
}

TEST_F(BlackMovesTest, ALandingPoseReturnsToDefaultOnItsLastFrame) {
    Sprite* ended = sprite();
    Sprite* landing = sprite();
    boss();
    ended->set_animation("Land");
    ended->force_frame(stronghold_city_test::kPoseFrames);
    landing->set_animation("Land");
    landing->force_frame(3);
    run_black_moves(frames);
    EXPECT_TRUE(ended->is_animation("Default"));
    EXPECT_EQ(ended->get_frame(), 1);
    EXPECT_TRUE(landing->is_animation("Land"));
}

}  // namespace black_moves_test
