// The Inti fight's gunners over ticks: the attack's start and its clock's
// stances, the stance that picks the attack, the dash shot at its stored
// target, the slam's hit boxes and landing, the rise back and the settling,
// the end that rests the carrier, the way the dash and jump close in, and
// the aimed fire: when it opens, its charge, its interval and its end.
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/mother.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using third_area_test::colour_is;
using inti_test::IntiFight;
using level_frame::TestSoundBank;
using Heard = level_frame::TestSoundBank::Heard;

class IntiGunners : public IntiFight {
public:
    IntiGunners() {
        for (int sample : {12, 29, 38, 42, 43, 65}) sounds.add_sound(sample);
        TestSoundBank::effects_at_full_volume(frames);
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
    // The sounds of one tick.
    std::vector<Heard> heard_in_tick() {
        TestSoundBank::reset_channels();
        gunners_tick();
        return TestSoundBank::heard();
    }
    // The gunner's charge glow: made out of sight at (-200, 0) on
    // "Collisions", its "x" and "y" 16 pixels over the muzzle.
    void expect_glow(const Sprite& g) {
        const auto glows = live_instances(kEffectsList, [&](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && value(e, kEffectsVariable6) == value(g, kPartKind);
        });
        ASSERT_EQ(glows.size(), 1u);
        EXPECT_EQ(glows[0]->exact_x, -200);
        EXPECT_EQ(glows[0]->exact_y, 0);
        EXPECT_EQ(glows[0]->layer, &frames.layer(kLayerCollisions));
        EXPECT_EQ(glows[0]->get_frame(), 33);
        EXPECT_EQ(value(*glows[0], kEffectsX), g.get_image_point_x(0));
        EXPECT_EQ(value(*glows[0], kEffectsY), g.get_image_point_y(0) - 16);
    }
    TestSoundBank sounds;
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
        EXPECT_EQ(g.get_frame(), 4) << "standing, it shows its neutral frame";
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

// In the whole fight's tick, an attacking gunner shows its stance's frame
// before its rules run: stance 2 shows frame 6.
TEST(IntiGunnersTest, InTheFightsTickAGunnerShowsItsStancesFrame) {
    IntiGunners f;
    f.attacking(*f.left, 2, 10);
    f.step();
    EXPECT_EQ(f.left->get_frame(), 6);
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
        random_seed = level_frame::seed_for({{2, 1}});
        std::vector<Heard> heard;
        while (f.clock(*f.left) < 75) heard = f.heard_in_tick();
        EXPECT_EQ(heard, (std::vector<Heard>{{42, 1.4, 3}})) << "the charge";
        // Heard from the muzzle where the charge's glow takes it, before the
        // stance's frame moves it on.
        const Sprite* glow = first_instance_where(f.frames, kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, value(*glow, kEffectsX))}))
            << "from the muzzle";
        EXPECT_EQ(f.left->blend_color.b, 255);
        EXPECT_EQ(f.left->blend_color.r, 0) << "charged on the tick the attack starts";
        f.gunners_tick();
        EXPECT_EQ(f.left->get_frame(), static_cast<int>(stance) + 4);
        if (stance == 1) {
            EXPECT_GT(f.left->exact_x, 990.0) << "dashes toward its stop at 1080";
        } else {
            EXPECT_LT(f.left->exact_x, 990.0) << "jumps toward its stop at 930";
            // The jump's choice drawn r(2), at its top from this seed.
            each_instance(f.frames, kBossControllerList,
                          [](Sprite& c) { EXPECT_EQ(value(c, kIntiControllerJumpChoice), 1.0); });
        }
        EXPECT_EQ(f.left->exact_y, 300.0);
        EXPECT_EQ(f.effects_of(kPlacedMarkEffect), 1) << "its charge glow";
        EXPECT_EQ(value(*f.right, kIntiGunnerAction), kGunnerStanding) << "the other gunner does not attack";
        set_value(*f.left, kIntiGunnerTimer, 84);
        f.gunners_tick();
        EXPECT_EQ(f.clock(*f.left), 90.0) << "the charge's end at 85";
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
    EXPECT_EQ(f.heard_in_tick(), (std::vector<Heard>{{65, 1.2, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.left->get_image_point_x(0))}))
        << "from the muzzle";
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
    // The fall's smoke every 0.08 s, its way -80 - r(21) at the top of its
    // draw.
    random_seed = level_frame::seed_for({{21, 20}});
    EXPECT_EQ(f.heard_in_tick(), (std::vector<Heard>{{12, 1, 5}})) << "once as the fall starts";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.left->exact_x)})) << "from the gunner";
    const Sprite* smoke =
        first_instance_where(f.frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 2"); });
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(value(*smoke, kEffectsMoveDir), -100.0);
    EXPECT_EQ(value(*smoke, kEffectsMoveSpeed), 150.0);
    EXPECT_EQ(smoke->layer, f.left->layer);
    EXPECT_EQ(smoke->exact_x, std::trunc(f.left->exact_x));
    EXPECT_EQ(f.heard_in_tick(), std::vector<Heard>{});
    EXPECT_EQ(f.slam_boxes(), 2) << "a box on each tick of the fall";
    EXPECT_EQ(f.effects_of(kThrownDebrisEffect), 0);

    f.left->set_y(640);
    EXPECT_EQ(f.heard_in_tick(), (std::vector<Heard>{{29, 0.6, 0}, {38, 0.8, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(f.frames, f.left->exact_x)))
        << "both from the gunner";
    EXPECT_GE(f.left->get_image_point_y(0), 608);
    EXPECT_EQ(f.clock(*f.left), 220.0) << "the fall ends at the floor";
    EXPECT_EQ(f.slam_boxes(), 3);
    int debris = 0;
    each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) != kThrownDebrisEffect) return;
        ++debris;
        EXPECT_EQ(e.exact_x, std::trunc(f.left->exact_x));
        EXPECT_EQ(e.exact_y, 632.0);
    });
    EXPECT_EQ(debris, 2);
    EXPECT_EQ(value(f.view(), kScrollShake), 20.0);
    EXPECT_EQ(value(f.view(), kScrollShakeVel), 20.0);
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
    EXPECT_EQ(f.right->get_frame(), 5) << "aiming, it shows its dash frame";
    f.player->set_position(1376, 600);
    f.gunners_tick();
    EXPECT_EQ(value(*f.right, kIntiGunnerAimTimer), 0.0) << "exactly on the line is nobody's side";
    EXPECT_EQ(value(*f.right, kIntiAngleTarget), -10.0);
}

