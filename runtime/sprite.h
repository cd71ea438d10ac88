#pragma once
// Sprite: the kind of every animated picture. A sprite shows one frame of
// one direction of one of its type's animations, advances that frame by the
// tick time, can be rotated and scaled, exposes the action points of its
// current image, and keeps a collision shape that follows its image,
// hotspot, rotation and scale.
//
// Angles, scales, the timer and the speed are single precision; the tick
// length is a double.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "runtime/collision.h"
#include "runtime/frame_object.h"
#include "runtime/image_data.h"
#include "runtime/value.h"

// Animation tables: static data of the object types, never changed at run time.
struct AnimationFrame {
    int image_id = 0;
    // Length in units of 1 / speed seconds.
    float duration = 1.0f;
};

struct AnimationDirection {
    // A frame of duration 1.0 lasts 1 / speed seconds; 0 does not advance.
    float speed = 0.0f;
    // The direction (degrees, 0 to 360) this record shows.
    float angle = 0.0f;
    // 1 plays the frames once; -1 repeats (for 65,535 rounds).
    std::int16_t loops = 1;
    // 0-based frame at which a repeat starts again.
    std::uint16_t loop_back_frame = 0;
    std::vector<AnimationFrame> frames;
};

struct Animation {
    std::string name;
    std::vector<AnimationDirection> directions;
};



class Sprite : public FrameObject {
public:
    // Bits of `sprite_flags`.
    static constexpr std::uint32_t kStopped = 0x1;
    static constexpr std::uint32_t kDirectionFollowsAngle = 0x2;
    static constexpr std::uint32_t kFinished = 0x4;
    static constexpr std::uint32_t kNeverRotated = 0x80;

    Sprite(int x, int y, int type_id);
    ~Sprite() override;

    void dispose() override;
    float get_angle() const override { return angle; }
    void draw() override;
    void set_animation_index(int index) override;

    // The per-tick step: advances the frame by the tick time.
    void update_animation();
    // Switches to the first animation whose name matches ignoring ASCII
    // case; an unknown name keeps the current one (or takes the first when
    // there is none) and, while there is a current one, is logged once per
    // type and name; the current one's name changes nothing.
    void set_animation(const std::string& name);
    void set_animation_value(const Value& name);
    void set_angle(float degrees);
    void set_direction(float degrees);
    // Shows frame n (1-based, clamped) and stops the animation.
    void force_frame(int n);
    void restart_animation();
    void stop_animation() { sprite_flags |= kStopped; }
    void resume_animation() { sprite_flags &= ~kStopped; }
    void set_animation_speed(float new_speed) { speed = new_speed; }

    int get_frame() const { return frame + 1; }
    int get_frame_count() const;
    const std::string& get_animation_name() const;
    bool is_animation(const std::string& name) const;
    bool is_animation_finished() const { return (sprite_flags & kFinished) != 0; }
    // Finished in this tick and the current animation is exactly `name`.
    bool animation_finished(const std::string& name) const;

    // Sizes against the current image. An image of width or height 0 keeps
    // the scale at 1.
    void set_width(float w);
    void set_height(float h);
    int get_image_width() const;
    int get_image_height() const;
    float get_scaled_width() const;
    float get_scaled_height() const;
    // Action point i of the current image, in frame pixels.
    int get_image_point_x(int i) const;
    int get_image_point_y(int i) const;

    // 0 collisions off, 1 the hotspot point, 2 the box, other modes the image mask.
    void set_collision_mode(int mode);
    void set_collision_mode_by_name(const std::string& name);
    void flash(float a, float b);

    // The direction nearest the direction angle (no wrap at 360).
    void pick_direction();
    void update_image();

    ImageData* image = nullptr;
    CollisionShape sprite_shape;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    const Animation* animation = nullptr;
    const AnimationDirection* direction = nullptr;
    std::uint16_t frame = 0;
    // The most frames a direction can show, all that `frame` can count; the
    // content file refuses a longer list rather than hold frames never shown.
    static constexpr std::size_t kMaxDirectionFrames = std::size_t{std::numeric_limits<decltype(frame)>::max()} + 1;
    float direction_angle = 0.0f;
    float angle = 0.0f;
    // The type's animations, and where the image ids in them are found (the
    // asset layer's image table, handed in with the animations by whoever
    // makes the sprite); without a lookup every frame shows no image.
    std::span<const Animation> animations;
    ImageLookup image_lookup = nullptr;
    std::uint32_t sprite_flags = 0;
    float timer = 0.0f;
    float speed = 0.0f;
    std::int16_t loops_left = 0;

private:
    void apply_rotation_rule();
    int frame_count() const { return direction ? static_cast<int>(direction->frames.size()) : 0; }
    bool has_drawable_image() const { return image != nullptr && image->width != 0 && image->height != 0; }
};
