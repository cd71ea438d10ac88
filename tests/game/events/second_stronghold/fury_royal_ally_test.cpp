// The royal ally in the fury fight: how he keeps his distance from the
// fury, his summon count with its sparks and bang, what calls a summon
// off, the slam that throws him up, and his run off once the elevator is
// charged.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "tests/game/events/second_stronghold/fury_hall.h"

namespace fury_royal_ally_test {

using fury_hall::FuryHall;

// A floor well inside the camera's reach (the camera stands at y 360).
constexpr int kFloorY = 700;
constexpr int kAllyX = 1000;
// The qualifier-group-272 block the tests build walls of.
constexpr int kWallType = 89;

// The hall with the keys the ally's routines read, the view 1280 wide and
// the spawners on (the bang's hit box).
class RoyalHall : public FuryHall {
public:
    RoyalHall() {
        set_global(frames, kGlobalPlayWidth, 1280);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        set_key(kRoyalBang, 0);
        set_key(kMeBehave1, kFuryPhaseChase);
        set_key(kMeMove1, 0);
        set_key(kMeMove2, 0);
    }

    // The ally on the ground at (x, y), 32 by 64, with his sprite there.
    Sprite* ally(int x = kAllyX, int y = kFloorY) {
        Sprite* a = make(kNpcList, x, y, kLayerSprites);
        set_value(*a, kNpcType, kRoyalAgent);
        set_value(*a, kNpcNotEnemy, 1);
        a->set_width(32);
        a->set_height(64);
        royal = make(kRoyalList, x, y, kLayerSprites);
        royal->set_animation("Default");
        return a;
    }
    // A wall whose right edge (or left edge) lies `gap` pixels from the
    // ally's left (or right) box edge.
    void wall_beside(const Sprite& a, bool on_left, int gap) {
        Sprite* w = make(kWallType, 0, 0, kLayerCollisions);
        w->set_width(100);
        w->set_height(400);
        w->set_y(a.exact_y - 200);
        const int shift = on_left ? a.get_box_edge(0) - gap - w->get_box_edge(2)
                                  : a.get_box_edge(2) + gap - w->get_box_edge(0);
        w->set_x(w->exact_x + shift);
    }
    // The summon move with the allies selected; the same, then the next tick.
    void summon() {
        narrow(frames, kNpcList, value_equals(kNpcType, kRoyalAgent), [&] { run_fury_summon_move(frames); });
    }
    void summon_tick() {
        summon();
        next_tick();
    }
    void away_tick() {
        narrow(frames, kNpcList, value_equals(kNpcType, kRoyalAgent), [&] { send_fury_royal_ally_away(frames); });
    }

