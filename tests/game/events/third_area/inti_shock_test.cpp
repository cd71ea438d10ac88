// The Inti fight's shock and hit: the shock's start (its puffs, its side,
// its effect once the fight has started), its timeout against the early end
// when the carrier leaves and comes back, "keeptheshock", the sparks' draw
// order, the shocked carrier's tremble and tilt; the hit taken only while
// the shock effect exists, once per hurt; the boss bar from the hit body
// and the hits.
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::IntiFight;
using inti_test::kHomeX;
using inti_test::kHomeY;

class Shock : public IntiFight {
public:
    Shock() {
        build_arena();
        start_fight();
    }
    std::vector<const Sprite*> puffs() {
        std::vector<const Sprite*> found;
        each_instance(frames, kRandomsList, [&](const Sprite& r) {
            if (string(r, kRandomsStrString) == "Blue Puff") found.push_back(&r);
        });
        return found;
    }
    const Sprite* shock_effect() {
        return first_instance_where(frames, kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kIntiShockEffect && !is_destroyed(e);
        });
    }
    // Steps until "inti_shock" is 0 again, at most `limit`; the steps taken.
    int run_out(int limit) {
        int n = 0;
        while (working(frames).number(kIntiShock) != 0 && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

TEST(IntiShockTest, TheStartPuffsToBothSidesPicksTheSideByDamageAndMakesTheEffectOnceTheFightRuns) {
    struct Case {
        double hp;
        double side;
    };
    // A damage none of the four fixes leaves the side to its draw, here at
    // the top of it (after the step's five earlier draws).
    for (const Case c : {Case{0, 2}, Case{100, 1}, Case{200, 2}, Case{300, 1}, Case{50, 2}}) {
        SCOPED_TRACE(c.hp);
        Shock f;
        Store w = working(f.frames);
        w.set(kIntiHp, c.hp);
        w.set(kIntiShock, 1);
        random_seed = level_frame::seed_for(level_frame::draws_after(5, {{2, 1}}));
        f.step();
        const std::vector<const Sprite*> puffs = f.puffs();
        ASSERT_EQ(puffs.size(), 2u);
        EXPECT_EQ(value(*puffs[0], kRandomsValue3), 0.0);
        EXPECT_EQ(value(*puffs[1], kRandomsValue3), -180.0);
        EXPECT_EQ(puffs[0]->exact_x, f.boss->exact_x);
        EXPECT_EQ(value(f.view(), kScrollShake), 30.0);
        EXPECT_EQ(value(f.view(), kScrollShakeVel), 25.0);
        EXPECT_EQ(value(*f.body, kIntiValue17), c.side);
        const Sprite* effect = f.shock_effect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->get_frame(), 104);
        EXPECT_EQ(value(*effect, kEffectsVariable3), 104.0);
        EXPECT_EQ(effect->layer, f.body->layer) << "just in front of the body part";
        // Made at (-200, 0); from the next tick on placed 128 pixels above
        // the body part, then eased toward 24.
        EXPECT_EQ(effect->exact_x, -200.0);
        EXPECT_EQ(effect->exact_y, 0.0);
        f.step();
        EXPECT_EQ(effect->exact_x, f.body->exact_x);
        EXPECT_EQ(effect->exact_y, f.body->exact_y - 128);
        EXPECT_DOUBLE_EQ(value(*effect, kEffectsVariable), -128 + 152 * 10.0 / 60);
    }
}

// The shock effect counts its age: from 21 it blinks on frame 106, from 24
// it shows its own frame again, greyed.
TEST(IntiShockTest, TheShockEffectBlinksFrom21AndGreysFrom24) {
    Shock f;
    working(f.frames).set(kIntiShock, 1);
    f.step();
    Sprite* effect = first_instance_where(f.frames, kEffectsList, value_equals(kEffectsType, kIntiShockEffect));
    ASSERT_NE(effect, nullptr);
    struct Case {
        double age_before;
        int frame;
        bool grey;
    };
    for (const Case c : {Case{19, 104, false}, Case{20, 106, false}, Case{22, 106, false}, Case{23, 104, true}}) {
        SCOPED_TRACE(c.age_before);
        set_value(*effect, kEffectsVariable2, c.age_before);
        f.step();
        EXPECT_EQ(effect->get_frame(), c.frame);
        EXPECT_EQ(colour_is(*effect, Color{102, 102, 102, 255}), c.grey);
    }
}

// Before the fight has started a shock makes no effect and times out at 80
// units, taking the markers with it.
TEST(IntiShockTest, TheIntroductionsShockMakesNoEffectAndEndsAt80) {
    Shock f;
    Store w = working(f.frames);
    w.set(kIntiStart, -10);
    w.set(kIntiShock, 1);
    Sprite* marker = f.effect(kFloorTileGlowEffect, 0, 0);
    EXPECT_EQ(f.run_out(200), 79) << "from 1 to 80";
    EXPECT_EQ(f.shock_effect(), nullptr);
    EXPECT_TRUE(is_destroyed(*marker));
}

// Home all along, the shock runs to 1200; once the carrier has left home it
// no longer times out and ends the tick the carrier is back, keeping the
// markers; "keeptheshock" holds the clock at 1100.
TEST(IntiShockTest, TheTimeoutAgainstTheEarlyEndWhenTheCarrierLeavesAndComesBack) {
    {
        SCOPED_TRACE("home all along");
        Shock f;
        working(f.frames).set(kIntiShock, 1150);
        Sprite* marker = f.effect(kFloorTileGlowEffect, 0, 0);
        EXPECT_EQ(f.run_out(200), 50);
        EXPECT_TRUE(is_destroyed(*marker));
    }
    {
        SCOPED_TRACE("away and back");
        Shock f;
        Store w = working(f.frames);
        w.set(kIntiShock, 1150);
        set_value(*f.left_cog, kIntiCogTurned, 1);
        for (int i = 0; i < 100; ++i) f.step();
        EXPECT_GT(w.number(kIntiShock), 1200) << "no timeout once away";
        EXPECT_EQ(w.number(kIntiShock2), 1.0);
        set_value(*f.left_cog, kIntiCogTurned, 0);
        for (int i = 0; i < 40 && f.carrier->exact_x != kHomeX; ++i) {
            EXPECT_NE(w.number(kIntiShock), 0.0);
            f.step();
        }
        ASSERT_EQ(f.carrier->exact_x, kHomeX);
        Sprite* marker = f.effect(kFloorTileGlowEffect, 0, 0);
        f.step();
        EXPECT_EQ(w.number(kIntiShock), 0.0) << "ended the tick it found the carrier home";
        EXPECT_FALSE(is_destroyed(*marker));
    }
    {
        SCOPED_TRACE("keeptheshock");
        Shock f;
        Store w = working(f.frames);
        w.insert(kKeepTheShock, 0);
        w.set(kIntiShock, 1090);
        for (int i = 0; i < 200; ++i) f.step();
        EXPECT_EQ(w.number(kIntiShock), 1100.0);
    }
}

// The end of a shock puts the lit tile back to frame 1 and puffs over it.
TEST(IntiShockTest, TheEndPutsTheLitTileBackWithAPuff) {
    Shock f;
    Sprite* tile = f.add(create_object_219(0, 0), 2);
    tile->animations = inti_test::tile_animations();
    tile->set_animation("5");
    tile->force_frame(2);
    tile->set_position(640, 600);
    working(f.frames).set(kIntiShock, 1200);
    f.step();
    EXPECT_EQ(tile->get_frame(), 1);
    EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == 1250; }), 1);
}

