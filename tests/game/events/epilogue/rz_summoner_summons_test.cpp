// The summoner's summons on the summon clock: the swing's wind-up, motes,
// release, aim, bubbles and one strike marker; the stand's summon moment
// (two rocks, one once the attacker exists, or the attacker itself), fall
// and wake; the copies' timers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/image.h"
#include "tests/game/events/epilogue/rz_summoner_fixture.h"

namespace rz_summoner_summons_test {

using rz_summoner_test::kFloor;
using rz_summoner_test::kSummonerX;

// Drives the summon by its clock and checks what each stretch leaves behind: the figure's
// animation, the fight's shared values and the sprites and sounds made. All tests but the wake's
// enter through summon(), then advance by single summon steps or, in the two bubble tests, call
// the strike directly. summon_until stops as soon as the clock reaches its mark, so the next
// single step is the one that begins at that mark. Only the summon code runs in such a step, so
// the tests move the player and force the figure's frames themselves.
class RzSummonsTest : public rz_summoner_test::RzSummonerFixture {
protected:
    // A summon about to start: the summoner wandering, then in state 2 with
    // that "zsummon" and the clock at 0.
    void summon(double which) {
        // This runs a whole fight tick and leaves the state at 1, so the writes below must follow
        // it. A test that needs a value untouched by that tick sets it after summon().
        wandering();
        w.set(kSummonerState, 2);
        w.set(kSummonerSummon, which);
        w.set(kSummonerSummonClock, 0);
    }
    double clock() { return w.number(kSummonerSummonClock); }
    std::vector<Sprite*> bubbles() {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("White Bubble"); });
    }
    // Motes are told by frame 56 alone, so another effect showing that frame would be counted too.
    std::vector<Sprite*> motes() {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 56; });
    }
};

