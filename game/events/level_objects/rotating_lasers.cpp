// Rotating lasers: beams placed by rooms that sweep about a base angle,
// measure their own length with a ray probe every tick (the probe of one
// tick is read two ticks later), throw sparks and a glow at the far end,
// hum louder the nearer they are to the view, and burn the player when red.
#include <cmath>

#include "game/definitions/values/object220.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace rotating_lasers_cpp {

using namespace level_objects;

constexpr float kLaserThickness = 8;
constexpr const char* kLaserAnimation = "Laser";
constexpr int kWhiteFrame = 3;  // the frame on which the beam flashes white
constexpr Color kRedBeam{255, 0, 0, 255};
constexpr Color kBlueBeam{14, 198, 254, 255};

constexpr double kProbeStart = 16;  // pixels out along the beam
constexpr double kProbeSteps = 80;
constexpr double kProbeStep = 30;
constexpr double kBeamShortening = 30;  // the probe's last step

constexpr const char* kBurn = "HitPlayer,Damage,10,Width,8,Height,8";

constexpr double kSparkInterval = 3;  // sixtieths
constexpr double kHumInterval = 10;
constexpr double kGlowInterval = 5;
constexpr int kSparkSpread = 16;
constexpr double kHumFade = 50;  // pixels per dB
constexpr double kLoudestHum = -12;
constexpr int kHumSound = 53;
constexpr int kGlowFrame = 111;
constexpr double kGlowOpacity = 75;
constexpr double kGlowFade = 400;
constexpr Color kRedGlow{255, 104, 32, 255};

bool red(const Sprite& laser) { return value(laser, kLaserColour) == kLaserRed; }

void tint_laser(Sprite& laser) {
    if (value(laser, kLaserColour) == kLaserRed) tint_with(laser, kRedBeam);
    if (value(laser, kLaserColour) == kLaserBlue) tint_with(laser, kBlueBeam);
}

// On the probes of this laser made in earlier ticks (selected): the first
// that ended gives the length; a red laser burns the player whom a probe
// touched. Looks at the laser's few probes, not narrowings, which would
// save the whole Effects list for each laser.
void measure_laser_beam(Frames& frames, Sprite& laser) {
    ObjectList& probes = frames.list(kEffectsList);
    const auto ended = value_equals(kRayProbeState, kRayProbeEnded);
    if (const Sprite* first = first_selected_where(probes, ended)) {
        set_value(laser, kLaserLength,
                  point_distance(laser.exact_x, laser.exact_y, first->exact_x, first->exact_y) - kBeamShortening);
        each_selected(probes, [&](Sprite& probe) {
            if (ended(probe)) probe.destroy();
        });
    }
    if (!red(laser)) return;
    if (first_selected_where(probes, value_equals(kRayProbeContact, kRayProbeTouchedPlayer)) != nullptr) {
        call_spawn_hitbox_all_object220_effects(frames, kCollisionsLayerName, player_x(frames), player_centre_y(frames),
                                                kBurn);
    }
}

void play_laser_hum(Frames& frames, Sprite& laser) {
    set_value(laser, kLaserHumVolume, std::min(value(laser, kLaserHumVolume), kLoudestHum));
    const double pitch = (7000 - random(2000)) / 1000.0;
    call_play_sound_all_object220(frames, kHumSound, pitch, global(frames, kGlobalCounter),
                                  value(laser, kLaserHumVolume));
}

void emit_laser_sparks(Frames& frames, Sprite& laser) {
    const double angle = laser.get_angle();
    const double end_x = laser.exact_x + laser.get_scaled_width() * cos_degrees(angle);
    const double end_y = laser.exact_y + laser.get_scaled_width() * sin_degrees(angle);
    if (value(laser, kLaserSparkTimer) >= kSparkInterval) {
        add_value(laser, kLaserSparkTimer, -kSparkInterval);
        const int dy = random(kSparkSpread);
        const int dx = random(kSparkSpread);
        spawn_shaped_at(frames, create_Effects, end_x - 8 + dx, end_y - 8 + dy, kLayerSprites,
                        [&](Sprite& spark) { spark.set_animation(red(laser) ? "Explosion 1" : "Blue Puff"); });
    }
    if (value(laser, kLaserHumTimer) >= kHumInterval) {
        const Sprite& view = reference_object(frames);
        const double centre_x = view.exact_x + global(frames, kGlobalViewWidth) / 2;
        const double centre_y = view.exact_y + global(frames, kGlobalViewHeight) / 2;
        set_value(laser, kLaserHumVolume,
                  -(point_distance(laser.exact_x, laser.exact_y, centre_x, centre_y) / kHumFade));
        add_value(laser, kLaserHumTimer, -kHumInterval);
        play_laser_hum(frames, laser);
    }
    if (value(laser, kLaserGlowTimer) >= kGlowInterval) {
        add_value(laser, kLaserGlowTimer, -kGlowInterval);
        spawn_shaped_at(frames, create_Effects, laser.exact_x, laser.exact_y, kLayerSprites, [&](Sprite& glow) {
            glow.force_frame(kGlowFrame);
            glow.set_width(laser.get_scaled_width());
            glow.set_height(laser.get_scaled_height());
            glow.set_angle(laser.get_angle());
            set_value(glow, kEffectsSubOpacity, kGlowFade);
            set_value(glow, kEffectsOpacity, kGlowOpacity);
            glow.move_behind(laser);
            if (red(laser)) tint_with(glow, kRedGlow);
        });
    }
}

