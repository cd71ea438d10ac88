// The helicopter's flight: the arrival's end, the hover point kept in the
// view, the retreat, the strafing run with its missiles, the evasion climb
// and the shield's flash.
#include <vector>

#include "game/definitions/values/scroll.h"
#include "runtime/random.h"
#include "tests/game/events/wasteland/heli_fixture.h"

namespace {

using heli::mode;
using heli::stored;
using heli::tolo_mode;
using heli_test::HeliFixture;

// Runs the routines of the helicopter's flight one frame at a time and checks what each leaves in
// the keyed store, on the parts and among the effects. A test writes the mode, clocks and goal
// through set, hands one routine to run, and reads the same keys back with stored. Sprites that a
// routine makes can be searched once run has committed them. Where a result is drawn at random,
// the seed is set just before the run, so the routine's draws are the first from it. The scene
// stands apart from the gtest class, so a test can build fresh ones as locals.
class HeliFlight : public HeliFixture {
public:
    HeliFlight() {
        give_effects({"Default", "Explosion 1"});
        insert_keys();
        keys().insert(kHeliText, 0);
        // The scroll range lies 128 to each side of the body's x of 3520. The hover test works out
        // its limits from these two numbers, so they have to change together.
        set_value(*view_camera, kScrollLeft, 3392);
        set_value(*view_camera, kScrollRight, 3648);
        body = part(kHeliBody, 3520, 224);
    }
    void set(StoreKey k, double v) { keys().set(k, v); }
    // A group of the fight run as its frame runs it, with the bodies
    // selected.
    template <typename Fn>
    void run(Fn&& routine) {
        // Each run counts as a frame of its own, one after the last.
        ++frames.loop_count;
        level_frame::logged([&] { select_where(frames, kPartList, heli::is_body, [&] { routine(frames); }); });
        // New sprites wait in a list of their own until this commit. Without it the searches that
        // follow a run would miss the missiles, flashes and text boxes it made.
        frames.commit_new_instances();
    }
    Sprite* box_of(double speaker) {
        Sprite* box = make(kTextList, 0, 0, kLayerHud);
        set_value(*box, kTextSpeaker, speaker);
        return box;
    }
    Sprite* body = nullptr;
};

// testing::Test leaves its body pure virtual and cannot be built as a local, which is why the
// scene is a base beside it and not derived from it.
class HeliFlightTest : public HeliFlight, public ::testing::Test {};

// The arrival's first tick: the rotor's sound aimed at -6 dB and the first
// leg flown toward (4354, 192) at 1400.
TEST_F(HeliFlightTest, TheArrivalStartsTowardItsFirstPointAt1400HeardAtMinus6) {
    // Starting from 0, the -6 read back below can have come from nowhere but the arrival's own
    // tick.
    keys().insert(kHeliTargetVolume, 0);
    set(kHeliMode, heli::kArrival);
    set(kHeliMode2, 0);
    run(heli::run_helicopter_arrival);
    EXPECT_EQ(stored(frames, kHeliTargetVolume), -6.0);
    // Step 0 lasts a single tick: it sets the goal and speeds and moves on to step 1 at once.
    EXPECT_EQ(stored(frames, kHeliMode2), 1.0);
    EXPECT_EQ(stored(frames, kHeliGoX), 4354.0);
    EXPECT_EQ(stored(frames, kHeliGoY), 192.0);
    for (StoreKey k : {kHeliTopSpeed, kHeliSpeed, kHeliMoveSpeed}) {
        EXPECT_EQ(stored(frames, k), 1400.0);
    }
}

// From step 2 the arrival compares x with the goal's x and accepts a gap of 15. The accepted part
// here is an arm, although run has selected by heli::is_body, so the check looks past that
// selection.
TEST_F(HeliFlightTest, TheArrivalEndsWhenAnyPartIsBackOverTheHoldPoint) {
    Sprite* tolo_box = box_of(heli::kToloSpeaker);
    Sprite* pilot_box = box_of(heli::kPilotSpeaker);
    set(kHeliMode, heli::kArrival);
    set(kHeliMode2, 2);
    set(kHeliGoX, 3520);
    // 3536 is 16 from the goal at 3520, one too far, so the body cannot end the arrival by itself.
    body->set_x(3536);
    // Any part counts, and only its x: the arm is 15 away.
    part(kHeliUpperArm9, 3535, 100);
    run(heli::run_helicopter_arrival);
    EXPECT_EQ(mode(frames), heli::kOpening);
    EXPECT_EQ(stored(frames, kHeliMode2), 0.0);
    // The box is picked by its speaker: Tolo's is asked to move on while the pilot's, open at the
    // same time, keeps its 0.
    EXPECT_EQ(value(*tolo_box, kTextAdvanceRequest), 1.0);
    EXPECT_EQ(value(*pilot_box, kTextAdvanceRequest), 0.0);
    EXPECT_EQ(lines().back(), 448.0);
    // The new line's box opens at the view's corner, on the HUD.
    const Sprite* arrived = first_instance_where(frames, kTextList, value_equals(kTextLineId, 448));
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->get_x(), 0);
    EXPECT_EQ(arrived->get_y(), 0);
    EXPECT_EQ(layer_index_of(*arrived), kLayerHud);

