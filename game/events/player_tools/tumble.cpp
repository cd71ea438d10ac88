// The tumble: thrown forward in a low hop, the player lands sitting, gets
// up once there is headroom and then struggles for balance while being
// pushed the way the tumble began; holding against the push slows it. Any
// button, or a hurt, starts the tumble over. Other code ends it.
#include <string>

#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace tumble_cpp {

// "move3" during the tumble.
constexpr double kTumbleEntering = 0;
constexpr double kTumbleHopping = 1;
constexpr double kTumbleSitting = 2;
// The numbers rise in playing order and some tests use >=: dust flies from kTumbleSitting on, and
// a button or a hurt counts from kTumbleBalancing on.
constexpr double kTumbleBalancing = 3;

constexpr double kHopSpeed = 500;
constexpr double kHopRise = 200;
constexpr double kHopLift = 32;
constexpr float kLowHeight = 32;
// Holding against the push slows it to this.
constexpr double kAgainstPushSpeed = 65;
constexpr float kRunningSpeed = 24;

// The sit: held at frame 9 for at least this many ticks and until there is
// headroom this far above the controller; frames 10 to 14 get up.
constexpr int kHopFrame = 8;
constexpr int kSitFrame = 9;
constexpr int kGetUpFrame = 10;
constexpr int kStoodFrame = 14;
constexpr double kSitTicks = 30;
constexpr double kHeadroom = 48;

constexpr double kDustSeconds = 0.125;
const std::string kDust = "Animation,Blue Puff,Height*,0.75,Width*,0.75";
const std::string kHopBurst = "#Value2,3,#Value4,1";
constexpr double kScrapeSound = 79;

void move_by(Sprite& s, double dy) { s.set_position(s.exact_x, s.exact_y + dy); }

bool tumble_state(const Sprite& player, double state) { return value(player, kMotherMove3) == state; }

// Tried on each tick of the hop until the air value is 0. Leaving kTumbleHopping also stops
// update_tumble from renewing the hop speed, and the restarted animation supplies the frames by
// which the sit is timed.
void land_tumble(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) != 0) return;
    set_value(player, kMotherMove3, kTumbleSitting);
    call_play_sound(frames, 13, 1.2, player.exact_x, 0);
    restart_animation(player_sprite(frames), "Thump Sit");
}

void test_tumble_retrigger(Frames& frames) {
    const Sprite& input = input_helper(frames);
    for (int counter : {kInputHelperJumpHeld, kInputHelperVerticalRamp, kInputHelperSpecialHeld,
                        kInputHelperAttackHeld, kInputHelperExtraHeld}) {
        if (pressed_this_tick(value(input, counter))) set_global(frames, kGlobalCounter, 1);
    }
    if (working(frames).has(kHurted)) set_global(frames, kGlobalCounter, 1);
}

void start_tumble(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // The push direction waits in scratch 19 while take_control runs and goes back into move5
    // afterwards. A restarted tumble therefore goes the way the first one did, even if the player
    // was facing against the push.
    set_global(frames, kGlobalScratch19, value(player, kMotherMove5));
    take_control(frames);
    const double direction = global(frames, kGlobalScratch19);
    set_value(player, kMotherMove5, direction);
    set_value(player, kMotherMove1, kStateTumble);
    set_value(player, kMotherDirection, direction);
    set_value(player, kMotherMove3, kTumbleHopping);
    set_value(player, kMotherSpeed2, kHopRise);
    add_value(player, kMotherY, -kHopLift);
    player.set_y(round_half_up(value(player, kMotherY)));
    set_value(player, kMotherMove2, 1);
    call_spawn_randoms(frames, kFrontLayerName, player.exact_x, player.exact_y, kHopBurst);
    robin.set_animation("Stills");
    robin.force_frame(kHopFrame);
    call_play_sound(frames, kScrapeSound, 1.3, player.exact_x, -3);
}

