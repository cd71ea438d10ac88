// The city boss's behaviour selector: the idle rows, the turns, the attack
// counter and its choices, the return hop, the rock clock and the sparks.
#include "game/definitions/values/object88.h"
#include "runtime/random.h"
#include "tests/game/events/stronghold_city/city_fixture.h"

namespace mother_behaviour_test {

using city_test::CityFixture;

// A fight in its main loop, the boss at x 4500 facing left toward the
// player at 4000, nothing busy.
class BehavingFight : public CityFixture {
public:
    BehavingFight() {
        mother();
        set_key(kMotherBehave, 0);
        set_up_fight();
        for (StoreKey k : {kMotherBehave2, kMotherBehave3, kMotherBehave4, kMotherGoVomit, kMotherBehaveStop,
                           kMotherBusy, kMotherJumps, kMotherRockMaker, kMotherNearEdge}) {
            set_key(k, 0);
        }
        set_key(kMotherBehave, kMotherMainLoop);
        set_key(kMotherMainX, 4500);
        set_key(kMotherMainD, -1);
        player->set_position(4000, 500);
    }
};

class MotherBehaviourTest : public ::testing::Test, public BehavingFight {};

struct IdleRow {
    const char* what;
    double choice, animation, near_edge, jumps;
    // after
    double animation_after, walk_direction, behave4_after, busy_after;
};

TEST_F(MotherBehaviourTest, TheIdleRowsInOrder) {
    const IdleRow rows[] = {
        {"walk forward", 2, kMotherIdle, 0, 0, kMotherWalk, 1, 20, 0},
        {"back off", 4, kMotherIdle, 0, 0, kMotherWalk, -1, 20, 0},
        {"back off from the edge it faces", 100, kMotherIdle, -1, 0, kMotherWalk, -1, 0, 0},
        {"the first jump attack", 6, kMotherIdle, 0, 0, kMotherLeap, 0, 0, 1},
        {"one jump attack only", 6, kMotherIdle, 0, 1, kMotherIdle, 0, 0, 0},
        {"not near an edge", 6, kMotherIdle, 1, 0, kMotherIdle, 0, 0, 0},
        {"stop walking", 1, kMotherWalk, 0, 0, kMotherIdle, 0, 0, 0},
        {"keep walking", 3, kMotherWalk, 0, 0, kMotherWalk, 7, 0, 0},
        {"keep still", 150, kMotherIdle, 0, 0, kMotherIdle, 0, 0, 0},
    };
    for (const IdleRow& r : rows) {
        SCOPED_TRACE(r.what);
        BehavingFight f;
        f.set_key(kMotherBehave2, r.choice);
        f.set_key(kMotherAnimation, r.animation);
        f.set_key(kMotherAnimVar3, 7);
        f.set_key(kMotherNearEdge, r.near_edge);
        f.set_key(kMotherJumps, r.jumps);
        f.set_key(kMotherJumpFirst, 1);
        set_global(f.frames, kGlobalCounter, 0);
        choose_mother_idle_action(f.frames);
        EXPECT_EQ(f.key(kMotherAnimation), r.animation_after);
        if (r.animation_after == kMotherWalk) {
            EXPECT_EQ(f.key(kMotherAnimVar3), r.walk_direction);
        }
        EXPECT_EQ(f.key(kMotherBehave4), r.behave4_after);
        EXPECT_EQ(f.key(kMotherBusy), r.busy_after);
        EXPECT_EQ(f.key(kMotherBehaveStop), r.walk_direction == -1 ? 150 : 0);
        EXPECT_EQ(f.has(kMotherJumpFirst), r.animation_after != kMotherLeap);
        EXPECT_EQ(f.made(kEffectsList), r.animation_after == kMotherLeap ? 1 : 0) << "the marker over the body box";
        for (const FrameObject* mark : f.frames.new_instances) {
            if (mark->type_id != kEffectsList) continue;
            // One and a half of the box's heights above it.
            const Sprite& box = *f.first_npc(kMotherBodyBox);
            EXPECT_EQ(mark->exact_x, box.exact_x);
            EXPECT_EQ(mark->exact_y, box.exact_y - 1.5 * box.get_scaled_height());
        }
    }
}

// The idle countdown runs out: the choice is the next draw from 0 to 199,
// here from a seed at its top.
TEST_F(MotherBehaviourTest, TheIdleChoiceIsDrawnWhenTheCountdownRunsOut) {
    set_key(kMotherBehave3, 0.5);
    random_seed = level_frame::seed_for({{200, 199}});
    count_mother_idle(frames);
    EXPECT_EQ(key(kMotherBehave2), 199);
    set_key(kMotherBehave3, 2);
    set_key(kMotherBehave2, 9);
    count_mother_idle(frames);
    EXPECT_EQ(key(kMotherBehave2), 9) << "still counting down";
    EXPECT_EQ(key(kMotherBehave3), 1);
}

// Each draw of r(2): 0 a hop, 1 (its top) a tail slam.
TEST_F(MotherBehaviourTest, TheTurnIsAHopOrATailSlamButNeverASlamUnseeded) {
    for (const int drawn : {0, 1}) {
        for (double seeded : {0.0, -1.0}) {
            SCOPED_TRACE(drawn * 10 + seeded);
            BehavingFight f;
            f.player->set_position(5000, 500);  // behind the boss
            f.set_key(kMotherSeeded, seeded);
            const bool slam = drawn == 1 && seeded != -1;
            random_seed = level_frame::seed_for({{2, drawn}});
            turn_mother_to_player(f.frames);
            EXPECT_EQ(f.key(kMotherBusy), 1);
            EXPECT_EQ(f.key(kMotherAnimation), slam ? kMotherTailSlam : kMotherHop);
            if (!slam) {
                EXPECT_EQ(f.key(kMotherTurn), 1);
                EXPECT_EQ(f.key(kMotherJumpGoX), 4500);
            }
        }
    }
}

TEST_F(MotherBehaviourTest, ABossAtThePlayersXNeverFacesThePlayer) {
    player->set_position(4500, 500);
    for (double facing : {-1.0, 1.0}) {
        set_key(kMotherMainD, facing);
        set_key(kMotherBusy, 0);
        set_key(kMotherAnimation, 0);
        run_mother_behaviour(frames);
        EXPECT_EQ(key(kMotherBusy), 1) << facing;
    }
}

TEST_F(MotherBehaviourTest, TheAttackCounterFloorsAndWindUp) {
    struct Case {
        const char* what;
        double behave4, seeded, jumps;
        bool jump_first;
        double behave4_after, behave_after;
    };
    const Case cases[] = {
        {"below its floors", 10, 0, 0, false, 10, kMotherMainLoop},
        {"from 50 after a knock-down", 10, 1, 0, false, 50, kMotherMainLoop},
        {"from 80 after a jump attack", 10, 0, 1, false, 80, kMotherMainLoop},
        {"the wind-up at 200", 200, 0, 0, false, -1, kMotherWindUp},
        {"held while the first jump waits", 200, 0, 0, true, 200, kMotherMainLoop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehavingFight f;
        f.set_key(kMotherBehave4, c.behave4);
        f.set_key(kMotherSeeded, c.seeded);
        f.set_key(kMotherJumps, c.jumps);
        if (c.jump_first) f.set_key(kMotherJumpFirst, 1);
        // The wind-up's draw of r(2) at its top, which the first wind-up keeps.
        random_seed = level_frame::seed_for({{2, 1}});
        count_mother_attack(f.frames);
        EXPECT_EQ(f.key(kMotherBehave), c.behave_after);
        if (c.behave4_after >= 0) {
            EXPECT_EQ(f.key(kMotherBehave4), c.behave4_after);
        }
        if (c.behave_after == kMotherWindUp) {
            EXPECT_EQ(f.key(kMotherGoVomit), 1);
            EXPECT_EQ(f.key(kMotherBehave4), 1);
        }
    }
    // Counting in the main loop, one tick at a time.
    BehavingFight counting;
    counting.set_key(kMotherBehave3, 100);
    counting.set_key(kMotherBehave4, 10);
    run_mother_behaviour(counting.frames);
    EXPECT_EQ(counting.key(kMotherBehave4), 11);
    BehavingFight near;
    near.set_key(kMotherBehave3, 100);
    near.set_key(kMotherBehave4, 10);
    near.set_key(kMotherMainX, 4000);  // left of the arena's left limit
    near.player->set_position(3000, 500);
    run_mother_behaviour(near.frames);
    EXPECT_EQ(near.key(kMotherNearEdge), -1);
    EXPECT_EQ(near.key(kMotherBehave4), 10) << "stands still near an edge";
}

// The forced head shots by the count of wind-ups since the last
// knock-down, and the rock request over everything.
TEST_F(MotherBehaviourTest, TheAttackChoice) {
    struct Case {
        const char* what;
        double seeded, wind_ups, drawn;
        bool rock;
        double attack, wind_ups_after;
    };
    const Case cases[] = {
        {"the first keeps its draw", 0, 1, 1, false, 1, 1},
        {"then head shots", 0, 2, 0, false, 4, 1},
        {"after a knock-down, three draws", 1, 3, 0, false, 0, 3},
        {"then head shots", 1, 4, 1, false, 4, 3},
        {"after two, every second", 2, 4, -1, false, 4, 2},
        {"a rock asks for the summon", 1, 4, 1, true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehavingFight f;
        f.set_key(kMotherSeeded, c.seeded);
        f.set_key(kMotherGoVomit, c.wind_ups);
        f.set_key(kMotherBehave4, c.drawn);
        if (c.rock) f.set_key(kMotherRock, 1);
        choose_mother_attack(f.frames);
        EXPECT_EQ(f.key(kMotherBehave4), c.attack);
        EXPECT_EQ(f.key(kMotherGoVomit), c.wind_ups_after);
        EXPECT_FALSE(f.has(kMotherRock));
    }
    BehavingFight drawn;
    drawn.set_key(kMotherSeeded, 2);
    drawn.set_key(kMotherGoVomit, 3);
    random_seed = level_frame::seed_for({{3, 2}});
    choose_mother_attack(drawn.frames);
    EXPECT_EQ(drawn.key(kMotherBehave4), 2) << "after two knock-downs drawn from 0 to 2, here at its top";
}

TEST_F(MotherBehaviourTest, TheWindUpLaunchesTheChosenAttack) {
    struct Case {
        double attack;
        double animation;
    };
    const Case cases[] = {{0, kMotherCharge}, {1, kMotherHop}, {2, kMotherHop}, {3, kMotherSummonAttack},
                          {4, kMotherHeadShots}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        BehavingFight f;
        f.set_key(kMotherBehave, kMotherWindUp);
        f.set_key(kMotherBehave4, c.attack);
        f.set_key(kMotherBehave3, 100);
        run_mother_behaviour(f.frames);
        EXPECT_EQ(f.key(kMotherBehave), kMotherMainLoop) << "wound up and launched in one tick";
        EXPECT_EQ(f.key(kMotherBusy), 1);
        EXPECT_EQ(f.key(kMotherAnimation), c.animation);
        if (c.attack == 1) {
            EXPECT_EQ(f.key(kMotherJumpHeight), 1600);
            EXPECT_TRUE(f.has(kMotherGroundPound));
        }
        if (c.attack == 2) {
            EXPECT_EQ(f.key(kMotherBall), kMotherBallThrown);
        }
    }
    // The charge waits for the boss to face the player: a turn hop first.
    BehavingFight f;
    f.player->set_position(5000, 500);
    f.set_key(kMotherBehave, kMotherWindUp);
    f.set_key(kMotherBehave4, 0);
    run_mother_behaviour(f.frames);
    EXPECT_EQ(f.key(kMotherBehave), kMotherWindUp);
    EXPECT_EQ(f.key(kMotherAnimation), kMotherHop);
    EXPECT_EQ(f.key(kMotherTurn), 1);
}

TEST_F(MotherBehaviourTest, AStrayBossHopsBackIntoTheArena) {
    for (double x : {4112.0 - 701, 4848.0 + 701}) {
        SCOPED_TRACE(x);
        BehavingFight f;
        f.set_key(kMotherMainX, x);
        f.player->set_position(x, 500);
        run_mother_behaviour(f.frames);
        const bool left = x < 4112;
        EXPECT_EQ(f.key(kMotherAnimation), kMotherHop);
        EXPECT_EQ(f.key(kMotherMainD), left ? 1 : -1);
        EXPECT_EQ(f.key(kMotherJumpGoX), left ? 3812 : 5148);
        EXPECT_EQ(f.key(kMotherJumpHeight), 500);
        EXPECT_EQ(f.key(kMotherJump1), 0.75);
        EXPECT_EQ(f.key(kMotherBusy), 1);
    }
}

TEST_F(MotherBehaviourTest, TheRockClockMakesARockBelowTheView) {
    view->set_position(3500, 0);
    set_key(kMotherBusy, 1);  // a busy boss keeps its clock
    set_key(kMotherRockMaker, 99.5);
    run_mother_behaviour(frames);
    EXPECT_EQ(key(kMotherRockMaker), 99.5);
    set_key(kMotherBusy, 1);
    set_key(kMotherBehave, kMotherIntro);  // the intro neither turns nor counts
    set_key(kMotherBusy, 0);
    set_key(kMotherRock, 1);
    run_mother_behaviour(frames);
    EXPECT_EQ(key(kMotherRockMaker), 99.5) << "a rock request stops the clock";
    working(frames).remove(kMotherRock);
    // Each rock from a seed at the tops of its draws: the clock put back by
    // 100 + r(200) (a tick on from 99.5), the depth r(150) below 800 under
    // the view, then the place r(980) from 150 in (the view's 1280 less
    // 300); with two seeds planted the clock hurries by 50 and the rock
    // draws its kind, r(2), before them.
    using level_frame::kAnyDraw;
    const struct {
        double seeded;
        level_frame::Draws draws;
        double clock, x, y, kind;  // kAnyDraw: not read
    } rocks[] = {
        {0, {{200, 199}, {150, 149}}, 100.5 - 299, kAnyDraw, 800 + 149, 0},
        {0, {{200, kAnyDraw}, {150, kAnyDraw}, {980, 979}}, kAnyDraw, 3650 + 979, kAnyDraw, 0},
        {2, {{200, 199}, {2, 1}}, 100.5 - 299 + 50, kAnyDraw, kAnyDraw, 1},
    };
    for (const auto& r : rocks) {
        set_key(kMotherRockMaker, 99.5);
        set_key(kMotherSeeded, r.seeded);
        const int made_before = made(kNpcList);
        random_seed = level_frame::seed_for(r.draws);
        run_mother_behaviour(frames);
        ASSERT_EQ(made(kNpcList), made_before + 1);
        const Sprite& rock = static_cast<const Sprite&>(*frames.new_instances.back());
        EXPECT_EQ(value(rock, kNpcType), kCityRockNpc);
        EXPECT_EQ(string(rock, kNpcStrData), "150,-90,1500");
        EXPECT_EQ(value(rock, kNpcVariable), r.kind);
        EXPECT_GE(rock.get_x(), 3650);
        EXPECT_LT(rock.get_x(), 3650 + 980);
        EXPECT_GE(rock.get_y(), 800);
        if (r.clock != kAnyDraw) { EXPECT_EQ(key(kMotherRockMaker), r.clock); }
        if (r.x != kAnyDraw) { EXPECT_EQ(rock.get_x(), r.x); }
        if (r.y != kAnyDraw) { EXPECT_EQ(rock.get_y(), r.y); }
        EXPECT_EQ(layer_index_of(rock), kLayerCollisions);
        frames.commit_new_instances();
    }
}

// Every 0.3 s a spark lights on Collisions within 480 across and 380 down
// from 240 left of and 190 above the boss's main point, or the ball's once
// it is in play: each from a seed at the tops of both draws.
TEST_F(MotherBehaviourTest, TheSparksLightAboutTheBossOrTheBall) {
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    set_key(kMotherMainY, 560);
    set_key(kMotherBallX, 3000);
    set_key(kMotherBallY, 400);
    const struct {
        double ball;
        StoreKey x, y;
    } cases[] = {{0, kMotherMainX, kMotherMainY}, {kMotherBallInPlay, kMotherBallX, kMotherBallY}};
    const auto seed = level_frame::seed_for({{380, 379}, {480, 479}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ball);
        set_key(kMotherBall, c.ball);
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        random_seed = seed;
        run_mother_behaviour(frames);
        const std::vector<Sprite*> sparks = level_frame::LevelFrameFixture::made(kEffectsList);
        ASSERT_EQ(sparks.size(), 1u);
        EXPECT_EQ(sparks[0]->exact_x, key(c.x) - 240 + 479);
        EXPECT_EQ(sparks[0]->exact_y, key(c.y) - 190 + 379);
        EXPECT_EQ(layer_index_of(*sparks[0]), kLayerCollisions);
        // At frame 8, shrinking by 400 as it spins at 400.
        EXPECT_EQ(sparks[0]->get_frame(), 8);
        EXPECT_EQ(value(*sparks[0], kEffectsResize), -400);
        EXPECT_EQ(value(*sparks[0], kEffectsAngle), 400);
        // 0.35 of an effect's own 122 x 122.
        EXPECT_NEAR(sparks[0]->get_scaled_width(), 122 * 0.35, 1e-3);
        EXPECT_NEAR(sparks[0]->get_scaled_height(), 122 * 0.35, 1e-3);
        frames.commit_new_instances();
    }
}

TEST_F(MotherBehaviourTest, TheIntroEndsAtFiftyTicksAndTheFirstSeedSpeaks) {
    set_key(kMotherBehave, kMotherIntro);
    set_key(kMotherBehave2, 48.5);
    set_key(kMotherBehave3, 100);  // no idle choice once the main loop begins
    set_key(kMotherFirstSeed, 1);
    set_key(kMotherBusy, 1);
    run_mother_behaviour(frames);
    EXPECT_EQ(key(kMotherBehave), kMotherIntro);
    EXPECT_TRUE(has(kMotherFirstSeed)) << "waits until the boss is free";
    set_key(kMotherBusy, 0);
    run_mother_behaviour(frames);
    EXPECT_EQ(key(kMotherBehave), kMotherMainLoop);
    EXPECT_EQ(key(kMotherBehave2), 0);
    EXPECT_FALSE(has(kMotherFirstSeed));
    ASSERT_GE(made(kTextList), 1);
}

}  // namespace mother_behaviour_test
