// The content definitions file reader: the only code that knows JSON.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/asset_file.h"
#include "assets/image.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "runtime/file.h"
#include "runtime/log.h"
#include "runtime/sprite.h"

namespace content_file {

using json = nlohmann::json;

// The largest content file read: a whole game's animation tables take a
// few MB; a larger file is refused and every type gets its placeholder.
constexpr std::uint64_t kMaxContentFileBytes = std::uint64_t{64} << 20;

// The deepest the format nests is nine levels (a frame object inside its
// list, direction, animation and entry); far deeper is no content file, and
// the parser would otherwise grow its stacks for every level.
constexpr int kMaxContentDepth = 64;

// These words are part of the file format: matching_type compares an entry's "kind" with them
// letter for letter, so a changed word here makes files that use the old one lose their entries of
// that kind.
std::string_view kind_name(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Sprite:
        return "sprite";
    case ObjectKind::PatternBackdrop:
        return "pattern_backdrop";
    case ObjectKind::NineSlice:
        return "nine_slice";
    case ObjectKind::Array:
        return "array";
    case ObjectKind::Hashtable:
        return "hashtable";
    case ObjectKind::TextHolder:
        return "text_holder";
    case ObjectKind::PlainObject:
        return "plain_object";
    case ObjectKind::ListOnly:
        break;
    }
    return "list_only";
}

// Why an entry is refused; empty while it is fine. The first fault found
// is the one reported.
struct Problem {
    std::string text;
    explicit operator bool() const { return !text.empty(); }
    // A later fault is dropped, so a reader may go on through several members after one has failed
    // and test the problem once at the end. Code that wants to add to a message already set has to
    // write `text` itself, as read_animation does.
    void set(std::string why) {
        if (text.empty()) text = std::move(why);
    }
};

// The pointer leads into `object` and lasts only as long as that document does. A member whose
// value is null counts as present, so it gets no fallback and fails the type check of its reader.
// Anything but an object has no members and yields nullptr.
const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// An integer member within [low, high]; `fallback` when absent and allowed.
std::optional<std::int64_t> integer(const json& object, const char* key, std::int64_t low, std::int64_t high,
                                    std::optional<std::int64_t> fallback, Problem& problem) {
    // Absence is a fault only without a fallback. A member that is present but wrong never falls
    // back: it sets the problem and yields none.
    const json* v = member(object, key);
    if (v == nullptr) {
        if (!fallback) problem.set(std::string("\"") + key + "\" is missing");
        return fallback;
    }
    // This goes by how the number is written: 3 passes, while 3.0 is a floating-point value and is
    // refused.
    if (!v->is_number_integer()) {
        problem.set(std::string("\"") + key + "\" is not a whole number");
        return std::nullopt;
    }
    // Unsigned beyond the signed range is out of range too.
    const bool too_large = v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(high);
    // The signed read is skipped for a number that is too large, because it would wrap:
    // 18446744073709551615 would come out as -1, which lies within the range of "loops". `high`
    // only fills the place, and the test below has to ask for too_large as well, since `high`
    // itself is in range.
    const std::int64_t n = too_large ? high : v->get<std::int64_t>();
    if (too_large || n < low || n > high) {
        problem.set(std::string("\"") + key + "\" is out of range");
        return std::nullopt;
    }
    return n;
}

// Works as `integer` does for a missing member, but has no range and takes whole numbers too, so a
// "speed" of 12 and one of 12.5 both pass.
std::optional<float> number(const json& object, const char* key, std::optional<float> fallback, Problem& problem) {
    const json* v = member(object, key);
    if (v == nullptr) {
        if (!fallback) problem.set(std::string("\"") + key + "\" is missing");
        return fallback;
    }
    if (!v->is_number()) {
        problem.set(std::string("\"") + key + "\" is not a number");
        return std::nullopt;
    }
    return static_cast<float>(v->get<double>());
}

// A missing member, a value of another type and an empty list are one and the same fault, so a
// caller that gets a pointer may count on at least one entry. The pointer leads into `object`, as
// that of `member` does.
const json* list(const json& object, const char* key, Problem& problem) {
    const json* v = member(object, key);
    if (v == nullptr || !v->is_array() || v->empty()) {
        problem.set(std::string("\"") + key + "\" is not a list of at least one entry");
        return nullptr;
    }
    return v;
}

