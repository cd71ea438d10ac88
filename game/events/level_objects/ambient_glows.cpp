// Small decorative level-wide objects that hurt nobody: glows that pulse on
// certain scenery frames, exhaust nozzles that puff below a scripted
// machine, debris that rises, falls and sways, short blinking flashes,
// steam vents that fade in and out while spitting specks, and the glowing
// trails of a boss's red eyes. The effect motion fades, moves and removes
// what they make.
#include <cmath>
#include <string>

#include "game/definitions/values/object219.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace ambient_glows_cpp {

using namespace level_objects;

// Pulsing glows ("opacity" in percent).
constexpr double kPulsingGlowEffect = 45;
// Lies below zero so that a glow stays dark for a while before it restarts: of the 100 points from
// 80 down to -20, the last 20 are invisible.
constexpr double kGlowLowest = -20;
constexpr double kGlowRestart = 80;
constexpr const char* kGlowAnimation = "Default2";
constexpr int kGlowFrame = 40;
constexpr double kSceneryGlowScale = 1.5;

// The scenery frames that carry a glow: (animation, frame, scaled).
struct GlowSpot {
    const char* animation;
    int frame;
    double scale;
};
constexpr GlowSpot kGlowSpots[] = {{"1", 95, kSceneryGlowScale}, {"1", 91, kSceneryGlowScale}, {"4", 24, 1}};

// Exhaust emitters ("cutscene" the role, "variable5" 1 while on).
constexpr double kExhaustNozzles = 97;
// This role is brought to the front on room entry; it does not puff.
constexpr double kExhaustInFront = 98;
constexpr double kExhaustOn = 1;
// At most 25 bursts a second, each with one puff per nozzle.
constexpr double kExhaustSeconds = 0.04;
constexpr const char* kExhaustPuff = "Animation,Explosion 1,Width*,0.6,Height*,0.6,AnimSpeed,32";

// Falling debris.
constexpr double kDebrisReady = 3;  // "set"
constexpr double kDebrisFade = 600;
constexpr double kDebrisSway = 5;   // pixels per second at the sway's peak

// Blink flashes: visible 4 ticks out of 6, fading and shrinking from 22.
constexpr double kBlinkHideAt = 4;
constexpr double kBlinkPeriod = 6;
constexpr double kBlinkEndFrom = 22;
constexpr double kBlinkFade = 800;
constexpr double kBlinkShrink = -800;

// Steam vents ("variable2": fading in, then out).
constexpr double kSteamFadingIn = 0;
constexpr double kSteamFadingOut = 1;
constexpr double kSteamFadeIn = 120;  // percent per second
// Above 100 on purpose of the count: at 120 a second a vent needs about 0.92 seconds from 0 to
// 110, the last 0.08 of them past full opacity.
constexpr double kSteamFull = 110;
constexpr double kSteamFadeOut = 120;

// Red eyes.
constexpr double kRedEyeSeconds = 0.06;

// Store keys for one eye's position, with a timer of its own so that neither eye uses up the
// other's interval.
struct RedEye {
    StoreKey x, y;
    LevelTimer timer;
};

void spawn_scenery_glow(Frames& frames, Sprite& scenery, double scale) {
    // Centre of the box, from edges 0 and 2 across and 1 and 3 down, cut toward zero: edges 10 and
    // 45 give 27.5, so 27.
    const double x = std::trunc((static_cast<float>(scenery.get_box_edge(0)) + scenery.get_box_edge(2)) * 0.5f);
    const double y = std::trunc((static_cast<float>(scenery.get_box_edge(1)) + scenery.get_box_edge(3)) * 0.5f);
    // Created on the scenery's own layer, so that move_behind below orders two sprites of the same
    // layer.
    Sprite& glow = spawn_at(frames, create_Effects, x, y, layer_index_of(scenery));
    set_value(glow, kEffectsType, kPulsingGlowEffect);
    glow.set_animation(kGlowAnimation);
    glow.force_frame(kGlowFrame);
    // Comes after the animation and frame are set, so the size being scaled is that of the glow
    // image: 40 wide becomes 60 at scale 1.5. A scale of 1 leaves the size alone.
    if (scale != 1) {
        set_width(glow, glow.get_scaled_width() * scale);
        set_height(glow, glow.get_scaled_height() * scale);
    }
    glow.move_behind(scenery);
}

void puff_exhaust(Frames& frames, const Sprite& emitter) {
    for (const double nozzle : {8.0, 152.0}) {
        const int down = random(8);
        const int across = random(16);
        // The random shift is added at the left nozzle and subtracted at the right one, so both
        // scatter inward: a shift of 10 puts them at 18 and 142 from the emitter.
        const double x = nozzle == 8.0 ? emitter.exact_x + nozzle + across : emitter.exact_x + nozzle - across;
        call_spawn_effects_all_effects_object272(frames, kFrontLayerName, x, emitter.exact_y + 188 + down, kExhaustPuff);
    }
}

