// The final room's visual requests from its scenes: the boss parts tinted
// red, the digital breakdown of the picture (the camera's shake, flashes
// over the view, flickering pattern overlays, specks and a rising row of
// sounds) until "digino" ends it, the light beams that stretch and rise,
// the fuel tubes, and "goroom", the way out to the epilogue.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/level.h"
#include "game/events/story_late/story_late.h"
#include "runtime/backdrop.h"
#include "runtime/effect_params.h"

namespace descent_breakdown_cpp {

constexpr const char* kToEpilogue = "99,house,22+,1,0,1";
constexpr Color kBossRed{254, 66, 14, 255};

// The overlays wait off the view until shown, twice their pattern's size,
// 64 pixels larger than the view and 32 beyond its top left.
constexpr double kOverlayParkedY = -128;
constexpr float kOverlayPatternScale = 2;
constexpr double kOverlayMargin = 64;
constexpr double kOverlayOffset = 32;

// The light beams that stretch (their frame) and rise once ten times their
// image's height.
constexpr int kBeamFrame = 27;
// Growth is relative to the present height: in a tick of 1/60 second a beam 240 high gains 240 /
// 60 * 2.5 = 10 pixels.
constexpr double kBeamStretch = 2.5;
constexpr double kBeamRiseHeight = 10;
constexpr double kBeamSpeed = 1600;

// The breakdown's clocks grow by 60 a second and its intensity by 10.
constexpr double kIntensityRate = 10;
constexpr int kFlashFrame = kEffectsWhiteFrame;
constexpr int kSoundChannel = 46;

// The rising row of sounds: each plays once, in the tick its clock lies in
// its window of 10, and moves the clock past it.
struct DigitalSound {
    double from;
    double sound;
    double ratio;
};
// Rows must start at least 20 apart. A clock that hits a window is moved on by 10, so from 50 to
// 59 it lands on 60 to 69, past its own window and still short of the row at 70.
constexpr DigitalSound kBreakdownSounds[] = {
    {0, 120, 0.3}, {50, 99, 0.5}, {70, 119, 0.55}, {120, 89, 0.65}, {160, 119, 0.6}, {220, 89, 0.55}, {260, 99, 0.6},
};
constexpr double kSoundWindow = 10;

// Advances the clocks before anything is drawn. The intensity is raised last, so the three effect
// clocks use its value from the tick before. They gain 60 plus the intensity each second: 1 in a
// tick of 1/60 second at intensity 0, 2 at intensity 60. The sound clock ignores the intensity.
void grow_breakdown(Frames& frames) {
    const Store w = working(frames);
    w.add(kDigitalSounds, sixtieths());
    for (StoreKey accumulator : {kDigitalFlashes, kDigitalOverlays, kDigitalSpecks}) {
        w.add(accumulator, (w.number(kDigitalRate) + 60) * frame_delta);
    }
    w.add(kDigitalRate, kIntensityRate * frame_delta);
}

// The drawn opacity is a percentage and passes through the shared counter global, overwriting what
// that held.
void flash_view(Frames& frames) {
    set_global(frames, kGlobalCounter, 20 + random(71));
    const Sprite& view = reference_object(frames);
    Sprite& flash = spawn_at(frames, create_Effects, view.exact_x, view.exact_y, kLayerHud);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    flash.force_frame(kFlashFrame);
    flash.set_width(1280);
    flash.set_height(720);
    set_value(flash, kEffectsDeath, 2 + random(50));
    const double opacity = global(frames, kGlobalCounter);
    // The percentage becomes an alpha out of 255, so 20 gives 51. The clamp keeps the number
    // within the byte it is cast to.
    flash.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(opacity / 100 * 255), 0, 255));
    set_value(flash, kEffectsOpacity, opacity);
    set_value(flash, kEffectsSubOpacity, 500);
}

// The view's position serves as its top left corner, with a random offset inside the play area
// added to it. The speck reuses the flash's frame, cut down to a small block.
void make_speck(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const int y = view.get_y() + random(double_to_int(global(frames, kGlobalPlayHeight)));
    const int x = view.get_x() + random(double_to_int(global(frames, kGlobalPlayWidth)));
    Sprite& speck = spawn_at(frames, create_Effects, x, y, kLayerHud);
    speck.force_frame(kFlashFrame);
    speck.set_width(static_cast<float>(16 + random(17)));
    speck.set_height(static_cast<float>(16 + random(17)));
    set_value(speck, kEffectsDeath, 2);
}

