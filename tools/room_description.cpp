#include "tools/room_description.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <map>
#include <optional>
#include <sstream>
#include <span>

#include "game/definitions/object_type_table.h"
#include "game/events/rooms/room_row_columns.h"
#include "tools/asset_pack.h"

namespace room_description {
namespace room_description_detail {

using tools::ArrayCell;
using tools::ArrayGrid;

// ---------------------------------------------------------------------------
// JSON with the line of every value, so that a refusal names the line. The
// parser is the library's; it reads through an iterator that counts the line
// breaks it passes, so at each parser event the count is the line the event's
// token ends on. A member's line is its key's, which stays right where a
// number's lookahead has already passed a line break.

struct Json {
    // The kind tells which field below holds the value: number for Number, text for Text, items
    // for List, members for Object. Null and Bool carry no value, since no entry of a description
    // takes one; such a node exists so that a reader's kind check fails and can name its line.
    enum class Kind { Null, Bool, Number, Text, List, Object };
    Json() = default;
    explicit Json(Kind k) : kind(k) {}

    Kind kind = Kind::Null;
    // Counted from 1 once TreeBuilder::place() has stored the node; 0 until then.
    int line = 0;
    double number = 0.0;
    std::string text;
    std::vector<Json> items;
    // Kept in the order written, repeated keys included, so only_known_keys reports the first
    // unknown key as the file has them.
    std::vector<std::pair<std::string, Json>> members;

    // Returns the first match, so when a key is written twice the later value goes unread. The
    // pointer leads into this node and holds for as long as members is not changed.
    const Json* member(std::string_view key) const {
        for (const auto& [name, value] : members) {
            if (name == key) return &value;
        }
        return nullptr;
    }
};

// Walks the text byte by byte and adds to a shared count when it steps past a line break. Copies
// share that count, so the text must be walked once: moving a second copy over the same bytes
// would count their breaks again. The input category promises the library no more than a single
// pass.
class LineCountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    LineCountingIterator(const char* at, int* breaks) : at_(at), breaks_(breaks) {}
    reference operator*() const { return *at_; }
    LineCountingIterator& operator++() {
        // The byte is tested before the step, because after it at_ may be the end of the text,
        // where there is nothing to read.
        if (*at_ == '\n') ++*breaks_;
        ++at_;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    int* breaks_;
};

// The tree is freed recursively, so its depth is bounded; a description
// needs five levels.
constexpr std::size_t kMaxDepth = 32;

// No list of a description is longer than a room's rows, so every list is
// held to kMaxRoomObjectRows as it is read, before a tree of millions of
// items is made: the description's size cap alone lets through millions of
// empty rows. The rows of all rooms together are held to kMaxDescriptionRows,
// as they are read: split over many rooms, millions of rows pass every
// list's bound.

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // The count belongs to the caller and must be the one the iterators add to. It has to outlive
    // the builder, which reads it while the parser runs.
    explicit TreeBuilder(const int* breaks) : breaks_(breaks) {}

    // Complete once sax_parse has returned true. After a false return, syntax_error and
    // syntax_error_line say why, whether the library's parser or one of the builder's own bounds
    // ended the reading.
    Json root;
    std::string syntax_error;
    int syntax_error_line = 0;

    bool null() override { return add(Json{}); }
    bool boolean(bool) override { return add(Json{Json::Kind::Bool}); }
    // The three number events end in one double. Integers beyond 2^53 may be rounded by this, but
    // whole() takes int bounds, which lie far below that.
    bool number_integer(number_integer_t v) override { return add_number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add_number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add_number(v); }
    bool string(string_t& v) override {
        Json value{Json::Kind::Text};
        value.text = std::move(v);
        return add(std::move(value));
    }
    bool binary(binary_t&) override { return add(Json{}); }
    bool start_object(std::size_t) override { return open(Json::Kind::Object); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::Kind::List); }
    bool end_array() override { return close(); }
    // The key arrives before its value, so it is kept with its line until place() uses both. Keys
    // inside a nested object overwrite the two without harm: the outer member took them when its
    // container was opened.
    bool key(string_t& k) override {
        key_ = std::move(k);
        key_line_ = line();
        return true;
    }
    // The library calls this for malformed JSON. When another handler returns false the library
    // stops without coming here, so the reasons set by open() and stop_too_long() stay in place.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        syntax_error = e.what();
        syntax_error_line = line();
        return false;
    }

