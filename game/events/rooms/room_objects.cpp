// The objects of a room file named by an object code (rows of kind 3 whose
// column 9 is "1"): devices, pickups, chests, blocks, scenery and ambient
// effects. One table, walked in its order, gives each code or range its
// type, its layer and its set-up steps; what the progress store says the
// player already took, opened or broke leaves an object out or places it in
// its used state. What the values mean is the mechanics' business.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/rooms/room_row.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace room_objects_cpp {

using Creator = Sprite* (*)(int x, int y);
// A set-up step of its own on the instance just made.
using Hook = void (*)(const RoomRow& row, Sprite& made);
// A code that makes its objects itself.
using Placer = void (*)(const RoomRow& row);
// A test before anything is made.
using Wanted = bool (*)(const RoomRow& row);

// kEnd must stay first: it is the value of a default Step, and the unfilled tail of each step list
// is made of those, which is how run_steps finds the end.
enum class Op {
    kEnd,
    kFrame,            // frame n of the current animation
    kFrameFromCode,    // frame = the code + n
    kFrameFromValue,   // frame = value k + n
    kAnimation,
    kSet,              // value k = n
    kSetFromCode,      // value k = the code + n
    kSetToken,         // value k = token n, an integer
    kSetTokenNumber,   // value k = token n as a number
    kSetMinusToken,    // value k = minus token n
    kSetTokenPlus,     // value k = token n + the step's second number
    kCopy,             // value k = value n
    kSetColumn,        // value k = the number in column n
    kSetColumnInt,     // value k = the number in column n, truncated
    kSetOwnY,          // value k = the instance's own y
    kSetParamsNumber,  // value k = the whole of column 12 as a number, truncated
    kParamsString,     // string 0 = the text of column 12
    kWidth,
    kHeight,
    kAngle,
    kWidthMirrored,    // the sign of column 3 times twice the image width
    kToBack,
    kHidden,
    kCollisionMode,
    kOpacity,          // n percent
    kOpacityColumn,    // column 6 in percent
    kRgb,
    kResume,
    kRandomFrame,      // frame n + a draw below the step's second number (0: the frame count)
    kRandomSpeed,      // speed n + a draw below the step's second number
    kHook,
};

// One instruction of a set-up list. The op decides which fields count: index is the value slot to
// write, number and second are operands, and the rest keep their defaults. Everything is
// constexpr, so the lists can be written straight into the table.
struct Step {
    Op op = Op::kEnd;
    int index = 0;
    double number = 0;
    double second = 0;
    const char* text = nullptr;
    Hook hook = nullptr;
};

// Builders fill the fields by position, so one that needs no slot passes 0 for index. Whole
// numbers travel as doubles and run_steps turns them back.
constexpr Step frame(int n) { return {Op::kFrame, 0, static_cast<double>(n)}; }
// Lets one entry serve a range of codes: with 3, codes 8 and 9 show frames 11 and 12.
constexpr Step frame_from_code(int n) { return {Op::kFrameFromCode, 0, static_cast<double>(n)}; }
// Reads the slot when the step runs, so the step that fills the slot must stand earlier in the
// list.
constexpr Step frame_from_value(int k, int n) { return {Op::kFrameFromValue, k, static_cast<double>(n)}; }
constexpr Step animation(const char* name) { return {Op::kAnimation, 0, 0, 0, name}; }
constexpr Step set(int k, double n) { return {Op::kSet, k, n}; }
constexpr Step kind(int n) { return set(kObject162Kind, n); }
// Turns a code range into a small index: with -97, codes 97 to 99 store 0, 1 and 2.
constexpr Step set_from_code(int k, int n) { return {Op::kSetFromCode, k, static_cast<double>(n)}; }
constexpr Step token(int k, int n) { return {Op::kSetToken, k, static_cast<double>(n)}; }
// Unlike token, this goes through string_to_number rather than the integer param, for settings
// that may have a fraction.
constexpr Step token_number(int k, int n) { return {Op::kSetTokenNumber, k, static_cast<double>(n)}; }
constexpr Step minus_token(int k, int n) { return {Op::kSetMinusToken, k, static_cast<double>(n)}; }
// With token 1 and plus 4, a row whose token is 2 stores 6.
constexpr Step token_plus(int k, int n, int plus) {
    return {Op::kSetTokenPlus, k, static_cast<double>(n), static_cast<double>(plus)};
}
// Copies what the slot holds at that moment, so it too must follow the step that fills its source.
constexpr Step copy(int k, int from) { return {Op::kCopy, k, static_cast<double>(from)}; }
constexpr Step column(int k, int c) { return {Op::kSetColumn, k, static_cast<double>(c)}; }
constexpr Step column_int(int k, int c) { return {Op::kSetColumnInt, k, static_cast<double>(c)}; }
// Taken from the instance and not from the row, so it reflects where the object was really placed.
constexpr Step own_y(int k) { return {Op::kSetOwnY, k}; }
constexpr Step params_number(int k) { return {Op::kSetParamsNumber, k}; }
constexpr Step collision_mode(int n) { return {Op::kCollisionMode, 0, static_cast<double>(n)}; }
constexpr Step opacity(int n) { return {Op::kOpacity, 0, static_cast<double>(n)}; }
constexpr Step rgb(int n) { return {Op::kRgb, 0, static_cast<double>(n)}; }
// With 0 for below, the draw uses the frame count of the instance as it is then, so the animation
// step has to come first.
constexpr Step random_frame(int from, int below) {
    return {Op::kRandomFrame, 0, static_cast<double>(from), static_cast<double>(below)};
}
constexpr Step random_speed(int from, int below) {
    return {Op::kRandomSpeed, 0, static_cast<double>(from), static_cast<double>(below)};
}
// The hook runs at its place in the list: it sees what earlier steps set, may override it, and can
// in turn be overridden by steps after it.
constexpr Step then(Hook hook) { return {Op::kHook, 0, 0, 0, nullptr, hook}; }
constexpr Step kParamsString{Op::kParamsString};
constexpr Step kWidth{Op::kWidth};
constexpr Step kHeight{Op::kHeight};
constexpr Step kAngle{Op::kAngle};
constexpr Step kWidthMirrored{Op::kWidthMirrored};
constexpr Step kToBack{Op::kToBack};
constexpr Step kHidden{Op::kHidden};
constexpr Step kOpacityColumn{Op::kOpacityColumn};
constexpr Step kResume{Op::kResume};

