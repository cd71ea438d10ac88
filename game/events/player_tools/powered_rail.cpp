// The powered rail run: from a hang point on a rail, a wrench of level 2 or
// more drives the grip point along the active bar, hops onto the next bar
// at each end, and ends hanging from a hang point at the rail's end, or
// drops the player where there is none. A full electric charge makes the
// run faster and streaks the player along it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace powered_rail_cpp {

// The run's speed in pixels per second: it ramps up to the plain speed,
// or from the charged start up to the charged top speed, and falls back to
// the plain speed when the charge is lost.
constexpr double kPlainSpeed = 400;
// From a standstill the plain speed takes about 0.73 seconds to reach: 400 / 550.
constexpr double kPlainRamp = 550;
constexpr double kFallBack = 1000;
// A charged run slower than this jumps straight to it, so the climb to the top speed takes 550 /
// 2000, about 0.28 seconds.
constexpr double kChargedStart = 750;
constexpr double kChargedTop = 1300;
constexpr double kChargedRamp = 2000;

// The hum plays on a channel of its own so that it can be stopped.
constexpr int kHumChannel = 2;
// The play call takes the channel's number, while pause_channel is given the number less one.
constexpr int kHumChannelIndex = kHumChannel - 1;
constexpr double kHumSound = 67;
constexpr double kHumSeconds = 0.21;
constexpr double kChargedHumSeconds = 0.14;

constexpr double kSparkleSeconds = 0.1;
constexpr double kSparkleSpread = 16;
// A sparkle's offset: a 15-bit draw in these steps (0 to 32).
constexpr int kSparkleStep = 993;
const std::string kSparkle = "AnimFrame,8,#Resize,-400,Width*,0.25,Height*,0.25,#Angle,1100";

constexpr double kSparkSeconds = 0.1;
constexpr int kSparkFrame = 18;
constexpr double kSparkResize = -500;
constexpr double kChargedSparkSpeed = 400;
constexpr double kChargedSparkResize = -250;
// Alpha is left out because tinting replaces the three colour channels only.
struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kBlueSpark{2, 195, 253};
constexpr Rgb kRedSpark{254, 66, 14};

// A bar or a point at a bar's end within this distance carries the run on.
constexpr double kNear = 16;
constexpr double kHangBelow = 112;
constexpr double kSpriteBelow = 80;
// Also the first frame of the hang at which update_rail_travel turns it into the travel, so a run
// that ends on a hang point passes into the swaying hang without playing the grab from its start.
constexpr int kHangFrame = 7;

const std::string kBarFlash = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.2,Height*,0.2";
const std::string kChargedBarFlash = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.5,Height*,0.5";
const std::string kElectricBurst = "#Type,30,#Variable,3,#Variable3,25,Width,0,Height,0";
constexpr double kBarChangeShake = 6;
constexpr double kBarChangeShakeVelocity = 10;

// The glow's pulse.
constexpr double kGlowSwell = 8;

// The charged pose: the frame for running up a bar, and the after-images.
constexpr int kClimbFrame = 9;
constexpr double kAfterImageSeconds = 0.08;
constexpr int kAfterImageFrameBack = 4;

// The flag must be exactly 1. continue_at_bar_end sets it on the next bars and test_bar_end clears
// it on a bar that has been run off.
bool is_active_bar(const FrameObject& o) { return is_polarity_bar(o) && value(o, kObject162BarActive) == 1; }

// Gives null when no bar is active; advance_along_bar uses the result unchecked, so its caller
// tests for null first.
Sprite* first_active_bar(Frames& frames) {
    return first_instance_where(frames, kObject162List, [](const Sprite& b) { return is_active_bar(b); });
}

// Collects the objects of one kind around the end point that test_bar_end left in global values 3
// and 7. A bar's position is its start, so a bar is found if it begins there, not if it merely
// ends there. The distance must be strictly below 16.
std::vector<Sprite*> near_end(Frames& frames, bool (*kind)(const FrameObject&)) {
    const double ex = global(frames, kGlobalScratch3);
    const double ey = global(frames, kGlobalScratch7);
    std::vector<Sprite*> found;
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (kind(o) && std::hypot(o.exact_x - ex, o.exact_y - ey) < kNear) found.push_back(&o);
    });
    return found;
}

