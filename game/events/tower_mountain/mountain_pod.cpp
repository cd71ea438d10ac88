// The mountain's pod (enemy type 30): it neither moves nor attacks by
// itself; its picture follows it at twice its image, shakes red while it
// is hurt and goes once its health is gone.
#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object60.h"
#include "game/events/enemies/enemies.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/mountain_enemies.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mountain_pod_cpp {

// Gives each newly placed pod NPC a picture tied to it by id, then on every tick lays that picture
// over the NPC's stored position and size. No motion or contact is worked out here; the NPC's
// position and health drive the picture. Set-up runs before placement because placement finds the
// NPC through the id stored there.
constexpr ValueSetting kPodSetUp[] = {
    {kNpcWidth, 48},     {kNpcHeight, 48},   {kNpcMaxHealth, 30}, {kNpcHealth, 30},
    {kNpcVulnerable, 1}, {kNpcStompable, 1}, {kNpcQuads, 3},
};
constexpr const char* kPodWeaknesses = "1,1,1,1,1,1,30,1,1,1";
constexpr int kPodSize = 48;
constexpr int kHeldFrame = 2;

void set_up_pod(Frames& frames, Sprite& npc) {
    Sprite& picture = spawn_at(frames, create_object_60, npc.exact_x, npc.exact_y, kLayerSprites);
    set_value(picture, kEnemyBodyNpcId, value(npc, kNpcId));
    picture.move_to_back();
    npc.force_frame(kHeldFrame);
    apply_values(npc, kPodSetUp);
    // The sprite's own size is set to match the width and height values just applied.
    npc.set_width(kPodSize);
    npc.set_height(kPodSize);
    set_string(npc, kNpcStrWeaknesses, kPodWeaknesses);
}

// White is restored first, so the red of an earlier hit does not stay. Destroying the picture
// comes last, as the steps before it still use it.
void place_pod(Frames& frames, Sprite& picture, const Sprite& npc) {
    picture.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    size_on_owner(picture, npc);
    tint_with(picture, Color::white());
    place_red_at_vulnerable_npc(frames, picture);
    if (value(npc, kNpcHealth) <= 0) picture.destroy();
}

}  // namespace mountain_pod_cpp

void update_enemy_type_30(Frames& frames) {
    using namespace mountain_pod_cpp;
    if (!flag(frames, LevelFlag::kMountainPods)) return;
    using namespace mountain_enemies;
    set_up_new_enemies(frames, [&](Sprite& npc) { set_up_pod(frames, npc); });
    each_with_own_npc(frames, kPodPictureList, [&](Sprite& picture, Sprite& npc) { place_pod(frames, picture, npc); });
}
