/*
 * Drives the spring pad through whole game ticks and reads back the player, the pad, its solid top
 * and the sounds. A pad takes shape on its first tick, where it is set up and gains a separate
 * solid block tied to it by id, so the helpers tick before anything is looked up. The tests then
 * place the player on the pad or mark a pound on it, tick again, and compare the player's speed
 * and jump lock with the pad's own used mark, spring speed and pound value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "mechanics_test_support.h"

namespace bounce_pads_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

constexpr int kPadX = 1000;
constexpr int kPadY = 400;

class BouncePadTest : public MechanicsTest {
protected:
    BouncePadTest() {
        // Parked far from the pad at (1000, 400), so that a tick cannot fling him before a test
        // moves him there.
        put_player(3000, 3000);
        frames.working().insert_double("basefx_vol", 1);
        for (int n : {20, 31}) sounds.add_sound(n);
    }
    Sprite& pad() {
        Sprite& p = mechanic(kKindBouncePad, kPadX, kPadY);
        p.set_animation("Lid");
        p.force_frame(4);
        // This tick runs the pad's set-up; before it the pad has neither its id nor a top for
        // top_of to find.
        tick();
        return p;
    }
    Sprite* top_of(const Sprite& p) {
        std::vector<Sprite*> tops = with_value(kSolidBlockList, kSolidBlockOwner, value(p, kObject162Id));
        return tops.empty() ? nullptr : tops[0];
    }
    // The player (the placeholder's size) sunk into the pad's top, in the
    // air or not.
    void player_on_pad(double air, int dx = 0) {
        put_player(kPadX - 16 + dx, kPadY - 26);
        set_value(player(), kMotherAir, air);
    }
    TestSoundBank sounds;
};

TEST_F(BouncePadTest, SetUpGivesThePadASolidTopThatFollowsIt) {
    Sprite& p = pad();
    EXPECT_EQ(value(p, kObject162Setup), 3);
    EXPECT_EQ(value(p, kObject162PadSpringSpeed), 35);
    Sprite* top = top_of(p);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->get_scaled_width(), 64);
    EXPECT_EQ(top->get_scaled_height(), 16);
    tick();
    // The 64 wide top is centred on the pad: 1000 - 32 = 968, reaching to 1032.
    EXPECT_EQ(top->x, kPadX - 32);
    EXPECT_EQ(top->y, kPadY);
}

TEST_F(BouncePadTest, APlayerComingDownFromTheAirIsFlungOnlyNearAndOnlyOnce) {
    struct Case {
        const char* name;
        double air;
        int dx;
        bool flung;
    };
    for (const Case& c : {Case{"from the air", 1, 0, true}, Case{"walking on", 0, 0, false},
                          Case{"too far", 1, 300, false}}) {
        SCOPED_TRACE(c.name);
        TestSoundBank::reset_channels();
        Sprite& p = pad();
        tick();
        player_on_pad(c.air, c.dx);
        // A marker speed: it must come back as 100 when nothing happens and is overwritten with
        // -600, upward, by a fling.
        set_value(player(), kMotherSpeed2, 100);
        const int y = player().y;
        tick();
        EXPECT_EQ(player().y, y) << "moved back after the test";
        EXPECT_EQ(value(player(), kMotherSpeed2), c.flung ? -600 : 100);
        EXPECT_EQ(value(player(), kMotherLockJump), c.flung ? 1 : 0);
        EXPECT_EQ(value(p, kObject162PadUsed), c.flung ? 1 : 0);
        EXPECT_EQ(player_sprite_().get_animation_name() == "Flip", c.flung);
        EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(20), c.flung ? 0.8 : 0);
        EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(31), c.flung ? 0.7 : 0);
        if (c.flung) {
            EXPECT_EQ(top_of(p)->exact_x, -64) << "the top is taken away while he flies";
            EXPECT_EQ(global(frames, kGlobalHitPause), 4);
            // The marker speed is set again because the used mark is still 1; a second fling would
            // replace it.
            set_value(player(), kMotherSpeed2, 100);
            tick();
            EXPECT_EQ(value(player(), kMotherSpeed2), 100) << "no second fling while in the air";
            set_value(player(), kMotherAir, 0);
            tick();
            EXPECT_EQ(value(p, kObject162PadUsed), 0);
        }
        // Pad, jump lock, animation and position are all put back, since each case expects to
        // start from an unflung player and a single pad.
        frames.dispose_instance(&p);
        set_value(player(), kMotherLockJump, 0);
        player_sprite_().set_animation("Default");
        put_player(3000, 3000);
        tick();
    }
}

TEST_F(BouncePadTest, TheSpringSlowsFrom28TowardsNineOnceAThirdOfASecondHasPassed) {
    Sprite& p = pad();
    set_value(p, kObject162PoundHit, 1);  // a ground pound presses it
    tick();
    EXPECT_EQ(value(p, kObject162PadSpringSpeed), 28);
    EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(20), 0.6) << "not flung: the lower sounds";
    EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(31), 0.5);
    ticks(17);
    EXPECT_EQ(value(p, kObject162PadSpringSpeed), 28);
    ticks(10);
    // Each of the ten ticks takes off 30 times the tick length, so the drop is linear and no tick
    // of the delay is left over.
    EXPECT_NEAR(value(p, kObject162PadSpringSpeed), 28 - 30 * kTick * 10, 1e-9);
    ticks(60);
    // The slowing ends on the first value at or below nine without being set to nine, so the
    // result may lie up to one step under it.
    EXPECT_LE(value(p, kObject162PadSpringSpeed), 9);
    EXPECT_GT(value(p, kObject162PadSpringSpeed), 9 - 30 * kTick - 1e-9);
}

TEST_F(BouncePadTest, ALandingPlayerStopsTheSpringAtOnce) {
    Sprite& p = pad();
    set_value(p, kObject162PoundHit, 1);
    tick();
    // The pound value starts at 1 and climbs while the spring runs; this proves it is still
    // running before the landing resets it to 0.
    ASSERT_GT(value(p, kObject162PoundHit), 1);
    player_on_pad(0);
    tick();
    EXPECT_EQ(value(p, kObject162PoundHit), 0);
    EXPECT_EQ(p.get_frame(), 4);
}

}  // namespace bounce_pads_test
