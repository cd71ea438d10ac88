// The player's animation state machine: every tick it turns the player
// controller's movement state into the wrench character's animations (the
// whole body, or legs and upper body while shooting), mirrors them by
// facing, plays the steps and the landing, and hands the other two
// characters to their own animation sets.
#include <cmath>
#include <initializer_list>
#include <string>

#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/characters.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace animation_state_cpp {

// Dispatches on the controller's character value: 0 is animated by the code here, 1 and 2 by their
// own functions over the played sprites of their lists, and the clap sound is checked for all of
// them. For character 0, four sprites and two input ramps are gathered into a Body, then handled
// in a fixed order: mirroring and turning, the held frame, the choice of animation on land or in
// water, the footsteps, and last which sprites are visible. The order matters because later steps
// read the animations, frames and values that earlier ones have just set. What must last between
// ticks is kept in sprite values, stores and level markers, while two globals are written before
// they are read and serve as scratch.
const std::string kRunning = "Running";
const std::string kTurn = "Turn";
const std::string kCrouchDown = "Crouch Down";
const std::string kCrawl = "Crawl";
const std::string kWalk = "Walk";
const std::string kGas = "Gas";
const std::string kLand = "Land";
const std::string kStand = "Stand";
const std::string kRunJump = "Run Jump";
const std::string kJumping = "Jumping";
const std::string kFalling = "Falling";
const std::string kFlip = "Flip";
const std::string kIdle = "Idle";
const std::string kBattler = "Battler";
const std::string kWindy = "Windy";
const std::string kRelax = "Relax";
const std::string kHeadshake = "Headshake";
const std::string kBalance = "Balance";
const std::string kSwim = "Swim";
const std::string kTreadWater = "Tread Water";
const std::string kCrouchShot = "Crouch Shot";
const std::string kDefault = "Default";
const std::string kLift = "Lift";
const std::string kHangShoot = "Hang Shoot";
const std::string kClap = "Clap";

// "move1" of a move that shows the player's sprites itself (the hanging
// shot is the hang travel's).
constexpr double kStateOwnBody = 8;

// The player controller's frames of "Default".
constexpr int kDryFrame = 1;
constexpr int kWetFrame = 2;

// "shooting" while an enemy is carried overhead.
constexpr double kCarryPose = 3;

// Upper-body lifts (value B) and the launch point's (value O).
constexpr double kHangShotLift = 48;
constexpr double kHangShotLaunch = 56;
constexpr double kSwimLift = 40;

// Speeds from which the run jump starts, a standing player counts, and the
// run and crawl play faster; the animation speeds.
constexpr double kRunJumpShare = 0.8;
constexpr double kFastSpeed = 560;
constexpr double kWalkToRunSpeed = 300;
constexpr float kFastRunAnimation = 22;
constexpr float kFastCrawlAnimation = 25;
constexpr float kSlowAnimation = 11;

// The roulette's modes that change the gait.
constexpr double kRouletteWalk = 0;
constexpr double kRouletteRun = 11;

// "idle": the idle pose asked for.
constexpr double kPoseBattler = 1;
constexpr double kPoseWindy = 2;
constexpr double kPoseGas = 3;
constexpr double kPoseBalance = 4;
constexpr double kPoseGasIdle = 5;
constexpr double kPoseRelax = 10;
constexpr double kPoseHeadshake = 11;

// Below this swimming speed (and without input) the swimmer treads water,
// when it points up within these bounds.
constexpr double kSlowSwim = 150;
// The bounds lie 15 degrees either side of -90.
constexpr double kTreadLow = -105;
constexpr double kTreadHigh = -75;
constexpr double kSwimAnimationDivisor = 15;

// The crouch's held frame, and the last frame of the turn.
constexpr int kCrouchedFrame = 4;
constexpr int kTurnLastFrame = 6;
constexpr int kCrouchDownLastStill = 3;

