#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object214.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"

namespace house_cave_end_test {

class CaveEndTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    CaveEndTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        w.insert(kBaseFxVolume, 9);  // effects are heard
    }
    void tick() { level_frame::logged([&] { run_house_cave_end_room(frames); }); }

    // A panning object, in the panning phase.
    Sprite& panning(double x, double id, double delay = 1000) {
        w.insert(kPanning, 0);
        Sprite& p = place(kObject162List, static_cast<int>(x), 0);
        set_value(p, kObject162Kind, kObject162KindCavePanning);
        set_value(p, kObject162Id, id);
        set_value(p, kObject162PanningDebrisDelay, delay);
        return p;
    }
    Sprite& effect(double type) {
        Sprite& e = place(kEffectsList);
        set_value(e, kEffectsType, type);
        return e;
    }
    std::vector<Sprite*> made_of_type(double type) const {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    Sprite& crack(double place_in_column, double growth = 0) {
        Sprite& c = effect(kEndCrackEffect);
        set_value(c, kEffectsVariable, 1);
        set_value(c, kEffectsVariable2, growth);
        set_value(c, kEffectsVariable6, place_in_column);
        c.set_x(640);
        return c;
    }

    Store w = working(frames);
};

TEST_F(CaveEndTest, EntryBuildsThePanningSetAndLoadsTheScene) {
    level_frame::install_test_content({{kObject162List, level_frame::still_animations({"Default"}, 80)},
                                       {kEffectsList, level_frame::still_animations({"Default"}, 30)}});
    pattern_images::give_own_images({pattern_images::hundred_pixel_image(kObject214List)});
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    const std::vector<Sprite*> props = made(kObject162List);
    ASSERT_EQ(props.size(), 6u);
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_EQ(props[i]->get_x(), 470 * static_cast<int>(i));
        EXPECT_EQ(props[i]->get_y(), 0);
        EXPECT_EQ(value(*props[i], kObject162Kind), kObject162KindCavePanning);
        EXPECT_EQ(value(*props[i], kObject162PanningIndex), static_cast<double>(i));
        EXPECT_EQ(value(*props[i], kObject162PanningDebrisDelay), 1000);
        EXPECT_EQ(props[i]->get_frame(), 71);
        EXPECT_EQ(layer_index_of(*props[i]), kLayerSprites);
    }
    const std::vector<PatternBackdrop*> backdrops = made<PatternBackdrop>(type_list("Object9"));
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_EQ((std::vector<int>{backdrops[0]->get_y(), layer_index_of(*backdrops[0]), backdrops[0]->blend_color.r,
                                backdrops[0]->blend_color.g, backdrops[0]->blend_color.b}),
              (std::vector<int>{720, kLayerFar, 238, 96, 96}))
        << "red, far behind";
    EXPECT_EQ((std::vector<double>{static_cast<double>(backdrops[0]->get_x()), backdrops[0]->pattern_scale_x,
                                   backdrops[0]->pattern_scale_y, static_cast<double>(backdrops[0]->get_width()),
                                   static_cast<double>(backdrops[0]->get_height())}),
              (std::vector<double>{0, 2, 2, global(frames, kGlobalPlayWidth), global(frames, kGlobalPlayHeight)}))
        << "over the whole view, its pattern at twice its size";
    const std::vector<PatternBackdrop*> strips = made<PatternBackdrop>(kObject214List);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(value(*strips[0], kObject214Direction), -1);
    EXPECT_EQ(strips[0]->get_y(), 656);
    EXPECT_EQ(value(*strips[1], kObject214Direction), 1);
    EXPECT_EQ(strips[1]->get_y(), 720 - 192 + 720);
    for (const PatternBackdrop* strip : strips) EXPECT_EQ(layer_index_of(*strip), kLayerFront);
    // Both strips 256 high across the view, their pattern at twice its size
    // and lowered by 192 (92 on the 100-pixel image); the top one upside down.
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const PatternBackdrop& strip = *strips[i];
        EXPECT_EQ((std::vector<double>{static_cast<double>(strip.get_x()), static_cast<double>(strip.get_width()),
                                       static_cast<double>(strip.get_height()), strip.pattern_scale_x,
                                       strip.pattern_scale_y, strip.pattern_offset_x, strip.pattern_offset_y,
                                       strip.pattern_angle}),
                  (std::vector<double>{0, global(frames, kGlobalPlayWidth), 256, 2, 2, 0, 92, i == 0 ? 180.0 : 0.0}))
            << i;
    }
    // The dark shade over the whole view, in front, made before the
    // panning's first tick adds its own.
    const std::vector<Sprite*> shades = made(kEffectsList);
    ASSERT_GE(shades.size(), 1u);
    EXPECT_EQ((std::vector<int>{shades[0]->get_x(), shades[0]->get_y(), layer_index_of(*shades[0]),
                                shades[0]->get_frame(), shades[0]->blend_color.r, shades[0]->blend_color.g,
                                shades[0]->blend_color.b}),
              (std::vector<int>{0, 0, kLayerFront, kEffectsWhiteFrame, 24, 16, 24}));
    EXPECT_EQ(shades[0]->get_scaled_width(), global(frames, kGlobalPlayWidth));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(player_sprite(frames), kRobinOffY), 128);
    EXPECT_NEAR(w.number(kPanning), -400.0 / 60, 1e-9) << "inserted and scrolled in the same tick";
}

