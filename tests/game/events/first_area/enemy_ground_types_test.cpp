/*
 * Runs the update routines of three ground enemies (crawler, dropper and roller) a tick at a time
 * and compares what they leave behind. A test places an NPC, ticks once or twice so that it gets
 * its body sprite, sets values on the two to reach one moment of their behaviour, then ticks again
 * and checks both. The set-up ticks must come first, because the body they make holds most of the
 * values a test sets. Random results are foreseen through the shared random_seed: seed it, make
 * the same draws in the same order, seed it again and tick. Sounds and their pans are recorded by
 * the fixture's sound bank and read after the tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"

namespace enemy_ground_types_test {

using first_area_test::EnemyFixture;

// The side of an object on which solid_touching puts its block. The order is free: these are not
// the indices of get_box_edge, which counts left 0, top 1, right 2, bottom 3.
enum Side { kAbove, kRight, kLeft, kBelow };

// The frame, the player and the helpers come from EnemyFixture; this class adds what enemies on
// solid ground need. GoogleTest builds a new one for each test, so blocks and enemies left by one
// test are not seen by the next.
class GroundTypesTest : public ::testing::Test, public EnemyFixture {
protected:
    // Both steps have to be done before the first tick. The sound numbers are those the tests
    // expect: 18 for a dropper letting go, 28 for its thuds, 29 for a roller's jolt, 43 and 44 for
    // its blast and setting off. A test that expects another number must add it here.
    GroundTypesTest() {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        sounds_.hear(frames, {18, 28, 29, 43, 44});
    }
    // The sounds of one tick of the driver, in the order started.
    level_frame::Sounds heard_in(void (*driver)(Frames&), double type) {
        // The base class must be named: this overload hides the inherited heard_in, so a plain
        // call would find just the one with two parameters and not compile.
        return EnemyFixture::heard_in([&] { tick(driver, type); });
    }
    // The pans are read through the static TestSoundBank::pans(), not through this member, so they
    // have to be compared before another recorded tick replaces them.
    level_frame::TestSoundBank sounds_;
    // A solid block touching the object's box on that side, without
    // overlapping it.
    Sprite* solid_touching(const FrameObject& object, Side side) {
        // Made at (0, 0) and sized before its edges are read, because the distance from its
        // position to its edges depends on its size.
        Sprite* s = make(kObstacleList, 0, 0);
        s->set_width(64);
        s->set_height(64);
        // How far the block's left and top edges lie from its position. Taking this off a wanted
        // edge gives the position to set: if the position were the block's middle, dx0 would be
        // -32, and a left edge at 100 would need x = 132.
        const int dx0 = s->get_box_edge(0) - static_cast<int>(s->exact_x);
        const int dy0 = s->get_box_edge(1) - static_cast<int>(s->exact_y);
        double left = object.get_box_edge(0);
        double top = object.get_box_edge(1);
        // One coordinate changes for each side; the other keeps the block's edge in line with the
        // object's. Above and left step back by 64, the block's own size, so that its far edge
        // meets the object; this 64 must change with the size set above.
        switch (side) {
        case kAbove: top -= 64; break;
        case kRight: left = object.get_box_edge(2); break;
        case kLeft: left -= 64; break;
        case kBelow: top = object.get_box_edge(3); break;
        }
        s->set_position(left - dx0, top - dy0);
        return s;
    }
    // A placed enemy sized as its set-up will size it, so that blocks can be
    // set round its box first.
    Sprite* placed(double type, double x, double y, double id, float width, float height) {
        // The size has to be there before the first tick: that tick probes for surfaces, and a
        // block set against a box of another size would overlap it or leave a gap.
        Sprite* n = enemy(type, x, y, id);
        n->set_width(width);
        n->set_height(height);
        return n;
    }
};

// Blocks to set round a new crawler, and the surface, angle and body offset its first tick must
// then give. The numbers are doubles because instance values are read as doubles.
struct ProbeCase {
    const char* what;
    std::vector<Side> solids;
    double surface;
    float angle;
    double offset_x;
    double offset_y;
};

// The rows with two blocks show the order of the probe. A block above alone gives the ceiling at
// 180 degrees, but with one at the left or right as well the wall is taken, so a wall found later
// replaces the ceiling found before.
TEST_F(GroundTypesTest, TheCrawlersSurfaceProbeTakesTheLaterMatch) {
    const ProbeCase cases[] = {
        {"nothing: the floor", {}, kCrawlerOnFloor, 0, 0, 0},
        {"above: the ceiling", {kAbove}, kCrawlerOnCeiling, 180, 0, -32},
        {"right: a wall", {kRight}, kCrawlerOnRightWall, 270, 16, -16},
        {"above and left: the left wall", {kAbove, kLeft}, kCrawlerOnLeftWall, 90, -16, -16},
        {"above and right: the right wall", {kAbove, kRight}, kCrawlerOnRightWall, 270, 16, -16},
    };
    double id = 1;
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Crawlers of earlier rows stay in the frame, so each row takes a new id and a place 400
        // pixels further on, well clear of the 64 pixel blocks of the others.
        Sprite* n = placed(kBlockrockCrawler, 400 * id, 600, id, 32, 32);
        std::vector<Sprite*> solids;
        for (Side s : c.solids) solids.push_back(solid_touching(*n, s));
        // This one tick both makes the body and probes round the NPC, which is why the blocks are
        // set before it.
        tick(update_enemy_type_2, kBlockrockCrawler);
        Sprite* b = body(kCrawlerBodyList, id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(value(*b, kCrawlerSurface), c.surface);
        EXPECT_EQ(b->get_angle(), c.angle);
        EXPECT_EQ(value(*b, kCrawlerOffsetX), c.offset_x);
        EXPECT_EQ(value(*b, kCrawlerOffsetY), c.offset_y);
        EXPECT_EQ(n->exact_x, 400 * id) << "the probe puts the NPC back";
        EXPECT_EQ(n->exact_y, 600);
        // The blocks must be gone before the next row, and destroy() alone leaves that to the
        // destroy queue, so the queue is run here.
        for (Sprite* s : solids) s->destroy();
        frames.process_destroy_queue();
        id += 1;
    }
}

// A crawler goes on along its surface at 100 a second, its NPC put where the
// body is less the body's offset, and turns where the surface ends: along a
// floor across, down a right wall (its body 16 right of and 16 above its
// NPC) downwards.
TEST_F(GroundTypesTest, ACrawlerGoesOnOverItsSurfaceAndTurnsWhereItEnds) {
    struct Case {
        const char* what;
        Side surface_side;
        double surface, offset_x, offset_y;
        bool along_x;
    };
    const Case cases[] = {
        {"along a floor", kBelow, kCrawlerOnFloor, 0, 0, true},
        {"down a right wall", kRight, kCrawlerOnRightWall, 16, -16, false},
    };
    const double x = 600;
    double id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* n = enemy(kBlockrockCrawler, x, 600, id);
        // Makes the body with no block near it. The surface found here does not matter, as the
        // values below replace it.
        tick(update_enemy_type_2, kBlockrockCrawler);
        Sprite* b = body(kCrawlerBodyList, id++);
        set_value(*b, kCrawlerRoll, -1000);  // no roll in this test
        set_value(*b, kCrawlerWalking, 1);
        set_value(*b, kCrawlerDirection, 1);
        set_value(*b, kCrawlerSurface, c.surface);
        set_value(*b, kCrawlerSide, 1);  // both lie towards larger x or y
        set_value(*b, kCrawlerOffsetX, c.offset_x);
        set_value(*b, kCrawlerOffsetY, c.offset_y);
        // The body starts exactly its offset away from the NPC. For the wall row that is (616,
        // 584) for an NPC at (600, 600), so after the step the NPC's place can be checked as the
        // body's less the same offset.
        b->set_position(x + c.offset_x, 600 + c.offset_y);
        b->set_width(48);
        b->set_height(48);
        // The block is placed against the 48 by 48 box first and then stretched along the way the
        // crawler goes. The edge it touches stays where it is, and the surface is long enough not
        // to end within the step.
        Sprite* surface = solid_touching(*b, c.surface_side);
        if (c.along_x) {
            surface->set_width(2000);
        } else {
            surface->set_height(2000);
        }
        tick(update_enemy_type_2, kBlockrockCrawler);
        EXPECT_EQ(value(*b, kCrawlerDirection), 1.0);
        // The distance of one tick at 100 pixels a second: with a tick of 1/60 second, about 1.67
        // pixels. It goes to x for the floor and to y for the wall, and the other coordinate must
        // not change.
        const double step = 100 * frame_delta;
        EXPECT_NEAR(b->exact_x, x + c.offset_x + (c.along_x ? step : 0), 1e-9);
        EXPECT_NEAR(b->exact_y, 600 + c.offset_y + (c.along_x ? 0 : step), 1e-9);
        EXPECT_NEAR(value(*n, kNpcX), b->exact_x - c.offset_x, 1e-9) << "the NPC is put where the body is";
        EXPECT_NEAR(value(*n, kNpcY), b->exact_y - c.offset_y, 1e-9);
        EXPECT_EQ(b->get_scaled_width(), 2.0f * b->get_image_width()) << "twice its image, facing its way";
        EXPECT_EQ(b->get_scaled_height(), 2.0f * b->get_image_height());

        // With the surface taken away, the same crawler finds nothing ahead on its next tick, and
        // its direction goes from 1 to -1.
        surface->destroy();
        frames.process_destroy_queue();
        tick(update_enemy_type_2, kBlockrockCrawler);
        EXPECT_EQ(value(*b, kCrawlerDirection), -1.0) << "no surface ahead";
        // Both rows use the same place, so the NPC and its body are removed before the next
        // crawler is put there.
        n->destroy();
        b->destroy();
        frames.process_destroy_queue();
    }
}

// Each tick its roll clock reaches 1 a crawler rolls r(70): 5 turns it, 10
// starts or stops it, each then cooling down from -20; any other roll
// stays on the body and does nothing.
TEST_F(GroundTypesTest, ACrawlerRollOf5TurnsItAndOf10StartsOrStopsIt) {
    struct Case {
        int roll;
        double roll_after, direction, walking;
    };
    // 69 is the top of the 70 possible rolls and stands for those without effect: it is kept as
    // the roll. After 5 or 10 the roll is -20 instead, which starts the cooling down.
    const Case cases[] = {{69, 69, 1, 0}, {5, -20, -1, 0}, {10, -20, 1, 1}};
    double id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        enemy(kBlockrockCrawler, 600, 600, ++id);
        tick(update_enemy_type_2, kBlockrockCrawler);
        Sprite* b = body(kCrawlerBodyList, id);
        // From a clock of 0 one tick is enough to roll. Standing still and facing 1, a roll of 5
        // shows as direction -1 and a roll of 10 as walking 1.
        set_value(*b, kCrawlerRoll, 0);
        set_value(*b, kCrawlerRollClock, 0);
        set_value(*b, kCrawlerWalking, 0);
        set_value(*b, kCrawlerDirection, 1);
        b->set_width(48);
        b->set_height(48);
        // A wide floor stays under the crawler, so that a change of direction comes from the roll
        // and not from a surface that ends.
        Sprite* ground = solid_touching(*b, kBelow);
        ground->set_width(2000);
        // Seeded after the set-up tick, right before the tick under test, so that the roll is the
        // first number drawn from this seed.
        random_seed = level_frame::seed_for({{70, c.roll}});
        tick(update_enemy_type_2, kBlockrockCrawler);
        EXPECT_EQ(value(*b, kCrawlerRoll), c.roll_after);
        EXPECT_EQ(value(*b, kCrawlerDirection), c.direction);
        EXPECT_EQ(value(*b, kCrawlerWalking), c.walking);
        b->destroy();
        ground->destroy();
        frames.process_destroy_queue();
    }
}

// In its hurt window a crawler's body shakes round its place on its NPC by
// up to kBodyShake each way, y drawn first, and stops: here from a seed at
// the tops of both draws.
TEST_F(GroundTypesTest, AHurtCrawlersBodyShakesRoundItsPlace) {
    Sprite* n = enemy(kBlockrockCrawler, 600, 600, 3);
    tick(update_enemy_type_2, kBlockrockCrawler);
    Sprite* b = body(kCrawlerBodyList, 3);
    set_value(*b, kCrawlerRoll, -1000);  // no roll in this test
    set_value(*b, kCrawlerWalking, 1);
    // Puts the NPC in its hurt window by hand, in place of a real hit. The tick that follows must
    // still find it within the window.
    set_value(*n, kNpcVulnerable, kEnemyHurt - 2);
    // A range of 2 * kBodyShake + 1 gives 0 to 2 * kBodyShake, and taking kBodyShake off makes
    // that a shift to either side. With a shake of 3, the top draw 6 of r(7) gives +3. Both draws
    // are at their top, so x and y are expected to shift alike.
    random_seed = level_frame::seed_for({{2 * kBodyShake + 1, 2 * kBodyShake}, {2 * kBodyShake + 1, 2 * kBodyShake}});
    tick(update_enemy_type_2, kBlockrockCrawler);
    EXPECT_EQ(b->exact_x, value(*n, kNpcX) + value(*b, kCrawlerOffsetX) + kBodyShake);
    EXPECT_EQ(b->exact_y, value(*n, kNpcY) + value(*b, kCrawlerOffsetY) + kBodyShake);
    EXPECT_EQ(b->blend_color.r, 255) << "red";
    EXPECT_EQ(b->blend_color.g, 0);
    EXPECT_EQ(b->blend_color.b, 0);
    EXPECT_EQ(value(*b, kCrawlerWalking), 0.0);
}

TEST_F(GroundTypesTest, ACrawlerBlockedByAWallTurnsWithoutEnteringIt) {
    enemy(kBlockrockCrawler, 600, 600, 3);
    tick(update_enemy_type_2, kBlockrockCrawler);
    Sprite* b = body(kCrawlerBodyList, 3);
    set_value(*b, kCrawlerRoll, -1000);
    set_value(*b, kCrawlerWalking, 1);
    set_value(*b, kCrawlerDirection, 1);
    b->set_width(48);
    b->set_height(48);
    // The long floor rules out the other reason to turn, a surface that ends, and leaves the wall
    // at its right as the cause.
    solid_touching(*b, kBelow)->set_width(2000);
    solid_touching(*b, kRight);
    // Compared exactly after the tick: a blocked crawler must not keep even the part of a step it
    // tried.
    const double x = b->exact_x;
    tick(update_enemy_type_2, kBlockrockCrawler);
    EXPECT_EQ(b->exact_x, x);
    EXPECT_EQ(value(*b, kCrawlerDirection), -1.0);
}

TEST_F(GroundTypesTest, AHangingDropperLetsGoForAPlayerBelowOrAHit) {
    struct Case {
        const char* what;
        double player_dx;
        double player_dy;
        double vulnerable;
        bool drops;
    };
    // A player 200 aside is near enough and one 300 aside is not, so the reach ends somewhere
    // between. In the last row the player is far out of reach and the negative vulnerable value,
    // as after a hit, makes it drop.
    const Case cases[] = {
        {"player below", 200, 200, 1, true},
        {"player too far aside", 300, 200, 1, false},
        {"player above", 0, -20, 1, false},
        {"hit, player far", 2000, 200, -15, true},
    };
    double id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sized before the block is set, so that the ceiling touches the box the set-up tick will
        // probe with. Droppers of earlier rows stay, hence the new id and the 500 pixels between
        // them.
        Sprite* n = placed(kBlockrockDropper, 500 * id, 300, id, 48, 32);
        solid_touching(*n, kAbove);
        tick(update_enemy_type_3, kBlockrockDropper);
        Sprite* b = body(kDropperBodyList, id);
        EXPECT_EQ(value(*b, kDropperHanging), 1.0);
        EXPECT_EQ(b->get_angle(), 180.0f);
        EXPECT_EQ(b->get_frame(), 2);
        EXPECT_EQ(n->exact_y, 300) << "the ceiling probe puts the NPC back";
        // The player's height is counted from 32 above the NPC: the first row puts the player of
        // the dropper at (500, 300) at (700, 468), and a player_dy of -20 puts it at 248, above
        // the dropper.
        player->set_position(500 * id + c.player_dx, 300 - 32 + c.player_dy);
        set_value(*n, kNpcVulnerable, c.vulnerable);
        tick(update_enemy_type_3, kBlockrockDropper);
        EXPECT_EQ(value(*b, kDropperState), c.drops ? kDropperDropping : kDropperWaiting);
        if (!c.drops) {
            EXPECT_EQ(b->speed, 5) << "waiting, it stirs slowly";
        }
        if (c.drops) {
            // Dropping is an animation first, and the dropper lets go on its frame 7. Forcing that
            // frame saves ticking through the ones before it.
            b->force_frame(7);
            EXPECT_EQ(heard_in(update_enemy_type_3, kBlockrockDropper), (level_frame::Sounds{{18, 1.6, -4}}))
                << "it lets go";
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, n->exact_x)}));
            EXPECT_EQ(value(*b, kDropperState), kDropperRunning);
            EXPECT_EQ(b->get_angle(), 0.0f) << "upright again";
            EXPECT_EQ(value(*b, kDropperOffsetY), 0.0);
            // The place is held twice, in the NPC's values and as the sprite's own position. Both
            // must have moved within this tick, or other code would see the dropper at the ceiling
            // for a tick longer.
            EXPECT_EQ(value(*n, kNpcY), 300.0 + 64) << "let go 64 pixels lower";
            EXPECT_EQ(n->exact_y, 300.0 + 64) << "and put there at once";
            EXPECT_EQ(n->exact_x, 500 * id);
            EXPECT_EQ(value(*n, kNpcSpeed2), 750.0);
        }
        id += 1;
    }
}

// A landing and a stomp each thud and raise four puffs of dust at the body,
// their speed and heading drawn in turn; the landing ends in the run.
TEST_F(GroundTypesTest, ADropperLandingOrFrozenByAStompThudsInFourPuffsOfDust) {
    Sprite* n = enemy(kBlockrockDropper, 500, 600, 6);
    tick(update_enemy_type_3, kBlockrockDropper);
    tick(update_enemy_type_3, kBlockrockDropper);
    Sprite* b = body(kDropperBodyList, 6);
    ASSERT_TRUE(b->is_animation("Jump")) << "placed off a ceiling it runs at once, falling";
    // One cause of a thud: the NPC value to set, what to set it to, and the sound, state and
    // animation that must follow.
    struct Case {
        const char* what;
        int value;
        double to;
        level_frame::Sounds heard;
        double state;
        bool held;  // the landing's animation stopped
    };
    // The rows run in this order on one dropper, so the stomp meets it after it has landed. Both
    // play "Land", but the stomp stops the animation and freezes it, while the landing lets it
    // play on.
    const Case cases[] = {
        {"the landing", kNpcAir, 0, {{28, 1.2, 0}}, kDropperRunning, false},
        {"a stomp", kNpcStompable, kStompedByPound, {{28, 0.9, 0}}, kDropperFrozen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_value(*n, c.value, c.to);
        // The first puff draws the top of each range; the others are replayed.
        const std::uint32_t seed = level_frame::seed_for({{101, 100}, {161, 160}});
        random_seed = seed;
        std::vector<int> draws;
        // Eight draws for four puffs: the even ones are speeds from r(101), the odd ones headings
        // from r(161). Puff i therefore uses draws[2 * i] and draws[2 * i + 1], and the first one,
        // at both tops, gets speed 100 + 100 = 200 and heading 190 + 160 = 350.
        for (int i = 0; i < 8; ++i) draws.push_back(random(i % 2 == 0 ? 101 : 161));
        // The draws above moved the seed on. Setting it back makes the tick draw the same eight
        // numbers.
        random_seed = seed;
        level_frame::Sounds heard;
        const std::vector<Sprite*> dust =
            effects_made_by([&] { heard = heard_in(update_enemy_type_3, kBlockrockDropper); });
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, n->exact_x)}));
        EXPECT_EQ(value(*b, kDropperState), c.state);
        EXPECT_TRUE(b->is_animation("Land"));
        EXPECT_EQ((b->sprite_flags & Sprite::kStopped) != 0, c.held);
        // Stops the test here if the count is wrong, as the loop below reads two draws for each
        // puff and there are just eight.
        ASSERT_EQ(dust.size(), 4u);
        for (std::size_t i = 0; i < dust.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(dust[i]->exact_x, b->exact_x);
            EXPECT_EQ(dust[i]->exact_y, b->exact_y);
            EXPECT_EQ(dust[i]->layer, &frames.layer(kLayerSprites));
            EXPECT_EQ(dust[i]->get_frame(), 9);
            EXPECT_EQ(value(*dust[i], kEffectsResize), -100);
            EXPECT_EQ(value(*dust[i], kEffectsMoveSpeed), 100 + draws[2 * i]);
            EXPECT_EQ(value(*dust[i], kEffectsMoveDir), 190 + draws[2 * i + 1]);
        }
    }
    // Let go, it runs on: the landing's frame 4 gives way to the run, played
    // from its frame 2.
    set_value(*n, kNpcStompable, kStompableYes);
    b->set_animation("Land");
    b->force_frame(4);
    tick(update_enemy_type_3, kBlockrockDropper);
    EXPECT_EQ(value(*b, kDropperState), kDropperRunning);
    EXPECT_TRUE(b->is_animation("Default"));
    EXPECT_EQ(b->get_frame(), 2);
    EXPECT_EQ(b->sprite_flags & Sprite::kStopped, 0u) << "played on";
    // Running, its steps keep pace with its speed: a twentieth of it.
    set_value(*n, kNpcSpeed, -300);
    tick(update_enemy_type_3, kBlockrockDropper);
    // -300 / 20 = -15: the sign of the speed is kept.
    EXPECT_EQ(b->speed, -15);
}

TEST_F(GroundTypesTest, ADropperThatFallsOutOfTheFrameGoesWithItsBody) {
    Sprite* n = enemy(kBlockrockDropper, 500, 1400, 6);
    tick(update_enemy_type_3, kBlockrockDropper);
    EXPECT_EQ(value(*body(kDropperBodyList, 6), kDropperState), 0.0);
    // Leaving the frame takes two ticks: the first puts the NPC at its new place and keeps it and
    // its body, the next finds it below the frame and removes both.
    set_value(*n, kNpcY, 1500);
    tick(update_enemy_type_3, kBlockrockDropper);
    EXPECT_EQ(live(kDropperBodyList), 1) << "placed below the frame";
    tick(update_enemy_type_3, kBlockrockDropper);
    EXPECT_EQ(frames.list(kDropperBodyList).instance_count(), 0);
    EXPECT_EQ(live(kNpcList), 0);
}

// A fixture with one roller, id 5 at (800, 600), set up and looking along its way. It keeps the
// flag and the sounds of GroundTypesTest.
class RollerTest : public GroundTypesTest {
protected:
    // The body is there to be fetched after the two set-up ticks. Direction and facing are both
    // set to 1, since a roller whose facing differs from its direction would start a turn. In
    // these tests a kNpcFindPlayer of -2 stands for a player in sight and -1 for one out of sight.
    RollerTest() {
        npc_ = enemy(kBlockrockRoller, 800, 600, 5);
        run();
        run();
        body_ = body(kRollerBodyList, 5);
        set_value(*npc_, kNpcFindPlayer, -2);
        set_value(*npc_, kNpcDirection, 1);
        set_value(*body_, kRollerBodyFacing, 1);
    }
    void run() { tick(update_enemy_type_5, kBlockrockRoller); }
    double countdown() const { return value(*body_, kRollerBodyCountdown); }
    // Neither pointer owns its sprite; the frame does. After a tick that may remove the roller,
    // look it up again with body() before using these.
    Sprite* npc_ = nullptr;
    Sprite* body_ = nullptr;
};

TEST_F(RollerTest, ThePlayerAheadStartsACountdownThatPausesOutOfSight) {
    // 200 pixels ahead of the roller and 44 above its feet, at a height where it can see the
    // player.
    player->set_position(1000, 600 - 44);
    run();
    EXPECT_EQ(value(*body_, kRollerBodyState), kRollerAlerted);
    EXPECT_TRUE(body_->is_animation("Walk"));
    // The countdown begins at 25 and the same tick already counts, so with a tick of one sixtieth
    // it reads 24.
    EXPECT_EQ(countdown(), 25 - sixtieths());
    set_value(*npc_, kNpcFindPlayer, -1);
    run();
    EXPECT_EQ(value(*body_, kRollerBodyState), kRollerWalking);
    EXPECT_EQ(countdown(), 25 - sixtieths()) << "paused, not reset";
    set_value(*npc_, kNpcFindPlayer, -2);
    // Close enough to the end for one tick to start the attack. With a tick of one sixtieth it
    // goes from 5.5 to 4.5, so the attack starts before the countdown is at 0.
    set_value(*body_, kRollerBodyCountdown, 5.5);
    const int markers = count_effects(kPlacedMarkEffect);
    run();
    EXPECT_EQ(value(*body_, kRollerBodyState), kRollerAttacking);
    EXPECT_EQ(count_effects(kPlacedMarkEffect) - markers, 1);
    EXPECT_TRUE(body_->is_animation("Jump"));
    // Everything but the player's height is as for an attack: the roller is put back to walking
    // and its countdown is run out by hand.
    player->set_position(1000, 300);
    set_value(*body_, kRollerBodyState, kRollerWalking);
    set_value(*body_, kRollerBodyCountdown, 0);
    run();
    EXPECT_EQ(value(*body_, kRollerBodyState), kRollerWalking) << "the player too high";
    EXPECT_TRUE(body_->is_animation("Walk")) << "walking on";
}

// Facing away from its way, it plays its turn and takes the new way on the
// turn's frame 7: walking, it stands there; alerted by the player behind it,
// it walks on at the player.
TEST_F(RollerTest, ItTurnsThroughItsTurnAnimation) {
    struct Case {
        double state;
        double player_y;  // in sight at the body's height, or far above
        const char* after;
    };
    for (const Case& c : {Case{kRollerWalking, 100, "Default"}, Case{kRollerAlerted, 600 - 44, "Walk"}}) {
        SCOPED_TRACE(c.after);
        // The player stands behind the roller at 800. Direction, facing and state are set again on
        // each pass, because the turn of the pass before left the direction at -1.
        player->set_position(600, c.player_y);
        set_value(*npc_, kNpcDirection, 1);
        set_value(*body_, kRollerBodyFacing, -1);
        set_value(*body_, kRollerBodyState, c.state);
        run();
        EXPECT_TRUE(body_->is_animation("Turn"));
        EXPECT_EQ(value(*npc_, kNpcDirection), 1.0);
        // Until this frame the direction is still 1, as just checked; the change comes on frame 7
        // and not when the turn starts.
        body_->force_frame(7);
        run();
        EXPECT_EQ(value(*npc_, kNpcDirection), -1.0);
        EXPECT_TRUE(body_->is_animation(c.after));
    }
}

TEST_F(RollerTest, ItRollsToItsTargetBeyondThePlayerAndStopsNearIt) {
    player->set_position(1000, 556);
    // The countdown runs on below 0 and its value picks the stage of the attack. The tests jump
    // from stage to stage by setting it: 0 for the crouch, -42 for the blast, -100 for setting off
    // and -200 for rolling; -500 and -600 are set by the roller itself when it stops or hits a
    // wall.
    set_value(*body_, kRollerBodyState, kRollerAttacking);
    set_value(*body_, kRollerBodyCountdown, 0);
    restart_animation(*body_, "Jump");
    body_->force_frame(4);
    // Set playing on purpose, so that the stopped flag found after the tick was put there by the
    // tick.
    body_->resume_animation();
    run();
    EXPECT_EQ(value(*body_, kRollerBodyTarget), 1256.0) << "256 beyond the player";
    EXPECT_EQ(body_->get_frame(), 4) << "crouched, the leap held on its frame 4";
    EXPECT_NE(body_->sprite_flags & Sprite::kStopped, 0u);
    set_value(*body_, kRollerBodyCountdown, -42);
    // Kept from before the tick, as the turn is added to it. With ticks of 1/60 second the
    // countdown goes to -43, which is 18 past -25; 18 * 25 = 450 degrees a second, or 7.5 degrees
    // in this tick.
    const float crouched = body_->get_angle();
    level_frame::Sounds heard;
    const std::vector<Sprite*> blast =
        effects_made_by([&] { heard = heard_in(update_enemy_type_5, kBlockrockRoller); });
    // Past the crouch it winds back, faster the further its countdown runs.
    EXPECT_FLOAT_EQ(body_->get_angle(), static_cast<float>(crouched - (-42 - sixtieths() + 25) * 25 * frame_delta));
    EXPECT_EQ(heard, (level_frame::Sounds{{44, 0.7, 4}})) << "the blast in its spin";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body_->exact_x)}));
    ASSERT_EQ(blast.size(), 1u);
    EXPECT_TRUE(blast[0]->is_animation("Explosion 2"));
    EXPECT_EQ(blast[0]->exact_x, body_->exact_x);
    EXPECT_EQ(blast[0]->exact_y, body_->exact_y - 52);
    EXPECT_EQ(blast[0]->layer, &frames.layer(kLayerFront));

    // Setting off: five pieces of debris, each drawn its heading, then five
    // heavy puffs, each drawn across, scale, speed and heading in turn. Each
    // seed takes some of the first draws to their tops (the others free).
    using Seed = level_frame::TopDraws;
    using level_frame::kAnyDraw;
    // The counts given to draws_after follow the order of the draws: five debris headings come
    // first, so the first puff's place is draw 6, and its speed comes two later, after its place
    // and scale.
    const Seed seeds[] = {
        {"the first puff's place and scale", level_frame::draws_after(5, {{65, 64}, {1001, 1000}})},
        {"the first puff's speed and heading", level_frame::draws_after(7, {{251, 250}, {61, 60}})},
        {"the first debris's heading", {{141, 140}}},
    };
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        // Set back on each pass, so the same roller sets off three times.
        set_value(*body_, kRollerBodyCountdown, -100);
        const GroundBurstDraws burst = ground_burst_draws(level_frame::seed_for(s.draws));
        const std::vector<int>& headings = burst.headings;
        const std::vector<int>& draws = burst.puffs;
        const std::vector<Sprite*> made =
            effects_made_by([&] { heard = heard_in(update_enemy_type_5, kBlockrockRoller); });
        EXPECT_EQ(heard, (level_frame::Sounds{{44, 1.2, 4}, {43, 0.8, 4}})) << "it sets off";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, body_->exact_x)));
        // The loop relies on the order of making: debris at 0 to 4, puffs at 5 to 9. Puff i takes
        // four draws from 4 * i on.
        ASSERT_EQ(made.size(), 10u);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const Sprite& debris = *made[i];
            EXPECT_EQ(value(debris, kEffectsType), kRayEffect);
            EXPECT_EQ(value(debris, kEffectsX), npc_->exact_x);
            EXPECT_EQ(value(debris, kEffectsY), npc_->exact_y);
            EXPECT_EQ(value(debris, kEffectsMoveDir), 200 + headings[i]);
            const Sprite& puff = *made[5 + i];
            EXPECT_TRUE(puff.is_animation("Smoke 1"));
            // The draw of 0 to 64 less 32 spreads the puffs up to 32 pixels to either side of the
            // NPC. The scale below runs from 3.5 to 4.5 times the image, the speed from 300 to 550
            // and the heading from 240 to 300.
            EXPECT_EQ(puff.exact_x, npc_->exact_x - 32 + draws[4 * i]);
            EXPECT_EQ(puff.exact_y, npc_->exact_y);
            EXPECT_NEAR(puff.get_scaled_width(), puff.get_image_width() * (3500.0 + draws[4 * i + 1]) / 1000.0, 1e-3);
            EXPECT_EQ(value(puff, kEffectsMoveSpeed), 300 + draws[4 * i + 2]);
            EXPECT_EQ(value(puff, kEffectsMoveDir), 240 + draws[4 * i + 3]);
            EXPECT_EQ(puff.layer, &frames.layer(kLayerSprites));
        }
    }

    // Rolling on the ground it leaves a puff every 5 units behind it.
    set_value(*body_, kRollerBodyCountdown, -200);
    // Half a unit short of the next puff, so this tick makes exactly one.
    set_value(*body_, kRollerBodyTrail, 4.5);
    random_seed = level_frame::seed_for({{129, 128}, {51, 50}, {41, 40}});  // each draw at its top
    const float angle = body_->get_angle();
    std::vector<Sprite*> made = effects_made_by([&] { run(); });
    // It turns by one and a half times its speed, its way.
    EXPECT_FLOAT_EQ(body_->get_angle(),
                    static_cast<float>(angle + 1000 * 1.5 * value(*body_, kRollerBodyFacing) * frame_delta));
    ASSERT_EQ(made.size(), 1u) << "a trail puff";
    // The draw of 0 to 128 less 64 puts the puff within 64 pixels to either side of the body, here
    // at the far end, and the place is cut to whole pixels.
    EXPECT_EQ(made[0]->exact_x, std::trunc(body_->exact_x - 64 + 128));
    EXPECT_EQ(made[0]->exact_y, std::trunc(body_->exact_y + 36));
    EXPECT_EQ(made[0]->get_scaled_width(), made[0]->get_image_width() * 2.5f);
    EXPECT_EQ(value(*made[0], kEffectsMoveSpeed), 100);
    EXPECT_EQ(value(*made[0], kEffectsMoveDir), 290);
    EXPECT_EQ(made[0]->layer, &frames.layer(kLayerSprites));
    // 4.5 and 1 make 5.5, and 5 is taken off for the puff. The rest is carried over, not dropped,
    // so the puffs keep their spacing.
    EXPECT_NEAR(value(*body_, kRollerBodyTrail), 0.5, 1e-9);
    // The speed is ten times the distance to the target, up to this limit: from 800 to 1256 would
    // give 4560.
    EXPECT_EQ(value(*npc_, kNpcMaxSpeed), 1000.0) << "at most 1000";
    EXPECT_EQ(value(*npc_, kNpcMoving), 1.0);
    // 10 pixels from the roller at 800, inside the 15 at which it stops.
    set_value(*body_, kRollerBodyTarget, 810);
    run();
    EXPECT_EQ(countdown(), -500.0) << "within 15 pixels it stops";
    EXPECT_EQ(value(*npc_, kNpcMoving), 0.0);
    EXPECT_EQ(body_->get_angle(), 0.0f) << "upright";
}

TEST_F(RollerTest, AWallJoltsItAndAWrenchFromTheFrontSendsItToTheEdgeOnce) {
    set_value(*body_, kRollerBodyState, kRollerAttacking);
    set_value(*body_, kRollerBodyCountdown, -200);
    // 700 pixels away, so that the roller stops because of the collision and not because it is
    // near its target.
    set_value(*body_, kRollerBodyTarget, 1500);
    set_value(*npc_, kNpcColliding, 1);
    // The jolt throws up five heavy puffs as the setting off does.
    random_seed = 91;
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) {
        // The order in which a puff draws: across, scale, speed, heading. Change it and each later
        // draw lands on the wrong value.
        for (int n : {65, 1001, 251, 61}) draws.push_back(random(n));
    }
    random_seed = 91;
    level_frame::Sounds jolt;
    const std::vector<Sprite*> puffs =
        effects_made_by([&] { jolt = heard_in(update_enemy_type_5, kBlockrockRoller); });
    // Checked first because back() on an empty list is undefined. The last sound is taken, as
    // others may be heard earlier in the same tick.
    ASSERT_FALSE(jolt.empty());
    EXPECT_EQ(jolt.back(), (level_frame::TestSoundBank::Heard{29, 1.2, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pans().back(), sound_pan(frames, npc_->exact_x));
    ASSERT_EQ(puffs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(puffs[i]->is_animation("Smoke 1"));
        EXPECT_EQ(puffs[i]->exact_x, npc_->exact_x - 32 + draws[4 * i]);
        EXPECT_EQ(puffs[i]->exact_y, npc_->exact_y);
        EXPECT_EQ(value(*puffs[i], kEffectsMoveSpeed), 300 + draws[4 * i + 2]);
        EXPECT_EQ(value(*puffs[i], kEffectsMoveDir), 240 + draws[4 * i + 3]);
    }
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20);
    EXPECT_EQ(countdown(), -600.0);
    EXPECT_EQ(value(*npc_, kNpcMoving), 0.0);
    // Its rest after the jolt ends upright, the parry forgotten.
    set_value(*npc_, kNpcColliding, 0);
    // Late in the rest that began at -600. The tilt of 30 degrees and the parried mark are set by
    // hand so that the tick has something to clear.
    set_value(*body_, kRollerBodyCountdown, -640);
    set_value(*body_, kRollerBodyParried, 1);
    body_->set_angle(30);
    run();
    EXPECT_EQ(body_->get_angle(), 0.0f);
    EXPECT_EQ(value(*body_, kRollerBodyParried), 0.0);

    set_value(*npc_, kNpcColliding, 0);
    set_value(*body_, kRollerBodyCountdown, -200);
    // The player looks left at a roller that goes right, which makes the swing one from the front.
    set_value(*player, kMotherDirection, -1);
    // Stands for a wrench swing: a hit box made at the NPC and large enough to overlap it.
    Sprite* box = make(kRandomsList, npc_->exact_x, npc_->exact_y);
    box->set_width(200);
    box->set_height(200);
    set_value(*box, kRandomsType, kHitBoxType);
    set_value(*box, kRandomsValue6, kWrenchSwing);
    const std::vector<Sprite*> parry = effects_made_by([&] { run(); });
    EXPECT_EQ(value(*body_, kRollerBodyParried), 1.0);
    // Other effects may be made in the same tick, so the flash is picked out by its frame 12, and
    // checked to exist before it is read.
    const auto flash = std::find_if(parry.begin(), parry.end(), [](const Sprite* e) { return e->get_frame() == 12; });
    ASSERT_NE(flash, parry.end());
    EXPECT_EQ((*flash)->exact_x, npc_->exact_x) << "the parry flashes 52 above its feet";
    EXPECT_EQ((*flash)->exact_y, npc_->exact_y - 52);
    EXPECT_EQ(value(*npc_, kNpcDirection), -1.0);
    EXPECT_EQ(value(*body_, kRollerBodyTarget), 0.0) << "to the frame's left edge";
    // The test leaves the swing where it is, and the roller must still keep its new way: the
    // parried mark holds until the cycle's rest clears it.
    run();
    EXPECT_EQ(value(*npc_, kNpcDirection), -1.0) << "no second parry in the cycle";
}

// A crowd whose ids do not follow the list: each rolling body sets its own
// NPC's speed from its own target, and an alerted body that lost the player
// goes back to "Default" because its own NPC stopped.
TEST_F(RollerTest, EachRollerOfACrowdRollsAndStopsWithItsOwnNpc) {
    struct Roller {
        double id, x, target, speed;
    };
    // Each speed is ten times the distance to that roller's own target: 30 gives 300, 20 gives 200
    // and 50 gives 500. As the three differ, a body that used another roller's NPC or target would
    // show.
    const Roller rolling[] = {{5, 800, 830, 300}, {9, 1200, 1220, 200}, {7, 2400, 2450, 500}};
    std::vector<Sprite*> npcs{npc_};
    // The list grows as it is filled, so the places are 1200, 1800 and 2400, and npcs[2] is the
    // roller with id 6.
    for (double id : {9.0, 6.0, 7.0}) npcs.push_back(enemy(kBlockrockRoller, 600 * (npcs.size() + 1), 600, id));
    run();
    run();
    for (const Roller& r : rolling) {
        Sprite* b = body(kRollerBodyList, r.id);
        ASSERT_NE(b, nullptr);
        set_value(*b, kRollerBodyState, kRollerAttacking);
        set_value(*b, kRollerBodyCountdown, -200);
        set_value(*b, kRollerBodyTarget, r.target);
    }
    Sprite* alerted = body(kRollerBodyList, 6);
    ASSERT_NE(alerted, nullptr);
    // No player was set in sight for this one, so the tick must take it back to walking.
    set_value(*alerted, kRollerBodyState, kRollerAlerted);
    // Facing the player behind it, so that it does not turn.
    set_value(*alerted, kRollerBodyFacing, -1);
    set_value(*npcs[2], kNpcDirection, -1);
    restart_animation(*alerted, "Walk");
    run();
    for (const Roller& r : rolling) {
        const Sprite* npc = first_instance_where(frames, kNpcList, value_equals(kNpcId, r.id));
        EXPECT_EQ(npc->exact_x, r.x);
        EXPECT_EQ(value(*npc, kNpcMaxSpeed), r.speed) << r.id;
        EXPECT_EQ(value(*npc, kNpcMoving), 1.0) << r.id;
    }
    EXPECT_EQ(value(*alerted, kRollerBodyState), kRollerWalking);
    EXPECT_EQ(value(*npcs[2], kNpcMoving), 0.0);
    EXPECT_TRUE(alerted->is_animation("Default"));
}

}  // namespace enemy_ground_types_test

namespace enemy_ground_types_test {

// Its touch reaches 64 pixels to either side, and down from its feet by
// the player's height.
TEST_F(RollerTest, ItsTouchHurtsThePlayerFor7) {
    // Set by hand for the touch to count. The rows then try the last pixel that hurts and the
    // first that does not: 64 and 65 aside, 0 and -1 at the top, h and h + 1 at the bottom.
    set_value(*npc_, kNpcHurtful, 1);
    struct Case {
        double aside, down;
        bool hurts;
    };
    const double h = player->get_scaled_height();
    // With a height of 0 the reach downwards would be a single line, and the rows built from h
    // would show nothing.
    ASSERT_GT(h, 0);
    const Case cases[] = {{64, 0, true},  {-64, 0, true}, {65, 0, false},    {-65, 0, false},
                          {0, -1, false}, {0, h, true},   {0, h + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aside);
        SCOPED_TRACE(c.down);
        // Hits of earlier rows stay in the list, so each row counts what its own tick adds.
        const std::size_t before = player_hits().size();
        player->set_position(npc_->exact_x + c.aside, npc_->exact_y + c.down);
        run();
        const std::vector<const Sprite*> hits = player_hits();
        ASSERT_EQ(hits.size() - before, c.hurts ? 1u : 0u);
        if (c.hurts) {
            EXPECT_EQ(value(*hits.back(), kRandomsValue2), 7);
        }
    }
    const std::size_t before = player_hits().size();
    // The player is put right on the roller, where the first rows were hurt, so the lack of a hit
    // comes from being invincible.
    set_value(*player, kMotherInvincible, 1);
    player->set_position(npc_->exact_x, npc_->exact_y);
    run();
    EXPECT_EQ(player_hits().size(), before) << "none while the player is invincible";
}

// A dying roller takes only its own body: the other roller's stays.
TEST_F(RollerTest, ADyingRollerTakesOnlyItsOwnBody) {
    Sprite* other = enemy(kBlockrockRoller, 1600, 600, 6);
    run();
    run();
    // Health 0 and a vulnerable value this far below zero make the next tick remove the roller,
    // without waiting for its death to play out.
    set_value(*other, kNpcHealth, 0);
    set_value(*other, kNpcVulnerable, -110);
    run();
    EXPECT_EQ(body(kRollerBodyList, 6), nullptr);
    // The second check compares pointers: the first roller must keep the very body it had, not get
    // a new one with the same id.
    EXPECT_EQ(body(kRollerBodyList, 5), body_);
    EXPECT_EQ(body_->layer, &frames.layer(kLayerSprites));
}

}  // namespace enemy_ground_types_test
