// The tower boss's stages 1 and 2 (his clocks and attack choice, his step
// with the dodges, the parry, the stagger and its hits, stage 2's
// reactions and the defeat) and his third stage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace silver_duel_test {

using tower_mountain_test::TowerMountainFixture;

using level_frame::Draws;
using level_frame::seed_for;
using level_frame::TestSoundBank;
using level_frame::Sounds;
using Place = std::pair<double, double>;

// Test bed for the boss's fight. It builds a small level with a player, the boss and his separate
// picture, runs single routines of the fight on them and leaves the outcome in shared number
// stores, sprite values and lists of newly made sprites. A test calls fight() to put a stage under
// way, overrides clocks and flags with set(), runs step(), timers() or one routine through
// as_boss(), and reads the results. Tables call fresh() and then fight() for each case, in that
// order, because fresh() destroys the boss and empties the stores.
class SilverDuelTest : public ::testing::Test, public TowerMountainFixture {
protected:
    // The animations are installed before the boss, his picture or an effect is made from those
    // lists. Their frames are chosen by the tests with force_frame(), so a phase that waits for a
    // frame is reached directly. The effects get 40 because the checks read frames as high as 39.
    SilverDuelTest() {
        level_frame::install_test_content({
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kSilverList, level_frame::still_animations(
                              {"Default", "Walk", "Underswing", "Overswing", "Stab", "Stumble", "Block"}, 20)},
            {kDemoList, level_frame::still_animations({"Default"}, 20)},
            {kHudItemList, level_frame::still_animations({"Default"}, 40)},
            // The warning marker is held on frame 33.
            {kEffectsList, level_frame::still_animations({"Default", "Default2"}, 40)},
        });
        set_flag(frames, LevelFlag::kSilverFight, true);
        // The player starts 1400 pixels to the left of fight()'s boss, faces right towards him and
        // is in the air. Being in the air keeps the close counter out of a test that does not want
        // it, since that answers only a player on the ground. Tests that turn the boss to the
        // player rely on this place too: they expect a direction of -1.
        player->set_position(1200, 512);
        set_value(*player, kMotherDirection, 1);
        set_value(*player, kMotherAir, 1);
        init_parameter_keys(frames);
        // These are the numbers that the expected sound lists below name. A check for another
        // sound needs its number added here as well.
        bank.hear(frames, {20, 23, 31, 63, 74, 78, 80, 83});
    }

    // Stage 1 or 2 under way: the set-up's keys, the walls set, the boss
    // of 40 by 70 at x on his line 512 facing right, and his picture shown.
    void fight(double stage, double x = 2600) {
        // The stage is kept in the progress store and not in the working store. That is why
        // fresh() has to clear both, and why the keys below, which the defeat wipes, are written
        // to a different store.
        progress(frames).insert(kWatchmanBattle, stage);
        Store w = working(frames);
        // kSilverBehave selects what he does: 0 stands, -1 walks, 1 attacks, 2 staggers, 3 blocks.
        // The two kSilverAtk keys change their meaning with it. kSilverAtk1 is the wander clock
        // while he stands, the attack's kind in an attack (0 underswing, 1 overswing, 2 stab) and
        // the clock of the block. kSilverAtk2 keeps the wander draw while he stands and is the
        // clock of an attack or a stagger. A test must therefore set them to suit the state it
        // chooses.
        const std::pair<StoreKey, double> keys[] = {
            {kSilverLine, 512},   {kSilverBehave, 0},    {kSilverAtk1, 0},        {kSilverAtk2, 0},
            {kSilverAttack, 0},   {kSilverForceAttack, 0}, {kSilverLeftWall, 2208}, {kSilverRightWall, 3168},
            {kSilverNoDodge, 0},  {kSilverHasDodged, 0}, {kSilverBlockable, 0},   {kSilverNoHeadBlock, 0},
            {kSilverGotHurt, 0},  {kSilverGotHurt2, 0},  {kSilverSafeDodges, 0},  {kSilverLifeMax, 4},
            {kSilverLife, 4},
        };
        for (const auto& [key, value] : keys) w.insert(key, value);
        boss = npc(kSilverBossNpc, static_cast<int>(x), 512);
        boss->set_width(40);
        boss->set_height(70);
        // His place is held twice, in these values and in the sprite itself, and the two can
        // differ within a tick. A landing writes kNpcX first, so the overswing's flash still
        // appears at the sprite's old x of 2600 while kNpcX is already 2500.5.
        set_value(*boss, kNpcX, x);
        set_value(*boss, kNpcY, 512);
        set_value(*boss, kNpcDirection, 1);
        set_value(*boss, kNpcHealth, 850);
        set_value(*boss, kNpcMaxHealth, 850);
        // Visibility, animation and frame belong to this second sprite, not to the boss. The
        // routines read its frame to decide when a blow lands, so forcing a frame here is how a
        // test picks the moment.
        picture = make(kSilverList, static_cast<int>(x), 512, kLayerSprites);
        picture->set_animation("Default");
    }
    // A new case of a table: what the last one made is gone, the stores
    // hold only the fixture's keys, and each once marker may act again.
    void fresh() {
        // Sprites outlive a case, so a leftover trail, marker or hit box would be found by the
        // next one. The player, the camera and the globals are not reset here: a case that depends
        // on them has to set them itself.
        for (int list : {kNpcList, kSilverList, kRandomsList, kEffectsList, kHudItemList, kDemoList}) {
            each_instance(frames, list, [](Sprite& o) { o.destroy(); });
        }
        next_tick();
        // Moving the loop count on is what lets the once markers act again. Without it a step that
        // acts once could stay silent in the second case of a table.
        ++frames.loop_count;
        frames.working().clear();
        progress(frames).table().clear();
        // Clearing removed the fixture's own keys as well, so they are put back before a routine
        // runs. kTower also serves the defeat test, which looks for its absence to see that the
        // whole store was emptied.
        Store w = working(frames);
        w.insert(kTower, 1);
        w.insert(kBaseFxVolume, 1);
        init_parameter_keys(frames);
        // The defeat turns this flag off, so a case that follows one needs it raised again.
        set_flag(frames, LevelFlag::kSilverFight, true);
        // Sounds heard in the last case are forgotten, or they would be counted in the next
        // comparison with heard().
        TestSoundBank::reset_channels();
    }
    void set(StoreKey k, double x) { working(frames).set(k, x); }
    double key(StoreKey k) { return working(frames).number(k); }
    // Some keys speak by being there and not by their number. The stab test inserts
    // kSilverHitNormal with the value 0 and still gets a forced stab, which a check through key()
    // alone could not tell from a key that is absent.
    bool has(StoreKey k) { return working(frames).has(k); }

    // A routine of the fight, run as the stage's group runs it: with the
    // NPCs narrowed to the boss.
    void as_boss(const std::function<void(Frames&)>& routine) {
        // What an earlier routine narrowed must not carry over, so each of these lists is selected
        // in full again before the NPCs are narrowed to the boss.
        for (int list : {kNpcList, kSilverList, kRandomsList, kEffectsList, kDemoList}) frames.list(list).select_all();
        narrow(frames, kNpcList, is_silver_boss, [&] { routine(frames); });
    }
    void timers() { as_boss(update_silver_timers); }
    void step() { as_boss(update_silver_boss); }
    // The clocks run before the step. An attack that timers() chooses therefore plays its first
    // phase in the same tick, and leaves its own clock at 1 instead of 0. The other way round it
    // would start a tick later.
    void tick() {
        timers();
        step();
    }

    // A hit box of the player's at (x, y), of that attack kind.
    Sprite* hit_box(double x, double y, double kind = kWrenchSwing) {
        // kRandomsValue3 says whom the box hurts and kRandomsValue6 which attack it belongs to.
        // The place is cut to whole pixels, so a test that needs an exact edge should pass whole
        // numbers.
        Sprite* box = make(kRandomsList, static_cast<int>(x), static_cast<int>(y), kLayerSprites);
        set_value(*box, kRandomsValue3, kHitEnemies);
        set_value(*box, kRandomsValue6, kind);
        set_value(*box, kRandomsDamageType, kDamageTypeMelee);
        return box;
    }
    // The hit boxes aimed at the player made since the last commit.
    int player_hit_boxes() {
        // Boxes that a test made with hit_box() aim at enemies, so they stay out of this count
        // even though they lie in the same list.
        int n = 0;
        for (Sprite* box : made(kRandomsList)) n += value(*box, kRandomsValue3) == kHitPlayer;
        return n;
    }
    // The key holds the x where a dash is to end, and its presence shows that a dash was asked
    // for. These tests do not wait for the movement: they insert kSilverDashDoneX by hand to
    // report that the dash has arrived, and the next step reads it.
    bool dash_started() { return has(kSilverDashX2); }

    // Both pointers refer to sprites of the level's lists. After fresh() they point to destroyed
    // ones until fight() assigns new ones, so they must not be used in between.
    Sprite* boss = nullptr;
    Sprite* picture = nullptr;
    TestSoundBank bank;
};

// ---------------------------------------------------------------------------
// Standing, walking and the attack's choice.

TEST_F(SilverDuelTest, TheFirstTickSetsTheWallsOfTheStageAndShowsTheBarOnce) {
    // A left wall of 0 is what the first tick looks for: timers() then sets both walls, the left
    // one at 2320 in stage 2 and 2208 in stage 1, and makes the bar. The wander clock at -90 is
    // far below the 30 at which he draws for a walk, so no walk mixes in.
    for (double stage : {1.0, 2.0}) {
        fresh();
        fight(stage);
        set(kSilverLeftWall, 0);
        set(kSilverAtk1, -90);
        timers();
        const std::size_t bar = made(kHudItemList).size();
        EXPECT_GT(bar, 0u);
        EXPECT_EQ(key(kSilverLeftWall), stage == 2 ? 2320 : 2208);
        EXPECT_EQ(key(kSilverRightWall), 3168);
        // There is no next_tick() between the two calls, so made() still holds what the first one
        // made. An equal size then proves that the second call added nothing.
        timers();
        EXPECT_EQ(made(kHudItemList).size(), bar) << "the bar is shown on the first tick only";
        next_tick();
    }
}

TEST_F(SilverDuelTest, ThePlayersTurnedBackSpeedsOnlyTheWanderClock) {
    fight(1);
    player->set_position(2000, 512);
    for (double facing : {1.0, -1.0}) {
        set(kSilverAtk1, 0);
        set(kSilverAttack, 0);
        // Both clocks gain 1 in a tick. The player at 2000 has the boss at 2600 on his right, so a
        // facing of -1 turns his back on him and adds 400 / 60 to the wander clock: 1 + 6.67 =
        // 7.67. The attack clock still gains only 1.
        set_value(*player, kMotherDirection, facing);
        timers();
        const bool away = facing == -1;  // the boss stands to his right
        EXPECT_NEAR(key(kSilverAtk1), away ? 1 + 400.0 / 60 : 1, 1e-9) << facing;
        EXPECT_NEAR(key(kSilverAttack), 1, 1e-9) << facing;
    }
}

TEST_F(SilverDuelTest, AWanderDrawOf20StartsTheWalkOnTheSameTick) {
    fight(1);
    set(kSilverAtk1, 30);
    // seed_for() looks for a seed that gives the listed results in order, each pair being the
    // range of a draw and the number wanted. Here the next random(400) yields 20. A routine that
    // gains, loses or reorders a draw breaks such a test even if its outcome seems the same.
    random_seed = seed_for({{400, 20}});
    timers();
    EXPECT_EQ(key(kSilverBehave), -1);
    EXPECT_TRUE(picture->is_animation("Walk"));
    // Walking starts within the tick of the draw, at 30 pixels a second, which makes 30 / 60 = 0.5
    // pixels to the right.
    EXPECT_NEAR(value(*boss, kNpcX), 2600 + 30.0 / 60, 1e-9) << "he walks along his facing at once";

    // The top of the draw, 399, leaves him standing with it.
    fresh();
    fight(1);
    set(kSilverAtk1, 30);
    random_seed = seed_for({{400, 399}});
    timers();
    EXPECT_EQ(key(kSilverBehave), 0);
    // A draw that starts no walk stays in kSilverAtk2 while he stands.
    EXPECT_EQ(key(kSilverAtk2), 399);
}

TEST_F(SilverDuelTest, AChosenAttackPlaysItsFirstPhaseOnTheSameTick) {
    fight(1);
    set(kSilverAttack, 99.5);
    tick();
    EXPECT_EQ(key(kSilverBehave), 1);
    EXPECT_EQ(key(kSilverAtk2), 1) << "the attack's clock ran once";
    // The clock went from 99.5 past 100, which chooses an attack, and was then set back to 100
    // minus a draw of 0 to 199. No seed is fixed here, so the check holds only the upper limit.
    EXPECT_LE(key(kSilverAttack), 100);
}

