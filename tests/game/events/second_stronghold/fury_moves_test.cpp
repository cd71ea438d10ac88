// The fury's moves through its dispatcher: the first encounter's recovery
// over its ticks, the slam's charge and discharge of the bolt emitters on
// its floor, and the faded punch waves' puffs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "tests/game/events/second_stronghold/fury_hall.h"

namespace fury_moves_test {

using seen_effects::seen;

using fury_hall::FuryHall;
using level_frame::TestSoundBank;
using level_frame::Sounds;
using Place = std::pair<double, double>;

class FuryMovesTest : public ::testing::Test, public FuryHall {
protected:
    FuryMovesTest() {
        init_parameter_keys(frames);  // the spawners read the shots' numbers
        bank.hear(frames, {13, 29, 44, 52, 76, 80, 83, 90, 92, 96});
    }
    // Where an effect stands.
    static Place at(const Sprite* e) { return {e->exact_x, e->exact_y}; }
    // The middle of the boss's height, in single precision.
    static double middle_y(const Sprite& b) { return static_cast<float>(b.exact_y - b.get_scaled_height() / 2.0f); }
    // A breath of fire at angle a from the mouth 56 above the boss's feet:
    // the shot 32 out, its smoke and flash 24 out, at whole pixels.
    static std::vector<Place> breath(const Sprite& b, double a) {
        const double c = cos_degrees(a);
        const double s = sin_degrees(a);
        const Place shot{std::trunc(b.exact_x + 32 * c), std::trunc(b.exact_y - 56 + 32 * s)};
        const Place smoke{std::trunc(b.exact_x + 24 * c), std::trunc(b.exact_y - 56 + 24 * s)};
        return {shot, smoke, smoke};
    }
    // An impact: where, its layer, frame, life and death.
    static std::vector<double> impact_of(const Sprite* e) {
        return {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)), static_cast<double>(e->get_frame()),
                value(*e, kEffectsLife), value(*e, kEffectsDeath)};
    }
    // Each emitter: where, its layer, kind, grey and value 5.
    static std::vector<double> dust(const std::vector<Sprite*>& emitters) {
        std::vector<double> out;
        for (const Sprite* r : emitters) {
            out.insert(out.end(), {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)),
                                   value(*r, kRandomsValue2), value(*r, kRandomsGrey), value(*r, kRandomsValue5)});
        }
        return out;
    }
    // A piece of rubble as it flies: its turn, opacity and fade, and its
    // grey tint.
    static std::vector<double> rubble_look(const Sprite& e) {
        return {value(e, kEffectsAngle), value(e, kEffectsOpacity), value(e, kEffectsSubOpacity),
                static_cast<double>(e.blend_color.r), static_cast<double>(e.blend_color.g),
                static_cast<double>(e.blend_color.b)};
    }
    // A blue puff's way and how fast it plays.
    static std::vector<double> puff_way(const Sprite& e) { return {value(e, kEffectsMoveDir), e.speed}; }
    TestSoundBank bank;
};

// Runs the dispatcher tick by tick until the move's timer has reached
// `until` or the move ended; the ticks it took.
int run_until(FuryHall& f, double until, int limit = 2000) {
    int ticks = 0;
    while (f.key(kMeMove1) != 0 && f.key(kMeMove2) < until && ticks < limit) {
        f.run_moves();
        f.next_tick();
        ++ticks;
    }
    return ticks;
}

