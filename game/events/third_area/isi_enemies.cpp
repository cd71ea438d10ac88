// What the third area's enemy kinds share: the dying body.
#include "game/events/third_area/isi_enemies.h"

namespace isi_enemies {

void shake_dead_enemy_bodies(Frames& frames, int bodies, int link) {
    const auto dying = [](const FrameObject& npc) { return value(npc, kNpcVulnerable) <= kNpcVulnerableDying; };
    // Every body's owners by one index of the NPC selection: a room of dead
    // enemies costs n log n, not bodies x NPCs.
    NarrowingByValue owners(frames, kNpcList, kNpcId);
    each_instance(frames, bodies, [&](Sprite& body) {
        owners.narrow(value(body, link), dying, [&] {
            shake_on_owner(body, first_owner(frames), kBodyShake);
            tint_with(body, Color::white());
            body.set_layer(kLayerFront);
            body.set_animation("Hurt");
            destroy_if_npc_vulnerable_at_most_minus110(frames, body);
        });
    });
}

}  // namespace isi_enemies
