// The black boss's three signature moves through the attack dispatcher:
// the leap shot (a leap to the far side, a throw of two Frown Shots), the
// jump slam (roar, jump, apex, dive, landing shock) and the elite ball.
#include <vector>

#include "runtime/random.h"
#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace black_signature_moves_test {

using stronghold_city_test::StrongholdCityFixture;
using level_frame::TestSoundBank;
using Heard = TestSoundBank::Heard;
using level_frame::Sounds;

// Drives the black boss's attack dispatcher one call at a time and checks what each call leaves
// behind: keys, boss values, sprite pose, sounds, effects and hit boxes. The moves share the count
// key as their timeline: it normally rises by one per call, and a threshold or an animation frame
// makes it jump to the next stage. Tests therefore write the count directly to skip waiting, and
// set the leap state, air flag and animation frame by hand. What made() returns gathers until
// next_tick(), so a stage that checks its own effects calls that first.
class BlackSignatureMovesTest : public ::testing::Test, public StrongholdCityFixture {
protected:
    BlackSignatureMovesTest() {
        fight_keys();
        init_parameter_keys(frames);  // the spawners read the shots' numbers
        // These are the nine sounds the tests below expect. The bank is a member, so it already
        // exists when the constructor body runs.
        bank.hear(frames, {14, 23, 44, 52, 55, 69, 74, 80, 85});
    }

