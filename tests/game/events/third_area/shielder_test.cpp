// The isi shielder (kind 19), driven by its group: set-up, hops tried and
// refused, the beaten line at 1000, and the shield's break with its reward.
#include "tests/game/events/third_area/soldier_fixture.h"

namespace {

using soldier_test::kFloorTop;
using soldier_test::SoldierFixture;

// A guarding shielder on screen whose guard timer forces a hop.
class GuardingShielder : public SoldierFixture {
public:
    explicit GuardingShielder(double x = 400) {
        npc = shielder_npc(x, kFloorTop, "9");
        shielders_step();
        body = shielder_of(*npc);
        set_value(*body, kShielderMode, kShielderGuarding);
        set_value(*body, kShielderGuardTime, 50);
        set_value(*npc, kNpcOnScreen, 1);
        set_value(*npc, kNpcDirection, 1);
        player->set_position(x + 600, kFloorTop);
        // No roll falls due in the test's ticks: the guard timer alone
        // makes the hops.
        for (LevelTimer t : {LevelTimer::kShielderHopRoll, LevelTimer::kShielderThrowRoll}) {
            frames.every_timers[static_cast<std::size_t>(t)] = frames.frame_time;
        }
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

TEST(ShielderSetUpTest, ItSetsUpItsNpcAndBodyAndSitsOnSafeGround) {
    GuardingShielder f;
    EXPECT_EQ(value(*f.npc, kNpcSet), 2.0);
    EXPECT_EQ(value(*f.npc, kNpcHealth), 1080.0);
    EXPECT_EQ(f.npc->get_scaled_height(), 64.0f);
    EXPECT_EQ(string(*f.npc, kNpcStrWeakMulti), "0,1,0,1,-0.5");
    ASSERT_NE(f.body, nullptr);
    EXPECT_EQ(string(*f.body, kShielderStrPosition), "400+600");
    EXPECT_EQ(value(*f.body, kShielderTag), 9.0);
    EXPECT_TRUE(f.body->is_animation("Sit"));
}

TEST(ShielderHopTest, AHopTowardANearEdgeAWallOrAGapIsRefusedAndTriedAgain) {
    struct Case {
        const char* name;
        double x;
        bool wall;
        bool gap;
        bool hops;
    };
    const Case cases[] = {
        {"floor ahead", 400, false, false, true},
        {"a wall ahead", 400, true, false, false},
        {"a gap ahead", 400, false, true, false},
        {"the room's edge ahead", 2560 - 64 - 40, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardingShielder f(c.x);
        if (c.gap) f.floor->set_width(static_cast<float>(c.x + 20));
        if (c.wall) f.make_solid(static_cast<int>(c.x) + 40, static_cast<int>(kFloorTop) - 100, 40, 100);
        f.shielders_step();
        EXPECT_EQ(value(*f.body, kShielderHop) > 0, c.hops);
        EXPECT_EQ(value(*f.body, kShielderGuardTime), 0.0) << "each try starts the guard timer again";
        EXPECT_EQ(f.npc->exact_y, kFloorTop) << "the probe puts the NPC back";
        EXPECT_EQ(f.npc->get_scaled_width(), 32.0f);
        if (c.hops) {
            EXPECT_EQ(value(*f.body, kShielderLandingX), c.x + 64);
            continue;
        }
        EXPECT_EQ(f.npc->exact_x, c.x);
        EXPECT_EQ(value(*f.body, kShielderTimer), 1.0) << "the hop roll stays, so it is tried again";
        set_value(*f.body, kShielderGuardTime, 50);
        f.shielders_step();
        EXPECT_EQ(value(*f.body, kShielderGuardTime), 0.0);
        EXPECT_EQ(value(*f.body, kShielderHop), 0.0);
    }
}

TEST(ShielderShieldTest, AtExactly1000ItStopsWithoutBreakingBelowItBreaksAndPaysOnce) {
    for (double health : {1000.0, 900.0}) {
        SCOPED_TRACE(health);
        GuardingShielder f;
        set_value(*f.body, kShielderGuardTime, 0);
        set_value(*f.npc, kNpcHealth, health);
        set_value(*f.npc, kNpcVulnerable, kEnemyHurt);
        set_global(f.frames, kGlobalHitPause, 0);
        f.shielders_step();
        const bool broken = health < kBeatenHealth;
        EXPECT_EQ(value(*f.body, kShielderGuardTime), 0.0) << "the mode machine stopped";
        EXPECT_EQ(value(*f.body, kShielderMode), broken ? kShielderBeaten : kShielderGuarding);
        EXPECT_EQ(string(*f.npc, kNpcStrWeaknesses).empty(), broken);
        EXPECT_EQ(global(f.frames, kGlobalHitPause), broken ? 8.0 : 0.0);
        // 6 quads plus int(100 / 3.5) x 80 / 150, capped at 20.
        EXPECT_EQ(value(*f.npc, kNpcQuads), broken ? 20.0 : 6.0);
        if (!broken) continue;
        EXPECT_EQ(value(*f.npc, kNpcVulnerable), 0.0);
        EXPECT_EQ(value(*f.npc, kNpcHurtful), 0.0) << "the defeat sequence took over in the same tick";
        set_value(*f.npc, kNpcQuads, 6);
        set_value(*f.npc, kNpcHealth, 800);
        set_global(f.frames, kGlobalHitPause, 0);
        f.shielders_step();
        EXPECT_EQ(value(*f.npc, kNpcQuads), 6.0) << "the reward is paid once";
        EXPECT_EQ(global(f.frames, kGlobalHitPause), 0.0);
    }
}

// On the tick its shield breaks, a shielder in the room is beaten, paid
// and remembered; one that has fallen out of the room is only gone.
TEST(ShielderShieldTest, OneThatFallsOutAsItsShieldBreaksIsGoneWithoutItsDefeat) {
    const std::string key = "shielder+400+600+isi+19+";
    for (bool fallen : {false, true}) {
        SCOPED_TRACE(fallen ? "fallen out" : "in the room");
        GuardingShielder f;
        f.enter("isi", "19+");
        Store p = progress(f.frames);
        p.insert(kMurderRate, 5);
        p.insert(kMurderRate2, 1);
        if (fallen) f.npc->set_y(f.frames.frame_height + 65);  // a pixel past the line
        set_value(*f.npc, kNpcHealth, 900);
        set_value(*f.npc, kNpcVulnerable, kEnemyHurt);
        set_global(f.frames, kGlobalHitPause, 0);
        f.shielders_step();
        EXPECT_EQ(is_destroyed(*f.npc), fallen);
        EXPECT_EQ(is_destroyed(*f.body), fallen);
        EXPECT_EQ(value(*f.body, kShielderMode) == kShielderBeaten, !fallen);
        EXPECT_EQ(global(f.frames, kGlobalHitPause), fallen ? 0.0 : 8.0);
        EXPECT_EQ(value(*f.npc, kNpcQuads), fallen ? 6.0 : 20.0) << "the break's reward";
        EXPECT_EQ(f.frames.progress().has_key(key), !fallen);
        EXPECT_EQ(p.number(kMurderRate), fallen ? 5.0 : 4.0);
    }
}

TEST(ShielderContactTest, ItHurtsThePlayerWithinItsReach) {
    for (double dx : {32.0, 33.0}) {
        SCOPED_TRACE(dx);
        GuardingShielder f;
        set_value(*f.body, kShielderMode, kShielderWaiting);
        f.player->set_position(f.npc->exact_x + dx, kFloorTop);
        f.shielders_step();
        EXPECT_EQ(f.player_hits(), dx <= 32 ? 1 : 0);
    }
}

}  // namespace
