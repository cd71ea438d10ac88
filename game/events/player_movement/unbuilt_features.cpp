// The player's features known only by name or effect: each logs once, in
// the runtime's convention for what is not implemented, and changes nothing.
#include "game/events/player_movement/unbuilt_features.h"

#include <set>
#include <string>

#include "game/events/player_movement/player_movement.h"
#include "runtime/log.h"

void log_not_implemented_once(std::string_view name) {
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(name)).second) {
        log_line(std::string(name) + " not implemented");
    }
}

void update_player_ledges(Frames&) { log_not_implemented_once("update_player_ledges"); }
void update_player_wall_moves(Frames&) { log_not_implemented_once("update_player_wall_moves"); }
void update_player_swimming(Frames&) { log_not_implemented_once("update_player_swimming"); }
void update_player_ladders(Frames&) { log_not_implemented_once("update_player_ladders"); }
void update_player_double_jump(Frames&) { log_not_implemented_once("update_player_double_jump"); }
void update_player_terrain(Frames&) { log_not_implemented_once("update_player_terrain"); }
void update_player_carrying(Frames&) { log_not_implemented_once("update_player_carrying"); }
void open_padlocks(Frames&) { log_not_implemented_once("open_padlocks"); }
void start_talk(Frames&) { log_not_implemented_once("start_talk"); }
void shock_player(Frames&) { log_not_implemented_once("shock_player"); }
void spend_spare_stack_slot(Frames&) { log_not_implemented_once("spend_spare_stack_slot"); }
void mark_swap_start_points(Frames&) { log_not_implemented_once("mark_swap_start_points"); }
void show_statue_flash(Frames&) { log_not_implemented_once("show_statue_flash"); }
void spawn_door_overlay(Frames&) { log_not_implemented_once("spawn_door_overlay"); }
void update_moon_gravity(Frames&) { log_not_implemented_once("update_moon_gravity"); }
void update_roulette_timers(Frames&) { log_not_implemented_once("update_roulette_timers"); }
