// The White's hidden markers, cleared when a scene asks for it.
#include "game/definitions/values/object220.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/vocabulary.h"

void destroy_hud_objects_d50(Frames& frames) {
    select_each_where(frames, kHudItemList, value_equals(kHudItemKind, kWhiteMarkerKind), [](Sprite& marker) {
        marker.destroy();
    });
}
