// The launcher's trigger over scripted ticks of the special button, and the
// launch: the values of each type, the aim and the overheated launch.
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object89.h"
#include "game/events/player_tools/launcher_shots.h"
#include "tools_test_support.h"

namespace launcher_shots_test {

// Plays the special button tick by tick against the charge and trigger update, and counts what
// comes out of it. The hold counter and the release flag are written by hand as the input update
// would leave them, so press, hold and release are the only inputs a test needs. The launcher
// starts with the aimed shot; tests for another type change it first.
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
        // kTick is in seconds, so sixty times it adds one for each tick of a sixtieth. The trigger
        // itself may also raise this counter, as it does on the first tick of a press, and the
        // next call goes on from there.
        add_value(input(), kInputHelperSpecialHeld, 60 * tools_test::kTick);
        set_value(input(), kInputHelperSpecialReleased, 0);
        tick([&] { update_charged_specials(frames); });
    }
    // The release flag is raised only if the counter was above 0, so calling this again gives
    // plain ticks with the button up.
    void tick_released() {
        const bool was_down = value(input(), kInputHelperSpecialHeld) > 0;
        set_value(input(), kInputHelperSpecialHeld, 0);
        set_value(input(), kInputHelperSpecialReleased, was_down ? 1 : 0);
        tick([&] { update_charged_specials(frames); });
    }
    void hold(int ticks) {
        for (int i = 0; i < ticks; ++i) tick_held();
    }
    // If the button is still held, the first of these ticks is itself the release. Tests that look
    // at the release on its own call tick_released() first.
    void idle(int ticks) {
        for (int i = 0; i < ticks; ++i) tick_released();
    }
    // Projectiles made, by type.
    // Shots launched so far: each takes the next projectile id.
    double launches() { return global(frames, kGlobalProjectileIds); }
    // Only projectiles that are still there, so a shot that has ended drops out. launches() reads
    // a running counter instead; where shots may be gone or cleared, tests compare it before and
    // after.
    std::vector<double> shots() {
        std::vector<double> types;
        each_instance(frames, kObject142List, [&](Sprite& s) {
            if (!is_destroyed(s)) types.push_back(value(s, kObject142Type));
        });
        return types;
    }
    // A fresh start for the next case: no projectiles, the launcher cool.
    void clear_shots() {
        // The empty tick at the end runs no game routine and is there to let the destroyed
        // projectiles leave the list. The overheated mark and the input counters are not touched,
        // so a test that changes those must put them back itself.
        each_instance(frames, kObject142List, [](Sprite& s) { s.destroy(); });
        for (int k : {kOverlayCooldown, kOverlayHeat, kOverlayChargeTimer}) set_value(launcher(), k, 0);
        tick([] {});
    }
    // An uncharged bomb flies as an Npc and not as a projectile, so it is counted here and does
    // not show up in shots().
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
    // The tap takes three ticks, two held and one of release. That is too short for a cooldown of
    // 5, so the shot has to wait in the buffer; the six idle ticks that follow are enough to cool
    // down.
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
        // Set only after the tap, so the press itself is made by a free player and the row tests
        // what a later move does to a waiting shot.
        set_value(player(), kMotherMove1, c.move_after_tap);
        idle(6);
        EXPECT_EQ(static_cast<int>(shots().size()), c.shots_after_wait);
        // Empty in every row: the buffer is used up by firing as well as by being dropped, so it
        // cannot fire a second time later.
        EXPECT_EQ(value(launcher(), kOverlayBuffered), 0);
    }
}

