// Gas bubbles: round sprites that wobble, turn slowly and pulse their
// alpha. While the player's centre is inside one, the player sprite
// breathes gas until the group clears it again on the next tick.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/events/mechanics/children.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace gas_bubbles_cpp {

// One wobble takes 360 / 80 = 4.5 seconds and one pulse a little over 5, so the two drift in and
// out of step.
constexpr double kWobbleSpeed = 80;  // degrees per second
constexpr double kPulseSpeed = 70;
constexpr double kSwell = 8;         // pixels at scale 1
constexpr float kPulseDepth = 5;     // percent
// Just short of the half width, so the outermost rim does not count: a bubble 200 pixels wide
// reaches 90 pixels from its middle.
constexpr double kInside = 0.45;     // of its width, from its middle
constexpr double kGasIdle = 3;

ObjectList& bubbles(Frames& frames) { return mechanics_list(frames); }

// Changes the setup value that update_gas_bubbles selects on, and gives each bubble random
// starting phases so that a group does not move in unison.
void set_up(Frames& frames, Sprite& b) {
    set_value(b, kObject162Setup, kBubbleSetUp);
    set_value(b, kObject162BubbleX, b.x);
    set_value(b, kObject162BubbleY, b.y);
    // Taken from the width alone, before wobble first resizes the sprite; wobble then applies it
    // to both width and height.
    set_value(b, kObject162BubbleScale, event_div_single(b.get_scaled_width(), b.get_image_width()));
    set_value(b, kObject162BubbleWobble, random(360));
    set_value(b, kObject162BubblePulse, random(360));
    set_value(b, kObject162BubbleTurn, random(5) + 1);
    set_value(b, kObject162BubbleAlpha, random(16) + 85);
    b.set_angle(static_cast<float>(random(360)));
    // An even chance of turning the other way, at 1 to 5 degrees a second.
    set_global(frames, kGlobalScratch37, random(2));
    if (global(frames, kGlobalScratch37) == 0) {
        set_value(b, kObject162BubbleTurn, -value(b, kObject162BubbleTurn));
    }
    // The lowest byte is the first colour component, so 255 gives 255, 0, 0. Zero means no tint,
    // so black cannot be asked for.
    const int colour = token_int(b, 1);
    if (colour != 0) {
        tint_with(b, Color{static_cast<std::uint8_t>(colour & 255), static_cast<std::uint8_t>((colour >> 8) & 255),
                           static_cast<std::uint8_t>((colour >> 16) & 255), 255});
    }
}

// Sizes are rebuilt from the image and the stored scale, never from the current size, so the swell
// cannot build up. At scale 2 a 100 pixel image swings between 184 and 216. The height runs 90
// degrees ahead, so it is at its middle size when the width peaks.
void wobble(Sprite& b) {
    const double scale = value(b, kObject162BubbleScale);
    const double phase = value(b, kObject162BubbleWobble);
    set_width(b, b.get_image_width() * scale + scale * kSwell * sin_degrees(phase));
    set_height(b, b.get_image_height() * scale + scale * kSwell * sin_degrees(phase + 90));
}

void pulse(Sprite& b) {
    const auto percent = static_cast<float>(sin_degrees(value(b, kObject162BubblePulse)) * kPulseDepth +
                                            value(b, kObject162BubbleAlpha));
    // A base alpha of 100 peaks at 105 percent, about 267, which would wrap round in a byte
    // without the clamp.
    b.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(percent / 100.0f * 255.0f), 0, 255));
}

}  // namespace gas_bubbles_cpp

// Every bubble is selected; each step goes over all of them before the next.
void update_gas_bubbles(Frames& frames) {
    using namespace gas_bubbles_cpp;
    // Must come before the steps below, which read the scale, phases and alpha stored here.
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                        [&](Sprite& b) { set_up(frames, b); });
    ObjectList& all = bubbles(frames);
    each_selected(all, [](Sprite& b) { add_value(b, kObject162BubbleWobble, kWobbleSpeed * frame_delta); });
    each_selected(all, [](Sprite& b) { add_value(b, kObject162BubblePulse, kPulseSpeed * frame_delta); });
    each_selected(all, wobble);
    each_selected(all, [](Sprite& b) {
        b.set_angle(static_cast<float>(b.get_angle() + value(b, kObject162BubbleTurn) * frame_delta));
    });
    each_selected(all, pulse);
    // Sine repeats every 360 degrees, so wrapping after use causes no jump: 360.5 becomes 0.5. One
    // subtraction is enough while a tick adds less than a full turn.
    each_selected(all, [](Sprite& b) {
        if (value(b, kObject162BubbleWobble) >= 360) add_value(b, kObject162BubbleWobble, -360);
    });
    each_selected(all, [](Sprite& b) {
        if (value(b, kObject162BubblePulse) >= 360) add_value(b, kObject162BubblePulse, -360);
    });
    const double px = player_x(frames);
    const double py = player_centre_y(frames);
    // Measured against the width wobble has just set, so the reach swells and shrinks with the
    // bubble; the height plays no part.
    narrow(
        frames, kObject162List,
        [&](const Sprite& b) { return std::hypot(b.x - px, b.y - py) <= kInside * b.get_scaled_width(); },
        [&] {
            Sprite& player = player_sprite(frames);
            set_value(player, kRobinGas, 1);
            set_value(player, kRobinIdle, kGasIdle);
        });
}
