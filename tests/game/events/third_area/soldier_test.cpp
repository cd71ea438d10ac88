// The isi soldier (kind 18): its set-up and first tick with a sprite, the
// alert, the placing's removal below the room, and the fight: spots, the
// burst, the grenade and the duck.
#include "tests/game/events/third_area/soldier_fixture.h"

namespace {

using soldier_test::kFloorTop;
using soldier_test::SoldierFixture;

class SoldierTest : public SoldierFixture, public ::testing::Test {};

TEST_F(SoldierTest, TheSpriteMadeAtSetUpActsFromTheNextTick) {
    Sprite* npc = soldier_npc(400, kFloorTop, "9");
    tick();
    EXPECT_EQ(value(*npc, kNpcSet), 2.0);
    EXPECT_EQ(value(*npc, kNpcHealth), 1160.0);
    EXPECT_EQ(value(*npc, kNpcHeight), 110.0);
    EXPECT_EQ(npc->get_scaled_height(), 110.0f);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "1,1,1,1,1,1,85,1,1,1,2");
    Sprite* soldier = soldier_of(*npc);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(string(*soldier, kSoldierStrPosition), "400+600");
    EXPECT_EQ(value(*soldier, kSoldierTag), 9.0);
    EXPECT_EQ(value(*soldier, kSoldierOnScreen), 0.0) << "its mode machine did not run on the set-up tick";
    npc->set_position(420.4, kFloorTop);
    set_value(*npc, kNpcX, 420.5);
    set_value(*soldier, kSoldierSpot, 100);  // no patrol roll
    tick();
    EXPECT_EQ(value(*soldier, kSoldierOnScreen), 1.0);
    EXPECT_EQ(soldier->exact_x, 421.0) << "placed on \"x\" rounded halves up";
    EXPECT_EQ(soldier->get_scaled_width(), 80.0f) << "twice its 40-pixel image, facing right";
}

TEST_F(SoldierTest, RollerMinusOneIsBeatenOnItsFirstTickWithASoldier) {
    Sprite* npc = soldier_npc(400, kFloorTop);
    set_value(*npc, kNpcRoller, kRollerWokenByShot);
    set_value(*npc, kNpcGravity, 2000);
    tick();
    EXPECT_EQ(value(*npc, kNpcHealth), 999.0);
    EXPECT_EQ(value(*npc, kNpcGravity), 1000.0);
    Sprite* soldier = soldier_of(*npc);
    ASSERT_NE(soldier, nullptr);
    EXPECT_NE(value(*soldier, kSoldierMode), kSoldierBeaten);
    tick();
    EXPECT_EQ(value(*soldier, kSoldierMode), kSoldierBeaten);
    EXPECT_EQ(value(*soldier, kSoldierDone), 1.0);
    EXPECT_EQ(global(frames, kGlobalHitPause), 8.0);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "");
    // The defeat sequence took it over in the same tick.
    EXPECT_EQ(value(*npc, kNpcStompable), 0.0);
    EXPECT_EQ(value(*npc, kNpcSpeed2), -550.0);
    EXPECT_TRUE(soldier->is_animation("Flip"));
}

