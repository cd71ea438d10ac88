#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object69.h"
#include "mountain_fixture.h"

namespace omega_eye_room_test {

class OmegaEyeTest : public mountain_fixture::MountainTest {
protected:
    OmegaEyeTest() { in_room("44+"); }
    Sprite& eye() {
        Sprite& e = place(kPartList, 5150, 300);
        e.set_animation("Omega Eye");
        return e;
    }
    void blown_at(double t) {
        w.remove(kBlownAway);
        w.insert(kBlownAway, t);
    }
    // The flashes made this tick: the tiny white bursts that grow by 500.
    int flashes(const std::vector<Sprite*>& made_now) {
        int n = 0;
        for (const Sprite* e : made_now) n += value(*e, kEffectsResize) == 500 && value(*e, kEffectsSubOpacity) == 400;
        return n;
    }
};

// Every entry makes the "Random" pair; the first also starts the boat scene
// and makes the Eye, unless "omegacontroller" is already set.
TEST_F(OmegaEyeTest, EntriesMakeThePairAndTheFirstTheEye) {
    entering("44+");
    tick();
    std::vector<Sprite*> parts = made(kPartList);
    ASSERT_EQ(parts.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(parts[i]->is_animation("Random"));
        EXPECT_EQ(parts[i]->get_frame(), i + 1);
        EXPECT_EQ(value(*parts[i], kBoatPieceNumber), i + 1);
        EXPECT_EQ(parts[i]->get_angle(), 10);
        EXPECT_EQ(parts[i]->get_y(), -160);
        EXPECT_EQ(layer_index_of(*parts[i]), kLayerSprites);
    }
    EXPECT_TRUE(parts[2]->is_animation("Omega Eye"));
    EXPECT_EQ(parts[2]->speed, 4);
    EXPECT_EQ(parts[2]->get_x(), 5150);
    EXPECT_EQ(parts[2]->get_y(), -160) << "above the view, whence it falls";
    EXPECT_EQ(layer_index_of(*parts[2]), kLayerSprites);
    EXPECT_EQ(parts[2]->blend_color.r, 150);
    EXPECT_EQ(p.number(kOmegaControllerDone), 1);
    EXPECT_TRUE(scene_loaded("mountain_boatfly")) << log;
    EXPECT_TRUE(cutscene_started(1));
    frames.commit_new_instances();
    entering("44+");
    tick();
    parts = made(kPartList);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0]->is_animation("Random"));
}

// Once the boat is taken every part stands at the boat's place, each tick.
TEST_F(OmegaEyeTest, WithTheBoatTakenThePartsStandAtIt) {
    Sprite& part = place(kPartList, 10, 20);
    tick();
    EXPECT_EQ(part.get_x(), 10);
    p.insert(kOmegaBoat, 1);
    tick();
    EXPECT_EQ(part.get_x(), 5576);
    EXPECT_EQ(part.get_y(), 640);
}

// A summoning Royal gives off its sparks with their sound, here 5 dB quieter.
TEST_F(OmegaEyeTest, ASummoningRoyalSparksALittleQuieter) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {48});
    place(kRoyalList, 500, 400).set_animation("Summon");
    tick();
    EXPECT_EQ(made_on(kEffectsList, kLayerSprites).size(), 1u);
    EXPECT_EQ(level_frame::TestSoundBank::heard(48), (level_frame::TestSoundBank::Heard{48, 4, -5}));
}

