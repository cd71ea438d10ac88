#pragma once
// The services of the encounters of the tower and the mountain that the other event directories call.
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/routine_call.h"

class Frames;

// The area groups, run once per tick while "sh_tower" and "sh_mountain"
// are 1: the groups of each area's enemy kinds, each seeing only the NPCs
// of its kind, then its set pieces while their Level flags are set (the
// two boss fights switched off while a room is starting, the Omega
// sequence not).
void run_tower_encounters(Frames& frames);
void run_mountain_encounters(Frames& frames);

// The mountain's queries of the creature's parts, each acting only while
// "sh_mountain" is 1 and the level, gameplay and dark-cave fight groups are
// on. Of the parts numbered by number 1 the first gives its position
// (number 2 at 0), its image point 0 (number 2 at 1) or its image point
// number 2 into globals 0 and 3; or its angle into global 7. No such part:
// nothing is written.
void run_get_eboss_part_point(Frames& frames);
void run_get_eboss_part_value(Frames& frames);
inline constexpr Routine kGetEbossPartPoint{run_get_eboss_part_point, 2};
inline constexpr Routine kGetEbossPartValue{run_get_eboss_part_value, 2};
inline void call_get_eboss_part_point_all_object69(Frames& f, double part, double point) {
    call_routine<kPartList>(f, kGetEbossPartPoint, part, point);
}
inline void call_get_eboss_part_value_all_object69(Frames& f, double part, double unused) {
    call_routine<kPartList>(f, kGetEbossPartValue, part, unused);
}
