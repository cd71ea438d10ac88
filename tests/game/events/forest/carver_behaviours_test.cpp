/*
 * Drives the carver's behaviours 1 to 4 tick by tick (the drive to a station, the charge, the
 * rocking and the launch) and checks what they leave in the working store, the parts, the effects
 * and the sounds. A test sets up the store and the parts, picks a behaviour and its timer with
 * start, then ticks until a moment of interest or until the behaviour key changes. The timer in
 * kAdd decides when a stage begins, so tests also write it to skip ahead. The charge ends by
 * handing over to the drive; the others go back to behaviour 0. Where a random draw is checked
 * exactly, random_seed is set just before the tick that makes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object11.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/forest/carver_fixture.h"

namespace carver_behaviours_test {

using carver_test::CarverFixture;
using Heard = level_frame::TestSoundBank::Heard;

class CarverBehavioursTest : public ::testing::Test, public CarverFixture {
protected:
    // Sets the behaviour and its timer and nothing else. The angle, the speed and the stage in
    // kBehave2 stay as the last run left them, so loops over cases must reset those themselves.
    void start(double behave, double add = 0) {
        w.set(kBehave, behave);
        w.set(kAdd, add);
    }
    // The player's electric charge (the launcher overlay's).
    void charge(double level) {
        // The overlay is made once and then reused, so a second call changes the level of the same
        // instance that the carver reads.
        if (frames.list(kOverlay141List).empty()) make(kOverlay141List, 0, 0);
        set_value(first_sprite(frames, kOverlay141List), kOverlayCharge, level);
    }
    void player_state(double move1) { set_value(*player, kMotherMove1, move1); }
    // The player's point as the charge measures it.
    void player_point(double x, double y) {
        // The point lives on player_sprite while the move state lives on player, so a test about
        // riding the wire has to set both.
        set_value(*player_sprite, kRobinSwingX, x);
        set_value(*player_sprite, kRobinSwingY, y);
    }
};

// ---------------------------------------------------------------------------
// Behaviour 1: the drive to a station.

TEST_F(CarverBehavioursTest, TheDriveGoesToOneOfTwoStationsTowardSmallerAngles) {
    // The way to go is the angle less the station, plus 360 when the drive passes zero: 10 to 305
    // gives 10 - 305 + 360 = 65. A start right on a station goes on to the other one, so 125 gives
    // 180 and not 0.
    const struct {
        double angle;
        double station;
        double to_go;
    } cases[] = {{270, 125, 145}, {125, 305, 180}, {305, 125, 180}, {350, 305, 45}, {10, 305, 65}, {126, 125, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        w.set(kAngleKey, c.angle);
        w.set(kSpeedKey, 0);
        w.set(kBehave2, 0);
        start(1);
        tick();
        EXPECT_EQ(w.number(kMoveTo), c.station);
        EXPECT_EQ(w.number(kSpeedTo), -18);
        // The first tick's travel at its first speed (-18 / 60).
        EXPECT_NEAR(w.number(kAngleGo3), c.to_go - 0.3 / 60, 1e-9);
        EXPECT_EQ(w.number(kAdd), 1);
    }
}

TEST_F(CarverBehavioursTest, TheDriveCruisesHomesAndStopsExactlyOnItsStation) {
    start(1);
    // Speeds are negative here, so the fastest is the minimum and the slowest the maximum. The
    // homing value starts at -100, below the cruise of -18, so the first homing tick replaces it.
    double fastest = 0;
    double slowest_homing = -100;
    int ticks = 0;
    // The cap on ticks turns a drive that never arrives into a failed check instead of an endless
    // loop.
    while (w.number(kBehave) == 1 && ticks < 2000) {
        tick();
        ++ticks;
        fastest = std::min(fastest, w.number(kSpeedKey));
        if (w.number(kBehave2) == 1) slowest_homing = std::max(slowest_homing, w.number(kSpeedKey));
    }
    EXPECT_EQ(w.number(kAngleKey), 125) << "on the station, whatever the last tick's travel";
    EXPECT_GE(fastest, -18 - 1e-9) << "never faster than cruising";
    EXPECT_LE(slowest_homing, -6 + 1e-9) << "never slower than a third of cruising";
    // At 18 degrees a second 145 degrees take 8.06 seconds, or 483 ticks. Speeding up at the start
    // and slowing down near the station bring the total above 500.
    EXPECT_GT(ticks, 500);
    EXPECT_LT(ticks, 600) << "about 9 seconds for 145 degrees";
    for (StoreKey k : {kBehave, kBehave2, kSpeedKey, kAdd, kMoveTo, kSpeedTo}) EXPECT_EQ(w.number(k), 0) << k.text;
    // Done before the tick, so that the 25 read after it belongs to that tick and not to the drive
    // before it.
    calm_camera();
    tick();
    EXPECT_EQ(shake(), 25) << "the next tick's motion stops the engine";
}

TEST_F(CarverBehavioursTest, ADriveStartedFasterThanCruisingBrakesTowardIt) {
    w.set(kSpeedKey, -100);
    start(1);
    tick();
    // One tick takes off 100 * 1.4 / 60, about 2.33, so the speed goes to about -97.67 and does
    // not jump to -18.
    EXPECT_NEAR(w.number(kSpeedKey), -100 + 100 * 1.4 / 60, 1e-9);
    EXPECT_EQ(w.number(kBehave2), 0);
}

TEST_F(CarverBehavioursTest, TheExternalSpeedIsTakenOnceAsAWholeNumberAndTheLastLapOverridesIt) {
    // At act 3 the -30.7 is cut to -30 and the usual station is kept. At act 500 the external
    // speed is passed over for -80 and the target is 90, with a whole extra turn: 270 - 90 + 360 =
    // 540.
    const struct {
        double act;
        double speed_to;
        double move_to;
        double to_go;
    } cases[] = {{3, -30, 125, 145}, {500, -80, 90, 540}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        w.set(kAct, c.act);
        w.set(kAngleKey, 270);
        w.set(kSpeedKey, 0);
        w.set(kBehave2, 0);
        w.set(kExternalSpeed, -30.7);
        start(1);
        tick();
        EXPECT_EQ(w.number(kSpeedTo), c.speed_to);
        EXPECT_EQ(w.number(kMoveTo), c.move_to);
        // Zeroed even when the last lap overrode it, so a stale speed cannot reach a later drive.
        EXPECT_EQ(w.number(kExternalSpeed), 0);
        // Less the first tick's travel at one sixtieth of the cruise.
        EXPECT_NEAR(w.number(kAngleGo3), c.to_go + c.speed_to / 3600, 1e-9);
    }
}

TEST_F(CarverBehavioursTest, TheLastLapRunsAtFullSpeedWhileMoreThanHalfATurnIsLeft) {
    w.set(kAct, 501);
    w.set(kAngleKey, 270);
    start(1);
    int ticks = 0;
    bool homed_at_full_speed = false;
    while (w.number(kBehave) == 1 && ticks < 2000) {
        tick();
        ++ticks;
        // Overwritten on each homing tick with more than 200 degrees left, so it ends with the
        // answer for the last of them. The 200 keeps a margin above the half turn, where the speed
        // may start to fall.
        if (w.number(kBehave2) == 1 && w.number(kAngleGo3) > 200) homed_at_full_speed = w.number(kSpeedKey) == -80;
    }
    EXPECT_TRUE(homed_at_full_speed);
    EXPECT_EQ(w.number(kAngleKey), 90);
    // At a full 80 degrees a second the 540 degrees would take 405 ticks, so a drive that skipped
    // the extra lap would be far too short to pass.
    EXPECT_GT(ticks, 60 * 540 / 80) << "one lap more than the way to 90";
}

TEST_F(CarverBehavioursTest, ACountedStartCountsWholeDegreesAndKeepsItsWritersTarget) {
    // The counted way comes out in whole degrees: 270.4 to 124.6 is 145.8 but counts as 145. A
    // target equal to the start counts a full 360, and one that no degree of the turn meets, 400,
    // gives 361. From act 500 on a lap is added, 145 + 360 = 505.
    const struct {
        double angle;
        double move_to;
        double act;
        double counted;
    } cases[] = {{270, 125, 0, 145},   {270.4, 124.6, 0, 145}, {100, 50, 0, 50},
                 {125, 125, 0, 360},   {270, 400, 0, 361},     {270, 125, 500, 505}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " to " << c.move_to);
        w.set(kAct, c.act);
        w.set(kAngleKey, c.angle);
        w.set(kMoveTo, c.move_to);
        // A counted start takes the cruising speed from its writer as well as the target, so both
        // must be in the store before the tick.
        w.set(kSpeedTo, -18);
        w.set(kSpeedKey, 0);
        w.set(kBehave2, 0);
        start(1, -887);
        tick();
        EXPECT_EQ(w.number(kMoveTo), c.move_to) << "the writer's target";
        EXPECT_NEAR(w.number(kAngleGo3), c.counted - 0.3 / 60, 1e-9);
        EXPECT_EQ(w.number(kAdd), -886) << "the timer runs on from -887";
    }
    w.set(kAngleKey, 270);
    w.set(kMoveTo, 125);
    start(1, -887);
    tick();
    // A count that meets its target leaves that target in both of these keys.
    EXPECT_EQ(w.number(kAngleGo1), 125);
    EXPECT_EQ(w.number(kAngleGo2), 125);
}

// ---------------------------------------------------------------------------
// Behaviour 2: the charge.

TEST_F(CarverBehavioursTest, TheChargeWindsUpSixSecondsThenRacesAndHandsOverToADrive) {
    Sprite* hand = part(kCarverHand);
    part(kCarverMainBody);
    Sprite* exhaust = turning_part(kCarverExhaust, 640, 320);
    start(2);
    // The first burst's direction and speed drawn at their tops.
    random_seed = level_frame::seed_for({{45, 44}, {400, 399}});
    tick();
    EXPECT_EQ(w.number(kBladesHitable), 0) << "the blades are busy";
    EXPECT_EQ(w.number(kBladeSpeed), 1200);
    EXPECT_EQ(w.number(kBladesAcc), 2400);
    EXPECT_EQ(w.number(kSpeedKey), -1.6);
    EXPECT_EQ(heard(57), (Heard{57, 0.7, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "heard centred, asked at x 0";
    EXPECT_NEAR(w.number(kAdd), 50.0 / 60, 1e-9);
    EXPECT_EQ(shake(), 3);
    // The swing's rate is 200 plus twice the timer, and the timer has already moved on by 50 / 60:
    // (1.67 + 200) / 60 is about 3.36 for this tick.
    EXPECT_NEAR(value(*hand, kCarverHandSwing), (2 * 50.0 / 60 + 200) / 60, 1e-9);
    EXPECT_NEAR(value(*exhaust, kCarverPartSpin), 10, 1e-9);
    ASSERT_EQ(effects().size(), 1u) << "the first exhaust burst";
    const Sprite* burst = effects().front();
    EXPECT_EQ(burst->get_x(), 640);
    EXPECT_EQ(burst->get_y(), 320);
    EXPECT_EQ(layer_index_of(*burst), kLayerSprites);
    EXPECT_TRUE(burst->is_animation("Explosion 1"));
    EXPECT_EQ(value(*burst, kEffectsMoveSpeed), 200 + 399);
    EXPECT_EQ(value(*burst, kEffectsMoveDir), -180 - 44) << "behind a body heading 0";
    int ticks = 1;
    while (w.number(kSpeedKey) != -100 && ticks < 1000) {
        tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 360, 1) << "300 units at 50 a second";
    // The wind-up runs to 300, and the start of the race moves the timer on to 310.
    EXPECT_EQ(w.number(kAdd), 310);
    EXPECT_EQ(shake(), 15);
    EXPECT_EQ(shake_strength(), 20);
    EXPECT_EQ(heard(54), (Heard{54, 0.7, -6})) << "the race starts";
    EXPECT_EQ(AudioManager::channels[channel_of(54)].pan, 0) << "heard centred, asked at x 0";
    const std::size_t bursts = effects().size();
    // Ten a second over six seconds would be about 60; the bound leaves room for rounding at the
    // ends.
    EXPECT_GE(bursts, 55u) << "ten a second";
    for (int t = 0; t < 120; ++t) tick();
    EXPECT_EQ(w.number(kSpeedKey), -100) << "racing";
    EXPECT_GT(effects().size(), bursts) << "the wind-up's effects go on until 400";
    // Skips most of the race by moving the timer close to its end.
    w.set(kAdd, 2990);
    // If the charge were already over, ticks would be 0 and the check for about 10 would fail,
    // rather than the helper running on another behaviour.
    ticks = w.number(kBehave) == 2 ? tick_while_behave(2, 100) : 0;
    EXPECT_NEAR(ticks, 10, 1);
    EXPECT_EQ(w.number(kBehave), 1);
    // The drive therefore starts faster than its cruise of -18 and has to brake toward it, the
    // case tested above.
    EXPECT_EQ(w.number(kSpeedKey), -100) << "kept into the drive";
    EXPECT_EQ(w.number(kSpeedTo), -18);
    EXPECT_EQ(w.number(kAdd), 0);
    EXPECT_EQ(w.number(kBlades0), 1);
    EXPECT_EQ(w.number(kBladesHitable), 1);
    EXPECT_EQ(w.number(kBladesAcc), 400);
    EXPECT_EQ(w.number(kBladeSpeed), 0);
    EXPECT_EQ(w.number(kBlades), 0);
}

TEST_F(CarverBehavioursTest, RidingTheChargedWireStartsTheRaceAtOnceAndTheCarverKeepsItsDistance) {
    // The main body at 0, 0 is the point the distance to the player is measured from, so the
    // player's x below is that distance.
    part(kCarverMainBody, 0, 0, 0);
    charge(1000);
    player_state(kStateHangTravel);
    player_point(1000, 0);
    start(2);
    tick();
    EXPECT_EQ(w.number(kSpeedKey), -100) << "the wind-up cut short";
    EXPECT_EQ(w.number(kAdd), 310);
    EXPECT_TRUE(w.has(kWayFast));
    EXPECT_EQ(global(frames, kGlobalCounter), 1);
    const struct {
        // Below 460 the carver slows by 1 a tick, but not under 70; from 460 on it gains 2 a tick,
        // up to 100. So at -75 a player at 459 gives -74 and one at 460 gives -77.
        double player_x;
        double speed;
        double after;
    } cases[] = {
        {1000, -90, -92}, {1000, -100, -100}, {100, -90, -89}, {100, -70, -70}, {459, -75, -74}, {460, -75, -77},
    };
    for (const auto& c : cases) {
        player_point(c.player_x, 0);
        w.set(kSpeedKey, c.speed);
        tick();
        EXPECT_NEAR(w.number(kSpeedKey), c.after, 1e-9) << c.player_x << " " << c.speed;
    }
    // Letting go ends the charge on the same tick.
    charge(999);
    player_state(0);
    tick();
    EXPECT_EQ(w.number(kBehave), 1);
    // The key was there during the ride and must go with it, so the drive does not inherit it.
    EXPECT_FALSE(w.has(kWayFast));
}

TEST_F(CarverBehavioursTest, AKnockedDownPlayerEndsTheRaceTwoThirdsOfASecondLater) {
    // A timer of 1000 lies past the wind-up, so the step that sets the racing speed is skipped and
    // the test sets -100 itself.
    start(2, 1000);
    w.set(kSpeedKey, -100);
    player_state(kStateDeathHeld);
    EXPECT_NEAR(tick_while_behave(2, 100), 41, 1);
    EXPECT_EQ(w.number(kBehave), 1);
}

// ---------------------------------------------------------------------------
// Behaviour 3: the rocking.

TEST_F(CarverBehavioursTest, TheRockingSwingsOnceWithTheBladesBusyAndEndsWhereItBegan) {
    Sprite* body = part(kCarverMainBody, 0, 500, 600);
    Sprite* wheel = part(9);
    // Puts both parts on the circle; the slam at the end makes one puff of smoke for each such
    // part.
    for (Sprite* p : {body, wheel}) set_value(*p, kCarverPartV, 1);
    w.set(kAngleKey, 200);
    start(3);
    tick();
    // The starting angle is kept here for the whole rocking, since the swing is laid around it and
    // the end returns to it. The phase in kBehave3 starts at 270.
    EXPECT_EQ(w.number(kBehave2), 200);
    EXPECT_EQ(w.number(kBehave3), 270);
    EXPECT_EQ(w.number(kBladesHitable), 0);
    EXPECT_EQ(w.number(kBladeSpeed), 1200);
    EXPECT_EQ(w.number(kBladesAcc), 400);
    EXPECT_EQ(heard(20), (Heard{20, 0.4, -2}));
    EXPECT_EQ(heard(42), (Heard{42, 1.4, 3}));
    EXPECT_EQ(AudioManager::channels[channel_of(20)].pan, 0) << "heard centred, asked at x 0";
    EXPECT_EQ(AudioManager::channels[channel_of(42)].pan, sound_pan(frames, 500)) << "from the body";
    const Sprite* mark = effects().front();
    EXPECT_EQ(value(*mark, kEffectsType), kPlacedMarkEffect);
    EXPECT_EQ(value(*mark, kEffectsX), 500);
    EXPECT_EQ(value(*mark, kEffectsY), 600 - 64);
    EXPECT_EQ(mark->get_frame(), 33);
    EXPECT_EQ(layer_index_of(*mark), kLayerCollisions);
    double slowest = 0;
    double fastest = 0;
    bool blades_busy = true;
    int ticks = 1;
    std::size_t before_last = 0;
    // Its sounds but the sparks' (15) and the engine's loop (67); the
    // sparks' whine rises with the clock (2 and a fourteenth of it); the
    // clank that starts the rocking shakes the view.
    level_frame::Sounds heard_but_sparks;
    int sparks = 0;
    std::vector<int> rock_shake;
    while (w.number(kBehave) == 3 && ticks < 1000) {
        // Taken before each tick, so after the loop it marks where the effects of the last tick
        // begin; the slam's puffs are looked up from there.
        before_last = effects().size();
        // Cleared before each tick so that the sounds read after it are that tick's own and none
        // is counted twice.
        level_frame::TestSoundBank::reset_channels();
        // The timer moves on by 1 before the spark sounds, so the rate follows the new value. It
        // reaches the cap of 4 at 28, since 28 / 14 + 2 = 4.
        const double add = w.number(kAdd) + 1;
        tick();
        for (const Heard& h : level_frame::TestSoundBank::heard()) {
            if (h.sound == 15) {
                ++sparks;
                EXPECT_NEAR(h.rate, std::min(add / 14 + 2, 4.0), 1e-6) << add << " (a rate is held at 4 at most)";
                EXPECT_EQ(h.volume_db, -9);
                EXPECT_EQ(AudioManager::channels[channel_of(15)].pan, sound_pan(frames, 500)) << "from the body";
            }
            // The shake is read on the very tick of the clank, because later ticks and the slam
            // change it.
            if (h == Heard{55, 0.5, -6}) rock_shake = {shake(), shake_strength()};
            if (h.sound != 15 && h.sound != 67) heard_but_sparks.push_back(h);
        }
        for (const double p : level_frame::TestSoundBank::pans()) {
            if (p != sound_pan(frames, 500)) {
                EXPECT_EQ(p, 0) << add << ": the clanks, the groan and the slam centred";
            }
        }
        ++ticks;
        slowest = std::min(slowest, w.number(kSpeedKey));
        fastest = std::max(fastest, w.number(kSpeedKey));
        // The tick that ends the rocking makes the blades ready again, so it is left out of the
        // check.
        if (w.number(kBehave) == 3) blades_busy = blades_busy && w.number(kBladesHitable) == 0;
    }
    EXPECT_TRUE(blades_busy);
    EXPECT_NEAR(ticks, 70 + 270, 2) << "the sparks' 70 units, then one turn of the phase in 4.5 s";
    // The speed swings evenly both ways about zero, which is how the rocking can end on the angle
    // it began with.
    EXPECT_NEAR(slowest, -45, 0.1);
    EXPECT_NEAR(fastest, 45, 0.1);
    EXPECT_GE(before_last, 5u) << "sparks four times a second";
    // Each spark (and the rear-up's tick's) a flash at the body on the front
    // layer, frame 7, red, as big as an effect is made, growing by 200 and
    // fading by 600.
    int flashes = 0;
    float made_width = 0;
    for (const Sprite* e : effects()) {
        // Leaves out the placed mark and the smoke, so what remains are the flashes alone.
        if (value(*e, kEffectsType) == kPlacedMarkEffect || e->is_animation("Smoke 2")) continue;
        ++flashes;
        EXPECT_EQ(e->exact_x, 500);
        EXPECT_EQ(e->exact_y, 600);
        EXPECT_EQ(layer_index_of(*e), kLayerFront);
        EXPECT_EQ(e->get_frame(), 7);
        EXPECT_EQ(value(*e, kEffectsResize), 200);
        EXPECT_EQ(value(*e, kEffectsSubOpacity), 600);
        EXPECT_EQ(e->blend_color, (Color{255, 0, 0, 255}));
        // The flashes keep the scale an effect is made with, which gives the unit for the puffs'
        // two and a half times below.
        made_width = e->scale_x;
    }
    EXPECT_EQ(flashes, 5);
    // The slam's puffs of smoke, one off each part on the circle, 160 out
    // to the side of its heading, two and a half times as big.
    ASSERT_EQ(effects().size() - before_last, 2u) << "a puff of smoke off each part on the circle";
    // Both parts head to 0, so out to the side means down the screen: the body at 500, 600 gives
    // 500, 760 and the wheel at 0, 0 gives 0, 160. The puffs come in the order the parts were
    // made.
    const struct {
        const Sprite* puff;
        double x, y;
    } puffs[] = {{effects()[before_last], 500, 600 + 160}, {effects()[before_last + 1], 0, 160}};
    for (const auto& p : puffs) {
        EXPECT_TRUE(p.puff->is_animation("Smoke 2"));
        EXPECT_EQ(layer_index_of(*p.puff), kLayerSprites);
        EXPECT_NEAR(p.puff->exact_x, p.x, 1e-9);
        EXPECT_NEAR(p.puff->exact_y, p.y, 1e-9);
        EXPECT_FLOAT_EQ(p.puff->scale_x, 2.5f * made_width);
        EXPECT_FLOAT_EQ(p.puff->scale_y, 2.5f * made_width);
    }
    EXPECT_EQ(w.number(kAngleKey), 200);
    EXPECT_EQ(w.number(kBladesHitable), 1);
    EXPECT_EQ(w.number(kBladesAcc), 1600);
    EXPECT_EQ(w.number(kBladeSpeed), 0);
    EXPECT_FALSE(w.has(kKeepSway));
    EXPECT_EQ(shake(), 50);
    EXPECT_EQ(shake_strength(), 20);
    EXPECT_EQ(heard_but_sparks, (level_frame::Sounds{{55, 0.5, -6}, {16, 0.75, -4}, {55, 0.65, -6}}))
        << "the rocking starts with a clank and a groan and ends with the slam";
    EXPECT_EQ(sparks, 4) << "four times a second";
    EXPECT_EQ(rock_shake, (std::vector<int>{25, 15}));
    for (StoreKey k : {kBehave, kBehave2, kBehave3, kBehave4, kAdd}) EXPECT_EQ(w.number(k), 0) << k.text;
}

TEST_F(CarverBehavioursTest, WithoutAMainBodyTheRockingStartsFromPhaseZeroAndEndsOnAngleZero) {
    w.set(kAngleKey, 200);
    start(3);
    const int ticks = tick_while_behave(3, 1000);
    // Without the body the phase starts at 0 and not at 270. Those 270 degrees, at one turn in 4.5
    // seconds, cost 202 ticks more before the full turn of 270 ticks is counted.
    EXPECT_NEAR(ticks, 70 + 202 + 270, 3) << "the first pass three quarters of a turn late";
    // The starting angle was never stored either, so the end puts the carver on 0 and not back on
    // 200.
    EXPECT_EQ(w.number(kAngleKey), 0);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(w.number(kBladesHitable), 1) << "never made busy, made ready at the end";
}

// ---------------------------------------------------------------------------
// Behaviour 4: the launch.

class CarverLaunchTest : public CarverBehavioursTest {
protected:
    // A creature launched before, with its body's launch count.
    Sprite* creature(double id, double launches) {
        Sprite* n = npc(kShockwoodRingRacer);
        set_value(*n, kNpcId, id);
        set_value(*n, kNpcHealth, 30);
        Sprite* body = make(kRacerBodyList, 0, 0);
        // The launch count sits on a separate body sprite that is tied to its NPC by this id, so
        // creatures in one test need different ids.
        set_value(*body, kEnemyBodyNpcId, id);
        set_value(*body, kRacerLaunch, launches);
        return n;
    }
    std::vector<Sprite*> launched() {
        std::vector<Sprite*> list;
        each_instance(frames, kNpcList, [&](Sprite& n) {
            // Picks out the launcher's own creatures by their mark. Those made by creature() do
            // not get it, so they stay out of the list.
            if (value(n, kNpcVariable) == kLaunchedByCarver) list.push_back(&n);
        });
        return list;
    }
};

TEST_F(CarverLaunchTest, TheLaunchKillsTheCreaturesAtTheirSecondLaunchAndShootsANewOne) {
    Sprite* launcher = part(26, kCarverWheelCap, 1000, 500);
    Sprite* older = creature(7, 1);
    Sprite* younger = creature(8, 0);
    start(4);
    // The first burst's speed, its y and x, and its whine drawn at their tops.
    random_seed = level_frame::seed_for({{200, 199}, {25, 24}, {25, 24}, {300, 299}});
    tick();
    // Image point 3 of the launcher is the muzzle; the effects, the sounds' pan and the new
    // creature are all measured from it.
    const double muzzle_x = launcher->get_image_point_x(3);
    const double muzzle_y = launcher->get_image_point_y(3);
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(value(*effects().front(), kEffectsType), kPlacedMarkEffect);
    EXPECT_EQ(value(*effects().front(), kEffectsX), muzzle_x);
    EXPECT_EQ(heard(42), (Heard{42, 1.4, 3}));
    int bursts = 0;
    for (const Sprite* e : effects()) {
        if (!e->is_animation("Explosion 3")) continue;
        ++bursts;
        EXPECT_EQ(e->get_x(), muzzle_x + 12);
        EXPECT_EQ(e->get_y(), muzzle_y + 12);
        EXPECT_EQ(value(*e, kEffectsMoveSpeed), 299);
        EXPECT_EQ(value(*e, kEffectsMoveDir), -90);
        EXPECT_EQ(layer_index_of(*e), kLayerFront);
    }
    EXPECT_EQ(bursts, 1) << "a burst rising from the muzzle";
    EXPECT_EQ(heard(15), (Heard{15, 2.299, -11}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, muzzle_x))))
        << "the mark's 42 and the burst's whine from the muzzle";
    int ticks = 1;
    while (launched().empty() && ticks < 300) {
        tick();
        ++ticks;
    }
    // That is 50 ticks up to the flash and 30 more from 60 to 90.
    EXPECT_EQ(ticks, 80) << "the flash at 50 moves the timer on to 60; the launch at 90";
    EXPECT_EQ(heard(62), (Heard{62, 2, -6})) << "the flash";
    EXPECT_EQ(heard(63), (Heard{63, 0.65, -7})) << "the launch";
    for (const int sound : {62, 63}) {
        EXPECT_EQ(AudioManager::channels[channel_of(sound)].pan, sound_pan(frames, muzzle_x)) << sound;
    }
    // At the muzzle on the front layer: the flash at frame 7, clear and
    // growing clearer by 200 as it shrinks by 600; the launch's flash at
    // frame 12 fading by 300 as it shrinks by 900, and its burst of
    // explosions (15 of "Explosion 1" at 8 and 500).
    for (const Sprite* e : effects()) {
        const double resize = value(*e, kEffectsResize);
        if (resize != -600 && resize != -900) continue;
        SCOPED_TRACE(resize);
        EXPECT_EQ(e->exact_x, muzzle_x);
        EXPECT_EQ(e->exact_y, muzzle_y);
        EXPECT_EQ(layer_index_of(*e), kLayerFront);
        EXPECT_EQ(e->get_frame(), resize == -600 ? 7 : 12);
        EXPECT_EQ(value(*e, kEffectsSubOpacity), resize == -600 ? -200 : 300);
        if (resize == -600) {
            EXPECT_EQ(e->blend_color.a, 0) << "drawn clear";
            EXPECT_EQ(value(*e, kEffectsOpacity), 0) << "and held clear";
        }
    }
    // The loop above passes over effects it does not know, so these counts are what proves that
    // each of the two flashes was made once.
    EXPECT_EQ(std::ranges::count_if(effects(), [](const Sprite* e) { return value(*e, kEffectsResize) == -600; }), 1);
    EXPECT_EQ(std::ranges::count_if(effects(), [](const Sprite* e) { return value(*e, kEffectsResize) == -900; }), 1);
    ASSERT_EQ(frames.list(kRandomsList).instance_count(), 1);
    const Sprite& burst_spawner = first_sprite(frames, kRandomsList);
    EXPECT_EQ(burst_spawner.exact_x, muzzle_x);
    EXPECT_EQ(burst_spawner.exact_y, muzzle_y);
    EXPECT_EQ(layer_index_of(burst_spawner), kLayerFront);
    EXPECT_EQ(value(burst_spawner, kRandomsValue2), 15);
    EXPECT_EQ(value(burst_spawner, kRandomsValue1), 8);
    EXPECT_EQ(value(burst_spawner, kRandomsValue8), 500);
    EXPECT_EQ(string(burst_spawner, kRandomsStrString), "Explosion 1");
    // Its count goes from 1 to 2, which kills it. The younger one goes from 0 to 1 and keeps its
    // 30.
    EXPECT_EQ(value(*older, kNpcHealth), 0) << "its second launch";
    EXPECT_EQ(value(*older, kNpcDeathStyle), 1);
    EXPECT_EQ(value(*older, kNpcDeathPause), 0);
    EXPECT_EQ(value(*younger, kNpcHealth), 30);
    ASSERT_EQ(launched().size(), 1u);
    Sprite* born = launched().front();
    EXPECT_EQ(value(*born, kNpcType), kShockwoodRingRacer);
    EXPECT_EQ(born->get_x(), muzzle_x);
    EXPECT_EQ(born->get_y(), muzzle_y);
    EXPECT_EQ(layer_index_of(*born), kLayerFront);
    EXPECT_EQ(value(*born, kNpcSpeed), 800) << "to the right from the upper half";
    EXPECT_EQ(value(*born, kNpcDirection), 1);
    EXPECT_NE(value(*born, kNpcHealth), 0) << "never killed by its own launch";
    EXPECT_EQ(w.number(kAdd), 160);
    // The launch moved the timer from 90 to 160, which leaves 40 ticks.
    EXPECT_NEAR(tick_while_behave(4, 100), 40, 1) << "a pause until 200";
    EXPECT_EQ(w.number(kBehave), 0);
    EXPECT_EQ(launched().size(), 1u);
}

TEST_F(CarverLaunchTest, TheCreatureFliesLeftFromTheLowerHalfAndNeitherWayOnTheCentreLine) {
    // A new NPC's own speed and direction stay on the centre line.
    const Sprite* fresh = npc(kShockwoodRingRacer);
    const struct {
        // The centre line is at 1088. Below it the creature is sent left, and exactly on it
        // neither the speed nor the direction is written.
        int y;
        double speed;
        double direction;
    } cases[] = {{1500, -800, -1}, {1088, value(*fresh, kNpcSpeed), value(*fresh, kNpcDirection)}};
    Sprite* launcher = part(26, kCarverWheelCap, 1000, 0);
    for (const auto& c : cases) {
        launcher->set_y(c.y);
        // One tick short of the launch at 90, so a single tick launches without the flash and its
        // jump in the timer.
        start(4, 89);
        tick();
        ASSERT_EQ(launched().size(), 1u) << c.y;
        Sprite* born = launched().front();
        EXPECT_EQ(value(*born, kNpcSpeed), c.speed) << c.y;
        EXPECT_EQ(value(*born, kNpcDirection), c.direction) << c.y;
        // Takes the mark off again, so the next case finds only its own creature in launched().
        set_value(*born, kNpcVariable, 0);
    }
}

TEST_F(CarverLaunchTest, WithoutALauncherTheBehaviourOnlyWaits) {
    Sprite* older = creature(7, 1);
    start(4);
    // With no launcher the timer makes neither of its jumps, at 50 and at 90, and so counts the
    // full 200 instead of 80 + 40 = 120.
    EXPECT_NEAR(tick_while_behave(4, 400), 200, 1);
    EXPECT_TRUE(launched().empty());
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(value(*older, kNpcHealth), 30);
    EXPECT_EQ(value(first_sprite(frames, kRacerBodyList), kRacerLaunch), 1) << "not counted";
}

}  // namespace carver_behaviours_test
