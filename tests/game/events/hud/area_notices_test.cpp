/*
 * Drives the HUD's notices tick by tick and checks where they stand, how long they stay and what
 * takes them away: the area banner, the sliding notice panel, the checkpoint notice and the
 * kill-rate icon. Timers and slide distances live in the working store or in the sprites' own
 * values, while the announced area and the kill rate live in the progress store. A notice made of
 * several sprites controls its partners by writing requests into them, such as the value that
 * holds or retires a text. Most positions are worked out from the reference object, so they follow
 * the view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object35.h"
#include "hud_test_support.h"

namespace area_notices_test {

using AreaNoticesTest = hud_test::HudHeadFixture;

TEST_F(AreaNoticesTest, TheBannerWaitsFromTheRoomsSecondTickThenShowsTheAreasTextAndBar) {
    set_global(frames, kGlobalRoomStarted, 0);
    // With the room not yet marked as started the wait stays at 0. The next 29 ticks bring it to
    // 29, and the 30th shows the banner and sets the wait back to 0.
    tick();
    EXPECT_EQ(working(frames).number(kWaitArea), 0) << "the first tick of a room does not count";
    set_global(frames, kGlobalRoomStarted, 1);
    tick(29);
    EXPECT_TRUE(banner_bars().empty());
    EXPECT_EQ(working(frames).number(kWaitArea), 29);
    tick();
    ASSERT_EQ(banner_texts().size(), 1U);
    ASSERT_EQ(banner_bars().size(), 1U);
    EXPECT_EQ(progress(frames).text(kAreaCheck), "3");
    EXPECT_EQ(value(*banner_texts()[0], kTextLineId), 3);
    EXPECT_EQ(working(frames).number(kWaitArea), 0);
    // Longer than another full wait of 30, so a banner that did not remember the area it last
    // announced would have shown a second text by now.
    tick(40);
    EXPECT_EQ(banner_texts().size(), 1U) << "announced once";
    const Sprite& bar = *banner_bars()[0];
    EXPECT_EQ(bar.get_scaled_height(), 68) << "the bar grows to its full height";
}

TEST_F(AreaNoticesTest, ALaterAreaReplacesTheTextAndItsLettersAndANonNumberGivesTheBarAlone) {
    tick(31);
    ASSERT_EQ(banner_texts().size(), 1U);
    Sprite& old_letter = spawn_at(frames, create_object_163, 0, 0, kLayerHud);
    // This id marks a letter as the banner's own, and such letters must go with the old text. The
    // letter with id 5 belongs to another text and has to survive, even though 5 is also the next
    // area's number.
    set_value(old_letter, kLetterTextId, -666);
    Sprite& other_letter = spawn_at(frames, create_object_163, 0, 0, kLayerHud);
    set_value(other_letter, kLetterTextId, 5);
    // Followed from before the ticks, so the later check need not read through a reference to a
    // letter that may be gone.
    const level_frame::Followed old_followed(old_letter);
    const level_frame::Followed other_followed(other_letter);
    area("5");
    tick(31);
    ASSERT_EQ(banner_texts().size(), 1U);
    EXPECT_EQ(value(*banner_texts()[0], kTextLineId), 5);
    EXPECT_FALSE(old_followed.alive(frames));
    EXPECT_TRUE(other_followed.alive(frames));
    area("cave");
    tick(31);
    EXPECT_TRUE(banner_texts().empty()) << "the old text goes, no new one comes";
    // One bar for each of the three announcements: a later area replaces the text but leaves
    // earlier bars alone.
    EXPECT_EQ(banner_bars().size(), 3U);
}

TEST_F(AreaNoticesTest, StackSlotsLowerTheBannerAndAPauseOrSceneHoldsTheTextAndTakesTheBar) {
    struct Case {
        const char* name;
        double slots, pause;
        bool in_scene;
        double drop, held;
        bool bar_kept;
    };
    // Each stack slot lowers the banner by 21, so two give 42. A pause or a scene leaves the
    // height alone, but sets the text's request to 1 and removes the bar.
    const Case cases[] = {
        {"plain", 0, 0, false, 0, 0, true},
        {"stack slots", 2, 0, false, 42, 0, true},
        {"paused", 0, 2, false, 0, 1, false},
        {"cutscene", 0, 0, true, 0, 1, false},
    };
    tick(31);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& banner = *banner_texts()[0];
        // Every case gets a bar of its own, since the paused and cutscene cases take away all
        // there are.
        call_spawn_effects(frames, kHudLayerName, 0, 0,
                           "#Type,-313131,Animation,Default2,AnimFrame,9,Width,356,Height,16,#DontDestroy,1");
        frames.commit_new_instances();
        set_value(banner, kTextAdvanceRequest, 0);
        // An insert keeps a value that is already there, so the key must be removed first or every
        // case would run with the first one's slots.
        progress(frames).table().remove("stackslots");
        progress(frames).insert(kStackSlots, c.slots);
        set_global(frames, kGlobalPause, c.pause);
        scene(c.in_scene);
        tick();
        // The text's y is relative to the view, while the bar's below is a level position and so
        // adds the reference object's y. The bar stands 36 above the text, 260 against 224.
        EXPECT_EQ(value(banner, kTextViewY), 0.5 * global(frames, kGlobalPlayHeight) - 224 + c.drop);
        EXPECT_EQ(value(banner, kTextAdvanceRequest), c.held);
        const std::vector<Sprite*> bars = banner_bars();
        EXPECT_EQ(!bars.empty(), c.bar_kept);
        if (c.bar_kept) {
            EXPECT_EQ(bars.back()->exact_y, reference_object(frames).exact_y + 0.5 * global(frames, kGlobalPlayHeight) -
                                                260 + c.drop);
        }
        for (Sprite* bar : bars) bar->destroy();
    }
}

TEST_F(AreaNoticesTest, TheNoticePanelSlidesInHoldsSlidesOutAndTakesItsText) {
    Sprite& panel = item(kHudKindNoticePanel);
    Sprite& words = text(-34);
    tick(60);
    const double width = panel.get_scaled_width();
    EXPECT_NEAR(value(panel, kNoticePanelX), width, 0.01) << "eased in to its whole width";
    const Sprite& ref = reference_object(frames);
    EXPECT_EQ(value(words, kTextViewX), panel.get_box_edge(0) + 32 - ref.exact_x);
    EXPECT_EQ(value(words, kTextViewY), panel.exact_y + 26 - ref.exact_y);
    // Brings the total to 499 ticks, the last one before the panel starts to leave.
    tick(500 - 60 - 1);
    EXPECT_EQ(value(words, kTextAdvanceRequest), 0);
    tick();
    // It leaves at 500 pixels a second, which is 500 / 60 or about 8.33 a tick.
    EXPECT_NEAR(value(panel, kNoticePanelX), width - 500.0 / 60, 0.01) << "sliding out from tick 500";
    // The tick just run already slid the panel once, so counting starts at 1. The limit of 100
    // stops the loop if the panel never goes.
    int out_ticks = 1;
    while (!is_destroyed(panel) && out_ticks < 100) {
        EXPECT_EQ(value(words, kTextAdvanceRequest), 0);
        tick();
        ++out_ticks;
    }
    // A part step still costs a whole tick: a panel 240 wide would need 28.8 steps and so be gone
    // on tick 29.
    EXPECT_EQ(out_ticks, static_cast<int>(std::ceil(width / (500.0 / 60)))) << "gone once slid out";
    EXPECT_EQ(value(words, kTextAdvanceRequest), kTextRetired);
}

TEST_F(AreaNoticesTest, ACutsceneOrANewRoomTakesTheNoticePanelAway) {
    for (const bool new_room : {false, true}) {
        SCOPED_TRACE(new_room ? "new room" : "cutscene");
        Sprite& panel = item(kHudKindNoticePanel);
        tick();
        // Only one cause is active in each pass: the cutscene comes in a room already started, and
        // the new room comes without a scene.
        set_global(frames, kGlobalRoomStarted, new_room ? 0 : 1);
        scene(!new_room);
        tick();
        EXPECT_TRUE(is_destroyed(panel));
        scene(false);
    }
}

TEST_F(AreaNoticesTest, TheCheckpointNoticeWaitsSlidesInStaysAndSlidesOut) {
    Sprite& notice = item(kHudKindCheckpoint);
    // Put on a different layer first, so that finding it on the top layer shows the tick moved it
    // there.
    notice.set_layer(kLayerSprites);
    const double full = notice.get_scaled_height() - 8;
    // Ticks needed to cover the distance at 800 pixels a second, about 13.33 a tick. A distance of
    // 100 takes 7.5 steps, so 7 + 1 = 8 ticks.
    const int sliding = static_cast<int>(full / (800.0 / 60)) + 1;
    tick(9);
    EXPECT_EQ(value(notice, kCheckpointSlide), 0) << "it waits";
    EXPECT_EQ(layer_index_of(notice), kLayerTop);
    tick(sliding);
    EXPECT_EQ(value(notice, kCheckpointSlide), full) << "held at its height less 8";
    EXPECT_EQ(value(notice, kCheckpointAge), 50);
    tick();
    const Sprite& ref = reference_object(frames);
    // The slide is measured from the sprite's height but moves it sideways, in from the right edge
    // of the play area.
    EXPECT_EQ(notice.exact_x, ref.exact_x + global(frames, kGlobalPlayWidth) - full);
    tick(148);
    EXPECT_EQ(value(notice, kCheckpointSlide), full);
    // One tick short of the whole way out. With a distance of 100, seven steps leave about 6.7
    // showing and the eighth removes the notice.
    tick(sliding - 1);
    EXPECT_FALSE(is_destroyed(notice));
    EXPECT_LT(value(notice, kCheckpointSlide), full);
    tick();
    EXPECT_TRUE(is_destroyed(notice));
}

TEST_F(AreaNoticesTest, TheKillRateIconRisesBumpsOnEachChangeAndLeavesWithItsCounter) {
    const Store p = progress(frames);
    // Differs from the whole part of the rate, and the rate itself has a fraction, so the first
    // tick has both a change to notice and a number to cut down to 4.
    p.insert(kMurderRate, 4.7);
    p.insert(kMurderRate2, 3);
    tick();
    ASSERT_EQ(live(kHudItemList, kHudItemKind, kHudKindKillRate).size(), 1U);
    Sprite& icon = *live(kHudItemList, kHudItemKind, kHudKindKillRate)[0];
    ASSERT_EQ(live(kCounterList, kCounterId, -5757).size(), 1U);
    Sprite& counter = *live(kCounterList, kCounterId, -5757)[0];
    EXPECT_EQ(p.number(kMurderRate), 4) << "kept whole";
    tick(60);
    EXPECT_EQ(value(icon, kKillRateRise), 92);
    EXPECT_EQ(value(counter, kCounterNumber), 4);
    const Sprite& ref = reference_object(frames);
    EXPECT_EQ(icon.exact_y, ref.exact_y + global(frames, kGlobalPlayHeight) - 92);
    EXPECT_EQ(live(kHudItemList, kHudItemKind, kHudKindKillRate).size(), 1U) << "made once";
    p.set(kMurderRate, 5);
    tick();
    // A change of rate knocks the icon down from 92 to 92 / 1.8, about 51.1, from where it can
    // rise again. The comparison is made in float because the quotient is not exact.
    EXPECT_FLOAT_EQ(value(icon, kKillRateRise), static_cast<float>(92 / 1.8f));
    EXPECT_EQ(value(counter, kCounterNumber), 5);
    // Asks the icon to leave. Once it has gone, both rate keys are removed from progress and the
    // counter is told to end, so no part of the display outlives the others.
    set_value(icon, kKillRateLeave, 1);
    const level_frame::Followed leaving(icon);
    tick(20);
    EXPECT_FALSE(leaving.alive(frames));
    EXPECT_FALSE(p.has(kMurderRate));
    EXPECT_FALSE(p.has(kMurderRate2));
    EXPECT_EQ(value(counter, kCounterDone), kCounterEndNow);
}

}  // namespace area_notices_test
