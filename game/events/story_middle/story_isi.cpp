// The story root of area "isi": its rooms' groups in a fixed order, and
// the area-wide steps between them: the light-up tiles, the keys the
// player holds, the party shown on the HUD and the objectives they move.
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object219.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_isi_cpp {

using namespace room_tests;

// The tiles that a scene lights up over the overlay layer: tileset "4",
// frame 88. They go on entering any room of the area once it happened.
constexpr const char* kLightUpTileset = "4";
constexpr int kLightUpFrame = 88;

// Objectives: Mina caught (the scene scripts write "caught_mina" 2) and the
// keys found, and the item number the keys have in the collection table.
constexpr double kMinaCaughtByScene = 2;
constexpr double kObjectiveCatchMina = 1739;
constexpr double kObjectiveMinaCaught = 1738;
constexpr double kObjectiveFindKeys = 1734;
constexpr double kObjectiveKeysFound = 1735;
constexpr double kIsiKeyItem = 4;
constexpr double kAllIsiKeys = 3;
// Once the three keys are held, the map shows only the boss room's door.
constexpr const char* kAllKeysMapIcons = "isi+54+25+2";
// Mina waits in room "35+": she is in the party there, Black wherever he
// was beaten.
constexpr const char* kMinaRoom = "35+";

void clear_isi_lightup_tiles(Frames& frames) {
    select_each_where(
        frames, kTileList,
        [](const Sprite& tile) {
            return layer_index_of(tile) == kLayerOverlay && tile.is_animation(kLightUpTileset) &&
                   tile.get_frame() == kLightUpFrame;
        },
        [](Sprite& tile) { tile.destroy(); });
}

bool holds_all_keys(Frames& frames) { return value(input_helper(frames), kInputHelperKeysHeld) == kAllIsiKeys; }

// The pick-up code inserts "got_isi_key" with 0; the next tick makes it 1
// and the tick after that counts the keys, once the key table has the new
// one. A count above 1 only keeps growing.
void count_isi_keys(Frames& frames) {
    Store w = working(frames);
    if (w.has(kGotIsiKey) && w.number(kGotIsiKey) == 1) {
        w.remove(kGotIsiKey);
        call_count_table_rows(frames, kIsiKeyItem);
        if (holds_all_keys(frames)) {
            progress(frames).set_text(kMapIcons, kAllKeysMapIcons);
            w.insert(kMapUpdated, 0);
        }
    }
    w.add(kGotIsiKey, 1);
}

void set_isi_party_by_room(Frames& frames) {
    Store p = progress(frames);
    const bool black_beaten = p.has(kBlack1Beat);
    if (!room_is(frames, kMinaRoom)) {
        p.set_text(kParty, "");
        if (black_beaten) p.set_text(kParty, "3");
    } else {
        p.set_text(kParty, "2");
        if (black_beaten) p.set_text(kParty, "2,3");
    }
}

void catch_mina_objective(Frames& frames) { progress(frames).set(kObjective, kObjectiveMinaCaught); }

void advance_isi_key_objective(Frames& frames) {
    Store p = progress(frames);
    if (holds_all_keys(frames) && p.number(kObjective) == kObjectiveFindKeys) p.set(kObjective, kObjectiveKeysFound);
}

void count_keys_on_entry(Frames& frames) {
    call_count_table_rows(frames, kIsiKeyItem);
    advance_isi_key_objective(frames);
}

constexpr RoomStep kSteps[] = {
    {[](Frames& f) { return room_entry(f) && progress(f).has(kIsiLightUp); }, clear_isi_lightup_tiles},
    {[](Frames& f) { return room_token_is(f, "1"); }, run_isi_room1},
    {[](Frames& f) { return room_token_is(f, "3"); }, run_isi_room3},
    {[](Frames& f) {
         const Store p = progress(f);
         return p.number(kMinaCaught) == kMinaCaughtByScene && p.number(kObjective) == kObjectiveCatchMina;
     },
     catch_mina_objective},
    {[](Frames& f) { return room_token_is(f, "2"); }, run_isi_room2},
    {[](Frames& f) { return room_token_is(f, "4"); }, run_isi_room4},
    {[](Frames& f) { return room_token_is(f, "5"); }, run_isi_room5},
    {[](Frames& f) { return room_number_in(f, 2, 5); }, run_isi_rooms2to5},
    {[](Frames& f) { return room_is(f, "33+"); }, run_isi_room33},
    {[](Frames& f) { return room_is(f, "34+"); }, run_isi_room34},
    {[](Frames& f) { return room_token_is(f, "6"); }, run_isi_room6},
    {[](Frames& f) { return room_is(f, "7+"); }, run_isi_room7},
    {[](Frames& f) { return room_is(f, "8+"); }, scroll_isi_room8},
    {[](Frames& f) { return room_is(f, "11+"); }, place_isi_blowdoor_blocks},
    {every_tick, count_isi_keys},
    {[](Frames& f) { return progress(f).has(kMinaWaits); }, set_isi_party_by_room},
    {room_entry, count_keys_on_entry},
    {[](Frames& f) { return room_is(f, "13+"); }, run_isi_room13},
    {[](Frames& f) { return room_is(f, "14+"); }, run_isi_room14},
    {[](Frames& f) { return room_is(f, "15+"); }, run_isi_room15},
    {[](Frames& f) { return room_is(f, "18+"); }, run_isi_room18},
    {[](Frames& f) { return room_is(f, "20+"); }, run_isi_room20},
    {[](Frames& f) { return room_is(f, "25+"); }, run_isi_room25},
    {[](Frames& f) { return room_is(f, "27+"); }, run_isi_room27},
    {[](Frames& f) { return room_is(f, "28+"); }, run_isi_room28},
    {[](Frames& f) { return room_is(f, "29+"); }, run_story_isi_boss},
    {[](Frames& f) { return room_is(f, "30+"); }, end_story_isi},
};

}  // namespace story_isi_cpp

void run_story_isi(Frames& frames) { room_tests::run_room_steps(frames, story_isi_cpp::kSteps); }
