// The black boss's grab from its start to the leap back: the leap onto a
// player beyond the arena's bound, the hold, the rise, five impacts with
// their bounces, the release with its final hit, and the keys it leaves.
#include <cstdint>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace black_grab_test {

using stronghold_city_test::StrongholdCityFixture;
using level_frame::TestSoundBank;
using level_frame::Sounds;

class BlackGrabTest : public ::testing::Test, public StrongholdCityFixture {
protected:
    BlackGrabTest() {
        fight_keys();
        set_key(kBlackMode, kBlackModeGrab);
        bank.hear(frames, {29, 34, 44, 63, 80});
    }
    TestSoundBank bank;
};

TEST_F(BlackGrabTest, TheGrabRunsFromItsStartThroughFiveImpactsToTheLeapBack) {
    // The spawners on, so that the impacts' effects are made.
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    Sprite* s = sprite(1000, 600);
    Sprite* b = boss(1000, 600);
    player->set_position(500, 600);
    ground(400, 560, 300, 100);  // under the player, who stays where he stood
    set_value(*view, kReferenceHealth, 75);
    set_key(kChallengeHp, 0);
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);

    run_attacks();
    EXPECT_EQ(key(kBlackCount), 1);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{34, 1.4, -3}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at 0, not panned";
    EXPECT_EQ(global(frames, kGlobalHitPause), 50);
    EXPECT_EQ(key(kBlackGoX), 680) << "the leap stops at the arena's bound";
    EXPECT_TRUE(s->is_animation("Shoot"));
    EXPECT_EQ(s->get_frame(), 4);
    EXPECT_EQ(value(*b, kNpcDirection), -1);
    // The leap darkens the view for a tenth of a second: an overlay from
    // the view's top left (half a view up and left of the camera), on the
    // sprites' layer.
    std::vector<const Sprite*> overlays;
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) overlays.push_back(e);
    }
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->get_x(), camera(frames).exact_x - 640);
    EXPECT_EQ(overlays[0]->get_y(), camera(frames).exact_y - 360);
    EXPECT_EQ(layer_index_of(*overlays[0]), kLayerSprites);
    EXPECT_EQ(overlays[0]->get_frame(), 23);
    EXPECT_EQ(overlays[0]->blend_color, (Color{0, 0, 0, 178})) << "black, at 70 %";
    EXPECT_FLOAT_EQ(overlays[0]->get_scaled_width(), 1280);
    EXPECT_FLOAT_EQ(overlays[0]->get_scaled_height(), 720);
    EXPECT_EQ(value(*overlays[0], kEffectsDeath), 0.1);
    EXPECT_EQ(value(*overlays[0], kEffectsCutscene), 5534);

    int leap_ticks = 0;
    TestSoundBank::reset_channels();
    while (key(kBlackCount) == 1 && leap_ticks < 20) {
        next_tick();
        run_attacks();
        ++leap_ticks;
        if (key(kBlackCount) == 1) {  // in the air, held on the leap's seventh frame
            EXPECT_TRUE(s->is_animation("Leap")) << "leap tick " << leap_ticks;
            EXPECT_EQ(s->get_frame(), 7) << "leap tick " << leap_ticks;
        }
    }
    EXPECT_EQ(leap_ticks, 8) << "1/7.5 s";
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{44, 1.5, 0}, {63, 1.5, -8}})) << "the leap's cry once, the grab";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0, sound_pan(frames, s->exact_x)})) << "the grab from the sprite";
    EXPECT_EQ(value(*b, kNpcX), 680);
    EXPECT_EQ(b->exact_x, 680);
    EXPECT_EQ(value(*b, kNpcSpeed2), 600);
    EXPECT_EQ(value(*player, kMotherStop), 1) << "frozen";
    EXPECT_EQ(value(*player, kMotherDirection), 1);
    EXPECT_TRUE(player_sprite->is_animation("Grabbed"));
    EXPECT_TRUE(s->is_animation("Slamdunk"));
    EXPECT_EQ(s->speed, 14) << "the grab's animation speed";

    // The hold keeps the boss inside the arena.
    set_value(*b, kNpcX, 600);
    next_tick();
    run_attacks();
    EXPECT_EQ(value(*b, kNpcX), 680);
    EXPECT_EQ(b->exact_x, 680);
    EXPECT_EQ(value(*player, kMotherX), 680 - 52);

    // Each impact counts one in "black_gos"; all but the last bounce the player.
    double impacts = 0;
    Sounds heard;
    // Where each was heard from, and where it should be: the boss's sounds
    // from his sprite, the impact's thud and crashes from the player.
    std::vector<double> pans, pans_from;
    // Each impact bursts eight red puffs from where the player hit the
    // ground, each at 1000 + r(300) up along -22.5 - r(135): the first from
    // a seed at both tops.
    const std::uint32_t puff_seed = level_frame::seed_for({{300, 299}, {135, 134}});
    for (int tick = 0; tick < 2000 && key(kBlackMode) == kBlackModeGrab; ++tick) {
        next_tick();
        TestSoundBank::reset_channels();
        random_seed = puff_seed;
        run_attacks();
        for (const TestSoundBank::Heard& h : TestSoundBank::heard()) {
            heard.push_back(h);
            const bool from_player = h.sound == 29 || (h.sound == 63 && h.rate == 0.9);
            pans_from.push_back(sound_pan(frames, from_player ? player_x(frames) : s->exact_x));
        }
        for (double pan : TestSoundBank::pans()) pans.push_back(pan);
        const double count = key(kBlackCount);
        if (count < 601 && key(kBlackGoSpeed) > impacts) {
            impacts = key(kBlackGoSpeed);
            EXPECT_EQ(global(frames, kGlobalHitPause), 4) << "impact " << impacts;
            std::vector<const Sprite*> puffs;
            for (const Sprite* e : made(kEffectsList)) {
                if (value(*e, kEffectsMoveSpeed) >= 1000) puffs.push_back(e);
            }
            ASSERT_EQ(puffs.size(), 8u) << "impact " << impacts;
            EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), 1299) << "impact " << impacts;
            EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), -22.5 - 134) << "impact " << impacts;
            for (const Sprite* puff : puffs) {
                EXPECT_EQ(puff->get_x(), static_cast<int>(player_x(frames))) << "impact " << impacts;
                EXPECT_EQ(puff->get_y(), static_cast<int>(player_y(frames) - 16)) << "impact " << impacts;
                EXPECT_EQ(layer_index_of(*puff), kLayerSprites) << "impact " << impacts;
                // Played at 25 and gone at its last frame.
                EXPECT_EQ(puff->speed, 25) << "impact " << impacts;
                EXPECT_EQ(value(*puff, kEffectsAnimDestroy), 1) << "impact " << impacts;
            }
            // Three flashes where the player hit the ground, on the sprites'
            // layer, known by how fast they fade: two 16 up (frames 6 and
            // 122), the wide one 32 up (frame 59), the wide one the fainter;
            // the first at the effect's own 122 x 122 and untinted, the
            // second a quarter of that growing by 3000, the wide one 720
            // across; those two red, the wide one at half opacity.
            const struct {
                double fade, up;
                int frame;
                double opacity;
                float size;
                double growth;
                Color tint;
            } flashes[] = {{2000, 16, 6, 110, 122, 0, Color{255, 255, 255, 255}},
                           {1500, 16, 122, 110, 122 * 0.25f, 3000, Color{255, 0, 0, 255}},
                           {250, 32, 59, 50, 720, 0, Color{255, 0, 0, 127}}};
            for (const auto& flash : flashes) {
                std::vector<const Sprite*> found;
                for (const Sprite* e : made(kEffectsList)) {
                    if (value(*e, kEffectsSubOpacity) == flash.fade) found.push_back(e);
                }
                ASSERT_EQ(found.size(), 1u) << "impact " << impacts << ", fading at " << flash.fade;
                EXPECT_EQ(found[0]->get_x(), static_cast<int>(player_x(frames))) << "impact " << impacts;
                EXPECT_EQ(found[0]->get_y(), static_cast<int>(player_y(frames) - flash.up)) << "impact " << impacts;
                EXPECT_EQ(layer_index_of(*found[0]), kLayerSprites) << "impact " << impacts;
                EXPECT_EQ(found[0]->get_frame(), flash.frame) << "impact " << impacts;
                EXPECT_EQ(value(*found[0], kEffectsOpacity), flash.opacity) << "impact " << impacts;
                EXPECT_FLOAT_EQ(found[0]->get_scaled_width(), flash.size) << "impact " << impacts;
                EXPECT_FLOAT_EQ(found[0]->get_scaled_height(), flash.size) << "impact " << impacts;
                EXPECT_EQ(value(*found[0], kEffectsResize), flash.growth) << "impact " << impacts;
                EXPECT_EQ(found[0]->blend_color, flash.tint) << "impact " << impacts;
            }
            // Debris thrown up where the player hit the ground, on Front.
            std::vector<const Sprite*> debris;
            for (const Sprite* r : made(kRandomsList)) {
                if (value(*r, kRandomsValue2) == 3) debris.push_back(r);
            }
            ASSERT_EQ(debris.size(), 1u) << "impact " << impacts;
            EXPECT_EQ(debris[0]->get_x(), static_cast<int>(player_x(frames))) << "impact " << impacts;
            EXPECT_EQ(debris[0]->get_y(), static_cast<int>(player_y(frames))) << "impact " << impacts;
            EXPECT_EQ(layer_index_of(*debris[0]), kLayerFront) << "impact " << impacts;
            // A bounce shakes (10, 15), the release after the fifth (20, 20).
            EXPECT_EQ(value(camera(frames), kScrollShake), impacts < 5 ? 10 : 20) << "impact " << impacts;
            EXPECT_EQ(value(camera(frames), kScrollShakeVel), impacts < 5 ? 15 : 20) << "impact " << impacts;
            if (impacts < 5) {
                // This high a throw bounces back into the boss's hand in the tick it lands.
                EXPECT_EQ(count, 107) << "impact " << impacts;
                EXPECT_TRUE(player_sprite->is_animation("Stills")) << "impact " << impacts;
                // Caught: the player held in his stills' seventh frame, the
                // boss on its fourth.
                EXPECT_EQ(player_sprite->get_frame(), 7) << "impact " << impacts;
                EXPECT_EQ(s->get_frame(), 4) << "the catch, impact " << impacts;
            }
        }
        if (count == 600) {
            EXPECT_EQ(value(*player, kMotherStop), 0) << "released";
            const std::vector<Sprite*> boxes = made(kRandomsList);
            ASSERT_FALSE(boxes.empty());
            const Sprite& hit = *boxes.back();
            EXPECT_EQ(value(hit, kRandomsValue2), 65) << "leaves the player 10";
            EXPECT_EQ(hit.get_scaled_width(), 32);
            EXPECT_EQ(hit.get_x(), static_cast<int>(player_x(frames))) << "on the player";
            EXPECT_EQ(hit.get_y(), static_cast<int>(player_y(frames) - 32)) << "32 above his feet";
            EXPECT_TRUE(working(frames).has(kSpareASlot));
            EXPECT_FALSE(working(frames).has(kChallengeHp));
        }
    }
    EXPECT_EQ(impacts, 5);
    // The lift from the hold; then each round the throw from the top and
    // the impact, and a bounce caught back into the rise, or after the
    // fifth the release.
    const TestSoundBank::Heard lift{80, 1.6, -4}, thrown{80, 1, -4}, thud{63, 0.9, -6}, crash{29, 1.4, -3},
        caught{63, 1.6, -8}, released{29, 0.6, -3};
    Sounds rounds{lift};
    for (int round = 1; round <= 5; ++round) {
        rounds.insert(rounds.end(), {thrown, thud, crash});
        rounds.push_back(round < 5 ? caught : released);
    }
    EXPECT_EQ(heard, rounds);
    EXPECT_EQ(pans, pans_from);
    EXPECT_EQ(key(kBlackMode), kBlackModeNone);
    EXPECT_EQ(key(kBlackCount), 0);
    EXPECT_EQ(global(frames, kGlobalHitPause), 20);
    EXPECT_EQ(key(kBlackGo), kBlackLeapAsked);
    EXPECT_EQ(key(kBlackGoX), 1712) << "to the other side of the middle";
    EXPECT_EQ(key(kBlackGoSpeed), 1.2);
    EXPECT_TRUE(working(frames).has(kBlackCocky));
    EXPECT_TRUE(working(frames).has(kBlackEnemies));
    EXPECT_EQ(value(*b, kNpcUsurper), 1);
}