// A charged spark flies at 400, shrinks at half the usual rate and is drawn twice as high. The
// colour comes from the animation of the active bars; with neither animation playing the spark
// keeps its own.
void tint_rail_spark(Frames& frames, Sprite& spark) {
    if (electric_charge_full(frames)) {
        set_value(spark, kEffectsMoveSpeed, kChargedSparkSpeed);
        set_value(spark, kEffectsResize, kChargedSparkResize);
        spark.set_height(spark.get_scaled_height() * 2);
    }
    const auto active_playing = [&](const char* animation) {
        return first_instance_where(frames, kObject162List, [&](const Sprite& b) {
                   return is_active_bar(b) && b.is_animation(animation);
               }) != nullptr;
    };
    const auto tint = [&](const Rgb& c) {
        spark.blend_color.r = c.r;
        spark.blend_color.g = c.g;
        spark.blend_color.b = c.b;
    };
    if (active_playing("Blue Bar")) tint(kBlueSpark);
    // Tested after blue and not as an alternative, so red wins if active bars of both colours
    // exist at once.
    if (active_playing("Red Bar")) tint(kRedSpark);
}

void spawn_rail_spark(Frames& frames) {
    Sprite& spark = spawn_at(frames, create_Effects, grip_x(frames), grip_y(frames), kLayerSprites);
    spark.force_frame(kSparkFrame);
    // One draw serves both the drawn angle and the flight direction, so the spark points the way
    // it moves.
    const double angle = random(360);
    spark.set_angle(static_cast<float>(angle));
    set_value(spark, kEffectsMoveDir, angle);
    set_value(spark, kEffectsResize, kSparkResize);
    spark.move_to_back();
    // Comes last because a full charge replaces the resize rate set above.
    tint_rail_spark(frames, spark);
}

// Moves the grip by speed times frame time along the first active bar's angle. At speed 400 on a
// bar at angle 0, a tick of 1/60 second moves it about 6.7 pixels in x and none in y. An active
// bar must exist.
void advance_along_bar(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    const double a = first_active_bar(frames)->get_angle();
    const double speed = value(player_controller(frames), kMotherMove6);
    add_value(robin, kRobinSwingX, speed * cos_degrees(a) * frame_delta);
    add_value(robin, kRobinSwingY, speed * sin_degrees(a) * frame_delta);
}

// A bar is run off once the grip lies farther from its start than its
// length; the end point of the first such bar is kept in global values 3
// and 7.
void test_bar_end(Frames& frames) {
    // Further bars may be run off in the same pass; they are switched off too, but only the first
    // one's end is kept.
    const Sprite* first = nullptr;
    each_instance(frames, kObject162List, [&](Sprite& bar) {
        if (!is_active_bar(bar)) return;
        const double d = std::hypot(bar.exact_x - grip_x(frames), bar.exact_y - grip_y(frames));
        // A grip exactly at the bar's length is still on the bar.
        if (d <= bar.get_scaled_width()) return;
        // Global value 0 is the signal to update_powered_rail that a bar has ended. It is only
        // ever raised here, so update_rail_travel clears it before the run is updated.
        set_global(frames, kGlobalCounter, 1);
        if (first == nullptr) {
            first = &bar;
            const double a = bar.get_angle();
            // Start plus length along the angle: a bar at (100, 200), 300 long at angle 0, ends at
            // (400, 200).
            set_global(frames, kGlobalScratch3, bar.exact_x + bar.get_scaled_width() * cos_degrees(a));
            set_global(frames, kGlobalScratch7, bar.exact_y + bar.get_scaled_width() * sin_degrees(a));
        }
        set_value(bar, kObject162BarActive, 0);
    });
}

// A full charge swaps the small flash for a larger one and shakes the camera; the electric burst
// also needs the kElectrifying progress entry.
void flash_bar_change(Frames& frames, const Sprite& bar) {
    const double x = player_x(frames);
    if (!electric_charge_full(frames)) {
        call_spawn_effects_all_object162(frames, kFrontLayerName, bar.exact_x, bar.exact_y, kBarFlash);
        call_play_sound_all_object162(frames, 5, 1.8, x, -5);
        return;
    }
    call_spawn_effects_all_object162(frames, kFrontLayerName, bar.exact_x, bar.exact_y, kChargedBarFlash);
    call_play_sound_all_object162(frames, 5, 0.8, x, -5);
    set_value(camera(frames), kScrollShake, kBarChangeShake);
    set_value(camera(frames), kScrollShakeVel, kBarChangeShakeVelocity);
    if (progress(frames).has(kElectrifying)) {
        call_spawn_effects_all_object162(frames, kSpritesLayerName, bar.exact_x, bar.exact_y, kElectricBurst);
    }
}

