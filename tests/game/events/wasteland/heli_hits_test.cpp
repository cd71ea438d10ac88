// The helicopter's hit reaction and its defeat: the shaking parts and burst
// fragments, the hand-over to the retreat or the defeat, the smoke, the
// dive to Tolo, the arm that takes him and the flight off that ends the
// fight.
#include <cstdint>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "runtime/random.h"
#include "tests/game/events/wasteland/heli_fixture.h"

namespace {

using heli::mode;
using heli::stored;
using heli::tolo_mode;
using heli_test::HeliFixture;

// Drives the hit reaction and the defeat from set clocks and checks the shaking, the bursts, the
// hand-over and the exit. Tests place the helicopter at a moment with in_mode, run one routine for
// a frame, and compare keys and sprites. Random results are checked by replay: a test seeds the
// generator, takes the draws itself in the routine's order, seeds it again with the same value and
// then runs the routine. That makes the order of draws part of what is tested. The body has to
// stand at (1000, 300) when fragments are compared, since their places are measured from there.
class HeliHits : public HeliFixture {
public:
    HeliHits() {
        give_effects({"Default", "Blue Puff"});
        insert_keys();
        for (StoreKey k : {kEvent, kHeliHp, kHeliMaxHp, kHeliTargetVolume}) keys().insert(k, 0);
        body = part(kHeliBody, 1000, 300);
        claw = part(kHeliLowerArm7, 1000, 360);
        arm = part(kHeliUpperArm9, 1000, 340);
    }
    // The fourth clock is left alone here; a test that depends on it sets it separately.
    void in_mode(double mode, double mode2, double mode3 = 0) {
        keys().set(kHeliMode, mode);
        keys().set(kHeliMode2, mode2);
        keys().set(kHeliMode3, mode3);
    }
    template <typename Fn>
    void run(Fn&& routine) {
        // The routine gets no selected parts from here and has to find its own.
        ++frames.loop_count;
        level_frame::logged([&] { routine(frames); });
        frames.commit_new_instances();
    }
    // The burst fragments, by their opacities.
    std::vector<Sprite*> fragments() {
        // The search returns fragments in the order they were made, which is why a test can take
        // the last one as the newest.
        return live_instances(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsOpacity) == 200 && value(e, kEffectsSubOpacity) == 1600;
        });
    }
    // The offsets are from the body, with down before across because that is the order in which
    // they are drawn.
    struct Fragment {
        double dy, dx;
        int frame;
        double angle;
    };
    // The draws of one fragment, in their order.
    static Fragment draw_fragment() {
        // This takes four draws from the shared generator and so moves it on. The caller has to
        // set the seed before it and again before the routine runs. Swapping two of these
        // statements would hand each value to the wrong field.
        Fragment f{};
        // r(300) gives 0 to 299, so the offset runs from 150 down to -149.
        f.dy = 150 - random(300);
        f.dx = 150 - random(300);
        // The division is whole: 21846 / 10923 is 2 and the largest draw, 32767, still gives 2, so
        // the frames are 68, 69 and 70.
        f.frame = 68 + random(32768) / 10923;
        f.angle = random(4) * 90.0;
        return f;
    }
    void expect_fragment(const Sprite& e, const Fragment& f) {
        EXPECT_EQ(e.get_x(), double_to_int(1000 + f.dx));
        EXPECT_EQ(e.get_y(), double_to_int(300 + f.dy));
        EXPECT_EQ(layer_index_of(e), kLayerFront);
        EXPECT_EQ(e.get_frame(), f.frame);
        EXPECT_FLOAT_EQ(e.get_angle(), static_cast<float>(f.angle));
        // Half as large again as a new effect.
        Sprite* plain = make(kEffectsList, 0, 0);
        EXPECT_FLOAT_EQ(e.get_scaled_width(), 1.5f * plain->get_scaled_width());
        EXPECT_FLOAT_EQ(e.get_scaled_height(), 1.5f * plain->get_scaled_height());
        // The measuring sprite is removed again so that it does not turn up in later searches of
        // the effects.
        plain->destroy();
    }
    // The parts are made in the order body, claw, arm, and the reaction draws their tilts in that
    // same order.
    Sprite* body = nullptr;
    Sprite* claw = nullptr;
    Sprite* arm = nullptr;
};

