/*
 * Steps the level one tick at a time with hosts of the nightmare in it and checks the set-up, the
 * sprite's placement, the trails and the contact hit box. A test places a host, and the first tick
 * sets it up and makes its shadow sprite, tied to it by the host's id. From then on the tests
 * write to the host's values, step, and read the result off the sprite or off the instances that
 * tick made. Scores, level flags and the random seed therefore have to be in place before the tick
 * that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/events/final_area/nightmare_host_fixture.h"

namespace nightmare_host_test {

using NightmareTest = nightmare_host_fixture::NightmareFixture;

// ---------------------------------------------------------------------------
// The set-up by "nmset".

struct SetUpCase {
    double set;
    double max_speed;
    double enabled;
    double width;
    double height;
    double state;
    const char* animation;
    int frame;
    // In the rows below, 20 goes with an alpha of 0 and 1 with an alpha of 255.
    double height_factor;
    int alpha;
    // How many chain segments the first tick makes; 0 also skips the checks on the head and on the
    // follow point.
    int chain;
};

class SetUpTest : public NightmareTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(SetUpTest, TheFirstTickGivesHostAndSpriteTheSetsStart) {
    const SetUpCase& c = GetParam();
    progress(frames).insert(kElroAnswersScore, 2);
    Sprite& npc = host(c.set);
    // This call runs the set-up tick itself. set_up() would run it too, but would drop the list of
    // segments made.
    const std::vector<Sprite*> chain = step_made(kObject162List);
    Sprite& s = shadow(npc);
    EXPECT_EQ(value(npc, kNpcSet), 2);
    EXPECT_EQ(value(npc, kNpcHealth), 1080);
    EXPECT_EQ(value(npc, kNpcMaxHealth), 1080);
    EXPECT_EQ(value(npc, kNpcDecelerate), 3500);
    EXPECT_EQ(value(npc, kNpcVulnerable), 1);
    EXPECT_EQ(string(npc, kNpcStrWeakMulti), "0,0,0,0,0,0,0,0,0,0,-0.25");
    EXPECT_EQ(value(npc, kNpcMaxSpeed), c.max_speed);
    EXPECT_EQ(value(npc, kNpcEnabled), c.enabled);
    EXPECT_EQ(value(npc, kNpcWidth), c.width);
    EXPECT_EQ(value(npc, kNpcHeight), c.height);
    EXPECT_EQ(npc.get_width(), c.width) << "the host is sized to its values";
    EXPECT_EQ(value(s, kObject221DreamState), c.state);
    EXPECT_TRUE(s.is_animation(c.animation)) << s.get_animation_name();
    EXPECT_EQ(s.get_frame(), c.frame);
    EXPECT_EQ(value(s, kObject221HeightFactor), c.height_factor);
    EXPECT_EQ(s.blend_color.a, c.alpha);
    // Fatal on a mismatch, because the loop indexes the list up to this count and the head is read
    // with back().
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(c.chain));
    for (int i = 0; i < c.chain; ++i) {
        EXPECT_EQ(value(*chain[i], kObject162Kind), kObject162KindNightmareChain);
        EXPECT_EQ(value(*chain[i], kObject162ChainPlace), i);
        // Places count from 0 and frames from 1: place 0 shows frame 1, place 4 shows frame 5.
        EXPECT_EQ(chain[i]->get_frame(), i + 1);
    }
    if (c.chain > 0) {
        EXPECT_EQ(chain.back()->get_index_in_layer(), s.get_index_in_layer() + 1) << "the head just in front";
        EXPECT_TRUE(w.has(kChainFollowX));
    }
    // 5 serves as a marker: a second set-up would write 1080 over it.
    set_value(npc, kNpcHealth, 5);
    step();
    EXPECT_EQ(value(npc, kNpcHealth), 5) << "set up once";
}

// Elro's score 2 slows the walker to 175; an unknown set only gets the
// host's own values.
INSTANTIATE_TEST_SUITE_P(
    Sets, SetUpTest,
    ::testing::Values(SetUpCase{1, 175, 0, 30, 140, 1, "Attack", 6, 1, 255, 0},
                      SetUpCase{2, 175, 1, 30, 140, 0, "Fly Charge", 5, 1, 255, 5},
                      SetUpCase{3, 175, 0, 30, 140, 0, "Tri Front", 1, 20, 0, 0},
                      SetUpCase{4, 20, 1, 64, 32, 0, "Crawl", 1, 20, 0, 0},
                      SetUpCase{9, 175, 1, 30, 140, 0, "Default", 1, 1, 255, 0}));

// ---------------------------------------------------------------------------
// The per-tick placement.

TEST_F(NightmareTest, TheSpriteFollowsTheHostMirroredGreyAndJitteredWhileHurt) {
    Sprite& npc = host(9);
    Sprite& s = set_up(npc);
    // The fractions tell rounding from truncation: 500.5 has to show at 501, where truncating
    // would give 500, and 1200.4 at 1200.
    set_value(npc, kNpcX, 500.5);
    set_value(npc, kNpcY, 1200.4);
    set_value(npc, kNpcDirection, -1);
    for (int t = 0; t < 40; ++t) {
        step();
        EXPECT_EQ(s.get_x(), 501);
        EXPECT_EQ(s.get_y(), 1200);
        const double shake = value(s, kObject221ShakeOffset);
        EXPECT_LE(std::abs(shake), 0.2 + 1e-9);
        // The shake is added to the direction -1, so the width stays negative, which is the
        // mirroring. An offset of 0.2 gives -0.8 x 2 = -1.6 image widths, and -0.2 gives -2.4.
        EXPECT_NEAR(s.get_scaled_width(), 2.0 * s.get_image_width() * (shake - 1), 1e-3) << "mirrored";
        EXPECT_LE(s.blend_color.r, 95);
        EXPECT_GE(s.blend_color.r, 32);
        EXPECT_EQ(s.blend_color.r, s.blend_color.b);
    }
    for (double vulnerable : {-10.0, -24.5}) {
        set_value(npc, kNpcVulnerable, vulnerable);
        bool moved = false;
        // A single tick may draw a jitter of 0 both ways, so movement is only asked for once in
        // the 20 ticks, while the limit of 8 pixels holds on each of them.
        for (int t = 0; t < 20; ++t) {
            step();
            EXPECT_LE(std::abs(s.get_x() - 501), 8);
            EXPECT_LE(std::abs(s.get_y() - 1200), 8);
            moved = moved || s.get_x() != 501 || s.get_y() != 1200;
        }
        EXPECT_TRUE(moved) << vulnerable;
    }
    set_value(npc, kNpcVulnerable, -25);
    step();
    EXPECT_EQ(s.get_x(), 501) << "-25 is out of the window";
    // shadow_of() passes over destroyed sprites, so null here covers a sprite that is gone as well
    // as one only marked as destroyed.
    set_value(npc, kNpcHealth, 0);
    step();
    EXPECT_EQ(shadow_of(npc), nullptr);
}

// One tick of a hurt host whose shake is due draws, in this order, the
// shake's pause r(16) - 10 and its offset (r(201) - 100) / 100 of the
// amplitude (0.2), the grey max(r(96), 32), the jitter r(17) - 8 down then
// across, and the red puff's speed 50 + r(150), rise r(120) and place
// r(80) - 40 about the host; each row's seed pins some of these draws.
struct HostDrawsCase {
    // Pairs of a draw's range and the result it must give, in the order drawn: {201, 200} makes
    // r(201) return 200, an offset of (200 - 100) / 100 x 0.2 = 0.2.
    level_frame::Draws draws;
    // pause, offset, grey, jitter down, jitter across, puff speed, puff
    // rise, puff place: NaN where the row leaves the draw free.
    std::vector<double> want;
};

TEST_F(NightmareTest, TheShakeGreyJitterAndPuffsReachTheEndsOfTheirDraws) {
    using level_frame::kFree;
    using level_frame::draws_after;
    // The number given to draws_after skips the draws ahead of the pinned ones: 3 passes pause,
    // offset and grey to reach the jitter, 5 passes the jitter too, and 7 also passes the puff's
    // speed and rise. Examples: 15 - 10 = 5 for the pause, max(0, 32) = 32 for the grey, 50 + 149
    // = 199 for the speed, 79 - 40 = 39 for the place.
    const HostDrawsCase cases[] = {
        {{{16, 15}, {201, 200}, {96, 95}}, {5, 0.2, 95, kFree, kFree, kFree, kFree, kFree}},
        {{{16, 0}, {201, 0}, {96, 0}}, {-10, -0.2, 32, kFree, kFree, kFree, kFree, kFree}},
        {draws_after(3, {{17, 16}, {17, 16}}), {kFree, kFree, kFree, 8, 8, kFree, kFree, kFree}},
        {draws_after(3, {{17, 0}, {17, 0}}), {kFree, kFree, kFree, -8, -8, kFree, kFree, kFree}},
        {draws_after(5, {{150, 149}, {120, 119}}), {kFree, kFree, kFree, kFree, kFree, 199, 119, kFree}},
        {draws_after(7, {{80, 79}}), {kFree, kFree, kFree, kFree, kFree, kFree, kFree, 39}},
    };
    Sprite& npc = host(9);
    Sprite& s = set_up(npc);
    for (const HostDrawsCase& c : cases) {
        set_value(npc, kNpcX, 500);
        set_value(npc, kNpcY, 1200);
        set_value(npc, kNpcVulnerable, -10);
        // Pause and clock at 0 make the shake due on this tick; without its two draws, the later
        // ones would land on the wrong places in the sequence.
        set_value(s, kObject221ShakePause, 0);
        set_value(s, kObject221ShakeClock, 0);
        // Rows are only a tick apart while puffs come every 0.14 s, so the time is moved on to let
        // each row get its one puff.
        frames.frame_time += 1;
        // Seeded last before the step, since a draw in between would shift the whole sequence.
        random_seed = level_frame::seed_for(c.draws);
        const std::vector<Sprite*> puffs = step_made_showing(kEffectsList, "Red Puff");
        ASSERT_EQ(puffs.size(), 1u);
        // Same order as the row's wanted values. Y grows downward, so the puff's rise is 1200 less
        // its y.
        const std::vector<double> got = {value(s, kObject221ShakePause),
                                         value(s, kObject221ShakeOffset),
                                         static_cast<double>(s.blend_color.r),
                                         s.get_y() - 1200.0,
                                         s.get_x() - 500.0,
                                         value(*puffs[0], kEffectsMoveSpeed),
                                         1200.0 - puffs[0]->get_y(),
                                         puffs[0]->get_x() - 500.0};
        // NaN never equals itself, so both lists go through pinned_by with the same row before
        // they are compared.
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        EXPECT_EQ(layer_index_of(*puffs[0]), kLayerBack);
        EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), -90);
    }
}

// The afterimages keep their look and are never placed; the red puffs and
// afterimages come at their rates whatever the number of hosts.
TEST_F(NightmareTest, TwoHostsShareTheTrailTimers) {
    // The ids must differ, because shadow() finds a sprite by its owner's id.
    Sprite& first = host(9, 400, 1300, 7);
    Sprite& second = host(9, 800, 1300, 8);
    step();
    shadow(first);
    shadow(second);
    int puffs = 0;
    int copies = 0;
    for (int t = 0; t < 120; ++t) {
        puffs += static_cast<int>(step_made_showing(kEffectsList, "Red Puff").size());
        // Assigned, not added: this counts the copies alive after the tick, so the last pass
        // leaves the total.
        copies = afterimages(kRedAfterimage);
    }
    // Two seconds: a puff on the first tick and every 0.14 s after, an
    // afterimage on the first tick and every 0.08 s after.
    EXPECT_NEAR(puffs, 15, 1);
    // 2 / 0.08 = 25 and the first makes 26; a timer for each host would give about twice that.
    EXPECT_NEAR(copies, 26, 1);
    Sprite* copy = first_instance_where(frames, kObject221List, value_equals(kObject221Owner, kRedAfterimage));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->blend_color.r, 254);
    EXPECT_EQ(copy->blend_color.g, 14);
    EXPECT_EQ((std::vector<int>{copy->get_x(), copy->get_y()}), (std::vector<int>{400, 1300}))
        << "the first copy at the first host's place when it was made";
    EXPECT_EQ(copy->layer->name, "Back");
    const int x = copy->get_x();
    // Both hosts move away from 400, so a copy that followed either one would show it.
    set_value(first, kNpcX, 100);
    set_value(second, kNpcX, 100);
    step();
    EXPECT_EQ(copy->get_x(), x) << "afterimages stay where they were left";
}

TEST_F(NightmareTest, NothingHappensWhileTheHostsGroupIsOff) {
    set_flag(frames, LevelFlag::kNightmareHost, false);
    Sprite& npc = host(1);
    step();
    // Still the 1 that host() wrote; the set-up would have made it 2.
    EXPECT_EQ(value(npc, kNpcSet), 1);
    EXPECT_EQ(shadow_of(npc), nullptr);
}

// ---------------------------------------------------------------------------
// The contact hit box of the walker and the crawler.

TEST_F(NightmareTest, TheWalkerHurtsThePlayerItTouches) {
    Sprite& npc = host(1);
    set_up(npc);
    // Each call runs one tick and counts only the boxes of damage 10 aimed at the player which
    // that tick made.
    const auto contact_hits = [&] {
        int n = 0;
        for (Sprite* r : step_made(kRandomsList)) n += hits_player(*r, 10) ? 1 : 0;
        return n;
    };
    // The fixture leaves the player at (100, 200), far from the host at (900, 1300).
    EXPECT_EQ(contact_hits(), 0);
    player_controller(frames).set_position(npc.get_x(), npc.get_y());
    EXPECT_EQ(contact_hits(), 1);
    EXPECT_EQ(contact_hits(), 1) << "a new box on every tick of contact";
}

}  // namespace nightmare_host_test
