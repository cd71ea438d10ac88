#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/object0.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "tests/support/start_frame.h"

namespace studio_logos_test {

using level_frame::placeholder_animation;
using level_frame::TestSoundBank;

// The heroes' animations as the intro needs them: the running hero's eight
// frames, the second hero's eight, and a first animation of four.
inline void install_title_content() {
    level_frame::install_test_content({
        {0,
         {placeholder_animation("Default", 4, 0, -1), placeholder_animation("Robin", 8, 0, -1),
          placeholder_animation("Robin2", 8, 0, -1)}},
        {172, {placeholder_animation("Default", 36, 0, -1)}},
    });
}

class StudioLogosTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        install_title_content();
        bank.add_sound(44);
        bank.add_sound(80);
    }

    // Ticks until the test holds, at most `limit` ticks; the number of ticks run.
    int tick_until(const std::function<bool()>& done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            tick();
            ++n;
        }
        return n;
    }

    std::vector<Sprite*> pictures(double kind) {
        std::vector<Sprite*> out;
        each_instance(frames, kScreenPictureList, [&](Sprite& p) {
            if (value(p, kScreenPictureKind) == kind && !is_destroyed(p)) out.push_back(&p);
        });
        return out;
    }
    std::vector<Sprite*> heroes(const char* animation) {
        std::vector<Sprite*> out;
        each_instance(frames, kIntroHeroList, [&](Sprite& h) {
            if (h.is_animation(animation) && !is_destroyed(h)) out.push_back(&h);
        });
        return out;
    }
    double logo_clock() { return working(frames).number(kLogosClock); }
    double intro() { return working(frames).number(kIntro); }
    bool intro_running() { return working(frames).has(kIntro); }

    // A key pressed in the next tick; the records age after it, as the main
    // loop ages them.
    void press_and_tick(int key, bool hold_escape = false) {
        if (hold_escape) {
            record_key_event(SDLK_ESCAPE, true);
            age_input_records();
        }
        record_key_event(key, true);
        tick();
        age_input_records();
        record_key_event(key, false);
        if (hold_escape) record_key_event(SDLK_ESCAPE, false);
        age_input_records();
        age_input_records();
    }

    TestSoundBank bank;
};

