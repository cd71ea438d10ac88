// What the wasteland's enemy kinds share: the dying body and a hurt NPC's red
// shake, and the contact damage of kinds 7 and 8.
#include "game/events/wasteland/enemy_kinds.h"

namespace enemy_kinds_cpp {

constexpr int kDyingShake = 8;
constexpr double kContactReach = 20;
constexpr double kContactAbove = 64;
constexpr double kContactShort = 8;
constexpr double kContactDamage = 10;

}  // namespace enemy_kinds_cpp

namespace wasteland_enemies {

// The gate stops only the living; the dying are run even when the flag is off. Health is tested
// again for the second group, so an NPC that living brings to 0 is handled as dying in the same
// update.
void run_kind_group(Frames& frames, LevelFlag gate, void (*living)(Frames&), void (*dying)(Frames&)) {
    const auto alive = [](const FrameObject& npc) { return value(npc, kNpcHealth) > 0; };
    narrow(frames, kNpcList, alive, [&] {
        if (flag(frames, gate)) living(frames);
    });
    narrow(frames, kNpcList, [&](const FrameObject& npc) { return !alive(npc); }, [&] { dying(frames); });
}

void place_dying_companion(Frames& frames, Sprite& body, const Sprite& npc) {
    using namespace enemy_kinds_cpp;
    if (value(npc, kNpcVulnerable) > kNpcVulnerableDying) return;
    shake_on_owner(body, npc, kDyingShake);
    // Starts from the image's own size, so repeating it does not compound. A direction of -1
    // mirrors the body: an image 40 wide becomes -80.
    set_width(body, body.get_image_width() * 2.0 * value(npc, kNpcDirection));
    set_height(body, body.get_image_height() * 2.0);
    tint_with(body, Color::white());
    body.set_layer(kLayerFront);
    // Forcing the frame already shown freezes the animation there.
    body.force_frame(body.get_frame());
    narrow(frames, kNpcList, [&](const FrameObject& o) { return &o == &npc; },
           [&] { destroy_npc_effects_type_minus788(frames, body); });
}

// The box hangs on the NPC's position: with the NPC at y 500 and a player 90 high, the player's y
// must lie between 436 and 582. Stunned, harmless or dead NPCs do no damage.
void hurt_player_on_contact(Frames& frames, const Sprite& npc) {
    using namespace enemy_kinds_cpp;
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherInvincible) > 0) return;
    if (!in_range(player.exact_x, npc.exact_x - kContactReach, npc.exact_x + kContactReach)) return;
    if (!in_range(player.exact_y, npc.exact_y - kContactAbove, npc.exact_y + player.get_scaled_height() - kContactShort)) {
        return;
    }
    if (value(npc, kNpcHurtful) != 1 || value(npc, kNpcStompable) > kStompableYes || value(npc, kNpcHealth) <= 0) return;
    hit_player(frames, kContactDamage);
}

}  // namespace wasteland_enemies
