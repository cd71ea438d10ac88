// The city's triggered shooters (enemy type 37). Each is an NPC, its drawn
// body (Object151), which holds its state, and an invisible trigger zone
// (an Effects) round its hole. While on screen and hidden it can be hurt,
// and the player in the zone, a charged bomb shot or a thrown bomb in the
// zone, or a hit sets it off: it bursts out along its facing, counts down,
// fires a ring of eight shots and dies with them.
#include <string>

#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object151.h"
#include "game/events/stronghold_city/concern_enemies.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace city_shooters_cpp {

using namespace concern_enemies;

constexpr double kSize = 56;
constexpr ValueSetting kSetUp[] = {
    {kNpcMaxHealth, 1000}, {kNpcHealth, 1000}, {kNpcVulnerable, 1}, {kNpcDeathStyle, 10},
    {kNpcDeathPause, 0},   {kNpcEnabled, 0},   {kNpcQuads, 0},
};
// The shooter stands still on this frame while it waits.
constexpr int kShooterFrame = 2;

// The trigger zone: its look and its size.
constexpr const char* kZoneAnimation = "Default2";
constexpr int kZoneFrame = 116;
constexpr float kZoneWidth = 160;
constexpr float kZoneHeight = 256;

// How far a shooter rises when its "data" does not say.
constexpr double kDefaultReach = 256;
// The rise runs through a quarter turn of a sine at this many degrees a second.
constexpr double kRiseSpeed = 200;
constexpr double kRiseDone = 90;
// A smoke ring every this many sixtieths while it is out.
constexpr double kSmokeEvery = 8;

constexpr int kRingShots = 8;
constexpr double kRingStep = 45;
constexpr double kShotReach = 64;

bool is_zone_of(const FrameObject& zone, double id) {
    return value(zone, kEffectsVariable) == id && value(zone, kEffectsType) == kCityShooterZoneEffect;
}

// The first selected body (the step's bodies are never empty).
Sprite& body_of(Frames& frames) { return static_cast<Sprite&>(*frames.list(kCityShooterBodyList).first_selected()); }

template <typename Fn>
void each_body(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kCityShooterBodyList), fn);
}

auto state_at_least(double state) {
    return [state](const FrameObject& body) { return value(body, kCityShooterState) >= state; };
}

void read_city_shooter_reach(Sprite& npc, Sprite& body) {
    const int reach = data_token(npc, 1);
    if (reach != 0) set_value(body, kCityShooterReach, reach);
}

void init_city_shooter(Frames& frames, Sprite& npc) {
    const double id = value(npc, kNpcId);
    Sprite& zone = spawn_at(frames, create_Effects, npc.exact_x, npc.exact_y, kLayerBack);
    set_value(zone, kEffectsType, kCityShooterZoneEffect);
    set_value(zone, kEffectsVariable, id);
    zone.set_animation(kZoneAnimation);
    zone.force_frame(kZoneFrame);
    zone.set_visible(false);
    zone.set_width(kZoneWidth);
    zone.set_height(kZoneHeight);
    zone.set_angle(npc.get_angle());

    Sprite& body = spawn_at(frames, create_object_151, npc.exact_x, npc.exact_y, kLayerSprites);
    set_value(body, kCityShooterBodyOwner, id);
    set_value(body, kCityShooterHomeX, npc.exact_x);
    set_value(body, kCityShooterHomeY, npc.exact_y);
    body.set_angle(npc.get_angle());
    set_value(body, kCityShooterReach, kDefaultReach);
    body.move_to_back();

    npc.force_frame(kShooterFrame);
    size_enemy(npc, kSize, kSize);
    apply_values(npc, kSetUp);
    read_city_shooter_reach(npc, body);
}

// The shooter out of its hole along its facing, as far as the rise has come.
void raise_city_shooter(Frames& frames, Sprite& npc) {
    narrow(frames, kCityShooterBodyList, value_equals(kCityShooterState, kCityShooterRising), [&] {
        each_body(frames, [](Sprite& body) { add_value(body, kCityShooterRise, kRiseSpeed * frame_delta); });
        each_body(frames, [](Sprite& body) {
            if (value(body, kCityShooterRise) < kRiseDone) return;
            set_value(body, kCityShooterRise, kRiseDone);
            set_value(body, kCityShooterState, kCityShooterCounting);
        });
        const Sprite& body = body_of(frames);
        const double out = value(body, kCityShooterReach) * sin_degrees(value(body, kCityShooterRise));
        const double a = body.get_angle() - 90;
        npc.set_position(value(body, kCityShooterHomeX) + out * cos_degrees(a),
                         value(body, kCityShooterHomeY) + out * sin_degrees(a));
    });
}

