// A saved game put back from the progress store once the save file is
// loaded: the player's numbers into the global values and the player's
// objects, the collections, tweaks, stock and carried objects into their
// tables (on every tick of the row stage, each time the same), and the
// party's characters once the player stands at the saved position.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "runtime/log.h"
#include "runtime/text.h"

namespace saved_state_cpp {

constexpr int kCollectionRows = 8;
// Columns of the collection table.
constexpr int kCollectionRow = 3;
constexpr int kCollected = 4;
constexpr int kCollectedPowerups = 9;
constexpr int kCollectSizeFirst = 5;
constexpr int kCollectSizeSecond = 6;
constexpr int kTweakSalesColumns = 5;

int token_int(const std::string& text, int n) { return string_to_int(get_token_default(text, n)); }

std::string indexed_key(const char* prefix, double i) { return prefix + number_to_string(i); }

// The collection table gets as many rows as the save's "collectsize" counts;
// a damaged count below 0 reads as 0, and one the table cannot hold leaves
// it as it was.
void resize_collection_table(Frames& frames, int rows) {
    Array& table = collection_table(frames);
    const std::uint64_t wanted = static_cast<std::uint64_t>(std::max(rows, 0));
    const std::uint64_t cells = wanted * static_cast<std::uint64_t>(table.x_size) *
                                static_cast<std::uint64_t>(table.z_size);
    if (cells > Array::kMaxLoadedCells) {
        log_line("Saved collection size too large: ", rows);
        return;
    }
    table.resize(static_cast<unsigned>(table.x_size), static_cast<unsigned>(wanted),
                 static_cast<unsigned>(table.z_size));
}

void restore_collection_row(Frames& frames) {
    add_global(frames, kGlobalCounter, 1);
    const int i = double_to_int(global(frames, kGlobalCounter));
    Array& table = collection_table(frames);
    Store p = progress(frames);
    table.set_int_2d(kCollectionRow, i, i);
    table.set_int_2d(kCollected, i, token_int(p.text(kCollection), i));
    table.set_int_2d(kCollectedPowerups, i, token_int(p.text(kPowerups), i));
}

void restore_tweak_row(Frames& frames) {
    add_global(frames, kGlobalCounter, 1);
    const double i = global(frames, kGlobalCounter);
    const Hashtable& p = frames.progress();
    Array& table = tweak_table(frames);
    table.set_int_2d(kTweakOwned, double_to_int(i), double_to_int(p.get_number(indexed_key("tweak_own_", i))));
    table.set_int_2d(kTweakEquipped, double_to_int(i), double_to_int(p.get_number(indexed_key("tweak_equip_", i))));
}

void restore_tweak_sales_row(Frames& frames) {
    const double i = global(frames, kGlobalCounter);
    const std::string sales = frames.progress().get_value(indexed_key("tweak_sales_", i)).get_string();
    for (int j = 0; j < kTweakSalesColumns; ++j) {
        add_global(frames, kGlobalScratch3, 1);
        const int column = double_to_int(global(frames, kGlobalScratch3));
        tweak_sales_table(frames).set_int_2d(column, double_to_int(i), token_int(sales, column));
    }
}

// Token 1 of "collectsize" is the row count; token i + 1 is row i, "a+b",
// read through the cursor over the whole text.
void restore_collect_size_row(Frames& frames, TokenCursor& sizes) {
    add_global(frames, kGlobalCounter, 1);
    const int i = double_to_int(global(frames, kGlobalCounter));
    const std::string size = sizes.token(i + 1);
    Array& table = collection_table(frames);
    table.set_int_2d(kCollectSizeFirst, i, string_to_int(get_token(size, 1, "+")));
    table.set_int_2d(kCollectSizeSecond, i, string_to_int(get_token(size, 2, "+")));
}

// Row y of layer z, read through the cursor over the layer's rows: the
// cells of the row are separated by "\"; an empty cell keeps what the
// table holds.
void restore_global_objects_row(Frames& frames, TokenCursor& layer) {
    Array& table = global_objects(frames);
    const int y = double_to_int(global(frames, kGlobalScratch3));
    const int z = double_to_int(global(frames, kGlobalCounter));
    const std::string row = layer.token(y);
    TokenCursor cells(row, "\\");
    for (int i = 0; i < table.x_size; ++i) {
        add_global(frames, kGlobalScratch7, 1);
        const int x = double_to_int(global(frames, kGlobalScratch7));
        const std::string text = cells.token(x);
        Value& cell = global_value(frames, kGlobalValueScratch27);
        cell.set_string(text);
        if (!text.empty()) table.set_value_3d(x, y, z, cell);
    }
}

void restore_global_objects_layer(Frames& frames) {
    add_global(frames, kGlobalCounter, 1);
    global_value(frames, kGlobalValueScratch24).set_string(indexed_key("globalobjectsZ", global(frames, kGlobalCounter)));
    set_global(frames, kGlobalScratch3, 0);
    // Read once for all its rows, not copied for each.
    const std::string layer =
        frames.progress().get_value_by_value(global_value(frames, kGlobalValueScratch24)).get_string();
    TokenCursor layer_rows(layer, ",");
    const int rows = global_objects(frames).y_size;
    for (int i = 0; i < rows; ++i) {
        add_global(frames, kGlobalScratch3, 1);
        set_global(frames, kGlobalScratch7, 0);
        restore_global_objects_row(frames, layer_rows);
    }
}

}  // namespace saved_state_cpp