// Runs on each tick that the sit shows frame 9. Move4 keeps growing under a low ceiling, so after
// a long wait, say at 45 ticks, the 30 are already met and the obstacle test alone decides.
void get_up(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    robin.force_frame(kSitFrame);
    // The controller is tried 48 higher for the obstacle test and put back whatever the outcome.
    // The step back has to stay outside the if, or a blocked player would climb 48 on each tick.
    move_by(player, -kHeadroom);
    add_value(player, kMotherMove4, sixtieths());
    if (value(player, kMotherMove4) >= kSitTicks && !overlaps_obstacle(frames, player)) {
        robin.force_frame(kGetUpFrame);
        robin.resume_animation();
        player.set_height(kStandingHeight);
    }
    move_by(player, kHeadroom);
}

void update_balance(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const double push = value(player, kMotherMove5);
    // With push 1 and a ramp of -0.4 both sides are -1, so the player is holding against it; a
    // ramp of 0 does not match. Without the last test, a push of 0 would match a neutral input.
    const bool against =
        sign_of(value(input_helper(frames), kInputHelperHorizontalRamp)) == -sign_of(push) && push != 0;
    if (against && value(player, kMotherCutscene) != 1) {
        // The player faces against the push but still moves with it: push 1 gives direction -1 and
        // speed 65.
        set_value(player, kMotherDirection, -push);
        set_value(player, kMotherSpeed, push * kAgainstPushSpeed);
        if (!robin.is_animation("Running")) {
            restart_animation(robin, "Running");
            robin.set_animation_speed(kRunningSpeed);
        }
    }
    if (!against && !robin.is_animation("Balance")) restart_animation(robin, "Balance");
}

}  // namespace tumble_cpp

void update_tumble(Frames& frames) {
    using namespace tumble_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // Handled before start_tumble can begin a hop, so a new hop gets its speed and its first
    // landing test on the next tick, after the lift.
    if (tumble_state(player, kTumbleHopping)) {
        set_value(player, kMotherSpeed, value(player, kMotherDirection) * kHopSpeed);
        player.set_height(kLowHeight);
        land_tumble(frames);
    }
    if (value(player, kMotherMove3) >= kTumbleSitting && every(frames, LevelTimer::kTumbleDust, kDustSeconds)) {
        // Two named draws fix which comes first; C++ leaves the evaluation order of function
        // arguments open.
        const double dy = random(9);
        const double dx = random(13);
        call_spawn_effects(frames, kFrontLayerName, player.exact_x - 6 + dx, player.exact_y - 4 + dy, kDust);
        call_play_sound(frames, kScrapeSound, (2800 + random(201)) / 1000.0, player.exact_x, -20);
    }
    if (tumble_state(player, kTumbleEntering)) {
        set_global(frames, kGlobalCounter, 1);
        set_value(player, kMotherMove5, value(player, kMotherDirection));
    }
    if (value(player, kMotherMove3) >= kTumbleBalancing && value(player, kMotherCutscene) != 1) {
        test_tumble_retrigger(frames);
    }
    if (global(frames, kGlobalCounter) == 1) start_tumble(frames);
    // Once get_up has forced frame 10 this test fails, so the standing height set there is not
    // lowered again.
    if (tumble_state(player, kTumbleSitting) && robin.get_frame() <= kSitFrame) player.set_height(kLowHeight);
    if (tumble_state(player, kTumbleSitting) && robin.get_frame() == kSitFrame) get_up(frames);
    if (tumble_state(player, kTumbleSitting) && robin.get_frame() == kStoodFrame) {
        set_value(player, kMotherMove3, kTumbleBalancing);
        restart_animation(robin, "Balance");
        set_value(player, kMotherMove4, 0);
    }
    if (tumble_state(player, kTumbleBalancing)) {
        // Direction is turned back to the push on each tick before update_balance, which flips it
        // while the player holds against.
        set_value(player, kMotherDirection, value(player, kMotherMove5));
        update_balance(frames);
    }
}
