// The grabber arena's floor platforms through the fight's root: tremble,
// then a slide of exactly its length with the hum on channel 2, back the
// other way next time; their clock held during the moves that aim at
// them; a carried player held back by a wall.
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object89.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"

namespace grabber_floors_test {

constexpr int kHumChannel = 2;

class GrabberFloorsTest : public grabber_fixture::GrabberFixture {
protected:
    // Other sounds never take the hum's channel.
    GrabberFloorsTest() : left(floor(832, 600, -1)), right(floor(1728, 600, 1)) {
        AudioManager::set_channel_locked(kHumChannel, true);
    }
    // Ticks until the cycle is over (at most `limit`); how many ran.
    int run_cycle(int limit = 400) {
        w.set(kElMove, 1);
        int n = 0;
        do {
            step();
            ++n;
        } while (w.number(kElMove) != 0 && n < limit);
        return n;
    }

    Sprite& left;
    Sprite& right;
};

TEST_F(GrabberFloorsTest, TheyTrembleThenSlideExactlyTheirLengthAndComeBack) {
    w.set(kElMove, 1);
    // Each trembles 6 up and r(11) down from its rest: from a seed at the
    // tops of both floors' draws.
    random_seed = level_frame::seed_for({{11, 10}, {11, 10}});
    step();
    EXPECT_TRUE(level_frame::TestSoundBank::playing({69, 0.7, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(69), 0) << "centred";
    EXPECT_EQ(value(left, kGrabberFloorTrembling), 1);
    EXPECT_EQ(left.get_y(), 600 - 6 + 10);
    EXPECT_EQ(right.get_y(), 600 - 6 + 10);
    EXPECT_DOUBLE_EQ(w.number(kElMove2), 320);
    while (w.number(kElMove) < 200) step();
    EXPECT_TRUE(level_frame::TestSoundBank::playing({80, 0.6, -3}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(80), 0) << "centred";
    EXPECT_EQ(value(left, kGrabberFloorTrembling), 0);
    EXPECT_EQ(left.get_y(), 600) << "back at rest height";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), kHumChannel);
    EXPECT_TRUE(AudioManager::channels[kHumChannel].resume_pending) << "the hum on";
    while (w.number(kElMove) != 0) step();
    EXPECT_EQ(left.exact_x, 832 + 320);
    EXPECT_EQ(right.exact_x, 1728 - 320);
    EXPECT_FALSE(AudioManager::channels[kHumChannel].resume_pending) << "the hum off";
    EXPECT_TRUE(level_frame::TestSoundBank::playing({23, 1.2, -3}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(23), 0) << "centred";
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    run_cycle();
    EXPECT_EQ(left.exact_x, 832) << "the next slide goes back";
    EXPECT_EQ(right.exact_x, 1728);
}

// Without sound effects the hum never starts, but a slide still ends.
TEST_F(GrabberFloorsTest, WithoutSoundEffectsNoHum) {
    w.set(kBaseFxVolume, 0);
    run_cycle();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), -1);
    EXPECT_EQ(left.exact_x, 832 + 320);
}

TEST_F(GrabberFloorsTest, TheClockStandsStillDuringTheMovesThatAimAtThem) {
    const struct {
        double move;
        bool held;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, true}, {5, false}, {6, true}, {7, true}, {9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        w.set(kElMove, 1);
        w.set(kMeMove1, c.move);
        step();
        step();
        EXPECT_EQ(w.number(kElMove) == 1, c.held);
    }
}

// The player standing on a sliding platform goes with it and its "x"
// follows; inside a wall its "x" stays, so that its movement holds it back.
TEST_F(GrabberFloorsTest, ACarriedPlayerIsNeverPushedIntoAWall) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall);
        Sprite& p = player();
        p.set_position(right.exact_x, right.exact_y);
        set_value(p, kMotherX, 5);
        if (wall) {
            Sprite& block = place(kObstacleList, right.get_x(), right.get_y());
            block.set_width(200);
            block.set_height(200);
        }
        w.set(kElMove, 200);
        w.set(kElMove2, 320);
        step();
        EXPECT_DOUBLE_EQ(p.exact_x, right.exact_x) << "carried";
        EXPECT_EQ(value(p, kMotherX), wall ? 5 : p.exact_x);
        while (w.number(kElMove) != 0) step();
    }
}

}  // namespace grabber_floors_test
