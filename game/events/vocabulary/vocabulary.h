#pragma once
// The vocabulary of event code: instance values, global values, the
// named-value stores with constant keys, type lists by name, the reference
// objects that are the first instances of fixed lists, and event
// arithmetic. Every selection shape (scopes, narrowing, iteration) is in
// game/events/vocabulary/selection_steps.h and the text helpers are in
// game/events/vocabulary/text_helpers.h, both included here.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/frame_indexes.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/object_types.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/text_helpers.h"
#include "runtime/array.h"
#include "runtime/effect_params.h"
#include "runtime/frame_object.h"
#include "runtime/frames.h"
#include "runtime/tick.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/random.h"
#include "runtime/sprite.h"
#include "runtime/value.h"

// Instance values by index (value, set_value, string, set_string,
// value_cell) come from runtime/frame_object.h; the indexes by meaning are
// declared with the object types, one header per type in
// game/definitions/values/.

// Value k of the instance moved on by x.
inline void add_value(FrameObject& object, int k, double x) { set_value(object, k, value(object, k) + x); }

// A value that a new instance is given, and a table of them written in order.
struct ValueSetting {
    int index;
    double value;
};
inline void apply_values(FrameObject& object, std::span<const ValueSetting> settings) {
    for (const ValueSetting& v : settings) {
        set_value(object, v.index, v.value);
    }
}

// ---------------------------------------------------------------------------
// Global values, strings and Values, by the names of globals.h.

inline double global(const Frames& frames, int k) { return frames.globals->numbers[k]; }
inline void set_global(Frames& frames, int k, double x) { frames.globals->numbers[k] = x; }
// What a new game sets: no story checkpoint, not even in developer mode, so
// play begins where the level controller's own start lies, the opening's
// cave, and the story keys come from playing, not from a checkpoint.
inline void set_new_game_start(Frames& frames) {
    set_global(frames, kGlobalStoryCheckpoint, kNoStoryCheckpoint);
    set_global(frames, kGlobalDeveloperCheckpoint, kNoStoryCheckpoint);
}
inline void add_global(Frames& frames, int k, double x) { frames.globals->numbers[k] += x; }
// The play area's size in frame pixels.
inline double view_width(Frames& frames) { return global(frames, kGlobalPlayWidth); }
inline double view_height(Frames& frames) { return global(frames, kGlobalPlayHeight); }
inline const std::string& global_string(const Frames& frames, int k) { return frames.globals->strings[k]; }
inline void set_global_string(Frames& frames, int k, const std::string& text) { frames.globals->strings[k] = text; }
inline Value& global_value(Frames& frames, int k) { return frames.globals->values[k]; }
// The game is paused: the pause global holds a screen (or any value but 0).
inline bool game_paused(Frames& frames) { return global(frames, kGlobalPause) != 0; }
// The first tick in a newly entered room: the room-started global stays 0
// from the room switch until a full unpaused tick has run.
inline bool room_entry(Frames& frames) { return global(frames, kGlobalRoomStarted) == 0; }

// ---------------------------------------------------------------------------
// Named-value stores with constant keys.
//
// Inserts only add an absent key; set, add and subtract only change a
// present key; an absent key reads as 0 or "". Run-time keys go through
// `table()` and are lower-cased there.
class Store {
public:
    explicit Store(Hashtable& table) : table_(table) {}

    bool has(StoreKey k) const { return table_.has_cached(k.slot, k.text); }
    // A string entry reads as its leading number.
    double number(StoreKey k) const { return table_.get_number_cached(k.slot, k.text); }
    // A number entry reads as "".
    const std::string& text(StoreKey k) const { return table_.get_string_cached(k.slot, k.text); }
    void set(StoreKey k, double x) const { table_.set_double_cached(k.slot, k.text, x); }
    void set_text(StoreKey k, const std::string& text) const { table_.set_string_cached(k.slot, k.text, text); }
    // A number stays a number, a text a text.
    void set_value(StoreKey k, const Value& x) const { table_.set_value_cached(k.slot, k.text, x); }
    void add(StoreKey k, double x) const { table_.add_double_cached(k.slot, k.text, x); }
    void subtract(StoreKey k, double x) const { table_.subtract_double_cached(k.slot, k.text, x); }
    void insert(StoreKey k, double x) const { table_.insert_double_cached(k.slot, k.text, x); }
    void insert_text(StoreKey k, const std::string& text) const { table_.insert_string_cached(k.slot, k.text, text); }
    void remove(StoreKey k) const { table_.remove(std::string(k.text)); }

