// The ground shakes at intervals: a quiet spell, then a spell of camera
// jolts, one rumble and particles rising all over the view. The story
// starts, tunes and stops the cycle through its progress keys; absent keys
// stay absent, so a story that never made "tremors" gets none.
#include <string>

#include "game/events/rooms/rooms.h"
#include "runtime/text.h"

namespace tremors_cpp {

constexpr double kJoltEvery = 10;     // ticks
constexpr double kParticleEvery = 8;  // ticks
constexpr double kJoltShake = 3;
constexpr int kRumbleSound = 91;
constexpr double kRumbleDb = -8;

bool prevented(const Store& p) { return double_to_int(p.number(kTremorsPrevent)) == 1; }

bool quiet_clock_runs(Frames& frames, const Store& p) {
    const double wait = p.number(kTremorsWait);
    return global(frames, kGlobalScratch43) == 0.0 && wait > 0 && p.number(kTremorsLast) > 0 && !prevented(p) &&
           wait >= p.number(kTremors) && value(player_controller(frames), kMotherCutscene) != 1.0 &&
           string(level_controller(frames), kLevelControllerStrArea) != "midway";
}

void spawn_tremor_particle(Frames& frames) {
    // Drawn in this order: speed, y, x.
    const int speed = random(201) + 50;
    const int dy = random(double_to_int(global(frames, kGlobalPlayHeight)));
    const int dx = random(double_to_int(global(frames, kGlobalPlayWidth)));
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kCollisionsLayerName, reference.exact_x + dx, reference.exact_y + dy,
                       "AnimFrame,23,#Angle,300,#Opacity,150,#SubOpacity,200,#MoveDir,-90,#MoveSpeed," +
                           int_to_string(speed));
}

}  // namespace tremors_cpp

using namespace tremors_cpp;

void mark_tremorless_room(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    if (string(controller, kLevelControllerStrArea) == "house" && string(controller, kLevelControllerStrRoom) == "22+") {
        set_global(frames, kGlobalScratch43, 1);
    }
}

void update_tremors(Frames& frames) {
    const Store p = progress(frames);
    const Store w = working(frames);
    if (p.number(kTremors) > p.number(kTremorsWait) && prevented(p)) p.set(kTremors, 0);
    set_global(frames, kGlobalScratch43, 0);
    mark_tremorless_room(frames);
    if (quiet_clock_runs(frames, p)) p.add(kTremors, sixtieths());
    if (w.has(kTremorsRumbled) && p.number(kTremorsWait) > p.number(kTremors)) w.remove(kTremorsRumbled);
    if (p.number(kTremors) > p.number(kTremorsWait)) {
        for (StoreKey k : {kTremors, kTremorsJolts, kTremorsParticles}) p.add(k, sixtieths());
        if (!w.has(kTremorsRumbled)) {
            w.insert(kTremorsRumbled, 0);
            call_play_sound(frames, kRumbleSound, 1, 0, kRumbleDb);
        }
    }
    if (p.number(kTremorsJolts) > 0) {
        p.subtract(kTremorsJolts, kJoltEvery);
        Sprite& cam = camera(frames);
        set_value(cam, kScrollShake, kJoltShake);
        set_value(cam, kScrollShakeVel, double_to_int(p.number(kTremorsSeverity)));
    }
    if (p.number(kTremorsParticles) > 0) {
        p.subtract(kTremorsParticles, kParticleEvery);
        spawn_tremor_particle(frames);
    }
    const double spell = p.number(kTremorsWait) + p.number(kTremorsLast);
    if (p.number(kTremors) > spell) p.subtract(kTremors, spell);
}
