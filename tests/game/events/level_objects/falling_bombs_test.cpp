#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"
#include "tests/support/level_frame.h"

namespace falling_bombs_test {

using level_objects_test::LevelObjectsFixture;

constexpr double kRad = 3.14159265358979323846 / 180;

class FallingBombTest : public LevelObjectsFixture {
public:
    FallingBombTest() {
        set_global(frames, kGlobalPlayHeight, 720);
        working(frames).insert(kMeGround, 540);
    }
    // A swaying bomb past its first tick: sway centre x, height y, no phase.
    Sprite& swaying_bomb(double x, double y) {
        Sprite& b = effect(74, x, y);
        set_value(b, kEffectsVariable3, 1);
        set_value(b, kEffectsX, x);
        set_value(b, kEffectsY, y);
        set_value(b, kEffectsVariable4, 120);
        return b;
    }
    // A hatch bomb past its first tick, with its landings so far.
    Sprite& hatch_bomb(double landings, double x = 500, double y = 400) {
        Sprite& b = effect(75, x, y);
        set_value(b, kEffectsVariable3, 1);
        set_value(b, kEffectsVariable, landings);
        set_value(b, kEffectsGravity, 300);
        set_value(b, kEffectsVariable8, -100);  // no smoke
        return b;
    }
    Sprite& attack_box(double x, double y, double type, double target, double manual = 0) {
        Sprite& box = place(kRandomsList, x, y);
        set_value(box, kRandomsType, type);
        set_value(box, kRandomsValue3, target);
        set_value(box, kRandomsValue6, manual);
        return box;
    }
    std::vector<Sprite*> made_of(int list, double type, int type_value) const {
        std::vector<Sprite*> out;
        for (Sprite* s : made(list)) {
            if (value(*s, type_value) == type) out.push_back(s);
        }
        return out;
    }
    int goop_drops() const {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += e->get_animation_name().rfind("Goop ", 0) == 0;
        return n;
    }
    int hearts() const { return static_cast<int>(made_of(kObject162List, 5, kObject162Kind).size()); }
    std::vector<double> player_damages() const {
        std::vector<double> out;
        for (Sprite* r : made_of(kRandomsList, 0, kRandomsType)) out.push_back(value(*r, kRandomsValue2));
        return out;
    }
    void clear_all() {
        for (int list : {kEffectsList, kRandomsList, kObject162List, kNpcList}) {
            each_instance(frames, list, [](Sprite& s) { s.destroy(); });
        }
        frames.commit_new_instances();
        for (int list : {kEffectsList, kRandomsList, kObject162List, kNpcList}) {
            each_instance(frames, list, [](Sprite& s) { s.destroy(); });
        }
        frames.process_destroy_queue();
        set_value(camera(frames), kScrollShake, 0);
        set_value(camera(frames), kScrollShakeVel, 0);
    }
};

// ---------------------------------------------------------------------------
// Swaying bombs.

// The first tick draws amplitude, fall speed and the two phases in that
// order; the bomb sways about its start and rocks with the fast phase.
TEST_F(FallingBombTest, ASwayingBombDrawsItsSwayAndDrifts) {
    random_seed = 99;
    const int amplitude = random(128) + 160;
    const int fall = random(150) + 100;
    const int fast = random(360);
    const int slow = random(360);
    random_seed = 99;
    Sprite& b = effect(74, 500, 100);
    update_swaying_bombs(frames, b);
    EXPECT_EQ(value(b, kEffectsVariable5), amplitude);
    EXPECT_EQ(value(b, kEffectsVariable4), fall);
    EXPECT_EQ(value(b, kEffectsX), 500);
    EXPECT_TRUE(b.is_animation("Default3"));
    EXPECT_EQ(b.get_frame(), 9);
    const double f = std::fmod(fast + 290.0 / 60, 360);
    const double s = std::fmod(slow + 80.0 / 60, 360);
    EXPECT_NEAR(value(b, kEffectsVariable), f, 1e-9);
    EXPECT_NEAR(b.exact_y, 100 + fall / 60.0, 1e-9);
    EXPECT_NEAR(b.exact_x, 500 + 64 * std::sin(f * kRad) + amplitude * std::sin(s * kRad), 1e-6);
    EXPECT_NEAR(std::remainder(b.get_angle() - 40 * std::sin((f + 90) * kRad), 360), 0, 1e-3);
}

// At the floor line a bomb bursts into purple smoke, a flash and three
// goop drops; one with "variable8" 1 falls on and goes below the view.
TEST_F(FallingBombTest, ASwayingBombBurstsAtTheFloorUnlessToldToFallThrough) {
    Sprite& b = swaying_bomb(500, 565);
    update_swaying_bombs(frames, b);
    EXPECT_TRUE(destroyed(b));
    EXPECT_EQ(goop_drops(), 3);
    int puffs = 0;
    for (Sprite* e : made(kEffectsList)) {
        if (e->is_animation("Purple Puff")) {
            ++puffs;
            EXPECT_EQ(layer_index_of(*e), kLayerSprites);
        }
        if (e->get_animation_name().rfind("Goop ", 0) == 0) {
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            EXPECT_EQ(value(*e, kEffectsMoveSpeed), -2000);
            EXPECT_LE(value(*e, kEffectsGravity), -200);
        }
    }
    EXPECT_EQ(puffs, 1);
    clear_all();

    Sprite& through = swaying_bomb(500, 565);
    set_value(through, kEffectsVariable8, 1);
    update_swaying_bombs(frames, through);
    EXPECT_FALSE(destroyed(through));
    set_value(through, kEffectsY, 783);
    update_swaying_bombs(frames, through);
    EXPECT_TRUE(destroyed(through)) << "at 720 + 64 below the view's top";
    EXPECT_EQ(goop_drops(), 0);
}

// A hit box aimed at enemies or everything bursts the bomb; a heart comes
// one time in five, never at difficulty 2 and up, nor at full health.
TEST_F(FallingBombTest, AnAttackBurstsASwayingBombAndMayLeaveAHeart) {
    struct Case {
        const char* what;
        double type, target, difficulty, health;
        int draw;
        bool bursts, heart;
    };
    const Case cases[] = {
        {"attack, lucky draw", 0, 0, 0, 50, 1, true, true},
        {"attack on everything, lucky draw", 0, 1, 1, 50, 1, true, true},
        {"attack, unlucky draw", 0, 0, 0, 50, 3, true, false},
        {"hard difficulty", 0, 0, 2, 50, 1, true, false},
        {"full health", 0, 0, 0, 100, 1, true, false},
        {"a box aimed at the player", 0, 2, 0, 50, 1, false, false},
        {"an emitter", 5, 0, 0, 50, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& b = swaying_bomb(500, 300);
        set_value(b, kEffectsVariable, 360 - 290.0 / 60);  // swung back onto its centre x
        attack_box(500, 302, c.type, c.target);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        set_value(reference_object(frames), kReferenceHealth, c.health);
        random_seed = level_frame::seed_for({{5, c.draw}});
        update_swaying_bombs(frames, b);
        EXPECT_EQ(destroyed(b), c.bursts);
        EXPECT_EQ(hearts(), c.heart ? 1 : 0);
        if (c.heart) {
            const Sprite& heart = *made_of(kObject162List, 5, kObject162Kind)[0];
            EXPECT_EQ(heart.y, b.y + 16);
            EXPECT_EQ(value(heart, kObject162HeartRestY), heart.exact_y);
            EXPECT_EQ(layer_index_of(heart), kLayerCollisions);
        }
        clear_all();
    }
}

// The bomb hurts the player's centre within 32 pixels of its foot, except
// during the credit roll, which also slows its sway to a third; the roll
// still lets it burst at the floor.
TEST_F(FallingBombTest, TheCreditRollSlowsSwayingBombsAndMakesThemHarmless) {
    for (bool credits : {false, true}) {
        SCOPED_TRACE(credits);
        if (credits) working(frames).insert(kCreditRoll, 1);
        Sprite& b = swaying_bomb(500, 300);
        Sprite& player = player_controller(frames);
        player.set_position(500, 380 + player.get_scaled_height() / 2);
        update_swaying_bombs(frames, b);
        const double pace = credits ? 0.33 : 1;
        EXPECT_NEAR(value(b, kEffectsVariable), 290 * pace / 60, 1e-9);
        EXPECT_NEAR(value(b, kEffectsVariable2), 80 * pace / 60, 1e-9);
        EXPECT_EQ(player_damages(), credits ? std::vector<double>{} : std::vector<double>{7});
        clear_all();
        Sprite& low = swaying_bomb(500, 570);
        update_swaying_bombs(frames, low);
        EXPECT_TRUE(destroyed(low));
        clear_all();
    }
}

// ---------------------------------------------------------------------------
// Hatch bombs.

// The first tick picks the landings before a burst; once three hatchlings
// exist a bomb that would hatch bounces first.
TEST_F(FallingBombTest, AHatchBombsFirstTick) {
    for (int hatchlings : {0, 3}) {
        SCOPED_TRACE(hatchlings);
        for (int i = 0; i < hatchlings; ++i) set_value(place(kNpcList, 100 * i, 0), kNpcType, 39);
        for (int landings : {0, 1}) {
            Sprite& b = effect(75, 500, 300);
            // A seed that draws the spin, then the wanted landings.
            std::uint32_t seed = 1;
            for (;; ++seed) {
                random_seed = seed;
                random(2000);
                if (random(2) == landings) break;
            }
            random_seed = seed;
            update_hatch_bombs(frames, b);
            EXPECT_TRUE(b.is_animation("Default3"));
            EXPECT_EQ(b.get_frame(), 8);
            EXPECT_EQ(value(b, kEffectsMoveSpeed), -1200);
            EXPECT_EQ(value(b, kEffectsVariable), hatchlings >= 3 ? 0 : landings);
            b.destroy();
            next_tick();
        }
        each_instance(frames, kNpcList, [](Sprite& s) { s.destroy(); });
        next_tick();
    }
}

// The outcomes: a bomb that starts at one landing hatches on it; one at
// none bounces first and explodes on the second; a deflected one bursts
// harmless (outcome 2 on its first landing, 3 after a bounce).
TEST_F(FallingBombTest, HatchBombOutcomes) {
    struct Case {
        const char* what;
        double landings;
        bool deflected;
        double outcome;
        bool hatchling, explosion;
    };
    const Case cases[] = {
        {"hatches", 1, false, 0, true, false},
        {"explodes", 0, false, 1, false, true},
        {"deflected before landing", 1, true, 2, false, false},
        {"deflected, then bounced", 0, true, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& b = hatch_bomb(c.landings);
        set_value(b, kEffectsMoveDir, 150);
        Sprite* wrench = c.deflected ? &attack_box(500, 400, 0, 0, 101) : nullptr;
        update_hatch_bombs(frames, b);
        if (c.deflected) {
            EXPECT_EQ(value(b, kEffectsVariable9), 1);
            EXPECT_EQ(value(b, kEffectsGravity), 300 * -0.3);
            EXPECT_EQ(value(b, kEffectsMoveDir), -150);
            wrench->destroy();
        }
        next_tick();
        Sprite& player = player_controller(frames);
        player.set_position(520, 566 + 30 + player.get_scaled_height() / 2);
        // Landings until it bursts.
        int landings = 0;
        while (!destroyed(b) && landings < 3) {
            b.set_y(570);
            update_hatch_bombs(frames, b);
            ++landings;
            if (!destroyed(b)) {
                EXPECT_EQ(b.exact_y, 566);
                next_tick();
            }
        }
        EXPECT_EQ(landings, c.landings == 0 ? 2 : 1);
        EXPECT_EQ(value(b, kEffectsVariable2), c.outcome);
        EXPECT_EQ(goop_drops(), 5);
        const std::vector<Sprite*> npcs = made(kNpcList);
        EXPECT_EQ(npcs.size(), c.hatchling ? 1u : 0u);
        if (c.hatchling) {
            EXPECT_EQ(value(*npcs[0], kNpcType), 39);
            EXPECT_EQ(npcs[0]->y, 540);
            EXPECT_EQ(layer_index_of(*npcs[0]), kLayerCollisions);
        }
        const std::vector<Sprite*> emitters = made_of(kRandomsList, 5, kRandomsType);
        EXPECT_EQ(emitters.size(), c.explosion ? 3u : 1u) << "the smoke ring, and the explosion's ring and trail";
        EXPECT_EQ(value(camera(frames), kScrollShake), c.explosion ? 15 : 8);
        EXPECT_EQ(player_damages(), c.explosion ? std::vector<double>{12} : std::vector<double>{});
        clear_all();
    }
}

// A deflected bomb that bursts on its first landing leaves a heart one
// time in three; one that bounced first never does.
TEST_F(FallingBombTest, OnlyADeflectedBombOfOutcomeTwoMayLeaveAHeart) {
    for (double outcome : {2.0, 3.0}) {
        SCOPED_TRACE(outcome);
        set_value(reference_object(frames), kReferenceHealth, 50);
        int with_heart = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            Sprite& b = hatch_bomb(1);
            set_value(b, kEffectsVariable2, outcome);
            set_value(b, kEffectsVariable9, 1);
            b.set_y(570);
            random_seed = seed;
            update_hatch_bombs(frames, b);
            ASSERT_TRUE(destroyed(b));
            if (hearts() > 0) {
                ++with_heart;
                EXPECT_EQ(made_of(kObject162List, 5, kObject162Kind)[0]->y, 566 - 32);
            }
            clear_all();
        }
        if (outcome == 2) {
            EXPECT_GT(with_heart, 0);
            EXPECT_LT(with_heart, 30);
        } else {
            EXPECT_EQ(with_heart, 0);
        }
    }
}

}  // namespace falling_bombs_test
