// What the third area's enemy kinds share: the dying body.
#include "game/events/third_area/isi_enemies.h"

namespace isi_enemies {

void shake_dead_enemy_body(Frames& frames, Sprite& body, int link) {
    const auto dying = [&](const FrameObject& npc) {
        return value(npc, kNpcId) == value(body, link) && value(npc, kNpcVulnerable) <= kNpcVulnerableDying;
    };
    narrow(frames, kNpcList, dying, [&] {
        shake_on_owner(body, first_owner(frames), kBodyShake);
        tint_with(body, Color::white());
        body.set_layer(kLayerFront);
        body.set_animation("Hurt");
        destroy_if_npc_vulnerable_at_most_minus110(frames, body);
    });
}

}  // namespace isi_enemies
