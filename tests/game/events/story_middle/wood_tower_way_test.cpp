/*
 * Drives rooms "33+", "38+" and "39+" on the way to the tower through the area's root. Scenes are
 * loaded on entering a room, and those in the first two start once the player is far enough left,
 * leaving a key in p that keeps them from coming again. Keys put into w act as one-time requests
 * from a running scene: the tick that handles one removes it, so a test inserts it again for each
 * use. The tests tick just before and just past a mark, or place a near miss beside the real
 * object, to fix the exact conditions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object89.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_tower_way_test {

using story_middle_fixture::animation;

// Through the area's root, which runs rooms "33+", "38+" and "39+".
class TowerWayTest : public story_middle_fixture::StoryFixture {
protected:
    // x 4000 is to the right of both scene marks, 3392 and 762, so a scene starts only after a
    // test moves the player. The 12 frames make room for frame 10 of the hidden box.
    TowerWayTest() : StoryFixture("wood", run_story_wood, {{kObject162List, {animation("Default", 12)}}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        make_scene_arrays();
        player().set_position(4000, 500);
    }
    Sprite& player() { return player_controller(frames); }
    // Destroyed zones and other kinds of the same object are passed over, so the counts below are
    // of live zones only.
    std::vector<Sprite*> zones() {
        std::vector<Sprite*> out;
        each_instance(frames, kObject162List, [&](Sprite& o) {
            if (!is_destroyed(o) && is_object162_kind(o, kObject162KindOverlayZone)) out.push_back(&o);
        });
        return out;
    }
};

TEST_F(TowerWayTest, GustavosSceneStartsLeftOfItsMark) {
    p.insert(kOddGustavo, 1);
    entering("33+");
    step();
    EXPECT_TRUE(scene_loaded("gustavo"));
    EXPECT_FALSE(p.has(kQuickTravelFind));
    // The mark itself does not count: 3392 starts nothing, while 3391.5 does, so the position is
    // compared with its fraction.
    player().set_position(3392, 500);
    step();
    EXPECT_FALSE(p.has(kQuickTravelFind));
    player().set_position(3391.5, 500);
    step();
    EXPECT_EQ(p.number(kQuickTravelFind), 1);
    EXPECT_EQ(p.number(kQuickTravelFindGate), 1);
    EXPECT_FALSE(p.has(kOddGustavo));
    EXPECT_EQ(value(player(), kMotherMove3), 3280);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    entering("33+");
    step();
    // kQuickTravelFind, set by the meeting, is what stops the scene from being loaded on this
    // entry.
    EXPECT_FALSE(scene_loaded("gustavo")) << "met already";
}

// "secrets" puts a hidden box round the player; "secrets2" takes every box
// away with the overlay tiles, except one made in the same tick, which is
// not in its list yet.
TEST_F(TowerWayTest, TheSecretsBoxComesAndGoes) {
    // The player will stand far left of 3392, so Gustavo's scene has to be marked as done or it
    // would start here.
    p.insert(kQuickTravelFind, 1);
    in_room("33+");
    player().set_position(1000.7, 500.9);
    w.insert(kSecrets, 0);
    step();
    w.insert(kSecrets, 0);
    step();
    std::vector<Sprite*> boxes = zones();
    // Two requests give two boxes, as an existing box does not stop another from being made.
    ASSERT_EQ(boxes.size(), 2u);
    Sprite& box = *boxes[0];
    // The box begins 128 up and left of the player with the fraction dropped: 1000.7 - 128 = 872.7
    // becomes 872, and 500.9 - 128 = 372.9 becomes 372.
    EXPECT_EQ(box.get_x(), 872);
    EXPECT_EQ(box.get_y(), 372);
    EXPECT_EQ(layer_index_of(box), kLayerCollisions);
    EXPECT_EQ(box.get_frame(), 10);
    EXPECT_EQ(box.get_width(), 320);
    EXPECT_EQ(box.get_height(), 320);
    EXPECT_FALSE(box.is_visible());
    EXPECT_FALSE(w.has(kSecrets));

    Sprite& overlay_tile = place(kTileList, 0, 0, kLayerOverlay);
    Sprite& back_tile = place(kTileList, 0, 0, kLayerBack);
    Sprite& actor = place(kDemoList, 0, 0);
    // With both requests in one tick, the two older boxes go and the third, made in that same
    // tick, is the one that stays.
    w.insert(kSecrets, 0);
    w.insert(kSecrets2, 0);
    step();
    EXPECT_FALSE(w.has(kSecrets2));
    EXPECT_EQ(zones().size(), 1u) << "the new box stays";
    EXPECT_TRUE(is_destroyed(overlay_tile));
    EXPECT_FALSE(is_destroyed(back_tile));
    EXPECT_EQ(value(actor, kDemoEyesFollow), 1);
}

TEST_F(TowerWayTest, TheTowerIsSeenOnceLeftOf762) {
    // A rumble is left running so that its removal at the start of the scene can be seen.
    w.insert(kRumble, 40);
    entering("38+");
    player().set_position(762, 500);
    step();
    EXPECT_TRUE(scene_loaded("see_tower"));
    EXPECT_FALSE(p.has(kSeeTower));
    player().set_position(761, 500);
    // The choice is r(2), from a seed at its top.
    random_seed = level_frame::seed_for({{2, 1}});
    step();
    EXPECT_EQ(p.number(kSeeTower), 0);
    // An absent key would read as 0 too, so the value alone does not prove that it was set.
    EXPECT_TRUE(p.has(kSeeTower));
    EXPECT_EQ(p.number(kSeeTowerGate), 1);
    EXPECT_EQ(p.number(kForestTowerChoices), 1);
    EXPECT_EQ(value(player(), kMotherMove3), 698);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_FALSE(w.has(kRumble));
    entering("38+");
    step();
    EXPECT_FALSE(scene_loaded("see_tower"));
}

// The bees move off by their own width; the passage opens only where its
// block stood, and "bees2" sends them to x 1840.
TEST_F(TowerWayTest, TheBeesOpenThePassage) {
    // With this key present the tower scene is over, and the bees are tested without it.
    p.insert(kSeeTower, 0);
    in_room("38+");
    Sprite& bees = place(kPlatformList, 1000, 600);
    const double width = bees.get_scaled_width();
    // A width of 0 would let the check of the move pass with the bees standing still.
    ASSERT_GT(width, 0);
    w.insert(kBees, 0);
    step();
    EXPECT_EQ(bees.exact_x, 1000 + width);
    EXPECT_TRUE(zones().empty()) << "no block at (1840, 624)";

    Sprite& block = place(kObstacleList, 1840, 624);
    // One pixel below the real block, this one must survive, which shows that the block is found
    // by its exact place.
    Sprite& other = place(kObstacleList, 1840, 625);
    w.insert(kBees, 0);
    step();
    EXPECT_TRUE(is_destroyed(block));
    EXPECT_FALSE(is_destroyed(other));
    std::vector<Sprite*> passage = zones();
    ASSERT_EQ(passage.size(), 1u);
    EXPECT_EQ(passage[0]->get_x(), 0);
    EXPECT_EQ(layer_index_of(*passage[0]), kLayerFar);
    EXPECT_EQ(passage[0]->get_width(), 3840);
    EXPECT_EQ(passage[0]->get_height(), 720);

    w.insert(kBees2, 0);
    step();
    // Two moves have left the bees at 1000 plus twice their width. This request sets x outright
    // and does not add to it.
    EXPECT_EQ(bees.exact_x, 1840);
    EXPECT_FALSE(w.has(kBees2));
}

// Three entries go through the states of kSeeTower: absent, nothing happens; 0, the scene runs and
// sets it to 2; 2, nothing happens again. The guide is the actor with id 3, and actor 2 at the
// same spot must not be moved with it.
TEST_F(TowerWayTest, TheWalkIntoTheTowerNeedsTheTowerSeen) {
    Sprite& guide = place(kDemoList, 500, 500);
    set_value(guide, kDemoId, 3);
    Sprite& other = place(kDemoList, 500, 500);
    set_value(other, kDemoId, 2);
    Sprite& block = place(kObstacleList, 0, 368);
    player().set_position(811, 500);
    entering("39+");
    step();
    EXPECT_FALSE(scene_loaded("into_tower"));
    EXPECT_FALSE(p.has(kGuideFlies));

    p.insert(kSeeTower, 0);
    entering("39+");
    step();
    EXPECT_TRUE(scene_loaded("into_tower"));
    EXPECT_EQ(p.number(kSeeTower), 2);
    EXPECT_EQ(p.number(kGuideFlies), 1);
    EXPECT_EQ(value(player(), kMotherMove3), 556);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(guide.get_x(), 112);
    EXPECT_EQ(guide.get_y(), 576);
    EXPECT_EQ(value(guide, kDemoDirection), -1);
    EXPECT_EQ(other.get_x(), 500);
    EXPECT_TRUE(is_destroyed(block));
    // The counter is removed so that the last check can tell a new scene from the one already
    // counted.
    w.remove(kCutsceneNo);
    entering("39+");
    step();
    EXPECT_FALSE(scene_loaded("into_tower")) << "entered already";
    EXPECT_FALSE(w.has(kCutsceneNo));
}

TEST_F(TowerWayTest, SakbakRequestsTheTowerWhateverSeetowerIs) {
    // -1 stands for an absent key; 0 and 2 are the values before and after the walk into the
    // tower.
    for (double seen : {-1.0, 0.0, 2.0}) {
        SCOPED_TRACE(seen);
        p.remove(kSeeTower);
        if (seen >= 0) p.insert(kSeeTower, seen);
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        // A request value other than 0 is put in first, so the 0 found afterwards must have been
        // written by the tick.
        set_value(level_controller(frames), kLevelControllerLoadRequest, 5);
        in_room("39+");
        w.insert(kSakbak, 0);
        step();
        EXPECT_FALSE(w.has(kSakbak));
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,tower,5+,1,1");
        EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
    }
}

}  // namespace wood_tower_way_test
