// The grabber fight's fire effects through its root: the bombs' smoke and
// fire spots, the spots' slide and arming, the fireballs held on the
// ledges, and the shotgun blasts marked on the boss.
#include <vector>

#include "tests/game/events/second_stronghold/grabber_fixture.h"

namespace grabber_fire_test {

class GrabberFireTest : public grabber_fixture::GrabberFixture {
protected:
    int made_of_type(double type) {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += value(*e, kEffectsType) == type ? 1 : 0;
        return n;
    }
};

// However many bombs fall, one puff a tick; each pays for it. Two bombs
// reaching the floor together leave one fire spot.
TEST_F(GrabberFireTest, BombsSmokeOncePerTickAndLeaveOneSpotTogether) {
    Sprite& a = effect_of_type(kGrabberFireBombEffect, 1000, 700);
    Sprite& b = effect_of_type(kGrabberFireBombEffect, 1100, 660);
    Sprite& c = effect_of_type(kGrabberFireBombEffect, 1200, 300);
    // The puff rises at 50 + r(51) from r(9) about the first bomb, on its
    // layer; the spot lies where the first bomb meets the floor, in front.
    // From a seed at the tops of both draws.
    random_seed = level_frame::seed_for({{51, 50}, {9, 8}});
    tick();
    EXPECT_EQ(made_of_type(0), 1) << "one puff";
    for (const Sprite* e : made(kEffectsList)) {
        const std::vector<double> seen{value(*e, kEffectsMoveSpeed), value(*e, kEffectsMoveDir), e->exact_x, e->exact_y,
                                       static_cast<double>(layer_index_of(*e))};
        if (value(*e, kEffectsType) == 0) {
            EXPECT_TRUE(e->is_animation("Explosion 1"));
            EXPECT_EQ((std::vector<float>{e->get_scaled_width(), e->get_scaled_height()}),
                      (std::vector<float>{73.2f, 73.2f}))
                << "three fifths of its 122 by 122";
            EXPECT_EQ(seen, (std::vector<double>{100, -90, 1000 - 8 + 4, 700, kLayerSprites})) << "the puff";
        } else {
            EXPECT_EQ(seen, (std::vector<double>{0, 0, 1000, 656, kLayerFront})) << "the spot";
            EXPECT_FALSE(e->is_visible()) << "the spot is unseen; its fire shows";
            EXPECT_EQ(value(*e, kEffectsVariable4), 800) << "what it takes on once armed";
        }
    }
    for (Sprite* bomb : {&a, &b, &c}) EXPECT_DOUBLE_EQ(value(*bomb, kEffectsVariable3), -0.5);
    EXPECT_EQ(made_of_type(kGrabberFireSpotEffect), 1);
    for (Sprite* bomb : {&a, &b}) {
        EXPECT_EQ(bomb->get_y(), 656);
        EXPECT_EQ(value(*bomb, kEffectsVariable), 1);
    }
    EXPECT_EQ(value(c, kEffectsVariable), 0) << "still falling";
    frames.commit_new_instances();
    // Each clock gains 1 a tick and pays 1.5 a puff: puffs on two ticks of
    // three.
    for (int puffs : {1, 1, 0}) {
        int made_puffs = 0;
        for (Sprite* e : step_made(kEffectsList)) {
            EXPECT_NE(value(*e, kEffectsType), kGrabberFireSpotEffect) << "a grounded bomb leaves no second spot";
            made_puffs += value(*e, kEffectsType) == 0 ? 1 : 0;
        }
        EXPECT_EQ(made_puffs, puffs);
    }
}

// A spot slides toward its target, speeding up, and is armed within 64 px.
TEST_F(GrabberFireTest, FireSpotsSlideAndArmNearTheirTarget) {
    const struct {
        int x;
        double target, way;
        bool moves, armed;
    } cases[] = {{1000, 1000, 0, false, true}, {1000, 1064, 1, true, true}, {1000, 1065, 1, true, false},
                 {1000, 0, 1, false, false}};
    std::vector<Sprite*> spots;
    int x = 0;
    for (const auto& c : cases) {
        Sprite& spot = effect_of_type(kGrabberFireSpotEffect, c.x + x, 656);
        set_value(spot, kEffectsVariable4, 800);
        set_value(spot, kEffectsVariable5, c.way);
        set_value(spot, kEffectsVariable6, c.target == 0 ? 0 : c.target + x);
        spots.push_back(&spot);
        x += 1000;
    }
    tick();
    x = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.target);
        EXPECT_EQ(spots[i]->exact_x > c.x + x, c.moves);
        EXPECT_DOUBLE_EQ(value(*spots[i], kEffectsVariable7), c.target != 0 ? 200.0 / 60 : 0);
        EXPECT_EQ(value(*spots[i], kEffectsVariable2), c.armed ? 800 : 0);
        x += 1000;
    }
}

// The side zones are [centre + 192, centre + 320) and [centre - 320,
// centre - 192), from y 432 down.
TEST_F(GrabberFireTest, FireballsRestOnlyInTheLedgeZones) {
    const struct {
        int x, y;
        bool held;
    } cases[] = {{1280 + 192, 500, true}, {1280 + 319, 500, true}, {1280 + 320, 500, false}, {1280 - 320, 432, true},
                 {1280 - 193, 500, true}, {1280 - 192, 500, false}, {1280 + 200, 431, false}, {1280, 500, false}};
    std::vector<Sprite*> balls;
    for (const auto& c : cases) balls.push_back(&effect_of_type(kMassFireballEffect, c.x, c.y));
    tick();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(cases[i].x);
        EXPECT_EQ(balls[i]->get_y(), cases[i].held ? 432 : cases[i].y);
        EXPECT_EQ(value(*balls[i], kEffectsVariable7), cases[i].held ? 1 : 0);
    }
}

TEST_F(GrabberFireTest, BlastsTouchingTheBossAreMarkedOthersTestedAgain) {
    Sprite& on_boss =
        effect_of_type(kShotgunShotEffect, static_cast<int>(box_centre_x(body())), static_cast<int>(box_centre_y(body())));
    Sprite& other = place(kNpcList, 300, 300);
    Sprite& on_other =
        effect_of_type(kShotgunShotEffect, static_cast<int>(box_centre_x(other)), static_cast<int>(box_centre_y(other)));
    tick();
    EXPECT_EQ(value(on_boss, kEffectsVariable6), 1);
    EXPECT_EQ(value(on_other, kEffectsVariable6), 0);
    set_value(other, kNpcType, kStrongholdBoss);
    tick();
    EXPECT_EQ(value(on_other, kEffectsVariable6), 1) << "tested again while unmarked";
}

}  // namespace grabber_fire_test
