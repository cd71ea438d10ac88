#pragma once
// Object242: the music table (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kMusicTableList = type_list("Object242");

// Cells (x, y) of the music table. Column 1 names the tracks, row t track t.
struct MusicTableCell {
    int x;
    int y;
};
inline constexpr int kMusicTrackNameColumn = 1;
// Which of channels 58 and 59 (0 or 1) the next track of slot 1 takes.
inline constexpr MusicTableCell kMusicAlternating{2, 1};
// The music channel, counted from 1, that plays and that the fades act on; 0 none.
inline constexpr MusicTableCell kMusicCurrentChannel{2, 2};
// The track numbers of music slots 1 to 4 are in (2, 3) to (2, 6).
constexpr MusicTableCell music_slot_track(int slot) { return {2, slot + 2}; }
inline constexpr MusicTableCell kMusicNextChannel{2, 7};
// 0 none, -1 silence, 1 the other alternating channel, n > 1 channel 59 + n.
inline constexpr MusicTableCell kMusicRequest{3, 1};
inline constexpr MusicTableCell kMusicRequestRatio{3, 2};
// The fade-in level (0 to 1) and its speed per second, and the fade-out's.
inline constexpr MusicTableCell kMusicFadeIn{3, 3};
inline constexpr MusicTableCell kMusicFadeInSpeed{3, 4};
inline constexpr MusicTableCell kMusicFadeOut{3, 5};
inline constexpr MusicTableCell kMusicFadeOutSpeed{3, 6};
// 0 until the music has been set up.
inline constexpr MusicTableCell kMusicInitialised{4, 4};
