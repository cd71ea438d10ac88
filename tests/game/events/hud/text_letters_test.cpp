/*
 * Covers the letters of a text box and the panels drawn behind it, each updated directly with
 * fixed tick lengths. Letters find their text by id, wait out a delay, then show and lower the
 * text's count of hidden letters; they also take their position, colour and motion from it. Panels
 * are created for a box and grown towards the size of its text. Pause, time scale and frame delta
 * are shared by all of this, so the fixtures start unpaused and the tests change those values on
 * purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object35.h"
#include "hud_test_support.h"

namespace text_letters_test {

using hud_test::HudFixture;

class TextLettersTest : public HudFixture {
protected:
    TextLettersTest() { set_global(frames, kGlobalPause, 0); }

    Sprite& text(double id, int x = 100, int y = 100) {
        Sprite& t = place(kTextList, x, y, kLayerText);
        set_value(t, kTextId, id);
        return t;
    }
    // A letter of the text id, delay and glyph frame, not shown yet.
    Sprite& letter(double id, double delay, int frame = 5) {
        Sprite& l = place(kLetterList, 0, 0, kLayerText);
        set_value(l, kLetterTextId, id);
        set_value(l, kLetterDelay, delay);
        // Frame 2 is a space, which behaves differently, so the default is the frame of an
        // ordinary glyph.
        l.force_frame(frame);
        l.set_visible(false);
        return l;
    }
    void tick() {
        // Letters destroyed in the previous tick leave the list before the update runs over it.
        frames.process_destroy_queue();
        update_object163_timers(frames);
        ++frames.loop_count;
    }
    bool gone(int list, const FrameObject* o) {
        // Processing the queue here takes destroyed sprites out for good. The pointer is only
        // compared and never followed, as the sprite behind it may no longer exist.
        frames.process_destroy_queue();
        for (Sprite* s : instances(list)) {
            if (s == o) return false;
        }
        return true;
    }
};

TEST_F(TextLettersTest, DelaysRunDownAtFiftyASecondAndOnlyMarkedLettersWhilePaused) {
    Sprite& t = text(1);
    std::vector<Sprite*> letters;
    for (double d : {10.0, 20.0, 30.0, 40.0, 50.0}) letters.push_back(&letter(1, d));
    Sprite& kept = letter(1, 10);
    set_value(kept, kLetterBubble, kLetterCountsWhilePaused);
    // Five ordinary letters and the marked one; the count reaches 0 only if each of the six is
    // counted exactly once.
    set_value(t, kTextHiddenLetters, 6);
    // Paused: only the marked letter counts down.
    set_global(frames, kGlobalPause, 1);
    // A delay of 10 at 50 a second lasts 0.2 seconds, or 12 ticks. The thirteenth leaves room for
    // rounding.
    for (int i = 0; i < 13; ++i) tick();
    EXPECT_TRUE(kept.is_visible());
    EXPECT_DOUBLE_EQ(value(*letters[0], kLetterDelay), 10);
    set_global(frames, kGlobalPause, 0);
    std::vector<int> shown_at(letters.size(), 0);
    for (int i = 1; i <= 70; ++i) {
        tick();
        for (std::size_t k = 0; k < letters.size(); ++k) {
            // Keeps the first tick on which a letter is seen. Ticks count from 1, so 0 can stand
            // for not shown yet.
            if (shown_at[k] == 0 && letters[k]->is_visible()) shown_at[k] = i;
        }
    }
    // 0.2 s apart: 12 ticks at 60 a second.
    for (std::size_t k = 1; k < shown_at.size(); ++k) EXPECT_NEAR(shown_at[k] - shown_at[k - 1], 12, 1);
    EXPECT_EQ(value(t, kTextHiddenLetters), 0);
}

// In the first case the step from 3 to 10 is 7, more than the allowed 6, so the run ends after
// three letters. In the second the third letter is the stop, so only two are shown. The fourth
// letter's delay ends at 8 in both.
TEST_F(TextLettersTest, FastForwardEndsAtAGapOrBeforeAStopLetterAndTakesTheExtraDelaysOff) {
    struct Case {
        const char* name;
        int stop_letter;   // 0: none
        int shown;         // letters shown at the end of the run
        double rest;       // the delay of the fourth letter afterwards
    };
    // Delays 1, 2, 3, 10, 11, each adding 2 when revealed; one letter a tick.
    const Case cases[] = {
        {"gap above 6 after the third", 0, 3, 10 - 2},
        {"stop letter third", 3, 2, 10 - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses text id 1 again, so the old text and letters have to be out of the lists
        // before new ones are made, or the new run would also touch the old letters.
        for (Sprite* l : instances(kLetterList)) l->destroy();
        for (Sprite* t : instances(kTextList)) t->destroy();
        frames.process_destroy_queue();
        Sprite& t = text(1);
        std::vector<Sprite*> letters;
        for (double d : {1.0, 2.0, 3.0, 10.0, 11.0}) {
            Sprite& l = letter(1, d);
            set_value(l, kLetterPace, 2);
            letters.push_back(&l);
        }
        // The stop letter is numbered from 1 and the vector from 0.
        if (c.stop_letter > 0) set_value(*letters[static_cast<std::size_t>(c.stop_letter - 1)], kLetterMark, 1);
        set_value(t, kTextHiddenLetters, 5);
        set_value(t, kTextRevealAll, 1);
        set_value(t, kTextRevealExtra, 0);
        // Paused, so only the reveal moves the delays.
        set_global(frames, kGlobalPause, 1);
        // One letter shows per tick, so five ticks are more than either run needs; the ticks left
        // over show that nothing moves once the run has ended.
        for (int i = 0; i < 5; ++i) tick();
        int shown = 0;
        for (Sprite* l : letters) shown += l->is_visible() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(value(t, kTextRevealAll), 0);
        EXPECT_DOUBLE_EQ(value(*letters[3], kLetterDelay), c.rest);
        EXPECT_EQ(value(t, kTextHiddenLetters), 5 - c.shown);
    }
}

TEST_F(TextLettersTest, SpacesNeverShowOrphansGoAndADyeAppliesOnce) {
    Sprite& t = text(1);
    set_value(t, kTextHiddenLetters, 1);
    Sprite& space = letter(1, 0, 2);
    Sprite& orphan = letter(99, 5);
    // No text with this id is placed, yet the letter must outlive the orphan.
    Sprite& banner = letter(-666, 5);
    Sprite& dyed = letter(1, 5);
    set_value(dyed, kLetterDye, 3);
    tick();
    EXPECT_FALSE(space.is_visible());
    EXPECT_EQ(value(t, kTextHiddenLetters), 0);  // counted once, though due at once
    EXPECT_TRUE(gone(kLetterList, &space));
    EXPECT_EQ(dyed.blend_color.r, 87);
    EXPECT_EQ(dyed.blend_color.b, 254);
    EXPECT_EQ(value(dyed, kLetterDye), 0);
    // A colour of the test's own replaces the dye. If the dye were applied again on the next tick,
    // red would go back to 87.
    dyed.blend_color.set(1, 2, 3, 255);
    tick();
    EXPECT_EQ(dyed.blend_color.r, 1);
    // Two ticks have passed and the orphan is still there; the third removes it.
    EXPECT_FALSE(gone(kLetterList, &orphan));
    tick();
    EXPECT_TRUE(gone(kLetterList, &orphan));  // within three ticks of losing its text
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_FALSE(gone(kLetterList, &banner));
    EXPECT_FALSE(gone(kLetterList, &dyed));
}

TEST_F(TextLettersTest, TheEffectPhaseRunsOnRealTimeAndStandsAtATimeScaleOfZero) {
    struct Case {
        float scale;
        double phase;
    };
    // The phase gains 400 a second of real time, about 6.67 a tick, whatever the scale. Only a
    // scale of 0 holds it at 0.
    const Case cases[] = {{1.0f, 400.0 / 60}, {2.0f, 400.0 / 60}, {0.25f, 400.0 / 60}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        for (Sprite* l : instances(kLetterList)) l->destroy();
        frames.process_destroy_queue();
        Sprite& swing = letter(-5, 0);
        set_value(swing, kLetterEffect, 3);
        time_scale = c.scale;
        // The frame delta grows with the scale, as it does in play, so the update has to take the
        // scale out again. At scale 0 the delta stays a full tick, which makes a division by the
        // scale show up as an invalid angle.
        frame_delta = level_frame::kTick * (c.scale > 0 ? c.scale : 1);
        tick();
        EXPECT_NEAR(value(swing, kLetterPhase), c.phase, 1e-9);
        EXPECT_FALSE(std::isnan(swing.get_angle()));
    }
}

TEST_F(TextLettersTest, LettersFollowTheirTextBobAndColourTheHighlightedAnswer) {
    Sprite& t = text(3, 100, 200);
    Sprite& plain = letter(3, 0);
    set_value(plain, kLetterOffsetX, 10);
    set_value(plain, kLetterOffsetY, 5);
    Sprite& bob = letter(3, 0);
    set_value(bob, kLetterEffect, 2);
    set_value(bob, kLetterOffsetY, 0);
    // Each index is worth 10 degrees. The sine of 30 degrees is 0.5, and with a swing of 4 the
    // letter sits 2 below the text's 200.
    set_value(bob, kLetterIndex, 3);  // 30 degrees ahead
    tick();
    EXPECT_EQ(plain.x, 110);
    EXPECT_EQ(plain.y, 205);
    EXPECT_NEAR(bob.exact_y, 200 + 4 * 0.5, 1e-9);
    t.set_position(150, 250);
    tick();
    EXPECT_EQ(plain.x, 160);
    // The stamp is the product of the text's x and y, here 37500, after the move.
    EXPECT_EQ(value(t, kTextStamp), 150 * 250);
    // A question box: letters below its top take the answer colour, those
    // of the highlighted answer's line the chosen one.
    set_value(t, kTextQuestion, kQuestionBoxMark);
    set_value(plain, kLetterLine, 3);
    set_value(bob, kLetterLine, 2);
    set_value(bob, kLetterEffect, 0);
    set_value(bob, kLetterOffsetY, 30);
    set_global(frames, kGlobalAnswerCursor, 1);
    tick();
    EXPECT_EQ(plain.blend_color.r, 87);
    EXPECT_EQ(bob.blend_color.r, 254);
    EXPECT_EQ(bob.blend_color.g, 253);
}

TEST_F(TextLettersTest, NumberLabelsFollowTheirTextInDeveloperMode) {
    Sprite& t = text(7, 200, 300);
    set_value(t, kTextLineId, 3512);
    set_value(t, kTextCloseCountdown, 12);
    set_value(t, kTextKill, 10);
    Sprite& line_label = place(kCounterList, 0, 0, kLayerText);
    // A label names its text by the negative of the id: -7 belongs to text 7. The label with -8
    // has no text and must stay where it was placed.
    set_value(line_label, kCounterText, -7);
    set_value(line_label, kCounterKind, 1010);
    Sprite& countdown = place(kCounterList, 0, 0, kLayerText);
    set_value(countdown, kCounterText, -7);
    set_value(countdown, kCounterKind, 2020);
    set_value(countdown, kCounterCount, 2.5);
    Sprite& other = place(kCounterList, 0, 0, kLayerText);
    set_value(other, kCounterText, -8);
    set_value(other, kCounterKind, 1010);
    update_object88_links(frames);
    EXPECT_EQ(line_label.x, 200 - 32);
    EXPECT_EQ(line_label.y, 300 + 16);
    EXPECT_EQ(value(line_label, kCounterNumber), 3512);
    // One update raises the count from 2.5 to 3.5, and the label shows 3.
    EXPECT_EQ(value(countdown, kCounterNumber), 3);
    EXPECT_DOUBLE_EQ(value(countdown, kCounterCount), 3.5);
    EXPECT_EQ(value(countdown, kCounterDone), 1);
    EXPECT_EQ(other.x, 0);
    EXPECT_EQ(value(other, kCounterNumber), 0);
}

// ---------------------------------------------------------------------------
// Box panels.

class BoxPanelsTest : public HudFixture {
protected:
    BoxPanelsTest() { set_global(frames, kGlobalPause, 0); }

    // A typed box 200 wide and 30 high with letters still hidden.
    Sprite& box(double style = 0) {
        Sprite& b = place(kTextList, 300, 200, kLayerText);
        set_value(b, kTextId, 5);
        set_value(b, kTextWidest, 200);
        set_value(b, kTextOffsetY, 30);
        set_value(b, kTextHiddenLetters, 4);
        set_value(b, kTextBubble, style);
        return b;
    }
    std::vector<NineSlice*> panels() {
        // Panels made just before the call are not in the list until this commit.
        frames.commit_new_instances();
        std::vector<NineSlice*> out;
        ObjectList& list = frames.list(kPanelList);
        for (int i = 1; i < list.count(); ++i) {
            auto* p = static_cast<NineSlice*>(list.instance(i));
            if (!is_destroyed(*p)) out.push_back(p);
        }
        return out;
    }
};

TEST_F(BoxPanelsTest, EachStyleGetsItsPanelAndTheOpeningSound) {
    struct Case {
        double style;
        int panels;
        bool visible;
        double sound;
    };
    const Case cases[] = {
        {0, 1, true, kDialogueSoundOpen}, {0.5, 1, true, kDialogueSoundOpen}, {1, 1, true, 0},
        {2, 0, false, kDialogueSoundOpen}, {3, 0, false, kDialogueSoundOpen}, {4, 1, true, kDialogueSoundOpen},
        {6, 1, true, kDialogueSoundOpen}, {7, 1, true, kDialogueSoundOpen}, {8, 1, false, kDialogueSoundOpen},
        {9, 0, false, kDialogueSoundOpen},
    };
    // The visible flag is only compared where a panel is expected. Style 0.5 behaves like style 0,
    // style 1 is the one without a sound, and style 8 makes a panel but keeps it hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        for (NineSlice* p : panels()) p->destroy();
        frames.process_destroy_queue();
        // Reset for each case, or the sound left by the one before could pass for this one's.
        set_value(input_helper(frames), kInputHelperDialogueSound, 0);
        Sprite& b = box(c.style);
        create_dialogue_panels(frames, b);
        const std::vector<NineSlice*> made = panels();
        ASSERT_EQ(static_cast<int>(made.size()), c.panels);
        if (c.panels == 1) {
            EXPECT_EQ(made[0]->is_visible(), c.visible);
            EXPECT_EQ(value(*made[0], kPanelBox), 5);
            EXPECT_EQ(made[0]->layer, b.layer);
        }
        EXPECT_EQ(value(input_helper(frames), kInputHelperDialogueSound), c.sound);
        // Each box has id 5; this one leaves the list when the next case processes the queue.
        b.destroy();
    }
}

TEST_F(BoxPanelsTest, APanelGrowsAtRealTimeSpeedThenSnapsToTheTextWithItsMargins) {
    struct Case {
        float scale;
        int width_after_one_tick;
    };
    // (200 + 52) × 10 pixels a second of real time: 42 a tick from 59.
    const Case cases[] = {{1.0f, 101}, {2.0f, 101}, {4.0f, 101}, {0.25f, 101}, {0.0f, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        for (Sprite* t : instances(kTextList)) t->destroy();
        for (NineSlice* p : panels()) p->destroy();
        frames.process_destroy_queue();
        Sprite& b = box();
        create_dialogue_panels(frames, b);
        NineSlice& panel = *panels().at(0);
        time_scale = c.scale;
        frame_delta = level_frame::kTick * (c.scale > 0 ? c.scale : 1);
        position_nine_slice_panels(frames, b);
        EXPECT_EQ(panel.width, c.width_after_one_tick);
        // The panel is 52 wider than the text, so half of that, 26, stands out to its left.
        EXPECT_EQ(panel.x, 300 - 26);
        EXPECT_EQ(panel.y, 200 - 38);
        // A panel that is still small, even one standing at its first width of 59, must not be
        // taken for a collapsed one.
        destroy_collapsed_panels(frames);
        EXPECT_FALSE(is_destroyed(panel));
    }
    time_scale = 1.0f;
    frame_delta = level_frame::kTick;
    // This is the panel of the last case, still at 59. Five steps of 42 would carry it to 269, so
    // the width must stop at 252, and ten steps leave time for that.
    NineSlice& panel = *panels().at(0);
    for (int i = 0; i < 10; ++i) position_nine_slice_panels(frames, *instances(kTextList).back());
    EXPECT_EQ(panel.width, 252);
    EXPECT_EQ(panel.height, 40 + 30);
}

// Both panels carry the same box id, so a search that stopped at the first match would leave the
// second one at 59.
TEST_F(BoxPanelsTest, TwoPanelsOfOneBoxAreBothPlacedAndGrown) {
    Sprite& b = box();
    create_dialogue_panels(frames, b);
    create_dialogue_panels(frames, b);
    const std::vector<NineSlice*> both = panels();
    ASSERT_EQ(both.size(), 2U);
    position_nine_slice_panels(frames, b);
    for (NineSlice* p : both) {
        EXPECT_EQ(p->width, 101);
        EXPECT_EQ(p->x, 300 - 26);
    }
}

TEST_F(BoxPanelsTest, ThePortraitShowsOnceThePanelIsGrownAndPausedPanelsStand) {
    // Style 8 keeps its panel hidden, which lets the test tell the portrait's visibility from the
    // panel's.
    Sprite& b = box(8);
    Sprite& portrait = place(kEffectsList, 0, 0, kLayerText);
    set_value(portrait, kEffectsType, kEffectsTypePortrait);
    // Ties the portrait to the box by its id, 5.
    set_value(portrait, kEffectsMoveDir, 5);
    portrait.set_visible(false);
    create_dialogue_panels(frames, b);
    NineSlice& panel = *panels().at(0);
    set_global(frames, kGlobalPause, 1);
    position_nine_slice_panels(frames, b);
    EXPECT_EQ(panel.width, 59);
    // Still the place where the panel was created: while paused it is neither moved nor grown.
    EXPECT_EQ(panel.x, -200);
    set_global(frames, kGlobalPause, 0);
    position_nine_slice_panels(frames, b);
    // One step has brought the panel to 101 of its 252, so the portrait still has to wait.
    EXPECT_FALSE(portrait.is_visible());
    // Every letter shown: the panel takes its full size at once.
    set_value(b, kTextHiddenLetters, 0);
    position_nine_slice_panels(frames, b);
    EXPECT_EQ(panel.width, 252);
    EXPECT_FALSE(panel.is_visible());
    EXPECT_TRUE(portrait.is_visible());
}

}  // namespace text_letters_test
