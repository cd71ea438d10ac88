// The fury fight's root, its two starts and its move dispatcher; the
// routines of the fight's later steps are named where the root hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object220.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "tests/game/events/second_stronghold/fury_hall.h"

namespace fury_fight_test {

using fury_hall::FuryHall;

// Joins the gtest fixture with a FuryHall, so a test body reaches the hall's frames, player and
// helpers directly. The tests lay out keys and sprites by hand, run the fight once or twice, then
// read back what changed. Tests that loop over a table build a local FuryHall for each row
// instead, so that no key, sprite or global of one row reaches the next. Where a test counts newly
// made sprites, it calls settle() between the run and the count.
class FuryFightTest : public ::testing::Test, public FuryHall {};

// ---------------------------------------------------------------------------
// The start.

TEST_F(FuryFightTest, TheFirstStartMakesTheBossItsOneBodyTheBarAndEveryKey) {
    // The pointer is kept only to be compared later; its position is what the boss and the new
    // body must take over.
    Sprite* placed = body(1200, 1950);
    body(40, 40);  // a second body the room left: it goes too
    // The value table below expects a boss speed of 680, which is 200 above the player's 480 set
    // here.
    set_value(*player, kMotherMaxSpeed, 480);
    // The start is reached through the root here, which shows that the root begins a fight that
    // has not been started yet.
    run_fury_boss_fight(frames);
    settle();

    const std::vector<Sprite*> bosses = npcs(kStrongholdBoss);
    // An ASSERT, because the next line indexes the vector and an empty one must end the test
    // first.
    ASSERT_EQ(bosses.size(), 1u);
    Sprite& b = *bosses[0];
    EXPECT_EQ(b.get_x(), 1200);
    EXPECT_EQ(b.get_y(), 1950);
    EXPECT_EQ(layer_index_of(b), kLayerCollisions);
    const struct {
        int k;
        double v;
    } values[] = {{kNpcHealth, 750},    {kNpcMaxHealth, 750}, {kNpcMaxSpeed, 680}, {kNpcWidth, 22},
                  {kNpcHeight, 100},    {kNpcDecelerate, 6000}, {kNpcDirection, 1}, {kNpcEnabled, 1},
                  {kNpcDeathStyle, 2},  {kNpcSeeMe, 1},       {kNpcDrop, 0},       {kNpcQuads, 30},
                  {kNpcUsurper, 0},     {kNpcUsurperLive, 1}};
    for (const auto& v : values) EXPECT_EQ(value(b, v.k), v.v) << "value " << v.k;
    EXPECT_EQ(string(b, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(string(b, kNpcStrWeakMulti), "0,0,0,0,0,0,0,0,0,0,-0.2");
    EXPECT_EQ(b.get_scaled_width(), 22.0f);
    EXPECT_EQ(b.get_scaled_height(), 100.0f);

    const std::vector<Sprite*> bodies = all(kBlack2List);
    ASSERT_EQ(bodies.size(), 1u) << "the start leaves exactly one body";
    // Same place but a different sprite: the start replaces the placed body and does not adopt it.
    EXPECT_NE(bodies[0], placed);
    EXPECT_EQ(bodies[0]->get_x(), 1200);
    EXPECT_EQ(bodies[0]->get_y(), 1950);
    EXPECT_EQ(layer_index_of(*bodies[0]), kLayerSprites);
    EXPECT_EQ(player_sprite->prev, bodies[0]) << "drawn just behind the player";

    EXPECT_NE(first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindBossHealth)), nullptr)
        << "the boss bar is shown at once";

    const struct {
        StoreKey k;
        double v;
    } keys[] = {{kMeBehave1, 0},   {kMeStart, 0},     {kMeCenter, 992},  {kMeScroll, 0},     {kMeMove1, 0},
                {kMeMove2, 0},     {kMeMove3, 0},     {kMeMove4, 0},     {kMeMove5, 0},      {kMeMove6, 0},
                {kMeAboveRobin, 0}, {kMeRipFloor, 0}, {kLeapFromX, 0},   {kLeapFromY, 0},    {kLeapToX, 0},
                {kLeapToY, 0},     {kLeapPeakX, 0},   {kLeapPeakY, 0},   {kLeapProgress, 0}, {kLeapRate, 0},
                {kMeFloor, 1},     {kMeFloorX, 1},    {kMePhase, 0},     {kMeTargetX, 0},    {kMeTargetY, 0},
                {kMeTargetDist, 400}};
    // Presence is checked apart from the value: most of the expected values are 0, and a zero
    // reading alone might not tell an inserted key from an absent one.
    for (const auto& k : keys) {
        EXPECT_TRUE(has(k.k)) << k.k.text;
        EXPECT_EQ(key(k.k), k.v) << k.k.text;
    }
    EXPECT_EQ(working(frames).text(kMeFloors), "512,1232,1952");
    for (StoreKey k : {kMeSeeds, kMeSeeds2, kMeTexts, kMeSticks, kMeNoSeed, kMeGlass}) {
        EXPECT_FALSE(has(k)) << k.text << " is the second encounter's";
    }
}

// Keys a scene or an earlier fight left keep their values; the second
// encounter's four sets alone overwrite.
TEST_F(FuryFightTest, LeftKeysStayButTheSecondEncounterSetsItsHall) {
    // The expected columns follow the values set below. The first encounter keeps the left 5, 2,
    // -1 and 9; the second overwrites them with 3200, 3, 0 and 300, and its boss has 500 health
    // instead of 750.
    const struct {
        const char* what;
        bool second;
        double center, floor, floorx, targetdist, health, maxhealth;
    } cases[] = {
        {"the first encounter", false, 5, 2, -1, 9, 750, 750},
        {"the second encounter", true, 3200, 3, 0, 300, 500, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FuryHall f;
        f.body(1200, 1950);
        // Must be set before the start, which picks the encounter by it.
        if (c.second) f.set_key(kSecondFight, 1);
        // These four left values differ from both encounters' own, so a kept key cannot be
        // mistaken for a written one: the centre is 5 here, 992 from a fresh first start and 3200
        // from the second.
        f.set_key(kMeCenter, 5);
        f.set_key(kMeFloor, 2);
        f.set_key(kMeFloorX, -1);
        f.set_key(kMeTargetDist, 9);
        f.set_key(kMeMove1, 4);
        f.set_key(kMeSeeds, 2);
        f.set_key(kLeapProgress, 0.5);
        // Called directly rather than through the root, so the root's gates play no part in the
        // result.
        start_fury_fight(f.frames);
        f.settle();
        EXPECT_EQ(f.key(kMeCenter), c.center);
        EXPECT_EQ(f.key(kMeFloor), c.floor);
        EXPECT_EQ(f.key(kMeFloorX), c.floorx);
        EXPECT_EQ(f.key(kMeTargetDist), c.targetdist);
        EXPECT_EQ(f.key(kMeMove1), 4) << "inserted only when absent";
        EXPECT_EQ(f.key(kLeapProgress), 0.5);
        // Holds in both rows for different reasons: the first encounter does not touch the seed
        // keys, and the second inserts this one only when it is absent.
        EXPECT_EQ(f.key(kMeSeeds), 2);
        const Sprite& b = *f.npcs(kStrongholdBoss).at(0);
        EXPECT_EQ(value(b, kNpcHealth), c.health);
        EXPECT_EQ(value(b, kNpcMaxHealth), c.maxhealth);
        // The seed keys come with the second encounter only.
        const struct {
            StoreKey k;
            double v;
        } seeds[] = {{kMeSeeds2, 3}, {kMeTexts, -1}, {kMeSticks, 0}, {kMeNoSeed, 0}, {kMeGlass, 0}};
        for (const auto& s : seeds) {
            EXPECT_EQ(f.has(s.k), c.second) << s.k.text;
            // The values are read only where the keys should exist; in the first encounter their
            // absence is the whole check.
            if (c.second) {
                EXPECT_EQ(f.key(s.k), s.v) << s.k.text;
            }
        }
    }
}

TEST_F(FuryFightTest, WithNoBodyPlacedTheBossStandsWhereTheListsDefaultDoes) {
    // Fetched before the start, while the list is still empty. Afterwards the boss's own body is
    // in the list and would be found instead of the default.
    const Sprite& fallback = first_sprite(frames, kBlack2List);
    start_fury_fight(frames);
    settle();
    const Sprite& b = *npcs(kStrongholdBoss).at(0);
    EXPECT_EQ(b.get_x(), fallback.get_x());
    EXPECT_EQ(b.get_y(), fallback.get_y());
    EXPECT_EQ(all(kBlack2List).size(), 1u);
}

TEST_F(FuryFightTest, AStartedFightIsNotStartedAgain) {
    // Puts the hall in the started state without running the start itself, so the keys that the
    // start inserts are still missing.
    started();
    boss();
    run_fury_boss_fight(frames);
    settle();
    EXPECT_EQ(npcs(kStrongholdBoss).size(), 1u);
    // The start inserts this key, so its absence shows that the start was skipped as a whole and
    // not merely that no second boss appeared.
    EXPECT_FALSE(has(kMeCenter));
}

// ---------------------------------------------------------------------------
// The root's gates.

// Each step of the root leaves a mark of its own: the behaviour inserts its
// timers, the watch whitens the body, the texts take their place over the
// fury, the death counts once the player stands, the path advances, a flared
// bolt shrinks, a breach bursts and the fire move's timer runs.
TEST_F(FuryFightTest, TheRootHandsEachStepOnUnderItsGate) {
    // The order here is shared by names and by the ran array below; kSteps comes last so that it
    // is the count of the steps. A new step needs its entry in all three.
    enum Step { kBehaviour, kWatch, kTexts, kDeath, kPath, kBolts, kBreach, kFire, kSteps };
    const char* const names[kSteps] = {"behaviour", "watch", "texts", "death", "path", "bolts", "breach", "fire"};
    struct Case {
        const char* what;
        bool with_boss;
        double behave1;  // -1: absent
        bool death;
        double bezier;
        bool bolt, breach;
        std::vector<Step> ran;
    };
    // Each row lists the steps that must run, in any order; every step not listed must leave its
    // mark untouched. The beaten row is the one in phase 3, so it alone lets the fire move's timer
    // run.
    const std::vector<Case> cases = {
        {"a boss between its moves", true, 0, false, 0, false, false, {kBehaviour, kWatch, kTexts}},
        {"no behaviour phase yet", true, -1, false, 0, false, false, {kWatch, kTexts}},
        {"no boss", false, 0, false, 0, false, false, {}},
        {"beaten: the death runs, the behaviour stops but a running move goes on", true, 3, true, 0, false, false,
         {kDeath, kFire, kWatch, kTexts}},
        {"a path, bolts and a breach", true, 0, false, 1.5, true, true,
         {kBehaviour, kWatch, kTexts, kPath, kBolts, kBreach}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FuryHall f;
        f.started(c.behave1);
        // started() is given -1 here, but the row needs the key to be absent, not negative, so it
        // is taken out again.
        if (c.behave1 < 0) f.frames.working().remove(std::string(kMeBehave1.text));
        // The fire move is chosen with its timer at 0 in every row. Whether the timer moves then
        // depends on the phase and the boss alone.
        f.set_key(kMeMove1, 1);
        f.set_key(kMeMove2, 0);
        f.set_key(kLeapProgress, 0);
        Sprite* b = c.with_boss ? f.boss() : nullptr;
        // The body and the text are made even in the row with no boss, so that idle steps there
        // are due to the missing boss and not to a lack of anything to work on.
        Sprite* s = f.body(900, 1900);
        // Black at first, so a red channel of 255 after the run can only come from the watch.
        tint_with(*s, Color{0, 0, 0, 255});
        Sprite* text = f.make(kTextList, 0, 0, kLayerText);
        set_value(*text, kTextLineId, kFurySeedTextFirst);
        set_value(*text, kTextId, 1);
        // Marks the text as not yet placed; the texts step has run once this value is replaced.
        set_value(*text, kTextViewX, kOffsetNotTaken);
        // The key at 0 already counts as beaten, and the death step then raises it above 0.
        if (c.death) f.set_key(kMeDeath, 0);
        // A rate of 0 leaves the path at rest; 1.5 makes the progress rise from the 0 set above.
        f.set_key(kLeapRate, c.bezier);
        Sprite* bolt = c.bolt ? f.bolt(0, 0, 1) : nullptr;
        if (bolt != nullptr) bolt->set_height(1000);
        // A decoy present in every row: the same height as the real bolt but a neighbouring effect
        // type, so it must not shrink.
        Sprite* not_bolt = f.bolt(0, 0, 1);
        set_value(*not_bolt, kEffectsType, kFuryBoltEffect + 1);
        not_bolt->set_height(1000);
        Sprite* breach = f.make(kObject162List, 0, 0);
        set_value(*breach, kObject162Kind, c.breach ? kObject162KindFuryBreach : -4045);
        run_fury_boss_fight(f.frames);
        // Read straight after a single run. Each entry compares with the starting value set above,
        // so those values and these tests must change together.
        const bool ran[kSteps] = {
            f.has(kMeBehave2),
            s->blend_color.r == 255,
            value(*text, kTextViewX) != kOffsetNotTaken,
            f.key(kMeDeath) > 0,
            f.key(kLeapProgress) > 0,
            bolt != nullptr && bolt->get_scaled_height() < 1000,
            value(*breach, kObject162BreachBurst) == 1,
            f.key(kMeMove2) > 0,
        };
        // Goes through all the steps, not only the listed ones, so a step that runs when its gate
        // is shut fails too.
        for (int step = 0; step < kSteps; ++step) {
            const bool expected = std::find(c.ran.begin(), c.ran.end(), step) != c.ran.end();
            EXPECT_EQ(ran[step], expected) << names[step];
        }
        EXPECT_EQ(not_bolt->get_scaled_height(), 1000) << "only the fury's bolts";
        if (b != nullptr && !c.death) {
            EXPECT_EQ(value(*b, kNpcHealth), 750);
        }
    }
}

TEST_F(FuryFightTest, ThePlayersPunchLetsGoAtFrameNineUnlessTheFuryIsPunched) {
    // Only frame 9 itself releases the player: 8 and 10 on either side must not. Move 7 is the one
    // move tried here that keeps hold, while move 5 does not.
    const struct {
        const char* what;
        const char* animation;
        int frame;
        double move1;
        bool released;
    } cases[] = {
        {"punch at frame 9", "Punch", 9, 0, true},
        {"a running move but the seventh", "Punch", 9, 5, true},
        {"frame 8", "Punch", 8, 0, false},
        {"frame 10", "Punch", 10, 0, false},
        {"another animation", "Idle", 9, 0, false},
        {"the punched move holds the player", "Punch", 9, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FuryHall f;
        f.started();
        f.set_key(kMeMove1, c.move1);
        // The animations are given first, so that the one chosen on the next line exists.
        f.give_player_animations({"Punch", "Idle"});
        f.player_sprite->set_animation(c.animation);
        f.show_player_frame(c.frame);
        set_value(*f.player, kMotherStop, 1);
        run_fury_boss_fight(f.frames);
        EXPECT_EQ(value(*f.player, kMotherStop), c.released ? 0 : 1);
    }
}

// The bar's items of kinds 7 to 10 show the fury's health from zeroed
// counters; the box (kind 11) is left alone.
TEST_F(FuryFightTest, TheBossBarShowsTheFurysHealth) {
    started();
    // Different from the maximum of 750, so a bar that mixed up the two values would fail.
    set_value(*boss(), kNpcHealth, 420);
    Sprite* bar = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    Sprite* box = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*box, kHudItemKind, kHudKindBossBox);
    // Leftover counts from other code: the bar must come out right although both globals start at
    // 99 and not at 0.
    set_global(frames, kGlobalCounter, 99);
    set_global(frames, kGlobalScratch3, 99);
    run_fury_boss_fight(frames);
    EXPECT_EQ(value(*bar, kBossBarHealth), 420);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 750);
    EXPECT_EQ(value(*box, kBossBarHealth), 0);
}

// ---------------------------------------------------------------------------
// The royal ally.

TEST_F(FuryFightTest, TheRoyalsActorBecomesOneAllyAtTheRoyalsSprite) {
    started();
    // The fractions show how the ally's place is derived: 700.75 becomes 700 and 1200.5 becomes
    // 1200, so they are cut off; rounding would give 701.
    make(kRoyalList, 700, 1200, kLayerSprites)->set_position(700.75, 1200.5);
    Sprite* actor = make(kDemoList, 10, 10);
    set_value(*actor, kDemoId, 1);
    Sprite* other = make(kDemoList, 10, 10);
    set_value(*other, kDemoId, 2);
    run_fury_boss_fight(frames);
    EXPECT_TRUE(is_destroyed(*actor));
    EXPECT_FALSE(is_destroyed(*other)) << "only the royal's actor";
    EXPECT_EQ(key(kRoyalBang), 0);
    settle();
    const std::vector<Sprite*> allies = npcs(kRoyalAgent);
    ASSERT_EQ(allies.size(), 1u);
    EXPECT_EQ(allies[0]->exact_x, 700);
    EXPECT_EQ(allies[0]->exact_y, 1200);
    EXPECT_EQ(layer_index_of(*allies[0]), kLayerSprites);
    EXPECT_EQ(value(*allies[0], kNpcDirection), -1);
    EXPECT_EQ(value(*allies[0], kNpcNotEnemy), 1);

    // A value other than 0, so that a second insertion of 0 on the next run would show.
    set_key(kRoyalBang, 250);
    run_fury_boss_fight(frames);
    settle();
    EXPECT_EQ(npcs(kRoyalAgent).size(), 1u) << "the actor is gone, so no second ally";
    EXPECT_EQ(key(kRoyalBang), 250) << "inserted, never reset";
}

TEST_F(FuryFightTest, TheAllysModeIsClearedAndHeSummonsOrLeaves) {
    // The last two columns are the outcomes. Summoning needs floor 3 and no charged elevator; a
    // beaten fury overrides both outcomes, and the ally is destroyed instead.
    const struct {
        const char* what;
        bool saved_mode;
        double floor;
        bool charged_vator, death;
        bool summons, leaves;
    } cases[] = {
        {"on the lowest floor he summons", true, 3, false, false, true, false},
        {"on another floor he waits", true, 2, false, false, false, false},
        {"the charged elevator sends him away", true, 3, true, false, false, true},
        {"no saved mode is made", false, 1, false, false, false, false},
        {"a beaten fury takes him away", true, 3, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FuryHall f;
        f.started();
        f.set_key(kMeFloor, c.floor);
        if (c.charged_vator) f.set_key(kChargedVator, 1);
        if (c.death) f.set_key(kMeDeath, 5);
        Hashtable& saved = progress(f.frames).table();
        // The saved mode starts as following, so clearing it to 0 is visible. In the beaten row it
        // must stay as it was.
        if (c.saved_mode) saved.insert_double("101mode", kAgentFollow);
        // The same parts in the opposite order: a key built the wrong way round would change this
        // 4.
        saved.insert_double("mode101", 4);
        // A summon leaves this global at 0; the 7 surviving shows that no summon ran.
        set_global(f.frames, kGlobalCounter, 7);
        Sprite* ally = f.make(kNpcList, 300, 1900, kLayerSprites);
        set_value(*ally, kNpcType, kRoyalAgent);
        Sprite* royal = f.make(kRoyalList, 300, 1900, kLayerSprites);
        royal->set_animation("Default");
        f.set_key(kRoyalBang, 0);
        run_fury_boss_fight(f.frames);
        EXPECT_EQ(saved.has_key("101mode"), c.saved_mode);
        if (c.saved_mode) {
            EXPECT_EQ(saved.get_number("101mode"), c.death ? kAgentFollow : 0);
        }
        EXPECT_EQ(saved.get_number("mode101"), 4) << "the key reads type, then mode";
        // Only the summon counts "royalbang"; only leaving runs his sprite.
        EXPECT_EQ(f.key(kRoyalBang), c.summons ? 1 : 0);
        EXPECT_EQ(global(f.frames, kGlobalCounter), c.summons ? 0 : 7);
        EXPECT_EQ(royal->is_animation("Run"), c.leaves);
        EXPECT_EQ(is_destroyed(*ally), c.death);
    }
}

// ---------------------------------------------------------------------------
// The move dispatcher.

// Each move shows itself on its first tick: the fire and the leap by the
// body's pose, the slam by its glow, the punch by turning to the player,
// the recovery by the fury's weaknesses going down, the jump by the floor
// it keeps; the seventh by the fury's hurt pose.
TEST_F(FuryFightTest, TheDispatcherRunsTheMoveOfItsNumberAndRestoresTheWeaknesses) {
    const char* const moves[] = {"fire", "leap", "slam", "punch", "recover", "jump", "punched"};
    // 0, 5.5 and 8 match no move. 5.5 also shows that the number is compared exactly: it must run
    // neither move 5 nor move 6, yet the weaknesses are still restored.
    for (double move : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 5.5, 6.0, 7.0, 8.0}) {
        SCOPED_TRACE(move);
        FuryHall f;
        f.moving(move);
        Sprite* b = f.fury(900, 1900);
        // Starts away from the open set, so that the restoring shows. Moves 6 and 7 end with this
        // same string, move 5 with its own, and the other numbers with the open one.
        set_string(*b, kNpcStrWeaknesses, kWeaknessesDeflectAll);
        run_fury_boss_fight(f.frames);
        const bool ran[] = {
            f.first_body().is_animation("Fury Fire"),
            f.first_body().is_animation("Fury Leap"),
            !f.made_effects(kPlacedMarkEffect).empty(),
            value(*b, kNpcDirection) == -1 && f.first_body().is_animation("Fury Idle"),
            string(*b, kNpcStrWeaknesses) == kWeaknessesPassThrough,
            f.key(kMeMove5) == 1900 && value(*b, kNpcEnabled) == 0,
            f.first_body().is_animation("Fury Hurt"),
        };
        // The entry at index i belongs to move i + 1, so for move 3 only index 2, the slam, may be
        // true; for 0, 5.5 and 8 none may.
        for (std::size_t i = 0; i < std::size(moves); ++i) {
            EXPECT_EQ(ran[i], move == static_cast<double>(i + 1)) << moves[i];
        }
        const char* expected = kWeaknessesOpen;
        if (move == 5) expected = kWeaknessesPassThrough;
        if (move == 6 || move == 7) expected = kWeaknessesDeflectAll;
        EXPECT_EQ(string(*b, kNpcStrWeaknesses), expected);
    }
}

TEST_F(FuryFightTest, TheDispatcherRunsOnlyInTheMovePhaseWithABoss) {
    // Each pair lacks one condition: phase 1 has a boss but is not the move phase, and phase 3 has
    // no boss.
    for (const auto& [behave1, with_boss] : {std::pair{1.0, true}, std::pair{3.0, false}}) {
        FuryHall f;
        f.started(behave1);
        f.set_key(kMeMove1, 1);
        f.set_key(kMeMove2, 0);
        if (with_boss) f.boss();
        run_fury_boss_fight(f.frames);
        EXPECT_EQ(f.key(kMeMove2), 0) << "the fire move's timer stays, phase " << behave1;
    }
}

// Time off the player's floor counts while a move runs, in the first
// encounter only.
TEST_F(FuryFightTest, TheDispatcherCountsTimeOffThePlayersFloor) {
    const struct {
        bool second;
        double floorx, after;
    } cases[] = {{false, 1, 11}, {false, -1, 11}, {false, 0, 10}, {true, 1, 10}};
    for (const auto& c : cases) {
        FuryHall f;
        // Phase 3 is the move phase, without which the dispatcher would not run and nothing would
        // be counted.
        f.started(3);
        if (c.second) f.set_key(kSecondFight, 1);
        f.set_key(kMeFloorX, c.floorx);
        f.set_key(kMeBehave2, 10);
        f.boss();
        run_fury_boss_fight(f.frames);
        EXPECT_NEAR(f.key(kMeBehave2), c.after, 1e-9) << c.second << " " << c.floorx;
    }
}

}  // namespace fury_fight_test
