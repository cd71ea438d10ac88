// The beast fight's effects: the strings' countdown, warning, firing,
// trail, end and hit boxes; the strands' sway and size; the leaves' cull
// and fall; and the lightning with its wait for a storm sky piece.
#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_effects_test {

constexpr double kViewX = 1000;
constexpr double kViewY = 200;

class BeastEffectsTest : public beast_fixture::BeastFixture {
protected:
    BeastEffectsTest() {
        reference_object(frames).set_position(kViewX, kViewY);
        frames.commit_new_instances();
    }
    // A string anchored at (x, y), pointing at `angle`, its countdown at
    // `countdown`, counting down and dealing no hit box until it fires.
    Sprite& string_at(double x, double y, float angle, double countdown) {
        Sprite& s = effect_of_type(kBeastSpikeEffect, static_cast<int>(x), static_cast<int>(y));
        s.set_animation("Default3");
        s.set_angle(angle);
        set_value(s, kEffectsX, x);
        set_value(s, kEffectsY, y);
        set_value(s, kEffectsVariable2, countdown);
        set_value(s, kEffectsVariable4, 1);
        set_value(s, kEffectsVariable7, 1);
        return s;
    }
    // One tick of the effects; answers the effects it made.
    std::vector<Sprite*> effects_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        update_beast_fight_effects(frames);
        std::vector<Sprite*> made_now = made(kEffectsList);
        frames.commit_new_instances();
        return made_now;
    }
    std::vector<Sprite*> string_hits() { return player_hits(10); }
    double shake() { return value(camera(frames), kScrollShake); }
};

// Only "variable4" 1 counts down; an unfired string grows out to 180
// pixels from its anchor, opposite its angle, and stays there.
TEST_F(BeastEffectsTest, AStringCountsDownOnlyWhenAskedAndGrowsOppositeItsAngle) {
    for (double counting : {1.0, 0.0, 2.0}) {
        SCOPED_TRACE(counting);
        set_value(camera(frames), kScrollShake, 0);
        Sprite& s = string_at(1500, 300, 0, 30);
        set_value(s, kEffectsVariable4, counting);
        effects_tick();
        EXPECT_EQ(s.get_x(), 1500 - 30) << "a sixth of the way out after one tick";
        EXPECT_EQ(s.get_y(), 300);
        for (int i = 0; i < 9; ++i) effects_tick();
        EXPECT_EQ(value(s, kEffectsVariable), 1) << "the extension caps at 1";
        EXPECT_EQ(s.get_x(), 1500 - 180);
        for (int i = 0; i < 25; ++i) effects_tick();
        if (counting == 1) {
            EXPECT_LE(value(s, kEffectsVariable2), 0);
            EXPECT_EQ(value(s, kEffectsVariable3), 1) << "it fired";
        } else {
            EXPECT_EQ(value(s, kEffectsVariable2), 30);
            EXPECT_EQ(value(s, kEffectsVariable3), 0) << "it never fires";
            EXPECT_EQ(s.get_x(), 1500 - 180);
            EXPECT_EQ(shake(), 0);
        }
        s.destroy();
        frames.commit_new_instances();
    }
}

