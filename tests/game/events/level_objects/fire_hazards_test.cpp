/*
 * Runs the update functions of four fire objects (ground bursts, falling fireballs, flames and
 * fire rings) one tick at a time and checks the sprites, values and camera shake they leave
 * behind. Each test places an effect, sets its values to just before the moment of interest, calls
 * the update, then looks at what was made since the last commit. next_tick() has to come between
 * runs, since it clears that view and lets destroyed sprites go. The frame, the globals, the
 * camera and the player controller are shared by all cases within a test, so loops set again what
 * an earlier case may have changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace fire_hazards_test {

using level_objects_test::LevelObjectsFixture;

class FireHazardTest : public LevelObjectsFixture {
public:
    // Counts only boxes made since the last commit, so after next_tick() a test sees just the hits
    // of its latest update.
    std::vector<Sprite*> player_boxes() const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsType) == 0 && value(*r, kRandomsValue3) == kHitPlayer) out.push_back(r);
        }
        return out;
    }
    std::vector<Sprite*> emitters() const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsType) == kEmitterType) out.push_back(r);
        }
        return out;
    }
    // The draws the next calls of random(n) will give, the seed left as it was.
    static std::vector<int> next_draws(std::initializer_list<int> ns) {
        // Putting the seed back makes the update repeat these very draws, provided it asks for the
        // same ranges in the same order. A test using this therefore also pins the order of the
        // random calls.
        const std::uint32_t seed = random_seed;
        std::vector<int> out;
        for (int n : ns) out.push_back(random(n));
        random_seed = seed;
        return out;
    }
    // update_ground_bursts() takes no sprite: it works on the current selection of the effects
    // list, so the list is narrowed to type 46 first. Any burst left over from an earlier case
    // would be selected and updated too.
    void run_bursts() {
        frames.list(kEffectsList).select_all();
        keep_value(frames.list(kEffectsList), kEffectsType, 46);
        update_ground_bursts(frames);
    }
};

// ---------------------------------------------------------------------------
// Ground bursts.

TEST_F(FireHazardTest, AGroundBurstSpraysTintedPairsDrawingSparkThenSpeedThenPuff) {
    Sprite& burst = effect(46, 500, 400);
    burst.blend_color = Color{10, 20, 30, 255};
    set_value(burst, kEffectsVariable, 1);
    set_value(burst, kEffectsVariable2, 6);  // two pairs are due
    // Three draws per pair: the spark's x offset, the smoke's speed, the smoke's x offset. Pair 0
    // uses draws 0 to 2 and pair 1 draws 3 to 5, hence the 3 * pair below.
    const std::vector<int> draws = next_draws({160, 250, 160, 160, 250, 160});
    run_bursts();
    // The tint packed with red in the lowest byte: 10, 20, 30, 255 become 0A, 14, 1E, FF. With the
    // top bit set, the signed cast makes the counter negative, -14806006.
    const double colour = static_cast<std::int32_t>(0xFF1E140Au);
    EXPECT_EQ(global(frames, kGlobalCounter), colour);
    // The two pairs take 10 off the timer, 6 to -4, and below 0 no third pair is due.
    EXPECT_EQ(value(burst, kEffectsVariable2), -4);
    const std::vector<Sprite*> fx = made(kEffectsList);
    ASSERT_EQ(fx.size(), 4u);
    for (int pair = 0; pair < 2; ++pair) {
        const Sprite& spark = *fx[2 * pair];
        const Sprite& smoke = *fx[2 * pair + 1];
        // Offsets count from 80 pixels left of the burst: 500 - 80 = 420.
        EXPECT_EQ(spark.exact_x, 420 + draws[3 * pair]);
        EXPECT_EQ(spark.get_frame(), 57);
        EXPECT_EQ(value(spark, kEffectsFixWidth), 80);
        EXPECT_EQ(spark.blend_color, (Color{10, 20, 30, 255}));
        EXPECT_TRUE(smoke.is_animation("Smoke 2"));
        EXPECT_EQ(value(smoke, kEffectsMoveSpeed), draws[3 * pair + 1] + 50);
        EXPECT_EQ(smoke.exact_x, 420 + draws[3 * pair + 2]);
        EXPECT_EQ(smoke.blend_color, (Color{10, 20, 30, 255}));
    }
    EXPECT_FALSE(destroyed(burst));
}

// Between them the cases bracket the charge needed: at difficulty 0, 40 is too little and 70
// enough; at difficulty 1, 29 is too little and 40 enough. Erupting sets the charge to 160, and a
// burst found at 160 doesn't erupt again.
TEST_F(FireHazardTest, AGroundBurstEruptsOnceAndSoonerOnAHigherDifficulty) {
    struct Case {
        const char* what;
        double difficulty, charge;
        bool erupts;
    };
    const Case cases[] = {
        {"still charging", 0, 40, false},
        {"charged", 0, 70, true},
        {"charged at 30 on a higher difficulty", 1, 40, true},
        {"below 30 on a higher difficulty", 1, 29, false},
        {"already erupted", 0, 160, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        // The camera outlives each case, so the 20 left by an eruption would fail the next case
        // that expects 0.
        set_value(camera(frames), kScrollShake, 0);
        Sprite& burst = effect(46, 500, 400);
        set_value(burst, kEffectsVariable, c.charge);
        set_value(burst, kEffectsVariable2, -1);
        run_bursts();
        EXPECT_EQ(destroyed(burst), c.erupts);
        EXPECT_EQ(value(camera(frames), kScrollShake), c.erupts ? 20 : 0);
        const std::vector<Sprite*> trails = emitters();
        const std::vector<Sprite*> boxes = player_boxes();
        ASSERT_EQ(trails.size(), c.erupts ? 1u : 0u);
        ASSERT_EQ(boxes.size(), c.erupts ? 1u : 0u);
        if (c.erupts) {
            EXPECT_EQ(value(burst, kEffectsVariable), 160);
            EXPECT_EQ(value(*trails[0], kRandomsValue2), 1);
            EXPECT_EQ(value(*trails[0], kRandomsValue5), 256);
            EXPECT_EQ(boxes[0]->layer, &frames.layer(6));
            EXPECT_EQ(boxes[0]->height, 256);
            EXPECT_EQ(value(*boxes[0], kRandomsValue1), -15);
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        }
        // A burst that didn't erupt is still in the list and would be picked up by the next
        // run_bursts().
        burst.destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Fireballs.

TEST_F(FireHazardTest, AFireballLandsAsAFlameLiftedAtMost33PixelsOutOfTheSolid) {
    struct Case {
        const char* what;
        double solid_top;  // the fireball's box is [400, 464)
        double y_after;
    };
    // The ball's bottom is at 464. Against a top at 459 it is 5 deep and rises to 395. Against a
    // top at 300 it is 164 deep, so the lift stops at 33, giving 367, still inside the solid, and
    // it lands all the same.
    const Case cases[] = {
        {"touching by 5 pixels", 459, 395},
        {"deep inside", 300, 367},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& ground = place(kObstacleList, 400, c.solid_top);
        ground.set_width(300);
        ground.set_height(300);
        Sprite& ball = effect(66, 500, 400);
        ball.set_width(64);  // full grown
        ball.set_height(64);
        update_falling_fireballs(frames, ball);
        EXPECT_EQ(ball.exact_y, c.y_after);
        EXPECT_TRUE(destroyed(ball));
        const std::vector<Sprite*> flames = made(kEffectsList);
        ASSERT_EQ(flames.size(), 1u);
        EXPECT_EQ(value(*flames[0], kEffectsType), 67);
        // This value is the flame's remaining burn: a flame updated with it at 0 is destroyed.
        EXPECT_EQ(value(*flames[0], kEffectsVariable), 250);
        EXPECT_EQ(flames[0]->exact_y, c.y_after);
        EXPECT_EQ(flames[0]->width, 0);
        ground.destroy();
        next_tick();
    }
}

TEST_F(FireHazardTest, AFallingFireballGrowsFallsAndBurnsThePlayerUnlessHarmless) {
    Sprite& ball = effect(66, 500, 400);
    ball.set_width(32);
    set_value(ball, kEffectsVariable9, 90);
    player_controller(frames).set_position(500, 400);
    update_falling_fireballs(frames, ball);
    EXPECT_EQ(value(ball, kEffectsMoveSpeed), -2800);
    EXPECT_EQ(value(ball, kEffectsVariable9), 90);
    // Width grows by 100 a second, so one tick of 1/60 s adds about 1.67 to the 32.
    EXPECT_NEAR(ball.get_scaled_width(), 32 + 100.0 / 60, 1e-4);
    EXPECT_EQ(ball.height, 64);
    EXPECT_FALSE(destroyed(ball));
    EXPECT_EQ(player_boxes().size(), 1u);
    next_tick();
    // With "variable8" at 1 the ball makes no hit box, though the player hasn't been moved.
    set_value(ball, kEffectsVariable8, 1);
    ball.set_width(64);
    update_falling_fireballs(frames, ball);
    EXPECT_EQ(ball.get_scaled_width(), 64);  // full grown
    EXPECT_TRUE(player_boxes().empty());
}

// ---------------------------------------------------------------------------
// Flames.

TEST_F(FireHazardTest, AFlameLightsUpAsRedOrBlueOnItsFirstUpdate) {
    // Only the first update makes the puff, 8 pixels above the flame; the second must make none.
    // The tests below set the animation by hand in place of this first update.
    for (const double blue : {0.0, 1.0}) {
        Sprite& flame = effect(67, 500, 400);
        set_value(flame, kEffectsVariable, 100);
        set_value(flame, kEffectsVariable6, blue);
        update_flames(frames, flame);
        EXPECT_TRUE(flame.is_animation(blue == 1 ? "Blue Flame" : "Flame"));
        const std::vector<Sprite*> fx = made(kEffectsList);
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_TRUE(fx[0]->is_animation(blue == 1 ? "Blue Puff" : "Explosion 2"));
        EXPECT_EQ(fx[0]->exact_y, 392);
        next_tick();
        update_flames(frames, flame);
        EXPECT_TRUE(made(kEffectsList).empty());
        flame.destroy();
        next_tick();
    }
}

// A heart needs a blue flame, health below full, a draw of at most 10 from random(50), and
// difficulty 1 or lower. The difficulty is applied after the draw: the last case still draws, with
// the seed that gives 6, yet leaves no heart.
TEST_F(FireHazardTest, AFlamePutOutByAnAttackSmokesAndMayLeaveAHeart) {
    struct Case {
        const char* what;
        double blue, health, difficulty;
        std::uint32_t seed;
        bool draws;
    };
    const Case cases[] = {
        {"a red flame", 0, 50, 0, 1, false},
        {"a blue flame at full health", 1, 100, 0, 1, false},
        {"a blue flame, low health, a draw of 6", 1, 50, 0, 31337, true},
        {"a blue flame, low health, a draw of 11", 1, 50, 0, 12345, true},
        {"a blue flame on the hardest difficulty", 1, 50, 2, 31337, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_value(reference_object(frames), kReferenceHealth, c.health);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        // No draw is negative, so -5 still standing afterwards proves that no draw was stored.
        set_global(frames, kGlobalScratch11, -5);
        Sprite& flame = effect(67, 500, 400);
        flame.set_animation(c.blue == 1 ? "Blue Flame" : "Flame");
        set_value(flame, kEffectsVariable, 100);
        set_value(flame, kEffectsVariable6, c.blue);
        Sprite& attack = place(kRandomsList, 510, 410);
        set_value(attack, kRandomsType, 0);
        set_value(attack, kRandomsValue3, 0);
        random_seed = c.seed;
        // Must sit between the seeding and the update. The match with the stored draw shows that
        // random(50) is the first random call the update makes.
        const int draw = next_draws({50})[0];
        update_flames(frames, flame);
        EXPECT_TRUE(destroyed(flame));
        const std::vector<Sprite*> smoke = emitters();
        ASSERT_EQ(smoke.size(), 1u);
        EXPECT_EQ(smoke[0]->exact_y, 390);
        EXPECT_EQ(value(*smoke[0], kRandomsValue11), 0.35);
        EXPECT_EQ(global(frames, kGlobalScratch11), c.draws ? draw : -5);
        const bool heart = c.draws && c.difficulty <= 1 && draw <= 10;
        const std::vector<Sprite*> hearts = made(kObject162List);
        ASSERT_EQ(hearts.size(), heart ? 1u : 0u);
        if (heart) {
            EXPECT_EQ(value(*hearts[0], kObject162Kind), 5);
            EXPECT_EQ(value(*hearts[0], kObject162ValueI), 368);
            EXPECT_EQ(hearts[0]->layer, &frames.layer(6));
        }
        // Left in place, this box would put out the next case's flame as well.
        attack.destroy();
        next_tick();
    }
}

TEST_F(FireHazardTest, AFlameBurnsOutAndOnlyEnemyHurtingBoxesPutItOut) {
    Sprite& flame = effect(67, 500, 400);
    flame.set_animation("Flame");
    set_value(flame, kEffectsVariable, 100);
    Sprite& enemy_shot = place(kRandomsList, 510, 410);
    set_value(enemy_shot, kRandomsType, 0);
    set_value(enemy_shot, kRandomsValue3, kHitPlayer);
    update_flames(frames, flame);
    EXPECT_FALSE(destroyed(flame));
    // The enemy shot still overlaps the flame, so it is the spent burn value that ends it here.
    set_value(flame, kEffectsVariable, 0);
    update_flames(frames, flame);
    EXPECT_TRUE(destroyed(flame));
}

TEST_F(FireHazardTest, AFlameHurtsAPlayerBesideItFromTheBoxTopTo60PixelsBelow) {
    // The player controller's box: [x, x + 32) by [y, y + 32).
    player_controller(frames).set_width(32);
    player_controller(frames).set_height(32);
    struct Case {
        double px, py;
        bool hurts;
    };
    // Sideways the limit is 32 pixels: 532 hurts, 533 doesn't. Vertically the flame's y of 400
    // must lie between the player's top and 60 below its bottom: at 308 the bottom is 340 and 340
    // + 60 just reaches 400, at 307 it falls one short, and at 401 the top is already below the
    // flame.
    const Case cases[] = {
        {500, 400, true}, {532, 400, true}, {533, 400, false}, {468, 400, true},
        {500, 401, false}, {500, 308, true}, {500, 307, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        player_controller(frames).set_position(c.px, c.py);
        Sprite& flame = effect(67, 500, 400);
        flame.set_animation("Flame");
        set_value(flame, kEffectsVariable, 100);
        update_flames(frames, flame);
        EXPECT_EQ(player_boxes().size(), c.hurts ? 1u : 0u);
        flame.destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Fire rings.

TEST_F(FireHazardTest, AFireRingShrinksFromNinetyPuffsAndHurtsWithin50) {
    player_controller(frames).set_height(32);
    player_controller(frames).set_position(540, 436);  // centre (540, 420)
    Sprite& ring = effect(68, 500, 400);
    ring.set_width(41);
    update_fire_rings(frames, ring);
    // 41 - 9.17 = 31.83, so the ring starts over at 90 within the same tick instead of showing the
    // small size.
    EXPECT_EQ(ring.get_scaled_width(), 90);  // 41 less 550 / 60 is below 40
    EXPECT_EQ(ring.get_scaled_height(), 90);
    EXPECT_EQ(ring.get_frame(), 76);
    // The puff timer gains 1 a tick and pays 3.5 for a puff: 0 + 1 - 3.5 = -2.5. The next tick
    // only brings it to -1.5, which is why that one makes no puff.
    EXPECT_EQ(value(ring, kEffectsVariable2), 1 - 3.5);
    EXPECT_EQ(player_boxes().size(), 1u);
    std::vector<Sprite*> puffs = made(kEffectsList);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_TRUE(puffs[0]->is_animation("Blue Puff"));
    EXPECT_TRUE(in_range(puffs[0]->exact_x, 476, 524));
    next_tick();
    // The player goes from 40 to 51 pixels sideways of the ring, beyond 50 on that axis alone.
    player_controller(frames).set_position(551, 436);
    update_fire_rings(frames, ring);
    EXPECT_NEAR(ring.get_scaled_width(), 90 - 550.0 / 60, 1e-4);
    EXPECT_TRUE(player_boxes().empty());
    EXPECT_TRUE(made(kEffectsList).empty());  // the puff timer is still below 0
}

}  // namespace fire_hazards_test
