/*
 * Checks a run along powered rails: its speed, the grip's movement, the change to another bar, the
 * ways a run ends, and its sparks and pose. The fixture starts in the middle of a run, with the
 * grip position kept on robin() and the state and speed on player(). Tests move the grip close to
 * the place of interest and call run() for one tick of update_rail_travel, while the speed test
 * calls ramp_rail_speed directly. The hum's channel belongs to AudioManager, not to the fixture,
 * so tests that check its pause first set it playing with humming().
 */
#include <cmath>
#include <cstdint>

#include "audio/audio_manager.h"
#include "audio/voice.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/mechanics.h"
#include "tools_test_support.h"

namespace powered_rail_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// A rail run under way: the grip on the active bar from (600, 300), 100
// long and level, at 400 pixels per second.
class RailTest : public CharacterFixture {
public:
    // make_bar can be called in the initializer list because the base fixture is already built and
    // the helper touches none of this class's own members. The reference must be bound here, and
    // the body relies on it.
    RailTest() : bar(make_bar(600, 300, 100)) {
        player().set_width(40);
        player().set_height(96);
        progress(frames).set(kWrenchPlus, 2);
        set_value(bar, kObject162BarActive, 1);
        set_value(player(), kMotherMove1, kStateHangTravel);
        set_value(player(), kMotherMove7, 0);
        set_value(player(), kMotherMove6, 400);
        grip(650, 300);
        for (int sound : {5, 8, 67}) bank.add_sound(sound);
    }
    // The position is the bar's starting end and the angle turns it about that end, so a level bar
    // at 600 with length 100 ends at 700.
    Sprite& make_bar(int x, int y, float length, float angle = 0) {
        Sprite& b = *make<Sprite>(kObject162List, x, y);
        set_value(b, kObject162Kind, kKindPolarityBar);
        b.set_width(length);
        b.set_angle(angle);
        return b;
    }
    Sprite& point(int x, int y) {
        Sprite& p = *make<Sprite>(kObject162List, x, y);
        set_value(p, kObject162Kind, kKindPart);
        return p;
    }
    void grip(double x, double y) {
        set_value(robin(), kRobinSwingX, x);
        set_value(robin(), kRobinSwingY, y);
    }
    double grip_x() { return value(robin(), kRobinSwingX); }
    void run() {
        tick([&] { update_rail_travel(frames); });
    }
    // The hum playing on its channel (index 1), its timer not due this
    // tick: test voices play silently, so it is marked playing by hand.
    void humming() {
        call_play_sound_on_channel(frames, 67, 0.35, 0, 0, 2);
        ASSERT_NE(AudioManager::channels[1].voice, nullptr);
        AudioManager::channels[1].voice->playing.store(true);
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kRailHum)] = frames.frame_time;
        ASSERT_FALSE(hum_paused());
    }
    // Needs a voice on the channel, so humming() has to come before it.
    static bool hum_paused() { return AudioManager::channels[1].voice->paused.load(); }
    Sprite& bar;
};

