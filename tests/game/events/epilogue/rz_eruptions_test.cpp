// The eruptions of the paired fight: a segment's start, growth and shrink,
// the chain running rightwards to the view's edge, the hurt window, and the
// height kept when the image has no width.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/events/epilogue/rz_effects_fixture.h"

namespace rz_eruptions_test {

using rz_effects_test::RzEffectsFixture;

constexpr double kImageSize = kPlaceholderImageSize;
constexpr double kFloor = 620;

class RzEruptionsTest : public RzEffectsFixture {
protected:
    RzEruptionsTest() {
        set_global(frames, kGlobalPlayWidth, 1280);
        reference_object(frames).set_position(0, 0);
    }
    Sprite& segment(double x, double head = 0) {
        Sprite& s = effect(kEruptionSegmentEffect, x, kFloor);
        set_value(s, kEruptionChainHead, head);
        return s;
    }
    // A segment past its start, growing, at that clock.
    Sprite& running_segment(double x, double clock, double head = 0) {
        Sprite& s = segment(x, head);
        set_value(s, kEruptionClock, clock);
        return s;
    }
    void tick() { run(run_eruption_chain, kEruptionSegmentEffect); }
    void ticks(int n) { run_ticks(run_eruption_chain, kEruptionSegmentEffect, n); }
};

// It starts at a tenth of its image's width and grows by 1000 pixels a
// second to twice that width, its height in proportion.
TEST_F(RzEruptionsTest, ASegmentStartsAndGrowsToTwiceItsImageWidth) {
    Sprite& s = segment(400);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 12);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(53), 43);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(87), 41);
    ASSERT_EQ(showing("Goop Blast", 1).size(), 1u);
    EXPECT_EQ(showing("Goop Blast", 1)[0]->get_y(), kFloor + 32);
    EXPECT_TRUE(s.is_visible());
    EXPECT_EQ(s.get_frame(), 43);
    const double first = kImageSize * 0.1 + 1000.0 / 60;
    EXPECT_NEAR(s.get_scaled_width(), first, 1e-3);
    EXPECT_NEAR(s.get_scaled_height(), first, 1e-3);
    EXPECT_EQ(value(s, kEruptionStage), 0);

    ticks(3);
    EXPECT_FLOAT_EQ(s.get_scaled_width(), 2 * kImageSize);
    EXPECT_FLOAT_EQ(s.get_scaled_height(), 2 * kImageSize);
    EXPECT_EQ(value(s, kEruptionStage), 1);
    EXPECT_EQ(plays(53), 1) << "started once";
    EXPECT_EQ(level_frame::TestSoundBank::heard(53), (level_frame::TestSoundBank::Heard{53, 0.5, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(87), (level_frame::TestSoundBank::Heard{87, 0.85, 0}));
    for (int n : {53, 87}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), sound_pan(frames, s.exact_x))
            << n << " from the segment";
    }
}

// From clock 60 it shrinks: the first shrinking tick plays the sound and
// throws three pieces; it goes once its width is below 0, not at 0.
TEST_F(RzEruptionsTest, ASegmentShrinksAndGoesBelowZeroWidth) {
    frame_delta = 1.0 / 64;  // steps of 15.625 pixels, exact in single precision
    Sprite& s = running_segment(400, 59.5);
    set_value(s, kEruptionStage, 1);
    s.set_width(31.25f);
    // Each piece draws its way r(200) - 100, its fall -400 - r(300) and its
    // spin r(800) - 400: the first piece's way and fall at their tops.
    const std::uint32_t seed = level_frame::seed_for({{200, 199}, {300, 299}});
    random_seed = seed;
    tick();
    EXPECT_EQ(value(s, kEruptionStage), 2);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(12), 44);
    const std::vector<Sprite*> pieces = showing("Default", 44);
    ASSERT_EQ(pieces.size(), 3u);
    random_seed = seed;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const double way = random(200) - 100;
        const double fall = -400 - random(300);
        const double spin = random(800) - 400;
        const Sprite& piece = *pieces[i];
        EXPECT_EQ(piece.get_x(), 400) << i;
        EXPECT_EQ(piece.get_y(), kFloor) << i;
        EXPECT_EQ(layer_index_of(piece), kLayerFront) << i;
        EXPECT_EQ(value(piece, kEffectsMoveSpeed), -1200) << i;
        EXPECT_EQ(value(piece, kEffectsMoveDir), way) << i;
        EXPECT_EQ(value(piece, kEffectsGravity), fall) << i;
        EXPECT_EQ(value(piece, kEffectsAngle), spin) << i;
        // Four times an effect's own 122 x 122, shrinking by 500.
        EXPECT_EQ(piece.get_scaled_width(), 4 * 122) << i;
        EXPECT_EQ(piece.get_scaled_height(), 4 * 122) << i;
        EXPECT_EQ(value(piece, kEffectsResize), -500) << i;
    }
    EXPECT_EQ(value(*pieces[0], kEffectsMoveDir), 99);
    EXPECT_EQ(value(*pieces[0], kEffectsGravity), -699);
    EXPECT_FLOAT_EQ(s.get_scaled_width(), 15.625f);
    EXPECT_FLOAT_EQ(s.get_scaled_height(), 15.625f);
    tick();
    EXPECT_EQ(s.get_scaled_width(), 0.0f);
    EXPECT_FALSE(is_destroyed(s));
    tick();
    EXPECT_TRUE(is_destroyed(s));
    EXPECT_EQ(plays(12), 1) << "the shrink sound plays once";
    EXPECT_EQ(level_frame::TestSoundBank::heard(12), (level_frame::TestSoundBank::Heard{12, 0.5, -8}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(12), sound_pan(frames, s.exact_x))
        << "from the segment";
    EXPECT_EQ(showing("Default", 44).size(), 3u);
}

