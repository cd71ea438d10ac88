/*
 * Gathers the state of the game from sprites, globals and arrays into the progress store, then
 * saves that store to a file. Both frames run the same body, write_save, and a SaveWriterFrame
 * holds what differs between them. The steps pass rows, columns and sums to each other through
 * global values, so the row and cell helpers rely on their callers to set those counters. A New
 * Game+ save goes through build_new_game_plus_progress, which clears the store and comes back here
 * through restore_kept_progress_keys.
 */
#include <ctime>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object37.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"

namespace save_writer_cpp {

// Global values of the writer.
constexpr int kStatusGlobals[] = {12, 13, 14, 34, 16, 17};
// The order matters: prepare_new_game_plus joins these three values into one text, and
// build_new_game_plus_progress takes items 1 to 3 of it back as the same three keys.
constexpr StoreKey kStackSlots[] = {store_key("stackslot1"), store_key("stackslot2"), store_key("stackslot3")};

// The keys of the player's state that every save writes afresh, removed
// first so that the inserts that follow add them.
constexpr StoreKey kRefreshedKeys[] = {
    kPosition,   kCharacter1, kCharacter2,      kMinimap,
    kFolder,     kFile,       kFacing,          kMapX,
    kMapY,       kDefense,    kGunpower,        kCooldown,
    kDeaths,     kKeysHeld,       kNewSong,         kAutoplay,
    store_key("panwidth"),   kDifficulty, kStatus,          kTime,
    kCollection, kGunUsed,   kPowerups,        kIdle,
    kCollectSize, kQuads,     store_key("globalobjectsz1"), store_key("globalobjectsz2"),
    store_key("globalobjectsz3"), kTweakPercent,
};

// Where a number key of the player's state comes from.
enum class Source { kPlayerController, kLevelController, kPlayerSprite, kOverlay141, kReference, kGlobal };

// For kGlobal the index is the number of a global value; for the other sources it is the number of
// a value on the object that source_object returns.
struct NumberKey {
    StoreKey key;
    Source source;
    int index;
};
// Texts come from an object's strings only: insert_texts has no case for globals, so a row with
// kGlobal here would read the reference object.
struct TextKey {
    StoreKey key;
    Source source;
    int index;
};

// In the order they are written, texts and numbers apart as they come.
constexpr NumberKey kStateNumbers1[] = {
    {kCharacter1, Source::kPlayerController, kMotherCharacter},
    {kCharacter2, Source::kPlayerController, kMotherCharacter2},
    {kMinimap, Source::kLevelController, kLevelControllerOnMap},
};
constexpr TextKey kStateTexts[] = {
    {kFolder, Source::kLevelController, kLevelControllerStrArea},
    {kFile, Source::kLevelController, kLevelControllerStrRoom},
};
constexpr NumberKey kStateNumbers2[] = {
    {kMapX, Source::kLevelController, kLevelControllerMapX},
    {kMapY, Source::kLevelController, kLevelControllerMapY},
    {kIdle, Source::kPlayerSprite, kRobinIdle},
    {kGunUsed, Source::kOverlay141, kOverlayGunUsed},
    {kFacing, Source::kPlayerController, kMotherDirection},
    {kDefense, Source::kGlobal, 32},
    {kGunpower, Source::kGlobal, 35},
    {kCooldown, Source::kGlobal, 42},
    {kDeaths, Source::kGlobal, 17},
    {kKeysHeld, Source::kReference, kReferenceKeys},
};
constexpr TextKey kSongTexts[] = {
    {kNewSong, Source::kReference, kReferenceStrSongRequest},
    {kAutoplay, Source::kReference, kReferenceStrAutoplay},
};
constexpr NumberKey kStateNumbers3[] = {
    {store_key("panwidth"), Source::kGlobal, 4},
    {kDifficulty, Source::kGlobal, 76},
};

// kGlobal has no object of its own and falls to the reference object; source_number answers it
// before it gets here.
Sprite& source_object(Frames& frames, Source source) {
    switch (source) {
        case Source::kPlayerController:
            return player_controller(frames);
        case Source::kLevelController:
            return level_controller(frames);
        case Source::kPlayerSprite:
            return player_sprite(frames);
        case Source::kOverlay141:
            return first_sprite(frames, kOverlay141List);
        case Source::kReference:
        case Source::kGlobal:
            break;
    }
    return reference_object(frames);
}

double source_number(Frames& frames, const NumberKey& k) {
    return k.source == Source::kGlobal ? global(frames, k.index) : value(source_object(frames, k.source), k.index);
}

template <typename Keys>
void insert_numbers(Frames& frames, const Keys& keys) {
    for (const NumberKey& k : keys) progress(frames).insert(k.key, source_number(frames, k));
}

template <typename Keys>
void insert_texts(Frames& frames, const Keys& keys) {
    for (const TextKey& k : keys) progress(frames).insert_text(k.key, string(source_object(frames, k.source), k.index));
}

// Six numbers, each with a comma after it, put the closing text at item 7. load_slot depends on
// those places: it reads item 7 as the place and items 3, 2 and 1 into the three columns from
// kSummaryHours on. A number added or moved here would shift the slot summaries.
std::string status_text(Frames& frames) {
    std::string text;
    for (int k : kStatusGlobals) text += number_to_string(global(frames, k)) + ",";
    return text + global_string(frames, kGlobalStrStatusText);
}

std::string local_time_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return format_save_time(local.tm_hour, local.tm_min, local.tm_sec);
}