// One crash makes 80 pieces of wreckage, a falling piece and six puffs of
// smoke leaving at -45 to -120 degrees; a second crash starts again at -45.
// The wreckage is grey-green (filter 7498305) on frame 75 thrown at -400;
// the falling piece the same on frame 76, spinning by 150 and falling by
// 800.
TEST_F(OmegaEyeTest, ACrashMakesItsWreckageAndSmoke) {
    for (int crash = 0; crash < 2; ++crash) {
        SCOPED_TRACE(crash);
        w.insert(kCrash, 0);
        const std::vector<Sprite*> made_now = step_made(kEffectsList);
        EXPECT_FALSE(w.has(kCrash));
        ASSERT_EQ(made_now.size(), 87u);
        std::vector<double> smoke;
        for (std::size_t i = 81; i < made_now.size(); ++i) smoke.push_back(value(*made_now[i], kEffectsMoveDir));
        EXPECT_EQ(smoke, (std::vector<double>{-45, -60, -75, -90, -105, -120}));
        EXPECT_EQ(global(frames, kGlobalScratch3), -135);
        for (const Sprite* e : made_now) EXPECT_EQ(layer_index_of(*e), kLayerBack);
        // The falling piece and the puffs leave from 640 into the view, at 528;
        // each puff three quarters of an effect, animated at 6.
        const double view_x = reference_object(frames).exact_x;
        for (std::size_t i = 80; i < made_now.size(); ++i) {
            EXPECT_EQ(made_now[i]->exact_x, view_x + 640) << i;
            EXPECT_EQ(made_now[i]->exact_y, 528) << i;
        }
        for (std::size_t i = 81; i < made_now.size(); ++i) {
            EXPECT_FLOAT_EQ(made_now[i]->get_scaled_width(), 0.75f * object_type(kEffectsList).width) << i;
            EXPECT_FLOAT_EQ(made_now[i]->get_scaled_height(), 0.75f * object_type(kEffectsList).height) << i;
            EXPECT_EQ(made_now[i]->speed, 6) << i;
            EXPECT_TRUE(made_now[i]->is_animation("Smoke 2")) << i;
        }
        for (std::size_t i = 0; i <= 80; ++i) {
            const Sprite& piece = *made_now[i];
            EXPECT_TRUE(piece.is_animation("Default2")) << i;
            EXPECT_EQ(piece.get_frame(), i < 80 ? 75 : 76) << i;
            if (i < 80) {
                EXPECT_FLOAT_EQ(piece.get_scaled_height(), piece.get_scaled_width()) << i << ": as tall as wide";
            }
            EXPECT_EQ((std::vector<int>{piece.blend_color.r, piece.blend_color.g, piece.blend_color.b}),
                      (std::vector<int>{65, 106, 114}))
                << i;
            EXPECT_EQ(value(piece, kEffectsMoveSpeed), -400) << i;
        }
        EXPECT_EQ(value(*made_now[80], kEffectsAngle), 150);
        EXPECT_EQ(value(*made_now[80], kEffectsGravity), -800);
        EXPECT_EQ(value(camera(frames), kScrollShake), 20);
    }
}

