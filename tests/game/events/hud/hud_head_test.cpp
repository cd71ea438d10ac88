/*
 * Runs the head of the HUD update on an entered Level frame and checks what one call leaves
 * behind. Each test writes the progress store and the room-started and pause globals it needs,
 * calls update_hud directly, and reads back globals, stores and sprites. No destroy pass or commit
 * runs between calls, so new sprites are still pending and destroyed ones are only flagged.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace hud_head_test {

class HudHeadTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    HudHeadTest() {
        enter_level();
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_global(frames, kGlobalPause, 0);
    }
    void hold(int slot, double item) {
        // The key is removed first, so the slot ends up with this item whatever the row before had
        // put there.
        frames.progress().remove("stackslot" + std::to_string(slot));
        frames.progress().insert_double("stackslot" + std::to_string(slot), item);
    }
};

// The marker over the player comes when exactly one stack slot in use holds
// item 15, in a room's first tick or the tick after a menu closes.
TEST_F(HudHeadTest, TheStackSlotCheckRunsOnARoomsFirstTickAndAfterAMenuCloses) {
    struct Case {
        const char* name;
        double room_started, pause;
        double slot2;
        double tally;  // global value 11 after the tick; 9 when the check did not run
    };
    const Case cases[] = {
        {"later tick", 1, 0, 15, 9},
        {"first tick, two slots hold it", 0, 0, 15, 2},
        {"menu just closed, one slot holds it", 1, -1, 3, 0},
        {"first tick, none holds it", 0, 0, 3, 0},
    };
    // Two slots are in use, so both slots filled below count for the check.
    frames.progress().insert_double("stackactive", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(1, 15);
        hold(2, c.slot2);
        set_global(frames, kGlobalRoomStarted, c.room_started);
        set_global(frames, kGlobalPause, c.pause);
        // Reset for each row, or the tally of an earlier row could pass for a fresh one.
        set_global(frames, kGlobalScratch11, 9);
        update_hud(frames);
        EXPECT_EQ(global(frames, kGlobalScratch11), c.tally);
        EXPECT_FALSE(working(frames).has(kCheckPowerup));
    }
}

TEST_F(HudHeadTest, TheFirstTickMakesTheItemsLaterTicksOnlyLayThemOut) {
    // Sprites made by a tick wait in new_instances until a commit, so the list's own count would
    // miss them.
    const int items_before = frames.list(kHudItemList).instance_count() + static_cast<int>(frames.new_instances.size());
    set_global(frames, kGlobalRoomStarted, 1);
    update_hud(frames);
    EXPECT_EQ(frames.list(kHudItemList).instance_count() + static_cast<int>(frames.new_instances.size()), items_before)
        << "a started room makes no items";
    EXPECT_EQ(working(frames).number(kTopLeftHudY), 54);
    set_global(frames, kGlobalRoomStarted, 0);
    update_hud(frames);
    EXPECT_GT(static_cast<int>(frames.new_instances.size()), 0) << "a room's first tick makes the bars and the panel";
}

TEST_F(HudHeadTest, TheKillRateIsRoundedTowardZeroAndAChangedPartyLosesItsFaces) {
    frames.progress().insert_double("murderrate", 12.7);
    frames.progress().insert_string("party", "a");
    update_hud(frames);
    EXPECT_EQ(progress(frames).number(kMurderRate), 12);
    EXPECT_EQ(progress(frames).text(kPartyCheck), "a");
    // The face is placed after a tick has recorded party "a", so the next tick sees no change and
    // must keep it.
    Sprite& face = place(kHudItemList, 0, 0, 8);
    set_value(face, kHudItemKind, 40);
    update_hud(frames);
    EXPECT_EQ(face.flags & FrameObject::kDestroyed, 0u);
    // "a,b" now differs from the recorded "a": the tick flags the face as destroyed and records
    // the new party.
    progress(frames).set_text(kParty, "a,b");
    update_hud(frames);
    EXPECT_NE(face.flags & FrameObject::kDestroyed, 0u);
    EXPECT_EQ(progress(frames).text(kPartyCheck), "a,b");
}

}  // namespace hud_head_test
