#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/routines.h"
#include "mountain_fixture.h"

namespace mountain_watchend_royal_test {

class WatchendTest : public mountain_fixture::MountainTest {
protected:
    WatchendTest() { in_room("22+"); }
};

// The scene loads on entry until "silverlining" exists; 1 starts it once.
TEST_F(WatchendTest, TheSceneLoadsUntilAskedForAndStartsOnce) {
    p.insert(kObjective, 1);
    entering("22+");
    tick();
    EXPECT_TRUE(scene_loaded("mountain_watchend")) << log;
    p.insert(kSilverLining, 1);
    entering("22+");
    tick();
    EXPECT_FALSE(scene_loaded("mountain_watchend"));
    EXPECT_EQ(p.number(kSilverLining), 2);
    EXPECT_EQ(p.number(kObjective), 1766);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 1120);
    EXPECT_TRUE(cutscene_started(1));
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
}

// "delete" waits for a tile 99 of tileset "1" strictly between x 1160 and
// 1520, then removes those and only those.
TEST_F(WatchendTest, DeleteWaitsForAMatchingTile) {
    level_frame::Followed outside(tile("1", 99, 1160));
    level_frame::Followed other_frame(tile("1", 98, 1300));
    w.insert(kDeleteTiles, 0);
    tick();
    EXPECT_TRUE(w.has(kDeleteTiles));
    level_frame::Followed inside(tile("1", 99, 1519));
    tick();
    EXPECT_FALSE(w.has(kDeleteTiles));
    EXPECT_FALSE(inside.alive(frames));
    EXPECT_TRUE(outside.alive(frames));
    EXPECT_TRUE(other_frame.alive(frames));
}

// The cues: Silver's dash, the party, Silver's arrival panned at the first
// Silver; the dash's end holds actor 1 only.
TEST_F(WatchendTest, TheScenesCues) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13, 20});
    p.insert(kSilverLining, 2);
    p.insert_text(kParty, "1");
    place(kSilverList, 700, 0);
    Sprite& silver_actor = actor(1, 0, 0);
    Sprite& other = actor(2, 0, 0);
    for (const StoreKey key : {kFuckSilver, kPartyTime, kDemo10Request}) w.insert(key, 0);
    w.insert(kSilverDashDoneX, 640);
    w.insert(kSilverDashDoneY, 320);
    set_global(frames, kGlobalPanDivisor, 1);  // the arrival from the first Silver, at 700
    tick();
    for (const StoreKey key : {kFuckSilver, kPartyTime, kDemo10Request}) EXPECT_FALSE(w.has(key));
    EXPECT_EQ(w.number(kSilverDashX1), 2480);
    EXPECT_EQ(w.number(kSilverDashY2), 384);
    EXPECT_EQ(w.number(kSilverDashFast), 1);
    EXPECT_EQ(p.text(kParty), "3");
    EXPECT_EQ(silver_actor.get_x(), 640);
    EXPECT_EQ(silver_actor.get_y(), 320);
    EXPECT_EQ(other.get_x(), 0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 0.85, -4}, {20, 0.4, -7}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 700)));
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
}

// Room "27+" gets the boat's two pieces on each entry until the Omega
// controller's story is done.
TEST_F(WatchendTest, Room27MakesTheBoatOnEachEntryUntilTheOmegaIsDone) {
    entering("27+");
    tick();
    std::vector<Sprite*> pieces = made(kPartList);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(layer_index_of(*pieces[0]), kLayerFront);
    EXPECT_EQ(layer_index_of(*pieces[1]), kLayerBack);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(pieces[i]->is_animation("Random"));
        EXPECT_EQ(pieces[i]->get_frame(), i + 1);
        EXPECT_EQ(value(*pieces[i], kBoatPieceNumber), i + 1);
        EXPECT_EQ(pieces[i]->get_angle(), 315) << "-45, as the angle is kept";
        EXPECT_EQ(pieces[i]->get_x(), 1000);
        EXPECT_EQ(pieces[i]->get_y(), 1390);
    }
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kPartList).empty()) << "entry tick only";
    entering("27+");
    tick();
    EXPECT_EQ(made(kPartList).size(), 2u);
    frames.commit_new_instances();
    p.insert(kOmegaControllerDone, 1);
    entering("27+");
    tick();
    EXPECT_TRUE(made(kPartList).empty());
}

class RoyalMachineTest : public mountain_fixture::MountainTest {
protected:
    RoyalMachineTest() { in_room("33+"); }
    void offer(double answer) { p.insert(kAcceptRoyal, answer); }
    void clock_at(double t) {
        w.remove(kCutscene);
        w.insert(kCutscene, t);
    }
};

// Without an answered offer no machine step runs; with one, the scenes load
// on entry while "royalmachine" is absent, the actors put at y 10 when the
// offer was taken.
TEST_F(RoyalMachineTest, TheScenesLoadOnEntryOnlyForAnAnsweredOffer) {
    Sprite& a = actor(1, 0, 500);
    entering("33+");
    tick();
    EXPECT_FALSE(scene_loaded("mountain_machine"));
    offer(1);
    entering("33+");
    tick();
    EXPECT_TRUE(scene_loaded("mountain_machine")) << log;
    EXPECT_TRUE(scene_loaded("mountain_machine2"));
    EXPECT_EQ(a.get_y(), 10);
    p.insert(kRoyalMachine, 3);
    entering("33+");
    tick();
    EXPECT_FALSE(scene_loaded("mountain_machine"));
}

