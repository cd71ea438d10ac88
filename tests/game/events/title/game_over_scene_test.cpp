/*
 * Plays the game-over scene tick by tick and checks its clock, which jumps ahead when a drop lands
 * and stops at 600, where the scene hands over to the title menu or to an exit. Each round sets
 * the globals the scene depends on, calls enter_start, ticks until the clock passes a mark,
 * compares the working store and the sprites, and closes with leave_start so that the next round
 * can enter afresh. The loops have a tick limit, so a clock that stalls fails an expectation
 * instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/robin.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/start_frame.h"

namespace game_over_scene_test {

using level_frame::placeholder_animation;
using level_frame::TestSoundBank;

class GameOverSceneTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        // The landed pose is recognised by is_animation, so "Bed", "Crouch" and "Sword Crouch"
        // must keep the names the checks ask for.
        level_frame::install_test_content({
            {kRobinList, {placeholder_animation("Stills", 12, 0, -1), placeholder_animation("Bed", 20, 0, 1)}},
            {kMinaList, {placeholder_animation("Fall", 6, 0, -1), placeholder_animation("Crouch", 6, 0, 1)}},
            {kElro3List,
             {placeholder_animation("Fall", 6, 0, -1), placeholder_animation("Sword Crouch", 6, 0, 1)}},
        });
        for (int sound : {13, 63}) bank.add_sound(sound);
        // Back from a game over.
        set_global(frames, kGlobalLoadMode, 1);
    }

    double clock() { return working(frames).number(kGameOverClock); }
    // Instances are numbered from 1 and nothing is checked here, so the list must not be empty;
    // the first test asserts a count of 1 before calling this.
    Sprite& first(int list) { return static_cast<Sprite&>(*frames.list(list).instance(1)); }

    TestSoundBank bank;
};

// The fall lands with a jolt and two sounds and jumps the clock to 150; the
// character global 86 names is the one shown, 34 pixels above the hidden
// Robin that still falls; the second drop jumps the clock to 400; the end
// asks the title menu for its game-over page, and the clock stays at 600.
TEST_F(GameOverSceneTest, TheSceneLandsDropsAndAsksForTheGameOverPage) {
    // A null crouch marks Robin's own row: his landing is covered by the "Bed" check that runs for
    // all three characters.
    struct Case {
        double character;
        int shown_list;
        const char* crouch;
    };
    const Case cases[] = {
        {0, kRobinList, nullptr},
        {1, kMinaList, "Crouch"},
        {2, kElro3List, "Sword Crouch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        set_global(frames, kGlobalDeathCharacter, c.character);
        enter_start();
        tick();
        // The store is a live view: taken once before the fall, it still gives the values of later
        // ticks, such as the shake at 14.
        const Store work = working(frames);
        ASSERT_TRUE(flag(frames, StartFlag::kGameOver));
        tick();
        for (int list : {kRobinList, kMinaList, kElro3List}) {
            ASSERT_EQ(frames.list(list).instance_count(), 1) << list;
            EXPECT_EQ(first(list).is_visible(), list == c.shown_list) << list;
        }
        Sprite& robin = first(kRobinList);
        const double start_y = robin.exact_y;
        // Channels are emptied first, so sounds 63 and 13 found afterwards were started by this
        // landing.
        TestSoundBank::reset_channels();
        // 0 means "not landed yet", so the assertion below fails both when 60 ticks pass without a
        // landing and when it comes on the very first one.
        int landed_at = 0;
        for (int t = 0; t < 60 && landed_at == 0; ++t) {
            const double before = clock();
            tick();
            if (before < 150 && clock() >= 150) landed_at = t;
        }
        ASSERT_GT(landed_at, 0);
        EXPECT_GT(robin.exact_y, start_y) << "Robin falls, shown or not";
        EXPECT_EQ(robin.exact_y, 360 + 176);
        EXPECT_NEAR(clock(), 151, 1e-9) << "jumped to 150, then counted";
        EXPECT_NEAR(work.number(kShake), 14, 1e-9) << "15, counted down in the same tick";
        EXPECT_GT(TestSoundBank::channel_of(63), -1);
        EXPECT_GT(TestSoundBank::channel_of(13), -1);
        EXPECT_TRUE(robin.is_animation("Bed"));
        if (c.crouch != nullptr) {
            Sprite& shown = first(c.shown_list);
            EXPECT_TRUE(shown.is_animation(c.crouch));
            // With Robin at rest at 536 the shown character must be at 502.
            EXPECT_EQ(shown.exact_y, robin.exact_y - 34);
        }

        // The second drop lands 10 ticks after the hold began, with its jolt.
        TestSoundBank::reset_channels();
        // Counting by one from 151 would take 249 ticks to reach 400, so the limit of 60 also
        // proves the jump.
        for (int t = 0; t < 60 && clock() < 400; ++t) tick();
        EXPECT_NEAR(clock(), 401, 1e-9);
        EXPECT_GT(TestSoundBank::channel_of(63), -1);
        // The same holds here: 401 to 600 is 199 single counts, more than the 80 ticks allowed.
        for (int t = 0; t < 80 && clock() < 600; ++t) tick();
        EXPECT_EQ(clock(), 600);
        EXPECT_EQ(work.number(kMenu), 0);
        EXPECT_EQ(work.number(kMenu2), 8);
        EXPECT_EQ(work.number(kSlides), 3) << "the title menu built the game-over page it asked for";
        for (int t = 0; t < 100; ++t) tick();
        EXPECT_EQ(clock(), 600) << "the clock never moves once done";
        leave_start();
    }
}

// The demo drops one picture and leaves by exit 3; global 75 is cleared
// only when global 78 is 1.
TEST_F(GameOverSceneTest, TheDemoVariantLeavesByExitThree) {
    for (const double variant2 : {1.0, 0.0}) {
        SCOPED_TRACE(variant2);
        // Set again in each round, because the round with variant 1 leaves this global at 0.
        set_global(frames, kGlobalBuildSwitch, 1);
        set_global(frames, kGlobalMenuVariant2, variant2);
        enter_start();
        const Store work = working(frames);
        for (int t = 0; t < 400 && clock() < 600; ++t) tick();
        EXPECT_EQ(clock(), 600);
        EXPECT_EQ(frames.list(kRobinList).instance_count(), 0) << "no character in the demo";
        int pictures = 0;
        // The list may hold pictures of other kinds, so only the demo's own are counted and
        // checked for their resting height.
        each_instance(frames, kScreenPictureList, [&](Sprite& p) {
            if (value(p, kScreenPictureKind) != kGameOverDemoPicture) return;
            ++pictures;
            EXPECT_EQ(p.exact_y, 360);
        });
        EXPECT_EQ(pictures, 1);
        EXPECT_EQ(work.number(kMenu), 2);
        EXPECT_EQ(work.number(kMenu2), 0);
        EXPECT_EQ(work.number(kExitKind), 3);
        EXPECT_EQ(global(frames, kGlobalBuildSwitch), variant2 == 1 ? 0 : 1);
        leave_start();
    }
}

}  // namespace game_over_scene_test
