#pragma once
// What the pull machine's scene and its attacks share inside this
// directory: the cast, the states on "behave" and the steps that many
// attacks take on the whole cast.
#include <string>
#include <utility>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/events/forest/forest_enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace pull_machine {

// The states on "behave": resting (the attack pick), the drop, the slam,
// the clap, the sweep, the burst, the swing, the defeat.
inline constexpr double kResting = 0;
inline constexpr double kDrop = 1;
inline constexpr double kSlam = 2;
inline constexpr double kClap = 3;
inline constexpr double kSweep = 4;
inline constexpr double kBurst = 5;
inline constexpr double kSwing = 6;
inline constexpr double kDefeat = 7;

// The machine as the player sees it: the scene actor with this id.
inline constexpr double kMachineActor = 2;

// The floor at rest, and the top of the room where the machine hangs.
inline constexpr double kRestY = 528;
inline constexpr double kTopY = 182;

using forest_enemies::alive;
inline bool dead(const Sprite& npc) { return value(npc, kNpcHealth) <= 0; }
inline bool is_machine_actor(const Sprite& actor) { return value(actor, kDemoId) == kMachineActor; }
inline bool is_machine_part(const Sprite& effect) { return value(effect, kEffectsType) == kScenePropEffect; }

template <typename Keep>
bool any(Frames& frames, int list, Keep&& keep) {
    return first_instance_where(frames, list, std::forward<Keep>(keep)) != nullptr;
}

inline double behave(Frames& frames) { return working(frames).number(kBehave); }

// The first scene actor and the first controller, where sounds and sparks
// are placed.
inline Sprite& first_actor(Frames& frames) { return first_sprite(frames, kDemoList); }
inline Sprite& first_controller(Frames& frames) { return first_sprite(frames, kBossControllerList); }

// fn(part) for every visible part of the machine.
template <typename Fn>
void each_machine_part(Frames& frames, Fn&& fn) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (is_machine_part(e)) fn(e);
    });
}
inline void drive_machine_parts(Frames& frames, double angle) {
    each_machine_part(frames, [&](Sprite& part) { set_value(part, kEffectsAngle, angle); });
}

// Every NPC open to hits (1) or shut (0).
inline void open_targets(Frames& frames, double open) {
    each_instance(frames, kNpcList, [&](Sprite& npc) { set_value(npc, kNpcVulnerable, open); });
}

// Every scene actor moved down by dy (up when negative).
inline void move_actors_down(Frames& frames, double dy) {
    each_instance(frames, kDemoList, [&](Sprite& actor) { actor.set_y(actor.exact_y + dy); });
}

// The scene actors at y or above it are held there; the first of them, or
// null when none reached it.
inline Sprite* hold_actors_at_top(Frames& frames) {
    Sprite* first = nullptr;
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (actor.exact_y > kTopY) return;
        actor.set_y(kTopY);
        if (first == nullptr) first = &actor;
    });
    return first;
}

// Some scene actor has come down to y or below it.
inline bool actor_below(Frames& frames, double y) {
    return any(frames, kDemoList, [&](const Sprite& actor) { return actor.exact_y >= y; });
}

// What the machine throws up where it breaks through the floor, and the
// smoke and sparks off it.
inline constexpr const char* kBreakThrough = "#Value2,3";
inline constexpr const char* kSmokeBurst = "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,800,#Value9,2400,#Grey,14";
inline constexpr const char* kDebrisBurst = "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,150,#Value9,10,#Grey,14";
inline constexpr const char* kBigDebrisBurst =
    "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,800,#Value9,1600,#Grey,14";
inline constexpr const char* kFlare = "AnimFrame,12,#Opacity,200,#SubOpacity,1200";
inline constexpr const char* kRing =
    "AnimFrame,7,#Opacity,300,#SubOpacity,800,Width*,0.3,Height*,0.3,#Resize,800,Filter,255";
inline constexpr const char* kRisingSmoke = "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,";
inline constexpr const char* kFallingSmoke = "Animation,Smoke 1,#MoveDir,90,#MoveSpeed,";

// A spark thrown at that angle in degrees.
inline std::string spark(double angle) {
    const std::string a = number_to_text(angle);
    return "AnimFrame,15,#Opacity,200,#SubOpacity,800,#MoveDir," + a + ",#MoveSpeed,1200,Angle," + a;
}

// The hum of the machine out of the floor, and the channels the floor's
// grinding and a bulge's hum keep; sound 68 at this volume silences one.
inline constexpr double kHum = 82;
inline constexpr double kMachineChannel = 1;
inline constexpr double kGrindChannel = 47;
inline constexpr double kBulgeChannel = 48;
inline constexpr double kSilence = -99;

// Pull point n (1 or 2) at (x, y) with that half-width.
inline void set_pull_point(const Store& w, int n, double x, double y, double half_width) {
    w.set(n == 1 ? kPullX1 : kPullX2, x);
    w.set(n == 1 ? kPullY1 : kPullY2, y);
    w.set(n == 1 ? kPullW1 : kPullW2, half_width);
}

// The machine reached the top at x: it breaks through with a crash.
inline void crash_at_top(Frames& frames, double x, double crash_db) {
    shake_camera(frames, 10, 15);
    call_spawn_randoms_all_demo(frames, kCollisionsLayerName, x, kTopY, kBreakThrough);
    call_play_sound_all_demo(frames, 54, 0.7, x, crash_db);
    call_play_sound_all_demo(frames, 23, 1.1, x, -2);
}

// The state is over: the next one from its start.
inline void end_state(const Store& w, double next) {
    w.set(kAdd, 0);
    w.set(kBehave, next);
}

}  // namespace pull_machine
