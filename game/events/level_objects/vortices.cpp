// Vortices: invisible pulls that drag the player toward them, harder the
// closer the player stands, without pushing the player into solid ground;
// they suck streaks and sparks inward, hum, and collapse in a puff once
// they have aged.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace vortices_cpp {

using namespace level_objects;

// At 500 pixels the pull is 100, at 600 and beyond it is 0.
constexpr double kPullReach = 600;      // pixels; the pull is this less the distance
constexpr double kSpeedMargin = 50;     // the pull stays this far below the player's top speed
constexpr double kDeadCentre = 32;      // no pull this close
constexpr double kPullPointRaise = 48;  // above the player's position
constexpr double kVerticalPullFactor = 2;
constexpr int kPushOutSteps = 33;
constexpr double kPulledIdle = 4;  // the player's "idle" while pulled
constexpr double kCollapseAge = 400;
constexpr double kStartShakeVelocity = 10;
constexpr double kStartShake = 20;
// Grounded and air-locked enemies ("air") that switch the vertical pull off.
constexpr double kNpcOnGround = 0;
constexpr double kNpcAirLocked = 2;

constexpr double kHumInterval = 10;
constexpr double kParticleInterval = 6;
constexpr double kSparkInterval = 4;
constexpr double kStreakDistance = 300;
constexpr double kSparkDistance = 200;
constexpr int kHumSound = 70;
constexpr int kStartSound1 = 62;
constexpr int kStartSound2 = 90;
constexpr const char* kRing = "AnimFrame,122,Width,256,Height,256,#SubOpacity,1600,#Resize,-50,Filter,16696846";
constexpr const char* kCore = "AnimFrame,76,Width*,1,Height*,1,#Opacity,120,#SubOpacity,400,#Resize,-1000";
constexpr const char* kStreak =
    "AnimFrame,16,Width*,1.3,Height*,1.3,#Opacity,200,#SubOpacity,750,#Resize,-100,#MoveSpeed,500,Angle,";
constexpr const char* kDust = "AnimFrame,17,#Resize,-100";
constexpr const char* kSpark = "AnimFrame,76,Width*,0.4,Height*,0.4,#Resize,-400,#MoveSpeed,1000,#MoveDir,";
constexpr const char* kCollapsePuff = "Animation,Blue Puff";
constexpr const char* kCollapseFlash =
    "AnimFrame,122,Width,80,Height,80,#Opacity,300,#SubOpacity,1600,#Resize,600,Filter,16696846";

// Returns the whole effects list; it stands for the vortices because the functions here work on
// its selected instances, which the caller must have narrowed to vortices.
ObjectList& vortices(Frames& frames) { return frames.list(kEffectsList); }

bool some_npc_with_air(Frames& frames, double air) {
    return first_instance_where(frames, kNpcList, value_equals(kNpcAir, air)) != nullptr;
}

// Runs for vortices whose kEffectsVariable is still 0 and raises it to 1, so each one starts once.
// Several that start in the same pass share one pair of sounds, played at the x of the first, and
// one shake.
void start_vortices(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsVariable, 0), [&] {
        const double x = vortices(frames).first_selected()->exact_x;
        call_play_sound(frames, kStartSound1, 0.5, x, 0);
        call_play_sound(frames, kStartSound2, 0.8, x, 0);
        Sprite& view = camera(frames);
        set_value(view, kScrollShakeVel, kStartShakeVelocity);
        set_value(view, kScrollShake, kStartShake);
        each_selected(vortices(frames), [](Sprite& v) { add_value(v, kEffectsVariable, 1); });
    });
}

// Expects the direction in kGlobalScratch7 and a cleared kGlobalScratch19, both prepared by
// pull_player_toward_vortex, and the strength in the vortex's kEffectsVariable8.
void move_player_toward_vortex(Frames& frames, const Sprite& vortex) {
    const double a = global(frames, kGlobalScratch7);
    const double sin_a = sin_degrees(a);
    // Negative sine means up, as y grows downward. One enemy with air 0 is enough to cancel an
    // upward pull, and one with air 2 cancels the vertical pull both ways; the sideways pull goes
    // on.
    if (sin_a < 0 && some_npc_with_air(frames, kNpcOnGround)) set_global(frames, kGlobalScratch19, 1);
    if (some_npc_with_air(frames, kNpcAirLocked)) set_global(frames, kGlobalScratch19, 1);
    const double pull = value(vortex, kEffectsVariable8);
    Sprite& player = player_controller(frames);
    if (global(frames, kGlobalScratch19) == 0.0) {
        // The vertical step is doubled: a pull of 300 straight up moves the player 10 pixels in a
        // sixtieth of a second.
        player.set_y(player.exact_y + pull * sin_a * kVerticalPullFactor * frame_delta);
        if (overlaps_obstacle(frames, player)) {
            // Backs out of the obstacle one pixel at a time against the pull, and stores the first
            // clear height in kMotherY. If none of the 33 steps is clear, nothing is stored.
            for (int i = 0; i < kPushOutSteps; ++i) {
                player.set_y(player.exact_y - sign_of(sin_a));
                if (!overlaps_obstacle(frames, player)) {
                    set_value(player, kMotherY, player.exact_y);
                    break;
                }
            }
        }
    }
    // The step is rounded to whole pixels, so a weak pull may not move the player sideways at all:
    // 24 at direction 0 gives 0.4 pixels in a sixtieth of a second, which rounds to 0.
    player.set_x(player.exact_x + round_half_up(pull * cos_degrees(a) * frame_delta));
    store_player_x_if_clear(frames);
    Sprite& robin = player_sprite(frames);
    if (value(robin, kRobinIdle) != kPulledIdle) set_value(robin, kRobinIdle, kPulledIdle);
}