int row_count(Frames& frames, int list) {
    const Array* array = first_array(frames, list);
    return array == nullptr ? 0 : array->y_size;
}

void write_player_state(Frames& frames) {
    Store p = progress(frames);
    const Sprite& controller = player_controller(frames);
    // position_in_room accepts exactly two plain decimal coordinates, such as "1216,1312"; a save
    // with any other text here is shown as an empty slot.
    p.insert_text(kPosition,
                  number_to_string(controller.exact_x) + "," + number_to_string(controller.exact_y));
    insert_numbers(frames, kStateNumbers1);
    insert_texts(frames, kStateTexts);
    insert_numbers(frames, kStateNumbers2);
    insert_texts(frames, kSongTexts);
    insert_numbers(frames, kStateNumbers3);
    p.insert_text(kStatus, status_text(frames));
    p.insert_text(kTime, local_time_text());
    // Only the row count goes in now; append_collection_row adds to it later in the same save. Two
    // rows with counts 3 and 0 and maximums 10 and 5 end as "2,3+10,0+5".
    p.insert_text(kCollectSize, int_to_string(row_count(frames, kCollectionList)));
    p.insert_text(kCollection, collection_save_text(frames));
    p.insert_text(kPowerups, "");
}

// A New Game+ start keeps the stack slots and the listed keys only.
void prepare_new_game_plus(Frames& frames) {
    // build_new_game_plus_progress appends schematic keys to whatever this value holds, and the
    // keys listed in it are put back as kept, so it has to start empty.
    global_value(frames, kGlobalValueScratch24).set_string("");
    std::string slots;
    for (StoreKey k : kStackSlots) {
        if (!slots.empty()) slots += ",";
        slots += number_to_string(progress(frames).number(k));
    }
    // Slots 4, 7 and 12 travel as "4,7,12". They have to be read before the next call, which
    // clears the store.
    global_value(frames, kGlobalValueScratch27).set_string(slots);
    build_new_game_plus_progress(frames);
}

// The key of a tweak row: its prefix and the row's number text.
std::string row_key(const char* prefix, double row) { return prefix + number_to_string(row); }

// The old entry goes first, as with kRefreshedKeys, so that the insert adds the cell as a new one.
void replace_with_cell(Frames& frames, const std::string& key, const Value& cell) {
    Hashtable& table = progress(frames).table();
    table.remove(key);
    table.insert_value(key, cell);
}

bool write_file(Frames& frames, const std::string& path) { return progress(frames).table().save(path); }

// The player sprite whose "quads" a save records: frame "Level" looks at its
// first sprite only, frame "START" at the first of all that is not a quad
// part; none when that sprite is one.
const Sprite* quads_source(Frames& frames, const SaveWriterFrame& frame) {
    if (!frame.quads_from_any_sprite) {
        const Sprite& player = player_sprite(frames);
        return value(player, kRobinQuadActive) == 0.0 ? &player : nullptr;
    }
    return first_instance_where(frames, kRobinList,
                                [](const FrameObject& o) { return value(o, kRobinQuadActive) == 0.0; });
}

// Unlike the START writer, this one also sets kGlobalLastSlot after a save to a numbered slot.
constexpr SaveWriterFrame kLevelWriter{false, kLayerHud, true, [](Frames& f) { call_routine(f, kLoadMapStatus); }};

}  // namespace save_writer_cpp

// Column 4 of rows 1 to 8, with commas between the cells and none at the end. The number of rows
// is fixed, whatever the size of the array.
std::string collection_save_text(Frames& frames) {
    const Array* collection = first_array(frames, kCollectionList);
    std::string text;
    for (int row = 1; row <= 8; ++row) {
        if (row > 1) text += ",";
        text += array_cell_text(collection, 4, row);
    }
    return text;
}

// 9, 5 and 7 give "09:05.07, "; the closing comma and space are part of the text.
std::string format_save_time(int hour, int minute, int second) {
    return pad_with_zeros(int_to_string(hour), 2) + ":" + pad_with_zeros(int_to_string(minute), 2) + "." +
           pad_with_zeros(int_to_string(second), 2) + ", ";
}

