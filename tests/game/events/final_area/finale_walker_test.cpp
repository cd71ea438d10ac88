#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace finale_walker_test {

using final_area_fixture::animation;

constexpr double kId = 5;

class FinaleWalkerTest : public final_area_fixture::FinaleFixture {
protected:
    FinaleWalkerTest()
        : FinaleFixture({{kObject162List, {animation("Default", 70), animation("Enemy Controller", 4)}},
                         // Default3 beside Default2 so that a piece shown as the one is not
                         // read as the other.
                         {kEffectsList, {animation("Default2", 120), animation("Default3", 4), animation("Smoke 2", 4)}}}) {}

    // A walker set up already, standing at (x, y) with its "x" and "y" there.
    Sprite& walker(int x = 600, int y = 600) {
        Sprite& npc = place(kNpcList, x, y, kLayerCollisions);
        set_value(npc, kNpcType, kFinaleEnemyFirst);
        set_value(npc, kNpcId, kId);
        set_value(npc, kNpcSet, 2);
        set_value(npc, kNpcX, x);
        set_value(npc, kNpcY, y);
        set_value(npc, kNpcWidth, 32);
        set_value(npc, kNpcHeight, 100);
        set_value(npc, kNpcDecelerate, 900);
        npc.set_width(32);
        npc.set_height(100);
        return npc;
    }
    Sprite& body(double state, double clock = 0) {
        Sprite& b = place(kObject162List);
        set_value(b, kObject162Kind, kObject162KindFinaleWalkerBody);
        set_value(b, kObject162FinaleWalkerOwner, kId);
        set_value(b, kObject162FinaleWalkerState, state);
        set_value(b, kObject162FinaleWalkerClock, clock);
        return b;
    }
    Sprite& block(int list, int x, int y, float width, float height) {
        Sprite& b = place(list, x, y);
        b.set_width(width);
        b.set_height(height);
        return b;
    }
    // The boxes made this tick that hurt the player with the walker's 15.
    int touches(const std::vector<Sprite*>& made_now) {
        int n = 0;
        for (const Sprite* r : made_now) n += value(*r, kRandomsValue3) == kHitPlayer && value(*r, kRandomsValue2) == 15;
        return n;
    }
};

TEST_F(FinaleWalkerTest, TheSetUpRunsOnceAndPutsBothSpritesBehindThePlayer) {
    Sprite& npc = walker();
    set_value(npc, kNpcSet, 1);
    set_value(npc, kNpcMaxHealth, 250);
    const std::vector<Sprite*> made_now = step_made(kObject162List);
    ASSERT_EQ(made_now.size(), 2u);
    const Sprite& b = *made_now[0];
    const Sprite& c = *made_now[1];
    EXPECT_EQ(value(b, kObject162Kind), kObject162KindFinaleWalkerBody);
    EXPECT_EQ(b.get_frame(), 69);
    EXPECT_EQ(value(c, kObject162Kind), kObject162KindFinaleWalkerController);
    EXPECT_TRUE(c.is_animation("Enemy Controller"));
    for (const Sprite* s : made_now) {
        EXPECT_EQ(value(*s, kObject162FinaleWalkerOwner), kId);
        EXPECT_EQ(layer_index_of(*s), kLayerSprites);
        EXPECT_LT(s->get_index_in_layer(), player_sprite(frames).get_index_in_layer());
    }
    EXPECT_EQ(value(npc, kNpcSet), 2);
    EXPECT_EQ(value(npc, kNpcHealth), 250);
    EXPECT_EQ(value(npc, kNpcDecelerate), 900);
    EXPECT_EQ(npc.get_scaled_width(), 32);
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), kWeaknessesPassThrough);
    EXPECT_TRUE(step_made(kObject162List).empty()) << "once";
}

TEST_F(FinaleWalkerTest, NothingRunsWhileItsGroupIsOff) {
    set_flag(frames, LevelFlag::kFinaleWalkers, false);
    Sprite& npc = walker();
    set_value(npc, kNpcSet, 1);
    EXPECT_TRUE(step_made(kObject162List).empty());
    EXPECT_EQ(value(npc, kNpcSet), 1);
}

