/*
 * Builds, places, measures and retires the base object that the instance kinds share. Construction
 * takes an alterables block and an identifier, and destruction gives the owned blocks back.
 * Between the two, destroy only flags and queues the instance, and Frames disposes it later. The
 * box queries start from the collision shape's box, or from position and size without one, and add
 * the layer position; the view queries also bring in the scroll. The rest turns positions and
 * effect colours into packed forms and back.
 */
#include "runtime/frame_object.h"

#include <bit>
#include <cmath>

#include "runtime/collision.h"
#include "runtime/effect_params.h"
#include "runtime/frames.h"
#include "runtime/layer.h"
#include "runtime/object_pool.h"

namespace frame_object_cpp {

// Identifiers behind the fixed values: unique among live instances for any
// run shorter than 2^32 creations.
std::uint32_t next_identifier = 1;

}  // namespace frame_object_cpp

FrameObject::FrameObject(int x, int y, int type_id)
    : x(x), y(y), exact_x(x), exact_y(y), type_id(type_id), identifier_(frame_object_cpp::next_identifier++) {
    alterables = allocate_alterables();
}

FrameObject::~FrameObject() {
    free_effect_params(effect_params);
    effect_params = nullptr;
    release_alterables(alterables);
    alterables = nullptr;
}

void FrameObject::dispose() { dispose_to_pool<FrameObject>(this); }

void FrameObject::destroy() {
    // The flag keeps an instance from being queued twice, since the destroy pass disposes every
    // pointer it finds in the queue.
    if ((flags & kDestroyed) != 0) {
        return;
    }
    flags |= kDestroyed;
    if (frames != nullptr) {
        frames->destroy_queue.push_back(this);
    }
}

// Needs frames set and a type_id that is a valid list index, so place_on_layer must have run
// first. The value 0 ends the qualifier walk, so list 0 cannot serve as a qualifier.
void FrameObject::add_to_object_lists() {
    frames->object_lists[static_cast<std::size_t>(type_id)].add_linked(this);
    if (qualifiers != nullptr) {
        for (const int* q = qualifiers; *q != 0; ++q) {
            frames->object_lists[static_cast<std::size_t>(*q)].add_linked(this);
        }
    }
}

void FrameObject::note_box_change() {
    // Unlike add_to_object_lists, this tolerates an instance that is not placed yet or has a type
    // without a list: there is no stamp to move.
    if (frames == nullptr || type_id < 0 || static_cast<std::size_t>(type_id) >= frames->object_lists.size()) {
        return;
    }
    frames->object_lists[static_cast<std::size_t>(type_id)].note_box_change();
    if (qualifiers != nullptr) {
        for (const int* q = qualifiers; *q != 0; ++q) {
            frames->object_lists[static_cast<std::size_t>(*q)].note_box_change();
        }
    }
}

int FrameObject::get_width() const { return shape ? shape->box.x2 - shape->box.x1 : width; }

int FrameObject::get_height() const { return shape ? shape->box.y2 - shape->box.y1 : height; }

// The shape's box leaves out the layer position, so it is added here, as it is to x and y. With x
// 100, width 32 and layer_x() -20, the right edge is 112.
int FrameObject::get_box_edge(int edge) const {
    if (shape != nullptr) {
        switch (edge) {
        case 0:
            return shape->box.x1 + layer_x();
        case 1:
            return shape->box.y1 + layer_y();
        case 2:
            return shape->box.x2 + layer_x();
        default:
            return shape->box.y2 + layer_y();
        }
    }
    switch (edge) {
    case 0:
        return x + layer_x();
    case 1:
        return y + layer_y();
    case 2:
        return x + width + layer_x();
    default:
        return y + height + layer_y();
    }
}

namespace frame_object_cpp {

Box collision_box_of(const FrameObject& object) {
    if (object.shape != nullptr) {
        return object.shape->box;
    }
    return Box{object.x, object.y, object.x + object.width, object.y + object.height};
}

}  // namespace frame_object_cpp

