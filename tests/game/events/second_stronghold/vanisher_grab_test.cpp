// The vanisher's close attacks, run on the bosses as the move dispatcher
// runs them: the grab of a contra and the hold, the EMP bolt and the
// Sparkat.
#include <cmath>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_contra.h"
#include "tests/game/events/second_stronghold/seen_effects.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_grab_test {

using seen_effects::seen;
using vanisher_swordbirds_test::FightFixture;

// The fight's keys as a patrol on the bottom floor leaves them, one boss
// on screen at (1280, 1184) and its sprite, the player level with it.
class CloseArena : public FightFixture {
public:
    // The player ends up 120 px to the boss's right, so in these tests facing the player means
    // direction 1 and backing away means a falling x.
    CloseArena() {
        for (StoreKey k : {kMeBehave2, kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeMove5, kMeMove6, kLeapRate,
                           kMeInvisible, kMePhase, kMeNearby}) {
            set_key(k, 0);
        }
        set_key(kMeBehave1, kVanisherBehavePatrol);
        set_key(kMeFloor, 1);
        // 500 differs from the 1100 and 1001 that the hold test expects, so a write by the hold
        // shows.
        set_key(kMeTotalGone, 500);
        set_key(kMeOpacity2, 0);
        b = boss(1280, 1184);
        set_value(*b, kNpcOnScreen, 1);
        nobel = sprite(kNobelList, 1280, 1184);
        player_controller(frames).set_position(1400, 1184);
    }
    // The steps take only the frames and work on the selected NPC, so the list is narrowed to the
    // boss first. Call them through here rather than directly.
    void run(void (*step)(Frames&)) {
        narrow(frames, kNpcList, is_stronghold_boss, [&] { step(frames); });
    }
    // Covers only what made() returns, the effects a step spawned, not those a test placed with
    // sprite(). In the EMP case with one bolt placed and one fired, the count is still one.
    std::vector<Sprite*> spawned(double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    // b carries the boss's values and nobel is the sprite shown for it. Their positions are
    // separate, and some tests move them apart to see which one an effect starts from.
    Sprite* b = nullptr;
    Sprite* nobel = nullptr;
};

class VanisherGrabTest : public ::testing::Test, public CloseArena {};

// ---------------------------------------------------------------------------
// The grab.

TEST_F(VanisherGrabTest, AContraRightAtTheBossOnAnOuterFloorIsGrabbed) {
    struct Case {
        const char* what;
        // dx and dy are offsets from the boss at (1280, 1184); floor and leap go into kMeFloor and
        // kLeapRate.
        double dx, dy, floor, leap;
        const char* pose;
        bool grabbed;
    };
    const Case cases[] = {
        {"at the reach", 32, 0, 1, 0, "Default", true},
        {"on the top floor", -32, 0, 4, 0, "Default", true},
        {"just beyond the reach", 32.5, 0, 1, 0, "Default", false},
        {"a pixel higher", 0, -1, 1, 0, "Default", false},
        {"a pixel lower", 0, 1, 1, 0, "Default", false},
        {"on floor 2", 0, 0, 2, 0, "Default", false},
        {"on floor 3", 0, 0, 3, 0, "Default", false},
        {"during a leap", 0, 0, 1, 1, "Default", false},
        {"lying after a knock", 0, 0, 1, 0, "Knock Flip", false},
        {"lying still", 0, 0, 1, 0, "Stills", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A grab changes the behaviour, the contra's state and the wait, so each case needs an
        // arena of its own.
        CloseArena a;
        const auto who = a.contra(0, 0);
        who.sprite->set_position(1280 + c.dx, 1184 + c.dy);
        who.sprite->set_animation(c.pose);
        a.set_key(kMeFloor, c.floor);
        a.set_key(kLeapRate, c.leap);
        // Every case starts from 1, so a grab shows as the drop to -100 and a refusal as no
        // change.
        a.set_key(kMeNearby, 1);
        a.run(try_vanisher_contra_grab);
        // The sideways reach includes 32 px and refuses 32.5, while a single pixel of height
        // either way is enough to refuse, so the two must stand level.
        EXPECT_EQ(value(*who.sprite, kContraState), c.grabbed ? kContraGrabbed : kContraIdle);
        EXPECT_EQ(a.key(kMeBehave1), c.grabbed ? kVanisherBehaveHold : kVanisherBehavePatrol);
        EXPECT_EQ(a.key(kMeNearby), c.grabbed ? -100 : 1);
    }
}

// The flash and the six sparks start at the boss, not hundreds of pixels
// to its right; the boss turns to the player and an invisible one comes back.
TEST_F(VanisherGrabTest, TheGrabsFlashAndSparksStartAtTheBoss) {
    // 10 px to the side and level with the boss, well inside the 32 px reach, so the grab goes
    // through.
    contra(1290, 1184);
    set_key(kMeInvisible, 1);
    // Facing left, away from the player at 1400, so that the 1 checked at the end has to come from
    // the grab.
    set_value(*b, kNpcDirection, -1);
    set_key(kMeNearby, 1);
    // Something already on the back and text layers, for the flash and the
    // puff to go behind.
    const Sprite* on_back = make(kEffectsList, 0, 0, kLayerBack);
    const Sprite* on_text = make(kEffectsList, 0, 0, kLayerText);
    run(try_vanisher_contra_grab);
    // The indexes below rely on the spawn order: 0 is the flash, 1 to 6 the sparks and 7 the puff.
    std::vector<Sprite*> all = made(kEffectsList);
    ASSERT_EQ(all.size(), 8u) << "a flash, six sparks and the puff";
    EXPECT_LT(all[0]->get_index_in_layer(), on_back->get_index_in_layer()) << "the flash at the back";
    EXPECT_LT(all[7]->get_index_in_layer(), on_text->get_index_in_layer()) << "the puff at the back";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(all[i]->exact_x, 1280);
        EXPECT_EQ(all[i]->exact_y, 1184 - 48);
        EXPECT_EQ(layer_index_of(*all[i]), i == 0 ? kLayerBack : kLayerCollisions) << "the flash behind, the sparks";
    }
    EXPECT_EQ(all[7]->exact_x, 1280) << "the puff over the sprite";
    EXPECT_EQ(all[7]->exact_y, 1184 - 48);
    EXPECT_EQ(layer_index_of(*all[7]), kLayerText);
    std::vector<double> dirs;
    for (int i = 1; i < 7; ++i) dirs.push_back(value(*all[i], kEffectsMoveDir));
    // The ways go up by 90 from 30 and are not folded into one turn, so the last two, 390 and 480,
    // point the same ways as 30 and 120.
    EXPECT_EQ(dirs, (std::vector<double>{30, 120, 210, 300, 390, 480}));
    // The flash frame 12 at 200 fading by 800; each spark frame 5, turned
    // 800 (80), flying at 1200 and shrinking by 800; the puff frame 100 of
    // "Default2", of type 54 marked -1.
    EXPECT_EQ(seen(*all[0]), (std::vector<double>{1280, 1184 - 48, kLayerBack, 12, 122, 122, 200, 800, 0, 255, 255, 255, 255}));
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(all[i]->get_frame(), 5) << i;
        // The sprite's angle, unlike the way, is folded into one turn: 800 less two full turns
        // leaves 80.
        EXPECT_FLOAT_EQ(all[i]->angle, 800 - 2 * 360) << i;
        EXPECT_EQ(value(*all[i], kEffectsMoveSpeed), 1200) << i;
        EXPECT_EQ(value(*all[i], kEffectsResize), -800) << i;
    }
    EXPECT_TRUE(all[7]->is_animation("Default2"));
    EXPECT_EQ(all[7]->get_frame(), 100);
    EXPECT_EQ(value(*all[7], kEffectsVariable3), -1);
    EXPECT_EQ(spawned(54).size(), 1u);
    EXPECT_EQ(value(*b, kNpcDirection), 1);
}

