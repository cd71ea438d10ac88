/*
 * Puts breakable blocks, hit boxes and a charging NPC into a level and ticks it to see when a
 * block flashes, breaks or stays whole. A break shows in three places that the tests read
 * together: the block is destroyed, twelve chunk effects appear, and sound 29 takes a channel.
 * Both the state and the timer live in the block's own values, and the view position decides
 * whether a hit block goes on to break.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object241.h"
#include "mechanics_test_support.h"

namespace breakable_blocks_test {

using level_frame::TestSoundBank;
using mechanics_test::MechanicsTest;

class BreakableBlockTest : public MechanicsTest {
protected:
    BreakableBlockTest() {
        // The player stands far from the blocks, so what happens to them comes from the breakers a
        // test places.
        put_player(3000, 3000);
        // The view: 1280 by 720 from (0, 0).
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        frames.working().insert_double("basefx_vol", 1);
        sounds.add_sound(29);
    }
    Sprite& block(int x, int y) { return place(create_object_241, x, y, kLayerSprites); }
    // A wrench hit box over (x, y) with that damage and target.
    Sprite& hit_box(int x, int y, double damage, double targets) {
        Sprite& h = place(create_Randoms, x - 8, y - 8);
        set_value(h, kRandomsType, 0);
        set_value(h, kRandomsValue2, damage);
        set_value(h, kRandomsValue3, targets);
        return h;
    }
    // The chunks: effects held on frame 10 or 11 that fly at -2500.
    std::vector<Sprite*> chunks() { return with_value(kEffectsList, kEffectsMoveSpeed, -2500); }
    TestSoundBank sounds;
};

TEST_F(BreakableBlockTest, AnIntactBlockFlashesGreyEveryFiftySixtieths) {
    Sprite& b = block(400, 300);
    // An alpha other than 255 shows that the flash changes the three colour parts and leaves the
    // transparency alone.
    b.blend_color.a = 200;
    // White up to tick 44, grey from tick 45, white again at tick 50, where the timer is back at
    // 0: five grey ticks in each round of fifty.
    ticks(44);
    EXPECT_EQ(b.blend_color, (Color{255, 255, 255, 200}));
    tick();
    EXPECT_EQ(b.blend_color, (Color{180, 180, 180, 200}));
    ticks(5);
    EXPECT_EQ(b.blend_color, (Color{255, 255, 255, 200}));
    EXPECT_EQ(value(b, kBreakableBlockTimer), 0);
}

// Target 1 means enemies, 0 anyone and 2 the player alone. The charger breaks the block through
// its NPC type and variable, so its damage and target columns go unused.
TEST_F(BreakableBlockTest, OnlyDamagingHitBoxesForEnemiesAndChargersBreakIt) {
    struct Case {
        const char* name;
        double damage;
        double targets;
        bool charger;
        bool breaks;
    };
    for (const Case& c : {Case{"an enemy hit", 3, 1, false, true}, Case{"an any hit", 3, 0, false, true},
                          Case{"no damage", 0, 1, false, false}, Case{"player only", 3, 2, false, false},
                          Case{"a charger", 0, 2, true, true}}) {
        SCOPED_TRACE(c.name);
        TestSoundBank::reset_channels();
        Sprite& b = block(400, 300);
        Sprite* breaker = nullptr;
        if (c.charger) {
            breaker = &place(create_NPC, 400, 300);
            set_value(*breaker, kNpcType, 9);
            set_value(*breaker, kNpcVariable, 2);
        } else {
            breaker = &hit_box(400, 300, c.damage, c.targets);
        }
        // Chunks of an earlier case may still be flying, so the check is on the twelve added by
        // this tick and not on the total.
        const std::size_t before = chunks().size();
        tick();
        EXPECT_EQ(is_destroyed(b), c.breaks);
        EXPECT_EQ(chunks().size(), before + (c.breaks ? 12 : 0));
        EXPECT_EQ(TestSoundBank::channel_of(29) != -1, c.breaks);
        frames.dispose_instance(breaker);
        // A broken block has already been destroyed by the tick; just a surviving one has to be
        // removed before the next case.
        if (!c.breaks) frames.dispose_instance(&b);
        tick();
    }
}

TEST_F(BreakableBlockTest, TheChunksAlternateSidesAndTwoBreakersBreakOnce) {
    Sprite& b = block(400, 300);
    hit_box(400, 300, 3, 1);
    hit_box(410, 300, 3, 1);
    tick();
    ASSERT_TRUE(is_destroyed(b));
    std::vector<Sprite*> made = chunks();
    // Two hit boxes touch the block in the same tick, yet there are 12 chunks and not 24.
    ASSERT_EQ(made.size(), 12u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        const double dir = value(*made[i], kEffectsMoveDir);
        // The side of the first chunk is not fixed, so the others are compared with it: even
        // positions share its sign, odd ones have the opposite.
        const double first_sign = value(*made[0], kEffectsMoveDir) > 0 ? 1 : -1;
        EXPECT_EQ(dir > 0 ? 1 : -1, i % 2 == 0 ? first_sign : -first_sign) << i;
        EXPECT_EQ(std::abs(dir) >= 150 && std::abs(dir) < 500, true);
        // The spin follows the sideways speed, sign included: a chunk moving at -200 has an angle
        // value of -2000.
        EXPECT_EQ(value(*made[i], kEffectsAngle), dir * 10);
        EXPECT_GE(made[i]->get_frame(), 10);
        EXPECT_LE(made[i]->get_frame(), 11);
        EXPECT_LE(value(*made[i], kEffectsGravity), -500);
    }
}

TEST_F(BreakableBlockTest, ABlockHitOutOfViewStaysHitAndWhole) {
    Sprite& near = block(400, 300);  // hits are looked for while a block is near the view
    Sprite& b = block(2000, 300);
    Sprite& h = hit_box(2000, 300, 3, 1);
    tick();
    // At x 2000 the block is right of the view, which ends at 1280: the hit is recorded in the
    // state, but the break does not follow.
    EXPECT_EQ(value(b, kBreakableBlockState), 1);
    EXPECT_FALSE(is_destroyed(b));
    EXPECT_FALSE(is_destroyed(near));
    frames.dispose_instance(&h);
    // The view now spans 1500 to 2780 and holds the block. Sixty ticks exceed a full flash round,
    // so a timer still counting from 1 would have passed 50 and restarted.
    reference_object(frames).set_position(1500, 0);
    ticks(60);
    EXPECT_FALSE(is_destroyed(b)) << "a hit block is no longer selected";
    EXPECT_EQ(value(b, kBreakableBlockTimer), 1) << "nor flashing";
}

}  // namespace breakable_blocks_test