// The jump: launch, one bounce, a landing, and 50 ticks after it the walk
// with its weaknesses open; it never hurts on touch before that.
// The bounce sounds 31 at 0.6, -1 dB and 13 at 1, -2 dB; the landing 31 at
// 0.55, -1 dB.
TEST_F(FinaleWalkerTest, ItJumpsInBouncesOnceLandsAndWalksFiftyTicksLater) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {13, 29, 31});
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    Sprite& npc = walker();
    set_value(npc, kNpcOnScreen, 1);
    Sprite& b = body(0);
    set_global(frames, kGlobalPanDivisor, 1);  // each sound from the walker
    // The launch's first piece of debris drawn r(100) from 100 left and
    // thrown r(1000) from 500 back, at the tops of those draws (its gravity
    // drawn before them).
    using level_frame::kAnyDraw;
    random_seed = level_frame::seed_for({{800, kAnyDraw}, {1000, 999}, {100, 99}});
    std::vector<Sprite*> made_now = step_made(kRandomsList);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.75, 0}})) << "the launch";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 600)}));
    std::vector<const Sprite*> debris;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (e.is_animation("Default2")) debris.push_back(&e);
    });
    ASSERT_EQ(debris.size(), 7u);
    EXPECT_EQ(debris[0]->get_x(), 600 - 100 + 99);
    EXPECT_EQ(debris[0]->get_y(), 600) << "where the walker stood";
    EXPECT_EQ(debris[0]->layer->name, "Back");
    EXPECT_EQ(value(*debris[0], kEffectsMoveDir), 999 - 500) << "its way r(1000) from 500 back";
    for (const Sprite* d : debris) final_area_fixture::expect_floor_debris(*d, 800);
    EXPECT_EQ(value(b, kObject162FinaleWalkerGround), 600);
    EXPECT_DOUBLE_EQ(value(b, kObject162FinaleWalkerFallSpeed), -700 + 1000.0 / 60);
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(made_now.size(), 1u) << "the launch's puff";
    int bounces = 0;
    int landing = -1;
    int walking = -1;
    for (int tick = 1; tick < 400 && walking < 0; ++tick) {
        player_controller(frames).set_position(npc.exact_x, npc.exact_y);
        const double before = value(b, kObject162FinaleWalkerClock);
        level_frame::TestSoundBank::reset_channels();
        made_now = step_made(kRandomsList);
        const double after = value(b, kObject162FinaleWalkerClock);
        if (before < 500 && after >= 500 && after < 1000) {
            ++bounces;
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{31, 0.6, -1}, {13, 1, -2}}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, npc.get_x())));
            EXPECT_DOUBLE_EQ(value(b, kObject162FinaleWalkerFallSpeed), -250 + 1000.0 / 60);
            EXPECT_LE(value(npc, kNpcY), 600);
        }
        if (before < 1000 && after >= 1000) {
            landing = tick;
            EXPECT_EQ(value(npc, kNpcY), 600) << "on the ground it started from";
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{31, 0.55, -1}}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, npc.get_x())}));
        }
        if (value(b, kObject162FinaleWalkerState) == kFinaleWalkerWalking) {
            walking = tick;
        } else {
            EXPECT_EQ(touches(made_now), 0) << "no touch while it jumps, tick " << tick;
            EXPECT_NE(string(npc, kNpcStrWeaknesses), kWeaknessesOpen);
        }
    }
    EXPECT_EQ(bounces, 1);
    ASSERT_GT(landing, 0);
    EXPECT_EQ(walking, landing + 50);
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), kWeaknessesOpen);
}

// After the fall of 32 pixels it touches the player standing there; not
// while it jumps in, and not off screen.
TEST_F(FinaleWalkerTest, ItHurtsOnTouchOnlyOnceInAndOnScreen) {
    struct Case {
        double state;
        double on_screen;
        int hits;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{0, 1, 0}, Case{1, 0, 0}}) {
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
        frames.process_destroy_queue();
        Sprite& npc = walker(600, 600);
        set_value(npc, kNpcOnScreen, c.on_screen);
        body(c.state, 600);
        player_controller(frames).set_position(600, c.state == 0 ? 600 : 632);
        EXPECT_EQ(touches(step_made(kRandomsList)), c.hits) << c.state << " " << c.on_screen;
    }
}

struct WalkCase {
    double variable;
    double direction;
    int player_x;
    double speed_after_one;
};

// Toward the player (or one way when "variable" is 1), 900 pixels a second
// faster each second, up to its limit.
TEST_F(FinaleWalkerTest, ItWalksTowardThePlayerUpToItsLimit) {
    for (const WalkCase& c : {WalkCase{0, 1, 900, 15}, WalkCase{0, 1, 300, -15}, WalkCase{0, 1, 600, 0},
                              WalkCase{1, -1, 900, -15}}) {
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
        frames.process_destroy_queue();
        Sprite& npc = walker(600, 600);
        set_value(npc, kNpcMaxSpeed, 100);
        set_value(npc, kNpcVariable, c.variable);
        set_value(npc, kNpcDirection, c.direction);
        body(kFinaleWalkerWalking, 2000);
        player_controller(frames).set_position(c.player_x, 100);
        step();
        EXPECT_DOUBLE_EQ(value(npc, kNpcSpeed), c.speed_after_one) << c.variable << " " << c.player_x;
        EXPECT_DOUBLE_EQ(npc.exact_x, round_half_up(600 + c.speed_after_one / 60));
        for (int i = 0; i < 20; ++i) step();
        EXPECT_DOUBLE_EQ(value(npc, kNpcSpeed), c.speed_after_one == 0 ? 0 : (c.speed_after_one > 0 ? 100 : -100));
    }
}

