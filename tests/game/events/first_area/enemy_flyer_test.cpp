#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/object167.h"
#include "game/definitions/values/randoms.h"

namespace enemy_flyer_test {

using first_area_test::EnemyFixture;

class FlyerTest : public ::testing::Test, public EnemyFixture {
protected:
    FlyerTest() {
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        sounds_.hear(frames, {12, 20});
    }
    void run() { tick(update_enemy_type_6, kBlockrockFlyer); }
    level_frame::Sounds heard_in_run() {
        return heard_in([&] { run(); });
    }
    // A flyer set up at (x, y) of the variant, already attacking.
    Sprite* attacking(double id, double x, double y, double variant) {
        Sprite* n = enemy(kBlockrockFlyer, x, y + 32, id);
        set_string(*n, kNpcStrData, "0,0,10,10," + std::to_string(int(variant)));
        run();
        Sprite* b = body(kFlyerList, id);
        set_value(*b, kFlyerPhase, kFlyerAttack);
        set_value(*b, kFlyerSpin, 800);
        return b;
    }
    Sprite* host(double id, double x, double y) {
        Sprite* h = make(kObject167List, x, y);
        set_value(*h, kHostId, id);
        return h;
    }
    level_frame::TestSoundBank sounds_;
};

TEST_F(FlyerTest, AHomingFlyersTopSpeedAndTurnRateGoByDifficulty) {
    Sprite* b = attacking(1, 1000, 400, kFlyerHoming);
    player->set_position(1000, 100);  // straight above: a quarter turn away
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        set_value(*b, kFlyerHeading, 0);
        set_value(*b, kFlyerSpeed, 300);
        run();
        EXPECT_EQ(value(*b, kFlyerSpeed), difficulty == 0 ? 150.0 : 200.0);
        EXPECT_NEAR(std::fabs(value(*b, kFlyerHeading)), 200 * frame_delta, 1e-4) << "200 degrees a second";
        set_value(*b, kFlyerSpeed, 0);
        run();
        EXPECT_NEAR(value(*b, kFlyerSpeed), (difficulty == 0 ? 100 : 150) * frame_delta, 1e-9);
    }
    // It aims 48 above the player's feet: straight ahead here.
    set_value(*b, kFlyerHeading, 0);
    set_value(*b, kFlyerSpeed, 0);
    player->set_position(b->exact_x + 300, b->exact_y + 48);
    run();
    EXPECT_EQ(value(*b, kFlyerHeading), 0.0);
}

TEST_F(FlyerTest, TheApproachEndsAtThePlacedPointAndMakesItHittable) {
    Sprite* n = enemy(kBlockrockFlyer, 200, 232, 2);
    set_string(*n, kNpcStrData, "210,200,10,10");
    run();
    EXPECT_EQ(value(*n, kNpcVulnerable), 0.0) << "not hittable on its way";
    run();
    Sprite* b = body(kFlyerList, 2);
    EXPECT_EQ(value(*b, kFlyerPhase), kFlyerSpinUp);
    EXPECT_EQ(b->exact_x, 210.0);
    EXPECT_EQ(b->exact_y, 200.0);
    EXPECT_EQ(value(*n, kNpcX), 210.0) << "the NPC is put on its body";
    run();
    EXPECT_EQ(value(*n, kNpcVulnerable), 1.0);
}

// Spun up to 400 it attacks: a new target in the view 128 inside its
// edges, x r(1024) then y r(464), and its host clock r(100) - 80, which a
// wanderer counts on by a tick at once.
TEST_F(FlyerTest, SpunUpItAttacksWithATargetInTheViewAndAHostClockDrawn) {
    struct Case {
        level_frame::TopDraws seed;
        double variant, counted;
        bool keeps_target;  // a wanderer's first wander draws another at once
    };
    const Case cases[] = {
        {{"a homing flyer's target", {{1024, 1023}, {464, 463}}}, kFlyerHoming, 0, true},
        {{"a wanderer's clock", level_frame::draws_after(2, {{100, 99}})}, kFlyerWandering, 1, false},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed.tops);
        Sprite* b = attacking(++id, 1000, 400, c.variant);
        set_value(*b, kFlyerPhase, kFlyerSpinUp);
        set_value(*b, kFlyerSpin, 395);
        const int ranges[] = {1024, 464, 100};
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(c.seed.draws), ranges, c.seed.draws);
        const float angle = b->get_angle();
        run();
        const Sprite& view = reference_object(frames);
        EXPECT_EQ(value(*b, kFlyerPhase), kFlyerAttack);
        EXPECT_FLOAT_EQ(b->get_angle(), static_cast<float>(angle + value(*b, kFlyerSpin) * frame_delta))
            << "turning at its spin";
        if (c.keeps_target) {
            EXPECT_EQ(value(*b, kFlyerTargetX), view.exact_x + 128 + d[0]);
            EXPECT_EQ(value(*b, kFlyerTargetY), view.exact_y + 128 + d[1]);
        }
        EXPECT_EQ(value(*b, kFlyerHostClock), d[2] - 80 + c.counted);
    }
}

