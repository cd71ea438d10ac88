// The vanisher's behaviours on its floors, run as the move dispatcher runs
// them (on the bosses): the opening wait, the patrol, the floor change and
// the landing, and the bomb run, each with a seeded generator.
#include <vector>

#include "game/definitions/values/randoms.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_floors_test {

using vanisher_swordbirds_test::FightFixture;

// The fight's keys as its start leaves them (the centre at 1280, floor 1),
// one boss (facing right, max speed 600) and its sprite.
class FloorArena : public FightFixture {
public:
    // The behaviours are called directly here, without the fight's start or the first behaviour
    // tick that would create their keys. Each one is therefore laid down at 0, after which a test
    // changes the few it is about.
    FloorArena() {
        for (StoreKey k : {kMeBehave1, kMeBehave2, kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeMove5, kMeMove6,
                           kLeapFromX, kLeapFromY, kLeapToX, kLeapToY, kLeapPeakX, kLeapPeakY, kLeapProgress,
                           kLeapRate, kMeInvisible, kMeNearby}) {
            set_key(k, 0);
        }
        set_key(kMeCenter, 1280);
        set_key(kMeFloor, 1);
        // This key holds the signed number of floors for the next floor change, not a position:
        // the tests below expect 2 for two floors up and -2 for two down.
        set_key(kMeFloorX, 1);
        // Heights by floor, counted from the bottom: floor 1 is at 1184, floor 2 at 832, floor 3
        // at 640 and floor 4 at 448. The target heights expected further down come from this list.
        working(frames).insert_text(kMeFloors, "1184,832,640,448");
        b = boss(1280, 1184);
        set_value(*b, kNpcMaxSpeed, 600);
        nobel = sprite(kNobelList, 1280, 1184);
    }
    // The boss's object and "x" at x.
    void place(double x) {
        // The place is kept twice, on the object and in the boss's values. The step that copies
        // the values to the object is not run in these tests, so both must be set together, or a
        // probe for walls and a move would start from different places.
        b->set_x(x);
        set_value(*b, kNpcX, x);
    }
    void run(void (*behaviour)(Frames&)) {
        // Selects the boss before the call, since a behaviour works on the bosses picked from the
        // NPC list and not on one passed to it.
        narrow(frames, kNpcList, is_stronghold_boss, [&] { behaviour(frames); });
    }
    Sprite* b = nullptr;
    Sprite* nobel = nullptr;
};

class VanisherFloorsTest : public ::testing::Test, public FloorArena {};

// ---------------------------------------------------------------------------
// Behaviour 1.

TEST_F(VanisherFloorsTest, TheOpeningWaitCountsTenTicksOnceTheMovesHaveStopped) {
    set_key(kMeBehave1, kVanisherBehaveWait);
    // The first tick raises both keys to 1. From then on the count stands still, because a move
    // key other than 0 blocks it, so five ticks leave the same state as one.
    for (int i = 0; i < 5; ++i) run(run_vanisher_behaviour_1);
    EXPECT_EQ(key(kMeBehave2), 1) << "it waits while \"me-move1\" is not 0";
    EXPECT_EQ(key(kMeMove1), 1);

    set_key(kMeMove1, 0);
    // The count goes on from 1, so eight ticks bring it to 9. The ninth reaches 10, which hands
    // over to the patrol and clears the count within the same tick.
    for (int i = 0; i < 8; ++i) run(run_vanisher_behaviour_1);
    EXPECT_EQ(key(kMeBehave1), kVanisherBehaveWait);
    EXPECT_EQ(key(kMeBehave2), 9);
    run(run_vanisher_behaviour_1);
    EXPECT_EQ(key(kMeBehave1), kVanisherBehavePatrol);
    EXPECT_EQ(key(kMeBehave2), 0);
    EXPECT_EQ(key(kMeMove1), 6);
}

