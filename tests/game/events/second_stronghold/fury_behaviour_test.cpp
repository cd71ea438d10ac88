// The fury's behaviour between its moves: the chase's two distances, the
// floor jump, the floor-rip trigger, the half-health knock-down and the
// move choice, with the shared generator seeded where it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/scroll.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/call_thunks.h"
#include "tests/game/events/second_stronghold/fury_hall.h"

namespace fury_behaviour_test {

using fury_hall::FuryHall;
using level_frame::TestSoundBank;
using level_frame::Sounds;

class FuryBehaviourTest : public ::testing::Test, public FuryHall {
protected:
    FuryBehaviourTest() { bank.hear(frames, {13, 80, 92}); }
    TestSoundBank bank;
};

// A first-encounter chase with the player at (500, 400) on the top floor
// of a hall whose floors are 720 high.
void chase_keys(FuryHall& f) {
    f.started(kFuryPhaseChase);
    for (StoreKey k : {kMeMove2, kMeRipFloor, kMeAboveRobin, kMeTargetX, kMeTargetY, kMeTargetDist, kMeFloor,
                       kMeFloorX, kMeBehave2, kMeBehave3, kLeapRate, kLeapProgress, kLeapFromX, kLeapFromY,
                       kLeapToX, kLeapToY, kLeapPeakX, kLeapPeakY}) {
        f.set_key(k, 0);
    }
    f.set_key(kMeCenter, 992);
    working(f.frames).insert_text(kMeFloors, "512,1232,1952");
    set_global(f.frames, kGlobalPlayHeight, 720);
}

TEST_F(FuryBehaviourTest, TheChaseStopsInsideRunsBeyondAndLeavesTheGapAlone) {
    const struct {
        double x;
        double moving_before;
        double moving, direction;
    } cases[] = {
        {850, 1, 0, -1},   // 350 away: stops, facing the player
        {150, 1, 0, 1},    // 350 the other way
        {931, 0, 1, -1},   // 431: runs toward him
        {930, 0, 0, 7},    // 430: neither
        {930, 1, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        FuryHall f;
        chase_keys(f);
        Sprite* b = f.fury(c.x, 400);
        set_value(*b, kNpcMoving, c.moving_before);
        set_value(*b, kNpcDirection, 7);
        f.run_behaviour();
        EXPECT_EQ(value(*b, kNpcMoving), c.moving);
        EXPECT_EQ(value(*b, kNpcDirection), c.direction);
        EXPECT_EQ(f.key(kMeFloorX), 0) << "the same floor";
    }
}

// On another floor for 15 ticks the fury jumps: its aim by the floor's
// parity, a curve from 10 to the player's floor, its landing once.
TEST_F(FuryBehaviourTest, AFloorJumpComesAfterFifteenTicksOnAnotherFloor) {
    chase_keys(*this);
    Sprite* b = fury(1100, 1900);
    int ticks = 0;
    while (key(kMeBehave1) == kFuryPhaseChase && ticks < 30) {
        run_behaviour();
        next_tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 15);
    EXPECT_EQ(key(kMeBehave1), kFuryPhaseFloorJump);
    EXPECT_EQ(key(kMeFloor), 3);
    EXPECT_EQ(key(kMeFloorX), 1) << "below the player";
    run_behaviour();
    EXPECT_EQ(value(*b, kNpcX), 256 + 992 - 128) << "floor 3 is odd";
    EXPECT_EQ(value(*b, kNpcDirection), 1);
    TestSoundBank::reset_channels();
    for (int t = 0; t < 7; ++t) run_behaviour();
    EXPECT_EQ(key(kMeBehave2), 9);
    EXPECT_EQ(key(kLeapRate), 0) << "not before 10";
    EXPECT_TRUE(TestSoundBank::heard().empty());
    run_behaviour();
    EXPECT_EQ(key(kLeapRate), 0.9) << "took off at 10";
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 1.4, -3}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, b->exact_x)})) << "from the boss";
    run_behaviour();
    EXPECT_EQ(key(kMeBehave2), 20);
    EXPECT_EQ(key(kLeapToY), 1232) << "the next floor up";
    EXPECT_EQ(key(kLeapPeakY), 1900 - 1200);
    EXPECT_EQ(layer_index_of(first_body()), kLayerCollisions);

    // The landing step runs on the one tick "me-lerp" is 1.
    int landings = 0;
    for (double lerp : {0.5, 1.0, 0.0}) {
        set_key(kLeapProgress, lerp);
        set_value(camera(frames), kScrollShake, 0);
        run_behaviour();
        if (value(camera(frames), kScrollShake) != 5) continue;
        ++landings;
        EXPECT_TRUE(first_body().is_animation("Fury Land"));
    }
    EXPECT_EQ(landings, 1);
}

