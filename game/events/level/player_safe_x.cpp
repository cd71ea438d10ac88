// The player's last x outside solid ground, which the movers that push the
// player sideways put it back to.
#include "game/definitions/values/mother.h"
#include "game/events/level/level.h"

void store_player_x_if_clear(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (!overlaps_obstacle(frames, player)) {
        set_value(player, kMotherX, player.x);
    }
}