TEST_F(VanisherGrabTest, TheCloseRollWaitsWhileNegativeAndEndsPastZero) {
    // A negative value is a wait still running, and a roll must not overwrite it.
    set_key(kMeNearby, -3);
    run(roll_vanisher_near_attack);
    EXPECT_EQ(key(kMeNearby), -3);
    // A fraction past zero is enough to end the wait, and the key is put back to exactly 0 rather
    // than keeping the 0.5.
    set_key(kMeNearby, 0.5);
    run(end_vanisher_nearby_wait);
    EXPECT_EQ(key(kMeNearby), 0);
    // Each close roll reaches the top of its draw: r(5), or r(10) for the
    // grab in phase one (after the r(5) it replaces).
    const struct {
        const char* what;
        void (*roll)(Frames&);
        double phase;
        // {5, 4} asks for a seed whose r(5) gives 4; draws_after(1, ...) lets one draw go by
        // before the one that counts.
        level_frame::Draws draws;
        // r(n) draws 0 to n - 1, so the top is 4 for r(5) and 9 for r(10).
        double top;
    } rolls[] = {{"the grab's", roll_vanisher_near_attack, 0, {{5, 4}}, 4},
                 {"the grab's in phase one", roll_vanisher_near_attack, 1, level_frame::draws_after(1, {{10, 9}}), 9},
                 {"the EMP's", roll_vanisher_emp_attack, 0, {{5, 4}}, 4},
                 {"the Sparkat's", roll_vanisher_sparkat_attack, 0, {{5, 4}}, 4}};
    for (const auto& r : rolls) {
        SCOPED_TRACE(r.what);
        CloseArena a;
        a.set_key(kMePhase, r.phase);
        // Seeded after the arena is built, so no draw made during set-up can use up the chosen
        // values.
        random_seed = level_frame::seed_for(r.draws);
        a.run(r.roll);
        EXPECT_EQ(a.key(kMeNearby), r.top);
        // A roll only stores its number in the key; the effects come from the separate try steps.
        EXPECT_TRUE(a.made(kEffectsList).empty());
    }
}