void smoke_city_shooter(Frames& frames) {
    narrow(frames, kCityShooterBodyList, [](const FrameObject& b) { return value(b, kCityShooterSmoke) >= kSmokeEvery; },
           [&] {
               each_body(frames, [](Sprite& body) { add_value(body, kCityShooterSmoke, -kSmokeEvery); });
               const Sprite& body = body_of(frames);
               call_spawn_effects_n_all_npc_object151(
                   frames, layer_index_of(body), body.exact_x, body.exact_y,
                   "AnimFrame,7,Back,Width*,0.05,Height*,0.05,#Resize,2000,#SubOpacity,1800,#Opacity,150");
           });
}

void spawn_city_shooter_shot(Frames& frames, const Sprite& body) {
    const double a = body.get_angle() - 90;
    call_spawn_effects_all_npc_object151(
        frames, kSpritesLayerName, body.exact_x + kShotReach * cos_degrees(a), body.exact_y + kShotReach * sin_degrees(a),
        "Animation,Frown Shot,Back,#Type,58,#MoveSpeed,450,#MoveDir," +
            int_to_string(double_to_int(global(frames, kGlobalCounter))));
    add_global(frames, kGlobalCounter, kRingStep);
}

void fire_city_shooter(Frames& frames, Sprite& npc, const Sprite& body) {
    for (int i = 0; i < kRingShots; ++i) spawn_city_shooter_shot(frames, body);
    call_spawn_randoms_all_npc_object151(frames, kSpritesLayerName, body.exact_x, body.exact_y, "#Value2,2,#Value5,125");
    set_value(npc, kNpcHealth, 0);
    set_value(npc, kNpcDrop, 0);
}

void check_city_shooter_fire(Frames& frames, Sprite& npc) {
    narrow(frames, kCityShooterBodyList, state_at_least(kCityShooterFires), [&] {
        const Sprite& body = body_of(frames);
        call_play_sound_all_npc_object151(frames, 105, 0.6, body.exact_x, 0);
        call_play_sound_all_npc_object151(frames, 61, 0.7, body.exact_x, -5);
        shake_camera(frames, 10, 15);
        set_global(frames, kGlobalCounter, 0);
        fire_city_shooter(frames, npc, body);
    });
}

// Whether a zone has the player, a charged bomb shot or a thrown bomb in
// it. A shot or bomb of another kind in the zone counts as well once one
// of the right kind exists anywhere.
bool city_shooter_zone_touched(Frames& frames) {
    const bool charged_shot =
        first_instance_where(frames, kObject142List, value_equals(kObject142Type, kPiercingShot)) != nullptr;
    const bool thrown_bomb =
        first_instance_where(frames, kChargeList, value_equals(kBombSpriteLook, kExplosiveBomb)) != nullptr;
    Sprite& player = player_controller(frames);
    bool touched = false;
    each_selected(frames.list(kEffectsList), [&](const Sprite& zone) {
        touched = touched || zone.overlaps(player) ||
                  (charged_shot && overlaps_any_instance(frames, kObject142List, zone)) ||
                  (thrown_bomb && overlaps_any_instance(frames, kChargeList, zone));
    });
    return touched;
}

void trigger_selected_bodies(Frames& frames) {
    each_body(frames, [](Sprite& body) { set_value(body, kCityShooterState, kCityShooterTriggered); });
}

void test_city_shooter_zone(Frames& frames) {
    if (city_shooter_zone_touched(frames)) trigger_selected_bodies(frames);
}

// `zones` narrows the effects to the NPC's zone by one index for the loop
// over the shooters, not by a walk of every effect for each.
void check_city_shooter_trigger(Frames& frames, const Sprite& npc, NarrowingByValue& zones) {
    const double id = value(npc, kNpcId);
    zones.narrow(id, [&](const FrameObject& zone) { return is_zone_of(zone, id); }, [&] { test_city_shooter_zone(frames); });
    if (value(npc, kNpcHitBy) > 0) trigger_selected_bodies(frames);
}

// A burst of smoke, a chunk of the ground and a flash out of the hole.
void spawn_city_shooter_debris(Frames& frames, const Sprite& body) {
    const double layer = layer_index_of(body);
    const double x = body.exact_x;
    const double y = body.exact_y;
    const double a = body.get_angle();
    const std::string heading = number_to_string(a - 90);
    {
        const int speed = 35 + random(35);
        const double sy = y - 8 + random(16);
        const double sx = x - 8 + random(16);
        call_spawn_effects_n_all_npc_object151(frames, layer, sx, sy,
                                               "Animation,Smoke 1,#AnimDestroy,1,AnimSpeed,8,#MoveSpeed," +
                                                   int_to_string(speed) + ",#MoveDir," + heading);
    }
    {
        const int spin = 100 + random(500);
        const double speed = value(body, kCityShooterReach) + random(200);
        const int frame = 10 + random(2);
        const double cy = y - 8 + random(16);
        const double cx = x - 8 + random(16);
        call_spawn_effects_n_all_npc_object151(frames, layer, cx, cy,
                                               "AnimFrame," + int_to_string(frame) + ",#MoveSpeed," +
                                                   number_to_string(speed) + ",#MoveDir," + heading +
                                                   ",#SlowDown,800,#Opacity,300,#SubOpacity,500,#Angle," +
                                                   int_to_string(spin));
    }
    call_spawn_effects_n_all_npc_object151(frames, layer, x, y, "AnimFrame,12,#Death,2");
}

