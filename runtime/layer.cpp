/*
 * Keeps each layer's instances in a ring closed by a sentinel, running from the back-most at
 * sentinel.next to the front-most at sentinel.prev. The ring decides the order; z_key repeats it
 * as a number, so that two instances can be compared without a walk. Each insertion picks a key
 * that fits between its neighbours, and when none is left it links the instance first and then
 * renumbers the layer. The second half holds the instance side: z-order moves built on these
 * operations, and position changes that carry the collision box and its grid proxy along.
 */
#include "runtime/layer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "runtime/frames.h"
#include "runtime/log.h"
#include "runtime/value.h"

Layer::Layer() : sentinel(0, 0, 0) {
    // An empty ring points to itself, so link_after and unlink need no null checks at either end.
    sentinel.next = &sentinel;
    sentinel.prev = &sentinel;
}

Layer::Layer(int index, double parallax_x, double parallax_y, bool visible, std::uint8_t flag_a,
             std::uint8_t flag_b)
    : Layer() {
    set_fields(index, parallax_x, parallax_y, visible, flag_a, flag_b);
}

// Instances still linked are not touched: the frame clear disposes them first.
Layer::~Layer() = default;

void Layer::set_fields(int new_index, double new_parallax_x, double new_parallax_y, bool new_visible,
                       std::uint8_t new_flag_a, std::uint8_t new_flag_b) {
    // The offsets are zeroed before update_position, which derives x and y from them.
    origin_x = origin_y = 0;
    x = y = 0;
    scroll_x = scroll_y = 0;
    effect_id = 0;
    update_position();
    index = new_index;
    visible = new_visible;
    flag_a = new_flag_a;
    flag_b = new_flag_b;
    parallax_x = new_parallax_x;
    parallax_y = new_parallax_y;
    // Derived from the two factors, so it has to be set again whenever one of them changes. It is
    // false only when both are exactly 1.0.
    has_parallax = parallax_x != 1.0 || parallax_y != 1.0;
}

void Layer::setup(int new_index, double new_parallax_x, double new_parallax_y, bool new_visible,
                  std::uint8_t new_flag_a, std::uint8_t new_flag_b, int frame_width, int frame_height) {
    set_fields(new_index, new_parallax_x, new_parallax_y, new_visible, new_flag_a, new_flag_b);
    grid.init(frame_width, frame_height);
}

void Layer::update_position() {
    x = scroll_x + origin_x;
    y = scroll_y + origin_y;
}

// Expects an instance that is in no ring, with its z_key chosen by the caller. The old follower
// must be redirected before position.next is overwritten, as it is reached through that pointer.
void Layer::link_after(FrameObject& position, FrameObject& instance) {
    instance.prev = &position;
    instance.next = position.next;
    position.next->prev = &instance;
    position.next = &instance;
    ++count;
}

// The instance must be linked in this very layer, or the count goes wrong. Its layer pointer
// stays, so the z-order moves can link it again in the same layer.
void Layer::unlink(FrameObject& instance) {
    instance.prev->next = instance.next;
    instance.next->prev = instance.prev;
    instance.prev = nullptr;
    instance.next = nullptr;
    --count;
}

namespace layer_cpp {

void mark_layer_visibility(FrameObject& instance, bool visible) {
    if (visible) {
        instance.flags |= FrameObject::kOnVisibleLayer;
    } else {
        instance.flags &= ~FrameObject::kOnVisibleLayer;
    }
}

constexpr std::uint32_t kLastKey = 0xffffffffu;

}  // namespace layer_cpp

void Layer::append_instance(FrameObject& instance) {
    layer_cpp::mark_layer_visibility(instance, visible);
    bool renumber = false;
    if (empty()) {
        instance.z_key = kFirstKey;
    } else if (sentinel.prev->z_key > layer_cpp::kLastKey - kKeyStep) {
        instance.z_key = 0;
        renumber = true;
    } else {
        instance.z_key = sentinel.prev->z_key + kKeyStep;
    }
    link_after(*sentinel.prev, instance);
    if (renumber) {
        renumber_z();
    }
}

