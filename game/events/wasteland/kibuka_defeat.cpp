// Phase 6 of the puppet fight, its defeat: the fight's effects, bombs and
// stored values are cleared, the puppet glows, bursts and topples, collapses
// with a white flash, and the agent runs off as a scene actor while the
// player walks to the middle and the fight switches itself off.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object100.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/story_steps.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_defeat_cpp {

using namespace kibuka;
using story_steps::arm_room_scene;
using story_steps::kWalkTo;
using story_steps::walk_player_to;

// These are marks on the boss controllers' phase timer, and timer_within takes each window as
// half-open. Burst runs from 100 up to 400, collapse from 400 up to 405 and the hand-over from 500
// up to 1000. The 105 and 405 marks are also written back to the timer to close a step after its
// first run, so moving one mark means checking the windows next to it.
constexpr double kBurstFrom = 100;
constexpr double kTinted = 105;
constexpr double kShakingTo = 155;
constexpr double kToppleFrom = 180;
constexpr double kCollapseFrom = 400;
constexpr double kCollapsed = 405;
constexpr double kHandOverFrom = 500;
constexpr double kHandOverTo = 1000;

constexpr double kWalkInFront = 280;
constexpr double kWalkShort = 96;
constexpr double kDustBelowGround = 130;
constexpr double kRoomSceneAfterFight = 2;
constexpr double kRoyalActorId = 1;
constexpr double kSlowMotion = 30;

constexpr double kFightPuff = 11;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGlow{255, 160, 160, 255};

// The fight's stored values, all gone with it.
constexpr StoreKey kFightKeys[] = {kKibukaHp,  kKibukaHurt, kKibukaHp2,  kShooting1,      kShooting2,
                                   kAgentMode, kAgentWeapon, kAgentAttacking, kAgentTargeting, kAgentEffect};

// Needs at least one controller selected. Inside narrow_controllers it gives the first of the
// narrowed ones, not the first of the whole list.
const FrameObject& first_controller(Frames& frames) { return *controller_list(frames).first_selected(); }

// The royal drawn facing away from the puppet (royal k against controller k).
void mirror_royals(Frames& frames) {
    with_all(frames, kRoyalList, [&] {
        each_selected_pair(frames.list(kRoyalList), controller_list(frames), [](Sprite& royal, const Sprite& c) {
            // The width is computed from the image's own width, so repeating this on every run
            // neither grows the sprite nor flips it back. With facing 1, an image 40 wide becomes
            // -80, and the negative sign is the mirroring that hand_over reads later.
            set_width(royal, royal.get_image_width() * 2.0 * -facing(c));
        });
    });
}

void clear_fight_state(Frames& frames) {
    // The target is on the side the puppet faces: a head at 1000 with facing -1 sends the player
    // to 720. Without a head no walk is started.
    if (const Sprite* h = first_head(frames)) walk_player_to(frames, h->exact_x + kWalkInFront * facing(first_controller(frames)));
    each_instance(frames, kRandomsList, [](Sprite& r) {
        // Both tests are needed, since other emitters share the type and differ only in value2;
        // those play on.
        if (value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kFightPuff) r.destroy();
    });
    Store p = progress(frames);
    for (StoreKey key : kFightKeys) p.remove(key);
    // Everything below, including the royal's return to "Default", happens only if an agent on
    // foot was there to be replaced.
    if (first_instance_where(frames, kNpcList, is_agent_on_foot) == nullptr) return;
    select_where(frames, kNpcList, is_agent_on_foot, [&] {
        each_selected_pair(frames.list(kNpcList), controller_list(frames), [](Sprite& agent, const Sprite& c) {
            set_value(agent, kNpcDirection, -facing(c));
        });
        each_selected(frames.list(kNpcList), [](Sprite& agent) { agent.destroy(); });
    });
    each_instance(frames, kRoyalList, [](Sprite& royal) { restart_animation(royal, "Default"); });
}

// Runs for controllers whose phase timer is exactly 0. Unlike burst and collapse it does not move
// the timer on itself.
void begin_defeat(Frames& frames) {
    tint_every_part(frames, kWhite);
    call_play_sound_all_n_controller(frames, 26, 0.5, 0, -3);
    call_play_sound_all_n_controller(frames, 32, 0.5, 0, -3);
    Sprite& flash = flash_room(frames, false);
    set_value(flash, kEffectsOpacity, 150);
    flash.move_to_back();
    // Old scene actors go now, at timer 0, well before hand_over spawns its own from 500 on.
    each_instance(frames, kDemoList, [](Sprite& actor) { actor.destroy(); });
    clear_fight_state(frames);
}

