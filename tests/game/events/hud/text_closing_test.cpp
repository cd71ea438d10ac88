/*
 * Builds complete text boxes, asks for them to be closed through the working store and checks what
 * goes and what stays. A text, its letters, panel and portrait are tied together only by the
 * text's id, each part holding it in a value of its own. The fixture's tick repeats the order of a
 * frame: clear the destroy queue, commit new sprites, drop icons without a text, then advance the
 * close request and close the texts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object220.h"
#include "hud_test_support.h"

namespace text_closing_test {

using hud_test::HudFixture;

// The id of the text that a close request leaves standing, together with its letters.
constexpr double kAreaBannerId = -666;

class TextClosingTest : public HudFixture {
protected:
    // A text of this id with a letter, a panel and a portrait.
    Sprite& open_text(double id) {
        Sprite& text = spawn_at(frames, create_object_88, 100, 100, kLayerText);
        set_value(text, kTextId, id);
        // Any number but 0 would do: the close has to reset it, and the test checks for that.
        set_value(text, kTextNextLine, 4);
        set_value(spawn_at(frames, create_object_163, 0, 0, kLayerText), kLetterTextId, id);
        set_value(spawn_at(frames, create_object_174, 0, 0, kLayerText), kPanelBox, id);
        Sprite& portrait = spawn_at(frames, create_Effects, 0, 0, kLayerText);
        set_value(portrait, kEffectsType, kEffectsTypePortrait);
        // A portrait keeps the id of its text in this value, which is why the count of live
        // portraits compares it with the id.
        set_value(portrait, kEffectsMoveDir, id);
        frames.commit_new_instances();
        return text;
    }
    Sprite& hud_item(double kind, double box = 0) {
        Sprite& item = spawn_at(frames, create_object_220, 0, 0, kLayerTop);
        set_value(item, kHudItemKind, kind);
        set_value(item, kHudItemBoxNumber, box);
        frames.commit_new_instances();
        return item;
    }
    // What the HUD root does around the close, one tick.
    void tick() {
        frames.process_destroy_queue();
        frames.commit_new_instances();
        each_instance(frames, kHudItemList, [](Sprite& item) {
            // Cleared before the orphan check, so that a mark from an earlier tick cannot keep an
            // icon whose text has since gone.
            if (value(item, kHudItemKind) == kHudKindButtonPrompt) set_value(item, kHudItemFound, 0);
        });
        drop_orphan_bubble_icons(frames);
        const Store work = working(frames);
        if (work.has(kStopText)) {
            // The entry doubles as a clock: each tick adds to it before the texts are closed.
            work.add(kStopText, sixtieths());
            close_all_texts(frames);
        }
        frames.commit_new_instances();
    }
    int live(int list, double k, double id) {
        int n = 0;
        // Panels are not sprites like the other lists' objects, so the count goes through their
        // common base type.
        for (FrameObject* o : instances<FrameObject>(list)) n += !is_destroyed(*o) && value(*o, k) == id ? 1 : 0;
        return n;
    }
};

TEST_F(TextClosingTest, ACloseRequestTakesDownTextsForSixTicksButNotTheBanner) {
    Sprite& banner = open_text(kAreaBannerId);
    Sprite& first = open_text(3);
    hud_item(kHudKindAnswerCursor);
    working(frames).insert(kStopText, 0);
    tick();
    EXPECT_TRUE(is_destroyed(first));
    EXPECT_EQ(value(first, kTextNextLine), 0);
    EXPECT_EQ(value(first, kTextAdvanceRequest), -10);
    EXPECT_EQ(live(kLetterList, kLetterTextId, 3), 0);
    EXPECT_EQ(live(kPanelList, kPanelBox, 3), 0);
    EXPECT_EQ(live(kEffectsList, kEffectsMoveDir, 3), 0);
    EXPECT_EQ(live(kHudItemList, kHudItemKind, kHudKindAnswerCursor), 0);
    EXPECT_FALSE(is_destroyed(banner));
    EXPECT_EQ(live(kLetterList, kLetterTextId, kAreaBannerId), 1);
    // Texts opened in the next ticks go too, until the request ends.
    for (int n = 2; n <= 7; ++n) {
        SCOPED_TRACE(n);
        Sprite& text = open_text(10 + n);
        tick();
        EXPECT_EQ(is_destroyed(text), n <= 6);
    }
    EXPECT_FALSE(working(frames).has(kStopText));
    EXPECT_FALSE(is_destroyed(banner));
}

TEST_F(TextClosingTest, BubbleIconsWithoutTheirTextGo) {
    open_text(5);
    Sprite& kept = hud_item(kHudKindButtonPrompt, 5);
    Sprite& orphan = hud_item(kHudKindButtonPrompt, 6);
    // It has the same missing box 6 as the orphan but another kind, so the check must pass over
    // it.
    Sprite& other = hud_item(kHudKindAnswerCursor, 6);
    tick();
    EXPECT_FALSE(is_destroyed(kept));
    EXPECT_TRUE(is_destroyed(orphan));
    EXPECT_FALSE(is_destroyed(other));
}

}  // namespace text_closing_test
