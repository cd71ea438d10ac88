// The White's attacks: the glasses' burst, marker and flash by look and
// pattern, their hold, shake and end; the pointing dash's start, charge,
// after-images and end; the crouch's heal, emitter, seed spray, seed icons
// and return to idle; Mina's stand-off at the screen's edges.
#include <cstdint>
#include <vector>

#include "tests/game/events/third_area/white_fight_fixture.h"

namespace {

using third_area_test::colour_is;
using level_frame::TestSoundBank;
using Heard = level_frame::TestSoundBank::Heard;
using white_test::WhiteFight;

// colour_is compares only red, green and blue, so the 255 alpha here takes no part in the checks.
constexpr Color kRed{255, 0, 0, 255};
// Red sits in the low byte and blue in the high one: 14 + 198 * 256 + 254 * 65536 = 16696846.
constexpr Color kBlue{14, 198, 254, 255};  // 16696846 as a filter

// ---------------------------------------------------------------------------
// The glasses

TEST(WhiteGlassesTest, TheBurstMarkerAndFlashTakeTheirLookAndPatternFromTheStoredChoices) {
    // The glasses, pattern and side are set before the attack, and the fields after them are what
    // it must produce. The marker's values are listed k, l, n, m, o, with n before m, so a new row
    // has to keep that order.
    struct Case {
        const char* name;
        double glasses, pattern, side;
        const char* puff;
        Color filter;
        double k, l, n, m, o, end_glasses;
        Color flash;
        double flash_ratio, flash_db;
    };
    // Facing left mirrors the first pattern: k becomes -180 - k (-23 gives -157), l and m change
    // sign, and n stays. The filter colours the glow at the burst, while the flash has its own
    // colour, which is why the blue row expects a white flash.
    const Case cases[] = {
        {"red, first pattern, facing right", 0, 0, 1, "Explosion 3", kRed, -23, 105, 22.5, -110, 0, 90, kRed, 0.6, -6},
        {"red, first pattern, facing left", 0, 0, -1, "Explosion 3", kRed, -157, -105, 22.5, 110, 0, 90, kRed, 0.6,
         -6},
        {"red, second pattern, facing left", 0, 1, -1, "Explosion 3", kRed, 157, -115, 30, -80, 0, 65, kRed, 0.6, -6},
        {"blue, either pattern, facing left", 1, 1, -1, "Blue Puff", kBlue, -135, -95, 40, 90, 1, 110,
         Color::white(), 0.8, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteFight f;
        f.tick();
        f.face(c.side);
        Store w = working(f.frames);
        w.set(kWhiteGlasses, c.glasses);
        w.set(kWhiteGlassesPattern, c.pattern);
        // This attack's count moves 2 a tick, so 6 reaches 8, where the burst comes, and then
        // leaps 10 on to 18. The leap keeps the next tick from finding the count at the burst
        // again.
        f.set_behave(1, 6);
        TestSoundBank::reset_channels();
        f.tick();
        EXPECT_EQ(f.behave2(), 18.0) << "the burst at 8, its window skipped";
        // Each entry is a sound, its ratio and its level in dB. The whole list is compared, so an
        // extra or missing sound fails as well.
        EXPECT_EQ(TestSoundBank::heard(), (std::vector<Heard>{{30, 2, -2}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 900)})) << "from her";
        const auto bursts = f.live_instances(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 15;
        });
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(string(*bursts[0], kRandomsStrString), c.puff);
        EXPECT_EQ(bursts[0]->exact_x, 900.0);
        EXPECT_EQ(bursts[0]->exact_y, 600.0 - 112);
        // The glow is picked out by its image frame alone, and its colour and height are then
        // checked against the burst's place, 112 above her feet at 600.
        const auto glows = f.live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 7; });
        ASSERT_EQ(glows.size(), 1u);
        EXPECT_TRUE(colour_is(*glows[0], c.filter));
        EXPECT_EQ(glows[0]->exact_y, 600.0 - 112);

        TestSoundBank::reset_channels();
        // Setting the count skips the 40 ticks between 18 and 98. The next step reaches 100, where
        // marker and flash come, and the same leap of 10 gives 110.
        w.set(kBehave2, 98);
        f.tick();
        EXPECT_EQ(f.behave2(), 110.0);
        EXPECT_EQ(TestSoundBank::heard(), (std::vector<Heard>{{80, 1, -4}, {45, c.flash_ratio, c.flash_db}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 900), 0})) << "the flash unpanned";
        const auto markers = f.live_instances(
            kHudItemList, [](const Sprite& i) { return value(i, kHudItemKind) == kRotatingLaser; });
        ASSERT_EQ(markers.size(), 1u);
        const Sprite& marker = *markers[0];
        // The marker starts 30 ahead of her on the side she faces: 930 when she faces right, 870
        // when she faces left.
        EXPECT_EQ(marker.exact_x, 900 + 30 * c.side);
        EXPECT_EQ(marker.exact_y, 530.0);
        EXPECT_FALSE(marker.is_visible());
        EXPECT_EQ(value(marker, kWhiteMarkerK), c.k);
        EXPECT_EQ(value(marker, kWhiteMarkerL), c.l);
        EXPECT_EQ(value(marker, kWhiteMarkerN), c.n);
        EXPECT_EQ(value(marker, kWhiteMarkerM), c.m);
        EXPECT_EQ(value(marker, kWhiteMarkerO), c.o);
        // The countdown's length is stored on the tick that makes the marker, and only starts to
        // fall once the count reaches 150.
        EXPECT_EQ(w.number(kWhiteEndGlasses), c.end_glasses);
        const auto flashes = f.on_layer(kEffectsList, kLayerText);
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(value(*flashes[0], kEffectsType), kEffectViewOverlay);
        EXPECT_EQ(flashes[0]->get_frame(), 23);
        EXPECT_TRUE(colour_is(*flashes[0], c.flash));
    }
}

