/*
 * Runs a sprite's animation and keeps its picture, size and collision shape in step. Each tick
 * update_animation adds the tick length to the timer and moves through the frames of the current
 * direction. Changes of angle, direction or animation go through pick_direction, which chooses the
 * frame list with its speed and loop count. New frames are shown through update_image, which looks
 * up the image and hands its size and hotspot to the embedded shape. apply_rotation_rule has to
 * follow pick_direction, since it may subtract the chosen direction's angle.
 */
#include "runtime/sprite.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "runtime/log.h"
#include "runtime/object_pool.h"
#include "runtime/tick.h"

namespace sprite_cpp {

int trunc_float(float v) { return double_to_int(static_cast<double>(v)); }

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_ascii_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower_ascii(a[i]) != lower_ascii(b[i])) {
            return false;
        }
    }
    return true;
}

// Into [0, 360). Values so large that subtracting 360 no longer changes
// them (and infinities) are reduced first, so that the loop ends.
float wrap_degrees(float a) {
    // Negated so that NaN enters as well. fmod turns an infinity into NaN, and NaN fails both loop
    // tests below, so it is returned as it is.
    if (!(std::fabs(a) < 16777216.0f)) {
        a = static_cast<float>(std::fmod(static_cast<double>(a), 360.0));
    }
    while (a >= 360.0f) {
        a -= 360.0f;
    }
    while (a < 0.0f) {
        a += 360.0f;
    }
    return a;
}

const std::string empty_name;

// A sprite asked for an animation its type's table lacks shows a fault of
// the game data; the first time each type is asked for each name the log
// says so, then the sprite goes on as the table allows.
void log_missing_animation(int type_id, const std::string& name) {
    static std::set<std::pair<int, std::string>> logged;
    std::string key = name;
    // Lower case, as the lookup ignores case: two spellings of one name are logged once.
    std::transform(key.begin(), key.end(), key.begin(), lower_ascii);
    if (logged.emplace(type_id, std::move(key)).second) {
        log_line("Sprite: type " + std::to_string(type_id) + " has no animation ", name);
    }
}

}  // namespace sprite_cpp

Sprite::Sprite(int x, int y, int type_id)
    : FrameObject(x, y, type_id), sprite_shape(this, CollisionShape::Form::kSprite) {
    // The inherited pointer aims at a member of this same object, so code that knows only
    // FrameObject tests the sprite's own shape.
    shape = &sprite_shape;
}

// The embedded shape removes its grid proxy as it goes.
Sprite::~Sprite() = default;

void Sprite::dispose() { dispose_to_pool<Sprite>(this); }

void Sprite::update_animation() {
    // The finished bit lasts from the step that ends the animation to the next step, so an event
    // sees it for one tick.
    sprite_flags &= ~kFinished;
    const int count = frame_count();
    // pick_direction keeps the frame number, which may lie past the end of a shorter direction; it
    // must be back in range before it indexes the frames below.
    if (frame >= count) {
        frame = 0;
    }
    // A count of 0 also covers a null direction, which the loop would otherwise read.
    if ((sprite_flags & kStopped) != 0 || speed == 0.0f || count == 0) {
        return;
    }
    timer = static_cast<float>(static_cast<double>(timer) + frame_delta);
    for (;;) {
        // One tick may pass several frames: at speed 10 and duration 1 a frame lasts 0.1, so a
        // timer of 0.25 moves on two frames and keeps 0.05. The floor of 0.001 makes every round
        // use up time, so a duration of 0 cannot hang the loop, and fabs lets a negative speed run
        // forwards.
        const float d = std::max(0.001f, std::fabs(direction->frames[frame].duration / speed));
        if (d > timer) {
            break;
        }
        timer -= d;
        ++frame;
        if (frame >= count) {
            // Counted at the end of each pass, before the test: 1 stops after the first pass,
            // while -1 moves away from 0 and reaches it only after wrapping round 16 bits.
            loops_left = static_cast<std::int16_t>(loops_left - 1);
            if (loops_left == 0) {
                sprite_flags |= kStopped | kFinished;
                // The last frame stays on show, and the index stays valid.
                frame = static_cast<std::uint16_t>(count - 1);
                break;
            }
            frame = direction->loop_back_frame < count ? direction->loop_back_frame : 0;
        }
    }
    update_image();
}

