#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "mechanics_test_support.h"

namespace blow_doors_test {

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

}  // namespace blow_doors_test
