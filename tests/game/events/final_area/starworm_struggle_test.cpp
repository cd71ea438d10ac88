#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/final_area/hand_attack_fixture.h"

namespace starworm_struggle_test {

using starworm_fixture::kCentre;
using starworm_fixture::kCentreY;
using starworm_fixture::kFloor;

// The dormant rise (11) and the last struggle (12).
class StruggleTest : public starworm_fixture::LateAnimationTest {
protected:
    // Ticks of the animation (at most `limit`) while `go` holds; what they
    // made of the list.
    template <typename Go>
    std::vector<Sprite*> run_while(Go go, int limit, int list = kEffectsList) {
        std::vector<Sprite*> out;
        for (int i = 0; i < limit && go(); ++i) {
            for (Sprite* s : animate(list)) out.push_back(s);
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// The dormant rise.

// The clock is lifted to 4000 and waits there exactly, the body low and
// grey, until something outside sets it above.
TEST_F(StruggleTest, TheDormancyHoldsAt4000UntilTheClockIsSetAbove) {
    wreckable_parts();
    start(11, 0, 0);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 4000);
    EXPECT_TRUE(is_destroyed(*twin));
    EXPECT_TRUE(is_destroyed(*hit_point));
    EXPECT_TRUE(is_destroyed(*box));
    EXPECT_FALSE(right->is_visible());
    EXPECT_EQ(w.number(kBattleHand), 101);
    frames.process_destroy_queue();
    run_while([] { return true; }, 300);
    EXPECT_EQ(w.number(kBattleAnimAdd), 4000);
    EXPECT_EQ(w.number(kBattleAnim), 11);
    EXPECT_EQ(w.number(kBattleRed), 128);
    EXPECT_EQ(w.number(kBattleBodyY), kCentreY + 240);
    EXPECT_EQ(left->blend_color.r, 128);
    EXPECT_EQ(left->blend_color.b, 128);
    EXPECT_EQ(w.number(kBattlePhase), 0);
}

// A clock set below 4000 from outside goes back to it, and the wreck runs
// again on whatever parts have come back.
TEST_F(StruggleTest, AClockSetBelowIsLiftedBackAndTheWreckRunsAgain) {
    start(11, 0, 4000);
    animate();
    wreckable_parts();
    w.set(kBattleAnimAdd, 3000);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 4000);
    EXPECT_TRUE(is_destroyed(*twin));
    EXPECT_TRUE(is_destroyed(*hit_point));
    EXPECT_TRUE(is_destroyed(*box));
}

// From 4001 (the Saturn fight's button) the body rises in the last phase and
// hands back to the scheduler after 250 units; it shakes by (r(10) + 1) /
// 100, here at the top of the draw.
TEST_F(StruggleTest, SetAboveItRisesIntoTheLastPhaseAndHandsOver) {
    start(11, 0, 4000);
    animate();
    w.set(kBattleAnimAdd, 4001);
    random_seed = level_frame::seed_for({{10, 9}});
    animate();
    EXPECT_EQ(w.number(kBattlePhase), 3) << "on the first rising tick";
    EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 4002);
    EXPECT_DOUBLE_EQ(w.number(kBattleBodyY), kCentreY + 240 - 240 * 0.3 * level_frame::kTick);
    EXPECT_DOUBLE_EQ(w.number(kBattleShakes), 0.1);
    EXPECT_EQ(w.number(kBattleB), 0);
    run_while([&] { return w.number(kBattleAnim) == 11; }, 400);
    EXPECT_EQ(w.number(kBattleAnim), 0);
    EXPECT_EQ(w.number(kBattleB), 1) << "the scheduler's attack cycle again";
    EXPECT_EQ(w.number(kBattleAnimAdd), 0);
}

// ---------------------------------------------------------------------------
// The last struggle.

// "buttonmasher" 0 asks for a new bout: it starts on the next tick,
// whatever the clock was.
TEST_F(StruggleTest, ANewBoutStartsFromAnyClock) {
    w.insert(kButtonMasher, 1);
    w.insert(kButtonMasher2, 0);
    for (double clock : {200.0, 901.0, 1300.0, 1600.0}) {
        start(12, 0, clock);
        w.set(kButtonMasher, 0);
        w.set(kBattleBodyY, 0);
        set_value(*left, kRigEasingRate, 0);
        animate();
        EXPECT_EQ(w.number(kButtonMasher), 1) << clock;
        EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 60 * level_frame::kTick);
        EXPECT_EQ(w.number(kBattleBodyY), kCentreY + 64);
        EXPECT_EQ(value(*left, kRigEasingRate), 10);
        EXPECT_EQ(value(*head, kRigPositionX), kCentre);
        EXPECT_EQ(value(*head, kRigPositionY), kCentreY + 128);
        EXPECT_EQ(w.number(kBattleShakes), 9);
    }
}

