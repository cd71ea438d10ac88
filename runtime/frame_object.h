#pragma once
// FrameObject: the base of every instance kind (sprites, backdrops, arrays,
// hashtables, text holders, ...). It holds the position, exactly and
// rounded, the layer and z-order links, the flags, the alterables block,
// the collision shape, the type id that names its object list, the blend
// colour and the effect.
//
// Instances live in pool blocks (runtime/object_pool.h): a kind's creator
// constructs it in a block, `Frames::add_instance` places it, `destroy`
// queues it and the next tick's destroy-queue pass disposes it.
//
// Drawing is the renderer's: the kinds' `draw` and the effect helpers below
// are defined with it (render/kind_draw.cpp), which frame drawing calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/alterables.h"
#include "runtime/box.h"
#include "runtime/color.h"

class CollisionShape;
class Frames;
class Image;
class Layer;
struct EffectParams;

class FrameObject {
public:
    // Bits of `flags`.
    static constexpr std::uint32_t kVisible = 0x1;
    static constexpr std::uint32_t kDestroyed = 0x2;
    static constexpr std::uint32_t kBackground = 0x10;
    static constexpr std::uint32_t kKeptAcrossFrames = 0x40;
    static constexpr std::uint32_t kOnVisibleLayer = 0x1000;
    static constexpr std::uint32_t kCollisionsOff = 0x2000;
    static constexpr std::uint32_t kEffectOff = 0x4000;

    FrameObject(int x, int y, int type_id);
    virtual ~FrameObject();
    FrameObject(const FrameObject&) = delete;
    FrameObject& operator=(const FrameObject&) = delete;

    // Destructor, then the block back to the kind's pool. Each kind
    // overrides it with its own pool; the base uses the base pool.
    virtual void dispose();
    virtual int get_x() const { return x; }
    virtual int get_y() const { return y; }
    virtual float get_angle() const { return 0.0f; }
    virtual void draw() {}
    virtual void notify_visibility(int) {}
    virtual void set_animation_index(int) {}

    // Flags the instance and queues it once; it stays listed, placed and
    // drawn until the next tick's destroy-queue pass.
    void destroy();

    // Runtime messages name every object "Unspecified".
    std::string get_name() const { return "Unspecified"; }

    // Joins the type list and the qualifier lists, each time linking the
    // new entry after the list's last entry.
    void add_to_object_lists();
    // Moves the stamp of the type list and the qualifier lists on: what was
    // worked out from their boxes no longer holds.
    void note_box_change();

    // The collision box's size when there is a shape, else width, height.
    int get_width() const;
    int get_height() const;
    // Edge 0 left, 1 top, 2 right, 3 bottom, in frame pixels.
    int get_box_edge(int edge) const;
    // The collision box in view pixels.
    void get_screen_box(Box& out) const;
    // The box misses the 1280x720 view at the requested scroll (touching
    // edges count as inside).
    bool is_outside_view() const;
    // A number that identifies the instance among the live ones: 2 plus a
    // 32-bit identifier times 2^-51. Event code stores it in a value and
    // finds the instance again by equality.
    double get_fixed_value() const;
    // 16 bytes: the exact x and y as little-endian doubles.
    std::string pack_position() const;
    void unpack_position(const std::string& packed);

    // Z-order and layers.
    void move_to_front();
    void move_to_back();
    void move_front(FrameObject& other);
    void move_behind(FrameObject& other);
    void set_layer(int index);
    void set_layer_by_name(const std::string& name);
    // 1-based position from the back of the layer, 0 when not in it.
    int get_index_in_layer() const;

    // Position: exact, rounded (trunc(v + 0.5)), and the collision box and
    // grid proxy when the rounded position changes.
    void set_position(double new_x, double new_y);
    void set_x(double new_x);
    void set_y(double new_y);
    void set_position_int(int new_x, int new_y) { set_position(new_x, new_y); }
    void set_visible(bool visible);
    bool is_visible() const { return (flags & kVisible) != 0; }

    // One colour channel (0 red, 1 green, 2 blue) of a colour effect parameter.
    void set_effect_color_channel(int key, int channel, int value);

    // False for the instance itself and when either has collisions off.
    bool overlaps(const FrameObject& other) const;

    // Drawing with the instance's effect (render/kind_draw.cpp).
    void draw_image_with_effect(Image& image, int draw_x, int draw_y, Color color, float angle, float scale_x,
                                float scale_y);
    void begin_effect();
    void end_effect();

    // Layer position, 0 for an instance that has no layer (kept across a
    // frame change).
    int layer_x() const;
    int layer_y() const;

    int x = 0;
    int y = 0;
    double exact_x = 0.0;
    double exact_y = 0.0;
    Layer* layer = nullptr;
    std::uint32_t flags = kVisible;
    Alterables* alterables = nullptr;
    CollisionShape* shape = nullptr;
    std::uint32_t z_key = 0;
    FrameObject* prev = nullptr;
    FrameObject* next = nullptr;
    int width = 0;
    int height = 0;
    int type_id = 0;
    // 0-terminated list of qualifier-list indexes (269 to 276), or null.
    const int* qualifiers = nullptr;
    Color blend_color = Color::white();
    int effect_id = 0;
    Frames* frames = nullptr;
    EffectParams* effect_params = nullptr;
    // One bit per edge-triggered overlap condition of the event code
    // (game/events/vocabulary/overlap_marks.h): set while the instance's
    // last counted overlap under that condition lasts. Clear in every new
    // instance, pooled blocks included, so a fresh instance counts at once.
    std::uint32_t overlap_marks = 0;

private:
    void set_effect_params_for(int image_width, int image_height);
    // Deltas in 64 bits: the distance between two int positions may not fit an int.
    void move_shape_by(std::int64_t dx, std::int64_t dy);

    std::uint32_t identifier_;
};

// Alterables by index (0 to 63): numbers, strings and Values. Reading an
// unwritten string or Value makes nothing; neither does writing an empty
// text where none was written, which is what every unwritten string reads.
inline double value(const FrameObject& object, int k) { return object.alterables->values[k]; }
inline void set_value(FrameObject& object, int k, double x) { object.alterables->values[k] = x; }
inline const std::string& string(const FrameObject& object, int k) { return object.alterables->string_at(k); }
inline void set_string(FrameObject& object, int k, const std::string& text) {
    if (text.empty() && !object.alterables->string_group_made(k)) return;
    object.alterables->string_for_writing(k) = text;
}
// In place: a text built a piece at a time costs its length, not a copy per piece.
inline void append_string(FrameObject& object, int k, std::string_view text) {
    if (text.empty()) return;
    object.alterables->string_for_writing(k) += text;
}
inline Value& value_cell(FrameObject& object, int k) { return object.alterables->cell_for_writing(k); }
inline const Value& value_cell(const FrameObject& object, int k) { return object.alterables->cell_at(k); }