TEST_F(FuryMovesTest, TheFirstEncounterRecoverySlamsCrouchesHealsAndGetsUp) {
    moving(kFuryMoveRecover);
    Sprite* b = fury(900, 1900);
    set_value(*b, kNpcHealth, 375);
    set_value(*b, kNpcMoving, 1);
    set_value(*b, kNpcSpeed, 300);
    run_moves();
    EXPECT_EQ(string(*b, kNpcStrWeaknesses), kWeaknessesPassThrough);
    EXPECT_EQ(value(*b, kNpcMoving), 0);
    EXPECT_EQ(value(*b, kNpcSpeed), 0);
    next_tick();
    EXPECT_EQ(run_until(*this, 190), 19) << "the timer jumps from 20 to 190";
    TestSoundBank::reset_channels();
    run_until(*this, 199);
    // The first piece's r(33) across from 16 left of the fury, at its top.
    random_seed = level_frame::seed_for(level_frame::draws_after(3, {{33, 32}}));
    run_moves();
    // The impact where the fury stands on the sprites' layer, five pieces
    // of rubble there and a grey ring of dust behind.
    std::vector<double> impact;
    int rubble = 0;
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsMoveSpeed) == -1600) {
            if (rubble == 0) {
                EXPECT_EQ(at(e), (Place{900 - 16 + 32, 1900})) << "the first piece";
            }
            rubble += layer_index_of(*e) == kLayerSprites ? 1 : 0;
            EXPECT_EQ(rubble_look(*e), (std::vector<double>{800, 600, 500, 192, 192, 192}));
        } else {
            impact = impact_of(e);
        }
    }
    EXPECT_EQ(impact, (std::vector<double>{900, 1900, kLayerSprites, 12, 0, 2}));
    EXPECT_EQ(rubble, 5);
    EXPECT_EQ(dust(made(kRandomsList)), (std::vector<double>{900, 1900, kLayerBack, kExplosionRingEmitter, 1, 400}));
    next_tick();
    EXPECT_EQ(key(kMeMove2), 300);
    EXPECT_TRUE(first_body().is_animation("Fury Slam"));
    EXPECT_EQ(first_body().get_frame(), 8) << "from the slam's impact frame";
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
    EXPECT_EQ(TestSoundBank::heard(29), (TestSoundBank::Heard{29, 0.9, -2})) << "the slam's impact";
    EXPECT_EQ(TestSoundBank::pan_of(29), sound_pan(frames, 900)) << "from the boss";
    first_body().force_frame(15);
    run_moves();
    EXPECT_EQ(first_body().get_frame(), 11) << "the crouch is held";
    run_until(*this, 330);
    next_tick();
    // The heal marker: an implosion at 800 where the fury stands, on the
    // sprites' layer.
    const auto markers = [&] {
        return live_instances(kRandomsList, [](const Sprite& r) {
                   return value(r, kRandomsType) == kEmitterType && layer_index_of(r) == kLayerSprites;
               });
    };
    ASSERT_EQ(markers().size(), 1u) << "the heal marker";
    const Sprite& marker = *markers()[0];
    EXPECT_EQ((std::vector<double>{marker.exact_x, marker.exact_y, value(marker, kRandomsValue2),
                                   value(marker, kRandomsValue3)}),
              (std::vector<double>{900, 1900, kImplosionEmitter, 800}));
    // The heal window holds the timer at 330 while the fury heals 90 a second.
    for (int t = 0; t < 60; ++t) {
        run_moves();
        next_tick();
    }
    EXPECT_EQ(key(kMeMove2), 330);
    EXPECT_NEAR(value(*b, kNpcHealth), 375 + 1.5 + 90, 1e-6) << "from the tick the window opened";
    run_until(*this, 800);
    EXPECT_EQ(value(*b, kNpcHealth), 750) << "healed to full, no more";
    next_tick();
    EXPECT_TRUE(markers().empty()) << "gone with the heal";
    run_until(*this, 820);
    first_body().force_frame(11);
    run_moves();
    EXPECT_EQ(first_body().get_frame(), 12) << "the get-up";
    EXPECT_EQ(key(kMeMove1), kFuryMoveRecover);
    first_body().force_frame(13);
    run_moves();
    EXPECT_EQ(key(kMeMove1), 0);
    EXPECT_EQ(key(kMeBehave1), kFuryPhaseChase);
    EXPECT_EQ(key(kMeBehave3), 20);
}

// The second encounter's recovery opens with the hurt (78 at 0.8, -5 dB,
// the view washed behind at 55 fading by 2500),
// and a fury that took its fill retches once (53 at 2, -2 dB and 28 at
// 0.55, -1 dB) however long the retching frame shows.
TEST_F(FuryMovesTest, TheSecondEncountersRecoveryIsHeardHurtingAndRetchingOnce) {
    TestSoundBank sounds;
    sounds.hear(frames, {28, 53, 78});
    working(frames).insert(kSecondFight, 0);
    moving(kFuryMoveRecover);
    set_key(kMeSeeds, 0);
    set_key(kMeSeeds2, 3);
    fury(900, 1900);
    reference_object(frames).set_position(300, 1500);
    run_moves();
    EXPECT_EQ(key(kMeMove2), 30) << "the hurt";
    EXPECT_TRUE(first_body().is_animation("Fury Hurt"));
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{78, 0.8, -5}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0})) << "centred";
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    EXPECT_EQ(value(*made(kEffectsList)[0], kEffectsType), kEffectViewOverlay);
    EXPECT_EQ(seen(*made(kEffectsList)[0]), (std::vector<double>{300, 1500, kLayerBack, 23, 1280, 720, 55, 2500, 0, 255, 255, 255, 140}))
        << "the view washed behind";
    next_tick();
    show_body("Fury Punch Glass", 19);
    run_moves();
    EXPECT_EQ(first_body().get_frame(), 6) << "a glass punch loops back to its sixth frame";
    for (int retching = 0; retching < 2; ++retching) {
        SCOPED_TRACE(retching);
        next_tick();
        TestSoundBank::reset_channels();
        set_key(kMeMove2, 700);
        show_body("Fury Vomit", 6);
        run_moves();
        EXPECT_EQ(TestSoundBank::heard(), retching == 0 ? (Sounds{{53, 2, -2}, {28, 0.55, -1}}) : Sounds{});
        EXPECT_EQ(TestSoundBank::pans(), (retching == 0 ? std::vector<double>{0, 0} : std::vector<double>{}))
            << "centred";
    }
}

