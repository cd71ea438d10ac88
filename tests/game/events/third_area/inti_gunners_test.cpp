// The Inti fight's gunners over ticks: the stance that picks the attack,
// the dash shot at its stored target, the slam's hit boxes and landing,
// the end that rests the carrier, the way the dash and jump close in, and
// the aimed fire.
#include <cmath>
#include <vector>

#include "game/definitions/values/mother.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::IntiFight;

class IntiGunners : public IntiFight {
public:
    IntiGunners() {
        start_fight();
        build_arena();
        left = gunner(kIntiLeftPost, 990, 300);
        right = gunner(kIntiRightPost, 1570, 300);
    }
    // The gunner attacking in that stance, its clock at t.
    void attacking(Sprite& g, double stance, double t) {
        set_value(g, kIntiGunnerAction, kGunnerAttacking);
        set_value(g, kIntiGunnerStance, stance);
        set_value(g, kIntiGunnerTimer, t);
    }
    double clock(const Sprite& g) { return value(g, kIntiGunnerTimer); }
    int shots(double value6) {
        return randoms_where(
            [value6](const Sprite& r) { return value(r, kRandomsValue2) == 13 && value(r, kRandomsValue6) == value6; });
    }
    int slam_boxes() {
        return randoms_where([](const Sprite& r) {
            return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) == kHitPlayer &&
                   value(r, kRandomsValue2) == 15;
        });
    }
    Sprite* left = nullptr;
    Sprite* right = nullptr;
};

