// The puppet fight's frame: its steps in their fixed order every tick, the
// first tick's set-up, the hit body and its contact damage, the camera
// bounds and the health bar.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object220.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_frame_cpp {

using namespace kibuka;

// The arena between these x while the view is fitted by height (its half
// width inside them), or fixed while it is fitted by width.
constexpr float kArenaLeftInset = 384;
// Each bound lies half a view inside its edge. With a play width of 640 they are 320 + 384 = 704
// and 1664 - 320 = 1344; at a width of 1280 both come to 1024, which is also the middle of the
// fixed pair below.
constexpr float kArenaRightEdge = 1664;
constexpr double kWideArenaLeft = 864;
constexpr double kWideArenaRight = 1184;

// The weapon counter climbs from 0 to kWeaponDrawn and then jumps to kWeaponReady, so 100 is a
// mark for "finished" and not a length of time.
constexpr double kWeaponReady = 100;
constexpr double kWeaponDrawn = 30;

constexpr double kRoadblockFightY = 448;

constexpr double kHitBodyRise = 100;
constexpr double kContactDamage = 10;
constexpr double kContactAbove = 48;
constexpr double kHitBodyForward = 32;
constexpr double kHitBodyForwardCollapsed = 72;
constexpr double kHitBodyBelowHead = 178;
// Phase timer span of the last stand in which the hit body stays under the head. The last stand
// also starts testing for defeat at 325 and burrows the head at 580, so these values have to move
// together.
constexpr double kHitBodyOpenFrom = 325;
constexpr double kHitBodyOpenUntil = 580;
constexpr double kParked = -200;

constexpr double kHealthLimit = 30000;
// Three royal bomb hits at 110 each make up the 330 of kBarRoyalBombShare, so the bar starts full.
// With 850 health the maximum is 1180, and after one caught bomb the bar holds 850 + 220 = 1070.
constexpr double kBarPerRoyalBombHit = 110;
constexpr double kBarRoyalBombShare = 330;

// The fight's progress keys with their first values, inserted only when
// absent so that a fight broken off carries on as it was.
struct StartValue {
    StoreKey key;
    double value;
};
constexpr StartValue kStartValues[] = {
    {kKibukaHp, 3},  {kKibukaHp2, 850},   {kShooting1, -1},      {kShooting2, -75},  {kAgentMode, 1},
    {kAgentWeapon, 0}, {kAgentAttacking, 0}, {kAgentTargeting, 0}, {kAgentEffect, 0},
};
constexpr double kWeakenedHealth = 600;
constexpr double kHardHealth = 1200;

// The parts made behind everything, then the hole and the head, then the
// parts made in front: number, frame of "Kibuka".
struct Limb {
    double number;
    int frame;
};
// Order matters here: each back limb is sent to the back as it is made, so a later entry ends up
// behind an earlier one.
constexpr Limb kBackLimbs[] = {{1, 6}, {4, 2}, {6, 4}, {8, 2}};
constexpr Limb kFrontLimbs[] = {{3, 1}, {2, 5}, {7, 1}, {5, 3}};
constexpr double kLimbsX = 1024;
constexpr double kLimbsY = 384;
constexpr double kHeadX = 1350;
constexpr double kHeadY = 508;

constexpr double kHitBodyWidth = 110;
constexpr double kHitBodyHeight = 312;
constexpr const char* kHitBodyWeaknesses = "0,0,0,0,0,0,0";
constexpr const char* kHitBodyWeakMulti = "0.1,0,0,0.1,0,0,0";

constexpr double kLinks[][2] = {{2, 3}, {1, 4}, {5, 7}, {6, 8}};


// A scaling mode other than 0 or 1 returns early and leaves the scroll bounds and kScrollSkipRoom
// as they were.
void bound_camera(Frames& frames) {
    Sprite& view = camera(frames);
    const double mode = global(frames, kGlobalScalingMode);
    if (mode == 0) {
        const float half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f;
        set_value(view, kScrollLeft, half_view + kArenaLeftInset);
        set_value(view, kScrollRight, kArenaRightEdge - half_view);
    } else if (mode == 1) {
        set_value(view, kScrollLeft, kWideArenaLeft);
        set_value(view, kScrollRight, kWideArenaRight);
    } else {
        return;
    }
    set_value(view, kScrollSkipRoom, 1);
}

