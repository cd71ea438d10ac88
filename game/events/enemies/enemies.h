#pragma once
// Enemies and the characters that scenes direct: the model every enemy kind
// rests on (activation near the view, the one-time set-up, the kill memory
// that decides whether a killed enemy is back) and the scene actors, the
// invisible `Demo` controllers that move and animate one character sprite
// each.
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object235.h"
#include "game/events/vocabulary/selection_steps.h"
#include <string>
#include <vector>

#include "game/events/level/level.h"

class Sprite;

// The integer nearest to v, halves going up.
int nearest_int(double v);

// ---------------------------------------------------------------------------
// Value "set" of an enemy.
inline constexpr double kEnemyNotSetUp = 0;
inline constexpr double kEnemySetUp = 1;
inline constexpr double kEnemyRemembered = 99;  // removed at set-up: its kill is remembered

// ---------------------------------------------------------------------------
// The enemy model. Every enemy is an `NPC`; its value "type" names its kind.

// Value "onscreen" = 1 for the enemies whose hot spot lies in the view grown
// by half their own scaled size on each side (right and bottom exclusive).
void activate_onscreen_enemies(Frames& frames);
// The one-time set-up of an enemy whose value "set" is 0: its id, position
// copies, start position and kill memory; an enemy whose kill is remembered
// is destroyed here.
void update_each_enemy(Frames& frames, Sprite& enemy);
// The key-holder marker and the kill memory of one enemy.
void register_enemy(Frames& frames, Sprite& enemy);
// Tests and updates the kill counter named by global Value 24.
void recall_killed_enemy(Frames& frames);
// On a room-entry tick, ages every kill counter: a counter above 0 grows by
// one, 100 becomes 1, and a counter above 2 is forgotten.
void age_enemy_memories(Frames& frames);

// The states of an enemy's "vulnerable" value.
inline constexpr double kEnemyNormal = -1;
inline constexpr double kEnemyNormalAfterEntry = 2;  // turns into kEnemyNormal on a room-entry tick
inline constexpr double kEnemyBackFromHurt = 1;
inline constexpr double kEnemyHurt = -10;
inline constexpr double kEnemyHurtEnd = -17;
inline constexpr double kEnemyHurtFloor = -25;
// "vulnerable" at the start of a death; the flight lasts down to
// kEnemyExploding, where the enemy explodes.
inline constexpr double kEnemyDying = -100;
inline constexpr double kEnemyExploding = -110;

// The three death steps of the damage group: the drops of the enemies
// whose health has run out, the dying sequence, and the start of new deaths.
void roll_enemy_drops(Frames& frames);
void update_dying_enemies(Frames& frames);
void start_enemy_deaths(Frames& frames);
// A pounding enemy's blow, 64 pixels ahead of its NPC the way it faces:
// two thuds at its body, a 160-pixel hit box on the player (damage 15), a
// swelling flash there, a shock wave along the floor the way it faces
// (`wave_more` adds settings to the wave's) and a shake of the camera.
void strike_pound_blow(Frames& frames, const Sprite& body, const Sprite& npc, const std::string& wave_more = "");
// Contact damage: a hit box of the given damage on the player when the
// player is not invincible, stands within reach of the NPC in x and between
// the NPC's y and that y plus the player's scaled height, and the NPC is
// hurtful, not stomped and alive. The areas differ only in reach and damage.
void hurt_player_within_reach(Frames& frames, const Sprite& npc, double reach, double damage);
// The surface crawlers' touch (the third area's spitter, the forest's
// crawler): a box of 10 on the player standing within 24 pixels of the
// NPC's middle, from its feet down to the player's own height below them.
void hurt_player_by_enemy_type_16(Frames& frames, const Sprite& npc);

// ---------------------------------------------------------------------------
// Scene actors.

// Every actor's value "stopped" cleared, then one pass of the actors:
// binding, sizing, animation, frame triggers, moves, patrols, ground,
// falls, placement of the sprite, shaking and destruction.
void update_npcs(Frames& frames);

