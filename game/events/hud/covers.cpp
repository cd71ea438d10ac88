// The title's fading covers that have faded out.
#include "game/definitions/values/object172.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"

void destroy_expired_object172(Frames& frames) {
    each_selected(frames.list(kCoverList), [](Sprite& cover) {
        if (value(cover, kCoverOpacity) <= 0) cover.destroy();
    });
}