// In its hurt window a flyer's body is put on its NPC and shows red,
// shaken round it by up to kBodyShake each way, y drawn first.
TEST_F(FlyerTest, HurtItsBodyShakesRoundItsNpc) {
    Sprite* b = attacking(1, 1000, 400, kFlyerHoming);
    Sprite* n = first_instance_where(frames, kNpcList, value_equals(kNpcId, 1));
    struct Case {
        int drawn;
        double offset;
    };
    for (const Case& c : {Case{2 * kBodyShake, kBodyShake}, Case{0, -kBodyShake}}) {
        SCOPED_TRACE(c.drawn);
        set_value(*n, kNpcVulnerable, kEnemyHurt - 2);
        set_value(*b, kFlyerSpeed, 0);  // it does not fly on in this test
        random_seed = level_frame::seed_for({{2 * kBodyShake + 1, c.drawn}, {2 * kBodyShake + 1, c.drawn}});
        run();
        // Put back on its NPC before it is shaken again: the NPC stays where
        // it was set up, 32 below where the body was made.
        EXPECT_EQ(n->exact_x, 1000);
        EXPECT_EQ(n->exact_y, 432);
        EXPECT_EQ(b->exact_x, n->exact_x + c.offset);
        EXPECT_EQ(b->exact_y, n->exact_y + c.offset);
        EXPECT_EQ(b->blend_color.r, 255) << "red";
        EXPECT_EQ(b->blend_color.g, 0);
        EXPECT_EQ(b->blend_color.b, 0);
    }
}

// Two wanderers due to choose, one free host: the first takes it, the
// second finds none and tries again a little later.
TEST_F(FlyerTest, AFreeHostIsChosenOnceAndNeverShared) {
    Sprite* first = attacking(1, 400, 400, kFlyerWandering);
    Sprite* second = attacking(2, 600, 400, kFlyerWandering);
    Sprite* h = host(77, 2000, 1000);
    host(78, 2100, 1000);
    set_value(*frames.list(kObject167List).instance(2), kHostTaken, 1);
    set_value(*first, kFlyerHostClock, 99.5);
    set_value(*second, kFlyerHostClock, 99.5);
    const std::size_t boxes = player_hits().size();
    const double x = first->exact_x, y = first->exact_y;  // where the tick finds it, before it flies on
    level_frame::Sounds heard;
    const std::vector<Sprite*> made = effects_made_by([&] { heard = heard_in_run(); });
    EXPECT_EQ(heard, (level_frame::Sounds{{12, 1.4, 0}})) << "once, for the one that chose";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, x)}))
        << "from the body that chose";
    // A burst where it chose, on frame 7, growing by 900 and fading by 400.
    const Sprite* burst = nullptr;
    for (const Sprite* e : made) {
        if (value(*e, kEffectsResize) == 900) burst = e;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->exact_x, x);
    EXPECT_EQ(burst->exact_y, y);
    EXPECT_EQ(burst->get_frame(), 7);
    const Sprite* full = make(kEffectsList, 0, 0);
    EXPECT_FLOAT_EQ(burst->get_scaled_width(), full->get_scaled_width() / 5.0f) << "from a fifth of its size";
    EXPECT_FLOAT_EQ(burst->get_scaled_height(), full->get_scaled_height() / 5.0f);
    EXPECT_EQ(value(*burst, kEffectsSubOpacity), 400);
    EXPECT_EQ(burst->layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(value(*first, kFlyerHostClock), kFlyerHostChosen);
    EXPECT_EQ(value(*first, kFlyerHost), 77.0);
    EXPECT_EQ(value(*h, kHostTaken), 1.0);
    EXPECT_EQ(value(*second, kFlyerHostClock), 95.0) << "none free: it tries again";
    const std::vector<const Sprite*> hits = player_hits();
    ASSERT_EQ(hits.size() - boxes, 1u) << "only the one still wandering hurts on contact";
    EXPECT_EQ(value(*hits.back(), kRandomsValue2), 15) << "its damage";
    EXPECT_EQ(hits.back()->get_scaled_width(), 48.0f);
    EXPECT_EQ(hits.back()->exact_x, second->exact_x) << "on its body";
    EXPECT_EQ(hits.back()->exact_y, second->exact_y);
}

TEST_F(FlyerTest, AFlyerReachingItsHostMergesWithIt) {
    Sprite* b = attacking(1, 1000, 400, kFlyerWandering);
    Sprite* h = host(77, 1000, 440);
    set_value(*b, kFlyerHostClock, kFlyerHostChosen);
    set_value(*b, kFlyerHost, 77);
    EXPECT_EQ(heard_in_run(), (level_frame::Sounds{{20, 1.2, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)})) << "from the host";
    EXPECT_EQ(value(*h, kHostMode), kHostWaking);
    EXPECT_EQ(value(*h, kHostHealth), 10.0);
    EXPECT_EQ(frames.list(kFlyerList).instance_count(), 0);
    EXPECT_EQ(live(kNpcList), 0);
}

// Dying, a flyer frees the host it had chosen; one that had chosen none
// leaves alone the host its value names (here one another flyer holds).
TEST_F(FlyerTest, DeathFreesTheHostOnlyWhenOneWasChosen) {
    for (bool chosen : {true, false}) {
        SCOPED_TRACE(chosen);
        Sprite* b = attacking(chosen ? 1 : 2, 400, 400, kFlyerWandering);
        Sprite* h = host(chosen ? 77 : 0, 2000, 1000);
        set_value(*h, kHostTaken, 1);
        set_value(*b, kFlyerHostClock, chosen ? kFlyerHostChosen : 50);
        set_value(*b, kFlyerHost, chosen ? 77 : 0);
        Sprite* n = first_instance_where(frames, kNpcList,
                                         [&](const Sprite& x) { return value(x, kNpcId) == value(*b, kEnemyBodyNpcId); });
        set_value(*n, kNpcHealth, 0);
        set_value(*n, kNpcVulnerable, -110);
        run();
        EXPECT_EQ(frames.list(kFlyerList).instance_count(), 0);
        EXPECT_EQ(value(*h, kHostTaken), chosen ? 0.0 : 1.0);
        n->destroy();
        h->destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace enemy_flyer_test
