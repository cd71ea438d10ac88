// The forest's route rider (enemy type 21) and its body (Object216): a
// large spinning enemy that rides the points of its route (Object162 of
// kind 28) at its own speed, back and forth where it is made to turn at
// marked points, with an engine whose sound and smoke come faster as it
// spins faster; its body trails it, and touching it hurts.
#include <cmath>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object216.h"
#include "game/events/forest/forest_enemies.h"
#include "game/events/vocabulary/overlap_marks.h"

namespace route_rider_cpp {

using namespace forest_enemies;

constexpr BodyKind kRiderBody{kRiderBodyList, create_object_216, kLayerSprites, BodyEnd::kDyingShake,
                              kLayerCollisions, true};

constexpr const char* kRiderWeaknesses = "0,0,0,0,0,0,0,0,0,0,1";
constexpr ValueSetting kRiderSetUp[] = {
    {kNpcMaxHealth, 100}, {kNpcQuads, 10}, {kNpcHealth, 100}, {kNpcVulnerable, 1},
    {kNpcWidth, 280},     {kNpcHeight, 280},
};
constexpr float kRiderSize = 280;
constexpr int kPerPixel = 3;
// Its "data": tokens 2 to 6 its route, top speed, spin, turning back and
// acceleration.
constexpr struct {
    int token;
    int value;
} kRideFromData[] = {{2, kRiderRoute}, {3, kRiderTopSpeed}, {4, kRiderSpinTarget}, {5, kRiderTurnsBack},
                     {6, kRiderAcceleration}};

// The engine: 1 dB quieter per 45 pixels from the view's centre, never
// above -15 dB; a puff each 12 units of the spin timer.
constexpr float kLoudnessFall = 45;
constexpr double kLoudest = -15;
constexpr double kEngineEvery = 12;
constexpr double kSpinToEngine = 1.5;
constexpr double kFastTopSpeed = 1.2;  // of its top speed while global 76 is above 0
constexpr double kSpinEase = 3;
constexpr float kTrailEase = 25;
constexpr double kTouchReach = 460;
constexpr double kContactDamage = 10;

double data_int(const Sprite& npc, int token) { return data_token(npc, token); }

bool is_route_point(const FrameObject& p, double route) {
    return is_object162_kind(p, kKindHiddenTrigger) && value(p, kObject162ValueH) == route;
}
// The route's point of that index, the first in list order; null when none.
Sprite* route_point(Frames& frames, double route, double index) {
    return first_instance_where(frames, kObject162List, [&](const Sprite& p) {
        return is_route_point(p, route) && value(p, kObject162ValueI) == index;
    });
}
bool route_has_points(Frames& frames, double route) {
    return first_instance_where(frames, kObject162List, [&](const Sprite& p) { return is_route_point(p, route); }) !=
           nullptr;
}

std::vector<Sprite*> bodies(Frames& frames) {
    return selected_where(frames.list(kRiderBodyList), [](const Sprite&) { return true; });
}

void init_enemy_type_21(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, kRiderBody, npc);
    npc.force_frame(2);
    npc.force_frame(3);
    apply_values(npc, kRiderSetUp);
    npc.set_width(kRiderSize);
    npc.set_height(kRiderSize);
    set_string(npc, kNpcStrWeaknesses, kRiderWeaknesses);
    npc.set_collision_mode(kPerPixel);
    set_value(body, kRiderDrawnX, npc.exact_x);
    set_value(body, kRiderDrawnY, npc.exact_y);
    for (const auto& d : kRideFromData) set_value(body, d.value, data_int(npc, d.token));
    set_value(body, kRiderStep, 1);
    body.move_behind(player_sprite(frames));
}

void run_engine_sound(Frames& frames, const Sprite& npc) {
    std::vector<Sprite*> due;
    for (Sprite* b : bodies(frames)) {
        if (value(*b, kRiderEngineTimer) >= kEngineEvery) due.push_back(b);
    }
    for (Sprite* b : due) add_value(*b, kRiderEngineTimer, -kEngineEvery);
    if (due.empty()) return;
    const Sprite& first = *due.front();
    call_play_sound_all_npc_object216(frames, 93, (400 + random(200)) / 1000.0, npc.exact_x, value(first, kRiderLoudness));
    set_global(frames, kGlobalCounter, (600 + random(400)) / 1000.0);
    const double dy = random(25) - 12;
    const double dx = random(25) - 12;
    const std::string size = number_to_string(global(frames, kGlobalCounter));
    call_spawn_effects_all_npc_object216(frames, "Front", first.exact_x + dx, first.exact_y + dy,
                                         "Animation,Smoke 1,Width*," + size + ",Height*," + size);
}

