#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object0.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object211.h"
#include "game/definitions/values/object226.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/start_frame.h"

namespace title_screen_test {

using level_frame::placeholder_animation;
using level_frame::TestSoundBank;

class TitleScreenTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        level_frame::install_test_content({
            {0, {placeholder_animation("Default", 4, 0, -1), placeholder_animation("Robin2", 8, 0, -1)}},
            {172, {placeholder_animation("Default", 36, 0, -1)}},
        });
        for (int sound : {30, 55}) bank.add_sound(sound);
    }

    // Frame "START" as the intro leaves it: the title screen and menu on.
    void enter_title() {
        enter_start();
        tick();
        set_flag(frames, StartFlag::kLogos, false);
        set_flag(frames, StartFlag::kTitleScreen, true);
        set_flag(frames, StartFlag::kTitleMenu, true);
    }

    std::vector<Sprite*> pictures(double kind) {
        std::vector<Sprite*> out;
        each_instance(frames, kScreenPictureList, [&](Sprite& p) {
            if (value(p, kScreenPictureKind) == kind && !is_destroyed(p)) out.push_back(&p);
        });
        return out;
    }
    int tinted_pictures() {
        int n = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) { n += value(e, kEffectsType) == 25001 ? 1 : 0; });
        return n;
    }

    TestSoundBank bank;
};

// The background is built once; the
// banners and the panel slide in, the banners' sounds play once per slide.
TEST_F(TitleScreenTest, TheBackgroundIsBuiltOnceAndItsBannersSlideInWithTheirSoundsOnce) {
    enter_title();
    tick();
    EXPECT_TRUE(working(frames).has(kSubmenuOpen));
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_EQ(tinted_pictures(), 1);
    EXPECT_EQ(frames.list(kTitlePatternList).instance_count(), 1);
    EXPECT_EQ(pictures(kTitleSmallCog).size(), 8u);
    EXPECT_EQ(pictures(kTitleLargeCogLeft).size(), 1u);
    EXPECT_EQ(pictures(kTitleLargeCogRight).size(), 1u);
    EXPECT_EQ(pictures(kTitlePanel).size(), 1u);
    EXPECT_EQ(value(*pictures(kTitlePanel)[0], kScreenPictureFade), 100);
    const std::vector<Sprite*> banners = pictures(kTitleBanner);
    ASSERT_EQ(banners.size(), 2u);
    int prompts = 0;
    each_instance(frames, kHelpIconList, [&](Sprite& icon) {
        if (value(icon, kHelpIconKind) != kHelpIconPrompt) return;
        const double key = value(icon, kHelpIconKey);
        EXPECT_EQ(value(icon, kHelpIconRow), key <= 1 ? key : key - 2);
        ++prompts;
    });
    EXPECT_EQ(prompts, 4);

    // The banners started 874 left of -16 and move 50 a tick; the first
    // tick of the slide played the sounds, later ones do not.
    EXPECT_NEAR(banners[0]->exact_x, -16 - 874 + 5 * 50, 1e-6);
    EXPECT_GT(TestSoundBank::channel_of(30), -1);
    EXPECT_GT(TestSoundBank::channel_of(55), -1);
    TestSoundBank::reset_channels();
    for (int t = 0; t < 20; ++t) tick();
    for (Sprite* banner : banners) EXPECT_EQ(banner->exact_x, -16);
    EXPECT_EQ(pictures(kTitlePanel)[0]->exact_x, 1280 - 24);
    EXPECT_EQ(TestSoundBank::channel_of(30), -1) << "once per slide";
    EXPECT_EQ(tinted_pictures(), 1) << "built once";
    EXPECT_EQ(pictures(kTitleSmallCog).size(), 8u);

    // A banner pushed out again slides in again, with its sounds.
    banners[0]->set_x(-400);
    tick();
    EXPECT_GT(TestSoundBank::channel_of(30), -1);
}