void FrameObject::get_screen_box(Box& out) const {
    const Box box = frame_object_cpp::collision_box_of(*this);
    const int sx = frames ? frames->scroll_x : 0;
    const int sy = frames ? frames->scroll_y : 0;
    out = Box{box.x1 + layer_x() - sx, box.y1 + layer_y() - sy, box.x2 + layer_x() - sx, box.y2 + layer_y() - sy};
}

bool FrameObject::is_outside_view() const {
    const Box box = frame_object_cpp::collision_box_of(*this);
    const int lx = layer_x();
    const int ly = layer_y();
    // Tests against the scroll that update_scroll applies at the end of the tick, while
    // get_screen_box uses the one in force now.
    const int sx = frames ? frames->requested_scroll_x : 0;
    const int sy = frames ? frames->requested_scroll_y : 0;
    // Strict comparisons make touching count as inside: at scroll 0 a left edge of 1280 is still
    // in view, and 1281 is outside.
    return sx + 1280 < lx + box.x1 || lx + box.x2 < sx || sy + 720 < ly + box.y1 || ly + box.y2 < sy;
}

double FrameObject::get_fixed_value() const {
    // The high word 0x40000000 is the sign and exponent of 2.0, and the identifier fills the low
    // mantissa bits. Distinct identifiers therefore give distinct doubles below 2 + 2^-19, which
    // compare exactly.
    return std::bit_cast<double>((std::uint64_t{0x40000000} << 32) | identifier_);
}

namespace frame_object_cpp {

void put_double(std::string& out, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
        // Shifting, not copying memory, puts the low byte first whatever the byte order of the
        // machine.
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
}

double get_double(const std::string& in, std::size_t at) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        // The unsigned char step stops bytes from 0x80 up being sign-extended over the higher
        // bits. The caller makes sure that eight bytes follow the offset.
        bits |= std::uint64_t{static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])} << (8 * i);
    }
    return std::bit_cast<double>(bits);
}

}  // namespace frame_object_cpp

std::string FrameObject::pack_position() const {
    std::string packed;
    packed.reserve(16);
    frame_object_cpp::put_double(packed, exact_x);
    frame_object_cpp::put_double(packed, exact_y);
    return packed;
}

void FrameObject::unpack_position(const std::string& packed) {
    // A text that is not a packed position is ignored rather than read past its end.
    if (packed.size() < 16) {
        return;
    }
    set_position(frame_object_cpp::get_double(packed, 0), frame_object_cpp::get_double(packed, 8));
}

namespace frame_object_cpp {

// A packed colour kept as a number: the low 32 bits of its integer value.
std::uint32_t packed_color_of(double v) {
    // Written as a negated range test so that NaN fails it too. Converting a value beyond the
    // 64-bit range, about 9.22e18, would be undefined.
    if (!(v > -9.2e18 && v < 9.2e18)) {
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(v));
}

}  // namespace frame_object_cpp

void FrameObject::set_effect_color_channel(int key, int channel, int channel_value) {
    if (effect_params == nullptr) {
        effect_params = alloc_effect_params();
    }
    const std::uint32_t c = frame_object_cpp::packed_color_of(effect_params->get(key));
    std::uint32_t red = c & 0xff;
    std::uint32_t green = (c >> 8) & 0xff;
    std::uint32_t blue = (c >> 16) & 0xff;
    // Just the low eight bits count: 256 becomes 0 and -1 becomes 255.
    const auto byte = static_cast<std::uint32_t>(channel_value) & 0xff;
    if (channel == 0) {
        red = byte;
    } else if (channel == 1) {
        green = byte;
    } else if (channel == 2) {
        blue = byte;
    }
    const std::uint32_t packed = (255u << 24) | (blue << 16) | (green << 8) | red;
    // Alpha is forced to 255, so the signed number is negative: pure red is 0xff0000ff, stored as
    // -16776961. packed_color_of gets the same bits back from it through its 64-bit step.
    effect_params->set(key, static_cast<double>(static_cast<std::int32_t>(packed)));
}
