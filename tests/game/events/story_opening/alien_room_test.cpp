/*
 * Runs the alien room's story routine tick by tick on a test level and checks what it leaves in
 * sprites, flags and key stores. A test places the instances it needs, puts a request key in the
 * working store w or story values in the progress store p, ticks, and reads the results back
 * through the same two handles. The room counts as already entered, so the test of the entry setup
 * first puts kGlobalRoomStarted back to 0. Tests that read made() call the routine directly,
 * because tick() commits the new instances and made() then no longer lists them.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace alien_room_test {

// Every test starts in gameplay with the level groups on and the player at (100, 100), well short
// of x 1248, where the meeting can start. The initialisers of p and w run before the constructor
// body enters the level, so both handles must stay good across enter_level.
class AlienRoomTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    AlienRoomTest() {
        // Elro's hug and another look, long enough for the hug's twelfth frame.
        enter_level({{kElroList, level_frame::still_animations({"Hug Robin", "Walk"}, 13)}});
        // With 0 here a tick would count as the entry tick, and the meeting's setup could add
        // Mina, a cover block and an alien to tests that count their own instances.
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kGameplay, true);
        player_controller(frames).set_position(100, 100);
    }
    // The commit after the run lets each_instance find what the routine made, as the spark test
    // needs, and puts it in place for the next tick.
    void tick() {
        level_frame::logged([&] { run_alien_room_story(frames); });
        frames.commit_new_instances();
    }
    Store p = progress(frames);
    Store w = working(frames);
};

// kAlienClose and kAlienClose3 are removed by the tick that answers them, while kAlienClose2 stays
// and is applied again on later ticks until kElroRequest stands beside it.
TEST_F(AlienRoomTest, EachCloseRequestIsAnsweredOnceAndClose2StaysUntilElro) {
    p.insert_text(kParty, "2,4");
    w.insert(kAlienClose, 0);
    w.insert(kAlienClose3, 0);
    tick();
    EXPECT_FALSE(w.has(kAlienClose));
    EXPECT_FALSE(w.has(kAlienClose3));
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "888,roadblock");
    EXPECT_TRUE(flag(frames, LevelFlag::kHideAndShootChase));

    // Emptied by hand: with both keys gone, a second answer would show as the roadblock text
    // coming back.
    set_string(player_sprite(frames), kRobinStrInteract, "");
    tick();
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "") << "answered once";

    Sprite& cam = camera(frames);
    w.insert(kAlienClose2, 0);
    for (int i = 0; i < 2; ++i) {
        // Moving the left bound off 1920 before each tick tells a fresh write from a value left
        // over from the tick before.
        set_value(cam, kScrollLeft, 0);
        tick();
        EXPECT_TRUE(w.has(kAlienClose2));
        EXPECT_EQ(value(cam, kScrollLeft), 1920) << "applied again on tick " << i;
        EXPECT_EQ(value(cam, kScrollRight), 1920);
        EXPECT_EQ(value(cam, kScrollTop), 1320);
        EXPECT_EQ(value(cam, kScrollBottom), 1494);
        EXPECT_EQ(value(cam, kScrollNoSideCheck), 1);
    }
    // The Elro request stops the camera bounds from being written but doesn't remove kAlienClose2:
    // the key is still there and the left bound keeps the 0 set here.
    w.insert(kElroRequest, 0);
    set_value(cam, kScrollLeft, 0);
    tick();
    EXPECT_TRUE(w.has(kAlienClose2));
    EXPECT_EQ(value(cam, kScrollLeft), 0);
}

// One kAlienClose5 tick ends the chase: the flag goes down, NPCs of type -151 are destroyed, and
// the two house actors are put in their places. The NPC of type -88 shows that the type decides,
// not the list.
TEST_F(AlienRoomTest, TheChaseEndsWithItsNpcsAndGroupGone) {
    set_flag(frames, LevelFlag::kHideAndShootChase, true);
    Sprite& chaser = place(kNpcList);
    set_value(chaser, kNpcType, -151);
    Sprite& other = place(kNpcList);
    set_value(other, kNpcType, -88);
    Sprite& armour = place(kHazardArmorList, 0, 0, 3);
    Sprite& actor = place(kDemoList);
    set_value(actor, kDemoId, kHouse6ArmourActor);
    // The next animation and its start begin off 0, so the zeros expected below can only come from
    // the reset.
    set_value(actor, kDemoNextAnim, 3);
    set_value(actor, kDemoAnimStart, 5);
    Sprite& watcher = place(kDemoList);
    set_value(watcher, kDemoId, kHouse6WatcherActor);
    // Not the easy difficulty: the chase gives the player full health back.
    set_global(frames, kGlobalDifficulty, 2);
    w.insert(kAlienClose5, 0);
    tick();
    EXPECT_FALSE(w.has(kAlienClose5));
    EXPECT_FALSE(flag(frames, LevelFlag::kHideAndShootChase));
    EXPECT_TRUE(is_destroyed(chaser));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_EQ(actor.get_x(), 1840);
    EXPECT_EQ(actor.get_y(), 1424);
    // The actor is tied to the armour by the armour's fixed value, so it must be compared with
    // this instance and not with a constant.
    EXPECT_EQ(value(actor, kDemoUid), armour.get_fixed_value());
    EXPECT_EQ(value(actor, kDemoDirection), -1);
    EXPECT_EQ(value(actor, kDemoNextAnim), 0);
    EXPECT_EQ(value(actor, kDemoAnimStart), 0);
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Default");
    EXPECT_EQ(layer_index_of(armour), kLayerSprites);
    EXPECT_EQ(armour.get_index_in_layer(), 1) << "at the back of the sprites";
    EXPECT_EQ(watcher.get_x(), 1706);
    EXPECT_EQ(watcher.get_y(), 1424);
    EXPECT_EQ(value(watcher, kDemoDirection), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
}

// On the easy difficulty the chase leaves the player's health as it is.
TEST_F(AlienRoomTest, TheChaseGivesNoHealthBackOnTheEasyDifficulty) {
    set_global(frames, kGlobalDifficulty, 1);
    // 40 lies below the 100 that the test above expects at difficulty 2, so a refill would show.
    set_value(reference_object(frames), kReferenceHealth, 40);
    w.insert(kAlienClose5, 0);
    tick();
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 40);
}

// Elro's hug shows the player again at its twelfth frame, not before.
TEST_F(AlienRoomTest, ElrosHugShowsThePlayerAtItsTwelfthFrame) {
    Sprite& elro = place(kElroList);
    // Both conditions are needed, and each of the first two rows breaks one: the right animation a
    // frame early, then the right frame in another animation.
    for (const auto& [animation, frame, shown] :
         {std::tuple{"Hug Robin", 11, false}, std::tuple{"Walk", 12, false}, std::tuple{"Hug Robin", 12, true}}) {
        // Hidden again for each row, so that a row can't pass on the alpha an earlier one left.
        player_sprite(frames).blend_color.a = 0;
        elro.set_animation(animation);
        elro.force_frame(frame);
        tick();
        EXPECT_EQ(player_sprite(frames).blend_color.a, shown ? 255 : 0) << animation << " " << frame;
    }
}

// The bound is inclusive: at x 1247 nothing starts, at 1248 the fight flag is set, kPetraOut goes
// from 1 to 5, the objective from 12 to 0, and the player is given 1374 in kMotherMove3.
TEST_F(AlienRoomTest, TheMeetingStartsFromExactlyItsX) {
    p.insert(kPetraOut, 1);
    p.insert(kObjective, 12);
    player_controller(frames).set_position(1247, 100);
    tick();
    EXPECT_FALSE(p.has(kAlienFightFlag));
    player_controller(frames).set_position(1248, 100);
    tick();
    EXPECT_EQ(p.number(kAlienFightFlag), 1);
    EXPECT_EQ(p.number(kPetraOut), 5);
    EXPECT_EQ(p.number(kObjective), 0);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1374);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

TEST_F(AlienRoomTest, TwoArmoursDueInOneTickBothDrawBackWithOneSpark) {
    // With no time passing the timers don't advance, so the waiting armour must stay at exactly -1
    // and the other two show the draw back alone.
    frame_delta = 0;
    Sprite& first = place(kHazardArmorList, 300, 300);
    Sprite& second = place(kHazardArmorList, 600, 300);
    Sprite& waiting = place(kHazardArmorList, 900, 300);
    set_value(first, kHazardArmorSparkTimer, 0);
    set_value(second, kHazardArmorSparkTimer, 5);
    set_value(waiting, kHazardArmorSparkTimer, -1);
    tick();
    // A due timer loses 10 to 20 from where it stood instead of being set afresh: from 0 it lands
    // in -20 to -10, from 5 in -15 to -5.
    EXPECT_GE(value(first, kHazardArmorSparkTimer), -20);
    EXPECT_LE(value(first, kHazardArmorSparkTimer), -10);
    EXPECT_GE(value(second, kHazardArmorSparkTimer), -15);
    EXPECT_LE(value(second, kHazardArmorSparkTimer), -5);
    EXPECT_EQ(value(waiting, kHazardArmorSparkTimer), -1);
    std::vector<Sprite*> sparks;
    each_instance(frames, kEffectsList, [&](Sprite& e) { sparks.push_back(&e); });
    // Two armours are due but one spark comes. Its x must lie in 270 to 330, which fits the armour
    // at 300 and rules out the one at 600.
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_GE(sparks[0]->get_x(), 300 + 30 - 60) << "at the first armour";
    EXPECT_LE(sparks[0]->get_x(), 300 + 30);
}

TEST_F(AlienRoomTest, OnlyRoadblock888IsReleased) {
    struct Case {
        const char* text;
        bool released;
    };
    // The part before the comma has to be 888 as a whole: "8881" begins with it and "88,1" holds
    // the same first digits, yet neither block may move.
    const Case cases[] = {{"888,roadblock", true}, {"888", true}, {"", false}, {"88,1", false}, {"8881", false}};
    std::vector<Sprite*> blocks;
    for (const Case& c : cases) {
        Sprite& b = place(kObject162List);
        set_value(b, kObject162Kind, kKindRoadblock);
        // Starts at 2 so that the 0 of a released block can be told from a block left alone.
        set_value(b, kObject162RoadblockFixedOpen, 2);
        set_string(b, kObject162StrData, c.text);
        blocks.push_back(&b);
    }
    w.insert(kAlienClose6, 0);
    tick();
    EXPECT_FALSE(w.has(kAlienClose6));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Comparing two booleans checks both ways at once: a released block must have speed -75,
        // and a block that isn't released must not.
        EXPECT_EQ(value(*blocks[i], kObject162RoadblockSpeed) == -75, cases[i].released) << cases[i].text;
        EXPECT_EQ(value(*blocks[i], kObject162RoadblockFixedOpen) == 0, cases[i].released) << cases[i].text;
    }
}

// With Petra out and no fight yet, entering sets the meeting up: Mina and
// her actor, the alien's cover block and its fighter body below and right
// of the block's corner.
TEST_F(AlienRoomTest, EnteringBeforeTheFightSetsTheMeetingUp) {
    p.insert(kPetraOut, 1);
    // The room still counts as started here, so this run must make no Mina although kPetraOut is
    // already 1. Calling the routine without tick() leaves new instances uncommitted, which is
    // what made() lists.
    level_frame::logged([&] { run_alien_room_story(frames); });
    EXPECT_TRUE(made(kMinaList).empty()) << "only on entry";
    set_global(frames, kGlobalRoomStarted, 0);
    level_frame::logged([&] { run_alien_room_story(frames); });
    const std::vector<Sprite*> minas = made(kMinaList);
    ASSERT_EQ(minas.size(), 1u);
    EXPECT_EQ(minas[0]->get_x(), 1440);
    EXPECT_EQ(minas[0]->get_y(), 448);
    EXPECT_EQ(layer_index_of(*minas[0]), kLayerSprites);
    EXPECT_EQ(minas[0]->get_index_in_layer(), 1) << "at the back of the sprites";
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0]->get_x(), 1440);
    EXPECT_EQ(actors[0]->get_y(), 448);
    EXPECT_EQ(value(*actors[0], kDemoUid), -1);
    EXPECT_EQ(value(*actors[0], kDemoId), 1);
    EXPECT_EQ(layer_index_of(*actors[0]), kLayerCollisions);
    const std::vector<Sprite*> blocks = made(kSolidBlockList);
    ASSERT_EQ(blocks.size(), 1u);
    const Sprite& block = *blocks[0];
    EXPECT_EQ(block.get_x(), 1852);
    EXPECT_EQ(block.get_y(), 1300);
    EXPECT_EQ(value(block, kSolidBlockOwner), 5);
    EXPECT_EQ(value(block, kSolidBlockTag), kSolidBlockCoverBlock);
    EXPECT_EQ(value(block, kSolidBlockWorkX), 1852);
    EXPECT_EQ(value(block, kSolidBlockWorkY), 1300);
    EXPECT_EQ(block.get_width(), 140);
    EXPECT_EQ(block.get_height(), 124);
    EXPECT_EQ(layer_index_of(block), kLayerCollisions);
    const std::vector<Sprite*> aliens = made(kNpcList);
    ASSERT_EQ(aliens.size(), 1u);
    const Sprite& alien = *aliens[0];
    EXPECT_EQ(value(alien, kNpcType), kCoverBlockAlienType);
    EXPECT_EQ(value(alien, kNpcWidth), 140);
    EXPECT_EQ(value(alien, kNpcHeight), 124);
    EXPECT_EQ(string(alien, kNpcStrWeaknesses), "0,0,-1,0,0,0,0,-1,-1,-1");
    // The alien stands at the middle of the block's bottom edge: half the width of 140 gives x
    // 1922, the full height of 124 gives y 1424. Its kNpcWidth and kNpcHeight match the block's
    // size.
    EXPECT_EQ(alien.get_x(), 1852 + 70);
    EXPECT_EQ(alien.get_y(), 1300 + 124);
    EXPECT_EQ(layer_index_of(alien), kLayerCollisions);
}

// Blue puffs rise off the alien's cover block every quarter second while
// the game runs, from a point inside the block.
TEST_F(AlienRoomTest, BluePuffsRiseOffTheCoverBlock) {
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    Sprite& block = place(kSolidBlockList, 1000, 500, kLayerCollisions);
    set_value(block, kSolidBlockTag, kSolidBlockCoverBlock);
    block.set_width(140);
    block.set_height(124);
    // The speed 50 + r(50) and the place r(124) down and r(140) across the
    // block from a seed at the tops of their draws.
    random_seed = level_frame::seed_for({{50, 49}, {124, 123}, {140, 139}});
    level_frame::logged([&] { run_alien_room_story(frames); });
    std::vector<Sprite*> puffs = made(kEffectsList);
    ASSERT_EQ(puffs.size(), 1u);
    const Sprite& puff = *puffs[0];
    EXPECT_EQ(puff.get_x(), 1000 + 139);
    EXPECT_EQ(puff.get_y(), 500 + 123);
    EXPECT_EQ(layer_index_of(puff), kLayerSprites);
    EXPECT_EQ(value(puff, kEffectsMoveDir), -90);
    EXPECT_EQ(value(puff, kEffectsMoveSpeed), 99);
    // Committed so that the first puff drops out of made(), and the next checks see new ones
    // alone.
    frames.commit_new_instances();

    frames.frame_time += 0.2;
    level_frame::logged([&] { run_alien_room_story(frames); });
    EXPECT_TRUE(made(kEffectsList).empty()) << "within the quarter second";
    // 0.3 seconds have now passed since the first puff, so one is due, but the pause holds it
    // back. The run after the pause makes it with no more time added, which shows that the paused
    // run didn't use up the wait.
    frames.frame_time += 0.1;
    set_global(frames, kGlobalPause, 1);
    level_frame::logged([&] { run_alien_room_story(frames); });
    EXPECT_TRUE(made(kEffectsList).empty()) << "paused";
    set_global(frames, kGlobalPause, 0);
    level_frame::logged([&] { run_alien_room_story(frames); });
    EXPECT_EQ(made(kEffectsList).size(), 1u);
}

}  // namespace alien_room_test
