// Frame "START"'s save writer and the pieces of the save that both frames'
// writers run: the collection rows, the global objects by layer and the
// explored cells of the current area.
#include <string>

#include "game/definitions/values/object233.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object37.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"

namespace save_game_cpp {

constexpr int kCollectionCountColumn = 5;
constexpr int kCollectionMaxColumn = 6;

void save_map_status_start(Frames& frames) {
    if (flag(frames, StartFlag::kSharedRoutines)) save_area_map_status(frames);
}

constexpr SaveWriterFrame kStartWriter{true, kStartLayerHud, false, save_map_status_start};

}  // namespace save_game_cpp

void write_save_game(Frames& frames) { write_save(frames, save_game_cpp::kStartWriter); }

bool save_game_start_on(Frames& frames, double slot) {
    using namespace save_game_cpp;
    if (!flag(frames, StartFlag::kSharedRoutines)) return false;
    NestedCallGuard keep(frames.params, 1);
    frames.params.set_number(1, slot);
    frames.params.count = 1;
    set_global(frames, kGlobalCounter, 0);
    return write_save(frames, kStartWriter);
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
