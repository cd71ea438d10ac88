/*
 * Ticks the concern level in one room at a time and checks what its event groups leave in the
 * stores p and w and on the sprites. The parameterised suite first gives the groups something to
 * change, then compares snapshots from before and after one tick, so a group running in the wrong
 * room shows up as an extra key. The plain tests cover what a snapshot cannot show: a scene that
 * stays unloaded, sprites that must go or survive, and a draw flag set again on every tick.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/object88.h"
#include "concern_fixture.h"

namespace story_concern_test {

// The two helpers belong together: a key watched by snapshot() proves its group ran only if the
// prepared state lets that group change it.
class ConcernRootTest : public concern_fixture::ConcernTest {
protected:
    // Keys that one room's group each changes; a tick in a room changes
    // the ones of its own group and no other.
    void prepare_every_group() {
        put(kTheConcernFlag, 5);
        put(kMinaMachines, 1);
        put(kConcernMeeting, 1);
        put(kRsvp, 1);
        put_working(kEndedCue, 0);
        Sprite& invitation = place(kTextList);
        set_value(invitation, kTextLineId, 3681);
        player().set_position(300, 0);
    }
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> out;
        // A change to a key outside this list goes unnoticed, so a new group needs its key here.
        for (StoreKey k : {kTheConcernFlag, kHanniConcernFlag, kMinaMachines, kSandSundSond, kConcernMeeting, kRsvp,
                           kPreSandpitFlag, kBlack1Beat, kTookTrain}) {
            // "absent" keeps a missing key apart from one that holds 0.
            out[std::string(k.text)] = p.has(k) ? number_to_string(p.number(k)) : "absent";
        }
        // This key lives in w and is compared by presence alone, so a new number under it would
        // not count as a change.
        out["ivorygoop"] = w.has(kIvoryGoop) ? "present" : "absent";
        return out;
    }
};

// The names in changed must match the text snapshot() uses as map keys; an empty set means nothing
// watched may change.
struct GateCase {
    const char* room;
    std::set<std::string> changed;
};
void PrintTo(const GateCase& c, std::ostream* out) { *out << '"' << c.room << '"'; }

class ConcernGateTest : public ConcernRootTest, public ::testing::WithParamInterface<GateCase> {};

// Every gate compares the whole id: "2" and "02+" are not room "2+", and
// rooms the table does not name run nothing.
TEST_P(ConcernGateTest, OnlyTheRoomsOwnGroupRuns) {
    prepare_every_group();
    in_room(GetParam().room);
    // Taken after in_room(), so only the tick's own changes are counted.
    const auto before = snapshot();
    tick();
    const auto after = snapshot();
    std::set<std::string> changed;
    // Both snapshots hold the same keys, so at() always finds its entry.
    for (const auto& [key, was] : before) {
        if (after.at(key) != was) changed.insert(key);
    }
    EXPECT_EQ(changed, GetParam().changed);
}

// "2+1" begins with "2+" and "42" lacks only the plus, so a gate matching a prefix or the bare
// number would fail here.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ConcernGateTest,
    ::testing::Values(GateCase{"2+", {"-theconcern"}}, GateCase{"21+", {"-theconcern", "-hanniconcern"}},
                      GateCase{"35+", {"minamachines"}}, GateCase{"36+", {"ivorygoop"}},
                      GateCase{"38+", {"-theconcern", "sandsundsond"}}, GateCase{"42+", {"concern_meeting"}},
                      GateCase{"48+", {"rsvp"}}, GateCase{"49+", {"-presandpit"}},
                      GateCase{"51+", {"-black1beat"}}, GateCase{"43+", {"took_train"}}, GateCase{"2", {}},
                      GateCase{"02+", {}}, GateCase{"2+1", {}}, GateCase{"4+", {}}, GateCase{"40+", {}},
                      GateCase{"42", {}}, GateCase{"+", {}}));

// Room "49+" runs nothing once its scene has started.
TEST_F(ConcernRootTest, Room49IsOverOnceItsSceneStarted) {
    put(kPreSandpitFlag, 1);
    entering("49+");
    tick();
    EXPECT_FALSE(scene_loaded("concern_presandpit"));
}

// Room "18+" while "move1" is 17: the icon and the blockers go on every
// tick of the gate, "-getusurp" comes once; any other "move1" runs none.
TEST_F(ConcernRootTest, Room18OpensTheWayOnlyWhileMove1Is17) {
    in_room("18+");
    p.insert_text(kMapIcons, "concern+50+45+2,concern+61+50+2,");
    // Each other_ sprite differs from its blocker in one argument, such as 93 against 94, to show
    // that both must match.
    level_frame::Followed blocker(tile("8", 94));
    level_frame::Followed other_set(tile("9", 94));
    level_frame::Followed other_frame(tile("8", 93));
    level_frame::Followed blocker_effect(effect_of_type(45));
    level_frame::Followed other_effect(effect_of_type(44));
    // These values come first because the tick at 17 destroys the blockers.
    for (double move1 : {0.0, 16.0, 20.0}) {
        set_value(player(), kMotherMove1, move1);
        tick();
        EXPECT_TRUE(blocker.alive(frames)) << move1;
        EXPECT_FALSE(p.has(kGetUsurpFlag)) << move1;
        EXPECT_EQ(p.text(kMapIcons), "concern+50+45+2,concern+61+50+2,") << move1;
    }
    set_value(player(), kMotherMove1, 17);
    tick();
    EXPECT_EQ(p.text(kMapIcons), "concern+61+50+2,");
    EXPECT_EQ(p.number(kGetUsurpFlag), 1);
    EXPECT_FALSE(blocker.alive(frames));
    EXPECT_FALSE(blocker_effect.alive(frames));
    EXPECT_TRUE(other_set.alive(frames));
    EXPECT_TRUE(other_frame.alive(frames));
    EXPECT_TRUE(other_effect.alive(frames));

    // The gate inserts 1, so a 5 that survives shows the key was not written again.
    p.set(kGetUsurpFlag, 5);
    level_frame::Followed later(effect_of_type(45));
    tick();
    EXPECT_FALSE(later.alive(frames)) << "every tick of the gate";
    EXPECT_EQ(p.number(kGetUsurpFlag), 5) << "inserted, never set";
    EXPECT_EQ(p.text(kMapIcons), "concern+61+50+2,");
}

// In rooms "42+" and "43+" every Nobel, selected or not, draws without its
// shader from every tick on; one made in a tick joins at the next.
TEST_F(ConcernRootTest, NobelLosesItsShaderInTheMeetingAndSyringeRooms) {
    for (const char* room : {"42+", "43+", "41+"}) {
        in_room(room);
        Sprite& first = place(kNobelList);
        Sprite& second = place(kNobelList);
        frames.list(kNobelList).select_none();
        // Cleared by hand so that a set bit can only come from the step.
        first.flags &= ~FrameObject::kEffectOff;
        second.flags &= ~FrameObject::kEffectOff;
        const bool expected = std::string(room) != "41+";
        step();
        EXPECT_EQ((first.flags & FrameObject::kEffectOff) != 0, expected) << room;
        EXPECT_EQ((second.flags & FrameObject::kEffectOff) != 0, expected) << room;
        second.flags &= ~FrameObject::kEffectOff;
        step();
        EXPECT_EQ((second.flags & FrameObject::kEffectOff) != 0, expected) << room << ": each tick";
    }
    in_room("42+");
    // The new sprite is not in the list until commit_new_instances(), so the first tick passes it
    // by.
    Sprite& made_now = spawn_at(frames, create_N_Nobel, 0, 0, kLayerSprites);
    tick();
    EXPECT_EQ(made_now.flags & FrameObject::kEffectOff, 0u) << "not listed before the commit";
    frames.commit_new_instances();
    tick();
    EXPECT_NE(made_now.flags & FrameObject::kEffectOff, 0u);
}

}  // namespace story_concern_test
