/*
 * Tests the thunks that event code uses to call routines. A thunk writes its arguments into
 * frames.params, numbers and texts at positions counted from 1, together with the argument count,
 * and then the routine reads that block. Because the block is shared by all calls and not emptied
 * between them, the tests fill it with 9 and "old" and look at which positions change. Further
 * tests cover how a layer is named, what happens to the callers' selections, and what a closed
 * group still lets through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/object162.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/level.h"
#include "level_test_support.h"

namespace call_thunks_test {

using level_test::EventFixture;

class CallThunkTest : public ::testing::Test, public EventFixture {
protected:
    CallThunkTest() {
        fill_list_defaults(frames);
        init_parameter_keys(frames);
        // What an earlier call left in the block.
        frames.params.numbers.fill(9.0);
        for (std::string& s : frames.params.strings) s = "old";
        frames.params.count = 16;
    }

    // Copies positions 1 to width. Element 0 of the array belongs to no argument and is skipped.
    std::vector<double> numbers(int width) const {
        return {frames.params.numbers.begin() + 1, frames.params.numbers.begin() + 1 + width};
    }
};

// With every group closed the routines do nothing: the block shows what
// the call wrote, up to the width each routine reads.
TEST_F(CallThunkTest, CallsWritePositionsZeroFillAndCountAsTheirRoutinesRead) {
    frames.level_group_flags.fill(0);
    struct Case {
        const char* name;
        std::function<void(Frames&)> call;
        int count;
        std::vector<double> numbers;  // positions 1 to 9 afterwards
    };
    // The count is the number of arguments passed, not of positions written. play_sound passes 4,
    // but its routine reads 5, so position 5 becomes 0 while 6 to 9 keep the old 9. Without that
    // zero the routine would read whatever an earlier call had left there.
    const std::vector<Case> cases = {
        {"play_sound", [](Frames& f) { call_play_sound(f, 12, 1.5, 300, -3); }, 4,
         {12, 1.5, 300, -3, 0, 9, 9, 9, 9}},
        {"play_sound_on_channel", [](Frames& f) { call_play_sound_on_channel(f, 1, 2, 3, 4, 5); }, 5,
         {1, 2, 3, 4, 5, 9, 9, 9, 9}},
        {"spawn_impact short", [](Frames& f) { call_routine(f, kSpawnImpact, 1, 2, 3); }, 3,
         {1, 2, 3, 0, 0, 9, 9, 9, 9}},
        {"spawn_impact", [](Frames& f) { call_routine(f, kSpawnImpact, 1, 2, 3, 4, 5); }, 5,
         {1, 2, 3, 4, 5, 9, 9, 9, 9}},
        {"start_cutscene", [](Frames& f) { call_routine(f, kStartCutscene, 8); }, 1, {8, 0, 9, 9, 9, 9, 9, 9, 9}},
        {"start_cutscene with option", [](Frames& f) { call_routine(f, kStartCutscene, 8, 1); }, 2,
         {8, 1, 9, 9, 9, 9, 9, 9, 9}},
        {"start_cutscene_all_object69", [](Frames& f) { call_start_cutscene_all_object69(f, 8); }, 1,
         {8, 0, 9, 9, 9, 9, 9, 9, 9}},
        {"count_table_rows", [](Frames& f) { call_count_table_rows(f, 4); }, 1, {4, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"set_corner_move",
         [](Frames& f) {
             // The lists in angle brackets tell the thunk which selections to handle and take up
             // no position: nine numbers give a count of 9.
             call_routine<kNpcList, kCornerList, kDemoList>(f, kSetCornerMove, 1, 2, 3, 4, 5, 6, 7, 8, 3);
         },
         9, {1, 2, 3, 4, 5, 6, 7, 8, 3}},
        {"bezier_point", [](Frames& f) { call_routine<kNpcList>(f, kBezierPoint, 0.5, 1, 2, 3, 4, 5, 6); }, 7,
         {0.5, 1, 2, 3, 4, 5, 6, 9, 9}},
        {"store_credit_row", [](Frames& f) { call_routine(f, kStoreCreditRow, 1, 2, 3, 4, 5, 6); }, 6,
         {1, 2, 3, 4, 5, 6, 9, 9, 9}},
        {"update_music", [](Frames& f) { call_update_music(f, 2, 1, 0.5, 0); }, 4, {2, 1, 0.5, 0, 9, 9, 9, 9, 9}},
        {"set_music_channels", [](Frames& f) { call_set_music_channels(f, 1, 0, 3, 0); }, 4,
         {1, 0, 3, 0, 9, 9, 9, 9, 9}},
        {"respawn_player", [](Frames& f) { call_respawn_player(f, 2); }, 1, {2, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"area box", [](Frames& f) { call_create_object246(f, 1, 2, 3, 4, 5); }, 5, {1, 2, 3, 4, 5, 9, 9, 9, 9}},
        {"place_component_icon", [](Frames& f) { call_place_component_icon_all_object220(f, 2, 100, 50); }, 3,
         {2, 100, 50, 9, 9, 9, 9, 9, 9}},
        {"unlock_music", [](Frames& f) { call_routine<kObject162List>(f, kUnlockMusic); }, 0,
         {9, 9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case; otherwise values from the case before could pass for ones this
        // call wrote.
        frames.params.numbers.fill(9.0);
        c.call(frames);
        EXPECT_EQ(frames.params.count, c.count);
        EXPECT_EQ(numbers(9), c.numbers);
        EXPECT_EQ(frames.params.string(1), "old") << "number positions leave their strings";
    }
}

TEST_F(CallThunkTest, TextPositionsGoToTheirStringsAndLeaveTheirNumbers) {
    // Position 5 is a text, so "7" goes to string 5 and number 5 keeps its 9, while the numbers on
    // both sides are written as usual.
    call_routine<kObject162List>(frames, kSpawnForestObjects, 3, layer_index(frames, "L1"), 10, 20,
                                         int_to_string(7), 6, 5);
    EXPECT_EQ(frames.params.count, 7);
    EXPECT_EQ(frames.params.string(5), "7");
    EXPECT_EQ(numbers(7), (std::vector<double>{3, 1, 10, 20, 9, 6, 5}));

    call_mark_map_icon(frames, "isi+1+1+2");
    EXPECT_EQ(frames.params.count, 1);
    EXPECT_EQ(frames.params.string(1), "isi+1+1+2");
    // The 3 is left over from the forest call above, which shows that a text argument does not
    // clear the number at its position.
    EXPECT_EQ(frames.params.number(1), 3.0) << "its routine reads no number";

    // This routine gets its layer as text, so "L2" stays in string 1 and is not turned into an
    // index, unlike in call_spawn_effects.
    call_spawn_demo(frames, "L2", 4, 5, "X,1");
    EXPECT_EQ(frames.params.count, 4);
    EXPECT_EQ(frames.params.string(1), "L2");
    EXPECT_EQ(frames.params.number(1), 3.0);
    EXPECT_EQ(frames.params.string(4), "X,1");
}

TEST_F(CallThunkTest, SpawnEffectsTakesTheLayerByNameOrIndex) {
    // The name is found whatever its case: "l2" becomes index 2. Position 4 holds the text and
    // keeps its 9, and position 5 is filled with 0.
    call_spawn_effects(frames, "l2", 10, 20, "X,5");
    EXPECT_EQ(numbers(5), (std::vector<double>{2, 10, 20, 9, 0}));
    EXPECT_EQ(frames.params.string(4), "X,5");
    ASSERT_EQ(frames.new_instances.size(), 1u);
    EXPECT_EQ(frames.new_instances.back()->layer, &frames.layer(2));
    // The text "X,5" is applied after the effect has been placed at x = 10, so 5 wins.
    EXPECT_EQ(frames.new_instances.back()->exact_x, 5.0);

    call_routine<kNpcList>(frames, kSpawnEffects, 1, 0, 0, std::string(""));
    EXPECT_EQ(frames.params.number(1), 1.0);
    EXPECT_EQ(frames.new_instances.back()->layer, &frames.layer(1));

    // An unknown name: one line before anything the routine does, then layer 0.
    testing::internal::CaptureStdout();
    // The text makes the routine print a line of its own. The order of the two lines shows that
    // the layer is looked up while the arguments are prepared, before the routine runs.
    call_spawn_effects(frames, "Nowhere", 0, 0, "Layer,Top");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Could not find layer: Nowhere\nSet layer by name not implemented: Top\n");
    EXPECT_EQ(frames.new_instances.back()->layer, &frames.layer(0));
}

// A layer given as a Value: a text names it, a number is its index, cut to
// a whole number.
TEST_F(CallThunkTest, ALayerValueIsANameOrAnIndex) {
    Value name;
    name.set_string("L2");
    Value index;
    index.set_number(1.7);
    call_spawn_hitbox_by_layer_value(frames, name, 0, 0, "");
    EXPECT_EQ(frames.params.number(1), 2.0);
    call_spawn_hitbox_by_layer_value(frames, index, 0, 0, "");
    EXPECT_EQ(frames.params.number(1), 1.0);
    EXPECT_EQ(frames.params.count, 4);
    // Both calls add a sprite, in call order: the first on the layer found by name, the second on
    // layer 1, from 1.7.
    ASSERT_EQ(frames.new_instances.size(), 2u);
    EXPECT_EQ(frames.new_instances[0]->layer, &frames.layer(2));
    EXPECT_EQ(frames.new_instances[1]->layer, &frames.layer(1));
}

TEST_F(CallThunkTest, TheNamedListsAreWholeDuringTheCallAndTheCallersAfterIt) {
    Sprite* effect = create_Effects(0, 0);
    frames.place_instance(effect, frames.layer(0));
    Sprite* npc_a = create_NPC(1, 0);
    Sprite* npc_b = create_NPC(2, 0);
    frames.place_instance(npc_a, frames.layer(0));
    frames.place_instance(npc_b, frames.layer(0));
    ObjectList& npcs = frames.list(kNpcList);
    ObjectList& effects = frames.list(kEffectsList);
    // The two selections are narrowed on purpose, to one of two NPCs and to no effect at all. With
    // every instance selected, the test could not tell a restored selection from one that was
    // reset to the whole list.
    keep_if(npcs, [&](FrameObject& o) { return &o == npc_b; });
    effects.select_none();
    const std::size_t top = frames.selection_stack.top();

    // edit_effects narrows the Effects selection itself; the thunk's
    // caller gets its own selections back.
    call_routine<kNpcList, kEffectsList>(frames, kEditEffects, effect->get_fixed_value(), std::string("X,40"));
    EXPECT_EQ(effect->exact_x, 40.0) << "the whole Effects list was selected for the call";
    EXPECT_EQ(npcs.selected_count(), 1);
    EXPECT_EQ(npcs.first_selected(), npc_b);
    EXPECT_EQ(effects.selected_count(), 0);
    // What the thunk pushes for the call it must also pop; otherwise the stack would grow with
    // every call.
    EXPECT_EQ(frames.selection_stack.top(), top);

    // The thunk with a fixed name selects and restores the Effects list in the same way.
    call_edit_effects(frames, effect->get_fixed_value(), "X,60");
    EXPECT_EQ(effect->exact_x, 60.0);
    EXPECT_EQ(effects.selected_count(), 0);
}

// The scene starts whatever the parts' list holds, the caller's narrowed
// parts come back, and number 2 is always 0: the player controller's
// "cutscene" is not given back.
TEST_F(CallThunkTest, TheScenesStartWithThePartsKeepsTheCallersPartsAndNotTheCutsceneState) {
    // The fixture does not decide which groups are open, and the scene routine does nothing in a
    // closed one.
    frames.level_group_flags.fill(1);
    Sprite& player = player_controller(frames);
    call_start_cutscene_all_object69(frames, 3);
    EXPECT_EQ(working(frames).number(kCutsceneNo), 3) << "with no part at all";

    Sprite* kept = create_object_69(0, 0);
    Sprite* dropped = create_object_69(0, 0);
    frames.place_instance(kept, frames.layer(0));
    frames.place_instance(dropped, frames.layer(0));
    ObjectList& parts = frames.list(kPartList);
    keep_if(parts, [&](FrameObject& o) { return &o == kept; });
    set_value(player, kMotherCutscene, 0);
    // Plays the leftover of an earlier call. If the thunk did not write 0 over it, the routine
    // would read 1 and put the cutscene value back to 0, and the check for 1 below would fail.
    frames.params.set_number(2, 1);
    call_start_cutscene_all_object69(frames, 2);
    EXPECT_EQ(working(frames).number(kCutsceneNo), 2);
    EXPECT_EQ(value(player, kMotherCutscene), 1) << "number 2 is 0: the state before is not given back";
    EXPECT_EQ(parts.selected_count(), 1);
    EXPECT_EQ(parts.first_selected(), kept);
}

TEST_F(CallThunkTest, AClosedGateLeavesEverythingButTheBlock) {
    // The group is checked after the block has been filled. A closed gate therefore stops the
    // spawn, but the block has already lost its earlier contents.
    set_flag(frames, LevelFlag::kSpawners, false);
    call_spawn_effects(frames, "L1", 4, 5, "X,1");
    EXPECT_TRUE(frames.new_instances.empty());
    EXPECT_EQ(numbers(5), (std::vector<double>{1, 4, 5, 9, 0}));
    EXPECT_EQ(frames.params.string(4), "X,1");
    EXPECT_EQ(frames.params.count, 4);
}

}  // namespace call_thunks_test
