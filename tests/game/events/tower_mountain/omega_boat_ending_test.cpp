/*
 * Tests the boat fight (section 5) and the ending (section 6) of the omega sequence one tick at a
 * time. The store of keys is the shared state: a test writes keys and sprites, runs a tick of the
 * fight, the ending or the whole sequence, then reads back keys, new sprites, sounds and camera
 * values. Random results are pinned by seeding random_seed and replaying the same draws in the
 * same order, so reordering the draws in the game code breaks expectations here. Between ticks
 * next_tick() empties the list of new sprites and lets removals take effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace omega_boat_ending_test {

using tower_mountain_test::TowerMountainFixture;
// A sixtieth of a second: a rate of 90 a second comes to 1.5 a tick, and 150 a second to 2.5, the
// figures used in the case tables below.
constexpr double kTick = level_frame::kTick;

class OmegaBoatTest : public ::testing::Test, public TowerMountainFixture {
protected:
    // The member w is initialised before this body runs, so keys can be written through it at
    // once. No section is chosen here: tests of the fight insert 5 themselves, and the ending's
    // fixture inserts 6.
    OmegaBoatTest() {
        // The number beside each list of names is its frame count and has to exceed the highest
        // frame a test uses. The tiles need 60 because light() forces frame 58.
        level_frame::install_test_content({
            {kPartList, level_frame::still_animations({"Default", "Omega", "Omega Eye", "Random"}, 20)},
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kTileList, level_frame::still_animations({"5", "3"}, 60)},
            // Frames up to the sparks' 28.
            {kEffectsList, level_frame::still_animations({"Default", "Default2", "Blue Goo", "Smoke 1"}, 30)},
        });
        init_parameter_keys(frames);
        set_flag(frames, LevelFlag::kOmegaSequence, true);
        for (StoreKey k : {kSpinRate, kSpinTarget, kSpinAccel, kMove, kMoveTarget, kMoveAccel, kMoveDir, kBehave}) {
            w.insert(k, 0);
        }
        // The machine's resting point. Shots and sparks are expected to start from exactly 1000,
        // 300, so changing it here means changing those expectations.
        w.insert(kOmegaX, 1000);
        w.insert(kOmegaY, 300);
        for (StoreKey k : {kOmegaBoatX, kOmegaBoatY, kOmegaBoatSwayPhase, kOmegaBoatSwayCentre, kOmegaBoatSwayReach,
                           kOmegaBoatPlayer, kBossy}) {
            w.insert(k, 0);
        }
    }
    // Places the boss at y -2000, far from the player at y 400, so that it does not touch the
    // player by accident. A test that wants contact moves it onto the player afterwards.
    Sprite* boss(double health, double maximum) {
        Sprite* b = npc(kOmegaBoatBossNpc, 0, -2000);
        set_value(*b, kNpcHealth, health);
        set_value(*b, kNpcMaxHealth, maximum);
        return b;
    }
    // Counts only effects made by the current tick, because made() starts empty again after
    // next_tick().
    int made_of_type(double type) {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += value(*e, kEffectsType) == type ? 1 : 0;
        return n;
    }
    // A handle on the live store, not a snapshot: what a tick writes is read back through it, and
    // what is set here is seen by the next tick.
    Store w = working(frames);
};

// The player is moved by the boat's change of place since the last tick, once for each deck box
// underfoot. First pass: the boat goes to 1000 + 100 * sin 90 = 1100, the stored place is 1090, so
// one box carries the player by 10, from 500 to 510.
TEST_F(OmegaBoatTest, TheBoatSwaysAndEachDeckBoxUnderThePlayerCarriesItOnce) {
    w.insert(kSection, 5);
    w.set(kOmegaBoatSwayCentre, 1000);
    w.set(kOmegaBoatSwayReach, 100);
    w.set(kOmegaBoatSwayPhase, 90);
    w.set(kOmegaBoatPlayer, 1090);
    set_value(*player, kMotherX, 500);
    for (int boxes = 1; boxes <= 2; ++boxes) {
        // The box lies 32 below the player's y of 400, which puts it underfoot. The first pass's
        // box stays, so the second pass has two boxes and the carry is doubled.
        set_value(*make(kSolidBlockList, 500, 432), kSolidBlockTag, kSolidBlockBoatDeck);
        const double before = value(*player, kMotherX);
        const double was = w.number(kOmegaBoatPlayer);
        // Saved before the tick because the boat is placed from the phase as it stood, and the
        // phase moves on by 1.5 degrees afterwards.
        const double phase = w.number(kOmegaBoatSwayPhase);
        run_omega_boat_fight(frames);
        const double boat_x = 1000 + 100 * sin_degrees(phase);
        EXPECT_DOUBLE_EQ(w.number(kOmegaBoatX), boat_x);
        EXPECT_DOUBLE_EQ(value(*player, kMotherX), before + boxes * (boat_x - was)) << boxes << " deck boxes";
        // The exact place is kept in the player's own value, while the sprite stands on the whole
        // pixel nearest to it, halves going up.
        EXPECT_EQ(player->get_x(), static_cast<int>(round_half_up(value(*player, kMotherX))));
        EXPECT_EQ(w.number(kOmegaBoatPlayer), boat_x);
        EXPECT_EQ(player->exact_y, 400) << "the player is lowered only for the test";
        EXPECT_DOUBLE_EQ(w.number(kOmegaBoatSwayPhase), phase + 90 * kTick);
        // Without this the stored place would equal the boat's last one and the second pass would
        // carry almost nothing. From 1050 to about 1099.97 is a step of nearly 50, so two boxes
        // move the player by nearly 100.
        w.set(kOmegaBoatPlayer, 1050);
    }
}

// Placement does not depend on a section being set, as none is here. An x of 700.5 rounds half up
// to 701, and the angle closes 3 times the gap a second: 90 * 3 / 60 = 4.5 degrees in the first
// tick.
TEST_F(OmegaBoatTest, TheBoatIsPlacedOnItsKeysAndTurnsTowardItsAngle) {
    Sprite* piece = part(0);
    piece->set_animation("Random");
    w.set(kOmegaBoatX, 700.5);
    w.set(kOmegaBoatY, 200);
    w.insert(kOmegaBoatA, 90);
    run_omega_sequence(frames);
    EXPECT_EQ(piece->get_x(), 701);
    EXPECT_EQ(piece->get_y(), 200);
    EXPECT_NEAR(piece->get_angle(), 90 * 3 * kTick, 1e-4);
}

// Each shot leaves the machine with its sound at a drawn pitch; the drone
// plays on its channel at a pitch drawn after it.
TEST_F(OmegaBoatTest, ABossAtFortyPercentFiresEverySecondAndOneAboveEveryOnePointSeven) {
    using level_frame::TestSoundBank;
    // The bank records which sounds were played, with pitch, volume, pan and channel. Only the
    // shot (74) and the drone (91) are given to it, and both are expected in that order.
    TestSoundBank bank;
    bank.hear(frames, {74, 91});
    set_global(frames, kGlobalPanDivisor, 1);  // a shot sounds from the machine
    // At 700 the ride's clock already lets the machine fire, and being past 600 it also makes the
    // machine sway.
    w.set(kBossy, 700);
    w.insert(kSection, 5);
    // The two values lie on either side of the limit: exactly 40 percent still counts as the fast
    // rate, 40.5 does not.
    for (double health : {40.0, 40.5}) {
        // Forgets when each timer last went off, so that both cases begin with a shot in their
        // first tick whatever the case before left behind.
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        Sprite* b = boss(health, 100);
        // The first shot's pitch drawn at its lowest, the drone's after it
        // at its highest.
        random_seed = level_frame::seed_for({{151, 150}, {300, 299}});
        int shots = 0;
        for (int t = 0; t < 2; ++t) {
            TestSoundBank::reset_channels();
            // The seed is kept so that the tick's draws can be replayed below. Replaying must
            // follow the game's order, shot before drone, and a tick without a shot makes the
            // drone's draw its first.
            const auto seed = random_seed;
            const double machine_x = w.number(kOmegaX);  // it sways after the shot
            run_omega_boat_fight(frames);
            const int fired = made_of_type(kThrownDebrisEffect);
            shots += fired;
            const auto after = random_seed;
            random_seed = seed;
            std::vector<TestSoundBank::Heard> heard;
            std::vector<double> pans;
            if (fired > 0) {
                heard.push_back({74, static_cast<float>((1000 - random(151)) / 1000.0), -4});
                pans.push_back(sound_pan(frames, machine_x));
                ASSERT_EQ(made(kEffectsList).size(), 1u);
                // An effect starts on a whole pixel, so the swaying machine's fractional x is cut
                // down rather than rounded.
                EXPECT_EQ(made(kEffectsList)[0]->exact_x, std::trunc(machine_x)) << "from the machine";
                EXPECT_EQ(made(kEffectsList)[0]->exact_y, 300);
                // In front, thrown at 0 with its own 10 and -750.
                const Sprite& shot = *made(kEffectsList)[0];
                EXPECT_EQ(shot.layer->index, kLayerFront);
                EXPECT_EQ((std::vector<double>{value(shot, kEffectsMoveDir), value(shot, kEffectsVariable4),
                                               value(shot, kEffectsVariable)}),
                          (std::vector<double>{0, 10, -750}));
            }
            // The shot takes the first free channel, the drone its own.
            heard.push_back({91, static_cast<float>((600 + random(300)) / 1000.0), -12});
            pans.push_back(0);  // the drone is not panned
            // Puts the generator back where the tick left it. The replay consumed draws of its
            // own, and the next tick must carry on from the game's position.
            random_seed = after;
            EXPECT_EQ(TestSoundBank::heard(), heard) << health << " " << t;
            EXPECT_EQ(TestSoundBank::pans(), pans) << health << " " << t;
            // Channels are counted from zero here, so 4 is the fifth channel.
            EXPECT_EQ(TestSoundBank::channel_of(91), 4);
            next_tick();
            // Together with next_tick() this brings the second pass a little over one second after
            // the first shot: past the 1 second timer, short of the 1.7 second one.
            frames.frame_time += 1;
        }
        // Two shots at 40 percent, one in each pass, and a single one at 40.5.
        EXPECT_EQ(shots, health == 40 ? 2 : 1) << health;
        // The boss has to go before the next case, or two bosses with different health would be
        // present at once.
        b->destroy();
        next_tick();
    }
}

// One tick of the whole sequence has to copy the boss's health to the bar, notice that it is 0,
// move from section 5 to 6 and run the ending. The copy is expected even in the tick of the
// defeat.
TEST_F(OmegaBoatTest, TheBossBarShowsTheBossAndItsDefeatStartsTheEndingInTheSameTick) {
    w.insert(kSection, 5);
    // A leftover value that shows whether the clock is restarted: carrying on would give 36, while
    // a restart from 0 gives 60 / 60 = 1.
    w.set(kBehave, 35);
    Sprite* bar = make(kHudItemList, 0, 0);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    boss(0, 80);
    Sprite* shot = make(kEffectsList, 0, 0);
    set_value(*shot, kEffectsType, kThrownDebrisEffect);
    // Tracks the shot so that its removal can be asked about later without touching a sprite that
    // may be gone.
    const level_frame::Followed followed(*shot);
    run_omega_sequence(frames);
    EXPECT_EQ(value(*bar, kBossBarHealth), 0);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 80);
    EXPECT_EQ(w.number(kSection), 6);
    EXPECT_DOUBLE_EQ(w.number(kBehave), 60 * kTick) << "the ending's clock ran in the same tick";
    // The check waits for the next tick because a removed sprite leaves its list only when the
    // tick is over.
    next_tick();
    EXPECT_FALSE(followed.alive(frames)) << "the boss's shots go as the ending starts";
}

// The eye spins at 600 a second, its angle wrapped below 360, and throws
// sparks at the machine every 0.15 s (red, frame 28 of Default2, 0.65 of
// an effect); blue goo drips round it every 0.18 s.
TEST_F(OmegaBoatTest, TheSpinningEyeSparksAndDripsGoo) {
    w.insert(kSection, 5);
    // The goo's place is measured from this eye, while the spark starts at the machine, so the two
    // points are kept well apart.
    Sprite* eye = part(0, 800, 600);
    set_value(*eye, kOmegaRing, kOmegaEye);
    // The goo's range depends on the size of the eye's image, so the size is read rather than
    // written as a number.
    const int gw = eye->get_image_width();
    const int gh = eye->get_image_height();
    // The draws in their order: the spark's opacity, direction and turn;
    // the goo's gravity, then its y and x within twice the eye's image.
    // Each seed takes some of them to the last number of their ranges.
    using level_frame::draws_after;
    using Seed = level_frame::TopDraws;
    // No single seed pins all six draws; each entry fixes two at the top of their ranges.
    // draws_after(n, ...) leaves the first n draws free and constrains the ones after them.
    const Seed seeds[] = {
        {"the spark's opacity and direction", {{100, 99}, {360, 359}}},
        {"the spark's turn and the goo's gravity", draws_after(2, {{360, 359}, {150, 149}})},
        {"the goo's y and x", draws_after(4, {{2 * gh, 2 * gh - 1}, {2 * gw, 2 * gw - 1}})},
    };
    const int ranges[] = {100, 360, 360, 150, 2 * gh, 2 * gw};
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        // Put back on each pass, as the eye has turned since. From 355 a tick adds 10, and 365
        // wraps to 5.
        set_value(*eye, kOmegaEyePhase, 355);
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        // Lists what the six draws will be from this seed. The fight that follows is expected to
        // make the same six in the same order, so an extra draw in the game would shift everything
        // after it.
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        const int opacity = d[0];
        const int direction = d[1];
        const int turn = d[2];
        const int gravity = d[3];
        const int dy = d[4];
        const int dx = d[5];
        run_omega_boat_fight(frames);
        EXPECT_DOUBLE_EQ(value(*eye, kOmegaEyePhase), 355 + 600 * kTick - 360);
        EXPECT_EQ(value(*eye, kOmegaEyeAngle), value(*eye, kOmegaEyePhase));
        const Sprite* spark = nullptr;
        const Sprite* goo = nullptr;
        // The two effects are told apart by layer, and the goo also by its speed of -1800, so the
        // order in which they are made does not matter here.
        for (Sprite* e : made(kEffectsList)) {
            if (e->layer->name == "Front") spark = e;
            if (e->layer->name == "Sprites" && value(*e, kEffectsMoveSpeed) == -1800) goo = e;
        }
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->exact_x, 1000);
        EXPECT_EQ(spark->exact_y, 300);
        EXPECT_EQ(value(*spark, kEffectsOpacity), 100 + opacity);
        // The angle wraps at a full turn: with the direction drawn at 359, 315 + 359 = 674 becomes
        // 314.
        EXPECT_FLOAT_EQ(spark->get_angle(), std::fmod(315 + direction, 360.0));
        EXPECT_EQ(value(*spark, kEffectsAngle), turn);
        EXPECT_EQ(value(*spark, kEffectsSubOpacity), 450);
        EXPECT_TRUE(spark->is_animation("Default2"));
        EXPECT_EQ(spark->get_frame(), 28);
        EXPECT_FLOAT_EQ(spark->get_scaled_width(), 0.65f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(spark->get_scaled_height(), 0.65f * object_type(kEffectsList).height);
        EXPECT_EQ((std::vector<int>{spark->blend_color.r, spark->blend_color.g, spark->blend_color.b}),
                  (std::vector<int>{255, 0, 0}))
            << "filtered red";
        ASSERT_NE(goo, nullptr);
        EXPECT_TRUE(goo->is_animation("Blue Goo"));
        // The draw runs from 0 to twice the width less one, so the goo lands from one image width
        // left of the eye to one pixel short of a width to its right. The height works alike.
        EXPECT_EQ(goo->exact_x, 800 - gw + dx);
        EXPECT_EQ(goo->exact_y, 600 - gh + dy);
        EXPECT_EQ(value(*goo, kEffectsGravity), gravity);
        EXPECT_EQ(value(*goo, kEffectsResize), -20);

        next_tick();
        run_omega_boat_fight(frames);
        EXPECT_TRUE(made(kEffectsList).empty()) << "neither timer is due a tick later";
        next_tick();
    }
}

// By the story's clock: from 600 the boss hurts on contact, smoke and
// debris rise under the machine and the drone plays; from 700 it fires.
// Without an eye there is no smoke.
TEST_F(OmegaBoatTest, TheRidesClockBringsContactSmokeDroneAndShots) {
    struct Case {
        double bossy;
        bool eye;
        double fx;
        bool fight;
        bool shots;
        bool smoke;
        bool drone;
    };
    // The last two rows take away one thing each at 650: the eye, which removes the smoke but not
    // the drone, and the effects volume, which silences the drone but not the smoke.
    const Case cases[] = {
        {599, true, 1, false, false, false, false},
        {650, true, 1, true, false, true, true},
        {700, true, 1, true, true, true, true},
        {650, false, 1, true, false, false, true},
        {650, true, 0, true, false, true, false},
    };
    // Each seed's draws are counted from the smoke's first: the first seed
    // draws the smoke's, the debris's and the drone's in the top halves of
    // their ranges, the others take some to the last number of theirs.
    using level_frame::draws_after;
    using level_frame::kAnyDraw;
    using Seed = level_frame::TopDraws;
    // Ten draws are in play: three for the smoke, six for the debris and one for the drone.
    // kAnyDraw holds a place without fixing its value, which lets a seed pin draws that are not
    // neighbours.
    const Seed seeds[] = {
        {"every draw in its top half", level_frame::Draws(10, {2, 1})},
        {"the smoke's speed and depth", {{200, 199}, {12, 11}}},
        {"the smoke's place across and the debris's gravity", draws_after(2, {{150, 149}, {300, 299}})},
        {"the debris's angle and frame", draws_after(4, {{500, 499}, {1000, kAnyDraw}, {2, 1}})},
        {"the debris's direction and depth", draws_after(5, {{1000, 999}, {2, kAnyDraw}, {12, 11}})},
        {"the debris's place across", draws_after(8, {{100, 99}})},
    };
    level_frame::TestSoundBank sounds;
    sounds.add_sound(91);
    sounds.add_sound(74);
    for (const Seed& s : seeds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(s.tops);
            level_frame::TestSoundBank::reset_channels();
            frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
            w.insert(kSection, 5);
            w.set(kBossy, c.bossy);
            w.set(kBaseFxVolume, c.fx);
            // Put back because from 600 on the machine sways, and the smoke's and the debris's x
            // are measured from 1000.
            w.set(kOmegaX, 1000);
            Sprite* eye = nullptr;
            if (c.eye) {
                eye = part(0, 800, 600);
                set_value(*eye, kOmegaRing, kOmegaEye);
            }
            Sprite* b = boss(100, 100);
            b->set_position(player->get_x(), player->get_y());
            // The draws in their order: the eye's spark and goo, the shot's
            // pitch, the smoke's speed, y and x, and the debris's gravity,
            // angle, direction, frame, y and x.
            const int before_smoke = (c.eye ? 6 : 0) + (c.shots ? 1 : 0);
            random_seed = level_frame::seed_for(draws_after(before_smoke, s.draws));
            const auto seed = random_seed;
            if (c.eye) {
                // The results are thrown away; the draws are made to bring the generator to the
                // point where the smoke's begin.
                for (int n : {100, 360, 360, 150, 2 * eye->get_image_height(), 2 * eye->get_image_width()}) random(n);
            }
            if (c.shots) random(151);
            const int speed = random(200);
            const int smoke_dy = random(12);
            const int smoke_dx = random(150);
            const int gravity = random(300);
            const int angle = random(500);
            const int direction = random(1000);
            const int frame = random(2);
            const int debris_dy = random(12);
            const int debris_dx = random(100);
            // Rewinds to the same start, so that the fight makes the draws just replayed. Rows
            // without smoke replay them too, which changes nothing after the rewind.
            random_seed = seed;
            run_omega_boat_fight(frames);
            int contact = 0;
            for (Sprite* r : made(kRandomsList)) {
                // The boss's contact is recognised by its damage of 15 among the hits on the
                // player.
                contact += value(*r, kRandomsValue3) == kHitPlayer && value(*r, kRandomsValue2) == 15;
            }
            EXPECT_EQ(contact, c.fight ? 1 : 0) << c.bossy << " " << c.eye;
            // The debris that rises with the smoke is not of this type, so it does not count as a
            // shot: at 650 there is debris but no shot.
            EXPECT_EQ(made_of_type(kThrownDebrisEffect) > 0, c.shots) << c.bossy;
            // The smoke and the debris are the last two effects made.
            const std::vector<Sprite*> effects = made(kEffectsList);
            // The eye adds a spark and a goo, and a shot adds one more. At 700 with an eye the
            // smoke is therefore effects[3] and its debris effects[4].
            const std::size_t before = (c.eye ? 2 : 0) + (c.shots ? 1 : 0);
            ASSERT_EQ(effects.size(), before + (c.smoke ? 2 : 0)) << c.bossy << " " << c.eye;
            if (c.smoke) {
                const Sprite* smoke = effects[before];
                const Sprite* debris = effects[before + 1];
                EXPECT_EQ(smoke->layer->name, "Sprites");
                EXPECT_TRUE(smoke->is_animation("Smoke 1"));
                EXPECT_EQ(smoke->exact_x, 1000 - 75 + smoke_dx) << c.bossy;
                // Heights count up from 128, not from the machine's own y: a draw of 0 to 11 puts
                // the smoke between 128 and 117.
                EXPECT_EQ(smoke->exact_y, 128 - smoke_dy) << c.bossy;
                EXPECT_EQ(value(*smoke, kEffectsMoveDir), 90);
                EXPECT_EQ(value(*smoke, kEffectsMoveSpeed), 50 + speed) << c.bossy;
                EXPECT_EQ(debris->layer->name, "Sprites");
                EXPECT_EQ(debris->exact_x, 1000 - 50 + debris_dx) << c.bossy;
                EXPECT_EQ(debris->exact_y, 128 - debris_dy) << c.bossy;
                EXPECT_EQ(debris->get_frame(), 10 + frame);
                // Centred on straight ahead: a draw of 0 to 999 gives -500 to 499.
                EXPECT_EQ(value(*debris, kEffectsMoveDir), direction - 500);
                EXPECT_EQ(value(*debris, kEffectsAngle), 200 + angle);
                EXPECT_EQ(value(*debris, kEffectsGravity), gravity);
                EXPECT_EQ(value(*debris, kEffectsMoveSpeed), -3000);
                EXPECT_EQ(value(*debris, kEffectsDeath), 60);
            }
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(91) == 4, c.drone) << c.bossy << " fx " << c.fx;
            b->destroy();
            // Leaving the eye would give the row without one an eye after all, with smoke and six
            // more draws.
            if (eye != nullptr) eye->destroy();
            next_tick();
        }
    }
}

// From 600 the machine chases the point opposite the boat with two thirds
// of its swing, at 10 a second; a swing wider than 320 calms by 150 a
// second and the phase wraps at 360.
TEST_F(OmegaBoatTest, TheMachineSwaysAgainstTheBoatAndTheSwingCalms) {
    struct Case {
        double bossy;
        double phase;  // before the tick's 1.5 degrees
        double reach;
        double machine_x;
        double phase_after;
        double reach_after;
    };
    // The machine uses the phase after the tick's step but before it wraps, hence 180 + 360 in the
    // fourth row, and the reach before it calms, 480 / 1.5 = 320. A reach of exactly 320 does not
    // calm. The cast to float in the last row is needed because the check is tighter than a
    // float's rounding of 213.33.
    const Case cases[] = {
        {600, 88.5, 300, 1000 - 200.0 / 6, 90, 300},
        {600, -1.5, 300, 1000, -0, 300},  // the sine of 180 counted as exactly 0
        {599, 88.5, 300, 1000, 90, 300},
        {600, 358.5, 480, 1000 - 320 * sin_degrees(180 + 360) / 6, 0, 480 - 2.5},
        {600, 88.5, 320, 1000 - static_cast<float>(320 / 1.5) / 6.0, 90, 320},
    };
    w.insert(kSection, 5);
    for (const Case& c : cases) {
        // All five keys are written for each row, since a tick changes the phase, and may change
        // the machine's place and the reach.
        w.set(kBossy, c.bossy);
        w.set(kOmegaBoatSwayCentre, 1000);
        w.set(kOmegaBoatSwayPhase, c.phase);
        w.set(kOmegaBoatSwayReach, c.reach);
        w.set(kOmegaX, 1000);
        run_omega_boat_fight(frames);
        EXPECT_NEAR(w.number(kOmegaX), c.machine_x, 1e-9) << c.bossy << " " << c.phase;
        EXPECT_DOUBLE_EQ(w.number(kOmegaBoatSwayPhase), c.phase_after) << c.phase;
        EXPECT_DOUBLE_EQ(w.number(kOmegaBoatSwayReach), c.reach_after) << c.reach;
        next_tick();
    }
}

// Adds the ending's section to the fight's fixture. The base constructor has run by then, so the
// ending's clock, kBehave, stands at 0 unless a test moves it.
class OmegaEndingTest : public OmegaBoatTest {
protected:
    OmegaEndingTest() {
        w.insert(kSection, 6);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    }
    // Builds a tile that the ending takes for a light: the animation "5" on frame 58. Whether it
    // flashes and rises also depends on its x and y.
    Sprite* light(int x, int y) {
        Sprite* l = make(kTileList, x, y);
        l->set_animation("5");
        l->force_frame(58);
        return l;
    }
};

// The opening flash sounds 78 at 0.8, -5 dB and 32 at 0.5, -7 dB; the
// second 29 at 0.6, -5 dB and 32 at 0.5, -7 dB. Each covers the view from
// 0, 0 on frame 23, 1280 by 720: the first on the text layer fading from
// 150 by 150, the second on the collisions layer at 70 percent fading by
// 80.
TEST_F(OmegaEndingTest, TheOpeningFlashAndTheSecondFlashEachHappenOnce) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {29, 32, 78});
    // Expects the flash to be the tick's sole effect, which holds because this test makes neither
    // an eye nor lights. The alpha follows from the opacity: 70 percent of 255 is 178.5, cut to
    // 178, and 150 percent stays at the full 255.
    const auto expect_flash = [&](const char* layer, double opacity, double fade, int alpha) {
        const std::vector<Sprite*> flashes = made(kEffectsList);
        ASSERT_EQ(flashes.size(), 1u);
        const Sprite& f = *flashes[0];
        EXPECT_EQ(f.layer->name, layer);
        EXPECT_EQ(f.get_x(), 0);
        EXPECT_EQ(f.get_y(), 0);
        EXPECT_EQ(value(f, kEffectsType), 16);
        EXPECT_EQ(f.get_frame(), 23);
        EXPECT_EQ(f.get_width(), 1280);
        EXPECT_EQ(f.get_height(), 720);
        EXPECT_EQ(f.blend_color.a, alpha);
        EXPECT_EQ(value(f, kEffectsOpacity), opacity);
        EXPECT_EQ(value(f, kEffectsSubOpacity), fade);
    };
    for (int t = 0; t < 2; ++t) {
        level_frame::TestSoundBank::reset_channels();
        run_omega_ending(frames);
        EXPECT_EQ(made(kEffectsList).size(), t == 0 ? 1u : 0u) << "tick " << t;
        if (t == 0) expect_flash("Text", 150, 150, 255);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (t == 0 ? level_frame::Sounds{{78, 0.8, -5}, {32, 0.5, -7}} : level_frame::Sounds{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(t == 0 ? 2 : 0, 0.0)) << "not panned";
        next_tick();
    }
    w.set(kBehave, 440);
    level_frame::TestSoundBank::reset_channels();
    run_omega_ending(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.6, -5}, {32, 0.5, -7}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "not panned";
    EXPECT_DOUBLE_EQ(w.number(kBehave), 600) << "the climax is cut short";
    expect_flash("Collisions", 70, 80, 178);
    EXPECT_EQ(value(*player, kMotherStayRoom), 1);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 12);
    next_tick();
    run_omega_ending(frames);
    EXPECT_TRUE(made(kEffectsList).empty());
}

// From 100 a blast every 0.05 s, heard on channel 5, shakes the view by 20
// and bursts an explosion rising around the Eye; from 200 the tone rises
// with the clock (four thousandths of it) on channel 48 every 0.12 s.
TEST_F(OmegaEndingTest, TheBlastsShakeAndBurstAroundTheEyeAndTheToneRisesWithTheClock) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {27, 64});
    Sprite* eye = make(kPartList, 700, 400);
    set_value(*eye, kOmegaRing, kOmegaEye);
    // Seeds that draw the burst's speed and its drop, then its place
    // across, to the tops of their ranges.
    const std::uint32_t seeds[] = {level_frame::seed_for({{150, 149}, {261, 260}}),
                                   level_frame::seed_for(level_frame::draws_after(2, {{261, 260}}))};
    for (const std::uint32_t seed : seeds) {
        // Set again on each pass. The tick adds 1 before the tone is played, so the clock reads
        // 300 and the pitch is 300 * 4 / 1000 = 1.2.
        w.set(kBehave, 299);
        frames.frame_time += 1;  // every timer due
        random_seed = seed;
        // Replayed in the game's order: speed, then drop, then place across. The seed is rewound
        // before the ending runs.
        const double speed = 150 + random(150);
        const double dy = random(261);
        const double dx = random(261);
        random_seed = seed;
        level_frame::TestSoundBank::reset_channels();
        run_omega_ending(frames);
        EXPECT_EQ(value(camera(frames), kScrollShake), 20);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), 4);
        EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 1.4, -10}));
        // Index 47 counted from zero is channel 48, just as 4 above is channel 5.
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(64), 47);
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0}))
            << "the blast and the tone, not panned";
        EXPECT_EQ(level_frame::TestSoundBank::heard(64),
                  (level_frame::TestSoundBank::Heard{64, static_cast<float>(300 * 4 / 1000.0), -7}));
        std::vector<const Sprite*> bursts;
        // The burst is picked out by its upward direction and its drawn speed, so other effects of
        // the tick do not disturb the count.
        for (const Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsMoveDir) == -90 && value(*e, kEffectsMoveSpeed) == speed) bursts.push_back(e);
        }
        ASSERT_EQ(bursts.size(), 1u);
        // A draw from 261 numbers less 130 gives -130 to 130, so the burst lies evenly around the
        // eye at 700, from 570 to 830.
        EXPECT_EQ(bursts[0]->exact_x, 700 - 130 + dx);
        EXPECT_EQ(bursts[0]->exact_y, 400 - 130 + dy);
        EXPECT_EQ(layer_index_of(*bursts[0]), kLayerSprites);
        next_tick();
    }
}

TEST_F(OmegaEndingTest, TheBoatSailsToItsDockCarryingAPlayerOnTheGround) {
    // Past the opening flash, which belongs to the clock's 0.
    w.set(kBehave, 1);
    w.set(kOmegaBoatX, 4479);
    set_value(*player, kMotherX, 500);
    run_omega_ending(frames);
    // A tick's sail is 1.5, which would reach 4480.5, so the boat is held at its dock. The player
    // on the ground still gets the whole 1.5 and stands at 501.5.
    EXPECT_EQ(w.number(kOmegaBoatX), 4480);
    EXPECT_DOUBLE_EQ(value(*player, kMotherX), 500 + 90 * kTick);
    // For the second run the player is in the air and the boat is at its dock, and the player
    // stays at 501.5.
    set_value(*player, kMotherAir, 1);
    run_omega_ending(frames);
    EXPECT_DOUBLE_EQ(value(*player, kMotherX), 500 + 90 * kTick) << "docked";
}

TEST_F(OmegaEndingTest, TheLastTickEndsTheSequenceWithTheRoomTransition) {
    level_frame::TestSoundBank bank;
    bank.add_sound(88);
    // A sound is left playing on a locked channel, so that the end has to both unlock the channel
    // and stop it.
    AudioManager::play_sample(88, 2, 0);
    AudioManager::set_channel_locked(2, true);
    // One tick adds 1, so the clock passes from 619.5 to 620.5 and the sequence ends within this
    // run.
    w.set(kBehave, 619.5);
    // A text key that the sequence has no part in: it shows that the whole store is emptied, not
    // just the sequence's own numbers.
    w.insert_text(kButts, "lots");
    run_omega_ending(frames);
    EXPECT_FALSE(w.has(kButts)) << "every key goes";
    EXPECT_FALSE(w.has(kBehave));
    EXPECT_FALSE(w.has(kSection));
    EXPECT_FALSE(AudioManager::channels[2].locked);
    EXPECT_FALSE(AudioManager::is_channel_playing(2));
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,mountain,44+,1,1");
    EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 0);
    EXPECT_FALSE(flag(frames, LevelFlag::kOmegaSequence));
}

TEST_F(OmegaEndingTest, LightsFlashAndRiseUntilTheyLeaveTheSet) {
    w.set(kBehave, 440);
    // Three places for three outcomes: one light close to the height where it stops being a light,
    // one far below it that keeps rising, and one too far left to flash.
    Sprite* rising = light(3400, 265);
    Sprite* low = light(3400, 900);
    Sprite* elsewhere = light(3000, 900);
    // A light's pick, then its explosion's speed 50 + r(50) at the top of
    // its draw.
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{50, 49}}));
    run_omega_ending(frames);
    const Sprite* first_light_blast = nullptr;
    for (const Sprite* e : made(kEffectsList)) {
        // A light's explosion has a speed of 50 to 99, while the bursts around the eye start at
        // 150, so this range singles out the lights' own.
        if (first_light_blast == nullptr && value(*e, kEffectsMoveSpeed) > 0 && value(*e, kEffectsMoveSpeed) < 150) {
            first_light_blast = e;
        }
    }
    ASSERT_NE(first_light_blast, nullptr);
    EXPECT_EQ(value(*first_light_blast, kEffectsMoveSpeed), 50 + 49);
    EXPECT_EQ(value(*first_light_blast, kEffectsMoveDir), -90);
    // On the sprites' layer, 16 right of the light it picked, to the pixel.
    EXPECT_EQ(first_light_blast->layer->index, kLayerSprites);
    bool on_a_light = false;
    // The pick is random, so the blast may belong to any of the three. They are compared where the
    // tick left them, since a rising light has already moved.
    for (const Sprite* l : {rising, low, elsewhere}) {
        on_a_light = on_a_light || (first_light_blast->exact_x == std::trunc(l->exact_x + 16) &&
                                    first_light_blast->exact_y == std::trunc(l->exact_y));
    }
    EXPECT_TRUE(on_a_light) << first_light_blast->exact_x << ", " << first_light_blast->exact_y;
    const double clock = 440 + 60 * kTick;  // the lights flash before the clock jumps
    // At clock 441 the angle is 191 * 30 = 5730 degrees, the same as 330, whose sine is -0.5, so
    // the green is about 64. The remainder matters at the sine's peak, where 128 + 128 = 256 would
    // not fit a colour and becomes 0.
    const int g = static_cast<int>(std::sin((clock - 250) * 30 / kDegreesPerRadian) * 128 + 128) % 256;
    EXPECT_EQ(low->blend_color.g, g);
    EXPECT_EQ(elsewhere->blend_color.g, 255) << "left of the lights' place";
    // A tick lifts the light by 815 / 60, about 13.58, from 265 to about 251.42. That is above
    // 260, so the next tick must leave it alone.
    EXPECT_NEAR(rising->exact_y, 265 - (15 + 800) * kTick, 1e-9);
    EXPECT_GE(made(kEffectsList).size(), 5u) << "the flash and five explosions";
    // Copies taken before the second run, to show that neither height nor colour changes any more.
    const Color before = rising->blend_color;
    const double y = rising->exact_y;
    next_tick();
    run_omega_ending(frames);
    EXPECT_EQ(rising->exact_y, y) << "above y 260 it is no light any more";
    EXPECT_EQ(rising->blend_color.g, before.g);
    EXPECT_LT(low->exact_y, 900 - 800 * kTick);
}

}  // namespace omega_boat_ending_test
