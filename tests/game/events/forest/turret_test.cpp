// The forest's turret (type 31): its schedule from "data" (firing times,
// the cycle's wrap, a cycle of 0, times beyond the cycle), shots only on
// screen, the mirrored direction when it faces left, its block, and the
// first-sight explosion once.
#include <cmath>
#include <vector>

#include "tests/game/events/forest/forest_enemy_fixture.h"

namespace {

// Used as a plain local object rather than through TEST_F, so each test or table row can build a
// turret with its own data and start from a fresh level.
class Turret : public forest_enemy_test::ForestEnemyFixture {
public:
    // The tick here lets the turret read its data and make its body, which is then looked up by
    // its owner. It leaves the clock at 0, so the first tick a test runs brings the clock to 1.
    Turret(const std::string& data, double direction = 1, double variable = 0) {
        npc = enemy(kShockwoodTurret, 600, 500, data);
        set_value(*npc, kNpcDirection, direction);
        set_value(*npc, kNpcVariable, variable);
        tick();
        body = body_of(kTurretBodyList, *npc);
    }
    int shots() { return count(kEffectsList, value_equals(kEffectsType, 53)); }
    // The clock values (after the tick) of the ticks that fired, over n ticks.
    std::vector<double> firing_clocks(int n) {
        std::vector<double> fired;
        for (int t = 0; t < n; ++t) {
            // A shot is noticed by the count of live shots going up. An old shot ending in the
            // same tick as a new one starts would hide it, so runs must stay short enough for that
            // not to happen.
            const int before = shots();
            // Set again before every tick, so that the schedule alone decides whether a shot
            // appears.
            set_value(*npc, kNpcOnScreen, 1);
            tick();
            if (shots() > before) fired.push_back(value(*body, kTurretClock));
        }
        return fired;
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

TEST(TurretSetUpTest, ItReadsItsDataAndGetsItsBlock) {
    // The second field is the cycle, the third the times joined by plus signs and the fourth the
    // shot's speed. The variable of 1 gives the barrel its direction of 315.
    Turret f("0,60,10+30,450", 1, 1);
    ASSERT_NE(f.body, nullptr);
    EXPECT_EQ(value(*f.body, kTurretCycle), 60.0);
    EXPECT_EQ(string(*f.body, kTurretStrTimes), "10+30");
    EXPECT_EQ(value(*f.body, kTurretShotSpeed), 450.0);
    EXPECT_EQ(value(*f.body, kTurretBarrel), 315.0);
    EXPECT_EQ(value(*f.npc, kNpcHealth), 60.0);
    // A block from 27 left of and above the middle of the NPC's box, on the collisions
    // layer, for the player to stand on.
    const std::vector<Sprite*> block =
        level_frame::live_instances(f.frames, kSolidBlockList, value_equals(kSolidBlockOwner, value(*f.npc, kNpcId)));
    ASSERT_EQ(block.size(), 1u);
    // The position is rounded down to a whole pixel, so a box with a fractional middle still gives
    // its block whole coordinates.
    EXPECT_EQ(block[0]->exact_x, std::floor(box_centre_x(*f.npc) - 27));
    EXPECT_EQ(block[0]->exact_y, std::floor(box_centre_y(*f.npc) - 27));
    EXPECT_EQ(layer_index_of(*block[0]), kLayerCollisions);
    Turret plain("0,60,10");
    EXPECT_EQ(value(*plain.body, kTurretShotSpeed), 300.0) << "300 when its data gives none";
}

TEST(TurretScheduleTest, ItFiresOnItsTimesAndStartsOverWithEachCycle) {
    struct Case {
        const char* name;
        const char* data;
        int ticks;
        std::vector<double> fired;
    };
    // Clocks are read after the tick. With a cycle of 60, tick 60 wraps the clock to 0 and tick 70
    // brings it to 10 again, hence the third shot within 75 ticks. With a cycle of 20 and a time
    // of 0, the first shot comes at clock 1, because the set-up tick has already used clock 0
    // without firing, and the later ones come on the wraps at ticks 20 and 40. An empty cycle
    // field reads as 0, where nothing wraps and the time is never used up.
    const Case cases[] = {
        {"two times in a cycle of 60", "0,60,10+30", 75, {10, 30, 10}},
        {"a time of 0: at once in each cycle", "0,20,0", 45, {1, 0, 0}},
        {"a time beyond the cycle never fires", "0,20,30", 45, {}},
        {"a cycle of 0: every tick once its time has passed", "0,,3", 5, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turret f(c.data);
        EXPECT_EQ(f.firing_clocks(c.ticks), c.fired);
    }
}

TEST(TurretShotTest, OffScreenItKeepsItsScheduleButFiresNothing) {
    Turret f("0,60,5");
    for (int t = 0; t < 5; ++t) f.tick();
    EXPECT_EQ(f.shots(), 0);
    // Counted from 1: the first and only time was used at clock 5, so the turret now waits for a
    // second, which comes round only with the next cycle.
    EXPECT_EQ(value(*f.body, kTurretNextTime), 2.0) << "its time was used";
    EXPECT_EQ(f.body->get_frame(), 2) << "the firing animation all the same";
}

TEST(TurretShotTest, FacingLeftItFiresTheMirroredDirection) {
    struct Case {
        double direction, variable, movedir;
    };
    // Facing left turns a direction d into 180 - d: 315 becomes -135 and 0 becomes 180. The result
    // is not brought into 0 to 360, so a change that gave 225 instead would fail although it
    // points the same way.
    for (const Case& c : {Case{1, 1, 315}, Case{-1, 1, -135}, Case{-1, 0, 180}}) {
        SCOPED_TRACE(c.movedir);
        Turret f("0,60,1", c.direction, c.variable);
        set_value(*f.npc, kNpcOnScreen, 1);
        // Has to be listening before the tick that fires, as the sound is played within it.
        enemy_test::Ears ears(f.frames);
        // The shot's rate (1100 + r(201)) / 1000 drawn at its top.
        random_seed = level_frame::seed_for({{201, 200}});
        // Read before the tick, since firing changes the body's animation frame and the image
        // point belongs to the frame shown.
        const double x = f.body->get_image_point_x(0);
        const double y = f.body->get_image_point_y(0);
        f.tick();
        ASSERT_EQ(f.shots(), 1);
        EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{45, 1.3, -6}})) << "the shot";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.npc->exact_x)}));
        // The shot leaves the barrel's point on the sprites' layer at its
        // speed at frame 58; four puffs slowing by 1200 from 250 a
        // quarter turn apart from 45, and a burst, at the same point.
        each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
            EXPECT_EQ(e.exact_x, x);
            EXPECT_EQ(e.exact_y, y);
            EXPECT_EQ(layer_index_of(e), kLayerSprites);
            if (value(e, kEffectsType) == 53) {
                EXPECT_EQ(value(e, kEffectsMoveDir), c.movedir);
                EXPECT_EQ(value(e, kEffectsMoveSpeed), 300);
                EXPECT_EQ(e.get_frame(), 58);
            }
        });
        const std::vector<Sprite*> puffs = level_frame::live_instances(
            f.frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 1"); });
        ASSERT_EQ(puffs.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            // Relies on the puffs being listed in the order they were made: 45, 135, 225 and 315.
            EXPECT_EQ(value(*puffs[k], kEffectsMoveDir), 45 + 90 * k) << k;
            EXPECT_EQ(value(*puffs[k], kEffectsMoveSpeed), 250) << k;
            EXPECT_EQ(value(*puffs[k], kEffectsSlowDown), 1200) << k;
        }
        EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 3"); }), 1);
    }
}