// Only the emitters within 160 px of the boss's height are charged at the
// impact; at 330 they are discharged and their bolts vanish in puffs.
TEST_F(FuryMovesTest, TheSlamChargesOnlyTheEmittersOnItsFloorThenDischargesThem) {
    moving(kFuryMoveSlam);
    Sprite* b = fury(900, 1900);
    run_moves();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{83, 1.3, -6}})) << "the wind-up";
    // A ring from the fury's middle behind, frame 12 tinted yellow, 640
    // wide shrinking by 2500 and fading by 300 from the 100 it is made at,
    // its variable 1.
    std::vector<std::vector<double>> rings;
    for (const Sprite* e : made(kEffectsList)) {
        if (e->get_frame() != 12) continue;
        rings.push_back(seen(*e));
        rings.back().push_back(value(*e, kEffectsResize));
        rings.back().push_back(value(*e, kEffectsVariable));
    }
    EXPECT_EQ(rings, (std::vector<std::vector<double>>{{900, std::trunc(middle_y(*b)), kLayerBack, 12, 640, 640, 100,
                                                         300, 0, 13, 229, 255, 255, -2500, 1}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 900)})) << "from the boss";
    next_tick();
    TestSoundBank::reset_channels();
    set_key(kMeMove2, 170);
    Sprite* near = emitter(400, 2060, 1);
    Sprite* far = emitter(400, 1739, 2);
    Sprite* near_bolt = bolt(400, 2060, 1);
    Sprite* far_bolt = bolt(400, 1739, 2);
    far_bolt->set_height(40);
    show_body("Fury Slam", 8);
    reference_object(frames).set_position(300, 1500);
    run_moves();
    // The impact where the fury stands in front; the view washed twice on
    // the collisions' layer, tinted at 30 fading by 30, then at half
    // opacity for 1.5 s; a grey ring of dust in front.
    std::vector<double> impact, washes;  // washes: x, y, layer, frame, size, opacity, fade, death, colour, life
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) {
            const std::vector<double> wash = seen(*e);
            washes.insert(washes.end(), wash.begin(), wash.end());
            washes.push_back(value(*e, kEffectsLife));
        } else if (value(*e, kEffectsMoveSpeed) != -1600 && e->get_frame() == 12) {
            impact = impact_of(e);
        }
    }
    EXPECT_EQ(impact, (std::vector<double>{900, 1900, kLayerFront, 12, 0, 2}));
    EXPECT_EQ(washes, (std::vector<double>{300, 1500, kLayerCollisions, 23, 1280, 720, 30, 30, 0, 13, 229, 255, 76, 0,
                                           300, 1500, kLayerCollisions, 23, 1280, 720, 100, 0, 1.5, 255, 255, 255,
                                           127, 0}));
    EXPECT_EQ(dust(made(kRandomsList)), (std::vector<double>{900, 1900, kLayerFront, kExplosionRingEmitter, 1, 1400}));
    EXPECT_EQ(key(kMeMove2), 300);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{83, 0.7, -4}, {29, 0.6, -2}})) << "the impact";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 900), sound_pan(frames, 900)}))
        << "from the boss";
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
    EXPECT_EQ(value(*near, kObject162TrapSlamCharged), 1);
    EXPECT_EQ(value(*far, kObject162TrapSlamCharged), 0);
    EXPECT_EQ(near_bolt->get_scaled_height(), 6 * near_bolt->get_image_height());
    EXPECT_EQ(layer_index_of(*near_bolt), kLayerFront);
    EXPECT_EQ(far_bolt->get_scaled_height(), 40) << "not on the fury's floor";
    EXPECT_EQ(value(*near, kObject162Locked), kTrapLive) << "live while the fury is stunned";
    EXPECT_EQ(value(*far, kObject162Locked), kTrapOff);

    next_tick();
    set_key(kMeMove2, 330);
    random_seed = level_frame::seed_for({{1000, 999}});
    run_moves();
    EXPECT_EQ(key(kMeMove2), 600);
    // The view washed on the collisions' layer as the stun ends, tinted
    // yellow at 30 fading by 90.
    std::vector<std::vector<double>> stun_washes;
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) stun_washes.push_back(seen(*e));
    }
    EXPECT_EQ(stun_washes, (std::vector<std::vector<double>>{
                               {300, 1500, kLayerCollisions, 23, 1280, 720, 30, 90, 0, 13, 229, 255, 76}}));
    // The discharged bolt's puff 32 below it, rising behind at 800 + r(1000)
    // (from a seed at its top).
    std::vector<double> puffs;  // x, y, layer, speed, way and how fast it plays of each
    for (const Sprite* e : made(kEffectsList)) {
        if (!e->is_animation("Blue Puff")) continue;
        puffs.insert(puffs.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                   value(*e, kEffectsMoveSpeed)});
        const std::vector<double> way = puff_way(*e);
        puffs.insert(puffs.end(), way.begin(), way.end());
    }
    EXPECT_EQ(puffs, (std::vector<double>{400, 2060 + 32, kLayerBack, 1799, -90, 20}));
    EXPECT_EQ(value(*near, kObject162TrapSlamCharged), 0);
    EXPECT_EQ(value(*near, kObject162Locked), kTrapOff);
    EXPECT_EQ(value(*near, kObject162TrapTimer), 90);
    EXPECT_FALSE(near_bolt->is_visible());
    EXPECT_TRUE(far_bolt->is_visible());
}

using level_frame::draws_after;
using level_frame::pinned_by;

