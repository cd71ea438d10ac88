// Schematics: collectible blueprints that hop in place. Taking one records
// that the room's schematic is gone, marks the tweaks it teaches as known
// and its cell on the area map, counts the loot, and asks the pause menu
// for the found-item page, with a message when a tweak was known already.
// A schematic whose tweaks are partly known looks different from the start.
#include <string>

#include "game/definitions/values/object103.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object240.h"
#include "game/events/mechanics/children.h"
#include "game/events/vocabulary/map_cells.h"

namespace schematics_cpp {

constexpr int kTokenItem = 1;
// Tokens 2 to 5 each name a tweak; a number of 0 or less means that the place is unused.
constexpr int kTokenFirstTweak = 2;
constexpr int kTokenLastTweak = 5;
constexpr int kNoLootTweak = 28;

// The pick-up zone round the schematic.
constexpr int kReachX = 32;
constexpr int kReachAbove = 16;
constexpr int kReachBelow = 68;

// The phase restarts at 180 degrees, so a hop lasts half a second and only the upper half of the
// sine is used.
constexpr double kHopSpeed = 360;  // degrees per second
constexpr double kHopHeight = 16;
constexpr double kHalfHop = 180;
constexpr int kSparkleAbove = 40;

// The found-item page of the pause menu, and its messages.
constexpr double kFoundItemPage = 13;
constexpr double kNewTweakMessage = 3704;
constexpr double kKnownTweakMessage = 4154;
constexpr double kLootPerSchematic = 2;

// The key is built from area and room alone, so all schematics of a room share one record.
std::string room_record(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    return "schematic_" + string(controller, kLevelControllerStrArea) + "_" + string(controller, kLevelControllerStrRoom);
}

// A second key, the room record with "_null" added, switches the tweaks off: each_tweak_token then
// visits nothing, so none is looked up or marked, while the pick-up itself still goes on.
bool tweaks_ignored(Frames& frames) { return progress(frames).table().has_key(room_record(frames) + "_null"); }

// Needs at least one selected schematic, as the result is dereferenced unchecked.
FrameObject& first_schematic(Frames& frames) { return *mechanics_list(frames).first_selected(); }

// The tweak of the first schematic's token global value 0.
int tweak(Frames& frames) {
    return token_int(first_schematic(frames), double_to_int(global(frames, kGlobalCounter)));
}

bool known(Frames& frames, int t) {
    return !array_cell(first_array(frames, kTweakSalesList), kStockKnown, t).equals_int(0);
}

// Global value 0 counts the tokens of the tweaks, from its 1.
template <typename Fn>
void each_tweak_token(Frames& frames, Fn&& fn) {
    if (tweaks_ignored(frames)) {
        return;
    }
    // The loop variable only limits the number of passes; the token read comes from global value
    // 0. The caller must set that to 1 first, so that the passes read tokens 2, 3, 4 and 5, and
    // the callback must leave it alone.
    for (int token = kTokenFirstTweak; token <= kTokenLastTweak; ++token) {
        add_global(frames, kGlobalCounter, 1);
        fn(tweak(frames));
    }
}

void check_known_tweaks(Frames& frames) {
    each_tweak_token(frames, [&](int t) {
        // One known tweak is enough. The tweaks are read from the first schematic, but the look
        // changes for every selected one.
        if (t > 0 && known(frames, t)) {
            each_selected(mechanics_list(frames), [](Sprite& s) { s.set_animation("Schematic 2"); });
        }
    });
}

void count_schematic_loot(Frames& frames) {
    const std::string area_loot = string(level_controller(frames), kLevelControllerStrArea) + "_loot";
    Hashtable& story = progress(frames).table();
    // An area without a loot entry is not counted, and no entry is created for it here.
    if (!story.has_key(area_loot)) {
        return;
    }
    // Called after the schematics are destroyed, so it relies on them still being selected. The
    // amount is added once, however many pass the test, to the area's count and to the overall
    // one.
    narrow(frames, kObject162List, [](const FrameObject& s) { return token_int(s, kTokenFirstTweak) != kNoLootTweak; },
           [&] {
               story.add_double(area_loot, kLootPerSchematic);
               progress(frames).add(kAllSchematics, kLootPerSchematic);
           });
}

void take_schematic(Frames& frames) {
    each_tweak_token(frames, [&](int t) {
        if (t <= 0) {
            return;
        }
        // This test has to come before the marking below, or each new tweak would look known
        // already. A single known tweak replaces the message that pick_up stored, even if the
        // others are new.
        if (known(frames, t)) {
            working(frames).set(kGotElse2, kKnownTweakMessage);
        }
        if (!known(frames, t)) {
            Array* tweaks = first_array(frames, kTweakSalesList);
            set_array_cell(tweaks, kStockInStore, t, 1);
            set_array_cell(tweaks, kStockKnown, t, 1);
        }
    });
    // Without a map array the cell is skipped and the rest of the pick-up still happens.
    if (Array* map = first_array(frames, kMinimapList)) {
        const MapPosition p = level_map_position(frames);
        map->set_double_3d(p.x, p.y, kMinimapState, 1);
    }
    call_play_sound_all_object162(frames, 34, 3, 0, -8);
    each_selected(mechanics_list(frames), [](FrameObject& s) { s.destroy(); });
    count_schematic_loot(frames);
}

// The zone is measured from the first schematic where the last hop left it, so it moves up and
// down with the hop. Entering it takes all the selected schematics.
void pick_up(Frames& frames) {
    const FrameObject& s = first_schematic(frames);
    const Sprite& player = player_controller(frames);
    if (!in_range(player.x, s.x - kReachX, s.x + kReachX) ||
        !in_range(player.y, s.get_box_edge(1) - kReachAbove, s.y + kReachBelow)) {
        return;
    }
    progress(frames).table().insert_double(room_record(frames), 1);
    const Store work = working(frames);
    // Both entries are cleared first so that nothing from an earlier find remains. The new-tweak
    // message must be stored before take_schematic, which may replace it.
    work.remove(kGotElse1);
    work.remove(kGotElse2);
    work.insert(kGotElse1, token_int(s, kTokenItem));
    work.insert(kGotElse2, kNewTweakMessage);
    work.insert(kNewPause, kFoundItemPage);
    // Starting value for each_tweak_token, which adds 1 before each read.
    set_global(frames, kGlobalCounter, 1);
    take_schematic(frames);
}

}  // namespace schematics_cpp