class HeliHitsTest : public HeliHits, public ::testing::Test {};

// Both bombs are alike in type and kind and differ in one field, which holds the heading here.
// -999 marks a bomb that has not been aimed yet; a bomb with any other heading, such as 30, is
// passed over, so the aim is taken once.
TEST_F(HeliHitsTest, ARisingBombIsTurnedOnceTowardTheHitBodysMiddle) {
    Sprite* hit_body = make(kNpcList, 1000, 300);
    set_value(*hit_body, kNpcType, kHeliHitBody);
    // An odd height leaves a half pixel: 300 - 50.5 is 249.5, cut to 249. The heading is then that
    // of (200, -301), about -56 degrees.
    hit_body->set_height(101);
    Sprite* rising = make(kNpcList, 0, 0);
    rising->set_position(800.7, 550.9);
    Sprite* turned = make(kNpcList, 800, 550);
    for (Sprite* b : {rising, turned}) {
        set_value(*b, kNpcType, kThrownExplosive);
        set_value(*b, kNpcVariable, kExplosiveToloBomb);
    }
    set_value(*rising, kNpcMaxSpeed, -999);
    set_value(*turned, kNpcMaxSpeed, 30);
    run(heli::aim_bombs_at_helicopter);
    // Whole pixels: the body's middle at y 300 - 50.5, the bomb at (800, 550).
    EXPECT_EQ(value(*rising, kNpcMaxSpeed), degrees_atan2(249 - 550, 1000 - 800));
    EXPECT_EQ(value(*turned, kNpcMaxSpeed), 30.0);
}

TEST_F(HeliHitsTest, TheReactionShakesEveryPartAndBurstsAFragmentEveryThreeUnits) {
    // Each seed draws some of the tick's draws at the least that reaches the
    // top of what they give: the body's tilt r(32768) / 2979 - 5 (29790: 5)
    // and the fragment's angle 90 x r(4) (270); then the fragment's frame
    // 68 + r(32768) / 10923 (21846: 70).
    using level_frame::kAnyDraw;
    // A tick takes seven draws: three tilts, then the fragment's down, across, frame and angle.
    // The first row fixes the first and the last of them; the second row skips five and fixes the
    // sixth, the frame.
    const level_frame::Draws tops[] = {
        {{32768, 29790}, {1, kAnyDraw}, {1, kAnyDraw}, {1, kAnyDraw}, {1, kAnyDraw}, {1, kAnyDraw}, {4, 3}},
        level_frame::draws_after(5, {{32768, 21846}}),
    };
    for (std::size_t row = 0; row < std::size(tops); ++row) {
        SCOPED_TRACE(row);
        // A fragment is due from 3 on: 3.5 less 3 leaves 0.5. The routine adds no time to this
        // clock itself.
        in_mode(heli::kHitReaction, 50, 3.5);
        const std::uint32_t seed = level_frame::seed_for(tops[row]);
        random_seed = seed;
        std::vector<double> tilts;
        for (int i = 0; i < 3; ++i) tilts.push_back(random(32768) / 2979 - 5);
        const Fragment expected = draw_fragment();
        // The replay above has used up the seed's draws, so it is set again to give the routine
        // the same ones.
        random_seed = seed;
        run(heli::run_helicopter_hit_reaction);
        EXPECT_EQ(value(*body, kPartTilt), tilts[0]);
        EXPECT_EQ(value(*claw, kPartTilt), tilts[1]);
        EXPECT_EQ(value(*arm, kPartTilt), tilts[2]);
        EXPECT_EQ(stored(frames, kHeliMode3), 0.5);
        const std::vector<Sprite*> made = fragments();
        // Both rows run in one scene, so the fragment of the first row is still there when the
        // second is counted.
        ASSERT_EQ(made.size(), row + 1);
        expect_fragment(*made.back(), expected);
    }

    // From 75 the parts are still, on a seed that would tilt the body by 5;
    // from 125 no fragment bursts.
    in_mode(heli::kHitReaction, 75, 0);
    random_seed = level_frame::seed_for({{32768, 32767}});
    run(heli::run_helicopter_hit_reaction);
    EXPECT_EQ(value(*body, kPartTilt), 0.0) << "still at 75";
    in_mode(heli::kHitReaction, 125, 4);
    run(heli::run_helicopter_hit_reaction);
    EXPECT_EQ(value(*body, kPartTilt), 0.0);
    EXPECT_EQ(value(*arm, kPartTilt), 0.0);
    EXPECT_EQ(fragments().size(), 2u);
    // The clock at 4 would be enough for a burst, but from 125 it is neither spent nor cleared.
    EXPECT_EQ(stored(frames, kHeliMode3), 4.0);
    EXPECT_EQ(mode(frames), heli::kHitReaction);
}