// A press fires on its first tick and counts as used (its hold goes on
// from 10); holding on, and letting go of a charge that did not complete
// (30 ticks: the hold has reached 39), fires nothing more.
TEST_F(SpecialShotsTest, AHoldFiresOnlyOnItsFirstTickUntilTheChargeCompletes) {
    // The first tick takes the hold to 10 and each further one adds 1, so these lengths end at 19,
    // 29 and 39: two before the charge starts at 30 and one after it.
    for (int ticks : {10, 20, 30}) {
        SCOPED_TRACE(ticks);
        clear_shots();
        const double before = launches();
        hold(ticks);
        tick_released();
        idle(2);
        EXPECT_EQ(launches() - before, 1);
        // A release before the charge is complete also throws away the progress, so the next press
        // begins from nothing.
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
    // Crouching alone does not stop the charged shot; the shape at the player's place does. The
    // ground pound is held back only by the shot fired while standing.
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
        // Placed at the player's own position: the tests here have the player at x 500 with the
        // feet at y 400.
        if (c.over_wall) wall = make<Sprite>(kObstacleList, 500, 400);
        set_value(player(), kMotherMoveState, c.movestate);
        // A charged launch adds 1001 of heat and can leave the launcher overheated, and an
        // overheated launcher makes no shot. Both values are cleared so that each row starts able
        // to fire.
        set_value(launcher(), kOverlayHeat, 0);
        set_value(launcher(), kOverlayOverheated, 0);
        // The hold reaches 10 + 45 = 55. The bomb test below is still short of a full charge at
        // 49, so the charge completes somewhere between the two.
        hold(46);
        EXPECT_EQ(value(input(), kInputHelperConfirmHold), 1) << "charged";
        tick_released();
        EXPECT_EQ(shots() == std::vector<double>{-kAimedShot}, c.fires) << "the press's own shot is spent by now";
        EXPECT_EQ(working(frames).has(kNoGroundPound), c.no_ground_pound);
        if (wall != nullptr) wall->destroy();
        // The row that may not fire would otherwise hand its finished charge to whatever comes
        // after it.
        set_value(input(), kInputHelperConfirmHold, 0);
    }
}

TEST_F(SpecialShotsTest, ABombFliesOnEveryReleaseAndFartherAfterAHalfCharge) {
    set_value(launcher(), kOverlayGunUsed, kBombShot);
    hold(40);  // past the charge start, short of the charge
    tick_released();
    // Exactly one bomb after the press and the release together: for this type the press throws
    // nothing yet and the release does.
    ASSERT_EQ(bombs(), 1);
    EXPECT_TRUE(shots().empty()) << "the bomb's projectile goes at once";
    const Sprite& bomb = *first_instance_where(frames, kNpcList, [](const Sprite& n) {
        return value(n, kNpcType) == kThrownExplosive;
    });
    // A launch with no charge behind it gives the bomb a speed of 600, as the launch tests show,
    // so the started charge makes the difference.
    EXPECT_EQ(value(bomb, kNpcMaxSpeed), 900);
    EXPECT_EQ(value(bomb, kNpcSpeed), 900);
    EXPECT_EQ(value(launcher(), kOverlayHeat), 1001);
}

TEST_F(SpecialShotsTest, LockPressBlocksFiringButNotTheMeterAndMove18BlocksTheMeter) {
    working(frames).insert(kLockPress, 1);
    hold(46);
    // With the press locked the charge still fills up. Neither the release after it nor the short
    // tap that follows may make a shot.
    EXPECT_EQ(value(input(), kInputHelperConfirmHold), 1);
    tick_released();
    hold(2);
    tick_released();
    EXPECT_TRUE(shots().empty());
    working(frames).remove(kLockPress);
    // Both the lock and the finished charge are taken away first. The zeros below can then come
    // only from move 18, which keeps the charge from starting at all.
    set_value(input(), kInputHelperConfirmHold, 0);
    set_value(player(), kMotherMove1, 18);
    hold(46);
    EXPECT_EQ(value(input(), kInputHelperConfirmHold), 0);
    EXPECT_EQ(value(launcher(), kOverlayChargeTimer), 0);
}