// A hall with no floor height set divides by 0: the floors read as no
// number, the fury stays on the player's floor and a floor jump forced on
// it reads no floor's height, without a crash.
TEST_F(FuryBehaviourTest, AZeroFloorHeightNeverCrashesTheFloorsOrTheJump) {
    chase_keys(*this);
    set_global(frames, kGlobalPlayHeight, 0);
    Sprite* b = fury(1100, 1900);
    for (int t = 0; t < 20; ++t) run_behaviour();
    EXPECT_TRUE(std::isnan(key(kMeFloor)));
    EXPECT_EQ(key(kMeFloorX), 0);
    EXPECT_EQ(key(kMeBehave1), kFuryPhaseChase);
    set_key(kMeBehave1, kFuryPhaseFloorJump);
    set_key(kMeFloorX, 1);
    set_key(kMeBehave2, 0);
    for (int t = 0; t < 12; ++t) run_behaviour();
    EXPECT_EQ(value(*b, kNpcX), 992 - 128) << "a floor of no number counts as even";
    EXPECT_EQ(key(kLeapToY), 0) << "no floor's height to go to";
}

TEST_F(FuryBehaviourTest, TheRipTriggerStartsTheLeapUnderAMarkedFloorPiece) {
    const struct {
        bool marked;
        double floorx, move1;
        bool starts;
    } cases[] = {{true, 0, 0, true}, {false, 0, 0, false}, {true, 1, 0, false}, {true, 0, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marked << " " << c.floorx << " " << c.move1);
        FuryHall f;
        chase_keys(f);
        f.set_key(kMeBehave1, kFuryPhaseMove);
        f.set_key(kMeAboveRobin, 1);
        f.set_key(kMeRipFloor, 19.5);
        f.set_key(kMeFloorX, c.floorx);
        f.set_key(kMeMove1, c.move1);
        f.floor_piece(500, 300, c.marked);
        f.fury(500, 200);
        random_seed = level_frame::seed_for({{50, 49}});
        f.run_behaviour();
        EXPECT_EQ(f.key(kMeMove1) == kFuryMoveLeap, c.starts);
        if (c.starts) {
            EXPECT_EQ(f.key(kMeRipFloor), -49) << "the count starts again -r(50) below, here at its top";
        } else {
            EXPECT_EQ(f.key(kMeRipFloor), c.marked ? 20.5 : 0);
        }
    }
}

TEST_F(FuryBehaviourTest, TheMoveChoiceFollowsTheDrawAndItsOverrides) {
    const double first_table[] = {1, 1, 3, 4, 4, 4};
    for (int draw = 0; draw < 6; ++draw) {
        SCOPED_TRACE(draw);
        FuryHall f;
        chase_keys(f);
        f.set_key(kMeBehave1, kFuryPhaseChoice);
        f.fury(500, 400, "Fury Run");
        random_seed = level_frame::seed_for({{6, draw}});
        f.run_behaviour();
        EXPECT_EQ(f.key(kMeMove1), first_table[draw]);
        EXPECT_EQ(f.key(kMeBehave1), kFuryPhaseMove);
        EXPECT_TRUE(f.first_body().is_animation("Fury Idle"));
    }
    // The second encounter with two seeds draws again, from eight.
    for (int draw = 6; draw < 8; ++draw) {
        FuryHall f;
        chase_keys(f);
        f.set_key(kSecondFight, 1);
        f.set_key(kMeSeeds, 2);
        f.set_key(kMeNoSeed, 0);
        f.set_key(kMeBehave1, kFuryPhaseChoice);
        f.fury(500, 400);
        random_seed = level_frame::seed_for({{6, 0}, {8, draw}});
        f.run_behaviour();
        EXPECT_EQ(f.key(kMeMove1), kFuryMoveJump) << draw;
        EXPECT_EQ(f.key(kMeBehave3), draw) << "the draw kept, up to the top of r(8)";
    }
    // Each override turns a punch into the fire shots.
    const struct {
        const char* what;
        bool shot_only, above, second_full;
    } overrides[] = {{"the player in the shot-only state", true, false, false},
                     {"the player below", false, true, false},
                     {"the weakened fury", false, false, true}};
    for (const auto& o : overrides) {
        SCOPED_TRACE(o.what);
        FuryHall f;
        chase_keys(f);
        f.set_key(kMeBehave1, kFuryPhaseChoice);
        if (o.shot_only) set_value(*f.player, kMotherMove1, kStateShotOnly);
        if (o.above) f.set_key(kMeAboveRobin, 1);
        if (o.second_full) {
            f.set_key(kSecondFight, 1);
            f.set_key(kMeSeedFull, 0);
        }
        f.fury(500, 400);
        random_seed = level_frame::seed_for({{6, 3}});
        f.run_behaviour();
        EXPECT_EQ(f.key(kMeMove1), kFuryMoveFire);
    }
}

