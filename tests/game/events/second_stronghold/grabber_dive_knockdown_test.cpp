// The grabber's dive and knock-down through the fight's root: the dive
// follows the player while hanging, bounces twice with a fire bomb each,
// aims the fire spots once, and lands on the platform of the side it left;
// knocked down it lies with every blow passing through, a shock post costs
// a fifth of its health and asks for ignition, and the get-up restores it.
#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"
#include "tests/game/events/second_stronghold/seen_effects.h"

namespace grabber_dive_knockdown_test {

class GrabberDiveKnockdownTest : public grabber_fixture::GrabberFixture {
protected:
    GrabberDiveKnockdownTest() {
        arena_floors();
        player_controller(frames).set_position(1000, 576);
    }
};

TEST_F(GrabberDiveKnockdownTest, TheDiveBouncesTwiceThenLandsOnItsSide) {
    Sprite& spot = effect_of_type(kGrabberFireSpotEffect, 1100, 576);
    start(kGrabberDiveMove);
    int bombs = 0;
    bool followed = false;
    int falling_ticks = 0;
    int n = 0;
    while (w.number(kMeMove2) < 4 && n < 1200) {
        const std::size_t heard_before = level_frame::TestSoundBank::pans().size();
        const double stood = body().exact_x;
        const StepMade made_now = step_made_effects_and_randoms();
        for (Sprite* e : made_now.effects) {
            if (value(*e, kEffectsType) != kGrabberFireBombEffect) continue;
            ++bombs;
            // Thrown down from 8 below the bouncing boss, over the player.
            EXPECT_EQ(e->exact_x, 1000);
            EXPECT_EQ(e->exact_y, 256 + 8);
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            EXPECT_EQ(value(*e, kEffectsMoveSpeed), 1400);
            EXPECT_EQ(value(*e, kEffectsMoveDir), 90);
            EXPECT_EQ((std::vector<double>{static_cast<double>(e->get_frame()), e->get_scaled_width(),
                                           e->get_scaled_height()}),
                      (std::vector<double>{12, 24, 24}))
                << "a small bomb at frame 12";
            EXPECT_EQ(pans_from(heard_before), (std::vector<double>{sound_pan(frames, 1000), sound_pan(frames, 1000)}))
                << "the bounce's two sounds from the boss over the player";
        }
        if (n == 0) {
            EXPECT_EQ(value(camera(frames), kScrollShake), 15) << "the take-off";
            EXPECT_TRUE(sprite().is_animation("Up"));
            // Its big puff (kind 20) where the boss stood, on the sprites' layer.
            std::vector<double> puffs;  // x, y, layer, kind of each
            for (const Sprite* r : made_now.randoms) {
                puffs.insert(puffs.end(), {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)),
                                           value(*r, kRandomsValue2)});
            }
            EXPECT_EQ(puffs, (std::vector<double>{kBodyX, kBodyY, kLayerSprites, 20}));
            EXPECT_EQ(pans_from(heard_before),
                      (std::vector<double>{sound_pan(frames, kBodyX), sound_pan(frames, kBodyX)}))
                << "the take-off's two sounds from where the boss stood";
        }
        if (w.number(kMeMove2) == 2 && w.number(kMeMove4) < 2 && w.number(kMeMove3) < 80) {
            followed = followed || value(body(), kNpcX) == 1000;
        }
        if (w.number(kMeMove2) == 2) {
            EXPECT_EQ(value(body(), kNpcDirection), stood < w.number(kMeCenter) ? 1 : -1)
                << "hanging, it faces the centre from where it stood, " << n;
        }
        if (w.number(kMeMove2) == 2 && w.number(kMeMove3) >= 80) {
            // Dropping: held mid-flip.
            ++falling_ticks;
            EXPECT_TRUE(sprite().is_animation("Backflip")) << n;
            EXPECT_EQ(sprite().get_frame(), 13) << n;
        }
        ++n;
    }
    EXPECT_TRUE(followed) << "over the player while hanging";
    EXPECT_GT(falling_ticks, 0);
    EXPECT_EQ(bombs, 2);
    EXPECT_EQ(w.number(kMeMove4), 2);
    EXPECT_EQ(value(body(), kNpcX), 1728) << "the platform of the side it started from";
    EXPECT_EQ(value(body(), kNpcY), 576);
    EXPECT_EQ(w.number(kMeMove6), 0) << "the spots aimed";
    EXPECT_EQ(value(spot, kEffectsVariable6), 1000) << "the middle of the first bounce and the boss";
    EXPECT_EQ(value(spot, kEffectsVariable5), -1);
    // The take-off's 108 at 1.2, -6 dB with 54 at 0.7, -7 dB; each bounce's
    // 108 at 1.5, -4 dB with 85 at 0.9, +4 dB.
    for (const level_frame::TestSoundBank::Heard& s : {level_frame::TestSoundBank::Heard{108, 1.5, -4}, {85, 0.9, 4},
                                                        {108, 1.2, -6}, {54, 0.7, -7}}) {
        EXPECT_TRUE(level_frame::TestSoundBank::playing(s)) << s;
    }
}

