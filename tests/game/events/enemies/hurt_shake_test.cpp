#include <gtest/gtest.h>

#include "enemy_test_support.h"
#include "runtime/random.h"

namespace hurt_shake_test {

using namespace enemy_test;

class HurtShakeTest : public ::testing::Test, public EnemyFixture {
public:
    Sprite* npc_at(double x, double y, double vulnerable) {
        Sprite* n = add(create_NPC(0, 0), 2);
        set_value(*n, kNpcX, x);
        set_value(*n, kNpcY, y);
        set_value(*n, kNpcVulnerable, vulnerable);
        return n;
    }
    Sprite* picture() {
        Sprite* p = add(create_Effects(0, 0), 2);
        p->set_position(5, 5);
        p->blend_color.set(255, 255, 255, 128);
        return p;
    }
};

// The window is (-25, -10]: its upper edge shakes, its lower does not.
TEST_F(HurtShakeTest, OnlyTheHurtWindowShakesAndTintsAndTheAlphaIsKept) {
    struct Case {
        double vulnerable;
        bool shakes;
    };
    for (const Case c : {Case{-10, true}, Case{-24.5, true}, Case{-9, false}, Case{-25, false}, Case{0, false}}) {
        SCOPED_TRACE(c.vulnerable);
        Sprite* n = npc_at(100.5, 200.4, c.vulnerable);
        Sprite* p = picture();
        narrow(frames, kNpcList, [&](const FrameObject& o) { return &o == n; },
               [&] { place_red_at_vulnerable_npc(frames, *p); });
        if (c.shakes) {
            // x rounds halves up to 101, y to 200; each moves by at most 8.
            EXPECT_LE(std::abs(p->get_x() - 101), 8);
            EXPECT_LE(std::abs(p->get_y() - 200), 8);
            EXPECT_EQ(p->blend_color.r, 255);
            EXPECT_EQ(p->blend_color.g, 0);
            EXPECT_EQ(p->blend_color.b, 0);
        } else {
            EXPECT_EQ(p->get_x(), 5);
            EXPECT_EQ(p->get_y(), 5);
            EXPECT_EQ(p->blend_color.g, 255);
        }
        EXPECT_EQ(p->blend_color.a, 128);
    }
}

// The first selected NPC in the window leads; one outside the selection or
// the window is passed over, and the vertical offset is drawn first: each
// r(17) from 8 short, on a seed for each end.
TEST_F(HurtShakeTest, TheFirstSelectedHurtNpcLeadsAndYIsDrawnFirst) {
    struct Case {
        const char* name;
        level_frame::Draws draws;
        int x, y;
    };
    const Case cases[] = {
        {"y at its top, x at its bottom", {{17, 16}, {17, 0}}, 300 - 8, 400 + 8},
        {"y at its bottom, x at its top", {{17, 0}, {17, 16}}, 300 + 8, 400 - 8},
    };
    Sprite* unselected = npc_at(1000, 1000, -15);
    npc_at(2000, 2000, 0);
    npc_at(300, 400, -15);
    npc_at(3000, 3000, -12);
    Sprite* p = picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        random_seed = level_frame::seed_for(c.draws);
        int selected_after = 0;
        narrow(frames, kNpcList, [&](const FrameObject& o) { return &o != unselected; }, [&] {
            place_red_at_vulnerable_npc(frames, *p);
            selected_after = frames.list(kNpcList).selected_count();
        });
        EXPECT_EQ(p->get_x(), c.x);
        EXPECT_EQ(p->get_y(), c.y);
        EXPECT_EQ(selected_after, 3) << "the caller's selection is left as it was";
    }
}

}  // namespace hurt_shake_test