// A fresh start: the music request, then the logos one by one on their clock,
// each fading in over 0.2 s; the intro starts as the first of three logos ends
// its slot and the other two play over it, the last fading out over 1 s.
TEST_F(StudioLogosTest, AFreshStartPlaysTheLogosOnTheirClockAndStartsTheIntroOverTheLast) {
    enter_start();
    const MusicTable music(frames);
    // By logo (its frame, 33 to 35): the tick it was first seen, the ticks it
    // took to be opaque, the tick its fade-out began and the ticks that took.
    struct Seen {
        int frame, created, opaque_after = -1, fading_since = -1, fade_ticks = -1;
    };
    std::vector<Seen> logos;
    int music_at = -1;
    int intro_at = -1;
    for (int t = 1; t <= 900; ++t) {
        tick();
        if (!flag(frames, StartFlag::kLogos)) break;
        if (music_at < 0 && music.number(music_slot_track(2)) == 61) {
            music_at = t;
            EXPECT_EQ(music.number(music_slot_track(3)), 62);
        }
        if (intro_at < 0 && intro_running()) intro_at = t;
        for (Seen& seen : logos) {
            bool present = false;
            for (Sprite* logo : pictures(kStudioLogo)) {
                if (logo->get_frame() != seen.frame) continue;
                present = true;
                if (logo->blend_color.a == 255 && seen.opaque_after < 0) seen.opaque_after = t - seen.created;
                if (value(*logo, kScreenPictureOpacity) == 0 && seen.fading_since < 0) seen.fading_since = t;
            }
            if (!present && seen.fading_since >= 0 && seen.fade_ticks < 0) seen.fade_ticks = t - seen.fading_since;
        }
        for (Sprite* logo : pictures(kStudioLogo)) {
            if (logos.empty() || logos.back().frame != logo->get_frame()) {
                logos.push_back(Seen{logo->get_frame(), t});
                EXPECT_EQ(logo->layer->index, kStartLayer5);
                EXPECT_EQ(logo->blend_color.a, 0);
            }
        }
        if (intro_at > 0 && t > intro_at + 400) break;
    }
    // A logo made in a tick joins its list after that tick and is seen then.
    ASSERT_EQ(logos.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(logos[i].frame, 33 + i);
    EXPECT_NEAR(music_at, 48, 1) << "0.8 s in";
    EXPECT_NEAR(logos[0].created, 61, 1) << "1 s in";
    EXPECT_LT(music_at, logos[0].created);
    for (const Seen& seen : logos) EXPECT_NEAR(seen.opaque_after, 12, 1) << "fades in over 0.2 s";
    // A logo stays 2 s, fades 0.2 s, and the next comes 0.5 s after the fade
    // began (a tick or two late, as the clock sums tick lengths).
    EXPECT_NEAR(logos[1].created - logos[0].created, 152, 2);
    EXPECT_NEAR(logos[2].created - logos[1].created, 152, 2);
    EXPECT_EQ(intro_at, logos[1].created - 1) << "the intro starts as the first logo ends its slot";
    EXPECT_NEAR(logos[0].fade_ticks, 12, 1);
    EXPECT_NEAR(logos[1].fade_ticks, 12, 1);
    EXPECT_NEAR(logos[2].fade_ticks, 60, 1) << "the last logo fades over 1 s";
    EXPECT_FALSE(working(frames).has(kLogosOrder)) << "the logo keys go 1 s after the last logo";
    EXPECT_TRUE(flag(frames, StartFlag::kLogos)) << "the intro still runs";
}

// With "japanese" set the sequence has four logos and the intro starts after
// the second.
TEST_F(StudioLogosTest, TheJapaneseBuildShowsFourLogos) {
    enter_start();
    set_global(frames, kGlobalJapanese, 1);
    std::vector<int> logo_frames;
    int count_at_intro = -1;
    for (int t = 0; t < 900 && logo_frames.size() < 4; ++t) {
        tick();
        if (count_at_intro < 0 && intro_running()) count_at_intro = static_cast<int>(working(frames).number(kLogosCount));
        for (Sprite* logo : pictures(kStudioLogo)) {
            if (logo_frames.empty() || logo_frames.back() != logo->get_frame()) logo_frames.push_back(logo->get_frame());
        }
    }
    EXPECT_EQ(logo_frames, (std::vector<int>{33, 36, 34, 35}));
    EXPECT_EQ(count_at_intro, 2) << "started as logo 2 ended its slot";
}

// The skips. Without "first_time" only the chord acts: before the first logo
// it skips all logos and starts the intro, which the same chord ends in that
// tick; in the intro it ends the group without "intro_skipped". With it a
// single press fades the shown logo out or ends the intro and sets
// "intro_skipped".
TEST_F(StudioLogosTest, SkipsActOnlyOnTheChordUntilTheTitleHasBeenReached) {
    enum Phase { kBeforeFirstLogo, kLogoShown, kIntro };
    enum Outcome { kNothing, kLogoFades, kEnds, kEndsSkipped };
    struct Case {
        bool first_time;
        Phase phase;
        int key;  // pressed in the tick
        bool chord;
        Outcome outcome;
    };
    const Case cases[] = {
        {false, kLogoShown, SDLK_SPACE, false, kNothing},
        {false, kLogoShown, SDLK_ESCAPE, false, kNothing},
        {false, kIntro, SDLK_SPACE, false, kNothing},
        {false, kIntro, SDLK_RETURN, false, kNothing},
        // The intro it starts sees the same chord in the same tick.
        {false, kBeforeFirstLogo, SDLK_SPACE, true, kEnds},
        {false, kLogoShown, SDLK_SPACE, true, kNothing},  // with three logos, only before the first
        {false, kIntro, SDLK_SPACE, true, kEnds},
        {true, kLogoShown, SDLK_SPACE, false, kLogoFades},
        {true, kLogoShown, SDLK_ESCAPE, false, kLogoFades},
        {true, kIntro, SDLK_SPACE, false, kEndsSkipped},
        {true, kIntro, SDLK_SPACE, true, kEndsSkipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first_time) + " phase " + std::to_string(c.phase) + " key " +
                     std::to_string(c.key) + (c.chord ? " chord" : ""));
        enter_start();
        tick();  // the settings are read from their file in the first tick
        if (c.first_time) settings(frames).insert(kFirstTimeSetting, 0);
        const Store work = working(frames);
        switch (c.phase) {
            case kBeforeFirstLogo: tick_until([&] { return logo_clock() >= 0.1; }, 100); break;
            case kLogoShown: tick_until([&] { return logo_clock() >= 1.5; }, 200); break;
            case kIntro: tick_until([&] { return intro() >= 2; }, 500); break;
        }
        ASSERT_FALSE(work.has(kIntroSkipped));
        const double clock = logo_clock();
        const bool intro_before = intro_running();
        press_and_tick(c.key, c.chord);
        switch (c.outcome) {
            case kNothing:
                EXPECT_TRUE(flag(frames, StartFlag::kLogos));
                EXPECT_EQ(intro_running(), intro_before);
                if (!intro_before) {
                    EXPECT_NEAR(logo_clock(), clock + level_frame::kTick, 1e-9);
                }
                EXPECT_FALSE(settings(frames).has(kFirstTimeSetting) && !c.first_time);
                break;
            case kLogoFades:
                EXPECT_EQ(logo_clock(), 3.5);
                for (Sprite* logo : pictures(kStudioLogo)) EXPECT_EQ(value(*logo, kScreenPictureOpacity), 0);
                break;
            case kEnds:
            case kEndsSkipped:
                EXPECT_FALSE(flag(frames, StartFlag::kLogos));
                EXPECT_TRUE(flag(frames, StartFlag::kTitleScreen));
                EXPECT_TRUE(flag(frames, StartFlag::kTitleMenu));
                EXPECT_FALSE(intro_running());
                EXPECT_TRUE(settings(frames).has(kFirstTimeSetting));
                EXPECT_EQ(work.has(kIntroSkipped), c.outcome == kEndsSkipped);
                tick();
                frames.process_destroy_queue();
                for (double kind : {1100.0, 2100.0, 2101.0, 2102.0, 2103.0, 2104.0}) {
                    EXPECT_TRUE(pictures(kind).empty()) << "the intro's pictures go, made this tick or not: " << kind;
                }
                EXPECT_TRUE(heroes(kIntroHeroRunning).empty());
                EXPECT_TRUE(heroes(kIntroHeroFirst).empty());
                break;
        }
        leave_start();
        age_input_records();
    }
}

