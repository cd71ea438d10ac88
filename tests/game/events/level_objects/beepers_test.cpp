/*
 * Checks the beepers (Effects of type 10) and the rotors (type 11) that turn over them. A rotor
 * takes its place from the first beeper or, with none there, from two globals, and run() calls the
 * beepers' group first, then the rotors'. Sounds are judged by the voices left on the audio
 * channels.
 */
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace beepers_test {

using level_objects_test::LevelObjectsFixture;

class BeeperTest : public LevelObjectsFixture {
public:
    BeeperTest() {
        sounds.add_sound(5);
        working(frames).insert(kBaseFxVolume, 9);
    }
    Sprite& beeper(double x = 500, double y = 400) {
        Sprite& b = effect(10, x, y);
        set_value(b, kEffectsVariable6, 1);  // free, unless a test pins it
        return b;
    }
    // The beepers group, then the rotors group, each on its own kind.
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, 10), [&] { update_beepers(frames); });
        select_where(frames, kEffectsList, value_equals(kEffectsType, 11), [&] { update_beeper_rotors(frames); });
    }
    static int tick_sounds() {
        int n = 0;
        // The sound added to the bank as 5 is carried by its channel as 4.
        for (const Channel& c : AudioManager::channels) n += c.voice != nullptr && c.sound == 4;
        return n;
    }
    level_frame::TestSoundBank sounds;
};

// The timer gains 1 a tick and gives back 5 when it fires, so 6.5 ends at 2.5. Beepers with the
// same kEffectsVariable3 form a set; the three here share one.
TEST_F(BeeperTest, EachSetOfBeepersTicksWithOneSoundAtItsFirst) {
    Sprite& first = beeper(300, 400);
    for (double x : {500.0, 700.0}) set_value(beeper(x, 400), kEffectsVariable2, 6.5);
    set_value(first, kEffectsVariable2, 6.5);
    run();
    EXPECT_EQ(tick_sounds(), 1);
    EXPECT_DOUBLE_EQ(value(first, kEffectsVariable2), 6.5 + 1 - 5);

    // Drops the voice of the first run, which the count after the second would include.
    level_frame::TestSoundBank::reset_channels();
    Sprite& other_set = beeper(900, 400);
    set_value(other_set, kEffectsVariable3, 2);
    set_value(other_set, kEffectsVariable2, 6.5);
    set_value(first, kEffectsVariable2, 6.5);
    run();
    EXPECT_EQ(tick_sounds(), 2) << "one for each set";
}

TEST_F(BeeperTest, TheRoundedStateChoosesTheColour) {
    struct Case {
        double state;
        bool green;
    };
    // The values fit a cycle of 8 that is green from 4 to 7: 3.5 rounds to 4, and 12 leaves 4, but
    // 8 leaves 0.
    const Case cases[] = {{0, false}, {3.4, false}, {3.5, true}, {7, true}, {8, false}, {12, true}, {-3, false}};
    Sprite& b = beeper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        set_value(b, kEffectsMoveDir, c.state);
        run();
        EXPECT_EQ(b.blend_color.r, c.green ? 0 : 255);
        EXPECT_EQ(b.blend_color.g, 255);
    }
}

TEST_F(BeeperTest, ABeeperBlinksPulsesAndIsPinnedToTheViewOnlyWhenAsked) {
    reference_object(frames).set_position(1000, 2000);
    Sprite& pinned = beeper(0, 0);
    set_value(pinned, kEffectsVariable6, 0);
    set_value(pinned, kEffectsVariable4, 40);
    set_value(pinned, kEffectsVariable5, 50);
    Sprite& free = beeper(300, 400);
    set_value(free, kEffectsLife, 20);
    set_value(pinned, kEffectsVariable, 90);
    // The pinned beeper lands at the reference object plus its own offsets, 1000 + 40 and 2000 +
    // 50. The sine of 90 degrees is 1, so the width gets the full swing of 8.
    run();
    EXPECT_EQ(pinned.exact_x, 1040);
    EXPECT_EQ(pinned.exact_y, 2050);
    EXPECT_EQ(free.exact_x, 300);
    EXPECT_FALSE(free.is_visible());
    EXPECT_TRUE(pinned.is_visible());
    EXPECT_EQ(pinned.get_frame(), 37);
    EXPECT_EQ(pinned.get_scaled_width(), 2 * 32 + 8) << "the pulse at 90 degrees";
    EXPECT_EQ(pinned.get_scaled_height(), 32 * (72.0 / 32));
    set_value(free, kEffectsLife, 24);
    run();
    EXPECT_TRUE(free.is_visible());
    EXPECT_EQ(value(free, kEffectsLife), 1);
}

TEST_F(BeeperTest, RotorsSpinOverTheFirstBeeperOrWhereTheLastOneWas) {
    Sprite& rotor = effect(11);
    set_global(frames, kGlobalCounter, 70);
    set_global(frames, kGlobalScratch3, 80);
    run();
    EXPECT_EQ(rotor.exact_x, 71);
    EXPECT_EQ(rotor.exact_y, 81);
    EXPECT_EQ(rotor.get_frame(), 38);
    EXPECT_FLOAT_EQ(rotor.get_angle(), 200.0f / 60);
    beeper(300, 400);
    beeper(600, 700);
    run();
    EXPECT_EQ(rotor.exact_x, 301);
    EXPECT_EQ(rotor.exact_y, 401);
}

}  // namespace beepers_test
