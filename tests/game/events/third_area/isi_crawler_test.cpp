// The rider and crawler (kind 14): its group's flag, who can be stomped,
// the crawl's turns at the end of its surface and at scenery, and the
// crawler's touch.
#include <cmath>
#include <vector>

#include "tests/game/events/third_area/third_area_fixture.h"

namespace {

class Crawler : public third_area_test::ThirdAreaFixture {
public:
    // A floor from x 100 to 1000 whose top is at y 500, a crawler resting on
    // it (a pixel above) at x, set up.
    explicit Crawler(double x = 500, float angle = 0) {
        make_solid(100, 500, 900, 100);
        player->set_position(3000, 500);
        npc = enemy(kIsiCrawler, x, 499, kCrawlerVariant);
        npc->set_angle(angle);
        tick();
        tick();
        // The size the shared enemy size handling gives it.
        npc->set_width(40);
        npc->set_height(40);
        body = body_of(kSlimeSpriteList, kSlimeOwner, *npc);
    }
    // Crawling, with no random action due.
    void crawling() {
        set_value(*body, kSlimeCrawling, 1);
        set_value(*body, kSlimeCrawlClock, -10);
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

class CrawlerTest : public Crawler, public ::testing::Test {};

TEST_F(CrawlerTest, NothingOfTheKindRunsWhileItsFlagIsClearNotEvenTheRemoval) {
    ASSERT_NE(body, nullptr);
    Sprite* fresh = enemy(kIsiCrawler, 300, 499, kCrawlerVariant);
    set_value(*npc, kNpcHealth, 0);
    set_value(*npc, kNpcVulnerable, -110);
    set_flag(frames, LevelFlag::kIsiCrawlers, false);
    tick();
    EXPECT_EQ(value(*fresh, kNpcSet), 1.0);
    EXPECT_FALSE(is_destroyed(*body));
    set_flag(frames, LevelFlag::kIsiCrawlers, true);
    tick();
    EXPECT_EQ(value(*fresh, kNpcSet), 2.0);
    EXPECT_TRUE(is_destroyed(*body));
}

// Once its clock is up a crawler rolls r(250): 50 turns it, 100 starts or
// stops its crawl, each then waiting from -50; any other roll stays on its
// clock.
TEST(CrawlerRollTest, ARollOf50TurnsItAnd100StartsItsCrawl) {
    struct Case {
        int roll;
        double clock, direction, crawling;
    };
    for (const Case& c : {Case{249, 249, 1, 0}, Case{50, -50, -1, 0}, Case{100, -50, 1, 1}}) {
        SCOPED_TRACE(c.roll);
        Crawler f;
        ASSERT_NE(f.body, nullptr);
        set_value(*f.body, kSlimeCrawlClock, 0);
        set_value(*f.npc, kNpcDirection, 1);
        random_seed = level_frame::seed_for({{250, c.roll}});
        f.tick();
        EXPECT_EQ(value(*f.body, kSlimeCrawlClock), c.clock);
        EXPECT_EQ(value(*f.npc, kNpcDirection), c.direction);
        EXPECT_EQ(value(*f.body, kSlimeCrawling), c.crawling);
    }
}

TEST(CrawlerSetUpTest, OnlyACrawlerOnAFloorCanBeStomped) {
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(angle);
        Crawler f(500, angle);
        ASSERT_NE(f.body, nullptr);
        EXPECT_EQ(value(*f.npc, kNpcStompable), angle == 0 ? kStompableYes : 0.0);
        EXPECT_EQ(f.body->get_angle(), angle);
        EXPECT_EQ(value(*f.npc, kNpcHealth), 200.0);
        EXPECT_EQ(value(*f.body, kSlimeCrawling), 0.0) << "a new crawler rests";
    }
}

// Its probe looks its length of 40 ahead along its surface and 8 into it:
// the rows in pairs sit either side of where the probe leaves the surface,
// on the floor at its right end and below it, and on the floor's right
// face (turned 90) climbing to its top and off the face.
TEST(CrawlerCrawlTest, ItTurnsBackAtTheEndOfItsSurfaceBeforeSteppingOff) {
    struct Case {
        const char* name;
        double x, y;
        float angle;
        double direction, turned;
    };
    const Case cases[] = {
        {"on its surface", 900, 499, 0, 1, 1},
        {"at its right end", 980.4, 499, 0, 1, -1},
        {"its probe just on the right end", 979.25, 499, 0, 1, 1},
        {"its probe just past the right end", 979.5, 499, 0, 1, -1},
        {"on its surface, going left", 200, 499, 0, -1, -1},
        {"at its left end", 119.6, 499, 0, -1, 1},
        {"7.5 above its surface", 900, 492.5, 0, 1, 1},
        {"7.75 above its surface", 900, 492.25, 0, 1, -1},
        {"climbing, its probe just below the top", 1003, 519.5, 90, -1, -1},
        {"climbing, its probe just over the top", 1003, 519.25, 90, -1, 1},
        {"7.25 off the face", 1007.25, 550, 90, -1, -1},
        {"7.5 off the face", 1007.5, 550, 90, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crawler f(500, c.angle);
        ASSERT_NE(f.body, nullptr);
        set_value(*f.npc, kNpcDirection, c.direction);
        f.npc->set_position(c.x, c.y);
        f.crawling();
        f.tick();
        EXPECT_EQ(value(*f.npc, kNpcDirection), c.turned);
        const double step = c.turned * 10.0 / 60;
        EXPECT_NEAR(f.npc->exact_x, c.x + step * std::cos(c.angle / kDegreesPerRadian), 1e-9) << "stepped the new way";
        EXPECT_NEAR(f.npc->exact_y, c.y + step * std::sin(c.angle / kDegreesPerRadian), 1e-9);
        EXPECT_EQ(value(*f.npc, kNpcX), f.npc->exact_x);
    }
}

TEST_F(CrawlerTest, AStepIntoSceneryIsPutBackAndTurnsItInTheSameTick) {
    ASSERT_NE(body, nullptr);
    make_solid(520, 300, 50, 200);
    set_value(*npc, kNpcDirection, 1);
    npc->set_position(500.4, 499);
    crawling();
    tick();
    EXPECT_NEAR(npc->exact_x, 500.4, 1e-9);
    EXPECT_EQ(value(*npc, kNpcDirection), -1.0);
    EXPECT_EQ(body->exact_x, 500.0) << "the body on its NPC's rounded place";
    EXPECT_EQ(body->exact_y, 499.0);
    crawling();
    tick();
    EXPECT_NEAR(npc->exact_x, 500.4 - 10.0 / 60, 1e-9) << "off the other way";
}

TEST(CrawlerTouchTest, ItHurtsOnlyOnScreenUnstompedAliveAndNotInvincibleOrARider) {
    struct Case {
        const char* name;
        double onscreen, stompable, health, invincible, variable;
        bool hurts;
    };
    const Case cases[] = {
        {"crawler", 1, 1, 200, 0, kCrawlerVariant, true},
        {"on a wall", 1, 0, 200, 0, kCrawlerVariant, true},
        {"off screen", 0, 1, 200, 0, kCrawlerVariant, false},
        {"stomped", 1, kStompedByFall, 200, 0, kCrawlerVariant, false},
        {"dead", 1, 1, 0, 0, kCrawlerVariant, false},
        {"player invincible", 1, 1, 200, 10, kCrawlerVariant, false},
        {"a rider", 1, 1, 60, 0, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crawler f;
        ASSERT_NE(f.body, nullptr);
        f.onto_player(*f.npc);
        set_value(*f.npc, kNpcOnScreen, c.onscreen);
        set_value(*f.npc, kNpcStompable, c.stompable);
        set_value(*f.npc, kNpcHealth, c.health);
        set_value(*f.npc, kNpcVariable, c.variable);
        set_value(*f.player, kMotherInvincible, c.invincible);
        f.tick();
        EXPECT_EQ(f.player_hits(), c.hurts ? 1 : 0);
        if (c.hurts) {
            const Sprite* box = first_instance_where(f.frames, kRandomsList, value_equals(kRandomsValue3, kHitPlayer));
            EXPECT_EQ(value(*box, kRandomsValue2), 10.0);
        }
    }
}

TEST_F(CrawlerTest, AStompStopsItAndItsTouchWaitsFiftyTicksAfterTheStomp) {
    ASSERT_NE(body, nullptr);
    onto_player(*npc);
    set_value(*npc, kNpcOnScreen, 1);
    crawling();
    set_value(*npc, kNpcStompable, kStompedByFall);
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_EQ(value(*body, kSlimeCrawling), 0.0);
    EXPECT_EQ(value(*body, kSlimeContactCooldown), 49.0) << "held at 50 while the stomp lasts";
    EXPECT_EQ(player_hits(), 0);
    set_value(*npc, kNpcStompable, kStompableYes);
    int ticks = 0;
    while (player_hits() == 0 && ticks < 60) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 49);
}

// Three crawlers at the player at once, each looking up its own body: the
// one whose body's contact cooldown still runs alone does not hurt.
TEST(CrawlerCrowdTest, EachTouchWaitsOnlyForItsOwnBodysCooldown) {
    Crawler f;
    const std::vector<Sprite*> npcs = {f.npc, f.enemy(kIsiCrawler, 300, 499, kCrawlerVariant),
                                       f.enemy(kIsiCrawler, 700, 499, kCrawlerVariant)};
    f.tick();
    std::vector<Sprite*> bodies;
    for (Sprite* n : npcs) {
        n->set_width(40);
        n->set_height(40);
        bodies.push_back(f.body_of(kSlimeSpriteList, kSlimeOwner, *n));
        ASSERT_NE(bodies.back(), nullptr);
    }
    const double cooldown[] = {0, 0, 30};
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        f.onto_player(*npcs[i]);
        set_value(*npcs[i], kNpcOnScreen, 1);
        set_value(*bodies[i], kSlimeContactCooldown, cooldown[i]);
    }
    f.tick();
    EXPECT_EQ(f.player_hits(), 2);
    set_value(*bodies[0], kSlimeContactCooldown, 30);
    set_value(*bodies[1], kSlimeContactCooldown, 30);
    f.tick();
    EXPECT_EQ(f.player_hits(), 2) << "none more while every cooldown runs";
}

}  // namespace