// The rider reached the end of its leg: onto the point just reached, turned
// back there where it is marked, and on toward the next point, the overshoot
// carried onto the new leg.
void arrive(Frames& frames, Sprite& npc, Sprite& b) {
    const double route = value(b, kRiderRoute);
    if (const Sprite* reached = route_point(frames, route, value(b, kRiderNextPoint))) {
        set_value(npc, kNpcX, reached->exact_x);
        set_value(npc, kNpcY, reached->exact_y);
    }
    if (value(b, kRiderTurnMark) == 1 && value(b, kRiderTurnsBack) == 1) {
        set_value(b, kRiderTurnMark, 0);
        set_value(b, kRiderStep, -value(b, kRiderStep));
        set_value(b, kRiderSpinTarget, -value(b, kRiderSpinTarget));
    }
    add_value(b, kRiderNextPoint, value(b, kRiderStep));
    if (value(b, kRiderNextPoint) == -1) set_value(b, kRiderNextPoint, value(b, kRiderPointCount));
    if (value(b, kRiderNextPoint) > value(b, kRiderPointCount)) set_value(b, kRiderNextPoint, 0);
    const Sprite* next = route_point(frames, route, value(b, kRiderNextPoint));
    if (next == nullptr) return;
    const double heading = heading_between(value(npc, kNpcX), value(npc, kNpcY), next->exact_x, next->exact_y);
    set_value(b, kRiderHeading, heading);
    add_value(npc, kNpcX, -value(b, kRiderLegLeft) * cos_degrees(heading));
    add_value(npc, kNpcY, -value(b, kRiderLegLeft) * sin_degrees(heading));
    set_value(b, kRiderLegLeft, point_distance(value(npc, kNpcX), value(npc, kNpcY), next->exact_x, next->exact_y));
    set_value(b, kRiderTurnMark, value(*next, kObject162ValueJ));
}

// On its first tick a body counts the points of its route: the k-th point
// of kind 28 pairs with the k-th new body, counting round them, and each
// point of its partner's route adds one to every new body's count.
void count_route_points(Frames& frames) {
    const std::vector<Sprite*> fresh =
        selected_where(frames.list(kRiderBodyList), [](const Sprite& b) { return value(b, kRiderCounted) == 0; });
    if (fresh.empty()) return;
    for (Sprite* b : fresh) set_value(*b, kRiderCounted, 1);
    std::size_t k = 0;
    each_instance(frames, kObject162List, [&](const Sprite& p) {
        if (!is_object162_kind(p, kKindHiddenTrigger)) return;
        const Sprite& partner = *fresh[k++ % fresh.size()];
        if (value(p, kObject162ValueH) != value(partner, kRiderRoute)) return;
        for (Sprite* b : fresh) add_value(*b, kRiderPointCount, 1);
    });
}

void update_enemy_type_21_engine(Frames& frames, Sprite& npc) {
    const Sprite& view = reference_object(frames);
    const double cx = view.exact_x + global(frames, kGlobalViewWidth) / 2;
    const double cy = view.exact_y + global(frames, kGlobalViewHeight) / 2;
    const float distance = static_cast<float>(point_distance(npc.exact_x, npc.exact_y, cx, cy));
    for (Sprite* b : bodies(frames)) set_value(*b, kRiderLoudness, -distance / kLoudnessFall);
    for (Sprite* b : bodies(frames)) {
        add_value(*b, kRiderEngineTimer, std::fabs(value(*b, kRiderSpinRate)) / kSpinToEngine * frame_delta);
    }
    for (Sprite* b : bodies(frames)) {
        if (value(*b, kRiderLoudness) > kLoudest) set_value(*b, kRiderLoudness, kLoudest);
    }
    run_engine_sound(frames, npc);
    count_route_points(frames);
    const std::vector<Sprite*> all = bodies(frames);
    for (Sprite* b : all) add_value(*b, kRiderSpeed, value(*b, kRiderAcceleration) * frame_delta);
    const double cap = global(frames, kGlobalDifficulty) > 0 ? kFastTopSpeed : 1;
    for (Sprite* b : all) {
        if (value(*b, kRiderSpeed) > value(*b, kRiderTopSpeed) * cap) set_value(*b, kRiderSpeed, value(*b, kRiderTopSpeed) * cap);
    }
    const Sprite& first = *all.front();
    add_value(npc, kNpcX, value(first, kRiderSpeed) * cos_degrees(value(first, kRiderHeading)) * frame_delta);
    add_value(npc, kNpcY, value(first, kRiderSpeed) * sin_degrees(value(first, kRiderHeading)) * frame_delta);
    for (Sprite* b : all) add_value(*b, kRiderLegLeft, -value(*b, kRiderSpeed) * frame_delta);
    for (Sprite* b : all) {
        if (route_has_points(frames, value(*b, kRiderRoute)) && value(*b, kRiderLegLeft) <= 0) arrive(frames, npc, *b);
    }
    for (Sprite* b : all) {
        add_value(*b, kRiderSpinRate, (value(*b, kRiderSpinTarget) - value(*b, kRiderSpinRate)) * frame_delta * kSpinEase);
    }
    for (Sprite* b : all) add_value(*b, kRiderAngle, value(*b, kRiderSpinRate) * frame_delta);
}

