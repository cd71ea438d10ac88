/*
 * Checks the HUD's help texts, its key icons and the corner icon of a dialogue box on a Level
 * frame set up by the shared fixture. The help text tests put state in place (progress key, player
 * position, area and room, scene flag), run ticks of the help group, then read the live text
 * sprites and the progress store. The two icon tests run no tick: they call their routine directly
 * on sprites they placed themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "hud_test_support.h"

namespace help_texts_test {

using hud_test::HudFixture;

class HelpTextsTest : public HudFixture {
protected:
    // Tests begin in the house's first room with its first tick already past, since a room-started
    // value of 0 sends the texts on. The reference object's 100 and 50 return in the expected text
    // positions.
    HelpTextsTest() {
        set_global(frames, kGlobalRoomStarted, 1);
        reference_object(frames).set_position(100, 50);
        enter_room("house", "1+");
    }
    void enter_room(const char* area, const char* room) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, room);
    }
    // A tick of the help group.
    void tick() {
        // Destroyed sprites leave and new ones join before the group looks, so it works on settled
        // lists.
        frames.process_destroy_queue();
        frames.commit_new_instances();
        update_help_group(frames);
        frames.commit_new_instances();
    }
    std::vector<Sprite*> help_texts() {
        std::vector<Sprite*> out;
        for (Sprite* t : instances(kTextList)) {
            // A text destroyed by a test stays listed until the next tick's destroy pass, so it is
            // filtered out here.
            if (!is_destroyed(*t) && value(*t, kTextId) == kHelpTextId) out.push_back(t);
        }
        return out;
    }
};

TEST_F(HelpTextsTest, TheFirstTextIsMadeOnceAndOnlyOutsideScenes) {
    const Store story = progress(frames);
    set_value(player_controller(frames), kMotherCutscene, 1);
    tick();
    EXPECT_TRUE(help_texts().empty());
    set_value(player_controller(frames), kMotherCutscene, 0);
    // "help" missing reads 0: the text comes, the key is not made.
    tick();
    // The second tick finds the text already up and must not add another.
    tick();
    ASSERT_EQ(help_texts().size(), 1U);
    EXPECT_FALSE(story.has(kHelpProgress));
    const Sprite& text = *help_texts()[0];
    EXPECT_EQ(value(text, kTextLineId), 1);
    // 100 is the reference object's x. The sum is cut to a whole number before comparing.
    EXPECT_EQ(text.exact_x, static_cast<int>(global(frames, kGlobalPlayWidth) * 0.5 + 100 - 422));
    EXPECT_EQ(text.exact_y, 598);
    EXPECT_EQ(layer_index_of(text), kLayerHud);
    // With the key it moves on to 1.
    help_texts()[0]->destroy();
    story.insert(kHelpProgress, 0);
    tick();
    tick();
    EXPECT_EQ(help_texts().size(), 1U);
    EXPECT_EQ(story.number(kHelpProgress), 1);
}

TEST_F(HelpTextsTest, TheSecondTextComesBackWhileAskedForAndGoesBelowTheLine) {
    const Store story = progress(frames);
    story.insert(kHelpProgress, 5);
    player_controller(frames).set_position(300, 500);
    tick();
    tick();
    ASSERT_EQ(help_texts().size(), 1U);
    EXPECT_EQ(value(*help_texts()[0], kTextLineId), 33);
    EXPECT_EQ(help_texts()[0]->exact_y, 50 + 608);
    // Progress is still 5 and the player still at y 500, so a new text takes the place of this
    // one.
    help_texts()[0]->destroy();
    tick();
    tick();
    ASSERT_EQ(help_texts().size(), 1U);
    // The line lies between y 500 and 591. Crossing it raises progress from 5 to 6 and, in the
    // same tick, asks the text to advance. The text is not destroyed, so one is still there after
    // the next tick.
    player_controller(frames).set_position(300, 591);
    tick();
    EXPECT_EQ(story.number(kHelpProgress), 6);
    EXPECT_EQ(value(*help_texts()[0], kTextAdvanceRequest), 1);
    tick();
    EXPECT_EQ(help_texts().size(), 1U);
}

// The group tells whether a help text is up (global kGlobalCounter), sends
// the texts on at a room's entry, and runs the help only in the house's
// first room.
TEST_F(HelpTextsTest, TheGroupRunsTheHelpOnlyInTheFirstRoomOfTheHouse) {
    struct Case {
        const char* area;
        const char* room;
        bool shown;
    };
    // Area and room must both match in full: "11+" and "1+1" resemble "1+" yet show nothing.
    const Case cases[] = {
        {"house", "1+", true}, {"house", "11+", false}, {"blocky", "1+", false}, {"house", "1+1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + "\\" + c.room);
        // The tick's destroy pass drops the text of the row before, so the count below belongs to
        // this row alone.
        for (Sprite* t : help_texts()) t->destroy();
        enter_room(c.area, c.room);
        tick();
        EXPECT_EQ(help_texts().size(), c.shown ? 1U : 0U);
        EXPECT_EQ(global(frames, kGlobalCounter), 0) << "no text was up when the group looked";
    }
    tick();
    EXPECT_EQ(global(frames, kGlobalCounter), 0) << "the last room has none";
    enter_room("house", "1+");
    // The first tick makes the text; the second finds it up and sets the counter to 1.
    tick();
    tick();
    EXPECT_EQ(global(frames, kGlobalCounter), 1);
    EXPECT_EQ(value(*help_texts()[0], kTextAdvanceRequest), 0);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(value(*help_texts()[0], kTextAdvanceRequest), 1) << "sent on at the room's entry";
}

TEST_F(HelpTextsTest, KeyIconsShowOnePerKeyHeldOutsideScenes) {
    std::vector<Sprite*> icons;
    for (int k = 1; k <= 3; ++k) {
        Sprite& icon = place(kHudItemList, 0, 0, kLayerTop);
        set_value(icon, kHudItemKind, kHudKindKeyIcon);
        set_value(icon, kKeyIconIndex, k);
        icons.push_back(&icon);
    }
    struct Case {
        double keys;
        bool scene;
        std::vector<bool> shown;
    };
    // Indexes start at 1 and an icon shows when its index is at most the key count: 2 keys show
    // icons 1 and 2, 5 keys show all three.
    const Case cases[] = {
        {0, false, {false, false, false}},
        {2, false, {true, true, false}},
        {5, false, {true, true, true}},
        {2, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        set_value(reference_object(frames), kReferenceKeys, c.keys);
        set_value(player_controller(frames), kMotherCutscene, c.scene ? 1 : 0);
        for (Sprite* icon : icons) icon->set_visible(false);  // the group hides them first
        show_key_icons(frames);
        std::vector<bool> shown;
        for (Sprite* icon : icons) shown.push_back(icon->is_visible());
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(HelpTextsTest, TheCornerIconSitsOnItsBubblesPanelInFrontOfIt) {
    // A panel of another box, placed first, so the icon has to find its own by box number and not
    // by list order.
    auto& other = place<NineSlice>(kPanelList, 10, 10, kLayerHud);
    set_value(other, kPanelBox, 3);
    auto& panel = place<NineSlice>(kPanelList, 200, 120, kLayerHud);
    set_value(panel, kPanelBox, 4);
    panel.set_width(150);
    panel.set_height(60);
    Sprite& icon = place(kHudItemList, 7, 8, kLayerTop);
    set_value(icon, kHudItemKind, kHudKindButtonPrompt);
    set_value(icon, kHudItemBoxNumber, 4);
    place_box_corner_icon(frames, icon);
    EXPECT_EQ(icon.exact_x, panel.get_box_edge(2) - 12);
    EXPECT_EQ(icon.exact_y, panel.get_box_edge(3) - 14);
    // The icon began in the top layer, so equal layers show that it was moved into the panel's,
    // where the higher z key puts it in front.
    EXPECT_EQ(icon.layer, panel.layer);
    EXPECT_GT(icon.z_key, panel.z_key);
    // No panel of its box: it stays where it is.
    set_value(icon, kHudItemBoxNumber, 9);
    // The call above moved the icon, so it is put back at a known point to show that the next call
    // leaves it there.
    icon.set_position(7, 8);
    place_box_corner_icon(frames, icon);
    EXPECT_EQ(icon.exact_x, 7);
    EXPECT_EQ(icon.exact_y, 8);
}

}  // namespace help_texts_test
