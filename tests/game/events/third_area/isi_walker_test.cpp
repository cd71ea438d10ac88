// The walker (kind 13) and its rider: turning at ledges and walls, the one
// rider it makes, the hurt sequence the rider's hurt window holds, and the
// walker's death with its rider.
#include <cmath>
#include <vector>

#include "support/work_deadline.h"
#include "tests/game/events/third_area/third_area_fixture.h"

namespace {

class Walker : public third_area_test::ThirdAreaFixture {
public:
    // A floor from x 0 to 1000 whose top is at y 500, the walker on it.
    Walker() {
        make_solid(0, 500, 1000, 100);
        player->set_position(3000, 500);
        set_global(frames, kGlobalIdCounter, 40);
        npc = enemy(kIsiWalker, 500, 500);
        tick();
        tick();
        body = body_of(kPatrolBodyList, kPatrolBodyOwner, *npc);
        rider = first_instance_where(frames, kNpcList, value_equals(kNpcType, kIsiCrawler));
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
    Sprite* rider = nullptr;
};

class WalkerTest : public Walker, public ::testing::Test {};

TEST_F(WalkerTest, ItMakesExactlyOneRiderNumberedFromTheRunningId) {
    ASSERT_NE(rider, nullptr);
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_EQ(count(kNpcList, value_equals(kNpcType, kIsiCrawler)), 1);
    EXPECT_EQ(value(*rider, kNpcId), 41.0);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 41.0);
    EXPECT_EQ(value(*rider, kNpcVariable), value(*npc, kNpcId));
    EXPECT_EQ(value(*npc, kNpcSet), 3.0);
    EXPECT_EQ(value(*rider, kNpcHealth), 60.0) << "set up on the tick after";
    EXPECT_EQ(layer_index_of(*rider), kLayerSprites);
    EXPECT_EQ(body->exact_x, std::floor(value(*npc, kNpcX) + 0.5)) << "the body on its NPC's rounded place";
    EXPECT_EQ(body->exact_y, std::floor(value(*npc, kNpcY) + 0.5));
    // It sits 8 pixels behind image point 0 of the walker's body.
    EXPECT_EQ(rider->exact_x, body->get_image_point_x(0) - 8);
    EXPECT_EQ(rider->exact_y, body->get_image_point_y(0));
}

// Its probe, 8 wide, looks 64 ahead (half its width and its own width of
// 60): from 939.5 the probe's rounded left edge is past the floor's end at
// 1000.
TEST(WalkerLedgeTest, AtALedgeItTurnsRoundAndStaysWhereItStood) {
    const struct {
        double x;
        bool ledge;
    } cases[] = {{500.25, false}, {939.25, false}, {939.5, true}, {955.25, true}};
    for (const auto& [x, ledge] : cases) {
        SCOPED_TRACE(x);
        Walker f;
        ASSERT_NE(f.body, nullptr);
        f.npc->set_position(x, 500);
        f.tick();
        EXPECT_EQ(value(*f.npc, kNpcDirection), ledge ? -1.0 : 1.0);
        EXPECT_EQ(f.body->is_animation("Turn"), ledge);
        EXPECT_NEAR(f.npc->exact_x, x, 1e-9);
        EXPECT_NEAR(f.npc->exact_y, 500, 1e-9);
        EXPECT_EQ(f.npc->get_scaled_width(), 60.0f);
    }
}

TEST(WalkerWallTest, AtAWallItTurnsWhenCalmAndStopsWhenAlert) {
    for (bool alert : {false, true}) {
        SCOPED_TRACE(alert);
        Walker f;
        ASSERT_NE(f.body, nullptr);
        f.player->set_position(600, 500);
        set_value(*f.npc, kNpcFindPlayer, alert ? kFindPlayerSeen : kFindPlayerAsked);
        set_value(*f.body, kPatrolBodyAlert, alert ? 1 : 0);
        set_value(*f.npc, kNpcColliding, 1);
        f.tick();
        EXPECT_EQ(value(*f.npc, kNpcDirection), alert ? 1.0 : -1.0);
        EXPECT_EQ(value(*f.npc, kNpcMoving), 0.0);
        EXPECT_EQ(value(*f.npc, kNpcMaxSpeed), alert ? 200.0 : 80.0);
        EXPECT_TRUE(f.body->is_animation(alert ? "Default" : "Turn"));
    }
}

TEST_F(WalkerTest, TheRidersHurtWindowHoldsTheWalkersHurtAndItsSoundsFireOnce) {
    level_frame::TestSoundBank sounds;
    sounds.add_sound(50);
    sounds.add_sound(38);
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    ASSERT_NE(rider, nullptr);
    tick();
    set_value(*rider, kNpcVulnerable, -12);
    tick();
    EXPECT_EQ(value(*body, kPatrolBodyState), kPatrolHurt);
    EXPECT_EQ(value(*body, kPatrolBodyTimer), 0.0);
    EXPECT_EQ(value(*body, kPatrolBodyCooldown), 20.0);
    // The cry's rate (1000 + r(200)) / 1000 at the top of its draw.
    random_seed = level_frame::seed_for({{200, 199}});
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(50), (level_frame::TestSoundBank::Heard{50, 4, -3}));
    const level_frame::TestSoundBank::Heard cry = level_frame::TestSoundBank::heard(38);
    EXPECT_EQ(cry.sound, 38);
    EXPECT_EQ(cry.volume_db, -4.5);
    EXPECT_EQ(cry.rate, 1.199) << cry << ": (1000 + r(200)) / 1000";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(50), sound_pan(frames, npc->exact_x)) << "the hurt from the walker's place, not its shake";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(38), sound_pan(frames, npc->exact_x)) << "the cry from the walker";
    EXPECT_EQ(value(*npc, kNpcVulnerable), -10.0);
    EXPECT_TRUE(body->is_animation("Hurt"));
    EXPECT_EQ(body->blend_color.g, 0) << "the walker's picture flashes red in its hurt window";
    EXPECT_EQ(body->blend_color.r, 255);
    level_frame::TestSoundBank::reset_channels();
    tick();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(50), -1) << "held at the start, no second time";
    set_value(*rider, kNpcVulnerable, -1);
    tick();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(50), -1);
    EXPECT_EQ(value(*body, kPatrolBodyTimer), 2.0) << "counting on from the start";
    EXPECT_TRUE(body->is_animation("Hurt"));
}

