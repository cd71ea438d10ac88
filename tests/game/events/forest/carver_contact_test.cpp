/*
 * Tests the contact step of the carver fight: whether a player on the circular track is left
 * alone, thrown or dragged along, how much it is hurt, and which health values reach the boss bar.
 * The fixture puts the carver's head at 180 degrees; a test places the player by its angle, runs
 * one step and compares position, stored values and hits with results worked out from the circle's
 * centre at (1920, 1088). Values in the shared store and on the view switch the step on, so a test
 * that changes them case by case has to put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "tests/game/events/forest/carver_stage_fixture.h"

namespace carver_contact_test {

using carver_stage_test::CarverStageFixture;

class CarverContactTest : public ::testing::Test, public CarverStageFixture {
public:
    // A run-over needs kHurtYou at 1 and health on the view, so both are set here. With the head
    // at 180 degrees, a player at 150 stands 30 degrees ahead.
    CarverContactTest() {
        the_carver = carver(0, 0);
        w.set(kHurtYou, 1);
        w.set(kAngleKey, 180);
        set_value(*view, kReferenceHealth, 100);
    }
    void run() {
        run_carver_contact(frames);
        commit();
    }
    // The player on the track at that angle: its point 48 pixels above it
    // on the circle.
    void player_on_track(double angle) {
        // Rounding to whole pixels shifts the point by at most 0.71 pixels, about 0.05 degrees at
        // radius 848, which is why the angle check allows 0.1.
        move_player(std::round(1920 + 848 * cos_degrees(angle)), std::round(1088 + 848 * sin_degrees(angle)) + 48);
    }
    // Where the run-over puts the player: on the circle of radius 732, that
    // many degrees on from the carver's head.
    static double put_x(double angle) { return std::floor(732 * cos_degrees(angle) + 1920 + 0.5); }
    // Adding 0.5 before the floor rounds to the nearest pixel: at 122 degrees the sum is 1756.8,
    // so the player lands at y 1757.
    static double put_y(double angle) { return std::floor(732 * sin_degrees(angle) + 1088 + 48 + 0.5); }

    Sprite* the_carver = nullptr;
};

// The rows straddle each border by half a degree: left alone from about 8 to 63 degrees ahead,
// thrown up to 215, dragged otherwise. With the head at 180, 302 gives 482, which is 122 on the
// circle, and -13 gives 167.
TEST_F(CarverContactTest, ThePlayerIsSafeThrownOrDraggedByHowFarAheadOfTheHeadItStands) {
    // (degrees ahead of the head, degrees on from the head the player is
    // put at; 0 = left in place)
    const struct {
        double ahead, put_at;
    } cases[] = {{8.5, 0},     {30, 0},      {62.5, 0},  {63.5, 302}, {100, 302},
                 {214.5, 302}, {215.5, -13}, {300, -13}, {7.5, -13},  {0, -13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        player_on_track(180 - c.ahead);
        const double x = player->exact_x;
        const double y = player->exact_y;
        run();
        // The difference is wrapped because 180 - 300 is -120 while the stored angle is 240; their
        // difference of 360 leaves a remainder of 0.
        EXPECT_NEAR(std::remainder(w.number(kPlayerAngle) - (180 - c.ahead), 360.0), 0, 0.1);
        EXPECT_GE(w.number(kPlayerAngle), 0);
        EXPECT_LT(w.number(kPlayerAngle), 360);
        if (c.put_at == 0) {
            EXPECT_EQ(player->exact_x, x);
            EXPECT_EQ(player->exact_y, y);
            EXPECT_EQ(player_hits(10), 0);
        } else {
            EXPECT_EQ(player->exact_x, put_x(180 + c.put_at));
            EXPECT_EQ(player->exact_y, put_y(180 + c.put_at));
            // The stored place keeps its fraction, unlike the sprite's rounded position.
            EXPECT_EQ(value(*player, kMotherX), 732 * cos_degrees(180 + c.put_at) + 1920);
            EXPECT_EQ(player_hits(10), 1);
            EXPECT_EQ(global(frames, kGlobalScratch11), c.put_at < 0 ? 1 : 0) << "the drag flag";
        }
        remove_all({kRandomsList});
    }
}

TEST_F(CarverContactTest, TheRunOverFlingsUpOrDownAndHarderInTheStateThatCannotDie) {
    // (player angle, "move1", "speed2" after)
    const struct {
        double angle, move1, speed2;
    } cases[] = {
        {80, 0, -300},               // thrown to 122 degrees, higher on screen than at 80
        {80, kStateDeathHeld, 600},  // the same, harder
        {0, 0, 300},                 // thrown down to 122 degrees
        {0, kStateDeathHeld, 300},
        {200, 0, 300},  // dragged down to 167 degrees
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " " << c.move1);
        w.set(kAngleKey, 180);
        player_on_track(c.angle);
        set_value(*player, kMotherMove1, c.move1);
        run();
        EXPECT_EQ(value(*player, kMotherSpeed2), c.speed2);
    }
}

TEST_F(CarverContactTest, ADragIntoTheGroundLeavesThePlayerInPlaceAndStillHurts) {
    player_on_track(200);  // level with the body
    const double x = player->exact_x;
    const double y = player->exact_y;
    // The block covers the 200 pixels around the spot at 167 degrees, (1207, 1301), so the drag
    // would end inside it.
    Sprite* ground = make(89, static_cast<int>(put_x(167)) - 100, static_cast<int>(put_y(167)) - 100, kLayerCollisions);
    ground->set_width(200);
    ground->set_height(200);
    run();
    EXPECT_EQ(player->exact_x, x);
    EXPECT_EQ(player->exact_y, y);
    EXPECT_EQ(value(*player, kMotherX), x);
    EXPECT_EQ(value(*player, kMotherY), y);
    EXPECT_EQ(player_hits(10), 1);
    EXPECT_EQ(global(frames, kGlobalScratch83), x);
}

TEST_F(CarverContactTest, TheDragHurtsHarderInTheHarderGameAndNotAtAllWhileInvincible) {
    player_on_track(200);
    set_global(frames, kGlobalDifficulty, 1);
    run();
    EXPECT_EQ(player_hits(15), 1);
    remove_all({kRandomsList});
    player_on_track(200);
    set_value(*player, kMotherInvincible, 5);
    run();
    // The difficulty is still 1, so a hit would count as 15; adding the hits of 10 rules out both
    // amounts.
    EXPECT_EQ(player_hits(15) + player_hits(10), 0);
    EXPECT_EQ(player->exact_x, put_x(167)) << "dragged all the same";
}

// At 200 degrees the player is 340 ahead of the head and would be dragged, so each case shows that
// its one changed value is enough to stop the run-over.
TEST_F(CarverContactTest, NothingIsRunOverAfterTheDefeatOffTheCircleOrWithoutHealth) {
    struct Case {
        const char* name;
        void (*set)(CarverContactTest&);
    };
    const Case cases[] = {
        {"hurtyou 0", [](CarverContactTest& t) { t.w.set(kHurtYou, 0); }},
        {"off the circle", [](CarverContactTest& t) { t.w.set(kCircle, 0); }},
        {"carver beaten", [](CarverContactTest& t) { set_value(*t.the_carver, kNpcHealth, 0); }},
        {"player dead", [](CarverContactTest& t) { set_value(*t.view, kReferenceHealth, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarverContactTest& self = *this;
        c.set(self);
        player_on_track(200);
        const double x = player->exact_x;
        run();
        EXPECT_EQ(player->exact_x, x);
        EXPECT_EQ(player_hits(10), 0);
        // Restored so that the next case again has a single condition switched off.
        w.set(kHurtYou, 1);
        w.set(kCircle, 1);
        set_value(*the_carver, kNpcHealth, 1000);
        set_value(*view, kReferenceHealth, 100);
    }
}

// The items alternate between the two carvers: numbers 0 and 2 show the first one's 640 of 1000,
// numbers 1 and 3 the second one's 300 of 1200.
TEST_F(CarverContactTest, TheBossBarFollowsTheCarversHealthAlsoOffTheCircle) {
    Sprite* second = carver(0, 0, 300);
    set_value(*second, kNpcMaxHealth, 1200);
    Sprite* items[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = make(kHudItemList, 0, 0);
        set_value(*items[i], kHudItemKind, kHudKindBossTrail + i);
    }
    Sprite* box = make(kHudItemList, 0, 0);
    set_value(*box, kHudItemKind, kHudKindBossBox);
    set_value(*the_carver, kNpcHealth, 640);
    w.set(kCircle, 0);
    w.set(kHurtYou, 0);
    run();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*items[i], kBossBarHealth), i % 2 == 0 ? 640 : 300) << "the n-th item, the n-th carver";
        EXPECT_EQ(value(*items[i], kBossBarMaxHealth), i % 2 == 0 ? 1000 : 1200);
    }
    EXPECT_EQ(value(*box, kBossBarHealth), 0) << "not one of the items the fights fill";
}

}  // namespace carver_contact_test