// Held in 64 bits to serve as a bound for `integer`: what passes under it, with a lower bound no
// less than the smallest int, casts to int without loss.
constexpr std::int64_t kMaxInt = std::numeric_limits<int>::max();

// A frame is an image id, or {"image": id, "duration": d}.
std::optional<AnimationFrame> read_frame(const json& frame, Problem& problem) {
    // A bare id is wrapped and read again as an object, so both forms share the same checks and
    // the default duration: 12 becomes {"image": 12} and then a frame of image 12 with duration 1.
    // The wrapped value is an object, so the second call goes no deeper.
    if (frame.is_number_integer()) {
        json wrapped = {{"image", frame}};
        return read_frame(wrapped, problem);
    }
    if (!frame.is_object()) {
        problem.set("a frame is neither an image id nor an object");
        return std::nullopt;
    }
    // Any int is accepted here, negative ones too. Whether the image exists is settled later by
    // unknown_image, where a bad id leads to a placeholder and not to a refused entry.
    auto image = integer(frame, "image", std::numeric_limits<int>::min(), kMaxInt, std::nullopt, problem);
    auto duration = number(frame, "duration", 1.0f, problem);
    if (problem) return std::nullopt;
    return AnimationFrame{static_cast<int>(*image), *duration};
}

std::optional<AnimationDirection> read_direction(const json& direction, Problem& problem) {
    if (!direction.is_object()) {
        problem.set("a direction is not an object");
        return std::nullopt;
    }
    AnimationDirection out;
    auto speed = number(direction, "speed", std::nullopt, problem);
    auto angle = number(direction, "angle", 0.0f, problem);
    auto loops = integer(direction, "loops", std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max(), std::nullopt, problem);
    auto loop_back = integer(direction, "loop_back", 0, std::numeric_limits<std::uint16_t>::max(), 0, problem);
    // The list is looked up only while there is no problem, and a failed lookup sets one, so
    // `frames` is not null wherever the problem is still empty. The size test below and the loop
    // rely on this.
    const json* frames = problem ? nullptr : list(direction, "frames", problem);
    if (!problem && frames->size() > Sprite::kMaxDirectionFrames) {
        problem.set("a direction has more than " + std::to_string(Sprite::kMaxDirectionFrames) + " frames");
    }
    // Past this point every optional above holds a value: a missing "speed" or "loops" has set the
    // problem, "angle" and "loop_back" fall back to 0, and a value of the wrong type or out of
    // range has set it too.
    if (problem) return std::nullopt;
    out.speed = *speed;
    out.angle = *angle;
    out.loops = static_cast<std::int16_t>(*loops);
    out.loop_back_frame = static_cast<std::uint16_t>(*loop_back);
    out.frames.reserve(frames->size());
    for (const json& frame : *frames) {
        auto f = read_frame(frame, problem);
        if (!f) return std::nullopt;
        out.frames.push_back(*f);
    }
    return out;
}

std::optional<Animation> read_animation(const json& animation, Problem& problem) {
    if (!animation.is_object()) {
        problem.set("an animation is not an object");
        return std::nullopt;
    }
    const json* name = member(animation, "name");
    if (name == nullptr || !name->is_string()) {
        problem.set("an animation has no \"name\" text");
        return std::nullopt;
    }
    Animation out;
    out.name = name->get<std::string>();
    const json* directions = list(animation, "directions", problem);
    if (problem) {
        // Written straight to `text`, because `set` would keep the old message. The reader then
        // sees where the fault lies, as in: animation "Walk": "speed" is missing.
        problem.text = "animation \"" + out.name + "\": " + problem.text;
        return std::nullopt;
    }
    for (const json& direction : *directions) {
        // The problem is still empty at each call, since the first direction that fails ends the
        // animation. One bad frame therefore refuses the whole entry, not just its direction.
        auto d = read_direction(direction, problem);
        if (!d) {
            problem.text = "animation \"" + out.name + "\": " + problem.text;
            return std::nullopt;
        }
        out.directions.push_back(std::move(*d));
    }
    return out;
}

