// The grabber's leaps through the fight's root: every leap lands exactly
// on its end point and its landing shows; the cross leap's control point
// while burning; the wall kick's height by the player's; the hops' run
// across and the flip's shots.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"
#include "tests/game/events/second_stronghold/seen_effects.h"

namespace grabber_leaps_test {

using seen_effects::look_of;
using seen_effects::sized;

// The flash of a shot or a kick: frame 12 at half its size, 200 fading by
// 800, as look_of gives it.
std::vector<double> half_flash() { return {12, sized(0.5), sized(0.5), 200, 800, 0, 255, 255, 255, 255}; }

class GrabberLeapsTest : public grabber_fixture::GrabberFixture {
protected:
    GrabberLeapsTest() { arena_floors(); }
    // Ticks while the move's stage is below `stage` (at most `limit`).
    int run_while_below(double stage, int limit) {
        int n = 0;
        while (w.number(kMeMove2) < stage && n < limit) {
            puff_step();
            ++n;
        }
        return n;
    }
    // A step; the layer and kind of each puff of dust it made (side puffs,
    // or the big puff of kind 20) join `puffs`.
    void puff_step() {
        stood_x = body().exact_x;
        for (const Sprite* r : step_made(kRandomsList)) {
            const double kind = value(*r, kRandomsValue2);
            if (kind != kSidePuffsEmitter && kind != 20) continue;
            puffs.insert(puffs.end(), {static_cast<double>(layer_index_of(*r)), kind});
        }
    }
    std::vector<double> puffs;
    double stood_x = 0;  // where the body stood as the last puff_step began
    bool landed() const {
        return sprite_->is_animation("Land 1") || sprite_->is_animation("Land 2") || sprite_->is_animation("Land 3");
    }
};

// The last tick clamps the progress to 1: the boss stands exactly on the
// far platform's x at its start height, and the landing shows.
TEST_F(GrabberLeapsTest, TheCrossLeapLandsExactlyOnTheFarPlatform) {
    for (const double ignited : {0.0, 1.0}) {
        SCOPED_TRACE(ignited);
        set_value(body(), kNpcX, 1500);
        set_value(body(), kNpcY, 576);
        step();
        w.set(kMeIgnited, ignited);
        w.set(kMeIgniteTime, 600);
        start(kGrabberCrossLeapMove);
        quiet();
        puffs.clear();
        puff_step();
        // The take-off: 108 and 32 at 1.2 (-4 and -5 dB), a shake of 15.
        EXPECT_TRUE(level_frame::TestSoundBank::playing({108, 1.2, -4}));
        EXPECT_TRUE(level_frame::TestSoundBank::playing({32, 1.2, -5}));
        EXPECT_EQ(value(camera(frames), kScrollShake), 15);
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (std::vector<double>{sound_pan(frames, 1500), sound_pan(frames, 1500)}))
            << "from the boss";
        EXPECT_EQ(w.number(kLeapToX), 832) << "the platform opposite the boss";
        EXPECT_EQ(w.number(kLeapToY), 576);
        EXPECT_EQ(w.number(kLeapPeakY), -128);
        EXPECT_EQ(w.number(kLeapPeakX), ignited == 1 ? 1500 : (832 + 1500) / 2) << "straight above the start while burning";
        quiet();
        const int ticks = run_while_below(2, 200);
        EXPECT_NEAR(ticks, 70, 1);
        // A heavy landing: 108 at 1.2, -4 dB and 32 at 0.9, -5 dB, a shake of 10.
        EXPECT_TRUE(level_frame::TestSoundBank::playing({108, 1.2, -4}));
        EXPECT_TRUE(level_frame::TestSoundBank::playing({32, 0.9, -5}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (std::vector<double>{sound_pan(frames, stood_x), sound_pan(frames, stood_x)}))
            << "from where the boss stood as the landing's tick began";
        EXPECT_EQ(value(camera(frames), kScrollShake), 10);
        EXPECT_EQ(value(body(), kNpcX), 832);
        EXPECT_EQ(value(body(), kNpcY), 576);
        EXPECT_TRUE(landed());
        EXPECT_EQ(value(body(), kNpcDirection), 1) << "faces the centre";
        EXPECT_EQ(puffs, (std::vector<double>{kLayerSprites, 20, kLayerBack, 20})) << "a big puff at each end";
        run_while_below(100, 10);
        EXPECT_EQ(w.number(kMeMove1), 0) << "the moves' reset";
    }
}

// The wall point on the boss's side, at 416, or at 560 while the player is
// low; the kick runs across to 576 px from the centre and rebounds, then
// the backflip lands on the boss's side platform at the start height.
TEST_F(GrabberLeapsTest, TheWallKickClingsKicksRebondsAndLandsOnItsSide) {
    for (const double player_y : {400.0, 480.0}) {
        SCOPED_TRACE(player_y);
        set_value(body(), kNpcX, 1500);
        set_value(body(), kNpcY, 576);
        player_controller(frames).set_position(1000, player_y);
        step();
        start(kGrabberWallKickMove);
        quiet();
        puffs.clear();
        puff_step();
        EXPECT_TRUE(level_frame::TestSoundBank::playing({80, 0.7, -3})) << "the take-off";
        EXPECT_TRUE(sprite().is_animation("Flips"));
        EXPECT_EQ(w.number(kLeapToX), 1280 + 560);
        EXPECT_EQ(w.number(kLeapToY), player_y >= 480 ? 560 : 416);
        run_while_below(2, 100);
        EXPECT_TRUE(sprite().is_animation("Wallkick")) << "on the wall";
        // Each sound from the boss: the take-off's from where it stood, the
        // cling's from where the leap's last tick began.
        std::vector<double> heard_from{sound_pan(frames, 1500), sound_pan(frames, stood_x)};
        EXPECT_EQ(value(body(), kNpcX), 1840);
        EXPECT_EQ(value(body(), kNpcY), player_y >= 480 ? 560 : 416);
        // Each kick puffs behind and flashes on the sprites' layer 40 out of
        // the boss's middle along "me-move5" (0), the puff turned by its
        // facing: off the wall facing left (0), and off the far wall where
        // 43 flight steps of 1600 / 60 took it, turned right (180).
        std::vector<double> kicks;  // x, y, layer, kind, turn of each puff; x, y, layer of each flash
        std::vector<double> kick_shakes;  // the view's shake in the tick of each puff
        std::vector<int> kick_frames;  // the sprite's in the tick of each puff
        for (int n = 0; n < 200 && w.number(kMeMove2) < 3; ++n) {
            set_value(camera(frames), kScrollShake, 0);
            // Clinging, the sprite is held at its fourth frame.
            const bool clinging = n == 0;
            if (clinging) sprite().force_frame(8);
            const StepMade made_now = step_made_effects_and_randoms();
            if (clinging) {
                EXPECT_EQ(sprite().get_frame(), 4) << "clinging";
            }
            for (const Sprite* r : made_now.randoms) {
                kicks.insert(kicks.end(), {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)),
                                           value(*r, kRandomsValue2), r->get_angle()});
                kick_shakes.push_back(value(camera(frames), kScrollShake));
                kick_frames.push_back(sprite().get_frame());
            }
            for (const Sprite* e : made_now.effects) {
                if (value(*e, kEffectsOpacity) != 200 || value(*e, kEffectsSubOpacity) != 800) continue;
                kicks.insert(kicks.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e))});
                EXPECT_EQ(look_of(*e), half_flash()) << "the kick's flash";
            }
        }
        const double middle = (player_y >= 480 ? 560 : 416) - 0.5 * body().get_scaled_height();
        const double far_x = std::trunc(1840 - 43 * 1600.0 / 60 + 40);
        EXPECT_EQ(kicks, (std::vector<double>{1840 + 40, middle, kLayerBack, 20, 0, 1840 + 40, middle, kLayerSprites,
                                              far_x, middle, kLayerBack, 20, 180, far_x, middle, kLayerSprites}));
        EXPECT_EQ(kick_shakes, (std::vector<double>{15, 0})) << "the kick off the wall shakes the view, the far wall not";
        EXPECT_EQ(kick_frames.at(0), 5) << "the kick off the wall";
        // The kick's two sounds from the wall, the far wall's from 40 short
        // of its puff.
        heard_from.insert(heard_from.end(), {sound_pan(frames, 1840), sound_pan(frames, 1840),
                                             sound_pan(frames, far_x - 40), sound_pan(frames, far_x - 40)});
        EXPECT_EQ(w.number(kMeMove2), 4) << "the rebound's set-up runs in its tick";
        EXPECT_EQ(value(body(), kNpcDirection), 1) << "turned back from the far wall";
        EXPECT_EQ(w.number(kLeapToX), 832) << "the platform of the side it now is on";
        EXPECT_EQ(w.number(kLeapToY), 576) << "the height where the move began";
        std::vector<int> flip;  // the sprite's frames through the backflip down
        for (int n = 0; n < 200 && w.number(kMeMove2) < 5; ++n) {
            puff_step();
            if (sprite().is_animation("Backflip")) flip.push_back(sprite().get_frame());
        }
        ASSERT_FALSE(flip.empty());
        EXPECT_EQ(flip.front(), 2) << "the flip from its second frame";
        EXPECT_EQ(flip.back(), 13) << "through twelve by the leap's progress";
        heard_from.push_back(sound_pan(frames, stood_x));  // the landing's
        EXPECT_EQ(level_frame::TestSoundBank::pans(), heard_from);
        EXPECT_EQ(value(camera(frames), kScrollShake), 5) << "the landing";
        EXPECT_EQ(puffs, (std::vector<double>{kLayerSprites, kSidePuffsEmitter, kLayerBack, kSidePuffsEmitter}))
            << "side puffs at the take-off and behind at the landing";
        EXPECT_EQ(value(body(), kNpcX), 832);
        EXPECT_EQ(value(body(), kNpcY), 576);
        EXPECT_TRUE(landed());
        run_while_below(100, 10);
        EXPECT_EQ(w.number(kMeMove1), 0);
        // The cling's 14 at 1.3, +3 dB; the kick off the wall's 108 at 1.5,
        // -4 dB with 54 at 0.7, -7 dB; the far wall's 108 at 1.8 with 92 at 2,
        // +1 dB; the landing's 13 at 0.9.
        for (const level_frame::TestSoundBank::Heard& s : {level_frame::TestSoundBank::Heard{14, 1.3, 3},
                                                           {108, 1.5, -4},
                                                           {54, 0.7, -7},
                                                           {108, 1.8, -4},
                                                           {92, 2, 1},
                                                           {13, 0.9, 0}}) {
            EXPECT_TRUE(level_frame::TestSoundBank::playing(s)) << s;
        }
        quiet();
    }
}

