// The concern's group over ticks: its enemy groups, the set pieces switched
// off while a room starts, the black fight's start, root and defeat as its
// keys say, and the developer keys.
#include "input/key_records.h"
#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace concern_group_test {

using stronghold_city_test::StrongholdCityFixture;

// The fixture is a base of its own beside the gtest class, so a test can also build further
// instances of it as plain locals, one for each case of a loop.
class ConcernGroupTest : public ::testing::Test, public StrongholdCityFixture {
protected:
    // One pass of the concern's group and nothing more. Time does not advance here, so a test that
    // needs a second tick calls next_tick() between two runs.
    void run() { run_concern_encounters(frames); }
};

// Each case builds its own fixture f, so keys and flags left by one cannot reach the other.
// Everything must go through f.frames, because plain frames belongs to the test's own fixture,
// which stays idle here.
TEST_F(ConcernGroupTest, ARoomStartClearsThePhaseEnemyAndTheFightBeforeTheirTestsWhileTheEnemyGroupsRun) {
    for (double started : {0.0, 1.0}) {
        SCOPED_TRACE(started);
        StrongholdCityFixture f;
        set_global(f.frames, kGlobalRoomStarted, started);
        set_flag(f.frames, LevelFlag::kConcernPhaseEnemy, true);
        set_flag(f.frames, LevelFlag::kConcernBlackFight, true);
        f.sprite();
        const std::vector<Sprite*> enemies = f.enemy_of_each_kind();
        run_concern_encounters(f.frames);
        for (const Sprite* e : enemies) EXPECT_EQ(value(*e, kNpcSet), 2) << "each enemy group ran";
        // Both flags were set just before the pass. The missing start key shows the order: had the
        // flags been cleared after their tests, the fight would have inserted it on this same
        // tick.
        if (started == 0) {
            EXPECT_FALSE(flag(f.frames, LevelFlag::kConcernPhaseEnemy));
            EXPECT_FALSE(flag(f.frames, LevelFlag::kConcernBlackFight));
            EXPECT_FALSE(working(f.frames).has(kBlackStart)) << "the fight did not start";
        } else {
            // The phase enemy's group ran and gave its fight its keys.
            EXPECT_TRUE(working(f.frames).has(kBehave));
            EXPECT_TRUE(working(f.frames).has(kBlackStart));
        }
    }
}

// The set value tells which groups ran: an enemy waits at 1 and its group's set-up moves it to 2.
// The black fight is switched off so that only the enemy groups are at work.
TEST_F(ConcernGroupTest, EachEnemyGroupRunsOnlyWhileItsFlagIsSet) {
    set_flag(frames, LevelFlag::kConcernBlackFight, false);
    set_flag(frames, LevelFlag::kConcernRushers, false);
    set_flag(frames, LevelFlag::kConcernThrowers, false);
    const std::vector<Sprite*> enemies = enemy_of_each_kind();
    run();
    std::vector<double> set_up;
    for (const Sprite* e : enemies) set_up.push_back(value(*e, kNpcSet));
    EXPECT_EQ(set_up, (std::vector<double>{1, 2, 1, 2})) << "the shooters' and the grenadiers' groups ran";
}

// The start key's presence separates the two ticks. Without it the pass creates the keys and the
// boss at the sprite's position. With it the next pass runs the root, which moves the key from 0
// to 1, and makes no other boss.
TEST_F(ConcernGroupTest, TheFightStartsOnItsFirstFlaggedTickWithoutItsRootAndRunsItFromTheNext) {
    Sprite* s = sprite(1300, 640);
    run();
    EXPECT_EQ(key(kBlackStart), 0) << "the intro clock did not move: the root did not run";
    EXPECT_EQ(key(kBlackStage), 0);
    // The local variable hides the fixture's method of the same name, so the call needs this->.
    const std::vector<Sprite*> made = this->made(kNpcList);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(value(*made[0], kNpcType), kBlackBossNpc);
    EXPECT_EQ(made[0]->get_x(), 1300);
    EXPECT_EQ(made[0]->get_y(), 640);
    EXPECT_EQ(value(*made[0], kNpcHealth), 1500);
    EXPECT_EQ(string(*made[0], kNpcStrWeakMulti), "0,-0.5,0,0,-0.5,0,0,0,0,0,0");
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1);
    EXPECT_EQ(s->layer, player_sprite->layer);
    next_tick();
    run();
    EXPECT_EQ(key(kBlackStart), 1) << "the root ran on the next tick";
    EXPECT_EQ(count(kNpcList), 1) << "no second boss";
}

