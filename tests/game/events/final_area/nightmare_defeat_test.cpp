#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/final_area/nightmare_host.h"
#include "tests/game/events/final_area/nightmare_host_fixture.h"

namespace nightmare_defeat_test {

using NightmareTest = nightmare_host_fixture::NightmareFixture;

// ---------------------------------------------------------------------------
// The crawler.

// Its dream ends at once when it starts at or left of 35 % of the view or
// has lost 80 health, also while it fades in.
struct CrawlCase {
    int x;
    double health;
    bool ends;
};
class CrawlEndTest : public NightmareTest, public ::testing::WithParamInterface<CrawlCase> {};

TEST_P(CrawlEndTest, TheCrawlEndsAtTheLineOrHurt) {
    const CrawlCase& c = GetParam();
    Sprite& npc = host(kCrawlerDream, c.x, 1300);
    Sprite& s = set_up(npc);
    set_value(npc, kNpcHealth, c.health);
    step();
    EXPECT_EQ(value(s, kObject221DreamState), c.ends ? kDreamDefeat : kDreamStart);
    EXPECT_EQ(s.blend_color.a == 255, c.ends) << "opaque at the end, still fading otherwise";
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), "");
    EXPECT_EQ(value(npc, kNpcMoving), c.ends ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, CrawlEndTest,
                         ::testing::Values(CrawlCase{448, 1080, true}, CrawlCase{449, 1080, false},
                                           CrawlCase{900, 1000, true}, CrawlCase{900, 1001, false}));

// Whole after about 0.9 s: open to damage and harmful on contact, not before.
TEST_F(NightmareTest, TheCrawlerHurtsOnlyOnceWhole) {
    Sprite& npc = host(kCrawlerDream, 900, 1300);
    Sprite& s = set_up(npc);
    player_controller(frames).set_position(npc.get_x(), npc.get_y());
    int ticks = 0;
    int early_hits = 0;
    int hits = 0;
    while (value(s, kObject221Clock) < 100 && ticks++ < 120) {
        for (Sprite* r : step_made(kRandomsList)) {
            (value(s, kObject221Clock) < 100 ? early_hits : hits) += hits_player(*r, 10);
        }
    }
    EXPECT_EQ(early_hits, 0);
    EXPECT_EQ(hits, 1) << "from the tick it is whole";
    EXPECT_NEAR(ticks, 54, 2);
    EXPECT_EQ(value(s, kObject221HeightFactor), 1);
    EXPECT_EQ(value(npc, kNpcSeeMe), 1);
    EXPECT_EQ(string(npc, kNpcStrWeaknesses), "1,1,1,1,1,1,100,1,1,1,1");
}

// ---------------------------------------------------------------------------
// The end of a dream.

struct DefeatCase {
    double set;
    const char* pose;
    int frame;
    bool takes_control;
};

class DefeatTest : public NightmareTest, public ::testing::WithParamInterface<DefeatCase> {
protected:
    // The host of the set, in its defeat from the next tick on.
    Sprite& defeated(double set, Sprite*& npc_out) {
        Sprite& npc = host(set, set == kCrawlerDream ? 300 : 900, 1300);
        npc_out = &npc;
        Sprite& s = set_up(npc);
        if (set == kWalkerDream) w.insert(kStalkFull1, 1);
        if (set == kFlyerDream || set == kTriDream) {
            w.insert(kStalkFull1, 1);
            w.insert(kStalkFull2, 1);
        }
        return s;
    }
};

