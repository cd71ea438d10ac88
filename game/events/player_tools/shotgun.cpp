// The shotgun character's tool: raising the gun to aim (the vertical input
// turns the aim, a dotted line runs out along it), one blast per aim with a
// shell case after it, and the melee hit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/characters.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace shotgun_cpp {

// Raising the gun, steering and firing run as one sequence, and the melee as a second one that is
// started and timed in separate functions. The player controller's move1 tells which action is
// running and move3 whether the shot has gone off. The character sprite carries the aim angle, the
// hum timer and the line's offset from tick to tick. A press is used up by overwriting it with
// kConsumedPress, so the order of the steps decides which of them gets it. While the aim line is
// drawn, kGlobalCounter is scratch that hands the distance on from dot to dot.
const std::string kAim = "Aim";
const std::string kShotgunFire = "Shotgun Fire";
const std::string kMelee = "Melee";
const std::string kSmoke = "Smoke 1";

// "move3" once the shot is fired.
constexpr double kShotFired = 1;

// Aim angles: level by facing, nearly straight up, the bounds each side.
constexpr double kUpRight = -89.99;
// Angles grow clockwise on screen because y grows downward: 0 is right, 90 down, 180 left, and
// both -90 and 270 point up. The left side uses 269.99 and not -89.99 so that it lies in one
// unbroken range with level left, 180.
constexpr double kUpLeft = 269.99;
constexpr double kRightLow = -89.9;
constexpr double kRightHigh = 89.9;
constexpr double kLeftLow = 90.1;
constexpr double kLeftHigh = 269.9;
constexpr double kAimTurnSpeed = 110;  // degrees per second
// Counted in sixtieths of a second, so the hum repeats about twelve times a second.
constexpr double kHumTicks = 5;

// The muzzle: this far along the aim from a point this far above her feet.
constexpr double kMuzzleReach = 74;
constexpr double kMuzzleLift = 48;
constexpr double kBlastValue2 = 4;
constexpr double kShotShake = 10;
// The flash is created at this point on both axes and is given the muzzle's place through its own
// x and y values.
constexpr double kOffscreen = -200;

// The aim line: dots every 60 pixels, moving out at 500 pixels a second,
// fading in over the first 150 pixels.
constexpr double kDotSpacing = 60;
constexpr double kLineSpeed = 500;
constexpr double kDotLift = 56;
constexpr int kDotFrame = 124;
constexpr double kFadeDistance = 150;

// The frames of the shot and of the melee.
constexpr int kShellFrame = 8;
constexpr int kFireLastFrame = 12;
constexpr int kMeleeSoundFrame = 6;
constexpr int kMeleeHitFrame = 7;
constexpr int kMeleeSmokeFrame = 8;
constexpr int kMeleeLastFrame = 13;

// The shell case.
constexpr int kShellImageFrame = 98;
constexpr double kShellSubOpacity = 800;
constexpr double kShellOpacity = 300;
constexpr double kShellSpin = -1000;
constexpr double kShellSpeed = -3000;
constexpr double kShellGravity = -750;
constexpr double kShellDirection = -200;

// The melee's hit and smoke.
constexpr double kMeleeReach = 24;
constexpr double kMeleeLift = 58;
constexpr float kMeleeWidth = 188;
constexpr float kMeleeHeight = 160;
constexpr WrenchStrike kMeleeStrike{35, 20, kWrenchSwing};
constexpr double kSmokeOffset = 10;
constexpr double kSmokeSpeed = 150;
constexpr double kSmokeRight = -22;
// Mirrors kSmokeRight about the vertical: -180 + 22 = -158, so the two clouds part at the same
// slope.
constexpr double kSmokeLeft = -158;
constexpr int kPuffFrame = 12;
constexpr double kPuffSubOpacity = 1000;
constexpr float kPuffScale = 0.7f;

constexpr CharacterSound kHum{5, 3, -12};
constexpr CharacterSound kBlast{52, 1.2, -10};
constexpr CharacterSound kShell{76, 1, -4};
constexpr CharacterSound kMeleeSwing{12, 0.85, 0};
constexpr CharacterSound kMeleeThud{31, 1.1, -2};

