/*
 * Runs the text-browsing room one tick at a time and checks how key presses move the line number
 * kept in the working store under kTestTalk. Each tick records its keys and then calls
 * run_house_test_talk_room; the tests read the outcome from the store, the two text holders and
 * the text boxes. The size of the dialogue table sets the upper end of the browsing range.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "game/definitions/values/object15.h"
#include "game/definitions/values/object261.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "input/key_records.h"
#include "runtime/array.h"
#include "runtime/text_holder.h"
#include "tests/support/level_frame.h"

namespace house_test_talk_test {

class TestTalkTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    TestTalkTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
    }
    // One tick with these keys going down in it.
    void tick(std::initializer_list<int> keys = {}) {
        // Zeroing the count before and after keeps a press inside one tick; a key left over would
        // be read again by the next.
        input_records.key_count = 0;
        for (int key : keys) record_key_event(key, true);
        level_frame::logged([&] { run_house_test_talk_room(frames); });
        input_records.key_count = 0;
    }
    // The row count becomes the highest line number browsing can reach. It is cast to unsigned, so
    // it must not be negative.
    void lines(int count) {
        auto* table = static_cast<Array*>(create_object_by_id(kDialogueTableList, 0, 0));
        frames.place_instance(table, frames.layer(10));
        table->resize(static_cast<unsigned>(count), 3, 1);
    }
    // Initialised before the constructor body, so before enter_level(), yet the tests need it to
    // reach the live working store afterwards.
    Store w = working(frames);
};

TEST_F(TestTalkTest, BrowsingIsClampedToTheTable) {
    lines(700);
    tick();
    ASSERT_EQ(made<TextHolder>(kTextHolderList).size(), 2u);
    auto* help = made<TextHolder>(kTextHolderList)[0];
    auto* shown = made<TextHolder>(kTextHolderList)[1];
    EXPECT_EQ((std::vector<int>{help->get_x(), help->get_y(), layer_index_of(*help)}),
              (std::vector<int>{1056, 112, kLayerText}));
    EXPECT_EQ((std::vector<int>{shown->get_x(), shown->get_y(), layer_index_of(*shown)}),
              (std::vector<int>{1056, 480, kLayerText}))
        << "the number below the help";
    const std::string help_text = help->text;
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(shown->text, "Text # = 1");
    EXPECT_EQ(help->text, help_text) << "only the holder with value 0 at 1";
    struct Case {
        double from;
        std::vector<int> keys;
        double to;
    };
    // With 700 rows the range is 1 to 700. Down with d adds 110 (5 to 115) and a with Up takes 110
    // off (300 to 190). 900 with no key still ends at 700, so the clamp does not depend on a
    // press.
    const Case cases[] = {
        {5, {SDLK_RIGHT}, 6},          {5, {SDLK_RIGHT, SDLK_LEFT}, 5}, {5, {SDLK_DOWN, SDLK_d}, 115},
        {500, {SDLK_w}, 1},            {500, {SDLK_s}, 700},            {900, {}, 700},
        {300, {SDLK_a, SDLK_UP}, 190},
    };
    for (const Case& c : cases) {
        w.set(kTestTalk, c.from);
        w.set(kTestTalkWait, 1);
        // tick() takes an initializer list, which cannot be built from the case's vector, so its
        // steps are repeated here.
        input_records.key_count = 0;
        for (int key : c.keys) record_key_event(key, true);
        level_frame::logged([&] { run_house_test_talk_room(frames); });
        EXPECT_EQ(w.number(kTestTalk), c.to) << c.from;
    }
    EXPECT_EQ(shown->text, "Text # = 190");
    EXPECT_TRUE(made<TextHolder>(kTextHolderList).empty()) << "the holders only while the key was absent";
}

TEST_F(TestTalkTest, AnActiveLineBlocksTheKeysButNotSpace) {
    tick();
    EXPECT_EQ(w.number(kTestTalk), 1) << "no table: one line";
    EXPECT_EQ(value(camera(frames), kScrollForceX), 1600) << "the camera held on the room";
    w.set(kTestTalk, 1);
    Sprite& box = place(kTextList);
    set_value(box, kTextId, 0);
    tick({SDLK_RIGHT});
    EXPECT_EQ(w.number(kTestTalk), 1);
    EXPECT_EQ(w.number(kTestTalkWait), 5);

    // An off-origin reference object shows that the new line is placed relative to it: 300 + 212 =
    // 512 and 40 + 212 = 252.
    reference_object(frames).set_position(300, 40);
    tick({SDLK_SPACE});
    const std::vector<Sprite*> played = made(kTextList);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(value(*played[0], kTextLineId), 1);
    EXPECT_EQ((std::vector<int>{played[0]->get_x(), played[0]->get_y(), layer_index_of(*played[0])}),
              (std::vector<int>{300 + 212, 40 + 212, kLayerText}));
    EXPECT_GT(value(box, kTextCloseCountdown), 0) << "the open box was told to close";
}

}  // namespace house_test_talk_test
