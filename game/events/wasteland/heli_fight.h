#pragma once
// What the files of the helicopter fight share: its modes and Tolo's, the
// helicopter's parts read by number, the dialogue boxes it opens and closes,
// and the groups that its root and its low-mode group run.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_tolo.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/vocabulary/story_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "game/events/wasteland/wasteland.h"

namespace heli {

// "heli_mode": waiting for Tolo's practice throws (-2, then -1), the
// arrival, the opening hold, the hover, the evasion climb, the hit
// reaction, the defeat, the rest between the two encounters, and the
// second encounter from kSecondEncounter on.
inline constexpr double kWaiting = -2;
inline constexpr double kArrival = 0;
inline constexpr double kOpening = 1;
inline constexpr double kHover = 2;
inline constexpr double kEvasion = 3;
inline constexpr double kHitReaction = 4;
inline constexpr double kDefeat = 10;
inline constexpr double kOver = 11;
inline constexpr double kSecondEncounter = 12;
// The second encounter: the fly-in from kSecondEncounter, the swoop, the
// battle on the ground line and the wreck.
inline constexpr double kSwoop = 13;
inline constexpr double kBattle = 14;
inline constexpr double kWreck = 15;
// "heli_mode3" in the battle: the attack that runs (none, the gun, the
// beam, the bombs).
inline constexpr double kAttackNone = 0;
inline constexpr double kAttackGun = 1;
inline constexpr double kAttackBeam = 2;
inline constexpr double kAttackBombs = 3;
// "heli_mode4" from which the hover gives way to the retreat and the
// strafing run, during which no bomb can hit.
inline constexpr double kRetreatFrom = 450;

// "tolo_mode": walking toward his next throw, knocked down, throwing,
// worried about a hit helicopter, in cover, passive after the last hit.
inline constexpr double kToloWalking = 0;
inline constexpr double kToloDown = 1;
inline constexpr double kToloThrowing = 2;
inline constexpr double kToloWorried = 4;
inline constexpr double kToloCover = 5;
inline constexpr double kToloPassive = 10;

// Tolo's weaknesses while he can be hurt; "" makes him immune.
inline constexpr const char* kToloWeaknesses = "1,1,1,1,1,1,0";

// The speakers of the fight's dialogue boxes: Tolo and the pilot.
inline constexpr double kToloSpeaker = 1;
inline constexpr double kPilotSpeaker = 2;
// The scene actors that ride the helicopter: its pilot and its passenger.
inline constexpr double kPilotActor = 2;
inline constexpr double kPassengerActor = 3;

// A key of the fight's in the working store.
inline double stored(Frames& frames, StoreKey key) { return working(frames).number(key); }
inline double mode(Frames& frames) { return working(frames).number(kHeliMode); }
inline double tolo_mode(Frames& frames) { return working(frames).number(kToloMode); }
// The helicopter has left its hover for the retreat or the strafing run.
inline bool retreating(Frames& frames) { return working(frames).number(kHeliMode4) >= kRetreatFrom; }

inline double part_number(const FrameObject& part) { return value(part, kPartKind); }
inline auto part_numbered(double number) { return value_equals(kPartKind, number); }
inline bool is_body(const FrameObject& part) { return part_number(part) == kHeliBody; }
inline bool is_tolo(const FrameObject& npc) { return value(npc, kNpcType) == kToloNpc; }

// The first body of the whole part list; null before the helicopter is built.
inline Sprite* first_body(Frames& frames) { return first_instance_where(frames, kPartList, is_body); }

// The part within `reach` of the steering's goal (straight line).
inline bool near_goal(Frames& frames, const FrameObject& part, double reach) {
    return point_distance(part.exact_x, part.exact_y, stored(frames, kHeliGoX), stored(frames, kHeliGoY)) <= reach;
}
// The x of Tolo's first sprite, where the fight looks for him; 0 without one.
inline double tolo_x(Frames& frames) {
    const FrameObject* tolo = frames.list(kNToloList).first_instance();
    return tolo != nullptr ? tolo->exact_x : 0;
}

// The dialogue line opened in a new box at the view's corner.
inline Sprite& open_dialogue_line(Frames& frames, double line) {
    Sprite& box = spawn_at(frames, create_object_88, 0, 0, kLayerHud);
    set_value(box, kTextLineId, line);
    return box;
}
// Every dialogue box of a speaker told to close.
inline void close_spoken_boxes(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextSpeaker) > 0) story_steps::close_bubble(box);
    });
}
// Whether a box of that speaker is open.
inline bool box_spoken_by(Frames& frames, double speaker) {
    return first_instance_where(frames, kTextList, value_equals(kTextSpeaker, speaker)) != nullptr;
}
// Every one of Tolo's sprites on "Worry", held at its frame 4.
inline void hold_tolo_sprites_worried(Frames& frames) {
    each_instance(frames, kNToloList, [](Sprite& s) {
        s.set_animation("Worry");
        s.force_frame(4);
    });
}
// The stars over a knocked-down Tolo gone.
inline void destroy_tolo_stars(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kStarsEffect) e.destroy();
    });
}
// Every one of Tolo's sprites on that animation from its first frame.
inline void restart_tolo_sprites(Frames& frames, const char* animation) {
    each_instance(frames, kNToloList, [&](Sprite& s) { restart_animation(s, animation); });
}
// Tolo's throw timer as it starts again after cover: a third of the throw
// time's whole part, in single precision.
inline double third_of_throw_time(Frames& frames) {
    return event_div_single(std::trunc(working(frames).number(kToloThrowTime)), 3);
}