// One spark every 0.08 s: the angle's draw, the frame's, then y and x
// within the carrier's image, after the controller's colour.
TEST(IntiShockTest, TheSparksDrawTheAngleTheFrameThenYAndX) {
    Shock f;
    working(f.frames).set(kIntiShock, 5);
    working(f.frames).set(kIntiInMiddle, 1);
    // From a seed at the tops of the spark's four draws.
    const std::uint32_t seed =
        level_frame::seed_for(level_frame::draws_after(1, {{4, 3}, {3, 2}, {40, 39}, {40, 39}}));
    random_seed = seed;
    const int colour = random(16777) * 1000;
    const int quarter = random(4);
    const int frame = random(3);
    const int y = random(40);
    const int x = random(40);
    EXPECT_EQ((std::vector<int>{quarter, frame, y, x}), (std::vector<int>{3, 2, 39, 39}));
    random_seed = seed;
    update_inti_shock(f.frames);
    f.frames.commit_new_instances();
    EXPECT_EQ(f.boss->blend_color.r, colour & 255);
    EXPECT_EQ(f.boss->blend_color.g, (colour >> 8) & 255);
    const Sprite* spark = first_instance_where(f.frames, kEffectsList, [](const Sprite&) { return true; });
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->exact_x, kHomeX - 20 + x);
    EXPECT_EQ(spark->exact_y, kHomeY - 20 + y);
    EXPECT_EQ(spark->get_angle(), quarter * 90);
    EXPECT_EQ(spark->get_frame(), 68 + frame);
}