private:
    int line() const { return *breaks_ + 1; }

    bool add_number(double v) {
        Json value{Json::Kind::Number};
        value.number = v;
        return add(std::move(value));
    }
    // Stores a finished value or a still empty container in the innermost open container and
    // returns its address, or nullptr when a bound is reached. The bounds are tested before the
    // insertion, so nothing beyond them is kept; the reason waits in too_long_ for
    // stop_too_long().
    Json* place(Json value) {
        if (open_.empty()) {
            value.line = line();
            root = std::move(value);
            return &root;
        }
        Json& parent = *open_.back();
        const std::size_t had = parent.kind == Json::Kind::Object ? parent.members.size() : parent.items.size();
        if (had == static_cast<std::size_t>(kMaxRoomObjectRows)) {
            too_long_ = "more than " + std::to_string(kMaxRoomObjectRows) +
                        " entries in one list or object (a room holds at most " + std::to_string(kMaxRoomObjectRows) +
                        " rows)";
            too_long_line_ = parent.line;
            return nullptr;
        }
        // The flag belongs to the innermost container. A room's rows are therefore counted one by
        // one, while the values inside a row are not, as their container is the row itself.
        if (open_rows_.back()) {
            if (rows_ == kMaxDescriptionRows) {
                too_long_ = "more than " + std::to_string(kMaxDescriptionRows) +
                            " rows in the rooms of the description together";
                too_long_line_ = parent.line;
                return nullptr;
            }
            ++rows_;
        }
        if (parent.kind == Json::Kind::Object) {
            value.line = key_line_;
            parent.members.emplace_back(std::move(key_), std::move(value));
            return &parent.members.back().second;
        }
        value.line = line();
        parent.items.push_back(std::move(value));
        return &parent.items.back();
    }
    bool add(Json value) { return place(std::move(value)) != nullptr || stop_too_long(); }
    // The refusal names the list's line, which the parser's error would not.
    bool stop_too_long() {
        syntax_error = too_long_;
        syntax_error_line = too_long_line_;
        return false;
    }
    // A container keeps the line of its opening bracket, or its key's.
    bool open(Json::Kind kind) {
        // 32 containers may be open at once; opening a 33rd is refused.
        if (open_.size() == kMaxDepth) {
            syntax_error = "lists and objects nested more than " + std::to_string(kMaxDepth) + " deep";
            syntax_error_line = line();
            return false;
        }
        // A room's rows: the list of key "rows" in an object of the rooms'
        // list (the description, its rooms, the room).
        const bool rows = kind == Json::Kind::List && open_.size() == 3 &&
                          open_.back()->kind == Json::Kind::Object && key_ == "rows";
        // The rows flag has to be worked out before this call, since place() moves key_ into the
        // tree.
        Json* placed = place(Json{kind});
        if (placed == nullptr) return stop_too_long();
        // The two stacks must grow and shrink together: place() reads the back of both and takes
        // them to describe the same container.
        open_.push_back(placed);
        open_rows_.push_back(rows);
        return true;
    }
    bool close() {
        open_.pop_back();
        open_rows_.pop_back();
        return true;
    }

    const int* breaks_;
    std::vector<Json*> open_;  // pointers stay valid: only the innermost container grows
    std::vector<bool> open_rows_;  // for each open container, whether it is a room's rows
    std::size_t rows_ = 0;         // in every room so far
    std::string key_;
    int key_line_ = 0;
    std::string too_long_;
    int too_long_line_ = 0;
};

// ---------------------------------------------------------------------------
// Refusals.

struct Refusal {
    // Caught in read_description, which puts the file's name in front. The type is not derived
    // from std::exception, so a handler for that would let it through.
    int line;
    std::string reason;
};

// Because this does not return, the code after a failed check may rely on the check: required()
// dereferences its pointer right after testing it for nullptr.
[[noreturn]] void refuse(int line, std::string reason) { throw Refusal{line, std::move(reason)}; }

// Control characters (a NUL among them) are shown as JSON writes them.
std::string in_quotes(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Any finite number as the description could have written it (1e+300 too).
std::string shown(double n) {
    // A stream drops needless zeros: 2.5 is shown as 2.5, where std::to_string would give
    // 2.500000.
    std::ostringstream text;
    text << n;
    return text.str();
}

// The caller must have checked that this is an object, as a node of another kind has no members
// and would pass. A misspelt optional key is refused here on its own line; without this it would
// look like an absent one and quietly get the default.
void only_known_keys(const Json& object, std::initializer_list<std::string_view> known, std::string_view what) {
    for (const auto& [key, value] : object.members) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            refuse(value.line, "unknown " + std::string(what) + " " + in_quotes(key));
        }
    }
}

// A missing key has no line of its own, so the refusal names the line of the object that lacks it.
const Json& required(const Json& object, std::string_view key, std::string_view what) {
    const Json* value = object.member(key);
    if (value == nullptr) refuse(object.line, "missing " + std::string(what) + " " + in_quotes(key));
    return *value;
}

double number(const Json& value, std::string_view key) {
    if (value.kind != Json::Kind::Number || !std::isfinite(value.number)) {
        refuse(value.line, in_quotes(key) + " is not a number");
    }
    return value.number;
}

int whole(const Json& value, std::string_view key, int low, int high) {
    const double n = number(value, key);
    if (n != std::floor(n)) refuse(value.line, in_quotes(key) + " is not a whole number");
    if (n < low || n > high) {
        refuse(value.line, in_quotes(key) + " is " + shown(n) + ", outside " + std::to_string(low) + " to " +
                               std::to_string(high));
    }
    return static_cast<int>(n);
}

// The reference leads into the tree and is good while the TreeBuilder in read_description exists.
// What ends up in AreaFiles is copied from it.
const std::string& text(const Json& value, std::string_view key) {
    if (value.kind != Json::Kind::Text) refuse(value.line, in_quotes(key) + " is not a text");
    return value.text;
}

// ---------------------------------------------------------------------------
// What room rows place.

constexpr int kFirstObjectRow = kRowBeforeObjectRows + 1;

