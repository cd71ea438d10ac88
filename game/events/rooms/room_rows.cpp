// The object rows of a room file: a batch per tick while the room loads,
// each row kept or left out by its condition key, then handed to the
// placer of its kind. The scenery, tiles and zones of kind 1 are placed
// here too; enemies and objects by object code have placers of their own.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object260.h"
#include "game/events/rooms/room_row.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/layers.h"
#include "runtime/backdrop.h"
#include "runtime/hashtable.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace room_rows_cpp {

// The tiles of the second sheet follow the first sheet's in the frame column.
constexpr int kFirstSheetTiles = 43;
// The marker constants are compared with the text of column 9, which is empty for a number cell,
// so only a cell stored as text can match one of them.
constexpr char kZoneMarker[] = "a";
// "2" stands for a tile in rows of kind 1 and for a decoration in rows of kind 3. Column 10 is
// therefore tested before column 9 means anything.
constexpr char kTileMarker[] = "2";
constexpr char kObjectMarker[] = "1";
constexpr char kDecorationMarker[] = "2";
constexpr int kMarkerCode = 1;

using Row = RoomRow;

// Shared by scenery and tile rows; zones take no tint from their row. Opacity goes in as a
// percentage in single precision and the colour as a truncated integer with red in the low bits,
// so 255 gives pure red and 65280 pure green.
void tint_from_row(const Row& row, Sprite& sprite) {
    sprite.blend_color.set_opacity_percent(static_cast<float>(row.number(kRowColumnOpacity)));
    sprite.blend_color.set_rgb(row.integer(kRowColumnColour));
}

// Positions and sizes of tiles land on even pixels, halves going up.
double snap_even(double v) { return 2.0 * std::floor(static_cast<float>(v * 0.5) + 0.5); }

// The condition of column 13: a plain key places the row once that progress
// key is at least 1, a key with a leading "-" only while it is below 1; a
// key shorter than two characters places it always.
bool row_is_left_out(const Row& row) {
    // The length test uses the formatted cell, so it works for number cells too: an empty cell or
    // a single character keeps the row without reading progress.
    const Value& key = row.cell(kRowColumnCondition);
    if (key.to_string().size() < 2) return false;
    const double stored = row.frames.progress().get_value_by_value(key).get_number();
    // text() is empty for a number cell, so only a text cell can reach this reversed test. With a
    // stored value of 1 the row is left out here, while a plain key with the same value keeps it.
    if (key.text().starts_with("-")) return stored >= 1;
    return stored < 1;
}

// ---------------------------------------------------------------------------
// Zones: invisible sized objects chosen by the code of column 8.

enum class ZoneSize { kNone, kWidth, kWidthHeight, kWidthTall, kNarrowHeight };
// Fills the kind column of table rows whose kind_value is -1. It is never written to an instance,
// because zone_from_table skips the pair for them.
inline constexpr double kNoValue = -1;
constexpr float kTallZoneHeight = 128;
constexpr float kNarrowZoneWidth = 64;

// One zone code as data: zone_from_table creates the instance, then applies these fields in a
// fixed order. Steps that belong to a single code stay out of the table and are tested by code in
// that function.
struct Zone {
    int code;
    Sprite* (*create)(int x, int y);
    int layer;        // kOnRowsLayerCell: column 11
    // An index of 0 or more is written, so -1 is the only way used here to say that no value is
    // set.
    int kind_value;   // the value set first, -1 for none
    double kind;      // what it is set to
    int frame;        // 0 keeps the first
    ZoneSize size;
    bool angle;
    bool hidden;
};