constexpr CharacterSound kLandingSound{10, 1.25, 0};
constexpr double kRunStepSample = 9;
constexpr double kFirstStepRatio = 1.2;
constexpr double kSecondStepRatio = 1.0;
constexpr double kRunStepVolume = 1;
constexpr double kWalkStepVolume = 0;
constexpr CharacterSound kGasStepFive{3, 3.2, -1};
constexpr CharacterSound kGasStepOne{3, 2.8, -1};
constexpr CharacterSound kCrawlStepOne{19, 1.9, -4};
constexpr CharacterSound kCrawlStepFive{19, 1.7, -4};
constexpr double kClapSample = 77;
constexpr double kClapVolume = -8;
constexpr int kClapFrame = 3;

// Takes pointers so that the list of a call holds no copies of the strings. An empty list gives
// false.
bool playing_any(const Sprite& s, std::initializer_list<const std::string*> names) {
    for (const std::string* name : names) {
        if (s.is_animation(*name)) return true;
    }
    return false;
}

// The wrench character's sprites and what they are chosen from.
struct Body {
    Sprite& player;    // the controller
    Sprite& robin;     // the whole body
    Sprite& legs;      // Object140
    Sprite& launcher;  // Object141, the upper body
    double input_x;    // the horizontal and vertical input ramps
    double input_y;

    // Reads the controller anew on each call, so a value changed earlier in the tick, such as the
    // direction after a turn, is seen by later steps. The two input ramps are plain copies and
    // stay the same for the whole tick.
    double v(int k) const { return value(player, k); }
};

Body body(Frames& frames) {
    const Sprite& helper = input_helper(frames);
    return Body{player_controller(frames),
                player_sprite(frames),
                first_sprite(frames, kOverlay140List),
                first_sprite(frames, kOverlay141List),
                value(helper, kInputHelperHorizontalRamp),
                value(helper, kInputHelperVerticalRamp)};
}

void play_at_player(Frames& frames, const CharacterSound& s) {
    call_play_sound(frames, s.sample, s.ratio, value(player_controller(frames), kMotherX), s.volume);
}

// ---------------------------------------------------------------------------
// Turning.

void turn_player_dry(Body& b) {
    // The two tests need opposite signs of input, so the direction set by the first can't be
    // turned back by the second. With no input the facing stays. A turn also clears the shooting
    // value, which ends the split body.
    if (b.v(kMotherDirection) == -1 && b.input_x > 0) {
        set_value(b.player, kMotherDirection, 1);
        set_value(b.robin, kRobinShooting, 0);
    }
    if (b.v(kMotherDirection) == 1 && b.input_x < 0) {
        set_value(b.player, kMotherDirection, -1);
        set_value(b.robin, kRobinShooting, 0);
    }
}

// A swimmer turns only while it swims that way: at 90 and 270 degrees the
// cosine is exactly 0, so straight up or down turns nobody.
void turn_player_wet(Body& b) {
    // The sign gives the horizontal way of the swim: a speed of 200 at 60 degrees gives 100, so a
    // swimmer facing -1 with positive input turns; at 120 degrees it gives -100 and the facing
    // stays.
    const double heading = b.v(kMotherSwim) * cos_degrees(b.v(kMotherSwimAngle3));
    if (b.v(kMotherDirection) == -1 && b.input_x > 0 && heading > 0) set_value(b.player, kMotherDirection, 1);
    if (b.v(kMotherDirection) == 1 && b.input_x < 0 && heading < 0) set_value(b.player, kMotherDirection, -1);
}

void turn_player(Body& b) {
    if (b.v(kMotherWater) == 0) turn_player_dry(b);
    if (b.v(kMotherWater) == 1) turn_player_wet(b);
}

// ---------------------------------------------------------------------------
// On land.

void start_run_jump(Body& b) {
    // With a maximum speed of 500 the limit is 400, so 410 and -410 start the run jump and 390
    // doesn't. The speed is signed, hence the two comparisons.
    const double limit = kRunJumpShare * b.v(kMotherMaxSpeed);
    if (b.v(kMotherAir) > 0 && (b.v(kMotherSpeed) >= limit || b.v(kMotherSpeed) <= -limit)) {
        restart_animation(b.robin, kRunJump);
    }
}