// Serves both as the longest side of a room and as the step between rows of cell numbers: the cell
// below cell 1 is cell 16.
constexpr int kMapCellsPerRow = 15;

// How a row is filled in. read_row picks the form from the explicit code or from the type, and the
// form then decides the code, sub-kind, kind and layer columns and which further keys must be
// given.
enum class Form { Scenery, Tile, Zone, Enemy, Marker, Decoration, Object };

constexpr int kKindLook = static_cast<int>(RoomRowKind::kLook);
constexpr int kKindEnemy = static_cast<int>(RoomRowKind::kEnemy);
constexpr int kKindPlaced = static_cast<int>(RoomRowKind::kPlaced);

// The tiles of Object75 follow the 43 of Object258 in the frame column.
constexpr int kSceneryType = 219;
constexpr int kTileType = 258;
constexpr int kUpperTileType = 75;
constexpr int kUpperTileOffset = 43;
constexpr int kMarkerType = 235;
constexpr int kDecorationType = 260;
// A row of this type may leave out its code and is then taken as zone 1. The pair has to agree
// with the first entry of kZoneCodes.
constexpr int kSolidType = 89;
constexpr int kSolidZone = 1;
constexpr int kMarkerCode = 1;

// Which type a zone, enemy or object code makes (bounds included).
struct CodeRange {
    // The ranges of one table do not overlap, so their order does not matter to type_made. A code
    // in a gap is refused, for example zone codes 13, 14 and 20 or object codes 5, 6, 53 and 100.
    int first;
    int last;
    int type;
};
constexpr CodeRange kZoneCodes[] = {
    {1, 1, 89},   {2, 2, 232},  {3, 3, 229},  {4, 4, 231},  {5, 5, 230},   {6, 6, 175},   {7, 7, 162},
    {8, 8, 219},  {9, 10, 162}, {11, 11, 87}, {12, 12, 246}, {15, 15, 162}, {16, 16, 232}, {17, 17, 229},
    {18, 18, 231}, {19, 19, 230}, {21, 25, 87}, {26, 26, 194}, {27, 27, 246},
};
constexpr CodeRange kEnemyCodes[] = {{2, 42, 86}};
// The enemy codes whose types each area's group drives: an enemy of any
// other code would stand in the room as an inert box. The rooms read only
// the areas named here.
struct AreaEnemies {
    // Narrows kEnemyCodes for one area: in "blocky" enemy 6 passes, while 7 is refused although
    // the general table knows it.
    std::string_view area;
    int first;
    int last;
};
constexpr AreaEnemies kAreaEnemyCodes[] = {{"blocky", 2, 6}};
constexpr CodeRange kObjectCodes[] = {
    {2, 4, 162},   {7, 44, 162},  {45, 45, 87},  {46, 47, 162}, {48, 52, 87},   {54, 54, 162},   {55, 55, 87},
    {56, 65, 162}, {66, 66, 87},  {67, 75, 162}, {76, 77, 87},  {78, 78, 134},  {79, 79, 33},    {80, 87, 162},
    {88, 88, 223}, {89, 90, 162}, {91, 94, 241}, {95, 99, 162}, {101, 101, 77}, {102, 104, 162},
};
// Object codes whose picture is mirrored by the sign of the width column
// and vanishes when it is 0: they need a facing.
constexpr int kMirroredObjectCodes[] = {13, 72, 73, 101};

std::optional<int> type_made(std::span<const CodeRange> codes, int code) {
    for (const CodeRange& range : codes) {
        if (code >= range.first && code <= range.last) return range.type;
    }
    return std::nullopt;
}

// Asks the reverse of type_made: whether some code of the table makes this type. read_row uses it
// to tell a type that needs a code from one that no row can place.
bool made_by_any(std::span<const CodeRange> codes, int type) {
    return std::any_of(codes.begin(), codes.end(), [type](const CodeRange& r) { return r.type == type; });
}

// Accepts an id or a name. An id must be whole and below kObjectTypeCount, since type_name() later
// looks it up in the type table; for a name, a negative answer from type_by_name counts as
// unknown.
int type_of(const Json& value, TypeByName type_by_name) {
    if (value.kind == Json::Kind::Number) {
        const double id = number(value, "type");
        if (id != std::floor(id) || id < 0 || id >= kObjectTypeCount) refuse(value.line, "unknown type id " + shown(id));
        return static_cast<int>(id);
    }
    const int id = type_by_name(text(value, "type"));
    if (id < 0) refuse(value.line, "unknown type " + in_quotes(value.text));
    return id;
}

std::string type_name(int id) { return std::string(object_type(id).name); }

// "#rrggbb", or the number itself: red in the low byte.
double colour(const Json& value) {
    if (value.kind == Json::Kind::Text) {
        const std::string& t = value.text;
        // The text is checked in full before the conversion, so std::stol is given exactly six hex
        // digits and can neither throw nor stop early.
        const bool hex = t.size() == 7 && t[0] == '#' &&
                         std::all_of(t.begin() + 1, t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!hex) refuse(value.line, "\"colour\" is not \"#rrggbb\"");
        const long rgb = std::stol(t.substr(1), nullptr, 16);
        // Red and blue change places and green stays where it is: "#ff8000" is read as 0xff8000
        // and becomes 0x0080ff, which is 33023.
        return static_cast<double>(((rgb >> 16) & 0xff) | (rgb & 0xff00) | ((rgb & 0xff) << 16));
    }
    return whole(value, "colour", 0, 0xffffff);
}