// From 45 her sprites stay on frame 6; every 0.1 s the view shakes while
// the marker is out; from 150 "endglasses" counts down and its end sends
// her back to idle with the marker gone.
TEST(WhiteGlassesTest, SheHoldsFrameSixTheViewShakesWhileTheMarkerIsOutAndTheCountdownEndsTheAttack) {
    // The run without a marker shows that the shake depends on the marker, while the frame hold
    // and the countdown do not.
    for (bool marker_out : {true, false}) {
        SCOPED_TRACE(marker_out);
        WhiteFight f;
        f.tick();
        f.face(-1);  // toward the player, who is then not behind her
        f.white_sprite->set_animation("Red Glasses");
        // Frame 7 is past the held one, so finding 6 after the tick proves she was put back rather
        // than simply left there.
        f.white_sprite->force_frame(7);
        Sprite* marker = marker_out ? f.marker() : nullptr;
        // From 146 the three ticks see 148, 150 and 152, so the first falls just before the
        // countdown begins. The 1.5 set below then goes 1.5, 0.5, -0.5, and the attack ends on the
        // third tick.
        f.set_behave(1, 146);
        working(f.frames).set(kWhiteEndGlasses, 1.5);
        f.tick();
        EXPECT_EQ(f.behave2(), 148.0);
        EXPECT_EQ(working(f.frames).number(kWhiteEndGlasses), 1.5) << "not before 150";
        EXPECT_EQ(f.white_sprite->get_frame(), 6);
        EXPECT_EQ(value(*f.camera, kScrollShake), marker_out ? 2.0 : 0.0);
        // The shake is cleared by hand so that a second one would show. At 60 ticks a second, 0.1
        // s is six ticks, so the next tick is too early for it.
        set_value(*f.camera, kScrollShake, 0);
        f.tick();
        EXPECT_DOUBLE_EQ(working(f.frames).number(kWhiteEndGlasses), 0.5);
        EXPECT_EQ(value(*f.camera, kScrollShake), 0.0) << "not again within 0.1 s";
        EXPECT_EQ(f.behave(), 1.0);
        // The seed makes the draw from 41 come out as 37, and the idle count restarts at 37 - 20 =
        // 17.
        random_seed = level_frame::seed_for({{41, 37}});
        f.tick();
        EXPECT_EQ(f.behave(), 0.0);
        EXPECT_EQ(f.behave2(), 17.0);
        if (marker != nullptr) {
            EXPECT_TRUE(is_destroyed(*marker));
        }
    }
}