// Into a wall: back to the last free x, speed and direction reversed in
// the same tick, with a thud; the tick's step follows, its sound at
// (100 + r(11)) / 100 and its smoke r(41) from 20 left and r(32) up from
// 16 below the walker's "y", here at the tops of those draws.
TEST_F(FinaleWalkerTest, AWallPutsItBackAndTurnsItInTheSameTick) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {31});
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    Sprite& npc = walker(600, 600);
    set_value(npc, kNpcVariable, 1);
    set_value(npc, kNpcDirection, 1);
    set_value(npc, kNpcMaxSpeed, 6000);
    set_value(npc, kNpcSpeed, 6000);
    body(kFinaleWalkerWalking, 2000).set_position(560, 542);
    block(kObstacleList, 700, 0, 60, 2000);
    set_global(frames, kGlobalPanDivisor, 1);  // both sounds from the walker's body
    random_seed = level_frame::seed_for({{11, 10}, {32, 31}, {41, 40}});
    std::vector<Sprite*> smoke;
    for (Sprite* e : step_made(kEffectsList)) {
        if (e->is_animation("Smoke 2")) smoke.push_back(e);
    }
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{31, 0.4, -1}, {31, 1.1, -6}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 560)));
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->get_x(), 600 - 20 + 40);
    EXPECT_EQ(smoke[0]->get_y(), 600 + 16 - 31);
    EXPECT_EQ(smoke[0]->layer->name, "Sprites");
    EXPECT_EQ((std::vector<double>{value(*smoke[0], kEffectsMoveSpeed), value(*smoke[0], kEffectsMoveDir),
                                   smoke[0]->speed}),
              (std::vector<double>{20, -90, 10}))
        << "rising slowly";
    EXPECT_EQ(npc.get_x(), 600) << "its last free x";
    EXPECT_EQ(value(npc, kNpcSpeed), -6000);
    EXPECT_EQ(value(npc, kNpcDirection), -1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    step();
    EXPECT_LT(npc.get_x(), 600) << "walking back";
}

struct FallCase {
    bool ground;
    bool solid_block;
    double y_after;
};

// With no ground it drops 32 pixels; sunk 10 pixels into the ground it is
// lifted out, unless a solid block is there too.
TEST_F(FinaleWalkerTest, ItFallsAndIsLiftedOutOfTheGround) {
    for (const FallCase& c : {FallCase{false, false, 632}, FallCase{true, false, -1}, FallCase{true, true, 600}}) {
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
        each_instance(frames, kObstacleList, [](Sprite& o) { o.destroy(); });
        each_instance(frames, kSolidBlockList, [](Sprite& o) { o.destroy(); });
        frames.process_destroy_queue();
        Sprite& npc = walker(600, 600);
        body(1, 2000);
        // Boxes placed by their edges, whatever the hot spots.
        const auto put = [&](Sprite& b, int left, int top) {
            b.set_position(b.exact_x + left - b.get_box_edge(0), b.exact_y + top - b.get_box_edge(1));
        };
        if (c.ground) put(block(kObstacleList, 0, 0, 300, 200), npc.get_box_edge(0) - 100, npc.get_box_edge(3) - 10);
        if (c.solid_block) put(block(kSolidBlockList, 0, 0, 10, 10), npc.get_box_edge(0), npc.get_box_edge(1));
        step();
        if (c.y_after < 0) {
            EXPECT_EQ(value(npc, kNpcY), 590) << "lifted by the 10 pixels it was sunk";
            EXPECT_EQ(npc.get_y(), 590);
        } else {
            EXPECT_EQ(value(npc, kNpcY), c.y_after) << c.ground << c.solid_block;
        }
    }
}

