/*
 * Checks the stack slot row of the top-left HUD by writing slot counts and charge to the progress
 * store, running the update and reading back sprites, store entries and spawned effects. The store
 * holds the state shared between ticks: a full charge turns into a countdown entry there, and the
 * end of the countdown raises the number of ready slots. The HUD has to be created and committed
 * before an item can be looked up by kind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "hud_test_support.h"

namespace stack_slots_test {

using hud_test::HudFixture;

class StackSlotsTest : public HudFixture {
protected:
    StackSlotsTest() {
        set_global(frames, kGlobalRoomStarted, 0);
        create_topleft_hud(frames);
        frames.commit_new_instances();
    }
    void own(double slots, double active, double charge = 0) {
        const Store p = progress(frames);
        // A set does not create a missing entry, so each key is inserted first. The set that
        // follows then gives the wanted value also when an earlier call left the key behind.
        p.insert(kStackSlots, 0);
        p.insert(kStackActive, 0);
        p.insert(kStackCharge, 0);
        p.set(kStackSlots, slots);
        p.set(kStackActive, active);
        p.set(kStackCharge, charge);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            update_stack_slot_hud(frames);
            frames.commit_new_instances();
        }
    }
    Sprite& item(double kind) {
        for (Sprite* s : instances(kHudItemList)) {
            if (value(*s, kHudItemKind) == kind) return *s;
        }
        // Records the failure without ending the test, then returns some item so that the caller
        // still gets a valid reference.
        ADD_FAILURE() << "no item of kind " << kind;
        return *instances(kHudItemList).front();
    }
    int effects(double type) {
        int n = 0;
        for (Sprite* e : instances(kEffectsList)) n += value(*e, kEffectsType) == type ? 1 : 0;
        return n;
    }
};

TEST_F(StackSlotsTest, OwnedSlotsShowAndTheCursorAndBarHideWhenAllAreReady) {
    struct Case {
        double slots;
        double active;
        std::vector<bool> shown;
        bool frame;
        bool cursor;
    };
    const Case cases[] = {
        {0, 0, {false, false, false}, false, false},
        {2, 1, {true, true, false}, true, true},
        {3, 3, {true, true, true}, true, false},
        {2, 2, {true, true, false}, true, false},
    };
    for (const Case& c : cases) {
        // Labels a case with both numbers in one: 2 owned and 1 ready reads 21.
        SCOPED_TRACE(c.slots * 10 + c.active);
        own(c.slots, c.active, 500);
        tick();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(item(kHudKindStackSlot1 + k).is_visible(), c.shown[k]) << k;
        EXPECT_EQ(item(kHudKindStackFrame).is_visible(), c.frame);
        EXPECT_EQ(item(kHudKindStackCursor).is_visible(), c.cursor);
        EXPECT_EQ(item(kHudKindStackCharge).is_visible(), c.cursor);
        // Every owned slot ready: no charge gathers.
        EXPECT_EQ(progress(frames).number(kStackCharge), c.cursor ? 500 : 0);
    }
}

TEST_F(StackSlotsTest, AFullChargeCountsDownThenReadiesOneSlotNeverAboveTheOwned) {
    own(2, 1, 1000);
    tick();
    const Store p = progress(frames);
    EXPECT_EQ(p.number(kStackCharge), 0);
    ASSERT_TRUE(p.has(kReviveStackSlot));
    // The tick that started the countdown counts as the first, so the entry is gone on the
    // fifteenth. The limit of 100 keeps a countdown that never ends from hanging the test.
    int ticks = 1;
    while (p.has(kReviveStackSlot) && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 15);
    EXPECT_EQ(p.number(kStackActive), 2);
    EXPECT_EQ(effects(-88044), 1);  // the slot-filled effect
    // A countdown ending with every slot ready leaves "stackactive" at the
    // number owned.
    p.insert(kReviveStackSlot, 1);
    tick();
    EXPECT_EQ(p.number(kStackActive), 2);
    // During a cutscene the countdown is 30 ticks and waits.
    own(3, 0, 1000);
    set_value(player_controller(frames), kMotherCutscene, 1);
    tick(5);
    EXPECT_EQ(p.number(kReviveStackSlot), 30);
}

TEST_F(StackSlotsTest, QuickChargesShowAtMostOneEffectPerTwelveTicks) {
    own(3, 0, 100);
    Sprite& cursor = item(kHudKindStackCursor);
    // 24 ticks with a limit of one effect per 12 give two effects. The request is cleared on every
    // tick, also when no effect is shown for it.
    for (int t = 0; t < 24; ++t) {
        set_value(cursor, kStackCursorRequest, 1);  // a pick-up every tick
        tick();
        EXPECT_EQ(value(cursor, kStackCursorRequest), 0);
    }
    EXPECT_EQ(effects(-88043), 2);
}

TEST_F(StackSlotsTest, TheSecondCharacterCollapsesTheRow) {
    own(3, 1, 100);
    set_value(player_controller(frames), kMotherCharacter, 1);
    tick();
    for (double k = kHudKindStackFrame; k <= kHudKindStackSlot3; ++k) {
        // The gun icon's kind number lies between those of the row but is not part of the collapse
        // checked here.
        if (k == kHudKindGunIcon) continue;
        EXPECT_EQ(item(k).get_scaled_height(), 0) << k;
    }
    EXPECT_NE(item(kHudKindHealthBar).get_scaled_height(), 0);
}

}  // namespace stack_slots_test