TEST_F(RzSummonsTest, TheSwingHoldsItsWindUpThenReleasesAndEndsInTheSummonerReset) {
    summon(3);
    // Set so that the first step has a walk to clear.
    w.set(kSummonerWalking, 1);
    summon_step();
    EXPECT_TRUE(figure->is_animation("Swing"));
    EXPECT_EQ(w.number(kSummonerSummonWarning), 150);
    EXPECT_EQ(w.number(kSummonerWalking), 0);
    EXPECT_EQ(clock(), 1);
    EXPECT_EQ(motes().size(), 1u) << "the mote timer fires at its first test";
    EXPECT_EQ(level_frame::TestSoundBank::heard(48), (level_frame::TestSoundBank::Heard{48, 3.5, -7}));

    // Frame 6 lies past both the wind-up and the key frame, so the step has to pull the figure
    // back to 2, and it must not take the summon moment from it while the warning runs.
    figure->force_frame(6);
    summon_step();
    EXPECT_EQ(figure->get_frame(), 2) << "held at the wind-up while the warning runs";
    EXPECT_EQ(w.number(kSummonerSummonTime), 0);

    summon_until(150);
    const std::size_t motes_in_warning = motes().size();
    // 150 ticks at sixty a second are 2.5 s, so 20 motes mean one every eighth of a second or
    // faster on average.
    EXPECT_GE(motes_in_warning, 20u);
    summon_step();
    EXPECT_EQ(figure->get_frame(), 3) << "released at the warning's end";
    EXPECT_EQ(plays(80), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(80), (level_frame::TestSoundBank::Heard{80, 0.8, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(80), sound_pan(frames, figure->exact_x))
        << "from the figure";
    figure->force_frame(4);
    summon_step();
    EXPECT_EQ(w.number(kSummonerSummonTime), 1) << "the key frame";
    summon_until(190);
    EXPECT_EQ(motes().size(), motes_in_warning) << "no mote after the warning";

    // 77 differs from the 1000 that wandering() set, so the reset is shown to keep whatever pause
    // it finds rather than restore a fixed one.
    w.set(kSummonerPause, 77);
    figure->force_frame(13);
    summon_step();
    EXPECT_TRUE(figure->is_animation("Default"));
    EXPECT_EQ(w.number(kSummonerState), 1);
    EXPECT_EQ(w.number(kSummonerPause), 77) << "the pause outlives the reset";
    EXPECT_EQ(w.number(kSummonerSummon), 0);
    EXPECT_EQ(clock(), 0);
}

TEST_F(RzSummonsTest, TheStrikeFreezesItsAimAtClock100AndPlacesOneMarker) {
    // The aim is the player's x, taken anew until clock 100: 1100 at 50, then 1150 at 100. The
    // move to 1300 comes after the last taking, so the marker still lands at 1150.
    summon(1);
    move_player(1100);
    summon_until(50);
    EXPECT_EQ(w.number(kSummonerStrikeX), 1100);
    move_player(1150);
    summon_until(100);
    EXPECT_EQ(w.number(kSummonerStrikeX), 1150);
    move_player(1300);
    summon_until(170);
    EXPECT_EQ(w.number(kSummonerStrikeX), 1150) << "frozen since 100";
    EXPECT_TRUE(effects_of(kEruptionSegmentEffect).empty());
    // This step begins at 170. The strike adds 10 to the clock and the step its usual 1, which
    // gives 181, so later steps do not meet 170 again.
    summon_step();
    EXPECT_EQ(clock(), 181) << "pushed past the window";
    EXPECT_EQ(w.number(kSummonerStrikeStep), 2);
    const std::vector<Sprite*> markers = effects_of(kEruptionSegmentEffect);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->get_x(), 1150);
    EXPECT_EQ(markers[0]->get_y(), 608);
    EXPECT_EQ(layer_index_of(*markers[0]), kLayerFront);
    EXPECT_FALSE(markers[0]->is_visible());
    EXPECT_EQ(value(*markers[0], kEruptionChainHead), 0) << "a marker starts no chain";
    summon_until(260);
    EXPECT_EQ(effects_of(kEruptionSegmentEffect).size(), 1u) << "once";

    const std::vector<Sprite*> made = bubbles();
    ASSERT_GE(made.size(), 10u);
    for (const Sprite* b : made) {
        EXPECT_TRUE(in_range(b->get_y(), 598, 618));
        // The dividing line is y 610: a bubble at 609 is drawn behind, one at 610 in front.
        EXPECT_EQ(layer_index_of(*b), b->get_y() < 610 ? kLayerBack : kLayerSprites) << b->get_y();
        // The image is 32 wide. Twice that less 9 is 55, and the draw adds 0 to 16, so widths run
        // from 55 to 71.
        EXPECT_TRUE(in_range(b->get_scaled_width(), 2 * 32 - 9, 2 * 32 + 7));
        EXPECT_EQ(b->get_scaled_height(), b->get_scaled_width()) << "in the image's proportions";
        EXPECT_EQ(value(*b, kEffectsAnimDestroy), 1);
    }
}

// An image of no width has no proportions: the bubble keeps the height it
// was made with rather than taking one that is not a number.
TEST_F(RzSummonsTest, ABubbleWhoseImageHasNoWidthKeepsItsHeight) {
    summon(1);
    // A running warning and a clock of 10 put the strike in the stretch where it makes bubbles,
    // without stepping there.
    w.set(kSummonerSummonWarning, 150);
    w.set(kSummonerSummonClock, 10);
    show("Swing", 2);
    Image& image = *get_image(kPlaceholderImageId);
    const std::uint16_t width = image.width;
    // Zeroed before either bubble is made, so both are made under the same condition. It is put
    // back before the ASSERT, which on failure would leave the test with the image still at 0.
    image.width = 0;
    // The reference: a bubble given the same animation but no new size. It is spawned first, so it
    // is made[0] and the strike's own is made[1].
    Sprite& made_alike = spawn_at(frames, create_Effects, 0, 0, kLayerSprites);
    made_alike.set_animation("White Bubble");
    select_where(frames, kDemoList, value_equals(kDemoId, kSummonerActor), [&] { run_summoner_strike(frames); });
    image.width = width;
    frames.commit_new_instances();
    const std::vector<Sprite*> made = bubbles();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->get_scaled_height(), made_alike.get_scaled_height());
    EXPECT_FALSE(std::isnan(made[1]->get_scaled_height()));
}

// A bubble draws how far below 598 it lies r(21), its place r(101) from
// 50 left of the aim, then its width r(17) from its image's twice less 9:
// each at its top, then at its bottom, where it lies behind.
TEST_F(RzSummonsTest, ABubbleLiesWithinItsDrawsAroundTheAim) {
    const struct {
        int down, across, width;
        int y, x, scaled_width, layer;
    } cases[] = {
        {20, 100, 16, 618, 1100 + 50, 2 * 32 + 7, kLayerSprites},
        {0, 0, 0, 598, 1100 - 50, 2 * 32 - 9, kLayerBack},
    };
    summon(1);
    move_player(1100);
    show("Swing", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        for (Sprite* b : bubbles()) b->destroy();
        frames.process_destroy_queue();
        // Frame time does not move between the rows, so without unsetting the timers the second
        // row's bubble would not be due.
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        w.set(kSummonerSummonWarning, 150);
        w.set(kSummonerSummonClock, 10);
        w.set(kSummonerStrikeX, 1100);
        // Seeded right before the call, because these must be the strike's first three draws. The
        // first row gives y 598 + 20 = 618, x 1100 - 50 + 100 = 1150 and width 64 - 9 + 16 = 71.
        next_draws({{21, c.down}, {101, c.across}, {17, c.width}});
        select_where(frames, kDemoList, value_equals(kDemoId, kSummonerActor), [&] { run_summoner_strike(frames); });
        frames.commit_new_instances();
        const std::vector<Sprite*> made = bubbles();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->get_y(), c.y);
        EXPECT_EQ(made[0]->get_x(), c.x);
        EXPECT_EQ(made[0]->get_scaled_width(), c.scaled_width);
        EXPECT_EQ(layer_index_of(*made[0]), c.layer);
    }
}