    // 16 away in x is not there yet.
    HeliFlight f;
    f.set(kHeliMode, heli::kArrival);
    f.set(kHeliMode2, 2);
    f.set(kHeliGoX, 3520);
    f.body->set_x(3536);
    f.run(heli::run_helicopter_arrival);
    EXPECT_EQ(mode(f.frames), heli::kArrival);
    EXPECT_EQ(stored(f.frames, kHeliMode2), 2.0);
}

// The drawn point is 131 right of Tolo and 208 high. For Tolo at 4300 that is x 4431, cut to the
// upper limit of 4088; at 2700 it is 2831, raised to the lower limit of 2952; at 3520 it is 3651,
// which lies between the limits and stays.
TEST_F(HeliFlightTest, TheNextHoverPointIsOverToloInsideTheViewsReach) {
    struct Case {
        // A negative x_after means that no limit applies and the drawn x is expected as it is.
        double tolo_x, x_after;
    };
    // The camera's range 3392 to 3648, 640 beyond it less the body's image
    // width of 200.
    for (const Case& k : {Case{4300, 3648 + 640 - 200}, Case{2700, 3392 - 640 + 200}, Case{3520, -1}}) {
        SCOPED_TRACE(k.tolo_x);
        HeliFlight f;
        f.tolo(k.tolo_x);
        f.set(kHeliMode, heli::kHover);
        // A clock at 30 and a goal on the body's own place (3520, 224) are the state from which
        // the hover picks its next point.
        f.set(kHeliMode2, 30);
        f.set(kHeliGoX, 3520);
        f.set(kHeliGoY, 224);
        // From a seed at the tops of the point's draws: r(264) from 132
        // left of Tolo, 160 + r(49) high.
        random_seed = level_frame::seed_for({{264, 263}, {49, 48}});
        const double x = k.tolo_x - 132 + 263;
        const double y = 160 + 48;
        f.run(heli::run_helicopter_hover);
        EXPECT_EQ(stored(f.frames, kHeliMode2), 30 - 110.0);
        EXPECT_EQ(stored(f.frames, kHeliGoX), k.x_after < 0 ? x : k.x_after);
        EXPECT_EQ(stored(f.frames, kHeliGoY), y);
    }
}

TEST_F(HeliFlightTest, TheOneHitLeftLineComesOnceWhenThePartsHangLowAndAPilotLineHoldsTheHeight) {
    tolo(3520);
    set(kHeliMode, heli::kHover);
    set(kHeliHp, 1);
    body->set_y(200);
    // The second round repeats the same state to show that the line is not said twice. Clock and
    // goal are set again because the first round has moved both.
    for (int i = 0; i < 2; ++i) {
        set(kHeliMode2, 30);
        set(kHeliGoX, body->exact_x);
        set(kHeliGoY, body->exact_y);
        run(heli::run_helicopter_hover);
    }
    // The key goes from 0 to 1 when the line is said and keeps the second round silent.
    EXPECT_EQ(stored(frames, kHeliText), 1.0);
    EXPECT_EQ(lines(), (std::vector<double>{454}));

    box_of(heli::kPilotSpeaker);
    set(kHeliMode2, 30);
    set(kHeliGoX, body->exact_x);
    set(kHeliGoY, body->exact_y);
    run(heli::run_helicopter_hover);
    // A drawn height is at most 160 + 48 = 208, so 224 shows that the open pilot box replaced the
    // draw.
    EXPECT_EQ(stored(frames, kHeliGoY), 224.0);
}