// The effect flag and the visibility are switched together, so a hidden overlay has its effect off
// as well.
void show_effect(PatternBackdrop& overlay, bool on) {
    if (on) {
        overlay.flags &= ~FrameObject::kEffectOff;
    } else {
        overlay.flags |= FrameObject::kEffectOff;
    }
    overlay.set_visible(on);
}

// Picks among the overlays whose time has run out, so one already showing is not extended. The
// longest showing grows with the intensity: at 20 the bound is 40 + 10 = 50, added to a least time
// of 5. The pick needs a selection that is not empty.
void flash_random_digital_overlay(Frames& frames) {
    const double bound = std::ceil(working(frames).number(kDigitalRate) * 2) + 10;
    const auto hidden = [](const FrameObject& o) { return value(o, kDigitalOverlayShownTicks) <= 0; };
    narrow<PatternBackdrop>(frames, kObject210List, hidden, [&] {
        FrameObject* picked = pick_random_instance(frames.list(kObject210List));
        set_value(*picked, kDigitalOverlayShownTicks, 5 + random(double_to_int(bound)));
    });
}

// On the shown overlays.
void animate_digital_overlays(Frames& frames) {
    ObjectList& overlays = frames.list(kObject210List);
    each_selected<PatternBackdrop>(overlays, [](PatternBackdrop& o) {
        // The selection was made before this tick's countdown, so an overlay that has just run out
        // is still in it and can be hidden here.
        if (value(o, kDigitalOverlayShownTicks) <= 0) show_effect(o, false);
    });
    if (every(frames, LevelTimer::kDigitalOverlayStrength, 0.025)) {
        // The stored strength is handed to the effect before a new one is drawn, so each drawn
        // strength takes hold one step later.
        each_selected<PatternBackdrop>(overlays, [](PatternBackdrop& o) {
            set_effect_parameter(o, kOverlayStrengthParameter, value(o, kObject210Strength) / 100);
        });
        const double rate = working(frames).number(kDigitalRate);
        each_selected<PatternBackdrop>(overlays, [rate](PatternBackdrop& o) {
            // The index spreads the overlays apart: at intensity 20 with a draw of 1, index 0 gets
            // 2 and index 2 gets 2 + 4 * 2 = 10, which reaches the effect as 0.1.
            set_value(o, kObject210Strength, rate * 0.1 + (3 + random(4)) * value(o, kDigitalOverlayIndex));
        });
    }
    if (every(frames, LevelTimer::kDigitalOverlayTurn, 0.035)) {
        each_selected<PatternBackdrop>(overlays, [](PatternBackdrop& o) {
            // The present angle is applied first and the quarter turn added after it, so the turn
            // shows at the next step.
            o.set_pattern_angle(static_cast<float>(value(o, kObject210PatternAngle)));
            add_value(o, kObject210PatternAngle, 90);
        });
        wrap_overlay_angles(frames);
    }
}

void play_digital_sounds(Frames& frames) {
    const Store w = working(frames);
    for (const DigitalSound& row : kBreakdownSounds) {
        // Read anew for each row, because a row that plays moves the clock.
        const double clock = w.number(kDigitalSounds);
        if (clock < row.from || clock >= row.from + kSoundWindow) continue;
        w.add(kDigitalSounds, kSoundWindow);
        call_play_sound_on_channel(frames, row.sound, row.ratio, 0, 0, kSoundChannel);
    }
}

// Removing the flashes key is what stops the breakdown, since run_final_room_effects runs it only
// while that key is there. The overlays are destroyed, so another breakdown would need them
// created again.
void end_breakdown(Frames& frames) {
    const Store w = working(frames);
    for (StoreKey key : {kDigitalEnd, kDigitalFlashes, kDigitalOverlays, kDigitalSpecks, kDigitalRate, kDigitalSounds}) {
        w.remove(key);
    }
    each_instance<PatternBackdrop>(frames, kObject210List, [](PatternBackdrop& o) { o.destroy(); });
}

