/*
 * Drives run_silver_boss_fight directly on a small built scene and reads the result back from
 * sprites and stores. The boss is spread over an NPC with position and health, a picture sprite
 * drawn on him, and working-store keys for his line, walls, life and death clock. A test either
 * lets the first run set the fight up from a picture, or inserts keys beforehand to enter it
 * midway. The progress value kWatchmanBattle selects the stage. The defeat tests start from a dead
 * boss at stage 3 and jump through the sequence by writing its clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/scroll.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace silver_fight_test {

using tower_mountain_test::TowerMountainFixture;

class SilverFightTest : public ::testing::Test, public TowerMountainFixture {
protected:
    // Raised before a test body runs; the end of the defeat is expected to lower it again.
    SilverFightTest() { set_flag(frames, LevelFlag::kSilverFight, true); }

    Sprite* picture(int x = 2240, int y = 512) { return make(kSilverList, x, y, kLayerSprites); }
    // The sprite takes whole pixels while the NPC values keep the fraction: boss(900.4, 511.6)
    // stands at 900, 511 but holds 900.4 and 511.6. A run that places the sprite from its values
    // therefore visibly moves it.
    Sprite* boss(double x, double y) {
        Sprite* b = npc(kSilverBossNpc, static_cast<int>(x), static_cast<int>(y));
        set_value(*b, kNpcX, x);
        set_value(*b, kNpcY, y);
        set_value(*b, kNpcHealth, 100);
        return b;
    }
};

// In these rows the life is 3 plus stage plus mode, so stage 2 with mode 1 gives 3 + 2 + 1 = 6.
// The maximum starts equal to the life.
TEST_F(SilverFightTest, TheSetUpGivesTheLifeOfTheStageAndModeSwitch) {
    struct Case {
        double stage;
        double mode;
        double life;
    };
    for (const Case& c : {Case{1, 0, 4}, Case{1, 1, 5}, Case{2, 0, 5}, Case{2, 1, 6}}) {
        // Both stores are emptied for each row. A kSilverLine left by the row before would make
        // the run skip the set-up, and the life would stay that of the earlier stage.
        frames.working().clear();
        progress(frames).table().clear();
        progress(frames).insert(kWatchmanBattle, c.stage);
        set_global(frames, kGlobalDifficulty, c.mode);
        picture();
        run_silver_boss_fight(frames);
        EXPECT_EQ(working(frames).number(kSilverLife), c.life) << "stage " << c.stage << " mode " << c.mode;
        EXPECT_EQ(working(frames).number(kSilverLifeMax), c.life) << "stage " << c.stage << " mode " << c.mode;
    }
}

TEST_F(SilverFightTest, TheBossIsMadeAtThePictureAndActsFromTheNextTick) {
    progress(frames).insert(kWatchmanBattle, 2);
    // Put in before the set-up runs, to show that the set-up fills in absent keys without
    // overwriting one that is there.
    working(frames).insert(kSilverBehave, 3);
    picture(2344, 512);
    run_silver_boss_fight(frames);
    // The local vector hides the fixture function of the same name from its own declaration on, so
    // the call needs this->.
    const std::vector<Sprite*> made = this->made(kNpcList);
    ASSERT_EQ(made.size(), 1u);
    const Sprite& b = *made[0];
    EXPECT_EQ(b.get_x(), 2344);
    EXPECT_EQ(b.get_y(), 512);
    EXPECT_EQ(layer_index_of(b), kLayerCollisions);
    EXPECT_EQ(value(b, kNpcType), kSilverBossNpc);
    EXPECT_EQ(value(b, kNpcHealth), 850);
    EXPECT_EQ(string(b, kNpcStrWeaknesses), "-1,-1,-1,1,1,1,-1,-1,-1,-1");
    EXPECT_EQ(working(frames).number(kSilverLine), 512);
    EXPECT_EQ(working(frames).number(kSilverBehave), 3) << "a key left from before keeps its value";
    EXPECT_EQ(working(frames).number(kSilverAtk1), -90);
    EXPECT_EQ(working(frames).number(kSilverLeftWall), 0) << "the new boss is not in the list yet";

    // The boss made by the first run can only be found once the tick has moved on. Until then the
    // walls stay 0, which is why they are checked both before and after this step.
    next_tick();
    run_silver_boss_fight(frames);
    EXPECT_EQ(count(kNpcList), 1) << "a present line skips the set-up";
    EXPECT_EQ(working(frames).number(kSilverLeftWall), 2320) << "his clocks ran";
    EXPECT_EQ(value(*frames.list(kNpcList).instance(1), kNpcStompable), -1) << "his step ran, his picture shown";
}

// Heights of 0 and below are both tried, so the boundary itself is covered. With no valid picture
// the set-up must leave kSilverLine absent, since a present line would block a later set-up.
TEST_F(SilverFightTest, APictureAtTheTopEdgeOrAboveIsNoBoss) {
    progress(frames).insert(kWatchmanBattle, 1);
    picture(2240, 0);
    picture(2240, -40);
    run_silver_boss_fight(frames);
    EXPECT_TRUE(made(kNpcList).empty());
    EXPECT_FALSE(working(frames).has(kSilverLine));
}

TEST_F(SilverFightTest, TheBossIsHeldBetweenTheWallsTurnedToThePlayerAndHisPictureOnHim) {
    progress(frames).insert(kWatchmanBattle, 1);
    Store w = working(frames);
    // A line that is already present skips the set-up, so the walls inserted below are the ones
    // the run works with.
    w.insert(kSilverLine, 512);
    w.insert(kSilverLeftWall, 1000);
    w.insert(kSilverRightWall, 2000);
    // Starts 99.6 pixels left of the left wall. The run must correct the stored x to 1000 as well
    // as the sprite, and round the height 511.6 to 512.
    Sprite* left = boss(900.4, 511.6);
    Sprite* pic = picture();
    player->set_position(1500, 400);
    run_silver_boss_fight(frames);
    EXPECT_EQ(value(*left, kNpcX), 1000);
    EXPECT_EQ(left->get_x(), 1000);
    EXPECT_EQ(left->get_y(), 512);
    EXPECT_EQ(value(*left, kNpcDirection), 1);
    EXPECT_EQ(pic->get_x(), 1000);
    EXPECT_EQ(pic->get_y(), 512);
    EXPECT_EQ(pic->get_scaled_width(), 2.0f * pic->get_image_width());

    // Now 100 pixels past the right wall, with the player on the other side, so the clamp and the
    // turn are both checked in the opposite direction.
    set_value(*left, kNpcX, 2100);
    player->set_position(500, 400);
    run_silver_boss_fight(frames);
    EXPECT_EQ(value(*left, kNpcX), 2000);
    EXPECT_EQ(value(*left, kNpcDirection), -1);
    EXPECT_EQ(pic->get_scaled_width(), -2.0f * pic->get_image_width()) << "mirrored facing left";
}

TEST_F(SilverFightTest, ThePictureShakesRedOnlyInTheHurtWindow) {
    progress(frames).insert(kWatchmanBattle, 1);
    working(frames).insert(kSilverLine, 512);
    Sprite* b = boss(1500, 512);
    Sprite* pic = picture();
    // The four values sit on either side of both limits: -10 is the first red one and -24 the
    // last, while -9 and -25 show the plain picture.
    for (double hurt : {-9.0, -10.0, -24.0, -25.0}) {
        set_value(*b, kNpcVulnerable, hurt);
        run_silver_boss_fight(frames);
        const bool red = hurt <= -10 && hurt > -25;
        EXPECT_EQ(pic->blend_color.g, red ? 0 : 255) << hurt;
        // The shake is random, so only its bound of 8 pixels can be checked. Outside the window
        // the allowance drops to 0 and the picture must be exactly on the boss.
        EXPECT_LE(std::abs(pic->get_x() - 1500), red ? 8 : 0) << hurt;
        EXPECT_LE(std::abs(pic->get_y() - 512), red ? 8 : 0) << hurt;
    }
}

TEST_F(SilverFightTest, TheStageThreeBarShowsTheBossesHealth) {
    progress(frames).insert(kWatchmanBattle, 3);
    working(frames).insert(kSilverDeath, 0);
    Sprite* b = boss(1500, 512);
    set_value(*b, kNpcHealth, 70);
    set_value(*b, kNpcMaxHealth, 90);
    Sprite* bar = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    run_silver_boss_fight(frames);
    EXPECT_EQ(value(*bar, kBossBarHealth), 70);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 90);
    // The same bar now has to switch its source: at stage 1 it reads life 3 of 5 from the working
    // store, although the NPC still holds 70 of 90.
    progress(frames).set(kWatchmanBattle, 1);
    working(frames).insert(kSilverLife, 3);
    working(frames).insert(kSilverLifeMax, 5);
    run_silver_boss_fight(frames);
    EXPECT_EQ(value(*bar, kBossBarHealth), 3);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 5);
}

class SilverDefeatTest : public SilverFightTest {
protected:
    // Leaves a stage 3 boss with no health, his death clock at 0 and his picture on him, so the
    // first run of a test already begins the defeat.
    SilverDefeatTest() {
        init_parameter_keys(frames);  // so the flash takes its spawn string
        progress(frames).insert(kWatchmanBattle, 3);
        Store w = working(frames);
        w.insert(kSilverDeath, 0);
        w.insert(kSilverSpot, 1600);
        w.insert(kSilverLine, 512);
        dead = boss(1600, 512);
        set_value(*dead, kNpcHealth, 0);
        pic = picture(1600, 512);
    }
    double clock() { return working(frames).number(kSilverDeath); }
    Sprite* dead = nullptr;
    Sprite* pic = nullptr;
};

// The defeat starts with sounds 78 and 63 at 0.9 and a shake of 30; each
// roar sounds 92 at 1.4 and 23 at 1.4, -4 dB.
TEST_F(SilverDefeatTest, TheDeadBossStumblesAndItsAngerRoarsOncePerShowing) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {23, 63, 78, 92});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    run_silver_boss_fight(frames);
    EXPECT_GT(clock(), 1);
    EXPECT_TRUE(pic->is_animation("Stumble"));
    EXPECT_EQ(global(frames, kGlobalHitPause), 25);
    EXPECT_EQ(value(*view_camera, kScrollShake), 30);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{78, 0.9, 0}, {63, 0.9, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "not panned";
    expect_one_view_flash(127, 50, 100);

    // Writing the clock skips the stumble. A single run from 100 has to reach at least 110 and
    // change the animation.
    working(frames).set(kSilverDeath, 100);
    run_silver_boss_fight(frames);
    EXPECT_TRUE(pic->is_animation("Anger"));
    EXPECT_GE(clock(), 110);
    // The roar belongs to frame 3 of the angry picture, so that frame is held on screen for the
    // next three ticks.
    pic->force_frame(3);
    std::vector<double> shakes;
    const double from_picture = sound_pan(frames, pic->exact_x);
    for (int t = 0; t < 3; ++t) {
        // Clearing the shake and the sound channels before each run makes a leftover from the tick
        // before impossible to mistake for a second roar.
        set_value(*view_camera, kScrollShake, 0);
        next_tick();
        level_frame::TestSoundBank::reset_channels();
        run_silver_boss_fight(frames);
        shakes.push_back(value(*view_camera, kScrollShake));
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (t == 0 ? level_frame::Sounds{{92, 1.4, 0}, {23, 1.4, -4}} : level_frame::Sounds{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(t == 0 ? 2 : 0, from_picture))
            << "from the angry picture";
    }
    EXPECT_EQ(shakes, (std::vector<double>{8, 0, 0})) << "once while frame 3 stays on screen";
    // One run with the picture hidden ends the showing. When it is visible again on the same
    // frame, the roar must be allowed once more.
    pic->set_visible(false);
    next_tick();
    run_silver_boss_fight(frames);
    pic->set_visible(true);
    set_value(*view_camera, kScrollShake, 0);
    next_tick();
    run_silver_boss_fight(frames);
    EXPECT_EQ(value(*view_camera, kScrollShake), 8) << "a new showing roars again";
}

// The picture starts exactly on the line at 512, so any sinking during these ten runs would show
// as a larger y.
TEST_F(SilverDefeatTest, ThePictureSinksButNeverBelowHisLine) {
    working(frames).set(kSilverDeath, 50);
    for (int t = 0; t < 10; ++t) run_silver_boss_fight(frames);
    EXPECT_EQ(pic->get_y(), 512);
}

TEST_F(SilverDefeatTest, TheEndClearsTheStoreLeavesBoogeyAndSwitchesTheFightOff) {
    // The companion with id 22 starts on the right and 23 on the left, so the sides they run to
    // follow from their ids and not from where they stand.
    Sprite* left = make(kDemoList, 1700, 512, kLayerSprites);
    set_value(*left, kDemoId, 22);
    Sprite* right = make(kDemoList, 1500, 512, kLayerSprites);
    set_value(*right, kDemoId, 23);
    working(frames).set(kSilverDeath, 200);
    run_silver_boss_fight(frames);
    EXPECT_FALSE(pic->is_visible());
    EXPECT_TRUE(working(frames).has(kSilverDashStartEnd)) << "he flies off as a dash";
    EXPECT_EQ(working(frames).number(kSilverDashY2), -200);
    // Close enough to the end that one run finishes the defeat. The store loses its keys here,
    // except that kBoogey must remain present with the value 0.
    working(frames).set(kSilverDeath, 259.5);
    run_silver_boss_fight(frames);
    EXPECT_TRUE(is_destroyed(*pic));
    EXPECT_FALSE(working(frames).has(kSilverDeath));
    EXPECT_FALSE(working(frames).has(kTower));
    EXPECT_EQ(working(frames).number(kBoogey), 0);
    EXPECT_TRUE(working(frames).has(kBoogey));
    EXPECT_FALSE(flag(frames, LevelFlag::kSilverFight));
    EXPECT_EQ(value(*view, kReferenceHealth), 100);
    // The companions run aside through the animation their scene plays.
    EXPECT_EQ(value(*left, kDemoMoveX), 1548);
    EXPECT_EQ(value(*left, kDemoDirection), -1);
    EXPECT_EQ(value(*right, kDemoMoveX), 1652);
    EXPECT_EQ(value(*right, kDemoDirection), 1);
    EXPECT_EQ(string(*left, kDemoStrAnimation), "Run");
    EXPECT_EQ(string(*right, kDemoStrAnimation), "Run");
}

}  // namespace silver_fight_test
