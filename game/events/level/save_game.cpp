// Frame "START"'s save writer and the pieces of the save that both frames'
// writers run: the collection rows, the global objects by layer and the
// explored cells of the current area.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/definitions/values/object233.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object37.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"

namespace save_game_cpp {

constexpr int kCollectionCountColumn = 5;
constexpr int kCollectionMaxColumn = 6;

void save_map_status_start(Frames& frames) {
    if (flag(frames, StartFlag::kSharedRoutines)) save_area_map_status(frames);
}

constexpr SaveWriterFrame kStartWriter{true, kStartLayerHud, false, save_map_status_start};

constexpr int kStackSlotLowest = 1;
constexpr int kStackSlotHighest = 50;
constexpr double kNewGamePlusSlots = 3;
constexpr const char* kNewGamePlusStatus = "0,0,0,0,0,0,4150";
constexpr std::string_view kSchematicPrefix = "schematic_";

// Every schematic the player collected stays collected in the new game
// plus: each schematic mark of the store joins the carry-over list once
// (the store's keys are unique, and the walk visits each once). The list
// grows in place, not copied whole for each mark.
bool keep_schematic_mark(std::string& kept, const std::string& key) {
    if (key.compare(0, kSchematicPrefix.size(), kSchematicPrefix) != 0) return false;
    kept += key;
    kept += ",";
    return true;
}

}  // namespace save_game_cpp

void build_new_game_plus_progress(Frames& frames) {
    using namespace save_game_cpp;
    Hashtable& store = frames.progress();
    std::vector<std::string> keys;
    for (const auto& entry : store.get_entries()) keys.push_back(entry.first);
    Value& kept_list = global_value(frames, kGlobalValueScratch24);
    std::string kept = kept_list.to_string();
    bool any_kept = false;
    for (const std::string& key : keys) any_kept = keep_schematic_mark(kept, key) || any_kept;
    if (any_kept) kept_list.set_string(kept);
    store.clear();
    const Store p = progress(frames);
    const std::string slots = global_value(frames, kGlobalValueScratch27).to_string();
    const auto slot_item = [&](int n) {
        return std::clamp(string_to_int(get_token(slots, n, token_delimiter)), kStackSlotLowest, kStackSlotHighest);
    };
    p.insert_text(kPosition, "1216,1312");
    p.insert_text(kFolder, "house");
    p.insert(kDifficulty, global(frames, kGlobalDifficulty));
    p.insert_text(kFile, "29+");
    p.insert(kPlayingNewGamePlus, 1);
    p.insert(kStackSlots, kNewGamePlusSlots);
    p.insert(kStackActive, kNewGamePlusSlots);
    p.insert(store_key("stackslotswas"), p.number(kStackSlots));
    p.insert(store_key("stackslot1"), slot_item(1));
    p.insert(store_key("stackslot2"), slot_item(2));
    p.insert(store_key("stackslot3"), slot_item(3));
    p.insert(kStackCharge, 0);
    p.insert(kTweakFill, 0);
    p.insert(kLastSaveSlotKey, frames.params.number(1));
    p.insert_text(kStatus, kNewGamePlusStatus);
    const Array* collection = first_array(frames, kCollectionList);
    p.insert_text(kCollectSize, int_to_string(collection == nullptr ? 0 : collection->y_size));
    p.insert_text(kCollection, collection_save_text(frames));
    restore_kept_progress_keys(frames);
}

void write_save_game(Frames& frames) { write_save(frames, save_game_cpp::kStartWriter); }

bool save_game_start_on(Frames& frames, double slot) {
    using namespace save_game_cpp;
    if (!flag(frames, StartFlag::kSharedRoutines)) return false;
    return write_save_on_slot(frames, slot, kStartWriter);
}

// Row global 0 of the collection joins "collectsize" as ",count+max".
void append_collection_row(Frames& frames) {
    using namespace save_game_cpp;
    const Array* collection = first_array(frames, kCollectionList);
    const int row = double_to_int(global(frames, kGlobalCounter));
    const Store p = progress(frames);
    p.set_text(kCollectSize, p.text(kCollectSize) + "," + array_cell_text(collection, kCollectionCountColumn, row) + "+" +
                                 array_cell_text(collection, kCollectionMaxColumn, row));
}

// The next layer of the global objects (global 0 counts the layers) as one
// text: each cell followed by a backslash, each row by a comma.
void store_global_objects_layer(Frames& frames) {
    add_global(frames, kGlobalCounter, 1);
    const double z = global(frames, kGlobalCounter);
    Value& key = global_value(frames, kGlobalValueScratch24);
    key.set_string("globalobjectsZ" + number_to_string(z));
    Hashtable& store = frames.progress();
    store.insert_string(key.text(), "");
    const Array* table = first_array(frames, kScratchTableList);
    if (table == nullptr) return;
    std::string text = store.get_value(key.text()).to_string();
    set_global(frames, kGlobalScratch3, 0);
    for (int y = 0; y < table->y_size; ++y) {
        add_global(frames, kGlobalScratch3, 1);
        set_global(frames, kGlobalScratch7, 0);
        for (int x = 0; x < table->x_size; ++x) {
            add_global(frames, kGlobalScratch7, 1);
            text += table->get_3d(double_to_int(global(frames, kGlobalScratch7)),
                                  double_to_int(global(frames, kGlobalScratch3)), double_to_int(z))
                        .to_string() +
                    "\\";
        }
        text += ",";
    }
    store.set_string(key.text(), text);
}

void save_area_map_status(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    if (value(controller, kLevelControllerOnMap) != 1.0) return;
    Hashtable& store = frames.progress();
    const std::string key = string(controller, kLevelControllerStrArea) + "_map";
    store.insert_string(key, "");
    store.set_string(key, "");
    set_global(frames, kGlobalScratch3, 0);
    set_global(frames, kGlobalScratch11, 0);
    save_area_map_cells(frames);
}
