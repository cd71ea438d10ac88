// What the forest's enemy types share: the body made for an NPC, placed on
// it, shaken while it is hurt and ended with it, and the hideouts that
// shield an enemy.
#include "game/events/forest/forest_enemies.h"

#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"

namespace forest_enemies_cpp {

constexpr double kHideoutReach = 32;
constexpr const char* kHiddenWeaknesses = "0,0,0,0,0,0,-1,0,0,0,0";

}  // namespace forest_enemies_cpp

namespace forest_enemies {

Sprite& make_body(Frames& frames, const BodyKind& kind, const Sprite& npc) {
    Sprite& body = spawn_at(frames, kind.create, value(npc, kNpcX), value(npc, kNpcY), kind.layer);
    set_value(body, kEnemyBodyNpcId, value(npc, kNpcId));
    return body;
}

void place_on_owner(Sprite& body, const Sprite& npc, double offset_x, double offset_y) {
    body.set_position(round_half_up(value(npc, kNpcX)) + offset_x, round_half_up(value(npc, kNpcY)) + offset_y);
    tint_with(body, Color::white());
    // This comes after the white tint because it returns early outside the hurt window: white then
    // stays and clears the red of an earlier tick.
    shake_if_hurt(body, npc, offset_x, offset_y);
}

void shake_if_hurt(Sprite& body, const Sprite& npc, double offset_x, double offset_y) {
    if (!in_hurt_window(npc)) return;
    const double x = round_half_up(value(npc, kNpcX)) + offset_x;
    const double y = round_half_up(value(npc, kNpcY)) + offset_y;
    // Two statements fix the order of the draws; as call arguments their order would be
    // unspecified.
    const double dy = random(2 * kBodyShake + 1) - kBodyShake;
    const double dx = random(2 * kBodyShake + 1) - kBodyShake;
    body.set_position(x + dx, y + dy);
    tint_with(body, kHurtRed);
}

bool end_body(Frames& frames, const BodyKind& kind, Sprite& body, const Sprite& npc) {
    // This kind returns false even on the tick that destroys the body, so a caller's extras for a
    // dying body never run for it.
    if (kind.end == BodyEnd::kWithHealth) {
        if (value(npc, kNpcHealth) <= 0) body.destroy();
        return false;
    }
    if (value(npc, kNpcVulnerable) > kEnemyDying) return false;
    shake_on_owner(body, npc, kBodyShake);
    tint_with(body, Color::white());
    if (kind.dying_layer != kDyingInPlace) body.set_layer(kind.dying_layer);
    if (kind.dying_to_front) body.move_to_front();
    destroy_if_npc_vulnerable_at_most_minus110(frames, body);
    return true;
}

double heading_between(double from_x, double from_y, double to_x, double to_y) {
    // Each coordinate is truncated before the subtraction: from x 10.9 to 12.2 the difference is
    // 12 - 10 = 2, not 1.
    return degrees_atan2(double_to_int(to_y) - double_to_int(from_y), double_to_int(to_x) - double_to_int(from_x));
}

std::vector<Sprite*> linked_hideouts(Frames& frames, const Sprite& npc) {
    std::vector<Sprite*> linked;
    each_instance(frames, kObject162List, [&](Sprite& h) {
        if (is_object162_kind(h, kKindEnemyController) && value(h, kObject162RiderNpcId) == value(npc, kNpcId)) {
            linked.push_back(&h);
        }
    });
    return linked;
}

bool link_hideouts_in_reach(Frames& frames, const Sprite& npc) {
    // The free hideouts are gathered first, so links and drawing order change only after the walk
    // over the list has ended.
    std::vector<Sprite*> free_near;
    each_instance(frames, kObject162List, [&](Sprite& h) {
        // A link of 0 means free. Once an NPC's id is written there, a later NPC in reach can't
        // claim the same hideout.
        if (is_object162_kind(h, kKindEnemyController) && value(h, kObject162RiderNpcId) == 0 &&
            point_distance(h.exact_x, h.exact_y, npc.exact_x, npc.exact_y) <= forest_enemies_cpp::kHideoutReach) {
            free_near.push_back(&h);
        }
    });
    for (Sprite* h : free_near) {
        set_value(*h, kObject162RiderNpcId, value(npc, kNpcId));
        h->move_behind(player_sprite(frames));
    }
    return !free_near.empty();
}

void shield_by_hideouts(Frames& frames, Sprite& npc, const std::vector<Sprite*>& bodies, const std::string& released) {
    const std::vector<Sprite*> hideouts = linked_hideouts(frames, npc);
    // Without bodies nothing below runs, so no hideout is released either.
    if (hideouts.empty() || bodies.empty()) return;
    set_string(npc, kNpcStrWeaknesses, forest_enemies_cpp::kHiddenWeaknesses);
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        // With three bodies and two hideouts, the bodies take the pulses of hideouts 0, 1 and 0.
        const double pulse = value(*hideouts[k % hideouts.size()], kObject162RiderPhase);
        // A pulse of 45 gives 192 + 32 = 224 and one of 135 gives 160, so the value stays within a
        // byte and repeats every 180 degrees.
        const auto c = static_cast<std::uint8_t>(double_to_int(192 + 32 * sin_degrees(2 * pulse)));
        tint_with(*bodies[k], Color{c, c, 255, 255});
    }
    bool let_go = false;
    for (Sprite* h : hideouts) {
        if (value(*h, kObject162RiderState) <= 0) continue;
        // Clearing the link takes the hideout out of the next call's list; once none is left, that
        // call returns early and the `released` string stays in place.
        set_value(*h, kObject162RiderNpcId, 0);
        let_go = true;
    }
    if (let_go) set_string(npc, kNpcStrWeaknesses, released);
}

}  // namespace forest_enemies
