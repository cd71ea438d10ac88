#pragma once
// What the player character's movement and world code offers the rest of
// the event code: its groups (pause, damage, movement, world), the
// animation-finished triggers and the features not built yet.
#include "game/events/level/level.h"

class FrameObject;
class Frames;
class Sprite;

// The pause-request group (Level flag 4): the pause key, entering a
// requested pause screen, the hit pause (global 9), the slow motion
// (global 44), the special-button buffer and the developer freeze keys.
void update_pause_request(Frames& frames);
void choose_pause_screen(Frames& frames);
void enter_pause(Frames& frames);
// The pause-lock group (Level flag 5): the swap animation's keys.
void update_pause_lock(Frames& frames);

// The player groups (Level flags 7, 8 and 9) and the sprite placement run
// while "freepos" is 0.
void update_player_damage(Frames& frames);
void update_player_movement(Frames& frames);
void update_player_world(Frames& frames);
void place_player_sprites(Frames& frames);

// A chest that a fresh press opens, as far as the chest goes: a closed
// chest with something in it and the player in front of it (the player
// must also be free and standing, which the opening checks itself).
bool chest_ready_to_open(const FrameObject& chest);

// Steps of the world group that other code names.
void update_player_landing(Frames& frames);
void move_player_to_place(Frames& frames);    // "move1" 20: the scripted walk to "move3"
void update_player_elevators(Frames& frames); // "move1" 38: the ride; the car after a room change
// A car has arrived at its stop (the ride's end, or a called car): the
// room's map cell 1000 is marked and checked, the arrival sounds play at
// the car's centre and the hum on its channel stops.
void announce_elevator_arrival(Frames& frames, const Sprite& car);
void update_player_grabs(Frames& frames);     // "move1" 41: the seeker's grab
void update_player_stagger(Frames& frames);   // "move1" 51: off balance until "move2" reaches "move3"
void use_door(Frames& frames, FrameObject& door);
void request_exit_transition(Frames& frames);
void enter_walk_in_door(Frames& frames, FrameObject& door);
void use_save_statue(Frames& frames, FrameObject& statue);
void collect_keys(Frames& frames);
void spawn_player_landing_smoke_left(Frames& frames);
void spawn_player_landing_smoke_right(Frames& frames);

// Animation-finished triggers. `run_player_animation_triggers` runs the
// two that are not called per instance by the sprites' own triggers:
// the wrench spin's end and every `Object250`'s "Spawn".
void run_player_animation_triggers(Frames& frames);
void on_wrench_spin_finished(Frames& frames);
void on_spawn_animation_finished(Frames& frames, Sprite& companion);
// An `N_Mina` whose "Devastated" has just finished.
void handle_mina_devastated(Frames& frames, Sprite& mina);


// The features known only by their names or their effects, which are not
// built yet (pending_player_movement.cpp). Movement: ledge hang and drop,
// wall cling and slide, swimming and drowning, ladders, the double jump,
// slopes and terrain.
void update_player_ledges(Frames& frames);
void update_player_wall_moves(Frames& frames);
void update_player_swimming(Frames& frames);
void update_player_ladders(Frames& frames);
void update_player_double_jump(Frames& frames);
void update_player_terrain(Frames& frames);
// World: carrying the royal ("move1" 52), opening padlocks, talking, moon
// gravity and the roulette's timers.
void update_player_carrying(Frames& frames);
void open_padlocks(Frames& frames);
void start_talk(Frames& frames);
void update_moon_gravity(Frames& frames);
void update_roulette_timers(Frames& frames);
// Damage: the trap's shock and the spare stack slot.
void shock_player(Frames& frames);
void spend_spare_stack_slot(Frames& frames);
// Pictures: the swap's start markers, the walk-in door's screen overlay.
void mark_swap_start_points(Frames& frames);
void spawn_door_overlay(Frames& frames);