TEST_F(SpecialShotsTest, TheChargeFlashesOrangeYellowWhiteAndBeepsOncePerCycle) {
    // The colour changes every three ticks: orange at a hold of 30, yellow at 33 and white at 36.
    // Green and blue are enough to tell them apart, since yellow has full green and no blue and
    // white has both.
    hold(21);  // the press's first tick took the hold to 10: now at 30
    EXPECT_EQ(launcher().blend_color.g, 104) << "orange on the first charge tick";
    EXPECT_EQ(robin().blend_color.g, 104) << "the player takes the launcher's colour";
    EXPECT_EQ(plays(3).size(), 1u);
    hold(3);
    EXPECT_EQ(launcher().blend_color.b, 0) << "yellow";
    EXPECT_EQ(launcher().blend_color.g, 255);
    // The sound belongs to the start of a cycle, so the changes to yellow and white within it must
    // not add another.
    hold(3);
    EXPECT_EQ(launcher().blend_color.b, 255) << "white";
    EXPECT_EQ(plays(3).size(), 1u) << "one beep for the first cycle";
}

// A roulette of type 3 throws the bomb by itself on every tick the launcher
// is not overheated, with no press at all.
TEST_F(SpecialShotsTest, ARouletteOfType3ThrowsTheBombByItself) {
    struct Case {
        const char* name;
        double roulette_type, overheated, gun;
        int bombs;
    };
    // Each row after the first changes one condition, the heat, the roulette or the gun, and each
    // of them alone is enough to stop the throw.
    const Case cases[] = {
        {"type 3, a bomb", 3, 0, kBombShot, 1},
        {"type 3, overheated", 3, 1, kBombShot, 0},
        {"type 4", 4, 0, kBombShot, 0},
        {"type 3, an aimed shot", 3, 0, kAimedShot, 0},
    };
    progress(frames).insert(kRouletteMode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // clear_shots() does not touch the Npc list, where bombs live. They are destroyed before
        // it is called so that its tick also clears them out and bombs() starts from 0.
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        clear_shots();
        progress(frames).remove(kRouletteType);
        progress(frames).insert(kRouletteType, c.roulette_type);
        set_value(launcher(), kOverlayGunUsed, c.gun);
        set_value(launcher(), kOverlayOverheated, c.overheated);
        const double before = launches();
        // A single tick with the button up and no release flag, so nothing but the roulette can
        // cause the launch.
        idle(1);
        EXPECT_EQ(bombs(), c.bombs);
        EXPECT_EQ(launches() - before, c.bombs);
    }
}