// The warning: white and flickering harder from a countdown of 40; red
// only with "variable5" 1 and a countdown in (34, 40]; alpha kept. A
// string flickers round twice its image, its width by 3 - r(7) and its
// height by 2 - r(5), then in the warning both by 10 - r(21): here from
// seeds at the tops of the draws that size it.
TEST_F(BeastEffectsTest, AWarningStringIsRedOnlyInItsWindow) {
    const Color grey{90, 90, 90, 200};
    const struct {
        double countdown;  // after this tick's count
        double red_warning;
        Color colour;
    } cases[] = {
        {41, 1, grey},
        {40, 1, {255, 0, 0, 200}},
        {35, 1, {255, 0, 0, 200}},
        {34, 1, {255, 255, 255, 200}},
        {40, 0, {255, 255, 255, 200}},
        {1, 0, {255, 255, 255, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countdown);
        Sprite& s = string_at(500, 300, 0, c.countdown + 1);
        set_value(s, kEffectsVariable5, c.red_warning);
        s.blend_color = grey;
        const bool warned = c.countdown <= 40;
        random_seed = level_frame::seed_for(warned ? level_frame::draws_after(2, {{21, 20}, {21, 20}})
                                                   : level_frame::Draws{{7, 6}, {5, 4}});
        effects_tick();
        EXPECT_NEAR(value(s, kEffectsVariable2), c.countdown, 1e-9);
        EXPECT_EQ(s.blend_color.r, c.colour.r);
        EXPECT_EQ(s.blend_color.g, c.colour.g);
        EXPECT_EQ(s.blend_color.b, c.colour.b);
        EXPECT_EQ(s.blend_color.a, 200);
        EXPECT_EQ(s.get_scaled_width(), 2.0 * s.get_image_width() - (warned ? 10 : 3));
        EXPECT_EQ(s.get_scaled_height(), 2.0 * s.get_image_height() - (warned ? 10 : 2));
        s.destroy();
        frames.commit_new_instances();
        frames.process_destroy_queue();  // so that the next row's string draws alone
    }
}

// Firing: the string flies at 2000 pixels a second opposite its angle,
// shakes the camera and plays sound 109 once, leaves a trail on its firing
// tick (its trail clock at 1) and then on every third tick, and has a hit box under it on every tick
// from then on (none before, its "variable7" being 1).
TEST_F(BeastEffectsTest, AFiredStringFliesShakesOnceTrailsAndHurts) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {109});
    Sprite& s = string_at(1500, 900, 90, 3);
    set_value(s, kEffectsVariable6, 0);
    effects_tick();
    effects_tick();
    EXPECT_TRUE(string_hits().empty()) << "no hit box while variable7 is 1";
    EXPECT_EQ(s.get_y(), 900 - 180 * 2 / 6) << "held above its anchor, opposite an angle of 90";
    const int held_y = s.get_y();

    std::vector<int> trails_at;
    for (int tick = 1; tick <= 9; ++tick) {
        SCOPED_TRACE(tick);
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        for (Sprite* hit : string_hits()) hit->destroy();
        const int y_before = s.get_y();
        const std::vector<Sprite*> made_now = effects_tick();
        EXPECT_EQ(shake(), tick == 1 ? 6 : 0);
        EXPECT_EQ(level_frame::TestSoundBank::heard(109),
                  (tick == 1 ? level_frame::TestSoundBank::Heard{109, 2, -4} : level_frame::TestSoundBank::Heard{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (tick == 1 ? std::vector<double>{sound_pan(frames, 1500)} : std::vector<double>{}))
            << "from the string";
        if (tick == 1) {
            EXPECT_EQ(y_before, held_y);
        }
        EXPECT_NEAR(s.get_y(), y_before - 2000.0 / 60, 1);
        EXPECT_EQ(s.get_x(), 1500);
        for (const Sprite* e : made_now) {
            if (e->get_animation_name() != "Default3" || layer_index_of(*e) != kLayerBack) continue;
            trails_at.push_back(tick);
            // Where the string is once it moved, at its angle, red, fading.
            EXPECT_EQ(e->get_x(), s.get_x());
            EXPECT_EQ(e->get_y(), s.get_y());
            EXPECT_EQ(e->get_angle(), s.get_angle());
            EXPECT_EQ(e->get_frame(), 7);
            EXPECT_EQ(e->blend_color.r, 255);
            EXPECT_EQ(e->blend_color.g, 0);
            EXPECT_EQ(e->blend_color.b, 0);
            EXPECT_EQ(value(*e, kEffectsSubOpacity), 800);
        }
        const std::vector<Sprite*> hits = string_hits();
        ASSERT_EQ(hits.size(), 1u) << "one hit box each tick";
        const Sprite& hit = *hits[0];
        EXPECT_EQ(hit.get_x(), s.get_x());
        EXPECT_EQ(hit.get_y(), s.get_y());
        EXPECT_EQ(hit.get_angle(), s.get_angle());
        EXPECT_NEAR(hit.get_scaled_width(), 0.8 * s.get_scaled_width(), 1);
        EXPECT_NEAR(hit.get_scaled_height(), 0.7 * s.get_scaled_height(), 1);
        EXPECT_EQ(value(hit, kRandomsType), kHitBoxType);
    }
    EXPECT_EQ(trails_at, (std::vector<int>{1, 3, 6, 9}));
}

// A fired string goes only past the view's left or top edge, by its image
// width; one flying right or down stays however far it goes.
TEST_F(BeastEffectsTest, AFiredStringEndsOnlyPastTheLeftOrTopEdge) {
    const struct {
        float angle;
        bool ends;
    } cases[] = {{0, true}, {90, true}, {180, false}, {270, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        Sprite& s = string_at(kViewX + 300, kViewY + 300, c.angle, 0);
        const double margin = s.get_image_width();
        bool ended = false;
        for (int tick = 0; tick < 60 && !ended; ++tick) {
            effects_tick();
            ended = is_destroyed(s);
            const bool past = s.get_x() < kViewX - margin || s.get_y() < kViewY - margin;
            EXPECT_EQ(ended, past) << "tick " << tick;
        }
        EXPECT_EQ(ended, c.ends);
        if (!ended) s.destroy();
        frames.commit_new_instances();
    }
}

// Strands grow in, sway by 3 degrees and are sized by growth and width
// factor; their phase wraps past 360 and "cutscenemade" is cleared.
TEST_F(BeastEffectsTest, StrandsSwayGrowAndAreSized) {
    Sprite& young = effect_of_type(kBeastTreeEffect);
    set_value(young, kEffectsVariable3, -1);
    set_value(young, kEffectsCutsceneMade, 1);
    Sprite& grown = effect_of_type(kBeastTreeEffect);
    set_value(grown, kEffectsVariable, 0.99);
    set_value(grown, kEffectsVariable2, 359);
    set_value(grown, kEffectsVariable3, 2);
    effects_tick();
    EXPECT_EQ(value(young, kEffectsCutsceneMade), 0);
    EXPECT_NEAR(value(young, kEffectsVariable), 0.05, 1e-9);
    EXPECT_NEAR(value(young, kEffectsVariable2), 1.5, 1e-9);
    EXPECT_NEAR(young.get_angle(), 3 * std::sin(1.5 * M_PI / 180), 1e-4);
    EXPECT_NEAR(young.get_scaled_width(), -2 * young.get_image_width() * 0.05, 0.01) << "mirrored";
    EXPECT_NEAR(young.get_scaled_height(), 2 * young.get_image_height() * 0.05, 0.01);
    EXPECT_EQ(value(grown, kEffectsVariable), 1);
    EXPECT_NEAR(value(grown, kEffectsVariable2), 0.5, 1e-9);
    EXPECT_NEAR(grown.get_scaled_width(), 4 * grown.get_image_width(), 0.01);
    EXPECT_NEAR(grown.get_scaled_height(), 2 * grown.get_image_height(), 0.01);
}

// "Whiteleaf" leaves go 16 pixels past the view's left or below its
// bottom; falling leaves go below the bottom too.
TEST_F(BeastEffectsTest, LeavesAreCulledPastTheirEdges) {
    const double bottom = kViewY + 16 + view_height(frames);
    const struct {
        bool white;
        double x, y;
        bool culled;
    } cases[] = {
        {true, kViewX - 17, kViewY, true},  {true, kViewX - 16, kViewY, false}, {true, kViewX, bottom, true},
        {true, kViewX, bottom - 1, false},  {false, kViewX - 500, kViewY, false}, {false, kViewX, bottom, true},
        {false, kViewX, bottom - 1, false},
    };
    std::vector<Sprite*> leaves;
    for (const auto& c : cases) {
        Sprite& leaf = effect_of_type(c.white ? 0 : kBeastLeafEffect, static_cast<int>(c.x), static_cast<int>(c.y));
        if (c.white) leaf.set_animation("Whiteleaf");
        set_value(leaf, kEffectsMoveSpeed, 50);
        leaves.push_back(&leaf);
    }
    effects_tick();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(is_destroyed(*leaves[i]), cases[i].culled);
    }
}

// A falling leaf sways by 10 degrees; once still and not yet falling it
// starts its fall at 135 degrees with a limit of 100 to 349, and speeds up
// by 80 pixels a second, each second, until it passes its limit.
TEST_F(BeastEffectsTest, AFallingLeafStartsAndSpeedsUpToItsLimit) {
    Sprite& leaf = effect_of_type(kBeastLeafEffect, static_cast<int>(kViewX), static_cast<int>(kViewY));
    set_value(leaf, kEffectsSlowDown, 5);
    set_value(leaf, kEffectsVariable3, 84);
    // Its limit drawn at the top of 100 + r(250).
    random_seed = level_frame::seed_for({{250, 249}});
    effects_tick();
    EXPECT_NEAR(leaf.get_angle(), 10, 1e-4);
    EXPECT_EQ(value(leaf, kEffectsVariable), 1);
    EXPECT_EQ(value(leaf, kEffectsVariable2), 349);
    EXPECT_EQ(value(leaf, kEffectsMoveDir), 135);
    EXPECT_EQ(value(leaf, kEffectsSlowDown), 0);
    EXPECT_NEAR(value(leaf, kEffectsMoveSpeed), 80.0 / 60, 1e-9);
    set_value(leaf, kEffectsMoveDir, 0);
    set_value(leaf, kEffectsMoveSpeed, 0);
    effects_tick();
    EXPECT_EQ(value(leaf, kEffectsMoveDir), 0) << "the fall starts once";
    EXPECT_EQ(value(leaf, kEffectsVariable2), 349);
    set_value(leaf, kEffectsMoveSpeed, 348.5);
    effects_tick();
    EXPECT_NEAR(value(leaf, kEffectsMoveSpeed), 348.5 + 80.0 / 60, 1e-9);
    effects_tick();
    EXPECT_NEAR(value(leaf, kEffectsMoveSpeed), 348.5 + 80.0 / 60, 1e-9) << "past its limit";
}

// The lightning waits, however far "thundar" falls, while no storm sky
// piece stands; then it draws its next wait, a bolt mirrored at random and
// a flash, both just in front of the furthest-back storm sky piece.
TEST_F(BeastEffectsTest, ThunderWaitsForAStormSkyAndStrikesInFrontOfTheFurthestBack) {
    Sprite& other = place(kObject182List, 0, 0, kLayerFar);
    other.move_to_back();
    Sprite& front_sky = place(kObject182List, 0, 0, kLayerFar);
    w.insert(kThundar, -7);
    set_value(front_sky, kObject182Role, 2);
    strike_thunder(frames);
    EXPECT_EQ(w.number(kThundar), -7);
    EXPECT_TRUE(made(kEffectsList).empty());

    set_value(front_sky, kObject182Role, kObject182StormSky);
    Sprite& back_sky = place(kObject182List, 0, 0, kLayerFar);
    set_value(back_sky, kObject182Role, kObject182StormSky);
    back_sky.move_to_back();
    set_global(frames, kGlobalPlayWidth, 512);
    random_seed = level_frame::seed_for({{500, 37}, {512 - 256, 200}, {2, 0}});
    strike_thunder(frames);
    EXPECT_EQ(w.number(kThundar), 137);
    const std::vector<Sprite*> made_now = made(kEffectsList);
    ASSERT_EQ(made_now.size(), 2u);
    const Sprite& bolt = *made_now[0];
    const Sprite& flash = *made_now[1];
    EXPECT_EQ(bolt.get_x(), 128 + 200);
    EXPECT_EQ(bolt.get_y(), kViewY + 64);
    EXPECT_EQ(bolt.get_animation_name(), "Default3");
    EXPECT_EQ(bolt.get_frame(), 11);
    EXPECT_EQ(bolt.get_scaled_width(), -2 * bolt.get_image_width()) << "mirrored on a draw of 0";
    EXPECT_EQ(value(bolt, kEffectsOpacity), 120);
    EXPECT_EQ(value(bolt, kEffectsSubOpacity), 240);
    EXPECT_EQ(flash.get_x(), kViewX);
    EXPECT_EQ(flash.get_y(), kViewY);
    EXPECT_EQ(value(flash, kEffectsType), kEffectViewOverlay);
    EXPECT_EQ(flash.get_frame(), 23) << "the white frame";
    EXPECT_EQ(flash.get_scaled_width(), 1280);
    EXPECT_EQ(flash.get_scaled_height(), 720);
    EXPECT_EQ(value(flash, kEffectsDeath), 2.5);
    EXPECT_EQ(flash.blend_color.a, 127);
    // Each went just in front of the back piece, the flash after the bolt.
    EXPECT_EQ(flash.layer, back_sky.layer);
    EXPECT_EQ(flash.get_index_in_layer(), back_sky.get_index_in_layer() + 1);
    EXPECT_EQ(bolt.get_index_in_layer(), back_sky.get_index_in_layer() + 2);

    frames.commit_new_instances();
    w.set(kThundar, 0.5);
    strike_thunder(frames);
    EXPECT_EQ(w.number(kThundar), 0.5) << "not yet run out";
    EXPECT_TRUE(made(kEffectsList).empty());

    // From a seed at the tops of its draws: the wait 100 + r(500), the bolt
    // r(256) from the margin, not mirrored.
    w.set(kThundar, 0);
    random_seed = level_frame::seed_for({{500, 499}, {512 - 256, 255}, {2, 1}});
    strike_thunder(frames);
    EXPECT_EQ(w.number(kThundar), 599);
    const std::vector<Sprite*> second = made(kEffectsList);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->get_x(), 128 + 255);
    EXPECT_EQ(second[0]->get_scaled_width(), 2 * second[0]->get_image_width());
}

}  // namespace beast_effects_test