// From the fourth bout on the body starts fully blue, with sound 83 at 1.5,
// -6 dB on channel 44, heard from the arena's centre (its offset from the
// view's middle, 544 here, over 22).
TEST_F(StruggleTest, FromTheFourthBoutTheBodyStartsBlue) {
    sounds.hear(frames, {83});
    w.insert(kButtonMasher, 0);
    w.insert(kButtonMasher2, 3);
    start(12, 0, 0);
    animate();
    EXPECT_EQ(w.number(kBattleRed), 0);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(83), 43);
    EXPECT_EQ(level_frame::TestSoundBank::heard(83), (level_frame::TestSoundBank::Heard{83, 1.5, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(static_cast<float>(kCentre) - 544.0f) / 22.0f}));
    EXPECT_EQ(left->blend_color.r, 0);
    EXPECT_EQ(left->blend_color.g, 128);
    EXPECT_EQ(left->blend_color.b, 255);
}

// The body waits on the floor at 901 until the scene inserts "seeeed".
TEST_F(StruggleTest, TheCrashedBodyWaitsForItsRelease) {
    w.insert(kButtonMasher, 1);
    start(12, 0, 901);
    run_while([] { return true; }, 200);
    EXPECT_EQ(w.number(kBattleAnimAdd), 901);
    w.insert(kStruggleRelease, 1);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 902);
    EXPECT_FALSE(w.has(kStruggleRelease));
    EXPECT_EQ(w.number(kBattleShakes), 0);
}

// A release before the landing jumps the clock at once, leaving the move
// that waited on its mark unfinished.
TEST_F(StruggleTest, AnEarlyReleaseJumpsTheClockAtOnce) {
    w.insert(kButtonMasher, 1);
    for (double clock : {200.0, 500.0, 900.0}) {
        start(12, 0, clock);
        w.set(kBattleAnimLerp, 0.3);
        w.insert(kStruggleRelease, 1);
        animate();
        EXPECT_EQ(w.number(kBattleAnimAdd), 902) << clock;
        EXPECT_GT(w.number(kBattleAnimLerp), 0.3) << "the move did not finish";
        animate();
        EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 902 + 60 * level_frame::kTick);
    }
}

TEST_F(StruggleTest, TheSparksStopAt902) {
    w.insert(kButtonMasher, 1);
    start(12, 0, 1000);
    const std::vector<Sprite*> late = run_while([&] { return w.number(kBattleAnimAdd) < 1040; }, 100);
    for (const Sprite* e : late) EXPECT_NE(value(*e, kEffectsType), kSpeckEffect);
    start(12, 0, 100);
    const std::vector<Sprite*> early = run_while([&] { return w.number(kBattleAnimAdd) < 150; }, 100);
    int sparks = 0;
    for (const Sprite* e : early) {
        if (value(*e, kEffectsType) != kSpeckEffect) continue;
        ++sparks;
        EXPECT_EQ(layer_index_of(*e), kLayerBack);
        EXPECT_EQ(value(*e, kEffectsVariable), 2);
    }
    EXPECT_GT(sparks, 0);
}