TEST_F(RailTest, TheSpeedRampsToItsPlainOrChargedSpeed) {
    struct Case {
        const char* name;
        double speed;
        double charge;
        double after;
    };
    const Case cases[] = {
        {"from rest", 0, 0, 550 * kTick},
        {"at the plain speed", 400, 0, 400},
        {"above it without the charge", 500, 0, 500 - 1000 * kTick},
        {"and not below it", 401, 0, 400},
        {"charged from the plain speed", 400, 1000, 750},
        {"charged, growing", 900, 1000, 900 + 2000 * kTick},
        {"charged, at the top", 1290, 1000, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(player(), kMotherMove6, c.speed);
        set_value(launcher(), kOverlayCharge, c.charge);
        ramp_rail_speed(frames);
        EXPECT_NEAR(value(player(), kMotherMove6), c.after, 1e-9);
    }
}

TEST_F(RailTest, TheGripRunsAlongTheBarsDirection) {
    struct Case {
        float angle;
        double dx, dy;
    };
    // One tick at 400 covers about 6.67 pixels. Y grows downward, so 90 degrees runs down and 180
    // runs left.
    const Case cases[] = {{0, 400 * kTick, 0}, {90, 0, 400 * kTick}, {180, -400 * kTick, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        bar.set_angle(c.angle);
        // The run moves the grip, so it is put back on the bar's starting end, the one point that
        // stays on the bar at every angle.
        grip(600, 300);
        run();
        EXPECT_NEAR(grip_x(), 600 + c.dx, 1e-9);
        EXPECT_NEAR(value(robin(), kRobinSwingY), 300 + c.dy, 1e-9);
        EXPECT_EQ(value(player(), kMotherMove1), kStateHangTravel);
    }
}

// The third bar starts 5 pixels past the second's end, the same gap the first change crossed, so
// distance cannot be what refuses the second change.
TEST_F(RailTest, TheOvershootCarriesOntoTheNextBarOncePerRun) {
    Sprite& next = make_bar(705, 300, 100);
    Sprite& third = make_bar(810, 300, 100);
    grip(698, 300);
    run();
    // 698 + 6.67 lies 4.67 past the end (700): the grip keeps that onto the
    // next bar.
    EXPECT_EQ(value(bar, kObject162BarActive), 0);
    EXPECT_EQ(value(next, kObject162BarActive), 1);
    EXPECT_NEAR(grip_x(), 705 + (698 + 400 * kTick - 700), 1e-9);
    EXPECT_EQ(plays(5).size(), 1u) << "the flash's sound";

    // Off the second bar on the very next tick: the change is refused and,
    // with no hang point there, the player drops.
    grip(805 - 400 * kTick + 1, 300);
    humming();
    run();
    EXPECT_EQ(value(third, kObject162BarActive), 0);
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_TRUE(hum_paused());
}

// The point is 10 right of and 4 below the rail's end at (700, 300), about 10.8 pixels away. The
// player takes its x exactly and hangs 112 below it, at y 416, with the speed cleared.
TEST_F(RailTest, TheRunEndsHangingFromAPointAtTheRailsEnd) {
    Sprite& p = point(710, 304);
    grip(698, 300);
    humming();
    run();
    EXPECT_EQ(value(player(), kMotherMove1), kStateHang);
    EXPECT_EQ(value(player(), kMotherMove7), 1);
    EXPECT_EQ(value(player(), kMotherMove6), 0);
    EXPECT_EQ(value(p, kObject162HangPointInUse), 1);
    EXPECT_EQ(value(player(), kMotherX), 710);
    EXPECT_EQ(value(player(), kMotherY), 304 + 112);
    EXPECT_TRUE(robin().is_animation("Wrench Hang"));
    EXPECT_EQ(robin().get_frame(), 7);
    EXPECT_TRUE(hum_paused());
}

// The counterpart of the test above: at 17 pixels the point is out of reach, so the run ends in
// the free state instead of a hang. The hum must pause either way.
TEST_F(RailTest, ARailEndWithNothingNearDropsThePlayer) {
    point(717, 300);  // 17 pixels from the end
    grip(698, 300);
    humming();
    run();
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_TRUE(hum_paused());
}

TEST_F(RailTest, SparksTakeTheColourOfTheActiveBarsRedWinning) {
    struct Case {
        const char* first;
        const char* second;
        std::uint8_t r, g, b;
    };
    const Case cases[] = {
        {"Blue Bar", "Blue Bar", 2, 195, 253},
        {"Red Bar", "Red Bar", 254, 66, 14},
        {"Blue Bar", "Red Bar", 254, 66, 14},
    };
    // Overlaps the first bar from 620 to 700, so a grip at 650 lies on both. In the mixed case the
    // red bar is the second one, which rules out simply taking the first bar's colour.
    Sprite& other = make_bar(620, 300, 100);
    set_value(other, kObject162BarActive, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        bar.set_animation(c.first);
        other.set_animation(c.second);
        // Unsetting the timers lets a spark appear in this very tick, whatever the previous case
        // left running.
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        grip(650, 300);
        run();
        // Destroyed effects are skipped, so a spark from the case before cannot be mistaken for
        // this one's.
        const Sprite* spark = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
            return e.get_frame() == 18 && !is_destroyed(e);
        });
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->blend_color.r, c.r);
        EXPECT_EQ(spark->blend_color.g, c.g);
        EXPECT_EQ(spark->blend_color.b, c.b);
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
    }
}

// With y growing downward, -45 climbs to the right and shows frame 9, while 45 descends to the
// right and shows frame 10. Both keep the player facing right.
TEST_F(RailTest, RunningUpABarInTheChargedPoseShowsTheClimbingFrame) {
    set_value(launcher(), kOverlayCharge, 1000);
    for (float angle : {-45.0f, 45.0f}) {
        SCOPED_TRACE(angle);
        bar.set_angle(angle);
        grip(610, 300);
        run();
        EXPECT_TRUE(robin().is_animation("Stills"));
        EXPECT_EQ(robin().get_frame(), angle < 0 ? 9 : 10);
        EXPECT_EQ(value(player(), kMotherDirection), 1);
    }
}

}  // namespace powered_rail_test