void land_robin(Frames& frames, Body& b) {
    Store w = working(frames);
    // The key in the working store silences a single landing: it skips the animation and the
    // sound, then is removed so that the next landing plays. The landing request is cleared either
    // way.
    if (!w.has(kFuckLanding)) {
        restart_animation(b.robin, kLand);
        restart_animation(b.legs, kLand);
        play_at_player(frames, kLandingSound);
    } else {
        w.remove(kFuckLanding);
    }
    set_value(b.robin, kRobinLand, 0);
}

void check_robin_still(Frames& frames, Body& b) {
    // Only ever sets the scratch global to 1, so the caller must clear it first. A 1 keeps
    // animate_robin_moving from running this tick.
    if (in_range(b.v(kMotherSpeed), -kStandingStillSpeed, kStandingStillSpeed) || b.robin.is_animation(kStand) ||
        b.v(kMotherCorrectX) > 0) {
        set_global(frames, kGlobalScratch7, 1);
    }
}

// The legs get Running whatever the body plays, Turn and Gas included, since the step and bob code
// look for Running on the legs.
void run_with_legs(Body& b, const std::string& animation) {
    restart_animation(b.robin, animation);
    restart_animation(b.legs, kRunning);
}

// The tests run in order and look at the current animation again each time, so one tick can pass
// through several. On the ground, a Walk at speed 400 with the gas value at 1 becomes Running and
// then Gas.
void animate_robin_moving(Body& b) {
    const bool on_ground = b.v(kMotherAir) == 0;
    const bool crouched = b.v(kMotherMoveState) == 1;
    const bool moving = b.input_x != 0 && b.v(kMotherSpeed) != 0;
    if (on_ground && crouched && !playing_any(b.robin, {&kCrouchDown, &kCrawl}) && moving) {
        restart_animation(b.robin, kCrawl);
    }
    // A crouch that is still going down isn't cut off: the crawl waits for frame 4. The held
    // crouch is already on frame 4, so from there the crawl starts at once.
    if (on_ground && crouched && b.robin.is_animation(kCrouchDown) && b.robin.get_frame() > kCrouchDownLastStill &&
        !b.robin.is_animation(kCrawl) && moving) {
        restart_animation(b.robin, kCrawl);
    }
    const bool may_run = on_ground && !crouched && moving;
    // The four animations left out here have exits of their own: Turn must reach its last frame,
    // Gas needs the gas value back at 0, and Walk needs enough speed.
    if (may_run && !playing_any(b.robin, {&kTurn, &kGas, &kRunning, &kWalk})) run_with_legs(b, kRunning);
    if (may_run && b.robin.is_animation(kTurn) && b.robin.get_frame() == kTurnLastFrame) run_with_legs(b, kRunning);
    if (may_run && b.robin.is_animation(kGas) && value(b.robin, kRobinGas) == 0) run_with_legs(b, kRunning);
    if (b.robin.is_animation(kWalk) && b.v(kMotherSpeed) > kWalkToRunSpeed && b.v(kMotherCutscene) != 1) {
        run_with_legs(b, kRunning);
    }
    const bool gas_gait = on_ground && !crouched && value(b.robin, kRobinGas) == 1 && !b.robin.is_animation(kGas);
    if (gas_gait && b.robin.is_animation(kRunning)) run_with_legs(b, kGas);
    if (gas_gait && b.robin.is_animation(kWalk)) run_with_legs(b, kGas);
}

