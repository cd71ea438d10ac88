#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/story_late/descent_fixture.h"

namespace descent_breakdown_test {

class BreakdownTest : public descent_fixture::DescentFixture {
protected:
    BreakdownTest() : DescentFixture({120, 99, 119, 89}) {
        in_room("10+");
        p.insert(kFinalBattle, 2);
        p.insert(kRoyalChoiceScore, 1);
        p.insert(kMinaStoryScore, 5);
    }
    // Only the sounds: the flashes, overlays and specks wait far behind.
    void sounds_only(double clock) {
        w.insert(kDigitalFlashes, -1e9);
        w.insert(kDigitalOverlays, -1e9);
        w.insert(kDigitalSpecks, -1e9);
        w.insert(kDigitalRate, 0);
        w.insert(kDigitalSounds, clock);
    }
    // The sound that started on the breakdown's channel (46, counted from
    // 1) in the last tick; 0 for none.
    static int sound_on_channel() {
        const Channel& channel = AudioManager::channels[45];
        return channel.voice != nullptr ? channel.sound + 1 : 0;
    }
};

// From 0 each sound of the row plays once in its window, asked for at x 0:
// centred where a pan divisor is set.
TEST_F(BreakdownTest, TheDigitalSoundsPlayOnceEach) {
    sounds_only(0);
    set_global(frames, kGlobalPanDivisor, 1);
    level_frame::Sounds heard;
    std::vector<double> pans;
    for (int t = 0; t < 320; ++t) {
        step_made_quietly(-1);
        if (sound_on_channel() != 0) {
            heard.push_back(level_frame::TestSoundBank::heard(sound_on_channel()));
            pans.push_back(AudioManager::channels[45].pan);
        }
    }
    EXPECT_EQ(pans, std::vector<double>(7, 0.0));
    EXPECT_EQ(heard, (level_frame::Sounds{{120, 0.3, 0},
                                          {99, 0.5, 0},
                                          {119, 0.55, 0},
                                          {89, 0.65, 0},
                                          {119, 0.6, 0},
                                          {89, 0.55, 0},
                                          {99, 0.6, 0}}));
}

TEST_F(BreakdownTest, ASkippedWindowPlaysNothing) {
    sounds_only(45);
    frame_delta = 20.0 / 60;
    step_made_quietly(-1);
    frame_delta = level_frame::kTick;
    EXPECT_EQ(sound_on_channel(), 0);
    EXPECT_DOUBLE_EQ(w.number(kDigitalSounds), 65);
}

// Without "digital" nothing of the breakdown runs, "digino" included.
TEST_F(BreakdownTest, TheBreakdownNeedsItsFlashKey) {
    w.insert(kDigitalSounds, 0);
    w.insert(kDigitalEnd, 1);
    step_made_quietly(-1);
    EXPECT_EQ(sound_on_channel(), 0);
    EXPECT_TRUE(w.has(kDigitalEnd));
}

// "redboss" tints every battle part red, keeping its alpha, once.
TEST_F(BreakdownTest, RedBossTintsTheBattlePartsOnce) {
    Sprite& part = place(kPartList);
    part.blend_color.set(1, 2, 3, 77);
    w.insert(kRedBoss, 1);
    step();
    EXPECT_EQ(part.blend_color.r, 254);
    EXPECT_EQ(part.blend_color.g, 66);
    EXPECT_EQ(part.blend_color.b, 14);
    EXPECT_EQ(part.blend_color.a, 77);
    EXPECT_FALSE(w.has(kRedBoss));
    part.blend_color.set(1, 2, 3, 77);
    step();
    EXPECT_EQ(part.blend_color.r, 1) << "not again without the key";
}

// The view's shake (3 + r(8)), the flashes' clock (10 + r(20)), the flash's
// opacity (20 + r(71)) and life (2 + r(50)), the overlays' clock (10 + r(20)),
// the overlay picked, how long it shows (5 + r(the rate's bound)) and its
// strength (3 + r(4) times its index), in that order: each seed takes some
// to their tops, the others free.
TEST_F(BreakdownTest, FlashesOverlaysAndTheEnd) {
    using level_frame::draws_after;
    using level_frame::kAnyDraw;
    using Seed = level_frame::TopDraws;
    // The rate grows from 0 to a sixth before the overlay's time is drawn.
    const int bound = static_cast<int>(std::ceil(level_frame::kTick * 10 * 2)) + 10;
    const Seed seeds[] = {
        {"the shake, the clocks and the flash's life", {{8, 7}, {20, 19}, {71, kAnyDraw}, {50, 49}, {20, 19}}},
        {"the flash's opacity", draws_after(2, {{71, 70}})},
        {"the second overlay's time", draws_after(5, {{2, 1}, {bound, bound - 1}})},
        {"the second overlay's strength", draws_after(5, {{2, 1}, {bound, kAnyDraw}, {4, 3}})},
    };
    const int ranges[] = {8, 20, 71, 50, 20, 2, bound, 4};
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
        set_global(frames, kGlobalScratch7, 0);
        create_digital_overlay(frames);
        set_global(frames, kGlobalScratch7, 1);
        create_digital_overlay(frames);
        frames.commit_new_instances();
        w.insert(kDigitalFlashes, 0);
        w.insert(kDigitalOverlays, 0);
        w.insert(kDigitalSpecks, -1e9);
        w.insert(kDigitalRate, 0);
        w.insert(kDigitalSounds, 1000);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        const std::vector<Sprite*> flashes = step_made(kEffectsList);
        EXPECT_EQ(value(camera(frames), kScrollShake), 3 + d[0]);
        EXPECT_NEAR(value(camera(frames), kScrollShakeVel), 4 + 0.2 * w.number(kDigitalRate), 1e-9)
            << "4 and a fifth of the rate, grown from 0 this tick";
        EXPECT_DOUBLE_EQ(w.number(kDigitalRate), level_frame::kTick * 10);
        ASSERT_EQ(flashes.size(), 1u);
        const Sprite& flash = *flashes[0];
        EXPECT_EQ(value(flash, kEffectsType), kEffectViewOverlay);
        // A white sheet the size of the screen over the view, above all else.
        EXPECT_EQ(flash.exact_x, reference_object(frames).exact_x);
        EXPECT_EQ(flash.exact_y, reference_object(frames).exact_y);
        EXPECT_EQ(layer_index_of(flash), kLayerHud);
        EXPECT_EQ(flash.get_frame(), kEffectsWhiteFrame);
        EXPECT_EQ(flash.get_width(), 1280);
        EXPECT_EQ(flash.get_height(), 720);
        EXPECT_EQ(value(flash, kEffectsOpacity), 20 + d[2]);
        EXPECT_EQ(value(flash, kEffectsSubOpacity), 500);
        EXPECT_EQ(flash.blend_color.a, static_cast<int>((20 + d[2]) / 100.0 * 255));
        EXPECT_EQ(value(flash, kEffectsDeath), 2 + d[3]);
        EXPECT_DOUBLE_EQ(w.number(kDigitalFlashes), 1 - 10 - d[1]) << "grown by 1, less the drawn gap";
        EXPECT_DOUBLE_EQ(w.number(kDigitalOverlays), 1 - 10 - d[4]);
        std::vector<PatternBackdrop*> overlays;
        each_instance<PatternBackdrop>(frames, kObject210List, [&](PatternBackdrop& o) { overlays.push_back(&o); });
        ASSERT_EQ(overlays.size(), 2u);
        const PatternBackdrop& picked = *overlays[d[5]];
        const PatternBackdrop& other = *overlays[1 - d[5]];
        for (const PatternBackdrop* o : overlays) EXPECT_EQ(layer_index_of(*o), kLayerHud) << "over the view";
        EXPECT_EQ(value(other, kDigitalOverlayShownTicks), 0) << "one hidden overlay picked to show";
        EXPECT_EQ(value(picked, kDigitalOverlayShownTicks), 5 + d[6] - 1) << "a tick of it shown already";
        EXPECT_EQ(value(picked, kObject210PatternAngle), 90) << "its pattern's next turn a quarter on";
        EXPECT_DOUBLE_EQ(value(picked, kObject210Strength),
                         level_frame::kTick + (3 + d[7]) * value(picked, kDigitalOverlayIndex));

        // Shown over the view, 32 beyond its corner (read unrounded: the
        // pixel place of a negative half rounds toward zero).
        const int view_x = reference_object(frames).get_x();
        const int view_y = reference_object(frames).get_y();
        step();
        EXPECT_TRUE(picked.is_visible());
        EXPECT_FALSE(other.is_visible());
        EXPECT_EQ(picked.exact_x, view_x - 32);
        EXPECT_EQ(picked.exact_y, view_y - 32);

        w.insert(kDigitalEnd, 1);
        step();
        EXPECT_FALSE(w.has(kDigitalFlashes));
        EXPECT_FALSE(w.has(kDigitalSounds));
        for (PatternBackdrop* o : overlays) EXPECT_TRUE(is_destroyed(*o));
        frames.process_destroy_queue();
    }
}