// Compared with 1 for right and -1 for left, and used as a factor to mirror offsets, angles and
// widths.
double facing(Frames& frames) { return value(player_controller(frames), kMotherDirection); }

template <typename Fn>
void each_mina(Frames& frames, Fn&& fn) {
    each_instance(frames, kMinaList, fn);
}

void play_at(Frames& frames, const CharacterSound& s, double x) {
    call_play_sound_all_n_mina(frames, s.sample, s.ratio, x, s.volume);
}

// ---------------------------------------------------------------------------
// Aiming.

double level_aim(double direction) { return 90 - 90 * direction; }

// level_aim gives 0 for facing right (90 - 90) and 180 for facing left (90 + 90). After a shot the
// kept mark is 1 and the old angle stays, so a second shot can follow along the same line; held
// horizontal input overrides that and levels the aim.
void set_level_aim(Frames& frames) {
    const bool steering = value(input_helper(frames), kInputHelperHorizontalRamp) != 0;
    each_mina(frames, [&](Sprite& mina) {
        if (value(mina, kMinaAimKept) == 0 || (steering && value(mina, kMinaAimKept) == 1)) {
            set_value(mina, kMinaAimAngle, level_aim(facing(frames)));
        }
    });
}

// The angle set here lies just outside the steering bounds. steer_shotgun_aim runs later in the
// same tick with the same vertical input and clamps -89.99 to -89.9, unless horizontal input is
// held too, which levels the aim first.
void set_upward_aim(Frames& frames) {
    each_mina(frames, [&](Sprite& mina) {
        if (facing(frames) == 1) set_value(mina, kMinaAimAngle, kUpRight);
        if (facing(frames) == -1) set_value(mina, kMinaAimAngle, kUpLeft);
    });
}

void start_aim(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& helper = input_helper(frames);
    if (!pressed_this_tick(value(helper, kInputHelperSpecialHeld)) || !ready_for_attack(player)) return;
    call_routine(frames, kFreezePlayer);
    each_mina(frames, [](Sprite& mina) { mina.set_animation(kAim); });
    set_value(player, kMotherMove1, kStateShotgunAim);
    // steer_shotgun_aim tests the same button later in this tick; without this the press that
    // raises the gun would also fire it.
    set_value(helper, kInputHelperSpecialHeld, kConsumedPress);
    // With downward input neither branch runs: the angle left from the last aim stays, and
    // steering turns it from there.
    const double vertical = value(helper, kInputHelperVerticalRamp);
    if (vertical == 0) set_level_aim(frames);
    if (vertical < 0) set_upward_aim(frames);
}

void tick_aim_sound(Frames& frames) {
    each_mina(frames, [&](Sprite& mina) {
        if (value(mina, kMinaAimHum) >= kHumTicks) {
            // Subtracting the period and not zeroing the timer keeps the remainder, so 5.4 becomes
            // 0.4 and the rhythm does not drift with the frame rate.
            add_value(mina, kMinaAimHum, -kHumTicks);
            play_at(frames, kHum, 0);
        }
    });
}

// Just short of straight up or down on the side she faces.
void clamp_aim_angle(Frames& frames) {
    // The two ranges, -89.9 to 89.9 and 90.1 to 269.9, do not meet, so vertical steering can't
    // carry the aim over to the other side. Turning round is left to horizontal input.
    each_mina(frames, [&](Sprite& mina) {
        const double angle = value(mina, kMinaAimAngle);
        if (facing(frames) == 1) set_value(mina, kMinaAimAngle, std::clamp(angle, kRightLow, kRightHigh));
        if (facing(frames) == -1) set_value(mina, kMinaAimAngle, std::clamp(angle, kLeftLow, kLeftHigh));
    });
}