void set_gait_speeds(Frames& frames, Body& b) {
    // Speed is negative one way, so the size is taken: -600 counts as 600 and gets the fast
    // animation. Below 560 the animation speeds are left as they are.
    const double speed = std::fabs(b.v(kMotherSpeed));
    const auto both_at = [&](float s) {
        b.robin.set_animation_speed(s);
        b.legs.set_animation_speed(s);
    };
    if (b.robin.is_animation(kRunning) && speed >= kFastSpeed) both_at(kFastRunAnimation);
    if (b.robin.is_animation(kCrawl) && speed >= kFastSpeed) both_at(kFastCrawlAnimation);
    Store p = progress(frames);
    const bool roulette = p.has(kRouletteMode);
    // Must follow the fast crawl above, so that in this roulette mode 11 replaces the 25 just set.
    if (b.robin.is_animation(kCrawl) && roulette && p.number(kRouletteType) == kRouletteWalk) both_at(kSlowAnimation);
    // Only the body changes to Walk while the legs keep their animation. The last line of this
    // method then slows the legs in the same tick.
    if (roulette && p.number(kRouletteType) == kRouletteWalk && b.robin.is_animation(kRunning)) {
        restart_animation(b.robin, kWalk);
    }
    if (roulette && p.number(kRouletteType) == kRouletteRun && !playing_any(b.robin, {&kRunning, &kGas}) &&
        b.v(kMotherAir) == 0 && b.v(kMotherMoveState) != 1 && b.v(kMotherSpeed) != 0) {
        run_with_legs(b, kRunning);
    }
    if (b.robin.is_animation(kWalk)) b.legs.set_animation_speed(kSlowAnimation);
}

// Balance may start only from Idle or Gas, and the gas idle only from Idle or Balance, so the two
// can replace each other but don't interrupt a run, a landing or another pose.
void start_balance(Body& b) {
    if (playing_any(b.robin, {&kIdle, &kGas})) restart_animation(b.robin, kBalance);
}

void start_gas_idle(Body& b) {
    if (playing_any(b.robin, {&kIdle, &kBalance})) restart_animation(b.robin, kGas);
}

void pick_idle_pose(Body& b) {
    const double pose = value(b.robin, kRobinIdle);
    // Each request is met only from plain Idle. A request made during another animation has no
    // effect until the body is idle again, if the value is still there by then.
    const auto from_idle = [&](double request, const std::string& animation) {
        if (pose == request && b.robin.is_animation(kIdle) && !b.robin.is_animation(animation)) {
            restart_animation(b.robin, animation);
        }
    };
    from_idle(kPoseGas, kGas);
    from_idle(kPoseWindy, kWindy);
    // Comes before the Battler test so that a request changing from 2 to 1 goes from Windy through
    // Idle to Battler within one tick.
    if (pose != kPoseWindy && b.robin.is_animation(kWindy)) restart_animation(b.robin, kIdle);
    from_idle(kPoseBattler, kBattler);
    from_idle(kPoseRelax, kRelax);
    from_idle(kPoseHeadshake, kHeadshake);
    if (value(b.robin, kRobinShooting) > 0 && b.robin.is_animation(kHeadshake)) {
        b.robin.force_frame(1);
        b.robin.restart_animation();
    }
    if (pose == kPoseBalance && !b.robin.is_animation(kBalance)) start_balance(b);
    if (pose == kPoseGasIdle && !b.robin.is_animation(kGas)) start_gas_idle(b);
    // The balance request is used up here even when no balance could start. The other requests
    // aren't cleared by this method.
    if (pose == kPoseBalance) set_value(b.robin, kRobinIdle, 0);
}

// Goes straight to the low pose without playing the way down. The frame is forced after the
// animation is set, because it belongs to that animation.
void crouch_still(Body& b) {
    b.robin.set_animation(kCrouchDown);
    b.robin.force_frame(kCrouchedFrame);
}

