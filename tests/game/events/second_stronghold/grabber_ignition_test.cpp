// The grabber's ignition and burning through the fight's root: the charge,
// the burst at its stage with its ring, blast and shake, the wind-down;
// the burst at once from a failed hold, then the return leap; the burning
// countdown paused in move 4 and held in move 6, the cooling, and what
// each state shows and does.
#include <cmath>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/effect_params.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"
#include "tests/game/events/second_stronghold/seen_effects.h"

namespace grabber_ignition_test {

using seen_effects::seen;

class GrabberIgnitionTest : public grabber_fixture::GrabberFixture {
protected:
    // The hit boxes aimed at the player among the Randoms a tick made.
    // The player's hit boxes a step made, each of the burn's 7.
    int hit_boxes_made() {
        int n = 0;
        for (Sprite* r : step_made(kRandomsList)) {
            if (value(*r, kRandomsValue3) != kHitPlayer || r->get_width() != kPlayerHitBoxSize) continue;
            EXPECT_EQ(value(*r, kRandomsValue2), 7) << "the burn's damage";
            ++n;
        }
        return n;
    }
};

// The sprite's frames: the charge loops back to 7 from 9, the burst shows
// 9 at speed 15, the blaze loops back to 11 from 14; its last frame shows
// the sprite's first animation again.
TEST_F(GrabberIgnitionTest, TheChargeBurstsAtItsStageAndWindsDown) {
    player_controller(frames).set_position(1500, 600);
    w.set(kMeMove1, kGrabberIgniteMove);
    const std::vector<Sprite*> started = step_made(kEffectsList);
    EXPECT_EQ(w.number(kMeMove2), 10) << "the start runs once";
    EXPECT_TRUE(sprite().is_animation("Ignite"));
    EXPECT_TRUE(level_frame::TestSoundBank::playing({97, 1.25, 0})) << "the charge";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(97), sound_pan(frames, 1500))
        << "from the boss";
    // Its flash a quarter of the way up the boss, on the sprites' layer
    // behind the boss: frame 7 tinted orange (255, 208, 13), twice its
    // size, shrinking by 2000.
    int flashes = 0;
    for (const Sprite* e : started) {
        if (layer_index_of(*e) != kLayerSprites) continue;
        ++flashes;
        EXPECT_EQ(seen(*e), (std::vector<double>{1500, std::trunc(576 - 0.25 * body().get_scaled_height()), kLayerSprites,
                                                 7, 244, 244, 100, 0, 0, 255, 208, 13, 255}));
        EXPECT_EQ(value(*e, kEffectsResize), -2000);
        EXPECT_LT(e->get_index_in_layer(), sprite().get_index_in_layer()) << "behind the boss";
    }
    EXPECT_EQ(flashes, 1);
    int ticks = 1;
    int boxes = 0;
    while (w.number(kMeIgnited) != 1 && ticks < 200) {
        const bool looping = ticks == 2;
        if (looping) sprite().force_frame(9);
        boxes += hit_boxes_made();
        if (looping) {
            EXPECT_EQ(sprite().get_frame(), 7);
        }
        ++ticks;
    }
    EXPECT_EQ(ticks, 71) << "from 10 to 80 at 60 a second";
    EXPECT_EQ(sprite().get_frame(), 9);
    EXPECT_EQ(sprite().speed, 15);
    EXPECT_EQ(w.number(kMeMove2), 200);
    EXPECT_EQ(w.number(kMeIgniteTime), 700 - 1) << "the burning counts down in the same tick";
    EXPECT_EQ(global(frames, kGlobalScratch3), 15 + 6 * 60) << "six explosions round the ring";
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    // The burst's 106 at 0.7, 108 at 0.65 and 74 at 0.85, each -3 dB and
    // heard from the boss.
    for (const level_frame::TestSoundBank::Heard& s :
         {level_frame::TestSoundBank::Heard{106, 0.7, -3}, {108, 0.65, -3}, {74, 0.85, -3}}) {
        EXPECT_TRUE(level_frame::TestSoundBank::playing(s)) << s;
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(s.sound),
                  sound_pan(frames, 1500))
            << s;
    }
    int n = 0;
    while (w.number(kMeMove1) == kGrabberIgniteMove && n < 100) {
        const bool looping = n == 1;
        const bool ending = n == 50;
        if (looping) sprite().force_frame(14);
        if (ending) sprite().force_frame(16);
        step();
        if (looping) {
            EXPECT_EQ(sprite().get_frame(), 11);
        }
        if (ending) {
            EXPECT_TRUE(sprite().is_animation("Default")) << "its last frame shown";
        }
        ++n;
    }
    EXPECT_NEAR(n, 60, 1) << "the blaze and wind-down to 260";
    EXPECT_EQ(w.number(kMeMove1), 0);
    EXPECT_EQ(w.number(kMeIgnited), 1) << "the boss burns on";
}