// The impact throws twelve pieces of rubble from the fury's feet on the
// sprites' layer (-400 - r(900) of gravity along r(800) - 400, frame
// 10 + r(2), r(33) from 16 left of it) and its first stun puff rising
// behind (800 + r(1000), r(64) up, r(65) from 32 left of it). Each row's seed takes
// some of the first piece's and the puff's draws to their tops.
TEST_F(FuryMovesTest, TheSlamsRubbleAndStunPuffReachTheTopsOfTheirRanges) {
    using level_frame::kFree;
    constexpr int kRubbleDraws = 12 * 4;
    const struct {
        level_frame::Draws draws;
        // The first piece's gravity, way, frame and x; the puff's speed, y and x.
        std::vector<double> want;
    } cases[] = {
        {{{900, 899}, {800, 799}}, {-1299, 399, kFree, kFree, kFree, kFree, kFree}},
        {draws_after(2, {{2, 1}, {33, 32}}), {kFree, kFree, 11, 900 + 16, kFree, kFree, kFree}},
        {draws_after(kRubbleDraws, {{1000, 999}, {64, 63}}), {kFree, kFree, kFree, kFree, 1799, 1900 - 63, kFree}},
        {draws_after(kRubbleDraws + 2, {{65, 64}}), {kFree, kFree, kFree, kFree, kFree, kFree, 900 + 32}},
    };
    fury(900, 1900);
    for (const auto& c : cases) {
        moving(kFuryMoveSlam, 170);
        show_body("Fury Slam", 8);
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        random_seed = level_frame::seed_for(c.draws);
        run_moves();
        ASSERT_EQ(key(kMeMove2), 300) << "the impact";
        std::vector<Sprite*> rubble, puffs;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsMoveSpeed) == -1600) rubble.push_back(e);
            if (e->is_animation("Blue Puff")) puffs.push_back(e);
        }
        ASSERT_EQ(rubble.size(), 12u);
        ASSERT_EQ(puffs.size(), 1u);
        for (const Sprite* r : rubble) {
            EXPECT_EQ(r->exact_y, 1900);
            EXPECT_EQ(layer_index_of(*r), kLayerSprites);
            EXPECT_EQ(rubble_look(*r), (std::vector<double>{800, 600, 500, 192, 192, 192}));
        }
        EXPECT_EQ(layer_index_of(*puffs[0]), kLayerBack);
        EXPECT_EQ(puff_way(*puffs[0]), (std::vector<double>{-90, 20}));
        const std::vector<double> got{value(*rubble[0], kEffectsGravity),  value(*rubble[0], kEffectsMoveDir),
                                      static_cast<double>(rubble[0]->get_frame()), rubble[0]->exact_x,
                                      value(*puffs[0], kEffectsMoveSpeed), puffs[0]->exact_y, puffs[0]->exact_x};
        EXPECT_EQ(pinned_by(got, c.want), pinned_by(c.want, c.want));
        next_tick();
    }
}

TEST_F(FuryMovesTest, AFlaredBoltShrinksToItsRestHeightAndNoFurther) {
    Sprite* b = bolt(0, 0, 1);
    const double rest = 2.5 * b->get_image_height();
    b->set_height(static_cast<float>(rest + 5));
    random_seed = level_frame::seed_for({{32, 31}});
    narrow(frames, kEffectsList, is_fury_bolt, [&] { update_fury_bolts(frames); });
    EXPECT_EQ(b->get_scaled_height(), rest - 31) << "clamped, then it flickers down r(32), here at its top";
    // A shown bolt throws its sparks at once: a shake of 2, a spark thrown
    // up at 2000 in front and a blue puff rising behind.
    EXPECT_EQ(value(camera(frames), kScrollShake), 2);
    int sparks = 0;
    int puffs = 0;
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsMoveSpeed) == -2000) {
            ++sparks;
            // Frame 76, half its 122 across, shrinking by 150.
            EXPECT_EQ((std::vector<double>{static_cast<double>(layer_index_of(*e)), static_cast<double>(e->get_frame()),
                                           e->get_scaled_width(), e->get_scaled_height(), value(*e, kEffectsResize)}),
                      (std::vector<double>{kLayerFront, 76, 61, 61, -150}));
        }
        if (e->is_animation("Blue Puff")) {
            ++puffs;
            EXPECT_EQ(layer_index_of(*e), kLayerBack);
            EXPECT_EQ(puff_way(*e), (std::vector<double>{-90, 20}));
        }
    }
    EXPECT_EQ(sparks, 1);
    EXPECT_EQ(puffs, 1);
}

// A bolt's spark is thrown from r(32) over 8 below it, r(view width)
// across the view, along r(600) - 300 with -200 - r(300) of gravity; its
// puff rises at 800 + r(1000) from r(32) over 40 below it, r(view width)
// across. Each row's seed takes some of the draws (after the bolt's flicker
// and its pick) to their tops.
TEST_F(FuryMovesTest, ABoltsSparkAndPuffReachTheTopsOfTheirRanges) {
    using level_frame::kFree;
    constexpr int kFlickerAndPick = 2;
    const double view_x = reference_object(frames).exact_x;
    set_global(frames, kGlobalPlayWidth, 1280);
    const struct {
        level_frame::Draws draws;
        // The spark's gravity, way, y and x; the puff's speed, y and x.
        std::vector<double> want;
    } cases[] = {
        {draws_after(kFlickerAndPick, {{300, 299}, {600, 599}}), {-499, 299, kFree, kFree, kFree, kFree, kFree}},
        {draws_after(kFlickerAndPick + 2, {{32, 31}, {1280, 1279}}),
         {kFree, kFree, 400 + 8 - 31, view_x + 1279, kFree, kFree, kFree}},
        {draws_after(kFlickerAndPick + 4, {{1000, 999}, {32, 31}}), {kFree, kFree, kFree, kFree, 1799, 400 + 40 - 31, kFree}},
        {draws_after(kFlickerAndPick + 6, {{1280, 1279}}), {kFree, kFree, kFree, kFree, kFree, kFree, view_x + 1279}},
    };
    Sprite* b = bolt(0, 400, 1);
    for (const auto& c : cases) {
        b->set_height(static_cast<float>(2.5 * b->get_image_height()));  // at rest: it flickers
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        random_seed = level_frame::seed_for(c.draws);
        narrow(frames, kEffectsList, is_fury_bolt, [&] { update_fury_bolts(frames); });
        const Sprite* spark = nullptr;
        const Sprite* puff = nullptr;
        for (const Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsMoveSpeed) == -2000) spark = e;
            if (e->is_animation("Blue Puff")) puff = e;
        }
        ASSERT_NE(spark, nullptr);
        ASSERT_NE(puff, nullptr);
        const std::vector<double> got{value(*spark, kEffectsGravity), value(*spark, kEffectsMoveDir), spark->exact_y,
                                      spark->exact_x, value(*puff, kEffectsMoveSpeed), puff->exact_y, puff->exact_x};
        EXPECT_EQ(pinned_by(got, c.want), pinned_by(c.want, c.want));
        next_tick();
    }
}