// The wreckage's draws as it flies: each pair's size (0.4 + r(200) / 1000
// small, 1.0 + large), then each piece's gravity -600 - r(700) (large
// r(800)), angle r(500) - 250, direction 50 + r(50) (large r(30)) away from
// the middle and x r(200) (large r(150)) that way from 640 into the view, at
// y 528, its width that many times the unscaled; each puff's speed
// 150 + r(50). Each seed takes some of the draws
// of the first small pair, the first large pair or the first puff to their
// tops, the others free.
TEST_F(OmegaEyeTest, TheWreckageReachesTheTopsOfItsDraws) {
    struct Twin {
        double size_base;
        int gravity, direction, x;
    };
    const Twin twins[] = {{400, 700, 50, 200}, {1000, 800, 30, 150}};
    std::vector<int> ranges;
    for (const Twin& t : twins) {
        for (int pair = 0; pair < 20; ++pair) {
            ranges.push_back(200);
            for (int side = 0; side < 2; ++side) ranges.insert(ranges.end(), {t.gravity, 500, t.direction, t.x});
        }
    }
    for (int puff = 0; puff < 6; ++puff) ranges.push_back(50);
    using Seed = level_frame::TopDraws;
    using level_frame::draws_after;
    using level_frame::kAnyDraw;
    const Seed seeds[] = {
        {"the small pair's size and first gravity", {{200, 199}, {700, 699}}},
        {"the first small piece's angle and direction", draws_after(2, {{500, 499}, {50, 49}})},
        {"the first small piece's x", draws_after(4, {{200, 199}})},
        {"the large pair's size and first gravity", draws_after(180, {{200, 199}, {800, 799}})},
        {"the first large piece's direction and x", draws_after(183, {{30, 29}, {150, 149}})},
        {"the first puff's speed", draws_after(360, {{50, 49}})},
    };
    const double view_x = reference_object(frames).exact_x;
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        w.insert(kCrash, 0);
        const std::vector<Sprite*> made_now = step_made(kEffectsList);
        ASSERT_EQ(made_now.size(), 87u);
        // The falling piece keeps the wreckage's unscaled width.
        const double unscaled = made_now[80]->get_scaled_width();
        std::size_t draw = 0;
        for (std::size_t pair = 0; pair < 40; ++pair) {
            const Twin& t = twins[pair / 20];
            const double size = (t.size_base + d[draw++]) / 1000;
            for (const int side : {-1, 1}) {
                SCOPED_TRACE(pair);
                const Sprite& piece = *made_now[2 * pair + (side + 1) / 2];
                EXPECT_EQ(value(piece, kEffectsGravity), -600 - d[draw]);
                EXPECT_EQ(value(piece, kEffectsAngle), d[draw + 1] - 250);
                EXPECT_EQ(value(piece, kEffectsMoveDir), side * (50 + d[draw + 2]));
                EXPECT_EQ(piece.exact_x, view_x + 640 + side * d[draw + 3]);
                EXPECT_EQ(piece.exact_y, 528);
                EXPECT_NEAR(piece.get_scaled_width(), size * unscaled, 1e-3);
                draw += 4;
            }
        }
        for (std::size_t puff = 0; puff < 6; ++puff) {
            EXPECT_EQ(value(*made_now[81 + puff], kEffectsMoveSpeed), 150 + d[draw++]) << puff;
        }
    }
}

// The Eye flashes on the ticks its clock jumps a window (400, 418, 436) to
// its end; a jump past a window skips that flash. A flash is red on frame
// 122 at a fiftieth of an effect.
TEST_F(OmegaEyeTest, TheEyeFlashesOnlyAtItsJumps) {
    eye();
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {1, 39});
    set_global(frames, kGlobalPanDivisor, 1);
    struct Case {
        double before, after;
        int flashes;
    };
    for (const Case& c : {Case{398, 399, 0}, Case{399, 410, 1}, Case{409, 410, 0}, Case{417, 428, 1},
                          Case{435, 446, 1}, Case{445, 446, 0}, Case{449, 450, 0}}) {
        SCOPED_TRACE(c.before);
        blown_at(c.before);
        level_frame::TestSoundBank::reset_channels();
        const std::vector<Sprite*> made_now = step_made(kEffectsList);
        EXPECT_NEAR(w.number(kBlownAway), c.after, 1e-9);
        EXPECT_EQ(flashes(made_now), c.flashes);
        for (const Sprite* e : made_now) {
            if (value(*e, kEffectsResize) != 500) continue;
            EXPECT_EQ(e->get_x(), 5150);
            EXPECT_EQ(e->get_y(), 300);
            EXPECT_EQ(layer_index_of(*e), kLayerBack);
            EXPECT_EQ(e->get_frame(), 122);
            EXPECT_FLOAT_EQ(e->get_scaled_width(), 0.02f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(e->get_scaled_height(), 0.02f * object_type(kEffectsList).height);
            EXPECT_EQ((std::vector<int>{e->blend_color.r, e->blend_color.g, e->blend_color.b}),
                      (std::vector<int>{255, 0, 0}));
        }
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (c.flashes == 1 ? level_frame::Sounds{{39, 1.9, -8}} : level_frame::Sounds{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.flashes, 0.0)) << "asked for at x 0";
    }
}

