// What the areas' enemies of a drawn body and an NPC share: the kind's
// weakness list, the stars over a stunned enemy, the hurt shake and the
// body's removal.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/vocabulary.h"

namespace enemy_pairs_cpp {

bool removed(const FrameObject& npc) { return value(npc, kNpcVulnerable) <= kNpcVulnerableRemoved; }

constexpr double kMarkAbove = 1.5;  // NPC heights
constexpr int kWarningFrame = 33;
// The "weakangle" of a shield that faces right.
constexpr double kShieldFacingRight = 6;

// The kind's "weaknesses" text on every selected NPC.
void reset_selected_weaknesses(Frames& frames) {
    // The text comes from the global that set_kind_weaknesses fills, so that call has to come
    // first.
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames)); });
}

}  // namespace enemy_pairs_cpp

// One global holds the list of whichever kind was set last, so it must be set again before another
// kind's NPCs are reset.
void set_kind_weaknesses(Frames& frames, const char* list) { global_value(frames, kGlobalValueScratch27).set_string(list); }
const std::string& kind_weaknesses(Frames& frames) { return global_value(frames, kGlobalValueScratch27).text(); }

void reset_paired_npc_weaknesses(Frames& frames, FrameObject& body) {
    // The pairing goes by the NPC id stored on the body; when no NPC has that id, nothing is
    // written.
    narrow(frames, kNpcList, value_equals(kNpcId, value(body, kEnemyBodyNpcId)),
           [&] { enemy_pairs_cpp::reset_selected_weaknesses(frames); });
}

void reset_paired_npc_weaknesses_of(Frames& frames, int bodies, bool (*passed_over)(const FrameObject&)) {
    each_instance_with_matches(frames, bodies, kEnemyBodyNpcId, kNpcList, kNpcId, [&](Sprite& body) {
        // A null passed_over leaves out no body.
        if (passed_over == nullptr || !passed_over(body)) enemy_pairs_cpp::reset_selected_weaknesses(frames);
    });
}

void set_npc_weakangle_where_direction_1(Frames& frames) {
    using namespace enemy_pairs_cpp;
    // NPCs with any other direction keep the angle they have.
    narrow_each(frames, kNpcList, value_equals(kNpcDirection, 1),
                [](Sprite& npc) { set_value(npc, kNpcWeakAngle, kShieldFacingRight); });
}

void remove_paired_stars(Frames& frames, FrameObject&) {
    ObjectList& npcs = frames.list(kNpcList);
    // The selected NPCs decide which stars go, through the id kept in the stars' movedir; the body
    // argument plays no part.
    narrow(frames, kEffectsList, value_equals(kEffectsType, kEnemyStarsEffect), [&] {
        narrow_each<FrameObject>(
            frames, kEffectsList,
            paired_with(npcs, [](const FrameObject& stars, const FrameObject& npc) {
                return value(stars, kEffectsMoveDir) == value(npc, kNpcId);
            }),
            [](FrameObject& stars) { stars.destroy(); });
    });
}

// A look, not a narrowing: nothing reads the narrowed selection, and
// saving the NPC list to narrow it would cost its whole length for each
// body of a crowded room.
void destroy_if_npc_vulnerable_at_most_minus110(Frames& frames, FrameObject& object) {
    // One removed NPC in the selection is enough, so the caller must already have narrowed the
    // selection to the object's own NPC.
    if (first_selected_where(frames.list(kNpcList), enemy_pairs_cpp::removed) != nullptr) object.destroy();
}

void destroy_npc_effects_type_minus788(Frames& frames, FrameObject& object) {
    // The stars go whatever the NPC's vulnerable value is; only the object's own end depends on
    // it.
    remove_paired_stars(frames, object);
    destroy_if_npc_vulnerable_at_most_minus110(frames, object);
}

bool in_hurt_window(const FrameObject& npc) {
    // The floor itself lies outside the window, while kEnemyHurt lies inside.
    const double v = value(npc, kNpcVulnerable);
    return v > kEnemyHurtFloor && v <= kEnemyHurt;
}

void shake_on_owner(FrameObject& body, const FrameObject& npc, int reach, double dy) {
    // Taking reach off a roll over 2 * reach + 1 centres the offset on 0: a reach of 3 calls
    // random(7) and subtracts 3. The NPC's stored position is the base each time, so repeated
    // shakes do not add up to a drift.
    const double oy = random(2 * reach + 1) - reach;
    const double ox = random(2 * reach + 1) - reach;
    body.set_position(round_half_up(value(npc, kNpcX)) + ox, round_half_up(value(npc, kNpcY)) + (dy + oy));
}

void shake_red_if_hurt(FrameObject& body, const FrameObject& npc, double dy) {
    if (!in_hurt_window(npc)) return;
    shake_on_owner(body, npc, kBodyShake, dy);
    tint_with(body, kHurtRed);
}

void place_red_at_vulnerable_npc(Frames& frames, FrameObject& object) {
    // With several hurt NPCs selected the first one wins; with none the object keeps its place and
    // tint.
    const FrameObject* hurt = nullptr;
    each_selected<FrameObject>(frames.list(kNpcList), [&](FrameObject& npc) {
        if (hurt == nullptr && in_hurt_window(npc)) hurt = &npc;
    });
    if (hurt == nullptr) return;
    shake_on_owner(object, *hurt, kBodyShake);
    tint_with(object, kHurtRed);
}

Sprite& spawn_mark_over(Frames& frames, const Sprite& npc, int frame) {
    // Feet at 400 and a height of 80 give 400 - 120 = 280, half a height above the head at 320.
    return spawn_placed_mark(frames, npc.exact_x, npc.exact_y - enemy_pairs_cpp::kMarkAbove * npc.get_scaled_height(),
                             frame);
}

Sprite& spawn_mark_following(Frames& frames, const Sprite& npc, int frame) {
    Sprite& mark = spawn_mark_over(frames, npc, frame);
    // The id in movedir ties the mark to its NPC, the same kind of link remove_paired_stars uses
    // to find the stars.
    set_value(mark, kEffectsMoveDir, value(npc, kNpcId));
    return mark;
}

void spawn_warning_marker(Frames& frames, const Sprite& npc) {
    set_value(spawn_mark_following(frames, npc, enemy_pairs_cpp::kWarningFrame), kEffectsVariable, 1);
}