void restore_saved_state(Frames& frames) {
    using namespace saved_state_cpp;
    Store p = progress(frames);
    const std::string status = p.text(kStatus);
    set_global(frames, kGlobal34, token_int(status, 4));
    set_global(frames, kGlobalEnemyDeaths, token_int(status, 5));
    set_global(frames, kGlobalPlayerDeaths, token_int(status, 6));
    set_global_string(frames, kGlobalStrStatusText, int_to_string(token_int(status, 7)));
    set_global(frames, kGlobal32, p.number(kDefense));
    set_global(frames, kGlobal35, p.number(kGunpower));
    set_global(frames, kGlobalCooldown, p.number(kCooldown));
    set_global(frames, kGlobalScratch43, p.number(kExpertise));
    set_global(frames, kGlobalDifficulty, p.number(kDifficulty));
    p.set(kRouletteMode, 0);

    set_value(player_sprite(frames), kRobinIdle, p.number(kIdle));
    set_value(player_sprite(frames), kRobinQuadNo, p.number(kQuads));
    set_value(first_sprite(frames, kOverlay141List), kOverlayGunUsed, p.number(kGunUsed));
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceKeys, p.number(kKeysHeld));
    set_string(reference, kReferenceStrSongRequest, p.text(kNewSong));
    set_string(reference, kReferenceStrAutoplay, p.text(kAutoplay));
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerOnMap, p.number(kMinimap));
    set_value(controller, kLevelControllerMapX, p.number(kMapX));
    set_value(controller, kLevelControllerMapY, p.number(kMapY));

    resize_collection_table(frames, token_int(p.text(kCollectSize), 1));
    if (global(frames, kGlobalClearedAtRoomStart) == 0) {
        set_global(frames, kGlobalPlayerDeaths, p.number(kDeaths));
        set_global(frames, kGlobalPlaySeconds, token_int(status, 1));
        set_global(frames, kGlobalPlayMinutes, token_int(status, 2));
        set_global(frames, kGlobalPlayHours, token_int(status, 3));
    }
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < kCollectionRows; ++i) restore_collection_row(frames);
    frames.params.count = 0;
    run_fill_table_array(frames);

    set_global(frames, kGlobalCounter, 0);
    for (int i = tweak_table(frames).y_size; i > 0; --i) restore_tweak_row(frames);
    set_global(frames, kGlobalCounter, 0);
    for (int i = tweak_sales_table(frames).y_size; i > 0; --i) {
        add_global(frames, kGlobalCounter, 1);
        set_global(frames, kGlobalScratch3, 0);
        restore_tweak_sales_row(frames);
    }
    set_global(frames, kGlobalCounter, 0);
    const std::string sizes = p.text(kCollectSize);
    TokenCursor size_rows(sizes, token_delimiter);
    for (int i = count_tokens(sizes, ",") - 1; i > 0; --i) restore_collect_size_row(frames, size_rows);
    set_global(frames, kGlobalCounter, 0);
    for (int i = global_objects(frames).z_size; i > 0; --i) restore_global_objects_layer(frames);
}

void restore_party_characters(Frames& frames) {
    Store p = progress(frames);
    const int character = double_to_int(p.number(kCharacter1));
    if (character <= 0) return;
    call_respawn_player(frames, character);
    set_value(player_controller(frames), kMotherCharacter2, double_to_int(p.number(kCharacter2)));
}