TEST_F(GrabberDiveKnockdownTest, AKnockdownOnAShockPostCostsAFifthAndGetsUpRestored) {
    Sprite& post = place(kObject162List, 1490, 540);
    set_value(post, kObject162Kind, kKindElectricTrap);
    set_value(post, kObject162Locked, kTrapOff);
    post.set_width(60);
    post.set_height(60);
    Sprite& guard = place(kMinaList);
    for (StoreKey k : {kMeFellOver, kMeMakeIgnite}) w.insert(k, 0);
    start(kGrabberKnockdownMove);
    step();
    EXPECT_EQ(value(body(), kNpcEnabled), 1);
    EXPECT_EQ(value(body(), kNpcSpeed), 1100) << "thrown away from the player";
    EXPECT_TRUE(sprite().is_animation("Shot"));
    EXPECT_EQ(string(body(), kNpcStrWeaknesses), kWeaknessesPassAll);
    EXPECT_EQ(w.number(kMeFellOver), 1);
    set_value(body(), kNpcAir, 2);
    sprite().force_frame(8);
    step();
    EXPECT_EQ(w.number(kMeMove2), 2);
    EXPECT_EQ(sprite().get_frame(), 6) << "the throw held at its sixth frame";
    set_value(body(), kNpcAir, 0);
    // Each puff of the move: x, y, layer and kind of the emitter.
    const auto puffs = [](const std::vector<Sprite*>& made) {
        std::vector<double> out;
        for (const Sprite* r : made) {
            out.insert(out.end(),
                       {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)), value(*r, kRandomsValue2)});
        }
        return out;
    };
    std::size_t heard_before = level_frame::TestSoundBank::pans().size();
    const std::vector<double> landing = puffs(step_made(kRandomsList));
    EXPECT_EQ(landing, (std::vector<double>{1500, 576, kLayerSprites, kSidePuffsEmitter})) << "the fall's dust";
    EXPECT_EQ(pans_from(heard_before), (std::vector<double>{sound_pan(frames, 1500), sound_pan(frames, 1500)}))
        << "the fall's two sounds from where it lands";
    EXPECT_EQ(w.number(kMeMove2), 4) << "landed, and the lying counts in the same tick";
    EXPECT_EQ(sprite().get_frame(), 7) << "lying";
    EXPECT_EQ(value(camera(frames), kScrollShake), 8) << "the fall's";
    EXPECT_EQ(value(body(), kNpcEnabled), 0);
    step();
    EXPECT_EQ(value(body(), kNpcHealth), 4000) << "an unlit post does not shock";
    set_value(post, kObject162Locked, kTrapLive);
    // The shock's first spark from a seed at the tops of 2000 + r(301) and
    // -r(180).
    random_seed = level_frame::seed_for({{301, 300}, {180, 179}});
    heard_before = level_frame::TestSoundBank::pans().size();
    const std::vector<Sprite*> shock = step_made(kEffectsList);
    EXPECT_EQ(value(camera(frames), kScrollShake), 18) << "the shock's";
    EXPECT_EQ(layer_index_of(sprite()), kLayerFront) << "shocked in front of all";
    EXPECT_EQ(pans_from(heard_before), (std::vector<double>{sound_pan(frames, 1500), sound_pan(frames, 1500)}))
        << "the shock's two sounds from the boss on the post";
    // Its flash over the view in front, its shade over the view behind.
    const Sprite& view = reference_object(frames);
    int flashes = 0;
    for (const Sprite* e : shock) {
        if (e->get_scaled_width() != 1280) continue;
        ++flashes;
        EXPECT_EQ(e->exact_x, view.exact_x);
        EXPECT_EQ(e->exact_y, view.exact_y);
        EXPECT_EQ(layer_index_of(*e), flashes == 1 ? kLayerFront : kLayerBack) << flashes;
    }
    EXPECT_EQ(flashes, 2);
    // Its burst at the boss's middle in front; its spark thrown from there on
    // the back layer, a fifth of its size, slowing and shrinking.
    const double middle = 576 - 0.5 * body().get_scaled_height();
    const double size = seen_effects::sized(1);
    std::vector<double> burst, spark;  // x, y, layer; and frame, speed, way, x, y, layer, width, height
    for (const Sprite* e : shock) {
        if (value(*e, kEffectsResize) == 1200) {
            burst.insert(burst.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e))});
        }
        if (value(*e, kEffectsResize) == -90 && value(*e, kEffectsSlowDown) == 9000) {
            spark.insert(spark.end(), {static_cast<double>(e->get_frame()), value(*e, kEffectsMoveSpeed), value(*e, kEffectsMoveDir), e->exact_x,
                                       e->exact_y, static_cast<double>(layer_index_of(*e)), e->get_scaled_width(),
                                       e->get_scaled_height()});
        }
    }
    EXPECT_EQ(burst, (std::vector<double>{1500, std::trunc(middle), kLayerFront}));
    EXPECT_EQ(spark, (std::vector<double>{76, 2300, -179, 1500, std::trunc(middle), kLayerBack,
                                          seen_effects::sized(0.2), seen_effects::sized(0.2)}));
    // An ember from a seed at the tops of 90 x r(4), frame 68 + r(3), r(97)
    // down and r(129) across a square 64 round the middle, in front at its
    // own size (on a tick without a spark).
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kGrabberShockSparks)] = frames.frame_time + 1;
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kGrabberShockEmbers)] = kTimerUnset;
    random_seed = level_frame::seed_for({{4, 3}, {3, 2}, {97, 96}, {129, 128}});
    std::vector<double> embers;  // angle, frame, death, x, y, layer, width, height
    for (const Sprite* e : step_made(kEffectsList)) {
        embers.insert(embers.end(), {e->get_angle(), static_cast<double>(e->get_frame()), value(*e, kEffectsDeath),
                                     e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                     e->get_scaled_width(), e->get_scaled_height()});
    }
    EXPECT_EQ(embers, (std::vector<double>{270, 70, 3, 1500 - 64 + 128, std::trunc(middle - 48 + 96), kLayerFront,
                                           size, size}));
    // On a tick without either the sprite shakes r(9) - 4 each way round
    // the body, here from a seed at the tops of both draws.
    random_seed = level_frame::seed_for({{9, 8}, {9, 8}});
    step();
    EXPECT_EQ(sprite().get_x(), body().get_x() + 4);
    EXPECT_EQ(sprite().get_y(), body().get_y() + 4);
    EXPECT_EQ(value(body(), kNpcHealth), 4000 - 800);
    EXPECT_EQ(w.number(kMeMakeIgnite), 1);
    EXPECT_TRUE(sprite().is_animation("Shock"));
    heard_before = level_frame::TestSoundBank::pans().size();
    int n = 0;
    std::vector<double> getup;
    while (w.number(kMeMove2) < 100 && n < 200) {
        getup = puffs(step_made(kRandomsList));
        ++n;
    }
    EXPECT_NEAR(n, 99 - 2, 1) << "the shock's 100 ticks end the lying, the ember's and the shake's among them";
    EXPECT_EQ(value(camera(frames), kScrollShake), 8) << "the get-up's";
    EXPECT_EQ(w.number(kMeMove4), -1);
    EXPECT_EQ(layer_index_of(sprite()), layer_index_of(guard));
    EXPECT_EQ(sprite().get_index_in_layer() + 1, guard.get_index_in_layer()) << "back just behind the guard";
    EXPECT_EQ(value(body(), kNpcHealth), 4000 - 800) << "once per move";
    while (w.number(kMeMove2) < 102 && n < 400) {
        for (double d : puffs(step_made(kRandomsList))) getup.push_back(d);
        ++n;
    }
    // The get-up's dust where it lay; the landing's behind, where the body
    // stood on the leap's last step.
    EXPECT_EQ(getup, (std::vector<double>{1500, 576, kLayerSprites, kSidePuffsEmitter, 1727, 598, kLayerBack,
                                          kSidePuffsEmitter}));
    EXPECT_EQ(pans_from(heard_before), (std::vector<double>{sound_pan(frames, 1500), sound_pan(frames, 1727)}))
        << "the get-up's sound where it lay, its landing's where its dust is";
    EXPECT_EQ(value(body(), kNpcX), 1728);
    EXPECT_EQ(value(body(), kNpcY), 600) << "the get-up lands on the platform's top";
    EXPECT_EQ(value(body(), kNpcDirection), -1) << "facing the centre from its platform";
    EXPECT_EQ(string(body(), kNpcStrWeaknesses), kWeaknessesPassAll);
    while (w.number(kMeMove1) == kGrabberKnockdownMove && n < 500) {
        step();
        ++n;
    }
    EXPECT_EQ(string(body(), kNpcStrWeaknesses), kWeaknessesOpen);
    // The fall's 13 at 0.7 and 63 at 1.4, -6 dB; the shock's 65 at 0.7,
    // -5 dB and 55 at 0.85, -4 dB; the get-up's 80 at 0.7, -4 dB and its
    // landing's 13 at 1.1.
    for (const level_frame::TestSoundBank::Heard& s : {level_frame::TestSoundBank::Heard{65, 0.7, -5}, {55, 0.85, -4},
                                                        {13, 0.7, 0}, {63, 1.4, -6}, {80, 0.7, -4}, {13, 1.1, 0}}) {
        EXPECT_TRUE(level_frame::TestSoundBank::playing(s)) << s;
    }
}

}  // namespace grabber_dive_knockdown_test
