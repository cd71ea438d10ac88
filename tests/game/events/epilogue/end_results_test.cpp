#include <gtest/gtest.h>

#include <filesystem>

#include "game/definitions/frame_indexes.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/title/title.h"
#include "runtime/hashtable.h"
#include "tests/game/events/epilogue/epilogue_fixture.h"
#include "tests/support/scratch_files.h"

namespace end_results_test {

using epilogue_test::EpilogueFixture;

// The cutscene mark of the sheet the question comes under.
constexpr double kQuestionSheet = 571;

class EndResultsTest : public EpilogueFixture {
protected:
    EndResultsTest() {
        set_flag(frames, LevelFlag::kEndResults, true);
        working(frames).insert(kCreditRoll, 0);
        // The challenge is unlocked already unless a test says otherwise.
        settings(frames).table().insert_double("challenge", 0);
    }

    Sprite* counter(double code) {
        auto found = live_instances(kCounterList, [code](Sprite& c) { return value(c, kCounterId) == code; });
        return found.empty() ? nullptr : found[0];
    }
    Sprite* text(double id) {
        auto found = live_instances(kTextList, [id](Sprite& t) { return value(t, kTextId) == id; });
        return found.empty() ? nullptr : found[0];
    }
    Sprite& grade() {
        return *live_instances(kViewPieceList, [](Sprite& p) { return value(p, kViewPieceKind) == kViewPieceGrade; }).at(0);
    }
    void answer(double a) {
        set_global(frames, kGlobalDialogueLine, 4148);
        set_global(frames, kGlobalAnswer, a);
    }
    // Ticks until the title frame is asked for.
    int ticks_to_title() {
        int n = 0;
        while (frames.next_frame == -1 && n < 200) {
            tick();
            ++n;
        }
        EXPECT_EQ(frames.next_frame, kFrameIndexStart);
        return n;
    }
    // Ticks until the clock reaches the question.
    void ask() {
        set_value(input_helper(frames), kInputHelperAttackHeld, 1);
        for (int n = 0; text(-990) == nullptr; ++n) {
            tick();
            ASSERT_LT(n, 200);
        }
        set_value(input_helper(frames), kInputHelperAttackHeld, 0);
    }
};

// The screen is built once, with the clock's four counters, the loot and
// completion percentages and the four result lines.
TEST_F(EndResultsTest, TheScreenIsBuiltOnce) {
    set_global(frames, kGlobalPlayHours, 4);
    set_global(frames, kGlobalPlayMinutes, 12);
    set_global(frames, kGlobalPlaySeconds, 7);
    set_global(frames, kGlobalPlayFraction, 55);
    progress(frames).insert(kAllLoot, 149);
    completion->set_double_2d(kTweakOwned, 2, 13);
    tick();
    tick();
    EXPECT_EQ(frames.list(kMenuBackdropList).instance_count(), 1);
    EXPECT_EQ(frames.list(kCounterList).instance_count(), 6);
    struct Shown {
        double code;
        double number;
        int x;
    };
    const Shown shown[] = {{-10040, 55, 1110}, {-10050, 7, 1032}, {-10060, 12, 954},
                           {-10070, 4, 876},   {-10080, 99, 974}, {-10090, 50, 974}};
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.code);
        ASSERT_NE(counter(s.code), nullptr);
        EXPECT_EQ(value(*counter(s.code), kCounterNumber), s.number);
        EXPECT_EQ(counter(s.code)->get_x(), s.x);
    }
    for (double id : {-984.0, -985.0, -986.0, -987.0}) EXPECT_NE(text(id), nullptr) << id;
    EXPECT_EQ(value(*text(-987), kTextLineId), 3548) << "the difficulty's line";
    EXPECT_FALSE(working(frames).has(kCreditRollX));
    // Behind the numbers, a black panel at 65% (alpha 165); over it all, a
    // black sheet at #Opacity 150 that fades at 80; the frame at picture 9.
    const Sprite& panel = cutscene_effect(kCutsceneResultsShade);
    expect_black_sheet(panel, kLayerHud, 640, 3780, 640, 360);
    EXPECT_EQ(panel.blend_color.a, 165);
    const auto sheets = live_instances(kEffectsList, [](Sprite& e) { return layer_index_of(e) == kLayerTop; });
    ASSERT_EQ(sheets.size(), 1u);
    const Sprite& sheet = *sheets[0];
    expect_black_sheet(sheet, kLayerTop, 0, 3600, 1280, 720);
    EXPECT_EQ(sheet.blend_color.a, 255);
    EXPECT_EQ(value(sheet, kEffectsOpacity), 150);
    EXPECT_EQ(value(sheet, kEffectsSubOpacity), 80);
    const auto frame = live_instances(kHudItemList, value_equals(kHudItemKind, kHudKindResultsFrame));
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0]->get_frame(), 9);
}

