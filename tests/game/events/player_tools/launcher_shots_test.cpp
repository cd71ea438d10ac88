// The launcher's trigger over scripted ticks of the special button, and the
// launch: the values of each type, the aim and the overheated launch.
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object89.h"
#include "game/events/player_tools/launcher_shots.h"
#include "tools_test_support.h"

namespace launcher_shots_test {

class SpecialShotsTest : public tools_test::CharacterFixture {
public:
    SpecialShotsTest() {
        bank.add_sound(22);
        bank.add_sound(61);
        set_value(launcher(), kOverlayGunUsed, kAimedShot);
    }

    // One tick of the special-shot group with the button's hold counter as
    // the input update leaves it: held (growing by one a tick) or let go
    // (0, with the release flag on that tick only).
    void tick_held() {
        add_value(input(), kInputHelperSpecialHeld, 60 * tools_test::kTick);
        set_value(input(), kInputHelperSpecialReleased, 0);
        tick([&] { update_charged_specials(frames); });
    }
    void tick_released() {
        const bool was_down = value(input(), kInputHelperSpecialHeld) > 0;
        set_value(input(), kInputHelperSpecialHeld, 0);
        set_value(input(), kInputHelperSpecialReleased, was_down ? 1 : 0);
        tick([&] { update_charged_specials(frames); });
    }
    void hold(int ticks) {
        for (int i = 0; i < ticks; ++i) tick_held();
    }
    void idle(int ticks) {
        for (int i = 0; i < ticks; ++i) tick_released();
    }
    // Projectiles made, by type.
    // Shots launched so far: each takes the next projectile id.
    double launches() { return global(frames, kGlobalProjectileIds); }
    std::vector<double> shots() {
        std::vector<double> types;
        each_instance(frames, kObject142List, [&](Sprite& s) {
            if (!is_destroyed(s)) types.push_back(value(s, kObject142Type));
        });
        return types;
    }
    // A fresh start for the next case: no projectiles, the launcher cool.
    void clear_shots() {
        each_instance(frames, kObject142List, [](Sprite& s) { s.destroy(); });
        for (int k : {kOverlayCooldown, kOverlayHeat, kOverlayChargeTimer}) set_value(launcher(), k, 0);
        tick([] {});
    }
    int bombs() {
        int n = 0;
        each_instance(frames, kNpcList, [&](Sprite& s) { n += value(s, kNpcType) == kThrownExplosive ? 1 : 0; });
        return n;
    }
};

TEST_F(SpecialShotsTest, ATapFiresAtOnceOrWaitsOutTheCooldownWhileThePlayerStaysFree) {
    struct Case {
        const char* name;
        double cooldown;
        double move_after_tap;  // "move1" from the tick after the tap
        int shots_after_tap, shots_after_wait;
    };
    const Case cases[] = {
        {"cooled: fires on the tap", 0, 0, 1, 1},
        {"cooling: buffered, fires once cooled", 5, 0, 0, 1},
        {"cooling, hanging on a rail: still fires", 5, kStateHangTravel, 0, 1},
        {"cooling, then a move: the buffer is dropped", 5, kStateSwing, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_shots();
        set_value(launcher(), kOverlayCooldown, c.cooldown);
        set_value(player(), kMotherMove1, kStateFree);
        hold(2);
        tick_released();
        EXPECT_EQ(static_cast<int>(shots().size()), c.shots_after_tap);
        set_value(player(), kMotherMove1, c.move_after_tap);
        idle(6);
        EXPECT_EQ(static_cast<int>(shots().size()), c.shots_after_wait);
        EXPECT_EQ(value(launcher(), kOverlayBuffered), 0);
    }
}

// A press fires on its first tick and counts as used (its hold goes on
// from 10); holding on, and letting go of a charge that did not complete
// (30 ticks: the hold has reached 39), fires nothing more.
TEST_F(SpecialShotsTest, AHoldFiresOnlyOnItsFirstTickUntilTheChargeCompletes) {
    for (int ticks : {10, 20, 30}) {
        SCOPED_TRACE(ticks);
        clear_shots();
        const double before = launches();
        hold(ticks);
        tick_released();
        idle(2);
        EXPECT_EQ(launches() - before, 1);
        EXPECT_EQ(value(launcher(), kOverlayChargeTimer), 0);
        EXPECT_EQ(value(input(), kInputHelperConfirmHold), 0);
    }
}

TEST_F(SpecialShotsTest, AFullChargeFiresTheChargedTypeOnRelease) {
    struct Case {
        const char* name;
        double movestate;
        bool over_wall;
        bool fires, no_ground_pound;
    };
    const Case cases[] = {
        {"standing", 0, false, true, true},
        {"crouching", 1, false, true, false},
        {"crouching over a collision shape", 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_shots();
        working(frames).remove(kNoGroundPound);
        Sprite* wall = nullptr;
        if (c.over_wall) wall = make<Sprite>(kObstacleList, 500, 400);
        set_value(player(), kMotherMoveState, c.movestate);
        set_value(launcher(), kOverlayHeat, 0);
        set_value(launcher(), kOverlayOverheated, 0);
        hold(46);
        EXPECT_EQ(value(input(), kInputHelperConfirmHold), 1) << "charged";
        tick_released();
        EXPECT_EQ(shots() == std::vector<double>{-kAimedShot}, c.fires) << "the press's own shot is spent by now";
        EXPECT_EQ(working(frames).has(kNoGroundPound), c.no_ground_pound);
        if (wall != nullptr) wall->destroy();
        set_value(input(), kInputHelperConfirmHold, 0);
    }
}

TEST_F(SpecialShotsTest, ABombFliesOnEveryReleaseAndFartherAfterAHalfCharge) {
    set_value(launcher(), kOverlayGunUsed, kBombShot);
    hold(40);  // past the charge start, short of the charge
    tick_released();
    ASSERT_EQ(bombs(), 1);
    EXPECT_TRUE(shots().empty()) << "the bomb's projectile goes at once";
    const Sprite& bomb = *first_instance_where(frames, kNpcList, [](const Sprite& n) {
        return value(n, kNpcType) == kThrownExplosive;
    });
    EXPECT_EQ(value(bomb, kNpcMaxSpeed), 900);
    EXPECT_EQ(value(bomb, kNpcSpeed), 900);
    EXPECT_EQ(value(launcher(), kOverlayHeat), 1001);
}

TEST_F(SpecialShotsTest, LockPressBlocksFiringButNotTheMeterAndMove18BlocksTheMeter) {
    working(frames).insert(kLockPress, 1);
    hold(46);
    EXPECT_EQ(value(input(), kInputHelperConfirmHold), 1);
    tick_released();
    hold(2);
    tick_released();
    EXPECT_TRUE(shots().empty());
    working(frames).remove(kLockPress);
    set_value(input(), kInputHelperConfirmHold, 0);
    set_value(player(), kMotherMove1, 18);
    hold(46);
    EXPECT_EQ(value(input(), kInputHelperConfirmHold), 0);
    EXPECT_EQ(value(launcher(), kOverlayChargeTimer), 0);
}

TEST_F(SpecialShotsTest, TheChargeFlashesOrangeYellowWhiteAndBeepsOncePerCycle) {
    hold(21);  // the press's first tick took the hold to 10: now at 30
    EXPECT_EQ(launcher().blend_color.g, 104) << "orange on the first charge tick";
    EXPECT_EQ(robin().blend_color.g, 104) << "the player takes the launcher's colour";
    EXPECT_EQ(plays(3).size(), 1u);
    hold(3);
    EXPECT_EQ(launcher().blend_color.b, 0) << "yellow";
    EXPECT_EQ(launcher().blend_color.g, 255);
    hold(3);
    EXPECT_EQ(launcher().blend_color.b, 255) << "white";
    EXPECT_EQ(plays(3).size(), 1u) << "one beep for the first cycle";
}

// ---------------------------------------------------------------------------
// The launch.

class LaunchTest : public SpecialShotsTest {
public:
    void fire(double type, bool charged) {
        set_value(launcher(), kOverlayGunUsed, type);
        set_value(launcher(), kOverlayChargeTimer, charged ? kChargedRelease : 0);
        launch_special(frames);
        frames.commit_new_instances();
    }
    // The shot made; only where the launch makes one.
    Sprite& launch(double type, bool charged) {
        fire(type, charged);
        return instance(kObject142List, 1);
    }
    Sprite& enemy(int x, int y) {
        Sprite& npc = *make<Sprite>(kNpcList, x, y);
        set_value(npc, kNpcSeeMe, 1);
        set_value(npc, kNpcHealth, 10);
        return npc;
    }
};

TEST_F(LaunchTest, EachTypeSetsUpItsProjectileAndTheLauncher) {
    struct Case {
        double type;
        bool charged;
        double shot_type, speed, life, range;
        double heat, cooldown, cooling;
        const char* animation;
    };
    const Case cases[] = {
        {kAimedShot, false, 1, 847, 300, 324, 0, 8 - 1.5, 0, "Default"},
        {kUsurperShot, false, 3, 1100, 25, 0, 300, 16, 0, "Usurper"},
        {kAimedShot, true, -1, 600, 15, 0, 1001, 0, 0, "Charged"},
        {kBombShot, true, -2, 1000, 9999, 0, 1001, 0, 300 + 100, "Missile2"},
        {kUsurperShot, true, -3, 0, 1500, 0, 1001, 0, 500, "Usurp Detect"},
    };
    // One stack slot of each item that speeds a type up.
    progress(frames).insert(kStackActive, 2);
    progress(frames).table().insert_double("stackslot1", 6);
    progress(frames).table().insert_double("stackslot2", 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shot_type));
        for (int k : {kOverlayHeat, kOverlayCooldown, kOverlayCoolingRate}) set_value(launcher(), k, 0);
        working(frames).remove(kLockWrenchAway);
        Sprite& shot = launch(c.type, c.charged);
        EXPECT_EQ(value(shot, kObject142Type), c.shot_type);
        EXPECT_EQ(value(shot, kObject142Speed), c.speed);
        EXPECT_EQ(value(shot, kObject142Life), c.life);
        EXPECT_EQ(value(shot, kObject142Range), c.range);
        EXPECT_EQ(value(shot, kObject142Id), global(frames, kGlobalProjectileIds));
        EXPECT_TRUE(shot.is_animation(c.animation));
        EXPECT_EQ(value(launcher(), kOverlayHeat), c.heat);
        EXPECT_EQ(value(launcher(), kOverlayCooldown), c.cooldown);
        EXPECT_EQ(value(launcher(), kOverlayCoolingRate), c.cooling);
        EXPECT_EQ(value(launcher(), kOverlayChargeTimer), 0) << "the charged mark is spent";
        EXPECT_EQ(working(frames).has(kLockWrenchAway), c.charged);
        EXPECT_EQ(value(robin(), kRobinKickBack), c.charged ? 1 : 0);
        set_value(robin(), kRobinKickBack, 0);
        shot.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(LaunchTest, ABombIsAThrownExplosiveThatStartsAtThePlayerWhenMadeInAWall) {
    struct Case {
        const char* name;
        bool wall;
        double movestate, offset;
        double x, y;
    };
    // Facing right, F 0: the muzzle 48 ahead at 60 above the feet.
    const Case cases[] = {
        {"standing", false, 0, 0, 548, 340},
        {"crouching starts lower", false, 1, 0, 548, 388},
        {"hanging on a rail starts lower", false, 0, 56, 548, 396},
        {"inside a wall: at the player", true, 0, 0, 500, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* wall = c.wall ? make<Sprite>(kObstacleList, 548, 340) : nullptr;
        set_value(player(), kMotherMoveState, c.movestate);
        set_value(launcher(), kOverlayLaunchOffsetY, c.offset);
        set_value(launcher(), kOverlayGunUsed, kBombShot);
        set_value(launcher(), kOverlayChargeTimer, 0);
        launch_special(frames);
        const std::vector<Sprite*> npcs = made(kNpcList);
        ASSERT_EQ(npcs.size(), 1u);
        const Sprite& bomb = *npcs.front();
        EXPECT_EQ(bomb.exact_x, c.x);
        EXPECT_EQ(bomb.exact_y, c.y);
        EXPECT_EQ(value(bomb, kNpcType), kThrownExplosive);
        EXPECT_EQ(value(bomb, kNpcSpeed), 600);
        EXPECT_EQ(value(bomb, kNpcSpeed2), -40);
        EXPECT_EQ(string(bomb, kNpcStrData), "0,40,100,150");
        EXPECT_EQ(value(bomb, kNpcVariable), 2);
        frames.commit_new_instances();
        frames.process_destroy_queue();
        instance(kNpcList, 1).destroy();
        if (wall != nullptr) wall->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(LaunchTest, TheDirectionTableGivesDiagonalsOnlyToUnchargedBombsAndBeams) {
    struct Case {
        const char* name;
        double facing, horizontal, vertical, movestate, type;
        bool charged;
        double angle;  // the launch angle
    };
    const Case cases[] = {
        {"right", 1, 0, 0, 0, kAimedShot, false, 0},
        {"left", -1, 0, 0, 0, kAimedShot, false, -180},
        {"right, up", 1, 0, -1, 0, kAimedShot, false, -90},
        {"right, up and right, aimed shot: straight up", 1, 1, -1, 0, kAimedShot, false, -90},
        {"right, up and right, beam: diagonal", 1, 1, -1, 0, kUsurperShot, false, -45},
        {"right, up and right, charged beam: straight up", 1, 1, -1, 0, kUsurperShot, true, -90},
        {"right, down and right, beam", 1, 1, 1, 0, kUsurperShot, false, -315},
        {"left, down and left, beam", -1, -1, 1, 0, kUsurperShot, false, -225},
        {"left, up and left, beam", -1, -1, -1, 0, kUsurperShot, false, -135},
        {"left, down", -1, 0, 1, 0, kAimedShot, false, -270},
        {"crouching overrides up", 1, 0, -1, 1, kAimedShot, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(launcher(), kOverlayOverheated, 1);  // turn, but make nothing
        set_value(player(), kMotherDirection, c.facing);
        set_value(player(), kMotherMoveState, c.movestate);
        hold_x(c.horizontal);
        hold_y(c.vertical);
        set_value(launcher(), kOverlayGunUsed, c.type);
        set_value(launcher(), kOverlayChargeTimer, c.charged ? kChargedRelease : 0);
        launch_special(frames);
        EXPECT_EQ(value(launcher(), kOverlayLaunchAngle), c.angle);
        EXPECT_TRUE(made(kObject142List).empty()) << "overheated: nothing is made";
    }
    EXPECT_FALSE(plays(22).empty()) << "the empty sound";
}

TEST_F(LaunchTest, AutoAimTurnsToTheNearestEnemyInRangeAndConeUnlessCrouching) {
    set_value(robin(), kRobinAutoAim, 1);
    Sprite& near = enemy(700, 380);   // ahead, its centre a little below the aim origin
    enemy(760, 332);                  // farther
    enemy(300, 332);                  // behind: outside the cone
    Sprite& shot = launch(kAimedShot, false);
    EXPECT_EQ(global(frames, kGlobalScratch7), 1);
    // From the enemy's centre toward the aim origin, turned round.
    const double expected = direction_between(near.exact_x, near.exact_y - 32, 500, 332) - 180;
    EXPECT_NEAR(value(launcher(), kOverlayLaunchAngle), expected, 1e-9);
    EXPECT_NEAR(shot.get_angle(), expected + 360, 1e-4);
    shot.destroy();
    frames.process_destroy_queue();

    set_value(player(), kMotherMoveState, 1);
    set_value(robin(), kRobinAutoAim, 1);
    launch(kAimedShot, false);
    EXPECT_EQ(global(frames, kGlobalScratch7), 0);
    EXPECT_EQ(value(launcher(), kOverlayLaunchAngle), 0) << "a crouching player keeps the facing";
}

TEST_F(LaunchTest, AutoAimIgnoresEnemiesOutOfReachUnseenOrDeadAndIsOffForCharged) {
    struct Case {
        const char* name;
        int x;
        double see, health;
        bool charged;
    };
    const Case cases[] = {
        {"beyond the radius", 900, 1, 10, false},
        {"unseen", 700, 0, 10, false},
        {"dead", 700, 1, 0, false},
        {"charged shots never aim", 700, 1, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& npc = enemy(c.x, 364);
        set_value(npc, kNpcSeeMe, c.see);
        set_value(npc, kNpcHealth, c.health);
        set_value(robin(), kRobinAutoAim, c.charged ? 0 : 1);
        set_value(launcher(), kOverlayOverheated, 1);
        fire(kAimedShot, c.charged);
        EXPECT_EQ(value(launcher(), kOverlayLaunchAngle), 0);
        npc.destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace launcher_shots_test