// The longest list, that of code 47, has 11 steps. A list of 12 would still work, since run_steps
// also stops at the end of the array; a longer one does not compile.
constexpr int kMaxSteps = 12;
using Steps = Step[kMaxSteps];

// Where place_object makes the instance: at the row's position, at the parking spot, or shifted by
// kOffsetX and kOffsetY. Steps that read the row's columns still see the unshifted position.
enum class Where { kRow, kParked, kOffset };

// One table entry for the codes first to last, both included. It either has a creator with steps
// or a placer; with a placer, the creator, layer, steps and where are ignored, while the build
// test and wanted still apply. The fields are filled by position, so new ones belong at the end,
// with a default.
struct ObjectCode {
    int first;
    int last;
    Creator create;  // null for a code with a placer
    int layer;       // an index, or kOnRowsLayerCell
    Steps steps;
    bool only_while_not_demo = false;
    Wanted wanted = nullptr;
    Placer placer = nullptr;
    Where where = Where::kRow;
};

// A loose block is made down and to the right of its row.
constexpr double kOffsetX = 64;
// A row at 100,200 puts the block at 164,232.
constexpr double kOffsetY = 32;

// ---------------------------------------------------------------------------
// Persistent keys of the progress store. A place key names the room by its
// number, a product key and the red block's key by the room id with its "+".

std::string room_number(Frames& frames) { return get_token(room_id(frames), 1, "+"); }

// The word brings its own "+". With "chest+", area 3, room number 12 and a row at 320,480 the
// parts join as chest+3+12+320+480, the coordinates in the form row.formatted gives them.
std::string place_key(const RoomRow& row, const char* word) {
    return word + current_area(row.frames) + "+" + room_number(row.frames) + "+" + row.formatted(kRowColumnX) + "+" +
           row.formatted(kRowColumnY);
}
// The position enters only as x times y, put straight after the room id with no "+" between: a row
// at 20,30 ends its key in 600. Whatever records the pickup must build the same text.
std::string product_key(const RoomRow& row, const char* word) {
    return word + current_area(row.frames) + "+" + room_id(row.frames) +
           number_to_string(row.number(kRowColumnX) * row.number(kRowColumnY));
}
// Only the key's presence counts; the value stored under it is not looked at.
bool in_progress(const RoomRow& row, const std::string& key) { return row.frames.progress().has_key(key); }

// ---------------------------------------------------------------------------
// The step engine.

double code_of(const RoomRow& row) { return row.number(kRowColumnCode); }

// Runs the list in order on an instance that is already on its layer, up to the first kEnd or the
// end of the array. Order carries meaning: an animation comes before the frames and widths that
// depend on it, and a later step wins over an earlier one.
void run_steps(const RoomRow& row, Sprite& made, const Steps& steps) {
    for (const Step& step : steps) {
        const int n = double_to_int(step.number);
        switch (step.op) {
            case Op::kEnd: return;
            case Op::kFrame: made.force_frame(n); break;
            // The offset may be negative: code 35 with -34 shows frame 1, code 40 shows frame 6.
            case Op::kFrameFromCode: made.force_frame(double_to_int(code_of(row) + step.number)); break;
            case Op::kFrameFromValue: made.force_frame(double_to_int(value(made, step.index) + step.number)); break;
            case Op::kAnimation: made.set_animation(step.text); break;
            case Op::kSet: set_value(made, step.index, step.number); break;
            case Op::kSetFromCode: set_value(made, step.index, code_of(row) + step.number); break;
            case Op::kSetToken: set_value(made, step.index, row.param(n)); break;
            case Op::kSetTokenNumber:
                set_value(made, step.index, string_to_number(row.token_text(kRowColumnParams, n)));
                break;
            case Op::kSetMinusToken: set_value(made, step.index, 0.0 - row.param(n)); break;
            case Op::kSetTokenPlus: set_value(made, step.index, row.param(n) + step.second); break;
            case Op::kCopy: set_value(made, step.index, value(made, n)); break;
            case Op::kSetColumn: set_value(made, step.index, row.number(n)); break;
            case Op::kSetColumnInt: set_value(made, step.index, row.integer(n)); break;
            case Op::kSetOwnY: set_value(made, step.index, made.get_y()); break;
            case Op::kSetParamsNumber: set_value(made, step.index, value_to_int(row.cell(kRowColumnParams))); break;
            case Op::kParamsString: set_string(made, kObject162StrData, row.params()); break;
            case Op::kWidth: row_width(row, made); break;
            case Op::kHeight: row_height(row, made); break;
            case Op::kAngle: row_angle(row, made); break;
            case Op::kWidthMirrored:
                // Only the sign of the column is used, not its size: an image 32 wide with -1.5 in
                // the column becomes -64, a mirrored object at double width. The image width is
                // read here, so the animation and frame must already be set.
                made.set_width(static_cast<float>(value_sign(row.cell(kRowColumnWidth)) * made.get_image_width() * 2));
                break;
            case Op::kToBack: made.move_to_back(); break;
            case Op::kHidden: made.set_visible(false); break;
            case Op::kCollisionMode: made.set_collision_mode(n); break;
            case Op::kOpacity: made.blend_color.set_opacity_percent(static_cast<float>(step.number)); break;
            case Op::kOpacityColumn:
                // Uses the row's opacity column directly, so the step needs no operand.
                made.blend_color.set_opacity_percent(static_cast<float>(row.number(kRowColumnOpacity)));
                break;
            case Op::kRgb: made.blend_color.set_rgb(n); break;
            case Op::kResume: made.resume_animation(); break;
            case Op::kRandomFrame: {
                // A second number of 0 stands for all frames of the animation now playing.
                const int below = step.second > 0 ? double_to_int(step.second) : made.get_frame_count();
                made.force_frame(n + random(below));
                break;
            }
            case Op::kRandomSpeed:
                made.set_animation_speed(static_cast<float>(n + random(double_to_int(step.second))));
                break;
            // The hook gets the row as well as the instance, so it can read columns and tokens
            // that no step has stored.
            case Op::kHook: step.hook(row, made); break;
        }
    }
}