// Without the completion table the completion reads 0.
TEST_F(EndResultsTest, WithoutTheCompletionTableTheCompletionIsZero) {
    each_instance<FrameObject>(frames, kTweakList, [](FrameObject& o) { o.destroy(); });
    frames.process_destroy_queue();
    progress(frames).insert(kFitzroyFight, 1);
    tick();
    ASSERT_NE(counter(-10090), nullptr);
    EXPECT_EQ(value(*counter(-10090), kCounterNumber), 0);
    EXPECT_EQ(counter(-10090)->get_x(), 960);
}

// With both last cells and the "fitzroy_fight" key the completion moves 16
// pixels left and gets its mark.
TEST_F(EndResultsTest, FullCompletionMovesTheCounterAndAddsItsMark) {
    completion->set_double_2d(kTweakOwned, 2, 26);
    completion->set_double_2d(kTweakOwned, 16, 1);
    completion->set_double_2d(kTweakOwned, 17, 1);
    const auto marks = [&] {
        return live_instances(kEffectsList, [](Sprite& e) { return e.get_frame() == 53; }).size();
    };
    for (bool fought : {false, true}) {
        SCOPED_TRACE(fought);
        working(frames).remove(kEndResultsClock);
        each_instance<FrameObject>(frames, kCounterList, [](FrameObject& o) { o.destroy(); });
        each_instance<FrameObject>(frames, kEffectsList, [](FrameObject& o) { o.destroy(); });
        frames.process_destroy_queue();
        if (fought) progress(frames).insert(kFitzroyFight, 1);
        tick();
        EXPECT_EQ(counter(-10090)->get_x(), fought ? 972 : 988);
        EXPECT_EQ(marks(), fought ? 1u : 0u);
    }
}