// ---------------------------------------------------------------------------
// The hold.

TEST_F(VanisherGrabTest, TheHoldBacksAwayHoldsTheCountdownAndEndsAtItsTimer) {
    set_key(kMeBehave1, kVanisherBehaveHold);
    // A draw of 0 starts the timer at its lowest, which gives the longest hold, 500 ticks.
    random_seed = level_frame::seed_for({{100, 0}});
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {19, 95});
    // Starting on another frame makes sure that the 6 below was set by the hold.
    nobel->force_frame(7);
    run(run_vanisher_behaviour_5);
    EXPECT_EQ(nobel->get_frame(), 6) << "the grab held at its sixth frame";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{19, 0.7, 4}, {95, 1.5, -4}})) << "the hold";
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, 1280), sound_pan(frames, 1280)}))
        << "from the boss";
    EXPECT_EQ(key(kMeMove1), 1) << "the timer from random(100)";
    EXPECT_EQ(value(*b, kNpcMoving), 0);
    // Ticks 2 to 29 leave the boss where it stood; the backing off belongs to the later part of
    // the cycle.
    for (int n = 2; n <= 29; ++n) run(run_vanisher_behaviour_5);
    EXPECT_EQ(b->exact_x, 1280);
    // Ticks 30 to 49 of the cycle: it faces the player (to its right) and
    // backs off to the left, its position rounded every tick.
    for (int n = 30; n <= 49; ++n) run(run_vanisher_behaviour_5);
    EXPECT_EQ(value(*b, kNpcDirection), 1);
    // Twenty ticks at one pixel each: 1280 - 20 = 1260.
    EXPECT_EQ(b->exact_x, 1260);
    EXPECT_NEAR(value(*b, kNpcX), 1260, 0.5) << "its \"x\" keeps the unrounded step";
    // This is the 50th tick, which closes the cycle.
    run(run_vanisher_behaviour_5);
    EXPECT_EQ(key(kMeMove2), 0) << "the cycle starts again";
    EXPECT_EQ(key(kMeTotalGone), 1100);
    // Starting from 0, the timer stands at 499 after this loop, one tick short of the end.
    for (int n = 51; n <= 499; ++n) run(run_vanisher_behaviour_5);
    EXPECT_EQ(key(kMeBehave1), kVanisherBehaveHold);
    // Drops the sounds from the start of the hold, so that only what tick 500 plays is counted.
    level_frame::TestSoundBank::reset_channels();
    run(run_vanisher_behaviour_5);
    EXPECT_EQ(key(kMeBehave1), kVanisherBehavePatrol);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{19, 0.7, 4}})) << "the release";
    // The boss has backed off since the first tick, so the pan is worked out from where it stands
    // now and not from 1280.
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, b->exact_x)}))
        << "from the boss";
    // The countdown was kept at 1100 during the hold and is let go at 1001.
    EXPECT_EQ(key(kMeTotalGone), 1001);
    // The timer's start at the top of random(100).
    CloseArena top;
    // A second arena is needed because the timer's start is drawn as a hold begins, and the first
    // hold is already over.
    top.set_key(kMeBehave1, kVanisherBehaveHold);
    random_seed = level_frame::seed_for({{100, 99}});
    top.run(run_vanisher_behaviour_5);
    // The draw of 99 plus this first tick makes 100, so such a hold ends 99 ticks sooner than one
    // that starts from 0.
    EXPECT_EQ(top.key(kMeMove1), 100);
}

