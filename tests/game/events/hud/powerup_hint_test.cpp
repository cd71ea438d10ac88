/*
 * Sets up stack slots, a room and a target, then checks when the HUD head makes the power-up hint
 * and how the hint lives on. The check runs on a room's first tick or as the pause closes; the
 * hint then waits, appears with a sound, pulses at fixed ages and ends at a pulse. Scenes and the
 * pause interrupt that course, and the tests count ticks from the hint's making to reach the exact
 * ages.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "hud_test_support.h"

namespace powerup_hint_test {

// The hint as the HUD head runs it: the stack-slot check on a room's first
// tick or after the pause screen closes, the hint's age raised before its
// piece runs. Two slots are owned; the first holds the power-up.
class PowerupHintTest : public hud_test::HudHeadFixture {
protected:
    // This is the state in which a hint is made: one slot with item 15, an allowed room and a
    // target of kind 6. The tests depart from it one condition at a time.
    PowerupHintTest() {
        sounds.add_sound(127);
        working(frames).insert(kBaseFxVolume, 9);
        progress(frames).insert(kStackActive, 2);
        hold(1, 15);
        hold(2, 3);
        room("wood", "2+");
        Sprite& target = place(kObject162List);
        set_value(target, kObject162Kind, 6);
    }
    void hold(int slot, double item) {
        const std::string key = "stackslot" + std::to_string(slot);
        // The old number is taken out first, so that the slot holds just the new item.
        frames.progress().remove(key);
        frames.progress().insert_double(key, item);
    }
    void room(const std::string& area, const std::string& id) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, id);
    }
    // A room's first tick, then a tick of play.
    void enter_room() {
        // The first tick runs the slot check; setting the global to 1 afterwards keeps later ticks
        // from running it again.
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    std::vector<Sprite*> hints() { return live(kHudItemList, kHudItemKind, kHudKindPowerupHint); }
    level_frame::TestSoundBank sounds;
};

TEST_F(PowerupHintTest, OneSlotWithThePowerupAndSomethingToUseItOnMakeTheHint) {
    struct Case {
        const char* name;
        const char* area;
        const char* room;
        double slot2;
        bool target;
        bool hint;
    };
    // Whether room 1 counts depends on the area: it gives a hint in the house and none in the
    // wood, and room 2 is the other way round. A second slot with item 15 also rules the hint out.
    const Case cases[] = {
        {"one slot, a target", "wood", "2+", 3, true, true},
        {"room 1 of the house", "house", "1+", 3, true, true},
        {"room 2 of the house never", "house", "2+", 3, true, false},
        {"room 1 of the wood never", "wood", "1+1", 3, true, false},
        {"two slots hold it", "wood", "2+", 15, true, false},
        {"nothing to use it on", "wood", "2+", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Sprite* h : hints()) h->destroy();
        // The target stays in place and only changes kind, so the missing hint is due to the kind
        // and not to an empty list.
        each_instance(frames, kObject162List, [&](Sprite& o) { set_value(o, kObject162Kind, c.target ? 6 : 7); });
        room(c.area, c.room);
        hold(2, c.slot2);
        enter_room();
        EXPECT_EQ(hints().size(), c.hint ? 1u : 0u);
    }
}

TEST_F(PowerupHintTest, TheHintShowsAfterHalfASecondPulsesAndEndsAtAPulsePastItsAge) {
    enter_room();
    ASSERT_EQ(hints().size(), 1u);
    Sprite& hint = *hints()[0];
    const float image = static_cast<float>(hint.get_image_width());
    // The hint's age grows by one a tick. At 30 it is still hidden and silent; at 31 it shows,
    // starts its sound and pulses, all in one tick.
    tick(30);
    EXPECT_FALSE(hint.is_visible());
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(127), -1);
    tick();
    EXPECT_TRUE(hint.is_visible()) << "age 31";
    EXPECT_NE(level_frame::TestSoundBank::channel_of(127), -1);
    // The pulse and the first step of its shrinking come in one tick.
    EXPECT_NEAR(hint.get_scaled_width(), 3 * image - 200.0 / 60, 1e-3);
    tick();
    EXPECT_NEAR(hint.get_scaled_width(), 3 * image - 400.0 / 60, 1e-3);
    EXPECT_NEAR(hint.get_scaled_height(), hint.get_image_height() * hint.get_scaled_width() / image, 1e-3);
    tick(30);
    EXPECT_EQ(hint.get_scaled_width(), 2 * image) << "it shrinks back to twice its image";
    // 1 + 30 + 3 ticks after age 30 makes age 65. The pulse sets the width to three times the
    // image again, less one step of 200 / 60, about 3.3 pixels.
    tick(3);
    EXPECT_NEAR(hint.get_scaled_width(), 3 * image - 200.0 / 60, 1e-3) << "the next pulse, 34 ticks on";
    // Then every 35 ticks (65, 100, ... 380): the one at 415 is the first
    // past 380.
    tick(414 - 65);
    // Age 414 is well past 380, but the end is tested only at a pulse, so the hint is still there
    // for one more tick.
    EXPECT_EQ(hints().size(), 1u);
    tick();
    EXPECT_TRUE(hints().empty());
}

TEST_F(PowerupHintTest, AScenesHoldsTheHintBackOrEndsItAtTheNextPulse) {
    enter_room();
    Sprite& hint = *hints()[0];
    tick(10);
    scene(true);
    tick(60);
    EXPECT_FALSE(hint.is_visible());
    // A scene that comes before the hint shows sets its age back to 0, so it needs the full 31
    // ticks again afterwards.
    EXPECT_EQ(value(hint, kPowerupHintAge), 0);
    scene(false);
    tick(31);
    EXPECT_TRUE(hint.is_visible());
    scene(true);
    // The hint has just pulsed at age 31, so 33 ticks bring it to 64. A scene doesn't remove a
    // hint already shown until the pulse at 65.
    tick(33);
    EXPECT_EQ(hints().size(), 1u);
    tick();
    EXPECT_TRUE(hints().empty()) << "the pulse after the scene began";
}

TEST_F(PowerupHintTest, ThePauseTakesTheHintAndClosingItChecksAgain) {
    enter_room();
    tick(40);
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_TRUE(hints().empty());
    // The value -1 stands for the tick in which the pause screen closes, and that tick runs the
    // slot check again.
    set_global(frames, kGlobalPause, -1);
    tick();
    EXPECT_EQ(hints().size(), 1u) << "made again as the pause screen closes";
    set_global(frames, kGlobalPause, 0);
    // The new hint starts from age 0 and waits its 31 ticks like the first.
    tick(31);
    EXPECT_TRUE(hints()[0]->is_visible());
}

}  // namespace powerup_hint_test