// The first encounter's group of the modes below 11, the insertion of
// the "heli_" keys, and the bar's values with its items selected
// (heli_frame.cpp).
void run_helicopter_low_modes(Frames& frames);
void insert_helicopter_keys(Frames& frames);
void update_helicopter_boss_bar(Frames& frames);
// The low-mode groups (heli_frame.cpp runs them in its fixed order).
// Flight (heli_flight.cpp).
void run_helicopter_arrival(Frames& frames);
void steer_helicopter(Frames& frames);
void run_helicopter_hover(Frames& frames);
void run_helicopter_evasion(Frames& frames);
void flash_helicopter_shield(Frames& frames);
// Bomb hits, the hit reaction and the defeat (heli_hits.cpp).
void aim_bombs_at_helicopter(Frames& frames);
void check_bomb_hits_on_helicopter(Frames& frames);
void run_helicopter_hit_reaction(Frames& frames);
void run_helicopter_defeat(Frames& frames);
// Tolo (tolo_companion.cpp) and his throw (tolo_throw.cpp).
void update_tolo_companion(Frames& frames);
void start_tolo_throw(Frames& frames);
void update_tolo_throw(Frames& frames);
void hold_tolo_worry(Frames& frames);
void animate_tolo(Frames& frames);
// The rig (heli_rig.cpp) and what the body carries (heli_attachments.cpp).
void update_helicopter_rig(Frames& frames);
void update_helicopter_attachments(Frames& frames);

// The second encounter (heli_high_modes.cpp): its keys, the fly-in, the
// swoop, the choice of attack and the lines, the rotor's contact.
void init_helicopter_keys(Frames& frames);
void run_helicopter_entry(Frames& frames);
void run_helicopter_swoop(Frames& frames);
void run_helicopter_attack_cooldown(Frames& frames);
void run_helicopter_texts(Frames& frames);
void update_bomb_partner(Frames& frames, Sprite& npc);
void run_helicopter_contact(Frames& frames);
// The ground dashes (heli_dashes.cpp): a dash starts at "heli_gox" 1.
void run_helicopter_idle(Frames& frames);
void run_helicopter_dash(Frames& frames);
void start_helicopter_dash(Frames& frames, double direction);
// The attacks (heli_attacks.cpp).
void run_helicopter_gun_attack(Frames& frames);
void run_helicopter_beam_attack(Frames& frames);
void run_helicopter_bomb_attack(Frames& frames);
// The defeat (heli_wreck.cpp).
void check_helicopter_defeat(Frames& frames);
void run_helicopter_wreck(Frames& frames);
void start_helicopter_defeat_scene(Frames& frames);

// Value k of the part turned toward `target`, closing the gap at `rate`
// per second.
inline void turn_part_value(Sprite& part, int k, float target, float rate) {
    const auto now = static_cast<float>(value(part, k));
    set_value(part, k, rotate_angle_toward(now, target, angle_between(now, target) * static_cast<float>(frame_delta) * rate));
}
// The tilt of every body turned so.
inline void tilt_helicopter_body(Frames& frames, float target, float rate) {
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (is_body(part)) turn_part_value(part, kPartTilt, target, rate);
    });
}
// A hit body just hit: its "vulnerable" in (-25, -12].
inline bool helicopter_just_hit(const FrameObject& npc) {
    const double v = value(npc, kNpcVulnerable);
    return value(npc, kNpcType) == kHeliHitBody && v > -25 && v <= -12;
}
// The hit body (the NPC of type -89) in list order; null without one.
inline Sprite* first_hit_body(Frames& frames) {
    return first_instance_where(frames, kNpcList, value_equals(kNpcType, kHeliHitBody));
}

}  // namespace heli
