/*
 * Tests run_tower_encounters for two NPC kinds, the watchman and the crawler. An NPC is placed
 * with "set" 1, and one run sets it up and makes its partner objects: a laser and a base for the
 * watchman, a body for the crawler. Partners carry the NPC's id, and later runs use it to pair
 * them, so several tests keep more than one group alive at once. Most tests then write a clock or
 * state value straight into a partner, run once and read the outcome. Tables of cases destroy
 * their objects and advance the tick between rows, because made() reports what the last tick
 * created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object1.h"
#include "game/definitions/values/object12.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/routines.h"
#include "game/events/level_objects/effect_helpers.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace tower_enemies_test {

using tower_mountain_test::TowerMountainFixture;

class TowerEnemiesTest : public ::testing::Test, public TowerMountainFixture {
protected:
    // Gives each list still pictures under the animation names the code asks for, such as "Shock"
    // for the crawler's body and "Pink Electric" for its effect, so that is_animation can tell
    // them apart.
    TowerEnemiesTest() {
        level_frame::install_test_content({
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kObject12List, level_frame::still_animations({"Default"}, 20)},
            {kHudItemList, level_frame::still_animations({"Default"}, 20)},
            {kShockCrawlerBodyList, level_frame::still_animations({"Default", "Walk", "Shock"}, 4)},
            {kEffectsList, level_frame::still_animations({"Default", "Pink Electric"}, 80)},
        });
        init_parameter_keys(frames);
        set_string(*controller, kLevelControllerStrRoom, "12+");
    }

    // A kind's NPC as the room loader leaves it: "set" 1, its id, its
    // position in "x" and "y", its display angle and its data.
    Sprite* placed(double type, double id, int x, int y, float angle, const char* data) {
        // The set-up only picks up an NPC whose "set" is 1 and raises the value to 2, so a test
        // that wants one left alone has to write 0 afterwards.
        Sprite* n = npc(type, x, y);
        set_value(*n, kNpcSet, 1);
        set_value(*n, kNpcId, id);
        set_value(*n, kNpcX, x);
        set_value(*n, kNpcY, y);
        set_value(*n, kNpcDirection, 1);
        n->set_angle(angle);
        set_string(*n, kNpcStrData, data);
        return n;
    }
    // The only instance of the list made on the last tick.
    Sprite* only_made(int list) {
        // Call it before the next next_tick, or the list is already empty. The size is checked
        // with EXPECT because the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer; a failed check can therefore be followed by a null
        // result.
        const std::vector<Sprite*> list_made = made(list);
        EXPECT_EQ(list_made.size(), 1u);
        return list_made.empty() ? nullptr : list_made[0];
    }
    // Blue is left out of the test for red, and red out of the test for white; green alone already
    // separates the two states.
    static bool red(const FrameObject& o) { return o.blend_color.r == 255 && o.blend_color.g == 0; }
    static bool white(const FrameObject& o) { return o.blend_color.g == 255 && o.blend_color.b == 255; }
};

// ---------------------------------------------------------------------------
// The watchman (type 25): its head, its base and its laser.

class WatchmanTest : public TowerEnemiesTest {
protected:
    // A watchman set up by its group; its head at (x, y) facing right once
    // set up, its base 40 pixels behind, its laser at its placed spot.
    struct Watchman {
        // Plain pointers to sprites owned by the scene. A test that destroys them must not use the
        // struct after the tick moves on.
        Sprite* head;
        Sprite* base;
        Sprite* laser;
    };
    Watchman watchman(double id, int x, int y, const char* data = "0,0,0,0,0,0") {
        // Placed 40 pixels short because the set-up steps the head 40 forward along its angle of
        // 0. Asking for x 400 places it at 360, moves it to 400 and leaves the base at 360, which
        // is the origin the burst tests measure from.
        Sprite* head = placed(kTowerWatchmanNpc, id, x - 40, y, 0, data);
        run_tower_encounters(frames);
        Watchman w{head, only_made(kObject12List), only_made(kHudItemList)};
        // Moves past the set-up tick, so that later calls of made() list only what the tested run
        // creates.
        next_tick();
        return w;
    }
    // An electric burst at (x, y).
    Sprite* burst(int x, int y) {
        Sprite* b = make(kEffectsList, x, y);
        set_value(*b, kEffectsType, kElectricBurstEffect);
        return b;
    }
};

TEST_F(WatchmanTest, ANewWatchmanTakesItsLaserAndBaseFromItsDataAndStepsForward) {
    // The six numbers are, in order, the laser's base angle, sweep speed, sweep amplitude, shown
    // time, hidden time and sweep phase. The laser keeps four of them, while the two times go to
    // the base, which runs the blinking.
    Sprite* head = placed(kTowerWatchmanNpc, 7, 500, 300, 90, "30,60,45,100,50,15");
    Sprite* waiting = placed(kTowerWatchmanNpc, 8, 700, 300, 0, "1,2,3,4,5,6");
    // The second watchman has complete data but is not ready. It must produce no laser or base,
    // which only_made proves by finding a single one of each.
    set_value(*waiting, kNpcSet, 0);
    run_tower_encounters(frames);
    Sprite* laser = only_made(kHudItemList);
    Sprite* base = only_made(kObject12List);
    ASSERT_TRUE(laser != nullptr && base != nullptr) << "nothing is made for an NPC whose \"set\" is not 1";
    EXPECT_EQ(value(*laser, kLaserId), 7);
    EXPECT_EQ(value(*laser, kHudItemKind), kRotatingLaser) << "the level objects sweep it";
    EXPECT_EQ(value(*laser, kLaserBaseAngle), 30);
    EXPECT_EQ(value(*laser, kLaserSweepSpeed), 60);
    EXPECT_EQ(value(*laser, kLaserAmplitude), 45);
    EXPECT_EQ(value(*laser, kLaserSweepPhase), 15);
    // The laser stays at the spot where the NPC was placed; only the head takes the step forward.
    EXPECT_EQ(laser->get_x(), 500);
    EXPECT_EQ(layer_index_of(*laser), kLayerSprites);
    EXPECT_EQ(value(*base, kObject12NpcId), 7);
    EXPECT_EQ(value(*base, kWatchmanBaseLaserShown), 100);
    EXPECT_EQ(value(*base, kWatchmanBaseLaserHidden), 50);

    EXPECT_EQ(value(*head, kNpcSet), 2);
    EXPECT_EQ(value(*waiting, kNpcSet), 0);
    EXPECT_EQ(head->get_frame(), 4);
    EXPECT_EQ(head->get_scaled_width(), 40);
    for (auto [k, want] : {std::pair{kNpcMaxHealth, 80.0}, {kNpcHealth, 80.0}, {kNpcQuads, 8.0}, {kNpcUsurpY, 32.0},
                           {kNpcStompable, 0.0}, {kNpcVulnerable, 1.0}}) {
        EXPECT_EQ(value(*head, k), want) << "value " << k;
    }
    EXPECT_EQ(string(*head, kNpcStrWeaknesses), "0,0,0,1,1,1,0,0,0,-1,0");
    EXPECT_EQ(kind_weaknesses(frames), "0,0,0,1,1,1,0,0,0,-1,0");
    EXPECT_EQ(string(*head, kNpcStrWeakMulti), "0,0,0,-0.75");
    // Forward along its angle of 90: straight down, x exactly kept.
    EXPECT_EQ(value(*head, kNpcX), 500);
    EXPECT_EQ(value(*head, kNpcY), 340);
    EXPECT_EQ(head->exact_y, 340);
}

TEST_F(WatchmanTest, EachBaseTurnsWithItsOwnLaserAndSitsBehindItsOwnHead) {
    // Two complete watchmen live side by side, so a base paired with the wrong laser or head would
    // show up as a wrong angle or position.
    Watchman a = watchman(1, 400, 300);
    Watchman b = watchman(2, 800, 300);
    a.laser->set_angle(30);
    b.laser->set_angle(200);
    // Without health the second base keeps its angle of 0 instead of turning to 200 - 90 = 110,
    // yet it is still placed behind its head.
    set_value(*b.head, kNpcHealth, 0);
    // A spoiled weakness string has to be back at the kind's own value after one run, so the
    // string is written anew on runs after the set-up too.
    set_string(*a.head, kNpcStrWeaknesses, "9");
    run_tower_encounters(frames);
    EXPECT_FLOAT_EQ(a.base->get_angle(), 300) << "30 less 90, wrapped";
    EXPECT_FLOAT_EQ(b.base->get_angle(), 0) << "a base whose head has no health left is not turned";
    EXPECT_EQ(a.base->get_x(), 360);
    EXPECT_EQ(a.base->get_y(), 300);
    EXPECT_EQ(b.base->get_x(), 760) << "but still placed";
    EXPECT_TRUE(white(*b.base));
    EXPECT_EQ(string(*a.head, kNpcStrWeaknesses), "0,0,0,1,1,1,0,0,0,-1,0");
    // Facing down, the head has its base 40 pixels above it: x returns to 400 and y becomes 300 -
    // 40 = 260.
    a.head->set_angle(90);
    run_tower_encounters(frames);
    EXPECT_EQ(a.base->get_x(), 400) << "the arm points away from the head's angle";
    EXPECT_EQ(a.base->get_y(), 260);
}

TEST_F(WatchmanTest, OnlyTheFirstElectricBurstWithinReachStunsTheBase) {
    struct Case {
        int first_dx;
        int second_dx;  // 0: no second burst
        bool stunned;
    };
    // The base stands at 360 and the reach of 140 pixels is inclusive. In the third row the first
    // burst is out of reach and the second only 10 pixels away, but the second is not considered,
    // so there is no stun.
    for (const Case& c : {Case{140, 0, true}, Case{141, 0, false}, Case{300, 10, false}, Case{10, 300, true}}) {
        Watchman w = watchman(3, 400, 300);
        Sprite* first = burst(360 + c.first_dx, 300);
        Sprite* second = c.second_dx != 0 ? burst(360 + c.second_dx, 300) : nullptr;
        run_tower_encounters(frames);
        // The stun already counts down on the run that starts it, so the first value seen is 349.
        EXPECT_EQ(value(*w.base, kWatchmanBaseStun), c.stunned ? 349 : 0) << c.first_dx << " " << c.second_dx;
        EXPECT_EQ(value(*w.laser, kLaserFrozen), c.stunned ? 1 : 0);
        EXPECT_EQ(w.laser->is_visible(), !c.stunned);
        for (FrameObject* o : {static_cast<FrameObject*>(w.head), static_cast<FrameObject*>(w.base),
                               static_cast<FrameObject*>(w.laser), static_cast<FrameObject*>(first),
                               static_cast<FrameObject*>(second)}) {
            // The objects of this row must be gone before the next one, or its base would be
            // measured against an old burst. The pointer is null in rows without a second burst.
            if (o != nullptr) o->destroy();
        }
        next_tick();
    }
}

// A room of watchmen: every base is measured against the same first burst,
// the one near the first base, though a later burst lies beside the second.
TEST_F(WatchmanTest, EachBaseOfACrowdIsMeasuredAgainstTheFirstBurst) {
    Watchman a = watchman(4, 400, 300);
    Watchman b = watchman(5, 800, 300);
    // An effect of another type, made first and lying right on the second base. It must be passed
    // over when the first burst is looked for.
    Sprite* other = make(kEffectsList, 760, 300);
    set_value(*other, kEffectsType, kElectricBurstEffect + 1);
    // This burst is 0 pixels from the first base and 400 from the second. The one made after it
    // lies on the second base but does not count.
    burst(360, 300);
    burst(760, 300);
    run_tower_encounters(frames);
    EXPECT_EQ(value(*a.base, kWatchmanBaseStun), 349);
    EXPECT_EQ(value(*b.base, kWatchmanBaseStun), 0);
    EXPECT_EQ(value(*a.laser, kLaserFrozen), 1);
    EXPECT_EQ(value(*b.laser, kLaserFrozen), 0);
}

TEST_F(WatchmanTest, AStunThrowsTenSparksASecondIgnoresBurstsAndEndsWithAFlash) {
    level_frame::TestSoundBank bank;
    bank.add_sound(83);
    bank.add_sound(18);
    working(frames).set(kBaseFxVolume, 1);
    Watchman w = watchman(4, 400, 300);
    // 40 pixels from the base and kept alive to the end, so it could stun the base at any time. It
    // therefore tests both that a running stun ignores it and that a finished one does not.
    Sprite* near = burst(400, 300);
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    set_global(frames, kGlobalPanDivisor, 1);  // both sounds from the base
    run_tower_encounters(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(83), (level_frame::TestSoundBank::Heard{83, 3, 0})) << "the stun's buzz";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(83), sound_pan(frames, w.base->exact_x));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(18), -1);
    // Leaves the tick in which the stun began, so the loop below counts only sparks made by its
    // own runs.
    next_tick();
    int sparks = 0;
    // Run t leaves 350 - t on the stun clock, so the loop ends at 1 with the laser still hidden.
    // Sparks fall on ticks 6, 12 and so on up to 348, which makes 348 / 6 = 58.
    for (int t = 2; t <= 349; ++t) {
        run_tower_encounters(frames);
        for (Sprite* spark : made(kEffectsList)) {
            ++sparks;
            EXPECT_EQ(value(*spark, kEffectsOpacity), 200);
            // Up to 34 before the base's centre and 70 after it, the base
            // itself shaking by up to 2 since.
            EXPECT_GE(spark->get_x() - box_centre_x(*w.base), -37);
            EXPECT_LE(spark->get_x() - box_centre_x(*w.base), 73);
            EXPECT_GE(spark->get_y() - box_centre_y(*w.base), -37);
            EXPECT_LE(spark->get_y() - box_centre_y(*w.base), 73);
        }
        next_tick();
    }
    EXPECT_EQ(sparks, 58) << "one every sixth tick of the first 349";
    EXPECT_EQ(value(*w.base, kWatchmanBaseStun), 1) << "the burst beside it did not stun it again";
    EXPECT_FALSE(w.laser->is_visible());
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    // The middle and the x are taken before the last run, because the flash and its sound are
    // expected where the base stands at this moment, and the run places the base again.
    const double centre_x = box_centre_x(*w.base);
    const double centre_y = box_centre_y(*w.base);
    const double base_x = w.base->exact_x;
    // The last tick of the stun: the clock goes from 1 to 0, the laser reappears and the flash is
    // made, while the freeze on the sweep lasts one run longer.
    run_tower_encounters(frames);
    EXPECT_EQ(value(*w.base, kWatchmanBaseStun), 0);
    EXPECT_TRUE(w.laser->is_visible());
    EXPECT_EQ(value(*w.laser, kLaserFrozen), 1) << "the sweep stays still until the next tick";
    ASSERT_EQ(made(kEffectsList).size(), 1u) << "the flash";
    const Sprite& flash = *made(kEffectsList)[0];
    EXPECT_EQ(value(flash, kEffectsOpacity), 75);
    EXPECT_EQ(flash.exact_x, centre_x) << "on the base's middle";
    EXPECT_EQ(flash.exact_y, centre_y);
    EXPECT_EQ(flash.layer->index, kLayerFront);
    EXPECT_EQ(value(flash, kEffectsResize), -1800);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 300);
    EXPECT_EQ(flash.get_frame(), 52);
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.75f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.75f * object_type(kEffectsList).height);
    // The number holds blue in its highest byte and red in its lowest: 254 * 65536 + 224 * 256 +
    // 161 = 16703649.
    EXPECT_EQ((std::vector<int>{flash.blend_color.r, flash.blend_color.g, flash.blend_color.b}),
              (std::vector<int>{161, 224, 254}))
        << "filter 16703649";
    EXPECT_EQ(level_frame::TestSoundBank::heard(18), (level_frame::TestSoundBank::Heard{18, 4, -5}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(18), sound_pan(frames, base_x));
    next_tick();
    // The burst was never removed, so the first run after the stun begins a new one, again at 349.
    run_tower_encounters(frames);
    EXPECT_EQ(value(*w.base, kWatchmanBaseStun), 349) << "the burst still beside it stuns it again";
    near->destroy();
}

// A stunned base throws a spark every 6 ticks onto Front: turned 90 r(4),
// on frame 68 + r(3), and -r(35) + r(71) off the base's middle down, then
// across. Each row takes some of its draws to their tops.
TEST_F(WatchmanTest, AStunSparkReachesTheTopsOfItsDraws) {
    // Marks the results a row does not look at. It lies far outside the angles, frames and offsets
    // used here, so it cannot be taken for an expected value.
    constexpr double kNotRead = -1000;
    struct Case {
        const char* what;
        // Each pair is the range of a draw and the number it has to give: {4, 3} means that r(4)
        // yields 3.
        level_frame::Draws draws;
        double angle, frame;
        double down, across;
    };
    const Case cases[] = {
        {"turned and framed", {{4, 3}, {3, 2}}, 270, 70, kNotRead, kNotRead},
        {"down", level_frame::draws_after(2, {{35, 34}, {71, 70}}), kNotRead, kNotRead, -34 + 70, kNotRead},
        {"across", level_frame::draws_after(4, {{35, 34}, {71, 70}}), kNotRead, kNotRead, kNotRead, -34 + 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watchman w = watchman(7, 400, 300);
        run_tower_encounters(frames);  // the base turned with its laser
        next_tick();
        // A stun is written in directly, without a burst. With the spark clock at 5, the next run
        // is the sixth tick and throws exactly one spark.
        set_value(*w.base, kWatchmanBaseStun, 100);
        set_value(*w.base, kWatchmanBaseSparkClock, 5);
        const double centre_x = box_centre_x(*w.base);
        const double centre_y = box_centre_y(*w.base);
        // Seeded directly before the run, because any draw made in between would shift the
        // sequence and the wanted numbers would land on other values.
        random_seed = level_frame::seed_for(c.draws);
        run_tower_encounters(frames);
        const std::vector<Sprite*> sparks = made(kEffectsList);
        ASSERT_EQ(sparks.size(), 1u);
        const Sprite& spark = *sparks[0];
        EXPECT_EQ(spark.layer->index, kLayerFront);
        if (c.angle != kNotRead) {
            EXPECT_FLOAT_EQ(spark.get_angle(), c.angle);
            EXPECT_EQ(spark.get_frame(), c.frame);
        }
        // Half an effect's size, fading by 1200 and growing by 200.
        EXPECT_FLOAT_EQ(spark.get_scaled_width(), 0.5f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(spark.get_scaled_height(), 0.5f * object_type(kEffectsList).height);
        EXPECT_EQ((std::vector<double>{value(spark, kEffectsOpacity), value(spark, kEffectsSubOpacity),
                                       value(spark, kEffectsResize)}),
                  (std::vector<double>{200, 1200, 200}));
        if (c.down != kNotRead) {
            EXPECT_EQ(spark.exact_y, centre_y + c.down);
        }
        if (c.across != kNotRead) {
            EXPECT_EQ(spark.exact_x, centre_x + c.across);
        }
        for (Sprite* o : {w.head, w.base, w.laser}) o->destroy();
        next_tick();
    }
}

TEST_F(WatchmanTest, TheLaserBlinksOnItsCycleAndAZeroShownTimeStopsTheCycle) {
    // The shown time is the fourth number and the hidden time the fifth. The steady watchman has 0
    // and 2 and must stay lit with its clock at 0; the blinking one has 3 and 2.
    Watchman steady = watchman(6, 800, 300, "0,0,0,0,2,0");
    Watchman blinking = watchman(5, 400, 300, "0,0,0,3,2,0");
    std::vector<int> shown;
    for (int t = 0; t < 10; ++t) {
        run_tower_encounters(frames);
        shown.push_back(blinking.laser->is_visible());
        EXPECT_TRUE(steady.laser->is_visible());
    }
    // The pattern repeats after 3 + 2 = 5 runs. The third run already hides the laser, so each
    // group of five reads as two lit and three dark.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 0, 0, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(value(*steady.base, kWatchmanBaseBlinkClock), 0);
}

TEST_F(WatchmanTest, HurtShakesTheBaseRedDyingTakesTheLaserAndExplodingTheBase) {
    struct Case {
        double vulnerable;
        bool red, laser_gone, base_gone;
    };
    // Four points along the way to the end: -10 is inside the red window, -25 just past it, -100
    // removes the laser and brings the base to the front, and -110 removes the base too.
    for (const Case& c : {Case{-10, true, false, false}, Case{-25, false, false, false},
                          Case{-100, false, true, false}, Case{-110, false, true, true}}) {
        Watchman w = watchman(9, 400, 300);
        set_value(*w.head, kNpcVulnerable, c.vulnerable);
        // The shake's draws, down then across, at the tops of r(17).
        random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
        run_tower_encounters(frames);
        EXPECT_EQ(red(*w.base), c.red) << c.vulnerable;
        // A draw from r(17) runs from 0 to 16 and is centred by taking off 8, so the top draw
        // moves the base by 16 - 8 = 8. A dying base shakes by the same amount as a hurt one, but
        // without turning red.
        EXPECT_EQ(w.base->get_x(), 360 + (c.red || c.laser_gone ? 8 : 0)) << c.vulnerable;
        EXPECT_EQ(w.base->get_y(), 300 + (c.red || c.laser_gone ? 8 : 0)) << c.vulnerable;
        EXPECT_EQ(is_destroyed(*w.laser), c.laser_gone) << c.vulnerable;
        EXPECT_EQ(is_destroyed(*w.base), c.base_gone) << c.vulnerable;
        if (c.laser_gone) {
            EXPECT_EQ(layer_index_of(*w.base), kLayerFront);
        }
        for (Sprite* o : {w.head, w.base, w.laser}) o->destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// The crawler (type 26).

class CrawlerTest : public TowerEnemiesTest {
protected:
    CrawlerTest() {
        // The floor runs from x 0 to 1000 with its top at kFloorTop. The test of the surface's end
        // depends on that right edge.
        floor = make(kObstacleList, 0, kFloorTop, kLayerCollisions);
        floor->set_width(1000);
        floor->set_height(100);
    }
    static constexpr int kFloorTop = 400;
    // A crawler this high stands clear of the floor and finds it 6 pixels
    // down.
    static constexpr int kAboveFloor = kFloorTop - 50;
    Sprite* floor = nullptr;

    // A crawler set up by its group, its NPC at (x, y) and its body joined.
    struct Crawler {
        Sprite* npc;
        Sprite* body;
    };
    Crawler crawler(double id, int x, int y, float angle = 0, const char* data = "0") {
        // Data of "0" names no times or speed, so the body falls back on the defaults for the
        // current mode switch.
        Sprite* n = placed(kTowerCrawlerNpc, id, x, y, angle, data);
        run_tower_encounters(frames);
        Crawler c{n, only_made(kShockCrawlerBodyList)};
        next_tick();
        return c;
    }
    // A crawler on the floor that stands still (its lock set) and charges
    // in kCharge ticks, then shocks for kShock.
    Crawler still_crawler(double id, int x) {
        Crawler c = crawler(id, x, kFloorTop - 48);
        // The lock keeps the crawler from moving, so its position stays known while the clocks
        // run. On screen and hurtful are set because it neither charges nor hits without them;
        // tests take one away to show this.
        set_value(*c.body, kShockCrawlerLocked, 1);
        set_value(*c.body, kShockCrawlerChargeTicks, kCharge);
        set_value(*c.body, kShockCrawlerShockTicks, kShock);
        set_value(*c.npc, kNpcOnScreen, 1);
        set_value(*c.npc, kNpcHurtful, 1);
        return c;
    }
    // Short times keep the cycle within a few runs: charging up to a clock of 3, shocking up to 3
    // + 2 = 5.
    static constexpr double kCharge = 3;
    static constexpr double kShock = 2;
    // Counts the hit areas against the player made on the last tick. Both values are compared
    // because the list could also hold objects of another use; each match adds 1.
    int hit_boxes() {
        int n = 0;
        for (Sprite* box : made(kRandomsList)) {
            n += value(*box, kRandomsValue2) == 10 && value(*box, kRandomsValue3) == kHitPlayer;
        }
        return n;
    }
};

TEST_F(CrawlerTest, ANewCrawlerTakesItsSurfaceFromItsAngleAndItsDefaultsFromTheModeSwitch) {
    struct Case {
        float angle;
        double mode;
        const char* data;
        double stompable, offset_x, offset_y;
        double top_speed, charge, shock;
    };
    // Angles 0, 180, 90 and 270 stand for floor, ceiling and the two walls, and only the floor
    // makes the crawler stompable. The last row's data gives charge 120, shock 80 and top speed
    // 250, which win over the defaults of 150, 150 and 500 that mode 1 gives in the row before.
    for (const Case& c : {Case{0, 0, "0", 1, 0, 0, 300, 150, 100}, Case{180, 0, "0", 0, 0, -2, 300, 150, 100},
                          Case{90, 1, "0", 0, -2, 0, 500, 150, 150}, Case{270, 1, "0,120,80,250", 0, 0, 0, 250, 120, 80}}) {
        set_global(frames, kGlobalDifficulty, c.mode);
        Sprite* n = placed(kTowerCrawlerNpc, 20, 500, 300, c.angle, c.data);
        run_tower_encounters(frames);
        Sprite* body = only_made(kShockCrawlerBodyList);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(value(*body, kEnemyBodyNpcId), 20);
        EXPECT_FLOAT_EQ(body->get_angle(), c.angle);
        EXPECT_EQ(value(*n, kNpcStompable), c.stompable) << c.angle;
        EXPECT_EQ(value(*body, kShockCrawlerOffsetX), c.offset_x) << c.angle;
        EXPECT_EQ(value(*body, kShockCrawlerOffsetY), c.offset_y) << c.angle;
        // The NPC moves opposite to the body's offset. At angle 90 the offset is -2, so the NPC
        // goes to 500 + 2 = 502 and the body, with the offset added, is back at 500.
        EXPECT_EQ(value(*n, kNpcX), 500 - c.offset_x) << "the NPC stands out from a wall";
        EXPECT_EQ(value(*n, kNpcY), 300 - c.offset_y) << "or down from a ceiling";
        EXPECT_EQ(value(*body, kShockCrawlerTopSpeed), c.top_speed) << c.angle;
        EXPECT_EQ(value(*body, kShockCrawlerChargeTicks), c.charge) << c.angle;
        EXPECT_EQ(value(*body, kShockCrawlerShockTicks), c.shock) << c.angle;
        for (auto [k, want] : {std::pair{kNpcWidth, 48.0}, {kNpcQuads, 5.0}, {kNpcMaxHealth, 30.0}, {kNpcHealth, 30.0},
                               {kNpcVulnerable, 1.0}, {kNpcUsurper, 1.0}, {kNpcDeathStyle, 1.0}, {kNpcSeeMe, 1.0}}) {
            EXPECT_EQ(value(*n, k), want) << "value " << k;
        }
        EXPECT_EQ(string(*n, kNpcStrWeaknesses), "1,1,1,1,1,1,50,1,1,1,1");
        // Removed before the next row, because only_made expects a single body and a leftover NPC
        // would keep being run.
        n->destroy();
        body->destroy();
        next_tick();
    }
}

TEST_F(CrawlerTest, TheBodyFollowsItsNpcAtTwiceItsImageMirroredByDirection) {
    // Upside down at angle 180: the set-up moves the NPC 2 pixels down, and the body's offset of
    // -2 cancels this when it is placed.
    Crawler c = crawler(21, 300, kFloorTop - 48, 180);
    set_value(*c.body, kShockCrawlerLocked, 1);
    // The half pixel shows the rounding: 310.5 with a horizontal offset of 0 puts the body at 311.
    set_value(*c.npc, kNpcX, 310.5);
    set_value(*c.npc, kNpcDirection, -1);
    run_tower_encounters(frames);
    EXPECT_EQ(c.body->get_x(), 311);
    EXPECT_EQ(c.body->get_y(), kFloorTop - 48 + 2 - 2) << "the ceiling's offset takes back the NPC's";
    EXPECT_FLOAT_EQ(c.body->get_scaled_width(), -64);
    EXPECT_FLOAT_EQ(c.body->get_scaled_height(), 64);
    EXPECT_TRUE(white(*c.body));
}

TEST_F(CrawlerTest, ItChargesOnlyOnScreenAndOnItsSurface) {
    struct Case {
        double onscreen, stompable, clock;
    };
    // Only a stompable value of exactly 1 lets the clock run; 0 and 2 both hold it still, as does
    // being off screen.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 0}, Case{1, 2, 0}, Case{1, 1, 1}}) {
        Crawler cr = still_crawler(22, 300);
        set_value(*cr.npc, kNpcOnScreen, c.onscreen);
        set_value(*cr.npc, kNpcStompable, c.stompable);
        run_tower_encounters(frames);
        EXPECT_EQ(value(*cr.body, kShockCrawlerClock), c.clock) << c.onscreen << " " << c.stompable;
        cr.npc->destroy();
        cr.body->destroy();
        next_tick();
    }
}

TEST_F(CrawlerTest, AChargedCrawlerShocksOnceWithOneEffectAndGoesBackToCharging) {
    Crawler c = still_crawler(23, 300);
    std::vector<Sprite*> effects;
    // With a charge of 3 and a shock of 2 the clock goes 1, 2, then 4 on the third run, where both
    // the charge and the shock step count. The fourth run reaches 3 + 2 = 5, which ends the shock
    // and resets the clock to 0.
    for (int t = 1; t <= 4; ++t) {
        run_tower_encounters(frames);
        // Gathered over the whole cycle and not just on the tick of the shock, so a second effect
        // on the fourth run would be noticed.
        for (Sprite* e : made(kEffectsList)) effects.push_back(e);
        if (t == 3) {
            EXPECT_TRUE(c.body->is_animation("Shock"));
            EXPECT_EQ(value(*c.body, kShockCrawlerClock), 4) << "the charge and the shock clock both ran";
            // During the shock the crawler has its own weakness string and can be neither stomped
            // nor usurped. The checks after the loop make sure that these three are restored with
            // it.
            EXPECT_EQ(string(*c.npc, kNpcStrWeaknesses), "0,0,1,0,0,0,50,0,0,0,0");
            EXPECT_EQ(value(*c.npc, kNpcStompable), 0);
            EXPECT_EQ(value(*c.npc, kNpcUsurper), 0);
        }
        next_tick();
    }
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(value(*effects[0], kEffectsType), kChargeNodeEffect);
    EXPECT_EQ(value(*effects[0], kCrawlerShockOwner), 23);
    EXPECT_EQ(value(*effects[0], kCrawlerShockTime), kShock);
    EXPECT_TRUE(effects[0]->is_animation("Pink Electric"));
    EXPECT_EQ(effects[0]->get_x(), 300);
    EXPECT_EQ(effects[0]->get_y(), kFloorTop - 48 - 24) << "24 pixels off the floor";
    EXPECT_EQ(effects[0]->layer->index, kLayerSprites);
    EXPECT_TRUE(c.body->is_animation("Default"));
    EXPECT_EQ(value(*c.body, kShockCrawlerClock), 0);
    EXPECT_EQ(string(*c.npc, kNpcStrWeaknesses), "1,1,1,1,1,1,50,1,1,1,1");
    EXPECT_EQ(value(*c.npc, kNpcStompable), 1);
    EXPECT_EQ(value(*c.npc, kNpcUsurper), 1);
}

TEST_F(CrawlerTest, AtTheSurfacesEndItTurnsPausesAndSpeedsUpAgainFromRest) {
    // At speed 300 a run moves 300 / 60 = 5 pixels, from 950 to 955. One width of 48 ahead is then
    // 1003, past the floor's end at 1000, whereas 950 + 48 = 998 would still have been on it.
    Crawler c = crawler(24, 950, kAboveFloor);
    set_value(*c.body, kShockCrawlerSpeed, 300);
    run_tower_encounters(frames);
    EXPECT_EQ(value(*c.npc, kNpcX), 955);
    EXPECT_EQ(value(*c.body, kShockCrawlerHeading), 180) << "one width ahead there is no floor";
    EXPECT_EQ(value(*c.body, kShockCrawlerPause), 10);
    EXPECT_EQ(c.npc->get_x(), 955) << "back where it crawled to";
    EXPECT_EQ(c.npc->get_y(), kAboveFloor);
    EXPECT_TRUE(c.body->is_animation("Walk"));
    // The pause of 10 set by the first run has 9 runs taken off here, so the crawler still stands.
    // The run after these is the first to move again.
    for (int t = 0; t < 9; ++t) run_tower_encounters(frames);
    EXPECT_EQ(value(*c.npc, kNpcX), 955) << "paused";
    EXPECT_EQ(value(*c.body, kShockCrawlerSpeed), 0);
    EXPECT_TRUE(c.body->is_animation("Default"));
    run_tower_encounters(frames);
    // The speed grows by a thirtieth of the top speed on each run, 300 / 30 = 10, and is applied
    // at once: 10 / 60 of a pixel to the left, the new heading.
    EXPECT_EQ(value(*c.body, kShockCrawlerSpeed), 10) << "from rest, full speed in half a second";
    EXPECT_NEAR(value(*c.npc, kNpcX), 955 - 10.0 / 60, 1e-9);
    // Another 29 runs would bring the speed to 300. The remaining ones check that it stops there.
    for (int t = 0; t < 40; ++t) run_tower_encounters(frames);
    EXPECT_EQ(value(*c.body, kShockCrawlerSpeed), 300);
}

TEST_F(CrawlerTest, AWallTurnsItBackWhereItWas) {
    Crawler c = crawler(25, 500, kAboveFloor);
    // Stands on the floor, from y 300 down to 400, in the crawler's way. The floor itself
    // continues here, so only the wall can cause the turn.
    Sprite* wall = make(kObstacleList, 550, kFloorTop - 100, kLayerCollisions);
    wall->set_height(100);
    set_value(*c.body, kShockCrawlerSpeed, 300);
    run_tower_encounters(frames);
    // Unlike at the floor's end, where the step to 955 was kept, the 5 pixels towards the wall are
    // taken back.
    EXPECT_EQ(value(*c.npc, kNpcX), 500);
    EXPECT_EQ(value(*c.body, kShockCrawlerHeading), 180);
    EXPECT_EQ(value(*c.body, kShockCrawlerPause), 10);
}

TEST_F(CrawlerTest, AShockReachesSeventyPixelsAcrossAndATouchFortyFromThePlayersMiddle) {
    struct Case {
        bool shocking;
        double dx;  // of the player from the body
        double stompable;
        int boxes;
    };
    // A shock reaches 70 pixels to either side, inclusive, even with stompable at 0. A touch
    // reaches 40, inclusive, but needs stompable to be 1: the last row has the player at distance
    // 0 and still no hit.
    for (const Case& c : {Case{true, 70, 0, 1}, Case{true, 71, 0, 0}, Case{true, -70, 0, 1}, Case{false, 40, 1, 1},
                          Case{false, 41, 1, 0}, Case{false, 0, 0, 0}}) {
        Crawler cr = still_crawler(26, 300);
        run_tower_encounters(frames);  // placed on its NPC
        next_tick();
        // The body's position is at its lower edge, so half its height is taken off to find the
        // middle. The player is then lined up at the same height, leaving dx as the only distance
        // that varies.
        const double middle = cr.body->exact_y - cr.body->get_scaled_height() * 0.5;
        if (c.shocking) {
            // A clock that has reached the charge time is what makes the crawler shocking, so the
            // state can be entered without running the charge.
            set_value(*cr.body, kShockCrawlerClock, kCharge);
            player->set_position(cr.body->exact_x + c.dx, middle + player->get_scaled_height() * 0.5);
        } else {
            // The player's middle is taken as 48 pixels above his position, so adding 48 brings it
            // level with the body's centre. The hit area is expected at that same middle, cut to
            // whole pixels.
            player->set_position(box_centre_x(*cr.body) + c.dx, box_centre_y(*cr.body) + 48);
        }
        set_value(*cr.npc, kNpcStompable, c.stompable);
        run_tower_encounters(frames);
        EXPECT_EQ(hit_boxes(), c.boxes) << c.shocking << " " << c.dx;
        if (c.boxes > 0) {
            EXPECT_EQ(made(kRandomsList)[0]->get_x(), static_cast<int>(player->exact_x));
            EXPECT_EQ(made(kRandomsList)[0]->get_y(), static_cast<int>(player->exact_y - 48));
        }
        cr.npc->destroy();
        cr.body->destroy();
        next_tick();
    }
}

TEST_F(CrawlerTest, AHarmlessOrStompedCrawlerHitsNobody) {
    // Each value alone must be enough to prevent the hit. The first and last do so when they are
    // 0, the stomped wait when it is not 0.
    for (int k : {kNpcHurtful, kNpcStompedWait, kNpcOnScreen}) {
        Crawler cr = still_crawler(27, 300);
        run_tower_encounters(frames);
        next_tick();
        // Set to shock with the player directly on the body, well within reach, so a missing hit
        // can only come from the value changed below.
        set_value(*cr.body, kShockCrawlerClock, kCharge);
        player->set_position(cr.body->exact_x, cr.body->exact_y);
        set_value(*cr.npc, k, k == kNpcStompedWait ? 1 : 0);
        run_tower_encounters(frames);
        EXPECT_EQ(hit_boxes(), 0) << "value " << k;
        cr.npc->destroy();
        cr.body->destroy();
        next_tick();
    }
}

TEST_F(CrawlerTest, AHurtCrawlerShakesRedAndAnExplodingOneGoesWithItsOwnShock) {
    Crawler hurt = still_crawler(28, 300);
    Crawler gone = still_crawler(29, 600);
    // Both shock effects are of the same type and differ only in their owner. The exploding
    // crawler 29 may take its own with it, while the one of crawler 28 has to stay.
    Sprite* own = make(kEffectsList, 600, 300);
    Sprite* other = make(kEffectsList, 300, 300);
    set_value(*own, kEffectsType, kChargeNodeEffect);
    set_value(*own, kCrawlerShockOwner, 29);
    set_value(*other, kEffectsType, kChargeNodeEffect);
    set_value(*other, kCrawlerShockOwner, 28);
    // The hurt crawler is in the red shaking window at -10. The other is at -110, the value at
    // which its body is removed.
    set_value(*hurt.npc, kNpcVulnerable, -10);
    set_value(*gone.npc, kNpcVulnerable, -110);
    run_tower_encounters(frames);
    EXPECT_TRUE(red(*hurt.body));
    // The shake is not seeded here, so only its limit of 8 pixels in each direction is checked.
    EXPECT_LE(std::abs(hurt.body->get_x() - 300), 8);
    EXPECT_LE(std::abs(hurt.body->get_y() - (kFloorTop - 48)), 8);
    EXPECT_FALSE(is_destroyed(*hurt.body));
    EXPECT_TRUE(is_destroyed(*gone.body));
    EXPECT_TRUE(is_destroyed(*own));
    EXPECT_FALSE(is_destroyed(*other));
}

// Three crawlers at once, each pass finding each body's own NPC and each
// NPC's own body: only the body of the NPC on screen and alive charges,
// only the touch of the body the player stands by hits, and each body is
// placed on its own NPC.
TEST_F(CrawlerTest, EachPassFindsEachBodysOwnNpcAndEachNpcsOwnBody) {
    // The elements of a braced list are evaluated from left to right, so the crawlers are made in
    // the order of their ids. While the later ones are being set up the earlier ones already run.
    const std::vector<Crawler> crawlers = {still_crawler(30, 200), still_crawler(31, 500), still_crawler(32, 800)};
    run_tower_encounters(frames);  // placed on their NPCs
    next_tick();
    // Puts the clocks level again, since the runs used for setting up have already charged them by
    // different amounts.
    for (const Crawler& c : crawlers) set_value(*c.body, kShockCrawlerClock, 0);
    // The first is off screen and the third has no health, so they drop out for different reasons
    // and only the middle one may charge.
    set_value(*crawlers[0].npc, kNpcOnScreen, 0);
    set_value(*crawlers[2].npc, kNpcHealth, 0);
    player->set_position(box_centre_x(*crawlers[1].body), box_centre_y(*crawlers[1].body) + 48);
    // Moves the NPCs but not the bodies. After the run the bodies must have followed to 204, 504
    // and 804, each 4 pixels on from its own start.
    for (const Crawler& c : crawlers) add_value(*c.npc, kNpcX, 4);
    run_tower_encounters(frames);
    for (std::size_t i = 0; i < crawlers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*crawlers[i].body, kShockCrawlerClock), i == 1 ? 1 : 0);
        EXPECT_EQ(crawlers[i].body->get_x(), 204 + 300 * static_cast<int>(i));
    }
    // The crawlers stand 300 pixels apart, far beyond the touch distance of 40, so only the middle
    // one can reach the player.
    EXPECT_EQ(hit_boxes(), 1);
}

}  // namespace tower_enemies_test