// ---------------------------------------------------------------------------
// The pointing dash

TEST(WhiteDashTest, SheTurnsToThePlayerPointsUpChargesAt50AndLeavesAfterImagesUntil105) {
    WhiteFight f;
    f.tick();
    // A marker is put out beforehand to show that the start of the dash removes one left over from
    // the glasses.
    Sprite* marker = f.marker();
    // She begins facing away from the player, so the direction of -1 after the tick can only come
    // from her turning.
    f.face(1);
    f.set_behave(2, 0);
    TestSoundBank::reset_channels();
    f.tick();
    EXPECT_TRUE(f.white_sprite->is_animation("Point Up"));
    EXPECT_EQ(value(*f.white, kNpcDirection), -1.0) << "the player is on her left";
    EXPECT_TRUE(is_destroyed(*marker));
    EXPECT_EQ(TestSoundBank::heard(), (std::vector<Heard>{{80, 0.5, -1}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 900)})) << "from her";
    const auto bursts = f.live_instances(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsValue2) == 15 && value(r, kRandomsValue6) == 5;
    });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(value(*bursts[0], kRandomsDirectional), -600.0);
    EXPECT_EQ(bursts[0]->exact_y, 600.0 - 112);
    EXPECT_EQ(f.behave2(), 1.0);

    // Frame 5 lies past the hold, so the tick has to bring her back to 3. She must also stay still
    // until the charge.
    f.white_sprite->force_frame(5);
    f.tick();
    EXPECT_EQ(f.white_sprite->get_frame(), 3) << "held on frame 3";
    EXPECT_EQ(value(*f.white, kNpcSpeed), 0.0);

    TestSoundBank::reset_channels();
    // Unsetting the timer makes an after-image due on this tick, whatever earlier ticks did to it.
    f.frames.every_timers[static_cast<std::size_t>(LevelTimer::kWhiteAfterImages)] = kTimerUnset;
    // Other effects may already be out from the start of the dash, so the after-images are counted
    // as growth over this number.
    const std::size_t effects_before = f.live_instances(kEffectsList, [](const Sprite&) { return true; }).size();
    // One step from 49 reaches 50, where the charge begins and the count leaps to 70. Her speed of
    // 1500 takes the sign of her direction, here left.
    working(f.frames).set(kBehave2, 49);
    f.tick();
    EXPECT_TRUE(f.white_sprite->is_animation("Point"));
    EXPECT_EQ(f.behave2(), 70.0);
    EXPECT_EQ(value(*f.white, kNpcSpeed), -1500.0);
    EXPECT_EQ(TestSoundBank::heard(), (std::vector<Heard>{{80, 0.75, -3}, {45, 2.1, -8}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 900), 0})) << "from her; the flash unpanned";
    const auto images = f.live_instances(kEffectsList, [](const Sprite&) { return true; });
    ASSERT_EQ(images.size(), effects_before + 1) << "an after-image";
    EXPECT_EQ(images.back()->get_scaled_width(), f.white_sprite->get_scaled_width()) << "her size and facing";
    EXPECT_EQ(images.back()->exact_x, 900.0);

    // The timer is unset again so that no image can be put down to the count having reached 105,
    // and not to the timer still waiting.
    f.frames.every_timers[static_cast<std::size_t>(LevelTimer::kWhiteAfterImages)] = kTimerUnset;
    working(f.frames).set(kBehave2, 104);
    f.tick();
    EXPECT_EQ(f.live_instances(kEffectsList, [](const Sprite&) { return true; }).size(), effects_before + 1)
        << "none from 105";

    // The idle's count restarts at r(41) - 20, here at its top.
    random_seed = level_frame::seed_for({{41, 40}});
    working(f.frames).set(kBehave2, 119);
    f.tick();
    EXPECT_EQ(f.behave(), 0.0);
    EXPECT_EQ(f.behave2(), 20.0);
    EXPECT_TRUE(f.white_sprite->is_animation("Default"));
}

