/*
 * Runs the letterbox bars and the skip prompt through HudFixture's frame, one update at a time.
 * The bars are made in the fixture constructor and follow the player controller's cutscene value;
 * the prompt reads the menu-held counter of the input helper and exchanges requests with the
 * working store. New sprites become part of the instance lists only after a commit, so the helpers
 * commit after spawning. Destroyed sprites are filtered out or cleared from the queue before the
 * next update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "hud_test_support.h"

namespace scene_bars_test {

using hud_test::HudFixture;

class SceneBarsTest : public HudFixture {
protected:
    SceneBarsTest() {
        // At 1 the bars slide at their own speed. At 0 a single update puts them fully in, which
        // the room-entry test relies on.
        set_global(frames, kGlobalRoomStarted, 1);
        create_letterbox_bars(frames);
        frames.commit_new_instances();
    }
    void scene(bool on) { set_value(player_controller(frames), kMotherCutscene, on ? 1 : 0); }
    std::vector<Sprite*> items(double kind) {
        std::vector<Sprite*> out;
        for (Sprite* s : instances(kHudItemList)) {
            // A destroyed sprite can still be in the list until the destroy queue is processed, so
            // it is left out here.
            if (!is_destroyed(*s) && value(*s, kHudItemKind) == kind) out.push_back(s);
        }
        return out;
    }
    void bars_tick(int n = 1) {
        for (int i = 0; i < n; ++i) update_letterbox_bars(frames);
    }
    Sprite& prompt() {
        Sprite& p = spawn_at(frames, create_object_220, 0, 0, kLayerTop);
        set_value(p, kHudItemKind, kHudKindSkipPrompt);
        frames.commit_new_instances();
        return p;
    }
    void hold_menu(double counter) { set_value(input_helper(frames), kInputHelperMenuHeld, counter); }
    // The queue is processed first, so a sprite destroyed in one tick stays readable until the
    // next tick begins. Checks on destroyed sprites depend on this.
    void skip_tick() {
        frames.process_destroy_queue();
        update_skip_prompt(frames);
        frames.commit_new_instances();
    }
};

TEST_F(SceneBarsTest, BarsSlideInDuringAScenesAndOutAfter) {
    // Stops the test if a bar is missing, since the loops below would pass without checking
    // anything on an empty list.
    ASSERT_EQ(items(kHudKindSceneBar).size(), 2U);
    scene(true);
    bars_tick();
    // The bars move 160 pixels a second, so one of 60 ticks gives about 2.67.
    for (Sprite* bar : items(kHudKindSceneBar)) EXPECT_NEAR(value(*bar, kSceneBarIn), 160.0 / 60, 1e-9);
    // At 2.67 a tick the full 48 takes 18 ticks; 31 updates in all show that the value stops
    // there.
    bars_tick(30);
    for (Sprite* bar : items(kHudKindSceneBar)) EXPECT_EQ(value(*bar, kSceneBarIn), 48);
    const Sprite& top = *items(kHudKindSceneBar)[0];
    EXPECT_EQ(top.exact_y, double_to_int(reference_object(frames).exact_y - 64 + 48));
    // A bar held out keeps both out.
    set_value(*items(kHudKindSceneBar)[1], kSceneBarHeldOut, 1);
    scene(false);
    bars_tick(40);
    for (Sprite* bar : items(kHudKindSceneBar)) EXPECT_EQ(value(*bar, kSceneBarIn), 0);
    scene(true);
    bars_tick(5);
    for (Sprite* bar : items(kHudKindSceneBar)) EXPECT_EQ(value(*bar, kSceneBarIn), 0);
}

TEST_F(SceneBarsTest, ARoomEnteredMidSceneShowsTheBarsFullyIn) {
    scene(true);
    set_global(frames, kGlobalRoomStarted, 0);
    bars_tick();
    for (Sprite* bar : items(kHudKindSceneBar)) EXPECT_EQ(value(*bar, kSceneBarIn), 48);
}

TEST_F(SceneBarsTest, AHeldPressShowsThePromptASecondPressAsksThenTheSkipClearsTheScene) {
    scene(true);
    Sprite& p = prompt();
    const Store work = working(frames);
    work.insert(kCutscene, 40);
    // One press, held: the prompt shows once and the counter jumps past it.
    hold_menu(1);
    skip_tick();
    EXPECT_EQ(value(p, kSkipPromptShown), 1);
    EXPECT_EQ(value(input_helper(frames), kInputHelperMenuHeld), 10);
    // The counter is still above zero from the same press, so no request may be posted. Only a
    // return to 0 makes the next 1 count as a second press.
    hold_menu(11);
    skip_tick();
    EXPECT_FALSE(work.has(kSkipRequest));
    // After a release, the second press posts the request.
    hold_menu(0);
    skip_tick();
    hold_menu(1);
    skip_tick();
    EXPECT_TRUE(work.has(kSkipRequest));
    EXPECT_EQ(work.number(kNewPause), 99);
    EXPECT_EQ(value(input_helper(frames), kInputHelperMenuHeld), 520);
    // The scene's objects that go with the skip.
    Sprite& made = spawn_at(frames, create_Effects, 0, 0, kLayerSprites);
    set_value(made, kEffectsCutsceneMade, 1);
    Sprite& kept = spawn_at(frames, create_Effects, 0, 0, kLayerSprites);
    set_value(kept, kEffectsCutsceneMade, 1);
    set_value(kept, kEffectsDontDestroy, 1);
    Sprite& typed = spawn_at(frames, create_Effects, 0, 0, kLayerSprites);
    // This one carries no cutscene mark: its type alone makes the skip destroy it.
    set_value(typed, kEffectsType, -11);
    Sprite& random_made = spawn_at(frames, create_Randoms, 0, 0, kLayerSprites);
    set_value(random_made, kRandomsCutsceneMade, 1);
    frames.commit_new_instances();
    skip_tick();
    EXPECT_FALSE(work.has(kSkipRequest));
    EXPECT_EQ(work.number(kCutscene), 99999);
    EXPECT_FALSE(work.has(kSkipMark));  // set never inserts
    EXPECT_EQ(work.number(kStopText), 1);
    EXPECT_EQ(value(p, kHudItemConfirmed), 1);
    EXPECT_TRUE(is_destroyed(made));
    EXPECT_FALSE(is_destroyed(kept));
    EXPECT_TRUE(is_destroyed(typed));
    EXPECT_TRUE(is_destroyed(random_made));
    // The confirmed prompt goes one tick later. It is looked up by kind, not through p, because
    // its sprite may already have been removed.
    skip_tick();
    EXPECT_TRUE(items(kHudKindSkipPrompt).empty());
}

TEST_F(SceneBarsTest, ThePromptHidesAfterFiveSecondsAndGoesOutsideScenes) {
    scene(true);
    Sprite& p = prompt();
    hold_menu(1);
    skip_tick();
    hold_menu(0);
    // With the tick of the press this makes 299, and the next one is the 300th: five seconds at 60
    // ticks a second.
    for (int i = 0; i < 298; ++i) skip_tick();
    EXPECT_EQ(value(p, kSkipPromptShown), 1);
    skip_tick();
    EXPECT_EQ(value(p, kSkipPromptShown), 0);
    scene(false);
    skip_tick();
    EXPECT_TRUE(items(kHudKindSkipPrompt).empty());
}

}  // namespace scene_bars_test
