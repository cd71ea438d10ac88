// The vanisher's two close attacks while it runs or leaps: the EMP bolt
// dropped on a player close above or below it (from phase 1), and the
// Sparkat released on the roll alone (from phase 2). Each shares the close
// roll "me-nearby" with the grab and is capped by a count of its effects.
#include <cmath>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"

namespace vanisher_emp_sparkat_cpp {

constexpr int kNearRoll = 5;
constexpr double kAttackRoll = 1;
constexpr double kNearbyWait = -100;
// The EMP: the player within this far of the boss's x and of some boss's y.
constexpr double kEmpReachX = 48;
constexpr double kEmpReachY = 70;
// The bolts in flight and landed together, and the Sparkats, are capped.
constexpr double kMostEmps = 2;
constexpr double kMostSparkats = 3;
// Spawns at the sprite: this far above it.
constexpr double kAboveSprite = 48;
// The bolt lands this far above the boss's feet.
constexpr double kEmpLandAbove = 8;


bool boss_runs_or_leaps(Frames& frames) {
    bool moving = false;
    each_selected(frames.list(kNpcList), [&](const Sprite& b) { moving = moving || value(b, kNpcMoving) == 1; });
    return moving || working(frames).number(kLeapRate) != 0;
}

int count_effects(Frames& frames, double type) {
    int n = 0;
    each_instance_where(frames, kEffectsList, value_equals(kEffectsType, type), [&n](const Sprite&) { ++n; });
    return n;
}

void allow(Frames& frames) { set_global(frames, kGlobalCounter, 1); }
bool allowed(Frames& frames) { return global(frames, kGlobalCounter) == 1; }

// While no wait runs: a new close roll, no attack allowed yet, then the
// attack's try.
void roll_then(Frames& frames, void (*attempt)(Frames&)) {
    const Store w = working(frames);
    if (w.number(kMeNearby) < 0) return;
    w.set(kMeNearby, random(kNearRoll));
    set_global(frames, kGlobalCounter, 0);
    attempt(frames);
}

void fire_emp(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeNearby, kNearbyWait);
    w.set(kMeOpacity2, 100);
    const Sprite& boss = first_selected_or_first(frames.list(kNpcList));
    call_play_sound_all_npc(frames, 80, 1.4, boss.exact_x, 0);
    spawn_vanisher_emp(frames, boss.exact_y - kEmpLandAbove, "#Gravity,-800,#MoveSpeed,-2500");
}

}  // namespace vanisher_emp_sparkat_cpp

void spawn_vanisher_emp(Frames& frames, double land_y, const std::string& flight) {
    using namespace vanisher_emp_sparkat_cpp;
    const Sprite& sprite = first_sprite(frames, kNobelList);
    const double x = sprite.exact_x;
    const double y = sprite.exact_y - kAboveSprite;
    call_spawn_effects_all_npc(frames, kCollisionsLayerName, x, y,
                               "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,800,#Opacity,120,#SubOpacity,500,"
                               "Filter,16696846");
    call_spawn_effects_all_npc(frames, kCollisionsLayerName, x, y,
                               concat_number("#Type,-340," + flight + ",Animation,EMP,#Angle,1500,#Variable,", land_y));
    call_spawn_effects_all_npc(frames, kCollisionsLayerName, x, y, "Animation,Blue Puff");
}

void count_vanisher_emps(Frames& frames) {
    using namespace vanisher_emp_sparkat_cpp;
    set_global(frames, kGlobalScratch11, global(frames, kGlobalScratch11) +
                                             count_effects(frames, kVanisherEmpBoltEffect) +
                                             count_effects(frames, kVortexEffect));
}

void roll_vanisher_emp_attack(Frames& frames) { vanisher_emp_sparkat_cpp::roll_then(frames, try_vanisher_emp); }

void try_vanisher_emp(Frames& frames) {
    using namespace vanisher_emp_sparkat_cpp;
    if (working(frames).number(kMeNearby) == kAttackRoll) {
        set_global(frames, kGlobalScratch11, 0);
        check_vanisher_emp_allowed(frames);
    }
    if (!allowed(frames)) return;
    const double px = player_x(frames);
    if (std::abs(px - first_selected_or_first(frames.list(kNpcList)).exact_x) > kEmpReachX) return;
    const double py = player_y(frames);
    narrow(frames, kNpcList, [py](const Sprite& b) { return std::abs(b.exact_y - py) <= kEmpReachY; },
           [&] { fire_emp(frames); });
}

void check_vanisher_emp_allowed(Frames& frames) {
    using namespace vanisher_emp_sparkat_cpp;
    if (boss_runs_or_leaps(frames)) allow(frames);
    count_vanisher_emps(frames);
    if (global(frames, kGlobalScratch11) >= kMostEmps) set_global(frames, kGlobalCounter, 0);
}

void roll_vanisher_sparkat_attack(Frames& frames) {
    vanisher_emp_sparkat_cpp::roll_then(frames, try_vanisher_sparkat);
}

void try_vanisher_sparkat(Frames& frames) {
    using namespace vanisher_emp_sparkat_cpp;
    const Store w = working(frames);
    if (w.number(kMeNearby) == kAttackRoll) {
        set_global(frames, kGlobalScratch11, 0);
        check_vanisher_sparkat_allowed(frames);
    }
    if (!allowed(frames)) return;
    w.set(kMeNearby, kNearbyWait);
    w.set(kMeOpacity2, 100);
    const Sprite& sprite = first_sprite(frames, kNobelList);
    call_spawn_effects_all_npc(frames, kSpritesLayerName, sprite.exact_x, sprite.exact_y - kAboveSprite,
                               "#Type,71,Animation,Sparkat");
}

void check_vanisher_sparkat_allowed(Frames& frames) {
    using namespace vanisher_emp_sparkat_cpp;
    if (boss_runs_or_leaps(frames)) allow(frames);
    set_global(frames, kGlobalScratch11, count_effects(frames, kSparkleOrbEffect));
    if (global(frames, kGlobalScratch11) >= kMostSparkats) set_global(frames, kGlobalCounter, 0);
}
