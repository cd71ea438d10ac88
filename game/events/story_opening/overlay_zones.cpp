// The "Overlay" layer fades in over a third of a second while the player
// stands outside every overlay zone and out in a ninth of a second inside
// one; a room entered inside a zone starts with it hidden.
#include <algorithm>
#include <cstdint>

#include "game/definitions/values/object162.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace overlay_zones_cpp {

constexpr double kFullyShown = 100;
constexpr double kFadeInPerSecond = 300;
constexpr double kFadeOutPerSecond = 900;
// The zones test the player controller's point this far above it, about
// the player's middle.
constexpr int kPlayerMiddleLift = 48;

bool holds_player(const FrameObject& zone, int x, int y) {
    return value(zone, kObject162Kind) == kObject162KindOverlayZone && x >= zone.get_box_edge(0) &&
           x < zone.get_box_edge(2) && y >= zone.get_box_edge(1) && y < zone.get_box_edge(3);
}

}  // namespace overlay_zones_cpp

void update_overlay_zones(Frames& frames) {
    using namespace overlay_zones_cpp;
    if (global(frames, kGlobalOverlayOpacity) < kFullyShown) {
        add_global(frames, kGlobalOverlayOpacity, frame_delta * kFadeInPerSecond);
    }
    const Sprite& player = player_controller(frames);
    const int x = player.x;
    const int y = player.y - kPlayerMiddleLift;
    select_where(
        frames, kObject162List, [&](const FrameObject& zone) { return holds_player(zone, x, y); },
        [&] {
            if (!(global(frames, kGlobalOverlayOpacity) > 0.0)) return;
            add_global(frames, kGlobalOverlayOpacity, -frame_delta * kFadeOutPerSecond);
            if (room_entry(frames)) set_global(frames, kGlobalOverlayOpacity, 0);
        });
    const float alpha = static_cast<float>(global(frames, kGlobalOverlayOpacity)) / 100.0f * 255.0f;
    frames.layer(kLayerOverlay).color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
}
