/*
 * Checks portals that spawn enemies, and the riders that sit on those enemies. A portal first
 * builds a ring of effects that carry its id, grows them, and after two seconds swaps itself and
 * the ring for an NPC and, unless told not to, a rider. A rider is another mechanic in the same
 * list, tied to its NPC by id; it follows the NPC while the usurper flag is set, then flies off
 * and breaks into pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace spawn_portals_test {

using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class SpawnPortalTest : public MechanicsTest {
protected:
    SpawnPortalTest() {
        put_player(3000, 3000);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
    }
    // An alien controller as the room places it, spawning that kind.
    Sprite& portal(double kind, double no_rider = 0) {
        Sprite& c = mechanic(kKindAlienController, 1000, 400);
        // Setup 2 is the stage from which the next tick builds the ring and moves on to 3. The id
        // is set by hand so that ring() can look for 77.
        set_value(c, kObject162Setup, 2);
        set_value(c, kObject162Id, 77);
        set_value(c, kObject162PortalNpcKind, kind);
        set_value(c, kObject162RiderScale, 1.5);
        set_value(c, kObject162PortalNoRider, no_rider);
        return c;
    }
    std::vector<Sprite*> ring() { return with_value(kEffectsList, kEffectsVariable3, 77); }
    std::vector<Sprite*> riders() { return with_value(kObject162List, kObject162Kind, kKindEnemyController); }
    Sprite& possessed(double id, int x, int y) {
        Sprite& n = place(create_NPC, x, y, kLayerSprites);
        set_value(n, kNpcId, id);
        // While this flag is 1 a rider stays on the NPC; clearing it is what frees the enemy.
        set_value(n, kNpcUsurper, 1);
        set_value(n, kNpcDirection, 1);
        return n;
    }
};

TEST_F(SpawnPortalTest, ThePortalBuildsARingOfNineWithTheCentreInFrontAndGrowsIt) {
    Sprite& c = portal(4);
    tick();
    EXPECT_EQ(value(c, kObject162Setup), 3);
    std::vector<Sprite*> sprites = ring();
    ASSERT_EQ(sprites.size(), 9u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& r = *sprites[i];
        EXPECT_EQ(value(r, kEffectsVariable), static_cast<double>(i));
        EXPECT_EQ(r.get_scaled_width(), 0) << "invisible until its first update";
        if (i == 0) {
            EXPECT_EQ(value(r, kEffectsVariable2), 0.5);
        } else {
            // The outer sprites start at a scale below zero, so they appear at different moments
            // as they grow, while the centre starts halfway.
            EXPECT_GE(value(r, kEffectsVariable2), -0.5);
            EXPECT_LE(value(r, kEffectsVariable2), -0.1);
            EXPECT_GE(value(r, kEffectsVariable4), 26);
            EXPECT_LE(value(r, kEffectsVariable4), 42);
        }
    }
    // Sixty ticks are one second, well short of the two at which the portal removes the ring.
    ticks(60);  // every scale has grown to 1
    const Sprite& centre = *sprites[0];
    EXPECT_EQ(std::make_pair(centre.x, centre.y), std::make_pair(1000, 400)) << "whatever its radius";
    EXPECT_EQ(value(centre, kEffectsVariable2), 1) << "grown to full scale";
    for (std::size_t i = 1; i < sprites.size(); ++i) {
        EXPECT_GT(sprites[i]->get_scaled_width(), 0);
        // Sprites 1 to 8 stand 45 degrees apart and so fill the circle. Sprite 2, for example, is
        // at 90 degrees, where the cosine is 0 and x is 1000.
        const double a = value(*sprites[i], kEffectsVariable) * 45;
        const double reach = value(*sprites[i], kEffectsVariable4);
        EXPECT_NEAR(sprites[i]->exact_x, 1000 + reach * cos_degrees(a), 1e-9);
    }
}

TEST_F(SpawnPortalTest, AtTwoSecondsItSpawnsItsEnemyAndLeavesARiderUnlessToldNot) {
    struct Case {
        double kind;
        double no_rider;
    };
    for (const Case& c : {Case{4, 0}, Case{20, 1}, Case{7, 0}}) {
        SCOPED_TRACE(c.kind);
        Sprite& p = portal(c.kind, c.no_rider);
        // Enemies and riders of earlier cases are not removed by this loop, so each case compares
        // against its own starting counts.
        const std::size_t npcs = instances(kNpcList).size();
        const std::size_t riders_before = riders().size();
        // At sixty ticks a second the portal ends on tick 120, so after 119 nothing may have
        // changed yet.
        ticks(119);
        EXPECT_FALSE(is_destroyed(p));
        EXPECT_EQ(instances(kNpcList).size(), npcs);
        tick();
        EXPECT_TRUE(is_destroyed(p));
        ASSERT_EQ(instances(kNpcList).size(), npcs + 1);
        const Sprite& npc = *instances(kNpcList).back();
        EXPECT_EQ(value(npc, kNpcType), c.kind);
        if (c.kind == 4) {
            EXPECT_EQ(value(npc, kNpcHurtful), 1);
            EXPECT_EQ(value(npc, kNpcEnabled), 1);
        }
        // Only kind 20 among these cases starts with a value other than 0 here.
        EXPECT_EQ(value(npc, kNpcVariable), c.kind == 20 ? 6 : 0);
        for (Sprite* r : ring()) EXPECT_TRUE(is_destroyed(*r));
        ASSERT_EQ(riders().size(), riders_before + (c.no_rider == 0 ? 1 : 0));
        if (c.no_rider == 0) {
            const Sprite& rider = *riders().back();
            // The portal hands its own rider scale on to the rider it leaves.
            EXPECT_EQ(value(rider, kObject162RiderScale), 1.5);
            EXPECT_EQ(std::make_pair(rider.x, rider.y), std::make_pair(1000, 400));
        }
        tick();
    }
}

TEST_F(SpawnPortalTest, ARiderRidesItsEnemyAndFliesOffWhenItIsFreed) {
    Sprite& npc = possessed(5, 600, 500);
    Sprite& e = mechanic(kKindEnemyController, 0, 0);
    set_value(e, kObject162RiderNpcId, 5);
    tick();
    EXPECT_EQ(value(e, kObject162RiderPossessed), 1);
    EXPECT_EQ(value(e, kObject162RiderScale), 1) << "0 is taken as 1";
    EXPECT_EQ(e.x, 600);
    // The rider sits 0.55 of the NPC's height above its y, rounded to the nearest pixel with
    // halves going up: a height of 50 would give 472.5 and so 473.
    EXPECT_EQ(e.y, static_cast<int>(std::floor(500 - npc.get_scaled_height() * 0.55 + 0.5)));
    ticks(20);
    EXPECT_EQ(value(e, kObject162RiderState), 0);

    set_value(npc, kNpcUsurper, 0);
    tick();
    EXPECT_EQ(value(e, kObject162RiderState), 2) << "detached and flying off in the same tick";
    EXPECT_EQ(layer_index_of(e), kLayerFront);
    // The tick that freed the rider was already a flying one, so the count starts at 1. The limit
    // of 200 ends the loop if the rider is never destroyed.
    int flying = 1;
    while (!is_destroyed(e) && flying < 200) {
        tick();
        ++flying;
    }
    // The path is 1100 pixels, which takes 1.1 seconds or 66 ticks.
    EXPECT_NEAR(flying, 66, 1) << "from -600 to 500 pixels a second at 1000";
    std::vector<Sprite*> pieces = with_value(kEffectsList, kEffectsType, 2);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0]->get_angle(), 45);
    EXPECT_EQ(pieces[3]->get_angle(), 315);
}

// With no NPC to be freed from, the rider has to stay in state 0 instead of taking the missing NPC
// for a freed one.
TEST_F(SpawnPortalTest, ARiderWithoutAnIdNeverDetaches) {
    Sprite& e = mechanic(kKindEnemyController, 600, 400);
    ticks(60);
    EXPECT_EQ(value(e, kObject162RiderState), 0);
    EXPECT_FALSE(is_destroyed(e));
}

}  // namespace spawn_portals_test