// Each stage's sparks rise from a random point of the boss's body on the
// back layer: speed from + r(spread), r(height) up, r(width + 1) across a
// band centred on it; each plays at its stage's pace and is gone at its
// last frame. From a seed at the tops of all three draws (the body
// made 16 high, so that such a seed is found for the blaze's wide ranges).
TEST_F(GrabberIgnitionTest, EachStagesSparksRiseFromTheBodyAtTheTopsOfTheirRanges) {
    const struct {
        const char* stage;
        const char* look;
        double move1, move2, ignited;
        int speed_from, speed_spread, band;
        double pace;
    } cases[] = {{"the charge", "Explosion 1", kGrabberIgniteMove, 20, 0, 300, 250, 48, 18},
                 {"the blaze", "Explosion 2", kGrabberIgniteMove, 210, 0, 1500, 500, 96, 26},
                 {"the burning", "Explosion 1", 0, 0, 1, 150, 150, 48, 20}};
    body().set_height(16);
    const int height = static_cast<int>(body().get_scaled_height());
    ASSERT_EQ(height, 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        w.set(kMeMove1, c.move1);
        w.set(kMeMove2, c.move2);
        w.set(kMeIgnited, c.ignited);
        w.set(kMeIgniteTime, 300);
        random_seed = level_frame::seed_for(
            {{c.speed_spread, c.speed_spread - 1}, {height, height - 1}, {c.band + 1, c.band}});
        std::vector<double> sparks;  // speed, x, y, layer, pace, gone at the last frame, of each
        for (const Sprite* e : step_made(kEffectsList)) {
            if (value(*e, kEffectsMoveDir) != -90) continue;
            EXPECT_EQ(e->get_animation_name(), c.look);
            sparks.insert(sparks.end(), {value(*e, kEffectsMoveSpeed), e->exact_x, e->exact_y,
                                         static_cast<double>(layer_index_of(*e)), e->speed,
                                         value(*e, kEffectsAnimDestroy)});
        }
        EXPECT_EQ(sparks, (std::vector<double>{static_cast<double>(c.speed_from + c.speed_spread - 1),
                                               1500.0 + c.band / 2, 576.0 - (height - 1), kLayerBack, c.pace, 1}));
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    }
}

// The blast hurts a player within 160 px of the boss only, once however
// near; the burning touch hurts every tick of contact.
TEST_F(GrabberIgnitionTest, TheBlastAndTheBurningTouchHurtThePlayerNearby) {
    for (const double player_x : {1500.0, 1800.0}) {
        SCOPED_TRACE(player_x);
        w.set(kMeIgnited, 0);
        player_controller(frames).set_position(player_x, 600);
        w.set(kMeMove1, kGrabberIgniteMove);
        w.set(kMeMove2, 79);
        const int burst = hit_boxes_made();
        const int touch = hit_boxes_made();
        EXPECT_EQ(burst, player_x == 1500 ? 1 + touch : 0) << "the blast, and the touch of each tick";
        EXPECT_EQ(touch, 0 + (player_x == 1500 && body().overlaps(player_controller(frames)) ? 1 : 0));
        w.set(kMeMove1, 0);
    }
}