// The size is required unless the game fixes it, in which case it is ignored.
void read_size(const json& entry, const ObjectType& type, ObjectContent& content, Problem& problem) {
    // Both sides must be non-zero for the game to fix the size; with only one set, the entry has
    // to give both. For a fixed size the fallback of 1 merely excuses absence: a width or height
    // that is present is still checked, so 0 or a text there refuses the entry.
    const bool fixed = type.width != 0 && type.height != 0;
    auto width = integer(entry, "width", 1, kMaxInt, fixed ? std::optional<std::int64_t>(1) : std::nullopt, problem);
    auto height = integer(entry, "height", 1, kMaxInt, fixed ? std::optional<std::int64_t>(1) : std::nullopt, problem);
    if (problem) return;
    content.width = fixed ? type.width : static_cast<int>(*width);
    content.height = fixed ? type.height : static_cast<int>(*height);
}

// A pattern backdrop needs one "image"; every other kind that gets this far needs "animations".
// The size is read first, so its fault is the one reported when both are wrong.
std::optional<ObjectContent> read_content(const json& entry, const ObjectType& type, Problem& problem) {
    ObjectContent content;
    read_size(entry, type, content, problem);
    if (problem) return std::nullopt;
    if (type.kind == ObjectKind::PatternBackdrop) {
        auto image = integer(entry, "image", std::numeric_limits<int>::min(), kMaxInt, std::nullopt, problem);
        if (problem) return std::nullopt;
        content.image_id = static_cast<int>(*image);
        return content;
    }
    const json* animations = list(entry, "animations", problem);
    if (problem) return std::nullopt;
    for (const json& animation : *animations) {
        auto a = read_animation(animation, problem);
        if (!a) return std::nullopt;
        content.animations.push_back(std::move(*a));
    }
    return content;
}

// The range is tested first, so the asset file is asked only about ids from 0 to
// Image::kImageCount - 1.
bool image_is_known(int id) {
    return id >= 0 && id < Image::kImageCount && asset_record_exists(id, kAssetKindImage);
}

// The first image id of the content that "./Assets.dat" does not hold.
std::optional<int> unknown_image(const ObjectContent& content, ObjectKind kind) {
    if (kind == ObjectKind::PatternBackdrop) {
        if (!image_is_known(content.image_id)) return content.image_id;
        return std::nullopt;
    }
    for (const Animation& animation : content.animations) {
        for (const AnimationDirection& direction : animation.directions) {
            for (const AnimationFrame& frame : direction.frames) {
                if (!image_is_known(frame.image_id)) return frame.image_id;
            }
        }
    }
    return std::nullopt;
}

void ignore_entry(std::size_t index, const std::string& why) {
    log_line("Content entry " + std::to_string(index) + " ignored: ", why);
}

// The type an entry stands for, when its id, kind and name all match the
// type table and the type takes content; otherwise logs why and yields none.
const ObjectType* matching_type(const json& entry, std::size_t index) {
    if (!entry.is_object()) {
        ignore_entry(index, "not an object");
        return nullptr;
    }
    const json* id = member(entry, "id");
    const json* kind = member(entry, "kind");
    const json* name = member(entry, "name");
    // All three types are checked before any value is taken out, because `get` throws on a value
    // of another type and nothing here catches that.
    if (id == nullptr || !id->is_number_integer() || kind == nullptr || !kind->is_string() || name == nullptr ||
        !name->is_string()) {
        ignore_entry(index, "\"id\", \"kind\" and \"name\" are required");
        return nullptr;
    }
    const std::string given_kind = kind->get<std::string>();
    const std::string given_name = name->get<std::string>();
    const std::string given = id->dump() + " " + given_kind + " " + given_name;
    // An unsigned id above kMaxInt turns into -1, so the one range test below refuses it along
    // with negative ids, and the cast to int sees only 0 to kObjectTypeCount - 1. The log still
    // shows the id as the file gives it, since `given` was made from the JSON value.
    const std::int64_t n = id->is_number_unsigned() && id->get<std::uint64_t>() > kMaxInt ? -1 : id->get<std::int64_t>();
    if (n < 0 || n >= kObjectTypeCount) {
        ignore_entry(index, given + " is no type id");
        return nullptr;
    }
    const ObjectType& type = object_type(static_cast<int>(n));
    // The id alone picks the type, and kind and name must then agree with it, so an entry with a
    // shifted id is refused and does not put its content on another type.
    if (given_kind != kind_name(type.kind) || given_name != type.name) {
        ignore_entry(index, given + " does not match type " + std::to_string(type.id) + " " +
                                std::string(kind_name(type.kind)) + " " + std::string(type.name));
        return nullptr;
    }
    if (!takes_content(type.kind)) {
        ignore_entry(index, given + ": this kind takes no content");
        return nullptr;
    }
    return &type;
}

