/*
 * Plays the desert story routine one tick at a time and checks the soldiers' room, the
 * box-carrying puzzle in it, and its two endings. Tests place sprites and write story keys, call
 * tick() and compare the sprites and values that result. The puzzle is a state machine kept in the
 * reference object's scene timers: 1 walks to the lift, 2 picks a box up, 3 carries it, 4 follows
 * a drop, 5 collapses and 6 succeeds. Progress keys hold the box list, index, score and remarks.
 * Random results are pinned by choosing a seed just before the tick that draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>


#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace desert_soldiers_test {

using level_frame::placeholder_animation;

// Puts the player in desert room "18+" with the room already started and the story at stage 25,
// where the puzzle runs. Tests for other stages overwrite kVillage17 first. The sound bank is left
// to the tests that listen.
class SoldiersFixture : public level_frame::LevelFrameFixture {
protected:
    SoldiersFixture() {
        // The effects' Default animation needs its 60 frames because the tests look for frames as
        // high as 52; a shorter placeholder could not show them.
        enter_level({{87, {placeholder_animation("Default", 60, 0, -1), placeholder_animation("Red puff", 1, 0, -1),
                           placeholder_animation("Explosion 2", 1, 0, -1)}},
                     {kSoldierList, {placeholder_animation("Default", 4, 0, -1)}},
                     {kRobinList, {placeholder_animation("Idle", 4, 0, -1), placeholder_animation("Item", 4, 0, -1)}}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_string(level_controller(frames), kLevelControllerStrArea, "desert");
        set_string(level_controller(frames), kLevelControllerStrRoom, "18+");
        player_controller(frames).set_position(740, 576);
        p.insert(kVillage17, 25);
    }
    // Runs the desert routine alone, so nothing else in the level moves sprites between ticks. The
    // log is replaced each time and holds just the latest tick's text. New instances are not
    // committed here: made() goes on returning them until the test calls commit_new_instances().
    void tick() {
        ++frames.loop_count;
        log = level_frame::logged([&] { run_story_desert(frames); });
    }
    // An entry is a tick run while kGlobalRoomStarted is 0. The flag goes back to 1 straight
    // afterwards, so later ticks count as ordinary ones and do not make the room's sprites again.
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    // Looks among the effects not yet committed and returns those of one type. The pointers are
    // borrowed from the level, so nothing here frees them.
    std::vector<Sprite*> made_effects(double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    // Both stores are handles onto the level's data, so writes through them reach the routine.
    // They are initialised after the base class and before the constructor's body, which already
    // inserts through p.
    Store p = progress(frames);
    Store w = working(frames);
    std::string log;
};

// Adds the check shared by the room's two line-ups. An ASSERT failing inside the helper leaves the
// helper alone; the calling test carries on with its next statement.
class SoldiersRoomTest : public ::testing::Test, public SoldiersFixture {
protected:
    // The three soldiers just made, each at the back of the sprites' layer
    // as it comes, on y 640 with their actors (ids 1 to 3), the second
    // posed on frame 3; an actor made faces right (1).
    void expect_soldiers(std::vector<int> soldier_x, std::vector<int> actor_x, std::vector<double> facing) {
        const std::vector<Sprite*> soldiers = made(kSoldierList);
        const std::vector<Sprite*> actors = made(kDemoList);
        ASSERT_EQ(soldiers.size(), 3u);
        ASSERT_EQ(actors.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Sprite& soldier = *soldiers[i];
            const Sprite& actor = *actors[i];
            EXPECT_EQ((std::vector<int>{soldier.get_x(), soldier.get_y(), layer_index_of(soldier)}),
                      (std::vector<int>{soldier_x[i], 640, kLayerSprites}))
                << "soldier " << i;
            // Sending each new soldier to the back pushes the earlier ones forward, so the first
            // made ends at index 3, the second at 2 and the third at 1.
            EXPECT_EQ(soldier.get_index_in_layer(), static_cast<int>(3 - i)) << "soldier " << i;
            EXPECT_EQ(soldier.get_frame(), i == 1 ? 3 : 1) << "soldier " << i;
            EXPECT_EQ((std::vector<int>{actor.get_x(), actor.get_y(), layer_index_of(actor)}),
                      (std::vector<int>{actor_x[i], 640, kLayerSprites}))
                << "actor " << i;
            EXPECT_EQ(value(actor, kDemoId), static_cast<double>(i + 1));
            // kDemoUid ties an actor to its soldier through the soldier's fixed value, so the
            // pairing does not depend on their positions. After the puzzle the first soldier
            // stands at 1664 while his actor stands at 1634.
            EXPECT_EQ(value(actor, kDemoUid), soldier.get_fixed_value()) << "actor " << i;
            EXPECT_EQ(value(actor, kDemoDirection), facing[i]) << "actor " << i;
        }
    }
};

// Enters at stage 24 and again at stage 26 in the same level. The lift, its floor block and the
// three soldiers come from the entry tick, and an ordinary tick afterwards makes no more soldiers.
TEST_F(SoldiersRoomTest, EachEntryMakesAFreshLiftAndTheSoldiersOfTheStage) {
    p.set(kVillage17, 24);
    enter();
    ASSERT_EQ(made_effects(-989).size(), 1u);
    EXPECT_EQ(made_effects(-989)[0]->get_x(), 1536);
    EXPECT_EQ(made_effects(-989)[0]->get_frame(), 48);
    EXPECT_EQ(made_effects(-989)[0]->get_y(), 576);
    EXPECT_EQ(layer_index_of(*made_effects(-989)[0]), kLayerBack) << "behind the soldiers";
    ASSERT_EQ(made(kPlatformList).size(), 1u);
    const Sprite& floor = *made(kPlatformList)[0];
    EXPECT_EQ((std::vector<int>{floor.get_x(), floor.get_y(), floor.get_width(), layer_index_of(floor)}),
              (std::vector<int>{1536, 576, 192, kLayerCollisions}));
    expect_soldiers({512, 640, 1152}, {512, 640, 1152}, {1, -1, -1});
    // Committing empties made(), so whatever it returns after the next tick was made by that tick.
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kSoldierList).empty());

    // After the puzzle the soldiers stand elsewhere, and the nut, once
    // found still numbered, arms their talks and falls silent.
    p.set(kVillage17, 26);
    Sprite& nut = place(kObject162List);
    // Any non-zero link would do to show the change: the entry both makes the talk markers and
    // sets this to 0.
    set_value(nut, kObject162LinkId, 3);
    enter();
    expect_soldiers({1664, 1490, 1152}, {1634, 1490, 1152}, {1, 1, 1});
    const std::vector<Sprite*> talks = made(kMarkerList);
    ASSERT_EQ(talks.size(), 3u);
    const char* lines[] = {"5,306,-200,-210,Soldier 1,1", "5,307,-200,-210,Soldier 2,2", "5,305,-200,-210,Soldier 3,3"};
    // The talk markers stand at the actors' positions, not the soldiers', which is why the first
    // is at 1634.
    const int talk_x[] = {1634, 1490, 1152};
    for (std::size_t i = 0; i < talks.size(); ++i) {
        EXPECT_EQ((std::vector<int>{talks[i]->get_x(), talks[i]->get_y(), layer_index_of(*talks[i])}),
                  (std::vector<int>{talk_x[i], 640, kLayerSprites}))
            << "talk " << i;
        EXPECT_EQ(value(*talks[i], kMarkerKind), 5) << "talk " << i;
        EXPECT_EQ(string(*talks[i], kMarkerStrCommand), lines[i]) << "talk " << i;
    }
    EXPECT_EQ(value(nut, kObject162LinkId), 0);
    frames.commit_new_instances();
    // With the nut's link now 0 and the room started, another tick adds no second set of talks.
    tick();
    EXPECT_TRUE(made(kMarkerList).empty());
}

// The first arrival loads the grey soldiers' scene on entry and starts it
// once the player is past x 128, walking him on to x 140.
TEST_F(SoldiersRoomTest, TheFirstArrivalStartsTheGreySoldiersScenePastX128) {
    p.set(kVillage17, 0);
    set_flag(frames, LevelFlag::kGameplay, true);
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    make_scene_arrays();
    // 128 is the last position that does not start the scene; 129 below is the first that does.
    // The entry tick therefore loads the scene while stage and cutscene number stay as they were.
    player_controller(frames).set_x(128);
    enter();
    EXPECT_NE(log.find("scene\\desert_soldiers_grey\n"), std::string::npos) << log;
    EXPECT_EQ(p.number(kVillage17), 0);
    EXPECT_FALSE(w.has(kCutsceneNo));

    player_controller(frames).set_x(129);
    tick();
    EXPECT_EQ(log.find("desert_soldiers_grey"), std::string::npos) << "loaded on entry only";
    EXPECT_EQ(p.number(kVillage17), 24);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(player_controller(frames), kMotherMove1), story_steps::kWalkTo);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 140);
}

// The trigger is the player's position, not an entry: the tick runs with the room already started
// and the player at x 713. It moves the stage from 24 to 25, sets the objective, walks the player
// to x 740 and asks for room scene 1.
TEST_F(SoldiersRoomTest, PassingIntoTheRoomReachesThePuzzleOnce) {
    p.set(kVillage17, 24);
    p.insert(kObjective, 0);
    player_controller(frames).set_x(713);
    tick();
    EXPECT_EQ(p.number(kVillage17), 25);
    EXPECT_EQ(p.number(kObjective), 1730);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 740);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
}

// Both halves use the same player position and night key, so the flawed key alone makes the
// difference. Its presence is what counts, since it is inserted with the value 0. The friendly
// actor also stays at x 0 until the offer is made.
TEST_F(SoldiersRoomTest, AFlawedPuzzleNeverOffersTheFriendlySoldier) {
    p.insert(kNight, 1);
    Sprite& friendly = place(kDemoList, 0, 0);
    set_value(friendly, kDemoId, 401);
    player_controller(frames).set_x(1171);
    p.insert(kFlawedBoxPuzzle, 0);
    tick();
    EXPECT_FALSE(p.has(kSoldierFriend));
    EXPECT_EQ(friendly.get_x(), 0);
    p.remove(kFlawedBoxPuzzle);
    tick();
    EXPECT_EQ(p.number(kSoldierFriend), 1);
    EXPECT_EQ(friendly.get_x(), 1504);
    EXPECT_EQ(friendly.get_y(), 640);
}

// The puzzle under way: a lift at a floor, the carrier and the commentator,
// and the keys the room's first scene inserts.
class PuzzleFixture : public SoldiersFixture {
protected:
    // Places by hand what an entry and the first scene would provide, so a test can start in any
    // state. Sprites from place() do not show up in made(), which keeps the fixture's own lift and
    // actors out of the counts below. The three pointers are borrowed from the level.
    PuzzleFixture() {
        lift = &place(kEffectsList, 1536, 576);
        set_value(*lift, kEffectsType, -989);
        carrier = &place(kDemoList, 1600, 640);
        set_value(*carrier, kDemoId, 1);
        commentator = &place(kDemoList, 640, 640);
        set_value(*commentator, kDemoId, 2);
        // Box numbers repeat 1, 2, 3 and kBoxIndex counts from 1, so index 3 is box 3 and index 4
        // would be box 1 again.
        p.insert_text(kBoxList, "1,2,3,1,2,3,1,2,3,1,2,3");
        for (StoreKey key : {kBoxIndex, kBoxScore, kRemarkTimer, kRemark, kSpeedBonus, kLiftFloor}) p.insert(key, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
    }
    // Floors are 192 pixels apart going up from y 576: floor 1 is at 384 and floor 2 at 192. The
    // second variable is the sink timer, cleared so that a raised lift starts its wait afresh. The
    // x is left alone.
    void lift_at(double floor) {
        lift->set_y(576 - 192 * floor);
        set_value(*lift, kEffectsVariable, floor);
        set_value(*lift, kEffectsVariable2, 0);
    }
    // The first scene timer holds the puzzle's state and the second the ticks spent in it. The
    // clock defaults to 0, as it would on a fresh change of state.
    void set_state(double s, double clock = 0) {
        set_value(reference_object(frames), kReferenceSceneTimer1, s);
        set_value(reference_object(frames), kReferenceSceneTimer2, clock);
    }
    double state() { return value(reference_object(frames), kReferenceSceneTimer1); }
    // An actor's look: its animation, facing, next-animation mode, and first
    // and last frames.
    using Pose = std::tuple<std::string, double, double, double, double>;
    // Gathers the five values into one tuple, so a single comparison covers the whole look and a
    // failure prints them together. set_pose writes the same five in the same order.
    static Pose pose(const Sprite& actor) {
        return {string(actor, kDemoStrAnimation), value(actor, kDemoDirection), value(actor, kDemoNextAnim),
                value(actor, kDemoAnimStart), value(actor, kDemoAnimEnd)};
    }
    static void set_pose(Sprite& actor, const Pose& look) {
        set_string(actor, kDemoStrAnimation, std::get<0>(look));
        set_value(actor, kDemoDirection, std::get<1>(look));
        set_value(actor, kDemoNextAnim, std::get<2>(look));
        set_value(actor, kDemoAnimStart, std::get<3>(look));
        set_value(actor, kDemoAnimEnd, std::get<4>(look));
    }
    // The carrier at the drop point with box number `index` of the list.
    void drop_box(int index, double floor) {
        p.set(kBoxIndex, index);
        lift_at(floor);
        // A box goes down once the carrier, in state 3, is at x 1696, so the one tick below
        // performs the whole delivery.
        carrier->set_x(1696);
        set_state(3);
        tick();
    }
    Sprite* lift = nullptr;
    Sprite* carrier = nullptr;
    Sprite* commentator = nullptr;
};

class PuzzleTest : public ::testing::Test, public PuzzleFixture {};

// A box belongs on the floor one below its number. Box 3 (index 3) is right on floor 2 and wrong
// on floors 0 and 1; box 1 is right on floor 0. The third box also brings remark 6, the first
// speed-up, when it is delivered correctly.
struct DeliveryCase {
    int index;  // box 1, 2, 3, 1, ... of the list
    double floor;
    bool right;
    double remark;
};

class DeliveryTest : public ::testing::TestWithParam<DeliveryCase>, public PuzzleFixture {};

TEST_P(DeliveryTest, ABoxIsRightOnlyOneFloorBelowItsNumber) {
    const DeliveryCase& c = GetParam();
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {5, 30, 38});
    // Picks a seed whose next two draws are 300 out of 301 and 359 out of 360, giving the first
    // piece a speed of 300 + 300 = 600 and a heading of 359. It has to stay right before the drop,
    // because any draw in between would shift the sequence.
    random_seed = level_frame::seed_for({{301, 300}, {360, 359}});
    drop_box(c.index, c.floor);
    // A chime for the right floor, a buzz and a shake for a wrong one.
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (c.right ? level_frame::Sounds{{30, 2, 0}, {5, 0.8, -4}}
                       : level_frame::Sounds{{38, 1, 0}, {5, 0.5, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "asked for at x 0, unpanned";
    EXPECT_EQ(value(camera(frames), kScrollShake), c.right ? 0 : 15);
    EXPECT_EQ(p.number(kBoxScore), c.right ? 1 : -1);
    // A right drop leaves the index alone and a wrong one lowers it by 1. The next pick-up adds 1,
    // so the same box number comes round again.
    EXPECT_EQ(p.number(kBoxIndex), c.right ? c.index : c.index - 1) << "a wrong box comes again";
    EXPECT_EQ(p.has(kFlawedBoxPuzzle), !c.right);
    EXPECT_EQ(p.number(kRemark), c.remark);
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(string(*carrier, kDemoStrAnimation), "Drop");
    // Five sparks for the right floor, five red puffs for a wrong one, from
    // 24 right of and 48 above the carrier on Front, flying at 300 + r(301)
    // heading r(360): the first from a seed at the tops of its draws.
    std::vector<Sprite*> thrown;
    // The drop also makes a flash that does not move, so speed separates it from the five thrown
    // pieces.
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsMoveSpeed) != 0) thrown.push_back(e);
    }
    ASSERT_EQ(thrown.size(), 5u);
    for (const Sprite* e : thrown) EXPECT_EQ(e->is_animation("Red puff"), !c.right);
    EXPECT_EQ((std::vector<double>{static_cast<double>(thrown[0]->get_x()), static_cast<double>(thrown[0]->get_y()),
                                   static_cast<double>(layer_index_of(*thrown[0])),
                                   value(*thrown[0], kEffectsMoveSpeed), value(*thrown[0], kEffectsMoveDir)}),
              (std::vector<double>{carrier->get_x() + 24.0, carrier->get_y() - 48.0, kLayerFront, 600, 359}));
    // A spark shrinks by 550 and spins at 800; a puff does neither.
    EXPECT_EQ((std::vector<double>{value(*thrown[0], kEffectsResize), value(*thrown[0], kEffectsAngle)}),
              (c.right ? std::vector<double>{-550, 800} : std::vector<double>{0, 0}));
    // And a flash there, blue for the right floor and red for a wrong one,
    // at frame 52 and half its image, growing by 900 and fading by 600.
    std::vector<const Sprite*> flashes;
    // The fixture's lift is a motionless effect too, but it was placed rather than made by the
    // tick, so one entry is left here.
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsMoveSpeed) == 0) flashes.push_back(e);
    }
    ASSERT_EQ(flashes.size(), 1u);
    const Sprite& flash = *flashes[0];
    // Image size depends on the frame, so an unscaled sprite on the same frame 52 gives the width
    // to divide by. The ratio is then 0.5 whatever the placeholder measures.
    Sprite& unscaled = place(kEffectsList);
    unscaled.force_frame(52);
    EXPECT_EQ((std::vector<double>{static_cast<double>(flash.get_x()), static_cast<double>(flash.get_y()),
                                   static_cast<double>(layer_index_of(flash)), static_cast<double>(flash.get_frame()),
                                   value(flash, kEffectsResize), value(flash, kEffectsSubOpacity),
                                   flash.get_scaled_width() / unscaled.get_scaled_width()}),
              (std::vector<double>{carrier->get_x() + 24.0, carrier->get_y() - 48.0, kLayerFront, 52, 900, 600, 0.5}));
    EXPECT_EQ((std::vector<int>{flash.blend_color.r, flash.blend_color.g, flash.blend_color.b}),
              (c.right ? std::vector<int>{87, 201, 255} : std::vector<int>{255, 0, 0}));
}

// Three rows deliver boxes 1, 2 and 3 to their own floors; the other three miss, both too low (box
// 3 on floor 0) and too high (box 1 on floor 2).
INSTANTIATE_TEST_SUITE_P(Boxes, DeliveryTest,
                         ::testing::Values(DeliveryCase{1, 0, true, 0}, DeliveryCase{2, 1, true, 0},
                                           DeliveryCase{3, 2, true, 6}, DeliveryCase{3, 0, false, 1},
                                           DeliveryCase{1, 2, false, 1}, DeliveryCase{3, 1, false, 1}));

// Each delivery throws five pieces from the carrier's hands, each flung
// 300 + r(301) a second at a heading of r(360): white sparks (frame 8) for
// the right floor, red puffs for a wrong one. Each row's seed takes the
// first or the fifth piece's draws to their tops.
struct DeliveryDrawCase {
    const char* name;
    int index;
    double floor;
    bool right;
    std::size_t piece;  // 0 or 4
};
// GoogleTest finds this overload through the parameter's namespace and prints the row's name in
// failures, instead of the struct's raw bytes.
void PrintTo(const DeliveryDrawCase& c, std::ostream* out) { *out << c.name; }

class DeliveryDrawTest : public ::testing::TestWithParam<DeliveryDrawCase>, public PuzzleFixture {};

TEST_P(DeliveryDrawTest, EachThrownPieceReachesTheTopsOfItsSpeedAndHeading) {
    const DeliveryDrawCase& c = GetParam();
    // Each piece takes two draws, speed and then heading, so the fifth piece (index 4) comes after
    // 2 * 4 = 8 others. draws_after leaves those eight free and pins the two that follow.
    random_seed =
        level_frame::seed_for(level_frame::draws_after(2 * static_cast<int>(c.piece), {{301, 300}, {360, 359}}));
    drop_box(c.index, c.floor);
    std::vector<Sprite*> pieces;
    for (Sprite* e : made(kEffectsList)) {
        // The flash is in the list as well, on frame 52, so the right pieces are picked by frame 8
        // and the wrong ones by their animation.
        if (c.right ? e->get_frame() == 8 : e->is_animation("Red puff")) pieces.push_back(e);
    }
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(value(*pieces[c.piece], kEffectsMoveSpeed), 600);
    EXPECT_EQ(value(*pieces[c.piece], kEffectsMoveDir), 359);
}

INSTANTIATE_TEST_SUITE_P(Pieces, DeliveryDrawTest,
                         ::testing::Values(DeliveryDrawCase{"the first spark", 1, 0, true, 0},
                                           DeliveryDrawCase{"the fifth spark", 1, 0, true, 4},
                                           DeliveryDrawCase{"the first red puff", 3, 0, false, 0},
                                           DeliveryDrawCase{"the fifth red puff", 3, 0, false, 4}));

// A lift that arrives on the tick of a wrong drop: both are heard, and the
// drop's shake, set later in the tick, replaces the arrival's.
TEST_F(PuzzleTest, AWrongDropOnALiftsArrivalTickShakesAtFifteen) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {5, 23, 38});
    p.set(kBoxIndex, 3);
    lift_at(0);
    // Ten pixels short of floor 0. A lift travels 1000 / 60, about 16.7 pixels a tick, so it
    // arrives within this tick. Its own shake of 8 is set first and the drop's 15 afterwards, so
    // swapping the two steps would leave 8.
    lift->set_y(576 + 10);
    carrier->set_x(1696);
    set_state(3);
    tick();
    EXPECT_EQ(lift->get_y(), 576) << "arrived";
    EXPECT_EQ(p.has(kFlawedBoxPuzzle), true) << "the wrong drop";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 2, 0}, {38, 1, 0}, {5, 0.5, -4}}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
}

// A row warns the player at one floor and then drops at the same or another one. Remark and state
// are read after the drop: state 5 is the collapse, state 4 an ordinary drop that lets the puzzle
// go on.
struct WarningCase {
    int index;
    double warned_floor;
    double drop_floor;
    double remark;  // after the drop
    double state;
};

class WarningTest : public ::testing::TestWithParam<WarningCase>, public PuzzleFixture {};

TEST_P(WarningTest, OnlyTheTwoWarnedMismatchesCollapse) {
    const WarningCase& c = GetParam();
    p.set(kBoxIndex, c.index);
    lift_at(c.warned_floor);
    set_state(3);
    // The warning waits for the carrier to reach x 1600: one step of 50/60
    // takes it from 1598 to x 1599, the next from 1599 to x 1600.
    carrier->set_x(1598);
    tick();
    ASSERT_EQ(p.number(kRemark), 0) << "short of x 1600";
    carrier->set_x(1599);
    tick();
    ASSERT_EQ(p.number(kRemark), 2) << "the warning";
    // The warning stays remembered while the lift moves. Box 2, warned at floor 0, collapses if
    // dropped there, gives remark 3 on its right floor 1 and remark 5 on floor 2, which is wrong
    // but no longer the warned mismatch.
    drop_box(c.index, c.drop_floor);
    EXPECT_EQ(p.number(kRemark), c.remark);
    EXPECT_EQ(state(), c.state);
}

// The warned pairs are box 2 on floor 0 and box 1 on floor 1. Other wrong floors, such as box 3 on
// floor 0 in DeliveryTest, cost a point but do not bring the collapse.
INSTANTIATE_TEST_SUITE_P(Warnings, WarningTest,
                         ::testing::Values(WarningCase{2, 0, 0, 0, 5}, WarningCase{1, 1, 1, 0, 5},
                                           WarningCase{2, 0, 2, 5, 4}, WarningCase{2, 0, 1, 3, 4}));

TEST_F(PuzzleTest, TheSpeedStepsAndTheSuccessFollowTheCountOfBoxes) {
    // With nothing but box 1 in the list, floor 0 is right each time and only the position in the
    // list varies.
    p.set_text(kBoxList, "1,1,1,1,1,1,1,1,1,1,1,1");
    drop_box(2, 0);
    EXPECT_FALSE(p.has(kSpeedStage));
    // The steps follow the box's index, not the number of drops made here. Index 3 brings bonus 45
    // and index 7 bonus 90, though these are just the second and third drops. Index 12, the end of
    // the list, goes to the success state 6.
    drop_box(3, 0);
    EXPECT_EQ(p.number(kSpeedStage), 0);
    EXPECT_EQ(p.number(kSpeedBonus), 45);
    EXPECT_EQ(p.number(kRemark), 6);
    drop_box(7, 0);
    EXPECT_EQ(p.number(kSpeedStage), 1);
    EXPECT_EQ(p.number(kSpeedBonus), 90);
    EXPECT_EQ(p.number(kRemark), 7);
    EXPECT_EQ(state(), 4);
    drop_box(12, 0);
    EXPECT_EQ(state(), 6);
}

TEST_F(PuzzleTest, TheNextPickUpTakesTheSameBoxAfterAWrongOne) {
    drop_box(3, 0);  // box 3 at the bottom: wrong, unwarned
    ASSERT_EQ(p.number(kBoxIndex), 2);
    // Clears the drop's sparks and puffs out of made(), so the box found below comes from the
    // pick-up.
    frames.commit_new_instances();
    carrier->set_x(1570);
    // State 2 with its clock at 40 is ready to finish lifting: one tick makes the box, raises the
    // index from 2 to 3 and moves on to carrying.
    set_state(2, 40);
    tick();
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(p.number(kBoxIndex), 3);
    const std::vector<Sprite*> boxes = made_effects(-988);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->get_frame(), 51) << "box 3 again";
    EXPECT_EQ(layer_index_of(*boxes[0]), kLayerSprites);
}

// State 1: the carrier walks left to x 1570 and waits there until a lift
// is down at floor 0, then lifts the box (state 2).
struct WalkCase {
    // One tick of state 1 per row. `floor` places the lift, `bonus` adds to the base speed of 50
    // pixels a second, and the *_after fields are what the tick should leave behind.
    const char* name;
    const char* animation;
    double x;
    double floor;
    double bonus;
    double x_after;
    const char* animation_after;
    double state_after;
};
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class CarrierWalkTest : public ::testing::TestWithParam<WalkCase>, public PuzzleFixture {};

TEST_P(CarrierWalkTest, TheCarrierWalksToTheLiftAndLiftsOnlyWhenItIsDown) {
    const WalkCase& c = GetParam();
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {11});
    p.set(kSpeedBonus, c.bonus);
    lift_at(c.floor);
    carrier->set_x(c.x);
    set_string(*carrier, kDemoStrAnimation, c.animation);
    // A starting mode other than 0, so that the reset to 0 on a change of animation can be seen.
    set_value(*carrier, kDemoNextAnim, 3);
    set_state(1);
    tick();
    EXPECT_DOUBLE_EQ(carrier->exact_x, c.x_after);
    // The carrier's height is taken from the lift, 64 below its y: on floor 1 that is 384 + 64 =
    // 448, even while he is still walking.
    EXPECT_EQ(carrier->get_y(), 576 - 192 * c.floor + 64) << "on the lift";
    EXPECT_EQ(string(*carrier, kDemoStrAnimation), c.animation_after);
    EXPECT_EQ(state(), c.state_after);
    const bool lifting = c.state_after == 2;
    // The state's clock counts this tick, from 0 to 1, unless the state changed, in which case it
    // begins again at 0.
    EXPECT_EQ(value(reference_object(frames), kReferenceSceneTimer2), lifting ? 0 : 1);
    if (std::string(c.animation) != c.animation_after) {
        EXPECT_EQ(value(*carrier, kDemoNextAnim), 0);
    }
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (lifting ? level_frame::Sounds{{11, 0.8, -4}} : level_frame::Sounds{}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(lifting ? 1 : 0, 0))
        << "asked for at x 0, unpanned";
}

// From x 1571 one step of 50 / 60 would end at about 1570.17, yet exactly 1570 is expected, so the
// carrier is set onto the stopping point. The last row keeps him still at 1600: a carrier already
// waiting does not start to walk, and lifts at 1570 alone.
INSTANTIATE_TEST_SUITE_P(
    Walks, CarrierWalkTest,
    ::testing::Values(WalkCase{"walks left at 50 a second", "Walk", 1600, 1, 0, 1600 - 50.0 / 60, "Walk", 1},
                      WalkCase{"the bonus adds to the speed", "Walk", 1600, 1, 45, 1600 - 95.0 / 60, "Walk", 1},
                      WalkCase{"waits at x 1570 while the lift is up", "Walk", 1571, 1, 0, 1570, "Default", 1},
                      WalkCase{"lifts at x 1570 when the lift is down", "Walk", 1571, 0, 0, 1570, "Lift", 2},
                      WalkCase{"a waiting carrier lifts once the lift is down", "Default", 1570, 0, 0, 1570, "Lift", 2},
                      WalkCase{"a waiting carrier keeps waiting", "Default", 1570, 2, 0, 1570, "Default", 1},
                      WalkCase{"a carrier short of x 1570 does not lift", "Default", 1600, 0, 0, 1600, "Default", 1}));

TEST_F(PuzzleTest, AfterTheDropTheCarrierWalksBackAtTheFortiethTick) {
    carrier->set_x(1696);
    set_string(*carrier, kDemoStrAnimation, "Drop");
    set_value(*carrier, kDemoDirection, 1);
    // Two ticks from the limit: the first brings the clock to 39 and changes nothing, the second
    // to 40, which starts the walk back and clears the clock.
    set_state(4, 38);
    tick();
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(string(*carrier, kDemoStrAnimation), "Drop");
    tick();
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceSceneTimer2), 0);
    EXPECT_EQ(string(*carrier, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(*carrier, kDemoDirection), -1);
}

// No state is set here, so the carrier's position alone decides. Boxes of type -988 are pulled to
// 16 left of and 104 above him whatever their own position, and both are destroyed once he is at
// 1696, one pixel after they were still there.
TEST_F(PuzzleTest, CarriedBoxesRideOnTheCarrierAndGoAtTheDropPoint) {
    carrier->set_x(1650);
    Sprite& first = place(kEffectsList, -200, 576);
    set_value(first, kEffectsType, -988);
    Sprite& second = place(kEffectsList, -200, 576);
    set_value(second, kEffectsType, -988);
    tick();
    for (const Sprite* box : {&first, &second}) {
        EXPECT_EQ(box->get_x(), 1650 - 16);
        EXPECT_EQ(box->get_y(), 640 - 104);
        EXPECT_FALSE(is_destroyed(*box));
    }
    carrier->set_x(1695);
    tick();
    EXPECT_FALSE(is_destroyed(first));
    carrier->set_x(1696);
    tick();
    EXPECT_TRUE(is_destroyed(first));
    EXPECT_TRUE(is_destroyed(second));
}

// The ride and the delivery are separate steps, and both act at x 1696. Removing the box on the
// delivery tick means none is left hanging at the carrier while he walks back.
TEST_F(PuzzleTest, TheDeliveryDropsTheCarriedBoxInTheSameTick) {
    Sprite& box = place(kEffectsList, -200, 576);
    set_value(box, kEffectsType, -988);
    drop_box(1, 0);
    EXPECT_TRUE(is_destroyed(box));
}

// The commentator's remarks: a bubble under the view on the tick the remark
// timer is 0, some of them timed out.
struct RemarkCase {
    // A remark shows its bubble when the timer is 0, and each tick then adds 1. `dx` is how far
    // left of the view's middle the bubble opens; the *_after fields give remark and timer
    // following the tick.
    const char* name;
    double remark;
    double timer;
    double line;  // 0: no bubble
    double dx;
    double remark_after;
    double timer_after;
};
void PrintTo(const RemarkCase& c, std::ostream* out) { *out << c.name; }

class RemarkTest : public ::testing::TestWithParam<RemarkCase>, public PuzzleFixture {};

TEST_P(RemarkTest, EachRemarkShowsItsLineOnceAndTheShortOnesTimeOut) {
    const RemarkCase& c = GetParam();
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {51});
    reference_object(frames).set_position(1000, 50);
    // A bubble already open, to show that a new remark starts its closing countdown at 10, while
    // ticks without a new bubble leave it at 0.
    Sprite& open = place(kTextList);
    set_value(open, kTextId, 4);
    set_string(*commentator, kDemoStrAnimation, "Point");
    set_value(*commentator, kDemoNextAnim, 0);
    set_value(*commentator, kDemoAnimStart, 4);
    carrier->set_x(1696);
    // In state 4 the carrier neither drops nor warns, so the remark and its timer change through
    // their own rules alone.
    set_state(4);
    p.set(kRemark, c.remark);
    p.set(kRemarkTimer, c.timer);
    tick();
    EXPECT_EQ(p.number(kRemark), c.remark_after);
    EXPECT_DOUBLE_EQ(p.number(kRemarkTimer), c.timer_after);
    const std::vector<Sprite*> bubbles = made(kTextList);
    ASSERT_EQ(bubbles.size(), c.line != 0 ? 1u : 0u);
    EXPECT_EQ(value(open, kTextCloseCountdown), c.line != 0 ? 10 : 0) << "the open bubble closes first";
    if (c.line != 0) {
        EXPECT_EQ(value(*bubbles[0], kTextLineId), c.line);
        EXPECT_EQ(bubbles[0]->get_x(), 1000 + 640 - c.dx);
        EXPECT_EQ(bubbles[0]->get_y(), 50 + 420);
        EXPECT_EQ(layer_index_of(*bubbles[0]), kLayerHud);
    }
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (c.remark == 2 && c.timer == 0 ? level_frame::Sounds{{51, 1, -2}} : level_frame::Sounds{}))
        << "the warning's sound";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.remark == 2 && c.timer == 0 ? 1 : 0, 0))
        << "unpanned";
    // Timing out relaxes the commentator after the plain wrong remark, number 1. Remarks 3 and 5
    // also end, but leave his pose as it was.
    const bool relaxed = c.remark == 1 && c.remark_after == 0;
    EXPECT_EQ(string(*commentator, kDemoStrAnimation), relaxed ? "Default" : "Point");
    EXPECT_EQ(value(*commentator, kDemoNextAnim), relaxed ? 2 : 0);
    EXPECT_EQ(value(*commentator, kDemoAnimStart), relaxed ? 0 : 4);
}

// The limit is tested before counting: a wrong remark at 49 goes to 50 and stays, and one at 50 is
// cleared together with its timer. Remarks 3 and 5 end at 40, and the warning runs on from 500 to
// 501.
INSTANTIATE_TEST_SUITE_P(
    Remarks, RemarkTest,
    ::testing::Values(RemarkCase{"wrong", 1, 0, 291, 192, 1, 1}, RemarkCase{"warned right", 3, 0, 294, 92, 3, 1},
                      RemarkCase{"warned top", 5, 0, 296, 92, 5, 1}, RemarkCase{"warning", 2, 0, 292, 192, 2, 1},
                      RemarkCase{"faster", 6, 0, 293, 162, 6, 1}, RemarkCase{"fastest", 7, 0, 298, 132, 7, 1},
                      RemarkCase{"shown once", 6, 1, 0, 0, 6, 2},
                      RemarkCase{"wrong before its time-out", 1, 49, 0, 0, 1, 50},
                      RemarkCase{"wrong times out at 50", 1, 50, 0, 0, 0, 0},
                      RemarkCase{"warned right times out at 40", 3, 40, 0, 0, 0, 0},
                      RemarkCase{"warned top times out at 40", 5, 40, 0, 0, 0, 0},
                      RemarkCase{"the warning has no time-out", 2, 500, 0, 0, 2, 501},
                      RemarkCase{"no remark", 0, 0, 0, 0, 0, 0}));

TEST_F(PuzzleTest, TheNutRaisesTheLiftOnlyBeforeTheEndings) {
    Sprite& block = place(kPlatformList);
    // Blocks are matched to the lift by owner, and -989 is the lift's own type. Without it this
    // block would not follow.
    set_value(block, kLidOwner, -989);
    set_state(1);
    // One turn is one floor up, climbed at 1000 pixels a second.
    lift_at(1);
    set_string(player_sprite(frames), kRobinStrInteract, "3,roadblock");
    tick();
    EXPECT_EQ(value(*lift, kEffectsVariable), 2);
    EXPECT_EQ(lift->get_y(), 384 - 17) << "384 - 1000 / 60";
    // Already at the top, so the nut asks for floor 3. The lift is held to floor 2 and counts as
    // arriving at once, with sound and shake, though it has not moved.
    lift_at(2);
    set_string(player_sprite(frames), kRobinStrInteract, "3,roadblock");
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {23});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    tick();
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "");
    EXPECT_EQ(value(*lift, kEffectsVariable), 2) << "floor 3 arrives as floor 2";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 2, 0}})) << "the arrival";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, lift->get_x() + 48)})
        << "from 48 right of the lift";
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    EXPECT_EQ(lift->get_y(), 192);
    EXPECT_EQ(block.get_y(), 192 + 64) << "the lift's floor block, where the player stands on it";
    EXPECT_EQ(p.number(kLiftFloor), 2);

    // During the collapse the nut has no effect. The interaction text is left in place rather than
    // cleared, which shows the lift code did not take it.
    set_state(5, 100);
    set_string(player_sprite(frames), kRobinStrInteract, "3,roadblock");
    tick();
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "3,roadblock");
}

TEST_F(PuzzleTest, ARaisedLiftWaitsThenSinksOneFloor) {
    // Past its wait it shakes to r(9) right of 1532: from a seed at the top
    // of the draw.
    lift_at(1);
    set_value(*lift, kEffectsVariable2, 60);
    random_seed = level_frame::seed_for({{9, 8}});
    tick();
    EXPECT_EQ(lift->get_x(), 1532 + 8);
    lift_at(1);
    // Starts the wait at 1 and counts ticks until the lift's floor changes from 1. The floor
    // number drops first; the sprite begins to move on the following tick.
    set_value(*lift, kEffectsVariable2, 1);
    int ticks = 0;
    while (value(*lift, kEffectsVariable) == 1 && ticks < 200) {
        tick();
        ++ticks;
    }
    // (100 - 1) / 60 seconds at 60 units a second.
    EXPECT_EQ(ticks, 99);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {23});
    tick();
    EXPECT_EQ(lift->get_y(), 384 + 17) << "sinking at 1000 pixels a second";
    // The 192 pixels down take 12 ticks at about 16.7 each, so these 20 leave several with the
    // lift at rest. The sound being heard once shows that standing on a floor does not repeat the
    // arrival.
    for (int i = 0; i < 19; ++i) tick();
    EXPECT_EQ(lift->get_y(), 576);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 2, 0}})) << "the arrival below";
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    EXPECT_EQ(p.number(kLiftFloor), 0);
}

// A raised lift past its wait (the sink timer above 50) shakes r(9) right
// of x 1532 each tick; till then it stands at x 1536.
TEST_F(PuzzleTest, AWaitingLiftShakesAcrossNinePixelsOnlyPastItsWait) {
    struct Case {
        double timer;  // before the tick, which adds 1
        int draw;      // of r(9)
        int x;
    };
    // The tick adds 1 before comparing: 49 becomes 50, which is not above 50, so the lift stands
    // still. 50 becomes 51 and the draw applies, 1532 + 8 = 1540 or 1532 + 0 = 1532, spread evenly
    // around 1536.
    for (const Case& c : {Case{49, 8, 1536}, Case{50, 8, 1540}, Case{50, 0, 1532}}) {
        lift_at(1);
        set_value(*lift, kEffectsVariable2, c.timer);
        random_seed = level_frame::seed_for({{9, c.draw}});
        tick();
        EXPECT_EQ(lift->get_x(), c.x) << c.timer << " " << c.draw;
    }
}

TEST_F(PuzzleTest, PauseFreezesTheLiftAndTheEndingsButNotTheStorySteps) {
    lift_at(1);
    // Between floors (floor 1 is at 384), so an unpaused tick would move the lift. Likewise the
    // collapse clock at 100 would go on to 101. The stage still steps from 24 to 25 under pause.
    lift->set_y(500);
    set_state(5, 100);
    p.set(kVillage17, 24);
    player_controller(frames).set_x(713);
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_EQ(lift->get_y(), 500);
    EXPECT_EQ(value(reference_object(frames), kReferenceSceneTimer2), 100);
    EXPECT_EQ(p.number(kVillage17), 25);
}

// The collapse's first tick startles the carrier (but not the commentator):
// it turns right in surprise, frames 5 to 6, and two emitters rise 24 right
// of and 48 above it on Front. The collapse's line opens at (320, 420) on
// the HUD wherever the reference stands. A collapse explosion bursts r(half the view)
// into the view's right half and r(view height) below the reference, on
// Front: from a seed at the tops of both draws, on a later tick.
TEST_F(PuzzleTest, TheCollapseStartlesTheCarrierAndExplodesInTheRightHalfOfTheView) {
    p.insert(kFlawedBoxPuzzle, 0);
    player_controller(frames).set_x(900);
    set_state(5);
    Sprite& reference = reference_object(frames);
    reference.set_position(200, 100);
    const Pose walking{"Walk", -1, 3, 1, 2};
    // Both actors start in the same look, so the carrier's change and the commentator's lack of
    // one are compared against a known pose.
    set_pose(*carrier, walking);
    set_pose(*commentator, walking);
    tick();
    EXPECT_EQ(pose(*carrier), (Pose{"Surprise", 1, 0, 5, 6}));
    EXPECT_EQ(pose(*commentator), walking);
    const std::vector<Sprite*> lines = made(kTextList);
    ASSERT_EQ(lines.size(), 1u);
    const Sprite& line = *lines[0];
    EXPECT_EQ((std::vector<double>{value(line, kTextLineId), static_cast<double>(line.get_x()),
                                   static_cast<double>(line.get_y()), static_cast<double>(layer_index_of(line))}),
              (std::vector<double>{297, 320, 420, kLayerHud}));
    std::vector<std::vector<double>> emitters;
    for (const Sprite* r : made(kRandomsList)) {
        emitters.push_back({static_cast<double>(r->get_x()), static_cast<double>(r->get_y()),
                            static_cast<double>(layer_index_of(*r)), value(*r, kRandomsValue2),
                            value(*r, kRandomsValue3), value(*r, kRandomsValue4), value(*r, kRandomsValue5)});
    }
    const double x = carrier->get_x() + 24.0;
    const double y = carrier->get_y() - 48.0;
    EXPECT_EQ(emitters, (std::vector<std::vector<double>>{{x, y, kLayerFront, 1, -90, 400, 96},
                                                          {x, y, kLayerFront, 2, 0, 0, 0}}));
    // The first tick's effects are cleared away, so the explosion found below belongs to the next
    // tick.
    frames.commit_new_instances();
    // The third timer counts towards the next explosion, which comes on every fifth tick; from 4
    // the coming tick sets one off.
    set_value(reference, kReferenceSceneTimer3, 4);
    const int half = static_cast<int>(global(frames, kGlobalViewWidth) / 2);
    const int height = static_cast<int>(global(frames, kGlobalViewHeight));
    // The horizontal draw comes first and the vertical second. With both at their tops the blast
    // lands one pixel inside the view's right and bottom edges.
    random_seed = level_frame::seed_for({{half, half - 1}, {height, height - 1}});
    tick();
    std::vector<Sprite*> blasts;
    for (Sprite* e : made(kEffectsList)) {
        if (e->is_animation("Explosion 2")) blasts.push_back(e);
    }
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ((std::vector<double>{static_cast<double>(blasts[0]->get_x()), static_cast<double>(blasts[0]->get_y()),
                                   static_cast<double>(layer_index_of(*blasts[0]))}),
              (std::vector<double>{200.0 + half + half - 1, 100.0 + height - 1, kLayerFront}));
}

TEST_F(PuzzleTest, TheCollapseExplodesEveryFifthTickDarkensAndResets) {
    p.insert(kFlawedBoxPuzzle, 0);
    player_controller(frames).set_x(900);
    // Facing right, holding an item and on frame 3: the opposite of what the reset should leave,
    // so each of the three has to change.
    set_value(player_controller(frames), kMotherDirection, 1);
    player_sprite(frames).set_animation("Item");
    player_sprite(frames).force_frame(3);
    Sprite& third = place(kDemoList, 0, 0);
    set_value(third, kDemoId, 3);
    reference_object(frames).set_position(200, 100);
    set_state(5);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {27});
    int explosions = 0;
    Sprite* dark = nullptr;
    int dark_made = 0;
    int ticks = 0;
    while (state() == 5 && ticks < 400) {
        // Clears the channels before the tick, so heard() lists the sounds of that tick alone.
        level_frame::TestSoundBank::reset_channels();
        tick();
        ++ticks;
        if (ticks == 1) {
            // The collapse's first rumble and its long, hard shake.
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{27, 0.4, 0}}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{0}) << "unpanned";
            EXPECT_EQ(value(camera(frames), kScrollShake), 500);
            EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
            // Its flash: the view's size at the reference, behind the rest of the HUD.
            const std::vector<Sprite*> flashes = made_effects(kEffectViewOverlay);
            ASSERT_EQ(flashes.size(), 1u);
            const Sprite& flash = *flashes[0];
            const double at_x = reference_object(frames).get_x();
            const double at_y = reference_object(frames).get_y();
            EXPECT_EQ((std::vector<double>{flash.exact_x, flash.exact_y, static_cast<double>(layer_index_of(flash)),
                                           static_cast<double>(flash.get_frame()), flash.get_scaled_width(),
                                           flash.get_scaled_height(), value(flash, kEffectsSubOpacity)}),
                      (std::vector<double>{at_x, at_y, kLayerHud, 23, global(frames, kGlobalViewWidth),
                                           global(frames, kGlobalViewHeight), 1000}));
            EXPECT_EQ(flash.layer->back(), &flash);
        }
        // `dark` is assigned in the later loop, so on the tick the darkening appears it is still
        // null here and these checks run. From the next tick on they are skipped.
        if (dark == nullptr && !made(kEffectsList).empty()) {
            for (Sprite* e : made(kEffectsList)) {
                if (value(*e, kEffectsType) == -966) {
                    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{27, 0.3, 0}}))
                        << "the darkening";
                    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{0}) << "unpanned";
                    // It comes clear, behind the collapse's flash.
                    EXPECT_EQ(value(*e, kEffectsOpacity), 0);
                    EXPECT_EQ(e->blend_color.a, 0);
                    EXPECT_EQ(e->layer->back(), e);
                    dark_made = ticks;
                }
            }
        }
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Explosion 2")) ++explosions;
            if (value(*e, kEffectsType) == -966) dark = e;
        }
        // Committing each tick keeps an explosion from being counted again on the next.
        frames.commit_new_instances();
        if (ticks == 60) {
            EXPECT_EQ(explosions, 12) << "one every fifth tick";
        }
        if (dark != nullptr && ticks == dark_made + 1) {
            // and darkens by 100 a second from the next tick.
            EXPECT_DOUBLE_EQ(value(*dark, kEffectsOpacity), 100.0 / 60);
            EXPECT_EQ(dark->blend_color.a, 4) << "255 * (100 / 60) / 100";
        }
        if (ticks == 150) {
            ASSERT_NE(dark, nullptr);
            // The stored opacity gains 100 / 60 a tick and is not held at 100, which it reaches
            // after 60 ticks. Only the sprite's alpha is limited, to 255.
            EXPECT_GT(value(*dark, kEffectsOpacity), 100);
            EXPECT_EQ(dark->blend_color.a, 255) << "held at full alpha";
            EXPECT_EQ(layer_index_of(*dark), kLayerHud);
            EXPECT_EQ((std::vector<double>{dark->exact_x, dark->exact_y}),
                      (std::vector<double>{reference_object(frames).exact_x, reference_object(frames).exact_y}))
                << "it covers the view";
        }
    }
    // The darkening moves the clock from 50 to 55, so the explosions stop
    // at tick 174 and the reset comes at tick 215 (clock 220).
    EXPECT_EQ(explosions, 34);
    EXPECT_EQ(ticks, 215);
    EXPECT_FALSE(p.has(kBoxList));
    EXPECT_FALSE(p.has(kBoxIndex));
    // The box list and index go so that the puzzle can start anew, but the mark of a flawed
    // attempt outlives the reset, and with it the friendly soldier stays unavailable.
    EXPECT_TRUE(p.has(kFlawedBoxPuzzle));
    EXPECT_EQ(value(*lift, kEffectsVariable), 0);
    EXPECT_EQ(lift->get_x(), 1536);
    EXPECT_EQ(lift->get_y(), 576);
    EXPECT_EQ(carrier->get_x(), 512);
    EXPECT_EQ(carrier->get_y(), 640);
    ASSERT_NE(dark, nullptr);
    // A positive rate now thins the cover out again, revealing the room once everything is back in
    // place.
    EXPECT_EQ(value(*dark, kEffectsSubOpacity), 400);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_EQ(state(), 0) << "the puzzle stands still";
    EXPECT_EQ(player_controller(frames).get_x(), 740);
    // The player is held by the scene at x 740 facing left, idle from the
    // animation's start, with the camera on him and still.
    const Sprite& player = player_controller(frames);
    EXPECT_EQ((std::vector<double>{value(player, kMotherCutscene), value(player, kMotherDirection),
                                   value(player, kMotherX)}),
              (std::vector<double>{1, -1, 740}));
    EXPECT_TRUE(player_sprite(frames).is_animation("Idle"));
    EXPECT_EQ(player_sprite(frames).get_frame(), 1);
    EXPECT_EQ((std::vector<double>{static_cast<double>(camera(frames).get_x()), value(camera(frames), kScrollShake),
                                   value(camera(frames), kScrollShaker)}),
              (std::vector<double>{740, 0, 0}));
    // The startled soldiers stand as they did before the puzzle, the third
    // facing left again.
    for (const Sprite* actor : {carrier, commentator, &third}) {
        EXPECT_EQ(std::make_tuple(string(*actor, kDemoStrAnimation), value(*actor, kDemoAnimStart),
                                  value(*actor, kDemoNextAnim)),
                  std::make_tuple(std::string("Default"), 0.0, 0.0))
            << value(*actor, kDemoId);
    }
    EXPECT_EQ((std::vector<double>{static_cast<double>(third.get_x()), static_cast<double>(third.get_y()),
                                   value(third, kDemoDirection)}),
              (std::vector<double>{1152, 640, -1}));
}

// A collapse explosion lands r(half the view's width) right of the view's
// middle and r(the view's height) down from its top; each row's seed takes
// one of the two draws to its top.
TEST_F(PuzzleTest, TheCollapseExplosionsReachTheFarCornerOfTheRightHalf) {
    // NaN marks a coordinate the row leaves open. It never equals itself, so both sides pass
    // through pinned_by before being compared.
    const double f = std::nan("");
    set_global(frames, kGlobalViewWidth, 1280);
    set_global(frames, kGlobalViewHeight, 720);
    reference_object(frames).set_position(1000, 50);
    const struct {
        level_frame::Draws draws;
        std::vector<double> want;  // right of the middle, down from the top
    } cases[] = {
        {{{640, 639}, {720, level_frame::kAnyDraw}}, {639, f}},
        {{{640, level_frame::kAnyDraw}, {720, 719}}, {f, 719}},
    };
    for (const auto& c : cases) {
        // Clock 10 is past the collapse's opening tick and well short of the darkening at 50, so
        // an explosion is the event expected here. State and timer are set again for each row
        // because the tick advances them.
        set_state(5, 10);
        set_value(reference_object(frames), kReferenceSceneTimer3, 4);
        random_seed = level_frame::seed_for(c.draws);
        tick();
        std::vector<Sprite*> blasts;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Explosion 2")) blasts.push_back(e);
        }
        ASSERT_EQ(blasts.size(), 1u);
        const std::vector<double> got{blasts[0]->exact_x - (1000 + 640), blasts[0]->exact_y - 50};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        frames.commit_new_instances();
    }
}

TEST_F(PuzzleTest, TheSuccessShowsItsTextWithANegativeIdAndHandsOverToSceneTwo) {
    set_state(6);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {59});
    player_sprite(frames).force_frame(3);
    // Both actors begin facing right in a walking look with last frame 2, so the turns and the
    // frames that are kept can be told apart later.
    set_pose(*carrier, {"Walk", 1, 3, 1, 2});
    set_pose(*commentator, {"Walk", 1, 3, 1, 2});
    Sprite* text = nullptr;
    Sprite* cheer = nullptr;
    // Runs well past the hand-over and picks up the two texts as they appear. Their pointers are
    // kept and checked after the loop, when the scene has already been handed on.
    for (int t = 1; t <= 300; ++t) {
        level_frame::TestSoundBank::reset_channels();
        tick();
        if (t == 1) {
            // The commentator points left at the carrier, held on frame 4.
            EXPECT_EQ(pose(*commentator), (Pose{"Point", -1, 0, 4, 4}));
        }
        for (Sprite* b : made(kTextList)) {
            if (value(*b, kTextLineId) == 299) cheer = b;
            // The success text is known by its id of -999; the cheer is an ordinary line, number
            // 299.
            if (value(*b, kTextId) != -999) continue;
            text = b;
            // SUCCESS! in glyphs, after its life and pace; the player holds up
            // an item from the pose's start.
            EXPECT_EQ(string(*b, kTextStrGlyphs), "{life015}|{pace0.50}|52|54|36|36|38|52|52|1");
            EXPECT_TRUE(player_sprite(frames).is_animation("Item"));
            EXPECT_EQ(player_sprite(frames).get_frame(), 1);
            // Moved off the start again, so that frame 1 after the hand-over proves the idle pose
            // was restarted too.
            player_sprite(frames).force_frame(3);
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{59, 1, 0}})) << "with the text";
            EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{0}) << "unpanned";
        }
        frames.commit_new_instances();
    }
    ASSERT_NE(text, nullptr);
    ASSERT_NE(cheer, nullptr);
    // The cheer 192 and the text 52 left of the view's middle, 420 and 370
    // below the reference, on the HUD.
    const Sprite& reference = reference_object(frames);
    const int middle = reference.get_x() + static_cast<int>(global(frames, kGlobalPlayWidth) / 2);
    EXPECT_EQ((std::vector<int>{cheer->get_x(), cheer->get_y(), layer_index_of(*cheer)}),
              (std::vector<int>{middle - 192, reference.get_y() + 420, kLayerHud}));
    EXPECT_EQ((std::vector<int>{text->get_x(), text->get_y(), layer_index_of(*text)}),
              (std::vector<int>{middle - 52, reference.get_y() + 370, kLayerHud}));
    // With the text the soldiers relax, keeping their last frames: the
    // commentator back to Default in mode 2, the carrier a step back and
    // facing left.
    EXPECT_EQ(pose(*commentator), (Pose{"Default", -1, 2, 0, 4}));
    EXPECT_EQ(pose(*carrier), (Pose{"Default", -1, 0, 0, 2}));
    EXPECT_EQ(carrier->get_x(), 1600 - 62);
    // and at the hand-over the player stands idle again from the pose's start.
    EXPECT_TRUE(player_sprite(frames).is_animation("Idle"));
    EXPECT_EQ(player_sprite(frames).get_frame(), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 2);
    EXPECT_EQ(state(), 0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));

    // Room 17 closes the open bubbles every tick, but not this one.
    set_string(level_controller(frames), kLevelControllerStrRoom, "17+");
    tick();
    // In RemarkTest an open bubble with id 4 is given a countdown of 10. The negative id keeps
    // this text out of that, so it lives out the life written in its glyph string.
    EXPECT_EQ(value(*text, kTextCloseCountdown), 0);
}

}  // namespace desert_soldiers_test