constexpr double kWhite = 0xffffff;
constexpr double kOpaque = 100;

// One object row of the description into row y of the room file.
void check_area_enemy(const Json& value, const std::string& area, int code) {
    // The first entry with the area's name settles the matter, by returning or by refusing. A
    // second entry for the same area would therefore not be reached; an area with split ranges
    // needs a change to this loop.
    for (const AreaEnemies& known : kAreaEnemyCodes) {
        if (known.area != area) continue;
        if (code >= known.first && code <= known.last) return;
        refuse(value.line, "enemy " + std::to_string(code) + " is unknown to the group of area " + in_quotes(area) +
                               " (codes " + std::to_string(known.first) + " to " + std::to_string(known.last) + ")");
    }
    refuse(value.line, "area " + in_quotes(area) + " has no enemy group");
}

// Checks one row object and writes its columns into row y of cells, whose text columns the caller
// has set to empty texts. It goes from the general to the particular: keys, type, form, the
// columns the forms share, then those the form decides. A refusal can leave cells half filled;
// read_room then drops them as the exception passes through.
void read_row(const Json& row, const std::string& area, TypeByName type_by_name, ArrayGrid& cells, int y) {
    if (row.kind != Json::Kind::Object) refuse(row.line, "a row is an object");
    only_known_keys(row,
                    {"type", "zone", "code", "enemy", "x", "y", "width", "facing", "height", "angle", "opacity",
                     "colour", "frame", "animation", "layer", "params", "condition"},
                    "column");
    const Json& type_value = required(row, "type", "column");
    const int type = type_of(type_value, type_by_name);

    // The form: an explicit code, else what the type alone says.
    const Json* zone = row.member("zone");
    const Json* code = row.member("code");
    const Json* enemy = row.member("enemy");
    if ((zone != nullptr) + (code != nullptr) + (enemy != nullptr) > 1) {
        refuse(row.line, "give one of \"zone\", \"code\" and \"enemy\"");
    }
    Form form;
    // Stays 0 for scenery, tiles, markers and decorations, which do not read it.
    int number_of_code = 0;
    auto check_code = [&](const Json& value, std::string_view key, std::span<const CodeRange> codes,
                          std::string_view what) {
        // The wide range here just yields a usable int; the table decides which codes exist. The
        // type it names must also be the row's own, so "zone" 2 with type 89 is refused, because
        // that code makes type 232.
        number_of_code = whole(value, key, 1, 999);
        const std::optional<int> made = type_made(codes, number_of_code);
        if (!made) refuse(value.line, "no " + std::string(what) + " has code " + std::to_string(number_of_code));
        if (*made != type) {
            refuse(value.line, std::string(what) + " " + std::to_string(number_of_code) + " places " +
                                   type_name(*made) + ", not " + type_name(type));
        }
    };
    // An explicit code is considered before the type, because a type can be placeable in both
    // ways: type 219 with "zone" 8 is a zone, and without a code it is scenery.
    if (zone != nullptr) {
        check_code(*zone, "zone", kZoneCodes, "zone");
        form = Form::Zone;
    } else if (code != nullptr) {
        check_code(*code, "code", kObjectCodes, "object");
        form = Form::Object;
    } else if (enemy != nullptr) {
        check_code(*enemy, "enemy", kEnemyCodes, "enemy");
        check_area_enemy(*enemy, area, number_of_code);
        form = Form::Enemy;
    } else if (type == kSceneryType) {
        form = Form::Scenery;
    } else if (type == kTileType || type == kUpperTileType) {
        form = Form::Tile;
    } else if (type == kMarkerType) {
        form = Form::Marker;
    } else if (type == kDecorationType) {
        form = Form::Decoration;
    } else if (type == kSolidType) {
        form = Form::Zone;
        number_of_code = kSolidZone;
    } else if (made_by_any(kZoneCodes, type) || made_by_any(kObjectCodes, type) || made_by_any(kEnemyCodes, type)) {
        // Types 89 and 219 are in the zone table too but were taken by the branches above. A type
        // that arrives here cannot be placed without naming the code: 162, for one, is made by
        // several zone codes and by many object codes.
        refuse(type_value.line, type_name(type) + " is placed by a code: give \"zone\", \"code\" or \"enemy\"");
    } else {
        refuse(type_value.line, "no room row places " + type_name(type));
    }

    auto set = [&cells, y](int column, ArrayCell cell) { cells.at(column, y) = std::move(cell); };
    // The fallback stands in for an absent key alone. A key that is present with the wrong kind of
    // value is refused.
    auto set_number = [&](int column, std::string_view key, double fallback) {
        const Json* value = row.member(key);
        set(column, ArrayCell::of(value ? number(*value, key) : fallback));
    };
    auto set_text = [&](int column, std::string_view key) {
        const Json* value = row.member(key);
        set(column, ArrayCell::of(value ? text(*value, key) : std::string()));
    };
    auto need = [&](std::string_view key) -> const Json& { return required(row, key, "column"); };

    set(kRowColumnX, ArrayCell::of(whole(need("x"), "x", -100000, 100000)));
    set(kRowColumnY, ArrayCell::of(whole(need("y"), "y", -100000, 100000)));

    // Column 3: a size, or a facing where the sign is all that counts.
    const bool wants_facing =
        form == Form::Enemy ||
        (form == Form::Object && std::find(std::begin(kMirroredObjectCodes), std::end(kMirroredObjectCodes),
                                           number_of_code) != std::end(kMirroredObjectCodes));
    if (const Json* facing = row.member("facing")) {
        if (row.member("width")) refuse(facing->line, "\"facing\" and \"width\" share one column: give one");
        set(kRowColumnWidth, ArrayCell::of(whole(*facing, "facing", -1, 1)));
    } else if (wants_facing) {
        // "facing" is known to be absent here, so this call refuses the row. A "width" does not
        // stand in for it, even though both would fill the same column.
        need("facing");
    } else {
        set_number(kRowColumnWidth, "width", 0);
    }
    // Height, angle and opacity may be fractions and have no range here, unlike the position,
    // which must be whole.
    set_number(kRowColumnHeight, "height", 0);
    set_number(kRowColumnAngle, "angle", 0);
    set_number(kRowColumnOpacity, "opacity", kOpaque);
    const Json* colour_value = row.member("colour");
    set(kRowColumnColour, ArrayCell::of(colour_value ? colour(*colour_value) : kWhite));
    set_text(kRowColumnParams, "params");
    set_text(kRowColumnCondition, "condition");

    // An empty fallback makes the key required: need() then refuses its absence, so the fallback
    // is dereferenced only when it holds a value. A number is stored as a number cell and a text
    // as a text cell, without conversion between them.
    auto layer = [&](std::optional<std::string_view> fallback) {
        const Json* value = row.member("layer");
        if (value == nullptr && !fallback) value = &need("layer");
        if (value == nullptr) {
            set(kRowColumnLayerCell, ArrayCell::of(std::string(*fallback)));
        } else if (value->kind == Json::Kind::Number) {
            set(kRowColumnLayerCell, ArrayCell::of(whole(*value, "layer", 0, 100)));
        } else {
            set(kRowColumnLayerCell, ArrayCell::of(text(*value, "layer")));
        }
    };
    // By now an absent width or height has been stored as 0, which these forms do not accept as a
    // default. The test is for presence, so an explicit 0 passes. It also rules out "facing" for
    // them, as that may not stand beside "width".
    auto sized = [&] {
        need("width");
        need("height");
    };

    // Each case sets the code, sub-kind, kind and layer columns. A new form has to set all four,
    // since they tell the forms apart in the file.
    switch (form) {
    case Form::Scenery: {
        sized();
        const std::string& animation = text(need("animation"), "animation");
        // Zones write "a" and tiles write "2" into the sub-kind column under the same kind, so
        // scenery with one of these names could not be told from them.
        if (animation == "a" || animation == "2" || animation.empty()) {
            refuse(row.member("animation")->line, "a scenery animation may not be " + in_quotes(animation));
        }
        set(kRowColumnCode, ArrayCell::of(row.member("frame") ? whole(*row.member("frame"), "frame", 1, 9999) : 1));
        set(kRowColumnSubKind, ArrayCell::of(animation));
        set(kRowColumnKind, ArrayCell::of(kKindLook));
        layer(std::nullopt);
        break;
    }
    case Form::Tile: {
        sized();
        // The two tile types share one frame column. For type 258, frames 1 to 43 are stored as
        // given; for type 75 the number is moved up by 43, so its frame 1 is stored as 44.
        const int frame = type == kTileType ? whole(need("frame"), "frame", 1, kUpperTileOffset)
                                            : whole(need("frame"), "frame", 1, 9999) + kUpperTileOffset;
        set(kRowColumnCode, ArrayCell::of(frame));
        set(kRowColumnSubKind, ArrayCell::of("2"));
        set(kRowColumnKind, ArrayCell::of(kKindLook));
        layer(std::nullopt);
        break;
    }
    case Form::Zone:
        sized();
        set(kRowColumnCode, ArrayCell::of(number_of_code));
        set(kRowColumnSubKind, ArrayCell::of("a"));
        set(kRowColumnKind, ArrayCell::of(kKindLook));
        layer("Collisions");
        break;
    case Form::Enemy:
        set(kRowColumnCode, ArrayCell::of(number_of_code));
        set(kRowColumnSubKind, ArrayCell::of(std::string()));
        set(kRowColumnKind, ArrayCell::of(kKindEnemy));
        set(kRowColumnLayerCell, ArrayCell::of(std::string()));
        break;
    case Form::Marker:
        if (text(need("params"), "params").empty()) refuse(row.member("params")->line, "a marker's \"params\" is its command");
        set(kRowColumnCode, ArrayCell::of(kMarkerCode));
        set(kRowColumnSubKind, ArrayCell::of(std::string()));
        set(kRowColumnKind, ArrayCell::of(kKindPlaced));
        set(kRowColumnLayerCell, ArrayCell::of(std::string()));
        break;
    // The code column holds a text here, the "animation" value, where the other forms put a
    // number.
    case Form::Decoration:
        set(kRowColumnCode, ArrayCell::of(text(need("animation"), "animation")));
        set(kRowColumnSubKind, ArrayCell::of("2"));
        set(kRowColumnKind, ArrayCell::of(kKindPlaced));
        layer(std::nullopt);
        break;
    case Form::Object:
        set(kRowColumnCode, ArrayCell::of(number_of_code));
        set(kRowColumnSubKind, ArrayCell::of("1"));
        set(kRowColumnKind, ArrayCell::of(kKindPlaced));
        layer("Sprites");
        break;
    }
    // Both keys are known to only_known_keys, so a row whose form ignores them has to be caught
    // here: a "frame" on a decoration is refused instead of being dropped unseen.
    for (std::string_view key : {"frame", "animation"}) {
        const bool used = (key == "frame" && (form == Form::Scenery || form == Form::Tile)) ||
                          (key == "animation" && (form == Form::Scenery || form == Form::Decoration));
        if (!used && row.member(key)) refuse(row.member(key)->line, in_quotes(key) + " means nothing for this row");
    }
}