// Makes an instance at a given position and runs no steps, for callers that place something away
// from its row. The creator takes whole pixels, so a fraction in x or y is lost here.
Sprite& make_at(const RoomRow& row, Creator create, int layer, double x, double y) {
    Sprite* made = create(double_to_int(x), double_to_int(y));
    return place_on_layer(row, made, layer);
}

// The usual path for placers: make at the row's own position, then run the steps. The instance is
// returned for whatever the caller still has to add.
Sprite& make(const RoomRow& row, Creator create, int layer, const Steps& steps) {
    Sprite& made = make_at(row, create, layer, row.number(kRowColumnX), row.number(kRowColumnY));
    run_steps(row, made, steps);
    return made;
}

// ---------------------------------------------------------------------------
// Chests (kind 11) and the other keyed objects of the first Parts of the
// table: what the progress store says decides their state.

constexpr char kChestKey[] = "chest+";

// Frame and state change together, so a chest never looks open while its state says otherwise. The
// open frame differs by style: 2 for the common chests, 7 for the styled ones.
void open_chest(Sprite& chest, int open_frame) {
    chest.force_frame(open_frame);
    set_value(chest, kObject162ChestState, kChestOpen);
}

void apply_chest_state(const RoomRow& row, Sprite& chest) {
    if (in_progress(row, place_key(row, kChestKey))) open_chest(chest, 2);
}

// Two records, tested in order of progress. The entry starts the chest locked on frame 8; an
// unlock record makes it closed on frame 1; an opened record then overrides both with the open
// frame 2.
void apply_locked_chest_state(const RoomRow& row, Sprite& chest) {
    if (in_progress(row, place_key(row, "chestunlock+"))) {
        chest.force_frame(1);
        set_value(chest, kObject162ChestState, kChestClosed);
    }
    if (in_progress(row, place_key(row, kChestKey))) open_chest(chest, 2);
}

// An open lamp chest switches its bulbs off through the working store.
void apply_lamp_chest_state(const RoomRow& row, Sprite& chest) {
    if (!in_progress(row, place_key(row, kChestKey))) return;
    // The frame number is meant for the "Chest" animation, so the switch away from "Chest Lamp"
    // has to come before open_chest forces it.
    chest.set_animation("Chest");
    open_chest(chest, 2);
    // Token 2 names the chest's bulbs; the table entry keeps the same token in value V of the
    // chest.
    row.frames.working().insert_int("disable_bulbchest_" + row.token_text(kRowColumnParams, 2), 0);
}

// The table entry picks the closed look from token 1: token 1 gives value L 5 and frame 3, token 2
// gives frame 4. Once opened, every style shares frame 7.
void apply_styled_chest_state(const RoomRow& row, Sprite& chest) {
    if (in_progress(row, place_key(row, kChestKey))) open_chest(chest, 7);
}

// This and the three tests below run before anything is made, so an object already taken or opened
// is left out altogether instead of being made and removed.
bool key_not_taken(const RoomRow& row) { return !in_progress(row, product_key(row, "key+")); }
bool padlock_not_opened(const RoomRow& row) { return !in_progress(row, product_key(row, "lock+")); }
// Uses the place key, not the product key of the loose key above. The table entry stores the row's
// x and y in the box, as values U and V.
bool box_key_not_taken(const RoomRow& row) { return !in_progress(row, place_key(row, "boxkey+")); }
// No position in this key: a single record covers the schematic of a whole room.
bool schematic_not_taken(const RoomRow& row) {
    return !in_progress(row, "schematic_" + current_area(row.frames) + "_" + room_id(row.frames));
}

// ---------------------------------------------------------------------------
// Boulders, roadblocks, red blocks, fixtures and bars.

constexpr Steps kBoulder = {frame(4), kind(kKindBoulder), kWidth, kHeight, kAngle, collision_mode(2)};
// Same as kBoulder but for the frame, value M set to 1 and value S taken from token 1.
constexpr Steps kTaggedBoulder = {frame(17),         kind(kKindBoulder), kWidth,
                                  kHeight,           kAngle,             collision_mode(2),
                                  set(kObject162ValueM, 1), token(kObject162ValueS, 1)};

// One key holds the broken boulders of the whole room, as a list of x times y products, each
// followed by a ",".
std::string boulders_key(Frames& frames) { return "boulders+" + current_area(frames) + "+" + room_id(frames); }

// The list entry numbered by global value 3, read through the cursor over
// the list, against the row's x times y.
void check_broken_boulder(const RoomRow& row, TokenCursor& list) {
    // Global 3 must lie within the list, counted from 1; create_boulder_unless_broken moves it on
    // by one before each call.
    const int entry = string_to_int(list.token(double_to_int(global(row.frames, kGlobalScratch3))));
    // The counter is only ever raised here. One match is enough, and later entries that differ do
    // not clear it.
    if (entry == row.number(kRowColumnX) * row.number(kRowColumnY)) set_global(row.frames, kGlobalCounter, 1);
}

// Every entry of the room's list is compared, the list read once in order;
// the last piece, after the list's final ",", is no entry.
void create_boulder_unless_broken(const RoomRow& row, const Steps& boulder) {
    const std::string list = row.frames.progress().get_value(boulders_key(row.frames)).get_string();
    const int count = count_tokens(list, ",");
    TokenCursor entries(list, ",");
    // For the list "600,1500," there are three pieces, so the loop compares entries 1 and 2 and
    // leaves out the empty third.
    for (int i = 1; i <= count - 1; ++i) {
        // Raised before the check, so that the 0 set by create_boulder_of becomes 1 for the first
        // entry.
        add_global(row.frames, kGlobalScratch3, 1);
        check_broken_boulder(row, entries);
    }
    // A counter still at 0 means that no entry matched and the boulder is unbroken.
    if (global(row.frames, kGlobalCounter) == 0) make(row, create_object_162, kLayerSprites, boulder);
}

