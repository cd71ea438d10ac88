// The city boss's animation controller: the switch to the knock-down, the
// coast, the idle sway, the recovery, the head overlay hidden and the body
// target calmed.
#include "tests/game/events/stronghold_city/city_fixture.h"

namespace mother_animation_test {

using city_test::CityFixture;

// A fight past its start phases.
class AnimatedFight : public CityFixture {
public:
    AnimatedFight() {
        mother();
        set_up_fight();
    }
    // The controller on the parts below the ball pieces, as the fight body runs it.
    void animate() {
        // Narrowing the picked parts first means the controller never reaches the ball pieces, so
        // whatever it does to every part leaves them as they were.
        narrow(frames, kPartList, [](const FrameObject& p) { return value(p, kCityRigKind) < kMotherBallPiece; },
               [&] { run_mother_animation(frames); });
    }
};

// Deriving from the test base and the plain fight lets a test use its own members for a single
// case, or build a fresh AnimatedFight for each pass of a loop so that no state carries over.
class MotherAnimationTest : public ::testing::Test, public AnimatedFight {};

// After states 0 to 8 ran (the coast moved the creature), a head at its
// line gives the reset, state 9 (whose step runs in the same tick) and a
// whole head again.
TEST_F(MotherAnimationTest, AHeadAtItsLineKnocksTheBossDownInTheSameTick) {
    // The line itself counts: 1000 knocks down, 1001 does not.
    for (double health : {1000.0, 1001.0}) {
        SCOPED_TRACE(health);
        AnimatedFight f;
        Sprite* head = f.first_npc(kMotherHeadTarget);
        set_value(*head, kNpcHealth, health);
        // These start values are nonzero so that a skipped reset would show: a clock left running
        // from 100 could not end at one tick, nor could 3 jumps read 0.
        f.set_key(kMotherAnimVar1, 100);
        f.set_key(kMotherSlowdown, 600);
        f.set_key(kMotherJumps, 3);
        const double x = f.key(kMotherMainX);
        f.animate();
        // At 600 a second, one sixtieth of a second moves the creature 10 pixels, knocked down or
        // not.
        EXPECT_DOUBLE_EQ(f.key(kMotherMainX), x + 600 * frame_delta) << "the coast ran first";
        const bool knocked = health <= 1000;
        EXPECT_EQ(f.key(kMotherAnimation), knocked ? kMotherKnockdown : kMotherIdle);
        EXPECT_EQ(f.key(kMotherJumps), knocked ? 0 : 3) << "state 9's step in the same tick";
        EXPECT_EQ(value(*head, kNpcHealth), knocked ? 1110 : health);
        if (knocked) {
            EXPECT_EQ(f.key(kMotherAnimVar1), sixtieths()) << "the reset, then the knock-down's first tick";
        }
    }
}

TEST_F(MotherAnimationTest, TheCoastDecaysToExactlyZero) {
    // Both signs must stop at zero without overshooting to the other side.
    for (double speed : {450.0, -450.0}) {
        SCOPED_TRACE(speed);
        AnimatedFight f;
        f.set_key(kMotherSlowdown, speed);
        const double x = f.key(kMotherMainX);
        double moved = 0;
        for (int t = 0; t < 40; ++t) {
            // The speed is read before the tick because the controller moves by the old speed and
            // then slows it; the first tick at 450 adds 7.5 pixels.
            moved += f.key(kMotherSlowdown) / 60;
            f.animate();
        }
        EXPECT_EQ(f.key(kMotherSlowdown), 0);
        EXPECT_NEAR(f.key(kMotherMainX), x + moved, 1e-6);
        // An even fall from 450 to 0 in 0.41 s covers about 92 pixels, just above this bound.
        EXPECT_GT(std::abs(moved), 90) << "about 0.41 s of coasting";
    }
    // The walk and the charge move the creature themselves.
    set_key(kMotherSlowdown, 450);
    set_key(kMotherAnimation, kMotherWalk);
    const double x = key(kMotherMainX);
    animate();
    EXPECT_EQ(key(kMotherMainX), x);
    EXPECT_EQ(key(kMotherSlowdown), 0) << "the walk leaves its own speed there";
}

TEST_F(MotherAnimationTest, TheIdleSwaysAndWrapsItsClockOnce) {
    // The clock reaches 538.33 and wraps to 178.33.
    set_key(kMotherAnimVar1, 360 + 170);  // 530 + 500/60, less 360
    animate();
    const double a = 530 + 500.0 / 60 - 360;
    EXPECT_DOUBLE_EQ(key(kMotherAnimVar1), a);
    const Sprite& head = *first_part(kMotherHead);
    EXPECT_EQ(value(head, kCityRigEasing), 10);
    // The head sways by the clock already advanced: sin(148.33) * 8 is about 4.2, and the angle
    // below, sin(218.33) * 4, about -2.48.
    EXPECT_DOUBLE_EQ(value(head, kRigOffsetY), sin_degrees(a - 30) * 8);
    EXPECT_DOUBLE_EQ(value(head, kRigAngleOffsetK), sin_degrees(a + 40) * 4);
    EXPECT_EQ(value(*first_part(kMotherTailSegment), kCityRigEasing), 15);
    EXPECT_EQ(value(*first_part(kMotherLegA), kCityRigEasing), 0) << "the legs do not sway";
}

TEST_F(MotherAnimationTest, TheRecoverySettlesThenResets) {
    set_key(kMotherAnimation, kMotherRecover);
    set_key(kMotherMainY, 100);
    set_key(kMotherBusy, 1);
    // The first tick brings the clock to 9.5, too early to move the body; the second brings it to
    // 10.5 and sets the height.
    set_key(kMotherAnimVar1, 8.5);
    animate();
    EXPECT_EQ(key(kMotherMainY), 100);
    animate();
    EXPECT_EQ(key(kMotherMainY), key(kMotherGround) - 190) << "from 10 ticks";
    EXPECT_EQ(key(kMotherBusy), 1);
    // One tick to 30.5 ends the recovery, and only then is the busy flag cleared.
    set_key(kMotherAnimVar1, 29.5);
    animate();
    EXPECT_EQ(key(kMotherAnimation), kMotherIdle);
    EXPECT_EQ(key(kMotherBusy), 0);
    EXPECT_EQ(value(*first_part(kMotherTailSegment), kCityRigEasing), 15);
}

TEST_F(MotherAnimationTest, TheOverlayIsHiddenAndTheRiderCalmedOutsideTheKnockdown) {
    Sprite* overlay = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kMotherHeadOverlayEffect));
    Sprite* rider = first_npc(kMotherRiderTarget);
    for (double animation : {kMotherIdle, kMotherKnockdown}) {
        SCOPED_TRACE(animation);
        set_key(kMotherAnimation, animation);
        // Set again on each pass, since the idle pass clears all three values and the knock-down
        // must be seen to keep the rider's 1 and 2.
        overlay->set_visible(true);
        set_value(*rider, kNpcEnabled, 1);
        set_value(*rider, kNpcUsurper, 2);
        animate();
        EXPECT_FALSE(overlay->is_visible());
        EXPECT_EQ(value(*rider, kNpcEnabled), animation == kMotherKnockdown ? 1 : 0);
        EXPECT_EQ(value(*rider, kNpcUsurper), animation == kMotherKnockdown ? 2 : 0);
    }
}

TEST_F(MotherAnimationTest, TheHopShowsEveryPartAndTheChargeFollowsTheTorso) {
    set_key(kMotherAnimation, kMotherHop);
    animate();
    EXPECT_TRUE(first_part(kMotherTorso)->is_visible());
    // Still hidden because animate() leaves the ball pieces out of the picked parts.
    EXPECT_FALSE(first_part(kMotherBallPiece)->is_visible());
    set_key(kMotherAnimation, kMotherCharge);
    // A leftover coast speed, which the charge must drop to 0.
    set_key(kMotherSlowdown, 300);
    set_key(kMotherAnimVar2, 0);
    animate();
    EXPECT_EQ(key(kMotherFollowTorso), 1);
    EXPECT_EQ(key(kMotherSlowdown), 0);
    EXPECT_EQ(key(kMotherAnimVar2), 1 - 3) << "advanced a tick, then the charge's dust took 3";
}

}  // namespace mother_animation_test