// Left alone, the running hero loops its first four frames for 7 s, plays on
// to its last and changes into the second hero with two sounds; 7/12 s
// later the group ends: the title flags switch, "first_time" goes into the
// settings, the intro's pictures and the other
// heroes go, and the second hero stays for the title screen.
TEST_F(StudioLogosTest, TheIntroEndsAfterTheHeroChangesAndLeavesTheSecondHero) {
    enter_start();
    tick_until([&] { return intro_running(); }, 300);
    ASSERT_TRUE(intro_running());
    tick();
    tick();
    EXPECT_EQ(pictures(kIntroBackdrop).size(), 1u);
    ASSERT_EQ(heroes(kIntroHeroRunning).size(), 1u);
    EXPECT_EQ(heroes(kIntroHeroFirst).size(), 1u);
    Sprite* runner = heroes(kIntroHeroRunning)[0];
    EXPECT_EQ(value(*runner, kIntroHeroTag), 1);
    const double start_x = runner->exact_x;
    int max_frame_before_7s = 0;
    tick_until([&] {
        if (intro() < 7) max_frame_before_7s = std::max(max_frame_before_7s, runner->get_frame());
        return intro() >= 6.9;
    }, 600);
    EXPECT_EQ(max_frame_before_7s, 4) << "its first four frames loop";
    EXPECT_NEAR(runner->exact_x, start_x - 20 * (intro() - 1), 0.5) << "runs left at 20 pixels a second from 1 s";
    EXPECT_TRUE(pictures(kIntroBackdrop).empty()) << "faded out in 1 2/3 s";

    tick_until([&] { return intro() >= 510; }, 200);
    ASSERT_GE(intro(), 510);
    EXPECT_GT(TestSoundBank::channel_of(44), -1);
    EXPECT_GT(TestSoundBank::channel_of(80), -1);
    tick();
    ASSERT_EQ(heroes(kIntroHeroChanged).size(), 1u);
    Sprite* second = heroes(kIntroHeroChanged)[0];
    EXPECT_EQ(value(*second, kIntroHeroTag), 2);
    EXPECT_EQ(second->layer->index, kStartLayer5);
    const int ticks = tick_until([&] { return !flag(frames, StartFlag::kLogos); }, 100);
    EXPECT_NEAR(ticks, 35, 2) << "the second hero's counter passes 7 at 12 a second";

    EXPECT_TRUE(flag(frames, StartFlag::kTitleScreen));
    EXPECT_TRUE(flag(frames, StartFlag::kTitleMenu));
    EXPECT_TRUE(settings(frames).has(kFirstTimeSetting));
    EXPECT_FALSE(intro_running());
    EXPECT_FALSE(working(frames).has(kIntroSkipped));
    frames.process_destroy_queue();
    EXPECT_TRUE(pictures(kStudioLogo).empty());
    for (double kind : {2100.0, 2101.0, 2102.0, 2103.0, 2104.0}) EXPECT_TRUE(pictures(kind).empty()) << kind;
    EXPECT_TRUE(heroes(kIntroHeroFirst).empty());
    EXPECT_EQ(heroes(kIntroHeroChanged).size(), 1u);
    // The cover the group ends with is a title picture of kind 100 and
    // above, which the title menu's first page build, in this same tick,
    // clears with the other widgets.
    EXPECT_TRUE(pictures(kSelfFadingCover).empty());
}

}  // namespace studio_logos_test
