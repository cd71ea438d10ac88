// The White's hidden markers, made by her scenes and cleared when a scene
// asks for it, and the flashes over the view that her scenes open with.
#include "game/definitions/creators.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/vocabulary/vocabulary.h"

void destroy_hud_objects_d50(Frames& frames) {
    select_each_where(frames, kHudItemList, value_equals(kHudItemKind, kRotatingLaser), [](Sprite& marker) {
        marker.destroy();
    });
}

Sprite& place_white_marker(Frames& frames, double x, double y, double k, double l, double m) {
    Sprite& marker = spawn_at(frames, create_object_220, x, y, kLayerSprites);
    set_value(marker, kHudItemKind, kRotatingLaser);
    set_value(marker, kWhiteMarkerK, k);
    set_value(marker, kWhiteMarkerL, l);
    set_value(marker, kWhiteMarkerM, m);
    marker.set_visible(false);
    return marker;
}

void flash_view(Frames& frames, const char* parameters) {
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, "Text", view.exact_x, view.exact_y, parameters);
}