// ---------------------------------------------------------------------------
// The crouch

// Crouched down to frame 4 she is held there and heals 500 a second up to
// her maximum, until "behave2" reaches 510.
TEST(WhiteCrouchTest, CrouchedDownSheHealsUpToHerMaximumUntil510) {
    // The frame is the one forced before the tick, and held is the one expected after it.
    struct Case {
        const char* name;
        int frame;
        double behave2, health, healed;
        int held;
    };
    // One tick heals 500 / 60, about 8.33. From 50 that gives 58.33, and from 99.5 it would give
    // 107.83 but stops at 100. Frame 3 is not yet down, and at 510 the hold is over, so those rows
    // keep both health and frame.
    const Case cases[] = {
        {"crouched", 5, 1, 50, 50 + 500.0 / 60, 4},
        {"near her maximum", 4, 1, 99.5, 100, 4},
        {"still going down", 3, 1, 50, 50, 3},
        {"at 510", 6, 510, 50, 50, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteFight f;
        f.tick();
        f.set_behave(3, c.behave2);
        f.white_sprite->set_animation("Crouch");
        f.white_sprite->force_frame(c.frame);
        set_value(*f.white, kNpcHealth, c.health);
        f.tick();
        // The healed amount is a fraction with no exact binary form, so the comparison allows for
        // rounding in the last digits.
        EXPECT_DOUBLE_EQ(value(*f.white, kNpcHealth), c.healed);
        EXPECT_EQ(f.white_sprite->get_frame(), c.held);
    }
}

// The count leaps from 35 to 55 on the tick that makes the emitter, so the following tick no
// longer finds it at 35 and makes no second one.
TEST(WhiteCrouchTest, At35TheCrouchsEmitterComesOnceAtHerFeet) {
    WhiteFight f;
    f.tick();
    f.set_behave(3, 35);
    f.tick();
    EXPECT_EQ(f.behave2(), 56.0) << "55, and the tick's own step";
    const auto emitters = f.live_instances(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kImplosionEmitter;
    });
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(value(*emitters[0], kRandomsValue3), 900.0);
    EXPECT_EQ(emitters[0]->exact_x, 900.0);
    EXPECT_EQ(emitters[0]->exact_y, 600.0);
    EXPECT_EQ(emitters[0]->layer, &f.frames.layer(kLayerFront));
}