// One tick at the retreat's mark does the whole hand-over: Tolo goes to cover, his stars go, his
// box starts to close, a warning is placed and the helicopter gets its new goal. The later runs
// follow the same clock through the wait and the turn.
TEST_F(HeliFlightTest, TheRetreatSendsToloToCoverAndWaitsAtTheUpperLeft) {
    tolo(3400);
    Sprite* stars = make(kEffectsList, 3400, 400);
    set_value(*stars, kEffectsType, kStarsEffect);
    Sprite* tolo_box = box_of(heli::kToloSpeaker);
    keys().set(kToloAdd, 80);
    set(kHeliMode, heli::kHover);
    set(kHeliMode3, 2);
    set(kHeliMode4, heli::kRetreatFrom);
    // The ears are made after the scene is set, so what they hear comes from the run below.
    enemy_test::Ears ears(frames);
    run(heli::run_helicopter_hover);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{42, 1.4, 3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 3400)}) << "from Tolo";
    EXPECT_EQ(tolo_mode(frames), heli::kToloCover);
    EXPECT_EQ(keys().number(kToloAdd), 0.0);
    EXPECT_EQ(stored(frames, kHeliMode3), 0.0);
    EXPECT_EQ(stored(frames, kHeliMode4), 455.0);
    EXPECT_EQ(stored(frames, kHeliGoX), 2304.0);
    EXPECT_EQ(stored(frames, kHeliGoY), 64.0);
    EXPECT_TRUE(is_destroyed(*stars));
    EXPECT_NE(value(*tolo_box, kTextCloseCountdown), 0.0);
    const std::vector<Sprite*> warnings = effects_of(kPlacedMarkEffect);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(value(*warnings[0], kEffectsX), 3400.0);
    // The height is measured up from 560 by Tolo's drawn height, not from his own y.
    EXPECT_EQ(value(*warnings[0], kEffectsY), 560 - tolo_sprite->get_scaled_height());
    EXPECT_EQ(value(*warnings[0], kEffectsVariable), 1.0);
    EXPECT_EQ(warnings[0]->get_frame(), 33);
    EXPECT_EQ(layer_index_of(*warnings[0]), kLayerCollisions);

    // Within 15 of the upper left it waits there; from 2010 it turns right.
    body->set_position(2304 + 15, 64);
    run(heli::run_helicopter_hover);
    // This key serves as both clock and step: it jumps from 455 to 2000 on arrival, then from 2010
    // to 2075, and the strafing run takes it further.
    EXPECT_EQ(stored(frames, kHeliMode4), 2000.0);
    set(kHeliMode4, 2010);
    run(heli::run_helicopter_hover);
    EXPECT_EQ(stored(frames, kHeliMode4), 2075.0);
    EXPECT_EQ(stored(frames, kHeliGoX), 4336.0);
}

// The missile clock gains 1 in this tick: 6.5 becomes 7.5, a missile leaves, and 7 is taken off.
// The 0.5 left over is carried into the next interval, so the rhythm does not drift.
TEST_F(HeliFlightTest, TheStrafingRunFiresEverySevenTicksAndEndsAtTheFarSide) {
    set(kHeliMode, heli::kHover);
    set(kHeliMode4, 2100);
    set(kHeliMode3, 6.5);
    set(kHeliGoX, 4336);
    set(kHeliGoY, 64);
    // At 3000 the body is far from the goal at 4336, so the run cannot end in the ticks that test
    // the firing.
    body->set_position(3000, 64);
    set_value(*body, kPartAngle, 30);
    enemy_test::Ears ears(frames);
    run(heli::run_helicopter_hover);
    EXPECT_EQ(stored(frames, kHeliMode3), 0.5);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{52, 2.4, -16}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, body->exact_x)})
        << "from the body";
    EXPECT_EQ(value(*view_camera, kScrollShake), 3.0);
    const std::vector<Sprite*> missiles = effects_of(kHeliMissileEffect);
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles[0]->get_x(), body->get_image_point_x(6));
    EXPECT_EQ(missiles[0]->get_y(), body->get_image_point_y(6));
    EXPECT_EQ(missiles[0]->get_frame(), 74);
    EXPECT_EQ(value(*missiles[0], kEffectsMoveSpeed), 1600.0);
    // 51 is 21 more than the angle of 30 set on the body, so the missile's way follows the body's
    // lean.
    EXPECT_EQ(value(*missiles[0], kEffectsMoveDir), 51.0);
    EXPECT_FLOAT_EQ(missiles[0]->get_angle(), 51.0f);
    const std::vector<Sprite*> flashes =
        live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 1"); });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_x(), missiles[0]->get_x());
    EXPECT_EQ(flashes[0]->get_y(), missiles[0]->get_y());
    EXPECT_EQ(layer_index_of(*missiles[0]), kLayerSprites);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerSprites);

    // The tick before the seventh fires nothing.
    enemy_test::Ears::clear();
    set(kHeliMode3, 5.5);
    run(heli::run_helicopter_hover);
    EXPECT_EQ(stored(frames, kHeliMode3), 6.5);
    // The one missile counted is still the first; a second would have made this 2.
    EXPECT_EQ(effects_of(kHeliMissileEffect).size(), 1u);
    EXPECT_TRUE(enemy_test::Ears::heard().empty());

    // Before 2095 the missile clock stands still.
    set(kHeliMode4, 2094);
    set(kHeliMode3, 6.5);
    run(heli::run_helicopter_hover);
    EXPECT_EQ(stored(frames, kHeliMode3), 6.5);

    // At the far side: back to the hover, its timer from -160.
    body->set_position(4336, 64 - 15);
    run(heli::run_helicopter_hover);
    // The body stood 15 off in y, which is still close enough. The clock drops below zero, so the
    // hover has time to run before the next retreat.
    EXPECT_EQ(stored(frames, kHeliMode4), -160.0);
    EXPECT_EQ(stored(frames, kHeliMode3), 0.0);
    EXPECT_EQ(stored(frames, kHeliGoX), 3520.0);
    EXPECT_EQ(stored(frames, kHeliGoY), 224.0);
}