TEST_F(SilverDuelTest, TheDrawPicksTheAttackByStage) {
    // The draws are listed in the order the routine takes them: first the one that sets the attack
    // clock back, then those for the kind. The field forced is the count of underswings already
    // made in a row, kept in kSilverForceAttack, and kind is the number expected in kSilverAtk1
    // afterwards.
    struct Case {
        double stage;
        double forced;
        Draws draws;
        double kind;
    };
    const Case cases[] = {
        {1, 0, {{200, 50}, {2, 0}}, 0},
        {1, 0, {{200, 50}, {2, 1}}, 1},
        // A third underswing in a row becomes an overswing.
        {1, 2, {{200, 50}, {2, 0}}, 1},
        {2, 0, {{200, 50}, {3, 0}}, 0},
        {2, 0, {{200, 50}, {3, 1}}, 1},
        // Half the stabs are drawn again between the swings.
        {2, 0, {{200, 50}, {3, 2}, {2, 1}}, 2},
        {2, 0, {{200, 50}, {3, 2}, {2, 0}, {2, 1}}, 1},
        {2, 0, {{200, 50}, {3, 2}, {2, 0}, {2, 0}}, 0},
        // The attack clock set back by the top of its draw.
        {1, 0, {{200, 199}, {2, 0}}, 0},
    };
    for (const Case& c : cases) {
        fresh();
        fight(c.stage);
        set(kSilverAtk1, -90);
        set(kSilverAttack, 100);
        set(kSilverForceAttack, c.forced);
        // Traced for the third row: 50 sets the clock to 100 - 50 = 50, then random(2) gives 0, an
        // underswing. With two of them already counted it becomes an overswing, 1, and the count
        // goes back to 0. In stage 2 the draw is random(3), and a 2 is confirmed as a stab only
        // when random(2) gives 1; on a 0 another random(2) decides between the swings.
        random_seed = seed_for(c.draws);
        timers();
        EXPECT_EQ(key(kSilverBehave), 1) << "stage " << c.stage;
        EXPECT_EQ(key(kSilverAtk1), c.kind) << "stage " << c.stage << ", draw " << c.draws[1].second;
        // A draw of 50 leaves 50 and the top draw of 199 leaves -99, so the wait for the next
        // attack can be almost twice as long as one from 0.
        EXPECT_EQ(key(kSilverAttack), 100 - c.draws[0].second);
        // Only stage 1 is held to this count: an underswing raises it by one and an overswing
        // clears it.
        if (c.stage == 1) { EXPECT_EQ(key(kSilverForceAttack), c.kind == 1 ? 0 : c.forced + 1); }
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Dodges.

TEST_F(SilverDuelTest, AWrenchHitVanishesHimBehindThePlayerInsideTheWalls) {
    struct Case {
        double player_x;
        double facing;
        double target;
    };
    // The target lies 112 pixels behind the player's back. For 2700 facing right that is 2700 -
    // 112 = 2588. At 2300 the same sum gives 2188, beyond the left wall at 2208, so the other side
    // is taken: 2300 + 112 = 2412. At 3100 facing left, 3212 passes the right wall at 3168, which
    // leaves 3100 - 112 = 2988.
    const Case cases[] = {
        {2700, 1, 2588},   // behind the player, who faces right
        {2700, -1, 2812},  // behind him as he faces left
        {2300, 1, 2412},   // past the left wall: before him instead
        {3100, -1, 2988},  // past the right wall: behind him on the left
    };
    for (const Case& c : cases) {
        fresh();
        fight(1);
        player->set_position(c.player_x, 400);
        set_value(*player, kMotherDirection, c.facing);
        // The box lies right on the boss. A wrench hit that reaches him while he stands starts a
        // dodge, which is an underswing that skips its wind-up and has its clock at 80 by the end
        // of the step.
        hit_box(2600, 512);
        step();
        EXPECT_EQ(key(kSilverBehave), 1) << c.player_x;
        EXPECT_EQ(key(kSilverAtk1), 0);
        EXPECT_EQ(key(kSilverAtk2), 80) << "the underswing vanishes on the same tick";
        EXPECT_EQ(key(kSilverHasDodged), 1);
        EXPECT_FALSE(picture->is_visible());
        EXPECT_EQ(key(kSilverDashX2), c.target) << c.player_x;
        next_tick();
    }
}

TEST_F(SilverDuelTest, NoWrenchDodgeDuringAStabWhileHiddenOrBeforeTheWanderClock) {
    // The field atk1 is both the value for kSilverAtk1 and a switch for the set-up. A 2 puts him
    // into a stab with its clock at 100; the other values leave him standing, where the same key
    // is the wander clock. Each row changes one condition that forbids the dodge, while the hit
    // box stays the same.
    struct Case {
        const char* why;
        double atk1;
        bool shown;
        double no_dodge;
    };
    const Case cases[] = {
        {"stab", 2, true, 0},
        {"hidden", 0, false, 0},
        {"wander clock below 0", -10, true, 0},
        {"no dodge", 0, true, 1},
    };
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, c.atk1 == 2 ? 1 : 0);
        set(kSilverAtk2, c.atk1 == 2 ? 100 : 0);
        set(kSilverAtk1, c.atk1);
        set(kSilverNoDodge, c.no_dodge);
        // Hiding the picture is enough to make him untouchable for this step: there is no dodge,
        // and kNpcStompable goes from -1 to 0.
        picture->set_visible(c.shown);
        hit_box(2600, 512);
        step();
        EXPECT_EQ(key(kSilverHasDodged), 0) << c.why;
        EXPECT_FALSE(dash_started()) << c.why;
        EXPECT_EQ(value(*boss, kNpcStompable), c.shown ? -1 : 0) << "hidden, he may not be stomped on either";
    }
}

TEST_F(SilverDuelTest, TheSmackdownWithinReachDodgesEvenABlockButNotAStagger) {
    // The values are states: standing (0) and blocking (3) must both end in a dodge, which shows
    // as an attack (1), while a stagger (2) must go on. Only for the block is kSilverAtk1 given
    // 50, since there it is the block's clock.
    for (double behave : {0.0, 3.0, 2.0}) {
        fresh();
        fight(2);
        set(kSilverBehave, behave);
        set(kSilverAtk1, behave == 3 ? 50 : 0);
        set(kSilverAtk2, 1);
        set(kSilverLife, 3);
        // The player is 64 pixels to the boss's side and 112 above him, close enough to count. The
        // 100 in kMotherMove2 is how far the pound has got; the stagger's bounce is tested with
        // 99, which is still too early there.
        player->set_position(2664, 400);
        set_value(*player, kMotherMove1, kStateGroundPound);
        set_value(*player, kMotherMove2, 100);
        step();
        EXPECT_EQ(key(kSilverHasDodged), behave == 2 ? 0 : 1) << behave;
        EXPECT_EQ(key(kSilverBehave), behave == 2 ? 2 : 1) << behave;
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheCloseCounterStrikesAtOnceOnlyAtAPlayerOnTheGround) {
    for (double air : {0.0, 1.0}) {
        fresh();
        fight(1);
        // The player stands 60 pixels to the boss's left. Only kMotherAir differs between the two
        // runs, so the place and the distance alone do not set off the counter.
        player->set_position(2540, 512);
        set_value(*player, kMotherAir, air);
        step();
        if (air == 0) {
            EXPECT_EQ(key(kSilverBehave), 1);
            // At 500 the underswing has landed and strikes, so the counter skips the wind-up, the
            // vanishing and the dash. The check allows more than 500 because the swing may run on
            // within the same step.
            EXPECT_GE(key(kSilverAtk2), 500);
            EXPECT_EQ(key(kSilverNoDodge), 1);
            EXPECT_TRUE(picture->is_animation("Underswing"));
            EXPECT_EQ(picture->get_frame(), 5);
            EXPECT_EQ(value(*boss, kNpcDirection), -1) << "turned to the player";
        } else {
            EXPECT_EQ(key(kSilverBehave), 0);
        }
        next_tick();
    }
}

TEST_F(SilverDuelTest, StageOnesFirstEightDodgesEndWithoutAStrike) {
    // This is the count before the dodge. With 7 the eighth dodge ends with him standing and
    // raises the count to 8. With 8 the ninth goes on into the strike at clock 500, and the count
    // stays at 8, so later dodges strike too.
    for (double safe : {7.0, 8.0}) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk2, 100);
        set(kSilverHasDodged, 1);
        set(kSilverSafeDodges, safe);
        picture->set_visible(false);
        // The dash is reported as done at 1400, where he then reappears. The player is still at
        // the fixture's 1200, on his left, hence the direction of -1.
        working(frames).insert(kSilverDashDoneX, 1400);
        step();
        if (safe < 8) {
            EXPECT_EQ(key(kSilverBehave), 0);
            EXPECT_EQ(key(kSilverSafeDodges), 8);
            EXPECT_TRUE(picture->is_visible());
            EXPECT_EQ(value(*boss, kNpcX), 1400);
            EXPECT_EQ(value(*boss, kNpcDirection), -1);
        } else {
            EXPECT_EQ(key(kSilverBehave), 1);
            EXPECT_EQ(key(kSilverAtk2), 500) << "the ninth lands and strikes";
            EXPECT_EQ(key(kSilverSafeDodges), 8);
            EXPECT_EQ(picture->get_frame(), 2);
        }
        working(frames).remove(kSilverDashDoneX);
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// The swings' blows, the parry and the stagger.

TEST_F(SilverDuelTest, ABlockedBlowMakesNoHitBox) {
    for (bool blocked : {false, true}) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk2, 500);
        set(kSilverBlockable, 10);
        // Both runs have the block window open, the wrench state set and kWrenchAttacked present,
        // so the facing alone decides. The boss is on the right: 1 looks at him and blocks, -1
        // looks away and is struck.
        set_value(*player, kMotherDirection, blocked ? 1 : -1);  // toward the boss on his right
        set_value(*player, kMotherMove1, kStateWrenchAttack);
        working(frames).insert(kWrenchAttacked, 1);
        picture->set_animation("Underswing");
        // The underswing strikes on frame 6. Forcing it, with the clock already at 500, reaches
        // the blow in a single step.
        picture->force_frame(6);
        step();
        EXPECT_EQ(player_hit_boxes(), blocked ? 0 : 1) << blocked;
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheParryWindowLiesMostlyInFrontOfHim) {
    struct Case {
        double boss_facing;
        double dx;
        double dy;  // from his middle, 477
        bool parries;
    };
    // The rows walk along the edges of the window. Facing right it takes offsets from -96 up to
    // 149, while -97 and 150 fall outside. Facing left it is turned round, so 95 is in and 96 is
    // out. Upwards -72 counts and downwards 72 does not. The left and upper edges thus belong to
    // the window, and the right and lower ones do not.
    const Case cases[] = {
        {1, 100, 0, true},   {1, -100, 0, false}, {1, 149, 0, true},   {1, 150, 0, false},
        {1, -96, 0, true},   {1, -97, 0, false},  {-1, -100, 0, true}, {-1, 100, 0, false},
        {-1, 95, 0, true},   {-1, 96, 0, false},  {1, 0, -72, true},   {1, 0, 72, false},
    };
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk1, 1);
        set(kSilverBlockable, 10);
        set_value(*boss, kNpcDirection, c.boss_facing);
        // A parry needs the two to face each other, so the player always gets the opposite
        // direction here and only the place of the box is left to decide.
        set_value(*player, kMotherDirection, -c.boss_facing);
        hit_box(2600 + c.dx, 477 + c.dy);
        // The check is run by itself. Through step() the stagger would begin in the same tick, and
        // its changes would mix with those of the parry.
        as_boss(check_silver_parry);
        EXPECT_EQ(key(kSilverBehave), c.parries ? 2 : 1) << c.boss_facing << " " << c.dx << " " << c.dy;
        if (c.parries) { EXPECT_EQ(key(kSilverNoDodge), 1); }
        next_tick();
    }
}

TEST_F(SilverDuelTest, FacingTheSameWayNeverParries) {
    fight(1);
    set(kSilverBehave, 1);
    set(kSilverBlockable, 10);
    set_value(*player, kMotherDirection, 1);
    // The box is 20 pixels before the boss at the height of his middle, within the window, and the
    // window is open. Equal facings are what turns the parry down.
    hit_box(2620, 477);
    as_boss(check_silver_parry);
    EXPECT_EQ(key(kSilverBehave), 1);
}

TEST_F(SilverDuelTest, EachHitInTheStaggerCostsALifeAndRestartsItsClock) {
    fight(1);
    set(kSilverBehave, 2);
    set(kSilverAtk2, 120);
    // Life falls from fight()'s 4 to 3 and then 2. The second hit finds the clock at 66; without a
    // restart it would read 67 afterwards, so the repeated 66 shows that each hit sets it back to
    // 65.
    for (double life : {3.0, 2.0}) {
        set_value(*boss, kNpcLastDamage, 40);
        step();
        EXPECT_EQ(key(kSilverLife), life);
        EXPECT_EQ(key(kSilverAtk2), 66) << "back at 65, then one tick on";
        EXPECT_EQ(value(*boss, kNpcLastDamage), 0);
        EXPECT_EQ(key(kSilverGotHurt2), 1);
        next_tick();
    }
}

TEST_F(SilverDuelTest, AParriedSwingStaggersOnTheSameTickAndComesBackToTheWall) {
    fight(1);
    set(kSilverBehave, 1);
    set(kSilverAtk1, 1);
    set(kSilverAtk2, 330);
    set(kSilverNoDodge, 1);
    set(kSilverBlockable, 10);
    set_value(*player, kMotherDirection, -1);
    player->set_position(2700, 512);
    // The box is 50 pixels before him at his middle, inside the parry window. The kSilverNoDodge
    // set above matters: without it the same wrench hit could set off a dodge instead of reaching
    // the parry.
    hit_box(2650, 477);
    step();
    EXPECT_EQ(key(kSilverBehave), 2);
    EXPECT_GT(key(kSilverAtk2), 1) << "the stagger started on the same tick";
    EXPECT_TRUE(picture->is_animation("Stumble"));
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 25);
    EXPECT_EQ(made(kEffectsList).empty(), false) << "the piece and the puff";

    // Without the piece he stays; at 235 he dashes back to the wall on his
    // side of the camera's x (640 here, so the right one).
    next_tick();
    // The stagger follows a flying piece if it finds one and leaves with it, as the flight test
    // further down shows at 150. With the effects gone he stays until the return at 235.
    each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
    next_tick();
    set(kSilverAtk2, 234.5);
    step();
    // One tick takes 234.5 to 235.5, past 235, and the clock jumps to 245. The jump leaves the
    // threshold behind, so the dash home is asked for once. He then waits there until the dash's
    // end is reported.
    EXPECT_EQ(key(kSilverAtk2), 245);
    EXPECT_EQ(key(kSilverDashX2), 3168);
    working(frames).insert(kSilverDashDoneX, 3168);
    step();
    EXPECT_EQ(key(kSilverBehave), 0);
    EXPECT_EQ(value(*boss, kNpcX), 3168);
    EXPECT_EQ(value(*boss, kNpcY), 512);
}

