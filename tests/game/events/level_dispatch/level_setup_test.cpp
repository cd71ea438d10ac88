/*
 * Checks the set-up that turns a bare frame into the level: its size, its eleven layers, the
 * initial instances and the starting flags, markers and timers. Most tests call setup_level_frame
 * directly and read the frame afterwards. The last one goes through set_frame, tick and on_end
 * instead, to show that a second visit starts over. The table kInitial is the expected result for
 * both routes, so a change to the level's initial instances has to be made there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/frame_classes.h"
#include "game/events/level_dispatch/level_setup.h"
#include "game/definitions/named_variables.h"
#include "game/events/level/level.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/sprite.h"
#include "runtime/tick.h"
#include "support/scratch_files.h"

namespace level_setup_test {

class LevelSetupTest : public ::testing::Test {
protected:
    LevelSetupTest() {
        frames.slots = &game_frames_slots;
        frames.init_object_lists();
        frames.globals = globals.get();
        // The start of frame "Level" works on the five named-value stores,
        // which come into being before any frame runs.
        for (auto [store, type] : kStores) frames.*store = create_in_pool<Hashtable>(0, 0, type);
    }
    // The stores are not part of what clear_frame removes, so they are disposed by hand, and only
    // after the frame's instances are gone.
    ~LevelSetupTest() override {
        frames.clear_frame();
        for (auto [store, type] : kStores) (frames.*store)->dispose();
    }

    // Pairs each store's member pointer with the type number it is created under. The constructor
    // and the destructor both walk this table, so a store added here is created and disposed
    // alike.
    static constexpr std::pair<Hashtable* Frames::*, int> kStores[] = {
        {&Frames::working_store, 143},     {&Frames::progress_store, 54},     {&Frames::settings_store, 173},
        {&Frames::slot_summary_store, 7}, {&Frames::keyed_counter_store, 104},
    };

    // Declared before frames and therefore destroyed after it, because frames holds only a plain
    // pointer to these globals.
    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
};

// One expected instance. The type is also the number of the object list in which the instance must
// be found.
struct Placed {
    int type;
    int layer;
    int x;
    int y;
};

// The initial instances in creation order.
const std::vector<Placed> kInitial = {
    {234, 0, -16, -128}, {2, 0, 144, -64},   {162, 0, -64, 16},   {219, 0, 352, -160},  {233, 0, 64, -64},
    {229, 0, -208, -192}, {232, 0, -256, -144}, {231, 0, -176, -224}, {230, 0, -240, -224}, {220, 0, 128, -208},
    {14, 0, -96, 800},   {102, 1, 16, -160},  {67, 2, 816, -16},   {116, 2, 448, -64},   {86, 2, 336, -48},
    {141, 2, 608, -80},  {140, 2, 720, -128}, {46, 2, 912, -128},  {68, 6, 224, -64},    {161, 6, 48, -48},
    {89, 6, -96, -208},  {175, 6, -64, -64},  {190, 6, -96, -160}, {117, 8, 0, -96},     {20, 8, 16, 736},
    {138, 8, 0, 16},     {118, 9, -112, 400}, {119, 9, -112, 448}, {120, 9, -112, 496},  {121, 9, -112, 544},
    {36, 10, -10144, -10208},
};

TEST_F(LevelSetupTest, FixesTheFrameAndBuildsElevenNamedLayers) {
    // Starting with more layers than the level has shows that the set-up also takes surplus layers
    // away, rather than only adding missing ones.
    frames.resize_layers(14);  // whatever the previous frame had
    setup_level_frame(frames);
    EXPECT_EQ(frames.frame_index, 1);
    EXPECT_EQ(frames.frame_width, 1280);
    EXPECT_EQ(frames.frame_height, 720);
    EXPECT_EQ(frames.frame_width_copy, 1280);
    EXPECT_EQ(frames.frame_height_copy, 720);
    EXPECT_EQ(frames.background_color, 0xff4b4b4bu);
    const std::vector<std::string> names = {"Far",         "Back",       "Sprites", "Front", "Overlay", "Subtractive",
                                            "Collisions",  "Text",       "HUD",     "Top",   "Non-layout"};
    // Ends the test on a wrong count, since the loop below reads layers 0 to 10 without checking.
    ASSERT_EQ(frames.layer_count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(frames.layer(i).name, names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(frames.layer(i).index, i);
        EXPECT_EQ(frames.find_layer(names[static_cast<std::size_t>(i)]), i);
    }
}

TEST_F(LevelSetupTest, MakesTheThirtyOneInstancesInTheirListsAtOnce) {
    setup_level_frame(frames);
    // The set-up commits its own instances, so none of them may wait for the first tick.
    EXPECT_TRUE(frames.new_instances.empty());
    for (const Placed& p : kInitial) {
        SCOPED_TRACE(p.type);
        ObjectList& list = frames.list(p.type);
        ASSERT_EQ(list.instance_count(), 1);
        FrameObject* o = list.instance(1);
        EXPECT_EQ(o->layer, &frames.layer(p.layer));
        EXPECT_EQ(o->x, p.x);
        EXPECT_EQ(o->y, p.y);
    }
    // The loop above looks only at types that are in the table. Adding up all the layers catches
    // an extra instance of some other type as well.
    int placed = 0;
    for (int i = 0; i < frames.layer_count(); ++i) placed += frames.layer(i).count;
    EXPECT_EQ(placed, 31);
    // Creation order within a layer is back to front.
    EXPECT_EQ(frames.list(234).instance(1)->get_index_in_layer(), 1);
    // Type 14 is the last of the eleven entries on layer 0, and positions count from 1 at the
    // back.
    EXPECT_EQ(frames.list(14).instance(1)->get_index_in_layer(), 11);
}

TEST_F(LevelSetupTest, TheReferenceObjectsAreTheLevelsOwn) {
    setup_level_frame(frames);
    Sprite& controller = level_controller(frames);
    // These two strings name the start room; the test of entering twice provides its file as
    // data/lvl/house/29+.lvl.
    EXPECT_EQ(string(controller, 1), "house");
    EXPECT_EQ(string(controller, 2), "29+");
    EXPECT_EQ(value(controller, 7), -1.0);
    EXPECT_EQ(value_cell(controller, 0).text(), "0");
    Sprite& helper = input_helper(frames);
    EXPECT_EQ(helper.get_width(), 78);
    EXPECT_EQ(helper.get_height(), 118);
    EXPECT_EQ(reference_object(frames).type_id, 117);
    EXPECT_EQ(screen_border(frames, ScreenBorder::kBottom).type_id, 121);
    // The x values identify the instances: in kInitial 816 belongs only to type 67, and the 48 of
    // the camera only to type 161.
    EXPECT_EQ(player_controller(frames).x, 816);
    EXPECT_EQ(camera(frames).x, 48);
}

TEST_F(LevelSetupTest, GivesTheEventStateItsStartValues) {
    // These two get values other than their start values, so the checks below can tell what the
    // set-up resets (key_loop_value) from what it leaves alone (created_once).
    frames.key_loop_value = 5;
    frames.created_once.assign(26, 1);
    setup_level_frame(frames);
    const std::vector<int> off = {0,  2,  23, 24, 25, 26, 27, 46, 47, 48,  52,  53,  61,  62,  69,  70,  71,  75,  79,  80,
                                  85, 86, 89, 92, 93, 94, 95, 96, 100, 101, 102, 103, 104, 105, 106, 112, 113, 114, 117, 121};
    // Guards the hand-written list against a lost or doubled number. The loop then checks every
    // flag, so one that is not listed must start at 1.
    ASSERT_EQ(off.size(), 40u);
    for (int i = 0; i < Frames::kLevelGroupFlags; ++i) {
        const bool starts_off = std::find(off.begin(), off.end(), i) != off.end();
        EXPECT_EQ(frames.level_group_flags[static_cast<std::size_t>(i)], starts_off ? 0 : 1) << "flag " << i;
    }
    EXPECT_EQ(frames.once_markers, std::vector<int>(210, -1));
    EXPECT_EQ(frames.every_timers, std::vector<double>(310, -9999999.0));
    EXPECT_EQ(frames.key_loop_value, 0.0);
    EXPECT_EQ(frames.created_once, std::vector<std::uint8_t>(26, 1)) << "START's bytes stay";
    // Every timer fires on its first test.
    EXPECT_TRUE(every(frames, LevelTimer::kSafePosition, 0.5));
}

TEST_F(LevelSetupTest, EnteringLevelTwiceWithStartBetweenSetsItUpAfresh) {
    // The start room, for the room load of each first tick.
    scratch::InFreshFolder folder{"LevelSetupTest_EnteringTwice"};
    std::filesystem::create_directories("data/lvl/house");
    scratch::write_bytes("data/lvl/house/29+.lvl", scratch::bare_room_file());
    frame_delta = 1.0 / 60.0;
    frames.set_frame(1);
    ASSERT_TRUE(frames.tick());
    EXPECT_EQ(frames.frame_index, 1);
    EXPECT_EQ(frames.layer_count(), 11);
    // A second tick takes the level past its first one, so the return visit has state to start
    // over from.
    frames.tick();

    // on_end is called directly and has to empty the frame: no layers are left, and the list of
    // type 116 is empty.
    frames.frame_class->on_end(frames);
    EXPECT_EQ(frames.layer_count(), 0);
    EXPECT_TRUE(frames.list(116).empty());
    frames.set_frame(0);
    ASSERT_EQ(frames.frame_class->name, "START");
    frames.tick();

    frames.frame_class->on_end(frames);
    frames.set_frame(1);
    frames.tick();
    // The level already ran two ticks on the first visit. A count of 1 shows that the counter
    // began again.
    EXPECT_EQ(frames.loop_count, 1);
    EXPECT_EQ(frames.layer_count(), 11);
    for (const Placed& p : kInitial) {
        // The room load of the first tick frames the room with four border
        // pieces of the room tile type.
        const int room_borders = p.type == 219 ? 4 : 0;
        EXPECT_EQ(frames.list(p.type).instance_count(), 1 + room_borders) << p.type;
    }
    // Flag 2 is one of those that start off, and the first tick, which loads the room, leaves it
    // off.
    EXPECT_EQ(frames.level_group_flags[2], 0);
}

}  // namespace level_setup_test