std::optional<json> parse_file(const std::string& path) {
    // Through the file layer: a folder or a pipe of that name reads as
    // missing, and a read error cannot throw out of the parser.
    File in(path, "r");
    if (in.is_closed()) {
        log_line("Could not open content file ", path);
        return std::nullopt;
    }
    std::string text;
    if (!in.read_all(text, kMaxContentFileBytes)) {
        return std::nullopt;
    }
    // The parser calls back as each object or list opens, with its depth:
    // too deep stops the parse there.
    struct TooDeep {};
    const auto bounded = [](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost value opens at depth 0, so 64 levels pass and the 65th throws. Returning
        // false would not do: it only drops the value, and the parser would still go down through
        // all that it holds.
        if (opens && depth >= kMaxContentDepth) throw TooDeep{};
        return true;
    };
    json root;
    try {
        // The last argument turns off the parser's own exceptions, so bad syntax comes back as a
        // discarded value, tested below. TooDeep is thrown by the callback and still gets out,
        // which is why the catch is needed.
        root = json::parse(text, bounded, false);
    } catch (const TooDeep&) {
        log_line("Content file nests deeper than " + std::to_string(kMaxContentDepth) + " levels: ", path);
        return std::nullopt;
    }
    if (root.is_discarded()) {
        log_line("Could not read content file ", path);
        return std::nullopt;
    }
    const json* types = root.is_object() ? member(root, "types") : nullptr;
    if (types == nullptr || !types->is_array()) {
        log_line("Content file has no \"types\" list: ", path);
        return std::nullopt;
    }
    // The whole document is handed back, not the list, because `types` points into `root` and
    // would dangle once this function returns.
    return root;
}

}  // namespace content_file

// Builds a complete new table and installs it in one step at the end. Entries are taken in file
// order, then each type that takes content and got none receives a placeholder. A bad entry costs
// only its own type, and an unreadable file leaves placeholders throughout.
void load_object_content(const std::string& path) {
    using namespace content_file;
    auto table = std::make_unique<ObjectContentTable>();
    std::array<bool, kObjectTypeCount> given{};
    std::optional<json> root = parse_file(path);
    if (root) {
        // parse_file yields a document only if "types" is there and is a list, so this lookup
        // cannot add an empty member.
        const json& types = (*root)["types"];
        for (std::size_t index = 0; index < types.size(); ++index) {
            const ObjectType* type = matching_type(types[index], index);
            if (type == nullptr) continue;
            const auto at = static_cast<std::size_t>(type->id);
            // The first accepted entry wins. A refused one leaves the mark unset, so a later good
            // entry for the same type is still taken.
            if (given[at]) {
                ignore_entry(index, std::string(type->name) + " is given twice");
                continue;
            }
            Problem problem;
            std::optional<ObjectContent> content = read_content(types[index], *type, problem);
            if (!content) {
                ignore_entry(index, std::string(type->name) + ": " + problem.text);
                continue;
            }
            // Marked before the images are checked: an entry with an unknown image has its
            // placeholder already, so the last loop must not report the type again, and a second
            // entry for it counts as a duplicate.
            given[at] = true;
            if (std::optional<int> unknown = unknown_image(*content, type->kind)) {
                log_line("Content of " + std::string(type->name) + " shows an image the asset file lacks, a placeholder instead: ",
                         *unknown);
                (*table)[at] = placeholder_content(*type);
                continue;
            }
            (*table)[at] = std::move(*content);
        }
    }
    for (const ObjectType& type : kObjectTypes) {
        const auto at = static_cast<std::size_t>(type.id);
        // Kinds that take no content keep their slot as the new table made it.
        if (given[at] || !takes_content(type.kind)) continue;
        // A file that could not be read has already said so, once.
        if (root) log_line("No content for " + std::string(type.name) + ", a placeholder instead");
        (*table)[at] = placeholder_content(type);
    }
    // Ownership of the table passes on here, so it has to be complete by now and must not be used
    // afterwards.
    install_object_content(std::move(table));
}
