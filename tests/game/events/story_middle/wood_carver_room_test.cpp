/*
 * Checks the machine's room in the wood area from entry to the end of its fight: building the
 * hidden parts, showing them in scenes, closing the arena, clearing it after a win, and the chase
 * camera. Progress is kept in the store p and decides what may run again, while keys in w act as
 * requests that the area's root removes once they are dealt with. The tests set one of these
 * states directly, tick the root and look at the sprites, flags and keys left behind. New
 * instances are committed between ticks where a test must tell a second batch from the first.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/routines.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_carver_room_test {

using story_middle_fixture::animation;

class CarverRoomTest : public story_middle_fixture::StoryFixture {
protected:
    // The animations must be long enough for the frames used here: parts show frames up to 10, and
    // the gate tile is forced to frame 66.
    CarverRoomTest()
        : StoryFixture("wood", run_story_wood,
                       {{kPartList, {animation("Default", 1), animation("Carver", 12)}},
                        {kTileList, {animation("Default", 1), animation("4", 70)}},
                        {kRobinList, {animation("Default", 1), animation("Idle", 4)}}}) {
        for (LevelFlag f : {LevelFlag::kStoryDispatch, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        init_parameter_keys(frames);
        in_room("37+");
        // 2500 is well right of 1870, so no test walks into the arena unless it moves the player.
        player_controller(frames).set_position(2500, 900);
    }
    // A tile with animation "4" at frame 66, which the walk-in raises and the won fight destroys.
    Sprite& gate_tile() {
        Sprite& t = place(kTileList, 2900, 1000);
        t.set_animation("4");
        t.force_frame(66);
        return t;
    }
    // Looks only through boxes made since the last commit, told from other solid blocks by their
    // owner value. Committing first therefore shows whether a later tick makes a second pair.
    std::vector<Sprite*> arena_walls() {
        std::vector<Sprite*> walls;
        for (Sprite* box : made(kSolidBlockList)) {
            if (value(*box, kSolidBlockOwner) == kSolidBlockCarverArenaWall) walls.push_back(box);
        }
        return walls;
    }
};

TEST_F(CarverRoomTest, TheMachineIsBuiltOnEachEntryUntilItsFightBegan) {
    entering("37+");
    // The first part's turn is r(360), from a seed at its top.
    random_seed = level_frame::seed_for({{360, 359}});
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kCarverFight));
    const std::vector<Sprite*> parts = made(kPartList);
    // 26 numbered parts, four sub-parts for each of 18 wheels and one cap: 26 + 72 + 1 = 99.
    ASSERT_EQ(parts.size(), 26u + 18u * 4u + 1u);
    int numbered = 0;
    int rims_kept = 0;
    for (const Sprite* part : parts) {
        // The parts are built hidden; the scene requests show them later.
        EXPECT_FALSE(part->is_visible());
        const double sub = value(*part, kCarverPartRole);
        if (sub == 0) ++numbered;
        // Roles 1 and 2 are the rim and the spoke. Those not wanted are destroyed within the
        // building tick but still listed by made(), so they count towards the 99. Two kept on each
        // of five parts gives the 10 below.
        if ((sub == 1 || sub == 2) && !is_destroyed(*part)) ++rims_kept;
    }
    EXPECT_EQ(numbered, 26);
    // The parts' pictures: parts 1 to 9 as the machine is drawn, each
    // wheel's sub-parts the rim (frame 8, 64 wider than a part), the spoke
    // (9) and the hub (4), and the last wheel's cap (10).
    const int first_frames[] = {7, 6, 5, 5, 5, 1, 3, 4, 2};
    for (std::size_t i = 0; i < std::size(first_frames); ++i) {
        EXPECT_EQ(parts[i]->get_frame(), first_frames[i]) << "part " << i + 1;
    }
    for (const Sprite* part : parts) {
        const double sub = value(*part, kCarverPartRole);
        if (sub == 1) {
            EXPECT_EQ(part->get_frame(), 8);
            EXPECT_EQ(part->get_scaled_width(), parts[0]->get_scaled_width() + 64);
        } else if (sub == 2) {
            // The spoke is checked by its picture only; the extra width of 64 belongs to the rim.
            EXPECT_EQ(part->get_frame(), 9);
        } else if (sub == kCarverWheelCap) {
            // The cap is picked out before the open test on roles above 2, so it is not taken for
            // a hub, which shows frame 4.
            EXPECT_EQ(part->get_frame(), 10);
        } else if (sub > 2) {
            EXPECT_EQ(part->get_frame(), 4);
        }
    }
    EXPECT_EQ(value(*parts[0], kCarverPartI), 359) << "part 1";
    EXPECT_EQ(rims_kept, 10) << "on parts 9, 13, 17, 21 and 26";
    EXPECT_EQ(value(*parts[5], kCarverPartPlaceX), 2760) << "part 6";
    EXPECT_DOUBLE_EQ(value(*parts[4], kCarverHandReach), 0.25) << "part 5";
    const std::vector<Sprite*> bosses = made(kNpcList);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(value(*bosses[0], kNpcType), kCarverNpc);
    EXPECT_EQ(value(*bosses[0], kNpcHealth), 1000);
    EXPECT_EQ(string(*bosses[0], kNpcStrWeakMulti), "1,1,0,1,1,1,0,1,1,1");
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 2u);
    EXPECT_EQ(string(*actors[0], kDemoStrAnimation), "Scared");
    EXPECT_EQ(value(*actors[1], kDemoId), 2);
    std::vector<Sprite*> markers;
    // The list may hold other effects, so the pointer is found by its type.
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kCarverMarkerEffect) markers.push_back(e);
    }
    ASSERT_EQ(markers.size(), 1u) << "the flashing pointer";
    EXPECT_EQ(markers[0]->exact_x, -100);
    EXPECT_EQ(markers[0]->exact_y, 0);
    EXPECT_EQ(layer_index_of(*markers[0]), kLayerText);
    // Committing empties the list of new instances, so the next count holds the second build
    // alone.
    frames.commit_new_instances();

    entering("37+");
    tick();
    EXPECT_EQ(made(kPartList).size(), 99u) << "again, with no fight begun";
    frames.commit_new_instances();
    // This key stands for a fight that has begun. With it present, entering the room again builds
    // nothing.
    p.insert(kForestCarver, 1);
    entering("37+");
    tick();
    EXPECT_TRUE(made(kPartList).empty());
}

TEST_F(CarverRoomTest, TheScenesShowThePartsOnTheirSideOfPart22) {
    entering("37+");
    tick();
    frames.commit_new_instances();
    // The request counts by being present, even with the value 0, and it is gone after one tick.
    w.insert(kFanny, 0);
    tick();
    EXPECT_FALSE(w.has(kFanny));
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 75);
    int shown_front = 0;
    int shown_back = 0;
    each_instance(frames, kPartList, [&](Sprite& part) {
        // The first scene shows only parts of kind 22 and below; hidden ones are not counted on
        // either side.
        if (!part.is_visible()) return;
        (value(part, kCarverPartKind) <= 22 ? shown_front : shown_back) += 1;
    });
    EXPECT_GT(shown_front, 0);
    EXPECT_EQ(shown_back, 0);
    w.insert(kFanny3, 0);
    tick();
    EXPECT_FALSE(w.has(kFanny3));
    // After the second scene the whole machine shows. Destroyed rims and spokes can still be in
    // the list and may stay hidden.
    each_instance(frames, kPartList, [&](Sprite& part) { EXPECT_TRUE(part.is_visible() || is_destroyed(part)); });
}

TEST_F(CarverRoomTest, TheWalkInClosesTheArenaOnceAndRaisesTheGate) {
    Sprite& gate = gate_tile();
    make_scene_arrays();
    // The limit itself does not count as inside: 1870 does nothing, while 1869.5 closes the arena.
    player_controller(frames).set_position(1870, 900);
    tick();
    EXPECT_FALSE(p.has(kForestCarverClosed));
    player_controller(frames).set_position(1869.5, 900);
    tick();
    EXPECT_TRUE(p.has(kForestCarverClosed));
    EXPECT_TRUE(p.has(kForestCarver9));
    EXPECT_EQ(arena_walls().size(), 2u) << "both events fire on the first walk-in";
    EXPECT_EQ(gate.exact_y, 1000 - 192);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_TRUE(scene_loaded("carverboss2"));
    frames.commit_new_instances();
    // The player still stands inside, so only the stored keys keep this tick from making more
    // walls or raising the gate by another 192.
    tick();
    EXPECT_TRUE(arena_walls().empty());
    EXPECT_EQ(gate.exact_y, 1000 - 192);
}

TEST_F(CarverRoomTest, TheWonFightClearsTheArenaOnceAndTurnsTheFightOff) {
    Sprite& gate = gate_tile();
    Sprite& wall = place(kSolidBlockList);
    set_value(wall, kSolidBlockOwner, kSolidBlockCarverArenaWall);
    set_flag(frames, LevelFlag::kCarverFight, true);
    p.insert_text(kParty, "4");
    // 1 is the state of a fight just won. Handling it moves the key to 2, so the clearing cannot
    // run again.
    p.insert(kForestCarver3, 1);
    w.insert(kBehave, 3);
    make_scene_arrays();
    tick();
    EXPECT_EQ(p.number(kForestCarver3), 2);
    // The new member is added to the end of the list and the existing one is kept.
    EXPECT_EQ(p.text(kParty), "4,2");
    EXPECT_FALSE(flag(frames, LevelFlag::kCarverFight));
    EXPECT_FALSE(w.has(kBehave)) << "the working store is emptied";
    EXPECT_TRUE(is_destroyed(gate));
    EXPECT_TRUE(is_destroyed(wall));
    EXPECT_TRUE(scene_loaded("carverboss3"));
    // This key survives the emptying of the working store, so it has to be written after that.
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    // The flag is turned on again by hand; a second clearing would show by turning it off.
    set_flag(frames, LevelFlag::kCarverFight, true);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kCarverFight)) << "once";
}

TEST_F(CarverRoomTest, ALineOtherThan1234FlipsThePlayerEveryTick) {
    p.insert(kForestCarver3, 2);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, 1);
    set_global(frames, kGlobalDialogueEvent, 7);
    // Starting from 1, three ticks give -1, 1 and -1, so the flip happens on each tick and not
    // once per line.
    for (double expected : {-1.0, 1.0, -1.0}) {
        tick();
        EXPECT_EQ(value(player, kMotherDirection), expected);
    }
    set_global(frames, kGlobalDialogueEvent, 1234);
    tick();
    EXPECT_EQ(value(player, kMotherDirection), -1);
    EXPECT_TRUE(player_sprite(frames).is_animation("Idle"));
}

TEST_F(CarverRoomTest, TheChaseCameraRepeatsUntilTheFightBehaves) {
    p.insert(kForestCarver, 1);
    w.insert(kFanny2, 0);
    // With "behave" at 2 the request stays in the store, so the camera set-up is repeated on the
    // next tick.
    w.insert(kBehave, 2);
    // The key must exist here for the final set-up to raise it to 1000.
    w.insert(kCutscene, 40);
    tick();
    EXPECT_TRUE(w.has(kFanny2));
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollRight), 2336);
    EXPECT_EQ(value(player_controller(frames), kMotherStayRoom), 1);
    // At 0 the request is used up: this tick sets the slide and removes the key.
    w.set(kBehave, 0);
    tick();
    EXPECT_FALSE(w.has(kFanny2));
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 1760);
    EXPECT_EQ(w.number(kCutscene), 1000);
}

// An absent "behave" reads 0: the set-up runs once, and a "cutscene" that
// is absent stays absent.
TEST_F(CarverRoomTest, TheChaseCameraRunsOnceWhenBehaveIsAbsent) {
    p.insert(kForestCarver, 1);
    w.insert(kFanny2, 0);
    tick();
    EXPECT_FALSE(w.has(kFanny2));
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 1760);
    EXPECT_FALSE(w.has(kCutscene));
}

}  // namespace wood_carver_room_test