// Bombs still in flight go up in smoke with the sprites that draw them.
void smoke_bombs_in_flight(Frames& frames) {
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        const double type = value(npc, kNpcType);
        const double variable = value(npc, kNpcVariable);
        // Each type counts as in flight at a different value of its variable: 3 for the thrown
        // explosive, 0 for the skull bomb. In any other state the bomb is left alone.
        if (!((type == kThrownExplosive && variable == 3) || (type == kSkullBomb && variable == 0))) return;
        const double id = value(npc, kNpcId);
        auto linked = [id](const FrameObject& s) { return value(s, kBombSpriteOwner) == id; };
        // A bomb that no sprite is linked to gets neither smoke nor removal.
        if (first_instance_where(frames, kChargeList, linked) == nullptr) return;
        // Smoke is placed half the bomb's height above its y, so a bomb at y 500 and 80 high
        // smokes at 460. This reads the bomb's position, so it comes before the destroy.
        Sprite& smoke = spawn_at(frames, create_Effects, npc.exact_x, npc.exact_y - npc.get_scaled_height() / 2.0,
                                 kLayerFront);
        smoke.set_animation("Smoke 2");
        npc.destroy();
        each_instance(frames, kChargeList, [&](Sprite& s) {
            if (linked(s)) s.destroy();
        });
    });
}

void hold_player_in_battle_pose(Frames& frames) {
    Sprite& player = player_controller(frames);
    // A player on a scripted walk, as clear_fight_state and hand_over request, must keep the
    // direction and animation of that walk.
    if (value(player, kMotherMove1) == kWalkTo) return;
    set_value(player, kMotherDirection, -facing(first_controller(frames)));
    Sprite& robin = player_sprite(frames);
    // Restarting only when another animation is showing lets "Battler" play on; a restart on each
    // run would keep throwing it back to its start.
    if (!robin.is_animation("Battler")) restart_animation(robin, "Battler");
}

void explode_over_head(Frames& frames, const Sprite& h) {
    struct Burst {
        const char* animation;
        double speed;
        int spread;
    };
    constexpr Burst kBursts[] = {{"Explosion 2", 300, 150}, {"Explosion 3", 175, 50}};
    for (const Burst& b : kBursts) {
        // The offsets are lopsided on purpose of the ranges: y starts 160 above the head and spans
        // 224, so it reaches at most 64 below, while x starts at -112 and is centred on the head.
        const double y = h.exact_y - 160 + random(224);
        const double x = h.exact_x - 112 + random(224);
        Sprite& e = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        e.set_animation(b.animation);
        set_value(e, kEffectsMoveDir, 270);
        set_value(e, kEffectsMoveSpeed, b.speed + random(b.spread));
    }
    shake_camera(frames, 5, 8);
    play_on_loop_channel(frames, 54, 1.5, -12);
}

void burst(Frames& frames) {
    narrow_controllers(frames, timer_below(kTinted), [&] {
        // Raising the timer to 105 takes these controllers out of the timer_below test, so the
        // glow is applied once. It also comes before z is read, so a timer of 102 counts as 105 in
        // the steps below.
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kTinted); });
        tint_every_part(frames, kGlow);
    });
    Sprite* h = first_head(frames);
    const double z = phase_timer(first_controller(frames));
    // The condition holds at remainders 4 and 5, so at 106 and 107 but not from 108 to 111, and
    // the pattern repeats every 6 units. The null test is part of it because the head is
    // dereferenced inside.
    if (once(frames, LevelMarker::kKibukaDefeatExplosion, h != nullptr && std::fmod(round_half_up(z), 6) > 3)) {
        explode_over_head(frames, *h);
    }
    // The angle is set, not added, so the shaking does not drift. The last random angle stays from
    // 155 on and is where the toppling turn starts at 180.
    if (h != nullptr && z < kShakingTo) h->set_angle(static_cast<float>(random(41) - 20));
    if (z < kToppleFrom) return;
    // Here y is the facing, not a coordinate; it decides which way the head and arm 5 turn.
    const double y = facing(first_controller(frames));
    if (h != nullptr) {
        h->set_y(h->exact_y + 50 * frame_delta);
        h->set_angle(h->get_angle() - static_cast<float>(20 * y * frame_delta));
    }
    each_part(frames, part_numbered(kKibukaArm5), [&](Sprite& arm) {
        arm.set_angle(arm.get_angle() - static_cast<float>(30 * y * frame_delta));
        // The rest angles of both arms fall regardless of facing, arm 6 twice as fast as arm 5.
        // Scaling by frame_delta keeps the pace independent of the frame rate.
        add_value(arm, kKibukaRestAngle, -20 * frame_delta);
    });
    each_part(frames, part_numbered(kKibukaArm6), [](Sprite& arm) { add_value(arm, kKibukaRestAngle, -40 * frame_delta); });
}