// ---------------------------------------------------------------------------
// Rooms and the area.

bool valid_room_id(const std::string& id) {
    // "12+" and "12+3" pass, because all_of is true for the empty variant. "12" fails for want of
    // a plus, "+3" for want of a number, and "1+2+3" because the second plus is not a digit.
    const std::size_t plus = id.find('+');
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return plus != std::string::npos && plus > 0 && digits(std::string_view(id).substr(0, plus)) &&
           digits(std::string_view(id).substr(plus + 1));
}

// The game reads a room's number as an int, and the id names a file.
constexpr std::size_t kMaxRoomIdDigits = 4;

// Expects an id that valid_room_id has passed, so that there is a plus to count from. "1234+5678"
// is the longest that fits; "12345+" is refused.
bool short_room_id(const std::string& id) {
    const std::size_t plus = id.find('+');
    return plus <= kMaxRoomIdDigits && id.size() - plus - 1 <= kMaxRoomIdDigits;
}

// The area names the folder the tool empties and fills, so its name is held
// to the longest a folder's name may be.
constexpr std::size_t kMaxAreaNameBytes = NAME_MAX;

// Anything that could lead elsewhere (a separator, "..", a NUL that cuts the
// path short) is refused.
bool valid_area_name(const std::string& area) {
    // An empty name must not pass: joined to the path it would stand for the "lvl" folder itself,
    // and write_area would remove that with the areas in it.
    return !area.empty() && std::all_of(area.begin(), area.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Both numbers are held to the same bounds, and the order is the one written: width then height
// for "size", x then y for "map".
std::pair<int, int> pair_of(const Json& value, std::string_view key, int low, int high) {
    if (value.kind != Json::Kind::List || value.items.size() != 2) {
        refuse(value.line, in_quotes(key) + " is a list of two numbers");
    }
    return {whole(value.items[0], key, low, high), whole(value.items[1], key, low, high)};
}

// Checks one room, enters its cells in the area's map and appends its file to area.rooms. number
// is the room's place in the description, counted from 1, and taken is shared by the rooms of the
// area to find overlaps. area.area must be set already, because enemy rows are checked against it.
void read_room(const Json& room, int number, TypeByName type_by_name, AreaFiles& area,
               std::map<std::pair<int, int>, std::string>& taken) {
    if (room.kind != Json::Kind::Object) refuse(room.line, "a room is an object");
    only_known_keys(room, {"id", "size", "map", "cells", "look", "rows"}, "room entry");
    const Json& id_value = required(room, "id", "room entry");
    const std::string& id = text(id_value, "id");
    if (!valid_room_id(id)) refuse(id_value.line, "room id " + in_quotes(id) + " is not a number, \"+\" and an optional variant");
    if (!short_room_id(id)) {
        refuse(id_value.line, "room id " + in_quotes(id) + " has more than " + std::to_string(kMaxRoomIdDigits) +
                                  " digits in its number or variant");
    }
    // The id becomes the file's name in write_area, so a second room with the same id would
    // overwrite the first.
    for (const RoomFile& other : area.rooms) {
        if (other.id == id) refuse(id_value.line, "room " + id + " is described twice");
    }
    const auto [width, height] = pair_of(required(room, "size", "room entry"), "size", 1, kMapCellsPerRow);
    const Json& map_value = required(room, "map", "room entry");
    // A room at map x 0 has no exits.
    const auto [map_x, map_y] = pair_of(map_value, "map", 1, kMapRows);
    const int look = room.member("look") ? whole(*room.member("look"), "look", 0, 20) : 0;

    std::vector<int> cells;
    // A list replaces the full rectangle, so a room can cover fewer cells than its size suggests.
    // The size still goes into the header unchanged.
    if (const Json* listed = room.member("cells")) {
        if (listed->kind != Json::Kind::List || listed->items.empty()) refuse(listed->line, "\"cells\" is a list of cell numbers");
        for (const Json& cell : listed->items) cells.push_back(whole(cell, "cells", 1, kMapCellsPerRow * kMapRows));
    } else {
        // Without a list the room covers its rectangle: a size of 2 by 2 gives cells 1, 2, 16 and
        // 17.
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) cells.push_back(1 + column + kMapCellsPerRow * row);
        }
    }
    std::string cell_list;
    std::string map_list;
    for (int cell : cells) {
        // Where the game puts the cell: cell 1 at the room's map position.
        const int x = map_x - 1 + cell % kMapCellsPerRow;
        const int y = map_y + cell / kMapCellsPerRow;
        if (x > kMapWidth || y > kMapRows) {
            refuse(map_value.line, "cell " + std::to_string(cell) + " lies outside the map at (" + std::to_string(x) +
                                       ", " + std::to_string(y) + ")");
        }
        // emplace leaves an existing entry alone, so at->second is the id of the room that came
        // first. A cell listed twice in one room is refused here as well, and the message then
        // names that same room.
        if (auto [at, added] = taken.emplace(std::pair{x, y}, id); !added) {
            refuse(map_value.line, "map cell (" + std::to_string(x) + ", " + std::to_string(y) + ") belongs to room " +
                                       at->second + " already");
        }
        // The map's first plane marks the cell as occupied and the second holds the number of the
        // room that owns it.
        area.map.at(x, y, 1) = ArrayCell::of(1);
        area.map.at(x, y, 2) = ArrayCell::of(number);
        // A comma follows every entry, the last one included. A room of size 2 by 1 at map (3, 4)
        // gets "1,2," for its header and "3+4,4+4," for the map.
        cell_list += std::to_string(cell) + ",";
        map_list += std::to_string(x) + "+" + std::to_string(y) + ",";
    }
    // The list goes into the column of the room's number, which is why read_area allows no more
    // rooms than the map is wide.
    area.map.at(number, kMapListRow, 1) = ArrayCell::of(map_list);

    const Json& rows = required(room, "rows", "room entry");
    if (rows.kind != Json::Kind::List) refuse(rows.line, "\"rows\" is a list of rows");
    // Every text column reads as a text, also where a row leaves it empty.
    auto empty_texts = [](ArrayGrid& cells, int y) {
        for (int column : {kRowColumnSubKind, kRowColumnLayerCell, kRowColumnParams, kRowColumnCondition}) {
            cells.at(column, y) = ArrayCell::of(std::string());
        }
    };
    // Each row is checked into cells of its own as it is read; the room's
    // grid is made only once every row has passed.
    std::vector<ArrayGrid> placed;
    placed.reserve(rows.items.size());
    for (const Json& row : rows.items) {
        // A grid of a single row, hence the y of 1 passed to read_row; the row's place in the room
        // is given further down.
        ArrayGrid& cells = placed.emplace_back(kRoomColumns, 1, 1);
        empty_texts(cells, 1);
        read_row(row, area.area, type_by_name, cells, 1);
    }
    // The cast cannot overflow, as TreeBuilder has already held the list to kMaxRoomObjectRows
    // entries. The count is judged after the rows were read, so a faulty row is reported before a
    // wrong number of rows.
    const int last_row = kRowBeforeObjectRows + static_cast<int>(rows.items.size());
    if (!room_rows_playable(room_row_limit(last_row), last_row)) {
        refuse(rows.line, "a room holds 1 to " + std::to_string(kMaxRoomObjectRows) + " rows, not " +
                              std::to_string(rows.items.size()));
    }
    RoomFile file{id, ArrayGrid(kRoomColumns, last_row, 1)};
    // The rows before the objects get their empty texts before the header is written below. In the
    // other order this would wipe any header value that sits in one of the text columns.
    for (int y = 1; y < kFirstObjectRow; ++y) empty_texts(file.cells, y);
    int y = kFirstObjectRow;
    for (ArrayGrid& cells : placed) {
        // The cells are moved out one by one; placed is not read again afterwards.
        for (int column = 1; column <= kRoomColumns; ++column) file.cells.at(column, y) = std::move(cells.at(column, 1));
        ++y;
    }
    // The header holds a limit worked out from last_row by the same room_row_limit() that the
    // check above used, so the two must stay in step.
    file.cells.at(kRoomHeaderRowLimit, kRoomHeaderRow) = ArrayCell::of(room_row_limit(last_row));
    file.cells.at(kRoomHeaderWidth, kRoomHeaderRow) = ArrayCell::of(width);
    file.cells.at(kRoomHeaderHeight, kRoomHeaderRow) = ArrayCell::of(height);
    file.cells.at(kRoomHeaderMapX, kRoomHeaderRow) = ArrayCell::of(map_x);
    file.cells.at(kRoomHeaderMapY, kRoomHeaderRow) = ArrayCell::of(map_y);
    file.cells.at(kRoomHeaderCells, kRoomHeaderRow) = ArrayCell::of(cell_list);
    file.cells.at(kRoomHeaderLook, kRoomHeaderRow) = ArrayCell::of(look);
    // Appended last, so area.rooms holds only rooms that passed every check.
    area.rooms.push_back(std::move(file));
}