// The grade: the last rule that holds wins, every tick.
TEST_F(EndResultsTest, TheLastMatchingGradeRuleWins) {
    struct Case {
        const char* name;
        double hours, minutes, loot, owned, difficulty;
        bool tweaked;
        int frame;
    };
    const Case cases[] = {
        {"none", 3, 31, 10, 1, 0, false, 2},
        {"both percentages", 9, 0, 150, 26, 0, false, 3},
        {"three hours thirty", 3, 30, 10, 1, 0, false, 4},
        {"two hours", 2, 59, 150, 26, 0, false, 4},
        {"hardest without tweaks", 9, 0, 150, 26, 2, false, 5},
        {"hardest with a tweak", 9, 0, 150, 26, 2, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        working(frames).remove(kEndResultsClock);
        each_instance<FrameObject>(frames, kCounterList, [](FrameObject& o) { o.destroy(); });
        each_instance<FrameObject>(frames, kViewPieceList, [](FrameObject& o) { o.destroy(); });
        frames.process_destroy_queue();
        set_global(frames, kGlobalPlayHours, c.hours);
        set_global(frames, kGlobalPlayMinutes, c.minutes);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        progress(frames).table().clear();
        progress(frames).insert(kAllLoot, c.loot);
        if (c.tweaked) progress(frames).insert(kTweakWasUsed, 1);
        completion->set_double_2d(kTweakOwned, 2, c.owned);
        tick();
        tick();
        EXPECT_EQ(grade().get_frame(), c.frame);
    }
}

// After 100 sixtieths without the challenge key, it is added and the
// settings file written; a screen that finds the key adds nothing.
TEST_F(EndResultsTest, TheUnlockAddsChallengeAndWritesTheSettingsFile) {
    scratch::InFreshFolder folder("EndResultsTest_Unlock");
    std::filesystem::create_directories("data");
    settings(frames).remove(kChallenge);
    ticks(99);
    EXPECT_FALSE(settings(frames).has(kChallenge));
    EXPECT_EQ(text(-4152), nullptr);
    tick();
    EXPECT_TRUE(settings(frames).has(kChallenge));
    ASSERT_NE(text(-4152), nullptr);
    EXPECT_EQ(value(*text(-4152), kTextLineId), 4152);
    Hashtable saved(0, 0, 0);
    saved.load("data/settings", kMaxSettingsFileBytes);
    EXPECT_TRUE(saved.has_key("challenge"));

    std::filesystem::remove("data/settings");
    ticks(120);
    EXPECT_FALSE(std::filesystem::exists("data/settings")) << "not again once the key exists";
    EXPECT_EQ(live_instances(kTextList, [](Sprite& t) { return value(t, kTextId) == -4152; }).size(), 1u);
}

// A button counts only after 2 s; then the clock jumps to the question.
TEST_F(EndResultsTest, APressInTheFirstTwoSecondsIsIgnored) {
    set_value(input_helper(frames), kInputHelperMenuHeld, 1);
    ticks(100);
    EXPECT_LT(key(kEndResultsClock), 2);
    EXPECT_EQ(text(-990), nullptr);
    int n = 100;
    while (text(-990) == nullptr) {
        tick();
        ++n;
        ASSERT_LT(n, 200);
    }
    EXPECT_NEAR(n, 121, 1);
    EXPECT_DOUBLE_EQ(key(kEndResultsClock), 5 + level_frame::kTick);
    EXPECT_EQ(value(*text(-990), kTextLineId), 4148);
}

// "Yes": New Game+, the pause menu's screen 17 at once and the title one
// unpaused second later.
TEST_F(EndResultsTest, YesOpensThePauseMenuThenTheTitle) {
    ask();
    // The question comes under a clear black sheet over the view that
    // darkens at 200 a second.
    const Sprite& ref = reference_object(frames);
    const Sprite& sheet = cutscene_effect(kQuestionSheet);
    expect_black_sheet(sheet, kLayerTop, ref.exact_x, ref.exact_y, 1280, 720);
    EXPECT_EQ(sheet.blend_color.a, 0);
    EXPECT_EQ(value(sheet, kEffectsOpacity), 0);
    EXPECT_EQ(value(sheet, kEffectsSubOpacity), -200);
    answer(0);
    tick();
    EXPECT_TRUE(is_destroyed(*frames.list(kMenuBackdropList).instance(1)));
    EXPECT_EQ(value(*text(-984), kTextAdvanceRequest), 1) << "the result lines close";
    EXPECT_EQ(key(kEndResultsClock), 26);
    EXPECT_EQ(key(kNewPause), 17);
    EXPECT_EQ(value(camera(frames), kScrollForceX), 640 + 2560);
    EXPECT_TRUE(working(frames).has(kNewGamePlus));
    // Paused, the clock stands still.
    set_global(frames, kGlobalPause, 1);
    ticks(30);
    EXPECT_EQ(key(kEndResultsClock), 26);
    set_global(frames, kGlobalPause, 0);
    EXPECT_NEAR(ticks_to_title(), 60, 1);
}

// "No": the title 1.5 s later, without New Game+.
TEST_F(EndResultsTest, NoLeadsToTheTitleLater) {
    ask();
    answer(1);
    tick();
    EXPECT_FALSE(working(frames).has(kNewGamePlus));
    EXPECT_FALSE(working(frames).has(kNewPause));
    EXPECT_NEAR(ticks_to_title(), 89, 1);
}

// The zero-digit icons of the clock's counters show while their counter
// has one digit.
TEST_F(EndResultsTest, ZeroDigitIconsShowForSingleDigitCounters) {
    set_global(frames, kGlobalPlayFraction, 5);
    set_global(frames, kGlobalPlaySeconds, 15);
    set_global(frames, kGlobalPlayMinutes, 3);
    set_global(frames, kGlobalPlayHours, 12);
    tick();
    tick();
    for (double display : {1.0, 2.0, 3.0, 4.0}) {
        SCOPED_TRACE(display);
        const auto icons = live_instances(kEffectsList, [display](Sprite& e) {
            return value(e, kEffectsType) == kZeroDigitIconEffect && value(e, kEffectsVariable2) == display;
        });
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0]->is_visible(), display == 1 || display == 3);
    }
}

}  // namespace end_results_test