// The wall leap, four hops landing each with a fireball, and the far leap
// onto the platform of the side the boss ends on, at the starting height.
TEST_F(GrabberLeapsTest, TheHopsCrossTheArenaAndLandOnTheFarPlatform) {
    camera(frames).set_x(1280);
    start(kGrabberHopMove);
    quiet();
    puff_step();
    EXPECT_EQ(puffs, (std::vector<double>{kLayerSprites, 20})) << "the take-off's big puff";
    // The take-off: 108 at 1.2, -4 dB and 54 at 0.7, -8 dB, a shake of 15.
    EXPECT_TRUE(level_frame::TestSoundBank::playing({108, 1.2, -4}));
    EXPECT_TRUE(level_frame::TestSoundBank::playing({54, 0.7, -8}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, 1500), sound_pan(frames, 1500)}))
        << "from the boss";
    EXPECT_EQ(w.number(kLeapToX), 1280 + 448);
    EXPECT_EQ(w.number(kLeapToY), 246);
    int fireballs = 0;
    std::vector<double> shakes;  // in the tick of each fireball
    std::vector<int> hop_frames;  // the sprite's through the hops
    int n = 0;
    while (w.number(kMeMove2) < 5 && n < 600) {
        int now = 0;
        // The fireball ("Fireball" at half its size, gravity 2500, variable 9
        // at 500) and a ring (frame 7, 32 by 16, 400 fading by 800, tinted
        // orange) held 16 high, both where the boss's body stood as the tick began
        // (it is placed on the landing point after the landing), on the
        // sprites' layer.
        const std::vector<double> stood{std::trunc(body().exact_x), std::trunc(body().exact_y), kLayerSprites};
        // The landing's blast behind where the body stood and its trail of
        // pieces from the middle of its box on the sprites' layer.
        const std::vector<double> blasts{stood[0], stood[1], kLayerBack, 15, 6, 0, 0, 0, 600, 1200, 0, 16,
                                         std::trunc(box_centre_x(body())), std::trunc(box_centre_y(body())),
                                         kLayerSprites, kTrailEmitter, 1, 90, 500, 160, 0, 0, 0.35, 0};
        const std::size_t heard_before = level_frame::TestSoundBank::pans().size();
        const StepMade made_now = step_made_effects_and_randoms();
        std::vector<double> landing, rings;  // x, y, layer of each
        for (Sprite* e : made_now.effects) {
            const std::vector<double> place{e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e))};
            if (value(*e, kEffectsType) == kMassFireballEffect) {
                ++now;
                landing = place;
                EXPECT_EQ(value(*e, kEffectsGravity), 2500);
                EXPECT_EQ(value(*e, kEffectsVariable9), 500);
                EXPECT_TRUE(e->is_animation("Fireball"));
                EXPECT_EQ(e->get_scaled_width(), sized(0.5));
                EXPECT_EQ(e->get_scaled_height(), sized(0.5));
            }
            if (value(*e, kEffectsFixHeight) == 16) {
                rings.insert(rings.end(), place.begin(), place.end());
                EXPECT_EQ(look_of(*e), (std::vector<double>{7, 32, 16, 400, 800, 0, 255, 208, 13, 255}));
                EXPECT_EQ(value(*e, kEffectsResize), 1000);
            }
        }
        if (now > 0) {
            shakes.push_back(value(camera(frames), kScrollShake));
            EXPECT_EQ(landing, stood) << "landing " << fireballs;
            EXPECT_EQ(rings, landing) << "landing " << fireballs;
            EXPECT_EQ(pans_from(heard_before),
                      (std::vector<double>{sound_pan(frames, stood[0]), sound_pan(frames, stood[0])}))
                << "the landing's two sounds where the body stood, landing " << fireballs;
            std::vector<double> seen;  // x, y, layer, values 2, 1, 3, 4, 5, 8, 9, 11 and grey of each
            for (const Sprite* r : made_now.randoms) {
                if (value(*r, kRandomsValue2) != kTrailEmitter) {
                    EXPECT_EQ(string(*r, kRandomsStrString), "Explosion 1") << "landing " << fireballs;
                }
                seen.insert(seen.end(), {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)),
                                         value(*r, kRandomsValue2), value(*r, kRandomsValue1),
                                         value(*r, kRandomsValue3), value(*r, kRandomsValue4),
                                         value(*r, kRandomsValue5), value(*r, kRandomsValue8),
                                         value(*r, kRandomsValue9), value(*r, kRandomsValue11),
                                         value(*r, kRandomsGrey)});
            }
            EXPECT_EQ(seen, blasts) << "landing " << fireballs;
        }
        fireballs += now;
        if (sprite().is_animation("Hops")) hop_frames.push_back(sprite().get_frame());
        ++n;
    }
    // Each hop runs "Hops" from its first frame through nine by its progress.
    ASSERT_FALSE(hop_frames.empty());
    EXPECT_EQ(hop_frames.front(), 1);
    EXPECT_EQ(*std::max_element(hop_frames.begin(), hop_frames.end()), 10);
    EXPECT_EQ(fireballs, 5) << "the wall leap's landing and four hops";
    // Each landing shakes 10; the last hop's gives way in its tick to the
    // leap down's 15.
    EXPECT_EQ(shakes, (std::vector<double>{10, 10, 10, 10, 15}));
    EXPECT_TRUE(level_frame::TestSoundBank::playing({108, 1.5, -3})) << "a hop";
    EXPECT_TRUE(level_frame::TestSoundBank::playing({85, 0.9, 3})) << "a hop";
    EXPECT_EQ(value(body(), kNpcX), 832);
    EXPECT_EQ(value(body(), kNpcY), 576);
    EXPECT_TRUE(landed());
}