void animate_robin_on_land(Frames& frames, Body& b) {
    Sprite& robin = b.robin;
    // 0 is on the ground, 1 leads to Jumping and 2 to Falling.
    const double air = b.v(kMotherAir);
    // While the grace value is above 0, an air state of 2 starts Falling on neither the body nor
    // the legs.
    const bool no_grace = value(b.launcher, kOverlayFallGrace) <= 0;
    // Has to come before the plain jump. A fast take-off starts Run Jump here, and the tests below
    // then leave it alone; in the other order Jumping would already be playing and would block it.
    if (!playing_any(robin, {&kRunJump, &kJumping, &kFalling, &kFlip})) start_run_jump(b);
    if (air == 1 && !playing_any(robin, {&kRunJump, &kJumping, &kFlip})) restart_animation(robin, kJumping);
    if (air == 2 && no_grace && !playing_any(robin, {&kRunJump, &kFalling, &kFlip})) {
        restart_animation(robin, kFalling);
    }
    // The legs are chosen apart from the body, so they play Jumping while the body shows Run Jump.
    // During a Flip they are left as they are.
    if (air == 1 && !robin.is_animation(kFlip) && !b.legs.is_animation(kJumping)) restart_animation(b.legs, kJumping);
    if (air == 2 && no_grace && !robin.is_animation(kFlip) && !b.legs.is_animation(kFalling)) {
        restart_animation(b.legs, kFalling);
    }
    const double speed = b.v(kMotherSpeed);
    // A turn is input against the motion, such as input 1 at speed -200. At speed 0 there is
    // nothing to brake, so no Turn plays.
    if (air == 0 && b.v(kMotherMoveState) != 1 && b.v(kMotherMultiX) == 1 && b.input_x != 0 &&
        sign_of(b.input_x) != sign_of(speed) && !robin.is_animation(kTurn) && speed != 0) {
        run_with_legs(b, kTurn);
    }
    // Drops a pending landing on room entry, before the next line could play its animation and
    // sound.
    if (room_entry(frames)) set_value(robin, kRobinLand, 0);
    if (air == 0 && global(frames, kGlobalRoomStarted) == 1 && value(robin, kRobinLand) == 1) land_robin(frames, b);

    set_global(frames, kGlobalScratch7, 0);
    check_robin_still(frames, b);
    if (global(frames, kGlobalScratch7) == 0) animate_robin_moving(b);
    set_gait_speeds(frames, b);

    const bool on_ground = b.v(kMotherAir) == 0;
    const bool crouched = b.v(kMotherMoveState) == 1;
    // The list names what may go on while standing; anything else, such as Running or Falling,
    // gives way to Idle once the speed is exactly 0.
    if (on_ground && !crouched && b.v(kMotherSpeed) == 0 &&
        !playing_any(robin, {&kIdle, &kBattler, &kWindy, &kLand, &kStand, &kGas, &kHeadshake, &kBalance, &kRelax})) {
        restart_animation(robin, kIdle);
        restart_animation(b.legs, kIdle);
    }
    if (playing_any(robin, {&kIdle, &kBattler, &kWindy})) restart_animation(b.legs, kIdle);
    // Gas is in the list above and so doesn't reach the switch to Idle. Without this the legs
    // would keep running under a standing body.
    if (robin.is_animation(kGas) && b.legs.is_animation(kRunning) && b.v(kMotherSpeed) == 0) {
        restart_animation(b.legs, kIdle);
    }
    if (on_ground && crouched && b.v(kMotherSpeed) == 0 && robin.is_animation(kCrawl)) crouch_still(b);
    if (on_ground && crouched && value(robin, kRobinShooting) <= 0 && robin.is_animation(kCrouchShot)) {
        crouch_still(b);
    }
    if (robin.is_animation(kTurn) && b.v(kMotherAutoCrouch) != 0) restart_animation(robin, kIdle);
    // Runs last so that a pose can start from an Idle chosen earlier in the same tick.
    pick_idle_pose(b);
}

// ---------------------------------------------------------------------------
// In water.