// Searched from the top for an equal code, and the codes are unique, so the order of entries is
// free. A code with no entry, such as 13, places nothing. Codes 16 to 19 use the same creators as
// 2 to 5, but add a forced frame and the row's angle.
constexpr Zone kZones[] = {
    {1, create_object_89, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kWidthHeight, true, true},
    {2, create_object_232, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kNone, false, false},
    {3, create_object_229, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kNone, false, false},
    {4, create_object_231, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kNone, false, false},
    {5, create_object_230, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kNone, false, false},
    {6, create_object_175, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kWidth, false, false},
    {7, create_object_162, kOnRowsLayerCell, kObject162Kind, 6, 10, ZoneSize::kWidthHeight, false, true},
    {8, create_object_219, kOnRowsLayerCell, -1, kNoValue, 7, ZoneSize::kWidthHeight, true, true},
    {9, create_object_162, kOnRowsLayerCell, kObject162Kind, 21, 34, ZoneSize::kWidthTall, false, true},
    {10, create_object_162, kOnRowsLayerCell, kObject162Kind, 16, 20, ZoneSize::kWidthTall, false, true},
    {11, create_Effects, kLayerCollisions, kEffectsType, 22, 107, ZoneSize::kWidthHeight, false, true},
    {12, create_object_246, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kWidthHeight, true, false},
    {15, create_object_162, kOnRowsLayerCell, kObject162Kind, 20, 31, ZoneSize::kWidthHeight, false, true},
    {16, create_object_232, kOnRowsLayerCell, -1, kNoValue, 2, ZoneSize::kNone, true, false},
    {17, create_object_229, kOnRowsLayerCell, -1, kNoValue, 1, ZoneSize::kNone, true, false},
    {18, create_object_231, kOnRowsLayerCell, -1, kNoValue, 2, ZoneSize::kNone, true, false},
    {19, create_object_230, kOnRowsLayerCell, -1, kNoValue, 2, ZoneSize::kNone, true, false},
    {21, create_Effects, kLayerCollisions, kEffectsType, 38, 23, ZoneSize::kWidthHeight, false, true},
    {22, create_Effects, kLayerBack, kEffectsType, 39, 23, ZoneSize::kNarrowHeight, false, true},
    {24, create_Effects, kLayerBack, kEffectsType, 43, 23, ZoneSize::kWidthHeight, false, true},
    {25, create_Effects, kLayerBack, kEffectsType, 57, 23, ZoneSize::kWidthHeight, false, true},
    {27, create_object_246, kOnRowsLayerCell, -1, kNoValue, 0, ZoneSize::kWidthHeight, true, false},
};

constexpr int kTextTriggerCode = 23;
constexpr int kPatternZoneCode = 26;
constexpr int kOneShotZoneCode = 9;       // gone at once when column 12 is 1
// Paired by index with the tags below: code 12 gets 66 and code 27 gets 66066. The second position
// also means parked off the room, so reordering one array alone would mix them up.
constexpr int kPoundFloorCodes[] = {12, 27};
constexpr double kPoundFloorTags[] = {66, 66066};
constexpr int kNamedZoneCode = 15;        // string A from column 12
constexpr int kKeyedZoneCode = 24;        // only while progress lacks token 1
constexpr int kVariableZoneCode = 25;     // "variable" from token 1
constexpr double kTextTriggerType = 42;
constexpr int kTextTriggerFrame = 23;
// The order matters: entry 0 receives token 1 of column 12, entry 4 receives token 5.
constexpr int kTextTriggerTokens[] = {kEffectsVariable, kEffectsVariable2, kEffectsVariable3, kEffectsVariable4,
                                      kEffectsVariable5};
constexpr float kPatternScale = 2;
constexpr float kPatternOffsetY = -8;
constexpr int kPatternHeight = 32;
constexpr int kPatternAlpha = 153;

// Places a trigger unless progress already holds its key. The key is built from the formatted
// cells, not from the sprite's position, so it depends on the position exactly as the room file
// gives it.
void text_trigger(const Row& row) {
    Frames& frames = row.frames;
    const std::string key = text_trigger_key(frames, row.formatted(kRowColumnX), row.formatted(kRowColumnY));
    if (frames.progress().has_key(key)) return;
    Sprite& trigger = spawn_at(frames, create_Effects, row.number(kRowColumnX), row.number(kRowColumnY), kLayerBack);
    set_value(trigger, kEffectsType, kTextTriggerType);
    trigger.force_frame(kTextTriggerFrame);
    row_size(row, trigger);
    for (int i = 0; i < static_cast<int>(std::size(kTextTriggerTokens)); ++i) {
        // Tokens count from 1 and the array from 0, hence the added 1.
        set_value(trigger, kTextTriggerTokens[i], row.token(kRowColumnParams, i + 1));
    }
    trigger.set_visible(false);
}

// Handled apart from kZones because the scale and offset calls need a PatternBackdrop, while the
// table's creators return a plain Sprite. Only position and width come from the row; the height is
// fixed.
void pattern_zone(const Row& row) {
    PatternBackdrop* backdrop = create_object_194(row.integer(kRowColumnX), row.integer(kRowColumnY));
    row.frames.add_instance(backdrop, kLayerBack);
    backdrop->set_pattern_scale(kPatternScale, kPatternScale);
    backdrop->set_pattern_offset(0, kPatternOffsetY);
    backdrop->set_width(row.integer(kRowColumnWidth));
    backdrop->set_height(kPatternHeight);
    backdrop->blend_color.a = kPatternAlpha;
}