void fire_shotgun(Frames& frames) {
    // The muzzle lies on a circle of radius 74 around a point 48 above the feet. A level aim to
    // the right puts it at x + 74, y - 48, and one to the left at x - 74, y - 48. The flash and
    // the blast both get the same point and angle.
    const Sprite& mina = first_sprite(frames, kMinaList);
    const double angle = value(mina, kMinaAimAngle);
    const double x = mina.exact_x + kMuzzleReach * cos_degrees(angle);
    const double y = mina.exact_y - kMuzzleLift + kMuzzleReach * sin_degrees(angle);
    Sprite& flash = spawn_at(frames, create_Effects, kOffscreen, kOffscreen, kLayerSprites);
    set_value(flash, kEffectsType, kShotgunShotEffect);
    set_value(flash, kEffectsMoveDir, angle);
    set_value(flash, kEffectsVariable, 0);
    set_value(flash, kEffectsVariable4, 1);
    set_value(flash, kEffectsX, x);
    set_value(flash, kEffectsY, y);
    Sprite& blast = spawn_at(frames, create_Randoms, x, y, kLayerCollisions);
    set_value(blast, kRandomsType, kEmitterType);
    set_value(blast, kRandomsValue2, kBlastValue2);
    set_value(blast, kRandomsValue3, angle);
    set_value(camera(frames), kScrollShake, kShotShake);
}

// Places one dot and moves the shared counter on by 60 for the next, so the calls must follow one
// another with nothing else writing kGlobalCounter in between. Adding the muzzle's reach starts
// the line at the gun and not at her body.
void place_aim_dot(Frames& frames, const Sprite& mina, double angle) {
    const double reach = global(frames, kGlobalCounter) + kMuzzleReach;
    Sprite& dot = spawn_at(frames, create_Effects, mina.exact_x + reach * cos_degrees(angle),
                           mina.exact_y - kDotLift + reach * sin_degrees(angle), kLayerCollisions);
    dot.force_frame(kDotFrame);
    set_value(dot, kEffectsLife, 1);
    set_value(dot, kEffectsDeath, 1);
    dot.set_angle(static_cast<float>(angle));
    const double distance = std::hypot(dot.x - player_x(frames), dot.y - player_centre_y(frames));
    // Opacity grows with the distance from the player's centre: 75 pixels give about half of 255,
    // and from 150 on the clamp holds it at full.
    dot.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(distance / 1.5 / 100 * 255), 0, 255));
    add_global(frames, kGlobalCounter, kDotSpacing);
}

void draw_aim_line(Frames& frames) {
    const Sprite& mina = first_sprite(frames, kMinaList);
    const double angle = value(mina, kMinaAimAngle);
    // The offset is copied before it is wrapped, so a value of 64 still places this tick's dots
    // from 64 on, while 4 is stored for the next tick. As the dots are 60 apart, the wrap doesn't
    // show as a jump, and the row seems to flow outward.
    set_global(frames, kGlobalCounter, value(mina, kMinaAimLine));
    each_mina(frames, [](Sprite& m) {
        if (value(m, kMinaAimLine) >= kDotSpacing) add_value(m, kMinaAimLine, -kDotSpacing);
    });
    // Enough dots to span the view's width, rounded up: 640 / 60 gives 11.
    const double dots = std::ceil(global(frames, kGlobalViewWidth) / kDotSpacing);
    for (int i = 0; i < dots; ++i) place_aim_dot(frames, mina, angle);
}

