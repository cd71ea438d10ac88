// The epilogue's dispatch: one list of steps for the house room and the
// extra rooms alike. Each test reads its flag when it comes, so a group that
// switches on a later group makes it run in the same tick; the results and
// the ending go on while the room starts, the bonus fights do not (and stay
// off until started again).
#include <array>

#include "game/events/epilogue/epilogue.h"
#include "game/events/vocabulary/vocabulary.h"

namespace epilogue_dispatch_cpp {

using Root = void (*)(Frames&);

enum Rooms : int { kHouseRoom = 0, kExtraRooms = 1 };

struct GroupStep {
    LevelFlag gate;
    std::array<Root, 2> roots;  // by Rooms
};

constexpr GroupStep kStory[] = {
    {LevelFlag::kEndResults, {run_end_results, run_end_results_extra}},
    {LevelFlag::kEndingSequence, {run_ending_sequence, run_ending_sequence_extra}},
};
constexpr GroupStep kFights[] = {
    {LevelFlag::kRzFight, {run_rz_fight, run_rz_fight_extra}},
    {LevelFlag::kTagteamFight, {run_tagteam_fight, run_tagteam_fight_extra}},
};

void run_steps(Frames& frames, std::span<const GroupStep> steps, Rooms rooms) {
    for (const GroupStep& step : steps) {
        if (flag(frames, step.gate)) step.roots[rooms](frames);
    }
}

void run_for_rooms(Frames& frames, Rooms rooms) {
    run_steps(frames, kStory, rooms);
    if (room_entry(frames)) {
        for (const GroupStep& fight : kFights) set_flag(frames, fight.gate, false);
    }
    run_steps(frames, kFights, rooms);
}

}  // namespace epilogue_dispatch_cpp

void run_special_sequences(Frames& frames) {
    using namespace epilogue_dispatch_cpp;
    run_for_rooms(frames, kHouseRoom);
}

void run_special_sequences_extra(Frames& frames) {
    using namespace epilogue_dispatch_cpp;
    run_for_rooms(frames, kExtraRooms);
}
