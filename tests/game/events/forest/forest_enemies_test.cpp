// What the forest's enemy types share, one row per type: the set-up on the
// first tick after the shared enemy code marks the NPC, the body on its
// layer linked by "id", the red shake only inside the hurt window, and the
// body's end.
#include <cmath>
#include <vector>

#include "tests/game/events/forest/forest_enemy_fixture.h"

namespace {

using forest_enemy_test::ForestEnemyFixture;

struct TypeRow {
    const char* name;
    double type;
    int body_list;
    int layer;        // the body is made on
    int dying_layer;  // -1: it stays on its layer; -2: it goes with the NPC's health
    std::string data;
    const char* weak_multi;  // its own "weakmulti"; null: the shared enemy code's stays
};

const TypeRow kRows[] = {
    {"floater", kShockwoodFloater, kFloaterBodyList, kLayerCollisions, -1, "", "0,0,0,0,0,0,0,0,0,1"},
    {"route rider", kShockwoodRouteRider, kRiderBodyList, kLayerSprites, kLayerCollisions, "0,1,500,90,0,0", nullptr},
    {"crawler", kShockwoodCrawler, kForestCrawlerBodyList, kLayerSprites, -2, "", nullptr},
    {"pounder", kShockwoodPounder, kChargingEyeList, kLayerSprites, kLayerFront, "", "0,0,0,0,0,0,0,0,0,1"},
    {"ring racer", kShockwoodRingRacer, kRacerBodyList, kLayerFront, kLayerFront, "", nullptr},
    {"turret", kShockwoodTurret, kTurretBodyList, kLayerSprites, kLayerFront, "0,60,0,300", nullptr},
};

// An enemy of the row's type, kept in the air so that none lands.
Sprite* enemy_of(ForestEnemyFixture& f, const TypeRow& row) {
    Sprite* npc = f.enemy(row.type, 600, 500, row.data);
    set_value(*npc, kNpcAir, 1);
    return npc;
}

TEST(ForestEnemyPatternTest, EachTypeSetsUpOnceWithABodyOnItsLayerLinkedById) {
    for (const TypeRow& row : kRows) {
        SCOPED_TRACE(row.name);
        ForestEnemyFixture f;
        Sprite* npc = enemy_of(f, row);
        f.tick();
        EXPECT_EQ(value(*npc, kNpcSet), 2.0);
        ASSERT_EQ(f.count(row.body_list, [](const Sprite&) { return true; }), 1);
        Sprite* body = f.body_of(row.body_list, *npc);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(layer_index_of(*body), row.layer);
        EXPECT_EQ(value(*npc, kNpcVulnerable), 1.0);
        EXPECT_EQ(value(*npc, kNpcHealth), value(*npc, kNpcMaxHealth));
        if (row.weak_multi != nullptr) {
            EXPECT_EQ(string(*npc, kNpcStrWeakMulti), row.weak_multi);
        }
        f.tick();
        f.tick();
        EXPECT_EQ(f.count(row.body_list, [](const Sprite&) { return true; }), 1) << "set up once";
    }
}

TEST(ForestEnemyPatternTest, TheBodyShakesRedOnlyInsideTheHurtWindow) {
    struct Window {
        double vulnerable;
        bool red;
    };
    const Window windows[] = {{1, false}, {-9, false}, {-10, true}, {-24, true}, {-25, false}};
    for (const TypeRow& row : kRows) {
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(w.vulnerable));
            ForestEnemyFixture f;
            Sprite* npc = enemy_of(f, row);
            f.tick();
            Sprite* body = f.body_of(row.body_list, *npc);
            ASSERT_NE(body, nullptr);
            set_value(*npc, kNpcVulnerable, w.vulnerable);
            bool moved_off = false;
            for (int t = 0; t < 8; ++t) {
                f.tick();
                moved_off = moved_off || body->exact_x != std::floor(value(*npc, kNpcX) + 0.5) ||
                            body->exact_y != std::floor(value(*npc, kNpcY) + 0.5);
                EXPECT_LE(std::fabs(body->exact_x - value(*npc, kNpcX)), 9);
                EXPECT_LE(std::fabs(body->exact_y - value(*npc, kNpcY)), 9);
            }
            EXPECT_EQ(body->blend_color.g == 0, w.red);
            EXPECT_EQ(body->blend_color.r, 255);
            EXPECT_EQ(moved_off, w.red) << "shaken only while hurt";
            // The floater drifts from tick to tick; the others stay put.
            if (!w.red || row.type == kShockwoodFloater) continue;
            // Its y drawn before its x, each 8 either way: from the bottoms of
            // both draws to their tops the body moves 16 right and 16 down.
            random_seed = level_frame::seed_for({{17, 0}, {17, 0}});
            f.tick();
            const std::vector<double> low{body->exact_x, body->exact_y};
            random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
            f.tick();
            EXPECT_EQ((std::vector<double>{body->exact_x, body->exact_y}), (std::vector<double>{low[0] + 16, low[1] + 16}));
        }
    }
}

