/*
 * Checks what is set up when a room is entered: a cover over the whole room, four border tiles
 * outside its edges, and the carried objects that belong to the current room. Each test first
 * fills the level controller, the room data or the global objects array, then calls
 * cover_and_fence_room or place_global_objects once. The results are read from the sprites made on
 * the object lists and from values left in the controller and the globals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/events/mechanics/mechanics.h"
#include "rooms_test_support.h"

namespace room_cover_test {

using rooms_test::Cell;
using rooms_test::RoomsFixture;

class RoomCoverTest : public RoomsFixture {
protected:
    Sprite& controller() { return level_controller(frames); }
};

TEST_F(RoomCoverTest, TheCoverHasTheRoomsSizeAndTheBordersFrameIt) {
    set_value(controller(), kLevelControllerWidth, 2);
    set_value(controller(), kLevelControllerHeight, 1);
    // 2560 by 720 is 2 by 1 units of 1280 by 720, so the controller and the frame agree on the
    // room's size.
    frames.set_frame_size(2560, 720);
    cover_and_fence_room(frames);
    const std::vector<Sprite*> covers = made(kEffectsList);
    ASSERT_EQ(covers.size(), 1u);
    const Sprite& cover = *covers[0];
    EXPECT_EQ(cover.layer->index, kLayerTop);
    EXPECT_EQ(cover.get_width(), 2560);
    EXPECT_EQ(cover.get_height(), 720);
    EXPECT_EQ(value(cover, kEffectsType), kEffectViewFollower);
    EXPECT_EQ(value(cover, kEffectsDontDestroy), 1);
    EXPECT_EQ(cover.blend_color, (Color{0, 0, 0, 255}));

    struct Border {
        int x, y, width, height;
    };
    // In the order made returns them: bottom, top, left, right. The strips are 128 thick and lie
    // outside the room. The horizontal ones are 2560 + 2 * 128 = 2816 wide and so close the
    // corners too, while the side ones need only the room's 720.
    const Border borders[] = {{-128, 720, 2816, 128}, {-128, -128, 2816, 128}, {-128, 0, 128, 720}, {2560, 0, 128, 720}};
    const std::vector<Sprite*> pieces = made(kTileList);
    ASSERT_EQ(pieces.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i]->get_x(), borders[i].x);
        EXPECT_EQ(pieces[i]->get_y(), borders[i].y);
        EXPECT_EQ(pieces[i]->get_width(), borders[i].width);
        EXPECT_EQ(pieces[i]->get_height(), borders[i].height);
        EXPECT_EQ(pieces[i]->layer->index, kLayerCollisions);
        EXPECT_EQ(pieces[i]->blend_color, (Color{0, 0, 0, 255}));
    }
}

TEST_F(RoomCoverTest, ADoorsCoverMakesTheRoomCoverWhiteAndTheMapCellIsKept) {
    // This sprite is on the effects list too, yet one is expected below, so made leaves out what
    // was set up through place.
    Sprite& door_cover = place(kEffectsList, 0, 0, kLayerHud);
    set_value(door_cover, kEffectsCutscene, kDoorCoverCutscene);
    set_value(controller(), kLevelControllerOnMap, 1);
    room_data(frames).resize(7, 1, 1);
    room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, 12);
    room_data(frames).set_int_2d(kRoomHeaderMapY, kRoomHeaderRow, 5);
    cover_and_fence_room(frames);
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    EXPECT_EQ(made(kEffectsList)[0]->blend_color, (Color{255, 255, 255, 255}));
    EXPECT_EQ(global(frames, kGlobalScratch37), 1);
    EXPECT_EQ(value(controller(), kLevelControllerMapX), 12);
    EXPECT_EQ(value(controller(), kLevelControllerMapY), 5);
}

TEST_F(RoomCoverTest, CarriedObjectsComeBackInTheirRoomAndItsVariants) {
    set_string(controller(), kLevelControllerStrArea, "wood");
    set_string(controller(), kLevelControllerStrRoom, "2+1");
    struct Row {
        std::vector<Cell> cells;  // columns 1 to 6
        bool placed;
    };
    // The current room is "2+1", and rows saved under "2+" or "2+1" both match it. The others fail
    // on a 0 in column 1, another area, the room "12+" (which contains "2+", so a substring search
    // would be wrong), and an area cell holding a number.
    const std::vector<Row> rows = {
        {{3.0, 5.0, 100.0, 200.0, std::string("wood"), std::string("2+")}, true},
        {{1.0, 2.0, 300.0, 400.0, std::string("wood"), std::string("2+1")}, true},
        {{0.0, 2.0, 300.0, 400.0, std::string("wood"), std::string("2+")}, false},
        {{1.0, 2.0, 300.0, 400.0, std::string("sand"), std::string("2+")}, false},
        {{1.0, 2.0, 300.0, 400.0, std::string("wood"), std::string("12+")}, false},
        {{1.0, 2.0, 300.0, 400.0, 7.0, std::string("2+")}, false},
    };
    Array& carried = global_objects(frames);
    carried.resize(6, static_cast<unsigned>(rows.size()), 1);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].cells.size(); ++x) {
            const Cell& c = rows[y].cells[x];
            // Array cells count from 1, vector cells from 0.
            const int cx = static_cast<int>(x) + 1;
            const int cy = static_cast<int>(y) + 1;
            if (const double* d = std::get_if<double>(&c)) {
                carried.set_double_2d(cx, cy, *d);
            } else {
                carried.set_string_2d(cx, cy, std::get<std::string>(c));
            }
        }
    }
    set_global(frames, kGlobalScratch11, 0);
    place_global_objects(frames);
    const std::vector<Sprite*> placed = made(kObject162List);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->get_x(), 100);
    EXPECT_EQ(placed[0]->get_y(), 200);
    EXPECT_EQ(placed[0]->layer->index, kLayerBack);
    EXPECT_EQ(value(*placed[0], kObject162Kind), kKindElevatorCar);
    EXPECT_EQ(value(*placed[0], kObject162CarCarried), 1);
    // Columns 1 and 2 joined without decimals, 3.0 and 5.0 giving "3,5"; columns 3 and 4 became
    // the position.
    EXPECT_EQ(string(*placed[0], kObject162StrData), "3,5");
    EXPECT_EQ(string(*placed[1], kObject162StrData), "1,2");
    // The counter went from 0 to the number of rows, so rejected rows are counted as well.
    EXPECT_EQ(global(frames, kGlobalScratch11), 6);
}

}  // namespace room_cover_test