// "panning" falls 400 a second and never stays at -256 or below; the
// strips run each their own way and wrap at 256 either side.
TEST_F(CaveEndTest, PanningAndStripsWrap) {
    struct Case {
        double panning;
        double after;
    };
    for (const Case& c : {Case{0, -400.0 / 60}, Case{-250, -250 - 400.0 / 60 + 256}, Case{-249, -249 - 400.0 / 60}}) {
        w.remove(kPanning);
        w.insert(kPanning, c.panning);
        tick();
        EXPECT_NEAR(w.number(kPanning), c.after, 1e-9) << c.panning;
    }

    panning(0, 1);
    auto& top = place<PatternBackdrop>(kObject214List);
    set_value(top, kObject214Direction, -1);
    set_value(top, kObject214Scroll, 250);
    auto& bottom = place<PatternBackdrop>(kObject214List);
    set_value(bottom, kObject214Direction, 1);
    set_value(bottom, kObject214Scroll, -250);
    tick();
    EXPECT_NEAR(value(top, kObject214Scroll), 250 + 800.0 / 60 - 256, 1e-9);
    EXPECT_NEAR(value(bottom, kObject214Scroll), -250 - 800.0 / 60 + 256, 1e-9);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);

    // The objects ride a wave 128 high about 360 below the view's middle
    // (720 down), leaning by 11 - 18 sin(360 phase - 55). A tick of no time
    // leaves each at its own phase: the first at a quarter turn, the second
    // where its lean is the least.
    frame_delta = 0;
    Sprite& crest = panning(0, 2);
    set_value(crest, kObject162PanningPhaseOffset, 0.25);
    Sprite& leaning = panning(0, 3);
    set_value(leaning, kObject162PanningPhaseOffset, 145.0 / 360);
    tick();
    EXPECT_EQ(crest.get_y(), 128 + 360 + 720);
    EXPECT_FLOAT_EQ(leaning.get_angle(), 360 + 11 - 18) << "angles held to 0 to 360";

    // Half a second carries the objects and the falling debris 800 across
    // and brings an object's next piece 30 sixtieths nearer.
    frame_delta = 0.5;
    Sprite& mover = panning(0, 4);
    Sprite& falling = effect(kCaveFallingDebrisEffect);
    falling.set_x(100);
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(mover.exact_x, 800);
    EXPECT_EQ(value(mover, kObject162PanningDebrisDelay), 1000 - 30);
    EXPECT_EQ(falling.exact_x, 100 + 800);
}