// A press while running along a powered rail with a full electric charge
// fires nothing while a polarity bar is live; without any of the four the
// tap fires as usual.
TEST_F(SpecialShotsTest, NoShotWhileRunningAPoweredRailFullyCharged) {
    struct Case {
        const char* name;
        double move1, charge, bar_kind, bar_active;
        int shots;
    };
    // The first row meets all four conditions; each of the others takes away exactly one, and the
    // shot comes back.
    const Case cases[] = {
        {"on the rail, charged, a live bar", kStateHangTravel, kChargeFull, kKindPolarityBar, 1, 0},
        {"the bar not live", kStateHangTravel, kChargeFull, kKindPolarityBar, 0, 1},
        {"not fully charged", kStateHangTravel, kChargeFull - 1, kKindPolarityBar, 1, 1},
        {"not on the rail", kStateFree, kChargeFull, kKindPolarityBar, 1, 1},
        {"live, but not a polarity bar", kStateHangTravel, kChargeFull, kKindPlatform, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_shots();
        // The bar stands 400 pixels from the player, so the rule asks only whether a live bar
        // exists and not whether the player touches it.
        Sprite& bar = *make<Sprite>(kObject162List, 900, 300);
        set_value(bar, kObject162Kind, c.bar_kind);
        set_value(bar, kObject162BarActive, c.bar_active);
        set_value(player(), kMotherMove1, c.move1);
        set_value(launcher(), kOverlayCharge, c.charge);
        const double before = launches();
        hold(2);
        tick_released();
        EXPECT_EQ(launches() - before, c.shots);
        bar.destroy();
    }
}

// ---------------------------------------------------------------------------
// The launch.

class LaunchTest : public SpecialShotsTest {
public:
    // Skips the trigger and calls the launch itself. The charge timer at kChargedRelease is what
    // marks a launch as charged; the launch sets it back to 0, so it is written anew each time. No
    // tick runs here, so the new instances are committed by hand before they can be found in their
    // lists.
    void fire(double type, bool charged) {
        set_value(launcher(), kOverlayGunUsed, type);
        set_value(launcher(), kOverlayChargeTimer, charged ? kChargedRelease : 0);
        launch_special(frames);
        frames.commit_new_instances();
    }
    // The shot made; only where the launch makes one.
    Sprite& launch(double type, bool charged) {
        fire(type, charged);
        // Takes the first projectile of the list, so the one from an earlier launch must be
        // destroyed and the queue processed beforehand. An overheated launch or an uncharged bomb
        // leaves no projectile to return; use fire() for those.
        return instance(kObject142List, 1);
    }
    // Both values are needed for a target: the auto-aim tests below show that an unseen enemy and
    // one without health are each passed over.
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
    // A charged launch makes the type with its sign turned and adds 1001 of heat; only the plain
    // aimed shot has a range. The sums keep the items' share visible: 8 - 1.5 gives a cooldown of
    // 6.5, and 300 + 100 a cooling rate of 400.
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
        // Heat adds up from launch to launch, so the launcher is cleared to let each row show what
        // its own launch put there.
        for (int k : {kOverlayHeat, kOverlayCooldown, kOverlayCoolingRate}) set_value(launcher(), k, 0);
        working(frames).remove(kLockWrenchAway);
        Sprite& shot = launch(c.type, c.charged);
        EXPECT_EQ(value(shot, kObject142Type), c.shot_type);
        EXPECT_EQ(value(shot, kObject142Speed), c.speed);
        EXPECT_EQ(value(shot, kObject142Life), c.life);
        EXPECT_EQ(value(shot, kObject142Range), c.range);
        // The counter is raised before the id is taken, so the newest shot holds the counter's
        // present value.
        EXPECT_EQ(value(shot, kObject142Id), global(frames, kGlobalProjectileIds));
        EXPECT_TRUE(shot.is_animation(c.animation));
        EXPECT_EQ(value(launcher(), kOverlayHeat), c.heat);
        EXPECT_EQ(value(launcher(), kOverlayCooldown), c.cooldown);
        EXPECT_EQ(value(launcher(), kOverlayCoolingRate), c.cooling);
        EXPECT_EQ(value(launcher(), kOverlayChargeTimer), 0) << "the charged mark is spent";
        EXPECT_EQ(working(frames).has(kLockWrenchAway), c.charged);
        EXPECT_EQ(value(robin(), kRobinKickBack), c.charged ? 1 : 0);
        // Only the charged launches set this mark and nothing in this loop runs to clear it, so it
        // would still be there for the next row.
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
        // Put exactly where the bomb would appear, so the bomb is made inside it.
        Sprite* wall = c.wall ? make<Sprite>(kObstacleList, 548, 340) : nullptr;
        set_value(player(), kMotherMoveState, c.movestate);
        set_value(launcher(), kOverlayLaunchOffsetY, c.offset);
        set_value(launcher(), kOverlayGunUsed, kBombShot);
        set_value(launcher(), kOverlayChargeTimer, 0);
        launch_special(frames);
        // The new bomb is looked up before it is committed, which is why this test calls
        // launch_special() directly; fire() would have committed it already.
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
        // The bomb must be committed before the last steps can find it in the Npc list, and the
        // queue takes away the projectile it replaced.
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
    // Angles run from 0 at the right down through the negatives: -90 is up, -180 left and -270
    // down. A diagonal lies between its neighbours, so up and right is -45, while down and right
    // is -315 and not 45. A vertical input of -1 is up.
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
        // The launcher is turned before the heat is looked at, so the angle is right even when no
        // shot comes out of it.
        EXPECT_EQ(value(launcher(), kOverlayLaunchAngle), c.angle);
        EXPECT_TRUE(made(kObject142List).empty()) << "overheated: nothing is made";
    }
    // Asked once after all rows, since every one of them tried to fire an overheated launcher.
    EXPECT_FALSE(plays(22).empty()) << "the empty sound";
}