TEST_F(SilverDuelTest, TheOverswingLandsBesideThePlayerKeptInsideTheWalls) {
    struct Case {
        double boss_x;
        double player_x;
        double target;
    };
    // The landing is 96 pixels from the player, first on the side where the boss already is: 2800
    // - 96 = 2704. For the second row 2400 - 96 = 2304 is still right of the wall at 2208 but too
    // near to it, so 2400 + 96 = 2496 is taken. In the third 3000 + 96 = 3096 is too near to 3168,
    // which leaves 2904.
    const Case cases[] = {
        {2600, 2800, 2704},  // 96 pixels from the player on the boss's side
        {2300, 2400, 2496},  // too near the left wall: on his other side
        {3100, 3000, 2904},  // too near the right wall: on his other side
    };
    for (const Case& c : cases) {
        fresh();
        fight(1, c.boss_x);
        set(kSilverBehave, 1);
        set(kSilverAtk1, 1);
        player->set_position(c.player_x, 512);
        step();
        EXPECT_EQ(key(kSilverDashX2), c.target) << c.boss_x;
        EXPECT_EQ(key(kSilverDashFast), 1);
        EXPECT_FALSE(picture->is_visible());
    }
}

// ---------------------------------------------------------------------------
// The swings' phases, each driven from the clock value that reaches it.

// The marker over the picture: a placed mark on frame 33 at the picture's x,
// twice its height above it, naming the boss.
void expect_marker(const Sprite& boss, const Sprite& picture, const std::vector<Sprite*>& made, double x) {
    const Sprite* marker = nullptr;
    for (const Sprite* e : made) {
        if (value(*e, kEffectsType) == kPlacedMarkEffect) marker = e;
    }
    // An ASSERT leaves only this helper and not the test that called it. It is here so that the
    // checks below do not read through a null pointer; the calling test still runs on to its next
    // line.
    ASSERT_NE(marker, nullptr);
    // The caller passes x because the marker's value is not simply the landing place: for a
    // landing at 2500.5 the overswing's test expects 2501.
    EXPECT_EQ(value(*marker, kEffectsX), x);
    EXPECT_EQ(value(*marker, kEffectsY), picture.exact_y - 2 * picture.get_scaled_height());
    EXPECT_EQ(value(*marker, kEffectsVariable), 1);
    EXPECT_EQ(value(*marker, kEffectsMoveDir), value(boss, kNpcId));
    EXPECT_EQ(marker->get_frame(), 33);
}

// The explosion's burst: an effect at (x, y), in whole pixels, on the
// front layer.
bool burst_at(const std::vector<Sprite*>& made, double x, double y) {
    for (const Sprite* e : made) {
        // A made effect stands on whole pixels, so the place is cut in the same way before
        // comparing: a burst for 2500.5 is looked for at 2500. The layer is part of the test,
        // since other effects can be at the same place on another layer.
        if (e->exact_x == std::trunc(x) && e->exact_y == std::trunc(y) && e->layer->name == "Front") return true;
    }
    return false;
}

// The stab from its wind-up to its end: the thrust from 40, a sound on
// frame 4, the hit on frame 6 (the camera shaken, the thrust's line ahead
// and ring at his middle, two sounds, the hidden grenades from difficulty
// 1, the burst under the player or, forced by a hit, two shock waves, and
// eight sparks ahead), the pose held on frame 8 until 310, the end on
// frame 10, after which the next stab is a normal one.
TEST_F(SilverDuelTest, TheStabWindsUpThrustsHoldsAndRecovers) {
    struct Case {
        double stage;
        bool forced;
        double difficulty;  // global value 76
        double facing;      // stage 2 turns him to the player, on his left
        Draws sparks;       // the first sparks' draws at their tops
    };
    // Each case pushes a different draw of the first spark to its top. A spark draws its heading,
    // its fall and its frame, in that order. The first case asks for 999 at once, giving a heading
    // of 499. The second skips one draw, so the fall becomes -400 - 999 = -1399. The third skips
    // two and gets frame 10 + 1 = 11.
    const Case cases[] = {{1, false, 0, 1, {{1000, 999}}},
                          {2, true, 1, -1, level_frame::draws_after(1, {{1000, 999}})},
                          {2, false, 2, -1, level_frame::draws_after(2, {{2, 1}})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.forced << " " << c.difficulty);
        fresh();
        fight(c.stage);
        // An id of its own lets the marker's check prove that the marker names this boss.
        set_value(*boss, kNpcId, 7);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        set(kSilverBehave, 1);
        set(kSilverAtk1, 2);
        // The key's presence forces the stab, whatever its value. Such a stab sends out two shock
        // waves in place of the burst under the player, and the key has to be gone at the end.
        if (c.forced) working(frames).insert(kSilverHitNormal, 0);
        // Starting from "Walk" makes the switch to "Default" visible in the check after the first
        // tick.
        picture->set_animation("Walk");
        const auto stab = [&] { as_boss(run_silver_stab); };

        stab();
        EXPECT_TRUE(picture->is_animation("Default"));
        EXPECT_EQ(key(kSilverAtk2), 1);
        EXPECT_EQ(value(*boss, kNpcDirection), c.facing);
        expect_marker(*boss, *picture, made(kEffectsList), 2600);
        next_tick();

        // The thrust starts on the tick the clock reaches 40.
        set(kSilverAtk2, 38.5);
        stab();
        EXPECT_EQ(key(kSilverAtk2), 39.5);
        EXPECT_TRUE(picture->is_animation("Default"));
        next_tick();
        stab();
        // From 38.5 the first tick gives 39.5, which is still the wind-up. The second gives 40.5,
        // passes 40 and sets the clock to 50, so the thrust starts only once.
        EXPECT_EQ(key(kSilverAtk2), 50);
        EXPECT_TRUE(picture->is_animation("Stab"));
        EXPECT_EQ(picture->get_frame(), 1);
        EXPECT_EQ(key(kSilverNoHeadBlock), 1);
        next_tick();

        // Frame 3 is silent, frame 4 sounds once.
        const Sounds thrust_sound{{80, 1.0, 2}};
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        const double from_boss = sound_pan(frames, boss->exact_x);
        // From here the picture's frame leads and not the clock, so the loop forces each frame in
        // turn. The first entry names std::pair because the type of the list is deduced from it;
        // the braces after it could not supply one.
        for (const auto& [frame, heard] : {std::pair{3, Sounds{}}, {4, thrust_sound}, {5, Sounds{}}}) {
            TestSoundBank::reset_channels();
            picture->force_frame(frame);
            stab();
            EXPECT_EQ(TestSoundBank::heard(), heard) << frame;
            EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(heard.size(), from_boss)) << frame << " from the boss";
            EXPECT_TRUE(made(kEffectsList).empty()) << frame;
            next_tick();
        }

        // The hit.
        TestSoundBank::reset_channels();
        picture->force_frame(6);
        random_seed = seed_for(c.sparks);
        // The seed before the hit is kept, so that the same draws can be repeated below to work
        // out what each spark should have received.
        const auto seed = random_seed;
        stab();
        EXPECT_EQ(key(kSilverAtk2), 200);
        EXPECT_EQ(value(*view_camera, kScrollShake), 25);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{23, 2.0, 2}, {74, 0.6, 2}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{from_boss, from_boss})) << "from the boss";
        // The thrust reaches 22 pixels ahead: 2622 when he faces right and 2578 when he faces
        // left.
        const double ahead = 2600 + c.facing * 22;
        const std::vector<Sprite*> effects = made(kEffectsList);
        std::vector<Place> places;
        for (const Sprite* e : effects) places.push_back({e->exact_x, e->exact_y});
        // The order is part of the check, as the lines below address the effects by index: the
        // line, the ring, two grenades from difficulty 1, the burst unless the stab was forced,
        // then eight sparks. The first case has 2 + 1 + 8 = 11 and the second 2 + 2 + 8 = 12.
        std::vector<Place> expected{{ahead, 512}, {2600, std::trunc(silver_middle(*boss))}};
        if (c.difficulty >= 1) expected.insert(expected.end(), 2, Place{2600, 512 - 16});
        if (!c.forced) expected.push_back({1200, 512});
        expected.insert(expected.end(), 8, Place{ahead, 512});
        // This is an ASSERT because a wrong number of effects would send the indexed reads below
        // past the end of the vector.
        ASSERT_EQ(places, expected);
        EXPECT_EQ(effects[0]->layer->name, "Front");
        EXPECT_EQ(effects[1]->layer->name, "Sprites");
        // The line: 128 by 6 on frame 7, tinted; the ring a tenth of its
        // picture, sent behind.
        const Sprite& line = *effects[0];
        const Sprite& ring = *effects[1];
        EXPECT_EQ(line.get_frame(), 7);
        EXPECT_EQ(line.get_scaled_width(), 128);
        EXPECT_EQ(line.get_scaled_height(), 6);
        EXPECT_EQ(value(line, kEffectsResize), 800);
        EXPECT_EQ(value(line, kEffectsOpacity), 300);
        EXPECT_EQ(value(line, kEffectsSubOpacity), 800);
        EXPECT_EQ(line.blend_color, (Color{254, 14, 250, 255}));
        EXPECT_EQ(ring.get_frame(), 7);
        EXPECT_FLOAT_EQ(ring.get_scaled_width(), 0.1f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(ring.get_scaled_height(), 0.1f * object_type(kEffectsList).height);
        EXPECT_EQ(value(ring, kEffectsResize), 1600);
        EXPECT_EQ(value(ring, kEffectsOpacity), 100);
        EXPECT_EQ(value(ring, kEffectsSubOpacity), 240);
        EXPECT_EQ(ring.get_index_in_layer(), 1) << "the backmost";
        // The index moves past the optional effects as they are checked, so that it stands on the
        // first spark whichever of them were made.
        std::size_t next = 2;
        if (c.difficulty >= 1) {
            // One grenade is thrown to each side. The first has the heading 300 and the second
            // -300, so the order in which they are made is fixed as well.
            for (double heading : {300.0, -300.0}) {
                const Sprite& grenade = *effects[next++];
                EXPECT_EQ(value(grenade, kEffectsType), kFusedGrenadeEffect);
                EXPECT_EQ(value(grenade, kEffectsVariable), -1200);
                EXPECT_EQ(value(grenade, kEffectsMoveDir), heading);
                EXPECT_FALSE(grenade.is_visible());
                EXPECT_EQ(layer_index_of(grenade), kLayerSprites);
            }
        }
        if (!c.forced) {
            const Sprite& burst = *effects[next++];
            EXPECT_EQ(value(burst, kEffectsType), kGroundBurstEffect);
            EXPECT_FALSE(burst.is_visible());
            EXPECT_EQ(layer_index_of(burst), kLayerFront);
        }
        int waves = 0;
        for (Sprite* r : made(kRandomsList)) {
            // The stab also puts other sprites into this list, so the emitters are picked out by
            // type. The counter doubles as the position: the first wave must carry 500 and the
            // second -500, which sends the pair both ways from his place.
            if (value(*r, kRandomsType) != kEmitterType) continue;
            EXPECT_EQ(r->exact_x, 2600);
            EXPECT_EQ(r->exact_y, 512);
            EXPECT_EQ(value(*r, kRandomsValue3), waves == 0 ? 500 : -500);
            EXPECT_EQ(value(*r, kRandomsValue6), 75);
            EXPECT_EQ(value(*r, kRandomsValue7), 10);
            ++waves;
        }
        EXPECT_EQ(waves, c.forced ? 2 : 0);
        // The sparks, drawing their heading, fall and frame in turn.
        const auto after = random_seed;
        // Setting the seed back replays the hit's draws. This works only because the sparks are
        // the first to draw in the stab, and because each one draws heading, fall and frame in
        // three separate statements here too. Headings run from -500 to 499, falls from -400 to
        // -1399 and frames are 10 or 11.
        random_seed = seed;
        for (; next < effects.size(); ++next) {
            const double heading = random(1000) - 500;
            const double fall = -400 - random(1000);
            const int frame = 10 + random(2);
            EXPECT_EQ(value(*effects[next], kEffectsMoveDir), heading);
            EXPECT_EQ(value(*effects[next], kEffectsGravity), fall);
            EXPECT_EQ(effects[next]->get_frame(), frame);
            // Thrown back at 2000 and spun by 700 on the sprites' layer,
            // fading from 1000 by 1100.
            EXPECT_EQ(effects[next]->layer->index, kLayerSprites);
            EXPECT_EQ((std::vector<double>{value(*effects[next], kEffectsMoveSpeed), value(*effects[next], kEffectsAngle),
                                           value(*effects[next], kEffectsOpacity),
                                           value(*effects[next], kEffectsSubOpacity)}),
                      (std::vector<double>{-2000, 700, 1000, 1100}));
        }
        // The seed goes back to where the routine had left it, so the replay does not shift later
        // draws.
        random_seed = after;
        next_tick();

        // The pose is held on frame 8 until 310, then resumed.
        TestSoundBank::reset_channels();
        picture->force_frame(9);
        set(kSilverAtk2, 308.5);
        stab();
        // At 309.5 the pose is still held, so the forced frame 9 is brought back to 8. The next
        // tick passes 310 and sets the clock to 600, which lets the pictures run on.
        EXPECT_EQ(picture->get_frame(), 8);
        EXPECT_EQ(key(kSilverAtk2), 309.5);
        EXPECT_TRUE(made(kEffectsList).empty()) << "one hit";
        EXPECT_TRUE(TestSoundBank::heard().empty());
        next_tick();
        stab();
        EXPECT_EQ(key(kSilverAtk2), 600);
        EXPECT_EQ(key(kSilverBehave), 1) << "not before frame 10";
        next_tick();

        // Beyond 310 the clock no longer ends the stab; reaching frame 10 does. The end clears the
        // state, the kind and the clock together, as a kind left in kSilverAtk1 would be read as
        // the wander clock once he stands.
        picture->force_frame(10);
        stab();
        EXPECT_EQ(key(kSilverBehave), 0);
        EXPECT_EQ(key(kSilverAtk1), 0);
        EXPECT_EQ(key(kSilverAtk2), 0);
        EXPECT_EQ(key(kSilverNoHeadBlock), 0);
        EXPECT_TRUE(picture->is_animation("Default"));
        EXPECT_FALSE(has(kSilverHitNormal)) << "the next stab is a normal one";
    }
}