TEST_F(BlackGrabTest, TheFinalHitOfAPlayerWithLittleHealthIsAFullHit) {
    for (double health : {10.0, 11.0}) {
        SCOPED_TRACE(health);
        StrongholdCityFixture f;
        f.sprite();
        f.boss();
        set_value(*f.view, kReferenceHealth, health);
        spawn_black_slam_final_hit(f.frames);
        ASSERT_EQ(f.made(kRandomsList).size(), 1u);
        EXPECT_EQ(value(*f.made(kRandomsList)[0], kRandomsValue2), health == 10 ? 100 : 1);
    }
}

TEST_F(BlackGrabTest, TheLeapBackInsertsTheWalkAndTheDropsOnlyWhenAbsent) {
    sprite(1500, 600);
    boss(1500, 600);
    set_key(kBlackCocky, 300);
    set_key(kBlackCount, 601);
    narrow(frames, kNpcList, is_black_boss, [&] { end_black_grab(frames); });
    EXPECT_EQ(key(kBlackCocky), 300);
    EXPECT_TRUE(working(frames).has(kBlackEnemies));
    EXPECT_EQ(key(kBlackEnemies), 0);
    EXPECT_EQ(key(kBlackGoX), 816);
}

// The rise loops the boss's pose: from its eighth frame back to the sixth.
TEST_F(BlackGrabTest, TheRiseLoopsTheBossFromItsEighthFrameBackToItsSixth) {
    Sprite* s = sprite();
    boss();
    const struct {
        int shown, then;
    } cases[] = {{7, 7}, {8, 6}, {11, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        set_key(kBlackCount, 100);
        s->force_frame(c.shown);
        run_attacks();
        EXPECT_EQ(s->get_frame(), c.then);
    }
}

TEST_F(BlackGrabTest, AThrowThatMeetsNoGroundKeepsFalling) {
    sprite();
    boss();
    set_key(kBlackCount, 300);
    const double y = value(*player, kMotherY);
    for (int i = 0; i < 30; ++i) {
        run_attacks();
        next_tick();
    }
    EXPECT_LT(key(kBlackCount), 400);
    EXPECT_GE(key(kBlackCount), 300);
    EXPECT_DOUBLE_EQ(value(*player, kMotherY), y + 30 * 2000 * frame_delta);
    EXPECT_EQ(player_sprite->get_frame(), 8) << "the falling pose";
}

}  // namespace black_grab_test
