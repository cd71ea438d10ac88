// The charged Usurper beam: the cast, the swap trial in the tick of the hit
// and the commit or the fizzle in the next.
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object89.h"
#include "game/events/level/routines.h"
#include "game/events/player_tools/launcher_shots.h"
#include "tools_test_support.h"

namespace swap_beam_test {

// The player at (500, 400), the beam anchored at (500, 370) pointing right;
// the enemy 150 pixels ahead, its box crossing the beam.
class SwapBeamTest : public tools_test::CharacterFixture {
public:
    // A loop over cases destroys this first beam and makes its own for each case, because a beam
    // is gone after its second run.
    SwapBeamTest() {
        for (int sound : {13, 103, 104}) bank.add_sound(sound);
        init_parameter_keys(frames);
        beam = &make_beam();
    }

    Sprite& make_beam() {
        Sprite& b = *make<Sprite>(kObject142List, 500, 370);
        set_value(b, kObject142Type, -kUsurperShot);
        set_value(b, kObject142Life, 1500);
        b.set_visible(false);
        return b;
    }
    // "usurper" decides how the beam treats the enemy: 1 can be swapped, 0 only stops the beam and
    // -1 lets it through. The maximum stays 10 whatever health is given, so a health of 0 is a
    // spent enemy.
    Sprite& enemy(int x, int y, double usurper = 1, double health = 10) {
        Sprite& npc = *make<Sprite>(kNpcList, x, y);
        set_value(npc, kNpcUsurper, usurper);
        set_value(npc, kNpcHealth, health);
        set_value(npc, kNpcMaxHealth, 10);
        return npc;
    }
    Sprite& wall(int x, int y, float width, float height) {
        Sprite& w = *make<Sprite>(kObstacleList, x, y);
        w.set_width(width);
        w.set_height(height);
        return w;
    }
    // The next case starts without the last one's effects and sounds.
    void clear_effects() {
        // destroy() only queues the effects. The empty tick clears that queue before it calls its
        // function, so an enemy or a wall destroyed just before this call leaves its list too.
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        level_frame::TestSoundBank::reset_channels();
        tick([] {});
    }
    // One call is one tick, so a case needs two: the first runs the trial and sets the swap state,
    // the second acts on that state and destroys the beam.
    void run() {
        tick([&] { update_swap_beams(frames); });
    }
    double state() { return value(*beam, kObject142SwapState); }
    // The "type" 56 puffs made by the last tick, by their "variable2".
    std::vector<double> end_puffs() {
        std::vector<double> puffs;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (value(e, kEffectsType) == 56) puffs.push_back(value(e, kEffectsVariable2));
        });
        return puffs;
    }

    Sprite* beam = nullptr;
};

TEST_F(SwapBeamTest, ASwapTriesInTheTickOfTheHitAndCommitsInTheNext) {
    struct Case {
        const char* name;
        double live, not_enemy;
        bool killed;
    };
    const Case cases[] = {
        {"an enemy dies", 0, 0, true},
        {"\"usurperlive\" survives", 1, 0, false},
        {"\"notenemy\" survives", 0, 1, false},
    };
    beam->destroy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beam = &make_beam();
        Sprite& npc = enemy(650, 368);
        set_value(npc, kNpcUsurperLive, c.live);
        set_value(npc, kNpcNotEnemy, c.not_enemy);
        // The keys outlive a case, so without their removal the checks on "usu_youx" and
        // "usu_npcx" could pass on what an earlier case wrote.
        for (const char* key : {"usu_lerp", "usu_add", "usu_youx", "usu_youy", "usu_npcx", "usu_npcy"}) {
            frames.working().remove(key);
        }
        run();
        // The trial: the hit recorded, everything back in place, the game
        // frozen for the swap animation.
        ASSERT_EQ(state(), 4);
        // 3 marks an enemy taken into a swap; the commit turns it back to 1.
        EXPECT_EQ(value(npc, kNpcUsurper), 3);
        // The enemy is 150 pixels across from the anchor and its centre 34 off the beam's line,
        // which gives about 153.8.
        EXPECT_NEAR(beam->get_scaled_width(), std::hypot(150, 34), 1e-3) << "to the enemy's centre";
        // The beam keeps the destinations crosswise, 650 for the player and 500 for the enemy,
        // while both sprites still stand where they were. The "usu_" keys hold the starting
        // positions instead.
        EXPECT_EQ(value(*beam, kObject142SwapPlayerX), 650);
        EXPECT_EQ(value(*beam, kObject142SwapNpcX), 500);
        EXPECT_EQ(npc.exact_x, 650);
        EXPECT_EQ(player().exact_x, 500);
        EXPECT_EQ(global(frames, kGlobalHitPause), 1000);
        EXPECT_EQ(frames.working().get_number("usu_youx"), 500);
        EXPECT_EQ(frames.working().get_number("usu_npcx"), 650);

        run();
        EXPECT_TRUE(is_destroyed(*beam));
        EXPECT_EQ(value(player(), kMotherX), 650);
        EXPECT_EQ(value(player(), kMotherY), 368);
        EXPECT_EQ(value(player(), kMotherMoveState), 1) << "the player lands crouched";
        EXPECT_EQ(value(player(), kMotherInvincible), 5);
        EXPECT_EQ(npc.exact_x, 500);
        EXPECT_EQ(npc.exact_y, 400);
        // Only the enemy with both flags at 0 loses its health; either flag at 1 keeps it at 10.
        EXPECT_EQ(value(npc, kNpcHealth), c.killed ? 0 : 10);
        EXPECT_EQ(value(npc, kNpcUsurper), 1);
        EXPECT_FALSE(plays(104).empty());
        int pieces = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) { pieces += e.get_frame() == 93 ? 1 : 0; });
        // 153.8 / 32 is 4.8, and only whole pieces count.
        EXPECT_EQ(pieces, 4) << "one trail piece per 32 pixels of a 154-pixel beam";
        npc.destroy();
        put_player(500, 400);
        call_routine(frames, kResetPlayerState);
        clear_effects();
    }
}