TEST_F(SilverDuelTest, TheUnderswingWindsUpFromFrameOneWithAFlashAndAMarker) {
    for (double stage : {1.0, 2.0}) {
        fresh();
        fight(stage);
        set_value(*boss, kNpcId, 7);
        // The weaknesses get a known start, so that stage 2's change to the guarded set can be
        // told from stage 1, which must leave them as they are.
        set_string(*boss, kNpcStrWeaknesses, kSilverStageOneWeaknesses);
        set(kSilverBehave, 1);
        picture->set_animation("Stab");
        // Another animation on a late frame is shown first. Ending on frame 1 of "Underswing" then
        // proves that the wind-up restarts the picture and does not keep the old frame.
        picture->force_frame(9);
        as_boss(run_silver_underswing);
        EXPECT_TRUE(picture->is_animation("Underswing"));
        EXPECT_EQ(picture->get_frame(), 1);
        EXPECT_EQ(key(kSilverAtk2), 1);
        EXPECT_EQ(value(*boss, kNpcDirection), stage == 2 ? -1 : 1) << "stage 2 turns him to the player";
        const std::vector<Sprite*> effects = made(kEffectsList);
        ASSERT_EQ(effects.size(), 2u) << "the flash and the marker";
        EXPECT_EQ(effects[0]->exact_x, 2600);
        EXPECT_EQ(effects[0]->exact_y, silver_middle(*boss));
        EXPECT_EQ(effects[0]->layer->name, "Sprites");
        EXPECT_EQ(value(*effects[0], kEffectsResize), 75);
        EXPECT_EQ(value(*effects[0], kEffectsOpacity), 300);
        EXPECT_EQ(value(*effects[0], kEffectsSubOpacity), 800);
        EXPECT_EQ(effects[0]->get_frame(), 7);
        EXPECT_FLOAT_EQ(effects[0]->get_scaled_width(), 0.6f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(effects[0]->get_scaled_height(), 0.6f * object_type(kEffectsList).height);
        EXPECT_EQ(effects[0]->blend_color, (Color{254, 14, 250, 255}));
        expect_marker(*boss, *picture, effects, 2600);
        EXPECT_EQ(string(*boss, kNpcStrWeaknesses),
                  stage == 2 ? kSilverGuardedWeaknesses : kSilverStageOneWeaknesses);
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheWindUpHoldsOnFrameFiveUntilSeventy) {
    struct Case {
        double atk2;
        int frame;
        int held;
    };
    // Up to 70 the picture may not go past frame 5: a 7 is brought back to 5 and a 4 is left
    // alone. The last two rows lie on either side of the limit. 68.5 becomes 69.5 and is held,
    // while 69.5 becomes 70.5, so he is hidden and the 9 stays.
    const Case cases[] = {{30, 7, 5}, {30, 4, 4}, {68.5, 9, 5}, {69.5, 9, 9}};
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk2, c.atk2);
        picture->set_animation("Underswing");
        picture->force_frame(c.frame);
        as_boss(run_silver_underswing);
        EXPECT_EQ(picture->get_frame(), c.held) << c.atk2 << " " << c.frame;
        EXPECT_EQ(picture->is_visible(), c.atk2 + 1 < 70) << "hidden from 70, not held";
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheUnderswingLandsWhereTheDashEndedAndStrikesOnTheSameTick) {
    for (double dodged : {0.0, 1.0}) {
        fresh();
        fight(2);
        set(kSilverBehave, 1);
        set(kSilverAtk2, 100);
        set(kSilverHasDodged, dodged);
        picture->set_animation("Underswing");
        picture->set_visible(false);
        as_boss(run_silver_underswing);
        // Past 70 he is hidden and waits for the dash. The clock goes on by one a tick, but the
        // swing does not continue until kSilverDashDoneX is there, however long that takes.
        EXPECT_EQ(key(kSilverAtk2), 101) << "no dash end yet: he waits";
        EXPECT_FALSE(picture->is_visible());

        working(frames).insert(kSilverDashDoneX, 2500);
        as_boss(run_silver_underswing);
        // The landing sets the clock to 500 and shows him at the reported x, turned to the player,
        // with the strike running at speed 20. Both flags are raised in the same step, so he can
        // neither dodge nor raise a block in the middle of his own blow.
        EXPECT_EQ(key(kSilverAtk2), 500);
        EXPECT_EQ(key(kSilverNoDodge), 1);
        EXPECT_EQ(key(kSilverNoHeadBlock), 1);
        EXPECT_TRUE(picture->is_visible());
        EXPECT_EQ(picture->get_frame(), 2);
        EXPECT_EQ(picture->speed, 20);
        EXPECT_EQ(value(*boss, kNpcX), 2500);
        EXPECT_EQ(value(*boss, kNpcDirection), -1);
        EXPECT_EQ(burst_at(made(kEffectsList), 2500, 512 - 52), dodged == 0) << "an explosion unless it was a dodge";
        working(frames).remove(kSilverDashDoneX);
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheUnderswingsStrikeFrames) {
    struct Case {
        int frame;
        double dodged;
        double blockable;  // after the step, from 0
        bool flags_cleared;
        bool ended;
    };
    const Case cases[] = {
        {3, 0, 15, false, false},  // the block window opens
        {3, 1, 0, false, false},   // ... but not after a dodge
        {7, 0, 0, false, false},
        {8, 1, 0, true, false},    // the dodge flags are cleared, the trails go
        {11, 1, 0, true, true},    // the end
    };
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk2, 500);
        set(kSilverHasDodged, c.dodged);
        set(kSilverNoDodge, 1);
        set(kSilverNoHeadBlock, 1);
        picture->set_animation("Underswing");
        picture->force_frame(c.frame);
        // A trail is put in to see when the swing removes it. Only the row for frame 8 expects
        // that: a case that starts on frame 11 has not passed through 8, so its trail remains even
        // though the swing ends.
        Sprite* trail = make(kEffectsList, 2600, 400, kLayerSprites);
        set_value(*trail, kEffectsType, kExplosiveTrailEffect);
        as_boss(run_silver_underswing);
        EXPECT_EQ(key(kSilverBlockable), c.blockable) << c.frame;
        EXPECT_EQ(key(kSilverNoDodge), c.flags_cleared ? 0 : 1) << c.frame;
        EXPECT_EQ(key(kSilverHasDodged), c.flags_cleared ? 0 : c.dodged) << c.frame;
        EXPECT_EQ(is_destroyed(*trail), c.frame == 8) << c.frame;
        EXPECT_EQ(key(kSilverBehave), c.ended ? 0 : 1) << c.frame;
        // The clock simply goes from 500 to 501 in this phase, since the frames decide what
        // happens. At the end it is set to 0 and does not count on.
        EXPECT_EQ(key(kSilverAtk2), c.ended ? 0 : 501) << c.frame;
        EXPECT_EQ(key(kSilverNoHeadBlock), c.ended ? 0 : 1) << c.frame;
        EXPECT_EQ(picture->is_animation("Default"), c.ended) << c.frame;
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheStrikeFramesActOnceWhileTheyShow) {
    fight(1);
    set(kSilverBehave, 1);
    set(kSilverAtk2, 500);
    picture->set_animation("Underswing");
    picture->force_frame(3);
    as_boss(run_silver_underswing);
    EXPECT_EQ(key(kSilverBlockable), 15);
    set(kSilverBlockable, 4);
    // The window is set to 4 before the second tick because opening it again would write 15. The 4
    // that remains shows two things: frame 3 acts once, and this routine does not count the window
    // down itself.
    next_tick();
    as_boss(run_silver_underswing);
    EXPECT_EQ(key(kSilverBlockable), 4) << "frame 3 on a second tick";
}

// The blow of either swing: sounds, the slash turned by the boss's facing
// (frame 39 of "Default2" at 1.1 times an effect's size, tinted, set at 45
// degrees in the underswing and -135 in the overswing), the hit box (160
// by 200, hurting for 10) 80 pixels before him at his middle.
TEST_F(SilverDuelTest, TheSwingsBlowsStrikeBeforeHimUnlessBlocked) {
    struct Case {
        double atk1;
        double facing;
        bool blocked;
        double spin;  // of the slash: against his facing in the underswing
    };
    const Case cases[] = {
        {0, 1, false, -900}, {0, -1, false, 900}, {0, -1, true, 900},
        {1, 1, false, 900},  {1, -1, false, -900}, {1, 1, true, 900},
    };
    // Blocked or not, each swing's blow is heard.
    const Sounds blow[] = {{{80, 0.6, 2}, {83, 1.6, -2}}, {{80, 0.5, 2}, {83, 1.5, -2}}};
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk1, c.atk1);
        set(kSilverAtk2, c.atk1 == 0 ? 500 : 370);
        set_value(*boss, kNpcDirection, c.facing);
        // The player is placed 100 pixels ahead of the boss, so that a routine that turns him to
        // the player leaves the facing of the case unchanged.
        player->set_position(c.facing == 1 ? 2700 : 2500, 512);
        if (c.blocked) {
            set(kSilverBlockable, 10);
            // A block needs all of these together: the window open, the player looking at the
            // boss, a wrench state and kWrenchAttacked. The spin counts here just as the plain
            // wrench attack does in the earlier test.
            set_value(*player, kMotherDirection, -c.facing);
            set_value(*player, kMotherMove1, kStateWrenchSpin);
            working(frames).insert(kWrenchAttacked, 1);
        }
        picture->set_animation(c.atk1 == 0 ? "Underswing" : "Overswing");
        // The underswing strikes on its frame 6 and the overswing on its frame 4, each with a
        // clock already in that phase.
        picture->force_frame(c.atk1 == 0 ? 6 : 4);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        as_boss(c.atk1 == 0 ? run_silver_underswing : run_silver_overswing);
        std::vector<Sprite*> hits;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsValue3) == kHitPlayer) hits.push_back(r);
        }
        ASSERT_EQ(hits.size(), c.blocked ? 0u : 1u) << c.atk1 << " " << c.facing;
        // The outcome of the block check is also left in this global, 1 for a blocked blow and 0
        // otherwise.
        EXPECT_EQ(global(frames, kGlobalScratch3), c.blocked ? 1 : 0);
        if (!c.blocked) {
            // The box lies at 2680 when he faces right and at 2520 when he faces left, while the
            // slash below stays at his own x.
            EXPECT_EQ(hits[0]->exact_x, 2600 + c.facing * 80);
            EXPECT_EQ(hits[0]->exact_y, silver_middle(*boss));
            EXPECT_EQ(value(*hits[0], kRandomsValue2), 10) << "the blow hurts for 10";
            EXPECT_EQ(hits[0]->get_scaled_width(), 160);
            EXPECT_EQ(hits[0]->get_scaled_height(), 200);
        }
        const Sprite* slash = nullptr;
        for (Sprite* e : made(kEffectsList)) {
            // The slash is told from the other effects by being on the front layer with a spin
            // that is not 0, so a blow whose slash did not turn would fail the ASSERT below.
            if (e->layer->name == "Front" && value(*e, kEffectsAngle) != 0) slash = e;
        }
        ASSERT_NE(slash, nullptr);
        EXPECT_EQ(slash->exact_x, 2600);
        EXPECT_EQ(slash->exact_y, std::trunc(silver_middle(*boss))) << "at his middle";
        EXPECT_EQ(value(*slash, kEffectsAngle), c.spin);
        EXPECT_EQ(TestSoundBank::heard(), blow[static_cast<int>(c.atk1)]) << c.atk1 << " " << c.facing;
        const double from_boss = sound_pan(frames, boss->exact_x);
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{from_boss, from_boss})) << "from the boss";
        EXPECT_EQ(value(*slash, kEffectsResize), 200);
        EXPECT_TRUE(slash->is_animation("Default2"));
        EXPECT_EQ(slash->get_frame(), 39);
        EXPECT_FLOAT_EQ(slash->get_scaled_width(), 1.1f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(slash->get_scaled_height(), 1.1f * object_type(kEffectsList).height);
        EXPECT_EQ(value(*slash, kEffectsOpacity), 200);
        EXPECT_EQ(value(*slash, kEffectsSubOpacity), 1200);
        EXPECT_EQ(slash->blend_color, (Color{255, 160, 253, 255}));
        // Angles come back from 0 up to 360, so the -135 that was set reads as 225. The start
        // angle depends on the swing alone; the facing shows only in the direction of the spin.
        EXPECT_EQ(slash->get_angle(), c.atk1 == 0 ? 45 : 360 - 135) << "the overswing's turned from -135";
        working(frames).remove(kWrenchAttacked);
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheOverswingReappearsBesideThePlayerWithABurstAndAMarker) {
    fight(1);
    set_value(*boss, kNpcId, 9);
    set(kSilverBehave, 1);
    set(kSilverAtk1, 1);
    set(kSilverAtk2, 100);
    picture->set_visible(false);
    // The half pixel tells the ways of rounding apart: the boss's value keeps 2500.5, the burst is
    // cut to 2500 and the marker is found at 2501. The reported end also takes the clock from 100
    // to 300, where the hover begins.
    working(frames).insert(kSilverDashDoneX, 2500.5);
    as_boss(run_silver_overswing);
    EXPECT_EQ(key(kSilverAtk2), 300);
    EXPECT_TRUE(picture->is_visible());
    EXPECT_TRUE(picture->is_animation("Overswing"));
    EXPECT_EQ(picture->get_frame(), 2);
    EXPECT_EQ(key(kSilverNoHeadBlock), 1);
    EXPECT_EQ(value(*boss, kNpcX), 2500.5);
    EXPECT_EQ(value(*boss, kNpcDirection), -1) << "turned from where his body stands";
    const std::vector<Sprite*> effects = made(kEffectsList);
    EXPECT_TRUE(burst_at(effects, 2500.5, 512 - 52));
    expect_marker(*boss, *picture, effects, 2501);
    // The landing flash comes first, at the middle of his body, which the
    // landing has not moved yet (only his "x").
    EXPECT_EQ(value(*effects[0], kEffectsResize), 500) << "the landing flash first";
    EXPECT_EQ(effects[0]->exact_x, 2600);
    EXPECT_EQ(effects[0]->exact_y, 512 - 35);
    EXPECT_EQ(effects[0]->layer->name, "Sprites");
    EXPECT_EQ(value(*effects[0], kEffectsOpacity), 200);
    EXPECT_EQ(value(*effects[0], kEffectsSubOpacity), 800);
    EXPECT_EQ(effects[0]->get_frame(), 7);
    EXPECT_FLOAT_EQ(effects[0]->get_scaled_width(), 0.4f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(effects[0]->get_scaled_height(), 0.4f * object_type(kEffectsList).height);
    EXPECT_EQ(effects[0]->blend_color, (Color{254, 14, 250, 255}));
}

TEST_F(SilverDuelTest, TheOverswingHoversThenBlows) {
    struct Case {
        double atk2;
        int frame;
        double after;  // "silver_atk2" after the step
        int shown;     // the frame then
        double no_dodge;
        double blockable;
    };
    // Each row adds one tick and then applies the limits in turn. 319.5 becomes 320.5 and forbids
    // dodging; 330 is past 325 and jumps to 345; 365 becomes 366 and jumps to 410 with frame 5.
    // The jumps carry the clock beyond the limit that caused them, so the next tick does not
    // repeat the step.
    const Case cases[] = {
        {310, 5, 311, 3, 0, 0},      // the hover loops back to frame 3
        {310, 4, 311, 4, 0, 0},
        {319.5, 3, 320.5, 3, 1, 0},  // from 320 no dodge
        {330, 3, 345, 3, 1, 0},   // 325 jumps to 345
        {365, 4, 410, 5, 1, 15},  // the blow at speed 20, the block window open
    };
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk1, 1);
        set(kSilverAtk2, c.atk2);
        set_value(*boss, kNpcX, 2500);
        player->set_position(2700, 512);
        picture->set_animation("Overswing");
        picture->force_frame(c.frame);
        // The speed starts at 0 so that the 20 written by the blow can be seen, and so that the
        // other rows can show that they leave it alone.
        picture->set_animation_speed(0);
        as_boss(run_silver_overswing);
        EXPECT_EQ(key(kSilverAtk2), c.after) << c.atk2;
        EXPECT_EQ(picture->get_frame(), c.shown) << c.atk2;
        EXPECT_EQ(key(kSilverNoDodge), c.no_dodge) << c.atk2;
        EXPECT_EQ(key(kSilverBlockable), c.blockable) << c.atk2;
        EXPECT_EQ(picture->speed, c.blockable > 0 ? 20 : 0) << c.atk2;
        if (c.frame == 5) { EXPECT_EQ(value(*boss, kNpcDirection), 1) << "turned to the player"; }
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheOverswingsEndFrames) {
    // Frame 6 changes nothing, 7 allows dodging again and removes the trails, and 9 also ends the
    // attack. The block window is not touched before the end: its 3 is still there on frame 7 and
    // is cleared on 9.
    for (int frame : {6, 7, 9}) {
        fresh();
        fight(1);
        set(kSilverBehave, 1);
        set(kSilverAtk1, 1);
        set(kSilverAtk2, 420);
        set(kSilverNoDodge, 1);
        set(kSilverNoHeadBlock, 1);
        set(kSilverBlockable, 3);
        picture->set_animation("Overswing");
        picture->force_frame(frame);
        Sprite* trail = make(kEffectsList, 2600, 400, kLayerSprites);
        set_value(*trail, kEffectsType, kExplosiveTrailEffect);
        as_boss(run_silver_overswing);
        EXPECT_EQ(key(kSilverNoDodge), frame >= 7 ? 0 : 1) << frame;
        EXPECT_EQ(is_destroyed(*trail), frame >= 7) << frame;
        const bool ended = frame == 9;
        EXPECT_EQ(key(kSilverBehave), ended ? 0 : 1) << frame;
        EXPECT_EQ(key(kSilverAtk1), ended ? 0 : 1) << frame;
        EXPECT_EQ(key(kSilverBlockable), ended ? 0 : 3) << frame;
        EXPECT_EQ(key(kSilverNoHeadBlock), ended ? 0 : 1) << frame;
        EXPECT_EQ(picture->is_animation("Default"), ended) << frame;
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// The stagger's own steps, run alone.

TEST_F(SilverDuelTest, TheStaggerStartsWithAFlyingPieceAndAPuff) {
    for (double facing : {1.0, -1.0}) {
        fresh();
        fight(1);
        set(kSilverBehave, 2);
        set_value(*boss, kNpcDirection, facing);
        // A warning marker is put in because a parry can come while one is still shown. The start
        // of the stagger has to remove it.
        Sprite* marker = make(kEffectsList, 0, 0, kLayerSprites);
        set_value(*marker, kEffectsType, kPlacedMarkEffect);
        random_seed = seed_for({{360, 359}});  // the piece's angle at the top of its draw
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        as_boss(run_silver_stagger);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{31, 1.0, 0}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, boss->exact_x)})) << "from the boss";
        EXPECT_TRUE(is_destroyed(*marker)) << "the warning markers go";
        // The clock begins at 0, which is what makes this the stagger's first tick: it is set to
        // 1, the start's effects are made, and the normal count adds one more.
        EXPECT_EQ(key(kSilverAtk2), 2) << "1, then one tick on";
        EXPECT_EQ(global(frames, kGlobalSlowMotion), 25);
        EXPECT_EQ(value(*view_camera, kScrollShake), 8);
        EXPECT_TRUE(picture->is_animation("Stumble"));
        const Sprite* piece = nullptr;
        const Sprite* puff = nullptr;
        for (Sprite* e : made(kEffectsList)) {
            // Several effects are made at once, so each is found by a mark of its own: the piece
            // by its cutscene value and the puff by its growth of 800 on the back layer.
            if (value(*e, kEffectsCutscene) == kCutsceneSilverPiece) piece = e;
            if (value(*e, kEffectsResize) == 800 && e->layer->name == "Back") puff = e;
        }
        ASSERT_NE(piece, nullptr) << facing;
        ASSERT_NE(puff, nullptr) << facing;
        // The piece starts 48 pixels behind his back, at 2552 when he faces right and 2648 when he
        // faces left, and 512 - 112 = 400 high.
        EXPECT_EQ(piece->exact_x, 2600 - facing * 48);
        EXPECT_EQ(piece->exact_y, 512 - 112);
        EXPECT_EQ(piece->layer->name, "Back");
        EXPECT_EQ(value(*piece, kEffectsMoveDir), facing * -85);
        EXPECT_EQ(value(*piece, kEffectsMoveSpeed), -400);
        EXPECT_EQ(value(*piece, kEffectsGravity), -350);
        EXPECT_EQ(piece->get_angle(), 359);
        EXPECT_EQ(value(*piece, kEffectsAngle), facing * 2200) << "spinning against its way";
        EXPECT_TRUE(piece->is_animation("Default2"));
        EXPECT_EQ(piece->get_frame(), 38);
        EXPECT_EQ(puff->exact_x, 2600);
        EXPECT_EQ(puff->exact_y, silver_middle(*boss));
        EXPECT_EQ(puff->get_frame(), 5);
        EXPECT_EQ(value(*puff, kEffectsOpacity), 200);
        EXPECT_EQ(value(*puff, kEffectsSubOpacity), 900);
        EXPECT_EQ(puff->get_index_in_layer(), 1) << "the backmost, behind the piece";

        // From the next tick the piece is drawn twice as wide, mirrored
        // when it flies right.
        next_tick();
        Sprite& flying = *first_instance_where(frames, kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsCutscene) == kCutsceneSilverPiece;
        });
        as_boss(run_silver_stagger);
        // The sign of the width does the mirroring. With him facing right the piece flies left and
        // has a positive width; facing left it is negative, so the picture is turned round.
        EXPECT_EQ(flying.get_scaled_width(), flying.get_image_width() * 2 * facing) << facing;
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheStumblePushesHimAgainstOrAlongHisFacing) {
    struct Case {
        double hurt;   // "silver_gothurt"
        double hurt2;  // "silver_gothurt2"
        int frame;
        double moved;  // pixels along his facing over the tick
        bool open;     // every weakness open
    };
    // Speeds are per second, so 350 / 60 is about 5.83 pixels in a tick and 50 / 60 about 0.83.
    // After a parry he slides backwards, fast on the early frames, slowly on 5 and not at all on
    // 8. A hit turns the push forwards along his facing. The weaknesses open on the later frames,
    // but only while he has not been hurt.
    const Case cases[] = {
        {0, 0, 1, -350.0 / 60, false}, {0, 0, 4, -350.0 / 60, false}, {0, 0, 5, -50.0 / 60, true},
        {0, 0, 8, 0, true},            {1, 0, 3, 350.0 / 60, false},  {1, 1, 7, 50.0 / 60, false},
    };
    for (const Case& c : cases) {
        for (double facing : {1.0, -1.0}) {
            fresh();
            fight(1);
            set(kSilverBehave, 2);
            set(kSilverAtk2, 30);
            set(kSilverGotHurt, c.hurt);
            set(kSilverGotHurt2, c.hurt2);
            set_value(*boss, kNpcDirection, facing);
            // The closed set is written first, so that the rows that expect the open one show a
            // change made by this tick.
            set_string(*boss, kNpcStrWeaknesses, kSilverStageOneWeaknesses);
            picture->set_animation("Stumble");
            picture->force_frame(c.frame);
            as_boss(run_silver_stagger);
            EXPECT_NEAR(value(*boss, kNpcX), 2600 + c.moved * facing, 1e-9) << c.hurt << " " << c.frame << " " << facing;
            EXPECT_EQ(string(*boss, kNpcStrWeaknesses) == kSilverOpenWeaknesses, c.open) << c.frame;
            next_tick();
        }
    }
}

