// The enemies of a room file (rows of kind 2): each enemy code makes one
// NPC of the type that the area groups and the shared enemy behaviour pick
// it up by. Five kinds stay gone once beaten, by a key naming the room and
// the place; five more codes place extra enemies on a raised difficulty.
#include <iterator>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/events/rooms/room_row.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/layers.h"

namespace room_enemies_cpp {

// The steps of an enemy's set-up after its "type", in the order written.
enum class EnemyStep {
    // Must stay first, with the value 0: entries list fewer than five steps, the rest of the array
    // is zero-filled, and place_enemy stops at the first such step.
    kEnd,
    kFacing,         // "direction" = the sign of column 3
    kAngle,          // column 5
    kData,           // string "data" = the text of column 12
    kVariable,       // "variable" = the step's number
    kVariableCode,   // "variable" = the code minus the step's number
    kAngleFromData,  // the angle = token 1 of the data
};

// One line of the enemy tables: the row codes first to last, both included, the NPC type they make
// and the set-up steps in order. The last two fields can keep the enemy out of the room, and by
// default do not.
struct EnemyCode {
    int first;
    int last;
    double type;
    struct Step {
        EnemyStep step;
        double number;
    } steps[5];
    BeatenKey beaten = BeatenKey::kNone;
    bool only_while_not_demo = false;
};

using S = EnemyStep;
constexpr EnemyCode::Step kFacingStep{S::kFacing, 0};
constexpr EnemyCode::Step kAngleStep{S::kAngle, 0};
constexpr EnemyCode::Step kDataStep{S::kData, 0};
constexpr EnemyCode::Step variable(double n) { return {S::kVariable, n}; }
// Lets one entry serve a run of codes: with first = 25, code 25 gives "variable" 0 and code 26
// gives 1.
constexpr EnemyCode::Step variable_from_code(double first) { return {S::kVariableCode, first}; }
constexpr EnemyCode::Step kAngleFromDataStep{S::kAngleFromData, 0};

// Each entry starts with first code, last code and NPC type. Codes may share a type and differ in
// "variable": 7 and 8 both make type 7, and 8 adds variable 1. Step order matters for code 22,
// where the data must be stored before the angle is read from it. The code ranges do not overlap,
// so a row fits one entry at most.
constexpr EnemyCode kEnemyCodes[] = {
    {2, 2, 1, {kFacingStep, kDataStep}},
    {3, 3, 2, {kFacingStep, kDataStep}},
    {4, 4, 3, {kDataStep}},
    {5, 5, 4, {kDataStep}},
    {6, 6, 5, {kFacingStep, kDataStep}},
    {7, 7, 7, {kFacingStep}},
    {8, 8, 7, {kFacingStep, variable(1)}},
    {9, 9, 8, {kFacingStep}},
    {10, 10, 10, {kFacingStep, kAngleStep, kDataStep}},
    {11, 11, 10, {kFacingStep, kAngleStep, variable(1), kDataStep}},
    {12, 12, 12, {kFacingStep, kDataStep}},
    {13, 13, 13, {kFacingStep, kDataStep}},
    {14, 14, 16, {kFacingStep, kDataStep}},
    {15, 15, 17, {kFacingStep, kDataStep}},
    {16, 16, 18, {kFacingStep, kDataStep}, BeatenKey::kSoldier},
    {17, 17, 19, {kFacingStep, kDataStep}, BeatenKey::kShielder},
    {18, 18, 20, {kFacingStep, kDataStep}},
    {19, 19, 21, {kDataStep}},
    {20, 20, 22, {kFacingStep, kDataStep}},
    {21, 21, 23, {kFacingStep, kDataStep}, BeatenKey::kBiped},
    {22, 22, 25, {kDataStep, kAngleFromDataStep}},
    {23, 23, 26, {kDataStep, kAngleStep}},
    {24, 24, 27, {kFacingStep, kDataStep}, BeatenKey::kElite},
    {25, 26, 28, {variable_from_code(25), kDataStep}},
    {27, 27, 29, {kFacingStep, kDataStep}, BeatenKey::kEyeBiped},
    {28, 28, 30, {kFacingStep, kDataStep}},
    {29, 31, 31, {variable_from_code(29), kAngleStep, kFacingStep, kDataStep}, BeatenKey::kNone, true},
    {32, 32, 32, {kFacingStep, kDataStep}},
    {33, 33, 33, {kFacingStep, kAngleStep, kDataStep, variable(33)}},
    {34, 34, 34, {kFacingStep, kDataStep}},
    {35, 35, 35, {kFacingStep, kDataStep}},
    {36, 36, 37, {kAngleStep, kDataStep}},
    {37, 37, 38, {kFacingStep, kDataStep}},
};

// Only on a raised difficulty: variants of ordinary types among them.
constexpr EnemyCode kDifficultyEnemyCodes[] = {
    {38, 38, 16, {kFacingStep, variable(1), kDataStep}},
    {39, 39, 10, {kFacingStep, kAngleStep, variable(2), kDataStep}},
    {40, 40, 3, {kDataStep}},
    {41, 41, 20, {kFacingStep, kDataStep}},
    {42, 42, 14, {variable(-1), kAngleStep, kDataStep}},
};

bool matches(const RoomRow& row, const EnemyCode& entry) {
    const Value& code = row.cell(kRowColumnCode);
    if (entry.first == entry.last) return code.equals_int(entry.first);
    return code.greater_equal_int(entry.first) && code.less_equal_int(entry.last);
}

// Decides whether a matched enemy appears: an entry limited by build needs kFullGameBuild, and one
// with a beaten key needs that key to be absent from the progress store. The position goes into
// the key as formatted text, so the code that records the key has to spell the numbers the same
// way.
bool is_placed(const RoomRow& row, const EnemyCode& entry) {
    if (entry.only_while_not_demo && global(row.frames, kGlobalBuildSwitch) != kFullGameBuild) return false;
    if (entry.beaten == BeatenKey::kNone) return true;
    const std::string key =
        beaten_enemy_key(row.frames, entry.beaten, row.formatted(kRowColumnX), row.formatted(kRowColumnY));
    return !row.frames.progress().has_key(key);
}

// Creates the NPC at the row's position, sets its type, then runs the entry's steps until kEnd or
// the end of the array.
void place_enemy(const RoomRow& row, const EnemyCode& entry) {
    Sprite& enemy =
        spawn_at(row.frames, create_NPC, row.number(kRowColumnX), row.number(kRowColumnY), kLayerSprites);
    set_value(enemy, kNpcType, entry.type);
    for (const EnemyCode::Step& step : entry.steps) {
        switch (step.step) {
            case S::kEnd: return;
            case S::kFacing: set_value(enemy, kNpcDirection, value_sign(row.cell(kRowColumnWidth))); break;
            case S::kAngle: row_angle(row, enemy); break;
            case S::kData: set_string(enemy, kNpcStrData, row.params()); break;
            case S::kVariable: set_value(enemy, kNpcVariable, step.number); break;
            case S::kVariableCode:
                set_value(enemy, kNpcVariable, row.number(kRowColumnCode) - step.number);
                break;
            case S::kAngleFromData: {
                // Reads back the string that the kData step stored on the enemy, not the row, so
                // that step must have run already. The first token becomes a whole-number angle.
                const std::string& data = string(enemy, kNpcStrData);
                enemy.set_angle(static_cast<float>(string_to_int(get_token(data, 1, token_delimiter))));
                break;
            }
        }
    }
}

// The search ends at the first entry whose codes match, even if is_placed then refuses it: a
// beaten enemy leaves its place empty. A code in no entry places nothing.
template <std::size_t N>
void place_first_match(const RoomRow& row, const EnemyCode (&codes)[N]) {
    for (const EnemyCode& entry : codes) {
        if (!matches(row, entry)) continue;
        if (is_placed(row, entry)) place_enemy(row, entry);
        return;
    }
}

}  // namespace room_enemies_cpp

