// The concern's crawling shooter: its crawl along a floor, turning at walls
// and at the platform's end, its mode from "data", the warning and the shot
// of its cycle on and off screen, and its touch and body (the two routines
// it shares with other fights).
#include <vector>

#include "tests/game/events/stronghold_city/concern_enemies_fixture.h"

namespace crawling_shooter_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

// The crawl covers 100 pixels a second, so about 1.67 in a tick of a sixtieth.
constexpr double kStep = 100.0 / 60;  // a tick's crawl

// Kept apart from gtest's class so that tests over a table of cases can build a new floor and
// shooter for each one, with its own data and x.
class Shooter : public concern_enemies_test::ConcernEnemiesFixture {
public:
    // A floor from x 100 to 1000 whose top is at y 500, a shooter standing
    // on it at x facing right, set up.
    explicit Shooter(const std::string& data = "", double x = 500) {
        make_solid(100, 500, 900, 100);
        npc = enemy(kConcernShooterNpc, x, 500, data);
        // The set-up tick makes the body but does not crawl: after one more tick the NPC stands a
        // single step from its start. The body can only be looked up afterwards, and the lookup
        // may find none, so tests assert it before use.
        tick();
        body = body_of(kShooterBodyList, kShooterBodyOwner, *npc);
    }
    // In degrees: 0 is right and 180 is left along a floor.
    double heading() const { return value(*body, kShooterHeading); }
    int effects_of_type(double type) {
        return count(kEffectsList, [&](const Sprite& e) { return value(e, kEffectsType) == type; });
    }
    // The state is split between the two sprites. The NPC carries the exact position, the
    // direction, the on-screen value and the hurt timer, while the body carries the heading, mode,
    // period and clock.
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

// Uses the defaults, empty data and x 500, so the shooter starts in mode 0 and crawls. Tests that
// need it to stay put set mode 1 first.
class ShooterTest : public Shooter, public ::testing::Test {};

// Tokens are split at commas. A missing second token or one that is no number, as in "5,x", gives
// mode 0, and tokens after the second are ignored, so "0,2,7" gives 2.
TEST(ShooterSetUpTest, ItsModeIsTokenTwoOfItsDataAndOnlyModeZeroCrawls) {
    struct Case {
        const char* data;
        double mode;
    };
    for (const Case& c : {Case{"", 0}, Case{"5", 0}, Case{"5,x", 0}, Case{"5,1", 1}, Case{"0,2,7", 2}}) {
        SCOPED_TRACE(c.data);
        Shooter f(c.data);
        ASSERT_NE(f.body, nullptr);
        EXPECT_EQ(value(*f.body, kShooterMode), c.mode);
        EXPECT_EQ(value(*f.body, kShooterPeriod), 200);
        EXPECT_EQ(f.heading(), 0) << "on a floor facing right it heads right";
        f.tick();
        EXPECT_NEAR(value(*f.npc, kNpcX), c.mode == 0 ? 500 + kStep : 500, 1e-9);
        // The NPC keeps its fraction, 501.67 after one step, while the body is drawn at 502.
        EXPECT_EQ(f.body->get_x(), c.mode == 0 ? 502 : 500) << "the body on the NPC's rounded position";
    }
}

TEST_F(ShooterTest, AWallUndoesTheTicksStepBeforeItTurns) {
    ASSERT_NE(body, nullptr);
    make_solid(520, 300, 50, 200);
    set_value(*npc, kNpcX, 503.5);
    tick();
    EXPECT_EQ(value(*npc, kNpcX), 503.5) << "the step into the wall is taken back";
    EXPECT_EQ(heading(), 180);
    EXPECT_EQ(value(*npc, kNpcDirection), -1);
    EXPECT_EQ(npc->get_scaled_height(), 64) << "back from the probe's size";
    tick();
    EXPECT_NEAR(value(*npc, kNpcX), 503.5 - kStep, 1e-9) << "off the other way";
}

// The floor spans 100 to 1000. From 985 the probe reaches 1017, past the right end, and from 115
// it reaches 83, past the left one. From 900 and 300 it still finds floor, at 932 and 268.
TEST(ShooterLedgeTest, TheLedgeProbeTurnsItAtThePlatformsEndAndNowhereElse) {
    struct Case {
        const char* name;
        double x, direction, heading_after;
    };
    // With the body 32 wide the probe looks 32 ahead and 4 below.
    const Case cases[] = {
        {"mid floor, right", 900, 1, 0},
        {"at the right end", 985, 1, 180},
        {"mid floor, left", 300, -1, 180},
        {"at the left end", 115, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shooter f("", c.x);
        ASSERT_NE(f.body, nullptr);
        // The set-up has already fixed the shooter facing right, so a start to the left has to
        // change the NPC's direction and the body's heading together.
        if (c.direction < 0) {
            set_value(*f.npc, kNpcDirection, -1);
            set_value(*f.body, kShooterHeading, 180);
        }
        f.tick();
        EXPECT_EQ(f.heading(), c.heading_after) << "kept in [0, 360)";
        EXPECT_EQ(value(*f.npc, kNpcDirection), c.heading_after == 180 ? -1 : 1);
    }
}

// Mode 1 holds the shooter at x 500, so the effects' places can be given as plain numbers.
TEST_F(ShooterTest, TheWarningAndTheShotComeOncePerCycleEvenOnLongTicks) {
    ASSERT_NE(body, nullptr);
    set_value(*body, kShooterMode, 1);
    set_value(*npc, kNpcOnScreen, 1);
    frame_delta = 1.0 / 6;  // ten sixtieths a tick
    quiet();
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{35, 3, -8}})) << "the warning at 200";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)})) << "from the body";
    // Twenty ticks of ten make 200, yet the clock reads 210, ten ahead of the time passed. Four
    // more ticks therefore bring it to 250, where the shot comes and the clock returns to 0.
    EXPECT_EQ(value(*body, kShooterClock), 210);
    // The warning and the flash are told apart by their resize values, -800 and 100.
    const Sprite* warning =
        first_instance_where(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == -800; });
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->get_x(), 500) << "48 over the body, straight up from a floor";
    EXPECT_EQ(warning->get_y(), 500 - 48);
    EXPECT_EQ(warning->get_frame(), 122);
    // Effects start 122 x 122: the warning at 0.35 of that, the flash at 0.1.
    EXPECT_NEAR(warning->get_scaled_width(), 122 * 0.35, 1e-3);
    EXPECT_NEAR(warning->get_scaled_height(), 122 * 0.35, 1e-3);
    for (int i = 0; i < 4; ++i) tick();
    // The sounds add up from the quiet() above, so exactly two entries also prove that the warning
    // did not repeat on the way to the shot.
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{35, 3, -8}, {55, 2.5, -6}})) << "the shot once past 250";
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, body->exact_x))) << "from the body";
    EXPECT_EQ(value(*body, kShooterClock), 0);
    const Sprite* shot = first_instance_where(frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Frown Shot"); });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(value(*shot, kEffectsType), 58);
    EXPECT_EQ(value(*shot, kEffectsMoveDir), -90) << "straight up from a floor";
    EXPECT_EQ(value(*shot, kEffectsMoveSpeed), 200);
    EXPECT_EQ(shot->get_x(), 500);
    EXPECT_EQ(shot->get_y(), 436);
    const Sprite* flash =
        first_instance_where(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == 100; });
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->get_x(), 500) << "where the shot starts";
    EXPECT_EQ(flash->get_y(), 436);
    // At frame 122, opacity 200, fading by 500.
    EXPECT_EQ(flash->get_frame(), 122);
    EXPECT_EQ(value(*flash, kEffectsOpacity), 200);
    EXPECT_EQ(value(*flash, kEffectsSubOpacity), 500);
    EXPECT_NEAR(flash->get_scaled_width(), 122 * 0.1, 1e-3);
    EXPECT_NEAR(flash->get_scaled_height(), 122 * 0.1, 1e-3);
}