TEST_F(HeliHitsTest, AfterTheReactionTheHoverRetreatsAndTheLastHitStartsTheDefeat) {
    struct Case {
        double hp, tolo_before, mode_after, tolo_after;
    };
    // One hit of three leads back to the hover and sets a worried Tolo walking; the third leads to
    // the defeat and makes him passive. A Tolo who is down stays down when the fight goes on.
    for (const Case& k : {Case{1, heli::kToloWorried, heli::kHover, heli::kToloWalking},
                          Case{3, heli::kToloWorried, heli::kDefeat, heli::kToloPassive},
                          Case{1, heli::kToloDown, heli::kHover, heli::kToloDown}}) {
        SCOPED_TRACE(testing::Message() << k.hp << " " << k.tolo_before);
        HeliHits f;
        Sprite* npc = f.tolo(800);
        Sprite* stars = f.make(kEffectsList, 800, 400);
        set_value(*stars, kEffectsType, kStarsEffect);
        f.keys().set(kHeliHp, k.hp);
        f.keys().set(kHeliMaxHp, 3);
        f.keys().set(kToloMode, k.tolo_before);
        // 135 is where the reaction ends; the test above still finds the mode unchanged at 125.
        f.in_mode(heli::kHitReaction, 135, 2);
        f.run(heli::run_helicopter_hit_reaction);
        EXPECT_EQ(mode(f.frames), k.mode_after);
        EXPECT_EQ(tolo_mode(f.frames), k.tolo_after);
        EXPECT_EQ(stored(f.frames, kHeliMode2), 0.0);
        EXPECT_EQ(stored(f.frames, kHeliMode3), 0.0);
        // Both outcomes leave the fourth clock at the retreat's mark, so the hover begins with the
        // retreat.
        EXPECT_EQ(stored(f.frames, kHeliMode4), heli::kRetreatFrom);
        const bool defeat = k.mode_after == heli::kDefeat;
        EXPECT_EQ(value(*npc, kNpcMoving), defeat ? 0.0 : 1.0);
        EXPECT_EQ(f.tolo_sprite->is_animation("Worry"), defeat);
        if (defeat) { EXPECT_EQ(f.tolo_sprite->get_frame(), 4); }
        EXPECT_EQ(is_destroyed(*stars), defeat);
    }
}

