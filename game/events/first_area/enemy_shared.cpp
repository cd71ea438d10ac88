// What the enemies of the first area share, and some of other areas call:
// the stars removal, the dying body, the body removals and the contact
// damage.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/color.h"
#include "runtime/random.h"

namespace enemy_shared_cpp {

// The dying body shakes up to this far round its NPC, at twice its image's size.
constexpr int kShakeReach = 8;
constexpr double kDyingScale = 2;
constexpr double kContactDamage = 7;
constexpr double kReach = 24;
constexpr double kWideReach = 32;

// A random offset of up to kShakeReach pixels either way.
double shake_offset() { return random(2 * kShakeReach + 1) - kShakeReach; }

}  // namespace enemy_shared_cpp

void place_dying_body(Frames& frames, Sprite& body) {
    using namespace enemy_shared_cpp;
    const double id = value(body, kEnemyBodyNpcId);
    narrow(frames, kNpcList, [id](const Sprite& npc) { return value(npc, kNpcId) == id; }, [&] {
        narrow(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcVulnerable) <= kNpcVulnerableDying; }, [&] {
            const FrameObject& npc = *frames.list(kNpcList).first_selected();
            const double dy = shake_offset();
            const double dx = shake_offset();
            body.set_position(round_half_up(value(npc, kNpcX)) + dx, round_half_up(value(npc, kNpcY)) + dy);
            set_width(body, body.get_image_width() * kDyingScale);
            set_height(body, body.get_image_height() * kDyingScale);
            tint_with(body, Color::white());
            body.set_layer(kLayerFront);
            destroy_npc_effects_type_minus788(frames, body);
        });
    });
}

void hurt_player_on_contact(Frames& frames, const Sprite& npc) {
    using namespace enemy_shared_cpp;
    hurt_player_within_reach(frames, npc, kReach, kContactDamage);
}

void hurt_player_on_contact_wide(Frames& frames, const Sprite& npc) {
    using namespace enemy_shared_cpp;
    hurt_player_within_reach(frames, npc, kWideReach, kContactDamage);
}