// The controllers' colour each tick of the shock, r(16777) x 1000 split
// into red, green and blue, at the top of its draw.
TEST(IntiShockTest, TheControllersColourReachesTheTopOfItsDraw) {
    Shock f;
    working(f.frames).set(kIntiShock, 5);
    working(f.frames).set(kIntiInMiddle, 1);
    random_seed = level_frame::seed_for({{16777, 16776}});
    update_inti_shock(f.frames);
    const Color& c = f.boss->blend_color;
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}),
              (std::vector<int>{16776000 & 255, (16776000 >> 8) & 255, 16776000 >> 16}));
}

// Shocked, the carrier trembles to r(9) - 4 off its home height and leans
// to r(41) - 20; every 0.5 s its tilt is shown r(31) - 15 off the lean, and
// every 0.8 s drawn again over it, so that a tick where both come shows the
// second. After a first tick (where both come), a row at the tops of the
// draws 0.5 s on, where the first comes alone, and one 0.8 s on, where both
// come, the second at the bottom of its draw.
TEST(IntiShockTest, TheShockedCarrierTremblesAndTiltsToTheEndsOfItsDraws) {
    struct Case {
        double time;
        level_frame::Draws draws;
        double y, lean, tilt;
    };
    for (const Case& c : {Case{0.5, {{9, 8}, {41, 40}, {31, 30}}, kHomeY + 4, 20, 35},
                          Case{0.8, {{9, 0}, {41, 0}, {31, level_frame::kAnyDraw}, {31, 0}}, kHomeY - 4, -20, -35}}) {
        SCOPED_TRACE(c.time);
        Shock f;
        working(f.frames).set(kIntiShock, 5);
        for (int list : {kPartList, kBossControllerList, kEffectsList}) f.frames.list(list).select_all();
        update_inti_attacks(f.frames);
        f.frames.frame_time = c.time;
        random_seed = level_frame::seed_for(c.draws);
        update_inti_attacks(f.frames);
        EXPECT_EQ(f.carrier->exact_y, c.y);
        EXPECT_EQ(value(*f.carrier, kIntiAngleTarget), c.lean);
        EXPECT_EQ(value(*f.carrier, kPartAngle), c.tilt);
    }
}

class Hit : public Shock {
public:
    Hit() {
        trigger = enemy(kIntiHitBody, 700, 500);
        set_value(*trigger, kNpcHealth, 500);
        set_value(*trigger, kNpcMaxHealth, 1000);
        // The room gives the hit body no weaknesses (an NPC starts with "0").
        set_string(*trigger, kNpcStrWeaknesses, "");
        bomb = add(create_object_100(0, 0), 2);
        bomb->set_position(700, 480);
        set_value(*bomb, kBombSpriteLook, 2);
        set_value(*bomb, kChargeFuse, 40);
        // A shock running on side 1, so that a shock effect stays.
        working(frames).set(kIntiShock, 50);
        set_value(*body, kIntiValue17, 1);
    }
    Sprite* trigger = nullptr;
    Sprite* bomb = nullptr;
};

