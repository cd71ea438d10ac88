#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object2.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "tests/support/level_frame.h"
#include "tests/support/start_frame.h"

namespace notice_screens_test {

class NoticeScreensTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        level_frame::install_test_content({{220, {level_frame::placeholder_animation("LastInterface", 60, 0, -1)}}});
        enter_start();
    }

    // A notice over the title's save slots, as the title's dispatcher runs
    // the menu copies; "endpause" as soon as a screen inserts it.
    void open(double screen) {
        const Store work = working(frames);
        work.insert(kMenu, 3);
        work.insert(kNewPause, screen);
        set_global(frames, kGlobalPause, screen);
    }
    void tick() {
        const Store work = working(frames);
        level_frame::logged([&] {
            if (!work.has(kEndPauseKey) && work.number(kMenu) == 3) update_start_menus_a(frames);
            frames.commit_new_instances();
            if (ended < 0 && work.has(kEndPauseKey)) ended = work.number(kEndPauseKey);
            if (work.has(kEndPauseKey)) update_start_menus_b(frames);
            frames.commit_new_instances();
        });
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
        ++ticks;
    }
    // Ticks until the screen asked to leave; the ticks that took.
    int tick_until_ended(int limit) {
        const int from = ticks;
        while (ended < 0 && ticks - from < limit) tick();
        return ticks - from;
    }
    std::vector<Sprite*> texts(double tag) {
        std::vector<Sprite*> out;
        each_instance(frames, kTextList, [&](Sprite& t) {
            if (value(t, kTextId) == tag && !is_destroyed(t)) out.push_back(&t);
        });
        return out;
    }
    Sprite& input() { return input_helper(frames); }
    double clock() { return working(frames).number(kMenuCreation); }

    double ended = -1;  // the "endpause" the screen inserted, -1 none yet
    int ticks = 0;
};

// A pick-up notice shows the item's line under title 3597 on a tinted
// backdrop, without a picture, and leaves the menu; a purchase notice shows
// the tweak's line under 3518 with the tweak's picture and returns to the
// tweak screen. Both close by themselves at clock 350.
TEST_F(NoticeScreensTest, APickUpNoticeLeavesTheMenuAPurchaseNoticeReturnsToTheTweakScreen) {
    struct Case {
        bool pick_up;
        double body, title;
        int pictures;
        double leaves_to;
    };
    const Case cases[] = {{true, 777, 3597, 0, 0}, {false, 888, 3518, 1, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick_up ? "pick-up" : "purchase");
        const Store work = working(frames);
        if (c.pick_up) {
            work.insert(kGotElse1, 777);
            work.insert(kGotElse2, 3597);
            work.insert(kGotElse3, 1);
        } else {
            work.insert(kRememberPurchase, 2);
            set_array_cell(first_array(frames, kTweakList), 2, 2, 888);
        }
        open(13);
        for (int t = 0; t < 40; ++t) tick();
        EXPECT_EQ(global(frames, kGlobalPause), 14);
        ASSERT_EQ(texts(-552).size(), 1u);
        EXPECT_EQ(value(*texts(-552)[0], kTextLineId), c.body);
        ASSERT_EQ(texts(-551).size(), 1u);
        EXPECT_EQ(value(*texts(-551)[0], kTextLineId), c.title);
        EXPECT_EQ(texts(-551)[0]->layer->index, kStartLayerHud);
        EXPECT_EQ(frames.list(kHelpSignList).instance_count(), c.pictures);
        const PatternBackdrop& backdrop = static_cast<PatternBackdrop&>(*frames.list(kMenuBackdropList).instance(1));
        EXPECT_EQ(backdrop.blend_color.g, c.pick_up ? 84 : 255);
        const int more = tick_until_ended(400);
        EXPECT_NEAR(40 + more, 350, 1) << "closes by itself after about 5.8 s";
        EXPECT_EQ(ended, c.leaves_to);
        EXPECT_FALSE(work.has(kGotElse1));
        leave_start();
        enter_start();
        ended = -1;
    }
}

// The item and save notices ignore a confirm before clock 50 and close at
// once on one after it; the save notice closes by itself at 250.
TEST_F(NoticeScreensTest, NoticesIgnoreAConfirmBeforeTheirThreshold) {
    struct Case {
        double screen;
        int closes_by_itself;
    };
    for (const Case& c : {Case{13, 350}, Case{19, 250}}) {
        SCOPED_TRACE(c.screen);
        working(frames).insert(kGotElse1, 5);
        open(c.screen);
        while (clock() < 45) tick();
        set_value(input(), kInputHelperConfirmRamp, 1);
        tick();
        set_value(input(), kInputHelperConfirmRamp, 0);
        tick();
        EXPECT_LT(ended, 0) << "a confirm before 50 is ignored";
        while (clock() < 50) tick();
        set_value(input(), kInputHelperConfirmRamp, 1);
        tick();
        set_value(input(), kInputHelperConfirmRamp, 0);
        EXPECT_EQ(ended, 0) << "a confirm after it closes the notice";
        leave_start();
        enter_start();
        ended = -1;

        working(frames).insert(kGotElse1, 5);
        open(c.screen);
        EXPECT_NEAR(tick_until_ended(600), c.closes_by_itself, 1);
        leave_start();
        enter_start();
        ended = -1;
    }
}