TEST_F(WalkerTest, ARemovedDeadRiderKillsTheWalkerOnTheNextTick) {
    ASSERT_NE(rider, nullptr);
    tick();
    Sprite* rider_body = body_of(kSlimeSpriteList, kSlimeOwner, *rider);
    ASSERT_NE(rider_body, nullptr);
    set_value(*rider, kNpcHealth, 0);
    set_value(*rider, kNpcVulnerable, -110);
    tick();
    EXPECT_TRUE(is_destroyed(*rider_body));
    EXPECT_EQ(value(*body, kPatrolBodyRiderDead), 1.0);
    EXPECT_EQ(value(*npc, kNpcHealth), 2.0);
    tick();
    EXPECT_EQ(value(*npc, kNpcHealth), 0.0);
}

TEST_F(WalkerTest, ItsTouchHurtsUnlessItsCooldownRunsOrTheStompedWalkerShakes) {
    struct Case {
        const char* name;
        double cooldown, state, move;
        int hits;
    };
    const Case cases[] = {
        {"walking", 0, kPatrolWalking, 0, 1},
        {"cooling down", 5, kPatrolWalking, 0, 0},
        {"shaking, pounded", 0, kPatrolShaking, kStateGroundPound, 0},
        {"shaking, stomped", 0, kPatrolShaking, kStateStompBounce, 0},
        {"shaking, touched", 0, kPatrolShaking, 0, 1},
        {"walking, pounded", 0, kPatrolWalking, kStateGroundPound, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker f;
        ASSERT_NE(f.body, nullptr);
        f.onto_player(*f.npc);
        set_value(*f.body, kPatrolBodyCooldown, c.cooldown);
        set_value(*f.body, kPatrolBodyState, c.state);
        set_value(*f.player, kMotherMove1, c.move);
        f.tick();
        const int hits = f.count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 18; });
        EXPECT_EQ(hits, c.hits);
        // Through a box 32 by 32.
        each_instance(f.frames, kRandomsList, [](const Sprite& r) {
            if (value(r, kRandomsValue2) != 18) return;
            EXPECT_EQ(r.get_scaled_width(), 32);
            EXPECT_EQ(r.get_scaled_height(), 32);
        });
    }
}

