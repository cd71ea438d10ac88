// What the concern's enemies share with the other fights: the hurt and
// death of a drawn body.
#include "game/events/stronghold_city/concern_enemies.h"

void update_enemy_body_hurt_and_death(Frames& frames, FrameObject& body) {
    place_red_at_vulnerable_npc(frames, body);
    destroy_if_npc_vulnerable_at_most_minus110(frames, body);
}