    // The effects made since the last commit whose "type" is this.
    std::vector<Sprite*> made_of_type(double type) {
        // Keeps the order in which the effects were made, which the leap shot test relies on to
        // pair shot i with its own two random draws.
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    // Where the effects made since the last commit stand, in order.
    std::vector<std::pair<double, double>> made_at() {
        std::vector<std::pair<double, double>> out;
        for (Sprite* e : made(kEffectsList)) out.emplace_back(e->exact_x, e->exact_y);
        return out;
    }
    using Places = std::vector<std::pair<double, double>>;
    // The yellow flash of the boss's moves: frame 122 at that share of the
    // effect's own 122 x 122, opacity 200 fading by `fade` as it grows by
    // `growth`, tinted 16701791.
    static void expect_yellow_flash(const Sprite& e, double share, double growth, double fade) {
        EXPECT_EQ(e.get_frame(), 122);
        // The share is a fraction of 122, so 0.25 asks for a width of 30.5. The tolerance leaves
        // room for rounding in the scaled size.
        EXPECT_NEAR(e.get_scaled_width(), 122 * share, 1e-3);
        EXPECT_NEAR(e.get_scaled_height(), 122 * share, 1e-3);
        EXPECT_EQ(value(e, kEffectsResize), growth);
        EXPECT_EQ(value(e, kEffectsOpacity), 200);
        EXPECT_EQ(value(e, kEffectsSubOpacity), fade);
        // The tint number holds red in its lowest byte: 95 + 217 * 256 + 254 * 65536 = 16701791,
        // which gives (95, 217, 254).
        EXPECT_EQ(e.blend_color, (Color{95, 217, 254, 255}));
    }

    TestSoundBank bank;
};

TEST_F(BlackSignatureMovesTest, TheLeapShotLeapsToTheFarSideAndCountsOnlyOnceLanded) {
    struct Case {
        double x, go_x;
    };
    // A boss left of the middle is sent right and one right of it is sent left; the two end
    // points, 736 and 1792, lie evenly about 1264. Standing exactly on the middle is the edge
    // case: neither side is the far one, and the end point is the middle itself.
    for (const Case& c : {Case{1000, 1792}, Case{1500, 736}, Case{kBlackArenaMiddle, kBlackArenaMiddle}}) {
        SCOPED_TRACE(c.x);
        StrongholdCityFixture f;
        f.fight_keys();
        f.set_key(kBlackMode, kBlackModeLeapShot);
        Sprite* s = f.sprite(static_cast<int>(c.x), 600);
        f.boss(c.x, 600);
        f.run_attacks();
        EXPECT_EQ(f.key(kBlackCount), 1);
        // The start and end points go into the same keys that the move runner's leap reads, so the
        // dispatcher only asks for the leap and does not move the boss itself.
        EXPECT_EQ(f.key(kBlackWasX), c.x);
        EXPECT_EQ(f.key(kBlackWasY), 600);
        EXPECT_EQ(f.key(kBlackGoX), c.go_x);
        EXPECT_EQ(f.key(kBlackGoY), 564);
        EXPECT_EQ(f.key(kBlackGo), kBlackLeapAsked);
        EXPECT_EQ(f.key(kBlackGoSpeed), 1);

        f.next_tick();
        // The move runner is not called here, so the test plays its part and writes the leap's
        // state by hand, first flying, then landed.
        f.set_key(kBlackGo, kBlackLeapFlying);
        f.run_attacks();
        EXPECT_EQ(f.key(kBlackCount), 1) << "held while the leap lasts";
        f.set_key(kBlackGo, kBlackLeapNone);
        f.run_attacks();
        EXPECT_EQ(f.key(kBlackCount), 3) << "2 once landed, counting in the same tick";

        // From 33 the first call counts to 34 and changes nothing; the second reaches 35, starts
        // the throw and jumps the count to 100.
        f.set_key(kBlackCount, 33);
        f.run_attacks();
        EXPECT_TRUE(s->is_animation("Default")) << "the throw starts at 35";
        f.run_attacks();
        EXPECT_TRUE(s->is_animation("Throw"));
        EXPECT_EQ(f.key(kBlackCount), 100);

        f.next_tick();
        f.run_attacks();
        EXPECT_EQ(f.key(kBlackCount), 101) << "no release before frame 3";
        EXPECT_TRUE(f.made(kEffectsList).empty());
    }
}

TEST_F(BlackSignatureMovesTest, TheLeapShotsTwoFrownShotsDrawSpeedThenAngleAndTheThrowEndsOnFrame9) {
    Sprite* s = sprite(1000, 600);
    Sprite* b = boss(1000, 600);
    set_value(*b, kNpcDirection, -1);
    set_key(kBlackMode, kBlackModeLeapShot);
    // Any count in the throw's waiting stage would do, since the release hangs on animation frame
    // 3 and not on a count. The release then moves the count to 200, which keeps a later call from
    // throwing again.
    set_key(kBlackCount, 150);
    s->set_animation("Throw");
    s->force_frame(3);
    // The first shot's speed, 200 + r(1400), and angle, 60 + r(30), from a
    // seed at their tops.
    const auto seed = level_frame::seed_for({{1400, 1399}, {30, 29}});
    // The four numbers are drawn once to learn them, then the seed is put back so that the
    // dispatcher draws the same ones. The order must stay speed, angle, speed, angle; an extra
    // draw in between would shift the later expectations.
    random_seed = seed;
    std::vector<double> draws;
    for (int n : {1400, 30, 1400, 30}) draws.push_back(random(n));
    random_seed = seed;
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 200);
    EXPECT_EQ(global(frames, kGlobalCounter), 100);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 0.75, 2}, {69, 1.4, 0}, {14, 0.8, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(3, sound_pan(frames, 1000))) << "from the sprite";
    const std::vector<Sprite*> shots = made_of_type(60);
    ASSERT_EQ(shots.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // With the seed at its tops the first shot's speed is 200 + 1399 = 1599.
        const double speed = 200 + draws[2 * i];
        EXPECT_EQ(shots[i]->exact_x, 1000 - 48);
        EXPECT_EQ(shots[i]->exact_y, 600 - 40);
        EXPECT_EQ(value(*shots[i], kEffectsMoveSpeed), speed);
        EXPECT_EQ(value(*shots[i], kEffectsSlowDown), speed);
        // For the first shot this is 90 + 60 + 29 = 179, almost straight left. The lowest draw
        // gives 150, which points 30 degrees below that, as positive angles turn downward on
        // screen.
        EXPECT_EQ(value(*shots[i], kEffectsMoveDir), 90 + (60 + draws[2 * i + 1])) << "ahead of a boss facing left";
        EXPECT_EQ(value(*shots[i], kEffectsVariable), 100);
    }
    // The comparison is exact and covers the whole list, so an additional effect from the release
    // would fail here too.
    EXPECT_EQ(made_at(), (Places(4, {952, 560}))) << "two flashes and two shots, ahead of the boss's chest";
    std::vector<int> flash_frames;
    std::vector<double> flash_resizes;  // the first grows, the second shrinks
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == 60) continue;
        flash_frames.push_back(e->get_frame());
        flash_resizes.push_back(value(*e, kEffectsResize));
        if (e->get_frame() == 122) {
            SCOPED_TRACE("the release's flash");
            expect_yellow_flash(*e, 0.25, 1500, 750);
        }
    }
    EXPECT_EQ(flash_frames, (std::vector<int>{122, 4}));
    EXPECT_EQ(flash_resizes, (std::vector<double>{1500, -1300}));

    next_tick();
    run_attacks();
    EXPECT_TRUE(made(kEffectsList).empty()) << "one release";
    EXPECT_EQ(key(kBlackMode), kBlackModeLeapShot);
    // The throw's end also hangs on the animation: the call before left the mode running, and
    // reaching frame 9 alone ends it.
    s->force_frame(9);
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModeNone);
    EXPECT_EQ(key(kBlackDontBehave), 50);
    EXPECT_TRUE(s->is_animation("Default"));
    EXPECT_EQ(s->get_frame(), 1);
}

