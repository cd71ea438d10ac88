/*
 * Runs the level frame's pause menu one tick at a time and checks its sliding items, choice list,
 * closing sequence, button prompts, yes/no box and the root routine that gates it. The tests steer
 * it through shared state: keys in the working store, global values, and ramps on the input helper
 * sprite. They then read the results back from the same places and from the sprites' own values.
 * New sprites are fetched with made() before commit_new_instances(), and destroyed ones stay
 * readable until process_destroy_queue() runs. Expected positions are absolute, so they include
 * the reference object's offset of 1000, 500.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/object2.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace menu_group_test {

// Each test gets a new fixture, so store keys and globals don't carry over between tests. Within a
// table-driven test they do, which is why those loops reset keys, ramps and sprites by hand.
class MenuGroupTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    MenuGroupTest() {
        using level_frame::placeholder_animation;
        enter_level({
            {220,
             {placeholder_animation(kMenuItemAnimation, 30, 0, 1),
              placeholder_animation(kCheckpointNoticeAnimation, 1, 0, 1)}},
            {226,
             {placeholder_animation("Extra", 6, 0, 1), placeholder_animation("kb", 6, 0, 1),
              placeholder_animation("ps", 6, 0, 1), placeholder_animation("xb", 6, 0, 1)}},
        });
        working(frames).insert(kBaseFxVolume, 10);
        // Ids count up from this value, so the first item made in a test has id 1.
        working(frames).insert(kMenuIds, 0);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        // The closing test listens for these two: 80 on the first closing tick, 126 once the items
        // have slid out.
        sounds.add_sound(80);
        sounds.add_sound(126);
        // Menu coordinates are relative to this object: an item made at x -160 stands at 840, and
        // a target y of 634 means 1134. Moving it shifts the expected positions throughout the
        // tests.
        reference_object(frames).set_position(1000, 500);
        // The pause counts as open from the start, so tick() has a menu to run. Closing is
        // recognised by this value reaching -1, or the next screen's number on a switch.
        set_global(frames, kGlobalPause, 26);
        working(frames).insert(kNewPause, 25);
    }

    // A menu item made as a screen makes it, in its list at once.
    Sprite& item(double x, double y, double speed, double dir_x, double dir_y, double target, double finish = 0,
                 double second = 0, double start_width = 0, double delay = 0) {
        // add_menu_item takes its arguments from the frame's shared parameters, not from C++
        // arguments: the layer name in slot 1, then eleven numbers in slots 2 to 12. The order of
        // the array is therefore the contract; speed, for example, must land in slot 5.
        RoutineParameters& p = frames.params;
        p.set_string(1, "HUD");
        const double numbers[] = {x, y, 1, speed, dir_x, dir_y, target, finish, second, start_width, delay};
        for (int i = 0; i < 11; ++i) p.set_number(2 + i, numbers[i]);
        add_menu_item(frames);
        // The new sprite is the last one in the made list, and it is picked up before the commit,
        // as the other tests here do with made().
        Sprite& created = *made(kHudItemList).back();
        frames.commit_new_instances();
        return created;
    }

    Sprite& cursor(double orientation = 0) {
        // The speed slot doubles as a type marker: kMenuItemCursor there makes the item the choice
        // list's cursor rather than a moving panel. Orientation 0 listens to the vertical ramp, 1
        // to the horizontal one.
        Sprite& c = item(0, 0, kMenuItemCursor, 0, 0, 0);
        set_value(c, kMenuItemOrientation, orientation);
        return c;
    }

    void tick() {
        // The order matters: the menu updates first, sprites it made are committed next, and time
        // moves on last. The destroy queue is not drained here, so a test can still ask
        // destroyed() about a sprite that went during the tick.
        update_pause_menu(frames);
        frames.commit_new_instances();
        frames.frame_time += level_frame::kTick;
    }

    static bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }

    level_frame::TestSoundBank sounds;
};

// --- Items -----------------------------------------------------------------

TEST_F(MenuGroupTest, ASlidingItemOvershootsBySixteenThenSettlesOnItsTarget) {
    // Starts at 840 and heads for 1300, with the overshoot point at 1000 + 300 + 16 = 1316.
    Sprite& panel = item(-160, 634, 3000, 1, 0, 300);
    EXPECT_EQ(value(panel, kMenuItemId), 1);
    EXPECT_EQ(panel.x, 1000 - 160);
    // The tick limit makes an item that never arrives fail the checks below instead of hanging the
    // test.
    for (int t = 0; t < 60 && value(panel, kMenuItemState) == kMenuItemWaiting; ++t) tick();
    // The speed value is reused once the item stops: it then holds the overshoot relative to the
    // reference object, 300 + 16 = 316. The sprite itself is already below 1316, because settling
    // begins in that same tick.
    EXPECT_EQ(value(panel, kMenuItemSpeed), 316) << "stopped exactly at the overshoot";
    EXPECT_GT(value(panel, kMenuItemState), kMenuItemSettling) << "settling from the same tick";
    EXPECT_LT(panel.exact_x, 1316);
    EXPECT_GT(panel.exact_x, 1300);
    for (int t = 0; t < 60 && value(panel, kMenuItemState) != kMenuItemAtRest; ++t) tick();
    EXPECT_EQ(value(panel, kMenuItemState), kMenuItemAtRest);
    EXPECT_DOUBLE_EQ(panel.exact_x, 1300);
    EXPECT_EQ(panel.exact_y, 1134) << "a horizontal item keeps its y";
}

TEST_F(MenuGroupTest, SecondMovementsSlideSidewaysOrWiden) {
    // Both bars drop from y -48 to 70, ending at 500 + 70 = 570, and only then differ. Sideways
    // adds its second value to x, 1640 - 128 = 1512, at a width of 64; widen keeps x at 1640 and
    // grows from 60 to 316.
    struct Case {
        const char* name;
        double finish, second, start_width;
        double x, width;
    };
    const Case cases[] = {
        {"sideways", kMenuItemSideways, -128, 0, 1000 + 640 - 128, 64},
        {"widen", kMenuItemWiden, 316, 60, 1000 + 640, 316},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& bar = item(640, -48, 2500, 0, 1, 70, c.finish, c.second, c.start_width);
        for (int t = 0; t < 120 && value(bar, kMenuItemState) != kMenuItemAtRest; ++t) tick();
        EXPECT_EQ(value(bar, kMenuItemState), kMenuItemAtRest);
        EXPECT_DOUBLE_EQ(bar.exact_y, 570);
        EXPECT_DOUBLE_EQ(bar.exact_x, c.x);
        EXPECT_FLOAT_EQ(bar.get_scaled_width(), static_cast<float>(c.width));
        // Removes this case's bar before the next one is made, so the two never run together.
        bar.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(MenuGroupTest, AnItemWithoutSpeedRestsAtOnceAndOneWithoutDirectionNeverArrives) {
    // With speed 0 the target of 300 is ignored: the item rests where it was made, at 1010. The
    // other has a speed but no direction, so it can't reach a target and stays waiting.
    Sprite& still = item(10, 10, 0, 1, 0, 300);
    Sprite& lost = item(10, 10, 500, 0, 0, 300);
    tick();
    EXPECT_EQ(value(still, kMenuItemState), kMenuItemAtRest);
    EXPECT_EQ(still.x, 1010);
    for (int t = 0; t < 30; ++t) tick();
    EXPECT_EQ(value(lost, kMenuItemState), kMenuItemWaiting);
    EXPECT_FLOAT_EQ(still.get_scaled_width(), 2.0f * still.get_image_width()) << "eased to double size";
}

TEST_F(MenuGroupTest, AFadingItemHoldsAboveFullOpacityThenFadesAndGoes) {
    Sprite& flash = item(0, 0, 0, 0, 0, 0);
    // A fading item gives the movement values other meanings: the x direction holds its opacity in
    // percent and the speed is how much of that it loses per second.
    set_value(flash, kHudItemKind, kMenuItemFading);
    set_value(flash, kMenuItemDirX, 130);
    set_value(flash, kMenuItemSpeed, 500);
    set_value(flash, kMenuItemDirY, 2000);
    tick();
    // One tick takes 500 / 60, about 8.3, from 130. The 121.7 left is still above 100 percent, so
    // alpha is capped at 255.
    EXPECT_EQ(flash.blend_color.a, 255);
    EXPECT_GT(flash.get_scaled_width(), flash.get_image_width());
    // Starts at 1 because the tick above already counts. After 15 ticks 125 of the 130 percent is
    // gone, and the 16th takes it below zero.
    int ticks = 1;
    while (!destroyed(flash) && ticks < 60) {
        tick();
        ++ticks;
    }
    EXPECT_TRUE(destroyed(flash));
    EXPECT_EQ(ticks, 16) << "130 percent at 500 a second";
}

// --- Choice list -----------------------------------------------------------

TEST_F(MenuGroupTest, APressMovesTheChoiceOnceAndWrapsOrStopsAtTheEnds) {
    // The ramp is the press, 1 or -1, and the limit is 2, so the choices run 0 to 2. Note that the
    // step is recorded even when no_wrap holds the choice at 2, and that the wrapped mark is set
    // for the vertical list but stays 0 for the horizontal one.
    struct Case {
        const char* name;
        double orientation, no_wrap, ramp, from;
        double to, wrapped, step;
    };
    const Case cases[] = {
        {"down past the end wraps", 0, 0, 1, 2, 0, 1, 1},
        {"down past the end stops", 0, 1, 1, 2, 2, 0, 1},
        {"up past the start wraps", 0, 0, -1, 0, 2, -1, -1},
        {"left past the start wraps", 1, 0, -1, 0, 2, 0, -1},
        {"down in the middle", 0, 0, 1, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& cur = cursor(c.orientation);
        set_value(cur, kMenuItemNoWrap, c.no_wrap);
        const Store work = working(frames);
        work.insert(kChoiceMenu, c.from);
        // The key survives from the previous case, so set() puts the starting choice in place
        // whether or not the insert found it there.
        work.set(kChoiceMenu, c.from);
        work.insert(kChoiceMenuLimit, 2);
        const int ramp = c.orientation == 0 ? kInputHelperVerticalRamp : kInputHelperHorizontalRamp;
        set_value(input_helper(frames), ramp, c.ramp);
        tick();
        EXPECT_EQ(work.number(kChoiceMenu), c.to);
        EXPECT_EQ(value(cur, kMenuItemWrapped), c.wrapped);
        EXPECT_EQ(value(cur, kMenuItemStep), c.step);
        EXPECT_EQ(work.number(kChoiceChanged), c.step);
        // Moving the ramp from 1 to 10 marks the press as used, so the next tick doesn't step
        // again. The sign is kept, so an upward press becomes -10.
        EXPECT_EQ(value(input_helper(frames), ramp), 10 * c.ramp) << "the press is taken";
        set_value(input_helper(frames), ramp, 0);
        cur.destroy();
        frames.process_destroy_queue();
    }
}

// A ramp of 20 is a used press still held, too short to repeat; 31 is past the threshold. A step
// every 0.08 s gives about 12 in 60 ticks, and the range of 11 to 13 leaves room for rounding to
// whole ticks. The limit of 50 keeps the count from wrapping.
TEST_F(MenuGroupTest, HoldingRepeatsOnlyPastTheRampThreshold) {
    cursor();
    const Store work = working(frames);
    work.insert(kChoiceMenu, 0);
    work.insert(kChoiceMenuLimit, 50);
    set_value(input_helper(frames), kInputHelperVerticalRamp, 20);
    for (int t = 0; t < 30; ++t) tick();
    EXPECT_EQ(work.number(kChoiceMenu), 0) << "held below the threshold";
    set_value(input_helper(frames), kInputHelperVerticalRamp, 31);
    for (int t = 0; t < 60; ++t) tick();
    EXPECT_GE(work.number(kChoiceMenu), 11);
    EXPECT_LE(work.number(kChoiceMenu), 13) << "about one step every 0.08 s";
}

TEST_F(MenuGroupTest, AnEarlyConfirmIsLostButBackIsTakenAndTheNextTickIsSkipped) {
    struct Case {
        const char* name;
        double creation, input;
        bool made, back;
    };
    // Confirm depends on the menu's creation clock: 29 is too early and the press is dropped, 30
    // is accepted. Back is accepted even at 0.
    const Case cases[] = {
        {"confirm too early", 29, 1, false, false},
        {"confirm", 30, 1, true, false},
        {"back early", 0, -1, false, true},
    };
    // The choice list alone: no screen open to act on the choice.
    working(frames).remove(kNewPause);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& cur = cursor();
        const Store work = working(frames);
        work.insert(kMenuCreation, c.creation);
        work.insert(kWhatMenu, 0);
        work.insert(kChoiceMenu, 1);
        work.insert(kChoiceMenuLimit, 2);
        set_value(input_helper(frames), kInputHelperConfirmRamp, c.input);
        tick();
        EXPECT_EQ(work.has(kChoiceMade0), c.made);
        if (c.made) {
            // The stored number is the choice that was current, here 1.
            EXPECT_EQ(work.number(kChoiceMade0), 1);
        }
        EXPECT_EQ(work.has(kChoiceBack), c.back);
        EXPECT_EQ(work.has(kChoiceWaitTick), c.made || c.back);
        if (c.made || c.back) {
            // The list sits out the next tick: a press then is seen a tick late.
            work.remove(kChoiceMade0);
            // Both results and the confirm ramp are cleared first, so the following ticks show the
            // wait alone and not a second confirm or back.
            work.remove(kChoiceBack);
            set_value(input_helper(frames), kInputHelperConfirmRamp, 0);
            set_value(input_helper(frames), kInputHelperVerticalRamp, 1);
            tick();
            // The skipped tick leaves the vertical press unused, so it isn't lost: the choice
            // stays at 1 here and reaches 2 on the tick after, when the wait key is gone as well.
            EXPECT_EQ(work.number(kChoiceMenu), 1);
            tick();
            EXPECT_EQ(work.number(kChoiceMenu), 2);
            EXPECT_FALSE(work.has(kChoiceWaitTick));
        }
        set_value(input_helper(frames), kInputHelperConfirmRamp, 0);
        set_value(input_helper(frames), kInputHelperVerticalRamp, 0);
        // The checks ask whether keys exist, so a leftover from one case would decide the next.
        // The limit may stay, since each case gives it the same value.
        for (StoreKey k : {kMenuCreation, kChoiceMade0, kChoiceBack, kChoiceWaitTick, kChoiceMenu, kWhatMenu}) work.remove(k);
        cur.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(MenuGroupTest, WaitingPauseRefusesConfirmAndBack) {
    cursor();
    const Store work = working(frames);
    // A clock of 100 is well past the 30 that confirm needs, so a refusal can only come from the
    // waiting key.
    work.insert(kMenuCreation, 100);
    work.insert(kWaitingPause, 35);
    for (double input : {1.0, -1.0}) {
        set_value(input_helper(frames), kInputHelperConfirmRamp, input);
        tick();
        EXPECT_FALSE(work.has(kChoiceMade0));
        EXPECT_FALSE(work.has(kChoiceBack));
    }
}

// --- Closing ---------------------------------------------------------------

TEST_F(MenuGroupTest, LeavingTheMenuSlidesOutFadesTheBackdropAndEndsAtMinusOne) {
    const Store work = working(frames);
    open_menu_backdrop(frames, kLayerHud, 0, 84, 123);
    frames.commit_new_instances();
    Sprite& panel = item(-160, 634, 3000, 1, 0, 300);
    Sprite& cur = cursor();
    work.insert(kMenuCreation, 100);
    work.insert(kChoiceMenu, 1);
    // The value says where to go: 0 leaves the menu altogether, while a screen number, such as 21
    // in the switch test, asks for that screen next.
    work.insert(kEndPauseKey, 0);
    // The first closing tick already removes the cursor and the menu's keys, so no further choice
    // can be made while the items slide out.
    tick();
    EXPECT_TRUE(destroyed(cur));
    EXPECT_FALSE(work.has(kNewPause));
    EXPECT_FALSE(work.has(kMenuCreation));
    EXPECT_FALSE(work.has(kChoiceMenu));
    EXPECT_GE(level_frame::TestSoundBank::channel_of(80), 0);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(126), -1);
    EXPECT_LT(panel.exact_x, 1000 - 160) << "back the way it came";
    int ticks = 1;
    while (level_frame::TestSoundBank::channel_of(126) < 0 && ticks < 30) {
        tick();
        ++ticks;
    }
    // The items get 15 ticks, 0.25 s at 60 a second. Only then are they destroyed, and the
    // backdrop starts to fade.
    EXPECT_EQ(ticks, 15) << "a quarter of a second";
    EXPECT_TRUE(destroyed(panel));
    EXPECT_EQ(work.number(kLowerVolume), 0);
    EXPECT_EQ(global(frames, kGlobalPause), 26) << "still open while the backdrop fades";
    // The same counter runs on, so the total of 22 below is 15 ticks of sliding plus 7 of fading.
    while (global(frames, kGlobalPause) != -1 && ticks < 60) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 22) << "seven ticks of fading";
    // Lists count instances from 1, and the backdrop can still be read because tick() leaves the
    // destroy queue alone.
    EXPECT_TRUE(destroyed(*frames.list(kMenuBackdropList).instance(1)));
    for (StoreKey k : {kMenuBackdrop, kEndPauseKey, kEndPauseClock}) EXPECT_FALSE(work.has(k)) << k.text;
    EXPECT_EQ(frames.next_frame, -1) << "play goes on";
}

// A run asked to end (global value 75 at 2) leaves for the title once the
// pause has faded; the demo build's pause only ends.
TEST_F(MenuGroupTest, LeavingThePauseOfARunAskedToEndReturnsToTheTitle) {
    struct Case {
        const char* name;
        double build;
        int next_frame;
        double build_after, developer_after;
    };
    const Case cases[] = {
        {"asked to end", 2, kFrameIndexStart, 1, 0},
        {"demo build", 1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a frame change requested, which would otherwise show up in the
        // second.
        frames.next_frame = -1;
        set_global(frames, kGlobalBuildSwitch, c.build);
        set_global(frames, kGlobalDeveloperMode, 1);
        set_global(frames, kGlobalPause, 26);
        working(frames).insert(kEndPauseKey, 0);
        // No backdrop is open here, so closing fits easily within 30 ticks.
        for (int t = 0; t < 30 && global(frames, kGlobalPause) != -1; ++t) tick();
        EXPECT_EQ(global(frames, kGlobalPause), -1);
        EXPECT_EQ(frames.next_frame, c.next_frame);
        // Returning to the title uses up the request, 2 back to 1, and switches developer mode
        // off. The demo case leaves both as they were.
        EXPECT_EQ(global(frames, kGlobalBuildSwitch), c.build_after);
        EXPECT_EQ(global(frames, kGlobalDeveloperMode), c.developer_after);
        EXPECT_FALSE(working(frames).has(kEndPauseKey));
    }
}

// The first closing tick retires the screen's texts and counters, which
// their own code takes down, and keeps the prompts while "menuuu" holds them.
TEST_F(MenuGroupTest, TheFirstClosingTickRetiresScreenTextsAndCountersAndKeepsHeldPrompts) {
    struct Tagged {
        double tag;
        bool screens;
    };
    // The tags sit on the edges of the range: texts from -601 to -500 are retired, while -602 and
    // -499 just outside are left alone. Counters follow the same rule.
    const Tagged tags[] = {{-601, true}, {-600, true}, {-500, true}, {-499, false}, {-602, false}};
    std::vector<std::pair<Sprite*, bool>> texts;
    std::vector<std::pair<FrameObject*, bool>> counters;
    for (const Tagged& t : tags) {
        Sprite& text = place(kTextList, 0, 0, kLayerHud);
        set_value(text, kTextId, t.tag);
        texts.emplace_back(&text, t.screens);
        if (t.tag == -601) continue;  // the question text has no counter twin
        FrameObject& counter = place<FrameObject>(kCounterList, 0, 0, kLayerHud);
        set_value(counter, kCounterId, t.tag);
        counters.emplace_back(&counter, t.screens);
    }
    // The level's prompt routine numbers its icons from this global, so it is set to 0 before the
    // call.
    set_global(frames, kGlobalScratch43, 0);
    add_prompt_icons_level(frames);
    const std::vector<Sprite*> prompts = made(kHelpIconList);
    frames.commit_new_instances();
    working(frames).insert(kSubmenuOpen, 0);
    working(frames).insert(kEndPauseKey, 0);
    tick();
    for (const auto& [text, screens] : texts) {
        // Retiring only sets a request on the text; the sprite must still exist after this tick.
        EXPECT_EQ(value(*text, kTextAdvanceRequest), screens ? kTextRetired : 0) << value(*text, kTextId);
        EXPECT_FALSE(destroyed(*text));
    }
    for (const auto& [counter, screens] : counters) {
        EXPECT_EQ(value(*counter, kCounterDone), screens ? kCounterEndNow : 0) << value(*counter, kCounterId);
        EXPECT_FALSE(destroyed(*counter));
    }
    for (const Sprite* p : prompts) EXPECT_FALSE(destroyed(*p));
}

TEST_F(MenuGroupTest, ASwitchKeepsTheBackdropAndRequestsTheNextScreen) {
    const Store work = working(frames);
    open_menu_backdrop(frames, kLayerHud, 0, 84, 123);
    frames.commit_new_instances();
    // Lets the backdrop reach its full opacity of 78 percent: 0.78 * 255 = 198.9, cut to 198.
    for (int t = 0; t < 20; ++t) tick();
    auto* backdrop = static_cast<PatternBackdrop*>(frames.list(kMenuBackdropList).instance(1));
    const int alpha = backdrop->blend_color.a;
    EXPECT_EQ(alpha, 198) << "78 percent";
    work.insert(kEndPauseKey, 21);
    // Sixteen ticks cover the 15 of sliding out; a switch has no fade after it.
    for (int t = 0; t < 16 && work.has(kEndPauseKey); ++t) tick();
    EXPECT_EQ(global(frames, kGlobalPause), 21);
    EXPECT_EQ(work.number(kNewPause), 21);
    EXPECT_FALSE(work.has(kEndPauseClock));
    // One instance with the same alpha shows that the backdrop was kept rather than faded or
    // rebuilt. It also has to hold before the pointer taken earlier is read again.
    ASSERT_EQ(frames.list(kMenuBackdropList).instance_count(), 1);
    EXPECT_EQ(backdrop->blend_color.a, alpha);
    EXPECT_EQ(backdrop->blend_color.g, 84);
}

// --- Prompts ----------------------------------------------------------------

TEST_F(MenuGroupTest, PromptsShowCaptionsThenTheButtonStyleAndSettleInTwoRows) {
    struct Case {
        const char* name;
        double controller, style, swap;
        const char* animation;
        int first_frame;
    };
    // With the controller off the picture is "kb" whatever the style says. With it on, style 1
    // gives "ps" and style 2 "kb", and a swap of -1 moves the first picture from frame 5 to 6.
    const Case cases[] = {
        {"keyboard", 0, 1, 0, "kb", 5},
        {"controller ps", 1, 1, 0, "ps", 5},
        {"controller kb swapped", 1, 2, -1, "kb", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_global(frames, kGlobalControllerMode, c.controller);
        set_global(frames, kGlobalPadPictures, c.style);
        set_global(frames, kGlobal34, c.swap);
        set_global(frames, kGlobalScratch43, 0);
        add_prompt_icons_level(frames);
        const std::vector<Sprite*> prompts = made(kHelpIconList);
        frames.commit_new_instances();
        // Stops the test here if the count is off, as the lines below index up to prompts[3].
        ASSERT_EQ(prompts.size(), 4u);
        EXPECT_TRUE(prompts[0]->is_animation("Extra"));
        EXPECT_TRUE(prompts[2]->is_animation(c.animation));
        EXPECT_EQ(prompts[2]->get_frame(), c.first_frame);
        EXPECT_EQ(value(*prompts[3], kHelpIconRow), 1);
        // A checkpoint notice goes while the hints show; other items stay.
        Sprite& notice = place(kHudItemList, 0, 0, kLayerHud);
        notice.set_animation(kCheckpointNoticeAnimation);
        // Shares the notice's list but not its animation, which shows that hiding goes by
        // animation.
        Sprite& other = place(kHudItemList, 0, 0, kLayerHud);
        other.set_animation(kMenuItemAnimation);
        for (int t = 0; t < 21; ++t) tick();
        EXPECT_FALSE(notice.is_visible());
        EXPECT_TRUE(other.is_visible());
        // A button picture, not a caption: one column (34) right of the captions.
        EXPECT_EQ(prompts[3]->x, 1000 + 1200 + 34);
        // Row 1 lies one spacing of 34 below the first: 500 + 552 + 34 = 1086.
        EXPECT_EQ(prompts[3]->y, 500 + 552 + 34);
        for (Sprite* p : prompts) p->destroy();
        notice.destroy();
        other.destroy();
        frames.process_destroy_queue();
    }
}

// --- Yes/no box ----------------------------------------------------------------

// The box waits off the right edge with its labels hidden; shown, it slides
// to its stop and carries the no and yes labels.
TEST_F(MenuGroupTest, AYesNoBoxWaitsOffTheRightEdgeAndSlidesToItsStopWhenShown) {
    set_global(frames, kGlobalPlayWidth, 1280);
    add_yes_no_box(frames, kLayerHud);
    const std::vector<Sprite*> boxes = made(kHudItemList);
    const std::vector<Sprite*> labels = made(kHelpSignList);
    frames.commit_new_instances();
    ASSERT_EQ(boxes.size(), 1u);
    Sprite& box = *boxes[0];
    // The waiting place is the play width past the reference object, 1000 + 1280 = 2280.
    EXPECT_EQ(box.x, 1000 + 1280);
    EXPECT_EQ(box.y, 500 - 96);
    EXPECT_EQ(layer_index_of(box), kLayerHud);
    EXPECT_EQ(value(box, kHudItemKind), kMenuItemLive);
    // Like the cursor, the box is recognised by a marker in its speed value, not by a real speed.
    EXPECT_EQ(value(box, kMenuItemSpeed), kMenuItemYesNoBox);
    EXPECT_EQ(box.get_frame(), 24);
    ASSERT_EQ(labels.size(), 2u);
    for (int answer = 0; answer < 2; ++answer) {
        EXPECT_EQ(value(*labels[answer], kHelpSignKind), 3);
        EXPECT_EQ(value(*labels[answer], kHelpSignIndex), answer);
        EXPECT_FALSE(labels[answer]->is_visible());
        EXPECT_EQ(labels[answer]->x, 1000 - 80);
    }
    working(frames).set(kNewPause, 17);  // a screen without the quit question, which hides the box
    // The stop is read from this key, relative to the reference object: 400 becomes 1400. On the
    // box, the wrapped value set next serves as the switch that shows it.
    working(frames).insert(kYesNoX, 400);
    set_value(box, kMenuItemWrapped, 1);
    for (int t = 0; t < 60; ++t) tick();
    EXPECT_EQ(box.x, 1000 + 400);
}

// Frame "START" makes a screen's prompts on its HUD layer while the screen
// opens over the title or closes, never before the title is up.
TEST_F(MenuGroupTest, TheTitlesPromptsComeOnlyForAScreenOverTheTitleOrClosing) {
    struct Case {
        const char* name;
        bool stop_nodebug, endpause, menuuu;
        double menu;
        std::size_t made;
    };
    // Together the cases give the rule: nothing before the title is up; after that, four prompts
    // when closing, even while prompts are held, or when menu 3 is open and they are not held.
    const Case cases[] = {
        {"over the title", false, false, false, 3, 4},
        {"title page", false, false, false, 1, 0},
        {"prompts held", false, false, true, 3, 0},
        {"closing", false, true, true, 1, 4},
        {"title not up", true, true, false, 3, 0},
    };
    const Store work = working(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (StoreKey k : {kStopNoDebug, kEndPauseKey, kSubmenuOpen, kMenu}) work.remove(k);
        if (c.stop_nodebug) work.insert(kStopNoDebug, 0);
        if (c.endpause) work.insert(kEndPauseKey, 0);
        if (c.menuuu) work.insert(kSubmenuOpen, 0);
        work.insert(kMenu, c.menu);
        // Starts from a wrong count on purpose; the first icon's key must still be 0, so this
        // routine resets the counter itself, unlike the level's version.
        set_global(frames, kGlobalScratch43, 7);
        add_prompt_icons(frames);
        const std::vector<Sprite*> prompts = made(kHelpIconList);
        EXPECT_EQ(prompts.size(), c.made);
        if (!prompts.empty()) {
            EXPECT_EQ(value(*prompts[0], kHelpIconKey), 0) << "counted from 0";
            EXPECT_EQ(layer_index_of(*prompts[0]), kStartLayerHud);
        }
        frames.commit_new_instances();
        for (Sprite* p : prompts) p->destroy();
        frames.process_destroy_queue();
    }
}

// --- Level root ---------------------------------------------------------------

TEST_F(MenuGroupTest, TheLevelRootRunsThePauseMenuOnlyWhileOneIsOpen) {
    Sprite& panel = item(-160, 634, 3000, 1, 0, 300);
    set_global(frames, kGlobalPause, 0);
    const double before = panel.exact_x;
    // The lock counts down from 5 to 4 even with no pause open, so the root updates the input
    // helper whatever the pause value is.
    set_value(input_helper(frames), kInputHelperLock, 5);
    update_hud_and_menu(frames);
    EXPECT_EQ(panel.exact_x, before);
    EXPECT_DOUBLE_EQ(value(input_helper(frames), kInputHelperLock), 4) << "once per tick";
    EXPECT_EQ(value(panel, kMenuItemState), kMenuItemWaiting);
    set_global(frames, kGlobalPause, 26);
    update_hud_and_menu(frames);
    EXPECT_NE(value(panel, kMenuItemState), kMenuItemWaiting);
    // A value of -1 means the pause has just finished closing. The root turns it into 0 and sets
    // the gameplay flag again.
    set_global(frames, kGlobalPause, -1);
    update_hud_and_menu(frames);
    EXPECT_EQ(global(frames, kGlobalPause), 0) << "the pause screen closed";
    EXPECT_TRUE(flag(frames, LevelFlag::kGameplay));
}

}  // namespace menu_group_test