// Before 40 a spark flies off the list's first part (the head), r(400)
// right of 200 left of it and r(400) below r(200) above it; from
// 40 the body flickers, its red 255 - r(80). The seeds take each draw to
// its top.
TEST_F(StruggleTest, TheSparksAndTheFlickerReachTheTopsOfTheirDraws) {
    w.insert(kButtonMasher, 1);
    const auto tick = [&](double clock, const level_frame::Draws& draws) {
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        start(12, 0, clock);
        random_seed = level_frame::seed_for(draws);
        return animate(kEffectsList);
    };
    // Each of the two draws for y alone at its top.
    std::vector<Sprite*> sparks = tick(10, {{200, 199}, {400, 0}});
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(value(*sparks[0], kEffectsType), kSpeckEffect);
    EXPECT_EQ(sparks[0]->get_y(), head->get_y() - 199);
    sparks = tick(10, {{200, 0}, {400, 399}});
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->get_y(), head->get_y() + 399);
    sparks = tick(10, level_frame::draws_after(2, {{400, 399}}));
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->get_x(), head->get_x() - 200 + 399);
    EXPECT_EQ(w.number(kBattleRed), 255) << "no flicker before 40";
    tick(100, {{80, 79}});
    EXPECT_EQ(w.number(kBattleRed), 255 - 79);
    EXPECT_EQ(left->blend_color.r, 255 - 79);
}

struct ReachCase {
    bool opponent;
    double lerp;
};

// The left hand reaches from the arena's left toward the opponent (the
// list's default instance while there is none), shaking r(4) - 2: the first
// hand at the top of its draw, after the flicker's (no spark is due).
TEST_F(StruggleTest, TheLeftHandReachesTowardTheOpponent) {
    w.insert(kButtonMasher, 1);
    Sprite& left_twin = hand(kBattlePartLeftTwin, -1, 1030);
    for (const ReachCase& c : {ReachCase{false, 0.5}, ReachCase{true, 0.5}, ReachCase{true, 0.999}}) {
        if (c.opponent && frames.list(kCockrobinList).empty()) place(kCockrobinList, 1000, 1300);
        start(12, 0, 200);
        w.set(kBattleAnimLerp, c.lerp);
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kStruggleSparks)] = frames.frame_time;
        random_seed = level_frame::seed_for(level_frame::draws_after(1, {{4, 3}}));
        animate();
        EXPECT_EQ(value(*left, kRigExtraAngle), 1);
        const double f = std::min(c.lerp + 0.5 * level_frame::kTick, 1.0);
        const double target = frames.list(kCockrobinList).first_instance()->get_x() + 200;
        for (const Sprite* h : {left, &left_twin}) {
            EXPECT_DOUBLE_EQ(value(*h, kRigGoalX), (kCentre - 420) + (target - (kCentre - 420)) * f) << c.opponent;
            EXPECT_DOUBLE_EQ(value(*h, kRigGoalY), (kCentreY + 128) + (-176) * f);
            EXPECT_EQ(value(*h, kRigParentPart), 0);
            EXPECT_TRUE(in_range(value(*h, kRigExtraAngle), -2, 1));
        }
        EXPECT_EQ(value(*right, kRigParentPart), 0) << "the right hand is not touched";
        EXPECT_EQ(w.number(kBattleAnimAdd), f == 1 ? 201 : 200);
        EXPECT_DOUBLE_EQ(w.number(kBattleBodyX), kCentre + 160 * f);
    }
}

TEST_F(StruggleTest, TheSlamShowsTheTwinAndTurnsTheBodyWhite) {
    w.insert(kButtonMasher, 1);
    Sprite& left_twin = hand(kBattlePartLeftTwin, -1, 1030);
    left_twin.set_visible(false);
    start(12, 0, 500);
    w.set(kBattleAnimLerp, 0.95);
    animate();
    EXPECT_TRUE(left_twin.is_visible());
    EXPECT_EQ(value(*left, kRigGoalY), kFloor - 16);
    EXPECT_EQ(w.number(kBattleAnimAdd), 501);
    EXPECT_EQ(left->blend_color.g, 255);
}