// The player up and to the left: the aim of about -93 degrees is bent to
// -135, and facing left the sweep starts 22.5 further round; three shots
// half a second apart, then the move ends at 340 with a shorter chase.
TEST_F(FuryMovesTest, TheFireShotsBendASteepAimAndSweepThreeShots) {
    moving(kFuryMoveFire);
    Sprite* b = fury(900, 1900);
    player->set_position(880, 1500);
    run_moves();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{76, 0.7, -4}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, b->exact_x)})) << "from the boss";
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    EXPECT_EQ(at(made(kEffectsList)[0]), (Place{900, std::trunc(middle_y(*b))})) << "the flash at the fury's middle";
    EXPECT_EQ(made(kEffectsList)[0]->layer->name, "Back");
    // Frame 7, 100 across growing by 2500, fading by 300, tinted (253, 226, 87).
    std::vector<double> flash = seen(*made(kEffectsList)[0]);
    flash.push_back(value(*made(kEffectsList)[0], kEffectsResize));
    EXPECT_EQ(flash, (std::vector<double>{900, std::trunc(middle_y(*b)), kLayerBack, 7, 100, 100, 100, 300, 0, 253,
                                          226, 87, 255, 2500}));
    next_tick();
    TestSoundBank::reset_channels();
    const int aimed = 1 + run_until(*this, 100);
    EXPECT_EQ(aimed, 20);
    EXPECT_TRUE(TestSoundBank::heard().empty()) << "no sound while aiming";
    EXPECT_EQ(value(*b, kNpcDirection), -1);
    EXPECT_EQ(key(kMeMove4), -135 - 22.5);
    EXPECT_TRUE(first_body().is_animation("Fury Fire"));
    EXPECT_EQ(first_body().get_frame(), 3) << "posed aiming up";
    // Each shot: its two sounds on their channels, the shot, its smoke and
    // flash at the mouth along the sweep.
    int ticks = 0;
    for (double a : {-157.5, -135.0, -112.5}) {
        SCOPED_TRACE(a);
        TestSoundBank::reset_channels();
        const double shots = key(kMeMove3);
        while (key(kMeMove3) == shots && ticks < 200) {
            run_moves();
            ++ticks;
            if (key(kMeMove3) == shots) next_tick();
        }
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{52, 0.9, -10}, {44, 0.6, -4}}));
        EXPECT_EQ(TestSoundBank::pans(),
                  (std::vector<double>{sound_pan(frames, b->exact_x), sound_pan(frames, b->exact_x)}))
            << "from the boss";
        EXPECT_EQ(TestSoundBank::channel_of(52), 46 - 1) << "channels counted from 1";
        EXPECT_EQ(TestSoundBank::channel_of(44), 47 - 1);
        std::vector<Place> places;
        for (const Sprite* e : made(kEffectsList)) places.push_back(at(e));
        EXPECT_EQ(places, breath(*b, a));
        EXPECT_EQ(value(*made(kEffectsList)[0], kEffectsMoveDir), a);
        // All three behind: the unseen shot of kind 73 at 800 for 220, the
        // smoke ("Smoke 2") at 500 along the same way, the flash at frame 4,
        // 150 fading by 1000.
        const std::vector<Sprite*> breathed = made(kEffectsList);
        ASSERT_EQ(breathed.size(), 3u);
        std::vector<double> breath_seen;
        for (const Sprite* e : breathed) breath_seen.push_back(layer_index_of(*e));
        breath_seen.insert(breath_seen.end(),
                           {value(*breathed[0], kEffectsType), value(*breathed[0], kEffectsDeath),
                            value(*breathed[0], kEffectsMoveSpeed), value(*breathed[1], kEffectsMoveSpeed),
                            value(*breathed[1], kEffectsMoveDir), static_cast<double>(breathed[2]->get_frame()),
                            value(*breathed[2], kEffectsOpacity), value(*breathed[2], kEffectsSubOpacity)});
        EXPECT_EQ(breath_seen,
                  (std::vector<double>{kLayerBack, kLayerBack, kLayerBack, 73, 220, 800, 500, a, 4, 150, 1000}));
        EXPECT_FALSE(breathed[0]->is_visible()) << "the shot";
        EXPECT_TRUE(breathed[1]->is_animation("Smoke 2"));
        EXPECT_EQ(first_body().get_frame(), 4) << "the body breathing it";
        EXPECT_EQ(value(camera(frames), kScrollShake), 5);
        next_tick();
    }
    EXPECT_EQ(ticks, 70) << "10 to the first shot, 30 to each of the others";
    EXPECT_EQ(key(kMeMove2), 300);
    EXPECT_EQ(key(kMeMove4), -135 - 22.5 + 3 * 22.5);
    show_body("Fury Shoot", 10);
    run_moves();
    next_tick();
    EXPECT_TRUE(first_body().is_animation("Fury Idle")) << "after the shooting's last frame";
    random_seed = level_frame::seed_for({{60, 59}});
    EXPECT_EQ(run_until(*this, 1000), 39);
    EXPECT_EQ(key(kMeMove1), 0);
    EXPECT_EQ(key(kMeBehave1), kFuryPhaseChase);
    EXPECT_EQ(key(kMeBehave3), -59) << "the chase's rest -r(60), here at its top";
}