    Sprite* royal = nullptr;
};

class FuryRoyalAllyTest : public ::testing::Test, public RoyalHall {};

// ---------------------------------------------------------------------------
// Keeping his distance.

TEST_F(FuryRoyalAllyTest, HeFleesTheFuryClosesInOrStandsByDistance) {
    const struct {
        const char* what;
        int fury_dx;  // the fury's sprite from him
        bool seedfull;
        double behave1;
        double moving, direction;
    } cases[] = {
        {"near on his right, he flees left", 100, false, kFuryPhaseChase, 1, -1},
        {"near on his left, he flees right", -255, false, kFuryPhaseChase, 1, 1},
        {"at 256 he stands facing it", 256, false, kFuryPhaseChase, 0, 1},
        {"at 299 he stands facing it", -299, false, kFuryPhaseChase, 0, -1},
        {"at 300 he walks back", 300, false, kFuryPhaseChase, 1, 1},
        {"far on his left, he walks back", -600, false, kFuryPhaseChase, 1, -1},
        {"the fury full of seeds: far, he stands facing it", 600, true, kFuryPhaseChase, 0, 1},
        {"the fury full of seeds: near, he still flees", -100, true, kFuryPhaseChase, 1, 1},
        {"while the fury jumps floors he stands", 100, false, kFuryPhaseFloorJump, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoyalHall f;
        Sprite* a = f.ally();
        f.body(kAllyX + c.fury_dx, kFloorY);
        if (c.seedfull) f.set_key(kMeSeedFull, 1);
        f.set_key(kMeBehave1, c.behave1);
        f.summon_tick();
        EXPECT_EQ(value(*a, kNpcMoving), c.moving);
        EXPECT_EQ(value(*a, kNpcDirection), c.direction);
        EXPECT_EQ(a->exact_x, kAllyX) << "the wall probe puts him back";
    }
}

TEST_F(FuryRoyalAllyTest, AWallOrTheViewsEdgeStopsHimFacingTheFury) {
    // His step of 8 reaches a wall 4 pixels off, not one 12 off.
    const struct {
        const char* what;
        int x, fury_dx;
        int wall_side, wall_gap;  // -1 on his left, 1 on his right, 0 none
        bool second;
        double moving, direction;
    } cases[] = {
        {"fleeing into a wall", kAllyX, 100, -1, 4, false, 0, 1},
        {"a wall further off does not stop him", kAllyX, 100, -1, 12, false, 1, -1},
        {"walking back into a wall", kAllyX, 400, 1, 4, false, 0, 1},
        {"fleeing to the view's edge in the second encounter", 70, 100, 0, 0, true, 0, 1},
        {"the same in the first encounter", 70, 100, 0, 0, false, 1, -1},
        {"short of the view's edge", 80, 100, 0, 0, true, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoyalHall f;
        Sprite* a = f.ally(c.x);
        f.body(c.x + c.fury_dx, kFloorY);
        if (c.wall_side != 0) f.wall_beside(*a, c.wall_side < 0, c.wall_gap);
        if (c.second) f.set_key(kSecondFight, 1);
        ASSERT_FALSE(overlaps_obstacle(f.frames, *a));
        f.summon_tick();
        EXPECT_EQ(value(*a, kNpcMoving), c.moving);
        EXPECT_EQ(value(*a, kNpcDirection), c.direction);
        EXPECT_EQ(a->exact_x, c.x) << "he stays where he was";
    }
}

TEST_F(FuryRoyalAllyTest, FarBelowTheCameraHeIsSetIdleAndDoesNotSteer) {
    for (const auto& [dy, off] : {std::pair{400, false}, std::pair{401, true}}) {
        SCOPED_TRACE(dy);
        RoyalHall f;
        const int y = static_cast<int>(camera(f.frames).exact_y) + dy;
        Sprite* a = f.ally(kAllyX, y);
        f.body(kAllyX + 100, y);
        set_value(*a, kNpcMoving, 1);  // walking: not idled before he steers
        set_value(*a, kNpcDirection, 0);
        f.summon_tick();
        EXPECT_EQ(value(*a, kNpcMoving), off ? 0 : 1);
        EXPECT_EQ(value(*a, kNpcDirection), off ? 0 : -1) << "steering he turns from the fury";
        EXPECT_EQ(f.royal->is_animation("Action Idle"), off);
    }
}

// ---------------------------------------------------------------------------
// The summon.

// Near the fury the count jumps from 150 to 300; from 310 he summons with
// a spark each 0.111 s; at 450 the bang lands once, at the fury sprite's x
// and his sprite's height; at 580 the count restarts at -200, so the next
// summon starts 350 ticks later.
TEST_F(FuryRoyalAllyTest, TheSummonCountsSparksBangsOnTheFuryAndRestarts) {
    Sprite* a = ally();
    royal->set_y(kFloorY - 10);
    body(kAllyX + 280, kFloorY - 50);
    set_value(*a, kNpcDirection, -1);
    std::vector<int> spark_ticks, bang_ticks;
    std::vector<Sprite*> bangs, boxes;
    int started = 0, summoning = 0, restarted = 0;
    for (int tick = 1; tick <= 700; ++tick) {
        summon();
        for (Sprite* e : made(kEffectsList)) {
            spark_ticks.push_back(tick);
            EXPECT_GE(e->get_x(), kAllyX - 24);
            EXPECT_LT(e->get_x(), kAllyX + 24);
            EXPECT_LE(e->get_y(), kFloorY - 10);
            EXPECT_GT(e->get_y(), kFloorY - 10 - 96);
            EXPECT_EQ(layer_index_of(*e), kLayerSprites);
            EXPECT_EQ(value(*e, kEffectsMoveDir), -90);
        }
        for (Sprite* r : made(kRandomsList)) {
            (value(*r, kRandomsType) == kEmitterType ? bangs : boxes).push_back(r);
            if (value(*r, kRandomsType) == kEmitterType) bang_ticks.push_back(tick);
        }
        if (started == 0 && key(kRoyalBang) == 300) {
            started = tick;
            EXPECT_EQ(value(*a, kNpcDirection), 1) << "from 300 he faces the fury";
        }
        if (summoning == 0 && royal->is_animation("Summon")) summoning = tick;
        if (restarted == 0 && key(kRoyalBang) == -200) {
            restarted = tick;
            EXPECT_TRUE(royal->is_animation("Action Idle"));
        }
        next_tick();
    }
    EXPECT_EQ(started, 150);
    EXPECT_EQ(summoning, 160);
    EXPECT_EQ(restarted, 330);
    ASSERT_EQ(bang_ticks, std::vector<int>{300}) << "one bang, at 450, then the count reads 550";
    EXPECT_EQ(bangs[0]->get_x(), kAllyX + 280) << "at the fury's x";
    EXPECT_EQ(bangs[0]->get_y(), kFloorY - 10) << "at the ally sprite's height";
    EXPECT_EQ(value(*bangs[0], kRandomsValue2), kBigExplosionEmitter);
    EXPECT_EQ(layer_index_of(*bangs[0]), kLayerBack);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->get_x(), kAllyX + 280);
    EXPECT_EQ(boxes[0]->get_y(), kFloorY - 10 - 52);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitEnemies);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 40);
    EXPECT_EQ(boxes[0]->get_width(), 128);
    EXPECT_EQ(boxes[0]->get_height(), 128);
    EXPECT_EQ(layer_index_of(*boxes[0]), kLayerCollisions);
    EXPECT_EQ(key(kRoyalBang), 700 - 330 - 350 + 300) << "the second summon started 350 ticks after the restart";
    // Sparks only while "Summon" shows, the first on the tick after it
    // starts, then one each 6 or 7 ticks.
    ASSERT_FALSE(spark_ticks.empty());
    EXPECT_EQ(spark_ticks.front(), 161);
    for (std::size_t i = 1; i < spark_ticks.size(); ++i) {
        const int gap = spark_ticks[i] - spark_ticks[i - 1];
        if (spark_ticks[i - 1] <= 330 && spark_ticks[i] > 330) {
            EXPECT_EQ(spark_ticks[i], 691) << "none between the summons";
            continue;
        }
        EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap << " after tick " << spark_ticks[i - 1];
    }
}