TEST_F(RzSummonsTest, AForcedSummonIsAStandThatCallsTheAttackerAndNobodyElse) {
    for (double which : {2.0, 8.0}) {
        SCOPED_TRACE(which);
        // The first pass leaves the phase at 2, so it goes back to 1 for the second pass to show a
        // call of its own.
        w.set(kRzPhase, 1);
        summon(which);
        // Written after summon(), so that the summon steps alone account for the move from -100 to
        // -101.
        w.set(kSummonerPatience, -100);
        summon_step();
        EXPECT_TRUE(figure->is_animation("Stand"));
        summon_until(150);
        summon_step();
        EXPECT_EQ(w.number(kRzPhase), 2);
        EXPECT_EQ(w.number(kSummonerPatience), -101);
        EXPECT_EQ(clock(), 161);
        EXPECT_TRUE(npcs_of(kCityRockNpc).empty());
    }
}

// The stand goes by the clock: the rocks come on the step begun at 150, the fall at 190 and the
// wake at 280, where the summon and its clock return to 0.
TEST_F(RzSummonsTest, AStandSummonsTwoRocksOrOneOnceTheAttackerExistsThenFallsAndWakes) {
    const struct {
        double made;
        std::size_t rocks;
    } cases[] = {{0, 2}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        // Rocks, blasts and sounds are counted from nothing in each row, so the first row's must
        // be gone.
        each_instance(frames, kNpcList, [](Sprite& n) {
            if (value(n, kNpcType) == kCityRockNpc) n.destroy();
        });
        level_frame::TestSoundBank::reset_channels();
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        // The first row leaves this at 1. Cleared, it shows below that the second row had its own
        // summon moment.
        w.set(kSummonerSummonTime, 0);
        summon(7);
        w.set(kRzMade, c.made);
        summon_step();
        ASSERT_TRUE(figure->is_animation("Stand"));
        summon_until(150);
        // A rock draws its place r(320), its speed r(350) and its rise
        // r(50): the first case's first rock from a seed at the tops of its
        // place and speed, the second's at the top of its rise.
        const std::uint32_t seed = c.rocks == 2 ? level_frame::seed_for({{320, 319}, {350, 349}})
                                                : level_frame::seed_for(level_frame::draws_after(2, {{50, 49}}));
        random_seed = seed;
        // Replays the rock's draws in its own order, place, speed, rise, to learn the expected
        // values. The seed is then set again so that the step draws the same ones.
        const int across = random(320);
        const int speed = random(350);
        const int rise = random(50);
        // Checks the seed itself: the first row pins place and speed and leaves the rise free, the
        // second pins only the rise.
        EXPECT_TRUE(c.rocks == 2 ? across == 319 && speed == 349 : rise == 49);
        random_seed = seed;
        summon_step();
        EXPECT_EQ(clock(), 161);
        EXPECT_EQ(w.number(kSummonerSummonTime), 1);
        EXPECT_EQ(w.number(kRzPhase), 1) << "no attacker";
        const std::vector<Sprite*> rocks = npcs_of(kCityRockNpc);
        ASSERT_EQ(rocks.size(), c.rocks);
        // Only the first rock is compared with the replayed draws, since a second rock draws later
        // in the sequence.
        const Sprite& rock = *rocks[0];
        EXPECT_EQ(rock.get_x(), kSummonerX - 160 + across);
        EXPECT_EQ(rock.get_y(), kFloor);
        EXPECT_EQ(layer_index_of(rock), kLayerCollisions);
        // In the first row a speed draw of 349 makes the last number 749; in the second a rise of
        // 49 makes the first number 169.
        EXPECT_EQ(string(rock, kNpcStrData), std::to_string(120 + rise) + ",-90," + std::to_string(400 + speed));
        EXPECT_EQ(value(rock, kNpcDrop), 0);
        // Each rock's two sounds take the same two channels.
        EXPECT_EQ(plays(87), 1);
        EXPECT_EQ(plays(53), 1);
        EXPECT_EQ(level_frame::TestSoundBank::heard(87), (level_frame::TestSoundBank::Heard{87, 1.55, 0}));
        EXPECT_EQ(level_frame::TestSoundBank::heard(53), (level_frame::TestSoundBank::Heard{53, 0.5, -2}));
        for (int n : {87, 53}) {
            EXPECT_EQ(level_frame::TestSoundBank::pan_of(n),
                      sound_pan(frames, rocks.back()->exact_x))
                << n << " from the last rock made";
        }
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(53), 43) << "channel 44";
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(87), 41);
        const std::vector<Sprite*> blasts =
            live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Goop Blast"); });
        ASSERT_EQ(blasts.size(), c.rocks);
        EXPECT_EQ(blasts[0]->get_y(), kFloor + 32);
        EXPECT_EQ(layer_index_of(*blasts[0]), kLayerCollisions);

        summon_until(190);
        EXPECT_EQ(npcs_of(kCityRockNpc).size(), c.rocks) << "one summon moment";
        EXPECT_TRUE(figure->is_animation("Stand"));
        summon_step();
        EXPECT_TRUE(figure->is_animation("Stand Fall"));
        summon_until(280);
        EXPECT_TRUE(figure->is_animation("Stand Fall"));
        summon_step();
        EXPECT_TRUE(figure->is_animation("Wake"));
        EXPECT_EQ(w.number(kSummonerSummon), 0);
        EXPECT_EQ(clock(), 0);
    }
}

