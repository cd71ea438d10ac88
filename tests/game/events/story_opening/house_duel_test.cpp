/*
 * Ticks the duel room's routine on a level built by hand and reads back what it wrote: flags,
 * store keys, shown or hidden props and the fighters' arc values. The fixture marks the room as
 * already started, so a test that wants the entry tick sets that global back to 0. Requests are
 * planted as keys in the working store; the presence of a key sets the work off, and a finished
 * request is expected to be gone after the tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace house_duel_test {

class DuelTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    DuelTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
    }
    void tick() { level_frame::logged([&] { run_house_duel_room(frames); }); }
    Sprite& prop(double id, int x = 400) {
        Sprite& p = place(kObject162List, x, 300);
        set_value(p, kObject162Kind, kKindRoadblock);
        set_value(p, kObject162Id, id);
        return p;
    }
    // Both are taken before the constructor body enters the level, yet the tests read the room's
    // later writes through them, so a Store must act as a handle and not as a snapshot.
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(DuelTest, TheSceneStartsOnlyOnTheFirstVisit) {
    Sprite& duel_prop = prop(5);
    Sprite& other = place(kObject162List, 100, 100);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kTagteamFight));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_TRUE(p.has(kPsychopompsFlag));
    EXPECT_FALSE(duel_prop.is_visible());
    EXPECT_TRUE(other.is_visible());

    // The started global is still 0, so this is a second entry, now with the progress mark of the
    // first in place. The prop and the cutscene key are reset by hand so that a repeated setup
    // would show.
    duel_prop.set_visible(true);
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kTagteamFight)) << "a later visit leaves the duel group off";
    EXPECT_TRUE(duel_prop.is_visible());
    EXPECT_FALSE(w.has(kCutsceneNo));
}

TEST_F(DuelTest, PlacementsShowThePropsAndSendBothFightersToTheirSides) {
    // The corner routines act while the duel group runs as the selected extra.
    set_flag(frames, LevelFlag::kTagteamFight, true);
    set_flag(frames, LevelFlag::kGameplay, true);
    w.insert(kSelectedExtra, 1);
    Sprite& duel_prop = prop(5);
    duel_prop.set_visible(false);
    Sprite& left = place(kCornerList, 100, 500);
    set_value(left, kCornerFighter, 1);
    Sprite& right = place(kCornerList, 900, 500);
    set_value(right, kCornerFighter, 2);
    w.insert(kCornerGround, 600);
    // The goals lie 320 to each side of this centre: 1000 - 320 = 680 for the left fighter and
    // 1000 + 320 = 1320 for the right.
    w.insert(kCornerCenter, 1000);
    w.insert(kPlacements, 0);
    tick();
    EXPECT_FALSE(w.has(kPlacements));
    EXPECT_TRUE(duel_prop.is_visible());
    EXPECT_GE(made(kEffectsList).size(), 2u) << "the props' smoke";
    std::vector<std::vector<double>> smoke;
    for (const Sprite* e : made(kEffectsList)) {
        if (e->exact_x == 432) smoke.push_back({e->exact_y, static_cast<double>(layer_index_of(*e))});
    }
    EXPECT_EQ(smoke, (std::vector<std::vector<double>>{{332, kLayerSprites}, {396, kLayerSprites}}))
        << "32 across and 32 and 96 down from the first prop";
    EXPECT_EQ(value(left, kCornerArcSpeed), 1.5);
    EXPECT_EQ(value(left, kCornerArcFirst), 100);
    EXPECT_EQ(value(left, kCornerArcFirst + 2), 680);
    // Landing on the ground, the arc's top 400 above it.
    EXPECT_EQ((std::vector<double>{value(left, kCornerArcFirst + 3), value(left, kCornerArcFirst + 5)}),
              (std::vector<double>{600, 200}));
    EXPECT_EQ(value(right, kCornerArcSpeed), 1.47);
    EXPECT_EQ(value(right, kCornerArcFirst + 2), 1320);
}

TEST_F(DuelTest, TheFightStartsOnceHalfASecondHasPassed) {
    Sprite& duel_prop = prop(5);
    duel_prop.set_visible(false);
    w.insert(kCornerBehave, 0);
    w.insert(kCornerBehave2, 0);
    // The first tick takes 28 to 29, one short of the 30 that make half a second, so the key stays
    // and both behaviours keep their 0. The second tick reaches 30 and starts the fight.
    w.insert(kPlacements2, 28);
    tick();
    EXPECT_TRUE(w.has(kPlacements2));
    EXPECT_DOUBLE_EQ(w.number(kPlacements2), 29) << "60 a second";
    EXPECT_EQ(w.number(kCornerBehave), 0);
    EXPECT_TRUE(duel_prop.is_visible());
    // The second fighter's way 1 + r(2) from a seed at the top of the draw.
    random_seed = level_frame::seed_for({{2, 1}});
    tick();
    EXPECT_FALSE(w.has(kPlacements2));
    EXPECT_EQ(w.number(kCornerBehave), 1);
    EXPECT_EQ(w.number(kCornerBehave2), 2);
    // The boss bar of the duel: three extra segments in the first colour.
    std::vector<std::vector<double>> bars;
    for (const Sprite* item : made(kHudItemList)) {
        if (value(*item, kHudItemKind) == kHudKindBossHealth) {
            bars.push_back({value(*item, kHudItemCount), value(*item, kHudItemColour)});
        }
    }
    EXPECT_EQ(bars, (std::vector<std::vector<double>>{{4, 0}}));
}

// The duel's lines from 3713 on shake the view at 5 each tick.
TEST_F(DuelTest, TheDuelsLinesShakeTheView) {
    struct Case {
        double event;
        double shake;
    };
    for (const Case& c : {Case{3712, 0}, Case{3713, 5}, Case{3800, 5}}) {
        // Cleared for each case, so that a 5 left by the case before cannot pass for a new one.
        set_value(camera(frames), kScrollShake, 0);
        set_global(frames, kGlobalDialogueEvent, c.event);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake) << c.event;
    }
}

TEST_F(DuelTest, DoneFightRemovesOnlyPropsWithBlocks) {
    Sprite& linked = prop(5);
    Sprite& lonely = prop(6);
    Sprite& block = place(kSolidBlockList);
    // The owner value matches the first prop's id of 5; no block names 6, which is why the other
    // prop must survive.
    set_value(block, kSolidBlockOwner, 5);
    w.insert(kDoneFight, 0);
    tick();
    EXPECT_FALSE(w.has(kDoneFight));
    EXPECT_TRUE(is_destroyed(linked));
    EXPECT_TRUE(is_destroyed(block));
    EXPECT_FALSE(is_destroyed(lonely));
}

}  // namespace house_duel_test
