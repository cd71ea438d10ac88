// The forest's surface crawler (type 22): the surface it finds, its walk
// turning back at walls and edges, its attack only on screen with the beam
// off its surface, and its touch.
#include <vector>

#include "game/definitions/values/object147.h"
#include "tests/game/events/forest/forest_enemy_fixture.h"

namespace {

class Crawler : public forest_enemy_test::ForestEnemyFixture {
public:
    // A crawler at (500, 500), its NPC sized as its set-up sizes it so that
    // scenery can be laid right against its box before it looks for it.
    Crawler() {
        npc = enemy(kShockwoodCrawler, 500, 500);
        npc->set_width(32);
        npc->set_height(32);
        left = npc->get_box_edge(0);
        top = npc->get_box_edge(1);
        right = npc->get_box_edge(2);
        bottom = npc->get_box_edge(3);
    }
    void set_up() {
        tick();
        body = body_of(kForestCrawlerBodyList, *npc);
    }
    void walking(double direction) {
        set_value(*body, kForestCrawlerState, kForestCrawlerWalking);
        set_value(*body, kForestCrawlerTimer, 30);
        set_value(*body, kForestCrawlerDirection, direction);
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The probes' table is the enemies' own (enemy_movement_test.cpp); here
// only that the set-up takes what it finds into the crawler's values.
TEST(CrawlerSurfaceTest, ItSetsUpOnTheSurfaceItFinds) {
    struct Case {
        const char* name;
        bool ceiling, right, left;
        double surface;
        float angle;
        double offset_x, offset_y;
    };
    const Case cases[] = {
        {"nothing: the floor", false, false, false, kSurfaceFloor, 0, 0, 0},
        {"a wall on the right", false, true, false, kSurfaceRightWall, 270, 16, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crawler f;
        if (c.ceiling) f.make_solid(f.left - 50, f.top - 100, f.right - f.left + 100, 100);
        if (c.right) f.make_solid(f.right, f.top - 50, 100, f.bottom - f.top + 100);
        if (c.left) f.make_solid(f.left - 100, f.top - 50, 100, f.bottom - f.top + 100);
        f.set_up();
        ASSERT_NE(f.body, nullptr);
        EXPECT_EQ(value(*f.body, kForestCrawlerSurface), c.surface);
        EXPECT_EQ(f.body->get_angle(), c.angle);
        EXPECT_EQ(value(*f.body, kForestCrawlerOffsetX), c.offset_x);
        EXPECT_EQ(value(*f.body, kForestCrawlerOffsetY), c.offset_y);
        EXPECT_EQ(f.npc->exact_x, 500.0) << "the probes leave it where it stood";
        EXPECT_EQ(f.npc->exact_y, 500.0);
        EXPECT_EQ(value(*f.npc, kNpcHealth), 25.0);
        EXPECT_EQ(string(*f.npc, kNpcStrWeaknesses), "1,1,1,1,1,1,0,1,0,1,1");
        EXPECT_NE(value(*f.body, kForestCrawlerDirection), 0.0) << "a direction of 0 becomes -1";
        EXPECT_EQ(value(*f.body, kForestCrawlerSpeed), 80.0);
    }
}

TEST(CrawlerWalkTest, ItWalksAlongItsFloorTurnsAtAnEdgeAfterItsStepAndAtAWallWithoutMoving) {
    struct Case {
        const char* name;
        double x, direction;
        bool wall_ahead;
        double moved, direction_after;
    };
    const Case cases[] = {
        {"on its floor", 500, 1, false, 80.0 / 60, 1},
        {"on its floor, left", 500, -1, false, -80.0 / 60, -1},
        {"where the floor ends ahead", 990, 1, false, 80.0 / 60, -1},
        {"against a wall", 500, 1, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crawler f;
        f.make_solid(0, f.bottom, 1000, 100);
        if (c.wall_ahead) f.make_solid(f.right + 2, f.top, 100, f.bottom - f.top);
        f.set_up();
        ASSERT_NE(f.body, nullptr);
        set_value(*f.npc, kNpcX, c.x);
        f.npc->set_x(c.x);
        f.walking(c.direction);
        if (c.wall_ahead) set_value(*f.body, kForestCrawlerSpeed, 280);  // a step of 5 pixels
        f.tick();
        EXPECT_NEAR(value(*f.npc, kNpcX), c.x + c.moved, 1e-9);
        EXPECT_EQ(value(*f.npc, kNpcY), 500.0) << "along its floor only";
        EXPECT_EQ(value(*f.body, kForestCrawlerDirection), c.direction_after);
    }
}

// A rest ends at 10 in a walk of 10 to 80 the way it draws; a walk ends at
// 0 in a rest from 5 down to 40 less; each draw here at its top.
TEST(CrawlerWalkTest, ARestEndsInAWalkOfADrawnLengthAndWayAndAWalkInADrawnRest) {
    Crawler f;
    f.make_solid(0, f.bottom, 1000, 100);
    f.set_up();
    ASSERT_NE(f.body, nullptr);
    set_value(*f.body, kForestCrawlerState, kForestCrawlerResting);
    set_value(*f.body, kForestCrawlerTimer, 9.5);
    set_value(*f.body, kForestCrawlerDirection, -1);
    random_seed = level_frame::seed_for({{71, 70}, {2, 1}});
    f.tick();
    EXPECT_EQ(value(*f.body, kForestCrawlerState), kForestCrawlerWalking);
    EXPECT_TRUE(f.body->is_animation("Walk"));
    EXPECT_EQ(value(*f.body, kForestCrawlerDirection), 1.0) << "a draw of 1: right";
    EXPECT_NEAR(value(*f.body, kForestCrawlerTimer), 10 + 70 - 0.5, 1e-9) << "and walked its first step";
    set_value(*f.body, kForestCrawlerTimer, 0.5);
    random_seed = level_frame::seed_for({{41, 40}});
    f.tick();
    EXPECT_EQ(value(*f.body, kForestCrawlerState), kForestCrawlerResting);
    EXPECT_TRUE(f.body->is_animation("Default"));
    EXPECT_EQ(value(*f.body, kForestCrawlerTimer), 5.0 - 40);
}

TEST(CrawlerAttackTest, ItsAttackTimerRunsOnlyOnScreen) {
    Crawler f;
    f.set_up();
    set_value(*f.body, kForestCrawlerAttack, 49.5);
    set_value(*f.npc, kNpcOnScreen, 0);
    for (int t = 0; t < 10; ++t) f.tick();
    EXPECT_EQ(value(*f.body, kForestCrawlerAttack), 49.5) << "stands still off screen";
    set_value(*f.npc, kNpcOnScreen, 1);
    enemy_test::Ears ears(f.frames);
    random_seed = level_frame::seed_for({{150, 149}});
    f.tick();
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{65, 2.101, -9}})) << "its draw at the top: the lowest rate";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}))
        << "heard from its body";
    // The shock's two flashes on its body, on the sprites' layer: a wide one
    // at frame 12 fading fast, and a small one at frame 7 growing as it fades.
    const std::vector<Sprite*> flashes = level_frame::live_instances(f.frames, kEffectsList, [](const Sprite&) { return true; });
    ASSERT_EQ(flashes.size(), 2u);
    const struct {
        int frame;
        double resize, sub_opacity;
    } looks[] = {{12, 0, 1600}, {7, 1600, 600}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Sprite& e = *flashes[i];
        EXPECT_EQ(e.exact_x, f.body->exact_x);
        EXPECT_EQ(e.exact_y, f.body->exact_y);
        EXPECT_EQ(layer_index_of(e), kLayerSprites);
        EXPECT_EQ(e.get_frame(), looks[i].frame);
        EXPECT_EQ(value(e, kEffectsResize), looks[i].resize);
        EXPECT_EQ(value(e, kEffectsSubOpacity), looks[i].sub_opacity);
    }
    EXPECT_FLOAT_EQ(flashes[1]->get_scaled_width(), 0.2f * flashes[0]->get_scaled_width()) << "a fifth of the image";
    EXPECT_FLOAT_EQ(flashes[1]->get_scaled_height(), 0.2f * flashes[0]->get_scaled_height());
    EXPECT_EQ(value(*f.body, kForestCrawlerState), kForestCrawlerAttacking);
    EXPECT_EQ(value(*f.body, kForestCrawlerAttack), 1.0) << "its first attacking tick";
    EXPECT_TRUE(f.body->is_animation("Shock"));
}