TEST_F(LaunchTest, AutoAimTurnsToTheNearestEnemyInRangeAndConeUnlessCrouching) {
    set_value(robin(), kRobinAutoAim, 1);
    // The aim goes to a point 32 above the enemy's own, here (700, 348), while the aim starts at
    // (500, 332). The line thus falls 16 pixels over 200, about 4.6 degrees below level.
    Sprite& near = enemy(700, 380);   // ahead, its centre a little below the aim origin
    enemy(760, 332);                  // farther
    enemy(300, 332);                  // behind: outside the cone
    Sprite& shot = launch(kAimedShot, false);
    // Reads 1 after a launch that found a target and 0 after one that did not, as the crouching
    // launch below shows.
    EXPECT_EQ(global(frames, kGlobalScratch7), 1);
    // From the enemy's centre toward the aim origin, turned round.
    const double expected = direction_between(near.exact_x, near.exact_y - 32, 500, 332) - 180;
    EXPECT_NEAR(value(launcher(), kOverlayLaunchAngle), expected, 1e-9);
    // The launcher keeps the angle in the negative range, about -355.4, and the sprite reports the
    // same direction between 0 and 360, about 4.6.
    EXPECT_NEAR(shot.get_angle(), expected + 360, 1e-4);
    shot.destroy();
    frames.process_destroy_queue();

    // The same three enemies are still standing and auto-aim is switched on again, so crouching is
    // the only thing that differs from the first launch.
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
    // An x of 900 is 400 pixels from the player, beyond reach, while the 700 of the other rows is
    // 200 away, a distance at which the test above does find its target.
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
        // An overheated launcher still turns but makes nothing, so the angle can be checked
        // without a shot to clear away.
        set_value(launcher(), kOverlayOverheated, 1);
        fire(kAimedShot, c.charged);
        EXPECT_EQ(value(launcher(), kOverlayLaunchAngle), 0);
        npc.destroy();
        frames.process_destroy_queue();
    }
}