TEST(SoldierAlertTest, SightNeedsFacingAStrikeAlertsEitherWayUnlessRollerIsSet) {
    struct Case {
        const char* name;
        double direction;
        double findplayer;
        double vulnerable;
        double roller;
        bool alerted;
    };
    const Case cases[] = {
        {"seen ahead", 1, kFindPlayerSeen, 1, 0, true},
        {"seen behind", -1, kFindPlayerSeen, 1, 0, false},
        {"struck from behind", -1, kFindPlayerAsked, kEnemyHurt, 0, true},
        {"struck with a roller", -1, kFindPlayerAsked, kEnemyHurt, 3, false},
        {"roller -2", -1, kFindPlayerAsked, 1, kRollerTimedOut, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFixture f;
        f.player->set_position(700, kFloorTop);
        Sprite* npc = f.soldier_npc(400, kFloorTop);
        f.tick();
        Sprite* soldier = f.soldier_of(*npc);
        ASSERT_NE(soldier, nullptr);
        set_value(*soldier, kSoldierSpot, 100);  // no patrol roll this tick
        set_value(*npc, kNpcDirection, c.direction);
        set_value(*npc, kNpcFindPlayer, c.findplayer);
        set_value(*npc, kNpcVulnerable, c.vulnerable);
        set_value(*npc, kNpcRoller, c.roller);
        f.tick();
        EXPECT_EQ(value(*soldier, kSoldierMode), c.alerted ? kSoldierSurprise : kSoldierPatrol);
        EXPECT_EQ(f.effects_of_type(kPlacedMarkEffect), c.alerted ? 1 : 0);
        if (c.roller == kRollerTimedOut) {
            EXPECT_EQ(value(*npc, kNpcRoller), 0.0);
        }
    }
}

TEST_F(SoldierTest, PlacingKeepsASoldierInTheRoomAndDropsOneFallenBelowWithoutItsDefeat) {
    Sprite* inside = soldier_npc(400, kFloorTop);
    Sprite* fallen = soldier_npc(800, kFloorTop, "9");
    tick();
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_FALSE(is_destroyed(*inside));
    EXPECT_FALSE(is_destroyed(*soldier_of(*inside)));
    Sprite* sprite = soldier_of(*fallen);
    ASSERT_NE(sprite, nullptr);
    fallen->set_position(800, frames.frame_height + 65);
    set_value(*fallen, kNpcHealth, 900);
    set_global(frames, kGlobalHitPause, 0);
    tick();
    EXPECT_TRUE(is_destroyed(*fallen));
    EXPECT_TRUE(is_destroyed(*sprite));
    EXPECT_NE(value(*sprite, kSoldierMode), kSoldierBeaten);
    EXPECT_EQ(global(frames, kGlobalHitPause), 0.0);
    EXPECT_FALSE(frames.progress().has_key("soldier+800+600+blocky+10+"));
}

// A soldier in the fight's mode, on the ground, counted on screen.
class SoldierCombatTest : public SoldierTest {
public:
    Sprite* fighter(double x, double mode) {
        Sprite* npc = soldier_npc(x, kFloorTop);
        tick();
        Sprite* s = soldier_of(*npc);
        set_value(*s, kSoldierMode, mode);
        set_value(*npc, kNpcOnScreen, 1);
        return npc;
    }
};

TEST_F(SoldierCombatTest, ASpotNearTheRoomEdgeOrOverNoFloorIsDrawnAgainOnTheNextTick) {
    // First no floor under any spot (only under the soldier), then a floor
    // reaching past the room's left edge with the player 30 pixels inside
    // it: only the room's margin refuses the spots left of the player.
    floor->set_position(0, 5000);
    Sprite* ledge = make_solid(0, static_cast<int>(kFloorTop), 100, 100);
    player->set_position(640, kFloorTop);
    Sprite* npc = fighter(50, kSoldierReposition);
    Sprite* s = soldier_of(*npc);
    for (int t = 0; t < 5; ++t) {
        step();
        EXPECT_EQ(value(*s, kSoldierSpot), kSoldierNoSpot);
        EXPECT_EQ(npc->exact_x, 50.0) << "the probe puts the NPC back";
        EXPECT_EQ(npc->exact_y, kFloorTop);
        EXPECT_EQ(npc->get_scaled_height(), 110.0f);
    }
    ledge->set_position(-1000, static_cast<int>(kFloorTop));
    ledge->set_width(2000);
    player->set_position(30, kFloorTop);
    for (int t = 0; t < 40 && value(*s, kSoldierSpot) <= 0; ++t) step();
    const double spot = value(*s, kSoldierSpot);
    EXPECT_GE(spot, 30.0 + 160) << "right of the player";
    EXPECT_LT(spot, 30.0 + 480);
    EXPECT_EQ(value(*npc, kNpcDirection), 1.0);
}

TEST_F(SoldierCombatTest, ABurstAlwaysFiresFifteenShots) {
    player->set_position(900, kFloorTop);
    Sprite* npc = fighter(400, kSoldierShoot);
    Sprite* s = soldier_of(*npc);
    int ticks = 0;
    while (value(*s, kSoldierMode) == kSoldierShoot && ticks < 600) {
        step();
        ++ticks;
    }
    EXPECT_EQ(value(*s, kSoldierMode), kSoldierReposition);
    EXPECT_EQ(effects_of_type(32), 15);
    EXPECT_EQ(effects_of_type(kPlacedMarkEffect), 1) << "the alert mark on its first tick";
}

TEST_F(SoldierCombatTest, AHeldShooterKeepsItsFrameAndStartsItsBurstOnRelease) {
    Sprite* npc = fighter(400, kSoldierShoot);
    Sprite* s = soldier_of(*npc);
    set_value(*s, kSoldierPhase, 20);
    s->set_animation("Shoot");
    s->force_frame(2);
    s->resume_animation();
    set_value(*npc, kNpcStompable, 2);
    tick();
    EXPECT_EQ(s->get_frame(), 2);
    EXPECT_NE(s->sprite_flags & Sprite::kStopped, 0u) << "held";
    EXPECT_EQ(value(*s, kSoldierHeld), 1.0);
    EXPECT_EQ(value(*s, kSoldierPhase), 110.0);
    set_value(*npc, kNpcStompable, kStompableYes);
    tick();
    EXPECT_EQ(value(*s, kSoldierHeld), 0.0);
    EXPECT_EQ(s->sprite_flags & Sprite::kStopped, 0u) << "resumed from that frame";
    EXPECT_EQ(s->get_frame(), 2);
}

TEST_F(SoldierCombatTest, OnlyTheFirstOfTwoSoldiersAtTheGrenadeFrameOnConsecutiveTicksThrows) {
    for (bool same_tick : {false, true}) {
        SCOPED_TRACE(same_tick);
        SoldierFixture f;
        Sprite* npcs[2];
        for (int i = 0; i < 2; ++i) {
            npcs[i] = f.soldier_npc(400 + 200 * i, kFloorTop);
        }
        f.tick();
        Sprite* sprites[2];
        for (int i = 0; i < 2; ++i) {
            sprites[i] = f.soldier_of(*npcs[i]);
            set_value(*sprites[i], kSoldierMode, kSoldierThrow);
            set_value(*sprites[i], kSoldierPhase, 1);
            sprites[i]->set_animation("Throw");
            sprites[i]->force_frame(1);
        }
        sprites[0]->force_frame(6);
        if (same_tick) sprites[1]->force_frame(6);
        f.tick();
        sprites[0]->force_frame(7);
        sprites[1]->force_frame(6);
        f.tick();
        EXPECT_EQ(f.effects_of_type(33), same_tick ? 2 : 1);
    }
}

TEST(SoldierDuckTest, DuckingNeedsTheExactYAndAnAimedShotWithinReach) {
    struct Case {
        const char* name;
        double npc_y;
        double shot_x;
        double shot_kind;
        bool ducks;
    };
    const Case cases[] = {
        {"level, close", kFloorTop, 600, kAimedShot, true},
        {"half a pixel lower", kFloorTop + 0.5, 600, kAimedShot, false},
        {"beyond reach", kFloorTop, 800, kAimedShot, false},
        {"another kind", kFloorTop, 600, kChargedShot, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFixture f;
        f.player->set_position(1400, kFloorTop);
        Sprite* npc = f.soldier_npc(400, kFloorTop);
        f.tick();
        Sprite* s = f.soldier_of(*npc);
        set_value(*s, kSoldierMode, kSoldierReposition);
        set_value(*s, kSoldierSpot, 1000);
        set_value(*s, kSoldierDuckRoll, 1);
        f.frames.every_timers[static_cast<std::size_t>(LevelTimer::kSoldierDuckRoll)] = f.frames.frame_time;
        npc->set_position(400, c.npc_y);
        f.player->set_position(1400, kFloorTop);
        Sprite* shot = f.add(create_object_142(static_cast<int>(c.shot_x), 545), 2);
        set_value(*shot, kObject142Type, c.shot_kind);
        f.tick();
        EXPECT_EQ(value(*s, kSoldierCrouch) > 0, c.ducks);
        EXPECT_EQ(value(*npc, kNpcHeight), c.ducks ? 40.0 : 110.0);
    }
}

}  // namespace