    Hashtable& table() const { return table_; }

private:
    Hashtable& table_;
};

inline Store working(Frames& frames) { return Store(frames.working()); }
inline Store progress(Frames& frames) { return Store(frames.progress()); }
inline Store settings(Frames& frames) { return Store(frames.settings()); }
inline Store slot_summary(Frames& frames) { return Store(frames.slot_summary()); }
inline Store keyed_counter(Frames& frames) { return Store(frames.keyed_counter()); }
// A key with the number a table of keys writes to it.
struct StoreNumber {
    StoreKey key;
    double value;
};

// Sound effects are heard: the base effects volume in the working store is
// above 0.
inline bool sound_effects_on(Frames& frames) { return working(frames).number(kBaseFxVolume) > 0; }

// ---------------------------------------------------------------------------
// The reference objects: each is the first instance of a fixed list, and
// each of these lists holds sprites, so an empty one reads its default sprite.
inline Sprite& first_sprite(Frames& frames, int list) {
    FrameObject* first = frames.list(list).first_instance();
    assert(first != nullptr && "the list's default instance is not set");
    return static_cast<Sprite&>(*first);
}
inline Sprite& input_helper(Frames& frames) { return first_sprite(frames, type_list("Object2")); }
inline Sprite& level_controller(Frames& frames) { return first_sprite(frames, type_list("Object233")); }
inline Sprite& reference_object(Frames& frames) { return first_sprite(frames, type_list("Object117")); }
inline Sprite& player_controller(Frames& frames) { return first_sprite(frames, kMotherList); }
// The player controller's position: exact, and in the whole pixels that it
// shows (and that overlap tests and the scene triggers read).
inline double player_x(Frames& frames) { return player_controller(frames).exact_x; }
inline double player_y(Frames& frames) { return player_controller(frames).exact_y; }
inline int player_pixel_x(Frames& frames) { return player_controller(frames).get_x(); }
inline int player_pixel_y(Frames& frames) { return player_controller(frames).get_y(); }
inline Sprite& player_sprite(Frames& frames) { return first_sprite(frames, kRobinList); }
inline Sprite& camera(Frames& frames) { return first_sprite(frames, kScrollList); }
// The area the level controller is in, the name of its folder.
inline const std::string& current_area(Frames& frames) {
    return string(level_controller(frames), kLevelControllerStrArea);
}
// The id of the room the level controller is in: a number followed by "+"
// ("7+", "4+1").
inline const std::string& room_id(Frames& frames) { return string(level_controller(frames), kLevelControllerStrRoom); }
// The camera shakes for "shake" (and, given, as hard as "shakevel").
inline void shake_camera(Frames& frames, double shake) { set_value(camera(frames), kScrollShake, shake); }
inline void shake_camera(Frames& frames, double shake, double strength) {
    Sprite& view = camera(frames);
    set_value(view, kScrollShake, shake);
    set_value(view, kScrollShakeVel, strength);
}
// A scene runs: the player controller's "cutscene" is set.
inline bool player_in_cutscene(Frames& frames) {
    return value(player_controller(frames), kMotherCutscene) == kInCutscene;
}
// The next command of the item notices (a notice to show, "" for none):
// the input helper's item-command string, which the notice queue reads.
inline void request_item_notice(Frames& frames, const std::string& request) {
    set_string(input_helper(frames), kInputHelperStrItemCommand, request);
}
// An Object162 (a placed mechanic or prop) of that kind.
inline bool is_object162_kind(const FrameObject& o, double kind) { return value(o, kObject162Kind) == kind; }
// The player sprite's interact text set to a request of the level
// mechanics ("113,roadblock" operates roadblock 113).
inline void set_roadblock_tag(Frames& frames, const char* tag) {
    set_string(player_sprite(frames), kRobinStrInteract, tag);
}
// The duel's props and the late rooms' doors (Object162 of kind 7) among the
// selected hidden; the Object162 selection is kept.
inline void hide_duel_props(Frames& frames) {
    narrow_each(frames, kObject162List, [](const Sprite& prop) { return is_object162_kind(prop, kKindRoadblock); },
                [](Sprite& prop) { prop.set_visible(false); });
}
// A piece of the Omega sequence's boat: the Object69 parts that play
// "Random"; every other Object69 of the sequence is the machine's.
inline bool is_omega_boat(const Sprite& part) { return part.is_animation("Random"); }
// The hidden glow that marks a floor tile (and the Inti fight's highlighted
// cog marker).
inline bool is_floor_tile_glow(const Sprite& e) { return value(e, kEffectsType) == kFloorTileGlowEffect; }
// The spouts of the city's Mother Tree go when its scenes end and when the
// city boss falls.
inline void destroy_ivory_spouts(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (e.is_animation("Ivory Spout")) e.destroy();
    });
}
// The first selected part (Object69) of a selection that holds one: what
// "the part" of a step on a narrowed selection reads.
inline Sprite& first_selected_part(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kPartList).first_selected());
}
// The Omega machine's eye: the part in its innermost ring.
inline bool is_omega_eye(const FrameObject& part) { return value(part, kOmegaRing) == kOmegaEye; }
// The player's electric charge is full: the launcher overlay's (Object141)
// charge is at kChargeFull or more.
inline bool electric_charge_full(Frames& frames) {
    return value(first_sprite(frames, kOverlay141List), kOverlayCharge) >= kChargeFull;
}

