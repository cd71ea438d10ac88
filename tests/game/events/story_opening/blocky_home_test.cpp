/*
 * Runs blocky's story in room "2+" and checks the first arrival, the return home with its falling
 * crash object, and the ending. Which part runs depends on progress keys: without "cutsc1" a tick
 * stages the first arrival, so tests of later parts insert that key first. Working keys such as
 * kCrashLand act as requests, which the story removes once they are served. made() gives the
 * objects new since the last commit, so tests that run several ticks commit in between to count
 * each tick on its own.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object258.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"

namespace blocky_home_test {

class HomeFixture : public BlockyRoomFixture {
protected:
    HomeFixture() {
        // Enough frames for the crash debris's frame 112.
        enter_blocky_room("2+", {{kObject258List, {level_frame::placeholder_animation("Default", 8, 0, 1)}},
                                 {kEffectsList, level_frame::still_animations({"Default", "Default2"}, 120)}});
    }
    // The crash object is known by its kind, 47, and not by its list, which also holds other
    // objects.
    Sprite& crash_object() {
        Sprite& crash = place(kObject162List, 1800, 100);
        set_value(crash, kObject162Kind, 47);
        return crash;
    }
};

class HomeTest : public ::testing::Test, public HomeFixture {};

// The absence of "cutsc1" is what starts this staging, and the staging writes its own flags so
// that the next tick does not repeat it.
TEST_F(HomeTest, TheFirstArrivalIsStagedOnceAndHandsTheRoomToItsScene) {
    set_global(frames, kGlobalViewWidth, 1280);
    // A nonzero time makes the reset to 0 visible.
    set_global(frames, kGlobalPlaySeconds, 42);
    tick();
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(p.number(store_key("cutsc1")), 0);
    EXPECT_TRUE(p.has(kCutscBirdsFlag));
    EXPECT_TRUE(p.has(kCutsc1Flag));
    EXPECT_EQ(player.get_x(), 1280);
    EXPECT_EQ(value(player, kMotherX), 1280);
    EXPECT_EQ(value(player, kMotherCutscene), 1);
    EXPECT_EQ(value(player, kMotherStop), 1) << "the player is frozen";
    EXPECT_EQ(global(frames, kGlobalPlaySeconds), 0) << "the play time starts here";
    EXPECT_FALSE(player_sprite(frames).is_visible());
    EXPECT_EQ(camera(frames).get_x(), 1184);
    EXPECT_EQ(camera(frames).get_y(), 1152);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAutoplay), "null");
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);

    // Another staging would set the time to 0 again, so a 7 that survives the tick proves there
    // was none.
    set_global(frames, kGlobalPlaySeconds, 7);
    tick();
    EXPECT_EQ(global(frames, kGlobalPlaySeconds), 7) << "staged once";
}

// The mark is expected when the difficulty is 2 and at least one slot is above 1. The slots are
// written to "stackslot1" to "stackslot3" in order.
struct SlotCase {
    double difficulty;
    double slots[3];
    bool marked;
};

class TweakWasUsedTest : public ::testing::TestWithParam<SlotCase>, public HomeFixture {};

TEST_P(TweakWasUsedTest, OnlyTheHardestDifficultyLooksAtTheStackSlots) {
    const SlotCase& c = GetParam();
    set_global(frames, kGlobalDifficulty, c.difficulty);
    p.insert(store_key("stackslot1"), c.slots[0]);
    p.insert(store_key("stackslot2"), c.slots[1]);
    p.insert(store_key("stackslot3"), c.slots[2]);
    tick();
    EXPECT_EQ(p.has(kTweakWasUsed), c.marked);
    if (c.marked) {
        // The key is stored with value 0, so its presence is the mark and a test on its number
        // would miss it.
        EXPECT_EQ(p.number(kTweakWasUsed), 0);
    }
}

// {1, 1, 1} shows that 1 is still allowed, and {0, 0, 2} that one slot is enough, even the last.
// {3, 3, 3} at difficulty 1 shows that lower difficulties ignore the slots.
INSTANTIATE_TEST_SUITE_P(Slots, TweakWasUsedTest,
                         ::testing::Values(SlotCase{2, {1, 3, 1}, true}, SlotCase{2, {1, 1, 1}, false},
                                           SlotCase{2, {0, 0, 2}, true}, SlotCase{1, {3, 3, 3}, false},
                                           SlotCase{0, {1, 3, 1}, false}));

TEST_F(HomeTest, TheHillHouseStandsOnEntryOnceTheArenaWasEntered) {
    p.insert(store_key("cutsc1"), 1);
    tick();
    EXPECT_TRUE(made(kObject258List).empty()) << "not an entry tick";
    // Set by hand and left at 0, so both of the following ticks count as entry ticks and only
    // "boss1" differs between them.
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_TRUE(made(kObject258List).empty()) << "\"boss1\" absent";
    // Value 0 is enough, because the house asks whether the key exists and not what it holds.
    p.insert(kBoss1, 0);
    tick();
    const std::vector<Sprite*> houses = made(kObject258List);
    ASSERT_EQ(houses.size(), 1u);
    EXPECT_EQ(houses[0]->get_x(), 1300);
    EXPECT_EQ(houses[0]->get_y(), 1114);
    EXPECT_EQ(houses[0]->get_frame(), 6);
    EXPECT_EQ(layer_index_of(*houses[0]), kLayerBack);
    // Twice the image's own size, so the check holds whatever image the test animation supplies.
    EXPECT_EQ(houses[0]->get_scaled_width(), 2.0f * houses[0]->get_image_width());
    EXPECT_EQ(houses[0]->get_scaled_height(), 2.0f * houses[0]->get_image_height());
}

// Every tick the opening's effects (cutscene 45) go; on entry the effects
// that follow the reference (type -456) come to it, in front of the rest.
TEST_F(HomeTest, OpeningEffectsGoAndFollowersComeToTheReferenceOnEntry) {
    p.insert(store_key("cutsc1"), 1);
    Sprite& opening = place(kEffectsList);
    set_value(opening, kEffectsCutscene, 45);
    Sprite& kept = place(kEffectsList);
    set_value(kept, kEffectsCutscene, 44);
    // The follower is placed before the other effect and so begins behind it. The final order can
    // only come from the story moving it to the front.
    Sprite& follower = place(kEffectsList, 10, 10);
    set_value(follower, kEffectsType, -456);
    Sprite& other = place(kEffectsList, 10, 10);
    set_value(other, kEffectsType, -455);
    reference_object(frames).set_position(300, 200);
    tick();
    EXPECT_TRUE(is_destroyed(opening));
    EXPECT_FALSE(is_destroyed(kept));
    EXPECT_EQ(follower.get_x(), 10) << "only on entry";
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ((std::vector<int>{follower.get_x(), follower.get_y()}), (std::vector<int>{300, 200}));
    EXPECT_EQ((std::vector<int>{other.get_x(), other.get_y()}), (std::vector<int>{10, 10}));
    EXPECT_GT(follower.get_index_in_layer(), other.get_index_in_layer()) << "in front";
}

// The return begins at stage 1 and moves it straight to 10, which is what keeps it from starting
// again. The tilt belongs to stage 10, so the angle is still 0 in the starting tick and 5 in the
// next.
TEST_F(HomeTest, TheReturnHomeStartsOnceAndHidesTheCrashObject) {
    p.insert(store_key("cutsc1"), 1);
    Sprite& crash = crash_object();
    p.insert(kMidwayFlag, 1);
    tick();
    EXPECT_EQ(p.number(kMidwayFlag), 10);
    EXPECT_EQ(p.number(kHouseRoom1), 1);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_FALSE(crash.is_visible());
    EXPECT_EQ(crash.get_angle(), 0);
    EXPECT_EQ(crash.get_y(), 720 - static_cast<int>(crash.get_scaled_height()));

    // Removing the scene number lets a second start show itself, since it would write the key
    // again.
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo)) << "no second start at stage 10";
    EXPECT_EQ(crash.get_angle(), 5) << "tilted every tick of the return";
}

// One tick adds 5/60 to the landing, so 0.95 becomes about 1.033. Held at 1, the object ends at
// exactly 1056; unclamped it would overshoot.
TEST_F(HomeTest, ACrashLandingThatPassesOneIsClampedAndLandsWithAllItsDebrisInThatTick) {
    p.insert(store_key("cutsc1"), 1);
    p.insert(kMidwayFlag, 10);
    Sprite& crash = crash_object();
    // Each piece r(129) right of 1696, spun r(2000) - 1000, thrown
    // r(1000) - 500, falling -400 - r(600), at 340 + r(90); each row's seed
    // takes some of those draws to their tops (of the first or second piece).
    const int ranges[] = {129, 2000, 1000, 600, 90};
    // Draw 6 is the second piece's spin (5 + 1), and draw 0, pinned on the next line, is the first
    // piece's spread.
    level_frame::Draws spread_and_spin = level_frame::draws_after(6, {{2000, 1999}});
    spread_and_spin[0] = {129, 128};
    // Draw 9 is the second piece's shade (5 + 4), and draw 2 is the first piece's throw.
    level_frame::Draws throw_and_shade = level_frame::draws_after(9, {{90, 89}});
    throw_and_shade[2] = {1000, 999};
    const level_frame::Draws seeds[] = {spread_and_spin, throw_and_shade,
                                        level_frame::draws_after(3, {{600, 599}})};
    for (const level_frame::Draws& pinned : seeds) {
        // The landing before this one left the object shown and used up the key, so both are put
        // back for each seed.
        crash.set_visible(false);
        w.insert(kCrashLand, 0.95);
        const std::uint32_t seed = level_frame::seed_for(pinned);
        const std::vector<int> drawn = level_frame::replayed_draws(seed, ranges, pinned, 20);
        tick();
        EXPECT_FALSE(w.has(kCrashLand)) << "landed, the key goes";
        EXPECT_EQ(crash.get_y(), 1056);
        EXPECT_TRUE(crash.is_visible());
        EXPECT_EQ(crash.get_angle(), 5);
        const std::vector<Sprite*> debris = made(kEffectsList);
        ASSERT_EQ(debris.size(), 20u);
        for (std::size_t i = 0; i < debris.size(); ++i) {
            const Sprite& d = *debris[i];
            const int* piece = &drawn[5 * i];
            // With each draw at its top the values are x 1696 + 128 = 1824, spin 999, throw 499,
            // fall -400 - 599 = -999 and opacity 340 + 89 = 429.
            EXPECT_EQ((std::vector<double>{static_cast<double>(d.get_x()), static_cast<double>(d.get_y()),
                                           static_cast<double>(layer_index_of(d)), value(d, kEffectsAngle),
                                           value(d, kEffectsMoveDir), value(d, kEffectsGravity),
                                           value(d, kEffectsOpacity)}),
                      (std::vector<double>{1696.0 + piece[0], 1300, kLayerBack, piece[1] - 1000.0,
                                           piece[2] - 500.0, -400.0 - piece[3], 340.0 + piece[4]}))
                << "piece " << i;
            EXPECT_EQ(value(d, kEffectsMoveSpeed), -1000);
            EXPECT_EQ(value(d, kEffectsSubOpacity), 300);
            EXPECT_TRUE(d.is_animation("Default2"));
            EXPECT_EQ(d.get_frame(), 112);
        }
        // Without this, made() would still return these 20 pieces along with the next seed's.
        frames.commit_new_instances();
    }
}

TEST_F(HomeTest, TheCrashObjectFallsInProportionUntilOne) {
    p.insert(store_key("cutsc1"), 1);
    p.insert(kMidwayFlag, 10);
    Sprite& crash = crash_object();
    // The fall starts where the object's height, taken from 720, puts its top, the same place the
    // return home gives it.
    const double from = 720 - crash.get_scaled_height();
    w.insert(kCrashLand, 0.4);
    tick();
    // 0.4 + 5/60 is about 0.483, so the object is a little under halfway from its start to 1056.
    // The tolerance of 0.5 covers rounding to whole pixels.
    const double landing = 0.4 + 5.0 / 60.0;
    EXPECT_NEAR(crash.get_y(), (1056 - from) * landing + from, 0.5);
    EXPECT_TRUE(w.has(kCrashLand));
    EXPECT_TRUE(made(kEffectsList).empty());
}

TEST_F(HomeTest, TheLandedObjectIsShownWhenTheSceneAsks) {
    p.insert(store_key("cutsc1"), 1);
    p.insert(kMidwayFlag, 10);
    Sprite& crash = crash_object();
    crash.set_visible(false);
    // This key puts the object in its landed place directly, with no fall to step through.
    w.insert(kCrashLand2, 0);
    tick();
    EXPECT_FALSE(w.has(kCrashLand2));
    EXPECT_EQ(crash.get_y(), 1056);
    EXPECT_EQ(crash.get_angle(), 5);
    EXPECT_TRUE(crash.is_visible());
    EXPECT_EQ(layer_index_of(player_sprite(frames)), kLayerSprites);
}

TEST_F(HomeTest, TheEndingStartsOnceAndWaitsForGoroom) {
    p.insert(store_key("cutsc1"), 1);
    place(kObject162List, 10, 10);
    p.insert(kEndVar, 0);
    set_string(level_controller(frames), kLevelControllerStrTransition, "");
    tick();
    EXPECT_EQ(p.number(kEndVar), 1);
    EXPECT_TRUE(w.has(kFreshTrees));
    EXPECT_TRUE(is_destroyed(*frames.list(kObject162List).instance(1)));
    const std::vector<PatternBackdrop*> skies = made<PatternBackdrop>(kObject222List);
    ASSERT_EQ(skies.size(), 1u);
    EXPECT_EQ(skies[0]->get_width(), 2 * static_cast<int>(global(frames, kGlobalPlayWidth)));
    EXPECT_EQ(skies[0]->get_height(), 1024);
    EXPECT_EQ(skies[0]->blend_color.b, 254);
    // Clears the first sky from made(), so that the 0 below means no second sky was created.
    frames.commit_new_instances();

    tick();
    EXPECT_EQ(made<PatternBackdrop>(kObject222List).size(), 0u) << "started once";
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "") << "no \"goroom\" yet";
    // A leftover request of 5 makes its reset to 0 visible when the transition is written.
    set_value(level_controller(frames), kLevelControllerLoadRequest, 5);
    w.insert(kGoRoom, 0);
    tick();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,house,1+,1,0,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
}

TEST_F(HomeTest, TheSkyFollowsHalfTheReferenceObject) {
    p.insert(store_key("cutsc1"), 1);
    FrameObject& sky = place<FrameObject>(kObject222List);
    // Half of (300, 102) is (150, 51). The sky follows in any tick, not just on entry.
    reference_object(frames).set_position(300, 102);
    tick();
    EXPECT_EQ(sky.get_x(), 150);
    EXPECT_EQ(sky.get_y(), 51);
}

}  // namespace blocky_home_test
