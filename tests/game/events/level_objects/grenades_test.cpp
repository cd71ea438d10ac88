/*
 * Checks how a grenade bounces, what sets it off, what its explosion makes and how it leaves a
 * trail. The tests hand one grenade at a time straight to update_grenade(), with no selection
 * around it, then read its speeds, its bounce count and the objects made in that tick. Outside the
 * trail test the speed is such that one tick carries the grenade onto a wall 300 pixels off.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace grenades_test {

using level_objects_test::LevelObjectsFixture;

// A step of 300 pixels in one tick of 1/60 s.
constexpr double kJump = 300 * 60;

class GrenadeTest : public LevelObjectsFixture {
public:
    GrenadeTest() {
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        frames.frame_time = 10;
    }
    // At the view's centre, away from every edge.
    Sprite& grenade(double sideways, double bounces, double dx_speed, double dy_speed) {
        Sprite& g = effect(33, 640, 360);
        set_value(g, kEffectsVariable7, sideways);
        set_value(g, kEffectsVariable2, bounces);
        set_value(g, kEffectsMoveDir, dx_speed);
        set_value(g, kEffectsVariable, dy_speed);
        return g;
    }
    std::vector<Sprite*> made_of_type(int list, double type) const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(list)) {
            if (value(*r, kRandomsType) == type) out.push_back(r);
        }
        return out;
    }
    bool made_blast_box() const {
        for (Sprite* b : made_of_type(kRandomsList, 0)) {
            // Type 0 is also the type of the wrench's box, so the width of 128 is what picks out
            // the blast's.
            if (b->get_scaled_width() == 128) return true;
        }
        return false;
    }
};

// A sideways grenade counts the walls it hits; one in both axes counts only
// floors and ceilings. A corner reflects both ways in one tick.
TEST_F(GrenadeTest, BouncesReflectAndCountByMode) {
    struct Case {
        const char* what;
        double sideways, dx_speed, dy_speed;
        std::vector<std::pair<double, double>> walls;  // offsets from the grenade
        double dx_after, dy_after, bounces_after;
    };
    // Every row starts with 5 bounces, so 4 afterwards means the hit was counted. In the corner
    // both speeds turn round but only one bounce goes, as the wall does not count in that mode.
    const Case cases[] = {
        {"sideways into a wall", 1, kJump, 0, {{300, 0}}, -kJump, 0, 4},
        {"sideways passing over a floor", 1, 0, kJump, {{0, 300}}, 0, kJump, 5},
        {"both axes into a wall", 0, kJump, 0, {{300, 0}}, -kJump, 0, 5},
        {"both axes onto a floor", 0, 0, kJump, {{0, 300}}, 0, -kJump, 4},
        {"both axes into a ceiling", 0, 0, -kJump, {{0, -300}}, 0, kJump, 4},
        {"both axes into a corner", 0, kJump, kJump, {{300, 0}, {0, 300}}, -kJump, -kJump, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& g = grenade(c.sideways, 5, c.dx_speed, c.dy_speed);
        std::vector<Sprite*> walls;
        for (const auto& [x, y] : c.walls) walls.push_back(&place(kObstacleList, 640 + x, 360 + y));
        update_grenade(frames, g);
        EXPECT_EQ(value(g, kEffectsMoveDir), c.dx_after);
        EXPECT_EQ(value(g, kEffectsVariable), c.dy_after);
        EXPECT_EQ(value(g, kEffectsVariable2), c.bounces_after);
        EXPECT_FALSE(destroyed(g));
        // The one row that hits nothing: a sideways grenade is not moved by its vertical speed, so
        // it stays at y 360 and keeps that speed. In the other rows the grenade is put back where
        // it started, not left against the wall.
        const bool sideways_fall = c.sideways == 1 && c.dy_speed != 0;
        EXPECT_EQ(g.exact_x, 640);
        EXPECT_EQ(g.exact_y, 360);
        EXPECT_EQ(global(frames, kGlobalScratch7), sideways_fall ? 0 : 1);
        g.destroy();
        for (Sprite* w : walls) w->destroy();
        next_tick();
    }
}

// The last bounce explodes it with a large player box; the wrench explodes
// it without one, even on the tick its bounces run out.
TEST_F(GrenadeTest, ExplosionsByBouncesAndByTheWrench) {
    struct Case {
        const char* what;
        bool wall, wrench;
        bool blast_box;
    };
    const Case cases[] = {
        {"last bounce", true, false, true},
        {"wrench", false, true, false},
        {"wrench on the last bounce", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& g = grenade(1, 1, kJump, 0);
        Sprite* wall = c.wall ? &place(kObstacleList, 940, 360) : nullptr;
        Sprite* wrench = nullptr;
        if (c.wrench) {
            // The box waits where the tick ends: 640 + 300 = 940 in the open, or back at 640 when
            // the wall at 940 turns the grenade round. The wrench is thus looked for after the
            // move and the bounce.
            wrench = &place(kRandomsList, c.wall ? 640 : 940, 360);
            set_value(*wrench, kRandomsType, 0);
            set_value(*wrench, kRandomsValue6, 101);
        }
        update_grenade(frames, g);
        EXPECT_TRUE(destroyed(g));
        EXPECT_EQ(value(camera(frames), kScrollShake), 8);
        EXPECT_EQ(made_blast_box(), c.blast_box);
        const std::vector<Sprite*> emitters = made_of_type(kRandomsList, 5);
        // Three falling bursts and one more emitter, whichever way it was set off.
        EXPECT_EQ(emitters.size(), 4u);
        g.destroy();
        if (wall != nullptr) wall->destroy();
        if (wrench != nullptr) wrench->destroy();
        // The shake lives on the camera, not on the grenade, so without this the next case could
        // pass on an old 8.
        set_value(camera(frames), kScrollShake, 0);
        next_tick();
    }
}

// Each falling burst draws its three numbers last first.
TEST_F(GrenadeTest, TheExplosionDrawsItsNumbersLastFirst) {
    Sprite& g = grenade(1, 1, kJump, 0);
    place(kObstacleList, 940, 360);
    random_seed = 4242;
    struct Draws {
        int spread, rise, size;
    };
    std::vector<Draws> expected;
    for (int i = 0; i < 3; ++i) {
        // Separate statements fix the order of the draws. The size has to be drawn too, or the
        // second burst's spread would be taken from the first burst's size number.
        const int spread = random(801) - 400;
        const int rise = -400 - random(800);
        const int size = 30 + random(21);
        expected.push_back({spread, rise, size});
    }
    // Back to the same seed, so the update must draw nothing ahead of its three bursts.
    random_seed = 4242;
    update_grenade(frames, g);
    const std::vector<Sprite*> emitters = made_of_type(kRandomsList, 5);
    ASSERT_EQ(emitters.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*emitters[i], kRandomsValue2), 17);
        EXPECT_EQ(value(*emitters[i], kRandomsValue3), expected[i].spread);
        EXPECT_EQ(value(*emitters[i], kRandomsValue5), expected[i].rise);
    }
    EXPECT_EQ(value(*emitters[3], kRandomsValue2), 15);
}

// Two grenades share one trail timer: one after-image per 0.07 s between
// them, from the first handled once it is due.
TEST_F(GrenadeTest, GrenadesShareOneTrailTimer) {
    Sprite& first = grenade(1, 5, 60, 0);
    Sprite& second = grenade(1, 5, -60, 0);
    second.set_position(500, 300);
    int after_images = 0;
    // Due times of 0, 0.07, 0.14 and 0.21 s are met on ticks 0, 5, 9 and 13, the last one run.
    // Counting 0.07 s afresh from each late tick would give 3 images, and a timer for each grenade
    // 8.
    for (int tick = 0; tick < 14; ++tick) {  // 14 ticks of 1/60 s: 0.233 s
        update_grenade(frames, first);
        update_grenade(frames, second);
        for (Sprite* e : made(kEffectsList)) {
            EXPECT_EQ(e->get_animation_name(), first.get_animation_name());
            ++after_images;
            e->destroy();
        }
        next_tick();
        frames.frame_time += 1.0 / 60;
    }
    // Due at once, then at 0.07, 0.14 and 0.21 s.
    EXPECT_EQ(after_images, 4);
}

}  // namespace grenades_test