// "royalmachine" 1 starts the first scene with the walk; the second starts
// on the first tick after the first has ended.
TEST_F(RoyalMachineTest, TheTwoScenesFollowEachOther) {
    offer(1);
    p.insert(kRoyalMachine, 1);
    tick();
    EXPECT_EQ(p.number(kRoyalMachine), 2);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherMove3), 1158);
    tick();
    EXPECT_EQ(p.number(kRoyalMachine), 2) << "the first scene runs";
    set_value(player(), kMotherCutscene, 0);
    tick();
    EXPECT_EQ(p.number(kRoyalMachine), 3);
    EXPECT_TRUE(cutscene_started(2));
}

// A declined offer jumps the first scene's clock from (0, 170) to 170; an
// accepted one the second's from [10710, 11800) to 11805.
TEST_F(RoyalMachineTest, TheClockSkipsByTheAnswer) {
    struct Case {
        double answer, machine, clock, after;
    };
    for (const Case& c : {Case{0, 2, 1, 170}, Case{0, 2, 169.5, 170}, Case{0, 2, 0, 0}, Case{0, 2, 170, 170},
                          Case{1, 2, 100, 100}, Case{0, 3, 100, 100}, Case{1, 3, 10710, 11805},
                          Case{1, 3, 11799, 11805}, Case{1, 3, 10709, 10709}, Case{1, 3, 11800, 11800},
                          Case{0, 3, 10710, 10710}}) {
        SCOPED_TRACE(testing::Message() << c.answer << " " << c.machine << " " << c.clock);
        p.table().clear();
        offer(c.answer);
        p.insert(kRoyalMachine, c.machine);
        set_value(player(), kMotherCutscene, 1);
        w.remove(kSkipMark);
        w.insert(kSkipMark, -1);
        clock_at(c.clock);
        tick();
        EXPECT_EQ(w.number(kCutscene), c.after);
        EXPECT_EQ(w.number(kSkipMark), c.after == c.clock ? -1 : c.after);
    }
}

// Stars over the Black: in the first scene while the clock is above 3820
// and below 5000, at most once per 0.25 s; the timer is not spent outside
// that window.
TEST_F(RoyalMachineTest, StarsSparkleAtMostEveryQuarterSecondInsideTheWindow) {
    offer(1);
    p.insert(kRoyalMachine, 2);
    set_value(player(), kMotherCutscene, 1);
    place(kBlackList, 600, 400);
    const auto stars_at = [&](double time, double clock) {
        frames.frame_time = time;
        ++frames.loop_count;
        clock_at(clock);
        tick();
        const std::vector<Sprite*> stars = made_on(kEffectsList, kLayerText);
        for (const Sprite* star : stars) {
            EXPECT_TRUE(star->is_animation("Stars"));
            EXPECT_EQ(value(*star, kEffectsSubOpacity), 400);
            EXPECT_EQ(value(*star, kEffectsOpacity), 200);
            EXPECT_EQ(value(*star, kEffectsMoveDir), -90);
            EXPECT_EQ(value(*star, kEffectsMoveSpeed), 50);
            EXPECT_GE(star->get_x(), 600 - 39);
            EXPECT_LE(star->get_x(), 600 + 23);
            EXPECT_GE(star->get_y(), 400 - 10 - 89);
            EXPECT_LE(star->get_y(), 400 - 10);
        }
        frames.commit_new_instances();
        return stars;
    };
    EXPECT_EQ(stars_at(10, 3820).size(), 0u);
    EXPECT_EQ(stars_at(10, 3821).size(), 1u);
    EXPECT_EQ(stars_at(10.2, 4000).size(), 0u);
    EXPECT_EQ(stars_at(10.25, 4000).size(), 1u);
    EXPECT_EQ(stars_at(10.5, 5000).size(), 0u);
    EXPECT_EQ(stars_at(10.5, 4999).size(), 1u);
    // A star's rise r(90) and its shift r(24) - r(40), drawn in the order
    // rise, left, right, at their tops: 39 left, 23 right, 89 up.
    random_seed = level_frame::seed_for({{90, 89}, {40, 39}, {24, 23}});
    const std::vector<Sprite*> star = stars_at(10.75, 4000);
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0]->get_x(), 600 - 39 + 23);
    EXPECT_EQ(star[0]->get_y(), 400 - 10 - 89);
}

// The room's own steps, offer or not: the cue "butt" moves the Black and
// Contra to the collisions layer, the Black comes forward after 3500, the
// centred effect follows the view, the machine's lines sit at 112.
TEST_F(RoyalMachineTest, TheRoomsLayerStepsRunWithoutAnOffer) {
    Sprite& black = place(kBlackList);
    Sprite& contra = place(kContraList);
    w.insert(kButt, 0);
    reference_object(frames).set_position(100, 0);
    Sprite& centred = place(kEffectsList, 0, 0);
    centred.force_frame(67);
    Sprite& line = place(kTextList);
    set_value(line, kTextLineId, 1794);
    Sprite& other_line = place(kTextList);
    set_value(other_line, kTextLineId, 1795);
    tick();
    EXPECT_FALSE(w.has(kButt));
    EXPECT_EQ(layer_index_of(black), kLayerCollisions);
    EXPECT_EQ(layer_index_of(contra), kLayerCollisions);
    EXPECT_EQ(centred.get_x(), 740);
    EXPECT_EQ(value(line, kTextViewY), 112);
    EXPECT_NE(value(other_line, kTextViewY), 112);
}

}  // namespace mountain_watchend_royal_test