// A hit box over the walker or off it, of each kind, on a walker walking
// or hurt: only a hit box that can hit enemies, over it, shakes a walker
// that is not hurt, and stops it.
TEST(WalkerShakeTest, OnlyAHitBoxForEnemiesOverItShakesAWalkerThatIsNotHurt) {
    struct Case {
        const char* name;
        double type, aimed_at;
        bool over;
        double state;
        bool shakes;
    };
    const Case cases[] = {
        {"a hit box for all, over it", kHitBoxType, kHitAll, true, kPatrolWalking, true},
        {"a hit box for enemies, over it", kHitBoxType, 0, true, kPatrolWalking, true},
        {"a hit box for the player, over it", kHitBoxType, kHitPlayer, true, kPatrolWalking, false},
        {"another kind of box, over it", 1, kHitAll, true, kPatrolWalking, false},
        {"a hit box for all, off it", kHitBoxType, kHitAll, false, kPatrolWalking, false},
        {"a hit box for all, over it hurt", kHitBoxType, kHitAll, true, kPatrolHurt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker f;
        ASSERT_NE(f.body, nullptr);
        set_value(*f.npc, kNpcSpeed, 50);
        set_value(*f.body, kPatrolBodyState, c.state);
        Sprite* box = f.add(static_cast<Sprite*>(create_Randoms(0, 0)), 2);
        box->set_width(16);
        box->set_height(16);
        box->set_position(c.over ? f.npc->exact_x : f.npc->exact_x + 400, f.npc->exact_y - 16);
        set_value(*box, kRandomsType, c.type);
        set_value(*box, kRandomsValue3, c.aimed_at);
        f.tick();
        EXPECT_EQ(value(*f.body, kPatrolBodyState), c.shakes ? kPatrolShaking : c.state);
        EXPECT_EQ(f.body->is_animation("Shake"), c.shakes);
        if (c.shakes) {
            EXPECT_EQ(value(*f.npc, kNpcSpeed), 0.0);
            EXPECT_EQ(value(*f.npc, kNpcMoving), 0.0);
        }
    }
}

}  // namespace

namespace {

// Three walkers at once, each rider finding its own walker's body among
// them: each sits on its own walker's back but the stomped one, which stays
// where it is.
TEST(WalkerCrowdTest, EachRiderRidesItsOwnWalkerUnlessStomped) {
    Walker f;
    const std::vector<Sprite*> walkers = {f.npc, f.enemy(kIsiWalker, 200, 500), f.enemy(kIsiWalker, 800, 500)};
    for (int t = 0; t < 3; ++t) f.tick();
    std::vector<Sprite*> bodies;
    std::vector<Sprite*> riders;
    for (Sprite* w : walkers) {
        bodies.push_back(f.body_of(kPatrolBodyList, kPatrolBodyOwner, *w));
        riders.push_back(first_instance_where(f.frames, kNpcList, [&](const Sprite& n) {
            return value(n, kNpcType) == kIsiCrawler && value(n, kNpcVariable) == value(*w, kNpcId);
        }));
        ASSERT_NE(bodies.back(), nullptr);
        ASSERT_NE(riders.back(), nullptr);
    }
    set_value(*riders[1], kNpcStompable, kStompedByFall);
    riders[1]->set_position(50, 50);
    f.tick();
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 1) {
            EXPECT_EQ(riders[i]->exact_x, 50.0);
            EXPECT_EQ(riders[i]->exact_y, 50.0);
            continue;
        }
        const double behind = bodies[i]->get_scaled_width() < 0 ? -8 : 8;
        EXPECT_EQ(riders[i]->exact_x, bodies[i]->get_image_point_x(0) - behind);
        EXPECT_EQ(riders[i]->exact_y, bodies[i]->get_image_point_y(0));
    }
}