TEST_F(FuryRoyalAllyTest, ASummonIsHeldOrCalledOff) {
    const struct {
        const char* what;
        double count;
        int fury_dx;
        double move1, air;
        double after;
        const char* shows;
    } cases[] = {
        {"near and ready, it starts", 200, 280, 0, 0, 300, "Action Idle"},
        {"far and ready, it is held", 200, 400, 0, 0, 130, "Action Idle"},
        {"summoning, he strays too far", 400, 400, 0, 0, 130, "Action Idle"},
        {"summoning, the fury goes down", 400, 280, kFuryMoveRecover, 0, 130, "Action Idle"},
        {"summoning, the fury is punched", 400, 280, kFuryMovePunched, 0, 130, "Action Idle"},
        {"summoning through the fury's jump", 400, 280, kFuryMoveJump, 0, 400, "Summon"},
        {"in the air near the fury, it is put off", 400, 280, 0, 1, -200, "Summon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoyalHall f;
        Sprite* a = f.ally();
        f.body(kAllyX + c.fury_dx, kFloorY);
        f.royal->set_animation("Summon");
        f.set_key(kRoyalBang, c.count - 1);
        f.set_key(kMeMove1, c.move1);
        set_value(*a, kNpcAir, c.air);
        f.summon_tick();
        EXPECT_EQ(f.key(kRoyalBang), c.after);
        EXPECT_TRUE(f.royal->is_animation(c.shows));
        if (c.air != 0) {
            EXPECT_EQ(value(*a, kNpcSpeed), 0);
            EXPECT_EQ(value(*a, kNpcMaxFall), 500);
        }
    }
}

TEST_F(FuryRoyalAllyTest, TheLandingSlamThrowsHimUp) {
    for (double move2 : {299.0, 300.0}) {
        SCOPED_TRACE(move2);
        RoyalHall f;
        Sprite* a = f.ally();
        f.body(kAllyX + 280, kFloorY);
        f.set_key(kRoyalBang, 350);  // summoning: the fall is not turned into a summon
        f.set_key(kMeMove1, kFuryMoveSlam);
        f.set_key(kMeMove2, move2);
        f.summon_tick();
        const bool lands = move2 == 300;
        EXPECT_EQ(value(*a, kNpcSpeed2), lands ? -950 : 0);
        EXPECT_EQ(f.royal->is_animation("Fall"), lands);
        if (lands) {
            EXPECT_EQ(f.royal->speed, 9.0f);
        } else {
            EXPECT_TRUE(f.royal->is_animation("Summon"));
        }
    }
}

// ---------------------------------------------------------------------------
// The charged elevator.

TEST_F(FuryRoyalAllyTest, OnceTheElevatorIsChargedHeRunsLeftAndGoes) {
    const struct {
        const char* what;
        int x;
        double air;
        bool runs, gone;
    } cases[] = {
        {"on the ground he runs", 300, 0, true, false},
        {"in the air he keeps on", 300, 1, false, false},
        {"at -39 he is still there", -39, 0, true, false},
        {"at -40 he goes", -40, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoyalHall f;
        f.set_key(kChargedVator, 1);
        Sprite* a = f.ally(c.x);
        set_value(*a, kNpcDirection, 1);
        set_value(*a, kNpcAir, c.air);
        f.away_tick();
        EXPECT_EQ(value(*a, kNpcMoving), c.runs ? 1 : 0);
        EXPECT_EQ(value(*a, kNpcDirection), c.runs ? -1 : 1);
        EXPECT_EQ(f.royal->is_animation("Run"), c.runs);
        EXPECT_EQ(is_destroyed(*a), c.gone);
    }
}

}  // namespace fury_royal_ally_test
