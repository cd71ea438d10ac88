/*
 * Checks the story events of rooms "33+" and "35+": each test sets stored values and the player's
 * state, runs ticks, then reads back the sprites, flags and values they left. Values in p outlast
 * a new entry and mark what has already happened, while w holds passing cues such as the one that
 * shows the doors. In "33+" the boss and its intro have separate marks and separate conditions, so
 * a test can set one off without the other. In "35+" one number carries the story from 1 to 5, and
 * a test may begin at a later stage by storing it. New sprites stay listed as made until they are
 * committed, so a test commits before it counts again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object77.h"
#include "concern_fixture.h"

namespace concern_shieldboss_mina_test {

class ConcernShieldBossTest : public concern_fixture::ConcernTest {
protected:
    ConcernShieldBossTest() {
        in_room("33+");
        // Airborne at y 0 meets neither condition: the boss needs air 0 and the intro needs y 280
        // or more. Each test then lowers just the one it is about.
        set_value(player(), kMotherAir, 1);
        set_value(player(), kMotherY, 0);
    }
    // The parts come in the order they were made, shield first and core last, which the tests rely
    // on when they take an index or back().
    std::vector<Sprite*> boss_parts() { return made_on(kNpcList, kLayerSprites); }
};

// The boss is made once per game, on the first tick the player stands on
// the ground, with its phase enemy's group switched on.
TEST_F(ConcernShieldBossTest, TheBossIsMadeOnceOnTheFirstGroundedTick) {
    // With the intro marked as done, its scene and its hiding of doors stay out of this test.
    p.insert(kConcernBossIntroDone, 1);
    entering("33+");
    tick();
    EXPECT_TRUE(boss_parts().empty()) << "in mid-air";
    EXPECT_FALSE(flag(frames, LevelFlag::kConcernPhaseEnemy));
    set_value(player(), kMotherAir, 0);
    tick();
    std::vector<Sprite*> parts = boss_parts();
    ASSERT_EQ(parts.size(), 2u);
    // The key's presence is the once-per-game mark, not its value, which starts at 0. A check for
    // a nonzero number would take the boss for not yet made.
    EXPECT_EQ(p.number(kConcernBoss), 0);
    EXPECT_TRUE(flag(frames, LevelFlag::kConcernPhaseEnemy));
    const Sprite& shield = *parts[0];
    const Sprite& core = *parts[1];
    EXPECT_EQ(value(shield, kNpcType), 623);
    EXPECT_EQ(value(shield, kNpcUsurper), -1);
    EXPECT_EQ(value(shield, kNpcWidth), 188);
    EXPECT_EQ(shield.get_scaled_width(), 188);
    EXPECT_EQ(string(shield, kNpcStrWeaknesses), kWeaknessesDeflectAll);
    EXPECT_EQ(value(core, kNpcType), 624);
    EXPECT_EQ(value(core, kNpcEnabled), 0);
    EXPECT_EQ(value(core, kNpcDeathStyle), 2);
    EXPECT_EQ(value(core, kNpcHealth), 550);
    EXPECT_EQ(value(core, kNpcMaxHealth), 550);
    EXPECT_EQ(core.get_scaled_height(), 160);
    EXPECT_EQ(value(core, kNpcDrop), 0) << "the core leaves nothing behind";
    for (const Sprite* part : parts) EXPECT_EQ(value(*part, kNpcHeight), 160);
    EXPECT_EQ(string(core, kNpcStrWeaknesses), kWeaknessesPassThrough);
    for (const Sprite* part : parts) {
        EXPECT_EQ(part->get_x(), 672);
        EXPECT_EQ(part->get_y(), 448);
    }
    const std::vector<Sprite*> backing = made(kShieldBossBackingList);
    ASSERT_EQ(backing.size(), 1u);
    EXPECT_EQ(backing[0]->get_x(), 672) << "behind the boss";
    EXPECT_EQ(backing[0]->get_y(), 448);
    EXPECT_EQ(layer_index_of(*backing[0]), layer_index_of(player_sprite(frames))) << "just behind the player";
    EXPECT_LT(backing[0]->get_index_in_layer(), player_sprite(frames).get_index_in_layer());

    frames.commit_new_instances();
    // Cleared by hand, so that finding it still off after the next entry proves the group was not
    // switched on again. The player is still on the ground, so the stored mark alone holds the
    // boss back.
    set_flag(frames, LevelFlag::kConcernPhaseEnemy, false);
    entering("33+");
    tick();
    EXPECT_TRUE(boss_parts().empty()) << "once per game";
    EXPECT_FALSE(flag(frames, LevelFlag::kConcernPhaseEnemy));
}

// The harder settings raise the core's health to 800.
TEST_F(ConcernShieldBossTest, TheCoresHealthFollowsTheDifficulty) {
    p.insert(kConcernBossIntroDone, 1);
    set_value(player(), kMotherAir, 0);
    for (double difficulty : {0.0, 1.0, 2.0}) {
        // Removing the mark lets the next tick make a fresh pair without entering the room again.
        // Difficulty 0 gives 550, while 1 and 2 both give 800.
        p.remove(kConcernBoss);
        set_global(frames, kGlobalDifficulty, difficulty);
        tick();
        const Sprite& core = *boss_parts().back();
        EXPECT_EQ(value(core, kNpcMaxHealth), difficulty > 0 ? 800 : 550) << difficulty;
        EXPECT_EQ(value(core, kNpcHealth), value(core, kNpcMaxHealth)) << difficulty;
        frames.commit_new_instances();
    }
}

// The intro hides the doors on each entry until it has played; it saves
// the checkpoint in the tick it starts, once the player is low enough.
TEST_F(ConcernShieldBossTest, TheIntroSavesInTheTickItStarts) {
    Sprite& door = prop(kKindRoadblock);
    Sprite& other = prop(kKindChest);
    entering("33+");
    tick();
    EXPECT_TRUE(scene_loaded("concern_shieldboss"));
    EXPECT_FALSE(door.is_visible());
    EXPECT_TRUE(other.is_visible());
    // One short of the 280 that starts the intro, so this tick must neither save nor start a
    // cutscene. The player is still in the air, which the intro does not mind.
    set_value(player(), kMotherY, 279);
    tick();
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    // Given a member here so that the empty party after the intro is a real change.
    p.insert_text(kParty, "2");
    set_value(player(), kMotherY, 280);
    tick();
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_TRUE(checkpoint_holds("party"));
    // The save has to come before the mark: a checkpoint that already held it would count the
    // intro as played.
    EXPECT_FALSE(checkpoint_holds("-concernboss_2")) << "saved before the intro is marked";
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kConcernBossIntroDone), 1);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(value(player(), kMotherMove3), 1920);
    // Shown again by hand, because an entry that still hid doors would otherwise look the same as
    // one that left them alone.
    door.set_visible(true);
    entering("33+");
    tick();
    EXPECT_TRUE(door.is_visible()) << "the intro is over";
}

// "showdoor" waits for a door; then the doors show with their smoke and
// shake, and the key goes.
TEST_F(ConcernShieldBossTest, ShowdoorWaitsForADoor) {
    p.insert(kConcernBossIntroDone, 1);
    w.insert(kShowDoor, 1);
    // A hidden prop of another kind must not count as a door, so the cue stays and nothing shakes.
    prop(kKindChest).set_visible(false);
    tick();
    EXPECT_TRUE(w.has(kShowDoor));
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    Sprite& door = prop(kKindRoadblock, 100, 200);
    door.set_visible(false);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {90});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_FALSE(w.has(kShowDoor));
    EXPECT_TRUE(door.is_visible());
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{90, 0.8, 0}}));
    // Heard from x 3232, not the door: its offset from the view's middle
    // (544 here) over 22.
    const std::vector<double> pans = level_frame::TestSoundBank::pans();
    ASSERT_EQ(pans.size(), 1u);
    // 2688 / 22 is about 122.18, which has no exact binary form, hence the comparison at float
    // precision.
    EXPECT_FLOAT_EQ(pans[0], (3232.0f - 544.0f) / 22.0f);
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    std::vector<Sprite*> smoke = made_on(kRandomsList, kLayerFront);
    ASSERT_EQ(smoke.size(), 1u);
    // The smoke does follow the door, unlike the sound: 100 + 32 across and 200 + 96 down.
    EXPECT_EQ(smoke[0]->get_x(), 132);
    EXPECT_EQ(smoke[0]->get_y(), 296);
}

class ConcernMinaMachinesTest : public concern_fixture::ConcernTest {
protected:
    ConcernMinaMachinesTest() { in_room("35+"); }
    // Markers start at y 100, away from the 576 that the end of the walk gives to the talk
    // trigger, so a moved marker can be told from one left alone.
    Sprite& talk_marker(double kind) {
        Sprite& m = place(kMarkerList, 0, 100);
        set_value(m, kMarkerKind, kind);
        return m;
    }
};

// 1 sends every actor walking from the player's x; the first to stop ends
// the walk for all, but only the stopped ones turn.
TEST_F(ConcernMinaMachinesTest, TheFirstToStopEndsTheWalk) {
    put(kMinaMachines, 1);
    p.insert_text(kParty, "2");
    // A leftover goop distance from the earlier room, which the start of the walk must clear.
    w.insert(kIvoryGoop, 5);
    player().set_position(300, 0);
    Sprite& a = actor(1, 0, 0);
    Sprite& b = actor(2, 0, 0);
    Sprite& marker = talk_marker(kTalkTrigger);
    Sprite& other_marker = talk_marker(3);
    tick();
    EXPECT_FALSE(w.has(kIvoryGoop));
    EXPECT_EQ(p.number(kMinaMachines), 2);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 10);
    for (Sprite* actor : {&a, &b}) {
        EXPECT_EQ(actor->get_x(), 300);
        EXPECT_EQ(value(*actor, kDemoMoveX), 1900);
        EXPECT_EQ(value(*actor, kDemoSpeedX), 175);
        EXPECT_EQ(value(*actor, kDemoDirection), 1) << "facing the way it walks";
        EXPECT_EQ(string(*actor, kDemoStrAnimation), "Walk");
    }
    tick();
    EXPECT_EQ(p.number(kMinaMachines), 2) << "nobody stopped yet";
    // Just one of the two actors stops. The stage is shared and moves on to 3, but the other actor
    // keeps its "Walk".
    set_value(b, kDemoStopped, 1);
    tick();
    EXPECT_EQ(p.number(kMinaMachines), 3);
    EXPECT_EQ(string(a, kDemoStrAnimation), "Walk");
    EXPECT_EQ(string(b, kDemoStrAnimation), "Turn");
    EXPECT_EQ(value(b, kDemoAnimStart), 4);
    EXPECT_EQ(value(b, kDemoAnimEnd), 4);
    EXPECT_EQ(marker.get_y(), 576);
    EXPECT_EQ(other_marker.get_y(), 100);
}

// A later entry with the reference's value 13 set loads the closing
// scene; the climb ends it, unless a walk runs; then the wall stays.
TEST_F(ConcernMinaMachinesTest, TheClosingSceneWaitsForTheClimb) {
    put(kMinaMachines, 3);
    p.insert_text(kParty, "");
    Sprite& a = actor(1, 0, 0);
    entering("35+");
    tick();
    EXPECT_EQ(p.number(kMinaMachines), 3) << "value 13 not set";
    // An entry at stage 3 puts the actor straight at 1900, the goal of the walk, already turned,
    // so the walk is not played again.
    EXPECT_EQ(a.get_x(), 1900);
    EXPECT_EQ(value(a, kDemoDirection), 1);
    EXPECT_EQ(string(a, kDemoStrAnimation), "Turn");
    set_value(reference_object(frames), kReferenceKeys, 1);
    // Y grows downwards, so 577 is one pixel below the 576 that counts as having climbed. The
    // entry may load the scene and move to stage 4, but the cutscene has to wait.
    player().set_position(640, 577);
    entering("35+");
    tick();
    EXPECT_EQ(p.number(kMinaMachines), 4);
    EXPECT_TRUE(scene_loaded("concern_transc"));
    EXPECT_FALSE(w.has(kCutsceneNo)) << "the player is below";
    player().set_position(640, 576);
    // High enough now, so the walk value 39 is the one thing still holding the scene back;
    // clearing it lets the next tick reach stage 5.
    set_value(player(), kMotherMove1, 39);
    tick();
    EXPECT_EQ(p.number(kMinaMachines), 4) << "held while move1 is 39";
    set_value(player(), kMotherMove1, 0);
    tick();
    EXPECT_EQ(p.number(kMinaMachines), 5);
    EXPECT_EQ(p.number(kMinaMachinesDone), 1);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.text(kParty), "2");
    EXPECT_EQ(value(player(), kMotherMove3), 640);
    std::vector<Sprite*> walls = made_on(kSolidBlockList, kLayerCollisions);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->get_x(), 448);
    EXPECT_EQ(walls[0]->get_y(), 576) << "on the floor the player climbed to";
    EXPECT_EQ(walls[0]->get_scaled_width(), 64);
    EXPECT_EQ(walls[0]->get_scaled_height(), 64);
    // Without this commit the first wall would still be listed as new, and the count of 1 below
    // could not show that the entry made its own.
    frames.commit_new_instances();
    entering("35+");
    tick();
    EXPECT_EQ(made(kSolidBlockList).size(), 1u) << "every entry once done";
}

}  // namespace concern_shieldboss_mina_test
