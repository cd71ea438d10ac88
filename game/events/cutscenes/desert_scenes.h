#pragma once
// Inside the desert scenes: the steps that room 25's four scenes share. Not
// for other directories.
#include "game/events/cutscenes/cutscenes.h"

namespace desert_scene {

// The actor's animation from its first frame ("nextanim" 0).
void set_animation(Sprite& actor, const char* animation);
// The same from frame `from` on, or looping its frames `from` to `to`.
void pose(Sprite& actor, const char* animation, double from);
void pose(Sprite& actor, const char* animation, double from, double to);
// A dialogue box of `line` at the actor's point moved by (dx, dy).
void box_at_actor(Frames& frames, const Sprite& actor, double line, double dx, double dy);
// The same at the first actor `id`; nothing without one.
void box_at(Frames& frames, double id, double line, double dx, double dy);
// The player sprite stopped on frame `frame` of `animation`.
void show_player_frame(Frames& frames, const char* animation, int frame);
// Every actor marked to go, then those that live on into the next scene
// (1 and 12 to 15) kept.
void destroy_every_actor(Frames& frames);
void keep_scene_actors(Frames& frames);
// The working store emptied; "skippo2", the skip's trace, stays when it was
// there.
void clear_working_keeping_skip(Frames& frames);
// Every black overlay over the whole view; from clock `from` on, its alpha
// climbs from 0 at clock `clear_until` to black 50 units later.
void fade_overlays(Frames& frames, double from, double clear_until);
// The two puffs of a landing at x, rising from y (global value 0 turns them).
void make_landing_puffs(Frames& frames, double x, double y);
// The player sprite lying in bed, the player `shift` pixels along.
void lay_player_on_bed(Frames& frames, double shift);
// The middle of desert room 23's arena, where its scenes bring the camera.
inline constexpr double kArena23Middle = 1024;
// One step of the camera's ease toward the arena's middle.
void ease_camera_to_arena_23(Frames& frames);
// A channel a scene held for itself given back, silent.
void release_channel(int channel);

// fn(effect) for each Effects of that "type", in list order.
template <typename Fn>
void each_effect_of(Frames& frames, double type, Fn&& fn) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == type) fn(e);
    });
}

}  // namespace desert_scene
