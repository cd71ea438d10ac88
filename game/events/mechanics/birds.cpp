// Birds: a perched bird takes off when the player stomps nearby while it
// is in view, or when a hit box that can hit enemies touches it; it flies
// up and sideways and is gone once above the view. A crossing bird flies
// across the view at its own speed and is gone well beyond its side.
#include <cmath>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/mechanics/children.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace birds_cpp {

constexpr double kViewMargin = 16;  // pixels round the view in which a stomp startles
constexpr double kGoneAbove = 16;   // pixels above the view
constexpr double kGoneBeside = 96;  // pixels beyond its side

ObjectList& birds(Frames& frames) { return mechanics_list(frames); }

bool perched(const FrameObject& b) {
    return value(b, kObject162BirdKind) == kBirdPerches && value(b, kObject162BirdLift) == 0;
}
bool startled(const FrameObject& b) {
    return value(b, kObject162BirdKind) == kBirdPerches && value(b, kObject162BirdLift) != 0;
}

void draw_lift(Sprite& b) { set_value(b, kObject162BirdLift, -random(500) - 1000); }
void draw_heading(Sprite& b) {
    const int speed = random(200) + 50;
    set_value(b, kObject162BirdSpeedX, (1 - 2 * random(2)) * speed);
}
void fly_off(Sprite& b) {
    set_value(b, kObject162BirdFlown, 1);
    b.set_animation("Bird Fly");
    b.restart_animation();
    set_width(b, b.get_image_width() * sign_of(value(b, kObject162BirdSpeedX)) * 2);
}
void take_off(Sprite& b) {
    draw_lift(b);
    draw_heading(b);
    fly_off(b);
}

// Each step goes over all of them before the next.
void fly_startled(Frames& frames) {
    narrow(frames, kObject162List, startled, [&] {
        ObjectList& flying = birds(frames);
        each_selected(flying, [](Sprite& b) { add_value(b, kObject162BirdSpeedY, value(b, kObject162BirdLift) * frame_delta); });
        each_selected(flying, [](Sprite& b) { b.set_y(b.exact_y + value(b, kObject162BirdSpeedY) * frame_delta); });
        each_selected(flying, [](Sprite& b) { b.set_x(b.exact_x + value(b, kObject162BirdSpeedX) * frame_delta); });
        const double top = reference_object(frames).y - kGoneAbove;
        each_selected(flying, [top](Sprite& b) {
            if (b.y <= top) b.destroy();
        });
    });
}

void cross(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162BirdKind, kBirdCrosses), [&] {
        ObjectList& flying = birds(frames);
        each_selected(flying, [](Sprite& b) { b.set_y(b.exact_y + value(b, kObject162BirdSpeedY) * frame_delta); });
        each_selected(flying, [](Sprite& b) { b.set_x(b.exact_x + value(b, kObject162BirdSpeedX) * frame_delta); });
        const double w = static_cast<float>(global(frames, kGlobalPlayWidth));
        const double middle = reference_object(frames).x + w / 2;
        each_selected(flying, [&](Sprite& b) {
            if (std::abs(b.x - middle) >= w / 2 + kGoneBeside) b.destroy();
        });
    });
}

bool startles(const FrameObject& r) {
    return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) <= kHitAll;
}

void perched_birds(Frames& frames) {
    narrow(frames, kObject162List, perched, [&] {
        if (working(frames).has(kBirdstomp)) {
            const Sprite& view = reference_object(frames);
            const double w = global(frames, kGlobalPlayWidth);
            const double h = global(frames, kGlobalPlayHeight);
            const auto in_view = [&](const Sprite& b) {
                return b.x >= view.x - kViewMargin && b.x < view.x + kViewMargin + w && b.y >= view.y - kViewMargin &&
                       b.y < view.y + kViewMargin + h;
            };
            narrow(frames, kObject162List, in_view, [&] {
                each_selected(birds(frames), draw_lift);
                each_selected(birds(frames), draw_heading);
                each_selected(birds(frames), fly_off);
            });
        }
        each_selected(birds(frames), [&](Sprite& b) {
            if (first_instance_where(frames, kRandomsList, [&](const Sprite& r) { return startles(r) && b.overlaps(r); })) {
                take_off(b);
            }
        });
    });
}

}  // namespace birds_cpp

void update_birds(Frames& frames) {
    using namespace birds_cpp;
    fly_startled(frames);
    cross(frames);
    perched_birds(frames);
}
