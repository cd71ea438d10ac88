#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "runtime/random.h"
#include "tower_fixture.h"

namespace summon_scene_test {

// The scene as the story root calls it, with the N_Royal selection the
// caller narrowed.
class SummonSceneTest : public tower_fixture::TowerRoomTest {
protected:
    std::vector<Sprite*> summon() {
        run_summon_scene(frames);
        std::vector<Sprite*> out = made(kEffectsList);
        frames.commit_new_instances();
        return out;
    }
};

// One particle from the first selected summoner, its offsets from three
// draws in order: up, across, then its angle.
TEST_F(SummonSceneTest, AParticleRisesFromTheFirstSelectedSummoner) {
    Sprite& first = place(kRoyalList, 1000, 500);
    Sprite& second = place(kRoyalList, 2000, 900);
    place(kDemoList, 700, 0);  // the scene's first actor, where the sparks are heard from
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {48});
    set_global(frames, kGlobalPanDivisor, 1);
    for (Sprite* summoner : {&first, &second}) {
        ObjectList& royals = frames.list(kRoyalList);
        royals.select_all();
        if (summoner == &second) keep_if(royals, [&](const FrameObject& r) { return &r == summoner; });
        random_seed = 12345;
        const int up = random(96);
        const int across = random(48);
        const int angle = random(100);
        random_seed = 12345;
        frames.frame_time += 1;
        const std::vector<Sprite*> made_now = summon();
        ASSERT_EQ(made_now.size(), 1u);
        const Sprite& particle = *made_now[0];
        EXPECT_EQ(particle.get_x(), summoner->get_x() - 24 + across);
        EXPECT_EQ(particle.get_y(), summoner->get_y() - up);
        EXPECT_EQ(layer_index_of(particle), kLayerSprites);
        EXPECT_EQ(particle.get_frame(), 56);
        EXPECT_EQ(value(particle, kEffectsMoveDir), -90);
        EXPECT_EQ(value(particle, kEffectsSubOpacity), 100);
        EXPECT_EQ(value(particle, kEffectsAngle), 200 + angle);
        EXPECT_FLOAT_EQ(particle.get_scaled_width(), particle.get_image_width() * 0.75f);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{48, 4, -8}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(700.0f - 544.0f) / 22.0f}));
        level_frame::TestSoundBank::reset_channels();
    }
}

// Every 0.111 s of frame time; a firing late by more than 0.02 s restarts
// the period from the frame time.
TEST_F(SummonSceneTest, TheParticlesFollowTheirTimer) {
    place(kRoyalList, 1000, 500);
    frames.frame_time = 10;
    EXPECT_EQ(summon().size(), 1u);
    frames.frame_time = 10.11;
    EXPECT_TRUE(summon().empty());
    frames.frame_time = 10.1115;
    EXPECT_EQ(summon().size(), 1u);
    frames.frame_time = 10.5;
    EXPECT_EQ(summon().size(), 1u) << "late";
    frames.frame_time = 10.61;
    EXPECT_TRUE(summon().empty()) << "the period restarted at 10.5";
    frames.frame_time = 10.6115;
    EXPECT_EQ(summon().size(), 1u);
}

}  // namespace summon_scene_test
