/*
 * Each test builds a small forest level, puts chosen keys in the working store, runs the stealth
 * sequence a tick at a time and reads the results back. The sequence moves through stages held in
 * that store: the start, the seeker's walk-in, the hunt with its hearts and boss bar, and the
 * seeker's death, which ends in a cutscene. Tests jump straight to a later stage by inserting the
 * stage and clock keys themselves. New sprites stay in a pending list until they are committed, so
 * a test that asks what a second run made must commit in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemy_test_support.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace stealth_sequence_test {

using forest_test::ForestFixture;

// The level's stealth flag is raised in the constructor because the end of the hunt lowers it; a
// test that goes on past the ending has to raise it again.
class StealthSequenceTest : public ::testing::Test, public ForestFixture {
protected:
    StealthSequenceTest() { set_flag(frames, LevelFlag::kStealth, true); }
    // Health of 100 against a maximum of 200 keeps the two apart, so a mix-up of them would show
    // in the boss bar.
    Sprite* seeker(double x = 1000) {
        Sprite* s = npc(kStealthSeeker, x, 500);
        set_value(*s, kNpcHealth, 100);
        set_value(*s, kNpcMaxHealth, 200);
        return s;
    }
    int boss_bar_parts() {
        int n = 0;
        for (Sprite* item : made(kHudItemList)) n += in_range(value(*item, kHudItemKind), 7, 11) ? 1 : 0;
        return n;
    }
    // Counts committed and pending hearts together, so the total stays 1 when a commit moves the
    // heart from one list to the other.
    int hearts() {
        int n = 0;
        each_instance(frames, kObject162List, [&](const Sprite& o) { n += is_object162_kind(o, kKindFloatingPickup); });
        for (Sprite* o : made(kObject162List)) n += is_object162_kind(*o, kKindFloatingPickup);
        return n;
    }
    void run() { run_stealth_sequence(frames); }
};

TEST_F(StealthSequenceTest, TheStartInsertsItsKeysKeepingThoseThereAndShowsTheBossBar) {
    seeker(1234);
    Store w = working(frames);
    // Inserted before the first run so that the start finds the key taken. Its own insert must
    // then leave the 42 alone, while the missing keys get their starting values.
    w.insert(kNoHide, 42);
    run();
    EXPECT_EQ(w.number(kBehave), -1);
    EXPECT_EQ(w.number(kWasX), 1234);
    EXPECT_EQ(w.number(kNoHide), 42) << "present, kept";
    EXPECT_EQ(w.number(kSpawnCount), 125);
    EXPECT_EQ(w.number(kAshSays), 2127);
    EXPECT_EQ(boss_bar_parts(), 5);
}

TEST_F(StealthSequenceTest, WithoutASeekerNothingStartsAndNothingIsMade) {
    // Starts at 1 so that the drop to 0 proves the hiding step ran even though the start was
    // skipped.
    working(frames).insert(kHideRobin, 1);
    run();
    EXPECT_FALSE(working(frames).has(kBehave));
    EXPECT_TRUE(frames.new_instances.empty());
    EXPECT_EQ(working(frames).number(kHideRobin), 0) << "the hiding runs whatever";
}

TEST_F(StealthSequenceTest, TheWalkInEndsInHidingOnceTheSeekerIsSevenHundredPixelsIn) {
    Sprite* s = seeker(1000);
    run();
    EXPECT_EQ(value(*s, kNpcMoving), 1);
    EXPECT_EQ(value(*s, kNpcDirection), 1);
    EXPECT_EQ(working(frames).number(kBehave), -1);
    // The distance counts from the x stored at the start, here 1000. At 1699 the seeker is 699 in
    // and still walking; at 1700 it is exactly 700 in and the stage goes from -1 to 0.
    s->set_x(1699);
    run();
    EXPECT_EQ(working(frames).number(kBehave), -1);
    s->set_x(1700);
    // Given a value just before the run that ends the walk-in, so finding it empty afterwards
    // shows that the hunt's own steps ran in that same tick.
    set_string(*s, kNpcStrWeaknesses, "1,1");
    run();
    EXPECT_EQ(value(*s, kNpcMoving), 0);
    EXPECT_EQ(working(frames).number(kBehave), 0);
    EXPECT_EQ(string(*s, kNpcStrWeaknesses), "") << "the seeker's pieces run from the same tick on";
}

TEST_F(StealthSequenceTest, AHeartComesOnlyWhileNoneIsThere) {
    seeker();
    Store w = working(frames);
    w.insert(kBehave, 0);
    // One tick takes the clock from 12499.5 to 12500.5. The 0.5 left over shows that 12500 is
    // subtracted when a heart is made, so the fraction carries into the next wait.
    w.insert(kHeart, 12499.5);
    run();
    EXPECT_EQ(hearts(), 1);
    EXPECT_NEAR(w.number(kHeart), 0.5, 1e-9);
    Sprite* heart = made(kObject162List).front();
    EXPECT_EQ(heart->exact_x, 2720);
    EXPECT_EQ(layer_index_of(*heart), kLayerSprites);
    EXPECT_EQ(value(*heart, kObject162HeartRestY), 592);
    // Turns the pending heart into a live one, which the next run must notice before it makes
    // another.
    frames.commit_new_instances();
    // Far beyond 12500, so only the heart already present can keep a second one from coming.
    w.set(kHeart, 20000);
    run();
    EXPECT_EQ(w.number(kHeart), 0) << "held at 0 while a heart is there";
    EXPECT_EQ(hearts(), 1);
}

TEST_F(StealthSequenceTest, TheSeekersDeathStartsOnce) {
    Sprite* s = seeker();
    Sprite* alert = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*alert, kHudItemKind, 160);
    Store w = working(frames);
    w.insert(kBehave, 0);
    // Zero health during the hunt is what starts the death; no death key is inserted here, so its
    // clock has to be created by the run.
    set_value(*s, kNpcHealth, 0);
    set_value(*player_sprite, kRobinIdle, 1);
    run();
    EXPECT_TRUE(w.has(kDeadAsh));
    EXPECT_NEAR(w.number(kDeadAsh), 1, 1e-9) << "and its clock runs from the same tick";
    EXPECT_EQ(value(*player, kMotherStop), 1) << "frozen";
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 0);
    EXPECT_TRUE(is_destroyed(*alert));
    // The last of the requests: the music's (0, 1, 2, 0).
    EXPECT_EQ(frames.params.number(3), 2);
    // The death's start sets this to 0. Raising it again makes a repeated start visible, while the
    // clock going from 1 to 2 shows the sequence still advances.
    set_value(*player_sprite, kRobinIdle, 1);
    run();
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 1) << "not again";
    EXPECT_NEAR(w.number(kDeadAsh), 2, 1e-9);
}

TEST_F(StealthSequenceTest, TheDeathFlashesOnceThenEndsTheHuntAndSetsTheSceneActors) {
    Sprite* s = seeker();
    set_value(*s, kNpcHealth, 0);
    Sprite* mina = make(kMinaList, 300, 200);
    set_value(*mina, kCompanionPlayed, 1);
    Sprite* actor = make(kDemoList, 0, 0);
    set_value(*actor, kDemoId, 1);
    Sprite* ash = make(type_list("N_Ash"), 0, 0);
    Store w = working(frames);
    w.insert(kBehave, 0);
    // The next tick passes 40, which makes the flash and moves the clock on to 50. That jump
    // leaves the flash's moment behind, so the following run makes no second one.
    w.insert(kDeadAsh, 39.5);
    w.insert(kMinaHill, 1);
    // The spawn strings' keys, as the game sets them up.
    init_parameter_keys(frames);
    const enemy_test::EffectFrames effect_frames;
    run();
    EXPECT_EQ(w.number(kDeadAsh), 50);
    const std::vector<Sprite*> flash = made(kEffectsList);
    ASSERT_EQ(flash.size(), 1u) << "the flash";
    // Over the view on the top layer, of kind 16 at frame 23, black and
    // clear at first, growing less clear by 150, a part of the scene.
    EXPECT_EQ(flash[0]->exact_x, view->exact_x);
    EXPECT_EQ(flash[0]->exact_y, view->exact_y);
    EXPECT_EQ(flash[0]->layer->index, kLayerTop);
    EXPECT_EQ(value(*flash[0], kEffectsType), 16);
    EXPECT_EQ(flash[0]->get_frame(), 23);
    EXPECT_EQ(flash[0]->blend_color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(value(*flash[0], kEffectsOpacity), 0);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), -150);
    EXPECT_EQ(value(*flash[0], kEffectsCutscene), 1);
    // Empties the pending list, so the next count covers only what the second run makes.
    frames.commit_new_instances();
    run();
    EXPECT_EQ(made(kEffectsList).size(), 0u) << "once";
    // The next tick passes 100, the moment at which the hunt ends and the scene is set up.
    w.set(kDeadAsh, 99.5);
    set_value(*player, kMotherCharacter, 1);
    run();
    EXPECT_EQ(value(*player, kMotherCharacter), 0) << "the scene is played as Robin, not Mina";
    EXPECT_FALSE(w.has(kMinaHill)) << "the working store is cleared, other groups' keys too";
    EXPECT_FALSE(flag(frames, LevelFlag::kStealth));
    EXPECT_EQ(value(*player, kMotherCutscene), 1) << "the scene started";
    EXPECT_TRUE(w.has(kCutscene));
    EXPECT_EQ(value(*actor, kDemoUid), ash->get_fixed_value()) << "the seeker's actor is its sprite";
    EXPECT_EQ(value(*mina, kCompanionPlayed), 0);
    // Holds only the actor made by this run: the one placed by the test is already live. The new
    // one stands at the companion's x of 300 and is tied to her by her fixed value.
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(value(*actors[0], kDemoId), 3);
    EXPECT_EQ(actors[0]->exact_x, 300);
    EXPECT_EQ(layer_index_of(*actors[0]), kLayerCollisions);
    EXPECT_EQ(value(*actors[0], kDemoUid), mina->get_fixed_value());
    // Ended again with Robin played, the scene stays his: no companion is
    // taken over.
    set_flag(frames, LevelFlag::kStealth, true);
    // The ending cleared the working store, so both the stage and the death clock must be put back
    // before it can be reached again.
    w.insert(kBehave, 0);
    w.insert(kDeadAsh, 99.5);
    run();
    EXPECT_EQ(value(*player, kMotherCharacter), 0);
    EXPECT_EQ(value(*mina, kCompanionPlayed), 0);
}

TEST_F(StealthSequenceTest, TheBossBarFollowsTheSeeker) {
    Sprite* s = seeker();
    set_value(*s, kNpcHealth, 70);
    Sprite* bar = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    Sprite* box = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*box, kHudItemKind, kHudKindBossBox);
    // Stage 0 is the one that follows the walk-in, so the bar is fed during the hunt itself.
    working(frames).insert(kBehave, 0);
    run();
    EXPECT_EQ(value(*bar, kBossBarHealth), 70);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 200);
    EXPECT_EQ(value(*box, kBossBarHealth), 0) << "kind 11 is not fed";
}

}  // namespace stealth_sequence_test