// The animation of that name, from its first frame.
inline void restart_animation(Sprite& sprite, const std::string& name) {
    sprite.set_animation(name);
    sprite.restart_animation();
}
// The animation of that name, restarted, unless it shows already.
inline void show_animation(Sprite& sprite, const char* name) {
    if (!sprite.is_animation(name)) restart_animation(sprite, name);
}

// Shown: its own visible flag and its layer's both set.
inline bool shown(const FrameObject& s) { return s.is_visible() && s.layer != nullptr && s.layer->visible; }
// The index of the instance's layer; 0 for an instance on none.
inline int layer_index_of(const FrameObject& object) { return object.layer != nullptr ? object.layer->index : 0; }
// A destroyed instance stays listed until the next tick's destroy pass.
inline bool is_destroyed(const FrameObject& object) { return (object.flags & FrameObject::kDestroyed) != 0; }

// The test of movement code: whether the object overlaps an obstacle
// (qualifier group 272), whatever is selected.
inline bool overlaps_obstacle(Frames& frames, const FrameObject& object) {
    return overlaps_any_instance(frames, kGroupObstacles, object);
}
// The same against the platforms (Object175), whatever is selected.
inline bool overlaps_platform(Frames& frames, const FrameObject& object) {
    return overlaps_any_instance(frames, kPlatformList, object);
}

// A new instance made by `creator` (create_Effects, ...) at (x, y), each
// truncated toward zero, on the layer of that index (held to the layers
// there are); it joins its lists at the next commit.
template <typename Creator>
auto& spawn_at(Frames& frames, Creator creator, double x, double y, int layer) {
    auto* instance = creator(double_to_int(x), double_to_int(y));
    frames.add_instance(instance, layer);
    return *instance;
}

// The same instance handed to `shape`, whose result it gives back. With its
// type list full the commit would not keep it: `shape` then works on one
// that is never placed and goes back to the pool at once, so the same calls
// give the same results and the same draws. A crowd's burst made well over a
// hundred thousand refused effects in one tick, and the pool kept a block
// for each until the next destroy pass.
template <typename Creator, typename Shape>
decltype(auto) spawn_shaped_at(Frames& frames, Creator creator, double x, double y, int layer, Shape&& shape) {
    auto& instance = *creator(double_to_int(x), double_to_int(y));
    if (!frames.type_list_full(instance.type_id)) {
        frames.add_instance(&instance, layer);
        return shape(instance);
    }
    struct Unkept {
        decltype(instance) made;
        ~Unkept() { made.dispose(); }
    } unkept{instance};
    return shape(instance);
}

// A placed mark (an `Effects` of kPlacedMarkEffect) held on that frame of
// its animation: made out of sight at (-200, -200) on layer "Collisions",
// it shows where its "x" and "y" put it once the level-wide effects run.
inline Sprite& spawn_placed_mark(Frames& frames, double x, double y, int frame) {
    Sprite& mark = spawn_at(frames, create_Effects, -200, -200, kLayerCollisions);
    set_value(mark, kEffectsType, kPlacedMarkEffect);
    set_value(mark, kEffectsX, x);
    set_value(mark, kEffectsY, y);
    mark.force_frame(frame);
    return mark;
}