void update_red_eye_glow(Frames& frames, const RedEye& eye) {
    if (!every(frames, eye.timer, kRedEyeSeconds)) return;
    const int opacity = random(21) + 40;
    const int resize = random(200) + 100;
    const int down = random(5);
    const int across = random(9);
    Store w = working(frames);
    // The -4 and -2 pull the random shifts back, so the glows scatter around the stored point and
    // not just right of and below it.
    call_spawn_effects(frames, kCollisionsLayerName, w.number(eye.x) - 4 + across, w.number(eye.y) - 2 + down,
                       "Animation,Default2,AnimFrame,62,#SubOpacity,200,#Resize," + std::to_string(resize) +
                           ",#Opacity," + std::to_string(opacity));
}

}  // namespace ambient_glows_cpp

// Expects the pulsing glows to be selected already, since both passes only narrow the current
// selection. Outside a cutscene the first pass restarts the spent glows at 80 and leaves the
// second nothing to do. During one, the second holds them at -20, dark; that is not below the
// limit, so a glow must fade a little further before it can restart.
void update_pulsing_glows(Frames& frames) {
    using namespace ambient_glows_cpp;
    if (!player_in_cutscene(frames)) {
        narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsOpacity) < kGlowLowest; },
                    [](Sprite& glow) {
                        set_value(glow, kEffectsOpacity, kGlowRestart);
                        // The stored percentage and the drawn colour are separate, so both are set
                        // for the restart to show at once.
                        glow.blend_color.set_opacity_percent(static_cast<float>(kGlowRestart));
                    });
    }
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsOpacity) < kGlowLowest; },
                [](Sprite& glow) { set_value(glow, kEffectsOpacity, kGlowLowest); });
}

// Adds one glow per matching tile on every call, without looking for one that is already there.
void spawn_scenery_glows(Frames& frames) {
    using namespace ambient_glows_cpp;
    for (const GlowSpot& spot : kGlowSpots) {
        select_each_where(frames, kTileList,
                          [&](const Sprite& s) { return s.is_animation(spot.animation) && s.get_frame() == spot.frame; },
                          [&](Sprite& scenery) { spawn_scenery_glow(frames, scenery, spot.scale); });
    }
}

void update_exhaust_emitters(Frames& frames) {
    using namespace ambient_glows_cpp;
    // Done on room entry alone, as the drawing order holds until something else changes it.
    if (room_entry(frames)) {
        narrow_each(frames, kEffectsList, value_equals(kEffectsCutscene, kExhaustInFront),
                    [](Sprite& emitter) { emitter.move_to_front(); });
    }
    narrow(frames, kEffectsList,
           [](const Sprite& s) { return value(s, kEffectsCutscene) == kExhaustNozzles && value(s, kEffectsVariable5) == kExhaustOn; },
           [&] {
               if (every(frames, LevelTimer::kExhaustPuffs, kExhaustSeconds)) {
                   // One timer serves all emitters, and the first selected one puffs for them. The
                   // dereference relies on narrow running its body only when something is
                   // selected.
                   puff_exhaust(frames, static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected()));
               }
           });
}

void update_red_eye_glow_1(Frames& frames) {
    ambient_glows_cpp::update_red_eye_glow(frames, {kRedEye1X, kRedEye1Y, LevelTimer::kRedEye1Glow});
}
void update_red_eye_glow_2(Frames& frames) {
    ambient_glows_cpp::update_red_eye_glow(frames, {kRedEye2X, kRedEye2Y, LevelTimer::kRedEye2Glow});
}

