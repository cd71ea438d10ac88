/*
 * Drives the arena room tick by tick and checks what its events do to the floor, the ramps and the
 * player. A floor column is a top, a base and a solid block sharing one id: the dip sets a pressed
 * top's target, the top eases towards it, and the block and base take their height from the top in
 * the same tick. The ramps are blocks with special owner values that stretch to the dip. Many
 * tests call visited_before() first, because an entry without kBoss1 builds a whole floor. The
 * last suite calls the base routine directly to check its gates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"
#include "tests/support/scratch_files.h"

namespace blocky_arena_test {

// Sprites placed by the helpers stand in for the floor the arena would build, so a test deals with
// just the columns it asks for. The id passed to top(), base() and block() is what ties the three
// together, not their positions.
class ArenaTest : public ::testing::Test, public BlockyRoomFixture {
protected:
    ArenaTest() {
        enter_blocky_room("5+", {{kObject162List, {level_frame::placeholder_animation("Default", 16, 0, 1)}}});
        set_global(frames, kGlobalPause, 0);
        // The story flag has to be on: the Gates suite below shows the base routine moving nothing
        // while it is off.
        set_flag(frames, LevelFlag::kStoryDispatch, true);
        // Far east of the floor, which ends near x 1024, so the player touches no block until a
        // test moves it there.
        player_controller(frames).set_position(3000, 100);
    }
    // The arena as built, without a first entry: later visits.
    void visited_before() { p.insert(kBoss1, 0); }
    // Starts with its moving value at 1, so a tick can ease it. The target is left to the test,
    // which sets it directly or through the follow value and a dip.
    Sprite& top(int x, int y, int id) {
        Sprite& t = place(kObject162List, x, y);
        set_value(t, kObject162Kind, kObject162KindPillar);
        set_value(t, kObject162Id, id);
        set_value(t, kObject162PillarMoving, 1);
        return t;
    }
    // Where a test pairs a base with a top, 800 differs from the top's y plus 176, so a base still
    // at 800 was not placed by a top.
    Sprite& base(int x, int id, double phase = 0) {
        Sprite& b = place(kObject162List, x, 800);
        set_value(b, kObject162Kind, kObject162KindPillarBase);
        set_value(b, kObject162Id, id);
        set_value(b, kObject162BaseSwayPhase, phase);
        return b;
    }
    // The default size is that of the blocks the arena builds. The owner is either a top's id or a
    // ramp constant, and it decides which rule moves the block.
    Sprite& block(int x, int y, double owner, int width = 32, int height = 176) {
        Sprite& b = place(kSolidBlockList, x, y, kLayerFront);
        set_value(b, kSolidBlockOwner, owner);
        b.set_width(width);
        b.set_height(height);
        return b;
    }
    // The depth is a y coordinate and not a distance: 800 means 160 pixels below the floor's 640.
    void dip(double x, double depth) {
        set_value(reference_object(frames), kReferenceSceneTimer3, x);
        set_value(reference_object(frames), kReferenceSceneTimer2, depth);
    }
};

// Runs one entry tick without any floor, then checks the saved checkpoint, the story values, the
// camera and the 24 columns. Two more ticks show that an ordinary tick builds nothing and that a
// second entry makes a single sprite.
TEST_F(ArenaTest, TheFirstEntrySavesBeforeBoss1AndBuildsTheFloorOnce) {
    // The checkpoint is read back from the relative path data/point, so the test works in a folder
    // of its own and creates the data directory before the tick.
    scratch::InFreshFolder folder("blocky_arena_first_entry");
    std::filesystem::create_directories("data");
    set_global(frames, kGlobalIdCounter, 100);
    camera(frames).set_position(0, 300);
    // Zero makes the coming tick an entry into the room. The value 1 set further down makes a tick
    // an ordinary one.
    set_global(frames, kGlobalRoomStarted, 0);
    // Column by column a base's sway phase r(360) and its top's drop r(13)
    // below 634, the first column's from a seed at their tops.
    const level_frame::Draws pinned = {{360, 359}, {13, 12}};
    const int ranges[] = {360, 13};
    // The two ranges repeat for 24 columns and give 48 numbers: drawn[2 * i] is column i's phase
    // and drawn[2 * i + 1] its drop. The pinned first pair is 359 and 12, so the first top must
    // stand at 634 + 12 = 646.
    const std::vector<int> drawn = level_frame::replayed_draws(level_frame::seed_for(pinned), ranges, pinned, 24);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {33});
    tick();
    // The arena's engine hum starts on its own channel.
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(33), kEngineChannel);
    EXPECT_EQ(level_frame::TestSoundBank::heard(33).volume_db, 4);
    ASSERT_TRUE(std::filesystem::exists("data/point"));
    // Clearing the summary and loading the file makes the next check read what was saved, not what
    // was in memory.
    frames.slot_summary().clear();
    frames.slot_summary().load("data/point", kMaxSavedGameBytes);
    EXPECT_FALSE(slot_summary(frames).has(kBoss1)) << "the checkpoint comes before the fight is marked";
    EXPECT_EQ(p.number(kBoss1), 0);
    EXPECT_EQ(p.number(kBoss11), 1);
    EXPECT_TRUE(p.has(kBoss11Flag));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    // Ids go on from the counter's 100: the first column gets 101 and the last 124, where the
    // counter also stops, so the two ramps use up no id.
    EXPECT_EQ(w.number(kFirstPillar), 101);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 124);
    EXPECT_EQ(camera(frames).get_x(), 640);
    EXPECT_EQ(camera(frames).get_y(), 348);
    EXPECT_EQ(value(camera(frames), kScrollTop), global(frames, kGlobalViewHeight) * 0.5);
    EXPECT_EQ(value(camera(frames), kScrollBottom), global(frames, kGlobalViewHeight) * 0.5);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));

    // Tops and bases share one list, so each kind has its own count, which doubles as the column
    // number. The checks hold however the kinds are interleaved, as long as each kind is made from
    // west to east.
    int bases = 0;
    int tops = 0;
    int column = 0;
    for (Sprite* o : made(kObject162List)) {
        const double kind = value(*o, kObject162Kind);
        if (kind == kObject162KindPillarBase) {
            EXPECT_EQ(o->get_x(), 264 + 32 * bases) << "base " << bases;
            EXPECT_EQ(o->get_y(), 800) << "base " << bases;
            EXPECT_EQ(value(*o, kObject162Setup), 1) << "base " << bases;
            EXPECT_EQ(value(*o, kObject162Id), 101 + bases);
            EXPECT_EQ(value(*o, kObject162BaseSwayPhase), drawn[2 * bases]) << "base " << bases;
            EXPECT_EQ(layer_index_of(*o), kLayerSprites) << "base " << bases;
            EXPECT_EQ(o->get_frame(), 8) << "base " << bases;
            ++bases;
        } else if (kind == kObject162KindPillar) {
            EXPECT_EQ(value(*o, kObject162Id), 101 + tops);
            EXPECT_EQ(o->get_x(), 264 + 32 * tops) << "top " << tops;
            EXPECT_EQ(value(*o, kObject162Setup), 1) << "top " << tops;
            EXPECT_EQ(value(*o, kObject162PillarTargetY), 640);
            EXPECT_EQ(o->get_frame(), tops % 2 == 0 ? 6 : 5);
            EXPECT_EQ(o->get_y(), 634 + drawn[2 * tops + 1]) << "top " << tops;
            EXPECT_EQ(layer_index_of(*o), kLayerFront) << "top " << tops;
            ++tops;
        }
    }
    EXPECT_EQ(bases, 24);
    EXPECT_EQ(tops, 24);
    const std::vector<Sprite*> blocks = made(kSolidBlockList);
    // One block per column plus two ramps. The test has to stop here on a mismatch, because the
    // checks below index up to 25.
    ASSERT_EQ(blocks.size(), 26u);
    for (column = 0; column < 24; ++column) {
        EXPECT_EQ(value(*blocks[column], kSolidBlockOwner), 101 + column);
        // A block starts 8 pixels west of its column's top, and at y 640 whatever drop the top
        // drew.
        EXPECT_EQ(blocks[column]->get_x(), 256 + 32 * column);
        EXPECT_EQ(blocks[column]->get_y(), 640) << "block " << column;
        EXPECT_EQ(blocks[column]->get_width(), 32) << "block " << column;
        EXPECT_EQ(blocks[column]->get_height(), 176) << "block " << column;
        EXPECT_EQ(layer_index_of(*blocks[column]), kLayerFront) << "block " << column;
    }
    // The ramps come after the column blocks and carry constants where those carry a top's id.
    EXPECT_EQ(value(*blocks[24], kSolidBlockOwner), kSolidBlockLeftRamp);
    EXPECT_EQ(value(*blocks[25], kSolidBlockOwner), kSolidBlockRightRamp);
    EXPECT_EQ(layer_index_of(*blocks[24]), kLayerCollisions);
    EXPECT_EQ(layer_index_of(*blocks[25]), kLayerCollisions);
    EXPECT_EQ(blocks[24]->get_x(), 264);
    EXPECT_EQ(blocks[24]->get_y(), 640);
    EXPECT_EQ(blocks[25]->get_x(), 1024);
    EXPECT_EQ(blocks[25]->get_y(), 656);
    // made() reports instances that are not committed yet. Committing takes the floor out of its
    // answer, so the checks below see just what the later ticks create.
    frames.commit_new_instances();

    set_global(frames, kGlobalRoomStarted, 1);
    tick();
    EXPECT_TRUE(made(kObject162List).empty()) << "built once";
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    const std::vector<Sprite*> later = made(kObject162List);
    ASSERT_EQ(later.size(), 1u) << "a later entry lays the foe's body only";
    const Sprite& body = *later[0];
    EXPECT_EQ(value(body, kObject162Kind), kObject162KindFoeBody);
    EXPECT_EQ(body.get_frame(), 9);
    // Grey, tilted back, at the view's middle 136 above the frame's bottom,
    // behind all else on the sprites' layer.
    EXPECT_EQ(body.get_x(), static_cast<int>(global(frames, kGlobalViewWidth) * 0.5));
    EXPECT_EQ(body.get_y(), frames.frame_height - 136);
    EXPECT_EQ(body.get_angle(), 360.0f - 22);
    EXPECT_EQ((std::vector<int>{body.blend_color.r, body.blend_color.g, body.blend_color.b}),
              (std::vector<int>{127, 127, 127}));
    EXPECT_EQ(layer_index_of(body), kLayerSprites);
    EXPECT_EQ(body.get_index_in_layer(), 1);
}

// The x of a pressed top and the target y the V gives it there.
struct TopCase {
    int x;
    double target;
};

class DipTargetTest : public ArenaTest, public ::testing::WithParamInterface<TopCase> {};

// The dip at x 512, 160 pixels deep: the V runs from 640 at x 128 and
// x 1024 down to 800 at the dip.
TEST_P(DipTargetTest, PressedTopsTakeTheirTargetFromTheV) {
    visited_before();
    dip(512, 800);
    Sprite& t = top(GetParam().x, 640, 7);
    // This value marks the top as pressed. Without it the dip would leave the target alone, as the
    // next test shows.
    set_value(t, kObject162PillarFollowsBulge, 1);
    tick();
    EXPECT_NEAR(value(t, kObject162PillarTargetY), GetParam().target, 1e-4);
}

// The west arm is 384 pixels long and falls 160, so x 320 is halfway: 640 + 160 * 192 / 384 = 720.
// The east arm is 512 long, and x 768 is halfway on that side. At x 511 the target is one 384th of
// the fall short of 800.
INSTANTIATE_TEST_SUITE_P(Tops, DipTargetTest,
                         ::testing::Values(TopCase{128, 640}, TopCase{320, 720}, TopCase{511, 800 - 160.0 / 384},
                                           TopCase{512, 800}, TopCase{768, 720}, TopCase{1024, 640}));

TEST_F(ArenaTest, UnpressedTopsKeepTheirTargetAndADipOnAnEndMovesNoTop) {
    visited_before();
    // The dip lies on the floor's east end, so the arm between them has no length, and the pressed
    // top stands exactly there.
    dip(1024, 800);
    Sprite& at_end = top(1024, 640, 1);
    set_value(at_end, kObject162PillarFollowsBulge, 1);
    Sprite& unpressed = top(700, 640, 2);
    set_value(unpressed, kObject162PillarTargetY, 700);
    tick();
    // A value that is not a number compares unequal even to itself, so the check needs isnan.
    EXPECT_TRUE(std::isnan(value(at_end, kObject162PillarTargetY)));
    EXPECT_EQ(at_end.get_y(), 640) << "no number, no move";
    EXPECT_EQ(value(unpressed, kObject162PillarTargetY), 700);
    // The distance is 700 - 640 = 60, and a sixth of it is 10, which gives 650.
    EXPECT_EQ(unpressed.get_y(), 650) << "a sixth of the way at 10 per second";
}

TEST_F(ArenaTest, FastTopsEaseTwiceAndBlocksAndBasesFollowTheirTop) {
    visited_before();
    Sprite& t = top(400, 600, 31);
    set_value(t, kObject162PillarTargetY, 720);
    set_value(t, kObject162PillarFast, 1);
    Sprite& own = block(392, 0, 31);
    Sprite& other = block(424, 0, 32);
    Sprite& own_base = base(400, 31);
    Sprite& other_base = base(432, 32);
    tick();
    EXPECT_EQ(t.get_y(), 645) << "600 + 120 / 6 = 620, then + 100 / 4";
    // The followers match the top's final 645 and not the 620 between its two steps: the block
    // lands at 653 and the base at 821. They must therefore be placed after both eases. The pair
    // with id 32 has no top and stays where it was.
    EXPECT_EQ(own.get_y(), t.get_y() + 8);
    EXPECT_EQ(other.get_y(), 0);
    EXPECT_EQ(own_base.get_y(), t.get_y() + 176);
    EXPECT_EQ(other_base.get_y(), 800);
}

// A pause holds back the easing and the sway, but the target is still worked out from the dip, and
// the block and base are still placed from the top's y.
TEST_F(ArenaTest, WhilePausedTargetsAndFollowersMoveButNoTopOrBase) {
    visited_before();
    dip(512, 800);
    set_global(frames, kGlobalPause, 26);
    Sprite& t = top(512, 600, 5);
    set_value(t, kObject162PillarFollowsBulge, 1);
    Sprite& own = block(504, 0, 5);
    Sprite& own_base = base(512, 5, 45);
    // The sway would give 20 * sin(45 degrees), about 14.1, at this phase, so an angle still at 3
    // shows that the sway wrote nothing.
    own_base.set_angle(3);
    tick();
    EXPECT_EQ(value(t, kObject162PillarTargetY), 800);
    EXPECT_EQ(t.get_y(), 600);
    EXPECT_EQ(own.get_y(), 608);
    // The base is placed at 600 + 176 = 776 even though its sway stands still.
    EXPECT_EQ(own_base.get_y(), 776);
    EXPECT_EQ(value(own_base, kObject162BaseSwayPhase), 45);
    EXPECT_EQ(own_base.get_angle(), 3);

    set_global(frames, kGlobalPause, 0);
    tick();
    // The phase grows by 200 degrees a second, so one sixtieth takes 45 to about 48.33, and the
    // angle becomes 20 * sin(48.33 degrees), about 14.94. Dividing by 57.29577951308232 turns
    // degrees into radians.
    EXPECT_NEAR(value(own_base, kObject162BaseSwayPhase), 45 + 200.0 / 60, 1e-9);
    EXPECT_NEAR(own_base.get_angle(), 20 * std::sin((45 + 200.0 / 60) / 57.29577951308232), 1e-4);
}

TEST_F(ArenaTest, BasesWrapTheirSwayPhase) {
    visited_before();
    Sprite& b = base(300, 1, 359);
    tick();
    // The wrap subtracts 360 and keeps the remainder: 359 + 3.33 becomes about 2.33, not 0.
    EXPECT_NEAR(value(b, kObject162BaseSwayPhase), 359 + 200.0 / 60 - 360, 1e-9);
}

TEST_F(ArenaTest, TheRampsAimAtTheNearestTopTheFirstOnATie) {
    visited_before();
    dip(600, 700);
    Sprite& left = block(264, 640, kSolidBlockLeftRamp, 10, 16);
    Sprite& right = block(1024, 656, kSolidBlockRightRamp, 10, 16);
    // Both tops are 40 pixels from the dip at 600, so distance cannot choose between them and the
    // one created first wins.
    Sprite& first = top(560, 700, 1);
    set_value(first, kObject162PillarFollowsBulge, 1);
    set_value(first, kObject162PillarMoving, 0);
    Sprite& second = top(640, 700, 2);
    set_value(second, kObject162PillarMoving, 0);
    tick();
    // The ramps reach to the dip's x and not to the chosen top's 560: 336 pixels from the left end
    // and 424 from the right.
    EXPECT_EQ(left.get_scaled_width(), 600 - 264);
    EXPECT_EQ(right.get_scaled_width(), 1024 - 600);
    EXPECT_EQ(value(left, kSolidBlockRampTargetY), 700);
    EXPECT_EQ(value(right, kSolidBlockRampTargetY), 716);
    // Both slopes drop 60 pixels, since the right ramp starts 16 lower and its target is 16 lower
    // too. The left angle is about 10.1 degrees. The right ramp runs west, so its negative x
    // difference gives about 171.9.
    EXPECT_NEAR(left.get_angle(), std::atan2(700 - 640, 600 - 264) * 57.29577951308232, 1e-3);
    EXPECT_NEAR(right.get_angle(), std::atan2(716 - 656, 600 - 1024) * 57.29577951308232, 1e-3);

    // The same tie with only the second top pressed: the first is still
    // the target, and without a pressed target there is no slope.
    set_value(first, kObject162PillarFollowsBulge, 0);
    set_value(second, kObject162PillarFollowsBulge, 1);
    tick();
    EXPECT_EQ(left.get_scaled_width(), 0);
    EXPECT_EQ(right.get_scaled_width(), 0);
}

TEST_F(ArenaTest, TheLeftRampRisesWhileTheSceneClockIsInItsWindow) {
    visited_before();
    dip(600, 700);
    // Starts at y 100, which is neither expected height, so each result must have been written by
    // the tick.
    Sprite& left = block(264, 100, kSolidBlockLeftRamp, 10, 16);
    struct ClockCase {
        double clock;
        int y;
    };
    // The cases sit on both sides of each edge: the window includes 1280 and excludes 1700, and
    // inside it the ramp is 60 pixels higher.
    for (const ClockCase& c :
         {ClockCase{1279, 640}, ClockCase{1280, 580}, ClockCase{1699, 580}, ClockCase{1700, 640}}) {
        set_value(reference_object(frames), kReferenceSceneClock, c.clock);
        tick();
        EXPECT_EQ(left.get_y(), c.y) << c.clock;
    }
}

// Clear of every block, and one pixel lower it would not be.
void expect_lifted_just_clear(Sprite& player, const std::vector<Sprite*>& blocks, const Sprite& highest) {
    for (const Sprite* b : blocks) EXPECT_FALSE(player.overlaps(*b));
    EXPECT_EQ(value(player, kMotherY), player.get_y());
    // Moves the player itself, so this has to come after the checks on its lifted position.
    player.set_y(player.get_y() + 1);
    EXPECT_TRUE(player.overlaps(highest));
}

TEST_F(ArenaTest, APlayerSunkIntoABlockIsLiftedUntilClearOfEvery) {
    visited_before();
    Sprite& player = player_controller(frames);
    player.set_position(400, 700);
    const int bottom = player.get_box_edge(3);
    Sprite& low = block(380, bottom - 10, 9, 64, 176);
    // This block fills the 20 pixels right above the low one. Rising 10 pixels clears the low
    // block but leaves the player inside this one, so the lift has to go on for about 30.
    Sprite& high = block(380, bottom - 30, 10, 64, 20);
    set_value(player, kMotherSpeed2, 0);
    tick();
    EXPECT_LT(player.get_y(), 700 - 25);
    expect_lifted_just_clear(player, {&low, &high}, high);
}

TEST_F(ArenaTest, APlayerFallingIntoABlockIsStoppedAndLifted) {
    visited_before();
    Sprite& player = player_controller(frames);
    player.set_position(400, 700);
    Sprite& b = block(380, player.get_box_edge(3) - 5, 9, 64, 176);
    // A negative speed is a fall. Touching the block must set it to 0, while the player clear of
    // the blocks further down keeps its -300.
    set_value(player, kMotherSpeed2, -300);
    tick();
    EXPECT_EQ(value(player, kMotherSpeed2), 0);
    expect_lifted_just_clear(player, {&b}, b);
}

// The lift gives up after 257 pixels.
TEST_F(ArenaTest, ThePlayerIsLiftedAtMost257Pixels) {
    visited_before();
    for (const auto& [sunk, lifted] : {std::pair{257, true}, std::pair{258, false}}) {
        Sprite& player = player_controller(frames);
        player.set_position(400, 700);
        // Puts the bottom edge of the player's box exactly the given number of pixels below the
        // block's top at 400.
        player.set_y(700 + 400 + sunk - player.get_box_edge(3));
        // A marker no lift would produce: a successful lift writes the player's y here, and one
        // that gives up leaves the -1.
        set_value(player, kMotherY, -1);
        Sprite& b = block(380, 400, 9, 64, 600);
        set_value(player, kMotherSpeed2, 0);
        tick();
        EXPECT_EQ(value(player, kMotherY) != -1, lifted) << "sunk " << sunk;
        b.set_position(-5000, -5000);  // out of the way of the next case
    }
}

TEST_F(ArenaTest, APlayerClearOfTheBlocksStaysWhereItIs) {
    visited_before();
    Sprite& player = player_controller(frames);
    player.set_position(400, 700);
    // The block's top is 40 pixels below the player's box, so even a falling player is left alone.
    block(380, player.get_box_edge(3) + 40, 9, 64, 176);
    set_value(player, kMotherSpeed2, -300);
    tick();
    EXPECT_EQ(player.get_y(), 700);
    EXPECT_EQ(value(player, kMotherSpeed2), -300);
}

// Both limits are strict, and the first two positions each miss one of them by a single pixel: the
// drop needs x below 288 and y above 1260.
TEST_F(ArenaTest, APoundingPlayerBelowTheWestEndDropsIntoThePit) {
    visited_before();
    Sprite& player = player_controller(frames);
    w.insert(kPoundWithAttack, 1);
    player.set_position(287, 1260);
    tick();
    EXPECT_TRUE(w.has(kPoundWithAttack)) << "not below 1260";
    player.set_position(288, 1261);
    tick();
    EXPECT_TRUE(w.has(kPoundWithAttack)) << "not west of 288";
    player.set_position(287, 1261);
    tick();
    EXPECT_FALSE(w.has(kPoundWithAttack));
    // The drop adds 360 to the y of 1261, and the stored y must follow the sprite's.
    EXPECT_EQ(player.get_y(), 1621);
    EXPECT_EQ(value(player, kMotherY), 1621);
}

struct GateCase {
    const char* area;
    const char* room;
    bool story_dispatch;
    bool moves;
};

class BaseRoutineTest : public ArenaTest, public ::testing::WithParamInterface<GateCase> {};

// The routine places the selected bases of the pillar in global value 0 at
// global value 3 plus 176, only in the arena and while the story runs.
TEST_P(BaseRoutineTest, PlacesTheSelectedBasesOfOnePillarOnlyInTheArena) {
    const GateCase& c = GetParam();
    set_string(level_controller(frames), kLevelControllerStrArea, c.area);
    set_string(level_controller(frames), kLevelControllerStrRoom, c.room);
    set_flag(frames, LevelFlag::kStoryDispatch, c.story_dispatch);
    Sprite& own = base(300, 4);
    Sprite& other = base(332, 5);
    // Has the same id as the first base but is dropped from the selection below, so it tells a
    // routine that uses the selection from one that searches the whole list.
    Sprite& unselected = base(300, 4);
    Sprite& top_of_it = top(300, 600, 4);
    SelectionScope scope(frames.selection_stack, frames.list(kObject162List));
    keep_if(frames.list(kObject162List), [&](FrameObject& o) { return &o != &unselected; });
    // The routine's inputs are globals: pillar id 4 and top height 600, which puts the matching
    // base at 600 + 176 = 776.
    set_global(frames, kGlobalCounter, 4);
    set_global(frames, kGlobalScratch3, 600);
    frames.params.count = 0;
    run_story_blocky_routine(frames);
    EXPECT_EQ(own.get_y(), c.moves ? 776 : 800);
    EXPECT_EQ(other.get_y(), 800);
    EXPECT_EQ(unselected.get_y(), 800);
    EXPECT_EQ(top_of_it.get_y(), 600) << "only bases";
}

// The first case passes the three gates; each of the others fails exactly one: the story flag, the
// room or the area.
INSTANTIATE_TEST_SUITE_P(Gates, BaseRoutineTest,
                         ::testing::Values(GateCase{"blocky", "5+", true, true}, GateCase{"blocky", "5+", false, false},
                                           GateCase{"blocky", "5+1", true, false},
                                           GateCase{"house", "5+", true, false}));

}  // namespace blocky_arena_test