void collapse(Frames& frames) {
    const double ground_y = ground(first_controller(frames));
    if (Sprite* h = first_head(frames)) {
        const double x = h->exact_x;
        const double y = ground_y + kDustBelowGround;
        emit(frames, x, y, kLayerCollisions, {.value2 = 2});
        // The three headings are -90 and 55 to either side of it, so the debris fans out evenly
        // from one point.
        for (double heading : {-35.0, -145.0, -90.0}) {
            emit(frames, x, y, kLayerCollisions, {.value2 = 1, .value3 = heading, .value4 = 1000, .value5 = 800});
        }
        call_play_sound_all_n_controller(frames, 29, 0.6, 0, -2);
        h->destroy();
    }
    // The destroyed head stays listed until the next tick.
    if (const Sprite* h = first_head(frames)) {
        call_play_sound_all_object69_n_controller(frames, 29, 0.5, 0, -2);
        call_play_sound_all_object69_n_controller(frames, 27, 0.5, h->exact_x, -2);
        flash_room(frames, false);
        set_global(frames, kGlobalSlowMotion, kSlowMotion);
        shake_camera(frames, 40, 15);
    }
    // Comes last because the block above still looks the head up in this list. It clears the
    // remaining parts even when there was no head.
    each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
}

// The agent runs off as a scene actor, the player walks to the middle and
// the room's scenes take over from the fight.
void hand_over(Frames& frames) {
    // The player stops 96 short of the middle: bounds of 1000 and 1640 give a middle of 1320 and a
    // target of 1224.
    walk_player_to(frames, static_cast<float>(arena_middle(frames) - kWalkShort));
    Sprite& royal = first_sprite(frames, kRoyalList);
    Sprite& actor = spawn_at(frames, create_Demo, royal.exact_x, royal.exact_y, kLayerSprites);
    each_instance(frames, kRoyalList, [](Sprite& r) { restart_animation(r, "Run"); });
    set_value(actor, kDemoId, kRoyalActorId);
    set_value(actor, kDemoUid, royal.get_fixed_value());
    // Takes the direction from the sign that mirror_royals gave the width earlier in the same run,
    // so a puppet facing 1 yields -1.
    set_value(actor, kDemoDirection, sign_of(royal.get_scaled_width()));
    set_string(actor, kDemoStrAnimation, "Run");
    actor.move_to_back();
    // With the controllers gone no phase timer is left to match, so the hand-over does not repeat
    // although its window stays open up to 1000.
    each_instance(frames, kBossControllerList, [](Sprite& c) { c.destroy(); });
    arm_room_scene(frames, kRoomSceneAfterFight);
    set_flag(frames, LevelFlag::kKibukaBossFight, false);
}

}  // namespace kibuka_defeat_cpp

void run_kibuka_defeat(Frames& frames) {
    using namespace kibuka_defeat_cpp;
    // The calls outside narrow_controllers are repeated on each run of the defeat, so effects and
    // bombs that turn up after its start are cleared as well.
    for (double type : {kMissileEffect, kExplosiveTrailEffect, kFusedGrenadeEffect}) destroy_effects_of_type(frames, type);
    mirror_royals(frames);
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) == 0; }, [&] { begin_defeat(frames); });
    destroy_effects_of_type_12(frames);
    smoke_bombs_in_flight(frames);
    hold_player_in_battle_pose(frames);
    narrow_controllers(frames, timer_within(kBurstFrom, kCollapseFrom), [&] { burst(frames); });
    narrow_controllers(frames, timer_within(kCollapseFrom, kCollapsed), [&] {
        // Closes the window before collapsing. The narrowed selection still holds, so collapse can
        // read the ground from these controllers.
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kCollapsed); });
        collapse(frames);
    });
    narrow_controllers(frames, timer_within(kHandOverFrom, kHandOverTo), [&] { hand_over(frames); });
}
