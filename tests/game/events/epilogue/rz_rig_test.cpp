// The attacker's rig: the centre's bob and sway, the parts eased into place
// and turned, the mounted parts, the two hit boxes and their hurt flashes,
// the reaching parts' reach and the tether.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/game/events/epilogue/rz_fixture.h"

namespace rz_rig_test {

using rz_test::kFloor;
using rz_test::kSummonerX;

constexpr Color kWhite = Color::white();
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kLightBlue{14, 198, 254, 255};

// A colour's red, green and blue: tints keep the instance's alpha.
std::array<int, 3> rgb(const Color& c) { return {c.r, c.g, c.b}; }

// An angle as a sprite keeps it, in [0, 360).
float wrapped(double degrees) { return static_cast<float>(std::fmod(std::fmod(degrees, 360) + 360, 360)); }

// Each test builds only the parts it needs, runs pose_attacker_rig once or more and checks the
// result. The expected formulas divide degrees by 57.29577951308232 to get radians.
class RzRigTest : public rz_test::RzFixture {
protected:
    // The first tick has to come before the phase is set, because it sets up the fight. The tests
    // rely on that for the summoner's hit box, which they look up without placing. Phase 3 is
    // still before the break-up at 4.
    RzRigTest() { start_in_phase(3); }

    // One pose with ticks of dt seconds and the bob phase landing on
    // `phase` (so that "ra" is known).
    void pose_at(double phase, double dt) {
        frame_delta = dt;
        // The pose itself advances the bob phase by 60 degrees a second, so that step is taken off
        // beforehand. For pose_at(90, 0.25) the stored phase is 75 and the pose adds 15.
        w.set(kRzBobPhase, phase - 60 * dt);
        pose_attacker_rig(frames);
    }
    // Both read the store at the moment of the call, so an expected value built from them must be
    // worked out after the pose.
    double cx() { return w.number(kRzCentreX); }
    double cy() { return w.number(kRzCentreY); }
};

TEST_F(RzRigTest, TheCentreBobsTwiceAndSwaysOncePerPeriod) {
    w.set(kRzAnchorX, 700);
    w.set(kRzAnchorY, 300);
    pose_at(90, 0.25);
    EXPECT_EQ(cx(), 700);
    EXPECT_EQ(cy(), 300) << "the bob at 2 x 90 = 180 is exactly 0";
    EXPECT_DOUBLE_EQ(w.number(kRzSwayAngle), 8 * std::sin(90 / 57.29577951308232));

    // Here the doubled phase is 360, so the bob is back at about 0 while the sway crosses 0 for
    // the first time. That shows the two run at different rates.
    pose_at(180, 0.25);
    EXPECT_EQ(w.number(kRzSwayAngle), 0) << "the sway at 180 is exactly 0";
    EXPECT_DOUBLE_EQ(cy(), 300 + 12 * std::sin(360 / 57.29577951308232));

    // The stored phase starts at 360 and the step of 15 takes it to 375, which is kept as 15.
    pose_at(375, 0.25);
    EXPECT_EQ(w.number(kRzBobPhase), 15) << "the phase is kept below 360";
    EXPECT_DOUBLE_EQ(w.number(kRzSwayAngle), 8 * std::sin(375 / 57.29577951308232)) << "taken before the wrap";
}

// Rows two and three cross 0 in opposite directions. From 350 to 10 the short way is +20, so half
// of it lands on 360, which is 0. The last row is already on its target and must not move.
TEST_F(RzRigTest, APartEasesTowardItsPlaceAndTurnsTheShorterWay) {
    const struct {
        float angle;
        double target;
        float after;
    } cases[] = {{0, 90, 45}, {350, 10, 0}, {10, 350, 0}, {100, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Size scales the radius, so the part's place is 2 x 100 = 200 to the right of the centre
        // at 700. Easing by 0.3125 covers 62.5 of that.
        w.set(kRzSize, 2);
        w.set(kRzAnchorX, 700);
        Sprite& core = part(kAttackerCore, 1, 700, 300);
        set_value(core, kAttackerPartRadius, 100);
        set_value(core, kAttackerPartTurnExtra, c.target);
        set_value(core, kAttackerPartShake, 5);
        core.set_angle(c.angle);
        pose_at(180, 0.0625);
        // A sixteenth of a second eases by 5/16 of the way and turns by
        // half the angle left.
        EXPECT_DOUBLE_EQ(value(core, kAttackerPartX), 700 + 200 * 0.3125);
        // The part's own value keeps the fraction, 762.5, while the sprite is put on the rounded
        // pixel, 763. Easing goes on from the unrounded value.
        EXPECT_EQ(core.exact_x, std::floor(700 + 62.5 + 0.5));
        EXPECT_NEAR(value(core, kAttackerPartY), 300 + (cy() - 300) * 0.3125, 1e-9);
        EXPECT_NEAR(core.get_angle(), std::fmod(c.after + 5.0f, 360.0f), 1e-3) << "the shake is added";
        // No tick runs between the cases, so the queue is emptied by hand. Otherwise the old core
        // would still be in the list beside the next one.
        core.destroy();
        frames.process_destroy_queue();
    }
}

// The share of the angle turned is 8 times the frame time: half at a sixteenth of a second, all of
// it at an eighth. The target is read back after the pose.
TEST_F(RzRigTest, AnEighthOfASecondLandsOnTheTargetAngle) {
    Sprite& swing = part(kAttackerSwinging12, 1, 700, 300);
    swing.set_angle(30);
    pose_at(180, 0.125);
    EXPECT_FLOAT_EQ(swing.get_angle(), static_cast<float>(value(swing, kAttackerPartTurnExtra)));
}

// The mounted parts start at (0, 0), far from the anchor, and must match it after a single pose.
// So they are not eased, and they take the place the anchor has after its own move in that pose.
TEST_F(RzRigTest, TheMountedPartsRideTheAnchorPart) {
    Sprite& anchor = part(kAttackerAnchor, 1, 600, 250);
    set_value(anchor, kAttackerPartRadius, 110);
    set_value(anchor, kAttackerPartDirection, 17);
    set_value(anchor, kAttackerPartTurnExtra, 40);
    Sprite& seventh = part(kAttackerMounted7, 1, 0, 0);
    Sprite& sixth = part(kAttackerMounted6, 1, 0, 0);
    set_value(sixth, kAttackerPartTurnExtra, 200);
    pose_at(180, 1.0 / 60);
    EXPECT_EQ(seventh.get_x(), anchor.get_x());
    EXPECT_EQ(seventh.get_y(), anchor.get_y());
    EXPECT_FLOAT_EQ(seventh.get_angle(), anchor.get_angle());
    EXPECT_EQ(sixth.get_x(), anchor.get_x());
    EXPECT_EQ(sixth.get_y(), anchor.get_y());
    EXPECT_NE(sixth.get_angle(), anchor.get_angle()) << "part 6 keeps its own angle";
}

// In a tenth of a second the whole part swings 14 degrees, from 359 to 373, kept as 13. The
// damaged one swings 19, from 100 to 119, and its sideways offset has an amplitude of 128 instead
// of 64.
TEST_F(RzRigTest, TheSwingingPartsSwingFasterAndWiderOnceDamaged) {
    Sprite& whole = part(kAttackerSwinging11, 1);
    Sprite& damaged = part(kAttackerSwinging11, 1);
    set_value(whole, kAttackerPartSwing, 359);
    set_value(damaged, kAttackerPartSwing, 100);
    set_value(damaged, kAttackerPartDamaged, 1);
    pose_at(180, 0.1);
    EXPECT_NEAR(value(whole, kAttackerPartSwing), 359 + 14 - 360, 1e-9);
    EXPECT_NEAR(value(whole, kAttackerPartOffsetX), 64 * std::cos((359 + 14) / 57.29577951308232), 1e-9);
    const double u = 100 + 14 + 5;
    EXPECT_NEAR(value(damaged, kAttackerPartSwing), u, 1e-9);
    EXPECT_NEAR(value(damaged, kAttackerPartTurnExtra), std::sin((u - 90) / 57.29577951308232) * 20 + 30, 1e-9);
    EXPECT_NEAR(value(damaged, kAttackerPartOffsetX), 128 * std::cos(u / 57.29577951308232), 1e-9);
    EXPECT_NEAR(value(damaged, kAttackerPartOffsetY), 40 * std::sin(u / 57.29577951308232), 1e-9);
}

TEST_F(RzRigTest, TheHitBoxesFollowTheSummonerAndTheAttackerUntilTheBreakUp) {
    Sprite& summoner_box = *npcs_of(kSummonerHitBox)[0];
    summoner->set_position(1234, 500);
    Sprite& box = hit_box(kAttackerHitBox, 3000, 3750);
    w.set(kRzSize, 1.5);
    pose_at(180, 1.0 / 60);
    EXPECT_EQ(summoner_box.get_x(), 1234);
    EXPECT_EQ(summoner_box.get_y(), 500);
    // Before the break-up the box sits 130 x 1.5 = 195 pixels from the centre at 22 degrees, about
    // 181 right and 73 down.
    EXPECT_NEAR(box.exact_x, cx() + 1.5 * std::cos(22 / 57.29577951308232) * 130, 1e-9);
    EXPECT_NEAR(box.exact_y, cy() + 1.5 * std::sin(22 / 57.29577951308232) * 130, 1e-9);

    // Both poses land on bob phase 180, so the centre is the same again and the earlier place can
    // be checked with the same formula.
    w.set(kRzPhase, 4);
    pose_at(180, 1.0 / 60);
    EXPECT_NEAR(box.exact_x, cx() + 1.5 * std::cos(22 / 57.29577951308232) * 130, 1e-9) << "no core part: it stays";

    Sprite& core = part(kAttackerCore, 1, 640, 280);
    pose_at(180, 1.0 / 60);
    EXPECT_EQ(box.get_x(), core.get_x());
    EXPECT_EQ(box.get_y(), core.get_y());
    EXPECT_EQ(box.get_scaled_width(), 192);
    EXPECT_EQ(box.get_scaled_height(), 144);
    EXPECT_EQ(value(box, kNpcWidth), 192);
    EXPECT_EQ(value(box, kNpcHeight), 144);
}

TEST_F(RzRigTest, HurtWindowsFlashTheSummonersFigureAndTheAttackersParts) {
    Sprite& summoner_box = *npcs_of(kSummonerHitBox)[0];
    Sprite& box = hit_box(kAttackerHitBox, 3000, 3750);
    Sprite& anchor = part(kAttackerAnchor, 1);
    Sprite& seventh = part(kAttackerMounted7, 1);
    Sprite& core = part(kAttackerCore, 1);
    set_value(seventh, kAttackerPartDamaged, 1);
    // An odd colour that is neither white nor a flash tint, so that any write to the core's colour
    // would show.
    core.blend_color = Color{9, 9, 9, 255};
    const struct {
        double vulnerable;
        bool hurt;
    } cases[] = {{-10, true}, {-17, true}, {-24.9, true}, {-25, false}, {-9, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vulnerable);
        set_value(summoner_box, kNpcVulnerable, c.vulnerable);
        set_value(box, kNpcVulnerable, c.vulnerable);
        pose_at(180, 1.0 / 60);
        EXPECT_EQ(rgb(figure->blend_color), rgb(c.hurt ? kRed : kWhite));
        EXPECT_EQ(value(*summoner, kDemoShake), c.hurt ? 4 : 0);
        EXPECT_EQ(rgb(anchor.blend_color), rgb(c.hurt ? kRed : kWhite));
        EXPECT_EQ(rgb(seventh.blend_color), rgb(c.hurt ? kLightBlue : kWhite)) << "a damaged part flashes light blue";
    }
    EXPECT_EQ(rgb(core.blend_color), rgb(Color{9, 9, 9, 255})) << "only the anchor and part 7 flash";
}

// The reach closes 1/60 of the gap per pose toward a point 10 pixels past the image width, so it
// gets to the width in finite time instead of creeping up on it, and is then held there.
TEST_F(RzRigTest, AReachingPartGrowsToItsImageWidthAndStopsThere) {
    Sprite& reach = part(kAttackerReaching2, 1, 700, 300);
    const double width = reach.get_image_width();
    set_value(reach, kAttackerPartTurnAmplitude, 90);
    set_value(reach, kAttackerPartPhase, 20);
    set_value(reach, kAttackerPartPhaseSpeed, 100);
    set_value(reach, kAttackerPartReachDirection, 359.8);
    set_value(reach, kAttackerPartReachSpeed, 100);
    pose_at(180, 1.0 / 60);
    const double phase = 20 + 100.0 / 60 * 0.5;
    EXPECT_NEAR(value(reach, kAttackerPartPhase), phase, 1e-9);
    EXPECT_NEAR(value(reach, kAttackerPartTurn), 90 * std::sin(phase / 57.29577951308232), 1e-9);
    EXPECT_NEAR(reach.get_angle(), wrapped(value(reach, kAttackerPartTurn)), 1e-3) << "set, not eased";
    // The direction moves by 100 / 60 x 0.3 = 0.5, from 359.8 to 360.3, and is kept as 0.3.
    const double s = 359.8 + 100.0 / 60 * 0.3 - 360;
    EXPECT_NEAR(value(reach, kAttackerPartReachDirection), s, 1e-9) << "wrapped below 360";
    const double n = (width + 10) / 60;
    EXPECT_NEAR(value(reach, kAttackerPartReach), n, 1e-9);
    EXPECT_NEAR(reach.exact_x, std::floor(value(reach, kAttackerPartX) + 0.5) + std::cos(s / 57.29577951308232) * n,
                1e-9);

    for (int i = 0; i < 600; ++i) pose_attacker_rig(frames);
    EXPECT_EQ(value(reach, kAttackerPartReach), width) << "it stops on the width exactly";

    // From above, the aim is 10 pixels short of the width. The gap is 8 + 10 = 18, so one pose
    // takes off 18 / 60 = 0.3.
    set_value(reach, kAttackerPartReach, width + 8);
    pose_attacker_rig(frames);
    EXPECT_NEAR(value(reach, kAttackerPartReach), width + 8 - 18.0 / 60, 1e-9) << "a reach beyond shrinks back";
    for (int i = 0; i < 600; ++i) pose_attacker_rig(frames);
    EXPECT_EQ(value(reach, kAttackerPartReach), width);
}

// Segment b stands b/8 of the way along the line, so the eighth reaches the centre. Each lags the
// one before by 25 degrees, and its sideways wobble grows with b, from 3.5 pixels to 28.
TEST_F(RzRigTest, TheTetherRunsFromTheFigureToTheCentre) {
    std::vector<Sprite*> segments;
    for (int b = 1; b <= 8; ++b) segments.push_back(&part(kAttackerTether, b));
    Sprite& dropped = part(kAttackerTether, 3, 5, 5);
    set_value(dropped, kAttackerPartSwing, 1);
    set_value(*segments[7], kAttackerPartDamaged, 1);
    set_value(*segments[3], kAttackerPartDamaged, 1);
    w.set(kRzAnchorX, 800);
    w.set(kRzAnchorY, 300);
    // At bob phase 90 the bob is exactly 0, which keeps the centre's height a whole number.
    pose_at(90, 1.0 / 60);
    ASSERT_EQ(cy(), 300) << "a centre on whole pixels";
    const double fx = kSummonerX;
    const double fy = kFloor;
    const double dx = std::trunc(cx()) - fx;
    const double dy = std::trunc(cy()) - fy;
    for (int b = 1; b <= 8; ++b) {
        SCOPED_TRACE(b);
        const Sprite& s = *segments[b - 1];
        const double wobble = value(s, kAttackerPartPhase) - 25 * b;
        EXPECT_NEAR(value(s, kAttackerPartPhase), 3, 1e-9);
        EXPECT_NEAR(s.exact_x, fx + dx * b / 8 + b * 3.5 * std::sin(wobble / 57.29577951308232), 1e-3);
        EXPECT_NEAR(s.exact_y, fy + dy * b / 8, 1e-3);
        EXPECT_NEAR(s.get_angle(), wrapped(std::sin((wobble - 90) / 57.29577951308232) * 45 + b * 90), 1e-3);
        const double width = s.get_image_width() - 16 + 16 * b + std::sin(2 * wobble / 57.29577951308232) * 5;
        EXPECT_NEAR(s.get_scaled_width(), width, 1e-3);
        EXPECT_NEAR(s.get_scaled_height(), width * s.get_image_height() / s.get_image_width(), 1e-3);
    }
    // Red deepens along the tether: a damaged segment loses b x 31.875 of its green, all 255 at
    // the eighth.
    EXPECT_EQ(segments[7]->blend_color.g, 0) << "the damaged last segment is pure red";
    EXPECT_EQ(segments[3]->blend_color.g, 127) << "255 - 4 x 31.875, truncated";
    EXPECT_EQ(dropped.get_x(), 5) << "a dropped segment is out of the tether";
}

// The first segment starts from the figure at the floor, the second from the one 100 higher. Both
// add their share of the same distance, measured from the first figure to the centre.
TEST_F(RzRigTest, WithTwoFiguresTheSegmentsTakeTurnsAsBases) {
    Sprite& second = place(kFitzroyList, kSummonerX + 40, kFloor - 100);
    Sprite& one = part(kAttackerTether, 1);
    Sprite& two = part(kAttackerTether, 2);
    pose_at(90, 1.0 / 60);
    const double dy = std::trunc(cy()) - kFloor;
    EXPECT_NEAR(one.exact_y, kFloor + dy / 8, 1e-3);
    EXPECT_NEAR(two.exact_y, second.exact_y + dy * 2 / 8, 1e-3) << "length and direction from the first figure";
}

// The height normally follows from the width by the image's proportions, which would mean dividing
// by 0 here, so the 50 set beforehand must stay.
TEST_F(RzRigTest, ASegmentWhoseImageHasNoWidthKeepsItsHeight) {
    ImageData flat;
    flat.width = 0;
    flat.height = 32;
    Sprite& s = part(kAttackerTether, 1);
    s.set_height(50);
    s.image = &flat;
    pose_at(180, 1.0 / 60);
    EXPECT_EQ(s.get_scaled_height(), 50);
    // The sprite outlives this test body while flat does not, so the pointer is cleared before
    // flat goes out of scope.
    s.image = nullptr;
}

}  // namespace rz_rig_test
