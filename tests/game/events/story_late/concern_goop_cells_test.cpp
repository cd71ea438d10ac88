#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object88.h"
#include "concern_fixture.h"

namespace concern_goop_cells_test {

class ConcernGoopTest : public concern_fixture::ConcernTest {
protected:
    ConcernGoopTest() {
        in_room("36+");
        set_value(player(), kMotherMaxSpeed, 800);
        set_value(player(), kMotherDirection, 1);
        player().set_position(500, 500);
    }
    size_t splashes() { return made_on(kEffectsList, kLayerSprites).size(); }
    // A tick whose splashes are counted and then committed.
    size_t splash_tick() {
        tick();
        const size_t n = splashes();
        frames.commit_new_instances();
        return n;
    }
};

// Standing in the goop never squelches.
TEST_F(ConcernGoopTest, StandingStillNeverSquelches) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(splash_tick(), 0u);
    EXPECT_EQ(w.number(kIvoryGoop), 0);
}

// Walking is held to a quarter of the top speed; the first step squelches
// at once, heard from the player (the offset from the view's middle, 544
// here, over 22), and leaves the distance 24 lower, so the next squelch
// comes once about 24 more pixels are walked; each squelch splashes twice.
TEST_F(ConcernGoopTest, ASquelchEvery24PixelsWalked) {
    set_value(player(), kMotherSpeed, -300);
    set_value(player(), kMotherSpeed2, -500);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {53});
    set_global(frames, kGlobalPanDivisor, 1);
    EXPECT_EQ(splash_tick(), 2u);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{53, 4, -6}})) << "the squelch";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(500.0f - 544.0f) / 22.0f}));
    EXPECT_EQ(value(player(), kMotherSpeed), -200);
    EXPECT_EQ(value(player(), kMotherSpeed2), -430);
    EXPECT_DOUBLE_EQ(w.number(kIvoryGoop), 200 * level_frame::kTick - 24);
    // 200 pixels a second: 24 pixels take 7.2 ticks.
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(splash_tick(), 0u) << "tick " << i;
    EXPECT_EQ(splash_tick(), 2u);
}

// The splashes fly away from the way the player faces: each way -r(250),
// falling with -100 - r(130), turned -100 - r(200), the way and the turn
// mirrored. Facing right the first splash's way and fall are drawn at
// their tops, facing left its turn.
TEST_F(ConcernGoopTest, TheSplashesMirrorThePlayersFacing) {
    for (double facing : {1.0, -1.0}) {
        set_value(player(), kMotherDirection, facing);
        put_working(kIvoryGoop, 1);
        random_seed = level_frame::seed_for(facing > 0 ? level_frame::Draws{{250, 249}, {130, 129}}
                                                       : level_frame::draws_after(2, {{200, 199}}));
        tick();
        std::vector<Sprite*> made_now = made_on(kEffectsList, kLayerSprites);
        ASSERT_EQ(made_now.size(), 2u);
        for (const Sprite* splash : made_now) {
            EXPECT_EQ(splash->get_y(), 464);
            EXPECT_EQ(splash->get_x(), 500);
            EXPECT_LE(value(*splash, kEffectsMoveDir) * facing, 0) << facing;
            EXPECT_EQ(value(*splash, kEffectsMoveSpeed), -1000);
            // A blob at frame 44 fading from 400 by 600.
            EXPECT_EQ(splash->get_frame(), 44);
            EXPECT_EQ(value(*splash, kEffectsOpacity), 400);
            EXPECT_EQ(value(*splash, kEffectsSubOpacity), 600);
            const double angle = value(*splash, kEffectsAngle) * -facing;
            EXPECT_GE(angle, 100) << facing;
            EXPECT_LE(angle, 299) << facing;
        }
        if (facing > 0) {
            EXPECT_EQ(value(*made_now[0], kEffectsMoveDir), -249);
            EXPECT_EQ(value(*made_now[0], kEffectsGravity), -229);
        } else {
            EXPECT_EQ(value(*made_now[0], kEffectsAngle), 299);
        }
        frames.commit_new_instances();
    }
}