// The common enemy groups and the non-player characters.
void update_enemy_sizes(Frames& frames);
void update_enemy_timers(Frames& frames);
// Hits, hurts, stomps and crushes, then the drops, dying and deaths.
void update_enemy_damage(Frames& frames);
void update_enemy_subtractive(Frames& frames);
// The enemy kinds of every area: on the selections their caller leaves,
// and one armed agent of a for-each.
void update_thrown_explosives(Frames& frames);
// The hazard armours whose spark timer (value F) is 0 or more draw it back
// by 10 to 20, and one spark flies from the first of them: the opening's
// story rooms and the stronghold's grenadiers shed them.
void emit_hazard_armor_sparks(Frames& frames);
void update_skull_bombs(Frames& frames);
void update_armed_agent(Frames& frames, Sprite& npc);
// An armed agent's key in the progress store: its "type" as decimal text
// followed by the word ("100mode", "101attacking").
std::string agent_key(const FrameObject& agent, const char* word);
// An armed agent's "Equip" pose, at the frame the weapon is drawn in and
// playing on from there.
void show_agent_equip(Sprite& agent);
// Mina's volley on her attack counter "100attacking", and her aim at the
// target marker: her shooting control runs them.
void update_agent_kind_100(Frames& frames, Sprite& agent);
void aim_mina_at_marker(Frames& frames, Sprite& agent);
// Mina's shooting control: grows her attack counter from the fight's
// situation and runs her volley; the companion agent of her kind is given.
void run_agent_kind_100_attack(Frames& frames, Sprite& agent);
// The selected NPCs facing nowhere (direction 0) face right; nothing else
// of them changes.
void default_npc_direction(Frames& frames);
// Destroys the trail of a bomb: every `Effects` of the trail kind whose
// "variable2" is the object's value 3.
void destroy_effects_type20_of_object(Frames& frames, const FrameObject& object);
// Every thrown rock or piece of debris (Effects of "type" 12) goes: the
// tower's and the mountain's encounters and the first area's fights clear
// theirs with it.
void destroy_effects_of_type_12(Frames& frames);
// Every `Effects` instance of the given "type", whatever is selected.
void destroy_effects_of_type(Frames& frames, double type);

// What the thrown explosives and the skull bombs share: the `Object100`
// sprites that draw a bomb (value 3 its "id"; destroyed ones left out),
// its removal with them, their placement on it, and the wrench's hit boxes.
std::vector<Sprite*> bomb_sprites(Frames& frames, const Sprite& bomb);
void remove_bomb(Frames& frames, Sprite& bomb);
void place_bomb_sprites(Sprite& bomb, const std::vector<Sprite*>& sprites);
bool wrench_hit_box_over(Frames& frames, const FrameObject& object);
// Token n (from 1) of an enemy's "data" as an integer; a missing or empty
// token reads 0.
int data_token(const Sprite& npc, int n);

// ---------------------------------------------------------------------------
// What the areas' enemies of a drawn body and an NPC share (the body's
// value kEnemyBodyNpcId is its NPC's "id"); each reads the caller's NPC
// selection and leaves it as it found it.