// Builds one zone from its table entry and the current row. The steps depend on their order: the
// key test comes before creation, the animation before the forced frame, the stored position
// before parking, and destruction last.
void zone_from_table(const Row& row, const Zone& zone) {
    Frames& frames = row.frames;
    const int code = zone.code;
    // Tested before anything is created, so a key already in progress leaves no instance behind.
    if (code == kKeyedZoneCode && frames.progress().has_key(get_token(row.text(kRowColumnParams), 1, token_delimiter))) {
        return;
    }
    Sprite* made = zone.create(row.integer(kRowColumnX), row.integer(kRowColumnY));
    Sprite& zone_object = place_on_layer(row, made, zone.layer);
    if (zone.kind_value >= 0) set_value(zone_object, zone.kind_value, zone.kind);
    if (code == kNamedZoneCode) set_string(zone_object, kObject162StrData, row.text(kRowColumnParams));
    // Of the table's entries only code 8 uses this creator. Its animation is chosen first, and the
    // frame is then forced within it.
    if (zone.create == &create_object_219) zone_object.set_animation(kZoneMarker);
    if (zone.frame > 0) zone_object.force_frame(zone.frame);
    switch (zone.size) {
        case ZoneSize::kNone: break;
        case ZoneSize::kWidth: row_width(row, zone_object); break;
        case ZoneSize::kWidthHeight: row_size(row, zone_object); break;
        case ZoneSize::kWidthTall:
            row_width(row, zone_object);
            zone_object.set_height(kTallZoneHeight);
            break;
        case ZoneSize::kNarrowHeight:
            zone_object.set_width(kNarrowZoneWidth);
            row_height(row, zone_object);
            break;
    }
    if (zone.angle) row_angle(row, zone_object);
    if (code == kKeyedZoneCode) {
        // Token 1 is the same key that was looked up in progress above. It stays with the instance
        // as a string, while token 2 is stored as a number.
        set_string(zone_object, kEffectsStrString, get_token(row.text(kRowColumnParams), 1, token_delimiter));
        set_value(zone_object, kEffectsVariable, row.token(kRowColumnParams, 2));
    }
    if (code == kVariableZoneCode) set_value(zone_object, kEffectsVariable, row.token(kRowColumnParams, 1));
    for (int i = 0; i < static_cast<int>(std::size(kPoundFloorCodes)); ++i) {
        if (code != kPoundFloorCodes[i]) continue;
        set_value(zone_object, kSolidBlockTag, kPoundFloorTags[i]);
        // The position is stored before the second kind is moved away. For a code 27 row at x 640,
        // the work value keeps 640 while the instance itself waits at -200; stored after the move,
        // it would hold -200.
        set_value(zone_object, kSolidBlockWorkX, zone_object.get_x());
        set_value(zone_object, kSolidBlockWorkY, zone_object.get_y());
        if (i == 1) zone_object.set_position(kParkedX, 0);
    }
    if (zone.hidden) zone_object.set_visible(false);
    // Kept last so that no earlier step works on an instance already destroyed.
    if (code == kOneShotZoneCode && row.integer(kRowColumnParams) == 1) zone_object.destroy();
}

constexpr const char* kTextTriggerKeyPrefix = "text_trigger+";
constexpr const char* kTextTriggerKeyJoin = "+";

}  // namespace room_rows_cpp

using namespace room_rows_cpp;

// Area and room are part of the key, so triggers at the same position in two rooms stay apart.
// Position cells reading 320 and 64 give "text_trigger+320+64+", then the area, "+" and the room.
// A caller must format x and y as the row does, or the keys will not match.
std::string text_trigger_key(Frames& frames, const std::string& x, const std::string& y) {
    const Sprite& level = level_controller(frames);
    return kTextTriggerKeyPrefix + x + kTextTriggerKeyJoin + y + kTextTriggerKeyJoin +
           string(level, kLevelControllerStrArea) + kTextTriggerKeyJoin + string(level, kLevelControllerStrRoom);
}

void spawn_room_objects(Frames& frames) {
    // The batch size is worked out once, from the row count of the room file, before any row is
    // placed.
    const int batch = room_row_batch(room_data(frames).y_size);
    for (int i = 0; i < batch; ++i) spawn_room_row(frames);
}

