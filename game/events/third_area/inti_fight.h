#pragma once
// The numbers and tests the Inti fight's rules share: where its arena's
// middle is, what its phase keys hold, which part is which, and the
// controller a part reads.
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti {

// The arena's middle: the camera settles on it and the reinforcements part
// there.
inline constexpr double kArenaMiddle = 1280;
// "inti_start" while the fight runs (the story's introduction holds -10).
inline constexpr double kFightRunning = 1;
// "inti_mode": the first and second phases and the final sequence (2, the
// second phase won, is the story's).
inline constexpr double kFirstPhase = 0;
inline constexpr double kSecondPhase = 1;
inline constexpr double kSecondPhaseWon = 2;
inline constexpr double kFinalSequence = 3;

// Parts by kind, and by the frame of "Inti" they show.
inline auto part_of_kind(double kind) {
    return [kind](const FrameObject& part) { return value(part, kPartKind) == kind; };
}
inline bool shows_inti_frame(const Sprite& part, int frame) {
    return part.is_animation("Inti") && part.get_frame() == frame;
}
inline bool is_carrier(const FrameObject& part) { return value(part, kPartKind) == kIntiHub; }
inline bool is_body_part(const FrameObject& part) { return value(part, kPartKind) == kIntiHitPart; }
inline bool is_boss_sprite(const Sprite& part) { return shows_inti_frame(part, kIntiBossSpriteFrame); }
// The cogs are the parts that sit on the cog markers.
inline bool is_cog(const FrameObject& part) {
    return value(part, kPartKind) == kIntiLeftFoot || value(part, kPartKind) == kIntiRightFoot;
}
inline bool is_cog_marker(const FrameObject& part) {
    return value(part, kPartKind) == kIntiLeftLeg || value(part, kPartKind) == kIntiRightLeg;
}
inline bool is_gunner(const FrameObject& part) {
    return value(part, kPartKind) == kIntiLeftPost || value(part, kPartKind) == kIntiRightPost;
}
inline bool is_shock_effect(const FrameObject& e) { return value(e, kEffectsType) == kIntiShockEffect; }

// A full turn, which the turning parts wrap at.
inline constexpr double kFullTurn = 360;
// The body part's reach while the boss is shocked.
inline constexpr double kShockedReach = 64;

// fn(part) for every part that passes `keep`, whatever was selected.
template <typename Keep, typename Fn>
void each_part_where(Frames& frames, Keep keep, Fn fn) {
    select_each_where(frames, kPartList, keep, fn);
}
inline Sprite* first_carrier(Frames& frames) { return first_instance_where(frames, kPartList, is_carrier); }
// The shocked carrier trembles within 4 pixels of its home height.
inline void tremble(Sprite& carrier) { carrier.set_y(value(carrier, kIntiRestY) - 4 + random(9)); }

// The controller the k-th (from 0) acting part reads: the k-th selected
// controller counted round, or the k-th of the list while none is selected
// (the list's default instance while it is empty).
inline Sprite& paired_controller(Frames& frames, int k) {
    ObjectList& controllers = frames.list(kBossControllerList);
    FrameObject* c = paired_instance(controllers, k);
    return static_cast<Sprite&>(c != nullptr ? *c : *nth_instance_round(controllers, k));
}

// fn(part, controller) for every part that passes `keep`, the k-th with
// the k-th selected controller counted round.
template <typename Keep, typename Fn>
void each_part_with_controller(Frames& frames, Keep keep, Fn fn) {
    int k = 0;
    select_each_where(frames, kPartList, keep, [&](Sprite& part) { fn(part, paired_controller(frames, k++)); });
}

// Every part (every instance of Object69) and every controller in that
// colour, alpha kept.
inline void tint_parts_and_controllers(Frames& frames, const Color& c) {
    each_instance(frames, kPartList, [&](Sprite& part) { tint_with(part, c); });
    each_instance(frames, kBossControllerList, [&](Sprite& controller) { tint_with(controller, c); });
}

// Every marker goes.
inline void destroy_markers(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (is_floor_tile_glow(e)) e.destroy();
    });
}

// A white flash over the whole view, from the reference object.
inline void flash_white(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, reference.exact_x, reference.exact_y,
                       "#Type,16,#SubOpacity,800,AnimFrame,23,Width,1280,Height,720,Back");
}

// What the first phase left in the arena goes when the boss goes down: the
// lightning emitters, the slam debris and the drops' impact pieces; the
// flyers die.
inline void destroy_arena_leftovers(Frames& frames) {
    each_instance(frames, kRandomsList, [](Sprite& r) {
        if (value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kLightningBoltEmitter) r.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        const double type = value(e, kEffectsType);
        if (type == kThrownDebrisEffect || type == kImpactPieceEffect) e.destroy();
    });
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kBlockrockFlyer) set_value(npc, kNpcHealth, 0);
    });
}

// `spawn` (a spawn thunk taking the layer by index) at a random place in a
// box 256 wide and 180 high round the first carrier, on its layer, y drawn
// first; nothing without a carrier.
template <typename Spawn>
void spawn_round_carrier(Frames& frames, Spawn spawn, const std::string& parameters) {
    const Sprite* carrier = first_carrier(frames);
    if (carrier == nullptr) return;
    const double y = carrier->exact_y - 64 + random(180);
    const double x = carrier->exact_x - 128 + random(256);
    spawn(frames, layer_index_of(*carrier), x, y, parameters);
}

// Smoke rising off the carrier at 100 to 150 pixels a second, its speed
// drawn before its place.
template <typename Spawn>
void smoke_round_carrier(Frames& frames, Spawn spawn) {
    if (first_carrier(frames) == nullptr) return;
    const int speed = 100 + random(51);
    spawn_round_carrier(frames, spawn, "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed," + int_to_string(speed));
}

}  // namespace inti

// The steps of `update_inti_attacks` whose rules live beside the cogs: the
// cogs' turning (on the selected parts that show the cog frame) and one cog
// marker's strike, swing and reset.
void update_inti_cog_turning(Frames& frames);
void update_inti_cog_marker(Frames& frames, Sprite& marker);