// Checks the top level and hands the rooms to read_room in order. It expects a fresh AreaFiles,
// because read_room appends to its rooms and writes into its map.
void read_area(const Json& root, TypeByName type_by_name, AreaFiles& area) {
    if (root.kind != Json::Kind::Object) refuse(root.line, "the description is an object");
    only_known_keys(root, {"area", "rooms"}, "entry");
    const Json& name = required(root, "area", "entry");
    area.area = text(name, "area");
    // The length is tested before the characters, so the message below does not have to quote an
    // overlong name.
    if (area.area.size() > kMaxAreaNameBytes) {
        refuse(name.line, "the area's name is " + std::to_string(area.area.size()) + " bytes, more than the " +
                              std::to_string(kMaxAreaNameBytes) + " a folder name may hold");
    }
    if (!valid_area_name(area.area)) {
        refuse(name.line, "area " + in_quotes(area.area) + " is not a folder name (letters, digits, \"_\" and \"-\")");
    }
    const Json& rooms = required(root, "rooms", "entry");
    if (rooms.kind != Json::Kind::List || rooms.items.empty()) refuse(rooms.line, "\"rooms\" is a list of rooms");
    if (rooms.items.size() > static_cast<std::size_t>(kMapWidth)) refuse(rooms.line, "an area holds at most 100 rooms");
    std::map<std::pair<int, int>, std::string> taken;
    int number = 0;
    // Rooms are numbered from 1 in the order they are written, and the map refers to them by that
    // number, so moving a room within the description changes it.
    for (const Json& room : rooms.items) read_room(room, ++number, type_by_name, area, taken);
}

}  // namespace room_description_detail