void update_falling_debris(Frames& frames) {
    using namespace ambient_glows_cpp;
    ObjectList& debris = frames.list(kEffectsList);
    // First-time set-up: pieces whose "set" is below 3 get their random values, and the 3 keeps
    // them from being drawn again. Each value has its own pass, so the random numbers are dealt
    // value by value across all pieces; merging the loops would deal them differently.
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsSet) < kDebrisReady; }, [&] {
        each_selected(debris, [](Sprite& d) { set_value(d, kEffectsSet, kDebrisReady); });
        // Starts at -200 or lower, so a piece rises first and falls once this passes 0.
        each_selected(debris, [](Sprite& d) { set_value(d, kEffectsGravity, -random(200) - 200); });
        each_selected(debris, [](Sprite& d) { set_value(d, kEffectsMoveSpeed, -random(2000) - 600); });
        each_selected(debris, [](Sprite& d) { set_value(d, kEffectsMoveDir, random(200) - 100); });
        // Begins at 400 or more, far above full opacity, which delays the visible part of the
        // fade.
        each_selected(debris, [](Sprite& d) { set_value(d, kEffectsOpacity, random(300) + 400); });
        each_selected(debris, [](Sprite& d) { set_value(d, kEffectsSubOpacity, kDebrisFade); });
        // A random starting angle keeps the pieces from swaying in step.
        each_selected(debris, [](Sprite& d) { set_value(d, kEffectsVariable, random(360)); });
    });
    // Falling no faster than a quarter of the pull.
    auto terminal = [](const Sprite& s) { return static_cast<float>(-value(s, kEffectsMoveSpeed)) / 4.0f; };
    // The move speed is negative, so the limit comes out positive: -2000 allows at most 500.
    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return value(s, kEffectsGravity) > terminal(s); },
                [&](Sprite& d) { set_value(d, kEffectsGravity, terminal(d)); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsGravity) > 0; }, [](Sprite& d) {
        // The sway angle turns at half the pull in degrees per second: a move speed of -2000 gives
        // 1000, or nearly three swings a second. Rising pieces don't sway.
        add_value(d, kEffectsVariable, static_cast<float>(-value(d, kEffectsMoveSpeed)) * 0.5f * frame_delta);
        // Adds to the exact position because the step is tiny: at 60 ticks a second it is at most
        // 5/60, about 0.08 pixels.
        d.set_x(d.exact_x + sin_degrees(value(d, kEffectsVariable)) * kDebrisSway * frame_delta);
    });
}

void update_blink_flashes(Frames& frames) {
    using namespace ambient_glows_cpp;
    // Shows every flash first; the next pass hides those in the dark part of their cycle, so the
    // two must stay in this order.
    each_selected(frames.list(kEffectsList), [](Sprite& flash) {
        add_value(flash, kEffectsVariable, sixtieths());
        add_value(flash, kEffectsVariable2, sixtieths());
        flash.set_visible(true);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) >= kBlinkHideAt; },
                [](Sprite& flash) { flash.set_visible(false); });
    // Subtracts the period instead of zeroing, which keeps the fraction: 6.4 becomes 0.4. The wrap
    // follows the hiding pass, so with whole steps from 0 the counts 1 to 3 show and 4 to 6 hide.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) >= kBlinkPeriod; },
                [](Sprite& flash) { add_value(flash, kEffectsVariable, -kBlinkPeriod); });
    // The second counter does not wrap, so once it reaches 22 the fade and shrink are set again on
    // each tick until the flash is gone.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable2) >= kBlinkEndFrom; },
                [](Sprite& flash) {
                    set_value(flash, kEffectsSubOpacity, kBlinkFade);
                    set_value(flash, kEffectsResize, kBlinkShrink);
                });
}

// Only the first vent due emits, however many are due.
void update_steam_emitters(Frames& frames) {
    using namespace ambient_glows_cpp;
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) >= 0; }, [&] {
        ObjectList& vents = frames.list(kEffectsList);
        // Each due vent pays for the burst, including those that emit nothing, so none of them
        // stays due through being passed over.
        each_selected(vents, [](Sprite& vent) { add_value(vent, kEffectsVariable, -(5 - random(2))); });
        const Sprite& vent = static_cast<const Sprite&>(*vents.first_selected());
        const int up = random(10);
        const int across = random(13);
        // Alpha as a percentage, so the specks match how visible the vent is: 255 gives 100 and 51
        // gives 20.
        const float opacity = static_cast<float>(vent.blend_color.a) / 255.0f * 100.0f;
        call_spawn_effects_n_all_effects_object272(frames, layer_index_of(vent), vent.exact_x - 6 + across,
                                                   vent.exact_y - up,
                                                   "AnimFrame,8,Width*,0.05,Height*,0.05,Opacity,0,#Opacity," +
                                                       number_to_string(opacity) + ",#SubOpacity,110,#Angle,700");
    });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable2, kSteamFadingIn), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& vent) {
            // Two points a tick at 60 ticks a second. The percentage is kept as a value of its
            // own, as the colour's alpha could not hold 110.
            add_value(vent, kEffectsOpacity, kSteamFadeIn * frame_delta);
            vent.blend_color.set_opacity_percent(static_cast<float>(value(vent, kEffectsOpacity)));
        });
        // Looks only at vents still fading in, as it sits inside their selection. A vent that
        // reaches 110 changes phase once, gets its fade-out rate, and is no longer touched by this
        // block.
        narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsOpacity) >= kSteamFull; },
                    [](Sprite& vent) {
                        set_value(vent, kEffectsVariable2, kSteamFadingOut);
                        set_value(vent, kEffectsSubOpacity, kSteamFadeOut);
                    });
    });
}