// Turns the run into an ordinary hang. The list must not be empty: its first point places the
// player, while each point in it is marked as in use, the mark start_hang_travel searches for.
void hang_at_rail_end(Frames& frames, const std::vector<Sprite*>& points) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const Sprite& p = *points.front();
    // Lowers the signal again, so that continue_at_bar_end does not go on to drop the player.
    set_global(frames, kGlobalCounter, 0);
    AudioManager::pause_channel(kHumChannelIndex);
    for (Sprite* point : points) set_value(*point, kObject162HangPointInUse, 1);
    set_value(player, kMotherX, p.exact_x);
    set_value(player, kMotherY, p.exact_y + kHangBelow);
    set_value(player, kMotherMove1, kStateHang);
    // kMotherMove6 is the run's speed, so a later run from this point ramps up from zero again.
    for (int k : {kMotherMove2, kMotherMove3, kMotherMove4, kMotherMove5, kMotherMove6}) set_value(player, k, 0);
    // A 1 here means hanging; update_rail_travel takes the travel for a run only while this value
    // is 0.
    set_value(player, kMotherMove7, 1);
    player.set_x(round_half_up(value(player, kMotherX)));
    // The sprite sits 80 pixels behind the controller, against the facing direction: with the
    // point at x 500 and direction 1 it lands at 420.
    robin.set_position(round_half_up(value(player, kMotherX) - value(player, kMotherDirection) * kSpriteBelow),
                       p.exact_y + kSpriteBelow);
    robin.set_animation("Wrench Hang");
    robin.force_frame(kHangFrame);
    robin.resume_animation();
    set_value(robin, kRobinHanger, 0);
    call_play_sound_all_object162(frames, 5, 1, player.exact_x, -3);
    spawn_grab_ring(frames, p);
    if (progress(frames).has(kElectrifying) && electric_charge_full(frames)) {
        call_spawn_effects_all_object162(frames, kSpritesLayerName, p.exact_x, p.exact_y, kElectricBurst);
    }
}

// Tries three outcomes in order: another bar, a hang point, a drop. Global value 0 stays 1 until
// one of the first two takes the player, and each later step runs only while it is still 1.
void continue_at_bar_end(Frames& frames) {
    const std::vector<Sprite*> bars = near_end(frames, is_polarity_bar);
    // Only a true result clears the signal; otherwise the hang point and the drop below are still
    // tried.
    if (once(frames, LevelMarker::kRailBarChange, !bars.empty())) {
        set_global(frames, kGlobalCounter, 0);
        for (Sprite* bar : bars) set_value(*bar, kObject162BarActive, 1);
        const Sprite& next = *bars.front();
        Sprite& robin = player_sprite(frames);
        // The overshoot past the old bar's end is carried onto the new one, so no distance is lost
        // at a joint. With a 300-pixel bar and the grip 306 from its start, d is 6 and the run
        // resumes 6 pixels along the next bar.
        const double d = std::hypot(global(frames, kGlobalScratch3) - grip_x(frames),
                                    global(frames, kGlobalScratch7) - grip_y(frames));
        const double a = next.get_angle();
        set_value(robin, kRobinSwingX, next.exact_x + d * cos_degrees(a));
        set_value(robin, kRobinSwingY, next.exact_y + d * sin_degrees(a));
        flash_bar_change(frames, next);
    }
    if (global(frames, kGlobalCounter) == 1) {
        const std::vector<Sprite*> points = near_end(frames, is_hang_point);
        if (!points.empty()) hang_at_rail_end(frames, points);
    }
    // Neither a bar nor a hang point took over: the player's state is reset and the hum, which has
    // its own channel, is paused.
    if (global(frames, kGlobalCounter) == 1) {
        call_routine(frames, kResetPlayerState);
        AudioManager::pause_channel(kHumChannelIndex);
    }
}

}  // namespace powered_rail_cpp

// Works in steps that each read the speed anew, since an earlier step may have changed it. The
// limits keep a long tick from overshooting: 395 plus 9.2 in a tick of 1/60 second stops at 400.
void ramp_rail_speed(Frames& frames) {
    using namespace powered_rail_cpp;
    Sprite& player = player_controller(frames);
    const auto speed = [&] { return value(player, kMotherMove6); };
    if (speed() < kPlainSpeed) set_value(player, kMotherMove6, std::min(kPlainSpeed, speed() + frame_delta * kPlainRamp));
    // When the charge is lost at 1300, the speed needs 0.9 seconds to sink to 400, and max keeps
    // it from falling below.
    if (speed() > kPlainSpeed && !electric_charge_full(frames)) {
        set_value(player, kMotherMove6, std::max(kPlainSpeed, speed() - frame_delta * kFallBack));
    }
    if (electric_charge_full(frames) && speed() < kChargedTop) {
        set_value(player, kMotherMove6, std::min(kChargedTop, speed() + frame_delta * kChargedRamp));
        // Applied after the ramp: a charged run from rest reaches only about 42 in its first tick
        // of 1/60 second and is then lifted to 750.
        if (speed() < kChargedStart) set_value(player, kMotherMove6, kChargedStart);
    }
}