// Works in two stages: the text becomes a tree, then the tree is read into area. On failure it
// returns false with error set, and area may be left untouched or partly filled, so a caller must
// not use it then.
bool read_description(std::string_view text, const std::string& file_name, TypeByName type_by_name,
                      AreaFiles& area, std::string& error) {
    using namespace room_description_detail;
    // Declared outside the try block because the handler for exhausted memory still needs the
    // count.
    int breaks = 0;
    auto refused = [&](int line, const std::string& reason) {
        error = file_name + ":" + std::to_string(line) + ": " + reason;
        return false;
    };
    try {
        TreeBuilder builder(&breaks);
        const LineCountingIterator first(text.data(), &breaks);
        const LineCountingIterator last(text.data() + text.size(), &breaks);
        // The true makes the parser strict: text after the closing bracket of the description is
        // an error. Comments are skipped, and the line breaks in them still count.
        const bool parsed = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                                      true, /*ignore_comments=*/true);
        if (!parsed) return refused(builder.syntax_error_line, builder.syntax_error);
        // Cleared only after a successful parse, so that rooms from an earlier use of area do not
        // mix with the new ones.
        area = AreaFiles{};
        read_area(builder.root, type_by_name, area);
    } catch (const Refusal& refusal) {
        return refused(refusal.line, refusal.reason);
    } catch (const std::bad_alloc&) {
        // If memory ran out during parsing, this is the line the parser had reached; if later, it
        // is the last line of the text.
        return refused(breaks + 1, "not enough memory for the description");
    }
    return true;
}

