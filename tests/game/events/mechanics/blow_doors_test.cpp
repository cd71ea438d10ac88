#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "mechanics_test_support.h"

namespace blow_doors_test {

using level_frame::kTick;
using mechanics_test::MechanicsTest;

// Door 3: blocks A at (500, 500) and B right beside it, pushed left or right
// (frame 22) at 240 pixels per second, braking at 600; the tokens' return
// mode, offset and memory as a test gives them.
class BlowDoorTest : public MechanicsTest {
protected:
    BlowDoorTest() {
        put_player(3000, 3000);
        for (LevelFlag f : {LevelFlag::kGameplay, LevelFlag::kLevelMechanics}) set_flag(frames, f, true);
    }
    Sprite& block(int x, int number, int returns, int remembers, int frame = 22) {
        Sprite& b = mechanic(kKindBlowDoorBlock, x, 500,
                             "3," + std::to_string(number) + ",600," + std::to_string(returns) + ",0,0,2,240,0," +
                                 std::to_string(remembers));
        b.set_animation("Blow Block");
        b.force_frame(frame);
        set_value(b, kObject162BlowBlockRole, 1);
        return b;
    }
    void door(int returns = 0, int remembers = 0) {
        a = &block(500, 1, returns, remembers);
        b = &block(500 + width(), 2, returns, remembers);
        tick();
    }
    Sprite& blast(int x, int y) {
        Sprite& r = place(create_Randoms, x, y, kLayerSprites);
        r.set_width(32);
        r.set_height(32);
        set_value(r, kRandomsDamageType, 4);
        return r;
    }
    Sprite& wall(int left, int top, int w, int h) {
        Sprite& s = place(create_object_246, left, top);
        s.set_width(static_cast<float>(w));
        s.set_height(static_cast<float>(h));
        return s;
    }
    int width() const { return a->get_box_edge(2) - a->get_box_edge(0); }
    Sprite* a = nullptr;
    Sprite* b = nullptr;
};

TEST_F(BlowDoorTest, ABlastPushesTheWholeDoorUnlessTheFaceTowardsItIsCovered) {
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "uncovered");
        door();
        if (covered) wall(a->get_box_edge(0) - 32, a->get_box_edge(1), 32, 32);
        Sprite& r = blast(a->x - 20, a->y);
        tick();
        EXPECT_TRUE(is_destroyed(r)) << "the hit box is used up either way";
        EXPECT_EQ(value(*a, kObject162BlowBlockSpeed) > 0, !covered);
        EXPECT_EQ(value(*b, kObject162BlowBlockSpeed) > 0, !covered) << "the whole door";
        EXPECT_EQ(a->x > 500, !covered);
        EXPECT_EQ(b->x - a->x, width());
        for (Sprite* o : instances(kObject162List)) {
            if (value(*o, kObject162Kind) == kKindBlowDoorBlock) o->destroy();
        }
        for (Sprite* s : instances(kSolidBlockList)) s->destroy();
        tick();
    }
}

TEST_F(BlowDoorTest, ABlastFromAboveOnALeftRightBlockDoesNothing) {
    door();
    blast(a->x, a->y - 20);
    tick();
    EXPECT_EQ(value(*a, kObject162BlowBlockSpeed), 0);
    EXPECT_EQ(a->x, 500);
}