void trigger_city_shooter(Frames& frames, const Sprite& npc) {
    const double id = value(npc, kNpcId);
    each_instance_where(frames, kEffectsList, [&](const FrameObject& zone) { return is_zone_of(zone, id); },
                        [](Sprite& zone) { zone.destroy(); });
    shake_camera(frames, 5);
    const Sprite& body = body_of(frames);
    call_play_sound_all_npc_object151(frames, 23, 1.4, body.exact_x, -4);
    call_play_sound_all_npc_object151(frames, 42, 1.8, body.exact_x, 2);
    each_body(frames, [](Sprite& b) { b.set_animation("Triggered"); });
    for (int i = 0; i < 3; ++i) spawn_city_shooter_debris(frames, body);
}

// A shooter's bodies are few in a long list: a state's narrowing that keeps
// them all saves nothing.
void run_city_shooter_states(Frames& frames, Sprite& npc, NarrowingByValue& zones) {
    raise_city_shooter(frames, npc);
    narrow_in_place(frames, kCityShooterBodyList, state_at_least(kCityShooterRising), [&] {
        each_body(frames, [](Sprite& body) { add_value(body, kCityShooterSmoke, sixtieths()); });
        smoke_city_shooter(frames);
    });
    narrow_in_place(frames, kCityShooterBodyList, state_at_least(kCityShooterCounting), [&] {
        each_body(frames, [](Sprite& body) { add_value(body, kCityShooterState, sixtieths()); });
        check_city_shooter_fire(frames, npc);
    });
    // Hurt by everything but the stomp while hidden on screen; by nothing
    // once it is out.
    set_string(npc, kNpcStrWeaknesses, kWeaknessesPassThrough);
    narrow_in_place(frames, kCityShooterBodyList, value_equals(kCityShooterState, kCityShooterHidden), [&] {
        if (value(npc, kNpcOnScreen) != 1) return;
        set_string(npc, kNpcStrWeaknesses, kWeaknessesOpen);
        check_city_shooter_trigger(frames, npc, zones);
    });
    if (value(npc, kNpcHitBy) > 0) set_value(npc, kNpcHitBy, 0);
    narrow_in_place(frames, kCityShooterBodyList, value_equals(kCityShooterState, kCityShooterTriggered), [&] {
        each_body(frames, [](Sprite& body) { set_value(body, kCityShooterState, kCityShooterRising); });
        trigger_city_shooter(frames, npc);
    });
    hit_player_on_overlap(frames, npc);
}

// The shooter's states with its bodies selected from the whole body list,
// by the one index of the loop over the shooters; a shooter without a body
// does nothing.
void update_city_shooter(Frames& frames, Sprite& npc, SelectingByValue& bodies, NarrowingByValue& zones) {
    bodies.select(value(npc, kNpcId), [&] { run_city_shooter_states(frames, npc, zones); });
}

void update_city_shooter_body(Frames& frames, Sprite& body) {
    narrow(frames, kNpcList, in_hurt_window, [&] { place_red_at_vulnerable_npc(frames, body); });
    narrow(frames, kNpcList, [](const FrameObject& npc) { return value(npc, kNpcHealth) <= 0; },
           [&] { body.destroy(); });
}

void place_city_shooter_body(Frames& frames, Sprite& body, const Sprite& npc) {
    each_selected(frames.list(kNpcList), [](Sprite& shooter) {
        set_value(shooter, kNpcX, shooter.exact_x);
        set_value(shooter, kNpcY, shooter.exact_y);
    });
    place_on_owner(body, npc);
    tint_with(body, Color::white());
    update_city_shooter_body(frames, body);
}

}  // namespace city_shooters_cpp

void update_city_shooters(Frames& frames) {
    using namespace city_shooters_cpp;
    set_up_new(frames, [&](Sprite& npc) { init_city_shooter(frames, npc); });
    // The thunks of the states select every NPC for their call: the shooters
    // are taken first.
    {
        SelectingByValue bodies(frames, kCityShooterBodyList, kCityShooterBodyOwner);
        NarrowingByValue zones(frames, kEffectsList, kEffectsVariable);
        for (Sprite* npc : selected_where(frames, kNpcList, [](const Sprite&) { return true; })) {
            update_city_shooter(frames, *npc, bodies, zones);
        }
    }
    each_body_with_npc(frames, kCityShooterBodyList, kCityShooterBodyOwner,
                         [&](Sprite& body, Sprite& npc) { place_city_shooter_body(frames, body, npc); });
}

void run_city_type37_npcs(Frames& frames) {
    narrow(frames, kNpcList, value_equals(kNpcType, kCityShooterNpc), [&] { update_city_shooters(frames); });
}
