// The forest's pounder (enemy type 23) and its body (Object264): a tall
// guard that faces the player, pushes a player who walks into it, blocks
// and is stunned when hit, falls when it leaves the ground, and pounds the
// ground in front of it when the player stays near. Hazard tiles and
// killer effects take it at once; a shield item near where it was placed
// shields it; one whose "data" says so stays dead (its kill key).
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object264.h"
#include "game/definitions/values/scroll.h"
#include "game/events/forest/forest_enemies.h"
#include "game/events/rooms/rooms.h"

namespace pounder_cpp {

using namespace forest_enemies;

constexpr BodyKind kPounderBody{kChargingEyeList, create_object_264, kLayerSprites, BodyEnd::kDyingShake, kLayerFront,
                                false};

constexpr const char* kPounderWeaknesses = "1,1,1,1,1,1,-1,1,1,1,1";
constexpr const char* kPounderWeakMulti = "0,0,0,0,0,0,0,0,0,1";
constexpr ValueSetting kPounderSetUp[] = {
    {kNpcWidth, 32},      {kNpcHeight, 120},    {kNpcMaxHealth, 30}, {kNpcQuads, 8},   {kNpcHealth, 30},
    {kNpcStompable, 0},   {kNpcVulnerable, 1},  {kNpcWeakAngle, 1},  {kNpcUsurper, 1}, {kNpcUsurperLive, 1},
    {kNpcFindPlayer, kFindPlayerAsked}, {kNpcSeeMe, 1}, {kNpcEnabled, 1}, {kNpcDecelerate, 500},
};
constexpr float kPounderWidth = 32;
constexpr float kPounderHeight = 120;
// Its shield side: "weakangle" 5, 6 while it faces right.
constexpr double kGuardAngle = 5;

// The push: a player within 60 pixels across, from 120 above its feet down
// to the player's height below them, is pushed away at 1.5 times the
// player's top speed.
constexpr double kPushReach = 60;
constexpr double kPushAbove = 120;
constexpr double kPushRate = 1.5;
// Hazard tiles of set "a" on their frame 7, and killer effects.
constexpr const char* kHazardTiles = "a";
constexpr int kHazardFrame = 7;
constexpr double kKillSound = 38;
constexpr double kKillChannel = 46;
// Token 1 of "data" at 9: the kill is remembered.
constexpr int kRemembered = 9;

// The stun a hit gives, by the hit's "hitby", with its recoil speed
// against its facing; other negative kinds give the plain stun.
struct HitStun {
    double hitby;
    double stun;
    double recoil;
};
constexpr HitStun kPlainStun{0, -15, -100};
constexpr HitStun kHitStuns[] = {{-2, -200, -300}, {-4, -150, -300}, {-6, -150, -300}, {-5, -250, -650}};
constexpr double kPoundAfterBrokenPound = 35;
constexpr int kStunnedFrame = 2;
constexpr double kStunShake = -15;  // stunned harder than this, it trembles
constexpr int kBlockEnd = 6;

// The pound: while the player is within 520 of it, its timer grows at 60 a
// second and the pound starts at 40; the wind-up is held until 30, the
// whoosh on frame 6 and the blow on frame 7, 64 pixels ahead; the pound
// ends on frame 14 and the timer starts again at -60.
constexpr double kPoundNear = 520;
constexpr double kPoundAt = 40;
constexpr double kWindUp = 30;
constexpr int kWindUpFrame = 4;
constexpr int kSwingFrame = 5;
constexpr int kWhooshFrame = 6;
constexpr double kWhooshDone = 500;
constexpr int kBlowFrame = 7;
constexpr double kBlowDone = 1000;
constexpr int kPoundEnd = 14;
constexpr double kAfterPound = -60;
constexpr double kMarkAbove = 1.2;  // its heights
constexpr int kMarkFrame = 33;

double state(const FrameObject& b) { return value(b, kPounderState); }
double stun(const FrameObject& b) { return value(b, kPounderStun); }
double timer(const FrameObject& b) { return value(b, kPounderTimer); }

void restart_unless(Sprite& b, const char* name) {
    if (!b.is_animation(name)) restart_animation(b, name);
}

void face_player(Frames& frames, Sprite& npc) {
    if (player_x(frames) > npc.exact_x) set_value(npc, kNpcDirection, 1);
    if (npc.exact_x > player_x(frames)) set_value(npc, kNpcDirection, -1);
}

void set_up_pounder(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, kPounderBody, npc);
    set_value(body, kChargingEyeStartX, npc.exact_x);
    set_value(body, kChargingEyeStartY, npc.exact_y);
    body.move_to_back();
    apply_values(npc, kPounderSetUp);
    npc.set_width(kPounderWidth);
    npc.set_height(kPounderHeight);
    set_string(npc, kNpcStrWeaknesses, kPounderWeaknesses);
    set_string(npc, kNpcStrWeakMulti, kPounderWeakMulti);
    link_hideouts_in_reach(frames, npc);
}

