// The summoner's looks: a splash of goo when the figure hits the floor in a
// fall; from the moment the attacker is called, a tint that pulses twice a
// second, puffs round the summoner, and a hit box that takes no damage of
// any kind; before that, a column of small particles of light above it.
// Each copy tests its own timers; the splash has none and is shared.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/value.h"

namespace rz_summoner_looks_cpp {

using rz::FightCopy;
using rz::kPhaseDefeated;

constexpr int kSplashFrame = 3;
constexpr int kSplashDrops = 8;

constexpr double kPuffSeconds = 0.3;
constexpr const char* kPuff = "AnimFrame,8,Height*,0.15,Width*,0.15,#Resize,-200,#Angle,400";

constexpr double kColumnFastSeconds = 0.06;
constexpr double kColumnSlowSeconds = 0.222;
constexpr double kColumnAboveActor = 96;
constexpr int kParticleFrame = 23;
// Global 3 as the group draws it: a particle that rises, one that sinks;
// any other draw leaves it where it is made.
constexpr double kRising = 1;
constexpr double kSinking = 2;

bool on_splash_frame(const Sprite& f, const char* fall) {
    return f.is_animation(fall) && f.get_frame() == kSplashFrame;
}
bool falling(const Sprite& f) { return f.is_animation("Stand Fall") || f.is_animation("Sit Fall"); }

void spawn_summoner_splash(Frames& frames) {
    const Sprite& figure = first_sprite(frames, kFitzroyList);
    for (int i = 0; i < kSplashDrops; ++i) {
        const int fall = random(650);
        const int heading = random(1000);
        const int across = random(17);
        call_spawn_effects_all_demo(frames, kBackLayerName, figure.exact_x - 8 + across, figure.exact_y - 8,
                                    "AnimFrame,118,#MoveDir," + int_to_string(heading - 500) +
                                        ",#MoveSpeed,-1800,#Gravity," + int_to_string(-350 - fall) +
                                        ",#Opacity,600,#SubOpacity,700,#Angle,800");
    }
}

void run_flashing(Frames& frames, const FightCopy& copy) {
    const Store w = working(frames);
    if (w.number(kSummonerFlashing) >= 360) w.subtract(kSummonerFlashing, 360);
    const double pulse = sin_degrees(w.number(kSummonerFlashing));
    each_instance(frames, kFitzroyList, [pulse](Sprite& f) {
        const double base = value(f, kFitzroyTint);
        set_effect_parameter(f, kFitzroyTintFactor, (100 * pulse * base + 100 * base) / 100);
    });
    // Written on every tick, over any weakness another step gave it.
    select_each_where(frames, kNpcList, value_equals(kNpcType, kSummonerHitBox), [](Sprite& box) {
        set_value(box, kNpcSeeMe, 0);
        set_string(box, kNpcStrWeaknesses, kWeaknessesDeflectAll);
    });
    if (every(frames, copy.summoner.puffs, kPuffSeconds) && w.number(kRzPhase) < kPhaseDefeated) {
        const int up = random(128);
        const int across = random(101);
        const Sprite& at = first_selected_or_first(frames.list(kDemoList));
        call_spawn_effects_all_demo(frames, kSpritesLayerName, at.exact_x - 50 + across, at.exact_y - up, kPuff);
    }
}

void set_light_column_motion(Frames& frames, Sprite& particle) {
    if (global(frames, kGlobalScratch3) == kRising) {
        set_value(particle, kEffectsMoveDir, -90);
        set_value(particle, kEffectsMoveSpeed, 100 + random(400));
    }
    if (global(frames, kGlobalScratch3) == kSinking) {
        set_value(particle, kEffectsMoveDir, 90);
        set_value(particle, kEffectsMoveSpeed, 50 + random(100));
    }
}

// One particle whenever either timer fires, somewhere between the top of
// the level and a little above the actor.
void run_light_column(Frames& frames, const FightCopy& copy) {
    if (every(frames, copy.summoner.column_fast, kColumnFastSeconds)) set_global(frames, kGlobalCounter, 1);
    if (every(frames, copy.summoner.column_slow, kColumnSlowSeconds)) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) != 1) return;
    const Sprite& at = first_selected_or_first(frames.list(kDemoList));
    const double top = at.exact_y - kColumnAboveActor;
    const int above = random(double_to_int(top));
    const double y = double_to_int(top - above);
    const double x = double_to_int(at.exact_x - 4 + random(9));
    Sprite& particle = spawn_at(frames, create_Effects, x, y, kLayerBack);
    set_value(particle, kEffectsType, kLightColumnParticleEffect);
    particle.force_frame(kParticleFrame);
    set_width(particle, 4 + 2 * random(3));
    set_height(particle, particle.get_scaled_width());
    set_value(particle, kEffectsOpacity, 100 - random(70));
    set_value(particle, kEffectsSubOpacity, 200);
    set_light_column_motion(frames, particle);
}

}  // namespace rz_summoner_looks_cpp

// One splash a fall: the mark blocks the next until the figure plays
// something other than a fall.
void run_summoner_splash(Frames& frames) {
    using namespace rz_summoner_looks_cpp;
    const Store w = working(frames);
    select_where(frames, kFitzroyList, [](const Sprite& f) { return !falling(f); }, [&] { w.remove(kSummonerSplash); });
    select_where(frames, kFitzroyList, [](const Sprite& f) { return on_splash_frame(f, "Sit Fall"); },
                 [&] { set_global(frames, kGlobalScratch3, 1); });
    select_where(frames, kFitzroyList, [](const Sprite& f) { return on_splash_frame(f, "Stand Fall"); },
                 [&] { set_global(frames, kGlobalScratch3, 1); });
    if (w.has(kSummonerSplash) || global(frames, kGlobalScratch3) != 1) return;
    call_play_sound_all_demo(frames, 53, 1.5, first_sprite(frames, kFitzroyList).exact_x, -7);
    w.insert(kSummonerSplash, 0);
    spawn_summoner_splash(frames);
}

void run_summoner_flashing(Frames& frames) { rz_summoner_looks_cpp::run_flashing(frames, rz::kHouseCopy); }
void run_summoner_flashing_extra(Frames& frames) { rz_summoner_looks_cpp::run_flashing(frames, rz::kExtraCopy); }
void spawn_light_column_particle(Frames& frames) { rz_summoner_looks_cpp::run_light_column(frames, rz::kHouseCopy); }
void spawn_light_column_particle_extra(Frames& frames) {
    rz_summoner_looks_cpp::run_light_column(frames, rz::kExtraCopy);
}