// A panning object passing the view's right edge by 470 sparks its fresh
// debris, loses all of it, jumps back 2820 pixels to the front of its layer
// and waits 10 to 79 sixtieths for its next piece; another object's debris
// stays.
TEST_F(CaveEndTest, APanningObjectJumpsBackWithItsDebrisCleared) {
    init_parameter_keys(frames);
    level_frame::TestSoundBank bank;
    bank.add_sound(63);
    Sprite& p = panning(1740, 7);
    Sprite& behind = panning(100, 8);
    Sprite& fresh = effect(kCaveDebrisEffect);
    set_value(fresh, kEffectsVariable, 7);
    set_value(fresh, kEffectsVariable7, -100);
    Sprite& old = effect(kCaveDebrisEffect);
    set_value(old, kEffectsVariable, 7);
    set_value(old, kEffectsVariable5, 1);
    set_value(old, kEffectsVariable7, -100);
    Sprite& others = effect(kCaveDebrisEffect);
    set_value(others, kEffectsVariable, 8);
    set_value(others, kEffectsVariable5, 1);
    set_value(others, kEffectsVariable7, -100);
    frames.commit_new_instances();
    // Its next piece's delay 10 + r(70) from a seed at the top of the draw,
    // after the tick's shake, rumble and blast draws.
    random_seed = level_frame::seed_for(level_frame::draws_after(5, {{70, 69}}));
    tick();
    EXPECT_EQ(p.exact_x, 1767 - 2820);
    EXPECT_EQ(p.layer->front(), &p);
    EXPECT_EQ(value(p, kObject162PanningDebrisDelay), 79);
    EXPECT_TRUE(is_destroyed(fresh));
    EXPECT_TRUE(is_destroyed(old));
    EXPECT_EQ(value(fresh, kEffectsVariable5), 1);
    EXPECT_NE(level_frame::TestSoundBank::channel_of(63), -1) << "the fresh piece sparked";
    const std::vector<Sprite*> sparks = made(kRandomsList);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ((std::vector<double>{sparks[0]->exact_x, sparks[0]->exact_y,
                                   static_cast<double>(layer_index_of(*sparks[0])), value(*sparks[0], kRandomsValue2),
                                   value(*sparks[0], kRandomsValue4), value(*sparks[0], kRandomsValue5)}),
              (std::vector<double>{fresh.exact_x, fresh.exact_y, kLayerFront, 21, 2, 1}))
        << "at the fresh piece on Front";
    EXPECT_FALSE(is_destroyed(others));
    EXPECT_FALSE(is_destroyed(behind));
}

// While the set pans the view shakes at 5 with a pace of r(10), and the
// rumble plays on channel 43 at (50 + r(31)) / 100, -7 dB; each row's seed
// takes one of the two draws to its top. A fresh piece of debris sparks
// with a crack at 0.68, -6 dB.
TEST_F(CaveEndTest, ThePanningShakesAndRumblesAtTheTopsOfItsDraws) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {32, 63});
    const double f = std::nan("");
    panning(0, 1);
    const struct {
        level_frame::Draws draws;
        std::vector<double> want;  // the shake's pace, the rumble's rate
    } cases[] = {
        {{{10, 9}}, {9, f}},
        {level_frame::draws_after(1, {{31, 30}}), {f, 80 / 100.0f}},
    };
    for (const auto& c : cases) {
        level_frame::TestSoundBank::reset_channels();
        frames.frame_time += 1;  // every timer due
        random_seed = level_frame::seed_for(c.draws);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), 5);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(32), 43 - 1);
        EXPECT_EQ(level_frame::TestSoundBank::heard(32).volume_db, -7);
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(32), 0) << "asked for at x 0, unpanned";
        const std::vector<double> got{value(camera(frames), kScrollShakeVel),
                                      level_frame::TestSoundBank::heard(32).rate};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
    }

    level_frame::TestSoundBank::reset_channels();
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    Sprite& fresh = effect(kCaveDebrisEffect);
    set_value(fresh, kEffectsVariable, 1);
    set_value(fresh, kEffectsVariable7, -100);
    fresh.set_x(900);
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(63), (level_frame::TestSoundBank::Heard{63, 0.68, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(63), sound_pan(frames, fresh.get_x()))
        << "from the piece";
}