// Turns the aim first and then looks at the buttons, so a shot leaves along this tick's angle.
// before_shot reads move3 anew at each test: once the shot is fired, the cancel tests and the line
// below it are skipped in the same tick, and firing wins over a cancel pressed together with it.
void steer_shotgun_aim(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& helper = input_helper(frames);
    const auto before_shot = [&] { return value(player, kMotherMove3) == 0; };
    if (before_shot()) {
        each_mina(frames, [](Sprite& mina) {
            add_value(mina, kMinaAimHum, sixtieths());
            // While aiming, the width stays positive because update_shotgun_aim sets the sprite's
            // direction from the aim angle. The shot's animation is mirrored by the sign of its
            // width instead.
            mina.set_width(2.0f * static_cast<float>(mina.get_image_width()));
        });
        tick_aim_sound(frames);
    }
    const double horizontal = value(helper, kInputHelperHorizontalRamp);
    // Levels the aim on every tick the input is held, not just when the side changes, so vertical
    // input held along with it moves the aim by no more than one tick's turn.
    if (horizontal != 0) {
        set_value(player, kMotherDirection, sign_of(horizontal));
        each_mina(frames, [&](Sprite& mina) { set_value(mina, kMinaAimAngle, level_aim(facing(frames))); });
    }
    const double vertical = value(helper, kInputHelperVerticalRamp);
    if (vertical != 0) {
        each_mina(frames, [&](Sprite& mina) {
            // Multiplying by the facing makes the same input turn the same way on screen: downward
            // input raises the angle from 0 toward 90 on the right and lowers it from 180 toward
            // 90 on the left.
            add_value(mina, kMinaAimAngle, frame_delta * kAimTurnSpeed * sign_of(vertical) * facing(frames));
        });
        clamp_aim_angle(frames);
    }
    if (pressed_this_tick(value(helper, kInputHelperSpecialHeld)) && before_shot()) {
        set_value(helper, kInputHelperSpecialHeld, kConsumedPress);
        set_value(player, kMotherMove3, kShotFired);
        each_mina(frames, [&](Sprite& mina) {
            mina.set_width(2.0f * static_cast<float>(mina.get_image_width()) * static_cast<float>(facing(frames)));
        });
        play_at(frames, kBlast, value(player, kMotherX));
        each_mina(frames, [](Sprite& mina) {
            restart_animation(mina, kShotgunFire);
            // Lets set_level_aim reuse this angle for the next aim; walking clears the mark again.
            set_value(mina, kMinaAimKept, 1);
        });
        set_value(player, kMotherDirLock, 0);
        fire_shotgun(frames);
    }
    if (pressed_this_tick(value(helper, kInputHelperAttackHeld)) && before_shot()) {
        call_routine(frames, kResetPlayerState);
        // update_melee_start runs after this in the same tick and would otherwise take the press
        // that lowers the gun as the start of a melee.
        set_value(helper, kInputHelperAttackHeld, kConsumedPress);
    }
    // Unlike the attack press, this one is not consumed here, so it still counts as pressed for
    // code that runs later.
    if (pressed_this_tick(value(helper, kInputHelperJumpHeld)) && before_shot()) {
        call_routine(frames, kResetPlayerState);
    }
    if (before_shot()) {
        each_mina(frames, [](Sprite& mina) { add_value(mina, kMinaAimLine, frame_delta * kLineSpeed); });
        draw_aim_line(frames);
    }
}

void spawn_shell_case(Frames& frames, const Sprite& mina) {
    // Spin and flight direction both take the facing's sign, so the case flies as a mirror image
    // when she faces left.
    const double direction = facing(frames);
    Sprite& shell = spawn_at(frames, create_Effects, mina.get_image_point_x(0), mina.get_image_point_y(0),
                             kLayerSprites);
    shell.force_frame(kShellImageFrame);
    set_value(shell, kEffectsSubOpacity, kShellSubOpacity);
    set_value(shell, kEffectsOpacity, kShellOpacity);
    set_value(shell, kEffectsAngle, kShellSpin * direction);
    set_value(shell, kEffectsMoveSpeed, kShellSpeed);
    set_value(shell, kEffectsGravity, kShellGravity);
    set_value(shell, kEffectsMoveDir, kShellDirection * direction);
}

// Checks the animation along with the frame, since the same frame number occurs in other
// animations too. Gives null when no sprite matches.
Sprite* firing_at(Frames& frames, int frame) {
    return first_instance_where(frames, kMinaList, [&](const Sprite& mina) {
        return mina.is_animation(kShotgunFire) && mina.get_frame() == frame;
    });
}

void update_shotgun_aim(Frames& frames) {
    Sprite& player = player_controller(frames);
    const auto aiming = [&] { return value(player, kMotherMove1) == kStateShotgunAim; };
    // Walking after a shot drops the kept angle. This runs before start_aim so that an aim begun
    // in this tick already sees the mark cleared.
    each_mina(frames, [&](Sprite& mina) {
        if (value(mina, kMinaAimKept) == 1 && !aiming() && value(player, kMotherSpeed) != 0) {
            set_value(mina, kMinaAimKept, 0);
        }
    });
    start_aim(frames);
    // Asked again after start_aim, so a gun raised in this tick is steered and gets its line at
    // once.
    if (aiming()) {
        each_mina(frames, [](Sprite& mina) { mina.set_direction(static_cast<float>(value(mina, kMinaAimAngle))); });
        steer_shotgun_aim(frames);
    }
    Sprite* shell_from = firing_at(frames, kShellFrame);
    // A frame can last several ticks, and the marker limits the case to one for each showing of
    // the frame. The null test belongs to the condition because the block dereferences shell_from.
    if (once(frames, LevelMarker::kShellCase, aiming() && shell_from != nullptr)) {
        play_at(frames, kShell, value(player, kMotherX));
        spawn_shell_case(frames, *shell_from);
    }
    if (aiming() && firing_at(frames, kFireLastFrame) != nullptr) call_routine(frames, kResetPlayerState);
}

