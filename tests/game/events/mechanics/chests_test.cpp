/*
 * Plays through the life of a chest: a fresh press opens it, the reward shows an item box and an
 * icon, and the end of the opening timer adds the loot and frees the player. What must last is
 * written to the progress store under a key built from the room and the chest's position, while
 * short-lived requests go through the working store. Locked chests are covered too, released by a
 * request, by a powered lamp or by a box key. Most tests run several cases on one level, so they
 * clear the stores, release the player and process the destroy queue between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object55.h"
#include "game/definitions/values/object88.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/map_cells.h"
#include "game/events/vocabulary/store_keys.h"
#include "mechanics_test_support.h"
#include "runtime/array.h"
#include "runtime/text_holder.h"

namespace chests_test {

using mechanics_test::MechanicsTest;

constexpr int kChestX = 500;
constexpr int kChestY = 400;
// The area, the room number and the chest's x and y joined by plus signs. It must agree with the
// room given in the fixture and with kChestX and kChestY, or the lookups would miss the record.
const std::string kChestRecord = "chest+city+13+500+400";

class ChestTest : public MechanicsTest {
protected:
    ChestTest() {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_room("city", "13+");
        player().set_position(kChestX + 20, kChestY);
        collection = &LevelFrameFixture::place<Array>(kCollectionList);
        // The chest content is used as the row number in the found column, so the array must reach
        // at least row 3.
        collection->resize(8, 8, 1);
        // Content 3 picks the third number of this list, 3595, as the line shown in the item box.
        LevelFrameFixture::place<TextHolder>(kItemLineList).text = "3593,3594,3595";
        frames.progress().insert_double("all_loot", 0);
    }

    // A component chest with content 3, closed, the player in front of it.
    Sprite& chest(int x = kChestX, double state = kChestClosed, int frame = 1) {
        Sprite& c = mechanic(kKindChest, x, kChestY);
        c.set_animation("Chest");
        // Frame 1 is the closed picture and frame 2 the open one; the locked picture has a frame
        // of its own, which callers pass in.
        c.force_frame(frame);
        set_value(c, kObject162ChestContent, 3);
        set_value(c, kObject162ChestState, state);
        set_value(c, kObject162PlayerInFront, 1);
        return c;
    }
    // The ramp counts how long down has been held, and 1 is its first tick. The other value does
    // the same for input 512, where 0 is no press, 1 to 9 is still fresh and 10 is used up.
    void press(double ramp, double extra) {
        set_value(input_helper(frames), kInputHelperVerticalRamp, ramp);
        set_value(input_helper(frames), kInputHelperExtraHeld, extra);
    }
    double extra_held() { return value(input_helper(frames), kInputHelperExtraHeld); }
    std::vector<Sprite*> boxes(double id) { return with_value(kTextList, kTextId, id); }
    // Ticks with no press until the opening chest's timer has ended.
    void run_to_end(Sprite& c) {
        press(0, 0);
        // The bound of 200 ticks turns a timer that never ends into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 200 && value(c, kObject162ChestOpening) > 0; ++i) tick();
    }
    Sprite& opened_chest() {
        Sprite& c = chest();
        // Down on its first tick with the other input at rest, the simplest press that opens a
        // chest. The one tick starts the opening, and the reward follows on later ticks.
        press(1, 0);
        tick();
        return c;
    }

    Array* collection = nullptr;
};

TEST_F(ChestTest, OnlyAFreshPressOpensAChestAndOnlyAnOpeningUsesItUp) {
    struct Case {
        const char* name;
        double ramp;
        double extra;
        bool opens;
    } cases[] = {
        {"down on its first tick", 1, 0, true},
        {"down held longer", 2, 0, false},
        {"input 512 within ten sixtieths", 0, 9, true},
        {"input 512 used up", 0, 10, false},
        {"no input", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one chest position and so one record key; without the clearing, the
        // record of the first opening would still be there for the cases that must not open.
        frames.progress().clear();
        set_value(player(), kMotherStop, 0);
        Sprite& box = chest();
        press(c.ramp, c.extra);
        tick();
        EXPECT_EQ(value(box, kObject162ChestState), c.opens ? kChestOpen : kChestClosed);
        EXPECT_EQ(has_progress(kChestRecord), c.opens);
        EXPECT_EQ(value(player(), kMotherStop), c.opens ? 1 : 0);
        // An opening writes 10, the used-up value, even when down was the input that opened the
        // chest. A press that opens nothing keeps its count and stays free for something else.
        EXPECT_EQ(extra_held(), c.opens ? 10 : c.extra);
        if (c.opens) {
            EXPECT_EQ(box.get_frame(), 2);
            EXPECT_EQ(value(player(), kMotherCutscene), 1);
            EXPECT_EQ(value(player(), kMotherX), kChestX);
            EXPECT_EQ(collection->get_2d(kCollectionFoundColumn, 3).get_number(), 1);
            // The found mark is taken back so that the next opening has to set it again.
            collection->set_double_2d(kCollectionFoundColumn, 3, 0);
        }
        box.destroy();
        // Destroying just queues the chest; the queue is run here so that the next case does not
        // meet two chests on one spot.
        frames.process_destroy_queue();
    }
}

TEST_F(ChestTest, AChestThatIsNotReadyLeavesThePressUnused) {
    struct Case {
        const char* name;
        int index;
        double value;
        bool on_player;
    } cases[] = {
        {"player not in front", kObject162PlayerInFront, 0, false},
        {"no content", kObject162ChestContent, 0, false},
        {"locked", kObject162ChestState, kChestLocked, false},
        {"already open", kObject162ChestState, kChestOpen, false},
        {"player held", kMotherStop, 1, true},
        {"player busy", kMotherMove1, 11, true},
    };
    // Each case spoils a single condition of a chest that would otherwise open, as a count of 5 is
    // a fresh press. The count must still be 5 afterwards, since a refused chest may not use the
    // press up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(player(), kMotherStop, 0);
        set_value(player(), kMotherMove1, 0);
        Sprite& box = chest();
        // The same index and value columns serve chest and player; the last column says whose
        // values are changed.
        set_value(c.on_player ? player() : box, c.index, c.value);
        press(0, 5);
        tick();
        EXPECT_FALSE(has_progress(kChestRecord));
        EXPECT_EQ(extra_held(), 5);
        EXPECT_EQ(value(box, kObject162ChestOpening), 0);
        box.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(ChestTest, OfTwoEligibleChestsOnlyTheFirstOpens) {
    Sprite& first = chest(kChestX);
    Sprite& second = chest(kChestX + 40);
    // Both chests are closed, filled and marked as having the player in front, so the single press
    // is the one thing they compete for.
    press(1, 0);
    tick();
    EXPECT_EQ(value(first, kObject162ChestState), kChestOpen);
    EXPECT_EQ(value(second, kObject162ChestState), kChestClosed);
}

TEST_F(ChestTest, TheRewardEndsWithOneTallyTheReleaseAndTheItemBoxClosed) {
    frames.progress().insert_double("city_loot", 0);
    Sprite& c = opened_chest();
    // The opening tick does not yet show the reward; the box and the icon are looked for after one
    // more.
    tick();
    ASSERT_EQ(boxes(kTextIdItemBox).size(), 1u);
    EXPECT_EQ(value(*boxes(kTextIdItemBox)[0], kTextLineId), 3595);  // the third item line
    EXPECT_EQ(with_value(kHudItemList, kHudItemKind, kChestComponentIconKind).size(), 1u);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    run_to_end(c);
    // The chest adds 2 to the area's count and 2 to the overall one, both from 0.
    EXPECT_EQ(frames.progress().get_number("city_loot"), 2);
    EXPECT_EQ(frames.progress().get_number("all_loot"), 2);
    EXPECT_EQ(value(player(), kMotherStop), 0);
    EXPECT_EQ(value(player(), kMotherCutscene), 0);
    EXPECT_EQ(value(*boxes(kTextIdItemBox)[0], kTextAdvanceRequest), 1);
    // One more tick removes the icon and gives a repeated tally the chance to show as 4.
    tick();
    EXPECT_TRUE(with_value(kHudItemList, kHudItemKind, kChestComponentIconKind).empty());
    EXPECT_EQ(frames.progress().get_number("city_loot"), 2) << "the tally runs once";
}

TEST_F(ChestTest, AFollowUpMessageHoldsThePlayerUntilNoMessageBoxIsLeft) {
    frames.working().insert_string("item_message", "77,10,-20");
    Sprite& c = opened_chest();
    run_to_end(c);
    const std::vector<Sprite*> follow_ups = boxes(kTextIdFollowUp);
    ASSERT_EQ(follow_ups.size(), 1u);
    EXPECT_EQ(value(*follow_ups[0], kTextLineId), 77);
    EXPECT_EQ(follow_ups[0]->x, player().x + 10);
    EXPECT_EQ(follow_ups[0]->y, player().y - 20);
    // The text is emptied once the message is made, but the key itself stays. Its presence goes on
    // holding the player until the tick after the box is gone removes it.
    EXPECT_EQ(frames.working().get_value("item_message").to_string(), "");
    EXPECT_EQ(value(*boxes(kTextIdItemBox)[0], kTextAdvanceRequest), 0) << "the item box stays";
    ticks(3);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    // Taking the box away stands in for the player reading it to the end.
    follow_ups[0]->destroy();
    tick();
    EXPECT_FALSE(has_working("item_message"));
    EXPECT_EQ(value(player(), kMotherStop), 0);
}

TEST_F(ChestTest, TwoChestsReleasedInOneTickAreBothRecorded) {
    Sprite& a = chest(kChestX, kChestUnlockRequested, kChestLockedFrame);
    Sprite& b = chest(kChestX + 100, kChestUnlockRequested, kChestLockedFrame);
    tick();
    for (Sprite* c : {&a, &b}) {
        EXPECT_EQ(c->get_frame(), 1);
        EXPECT_EQ(value(*c, kObject162ChestState), kChestClosed);
    }
    // The two keys differ in the x part alone, so both chests having a record shows that neither
    // release overwrote or skipped the other.
    EXPECT_TRUE(has_progress("chestunlock+city+13+500+400"));
    EXPECT_TRUE(has_progress("chestunlock+city+13+600+400"));
}

TEST_F(ChestTest, ALampChestOpensOnlyWhilePowered) {
    for (double powered : {0.0, 1.0}) {
        SCOPED_TRACE(powered);
        frames.progress().clear();
        set_value(player(), kMotherStop, 0);
        Sprite& lamp = chest(kChestX, kChestLocked);
        lamp.set_animation("Chest Lamp");
        // The bulb number becomes the end of the working key, here disable_bulbchest_4, by which
        // the matching bulbs are told to go dark.
        set_value(lamp, kObject162ChestBulbs, 4);
        set_value(lamp, kObject162ChestPowered, powered);
        press(1, 0);
        tick();
        EXPECT_EQ(has_progress(kChestRecord), powered == 1);
        EXPECT_EQ(has_working("disable_bulbchest_4"), powered == 1);
        // An opened lamp chest changes to the plain chest animation; an unpowered one keeps its
        // own and stays locked.
        EXPECT_EQ(lamp.is_animation("Chest"), powered == 1);
        lamp.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(ChestTest, TheTallyMarksTheCellLootedOnlyWithNoClosedChestInIt) {
    if (frames.list(kMinimapList).empty()) LevelFrameFixture::place<Array>(kMinimapList);
    Array& map = *first_array(frames, kMinimapList);
    map.resize(20, 20, 2);
    set_string(level_controller(frames), kLevelControllerStrMapPosition, "2,1");  // cell (1, 1)
    for (bool other_closed : {true, false}) {
        SCOPED_TRACE(other_closed);
        const MapPosition cell = level_map_position(frames);
        map.set_double_3d(cell.x, cell.y, kMinimapState, 0);
        set_value(player(), kMotherStop, 0);
        Sprite& c = opened_chest();
        // The state is open in both rounds and just the picture differs, frame 1 or 2. So it is
        // the frame that decides whether a chest counts as closed here.
        Sprite& other = chest(kChestX + 40, kChestOpen, other_closed ? 1 : 2);
        // Without content this chest cannot be opened by the press or add loot of its own.
        set_value(other, kObject162ChestContent, 0);
        run_to_end(c);
        EXPECT_EQ(map.get_3d(cell.x, cell.y, kMinimapState).get_number(), other_closed ? 0 : 1);
        c.destroy();
        other.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(ChestTest, TheLootPercentageReachesTheAchievementAtOneHundred) {
    frames.progress().insert_double("city_loot", 10);
    // Two chests of 2 each lead from 146 to 148, still short at 98 percent, and then to 150, where
    // the hundred is reached.
    frames.progress().set_double("all_loot", 146);
    // The notice shows in developer mode with the readouts on, once per name.
    set_global(frames, kGlobalDeveloperMode, 1);
    set_global(frames, kGlobalReadouts, 1);
    Sprite& c = opened_chest();
    level_frame::logged([&] { run_to_end(c); });
    EXPECT_EQ(frames.progress().get_number("all_loot"), 148);
    EXPECT_FALSE(frames.working().has_key("BEAUCOUP_BOOTY")) << "98 percent";
    // A held player cannot open a chest, so the hold is cleared before the second press.
    set_value(player(), kMotherStop, 0);
    Sprite& next = chest(kChestX + 40);
    press(1, 0);
    level_frame::logged([&] {
        // The tick must come before run_to_end, which drops the press and leaves its loop at once
        // while the opening timer is still 0.
        tick();
        run_to_end(next);
    });
    EXPECT_EQ(frames.progress().get_number("all_loot"), 150);
    EXPECT_TRUE(frames.working().has_key("BEAUCOUP_BOOTY"));
}

// Adds one locked chest, made once and locked again between cases, and NPCs acting as keys for it.
// A fit shows on both sides, in the key's variable and in the chest's picture and unlock record.
class BoxKeyTest : public ChestTest {
protected:
    BoxKeyTest() : locked(chest(kChestX, kChestLocked, kChestLockedFrame)) {
        // Box edges 0 and 2 are the left and right sides, and 1 and 3 the top and bottom, so this
        // is the middle across.
        centre = (locked.get_box_edge(0) + locked.get_box_edge(2)) / 2;
    }
    Sprite& key(double liftable, double x, double y) {
        Sprite& k = place(create_NPC, 0, 0);
        k.set_position(x, y);
        set_value(k, kNpcLiftable, liftable);
        set_value(k, kNpcVariable, kBoxKeyUnfitted);
        return k;
    }
    // Key, chest and record are checked together because a fit must change all three and a miss
    // none of them.
    void expect_fitted(const Sprite& k, bool fitted) {
        EXPECT_EQ(value(k, kNpcVariable), fitted ? kBoxKeyFitted : kBoxKeyUnfitted);
        EXPECT_EQ(locked.get_frame(), fitted ? 1 : kChestLockedFrame);
        EXPECT_EQ(has_progress("chestunlock+city+13+500+400"), fitted);
    }
    void relock() {
        locked.force_frame(kChestLockedFrame);
        set_value(locked, kObject162ChestState, kChestLocked);
        // The unlock record has to go as well, or a later case that must not fit would find the
        // earlier one's.
        frames.progress().clear();
    }
    Sprite& locked;
    int centre = 0;
};

TEST_F(BoxKeyTest, ACarriedKeyFitsOnlyWithAFreshPressAtTheChest) {
    struct Case {
        const char* name;
        double ramp;
        double extra;
        double dx;
        double dy;
        bool fits;
    } cases[] = {
        {"fresh down press", 1, 0, 0, 0, true},
        {"fresh input 512 press", 0, 5, 0, 0, true},
        {"no press", 0, 0, 0, 0, false},
        {"press held too long", 10, 0, 0, 0, false},
        {"one pixel higher", 1, 0, 0, -1, false},
        {"beyond the window", 1, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relock();
        const double window = locked.get_image_width();
        // The player may stand up to one image width from the chest's middle; a dx of 1 puts him
        // one pixel past that.
        player().set_position(centre + (c.dx > 0 ? window + c.dx : 0), kChestY + c.dy);
        // The hold is on before the fit and does not prevent it; the fit itself lets the player
        // go.
        set_value(player(), kMotherStop, 1);
        Sprite& k = key(kLiftableCarried, centre, kChestY - 40);
        press(c.ramp, c.extra);
        tick();
        expect_fitted(k, c.fits);
        EXPECT_EQ(has_working("lifted_boxkey"), !c.fits) << "a fitted key is carried no more";
        EXPECT_EQ(value(player(), kMotherStop), c.fits ? 0 : 1);
        if (c.fits) {
            // The ramp jumps to 10, the value the held-too-long case rejects, so the press that
            // fitted the key cannot also open the chest it has just unlocked.
            EXPECT_EQ(value(input_helper(frames), kInputHelperVerticalRamp), 10);
        }
        k.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BoxKeyTest, ADroppedKeyFitsInsideTheChestWhileThePlayersHandsAreFree) {
    struct Case {
        const char* name;
        double move1;
        int dx;
        bool fits;
    } cases[] = {
        {"inside, hands free", 0, 0, true},
        {"inside, player carrying", 12, 0, false},
        {"inside, player lifting", 11, 0, false},
        {"right of the box", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relock();
        player().set_position(3000, 3000);
        set_value(player(), kMotherMove1, c.move1);
        const int right = locked.get_box_edge(2);
        // A throwaway key is made to learn the scaled height, then fully removed so that it cannot
        // be taken for a dropped key.
        Sprite& probe = key(kLiftableFree, 0, 0);
        const float h = probe.get_scaled_height() * 0.5f;
        probe.destroy();
        frames.process_destroy_queue();
        // Half a key height is added to the box's middle, so the point half a key above the given
        // y lies exactly on that middle.
        const double y = (locked.get_box_edge(1) + locked.get_box_edge(3)) / 2 + h;
        Sprite& a = key(kLiftableFree, c.dx > 0 ? right + c.dx : centre, y);
        // The second key lies one pixel beside the first inside the chest, or on the same spot
        // outside it, and must share its fate.
        Sprite& b = key(kLiftableFree, c.dx > 0 ? right + c.dx : centre - 1, y);
        // No press at all: a dropped key fits by where it lies, unlike a carried one.
        press(0, 0);
        tick();
        expect_fitted(a, c.fits);
        EXPECT_EQ(value(b, kNpcVariable), value(a, kNpcVariable)) << "both keys in one chest";
        a.destroy();
        b.destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace chests_test