void Sprite::pick_direction() {
    if (animation == nullptr || animation->directions.empty()) {
        if (direction != nullptr) {
            direction = nullptr;
            update_image();
        }
        return;
    }
    const AnimationDirection* best = &animation->directions[0];
    // Plain difference, not distance round the circle: with directions 0 and 270, an angle of 350
    // is 350 from the first and 80 from the second, so 270 wins. On a tie the earlier record
    // stays.
    float best_distance = std::fabs(direction_angle - best->angle);
    for (const AnimationDirection& d : animation->directions) {
        const float distance = std::fabs(direction_angle - d.angle);
        if (distance < best_distance) {
            best = &d;
            best_distance = distance;
        }
    }
    // Turning within the reach of one direction leaves timer, speed and remaining loops alone, so
    // the animation does not start over.
    if (best == direction) {
        return;
    }
    // The frame number is carried over on purpose of no reset here, and update_image falls back to
    // frame 0 if it is too high. A speed given by set_animation_speed is replaced by the record's.
    timer = 0.0f;
    direction = best;
    speed = best->speed;
    loops_left = best->loops;
    update_image();
}

void Sprite::update_image() {
    const int count = frame_count();
    // A direction without frames shows nothing.
    image = nullptr;
    if (count != 0 && image_lookup != nullptr) {
        image = image_lookup(direction->frames[frame < count ? frame : 0].image_id);
    }
    const int w = image ? image->width : 0;
    const int h = image ? image->height : 0;
    width = sprite_cpp::trunc_float(static_cast<float>(w) * scale_x);
    height = sprite_cpp::trunc_float(static_cast<float>(h) * scale_y);
    sprite_shape.image = image;
    sprite_shape.hotspot_x = image ? image->hotspot_x : 0;
    sprite_shape.hotspot_y = image ? image->hotspot_y : 0;
    // Last, so that the shape is worked out from the new image and hotspot.
    sprite_shape.update_transform();
}

void Sprite::apply_rotation_rule() {
    float r = 0.0f;
    if ((sprite_flags & kNeverRotated) != 0) {
        r = 0.0f;
    } else if ((sprite_flags & kDirectionFollowsAngle) != 0 && direction != nullptr) {
        // The chosen direction's picture already shows most of the turn, so only the rest is
        // applied: angle 100 with direction 90 gives -10.
        r = direction->angle - angle;
    } else {
        r = -angle;
    }
    if (r != sprite_shape.angle) {
        sprite_shape.set_rotation(r);
    }
}

void Sprite::set_animation(const std::string& name) {
    const Animation* found = nullptr;
    for (const Animation& a : animations) {
        if (sprite_cpp::equals_ignoring_ascii_case(a.name, name)) {
            found = &a;
            break;
        }
    }
    if (found == nullptr) {
        // A new sprite takes its table's first animation for a name the
        // table lacks: that is how such types start, not a fault.
        if (animation != nullptr) {
            sprite_cpp::log_missing_animation(type_id, name);
            return;
        }
        if (animations.empty()) {
            return;
        }
        found = &animations[0];
    }
    // Asking for the current animation every tick neither restarts it nor resumes a stopped one.
    if (found == animation) {
        return;
    }
    sprite_flags &= ~kStopped;
    animation = found;
    pick_direction();
    apply_rotation_rule();
}

// A number names no animation: it reads as the empty name.
void Sprite::set_animation_value(const Value& name) { set_animation(name.text()); }

void Sprite::set_angle(float degrees) {
    const float a = sprite_cpp::wrap_degrees(degrees);
    angle = a;
    if ((sprite_flags & kDirectionFollowsAngle) != 0) {
        direction_angle = a;
        pick_direction();
    }
    // Needed without a change of direction too, since the angle itself has changed.
    apply_rotation_rule();
}

void Sprite::set_direction(float degrees) {
    const float a = sprite_cpp::wrap_degrees(degrees);
    if ((sprite_flags & kDirectionFollowsAngle) != 0) {
        angle = a;
    }
    direction_angle = a;
    pick_direction();
    apply_rotation_rule();
}

void Sprite::force_frame(int n) {
    timer = 0.0f;
    sprite_flags |= kStopped;
    // Frame numbers count from 1; any number below that (INT_MIN included)
    // is the first frame.
    int i = n < 1 ? 0 : std::min(n - 1, frame_count() - 1);
    // Without frames the upper bound above is -1, which would not fit the unsigned frame number.
    if (i < 0) {
        i = 0;
    }
    if (i != frame) {
        frame = static_cast<std::uint16_t>(i);
        update_image();
    }
}

void Sprite::restart_animation() {
    sprite_flags &= ~kStopped;
    timer = 0.0f;
    // The loop count comes from the record again, but speed keeps its present value.
    loops_left = direction ? direction->loops : 0;
    frame = 0;
    update_image();
}

