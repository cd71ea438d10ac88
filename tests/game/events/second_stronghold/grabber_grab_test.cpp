// The grabber's move 4 through the fight's root: the dash that stops where
// the floor runs out and leaps back in the same tick, the grab and the
// hold (ignition without a struggle, escape with steady presses, ignition
// when both come at once), and the burning walk.
#include <utility>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"

namespace grabber_grab_test {

class GrabberGrabTest : public grabber_fixture::GrabberFixture {
protected:
    GrabberGrabTest() {
        Sprite& p = player_controller(frames);
        p.set_width(20);
        p.set_height(60);
    }
    // A floor platform wide and deep enough under the whole run.
    Sprite& wide_floor(int x) {
        Sprite& f = floor(x, 560, 1);
        f.set_width(700);
        f.set_height(100);
        return f;
    }
    void start_grab(double player_at) {
        player_controller(frames).set_position(player_at, 576);
        set_value(player_controller(frames), kMotherX, player_at);
        w.set(kMeMove1, kGrabberGrabMove);
        w.set(kMeMove2, 0);
    }
    void hold_until_grabbed() {
        for (int n = 0; n < 60 && w.number(kMeMove2) != 6; ++n) step();
        ASSERT_EQ(w.number(kMeMove2), 6);
    }
    void press(double ramp) { set_value(input_helper(frames), kInputHelperHorizontalRamp, ramp); }
};

// With no floor platform ahead the boss takes one dash step, stops, and
// the return leap starts in the same tick, back to where it began.
TEST_F(GrabberGrabTest, ADashWithNoFloorAheadLeapsBackAtOnce) {
    start_grab(1000);
    const std::vector<Sprite*> dash = step_made(kRandomsList);
    EXPECT_EQ(w.number(kMeMove2), 32);
    EXPECT_EQ(w.number(kLeapFromX), 1482) << "one dash step, the body put back rounded";
    // The dash's side puffs where it stood, on the sprites' layer.
    std::vector<double> puffs;  // x, y, layer, kind of each
    const auto add_puffs = [&puffs](const std::vector<Sprite*>& randoms) {
        for (const Sprite* r : randoms) {
            if (value(*r, kRandomsValue2) != kSidePuffsEmitter) continue;
            puffs.insert(puffs.end(), {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)),
                                       value(*r, kRandomsValue2)});
        }
    };
    add_puffs(dash);
    EXPECT_EQ(puffs, (std::vector<double>{kBodyX, kBodyY, kLayerSprites, kSidePuffsEmitter}));
    EXPECT_EQ(w.number(kLeapToX), 1500);
    EXPECT_EQ(value(body(), kNpcDirection), -1) << "the leap back faces the centre";
    // The dash's 108 at 1.3, -4 dB and 32 at 1.2, -5 dB; the return leap's
    // 80 at 0.8, 0 dB and 8 at 1.6, -3 dB.
    for (const level_frame::TestSoundBank::Heard& s : {level_frame::TestSoundBank::Heard{108, 1.3, -4}, {32, 1.2, -5},
                                                        {80, 0.8, 0}, {8, 1.6, -3}}) {
        EXPECT_TRUE(level_frame::TestSoundBank::playing(s)) << s;
    }
    // The dash's from where it stood, the leap's from where its step left it.
    for (const auto& [s, x] : {std::pair{108, 1500}, {32, 1500}, {80, 1482}, {8, 1482}}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(s), sound_pan(frames, x)) << s;
    }
    quiet();
    puffs.clear();
    for (int n = 0; n < 60 && w.number(kMeMove2) < 33; ++n) add_puffs(step_made(kRandomsList));
    EXPECT_TRUE(level_frame::TestSoundBank::playing({13, 1.1, 0})) << "the landing";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, kBodyX)})) << "from its dust";
    EXPECT_EQ(puffs, (std::vector<double>{kBodyX, kBodyY, kLayerBack, kSidePuffsEmitter})) << "the landing's, behind";
    EXPECT_EQ(value(body(), kNpcX), 1500);
    EXPECT_EQ(value(body(), kNpcY), 576);
    for (int n = 0; n < 20 && w.number(kMeMove1) == kGrabberGrabMove; ++n) step();
    EXPECT_EQ(w.number(kMeMove1), 0);
}

// A wall ahead stops the dash as the floor's end does.
TEST_F(GrabberGrabTest, AWallStopsTheDash) {
    wide_floor(1200);
    Sprite& wall = place(kObstacleList, 1400, 400);
    wall.set_width(100);
    wall.set_height(300);
    start_grab(1000);
    int n = 0;
    while (w.number(kMeMove2) < 31 && n < 60) {
        step();
        ++n;
    }
    EXPECT_EQ(w.number(kMeMove2), 32);
    EXPECT_LT(n, 10);
    EXPECT_GT(value(body(), kNpcX), 1400);
}

