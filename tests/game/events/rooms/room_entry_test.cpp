/*
 * Checks the work done as a room is entered and on the ticks after it, mostly through
 * update_night_overlay. The fixture starts with kGlobalRoomStarted at 0, the state of a room being
 * entered; tests of work that goes on every tick set it to 1 first. Tests place tiles, markers or
 * covers, run the update, and then read positions, controller values, globals and destroy flags.
 * The corner test also runs update_border_parallax_corner after the update, and the last test
 * calls place_tile_set_2_object alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object258.h"
#include "rooms_test_support.h"

namespace room_entry_test {

using rooms_test::RoomsFixture;

// Reads the mark only: a destroyed object can still be examined until process_destroy_queue runs.
bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }

class RoomEntryTest : public RoomsFixture {
protected:
    RoomEntryTest() {
        // The tile helper selects these animations by name. "3" gets 60 frames because the night
        // test forces frames 50 to 52.
        level_frame::install_test_content({{219,
                                            {level_frame::placeholder_animation("Stopped", 1, 0, 1),
                                             level_frame::placeholder_animation("2", 1, 0, 1),
                                             level_frame::placeholder_animation("3", 60, 0, 1)}}});
        set_global(frames, kGlobalRoomStarted, 0);
    }

    Sprite& tile(int x, int y, const char* set = "Stopped", int frame = 1) {
        Sprite& t = place(kTileList, x, y, kLayerBack);
        t.set_animation(set);
        t.force_frame(frame);
        return t;
    }
    // The command is a comma-separated list whose first field is the command number.
    Sprite& marker(const std::string& command) {
        Sprite& m = place(kMarkerList, 0, 0, kLayerCollisions);
        set_string(m, kMarkerStrCommand, command);
        return m;
    }
    Sprite& border() { return screen_border(frames, ScreenBorder::kLeft); }
};

TEST_F(RoomEntryTest, TilesSnapToEvenPixelsOnlyWhileTheRoomIsEntered) {
    struct Case {
        int x, y, want_x, want_y;
    };
    // Odd coordinates move up to the next even one, 101 to 102 and 37 to 38, while even ones stay.
    // The axes are independent: 0, 1 becomes 0, 2.
    const Case cases[] = {{101, 37, 102, 38}, {100, 36, 100, 36}, {3, 5, 4, 6}, {0, 1, 0, 2}};
    std::vector<Sprite*> tiles;
    for (const Case& c : cases) tiles.push_back(&tile(c.x, c.y));
    update_night_overlay(frames);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i]->get_x(), cases[i].want_x);
        EXPECT_EQ(tiles[i]->get_y(), cases[i].want_y);
    }
    // Odd on both axes, so it would move to 8, 10 if the started room still snapped its tiles.
    Sprite& late = tile(7, 9);
    set_global(frames, kGlobalRoomStarted, 1);
    update_night_overlay(frames);
    EXPECT_EQ(late.get_x(), 7) << "a started room leaves its tiles";
}

TEST_F(RoomEntryTest, TheCameraGoesOnThePlayerAndTheShakeTakesTwoDraws) {
    player_controller(frames).set_position(500, 400);
    Sprite& cam = camera(frames);
    set_value(cam, kScrollForceX, 5);
    set_value(cam, kScrollXParallax, 7);
    set_string(reference_object(frames), kReferenceStrAmbience, "old");
    for (double shake : {0.0, 10.0}) {
        SCOPED_TRACE(shake);
        set_value(cam, kScrollShakeVel, shake);
        random_seed = 1234;
        update_night_overlay(frames);
        // Replays the draws from the same start. The first swap saves the seed the update left and
        // puts 1234 back; the second restores it and leaves the replayed seed in the local
        // variable for the comparison. The x draw has to come before the y draw, as in the update.
        std::uint32_t seed = 1234;
        std::swap(seed, random_seed);
        const int dx = random(static_cast<int>(2 * shake));
        const int dy = random(static_cast<int>(2 * shake));
        std::swap(seed, random_seed);
        EXPECT_EQ(seed, random_seed) << "two draws, whatever the shake";
        EXPECT_EQ(cam.exact_x, 500);
        // The camera sits 48 above the player: 400 - 48 = 352.
        EXPECT_EQ(cam.exact_y, 352);
        EXPECT_EQ(value(cam, kScrollGoX), 500);
        EXPECT_EQ(value(cam, kScrollGoY), 352);
        EXPECT_EQ(value(cam, kScrollForceX), 0);
        EXPECT_EQ(value(cam, kScrollXParallax), 0);
        // The shake moves the view by dx - shake, and 640 and 360 are half the view's size. The
        // cast cuts toward zero: with no offset, 500 + 0.5 - 640 = -139.5 becomes -139.
        EXPECT_EQ(frames.requested_scroll_x, static_cast<int>(500 - shake + dx + 0.5 - 640));
        EXPECT_EQ(frames.requested_scroll_y, static_cast<int>(352 - shake + dy + 0.5 - 360));
    }
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAmbience), "");
    EXPECT_EQ(value(reference_object(frames), kReferenceEntered), 1);
}

TEST_F(RoomEntryTest, TalkCommandTenHandsTheFirstFieldsOnAndGoesEveryTick) {
    set_global(frames, kGlobalRoomStarted, 1);
    // Only the five fields after the 10 are handed on, so the last one, 4, is dropped. The second
    // marker is used up as well, but its text does not replace the first one's.
    Sprite& first = marker("10,wind,0,1,2,3,4");
    Sprite& second = marker("10,rain,9");
    Sprite& other = marker("5,a");
    update_night_overlay(frames);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAmbience), "wind,0,1,2,3");
    EXPECT_TRUE(destroyed(first));
    EXPECT_TRUE(destroyed(second));
    EXPECT_FALSE(destroyed(other));
}

TEST_F(RoomEntryTest, NightTilesGoExceptInOneRoom) {
    struct Case {
        const char* area;
        const char* room;
        double night;
        bool gone;
    };
    // Tiles go when night is 1, except in room 30+ of isi. The third case keeps the area and
    // changes the room, to show that the area alone does not spare them.
    const Case cases[] = {{"wood", "3+", 1, true}, {"isi", "30+", 1, false}, {"isi", "3+", 1, true},
                          {"wood", "3+", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + c.room + std::to_string(c.night));
        set_string(level_controller(frames), kLevelControllerStrArea, c.area);
        set_string(level_controller(frames), kLevelControllerStrRoom, c.room);
        frames.progress().remove("night");
        frames.progress().insert_double("night", c.night);
        Sprite& night51 = tile(0, 0, "3", 51);
        Sprite& night52 = tile(0, 0, "3", 52);
        // Frame 50 lies just below the two night frames and must survive in every case.
        Sprite& day = tile(0, 0, "3", 50);
        frames.commit_new_instances();
        update_night_overlay(frames);
        EXPECT_EQ(destroyed(night51), c.gone);
        EXPECT_EQ(destroyed(night52), c.gone);
        EXPECT_FALSE(destroyed(day));
        // Clears this case's destroyed tiles before the next case adds its own.
        frames.process_destroy_queue();
    }
}

TEST_F(RoomEntryTest, ADoorEntryEndsItsLoadSourceAndFadesTheDoorCover) {
    // All the values checked below start out different from what is expected, so the update itself
    // must have changed them.
    set_global(frames, kGlobalLoadSource, kLoadSourceDoor);
    set_value(player_controller(frames), kMotherCutscene, 1);
    Sprite& cover = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    set_value(cover, kEffectsCutscene, kDoorCoverCutscene);
    set_value(cover, kEffectsCutsceneMade, 1);
    frames.commit_new_instances();
    update_night_overlay(frames);
    EXPECT_EQ(global(frames, kGlobalLoadSource), kLoadSourceNone);
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 0);
    EXPECT_EQ(value(cover, kEffectsOpacity), 100);
    EXPECT_EQ(value(cover, kEffectsSubOpacity), 180);
    EXPECT_EQ(value(cover, kEffectsCutsceneMade), 0);
}

TEST_F(RoomEntryTest, TheViewCornersFollowTheViewMode) {
    set_global(frames, kGlobalRoomStarted, 1);
    Sprite& cam = camera(frames);
    cam.set_position(2000, 1000);
    set_value(cam, kScrollXParallax, 30);
    struct Case {
        double mode, view_x, parallax_x;
    };
    // The left edge is the camera's x less half the view's width: 2000 - 480 = 1520 in mode 0 and
    // 2000 - 640 = 1360 in mode 1. The parallax corner adds the 30 set above. Mode 2 writes
    // neither.
    const Case cases[] = {{0, 1520, 1550}, {1, 1360, 1390}, {2, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        set_global(frames, kGlobalScalingMode, c.mode);
        // -1 is no result of modes 0 and 1, so finding it afterwards means that nothing was
        // written.
        set_value(border(), kBorderViewX, -1);
        set_value(border(), kBorderMarkerX, -1);
        update_night_overlay(frames);
        update_border_parallax_corner(frames);
        EXPECT_EQ(value(border(), kBorderViewX), c.view_x);
        EXPECT_EQ(value(border(), kBorderMarkerX), c.parallax_x);
        EXPECT_EQ(value(border(), kBorderViewY), 640);
    }
}

TEST_F(RoomEntryTest, TileSet2GetsItsObjectOncePerRoomSwitch) {
    // The pass without a tile has to come first, since a tile placed in one pass would still be
    // there in the next.
    for (bool with_tile : {false, true}) {
        SCOPED_TRACE(with_tile);
        set_flag(frames, LevelFlag::kRoomEntryOnce, true);
        if (with_tile) tile(0, 0, "2");
        frames.commit_new_instances();
        place_tile_set_2_object(frames);
        EXPECT_EQ(made(kObject258List).size(), with_tile ? 1u : 0u);
        // The flag is used up even when no tile of set 2 was found, so the search is not repeated
        // until it is set again.
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomEntryOnce));
        frames.commit_new_instances();
    }
}

}  // namespace room_entry_test