int Sprite::get_frame_count() const { return frame_count(); }

const std::string& Sprite::get_animation_name() const {
    return animation ? animation->name : sprite_cpp::empty_name;
}

bool Sprite::is_animation(const std::string& name) const {
    return animation != nullptr && sprite_cpp::equals_ignoring_ascii_case(animation->name, name);
}

bool Sprite::animation_finished(const std::string& name) const {
    // Compares case exactly, unlike is_animation: "Walk" does not match "walk".
    return is_animation_finished() && animation != nullptr && animation->name == name;
}

void Sprite::set_width(float w) {
    // Without an image width there is nothing to scale against.
    const int iw = image ? image->width : 0;
    // The scale is what lasts, not the width: 48 on an image 32 wide gives 1.5, and a later image
    // 64 wide is then shown 96 wide by update_image.
    scale_x = iw == 0 ? 1.0f : w / static_cast<float>(iw);
    width = sprite_cpp::trunc_float(static_cast<float>(iw) * scale_x);
    sprite_shape.scale_x = scale_x;
    sprite_shape.update_transform();
}

void Sprite::set_height(float h) {
    const int ih = image ? image->height : 0;
    scale_y = ih == 0 ? 1.0f : h / static_cast<float>(ih);
    height = sprite_cpp::trunc_float(static_cast<float>(ih) * scale_y);
    sprite_shape.scale_y = scale_y;
    sprite_shape.update_transform();
}

int Sprite::get_image_width() const { return image ? image->width : 0; }

int Sprite::get_image_height() const { return image ? image->height : 0; }

float Sprite::get_scaled_width() const { return static_cast<float>(get_image_width()) * scale_x; }

float Sprite::get_scaled_height() const { return static_cast<float>(get_image_height()) * scale_y; }

namespace sprite_cpp {

// Action point i of the image in image pixels, turned and scaled as the
// shape is, relative to the shape's box; (0, 0) beyond the image's points.
void image_point(const Sprite& sprite, int i, int& px, int& py) {
    ImagePoint p{0, 0};
    if (sprite.image != nullptr && i >= 0 && i < ImageData::kActionPoints) {
        p = sprite.image->action_points[static_cast<std::size_t>(i)];
    }
    const CollisionShape& s = sprite.sprite_shape;
    // A plain sprite's points are used as stored, with no turn, scale or offset.
    if (s.type == CollisionShape::kPlainSprite) {
        px = p.x;
        py = p.y;
        return;
    }
    const auto x = static_cast<float>(p.x);
    const auto y = static_cast<float>(p.y);
    // Turns the scaled point, then subtracts the box's offset. With sin 1, cos 0 and scales of 1,
    // the point (10, 0) becomes (0, -10) before the offsets.
    px = trunc_float(y * s.scale_y * s.sin + x * s.scale_x * s.cos) - s.left_offset;
    py = trunc_float(y * s.scale_y * s.cos - x * s.scale_x * s.sin) - s.top_offset;
}

}  // namespace sprite_cpp

int Sprite::get_image_point_x(int i) const {
    int px = 0;
    int py = 0;
    sprite_cpp::image_point(*this, i, px, py);
    // The hotspot lies at x, so taking its offset away gives the box's left edge, from which px is
    // measured.
    return x + px - sprite_shape.transformed_hotspot_x;
}

int Sprite::get_image_point_y(int i) const {
    int px = 0;
    int py = 0;
    sprite_cpp::image_point(*this, i, px, py);
    return y + py - sprite_shape.transformed_hotspot_y;
}

void Sprite::set_collision_mode(int mode) {
    // Old bits go first, so that modes do not add up; with neither test bit set, the image mask is
    // used.
    flags &= ~kCollisionsOff;
    sprite_shape.flags &= ~(CollisionShape::kBoxTest | CollisionShape::kPointTest);
    if (mode == 0) {
        flags |= kCollisionsOff;
        return;
    }
    if (mode == 1) {
        sprite_shape.flags |= CollisionShape::kBoxTest | CollisionShape::kPointTest;
    } else if (mode == 2) {
        sprite_shape.flags |= CollisionShape::kBoxTest;
    }
    sprite_shape.update_transform();
}

void Sprite::set_collision_mode_by_name(const std::string& name) {
    log_line("Sprite: set collision mode not implemented: ", name);
}

void Sprite::flash(float a, float b) {
    log_string("Sprite: Flash not implemented");
    log_float(a);
    log_string(" ");
    log_float(b);
    log_char('\n');
}

void Sprite::set_animation_index(int index) { log_line("Sprite: Set animation index not implemented: ", index); }