TEST_F(SilverDuelTest, ASmackdownOnHimBouncesThePlayerOff) {
    struct Case {
        double dx, dy;
        double move2;
        double jump_held;
        bool bounces;
        double speed2;
    };
    // The rows mark the limits of the pound. An offset of 20 sideways and 60 up or down still
    // counts, while 41 sideways or 61 down does not. A pound at 99 is too early and one at 100 is
    // enough. A jump held throughout raises the bounce from -500 to -800.
    const Case cases[] = {
        {0, 0, 100, 0, true, -500},   {20, -60, 100, 1, true, -800}, {-20, 60, 150, 0, true, -500},
        {41, 0, 100, 0, false, 0},    {0, 61, 100, 0, false, 0},     {0, 0, 99, 0, false, 0},
    };
    // The input sprite is made once before the loop. It can be used for all the rows because its
    // list is not among those that fresh() empties.
    Sprite* input = make(type_list("Object2"), 0, 0, 0);
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, 2);
        set(kSilverAtk2, 30);
        player->set_position(2600 + c.dx, 512 + c.dy);
        set_value(*player, kMotherMove1, kStateGroundPound);
        set_value(*player, kMotherMove2, c.move2);
        // The player is not reset between cases, so the values that the bounce writes are cleared
        // here. Otherwise the rows without a bounce would still see those of the row before.
        set_value(*player, kMotherAir, 0);
        set_value(*player, kMotherSpeed2, 0);
        set_value(*player, kMotherLockJump, 0);
        set_value(*input, kInputHelperJumpHeld, c.jump_held);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        as_boss(run_silver_stagger);
        EXPECT_EQ(value(*player, kMotherSpeed2), c.speed2) << c.dx << " " << c.dy << " " << c.move2;
        EXPECT_EQ(value(*player, kMotherAir), c.bounces ? 1 : 0);
        // The jump is locked only after the lower bounce, the one without the button held.
        EXPECT_EQ(value(*player, kMotherLockJump), c.bounces && c.jump_held == 0 ? 1 : 0);
        EXPECT_EQ(TestSoundBank::heard(), (c.bounces ? Sounds{{20, 0.6, 0}, {31, 0.5, 0}} : Sounds{}));
        EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(c.bounces ? 2 : 0, sound_pan(frames, player->exact_x)))
            << "from the player";
        Sprite* box = nullptr;
        for (Sprite* r : made(kRandomsList)) box = r;
        ASSERT_EQ(box != nullptr, c.bounces);
        // A row without a bounce made no box to look at. Leaving early also skips next_tick(),
        // which does no harm because fresh() calls it at the start of the next case.
        if (box == nullptr) continue;
        EXPECT_EQ(box->exact_x, 2600 + c.dx);
        EXPECT_EQ(box->get_scaled_width(), 160);
        EXPECT_EQ(box->get_scaled_height(), 80);
        EXPECT_EQ(value(*box, kRandomsValue2), 30);
        EXPECT_EQ(value(*box, kRandomsValue3), kHitEnemies);
        EXPECT_EQ(value(*box, kRandomsValue4), 20);
        EXPECT_EQ(value(*box, kRandomsValue6), kWrenchSwing);
        EXPECT_EQ(value(*player, kMotherMultiY), 1);
        next_tick();
    }
}

