// Two looks of the grabber that its moves switch on by working-store keys:
// a landing ("me-landing" 1) plays one of three landing animations, back to
// "Default" once played through; a flight ("me-trail" 1) drops red, frozen
// copies of the sprite behind it every 0.07 s, which fade out within half
// a second.
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_trail_cpp {

constexpr int kLandings = 3;
constexpr const char* kLandingPrefix = "LAND";
// A copy's opacity in percent falls by this much a second.
constexpr double kCopyFade = 190;
constexpr double kCopyEvery = 0.07;
// How far a copy may lie off the sprite either way, in pixels.
constexpr int kCopyJitter = 4;
constexpr Color kCopyTint{255, 0, 0, 255};

bool in_landing(const Sprite& sprite) {
    return to_upper_text(get_left_chars(sprite.get_animation_name(), 4)) == kLandingPrefix;
}

// The copy, made from what the globals hold of the sprite.
void make_copy(Frames& frames) {
    Sprite& copy = spawn_at(frames, create_N_Mendelejev, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                            double_to_int(global(frames, kGlobalScratch7)));
    set_value(copy, kMendelejevRole, kMendelejevTrailCopy);
    copy.flags |= FrameObject::kEffectOff;
    copy.set_animation_value(global_value(frames, kGlobalValueScratch24));
    copy.force_frame(double_to_int(global(frames, kGlobalScratch11)));
    copy.set_animation_speed(0);
    tint_with(copy, kCopyTint);
    copy.move_to_back();
    set_width(copy, global(frames, kGlobalScratch19));
}

}  // namespace grabber_trail_cpp

void update_grabber_landing_animation(Frames& frames) {
    using namespace grabber_trail_cpp;
    const Store w = working(frames);
    ObjectList& sprites = frames.list(kMendelejevList);
    if (w.number(kMeLanding) == 1) {
        w.set(kMeLanding, 0);
        w.set(kMeTrail, 0);
        set_global(frames, kGlobalCounter, 1 + random(kLandings));
        const std::string landing = concat_number("Land ", global(frames, kGlobalCounter));
        each_selected(sprites, [&landing](Sprite& sprite) { sprite.set_animation(landing); });
        each_selected(sprites, [](Sprite& sprite) { sprite.restart_animation(); });
    }
    each_selected(sprites, [](Sprite& sprite) {
        if (in_landing(sprite) && sprite.get_frame() == sprite.get_frame_count()) restart_animation(sprite, "Default");
    });
}

void spawn_grabber_trail_copy(Frames& frames) {
    using namespace grabber_trail_cpp;
    const Sprite& sprite = first_selected_or_first(frames.list(kMendelejevList));
    set_global(frames, kGlobalCounter, sprite.get_x() - kCopyJitter + random(2 * kCopyJitter + 1));
    set_global(frames, kGlobalScratch3, sprite.get_y() - kCopyJitter + random(2 * kCopyJitter + 1));
    set_global(frames, kGlobalScratch7, layer_index_of(sprite));
    set_global(frames, kGlobalScratch11, sprite.get_frame());
    set_global(frames, kGlobalScratch19, sprite.get_scaled_width());
    global_value(frames, kGlobalValueScratch24).set_string(sprite.get_animation_name());
    if (every(frames, LevelTimer::kGrabberTrailCopies, kCopyEvery)) make_copy(frames);
}

void fade_grabber_trail_copies(Frames& frames) {
    using namespace grabber_trail_cpp;
    ObjectList& copies = frames.list(kMendelejevList);
    each_selected(copies, [](Sprite& copy) { add_value(copy, kMendelejevOpacity, -kCopyFade * frame_delta); });
    each_selected(copies, [](Sprite& copy) {
        if (value(copy, kMendelejevOpacity) <= 0) copy.destroy();
    });
}