// The dash shows "Grab" at its first frame; the hold its second, the guard
// "Grabbed"; the ignition "Ignite" at its ninth.
TEST_F(GrabberGrabTest, WithoutAStruggleTheHoldEndsInIgnition) {
    wide_floor(1200);
    Sprite& guard = place(kMinaList);
    start_grab(1000);
    step();
    EXPECT_EQ(w.number(kMeMove2), 1) << "dashing";
    EXPECT_TRUE(sprite().is_animation("Grab"));
    EXPECT_EQ(sprite().get_frame(), 1);
    start_grab(1420);
    hold_until_grabbed();
    EXPECT_EQ(sprite().get_frame(), 2);
    EXPECT_EQ(value(body(), kNpcDirection), -1);
    EXPECT_EQ(value(player_controller(frames), kMotherDirection), 1) << "held facing the grabber";
    EXPECT_TRUE(guard.is_animation("Grabbed"));
    EXPECT_EQ(value(camera(frames), kScrollShake), 8) << "the grab's";
    EXPECT_EQ(value(player_sprite(frames), kRobinOffY), 720) << "hidden";
    EXPECT_EQ(string(body(), kNpcStrWeaknesses), kWeaknessesPassAll);
    EXPECT_EQ(w.number(kMeTrail), 0);
    int n = 0;
    while (w.number(kMeMove1) == kGrabberGrabMove && n < 200) {
        step();
        ++n;
    }
    EXPECT_NEAR(n, 80, 1);
    EXPECT_TRUE(sprite().is_animation("Ignite"));
    EXPECT_EQ(sprite().get_frame(), 9);
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    EXPECT_EQ(w.number(kMeMove1), kGrabberIgniteMove);
    EXPECT_EQ(w.number(kMeMove5), 1);
    EXPECT_EQ(value(player_sprite(frames), kRobinOffY), 0);
    EXPECT_EQ(string(body(), kNpcStrWeaknesses), kWeaknessesOpen);
    step();
    EXPECT_EQ(w.number(kMeIgnited), 1) << "the burst on the next tick";
}

// A press counts on its first tick only: pressing on every other tick
// holds the countdown back until the player is thrown free.
TEST_F(GrabberGrabTest, SteadyPressesEscapeTheHold) {
    wide_floor(1200);
    start_grab(1420);
    hold_until_grabbed();
    const double held_at = body().exact_x;
    int n = 0;
    while (w.number(kMeMove2) == 6 && n < 200) {
        press(n % 2 == 0 ? 1 : 2);
        // The struggle shakes the sprite r(21) - 10 across the body and not
        // up, here from a seed at the top of its draw.
        if (n == 60) random_seed = level_frame::seed_for({{21, 20}});
        step();
        if (n == 60) {
            EXPECT_EQ(sprite().get_x(), body().get_x() + 10);
            EXPECT_EQ(sprite().get_y(), body().get_y());
        }
        ++n;
    }
    EXPECT_NEAR(n, 120, 1);
    EXPECT_EQ(w.number(kMeMove1), kGrabberGrabMove);
    EXPECT_EQ(w.number(kMeMove2), 32) << "the return leap in the same tick";
    EXPECT_EQ(value(camera(frames), kScrollShake), 8) << "the escape's";
    EXPECT_EQ(value(player_controller(frames), kMotherSpeed2), -300);
    EXPECT_EQ(value(player_sprite(frames), kRobinOffY), 0);
    // The grab's 25 at 0.65, -4 dB and 19 at 0.7, +4 dB; the escape's 63 at
    // 1.25, -5 dB.
    for (const level_frame::TestSoundBank::Heard& s :
         {level_frame::TestSoundBank::Heard{25, 0.65, -4}, {19, 0.7, 4}, {63, 1.25, -5}}) {
        EXPECT_TRUE(level_frame::TestSoundBank::playing(s)) << s;
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(s.sound),
                  sound_pan(frames, held_at))
            << "from the boss, still from the grab to the escape: " << s;
    }
}

TEST_F(GrabberGrabTest, BothThresholdsInOneTickGiveIgnition) {
    wide_floor(1200);
    start_grab(1420);
    hold_until_grabbed();
    w.set(kMeMove3, 79.5);
    w.set(kMeMove4, 119.5);
    step();
    EXPECT_EQ(w.number(kMeMove1), kGrabberIgniteMove);
    EXPECT_EQ(w.number(kMeMove2), 180);
}

// While burning, move 4 turns for half a second, then walks at 250 px/s
// until the floor ends, and leaps back.
TEST_F(GrabberGrabTest, TheBurningWalkTurnsThenWalksToTheFloorsEnd) {
    w.set(kMeIgnited, 1);
    w.set(kMeIgniteTime, 600);
    Sprite& f = floor(1300, 560, 1);
    f.set_width(260);
    f.set_height(100);
    start_grab(1000);
    for (int i = 0; i < 28; ++i) step();
    EXPECT_EQ(w.number(kMeMove2), 29);
    EXPECT_EQ(value(body(), kNpcX), 1500) << "no step while turning";
    EXPECT_EQ(value(body(), kNpcDirection), -1);
    step();
    EXPECT_EQ(w.number(kMeMove2), 30);
    EXPECT_TRUE(sprite().is_animation("Walk"));
    int n = 0;
    while (w.number(kMeMove2) == 30 && n < 300) {
        step();
        ++n;
    }
    EXPECT_EQ(w.number(kMeMove2), 32);
    EXPECT_EQ(w.number(kLeapToX), 1300) << "the landing on the platform it walked";
    EXPECT_LT(value(body(), kNpcX), 1500);
}

}  // namespace grabber_grab_test
