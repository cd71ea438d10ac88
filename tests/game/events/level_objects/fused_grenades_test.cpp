#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object89.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace fused_grenades_test {

using level_objects_test::LevelObjectsFixture;

constexpr double kG = 3000.0 / 60;  // the speed gravity adds in one tick

class FusedGrenadeTest : public LevelObjectsFixture {
public:
    Sprite& grenade(double vertical, double sideways = 0, double x = 500, double y = 400) {
        Sprite& g = effect(77, x, y);
        set_value(g, kEffectsVariable, vertical);
        set_value(g, kEffectsMoveDir, sideways);
        set_value(g, kEffectsVariable3, -100);  // no sparks or fire unless asked
        set_value(g, kEffectsVariable8, -100);
        return g;
    }
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, 77), [&] { update_fused_grenades(frames); });
    }
    // A solid whose edge lies `gap` pixels beyond the grenade's edge on the
    // side given (0 left, 1 top, 2 right, 3 bottom).
    Sprite& solid_beside(const Sprite& g, int side, double gap) {
        Sprite& solid = place(kObstacleList, 0, 0);
        solid.set_visible(true);
        const double dx = side == 0 ? -1 : (side == 2 ? 1 : 0);
        const double dy = side == 1 ? -1 : (side == 3 ? 1 : 0);
        const int facing = (side + 2) % 4;  // the solid's edge that faces the grenade
        const double edge = g.get_box_edge(side) + (dx + dy) * gap;
        if (dx != 0) {
            solid.set_position(g.exact_x, g.exact_y);
            solid.set_x(solid.exact_x + edge - solid.get_box_edge(facing));
        } else {
            solid.set_position(g.exact_x, g.exact_y);
            solid.set_y(solid.exact_y + edge - solid.get_box_edge(facing));
        }
        return solid;
    }
    bool went_off(const Sprite& g) const {
        if (!destroyed(g)) return false;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Smoke 2")) return true;
        }
        return false;
    }
};

