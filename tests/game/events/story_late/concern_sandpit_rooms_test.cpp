#include <gtest/gtest.h>

#include "game/definitions/values/object88.h"
#include "concern_fixture.h"

namespace concern_sandpit_rooms_test {

class ConcernSandpitRoomsTest : public concern_fixture::ConcernTest {};

// The invitation turns only with its link in the room.
TEST_F(ConcernSandpitRoomsTest, TheInvitationTurnsWithItsLink) {
    in_room("48+");
    Sprite& link = place(kTextList);
    set_value(link, kTextLineId, 3680);
    tick();
    EXPECT_FALSE(p.has(kRsvp2)) << "no invitation";
    p.insert(kRsvp, 1);
    tick();
    EXPECT_TRUE(p.has(kRsvp));
    EXPECT_FALSE(p.has(kRsvp2)) << "another link";
    set_value(link, kTextLineId, 3681);
    tick();
    EXPECT_FALSE(p.has(kRsvp));
    EXPECT_EQ(p.number(kRsvp2), 1);
}

// Entered beyond x 256, the scene before the sandpit loads and starts in
// the entry tick.
TEST_F(ConcernSandpitRoomsTest, ThePresandpitSceneStartsAtX256EvenOnEntry) {
    player().set_position(255, 0);
    entering("49+");
    tick();
    EXPECT_TRUE(scene_loaded("concern_presandpit"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    player().set_position(600, 0);
    entering("49+");
    tick();
    EXPECT_TRUE(scene_loaded("concern_presandpit"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kPreSandpitFlag), 1);
    EXPECT_EQ(value(player(), kMotherMove3), 324);
}

// The aftermath's first tick sets what the game already has and inserts
// only its own marks; the lean holds on frame 4; "quad" fills the slots.
TEST_F(ConcernSandpitRoomsTest, TheAftermath) {
    in_room("51+");
    p.insert(kObjective, 1);
    p.insert_text(kParty, "");
    p.insert_text(kMapIcons, "");
    tick();
    EXPECT_TRUE(scene_loaded("concern_sandpit3"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kBlack1Beat), 1);
    EXPECT_EQ(p.number(kObjective), 2558);
    EXPECT_EQ(p.text(kParty), "3,2");
    EXPECT_EQ(p.text(kMapIcons), "concern+74+51+2");
    EXPECT_TRUE(w.has(kMapUpdated));
    EXPECT_FALSE(p.has(kTremorsWait)) << "set, not inserted";
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo)) << "once";

    Sprite& robin = player_sprite(frames);
    robin.set_animation("Lean");
    robin.force_frame(3);
    robin.resume_animation();
    tick();
    EXPECT_EQ(robin.get_frame(), 3);
    robin.force_frame(6);
    tick();
    EXPECT_EQ(robin.get_frame(), 4);

    w.insert(kQuad, 1);
    tick();
    EXPECT_FALSE(w.has(kQuad));
}

}  // namespace concern_sandpit_rooms_test