// The smoke's two draws come before the fragment's four, and both appear in the same tick when the
// clock passes 4: 4.5 leaves 0.5.
TEST_F(HeliHitsTest, TheDefeatSmokesMakesToloImmuneAndDivesToHim) {
    Sprite* npc = tolo(800);
    in_mode(heli::kDefeat, 5, 4.5);
    // From a seed at the tops of the smoke's place, 150 - r(300) down, then
    // across (-149 each).
    const std::uint32_t seed = level_frame::seed_for({{300, 299}, {300, 299}});
    random_seed = seed;
    // The two variables are initialised from left to right, so down is drawn before across, as in
    // the fragment.
    const double dy = 150 - random(300), dx = 150 - random(300);
    const Fragment expected = draw_fragment();
    EXPECT_EQ(dy, -149);
    EXPECT_EQ(dx, -149);
    random_seed = seed;
    run(heli::run_helicopter_defeat);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "");
    EXPECT_EQ(stored(frames, kHeliMode3), 0.5);
    const std::vector<Sprite*> smoke =
        live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Blue Puff"); });
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->get_x(), double_to_int(1000 + dx));
    EXPECT_EQ(smoke[0]->get_y(), double_to_int(300 + dy));
    EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), 180.0);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 700.0);
    const std::vector<Sprite*> made = fragments();
    ASSERT_EQ(made.size(), 1u);
    expect_fragment(*made[0], expected);

    in_mode(heli::kDefeat, 12);
    run(heli::run_helicopter_defeat);
    // The goal is taken at Tolo's x and the clock jumps from 12 to 15, past the step that set it.
    EXPECT_EQ(stored(frames, kHeliMode2), 15.0);
    EXPECT_EQ(stored(frames, kHeliGoX), 800.0);
    EXPECT_EQ(stored(frames, kHeliGoY), 300.0);

    // Any part within 15 of the goal has arrived.
    struct Case {
        double goal_x, mode2_after;
    };
    // The body stands at x 1000. A goal 15 away sends the clock on to 1020; at 15.5 it keeps
    // waiting at 500.
    for (const Case& k : {Case{1015, 1020}, Case{1015.5, 500}}) {
        in_mode(heli::kDefeat, 500);
        keys().set(kHeliGoX, k.goal_x);
        keys().set(kHeliGoY, 300);
        run(heli::run_helicopter_defeat);
        EXPECT_EQ(stored(frames, kHeliMode2), k.mode2_after) << k.goal_x;
    }
}

TEST_F(HeliHitsTest, TheArmSwingsDownOpenThenUpAndTakesAWorriedTolo) {
    Sprite* npc = tolo(800);
    enemy_test::Ears ears(frames);
    // The swing down starts at 1060 and heads for a body tilt of 25 and an arm angle of 130. From
    // level the first tick brings them to about 2.1 and 21.7.
    in_mode(heli::kDefeat, 1060);
    run(heli::run_helicopter_defeat);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{12, 0.7, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 800)}) << "from Tolo";
    // A twelfth of the gap for the body, a sixth for the arm, per tick.
    EXPECT_NEAR(value(*body, kPartTilt), 25.0 * 5 / 60, 1e-4);
    EXPECT_NEAR(value(*arm, kPartAngle), 130.0 * 10 / 60, 1e-4);
    EXPECT_EQ(value(*arm, kPartAngleOffset), value(*arm, kPartAngle));
    EXPECT_EQ(claw->get_frame(), 6);
    enemy_test::Ears::clear();
    in_mode(heli::kDefeat, 1061);
    run(heli::run_helicopter_defeat);
    EXPECT_TRUE(enemy_test::Ears::heard().empty()) << "once, on the first tick of the range";

    // Raised while still above level: Tolo (not worried) stays, the claw shuts.
    in_mode(heli::kDefeat, 1100);
    set_value(*body, kPartTilt, 0);
    // The arm now heads for -30. From 10 it covers a sixth of 40 and reaches about 3.3, still
    // above level, so Tolo cannot be taken yet.
    set_value(*arm, kPartAngle, 10);
    run(heli::run_helicopter_defeat);
    EXPECT_EQ(stored(frames, kHeliGoX), 2400.0);
    EXPECT_EQ(stored(frames, kHeliGoY), -288.0);
    EXPECT_NEAR(value(*body, kPartTilt), -25.0 * 5 / 60, 1e-4);
    EXPECT_NEAR(value(*arm, kPartAngle), 10 - 40.0 * 10 / 60, 1e-4);
    EXPECT_EQ(claw->get_frame(), 4);
    EXPECT_FALSE(is_destroyed(*npc));
    enemy_test::Ears::clear();

    // Past level with Tolo worried: he is taken.
    tolo_sprite->set_animation("Worry");
    // The claw is opened by hand again, so that frame 4 below shows it closing in this tick.
    claw->force_frame(6);
    set_value(*arm, kPartAngle, -5);
    run(heli::run_helicopter_defeat);
    EXPECT_TRUE(tolo_sprite->is_animation("Flip"));
    EXPECT_EQ(tolo_sprite->get_frame(), 1);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{63, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, tolo_sprite->exact_x)})
        << "from the worried Tolo";
    // The character object goes while his sprite stays, turned to "Flip", for the arm to carry.
    EXPECT_TRUE(is_destroyed(*npc));
    EXPECT_EQ(claw->get_frame(), 4);
}

