// Holding attack through a swing whirls the wrench: a spin that lasts
// longer with each stack item of its kind, hits on every tick and ends
// early when the button is let go. A wrench of level 2 or more charges the
// launcher's electric charge while it spins.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace wrench_spin_cpp {

const std::string kSpinAnimation = "Wrench Spin";
// Frames 5 to 8 repeat while the spin lasts; 9 to 12 end it.
constexpr int kLoopFirst = 5;
constexpr int kLoopLast = 8;
constexpr int kEndFirst = 9;
// The swing turns into a spin from this frame on.
constexpr int kSpinFromAfter = 4;
// "move3" of an attack whose button has been held since it began.
constexpr double kSwingHeld = 2;

// The spin's length in ticks: a base, more per stack item of its kind, and
// a fixed length in the demo build.
constexpr double kLengthItem = 5;
constexpr double kBaseLength = 30;
constexpr double kLengthPerItem = 20;
constexpr double kDemoLength = 70;

// The whirr, every 5 ticks.
constexpr double kWhirrTicks = 5;
constexpr double kWhirrSound = 17;

// The spin's hit box.
constexpr double kStrengthItem = 3;
constexpr double kBaseDamage = 8;
constexpr double kDamagePerItem = 3;
constexpr double kBoxAhead = 25;
constexpr double kBoxLift = 54;
constexpr float kBoxWidth = 120;
constexpr float kBoxHeight = 100;
constexpr double kBoxInvincibility = 5;
constexpr int kBoxFrame = 5;
constexpr float kBoxAngle = 90;

// Charging.
constexpr double kChargingLevel = 2;
constexpr double kChargePerSecond = 1650;
constexpr double kSparkSeconds = 0.08;
constexpr double kGlowSeconds = 0.05;
// Where the wrench is, from the player sprite.
constexpr double kWrenchAhead = 60;
constexpr double kWrenchLift = 50;
const std::string kChargeGlow =
    "Animation,Default2,#Subopacity,1600,AnimFrame,4,Width*,0.55,Height*,0.55,#Resize,-1600";

// The sparks fly in from this far, one from each quarter of the circle.
constexpr int kSparks = 4;
constexpr double kSparkDistance = 256;
constexpr int kSparkFrame = 16;
constexpr double kSparkSpeed = 1600;
constexpr double kSparkResize = -1125;
constexpr float kSparkScale = 3;
constexpr double kSparkOpacity = 1;
constexpr double kSparkSubOpacity = -800;
constexpr std::uint8_t kSparkAlpha = 2;

bool spinning(const Sprite& player) { return value(player, kMotherMove1) == kStateWrenchSpin; }
bool on_loop_frames(const Sprite& robin) {
    return robin.get_frame() >= kLoopFirst && robin.get_frame() <= kLoopLast;
}

void compute_spin_time(Frames& frames) {
    call_refresh_stack_slots(frames, kLengthItem);
    set_global(frames, kGlobalScratch7, global(frames, kGlobalScratch11) * kLengthPerItem + kBaseLength);
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild) set_global(frames, kGlobalScratch7, kDemoLength);
}

void play_spin_whirr(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherMove4) < kWhirrTicks) return;
    add_value(player, kMotherMove4, -kWhirrTicks);
    call_play_sound(frames, kWhirrSound, (900 + random(401)) / 1000.0, player.exact_x, -2);
}

void spawn_spin_hitbox(Frames& frames) {
    const Sprite& player = player_controller(frames);
    const double direction = value(player, kMotherDirection);
    const double damage = kBaseDamage + kDamagePerItem * global(frames, kGlobalScratch11);
    Sprite& box = spawn_wrench_hitbox(frames, value(player, kMotherX) + direction * kBoxAhead,
                                      value(player, kMotherY) - kBoxLift, kBoxWidth, kBoxHeight,
                                      {damage, kBoxInvincibility, kWrenchSpin});
    box.force_frame(kBoxFrame);
    box.set_angle(static_cast<float>(direction) * kBoxAngle);
    working(frames).insert(kWrenchAttacked, 1);
}

