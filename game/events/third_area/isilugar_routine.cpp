// The Inti fight's reinforcement drop: falling impacts across the arena.
#include "game/definitions/values/object70.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace isilugar_routine_cpp {

constexpr double kMostDrops = 2;
// While the first phase nears its end only one drop falls.
constexpr double kFirstPhaseEnd = 200;
// The first drop falls 212 from the arena's middle on the player's side and the second 424 further
// across, so a pair lands evenly, 212 to either side of the middle.
constexpr double kFirstDropInside = 212;
constexpr double kDropSpacing = 424;
constexpr double kDropY = 128;
constexpr double kDropFall = 160;

bool gates_open(Frames& frames) {
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kIntiFight}) &&
           working(frames).number(kIsilugar) == 1;
}

}  // namespace isilugar_routine_cpp

void run_isilugar_routine(Frames& frames) {
    using namespace isilugar_routine_cpp;
    using namespace inti;
    if (!gates_open(frames)) return;
    // Flyers already in the list count against the two drops: with one present a single drop
    // falls, and with two or more the count is zero or less and the loop below does not run.
    set_global(frames, kGlobalCounter, kMostDrops - frames.list(kFlyerList).instance_count());
    const double side = sign_of(kArenaMiddle - player_x(frames));
    set_global(frames, kGlobalScratch3, kArenaMiddle - kFirstDropInside * side);
    const bool first_phase_ending =
        working(frames).number(kIntiMode) == kFirstPhase && working(frames).number(kIntiHp) < kFirstPhaseEnd;
    // This only lowers a count of 2 to 1; a count already at 0 or below stays as it is.
    if (first_phase_ending && global(frames, kGlobalCounter) > 1) set_global(frames, kGlobalCounter, 1);
    const int drops = double_to_int(global(frames, kGlobalCounter));
    for (int i = 0; i < drops; ++i) {
        {
            NestedCallGuard kept(frames.params, 0);
            call_spawn_impact(frames, global(frames, kGlobalScratch3), kDropY, kDropFall, 1, 1);
        }
        // Stepping by the signed spacing carries the next drop over the middle, away from the
        // player's side.
        add_global(frames, kGlobalScratch3, kDropSpacing * side);
    }
}
