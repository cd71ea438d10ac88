#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace sparkle_orbs_test {

using level_frame::TestSoundBank;
using level_objects_test::LevelObjectsFixture;

class SparkleOrbTest : public LevelObjectsFixture {
public:
    SparkleOrbTest() {
        sounds.add_sound(79);
        working(frames).insert(kBaseFxVolume, 9);
    }
    Sprite& orb(double x = 500, double y = 400) {
        Sprite& o = effect(71, x, y);
        o.set_animation("Sparkat");
        return o;
    }
    // The new effects whose "movespeed" is that of one spray's drops.
    std::vector<Sprite*> drops(double speed) const {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (e->get_frame() == 76 && value(*e, kEffectsMoveSpeed) == speed) out.push_back(e);
        }
        return out;
    }
    int made_with_animation(const char* name) const {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += e->is_animation(name);
        return n;
    }
    TestSoundBank sounds;
};

// The first tick: the sound, a flash and a puff, six drops (each drawing
// its rise before its sideways speed), then the bob and a sparkle.
TEST_F(SparkleOrbTest, AnOrbAppearsWithAFlashAndSixDropsThenBobs) {
    Sprite& o = orb();
    random_seed = 777;
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 6; ++i) {
        const int rise = -random(1000) - 500;
        const int sideways = random(800) - 400;
        expected.emplace_back(rise, sideways);
    }
    random_seed = 777;
    update_sparkle_orbs(frames, o);
    EXPECT_NE(TestSoundBank::channel_of(79), -1);
    EXPECT_EQ(value(o, kEffectsVariable3), 1);
    EXPECT_EQ(value(o, kEffectsVariable5), 400);
    EXPECT_DOUBLE_EQ(o.exact_y, 400 + 9 * std::sin(5 * 3.14159265358979323846 / 180));
    EXPECT_EQ(made_with_animation("Blue Puff"), 1);
    const std::vector<Sprite*> spray = drops(-2000);
    ASSERT_EQ(spray.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(value(*spray[i], kEffectsGravity), expected[i].first);
        EXPECT_EQ(value(*spray[i], kEffectsMoveDir), expected[i].second);
        EXPECT_EQ(layer_index_of(*spray[i]), kLayerCollisions);
    }
    EXPECT_EQ(made_with_animation("Sparkat"), 1);
    EXPECT_FALSE(destroyed(o));
}

// Sparkles copy the orb's current frame, so they twinkle in step.
TEST_F(SparkleOrbTest, SparklesShowTheOrbsFrame) {
    Sprite& o = orb();
    set_value(o, kEffectsVariable3, 1);
    set_value(o, kEffectsVariable5, 400);
    for (int frame : {2, 3}) {
        o.force_frame(frame);
        set_value(o, kEffectsVariable4, 0);
        update_sparkle_orbs(frames, o);
        const std::vector<Sprite*> made_now = made(kEffectsList);
        ASSERT_EQ(made_now.size(), 1u);
        EXPECT_TRUE(made_now[0]->is_animation("Sparkat"));
        EXPECT_EQ(made_now[0]->get_frame(), frame);
        EXPECT_EQ(layer_index_of(*made_now[0]), kLayerBack);
        EXPECT_EQ(value(*made_now[0], kEffectsMoveDir), -90);
        next_tick();
    }
}

// The player within 40 pixels of the centre collects the orb, even on its
// first tick (after the appearance): the player is stopped and given its
// move, and the orb bursts into a puff and eight drops.
TEST_F(SparkleOrbTest, ThePlayerCollectsAnOrbWithinReach) {
    Sprite& player = player_controller(frames);
    player.set_position(500, 440 + player.get_scaled_height() / 2);  // centre 40 below
    Sprite& o = orb(500, 400);
    set_value(o, kEffectsVariable6, 355);  // the bob comes back to 0 on the first tick
    update_sparkle_orbs(frames, o);
    EXPECT_EQ(drops(-2000).size(), 6u);
    EXPECT_EQ(value(o, kEffectsVariable), 1000);
    EXPECT_TRUE(destroyed(o));
    EXPECT_EQ(drops(-4000).size(), 8u);
    EXPECT_EQ(made_with_animation("Blue Puff"), 2);
    EXPECT_EQ(value(player, kMotherMove1), 50);
    EXPECT_EQ(value(player, kMotherMove3), 250);
    EXPECT_EQ(value(player, kMotherStop), 1);
}

TEST_F(SparkleOrbTest, AnOrbOutOfReachBurstsWhenItsTimeIsUp) {
    struct Case {
        double age;
        bool bursts;
    };
    for (const Case& c : {Case{498.5, false}, Case{499, true}}) {
        SCOPED_TRACE(c.age);
        Sprite& o = orb();
        set_value(o, kEffectsVariable3, 1);
        set_value(o, kEffectsVariable5, 400);
        set_value(o, kEffectsVariable, c.age);
        update_sparkle_orbs(frames, o);
        EXPECT_EQ(destroyed(o), c.bursts);
        EXPECT_EQ(drops(-4000).size(), c.bursts ? 8u : 0u);
        EXPECT_EQ(value(player_controller(frames), kMotherMove1), 0);
        o.destroy();
        next_tick();
    }
}

}  // namespace sparkle_orbs_test
