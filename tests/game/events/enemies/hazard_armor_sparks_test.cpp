#include <gtest/gtest.h>

#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_hazardarmor.h"

namespace hazard_armor_sparks_test {

using namespace enemy_test;

class HazardArmorSparkTest : public ::testing::Test, public EnemyFixture {
    EffectFrames effect_frames_;  // a spark's frame shows
};

// The spark's draws at their tops, on two seeds since one seed seldom takes
// all of them there: the timer drawn back by 10 + r(11), the spark r(150)
// up from 50 below the armour's corner and r(61) left from 30 right of it,
// its frame 68 + r(3), turned r(4) quarter turns.
struct SparkSeedCase {
    const char* name;
    level_frame::Draws draws;
    double timer;
    double x, y;
    float angle;  // -1 where the seed leaves the turn free
    int frame;
};

TEST_F(HazardArmorSparkTest, ASparkReachesTheTopsOfItsDraws) {
    using level_frame::kAnyDraw;
    const std::vector<SparkSeedCase> cases = {
        {"place and timer", {{11, 10}, {150, 149}, {61, 60}}, -20, 270, 301, -1, 0},
        {"frame and turn", {{11, kAnyDraw}, {150, kAnyDraw}, {61, kAnyDraw}, {3, 2}, {4, 3}}, 0, 0, 0, 270, 70},
    };
    for (const SparkSeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* armour = add(create_N_HazardArmor(300, 400), 2);
        armour->animations = actor_animations();
        armour->set_animation("Default");
        set_value(*armour, kHazardArmorSparkTimer, 0);
        random_seed = level_frame::seed_for(c.draws);
        frames.list(kHazardArmorList).select_all();
        emit_hazard_armor_sparks(frames);
        frames.commit_new_instances();
        ASSERT_EQ(frames.list(kEffectsList).instance_count(), 1);
        const Sprite& spark = first_sprite(frames, kEffectsList);
        EXPECT_EQ(spark.layer->index, kLayerSprites);
        EXPECT_EQ(value(spark, kEffectsOpacity), 200);
        EXPECT_EQ(value(spark, kEffectsSubOpacity), 1600);
        EXPECT_EQ(spark.get_scaled_width(), 1.5 * 122) << "half as big again as an effect";
        EXPECT_EQ(spark.get_scaled_height(), 1.5 * 122);
        if (c.angle < 0) {
            EXPECT_EQ(value(*armour, kHazardArmorSparkTimer), c.timer);
            EXPECT_EQ(spark.exact_x, c.x);
            EXPECT_EQ(spark.exact_y, c.y);
        } else {
            EXPECT_EQ(spark.angle, c.angle);
            EXPECT_EQ(spark.get_frame(), c.frame);
        }
        frames.dispose_instance(armour);
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
    }
}

}  // namespace hazard_armor_sparks_test
