#pragma once
// The tables and texts that event code reaches as the first instance of a
// fixed list, beside the reference objects of game/events/vocabulary/vocabulary.h:
// the room file being played, the area's room table and map, the visited
// map cells, the objects carried between rooms, the collection and tweak
// tables and the notice text. The arrays are kept across frames: frame
// "START" makes them before frame "Level" reads them. (The entry of an
// area folder being read is `Frames::listed_file_name`.)
#include <string>

#include "game/definitions/values/object103.h"
#include "game/definitions/values/object217.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object37.h"
#include "game/events/vocabulary/room_file.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/text.h"
#include "runtime/text_holder.h"

// An empty table or text standing in for one whose list holds no instance:
// reads give nothing and writes are dropped at the next use.
inline void empty_stand_in(Array& array) { array.resize(0, 0, 0); }
inline void empty_stand_in(TextHolder& holder) { holder.text.clear(); }

// The first instance of a list of arrays or text holders. These lists have no
// default instance; frame "START" makes them. Until it has, the event code
// works on an empty stand-in instead of following a null instance.
template <typename Kind>
Kind& first_of_kind(Frames& frames, int list) {
    if (FrameObject* first = frames.list(list).first_instance()) {
        return static_cast<Kind&>(*first);
    }
    static Kind stand_in(0, 0, 0);
    empty_stand_in(stand_in);
    return stand_in;
}

// One row per room file of the area: cell list, map x, map y, room id, variant.
inline Array& area_rooms(Frames& frames) { return first_of_kind<Array>(frames, type_list("Object155")); }
// The room file being played: row 1 the header, object rows from row 3.
inline Array& room_data(Frames& frames) { return first_of_kind<Array>(frames, kMapOffsetList); }
// The area's "map.file", by map x, map y and layer.
inline Array& area_map(Frames& frames) { return first_of_kind<Array>(frames, kMapLayoutList); }
// The visited map cells of the area named in cell (1, 101).
inline Array& minimap_cells(Frames& frames) { return first_of_kind<Array>(frames, kMinimapList); }
// Movable objects carried between rooms.
inline Array& global_objects(Frames& frames) { return first_of_kind<Array>(frames, kScratchTableList); }
inline Array& collection_table(Frames& frames) { return first_of_kind<Array>(frames, kCollectionList); }
inline Array& tweak_table(Frames& frames) { return first_of_kind<Array>(frames, kTweakList); }
inline Array& tweak_sales_table(Frames& frames) { return first_of_kind<Array>(frames, kTweakSalesList); }
// The area music table: labels on odd lines, entries on even lines.
inline TextHolder& area_music_table(Frames& frames) { return first_of_kind<TextHolder>(frames, type_list("Object93")); }
inline TextHolder& notice_text(Frames& frames) { return first_of_kind<TextHolder>(frames, type_list("Object138")); }
// Token n of the comma-separated text of a list of text holders (the key
// items' name lines, the power-up names); "" when the list holds none.
inline std::string list_token(Frames& frames, int list, int n) {
    return get_token(first_of_kind<TextHolder>(frames, list).text, n, token_delimiter);
}

// A row of `area_rooms` per room file (x is the row, y the column).
inline constexpr int kAreaRoomCells = 1;
inline constexpr int kAreaRoomMapX = 2;
inline constexpr int kAreaRoomMapY = 3;
inline constexpr int kAreaRoomId = 4;       // the room id without its variant: "7+"
inline constexpr int kAreaRoomVariant = 5;  // the number after the "+", 0 for none
inline constexpr int kAreaRoomColumns = 5;

// The visited map cells name their area in this cell.
inline constexpr int kMinimapAreaX = 1;
inline constexpr int kMinimapAreaY = 101;