// The lore page takes no input for its first 2.5 s, even after its build
// has finished, then any input goes on to the tweak screen.
TEST_F(NoticeScreensTest, TheLorePageIgnoresEveryInputForItsFirstTwoAndAHalfSeconds) {
    open(27);
    for (int t = 0; t < 148; ++t) {
        set_value(input(), kInputHelperConfirmRamp, t % 2 == 0 ? 1 : -1);
        set_value(input(), kInputHelperMenuHeld, 1);
        record_key_event(SDLK_ESCAPE, true);
        tick();
        age_input_records();
        record_key_event(SDLK_ESCAPE, false);
        age_input_records();
    }
    EXPECT_LT(ended, 0);
    EXPECT_GE(clock(), 100) << "built long before";
    EXPECT_TRUE(working(frames).has(kWaitTweakLore));
    set_value(input(), kInputHelperConfirmRamp, 0);
    set_value(input(), kInputHelperMenuHeld, 0);
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_FALSE(working(frames).has(kWaitTweakLore));
    EXPECT_LT(ended, 0);
    for (double tag : {-550.0, -551.0, -552.0, -553.0}) EXPECT_EQ(texts(tag).size(), 1u) << tag;
    set_value(input(), kInputHelperConfirmRamp, -1);
    tick();
    EXPECT_EQ(ended, 11) << "on to the tweak screen";
}

// The demo's pause picture is frame 52 with global 80 at 1, 51 at 0, and
// none otherwise; holding the attack and ammunition inputs asks for the title.
TEST_F(NoticeScreensTest, TheDemoPictureFollowsGlobal80) {
    struct Case {
        double global80;
        int frame;  // 0: no picture
    };
    for (const Case& c : {Case{1, 52}, Case{0, 51}, Case{2, 0}}) {
        SCOPED_TRACE(c.global80);
        set_global(frames, kGlobalToggleJ, c.global80);
        open(37);
        for (int t = 0; t < 12; ++t) tick();
        std::vector<int> pictures;
        each_instance(frames, kHudItemList, [&](Sprite& item) {
            if (value(item, kHudItemKind) == kMenuItemLive) pictures.push_back(item.get_frame());
        });
        EXPECT_EQ(pictures, c.frame == 0 ? std::vector<int>{} : std::vector<int>{c.frame});
        set_value(input(), kInputHelperAttackHeld, 3);
        set_value(input(), kInputHelperAmmoHeld, 3);
        tick();
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(global(frames, kGlobalBuildSwitch), 2);
        set_value(input(), kInputHelperAttackHeld, 0);
        set_value(input(), kInputHelperAmmoHeld, 0);
        leave_start();
        enter_start();
        ended = -1;
    }
}

// Frame "Level" runs the same notice on its own layer, with its own item
// routine (open only while the pause is) and its own sound routine.
class LevelNoticeTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    LevelNoticeTest() {
        enter_level({{220, {level_frame::placeholder_animation("LastInterface", 60, 0, -1)}}});
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelGroups, true);  // as a room's switch leaves it
        working(frames).insert(kBaseFxVolume, 10);
        sounds.add_sound(30);
    }
    level_frame::TestSoundBank sounds;
};

TEST_F(LevelNoticeTest, TheItemNoticeRunsOnLevelsLayerWithLevelsRoutines) {
    const Store work = working(frames);
    work.insert(kGotElse1, 5);
    work.insert(kNewPause, 13);
    set_global(frames, kGlobalPause, 13);
    for (int t = 0; t < 40; ++t) {
        update_pause_menu(frames);
        frames.commit_new_instances();
        frames.frame_time += level_frame::kTick;
    }
    EXPECT_EQ(global(frames, kGlobalPause), 14);
    EXPECT_GT(level_frame::TestSoundBank::channel_of(30), -1);
    int items = 0;
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) != kMenuItemLive) return;
        ++items;
        EXPECT_EQ(item.layer->index, kLayerHud);
    });
    EXPECT_EQ(items, 4) << "the header, its arrows and the panel";
    int texts = 0;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) != -551 && value(text, kTextId) != -552) return;
        ++texts;
        EXPECT_EQ(text.layer->index, kLayerHud);
    });
    EXPECT_EQ(texts, 2);
}

// Frame "Level"'s lore page holds its input for 2.5 s too, then goes on
// to the make-a-tweak screen.
TEST_F(LevelNoticeTest, TheLorePageHoldsThenGoesOnToMakingATweak) {
    const Store work = working(frames);
    work.insert(kNewPause, 27);
    set_global(frames, kGlobalPause, 27);
    Sprite& input = input_helper(frames);
    const auto tick = [&] {
        update_pause_menu(frames);
        frames.commit_new_instances();
        frames.frame_time += level_frame::kTick;
    };
    for (int t = 0; t < 148; ++t) {
        set_value(input, kInputHelperConfirmRamp, t % 2 == 0 ? 1 : -1);
        tick();
    }
    EXPECT_FALSE(work.has(kEndPauseKey));
    EXPECT_TRUE(work.has(kWaitTweakLore));
    set_value(input, kInputHelperConfirmRamp, 0);
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_FALSE(work.has(kWaitTweakLore));
    set_value(input, kInputHelperConfirmRamp, -1);
    tick();
    EXPECT_EQ(work.number(kEndPauseKey), 11);
}

}  // namespace notice_screens_test