// Without a list for the room nothing there is broken and the boulder is made at once. With one,
// the list decides, and the second test of the key stops a second boulder from being made below.
void create_boulder_of(const RoomRow& row, const Steps& boulder) {
    const std::string key = boulders_key(row.frames);
    if (in_progress(row, key)) {
        // The list position and the match flag live in globals that other code shares, so both are
        // cleared for each boulder; a leftover match would make this one count as broken.
        set_global(row.frames, kGlobalScratch3, 0);
        set_global(row.frames, kGlobalCounter, 0);
        create_boulder_unless_broken(row, boulder);
    }
    if (in_progress(row, key)) return;
    make(row, create_object_162, kLayerSprites, boulder);
}
void create_boulder(const RoomRow& row) { create_boulder_of(row, kBoulder); }
void create_tagged_boulder(const RoomRow& row) { create_boulder_of(row, kTaggedBoulder); }

// The record is named by token 1 alone, without area or room, so rows with the same token share
// one state.
void apply_roadblock_state(const RoomRow& row, Sprite& roadblock) {
    if (in_progress(row, row.token_text(kRowColumnParams, 1) + "+roadblock")) {
        set_value(roadblock, kObject162RoadblockFixedOpen, 1);
    }
}

constexpr Steps kRedBlock = {kind(kKindRedBlock), frame(18), kToBack};
constexpr int kRedBlockAlways = 0;
// Any value of token 1 other than 0 and 1 makes no block.
constexpr int kRedBlockKept = 1;  // gone for good once its key exists

// Token 1 picks the behaviour: 0 makes the block regardless of progress, 1 makes it until its key
// is in the store. Only the second sort carries the row's parameters in its string.
void create_red_block(const RoomRow& row) {
    const int t = row.param(1);
    if (t == kRedBlockAlways) make(row, create_object_162, kLayerFront, kRedBlock);
    if (t != kRedBlockKept) return;
    const std::string key = "redblock+" + current_area(row.frames) + "+" + room_id(row.frames) + "+" +
                            row.formatted(kRowColumnX) + "+" + row.formatted(kRowColumnY);
    if (in_progress(row, key)) return;
    Sprite& block = make(row, create_object_162, kLayerFront, kRedBlock);
    set_string(block, kObject162StrData, row.params());
}

constexpr int kLastMarkedFixture = 25;
constexpr int kSpriteFixture = 27;

// Splits the range 19 to 27 by role: codes up to 25 get role 1, code 27 gets role -1 and another
// layer, and code 26 keeps the role it was made with.
void apply_fixture_code(const RoomRow& row, Sprite& fixture) {
    const Value& code = row.cell(kRowColumnCode);
    if (code.less_equal_int(kLastMarkedFixture)) set_value(fixture, kObject162BlowBlockRole, 1);
    if (code.equals_int(kSpriteFixture)) {
        fixture.set_layer(kLayerSprites);
        // The entry's own move to the back was done on the front layer, so it is repeated on the
        // new one.
        fixture.move_to_back();
        set_value(fixture, kObject162BlowBlockRole, -1);
    }
}

// The bar's far end lands on the 16-pixel grid; its angle follows it.
constexpr int kBlueBarCode = 29;
// kGridFraction below is one sixteenth, the inverse of this step. Changing the grid means changing
// both.
constexpr double kGridStep = 16;
constexpr float kGridFraction = 0.0625f;

// Turns the bar so that its far end meets a grid point. A bar of width 100 at 30 degrees reaches
// about 87 across and 50 down, which rounds to 5 and 3 steps, or 80 and 48 pixels; the angle of
// that line, rounded, is 31 degrees.
void set_up_bar(const RoomRow& row, Sprite& bar) {
    const bool blue = row.cell(kRowColumnCode).equals_int(kBlueBarCode);
    bar.set_animation(blue ? "Blue Bar" : "Red Bar");
    set_value(bar, kObject162BarPolarity, blue ? 1 : -1);
    // The row's width must be applied first, because the length used below is the scaled width.
    // The width itself is not changed afterwards; only the angle follows the grid.
    row_width(row, bar);
    const double a = row.number(kRowColumnAngle);
    const float w = bar.get_scaled_width();
    // Adding 0.5 before the floor rounds to the nearest step, for negative offsets too: -3.125
    // steps become -3.
    const double ny = std::floor(static_cast<float>(w * sin_degrees(a)) * kGridFraction + 0.5);
    const double nx = std::floor(static_cast<float>(w * cos_degrees(a)) * kGridFraction + 0.5);
    // Both ends are cut to whole pixels before subtracting, so the angle is that between the
    // pixels the ends fall on.
    const double dy = double_to_int(kGridStep * ny + bar.exact_y) - double_to_int(bar.exact_y);
    const double dx = double_to_int(kGridStep * nx + bar.exact_x) - double_to_int(bar.exact_x);
    bar.set_angle(static_cast<float>(std::floor(degrees_atan2(dy, dx) + 0.5)));
}

// ---------------------------------------------------------------------------
// Mechanism devices and markers.

constexpr int kStatueFrames[] = {15, 19, 45};  // by the number in column 12

// Only 1 and 2 change the frame, to 19 and 45. Any other number keeps frame 15 from the table
// entry, and the test also keeps the index inside the array.
void apply_variant_frame(const RoomRow& row, Sprite& statue) {
    const int variant = value_to_int(row.cell(kRowColumnParams));
    if (variant == 1 || variant == 2) statue.force_frame(kStatueFrames[variant]);
}

// A wheel whose record exists starts as already turned: value K becomes token 5 times token 4, so
// 3 and 90 give 270.
void apply_wheel_state(const RoomRow& row, Sprite& wheel) {
    if (!in_progress(row, row.token_text(kRowColumnParams, 1) + "+wheel")) return;
    set_value(wheel, kObject162ValueG, 1);
    set_value(wheel, kObject162ValueK, row.param(5) * row.param(4));
}

void apply_lake_hatch_state(const RoomRow& row, Sprite& hatch) {
    // Reads the hatch's own string, so the step that stores column 12 there has to run before this
    // hook.
    if (!in_progress(row, get_token(string(hatch, kObject162StrData), 1, token_delimiter) + "+lakehatch")) return;
    hatch.force_frame(9);
    set_value(hatch, kObject162ValueJ, 1);
}