// The counter moves only while the agent's placeholder NPC exists, and stops once it has reached
// kWeaponReady. At 29.5 a step of 1 gives 30.5, which is past kWeaponDrawn and becomes 100 in the
// same tick.
void draw_agent_weapon(Frames& frames) {
    Store p = progress(frames);
    if (first_instance_where(frames, kNpcList, value_equals(kNpcType, kAgentPlaceholder)) == nullptr) return;
    if (p.number(kAgentWeapon) >= kWeaponReady) return;
    p.add(kAgentWeapon, sixtieths());
    if (p.number(kAgentWeapon) >= kWeaponDrawn) p.set(kAgentWeapon, kWeaponReady);
}

void lower_roadblocks(Frames& frames) {
    if (!player_in_cutscene(frames)) ease_roadblocks_to(frames, kRoadblockFightY);
}

// Two passes are needed: the first lifts the hit bodies by kHitBodyRise, the second tests the
// lifted boxes against the player. The lift is not taken back here; outside the hole phase
// place_hit_body sets the position afresh later in the tick. A kNpcHurtful of -1 keeps a body out
// of both passes.
void hurt_player_at_hit_bodies(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_hit_body(npc) && value(npc, kNpcHurtful) != -1) npc.set_y(npc.exact_y - kHitBodyRise);
    });
    Sprite& player = player_controller(frames);
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (!is_hit_body(npc) || value(npc, kNpcHurtful) == -1 || !npc.overlaps(player)) return;
        // Damage is not applied directly. A box that carries the amount and the target kind is
        // spawned around the player, one for each overlapping body in each tick of contact.
        Sprite& box = spawn_at(frames, create_Randoms, player.exact_x, player.exact_y - kContactAbove, kLayerCollisions);
        box.set_width(static_cast<float>(kPlayerHitBoxSize));
        box.set_height(static_cast<float>(kPlayerHitBoxSize));
        set_value(box, kRandomsValue2, kContactDamage);
        set_value(box, kRandomsValue3, kHitPlayer);
    });
}

void face_parts(Frames& frames) {
    with_all(frames, kPartList, [&] {
        with_all(frames, kBossControllerList, [&] {
            each_selected_pair(frames.list(kPartList), frames.list(kBossControllerList),
                               [](Sprite& part, const Sprite& c) {
                                   // The sign of the width carries the facing: an image 100 wide
                                   // becomes 200 with facing 1 and -200 with facing -1. The width
                                   // is worked out from the image and not from the current width,
                                   // so repeating it every tick does not make the part grow.
                                   set_width(part, part.get_image_width() * 2.0 * facing(c));
                               });
        });
    });
}

// fn(hit body, head, controller) for the k-th hit body with the k-th head
// and the k-th of the controllers selected, counting round each.
template <typename Fn>
void each_hit_body_under_head(Frames& frames, Fn&& fn) {
    // The controllers are used as selected on entry, so a caller that has narrowed them gets its
    // callback for those alone.
    ObjectList& controllers = frames.list(kBossControllerList);
    select_where(frames, kPartList, part_numbered(kKibukaHead), [&] {
        ObjectList& heads = frames.list(kPartList);
        select_where(frames, kNpcList, is_hit_body, [&] {
            int k = 0;
            each_selected(frames.list(kNpcList), [&](Sprite& body) {
                const auto* head = static_cast<const Sprite*>(paired_instance(heads, k));
                const FrameObject* c = paired_instance(controllers, k);
                ++k;
                if (head != nullptr && c != nullptr) fn(body, *head, *c);
            });
        });
    });
}

// Positions are written in layers, the later ones overriding the earlier: under the head for every
// phase but the hole, further forward in the last stand, then parked while the last stand keeps
// the body closed. A head at (1350, 508) facing -1 puts the body at (1318, 686), or at x 1278 in
// the last stand.
void place_hit_body(Frames& frames) {
    if (first_part(frames, kKibukaHead) == nullptr) return;
    with_controllers(frames, [](const FrameObject& c) { return phase(c) != kKibukaPhaseHole; }, [&] {
        each_hit_body_under_head(frames, [](Sprite& body, const Sprite& head, const FrameObject& c) {
            body.set_position(head.exact_x + facing(c) * kHitBodyForward, head.exact_y + kHitBodyBelowHead);
        });
        narrow_controllers(frames, [](const FrameObject& c) { return phase(c) == kKibukaPhaseLastStand; }, [&] {
            each_hit_body_under_head(frames, [](Sprite& body, const Sprite& head, const FrameObject& c) {
                body.set_position(head.exact_x + facing(c) * kHitBodyForwardCollapsed,
                                  head.exact_y + kHitBodyBelowHead);
                set_value(body, kNpcDrop, 0);
            });
            narrow_controllers(
                frames,
                [](const FrameObject& c) {
                    const double z = value(c, kBossControllerPhaseTimer);
                    return z < kHitBodyOpenFrom || z >= kHitBodyOpenUntil;
                },
                [&] {
                    // Parking does not go through the head pairing, so all hit bodies leave the
                    // arena together.
                    each_instance(frames, kNpcList, [](Sprite& body) {
                        if (is_hit_body(body)) body.set_position(kParked, kParked);
                    });
                });
        });
    });
}