// A crowd of lasers made tens of thousands of sparks, glows and probes a
// tick past the Effects list's bound: each is one never placed there
// (spawn_shaped_at).
void launch_laser_probe(Frames& frames, const Sprite& laser, double angle) {
    const double x = laser.exact_x + kProbeStart * cos_degrees(angle);
    const double y = laser.exact_y + kProbeStart * sin_degrees(angle);
    spawn_shaped_at(frames, create_Effects, x, y, kLayerSprites, [&](Sprite& probe) {
        set_value(probe, kEffectsType, kSightProbeEffect);
        probe.force_frame(kRayProbeFrame);
        probe.set_width(kRayProbeSize);
        probe.set_height(kRayProbeSize);
        set_value(probe, kRayProbeOwner, value(laser, kLaserId));
        set_value(probe, kRayProbeSteps, kProbeSteps);
        set_value(probe, kRayProbeDirection, angle);
        set_value(probe, kRayProbeTarget, kRayProbeSeeksNothing);
        set_value(probe, kRayProbeStep, kProbeStep);
        set_value(probe, kRayProbeContact, kRayProbeAskContact);
        probe.set_visible(false);
    });
}

bool is_probe(const Sprite& s) { return value(s, kEffectsType) == kSightProbeEffect; }

// `probes` selects the Effects of one owner for each laser.
void update_rotating_laser(Frames& frames, Sprite& laser, SelectingByValue& probes) {
    laser.set_width(kLaserThickness);
    laser.set_height(kLaserThickness);
    tint_with(laser, Color::white());
    if (value(laser, kLaserId) == 0.0) {
        laser.set_visible(true);
        add_global(frames, kGlobalIdCounter, 1);
        set_value(laser, kLaserId, global(frames, kGlobalIdCounter));
        working(frames).add(kLasers2, 1);
        set_value(laser, kLaserSequence, working(frames).number(kLasers2));
    }
    if (laser.get_frame() != kWhiteFrame) tint_laser(laser);
    if (!laser.is_animation(kLaserAnimation)) {
        laser.set_animation(kLaserAnimation);
        laser.restart_animation();
    }
    if (value(laser, kLaserFrozen) == 0.0) {
        add_value(laser, kLaserSweepPhase, value(laser, kLaserSweepSpeed) * frame_delta);
        if (value(laser, kLaserSweepPhase) >= 360) add_value(laser, kLaserSweepPhase, -360);
        if (value(laser, kLaserSweepPhase) <= -360) add_value(laser, kLaserSweepPhase, 360);
    }
    laser.set_angle(static_cast<float>(value(laser, kLaserAmplitude) * sin_degrees(value(laser, kLaserSweepPhase)) +
                                       value(laser, kLaserBaseAngle)));
    const double angle = laser.get_angle();
    if (shown(laser)) launch_laser_probe(frames, laser, angle);
    const double id = value(laser, kLaserId);
    probes.select(id, is_probe, [&] { measure_laser_beam(frames, laser); });
    if (!shown(laser)) return;
    set_width(laser, value(laser, kLaserLength));
    add_value(laser, kLaserSparkTimer, sixtieths());
    add_value(laser, kLaserGlowTimer, sixtieths());
    add_value(laser, kLaserHumTimer, sixtieths());
    set_global(frames, kGlobalCounter, laser.exact_x);
    set_global(frames, kGlobalScratch3, laser.exact_y);
    emit_laser_sparks(frames, laser);
}

}  // namespace rotating_lasers_cpp

void update_rotating_lasers(Frames& frames) {
    using namespace rotating_lasers_cpp;
    // Each laser's probes by one index of the Effects list for the pass, not
    // a select_where over the whole list for each laser. No instance joins
    // or leaves a list while the pass runs.
    SelectingByValue probes(frames, kEffectsList, kRayProbeOwner);
    each_selected_counted(frames, frames.list(kHudItemList),
                          [&](Sprite& laser) { update_rotating_laser(frames, laser, probes); });
}
