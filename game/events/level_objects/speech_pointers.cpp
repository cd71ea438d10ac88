// The speech pointer: the tail that joins a text bubble to its speaker,
// put on the speaker, held inside its bubble's box and turned toward the
// speaker, so that it sits on the box's edge on the speaker's side.
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object174.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace speech_pointers_cpp {

// The pointer stays this far inside the box's right and bottom edges.
constexpr int kInsideEdge = 2;

struct Point {
    double x, y;
};

bool is_box_of(const FrameObject& box, const Sprite& pointer) {
    return value(box, kPanelBox) == value(pointer, kEffectsMoveDir);
}
bool is_speaker_of(const FrameObject& speaker, const Sprite& pointer) {
    return value(speaker, kDemoId) == value(pointer, kEffectsVariable);
}

// The first of the pointer's boxes and of its speakers, each looked up on
// a narrowed selection that is given back.
FrameObject* first_box(Frames& frames, const Sprite& pointer) {
    FrameObject* found = nullptr;
    narrow<FrameObject>(frames, kPanelList, [&](const FrameObject& b) { return is_box_of(b, pointer); },
                        [&] { found = frames.list(kPanelList).first_selected(); });
    return found;
}
const Sprite* first_speaker(Frames& frames, const Sprite& pointer) {
    const Sprite* found = nullptr;
    narrow(frames, kDemoList, [&](const Sprite& s) { return is_speaker_of(s, pointer); },
           [&] { found = static_cast<const Sprite*>(frames.list(kDemoList).first_selected()); });
    return found;
}

// The middle of a sprite whose origin is at its feet.
Point speaker_point(const Sprite& speaker) {
    return {speaker.exact_x, speaker.exact_y - 0.5f * speaker.get_scaled_height()};
}

// The direction from one point to another, each truncated to whole pixels.
float direction(double from_x, double from_y, const Point& to) {
    return static_cast<float>(
        degrees_atan2(std::trunc(to.y) - std::trunc(from_y), std::trunc(to.x) - std::trunc(from_x)));
}

void clamp_speech_pointer(Sprite& pointer, const FrameObject& box) {
    const int right = box.get_box_edge(2) - kInsideEdge;
    const int bottom = box.get_box_edge(3) - kInsideEdge;
    if (pointer.exact_x > right) pointer.set_x(right);
    if (pointer.exact_x < box.get_box_edge(0)) pointer.set_x(box.get_box_edge(0));
    if (pointer.exact_y > bottom) pointer.set_y(bottom);
    if (pointer.exact_y < box.get_box_edge(1)) pointer.set_y(box.get_box_edge(1));
}

void aim_speech_pointer(Frames& frames, Sprite& pointer) {
    if (const FrameObject* box = first_box(frames, pointer)) {
        set_global(frames, kGlobalCounter, static_cast<float>(box->get_box_edge(0) + box->get_box_edge(2)) * 0.5f);
        set_global(frames, kGlobalScratch3, static_cast<float>(box->get_box_edge(1) + box->get_box_edge(3)) * 0.5f);
    }
    const double cx = global(frames, kGlobalCounter);
    const double cy = global(frames, kGlobalScratch3);
    if (const Sprite* speaker = first_speaker(frames, pointer)) {
        const Point s = speaker_point(*speaker);
        pointer.set_angle(direction(cx, cy, s));
        const double r = pointer.get_angle();
        const double d = std::hypot(s.x - cx, s.y - cy);
        pointer.set_position(cx + d * cos_degrees(r), cy + d * sin_degrees(r));
    }
    if (const FrameObject* box = first_box(frames, pointer)) clamp_speech_pointer(pointer, *box);
    if (const Sprite* speaker = first_speaker(frames, pointer)) {
        pointer.set_angle(direction(pointer.exact_x, pointer.exact_y, speaker_point(*speaker)));
    }
}

}  // namespace speech_pointers_cpp

void update_speech_pointers(Frames& frames) {
    using namespace speech_pointers_cpp;
    each_selected_counted(frames, frames.list(kEffectsList), [&](Sprite& pointer) {
        set_value(pointer, kEffectsSet, 1);
        aim_speech_pointer(frames, pointer);
    });
}