// Asked to attack, it starts on the next tick leaning 55 its way; then its
// clock draws a stance at 5 and 55, leans at 20 and 45 and drops the stance
// at 30, each once, a puff at the muzzle with each change of stance.
TEST(IntiGunnersTest, TheAttackStartsOnTheNextTickAndItsClockDrawsLeansAndDropsStances) {
    struct Case {
        const char* name;
        double t, stance, t_after, stance_after, lean;
        bool puff;
    };
    const Case cases[] = {
        {"asked", -1, 0, 1, 0, 55, false},
        {"first draw at 5", 4, 0, 10, 2, 13, true},
        {"lean at 20", 19, 2, 25, 2, 55, false},
        {"dropped at 30", 29, 2, 35, 0, 13, true},
        {"lean at 45", 44, 0, 50, 0, 55, false},
        {"deciding draw at 55", 54, 0, 65, 1, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiGunners f;
        Sprite& g = *f.right;  // facing left
        if (c.t < 0) {
            set_value(g, kIntiGunnerAction, kGunnerAttackAsked);
        } else {
            f.attacking(g, c.stance, c.t);
        }
        random_seed = level_frame::seed_for({{2, c.stance_after == 2 ? 1 : 0}});
        const std::vector<Heard> heard = f.heard_in_tick();
        EXPECT_EQ(value(g, kIntiGunnerAction), kGunnerAttacking);
        EXPECT_EQ(f.clock(g), c.t_after);
        EXPECT_EQ(value(g, kIntiGunnerStance), c.stance_after);
        EXPECT_EQ(value(g, kIntiAngleTarget), -c.lean);
        if (c.t < 0) {
            EXPECT_EQ(value(g, kPartAngle), -10.0) << "its tilt as the attack begins";
        }
        const auto puffs = f.live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 7; });
        ASSERT_EQ(puffs.size(), c.puff ? 1u : 0u);
        if (c.puff) {
            EXPECT_EQ(puffs[0]->exact_x, g.get_image_point_x(0));
            EXPECT_EQ(puffs[0]->layer, &f.frames.layer(kLayerFront));
            EXPECT_EQ(value(*puffs[0], kEffectsSubOpacity), 800.0);
            EXPECT_EQ(value(*puffs[0], kEffectsResize), 1600.0);
            EXPECT_EQ(puffs[0]->exact_y, g.get_image_point_y(0));
            EXPECT_EQ(heard, (std::vector<Heard>{{12, 1.2, 0}}));
            EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, g.exact_x)})) << "from the gunner";
        } else {
            EXPECT_EQ(heard, std::vector<Heard>{});
        }
    }
}