// The height proves the order. The root puts the sprite on the boss's rounded 600.4, so 600, and
// the defeat then drops it by 800 a second, 13.33 in a sixtieth. Run the other way round, the root
// would undo the fall.
TEST_F(ConcernGroupTest, RootAndDefeatBothRunInATickWithBothKeys) {
    fight_keys();
    working(frames).insert(kBlackDeath, 0);
    working(frames).set(kBlackStart, 10);
    Sprite* s = sprite();
    boss(1200.4, 600.4);
    Sprite* minion = npc(kBlockrockFlyer, 900, 600, 50);
    run();
    EXPECT_EQ(key(kBlackStart), 11) << "the root ran";
    EXPECT_DOUBLE_EQ(s->exact_y, 600 + 800 * frame_delta) << "placed on the boss by the root, then fallen";
    EXPECT_TRUE(s->is_animation("Slamdunk"));
    EXPECT_EQ(value(*minion, kNpcHealth), 0);
    EXPECT_EQ(count(kNpcList), 2) << "no new fight started";
}

// The last key in table order decides a value that several keys write. For l and b, b sets mode 2
// and the run thing 1, then l sets mode 7 and count 0 but leaves the run thing at 1. Only a
// developer mode of exactly 1 counts, as the case with 2 shows.
TEST_F(ConcernGroupTest, DeveloperKeysActOnlyInDeveloperModeInTableOrder) {
    // A landed defeat: the block runs no root and starts nothing, so only
    // the keys change the move.
    fight_keys();
    frames.working().remove(std::string("black_start"));
    working(frames).insert(kBlackDeath, 1);
    sprite();
    boss(1200, 600);
    struct Case {
        double developer_mode;
        std::vector<int> keys;
        double mode;
        double count;
        double run_thing;
    };
    // Pressed in any order, the keys act in the table's: m b j h g k t l i u.
    for (const Case& c : {Case{1, {'h', 'j'}, 5, 0, 0}, Case{1, {'l', 'b'}, 7, 0, 1}, Case{1, {'g', 'l', 'i'}, 8, 0, 0},
                          Case{1, {'b'}, 2, 7, 1}, Case{0, {'j', 'b'}, 0, 7, 0}, Case{2, {'j'}, 0, 7, 0}}) {
        set_global(frames, kGlobalDeveloperMode, c.developer_mode);
        // Each case starts from mode 0, count 7 and run thing 0, so a count still at 7 means that
        // no pressed key wrote it.
        set_key(kBlackMode, 0);
        set_key(kBlackCount, 7);
        set_key(kBlackRunThing, 0);
        for (int k : c.keys) press(k);
        run_concern_encounters(frames);
        // The key records outlast the pass. Without this reset the next case would also act on
        // this one's keys.
        input_records.key_count = 0;
        EXPECT_EQ(key(kBlackMode), c.mode) << "developer mode " << c.developer_mode << ", first key " << c.keys[0];
        EXPECT_EQ(key(kBlackCount), c.count) << "developer mode " << c.developer_mode << ", first key " << c.keys[0];
        EXPECT_EQ(key(kBlackRunThing), c.run_thing);
    }
}

TEST_F(ConcernGroupTest, DeveloperKeysSetOnlyPresentKeysAndUInsertsTheBehaviour) {
    set_global(frames, kGlobalDeveloperMode, 1);
    // With the death key present no new fight starts, so the keys expected to be missing below
    // cannot come from a start.
    working(frames).insert(kBlackDeath, 1);
    sprite();
    Sprite* b = boss(1200, 600);
    set_value(*b, kNpcMoving, 1);
    press('b');
    press('u');
    press('k');
    press('t');
    run();
    EXPECT_FALSE(working(frames).has(kBlackMode)) << "set never creates a key";
    EXPECT_FALSE(working(frames).has(kBlackRunThing));
    EXPECT_TRUE(working(frames).has(kBlackBehave));
    // The changes to the boss do not depend on the missing mode and run thing keys.
    EXPECT_EQ(value(*b, kNpcMoving), 0);
    EXPECT_EQ(value(*b, kNpcHealth), 0);
}

}  // namespace concern_group_test
