// Transitions, doors and the area map: a RoomTransition ("door,area,room,1,
// map flag") names the room to load and the door to enter by; the area's
// "map.file" follows the area, and the visited map cells are swapped for
// the new area's, kept in its "_map" progress text ("x+y+n," per cell).
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "runtime/text.h"

namespace room_transitions_cpp {

constexpr int kDoorSound = 41;
// A transition's tokens.
constexpr int kTransitionArea = 2;
constexpr int kTransitionRoom = 3;
constexpr int kTransitionMapFlag = 5;
// Compared as text, not as a number: only the exact token "0" counts as off the map.
constexpr const char* kOffTheMap = "0";
constexpr const char* kMinimapKeySuffix = "_map";
// Layers of the visited map cells.
constexpr int kMinimapVisited = 1;
constexpr int kMinimapKept = 2;
// The effects volume (0 to 9) from -27 dB up to 0 dB.
constexpr float kEffectsVolumeSteps = 10.0f;
constexpr float kEffectsVolumeRangeDb = 30.0f;

// Reads the area from the level controller, so the controller must already name the new area. The
// path is also written to the progress store under kMapLoad, next to the loaded table.
void load_area_map(Frames& frames) {
    const std::string path = area_map_path(string(level_controller(frames), kLevelControllerStrArea));
    area_map(frames).load(path, kMaxRoomFileBytes, Array::Keep::kWhileHeld);
    progress(frames).set_text(kMapLoad, path);
}

// Visited cell i (global value 0, counted on) of the area's "_map" text,
// read through the cursor over the whole text.
void restore_minimap_cell(Frames& frames, TokenCursor& cells) {
    // The counter moves on before it is used, so the caller sets it to 0 and the first call reads
    // token 1.
    add_global(frames, kGlobalCounter, 1);
    const std::string cell = cells.token(double_to_int(global(frames, kGlobalCounter)));
    const std::string x = get_token(cell, 1, "+");
    const std::string y = get_token(cell, 2, "+");
    Array& minimap = minimap_cells(frames);
    // For the cell "12+7+3", position 12, 7 gets the constant 1 in the visited layer and the
    // cell's own number 3 in the kept layer.
    minimap.set_int_3d_text_xy(x, y, kMinimapVisited, 1);
    minimap.set_int_3d_text(x, y, kMinimapKept, get_token(cell, 3, "+"));
}

}  // namespace room_transitions_cpp

// Looks the room up under a key such as "tower_2+". A missing key returns early, so no value is
// read for it; a number below 1 counts as present but not chosen.
RoomVariant room_variant(Frames& frames, const std::string& area, const std::string& room) {
    const Hashtable& p = frames.progress();
    const std::string key = area + "_" + room;
    if (!p.has_key(key)) return {false, false, ""};
    const Value& v = p.get_value(key);
    return {true, double_to_int(v.get_number()) >= 1, v.to_string()};
}

void apply_room_transition(Frames& frames) {
    using namespace room_transitions_cpp;
    Sprite& controller = level_controller(frames);
    const std::string transition = string(controller, kLevelControllerStrTransition);
    const std::string area = get_token_default(transition, kTransitionArea);
    // Compared before the new area is stored below, so the routine runs only on a change of area
    // and while the controller still holds the old one.
    if (area != string(controller, kLevelControllerStrArea)) {
        frames.params.count = 0;
        run_load_map_status(frames);
    }
    set_string(controller, kLevelControllerStrArea, area);
    set_string(controller, kLevelControllerStrRoom, get_token_default(transition, kTransitionRoom));
    set_value(controller, kLevelControllerOnMap, string_to_int(get_token_default(transition, kTransitionMapFlag)));
    area_map(frames).load(area_map_path(area), kMaxRoomFileBytes, Array::Keep::kWhileHeld);
    const std::string& room = string(controller, kLevelControllerStrRoom);
    // The lookup needs the plain room id, so the suffix is joined on only afterwards. With area
    // "tower", room "2+" and a stored 1, the controller ends up with room "2+1".
    const RoomVariant variant = room_variant(frames, area, room);
    if (variant.chosen) set_string(controller, kLevelControllerStrRoom, room + variant.suffix);
}

void load_area_map_on_entry(Frames& frames) {
    using namespace room_transitions_cpp;
    if (!slot_summary(frames).has(kMapLoad)) progress(frames).insert_text(kMapLoad, "");
    const std::string& transition = string(level_controller(frames), kLevelControllerStrTransition);
    // With no transition pending the map is loaded regardless; otherwise the map flag decides.
    if (transition.empty() || get_token_default(transition, kTransitionMapFlag) != kOffTheMap) {
        load_area_map(frames);
    }
}

void switch_minimap_area(Frames& frames) {
    using namespace room_transitions_cpp;
    const std::string& area = string(level_controller(frames), kLevelControllerStrArea);
    Array& minimap = minimap_cells(frames);
    // Clears the whole table, so it has to come before the area name and the cells are written.
    minimap.fill_number(0);
    minimap.set_string_2d(kMinimapAreaX, kMinimapAreaY, area);
    set_global(frames, kGlobalCounter, 0);
    const std::string key = area + kMinimapKeySuffix;
    Hashtable& p = frames.progress();
    // An area without a stored text gets an empty one and starts with no visited cells.
    if (!p.has_key(key)) {
        p.insert_string(key, "");
        return;
    }
    const std::string cells = p.get_value(key).get_string();
    // Every cell ends in a comma, which leaves an empty last token: "3+4+1,5+4+2," has three
    // tokens and two cells.
    const int count = count_tokens_default(cells) - 1;
    TokenCursor cursor(cells, ",");
    for (int i = 0; i < count; ++i) restore_minimap_cell(frames, cursor);
}

void play_door_sound(Frames& frames) {
    using namespace room_transitions_cpp;
    if (working(frames).number(kBaseFxVolume) <= 0) return;
    const int channel = AudioManager::play_sample_resume_pending(kDoorSound, -1, 0);
    // A negative channel means nothing is playing, so there is no channel to set up.
    if (channel < 0) return;
    AudioManager::set_channel_frequency(channel, 1);
    const float level = static_cast<float>(settings(frames).number(kSetting3));
    // Level 4 gives -(1 - 5/10) * 30 = -15 dB; each step is worth 3 dB.
    const float db = -(1.0f - (level + 1.0f) / kEffectsVolumeSteps) * kEffectsVolumeRangeDb;
    AudioManager::set_channel_volume(channel, db);
}