// The fall starts at 490 with a flash at the Eye, once, heard and shaking
// the view: a spark rising and the growing flash, behind, on Back, both
// red, the spark at 0.15 of an effect and the flash on frame 122 at 0.015.
TEST_F(OmegaEyeTest, TheEyesFallStartsWithOneFlash) {
    Sprite& falling = eye();
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {1, 39});
    blown_at(489);
    level_frame::TestSoundBank::reset_channels();
    set_global(frames, kGlobalPanDivisor, 1);
    const std::vector<Sprite*> made_now = step_made(kEffectsList);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{1, 0.4, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    ASSERT_EQ(made_now.size(), 2u);
    // At the Eye a first step down (40 a second) on, on whole pixels.
    for (const Sprite* e : made_now) {
        EXPECT_EQ(e->get_x(), 5150);
        EXPECT_EQ(e->get_y(), 300);
        EXPECT_EQ(layer_index_of(*e), kLayerBack);
    }
    EXPECT_NEAR(falling.exact_y, 300 + 40 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(falling.get_angle(), 50 * level_frame::kTick, 1e-4) << "turning by 50 a second";
    const Sprite& spark = *made_now[0];
    EXPECT_EQ(spark.get_frame(), 8);
    EXPECT_EQ(value(spark, kEffectsDeath), 100);
    EXPECT_EQ(value(spark, kEffectsMoveDir), -90);
    EXPECT_EQ(value(spark, kEffectsMoveSpeed), 120);
    EXPECT_EQ(value(spark, kEffectsAngle), 300);
    EXPECT_FLOAT_EQ(spark.get_scaled_width(), 0.15f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(spark.get_scaled_height(), 0.15f * object_type(kEffectsList).height);
    const Sprite& flash = *made_now[1];
    EXPECT_EQ(flash.get_frame(), 122);
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.015f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.015f * object_type(kEffectsList).height);
    for (const Sprite* e : made_now) {
        EXPECT_EQ((std::vector<int>{e->blend_color.r, e->blend_color.g, e->blend_color.b}),
                  (std::vector<int>{255, 0, 0}));
    }
    EXPECT_EQ(value(flash, kEffectsResize), 300);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 200);
    set_value(camera(frames), kScrollShake, 0);
    level_frame::TestSoundBank::reset_channels();
    EXPECT_TRUE(step_made(kEffectsList).empty()) << "once";
    EXPECT_TRUE(level_frame::TestSoundBank::heard().empty());
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
}

// The Eye is removed with its clock at 700; "deletion" and "blownaway" wait
// for an Eye.
TEST_F(OmegaEyeTest, TheEyesSignalsWaitForAnEye) {
    w.insert(kDeletion, 0);
    blown_at(100);
    step();
    EXPECT_TRUE(w.has(kDeletion));
    EXPECT_EQ(w.number(kBlownAway), 100);
    level_frame::Followed first(eye());
    step();
    EXPECT_FALSE(w.has(kDeletion));
    EXPECT_FALSE(first.alive(frames));
    frames.process_destroy_queue();

    level_frame::Followed second(eye());
    blown_at(698.5);
    step();
    EXPECT_TRUE(second.alive(frames));
    step();
    EXPECT_FALSE(second.alive(frames));
    EXPECT_FALSE(w.has(kBlownAway));
}