// Aimed fire opens for the gunner on the side the cogs send the carrier,
// while a shock runs, once it stands at its place swayed down to 15; a
// gunner in aimed fire whose target moves drops out and walks at once.
TEST(IntiGunnersTest, AimedFireOpensOnlyForTheSentGunnerStandingSwayedDownAtItsPlace) {
    struct Case {
        const char* name;
        double shock, move_to, sway, placed;
        bool left_fires, right_fires;
    };
    const Case cases[] = {
        {"sent left", 1, 1, 15, 1, true, false},
        {"sent right", 1, -1, 15, 1, false, true},
        {"no shock", 0, 1, 15, 1, false, false},
        {"still swaying", 1, 1, 20, 1, false, false},
        {"not placed", 1, 1, 15, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntiGunners f;
        working(f.frames).set(kIntiShock, c.shock);
        working(f.frames).set(kIntiMoveTo, c.move_to);
        for (Sprite* g : {f.left, f.right}) {
            set_value(*g, kIntiGunnerSway, c.sway);
            set_value(*g, kIntiGunnerPlaced, c.placed);
        }
        f.gunners_tick();
        EXPECT_EQ(value(*f.left, kIntiGunnerAction), c.left_fires ? kGunnerAimedFire : kGunnerStanding);
        EXPECT_EQ(value(*f.right, kIntiGunnerAction), c.right_fires ? kGunnerAimedFire : kGunnerStanding);
    }
    IntiGunners f;
    set_value(*f.left, kIntiGunnerAction, kGunnerAimedFire);
    set_value(*f.left, kIntiGunnerAimTimer, 100);
    set_value(*f.left, kIntiGunnerTimer, 77);
    set_value(*f.left, kIntiGunnerTargetX, 1100);
    f.gunners_tick();
    EXPECT_EQ(value(*f.left, kIntiGunnerAction), kGunnerStanding);
    EXPECT_EQ(value(*f.left, kIntiGunnerTimer), 0.0);
    EXPECT_DOUBLE_EQ(f.left->exact_x, 990 + 800 * frame_delta) << "walking the same tick";
    f.gunners_tick();
    EXPECT_EQ(value(*f.left, kIntiGunnerAimTimer), 0.0);
}

// In aimed fire the charge comes at 25 of the aim timer (blue, its glow),
// the colour goes back at 35, and after a shot the timer starts over at 30.
TEST(IntiGunnersTest, AimedFireChargesAt25AndStartsOverAt30AfterEachShot) {
    IntiGunners f;
    Sprite& g = *f.left;
    set_value(g, kIntiGunnerAction, kGunnerAimedFire);
    f.player->set_position(700, 600);
    set_value(g, kIntiGunnerAimTimer, 24);
    // From a seed at the tops of the spark's four draws.
    const std::uint32_t seed = level_frame::seed_for({{4, 3}, {3, 2}, {48, 47}, {48, 47}});
    random_seed = seed;
    const int quarter = random(4);
    const int frame = random(3);
    const int down = random(48);
    const int along = random(48);
    EXPECT_EQ((std::vector<int>{quarter, frame, down, along}), (std::vector<int>{3, 2, 47, 47}));
    random_seed = seed;
    EXPECT_EQ(f.heard_in_tick(), (std::vector<Heard>{{42, 1.4, 3}}));
    EXPECT_EQ(value(g, kIntiGunnerAimTimer), 30.0);
    EXPECT_TRUE(colour_is(g, Color{0, 0, 255, 255}));
    f.expect_glow(g);
    // The first spark, drawn in the order: its angle, its frame, its y, its x.
    const auto sparks = f.live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsSubOpacity) == 1600; });
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->exact_x, g.get_image_point_x(0) - 24 + along);
    EXPECT_EQ(sparks[0]->exact_y, g.get_image_point_y(0) - 24 + down);
    EXPECT_EQ(sparks[0]->get_frame(), 68 + frame);
    EXPECT_EQ(sparks[0]->angle, 90 * quarter);
    set_value(g, kIntiGunnerAimTimer, 34);
    f.gunners_tick();
    EXPECT_EQ(value(g, kIntiGunnerAimTimer), 40.0);
    EXPECT_TRUE(colour_is(g, Color::white()));
    set_value(g, kIntiGunnerAimTimer, 124);
    EXPECT_EQ(f.heard_in_tick(), (std::vector<Heard>{{65, 1.2, 0}})) << "the shot";
    set_value(g, kIntiGunnerAimTimer, 249);
    f.gunners_tick();
    EXPECT_EQ(value(g, kIntiGunnerAimTimer), 30.0);
}