// n is the number of instances that stay behind the new one: 0 puts it at the back, and count or
// more puts it in front.
void Layer::insert_instance_at(FrameObject& instance, int n) {
    if (n <= 0) {
        layer_cpp::mark_layer_visibility(instance, visible);
        bool renumber = false;
        if (empty()) {
            instance.z_key = kFirstKey;
        } else if (sentinel.next->z_key < kKeyStep) {
            instance.z_key = 0;
            renumber = true;
        } else {
            instance.z_key = sentinel.next->z_key - kKeyStep;
        }
        link_after(sentinel, instance);
        if (renumber) {
            renumber_z();
        }
        return;
    }
    if (n >= count) {
        // Past the front-most instance there is no key to split.
        append_instance(instance);
        return;
    }
    layer_cpp::mark_layer_visibility(instance, visible);
    FrameObject* a = sentinel.next;
    // Starts at the back-most instance and stops at the n-th, so n = 1 takes no step and inserts
    // between the first and the second.
    for (int i = 1; i < n; ++i) {
        a = a->next;
    }
    FrameObject* b = a->next;
    // Halving the distance leaves room on both sides: keys 100 and 110 give 105. With 100 and 101
    // the half is 0, so the new key equals the lower one and the layer is renumbered.
    const std::uint32_t gap = b->z_key - a->z_key;
    instance.z_key = a->z_key + (gap >> 1);
    link_after(*a, instance);
    if (instance.z_key == b->z_key || gap < 2) {
        renumber_z();
    }
}

void Layer::renumber_z() {
    std::uint32_t key = kFirstKey;
    for (FrameObject* p = sentinel.next; p != &sentinel; p = p->next) {
        p->z_key = key;
        key += kKeyStep;
    }
}

Layer& placeholder_layer() {
    // Built on the first call and shared from then on. It is invisible, and join_layer_of refuses
    // to move anything next to an instance on it.
    static Layer layer(0, 1.0, 1.0, false, 0, 0);
    return layer;
}

// Z-order and layer operations of instances.

void FrameObject::move_to_front() {
    if ((flags & kBackground) != 0 || layer == nullptr) {
        return;
    }
    // Unlinking comes first, so that the new key is derived from another instance and not from
    // this one's old key.
    layer->unlink(*this);
    layer->append_instance(*this);
}

void FrameObject::move_to_back() {
    if ((flags & kBackground) != 0 || layer == nullptr) {
        return;
    }
    layer->unlink(*this);
    if (!layer->empty()) {
        layer->insert_instance_at(*this, 0);
    } else {
        layer->append_instance(*this);
    }
}

namespace layer_cpp {

// Brings the mover onto the other's layer; false when it cannot be moved
// relative to the other at all.
bool join_layer_of(FrameObject& mover, FrameObject& other) {
    if (&other == &mover || other.layer == &placeholder_layer() || other.layer == nullptr ||
        mover.layer == nullptr) {
        return false;
    }
    // Without a frames pointer the layer cannot be changed, and the comparison below then answers
    // false.
    if (other.layer != mover.layer && mover.frames != nullptr) {
        mover.frames->move_to_layer(mover, other.layer->index);
    }
    // A refused layer change (a background instance) leaves the z-order
    // as it is, as does the refusal of z-order moves for such instances.
    return other.layer == mover.layer && (mover.flags & FrameObject::kBackground) == 0;
}

}  // namespace layer_cpp

void FrameObject::move_behind(FrameObject& other) {
    if (!layer_cpp::join_layer_of(*this, other)) {
        return;
    }
    Layer& l = *layer;
    std::uint32_t key = 0;
    bool renumber = false;
    if (l.sentinel.next == &other) {
        if (other.z_key < Layer::kKeyStep) {
            renumber = true;
        } else {
            key = other.z_key - Layer::kKeyStep;
        }
    } else {
        FrameObject* p = other.prev;
        // Already directly behind the other: nothing to do, and using its own key as the
        // neighbour's would be wrong.
        if (p == this) {
            return;
        }
        // Takes the key just above the neighbour's: between 10 and 12 it is 11. Between 10 and 11
        // it would collide with the other's key, so the layer is renumbered after linking.
        key = p->z_key + 1;
        renumber = other.z_key == p->z_key || other.z_key - p->z_key == 1;
    }
    l.unlink(*this);
    z_key = key;
    l.link_after(*other.prev, *this);
    if (renumber) {
        l.renumber_z();
    }
}