TEST_F(GrabberIgnitionTest, AFailedHoldBurstsAtOnceThenLeapsBack) {
    w.set(kMeMove1, kGrabberIgniteMove);
    w.set(kMeMove2, 180);
    w.set(kMeMove5, 1);
    w.set(kLeapToX, 1300);
    w.set(kLeapToY, 576);
    const std::vector<Sprite*> burst = step_made(kEffectsList);
    EXPECT_EQ(w.number(kMeIgnited), 1) << "no charge";
    EXPECT_EQ(w.number(kMeMove2), 200);
    // Four flames thrown from the boss's middle on the back layer, from 135
    // degrees on by 90, each 900 long, 320 wide, at 0, -90 and 0.35.
    std::vector<double> flames;
    for (const Sprite* r : live_instances(kRandomsList, [](const Sprite& r) {
             return value(r, kRandomsValue2) == kTrailEmitter && value(r, kRandomsValue4) == 900;
         })) {
        flames.push_back(value(*r, kRandomsValue3));
        EXPECT_EQ(r->exact_x, box_centre_x(body()));
        EXPECT_EQ(r->exact_y, box_centre_y(body()));
        EXPECT_EQ(layer_index_of(*r), kLayerBack);
        EXPECT_EQ(value(*r, kRandomsValue5), 320);
        EXPECT_EQ(value(*r, kRandomsValue8), 0);
        EXPECT_EQ(value(*r, kRandomsValue9), -90);
        EXPECT_EQ(value(*r, kRandomsValue11), 0.35);
    }
    EXPECT_EQ(flames, (std::vector<double>{135, 225, 315, 405}));
    // Its flash over the view, on the collisions' layer: red at 50 fading
    // by 50.
    const Sprite& view = reference_object(frames);
    int flashes = 0;
    for (const Sprite* e : burst) {
        if (e->get_scaled_width() != 1280) continue;
        ++flashes;
        EXPECT_EQ(seen(*e), (std::vector<double>{view.exact_x, view.exact_y, kLayerCollisions, 23, 1280, 720, 50, 50, 0,
                                                 255, 0, 0, 255}));
        EXPECT_EQ(value(*e, kEffectsType), kEffectViewOverlay);
    }
    EXPECT_EQ(flashes, 1);
    // Six explosions thrown out round the boss's middle at 600, from 75
    // degrees on by 60, 64 out and 24 back, on the back layer.
    std::vector<double> ways;
    const double middle = 576 - 0.5 * body().get_scaled_height();
    for (const Sprite* e : burst) {
        if (value(*e, kEffectsMoveSpeed) != 600) continue;
        const double a = value(*e, kEffectsMoveDir);
        ways.push_back(a);
        EXPECT_EQ(e->exact_x, std::trunc(1500 - 24 + 64 * cos_degrees(a))) << a;
        EXPECT_EQ(e->exact_y, std::trunc(middle + 64 * sin_degrees(a))) << a;
        EXPECT_EQ(layer_index_of(*e), kLayerBack) << a;
        EXPECT_TRUE(e->is_animation("Explosion 2")) << a;
        EXPECT_EQ(e->speed, 18) << a;
        EXPECT_EQ(value(*e, kEffectsAnimDestroy), 1) << a << ": gone at its last frame";
    }
    EXPECT_EQ(ways, (std::vector<double>{75, 135, 195, 255, 315, 375}));
    int n = 0;
    while (w.number(kMeMove1) == kGrabberIgniteMove && n < 100) {
        step();
        ++n;
    }
    EXPECT_EQ(w.number(kMeMove1), kGrabberGrabMove);
    EXPECT_EQ(w.number(kMeMove2), 32) << "the return leap set up in the same tick";
    EXPECT_EQ(w.number(kLeapToX), 1300) << "the landing the grab kept";
    while (w.number(kMeMove2) < 33 && n < 200) {
        step();
        ++n;
    }
    EXPECT_EQ(value(body(), kNpcX), 1300);
    EXPECT_EQ(value(body(), kNpcY), 576);
}

