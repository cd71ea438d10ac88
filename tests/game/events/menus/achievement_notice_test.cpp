/*
 * Runs the achievement notice through its level entry and its "START" entry, and checks what each
 * call leaves behind: new text sprites, a key per shown name in the working table, and the source
 * text on the reference object. That key is what stops a repeat, so the tests check it together
 * with the label count. Both switches are globals, which each test sets for itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/routines.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace achievement_notice_test {

class AchievementNoticeTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    void SetUp() override {
        enter_level();
        set_flag(frames, LevelFlag::kSharedRoutines, true);
    }
    // The routine takes only the frames, so the name travels in parameter slot 1 with the count
    // set to match.
    void earn(const std::string& name) {
        frames.params.count = 1;
        frames.params.set_string(1, name);
        level_frame::logged([&] { run_show_achievement_notice(frames); });
    }
    std::vector<Sprite*> labels() { return made(kTextList); }
};

TEST_F(AchievementNoticeTest, EachNameShowsOnceAndOnlyWithBothSwitchesOn) {
    struct Case {
        const char* name;
        double developer;
        double notices;
        std::vector<std::string> earned;
        // Labels expected after all the names are earned; above zero also means "MULTITOOL" must
        // have its key.
        std::size_t shown;
    };
    const Case cases[] = {
        {"developer mode off", 0, 1, {"MULTITOOL"}, 0},
        {"notices off", 1, 0, {"MULTITOOL"}, 0},
        {"the same name twice", 1, 1, {"MULTITOOL", "MULTITOOL"}, 1},
        {"two names in one tick", 1, 1, {"MULTITOOL", "Make a tweak."}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_global(frames, kGlobalDeveloperMode, c.developer);
        set_global(frames, kGlobalReadouts, c.notices);
        for (const std::string& name : c.earned) earn(name);
        EXPECT_EQ(labels().size(), c.shown);
        EXPECT_EQ(working(frames).table().has_key("MULTITOOL"), c.shown > 0);
        for (const Sprite* label : labels()) EXPECT_EQ(label->layer, &frames.layer(kLayerTop));
        frames.commit_new_instances();
        // The new labels are committed, destroyed and flushed so that the next case counts only
        // its own.
        each_instance(frames, kTextList, [](Sprite& s) { s.destroy(); });
        frames.process_destroy_queue();
        // Without this, "MULTITOOL" from the third case would still count as shown, and the fourth
        // would make one label instead of two.
        for (const std::string& name : c.earned) working(frames).table().remove(name);
    }
}

// Switching developer mode on later still shows a notice earned before.
TEST_F(AchievementNoticeTest, ANoticeRefusedWhileOffIsShownOnceSwitchedOn) {
    // Refused because the switches are not on yet; had this call stored the key, the second one
    // would show nothing.
    earn("MULTITOOL");
    EXPECT_TRUE(labels().empty());
    set_global(frames, kGlobalDeveloperMode, 1);
    set_global(frames, kGlobalReadouts, 1);
    earn("MULTITOOL");
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrTextSource),
              "{bub05}{lock}{font02}{skip1000}{life015}{dye01}TEST (ignore){dye00} // \"MULTITOOL\"");
    EXPECT_EQ(string(*labels()[0], kTextStrGlyphs), string(reference_object(frames), kReferenceStrGlyphList));
    EXPECT_EQ(frames.params.string(1), "MULTITOOL");
}

// Frame "START"'s entry runs the same notice on its top layer, only while
// its shared-routine flag is set.
TEST_F(AchievementNoticeTest, TheStartEntryShowsOnItsOwnTopLayerWhileItsFlagIsSet) {
    set_global(frames, kGlobalDeveloperMode, 1);
    set_global(frames, kGlobalReadouts, 1);
    const auto earn_start = [&] {
        level_frame::logged([&] { call_show_achievement_notice_start(frames, "Make a tweak."); });
    };
    // SetUp has already set the level's flag, so an empty result here shows that this entry obeys
    // its own flag.
    earn_start();
    EXPECT_TRUE(labels().empty());
    EXPECT_FALSE(working(frames).table().has_key("Make a tweak."));
    set_flag(frames, StartFlag::kSharedRoutines, true);
    earn_start();
    // A repeat of a name already shown, so the count stays at one.
    earn_start();
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0]->layer, &frames.layer(kStartLayerTop));
    EXPECT_EQ(string(reference_object(frames), kReferenceStrTextSource),
              "{bub05}{lock}{font02}{skip1000}{life015}{dye01}TEST (ignore){dye00} // \"Make a tweak.\"");
}

}  // namespace achievement_notice_test
