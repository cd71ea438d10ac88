/*
 * Checks the call helpers that room code uses to hand arguments to routines through the shared
 * block frames.params. The table test fills the block with markers, makes one call and reads back
 * the count and positions 1 to 7, so both what a helper writes and what it leaves alone can be
 * seen. The other tests cover how a layer argument becomes an index, what an unknown layer name
 * leads to, and how object selections return after a call. They run on the Level frame that
 * RoomsFixture enters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "rooms_test_support.h"

namespace room_thunks_test {

using rooms_test::RoomsFixture;

class RoomThunkTest : public RoomsFixture {
protected:
    RoomThunkTest() { fill_block(); }

    // What earlier calls left in the block.
    void fill_block() {
        // The table below writes no 9, "old" or 16 of its own, so a position that still holds a
        // marker was not written, and a count of 16 would mean that the helper never set it.
        frames.params.numbers.fill(9.0);
        for (std::string& s : frames.params.strings) s = "old";
        frames.params.count = 16;
    }
    // Arguments are counted from position 1, so index 0 is left out of the comparison.
    std::vector<double> numbers() const {
        return {frames.params.numbers.begin() + 1, frames.params.numbers.begin() + 8};
    }
    std::vector<std::string> strings() const {
        return {frames.params.strings.begin() + 1, frames.params.strings.begin() + 8};
    }
};

// Positions 1 to 7 after the call; the routines that do nothing yet and
// those that only read the block show exactly what each layout writes.
TEST_F(RoomThunkTest, EachLayoutWritesItsSlotsAndCount) {
    // Looked up by name, so the expected numbers follow the frame's own layer order.
    const int back = frames.find_layer("Back");
    const int front = frames.find_layer("Front");
    struct Case {
        const char* name;
        std::function<void(Frames&)> call;
        int count;
        std::vector<double> numbers;
        std::vector<std::string> strings;
    };
    const std::string o = "old";
    // Numbers and strings share one run of positions. The hit box call puts the layer index, 5 and
    // 6 in numbers 1 to 3 and the text in string 4, so number 4 keeps its 9. The count need not
    // cover every write: the sound calls count 4 yet also set number 5 to 0.
    const std::vector<Case> cases = {
        {"sound", [](Frames& f) { call_play_sound(f, 29, 2.5, 0, -4); }, 4,
         {29, 2.5, 0, -4, 0, 9, 9}, {o, o, o, o, o, o, o}},
        {"sound with two lists", [](Frames& f) { call_play_sound_all_object142_object272(f, 3, 1, 640, -2); }, 4,
         {3, 1, 640, -2, 0, 9, 9}, {o, o, o, o, o, o, o}},
        {"hit box leaves number 5", [](Frames& f) { call_spawn_hitbox_all_npc_n_ash(f, "Front", 5, 6, ""); }, 4,
         {double(front), 5, 6, 9, 9, 9, 9}, {o, o, o, "", o, o, o}},
        {"spawn by layer index", [](Frames& f) { call_spawn_randoms_n_all_object162(f, 1, 7, 8, ""); }, 4,
         {1, 7, 8, 9, 0, 9, 9}, {o, o, o, "", o, o, o}},
        {"spawn with a fifth number", [](Frames& f) { call_spawn_effects_v(f, Value(), 7, 8, "", 3); }, 5,
         {0, 7, 8, 9, 3, 9, 9}, {o, o, o, "", o, o, o}},
        {"forest", [](Frames& f) { call_spawn_forest_objects(f, 4, "Back", 640, 720, 3, 1, 0); }, 7,
         {4, double(back), 640, 720, 9, 1, 0}, {o, o, o, o, "3", o, o}},
        {"forest by value", [](Frames& f) {
             Value layer;
             layer.set_string("Front");
             call_spawn_forest_objects_v(f, 2, layer, 1, 2, "Leaf 3", 5, 6);
         }, 7, {2, double(front), 1, 2, 9, 5, 6}, {o, o, o, o, "Leaf 3", o, o}},
        {"numbers 1", [](Frames& f) { call_respawn_player(f, 2); }, 1, {2, 9, 9, 9, 9, 9, 9}, {o, o, o, o, o, o, o}},
        {"numbers 3", [](Frames& f) { call_end_pause_all_object220(f, 1, 2, 3); }, 3, {1, 2, 3, 9, 9, 9, 9},
         {o, o, o, o, o, o, o}},
        {"numbers 4", [](Frames& f) { call_set_music_channels(f, 1, 0, 3, 0); }, 4, {1, 0, 3, 0, 9, 9, 9},
         {o, o, o, o, o, o, o}},
        {"none", [](Frames& f) { call_unlock_music_all_object162(f); }, 0, {9, 9, 9, 9, 9, 9, 9},
         {o, o, o, o, o, o, o}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, or values from the previous call would be taken for this one's.
        fill_block();
        c.call(frames);
        EXPECT_EQ(frames.params.count, c.count);
        EXPECT_EQ(numbers(), c.numbers);
        EXPECT_EQ(strings(), c.strings);
    }
}

TEST_F(RoomThunkTest, TheLayerMayBeANameAnIndexOrAValueOfEither) {
    Value name;
    name.set_string("HUD");
    Value index;
    // 2.7 tells truncation from rounding, which would give 3.
    index.set_number(2.7);
    call_spawn_effects_v(frames, name, 0, 0, "", 0);
    EXPECT_EQ(frames.params.number(1), 8.0);
    call_spawn_effects_v(frames, index, 0, 0, "", 0);
    EXPECT_EQ(frames.params.number(1), 2.0) << "a number is truncated to an index";
    call_spawn_effects_n_all_object220(frames, 6, 0, 0, "");
    EXPECT_EQ(frames.params.number(1), 6.0);
}

TEST_F(RoomThunkTest, AnUnknownLayerNameLogsAndTheEffectGoesToTheFirstLayer) {
    const std::string out = logged([&] { call_spawn_effects(frames, "Nowhere", 40, 50, "#Type,7"); });
    EXPECT_NE(out.find("Could not find layer: Nowhere"), std::string::npos) << out;
    // Must stop here on a wrong size, because front() on an empty container is undefined.
    ASSERT_EQ(frames.new_instances.size(), 1u);
    FrameObject& effect = *frames.new_instances.front();
    EXPECT_EQ(effect.type_id, kEffectsList);
    EXPECT_EQ(effect.layer, &frames.layer(0));
    EXPECT_EQ(effect.x, 40);
    EXPECT_EQ(effect.y, 50);
    EXPECT_EQ(value(effect, kEffectsType), 7.0) << "the parameter string is applied";
}

// The caller's selections come back on every list the thunk selected,
// whether the caller had some, none or all selected; other lists are not
// touched.
TEST_F(RoomThunkTest, ListsSelectedForTheCallGetTheCallersSelectionBack) {
    // The x values 0, 10 and 20 let the filter below single out one object.
    for (int i = 0; i < 3; ++i) place(kObject162List, 10 * i, 0);
    ObjectList& devices = frames.list(kObject162List);  // the Level's own device and three more
    ObjectList& projectiles = frames.list(kObject142List);
    ObjectList& npcs = frames.list(kNpcList);
    keep_if(devices, [](FrameObject& o) { return o.x == 10; });
    projectiles.select_none();
    npcs.select_none();
    // A copy taken before the call, so the later check compares with the caller's link and not
    // with the live entry.
    const ObjectListEntry before = devices.entry(0);

    call_play_sound_all_object142_object162(frames, 1, 1, 0, 0);

    EXPECT_EQ(devices.selected_count(), 1);
    EXPECT_EQ(devices.first_selected()->x, 10);
    EXPECT_EQ(devices.entry(0).next, before.next);
    EXPECT_EQ(projectiles.selected_count(), 0) << "an empty list keeps its empty selection";
    EXPECT_EQ(npcs.selected_count(), 0) << "a list the thunk does not name is not selected";
    // A top of 0 means that nothing saved for the call is left on the stack.
    EXPECT_EQ(frames.selection_stack.top(), 0u);
}

}  // namespace room_thunks_test