// The shrink into the far background: from 50 to 150 the Eye stands at x
// 5136, at 0.175 of its image's size, its bottom at the top of the view
// (the layer's change snaps it to whole pixels on the first tick only);
// then it drifts.
TEST_F(OmegaEyeTest, TheEyeShrinksIntoTheFarBackground) {
    Sprite& e = eye();
    tint_with(e, Color{1, 2, 3, 255});
    blown_at(60);
    step();
    EXPECT_EQ((std::vector<int>{e.blend_color.r, e.blend_color.g, e.blend_color.b}), (std::vector<int>{255, 255, 255})) << "untinted";
    step();
    EXPECT_EQ(e.get_x(), 5136);
    EXPECT_EQ(layer_index_of(e), kLayerFar);
    EXPECT_FLOAT_EQ(e.get_scaled_width(), 0.175f * e.get_image_width());
    EXPECT_FLOAT_EQ(e.get_scaled_height(), 0.175f * e.get_image_height());
    EXPECT_NEAR(e.exact_y, -e.get_scaled_height(), 1e-6);
    // From 160 to 360 it drifts right and down, turning by 100 a second.
    const double x = e.exact_x;
    const double y = e.exact_y;
    blown_at(200);
    step();
    EXPECT_NEAR(e.exact_x, x + 20 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(e.exact_y, y + 60 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(e.get_angle(), 100 * level_frame::kTick, 1e-4);
}

// With no answer taken up the refusal stretch (20460, 20560) is skipped;
// "partytime" sets the party to "3" where there is one.
// From 300 on the scene's clock: four pieces of debris once, thrown down
// on Back; the pair and the Eye fall until 335, where they land, heard and
// shaking the view, once.
TEST_F(OmegaEyeTest, TheBoatflyDropsDebrisOnceAndThePairAndTheEyeFallAndLand) {
    Sprite& pair = place(kPartList, 0, 100);
    pair.set_animation("Random");
    Sprite& falling = eye();
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {27, 29});
    const double ref_x = reference_object(frames).exact_x;
    w.insert(kCutscene, 300);
    const std::vector<Sprite*> debris = step_made(kEffectsList);
    ASSERT_EQ(debris.size(), 4u);
    const struct {
        double dx, y;
    } spots[] = {{640, -128}, {320, -308}, {960, -608}, {160, -708}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Sprite& d = *debris[i];
        EXPECT_EQ(d.exact_x, ref_x + spots[i].dx);
        EXPECT_EQ(d.exact_y, spots[i].y);
        EXPECT_EQ(layer_index_of(d), kLayerBack);
        EXPECT_TRUE(d.is_animation("Default2"));
        EXPECT_EQ(d.get_frame(), 29);
        EXPECT_EQ(value(d, kEffectsMoveDir), 90);
        EXPECT_EQ(value(d, kEffectsMoveSpeed), 1200);
        EXPECT_EQ(value(d, kEffectsAngle), 500);
    }
    EXPECT_EQ(pair.exact_x, 5576);
    EXPECT_NEAR(pair.exact_y, 100 + 1500 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(falling.exact_y, 300 + 1100 * level_frame::kTick, 1e-9);
    EXPECT_EQ(falling.get_angle(), 270) << "turned to -90";
    EXPECT_TRUE(step_made(kEffectsList).empty()) << "the debris once";

    w.set(kCutscene, 335);
    level_frame::TestSoundBank::reset_channels();
    set_global(frames, kGlobalPanDivisor, 1);
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.6, 0}, {27, 0.5, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "both asked for at x 0";
    EXPECT_EQ(value(camera(frames), kScrollShake), 35);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    EXPECT_EQ(pair.exact_y, 640);
    EXPECT_EQ(falling.exact_y, 480);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_TRUE(level_frame::TestSoundBank::heard().empty()) << "the landing once";
}

TEST_F(OmegaEyeTest, TheRefusalSkipAndTheParty) {
    w.insert(kSkipMark, -1);
    struct Case {
        double answer, clock, after;
    };
    for (const Case& c : {Case{0, 20500, 20560}, Case{0, 20460, 20460}, Case{1, 20500, 20500}, Case{0, 20560, 20560}}) {
        p.remove(kAcceptRoyal);
        p.insert(kAcceptRoyal, c.answer);
        p.remove(kAcceptRoyal2);
        p.insert(kAcceptRoyal2, 0);
        w.remove(kCutscene);
        w.insert(kCutscene, c.clock);
        tick();
        EXPECT_EQ(w.number(kCutscene), c.after) << c.answer << " " << c.clock;
    }
    w.insert(kPartyTime, 0);
    tick();
    EXPECT_FALSE(w.has(kPartyTime));
    EXPECT_FALSE(p.has(kParty));
    p.insert_text(kParty, "");
    w.insert(kPartyTime, 0);
    tick();
    EXPECT_EQ(p.text(kParty), "3");
}

}  // namespace omega_eye_room_test
