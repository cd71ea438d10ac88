/*
 * Loads the story at a numbered checkpoint and checks the progress keys, the start room and the
 * player state that result. A request runs the steps from 0 up to its number in order, so a later
 * step can overwrite, remove or keep what an earlier one stored, and the last start room written
 * is the one that counts. Some effects belong to one exact number and are left out when a higher
 * request passes it. Inserts keep a key that is already there, so cases that need a fresh start
 * empty the progress store before loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/robin.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace story_checkpoints_test {

class StoryCheckpointsTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    StoryCheckpointsTest() {
        enter_level();
        set_global(frames, kGlobalBuildSwitch, 0);
        // Reading "before/room" back after a load means that no step has moved the start.
        set_global_string(frames, kGlobalStrCheckpointArea, "before");
        set_global_string(frames, kGlobalStrCheckpointRoom, "room");
    }
    void load(double checkpoint) {
        frames.params.set_number(1, checkpoint);
        frames.params.count = 1;
        load_story_checkpoint(frames);
    }
    Hashtable& p() { return frames.progress(); }
    std::string start() {
        return global_string(frames, kGlobalStrCheckpointArea) + "/" + global_string(frames, kGlobalStrCheckpointRoom);
    }
};

TEST_F(StoryCheckpointsTest, EachRequestEndsInTheRoomOfItsLastStep) {
    struct Case {
        double checkpoint;
        double build;
        const char* start;
    };
    // The build switch chooses between two variants of some steps: checkpoint 0 starts in "11+"
    // with 0 and in "14+1" with 1. A number between two steps keeps the room of the lower one, so
    // 15.7 starts where 15.5 does, and 500 where 99 does.
    const Case cases[] = {
        {0, 0, "blocky/11+"},  {0, 1, "blocky/14+1"}, {4, 0, "desert/23+"},  {4, 1, "desert/23+1"},
        {15, 0, "house/6+"},   {15.5, 0, "house/2+"}, {15.7, 0, "house/2+"}, {16, 0, "blocky/12+"},
        {33, 0, "mountain/43+"}, {52, 0, "concernb/14+"}, {70, 0, "descent/10+"}, {74, 0, "strait/6+"},
        // Checkpoints without a step of their own start in the room the
        // loader names for them, or in the last step's up to the next one.
        {71, 0, "house/23+"},    {72, 0, "blocky/3+1"},   {73, 0, "house/25+"},  {80, 0, "house/26+"},
        {88, 0, "house/28+"},    {98, 0, "house/28+"},    {99, 0, "house/41+"},
        {500, 0, "house/41+"},   {6541512, 0, "blocky/2+"},
        // A negative request runs the defaults only and leaves the start as it was.
        {-3, 0, "before/room"},
        // A build value that is neither runs no variant of step 0.
        {0, 2, "before/room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        p().clear();
        set_global_string(frames, kGlobalStrCheckpointArea, "before");
        set_global_string(frames, kGlobalStrCheckpointRoom, "room");
        set_global(frames, kGlobalBuildSwitch, c.build);
        load(c.checkpoint);
        EXPECT_EQ(start(), c.start);
        EXPECT_EQ(frames.params.number(1), c.checkpoint) << "the routines a step calls keep the number";
    }
}

// What the steps set that the player sees on loading: the demo build's
// player facing left, the keys on the HUD, the launcher's special shot, the
// map screen and the player's idle; each row pins what its steps set last.
TEST_F(StoryCheckpointsTest, StepsSetWhatThePlayerSeesOnLoading) {
    // The launcher the level starts with.
    ASSERT_NE(frames.list(kOverlay141List).first_instance(), nullptr);
    FrameObject& launcher = *frames.list(kOverlay141List).first_instance();
    const double f = level_frame::kFree;
    struct Case {
        double checkpoint;
        double build;
        std::vector<double> want;  // facing, keys, special shot, map screen, idle
    };
    // At 25 the keys end at 0 and at 26 they end at 3: request 26 goes through the same steps
    // first and its own step has the last word.
    const Case cases[] = {
        {17, 1, {-1, f, f, f, f}}, {17, 0, {1, f, f, f, f}},  {25, 0, {f, 0, 1, f, f}},
        {26, 0, {f, 3, f, f, f}},  {58, 0, {f, f, f, 0, f}}, {62, 0, {f, f, f, 1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        p().clear();
        // Facing starts at 1, so the -1 in the first row can only come from the load with build 1.
        set_value(player_controller(frames), kMotherDirection, 1);
        // -5 is none of the wanted values, so a value that no step has set cannot pass for one
        // that was.
        set_value(reference_object(frames), kReferenceKeys, -5);
        set_value(launcher, kOverlayGunUsed, -5);
        set_value(level_controller(frames), kLevelControllerOnMap, -5);
        set_value(player_sprite(frames), kRobinIdle, -5);
        set_global(frames, kGlobalBuildSwitch, c.build);
        level_frame::logged([&] { load(c.checkpoint); });
        const std::vector<double> got{value(player_controller(frames), kMotherDirection),
                                      value(reference_object(frames), kReferenceKeys), value(launcher, kOverlayGunUsed),
                                      value(level_controller(frames), kLevelControllerOnMap),
                                      value(player_sprite(frames), kRobinIdle)};
        // Both sides go through pinned_by with the same wanted row, so entries marked kFree do not
        // count and only the pinned ones are compared.
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want)) << c.build;
    }
}

TEST_F(StoryCheckpointsTest, AnEmptyStoreGetsTheDefaultsAndTheNewGameKeys) {
    load(0);
    for (const char* key : {"tremors", "tremors_wait", "tremors_last", "tremors_count", "tremors_severity",
                            "tremors_particles", "tremors_prevent"}) {
        EXPECT_TRUE(p().has_key(key)) << key;
    }
    EXPECT_EQ(p().get_value("warps").to_string(), "1,1,1,1,0,0,0,0,0,0");
    EXPECT_EQ(p().get_number("objective"), 0);
    EXPECT_TRUE(p().has_key("map_icons"));
    EXPECT_EQ(p().get_value("tools").to_string(), "1,0,0,0,");
    EXPECT_TRUE(p().has_key("party"));
    EXPECT_EQ(p().get_value("party").to_string(), "");
    EXPECT_EQ(p().get_number("keymaster+blocky+10++2320+544"), 0);
    EXPECT_EQ(p().get_number("70+roadblock"), 1) << "inserted as 0, then set";
    EXPECT_FALSE(p().has_key("petra")) << "step 1 did not run";
}

TEST_F(StoryCheckpointsTest, InsertKeepsWhatIsThereAndSetChangesOnlyWhatIsThere) {
    p().insert_double("boss1", 5);
    // An empty store would get the ten-number default checked in the test above; since the key is
    // already there, the insert must leave "0,0" alone.
    p().insert_string("warps", "0,0");
    load(1);
    EXPECT_EQ(p().get_number("boss1"), 5);
    EXPECT_EQ(p().get_value("warps").to_string(), "0,0");
    // The new-game keys of the start frame decide whether step 1's slots apply.
    EXPECT_FALSE(p().has_key("stackslots"));
    EXPECT_FALSE(p().has_key("stackactive"));
    EXPECT_EQ(p().get_value("party").to_string(), "2");
    EXPECT_EQ(p().get_number("village17"), 11);

    p().clear();
    // With the slot keys present, step 1 moves stackactive from 0 to 3. In the load above they
    // were missing, and the step did not create them.
    p().insert_double("stackslots", 1);
    p().insert_double("stackactive", 0);
    load(1);
    EXPECT_EQ(p().get_number("stackactive"), 3);

    // Step 2 leaves the banner keys the same whether they existed or not.
    for (bool existed : {false, true}) {
        p().clear();
        // An insert alone would keep this 9, so reading 2 afterwards shows that step 2 replaces an
        // existing banner and does not merely add a missing one.
        if (existed) p().insert_double("leticia_banner", 9);
        load(2);
        EXPECT_EQ(p().get_number("leticia_banner"), 2);
        EXPECT_EQ(p().get_number("leticia_nobanner"), 1);
    }
}

TEST_F(StoryCheckpointsTest, FractionalAndExactRequests) {
    struct Case {
        double checkpoint;
        bool myron_bar;   // step 15.5 ran
        bool notices;     // exactly 9
        bool mina_cave;   // step 19 ran
    };
    // Request 10 goes past 9 without queuing the notices, so these hang on the exact number.
    // Request 20 also goes past 15.5, yet ends without "myron_bar".
    const Case cases[] = {
        {9, false, true, false},   {10, false, false, false}, {15, false, false, false},
        {15.5, true, false, false}, {20, false, false, true},  // step 17 removes "myron_bar"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        p().clear();
        frames.working().clear();
        // The queue is held by the input helper and not by the two stores cleared above. Without
        // this line the notices of request 9 would still be there for request 10.
        set_string(input_helper(frames), kInputHelperStrItemQueue, "");
        load(c.checkpoint);
        EXPECT_EQ(p().has_key("myron_bar"), c.myron_bar);
        // Two bools are compared, so a row that expects no notices requires the queue to differ
        // from this text.
        EXPECT_EQ(string(input_helper(frames), kInputHelperStrItemQueue) == "5,4,681,0|5,4,681,0|5,4,681,0",
                  c.notices);
        EXPECT_EQ(p().has_key("mina_cave"), c.mina_cave);
    }
    // Step 15.5 puts "elro" into the working store; step 16 takes it out.
    p().clear();
    frames.working().clear();
    load(15.5);
    EXPECT_TRUE(frames.working().has_key("elro"));
    // The stores are not cleared in between: "elro" is there when this load begins and has to be
    // gone when it ends.
    load(16);
    EXPECT_FALSE(frames.working().has_key("elro"));
}

TEST_F(StoryCheckpointsTest, StepsBlowTheirDoors) {
    load(8);
    // Builds the keys "85-1-blowdoor" to "85-4-blowdoor"; the check on "85-5-blowdoor" after the
    // loop pins where the run of doors ends.
    for (int block = 1; block <= 4; ++block) {
        EXPECT_TRUE(p().has_key("85-" + std::to_string(block) + "-blowdoor")) << block;
    }
    EXPECT_FALSE(p().has_key("85-5-blowdoor"));
    EXPECT_TRUE(p().has_key("7-6-blowdoor"));
    EXPECT_EQ(p().get_number("9-10-blowdoor"), 0);
}

TEST_F(StoryCheckpointsTest, LateStepsRespawnOnlyAtTheirExactNumber) {
    struct Case {
        double checkpoint;
        bool respawned;
    };
    // Request 54 goes past 52 and 53 and still does not respawn the player, so it is the number
    // asked for that decides, not which steps have run.
    const Case cases[] = {{51, false}, {52, true}, {53, true}, {54, false}, {57, true}, {58, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        p().clear();
        // A respawn leaves 0 here, so the 5 has to be put back for each row or a later row would
        // look respawned without being so.
        set_value(player_controller(frames), kMotherCharacter2, 5);
        load(c.checkpoint);
        EXPECT_EQ(value(player_controller(frames), kMotherCharacter2) == 0.0, c.respawned);
    }
}

TEST_F(StoryCheckpointsTest, LaterWarpsAndMapIconsOverwriteAndTheFinalBattleKeysGoAt74) {
    const char* final_keys[] = {"freshtrees",        "final_battle",      "polro_choice",      "skiptophase3",
                                "descent_2+_fight", "descent_3+_fight", "descent_5+_fight", "descent_6+_fight"};
    load(72);
    for (const char* key : final_keys) EXPECT_TRUE(p().has_key(key)) << key;
    EXPECT_EQ(p().get_value("warps").get_string(), "1,1,1,1,1,1,1,1,0,0");
    EXPECT_EQ(p().get_value("map_icons").get_string(), "blocky+51+38+2");
    p().clear();
    load(64);
    // The run of ones in the warps grows with the checkpoint: four at 0, seven at 64 and eight at
    // 72. Each later string replaces the earlier one whole.
    EXPECT_EQ(p().get_value("warps").get_string(), "1,1,1,1,1,1,1,0,0,0");
    p().clear();
    // Request 74 also runs the steps that put these keys in, so their absence afterwards shows a
    // removal and not a step left out.
    load(74);
    for (const char* key : final_keys) EXPECT_FALSE(p().has_key(key)) << key;
    EXPECT_EQ(p().get_number("night"), 1);
}

TEST_F(StoryCheckpointsTest, TheFinalStepKeepsExistingKeysAndMovesTheStart) {
    // The number lies far above 99, so all the ordinary steps run first, and the final step's
    // inserts find the keys of steps 0 and 40 already in place.
    load(6541512);
    EXPECT_EQ(p().get_value("bullets").get_string(), "1,1,1,0,") << "step 40's bullets stay";
    EXPECT_EQ(p().get_number("cutsc1"), 3) << "step 0's cutsc1 stays";
    EXPECT_EQ(start(), "blocky/2+");
    // Request 74 leaves "night" at 1, so the 0 read here has to come from a step after it.
    EXPECT_EQ(p().get_number("night"), 0) << "step 99 ran first";
}

}  // namespace story_checkpoints_test