TEST_F(SilverDuelTest, TheLastLifeFlashesTheViewAndStageTwoForcesAStab) {
    for (double stage : {1.0, 2.0}) {
        fresh();
        fight(stage);
        set(kSilverBehave, 2);
        set(kSilverAtk2, 30);
        set(kSilverLife, 1);
        // A request is put in so that its removal by the last hit can be seen.
        set_string(*view, kReferenceStrSongRequest, "boss");
        set_value(*boss, kNpcLastDamage, 40);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        as_boss(run_silver_stagger);
        // The hit takes the life from 1 to 0, and the defeat, which starts from 0, marks itself
        // with -300 in the same tick. That number keeps its first tick from running twice.
        EXPECT_EQ(key(kSilverLife), -300) << "the defeat takes over on the same tick";
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{78, 0.9, 0}, {63, 0.9, -2}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0, 0})) << "not panned";
        EXPECT_EQ(global(frames, kGlobalHitPause), 25);
        EXPECT_EQ(value(*view_camera, kScrollShake), 30);
        EXPECT_EQ(string(*view, kReferenceStrSongRequest), "");
        expect_one_view_flash(127, 50, 100);
        // In stage 2 the hit also leaves the key that forces his next attack to be a stab. Stage 1
        // never has it here, although the rest of the hit is the same.
        EXPECT_EQ(has(kSilverHitNormal), stage == 2);
        next_tick();
    }
}

TEST_F(SilverDuelTest, AHitWithLivesLeftNeitherFlashesNorEndsTheStagger) {
    fight(2);
    set(kSilverBehave, 2);
    set(kSilverAtk2, 30);
    set(kSilverLife, 3);
    set_value(*boss, kNpcLastDamage, 40);
    as_boss(run_silver_stagger);
    // One life of three is taken, and the lighter set of reactions follows: a pause of 12 and a
    // shake of 8, where the last life gives 25 and 30. No sound is made either.
    EXPECT_EQ(key(kSilverLife), 2);
    EXPECT_TRUE(TestSoundBank::heard().empty());
    EXPECT_EQ(global(frames, kGlobalHitPause), 12);
    EXPECT_EQ(value(*view_camera, kScrollShake), 8);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(string(*boss, kNpcStrWeaknesses), kSilverHitWeaknesses);
    EXPECT_TRUE(has(kSilverHitNormal)) << "stage 2's next attack is a stab";
}

// After a heavy hit he flies off nearly straight up; after a parry he
// follows the flying piece; either dash is 1380 pixels long and fast.
TEST_F(SilverDuelTest, TheStaggerFlightFollowsTheBombOrThePiece) {
    struct Case {
        bool bomb;
        double hurt;
        double atk2;
    };
    // The bomb sends him off from an early clock of 30 as well as from 150, hurt or not. Without
    // it the flight is tried at 150 with a piece to follow. The clock is set to 200 each time,
    // which leaves the part of the stagger where he slides.
    const Case cases[] = {{true, 0, 30}, {true, 1, 150}, {false, 0, 150}};
    for (const Case& c : cases) {
        fresh();
        fight(1);
        set(kSilverBehave, 2);
        set(kSilverAtk2, c.atk2);
        set(kSilverGotHurt, c.hurt);
        set(kSilverGotHurt2, 1);
        set_string(*boss, kNpcStrWeaknesses, kSilverOpenWeaknesses);
        if (c.bomb) working(frames).insert(kSilverHitBomb, 1);
        Sprite* piece = make(kEffectsList, 2700, 0, kLayerSprites);
        set_value(*piece, kEffectsCutscene, kCutsceneSilverPiece);
        // The piece is put exactly at the height of his middle and to his right, so the angle from
        // him to it is 0 and the dash ends at a round 2600 + 1380 = 3980.
        piece->set_y(static_cast<int>(silver_middle(*boss)));
        as_boss(run_silver_stagger);
        EXPECT_EQ(key(kSilverAtk2), 200) << c.bomb << " " << c.atk2;
        EXPECT_FALSE(has(kSilverHitBomb));
        EXPECT_EQ(key(kSilverGotHurt), 0);
        EXPECT_FALSE(picture->is_visible());
        EXPECT_EQ(string(*boss, kNpcStrWeaknesses), kSilverStageOneWeaknesses);
        EXPECT_EQ(key(kSilverDashFast), 1);
        EXPECT_EQ(key(kSilverDashX1), 2600);
        // The dash starts from his middle at 477, while its end is reckoned from his line at 512.
        EXPECT_EQ(key(kSilverDashY1), silver_middle(*boss));
        if (c.bomb) {
            // The direction is taken over 1 pixel sideways and 1 - 477 = -476 upwards, hence
            // almost straight up. Over 1380 pixels that moves him about 2.9 to the right and
            // nearly the whole length up, to roughly y = -868.
            const double a = degrees_atan2(1 - std::trunc(silver_middle(*boss)), 1);
            EXPECT_EQ(global(frames, kGlobalCounter), a);
            EXPECT_NEAR(key(kSilverDashX2), 2600 + 1380 * cos_degrees(a), 1e-6);
            EXPECT_NEAR(key(kSilverDashY2), 512 + 1380 * sin_degrees(a), 1e-6);
            EXPECT_EQ(key(kSilverGotHurt2), 0);
            EXPECT_FALSE(is_destroyed(*piece));
        } else {
            EXPECT_EQ(global(frames, kGlobalCounter), 0) << "straight to the piece on his right";
            EXPECT_EQ(key(kSilverDashX2), 2600 + 1380);
            EXPECT_EQ(key(kSilverDashY2), 512);
            EXPECT_TRUE(is_destroyed(*piece));
        }
        next_tick();
    }
}

TEST_F(SilverDuelTest, StageTwosStaggerReturnsToTheMiddleOfTheWalls) {
    fight(2);
    set(kSilverBehave, 2);
    set(kSilverAtk2, 234.5);
    set(kSilverGotHurt2, 1);
    set_value(*boss, kNpcX, 2400);
    set_value(*boss, kNpcY, 300);
    // The end of an earlier dash is left in the store on purpose. It lets one step both ask for
    // the return and finish it, so the start, the target and the final standing can all be checked
    // together.
    working(frames).insert(kSilverDashDoneX, 2400);
    working(frames).insert(kSilverDashDoneY, 300);
    as_boss(run_silver_stagger);
    // The dash runs between middles and not between feet: half of 70 is 35, so it goes from 300 -
    // 35 = 265 to 512 - 35 = 477. The target x is 5376 / 2 = 2688. Stage 1 returns to a wall
    // instead, and this dash is not a fast one.
    const double half = boss->get_scaled_height() * 0.5;
    EXPECT_EQ(key(kSilverDashX1), 2400);
    EXPECT_EQ(key(kSilverDashY1), 300 - half);
    EXPECT_EQ(key(kSilverDashX2), (2208 + 3168) / 2);
    EXPECT_EQ(key(kSilverDashY2), 512 - half);
    EXPECT_EQ(key(kSilverDashFast), 0);
    // The end of the last dash is still there: he stands at once.
    EXPECT_EQ(key(kSilverBehave), 0);
    EXPECT_EQ(key(kSilverGotHurt2), 0);
    EXPECT_EQ(value(*boss, kNpcY), 512);
}

// ---------------------------------------------------------------------------
// Stage 2's reactions.

// A damaging hit in stage 2's attack costs two lives and staggers him from
// 65, with a sound; taking the last life exactly flashes the view, which
// a life left at -1 does not.
TEST_F(SilverDuelTest, StageTwoHeavyHitEndsTheAttackAndCostsTwoLives) {
    struct Case {
        double stage;
        double life;
        double left;  // "silver_life" after the tick: the defeat takes over from 0
        bool flash;
    };
    // Two lives go at once in stage 2. From 4 he is left with 2; from 2 he reaches exactly 0,
    // which flashes the view and starts the defeat; from 1 he falls to -1, which starts the defeat
    // without the flash. In stage 1 the same damage during an attack changes neither his life nor
    // his state.
    const Case cases[] = {{1, 4, 4, false}, {2, 4, 2, false}, {2, 2, -300, true}, {2, 1, -300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.life);
        fresh();
        fight(c.stage);
        set(kSilverBehave, 1);
        set(kSilverAtk1, 1);
        set(kSilverAtk2, 330);
        set(kSilverLife, c.life);
        set_string(*view, kReferenceStrSongRequest, "boss");
        set_value(*boss, kNpcLastDamage, 40);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        step();
        const Sprite* flash = nullptr;
        for (Sprite* e : made(kEffectsList)) {
            // The flash is the effect on the "Text" layer. Looking for it here shows whether there
            // was one at all, before its values are checked.
            if (e->layer->name == "Text") flash = e;
        }
        if (c.stage == 2) {
            EXPECT_EQ(key(kSilverLife), c.left);
            EXPECT_EQ(key(kSilverBehave), 2);
            EXPECT_EQ(key(kSilverGotHurt), 1);
            EXPECT_TRUE(has(kSilverHitBomb));
            const Sounds hit{{63, 0.9, -2}};
            // The order counts: the hit is heard first and the sound of the flash after it.
            const Sounds last{{63, 0.9, -2}, {78, 0.9, 0}};
            EXPECT_EQ(TestSoundBank::heard(), c.flash ? last : hit);
            const double at_boss = sound_pan(frames, boss->exact_x);
            EXPECT_EQ(TestSoundBank::pans(), (c.flash ? std::vector<double>{at_boss, 0} : std::vector<double>{at_boss}))
                << "the hit from the boss, the flash's sound unpanned";
            EXPECT_EQ(value(*view_camera, kScrollShake), c.flash ? 20 : 8);
            EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
            EXPECT_EQ(global(frames, kGlobalHitPause), c.flash ? 30 : 18);
            EXPECT_EQ(string(*view, kReferenceStrSongRequest), c.flash ? "" : "boss");
            ASSERT_EQ(flash != nullptr, c.flash);
            if (flash != nullptr) {
                expect_one_view_flash(127, 50, 100);
            }
        } else {
            EXPECT_EQ(key(kSilverLife), 4);
            EXPECT_EQ(key(kSilverBehave), 1);
            EXPECT_TRUE(TestSoundBank::heard().empty());
            EXPECT_EQ(flash, nullptr);
        }
        next_tick();
    }
    // With lives left the stagger runs on the same tick from 65.
    fresh();
    fight(2);
    set(kSilverBehave, 1);
    set(kSilverAtk1, 1);
    set(kSilverAtk2, 330);
    set_value(*boss, kNpcLastDamage, 40);
    step();
    // The stagger is entered at 65, not at 0, and runs one tick at once. Its opening, with the
    // flying piece, is therefore skipped after such a hit.
    EXPECT_EQ(key(kSilverAtk2), 66);
}

TEST_F(SilverDuelTest, ATurnedAwayHitRaisesTheBlockUnlessItIsDisabled) {
    for (double disabled : {0.0, 1.0}) {
        fresh();
        fight(2);
        set(kSilverAtk1, -90);
        set(kSilverNoHeadBlock, disabled);
        // The mark -3 stands for a hit that his guard turned away. It is used up in this step
        // whether or not the block may be raised; left in place, it would raise the block later
        // from an old hit.
        set_value(*boss, kNpcHitBy, -3);
        step();
        EXPECT_EQ(key(kSilverBehave), disabled ? 0 : 3) << disabled;
        EXPECT_EQ(picture->is_animation("Block"), disabled == 0);
        EXPECT_EQ(value(*boss, kNpcHitBy), 0) << "a turned-away mark lasts one tick";
        next_tick();
    }
}

// The raised block: frames 1 and 2 repeat until its clock reaches 20,
// which jumps to 200 with frame 3; frame 5 lowers it. He faces the player
// throughout.
TEST_F(SilverDuelTest, TheBlockLoopsItsFirstFramesThenDropsAndEnds) {
    struct Case {
        double clock;  // "silver_atk1" before the tick
        int frame;
        double after;
        int shown;
        double behave;
    };
    // Below 20 a frame of 3 goes back to 1, so 1 and 2 repeat. 18.5 becomes 19.5 and still loops;
    // 19 becomes exactly 20 and jumps to 200 with frame 3. After that the clock has no limit to
    // reach, and frame 5 ends the block. The frame 1 of the last row is that of "Default".
    const Case cases[] = {
        {10, 2, 11, 2, 3},      {10, 3, 11, 1, 3},      {18.5, 3, 19.5, 1, 3},  // looping
        {19, 2, 200, 3, 3},                                                     // dropped at 20
        {200, 4, 201, 4, 3},    {250, 5, 0, 1, 0},                              // ended on frame 5
    };
    for (const Case& c : cases) {
        fresh();
        fight(2);
        set(kSilverBehave, 3);
        set(kSilverAtk1, c.clock);
        set(kSilverAtk2, 7);
        set(kSilverNoDodge, 1);
        set(kSilverBlockable, 4);
        picture->set_animation("Block");
        picture->force_frame(c.frame);
        as_boss(check_silver_head_block);
        EXPECT_EQ(key(kSilverAtk1), c.after) << c.clock << " " << c.frame;
        EXPECT_EQ(picture->get_frame(), c.shown) << c.clock << " " << c.frame;
        EXPECT_EQ(picture->is_animation("Default"), c.behave == 0) << c.clock << " " << c.frame;
        EXPECT_EQ(key(kSilverBehave), c.behave) << c.clock << " " << c.frame;
        const bool ended = c.behave == 0;
        // The 7, the 4 and the dodge flag were set only to be recognised: they must come through
        // the block untouched and be cleared together when it ends.
        EXPECT_EQ(key(kSilverNoDodge), ended ? 0 : 1);
        EXPECT_EQ(key(kSilverBlockable), ended ? 0 : 4);
        EXPECT_EQ(key(kSilverAtk2), ended ? 0 : 7);
        // On the last tick he is no longer turned, so the 1 from fight() stays although the player
        // is on his left.
        EXPECT_EQ(value(*boss, kNpcDirection), ended ? 1 : -1) << "turned to the player while blocking";
        next_tick();
    }
}