TEST_F(FuryBehaviourTest, TheHalfHealthKnockDownNeedsTheGroundAndNoMove) {
    const struct {
        double health, air, behave1;
        bool knocked;
    } cases[] = {{375, 0, 0, true}, {376, 0, 0, false}, {375, 1, 0, false}, {375, 0, 3, false}, {100, 0, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " " << c.air << " " << c.behave1);
        FuryHall f;
        chase_keys(f);
        f.set_key(kMeBehave1, c.behave1);
        f.set_key(kMeBehave2, 5);
        f.set_key(kLeapRate, 1);  // a floor jump in flight stays in flight
        Sprite* b = f.fury(500, 400);
        set_value(*b, kNpcHealth, c.health);
        set_value(*b, kNpcAir, c.air);
        f.run_behaviour();
        EXPECT_EQ(f.key(kMeMove1) == kFuryMoveRecover, c.knocked);
        EXPECT_EQ(f.key(kMeBehave1), c.knocked ? kFuryPhaseMove : c.behave1);
    }
}

// Weakened in the second encounter, the fury says so once, walks at 80 only
// during the first four frames of each step, turns when more than 64 from
// the player and chooses a move a quarter as fast, always the fire.
TEST_F(FuryBehaviourTest, TheWeakenedFuryStepsSlowlyAndAnswersWithFire) {
    struct Case {
        int frame;
        double x;
        double behave3;
        double moving, direction;
        bool chooses;
    };
    const Case cases[] = {
        {4, 700, 0, 1, -1, false},   // stepping, turned to the player on its left
        {5, 700, 0, 0, -1, false},   // between steps
        {4, 540, 0, 1, 7, false},    // within 64: not turned
        {4, 700, 39.8, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        FuryHall f;
        chase_keys(f);
        f.set_key(kSecondFight, 1);
        f.set_key(kMeSeedFull, 1);
        f.set_key(kMeNoSeed, 1);
        f.set_key(kMeTexts, c.frame == 5 ? 10 : 2);
        f.set_key(kMeBehave3, c.behave3);
        f.player->set_position(500, 400);
        Sprite* b = f.fury(c.x, 400, "Fury Sick Walk");
        set_value(*b, kNpcDirection, 7);
        set_value(*b, kNpcOnScreen, 1);
        f.first_body().force_frame(c.frame);
        f.run_behaviour();
        EXPECT_EQ(value(*b, kNpcMoving), c.moving);
        EXPECT_EQ(value(*b, kNpcMaxSpeed), 80);
        EXPECT_EQ(value(*b, kNpcDirection), c.direction);
        EXPECT_EQ(f.key(kMeTargetDist), 64);
        int texts = 0;
        for (Sprite* t : f.made(kTextList)) texts += value(*t, kTextLineId) == kFuryWeakText;
        EXPECT_EQ(texts, c.frame == 5 ? 0 : 1) << "once, while fewer than 10 texts were shown";
        if (c.chooses) {
            EXPECT_EQ(f.key(kMeBehave1), kFuryPhaseMove);
            EXPECT_EQ(f.key(kMeMove1), kFuryMoveFire);
        } else {
            EXPECT_EQ(f.key(kMeBehave1), kFuryPhaseChase);
            EXPECT_DOUBLE_EQ(f.key(kMeBehave3), c.behave3 + 0.25);
            EXPECT_TRUE(f.first_body().is_animation("Fury Sick Walk"));
        }
    }
}

// The chase shows the idle pose while the fury stands and the run while it
// runs; a fury above the player aims within 70.
TEST_F(FuryBehaviourTest, TheChasePoseFollowsTheRunAndAFuryAboveAimsCloser) {
    const struct {
        double x, y;
        const char* pose;
        double above;
    } cases[] = {
        {700, 400, "Fury Idle", 0},   // within 350
        {1000, 400, "Fury Run", 0},   // beyond 430
        {600, 380, "Fury Idle", 1},   // above: within 70 + 80 it stands
        {700, 380, "Fury Run", 1},    // 200 away, beyond 150: it runs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        FuryHall f;
        chase_keys(f);
        f.player->set_position(500, 400);
        Sprite* b = f.fury(c.x, c.y, "Fury Jump");
        set_value(*b, kNpcMoving, 0);
        f.run_behaviour();
        EXPECT_EQ(f.key(kMeAboveRobin), c.above);
        EXPECT_EQ(f.key(kMeTargetDist), c.above == 1 ? 70 : 350);
        EXPECT_TRUE(f.first_body().is_animation(c.pose));
        EXPECT_EQ(f.first_body().get_frame(), 1);
    }
}

// A fury level with the player holds the rip count at 15 at most.
TEST_F(FuryBehaviourTest, AFuryLevelWithThePlayerCapsTheRipCount) {
    for (double count : {18.0, 12.0}) {
        FuryHall f;
        chase_keys(f);
        f.player->set_position(500, 400);
        f.set_key(kMeRipFloor, count);
        f.fury(700, 400);
        f.run_behaviour();
        EXPECT_EQ(f.key(kMeRipFloor), std::min(count, 15.0)) << count;
    }
}

// The jump's frames: held on frame 1 while its rate is below 0.75, then on
// from frame 2; on the landing tick the landing pose, the floor's hit and a
// shake; the landing pose held on frame 4 until 40, then played to 6.
TEST_F(FuryBehaviourTest, TheFloorJumpFlightAndLandingPoses) {
    init_parameter_keys(frames);  // the spawner reads the dust's kind
    chase_keys(*this);
    Sprite* b = fury(1100, 1900, "Fury Run");
    set_key(kMeBehave1, kFuryPhaseFloorJump);
    set_key(kMeBehave2, 20);
    set_key(kLeapRate, 0.5);
    set_key(kLeapProgress, 0.3);
    first_body().force_frame(3);
    run_behaviour();
    EXPECT_TRUE(first_body().is_animation("Fury Jump"));
    EXPECT_EQ(first_body().get_frame(), 1);
    set_key(kLeapRate, 0.9);
    run_behaviour();
    EXPECT_EQ(first_body().get_frame(), 2);

    set_key(kLeapProgress, 1);
    TestSoundBank::reset_channels();
    run_behaviour();
    EXPECT_TRUE(first_body().is_animation("Fury Land"));
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{13, 0.8, 3}, {92, 2, 3}}));
    // The floor's dust where it lands, on the sprites' layer.
    std::vector<double> floor_hits;  // layer and kind of each
    for (Sprite* r : made(kRandomsList)) {
        if (r->get_x() == b->get_x() && r->get_y() == b->get_y()) {
            floor_hits.insert(floor_hits.end(), {static_cast<double>(layer_index_of(*r)), value(*r, kRandomsValue2)});
        }
    }
    EXPECT_EQ(floor_hits, (std::vector<double>{kLayerSprites, kSidePuffsEmitter}));

    const struct {
        double behave2;
        int frame;
        int shown;
        double phase;
    } steps[] = {
        {30, 6, 4, kFuryPhaseFloorJump},   // held before 40
        {39.5, 4, 5, kFuryPhaseFloorJump}, // from 40 played on
        {45, 6, 1, kFuryPhaseChase},       // landed: the chase's idle pose at once
    };
    set_key(kLeapRate, 0);
    set_key(kLeapProgress, 0);
    set_key(kMeAboveRobin, 1);
    for (const auto& s : steps) {
        set_key(kMeBehave1, kFuryPhaseFloorJump);
        set_key(kMeBehave2, s.behave2);
        show_body("Fury Land", s.frame);
        run_behaviour();
        EXPECT_EQ(first_body().get_frame(), s.shown) << s.behave2;
        EXPECT_EQ(key(kMeBehave1), s.phase) << s.behave2;
    }
    EXPECT_EQ(key(kMeRipFloor), 15) << "landed above the player, the rip comes sooner";
}

}  // namespace fury_behaviour_test