TEST_F(BlowDoorTest, APushMovesTheDoorsBlocksAndAOneWayBlockOnlyItsOwnWay) {
    struct Case {
        const char* name;
        const char* tokens;
        double door;       // global value 0
        double direction;  // global value 3
        double speed, heading;
    } cases[] = {
        {"a block of the door", "3,1,600,0,0,0,0,240", 3, 90, 240, 90},
        {"another door", "4,1,600,0,0,0,0,240", 3, 90, 0, 0},
        {"one-way, its own way", "3,1,600,1,0,90,0,240", 3, 90, 240, 90},
        {"one-way, another way", "3,1,600,1,0,90,0,240", 3, -90, 0, 90},
        {"one-way at 180, pushed at -180", "3,1,600,1,0,180,0,240", 3, -180, 0, 180},
    };
    for (LevelFlag f : {LevelFlag::kGameplay, LevelFlag::kLevelMechanics}) set_flag(frames, f, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& blk = mechanic(kKindBlowDoorBlock, 500, 500, c.tokens);
        set_value(blk, kObject162BlowDoorId, token_int(blk, 1));
        set_value(blk, kObject162BlowBlockPushSpeed, 240);
        set_global(frames, kGlobalCounter, c.door);
        set_global(frames, kGlobalScratch3, c.direction);
        call_mechanics_routine_c_all_object162(frames);
        EXPECT_EQ(value(blk, kObject162BlowBlockSpeed), c.speed);
        EXPECT_EQ(value(blk, kObject162BlowBlockDirection), c.heading);
        blk.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BlowDoorTest, AStopMarkerStopsTheDoorWithNothingSolidThere) {
    door();
    Sprite& marker = place(create_Effects, b->get_box_edge(2) + 16, 500, kLayerSprites);
    set_value(marker, kEffectsType, 22);
    blast(a->x - 20, a->y);
    ticks(20);
    EXPECT_EQ(value(*b, kObject162BlowBlockSpeed), 0);
    EXPECT_FALSE(b->overlaps(marker));
    EXPECT_GT(b->get_box_edge(2), marker.get_box_edge(0) - 10) << "it went as far as the marker";
}

TEST_F(BlowDoorTest, ASlidingDoorStopsAtAWallBacksOffAndShakes) {
    door();
    const int wall_left = b->get_box_edge(2) + 16;
    wall(wall_left, 480, 40, 80);
    blast(a->x - 20, a->y);
    ticks(20);
    EXPECT_EQ(value(*a, kObject162BlowBlockSpeed), 0);
    EXPECT_EQ(value(*b, kObject162BlowBlockSpeed), 0);
    EXPECT_LE(b->get_box_edge(2), wall_left) << "out of the wall";
    EXPECT_GT(b->get_box_edge(2), wall_left - 10);
    EXPECT_EQ(b->x - a->x, width()) << "backed off as a whole";
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
}

TEST_F(BlowDoorTest, AReturningDoorThatMeetsThePlayerPushesThemAndBacksOffWithoutAShake) {
    door(1);
    Sprite& p = player();
    put_player(p.x + 470 - p.get_box_edge(2), p.y + a->get_box_edge(3) - p.get_box_edge(3));
    const int x = p.x;
    blast(a->x - 20, a->y);
    bool met = false;
    for (int t = 0; t < 150; ++t) {
        tick();
        met = met || p.x < x;
        EXPECT_FALSE(a->overlaps(p));
    }
    EXPECT_TRUE(met) << "the door came back and shoved the player";
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
}

TEST_F(BlowDoorTest, ARememberingDoorWritesEachKeyOnceAndIsFoundMovedNextTime) {
    door(0, 1);
    wall(b->get_box_edge(2) + 16, 480, 40, 80);
    blast(a->x - 20, a->y);
    ticks(20);
    EXPECT_TRUE(has_progress("3-1-blowdoor"));
    EXPECT_TRUE(has_progress("3-2-blowdoor"));
    EXPECT_FALSE(has_working("blowdoor_quads")) << "the quads were given";
    EXPECT_EQ(value(*a, kObject162BlowBlockSettled), 1);
    // No longer blown.
    const int x = a->x;
    blast(a->x - 20, a->y);
    tick();
    EXPECT_EQ(value(*a, kObject162BlowBlockSpeed), 0);
    EXPECT_EQ(a->x, x);

    Sprite& again = block(200, 1, 0, 1);
    again.set_y(900);
    tick();
    EXPECT_EQ(again.x, 264) << "two cells of 32 along its direction";
    EXPECT_EQ(value(again, kObject162BlowBlockSettled), 1);
}

// A one-block door that moves up or down (frame 21), blasted from below or
// above into the player right over or under it: the player is shoved along
// at twice the door's speed; against a solid the player crouches to 48
// pixels when that clears it, and otherwise stays standing where it was and
// the door stops.
TEST_F(BlowDoorTest, AVerticalDoorShovesThePlayerOrMakesThemCrouchOrStops) {
    struct Case {
        const char* name;
        bool up;           // blasted from below, so it moves up
        bool solid;        // a solid beyond the player
        bool moved;        // the player's y changed
        float height;      // the player's height after
        double move_state;
    };
    const Case cases[] = {
        {"up, nothing beyond", true, false, true, 96, 0},
        {"up into a ceiling", true, true, false, 96, 0},
        {"down onto a floor", false, true, true, 48, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.process_destroy_queue();
        for (Sprite* o : instances(kObject162List)) {
            if (value(*o, kObject162Kind) == kKindBlowDoorBlock) o->destroy();
        }
        for (Sprite* o : instances(kSolidBlockList)) o->destroy();
        for (Sprite* o : instances(kRandomsList)) o->destroy();
        Sprite& p = player();
        p.set_height(96);
        set_value(p, kMotherMoveState, 0);
        a = &block(500, 1, 0, 0, 21);
        tick();
        const int player_top = c.up ? a->get_box_edge(1) - 97 : a->get_box_edge(3) + 1;
        put_player(p.x + a->get_box_edge(0) - p.get_box_edge(0), p.y + player_top - p.get_box_edge(1));
        const int y = p.y;
        if (c.solid) {
            if (c.up) {
                wall(400, p.get_box_edge(1) - 50, 300, 50);
            } else {
                wall(400, p.get_box_edge(1) + 56, 300, 50);
            }
        }
        blast(a->x, c.up ? a->y + 20 : a->y - 20);
        ticks(3);
        EXPECT_EQ(p.y != y, c.moved);
        EXPECT_EQ(p.get_scaled_height(), c.height);
        EXPECT_EQ(value(p, kMotherMoveState), c.move_state);
        EXPECT_FALSE(a->overlaps(p));
        if (c.moved) {
            EXPECT_EQ(std::floor(value(p, kMotherY) + 0.5), p.y) << "its \"y\" keeps the exact place";
        } else {
            EXPECT_EQ(value(*a, kObject162BlowBlockSpeed), 0) << "the door stopped";
        }
    }
}

// Only a block that shows a frame from 21 to 27 reacts to a hit, whatever
// its role says.
TEST_F(BlowDoorTest, ABlockOutsideThePushFramesIgnoresAHit) {
    a = &block(500, 1, 0, 0, 28);
    tick();
    Sprite& r = blast(a->x - 20, a->y);
    tick();
    EXPECT_TRUE(is_destroyed(r)) << "the hit box is still used up";
    EXPECT_EQ(value(*a, kObject162BlowBlockSpeed), 0);
    EXPECT_EQ(a->x, 500);
}

// Door 3 in return mode, already moving at 240 pixels per second (4 a tick)
// along or against its direction 0: blocked by a wall while going out it
// turns back at -600 / 60; blocked while coming home it rests; blocked by
// the player it cannot shove (a wall behind them) it backs off without a
// shake and keeps returning. The blocks do not carry, so that the player
// stays put until the shove.
TEST_F(BlowDoorTest, AReturningDoorTurnsAtAWallRestsAtHomeAndKeepsReturningPastThePlayer) {
    enum Blocker { kWallAhead, kWallBehind, kPinnedPlayer };
    struct Case {
        const char* name;
        double speed;
        Blocker blocker;
        double speed_after, shake, met;
    } cases[] = {
        {"going out into a wall", 240, kWallAhead, -600 * kTick, 5, 0},
        {"coming home into a wall", -240, kWallBehind, 0, 5, 0},
        {"coming home into the player", -240, kPinnedPlayer, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Sprite* o : instances(kObject162List)) {
            if (value(*o, kObject162Kind) == kKindBlowDoorBlock) o->destroy();
        }
        for (Sprite* s : instances(kSolidBlockList)) s->destroy();
        put_player(3000, 3000);
        set_value(camera(frames), kScrollShake, 0);
        tick();
        door(1);
        Sprite& p = player();
        if (c.blocker == kWallAhead) wall(b->get_box_edge(2) + 1, 480, 40, 80);
        if (c.blocker == kWallBehind) wall(a->get_box_edge(0) - 41, 480, 40, 80);
        if (c.blocker == kPinnedPlayer) {
            put_player(p.x + a->get_box_edge(0) - 1 - p.get_box_edge(2), p.y + a->get_box_edge(3) - p.get_box_edge(3));
            wall(p.get_box_edge(0) - 41, p.get_box_edge(1), 40, 96);
        }
        const int player_x = p.x;
        for (Sprite* blk : {a, b}) {
            set_value(*blk, kObject162BlowBlockSpeed, c.speed);
            set_value(*blk, kObject162BlowBlockNoCarry, 1);
        }
        tick();
        for (Sprite* blk : {a, b}) {
            EXPECT_DOUBLE_EQ(value(*blk, kObject162BlowBlockSpeed), c.speed_after);
            EXPECT_EQ(value(*blk, kObject162BlowBlockMoved), c.met);
        }
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
        EXPECT_EQ(b->x - a->x, width()) << "backed off as a whole";
        EXPECT_EQ(p.x, player_x) << "the wall held the player";
        EXPECT_FALSE(a->overlaps(p));
        EXPECT_FALSE(b->overlaps(p));
    }
}

// A door sliding right at 240 (4 pixels a tick) into the player beside it:
// a carrying block takes the player along by its own step; one that does
// not carry shoves the player by twice its step, 8 pixels. Either way the
// player ends clear, its precise height untouched, and the door goes on, braking.
TEST_F(BlowDoorTest, ASlidingDoorCarriesOrShovesThePlayerBesideItClear) {
    const struct {
        double no_carry;
        int moved;
    } cases[] = {{0, 4}, {1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no_carry);
        for (Sprite* o : instances(kObject162List)) {
            if (value(*o, kObject162Kind) == kKindBlowDoorBlock) o->destroy();
        }
        for (Sprite* s : instances(kSolidBlockList)) s->destroy();
        door();
        Sprite& p = player();
        put_player(p.x + b->get_box_edge(2) + 1 - p.get_box_edge(0), p.y + b->get_box_edge(3) - p.get_box_edge(3));
        const int x = p.x;
        const int y = p.y;
        set_value(p, kMotherY, y + 0.25);  // a fraction of a pixel lower, as a fall leaves it
        for (Sprite* blk : {a, b}) {
            set_value(*blk, kObject162BlowBlockSpeed, 240);
            set_value(*blk, kObject162BlowBlockNoCarry, c.no_carry);
        }
        tick();
        EXPECT_EQ(b->x, 500 + width() + 4);
        EXPECT_EQ(p.x, x + c.moved);
        EXPECT_EQ(value(p, kMotherX), x + c.moved);
        EXPECT_EQ(p.y, y);
        EXPECT_EQ(value(p, kMotherY), y + 0.25) << "a player shoved clear is not moved up or down";
        EXPECT_FALSE(b->overlaps(p));
        EXPECT_DOUBLE_EQ(value(*b, kObject162BlowBlockSpeed), 240 - 600 * kTick);
    }
}

// A passive piece of the door does not block the player, but when the door
// backs off from a wall the player inside the piece goes back with it.
TEST_F(BlowDoorTest, ThePlayerInAPassivePieceGoesBackWithTheDoor) {
    door();
    Sprite& piece = block(900, 3, 0, 0, 29);
    set_value(piece, kObject162BlowBlockRole, -1);
    tick();
    Sprite& p = player();
    put_player(p.x + piece.get_box_edge(0) - p.get_box_edge(0), p.y + piece.get_box_edge(3) - p.get_box_edge(3));
    ASSERT_TRUE(piece.overlaps(p));
    wall(b->get_box_edge(2) + 1, 480, 40, 80);  // the door's 4-pixel step runs 3 pixels into it
    const int x = p.x;
    for (Sprite* blk : {a, b, &piece}) set_value(*blk, kObject162BlowBlockSpeed, 240);
    tick();
    EXPECT_EQ(a->x, 500 + 4 - 3);
    EXPECT_EQ(piece.x, 900 + 4 - 3);
    EXPECT_EQ(p.x, x - 3);
    EXPECT_EQ(value(p, kMotherX), x - 3);
    EXPECT_EQ(value(*a, kObject162BlowBlockSpeed), 0);
}

// A staying door moving against its direction (a negative push speed) brakes
// towards rest and stops at 0 rather than turning.
TEST_F(BlowDoorTest, AStayingDoorMovingBackwardsBrakesToRest) {
    const struct {
        double speed, after;
    } cases[] = {{-100, -100 + 600 * kTick}, {-5, 0}};
    door();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        set_value(*a, kObject162BlowBlockSpeed, c.speed);
        tick();
        EXPECT_DOUBLE_EQ(value(*a, kObject162BlowBlockSpeed), c.after);
    }
}

}  // namespace blow_doors_test
