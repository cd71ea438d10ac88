/*
 * Checks, a tick at a time, how the carver's blades spin, settle, parry, cut, spark and sound, and
 * when they leave the carver open to hits. A test places sprites, sets the fight's shared values
 * such as speed, cooldown and act, calls run_blades, then reads back those values, the sprites or
 * the sound channel. The values carry over from one tick to the next, so loops over cases set
 * again what the step may have changed and clear sprites that would act in the next case. Expected
 * numbers rest on a tick of 1/60 s unless a test changes it: a speed of 600 turns a blade by 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "tests/game/events/forest/carver_stage_fixture.h"

namespace carver_blades_test {

using carver_stage_test::CarverStageFixture;

// The members are public because the parry table's lambdas call them through a CarverBladesTest
// reference from inside a test class derived from it, where protected access would not compile.
class CarverBladesTest : public ::testing::Test, public CarverStageFixture {
public:
    // The blades' step as the fight runs it: the blade parts selected.
    void run_blades() {
        select_where(frames, kPartList, value_equals(kCarverPartKind, kCarverBlade),
                     [&] { run_carver_blades(frames); });
        // Comes after the selection has ended and before the test looks for sprites that the step
        // made or destroyed.
        commit();
    }
    Sprite* blade(double x = 1000, double y = 1000, double spin = 0) {
        Sprite* b = part(kCarverBlade, x, y);
        set_value(*b, kCarverPartSpin, spin);
        return b;
    }
    // The position is cut to whole pixels. The type may be negative, and the bomb state is left as
    // made, which the tests treat as gliding. Life starts at 100, so a drop to 0 shows that the
    // shot was ended.
    Sprite* shot(double type, double x, double y) {
        Sprite* s = make(kObject142List, static_cast<int>(x), static_cast<int>(y));
        set_value(*s, kObject142Type, type);
        set_value(*s, kObject142Life, 100);
        return s;
    }
    // Look 2 is the one the blades defuse. The fuse of 30 is a marker: 0 afterwards means defused,
    // 30 means untouched.
    Sprite* thrown_bomb(double x, double y) {
        Sprite* b = make(kChargeList, static_cast<int>(x), static_cast<int>(y));
        set_value(*b, kBombSpriteLook, 2);
        set_value(*b, kChargeFuse, 30);
        return b;
    }
};

// ---------------------------------------------------------------------------
// Spin.

TEST_F(CarverBladesTest, TheDriveStopsOnItsTargetAndTheBrakeStopsOnZero) {
    blade();
    // ("bladespeed", "bladesacc", "blades" before, after one tick of 1/60 s)
    const struct {
        // A tick changes the speed by acceleration / 60, so 2400 gives 40 and 600 gives 10. From
        // 1190 a full step would reach 1230 and is held at 1200; from 10 the brake would reach -30
        // and is held at 0.
        double target, acceleration, before, after;
    } cases[] = {
        {1200, 2400, 1190, 1200}, {1200, 2400, 1000, 1040}, {-500, 2400, -490, -500}, {-500, 2400, 0, -40},
        {0, 2400, 10, 0},         {0, 2400, -10, 0},        {0, 600, 100, 90},        {0, 600, -100, -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target << " " << c.acceleration << " " << c.before);
        w.set(kBladeSpeed, c.target);
        w.set(kBladesAcc, c.acceleration);
        w.set(kBlades, c.before);
        run_blades();
        EXPECT_NEAR(w.number(kBlades), c.after, 1e-9);
    }
}

TEST_F(CarverBladesTest, FreeBladesSpinAndWrapAtTheNextTick) {
    Sprite* b = blade(1000, 1000, 355);
    w.set(kBlades, 600);
    run_blades();
    // The step wraps the old spin, then adds 600 / 60 = 10. So 355 becomes 365 and stays past 360
    // until the next tick, which wraps it to 5 and adds 10 to give 15.
    EXPECT_NEAR(value(*b, kCarverPartSpin), 365, 1e-9) << "the wrap comes first in the step";
    run_blades();
    EXPECT_NEAR(value(*b, kCarverPartSpin), 15, 1e-9);
    // With no speed the wrap shows alone: a spin below 0 gains 360, so -5 becomes 355.
    set_value(*b, kCarverPartSpin, -5);
    w.set(kBlades, 0);
    run_blades();
    EXPECT_NEAR(value(*b, kCarverPartSpin), 355, 1e-9);
}

TEST_F(CarverBladesTest, BladesReturningToRestSettleTheShortWayAndFreeThemselvesAtZero) {
    Sprite* low = blade(1000, 1000, 20);
    Sprite* high = blade(1000, 1000, 350);
    w.set(kBlades, 300);
    w.set(kBlades0, 1);
    run_blades();
    // Settling covers 2.5 / 60 of the way left to the nearer rest angle: 20 falls to about 19.17,
    // and 350 rises to about 350.42. Free spin would have added 300 / 60 = 5 to both.
    EXPECT_NEAR(value(*low, kCarverPartSpin), 20 - 2.5 / 60 * 20, 1e-4) << "no free spin while settling";
    EXPECT_NEAR(value(*high, kCarverPartSpin), 350 + 2.5 / 60 * 10, 1e-3) << "up toward 360";
    EXPECT_EQ(w.number(kBlades0), 1);
    // The flag is shared by the blades, so this one rounding to 0 also frees the high blade, which
    // is still near 351.
    set_value(*low, kCarverPartSpin, 0.45);
    run_blades();
    EXPECT_EQ(w.number(kBlades0), 0) << "one blade rounds to 0";
    const double before = value(*high, kCarverPartSpin);
    run_blades();
    EXPECT_NEAR(value(*high, kCarverPartSpin), before + 5, 1e-3) << "free again at the current speed";
}

TEST_F(CarverBladesTest, AStruckBladeSpinsFreelyUntilTheCrash) {
    // Settling takes at most 120 * 2.5 / 60 = 5 from this blade in a tick, so over three cases it
    // stays far from 0 and a cleared flag can't come from reaching rest.
    blade(1000, 1000, 120);
    // ("bladeshitable", "act", "blades0" after)
    const struct { double hitable, act, returning; } cases[] = {{16, 3, 0}, {1, 3, 1}, {16, 502, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hitable << " " << c.act);
        // The first case clears the flag, so it must be raised again before the next one.
        w.set(kBlades0, 1);
        w.set(kBladesHitable, c.hitable);
        w.set(kBladesHitWait, 1);  // no parry this tick
        w.set(kAct, c.act);
        run_blades();
        EXPECT_EQ(w.number(kBlades0), c.returning);
    }
}

// ---------------------------------------------------------------------------
// Vulnerability.

TEST_F(CarverBladesTest, TheCarverIsOpenExactlyWhileReadyAndABladeStandsInItsWindow) {
    Sprite* b = blade();
    Sprite* c = carver(1000, 1000);
    set_string(*c, kNpcStrWeaknesses, "");
    // (blade spin, "bladeshitable", "vulnerable" after)
    const struct {
        // The window includes its lower edge and excludes its upper one: 45 is open, 248 is not.
        // Within it, a cooldown value of 0 keeps the carver closed, while 1 and 3 both leave it
        // open.
        double spin, hitable, open;
    } cases[] = {{44.9, 1, 0}, {45, 1, 1}, {247.9, 1, 1}, {248, 1, 0}, {100, 0, 0}, {100, 3, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.spin << " " << k.hitable);
        w.set(kBehave, 1);
        w.set(kBladesHitable, k.hitable);
        w.set(kBladesHitWait, 1);
        set_value(*b, kCarverPartSpin, k.spin);
        run_blades();
        EXPECT_EQ(value(*c, kNpcVulnerable), k.open);
        EXPECT_EQ(string(*c, kNpcStrWeaknesses), k.open == 1 ? "1,1,1,1,1,1,0,1,1,1" : "");
    }
    // Between behaviours the last state stays.
    w.set(kBehave, 0);
    // A spin of 300 is outside the window and would close the carver during a behaviour. The last
    // case left it open, so a 1 here means the state was not worked out again.
    set_value(*b, kCarverPartSpin, 300);
    run_blades();
    EXPECT_EQ(value(*c, kNpcVulnerable), 1);
}

TEST_F(CarverBladesTest, AHitOnTheCarverStartsACooldownAndHoldsEveryParryBack) {
    blade(1000, 1000, 100);
    Sprite* c = carver(1000, 1000);
    // A negative value marks a hit just taken. With the blade at 100 and a behaviour running, the
    // step would otherwise write 1 over it.
    set_value(*c, kNpcVulnerable, -12);
    // Both this box and the bomb are within the blade's reach, so without the hit on the carver
    // they would be parried and defused in this tick.
    hit_box(1040, 1000, 3);
    Sprite* bomb = thrown_bomb(1000, 1000);
    w.set(kBehave, 1);
    run_blades();
    EXPECT_EQ(w.number(kBladesHitWait), 20);
    EXPECT_NEAR(w.number(kBladesHitable), 15, 1e-9) << "16, less the cooldown of this tick";
    EXPECT_EQ(w.number(kBlades), 0) << "no parry";
    EXPECT_EQ(value(*bomb, kChargeFuse), 30) << "not even an explosive is defused";
    EXPECT_EQ(value(*c, kNpcVulnerable), -12) << "the hit stays";
}

TEST_F(CarverBladesTest, GlowsAreMadeWhileTheCarverIsOpenAndRideOnIt) {
    blade(1000, 1000, 100);
    Sprite* c = carver(700, 800);
    c->set_height(64);
    w.set(kBehave, 1);
    // Placed away from the carver so that its move to (700, 768) shows the ride. The carver's
    // position is its centre, so half its height of 64 comes off y. This glow also serves as the
    // size reference below.
    Sprite* glow = effect(kCarverGlowEffect, 0, 0);
    frames.frame_time = 1;
    run_blades();
    EXPECT_EQ(effects_with(kCarverGlowEffect), 3) << "two new glows";
    EXPECT_EQ(glow->exact_x, 700);
    EXPECT_EQ(glow->exact_y, 800 - 32);
    // The new glows, the outer then the inner, start over the carver's top
    // on the front layer, each at its frame, size, opacity and fade (the
    // glow made by the test keeps the image's own size).
    std::vector<const Sprite*> made;
    // The checks below rely on the visiting order: the outer glow must come first and the inner
    // second.
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) == kCarverGlowEffect && &e != glow) made.push_back(&e);
    });
    ASSERT_EQ(made.size(), 2u);
    const struct {
        int frame;
        double size, opacity, sub_opacity, resize;
        Color color;
    } glows[] = {{12, 0.4, 50, 300, 0, Color::white()}, {7, 0.3, 100, 400, 240, {255, 0, 0, 255}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "outer" : "inner");
        const Sprite& g = *made[i];
        EXPECT_EQ(g.exact_x, 700);
        EXPECT_EQ(g.exact_y, 800 - 32);
        EXPECT_EQ(layer_index_of(g), kLayerFront);
        EXPECT_EQ(g.get_frame(), glows[i].frame);
        EXPECT_FLOAT_EQ(g.get_scaled_width(), static_cast<float>(glows[i].size * glow->get_scaled_width()));
        EXPECT_FLOAT_EQ(g.get_scaled_height(), static_cast<float>(glows[i].size * glow->get_scaled_height()));
        EXPECT_EQ(value(g, kEffectsOpacity), glows[i].opacity);
        EXPECT_EQ(value(g, kEffectsSubOpacity), glows[i].sub_opacity);
        EXPECT_EQ(value(g, kEffectsResize), glows[i].resize);
        EXPECT_EQ(g.blend_color, glows[i].color);
    }
    run_blades();
    EXPECT_EQ(effects_with(kCarverGlowEffect), 3) << "half a second between glows";
}

// ---------------------------------------------------------------------------
// Parries.

TEST_F(CarverBladesTest, EachParryGivesItsCooldownAndSpinAndTheWrenchWins) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture the test and take it as a
        // parameter instead.
        void (*reach)(CarverBladesTest&);
        double cooldown;
        // The speed given by the parry, before the same tick's brake: 600 reads back as 600 - 2400
        // / 60 = 560. A 0 stands for no parry, and then the cooldown stays at its ready value of
        // 1.
        double spin;
    };
    const Case cases[] = {
        {"blast", [](CarverBladesTest& t) { t.hit_box(1050, 1000, 3); }, 20, 600},
        {"wrench swing", [](CarverBladesTest& t) { t.hit_box(1050, 1000, 1, kWrenchSwing); }, 15, 420},
        {"wrench spin and blast",
         [](CarverBladesTest& t) {
             t.hit_box(1050, 1000, 3);
             t.hit_box(1050, 1000, 1, kWrenchSpin);
         },
         15, 420},
        {"a hit box out of reach", [](CarverBladesTest& t) { t.hit_box(1200, 1000, 3); }, 1, 0},
        {"electric shock of kind 10", [](CarverBladesTest& t) { t.hit_box(1050, 1000, 10); }, 1, 0},
        {"shot", [](CarverBladesTest& t) { t.shot(kAimedShot, 1100, 1000); }, 6, 350},
        {"lit charged bomb",
         [](CarverBladesTest& t) { set_value(*t.shot(kPiercingShot, 1150, 1000), kObject142BombState, 3); }, 6, 400},
        {"gliding charged bomb", [](CarverBladesTest& t) { t.shot(kPiercingShot, 1150, 1000); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarverBladesTest& self = *this;
        blade(1000, 1000, 0);
        c.reach(self);
        // Ready, still and without acceleration, so any change found afterwards comes from the
        // parry.
        w.set(kBladesHitable, 1);
        w.set(kBlades, 0);
        w.set(kBladesAcc, 0);
        run_blades();
        EXPECT_NEAR(w.number(kBladesHitable), c.cooldown, 1e-9);
        // The drive and brake ran after the parry, at the parry's brake.
        EXPECT_NEAR(w.number(kBlades), c.spin == 0 ? 0 : c.spin - 2400.0 / 60, 1e-9);
        EXPECT_EQ(w.number(kBladesAcc), c.spin == 0 ? 0 : 2400);
        // A box or shot left behind would parry in the next case and hide its result.
        remove_all({kPartList, kRandomsList, kObject142List, kEffectsList});
    }
}

TEST_F(CarverBladesTest, AParrySparksTowardWhatItStruck) {
    blade(1000, 1000, 0);
    const Sprite* box = hit_box(1100, 1000, 3);
    // The angle runs from the blade to the box's centre in whole pixels, y before x as in atan2.
    // It has to be worked out the same way as in the step, or the truncated spark position could
    // differ by a pixel.
    const double g = degrees_atan2(double_to_int(box_centre_y(*box)) - 1000, double_to_int(box_centre_x(*box)) - 1000);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {20});
    // The spark's scatter (y first) and the parry's rate (1800 + r(201)) /
    // 1000 drawn at their tops.
    random_seed = level_frame::seed_for({{65, 64}, {65, 64}, {201, 200}});
    // The top draws fix the outcome: 64 gives a scatter of 64 - 32 = 32, and 200 gives a rate of
    // (1800 + 200) / 1000 = 2, the 2 expected in the sound below. Any other draw between seeding
    // and the parry would shift them.
    run_blades();
    // The spark lies 70 pixels from the blade toward the box's centre,
    // scattered over 64 pixels (here 32 past it each way).
    int sparks = 0;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (!e.is_animation("Explosion 1")) return;
        ++sparks;
        // For a centre level with the blade the angle is 0, giving x = 1000 + 70 + 32 = 1102 and y
        // = 1032.
        EXPECT_EQ(e.exact_x, std::trunc(1000 + 70 * cos_degrees(g) + 32));
        EXPECT_EQ(e.exact_y, std::trunc(1000 + 70 * sin_degrees(g) + 32));
        EXPECT_EQ(layer_index_of(e), kLayerFront);
    });
    EXPECT_EQ(sparks, 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{20, 2, -2}})) << "the parry's ring";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)})) << "from the blade";
}

TEST_F(CarverBladesTest, AShotParryEndsTheShotAndThePlayersHitsOnEnemies) {
    blade(1000, 1000, 0);
    // The negative type is parried like the positive one and also ends the positive far shot, so
    // the sign plays no part in the match.
    Sprite* s = shot(-kAimedShot, 1100, 1000);
    Sprite* far_shot = shot(kAimedShot, 3000, 1000);
    // At (200, 200) neither box can reach the blade, so its removal comes from the shot's parry
    // and not from a parry of its own.
    Sprite* box = hit_box(200, 200, 1);
    Sprite* against_player = hit_box(200, 200, 1);
    set_value(*against_player, kRandomsValue3, kHitPlayer);
    run_blades();
    EXPECT_EQ(value(*s, kObject142Life), 0);
    EXPECT_EQ(value(*far_shot, kObject142Life), 0) << "every shot of that kind";
    EXPECT_TRUE(is_destroyed(*box));
    EXPECT_FALSE(is_destroyed(*against_player));
}

TEST_F(CarverBladesTest, AChargedBombAtABladeBurstsWhenLitAndFizzlesWhenGliding) {
    blade(1000, 1000, 0);
    Sprite* lit = shot(kPiercingShot, 1150, 1000);
    // State 2 counts as lit, as state 3 does in the parry table.
    set_value(*lit, kObject142BombState, 2);
    Sprite* gliding = shot(kPiercingShot, 1150, 1000);
    run_blades();
    EXPECT_EQ(value(*lit, kObject142Life), 0);
    EXPECT_EQ(value(*gliding, kObject142Life), 100);
    EXPECT_EQ(value(*gliding, kObject142BombState), kBombFizzled);
    // The cooldown comes from the lit bomb alone; the parry table shows that a gliding one leaves
    // the value at 1.
    EXPECT_EQ(w.number(kBladesHitable), 6);
}

TEST_F(CarverBladesTest, ExplosivesAreDefusedAlsoWhileTheBladesCoolDown) {
    blade(1000, 1000, 0);
    Sprite* near = thrown_bomb(1100, 1000);
    Sprite* other_look = thrown_bomb(1100, 1000);
    set_value(*other_look, kBombSpriteLook, 3);
    // A value above 1 means that the blades are cooling down. It falls by 1 a tick, so 10 becomes
    // 9, and defusing neither waits for it nor restarts it.
    w.set(kBladesHitable, 10);
    run_blades();
    EXPECT_EQ(value(*near, kChargeFuse), 0);
    EXPECT_EQ(value(*other_look, kChargeFuse), 30);
    EXPECT_NEAR(w.number(kBladesHitable), 9, 1e-9);
    // A short cooldown ends at exactly 1.
    w.set(kBladesHitable, 1.5);
    run_blades();
    // Taking a full 1 from 1.5 would leave 0.5, below the ready value, so the result is held at 1.
    EXPECT_EQ(w.number(kBladesHitable), 1);
}

// ---------------------------------------------------------------------------
// The cut, the sparks and the loop.

TEST_F(CarverBladesTest, FastBladesCutTheNearPlayerOnceATickBeforeTheDefeat) {
    move_player(1000, 1048);
    // (blades, "act", player invincible, blade distance from the player's
    // point, hit boxes)
    const struct {
        // The reach ends between 61 and 63 pixels, and the cut needs a speed of at least 400. An
        // act of 500 or an invincible player prevents it even at distance 0.
        double blades, act, invincible, distance;
        int hits;
    } cases[] = {{400, 0, 0, 61, 1}, {400, 0, 0, 63, 0}, {399, 0, 0, 0, 0}, {400, 500, 0, 0, 0}, {400, 0, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.blades << " " << c.act << " " << c.invincible << " " << c.distance);
        // Two blades on the same spot would give two hits if the cut were made per blade.
        blade(1000 + c.distance, 1000);
        blade(1000 + c.distance, 1000);
        w.set(kBlades, c.blades);
        // Without acceleration the brake can't pull 400 below the threshold within the tick.
        w.set(kBladesAcc, 0);
        w.set(kAct, c.act);
        set_value(*player, kMotherInvincible, c.invincible);
        run_blades();
        EXPECT_EQ(player_hits(15), c.hits);
        remove_all({kPartList, kRandomsList});
    }
}

TEST_F(CarverBladesTest, FastBladesThrowOneSparkPerTwelveUnitsOfSpinAndSparksRideTheBlades) {
    Sprite* first = blade(1000, 1000, 0);
    Sprite* second = blade(1200, 1100, 0);
    Sprite* spark1 = effect(kCarverSparkEffect);
    Sprite* spark2 = effect(kCarverSparkEffect);
    Sprite* spark3 = effect(kCarverSparkEffect);
    w.set(kBlades, 2400);
    w.set(kBladesAcc, 0);
    w.set(kWheelSpin, 11);
    // The new spark's turn r(360) drawn at its top.
    random_seed = level_frame::seed_for({{360, 359}});
    run_blades();
    // The counter gains 2400 / 60 = 40 and pays 8 for the one spark made, so 11 ends at 43 and the
    // rest carries over to later ticks.
    EXPECT_NEAR(w.number(kWheelSpin), 11 + 40 - 8, 1e-9) << "one spark a tick at most";
    EXPECT_EQ(effects_with(kCarverSparkEffect), 4);
    // It leaves the first blade on the front layer as a small bright-yellow
    // flash at frame 28, turned by the draw, growing while it fades.
    const Sprite* spark = nullptr;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) == kCarverSparkEffect && &e != spark1 && &e != spark2 && &e != spark3) spark = &e;
    });
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->exact_x, 1000);
    EXPECT_EQ(spark->exact_y, 1000);
    EXPECT_EQ(layer_index_of(*spark), kLayerFront);
    EXPECT_TRUE(spark->is_animation("Default2"));
    EXPECT_EQ(spark->get_frame(), 28);
    // The filter packs red in its lowest byte: 255 + 252 * 256 + 87 * 65536 = 5766399.
    EXPECT_EQ(spark->blend_color, (Color{255, 252, 87, 255})) << "filter 5766399";
    EXPECT_FLOAT_EQ(spark->get_scaled_width(), 0.8f * spark1->get_scaled_width());
    EXPECT_FLOAT_EQ(spark->get_scaled_height(), 0.8f * spark1->get_scaled_height());
    EXPECT_EQ(value(*spark, kEffectsResize), 800);
    EXPECT_EQ(value(*spark, kEffectsOpacity), 150);
    EXPECT_EQ(value(*spark, kEffectsSubOpacity), 1500);
    EXPECT_EQ(spark->get_angle(), 359);
    // Sparks are dealt to the blades in turn: first, second, then first again for the third spark.
    EXPECT_EQ(spark1->exact_x, first->exact_x);
    EXPECT_EQ(spark2->exact_x, second->exact_x);
    EXPECT_EQ(spark2->exact_y, second->exact_y);
    EXPECT_EQ(spark3->exact_x, first->exact_x) << "round the blades again";
    // Just under the speed of 400 that the cut needs too. The counter is put back to 11 so that
    // any gain would show.
    w.set(kBlades, 399);
    w.set(kWheelSpin, 11);
    run_blades();
    EXPECT_EQ(w.number(kWheelSpin), 11) << "slow blades neither count nor spark";
}

TEST_F(CarverBladesTest, TheLoopStartsWithTheSpinFollowsItAndStopsWithIt) {
    level_frame::TestSoundBank sounds;
    sounds.add_sound(88);
    Sprite* b = blade(1500, 1000, 0);
    w.set(kBaseFxVolume, 1);
    w.set(kBlades, 1000);
    run_blades();
    // A reference to the live channel, so the checks after later ticks see its new state.
    const Channel& loop = AudioManager::channels[2];
    EXPECT_TRUE(AudioManager::is_channel_playing(2));
    // The channel holds the sound's number less one.
    EXPECT_EQ(loop.sound, 88 - 1);
    EXPECT_TRUE(w.has(kTrainy2));
    // The rate is the speed's size over 2000: 1000 gives 0.5 and, further down, -1200 gives 0.6,
    // so the direction of spin doesn't matter.
    EXPECT_FLOAT_EQ(static_cast<float>(loop.frequency), 0.5f);
    EXPECT_DOUBLE_EQ(loop.pan, sound_pan(frames, b->exact_x));
    // Without a divisor the pan is left as it was.
    set_global(frames, kGlobalPanDivisor, 0);
    // A marker value that the next tick would overwrite if it still set the pan.
    AudioManager::set_channel_pan(2, 0.25);
    w.set(kBlades, -1200);
    run_blades();
    EXPECT_DOUBLE_EQ(loop.pan, 0.25);
    EXPECT_FLOAT_EQ(static_cast<float>(loop.frequency), 0.6f);
    w.set(kBlades, 0);
    run_blades();
    EXPECT_FALSE(w.has(kTrainy2));
    EXPECT_FALSE(AudioManager::is_channel_playing(2));
}

// Unlike the test above, this one leaves the effects volume unset. The sound is there and the
// speed is the same, so the volume is what keeps the loop from starting.
TEST_F(CarverBladesTest, WithSoundEffectsOffTheLoopNeverStarts) {
    level_frame::TestSoundBank sounds;
    sounds.add_sound(88);
    blade();
    w.set(kBlades, 1000);
    run_blades();
    EXPECT_FALSE(AudioManager::is_channel_playing(2));
    EXPECT_FALSE(w.has(kTrainy2));
}

}  // namespace carver_blades_test
