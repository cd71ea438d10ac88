// The partner pointer shows where the character not under control is: on
// a circle round the view's centre while that character is far, near it
// otherwise, fading while the two stand together. The character indicator
// and its ring show over the controlled character while it stands still.
// The HUD group's head places both before their pieces run and draws the
// pointer's arrow from the global values left here.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/events/hud/hud.h"

namespace partner_pointer_cpp {

constexpr double kAbovePartner = 32;
constexpr int kPartnerFrame = 1;
constexpr double kNearTarget = 72;
constexpr double kCircleRadius = 280;
constexpr double kTogether = 64;
constexpr double kFadePerSecond = 1000;
constexpr double kFlashPeriod = 8;
constexpr double kFlashDark = 3;
constexpr int kFlashColour = 102 | 102 << 8 | 102 << 16;
constexpr double kFlashWidth = 4;
constexpr double kShrinkPerSecond = 2000;

constexpr double kMainCharacter = 0;
constexpr double kSecondCharacter = 1;
constexpr double kIndicatorBlink = 30;
constexpr double kIndicatorPeriod = 60;
constexpr double kRingTurn = 400;

// All three values must match. The indicator and the ring share this test, so they appear under
// the same condition.
bool standing_still(Frames& frames) {
    const Sprite& mother = player_controller(frames);
    return value(mother, kMotherMoveState) == 1 && value(mother, kMotherMove1) == 0 && value(mother, kMotherSpeed) == 0;
}

}  // namespace partner_pointer_cpp

