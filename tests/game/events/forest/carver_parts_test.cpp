/*
 * Drives the carver's part placement one tick at a time and checks where its parts, effects and
 * sounds end up, then does the same for the marker step. A test makes parts in a chosen state,
 * sets the fight's keys or the shared body text, runs a tick and reads the sprites back. Random
 * results are pinned by seeding the global random_seed just before the tick, so the expected
 * values depend on the order in which the step draws. State carries over between ticks within a
 * test, so many checks rely on the runs before them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/forest/carver_stage_fixture.h"

namespace carver_parts_test {

using carver_stage_test::CarverStageFixture;

// Adds a one-tick runner, two ways of making a part and a replay check for puffs to the stage
// fixture. The fixture's constructor has already set the fight's keys, so a test only writes the
// keys it changes.
class CarverPartsTest : public ::testing::Test, public CarverStageFixture {
public:
    void run() {
        // The commit has to follow the step: puffs made by the placement join the effects list
        // there, and the loop count and frame time move on for the next tick.
        run_carver_part_placement(frames);
        commit();
    }
    // A part on a target of its own: easing and turn rate 0 snap it.
    Sprite* placed(double kind, double x, double y, double heading) {
        // The sprite is made at whole pixels, but the target keeps its fraction, which the
        // rounding checks need.
        Sprite* p = part(kind, x, y);
        set_value(*p, kCarverPartPlaceX, x);
        set_value(*p, kCarverPartPlaceY, y);
        set_value(*p, kCarverPartHeading, heading);
        return p;
    }
    // A part that no target moves: only its own rule places it.
    Sprite* riding(double kind, double role, double x, double y) {
        Sprite* p = part(kind, x, y);
        // The role is what sets these apart from placed parts. Tests pass a wheel role to pick a
        // place within a wheel group, and 5 elsewhere.
        set_value(*p, kCarverPartRole, role);
        return p;
    }
    // The text is a comma-separated list of part kind, x, y and angle, such as "8,3500,1088,0".
    // Writing it by hand stands in for a main body, because without one the placement reads the
    // text that is already there.
    void body_text(const std::string& text) { global_value(frames, kGlobalValueScratch24).set_string(text); }
    std::string body_text() { return global_value(frames, kGlobalValueScratch24).get_string(); }
    // A hand's pat's or an arm's clank's two puffs, replayed from the seed
    // the tick drew from (its sound's rate r(450) first): each r(70) about
    // (x, y) on Front, smoke `size` times a plain effect, rising at
    // 50 + r(speed_range).
    void expect_hit_puffs(std::uint32_t seed, int speed_range, double x, double y, int first_speed, float size) {
        // Replaying overwrites random_seed, so call this after the tick under test and before more
        // puffs are made. The draws must stay in the order rate, then speed, y and x for each
        // puff; swapping two of them shifts every later value. A place draw runs from 0 to 69,
        // which puts a puff between 35 left of x and 34 right of it.
        random_seed = seed;
        random(450);
        const std::vector<Sprite*> puffs =
            level_frame::live_instances(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == 0; });
        // A failed assert leaves only this helper, and the calling test goes on.
        ASSERT_EQ(puffs.size(), 2u);
        for (const Sprite* puff : puffs) {
            const int speed = 50 + random(speed_range);
            const int dy = random(70);
            const int dx = random(70);
            EXPECT_EQ(puff->exact_x, std::trunc(x - 35 + dx));
            EXPECT_EQ(puff->exact_y, std::trunc(y - 35 + dy));
            EXPECT_EQ(layer_index_of(*puff), kLayerFront);
            EXPECT_TRUE(puff->is_animation("Smoke 2"));
            EXPECT_FLOAT_EQ(puff->get_scaled_width(), size * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(puff->get_scaled_height(), size * object_type(kEffectsList).height);
            EXPECT_EQ(value(*puff, kEffectsMoveDir), -90);
            EXPECT_EQ(value(*puff, kEffectsMoveSpeed), speed);
        }
        // Ties the replay to a known number: with a speed range of 100 and a top draw of 99 the
        // first puff rises at 50 + 99 = 149.
        EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), first_speed);
    }
};

// ---------------------------------------------------------------------------
// Placement.

TEST_F(CarverPartsTest, APlacedPartSnapsOrEasesToItsTargetAndTurnsToItsHeading) {
    // Made at (0, 0) and then given a distant target, so that reaching it in one tick proves the
    // snap. The tilt is added to the heading: 40 + 5 = 45.
    Sprite* snapping = placed(kCarverExhaust, 0, 0, 40);
    set_value(*snapping, kCarverPartPlaceX, 310.4);
    set_value(*snapping, kCarverPartPlaceY, 220.5);
    set_value(*snapping, kCarverPartTilt, 5);
    Sprite* easing = placed(kCarverExhaust, 100, 100, 90);
    // The eased position is kept in these two values apart from the sprite's own. With 60 pixels
    // to go and an easing of 6, one tick at a sixtieth of a second covers 60 * 6 / 60 = 6 pixels.
    // The turn works alike: 90 * 3 / 60 = 4.5 degrees.
    set_value(*easing, kCarverPartAtX, 100);
    set_value(*easing, kCarverPartAtY, 100);
    set_value(*easing, kCarverPartPlaceX, 160);
    set_value(*easing, kCarverPartEasing, 6);
    set_value(*easing, kCarverPartTurnRate, 3);
    run();
    EXPECT_EQ(snapping->exact_x, 310);
    EXPECT_EQ(snapping->exact_y, 221) << "halves up";
    EXPECT_FLOAT_EQ(snapping->get_angle(), 45);
    EXPECT_NEAR(value(*easing, kCarverPartAtX), 100 + 60 * 6.0 / 60, 1e-9);
    EXPECT_EQ(easing->exact_x, 106);
    EXPECT_NEAR(easing->get_angle(), 90 * 3.0 / 60, 1e-3) << "a share of the angle left";
}

// Act 502 is the first value that counts as the crash. The same parts are run at 502 and then at
// 501, so both sides of the boundary are checked.
TEST_F(CarverPartsTest, FromTheCrashTheLateTiltCountsAndTheBodyAndWheelsAreLeftAlone) {
    Sprite* exhaust = placed(kCarverExhaust, 300, 300, 10);
    set_value(*exhaust, kCarverPartLateTilt, 7);
    Sprite* body = placed(kCarverMainBody, 500, 500, 0);
    // The target is 400 pixels from where the body stands, so a body that was still being placed
    // could not pass for one left alone.
    set_value(*body, kCarverPartPlaceX, 900);
    Sprite* wheel = placed(kCarverFirstWheel, 700, 700, 0);
    set_value(*wheel, kCarverPartPlaceX, 900);
    w.set(kAct, 502);
    run();
    // The exhaust heads the way the body points.
    EXPECT_FLOAT_EQ(exhaust->get_angle(), static_cast<float>(value(*exhaust, kCarverPartHeading) + 7));
    EXPECT_EQ(body->exact_x, 500);
    EXPECT_EQ(wheel->exact_x, 700);
    // One step below the boundary the same targets take effect at once, and the late tilt drops
    // out of the exhaust's angle.
    w.set(kAct, 501);
    run();
    EXPECT_EQ(body->exact_x, 900);
    EXPECT_EQ(wheel->exact_x, 900);
    EXPECT_FLOAT_EQ(exhaust->get_angle(), static_cast<float>(value(*exhaust, kCarverPartHeading)));
}

TEST_F(CarverPartsTest, TheWheelsAndTheBodyTrembleUntilTwentyShoves) {
    Sprite* wheel = placed(kCarverFirstWheel, 700, 700, 0);
    Sprite* body = placed(kCarverMainBody, 500, 500, 0);
    for (int i = 0; i < 20; ++i) {
        run();
        // The draw is one of eleven values, so the shake moves in tenths from -0.5 to 0.5. The
        // body's shake has the same spread around -5, which gives -5.5 to -4.5.
        const double shake = value(*wheel, kCarverPartSpin);
        EXPECT_GE(shake, -0.5f);
        EXPECT_LE(shake, 0.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(shake * 10), std::round(static_cast<float>(shake * 10)));
        EXPECT_GE(value(*body, kCarverPartSpin), -5.5f);
        EXPECT_LE(value(*body, kCarverPartSpin), -4.5f);
    }
    // The wheel's draw, then the body's, at the top of their range.
    random_seed = level_frame::seed_for({{11, 10}, {11, 10}});
    run();
    EXPECT_FLOAT_EQ(value(*wheel, kCarverPartSpin), 0.5f);
    EXPECT_FLOAT_EQ(value(*body, kCarverPartSpin), -4.5f);
    // Twenty is the first count that stops the trembling. The last shake is kept, not set back to
    // zero.
    w.set(kShoves, 20);
    const double kept = value(*body, kCarverPartSpin);
    run();
    EXPECT_EQ(value(*body, kCarverPartSpin), kept);
}

TEST_F(CarverPartsTest, PartsRideOnTheMainBodyThroughTheTargetTextWhichStaysWithoutABody) {
    Sprite* body = placed(kCarverMainBody, 500, 400, 0);
    body->set_angle(30.5f);
    // An image whose point 2 stands apart from its other points.
    ImageData pointed = *body->image;
    pointed.action_points[2] = ImagePoint{5, 7};
    body->image = &pointed;
    Sprite* blade = riding(kCarverBlade, 5, 0, 0);
    Sprite* hand = riding(kCarverHand, 5, 0, 0);
    Sprite* segment = riding(kCarverLastSegment, 5, 0, 0);
    Sprite* exhaust = riding(kCarverExhaust, 5, 0, 0);
    // Read before the run, while the body still stands at the angle of 30.5 that the parts are
    // expected to pick up.
    const int point0_x = body->get_image_point_x(0);
    const int point2_x = body->get_image_point_x(2);
    const int point2_y = body->get_image_point_y(2);
    const int point3_x = body->get_image_point_x(3);
    const int point3_y = body->get_image_point_y(3);
    run();
    EXPECT_EQ(value(*blade, kCarverPartPlaceX), point0_x);
    EXPECT_EQ(value(*blade, kCarverPartHeading), 30.5);
    EXPECT_EQ(value(*hand, kCarverPartHeading), 30.5);
    EXPECT_EQ(value(*hand, kCarverPartPlaceX), point2_x) << "the hand on point 2";
    EXPECT_EQ(value(*hand, kCarverPartPlaceY), point2_y);
    EXPECT_EQ(value(*segment, kCarverPartHeading), 30.5);
    EXPECT_EQ(value(*exhaust, kCarverPartPlaceY), point3_y);
    // Each request overwrites the text, so what remains is the exhaust's, made last: its kind 8,
    // then point 3 and the body's angle.
    EXPECT_EQ(body_text(), "8," + std::to_string(point3_x) + "," + std::to_string(point3_y) + ",30.5");
    // Without a body the calls repeat the last text, read back by tokens.
    body->destroy();
    commit();
    frames.process_destroy_queue();
    // The blade, hand and segment take the place from this text whatever kind it names. The
    // exhaust alone looks for its own kind, so with 7 in front it keeps its old target.
    body_text("7,11,22,33.25");
    run();
    EXPECT_EQ(body_text(), "7,11,22,33.25");
    EXPECT_EQ(value(*blade, kCarverPartPlaceX), 11);
    EXPECT_EQ(value(*blade, kCarverPartHeading), 33.25);
    EXPECT_EQ(value(*hand, kCarverPartPlaceY), 22);
    EXPECT_EQ(value(*segment, kCarverPartPlaceX), 11);
    EXPECT_EQ(value(*exhaust, kCarverPartPlaceX), point3_x) << "kind 8 is not in the text";
}

// ---------------------------------------------------------------------------
// The hit flash.

TEST_F(CarverPartsTest, TheMachineFlashesRedWhileTheCarverIsJustHitAndTheCarverRidesOnItsBlade) {
    Sprite* blade = riding(kCarverBlade, 5, 800, 600);
    Sprite* other = riding(kCarverExhaust, 5, 100, 100);
    Sprite* c = carver(0, 0);
    // A known height makes the offset below the blade's point a round 32.
    c->set_height(64);
    // ("vulnerable", red)
    const struct {
        double vulnerable;
        bool red;
    } cases[] = {{-15, true}, {-24.9, true}, {-25, false}, {-14.9, false}, {1, false}};
    // The shake's y, then its x, at the top of their range.
    const std::uint32_t seed = level_frame::seed_for({{17, 16}, {17, 16}});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.vulnerable);
        // A red case leaves the blade 8 pixels off, so it is put back before the next one. The
        // point is read before the run because the carver is set on it before the blade shakes.
        blade->set_position(800, 600);
        random_seed = seed;
        const int point_x = blade->get_image_point_x(0);
        const int point_y = blade->get_image_point_y(0);
        set_value(*c, kNpcVulnerable, k.vulnerable);
        run();
        EXPECT_EQ(c->exact_x, point_x);
        EXPECT_EQ(c->exact_y, point_y + 32) << "on the blade's point 0, half its height down";
        // Red shows as green dropping to 0 while red stays at 255. The window is above -25 and up
        // to -15: -24.9 and -15 flash, -25 and -14.9 do not.
        EXPECT_EQ(other->blend_color.g, k.red ? 0 : 255);
        EXPECT_EQ(other->blend_color.r, 255);
        EXPECT_LE(std::abs(blade->exact_x - 800), 8);
        EXPECT_LE(std::abs(blade->exact_y - 600), 8);
        if (k.red) {
            EXPECT_EQ(blade->exact_x, 808) << "shaken 8 right";
            EXPECT_EQ(blade->exact_y, 608) << "and 8 down";
        } else {
            EXPECT_EQ(blade->exact_x, 800) << "still blades";
        }
    }
    set_value(*c, kNpcHealth, 0);
    // -20 lies well inside the flashing window, so only the health of 0 can be what keeps the part
    // white.
    set_value(*c, kNpcVulnerable, -20);
    run();
    EXPECT_EQ(other->blend_color.g, 255) << "a beaten carver does not flash";
}

TEST_F(CarverPartsTest, FromTheLastShoveTheTintIsLeftAndWithoutTheProgressKeyTheCarverIsParked) {
    Sprite* other = riding(kCarverExhaust, 5, 100, 100);
    // Tinted by hand beforehand, since a white part would look the same whether the step skipped
    // it or reset it.
    tint_with(*other, Color{255, 0, 0, 255});
    Sprite* c = carver(0, 0);
    w.set(kShoves, 22);
    run();
    EXPECT_EQ(other->blend_color.g, 0) << "not made white again";
    EXPECT_EQ(c->exact_x, 0);
    w.set(kShoves, 0);
    // The shoves go back to 0 first, so the missing key is the only reason left for the parking.
    // Only x is moved; y stays at 0.
    progress(frames).remove(kForestCarver);
    run();
    EXPECT_EQ(c->exact_x, -200);
    EXPECT_EQ(c->exact_y, 0);
}

// ---------------------------------------------------------------------------
// Wheel groups.

TEST_F(CarverPartsTest, AWheelGroupHangsOnItsBaseAndAGroupWithoutOneTakesTheCursorLeft) {
    // Its role is left unset, which makes it the base that the rest of its kind hang on. The group
    // differs by role, while the orphan differs by kind and so has no base.
    Sprite* base = placed(kCarverFirstWheel, 1000, 1000, 0);
    Sprite* cap = riding(kCarverFirstWheel, kCarverWheelCap, 0, 0);
    Sprite* link = riding(kCarverFirstWheel, kCarverWheelLink, 0, 0);
    Sprite* end = riding(kCarverFirstWheel, kCarverWheelLinkEnd, 0, 0);
    Sprite* on0 = riding(kCarverFirstWheel, kCarverWheelOnPoint0, 0, 0);
    set_value(*on0, kCarverPartTilt, 10);
    Sprite* on2 = riding(kCarverFirstWheel, kCarverWheelOnPoint2, 0, 0);
    Sprite* orphan = riding(kCarverFirstWheel + 1, kCarverWheelCap, 0, 0);
    run();
    // Read after the run, because the base's own angle is settled in the same tick before its
    // group follows.
    const double a = base->get_angle();
    EXPECT_EQ(cap->exact_x, 1000);
    EXPECT_FLOAT_EQ(cap->get_angle(), static_cast<float>(a));
    EXPECT_EQ(value(*link, kCarverPartHeading), static_cast<float>(a));
    // The end sits one link length from the base along the base's angle, so the link has to be
    // placed and sized first.
    EXPECT_NEAR(end->exact_x, 1000 + cos_degrees(a) * link->get_scaled_width(), 1e-3);
    EXPECT_NEAR(end->exact_y, 1000 + sin_degrees(a) * link->get_scaled_width(), 1e-3);
    EXPECT_EQ(on0->exact_x, base->get_image_point_x(0));
    // Adding 360 before the wrap keeps a negative angle from giving a negative result: 355 becomes
    // 725 and wraps to 5.
    EXPECT_NEAR(on0->get_angle(), std::fmod(a + 10 + 360, 360), 1e-3);
    EXPECT_EQ(on2->exact_y, base->get_image_point_y(2));
    EXPECT_EQ(orphan->exact_x, on2->exact_x) << "the last cursor";
    // The placement walks the wheel kinds with this shared global and leaves it at the last one,
    // so a value put there before a run is gone afterwards.
    EXPECT_EQ(global(frames, kGlobalCounter), kCarverLastWheel);
    // From the crash on the groups are left where they are.
    w.set(kAct, 502);
    base->set_position(0, 0);
    cap->set_position(5, 5);
    run();
    EXPECT_EQ(cap->exact_x, 5);
}

// ---------------------------------------------------------------------------
// Hands and arm segments.

TEST_F(CarverPartsTest, AHandPastTheArenaEdgeIsHeldOnItWithOneWallHitPerContact) {
    Sprite* hand = placed(kCarverHand, 0, 0, 0);
    // With no body present, this text sends the hand to x 3500, far past the limit 1000 pixels
    // right of x 1920.
    body_text("8,3500,1088,0");
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {29});
    // The thump's rate and the first puff's speed drawn at their tops; the
    // puffs' places replayed from there (speed, y, x for each).
    const std::uint32_t seed = level_frame::seed_for({{450, 449}, {100, 99}});
    random_seed = seed;
    run();
    EXPECT_EQ(hand->exact_x, 1920 + 1000);
    EXPECT_EQ(hand->exact_y, 1088);
    // This key remembers the contact. While it is set, further ticks at the edge make no new hit.
    EXPECT_TRUE(w.has(kHandPat1));
    EXPECT_EQ(effects_with(0), 2) << "two puffs";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.849, -5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(29), sound_pan(frames, 1920 + 1000)) << "from the hand";
    EXPECT_EQ(value(*view_camera, kScrollShake), 8);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 10);
    expect_hit_puffs(seed, 100, 1920 + 1000, 1088, 149, 2.5f);
    // Cleared so that the hit without the progress key, further down, can be seen to leave the
    // shake at 0.
    set_value(*view_camera, kScrollShake, 0);
    run();
    EXPECT_EQ(effects_with(0), 2) << "still at the edge: no second hit";
    // Contact ends at a shorter distance than it begins. At 2910 the hand is 990 from x 1920 and
    // the key stays; at 2890 it is 970 and the key goes. The gap keeps a hand hovering at the edge
    // from hitting again and again.
    body_text("8,2910,1088,0");
    run();
    EXPECT_TRUE(w.has(kHandPat1)) << "inside 1000 but not yet inside 980";
    body_text("8,2890,1088,0");
    run();
    EXPECT_FALSE(w.has(kHandPat1));
    // Without the progress key the hit only smokes.
    progress(frames).remove(kForestCarver);
    // Any count but 0 would do here: it makes the reset on a hit without the progress key visible.
    w.set(kHandHits, 7);
    body_text("8,3500,1088,0");
    run();
    EXPECT_EQ(effects_with(0), 4);
    EXPECT_EQ(value(*view_camera, kScrollShake), 0);
    EXPECT_EQ(w.number(kHandHits), 0);
    // From the crash on hands are no longer held.
    w.set(kAct, 502);
    run();
    EXPECT_EQ(hand->exact_x, 3500);
}

TEST_F(CarverPartsTest, SegmentsCloseInOnTheHandAndPointAtItOnlyWhileTheCarverMoves) {
    Sprite* hand = riding(kCarverHand, 5, 1400, 1000);
    hand->set_angle(20);
    Sprite* ornament = riding(kCarverOrnament, 5, 0, 0);
    Sprite* segment = riding(kCarverFirstSegment, 5, 1000, 1000);
    // The follow share is the part of the distance to the hand covered in a tick: 400 * 0.25 = 100
    // pixels.
    set_value(*segment, kCarverSegmentFollow, 0.25);
    segment->set_angle(90);
    run();
    EXPECT_EQ(ornament->exact_x, 1400);
    EXPECT_FLOAT_EQ(ornament->get_angle(), 20);
    EXPECT_EQ(layer_index_of(*ornament), kLayerFront);
    EXPECT_FLOAT_EQ(segment->get_scaled_width(), 2.0f * segment->get_image_width());
    EXPECT_FLOAT_EQ(segment->get_angle(), 90) << "\"speed\" 0: the angle is kept";
    // The step goes along the segment's angle, not towards the hand. At 90 degrees that is
    // straight down, so y changes although the hand lies to the right.
    EXPECT_NEAR(segment->exact_y, 1100, 1e-9) << "a quarter of 400 along its own angle";
    EXPECT_EQ(global(frames, kGlobalScratch19), value(*hand, kCarverHandReach));
    w.set(kSpeedKey, -10);
    // Put back at the start so the distance is 400 again. This time the segment turns to the hand
    // first and moves afterwards, so the 100 pixels go into x.
    segment->set_position(1000, 1000);
    run();
    EXPECT_FLOAT_EQ(segment->get_angle(), 0);
    EXPECT_NEAR(segment->exact_x, 1100, 1e-9);
}

// ---------------------------------------------------------------------------
// Reaching arms.

class CarverArmTest : public CarverPartsTest {
protected:
    // The animation frame is what marks a part as an arm or a tip. The second tip has the right
    // frame but another kind, so it must not follow this arm.
    CarverArmTest() {
        arm = riding(kCarverExhaust, 5, 1000, 1000);
        arm->force_frame(kCarverArmFrame);
        tip = riding(kCarverExhaust, 5, 0, 0);
        tip->force_frame(kCarverArmTipFrame);
        other_tip = riding(kCarverBlade, 5, 0, 0);
        other_tip->force_frame(kCarverArmTipFrame);
    }
    void holding(double target_x, double target_y) {
        // Set-up value 3 is where the set-up ends, so the arm keeps the target given here instead
        // of choosing its first one.
        set_value(*arm, kCarverArmSetUp, 3);
        set_value(*arm, kCarverArmExtending, 0);
        set_value(*arm, kCarverArmTargetX, target_x);
        set_value(*arm, kCarverArmTargetY, target_y);
    }
    Sprite* arm = nullptr;
    Sprite* tip = nullptr;
    Sprite* other_tip = nullptr;
};

// Set-up takes one step per tick and stops at 3. The first tick leaves the target at 0, and the
// second puts it 32 pixels straight above the arm.
TEST_F(CarverArmTest, TheArmTakesItsFirstTargetAQuarterTurnOffOnItsSecondTick) {
    run();
    EXPECT_EQ(value(*arm, kCarverArmSetUp), 1);
    EXPECT_EQ(value(*arm, kCarverArmTargetX), 0);
    run();
    EXPECT_EQ(value(*arm, kCarverArmSetUp), 2);
    EXPECT_NEAR(value(*arm, kCarverArmTargetX), 1000, 1e-9);
    EXPECT_NEAR(value(*arm, kCarverArmTargetY), 1000 - 32, 1e-9);
    run();
    run();
    EXPECT_EQ(value(*arm, kCarverArmSetUp), 3) << "and stays there";
}

TEST_F(CarverArmTest, AnExtendingArmGrowsUntilItReachesThenClanksAndHolds) {
    // The target is 100 pixels away. From 32 the arm grows by 1600 / 60, about 26.7, per tick:
    // 58.7, 85.3, then 112, so the third tick is the first to pass it.
    holding(1100, 1000);
    set_value(*arm, kCarverArmExtending, 1);
    run();
    EXPECT_NEAR(arm->get_scaled_width(), 32 + 1600.0 / 60, 1e-3);
    EXPECT_EQ(value(*arm, kCarverArmExtending), 1);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {29});
    // The clank's rate and the first puff's speed drawn at their tops; the
    // puffs' places replayed from there (speed, y, x for each).
    const std::uint32_t seed = level_frame::seed_for({{450, 449}, {300, 299}});
    for (int i = 0; i < 2; ++i) {
        // Seeded before both ticks, so the one that reaches the target draws from the known seed.
        random_seed = seed;
        run();
    }
    EXPECT_EQ(value(*arm, kCarverArmExtending), 0) << "past 100 pixels";
    EXPECT_EQ(effects_with(0), 2) << "two puffs at the grip";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 3.149, -15}}));
    // The grip: the arm's end as it reached, three ticks' growth out.
    const double grip_x = 1000 + 32 + 3 * 1600.0 / 60, grip_y = 1000;
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(29), sound_pan(frames, grip_x)) << "from the grip";
    expect_hit_puffs(seed, 300, grip_x, grip_y, 349, 1);
    const double length = arm->get_scaled_width();
    // A holding arm closes a quarter of the gap per tick: a length of 100 with the target 300 away
    // would become 150.
    set_value(*arm, kCarverArmTargetX, 1300);
    run();
    EXPECT_NEAR(arm->get_scaled_width(), length + (300 - length) * 15 / 60, 1e-3) << "the length follows";
    EXPECT_EQ(effects_with(0), 2);
    // The tip parts of its kind sit 64 pixels short of its end.
    EXPECT_NEAR(tip->exact_x, 1000 + arm->get_scaled_width() - 64, 1e-3);
    EXPECT_FLOAT_EQ(tip->get_angle(), 90);
    EXPECT_EQ(other_tip->exact_x, 0);
}

TEST_F(CarverArmTest, StretchedTooFarTheArmLetsGoPausesAndReachesToOneSide) {
    // ("speed", side drawn as 1, global 0 at a standstill: the new target's
    // direction range)
    const struct {
        double speed, lowest, highest;
    } cases[] = {{-10, 90 + 55, 90 + 80}, {10, 90 - 180 + 55, 90 - 180 + 80}, {0, 45, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // The previous case leaves the arm shrunken and pausing for a new reach, so position,
        // width and state are set up afresh. A target 400 pixels off is what makes the arm let go.
        arm->set_position(1000, 1000);
        arm->set_width(300);
        holding(1400, 1000);
        set_value(*arm, kCarverPartHeading, 90);
        w.set(kSpeedKey, c.speed);
        random_seed = level_frame::seed_for({{2, 1}});  // the side drawn at its top
        run();
        EXPECT_EQ(value(*arm, kCarverArmSide), 1);
        EXPECT_EQ(value(*arm, kCarverArmExtending), 1);
        EXPECT_NEAR(value(*arm, kCarverArmPause), 2, 1e-9) << "the pause counts on the tick it starts";
        set_value(*arm, kCarverArmSide, 1);
        for (int i = 0; i < 6; ++i) {
            // Set again before each run, because a run leaves the last wheel kind in this global.
            // An arm at a standstill takes its new direction from it.
            set_global(frames, kGlobalCounter, 45);
            // The last tick picks the target, its turn drawn at the top.
            if (i == 5) random_seed = level_frame::seed_for({{26, 25}});
            run();
        }
        EXPECT_EQ(value(*arm, kCarverArmPause), 0);
        EXPECT_LT(arm->get_scaled_width(), 300) << "shrinking toward 64";
        const double g = degrees_atan2(value(*arm, kCarverArmTargetY) - 1000, value(*arm, kCarverArmTargetX) - 1000);
        const double reach = point_distance(1000, 1000, value(*arm, kCarverArmTargetX), value(*arm, kCarverArmTargetY));
        EXPECT_NEAR(reach, 32 * 3.5, 1e-6);
        // Directions may differ by whole turns, so the difference is wrapped to within half a
        // turn. For a lowest of -35, a direction of 350 gives 385, which wraps to 25.
        const double off = std::remainder(g - c.lowest, 360.0);
        EXPECT_GE(off, -1e-6);
        EXPECT_NEAR(off, c.highest - c.lowest, 1e-6) << "at the far end of the turn";
    }
}

// ---------------------------------------------------------------------------
// Markers.

TEST_F(CarverPartsTest, TheMarkerPointsAtThePlaceNearestThePlayerAndBobs) {
    Sprite* marker = effect(kCarverMarkerEffect, -100, 0);
    marker->set_visible(false);
    // Starts away from the expected 6, so the check shows that the step updates it. The marker
    // then stands 16 plus this value above the part: 300 - 16 - 6 = 278.
    set_value(*marker, kEffectsVariable, 70);
    auto place = [&](double x, double y, double kind) {
        Sprite* p = make(kObject162List, static_cast<int>(x), static_cast<int>(y));
        set_value(*p, kObject162Kind, kind);
        return p;
    };
    // The box is the nearest place, only 100 pixels from the player, but its kind is passed over.
    // Of the two parts, the one at 900 is nearer than the one at 1500.
    place(600, 400, kKindLiftableBox);
    place(900, 300, kKindPart);
    place(1500, 300, kKindPart);
    move_player(500, 400);
    w.set(kBehave, 2);
    // 399 is the last value at which the marker is shown; the second half of the test uses 400 to
    // check the other side.
    w.set(kAdd, 399);
    auto run_marker = [&] {
        // The marker step works on the current selection, so the effects are narrowed to markers
        // before it is called.
        select_where(frames, kEffectsList, value_equals(kEffectsType, kCarverMarkerEffect),
                     [&] { run_carver_marker(frames); });
    };
    run_marker();
    EXPECT_TRUE(marker->is_visible());
    EXPECT_EQ(value(*marker, kEffectsVariable), 6);
    EXPECT_EQ(marker->exact_x, 900);
    EXPECT_EQ(marker->exact_y, 300 - 16 - 6);
    // Shown only during the wind-up; with no place it stays where it is.
    marker->set_visible(false);
    w.set(kAdd, 400);
    remove_all({kObject162List});
    // Moved off the part's place, since a marker still standing there would not show whether the
    // step had left it alone.
    marker->set_position(-100, 0);
    run_marker();
    EXPECT_FALSE(marker->is_visible());
    EXPECT_EQ(marker->exact_x, -100);
}

}  // namespace carver_parts_test
