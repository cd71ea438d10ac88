#pragma once
// The phase enemy's arena: the concern's fixture with the enemy's group
// switched on, and the three instances the room provides.
#include <string>
#include <vector>

#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/stronghold_city/phase_enemy.h"
#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace phase_enemy_test {

using stronghold_city_test::StrongholdCityFixture;

// The concern's fixture with the phase enemy's group switched on.
class PhaseArena : public StrongholdCityFixture {
public:
    PhaseArena() {
        // The spawners read their parameter strings through these keys.
        init_parameter_keys(frames);
        set_flag(frames, LevelFlag::kConcernBlackFight, false);
        set_flag(frames, LevelFlag::kConcernPhaseEnemy, true);
    }

    // The three instances the room provides, with the enemy at (x, y)
    // facing `direction`, its body facing the same way.
    void arena(double x, double y, double direction = 1) {
        enemy = npc(kPhaseEnemyNpc, x, y, 1000);
        set_value(*enemy, kNpcMaxHealth, 1000);
        set_value(*enemy, kNpcDirection, direction);
        set_value(*enemy, kNpcUsurper, 1);
        body = make(kShieldBossBackingList, static_cast<int>(x), static_cast<int>(y), kLayerSprites);
        body->set_animation("Default");
        set_width(*body, direction * 2 * body->get_image_width());
        shield = npc(kPhaseEnemyShieldNpc, x, y);
    }
    // A fight already walking.
    void walking() {
        init_phase_enemy_keys(frames);
        set_key(kBehave, kPhaseWalk);
    }
    // One tick of the group, then the commit.
    void tick() {
        run_concern_phase_enemy(frames);
        next_tick();
    }
    void player_at(double x) { player->set_x(x); }
    // A routine run with the NPC selection narrowed to the enemy.
    void as_enemies(void (*routine)(Frames&)) {
        narrow(frames, kNpcList, is_phase_enemy, [&] { routine(frames); });
    }
    double shake() { return value(camera(frames), kScrollShake); }

    Sprite* enemy = nullptr;
    Sprite* body = nullptr;
    Sprite* shield = nullptr;
};

}  // namespace phase_enemy_test