TEST_F(VanisherGrabTest, TheFirstHitEndsTheHold) {
    set_key(kMeBehave1, kVanisherBehaveHold);
    // At 10 the timer is far from its end at 500, so only the hit can end this hold.
    set_key(kMeMove1, 10);
    set_value(*b, kNpcHitBy, 1);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {19});
    run(run_vanisher_behaviour_5);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{19, 0.7, 4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, b->exact_x)}))
        << "from the boss";
    EXPECT_EQ(key(kMeBehave1), kVanisherBehavePatrol);
    EXPECT_EQ(key(kMeBehave2), 0);
}

TEST_F(VanisherGrabTest, AStepBackIntoAnObstacleIsUndone) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall);
        CloseArena a;
        if (wall) {
            // Placed so that it overlaps the boss where the step has put it.
            Sprite& block = a.place(kObstacleList, 1200, 1100);
            block.set_width(200);
            block.set_height(200);
        }
        // kNpcX holds the place to go back to. It lies well away from 1279.4, so an undone step
        // cannot be mistaken for a rounded one.
        set_value(*a.b, kNpcX, 1290);
        a.b->set_x(1279.4);
        a.run(keep_vanisher_off_hazards);
        // With nothing in the way 1279.4 is rounded to 1279; against the block the sprite returns
        // to the stored 1290.
        EXPECT_EQ(a.b->exact_x, wall ? 1290 : 1279);
    }
}

// ---------------------------------------------------------------------------
// The EMP and the Sparkat.

TEST_F(VanisherGrabTest, NeitherAttackFiresFromAStandingBoss) {
    // The roll is 1 and the player is put on the very spot of the boss, so neither roll nor range
    // is what stops the attacks here.
    set_key(kMeNearby, 1);
    player_controller(frames).set_position(1280, 1184);
    run(try_vanisher_emp);
    run(try_vanisher_sparkat);
    EXPECT_TRUE(made(kEffectsList).empty());
    // An attack that is refused leaves the roll as it was and does not start the -100 wait.
    EXPECT_EQ(key(kMeNearby), 1);
}