TEST(CrawlerAttackTest, TheBeamFliesStraightOffItsSurfaceAndTheNextWaitFollowsTheDifficulty) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        Crawler f;
        set_global(f.frames, kGlobalDifficulty, difficulty);
        // The set-up's way r(2), first wait r(50) and first rest r(21), all
        // at their tops: right, -20 - 49 and 5 - 20.
        random_seed = level_frame::seed_for({{2, 1}, {50, 49}, {21, 20}});
        f.set_up();
        EXPECT_EQ(value(*f.body, kForestCrawlerDirection), 1.0);
        EXPECT_EQ(value(*f.body, kForestCrawlerAttack), -69.0);
        EXPECT_EQ(value(*f.body, kForestCrawlerTimer), -15.0);
        set_value(*f.body, kForestCrawlerState, kForestCrawlerAttacking);
        set_value(*f.body, kForestCrawlerAttack, 74.5);
        enemy_test::Ears ears(f.frames);
        f.tick();
        EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{65, 1.2, -8}})) << "the beam";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}));
        EXPECT_EQ(value(*f.body, kForestCrawlerAttack), 85.0);
        const int beams = f.count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue12) == 1; });
        ASSERT_EQ(beams, 1);
        each_instance(f.frames, kRandomsList, [&](const Sprite& r) {
            EXPECT_EQ(value(r, kRandomsType), kEmitterType);
            EXPECT_EQ(value(r, kRandomsValue2), 13.0);
            // From the middle of its body's box on the front layer, a beam
            // of 10 across at its damage's kind 0, turning by 20.
            EXPECT_EQ(r.exact_x, box_centre_x(*f.body));
            EXPECT_EQ(r.exact_y, box_centre_y(*f.body));
            EXPECT_EQ(layer_index_of(r), kLayerFront);
            EXPECT_EQ(value(r, kRandomsValue4), 10.0);
            EXPECT_EQ(value(r, kRandomsDirectional), 20.0);
            EXPECT_EQ(value(r, kRandomsDamageType), 0.0);
            EXPECT_NEAR(value(r, kRandomsValue6), 500, 1e-9);
            EXPECT_NEAR(value(r, kRandomsValue7), 500 - 320.0, 1e-9) << "320 up off its floor";
        });
        set_value(*f.body, kForestCrawlerAttack, 129.5);
        const int draw = difficulty > 0 ? 20 : 50;
        random_seed = level_frame::seed_for({{draw, draw - 1}, {21, 20}});  // both at their tops
        f.tick();
        EXPECT_EQ(value(*f.body, kForestCrawlerState), kForestCrawlerResting);
        EXPECT_EQ(value(*f.body, kForestCrawlerAttack), -20.0 - (draw - 1)) << "the next wait";
        EXPECT_EQ(value(*f.body, kForestCrawlerTimer), 5.0 - 20) << "the first rest";
    }
}

