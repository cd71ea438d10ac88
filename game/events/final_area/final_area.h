#pragma once
// The services of the encounters of the final area that the other event
// directories call, and the groups its area group runs from one file to
// another.
#include <string>

#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/level.h"
#include "runtime/sprite.h"

class Frames;

// The area group, run while "sh_finale" is 1.
void run_finale_encounters(Frames& frames);

// Whether a is drawn behind b on their layer: a standard sort with it
// visits a selection back to front.
bool layer_order_less(const FrameObject* a, const FrameObject* b);

// ---------------------------------------------------------------------------
// What the area group runs: each enemy kind's handler with one instance,
// then the groups of its seven flags, in this order.
void update_enemy_type_40(Frames& frames, Sprite& npc);
void update_enemy_type_41(Frames& frames, Sprite& npc);
void update_enemy_type_42(Frames& frames, Sprite& npc);
void update_enemy_type_43(Frames& frames, Sprite& npc);
void run_starworm_first_form(Frames& frames);
void run_starworm_worm(Frames& frames);
void run_descent_spawns(Frames& frames);
void run_final_battle(Frames& frames);
void run_nightmare_stalks(Frames& frames);
void run_saturn_boss_fight(Frames& frames);
void run_final_mina_companion(Frames& frames);

// The final battle's parts by number, and its hurt box: the hidden enemy
// that carries the boss's health.
inline bool is_battle_part(const FrameObject& part, double number) { return value(part, kRigPartNumber) == number; }
inline bool is_battle_hurt_box(const FrameObject& npc) { return value(npc, kNpcType) == kFinaleBossBody; }

// The final battle's groups, in the order its root runs them.
void skip_to_final_battle_phase_3(Frames& frames);
void set_up_final_battle(Frames& frames);
void run_battle_slime_spawner(Frames& frames);
void run_battle_scheduler(Frames& frames);
void run_battle_developer_keys(Frames& frames);
void run_starworm_body_animation(Frames& frames);
void run_battle_camera(Frames& frames);
void update_battle_parts(Frames& frames);
void update_battle_bolt_effects(Frames& frames);
// On the selected Effects: those wider than twice their image's width are
// brought back to it (the Saturn emitters', the eyes' growth).
void cap_effect_width_at_double(Frames& frames);
// On the selected Effects and Object69 parts: those on their first tick
// ("variable" 0) go 30 pixels left of their part at once, the k-th with the
// k-th part round the parts.
void snap_new_effects_to_part(Frames& frames);
// On the selected parts 13 and 15.
void update_part_afterimages(Frames& frames);
// On the selected boss-bar items, global values 0 and 3 at 0.
void update_final_boss_bar(Frames& frames);

// The parameter string of a piece of debris thrown up off the floor, its
// gravity drawn first and its direction second (the walker's jump, the
// hand sweep's landing and scrape).
std::string floor_debris_piece();
// The parameter-string spawner of a caller, with its lists selected.
using EffectsSpawner = void (*)(Frames&, const std::string&, double, double, const std::string&);
// Pieces of that debris on the layer at the battle's floor, one after
// another, each at left + random(spread) (its draws first, then its place).
void spawn_floor_debris(Frames& frames, const std::string& layer, double left, int spread, int pieces,
                        EffectsSpawner spawn);
// The bursts under a hand or a block spread over the pixels this far left
// of it.
inline constexpr int kDebrisBurstSpread = 100;
// The Starworm 2's body lands on the arena floor, all shifted right by
// `shift`: three hits along the floor about the centre and the debris.
void land_starworm_body_at(Frames& frames, double shift);
// The opponent of the fight that follows the Starworm 2's collapse and
// its scene actor (id 666), both waiting out of sight above the arena.
void create_cockrobin_opponent(Frames& frames);

// The Starworm's first form's moves, by "anim" 0, 1 and 2.
void run_starworm_rise(Frames& frames);
void run_starworm_dive(Frames& frames);
void run_starworm_moon_crack(Frames& frames);
// The final battle's body animations 1 to 12, by "wanim" (0, the idle
// hover, is the dispatcher's own).
void run_starworm_hand_sweep(Frames& frames);
void run_starworm_eye_summon(Frames& frames);
void run_starworm_chase_slam(Frames& frames);
void run_starworm_double_pound(Frames& frames);
void run_starworm_hand_slam(Frames& frames);
void run_starworm_hanging_hand(Frames& frames);
void run_starworm_saturn_volley(Frames& frames);
void run_starworm_collapse(Frames& frames);
// The collapse's second half, from its checkpoint on.
void run_starworm_reawakening(Frames& frames);
void run_starworm_first_entrance(Frames& frames);
void run_starworm_second_entrance(Frames& frames);
void run_starworm_dormant_rise(Frames& frames);
void run_starworm_final_struggle(Frames& frames);

// The nightmare stalks' groups, in the order their root runs them.
void set_up_nightmare(Frames& frames);
void run_nightmare_developer_keys(Frames& frames);
void update_nightmare_veil(Frames& frames);
void update_nightmare_stage_clock(Frames& frames);
void update_nightmare_stalks(Frames& frames);
// The dream hosts' shock-wave emitters destroyed and their red shots told
// to go: at a dream's end and when the stalks clear a beaten dream.
void clear_dream_shots(Frames& frames);

