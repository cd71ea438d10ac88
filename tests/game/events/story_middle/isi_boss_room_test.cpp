/*
 * Runs the isi story routine a whole tick at a time in rooms "29+" and "30+" and checks what the
 * stage in kIsi, the player's place and the trigger keys let happen. A test sets the stage, places
 * the sprites the routine looks for, calls tick and reads back stages, keys, scenes and new
 * sprites. Many checks come in pairs on both sides of a limit, such as x 127.9 and 128. Because a
 * tick runs the steps together, effects that pass from one step to the next show here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace isi_boss_room_test {

using story_middle_fixture::animation;

class BossRoomTest : public story_middle_fixture::StoryFixture {
protected:
    BossRoomTest()
        : StoryFixture("isi", run_story_isi,
                       {{kPartList, {animation("Inti", 14), animation("Inti Drum", 11)}},
                        {kObject162List, {animation("Default", 12)}}}) {
        set_flag(frames, LevelFlag::kStoryDispatch, true);
        set_flag(frames, LevelFlag::kGameplay, true);
        // Room "29+" is the default for the tests here. AgentsRoomTest calls in_room again in its
        // own constructor, which runs after this one, so its "30+" wins.
        in_room("29+");
        // At the room's left edge, short of the Inti stage.
        player().set_position(0, 400);
    }
    // The old stage is removed first, so the value given here holds whatever an earlier call or
    // tick left behind. Tests that walk through several stages rely on this.
    void at_stage(double isi) {
        p.remove(kIsi);
        p.insert(kIsi, isi);
    }
    Sprite& player() { return player_controller(frames); }
};

// Each field drives one gate of the tick: entry becomes kGlobalRoomStarted 0, stage_over puts
// kIsiBoss in place, isi is the stage, and white_timer starts kWhiteCue at 0.
struct GroupsCase {
    bool entry;
    bool stage_over;
    double isi;
    bool paused;
    bool white_timer;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in a
// failure. Without it the struct would be printed as raw bytes.
void PrintTo(const GroupsCase& c, std::ostream* out) {
    *out << (c.entry ? "entry" : "later") << (c.stage_over ? ", isiboss" : "") << ", isi " << c.isi
         << (c.paused ? ", paused" : "") << (c.white_timer ? ", white" : "");
}

class BossGroupsTest : public BossRoomTest, public ::testing::WithParamInterface<GroupsCase> {};

// Each group shows by what it leaves: the scripts and walls of an entry
// before the Inti stage is over, the power key of one after it, the White's
// timer moved on, and the machine's parts eased while the game runs.
TEST_P(BossGroupsTest, ReachesTheRoomsGroupsByTheirGates) {
    const GroupsCase& c = GetParam();
    make_scene_arrays();
    at_stage(c.isi);
    if (c.stage_over) p.insert(kIsiBoss, 0);
    if (c.white_timer) w.insert(kWhiteCue, 0);
    Sprite& part = place(kPartList);
    set_value(part, kPartKind, kIntiHitPart);
    // A target away from the part's angle makes the easing visible: the angle must be above 0
    // after a running tick and must not be while paused.
    set_value(part, kIntiAngleTarget, 90);
    set_global(frames, kGlobalRoomStarted, c.entry ? 0 : 1);
    set_global(frames, kGlobalPause, c.paused ? 1 : 0);
    // 5 is a marker value. It survives unless the group for later ticks runs, which needs kIsiBoss
    // and a stage below 17 and leaves 0 here; so stage 14 gives 0, while stage 17 keeps the 5.
    set_global(frames, kGlobalScratch37, 5);
    tick();
    EXPECT_EQ(global(frames, kGlobalScratch37), !c.entry && c.stage_over && c.isi < 17 ? 0 : 5);
    EXPECT_EQ(scene_loaded("isiboss1"), c.entry && !c.stage_over);
    EXPECT_EQ(made(kSolidBlockList).size(), c.entry && !c.stage_over ? 4u : 0u);
    EXPECT_EQ(w.has(kNoPower), c.entry && c.stage_over && c.isi != 25);
    // Without the timer the key is absent and its number is not above 0, so this line also checks
    // that the tick does not start the timer by itself.
    EXPECT_EQ(w.number(kWhiteCue) > 0, c.white_timer);
    EXPECT_EQ(value(part, kPartAngle) > 0, !c.paused);
}

// Rows one and two differ only in stage_over, which swaps the script and walls for the power key.
// Row three shows that stage 25 gets no power key, rows four and five lie on both sides of stage
// 17, and the last row is paused.
INSTANTIATE_TEST_SUITE_P(Gates, BossGroupsTest,
                         ::testing::Values(GroupsCase{true, false, 14, false, false},
                                           GroupsCase{true, true, 14, false, false},
                                           GroupsCase{true, true, 25, false, false},
                                           GroupsCase{false, true, 14, false, true},
                                           GroupsCase{false, true, 17, false, false},
                                           GroupsCase{false, false, 30, true, false}));

// Step 2 writes stage 18 and step 15 reads it in the same tick.
TEST_F(BossRoomTest, EnteringAtTheAgentsStageStartsTheWhitesTwoScenesInOneTick) {
    at_stage(17);
    make_scene_arrays();
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kIsi), 18) << "the White's second scene waits for the player left of x 458";
    // The tick itself moves the player to x 2624, far right of 458. The second scene's script is
    // therefore loaded, but the stage stops at 18 instead of going on to 19.
    EXPECT_EQ(player().exact_x, 2624);
    EXPECT_EQ(player().exact_y, 1292);
    EXPECT_EQ(camera(frames).exact_x, 1920);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_TRUE(scene_loaded("isiwhite")) << log;
    EXPECT_TRUE(scene_loaded("isiwhite2")) << log;
    EXPECT_EQ(made(kPartList).size(), 18u) << "the Inti machine is built on the entry tick";
}

TEST_F(BossRoomTest, StaleTalkControllersGoAtExactlyTheirXOnceTheWhitesSecondSceneBegan) {
    Sprite& stale = place(kMarkerList);
    stale.set_position(1200, 500);
    Sprite& near = place(kMarkerList);
    near.set_position(1200.5, 500);
    // Stage 18 is the control: the same marker at x 1200 must outlive this tick and go on the next
    // one, with nothing but the stage changed between them.
    at_stage(18);
    tick();
    EXPECT_FALSE(is_destroyed(stale));
    at_stage(19);
    tick();
    EXPECT_TRUE(is_destroyed(stale));
    EXPECT_FALSE(is_destroyed(near));
}

TEST_F(BossRoomTest, MinasChoiceStartsWithThePlayerAtLeastAtX128) {
    at_stage(25);
    p.insert(kObjective, 1735);
    player().set_position(127.9, 400);
    tick();
    EXPECT_EQ(p.number(kIsi), 25);

    // Mina's pick is r(3), from a seed at its top.
    random_seed = level_frame::seed_for({{3, 2}});
    player().set_position(128, 400);
    tick();
    EXPECT_EQ(p.number(kIsi), 26);
    // From 1735 the objective moves to 1737, and the pick drawn as 2 is stored unchanged in
    // kIsiMinaChoices.
    EXPECT_EQ(p.number(kObjective), 1737);
    EXPECT_EQ(p.number(kIsiMinaChoices), 2);
    EXPECT_EQ(string(input_helper(frames), kInputHelperStrItemCommand), "5,4,100,1");
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 960);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

TEST_F(BossRoomTest, TheFullDrumStartsTheIntiFightOnlyAtItsStage) {
    Sprite& prompt = place(kObject162List);
    set_value(prompt, kObject162Kind, kKindHelpPrompt);
    prompt.set_position(300, 710);
    Sprite& drum = place(kPartList);
    set_value(drum, kPartKind, kIntiDrum);
    set_value(drum, kIntiDrumArmed, 1);
    // Two near misses come before the start: charge 99 at the right stage 15, then charge 100 at
    // stage 14. Each breaks one condition, so neither the charge nor the stage is enough alone.
    set_value(drum, kIntiDrumCharge, 99);
    at_stage(15);
    tick();
    EXPECT_EQ(p.number(kIsi), 15);
    set_value(drum, kIntiDrumCharge, 100);
    at_stage(14);
    tick();
    EXPECT_EQ(p.number(kIsi), 14);
    EXPECT_FALSE(flag(frames, LevelFlag::kIntiFight));

    at_stage(15);
    tick();
    EXPECT_EQ(p.number(kIsi), 16);
    EXPECT_TRUE(flag(frames, LevelFlag::kIntiFight));
    EXPECT_EQ(w.number(kCutsceneNo), 2);
    EXPECT_EQ(value(player(), kMotherMove3), 960);
    const std::vector<Sprite*> talks = made(kMarkerList);
    ASSERT_EQ(talks.size(), 1u);
    // The x of 1280 has to match the save trigger, which takes the talk at x 1280 and leaves one
    // at 1281.
    EXPECT_EQ(talks[0]->exact_x, 1280);
    EXPECT_EQ(talks[0]->exact_y, 640);
    EXPECT_EQ(value(*talks[0], kMarkerKind), 6);
    EXPECT_EQ(string(*talks[0], kMarkerStrCommand), "0,0,0,0,0,0,0,0,0,50");
    EXPECT_EQ(prompt.exact_y, 128) << "the button prompts rise";
    EXPECT_EQ(p.number(kIntiButtonsRaised), 1);
}

TEST_F(BossRoomTest, TheIntiStageIsReachedFromX640WithTheKeysCounted) {
    at_stage(14);
    player().set_position(639, 400);
    // 7 stands for an old count. At x 639 it is left alone; at 640 the keys are counted afresh and
    // none are found, so the stage step sees 0 and stays at 14.
    set_value(input_helper(frames), kInputHelperKeysHeld, 7);
    tick();
    EXPECT_EQ(value(input_helper(frames), kInputHelperKeysHeld), 7);
    player().set_position(640, 400);
    tick();
    EXPECT_EQ(value(input_helper(frames), kInputHelperKeysHeld), 0) << "counted, with no key table";
    EXPECT_EQ(p.number(kIsi), 14) << "the stage needs all three keys";
}

TEST_F(BossRoomTest, TheWhiteStandsOnHerHitBodyRoundedAndOnlyWhileOneExists) {
    Sprite& white = place(kWhiteList, 10, 20);
    white.blend_color.set(10, 20, 30, 40);
    Sprite& other = place(kNpcList);
    set_value(other, kNpcType, kIntiHitBody);
    tick();
    EXPECT_EQ(white.exact_x, 10);
    EXPECT_EQ(white.blend_color.r, 10);
    EXPECT_FALSE(w.has(kWhiteyWhite));

    Sprite& body = place(kNpcList);
    set_value(body, kNpcType, kWhiteHitBody);
    // 100.5 and 200.4 show the rounding to whole pixels: the White lands on (101, 200). Her tint
    // turns to plain white while her alpha of 40 is kept.
    set_value(body, kNpcX, 100.5);
    set_value(body, kNpcY, 200.4);
    tick();
    EXPECT_EQ(white.exact_x, 101);
    EXPECT_EQ(white.exact_y, 200);
    EXPECT_EQ(white.blend_color, (Color{255, 255, 255, 40}));
    EXPECT_TRUE(w.has(kWhiteyWhite)) << "her boss bar is shown";
}

TEST_F(BossRoomTest, RoadblocksShowAsCircleDecorationsButAtTheFloor) {
    auto block = [&](double kind, double y) -> Sprite& {
        Sprite& b = place(kObject162List);
        set_value(b, kObject162Kind, kind);
        b.set_position(0, y);
        return b;
    };
    Sprite& decoration = block(kKindRoadblock, 671.5);
    Sprite& at_floor = block(kKindRoadblock, 672);
    // A key above the floor limit keeps frame 1, so the circle frame depends on the kind as well
    // as on y being under 672.
    Sprite& key = block(kKindKey, 100);
    tick();
    EXPECT_EQ(decoration.get_frame(), 11);
    EXPECT_EQ(at_floor.get_frame(), 1);
    EXPECT_EQ(key.get_frame(), 1);
}

TEST_F(BossRoomTest, TheScenesTownTriggersAreAnsweredAndRemoved) {
    Sprite& part = place(kPartList);
    set_value(part, kPartKind, kIntiHub);
    set_value(part, kPartAngle, 30);
    set_value(part, kIntiAngleTarget, 40);
    w.insert(kMoveTown3, 0);
    w.insert(kStopInti, 0);
    tick();
    EXPECT_FALSE(w.has(kMoveTown3));
    EXPECT_FALSE(w.has(kStopInti));
    EXPECT_EQ(value(part, kPartAngle), 0);
    EXPECT_EQ(value(part, kIntiAngleTarget), 0);
    EXPECT_EQ(part.exact_y, 192);
    EXPECT_EQ(value(part, kIntiRestY), 192);

    // The second half builds on the first: the hub now rests at y 192, and the next move lowers it
    // by 96 from there, to 288.
    at_stage(26);
    p.insert_text(kParty, "2");
    w.insert(kMoveTown4, 0);
    w.insert(kMoveTown, 0);
    tick();
    EXPECT_FALSE(w.has(kMoveTown));
    EXPECT_FALSE(w.has(kMoveTown4));
    EXPECT_EQ(p.number(kIsi), 31);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(part.exact_y, 192 + 96);
}

// Room "30+" beside the boss room.
class AgentsRoomTest : public BossRoomTest {
protected:
    AgentsRoomTest() { in_room("30+"); }
};

TEST_F(AgentsRoomTest, TheAgentsSceneStartsOnlyStrictlyBelowY720) {
    at_stage(16);
    p.insert_text(kParty, "2");
    // y grows downwards, so "below" means greater: exactly 720 leaves stage 16 alone, and half a
    // pixel more starts the scene.
    player().set_position(500, 720);
    tick();
    EXPECT_EQ(p.number(kIsi), 16);

    // How Mina was impressed is r(3), from a seed at its top.
    random_seed = level_frame::seed_for({{3, 2}});
    player().set_position(500, 720.5);
    tick();
    EXPECT_EQ(p.number(kIsi), 17);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(p.number(kIsiMinaImpress), 2);
    EXPECT_EQ(p.number(kTrivialDoor), 1);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(value(player(), kMotherMove3), 330);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

TEST_F(AgentsRoomTest, TheAgentsScriptLoadsOnEntryBeforeTheirScene) {
    make_scene_arrays();
    for (double stage : {16.0, 17.0}) {
        at_stage(stage);
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        EXPECT_EQ(scene_loaded("isiagents"), stage < 17) << stage;
    }
}

TEST_F(AgentsRoomTest, EndutSendsThePlayerBackWhateverTheStage) {
    for (double stage : {5.0, 17.0, 30.0}) {
        at_stage(stage);
        // The tick that answers kEndut also removes it, so it is inserted again for each stage.
        // The request and the transition text are reset too; otherwise stages 17 and 30 could pass
        // on what stage 5 left behind.
        w.insert(kEndut, 0);
        set_value(level_controller(frames), kLevelControllerLoadRequest, 3);
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        tick();
        EXPECT_FALSE(w.has(kEndut)) << stage;
        EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0) << stage;
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,isi,29+,1,1") << stage;
    }
}

}  // namespace isi_boss_room_test
