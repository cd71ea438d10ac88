#pragma once
// The city boss's knock-down on the moves fixture: the boss sprite with
// still frames of the poses the knock-down shows, Mina with her punch, the
// samples the knock-down plays, and ticks of the controller as the fight
// body runs it, followed by the shared enemy death.
#include <gtest/gtest.h>

#include <vector>

#include "game/events/enemies/enemies.h"
#include "tests/game/events/stronghold_city/mother_moves_fixture.h"

namespace mother_knockdown_test {

class MotherKnockdownFixture : public mother_moves_test::MotherMovesFixture {
public:
    MotherKnockdownFixture() {
        for (int n : {13, 63, 78}) sounds.add_sound(n);
        mother_boss(frames).animations = boss_poses_;
        mother_boss(frames).set_animation("Ride");
        set_key(kMotherBehave, kMotherMainLoop);
        set_key(kMotherAnimation, kMotherKnockdown);
    }

    Sprite& body() { return *first_npc(kMotherRiderTarget); }
    Sprite& boss() { return mother_boss(frames); }
    // Mina showing that frame of her punch.
    Sprite& mina_at_frame(int frame) {
        if (count(kMinaList) == 0 && made(kMinaList) == 0) {
            Sprite* mina = make(kMinaList, 4600, 560, kLayerSprites);
            mina->animations = mina_poses_;
            mina->set_animation("Punch");
        }
        Sprite& mina = first_sprite(frames, kMinaList);
        mina.force_frame(frame);
        return mina;
    }

    // The dead among the enemies start to die, and those that vanish go.
    void run_enemy_death() {
        start_enemy_deaths(frames);
        update_dying_enemies(frames);
    }
    // The next tick of the knock-down: the controller, then the shared
    // enemy death.
    void knockdown_tick() {
        tick([&] {
            animate();
            run_enemy_death();
        });
    }
    // The knock-down past its first tick with the boss on the floor,
    // counting from there.
    void land_boss() {
        knockdown_tick();
        set_key(kMotherAnimVar3, 2);
        set_value(body(), kNpcAir, 0);
    }
    // Ticks until the key reaches x; how many ran (0 when it never did
    // within `most`).
    int ticks_until_key(StoreKey k, double x, int most = 400) {
        return ticks_until([&] {
            animate();
            run_enemy_death();
        }, [&] { return key(k) >= x; }, most);
    }

private:
    std::vector<Animation> boss_poses_ =
        level_frame::still_animations({"Ride", "Ear Hang", "Fall", "Punched", "Summon"}, 12);
    std::vector<Animation> mina_poses_ = level_frame::still_animations({"Punch"}, 8);
};

}  // namespace mother_knockdown_test