constexpr int kStateFrameBase = 41;

// Token 4 of 1 shows frame 42, 2 shows 43. At 0 or less the coil keeps frame 36 from its table
// entry.
void apply_state_frame(const RoomRow& row, Sprite& device) {
    if (row.param(4) > 0) device.force_frame(row.param(4) + kStateFrameBase);
}

// Token 2 names the device in its record; the room plays no part in the key.
void apply_elecvator_state(const RoomRow& row, Sprite& elecvator) {
    if (in_progress(row, row.token_text(kRowColumnParams, 2) + "+elecvator")) set_value(elecvator, kObject162ElecvatorFixed, 1);
}

constexpr Steps kElevatorCar = {kind(kKindElevatorCar), kParamsString, frame(39)};

// The car is made unless the carried objects' table already holds one at
// the row's slot.
void create_object_if_cell_clear(const RoomRow& row) {
    Frames& frames = row.frames;
    set_global(frames, kGlobalCounter, 0);
    // A cell of 0 counts as free. The slot comes from token 1, and the answer is passed on through
    // the global counter, which therefore stays changed after this call.
    if (value_to_int(global_objects(frames).get_3d(1, row.param(1), 1)) == 0) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 1) make(row, create_object_162, kLayerBack, kElevatorCar);
}

// The battery's companion stands behind it, on the side it faces.
constexpr double kBatteryCompanionX = 18;
// Negative is up: the companion sits 32 pixels above the row's position.
constexpr double kBatteryCompanionY = -32;
// No kind and no frame step, so the companion keeps the ones it is created with; value L repeats
// token 1 of the battery's row.
constexpr Steps kBatteryCompanion = {token(kObject162ValueL, 1), set(kObject162ValueU, 1), kToBack};

// Last step of code 56. It restores a battery whose record exists and then makes the companion,
// whether or not there is such a record.
void set_up_battery(const RoomRow& row, Sprite& battery) {
    // Token 2 does double duty: from 1 upwards it sets value O, and its text starts the progress
    // key below.
    if (row.param(2) >= 1) set_value(battery, kObject162ValueO, 1);
    const std::string key =
        row.token_text(kRowColumnParams, 2) + "+battery+" + current_area(row.frames) + "+" + room_id(row.frames);
    if (in_progress(row, key)) {
        set_value(battery, kObject162ValueM, 1);
        set_value(battery, kObject162ValueP, 1);
        set_value(battery, kObject162ValueN, 1);
        set_value(battery, kObject162ValueQ, 3);
    }
    // The sign of the width column gives the side: a row at 300,200 with a negative width puts the
    // companion at 282,168, a positive one at 318,168.
    const double x = row.number(kRowColumnX) + kBatteryCompanionX * value_sign(row.cell(kRowColumnWidth));
    const double y = row.number(kRowColumnY) + kBatteryCompanionY;
    run_steps(row, make_at(row, create_object_162, kLayerSprites, x, y), kBatteryCompanion);
}

// The key has "+" between its first parts but none before the final "pulley". It must be spelled
// exactly so to match a saved record.
void apply_pulley_state(const RoomRow& row, Sprite& pulley) {
    const std::string key =
        row.token_text(kRowColumnParams, 1) + "+" + current_area(row.frames) + "+" + room_id(row.frames) + "pulley";
    if (in_progress(row, key)) set_value(pulley, kObject162PlatformAtFarEnd, 1);
}

// Must be the last step of its list, since the instance may be gone afterwards and further steps
// would work on a destroyed object.
void remove_without_decompression(const RoomRow& row, Sprite& made) {
    if (!working(row.frames).has(kDecompression)) made.destroy();
}

constexpr Steps kHelpPromptSteps = {kind(kKindHelpPrompt),
                               frame(10),
                               column(kObject162ValueH, kRowColumnWidth),
                               column(kObject162ValueI, kRowColumnHeight),
                               token(kObject162ValueJ, 1),
                               token(kObject162ValueK, 2),
                               token(kObject162ValueL, 3),
                               token(kObject162ValueM, 4),
                               kParamsString,
                               kHidden};

void create_zone_marker(const RoomRow& row) {
    // Besides placing the prompt, this leaves the scratch global at 0.
    set_global(row.frames, kGlobalScratch43, 0);
    if (global(row.frames, kGlobalScratch43) == 0) make(row, create_object_162, kOnRowsLayerCell, kHelpPromptSteps);
}

// ---------------------------------------------------------------------------
// Scenery, ambient effects and banners.

constexpr int kFaintPatchCode = 51;
constexpr int kRed = 0x0000ff;  // red in the lowest byte

// Runs after the steps that set frame and opacity, because code 51 replaces both. Codes 48 to 50
// keep their frames 1 to 3 and the opacity of the column.
void set_up_subtractive_effect(const RoomRow& row, Sprite& patch) {
    if (row.cell(kRowColumnCode).equals_int(kFaintPatchCode)) {
        // Half of the column's percentage: 80 becomes 40, stored as such and turned into an alpha
        // of 102 out of 255.
        const float faint = static_cast<float>(row.number(kRowColumnOpacity)) * 0.5f;
        set_value(patch, kEffectsOpacity, faint);
        // The clamp comes before the narrowing to a byte, where a value outside 0 to 255 would
        // wrap round.
        patch.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(faint / 100.0f * 255.0f), 0, 255));
        patch.force_frame(1);
    }
    row_size(row, patch);
    row_angle(row, patch);
    // The row's height is kept as a plain number next to the size given to the patch, so it can be
    // read later without the row.
    set_value(patch, kEffectsVariable6, row.number(kRowColumnHeight));
}

constexpr double kMachineType = 51;
// The machine is three instances of one type: the table entry makes the one with frame 49 and
// cutscene number 97, and these lists continue with 50 and 98, 51 and 99.
constexpr Steps kMachineBack = {set(kEffectsType, kMachineType), animation("Default2"), frame(50),
                                set(kEffectsCutscene, 98)};
constexpr Steps kMachineFront = {set(kEffectsType, kMachineType), animation("Default2"), frame(51),
                                 set(kEffectsCutscene, 99)};