// Debris circles its own panning object at its radius and sits just in
// front of it; an object whose countdown runs out gets a new piece.
TEST_F(CaveEndTest, DebrisCirclesItsObjectAndANewPieceComesWhenDue) {
    level_frame::install_test_content({{kEffectsList, level_frame::still_animations({"Default", "Default3"}, 50)}});
    Sprite& p = panning(300, 4, 0.5);
    Sprite& piece = effect(kCaveDebrisEffect);
    set_value(piece, kEffectsVariable, 4);
    set_value(piece, kEffectsVariable2, 30);
    set_value(piece, kEffectsVariable3, 100);
    set_value(piece, kEffectsVariable4, 1);
    set_value(piece, kEffectsVariable5, 1);
    set_value(piece, kEffectsVariable7, -100);
    piece.move_to_front();
    frames.commit_new_instances();
    // The new piece's place on its circle, r(360) round and r(128) out,
    // and its turn r(4) quarters from a seed at the tops of the three draws,
    // after the tick's shake, rumble and blast draws.
    random_seed = level_frame::seed_for(level_frame::draws_after(5, {{360, 359}, {128, 127}, {4, 3}}));
    tick();
    const double at = p.get_angle() + 30.0;
    EXPECT_EQ(piece.get_x(), static_cast<int>(std::floor(p.get_x() + 100 * cos_degrees(at) + 0.5)));
    EXPECT_EQ(piece.get_y(), static_cast<int>(std::floor(p.get_y() + 100 * sin_degrees(at) + 0.5)));
    EXPECT_FLOAT_EQ(piece.get_angle(), p.get_angle() + 90.0f);
    EXPECT_EQ(piece.get_index_in_layer(), p.get_index_in_layer() + 1);

    const std::vector<Sprite*> fresh = made_of_type(kCaveDebrisEffect);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(value(*fresh[0], kEffectsVariable), 4);
    EXPECT_TRUE(fresh[0]->is_animation("Default3"));
    EXPECT_EQ(fresh[0]->get_frame(), 28);
    EXPECT_EQ((std::vector<double>{value(*fresh[0], kEffectsVariable2), value(*fresh[0], kEffectsVariable3),
                                   value(*fresh[0], kEffectsVariable4),
                                   static_cast<double>(layer_index_of(*fresh[0]))}),
              (std::vector<double>{359, 127, 3, static_cast<double>(layer_index_of(p))}))
        << "on its object's layer";
    EXPECT_EQ(value(p, kObject162PanningDebrisDelay), 1000);
}

// Each burst throws one piece per type-162 object in the room (the six
// panning objects and the level's own), all from the first bursting piece,
// and lowers its clock by 2.2 for each.
TEST_F(CaveEndTest, ABurstThrowsOnePiecePerObject) {
    level_frame::install_test_content({{kEffectsList, level_frame::still_animations({"Default"}, 50)}});
    for (int i = 0; i < 6; ++i) panning(-1000 + 10 * i, 50 + i);
    Sprite& bursting = effect(kCaveDebrisEffect);
    set_value(bursting, kEffectsVariable, 99);
    set_value(bursting, kEffectsVariable5, 1);
    bursting.set_position(321, 123);
    Sprite& resting = effect(kCaveDebrisEffect);
    set_value(resting, kEffectsVariable, 99);
    set_value(resting, kEffectsVariable5, 1);
    set_value(resting, kEffectsVariable7, -5);
    Sprite& unscaled = place(kEffectsList);
    unscaled.force_frame(44);
    frames.commit_new_instances();
    const int props = frames.list(kObject162List).instance_count();
    ASSERT_GT(props, 6);
    const double f = std::nan("");
    const struct {
        // After the tick's shake, rumble and blast draws.
        level_frame::Draws draws;
        // The first piece's turn r(360), way 80 + r(55) and speed
        // 1000 + r(600); NaN where the seed leaves the draw free.
        std::vector<double> want;
    } cases[] = {
        {level_frame::draws_after(5, {{360, 359}, {55, level_frame::kAnyDraw}, {600, 599}}), {359, f, 1599}},
        {level_frame::draws_after(6, {{55, 54}}), {f, 134, f}},
    };
    for (const auto& c : cases) {
        set_value(bursting, kEffectsVariable7, 0);
        set_value(resting, kEffectsVariable7, -5);
        frames.frame_time += 1;
        random_seed = level_frame::seed_for(c.draws);
        tick();
        EXPECT_NEAR(value(bursting, kEffectsVariable7), 1 - props * 2.2, 1e-9);
        EXPECT_NEAR(value(resting, kEffectsVariable7), -4, 1e-9);
        const std::vector<Sprite*> pieces = made_of_type(kCaveFallingDebrisEffect);
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(props));
        for (const Sprite* piece : pieces) {
            EXPECT_EQ(piece->get_x(), 321);
            EXPECT_EQ(piece->get_y(), 123);
            EXPECT_FLOAT_EQ(piece->get_scaled_width(), 4 * unscaled.get_scaled_width());
            EXPECT_EQ(piece->get_frame(), 44);
            EXPECT_EQ(layer_index_of(*piece), kLayerSprites);
            // Shrinking by 100 from 110 opacity, fading by 200.
            EXPECT_EQ((std::vector<double>{value(*piece, kEffectsResize), value(*piece, kEffectsOpacity),
                                           value(*piece, kEffectsSubOpacity)}),
                      (std::vector<double>{-100, 110, 200}));
        }
        const std::vector<double> got{pieces[0]->get_angle(), value(*pieces[0], kEffectsMoveDir),
                                      value(*pieces[0], kEffectsMoveSpeed)};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        frames.commit_new_instances();
        destroy_where(frames, kEffectsList,
                      [](const Sprite& e) { return value(e, kEffectsType) == kCaveFallingDebrisEffect; });
        frames.commit_new_instances();
    }
}

