/*
 * Plays elevator cars and doors through single ticks of the mechanics fixture and checks what each
 * tick leaves behind. A car is told what to do from outside: by a press of the player standing in
 * it, or by a call point the player touches. It then moves, drops or rebuilds its collision boxes
 * and writes its results to working keys, the elevator table and the map. Doors react to the car
 * through the "used_elevator" key and marks on their boxes. Tests that loop over cases share one
 * fixture, so each pass must remove its car and free the player before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object89.h"
#include "game/events/player_movement/player_helpers.h"
#include "mechanics_test_support.h"
#include "runtime/array.h"

namespace elevators_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

// Car 128 by 256 at (1000, 500): its bottom edge is 756, its floor box at
// y 692, and a player standing in it is at y 692.
constexpr int kCarX = 1000;
constexpr int kCarY = 500;

// Holds a level with the player parked far from the car, so that a test has to bring the player to
// a car or call point on purpose. The room name, map position and map cell set here come back as
// expected values in the table and minimap checks.
class ElevatorTest : public MechanicsTest {
protected:
    ElevatorTest() {
        put_player(3000, 3000);
        set_room("city", "13+");
        Sprite& level = level_controller(frames);
        set_string(level, kLevelControllerStrMapPosition, "4,5");
        set_value(level, kLevelControllerMapX, 21);
        set_value(level, kLevelControllerMapY, 22);
        table = &LevelFrameFixture::place<Array>(kScratchTableList);
        minimap = &LevelFrameFixture::place<Array>(kMinimapList);
        frames.working().insert_double("basefx_vol", 1);
        frames.working().set_double("basefx_vol", 1);
        for (int n : {13, 34, 39, 68, 69, 72}) sounds.add_sound(n);
    }

    // The first token is the shaft that call points and doors refer to. The second is both the
    // frame shown and the number written to "used_elevator".
    Sprite& car(int x = kCarX, int y = kCarY, const std::string& tokens = "3,0") {
        Sprite& c = mechanic(kKindElevatorCar, x, y, tokens);
        c.set_width(128);
        c.set_height(256);
        return c;
    }
    // Set up, with its boxes, in a room that has started.
    Sprite& ready_car(int x = kCarX, int y = kCarY, const std::string& tokens = "3,0") {
        // The tick is needed because a car gets its boxes while it is processed, not when it is
        // placed.
        Sprite& c = car(x, y, tokens);
        tick();
        return c;
    }
    Sprite& effect(double type, int x, int y) {
        Sprite& e = place(create_Effects, x, y, kLayerSprites);
        set_value(e, kEffectsType, type);
        return e;
    }
    // A stop with a nonzero variable2 is passed over by the cars.
    Sprite& stop(int y, double variable2 = 0) {
        Sprite& s = effect(kElevatorStopEffect, kCarX, y);
        set_value(s, kEffectsVariable2, variable2);
        return s;
    }
    // Stands at x 2000, well to the side of the car, so a player touching it is not inside the
    // car's boarding window.
    Sprite& call_point(int y, double elevator = 3) {
        Sprite& c = effect(kElevatorCallEffect, 2000, y);
        set_value(c, kEffectsVariable, elevator);
        return c;
    }
    void ramp(double r) { set_value(input_helper(frames), kInputHelperVerticalRamp, r); }
    // Finds boxes through the owner id stored in them. Boxes destroyed during the last tick can
    // still be in the result, so callers that want the live ones must filter with is_destroyed.
    std::vector<Sprite*> boxes_of(const Sprite& o) { return with_value(kSolidBlockList, kSolidBlockOwner, value(o, kObject162Id)); }
    // The car and its boxes go.
    void remove_car(Sprite& c) {
        // The boxes go first because they are looked up through the car's id.
        for (Sprite* b : boxes_of(c)) b->destroy();
        c.destroy();
    }
    // The player free again, nothing pressed and no ride recorded.
    void reset_player() {
        // The ride keys are removed because the cases without boarding check that "elevator_use"
        // is absent, which a key left from an earlier pass would spoil.
        ramp(0);
        set_value(player(), kMotherMove1, 0);
        set_value(player(), kMotherStop, 0);
        for (const char* key : {"elevator_use", "elevator_use_x", "used_elevator"}) frames.working().remove(key);
    }
    // Counts the channels with a voice playing this sound. Sounds are numbered from 1 here but
    // from 0 in the channel, hence the subtraction.
    int playing(int sound) {
        int n = 0;
        for (const Channel& c : AudioManager::channels) n += c.voice != nullptr && c.sound == sound - 1 ? 1 : 0;
        return n;
    }

    TestSoundBank sounds;
    Array* table = nullptr;
    Array* minimap = nullptr;
};

TEST_F(ElevatorTest, SetUpMakesTheRoofAndFloorBoxesAndShowsTheFrame) {
    set_global(frames, kGlobalRoomStarted, 0);  // the key stays until the room has started
    Sprite& c = car(kCarX, kCarY, "3,2");
    tick();
    EXPECT_EQ(value(c, kObject162Setup), 3);
    EXPECT_EQ(frames.working().get_number("used_elevator"), 2);
    EXPECT_EQ(c.get_frame(), 2);
    const std::vector<Sprite*> boxes = boxes_of(c);
    ASSERT_EQ(boxes.size(), 2u);
    // The roof box sits at the car's top and the floor box 256 - 64 = 192 lower, so its bottom
    // meets the car's bottom edge.
    const int ys[] = {kCarY, kCarY + 192};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes[i]->x, kCarX);
        EXPECT_EQ(boxes[i]->y, ys[i]);
        EXPECT_EQ(boxes[i]->width, 128);
        EXPECT_EQ(boxes[i]->height, 64);
        EXPECT_EQ(value(*boxes[i], kSolidBlockTag), kSolidBlockCarBox);
    }
    tick();
    EXPECT_EQ(boxes_of(c).size(), 2u) << "made once";
}

// Boarding needs the player 18 to 93 pixels right of the car's x, exactly at floor height, not
// riding yet, and in the first tick of a press. The cases sit on both sides of each horizontal
// limit: 18 and 93 board, 17 and 94 do not.
TEST_F(ElevatorTest, BoardingTakesTheFirstTickOfAPressInsideTheWindow) {
    struct Case {
        const char* name;
        int player_dx;  // player x - car x
        int player_dy;  // player y - car y
        double ramp;    // in sixtieths of this tick
        double move1;
        double direction;  // 0: no boarding
    };
    const std::vector<Case> cases = {
        {"up at 18", 18, 192, -1, 0, -1},
        {"down at 93", 93, 192, 1, 0, 1},
        {"at 94", 94, 192, -1, 0, 0},
        {"at 17", 17, 192, -1, 0, 0},
        {"a pixel lower", 40, 193, -1, 0, 0},
        {"up held", 40, 192, -2, 0, 0},
        {"down held", 40, 192, 2, 0, 0},
        {"no press", 40, 192, 0, 0, 0},
        {"already riding", 40, 192, -1, kStateWalk, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sprite& c = ready_car();
        put_player(kCarX + k.player_dx, kCarY + k.player_dy);
        set_value(player(), kMotherMove1, k.move1);
        frames.working().remove("used_elevator");
        // The ramp grows with the time a key is held, so one tick's worth means a fresh press and
        // two mean a held key. The product scales the case value to the current tick length, and
        // its sign gives the direction.
        ramp(k.ramp * 60 * frame_delta);
        tick();
        if (k.direction != 0) {
            // State 38 is the player riding, and the same value keeps a call point from sending
            // the car in a later test.
            EXPECT_EQ(value(player(), kMotherMove1), 38);
            EXPECT_EQ(value(player(), kMotherMove3), k.direction);
            EXPECT_EQ(value(c, kObject162CarOccupied), 1);
            EXPECT_EQ(frames.working().get_value("elevator_use").to_string(), "3,0");
            EXPECT_EQ(frames.working().get_number("elevator_use_x"), k.player_dx);
            EXPECT_EQ(frames.working().get_number("used_elevator"), 0);
            EXPECT_EQ(value(camera(frames), kScrollShake), 10);
            EXPECT_NE(TestSoundBank::channel_of(72), -1);
        } else {
            EXPECT_EQ(value(player(), kMotherMove1), k.move1);
            EXPECT_EQ(value(c, kObject162CarOccupied), 0);
            EXPECT_FALSE(has_working("elevator_use"));
        }
        EXPECT_EQ(c.y, kCarY) << "the start test puts the car back";
        EXPECT_EQ(global(frames, kGlobalCounter), 0);
        remove_car(c);
        TestSoundBank::reset_channels();
        reset_player();
    }
}

// The car tries a position 8 pixels further on before it starts. Its top is at 500, so a block
// spanning 492 to 500 is hit by the trial, while one spanning 484 to 492 merely touches it and
// lets the car go. Below, the blocks at 756 and 764 make the same pair.
TEST_F(ElevatorTest, ABlockEightPixelsBeyondKeepsTheCarFromStartingItsOwnBoxesDoNot) {
    struct Case {
        const char* name;
        double direction;
        int block_y;  // a 128 by 8 block, 8 pixels or more beyond the car
        bool obstacle;  // an Object89 there, else a foreign solid block
        bool boards;
    };
    const std::vector<Case> cases = {
        {"foreign box above", -1, kCarY - 8, false, false},
        {"obstacle above", -1, kCarY - 8, true, false},
        {"foreign box 9 above", -1, kCarY - 16, false, true},
        {"foreign box below", 1, kCarY + 256, false, false},
        {"obstacle below", 1, kCarY + 256, true, false},
        {"foreign box 9 below", 1, kCarY + 264, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sprite& c = ready_car();
        Sprite& block = k.obstacle ? place(create_object_89, kCarX, k.block_y) : place(create_object_246, kCarX, k.block_y);
        block.set_width(128);
        block.set_height(8);
        // An owner other than the car makes the block foreign. The car's own boxes lie inside its
        // path too, and must be told apart by this value.
        if (!k.obstacle) set_value(block, kSolidBlockOwner, 999);
        put_player(kCarX + 40, kCarY + 192);
        ramp(k.direction * 60 * frame_delta);
        tick();
        EXPECT_EQ(value(c, kObject162CarOccupied) == 1, k.boards);
        EXPECT_EQ(value(player(), kMotherMove1) == 38, k.boards);
        remove_car(c);
        block.destroy();
        reset_player();
    }
}

// The distance is measured from the car's y to the call point's y, so 628 is far enough from 500
// and 627 is not. The shaft must match and the player must not be riding.
TEST_F(ElevatorTest, ATouchedCallPointAtLeast128PixelsAwaySendsTheFreeCar) {
    struct Case {
        const char* name;
        int call_y;
        double elevator;
        double move1;
        double direction;
    };
    const std::vector<Case> cases = {
        {"128 below", kCarY + 128, 3, 0, 1},
        {"127 below", kCarY + 127, 3, 0, 0},
        {"300 above", kCarY - 300, 3, 0, -1},
        {"another shaft", kCarY + 300, 4, 0, 0},
        {"while the player rides", kCarY + 300, 3, 38, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sprite& c = ready_car();
        Sprite& call = call_point(k.call_y, k.elevator);
        put_player(call.x, call.y);
        set_value(player(), kMotherMove1, k.move1);
        tick();
        EXPECT_EQ(value(c, kObject162CarDirection), k.direction);
        // Looked up after the tick on purpose: the boxes destroyed in it are still listed, so the
        // count stays 2 either way and is_destroyed tells the cases apart.
        const std::vector<Sprite*> boxes = boxes_of(c);
        ASSERT_EQ(boxes.size(), 2u);
        for (Sprite* b : boxes) EXPECT_EQ(is_destroyed(*b), k.direction != 0) << "the called car leaves its boxes";
        if (k.direction != 0) {
            EXPECT_EQ(value(c, kObject162CarTargetY), k.call_y);
            EXPECT_NEAR(c.exact_y, kCarY + k.direction * 1100 * kTick, 1e-9) << "it sets off in the same tick";
        }
        remove_car(c);
        call.destroy();
        set_value(player(), kMotherMove1, 0);
        tick();
    }
}

// Of the stops that count, 900 is nearer than 1300 both to the car and to the call point, so the
// car must end at 836.
TEST_F(ElevatorTest, ACalledCarStops64PixelsAboveTheNearestStopAndRecordsItself) {
    Sprite& c = ready_car();
    stop(850, 1);  // another value 14: ignored
    stop(900);
    stop(1300);
    Sprite& call = call_point(880);
    put_player(call.x, call.y);
    tick();
    // Moves the player off the call point, so that the rest of the trip runs on the one call
    // already made.
    put_player(3000, 3000);
    int n = 0;
    double last_y = c.exact_y;
    // The limit of 60 turns a car that does not stop into a failed check instead of an endless
    // loop.
    while (value(c, kObject162CarDirection) != 0 && n < 60) {
        tick();
        ++n;
        // The step length is checked just while the car is still moving, as the arriving step is
        // shorter. At 60 ticks a second a full step is about 18.33 pixels: 18 of them make 330,
        // and the last covers the remaining 6. The calling tick took the first step, which leaves
        // 18 for this loop.
        if (value(c, kObject162CarDirection) != 0) {
            EXPECT_NEAR(c.exact_y - last_y, 1100 * kTick, 1e-9);
            last_y = c.exact_y;
        }
    }
    EXPECT_EQ(c.y, 900 - 64);
    EXPECT_EQ(n, 18) << "336 pixels at 1100 per second from the calling tick on, the last step cut short";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(frames.working().get_number("used_elevator"), 0);
    // Its row of the elevator table.
    const std::vector<std::string> row = {"3", "0", "1000", "836", "city", "13+", "21", "22"};
    // The row holds the two tokens, the resting position, the room's two names and the map cell
    // from the level controller. Its y must be the stop's 836, not the 500 the car started from.
    for (int x = 1; x <= 8; ++x) EXPECT_EQ(table->get_2d(x, 3).to_string(), row[x - 1]) << "column " << x;
    // The map cell 1000 of a room at (4, 5): column 4 + 10 - 1, row 5 + 66.
    const Sprite& level = level_controller(frames);
    EXPECT_EQ(value_cell(level, kLevelControllerMapCell).get_number(), 1000);
    EXPECT_EQ(value(level, kLevelControllerLastCell), 1001);
    EXPECT_EQ(minimap->get_2d(13, 71).get_number(), 1);
    EXPECT_NE(TestSoundBank::channel_of(13), -1);
    EXPECT_NE(TestSoundBank::channel_of(34), -1);
    EXPECT_FALSE(AudioManager::is_channel_playing(1)) << "the hum stops";
    // Free again, its boxes come back where it stands.
    EXPECT_EQ(value(c, kObject162CarBoxes), 0);
    // The cleared box flag makes the next tick build a fresh pair. The filter below keeps old,
    // destroyed boxes out of the comparison.
    tick();
    std::vector<int> ys;
    for (Sprite* b : boxes_of(c)) {
        if (!is_destroyed(*b)) ys.push_back(b->y);
    }
    EXPECT_EQ(ys, (std::vector<int>{836, 836 + 192}));
}

// The volume key decides about the hum alone; the movement must not depend on it.
TEST_F(ElevatorTest, TheTravellingCarHumsOnChannelOneOnlyWithSoundsOn) {
    for (double fx : {1.0, 0.0}) {
        SCOPED_TRACE(fx);
        frames.working().set_double("basefx_vol", fx);
        Sprite& c = ready_car();
        stop(2000);
        Sprite& call = call_point(1900);
        put_player(call.x, call.y);
        tick();
        tick();
        EXPECT_GT(c.exact_y, kCarY) << "it travels either way";
        const Channel& hum = AudioManager::channels[1];
        // Index 38 is sound 39 counted from 0. Both sides are compared as truth values, so at
        // volume 0 the hum has to be absent.
        EXPECT_EQ(hum.voice != nullptr && hum.sound == 38, fx > 0);
        remove_car(c);
        TestSoundBank::reset_channels();
    }
}

// Adds doors to the car fixture. A door's single token is its shaft.
class ElevatorDoorTest : public ElevatorTest {
protected:
    Sprite& door(int x, int y, const std::string& tokens = "3") { return mechanic(kKindElevatorDoor, x, y, tokens); }
};

// Follows one door through snapping open, closing and reversing. A door is 128 high and opens by
// rising its own height, from 600 to 472. The doors reconsider their state in a tick that finds
// "used_elevator", and the key is gone afterwards.
TEST_F(ElevatorDoorTest, DoorsAtTheCarsFloorSnapOpenSilentlyWhenTheRoomStartsThenSlideAndBeep) {
    set_global(frames, kGlobalRoomStarted, 0);
    Sprite& c = car();
    Sprite& at_floor = door(1100, 600);
    Sprite& above = door(1100, 200);
    Sprite& other_shaft = door(1100, 600, "4");
    tick();
    const std::vector<Sprite*> box = boxes_of(at_floor);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]->width, 32);
    EXPECT_EQ(box[0]->height, 128);
    EXPECT_EQ(value(*box[0], kSolidBlockShaft), 3);
    EXPECT_EQ(value(at_floor, kObject162DoorClosedY), 600);

    // The first tick of the started room: the marks are set and the key goes.
    set_global(frames, kGlobalRoomStarted, 1);
    tick();
    EXPECT_EQ(at_floor.y, 600 - 128);
    EXPECT_EQ(value(at_floor, kObject162DoorOpen), 1);
    EXPECT_EQ(above.y, 200);
    EXPECT_EQ(other_shaft.y, 600);
    EXPECT_EQ(value(other_shaft, kObject162DoorOpen), 0);
    EXPECT_EQ(playing(68) + playing(69), 0) << "no beep";
    EXPECT_FALSE(has_working("used_elevator"));
    tick();
    EXPECT_EQ(boxes_of(at_floor)[0]->y, 600 - 128) << "an open door's box rises with it";

    // The car leaves; at the next door-opening tick the door closes, beeping once.
    c.set_y(100);
    // The key has to be put back for each change, since moving the car alone does not make the
    // doors look again.
    frames.working().insert_double("used_elevator", 0);
    tick();
    EXPECT_EQ(value(at_floor, kObject162DoorOpen), 0);
    EXPECT_DOUBLE_EQ(at_floor.exact_y, 600 - 128 + 800 * kTick);
    EXPECT_EQ(playing(69), 1);
    tick();
    EXPECT_DOUBLE_EQ(at_floor.exact_y, 600 - 128 + 1600 * kTick);
    EXPECT_EQ(playing(69), 1) << "no more beeps";
    // The door itself is still near 499 here, so its box and its picture are apart until it has
    // come down.
    EXPECT_EQ(boxes_of(at_floor)[0]->y, 600) << "a closing door's box is at its place at once";

    // Back at the door while it closes: it reverses at once, beeping.
    c.set_y(kCarY);
    frames.working().insert_double("used_elevator", 0);
    tick();
    EXPECT_EQ(value(at_floor, kObject162DoorOpen), 1);
    // Two closing steps had brought the door about 26.67 below its open place; one step back up
    // leaves 13.33, the same height as after the first closing step.
    EXPECT_DOUBLE_EQ(at_floor.exact_y, 600 - 128 + 800 * kTick);
    EXPECT_EQ(playing(68), 1);
    ticks(20);
    EXPECT_EQ(at_floor.exact_y, 600 - 128) << "held at the top";
}

// The second door stands at x 1140, 12 pixels past the car's right edge at 1128, and is still
// expected to open, so the car's reach for doors is a little wider than the car.
TEST_F(ElevatorDoorTest, TwoDoorsChangingInOneTickBeepOnceAndACarMarksOnlyItsShaft) {
    ready_car();
    Sprite& a = door(1000, 600);
    Sprite& b = door(1140, 560);
    Sprite& other = door(1100, 600, "4");
    // Gives the doors time to make their boxes, which carry the marks, before the key asks them to
    // open.
    ticks(2);
    frames.working().insert_double("used_elevator", 0);
    tick();
    EXPECT_EQ(value(a, kObject162DoorOpen), 1);
    EXPECT_EQ(value(b, kObject162DoorOpen), 1);
    EXPECT_EQ(value(other, kObject162DoorOpen), 0);
    EXPECT_EQ(playing(68), 1) << "one beep per tick";
    EXPECT_EQ(value(*boxes_of(other)[0], kSolidBlockDoorMark), 0);
}

}  // namespace elevators_test