// A gunner sent elsewhere walks at 800 pixels a second, is set back on its
// target when it would overshoot, and arrives swaying at 35 degrees with
// its phase by its facing and the way it came; standing, the sway settles
// to 15.
TEST(IntiGunnersTest, AGunnerWalksToItsTargetAndArrivesWithAFreshSway) {
    struct Case {
        const char* name;
        bool left_gunner;
        double target, phase;
    };
    const Case cases[] = {
        {"left gunner walking right", true, 1010, 180},
        {"left gunner walking left", true, 970, 0},
        {"right gunner walking left", false, 1550, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiGunners f;
        Sprite& g = c.left_gunner ? *f.left : *f.right;
        const double from = g.exact_x;
        set_value(g, kIntiGunnerTargetX, c.target);
        f.gunners_tick();
        EXPECT_NEAR(std::abs(g.exact_x - from), 800 * frame_delta, 1e-9);
        EXPECT_EQ(g.get_frame(), kIntiFirstGunnerFrame);
        f.gunners_tick();
        EXPECT_EQ(g.exact_x, c.target) << "set back on its target";
        EXPECT_DOUBLE_EQ(value(g, kIntiGunnerSway), 35 - 50 * frame_delta) << "swaying from the same tick";
        EXPECT_DOUBLE_EQ(value(g, kIntiGunnerTimer), c.phase + 400 * frame_delta);
        for (int i = 0; i < 30; ++i) f.gunners_tick();
        EXPECT_EQ(value(g, kIntiGunnerSway), 15.0);
    }
}

// The charge glows of a gunner stay 16 pixels above its muzzle while the
// fight runs and no third cutscene plays.
TEST(IntiGunnersTest, ChargeGlowsFollowTheirGunnersMuzzleWhileTheFightRuns) {
    struct Case {
        const char* name;
        double start, cutscene;
        bool follows;
    };
    const Case cases[] = {{"fighting", 1, 0, true}, {"introduction", -10, 0, false}, {"cutscene 3", 1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiGunners f;
        working(f.frames).set(kIntiStart, c.start);
        working(f.frames).insert(kCutsceneNo, c.cutscene);
        Sprite* mine = f.effect(kPlacedMarkEffect, 5, 5);
        set_value(*mine, kEffectsVariable6, kIntiLeftPost);
        Sprite* other = f.effect(kPlacedMarkEffect, 5, 5);
        set_value(*other, kEffectsVariable6, kIntiRightPost);
        f.left->set_position(700, 320);
        follow_inti_charge_effects(f.frames, *f.left);
        EXPECT_EQ(mine->exact_x, c.follows ? f.left->get_image_point_x(0) : 5);
        EXPECT_EQ(mine->exact_y, c.follows ? f.left->get_image_point_y(0) - 16 : 5);
        EXPECT_EQ(other->exact_x, 5.0);
    }
}

// Stances drawn at 5 and 55 are random; the one the gunner holds when the
// attack starts at 75 decides it: 1 dashes toward the middle, 2 jumps.
TEST(IntiGunnersTest, TheStanceHeldAt75PicksTheDashOrTheJump) {
    for (double stance : {1.0, 2.0}) {
        SCOPED_TRACE(stance);
        IntiGunners f;
        f.attacking(*f.left, 1, 66);
        f.gunners_tick();
        set_value(*f.left, kIntiGunnerStance, stance);
        while (f.clock(*f.left) < 75) f.gunners_tick();
        EXPECT_EQ(f.left->blend_color.b, 255);
        EXPECT_EQ(f.left->blend_color.r, 0) << "charged on the tick the attack starts";
        f.gunners_tick();
        EXPECT_EQ(f.left->get_frame(), static_cast<int>(stance) + 4);
        if (stance == 1) {
            EXPECT_GT(f.left->exact_x, 990.0) << "dashes toward its stop at 1080";
        } else {
            EXPECT_LT(f.left->exact_x, 990.0) << "jumps toward its stop at 930";
        }
        EXPECT_EQ(f.left->exact_y, 300.0);
        EXPECT_EQ(f.effects_of(kPlacedMarkEffect), 1) << "its charge glow";
        EXPECT_EQ(value(*f.right, kIntiGunnerAction), kGunnerStanding) << "the other gunner does not attack";
    }
}

TEST(IntiGunnersTest, TheDashShotFliesAtWhereThePlayerStoodAndTheDashEndsAt260) {
    IntiGunners f;
    f.attacking(*f.left, 1, 100);
    f.player->set_position(700, 500);
    f.gunners_tick();
    EXPECT_EQ(value(*f.left, kIntiGunnerShotX), 700.0);
    EXPECT_EQ(value(*f.left, kIntiGunnerShotY), 452.0);
    f.player->set_position(200, 100);
    set_value(*f.left, kIntiGunnerTimer, 158);
    f.gunners_tick();
    EXPECT_EQ(f.shots(700), 0) << "not before 160";
    f.gunners_tick();
    EXPECT_EQ(f.shots(700), 1);
    EXPECT_EQ(f.clock(*f.left), 165.0);
    f.gunners_tick();
    EXPECT_EQ(f.shots(700), 1) << "one shot";
    EXPECT_EQ(value(*f.left, kIntiGunnerShotX), 700.0) << "the target is kept after 120";
    set_value(*f.left, kIntiGunnerTimer, 259);
    f.gunners_tick();
    EXPECT_EQ(f.clock(*f.left), 2000.0);
    EXPECT_EQ(value(*f.left, kIntiAngleTarget), 55.0) << "the end's lean on the same tick";
}

TEST(IntiGunnersTest, TheSlamHurtsOnEveryFallingTickAndLandsAtTheFloor) {
    IntiGunners f;
    f.attacking(*f.left, 2, 159);
    f.gunners_tick();
    f.gunners_tick();
    EXPECT_EQ(f.slam_boxes(), 2) << "a box on each tick of the fall";
    EXPECT_EQ(f.effects_of(kThrownDebrisEffect), 0);

    f.left->set_y(640);
    f.gunners_tick();
    EXPECT_GE(f.left->get_image_point_y(0), 608);
    EXPECT_EQ(f.clock(*f.left), 220.0) << "the fall ends at the floor";
    EXPECT_EQ(f.slam_boxes(), 3);
    int debris = 0;
    each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) != kThrownDebrisEffect) return;
        ++debris;
        EXPECT_EQ(e.exact_y, 632.0);
    });
    EXPECT_EQ(debris, 2);
    EXPECT_EQ(value(f.view(), kScrollShake), 20.0);
}

