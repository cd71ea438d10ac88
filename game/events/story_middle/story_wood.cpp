// The story root of area "wood", the forest: its rooms' groups in a fixed
// order, and the arrival at the ferrier's in room 2.
#include "game/definitions/values/mother.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"

namespace story_wood_cpp {

using namespace room_tests;
using namespace story_steps;

// Room 2: the first visit's objective; the player walking left of x 1664
// starts the arrival scene, which walks it on to x 1344.
constexpr double kFerrierObjective = 1745;
constexpr double kArrivalSceneX = 1664;
constexpr double kArrivalWalkTo = 1344;

void run_wood_ferrier_arrival(Frames& frames) {
    Store p = progress(frames);
    if (!p.has(kFerrier)) {
        call_save_game_level(frames, -1);
        set_global(frames, kGlobalSaveSlot, -1);
        p.set(kObjective, kFerrierObjective);
        p.insert(kFerrier, 0);
        p.insert(kFerrierFirst, 1);
        p.set(kNight, 0);
        p.remove(kBackHome);
    }
    // Until the scene has started, every entry loads it again.
    if (!p.has(kFerrierChemico) && room_entry(frames)) call_load_scene_scripts_1(frames, "ferrier_start");
    if (!p.has(kFerrierChemico) && player_controller(frames).exact_x < kArrivalSceneX) {
        p.insert(kFerrierChemico, 1);
        walk_player_to(frames, kArrivalWalkTo);
        call_start_cutscene(frames, 1);
    }
}

// Global 43 is the carver passes' flag within the tick.
void run_carver_pass(Frames& frames) {
    set_global(frames, kGlobalScratch43, 0);
    run_wood_carver_pass_rooms(frames);
}

constexpr RoomStep kSteps[] = {
    {[](Frames& f) { return room_number_is(f, 2); }, run_wood_ferrier_arrival},
    {[](Frames& f) { return room_number_in(f, 10, 19); }, run_carver_pass},
    {[](Frames& f) { return room_is(f, "15+"); }, reset_object88_states},
    {[](Frames& f) { return room_token_is(f, "16"); }, run_wood_ferrier_house_room},
    {[](Frames& f) { return room_is(f, "17+"); }, run_wood_mechina_room},
    {[](Frames& f) { return room_number_in(f, 18, 19) || room_number_is(f, 22); }, run_wood_cave_rumble},
    {[](Frames& f) { return room_is(f, "18+"); }, run_wood_cave_entrance},
    {[](Frames& f) { return room_is(f, "20+"); }, run_wood_cave_room20},
    {[](Frames& f) { return room_is(f, "22+"); }, run_wood_cave_room22},
    {[](Frames& f) { return room_is(f, "23+"); }, run_wood_cave_room23},
    {[](Frames& f) { return room_is(f, "24+"); }, run_wood_cave_boss_room},
    {[](Frames& f) { return room_is(f, "33+"); }, run_wood_room33},
    {[](Frames& f) { return room_number_is(f, 37); }, run_wood_carver_boss_room},
    {[](Frames& f) { return room_is(f, "38+"); }, run_wood_tower_view_room},
    {[](Frames& f) { return room_is(f, "39+"); }, run_wood_tower_gate_room},
    {[](Frames& f) { return room_is(f, "42+"); }, run_wood_ash_room},
};

}  // namespace story_wood_cpp

void run_story_wood(Frames& frames) { room_tests::run_room_steps(frames, story_wood_cpp::kSteps); }