TEST(CrawlerTouchTest, ItHitsThePlayerWithin24PixelsOfItsMiddle) {
    struct Case {
        double player_x;
        int hits;
    };
    for (const Case& c : {Case{524, 1}, Case{476, 1}, Case{525, 0}}) {
        SCOPED_TRACE(c.player_x);
        Crawler f;
        f.set_up();
        f.player->set_position(c.player_x, 510);
        f.tick();
        EXPECT_EQ(f.player_hits(), c.hits);
    }
}

// Three crawlers at once, each pass finding each body's own NPC: only the
// bodies of the NPCs on screen count to their attack, and each body is
// placed on its own NPC.
TEST(CrawlerCrowdTest, EachBodyCountsAndIsPlacedByItsOwnNpc) {
    Crawler f;
    const std::vector<Sprite*> npcs = {f.npc, f.enemy(kShockwoodCrawler, 800, 400), f.enemy(kShockwoodCrawler, 1100, 300)};
    f.tick();
    std::vector<Sprite*> bodies;
    for (Sprite* n : npcs) {
        bodies.push_back(f.body_of(kForestCrawlerBodyList, *n));
        ASSERT_NE(bodies.back(), nullptr);
    }
    const double on_screen[] = {0, 1, 0};
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        set_value(*bodies[i], kForestCrawlerAttack, 49.5);
        set_value(*npcs[i], kNpcOnScreen, on_screen[i]);
    }
    f.tick();
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        SCOPED_TRACE(i);
        const Sprite& b = *bodies[i];
        EXPECT_EQ(value(b, kForestCrawlerState) == kForestCrawlerAttacking, on_screen[i] == 1);
        EXPECT_EQ(b.exact_x, value(*npcs[i], kNpcX) + value(b, kForestCrawlerOffsetX));
        EXPECT_EQ(b.exact_y, value(*npcs[i], kNpcY) + value(b, kForestCrawlerOffsetY));
    }
}

}  // namespace