TEST_F(BlackSignatureMovesTest, TheJumpSlamRoarsJumpsDivesAndLandsWithAHitBoxAndTwoGroundWaves) {
    Sprite* s = sprite(1000, 600);
    Sprite* b = boss(1000, 600);
    set_key(kBlackMode, kBlackModeJumpSlam);
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 1);
    EXPECT_TRUE(s->is_animation("Anger"));
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 1, 4}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)})) << "from the sprite";
    EXPECT_EQ(value(*b, kNpcEnabled), 1);
    const std::vector<Sprite*> marks = made_of_type(kPlacedMarkEffect);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(value(*marks[0], kEffectsX), 1000);
    // The mark stands 48 above the boss's head, so its height follows the scaled height of the
    // boss.
    EXPECT_EQ(value(*marks[0], kEffectsY), 600 - b->get_scaled_height() - 48);
    EXPECT_EQ(value(*marks[0], kEffectsVariable), 1);
    EXPECT_EQ(marks[0]->get_frame(), 33);
    EXPECT_EQ(marks[0]->layer->index, kLayerCollisions);

    // The roar: frame 7 once, then the loop on frames 9 and 10.
    next_tick();
    TestSoundBank::reset_channels();
    s->force_frame(7);
    run_attacks();
    // The count goes from 1 to 3 in one call, so the roar advances the stage besides counting the
    // tick.
    EXPECT_EQ(key(kBlackCount), 3);
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{44, 0.6, 4}, {85, 0.75, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 1000))) << "from the sprite";
    // Frame 11 lies just past the loop's last frame, 10, and is sent back to 9.
    s->force_frame(11);
    run_attacks();
    EXPECT_EQ(s->get_frame(), 9);

    // The jump, then the apex on frame 7 or later.
    set_key(kBlackCount, 39);
    // This call counts 39 to 40, where the roar gives way to the jump and the count moves to 150.
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 150);
    EXPECT_TRUE(s->is_animation("Slamdunk"));
    EXPECT_EQ(s->get_frame(), 4);
    EXPECT_EQ(s->speed, 10) << "the jump's animation speed";
    EXPECT_EQ(value(*b, kNpcGravity), 1600);
    // Negative is upward, so the boss takes off at 1200 against a gravity of 1600.
    EXPECT_EQ(value(*b, kNpcSpeed2), -1200);
    // Raised by hand, since the dive below ends in the landing as soon as this flag is down.
    set_value(*b, kNpcAir, 1);
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 151) << "no apex before frame 7";
    next_tick();
    TestSoundBank::reset_channels();
    // Frame 8 rather than 7 shows that the apex accepts a later frame, so an animation that skips
    // past 7 between two calls cannot strand the boss in the jump.
    s->force_frame(8);
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 300);
    EXPECT_EQ(made_at(), (Places{{1000, 600 - 16}})) << "the apex flash";
    EXPECT_EQ(made(kEffectsList)[0]->layer->index, kLayerSprites);
    expect_yellow_flash(*made(kEffectsList)[0], 0.25, 3000, 1500);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 0.55, 6}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)})) << "from the sprite";

    // The dive, still in the air.
    run_attacks();
    EXPECT_EQ(value(*b, kNpcSpeed2), 3000);
    // The fall limit is raised together with the speed to 3000; the end of the move has to set it
    // back.
    EXPECT_EQ(value(*b, kNpcMaxFall), 3000);
    EXPECT_EQ(key(kBlackCount), 301);
    EXPECT_TRUE(made(kRandomsList).empty());

    // The landing.
    next_tick();
    TestSoundBank::reset_channels();
    set_value(*b, kNpcAir, 0);
    run_attacks();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{23, 2, 2}, {74, 0.6, 2}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 1000))) << "from the boss";
    // Halved and kept in float before widening to double, because the places are compared exactly
    // and a product taken in double could differ in its last bits.
    const double half_height = static_cast<float>(b->get_scaled_height() * 0.5f);
    EXPECT_EQ(made_at(), (Places{{1000 + 22, 600}, {1000, 600 - half_height}})) << "the floor flash ahead, the burst";
    // The floor flash in front, at frame 7, 128 by 6, 300 fading by 800 as
    // it grows by 800; the burst behind, at frame 7, 100 fading by 240 as it
    // grows by 1600.
    const Sprite &floor_flash = *made(kEffectsList)[0], &burst = *made(kEffectsList)[1];
    EXPECT_EQ(layer_index_of(floor_flash), kLayerFront);
    EXPECT_EQ(floor_flash.get_frame(), 7);
    EXPECT_FLOAT_EQ(floor_flash.get_scaled_width(), 128);
    EXPECT_FLOAT_EQ(floor_flash.get_scaled_height(), 6);
    EXPECT_EQ(value(floor_flash, kEffectsOpacity), 300);
    EXPECT_EQ(value(floor_flash, kEffectsSubOpacity), 800);
    EXPECT_EQ(value(floor_flash, kEffectsResize), 800);
    // Tinted pink (254, 14, 250).
    EXPECT_EQ(floor_flash.blend_color.r, 254);
    EXPECT_EQ(floor_flash.blend_color.g, 14);
    EXPECT_EQ(floor_flash.blend_color.b, 250);
    EXPECT_EQ(layer_index_of(burst), kLayerSprites);
    EXPECT_EQ(burst.get_frame(), 7);
    // A tenth of an effect's own 122 x 122.
    EXPECT_NEAR(burst.get_scaled_width(), 122 * 0.1, 1e-3);
    EXPECT_NEAR(burst.get_scaled_height(), 122 * 0.1, 1e-3);
    EXPECT_EQ(value(burst, kEffectsOpacity), 100);
    EXPECT_EQ(value(burst, kEffectsSubOpacity), 240);
    EXPECT_EQ(value(burst, kEffectsResize), 1600);
    EXPECT_EQ(key(kBlackCount), 400);
    EXPECT_TRUE(s->is_animation("Stills"));
    EXPECT_EQ(s->get_frame(), 1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 35);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    const std::vector<Sprite*> randoms = made(kRandomsList);
    ASSERT_EQ(randoms.size(), 3u) << "the hit box and two waves";
    // The order made matters to the indices below: the hit box first, then the wave at 500, then
    // its mirror at -500.
    EXPECT_EQ(randoms[0]->exact_x, 1000);
    // The box is raised by 48, half of its own height of 96.
    EXPECT_EQ(randoms[0]->exact_y, 600 - 48);
    EXPECT_EQ(randoms[0]->get_scaled_width(), 96);
    EXPECT_EQ(randoms[0]->get_scaled_height(), 96);
    EXPECT_EQ(value(*randoms[0], kRandomsValue2), 10);
    EXPECT_EQ(value(*randoms[0], kRandomsValue3), kHitPlayer);
    for (std::size_t i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(randoms[i]->exact_x, 1000);
        EXPECT_EQ(randoms[i]->exact_y, 600);
        EXPECT_EQ(value(*randoms[i], kRandomsType), kEmitterType);
        EXPECT_EQ(value(*randoms[i], kRandomsValue2), kShockWaveEmitter);
        EXPECT_EQ(value(*randoms[i], kRandomsValue3), i == 1 ? 500 : -500);
        EXPECT_EQ(value(*randoms[i], kRandomsValue6), 75);
        EXPECT_EQ(value(*randoms[i], kRandomsValue7), 15);
        EXPECT_EQ(string(*randoms[i], kRandomsStrString), "0,0,0,0,67");
        EXPECT_EQ(layer_index_of(*randoms[i]), kLayerSprites);
    }

    // The end, 80 ticks on.
    next_tick();
    // Two calls short of the end: the first counts to 479 and the mode stays, the second reaches
    // 480 and clears it.
    set_key(kBlackCount, 478);
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModeJumpSlam);
    EXPECT_TRUE(made(kRandomsList).empty()) << "one landing";
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModeNone);
    EXPECT_EQ(key(kBlackCount), 0);
    EXPECT_EQ(key(kBlackDontBehave), 30);
    // Back from the dive's 3000, so that later falls are not made at the dive's limit.
    EXPECT_EQ(value(*b, kNpcMaxFall), 1500);
    EXPECT_TRUE(s->is_animation("Land"));
    EXPECT_EQ(s->get_frame(), 4);
}