// The level-wide shotgun blasts (Effects of kShotgunShotEffect) that begin
// to touch a selected rider are told so.
void mark_touching_blasts(Frames& frames) {
    SelectionScope npcs(frames.selection_stack, frames.list(kNpcList));
    narrow(frames, kEffectsList, value_equals(kEffectsType, kShotgunShotEffect), [&] {
        if (!edge_overlap(frames, kEffectsList, kNpcList, OverlapMark::kRouteRiderBlast)) return;
        each_selected(frames.list(kEffectsList), [](Sprite& blast) { set_value(blast, kEffectsVariable6, 1); });
    });
}

// `by_npc` and `owners` index the body list by kEnemyBodyNpcId and the NPC
// list by kNpcId, for the whole pass.
void place_enemy_type_21_body(Frames& frames, Sprite& npc, NarrowingByValue& by_npc, NarrowingByValue& owners) {
    with_bodies(by_npc, npc, [&] {
        const std::vector<Sprite*> all = bodies(frames);
        npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
        npc.set_angle(all.front()->get_angle());
        if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, 1);
        for (Sprite* b : all) {
            tint_with(*b, Color::white());
            const float ease = static_cast<float>(value(*b, kRiderSpeed)) / kTrailEase;
            add_value(*b, kRiderDrawnX, (npc.exact_x - value(*b, kRiderDrawnX)) * ease * frame_delta);
            add_value(*b, kRiderDrawnY, (npc.exact_y - value(*b, kRiderDrawnY)) * ease * frame_delta);
            b->set_position(round_half_up(value(*b, kRiderDrawnX)), round_half_up(value(*b, kRiderDrawnY)));
            b->set_angle(static_cast<float>(value(*b, kRiderAngle)));
            b->set_width(b->get_image_width() * 2.0f);
            b->set_height(b->get_image_height() * 2.0f);
        }
        for (Sprite* b : all) shake_if_hurt(*b, npc);
        for (Sprite* b : all) {
            owners.narrow(value(*b, kEnemyBodyNpcId),
                          [&] { end_body(frames, kRiderBody, *b, first_selected_of(frames, kNpcList)); });
        }
    });
}

// Touching it hurts: each rider near the player that overlaps the player
// controller makes its own box at the player's centre.
void hit_player_on_touch(Frames& frames, const Sprite& npc) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherInvincible) > 0) return;
    if (point_distance(npc.exact_x, npc.exact_y, player.exact_x, player_centre_y(frames)) > kTouchReach) return;
    if (value(npc, kNpcHurtful) != 1 || value(npc, kNpcStompable) > kStompableYes || value(npc, kNpcHealth) <= 0) return;
    if (npc.overlaps(player)) hit_player(frames, kContactDamage);
}

}  // namespace route_rider_cpp

void update_enemy_type_21(Frames& frames) {
    using namespace route_rider_cpp;
    if (!flag(frames, LevelFlag::kShockwoodRouteRiders)) return;
    set_up_marked_enemies(frames, [&](Sprite& npc) { init_enemy_type_21(frames, npc); });
    ObjectList& npcs = frames.list(kNpcList);
    // Each pass narrows the bodies to one NPC's after another by one index of
    // their selection, and the bodies' own owners likewise, with the NPCs the
    // pass walks read first.
    {
        NarrowingByValue by_npc(frames, kRiderBodyList, kEnemyBodyNpcId);
        each_selected(npcs, [&](Sprite& npc) {
            if (value(npc, kNpcHealth) > 0) with_bodies(by_npc, npc, [&] { update_enemy_type_21_engine(frames, npc); });
        });
    }
    mark_touching_blasts(frames);
    {
        const std::vector<Sprite*> walked = selected_where(npcs, [](const Sprite&) { return true; });
        NarrowingByValue by_npc(frames, kRiderBodyList, kEnemyBodyNpcId);
        NarrowingByValue owners(frames, kNpcList, kNpcId);
        for (Sprite* npc : walked) place_enemy_type_21_body(frames, *npc, by_npc, owners);
    }
    each_selected(npcs, [&](const Sprite& npc) { hit_player_on_touch(frames, npc); });
}