// After the last punch seeds spray every 0.11 s from 510 to the last tick
// before 660, half size, each drawn angle, weight, direction, y, x; she is
// kept 128 inside the view while they do.
TEST(WhiteCrouchTest, AfterTheLastPunchSeedsSprayAndSheIsKeptInsideTheView) {
    // Each spraying row from a seed at the tops of some of the seed's draws:
    // its spin r(1000) - 500 and weight -500 - r(400); its way r(800) - 400
    // and height r(17); its place across r(17).
    using level_frame::draws_after;
    // The x is written to the NPC's value before the tick, and kept_at is that value afterwards.
    // The draws choose the seed for the random numbers.
    struct Case {
        double x, behave2, kept_at;
        bool sprays;
        level_frame::Draws draws;
    };
    // The view is 1280 wide, so 128 inside it is 128 to 1152: 1200 comes back to 1152 and 50 goes
    // up to 128. At 660 the spray is over and 50 is left alone. draws_after(2, ...) leaves the
    // angle and weight free and fixes the way and height; draws_after(4, ...) fixes only the place
    // across.
    for (const Case& c : {Case{1200, 520, 1152, true, {{1000, 999}, {400, 399}}},
                          Case{50, 659, 128, true, draws_after(2, {{800, 799}, {17, 16}})},
                          Case{600, 510, 600, true, draws_after(4, {{17, 16}})}, Case{50, 660, 50, false, {}}}) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.behave2);
        WhiteFight f;
        f.tick();
        // Eight seeds is the state after the last punch, the one in which the spray runs.
        working(f.frames).set(kWhiteSeeds, 8);
        f.set_behave(3, c.behave2);
        set_value(*f.white, kNpcX, c.x);
        // This plain effect gives the full width that the sprayed seed must be half of.
        const Sprite* unscaled = f.add(create_Effects(0, 0), kLayerFront);
        const std::uint32_t seed = level_frame::seed_for(c.draws);
        random_seed = seed;
        // These five draws repeat the routine's own, in its order: angle, weight, direction, y, x.
        // Each draw moves the generator on, so swapping two lines would change every later
        // expected value.
        const int angle = random(1000) - 500;
        const int gravity = -500 - random(400);
        const int direction = random(800) - 400;
        const double y = 600 - f.white_sprite->get_scaled_height() * 0.5 - 8 + random(17);
        // The seed appears within 8 of 900, where her sprite still stands; only the NPC's x was
        // moved to the row's place.
        const double x = 900 - 8 + random(17);
        // The seed is put back so that the tick draws the same numbers as the lines above.
        random_seed = seed;
        f.tick();
        EXPECT_EQ(value(*f.white, kNpcX), c.kept_at);
        const auto seeds = f.live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 44; });
        if (!c.sprays) {
            EXPECT_TRUE(seeds.empty());
            continue;
        }
        ASSERT_EQ(seeds.size(), 1u);
        const Sprite& s = *seeds[0];
        EXPECT_EQ(s.layer, &f.frames.layer(kLayerFront));
        EXPECT_EQ(s.exact_x, x);
        // Half her height can leave a fraction in y, and the effect is created at whole
        // coordinates, so the expected height is cut down to an integer first.
        EXPECT_EQ(s.exact_y, static_cast<double>(static_cast<int>(y)));
        EXPECT_EQ(value(s, kEffectsMoveDir), direction);
        EXPECT_EQ(value(s, kEffectsGravity), gravity);
        EXPECT_EQ(value(s, kEffectsAngle), angle);
        EXPECT_EQ(value(s, kEffectsMoveSpeed), -1200.0);
        EXPECT_EQ(value(s, kEffectsOpacity), 600.0);
        EXPECT_EQ(value(s, kEffectsSubOpacity), 1000.0);
        EXPECT_EQ(s.get_scaled_width(), unscaled->get_scaled_width() * 0.5f) << "half size";
        // At 60 ticks a second, 0.11 s is more than six ticks, so one more tick must leave a
        // single seed.
        f.tick();
        EXPECT_EQ(f.live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 44; }).size(), 1u)
            << "not again within 0.11 s";
    }
}