// A ground wave: a Randoms emitter of kShockWaveEmitter at (x, y) on that
// layer, running along the floor at `speed` pixels a second (its sign the
// side), lasting `life` sixtieths and hurting the player by `damage` where
// it passes; its blasts show frame 67 (the fifth token of its table).
inline Sprite& spawn_ground_wave(Frames& frames, double x, double y, int layer, double speed, double life,
                                 double damage) {
    Sprite& wave = spawn_at(frames, create_Randoms, x, y, layer);
    set_value(wave, kRandomsType, kEmitterType);
    set_value(wave, kRandomsValue2, kShockWaveEmitter);
    set_value(wave, kRandomsValue3, speed);
    set_value(wave, kRandomsValue6, life);
    set_value(wave, kRandomsValue7, damage);
    set_string(wave, kRandomsStrString, "0,0,0,0,67");
    return wave;
}

// A speck of the level-wide effects (kind 29) with that look (its
// "variable"): one of the first three frames of "Default2" at a random
// angle; the speck turns on its own where "variable3" is left 1, and the
// caller gives the others their start (each draw in this order).
inline void set_up_speck(Sprite& speck, double look) {
    set_value(speck, kEffectsType, kSpeckEffect);
    set_value(speck, kEffectsVariable, look);
    speck.set_animation("Default2");
    set_value(speck, kEffectsVariable2, 1);
    speck.force_frame(1 + random(3));
    speck.set_angle(static_cast<float>(random(360)));
    set_value(speck, kEffectsVariable3, random(2));
}

// The first instance of a list of arrays (the music table, the scene
// array, ...); null while the list is empty, since array lists have no
// default instance.

enum class ScreenBorder : int { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
inline Sprite& screen_border(Frames& frames, ScreenBorder border) {
    return first_sprite(frames, type_list("Object118") + static_cast<int>(border));
}

// ---------------------------------------------------------------------------
// Event arithmetic: doubles, exact equality, inclusive ranges. A division
// by zero yields NaN, whatever the dividend, so that every comparison with
// the result fails. A double becomes an int only through double_to_int
// (runtime/value.h), never by a cast.
constexpr double event_div(double a, double b) {
    return b == 0.0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
}

// The same in single precision, for the quotients that the event code
// takes from single-precision operands.
constexpr float event_div_single(double a, double b) {
    const float divisor = static_cast<float>(b);
    return divisor == 0.0f ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(a) / divisor;
}

constexpr bool in_range(double x, double low, double high) { return x >= low && x <= high; }

// -1, 0 or 1; 0 also for NaN.
constexpr double sign_of(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }
// The sprite's facing, the sign of its scaled width: 1, or -1 mirrored (0
// when squashed flat); the first part of a mirrored pair and its partner.
inline double side_of(const Sprite& sprite) { return sign_of(sprite.get_scaled_width()); }
// The side of the player seen from the instance: -1, 1, or 0 level with it.
inline double sign_toward_player(Frames& frames, const FrameObject& from) { return sign_of(player_x(frames) - from.exact_x); }

// The nearest whole number, halves going up.
inline double round_half_up(double v) { return std::floor(v + 0.5); }
// The same, raised once more should v still lie more than a half above the
// result: the rounding of positions and percentages that the overlays and
// effects take over.
inline double round_nearest(double v) {
    const double n = round_half_up(v);
    return v - n > 0.5 ? n + 1 : n;
}
// The player controller put at that exact x ("x" value), its pixel x at it
// rounded.
inline void put_player_at(Frames& frames, double x) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, x);
    player.set_x(round_half_up(x));
}