void spawn_room_row(Frames& frames) {
    // The counter moves on before the row is read, so it must enter holding the row before: 2
    // makes this call place row 3. The placers called below build their own row from the same
    // global and rely on it staying unchanged until they return.
    add_global(frames, kGlobalScratch19, 1);
    set_global(frames, kGlobalScratch7, 0);
    const Row row = current_room_row(frames);
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerSkipRow, row_is_left_out(row) ? 1 : 0);
    if (value(controller, kLevelControllerSkipRow) == 0) {
        const double kind = row.number(kRowColumnKind);
        // The cell is compared as a number without truncation, so a kind of 1.5 would match none
        // of the placers.
        const auto is = [kind](RoomRowKind k) { return kind == static_cast<int>(k); };
        if (is(RoomRowKind::kLook)) spawn_scenery_row(frames);
        if (is(RoomRowKind::kEnemy)) spawn_enemy_row(frames);
        // Called for each kept row of kind 3; the marker code is tested inside. Column 9 plays no
        // part there, so a row with code 1 and the text "1" in column 9 gets a marker and also
        // goes to create_room_object.
        if (is(RoomRowKind::kPlaced)) spawn_room_marker(frames);
        if (is(RoomRowKind::kPlaced) && row.text(kRowColumnSubKind) == kObjectMarker) create_room_object(frames);
        if (is(RoomRowKind::kPlaced) && row.text(kRowColumnSubKind) == kDecorationMarker) {
            Sprite& decoration = place_on_row_layer(row, create_object_260(row.integer(kRowColumnX), row.integer(kRowColumnY)));
            decoration.set_animation(row.formatted(kRowColumnCode));
            // The string keeps the whole parameter text, commas included, while value 0 gets only
            // its first token as an integer.
            set_string(decoration, kDoorStrTransition, row.text(kRowColumnParams));
            set_value(decoration, 0, row.token(kRowColumnParams, 1));
        }
    }
    // Stands outside the condition test, so a last row that is left out still moves loading on to
    // the next stage.
    if (global(frames, kGlobalScratch19) >= value(controller, kLevelControllerLastRow)) {
        set_value(controller, kLevelControllerStage, static_cast<int>(RoomLoadStage::kPlaceMarkers));
    }
}

void spawn_room_marker(Frames& frames) {
    const Row row = current_room_row(frames);
    if (row.number(kRowColumnCode) != kMarkerCode) return;
    Sprite& marker =
        spawn_at(frames, create_object_235, row.number(kRowColumnX), row.number(kRowColumnY), kLayerCollisions);
    row_size(row, marker);
    set_string(marker, kMarkerStrCommand, row.text(kRowColumnParams));
}

void spawn_scenery_row(Frames& frames) {
    const Row row = current_room_row(frames);
    // Empty for a number cell, which therefore counts as scenery; its animation name then comes
    // from the formatted number below.
    const std::string& sub_kind = row.text(kRowColumnSubKind);
    if (sub_kind != kZoneMarker && sub_kind != kTileMarker) {
        Sprite& scenery = place_on_row_layer(row, create_object_219(row.integer(kRowColumnX), row.integer(kRowColumnY)));
        // A number in the animation column names its animation by its formatted text.
        scenery.set_animation(row.formatted(kRowColumnSubKind));
        scenery.force_frame(row.integer(kRowColumnCode));
        row_size(row, scenery);
        row_angle(row, scenery);
        tint_from_row(row, scenery);
    }
    if (sub_kind == kTileMarker) spawn_tile_row(frames);
    if (sub_kind == kZoneMarker) spawn_zone_row(frames);
}

void spawn_tile_row(Frames& frames) {
    const Row row = current_room_row(frames);
    // Position and size are both snapped: 33 becomes 16.5, then 17, then 34, while 32.9 comes down
    // to 32.
    const int x = double_to_int(snap_even(row.number(kRowColumnX)));
    const int y = double_to_int(snap_even(row.number(kRowColumnY)));
    const int frame = row.integer(kRowColumnCode);
    Sprite& tile = frame <= kFirstSheetTiles ? place_on_row_layer(row, create_object_258(x, y))
                                             : place_on_row_layer(row, create_object_75(x, y));
    // Frames restart on the second sheet: 43 is the last of the first sheet, and 44 becomes frame
    // 1 of the second.
    tile.force_frame(frame <= kFirstSheetTiles ? frame : frame - kFirstSheetTiles);
    tile.set_width(static_cast<float>(snap_even(row.number(kRowColumnWidth))));
    tile.set_height(static_cast<float>(snap_even(row.number(kRowColumnHeight))));
    row_angle(row, tile);
    tint_from_row(row, tile);
}

void spawn_zone_row(Frames& frames) {
    const Row row = current_room_row(frames);
    const double code = row.number(kRowColumnCode);
    // These two codes have no entry in kZones, so they must be caught before the search.
    if (code == kTextTriggerCode) return text_trigger(row);
    if (code == kPatternZoneCode) return pattern_zone(row);
    for (const Zone& zone : kZones) {
        if (code == zone.code) return zone_from_table(row, zone);
    }
}