// While panning, a blast flies from r(view width) across and r(view
// height) down, on the sprites' layer, straight right at 1400 + r(200);
// each row's seed takes some of those draws to their tops, after the
// tick's shake and rumble draws.
TEST_F(CaveEndTest, BlastsFlyFromTheirDrawsAcrossTheView) {
    level_frame::install_test_content(
        {{kEffectsList, level_frame::still_animations({"Default", "Explosion 1", "Explosion 2"}, 1)}});
    panning(-1000, 1);
    const int width = static_cast<int>(global(frames, kGlobalPlayWidth));
    const int height = static_cast<int>(global(frames, kGlobalPlayHeight));
    const double f = std::nan("");
    const struct {
        level_frame::Draws draws;
        // x, y, layer, way, speed; NaN where the seed leaves the draw free.
        std::vector<double> want;
    } cases[] = {
        {level_frame::draws_after(2, {{height, height - 1}, {width, width - 1}}),
         {width - 1.0, height - 1.0, kLayerSprites, 0, f}},
        {level_frame::draws_after(4, {{200, 199}}), {f, f, kLayerSprites, 0, 1599}},
    };
    for (const auto& c : cases) {
        frames.frame_time += 1;
        random_seed = level_frame::seed_for(c.draws);
        tick();
        // The scene's flicker sheet comes in the same tick; the blast is
        // the one that moves.
        std::vector<Sprite*> blasts;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsMoveSpeed) != 0) blasts.push_back(e);
        }
        ASSERT_EQ(blasts.size(), 1u);
        const Sprite& b = *blasts[0];
        const std::vector<double> got{static_cast<double>(b.get_x()), static_cast<double>(b.get_y()),
                                      static_cast<double>(layer_index_of(b)), value(b, kEffectsMoveDir),
                                      value(b, kEffectsMoveSpeed)};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        EXPECT_TRUE(b.is_animation("Explosion 2"));
        frames.commit_new_instances();
    }
}

// "silencing" removes the panning set and starts the column with a crack
// two image heights above the top (global value 0 is 0 then).
TEST_F(CaveEndTest, SilencingEndsThePanningAndStartsTheCracks) {
    w.insert(kPanning, -10);
    w.insert(kSilencing, 0);
    Sprite& p = panning(0, 1);
    Sprite& debris = effect(kCaveDebrisEffect);
    Sprite& falling = effect(kCaveFallingDebrisEffect);
    Sprite& unrelated = effect(7);
    frames.commit_new_instances();
    tick();
    EXPECT_FALSE(w.has(kPanning));
    EXPECT_FALSE(w.has(kSilencing));
    EXPECT_EQ(w.number(kCracks), 0) << "the first crack is made";
    EXPECT_TRUE(w.has(kCracks2));
    for (const FrameObject* o : {static_cast<FrameObject*>(&p), static_cast<FrameObject*>(&debris),
                                 static_cast<FrameObject*>(&falling)}) {
        EXPECT_TRUE(is_destroyed(*o));
    }
    EXPECT_FALSE(is_destroyed(unrelated));
    const std::vector<Sprite*> cracks = made_of_type(kEndCrackEffect);
    ASSERT_EQ(cracks.size(), 1u);
    EXPECT_EQ(value(*cracks[0], kEffectsVariable6), -2 * cracks[0]->get_image_height());
    EXPECT_EQ(cracks[0]->get_x(), 640);
    EXPECT_EQ(cracks[0]->get_y(), 0) << "at the top of the column";
    EXPECT_EQ(cracks[0]->blend_color.a, 0);
}