// Facing right, the shot starts at the muzzle (548, 332). A charge node
// reaches it when the node's "variable5" is at least its distance; only the
// nearest node counts, the first of equals. A charged shot then snaps to a
// quarter turn and the launcher points from the player's chest (56 above the
// feet) at the node.
TEST_F(LaunchTest, TheNearestChargeNodeInReachTurnsTheShot) {
    struct Node {
        int x, y;
        double reach;
    };
    struct Case {
        const char* name;
        bool charged;
        std::vector<Node> nodes;
        float angle;
        double launch_angle;
    };
    // The angle from the chest at (500, 344) to the node at (648, 432): 148 across and 88 down,
    // about 30.7 degrees. It differs from the shot's 45 because the shot is measured from the
    // muzzle.
    const double to_node = std::atan2(432.0 - 344, 648.0 - 500) * 180 / std::acos(-1.0);
    // From the muzzle the first node is 100 across and 100 down, 141.4 away at 45 degrees, so a
    // reach of 142 catches the shot and 141 does not. In the third row the far node could reach
    // it, but the nearer one is chosen first and fails. In the fourth the node at x 448 was made
    // first and gives 135. A charged shot takes 45 to 90; an uncharged one leaves the launcher's
    // angle alone.
    const Case cases[] = {
        {"in reach", false, {{648, 432, 142}}, 45, 0},
        {"out of reach (141.4 away)", false, {{648, 432, 141}}, 0, 0},
        {"the nearest decides", false, {{648, 432, 141}, {748, 332, 1000}}, 0, 0},
        {"of two as near, the first", false, {{448, 432, 142}, {648, 432, 142}}, 135, 0},
        {"charged: a quarter turn", true, {{648, 432, 142}}, 90, to_node},
        {"charged, out of reach", true, {{648, 432, 141}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sprite*> nodes;
        for (const Node& n : c.nodes) {
            Sprite& node = *make<Sprite>(kEffectsList, n.x, n.y);
            set_value(node, kEffectsType, kChargeNodeEffect);
            set_value(node, kEffectsVariable5, n.reach);
            nodes.push_back(&node);
        }
        // The charged rows heat the launcher by 1001 each, which would keep the rows after them
        // from making a shot.
        for (int k : {kOverlayHeat, kOverlayCooldown}) set_value(launcher(), k, 0);
        Sprite& shot = launch(kAimedShot, c.charged);
        EXPECT_NEAR(shot.get_angle(), c.angle, 1e-4);
        EXPECT_NEAR(value(launcher(), kOverlayLaunchAngle), c.launch_angle, 1e-9);
        shot.destroy();
        for (Sprite* n : nodes) n->destroy();
        // Clears whatever else the launch may have left among the effects, so the next row's nodes
        // are the only ones it can find.
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
    }
}

// In a dark room every launch lights the centre of its projectile's box
// (a placeholder of 32 pixels: the muzzle plus 16), lower by the crouch;
// the charged types with a light three times the image, the others half.
TEST_F(LaunchTest, InADarkRoomEveryLaunchLightsItsProjectile) {
    struct Case {
        const char* name;
        double type;
        bool charged;
        double movestate, darkness;
        int lights;
        double x, y, width;
    };
    // The standing centre is 548 + 16 and 332 + 16. Crouching lowers the shot by 48 and the light
    // by 48 again, so 348 becomes 444. The plain bomb's light is placed from the projectile and
    // not from the bomb, whose own start is at (548, 340). Widths are 32 / 2 = 16 and 32 * 3 = 96.
    const Case cases[] = {
        {"aimed shot", kAimedShot, false, 0, 1, 1, 564, 348, 16},
        {"aimed shot, crouching: the shot 48 lower, the light 48 more", kAimedShot, false, 1, 1, 1, 564, 444, 16},
        {"beam", kUsurperShot, false, 0, 1, 1, 564, 348, 16},
        {"bomb: at the projectile it replaces", kBombShot, false, 0, 1, 1, 564, 348, 16},
        {"charged shot", kAimedShot, true, 0, 1, 1, 564, 348, 96},
        {"charged bomb", kBombShot, true, 0, 1, 1, 564, 348, 96},
        {"charged beam: 4 higher", kUsurperShot, true, 0, 1, 1, 564, 344, 96},
        {"a lit room", kAimedShot, false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(frames).remove(kSubtractive);
        progress(frames).insert(kSubtractive, c.darkness);
        set_value(player(), kMotherMoveState, c.movestate);
        for (int k : {kOverlayHeat, kOverlayCooldown}) set_value(launcher(), k, 0);
        fire(c.type, c.charged);
        std::vector<Sprite*> lights;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (value(e, kEffectsType) == kLightEffect) lights.push_back(&e);
        });
        ASSERT_EQ(static_cast<int>(lights.size()), c.lights);
        if (c.lights == 1) {
            const Sprite& light = *lights[0];
            EXPECT_EQ(light.exact_x, c.x);
            EXPECT_EQ(light.exact_y, c.y);
            EXPECT_EQ(light.layer->index, kLayerSubtractive);
            EXPECT_EQ(light.get_scaled_width(), c.width);
            EXPECT_EQ(light.get_scaled_height(), c.width);
        }
        // The Npc list is included because the uncharged bomb ends up there; the lights and
        // projectiles are in the other two.
        for (int list : {kEffectsList, kObject142List, kNpcList}) {
            each_instance(frames, list, [](Sprite& s) { s.destroy(); });
        }
        frames.process_destroy_queue();
    }
}

// A charged bomb fired while the player is electrified (the "electrifying"
// power and a full charge) is electrified too: it hums (sample 83 at twice
// the rate) and, in a dark room, takes a light of its own that finds it by
// its id.
TEST_F(LaunchTest, AChargedBombOfAnElectrifiedPlayerIsElectrifiedAndLit) {
    bank.add_sound(83);
    struct Case {
        const char* name;
        bool electrifying;
        double charge, darkness;
        bool electrified, bomb_light;
    };
    // The two dark rows at the end each lack one of the conditions, so the power and the full
    // charge are both needed. The lit room takes away only the light and leaves the bomb
    // electrified.
    const Case cases[] = {
        {"electrified, dark", true, kChargeFull, 1, true, true},
        {"electrified, lit room: no light", true, kChargeFull, 0, true, false},
        {"charge short of full", true, kChargeFull - 1, 1, false, false},
        {"no electrifying power", false, kChargeFull, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        progress(frames).remove(kElectrifying);
        if (c.electrifying) progress(frames).insert(kElectrifying, 1);
        progress(frames).remove(kSubtractive);
        progress(frames).insert(kSubtractive, c.darkness);
        set_value(launcher(), kOverlayCharge, c.charge);
        Sprite& bomb = launch(kBombShot, true);
        EXPECT_EQ(value(bomb, kObject142Electrified), c.electrified ? 1 : 0);
        // Comparing the whole list of rates also fixes the number of plays: one at rate 2, or
        // none.
        EXPECT_EQ(plays(83), c.electrified ? std::vector<double>{2} : std::vector<double>{});
        const Sprite* light = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
            // In a dark room the launch also makes its ordinary light near the muzzle. The bomb's
            // own light starts at x -200, and that place is what tells the two apart here.
            return value(e, kEffectsType) == kLightEffect && e.exact_x == -200;
        });
        ASSERT_EQ(light != nullptr, c.bomb_light);
        if (light != nullptr) {
            EXPECT_EQ(light->exact_y, 0);
            EXPECT_EQ(light->layer->index, kLayerSubtractive);
            // The link to the bomb is its id plus 10000, so the light can look for its owner
            // without holding a reference to it.
            EXPECT_EQ(value(*light, kEffectsMoveDir), value(bomb, kObject142Id) + 10000);
            EXPECT_EQ(light->get_frame(), 1);
            // An Effects starts at its type's size, 122 pixels square, over
            // an image of 32.
            EXPECT_FLOAT_EQ(light->get_scaled_width(), 122 * 0.8f);
            EXPECT_FLOAT_EQ(light->get_scaled_height(), 122 * 0.8f) << "the same scale both ways";
            // The size is stored a second time in the effect's own values, 122 * 0.8 = 97.6, and
            // has to agree with the scaled size.
            EXPECT_FLOAT_EQ(static_cast<float>(value(*light, kEffectsVariable6)), 122 * 0.8f);
            EXPECT_EQ(value(*light, kEffectsVariable), 1);
            EXPECT_EQ(value(*light, kEffectsVariable8), 1);
            EXPECT_EQ(light->blend_color.a, 153);
        }
        for (int list : {kEffectsList, kObject142List}) {
            each_instance(frames, list, [](Sprite& s) { s.destroy(); });
        }
        frames.process_destroy_queue();
    }
}