void FrameObject::move_front(FrameObject& other) {
    if (!layer_cpp::join_layer_of(*this, other)) {
        return;
    }
    Layer& l = *layer;
    if (other.next == this) {
        return;
    }
    std::uint32_t key = 0;
    bool renumber = false;
    if (other.next == &l.sentinel) {
        if (other.z_key > layer_cpp::kLastKey - Layer::kKeyStep) {
            renumber = true;
        } else {
            key = other.z_key + Layer::kKeyStep;
        }
    } else {
        FrameObject* n = other.next;
        // Takes the key just below the next instance's, so repeated moves in front of the same
        // instance use up the gap one by one: between 10 and 13 the first gets 12, the second 11,
        // and the third forces a renumbering.
        key = n->z_key - 1;
        if (n->z_key == other.z_key || n->z_key - other.z_key == 1) {
            log_string("move_front flush: ");
            log_uint(n->z_key);
            log_string(" ");
            log_uint(other.z_key);
            log_char('\n');
            renumber = true;
        }
    }
    l.unlink(*this);
    z_key = key;
    l.link_after(other, *this);
    if (renumber) {
        l.renumber_z();
    }
}

void FrameObject::set_layer(int index) {
    if (frames != nullptr) {
        frames->move_to_layer(*this, index);
    }
}

void FrameObject::set_layer_by_name(const std::string& name) { log_line("Set layer by name not implemented: ", name); }

int FrameObject::get_index_in_layer() const {
    if (layer == nullptr) {
        return 0;
    }
    // Positions count from 1 at the back, which leaves 0 to mean that the instance is in no
    // layer's ring.
    int position = 1;
    for (const FrameObject* p = layer->sentinel.next; p != &layer->sentinel; p = p->next, ++position) {
        if (p == this) {
            return position;
        }
    }
    return 0;
}

namespace layer_cpp {

// c + d held inside the int range: a box near the int limits stops at them
// instead of wrapping to the other side.
int shifted(int c, std::int64_t d) {
    // The sum is formed in 64 bits and clamped before it is narrowed: 2147483000 + 1000 gives
    // 2147483647. Each edge is clamped by itself, so a box pushed against the limit gets narrower.
    return static_cast<int>(std::clamp<std::int64_t>(c + d, INT_MIN, INT_MAX));
}

}  // namespace layer_cpp

void FrameObject::move_shape_by(std::int64_t dx, std::int64_t dy) {
    if (shape == nullptr) {
        return;
    }
    shape->box.x1 = layer_cpp::shifted(shape->box.x1, dx);
    shape->box.x2 = layer_cpp::shifted(shape->box.x2, dx);
    shape->box.y1 = layer_cpp::shifted(shape->box.y1, dy);
    shape->box.y2 = layer_cpp::shifted(shape->box.y2, dy);
    note_box_change();
    // The grid holds its own record of the box, so it is told after all four edges are final. A
    // negative proxy means there is no grid record to move.
    if (shape->proxy >= 0 && layer != nullptr) {
        layer->grid.move_proxy(shape->proxy, shape->box);
    }
}

void FrameObject::set_position(double new_x, double new_y) {
    // The exact position is stored even when the rounded one stays the same, so moves of less than
    // a pixel are not lost.
    exact_x = new_x;
    exact_y = new_y;
    const int nx = double_to_int(new_x + 0.5);
    const int ny = double_to_int(new_y + 0.5);
    if (nx == x && ny == y) {
        return;
    }
    // Subtracted in 64 bits because two ints can lie further apart than an int can hold: from
    // -2000000000 to 2000000000 is 4000000000.
    const std::int64_t dx = std::int64_t{nx} - x;
    const std::int64_t dy = std::int64_t{ny} - y;
    x = nx;
    y = ny;
    move_shape_by(dx, dy);
}

void FrameObject::set_x(double new_x) {
    // Only this axis changes; exact_y keeps its fraction.
    exact_x = new_x;
    const int nx = double_to_int(new_x + 0.5);
    if (nx == x) {
        return;
    }
    const std::int64_t dx = std::int64_t{nx} - x;
    x = nx;
    move_shape_by(dx, 0);
}

void FrameObject::set_y(double new_y) {
    exact_y = new_y;
    const int ny = double_to_int(new_y + 0.5);
    if (ny == y) {
        return;
    }
    const std::int64_t dy = std::int64_t{ny} - y;
    y = ny;
    move_shape_by(0, dy);
}

void FrameObject::set_visible(bool visible) {
    // Called before the flag changes, and also when the new state equals the old one.
    notify_visibility(0);
    if (visible) {
        flags |= kVisible;
    } else {
        flags &= ~kVisible;
    }
}

// An instance without a layer gets offset 0.
int FrameObject::layer_x() const { return layer ? layer->x : 0; }
int FrameObject::layer_y() const { return layer ? layer->y : 0; }