void react_to_hit(Sprite& b, Sprite& npc) {
    const double hitby = value(npc, kNpcHitBy);
    const double facing = value(npc, kNpcDirection);
    if (hitby < 0) {
        HitStun hit = kPlainStun;
        for (const HitStun& h : kHitStuns) {
            if (h.hitby == hitby) hit = h;
        }
        if (state(b) == kPounderPounding) {
            set_value(b, kPounderState, kPounderGuarding);
            set_value(b, kPounderTimer, kPoundAfterBrokenPound);
        }
        set_value(b, kPounderStun, hit.stun);
        set_value(npc, kNpcSpeed, facing * hit.recoil);
    }
    restart_unless(b, "Block");
}

void mark_pound(Frames& frames, const Sprite& npc) {
    Sprite& mark = spawn_placed_mark(frames, npc.exact_x, npc.exact_y - npc.get_scaled_height() * kMarkAbove, kMarkFrame);
    set_value(mark, kEffectsVariable, 1);
    set_value(mark, kEffectsMoveDir, value(npc, kNpcId));
}

void pound(Frames& frames, Sprite& b, Sprite& npc) {
    if (timer(b) == 0) {
        restart_animation(b, "Pound");
        mark_pound(frames, npc);
        face_player(frames, npc);
    }
    add_value(b, kPounderTimer, sixtieths());
    if (timer(b) < kWindUp && b.get_frame() > kWindUpFrame) b.force_frame(kWindUpFrame);
    if (timer(b) >= kWindUp && b.get_frame() < kSwingFrame) {
        b.force_frame(kSwingFrame);
        b.resume_animation();
    }
    if (b.get_frame() == kWhooshFrame && timer(b) < kWhooshDone) {
        set_value(b, kPounderTimer, kWhooshDone);
        call_play_sound_all_npc(frames, 80, 1, b.exact_x, -2);
    }
    if (b.get_frame() == kBlowFrame && timer(b) < kBlowDone) {
        set_value(b, kPounderTimer, kBlowDone);
        strike_pound_blow(frames, b, npc);
    }
    if (b.get_frame() >= kPoundEnd) {
        set_value(b, kPounderTimer, kAfterPound);
        set_value(b, kPounderState, kPounderGuarding);
        restart_animation(b, "Default");
    }
}

void behave(Frames& frames, Sprite& b, Sprite& npc) {
    const double px = player_x(frames);
    if (state(b) == kPounderGuarding && stun(b) == 0) face_player(frames, npc);
    if (state(b) == kPounderPounding) {
        const double facing = value(npc, kNpcDirection);
        if ((px > npc.exact_x && facing == -1) || (npc.exact_x > px && facing == 1)) {
            face_player(frames, npc);
            set_value(b, kPounderState, kPounderGuarding);
            set_value(b, kPounderTimer, 0);
            restart_animation(b, "Default");
        }
    }
    const bool grounded = value(npc, kNpcAir) == 0;
    if (grounded && value(npc, kNpcInvinciSound) > 0) react_to_hit(b, npc);
    if (state(b) == kPounderGuarding && stun(b) < 0) {
        add_value(b, kPounderStun, sixtieths());
        if (b.get_frame() > kStunnedFrame) b.force_frame(kStunnedFrame);
        if (stun(b) >= 0) {
            set_value(b, kPounderStun, 0);
            b.resume_animation();
        }
    }
    if (b.is_animation("Block") && b.get_frame() == kBlockEnd) restart_animation(b, "Default");
    if (!grounded) {
        set_value(b, kPounderStun, 0);
        set_value(b, kPounderState, kPounderGuarding);
        restart_unless(b, "Fall");
    }
    if (b.is_animation("Fall") && grounded) {
        restart_animation(b, "Default");
        shake_camera(frames, 4);
        call_play_sound_all_npc(frames, 13, 1.1, b.exact_x, -1);
        call_spawn_randoms_n_all_npc(frames, layer_index_of(b), b.exact_x, b.exact_y, "#Value2,3,#Value5,2.6");
    }
    if (state(b) == kPounderGuarding && grounded && value(npc, kNpcFindPlayer) == kFindPlayerSeen &&
        point_distance(px, player_centre_y(frames), npc.exact_x, npc.exact_y - enemy_half_height(npc)) <= kPoundNear) {
        add_value(b, kPounderTimer, sixtieths());
        if (timer(b) >= kPoundAt && stun(b) == 0) {
            set_value(b, kPounderTimer, 0);
            set_value(b, kPounderState, kPounderPounding);
        }
    }
    if (state(b) == kPounderPounding) pound(frames, b, npc);
}

void push_player(Frames& frames, const Sprite& npc) {
    Sprite& player = player_controller(frames);
    if (!in_range(player.exact_x, npc.exact_x - kPushReach, npc.exact_x + kPushReach)) return;
    if (!in_range(player.exact_y, npc.exact_y - kPushAbove, npc.exact_y + player.get_scaled_height())) return;
    if (value(npc, kNpcStompable) > kStompableYes) return;
    // Both ways are tested before either push: a player at its very middle
    // is pushed both ways.
    const double step = value(player, kMotherMaxSpeed) * kPushRate * frame_delta;
    const bool right_of_it = player.exact_x >= npc.exact_x;
    const bool left_of_it = npc.exact_x >= player.exact_x;
    if (right_of_it) {
        add_value(player, kMotherX, step);
        player.set_x(round_half_up(value(player, kMotherX)));
    }
    if (left_of_it) {
        add_value(player, kMotherX, -step);
        player.set_x(round_half_up(value(player, kMotherX)));
    }
}