void run_save_game_level(Frames& frames) {
    if (!flag(frames, LevelFlag::kSharedRoutines)) return;
    set_global(frames, kGlobalCounter, 0);
    save_game_level(frames);
}

void save_game_level(Frames& frames) { write_save(frames, save_writer_cpp::kLevelWriter); }

bool save_game_level_on(Frames& frames, double slot) {
    using namespace save_writer_cpp;
    if (!flag(frames, LevelFlag::kSharedRoutines)) return false;
    return write_save_on_slot(frames, slot, kLevelWriter);
}

// write_save takes the slot from parameter 1, so it is placed there for the call. A slot above 0
// names a numbered file and one below 0 the "point" file; 0 refreshes the store, writes no file
// and still returns true.
bool write_save_on_slot(Frames& frames, double slot, const SaveWriterFrame& frame) {
    NestedCallGuard keep(frames.params, 1);
    frames.params.set_number(1, slot);
    frames.params.count = 1;
    set_global(frames, kGlobalCounter, 0);
    return write_save(frames, frame);
}

std::string saved_game_path(double slot) {
    return make_base_path() + (slot > 0 ? "data\\save" + number_to_string(slot) : std::string("data\\point"));
}

// Area "house" and room "29+" give "./data\lvl\house\29+.lvl".
std::string area_folder(const std::string& area) { return "./data\\lvl\\" + area + "\\"; }
std::string room_file_path(const std::string& area, const std::string& room) {
    return area_folder(area) + room + ".lvl";
}

bool write_save(Frames& frames, const SaveWriterFrame& frame) {
    using namespace save_writer_cpp;
    Store p = progress(frames);
    for (StoreKey k : kRefreshedKeys) p.remove(k);
    const bool new_game_plus = working(frames).has(kNewGamePlus);
    if (!new_game_plus) write_player_state(frames);
    // The stack slots are not among the keys just removed, so they can still be read here. This
    // has to come before the tweak steps: it clears the store, which would wipe out what they
    // write.
    if (new_game_plus) prepare_new_game_plus(frames);

    // sum_tweak_cells steps this row counter before it reads, so a start of 1 makes row 2 the
    // first row summed.
    set_global(frames, kGlobalScratch19, 1);
    set_global(frames, kGlobalScratch43, 0);
    store_tweak_percent(frames);
    // With no source sprite the save has no kQuads, as the old entry was removed above.
    if (const Sprite* player = quads_source(frames, frame)) progress(frames).insert(kQuads, value(*player, kRobinQuadNo));

    set_global(frames, kGlobalCounter, 0);
    for (int i = row_count(frames, kTweakList); i > 0; --i) {
        add_global(frames, kGlobalCounter, 1);
        store_tweak_ownership(frames);
    }
    set_global(frames, kGlobalCounter, 0);
    for (int i = row_count(frames, kTweakSalesList); i > 0; --i) {
        add_global(frames, kGlobalCounter, 1);
        // The column counter has to restart for each row, since store_tweak_sales can leave it at
        // 5.
        set_global(frames, kGlobalScratch3, 0);
        store_tweak_sales(frames);
    }
    set_global(frames, kGlobalCounter, 0);
    // New Game+ skips these rows: build_new_game_plus_progress has already written kCollectSize as
    // the row count alone.
    if (!new_game_plus) {
        for (int i = row_count(frames, kCollectionList); i > 0; --i) {
            add_global(frames, kGlobalCounter, 1);
            append_collection_row(frames);
        }
    }
    set_global(frames, kGlobalCounter, 0);
    if (!new_game_plus) {
        const Array* layers = first_array(frames, kScratchTableList);
        // The loop does not step the counter because store_global_objects_layer does so itself.
        for (int i = layers == nullptr ? 0 : layers->z_size; i > 0; --i) store_global_objects_layer(frames);
        NestedCallGuard keep(frames.params, 1);
        frames.params.count = 0;
        frame.save_map_status(frames);
    }

    const double slot = frames.params.number(1);
    if (slot > 0) {
        // The store's save replaces the file only once all of it is written,
        // so a failed save leaves the slot's previous file whole; the game
        // then goes on as if this save had not been asked for.
        if (!write_file(frames, saved_game_path(slot))) return false;
        set_global(frames, kGlobalSaveSlot, slot);
        if (frame.keeps_last_slot) set_global(frames, kGlobalLastSlot, slot);
    }
    // A checkpoint save sets the current slot to -1 and asks for the notice only once its file is
    // written.
    if (slot < 0) {
        if (!write_file(frames, saved_game_path(slot))) return false;
        set_global(frames, kGlobalSaveSlot, -1);
        ensure_checkpoint_notice(frames, frame.notice_layer);
    }
    return true;
}

