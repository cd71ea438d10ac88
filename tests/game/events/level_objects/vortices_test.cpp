#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace vortices_test {

using level_frame::TestSoundBank;
using level_objects_test::LevelObjectsFixture;

// The player stands at (1000, 548): its pull point is (1000, 500).
constexpr double kPx = 1000;
constexpr double kPy = 548;

class VortexTest : public LevelObjectsFixture {
public:
    VortexTest() {
        for (int n : {62, 70, 90}) sounds.add_sound(n);
        working(frames).insert(kBaseFxVolume, 9);
        player().set_position(kPx, kPy);
        set_value(player(), kMotherMaxSpeed, 1000);
        // The frame's own enemies neither stand nor are air-locked.
        each_instance(frames, kNpcList, [](Sprite& npc) { set_value(npc, kNpcAir, 1); });
    }
    Sprite& player() { return player_controller(frames); }
    // A vortex past its start-up and its first particles, so that a test
    // sees only the pull unless it asks for more.
    Sprite& vortex(double dx, double dy) {
        Sprite& v = effect(70, kPx + dx, kPy - 48 + dy);
        set_value(v, kEffectsVariable, 1);
        set_value(v, kEffectsVariable4, 1);
        return v;
    }
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, 70), [&] { update_vortices(frames); });
    }
    static int playing(int sound) {
        int n = 0;
        for (const Channel& c : AudioManager::channels) n += c.voice != nullptr && c.sound == sound - 1;
        return n;
    }
    // A solid whose top edge lies at the given y, under the player.
    Sprite& floor_at(double top) {
        Sprite& solid = place(kObstacleList, kPx, 0);
        solid.set_position(kPx, top + (solid.exact_y - solid.get_box_edge(1)));
        return solid;
    }
    TestSoundBank sounds;
};

