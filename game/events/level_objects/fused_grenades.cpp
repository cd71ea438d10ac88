// Fused grenades move themselves: they fall, bounce off solid ground
// losing a quarter of their speed, slide with a slowly decaying speed,
// pulse and flash red as the fuse burns, hurt the player on contact, and go
// off in smoke when the fuse ends, when they land too slowly or when the
// wrench strikes them.
#include <algorithm>

#include "game/definitions/values/mother.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace fused_grenades_cpp {

using namespace level_objects;

// Simulates the grenades entirely from their instance values: variable is the vertical speed,
// kEffectsMoveDir the sideways speed, variable9 the burnt fuse in seconds, and variable3 and
// variable8 time the two trails. Each frame reveals new grenades, applies the pulse, then advances
// the timers and moves each grenade. Movement is split by axis, and each half saves the old
// coordinate in the same scratch global, so one must finish with it before the other starts.
constexpr int kBoxTests = 1;
constexpr int kGrenadeFrame = 4;
constexpr double kGravity = 3000;  // pixels per second per second
constexpr double kFuse = 2.5;      // seconds
constexpr double kBounce = -0.75;
// Landings at 1000, 750, 562 and 422 still bounce; the next comes in at about 316 and sets the
// grenade off.
constexpr double kSlowestBounce = 400;  // a slower landing sets it off
constexpr double kSlideDecay = 30;      // pixels per second per second
constexpr double kSlowestSlide = 10;
constexpr double kWallBounce = -0.75;
constexpr double kReach = 32;
constexpr double kReachDrop = 30;
constexpr double kDamage = 10;
constexpr double kSparkInterval = 5;
constexpr const char* kSmoke = "Animation,Smoke 2,#AnimDestroy,1";
constexpr const char* kSpark = "Back,Animation,Purple Puff,#AnimDestroy,1";
constexpr const char* kFire = "Back,Animation,Explosion 1,#AnimDestroy,1";

// The pulse over six units of "life": full width, then half and red, then
// three quarters and white again.
// The white step starts the pulse over.
enum class Tint { kKeep, kRed, kWhite };
struct PulseStep {
    double life;
    double width;  // of the image width
    Tint tint;
};
// Must stay in rising order of life, because a grenade past several thresholds passes through each
// matching step and the last one wins. The white step must come last, since it sets life back to 0
// and no later step would match.
constexpr PulseStep kPulse[] = {{2, 1, Tint::kKeep}, {4, 0.5, Tint::kRed}, {6, 0.75, Tint::kWhite}};

ObjectList& grenades(Frames& frames) { return frames.list(kEffectsList); }

void spawn_on_layer(Frames& frames, const Sprite& grenade, double x, double y, const char* parameters) {
    call_spawn_effects_n_all_effects_randoms(frames, layer_index_of(grenade), x, y, parameters);
}

void go_off(Frames& frames, Sprite& grenade) {
    spawn_on_layer(frames, grenade, grenade.exact_x, grenade.exact_y, kSmoke);
    grenade.destroy();
}

// Being hidden marks a grenade as new; showing it here keeps the set-up from running again.
void show_grenades(Frames& frames) {
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return !shown(s); }, [](Sprite& grenade) {
        grenade.set_visible(true);
        grenade.set_collision_mode(kBoxTests);
        grenade.force_frame(kGrenadeFrame);
    });
}

void pulse(Frames& frames) {
    for (const PulseStep& step : kPulse) {
        narrow_each(frames, kEffectsList, [&](const Sprite& s) { return value(s, kEffectsLife) >= step.life; },
                    [&](Sprite& grenade) {
                        // Always taken from the image width, never the current width, so repeated
                        // pulses do not compound. The height follows later through keep_aspect.
                        set_width(grenade, grenade.get_image_width() * step.width);
                        // Passing the current alpha back in changes the colour without touching
                        // the opacity.
                        if (step.tint == Tint::kRed) grenade.blend_color.set(255, 0, 0, grenade.blend_color.a);
                        if (step.tint == Tint::kWhite) {
                            grenade.blend_color.set(255, 255, 255, grenade.blend_color.a);
                            set_value(grenade, kEffectsLife, 0);
                        }
                    });
    }
}