// Adds column 1 of the next 14 rows to the sum in kGlobalScratch43; with the start that write_save
// sets, these are rows 2 to 15.
void sum_tweak_cells(Frames& frames) {
    using namespace save_writer_cpp;
    const Array* tweaks = first_array(frames, kTweakList);
    for (int i = 0; i < 14; ++i) {
        add_global(frames, kGlobalScratch19, 1);
        const int row = double_to_int(global(frames, kGlobalScratch19));
        add_global(frames, kGlobalScratch43, array_cell(tweaks, 1, row).get_number());
    }
}

void store_tweak_percent(Frames& frames) {
    using namespace save_writer_cpp;
    sum_tweak_cells(frames);
    // A sum of 13 gives 13 / 26 * 100 = 50. load_slot averages the stored number with the loot
    // percentage to get a slot's completion.
    const float percent = static_cast<float>(global(frames, kGlobalScratch43)) / 26.0f * 100.0f;
    progress(frames).insert(kTweakPercent, double_to_int(percent));
}

// The row number is part of the key, so the order of the tweak rows matters: load_slot reads
// "tweak_own_16" and "tweak_own_17" to decide whether a slot is finished.
void store_tweak_ownership(Frames& frames) {
    using namespace save_writer_cpp;
    const double row = global(frames, kGlobalCounter);
    const Array* tweaks = first_array(frames, kTweakList);
    replace_with_cell(frames, row_key("tweak_own_", row), array_cell(tweaks, 1, double_to_int(row)));
    replace_with_cell(frames, row_key("tweak_equip_", row), array_cell(tweaks, 4, double_to_int(row)));
}

void store_tweak_sales(Frames& frames) {
    using namespace save_writer_cpp;
    const double row = global(frames, kGlobalCounter);
    // A row whose first cell is not above 0 leaves before the remove, so its key in the store
    // stays as it was.
    if (!array_cell(first_array(frames, kTweakSalesList), 1, double_to_int(row)).greater_than_int(0)) return;
    Hashtable& table = progress(frames).table();
    const std::string key = row_key("tweak_sales_", row);
    table.remove(key);
    table.insert_string(key, "");
    for (int i = 0; i < 5; ++i) {
        add_global(frames, kGlobalScratch3, 1);
        append_tweak_sale_cell(frames);
    }
}

// Adds one cell and a comma to the row's text, from the column in kGlobalScratch3. After five
// calls, cells 2, 0, 1, 0 and 4 read "2,0,1,0,4,".
void append_tweak_sale_cell(Frames& frames) {
    using namespace save_writer_cpp;
    const double row = global(frames, kGlobalCounter);
    const Value& cell = array_cell(first_array(frames, kTweakSalesList), double_to_int(global(frames, kGlobalScratch3)),
                                   double_to_int(row));
    Hashtable& table = progress(frames).table();
    const std::string key = row_key("tweak_sales_", row);
    table.set_string(key, table.get_value(key).to_string() + cell.to_string() + ",");
}

void restore_kept_progress_keys(Frames& frames) {
    using namespace save_writer_cpp;
    // Read once, in order, however many keys it lists.
    const std::string list = global_value(frames, kGlobalValueScratch24).to_string();
    // Each kept key has a comma after it, so the list ends in an empty item that is no key:
    // "schematic_a,schematic_b," counts as 3 and gives 2.
    const int kept = count_tokens(list, token_delimiter) - 1;
    if (kept <= 0) return;
    TokenCursor keys(list, token_delimiter);
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < kept; ++i) restore_kept_progress_key(frames, keys);
}

// Items are numbered from 1, so the counter is stepped before the read. The key comes back with
// the value 1, whatever it held before the store was cleared.
void restore_kept_progress_key(Frames& frames, TokenCursor& keys) {
    using namespace save_writer_cpp;
    add_global(frames, kGlobalCounter, 1);
    const std::string key = keys.token(double_to_int(global(frames, kGlobalCounter)));
    progress(frames).table().insert_double(key, 1);
}

// One checkpoint notice at a time among the listed HUD items.
void ensure_checkpoint_notice(Frames& frames, int layer) {
    using namespace save_writer_cpp;
    // From here the counter is a found mark: 0 means that no checkpoint item is listed yet.
    set_global(frames, kGlobalCounter, 0);
    narrow(
        frames, kHudItemList, [](const Sprite& item) { return value(item, kHudItemKind) == kHudKindCheckpoint; },
        [&] { set_global(frames, kGlobalCounter, 1); });
    if (global(frames, kGlobalCounter) != 0.0) return;
    Sprite* notice = create_object_220(-200, 0);
    frames.add_instance(notice, layer);
    // The search above looks for this kind, so without it the next checkpoint would add a second
    // notice.
    set_value(*notice, kHudItemKind, kHudKindCheckpoint);
}