TEST(IntiShockTest, ABombOnTheHitBodyWhileTheShockEffectExistsHurtsOnceAndBursts) {
    Hit f;
    Store w = working(f.frames);
    Sprite* shock = f.effect(kIntiShockEffect, 1000, 300);
    set_value(*shock, kEffectsVariable3, 104);
    Sprite* marker = f.effect(kFloorTileGlowEffect, 0, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {54, 78});
    f.step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{54, 0.6, -8}, {78, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(f.frames, shock->exact_x)))
        << "from the shock effect";
    EXPECT_EQ(w.number(kIntiHp), 100.0);
    EXPECT_EQ(value(*f.bomb, kChargeFuse), 0.0) << "set off";
    EXPECT_EQ(global(f.frames, kGlobalSlowMotion), 50.0);
    EXPECT_TRUE(is_destroyed(*shock));
    EXPECT_TRUE(is_destroyed(*marker));
    EXPECT_EQ(w.number(kIntiHurt), 2.0) << "1 from the hit, then the hurt timer's step";
    EXPECT_EQ(w.number(kIntiNoFlash), 1.0);
    // The burst leaves from where the shock effect was at the hit.
    std::vector<double> directions;
    each_instance(f.frames, kRandomsList, [&](const Sprite& r) {
        if (value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue4) == 1000) {
            directions.push_back(value(r, kRandomsValue3));
            EXPECT_EQ(r.exact_x, double_to_int(shock->exact_x));
            EXPECT_EQ(r.exact_y, double_to_int(shock->exact_y));
        }
    });
    EXPECT_EQ(directions, (std::vector<double>{45, 135, 225, 315}));

    Sprite* again = f.effect(kIntiShockEffect, 1000, 300);
    set_value(*f.bomb, kChargeFuse, 40);
    f.step();
    EXPECT_EQ(w.number(kIntiHp), 100.0) << "no second hit while hurt";
    EXPECT_FALSE(is_destroyed(*again));
}

TEST(IntiShockTest, NoShockEffectOrAWeaknessMeansNoDamage) {
    {
        SCOPED_TRACE("no shock effect");
        Hit f;
        Sprite* target = f.effect(kShotgunShotEffect, 700, 480);
        f.step();
        EXPECT_EQ(working(f.frames).number(kIntiHp), 0.0);
        EXPECT_EQ(value(*f.bomb, kChargeFuse), 0.0) << "the bomb still goes off";
        EXPECT_EQ(value(*target, kEffectsVariable6), 1.0);
        EXPECT_EQ(working(f.frames).number(kIntiHurt), 0.0);
    }
    {
        SCOPED_TRACE("a weakness");
        Hit f;
        set_string(*f.trigger, kNpcStrWeaknesses, "1");
        f.effect(kIntiShockEffect, 1000, 300);
        f.step();
        EXPECT_EQ(working(f.frames).number(kIntiHp), 0.0);
        EXPECT_EQ(value(*f.bomb, kChargeFuse), 40.0);
    }
}

// The bar: the hit body's health and maximum, with half its maximum as the
// share the hits use up; "bossmax" inserted only when absent; no share at
// all, rather than not a number, when "inti_hp2" is 0.
TEST(IntiShockTest, TheBarShowsTheHitBodyAndTheHitsShareAndKeepsBossmax) {
    struct Case {
        const char* name;
        double hp;
        double hp2;
        bool bossmax_before;
        double bar;
        double most;
    };
    const Case cases[] = {
        {"no hit", 0, 200, false, 1000, 1500},
        {"one hit", 100, 200, false, 750, 1500},
        {"bossmax kept", 100, 200, true, 750, 99},
        {"no damage limit", 100, 0, false, 500, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hit f;
        Store w = working(f.frames);
        w.set(kIntiHp, c.hp);
        w.set(kIntiHp2, c.hp2);
        if (c.bossmax_before) w.insert(kBossMax, 99);
        Sprite* item = f.hud_item(kHudKindBossHealth);
        f.bomb->destroy();
        f.step();
        EXPECT_EQ(value(*item, kBossBarHealth), c.bar);
        EXPECT_EQ(value(*item, kBossBarMaxHealth), c.most);
        EXPECT_EQ(w.number(kBossMax), c.most);
    }
}

}  // namespace