// Its move reset is the grabber's, which acts only in the grabber fight.
TEST_F(VanisherFloorsTest, TheOpeningWaitResetsTheMovesOnlyInTheGrabberFight) {
    for (bool grabber : {true, false}) {
        SCOPED_TRACE(grabber);
        FloorArena f;
        set_flag(f.frames, LevelFlag::kGrabberFight, grabber);
        f.set_key(kMeBehave1, kVanisherBehaveWait);
        // The 7 has no meaning of its own; it is there to be wiped if the reset acts and to
        // survive if it does not.
        f.set_key(kMeMove3, 7);
        f.run(run_vanisher_behaviour_1);
        EXPECT_EQ(f.key(kMeMove3), grabber ? 0 : 7);
    }
}

// ---------------------------------------------------------------------------
// The patrol.

TEST_F(VanisherFloorsTest, TheFirstPatrolTickSetsThePatrolUpAndRuns) {
    set_key(kMeBehave1, kVanisherBehavePatrol);
    // The draws are given in the order the tick makes them: r(100) gives 50, then r(300) gives
    // 299. The 50 would start nothing, yet the roll key ends at 5 and the boss runs, so the set-up
    // supplies the run roll itself.
    random_seed = level_frame::seed_for({{100, 50}, {300, 299}});
    run(run_vanisher_behaviour_2);
    EXPECT_EQ(value(*b, kNpcEnabled), 1);
    EXPECT_EQ(key(kMeMove2), 1);
    EXPECT_EQ(key(kMeMove3), 5);
    EXPECT_EQ(key(kMeMove5), 200 + 299 - 1) << "200 + r(300) at its top, counted once already";
    // The run's cool-down is still at its full 60, while the patrol's count above has already lost
    // one. The count-down of the rolls comes before the roll that sets it.
    EXPECT_EQ(key(kMeMove4), 60);
    EXPECT_EQ(value(*b, kNpcMoving), 1);
    EXPECT_EQ(value(*b, kNpcSpeed), 600);
    EXPECT_TRUE(nobel->is_animation("Run"));
}