TEST_F(HeliFlightTest, TheEvasionHintComesEveryThirdEvasionBeforeTheFirstHitAndTheClimbEnds) {
    struct Case {
        double mode3, hp, mode3_after;
        bool hint;
    };
    // The third key counts evasions. At 1 without a hit the hint is said and the count goes to 2;
    // with a hit it stays at 1; 4 wraps to 0; 3 passes unchanged and silent.
    for (const Case& k : {Case{1, 0, 2, true}, Case{1, 1, 1, false}, Case{4, 0, 0, false}, Case{3, 0, 3, false}}) {
        SCOPED_TRACE(testing::Message() << k.mode3 << " " << k.hp);
        HeliFlight f;
        f.set(kHeliMode, heli::kEvasion);
        // At 10 the climb is still under way, so the mode has to stay the evasion in each case.
        f.set(kHeliMode2, 10);
        f.set(kHeliMode3, k.mode3);
        f.set(kHeliHp, k.hp);
        f.run(heli::run_helicopter_evasion);
        EXPECT_EQ(stored(f.frames, kHeliMode3), k.mode3_after);
        EXPECT_EQ(f.lines(), k.hint ? std::vector<double>{450} : std::vector<double>{});
        EXPECT_EQ(mode(f.frames), heli::kEvasion);
    }
    set(kHeliMode, heli::kEvasion);
    set(kHeliMode2, 50);
    body->set_y(128);
    run(heli::run_helicopter_evasion);
    EXPECT_EQ(mode(frames), heli::kHover);
    EXPECT_EQ(stored(frames, kHeliMode2), 0.0);
    // The hover takes over with a goal 96 below where the climb ended, here 224.
    EXPECT_EQ(stored(frames, kHeliGoY), 128 + 96.0);
}

TEST_F(HeliFlightTest, TheShieldFlashesInTwoBandsOfACycleShortenedByEachHit) {
    struct Case {
        double shield, hp;
        int r, g, b;
        double shield_after;
    };
    // 5 opens the first tint, 9 the second and 13 is past both. The cycle lasts 30 less 7.5 for
    // each hit: 22.5 after one and 15 after two, so a clock of 16 with two hits wraps to 1 and not
    // to 0.
    const Case cases[] = {
        {4.9, 0, 255, 255, 255, 4.9},  {5, 0, 87, 201, 255, 5},     {9, 0, 160, 255, 255, 9},
        {13, 0, 255, 255, 255, 13},    {29.9, 0, 255, 255, 255, 29.9}, {30, 0, 255, 255, 255, 0},
        {22.5, 1, 255, 255, 255, 0},   {16, 2, 255, 255, 255, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.shield << " " << k.hp);
        HeliFlight f;
        f.set(kHeliShield, k.shield);
        f.set(kHeliHp, k.hp);
        f.run(heli::flash_helicopter_shield);
        EXPECT_EQ(f.body->blend_color.r, k.r);
        EXPECT_EQ(f.body->blend_color.g, k.g);
        EXPECT_EQ(f.body->blend_color.b, k.b);
        EXPECT_EQ(stored(f.frames, kHeliShield), k.shield_after);
    }
    // Between the bands each tick of the fight takes the last band's tint
    // off again.
    HeliFlight f;
    f.set(kHeliMode, heli::kHover);
    f.set(kHeliShield, 13);
    f.set(kHeliHp, 0);
    f.body->blend_color = Color{87, 201, 255, 255};
    // A whole tick is run here, not the flash routine alone, since taking the tint off is part of
    // the fight's frame.
    f.tick();
    EXPECT_EQ(f.body->blend_color.r, 255);
    EXPECT_EQ(f.body->blend_color.g, 255);
    EXPECT_EQ(f.body->blend_color.b, 255);
}

}  // namespace
