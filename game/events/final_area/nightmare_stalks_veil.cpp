// The scenery that serves every stage of the nightmare stalks: the veil,
// one full-view overlay that flashes at random moments with its shader on,
// and the frame sprites' entrances, a stretched sprite dropping into place
// with a shake of the camera; and the shake that runs through a stage.
#include "game/definitions/values/object210.h"
#include "game/events/final_area/nightmare_stalks.h"

namespace nightmare_stalks_veil_cpp {

// Loaded again on each flashing tick, so the pause is at its full length whenever the flash ends.
constexpr double kDarkPause = 20;  // ticks after a flash
constexpr double kShimmerEvery = 0.025;
constexpr double kTurnEvery = 0.05;
// A quarter turn every 0.05 seconds brings the veil's pattern round in 0.2 seconds.
constexpr double kTurnStep = 90;
// An idle tick starts a flash with chance 10 in 600 (stage 4: 20 in 300),
// lasting up to 10 (20) ticks.
constexpr double kFlashLength = 10;
// A chance of 10 in 600 means about 60 idle ticks between flashes on average; the last stage's 20
// in 300 makes it about 15.
constexpr int kFlashOdds = 600;
constexpr double kLastStageFlashLength = 20;
constexpr int kLastStageFlashOdds = 300;

constexpr double kShakeAfter = 50;
constexpr double kStageShake = 2;
constexpr double kLandingShake = 5;
constexpr double kCurtainsDropUntil = 40;
// A curtain with an image 500 high starts at 2000 and lands at 1000, which takes 0.4 seconds.
constexpr double kCurtainDropSpeed = 2500;  // pixels per second
constexpr double kCurtainStretch = 4;       // of the image height, at a stage start
constexpr double kLandedSize = 2;           // of the image size

ObjectList& veils(Frames& frames) { return frames.list(kObject210List); }

// The flag is the wrong way round for the caller: set, it means the shader is off. The other flags
// are kept.
void set_effect_on(FrameObject& o, bool on) {
    if (on) {
        o.flags &= ~FrameObject::kEffectOff;
    } else {
        o.flags |= FrameObject::kEffectOff;
    }
}

// On the flashing veils.
void shimmer_nightmare_veil(Frames& frames) {
    each_selected<PatternBackdrop>(veils(frames), [](PatternBackdrop& v) {
        if (value(v, kVeilFlashTicks) <= 0) set_effect_on(v, false);
    });
    if (!every(frames, LevelTimer::kVeilShimmer, kShimmerEvery)) return;
    each_selected<PatternBackdrop>(veils(frames), [](PatternBackdrop& v) {
        // The strength rolled at the last shimmer is shown before a new one is drawn. The roll is
        // 2 or 3, so the shader gets 0.02 or 0.03.
        set_effect_parameter(v, kOverlayStrengthParameter, value(v, kObject210Strength) / 100);
        set_value(v, kObject210Strength, 2 + random(2));
    });
}

// On the idle veils.
void schedule_veil_flicker(Frames& frames) {
    const bool last_stage = nightmare_stage(frames) == kLastStage;
    each_selected<PatternBackdrop>(veils(frames), [last_stage](PatternBackdrop& v) {
        const double flash = last_stage ? kLastStageFlashLength - random(kLastStageFlashOdds)
                                        : kFlashLength - random(kFlashOdds);
        set_value(v, kVeilFlashTicks, flash);
        v.set_visible(false);
    });
}

// update_nightmare_frames adds the ticks and this takes 10 to 39 off whenever the sum is no longer
// negative, so the shakes come at uneven gaps of about that many ticks.
void shake_nightmare_view(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kNightmareShake) < 0) return;
    w.subtract(kNightmareShake, 10 + random(30));
    shake_camera(frames, kStageShake);
}

bool at_landed_height(const Sprite& s) { return s.get_scaled_height() <= kLandedSize * s.get_image_height(); }

// The selected frame sprites that have dropped to twice their image height
// land there at full opacity, and the camera shakes; answers whether any did.
bool land_dropped_frames(Frames& frames) {
    const bool landed = narrow_each(frames, kObject202List, at_landed_height, [](Sprite& s) {
        set_height(s, kLandedSize * s.get_image_height());
        set_value(s, kObject202Opacity, 100);
        set_value(s, kObject202Landed, 1);
    });
    if (landed) shake_camera(frames, kLandingShake);
    return landed;
}

// On the dropping curtains.
void slam_intro_curtains(Frames& frames) {
    // Landed curtains drop out of the selection that update_intro_curtains makes, so the two
    // sounds go with the landing tick.
    if (land_dropped_frames(frames)) {
        call_play_sound_all_object202(frames, 120, 0.85, 0, -6);
        call_play_sound_all_object202(frames, 63, 0.7, 0, -9);
    }
    // Stands outside the landing test, so the player is released from the first tick of the drop
    // on, unless the bed entry key is there.
    if (!working(frames).has(kBedEntry)) call_release_player_all_object202(frames);
}

