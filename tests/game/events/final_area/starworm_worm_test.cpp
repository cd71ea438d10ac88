/*
 * Drives the star worm's row of pieces one tick at a time and checks what a tick leaves in the
 * pieces and in the two numbers they share, kWormRowSpeed and kWormRowX. A test makes pieces with
 * pieces(), may overwrite their values, then calls step(). The expected numbers are rates per
 * second divided by 60, because one step covers a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object162.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace starworm_worm_test {

using final_area_fixture::animation;

class WormTest : public final_area_fixture::FinaleFixture {
protected:
    WormTest() : FinaleFixture({{kObject162List, {animation("Star Worm", 3)}}}) {
        set_flag(frames, LevelFlag::kStarwormMovement, true);
    }
    // As the story makes them.
    std::vector<Sprite*> pieces(int count, int x = 1630, int y = 100) {
        // The pieces all stand on one point, so only their order tells them apart: index i here is
        // the place number a test expects.
        std::vector<Sprite*> out;
        for (int i = 0; i < count; ++i) {
            Sprite& p = place(kObject162List, x, y, kLayerFront);
            p.set_animation("Star Worm");
            set_value(p, kObject162Kind, kObject162KindStarworm);
            out.push_back(&p);
        }
        return out;
    }
};

TEST_F(WormTest, TenPiecesMadeTogetherAreSetUpInOneTickInListOrder) {
    const std::vector<Sprite*> row = pieces(10);
    step();
    // Sizes before the tick's own shrinking: piece 4 starts at 0.8 and ends at 0.8 - 0.00125 =
    // 0.79875.
    const double sizes[] = {1, 1, 1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3};
    const int shown[] = {1, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 10; ++i) {
        const Sprite& p = *row[static_cast<std::size_t>(i)];
        EXPECT_EQ(value(p, kObject162WormReady), 10);
        EXPECT_EQ(value(p, kObject162WormPlace), i);
        EXPECT_NEAR(value(p, kObject162WormSize), sizes[i] - 0.075 / 60, 1e-9) << i;
        EXPECT_EQ(p.get_frame(), shown[i]) << i;
        EXPECT_DOUBLE_EQ(value(p, kObject162WormRestY), 100 + 10.0 / 60);
    }
    EXPECT_DOUBLE_EQ(w.number(kWormRowSpeed), 195 - 38.0 / 60);
    // The speed slows before it moves the row, so a sixtieth of 194.3667, not of 195, comes off
    // 1630.
    EXPECT_DOUBLE_EQ(w.number(kWormRowX), 1630 - (195 - 38.0 / 60) / 60);
    // The row is laid out from the head's anchor, 24 pixels a piece at its
    // size.
    const Sprite& head = *row[0];
    EXPECT_NEAR(head.exact_x, 1630 + 24 * value(head, kObject162WormSize), 1e-9);
    EXPECT_NEAR(row[3]->exact_x, row[2]->exact_x + 24 * value(*row[3], kObject162WormSize), 1e-9);
}

TEST_F(WormTest, KeysLeftByAnEarlierRowStayAndTheDriftSlowsToItsFloor) {
    w.insert(kWormRowX, 500);
    w.insert(kWormRowSpeed, 10.2);
    pieces(1);
    step();
    // The floor comes after the move: 10.2 - 0.6333 = 9.5667 moves the row, and only then is the
    // speed raised to 10.
    EXPECT_DOUBLE_EQ(w.number(kWormRowX), 500 - (10.2 - 38.0 / 60) / 60) << "inserted once";
    EXPECT_EQ(w.number(kWormRowSpeed), 10);
    step();
    EXPECT_EQ(w.number(kWormRowSpeed), 10);
    EXPECT_LT(w.number(kWormRowX), 500 - (10.2 - 38.0 / 60) / 60) << "it goes on drifting";
}

TEST_F(WormTest, PiecesSeenInALaterTickStartTheirNumberingAgain) {
    pieces(3);
    step();
    const std::vector<Sprite*> later = pieces(2);
    step();
    EXPECT_EQ(value(*later[0], kObject162WormPlace), 0);
    EXPECT_EQ(value(*later[1], kObject162WormPlace), 1);
}

TEST_F(WormTest, APieceWhoseSizeTurnsNegativeIsDestroyed) {
    Sprite& p = *pieces(1)[0];
    // Being ready already keeps the setup from replacing the size below. The first tick takes
    // 0.00125 from 0.001, and the second finds -0.00025.
    set_value(p, kObject162WormReady, 10);
    set_value(p, kObject162WormAmplitude, 1);
    set_value(p, kObject162WormSize, 0.001);
    step();
    EXPECT_FALSE(is_destroyed(p)) << "its width still came from a size above 0";
    step();
    EXPECT_TRUE(is_destroyed(p));
}

}  // namespace starworm_worm_test