// The clock goes round in 240 single ticks for the same reason as in the long-tick test: it runs
// ten ahead of the time passed and so reaches 250.
TEST_F(ShooterTest, OffScreenTheCycleRunsSilentAndATimerBelowMinus1000Stops) {
    ASSERT_NE(body, nullptr);
    set_value(*body, kShooterMode, 1);
    quiet();
    const int effects = count(kEffectsList, [](const Sprite&) { return true; });
    for (int i = 0; i < 240; ++i) tick();
    EXPECT_EQ(value(*body, kShooterClock), 0) << "the cycle went round in 240 ticks";
    EXPECT_TRUE(TestSoundBank::heard().empty());
    EXPECT_EQ(count(kEffectsList, [](const Sprite&) { return true; }), effects);
    set_value(*body, kShooterClock, -1000.5);
    // Put on screen, so that being off screen cannot be why the clock stands still at -1000.5.
    set_value(*npc, kNpcOnScreen, 1);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(value(*body, kShooterClock), -1000.5);
}

TEST_F(ShooterTest, ItsTouchHurtsAndItsBodyShakesRedThenGoes) {
    ASSERT_NE(body, nullptr);
    set_value(*body, kShooterMode, 1);
    // The player is 32 wide, so at 560 its left edge is at 544, clear of the body's right edge at
    // 516. At 510 it spans 494 to 526 and overlaps.
    player->set_position(560, 500);
    tick();
    EXPECT_EQ(player_hits(), 0);
    player->set_position(510, 500);
    tick();
    EXPECT_EQ(player_hits(), 1);
    set_value(*npc, kNpcVulnerable, -10);
    tick();
    EXPECT_EQ(body->blend_color.g, 0) << "red while hurt";
    set_value(*npc, kNpcVulnerable, -25);
    tick();
    EXPECT_EQ(body->blend_color.g, 255) << "white again out of the hurt window";
    // The shake leaves no offset behind: the body is back on the NPC's x.
    EXPECT_EQ(body->get_x(), 500);
    // The tick below removes the body, after which the raw pointer must not be read, so its life
    // is followed through this instead.
    const level_frame::Followed followed(*body);
    set_value(*npc, kNpcVulnerable, -110);
    tick();
    EXPECT_FALSE(followed.alive(frames));
}

}  // namespace crawling_shooter_test