void animate_robin_in_water(Frames& frames, Body& b) {
    Sprite& robin = b.robin;
    const double swim = b.v(kMotherSwim);
    set_value(robin, kRobinSwimAnim, 0);
    const bool treading = robin.is_animation(kTreadWater);
    // Two cases ask for treading: slow with no input, or no speed at all even with input. A speed
    // of 100 asks for it without input but not with input.
    if ((swim < kSlowSwim && b.input_x == 0 && b.input_y == 0 && !treading) || (swim == 0 && !treading)) {
        set_value(robin, kRobinSwimAnim, 1);
    }
    if (value(robin, kRobinSwimAnim) == 1 && in_range(b.v(kMotherSwimAngle3), kTreadLow, kTreadHigh)) {
        restart_animation(robin, kTreadWater);
    }
    set_global(frames, kGlobalCounter, b.input_x != 0 || b.input_y != 0 ? 1 : 0);
    if (!b.launcher.is_animation(kSwim)) restart_animation(b.launcher, kSwim);
    if (b.launcher.is_animation(kSwim)) {
        // A swim speed of 150 gives an animation speed of 10, and 400 gives 26.67, rounded to 27.
        b.launcher.set_animation_speed(static_cast<float>(round_half_up(swim / kSwimAnimationDivisor)));
    }
    // Returning to Swim needs both input and a speed of at least 150, so a treading swimmer keeps
    // treading through the first slow ticks of a stroke.
    if (global(frames, kGlobalCounter) == 1 && swim >= kSlowSwim && b.v(kMotherMoveState) == 0 &&
        !robin.is_animation(kSwim)) {
        restart_animation(robin, kSwim);
    }
}

// ---------------------------------------------------------------------------
// Steps.

// Two steps per cycle, on frames 1 and 6 of the sprite that shows the gait;
// the latch keeps a frame that lasts several ticks to one step.
void step_on_frame(Frames& frames, Sprite& robin, int frame, double volume) {
    const auto step = [&](double ratio) {
        call_play_sound(frames, kRunStepSample, ratio, value(player_controller(frames), kMotherX), volume);
        set_value(robin, kRobinStepp, 1);
    };
    // Frames 1, 1, 2 over three ticks give a sound, then silence, then a cleared latch. The latch
    // is kept on the body's sprite even when the frame number comes from the legs.
    if (frame == kFirstStepFrame && value(robin, kRobinStepp) == 0) step(kFirstStepRatio);
    if (frame == kSecondStepFrame && value(robin, kRobinStepp) == 0) step(kSecondStepRatio);
    if (frame != kFirstStepFrame && frame != kSecondStepFrame) set_value(robin, kRobinStepp, 0);
}

void play_legs_footsteps(Frames& frames, Body& b) { step_on_frame(frames, b.robin, b.legs.get_frame(), kRunStepVolume); }

void play_running_footsteps(Frames& frames, Body& b) {
    if (b.legs.is_animation(kRunning)) {
        // The legs are brought to the body's frame before the steps are tested, so the two sprites
        // stay in one cycle and the sound falls on the same frame whichever of them is showing.
        b.legs.force_frame(b.robin.get_frame());
        b.legs.resume_animation();
    }
    if (!shown(b.robin)) play_legs_footsteps(frames, b);
    if (shown(b.robin)) step_on_frame(frames, b.robin, b.robin.get_frame(), kRunStepVolume);
}

void play_walking_footsteps(Frames& frames, Body& b) {
    step_on_frame(frames, b.robin, b.robin.get_frame(), kWalkStepVolume);
}

void play_gas_footsteps(Frames& frames, Body& b) {
    // The gas and crawl steps use a level marker for each of their two frames in place of the
    // run's shared latch.
    if (once(frames, LevelMarker::kGasStepFive, b.robin.get_frame() == 5)) play_at_player(frames, kGasStepFive);
    if (once(frames, LevelMarker::kGasStepOne, b.robin.get_frame() == 1)) play_at_player(frames, kGasStepOne);
}

void play_crawl_footsteps(Frames& frames, Body& b) {
    if (once(frames, LevelMarker::kCrawlStepOne, b.robin.get_frame() == 1)) play_at_player(frames, kCrawlStepOne);
    if (once(frames, LevelMarker::kCrawlStepFive, b.robin.get_frame() == 5)) play_at_player(frames, kCrawlStepFive);
}