// The cogs: a burst up to 150 degrees a second, a jam at -3 with a jitter
// that changes sign, and a rest until the cog clock is back at 0, 50 ticks
// after the stop. Every small cog shows B x 45 + C + D; the large cogs turn
// at half the speed, the left one the other way, and show once their width
// has grown through 0.
TEST_F(TitleScreenTest, TheCogsBurstJamAndRestInACycle) {
    enter_title();
    const Store work = working(frames);
    tick();
    tick();
    Sprite* right = pictures(kTitleLargeCogRight)[0];
    Sprite* left = pictures(kTitleLargeCogLeft)[0];
    EXPECT_FALSE(right->is_visible()) << "it starts at minus its width";
    int jam_at = -1, burst_again = -1;
    std::vector<double> jitters;
    for (int t = 1; t <= 200 && burst_again < 0; ++t) {
        const double before = work.number(kCogSpeed);
        tick();
        const double speed = work.number(kCogSpeed);
        if (jam_at < 0 && speed < 0) {
            jam_at = t;
            EXPECT_GE(before, 100) << "it stops from close to its top speed";
        }
        if (jam_at > 0 && speed < 0) {
            const double d = value(*pictures(kTitleSmallCog)[0], kScreenPictureJitter);
            if (d != 0 && (jitters.empty() || jitters.back() != d)) jitters.push_back(d);
        }
        if (jam_at > 0 && burst_again < 0 && speed > 0) burst_again = t;
        for (Sprite* cog : pictures(kTitleSmallCog)) {
            const double angle = value(*cog, kScreenPictureOpacity) * 45 + value(*cog, kScreenPictureShown) +
                                 value(*cog, kScreenPictureJitter);
            EXPECT_NEAR(cog->get_angle(), std::fmod(angle + 360, 360), 1e-3) << t;
        }
        EXPECT_NEAR(std::fmod(left->get_angle() + right->get_angle() + 0.5, 360), 0.5, 1e-3) << "opposite senses";
    }
    EXPECT_NEAR(jam_at, 19, 2) << "about 0.3 s to the top speed";
    EXPECT_EQ(burst_again - jam_at, 50) << "the clock comes back from -50 one a tick";
    ASSERT_GE(jitters.size(), 3u);
    for (std::size_t i = 1; i < jitters.size(); ++i) EXPECT_LT(jitters[i] * jitters[i - 1], 0) << i;
    EXPECT_TRUE(right->is_visible());
    EXPECT_EQ(right->get_scaled_width(), 2 * right->get_image_width());
    EXPECT_EQ(pictures(kTitleSmallCog)[0]->get_scaled_width(), 2 * right->get_image_width());
    EXPECT_NEAR(value(*right, kScreenPictureShown),
                0.5 * value(*pictures(kTitleSmallCog)[0], kScreenPictureShown), 1e-6);
}

// The hero the intro left keeps counting at 12 a second; from 9 on it shrinks
// by 3800 pixels a second toward (640, 320), its alpha half its scale, and
// goes when its width is spent.
TEST_F(TitleScreenTest, TheIntrosHeroZoomsAway) {
    enter_title();
    auto* hero = create_object_0(0, 0);
    frames.add_instance(hero, kStartLayer5);
    frames.commit_new_instances();
    hero->set_animation(kIntroHeroChanged);
    hero->set_width(320);
    set_value(*hero, kIntroHeroCounter, 8.7);
    tick();
    EXPECT_EQ(value(*hero, kIntroHeroZoomWidth), 0) << "not yet";
    tick();
    EXPECT_NEAR(value(*hero, kIntroHeroZoomWidth), 320 - 3800.0 / 60, 1e-6);
    const float sx = hero->get_scaled_width() / hero->get_image_width();
    EXPECT_NEAR(hero->exact_x, (2 - sx) * 320, 1e-3);
    EXPECT_NEAR(hero->exact_y, (2 - sx) * 160, 1e-3);
    EXPECT_EQ(hero->blend_color.a, std::min(static_cast<int>(sx * 0.5f * 100.0f / 100.0f * 255.0f), 255));
    EXPECT_EQ(hero->get_frame(), 8) << "the counter's ceiling, held to the last frame";
    for (int t = 0; t < 5; ++t) tick();
    frames.process_destroy_queue();
    EXPECT_EQ(frames.list(kIntroHeroList).instance_count(), 0);
}

// After a game over the title holds the menu idle and runs the game-over
// scene instead of the background; "intro_skipped" counts down 30 ticks.
TEST_F(TitleScreenTest, AfterAGameOverTheSceneStartsInsteadOfTheBackground) {
    set_global(frames, kGlobalLoadMode, 1);
    set_global(frames, kGlobalClearedAtRoomStart, 1);
    enter_start();
    tick();
    const Store work = working(frames);
    EXPECT_TRUE(flag(frames, StartFlag::kGameOver));
    EXPECT_EQ(work.number(kMenu), 66);
    EXPECT_TRUE(work.has(kGameOverClock));
    EXPECT_TRUE(settings(frames).has(kFirstTimeSetting));
    EXPECT_EQ(global(frames, kGlobalClearedAtRoomStart), 1) << "kept after a game over";
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_EQ(tinted_pictures(), 0);
    EXPECT_TRUE(pictures(kTitleSmallCog).empty());

    // On a fresh start it is cleared; the skip countdown runs 30 ticks.
    leave_start();
    set_global(frames, kGlobalLoadMode, 0);
    enter_title();
    work.insert(kIntroSkipped, 30);
    for (int t = 0; t < 29; ++t) tick();
    EXPECT_TRUE(work.has(kIntroSkipped));
    tick();
    EXPECT_FALSE(work.has(kIntroSkipped));
    EXPECT_EQ(global(frames, kGlobalClearedAtRoomStart), 0);
    EXPECT_FALSE(flag(frames, StartFlag::kGameOver));
}

}  // namespace title_screen_test