// The angles step by 90 and wrap, on the caller's selection only.
TEST_F(BreakdownTest, OverlayAnglesWrapOnTheCallersSelection) {
    PatternBackdrop& a = place<PatternBackdrop>(kObject210List);
    PatternBackdrop& b = place<PatternBackdrop>(kObject210List);
    set_value(a, kObject210PatternAngle, 360);
    set_value(b, kObject210PatternAngle, 450);
    ObjectList& list = frames.list(kObject210List);
    keep_if<PatternBackdrop>(list, [&](const PatternBackdrop& o) { return &o == &a; });
    wrap_overlay_angles(frames);
    EXPECT_EQ(value(a, kObject210PatternAngle), 0);
    EXPECT_EQ(value(b, kObject210PatternAngle), 450);
    EXPECT_EQ(list.selected_count(), 1);
}

// ---------------------------------------------------------------------------
// The fuel tubes.

TEST_F(BreakdownTest, FuelTubesHangBehindTheBattlePartsAndDrip) {
    set_global(frames, kGlobalScratch37, -1);
    create_fuel_tubes(frames);
    frames.commit_new_instances();
    const std::vector<Sprite*> tubes = of_type(kEffectsList, kEffectsType, kFuelTubeEffect);
    ASSERT_EQ(tubes.size(), 2u);
    for (const Sprite* tube : tubes) EXPECT_EQ(layer_index_of(*tube), kLayerBack) << "before any holder";
    Sprite& holder = place(kPartList, 0, 0, kLayerBack);
    set_value(holder, kRigPartNumber, kBattlePartTubeHolder);
    holder.move_to_back();
    const std::vector<Sprite*> drips = step_made(kEffectsList);
    for (Sprite* tube : tubes) {
        EXPECT_LT(tube->get_index_in_layer(), holder.get_index_in_layer());
        EXPECT_EQ(value(*tube, kTubeState), kTubeHanging);
        EXPECT_EQ(value(*tube, kEffectsX), tube->get_x());
        EXPECT_EQ(value(*tube, kEffectsY), 696);
        EXPECT_TRUE(tube->is_animation("Fueltube"));
        EXPECT_EQ(tube->get_y(), 696);
    }
    ASSERT_EQ(drips.size(), 2u) << "a drip from each on the first tick";
    EXPECT_GT(drips[0]->get_y(), 696 - 20 - 1);
    EXPECT_EQ(drips[0]->blend_color.a, 0);
    // The width pulse is mirrored, the height pulse the same: twice the
    // image's height, 6 pixels round it a quarter turn behind the pulse.
    EXPECT_LT(tubes[0]->get_scaled_width(), 0);
    EXPECT_FLOAT_EQ(tubes[0]->get_scaled_width(), -tubes[1]->get_scaled_width());
    EXPECT_FLOAT_EQ(tubes[0]->get_scaled_height(), tubes[1]->get_scaled_height());
    EXPECT_NEAR(value(*tubes[0], kTubePulse), 720 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(tubes[0]->get_scaled_height(),
                2.0 * tubes[0]->get_image_height() + 6 * sin_degrees(value(*tubes[0], kTubePulse) - 90), 1e-3);
}

// A tube's particle, 20 back from a point that far off it plus r(40) down
// and r(40) across: a hanging tube's drip r(340) below it, 11.25 degrees
// off straight down per unit of side, on Back, falling at 150 + r(150),
// the tube's clock set back 8 + r(9); a flying tube's burst 350 off at 20
// degrees per unit of side, on Far, heading 80 + r(21), turning at
// 100 + r(200), flying at 200 + r(300); the distance is drawn for both.
// Each seed takes some draws to
// their tops, the others free.
TEST_F(BreakdownTest, TubeParticlesReachTheTopsOfTheirDraws) {
    using level_frame::draws_after;
    struct Seed {
        const char* tops;
        double state;
        level_frame::Draws draws;
    };
    const Seed seeds[] = {
        {"the drip's distance and the clock", kTubeHanging, {{340, 339}, {9, 8}}},
        {"the drip's place and speed", kTubeHanging, draws_after(2, {{40, 39}, {40, 39}, {150, 149}})},
        {"the burst's place", kTubeFlying, draws_after(1, {{40, 39}, {40, 39}})},
        {"the burst's heading, turn and speed", kTubeFlying, draws_after(3, {{21, 20}, {200, 199}, {300, 299}})},
    };
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        set_global(frames, kGlobalScratch37, -1);
        create_fuel_tubes(frames);
        frames.commit_new_instances();
        const std::vector<Sprite*> tubes = of_type(kEffectsList, kEffectsType, kFuelTubeEffect);
        ASSERT_EQ(tubes.size(), 2u);
        Sprite& tube = *tubes[0];
        if (s.state == kTubeFlying) set_value(tube, kTubeState, kTubeFlying);
        set_value(*tubes[1], kTubeParticleClock, -1e9);
        const bool hanging = s.state == kTubeHanging;
        const std::vector<int> ranges =
            hanging ? std::vector<int>{340, 9, 40, 40, 150} : std::vector<int>{340, 40, 40, 21, 200, 300};
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        const std::vector<Sprite*> made_now = step_made(kEffectsList);
        ASSERT_EQ(made_now.size(), 1u);
        const Sprite& particle = *made_now[0];
        EXPECT_EQ(particle.get_frame(), hanging ? 118 : 44);
        const double side = value(tube, kTubeSide);
        const double distance = hanging ? d[0] : 350;
        const double angle = 90 - side * (hanging ? 11.25 : 20);
        const int dy = hanging ? d[2] : d[1];
        const int dx = hanging ? d[3] : d[2];
        // On whole pixels.
        EXPECT_EQ(particle.exact_x, std::floor(tube.get_x() + distance * cos_degrees(angle) - 20 + dx));
        EXPECT_EQ(particle.exact_y, std::floor(tube.get_y() + distance * sin_degrees(angle) - 20 + dy));
        if (hanging) {
            EXPECT_EQ(layer_index_of(particle), kLayerBack);
            EXPECT_EQ(value(particle, kEffectsMoveDir), 90) << "falling straight down";
            EXPECT_EQ(value(particle, kEffectsMoveSpeed), 150 + d[4]);
            // Fading in from nothing while it shrinks.
            EXPECT_EQ(value(particle, kEffectsOpacity), 0);
            EXPECT_EQ(value(particle, kEffectsSubOpacity), -400);
            EXPECT_EQ(value(particle, kEffectsResize), -5);
            EXPECT_EQ(value(tube, kTubeParticleClock), 1 - 8 - d[1]);
        } else {
            EXPECT_EQ(layer_index_of(particle), kLayerFar);
            EXPECT_EQ(value(particle, kEffectsMoveDir), 80 + d[3]);
            EXPECT_EQ(value(particle, kEffectsAngle), 100 + d[4]);
            EXPECT_EQ(value(particle, kEffectsMoveSpeed), 200 + d[5]);
            EXPECT_EQ(value(particle, kEffectsOpacity), 200);
            EXPECT_EQ(value(particle, kEffectsSubOpacity), 400);
            EXPECT_EQ(value(tube, kTubeParticleClock), 1 - 6) << "a burst every 6 sixtieths";
            EXPECT_EQ(value(particle, kEffectsResize), -50);
            EXPECT_FLOAT_EQ(particle.get_scaled_width(), 3.0f * static_cast<float>(object_type(kEffectsList).width))
                << "three times as large as an effect is made";
            EXPECT_FLOAT_EQ(particle.get_scaled_height(), 3.0f * static_cast<float>(object_type(kEffectsList).height));
        }
        for (Sprite* t : tubes) t->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BreakdownTest, AFlyingTubeFliesOutwardAndGoes) {
    set_global(frames, kGlobalScratch37, -1);
    create_fuel_tubes(frames);
    frames.commit_new_instances();
    const std::vector<Sprite*> tubes = of_type(kEffectsList, kEffectsType, kFuelTubeEffect);
    step();
    for (Sprite* tube : tubes) set_value(*tube, kTubeState, kTubeFlying);
    set_value(*tubes[0], kTubePulse, 350);
    step();
    EXPECT_NEAR(value(*tubes[0], kTubePulse), 350 + 12 - 360, 1e-9) << "the pulse still runs, kept below 360";
    EXPECT_GT(tubes[0]->exact_x, 1540) << "side -1 flies right";
    EXPECT_LT(tubes[1]->exact_x, 1020);
    EXPECT_LT(tubes[0]->exact_y, 696);
    // 450 pixels a second outward and 150 up.
    EXPECT_NEAR(tubes[0]->exact_x, 1540 + 450 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(tubes[1]->exact_x, 1020 - 450 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(tubes[0]->exact_y, 696 - 150 * level_frame::kTick, 1e-9);
    EXPECT_EQ(value(*tubes[0], kTubeFlightTime), 1) << "a sixtieth flown";
    // Turning at 15 degrees a second, each its own way (angles kept in
    // 0..360).
    EXPECT_NEAR(tubes[0]->get_angle(), 360 - 15 * level_frame::kTick, 1e-4);
    EXPECT_NEAR(tubes[1]->get_angle(), 15 * level_frame::kTick, 1e-4);
    const level_frame::Followed followed(*tubes[0]);
    for (int t = 0; t < 100; ++t) step();
    EXPECT_FALSE(followed.alive(frames));
}

// A speck each time its clock reaches 0: a small white square of 16 to 32
// pixels somewhere in the view, gone two ticks later; the clock then drops
// by 4 to 8. After the shake's draw come the clock's 4 + r(5), the
// speck's place (r(the view's height) down, r(its width) across) and its
// size 16 + r(17) each way; each seed takes some of them to their tops,
// the others free.
TEST_F(BreakdownTest, SpecksFallAcrossTheView) {
    using level_frame::kAnyDraw;
    using level_frame::kFree;
    const int high = static_cast<int>(global(frames, kGlobalPlayHeight));
    const int wide = static_cast<int>(global(frames, kGlobalPlayWidth));
    const struct {
        level_frame::Draws draws;
        std::vector<double> clock_y_x_w_h;
    } cases[] = {
        {{{8, kAnyDraw}, {5, 4}, {high, kAnyDraw}, {wide, kAnyDraw}, {17, 16}, {17, 16}}, {1 - 8, kFree, kFree, 32, 32}},
        {{{8, kAnyDraw}, {5, kAnyDraw}, {high, high - 1}}, {kFree, 50.0 + high - 1, kFree, kFree, kFree}},
        {level_frame::draws_after(3, {{wide, wide - 1}}), {kFree, kFree, 100.0 + wide - 1, kFree, kFree}},
    };
    reference_object(frames).set_position(100, 50);
    for (StoreKey k : {kDigitalFlashes, kDigitalOverlays, kDigitalSpecks, kDigitalRate, kDigitalSounds}) w.insert(k, 0);
    for (const auto& c : cases) {
        frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);  // the shake due each time
        w.set(kDigitalFlashes, -1e9);
        w.set(kDigitalOverlays, -1e9);
        w.set(kDigitalSpecks, 0);
        w.set(kDigitalRate, 0);
        w.set(kDigitalSounds, 1000);
        random_seed = level_frame::seed_for(c.draws);
        const std::vector<Sprite*> specks = step_made(kEffectsList);
        ASSERT_EQ(specks.size(), 1u);
        const Sprite& speck = *specks[0];
        EXPECT_EQ(layer_index_of(speck), kLayerHud);
        EXPECT_EQ(speck.get_frame(), kEffectsWhiteFrame);
        EXPECT_EQ(value(speck, kEffectsDeath), 2);
        EXPECT_GE(speck.get_x(), 100);
        EXPECT_LT(speck.get_x(), 100 + global(frames, kGlobalPlayWidth));
        EXPECT_GE(speck.get_y(), 50);
        EXPECT_LT(speck.get_y(), 50 + global(frames, kGlobalPlayHeight));
        for (const float size : {speck.get_scaled_width(), speck.get_scaled_height()}) {
            EXPECT_GE(size, 16);
            EXPECT_LE(size, 32);
        }
        EXPECT_LE(w.number(kDigitalSpecks), 1 - 4);
        EXPECT_GE(w.number(kDigitalSpecks), 1 - 8);
        const std::vector<double> got{w.number(kDigitalSpecks), static_cast<double>(speck.get_y()),
                                      static_cast<double>(speck.get_x()), speck.get_scaled_width(),
                                      speck.get_scaled_height()};
        EXPECT_EQ(level_frame::pinned_by(got, c.clock_y_x_w_h),
                  level_frame::pinned_by(c.clock_y_x_w_h, c.clock_y_x_w_h));
        EXPECT_TRUE(step_made(kEffectsList).empty()) << "the clock is below 0";
    }
}

// The light beams of frame 27 stretch by 2.5 times their height a second
// on the HUD layer; once ten times their image's height they rise at 1600
// pixels a second and go above the top.
TEST_F(BreakdownTest, LightBeamsStretchThenRiseAway) {
    const auto beam = [&](int y, float height, int frame) -> Sprite& {
        Sprite& b = place(kEffectsList, 500, y);
        set_value(b, kEffectsCutscene, kCutsceneLightBeam);
        b.force_frame(frame);
        b.set_height(height);
        return b;
    };
    Sprite& short_beam = beam(500, 32, 27);
    Sprite& tall_beam = beam(500, 400, 27);
    Sprite& leaving = beam(10, 400, 27);
    Sprite& other_frame = beam(500, 32, 26);
    step();
    EXPECT_FLOAT_EQ(short_beam.get_scaled_height(), 32 + 32 * level_frame::kTick * 2.5);
    EXPECT_EQ(layer_index_of(short_beam), kLayerHud);
    EXPECT_EQ(short_beam.exact_y, 500) << "not yet ten times its image";
    EXPECT_NEAR(tall_beam.exact_y, 500 - 1600 * level_frame::kTick, 1e-9);
    EXPECT_FALSE(is_destroyed(tall_beam));
    EXPECT_TRUE(is_destroyed(leaving));
    EXPECT_FLOAT_EQ(other_frame.get_scaled_height(), 32);
    EXPECT_NE(layer_index_of(other_frame), kLayerHud);
}

}  // namespace descent_breakdown_test