constexpr double kMachineFrontX = 16;
constexpr double kMachineFrontY = 110;

// Adds the machine's other two parts after its main one. The back part shares the row's position
// on the back layer; the front part is shifted, so a row at 100,200 puts it at 116,310.
void create_effect_companions(const RoomRow& row, Sprite&) {
    make(row, create_Effects, kLayerBack, kMachineBack);
    Sprite& front = make_at(row, create_Effects, kLayerFront, row.number(kRowColumnX) + kMachineFrontX,
                            row.number(kRowColumnY) + kMachineFrontY);
    run_steps(row, front, kMachineFront);
    // The front part starts with no width. This comes after its steps so that none of them can
    // size it again.
    front.set_width(0);
}

// Makes nothing itself but hands the row's values on. Token 2 goes as text, tokens 1 and 3 as
// integers, and the layer as the row's raw cell.
void spawn_forest_row(const RoomRow& row) {
    call_spawn_forest_objects_v(row.frames, row.param(1), row.cell(kRowColumnLayerCell), row.number(kRowColumnX),
                                row.number(kRowColumnY), row.token_text(kRowColumnParams, 2), row.param(3), 1);
}

// The story picks one banner of a room by the value it stores; any value of
// "leticia_nobanner" but 0 shows none.
bool banner_is_shown(const RoomRow& row) {
    const Store stored = progress(row.frames);
    return stored.number(kLeticiaBanner) == static_cast<double>(value_to_int(row.cell(kRowColumnParams))) &&
           stored.number(kLeticiaNoBanner) == 0;
}

constexpr int kWideBannerCode = 98;
constexpr int kHiddenBannerCode = 99;

// Code 97 keeps the "Flag Wind" animation from the table entry, 98 changes to a "Flag" of double
// width, and 99 is made but hidden.
void set_up_banner_flag(const RoomRow& row, Sprite& banner) {
    const Value& code = row.cell(kRowColumnCode);
    if (code.equals_int(kWideBannerCode)) {
        banner.set_animation("Flag");
        // The image width depends on the animation, so this follows the switch to "Flag".
        banner.set_width(static_cast<float>(2 * banner.get_image_width()));
    }
    if (code.equals_int(kHiddenBannerCode)) banner.set_visible(false);
}

constexpr double kSizedNpcType = -8118;

// Gives the mirrored object of code 101 an NPC at the same position. The NPC takes its size from
// the row, while the object itself uses only the sign of the width column.
void create_sized_npc(const RoomRow& row, Sprite&) {
    Sprite& npc = make_at(row, create_NPC, kLayerSprites, row.number(kRowColumnX), row.number(kRowColumnY));
    set_value(npc, kNpcType, kSizedNpcType);
    set_value(npc, kNpcWidth, row.number(kRowColumnWidth));
    set_value(npc, kNpcHeight, row.number(kRowColumnHeight));
    // The drawn size is read back from the stored values, so the two cannot differ.
    npc.set_width(static_cast<float>(value(npc, kNpcWidth)));
    npc.set_height(static_cast<float>(value(npc, kNpcHeight)));
    set_value(npc, kNpcUsurper, 0);
    set_string(npc, kNpcStrWeaknesses, kWeaknessesDeflectAll);
}

// ---------------------------------------------------------------------------
// The codes, in the order they are tested. Codes and ranges are disjoint, so
// at most one entry acts on a row.

constexpr auto O162 = create_object_162;
// Shared by the box entries, which differ in their frame and in the extra values they set.
constexpr Step kLiftable = kind(kKindLiftableBox);
constexpr Step kChestKind = kind(kKindChest);