TEST_F(VanisherFloorsTest, APatrolRollRunsTurnsOrStopsTheBoss) {
    struct Case {
        const char* what;
        int roll;
        double x, direction, moving, speed;
        double direction_after, moving_after, speed_after, cool_down;
    };
    // Rolls 5 and 6 run, with a cool-down of 60; 7 and 8 turn, with 30; 40 does nothing. At 480
    // from the centre the boss is turned back and stops driving, yet keeps its speed so that it
    // slides out. A turn roll at speed 50 changes no direction but still costs its 30 ticks.
    const Case cases[] = {
        {"a run", 5, 1280, -1, 0, 0, -1, 1, -600, 60},
        {"a run from far out, back to the centre", 6, 1280 + 450, 1, 0, 0, -1, 1, -600, 60},
        {"a turn", 7, 1280, 1, 0, 0, -1, 0, 0, 30},
        {"no turn while it slides", 8, 1280, 1, 0, 50, 1, 0, 50, 30},
        // Stopped by the roll, then started again by it: the run goes on afresh.
        {"a run roll on a running boss", 5, 1280, 1, 1, 300, 1, 1, 600, 60},
        {"nothing", 40, 1280, 1, 1, 600, 1, 1, 600, 0},
        {"turned back at 480", 40, 1280 + 480, 1, 1, 600, -1, 0, 600, 0},
        {"not yet at 479.9", 40, 1280 + 479.9, 1, 1, 600, 1, 1, 600, 0},
        {"turned back at -480", 40, 1280 - 480, -1, 1, -600, 1, 0, -600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloorArena f;
        // A patrol already set up: without this the tick would run the set-up, which forces a run
        // and hides the roll under test.
        f.set_key(kMeMove2, 1);
        f.set_key(kMeMove5, 100);
        f.place(c.x);
        set_value(*f.b, kNpcDirection, c.direction);
        set_value(*f.b, kNpcMoving, c.moving);
        set_value(*f.b, kNpcSpeed, c.speed);
        random_seed = level_frame::seed_for({{100, c.roll}});
        f.run(run_vanisher_behaviour_2);
        EXPECT_EQ(value(*f.b, kNpcDirection), c.direction_after);
        EXPECT_EQ(value(*f.b, kNpcMoving), c.moving_after);
        EXPECT_EQ(value(*f.b, kNpcSpeed), c.speed_after);
        EXPECT_EQ(f.key(kMeMove4), c.cool_down);
    }
}

TEST_F(VanisherFloorsTest, ACoolDownHoldsTheRollsAndALateOneRollsInTheSameTick) {
    set_key(kMeMove2, 1);
    set_key(kMeMove5, 100);
    set_key(kMeMove4, 10);
    // A turn is refused while the boss still has speed, so it must stand for the direction to show
    // whether a roll took effect.
    set_value(*b, kNpcSpeed, 0);
    random_seed = level_frame::seed_for({{100, 7}});
    run(run_vanisher_behaviour_2);
    EXPECT_EQ(key(kMeMove3), 0);
    EXPECT_EQ(value(*b, kNpcDirection), 1);

    // The half tick that remains is used up by this tick's count, so the roll follows at once: 7
    // is stored and turns the boss from 1 to -1. Above, with 10 left, the same seeded 7 had no
    // effect.
    set_key(kMeMove4, 0.5);
    random_seed = level_frame::seed_for({{100, 7}});
    run(run_vanisher_behaviour_2);
    EXPECT_EQ(key(kMeMove3), 7);
    EXPECT_EQ(value(*b, kNpcDirection), -1);
}

TEST_F(VanisherFloorsTest, AHurtBossEndsThePatrolAndTheFloorChangeStartsInTheSameTick) {
    set_key(kMeMove2, 1);
    set_key(kMeMove5, 300);
    set_key(kMeMove3, 3);
    // A value in the hurt window of -24 to -10. It is what ends the patrol here, as the roll of 40
    // neither runs, turns nor stops the boss.
    set_value(*b, kNpcVulnerable, -10);
    set_value(*b, kNpcEnabled, 1);
    random_seed = level_frame::seed_for({{100, 40}, {2, 1}});
    run(run_vanisher_behaviour_2);
    EXPECT_EQ(key(kMeMove1), 1);
    EXPECT_EQ(key(kMeMove2), 1) << "the dash is under way";
    // The step from the bottom floor is 1 + r(2), which the seeded 1 makes 2.
    EXPECT_EQ(key(kMeFloorX), 2);
    EXPECT_EQ(value(*b, kNpcEnabled), 0);
    EXPECT_EQ(value(*b, kNpcMoving), 0);
    // The dash moves the boss at 800 a second, so a tick at 60 a second adds about 13.33. The
    // patrol's own speed of 600 plays no part, and moving is off.
    EXPECT_NEAR(value(*b, kNpcX), 1280 + 800.0 / 60, 1e-9);
    EXPECT_TRUE(nobel->is_animation("Run"));
    // From the top floor the step is -1 - r(2), at its top -2.
    {
        FloorArena top;
        top.set_key(kMeFloor, 4);
        top.set_key(kMeMove2, 1);
        top.set_key(kMeMove5, 300);
        top.set_key(kMeMove3, 3);
        set_value(*top.b, kNpcVulnerable, -10);
        set_value(*top.b, kNpcEnabled, 1);
        random_seed = level_frame::seed_for({{100, 40}, {2, 1}});
        top.run(run_vanisher_behaviour_2);
        EXPECT_EQ(top.key(kMeFloorX), -2);
    }
}

// ---------------------------------------------------------------------------
// The floor change and the landing.

TEST_F(VanisherFloorsTest, OnAMiddleFloorTheFloorChangeNeverLeavesItsSetUp) {
    set_key(kMeMove1, 1);
    set_key(kMeFloor, 2);
    set_value(*b, kNpcEnabled, 1);
    set_value(*b, kNpcSpeed, 600);
    for (int i = 0; i < 3; ++i) run(run_vanisher_behaviour_2);
    EXPECT_EQ(key(kMeMove2), 0);
    EXPECT_EQ(value(*b, kNpcEnabled), 0);
    EXPECT_EQ(value(*b, kNpcSpeed), 0);
    EXPECT_EQ(value(*b, kNpcX), 1280);
    EXPECT_TRUE(nobel->is_animation("Run"));
}

TEST_F(VanisherFloorsTest, TheDashLeapsOnceTheBossIs400FromTheCentreToTheSameSide) {
    struct Case {
        const char* what;
        double floor, x, direction, invisible;
        int step_roll;
        double floor_after, target_y;
        bool sound;
    };
    // From floor 1 a draw of 1 gives a step of 2, to floor 3 at 640; from floor 4 a draw of 0
    // gives a step of -1, also to floor 3. The landing place is 480 out on the side the boss is
    // on: 800 for the first row and 1760 for the second.
    const Case cases[] = {
        {"up two from the bottom", 1, 1280 - 400, -1, 0, 1, 3, 640, true},
        {"down one from the top, unseen", 4, 1280 + 410, 1, 1, 0, 3, 640, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level_frame::TestSoundBank bank;
        FloorArena f;
        bank.hear(f.frames, {80});
        f.set_key(kMeMove1, 1);
        f.set_key(kMeFloor, c.floor);
        f.set_key(kMeInvisible, c.invisible);
        f.place(c.x);
        set_value(*f.b, kNpcDirection, c.direction);
        random_seed = level_frame::seed_for({{2, c.step_roll}});
        // One tick does the set-up, finds the boss at least 400 out and starts the leap. The
        // distance is tested before a dash step is taken, which is why the leap's start equals the
        // x that was placed.
        f.run(run_vanisher_behaviour_2);
        EXPECT_EQ(f.key(kMeFloor), c.floor_after);
        EXPECT_EQ(value(*f.b, kNpcDirection), -c.direction) << "facing the centre";
        EXPECT_EQ(f.key(kMeMove1), 2);
        EXPECT_EQ(f.key(kMeMove2), 0);
        EXPECT_EQ(f.key(kLeapRate), 1);
        EXPECT_EQ(f.key(kLeapFromX), c.x);
        EXPECT_EQ(f.key(kLeapToX), 1280 + c.direction * 480);
        EXPECT_EQ(f.key(kLeapToY), c.target_y);
        EXPECT_TRUE(f.nobel->is_animation("Jump"));
        // An unseen boss makes no noise that would give its place away, so the second row must
        // leave the bank with an empty record.
        EXPECT_EQ(level_frame::TestSoundBank::heard(80),
                  (c.sound ? level_frame::TestSoundBank::Heard{80, 1.2, 0} : level_frame::TestSoundBank::Heard{}));
        if (c.sound) {
            EXPECT_EQ(level_frame::TestSoundBank::pan_of(80), sound_pan(f.frames, c.x))
                << "from where the leap starts";
        }
    }
}

TEST_F(VanisherFloorsTest, TheLandingWaitsForTheLeapsEndThenHoldsThirtyTicks) {
    struct Case {
        double floor, invisible, behave_after;
    };
    // The rows change the floor and the visibility together: a boss in sight on floor 1 goes on to
    // the patrol, and an unseen one on floor 3 to the bomb run.
    for (const Case c : {Case{1, 0, 2}, Case{3, 1, 3}}) {
        SCOPED_TRACE(c.floor);
        level_frame::TestSoundBank bank;
        FloorArena f;
        bank.hear(f.frames, {13});
        f.set_key(kMeBehave1, kVanisherBehavePatrol);
        f.set_key(kMeMove1, 2);
        f.set_key(kMeFloor, c.floor);
        f.set_key(kMeInvisible, c.invisible);
        f.set_key(kLeapProgress, 0.5);
        f.run(run_vanisher_behaviour_2);
        EXPECT_EQ(f.key(kMeMove2), 0) << "nothing counted before the end";
        // The leap's progress reaches 1 at its end. That tick does the landing's sound, dust and
        // animation and also counts, so the key is at 2 straight after it.
        f.set_key(kLeapProgress, 1);
        f.run(run_vanisher_behaviour_2);
        EXPECT_EQ(f.key(kMeMove2), 2);
        EXPECT_TRUE(f.nobel->is_animation("Default"));
        const bool seen = c.invisible == 0;
        EXPECT_EQ(level_frame::TestSoundBank::heard(13),
                  (seen ? level_frame::TestSoundBank::Heard{13, 1.9, 2} : level_frame::TestSoundBank::Heard{}));
        if (seen) {
            EXPECT_EQ(level_frame::TestSoundBank::pan_of(13),
                      sound_pan(f.frames, f.b->exact_x))
                << "from the boss";
        }
        const std::vector<Sprite*> dust = f.made(kRandomsList);
        ASSERT_EQ(dust.size(), seen ? 1u : 0u);
        if (seen) {
            // Side puffs behind, where the boss stands.
            EXPECT_EQ(value(*dust[0], kRandomsValue2), kSidePuffsEmitter);
            EXPECT_EQ(layer_index_of(*dust[0]), kLayerBack);
            EXPECT_EQ(dust[0]->exact_x, f.b->exact_x);
            EXPECT_EQ(dust[0]->exact_y, f.b->exact_y);
        }
        // From 2, these 27 ticks bring the count to 29 and the behaviour must not have changed
        // yet. One more makes 30, which picks the next behaviour and clears the move key.
        for (int i = 0; i < 27; ++i) f.run(run_vanisher_behaviour_2);
        EXPECT_EQ(f.key(kMeBehave1), kVanisherBehavePatrol);
        f.run(run_vanisher_behaviour_2);
        EXPECT_EQ(f.key(kMeBehave1), c.behave_after);
        EXPECT_EQ(f.key(kMeMove1), 0);
    }
}

// ---------------------------------------------------------------------------
// The bomb run.

class BombRun : public FloorArena {
public:
    BombRun() {
        set_key(kMeBehave1, kVanisherBehaveBombRun);
        // The floor key and the height belong together: floor 2 stands at 832 in the floors list,
        // and a leap from here to floor 3 aims at 640.
        set_key(kMeFloor, 2);
        b->set_y(832);
    }
    // A wall (qualifier group 272) round x.
    void wall(double x) {
        // The wall starts at 700 and is 400 high, so it crosses the boss's height of 832 and a
        // probe moved sideways at that height meets it.
        Sprite* w = make(89, static_cast<int>(x) - 16, 700, kLayerCollisions);
        w->set_height(400);
    }
};

TEST_F(VanisherFloorsTest, TheBombRunRunsToTheFirstMarkOrLeapsWhenBlocked) {
    struct Case {
        const char* what;
        int choice;
        bool blocked;
        double behave_after, move2_after, floor_after;
    };
    // The first draw decides, 1 for the run and 0 for the leap. A blocked way overrules a drawn
    // run, so the third row must end just like the second: behaviour 2 at its landing step, one
    // floor higher.
    const Case cases[] = {
        {"a run", 1, false, 3, 3, 2},
        {"a leap", 0, false, 2, 0, 3},
        {"a run blocked ahead", 1, true, 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BombRun f;
        f.place(1280 - 480);
        if (c.blocked) f.wall(1280 - 480 + 64);
        random_seed = level_frame::seed_for({{2, c.choice}, {2, 1}});
        f.run(run_vanisher_behaviour_3);
        EXPECT_EQ(f.key(kMeBehave1), c.behave_after);
        EXPECT_EQ(f.key(kMeMove2), c.move2_after);
        EXPECT_EQ(f.key(kMeFloor), c.floor_after);
        EXPECT_EQ(f.b->exact_x, 1280 - 480) << "the probe puts the boss back";
        if (c.behave_after == 2) {
            EXPECT_EQ(f.key(kMeMove1), 2) << "the landing follows";
            // Unlike the leap after the patrol's dash, this one goes straight up: its target x is
            // the 800 at which the boss stands.
            EXPECT_EQ(f.key(kLeapToX), 1280 - 480);
            EXPECT_EQ(f.key(kLeapToY), 640);
        } else {
            EXPECT_EQ(f.key(kMeBehave2), 1);
            EXPECT_NEAR(value(*f.b, kNpcX), 1280 - 480 + 800.0 / 60, 1e-9);
        }
    }
}

TEST_F(VanisherFloorsTest, TheRunStopsOnTheFirstMarkAndWaitsUntilHurt) {
    BombRun run_;
    run_.set_key(kMeBehave2, 1);
    // The second move key is the stage of the bomb run: 3 runs to the first mark, 4 waits there, 5
    // dashes to the far side, and from 6 on it counts the rest.
    run_.set_key(kMeMove2, 3);
    run_.set_key(kMeMove3, 1);
    // The boss is 4 short of the mark, and a step of about 13.33 would carry it to 153.33 from the
    // centre. It must be set back to 144 exactly.
    run_.place(1280 + 140);
    random_seed = level_frame::seed_for({{400, 399}});
    run_.run(run_vanisher_behaviour_3);
    EXPECT_EQ(value(*run_.b, kNpcX), 1280 + 144) << "on the mark exactly";
    EXPECT_EQ(run_.key(kMeMove2), 4);
    EXPECT_EQ(run_.key(kMeMove4), 50 + 399 - 1) << "50 + r(400) at its top, counted in the same tick";
    EXPECT_TRUE(run_.nobel->is_animation("Default"));

    run_.run(run_vanisher_behaviour_3);
    EXPECT_EQ(run_.key(kMeMove4), 50 + 399 - 2);
    // The wait still has 447 ticks to go, so the dash in the next tick is due to the hurt alone.
    set_value(*run_.b, kNpcVulnerable, -12);
    run_.set_key(kMeInvisible, 1);
    // The first draw picks the side, 0 for left, and the second whether a bomb is dropped, 1 for
    // yes. The bomb also needs the boss unseen, which is why that key is set just before.
    random_seed = level_frame::seed_for({{2, 0}, {2, 1}});
    run_.run(run_vanisher_behaviour_3);
    EXPECT_EQ(run_.key(kMeMove2), 5) << "the dash starts in the same tick";
    EXPECT_EQ(run_.key(kMeMove3), -1);
    EXPECT_EQ(value(*run_.b, kNpcDirection), -1);
    EXPECT_EQ(run_.made(kEffectsList).size(), 1u) << "a bomb as it sets off, unseen";
    // Dropping a bomb puts this at -200, and the move dispatcher raises it by one per tick. The
    // behaviour is called without the dispatcher here, so the full -200 is still there.
    EXPECT_EQ(run_.key(kMeNearby), -200);
}

TEST_F(VanisherFloorsTest, TheDashTurnsFromABlockedSideAndDropsABombOnlyWhenItMay) {
    struct Case {
        const char* what;
        bool block_left, block_right, bomb_there;
        double invisible;
        int bomb_roll;
        double side;
        bool bomb;
    };
    // The side drawn is always left. A block there turns the boss right, and it keeps to the right
    // even when that side is blocked too, so the probe cannot turn it back and forth. A bomb needs
    // three things at once: an unseen boss, a draw of 1 and no handle bomb already lying about.
    const Case cases[] = {
        {"free, unseen, drawn to bomb", false, false, false, 1, 1, -1, true},
        {"blocked on the drawn side", true, false, false, 1, 1, 1, true},
        {"blocked on both sides: one turn only", true, true, false, 1, 1, 1, true},
        {"in sight", false, false, false, 0, 1, -1, false},
        {"drawn not to bomb", false, false, false, 1, 0, -1, false},
        {"a bomb already there", false, false, true, 1, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BombRun f;
        f.set_key(kMeBehave2, 1);
        f.set_key(kMeMove2, 4);
        // One tick of waiting is left, so this tick ends the wait and goes on into the dash
        // without a hurt.
        f.set_key(kMeMove4, 1);
        f.set_key(kMeInvisible, c.invisible);
        f.place(1280 - 144);
        if (c.block_left) f.wall(1280 - 416);
        if (c.block_right) f.wall(1280 + 416);
        if (c.bomb_there) set_value(*f.make(kEffectsList, 0, 0), kEffectsType, kPhaseHandBombEffect);
        random_seed = level_frame::seed_for({{2, 0}, {2, c.bomb_roll}});
        f.run(run_vanisher_behaviour_3);
        EXPECT_EQ(f.key(kMeMove2), 5);
        EXPECT_EQ(f.key(kMeMove3), c.side);
        EXPECT_EQ(value(*f.b, kNpcDirection), c.side);
        EXPECT_EQ(f.b->exact_x, 1280 - 144) << "back at its \"x\" after the probe";
        int bombs = 0;
        // The bomb planted by the last row is not counted, as this list holds what the behaviour
        // itself created; that row must therefore give 0.
        for (const Sprite* e : f.made(kEffectsList)) {
            if (value(*e, kEffectsType) != kPhaseHandBombEffect) continue;
            ++bombs;
            EXPECT_EQ(e->get_x(), 1280 - 144);
            EXPECT_EQ(e->get_y(), 832 - 20);
            EXPECT_EQ(layer_index_of(*e), kLayerSprites);
            EXPECT_TRUE(e->is_animation("Handlebomb 2"));
        }
        EXPECT_EQ(bombs, c.bomb ? 1 : 0);
        EXPECT_EQ(f.key(kMeNearby), c.bomb ? -200 : 0);
    }
}

TEST_F(VanisherFloorsTest, TheDashEndsOnTheFarMarkFacingBackAndTheRunStartsOver) {
    BombRun f;
    f.set_key(kMeBehave2, 1);
    f.set_key(kMeMove2, 5);
    f.set_key(kMeMove3, 1);
    // A leftover value that nothing here needs. It has to be gone once the run is over, which
    // shows that the moves were reset.
    f.set_key(kMeMove6, 3);
    // The far mark is 480 out and the boss 10 short of it, so a step of about 13.33 passes it and
    // is cut back to 1760.
    f.place(1280 + 470);
    set_value(*f.b, kNpcDirection, 1);
    f.run(run_vanisher_behaviour_3);
    EXPECT_EQ(value(*f.b, kNpcX), 1280 + 480);
    EXPECT_EQ(value(*f.b, kNpcDirection), -1);
    EXPECT_EQ(f.key(kMeMove2), 6 + 1) << "resting, counted in the same tick";
    // The rest goes from 7 to 35 in these 28 ticks with the run still marked as begun. The next
    // tick reaches 36 and ends it: the behaviour stays the bomb run, but its begun mark is
    // cleared, so it will draw between run and leap again.
    for (int i = 0; i < 28; ++i) f.run(run_vanisher_behaviour_3);
    EXPECT_EQ(f.key(kMeMove2), 35);
    EXPECT_EQ(f.key(kMeBehave2), 1);
    f.run(run_vanisher_behaviour_3);
    EXPECT_EQ(f.key(kMeBehave1), kVanisherBehaveBombRun);
    EXPECT_EQ(f.key(kMeBehave2), 0) << "a new choice on the next tick";
    EXPECT_EQ(f.key(kMeMove6), 0) << "the moves reset";
}

}  // namespace vanisher_floors_test