// Walkers round the player among the hit boxes aimed at it: each body
// narrowed the NPCs for each box, copying the whole NPC list (2,000 bodies
// by 3,000 boxes by 4,000 NPCs with their riders: some 13 s); the boxes
// that cannot shake a walker are passed over at once, and the tick ends
// well under the bound.
TEST(WalkerRoomTest, WalkersAmongHitBoxesAimedAtThePlayerEndTheirTick) {
    constexpr int kWalkers = 2000;
    constexpr int kBoxes = 3000;
    Walker f;
    for (int i = 1; i < kWalkers; ++i) f.enemy(kIsiWalker, 500, 500);
    f.tick();
    f.tick();
    for (int i = 0; i < kBoxes; ++i) {
        Sprite* box = f.add(static_cast<Sprite*>(create_Randoms(0, 0)), 2);
        box->set_width(64);
        box->set_height(64);
        box->set_position(500, 470);
        set_value(*box, kRandomsValue3, kHitPlayer);
    }
    work_deadline::ends_in_time([&] { f.tick(); });
    EXPECT_EQ(f.count(kPatrolBodyList, [](const Sprite& b) { return value(b, kPatrolBodyState) == kPatrolShaking; }),
              0);
}

// Three walkers at once, each body noticing and shaking by its own owners
// alone: the player is within sight of the first two but only the first has
// seen it, and a wrench swing over the second shakes it and stops it while
// the others walk on.
TEST(WalkerCrowdTest, EachWalkerNoticesAndShakesByItsOwnOwnersAlone) {
    Walker f;
    const std::vector<Sprite*> walkers = {f.enemy(kIsiWalker, 200, 500), f.npc, f.enemy(kIsiWalker, 800, 500)};
    for (int t = 0; t < 3; ++t) f.tick();
    std::vector<Sprite*> bodies;
    for (Sprite* w : walkers) {
        bodies.push_back(f.body_of(kPatrolBodyList, kPatrolBodyOwner, *w));
        ASSERT_NE(bodies.back(), nullptr);
        set_value(*w, kNpcSpeed, 50);
    }
    f.player->set_position(200, 500);
    set_value(*walkers[0], kNpcFindPlayer, kFindPlayerSeen);
    set_value(*walkers[2], kNpcFindPlayer, kFindPlayerSeen);
    // A wrench swing's box, which can hit enemies, over the second.
    Sprite* swing = f.add(create_Randoms(468, 438), 2);
    swing->set_width(64);
    swing->set_height(64);
    set_value(*swing, kRandomsValue6, 102);
    f.tick();
    const struct {
        double alert, state, speed;
    } expected[] = {{1, kPatrolWalking, 50}, {0, kPatrolShaking, 0}, {0, kPatrolWalking, 50}};
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*bodies[i], kPatrolBodyAlert), expected[i].alert);
        EXPECT_EQ(value(*bodies[i], kPatrolBodyState), expected[i].state);
        EXPECT_EQ(bodies[i]->is_animation("Shake"), expected[i].state == kPatrolShaking);
        EXPECT_EQ(value(*walkers[i], kNpcSpeed), expected[i].speed);
    }
}

// A room full of walkers, each with its body and its rider: every body
// takes its rider by one pass over the walkers' bodies, so a tick costs the
// square of the room at most, not its cube. 3,000 walkers (each rider's
// body paired by a walk from the head of the bodies' selection: 40 s a
// tick) play a tick in well under the bound, each rider on its own
// walker's back.
TEST(WalkerRoomTest, ARoomFullOfWalkersPlaysEachTickInBoundedTime) {
    constexpr int kWalkers = 3000;
    Walker f;
    for (int i = 1; i < kWalkers; ++i) f.enemy(kIsiWalker, 500, 500);
    f.tick();
    f.tick();
    work_deadline::ends_in_time([&] { f.tick(); });
    EXPECT_EQ(f.count(kNpcList, value_equals(kNpcType, kIsiCrawler)), kWalkers);
    EXPECT_EQ(f.rider->exact_x, f.body->get_image_point_x(0) - 8);
    EXPECT_EQ(f.rider->exact_y, f.body->get_image_point_y(0));
}

}  // namespace