// The crash lands the body a little right of the centre, with a shake and
// sounds 29 at 0.7 and 23 at 0.5.
TEST_F(StruggleTest, TheCrashLandsRightOfTheCentre) {
    sounds.hear(frames, {23, 29});
    w.insert(kButtonMasher, 1);
    start(12, 0, 900);
    w.set(kBattleAnimLerp, 0.99);
    ++frames.loop_count;
    frames.frame_time += level_frame::kTick;
    run_starworm_body_animation(frames);
    const std::vector<Sprite*> hits = made(kRandomsList);
    const std::vector<Sprite*> effects = made(kEffectsList);
    frames.commit_new_instances();
    EXPECT_EQ(w.number(kBattleAnimAdd), 901);
    EXPECT_EQ(w.number(kBattleBodyY), kFloor - 96);
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 25);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.7, 0}, {23, 0.5, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->get_x(), kCentre + 80);
    EXPECT_EQ(hits[1]->get_x(), kCentre - 192 + 80);
    EXPECT_EQ(hits[2]->get_x(), kCentre + 192 + 80);
    int debris = 0;
    for (const Sprite* e : effects) {
        if (value(*e, kEffectsGravity) == 0) continue;
        ++debris;
        EXPECT_TRUE(in_range(e->get_x(), kCentre - 212 + 80, kCentre + 211 + 80)) << e->get_x();
    }
    EXPECT_EQ(debris, 15);
}

// After the release the body sprays goop from behind its head (each blast
// 80 out from it its way, flying at 500, slowing by 600) and rumbles
// on channel 43 at -3 dB, unpanned, its pitch drawn from 0.4 to 0.6.
TEST_F(StruggleTest, AfterTheReleaseTheBodySpraysGoop) {
    sounds.hear(frames, {93});
    w.insert(kButtonMasher, 1);
    start(12, 0, 1050);
    const std::vector<Sprite*> effects = run_while([&] { return w.number(kBattleAnimAdd) < 1200; }, 200);
    int blasts = 0;
    for (const Sprite* e : effects) {
        if (!e->is_animation("Goop Blast")) continue;
        ++blasts;
        EXPECT_EQ(value(*e, kEffectsMoveSpeed), 500);
        EXPECT_EQ(value(*e, kEffectsSlowDown), 600);
        const double a = value(*e, kEffectsMoveDir);
        EXPECT_TRUE(in_range(a, -179, 0));
        EXPECT_EQ(e->exact_x, static_cast<int>(head->get_x() + 80 * cos_degrees(a))) << "80 out from the head its way";
        EXPECT_EQ(e->exact_y, static_cast<int>(head->get_y() + 80 * sin_degrees(a)));
        EXPECT_LT(e->get_index_in_layer(), head->get_index_in_layer()) << "behind the head";
    }
    EXPECT_GT(blasts, 0);
    EXPECT_EQ(w.number(kBattleShakes), 6);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(93), 42);
    const level_frame::TestSoundBank::Heard rumble = level_frame::TestSoundBank::heard(93);
    EXPECT_EQ(rumble.volume_db, -3);
    EXPECT_TRUE(in_range(rumble.rate * 100, 40 - 1e-6, 60 + 1e-6)) << rumble;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";

    // With every timer due, from seeds that take the draws to their tops: a
    // blast heads -r(180), the rumble's pitch is (40 + r(21)) / 100, and the
    // floor is hit r(400) right of 200 left of the head and r(400) below
    // 200 above it, on the front layer.
    frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    level_frame::TestSoundBank::reset_channels();
    random_seed = level_frame::seed_for({{180, 179}, {21, 20}});
    const std::vector<Sprite*> goop = animate(kEffectsList);
    ASSERT_EQ(goop.size(), 1u);
    EXPECT_EQ(value(*goop[0], kEffectsMoveDir), -179);
    EXPECT_DOUBLE_EQ(level_frame::TestSoundBank::heard(93).rate, 0.6);
    frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{400, 399}, {400, 399}}));
    const std::vector<Sprite*> hits = animate(kRandomsList);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(layer_index_of(*hits[0]), kLayerFront);
    EXPECT_EQ(hits[0]->get_x(), head->get_x() - 200 + 399);
    EXPECT_EQ(hits[0]->get_y(), head->get_y() - 200 + 399);
    EXPECT_EQ(value(*hits[0], kRandomsValue2), 21);
}

}  // namespace starworm_struggle_test