// What `hits` strikes takes what `strike` leaves of each NPC it overlaps,
// with one crunch at the first of them; only while a pounder lives.
template <typename Hits, typename Strike, typename Crunch>
void strike_npcs(Frames& frames, int list, Hits&& hits, Strike&& strike, Crunch&& crunch) {
    each_instance(frames, list, [&](Sprite& hazard) {
        if (!hits(hazard)) return;
        const Sprite* first = nullptr;
        each_instance(frames, kNpcList, [&](Sprite& npc) {
            if (!hazard.overlaps(npc)) return;
            if (first == nullptr) first = &npc;
            strike(npc);
        });
        if (first != nullptr) crunch(frames, kKillSound, (random(200) + 800) / 1000.0, first->exact_x, -4.5, kKillChannel);
    });
}

void follow(Frames& frames, Sprite& b, Sprite& npc) {
    place_on_owner(b, npc);
    size_on_owner(b, npc);
    if (value(npc, kNpcStompable) > kStompableYes) {
        set_width(b, b.get_image_width() * 2.0 * event_div(npc.get_scaled_width(), value(npc, kNpcWidth)) * 0.5 *
                         value(npc, kNpcDirection));
    }
    if (stun(b) < kStunShake) {
        const double dy = random(5);
        const double dx = random(5) - 2;
        b.set_position(round_half_up(value(npc, kNpcX)) + dx, round_half_up(value(npc, kNpcY)) + dy);
    }
    if (value(npc, kNpcVulnerable) <= kEnemyDying) {
        set_value(b, kPounderStun, 0);
        b.set_animation("Fall");
        end_body(frames, kPounderBody, b, npc);
    }
}

// The NPC's bodies of the whole list, in list order, looked up in `bodies`,
// the body list by kEnemyBodyNpcId.
std::vector<Sprite*> bodies_of(Frames& frames, const Sprite& npc, SelectingByValue& bodies) {
    std::vector<Sprite*> own;
    bodies.select(value(npc, kNpcId), [&] { own = selected_where(frames.list(kChargingEyeList), [](const Sprite&) { return true; }); });
    return own;
}

void remember_death(Frames& frames, const Sprite& npc, SelectingByValue& bodies) {
    if (data_token(npc, 1) != kRemembered) return;
    const std::vector<Sprite*> own = bodies_of(frames, npc, bodies);
    if (own.empty()) return;
    const Sprite& b = *own.front();
    progress(frames).table().insert_double(
        beaten_enemy_key(frames, BeatenKey::kBiped, number_to_string(value(b, kChargingEyeStartX)),
                         number_to_string(value(b, kChargingEyeStartY))),
        0);
}

}  // namespace pounder_cpp

void update_enemy_type_23(Frames& frames) {
    using namespace pounder_cpp;
    if (!flag(frames, LevelFlag::kShockwoodPounders)) return;
    set_up_marked_enemies(frames, [&](Sprite& npc) { set_up_pounder(frames, npc); });
    ObjectList& npcs = frames.list(kNpcList);
    each_body_with_living_npc(frames, kChargingEyeList, [&](Sprite& b, Sprite& npc) { behave(frames, b, npc); });
    each_selected(npcs, [](Sprite& npc) { set_value(npc, kNpcWeakAngle, kGuardAngle); });
    set_npc_weakangle_where_direction_1(frames);
    each_selected(npcs, [&](const Sprite& npc) { push_player(frames, npc); });
    bool any_living = false;
    each_selected(npcs, [&](const Sprite& npc) { any_living = any_living || alive(npc); });
    if (any_living) {
        strike_npcs(
            frames, kTileList,
            [](const Sprite& tile) { return tile.is_animation(kHazardTiles) && tile.get_frame() == kHazardFrame; },
            [](Sprite& npc) { add_value(npc, kNpcHealth, -value(npc, kNpcMaxHealth)); },
            call_play_sound_on_channel_all_object219_npc);
    }
    if (any_living) {
        strike_npcs(
            frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kNpcKillerEffect; },
            [](Sprite& npc) { set_value(npc, kNpcHealth, 0); }, call_play_sound_on_channel_all_npc_effects);
    }
    each_body_with_npc(frames, kChargingEyeList, kEnemyBodyNpcId, [&](Sprite& b, Sprite& npc) { follow(frames, b, npc); });
    // Each NPC's bodies by one index of the whole body list.
    SelectingByValue bodies(frames, kChargingEyeList, kEnemyBodyNpcId);
    each_selected(npcs, [&](const Sprite& npc) {
        if (!alive(npc)) remember_death(frames, npc, bodies);
    });
    each_selected(npcs, [&](Sprite& npc) { shield_by_hideouts(frames, npc, bodies_of(frames, npc, bodies), kPounderWeaknesses); });
}