// ---------------------------------------------------------------------------
// The Saturn fight: its boss's body (an NPC) and sprite, the sprite's
// afterimages, the rocks of its button attack.
inline bool is_saturn_boss(const FrameObject& npc) { return value(npc, kNpcType) == kLastBossNpc; }
inline bool is_saturn_sprite(const FrameObject& s) { return value(s, kNCockrobinValueA) == kCockrobinBody; }
inline bool is_saturn_afterimage(const FrameObject& s) { return value(s, kNCockrobinValueA) == kCockrobinTrail; }
inline bool is_saturn_rock(const FrameObject& o) { return is_object162_kind(o, kKindBoulder); }
// The boss faces away from the player: its "direction" is the sign of the
// way from the player to it (standing at the player's x, it faces neither
// way).
inline bool saturn_faces_away(Frames& frames, const FrameObject& boss) {
    return value(boss, kNpcDirection) == sign_of(boss.get_x() - player_pixel_x(frames));
}
inline bool any_saturn_boss_faces_away(Frames& frames) {
    return first_instance_where(frames, kNpcList, [&](const Sprite& b) {
               return is_saturn_boss(b) && saturn_faces_away(frames, b);
           }) != nullptr;
}
// The story's choice about Polro (-1 or 1; other values choose neither
// variant of the fight).
inline double polro_choice(Frames& frames) { return progress(frames).number(kPolroChoice); }
// The boss's body as the attacks and impacts have it selected.
inline Sprite& selected_saturn_boss(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kNpcList).first_selected());
}
// The boss's box height in most poses.
inline constexpr double kBossHeight = 224;
// The fight's steps from one file to another, in the order of its tick:
// the decision cycle, the running attack (the boss's sprites and body
// selected), the leap (the sprites selected), the landing, the body's
// place, the sprite following the body, the defeat, the trail and the
// afterimages' fading, the hazards and the glow.
void update_saturn_cycle(Frames& frames);
void run_saturn_attack_step(Frames& frames);
void update_saturn_leap(Frames& frames);
void land_saturn_sprite(Frames& frames);
void place_saturn_body(Frames& frames);
void follow_saturn_boss(Frames& frames);
void run_saturn_defeat(Frames& frames);
void update_saturn_trail(Frames& frames);
void fade_saturn_afterimages(Frames& frames);
void update_saturn_hazards(Frames& frames);
void update_saturn_glow(Frames& frames);
// The barrier at the arena's left that the final battle and the Saturn
// fight put up when they start.
void create_arena_barrier(Frames& frames);
// The Saturn boss's floor impacts, with its body and sprite selected and
// global value 0 the impact's x: a jump's landing, a slam, a stomp (global
// value 3 the first shockwave's way).
void spawn_saturn_landing_impact(Frames& frames);
void spawn_saturn_slam_impact(Frames& frames);
void spawn_saturn_stomp_impact(Frames& frames);

// ---------------------------------------------------------------------------
// The area's routines, each acting while the final area is in play and its
// fight's flag is set (in_area_fight).

// The Saturn fight's running attack ended: "cockb1", "cockb2", "cockb3"
// and "cocka" back to 0 (present keys only).
void run_finale_cock_flags(Frames& frames);
// The area's ordinary enemies killed.
void run_finale_routine_b(Frames& frames);
// String 1 an animation, numbers 2 to 5 its frame, width, height and angle:
// an afterimage of the Saturn boss at its body.
void run_finale_afterimage(Frames& frames);
// Numbers 1 to 8: peak mode (0 the peak given, 1 computed), speed, start,
// end and peak points: the Saturn boss's leap.
void run_finale_cockrobin(Frames& frames);
// The final battle's "wb" keys reset.
void run_reset_finale_wb(Frames& frames);
// The final battle's start: its boss bar, its keys and its barrier.
void run_start_final_battle(Frames& frames);

inline constexpr Routine kFinaleCockFlags{run_finale_cock_flags, 0};
inline constexpr Routine kFinaleRoutineB{run_finale_routine_b, 0};
inline constexpr Routine kFinaleAfterimage{run_finale_afterimage, 5};
inline constexpr Routine kFinaleCockrobin{run_finale_cockrobin, 8};
inline constexpr Routine kResetFinaleWb{run_reset_finale_wb, 0};
inline constexpr Routine kStartFinalBattle{run_start_final_battle, 0};

// With every NPC selected.
inline void call_finale_cock_flags_all_npc(Frames& f) { call_routine<kNpcList>(f, kFinaleCockFlags); }
// With every NPC and N_Cockrobin selected: a Saturn attack's end, and the
// button's clear-out of the minions.
inline void call_finale_cock_flags_all_npc_n_cockrobin(Frames& f) {
    call_routine<kNpcList, kCockrobinList>(f, kFinaleCockFlags);
}
inline void call_finale_routine_b_all_npc_n_cockrobin(Frames& f) {
    call_routine<kNpcList, kCockrobinList>(f, kFinaleRoutineB);
}
// (peak mode, speed, start x and y, end x and y, peak x and y), with every NPC selected.
inline void call_finale_cockrobin_all_npc(Frames& f, double mode, double speed, double x0, double y0, double x1,
                                          double y1, double peak_x, double peak_y) {
    call_routine<kNpcList>(f, kFinaleCockrobin, mode, speed, x0, y0, x1, y1, peak_x, peak_y);
}
// (animation, frame, width, height, angle), with every N_Cockrobin selected.
inline void call_finale_afterimage_all_n_cockrobin(Frames& f, const std::string& animation, double frame, double width,
                                                   double height, double angle) {
    call_routine<kCockrobinList>(f, kFinaleAfterimage, animation, frame, width, height, angle);
}