// Moves vertically, then steps back to the saved height if that ran into something solid.
void fall(Frames& frames, Sprite& grenade) {
    set_global(frames, kGlobalScratch83, grenade.exact_y);
    grenade.set_y(grenade.exact_y + value(grenade, kEffectsVariable) * frame_delta);
    if (value(grenade, kEffectsVariable) < 0.0 && overlaps_obstacle(frames, grenade)) {
        // A ceiling turns the grenade downward at full speed. The height is restored at once,
        // because the speed is now positive and the landing test below would otherwise take the
        // same contact for a landing.
        set_value(grenade, kEffectsVariable, -value(grenade, kEffectsVariable));
        grenade.set_y(global(frames, kGlobalScratch83));
    }
    if (value(grenade, kEffectsVariable) >= 0.0 && overlaps_obstacle(frames, grenade)) {
        if (value(grenade, kEffectsVariable) < kSlowestBounce) go_off(frames, grenade);
        // A landing at 1000 pixels per second leaves at 750 upward.
        set_value(grenade, kEffectsVariable, value(grenade, kEffectsVariable) * kBounce);
        grenade.set_y(global(frames, kGlobalScratch83));
    }
    if (value(grenade, kEffectsVariable9) >= kFuse) go_off(frames, grenade);
}

void slide(Frames& frames, Sprite& grenade) {
    // Reuses the scratch global that fall used for the height, so slide has to run after fall is
    // done with it.
    set_global(frames, kGlobalScratch83, grenade.exact_x);
    grenade.set_x(grenade.exact_x + value(grenade, kEffectsMoveDir) * frame_delta);
    const double speed = value(grenade, kEffectsMoveDir);
    // The speed falls by 30 each second but never under 10, so a sliding grenade does not stop by
    // itself. A speed of exactly 0 matches neither branch and stays 0.
    if (speed > 0) set_value(grenade, kEffectsMoveDir, std::max(speed - kSlideDecay * frame_delta, kSlowestSlide));
    if (speed < 0) set_value(grenade, kEffectsMoveDir, std::min(speed + kSlideDecay * frame_delta, -kSlowestSlide));
    if (overlaps_obstacle(frames, grenade)) {
        // Flips the speed after this frame's decay and keeps three quarters of it; restoring x
        // takes the grenade back out of the wall.
        set_value(grenade, kEffectsMoveDir, value(grenade, kEffectsMoveDir) * kWallBounce);
        grenade.set_x(global(frames, kGlobalScratch83));
    }
}

void update_fused_grenade(Frames& frames, Sprite& grenade) {
    if (overlaps_wrench_hit_box(frames, grenade)) go_off(frames, grenade);
    const Sprite& player = player_controller(frames);
    // Contact is ignored during a cutscene or while the player's invincibility is above 0.
    if (player_centre_within(frames, grenade.exact_x, grenade.exact_y + kReachDrop, kReach) &&
        value(player, kMotherCutscene) != kInCutscene && value(player, kMotherInvincible) <= 0.0) {
        hit_player(frames, kDamage);
    }
    fall(frames, grenade);
    slide(frames, grenade);
    if (value(grenade, kEffectsVariable3) >= 0.0) {
        add_value(grenade, kEffectsVariable3, -kSparkInterval);
        const double y = grenade.exact_y - 5 + random(11);
        const double x = grenade.exact_x - 5 + random(11);
        spawn_on_layer(frames, grenade, x, y, kSpark);
    }
    if (value(grenade, kEffectsVariable8) >= 0.0) {
        // The next wait is 4, 5 or 6 sixtieths, drawn anew each time, so this trail is less
        // regular than the one above.
        add_value(grenade, kEffectsVariable8, -(6 - random(3)));
        const double x = grenade.exact_x - 6 + random(13);
        const double y = grenade.exact_y - 6 + random(13);
        spawn_on_layer(frames, grenade, x, y, kFire);
    }
}

}  // namespace fused_grenades_cpp

// The pulse comes before the per-grenade pass so that keep_aspect there can match the height to
// the new width in the same frame.
void update_fused_grenades(Frames& frames) {
    using namespace fused_grenades_cpp;
    show_grenades(frames);
    pulse(frames);
    each_selected_counted(frames, grenades(frames), [&](Sprite& grenade) {
        // Gravity is added before the move, so fall already uses this frame's speed; at 60 frames
        // a second each frame adds 50 pixels per second.
        add_value(grenade, kEffectsVariable, kGravity * frame_delta);
        keep_aspect(grenade);
        add_value(grenade, kEffectsVariable3, sixtieths());
        add_value(grenade, kEffectsVariable8, sixtieths());
        add_value(grenade, kEffectsVariable9, frame_delta);
        update_fused_grenade(frames, grenade);
    });
}