// Sine and cosine of degrees as event code takes them: the cosine is
// exactly 0 at 90 and 270 and the sine at 180 (the angle itself, not
// reduced), so that parts at right angles line up on whole pixels.
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline double cos_degrees(double a) { return a == 90.0 || a == 270.0 ? 0.0 : std::cos(a / kDegreesPerRadian); }
inline double sin_degrees(double a) { return a == 180.0 ? 0.0 : std::sin(a / kDegreesPerRadian); }
// The direction of (dx, dy) in degrees as atan2 gives it: 0 right, 90 down,
// -180 to 180.
inline double degrees_atan2(double dy, double dx) { return std::atan2(dy, dx) * kDegreesPerRadian; }
// The distance from (x1, y1) to (x2, y2).
inline double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Directions in degrees, single precision as sprite angles are, with the
// sine and cosine above: the unsigned angle between two directions (0 to
// 180), and a turned by at most step toward b the shorter way (b itself
// when it is within the step).
inline float angle_between(float a, float b) {
    // The sum of squares below may round short of 1: one direction is 0
    // from itself, however it is written.
    if (a == b) return 0.0f;
    const auto ca = static_cast<float>(cos_degrees(a));
    const auto sa = static_cast<float>(sin_degrees(a));
    const auto cb = static_cast<float>(cos_degrees(b));
    const auto sb = static_cast<float>(sin_degrees(b));
    const float dot = std::clamp(ca * cb + sa * sb, -1.0f, 1.0f);
    return static_cast<float>(std::acos(dot) * kDegreesPerRadian);
}
inline float rotate_angle_toward(float a, float b, float step) {
    if (angle_between(a, b) <= step) {
        return b;
    }
    // The cross product of the two unit vectors is above 0 when b lies
    // counter-clockwise of a, that is toward growing angles.
    const float cross = static_cast<float>(cos_degrees(a)) * static_cast<float>(sin_degrees(b)) -
                        static_cast<float>(sin_degrees(a)) * static_cast<float>(cos_degrees(b));
    return cross > 0.0f ? a + step : a - step;
}

// Whether b stands right of a by their exact x: as the "less than" of a
// sort, instances from left to right, those at one x in no fixed order.
inline bool is_left_of(const FrameObject* a, const FrameObject* b) { return b->exact_x > a->exact_x; }

// The middle of the instance's box edges, left and right, in frame pixels.
inline double box_centre_x(const FrameObject& object) {
    return (static_cast<double>(object.get_box_edge(0)) + object.get_box_edge(2)) / 2;
}
// The same for its top and bottom edges.
inline double box_centre_y(const FrameObject& object) {
    return (static_cast<double>(object.get_box_edge(1)) + object.get_box_edge(3)) / 2;
}

// Half the enemy's scaled height, halved in single precision as the size
// is: how far its middle lies above its hot spot.
inline double enemy_half_height(const Sprite& enemy) { return static_cast<double>(enemy.get_scaled_height() / 2.0f); }

// The colour's red, green and blue; the target keeps its own alpha.
inline void tint_with(FrameObject& target, const Color& c) { target.blend_color.set(c.r, c.g, c.b, target.blend_color.a); }
// The blend colour as one number, red in the lowest byte and alpha in the
// highest, taken as a signed 32-bit integer (a "Filter" reads its low three
// bytes).
inline double colour_number(const Color& c) {
    const std::uint32_t packed = std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) |
                                 (std::uint32_t{c.a} << 24);
    return static_cast<std::int32_t>(packed);
}
// The opacity in percent, taken in single precision.
inline void set_opacity_percent(FrameObject& o, double percent) {
    o.blend_color.set_opacity_percent(static_cast<float>(percent));
}
// An effect parameter of the instance, its table made when it has none.
inline void set_effect_parameter(FrameObject& object, int key, double x) {
    if (object.effect_params == nullptr) object.effect_params = alloc_effect_params();
    object.effect_params->set(key, x);
}
// Sizes in pixels; a size that is not a finite number (a quotient by a
// zero count or scale) leaves the sprite's size as it is.
inline void set_width(Sprite& sprite, double width) {
    if (std::isfinite(width)) sprite.set_width(static_cast<float>(width));
}
inline void set_height(Sprite& sprite, double height) {
    if (std::isfinite(height)) sprite.set_height(static_cast<float>(height));
}
// The height made to match the width at the image's proportions; an image
// of no width has none, and the height stays.
inline void keep_height_in_proportion(Sprite& sprite) {
    set_height(sprite, sprite.get_image_height() * event_div(sprite.get_scaled_width(), sprite.get_image_width()));
}

// The length of this tick in sixtieths of a second: what event timers and
// hold counters that count at 60 per second move by.
inline double sixtieths() { return 60.0 * frame_delta; }