// On the curtains.
void update_intro_curtains(Frames& frames) {
    ObjectList& frame_sprites = frames.list(kObject202List);
    const double clock = nightmare_clock(frames);
    // The setup needs a tick on which the clock is exactly 0. A clock that skipped it would leave
    // the curtains landed from the stage before, and they would not drop.
    if (clock == 0) {
        each_selected(frame_sprites, [](Sprite& s) {
            set_height(s, s.get_image_height() * kCurtainStretch);
            set_width(s, s.get_image_width() * kLandedSize);
            set_value(s, kObject202Opacity, 0);
            set_value(s, kObject202Landed, 0);
        });
    }
    if (clock >= kCurtainsDropUntil) return;
    // Both tests are needed: the mark keeps out a landed curtain that has been stretched again, as
    // change_frame_sprites does at a stage's end.
    const auto dropping = [](const Sprite& s) {
        return s.get_scaled_height() > kLandedSize * s.get_image_height() && value(s, kObject202Landed) == 0;
    };
    narrow(frames, kObject202List, dropping, [&] {
        each_selected(frame_sprites, [](Sprite& s) {
            set_height(s, s.get_scaled_height() - kCurtainDropSpeed * frame_delta);
            // Opacity follows the drop: 0 at four times the image height, 25 at three times and
            // nearly 50 just above double, from where the landing jumps to 100.
            set_value(s, kObject202Opacity,
                      (1 - event_div(s.get_scaled_height(), kCurtainStretch * s.get_image_height())) * 100);
            s.set_visible(true);
        });
        // Called inside the narrowed selection, so that just the curtains moved on this tick can
        // land.
        slam_intro_curtains(frames);
    });
}

}  // namespace nightmare_stalks_veil_cpp

// A veil is flashing, dark or idle, told by its two counters, and the steps run in that order. One
// tick can therefore end a flash and begin the pause, or end the pause and roll for the next
// flash.
void update_nightmare_veil(Frames& frames) {
    using namespace nightmare_stalks_veil_cpp;
    if (nightmare_clock(frames) < kStageEndRequested) {
        each_instance<PatternBackdrop>(frames, kObject210List, [](PatternBackdrop& v) { v.set_x(0); });
    }
    const auto flashing = [](const FrameObject& v) { return value(v, kVeilFlashTicks) > 0; };
    select_where<PatternBackdrop>(frames, kObject210List, flashing, [&] {
        each_selected<PatternBackdrop>(veils(frames), [](PatternBackdrop& v) {
            set_value(v, kVeilDarkTicks, kDarkPause);
            set_effect_on(v, true);
            v.set_visible(true);
            add_value(v, kVeilFlashTicks, -sixtieths());
        });
        shimmer_nightmare_veil(frames);
    });
    each_instance<PatternBackdrop>(frames, kObject210List, [](PatternBackdrop& v) {
        // Runs after the flashing step, so the tick that ends a flash already hides the veil: a
        // flash of 7 ticks shows for 6.
        if (value(v, kVeilDarkTicks) > 0 && value(v, kVeilFlashTicks) <= 0) {
            add_value(v, kVeilDarkTicks, -sixtieths());
            v.set_visible(false);
        }
    });
    const auto idle = [](const FrameObject& v) { return value(v, kVeilFlashTicks) <= 0 && value(v, kVeilDarkTicks) <= 0; };
    select_where<PatternBackdrop>(frames, kObject210List, idle, [&] { schedule_veil_flicker(frames); });
    if (every(frames, LevelTimer::kVeilTurn, kTurnEvery)) {
        // Selects all veils, because both the turn and wrap_overlay_angles are written to work on
        // a selection.
        select_where<PatternBackdrop>(frames, kObject210List, [](const PatternBackdrop&) { return true; }, [&] {
            each_selected<PatternBackdrop>(veils(frames), [](PatternBackdrop& v) {
                // The stored angle is shown first and then moved on, so what is drawn is one
                // quarter turn behind the value.
                v.set_pattern_angle(static_cast<float>(value(v, kObject210PatternAngle)));
                add_value(v, kObject210PatternAngle, kTurnStep);
            });
            wrap_overlay_angles(frames);
        });
    }
}

void update_nightmare_frames(Frames& frames) {
    using namespace nightmare_stalks_veil_cpp;
    if (nightmare_clock(frames) > kShakeAfter) {
        working(frames).add(kNightmareShake, sixtieths());
        shake_nightmare_view(frames);
    }
    select_where(frames, kObject202List, frame_role_is(kIntroCurtain), [&] { update_intro_curtains(frames); });
    // The updates that sway or circle frame sprites just add to the phase, and the turn is taken
    // off here for all of them.
    each_instance(frames, kObject202List, [](Sprite& s) {
        if (value(s, kObject202Phase) >= 360) add_value(s, kObject202Phase, -360);
    });
}

// Works on the caller's selection. The width is set after the landing, so it goes by the pinned
// height and not by one that has dropped too far.
void slam_stage_frames(Frames& frames) {
    using namespace nightmare_stalks_veil_cpp;
    ObjectList& frame_sprites = frames.list(kObject202List);
    land_dropped_frames(frames);
    each_selected(frame_sprites, [](Sprite& s) {
        set_width(s, s.get_image_width() * event_div(s.get_scaled_height(), s.get_image_height()));
    });
}

void fade_in_selected_frames(Frames& frames) {
    each_selected(frames.list(kObject202List), [](Sprite& s) {
        // The limit is written back to the value, so a caller can keep adding to the opacity
        // without watching for the end.
        if (value(s, kObject202Opacity) > 100) set_value(s, kObject202Opacity, 100);
        show_frame_opacity(s);
    });
}