// The jump: the crouch at 20, the take-off at 110 along a curve past the
// centre, the fire once the arc is complete; a boss already at its floor
// lands on the first falling tick, and the move ends at the landing's
// frame 6.
TEST_F(FuryMovesTest, TheJumpFliesPastTheCentreFiresAndLands) {
    moving(kFuryMoveJump);
    set_key(kMeCenter, 992);
    Sprite* b = fury(900, 1900);
    view->set_position(0, 1000);
    run_until(*this, 19);
    run_moves();
    // The crouch: a puff of dust behind its feet and a glow behind its
    // middle (120 by 120, growing by 500, fading by 100, tinted).
    EXPECT_EQ(dust(made(kRandomsList)), (std::vector<double>{900, 1900, kLayerBack, kSidePuffsEmitter, 0, 0}));
    std::vector<double> glow;  // x, y, layer, frame, width, height, growth, fade, colour
    for (const Sprite* e : made(kEffectsList)) {
        glow.insert(glow.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                 static_cast<double>(e->get_frame()), e->get_scaled_width(), e->get_scaled_height(),
                                 value(*e, kEffectsResize),
                                 value(*e, kEffectsSubOpacity), static_cast<double>(e->blend_color.r),
                                 static_cast<double>(e->blend_color.g), static_cast<double>(e->blend_color.b)});
    }
    EXPECT_EQ(glow, (std::vector<double>{900, std::trunc(middle_y(*b)), kLayerBack, 7, 120, 120, 500, 100, 152, 251, 152}));
    next_tick();
    run_until(*this, 109);
    EXPECT_EQ(key(kMeMove2), 109) << "the last tick before the take-off";
    TestSoundBank::reset_channels();
    run_until(*this, 200);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 0.55, -4}})) << "the take-off";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0})) << "centred";
    EXPECT_EQ(key(kMeMove5), 1900);
    EXPECT_EQ(value(*b, kNpcEnabled), 0);
    EXPECT_TRUE(first_body().is_animation("Fury Jump"));
    EXPECT_EQ(key(kLeapRate), 1.5);
    EXPECT_EQ(key(kLeapToX), 992 + 500);
    EXPECT_EQ(key(kLeapToY), 1160);
    EXPECT_EQ(key(kLeapPeakY), 1900 - 500);
    EXPECT_EQ(string(*b, kNpcStrWeaknesses), kWeaknessesPassThrough);
    run_moves();
    EXPECT_LT(key(kMeMove2), 350) << "the arc is not complete";
    set_key(kLeapProgress, 1);
    next_tick();
    TestSoundBank::reset_channels();
    run_moves();
    EXPECT_EQ(value(*b, kNpcDirection), -1) << "turned back at the top";
    EXPECT_EQ(key(kMeMove4), 152);
    EXPECT_EQ(value(camera(frames), kScrollShake), 8) << "the fire's";
    // The fire, then the landing's thud in the same tick.
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{13, 0.75, -2}, {52, 0.9, -10}, {44, 0.6, -2}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>(3, sound_pan(frames, b->exact_x)))) << "all from the boss";
    EXPECT_EQ(TestSoundBank::channel_of(52), 46 - 1);
    EXPECT_EQ(TestSoundBank::channel_of(44), 47 - 1);
    std::vector<Place> places;
    for (const Sprite* e : made(kEffectsList)) places.push_back(at(e));
    EXPECT_EQ(places, breath(*b, 152));
    // The unseen shot of kind 73 marked (its variable 8 at 1) at 800; its
    // smoke of "Smoke 2" at 500, half as big again as an effect is made.
    const std::vector<Sprite*> fire = made(kEffectsList);
    ASSERT_EQ(fire.size(), 3u);
    EXPECT_TRUE(fire[1]->is_animation("Smoke 2"));
    const double smoke_size = seen_effects::sized(1.5);
    EXPECT_EQ((std::vector<double>{value(*fire[0], kEffectsType), value(*fire[0], kEffectsVariable8),
                                   value(*fire[0], kEffectsMoveSpeed), value(*fire[1], kEffectsMoveSpeed),
                                   fire[1]->get_scaled_width(), fire[1]->get_scaled_height()}),
              (std::vector<double>{73, 1, 800, 500, smoke_size, smoke_size}));
    EXPECT_EQ(dust(made(kRandomsList)), (std::vector<double>{900, 1900, kLayerFront, kSidePuffsEmitter, 0, 0}))
        << "the landing's, in front";
    EXPECT_EQ(key(kMeMove2), 600) << "landed at once";
    EXPECT_EQ(value(*b, kNpcY), 1900);
    EXPECT_TRUE(first_body().is_animation("Fury Land"));
    EXPECT_EQ(string(*b, kNpcStrWeaknesses), kWeaknessesOpen);
    run_moves();
    EXPECT_EQ(key(kMeMove1), kFuryMoveJump);
    first_body().force_frame(6);
    run_moves();
    EXPECT_EQ(key(kMeMove1), 0);
    EXPECT_EQ(key(kMeBehave3), 40);
}

// Still in the air at the top of its arc, the fury breathes its fire in
// "Fury Fire" at frame 4 until it lands.
TEST_F(FuryMovesTest, TheJumpsFirePoseShowsInTheAir) {
    moving(kFuryMoveJump);
    set_key(kMeCenter, 992);
    Sprite* b = fury(900, 1900);
    run_until(*this, 200);
    b->set_y(1500);
    set_key(kLeapProgress, 1);
    next_tick();
    run_moves();
    EXPECT_LT(key(kMeMove2), 600) << "not landed";
    EXPECT_TRUE(first_body().is_animation("Fury Fire"));
    EXPECT_EQ(first_body().get_frame(), 4);
}

