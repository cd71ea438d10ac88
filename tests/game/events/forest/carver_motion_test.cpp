/*
 * Checks how one tick moves the carver and what that travel sets off: the angle, the places of its
 * parts, their turning, hand thumps, smoke, engine sound and shakes. A test writes keys such as
 * the angle or speed into w, calls tick(), then reads back w, the part sprites, the camera shake,
 * the effects or the sound channels. Thumps, smoke and travel shakes each keep a signed running
 * total of degrees in a key of w, so these tests set that key to 0 before counting. Where a shake
 * must belong to one particular tick, calm_camera() comes just before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_manager.h"
#include "tests/game/events/forest/carver_fixture.h"

namespace carver_motion_test {

using carver_test::CarverFixture;
using Heard = level_frame::TestSoundBank::Heard;

// Speed is held per sixty ticks, which is why the helper multiplies by 60: -4 degrees a tick is
// stored as -240. The sign gives the direction of travel.
class CarverMotionTest : public ::testing::Test, public CarverFixture {
protected:
    // "speed" that moves the carver this many degrees a tick.
    void degrees_per_tick(double d) { w.set(kSpeedKey, d * 60); }
    // Channel 0 is the engine loop's own channel; the other sounds are looked up by number.
    static bool engine_playing() { return AudioManager::is_channel_playing(0); }
};

TEST_F(CarverMotionTest, TheAngleStaysWithinOneTurnBothWays) {
    const struct {
        double angle;
        double per_tick;
        double after;
    } cases[] = {{359.5, 1, 0.5}, {0.5, -1, 359.5}, {200, -1, 199}, {0, 0, 0}};
    // The step is added first and the result then brought into the turn: 359.5 + 1 = 360.5 becomes
    // 0.5, and 0.5 - 1 = -0.5 becomes 359.5.
    for (const auto& c : cases) {
        w.set(kAngleKey, c.angle);
        degrees_per_tick(c.per_tick);
        tick();
        EXPECT_NEAR(w.number(kAngleKey), c.after, 1e-9) << c.angle << " " << c.per_tick;
    }
}

TEST_F(CarverMotionTest, TheBodyIsLaidAlongTheCircleByKindOnEveryTickEvenAtRest) {
    Sprite* wheel10 = part(10);
    Sprite* body = part(kCarverMainBody);
    Sprite* wheel9 = part(9);
    Sprite* hand = part(kCarverHand);
    for (Sprite* p : {wheel10, body, wheel9}) set_value(*p, kCarverPartV, 1);
    w.set(kAngleKey, 90);
    tick();
    // The heading is the part's own angle less 90, so it is 0 here although the carver stands at
    // 90. No speed was set, so the placing cannot depend on movement.
    EXPECT_EQ(value(*body, kCarverPartHeading), 0);
    EXPECT_EQ(value(*body, kCarverPartPlaceX), 1920) << "exactly on the centre's x at 90";
    EXPECT_EQ(value(*body, kCarverPartPlaceY), 1088 + 848);
    const struct {
        Sprite* part;
        double angle;
    } trail[] = {{wheel9, 106}, {wheel10, 122}};
    // Each wheel trails the body by a further 16 degrees: 90 + 16 = 106 for 9 and 90 + 32 = 122
    // for 10. The divisor 57.29577951308232 turns degrees into radians.
    for (const auto& t : trail) {
        EXPECT_NEAR(value(*t.part, kCarverPartHeading), t.angle - 90, 1e-9);
        EXPECT_NEAR(value(*t.part, kCarverPartPlaceX), 848 * std::cos(t.angle / 57.29577951308232) + 1920, 1e-9);
        EXPECT_NEAR(value(*t.part, kCarverPartPlaceY), 848 * std::sin(t.angle / 57.29577951308232) + 1088, 1e-9);
    }
    EXPECT_EQ(value(*hand, kCarverPartPlaceX), 0) << "not on the circle";
    EXPECT_EQ(global(frames, kGlobalCounter), 48);
    // A behaviour that moves "angle" on arrival moves the body at once.
    w.set(kAngleKey, 270);
    tick();
    EXPECT_EQ(value(*body, kCarverPartPlaceX), 1920);
    EXPECT_EQ(value(*body, kCarverPartPlaceY), 1088 - 848);
}

TEST_F(CarverMotionTest, HandsThumpEveryFifteenDegreesEitherWayAtMostOnceATick) {
    part(kCarverHand, 0, 700, 0);
    // The thump depends on this key being present; without it the travel is still added up but no
    // thump is taken off.
    progress(frames).insert(kForestCarver, 1);
    for (double per_tick : {-4.0, 4.0}) {
        SCOPED_TRACE(per_tick);
        w.set(kHandHits, 0);
        degrees_per_tick(per_tick);
        std::vector<int> thumps;
        for (int t = 1; t <= 8; ++t) {
            calm_camera();
            tick();
            if (shake() == 8 && shake_strength() == 10) thumps.push_back(t);
        }
        // At 4 degrees a tick the total reaches 16 on tick 4, which thumps and leaves 1; it
        // reaches 17 on tick 8, which thumps and leaves 2.
        EXPECT_EQ(thumps, (std::vector<int>{4, 8})) << "the remainder carries over";
        // The remainder keeps the sign of the travel, so copysign takes the two thumps' 30 degrees
        // off towards zero: 32 - 30 = 2, or -32 + 30 = -2.
        EXPECT_NEAR(w.number(kHandHits), per_tick * 8 - std::copysign(30, per_tick), 1e-9);
    }
    // Twenty degrees a tick: one thump a tick, the rest piling up, each
    // heard at a rate drawn from 0.4 up (the seed draws its top).
    w.set(kHandHits, 0);
    degrees_per_tick(-20);
    for (int t = 0; t < 3; ++t) {
        calm_camera();
        level_frame::TestSoundBank::reset_channels();
        // Seeded again before each tick so that all three thumps draw the same rate, 0.4 + 0.449 =
        // 0.849.
        random_seed = level_frame::seed_for({{450, 449}});
        tick();
        EXPECT_EQ(shake(), 8);
        EXPECT_EQ(heard(29), (Heard{29, 0.849, -6}));
        EXPECT_EQ(AudioManager::channels[channel_of(29)].pan, sound_pan(frames, 700)) << "from the hand";
    }
    // Each tick adds -20 and its single thump gives back 15, so the total runs -5, -10, -15.
    EXPECT_NEAR(w.number(kHandHits), -60 + 45, 1e-9);
}

TEST_F(CarverMotionTest, WithoutTheProgressKeyTheHandsSwingButNeverThump) {
    Sprite* hand = part(kCarverHand);
    set_value(*hand, kCarverHandSwing, 10);
    degrees_per_tick(-4);
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_EQ(shake(), 0);
    // Sixteen degrees is past the 15 that a thump needs, so only the absent progress key holds it
    // back.
    EXPECT_NEAR(w.number(kHandHits), -16, 1e-9) << "nothing taken off";
    EXPECT_NEAR(value(*hand, kCarverHandSwing), 10 + 4 * 48, 1e-9) << "12 degrees back per degree of travel";
}

TEST_F(CarverMotionTest, SmokePuffsFromATurningPartEveryTwoDegreesEitherWayAtMostOnceATick) {
    Sprite* a = turning_part(kCarverExhaust, 300, 400);
    part(5, 0, 900, 900);  // not turning: never puffs
    for (double per_tick : {-1.0, 1.0}) {
        w.set(kWheelSmoke, 0);
        degrees_per_tick(per_tick);
        const std::size_t before = effects().size();
        for (int t = 0; t < 6; ++t) tick();
        // Six ticks of one degree make three steps of two. The count is a difference because puffs
        // from the earlier pass may still be in the list.
        EXPECT_EQ(effects().size() - before, 3u) << per_tick;
    }
    Sprite* puff = effects().back();
    EXPECT_EQ(puff->get_x(), a->get_x());
    EXPECT_EQ(puff->get_y(), a->get_y());
    EXPECT_EQ(layer_index_of(*puff), kLayerSprites);
    EXPECT_TRUE(puff->is_animation("Smoke 2"));
    w.set(kWheelSmoke, 0);
    degrees_per_tick(-5);
    const std::size_t before = effects().size();
    for (int t = 0; t < 2; ++t) tick();
    EXPECT_EQ(effects().size() - before, 2u) << "one a tick";
    // Each tick adds -5 and its one puff gives back 2: -3 after the first tick, -6 after the
    // second.
    EXPECT_NEAR(w.number(kWheelSmoke), -6, 1e-9);
}

TEST_F(CarverMotionTest, PartsWheelsAndTurningPartsFollowTheTravel) {
    Sprite* wheel = part(12);
    Sprite* cap = part(12, kCarverWheelCap);
    Sprite* turning = turning_part(3);
    Sprite* hand = part(kCarverHand);
    set_value(*wheel, kCarverPartI, 355);
    set_value(*turning, kCarverPartTilt, 5);
    set_value(*hand, kCarverHandSwing, 2);
    degrees_per_tick(1);
    tick();
    // Wheels turn 8 degrees with each degree of travel, in the same direction.
    EXPECT_NEAR(value(*wheel, kCarverPartI), 3, 1e-9) << "355 + 8, brought back into the turn";
    EXPECT_NEAR(value(*wheel, kCarverPartTilt), 10 * std::sin(363 / 57.29577951308232), 1e-9)
        << "the bounce is taken before the turn is brought back";
    EXPECT_NEAR(value(*cap, kCarverPartI), 8, 1e-9);
    EXPECT_EQ(value(*cap, kCarverPartTilt), 0) << "only a group's base bounces";
    // Turning parts and hands go 12 degrees against each degree of travel, then wrap: 5 - 12 = -7
    // becomes 353, and 2 - 12 = -10 becomes 350.
    EXPECT_NEAR(value(*turning, kCarverPartTilt), 353, 1e-9);
    EXPECT_NEAR(value(*hand, kCarverHandSwing), 350, 1e-9);
    // At rest nothing turns.
    w.set(kSpeedKey, 0);
    tick();
    EXPECT_NEAR(value(*wheel, kCarverPartI), 3, 1e-9);
    EXPECT_NEAR(value(*hand, kCarverHandSwing), 350, 1e-9);
}

TEST_F(CarverMotionTest, TheEngineLoopRunsWithItsPitchAndStopsWithAClankAndAShake) {
    const struct {
        double speed;
        double pitch;
    } pitches[] = {{-100, 0.5}, {-60, 0.3}, {-59, 0.2}, {30, 0.2}};
    // At -100 and -60 the pitch is the size of the speed over 200. By that rule -59 would give
    // 0.295, yet 0.2 is expected, so the pitch drops in a step there.
    for (const auto& p : pitches) {
        w.set(kSpeedKey, p.speed);
        tick();
        EXPECT_TRUE(engine_playing());
        // The channel stores the sound's number less one, while heard() and channel_of() take the
        // number itself.
        EXPECT_EQ(AudioManager::channels[0].sound, 67 - 1);
        EXPECT_NEAR(AudioManager::channels[0].frequency, p.pitch, 1e-9) << p.speed;
        EXPECT_EQ(AudioManager::channels[0].volume_db, -12);
    }
    // This key marks the engine as running. It goes when the carver stops, which is why a second
    // tick at rest gives no further clank or shake.
    EXPECT_TRUE(w.has(kTrainy));
    calm_camera();
    level_frame::TestSoundBank::reset_channels();
    w.set(kSpeedKey, 0);
    tick();
    EXPECT_FALSE(w.has(kTrainy));
    EXPECT_EQ(channel_of(67), -1) << "paused, its channel free for the clank";
    EXPECT_EQ(heard(55), (Heard{55, 0.5, -8})) << "the clank";
    EXPECT_EQ(heard(16), (Heard{16, 0.75, -8}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "heard centred, asked at x 0";
    EXPECT_EQ(shake(), 25);
    EXPECT_EQ(shake_strength(), 15);
    calm_camera();
    tick();
    EXPECT_EQ(shake(), 0) << "once";
}

TEST_F(CarverMotionTest, WithoutSoundEffectsTheEngineNeverStartsAndStoppingIsQuiet) {
    w.set(kBaseFxVolume, 0);
    w.set(kSpeedKey, -60);
    tick();
    EXPECT_FALSE(engine_playing());
    // With the volume at 0 the running key is never made, so the later stop finds no engine to end
    // and gives neither clank nor shake.
    EXPECT_FALSE(w.has(kTrainy));
    w.set(kSpeedKey, 0);
    tick();
    EXPECT_EQ(shake(), 0);
    EXPECT_EQ(channel_of(55), -1);
}

TEST_F(CarverMotionTest, ATravelShakeNeedsAKeyThatOnlyAnotherWriterMakes) {
    degrees_per_tick(-4);
    // Three ticks cover 12 degrees, enough for a shake at 10, so the missing key alone accounts
    // for the stillness.
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_FALSE(w.has(kMoveShake));
    EXPECT_EQ(shake(), 0);
    w.insert(kMoveShake, 0);
    // Either way round, a shake of 4 at each 10 degrees travelled.
    for (const double degrees : {-4.0, 4.0}) {
        SCOPED_TRACE(degrees);
        degrees_per_tick(degrees);
        w.set(kMoveShake, 0);
        for (int t = 1; t <= 3; ++t) {
            calm_camera();
            tick();
            // The total goes 4, 8, 12, so the third tick is the first to pass 10; taking 10 off
            // leaves 2, with the sign of the travel.
            EXPECT_EQ(shake(), t == 3 ? 4 : 0) << t;
        }
        EXPECT_NEAR(w.number(kMoveShake), degrees < 0 ? -2 : 2, 1e-9);
    }
}

}  // namespace carver_motion_test