TEST(ForestEnemyPatternTest, EachTypeEndsItsBodyItsOwnWay) {
    for (const TypeRow& row : kRows) {
        SCOPED_TRACE(row.name);
        ForestEnemyFixture f;
        Sprite* npc = enemy_of(f, row);
        f.tick();
        Sprite* body = f.body_of(row.body_list, *npc);
        ASSERT_NE(body, nullptr);
        if (row.dying_layer == -2) {
            set_value(*npc, kNpcHealth, 0);
            f.tick();
            EXPECT_TRUE(is_destroyed(*body)) << "gone with its NPC's health";
            continue;
        }
        set_value(*npc, kNpcHealth, 0);
        set_value(*npc, kNpcVulnerable, -105);
        f.tick();
        EXPECT_FALSE(is_destroyed(*body));
        EXPECT_EQ(body->blend_color.g, 255) << "white while dying";
        EXPECT_EQ(layer_index_of(*body), row.dying_layer == -1 ? row.layer : row.dying_layer);
        set_value(*npc, kNpcVulnerable, -110);
        f.tick();
        EXPECT_TRUE(is_destroyed(*body)) << "destroyed at -110";
    }
}

// Three of a type at once, each body finding its own NPC and each NPC its
// own bodies: each body follows its own NPC, and of two dying ones, the one
// at -110 alone loses its body (the crawler's goes with its NPC's health),
// and both dying turrets lose their blocks.
TEST(ForestEnemyPatternTest, InACrowdEachBodyFollowsAndEndsWithItsOwnNpc) {
    for (const TypeRow& row : kRows) {
        SCOPED_TRACE(row.name);
        ForestEnemyFixture f;
        std::vector<Sprite*> npcs;
        for (double x : {300.0, 700.0, 1100.0}) {
            npcs.push_back(f.enemy(row.type, x, 500, row.data));
            set_value(*npcs.back(), kNpcAir, 1);
        }
        f.tick();
        std::vector<Sprite*> bodies;
        for (Sprite* n : npcs) {
            bodies.push_back(f.body_of(row.body_list, *n));
            ASSERT_NE(bodies.back(), nullptr);
        }
        const bool gone[] = {false, false, true};
        for (std::size_t i = 1; i < npcs.size(); ++i) {
            set_value(*npcs[i], kNpcHealth, 0);
            if (row.dying_layer != -2) set_value(*npcs[i], kNpcVulnerable, gone[i] ? -110 : -105);
        }
        f.tick();
        for (std::size_t i = 0; i < npcs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(is_destroyed(*bodies[i]), row.dying_layer == -2 ? i > 0 : gone[i]);
            if (is_destroyed(*bodies[i])) continue;
            EXPECT_LE(std::fabs(bodies[i]->exact_x - value(*npcs[i], kNpcX)), 9);
            EXPECT_LE(std::fabs(bodies[i]->exact_y - value(*npcs[i], kNpcY)), 9);
        }
        if (row.type != kShockwoodTurret) continue;
        for (std::size_t i = 0; i < npcs.size(); ++i) {
            const double id = value(*npcs[i], kNpcId);
            EXPECT_EQ(f.count(kSolidBlockList, [&](const Sprite& b) { return value(b, kSolidBlockOwner) == id; }), i == 0 ? 1 : 0)
                << "a dying turret's blocks go with it, " << i;
        }
    }
}

TEST(ForestEnemyPatternTest, TheGroupsDoNothingWhileTheirFlagIsOff) {
    for (const TypeRow& row : kRows) {
        SCOPED_TRACE(row.name);
        ForestEnemyFixture f;
        for (LevelFlag flag : forest_enemy_test::kTypeFlags) set_flag(f.frames, flag, false);
        Sprite* npc = enemy_of(f, row);
        f.tick();
        EXPECT_EQ(value(*npc, kNpcSet), 1.0);
        EXPECT_EQ(f.count(row.body_list, [](const Sprite&) { return true; }), 0);
    }
}

}  // namespace