// Two shots from the hang at the player's far side, the second 29 degrees
// flatter; a shot that meets a wall bounces once.
TEST_F(GrabberLeapsTest, TheFlipFiresTwoShotsThatBounceOnce) {
    player_controller(frames).set_position(1000, 576);
    sounds.hear(frames, {52, 107});
    start(kGrabberFlipFireMove);
    quiet();
    puff_step();
    EXPECT_EQ(puffs, (std::vector<double>{kLayerSprites, kSidePuffsEmitter})) << "the take-off's side puffs";
    EXPECT_TRUE(sprite().is_animation("Flips"));
    EXPECT_TRUE(level_frame::TestSoundBank::playing({80, 0.7, -4})) << "the take-off";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1500)})) << "from the boss";
    EXPECT_EQ(w.number(kLeapToX), 1280 + 480) << "away from the player";
    EXPECT_EQ(value(body(), kNpcDirection), -1);
    std::vector<Sprite*> shots;
    int n = 0;
    while (w.number(kMeMove2) < 3 && n < 400) {
        const std::size_t before = shots.size();
        quiet();
        // Up there a flip's eleventh frame turns into the landing pose, held
        // at its fourth frame.
        const bool flipped = n == 1;
        const bool settling = n == 2;
        if (flipped) {
            sprite().set_animation("Backflip");
            sprite().force_frame(11);
        }
        if (settling) sprite().force_frame(6);
        const StepMade made_now = step_made_effects_and_randoms();
        if (flipped) {
            EXPECT_TRUE(sprite().is_animation("Land 3"));
        }
        if (settling) {
            EXPECT_EQ(sprite().get_frame(), 4);
        }
        const std::vector<Sprite*>& effects = made_now.effects;
        const std::vector<Sprite*>& randoms = made_now.randoms;
        for (Sprite* e : effects) {
            if (value(*e, kEffectsType) == kGrabberShotEffect) shots.push_back(e);
        }
        ++n;
        if (shots.size() == before) continue;
        // The shot, its flash, its blast of six "Explosion 1" pieces behind
        // and its flames along its way, all from the muzzle 40 out of the
        // boss's middle.
        const double a = value(*shots.back(), kEffectsMoveDir);
        const double mx = std::trunc(body().exact_x + 40 * cos_degrees(a));
        const double my = std::trunc(body().exact_y - 0.5 * body().get_scaled_height() + 40 * sin_degrees(a));
        std::vector<double> seen;  // x, y, layer of the shot, the flash, the blast, the flames
        for (const Sprite* e : effects) {
            if (e == shots.back() || value(*e, kEffectsSubOpacity) == 800) {
                seen.insert(seen.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e))});
            }
        }
        for (const Sprite* r : randoms) {
            seen.insert(seen.end(), {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r))});
            if (value(*r, kRandomsValue2) == kTrailEmitter) {
                EXPECT_EQ(value(*r, kRandomsValue3), a);
                EXPECT_EQ(value(*r, kRandomsValue4), 800);
                EXPECT_EQ(value(*r, kRandomsValue5), 240);
                EXPECT_EQ(value(*r, kRandomsValue11), 0.35);
            } else {
                EXPECT_EQ(string(*r, kRandomsStrString), "Explosion 1");
                EXPECT_EQ(value(*r, kRandomsValue2), 15);
                EXPECT_EQ(value(*r, kRandomsValue1), 6);
                EXPECT_EQ(value(*r, kRandomsValue8), 400);
                EXPECT_EQ(value(*r, kRandomsValue9), 1000);
                EXPECT_EQ(value(*r, kRandomsGrey), 16);
            }
        }
        EXPECT_EQ(seen, (std::vector<double>{mx, my, kLayerSprites, mx, my, kLayerSprites, mx, my, kLayerBack, mx, my,
                                             kLayerSprites}))
            << before;
        // The shot at frame 76, gone after 150; the flash at frame 12, half
        // its size, 200 fading by 800.
        EXPECT_EQ(shots.back()->get_frame(), 76);
        EXPECT_EQ(value(*shots.back(), kEffectsDeath), 150);
        // Each shot flips the sprite over again, at speed 20.
        EXPECT_TRUE(sprite().is_animation("Backflip"));
        EXPECT_EQ(sprite().speed, 20);
        for (const Sprite* e : effects) {
            if (e == shots.back() || value(*e, kEffectsSubOpacity) != 800) continue;
            EXPECT_EQ(look_of(*e), half_flash()) << before;
        }
        // Each shot heard, the second lower; a shake (10, 20).
        EXPECT_TRUE(level_frame::TestSoundBank::playing({108, 1.5, -4}));
        EXPECT_TRUE(level_frame::TestSoundBank::playing({52, before == 0 ? 0.8 : 0.8 - 0.1, -8})) << before;
        EXPECT_EQ(value(camera(frames), kScrollShake), 10);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (std::vector<double>{sound_pan(frames, body().exact_x), sound_pan(frames, body().exact_x)}))
            << "from the hanging boss";
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(value(*shots[0], kEffectsMoveDir), 130);
    EXPECT_EQ(value(*shots[0], kEffectsMoveSpeed), 1100);
    EXPECT_EQ(value(*shots[1], kEffectsMoveDir), 159);
    EXPECT_EQ(value(*shots[1], kEffectsMoveSpeed), 1400);
    Sprite& shot = *shots[1];
    set_value(shot, kEffectsVariable5, 1);  // as when it meets a wall
    quiet();
    const std::vector<Sprite*> bounce_flashes = step_made(kEffectsList);
    EXPECT_TRUE(level_frame::TestSoundBank::playing({107, 2, -6})) << "the bounce";
    ASSERT_EQ(bounce_flashes.size(), 1u);
    EXPECT_EQ(bounce_flashes[0]->exact_x, shot.exact_x) << "a flash where it bounces";
    EXPECT_EQ(bounce_flashes[0]->exact_y, shot.exact_y);
    EXPECT_EQ(bounce_flashes[0]->layer->index, kLayerSprites);
    // Frame 7 at a fifth of its size, growing by 1000, 250 fading by 450,
    // tinted (80, 213, 254).
    EXPECT_EQ(look_of(*bounce_flashes[0]),
              (std::vector<double>{7, sized(0.2), sized(0.2), 250, 450, 0, 80, 213, 254, 255}));
    EXPECT_EQ(value(*bounce_flashes[0], kEffectsResize), 1000);
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, bounce_flashes[0]->exact_x)}))
        << "heard where it bounces";
    EXPECT_EQ(value(shot, kEffectsVariable5), 2);
    EXPECT_EQ(value(shot, kEffectsMoveSpeed), -1500);
    EXPECT_EQ(value(shot, kEffectsMoveDir), -0.15 * 1400)
        << "0.15 of its speed as it met the wall, by the boss's facing";
    EXPECT_EQ(value(shot, kEffectsGravity), -800);
    set_value(shot, kEffectsMoveSpeed, 700);
    step();
    EXPECT_EQ(value(shot, kEffectsMoveSpeed), 700) << "bounced once only";
    run_while_below(5, 200);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5) << "the landing";
    EXPECT_EQ(value(body(), kNpcX), 1728) << "the platform of its side";
}

}  // namespace grabber_leaps_test