void link_limbs(Frames& frames) {
    for (const auto& link : kLinks) call_link_kibuka_limb_all_object69(frames, link[0], link[1]);
}

// Each skull bomb's sprite still homing, selected alone.
void land_homing_skull_bombs(Frames& frames) {
    ObjectList& sprites = frames.list(kChargeList);
    for (int i = 1; i <= sprites.instance_count(); ++i) {
        FrameObject* bomb = sprites.instance(i);
        if (value(*bomb, kSkullSpriteMarker) != 1 || value(*bomb, kSkullSpriteMode) != 0) continue;
        // land_skull_bombs works on the current selection, so the sprite is picked out by its
        // address to make sure one call handles one bomb.
        select_where(frames, kChargeList, [bomb](const FrameObject& o) { return &o == bomb; },
                     [&] { land_skull_bombs(frames); });
    }
}

// Parts start hidden. The hole relies on this, since only the hole phase and the collapse turn it
// visible in this fight's steps.
Sprite& make_part(Frames& frames, double number, double x, double y) {
    Sprite& part = spawn_at(frames, create_object_69, x, y, kLayerSprites);
    set_value(part, kKibukaPartNumber, number);
    part.set_visible(false);
    return part;
}

void make_limb(Frames& frames, const Limb& limb, bool behind) {
    Sprite& part = make_part(frames, limb.number, kLimbsX, kLimbsY);
    part.set_animation("Kibuka");
    part.force_frame(limb.frame);
    if (behind) part.move_to_back();
}

// Health is settled before the hit body is made, because the body copies it at the end. The
// difficulty test comes second and wins: with both conditions true the health is 1200, not 600.
void setup_kibuka_fight(Frames& frames) {
    Store p = progress(frames);
    if (global(frames, kGlobalBuildSwitch) == 1) p.set(kKibukaHp2, kWeakenedHealth);
    if (global(frames, kGlobalDifficulty) >= 1) p.set(kKibukaHp2, kHardHealth);
    for (const Limb& limb : kBackLimbs) make_limb(frames, limb, true);
    make_part(frames, kKibukaHole, kHeadX, kHeadY).set_animation("Kibuka Hole");
    Sprite& head = make_part(frames, kKibukaHead, kHeadX, kHeadY);
    head.set_animation("Kibuka Head");
    // The head's starting height becomes the controllers' ground height, so this has to wait until
    // the head exists.
    each_instance(frames, kBossControllerList, [&](Sprite& c) { set_value(c, kBossControllerGroundY, head.exact_y); });
    for (const Limb& limb : kFrontLimbs) make_limb(frames, limb, false);

    // The body is made at the origin because set_up_once runs after place_hit_body in the tick;
    // its proper place comes on the next one.
    Sprite& body = spawn_at(frames, create_NPC, 0, 0, kLayerFront);
    body.set_width(static_cast<float>(kHitBodyWidth));
    body.set_height(static_cast<float>(kHitBodyHeight));
    set_value(body, kNpcType, kKibukaHitBody);
    set_string(body, kNpcStrWeaknesses, kHitBodyWeaknesses);
    set_string(body, kNpcStrWeakMulti, kHitBodyWeakMulti);
    // It stays invincible through the earlier phases, until expose_kibuka_hit_body clears this in
    // the last stand.
    set_value(body, kNpcInvincible, 1);
    // These copies need the size set above, so they have to follow set_width and set_height.
    set_value(body, kNpcWidth, body.get_scaled_width());
    set_value(body, kNpcHeight, body.get_scaled_height());
    set_value(body, kNpcHealth, p.number(kKibukaHp2));
    set_value(body, kNpcMaxHealth, value(body, kNpcHealth));
}