TEST(TurretShotTest, TheFirstSightExplosionComesOnce40UnitsAfterItIsFirstSeen) {
    // The only firing time lies far beyond the 80 ticks run here, so no shot can be mistaken for
    // the explosion.
    Turret f("0,1000,999");
    std::vector<int> explosions;
    for (int t = 1; t <= 80; ++t) {
        set_value(*f.npc, kNpcOnScreen, 1);
        // Cleared before each tick, so a 45 found afterwards was written by that tick and not left
        // from an earlier one.
        set_global(f.frames, kGlobalScratch3, 0);
        f.tick();
        if (global(f.frames, kGlobalScratch3) == 45) explosions.push_back(t);
    }
    // After tick t the count stands at t + 1, so it reaches 40 on tick 39.
    EXPECT_EQ(explosions, (std::vector<int>{39})) << "at 1 when first seen, then 1 a tick";
    // Plain counting would have given 81 by now; 100 is a resting value that keeps the explosion
    // from coming again.
    EXPECT_EQ(value(*f.body, kTurretFirstSight), 100.0);
}

TEST(TurretDeathTest, ItsBlockGoesWhileItDiesAndDebrisFollowsItsBody) {
    Turret f("0,60,10");
    set_value(*f.npc, kNpcHealth, 0);
    // Puts the death at a chosen point instead of ticking towards it. At -105 the block is already
    // gone but the body still stands; at -110 the body goes and the debris appears.
    set_value(*f.npc, kNpcVulnerable, -105);
    f.tick();
    EXPECT_EQ(f.count(kSolidBlockList, value_equals(kSolidBlockOwner, value(*f.npc, kNpcId))), 0);
    EXPECT_FALSE(is_destroyed(*f.body));
    set_value(*f.npc, kNpcVulnerable, -110);
    f.tick();
    EXPECT_TRUE(is_destroyed(*f.body));
    EXPECT_EQ(f.count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 1; }), 1) << "debris";
    // From the middle of the NPC's box, in front, with its values (-90, 200,
    // 128, 100, -90 and 0).
    const std::vector<Sprite*> debris =
        level_frame::live_instances(f.frames, kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 1; });
    ASSERT_EQ(debris.size(), 1u);
    EXPECT_EQ(debris[0]->exact_x, std::floor(box_centre_x(*f.npc)));
    EXPECT_EQ(debris[0]->exact_y, std::floor(box_centre_y(*f.npc)));
    EXPECT_EQ(layer_index_of(*debris[0]), kLayerFront);
    // The numbering has gaps, so each key must stay in step with its place in the expected list
    // below.
    const int keys[] = {kRandomsValue3, kRandomsValue4, kRandomsValue5, kRandomsValue8, kRandomsValue9, kRandomsValue11};
    std::vector<double> values;
    for (const int k : keys) values.push_back(value(*debris[0], k));
    EXPECT_EQ(values, (std::vector<double>{-90, 200, 128, 100, -90, 0}));
}

}  // namespace
