// Room "3+" of area "city": the gate of the city. The arrival scene plays
// once per game; on each entry a proxy NPC is made under the gate actor,
// who follows it; while the scene holds the player at the gate the proxy
// falls with Pete, and its landing starts the second gate scene; the way
// through the gate leads to room "4+".
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_pete.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/menus/menus.h"
#include "game/events/story_late/story_late.h"

namespace city_pearly_gates_cpp {

// The sky sprites and the effects of this room are laid out for a wider
// room and pulled back onto it every tick.
constexpr double kSkyOffset = 570;
constexpr double kSkyRole = 1;
constexpr double kSkyEffect = -45164;

// "-pearlygates2": the player held at the gate, the second scene started,
// the gate passed.
constexpr double kHeldAtGate = 1;
constexpr double kSecondScene = 2;
constexpr double kThroughGate = 3;

// The gate actor and the proxy it follows.
constexpr double kGateActor = 1;
constexpr double kProxyType = 5554;
constexpr double kProxySize = 64;
constexpr double kActorOffsetX = 16;
// Negative, so a proxy with a kNpcMaxFall of 400 gets a kNpcSpeed2 of -60.
constexpr double kProxyFallShare = -0.15;

// The landing's dust: left of the proxy and above its head.
constexpr double kStarsOffsetX = 44;
constexpr double kStarsOffsetY = 24;
constexpr double kLandingShake = 10;

// Once the gate's bird has flown off, the talk above the gate is placed.
constexpr double kBirdHasFlown = 1;
constexpr double kGateTalkX = 1050;
constexpr double kGateTalkY = 210;
constexpr double kGateTalkLine = 2624;

// The fade of the scene's curtain, and where it leaves the player.
constexpr double kCurtain = 500;
constexpr double kCurtainShown = 100;
constexpr double kCurtainPlayerX = 946;

bool gate_actor(const Sprite& actor) { return value(actor, kDemoId) == kGateActor; }
bool proxy(const Sprite& npc) { return value(npc, kNpcType) == kProxyType; }
double gate_stage(Frames& frames) { return progress(frames).number(kPearlyGates2); }

// Called on each entry. The flag guards only the scene and the achievement; the gate actor's
// reading pose and Pete's layer are set outside it, so a later visit gets them again without the
// scene.
void start_city_gates_scene(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (robin.is_animation("Walk")) {
        robin.set_animation("Running");
        robin.restart_animation();
    }
    Store p = progress(frames);
    if (!p.has(kPearlyGatesFlag)) {
        p.insert(kPearlyGatesFlag, 1);
        call_load_scene_scripts_1(frames, "city_gates");
        call_start_cutscene(frames, 1);
        report_achievement(frames, "PEARLY_GATES");
        call_show_achievement_notice(frames, "PEARLY_GATES");
    }
    select_where(frames, kDemoList, gate_actor, [&] {
        each_selected(frames.list(kDemoList), [](Sprite& actor) {
            set_string(actor, kDemoStrAnimation, "Read");
            set_value(actor, kDemoNextAnim, 0);
            set_value(actor, kDemoAnimStart, 4);
            set_value(actor, kDemoAnimEnd, 6);
            set_value(actor, kDemoAnimSpeed, 6);
        });
        each_instance(frames, kPeteList, [](Sprite& pete) { pete.set_layer(kLayerFront); });
    });
}

// The proxy starts 16 pixels right of the gate actor, and follow_proxy takes the same 16 off
// again, so the actor stays in place: 500 becomes 516 and then 500. It starts disabled and with
// kNpcUsurper at 1, which keeps run_city_gates_npc from releasing it until that value changes.
void spawn_city_gates_npc(Frames& frames) {
    select_where(frames, kDemoList, gate_actor, [&] {
        const auto& actor = static_cast<const Sprite&>(*frames.list(kDemoList).first_selected());
        Sprite& npc = spawn_at(frames, create_NPC, std::trunc(actor.exact_x + kActorOffsetX), std::trunc(actor.exact_y),
                               kLayerCollisions);
        set_value(npc, kNpcType, kProxyType);
        set_value(npc, kNpcEnabled, 0);
        set_value(npc, kNpcUsurper, 1);
        set_value(npc, kNpcUsurperLive, 1);
        set_value(npc, kNpcWidth, kProxySize);
        set_value(npc, kNpcHeight, kProxySize);
    });
}

// Repeated every tick while the stage is kHeldAtGate. It ends when start_city_gates2_scene moves
// the stage on.
void hold_player_at_gate(Frames& frames) {
    set_value(player_controller(frames), kMotherDirection, -1);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
}

void start_city_gates2_scene(Frames& frames) {
    // A landed proxy can still have kNpcAir at 0 on the following ticks, so the stage is tested
    // and then advanced at once; otherwise the shake, the sounds and the scene would start again
    // each tick.
    if (gate_stage(frames) != kHeldAtGate) return;
    progress(frames).set(kPearlyGates2, kSecondScene);
    shake_camera(frames, kLandingShake);
    call_play_sound_all_npc_demo(frames, 63, 2, 0, -6);
    call_play_sound_all_npc_demo(frames, 13, 0.9, 0, 0);
    // Needs an NPC selected by the caller. For a proxy at (516, 400) with a scaled height of 64
    // the stars appear at (472, 312).
    const auto& landed = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
    Sprite& stars = spawn_at(frames, create_Effects, std::trunc(landed.exact_x - kStarsOffsetX),
                             std::trunc(landed.exact_y - landed.get_scaled_height() - kStarsOffsetY), kLayerSprites);
    stars.set_animation("Stars");
    call_play_sound_all_npc_demo(frames, 24, 2, 0, -3);
    call_reset_player_state_all_npc_demo(frames);
    call_freeze_player_all_npc_demo(frames);
    call_load_scene_scripts_all_npc_demo(frames, "city_gates2");
    call_start_cutscene_all_npc_demo(frames, 1);
}

void flag_city_gates_links(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& link) {
        if (value(link, kTextId) > 0) set_value(link, kTextAdvanceRequest, 1);
    });
}