TEST_F(HeliHitsTest, ReachingTheExitEndsTheFightAndOpensTheArena) {
    // The exit is the same on both levels except for the player's health, which is filled from 40
    // to 100 on level 0 and left as it was on level 1.
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        HeliHits f;
        f.tolo(800);
        set_global(f.frames, kGlobalDifficulty, difficulty);
        set_value(*f.view, kReferenceHealth, 40);
        Sprite* far_wall = f.make(kSolidBlockList, 3521, 500);
        Sprite* near_wall = f.make(kSolidBlockList, 3520, 500);
        f.in_mode(heli::kDefeat, 1100);
        f.keys().set(kHeliMode4, 450);
        // The exit's goal is (2400, -288) and a gap of 100 in y is still close enough; the last
        // scene of this test stands at 101 and goes on.
        f.body->set_position(2400, -288 + 100);
        progress(f.frames).insert(kStackSlots, 1);
        set_flag(f.frames, LevelFlag::kSharedRoutines, true);
        f.run(heli::run_helicopter_defeat);
        EXPECT_EQ(mode(f.frames), heli::kOver);
        // Twenty stack pieces from the player, half his sprite's height
        // above his feet.
        const std::vector<Sprite*> pieces = f.effects_of(48);
        ASSERT_EQ(pieces.size(), 20u);
        for (const Sprite* p : pieces) {
            EXPECT_EQ(p->get_x(), 500);
            EXPECT_EQ(p->get_y(), static_cast<int>(400 - f.player_sprite->get_scaled_height() * 0.5));
            EXPECT_EQ(layer_index_of(*p), kLayerHud);
        }
        for (StoreKey k : {kHeliMode2, kHeliMode3, kHeliMode4}) EXPECT_EQ(stored(f.frames, k), 0.0) << k.text;
        EXPECT_EQ(stored(f.frames, kEvent), 3.0);
        EXPECT_EQ(stored(f.frames, kHeliTargetVolume), -50.0);
        EXPECT_EQ(value(*f.controller, kLevelControllerLastCell), 99.0);
        EXPECT_TRUE(is_destroyed(*f.tolo_sprite));
        EXPECT_TRUE(is_destroyed(*far_wall));
        // Walls are removed beyond x 3520, and one exactly on it stays.
        EXPECT_FALSE(is_destroyed(*near_wall));
        EXPECT_EQ(value(*f.view, kReferenceHealth), difficulty == 0 ? 100.0 : 40.0);
    }
    // Short of the exit the fight goes on.
    HeliHits f;
    f.in_mode(heli::kDefeat, 1100);
    f.body->set_position(2400, -288 + 101);
    // The other parts are moved far from the exit so that the body's distance alone decides.
    f.claw->set_position(0, 0);
    f.arm->set_position(0, 0);
    f.run(heli::run_helicopter_defeat);
    EXPECT_EQ(mode(f.frames), heli::kDefeat);
}

}  // namespace
