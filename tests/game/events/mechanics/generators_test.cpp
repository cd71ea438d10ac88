/*
 * Runs a generator through its life: set-up, charging by battery message or electric contact,
 * switching on, holding, draining and switching off. A battery arrives as a string on the player's
 * sprite, which the generator reads on the next tick. Charge moves at once, while a displayed
 * level climbs after it and decides when the power state changes. A persistent generator also
 * writes a progress record on filling, and sockets sharing its number are coloured to match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace generators_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

constexpr double kNumber = 4;
// The progress key of a filled generator. Its 9 also stands in the parameters "2,9" below, and
// "mountain" and "21+" are the room set by the fixture, so these must change together.
const std::string kRecord = "9+battery+mountain+21+";

class GeneratorTest : public MechanicsTest {
protected:
    GeneratorTest() {
        put_player(3000, 3000);
        set_room("mountain", "21+");
        frames.working().insert_double("basefx_vol", 1);
        for (int n : {41, 83}) sounds.add_sound(n);
    }
    // Generator number 4; a battery adds half a charge.
    Sprite& generator(double persistent = 1, double drain = 0, double hold = 0) {
        Sprite& g = mechanic(kKindGenerator, 1000, 400, "2,9");
        set_value(g, kObject162GeneratorNumber, kNumber);
        // Step is in hundredths of a charge: 50 adds 0.5, so two batteries fill the generator.
        // Drain uses the same unit per second.
        set_value(g, kObject162GeneratorStep, 50);
        set_value(g, kObject162GeneratorDrain, drain);
        set_value(g, kObject162GeneratorHoldTime, hold);
        set_value(g, kObject162GeneratorPersistent, persistent);
        return g;
    }
    Sprite& socket(double number) {
        Sprite& s = mechanic(kKindPart, 900, 400);
        set_value(s, kObject162LinkId, number);
        return s;
    }
    // Overwrites any message still waiting, so each battery needs a tick of its own before the
    // next one is sent.
    void battery(const std::string& message) { set_string(player_sprite_(), kRobinStrInteract, message); }
    const std::string& message_left() { return string(player_sprite_(), kRobinStrInteract); }
    // Ticks until the power state is `state`; -1 when it is not reached.
    int ticks_until(const Sprite& g, double state, int limit = 600) {
        // Ticks before it looks, so the result is at least 1 even if the state already holds on
        // entry.
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (value(g, kObject162GeneratorRunning) == state) return n;
        }
        return -1;
    }
    TestSoundBank sounds;
};

TEST_F(GeneratorTest, SetUpMakesItsAttachmentAndMarksItsSocketsWhenRecorded) {
    // The order matters: the record is inserted in the second pass and not removed, so the
    // unrecorded case must come first.
    for (bool recorded : {false, true}) {
        SCOPED_TRACE(recorded);
        // Stored as 0, which shows that the presence of the key counts and not its value.
        if (recorded) frames.progress().insert_double(kRecord, 0);
        Sprite& g = generator();
        // A negative width mirrors the sprite. The attachment then sits 26 pixels to the right and
        // 6 up, and is mirrored as well.
        g.set_width(-64);
        Sprite& mine = socket(kNumber);
        Sprite& other = socket(5);
        tick();
        std::vector<Sprite*> attachments = with_value(kEffectsList, kEffectsType, 52);
        ASSERT_FALSE(attachments.empty());
        // Attachments are not disposed of at the end of a pass, so the last one in the list is
        // taken; the id check below ties it to this generator.
        const Sprite& a = *attachments.back();
        EXPECT_EQ(a.x, 1026) << "on the side the generator faces";
        EXPECT_EQ(a.y, 394);
        EXPECT_EQ(value(a, kEffectsMoveDir), value(g, kObject162Id));
        EXPECT_EQ(value(a, kEffectsVariable), kNumber);
        EXPECT_EQ(a.get_frame(), 54);
        EXPECT_LT(a.get_scaled_width(), 0);
        EXPECT_EQ(mine.blend_color == (Color{255, 87, 87, 255}), recorded);
        EXPECT_EQ(other.blend_color, Color::white());
        EXPECT_EQ(value(g, kObject162GeneratorCharge), 0) << "the record does not restore the charge";
        for (Sprite* o : {&g, &mine, &other}) frames.dispose_instance(o);
    }
}

// The message is split at commas. The first part is compared as a number, so "04" matches
// generator 4, the second must be exactly "battery", and a further part does no harm. A message
// that does not match stays in place.
TEST_F(GeneratorTest, OnlyAMatchingBatteryMessageChargesIt) {
    struct Case {
        const char* message;
        double charge;
        const char* left;
    };
    for (const Case& c : {Case{"4,battery", 0.5, ""}, Case{"5,battery", 0, "5,battery"},
                          Case{"4,batteryx", 0, "4,batteryx"}, Case{"04,battery,2", 0.5, ""}}) {
        SCOPED_TRACE(c.message);
        Sprite& g = generator();
        tick();
        battery(c.message);
        tick();
        EXPECT_DOUBLE_EQ(value(g, kObject162GeneratorCharge), c.charge);
        EXPECT_EQ(message_left(), c.left) << "a battery used up clears the message";
        EXPECT_FALSE(has_working("batteried"));
        frames.dispose_instance(&g);
        // Clears a refused message so that it does not reach the next case's generator.
        battery("");
    }
}

TEST_F(GeneratorTest, FilledItSwitchesOnOnceTheDisplayIsFullAndRecordsItsFillingOnce) {
    Sprite& g = generator();
    Sprite& mine = socket(kNumber);
    tick();
    battery("4,battery");
    tick();
    battery("4,battery");
    tick();
    EXPECT_EQ(value(g, kObject162GeneratorCharge), 1);
    EXPECT_TRUE(has_progress(kRecord));
    EXPECT_EQ(mine.blend_color, (Color{255, 87, 87, 255}));
    const int switching = ticks_until(g, kGeneratorSwitchingOn);
    // From 0 to 1 takes 30 ticks at 60 ticks a second, and the two battery ticks above have
    // already used about two of them.
    EXPECT_NEAR(switching, 28, 1) << "the display rises at 2 a second";
    EXPECT_EQ(TestSoundBank::frequency_of(41), 0);
    // The switching state lasts a single tick. The sounds and the shake come with the tick that
    // turns it on.
    tick();
    EXPECT_EQ(value(g, kObject162GeneratorRunning), kGeneratorOn);
    EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(41), 1.6);
    EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(83), 1.1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 6);
    EXPECT_FALSE(has_working("gen_on"));

    // Puts a marker in the record, so that a second write by a further battery would show.
    frames.progress().set_double(kRecord, 7);
    battery("4,battery");
    tick();
    EXPECT_EQ(frames.progress().get_number(kRecord), 7) << "recorded once";
}

TEST_F(GeneratorTest, ANonPersistentGeneratorHoldsThenDrainsAndSwitchesOff) {
    Sprite& g = generator(0, 50, 60);  // drains half a charge a second after a second's hold
    set_value(g, kObject162GeneratorStep, 100);  // one battery fills it
    tick();
    battery("4,battery");
    tick();
    // The hold is counted in ticks and loses its first one in the same tick that the battery sets
    // it: 60 becomes 59.
    EXPECT_EQ(value(g, kObject162GeneratorHold), 59);
    EXPECT_FALSE(has_progress(kRecord));
    const int on = ticks_until(g, kGeneratorOn);
    ASSERT_NE(on, -1);
    const int off = ticks_until(g, kGeneratorSwitchingOff);
    // Both counts start from the battery tick and add up. A full charge draining at 0.5 a second
    // lasts 120 ticks, with one more to notice that it is empty.
    EXPECT_NEAR(on + off, 59 + 121, 2) << "the hold runs out, then two seconds of drain";
    EXPECT_EQ(value(g, kObject162GeneratorCharge), 0);
    // Forgets the switch-on pitch, so the 0.7 below must come from switching off.
    TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(value(g, kObject162GeneratorRunning), kGeneratorOff);
    EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(41), 0.7);
}

TEST_F(GeneratorTest, ElectricContactChargesItAndKeepsItFromDraining) {
    Sprite& g = generator(0, 50, 0);
    tick();
    // Measured from the generator's action point.
    const int px = g.get_image_point_x(0);
    const int py = g.get_image_point_y(0);
    // The offset of 60 and 80 makes a 3-4-5 triangle, hence exactly 100.
    Sprite& field = place(create_Effects, px + 60, py - 80, kLayerSprites);  // 100 away
    set_value(field, kEffectsType, 36);
    Sprite& far_burst = place(create_Effects, px + 100, py - 90, kLayerSprites);  // 134 away
    set_value(far_burst, kEffectsType, 30);
    tick();
    EXPECT_EQ(value(g, kObject162GeneratorCharge), 1) << "two charges' worth, held at 1";
    EXPECT_EQ(value(g, kObject162GeneratorContact), 1);
    // Half a second at this drain would take 0.25 and leave 0.75, so a charge still at 1 proves
    // that draining is held off.
    ticks(30);
    EXPECT_EQ(value(g, kObject162GeneratorCharge), 1) << "not drained while touched";
    field.set_position(px + 200, py);
    tick();
    EXPECT_LT(value(g, kObject162GeneratorCharge), 1) << "no contact, no hold: it drains";
}

TEST_F(GeneratorTest, TheDarknessFollowsARunningGeneratorsDisplay) {
    // Starts at 0, so a change made too early, at half charge, would be seen.
    frames.progress().insert_double("subtractive", 0);
    Sprite& g = generator();
    set_value(g, kObject162GeneratorDarkness, 30);
    tick();
    battery("4,battery");
    tick();
    EXPECT_EQ(frames.progress().get_number("subtractive"), 0);
    battery("4,battery");
    ticks_until(g, kGeneratorSwitchingOn);
    // 100 less the darkness of 30, reached with the display full.
    EXPECT_EQ(frames.progress().get_number("subtractive"), 70);
}

}  // namespace generators_test