TEST(IntiGunnersTest, TheEndOfThePlayersGunnersAttackRestsTheCarrier) {
    struct Case {
        const char* name;
        double kind, character, hp, rest_after;
    };
    const Case cases[] = {
        {"before the first hit", kIntiLeftPost, 0, 0, -100},
        {"after a hit", kIntiLeftPost, 0, 100, -50},
        {"the other character's gunner", kIntiRightPost, 0, 0, 70},
        {"the companion's gunner", kIntiRightPost, 1, 100, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiGunners f;
        Store w = working(f.frames);
        w.set(kIntiSideBehave, 70);
        w.set(kIntiHp, c.hp);
        set_value(*f.player, kMotherCharacter, c.character);
        Sprite& g = c.kind == kIntiLeftPost ? *f.left : *f.right;
        f.attacking(g, 0, 2024);
        f.gunners_tick();
        EXPECT_EQ(value(g, kIntiGunnerAction), kGunnerStanding);
        EXPECT_EQ(f.clock(g), 0.0);
        EXPECT_EQ(w.number(kIntiSideBehave), c.rest_after);
    }
}

// Each closes on its stop by a fifth of the distance a second: from the
// near side as before, from beyond it coming back instead of running off.
TEST(IntiGunnersTest, TheDashAndJumpCloseOnTheirStopsFromEitherSide) {
    struct Case {
        const char* name;
        bool left_gunner;
        double stance, x, stop;
    };
    const Case cases[] = {
        {"left dash, near side", true, 1, 990, 1080},    {"left dash, beyond its stop", true, 1, 1200, 1080},
        {"right dash, near side", false, 1, 1570, 1480}, {"right dash, beyond its stop", false, 1, 1300, 1480},
        {"left jump, near side", true, 2, 990, 930},     {"left jump, beyond its stop", true, 2, 800, 930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiGunners f;
        Sprite& g = c.left_gunner ? *f.left : *f.right;
        g.set_x(c.x);
        set_value(g, kIntiGunnerTargetX, c.x);
        f.attacking(g, c.stance, 99);
        f.gunners_tick();
        EXPECT_DOUBLE_EQ(g.exact_x, c.x + (c.stop - c.x) * frame_delta * 5);
        for (int i = 0; i < 60; ++i) {
            f.gunners_tick();
            EXPECT_LE(std::abs(g.exact_x - c.stop), std::abs(c.x - c.stop));
        }
    }
}

// A right gunner in aimed fire tracks a player right of 1376 and fires at
// 125 of its aim timer; the player at the line stops it.
TEST(IntiGunnersTest, AimedFireShootsAtItsIntervalOnlyWhileThePlayerIsOnTheGunnersSide) {
    IntiGunners f;
    set_value(*f.right, kIntiGunnerAction, kGunnerAimedFire);
    set_value(*f.left, kIntiGunnerAction, kGunnerAimedFire);
    set_value(*f.right, kIntiGunnerAimTimer, 123);
    set_value(*f.left, kIntiGunnerAimTimer, 123);
    f.player->set_position(1400, 600);
    const auto aimed = [&] { return f.randoms_where([](const Sprite& r) { return value(r, kRandomsValue3) == -1; }); };
    f.gunners_tick();
    EXPECT_EQ(aimed(), 0);
    EXPECT_EQ(value(*f.left, kIntiGunnerAimTimer), 0.0) << "the player is not on the left gunner's side";
    f.gunners_tick();
    EXPECT_EQ(aimed(), 1);
    EXPECT_EQ(value(*f.right, kIntiGunnerAimTimer), 130.0);
    EXPECT_EQ(value(*f.right, kIntiGunnerAction), kGunnerAimedFire);
    f.player->set_position(1376, 600);
    f.gunners_tick();
    EXPECT_EQ(value(*f.right, kIntiGunnerAimTimer), 0.0) << "exactly on the line is nobody's side";
    EXPECT_EQ(value(*f.right, kIntiAngleTarget), -10.0);
}

}  // namespace