TEST_F(SilverDuelTest, HiddenInStageTwoHeHasNoWeakness) {
    fight(2);
    set(kSilverAtk1, -90);
    set_value(*boss, kNpcDirection, -1);
    step();
    EXPECT_EQ(string(*boss, kNpcStrWeaknesses), "0,0,-1,1,1,1,0,0,0,0");
    EXPECT_EQ(value(*boss, kNpcWeakAngle), 1);
    // Hiding the picture is the only change between the two steps. The weaknesses are written anew
    // in each step, so the last set does not linger while he is gone.
    picture->set_visible(false);
    step();
    EXPECT_EQ(string(*boss, kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,0,0");
}

// ---------------------------------------------------------------------------
// The defeat of stages 1 and 2.

// The music turns at the defeat's first tick (the track playing fades out
// at 2) and turns back at 440, once: track 1 at its own rate, at once;
// after the fight the room asks for the song "dual".
TEST_F(SilverDuelTest, TheDefeatFliesHimOffAndEndsTheStage) {
    struct Case {
        double stage;
        StoreKey won;
        bool present;
    };
    const MusicTable music = music_on();
    // The third case leaves out the progress key. The defeat raises an existing key from 1 to 2
    // but must not create one, so the key has to be absent afterwards too.
    for (const Case& c : {Case{1, kWatchman2, true}, Case{2, kWatchman3, true}, Case{1, kWatchman2, false}}) {
        fresh();
        set_flag(frames, LevelFlag::kMusic, true);
        if (c.present) progress(frames).insert(c.won, 1);
        fight(c.stage);
        set(kSilverBehave, 2);
        set(kSilverAtk2, 100);
        set(kSilverLife, 0);
        set_value(*player_sprite, kRobinIdle, 1);
        step();
        EXPECT_EQ(key(kSilverLife), -300);
        EXPECT_EQ(value(*player_sprite, kRobinIdle), 0);
        // In the defeat both routines move the same clock, so it gains 2 in a step. The values set
        // below allow for this: 438 reaches 440, and 448 reaches 450, where the stage ends.
        EXPECT_EQ(key(kSilverAtk2), 102) << "the stagger's and the defeat's clock together";
        EXPECT_EQ(level_frame::music_request(music), (std::vector<double>{-1, 1, 2})) << "the music fades out";

        set(kSilverAtk2, 338.5);
        step();
        // The clock gets to 340.5 with the two counts and is moved on to 350 as he is hidden. The
        // dash that takes him away aims 200 pixels above the view's y.
        EXPECT_EQ(key(kSilverAtk2), 350);
        EXPECT_FALSE(picture->is_visible());
        EXPECT_EQ(key(kSilverDashY2), view->exact_y - 200);

        set(kSilverAtk2, 438);
        step();
        EXPECT_EQ(level_frame::music_request(music), (std::vector<double>{1, 1, 0})) << "track 1 back at 440";
        music.set(kMusicRequest, 0);
        // The loop count is moved on so that a once marker tied to the last loop cannot hide a
        // repeated request. With the request cleared to 0, a second one at 448 would show.
        ++frames.loop_count;
        set(kSilverAtk2, 446);
        step();
        EXPECT_EQ(music.number(kMusicRequest), 0) << "once";

        set(kSilverAtk2, 448);
        step();
        // At 450 the boss and his picture go, the working store is emptied and the fight's flag is
        // lowered. The pointers of the fixture refer to destroyed sprites from here on, until the
        // next fight().
        EXPECT_TRUE(is_destroyed(*boss));
        EXPECT_TRUE(is_destroyed(*picture));
        EXPECT_FALSE(has(kSilverBehave));
        EXPECT_FALSE(has(kTower)) << "the whole working store is cleared";
        EXPECT_EQ(progress(frames).has(c.won), c.present);
        if (c.present) { EXPECT_EQ(progress(frames).number(c.won), 2); }
        EXPECT_FALSE(flag(frames, LevelFlag::kSilverFight));
        EXPECT_EQ(string(*view, kReferenceStrSongRequest), "dual,4,1,0,0");
        next_tick();
    }
}

TEST_F(SilverDuelTest, AHitDuringTheDefeatDelaysItWithoutItsFirstTickAgain) {
    fight(1);
    set(kSilverBehave, 2);
    set(kSilverLife, -300);
    set(kSilverAtk2, 300);
    set_value(*player_sprite, kRobinIdle, 1);
    set_value(*boss, kNpcLastDamage, 40);
    step();
    // Life is at -300 because the defeat is already running. The hit lowers it to -301, and that
    // is not taken for a new defeat, so the idle value set above stays 1.
    EXPECT_EQ(key(kSilverLife), -301);
    // The hit puts the clock back to 65 and both routines then add their one, which gives 67. The
    // flight off the screen is thus put off, and no dash has been asked for.
    EXPECT_EQ(key(kSilverAtk2), 67);
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 1) << "the first tick's steps do not repeat";
    EXPECT_FALSE(dash_started());
}

// ---------------------------------------------------------------------------
// The third stage.

class SilverStageThreeTest : public SilverDuelTest {
protected:
    // The third stage does without fight(). The base constructor has built the level, the stage is
    // put into progress, and one run of the stage's routine inserts its keys from the place where
    // the boss stands. Each test thus begins after a first tick, with spot, line and clocks
    // already there. A key that a test wants to change must be set after this run.
    SilverStageThreeTest() {
        progress(frames).insert(kWatchmanBattle, 3);
        boss = npc(kSilverBossNpc, 1600, 512);
        set_value(*boss, kNpcHealth, 100);
        set_value(*boss, kNpcMaxHealth, 100);
        picture = make(kSilverList, 1600, 512, kLayerSprites);
        picture->set_animation("Default");
        as_boss(run_silver_stage_three);
    }
    void run() { as_boss(run_silver_stage_three); }
    // The id decides which companion it is: on the same message 22 crouches and 23 sits down. The
    // routine finds them by it, so a test that makes none plays the stage without companions.
    Sprite* companion(double id, int x) {
        Sprite* c = make(kDemoList, x, 512, kLayerSprites);
        set_value(*c, kDemoId, id);
        return c;
    }
};

TEST_F(SilverStageThreeTest, TheStartInsertsItsKeysAndShowsTheBar) {
    EXPECT_EQ(key(kSilverBehave), 0);
    // The clock is inserted at -50 and counted once in the constructor's run, which leaves -49. It
    // then has to rise to 0 before the first attack.
    EXPECT_EQ(key(kSilverAdd), -50 + 1);
    EXPECT_EQ(key(kSilverSpot), 1600);
    EXPECT_EQ(key(kSilverLine), 512);
    EXPECT_EQ(key(kSilverHop), 4);
    EXPECT_FALSE(made(kHudItemList).empty());
    EXPECT_EQ(string(*boss, kNpcStrWeakMulti), "0,0,0,25,0,0,0,0,0,0");
}

TEST_F(SilverStageThreeTest, TheHopCountDecidesSideOrDownStab) {
    // A down stab draws the count again, 2 + r(5): at its top and bottom.
    struct Case {
        double hop;
        double behave;
        int draw;
    };
    // As long as the count is above 1 he makes a side stab and lowers it by one. At 1 or 0 he
    // makes a down stab and draws a new count of 2 to 6, so that draw only matters in the last two
    // rows: 2 + 4 = 6 and 2 + 0 = 2. The clock starts at -0.5, and one tick takes it past 0.
    for (const Case& c : {Case{4, 2, 0}, Case{2, 2, 0}, Case{1, 1, 4}, Case{0, 1, 0}}) {
        set(kSilverBehave, 0);
        set(kSilverAdd, -0.5);
        set(kSilverHop, c.hop);
        random_seed = seed_for({{5, c.draw}});
        run();
        EXPECT_EQ(key(kSilverBehave), c.behave) << c.hop;
        if (c.behave == 2) { EXPECT_EQ(key(kSilverHop), c.hop - 1); }
        if (c.behave == 1) { EXPECT_EQ(key(kSilverHop), 2 + c.draw) << "redrawn on the same tick"; }
        // This does what fresh() does for the earlier stages. With the store empty, one run
        // inserts the starting keys again, and nothing of the last stab or its dash reaches the
        // next case.
        frames.working().clear();
        as_boss(run_silver_stage_three);
    }
}

TEST_F(SilverStageThreeTest, ABossOnTheSpotLeapsWithoutADash) {
    set(kSilverBehave, 1);
    set(kSilverAdd, 0);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    run();
    EXPECT_FALSE(dash_started());
    // He is already on the spot, so the leap begins in the first tick and the clock leaves it at
    // 1011. After a dash, as in the next test, it is 986, which gives him a little longer before
    // the dive.
    EXPECT_EQ(key(kSilverAdd), 1011);
    EXPECT_EQ(value(*boss, kNpcSpeed2), -460);
    EXPECT_EQ(key(kDodgeDown), 1);
    EXPECT_TRUE(picture->is_animation("Stab"));
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 0.4, 4}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1600)})) << "from the boss";
}

TEST_F(SilverStageThreeTest, ABossOffTheSpotDashesToIt) {
    set(kSilverBehave, 1);
    set(kSilverAdd, 0);
    boss->set_x(1500);
    run();
    EXPECT_TRUE(dash_started());
    EXPECT_EQ(key(kSilverDashX2), 1600);
    // While the dash is under way the clock counts from 0 to 1 as usual, and the leap waits for
    // the dash's end.
    EXPECT_EQ(key(kSilverAdd), 1);
    EXPECT_EQ(picture->get_frame(), 4);
    working(frames).insert(kSilverDashDoneX, 1600);
    run();
    EXPECT_EQ(key(kSilverAdd), 986);
    EXPECT_EQ(value(*boss, kNpcX), 1600);
}

TEST_F(SilverStageThreeTest, ADashEndAfterItsWindowIsIgnored) {
    struct Case {
        double behave;
        double add;
    };
    // Each row puts the clock past the phase that waits for a dash. A late report of 1700 must
    // then neither move him from 1600 nor make the clock jump, so it only gains its one.
    for (const Case& c : {Case{1, 200}, Case{2, 150}}) {
        set(kSilverBehave, c.behave);
        set(kSilverAdd, c.add);
        set_value(*boss, kNpcX, 1600);
        working(frames).insert(kSilverDashDoneX, 1700);
        run();
        EXPECT_EQ(value(*boss, kNpcX), 1600) << c.behave;
        EXPECT_EQ(key(kSilverAdd), c.add + 1) << c.behave;
        working(frames).remove(kSilverDashDoneX);
    }
}

TEST_F(SilverStageThreeTest, TheClocksRunFasterAsHealthIsLost) {
    struct Case {
        double health;
        double max;
        double down;
        double side;
    };
    // The numbers fit the square of the share of health lost, added once for the down stab and
    // twice for the side stab. At half health that is 1 + 0.25 = 1.25 and 1 + 0.5 = 1.5; with none
    // left it is 2 and 3. A maximum of 0 cannot be divided by, so the rate stays at 1.
    const Case cases[] = {
        {100, 100, 1, 1},
        {50, 100, 1.25, 1.5},
        {0, 100, 2, 3},
        // Without a positive maximum the base rate holds.
        {50, 0, 1, 1},
    };
    for (const Case& c : cases) {
        set_value(*boss, kNpcHealth, c.health);
        set_value(*boss, kNpcMaxHealth, c.max);
        set(kSilverBehave, 1);
        set(kSilverAdd, 1020);
        run();
        EXPECT_NEAR(key(kSilverAdd), 1020 + c.down, 1e-9) << c.health << "/" << c.max;
        set(kSilverBehave, 2);
        set(kSilverAdd, 150);
        run();
        EXPECT_NEAR(key(kSilverAdd), 150 + c.side, 1e-9) << c.health << "/" << c.max;
    }
}

TEST_F(SilverStageThreeTest, CompanionMessagesAreClearedOnlyByTheCompanions) {
    set(kDodgeDown, 1);
    set(kSilverAdd, -40);
    run();
    // A message is a key that stays until somebody acts on it. With no companions the 1 is still
    // there after the run, and once they exist the next run uses it and sets it to 0.
    EXPECT_EQ(key(kDodgeDown), 1) << "nobody took it";
    Sprite* left = companion(22, 1500);
    Sprite* right = companion(23, 1700);
    run();
    EXPECT_EQ(key(kDodgeDown), 0);
    EXPECT_EQ(string(*left, kDemoStrAnimation), "Crouch");
    EXPECT_EQ(string(*right, kDemoStrAnimation), "Sit2");
    EXPECT_EQ(value(*left, kDemoAnimStart), 4);

    set(kDodgeSide, -1);
    run();
    EXPECT_EQ(key(kDodgeSide), 0);
    // A side message of -1 sends both to the left of the spot: one to 1600 - 48 = 1552 and the
    // other to 1600 - 24 = 1576. They come from 1500 and 1700, so they run in opposite directions
    // and end up 24 pixels apart.
    EXPECT_EQ(value(*left, kDemoMoveX), 1600 - 48);
    EXPECT_EQ(value(*right, kDemoMoveX), 1600 - 24);
    EXPECT_EQ(value(*left, kDemoSpeedX), 400);
    EXPECT_EQ(string(*left, kDemoStrAnimation), "Run");
}

