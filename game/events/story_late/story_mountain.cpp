// The story root of area "mountain": its rooms' groups in a fixed order,
// every row whose gate holds run in the same tick, and its one step of its
// own, the end of the entry climb in room "3+".
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_mountain_cpp {

using namespace room_tests;

// "blacktower2" once the entry climb is over.
constexpr double kClimbDone = 10;
// The rooms whose tremors the shaker runs, by number.
constexpr int kFirstShakerRoom = 41;
constexpr int kLastShakerRoom = 44;

// Set, never inserted: a game that never had the climb keeps no key.
void end_mountain_climb(Frames& frames) { progress(frames).set(kBlackTower2, kClimbDone); }

bool climb_unfinished_in_room3(Frames& frames) {
    return room_is(frames, "3+") && progress(frames).number(kBlackTower2) < kClimbDone;
}

bool shaker_room_running(Frames& frames) {
    return room_number_in(frames, kFirstShakerRoom, kLastShakerRoom) && !game_paused(frames);
}

bool room27_boat_due(Frames& frames) {
    return room_is(frames, "27+") && !progress(frames).has(kOmegaControllerDone);
}

constexpr RoomStep kSteps[] = {
    {room_entry, clear_mountain_red_eye_keys},
    {[](Frames& f) { return room_is(f, "1+"); }, run_mountain_room1_steps},
    {[](Frames& f) { return room_is(f, "2+"); }, run_mountain_room2_steps},
    {climb_unfinished_in_room3, end_mountain_climb},
    {[](Frames& f) { return room_is(f, "4+"); }, run_mountain_red_eyes_room4},
    {[](Frames& f) { return room_is(f, "7+"); }, run_mountain_red_eyes_room7},
    {[](Frames& f) { return room_is(f, "15+"); }, run_mountain_silver_cave},
    {[](Frames& f) { return room_is(f, "19+"); }, run_mountain_dark_cave},
    {[](Frames& f) { return room_is(f, "22+"); }, run_mountain_watchend_room},
    {room27_boat_due, spawn_mountain_room27_boat},
    {[](Frames& f) { return room_is(f, "33+"); }, run_mountain_royal_machine_room},
    {shaker_room_running, run_mountain_tremor_shaker},
    {[](Frames& f) { return room_is(f, "41+"); }, run_mountain_room41_story},
    {[](Frames& f) { return room_token_is(f, "42"); }, run_mountain_room42_story},
    {[](Frames& f) { return room_is(f, "43+"); }, run_mountain_pit_story},
    {[](Frames& f) { return room_is(f, "44+"); }, run_omega_eye_story},
    {[](Frames& f) { return room_is(f, "45+"); }, run_mountain_concern_gate_story},
    {[](Frames& f) { return room_is(f, "48+"); }, run_mountain_mina_story},
};

}  // namespace story_mountain_cpp

void run_story_mountain(Frames& frames) { room_tests::run_room_steps(frames, story_mountain_cpp::kSteps); }