TEST_F(RzSummonsTest, TheWakeEndsTheSummonAtItsSixthFrame) {
    wandering(40);
    w.set(kSummonerState, 2);
    // One frame short first, so the end is shown to hang on frame 6 and not on the state or the
    // animation alone.
    show("Wake", 5);
    step();
    EXPECT_EQ(w.number(kSummonerState), 2);
    show("Wake", 6);
    step();
    EXPECT_TRUE(figure->is_animation("Default"));
    EXPECT_EQ(w.number(kSummonerState), 1);
    // Two whole ticks have passed, so the pause does not count down in state 2 either.
    EXPECT_EQ(w.number(kSummonerPause), 40) << "kept by the reset";
}

TEST_F(RzSummonsTest, TheStandsMotesComeOnceRaisedAndEachCopyKeepsItsOwnTimers) {
    summon(9);
    summon_step();
    summon_step();
    EXPECT_TRUE(motes().empty()) << "not raised yet";
    figure->force_frame(7);
    level_frame::TestSoundBank::reset_channels();
    // The mote's place drawn at the top of its ranges, r(70) up, r(48)
    // across, and its spin 200 + r(100) too.
    random_seed = level_frame::seed_for({{70, 69}, {48, 47}, {100, 99}});
    // Read before the actor is moved, since the mote's place goes by the figure: -24 + 47 puts it
    // 23 to the right, and 69 up.
    const double figure_x = figure->exact_x, figure_y = figure->exact_y;
    // The actor apart from its figure, whose mote is heard from the actor.
    summoner->set_position(kSummonerX + 60, kFloor);
    summon_step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(48), (level_frame::TestSoundBank::Heard{48, 4, -7}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(48), sound_pan(frames, kSummonerX + 60))
        << "from the actor";
    ASSERT_EQ(motes().size(), 1u);
    EXPECT_EQ(motes()[0]->exact_x, figure_x - 24 + 47);
    EXPECT_EQ(motes()[0]->exact_y, figure_y - 69);
    EXPECT_EQ(value(*motes()[0], kEffectsMoveSpeed), 100);
    EXPECT_EQ(value(*motes()[0], kEffectsMoveDir), -90);
    EXPECT_EQ(value(*motes()[0], kEffectsAngle), 299);
    EXPECT_EQ(layer_index_of(*motes()[0]), kLayerBack);
    summon_step();
    EXPECT_EQ(motes().size(), 1u) << "0.111 s not passed";

    // Copy B, in the same frame time, fires its own.
    const double clock_before = clock();
    // Turns the time back to that of copy A's last step. On a timer shared with copy A no mote
    // would be due yet, so a second mote shows that copy B has its own.
    frames.frame_time -= level_frame::kTick;
    summon_step(run_summoner_summon_extra);
    EXPECT_EQ(motes().size(), 2u);
    // The timers are separate but the summon clock is shared: copy B's step moves the same clock
    // on.
    EXPECT_EQ(clock(), clock_before + 1);
}

}  // namespace rz_summoner_summons_test