// The kBossControllerSetUp flag makes this a one-time step: only controllers still at 0 are
// selected, and they are marked before anything is built. The start values go in before
// setup_kibuka_fight, which may replace the health and then reads it.
void set_up_once(Frames& frames) {
    with_controllers(frames, value_equals(kBossControllerSetUp, 0), [&] {
        each_selected(frames.list(kBossControllerList), [](Sprite& c) {
            set_value(c, kBossControllerSetUp, 1);
            set_value(c, kBossControllerStepFoot, 1);
        });
        Store p = progress(frames);
        for (const StartValue& start : kStartValues) p.insert(start.key, start.value);
        setup_kibuka_fight(frames);
    });
}

// Both sums are added onto globals that feed_health_bar has just zeroed; calling this without that
// would pile up on old values. With no hit body it returns early and the bar items keep their last
// numbers.
void update_kibuka_health_bar(Frames& frames) {
    Sprite* body = first_instance_where(frames, kNpcList, is_hit_body);
    if (body == nullptr) return;
    add_global(frames, kGlobalCounter, std::clamp(value(*body, kNpcHealth), 0.0, kHealthLimit));
    add_global(frames, kGlobalScratch3, value(*body, kNpcMaxHealth));
    // The last stand stores -1 as the remaining hits, and the clamp turns that into 0 so that it
    // takes nothing off the bar.
    const double hits_left = std::clamp(progress(frames).number(kKibukaHp), 0.0, kHealthLimit);
    add_global(frames, kGlobalCounter, hits_left * kBarPerRoyalBombHit);
    add_global(frames, kGlobalScratch3, kBarRoyalBombShare);
    const double bar = global(frames, kGlobalCounter);
    const double maximum = global(frames, kGlobalScratch3);
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (!is_boss_bar_item(item)) return;
        set_value(item, kBossBarHealth, bar);
        set_value(item, kBossBarMaxHealth, maximum);
    });
}

void feed_health_bar(Frames& frames) {
    if (first_instance_where(frames, kHudItemList, is_boss_bar_item) == nullptr) return;
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 0);
    update_kibuka_health_bar(frames);
}

}  // namespace kibuka_frame_cpp

// The order of these steps is part of the behaviour: phases change state, attacks act on it, the
// rig poses the parts, and the hit body then follows the head. Set-up comes near the end, so the
// parts are first moved on the second tick, while the bar, fed last, can already show full health.
void run_kibuka_boss_fight(Frames& frames) {
    using namespace kibuka_frame_cpp;
    bound_camera(frames);
    draw_agent_weapon(frames);
    // Hidden anew every tick; the hole phase and the collapse show it again later in the same
    // tick, so it vanishes by itself once neither runs.
    each_instance(frames, kPartList, [](Sprite& part) {
        if (part_number(part) == kKibukaHole) part.set_visible(false);
    });
    lower_roadblocks(frames);
    // Negative move timers are raised to 0 before the moves read them.
    each_instance(frames, kBossControllerList, [](Sprite& c) {
        if (move_timer(c) < 0) set_value(c, kBossControllerMoveTimer, 0);
    });
    with_controllers(frames, [](const FrameObject& c) { return move(c) > 0; }, [&] { update_kibuka_moves(frames); });
    // Phase 0 holds the phase timer at 0, so whichever phase comes next starts counting from its
    // beginning.
    each_instance(frames, kBossControllerList, [](Sprite& c) {
        if (phase(c) == 0) set_value(c, kBossControllerPhaseTimer, 0);
    });
    with_controllers(frames, [](const FrameObject& c) { return phase(c) > 0; }, [&] { run_kibuka_phases(frames); });
    // Controllers are selected again after the phases have run, so one that reached the defeat
    // phase this tick gets no further attack. Phase 0 passes this test, unlike the one above.
    with_controllers(frames, [](const FrameObject& c) { return phase(c) < kKibukaPhaseDefeat; },
                     [&] { run_kibuka_attacks(frames); });
    hurt_player_at_hit_bodies(frames);
    face_parts(frames);
    update_kibuka_rig(frames);
    place_hit_body(frames);
    hold_kibuka_feet_on_ground(frames);
    link_limbs(frames);
    land_homing_skull_bombs(frames);
    set_up_once(frames);
    feed_health_bar(frames);
}