// Above the goop the speeds stay and nothing is walked, but a distance
// left over still squelches once a tick until it is spent.
TEST_F(ConcernGoopTest, AboveTheGoopOnlyTheLeftoverSquelches) {
    player().set_position(500, 463);
    set_value(player(), kMotherSpeed, 700);
    w.insert(kIvoryGoop, 30);
    EXPECT_EQ(splash_tick(), 2u);
    EXPECT_EQ(splash_tick(), 2u);
    EXPECT_EQ(splash_tick(), 0u);
    EXPECT_EQ(w.number(kIvoryGoop), -18);
    EXPECT_EQ(value(player(), kMotherSpeed), 700);
}

class ConcernCellTest : public concern_fixture::ConcernTest {};

// Room "38+" raises the stage to 13 and makes the sand scene of room
// "37+" due; that plays once the player has climbed to 512, unless a walk
// runs.
TEST_F(ConcernCellTest, TheSandSceneFollowsTheCellsEntry) {
    put(kTheConcernFlag, 12);
    p.insert_text(kParty, "3");
    p.insert_text(kMapIcons, "");
    entering("38+");
    tick();
    EXPECT_EQ(p.number(kTheConcernFlag), 13);
    EXPECT_EQ(p.number(kSandSundSond), 1);
    EXPECT_TRUE(scene_loaded("concern_cell"));
    EXPECT_TRUE(cutscene_started(1));
    w.remove(kCutsceneNo);

    player().set_position(400, 513);
    entering("37+");
    tick();
    EXPECT_TRUE(scene_loaded("concern_cell2"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    player().set_position(400, 512);
    set_value(player(), kMotherMove1, 39);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
    set_value(player(), kMotherMove1, 0);
    tick();
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_FALSE(p.has(kSandSundSond));
    EXPECT_EQ(p.number(kRoyalSandFlag), 1);
    EXPECT_EQ(p.text(kParty), "2");
    EXPECT_EQ(p.text(kMapIcons), "concern+61+50+2");
    EXPECT_TRUE(w.has(kMapUpdated));
    EXPECT_EQ(value(player(), kMotherMove3), 448);
}

// The prison seeds turn the cell's link; "doooor" opens roadblock 315.
TEST_F(ConcernCellTest, TheSeedsLinkAndTheRoadblock) {
    in_room("37+");
    Sprite& link = place(kTextList);
    set_value(link, kTextLineId, 2277);
    Sprite& other = place(kTextList);
    set_value(other, kTextLineId, 2276);
    tick();
    EXPECT_EQ(value(link, kTextNextLine), 0);
    p.insert(kTowerPrisonSeeds, 1);
    w.insert(kDoooorCue, 1);
    tick();
    EXPECT_EQ(value(link, kTextNextLine), 2278);
    EXPECT_EQ(value(other, kTextNextLine), 0);
    EXPECT_FALSE(w.has(kDoooorCue));
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "315,roadblock");
}

// The cell's dust falls on its two clocks while the game runs, each speck
// r(384) below 176 and r(896) right of 192, drawn in that order; the first
// here at the tops of both.
TEST_F(ConcernCellTest, TheDustFallsOnlyWhileTheGameRuns) {
    in_room("38+");
    set_global(frames, kGlobalPause, 1);
    step();
    EXPECT_TRUE(made(kEffectsList).empty());
    set_global(frames, kGlobalPause, 0);
    random_seed = level_frame::seed_for({{384, 383}, {896, 895}});
    tick();
    std::vector<Sprite*> dust = made_on(kEffectsList, kLayerBack);
    ASSERT_EQ(dust.size(), 2u) << "both clocks";
    for (const Sprite* speck : dust) {
        EXPECT_GE(speck->get_x(), 192);
        EXPECT_LT(speck->get_x(), 192 + 896);
        EXPECT_GE(speck->get_y(), 176);
        EXPECT_LT(speck->get_y(), 176 + 384);
        expect_dust_look(*speck);
    }
    EXPECT_EQ(dust[0]->get_x(), 192 + 895);
    EXPECT_EQ(dust[0]->get_y(), 176 + 383);
}

}  // namespace concern_goop_cells_test