// The text of global Value kGlobalValueScratch27: the normal weakness list of
// the kind whose root runs; each root writes its own at its start.
void set_kind_weaknesses(Frames& frames, const char* list);
const std::string& kind_weaknesses(Frames& frames);
// That text becomes the "weaknesses" of every selected NPC that the body's
// value kEnemyBodyNpcId names.
void reset_paired_npc_weaknesses(Frames& frames, FrameObject& body);
// The same for every instance of the body list in list order, but those for
// which passed_over(body) holds (none when it is null), with the NPC
// selection read once for them all (each_instance_with_matches).
void reset_paired_npc_weaknesses_of(Frames& frames, int bodies, bool (*passed_over)(const FrameObject&) = nullptr);
// Every selected NPC facing right ("direction" 1) takes "weakangle" 6, its
// shield side; the caller's selection is left as it was.
void set_npc_weakangle_where_direction_1(Frames& frames);
// The stars (Effects of kEnemyStarsEffect) of the selected NPCs go: the
// k-th stars with the k-th selected NPC, counting round. The body is not
// read.
void remove_paired_stars(Frames& frames, FrameObject& body);
// The object goes when a selected NPC's "vulnerable" is -110 or below.
void destroy_if_npc_vulnerable_at_most_minus110(Frames& frames, FrameObject& object);
// The stars of the selected NPCs go, then the object too when a selected
// NPC is at -110 or below.
void destroy_npc_effects_type_minus788(Frames& frames, FrameObject& object);
// The NPC's hurt window: its "vulnerable" in (-25, -10].
bool in_hurt_window(const FrameObject& npc);
// The tint of a hurt enemy's picture.
inline constexpr Color kHurtRed{255, 0, 0, 255};
// How far a hurt enemy's picture shakes either way, in pixels.
inline constexpr int kBodyShake = 8;
// The body at its NPC's ("x", "y") rounded, halves up, `dy` lower, shaken
// by up to `reach` pixels either way (the vertical offset drawn first).
void shake_on_owner(FrameObject& body, const FrameObject& npc, int reach, double dy = 0);
// The body of an NPC in its hurt window shakes round it (`dy` lower) and
// shows red: what place_red_at_vulnerable_npc does with that NPC alone
// selected, without narrowing the NPC list for each body.
void shake_red_if_hurt(FrameObject& body, const FrameObject& npc, double dy = 0);
// The hurt shake that several enemy kinds' pictures share: the object
// shakes by up to 8 pixels round the first selected NPC in its hurt window
// and shows red, its alpha kept; with none, nothing changes.
void place_red_at_vulnerable_npc(Frames& frames, FrameObject& object);

// fn(body, npc) for every instance of the body list, in list order, whose
// value `link` is the "id" of a selected NPC, the first such NPC in
// selection order its npc. While fn runs the NPC selection is narrowed to
// the body's NPCs; it comes back after. The NPC selection is read once for
// all the bodies (each_instance_with_matches), so that a room full of one
// kind costs n log n a pass, not bodies x NPCs.
template <typename Fn>
void each_body_with_npc(Frames& frames, int bodies, int link, Fn&& fn) {
    each_instance_with_matches(frames, bodies, link, kNpcList, kNpcId, [&](Sprite& body) {
        fn(body, static_cast<Sprite&>(*frames.list(kNpcList).first_selected()));
    });
}

// A placed mark over the NPC: an `Effects` of kPlacedMarkEffect made at
// (-200, -200) on layer "Collisions", held on that frame, whose "x" and "y"
// (where the level-wide effects show it) are the NPC's x and its y less 1.5
// of its scaled heights.
Sprite& spawn_mark_over(Frames& frames, const Sprite& npc, int frame);
// The same mark following the NPC: its "movedir" is the NPC's "id".
Sprite& spawn_mark_following(Frames& frames, const Sprite& npc, int frame);
// The warning over an NPC that has noticed the player or is about to
// attack: the following mark on frame 33, with "variable" 1.
void spawn_warning_marker(Frames& frames, const Sprite& npc);
// A picture at twice its image, scaled as its NPC's own size stands to its
// "width" and "height", mirrored by its "direction".
inline void size_on_owner(Sprite& body, const Sprite& npc) {
    set_width(body, body.get_image_width() * 2.0 * event_div(npc.get_scaled_width(), value(npc, kNpcWidth)) *
                        value(npc, kNpcDirection));
    set_height(body, body.get_image_height() * 2.0 * event_div(npc.get_scaled_height(), value(npc, kNpcHeight)));
}

// ---------------------------------------------------------------------------
// What the walking soldiers of several areas share.