// With the player already within reach when the wind-up ends, the run and
// the punch start on the same tick; the wave leaves at the punch's frame 5
// and the move ends at 270.
TEST_F(FuryMovesTest, ThePunchRunsAndStrikesAtOnceWithThePlayerClose) {
    moving(kFuryMovePunch);
    Sprite* b = fury(600, 1900);
    player->set_position(500, 1900);
    set_value(*player, kMotherMaxSpeed, 480);
    run_moves();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{96, 1.5, -2}})) << "the wind-up";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, b->exact_x)})) << "from the boss";
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    EXPECT_EQ(at(made(kEffectsList)[0]), (Place{600, std::trunc(middle_y(*b))})) << "its ring";
    EXPECT_EQ(layer_index_of(*made(kEffectsList)[0]), kLayerBack);
    // Frame 5, 640 across shrinking by 2500, fading by 300, tinted red,
    // turning by 700.
    std::vector<double> ring = seen(*made(kEffectsList)[0]);
    ring.insert(ring.end(), {value(*made(kEffectsList)[0], kEffectsResize), value(*made(kEffectsList)[0], kEffectsAngle)});
    EXPECT_EQ(ring, (std::vector<double>{600, std::trunc(middle_y(*b)), kLayerBack, 5, 640, 640, 100, 300, 0, 255, 0, 0,
                                         255, -2500, 700}));
    next_tick();
    EXPECT_EQ(1 + run_until(*this, 100), 30);
    EXPECT_EQ(key(kMeMove2), 101) << "ran and punched on the tick it passed 30";
    EXPECT_EQ(value(*b, kNpcMoving), 0);
    EXPECT_EQ(value(*b, kNpcDirection), -1);
    EXPECT_TRUE(first_body().is_animation("Fury Punch"));
    first_body().force_frame(5);
    next_tick();
    TestSoundBank::reset_channels();
    random_seed = level_frame::seed_for({{40, 39}});
    run_moves();
    EXPECT_EQ(key(kMeMove2), 200);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 0.5, 0}, {83, 1.2, -5}, {90, 0.9, -3}}));
    const double body_pan = sound_pan(frames, first_body().exact_x);
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{body_pan, body_pan, body_pan})) << "from the body";
    const std::vector<Sprite*> struck = made(kEffectsList);
    ASSERT_EQ(struck.size(), 3u);
    EXPECT_EQ(at(struck[0]), (Place{600 + 140, 1900 - 42})) << "the wave from behind a fury facing left";
    EXPECT_EQ(at(struck[1]), (Place{600, 1900 - 16})) << "the flash";
    EXPECT_EQ(layer_index_of(*struck[0]), kLayerFront) << "the wave in front";
    EXPECT_EQ(layer_index_of(*struck[1]), kLayerSprites) << "the flash on the sprites' layer";
    // The wave at frame 98 turned to the fury's side (its 122 by 122 made
    // -122 wide facing left), leaving at 1500 the
    // way it faces, hurting by 10, at 1000 fading by 4000; the flash at
    // frame 122 a quarter of its 122 by 122, growing by 3000, at 200 fading by
    // 1500, tinted (95, 217, 254).
    std::vector<double> wave = seen(*struck[0]);
    wave.insert(wave.end(), {value(*struck[0], kEffectsMoveSpeed), value(*struck[0], kEffectsMoveDir),
                             value(*struck[0], kEffectsDamager)});
    EXPECT_EQ(wave, (std::vector<double>{740, 1858, kLayerFront, 98, -122, 122, 1000, 4000, 0, 255, 255, 255, 255, 1500,
                                         180, 10}));
    std::vector<double> fist = seen(*struck[1]);
    fist.push_back(value(*struck[1], kEffectsResize));
    EXPECT_EQ(fist, (std::vector<double>{600, 1884, kLayerSprites, 122, 30.5, 30.5, 200, 1500, 0, 95, 217, 254, 255,
                                         3000}));
    // The trail's first puff 32 behind the fury, 38 + r(40) up (from a seed
    // at its top), blown away from it at 600, in front.
    EXPECT_TRUE(struck[2]->is_animation("Blue Puff"));
    EXPECT_EQ(at(struck[2]), (Place{600 + 32, 1900 - 38 - 39}));
    EXPECT_EQ(layer_index_of(*struck[2]), kLayerFront);
    EXPECT_EQ(value(*struck[2], kEffectsMoveDir), 0);
    EXPECT_EQ(value(*struck[2], kEffectsMoveSpeed), 600);
    EXPECT_EQ(value(*struck[2], kEffectsAnimDestroy), 1) << "gone as its puff ends";
    EXPECT_EQ(value(*b, kNpcSpeed), -400) << "the lunge";
    EXPECT_EQ(value(*b, kNpcMaxSpeed), 680);
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    first_body().force_frame(10);
    run_moves();
    next_tick();
    EXPECT_TRUE(first_body().is_animation("Fury Idle")) << "after the punch's last frame";
    EXPECT_EQ(run_until(*this, 1000), 69);
    EXPECT_EQ(key(kMeMove1), 0);
    EXPECT_EQ(key(kMeBehave3), 50);
}