void play_robin_footsteps(Frames& frames, Body& b) {
    if (b.robin.is_animation(kRunning)) play_running_footsteps(frames, b);
    if (b.robin.is_animation(kWalk) && b.v(kMotherCutscene) != 1) play_walking_footsteps(frames, b);
    if (b.robin.is_animation(kGas)) play_gas_footsteps(frames, b);
    if (b.robin.is_animation(kCrawl)) play_crawl_footsteps(frames, b);
}

// ---------------------------------------------------------------------------
// The body: whole, or legs and upper body while shooting.

void show_lift_arms(Body& b) {
    b.launcher.set_animation(kLift);
    if (b.v(kMotherDirection) == 1) b.launcher.force_frame(1);
    if (b.v(kMotherDirection) == -1) b.launcher.force_frame(2);
}

// The upper body bobs with the legs' run cycle and sinks as they land.
void bob_launcher_with_legs(Body& b) {
    // Run frames 1 to 5 give 0, -2, -4, -2 and 4, and frame 6 starts again at 0, so the bob
    // repeats twice in ten frames, in time with the two steps.
    constexpr double kRunBob[] = {4, 0, -2, -4, -2};  // by frame mod 5
    set_value(b.launcher, kOverlayOffsetY, kRunBob[b.legs.get_frame() % 5]);
}

void show_split_body(Body& b) {
    // While crouched, the whole body stays visible, because the crouching shot is an animation of
    // that sprite. In hang travel the legs aren't switched on.
    if (b.v(kMotherMoveState) != 1) {
        b.launcher.set_visible(true);
        b.robin.set_visible(false);
        if (b.v(kMotherMove1) != kStateHangTravel) b.legs.set_visible(true);
    }
    if (b.legs.is_animation(kRunning)) bob_launcher_with_legs(b);
    if (b.legs.is_animation(kLand)) {
        constexpr double kLandSink[] = {12, 8, 2};  // frames 1 to 3
        const int frame = b.legs.get_frame();
        // The check keeps the index within 0 to 2. On later frames the offset stays at the 0 the
        // caller has just set.
        if (frame >= 1 && frame <= 3) set_value(b.launcher, kOverlayOffsetY, kLandSink[frame - 1]);
    }
}

