#pragma once
// Layer: the instances of one drawing layer in one circular list ordered by
// a 32-bit z-key (higher keys are drawn later, in front), so that drawing,
// moving to the front or back and inserting next to another instance never
// sort. The first instance of an empty layer gets 0x7fffffff, each append
// the front key + 100000; when no key is left between two neighbours the
// layer is renumbered from the back.
//
// Each layer also has parallax coefficients that turn the view scroll into
// its own offset, a colour and effect used when it is composed, a
// visibility switch and the broadphase grid of its collision shapes.
#include <cstdint>
#include <string>

#include "runtime/collision.h"
#include "runtime/color.h"
#include "runtime/frame_object.h"

class Layer {
public:
    static constexpr std::uint32_t kFirstKey = 0x7fffffff;
    static constexpr std::uint32_t kKeyStep = 100000;

    // Empty list and grid, white opaque, position and offsets 0, effect 0.
    Layer();
    // The same, then the fields of `setup` without a grid: the layer of the
    // default instances, which never holds a placed instance.
    Layer(int index, double parallax_x, double parallax_y, bool visible, std::uint8_t flag_a, std::uint8_t flag_b);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // (Re)initialises the layer for a frame of the given size: position 0,
    // effect 0, coefficients, visibility and a grid for that size.
    void setup(int index, double parallax_x, double parallax_y, bool visible, std::uint8_t flag_a,
               std::uint8_t flag_b, int frame_width, int frame_height);
    // Position = scroll offset + origin, per axis.
    void update_position();

    // Links the instance at the front.
    void append_instance(FrameObject& instance);
    // Links the instance after the n-th instance from the back (0: at the back).
    void insert_instance_at(FrameObject& instance, int n);
    // New keys for every instance, from the back.
    void renumber_z();
    // Takes the instance out of the list, joining its neighbours.
    void unlink(FrameObject& instance);
    // Links the instance just in front of position (the sentinel: at the back).
    void link_after(FrameObject& position, FrameObject& instance);

    bool empty() const { return sentinel.next == &sentinel; }
    // Back-most and front-most instances; null when empty.
    FrameObject* back() const { return empty() ? nullptr : sentinel.next; }
    FrameObject* front() const { return empty() ? nullptr : sentinel.prev; }
    bool is_sentinel(const FrameObject* object) const { return object == &sentinel; }

    int x = 0;
    int y = 0;
    int scroll_x = 0;
    int scroll_y = 0;
    // Head of the circular list: next is the back-most instance, prev the front-most.
    FrameObject sentinel;
    int count = 0;
    bool visible = false;
    double parallax_x = 1.0;
    double parallax_y = 1.0;
    int index = 0;
    bool has_parallax = false;
    int origin_x = 0;
    int origin_y = 0;
    CollisionGrid grid;
    std::uint8_t flag_a = 0;
    std::uint8_t flag_b = 0;
    // Colour and alpha the layer is composed with.
    Color color = Color::white();
    int effect_id = 0;
    std::string name;

private:
    void set_fields(int index, double parallax_x, double parallax_y, bool visible, std::uint8_t flag_a,
                    std::uint8_t flag_b);
};

// The layer of the default instances; set up once, never drawn, no grid.
Layer& placeholder_layer();

// a's z-key below b's, unsigned: the order in which a layer's visible
// instances are drawn.
inline bool compare_z_keys(const FrameObject* a, const FrameObject* b) { return a->z_key < b->z_key; }