// The counter and kGlobalScratch3 come in as the target's position and leave as the first
// marker's, so the target must be read before they are overwritten. Opacity and scale also go out
// for the first marker only.
void update_partner_pointer(Frames& frames) {
    using namespace partner_pointer_cpp;
    std::vector<Sprite*> markers;
    each_selected(frames.list(kHudItemList), [&](Sprite& marker) { markers.push_back(&marker); });
    // With no marker selected the globals stay as they were; front() below needs at least one.
    if (markers.empty()) return;
    // For any other character the target is whatever the two globals already hold, so they must be
    // set before the call.
    if (value(player_controller(frames), kMotherCharacter) == kMainCharacter) {
        const Sprite& mina = first_sprite(frames, kMinaList);
        set_global(frames, kGlobalCounter, mina.exact_x);
        set_global(frames, kGlobalScratch3, mina.exact_y - kAbovePartner);
        for (Sprite* marker : markers) marker->force_frame(kPartnerFrame);
    }
    for (Sprite* marker : markers) {
        if (value(*marker, kPointerCountdown) > 0) add_value(*marker, kPointerCountdown, -sixtieths());
    }
    const Sprite& ref = reference_object(frames);
    const double cx = ref.exact_x + static_cast<float>(0.5 * global(frames, kGlobalPlayWidth));
    const double cy = ref.exact_y + static_cast<float>(0.5 * global(frames, kGlobalPlayHeight));
    const double tx = global(frames, kGlobalCounter);
    const double ty = global(frames, kGlobalScratch3);
    const double direction =
        degrees_atan2(double_to_int(ty) - double_to_int(cy), double_to_int(tx) - double_to_int(cx));
    set_global(frames, kGlobalScratch7, direction);
    // Steps 72 from the target back towards the centre. A target 300 to the right puts the marker
    // at 228, where it stays; one at 400 gives 328, beyond 280, so the marker goes on the circle.
    // A target closer than 72 puts it on the centre's far side.
    const double back = direction - 180;
    std::vector<Sprite*> minas;
    each_instance(frames, kMinaList, [&](Sprite& mina) { minas.push_back(&mina); });
    const Sprite& robin = player_sprite(frames);
    for (std::size_t n = 0; n < markers.size(); ++n) {
        Sprite& marker = *markers[n];
        marker.set_position(tx + kNearTarget * cos_degrees(back), ty + kNearTarget * sin_degrees(back));
        if (std::hypot(marker.exact_x - cx, marker.exact_y - cy) > kCircleRadius) {
            marker.set_position(cx + kCircleRadius * cos_degrees(direction), cy + kCircleRadius * sin_degrees(direction));
            // This is latched: a marker that comes back inside the circle stays shown until the
            // characters stand together.
            set_value(marker, kPointerShown, 1);
        }
        // Pairs markers and instances by index; a marker without a counterpart skips the test.
        // Coming after the circle test, this one wins when both hold.
        if (n < minas.size() &&
            std::hypot(minas[n]->exact_x - robin.exact_x, minas[n]->exact_y - robin.exact_y) <= kTogether) {
            set_value(marker, kPointerShown, 0);
        }
        const double step = kFadePerSecond * frame_delta;
        if (value(marker, kPointerShown) == 0) {
            set_value(marker, kPointerOpacity, std::max(0.0, value(marker, kPointerOpacity) - step));
        } else if (value(marker, kPointerShown) == 1) {
            set_value(marker, kPointerOpacity, std::min(100.0, value(marker, kPointerOpacity) + step));
        }
        // The clamp must come before the narrowing cast, which would wrap a value outside 0 to
        // 255.
        marker.blend_color.a =
            static_cast<std::uint8_t>(std::clamp(double_to_int(value(marker, kPointerOpacity) / 100 * 255), 0, 255));
    }
    const Sprite& first = *markers.front();
    set_global(frames, kGlobalCounter, first.exact_x);
    set_global(frames, kGlobalScratch3, first.exact_y);
    set_global(frames, kGlobalScratch37, value(first, kPointerOpacity));
    for (Sprite* marker : markers) {
        if (value(*marker, kPointerFlash) <= 0) continue;
        add_value(*marker, kPointerFlash, -sixtieths());
        // The timer is already lowered here. Remainders 4 to 7 flash and 0 to 3 do not: a rounded
        // 15 leaves 7 and flashes, 10 leaves 2 and does not.
        if (std::fmod(round_half_up(value(*marker, kPointerFlash)), kFlashPeriod) > kFlashDark) {
            marker->blend_color.set_rgb(kFlashColour);
            marker->set_width(static_cast<float>(kFlashWidth * marker->get_image_width()));
        }
    }
    for (Sprite* marker : markers) {
        // Runs after the flash has set its width: an image 50 wide flashes at 200, and a sixtieth
        // of a second takes about 33 off before the clamp. The height is derived from the clamped
        // width, which keeps the image's proportions.
        marker->set_width(static_cast<float>(marker->get_scaled_width() - kShrinkPerSecond * frame_delta));
        clamp_width_to_double(*marker);
        marker->set_height(
            static_cast<float>(marker->get_image_height() * (marker->get_scaled_width() / marker->get_image_width())));
    }
    set_global(frames, kGlobalScratch19, first.get_scaled_width() / first.get_image_width());
}

void update_character_indicator(Frames& frames) {
    using namespace partner_pointer_cpp;
    const double character = value(player_controller(frames), kMotherCharacter);
    const bool shown = standing_still(frames);
    each_selected(frames.list(kHudItemList), [&](Sprite& icon) {
        if (value(icon, kIndicatorAge) >= kIndicatorBlink) {
            if (character == kMainCharacter) icon.force_frame(1);
            if (character == kSecondCharacter) icon.force_frame(2);
        }
        // Subtracting the period instead of zeroing keeps the overshoot: 60.4 becomes 0.4, so the
        // blink does not drift.
        if (value(icon, kIndicatorAge) >= kIndicatorPeriod) add_value(icon, kIndicatorAge, -kIndicatorPeriod);
        if (shown) icon.set_visible(true);
    });
}

void spin_character_ring(Frames& frames) {
    using namespace partner_pointer_cpp;
    const bool playing = !game_paused(frames);
    const bool shown = standing_still(frames);
    each_selected(frames.list(kHudItemList), [&](Sprite& ring) {
        // A pause holds the angle, but the ring can still be made visible below.
        if (playing) ring.set_angle(static_cast<float>(ring.get_angle() + kRingTurn * frame_delta));
        if (shown) ring.set_visible(true);
    });
}