// Plays and draws the run's effects, then moves the grip, tests for the bar's end and handles that
// end in the same update. Global value 0 must be 0 on entry, or an end would be handled that was
// not reached.
void update_powered_rail(Frames& frames) {
    using namespace powered_rail_cpp;
    const double x = player_x(frames);
    // The timer stands first in the condition so that it is called in each update, whatever the
    // charge; with the order swapped, the charge would decide whether it is asked at all.
    if (every(frames, LevelTimer::kRailHum, kHumSeconds) && !electric_charge_full(frames)) {
        call_play_sound_on_channel(frames, kHumSound, 0.35, x, -11, kHumChannel);
    }
    if (every(frames, LevelTimer::kRailHumCharged, kChargedHumSeconds) && electric_charge_full(frames)) {
        call_play_sound_on_channel(frames, kHumSound, 0.55, x, -9, kHumChannel);
        call_play_sound(frames, 8, 1.9, x, -3);
    }
    if (every(frames, LevelTimer::kRailSparkle, kSparkleSeconds)) {
        // Each draw gives 0 to 32; less the spread of 16, the sparkle lands within 16 pixels of
        // the grip on either axis.
        const int r1 = random(32768) / kSparkleStep;
        const int r2 = random(32768) / kSparkleStep;
        call_spawn_effects(frames, kFrontLayerName, grip_x(frames) - kSparkleSpread + r2,
                           grip_y(frames) - kSparkleSpread + r1, kSparkle);
    }
    if (every(frames, LevelTimer::kRailSpark, kSparkSeconds) && first_active_bar(frames) != nullptr) {
        spawn_rail_spark(frames);
    }
    // Looked up before moving because a run can be left without an active bar, and
    // advance_along_bar needs one.
    if (first_active_bar(frames) != nullptr) {
        advance_along_bar(frames);
        test_bar_end(frames);
    }
    if (global(frames, kGlobalCounter) == 1) continue_at_bar_end(frames);
}

void pulse_rail_glow(Sprite& glow) {
    using namespace powered_rail_cpp;
    // One turn is taken off per call, which is enough while the caller adds less than 360 degrees
    // between calls.
    if (value(glow, kEffectsVariable) >= 360) add_value(glow, kEffectsVariable, -360);
    const double phase = value(glow, kEffectsVariable);
    // Twice the image size plus 0 to 16 pixels. Width and height are a quarter turn apart: at
    // phase 0 the width gains 8 and the height 16, at phase 90 the other way round.
    glow.set_width(static_cast<float>(2 * glow.get_image_width() + kGlowSwell * sin_degrees(phase) + kGlowSwell));
    glow.set_height(
        static_cast<float>(2 * glow.get_image_height() + kGlowSwell * sin_degrees(phase + 90) + kGlowSwell));
}

void pose_powered_run(Frames& frames) {
    using namespace powered_rail_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const double a = global(frames, kGlobalCounter);
    const double speed = value(player, kMotherMove6);
    // The facing follows the horizontal part of the motion; when that is zero, the player keeps
    // the direction already faced.
    if (speed * cos_degrees(a) != 0) set_value(player, kMotherDirection, sign_of(speed * cos_degrees(a)));
    // Negative y is up, so this frame replaces the caller's only while the run climbs; rounding
    // ignores a negligible rise.
    if (round_half_up(speed * sin_degrees(a)) < 0) robin.force_frame(kClimbFrame);
    double lean = global(frames, kGlobalCounter);
    if (lean < 0) lean += 360;
    // Folds the angle into 0 to 180, so that bars mirrored about the horizontal give the same
    // lean. The result runs from 60 to -60: a bar at 0 gives 60, at 90 gives 0, at 180 gives -60,
    // and one at -45 becomes 315, then 45, and gives 30.
    if (lean >= 180) lean = 360 - lean;
    lean = static_cast<double>((90.0f - static_cast<float>(lean)) / 1.5f);
    // Overwrites the bar's angle, so whatever needs that angle must read it before this point.
    set_global(frames, kGlobalCounter, lean);
    each_instance(frames, kHudItemList, [&](Sprite& handle) {
        // Only the target is set; update_travel_handle eases the handle toward it afterwards.
        if (value(handle, kHudItemKind) == kTravelHandleKind) set_value(handle, kTravelHandleTarget, lean);
    });
    if (every(frames, LevelTimer::kRailAfterImage, kAfterImageSeconds)) {
        // The after-image uses the frame 4 below the player's: frame 10 gives 6 and the climbing
        // frame 9 gives 5.
        const std::string parameters = "Back,#Subopacity,300,Animation,Default2,AnimFrame," +
                                       number_to_string(robin.get_frame() - kAfterImageFrameBack) + ",Width," +
                                       number_to_string(robin.get_scaled_width());
        call_spawn_effects_all_object220_object162(frames, kSpritesLayerName, robin.exact_x, robin.exact_y,
                                                   parameters);
    }
}