// The three effect clocks work as debts: at 0 or above, one effect is made and a random cost taken
// off, and the clock has to climb back. From 0.5 a cost of 15 leaves -14.5, which takes 15 ticks
// of 1/60 second at intensity 0 but only 8 at intensity 60. However high a clock stands, it makes
// one effect a tick.
void run_digital_breakdown(Frames& frames) {
    const Store w = working(frames);
    if (every(frames, LevelTimer::kDigitalShake, 0.15)) {
        const double shake = 3 + random(8);
        // The second argument rises with the intensity, from 4 at 0 to 8 at 20, while the first
        // stays a plain random draw.
        shake_camera(frames, shake, w.number(kDigitalRate) * 0.2 + 4);
    }
    if (w.number(kDigitalFlashes) >= 0) {
        w.subtract(kDigitalFlashes, 10 + random(20));
        flash_view(frames);
    }
    if (w.number(kDigitalOverlays) >= 0) {
        w.subtract(kDigitalOverlays, 10 + random(20));
        flash_random_digital_overlay(frames);
    }
    if (w.number(kDigitalSpecks) >= 0) {
        w.subtract(kDigitalSpecks, 4 + random(5));
        make_speck(frames);
    }
    const Sprite& view = reference_object(frames);
    const auto showing = [](const FrameObject& o) { return value(o, kDigitalOverlayShownTicks) > 0; };
    // This comes after the random pick above, so a newly picked overlay is shown in the same tick.
    narrow<PatternBackdrop>(frames, kObject210List, showing, [&] {
        each_selected<PatternBackdrop>(frames.list(kObject210List), [&](PatternBackdrop& o) {
            // Set again each tick so that the overlay follows the view; the offset is half the
            // extra size, which leaves the same overhang on every side.
            o.set_position(view.get_x() - kOverlayOffset, view.get_y() - kOverlayOffset);
            show_effect(o, true);
            add_value(o, kDigitalOverlayShownTicks, -sixtieths());
        });
        animate_digital_overlays(frames);
    });
    if (w.has(kDigitalEnd)) end_breakdown(frames);
    play_digital_sounds(frames);
}

// With the stretching beams selected.
void raise_light_beams(Frames& frames) {
    ObjectList& beams = frames.list(kEffectsList);
    each_selected(beams, [](Sprite& beam) {
        // An image 50 pixels high starts to rise at a height of 500. The beam goes on stretching
        // meanwhile, as the caller stretches each selected beam without an upper limit.
        if (beam.get_scaled_height() >= kBeamRiseHeight * beam.get_image_height()) {
            beam.set_y(beam.exact_y - kBeamSpeed * frame_delta);
        }
    });
    each_selected(beams, [](Sprite& beam) {
        // Tests every selected beam, whether or not it has begun to rise.
        if (beam.get_y() < 0) beam.destroy();
    });
}

void stretch_light_beams(Frames& frames) {
    const auto stretching = [](const Sprite& e) {
        return value(e, kEffectsCutscene) == kCutsceneLightBeam && e.get_frame() == kBeamFrame;
    };
    narrow(frames, kEffectsList, stretching, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& beam) {
            const double height = beam.get_scaled_height();
            set_height(beam, height + height * frame_delta * kBeamStretch);
            beam.set_layer(kLayerHud);
        });
        // Runs after the stretching, so a beam that reaches its full height in this tick also
        // starts to rise in it.
        raise_light_beams(frames);
    });
}

}  // namespace descent_breakdown_cpp

// The scratch global numbers the overlays over successive calls, so whoever creates a set has to
// give it its starting value first. The number is kept as the overlay's index, which weights its
// strength later.
void create_digital_overlay(Frames& frames) {
    using namespace descent_breakdown_cpp;
    PatternBackdrop& overlay = spawn_at(frames, create_object_210, 0, kOverlayParkedY, kLayerHud);
    overlay.set_visible(false);
    overlay.set_pattern_scale(kOverlayPatternScale, kOverlayPatternScale);
    // Matches the hidden state that show_effect sets, so the overlay starts out as if its time had
    // run out.
    overlay.flags |= FrameObject::kEffectOff;
    set_value(overlay, kDigitalOverlayIndex, global(frames, kGlobalScratch7));
    overlay.set_width(double_to_int(global(frames, kGlobalPlayWidth) + kOverlayMargin));
    overlay.set_height(double_to_int(global(frames, kGlobalPlayHeight) + kOverlayMargin));
    add_global(frames, kGlobalScratch7, 1);
}

void run_final_room_effects(Frames& frames) {
    using namespace descent_breakdown_cpp;
    const Store w = working(frames);
    if (w.has(kRedBoss)) {
        each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, kBossRed); });
        // The cue is used up by a single pass, so parts created later are not tinted unless it is
        // set again.
        w.remove(kRedBoss);
    }
    if (w.has(kDigitalFlashes)) {
        grow_breakdown(frames);
        run_digital_breakdown(frames);
    }
    stretch_light_beams(frames);
    run_fuel_tubes(frames);
    // Stands last because it empties the working store, which the steps above still read; the
    // request to leave goes with it and is not repeated.
    if (w.has(kGoRoom)) {
        frames.working().clear();
        set_flag(frames, LevelFlag::kFinalBattle, false);
        request_room_transition(frames, kToEpilogue);
    }
}
