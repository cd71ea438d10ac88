/*
 * Runs nuts and pulleys through whole game ticks and checks what they leave on themselves, the
 * player, their ropes and their platforms. A nut is built from a token string whose sixth token
 * picks a track nut (0) or a hanging pulley (1). The tests write the hanging values directly
 * instead of playing a grab, then tick and compare positions. Pulleys share a link number with
 * their platforms, and use keys in the working and progress stores for stopping and recording.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object82.h"
#include "mechanics_test_support.h"
#include "runtime/backdrop.h"

namespace nuts_test {

using mechanics_test::kTick;
using mechanics_test::MechanicsTest;


class NutTest : public MechanicsTest {
protected:
    // The player waits far away so that it touches nothing by accident. The room's two parts end
    // up in the progress key of a recording pulley, as in 5+city+13+pulley.
    NutTest() {
        put_player(3000, 3000);
        set_room("city", "13+");
    }
    // Tokens: (unused), angle or top speed, speed, length or travel, start
    // divisor, mode, record number.
    Sprite& nut(int x, int y, const std::string& tokens) { return mechanic(kKindPart, x, y, tokens); }
    // A hang is stored on both sides, on the nut and on the player, so both are set here and
    // let_go has to clear both.
    void hang_on(Sprite& n) {
        set_value(n, kObject162HangPointInUse, 1);
        set_value(player(), kMotherMove1, kPlayerHangingFromWrench);
    }
    void let_go(Sprite& n) {
        set_value(n, kObject162HangPointInUse, 0);
        set_value(player(), kMotherMove1, 0);
    }
    // Matches by owner number, since the list can hold the ropes of several pulleys. Instances
    // count from 1, and destroyed ropes are skipped; null means that the nut has no living rope.
    PatternBackdrop* rope_of(const Sprite& n) {
        ObjectList& ropes = frames.list(kRopeList);
        for (int i = 1; i <= ropes.instance_count(); ++i) {
            auto* rope = static_cast<PatternBackdrop*>(ropes.instance(i));
            if (value(*rope, kRopeOwner) == value(n, kObject162Id) && !is_destroyed(*rope)) return rope;
        }
        return nullptr;
    }
};

// ---------------------------------------------------------------------------
// Track nuts.

TEST_F(NutTest, ATrackNutTurnsAtEachEndAndStartsWhereItsDivisorSays) {
    struct Case {
        const char* tokens;
        double dx, dy;          // the track's unit direction
        double start;           // along the track after the first tick
        int outer_turn;         // the tick on which it turns at the far end
    };
    // 480 pixels per second: 8 a tick; a track of 100.
    const std::vector<Case> cases = {
        {"0,0,480,100,0,0,0", 1, 0, 8, 13},
        {"0,90,480,100,0,0,0", 0, 1, 8, 13},
        {"0,0,480,100,2,0,0", 1, 0, 58, 7},
    };
    // From 0, 12 ticks bring the nut to 96 and the 13th would reach 104, so it is put on 100 and
    // turned. A divisor of 2 starts it at 100 / 2 = 50: it stands at 58 after one tick and would
    // reach 106 on the seventh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokens);
        Sprite& n = nut(1000, 400, c.tokens);
        tick();
        EXPECT_EQ(value(n, kObject162Setup), 3);
        EXPECT_NEAR(n.exact_x, 1000 + c.start * c.dx, 1e-9);
        EXPECT_NEAR(n.exact_y, 400 + c.start * c.dy, 1e-9);
        for (int t = 2; t < c.outer_turn; ++t) tick();
        EXPECT_EQ(value(n, kObject162NutDirection), 1);
        tick();
        EXPECT_EQ(value(n, kObject162NutDirection), -1);
        EXPECT_EQ(n.exact_x, 1000 + 100 * c.dx) << "put on the end point";
        EXPECT_EQ(n.exact_y, 400 + 100 * c.dy);
        EXPECT_EQ(value(n, kObject162NutTravelled), 100);
        // The way home also takes 13 ticks: 100 - 12 * 8 leaves 4, and the next step would pass 0.
        ticks(13);
        EXPECT_EQ(value(n, kObject162NutDirection), 1) << "turned at home";
        EXPECT_EQ(n.exact_x, 1000);
        EXPECT_EQ(n.exact_y, 400);
        n.destroy();
    }
}

// With a length of 0 both ends lie on the start point, so each step of 8 passes an end: the nut is
// put back and its direction flips.
TEST_F(NutTest, ATrackWithoutLengthKeepsTheNutAtHomeTurningEveryTick) {
    Sprite& n = nut(1000, 400, "0,0,480,0,0,0,0");
    for (double direction : {-1, 1, -1}) {
        tick();
        EXPECT_EQ(n.exact_x, 1000);
        EXPECT_EQ(value(n, kObject162NutDirection), direction);
    }
}

// The player gets the distance the nut really moved, not its speed. It starts hanging with the nut
// at 8, so 11 ticks add 88; the turning tick adds only 100 - 96 = 4. A full step there would leave
// the player 4 pixels off its place under the nut.
TEST_F(NutTest, TheHangingPlayerIsCarriedByTheNutsMoveAndAtTheEndOnlyToTheEndPoint) {
    Sprite& n = nut(1000, 400, "0,0,480,100,0,0,0");
    tick();
    put_player(2000, 1000);
    player_sprite_().set_position(2000, 950);
    hang_on(n);
    ticks(11);  // to 96 along the track
    EXPECT_NEAR(value(player(), kMotherX), 2000 + 88, 1e-9);
    EXPECT_EQ(player().x, 2088);
    EXPECT_NEAR(player_sprite_().exact_x, 2088, 1e-9);
    tick();  // 104 would pass the end: put on it at 100
    EXPECT_NEAR(value(player(), kMotherX), 2092, 1e-9);
    tick();  // back by 8
    EXPECT_NEAR(value(player(), kMotherX), 2084, 1e-9);
    EXPECT_EQ(value(player(), kMotherMove1), kPlayerHangingFromWrench);
}

// The wall stands 3 pixels past the player's box, less than the step of 8. The whole step is
// undone, so x returns to exactly 2000 and not to the wall's edge, and the other move values are
// cleared along with the hang.
TEST_F(NutTest, ARiderCarriedIntoSolidGroundIsPushedBackAndReleasedWhileTheNutGoesOn) {
    Sprite& n = nut(1000, 400, "0,0,480,100,0,0,0");
    tick();
    put_player(2000, 1000);
    player_sprite_().set_position(2000, 950);
    hang_on(n);
    set_value(player(), kMotherMove2, 5);
    set_value(player(), kMotherMove3, 6);
    set_value(player(), kMotherFreePos, 1);
    Sprite& wall = place(create_object_89, player().get_box_edge(2) + 3, player().get_box_edge(1));
    (void)wall;
    const double nut_x = n.exact_x;
    tick();
    EXPECT_EQ(value(player(), kMotherX), 2000);
    EXPECT_EQ(player().x, 2000);
    EXPECT_NEAR(player_sprite_().exact_x, 2000, 1e-9);
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherFreePos}) EXPECT_EQ(value(player(), k), 0) << k;
    EXPECT_EQ(value(player(), kMotherMultiY), 1);
    EXPECT_NEAR(n.exact_x, nut_x + 8, 1e-9) << "the nut goes on";
}

// The press is the polarityswitch key in the working store. A nut that turns minus ends with speed
// 1 and one that turns plus with 0; a plain track nut keeps its look but still stops. A pulley
// keeps both its look and its speed of 300.
TEST_F(NutTest, APolarityPressStopsTheTrackNutsAndTurnsPlusAndMinusRound) {
    struct Case {
        const char* name;
        const char* animation;
        const char* tokens;
        const char* after;
        double speed_after;
    };
    const std::vector<Case> cases = {
        {"plus nut", "Plus Nut", "0,0,480,100,0,0,0", "Minus Nut", 1},
        {"minus nut", "Minus Nut", "0,0,480,100,0,0,0", "Plus Nut", 0},
        {"plain track nut", "Stills", "0,0,480,100,0,0,0", "Stills", 0},
        {"plus pulley", "Plus Nut", "0,100,300,200,0,1,0", "Plus Nut", 300},
        {"a polarity bar's nut", "Plus Nut", "0", "Minus Nut", 1},
    };
    std::vector<Sprite*> nuts;
    for (const Case& c : cases) {
        Sprite& n = nut(1000 + 200 * static_cast<int>(nuts.size()), 400, c.tokens);
        set_value(n, kObject162Setup, kSetupDone);
        set_value(n, kObject162Id, 70 + static_cast<double>(nuts.size()));
        n.set_animation(c.animation);
        nuts.push_back(&n);
    }
    tick();
    frames.working().insert_double("polarityswitch", 0);
    tick();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(nuts[i]->get_animation_name(), cases[i].after);
        EXPECT_EQ(value(*nuts[i], kObject162NutSpeed), cases[i].speed_after);
    }
}

// ---------------------------------------------------------------------------
// Hanging pulleys.

TEST_F(NutTest, TheRopeReachesUpToTheFrameTopASolidOrThePassLimit) {
    struct Case {
        const char* name;
        int y;
        bool solid_above;
        int passes;
    };
    // The height is one step of 16 more than the passes. From 500, 31 passes reach y 4 and the
    // 32nd goes above 0, giving 33 * 16 = 528. From 1200 the top would take 75 passes, so the
    // limit ends it first, at 62 * 16 = 992.
    const std::vector<Case> cases = {
        {"to the frame top", 500, false, 32},
        {"to a solid 16 pixels above", 500, true, 1},
        {"to the pass limit", 1200, false, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* solid = nullptr;
        if (c.solid_above) {
            solid = &place(create_object_89, 1000, c.y - 16);
            solid->set_height(16);
        }
        Sprite& p = nut(1000, c.y, "0,100,300,200,0,1,0");
        tick();
        EXPECT_EQ(p.y, c.y) << "back at home";
        PatternBackdrop* rope = rope_of(p);
        ASSERT_NE(rope, nullptr);
        const int height = (c.passes + 1) * 16;
        EXPECT_EQ(rope->x, 1000 - 16);
        EXPECT_EQ(rope->y, c.y - height);
        EXPECT_EQ(rope->get_height(), height);
        EXPECT_EQ(value(*rope, kRopeHeight), height);
        p.destroy();
        rope->destroy();
        // A solid left behind would shorten the rope of the next case, which goes up at the same
        // x.
        if (solid != nullptr) solid->destroy();
    }
}

// Adds platforms to the nut fixture. A platform's fraction follows the pulley with the same link
// number: 0 at home, 1 at the bottom of its travel.
class PulleyTest : public NutTest {
protected:
    // Top winding speed 120, lowering 300 (5 a tick), travel 200, link 4.
    Sprite& pulley(const std::string& record = "0", int x = 1000) {
        Sprite& p = nut(x, 500, "0,120,300,200,0,1," + record);
        set_value(p, kObject162LinkId, 4);
        tick();
        return p;
    }
    Sprite& platform(double link = 4) {
        Sprite& pl = mechanic(kKindPulleyPlatform, 1400, 600);
        set_value(pl, kObject162Setup, kSetupDone);
        set_value(pl, kObject162PlatformNumber, link);
        return pl;
    }
    double fraction(const Sprite& pl) { return value(pl, kObject162PlatformFraction); }
};

// At 5 pixels a tick, 8 ticks lower it from 500 to 540, which is 40 / 200 = 0.2 of the travel, and
// 40 ticks reach 700. The delay still reads 15 while the player hangs, so the wait starts at the
// release and the 16th tick is the first to wind.
TEST_F(PulleyTest, TheHangingPlayerLowersItAndItWindsBackAfterTheDelay) {
    Sprite& p = pulley();
    Sprite& pl = platform();
    Sprite& other = platform(5);
    hang_on(p);
    ticks(8);
    EXPECT_NEAR(p.exact_y, 540, 1e-9);
    EXPECT_EQ(value(player_sprite_(), kRobinSwingY), 540) << "the hanging sprite follows";
    EXPECT_NEAR(fraction(pl), 0.2, 1e-6);
    EXPECT_EQ(fraction(other), 0) << "another link";
    EXPECT_EQ(value(p, kObject162PulleyDelay), 15);
    ticks(32);
    EXPECT_EQ(p.exact_y, 700) << "stopped at the bottom of its travel";
    EXPECT_NEAR(fraction(pl), 1, 1e-6);

    let_go(p);
    ticks(15);
    EXPECT_EQ(p.exact_y, 700) << "a quarter of a second's wait";
    tick();
    EXPECT_LT(p.exact_y, 700);
    int n = 0;
    // Winding gathers speed, so the test waits for the arrival; the bound of 600 ends the loop
    // should the pulley never get home.
    while (p.exact_y > 500 && n < 600) {
        tick();
        ++n;
    }
    EXPECT_EQ(p.exact_y, 500);
    EXPECT_EQ(value(p, kObject162PulleyWindSpeed), 120) << "wound up to its top speed";
    EXPECT_EQ(fraction(pl), 0);
    EXPECT_EQ(value(pl, kObject162PlatformBottomed), 0) << "a free pulley does not hold its platforms";
}

// The fraction is distance over travel, which would be 0 / 0 here. The platform starts at 0.5 to
// show that the pulley really writes the 0.
TEST_F(PulleyTest, APulleyWithoutTravelReportsItsPlatformsAtHome) {
    Sprite& p = nut(1000, 500, "0,120,300,0,0,1,0");
    set_value(p, kObject162LinkId, 4);
    Sprite& pl = platform();
    set_value(pl, kObject162PlatformFraction, 0.5);
    tick();
    tick();
    EXPECT_EQ(fraction(pl), 0);
    EXPECT_FALSE(std::isnan(fraction(pl)));
}

// The key ends in the link number. The tick that finds it ends at 515, one step above the 520
// before it; as the key is then gone, the next tick lowers the pulley again.
TEST_F(PulleyTest, TheStopKeyGivesBackOneTicksMoveAndIsUsedUp) {
    Sprite& p = pulley();
    hang_on(p);
    ticks(4);
    EXPECT_NEAR(p.exact_y, 520, 1e-9);
    frames.working().insert_double("stopthepulley_4", 0);
    tick();
    EXPECT_NEAR(p.exact_y, 515, 1e-9);
    EXPECT_FALSE(has_working("stopthepulley_4"));
    EXPECT_NEAR(value(player_sprite_(), kRobinSwingY), 515, 1);
    tick();
    EXPECT_NEAR(p.exact_y, 520, 1e-9);
}

// The key is written on reaching the bottom, after 200 / 5 = 40 ticks. The alpha of 200 shows that
// turning red leaves the transparency alone, and the 60 ticks after the release go well past the
// 15 of waiting.
TEST_F(PulleyTest, ARecordingPulleyWritesItsKeyOnceWithItsRewardAndStaysDown) {
    Sprite& first = pulley("5");
    Sprite& second = pulley("5", 1300);
    Sprite& pl = platform();
    first.blend_color.a = 200;
    hang_on(first);
    ticks(40);
    EXPECT_EQ(first.exact_y, 700);
    EXPECT_TRUE(has_progress("5+city+13+pulley"));
    EXPECT_EQ(frames.progress().get_number("5+city+13+pulley"), 0);
    EXPECT_EQ(first.blend_color, (Color{255, 87, 87, 200}));
    EXPECT_EQ(value(first, kObject162PulleyHeld), 2) << "held, and its platforms told";
    EXPECT_EQ(value(pl, kObject162PlatformBottomed), 1);
    EXPECT_EQ(value(pl, kObject162PlatformAtFarEnd), 1);
    let_go(first);
    ticks(60);
    EXPECT_EQ(first.exact_y, 700) << "it stays down";

    // The second of that record number is held at the bottom without a reward.
    frames.progress().set_double("5+city+13+pulley", 9);
    // Built before the key was written, this pulley can still be lowered. The 9 is a marker:
    // writing the key again would put it back to 0.
    hang_on(second);
    ticks(40);
    EXPECT_EQ(value(second, kObject162PulleyHeld), 2);
    EXPECT_EQ(second.blend_color, Color::white());
    EXPECT_EQ(frames.progress().get_number("5+city+13+pulley"), 9);
    let_go(second);

    // The room built again: the pulley is red and at the bottom from its first update.
    Sprite& again = pulley("5", 1600);
    EXPECT_EQ(again.exact_y, 700);
    EXPECT_EQ(again.blend_color.g, 87);
    EXPECT_EQ(value(again, kObject162PulleyHeld), 1) << "held from its set-up, it never reports";
}

// The latch is 1 after arriving at the bottom and 0 after arriving at the top. The second round
// shows that the first leaves the pulley ready to go down again.
TEST_F(PulleyTest, APulleyThatDoesNotRecordKnocksAtEachArrivalAndWindsUpAgain) {
    frames.working().insert_double("basefx_vol", 1);
    Sprite& p = pulley("0");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hang_on(p);
        ticks(40);
        EXPECT_EQ(p.exact_y, 700);
        EXPECT_EQ(value(p, kObject162PulleyEndLatch), 1);
        let_go(p);
        ticks(240);
        EXPECT_EQ(p.exact_y, 500);
        EXPECT_EQ(value(p, kObject162PulleyEndLatch), 0) << "knocked at the top";
    }
    EXPECT_FALSE(has_progress("0+city+13+pulley"));
    EXPECT_EQ(value(p, kObject162PulleyHeld), 0);
}

}  // namespace nuts_test