bool read_description_file(const std::filesystem::path& path, TypeByName type_by_name, AreaFiles& area,
                           std::string& error) {
    namespace fs = std::filesystem;
    const std::string name = path.string();
    auto refused = [&](const std::string& reason) {
        error = name + ":1: " + reason;
        return false;
    };
    std::error_code failed;
    // The error code needs no look here: a missing or unreachable path gives a status that is
    // neither a folder nor a regular file, and the tests below refuse it.
    const fs::file_status status = fs::status(path, failed);
    if (fs::is_directory(status)) return refused("a folder, not a description");
    if (!fs::is_regular_file(status)) return refused("cannot read the file");
    const std::uintmax_t size = fs::file_size(path, failed);
    if (failed) return refused("cannot read the file");
    // The size is held to its bound before memory for the text is asked for.
    if (size > kMaxDescriptionBytes) {
        return refused("the description is " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(kMaxDescriptionBytes) + " a description may hold");
    }
    std::string text;
    try {
        text.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return refused("not enough memory for the description");
    }
    // Binary mode keeps the bytes as they are, so their number matches file_size. If the file has
    // become shorter since, read() fails and the file is refused. An empty file gets past this
    // point and is refused by the parser.
    std::ifstream in(path, std::ios::binary);
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return refused("cannot read the file");
    return read_description(text, name, type_by_name, area, error);
}

// Expects an area that read_description has accepted: the name is not checked again, and the
// folder it leads to is removed with its content.
bool write_area(const AreaFiles& area, const std::filesystem::path& pack, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder = pack / "data" / "lvl" / area.area;
    std::error_code failed;
    // The old folder goes first, because a room no longer described would otherwise keep its file
    // beside the new ones.
    fs::remove_all(folder, failed);
    fs::create_directories(folder, failed);
    if (failed) {
        error = "cannot make " + folder.string() + ": " + failed.message();
        return false;
    }
    // Sets error on failure, so the callers below just pass the false on.
    auto write = [&](const fs::path& path, const tools::ArrayGrid& grid) {
        if (!tools::write_binary_file(path.string(), grid.file_bytes())) {
            error = "cannot write " + path.string();
            return false;
        }
        return true;
    };
    // The first failed write ends the work, and files written before it stay. The map comes last,
    // after the rooms it refers to.
    for (const RoomFile& room : area.rooms) {
        if (!write(folder / (room.id + ".lvl"), room.cells)) return false;
    }
    return write(folder / "map.file", area.map);
}

}  // namespace room_description