TEST_F(VanisherGrabTest, TheEmpFiresInRangeUntilTwoAreAbout) {
    struct Case {
        const char* what;
        double px, py;
        // Bolts in flight and vortices on the ground count together towards the limit of two: 1 +
        // 0 still fires, 1 + 1 and 0 + 2 do not.
        int bolts, vortices;
        bool fires;
    };
    const Case cases[] = {
        {"48 px to the side", 1328, 1184, 0, 0, true},
        {"48.5 px to the side", 1328.5, 1184, 0, 0, false},
        {"70 px above", 1232, 1114, 0, 0, true},
        {"70.5 px above", 1232, 1113.5, 0, 0, false},
        {"one in flight", 1280, 1184, 1, 0, true},
        {"one in flight, one landed", 1280, 1184, 1, 1, false},
        {"two landed", 1280, 1184, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseArena a;
        for (int i = 0; i < c.bolts; ++i) set_value(*a.sprite(kEffectsList), kEffectsType, kVanisherEmpBoltEffect);
        for (int i = 0; i < c.vortices; ++i) set_value(*a.sprite(kEffectsList), kEffectsType, kVortexEffect);
        // The range is a box whose limits are included: 1280 + 48 = 1328 to the side and 1184 - 70
        // = 1114 above both fire, and half a pixel more does not.
        player_controller(a.frames).set_position(c.px, c.py);
        // Set because a standing boss does not fire, which would hide the effect of range and
        // count.
        set_value(*a.b, kNpcMoving, 1);
        a.set_key(kMeNearby, 1);
        // Moved 10 px left of the boss and 4 px above it, so the checks can tell that the effects
        // start at the sprite while the sound comes from the boss.
        a.nobel->set_position(1270, 1180);
        level_frame::TestSoundBank sounds;
        sounds.hear(a.frames, {80});
        a.run(try_vanisher_emp);
        const auto bolts = a.spawned(kVanisherEmpBoltEffect);
        ASSERT_EQ(bolts.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  c.fires ? (level_frame::Sounds{{80, 1.4, 0}}) : level_frame::Sounds{});
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  c.fires ? std::vector<double>{sound_pan(a.frames, a.b->exact_x)} : std::vector<double>{})
            << "from the boss";
        if (c.fires) {
            // A flash, the bolt and a puff, thrown up from over the sprite.
            const std::vector<Sprite*> all = a.made(kEffectsList);
            ASSERT_EQ(all.size(), 3u);
            for (const Sprite* e : all) {
                EXPECT_EQ(e->exact_x, 1270);
                EXPECT_EQ(e->exact_y, 1180 - 48);
                EXPECT_EQ(layer_index_of(*e), kLayerCollisions);
            }
            // The flash frame 7 a tenth of its size, tinted sky blue (14, 198,
            // 254), growing by 800 at 120 fading by 500; the bolt an "EMP"
            // turning 1500; the puff blue.
            EXPECT_EQ(seen(*all[0]), (std::vector<double>{1270, 1180 - 48, kLayerCollisions, 7, static_cast<float>(12.2),
                                                          static_cast<float>(12.2), 120, 500, 0, 14, 198, 254, 255}));
            EXPECT_EQ(value(*all[0], kEffectsResize), 800);
            EXPECT_TRUE(bolts[0]->is_animation("EMP"));
            EXPECT_EQ(value(*bolts[0], kEffectsAngle), 1500);
            EXPECT_TRUE(all[2]->is_animation("Blue Puff"));
            EXPECT_EQ(value(*bolts[0], kEffectsGravity), -800);
            EXPECT_EQ(value(*bolts[0], kEffectsMoveSpeed), -2500);
            // Taken from the boss's y when the bolt is thrown, 1184 - 8 = 1176, and not from the
            // sprite's 1180.
            EXPECT_EQ(value(*bolts[0], kEffectsVariable), 1184 - 8) << "it lands at the boss's feet";
            // The same negative wait as after a grab, which holds off the next close roll.
            EXPECT_EQ(a.key(kMeNearby), -100);
            EXPECT_EQ(a.key(kMeOpacity2), 100);
        }
    }
}

TEST_F(VanisherGrabTest, TheSparkatNeedsNoRangeAndStopsAtThree) {
    for (int about : {2, 3}) {
        SCOPED_TRACE(about);
        CloseArena a;
        for (int i = 0; i < about; ++i) set_value(*a.sprite(kEffectsList), kEffectsType, kSparkleOrbEffect);
        // Far outside the box in which the EMP would fire.
        player_controller(a.frames).set_position(100, 100);
        // The leap is what allows the shot: this test does not set kNpcMoving, and a boss that
        // neither moves nor leaps holds its fire.
        a.set_key(kLeapRate, 1);
        a.set_key(kMeNearby, 1);
        a.nobel->set_position(1270, 1180);
        a.run(try_vanisher_sparkat);
        const auto orbs = a.spawned(kSparkleOrbEffect);
        // Two orbs already about leave room for a third; with three about nothing is spawned.
        ASSERT_EQ(orbs.size(), about < 3 ? 1u : 0u);
        if (orbs.empty()) continue;
        EXPECT_TRUE(orbs[0]->is_animation("Sparkat"));
        EXPECT_EQ(orbs[0]->exact_x, 1270) << "over the sprite";
        EXPECT_EQ(orbs[0]->exact_y, 1180 - 48);
        EXPECT_EQ(layer_index_of(*orbs[0]), kLayerSprites);
    }
}

}  // namespace vanisher_grab_test