// The NPC alone selected in the NPC list while act() runs.
template <typename Act>
void with_npc_alone(Frames& frames, const Sprite& npc, Act&& act) {
    select_where(frames, kNpcList, [&](const Sprite& o) { return &o == &npc; }, std::forward<Act>(act));
}
// The side of the player seen from x, or from the NPC: -1, 1, or 0 level
// with it.
inline double side_of_player(Frames& frames, double x) { return sign_of(player_x(frames) - x); }
inline double side_of_player(Frames& frames, const Sprite& npc) { return side_of_player(frames, npc.exact_x); }
// The beating of a soldier NPC: its reward (with it alone selected),
// immunity, the hit pause and its sound through the kind's thunk, and its
// facing toward the player.
void beat_npc(Frames& frames, Sprite& npc, void (*play_sound)(Frames&, double, double, double, double));
// The player controller sees the NPC through the shared sight test.
inline bool sees_player(const Sprite& npc) { return value(npc, kNpcFindPlayer) == kFindPlayerSeen; }
// The sight alert's test: the NPC sees the player, stands on the ground,
// and their middles lie within 128 in height and 960 across.
bool player_noticed(Frames& frames, const Sprite& npc);
// The NPC's object position as the picture of a soldier keeps it at set-up,
// "x+y": part of the kill key of a beaten soldier.
inline std::string npc_position_text(const Sprite& npc) {
    return number_to_string(npc.get_x()) + "+" + number_to_string(npc.get_y());
}
// The ledge probe of a walking NPC: it stands one scaled width ahead and 24
// pixels down with a height of 24 and turns round when it finds neither an
// obstacle nor an Object175 there; then it is back where it stood, at its
// "height".
void probe_ledge_ahead(Frames& frames, Sprite& npc);
// The surface a clinging body holds to: its NPC is tried one pixel up,
// right and left of where it stands, the last probe that meets scenery
// deciding; when none does, the body is left as it was. The body takes
// the surface's code (kSurface* of values/object147.h) at value `surface`,
// its angle on it, and how far it is drawn from its NPC at values
// `offset_x` and `offset_y`.
struct ClingValues {
    int surface, offset_x, offset_y;
};
void find_clinging_surface(Frames& frames, Sprite& body, Sprite& npc, ClingValues at);
// One step of a clinging body's NPC along its surface, `speed` pixels a
// second toward `heading` (degrees), `place` putting it at its rounded "x"
// and "y". A step into scenery is undone (global counter 1, else 0); a
// probe 32 ahead and 4 into the surface (toward `into`) that meets no
// scenery means the surface ends there. True when the body must turn back;
// the NPC is left placed where its "x" and "y" say.
bool step_clinging_npc(Frames& frames, Sprite& npc, double heading, double speed, double into, void (*place)(Sprite&));
// A beaten body slides away from the player at this speed while it flies
// and is in the view, in pixels per second.
inline constexpr double kBeatenSlideSpeed = 350;
// The slide of a beaten body taken back when it ends in an obstacle.
void stop_soldier_slide_at_obstacle(Frames& frames, Sprite& npc);
// One tick of that slide, away from the side it faces, while its x lies
// inside the view; stopped at an obstacle.
void slide_beaten_npc(Frames& frames, Sprite& npc);
// A beaten body hops up at this "speed2" on its first beaten tick.
inline constexpr double kBeatenPopUp = -550;
// The sprites that show a beaten NPC, selected in their list `list` while
// its fall runs: value `owner` holds the NPC's id, value `landed` is 0
// while they fly and 1 once they lie, and `play_sound` is the kind's sound
// thunk. The stars stand over the NPC's exact position, or over its
// whole-pixel one when `stars_on_whole_pixels`.
struct BeatenSprites {
    int list;
    int owner;
    int landed;
    void (*play_sound)(Frames&, double, double, double, double);
    bool stars_on_whole_pixels;
};
// One tick of a beaten NPC's fall, its sprites selected: while they fly it
// slides (slide_beaten_npc) and their animation loops on frames 1 to 5;
// once its "air" is 0 they lie on frame 5, and on the first such tick they
// land with a sound and a shake, and stars come over the NPC while the
// player's character is 0 and the NPC's health above 0.
void update_beaten_fall(Frames& frames, const BeatenSprites& sprites, Sprite& npc);
