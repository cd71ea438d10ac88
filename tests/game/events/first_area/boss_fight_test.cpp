/*
 * Plays the first area's boss fight one tick at a time and checks what it leaves in the variables
 * of the boss, its parts, the player and the view. A typical test builds the parts, lets them
 * settle, puts the boss in a phase at a chosen timer value, ticks, and compares positions, sounds,
 * effects and timers. Tests of the schedule call the stage control directly instead of running a
 * whole tick. The tests share the fixture's frame, random seed and tick length, so a value that a
 * tick changes must be read before that tick, and a seed must be set just before the draw it is
 * meant for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "boss_fight_fixture.h"

namespace boss_fight_test {

// GoogleTest builds a new fixture object for each test, so variables set on the boss or the player
// in one test do not reach the next. Within a test nothing is put back by itself, which is why the
// loops over cases set their variables again for each row.
class BossFightTest : public ::testing::Test, public first_area_test::BossFightFixture {};

// ---------------------------------------------------------------------------
// The root.

struct LockCase {
    const char* what;
    // A stage timer of 0 means the fight has not begun and the lock is off, while 1 is already
    // enough to switch it on.
    double stage_timer;
    double player_x;
    double held_x;   // NaN: not moved
    double shown_x;  // where the player then stands
};

// The bounds are 432 from the view's middle: 640.5 for a view of 1281 at
// a reference x of 0, so 208.5 and 1072.5.
TEST_F(BossFightTest, TheArenaLockHoldsThePlayerWithinItsBoundsWhileTheFightRuns) {
    using level_frame::kFree;
    // The bound and the place shown differ by a rounding. A player at 207.5 is held at 208.5,
    // which stays unrounded in kMotherX, but the sprite then stands at 209. On the right, 1073.5
    // is held at 1072.5 and shown at 1073. A player exactly on a bound is not moved and keeps the
    // half pixel.
    const LockCase cases[] = {
        {"exactly at the left bound", 1, 208.5, kFree, 208.5},
        {"a pixel beyond the left", 1, 207.5, 208.5, 209},
        {"exactly at the right bound", 1, 1072.5, kFree, 1072.5},
        {"a pixel beyond the right", 1, 1073.5, 1072.5, 1073},
        {"far out while the fight waits", 0, 100, kFree, 100},
    };
    // An odd width puts the bounds on half pixels, so a bound that had been rounded too early
    // would show in the results.
    set_global(frames, kGlobalPlayWidth, 1281);
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        set_value(*boss, kBlockrockBossStageTimer, c.stage_timer);
        set_value(*boss, kBlockrockBossOpened, 1);
        // The -1 marks kMotherX as untouched. If it is still there after the tick, the lock left
        // the player alone, and the rows with a NaN check exactly that.
        set_value(*player, kMotherX, -1);
        player->set_position(c.player_x, 400);
        tick();
        EXPECT_EQ(player->exact_x, c.shown_x);
        // NaN compares unequal to everything, itself included, so the rows in which the player is
        // not moved have to be picked out with isnan and not with ==.
        if (std::isnan(c.held_x)) {
            EXPECT_EQ(v(*player, kMotherX), -1);
        } else {
            EXPECT_EQ(v(*player, kMotherX), c.held_x) << "the bound itself, unrounded";
        }
    }
}

// A phase set by the stage control is taken in the same tick: the parts
// are reset and the new phase's group runs from 0.
TEST_F(BossFightTest, APhaseSetByTheStageControlRunsInTheSameTick) {
    build_parts();
    settle();
    Sprite* body = parts[kBossPartBody];
    // The body is put out of place and given an offset of 7 so that the reset of the parts can be
    // seen. The offset must be 0 again after the tick.
    body->set_y(500);
    set_value(*body, kBossPartOffsetX, 7);
    set_value(*boss, kBlockrockBossStageCount, 1);
    // At stage 1 a timer of 240 opens the window of the fist slam. Starting the attack moves the
    // timer on by 100, hence the 340 expected below.
    set_value(*boss, kBlockrockBossStageTimer, 240);
    set_value(*boss, kBlockrockBossOpened, 1);
    player->set_position(1200, 400);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseFistSlam);
    EXPECT_EQ(v(*boss, kBlockrockBossLastPhase), kBlockrockPhaseFistSlam);
    EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), 340);
    EXPECT_EQ(v(*boss, kBlockrockBossDirection), 1) << "the player stands right of the boss";
    EXPECT_EQ(v(*boss, kBlockrockBossPhaseTimer), 1) << "reset, then one tick of the slam";
    EXPECT_EQ(v(*body, kBossPartOffsetX), 0);
    EXPECT_EQ(v(*parts[kBossPartRightFist], kBossPartSlamming), 1) << "the slam ran at 0";
    // The lean grows by 75 degrees a second, so one tick of a sixtieth of a second gives 1.25
    // degrees.
    EXPECT_NEAR(body->get_angle(), 75.0 / 60, 1e-4) << "the lean of its first tick";
}

// A phase set by a phase group is taken on the next tick; the timer runs
// once in between.
TEST_F(BossFightTest, APhaseEndedByItsGroupIsTakenOnTheNextTick) {
    build_parts();
    settle();
    Sprite* body = parts[kBossPartBody];
    // At 125 the rumble ends within this tick and sets the phase to idle itself. The last phase
    // still says rumble afterwards, because the comparison of the two has already been made for
    // this tick.
    in_phase(kBlockrockPhaseRumble, 125);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseIdle);
    EXPECT_EQ(v(*boss, kBlockrockBossLastPhase), kBlockrockPhaseRumble);
    EXPECT_EQ(v(*boss, kBlockrockBossPhaseTimer), 1);
    body->set_y(700);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossLastPhase), kBlockrockPhaseIdle);
    EXPECT_EQ(body->exact_y, 558 + 16) << "back at home, then bobbed at angle 0";
    // The timer is reset to 0 when idle is taken, then idle adds 500 a second and the tick adds 1,
    // about 9.33 in all. Without the reset it would be 10.33, as the previous tick left it at 1.
    EXPECT_NEAR(v(*boss, kBlockrockBossPhaseTimer), 500.0 / 60 + 1, 1e-9);
}

// A stun has priority over a change of phase. While the sub state is set, the new phase stays
// pending, and the parts keep their offsets until the first tick without a sub state.
TEST_F(BossFightTest, APhaseChangeDuringAStunWaitsForItsEnd) {
    build_parts();
    settle();
    Sprite* body = parts[kBossPartBody];
    in_phase(kBlockrockPhaseSpear, 100);
    // Only the phase is changed here and the last phase stays at the spear, so a change is waiting
    // when the stun begins.
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
    set_value(*boss, kBlockrockBossSubState, kBlockrockSubStateStunned);
    set_value(*body, kBossPartOffsetX, 7);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossLastPhase), kBlockrockPhaseSpear);
    EXPECT_EQ(v(*body, kBossPartOffsetX), 7);
    EXPECT_EQ(v(*boss, kBlockrockBossSubStateTimer), 6) << "the stun's entry moved it to 5";
    // Once the sub state is cleared, the next tick takes the waiting change. It resets the parts,
    // which brings the offset from 7 to 0, and the stun's own timer returns to 0 as well.
    set_value(*boss, kBlockrockBossSubState, kBlockrockSubStateNone);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossLastPhase), kBlockrockPhaseIdle);
    EXPECT_EQ(v(*body, kBossPartOffsetX), 0);
    EXPECT_EQ(v(*boss, kBlockrockBossSubStateTimer), 0);
}

// The creation phase lasts a single tick, in which the parts are darkened and the phase moves on
// to waiting. The change is then taken on the second tick, like other changes made by a phase
// group.
TEST_F(BossFightTest, ANewBossIsGreyedAndWaits) {
    build_parts();
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseCreated);
    set_value(*boss, kBlockrockBossLastPhase, kBlockrockPhaseCreated);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseWaiting);
    // The mask drops the alpha byte, so only the three colour channels are compared. Each must be
    // 0x7F, which is 127 or about half brightness.
    for (auto& [number, p] : parts) EXPECT_EQ(p->blend_color.to_argb() & 0xFFFFFF, 0x7F7F7Fu) << number;
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossLastPhase), kBlockrockPhaseWaiting);
    EXPECT_EQ(v(*boss, kBlockrockBossPhaseTimer), 0) << "held at 0 while the phase is negative";
}

// The layer follows the player's state in both directions. On letting go, the sprite does not just
// return to its old layer but is placed directly above Mina, so the test needs a Mina sprite to
// compare with.
TEST_F(BossFightTest, ThePlayerHangingOnTheSpearIsDrawnInFrontUntilItLetsGo) {
    Sprite* mina = make(kMinaList, 10, 10, kLayerSprites);
    set_value(*player, kMotherMove1, kStateBolt);
    tick();
    EXPECT_EQ(layer_index_of(*player_sprite), kLayerFront);
    set_value(*player, kMotherMove1, kStateFree);
    tick();
    EXPECT_EQ(layer_index_of(*player_sprite), kLayerSprites);
    EXPECT_EQ(player_sprite->get_index_in_layer(), mina->get_index_in_layer() + 1) << "Mina just behind";
}

// ---------------------------------------------------------------------------
// The rig.

TEST_F(BossFightTest, TheRigHoldsTheControllerAboveTheBodyAndAttachesThePartsInOrder) {
    // The parts are deliberately not settled here, because the test checks the first tick, when
    // the rig sets the parts up and snaps them into place.
    build_parts();
    in_phase(kBlockrockPhaseWaiting, 0);
    Sprite* body = parts[kBossPartBody];
    // The three rotations of a part add up, so 1 in each makes 3 degrees for the arm and 2 in each
    // makes 6 for the fist. The arm shows its sum at once, while the fist shows 0 after the first
    // tick and its 6 degrees only in the second.
    for (int k : {kBossPartRotation1, kBossPartRotation2, kBossPartRotation3}) {
        set_value(*parts[kBossPartLeftArm], k, 1);
        set_value(*parts[kBossPartLeftFist], k, 2);
    }
    tick();
    EXPECT_NEAR(boss->exact_x, 896, 1e-9);
    EXPECT_EQ(boss->exact_y, 558 - 52);
    EXPECT_EQ(global(frames, kGlobalCounter), 3) << "both feet attached last";
    EXPECT_EQ(v(*parts[kBossPartWeakSpot], kBossPartTargetY), 558 - 56);
    // The arm turns with the body, the fist does not; the first tick snaps
    // every eased part to its target.
    const Sprite& arm = *parts[kBossPartLeftArm];
    // The arm hangs 136 from the body at -6 degrees. That gives 896 + 135.25 = 1031.25, rounded to
    // 1031, and 558 - 14.22 = 543.78, rounded to 544.
    EXPECT_EQ(arm.exact_x, round_half_up(896 + 136 * std::cos(-6 / kDegreesPerRadian)));
    EXPECT_EQ(arm.exact_y, round_half_up(558 + 136 * std::sin(-6 / kDegreesPerRadian)));
    EXPECT_EQ(arm.get_angle(), 3.0f);
    // The upper limbs point at the lower limbs they join, turned back by
    // 24 and 156 degrees.
    const struct {
        double upper, lower, turn;
    } joints[] = {{kBossPartLeftUpperLimb, kBossPartLeftLowerLimb, 24},
                  {kBossPartRightUpperLimb, kBossPartRightLowerLimb, 156}};
    for (const auto& j : joints) {
        const Sprite &upper = *parts[j.upper], &lower = *parts[j.lower];
        const double toward =
            std::atan2(lower.exact_y - upper.exact_y, lower.exact_x - upper.exact_x) * kDegreesPerRadian - j.turn;
        // The sum with 360 and fmod bring the angle into the range from 0 to 360 in which sprites
        // report it. The lowest value possible is -180 - 156 = -336, so adding 360 once is enough
        // to keep it positive.
        EXPECT_NEAR(upper.get_angle(), std::fmod(toward + 360, 360), 1e-3) << j.upper;
    }
    const Sprite& fist = *parts[kBossPartLeftFist];
    // The fist hangs 126 from the body at -20 degrees: 896 + 118.4 rounds to 1014, and 558 - 43.09
    // rounds to 515. The second half of the test starts from these two numbers.
    EXPECT_EQ(fist.exact_x, round_half_up(896 + 126 * std::cos(-20 / kDegreesPerRadian)));
    EXPECT_EQ(fist.get_angle(), 0.0f);
    EXPECT_EQ(parts[kBossPartSpearHead]->exact_y, 558 - 34);
    EXPECT_TRUE(arm.is_visible());
    EXPECT_FALSE(parts[kBossPartWeakSpot]->is_visible()) << "the rig never shows the weak spot";
    EXPECT_EQ(v(*body, kBossPartHomeX), 896);
    EXPECT_EQ(v(*body, kBossPartHomeY), 558);
    EXPECT_EQ(v(*parts[kBossPartSpearHead], kBossPartSetUp), 1);

    // Turned by 10 degrees, the arm turns with it and the fist eases,
    // tilting by its lag.
    body->set_angle(10);
    // With the body 100 further right and turned by 10, the fist's angle goes from -20 to -10
    // degrees. Its target becomes 996 + 126 * cos(-10) = 1120.09, rounded to 1120, and 558 - 21.88
    // = 536.12, rounded to 536.
    body->set_x(996);
    tick();
    EXPECT_EQ(boss->get_angle(), 10.0f) << "the controller turns with the body";
    // The arm adds its own 3 degrees to the body's 10.
    EXPECT_EQ(arm.get_angle(), 13.0f);
    // The sum is -100, which a sprite reports as 260.
    EXPECT_EQ(fist.get_angle(), 260.0f) << "1014 - 1120 + its own 6 degrees";
    // It eases a quarter of the way from where it stood, (1014, 515), to
    // its target, (1120, 536).
    EXPECT_EQ(v(fist, kBossPartTargetY), 536);
    // A quarter of 106 is 26.5, so the fist stands at 1040.5. The target is rounded but the eased
    // position is not, and the height becomes 520.25 in the same way.
    EXPECT_EQ(fist.exact_x, 1014 + (1120 - 1014) / 4.0);
    EXPECT_EQ(fist.exact_y, 515 + (536 - 515) / 4.0);
}

TEST_F(BossFightTest, WithoutTheFirstFootTheSecondIsNotAttachedEither) {
    build_parts();
    parts[kBossPartLeftFoot]->destroy();
    // Destroying a sprite only queues it. The queue has to be processed before the tick, or the
    // rig would still find the foot in the list.
    frames.process_destroy_queue();
    Sprite* foot = parts[kBossPartRightFoot];
    tick();
    EXPECT_EQ(v(*foot, kBossPartTargetX), 0) << "never attached";
    // The limb does get a target, which shows that the rig ran and stopped only at the feet.
    EXPECT_NE(v(*parts[kBossPartRightLowerLimb], kBossPartTargetX), 0);
}

// ---------------------------------------------------------------------------
// The stage control and the schedules.

TEST_F(BossFightTest, TheOpeningRunsOnceAndEmptiesThePartyOnlyWhenPresent) {
    // A timer above 0 with the opened flag still unset is what makes the stage control run the
    // opening. It creates the two hurt boxes, sets the flag, and does not create the party key if
    // there is none.
    set_value(*boss, kBlockrockBossStageTimer, 1);
    stage_control();
    EXPECT_FALSE(progress(frames).has(kParty));
    ASSERT_EQ(count_type(kNpcList, kNpcType, kBossWeakSpotHurtBox), 1);
    ASSERT_EQ(count_type(kNpcList, kNpcType, kBossBodyHurtBox), 1);
    const Sprite& weak_spot = *static_cast<Sprite*>(frames.list(kNpcList).instance(1));
    const Sprite& body = *static_cast<Sprite*>(frames.list(kNpcList).instance(2));
    EXPECT_EQ(v(weak_spot, kNpcType), kBossWeakSpotHurtBox) << "made first";
    for (const Sprite* box : {&weak_spot, &body}) {
        EXPECT_EQ(box->exact_x, 696) << "both made at the arena's spot until their parts carry them";
        EXPECT_EQ(box->exact_y, 1080);
        EXPECT_EQ(layer_index_of(*box), kLayerSprites);
    }
    EXPECT_EQ(v(weak_spot, kNpcHealth), 550);
    EXPECT_EQ(v(weak_spot, kNpcWidth), 84);
    EXPECT_EQ(weak_spot.get_scaled_height(), 74);
    // A freshly made NPC supplies the default to compare with, so the check holds whatever that
    // default is. The body's box, in contrast, gets a list of its own.
    EXPECT_EQ(string(weak_spot, kNpcStrWeakMulti), string(*npc(0, 0, 9), kNpcStrWeakMulti)) << "its own, untouched";
    EXPECT_EQ(v(body, kNpcMaxHealth), 230);
    EXPECT_EQ(v(body, kNpcSeeMe), 1);
    EXPECT_EQ(v(body, kNpcDrop), 0);
    EXPECT_EQ(string(body, kNpcStrWeakMulti), "-0.8,0,0,0,0,-0.5,0,-0.5,-0.5");
    EXPECT_EQ(v(*boss, kBlockrockBossOpened), 1);
    stage_control();
    EXPECT_EQ(count_type(kNpcList, kNpcType, kBossBodyHurtBox), 1) << "once";

    // Clearing the flag lets the opening run a second time, now with the party key present, so
    // that its text is seen to be emptied.
    set_value(*boss, kBlockrockBossOpened, 0);
    progress(frames).insert_text(kParty, "1");
    stage_control();
    EXPECT_EQ(progress(frames).text(kParty), "");
}

// One call of the stage control: the stage, timer and phase before it, and the phase and timer
// expected after it. The spearing field says whether the key that keeps the boss spearing is
// present, which decides where the cycle restarts.
struct ScheduleCase {
    const char* what;
    double stage;
    double t;
    double phase;
    double phase_after;
    double t_after;
    bool spearing = false;
};

// Without a body the boss never steps; the timer then runs while it
// stands or steps.
TEST_F(BossFightTest, TheScheduleRunsTheAttacksOfEachStageInOrderAndRestarts) {
    // Starting an attack moves the timer 100 past the window's start, as 70 becomes 170 and 410
    // becomes 510, so the same window cannot start it twice. Stage 0 goes from 70 straight to 340,
    // the value the first slam leaves. While an attack runs the timer stands still, as at 169.5. A
    // restart sets 1 or 340 and the same call then adds a tick, which gives 2 or 341.
    const ScheduleCase cases[] = {
        {"stage 0 skips the pounding for the first slam", 0, 70, 0, kBlockrockPhaseFistSlam, 340},
        {"stage 1 pounds first", 1, 70, 0, kBlockrockPhasePounding, 170},
        {"then a slam", 1, 240, 0, kBlockrockPhaseFistSlam, 340},
        {"a second slam", 2, 410, 0, kBlockrockPhaseFistSlam, 510},
        {"then the spear", 1, 580, 0, kBlockrockPhaseSpear, 680},
        {"steps between", 1, 100, kBlockrockPhaseStep, kBlockrockPhaseStep, 101},
        {"a window met only after the attack", 1, 169.5, kBlockrockPhasePounding, kBlockrockPhasePounding, 169.5},
        {"the cycle restarts at 1", 1, 685, 0, 0, 2},
        {"or at 340 while spearing", 1, 685, 0, 0, 341, true},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The key outlives a row, so it is removed first and put back only for the rows that need
        // it. The last row leaves it in place for the check after the loop.
        working(frames).remove(kKeepSpearing);
        if (c.spearing) working(frames).insert(kKeepSpearing, 0);
        // The fight is marked as opened so that the rows do not run the opening and its hurt boxes
        // again.
        set_value(*boss, kBlockrockBossOpened, 1);
        set_value(*boss, kBlockrockBossStageCount, c.stage);
        set_value(*boss, kBlockrockBossStageTimer, c.t);
        set_value(*boss, kBlockrockBossPhase, c.phase);
        stage_control();
        EXPECT_EQ(v(*boss, kBlockrockBossPhase), c.phase_after);
        EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), c.t_after);
    }
    EXPECT_TRUE(working(frames).has(kKeepSpearing));
}

TEST_F(BossFightTest, TheSpearAttackKeepsTheSpearingKeyAndThreeFlyersHoldTheTimer) {
    // The 5 only serves to recognise the entry. If the spear attack wrote to the key again rather
    // than inserting it when absent, the number would change.
    working(frames).insert(kKeepSpearing, 5);
    set_value(*boss, kBlockrockBossOpened, 1);
    set_value(*boss, kBlockrockBossStageTimer, 600);
    stage_control();
    EXPECT_EQ(working(frames).number(kKeepSpearing), 5) << "inserted, so kept";
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
    // The boss is idle, and an idle boss normally lets the timer run on to 351. The three flyers
    // made next are the one thing that holds it at 350.
    set_value(*boss, kBlockrockBossStageTimer, 350);
    for (int n = 0; n < 3; ++n) make(kFlyerList, 0, 0);
    stage_control();
    EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), 350);
}

TEST_F(BossFightTest, TheBodyStepsTowardAFarPlayerButNotFarFromHome) {
    build_parts();
    settle();
    set_value(*boss, kBlockrockBossOpened, 1);
    // At 200 the timer lies between the pounding, which leaves it at 170, and the slam at 240, so
    // no attack gets in the way of the step.
    set_value(*boss, kBlockrockBossStageTimer, 200);
    set_value(*boss, kBlockrockBossStageCount, 1);
    // The body stands at 896, so the player is 296 to its left, far enough for a step, and the
    // direction becomes -1.
    player->set_position(600, 400);
    stage_control();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseStep);
    EXPECT_EQ(v(*boss, kBlockrockBossDirection), -1);
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
    // The player is now 346 away from the body, further than before, so only the distance from
    // home can be what prevents the step.
    parts[kBossPartBody]->set_x(896 - 250);
    player->set_position(300, 400);
    stage_control();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseIdle) << "already 250 from home";
}

// The stage timer is left at 0, where the fight otherwise waits. The break is decided by the stage
// count alone and must not depend on the timer running.
TEST_F(BossFightTest, TheThirdStunBreaksTheSpearHeadEvenWithTheStageTimerAt0) {
    build_parts();
    settle();
    make(kObject162List, 0, 0);  // the wrench point
    // The segment and the jaw are made by hand instead of by a spear attack, so there is just one
    // of each. The segment must survive and fly off, while the jaw must vanish.
    Sprite* segment = make(kEffectsList, 0, 0);
    set_value(*segment, kEffectsType, kSpearSegmentEffect);
    Sprite* jaw = make(kEffectsList, 0, 0);
    set_value(*jaw, kEffectsType, kSpearJawsEffect);
    set_value(*boss, kBlockrockBossStageCount, kBlockrockStageSpearBreaks);
    level_frame::TestSoundBank::reset_channels();
    // The seed is chosen so that a draw out of 360 gives its highest value, 359, which makes the
    // segment's random direction exact.
    random_seed = level_frame::seed_for({{360, 359}});
    // The head's position is copied now because the call destroys the head, and the dust and the
    // showers are placed relative to it.
    const double head_x = parts[kBossPartSpearHead]->exact_x, head_home = v(*parts[kBossPartSpearHead], kBossPartHomeY);
    const double head_top = parts[kBossPartSpearHead]->get_box_edge(1);
    stage_control();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.6, -2}, {26, 0.7, -7}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "unpanned";
    EXPECT_EQ(v(*boss, kBlockrockBossStageCount), kBlockrockStageWeakSpot);
    EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), 2) << "1, then a tick of stage 4";
    EXPECT_TRUE(parts[kBossPartWeakSpot]->is_visible());
    EXPECT_EQ(live(kPartList), 14) << "the spear head is gone";
    EXPECT_EQ(live(kObject162List), 0) << "and its wrench point";
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearJawsEffect), 0);
    EXPECT_EQ(v(*segment, kEffectsMoveSpeed), 2500);
    EXPECT_EQ(v(*segment, kEffectsMoveDir), 359) << "flung its way r(360), from a seed at its top";
    EXPECT_EQ(v(*segment, kEffectsAngle), 1500) << "spinning";
    EXPECT_EQ(v(*segment, kEffectsSubOpacity), 50) << "fading";
    EXPECT_EQ(layer_index_of(*segment), kLayerFront);
    EXPECT_EQ(count_type(kRandomsList, kRandomsType, kEmitterType), 3) << "dust and two showers of pieces";
    // Each emitter is listed as seven numbers, starting with x, y and layer, so one emitter fills
    // one row and two emitters fill fourteen entries.
    EXPECT_EQ(emitters(kExplosionRingEmitter), (std::vector<double>{head_x, head_top - 32, kLayerSprites, 0, 0, 0, 0}))
        << "the dust 32 over the head's top";
    // The showers fly out at 600 and 500, down to each side, from 32 left
    // of the head and 464 above its home.
    const double x = head_x - 32, y = head_home - 464;
    EXPECT_EQ(emitters(kTrailEmitter), (std::vector<double>{x, y, kLayerSprites, 45, 600, 500, 0,  //
                                                            x, y, kLayerSprites, 135, 600, 500, 0}));
}

TEST_F(BossFightTest, StageFourRumblesThenStartsTheJumpStage) {
    set_value(*boss, kBlockrockBossOpened, 1);
    set_value(*boss, kBlockrockBossStageCount, kBlockrockStageWeakSpot);
    // At 5 the stage starts the rumble and jumps to 10, and at 15 it starts the jump and moves to
    // 20. The test sets the phase back to idle between the two, in place of playing the rumble to
    // its end.
    set_value(*boss, kBlockrockBossStageTimer, 5);
    stage_control();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseRumble);
    EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), 10);
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
    set_value(*boss, kBlockrockBossStageTimer, 15);
    stage_control();
    EXPECT_EQ(v(*boss, kBlockrockBossSubState), kBlockrockSubStateJump);
    EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), 20);
    EXPECT_TRUE(working(frames).has(kCannons));
    stage_control();
    EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), 20) << "held through the jump stage";
}

// ---------------------------------------------------------------------------
// Idle, step and the attacks.

TEST_F(BossFightTest, AStepHopsTowardThePlayerLandsOnceAndStaysNearHome) {
    build_parts();
    settle();
    Sprite* body = parts[kBossPartBody];
    in_phase(kBlockrockPhaseStep, 0);
    set_value(*boss, kBlockrockBossDirection, 1);
    // Home is moved 240 to the left of the body, so a step to the right has only 10 pixels left
    // before the limit of 250, at 906.
    set_value(*body, kBossPartHomeX, 896 - 240);
    // Heights grow downward, so the smallest y is the top of the hop. A value under 558 proves
    // that the body left the ground.
    double lowest = body->exact_y;
    level_frame::Sounds heard;
    std::vector<double> pans;
    double landed_x = 0;  // where the landing's tick finds the body
    for (int n = 0; n < 22; ++n) {
        const double x = body->exact_x;
        tick_hearing(heard, &pans);
        // The lean makes one sound and the landing two, so the third pan marks the landing's tick.
        // The body's x was saved before that tick, since the step moves it again before the sounds
        // are played.
        if (pans.size() == 3 && landed_x == 0) landed_x = x;
        lowest = std::min(lowest, body->exact_y);
        EXPECT_LE(body->exact_x, 896 - 240 + 250);
    }
    EXPECT_LT(lowest, 558);
    EXPECT_EQ(body->exact_y, 558) << "landed at home height";
    EXPECT_EQ(v(*boss, kBlockrockBossPhaseTimer), 31) << "the landing moved the timer to 30";
    EXPECT_EQ(v(*view_camera, kScrollShake), 8);
    EXPECT_EQ(heard, (level_frame::Sounds{{8, 1, -1}, {23, 1.3, -4}, {20, 0.7, -8}})) << "the lean, then the landing";
    // The landing's tick carries the body on by its 350 a second before it
    // lands, and only then holds it within 250 of home.
    const double landed = sound_pan(frames, landed_x + 350 * frame_delta);
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, 896), landed, landed}))
        << "from the body where it leans off and where it lands";
    // Dust from both feet where the step's last tick finds them, on the
    // sprites' layer at a strength of 1.4.
    std::vector<double> feet;
    for (int n = 0; n < 5; ++n) {
        // As long as there is no dust, the feet are recorded anew before each tick. The last
        // record therefore shows where they stood at the start of the tick that made the dust. The
        // positions are truncated because the dust is placed on whole pixels.
        if (count_type(kRandomsList, kRandomsValue2, 3) == 0) {
            feet.clear();
            for (double foot : {kBossPartLeftFoot, kBossPartRightFoot}) {
                const Sprite& f = *parts[foot];
                feet.insert(feet.end(), {std::trunc(f.exact_x), std::trunc(f.exact_y), kLayerSprites, 0, 0, 1.4, 0});
            }
        }
        tick();
    }
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseIdle);
    EXPECT_EQ(count_type(kRandomsList, kRandomsValue2, 3), 2) << "dust under both feet";
    EXPECT_EQ(emitters(kSidePuffsEmitter), feet);
}

TEST_F(BossFightTest, TheFistSlamWindsUpWaitsAndSlamsOnce) {
    build_parts();
    settle();
    const struct {
        double difficulty;
        int rocks;
    } cases[] = {{0, 1}, {1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        // Rocks from the first case are still alive in the second, so the count is taken as a
        // difference.
        const int rocks_before = count_type(kEffectsList, kEffectsType, kThrownDebrisEffect);
        in_phase(kBlockrockPhaseFistSlam, 0);
        // With no direction set, the slam picks a side itself. It must settle on -1 and use the
        // left fist, which the checks below rely on.
        set_value(*boss, kBlockrockBossDirection, 0);
        Sprite* fist = parts[kBossPartLeftFist];
        std::vector<int> frames_seen;
        level_frame::Sounds heard;
        std::vector<double> pans;
        // The first 25 ticks are the wind-up. The other 20 show the fist alternating between two
        // frames, four runs of five ticks each.
        for (int n = 0; n < 45; ++n) {
            tick_hearing(heard, &pans);
            if (n >= 25) frames_seen.push_back(fist->get_frame());
        }
        EXPECT_EQ(v(*boss, kBlockrockBossDirection), -1) << "no side: fist 12";
        EXPECT_EQ(v(*fist, kBossPartSlamming), 1);
        // From 25 the fist shows its wound and opens by turns, five ticks each.
        std::vector<int> wound_and_open;
        for (int frame : {10, 8, 10, 8}) wound_and_open.insert(wound_and_open.end(), 5, frame);
        EXPECT_EQ(frames_seen, wound_and_open);
        // Only 45 ticks have passed since the timer stood at 0, so a value of 60 or more shows
        // that the phase moved the timer ahead.
        EXPECT_GE(v(*boss, kBlockrockBossPhaseTimer), 60) << "the wait skipped";
        while (v(*boss, kBlockrockBossPhaseTimer) < 80) tick_hearing(heard, &pans);
        // Edge 1 is the top of the box. It is read before the blow because the same tick drops the
        // fist by 112 and then places the rocks by the dropped position.
        const double slammed_top = fist->get_box_edge(1) + 112;  // the blow's drop
        const std::vector<Sprite*> made_rocks = effects_made_by([&] { tick_hearing(heard, &pans); });
        // The rocks fly from 96 over the slammed fist, to its side (left):
        // the first at 400 rising at 850, the second at 150 rising at 1250,
        // with a ring of explosions where they start.
        std::vector<double> rocks;
        for (const Sprite* e : made_rocks) {
            rocks.insert(rocks.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                       value(*e, kEffectsType), value(*e, kEffectsVariable4),
                                       value(*e, kEffectsVariable), value(*e, kEffectsMoveDir)});
        }
        const double rock_x = std::trunc(fist->exact_x), rock_y = std::trunc(slammed_top - 96);
        // Negative speeds point up and to the left. The rising speed stands before the sideways
        // one, so the first rock reads -850, -400 and the second -1250, -150.
        std::vector<double> want = {rock_x, rock_y, kLayerCollisions, kThrownDebrisEffect, 12, -850, -400};
        if (c.rocks == 2) {
            want.insert(want.end(), {rock_x, rock_y, kLayerCollisions, kThrownDebrisEffect, 12, -1250, -150});
        }
        EXPECT_EQ(rocks, want);
        const std::vector<double> ring = emitters(kExplosionRingEmitter);
        ASSERT_GE(ring.size(), 7u);
        // Rings from the earlier case remain in the list, so only the last seven numbers, the
        // newest ring, are compared.
        EXPECT_EQ(std::vector<double>(ring.end() - 7, ring.end()),
                  (std::vector<double>{rock_x, rock_y, kLayerSprites, 0, 0, 0, 0}));
        EXPECT_EQ(heard, (level_frame::Sounds{{27, 1, -4}})) << "the slam alone";
        EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, fist->exact_x)})) << "from the fist";
        EXPECT_EQ(v(*view_camera, kScrollShake), 8);
        EXPECT_EQ(v(*view_camera, kScrollShakeVel), 10);
        EXPECT_EQ(v(*boss, kBlockrockBossPhaseTimer), 121);
        EXPECT_EQ(count_type(kEffectsList, kEffectsType, kThrownDebrisEffect) - rocks_before, c.rocks);
        for (int n = 0; n < 45; ++n) tick();
        EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseIdle);
    }
}

TEST_F(BossFightTest, ThePoundingSpawnsAFlyerWithEachOfItsFivePounds) {
    build_parts();
    settle();
    in_phase(kBlockrockPhasePounding, 0);
    int ticks = 0;
    level_frame::Sounds heard;
    std::vector<double> pans;
    std::vector<double> fists;  // where each pound's tick finds the two fists
    // Each flyer 96 over the top of the fist that pounds (right first, then
    // by turns), dropped 112 by its blow, aiming for 200 right of it and 488
    // over that top: its target x - 200 + r(401) and y - 408 - r(81), from
    // a seed at the tops of both draws.
    std::vector<double> places_expected;
    std::vector<std::string> targets_expected;  // as the flyer's data writes them
    // The limit of 200 ticks keeps the loop from running forever if the phase should never end.
    while (v(*boss, kBlockrockBossPhase) == kBlockrockPhasePounding && ticks < 200) {
        const std::size_t before = pans.size();
        const double left = sound_pan(frames, parts[kBossPartLeftFist]->exact_x);
        const double right = sound_pan(frames, parts[kBossPartRightFist]->exact_x);
        // Two numbers are stored per pound, so the size is a multiple of 4 before the first, third
        // and fifth pound, which belong to the right fist, and not before the second and fourth.
        const Sprite& fist = *parts[fists.size() % 4 == 0 ? kBossPartRightFist : kBossPartLeftFist];
        const double fist_x = fist.exact_x, blown_top = fist.get_box_edge(1) + 112;
        // The seed is set again before each tick so that whichever tick pounds draws the highest
        // values. The target is then -200 + 400 = 200 to the right of the fist and 408 + 80 = 488
        // above its top.
        random_seed = level_frame::seed_for({{81, 80}, {401, 400}});
        tick_hearing(heard, &pans);
        // A new sound marks a tick with a pound. Only then are the positions saved before that
        // tick of use, and they are kept as the expected place and target.
        if (pans.size() > before) {
            fists.insert(fists.end(), {left, right});
            places_expected.insert(places_expected.end(), {std::trunc(fist_x), std::trunc(blown_top - 96)});
            const std::string target_y = int_to_string(double_to_int(blown_top - 488));
            targets_expected.push_back(number_to_string(fist_x + 200) + "," + target_y + ",50,50,0");
        }
        ++ticks;
    }
    std::vector<double> places;
    std::vector<std::string> targets;
    each_instance(frames, kNpcList, [&](const Sprite& f) {
        if (value(f, kNpcType) != kBlockrockFlyer) return;
        places.insert(places.end(), {f.exact_x, f.exact_y});
        targets.push_back(string(f, kNpcStrData));
    });
    EXPECT_EQ(places, places_expected);
    EXPECT_EQ(targets, targets_expected);
    // The 141 ticks and the 39 skipped ones add up to 180 on the phase timer.
    EXPECT_EQ(ticks, 141) << "the pounds and the last window skip 39 ticks";
    EXPECT_EQ(heard, level_frame::Sounds(5, {27, 1.4, -10})) << "a fist rising from each pound";
    ASSERT_EQ(pans.size(), 5u);
    for (std::size_t i = 0; i < pans.size(); ++i) {
        EXPECT_TRUE(pans[i] == fists[2 * i] || pans[i] == fists[2 * i + 1]) << "pound " << i << " from a fist";
    }
    EXPECT_EQ(v(*view_camera, kScrollShake), 5);
    EXPECT_EQ(v(*view_camera, kScrollShakeVel), 10);
    EXPECT_EQ(count_type(kNpcList, kNpcType, kBlockrockFlyer), 5);
    const Sprite* flyer = first_instance_where(frames, kNpcList, value_equals(kNpcType, kBlockrockFlyer));
    const std::string data = string(*flyer, kNpcStrData);
    EXPECT_EQ(data.substr(data.size() - 8), ",50,50,0");
    EXPECT_EQ(count_type(kRandomsList, kRandomsValue5, 150), 5) << "dust with each pound";
    // Each flyer comes out of grey dust, a ring of explosions where it is
    // made on the collisions' layer.
    const std::vector<double> dust = emitters(kExplosionRingEmitter);
    ASSERT_EQ(dust.size(), 5u * 7);
    std::size_t k = 0;
    each_instance(frames, kNpcList, [&](const Sprite& f) {
        // The check on k keeps the slice below within the 35 numbers gathered, even if there were
        // more flyers than expected.
        if (value(f, kNpcType) != kBlockrockFlyer || k >= 5) return;
        EXPECT_EQ(f.layer, &frames.layer(kLayerCollisions));
        EXPECT_EQ(std::vector<double>(dust.begin() + 7 * k, dust.begin() + 7 * k + 7),
                  (std::vector<double>{f.exact_x, f.exact_y, kLayerSprites, 0, 0, 150, 1}))
            << "pound " << k;
        ++k;
    });
}

TEST_F(BossFightTest, TheRumbleSmokesOncePerSixTicksAndEndsWhite) {
    build_parts();
    settle();
    in_phase(kBlockrockPhaseRumble, 26);
    boss->set_x(700);  // off 0, where a sound is never panned; the rig moves it on
    level_frame::Sounds heard;
    std::vector<double> pans;
    // One puff every six ticks makes two puffs in these twelve, counted below.
    for (int n = 0; n < 12; ++n) tick_hearing(heard, &pans);
    EXPECT_EQ(heard, (level_frame::Sounds{{57, 0.9, -3}})) << "once, as the rumble starts";
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, 700)})) << "from the controller";
    EXPECT_EQ(v(*view_camera, kScrollShake), 8);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, 0), 2);
    EXPECT_EQ(parts[kBossPartBody]->blend_color.g, 87);
    // From a seed at the tops of the tremble's tilt r(31) - 15 and a puff's
    // heading -20 - r(141) and speed 400 + r(101), drawn again each tick
    // until the next puff.
    const std::uint32_t seed = level_frame::seed_for({{31, 30}, {141, 140}, {101, 100}});
    std::vector<Sprite*> puff;
    // A puff comes within any six ticks, so the loop tries at most six and sets the seed before
    // each. The tick that makes the puff then draws the tops: a tilt of 30 - 15 = 15, a heading of
    // -20 - 140 = -160 and a speed of 400 + 100 = 500.
    for (int n = 0; n < 6 && puff.empty(); ++n) {
        random_seed = seed;
        puff = effects_made_by([&] { tick(); });
    }
    ASSERT_EQ(puff.size(), 1u);
    EXPECT_EQ(parts[kBossPartBody]->get_angle(), 15);
    EXPECT_TRUE(puff[0]->is_animation("Smoke 2"));
    EXPECT_EQ(puff[0]->exact_x, std::trunc(parts[kBossPartBody]->exact_x));
    EXPECT_EQ(puff[0]->exact_y, 558) << "at the body's home height";
    EXPECT_EQ(layer_index_of(*puff[0]), kLayerSprites);
    EXPECT_EQ(puff[0]->get_index_in_layer() + 1, parts[kBossPartBody]->get_index_in_layer()) << "just behind the body";
    EXPECT_EQ(v(*puff[0], kEffectsMoveDir), -160);
    EXPECT_EQ(v(*puff[0], kEffectsMoveSpeed), 500);
    in_phase(kBlockrockPhaseRumble, 110);
    tick();
    EXPECT_EQ(parts[kBossPartBody]->blend_color.g, 255);
    EXPECT_EQ(parts[kBossPartBody]->get_angle(), 0.0f);
}

// ---------------------------------------------------------------------------
// The health bar and the companion's shots.

struct BarCase {
    const char* what;
    double body_health;    // NaN: no -11 hurt box
    double stage;
    double spot_health;    // NaN: no -10 hurt box
    double spot_maximum;
    // With U as the body's maximum of 230, the total is the sum of three shares: the body's health
    // held between 0 and U, a third of U for each stage below 3, and up to 2U for the weak spot by
    // its fraction of health. Half of 550 thus adds 230.
    double total;
    // Without a weak spot box the maximum stays 0. With one it is 4U = 920, the sum of all three
    // shares when full.
    double maximum;        // "bossmax"
};

TEST_F(BossFightTest, TheHealthBarAddsTheStagesAndBothHurtBoxes) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    constexpr double kU = 230;
    const BarCase cases[] = {
        {"full body, stage 0: 2U", 230, 0, kNone, 550, 2 * kU, 0},
        {"negative health counts 0, stage over 3 adds nothing", -40, 4, kNone, 550, 0, 0},
        {"health above the maximum counts the maximum", 300, 3, kNone, 550, kU, 0},
        {"a stage passed leaves two thirds", 0, 1, kNone, 550, static_cast<float>(2.0f / 3.0f) * kU, 0},
        {"a weak spot at half health adds U", 230, 3, 275, 550, 2 * kU, 4 * kU},
        {"a weak spot without a maximum adds nothing", 230, 3, 275, 0, kU, 4 * kU},
    };
    Sprite* bar = make(kHudItemList, 0, 0, kLayerHud);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    Sprite* box = make(kHudItemList, 0, 0, kLayerHud);
    set_value(*box, kHudItemKind, kHudKindBossBox);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The maximum is computed once and then kept in this key, so it has to be removed or the
        // rows would inherit it from the one before.
        working(frames).remove(kBossMax);
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        // The old hurt boxes must really be gone before the new ones are made, or the bar could
        // read the health left by the previous row.
        frames.process_destroy_queue();
        if (!std::isnan(c.body_health)) {
            Sprite* body = npc(0, 0, 1);
            set_value(*body, kNpcType, kBossBodyHurtBox);
            set_value(*body, kNpcHealth, c.body_health);
            set_value(*body, kNpcMaxHealth, kU);
        }
        if (!std::isnan(c.spot_health)) {
            Sprite* spot = npc(0, 0, 2);
            set_value(*spot, kNpcType, kBossWeakSpotHurtBox);
            set_value(*spot, kNpcHealth, c.spot_health);
            set_value(*spot, kNpcMaxHealth, c.spot_maximum);
        }
        set_value(*boss, kBlockrockBossStageCount, c.stage);
        tick();
        EXPECT_DOUBLE_EQ(v(*bar, kBossBarHealth), c.total);
        EXPECT_EQ(v(*bar, kBossBarMaxHealth), c.maximum);
        EXPECT_EQ(v(*box, kBossBarHealth), 0) << "not a fed item";
    }
    // "bossmax" is fixed by its first computation.
    each_instance(frames, kNpcList, [](Sprite& n) {
        if (value(n, kNpcType) == kBossBodyHurtBox) set_value(n, kNpcMaxHealth, 100);
    });
    tick();
    // The body's maximum was lowered to 100, yet the bar keeps 920, because the stored value is
    // used and not computed again.
    EXPECT_EQ(v(*bar, kBossBarMaxHealth), 4 * kU);
}

// A hit is not matched to the shot that made it. One tick marks both shots and clears the mark on
// both NPCs, while an NPC struck by something else keeps its own value.
TEST_F(BossFightTest, AShotHitMarksEveryCompanionShotAndClearsEveryHit) {
    Sprite* shots[] = {make(kEffectsList, 0, 0), make(kEffectsList, 0, 0)};
    for (Sprite* s : shots) set_value(*s, kEffectsType, kShotgunShotEffect);
    Sprite* other = make(kEffectsList, 0, 0);
    Sprite* hit[] = {npc(0, 0, 1), npc(0, 0, 2)};
    for (Sprite* n : hit) set_value(*n, kNpcHitBy, kHitByCompanionShot);
    Sprite* struck = npc(0, 0, 3);
    set_value(*struck, kNpcHitBy, 5);
    tick();
    for (Sprite* s : shots) {
        EXPECT_EQ(v(*s, kEffectsVariable6), 1);
        EXPECT_EQ(v(*s, kEffectsVariable8), 1);
        EXPECT_EQ(v(*s, kEffectsVariable9), -30);
    }
    EXPECT_EQ(v(*other, kEffectsVariable6), 0);
    for (Sprite* n : hit) EXPECT_EQ(v(*n, kNpcHitBy), 0);
    EXPECT_EQ(v(*struck, kNpcHitBy), 5);
}

}  // namespace boss_fight_test
