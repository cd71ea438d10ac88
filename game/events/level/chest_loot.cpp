// The loot tally of an opened chest: the area's counter and the game's,
// the percentage and its achievement, and the looted mark of the map cell.
#include <string>

#include "game/definitions/values/object103.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/map_cells.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"

namespace chest_loot_cpp {

constexpr double kLootPerChest = 2;
constexpr double kAllLootTotal = 150;
constexpr int kAchievementPercent = 100;
constexpr double kLooted = 1;

// The least mark: layer 2 of the cell above 0 is what the map reads as a
// reached landmark. The map's marks need no refresh here, since the pause
// map rebuilds them whenever it opens.
void mark_cell_looted(Frames& frames) {
    const Sprite& pc = player_controller(frames);
    const int cell = map_cell_at(frames, pc.exact_x, pc.exact_y);
    const bool closed_chest_here = first_instance_where(frames, kObject162List, [&](const Sprite& o) {
                                       return value(o, kObject162Kind) == kKindChest && o.get_frame() == 1 &&
                                              map_cell_at(frames, o.exact_x, o.exact_y) == cell;
                                   }) != nullptr;
    if (closed_chest_here) return;
    Array* map = first_array(frames, kMinimapList);
    if (map == nullptr) return;
    const MapPosition p = level_map_position(frames);
    map->set_double_3d(p.x, p.y, kMinimapState, kLooted);
}

void tally_chest_loot(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    mark_cell_looted(frames);
    const std::string area_loot = string(level_controller(frames), kLevelControllerStrArea) + "_loot";
    Hashtable& story = frames.progress();
    if (!story.has_key(area_loot)) return;
    story.add_double(area_loot, kLootPerChest);
    progress(frames).add(kAllLoot, kLootPerChest);
    set_global(frames, kGlobalScratch11,
               double_to_int(progress(frames).number(kAllLoot) / kAllLootTotal * 100));
    if (global(frames, kGlobalScratch11) >= kAchievementPercent) call_show_achievement_notice(frames, "BEAUCOUP_BOOTY");
}

}  // namespace chest_loot_cpp

void run_tally_chest_loot(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) chest_loot_cpp::tally_chest_loot(frames);
}