// At 550 the first and second seeds show their icon over her with a sound;
// the first also turns the boss bar's fills plain. At 660 a fight not yet
// won goes back to idle and Mina back to her own mode.
TEST(WhiteCrouchTest, SeedIconsAt550AndBackToIdleAt660UnlessTheLastPunchLanded) {
    // One and two seeds stand for a fight still going on, eight for the last punch landed, which
    // shows no icon and does not return to idle.
    struct Case {
        double seeds;
        int icon;  // 0: none
        bool bar_plain, back_to_idle;
    };
    for (const Case c : {Case{1, 26, true, true}, Case{2, 27, false, true}, Case{8, 0, false, false}}) {
        SCOPED_TRACE(c.seeds);
        WhiteFight f;
        f.tick();
        working(f.frames).set(kWhiteSeeds, c.seeds);
        // Mina's mode starts at 0 so that the 1 expected after 660 shows it was really changed.
        progress(f.frames).insert(kMinaMode, 0);
        std::vector<Sprite*> bar;
        // All five parts of the bar start with colour 1, in the order the plain list below
        // expects, so a part turned plain by mistake shows up as well as one that was missed.
        for (double kind : {kHudKindBossTrail, kHudKindBossHealth, kHudKindBossMarker, kHudKindBossFrame,
                            kHudKindBossBox}) {
            Sprite* item = f.add(create_object_220(0, 0), 2);
            set_value(*item, kHudItemKind, kind);
            set_value(*item, kHudItemColour, 1);
            bar.push_back(item);
        }
        // The count leaps from 550 to 560 and takes the tick's own step to 561, with or without an
        // icon, so the icon cannot come twice.
        f.set_behave(3, 550);
        TestSoundBank::reset_channels();
        f.tick();
        EXPECT_EQ(f.behave2(), 561.0);
        const auto icons = f.live_instances(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect;
        });
        if (c.icon == 0) {
            EXPECT_TRUE(icons.empty());
            EXPECT_EQ(TestSoundBank::heard(), std::vector<Heard>{});
        } else {
            ASSERT_EQ(icons.size(), 1u);
            EXPECT_EQ(icons[0]->get_frame(), c.icon);
            EXPECT_EQ(icons[0]->exact_y, 600.0 - 96);
            EXPECT_EQ(icons[0]->layer, &f.frames.layer(kLayerCollisions));
            EXPECT_EQ(icons[0]->exact_x, 900.0);
            EXPECT_EQ(TestSoundBank::heard(), (std::vector<Heard>{{4, 1.5, -4}}));
            EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 900)})) << "from her";
        }
        // Only the health and box fills (kinds 8 and 11) turn plain.
        const double plain[] = {1, 0, 1, 1, 0};
        for (std::size_t i = 0; i < bar.size(); ++i) {
            EXPECT_EQ(value(*bar[i], kHudItemColour), c.bar_plain ? plain[i] : 1.0) << "item " << i;
        }
        // The return from the crouch restarts the idle count at 0, not at a drawn value as after
        // the glasses and the dash. With eight seeds she stays in behave 3 and Mina's mode is left
        // as it was.
        working(f.frames).set(kBehave2, 660);
        f.tick();
        EXPECT_EQ(f.behave(), c.back_to_idle ? 0.0 : 3.0);
        EXPECT_EQ(progress(f.frames).number(kMinaMode), c.back_to_idle ? 1.0 : 0.0);
        if (c.back_to_idle) {
            EXPECT_EQ(f.behave2(), 0.0);
        }
    }
}

// ---------------------------------------------------------------------------
// Mina's punch run

// Within reach she stands 64 off her target on her own side, unless that
// side would put her against a screen edge: within 128 of the left
// border's edge she stands on the right, from 1152 on the left.
TEST(MinaPunchesTest, SheStandsOffOnHerOwnSideUnlessAScreenEdgeIsThere) {
    // Both places are measured from the left border's edge. Direction is the way Mina must face,
    // toward her target, so 1 means she stands on its left.
    struct Case {
        const char* name;
        double target, mina_x, direction;
    };
    // From 600 she stands at 536 or 664. At 127 her own side would put her at 86, so she crosses
    // to 214, while at exactly 128 she keeps 86. At 1152 she moves from the right to 1076, and at
    // 1151 she still stands on the right, at 1184.
    const Case cases[] = {
        {"left of her target", 600, 560, 1},
        {"right of her target", 600, 640, -1},
        {"within 128 of the left edge", 150, 127, -1},
        {"at 128", 150, 128, 1},
        {"at 1152", 1140, 1152, 1},
        {"short of 1152", 1120, 1151, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteFight f;
        Sprite& border = f.place(type_list("Object118"), 0, 0);
        // The edge is read from the border's own box, so the rows hold wherever that box lies
        // around its position.
        const double edge = border.get_box_edge(2);
        f.tick();
        // The sprite and the NPC's x are moved together, so that her drawn place and her stored
        // one agree when the tick begins.
        f.white_sprite->set_position(edge + c.target, 600);
        set_value(*f.white, kNpcX, edge + c.target);
        set_value(*f.mina, kNpcX, edge + c.mina_x);
        f.set_behave(3, 95);
        f.tick();
        EXPECT_EQ(value(*f.mina, kNpcDirection), c.direction);
        // The stand-off is 64 against the direction she faces, which always leaves her looking at
        // her target.
        EXPECT_EQ(value(*f.mina, kNpcX), edge + c.target - c.direction * 64);
        EXPECT_EQ(value(*f.mina, kNpcMoving), 0.0);
        // Mina taking her place moves the White's count from 95 to 401 within this one tick.
        EXPECT_EQ(f.behave2(), 401.0);
        EXPECT_TRUE(f.mina_sprite->is_animation("Default"));
    }
}

}  // namespace