// The pull is 600 less the distance, capped at the top speed less 50; it
// moves the player only while above 0 and farther than 32 pixels.
TEST_F(VortexTest, ThePullSpeedByDistanceAndTopSpeed) {
    struct Case {
        const char* what;
        double distance, max_speed;
        double pull;
        double moved_x;  // to the right, whole pixels
    };
    const Case cases[] = {
        {"near, fast player", 100, 1000, 500, 8},   // 500 / 60 = 8.33
        {"near, slow player", 100, 300, 250, 4},    // 250 / 60 = 4.17
        {"at the reach", 600, 1000, 0, 0},
        {"beyond the reach", 700, 1000, 0, 0},
        {"a top speed below the margin", 100, 40, -10, 0},
        {"inside the dead centre", 30, 1000, 570, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().set_position(kPx, kPy);
        set_value(player(), kMotherMaxSpeed, c.max_speed);
        Sprite& v = vortex(c.distance, 0);
        run();
        EXPECT_DOUBLE_EQ(value(v, kEffectsVariable8), c.pull);
        EXPECT_EQ(player().exact_x, kPx + c.moved_x);
        EXPECT_EQ(player().exact_y, kPy);
        v.destroy();
        next_tick();
    }
}

// The vertical pull runs at twice the speed; a grounded enemy switches it
// off while the vortex is above, an air-locked enemy always.
TEST_F(VortexTest, TheVerticalPullAndTheEnemiesThatSwitchItOff) {
    struct Case {
        const char* what;
        double dy;
        double npc_air;  // -1: no enemy
        double moved_y;
    };
    const double step = 500 * 2.0 / 60;
    const Case cases[] = {
        {"below", 100, -1, step},
        {"above", -100, -1, -step},
        {"above, an enemy on the ground", -100, 0, 0},
        {"below, an enemy on the ground", 100, 0, step},
        {"below, an air-locked enemy", 100, 2, 0},
        {"above, an air-locked enemy", -100, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().set_position(kPx, kPy);
        set_value(player_sprite(frames), kRobinIdle, 0);
        Sprite* npc = nullptr;
        if (c.npc_air >= 0) {
            npc = &place(kNpcList, 100, 100);
            set_value(*npc, kNpcAir, c.npc_air);
        }
        Sprite& v = vortex(0, c.dy);
        run();
        EXPECT_NEAR(player().exact_y, kPy + c.moved_y, 1e-9);
        EXPECT_EQ(player().exact_x, kPx);
        EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 4);
        v.destroy();
        if (npc != nullptr) npc->destroy();
        next_tick();
    }
}

// Pulled down into a solid, the player is lifted back a pixel at a time
// until clear, and "y" takes that height; more than 33 pixels deep it stays
// and "y" is left alone.
TEST_F(VortexTest, PulledIntoASolidThePlayerIsPushedBackOut) {
    const double bottom = player().get_box_edge(3);
    Sprite& solid = floor_at(bottom + 10);
    set_value(player(), kMotherY, -1);
    Sprite& v = vortex(0, 100);
    run();
    EXPECT_FALSE(player().overlaps(solid));
    EXPECT_GT(player().exact_y, kPy);
    EXPECT_LT(player().exact_y, kPy + 500 * 2.0 / 60);
    EXPECT_EQ(value(player(), kMotherY), player().exact_y);
    v.destroy();
    solid.destroy();
    next_tick();

    player().set_position(kPx, kPy);
    set_value(player(), kMotherY, -1);
    Sprite& deep = floor_at(bottom - 40);
    Sprite& v2 = vortex(0, 100);
    run();
    EXPECT_TRUE(player().overlaps(deep));
    EXPECT_EQ(value(player(), kMotherY), -1);
    (void)v2;
}

// "x" keeps the last x at which the player was clear of solids.
TEST_F(VortexTest, ThePlayersXIsStoredOnlyWhenClear) {
    set_value(player(), kMotherX, 111);
    Sprite& v = vortex(100, 0);
    run();
    EXPECT_EQ(value(player(), kMotherX), kPx + 8);
    next_tick();

    Sprite& wall = place(kObstacleList, 0, 0);
    wall.set_position(player().exact_x, player().exact_y);
    ASSERT_TRUE(player().overlaps(wall));
    run();
    EXPECT_EQ(player().exact_x, kPx + 16);
    EXPECT_EQ(value(player(), kMotherX), kPx + 8);
    (void)v;
}

// Two vortices pull in turn: the second measures from where the first
// left the player.
TEST_F(VortexTest, TwoVorticesPullInTurn) {
    Sprite& below = vortex(0, 100);
    Sprite& right = vortex(100, 0);
    run();
    const double y_after_first = kPy + 500 * 2.0 / 60;
    EXPECT_DOUBLE_EQ(value(below, kEffectsVariable8), 500);
    EXPECT_NEAR(value(right, kEffectsVariable8), 600 - std::hypot(100, y_after_first - kPy), 1e-9);
    EXPECT_LT(player().exact_y, y_after_first) << "the second pulls back up toward its height";
}

// Vortices that start in the same tick hum in with one pair of sounds and
// one camera shake; each is counted started once.
TEST_F(VortexTest, StartUpSoundsOncePerTick) {
    Sprite& a = effect(70, 300, 300);
    Sprite& b = effect(70, 400, 300);
    run();
    EXPECT_EQ(playing(62), 1);
    EXPECT_EQ(playing(90), 1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 20);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
    EXPECT_EQ(value(a, kEffectsVariable), 1);
    EXPECT_EQ(value(b, kEffectsVariable), 1);
    TestSoundBank::reset_channels();
    next_tick();
    run();
    EXPECT_EQ(playing(62), 0);
    EXPECT_EQ(playing(90), 0);
    EXPECT_EQ(value(a, kEffectsVariable), 1);
}

// An active vortex ages, hums and throws its particles; a paused one only
// pulls; at 400 units of age it collapses in a puff and a flash.
TEST_F(VortexTest, ActiveVorticesAgeEmitAndCollapse) {
    Sprite& paused = vortex(100, 0);
    Sprite& active = vortex(-100, 0);
    set_value(active, kEffectsVariable4, 0);
    run();
    EXPECT_EQ(value(paused, kEffectsVariable6), 0);
    EXPECT_EQ(value(active, kEffectsVariable6), 1);
    EXPECT_EQ(playing(70), 1);
    // Ring and core at the vortex, a streak 300 out and dust, then a spark
    // 200 out.
    const std::vector<Sprite*> particles = made(kEffectsList);
    ASSERT_EQ(particles.size(), 5u);
    EXPECT_EQ(particles[0]->x, active.x);
    EXPECT_EQ(particles[0]->get_scaled_width(), 256);
    EXPECT_NEAR(std::hypot(particles[2]->x - active.x, particles[2]->y - active.y), 300, 1.5);
    EXPECT_EQ(layer_index_of(*particles[2]), kLayerCollisions);
    EXPECT_NEAR(std::hypot(particles[4]->x - active.x, particles[4]->y - active.y), 200, 1.5);
    const double g = global(frames, kGlobalCounter);
    EXPECT_EQ(value(*particles[4], kEffectsMoveDir), g - 180);
    next_tick();

    set_value(active, kEffectsVariable6, 399.5);
    run();
    EXPECT_TRUE(destroyed(active));
    EXPECT_FALSE(destroyed(paused));
    int puffs = 0;
    for (Sprite* e : made(kEffectsList)) puffs += e->is_animation("Blue Puff");
    EXPECT_EQ(puffs, 1);
}

}  // namespace vortices_test
