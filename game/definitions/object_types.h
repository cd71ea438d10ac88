#pragma once
// The shape of an object type: everything a creator needs to build an
// instance of the type that is fixed by the game itself. The per-type content
// that ships with the images (animation tables, the sizes of most sprites,
// the images of pattern backdrops) is not here: the content definitions file
// supplies it at start-up, checked against this table.
#include <cstdint>
#include <span>
#include <string_view>

// Ids 0 to 268 name object types and index their object lists; the lists
// that follow them, 269 to 276, are the qualifier groups.
inline constexpr int kObjectTypeCount = 269;
inline constexpr int kFirstQualifierGroup = 269;
inline constexpr int kLastQualifierGroup = 276;

// Qualifier groups, named by what the event code uses them for.
inline constexpr int kGroupPauseFrozen = 269;      // animations frozen on their frame during a pause
inline constexpr int kGroup270 = 270;
inline constexpr int kGroup271 = 271;
inline constexpr int kGroupObstacles = 272;        // what movement code tests for overlap
inline constexpr int kGroupRoadblockObstacles = 273;  // closed to moving roadblocks and the player they push
inline constexpr int kGroupRoomContent = 274;      // destroyed when a room is loaded
inline constexpr int kGroupRoomBackdrops = 275;    // destroyed when a room is loaded
inline constexpr int kGroupNamedCharacters = 276;  // run by the shared character behaviour

// The runtime kind a type is built from. ListOnly types have an object list
// and nothing else: no creator, never an instance.
enum class ObjectKind : std::uint8_t {
    ListOnly,
    Sprite,
    PatternBackdrop,
    NineSlice,
    Array,
    Hashtable,
    TextHolder,
    PlainObject,
};

// How a sprite type takes part in overlap tests: its kind's mask test,
// none at all (object flag 0x2000), its box, or the 1x1 box at its position.
enum class CollisionTest : std::uint8_t { Mask, Off, Box, Point };

// Sprite flags a type chooses; the other bits change at run time.
inline constexpr std::uint32_t kSpriteFlagFollowsAngle = 0x2;   // the direction follows the angle
inline constexpr std::uint32_t kSpriteFlagNeverRotated = 0x80;  // drawn and tested unrotated

// FrameObject flags that a type's constructor sets.
inline constexpr std::uint32_t kObjectFlagKeptAcrossFrames = 0x40;
inline constexpr std::uint32_t kObjectFlagCollisionsOff = 0x2000;

// Image id of a backdrop type whose image the content supplies.
inline constexpr int kImageFromContent = -1;

struct InitialValue {
    int index;
    double value;
};

struct InitialString {
    int index;
    std::string_view text;
};

// One effect parameter, applied in table order: a number, or a colour set
// channel by channel (red, green, blue, each 0 to 255).
struct EffectSetting {
    int key;
    bool is_color;
    double number;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

struct Rgba {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

inline constexpr Rgba kOpaqueWhite{255, 255, 255, 255};

struct NineSliceMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct ArrayShape {
    int x = 0;
    int y = 0;
    int z = 0;
    bool shared = false;  // set after the cells are made
};

// One row of the type table. A creator reads the fields of its kind and
// ignores the rest; defaults are what a type that says nothing gets.
struct ObjectType {
    int id;
    std::string_view name;
    ObjectKind kind;
    // Zero-terminated list of qualifier group ids, shared by every instance;
    // null for a type in no group (sprite and pattern-backdrop types only).
    const std::int32_t* qualifiers = nullptr;
    bool kept_across_frames = false;

    // Sprite types.
    CollisionTest collision = CollisionTest::Mask;
    std::uint32_t sprite_flags = kSpriteFlagFollowsAngle;
    bool hidden_at_start = false;
    // The animation asked for at creation; a name the table lacks selects
    // the table's first animation.
    std::string_view initial_animation = "Default";
    int initial_frame = 1;  // counted from 1
    // What the content's animation table is expected to hold: its size
    // (0 when only the content knows it) and its first animation (empty when
    // only the content knows it).
    int animation_count = 0;
    std::string_view first_animation = "Default";

    // Size in pixels (sprites, nine-slices); 0 by 0 when the content gives it.
    int width = 0;
    int height = 0;

    int effect_id = 0;
    std::span<const EffectSetting> effect = {};

    // Alterables that differ from a fresh block: values (doubles), strings,
    // and Values that hold a string.
    std::span<const InitialValue> values = {};
    std::span<const InitialString> strings = {};
    std::span<const InitialString> value_strings = {};

    // Pattern backdrops and nine-slices.
    int image_id = kImageFromContent;
    Rgba blend = kOpaqueWhite;
    NineSliceMargins margins = {};

    // Arrays.
    ArrayShape array = {};

    // Text holders.
    std::string_view text = {};
};
