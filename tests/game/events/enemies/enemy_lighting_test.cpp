/*
 * Checks update_enemy_subtractive, which works out which enemies stand in light. The tests place
 * enemies and light effects with the helpers, run tick() and read the result back from kNpcLight:
 * 0 for an enemy indifferent to light, 1 for a sensitive one that is unlit, 2 for a lit one. The
 * fixture starts with "subtractive" at 50, where the room gives no light of its own, so a test
 * either adds a light or lowers that value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/effects.h"

namespace enemy_lighting_test {

using namespace enemy_test;

class EnemyLightingTest : public ::testing::Test, public EnemyFixture {
public:
    EnemyLightingTest() { progress(frames).table().insert_double("subtractive", 50); }

    // An enemy standing on (600, 500), sized 32 x 96: its centre is at (600, 452).
    Sprite* enemy(double light, double x = 600) {
        Sprite* e = add(create_NPC(0, 0), 2);
        e->animations = character_animations();
        e->set_animation("Default");
        e->set_position(x, 500);
        e->set_width(32);
        e->set_height(96);
        set_value(*e, kNpcLight, light);
        return e;
    }
    // A light of one shape (its frame) centred on (x, y), 64 x 64.
    Sprite* light(int shape, double x, double y) {
        static const std::vector<Animation> shapes = {Animation{"Subtractive", {frames_of(kLightImage, 3)}}};
        Sprite* l = add(create_Effects(0, 0), 5);
        l->animations = shapes;
        l->set_animation("Subtractive");
        // The frame number doubles as the light's shape: the cases use 1 for a near light, 2 for a
        // covering one and 3 for a cone.
        l->force_frame(shape);
        l->set_width(64);
        l->set_height(64);
        l->set_position(x, y);
        set_value(*l, kEffectsType, 50);
        return l;
    }
    void tick() {
        ++frames.loop_count;
        update_enemy_subtractive(frames);
    }

    static constexpr int kLightImage = 9003;  // 32 x 32, centred
};

TEST_F(EnemyLightingTest, ABrightRoomLightsEverySensitiveEnemyAndADarkOneNone) {
    progress(frames).table().set_double("subtractive", 10);
    Sprite* sensitive = enemy(1);
    Sprite* indifferent = enemy(0, 800);
    tick();
    EXPECT_EQ(value(*sensitive, kNpcLight), 2);
    EXPECT_EQ(value(*indifferent, kNpcLight), 0);
    // The limit lies between 10 and 11: at 10 the room itself lights the sensitive enemy, at 11 it
    // no longer does.
    progress(frames).table().set_double("subtractive", 11);
    tick();
    EXPECT_EQ(value(*sensitive, kNpcLight), 1);  // lit lasts one tick
}

struct LightCase {
    const char* name;
    int shape;
    double x;
    double y;
    float angle;
    double lit;
};

TEST_F(EnemyLightingTest, EachShapeLightsWhatItReaches) {
    register_image(kLightImage, 32, 32, 16, 16);
    // The enemy's centre is straight down from (600, 400), which is angle 90, so 69 is 21 degrees
    // off and 110 is 20.
    const std::vector<LightCase> cases = {
        {"a near light on the centre", 1, 610, 460, 0, 2},
        {"a near light just out of reach", 1, 623, 452, 0, 1},
        {"a covering light over the feet", 2, 600, 510, 0, 2},
        {"a cone pointing at the enemy", 3, 600, 400, 90, 2},
        {"a cone pointing away", 3, 600, 400, 270, 1},
        // Scale 2: a half-angle of 20.5 degrees.
        {"a cone 21 degrees off", 3, 600, 400, 69, 1},
        {"a cone 20 degrees off", 3, 600, 400, 110, 2},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(1);
        Sprite* l = light(c.shape, c.x, c.y);
        l->set_angle(c.angle);
        tick();
        EXPECT_EQ(value(*e, kNpcLight), c.lit);
        // Both go before the next case, or a leftover light could reach the next enemy.
        frames.dispose_instance(e);
        frames.dispose_instance(l);
    }
}

TEST_F(EnemyLightingTest, ALightThatIsOffLightsNothing) {
    register_image(kLightImage, 32, 32, 16, 16);
    struct Off {
        const char* name;
        void (*turn_off)(Sprite&);
    };
    // Each change alone must put out a light that sits right on the enemy's centre; an alpha of
    // 227 out of 255 is 0.890.
    const std::vector<Off> cases = {
        {"89 percent opaque", [](Sprite& l) { l.blend_color.a = 227; }},
        {"invisible", [](Sprite& l) { l.set_visible(false); }},
        {"variable8 set", [](Sprite& l) { set_value(l, kEffectsVariable8, 1); }},
        {"movedir -2", [](Sprite& l) { set_value(l, kEffectsMoveDir, -2); }},
    };
    for (const Off& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(1);
        Sprite* l = light(1, 600, 452);
        c.turn_off(*l);
        tick();
        EXPECT_EQ(value(*e, kNpcLight), 1);
        frames.dispose_instance(e);
        frames.dispose_instance(l);
    }
}

TEST_F(EnemyLightingTest, ACoveringLightMakesAnyEnemyItOverlapsLightSensitive) {
    register_image(kLightImage, 32, 32, 16, 16);
    enemy(1, 200);  // some sensitive enemy runs the pass
    Sprite* indifferent = enemy(0);
    // The light spans 448 to 512 down and meets the body's 404 to 500, while the enemy at x 200 is
    // far outside it.
    light(2, 600, 480);
    tick();
    EXPECT_EQ(value(*indifferent, kNpcLight), 2);
}

}  // namespace enemy_lighting_test