void animate_robin(Frames& frames) {
    Body b = body(frames);
    Sprite& robin = b.robin;
    const auto image_width = [](const Sprite& s) { return 2.0f * static_cast<float>(s.get_image_width()); };
    // Sprites are drawn at twice their image width, and a negative width mirrors them: an image 32
    // wide gives 64 or -64. This comes before turning, so the body's width here follows the facing
    // the tick began with.
    if (b.v(kMotherDirection) == 1) robin.set_width(image_width(robin));
    if (b.v(kMotherDirection) == -1) robin.set_width(-image_width(robin));
    if (b.v(kMotherStop) == 0 && b.v(kMotherDirLock) == 0 && !working(frames).has(kLockPress)) turn_player(b);
    const double held = b.v(kMotherAnimFrame);
    // The held frame acts as a stop: with 3 asked for, frame 2 leaves the request waiting, while
    // frame 5 is set back to 3 and the request is cleared. 0 means no request.
    if (held > 0 && held <= robin.get_frame()) {
        robin.force_frame(double_to_int(held));
        set_value(b.player, kMotherAnimFrame, 0);
    }
    const bool dry = b.v(kMotherWater) == 0;
    const bool wet = b.v(kMotherWater) == 1;
    if (dry) b.player.force_frame(kDryFrame);
    if (wet) b.player.force_frame(kWetFrame);
    if (dry && b.v(kMotherAniLock) == 0) animate_robin_on_land(frames, b);
    if (wet && b.v(kMotherAniLock) == 0) animate_robin_in_water(frames, b);
    // Set after the choice of animation, because the image width is that of whatever the legs now
    // show. The direction multiplies it by 1 or -1.
    b.legs.set_width(image_width(b.legs) * static_cast<float>(b.v(kMotherDirection)));
    if (player_in_view(frames)) play_robin_footsteps(frames, b);

    const double move = b.v(kMotherMove1);
    if (dry && move != kStateOwnBody) {
        // Puts the upper body back to its default each dry tick. The carry and hang poses further
        // down replace it, so they must stay after this line.
        b.launcher.set_animation(kDefault);
        b.launcher.move_front(b.legs);
    }
    if (dry && move == kStateCarryEnemy) {
        // Written again each tick of the carry. The value is above 0, so the test further down
        // splits the body and the lifted arms show over the legs.
        set_value(robin, kRobinShooting, kCarryPose);
        b.launcher.move_front(b.legs);
        show_lift_arms(b);
    }
    set_value(b.launcher, kOverlayLaunchOffsetY, 0);
    const bool scene = b.v(kMotherCutscene) == 1;
    // First goes back to the whole body, then the next block splits it if a shot is on. No code
    // has to undo the split when shooting ends. During a cutscene this method makes neither change
    // on land.
    if (dry && !scene && move != kStateOwnBody) {
        b.launcher.set_visible(false);
        b.legs.set_visible(false);
        robin.set_visible(true);
    }
    if (dry && !scene && value(robin, kRobinShooting) > 0) {
        set_value(b.launcher, kOverlayOffsetY, 0);
        show_split_body(b);
    }
    // Comes after the split so that its lift of 48 replaces any offset from the legs' bob or
    // landing.
    if (move == kStateHangTravel) {
        b.launcher.set_animation(kHangShoot);
        set_value(b.launcher, kOverlayOffsetY, kHangShotLift);
        set_value(b.launcher, kOverlayLaunchOffsetY, kHangShotLaunch);
    }
    if (b.v(kMotherAir) == 0 && b.v(kMotherMoveState) == 1 && value(robin, kRobinShooting) > 0) {
        robin.set_animation(kCrouchShot);
    }
    // Stops the player while the crouching shot shows, so the still pose doesn't slide along the
    // ground.
    if (b.v(kMotherSpeed) != 0 && robin.is_animation(kCrouchShot)) set_value(b.player, kMotherSpeed, 0);
    if (wet && !robin.is_animation(kSwim)) {
        b.launcher.set_visible(false);
        b.legs.set_visible(false);
        robin.set_visible(true);
        set_value(b.launcher, kOverlayOffsetY, 0);
    }
    // The upper-body sprite shows the swim, so the whole body is hidden, yet its animation name
    // still tells swimming from treading here and on the next tick.
    if (wet && robin.is_animation(kSwim)) {
        b.launcher.set_visible(true);
        b.legs.set_visible(false);
        robin.set_visible(false);
        set_value(b.launcher, kOverlayOffsetY, kSwimLift);
    }
}

void play_clap(Frames& frames) {
    const Sprite* clapping = first_instance_where(frames, kMinaList, [](const Sprite& mina) {
        return mina.is_animation(kClap) && mina.get_frame() == kClapFrame;
    });
    // The pointer is null when no sprite is on the clap frame. The block reads its position, so it
    // depends on once returning false for a false condition.
    if (once(frames, LevelMarker::kClapSound, clapping != nullptr)) {
        // Varies the pitch from clap to clap: a random 0 gives a ratio of 1.5, and 100 gives 1.4.
        const double ratio = (1500.0 - random(200)) / 1000.0;
        call_play_sound_all_n_mina(frames, kClapSample, ratio, clapping->exact_x, kClapVolume);
    }
}

}  // namespace animation_state_cpp

void update_player_animation_state(Frames& frames) {
    using namespace animation_state_cpp;
    // Read once, so the three tests agree on the character even if an animation function were to
    // change it.
    const double character = value(player_controller(frames), kMotherCharacter);
    if (character == 0) animate_robin(frames);
    if (character == 1) select_where(frames, kMinaList, played, [&] { animate_shotgun_character(frames); });
    play_clap(frames);
    if (character == 2) select_where(frames, kElro3List, played, [&] { animate_sword_character(frames); });
}