TEST_P(DefeatTest, TheDreamEndsInItsPoseAndGoesAfterFiveSeconds) {
    const DefeatCase& c = GetParam();
    Sprite& wave = place(kRandomsList);
    set_value(wave, kRandomsType, kEmitterType);
    set_value(wave, kRandomsValue2, kShockWaveEmitter);
    Sprite& dust = place(kRandomsList);
    set_value(dust, kRandomsType, kEmitterType);
    set_value(dust, kRandomsValue2, 3);
    Sprite& shot = place(kEffectsList);
    set_value(shot, kEffectsType, kRedShotEffect);
    const level_frame::Followed followed_wave(wave);
    const level_frame::Followed followed_dust(dust);
    Sprite* npc = nullptr;
    Sprite& s = defeated(c.set, npc);
    const level_frame::Followed host_body(*npc);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {30, 34, 55});
    set_global(frames, kGlobalPanDivisor, 1);
    reference_object(frames).set_position(320, 140);
    step();
    step();
    ASSERT_EQ(value(s, kObject221DreamState), kDreamDefeat);
    EXPECT_TRUE(s.is_animation(c.pose)) << s.get_animation_name();
    EXPECT_EQ(s.get_frame(), c.frame);
    EXPECT_EQ(value(s, kObject221ShakeAmplitude), 0.8);
    frames.process_destroy_queue();
    EXPECT_FALSE(followed_wave.alive(frames));
    EXPECT_TRUE(followed_dust.alive(frames));
    EXPECT_EQ(value(shot, kEffectsVariable9), 1);
    const Sprite& controller = player_controller(frames);
    EXPECT_EQ(value(controller, kMotherStop), c.takes_control ? 1 : 0);
    EXPECT_EQ(value(controller, kMotherAniLock), 0) << "the player's animation stays free";

    int ticks = 0;
    while (value(s, kObject221Clock) < 2 && ticks++ < 300) {
        const std::size_t puffs = step_made_showing(kEffectsList, "Blue Puff").size();
        EXPECT_EQ(puffs, value(s, kObject221Clock) < 2 ? 0u : 2u);
    }
    EXPECT_NEAR(ticks, c.takes_control ? 0 : 118, 2) << "the crawler's end starts at 2 s";
    // Two puffs a tick rise from the sprite, each drawn up to 119 above and
    // 64 either side of its place, thrown up at 1500 and up to 499 more;
    // a row's draws are one puff's, at the tops of its ranges between them.
    // The defeat's own step, so that no other draws come first.
    struct PuffDraws {
        int rise, across, speed;
    };
    for (const PuffDraws& d : {PuffDraws{119, 127, 0}, PuffDraws{23, 56, 499}}) {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        random_seed = level_frame::seed_for({{120, d.rise}, {128, d.across}, {500, d.speed}});
        update_nightmare_defeat(frames, *npc);
        std::vector<Sprite*> puffs;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Blue Puff")) puffs.push_back(e);
        }
        frames.commit_new_instances();
        ASSERT_EQ(puffs.size(), 2u);
        EXPECT_EQ(puffs[0]->exact_x, s.get_x() - 64 + d.across);
        EXPECT_EQ(puffs[0]->exact_y, s.get_y() - d.rise);
        EXPECT_EQ(puffs[0]->layer->index, kLayerSprites);
        EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), 1500 + d.speed);
        EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), -90);
        EXPECT_EQ(puffs[0]->speed, 25);
        EXPECT_EQ(value(camera(frames), kScrollShake), 8);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 8);
    }
    for (int t = 0; t < 8; ++t) EXPECT_EQ(step_made_showing(kEffectsList, "Blue Puff").size(), 2u);
    EXPECT_EQ(value(s, kObject221AfterimageKind), 1);
    // The host and its sprite go in the tick that bursts them: where they
    // stood going into it.
    int host_x = 0;
    double shadow_middle = 0;
    while (shadow_of(*npc) != nullptr && ticks++ < 600) {
        host_x = npc->get_x();
        shadow_middle = box_centre_y(*shadow_of(*npc));
        step();
    }
    frames.process_destroy_queue();
    EXPECT_FALSE(host_body.alive(frames));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{55, 0.55, -4}, {34, 0.65, -6}, {30, 0.5, -6}}))
        << "a flash at 2 s, a rumble at 2.75 s, a burst at the end";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "none panned";
    // The flashes over the view from its corner (the reference object): a
    // red one at 2 s, 60 percent fading by 60, and a last one at 80 percent
    // fading by 40; at the end a black burst at the host, level with the
    // middle of its sprite, 0.4 times an effect's size, and a floor flash
    // that lives 1 and dies after 5.
    const std::vector<Sprite*> flashes = live_instances(kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == 16 && layer_index_of(e) == kLayerCollisions;
    });
    ASSERT_EQ(flashes.size(), 2u);
    const std::vector<std::vector<double>> looks = {
        {value(*flashes[0], kEffectsOpacity), value(*flashes[0], kEffectsSubOpacity), double(flashes[0]->blend_color.a),
         double(flashes[0]->blend_color.g)},
        {value(*flashes[1], kEffectsOpacity), value(*flashes[1], kEffectsSubOpacity), double(flashes[1]->blend_color.a),
         double(flashes[1]->blend_color.g)}};
    EXPECT_EQ(looks, (std::vector<std::vector<double>>{{60, 60, 153, 0}, {80, 40, 204, 255}}));
    for (const Sprite* f : flashes) {
        EXPECT_EQ(f->get_x(), 320);
        EXPECT_EQ(f->get_y(), 140);
        EXPECT_EQ(f->get_frame(), 23);
        EXPECT_EQ(f->get_width(), 1280);
        EXPECT_EQ(f->get_height(), 720);
    }
    const std::vector<Sprite*> bursts =
        live_instances(kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerFront; });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->get_x(), host_x);
    EXPECT_EQ(bursts[0]->get_y(), static_cast<int>(shadow_middle)) << "at the middle of the sprite's box";
    EXPECT_EQ(bursts[0]->get_frame(), 7);
    EXPECT_FLOAT_EQ(bursts[0]->get_scaled_width(), 0.4f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(bursts[0]->get_scaled_height(), 0.4f * object_type(kEffectsList).height);
    EXPECT_EQ(value(*bursts[0], kEffectsResize), 500);
    EXPECT_EQ(value(*bursts[0], kEffectsOpacity), 800);
    EXPECT_EQ(value(*bursts[0], kEffectsSubOpacity), 400);
    EXPECT_EQ(bursts[0]->blend_color.r, 0) << "black";
    const std::vector<Sprite*> floor_flashes = live_instances(
        kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerBack && e.get_y() == 1360; });
    ASSERT_EQ(floor_flashes.size(), 1u);
    EXPECT_EQ(floor_flashes[0]->get_frame(), 12);
    EXPECT_EQ(floor_flashes[0]->get_x(), static_cast<int>(global(frames, kGlobalPlayWidth) * 0.5)) << "mid-floor";
    EXPECT_EQ((std::vector<int>{floor_flashes[0]->blend_color.r, floor_flashes[0]->blend_color.g,
                                floor_flashes[0]->blend_color.b}),
              (std::vector<int>{0, 0, 0}))
        << "black";
    EXPECT_EQ(value(*floor_flashes[0], kEffectsLife), 1);
    EXPECT_EQ(value(*floor_flashes[0], kEffectsDeath), 5);
    EXPECT_EQ(w.number(kChangeDream), 0);
    int chain = 0;
    each_instance(frames, kObject162List, [&](const Sprite& o) {
        chain += value(o, kObject162Kind) == kObject162KindNightmareChain && !is_destroyed(o);
    });
    EXPECT_EQ(chain, 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, DefeatTest,
                         ::testing::Values(DefeatCase{kWalkerDream, "Attack", 6, false},
                                           DefeatCase{kFlyerDream, "Fly Charge", 1, false},
                                           DefeatCase{kTriDream, "Tri Front", 4, false},
                                           DefeatCase{kCrawlerDream, "Crawl", 1, true}));

// A request left from an earlier dream keeps its count.
TEST_F(NightmareTest, AnEarlierDreamRequestKeepsItsCount) {
    w.insert(kChangeDream, 3);
    Sprite& npc = host(kCrawlerDream, 300, 1300);
    Sprite& s = set_up(npc);
    step();
    set_value(s, kObject221Clock, 5);
    step();
    EXPECT_EQ(shadow_of(npc), nullptr);
    EXPECT_EQ(w.number(kChangeDream), 3);
}

}  // namespace nightmare_defeat_test
