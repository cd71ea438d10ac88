#pragma once
// The final battle's body animations from one file to another: the steps
// on the Starworm 2's parts (each starts from the whole list of parts and
// restores its selection), the acting hand's side, the blocks and enemies
// the animations make, and the hand-over to the next animation.
#include <algorithm>
#include <cstdint>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"

namespace battle_rig {

// From this many blows on it the right hand is wrecked, and the left acts.
inline constexpr double kWreckedHand = 100;
// Once the wreck has been shown, for the rest of the battle.
inline constexpr double kBrokenHand = 101;
inline constexpr double kLeftSide = -1;
inline constexpr double kRightSide = 1;
// The head tilts toward what it watches by at most this much.
inline constexpr double kHeadLean = 45;

inline bool is_eye_projectile(const FrameObject& e) { return value(e, kEffectsType) == kEyeProjectileEffect; }
inline double lerp_between(double a, double b, double t) { return a + (b - a) * t; }

inline bool is_hand(const Sprite& part) { return value(part, kRigPartClass) == kRigClassHand; }
inline double acting_side(Frames& frames) { return working(frames).number(kBattleAnimVar1); }

// fn(part) for each part kept, from the whole list; whether any was.
template <typename Keep, typename Fn>
bool each_part_where(Frames& frames, Keep&& keep, Fn&& fn) {
    return select_each_where(frames, kPartList, keep, fn);
}
template <typename Fn>
bool each_numbered_part(Frames& frames, double number, Fn&& fn) {
    return each_part_where(frames, value_equals(kRigPartNumber, number), fn);
}
template <typename Fn>
bool each_hand(Frames& frames, Fn&& fn) {
    return each_part_where(frames, is_hand, fn);
}
// The hand parts of one side (+1 right, -1 left).
inline auto hand_of_side(double side) {
    return [side](const Sprite& p) { return is_hand(p) && value(p, kRigSide) == side; };
}
template <typename Fn>
bool each_side_hand(Frames& frames, double side, Fn&& fn) {
    return each_part_where(frames, hand_of_side(side), fn);
}
template <typename Fn>
bool each_acting_hand(Frames& frames, Fn&& fn) {
    return each_side_hand(frames, acting_side(frames), fn);
}
// Every part's value k, whatever is selected.
inline void set_parts_value(Frames& frames, int k, double x) {
    each_instance(frames, kPartList, [k, x](Sprite& part) { set_value(part, k, x); });
}
// A level of the parts' blend colour: held to [0, 255], then whole.
inline std::uint8_t colour_level(double level) {
    return static_cast<std::uint8_t>(double_to_int(std::clamp(level, 0.0, 255.0)));
}
// Every part's blend colour, each keeping its alpha.
inline void tint_parts(Frames& frames, double r, double g, double b) {
    const Color c{colour_level(r), colour_level(g), colour_level(b), 255};
    each_instance(frames, kPartList, [&c](Sprite& part) { tint_with(part, c); });
}
// The right hand's twin gone and the hand hidden: the hand is wrecked.
inline void remove_right_hand(Frames& frames) {
    each_numbered_part(frames, kBattlePartRightTwin, [](Sprite& twin) { twin.destroy(); });
    each_numbered_part(frames, kBattlePartRightHand, [](Sprite& hand) { hand.set_visible(false); });
}
// A part blown apart at (x, y): explosions, a flash in front of it and a
// red flash over the view ("Filter" 255 is pure red), through the caller's
// spawners (its lists selected); `between` spawns whatever else comes
// before the view's flash.
inline void spawn_part_burst(Frames& frames, int x, int y, EffectsSpawner randoms, EffectsSpawner effects,
                             void (*between)(Frames&, int, int) = nullptr) {
    randoms(frames, kFrontLayerName, x, y, "#Value2,15,!String,Explosion 2,#Value8,600,#Value9,1600,#Value1,10");
    effects(frames, kFrontLayerName, x, y, "AnimFrame,12,#Opacity,110,#SubOpacity,200,Filter,255");
    if (between != nullptr) between(frames, x, y);
    effects(frames, kHudLayerName, x, y,
            "AnimFrame,23,#Type,16,Width,1280,Height,720,Filter,255,Opacity,50,#Opacity,50,#SubOpacity,80");
}
inline Sprite* find_head(Frames& frames) {
    return first_instance_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHead));
}
inline void set_goal(Sprite& part, double x, double y) {
    set_value(part, kRigGoalX, x);
    set_value(part, kRigGoalY, y);
}
// Part 18's height off the body's place, by the animation's phase.
inline void bob_body_root(Frames& frames, double depth) {
    const double sine = working(frames).number(kBattleAnimSine);
    each_numbered_part(frames, kBattlePart18,
                       [&](Sprite& root) { set_value(root, kRigRootOffsetY, depth * sin_degrees(sine)); });
}
// The head's tilt toward (x, y): the direction from the head's pixel to
// (x, y) truncated, less 90 degrees, held within the lean.
inline double head_tilt_toward(const Sprite& head, double x, double y) {
    const double angle = degrees_atan2(double_to_int(y) - head.get_y(), double_to_int(x) - head.get_x());
    return std::clamp(angle - 90, -kHeadLean, kHeadLean);
}

inline bool is_npc_of_type(const Sprite& npc, double type) { return value(npc, kNpcType) == type; }
inline bool any_npc_of_type(Frames& frames, double type) {
    return first_instance_where(frames, kNpcList, [type](const Sprite& n) { return is_npc_of_type(n, type); }) !=
           nullptr;
}
inline Sprite& make_npc(Frames& frames, double x, double y, double type) {
    Sprite& npc = spawn_at(frames, create_NPC, x, y, kLayerCollisions);
    set_value(npc, kNpcType, type);
    return npc;
}

// The rest pose, then the next animation.
inline void end_animation(Frames& frames, double next) {
    call_routine(frames, kFinaleWanim);
    working(frames).set(kBattleAnim, next);
}

}  // namespace battle_rig
