#pragma once
// The mountain creature fight's second attacker: a fighter below the
// creature's body that follows it slashing and now and then flips, slashes
// down or hurls an orb; damage makes it stumble, and the loss of the
// creature's part-10 NPC during the stumble defeats it. Its anchor is the
// first scene actor (every actor moves and turns with it), its picture
// every N_Silver instance, its state "e_silverbehave" and each attack a
// table of phases on the clock "e_silveradd".
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/tower_mountain/silver_steps.h"
#include "game/events/vocabulary/vocabulary.h"

// The attacker's states.
inline constexpr double kAttackerFollowing = 0;
inline constexpr double kAttackerFlip = 1;
inline constexpr double kAttackerSlashdown = 2;
inline constexpr double kAttackerOrb = 3;
inline constexpr double kAttackerStumble = 4;
inline constexpr double kAttackerDefeat = 5;
inline constexpr double kAttackerOut = 99;

// What the attacker's steps share.
inline double attacker_state(Frames& frames) { return working(frames).number(kCreatureSilverBehave); }
inline double attacker_clock(Frames& frames) { return working(frames).number(kCreatureSilverAdd); }
inline bool attack_running(Frames& frames) { return attacker_clock(frames) > 0; }
inline void grow_attacker_clock(Frames& frames) { working(frames).add(kCreatureSilverAdd, sixtieths()); }
inline Sprite& attacker_anchor(Frames& frames) { return static_cast<Sprite&>(*frames.list(kDemoList).first_instance()); }
template <typename Fn>
void each_attacker_anchor(Frames& frames, Fn&& fn) {
    each_instance(frames, kDemoList, fn);
}
inline void set_picture_speed(Frames& frames, float speed) {
    each_silver_picture(frames, [&](Sprite& p) { p.set_animation_speed(speed); });
}
inline void restart_pictures(Frames& frames, const char* animation) {
    each_silver_picture(frames, [&](Sprite& p) { restart_animation(p, animation); });
}
// The attacker's own hit part (its body) and the creature's part-10 NPC.
inline auto npc_of_attacker() { return value_equals(kNpcType, kCreatureAttackerPart); }
inline void set_attacker_part_see_me(Frames& frames, double see_me) {
    select_each_where(frames, kNpcList, npc_of_attacker(), [&](Sprite& npc) { set_value(npc, kNpcSeeMe, see_me); });
}
// The start every attack shares: its clock at 1, the creature's walk held
// and the next attack's countdown drawn.
void start_attacker_attack(Frames& frames);
// The warning marker an attack puts above the picture.
void make_attacker_warning_marker(Frames& frames);

// Part 10 swung on by rate degrees a second: it hangs at 90 + R sin P,
// its picture turned by R sin(P - 90), and the swing dies away by R a
// second; then P is kept below 360 and R not below 0.
inline void swing_part10(Sprite& part, double rate) {
    add_value(part, kCreatureSwingPhase, rate * frame_delta);
    const double phase = value(part, kCreatureSwingPhase);
    const double amplitude = value(part, kCreatureSwingAmplitude);
    set_value(part, kCreatureHangAngle, 90 + amplitude * sin_degrees(phase));
    set_value(part, kCreatureAngle, amplitude * sin_degrees(phase - 90));
    add_value(part, kCreatureSwingAmplitude, -amplitude * frame_delta);
}
inline void wrap_part10_phase(Sprite& part) {
    if (value(part, kCreatureSwingPhase) >= 360) add_value(part, kCreatureSwingPhase, -360);
    if (value(part, kCreatureSwingAmplitude) < 0) set_value(part, kCreatureSwingAmplitude, 0);
}
inline auto is_part10() { return is_creature_part(kCreaturePart10); }
inline bool any_part10(Frames& frames) { return first_instance_where(frames, kPartList, is_part10()) != nullptr; }
// The flash of the tendon's snap and of the stumble's end, at the anchor.
inline constexpr const char* kAttackerSnapFlash =
    "AnimFrame,7,Width*,0.8,Height*,0.8,#Resize,1800,#Opacity,200,#SubOpacity,1200,Filter,16696846";

// The group, run by the fight's driver, and its steps.
void emit_attacker_wisps(Frames& frames);
void choose_attacker_attack(Frames& frames);
void update_attacker_effects(Frames& frames);
void read_part10_health(Frames& frames);
// Following and slashing (state 0); the following runs in every state.
void follow_creature_body(Frames& frames);
void check_attacker_drag(Frames& frames);
void emit_drag_smoke(Frames& frames);
void run_attacker_slashing(Frames& frames);
void pick_moving_slash(Frames& frames);
void pick_moving_slash_right(Frames& frames);
void pick_moving_slash_left(Frames& frames);
void spawn_slash_first(Frames& frames);
void spawn_slash_second(Frames& frames);
void spawn_madslash_first(Frames& frames);
void spawn_madslash_second(Frames& frames);
// The attacks and what they share: a puff of an impact burst aimed by
// the count in global 0.
void run_attacker_flip(Frames& frames);
void run_attacker_slashdown(Frames& frames);
void run_attacker_orb(Frames& frames);
void aim_impact_smoke(Frames& frames, Sprite& puff);
// The stumble (the attacker's part selected) and the defeat.
void run_silver_stumble(Frames& frames);
void run_attacker_defeat(Frames& frames);
