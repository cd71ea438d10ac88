#pragma once
// What a room file holds and which room files a room can be played from,
// written once for the game's room load, the save slots that name a room,
// and the tool that writes the demo rooms (tools/room_description.h). It
// needs nothing of the game, so that the tool includes it alone.
//
// A room file is an "ARR1.0" array, cells read (column, row) from 1: row 1
// is the header, row 2 is never read, and the object rows follow, one
// object each (game/events/rooms/room_row_columns.h has their columns).
#include <limits>

#include "runtime/value.h"

// The header of a room file: cells (column, 1).
inline constexpr int kRoomHeaderRow = 1;
inline constexpr int kRoomHeaderRowLimit = 1;  // its last row + 2: room_rows_playable
inline constexpr int kRoomHeaderWidth = 2;     // in screen units
inline constexpr int kRoomHeaderHeight = 3;
inline constexpr int kRoomHeaderMapX = 4;
inline constexpr int kRoomHeaderMapY = 5;
inline constexpr int kRoomHeaderCells = 6;     // "c,c+text,...," cell numbers, 15 to a map row
inline constexpr int kRoomHeaderLook = 7;
// Object rows follow the header and one unread row.
inline constexpr int kRowBeforeObjectRows = 2;

// The most object rows a room may hold, set so that a room of the rows
// that cost the most still fits the 256 MB a room may add: an enemy of
// code 13 (as costly as enemies 22 and 27 and object 54) adds some 17 KB a
// row as the room loads (bench/largest_room), so some 15,000 such rows
// would fill it; this bound, about half that, keeps the largest such room
// near half of it (135 MB), with its rows placed in two ticks of half of
// them that each end well within a second (some 0.3 s), so that the main
// loop answers a quit request between them. The commonest rows, scenery and tiles (4,473 and 4,452
// bytes a row), make the largest room of theirs some 35 MB.
inline constexpr int kMaxRoomObjectRows = 8192;

// The row limit whose last row is `rows`: the limit the tool that writes
// the demo rooms puts in the header of a file of `rows` rows (the header and
// the unread row counted).
constexpr double room_row_limit(int rows) { return rows + 2.0; }

// The rows the row stage places a tick in a file of `rows` rows (the header
// and the unread row counted): half of them, rounded up. It places whole
// batches: it ends after the batch in which it reaches the limit's last row
// (the limit - 2), whatever rows that batch goes on to, and a row past the
// file's rows places nothing.
constexpr int room_row_batch(int rows) { return rows / 2 + rows % 2; }

// The most batches the row stage may take, one a tick: with the tick that
// reads the file and the one that runs the markers, the load ends within the
// 60 ticks of a second.
inline constexpr int kMaxRoomRowBatches = 58;

// Whether a room can be played from a room file of `rows` rows whose header
// holds `row_limit`: there are from 1 to kMaxRoomObjectRows object rows, and
// with that limit the row stage ends within kMaxRoomRowBatches batches. So
// every limit up to its reach plays: the limit a modder's editor writes need
// not be ours (the rows + 2). One below the first batch's reach plays the
// first batch's rows. A limit far above the rows would keep the stage
// placing rows that are not there, a batch a tick, long after the file's
// last (NaN or an infinity for ever: no editor writes those), and a room
// without object rows has no ground to stand on.
constexpr bool room_rows_playable(double row_limit, int rows) {
    const int object_rows = rows - kRowBeforeObjectRows;
    if (object_rows < 1 || object_rows > kMaxRoomObjectRows) return false;
    const int farthest_row = kRowBeforeObjectRows + kMaxRoomRowBatches * room_row_batch(rows);
    return row_limit >= -std::numeric_limits<double>::max() && row_limit <= room_row_limit(farthest_row);
}
// The same for the header's cell as read: a text is no row limit.
inline bool room_rows_playable(const Value& row_limit, int rows) {
    return !row_limit.is_string() && room_rows_playable(row_limit.get_raw_number(), rows);
}