void pull_player_toward_vortex(Frames& frames, Sprite& vortex) {
    const Sprite& player = player_controller(frames);
    const double px = player.exact_x;
    const double py = player.exact_y - kPullPointRaise;
    const double d = std::hypot(vortex.exact_x - px, vortex.exact_y - py);
    const double cap = value(player, kMotherMaxSpeed) - kSpeedMargin;
    // With a top speed of 350 the cap is 300: at distance 200 the raw pull of 400 is cut to 300,
    // at 450 it is 150, and at 700 it is raised from -100 to 0. The cap leaves the player some
    // speed to walk away with.
    const double pull = kPullReach - d > cap ? cap : std::max(kPullReach - d, 0.0);
    set_value(vortex, kEffectsVariable8, pull);
    set_global(frames, kGlobalScratch7, pixel_direction(px, py, vortex.exact_x, vortex.exact_y));
    // Near the centre the direction would swing round as the player crosses it, so inside 32
    // pixels there is no move and the idle value is left alone.
    if (pull > 0 && d > kDeadCentre) {
        // Cleared for each vortex, or a vertical pull switched off for one would stay off for the
        // next.
        set_global(frames, kGlobalScratch19, 0);
        move_player_toward_vortex(frames, vortex);
    }
}

// A point at the distance from the vortex in direction g.
double around_x(const Sprite& v, double g, double r) { return v.exact_x + cos_degrees(g) * r; }
double around_y(const Sprite& v, double g, double r) { return v.exact_y + sin_degrees(g) * r; }

// The three timers count up in update_vortices and fire at 0 or more, then drop by their interval.
// A particle timer at 0.5 goes to -5.5 and fires again 5.5 sixtieths later. After a long frame a
// timer can still be at 0 or more and fires again on the next pass.
void emit_vortex_particles(Frames& frames, Sprite& vortex) {
    const double x = vortex.exact_x;
    const double y = vortex.exact_y;
    const int layer = layer_index_of(vortex);
    if (value(vortex, kEffectsVariable7) >= 0.0) {
        add_value(vortex, kEffectsVariable7, -kHumInterval);
        call_play_sound(frames, kHumSound, 1.2, x, -2);
    }
    if (value(vortex, kEffectsVariable3) >= 0.0) {
        add_value(vortex, kEffectsVariable3, -kParticleInterval);
        call_spawn_effects_n_all_effects_object272(frames, layer, x, y, kRing);
        call_spawn_effects_n_all_effects_object272(frames, layer, x, y, kCore);
        set_global(frames, kGlobalCounter, random(360));
        const double g = global(frames, kGlobalCounter);
        // The streak starts 300 pixels out at angle g and moves along g - 180, back to the centre:
        // g = 90 starts it below the vortex and sends it along -90. kStreak has to end in
        // "Angle,", since the number is appended straight to it; kSpark ends in "#MoveDir," for
        // the same reason.
        call_spawn_effects(frames, kCollisionsLayerName, around_x(vortex, g, kStreakDistance),
                           around_y(vortex, g, kStreakDistance),
                           kStreak + number_to_string(g) + ",#MoveDir," + number_to_string(g - 180));
        // The dust lands in a square 192 pixels wide, centred on the vortex.
        const double dust_y = y - 96 + random(192);
        const double dust_x = x - 96 + random(192);
        call_spawn_effects(frames, kCollisionsLayerName, dust_x, dust_y, kDust);
    }
    if (value(vortex, kEffectsVariable5) >= 0.0) {
        add_value(vortex, kEffectsVariable5, -kSparkInterval);
        set_global(frames, kGlobalCounter, random(360));
        const double g = global(frames, kGlobalCounter);
        call_spawn_effects(frames, kCollisionsLayerName, around_x(vortex, g, kSparkDistance),
                           around_y(vortex, g, kSparkDistance), kSpark + number_to_string(g - 180));
    }
}

}  // namespace vortices_cpp

void update_vortices(Frames& frames) {
    using namespace vortices_cpp;
    start_vortices(frames);
    // The pull covers all selected vortices, whatever their kEffectsVariable4; the timers,
    // particles and ageing below need it to be 0.
    each_selected_counted(frames, vortices(frames), [&](Sprite& v) { pull_player_toward_vortex(frames, v); });
    narrow_each_counted(frames, kEffectsList, value_equals(kEffectsVariable4, 0), [&](Sprite& v) {
        // The first three are the emission timers and are wound back when they fire.
        // kEffectsVariable6 is the age and only grows here; 400 sixtieths make about 6.7 seconds.
        for (int k : {kEffectsVariable7, kEffectsVariable3, kEffectsVariable5, kEffectsVariable6}) {
            add_value(v, k, sixtieths());
        }
        emit_vortex_particles(frames, v);
    });
    narrow_each_counted(frames, kEffectsList,
                        [](const Sprite& s) { return value(s, kEffectsVariable6) >= kCollapseAge; }, [&](Sprite& v) {
                            // The layer and position are read from the vortex for both spawns, so
                            // it is destroyed last.
                            const int layer = layer_index_of(v);
                            call_spawn_effects_n_all_effects_object272(frames, layer, v.exact_x, v.exact_y,
                                                                       kCollapsePuff);
                            call_spawn_effects_n_all_effects_object272(frames, layer, v.exact_x, v.exact_y,
                                                                       kCollapseFlash);
                            v.destroy();
                        });
}