TEST_F(BlackSignatureMovesTest, AJumpSlamStillInTheAirAt400GetsNoShockAndEndsAt480) {
    Sprite* s = sprite(1000, 600);
    Sprite* b = boss(1000, 600);
    set_value(*b, kNpcAir, 1);
    set_key(kBlackMode, kBlackModeJumpSlam);
    // The dive stage runs from 300 to 400 and is the only one that looks for a landing. Two calls
    // in the air carry the count from 398 to 400 by plain counting, without the shock.
    set_key(kBlackCount, 398);
    s->set_animation("Slamdunk");
    run_attacks();
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 400);
    set_value(*b, kNpcAir, 0);
    // These 79 calls take the count from 400 to 479, and one more reaches 480. No next_tick()
    // comes in between, so the empty list below covers the whole test.
    for (int i = 0; i < 79; ++i) run_attacks();
    EXPECT_TRUE(made(kRandomsList).empty()) << "a landing after 400 goes unnoticed";
    EXPECT_EQ(key(kBlackMode), kBlackModeJumpSlam);
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModeNone);
}

TEST_F(BlackSignatureMovesTest, TheEliteBallHoldsItsWindUpShootsFromFrame5AndEndsOnFrame11) {
    Sprite* s = sprite(1000, 600);
    Sprite* b = boss(1000, 600);
    set_key(kBlackMode, kBlackModeEliteBall);
    run_attacks();
    EXPECT_TRUE(s->is_animation("Shoot"));
    EXPECT_EQ(made_of_type(kPlacedMarkEffect).size(), 1u) << "the anger mark";
    // The flash is made before the anger mark, hence index 0.
    EXPECT_EQ(made_at()[0], (std::pair<double, double>{1000, 600 - 48})) << "the wind-up flash";
    expect_yellow_flash(*made(kEffectsList)[0], 0.45, 1500, 750);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 1, 4}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)})) << "from the sprite";
    s->force_frame(6);
    run_attacks();
    EXPECT_EQ(s->get_frame(), 4) << "the wind-up holds frame 4";

    next_tick();
    TestSoundBank::reset_channels();
    // Counts to 49 on the first call and 50 on the second, where the ball leaves and the count
    // jumps to 200.
    set_key(kBlackCount, 48);
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 49) << "no shot before 50";
    EXPECT_TRUE(TestSoundBank::heard().empty());
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 200);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{55, 0.6, -4}, {52, 1.3, -8}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 1000))) << "from the sprite";
    // Read from the sprite after the shot, so the expected place follows the hand's image point in
    // the pose and is not a fixed offset from the boss.
    const std::pair<double, double> point{s->get_image_point_x(0), s->get_image_point_y(0)};
    EXPECT_EQ(made_at(), (Places(3, point))) << "the ball, its flash and the blast at the hand";
    {
        SCOPED_TRACE("the shot's flash");
        // Index 1 is the flash and index 2 the blast; the ball was made before them.
        expect_yellow_flash(*made(kEffectsList)[1], 0.05, 1000, 500);
    }
    EXPECT_EQ(value(*made(kEffectsList)[2], kEffectsAnimDestroy), 1) << "the blast, gone at its last frame";
    EXPECT_EQ(s->get_frame(), 5);
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    const std::vector<Sprite*> balls = made_of_type(61);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->exact_x, s->get_image_point_x(0));
    EXPECT_EQ(balls[0]->exact_y, s->get_image_point_y(0));
    EXPECT_EQ(value(*balls[0], kEffectsDamager), 15);
    EXPECT_EQ(balls[0]->speed, 15) << "its animation's speed";
    EXPECT_EQ(value(*balls[0], kEffectsMoveSpeed), 450);
    EXPECT_EQ(value(*balls[0], kEffectsSlowDown), 400);
    EXPECT_EQ(value(*balls[0], kEffectsVariable), 110);
    // The boss at 1000 stands left of the arena's middle, so the ball flies right, at angle 0, and
    // he faces the same way.
    EXPECT_EQ(value(*balls[0], kEffectsMoveDir), 0) << "toward the middle, from its left";
    EXPECT_EQ(value(*b, kNpcDirection), 1);

    s->force_frame(9);
    run_attacks();
    EXPECT_EQ(s->get_frame(), 7) << "the follow-through holds frame 7";
    // This call counts 249 to 250, which ends the follow-through. The hold still acts in the same
    // call and pulls frame 11 back to 7, so the move cannot end yet.
    set_key(kBlackCount, 249);
    s->force_frame(11);
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 400);
    EXPECT_EQ(s->get_frame(), 7) << "held before the count jumps to 400";
    EXPECT_EQ(key(kBlackMode), kBlackModeEliteBall);
    // Forced a second time because the hold undid the first; with the count past 400 nothing pulls
    // the frame back, and frame 11 ends the move.
    s->force_frame(11);
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModeNone);
    EXPECT_EQ(key(kBlackDontBehave), 50);
    EXPECT_TRUE(s->is_animation("Default"));
}

}  // namespace black_signature_moves_test