// A crack that has moved 256 down asks for the next, once; the next starts
// two image heights above the crack farthest from the column's foot; a
// crack 512 down is gone.
TEST_F(CaveEndTest, TheCrackChainStartsFromItsOffset) {
    w.insert(kCracks, 0);
    w.insert(kCracks2, 10);
    Sprite& lower = crack(300, 0.5);
    set_value(lower, kEffectsVariable, -1);
    Sprite& upper = crack(100);
    Sprite& lowest = crack(400);
    set_value(lowest, kEffectsVariable4, 1);
    frames.commit_new_instances();
    const double image_height = lower.get_image_height();
    tick();
    EXPECT_NEAR(value(lower, kEffectsVariable6), 300 + 4000.0 / 60, 1e-9);
    EXPECT_EQ(lower.get_y(), 300 + 720 + 10);
    EXPECT_EQ(value(lower, kEffectsVariable4), 1);
    EXPECT_FLOAT_EQ(lower.get_scaled_width(), static_cast<float>(-2 * image_height * (0.5 + 25.0 / 60)));
    EXPECT_EQ(lower.blend_color.a, static_cast<int>(static_cast<float>((0.5 + 25.0 / 60) * 100) / 100 * 255));
    EXPECT_EQ(value(upper, kEffectsVariable4), 0);
    EXPECT_EQ(w.number(kCracks), 0);
    std::vector<Sprite*> next = made_of_type(kEndCrackEffect);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(value(*next[0], kEffectsVariable6), 400 + 4000.0 / 60 - 2 * image_height, 1e-9)
        << "above the lowest crack, which asked before";
    EXPECT_EQ(next[0]->get_y(), static_cast<int>(400 + 4000.0 / 60)) << "made at the lowest crack's place";

    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(is_destroyed(lowest));
    EXPECT_FALSE(is_destroyed(lower));
    EXPECT_EQ(value(*next[0], kEffectsVariable4), 1);
    EXPECT_EQ(made_of_type(kEndCrackEffect).size(), 1u) << "only the new crack asked";
}

// The crack rumble's rate is drawn as the panning's, (50 + r(31)) / 100,
// after the falling crack's and the fragment's draws; it plays at -12 dB.
TEST_F(CaveEndTest, TheCrackRumbleIsHeardFromHalfToFourFifthsOfItsRate) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {63});
    w.insert(kCracks, 0);
    struct Case {
        int draw;  // of r(31)
        float rate;
    };
    for (const Case& c : {Case{30, 80 / 100.0f}, Case{0, 50 / 100.0f}}) {
        level_frame::TestSoundBank::reset_channels();
        frames.frame_time += 1;  // every timer due
        // The flicker's draw, the falling crack's two, the fragment's three.
        random_seed = level_frame::seed_for(level_frame::draws_after(6, {{31, c.draw}}));
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(63), 43 - 1);
        EXPECT_EQ(level_frame::TestSoundBank::heard(63), (level_frame::TestSoundBank::Heard{63, c.rate, -12}))
            << c.draw;
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(63), 0) << "asked for at x 0, unpanned";
    }
}

