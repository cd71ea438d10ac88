// The player's features known only by name or effect: each logs once, in
// the runtime's convention for what is not implemented, and changes nothing.
#include "game/events/player_movement/unbuilt_features.h"

#include <set>
#include <string>

#include "game/events/player_movement/player_movement.h"
#include "runtime/log.h"

namespace unbuilt_features_cpp {

// Keeps one process-wide set of names, and whether a name is new to it decides if a line is
// logged. The feature functions ignore their Frames argument and pass their own name as the key;
// the query looks in the same set and adds nothing to it. The set is built on first use, and its
// transparent comparison lets a string_view be looked up without making a std::string.
std::set<std::string, std::less<>>& logged_names() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace unbuilt_features_cpp

void log_not_implemented_once(std::string_view name) {
    // The second member of insert's result is true only for a new name: the first "open_padlocks"
    // is stored and logged, a later one finds itself present and logs nothing.
    if (unbuilt_features_cpp::logged_names().insert(std::string(name)).second) {
        log_line(std::string(name) + " not implemented");
    }
}

bool not_implemented_logged(std::string_view name) {
    return unbuilt_features_cpp::logged_names().contains(name);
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
