// The HUD bars of the stronghold's fights and of the player's meters.
#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"

void clamp_negative_bar_widths(Frames& frames) {
    each_selected(frames.list(kHudItemList), [](Sprite& bar) {
        if (bar.get_scaled_width() < 0) bar.set_width(0);
    });
}