// While hurt its body jumps about: r(17) from 8 left and r(17) from 58
// up, the drop drawn first, tinted red; each seed takes one draw to its
// top and the other one short of it, to show the order.
TEST_F(FinaleWalkerTest, AHurtBodyJumpsToTheTopsOfItsDraws) {
    Sprite& npc = walker(600, 600);
    Sprite& b = body(kFinaleWalkerWalking, 2000);
    set_value(b, kObject162FinaleWalkerSteps, -1000);
    set_value(npc, kNpcVulnerable, -10);
    for (const auto& [dy, dx] : {std::pair{16, 15}, std::pair{15, 16}}) {
        random_seed = level_frame::seed_for({{17, dy}, {17, dx}});
        step();
        EXPECT_EQ(b.get_x(), round_half_up(value(npc, kNpcX)) - 8 + dx);
        EXPECT_EQ(b.get_y(), round_half_up(value(npc, kNpcY)) - 58 + dy) << "from where the tick's fall left it";
        EXPECT_EQ(b.blend_color, (Color{255, 0, 0, 255}));
    }
}

// The controller rides the walker and throws a spark every seven ticks:
// frame 63 of "Default2" just behind it on its layer, its way r(360) at 800
// slowing by 2500, spun r(1600) - 800 and shrinking by 45; here at the tops
// of both draws.
TEST_F(FinaleWalkerTest, TheControllerSparksEverySevenTicks) {
    walker(600, 600);
    Sprite& c = place(kObject162List, 10, 10, kLayerSprites);
    c.set_animation("Enemy Controller");
    set_value(c, kObject162Kind, kObject162KindFinaleWalkerController);
    set_value(c, kObject162FinaleWalkerOwner, kId);
    random_seed = level_frame::seed_for({{360, 359}, {1600, 1599}});
    const std::vector<Sprite*> sparks = step_made(kEffectsList);
    ASSERT_EQ(sparks.size(), 1u);
    const Sprite& spark = *sparks[0];
    EXPECT_EQ(c.get_x(), 600) << "on the walker";
    EXPECT_EQ(spark.get_x(), c.get_x());
    EXPECT_EQ(spark.get_y(), c.get_y());
    EXPECT_TRUE(spark.is_animation("Default2"));
    EXPECT_EQ(spark.get_frame(), 63);
    EXPECT_EQ(layer_index_of(spark), kLayerSprites);
    EXPECT_LT(spark.get_index_in_layer(), c.get_index_in_layer()) << "behind it";
    EXPECT_EQ(value(spark, kEffectsMoveDir), 359);
    EXPECT_EQ(value(spark, kEffectsMoveSpeed), 800);
    EXPECT_EQ(value(spark, kEffectsSlowDown), 2500);
    EXPECT_EQ(value(spark, kEffectsAngle), 1599 - 800);
    EXPECT_EQ(value(spark, kEffectsResize), -45);
    std::size_t later = 0;
    for (int t = 1; t <= 14; ++t) later += step_made(kEffectsList).size();
    EXPECT_EQ(later, 2u) << "every seven ticks";
}

TEST_F(FinaleWalkerTest, ItsDefeatTakesBothSpritesWithOneBurst) {
    Sprite& npc = walker();
    set_value(npc, kNpcSet, 1);
    step();
    step();  // the launch, with its puff
    set_value(npc, kNpcVulnerable, kNpcVulnerableRemoved);
    std::vector<Sprite*> sprites;
    each_instance(frames, kObject162List, [&](Sprite& s) {
        if (value(s, kObject162FinaleWalkerOwner) == kId) sprites.push_back(&s);
    });
    ASSERT_EQ(sprites.size(), 2u);
    const std::vector<Sprite*> bursts = step_made(kRandomsList);
    EXPECT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(is_destroyed(*sprites[0]));
    EXPECT_TRUE(is_destroyed(*sprites[1]));
}

TEST_F(FinaleWalkerTest, TheBlockIsShapedEachTimeItAsks) {
    Sprite& npc = place(kNpcList, 300, 300, kLayerCollisions);
    set_value(npc, kNpcType, kFinaleEnemySecond);
    set_value(npc, kNpcSet, 1);
    set_value(npc, kNpcVulnerable, 1);
    set_string(npc, kNpcStrWeaknesses, "1,1");
    step();
    EXPECT_EQ(value(npc, kNpcSet), 2);
    EXPECT_EQ(value(npc, kNpcNotEnemy), 1);
    EXPECT_EQ(value(npc, kNpcVulnerable), 0);
    EXPECT_EQ(npc.get_scaled_width(), 64);
    EXPECT_EQ(npc.get_scaled_height(), 64);
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), "");
    npc.set_width(10);
    step();
    EXPECT_EQ(npc.get_scaled_width(), 10) << "only when asked";
    set_value(npc, kNpcSet, 1);
    step();
    EXPECT_EQ(npc.get_scaled_width(), 64);
    EXPECT_EQ(value(npc, kNpcSet), 2);
}

}  // namespace finale_walker_test