// Far from the player the timer waits at exactly 100 while the fury runs,
// its run played at speed 14 from the wind-up's end.
TEST_F(FuryMovesTest, ThePunchsRunWaitsAtOneHundredUntilThePlayerIsClose) {
    moving(kFuryMovePunch, 29.5);
    Sprite* b = fury(1000, 1900);
    player->set_position(500, 1900);
    run_moves();
    next_tick();
    EXPECT_EQ(key(kMeMove2), 100);
    EXPECT_TRUE(first_body().is_animation("Fury Run"));
    EXPECT_EQ(first_body().speed, 14);
    set_value(*b, kNpcMoving, 1);
    for (int t = 0; t < 10; ++t) {
        run_moves();
        next_tick();
    }
    EXPECT_EQ(key(kMeMove2), 100);
    EXPECT_EQ(value(*b, kNpcMoving), 1);
    b->set_position(628, 1900);
    run_moves();
    EXPECT_EQ(key(kMeMove2), 101);
}

// Each faded wave is marked once; one puff at the first of them.
TEST_F(FuryMovesTest, TheWavePuffMarksEachFadedWaveOnceWithOnePuff) {
    const struct {
        double variable, opacity;
        bool marked;
    } waves[] = {{0, 101, false}, {0, 100, true}, {0, 20, true}, {1, 20, true}};
    std::vector<Sprite*> made_waves;
    int x = 100;
    for (const auto& w : waves) {
        Sprite* e = make(kEffectsList, x, 500, kLayerFront);
        x += 100;
        set_value(*e, kEffectsVariable, w.variable);
        set_value(*e, kEffectsOpacity, w.opacity);
        made_waves.push_back(e);
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const auto is_wave = [&](const FrameObject& e) {
            return std::find(made_waves.begin(), made_waves.end(), &e) != made_waves.end();
        };
        narrow(frames, kEffectsList, is_wave, [&] { spawn_fury_wave_puff(frames); });
        const std::vector<Sprite*> puffs = made(kEffectsList);
        ASSERT_EQ(puffs.size(), pass == 0 ? 1u : 0u);
        if (pass == 0) {
            EXPECT_EQ(puffs[0]->exact_x, 200) << "at the first faded wave";
        }
        for (std::size_t i = 0; i < made_waves.size(); ++i) {
            EXPECT_EQ(value(*made_waves[i], kEffectsVariable), waves[i].marked ? 1 : 0) << i;
        }
        next_tick();
    }
}

// The leap: a curve of rate 3 onto the top of the first marked piece, its
// control point midway and 160 above the fury, every marked piece made a
// target; the landing; the pull from 20 rips the targets at its third
// frame, thrown the fury's way; the move ends at 180 with a rest of 20.
TEST_F(FuryMovesTest, TheLeapLandsOnTheMarkedPieceAndRipsItAtThePullsThirdFrame) {
    moving(2);
    player->set_position(500, 1300);
    Sprite* b = fury(1100, 1232, "Fury Idle");
    set_value(*b, kNpcDirection, 1);
    Sprite* marked = floor_piece(520, 1240, true);
    Sprite* second = floor_piece(580, 1240, true);
    Sprite* loose = floor_piece(900, 1240, false);
    run_moves();
    EXPECT_EQ(key(kMeMove2), 1);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 0.7, -3}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1100)})) << "from the boss";
    EXPECT_EQ(value(*b, kNpcDirection), -1) << "turned to the player";
    EXPECT_TRUE(first_body().is_animation("Fury Leap"));
    EXPECT_EQ(key(kLeapRate), 3);
    EXPECT_EQ(key(kLeapToX), 520);
    EXPECT_EQ(key(kLeapToY), marked->get_box_edge(1));
    EXPECT_EQ(key(kLeapPeakX), static_cast<float>((520 + 1100) * 0.5));
    EXPECT_EQ(key(kLeapPeakY), 1232 - 160);
    EXPECT_EQ(value(*marked, kObject162BlockThrow), 1);
    EXPECT_EQ(value(*second, kObject162BlockThrow), 1);
    EXPECT_EQ(value(*loose, kObject162BlockThrow), 0);

    set_key(kLeapProgress, 1);
    next_tick();
    TestSoundBank::reset_channels();
    run_moves();
    EXPECT_EQ(key(kMeMove2), 3) << "2 on landing, then the tick's unit";
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{13, 0.7, 1}, {92, 1.7, 0}}));
    EXPECT_EQ(TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, b->exact_x), sound_pan(frames, b->exact_x)}))
        << "from the boss";
    EXPECT_TRUE(first_body().is_animation("Fury Land"));
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);

    show_body("Fury Land", 7);
    set_key(kLeapProgress, 0);
    run_moves();
    EXPECT_EQ(first_body().get_frame(), 4) << "the landing pose held";

    set_key(kMeMove2, 19.5);
    run_moves();
    EXPECT_TRUE(first_body().is_animation("Fury Pull"));
    EXPECT_EQ(key(kMeMove2), 20.5) << "nothing ripped before frame 3";
    first_body().force_frame(3);
    run_moves();
    EXPECT_EQ(key(kMeMove2), 100);
    for (Sprite* p : {marked, second}) {
        EXPECT_EQ(value(*p, kObject162BlockPlayerBelow), 0);
        EXPECT_EQ(value(*p, kObject162BlockKnock), 1);
        EXPECT_EQ(value(*p, kObject162BlockThrow), -1) << "thrown the way the fury faces";
    }
    EXPECT_EQ(value(*loose, kObject162BlockKnock), 0);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 25);

    show_body("Fury Pull", 8);
    set_key(kMeMove2, 179);
    run_moves();
    EXPECT_TRUE(first_body().is_animation("Fury Idle"));
    EXPECT_EQ(key(kMeMove1), 0);
    EXPECT_EQ(key(kMeBehave1), kFuryPhaseChase);
    EXPECT_EQ(key(kMeBehave3), 20);
}

}  // namespace fury_moves_test