// Landing at 400 pixels a second or faster bounces up at three quarters;
// slower, the grenade goes off. A ceiling sends it back down at full speed.
TEST_F(FusedGrenadeTest, LandingsAndCeilings) {
    struct Case {
        const char* what;
        double before;  // vertical speed before the tick's gravity
        int side;
        bool goes_off;
        double after;
    };
    const Case cases[] = {
        {"fast landing", 600 - kG, 3, false, 600 * -0.75},
        {"landing at the threshold", 400 - kG, 3, false, 400 * -0.75},
        {"slow landing", 399 - kG, 3, true, 399 * -0.75},
        {"ceiling", -600 - kG, 1, false, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& g = grenade(c.before);
        Sprite& solid = solid_beside(g, c.side, 2);
        run();
        EXPECT_EQ(went_off(g), c.goes_off);
        EXPECT_DOUBLE_EQ(value(g, kEffectsVariable), c.after);
        EXPECT_EQ(g.exact_y, 400) << "back where it was";
        g.destroy();
        solid.destroy();
        next_tick();
    }
}

// The slide decays by 30 a second to a floor of 10 either way; 0 never
// slides; a wall sends it back at three quarters.
TEST_F(FusedGrenadeTest, TheSlideDecaysToItsFloorAndWallsReverseIt) {
    struct Case {
        double speed, after;
    };
    for (const Case& c : {Case{0, 0}, Case{5, 10}, Case{-5, -10}, Case{100, 99.5}, Case{-100, -99.5}}) {
        SCOPED_TRACE(c.speed);
        Sprite& g = grenade(-kG, c.speed);
        run();
        EXPECT_DOUBLE_EQ(value(g, kEffectsMoveDir), c.after);
        EXPECT_DOUBLE_EQ(g.exact_x, 500 + c.speed / 60);
        g.destroy();
        next_tick();
    }
    Sprite& g = grenade(-kG, 600);
    Sprite& wall = solid_beside(g, 2, 5);
    run();
    EXPECT_DOUBLE_EQ(value(g, kEffectsMoveDir), (600 - 0.5) * -0.75);
    EXPECT_EQ(g.exact_x, 500);
    EXPECT_FALSE(destroyed(g));
    (void)wall;
}

// The fuse: after 2.5 s still in the air it goes off; the wrench sets it
// off at once.
TEST_F(FusedGrenadeTest, TheFuseAndTheWrenchSetItOff) {
    Sprite& g = grenade(-kG);
    set_value(g, kEffectsVariable9, 2.5 - 1.5 / 60);
    run();
    EXPECT_FALSE(destroyed(g));
    next_tick();
    run();
    EXPECT_TRUE(went_off(g));
    next_tick();

    Sprite& struck = grenade(-kG, 0, 800, 400);
    Sprite& box = place(kRandomsList, 800, 400);
    set_value(box, kRandomsValue6, 101);
    run();
    EXPECT_TRUE(went_off(struck));
}

// The pulse: full width from 2 units of "life", half and red from 4, three
// quarters and white again at 6, which starts the count over.
TEST_F(FusedGrenadeTest, ThePulseByLife) {
    struct Case {
        double life;
        double width;
        int green;
        double life_after;
    };
    for (const Case& c : {Case{2, 32, 7, 2}, Case{4, 16, 0, 4}, Case{6, 24, 255, 0}}) {
        SCOPED_TRACE(c.life);
        Sprite& g = grenade(-kG);
        g.set_width(50);
        g.blend_color.set(7, 7, 7, 200);
        set_value(g, kEffectsLife, c.life);
        run();
        EXPECT_EQ(g.get_scaled_width(), c.width);
        EXPECT_EQ(g.get_scaled_height(), c.width) << "keeps the image's aspect";
        EXPECT_EQ(g.blend_color.g, c.green);
        EXPECT_EQ(g.blend_color.a, 200);
        EXPECT_EQ(value(g, kEffectsLife), c.life_after);
        g.destroy();
        next_tick();
    }
}

// Within 32 pixels of its foot the grenade hurts the player, unless a scene
// runs or the player is invincible.
TEST_F(FusedGrenadeTest, ItHurtsThePlayerWithinReach) {
    struct Case {
        const char* what;
        double dy, cutscene, invincible;
        bool hurts;
    };
    const Case cases[] = {
        {"at the foot", 30, 0, 0, true},     {"32 below", 62, 0, 0, true},     {"33 below", 63, 0, 0, false},
        {"in a scene", 30, 1, 0, false},     {"invincible", 30, 0, 5, false},
    };
    Sprite& player = player_controller(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_value(player, kMotherCutscene, c.cutscene);
        set_value(player, kMotherInvincible, c.invincible);
        Sprite& g = grenade(-kG);
        player.set_position(500, 400 + c.dy + player.get_scaled_height() / 2);
        run();
        const std::vector<Sprite*> boxes = made(kRandomsList);
        ASSERT_EQ(boxes.size(), c.hurts ? 1u : 0u);
        if (c.hurts) {
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        }
        g.destroy();
        next_tick();
    }
}

// Sparks every 5 sixtieths and fire every 3 to 6, behind it on its layer.
TEST_F(FusedGrenadeTest, ItShedsSparksAndFire) {
    Sprite& g = grenade(-kG);
    set_value(g, kEffectsVariable3, 0);
    set_value(g, kEffectsVariable8, 0);
    run();
    int sparks = 0;
    int fire = 0;
    for (Sprite* e : made(kEffectsList)) {
        sparks += e->is_animation("Purple Puff");
        fire += e->is_animation("Explosion 1");
        EXPECT_EQ(layer_index_of(*e), layer_index_of(g));
    }
    EXPECT_EQ(sparks, 1);
    EXPECT_EQ(fire, 1);
    EXPECT_EQ(value(g, kEffectsVariable3), 1 - 5);
    EXPECT_LE(value(g, kEffectsVariable8), 1 - 4);
    EXPECT_GE(value(g, kEffectsVariable8), 1 - 6);
}

}  // namespace fused_grenades_test