// Codes 1, 5, 6, 53 and 100 have no entry and make nothing. A new code must not fall inside an
// existing range, since the first match ends the search. After the steps come, by position, the
// build flag, the wanted test, the placer and the place. Within a list, keep animations before
// frames, filled slots before steps that read them, and hooks behind the steps whose results they
// read or replace.
constexpr ObjectCode kObjectCodes[] = {
    {2, 2, O162, kLayerSprites, {kParamsString, token(kObject162ValueL, 1), kToBack}},
    {3, 3, O162, kLayerSprites,
     {frame(2), kLiftable, set(kObject162ValueO, 1), set(kObject162ValueP, 1), kToBack}},
    {31, 31, O162, kLayerSprites, {frame(32), kLiftable, set(kObject162ValueQ, 1), kToBack}},
    {32, 32, O162, kLayerSprites,
     {frame(33), kLiftable, set(kObject162ValueO, 1), set(kObject162ValueP, 1), kToBack}},
    {41, 41, O162, kLayerSprites,
     {frame(37), kLiftable, set(kObject162ValueO, 1), set(kObject162ValueP, 1), set(kObject162ValueR, 1), kToBack}},
    {59, 59, O162, kLayerSprites,
     {frame(50), kLiftable, set(kObject162ValueO, 1), set(kObject162ValueP, 1), kToBack}},
    {74, 74, O162, kLayerSprites,
     {frame(61), kLiftable, set(kObject162ValueO, 1), set(kObject162ValueP, 1), set(kObject162KeyBox, 1),
      column_int(kObject162ValueU, kRowColumnX), column_int(kObject162ValueV, kRowColumnY), kToBack},
     false, box_key_not_taken},
    {4, 4, nullptr, kLayerSprites, {}, false, nullptr, create_boulder},
    {16, 16, nullptr, kLayerSprites, {}, false, nullptr, create_tagged_boulder},
    {7, 7, O162, kLayerSprites,
     {animation("Heart"), kind(kKindFloatingPickup), own_y(kObject162ValueI), set(kObject162ValueL, -1), kToBack}},
    {8, 9, O162, kLayerFront,
     {frame_from_code(3), kind(kKindRoadblock), set(kObject162ValueG, 1), kToBack, kParamsString, kAngle,
      then(apply_roadblock_state)}},
    {10, 10, O162, kLayerFront,
     {kind(kKindKey), set(kObject162KeyRecorded, 1), set(kObject162KeyHasGlow, 1),
      column(kObject162KeyPlacedX, kRowColumnX), column(kObject162KeyPlacedY, kRowColumnY)},
     false, key_not_taken, nullptr, Where::kParked},
    {11, 11, O162, kLayerSprites, {kind(kKindLockMarker), animation("Padlock"), kToBack}, false, padlock_not_opened},
    {12, 12, O162, kLayerBack,
     {frame(kStatueFrames[0]), kind(kKindStatue), token(kObject162StatueType, 1), then(apply_variant_frame)},
     true},
    {13, 13, O162, kLayerBack,
     {animation("Chest"), frame(1), kWidthMirrored, kChestKind, token(kObject162ValueI, 1), then(apply_chest_state)}},
    {72, 72, O162, kLayerBack,
     {animation("Chest"), frame(8), kWidthMirrored, kChestKind, token(kObject162ValueI, 1),
      set(kObject162ChestState, kChestLocked), then(apply_locked_chest_state)}},
    {73, 73, O162, kLayerBack,
     {animation("Chest Lamp"), frame(1), kWidthMirrored, kChestKind, token(kObject162ValueI, 1),
      set(kObject162ChestState, kChestLocked), token(kObject162ValueV, 2), then(apply_lamp_chest_state)}},
    {47, 47, O162, kLayerBack,
     {token_plus(kObject162ValueL, 1, 4), token(kObject162ValueN, 2), token(kObject162ValueO, 3),
      token(kObject162ValueP, 4), token(kObject162ValueQ, 5), animation("Chest"),
      frame_from_value(kObject162ValueL, -2),
      kWidth, kChestKind, copy(kObject162ValueI, kObject162ValueL), then(apply_styled_chest_state)}},
    {14, 14, O162, kLayerSprites, {frame(16), kind(kKindWheel), kToBack, kParamsString, then(apply_wheel_state)}},
    {15, 15, O162, kLayerSprites,
     {kind(kKindValve), params_number(kObject162ValueL), animation("Cog"), kToBack}},
    {17, 17, nullptr, kLayerFront, {}, false, nullptr, create_red_block},
    {18, 18, O162, kLayerFront,
     {kind(kKindHatch), animation("Hatch"), frame(1), kParamsString, kToBack, then(apply_lake_hatch_state)}},
    {19, 27, O162, kLayerFront,
     {frame_from_code(2), kind(kKindBlowDoorBlock), kToBack, kParamsString, kAngle, then(apply_fixture_code)}},
    {28, 28, O162, kLayerCollisions,
     {kind(kKindElectricTrap), frame(30), kParamsString, kWidth, kHeight, kAngle, kHidden}},
    {29, 30, O162, kLayerSprites, {kind(kKindPolarityBar), kParamsString, kHidden, then(set_up_bar)}},
    {33, 33, O162, kLayerFront, {kind(kKindPolaritySwitch), animation("Polarity Switch"), frame(1)}},
    {34, 34, O162, kOnRowsLayerCell,
     {kind(kKindTeslaCoil), token(kObject162TeslaChannel, 1), token(kObject162CoilRange, 2),
      token(kObject162CoilElecvator, 3),
      kAngle, frame(36), then(apply_state_frame)}},
    {35, 40, O162, kLayerFront,
     {kind(kKindElecvator), kParamsString, animation("Elecvators"), frame_from_code(-34), then(apply_elecvator_state)}},
    {42, 42, nullptr, kLayerBack, {}, false, nullptr, create_object_if_cell_clear},
    {43, 43, O162, kLayerFront, {kind(kKindElevatorDoor), kParamsString, frame(40)}},
    {44, 44, O162, kLayerBack, {kind(kKindBouncePad), kParamsString, animation("Lid"), frame(4)}},
    {45, 45, create_Effects, kOnRowsLayerCell,
     {set(kEffectsType, 45), animation("Default2"), frame(40), kWidth, kHeight}},
    {46, 46, O162, kLayerBack,
     {kind(kKindHiddenTrigger), token(kObject162ValueH, 1), token(kObject162ValueI, 2), token(kObject162ValueJ, 3),
      kWidth, frame(41), kHidden}},
    {48, 51, create_Effects, kLayerSubtractive,
     {set(kEffectsType, 50), animation("Subtractive"), token(kEffectsVariable, 1), token(kEffectsVariable2, 2),
      token(kEffectsVariable3, 3), frame_from_code(-47), column(kEffectsOpacity, kRowColumnOpacity), kOpacityColumn,
      then(set_up_subtractive_effect)}},
    {52, 52, create_Effects, kLayerFront,
     {set(kEffectsType, kMachineType), animation("Default2"), frame(49), set(kEffectsCutscene, 97), kToBack,
      then(create_effect_companions)}},
    {54, 54, O162, kOnRowsLayerCell,
     {frame(46), kWidth, kind(kKindCyclingLight), token(kObject162ValueH, 1), token(kObject162ValueJ, 2),
      token(kObject162ValueK, 3), token(kObject162ValueL, 4)}},
    {55, 55, create_Effects, kOnRowsLayerCell,
     {animation("Alien Controller"), random_speed(6, 4), kAngle, kWidth, kHeight}},
    {56, 56, O162, kLayerBack,
     {frame(47), kWidth, kind(kKindGenerator), kParamsString, token(kObject162ValueH, 1),
      token_number(kObject162ValueI, 3), token_number(kObject162ValueJ, 4), token(kObject162ValueK, 5),
      token(kObject162ValueS, 6), then(set_up_battery)}},
    {57, 58, O162, kOnRowsLayerCell,
     {kind(kKindRocket), frame_from_code(-9), kAngle, token(kObject162ValueH, 1), minus_token(kObject162ValueK, 2)}},
    {60, 63, O162, kOnRowsLayerCell,
     {kind(kKindPulleyPlatform), frame_from_code(-9), kWidth, kHeight, kAngle, token(kObject162PlatformNumber, 1),
      token(kObject162PlatformLength, 2), token(kObject162PlatformDirection, 3), then(apply_pulley_state)}},
    {64, 64, O162, kOnRowsLayerCell,
     {kind(kKindGasBubble), frame(55), kAngle, kWidth, kHeight, kParamsString, opacity(50)}},
    {65, 65, O162, kOnRowsLayerCell, {kind(kKindTether), frame(56), kParamsString}},
    {66, 66, create_Effects, kOnRowsLayerCell,
     {set(kEffectsType, 0), animation("Candle"), random_frame(1, 4), kResume, random_speed(10, 3)}},
    {67, 70, O162, kOnRowsLayerCell, {kind(kKindSizedPanel), frame_from_code(-10), kWidth, kHeight}},
    {71, 71, O162, kOnRowsLayerCell,
     {kind(kKindTrainDoor), animation("Train Door"), kWidth, kParamsString, token(kObject162ValueK, 6)}},
    {75, 75, O162, kOnRowsLayerCell,
     {kind(kKindBird), animation("Bird Sit"), kWidth, kHeight, random_frame(1, 0), kResume}},
    {76, 76, create_Effects, kOnRowsLayerCell, {animation("Heater"), kAngle, kWidth, kHeight}},
    {77, 77, create_Effects, kOnRowsLayerCell, {animation("Ivory Spout"), kAngle, random_frame(1, 0), kResume}},
    {78, 78, create_object_134, kLayerFront, {kWidth, kHeight}},
    {79, 79, create_Randoms, kOnRowsLayerCell, {set(kRandomsType, kEmitterType), set(kRandomsValue2, 19)}},
    {80, 80, O162, kOnRowsLayerCell, {kind(kKindWideSolid), frame(63), kWidth, kHeight}},
    {81, 81, O162, kOnRowsLayerCell, {kind(kKindLooseBlock), frame(64), kWidth, kHeight}, false, nullptr, nullptr,
     Where::kOffset},
    {82, 82, O162, kOnRowsLayerCell,
     {kind(kKindGreenlight), animation("Greenlight Off"), frame(4), token(kObject162ValueH, 1)}},
    {83, 83, O162, kOnRowsLayerCell, {kind(kKindElevatorLight), animation("Greenlight Ele"), frame(1)}},
    {84, 84, O162, kLayerFront, {kind(kKindTrilightGate), frame(65), token(kObject162ValueH, 1)}},
    {85, 85, O162, kLayerBack, {kind(kKindTrilightLamp), animation("Trilight Red"), token(kObject162ValueH, 1)}},
    {86, 86, O162, kLayerBack,
     {kind(kKindFadingPulse), frame(67), kWidth, kHeight, rgb(kRed), then(remove_without_decompression)}},
    {87, 87, O162, kLayerBack, {kind(kKindPlainProp), frame(68)}},
    {88, 88, nullptr, kOnRowsLayerCell, {}, false, nullptr, spawn_forest_row},
    {89, 89, O162, kOnRowsLayerCell,
     {kind(kKindForestController), kHidden, collision_mode(1), token(kObject162ValueH, 1),
      token(kObject162ValueV, 2)}},
    {90, 90, O162, kOnRowsLayerCell,
     {kind(kKindFirstWorkbench), animation("Workbench"), kWidth, token(kObject162ValueH, 1)}, true},
    {91, 94, create_object_241, kLayerBack, {frame_from_code(-90)}, true},
    {95, 95, nullptr, kOnRowsLayerCell, {}, false, nullptr, create_zone_marker},
    {96, 96, O162, kLayerSprites, {kind(kKindSchematic), animation("Schematic"), kParamsString, kToBack}, true,
     schematic_not_taken},
    {97, 99, O162, kOnRowsLayerCell,
     {kind(kKindBanner), set_from_code(kObject162ValueH, -97), params_number(kObject162ValueI),
      animation("Flag Wind"), then(set_up_banner_flag)},
     false, banner_is_shown},
    {101, 101, create_object_77, kLayerSprites, {kWidthMirrored, then(create_sized_npc)}},
    {102, 102, O162, kOnRowsLayerCell, {kind(kKindSmallProp), frame(72)}},
    {103, 103, O162, kLayerSprites,
     {kind(kKindGuideFly), animation("Guidefly1"), random_speed(18, 5), token(kObject162ValueH, 1), kWidth, kAngle}},
    {104, 104, O162, kLayerSprites,
     {kind(kKindOrbitingGuideFly), animation("Guidefly2"), random_speed(18, 5), token(kObject162ValueH, 1)}},
};