TEST_F(SilverStageThreeTest, TheSideStabLandsBesideTheSpotAndStrikes) {
    boss->set_x(1500);
    set(kSilverBehave, 2);
    set(kSilverAdd, 0);
    run();
    // He starts at 1500, left of the spot, so he passes it and ends at 1654, then turns back to it
    // with a direction of -1. The companions get the same side in kDodgeSide.
    EXPECT_EQ(key(kSilverDashX2), 1600 + 54) << "54 pixels past the spot, away from his start";
    EXPECT_EQ(key(kDodgeSide), -1);
    EXPECT_EQ(value(*boss, kNpcDirection), -1);
    // The first dash's target is removed and the clock set by hand, which skips the movement and
    // goes right to the blow. Frame 6 at clock 200 strikes and moves the clock to 240.
    working(frames).remove(kSilverDashX2);
    set(kSilverAdd, 200);
    picture->force_frame(6);
    boss->set_position(1654, 512);
    set_value(*boss, kNpcDirection, -1);
    run();
    EXPECT_EQ(key(kSilverAdd), 240);
    EXPECT_EQ(key(kScarings), 1);
    ASSERT_EQ(player_hit_boxes(), 1);
    EXPECT_EQ(made(kRandomsList).back()->get_x(), 1654 - 32);
    // From the spot itself his side is drawn, r(2), a 0 taken as -1.
    struct Case {
        int draw;
        double side;
    };
    for (const Case& c : {Case{0, -1}, Case{1, 1}}) {
        next_tick();
        boss->set_position(1600, 512);
        set(kSilverBehave, 2);
        set(kSilverAdd, 0);
        working(frames).remove(kSilverDashX2);
        random_seed = seed_for({{2, c.draw}});
        run();
        // The side is where he looks, and he lands on the opposite one: for -1 that is 1600 + 54 =
        // 1654 and for 1 it is 1600 - 54 = 1546. Both results of the draw thus leave him facing
        // the spot.
        EXPECT_EQ(key(kSilverDashX2), 1600 - 54 * c.side) << c.draw;
        EXPECT_EQ(key(kDodgeSide), c.side) << c.draw;
        EXPECT_EQ(value(*boss, kNpcDirection), c.side) << c.draw;
    }
}

TEST_F(SilverStageThreeTest, TheDownStabHangsDivesAndRecovers) {
    struct Case {
        double add;      // before the tick
        int frame;       // the picture's
        double boss_y;
        double after;    // "silver_add" after it
        int shown;       // the frame then
        float speed;     // the picture's animation speed then (from 1)
        double speed2;   // the boss's, from 5
        double dodge_down;
        double behave;
        Sounds heard;
    };
    const Sounds dive{{80, 1.4, 4}};
    const Sounds impact{{31, 0.65, -2}, {23, 0.45, 5}, {74, 0.8, -6}};
    // His health is full, so the clock gains exactly 1 in each row. 1109.5 becomes 1110.5 and
    // jumps to 1150 for the dive, and 1289.5 becomes 1290.5 and jumps to 1300 for the recovery.
    // Between them the height decides and not the clock: at 480 he is above his line of 512 and
    // falls on, while at 512 the impact sets 1250.
    const Case cases[] = {
        {1050, 6, 480, 1051, 4, 1, 0, 0, 1, {}},          // held before the thrust, no fall yet
        {1108.5, 4, 480, 1109.5, 4, 1, 0, 0, 1, {}},      // the last tick before the dive
        {1109.5, 4, 480, 1150, 4, 32, 1200, 0, 1, dive},  // the dive
        {1200, 4, 480, 1201, 4, 1, 5, 0, 1, {}},          // above his line: still falling
        {1200, 4, 512, 1250, 8, 1, 5, 0, 1, impact},      // on it: the impact
        {1289.5, 8, 512, 1300, 8, 12, 5, 2, 1, {}},       // the recovery, the companions stand up
        {1300, 10, 512, 0, 1, 0, 5, 0, 0, {}},            // past frame 9: "Default", still
    };
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    for (const Case& c : cases) {
        TestSoundBank::reset_channels();
        set(kSilverBehave, 1);
        set(kSilverAdd, c.add);
        set(kDodgeDown, 0);
        picture->set_animation("Stab");
        picture->force_frame(c.frame);
        // The picture's speed of 1 and the boss's speed of 5 are chosen to be recognised
        // afterwards. A row that still shows them proves that its step left them alone; the hang
        // writes 0 and the dive 1200.
        picture->set_animation_speed(1);
        boss->set_position(1600, static_cast<int>(c.boss_y));
        set_value(*boss, kNpcSpeed2, 5);
        run();
        EXPECT_EQ(key(kSilverAdd), c.after) << c.add;
        EXPECT_EQ(picture->get_frame(), c.shown) << c.add;
        EXPECT_EQ(picture->speed, c.speed) << c.add;
        EXPECT_EQ(value(*boss, kNpcSpeed2), c.speed2) << c.add;
        EXPECT_EQ(key(kDodgeDown), c.dodge_down) << c.add;
        EXPECT_EQ(key(kSilverBehave), c.behave) << c.add;
        EXPECT_EQ(player_hit_boxes(), c.after == 1250 ? 1 : 0) << c.add;
        EXPECT_EQ(TestSoundBank::heard(), c.heard) << c.add;
        EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(c.heard.size(), sound_pan(frames, 1600))) << "from the boss";
        next_tick();
    }
}

TEST_F(SilverStageThreeTest, TheSideStabStrikesHoldsAndRecovers) {
    struct Case {
        double add;
        int frame;
        double after;
        int shown;
        double behave;
        Sounds heard;
    };
    // Again the clock gains 1 and then jumps: 189.5 passes 190 and goes to 200 for the strike, and
    // 299.5 passes 300 and goes to 330 for the recovery. From 200 until the recovery a frame
    // beyond 8 is brought back, so the same frame 9 is held at 250 but runs on at 340.
    const Case cases[] = {
        {188.5, 3, 189.5, 3, 2, {}},              // the last tick before the strike
        {189.5, 3, 200, 3, 2, {{80, 1.5, 4}}},    // the strike: the pictures go on
        {250, 9, 251, 8, 2, {}},                  // the pose held on frame 8
        {299.5, 8, 330, 8, 2, {}},                // the recovery
        {340, 9, 341, 9, 2, {}},
        {340, 10, 0, 1, 0, {}},                   // past frame 9: the end
    };
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    for (const Case& c : cases) {
        TestSoundBank::reset_channels();
        set(kSilverBehave, 2);
        set(kSilverAdd, c.add);
        picture->set_animation("Stab");
        picture->force_frame(c.frame);
        run();
        EXPECT_EQ(key(kSilverAdd), c.after) << c.add;
        EXPECT_EQ(picture->get_frame(), c.shown) << c.add;
        EXPECT_EQ(key(kSilverBehave), c.behave) << c.add;
        EXPECT_EQ(picture->is_animation("Default"), c.behave == 0) << c.add;
        EXPECT_EQ(TestSoundBank::heard(), c.heard) << c.add;
        EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(c.heard.size(), sound_pan(frames, 1600))) << "from the boss";
        next_tick();
    }
}

// Each impact at the boss's place: dust, the flash, the hit box of 14 and
// the camera's shake. The dust is trails of pieces, each row its direction,
// count and speed, all rising at -90 by 100 and scaled by 0.35; the flash
// is frame 4 of "Default2" at 0.35 times its picture.
TEST_F(SilverStageThreeTest, TheImpactsStrikeTheGroundAtTheirSide) {
    struct Case {
        double behave;
        double add;
        int frame;
        double facing;
        double hit_dx, hit_dy, flash_dx;
        std::vector<std::vector<double>> dust;  // value 3, 4 and 5 of each emitter
        double shake, shake_vel;
        Sounds heard;
        float box_width, box_height;
    };
    const Sounds down{{31, 0.65, -2}, {23, 0.45, 5}, {74, 0.8, -6}};
    const Sounds side{{31, 0.95, -2}, {23, 0.65, 5}, {74, 1.0, -6}};
    // The hit box's offsets are half its size where they are not 0: 47 of 94 for the down stab,
    // and 32 of 64 with 94 of 188 for the side stab. The down stab hits on his own x and throws
    // dust both ways, at 0 and 180. The side stab hits on the side he faces and throws a single,
    // larger trail upwards.
    const Case cases[] = {
        {1, 1200, 4, 1, 0, 47, 0, {{0, 300, 160}, {180, 300, 160}}, 40, 25, down, 128, 94},
        {2, 220, 6, 1, 32, 94, 20, {{90, 550, 240}}, 10, 15, side, 64, 188},
        {2, 220, 7, -1, -32, 94, -20, {{90, 550, 240}}, 10, 15, side, 64, 188},
    };
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    for (const Case& c : cases) {
        TestSoundBank::reset_channels();
        set(kSilverBehave, c.behave);
        set(kSilverAdd, c.add);
        set(kScarings, 0);
        picture->set_animation("Stab");
        picture->force_frame(c.frame);
        boss->set_position(1600, 512);
        set_value(*boss, kNpcDirection, c.facing);
        // The camera keeps its shake from the row before, and the two kinds of impact set
        // different amounts. Clearing both values makes sure that the numbers checked come from
        // this impact.
        set_value(*view_camera, kScrollShake, 0);
        set_value(*view_camera, kScrollShakeVel, 0);
        run();
        std::vector<Sprite*> hits;
        for (Sprite* r : made(kRandomsList)) {
            // The damage of 14 is part of the filter, so a blow with another strength would show
            // up as no box at all.
            if (value(*r, kRandomsValue3) == kHitPlayer && value(*r, kRandomsValue2) == 14) hits.push_back(r);
        }
        ASSERT_EQ(hits.size(), 1u) << c.behave << " " << c.facing;
        EXPECT_EQ(hits[0]->exact_x, 1600 + c.hit_dx);
        EXPECT_EQ(hits[0]->exact_y, 512 + c.hit_dy);
        EXPECT_EQ(hits[0]->get_scaled_width(), c.box_width);
        EXPECT_EQ(hits[0]->get_scaled_height(), c.box_height);
        std::vector<std::vector<double>> dust;
        for (Sprite* r : made(kRandomsList)) {
            // The emitters are picked by their place, 54 below his line and at the same x as the
            // flash. Dust made somewhere else is passed over here and then missed in the
            // comparison below.
            if (r->exact_y != 512 + 54 || r->exact_x != 1600 + c.flash_dx) continue;
            dust.push_back({value(*r, kRandomsValue3), value(*r, kRandomsValue4), value(*r, kRandomsValue5)});
            EXPECT_EQ(value(*r, kRandomsValue2), kTrailEmitter);
            EXPECT_EQ(value(*r, kRandomsValue8), 100);
            EXPECT_EQ(value(*r, kRandomsValue9), -90);
            EXPECT_EQ(value(*r, kRandomsValue11), 0.35);
        }
        EXPECT_EQ(dust, c.dust) << c.behave;
        std::vector<Place> flashes;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsResize) != 800) continue;
            flashes.push_back({e->exact_x, e->exact_y});
            EXPECT_TRUE(e->is_animation("Default2"));
            EXPECT_EQ(e->layer->index, kLayerFront);
            EXPECT_EQ(e->get_frame(), 4);
            EXPECT_FLOAT_EQ(e->get_scaled_width(), 0.35f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(e->get_scaled_height(), 0.35f * object_type(kEffectsList).height);
            EXPECT_EQ(value(*e, kEffectsOpacity), 200);
            EXPECT_EQ(value(*e, kEffectsSubOpacity), 800);
        }
        EXPECT_EQ(flashes, (std::vector<Place>{{1600 + c.flash_dx, 512 + 54}})) << c.behave;
        EXPECT_EQ(TestSoundBank::heard(), c.heard) << c.behave << " " << c.facing;
        EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(c.heard.size(), sound_pan(frames, 1600))) << "from the boss";
        EXPECT_EQ(value(*view_camera, kScrollShake), c.shake);
        EXPECT_EQ(value(*view_camera, kScrollShakeVel), c.shake_vel);
        EXPECT_EQ(key(kScarings), c.behave == 2 ? 1 : 0) << "the side stab scares the companions";
        // The box of this impact is destroyed so that it does not remain for the rows that follow;
        // this test does not call fresh().
        for (Sprite* h : hits) h->destroy();
        next_tick();
    }
}

TEST_F(SilverStageThreeTest, TheCompanionsStandUpStopAtTheirMarkAndCower) {
    Sprite* left = companion(kLeftCompanion, 1500);
    Sprite* right = companion(kRightCompanion, 1700);
    set(kSilverAdd, -40);
    set(kDodgeDown, 2);
    run();
    // The value 2 tells them to stand up, where 1 made them crouch and sit down. It is set by the
    // down stab's recovery, and it is cleared once they have taken it.
    EXPECT_EQ(key(kDodgeDown), 0);
    for (Sprite* c : {left, right}) {
        EXPECT_EQ(string(*c, kDemoStrAnimation), "Default");
        EXPECT_EQ(value(*c, kDemoNextAnim), 2);
        EXPECT_EQ(value(*c, kDemoAnimStart), 0);
    }

    // The left one is already where the run would take him: he stays.
    set(kDodgeSide, -2);
    // For the side message -2 the left companion's mark is 1600 - 96 = 1504, which is where he is
    // put. With nothing left to run he keeps a speed of 0 and his standing picture, while the
    // other one sets off at 360.
    left->set_x(1600 - 96);
    run();
    EXPECT_EQ(value(*left, kDemoSpeedX), 0);
    EXPECT_EQ(value(*left, kDemoMoveX), 1504);
    EXPECT_EQ(string(*left, kDemoStrAnimation), "Default");
    EXPECT_EQ(value(*right, kDemoSpeedX), 360);
    EXPECT_EQ(string(*right, kDemoStrAnimation), "Run");
    EXPECT_EQ(value(*right, kDemoDirection), -2);

    // Stopped, each turns to the spot.
    set_value(*right, kDemoStopped, 1);
    run();
    EXPECT_EQ(value(*right, kDemoDirection), -1);
    EXPECT_EQ(string(*right, kDemoStrAnimation), "Default");

    set(kScarings, 1);
    // The side stab's impact sets kScarings to 1. Both companions act on it in one run, and it is
    // cleared in that run, so they are not frightened again by the same blow.
    run();
    EXPECT_EQ(key(kScarings), 0);
    EXPECT_EQ(string(*left, kDemoStrAnimation), "Scared");
    EXPECT_EQ(string(*right, kDemoStrAnimation), "Scared");
}

}  // namespace silver_duel_test
