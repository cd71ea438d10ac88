#pragma once
// The tests by which the area roots tell the current room: the room id is
// a number followed by "+" ("7+", "4+1"), and each root compares it in its
// own way, so each way is written once here.
#include <cstddef>
#include <string>

#include "game/definitions/values/object233.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/text_helpers.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace room_tests {

// The whole id, byte for byte.
inline bool room_is(Frames& frames, const char* id) { return room_id(frames) == id; }

// The id's first "+" piece as text: "20+" is not room "2".
inline bool room_token_is(Frames& frames, const char* token) {
    static const std::string plus = "+";
    return get_token(room_id(frames), 1, plus) == token;
}

// The same piece read as a number: "04+" is room 4.
inline int room_number(Frames& frames) {
    static const std::string plus = "+";
    return string_to_int(get_token(room_id(frames), 1, plus));
}
inline bool room_number_is(Frames& frames, int number) { return room_number(frames) == number; }
// From low to high, both included.
inline bool room_number_in(Frames& frames, int low, int high) {
    const int number = room_number(frames);
    return number >= low && number <= high;
}

// A row of an area root's table: its gate and its group. The root runs
// every row whose gate holds, in order, in the same tick, so a row sees
// what the rows before it wrote.
struct RoomStep {
    bool (*test)(Frames&);
    void (*run)(Frames&);
};
// The gate of a row that runs on every tick.
inline bool every_tick(Frames&) { return true; }
template <std::size_t N>
void run_room_steps(Frames& frames, const RoomStep (&steps)[N]) {
    for (const RoomStep& step : steps) {
        if (step.test(frames)) step.run(frames);
    }
}

// "area\room" joined and compared whole, as "blocky\5+".
inline bool room_path_is(Frames& frames, const char* path) {
    const std::string area = string(level_controller(frames), kLevelControllerStrArea);
    return join_strings(join_strings(area, "\\"), room_id(frames)) == path;
}

}  // namespace room_tests