using namespace room_enemies_cpp;

// Builds the progress key of one enemy at one place. For x 320, y 64 in room "2+" of "house", a
// soldier gives "soldier+320+64+house+2+" and a biped "bipedro_house_2+_320_64". The two orders
// and the words must stay as they are, or keys already recorded no longer match. kNone gives an
// empty string.
std::string beaten_enemy_key(Frames& frames, BeatenKey kind, const std::string& x, const std::string& y) {
    const std::string& area = current_area(frames);
    const std::string& room = room_id(frames);
    const auto plus = [&](const char* word) { return word + x + "+" + y + "+" + area + "+" + room; };
    const auto underscore = [&](const char* word) { return word + area + "_" + room + "_" + x + "_" + y; };
    switch (kind) {
        case BeatenKey::kNone: break;
        case BeatenKey::kSoldier: return plus("soldier+");
        case BeatenKey::kShielder: return plus("shielder+");
        case BeatenKey::kElite: return plus("elite+");
        case BeatenKey::kBiped: return underscore("bipedro_");
        case BeatenKey::kEyeBiped: return underscore("eyepedro_");
    }
    return std::string();
}

// Takes the position as one text and splits it at the first plus: "320+64" becomes x "320" and y
// "64". Without a plus the whole text is x and y is empty.
std::string beaten_enemy_key(Frames& frames, BeatenKey kind, const std::string& position) {
    const std::size_t plus = position.find('+');
    if (plus == std::string::npos) return beaten_enemy_key(frames, kind, position, "");
    return beaten_enemy_key(frames, kind, position.substr(0, plus), position.substr(plus + 1));
}

// Tries the ordinary table, then the extra one when the difficulty is above 0. The extra codes, 38
// to 42, are absent from the first table, so a row cannot place two enemies.
void spawn_enemy_row(Frames& frames) {
    place_first_match(current_room_row(frames), kEnemyCodes);
    if (global(frames, kGlobalDifficulty) > 0) spawn_difficulty_enemy_row(frames);
}

// Does not test the difficulty itself; a caller that uses it directly has to do so.
void spawn_difficulty_enemy_row(Frames& frames) { place_first_match(current_room_row(frames), kDifficultyEnemyCodes); }
