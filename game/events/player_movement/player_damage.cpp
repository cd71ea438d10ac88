// The player's damage group: hit boxes and electric traps that touch the
// player set "hurt", and the hurt is taken from the health once per tick.
#include <algorithm>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"
#include "runtime/tick.h"

namespace player_damage_cpp {

// Tuning values chosen for feel: how long the player cannot be hurt again
// after a hit, and how long "hurted" (the HUD's shake and flash) stays.
constexpr double kInvincibleTicksAfterHit = 90;
constexpr double kHurtedTicks = 20;

// The player can be hurt while "invincible" lies in (kNeverHurt, 0].
constexpr double kNeverHurt = -10;
// A hit box hurts the player when it hits everything or the player only.

bool can_be_hurt(const Sprite& player) {
    const double invincible = value(player, kMotherInvincible);
    return invincible > kNeverHurt && invincible <= 0;
}

void count_down(Frames& frames, Sprite& player) {
    const double ticks = sixtieths();
    if (value(player, kMotherInvincible) > 0) {
        set_value(player, kMotherInvincible, std::max(0.0, value(player, kMotherInvincible) - ticks));
    }
    const Store store = working(frames);
    if (store.has(kHurted)) {
        store.subtract(kHurted, ticks);
        if (store.number(kHurted) <= 0) store.remove(kHurted);
    }
}

void take_hit_boxes(Frames& frames, Sprite& player) {
    SelectionScope scope(frames.selection_stack, frames.list(kRandomsList));
    ObjectList& boxes = frames.list(kRandomsList).select_all();
    keep_if(boxes, [&](FrameObject& box) {
        return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue3) >= kHitAll &&
               box.overlaps(player);
    });
    each_selected_counted(frames, boxes, [&](FrameObject& box) { set_value(player, kMotherHurt, value(box, kRandomsValue2)); });
}

void take_traps(Frames& frames, Sprite& player) {
    SelectionScope scope(frames.selection_stack, frames.list(kObject162List));
    ObjectList& traps = frames.list(kObject162List).select_all();
    keep_if(traps, [&](FrameObject& trap) {
        return value(trap, kObject162Kind) == kKindElectricTrap && value(trap, kObject162Locked) == 0 && trap.overlaps(player);
    });
    each_selected_counted(frames, traps, [&](FrameObject& trap) {
        const double damage = value(trap, kObject162TrapDamage);
        if (damage > 0) {
            add_value(player, kMotherHurt, damage);
        } else if (damage < 0) {
            take_control(frames);
            shock_player(frames);
        }
    });
}

void apply_hurt(Frames& frames, Sprite& player) {
    const double hurt = value(player, kMotherHurt);
    if (hurt <= 0) return;
    Sprite& reference = reference_object(frames);
    add_value(reference, kReferenceHealth, -hurt);
    set_value(player, kMotherHurt, 0);
    // A script's own invincibility (below kNeverHurt, or above 0) stays.
    if (can_be_hurt(player)) {
        set_value(player, kMotherInvincible, kInvincibleTicksAfterHit);
    }
    const Store store = working(frames);
    store.insert(kHurted, kHurtedTicks);
    store.set(kHurted, kHurtedTicks);
    if (value(reference, kReferenceHealth) > 0) {
        spend_spare_stack_slot(frames);
    }
}

}  // namespace player_damage_cpp

void update_player_damage(Frames& frames) {
    using namespace player_damage_cpp;
    Sprite& player = player_controller(frames);
    count_down(frames, player);
    if (can_be_hurt(player)) {
        take_hit_boxes(frames, player);
        take_traps(frames, player);
    }
    apply_hurt(frames, player);
}