void set_city_gates_pete_frame(Frames& frames) {
    // start_city_gates2_scene may have advanced the stage earlier in the same tick, so Pete
    // changes from frame 1 to frame 2 on the very tick of the landing.
    const double stage = gate_stage(frames);
    each_selected(frames.list(kPeteList), [&](Sprite& pete) {
        if (stage == kHeldAtGate) pete.force_frame(1);
        if (stage == kSecondScene) pete.force_frame(2);
    });
}

void run_city_gates_npc(Frames& frames) {
    // Released by the scene (no longer its usurper): the proxy falls, and
    // Pete with it.
    narrow(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcUsurper) != 1; }, [&] {
        // Applied again on each tick in which kNpcUsurper is not 1, not just at the moment of
        // release.
        each_selected(frames.list(kNpcList), [](Sprite& npc) {
            set_value(npc, kNpcEnabled, 1);
            set_value(npc, kNpcSpeed2, value(npc, kNpcMaxFall) * kProxyFallShare);
        });
        each_instance(frames, kPeteList, [](Sprite& pete) { pete.set_animation("Fall"); });
        flag_city_gates_links(frames);
    });
    narrow(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcAir) == 0; },
           [&] { start_city_gates2_scene(frames); });
    select_where(frames, kPeteList, [](const Sprite& pete) { return pete.is_animation("Fall"); },
                 [&] { set_city_gates_pete_frame(frames); });
}

// Moves the actor before the proxy's rules run, within both selections: without a proxy or without
// the gate actor, neither the falling nor the landing is handled.
void follow_proxy(Frames& frames) {
    select_where(frames, kNpcList, proxy, [&] {
        select_where(frames, kDemoList, gate_actor, [&] {
            each_selected_pair(frames.list(kDemoList), frames.list(kNpcList), [](Sprite& actor, Sprite& npc) {
                actor.set_position(npc.exact_x - kActorOffsetX, npc.exact_y);
            });
            run_city_gates_npc(frames);
        });
    });
}

// Waits until the bird has flown and the gate actor exists. Inserting kPearlyGates3 stops further
// calls, and room entry removes the key, so the box is created again on a later visit but not
// twice in one.
void place_gate_talk(Frames& frames) {
    const bool bird = first_instance_where(frames, kObject162List, [](const Sprite& o) {
                          return value(o, kObject162Kind) == kKindBird &&
                                 value(o, kObject162BirdFlown) == kBirdHasFlown;
                      }) != nullptr;
    if (!bird || !story_steps::actors_exist(frames, kGateActor)) return;
    working(frames).insert(kPearlyGates3, 1);
    create_scene_dialogue_box(frames, kGateTalkX, kGateTalkY, kGateTalkLine, kLayerText);
}

void show_curtain(Frames& frames) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        // Effects already shown are passed over, so raising the value to 100 also means that the
        // player is moved once and not held at x 946 on later ticks.
        if (value(e, kEffectsCutscene) != kCurtain || value(e, kEffectsSubOpacity) > 0) return;
        set_value(e, kEffectsSubOpacity, kCurtainShown);
        Sprite& controller = player_controller(frames);
        controller.set_x(kCurtainPlayerX);
        // Keeps the stored x equal to the position the controller was just moved to.
        set_value(controller, kMotherX, controller.exact_x);
    });
}

}  // namespace city_pearly_gates_cpp

void run_city_pearly_gates(Frames& frames) {
    using namespace city_pearly_gates_cpp;
    // The shift is taken from the current x, so it relies on the sprites being laid out anew
    // between ticks: 1000 becomes 430, but a second shift without that would give -140.
    each_instance(frames, kSkySpriteList, [](Sprite& sky) {
        if (value(sky, kObject236Role) == kSkyRole) sky.set_x(sky.exact_x - kSkyOffset);
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kSkyEffect) e.set_x(e.exact_x - kSkyOffset);
    });
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames)) {
        w.remove(kPearlyGates3);
        start_city_gates_scene(frames);
    }
    // Once kPearlyGates2 has been recorded, later visits make no proxy, and follow_proxy then
    // leaves the actor where it is.
    if (!p.has(kPearlyGates2) && room_entry(frames)) spawn_city_gates_npc(frames);
    if (gate_stage(frames) == kHeldAtGate) hold_player_at_gate(frames);
    follow_proxy(frames);
    const Sprite& controller = player_controller(frames);
    // From the hold until the gate is passed, the idle pose is set again each tick, except in the
    // air or while kMotherCutscene is 1.
    if (in_range(gate_stage(frames), kHeldAtGate, kSecondScene) && value(controller, kMotherAir) == 0 &&
        value(controller, kMotherCutscene) != 1) {
        player_sprite(frames).set_animation("Idle");
    }
    // The stage becomes kThroughGate before the room change, so hold_player_at_gate no longer
    // applies on a return. Removing the cue keeps the request from being repeated on the next
    // tick.
    if (w.has(kExitedCue)) {
        p.set(kPearlyGates2, kThroughGate);
        w.remove(kExitedCue);
        request_room_transition(frames, "1,city,4+,1,1,1");
    }
    if (!w.has(kPearlyGates3)) place_gate_talk(frames);
    show_curtain(frames);
}