// The countdown stops in move 4, holds the fire in move 6, and runs
// through the cooling back to normal.
TEST_F(GrabberIgnitionTest, TheBurningCountsDownPausesInTheGrabAndCools) {
    w.set(kMeIgnited, 1);
    w.set(kMeIgniteTime, 2);
    w.set(kMeMove1, kGrabberGrabMove);
    w.set(kMeMove2, 40);
    step();
    EXPECT_EQ(w.number(kMeIgniteTime), 2) << "paused in move 4";
    w.set(kMeMove1, kGrabberWallKickMove);
    w.set(kMeMove2, 9);
    w.set(kMeIgniteTime, 0.5);
    step();
    EXPECT_EQ(w.number(kMeIgnited), 1) << "held in move 6";
    w.set(kMeMove1, 0);
    quiet();
    // The cooling's first smoke from a seed at the tops of 40 + r(40) up,
    // turned 10 + r(10) either way, r(half the height) up and r(61) across
    // (the body made 16 high, so that such a seed is found).
    body().set_height(16);
    const int half = static_cast<int>(0.5 * body().get_scaled_height());
    random_seed = level_frame::seed_for({{40, 39}, {10, 9}, {2, 1}, {half, half - 1}, {61, 60}});
    const std::vector<Sprite*> cooled = step_made(kEffectsList);
    EXPECT_EQ(w.number(kMeIgnited), -1);
    // Frame 107 of "Default2" a quarter of its size, seen at 75 percent,
    // its opacity 75 fading by 50, shrinking by 20.
    std::vector<double> smoke;  // speed, way, angle, resize, then as seen_effects::seen
    for (const Sprite* e : cooled) {
        if (layer_index_of(*e) == kLayerSprites) continue;
        EXPECT_TRUE(e->is_animation("Default2"));
        smoke.insert(smoke.end(), {value(*e, kEffectsMoveSpeed), value(*e, kEffectsMoveDir), e->get_angle(),
                                   value(*e, kEffectsResize)});
        const std::vector<double> look = seen(*e);
        smoke.insert(smoke.end(), look.begin(), look.end());
    }
    const double quarter = seen_effects::sized(0.25);
    EXPECT_EQ(smoke, (std::vector<double>{79, -90, 19, -20, 1500 - 30 + 60, 576.0 - 40 - (half - 1), kLayerBack, 107,
                                          quarter, quarter, 75, 50, 0, 255, 255, 255, 191}));
    // The cooling's flash halfway up the boss, on the sprites' layer behind
    // the boss: frame 7 tinted orange, a fifth of its size, growing by 900,
    // at 500 fading by 650.
    int flashes = 0;
    for (const Sprite* e : cooled) {
        if (layer_index_of(*e) != kLayerSprites) continue;
        ++flashes;
        EXPECT_EQ(seen(*e), (std::vector<double>{1500, std::trunc(576 - 0.5 * body().get_scaled_height()), kLayerSprites,
                                                 7, static_cast<float>(24.4), static_cast<float>(24.4), 500, 650, 0,
                                                 255, 208, 13, 255}));
        EXPECT_EQ(value(*e, kEffectsResize), 900);
        EXPECT_LT(e->get_index_in_layer(), sprite().get_index_in_layer()) << "behind the boss";
    }
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(w.number(kMeIgniteTime), 400);
    EXPECT_EQ(level_frame::TestSoundBank::heard(108), (level_frame::TestSoundBank::Heard{108, 1.55, -4}))
        << "the cooling";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(108), sound_pan(frames, 1500))
        << "from the boss";
    for (int i = 0; i < 401; ++i) step();
    EXPECT_EQ(w.number(kMeIgnited), 0);
}

// Burning: the effect on, its flicker from the saw-tooth, the burning
// multipliers; not burning: effect off, "me-ignited2" at 1, the normal ones.
TEST_F(GrabberIgnitionTest, EachStateShowsItsEffectAndMultipliers) {
    const struct {
        double ignited;
        bool effect;
        const char* multipliers;
    } cases[] = {{1, true, "0,0,1,0,0,-0.4,0,0,0,0,0"},
                 {-1, false, "0,0,1,0,0,1.5,0,0,0,0,0"},
                 {0, false, "0,0,1,0,0,1.5,0,0,0,0,0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignited);
        w.set(kMeIgnited, c.ignited);
        w.set(kMeIgniteTime, 300);
        w.set(kMeIgnited2, 0.5);
        step();
        EXPECT_EQ((sprite().flags & FrameObject::kEffectOff) == 0, c.effect);
        EXPECT_EQ(string(body(), kNpcStrWeakMulti), c.multipliers);
        if (c.effect) {
            EXPECT_NEAR(w.number(kMeIgnited2), 0.4, 1e-9);
            ASSERT_NE(sprite().effect_params, nullptr);
            EXPECT_NEAR(sprite().effect_params->get(kMendelejevFlicker), (0.4 * 65 + 25) / 100, 1e-9);
        } else {
            EXPECT_EQ(w.number(kMeIgnited2), 1);
        }
    }
}

}  // namespace grabber_ignition_test