// While the cracks run, the flicker sheet is 10 + r(30) opaque; a crack
// falls from r(view width) across and a grey fragment from 256 + r(256)
// either side (r(2)) of the middle, each 64 above the view and enlarged by
// (20 + r(21)) / 10; a crack asked for shows frame 1 + r(2) and faces
// 2 r(2) - 1. Each row's seed takes some of those draws to their tops.
TEST_F(CaveEndTest, CracksAndFragmentsFallByTheirDraws) {
    level_frame::install_test_content({{kEffectsList, level_frame::still_animations({"End Cracks", "Default3"}, 30)}});
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    w.insert(kStopNoise, 0);  // no rumble draw
    const int width = static_cast<int>(global(frames, kGlobalPlayWidth));
    const auto unscaled_width = [&](const char* animation, int frame) {
        Sprite& s = place(kEffectsList);
        s.set_animation(animation);
        s.force_frame(frame);
        const double unscaled = s.get_scaled_width();
        s.destroy();
        return unscaled;
    };
    const double crack_width = unscaled_width("End Cracks", 3);
    const double fragment_width = unscaled_width("Default3", 29);
    const double f = std::nan("");
    const struct {
        level_frame::Draws draws;
        // The sheet's opacity; the crack's x and enlargement; the
        // fragment's x and enlargement; the asked crack's frame and facing.
        // NaN where the seed leaves the draw free.
        std::vector<double> want;
    } cases[] = {
        {{{30, 29}, {width, width - 1}}, {39, width - 1.0, f, f, f, f, f}},
        {level_frame::draws_after(2, {{21, 20}, {256, 255}, {2, 1}}), {f, f, 4, width / 2.0 + 511, f, f, f}},
        {level_frame::draws_after(5, {{21, 20}, {2, 1}, {2, 1}}), {f, f, f, f, 4, 2, 1}},
    };
    for (const auto& c : cases) {
        w.insert(kCracks, 1);
        w.set(kCracks, 1);
        frames.frame_time += 1;
        random_seed = level_frame::seed_for(c.draws);
        tick();
        const std::vector<Sprite*> made_now = made(kEffectsList);
        ASSERT_EQ(made_now.size(), 4u) << "the sheet, the crack, the fragment and the asked crack";
        const Sprite& sheet = *made_now[0];
        const Sprite& falling = *made_now[1];
        const Sprite& fragment = *made_now[2];
        const Sprite& asked = *made_now[3];
        EXPECT_EQ(value(asked, kEffectsType), kEndCrackEffect);
        EXPECT_EQ(layer_index_of(asked), kLayerFront);
        for (const Sprite* piece : {&falling, &fragment}) {
            EXPECT_EQ(piece->get_y(), -64);
            EXPECT_EQ(layer_index_of(*piece), kLayerFront);
            EXPECT_EQ(value(*piece, kEffectsMoveDir), 90);
            EXPECT_EQ(value(*piece, kEffectsMoveSpeed), 4000);
            EXPECT_EQ(value(*piece, kEffectsDeath), 25);
        }
        EXPECT_EQ(sheet.exact_x, reference_object(frames).exact_x);
        EXPECT_EQ(sheet.exact_y, reference_object(frames).exact_y);
        EXPECT_EQ((std::vector<int>{fragment.blend_color.r, fragment.blend_color.g, fragment.blend_color.b}),
                  (std::vector<int>{75, 75, 75}));
        EXPECT_TRUE(falling.is_animation("End Cracks"));
        EXPECT_TRUE(fragment.is_animation("Default3"));
        EXPECT_EQ((std::vector<int>{falling.get_frame(), fragment.get_frame()}), (std::vector<int>{3, 29}));
        const std::vector<double> got{value(sheet, kEffectsOpacity),
                                      static_cast<double>(falling.get_x()),
                                      falling.get_scaled_width() / crack_width,
                                      static_cast<double>(fragment.get_x()),
                                      fragment.get_scaled_width() / fragment_width,
                                      static_cast<double>(asked.get_frame()),
                                      value(asked, kEffectsVariable)};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        destroy_where(frames, kEffectsList, [](const Sprite&) { return true; });
        frames.commit_new_instances();
    }
}

// Every 0.16 s the crack rumble plays on channel 43 unless "stopnoise";
// "goroom" leaves for room 24.
TEST_F(CaveEndTest, TheRumbleStopsForStopnoiseAndGoroomLeaves) {
    level_frame::TestSoundBank bank;
    bank.add_sound(63);
    struct Case {
        bool stop;
        int channel;
    };
    for (const Case& c : {Case{false, 43 - 1}, Case{true, -1}}) {
        level_frame::TestSoundBank::reset_channels();
        w.remove(kStopNoise);
        if (c.stop) w.insert(kStopNoise, 1);
        w.insert(kCracks, 0);
        frames.frame_time += 0.2;
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(63), c.channel) << c.stop;
    }
    w.insert(kGoRoom, 0);
    tick();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,house,24+,1,0,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
}

}  // namespace house_cave_end_test