void update_schematics(Frames& frames) {
    using namespace schematics_cpp;
    ObjectList& schematics = mechanics_list(frames);
    // Checked once for each schematic, and before pick_up, which would itself make the tweaks
    // known.
    narrow(frames, kObject162List, value_equals(kObject162SchematicChecked, 0), [&] {
        each_selected(schematics, [](FrameObject& s) { set_value(s, kObject162SchematicChecked, 1); });
        set_global(frames, kGlobalCounter, 1);
        check_known_tweaks(frames);
    });
    pick_up(frames);
    // A rest height of 0 means not stored yet. It has to be taken before the first hop moves the
    // schematic.
    narrow_each(frames, kObject162List, value_equals(kObject162SchematicRestY, 0),
                [](FrameObject& s) { set_value(s, kObject162SchematicRestY, s.y); });
    each_selected(schematics, [](FrameObject& s) {
        s.set_y(value(s, kObject162SchematicRestY));
        add_value(s, kObject162SchematicPhase, kHopSpeed * frame_delta);
        // Phase 30 lifts the schematic 8 pixels above its rest height, and phase 90 the full 16.
        s.set_y(value(s, kObject162SchematicRestY) - sin_degrees(value(s, kObject162SchematicPhase)) * kHopHeight);
    });
    narrow(frames, kObject162List, [](const FrameObject& s) { return value(s, kObject162SchematicPhase) >= kHalfHop; },
           [&] {
               // Taking off 180 keeps the overshoot, so 183 goes on from 3 and the hops stay
               // evenly timed.
               each_selected(schematics, [](FrameObject& s) { add_value(s, kObject162SchematicPhase, -kHalfHop); });
               // Only the first schematic that landed in this tick gets the effect.
               const FrameObject& first = *schematics.first_selected();
               call_spawn_effects_all_object162(frames, kBackLayerName, first.x, first.y - kSparkleAbove,
                                                "AnimFrame,7,Width*,0.35,Height*,0.35,#Resize,50,#SubOpacity,350");
           });
}