// A roulette of type 8 heats the launcher by a further 1001 at every launch.
TEST_F(LaunchTest, ARouletteOfType8OverheatsTheLauncherAtEveryLaunch) {
    struct Case {
        const char* name;
        double roulette_type, type;
        bool charged;
        double heat;
    };
    // The first number in each sum is the heat the launch gives by itself, as in the table of
    // types above: nothing for the aimed shot, 300 for the beam and 1001 for a charged shot. The
    // beam therefore ends at 1301 and the charged shot at 2002, while another roulette adds
    // nothing.
    const Case cases[] = {
        {"aimed shot", 8, kAimedShot, false, 1001},
        {"beam", 8, kUsurperShot, false, 300 + 1001},
        {"charged shot", 8, kAimedShot, true, 1001 + 1001},
        {"another roulette", 3, kAimedShot, false, 0},
    };
    progress(frames).insert(kRouletteMode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(frames).remove(kRouletteType);
        progress(frames).insert(kRouletteType, c.roulette_type);
        set_value(launcher(), kOverlayHeat, 0);
        // The shot itself is of no interest and goes at once; the heat stays on the launcher and
        // is read afterwards.
        launch(c.type, c.charged).destroy();
        EXPECT_EQ(value(launcher(), kOverlayHeat), c.heat);
        frames.process_destroy_queue();
    }
}

}  // namespace launcher_shots_test
