#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object52.h"
#include "game/definitions/values/object75.h"
#include "mountain_fixture.h"

namespace mountain_concern_gate_test {

class ConcernGateTest : public mountain_fixture::MountainTest {
protected:
    ConcernGateTest() {
        in_room("45+");
        w.insert(kSkipMark, -1);
    }
    void clock_at(double t) {
        w.remove(kCutscene);
        w.insert(kCutscene, t);
    }
};

// "snow2" goes on every tick; the answers to Royal are kept whole, absent
// ones left absent.
TEST_F(ConcernGateTest, SnowGoesAndAnswersAreKeptWhole) {
    p.insert(kSnow2, 1);
    p.insert(kAcceptRoyal, 1.9);
    p.insert_text(kAcceptRoyal3, "-0.5");
    p.insert(kTheConcernFlag, 9);
    tick();
    EXPECT_FALSE(p.has(kSnow2));
    EXPECT_EQ(p.number(kAcceptRoyal), 1);
    EXPECT_FALSE(p.has(kAcceptRoyal2));
    EXPECT_EQ(p.number(kAcceptRoyal3), 0);
    EXPECT_EQ(p.text(kAcceptRoyal3), "");
    tick();
    EXPECT_FALSE(p.has(kSnow2));
}

// The meeting's scene loads on entry only while "-theconcern" is absent;
// 1 starts it once, with the walk, the objective and the party emptied.
TEST_F(ConcernGateTest, TheMeetingLoadsWhileTheKeyIsAbsentAndStartsAtOne) {
    p.insert(kObjective, 1);
    p.insert_text(kParty, "3");
    entering("45+");
    tick();
    EXPECT_TRUE(scene_loaded("mountain_concern")) << log;
    p.insert(kTheConcernFlag, 1);
    entering("45+");
    tick();
    EXPECT_FALSE(scene_loaded("mountain_concern"));
    EXPECT_EQ(p.number(kTheConcernFlag), 2);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherMove3), 1776);
    EXPECT_EQ(p.number(kObjective), 1941);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(p.number(kMyronPolavonn), 1);
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
}

// With no answer given the meeting's clock skips from (0, 120) to 120; with
// one, scene actor one is moved to the frame's right edge on entry.
TEST_F(ConcernGateTest, TheClockSkipsWithNoAnswerAndTheActorLeavesWithOne) {
    struct Case {
        double answers, clock, after;
    };
    for (const Case& c : {Case{0, 60, 120}, Case{0, 0, 0}, Case{0, 120, 120}, Case{1, 60, 60}}) {
        p.remove(kAcceptRoyal2);
        p.insert(kAcceptRoyal2, c.answers);
        clock_at(c.clock);
        tick();
        EXPECT_EQ(w.number(kCutscene), c.after) << c.answers << " " << c.clock;
    }
    Sprite& one = actor(1, 300, 0);
    Sprite& two = actor(2, 300, 0);
    entering("45+");
    tick();
    EXPECT_EQ(one.get_x(), frames.frame_width);
    EXPECT_EQ(two.get_x(), 300);
}

// "into_concern" loads the walk-in's scene on entry and waits for the
// player at x 1088; then the walk starts.
TEST_F(ConcernGateTest, TheWalkInWaitsForThePlayer) {
    p.insert(kTheConcernFlag, 9);
    p.insert(kIntoConcern, 1);
    p.insert(kEnterConcernFlag, 1);
    p.insert(kObjective, 1);
    player().set_position(1087.5, 0);
    entering("45+");
    tick();
    EXPECT_TRUE(scene_loaded("enter_concern")) << log;
    EXPECT_TRUE(p.has(kIntoConcern));
    EXPECT_TRUE(made_on(kEffectsList, kLayerBack).empty()) << "no open door before the walk";
    player().set_position(1088, 0);
    tick();
    EXPECT_FALSE(p.has(kIntoConcern));
    EXPECT_EQ(p.number(kEnterConcernFlag), 2);
    EXPECT_EQ(p.number(kObjective), 2191);
    EXPECT_EQ(value(player(), kMotherMove3), 1236);
    EXPECT_TRUE(cutscene_started(1));
    // Once the walk has started, every entry shows the door open behind it.
    entering("45+");
    tick();
    const std::vector<Sprite*> doors = made_on(kEffectsList, kLayerBack);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->get_x(), 2144);
    EXPECT_EQ(doors[0]->get_y(), 448);
    EXPECT_TRUE(doors[0]->is_animation("Default2"));
    EXPECT_EQ(doors[0]->get_frame(), 80);
}

class MinaRoomTest : public mountain_fixture::MountainTest {
protected:
    MinaRoomTest() { in_room("48+"); }
};

// The reunion starts once: a checkpoint, "-theconcern" 3, the flags, the
// scene; even where "-theconcern" was absent, the reunion does not start
// again on the next tick.
TEST_F(MinaRoomTest, TheReunionStartsOnceAlsoWithoutTheKey) {
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key);
        p.table().clear();
        if (key) p.insert(kTheConcernFlag, 2);
        p.insert(kMyronPolavonn, 1);
        p.insert_text(kParty, "");
        Sprite& a = actor(5);
        set_global(frames, kGlobalSaveSlot, 4);
        tick();
        EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
        EXPECT_EQ(p.number(kTheConcernFlag), 3);
        EXPECT_EQ(p.text(kParty), "2");
        EXPECT_EQ(p.number(kMountMinaFlag), 1);
        EXPECT_EQ(p.number(kMinaWaits), 1);
        EXPECT_FALSE(p.has(kMyronPolavonn));
        EXPECT_TRUE(scene_loaded("mountain_mina")) << log;
        EXPECT_EQ(string(a, kDemoStrAnimation), "Onion Turn");
        EXPECT_EQ(value(a, kDemoForceFrame), 4);
        EXPECT_EQ(value(player(), kMotherMove3), 534);
        set_global(frames, kGlobalSaveSlot, 4);
        tick();
        EXPECT_EQ(global(frames, kGlobalSaveSlot), 4);
        EXPECT_FALSE(scene_loaded("mountain_mina"));
        a.destroy();
        frames.process_destroy_queue();
    }
}

// The player sprite's alpha is set to 255 once per run of ticks on which
// Mina shows "Onion Hug" frame 18.
TEST_F(MinaRoomTest, ThePlayerShowsOncePerRunOfHugFrames) {
    p.insert(kTheConcernFlag, 5);
    Sprite& mina = place(kMinaList);
    mina.set_animation("Onion Hug");
    Sprite& robin = player_sprite(frames);
    struct Case {
        int frame;
        bool shows;
    };
    for (const Case& c : {Case{17, false}, Case{18, true}, Case{18, false}, Case{19, false}, Case{18, true}}) {
        mina.force_frame(c.frame);
        robin.blend_color.a = 10;
        step();
        EXPECT_EQ(robin.blend_color.a, c.shows ? 255 : 10) << c.frame;
    }
}

}  // namespace mountain_concern_gate_test
