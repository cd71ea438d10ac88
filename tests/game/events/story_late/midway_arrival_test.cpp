/*
 * Checks the midway's room "3+" from the first arrival to the flight home. kMidwayFlag carries the
 * arrival: the first entry sets it to 1, and passing x 1990 sets it to 2 and starts the second
 * scene. Once kMoonCrack is there as well, the player can board at the royal's trigger, and
 * kShuttleDoor then counts through the escape: the door opens at 0, the bay drops from 50, the
 * shuttle climbs from 75 and roars from 86, until "goroom" leaves the area. The timeline tests
 * write a count directly and run single ticks around each limit.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object209.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "midway_fixture.h"

namespace midway_arrival_test {

class ArrivalTest : public midway_fixture::MidwayTest {
protected:
    ArrivalTest() { in_room("3+"); }
};

TEST_F(ArrivalTest, TheFirstArrivalMarksTheAreaAndStartsItsScene) {
    // These three must be gone after the arrival. The keys below are given values that differ from
    // the expected ones, so a change made by the arrival can be seen.
    for (StoreKey key : {kNoWestTrain, kAndress2, kCuriousPupils}) p.insert(key, 1);
    p.insert(kNight, 0);
    p.insert(kStackSlots, 3);
    p.insert(kStackActive, 0);
    p.insert(kObjective, 1);
    p.insert_text(kParty, "1,2");
    p.insert(kBlockyRoom5, 7);
    entering("3+");
    // Far short of x 1990, so only the first scene may start; kMidwayArrivedFlag belongs to the
    // second and stays absent.
    player_at(100);
    tick();
    EXPECT_EQ(p.number(kMidwayFlag), 1);
    EXPECT_EQ(p.number(kNight), 1);
    // The active count is filled up from kStackSlots, here from 0 to 3.
    EXPECT_EQ(p.number(kStackActive), 3);
    for (StoreKey key : {kNoWestTrain, kAndress2, kCuriousPupils}) EXPECT_FALSE(p.has(key)) << key.text;
    EXPECT_EQ(p.number(kBlockyRoom2), 1);
    EXPECT_EQ(p.number(kBlockyRoom3), 1);
    EXPECT_EQ(p.number(kBlockyRoom5), 7) << "an insert keeps what is there";
    EXPECT_EQ(p.number(kDeadPupils), 1);
    EXPECT_EQ(p.number(kObjective), 3308);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_TRUE(scene_loaded("midway"));
    EXPECT_TRUE(scene_loaded("midway2"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 10);
    EXPECT_FALSE(p.has(kMidwayArrivedFlag));
}

// Keys set only where present stay absent.
TEST_F(ArrivalTest, TheFirstArrivalSetsOnlyThePresentKeys) {
    // The store is left empty on purpose: the same arrival as above must not create the keys it
    // would only update.
    entering("3+");
    tick();
    EXPECT_FALSE(p.has(kNight));
    EXPECT_FALSE(p.has(kStackActive));
    EXPECT_FALSE(p.has(kObjective));
    EXPECT_FALSE(p.has(kParty));
}

TEST_F(ArrivalTest, TheSecondSceneStartsOnceAtX1990) {
    p.insert(kMidwayFlag, 1);
    entering("3+");
    // One short of the limit. The scenes are loaded again because the flag is still 1, but the
    // flag does not move.
    player_at(1989);
    tick();
    EXPECT_TRUE(scene_loaded("midway")) << "a later entry before the second scene reloads the scenes";
    EXPECT_EQ(p.number(kMidwayFlag), 1);
    player_at(1990);
    tick();
    EXPECT_EQ(p.number(kMidwayFlag), 2);
    EXPECT_EQ(p.number(kMidwayArrivedFlag), 1);
    EXPECT_TRUE(cutscene_started(2));
    EXPECT_EQ(value(player(), kMotherMove3), 2080);
    // The player still stands past the limit, and with the flag at 2 nothing starts again. The
    // entry after this loads no scenes either.
    tick();
    EXPECT_EQ(p.number(kMidwayFlag), 2);
    entering("3+");
    tick();
    EXPECT_FALSE(scene_loaded("midway"));
}

// The colours change between x 1859 and 1860. The third light lies beyond that line but keeps its
// blue, so its place alone does not make a light green. The alpha of 128 must survive the
// colouring.
TEST_F(ArrivalTest, TheNearLightsAreRedAndTheFarOnesGreen) {
    p.insert(kMidwayFlag, 2);
    Sprite& near = light(1859, 59);
    Sprite& far = light(1860, 61);
    Sprite& other = light(1900, 62);
    near.blend_color.a = 128;
    tick();
    EXPECT_EQ(near.blend_color.r, 255);
    EXPECT_EQ(near.blend_color.g, 0);
    EXPECT_EQ(near.blend_color.a, 128);
    EXPECT_EQ(far.blend_color.r, 0);
    EXPECT_EQ(far.blend_color.g, 255);
    EXPECT_EQ(other.blend_color.g, 255);
    EXPECT_EQ(other.blend_color.b, 255);
}

// The flag at 2 puts the arrival scenes behind, and kMoonCrack is what makes the shuttle
// available; the last test in the file leaves it out.
class HomewardTest : public ArrivalTest {
protected:
    HomewardTest() {
        p.insert(kMidwayFlag, 2);
        p.insert(kMoonCrack, 1);
        set_flag(frames, LevelFlag::kStarwormMovement, true);
    }
    // Boarding clears kStarwormMovement, which the constructor set, so the cleared flag serves as
    // the sign of it.
    bool boarded() { return !flag(frames, LevelFlag::kStarwormMovement); }
    void hold_down(double ticks) { set_value(input_helper(frames), kInputHelperVerticalRamp, ticks); }
};

struct BoardingCase {
    const char* name;
    int dx;          // from the trigger's left edge
    int dy;          // from its bottom edge
    double ramp;     // the vertical ramp: down held (above 0) or up (below)
    double button;   // the mapped button's hold
    int blocking;    // a player value that holds boarding off, -1 none
    bool boards;
};
// Lets GoogleTest show the case's name in its messages instead of raw bytes.
void PrintTo(const BoardingCase& c, std::ostream* out) { *out << c.name; }

class BoardingTest : public HomewardTest, public ::testing::WithParamInterface<BoardingCase> {};

// Boarding: down pressed (held for fewer than 500 ticks), standing still on
// the royal's trigger exactly on its bottom edge and within its width.
TEST_P(BoardingTest, BoardsOnlyWhenStandingOnTheTriggerWithDownPressed) {
    const BoardingCase& c = GetParam();
    Sprite& t = trigger(1000, 600);
    const int left = t.get_box_edge(0);
    const int width = t.get_box_edge(2) - left;
    // The edge cases below use 78 and 79 as pixel offsets. If the box had another width they would
    // no longer sit on its right edge, so the test stops here.
    ASSERT_EQ(width, 78);
    player_at(left + c.dx, t.get_box_edge(3) + c.dy);
    hold_down(c.ramp);
    set_value(input_helper(frames), kInputHelperExtraHeld, c.button);
    if (c.blocking >= 0) set_value(player(), c.blocking, 1);
    tick();
    EXPECT_EQ(boarded(), c.boards);
    // The press is noted whether or not boarding follows. A player one pixel to the left with the
    // ramp at 1 does not board, yet the value is 1; a hold of 500 gives 0, and 499 still gives 1.
    const bool pressed = (c.ramp > 0 && c.ramp < 500) || (c.button > 0 && c.button < 500);
    EXPECT_EQ(global(frames, kGlobalScratch83), pressed ? 1 : 0);
}

// Both side edges count as inside: offsets 0 and 78 board, -1 and 79 do not. Height has no such
// margin, and one pixel above the bottom edge is enough to fail. Either input can do the pressing,
// each with the same limit of 500. The last three rows are right in place and input, and fail only
// through the player's state.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardingTest,
    ::testing::Values(BoardingCase{"LeftEdge", 0, 0, 1, 0, -1, true}, BoardingCase{"RightEdge", 78, 0, 499, 0, -1, true},
                      BoardingCase{"OnePixelLeft", -1, 0, 1, 0, -1, false},
                      BoardingCase{"OnePixelRight", 79, 0, 1, 0, -1, false},
                      BoardingCase{"OnePixelAbove", 39, -1, 1, 0, -1, false},
                      BoardingCase{"HeldTooLong", 39, 0, 500, 0, -1, false},
                      BoardingCase{"UpHeld", 39, 0, -5, 0, -1, false},
                      BoardingCase{"MappedButton", 39, 0, 0, 10, -1, true},
                      BoardingCase{"ButtonHeldTooLong", 39, 0, 0, 500, -1, false},
                      BoardingCase{"Stopped", 39, 0, 1, 0, kMotherStop, false},
                      BoardingCase{"Walking", 39, 0, 1, 0, kMotherMove1, false},
                      BoardingCase{"InTheAir", 39, 0, 1, 0, kMotherAir, false}));

TEST_F(HomewardTest, BoardingStartsTheFallHome) {
    Sprite& t = trigger(1000, 600);
    // Two panels that differ only in their id: the one with -1005 is told to end, the one with
    // -1003 must be left alone.
    Sprite& panel = place(kCounterList);
    set_value(panel, kCounterId, -1005);
    Sprite& other_panel = place(kCounterList);
    set_value(other_panel, kCounterId, -1003);
    Sprite& icon = place(kEffectsList);
    set_value(icon, kEffectsType, kZeroDigitIconEffect);
    // The middle of the trigger, exactly on its bottom edge, so the position cannot be what stops
    // the boarding.
    player_at(box_centre_x(t), t.get_box_edge(3));
    hold_down(3);
    tick();
    ASSERT_TRUE(boarded());
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherSpeed2), -300);
    EXPECT_EQ(value(player(), kMotherLockJump), 1);
    EXPECT_EQ(value(player(), kMotherStop), 1) << "frozen";
    EXPECT_TRUE(player_sprite(frames).is_animation("Falling"));
    EXPECT_EQ(value(panel, kCounterDone), kCounterEndNow);
    EXPECT_EQ(value(other_panel, kCounterDone), 0);
    EXPECT_TRUE(is_destroyed(icon));
}

// The scene writes "door"; at 0 the door opens: the shuttle door at the bay
// tile of frame 89, the shuttle beside it with the piece that rides under
// it, and the far lights go.
TEST_F(HomewardTest, TheDoorOpensAtZeroAndTheTimelineRuns) {
    tile(640, 500, 89);
    Sprite& far = light(1900, 60);
    Sprite& near = light(100, 60);
    w.insert(kShuttleDoor, 0);
    tick();
    // The tick that opens the door also counts the key on to 1, so the next tick no longer finds 0
    // and makes no second door.
    EXPECT_DOUBLE_EQ(w.number(kShuttleDoor), 1);
    std::vector<Sprite*> props = made(kObject162List);
    ASSERT_EQ(props.size(), 2u);
    // The door is made before the shuttle, and the indexes rely on that order.
    EXPECT_EQ(value(*props[0], kObject162Kind), kObject162KindShuttleDoor);
    EXPECT_EQ(props[0]->get_x(), 640);
    EXPECT_EQ(props[0]->get_y(), 500);
    EXPECT_TRUE(props[0]->is_animation("Shuttle Door"));
    EXPECT_EQ(layer_index_of(*props[0]), kLayerFront);
    EXPECT_EQ(value(*props[1], kObject162Kind), kObject162KindEscapeShuttle);
    EXPECT_EQ(props[1]->get_x(), 720);
    EXPECT_EQ(props[1]->get_y(), 720);
    EXPECT_EQ(layer_index_of(*props[1]), kLayerBack);
    EXPECT_TRUE(props[1]->is_animation("Escape Shuttle"));
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    // The piece waits at the room's corner until lift-off brings it under the shuttle.
    const Sprite& piece = *made(kEffectsList)[0];
    EXPECT_EQ(value(piece, kEffectsType), kEscapeShuttlePieceEffect);
    EXPECT_EQ(piece.get_x(), 0);
    EXPECT_EQ(piece.get_y(), 0);
    EXPECT_EQ(layer_index_of(piece), kLayerBack);
    EXPECT_TRUE(piece.is_animation("Default3"));
    EXPECT_EQ(piece.get_frame(), 18);
    EXPECT_TRUE(is_destroyed(far));
    EXPECT_FALSE(is_destroyed(near));
    // made reports what was created since the last commit. Without this the door and the shuttle
    // of the first tick would be counted again.
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(made(kObject162List).size(), 0u) << "only at 0";
}

// From 50 to 80 ("door" counted on before its steps) the bay drops with the lights and the backdrops sink, and
// the decompression ends; none of the room's props drops with the bay.
TEST_F(HomewardTest, TheBayDropsFrom50To80) {
    // Two tiles with the same frame, one at the height of the bay and one at the top of the room.
    // Only the lower one may drop.
    Sprite& bay = tile(640, 500, 12);
    Sprite& above = tile(640, 0, 12);
    Sprite& lamp = light(100, 59);
    Sprite& shuttle_door = prop(kObject162KindShuttleDoor, 640, 500);
    FrameObject& backdrop = place<FrameObject>(kObject209List);
    w.insert(kDecompression, 0);
    // The tick counts 48 on to 49, one short of the drop, so the tile stays at 500 and the
    // decompression goes on.
    w.insert(kShuttleDoor, 48);
    tick();
    EXPECT_EQ(bay.exact_y, 500);
    EXPECT_TRUE(w.has(kDecompression));
    w.set(kShuttleDoor, 49);
    tick();
    // Counted on from 49 to 50, the first step of the drop. Tiles and lights fall at 1000 a
    // second, while the backdrop's own drop value grows at 100 a second.
    EXPECT_DOUBLE_EQ(bay.exact_y, 500 + 1000 * frame_delta);
    EXPECT_DOUBLE_EQ(lamp.exact_y, 300 + 1000 * frame_delta);
    EXPECT_EQ(above.exact_y, 0);
    EXPECT_EQ(shuttle_door.exact_y, 500);
    EXPECT_DOUBLE_EQ(value(backdrop, kObject209Drop), 100 * frame_delta);
    EXPECT_FALSE(w.has(kDecompression));
    // This tick counts on to 80, which is already past the drop: the tile stays where the single
    // step at 50 left it.
    w.set(kShuttleDoor, 79);
    tick();
    EXPECT_DOUBLE_EQ(bay.exact_y, 500 + 1000 * frame_delta);
}

// From 75 the shuttle climbs, its piece riding under it; the shake and the
// roar come once per stretch of the door in 86 to 96, the exhaust from 86.
TEST_F(HomewardTest, TheShuttleLiftsOffAndRoarsOncePerStretch) {
    Sprite& shuttle = prop(kObject162KindEscapeShuttle, 720, 720);
    Sprite& piece = place(kEffectsList);
    set_value(piece, kEffectsType, kEscapeShuttlePieceEffect);
    set_string(reference_object(frames), kReferenceStrAmbience, "wind,8,1,0,1");
    // Counted on to 74, the shuttle still waits. The next value, 74, becomes 75 and gives the
    // first step of the climb at 2100 a second.
    w.insert(kShuttleDoor, 73);
    game_tick();
    EXPECT_EQ(shuttle.exact_y, 720);
    w.set(kShuttleDoor, 74);
    game_tick();
    EXPECT_DOUBLE_EQ(shuttle.exact_y, 720 - 2100 * frame_delta);
    // The piece was placed without a position of its own, and the climb brings it to the shuttle's
    // x and 250 below it.
    EXPECT_EQ(piece.get_x(), shuttle.get_x());
    EXPECT_EQ(piece.get_y(), shuttle.get_y() + 250);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    EXPECT_TRUE(made(kEffectsList).empty()) << "no exhaust before 86";

    // This tick counts on to 86, where the shake, the roar and the exhaust begin together.
    w.set(kShuttleDoor, 85);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {32, 52});
    set_global(frames, kGlobalPanDivisor, 1);
    // The exhaust's place (70 either side of the shuttle, 16 either side of
    // 250 below it) and speed (40 + r(25)) drawn at their tops.
    random_seed = level_frame::seed_for({{141, 140}, {32, 31}, {25, 24}});
    // The three draws give 140, 31 and 24. The exhaust then stands at -70 + 140 = 70 beside the
    // shuttle and at 250 - 16 + 31 = 265 below it, with a speed of 40 + 24 = 64.
    game_tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{32, 0.65, -1}, {52, 0.75, -4}})) << "the roar";
    const double at_bay = sound_pan(frames, 2080);
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_bay, at_bay})) << "both from x 2080";
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
    // The wind set at the start of the test has to stop when the roar comes.
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAmbience), "");
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    EXPECT_TRUE(made(kEffectsList)[0]->is_animation("Smoke 2"));
    EXPECT_EQ(made(kEffectsList)[0]->speed, 5);
    EXPECT_EQ(made(kEffectsList)[0]->blend_color.a, 127) << "half see-through";
    EXPECT_EQ(shuttle.prev, made(kEffectsList)[0]) << "just behind the shuttle";
    EXPECT_EQ(made(kEffectsList)[0]->get_x(), shuttle.get_x() + 70);
    EXPECT_EQ(made(kEffectsList)[0]->get_y(), shuttle.get_y() + 250 + 15);
    EXPECT_EQ(value(*made(kEffectsList)[0], kEffectsMoveSpeed), 64);
    EXPECT_EQ(value(*made(kEffectsList)[0], kEffectsMoveDir), -90) << "rising";
    // Zeroed by hand while the count goes on from 86 to 87. A shake given on each tick of the
    // stretch would bring the 40 back.
    set_value(camera(frames), kScrollShake, 0);
    game_tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "once per stretch";
    // Takes the count to 96, the end of the stretch. Going back to 85 then enters the stretch anew
    // at 86, and the shake comes a second time.
    w.set(kShuttleDoor, 95);
    game_tick();
    w.set(kShuttleDoor, 85);
    game_tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 40) << "a new stretch";
}

// "goroom" empties the whole working store and asks for the way home.
TEST_F(HomewardTest, LeavingClearsTheWorkingStoreAndGoesHome) {
    // Neither of these two has anything to do with leaving; they show that the store is emptied
    // whole. The request itself works with the value 0, by being present.
    w.insert(kShuttleDoor, 200);
    w.insert(kDecompression, 0);
    w.insert(kGoRoom, 0);
    p.insert(kObjective, 3308);
    tick();
    EXPECT_FALSE(w.has(kShuttleDoor));
    EXPECT_FALSE(w.has(kDecompression));
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,house,21+,1,0,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
    // The objective moves on from 3308, the number that the first arrival gave it.
    EXPECT_EQ(p.number(kObjective), 3396);
    EXPECT_EQ(p.number(kSpaceHomeward), 1);
}

// The player stands and presses just as in the boarding test, but kMoonCrack is absent. The
// request to leave stays unanswered in the store, and the movement flag that boarding would clear
// stays on.
TEST_F(ArrivalTest, BeforeTheCrackNoShuttleIsOffered) {
    p.insert(kMidwayFlag, 2);
    w.insert(kGoRoom, 0);
    Sprite& t = trigger(1000, 600);
    player_at(box_centre_x(t), t.get_box_edge(3));
    set_value(input_helper(frames), kInputHelperVerticalRamp, 3);
    set_flag(frames, LevelFlag::kStarwormMovement, true);
    tick();
    EXPECT_TRUE(w.has(kGoRoom));
    EXPECT_TRUE(flag(frames, LevelFlag::kStarwormMovement));
}

}  // namespace midway_arrival_test
