#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/object89.h"
#include "game/events/enemies/enemies.h"

namespace enemy_setup_test {

using first_area_test::EnemyFixture;

class EnemySetUpTest : public ::testing::Test, public EnemyFixture {};

struct Written {
    int index;
    double expected;
};

struct SetUpRow {
    double type;
    void (*driver)(Frames&);
    int bodies;
    double body_dy;  // from the NPC's "y", where the body is made
    int layer;
    std::vector<Written> values;
    const char* weaknesses;
    const char* weak_multi;
    double set_after_second_tick;
    // Where the body stands after the tick that follows the commit; NaN: it
    // flies off.
    double placed_x;
    double placed_y;
    // The set-up gives the NPC its own size as its "width" and "height", so
    // that the body shows at twice its image.
    bool doubled = false;
};

constexpr double kFlies = std::numeric_limits<double>::quiet_NaN();

// One row per type: what the set-up writes, where the body is made, and the
// body working from the tick after the commit.
TEST_F(EnemySetUpTest, EachTypeSetsUpItsNpcAndMakesItsBodyPairedById) {
    const SetUpRow rows[] = {
        {kBlockrockWalker, update_enemy_type_1, kWalkerBodyList, 0, kLayerSprites,
         {{kNpcMaxSpeed, 150}, {kNpcHeight, 48}, {kNpcHealth, 80}, {kNpcVulnerable, -1}, {kNpcStompable, 1},
          {kNpcDecelerate, 1000}, {kNpcQuads, 5}},
         "0,0,0,1,1,1,0,0,0,1,1", "0,0,0,1,1,1,0,3,0,0", 2, 101, 201},
        {kBlockrockCrawler, update_enemy_type_2, kCrawlerBodyList, 0, kLayerSprites,
         {{kNpcWidth, 32}, {kNpcHealth, 13}, {kNpcMaxHealth, 13}, {kNpcVulnerable, 1}, {kNpcDeathStyle, 1}},
         "1,1,1,1,1,1,0,1,0,1,1", "0", 2, 100.7, 200.6},
        {kBlockrockDropper, update_enemy_type_3, kDropperBodyList, 0, kLayerSprites,
         {{kNpcMaxSpeed, 400}, {kNpcHealth, 40}, {kNpcGravity, 1200}, {kNpcVulnerable, 1}, {kNpcHeight, 32}},
         "1,1,1,1,1,1,80,1,1,1,1", "0", 2, 101, 201, true},
        {kBlockrockCharger, update_enemy_type_4, kChargerBodyList, 0, kLayerSprites,
         {{kNpcMaxSpeed, 650}, {kNpcHealth, 60}, {kNpcHeight, 112}, {kNpcHurtful, 0}, {kNpcInvincible, 1},
          {kNpcQuads, 8}},
         "0,0,0,1,1,1,60,0,0,0,0", "0,0,0,1,1,1,0,3", 3, 101, 201 + 90, true},
        {kBlockrockRoller, update_enemy_type_5, kRollerBodyList, -44, kLayerSprites,
         {{kNpcMaxSpeed, 190}, {kNpcStompable, -1}, {kNpcHealth, 80}, {kNpcEnabled, 1}, {kNpcWidth, 96}},
         "0,", "0", 2, 101, 201 - 44},
        {kBlockrockFlyer, update_enemy_type_6, kFlyerList, -32, kLayerCollisions,
         {{kNpcHealth, 12}, {kNpcMaxHealth, 20}, {kNpcVulnerable, 0}, {kNpcEnabled, 0}, {kNpcQuads, 0}},
         "1,1,1,1,1,1,0,0,0,1,1", "0,0,0,2,2,2,0,0,0,2", 2, kFlies, kFlies},
    };
    for (const SetUpRow& row : rows) {
        SCOPED_TRACE(row.type);
        Sprite* n = enemy(row.type, 100.7, 200.6, 40 + row.type);
        set_string(*n, kNpcStrData, "700,300,12,20");
        tick(row.driver, row.type);
        EXPECT_EQ(value(*n, kNpcSet), 2.0);
        for (const Written& w : row.values) EXPECT_EQ(value(*n, w.index), w.expected) << "value " << w.index;
        EXPECT_EQ(string(*n, kNpcStrWeaknesses), row.weaknesses);
        EXPECT_EQ(string(*n, kNpcStrWeakMulti), row.weak_multi);
        Sprite* b = body(row.bodies, 40 + row.type);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(frames.list(row.bodies).instance_count(), 1) << "one body per NPC";
        EXPECT_EQ(b->exact_x, 100.0);
        EXPECT_EQ(b->exact_y, std::trunc(200.6 + row.body_dy));
        EXPECT_EQ(b->layer, &frames.layer(row.layer));

        tick(row.driver, row.type);
        EXPECT_EQ(value(*n, kNpcSet), row.set_after_second_tick);
        if (!std::isnan(row.placed_x)) {
            EXPECT_EQ(b->exact_x, row.placed_x);
            EXPECT_EQ(b->exact_y, row.placed_y);
        } else {
            EXPECT_NE(b->exact_x, 100.0) << "it flies towards its point";
        }
        EXPECT_EQ(frames.list(row.bodies).instance_count(), 1) << "the set-up runs once";
        if (row.doubled) {
            EXPECT_EQ(std::fabs(b->get_scaled_width()), 2.0f * b->get_image_width());
            EXPECT_EQ(b->get_scaled_height(), 2.0f * b->get_image_height());
        }
    }
}

struct DyingRow {
    double type;
    void (*driver)(Frames&);
    int bodies;
    double body_dy;         // its place on its NPC
    bool doubled;           // shown at twice its image
    int layer;
    const char* animation;  // null: as it was
};

// From -100 a dying enemy's body shakes round its place on its NPC by up to
// 8 each way, y drawn first (here both at their tops), most of them in
// front.
TEST_F(EnemySetUpTest, EachDyingBodyShakesRoundItsPlaceOnItsNpc) {
    const DyingRow rows[] = {
        {kBlockrockDropper, update_enemy_type_3, kDropperBodyList, 0, true, kLayerFront, "Death"},
        {kBlockrockRoller, update_enemy_type_5, kRollerBodyList, -44, true, kLayerFront, nullptr},
        {kBlockrockFlyer, update_enemy_type_6, kFlyerList, -52, false, kLayerCollisions, nullptr},
        {kBlockrockCrawler, update_enemy_type_2, kCrawlerBodyList, 0, false, kLayerFront, nullptr},
    };
    for (const DyingRow& row : rows) {
        SCOPED_TRACE(row.type);
        Sprite* n = enemy(row.type, 700, 600, row.type);
        tick(row.driver, row.type);
        tick(row.driver, row.type);
        Sprite* b = body(row.bodies, row.type);
        ASSERT_NE(b, nullptr);
        set_value(*n, kNpcHealth, 0);
        set_value(*n, kNpcVulnerable, kEnemyDying);
        random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
        tick(row.driver, row.type);
        EXPECT_EQ(b->exact_x, round_half_up(value(*n, kNpcX)) + 8);
        EXPECT_EQ(b->exact_y, round_half_up(value(*n, kNpcY)) + row.body_dy + 8);
        if (row.doubled) {
            EXPECT_EQ(b->get_scaled_width(), 2.0f * b->get_image_width());
            EXPECT_EQ(b->get_scaled_height(), 2.0f * b->get_image_height());
        }
        EXPECT_EQ(b->layer, &frames.layer(row.layer));
        if (row.animation != nullptr) {
            EXPECT_TRUE(b->is_animation(row.animation));
        }
        n->destroy();
        b->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(EnemySetUpTest, AFlyersMissingDataTokensReadAsZero) {
    Sprite* n = enemy(kBlockrockFlyer, 300, 300, 7);
    set_string(*n, kNpcStrData, "640,,9");
    tick(update_enemy_type_6, kBlockrockFlyer);
    Sprite* b = body(kFlyerList, 7);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(value(*b, kFlyerTargetX), 640.0);
    EXPECT_EQ(value(*b, kFlyerTargetY), 0.0);
    EXPECT_EQ(value(*b, kFlyerVariant), kFlyerHoming);
    EXPECT_EQ(value(*n, kNpcHealth), 9.0);
    EXPECT_EQ(value(*n, kNpcMaxHealth), 0.0);
    EXPECT_EQ(n->get_frame(), 2) << "the set-up shows its NPC on frame 2";
}

// The kind root needs its group; a living enemy of a type whose group is off
// stays placed, and the drivers leave the other types alone.
TEST_F(EnemySetUpTest, AKindRootRunsOnlyWhileItsGroupIsOn) {
    set_flag(frames, LevelFlag::kBlockrockDroppers, false);
    Sprite* dropper = enemy(kBlockrockDropper, 100, 100, 1);
    Sprite* walker = enemy(kBlockrockWalker, 200, 100, 2);
    tick(update_enemy_type_3, kBlockrockDropper);
    EXPECT_EQ(value(*dropper, kNpcSet), 1.0);
    EXPECT_EQ(value(*walker, kNpcSet), 1.0) << "not its type";
    set_flag(frames, LevelFlag::kBlockrockDroppers, true);
    tick(update_enemy_type_3, kBlockrockDropper);
    EXPECT_EQ(value(*dropper, kNpcSet), 2.0);
}

}  // namespace enemy_setup_test

namespace enemy_setup_test {

struct PlayRow {
    double type;
    void (*driver)(Frames&);
    int bodies;
};

// Each type with the shared enemy code running as in play, on a floor near
// the player: it lives on for two seconds, and once its health is gone the
// shared death and its dying step take the NPC and the body away.
TEST_F(EnemySetUpTest, InPlayEachTypeLivesOnItsFloorAndGoesWhenItDies) {
    const PlayRow rows[] = {
        {kBlockrockWalker, update_enemy_type_1, kWalkerBodyList},
        {kBlockrockCrawler, update_enemy_type_2, kCrawlerBodyList},
        {kBlockrockDropper, update_enemy_type_3, kDropperBodyList},
        {kBlockrockCharger, update_enemy_type_4, kChargerBodyList},
        {kBlockrockRoller, update_enemy_type_5, kRollerBodyList},
        {kBlockrockFlyer, update_enemy_type_6, kFlyerList},
    };
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    Sprite* floor = make(kObstacleList, 0, 0);
    floor->set_width(2560);
    floor->set_height(64);
    floor->set_position(floor->exact_x, floor->exact_y + (700 - floor->get_box_edge(1)));
    for (const PlayRow& row : rows) {
        SCOPED_TRACE(row.type);
        Sprite* n = enemy(row.type, 800, 680, row.type);
        set_value(*n, kNpcEnabled, 1);
        set_string(*n, kNpcStrData, "900,500,10,10,0");
        auto play_tick = [&] {
            update_enemy_sizes(frames);
            update_enemy_damage(frames);
            tick(row.driver, row.type);
        };
        for (int i = 0; i < 120; ++i) play_tick();
        ASSERT_EQ(frames.list(row.bodies).instance_count(), 1);
        EXPECT_GT(value(*n, kNpcHealth), 0.0);
        set_value(*n, kNpcHealth, 0);
        for (int i = 0; i < 600 && frames.list(row.bodies).instance_count() > 0; ++i) play_tick();
        EXPECT_EQ(frames.list(row.bodies).instance_count(), 0) << "the body went";
        for (int i = 0; i < 60 && live(kNpcList) > 0; ++i) play_tick();
        EXPECT_EQ(live(kNpcList), 0) << "the NPC went";
        frames.process_destroy_queue();
    }
}

}  // namespace enemy_setup_test