// ---------------------------------------------------------------------------
// The melee.

void update_melee_start(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& helper = input_helper(frames);
    if (pressed_this_tick(value(helper, kInputHelperAttackHeld)) && ready_for_attack(player)) {
        call_routine(frames, kFreezePlayer);
        each_mina(frames, [](Sprite& mina) { restart_animation(mina, kMelee); });
        set_value(player, kMotherMove1, kStateShotgunMelee);
        set_value(helper, kInputHelperAttackHeld, kConsumedPress);
    }
    // The frame alone is tested here, whatever the animation; the melee state in the condition
    // below ties it to the swing.
    const bool ended = first_instance_where(frames, kMinaList, [](const Sprite& mina) {
                           return mina.get_frame() == kMeleeLastFrame;
                       }) != nullptr;
    if (value(player, kMotherMove1) == kStateShotgunMelee && ended) {
        call_routine(frames, kReleasePlayer);
        set_value(player, kMotherMove1, 0);
        set_value(player, kMotherMove2, 0);
    }
}

// Two clouds start 10 pixels to either side of the sprite's image point and drift apart, with a
// smaller puff, at 0.7 of its image size, left between them.
void spawn_melee_smoke(Frames& frames, const Sprite& mina) {
    const double x = mina.get_image_point_x(0);
    const double y = mina.get_image_point_y(0);
    for (const double side : {1.0, -1.0}) {
        Sprite& smoke = spawn_at(frames, create_Effects, x + side * kSmokeOffset, y, kLayerSprites);
        smoke.set_animation(kSmoke);
        set_value(smoke, kEffectsMoveSpeed, kSmokeSpeed);
        set_value(smoke, kEffectsMoveDir, side > 0 ? kSmokeRight : kSmokeLeft);
    }
    Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    puff.force_frame(kPuffFrame);
    set_value(puff, kEffectsSubOpacity, kPuffSubOpacity);
    puff.set_width(kPuffScale * static_cast<float>(puff.get_image_width()));
    puff.set_height(kPuffScale * static_cast<float>(puff.get_image_height()));
}

}  // namespace shotgun_cpp

void update_gun_tool(Frames& frames) {
    using namespace shotgun_cpp;
    // Aiming goes first because it consumes the attack press that cancels it, before the melee
    // looks for one.
    if (flag(frames, LevelFlag::kShotgunAim)) update_shotgun_aim(frames);
    if (flag(frames, LevelFlag::kShotgunMelee)) update_melee_start(frames);
}

void update_shotgun_melee(Frames& frames) {
    using namespace shotgun_cpp;
    const auto* first = static_cast<const Sprite*>(frames.list(kMinaList).first_selected());
    // Without a selected sprite the frame counts as 0, which matches none of the frames tested
    // below, so first is not dereferenced when it is null.
    const int frame = first == nullptr ? 0 : first->get_frame();
    if (once(frames, LevelMarker::kMeleeSound, frame == kMeleeSoundFrame)) play_at(frames, kMeleeSwing, first->exact_x);
    if (once(frames, LevelMarker::kMeleeHit, frame == kMeleeHitFrame)) {
        const double direction = facing(frames);
        // The box is shifted toward the side she faces and lifted from her feet: at x 200, y 300,
        // facing left, it is spawned at 176, 242.
        spawn_wrench_hitbox(frames, first->exact_x + kMeleeReach * direction, first->exact_y - kMeleeLift,
                            kMeleeWidth, kMeleeHeight, kMeleeStrike);
    }
    if (once(frames, LevelMarker::kMeleeSmoke, frame == kMeleeSmokeFrame)) {
        play_at(frames, kMeleeThud, first->exact_x);
        spawn_melee_smoke(frames, *first);
    }
}