// At clock 30 a chain head adds one head 212 pixels to its right, on its
// layer; heads due together all stop being heads, but only the first adds
// one; a head at or past the view's right edge stops the chain, and a
// plain segment never adds one.
TEST_F(RzEruptionsTest, AChainRunsRightToTheViewsEdge) {
    Sprite& head = running_segment(400, 28, 1);
    Sprite& other_head = running_segment(600, 28, 1);
    Sprite& at_edge = running_segment(1280, 28, 1);
    Sprite& plain = running_segment(800, 28);
    // Until clock 35 each segment trembles to r(5) - 2 degrees, drawn in
    // the list's order: the first at the top, the second at the bottom.
    random_seed = level_frame::seed_for({{5, 4}, {5, 0}});
    tick();
    EXPECT_EQ(head.get_angle(), kept_angle(2));
    EXPECT_EQ(other_head.get_angle(), kept_angle(-2));
    EXPECT_EQ(effects_of(kEruptionSegmentEffect).size(), 4u) << "not due yet";
    tick();
    EXPECT_EQ(value(head, kEruptionChainHead), 0);
    EXPECT_EQ(value(other_head, kEruptionChainHead), 0);
    EXPECT_EQ(value(at_edge, kEruptionChainHead), 1);
    EXPECT_EQ(value(plain, kEruptionChainHead), 0);
    const std::vector<Sprite*> segments = effects_of(kEruptionSegmentEffect);
    ASSERT_EQ(segments.size(), 5u);
    const Sprite& next = *segments.back();
    EXPECT_EQ(next.get_x(), 612);
    EXPECT_EQ(next.get_y(), kFloor);
    EXPECT_EQ(value(next, kEruptionChainHead), 1);
    EXPECT_EQ(value(next, kEruptionClock), 0);
    EXPECT_FALSE(next.is_visible());
    EXPECT_EQ(layer_index_of(next), kLayerFront);
}

// Hurt only while not yet shrinking, within 0.45 of its width either side,
// and only a player lower than its top plus 32.
TEST_F(RzEruptionsTest, ASegmentHurtsAPlayerStandingInItUntilItShrinks) {
    struct Case {
        const char* what;
        double dx;
        double below_top;
        double stage;
        bool hurts;
    };
    for (const Case c : {Case{"standing in it", 28, 33, 1, true}, Case{"beside it", 29, 33, 1, false},
                         Case{"jumping over it", 0, 32, 1, false}, Case{"while it shrinks", 0, 33, 2, false}}) {
        SCOPED_TRACE(c.what);
        Sprite& s = running_segment(400, 40);
        set_value(s, kEruptionStage, c.stage);
        s.set_width(64);
        s.set_height(64);
        player().set_position(400 + c.dx, s.get_box_edge(1) + c.below_top);
        tick();
        EXPECT_EQ(player_hits(15).size(), c.hurts ? 1u : 0u);
        clear_effects();
    }
}

// An image of no width has no proportions: the height stays as it was
// through the growth and the shrink.
TEST_F(RzEruptionsTest, AnImageWithoutWidthKeepsItsHeight) {
    static ImageData zero_wide;
    zero_wide.width = 0;
    zero_wide.height = 32;
    Sprite& s = segment(400);
    s.image_lookup = [](int) { return &zero_wide; };
    const float height = s.get_scaled_height();
    tick();
    EXPECT_EQ(value(s, kEruptionStage), 1) << "grown at once, having no width to grow";
    EXPECT_EQ(s.get_scaled_height(), height);
    ticks(60);
    EXPECT_GE(value(s, kEruptionClock), 60) << "shrinking";
    EXPECT_EQ(s.get_scaled_height(), height);
}

}  // namespace rz_eruptions_test