// Both ends of a range belong to it: the entry 19 to 27 takes 19 and 27. The cell is compared as a
// Value, without turning it into an integer first.
bool matches(const Value& code, const ObjectCode& entry) {
    if (entry.first == entry.last) return code.equals_int(entry.first);
    return code.greater_equal_int(entry.first) && code.less_equal_int(entry.last);
}

// The tests run from cheapest to most specific, and all of them before anything exists: build,
// then progress, then a placer if there is one. Only entries with a creator reach the position and
// the steps.
void place_object(const RoomRow& row, const ObjectCode& entry) {
    // An entry with the flag is skipped unless the build switch holds the full game's value.
    if (entry.only_while_not_demo && global(row.frames, kGlobalBuildSwitch) != kFullGameBuild) return;
    if (entry.wanted != nullptr && !entry.wanted(row)) return;
    // Ends the work for such entries; their creator is null and must not be reached below.
    if (entry.placer != nullptr) return entry.placer(row);
    double x = row.number(kRowColumnX);
    double y = row.number(kRowColumnY);
    // A parked key is made away from its spot. Its steps read the row and not the instance, so the
    // values for its placed position still hold the real one.
    if (entry.where == Where::kParked) {
        x = kParkedX;
        y = 0;
    }
    if (entry.where == Where::kOffset) {
        x += kOffsetX;
        y += kOffsetY;
    }
    // Layer first, steps second: moving to the back only makes sense once the instance is on its
    // layer.
    run_steps(row, make_at(row, entry.create, entry.layer, x, y), entry.steps);
}

}  // namespace room_objects_cpp

using namespace room_objects_cpp;

// Handles the one row that is current when it is called. The row is read once, the table is
// searched from the top, and a code without an entry passes through with no effect.
void create_room_object(Frames& frames) {
    const RoomRow row = current_room_row(frames);
    const Value& code = row.cell(kRowColumnCode);
    for (const ObjectCode& entry : kObjectCodes) {
        if (matches(code, entry)) return place_object(row, entry);
    }
}