void spawn_charge_sparks(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    const double direction = value(player_controller(frames), kMotherDirection);
    for (int n = 0; n < kSparks; ++n) {
        const double i = global(frames, kGlobalScratch3);
        robin.force_frame(kEndFirst);
        const double d = random(90) + i * 90 - 45;
        set_global(frames, kGlobalCounter, d);
        const double cx = robin.exact_x + direction * kWrenchAhead;
        const double cy = robin.exact_y - kWrenchLift;
        Sprite& spark = spawn_at(frames, create_Effects, cx + kSparkDistance * cos_degrees(d),
                                 cy + kSparkDistance * sin_degrees(d), kLayerSprites);
        robin.resume_animation();
        spark.force_frame(kSparkFrame);
        const double heading =
            degrees_atan2(std::trunc(cy) - std::trunc(spark.exact_y), std::trunc(cx) - std::trunc(spark.exact_x));
        set_value(spark, kEffectsMoveDir, heading);
        spark.set_angle(static_cast<float>(heading));
        set_value(spark, kEffectsMoveSpeed, kSparkSpeed);
        set_value(spark, kEffectsResize, kSparkResize);
        spark.set_width(static_cast<float>(spark.get_image_width()) * kSparkScale);
        spark.set_height(static_cast<float>(spark.get_image_height()) * kSparkScale);
        set_value(spark, kEffectsOpacity, kSparkOpacity);
        set_value(spark, kEffectsSubOpacity, kSparkSubOpacity);
        spark.blend_color.a = kSparkAlpha;
        set_value(spark, kEffectsX, spark.exact_x);
        set_value(spark, kEffectsY, spark.exact_y);
        add_global(frames, kGlobalScratch3, 1);
    }
}

void charge_during_spin(Frames& frames) {
    Sprite& launcher = first_sprite(frames, kOverlay141List);
    if (value(launcher, kOverlayCharge) > kChargeFull) set_value(launcher, kOverlayCharge, kChargeFull);
    if (every(frames, LevelTimer::kSpinChargeSparks, kSparkSeconds)) {
        set_global(frames, kGlobalScratch3, 0);
        spawn_charge_sparks(frames);
    }
    if (every(frames, LevelTimer::kSpinChargeGlow, kGlowSeconds)) {
        const Sprite& robin = player_sprite(frames);
        const double direction = value(player_controller(frames), kMotherDirection);
        call_spawn_effects(frames, kSpritesLayerName, robin.exact_x + direction * kWrenchAhead,
                           robin.exact_y - kWrenchLift, kChargeGlow);
    }
}

}  // namespace wrench_spin_cpp

void update_wrench_spin(Frames& frames) {
    using namespace wrench_spin_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    Sprite& launcher = first_sprite(frames, kOverlay141List);
    const double attack = value(input_helper(frames), kInputHelperAttackHeld);
    if (spinning(player)) compute_spin_time(frames);
    if (attack > sixtieths() && value(player, kMotherMove1) == kStateWrenchAttack &&
        value(player, kMotherMove3) == kSwingHeld && robin.get_frame() > kSpinFromAfter &&
        value(player, kMotherWater) == 0) {
        set_value(player, kMotherMove1, kStateWrenchSpin);
        set_value(player, kMotherMove3, 0);
        set_value(player, kMotherMove2, 0);
        robin.set_animation(kSpinAnimation);
        robin.force_frame(kLoopFirst);
        robin.resume_animation();
        play_spin_whirr(frames);
        // The length is known from the spin's first tick, so that the
        // length test below does not end it at once.
        compute_spin_time(frames);
    }
    if (spinning(player)) {
        add_value(player, kMotherMove4, sixtieths());
        play_spin_whirr(frames);
    }
    if (spinning(player) && global(frames, kGlobalScratch7) > value(player, kMotherMove2) &&
        robin.get_frame() > kLoopLast) {
        robin.force_frame(kLoopFirst);
        robin.resume_animation();
    }
    if (spinning(player) && on_loop_frames(robin)) {
        call_refresh_stack_slots(frames, kStrengthItem);
        spawn_spin_hitbox(frames);
    }
    if (spinning(player) && progress(frames).number(kWrenchPlus) >= kChargingLevel &&
        value(launcher, kOverlayCharge) < kChargeFull && on_loop_frames(robin)) {
        add_value(launcher, kOverlayCharge, frame_delta * kChargePerSecond);
        set_value(launcher, kOverlayChargeDecay, 0);
        charge_during_spin(frames);
    }
    if (pressed_this_tick(attack) && spinning(player)) set_value(player, kMotherMove6, 1);
    if (attack == 0 && spinning(player)) set_value(player, kMotherMove2, global(frames, kGlobalScratch7));
    if (spinning(player) && value(player, kMotherMove2) >= global(frames, kGlobalScratch7) &&
        robin.get_frame() <= kLoopLast) {
        robin.force_frame(kEndFirst);
        robin.resume_animation();
    }
}