// After the slam it rises back at 1000 a second and ends its attack on the
// tick it reaches its top height, with a sound; at 2005 it drops its stance.
TEST(IntiGunnersTest, AfterTheSlamItRisesToItsTopHeightThenDropsItsStanceAt2005) {
    IntiGunners f;
    Sprite& g = *f.left;
    f.attacking(g, 2, 289);
    each_instance(f.frames, kBossControllerList, [](Sprite& c) { set_value(c, kIntiControllerJumpChoice, 0); });
    g.set_y(300 + 40);
    EXPECT_EQ(f.heard_in_tick(), std::vector<Heard>{});
    EXPECT_DOUBLE_EQ(g.exact_y, 340 - 2 * 1000 * frame_delta) << "its own rise and the rising rule";
    EXPECT_EQ(f.clock(g), 290.0);
    const double before = g.exact_x;
    EXPECT_EQ(f.heard_in_tick(), (std::vector<Heard>{{43, 0.8, 0}, {43, 0.8, 0}}))
        << "the rising rule's and the jump's, both at the top in this tick";
    EXPECT_EQ(TestSoundBank::pans(),
              (std::vector<double>{sound_pan(f.frames, before), sound_pan(f.frames, g.exact_x)}))
        << "the rule's from where the tick finds the gunner, the jump's from where it closes in";
    EXPECT_EQ(g.exact_y, 300.0);
    EXPECT_EQ(f.clock(g), 2000.0);

    set_value(g, kIntiGunnerTimer, 2004);
    f.gunners_tick();
    EXPECT_EQ(f.clock(g), 2010.0);
    EXPECT_EQ(value(g, kIntiGunnerStance), 0.0);
    EXPECT_EQ(value(g, kIntiAngleTarget), 13.0) << "the puff's lean";
}

}  // namespace