// Each wall blocks one side of the exchange: the first stands at the enemy's spot and gives state
// 5, the second covers the player's spot and gives state 6.
TEST_F(SwapBeamTest, ARefusedTrialCommitsNothingAndLeavesNoEnemyMarked) {
    struct Case {
        const char* name;
        double health;
        int wall_x, wall_y, wall_w, wall_h;
        double state;
        double enemy_x;  // where the trial leaves the enemy
    };
    const Case cases[] = {
        // The player would stand in a wall below the enemy's spot.
        {"the player would stick", 10, 650, 400, 32, 32, 5, 500},
        // A spent enemy stays stuck at the player's spot and goes back.
        {"a spent enemy would stick", 0, 470, 380, 80, 60, 6, 650},
    };
    beam->destroy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beam = &make_beam();
        Sprite& npc = enemy(650, 368, 1, c.health);
        Sprite& w = wall(c.wall_x, c.wall_y, static_cast<float>(c.wall_w), static_cast<float>(c.wall_h));
        run();
        EXPECT_EQ(state(), c.state);
        // The mark is already off in the trial's own tick, before the fizzle runs.
        EXPECT_EQ(value(npc, kNpcUsurper), 1) << "not left marked";
        EXPECT_EQ(npc.exact_x, c.enemy_x);
        EXPECT_EQ(global(frames, kGlobalHitPause), 0);
        run();
        EXPECT_TRUE(is_destroyed(*beam));
        EXPECT_EQ(value(player(), kMotherX), 500) << "nothing committed";
        EXPECT_EQ(value(npc, kNpcHealth), c.health);
        EXPECT_FALSE(plays(13).empty()) << "the fizzle's sound";
        EXPECT_EQ(end_puffs(), std::vector<double>{0});
        npc.destroy();
        w.destroy();
        clear_effects();
    }
}

// State 1 is a miss, which ends in a puff of 10 without sound. A wall (2) and a blocking enemy (3)
// both end with sound 13 and a puff of 0.
TEST_F(SwapBeamTest, TheBeamStopsAtWallsPassesMarkedThroughEnemiesAndMissesSilently) {
    struct Case {
        const char* name;
        bool wall_first;
        double usurper;
        double state;
        bool sound;
        double puff;
    };
    const Case cases[] = {
        {"nothing within 320 pixels", false, -1, 1, false, 10},
        {"a wall before the enemy", true, 1, 2, true, 0},
        {"an enemy that stops the beam", false, 0, 3, true, 0},
    };
    beam->destroy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beam = &make_beam();
        Sprite& npc = enemy(650, 368, c.usurper);
        // The wall covers y 360 to 400 from x 600, so it crosses the beam at 370, 50 pixels before
        // the enemy.
        Sprite* w = c.wall_first ? &wall(600, 360, 16, 40) : nullptr;
        run();
        EXPECT_EQ(state(), c.state);
        // In the wall case the enemy could be swapped, yet it stays at 1 because the beam ends
        // before it.
        EXPECT_EQ(value(npc, kNpcUsurper), c.usurper) << "only a swappable enemy is marked";
        run();
        EXPECT_TRUE(is_destroyed(*beam));
        EXPECT_EQ(!plays(13).empty(), c.sound);
        EXPECT_EQ(end_puffs(), std::vector<double>{c.puff});
        npc.destroy();
        if (w != nullptr) w->destroy();
        clear_effects();
    }
}

}  // namespace swap_beam_test
