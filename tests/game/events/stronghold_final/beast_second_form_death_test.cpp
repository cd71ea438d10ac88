// The second form's death: its clock going on from where it stood, the
// slump and the swell handing over on the tick their factor reaches 1,
// the burst's goop and leaves to alternate sides, and the leaves that
// drift in afterwards, with or without the burst part.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/scroll.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_second_form_death_test {

class BeastSecondFormDeathTest : public beast_fixture::BeastFixture {
protected:
    BeastSecondFormDeathTest() {
        set_up_second_form(kBeastEnd, kBeastPoseDeath);
        w.set(kWormAnimLerp, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
    }
    // A tick of the second form alone, on its parts; the effects it made.
    std::vector<Sprite*> form_tick() {
        second_form_tick();
        std::vector<Sprite*> effects = made(kEffectsList);
        frames.commit_new_instances();
        return effects;
    }
    // Ticks from that clock until it jumps instead of going on by 1; how
    // many it took (0 when it never did within the limit).
    int ticks_to_jump(double clock, int limit = 100) {
        w.set(kWormAnimAdd, clock);
        for (int n = 1; n <= limit; ++n) {
            const double before = w.number(kWormAnimAdd);
            form_tick();
            if (w.number(kWormAnimAdd) != before + 1) return n;
        }
        return 0;
    }
    bool on_layer(const Sprite& s, int layer) { return s.layer == &frames.layer(layer); }
    static bool is_goop(const Sprite& e) { return e.get_animation_name().rfind("Goop ", 0) == 0; }
};

// The throes go on from the clock the pose found, and the throb stops.
TEST_F(BeastSecondFormDeathTest, TheDeathGoesOnFromTheCurrentClock) {
    w.set(kWormAnimAdd, 300);
    w.set(kAnimGoop, 40);
    form_tick();
    EXPECT_EQ(w.number(kWormAnimAdd), 301);
    EXPECT_EQ(w.number(kAnimGoop), 40);
    Sprite& throb = second_part(kBeastSecondBodyCarrier);
    EXPECT_EQ(throb.blend_color.g, 255);
    EXPECT_FLOAT_EQ(throb.get_scaled_width(), 2.0f * throb.get_image_width());
    const double k = value(second_part(kBeastSecondFirstHand), kRigAngleOffsetK);
    EXPECT_TRUE(k >= -100 && k < -80);
    // From 550 on the throes are over: the slump starts at once.
    w.set(kWormAnimAdd, 560);
    form_tick();
    EXPECT_NEAR(w.number(kWormAnimLerp), 8.0 / 60, 1e-12);
    EXPECT_NEAR(value(second_part(kBeastSecondFirstHand), kRigOffsetX), 64 * 8.0 / 60, 1e-9);
}

// The throes, one draw a part in order, each from a seed that draws the top
// of its range (the draws before it filled by draws of r(1)): the body's
// goal angle r(5) - 2, the turns of the throbbing part and piece 5
// r(20) - 10, the first hand's r(20) - 100, piece 9's 35 + r(20), the
// second hand's r(20) + 80, piece 3's -55 + r(20), the arms' bend r(20) - 10.
// The throbbing part is kept white through them.
TEST_F(BeastSecondFormDeathTest, TheThroesReachTheTopsOfTheirDraws) {
    const struct {
        const char* what;
        double id;  // 0: the arms, read at their highest
        int key;
        int before;
        int spread;
        double top;
    } cases[] = {
        {"body", kBeastBodyPart, kRigGoalAngle, 0, 5, 2},
        {"throbbing part", kBeastSecondBodyCarrier, kRigAngleOffsetK, 1, 20, 9},
        {"piece 5", kBeastSecondPiece5, kRigAngleOffsetK, 2, 20, 9},
        {"first hand", kBeastSecondFirstHand, kRigAngleOffsetK, 3, 20, -81},
        {"piece 9", kBeastSecondPiece9, kRigAngleOffsetK, 4, 20, 54},
        {"second hand", kBeastSecondSecondHand, kRigAngleOffsetK, 5, 20, 99},
        {"piece 3", kBeastSecondPiece3, kRigAngleOffsetK, 6, 20, -36},
        {"arms", 0, kRigAngleOffsetL, 7, 20, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level_frame::Draws draws(static_cast<std::size_t>(c.before), {1, 0});
        draws.push_back({c.spread, c.spread - 1});
        random_seed = level_frame::seed_for(draws);
        w.set(kWormAnimAdd, 300);
        form_tick();
        if (c.id != 0) {
            EXPECT_EQ(value(second_part(c.id), c.key), c.top);
            continue;
        }
        double highest = -1000;
        for (Sprite* p : parts_of_form(kBeastSecondForm)) {
            if (value(*p, kRigPartNumber) >= kBeastSecondArmFirst) highest = std::max(highest, value(*p, c.key));
        }
        EXPECT_EQ(highest, c.top);
    }
    // Through the throes the throbbing part is washed white.
    second_part(kBeastSecondBodyCarrier).blend_color = Color{255, 0, 0, 255};
    w.set(kWormAnimAdd, 300);
    form_tick();
    EXPECT_EQ(second_part(kBeastSecondBodyCarrier).blend_color, Color::white());
}

// The slump and the swell each end on the tick their factor reaches 1:
// the clock jumps and the factor starts again from 0, the throbbing part
// slumped (frame 12) after the one and burst (frame 13) after the other.
TEST_F(BeastSecondFormDeathTest, TheSlumpAndTheSwellEndWhenTheirFactorIsOne) {
    const struct {
        double from;
        int ticks;
        double jumped_to;
        int frame;
    } cases[] = {{560, 8, 600, 12}, {720, 9, 900, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        w.set(kWormAnimLerp, 0);
        EXPECT_EQ(ticks_to_jump(c.from), c.ticks);
        EXPECT_EQ(w.number(kWormAnimAdd), c.jumped_to);
        EXPECT_EQ(w.number(kWormAnimLerp), 0);
        EXPECT_EQ(second_part(kBeastSecondBodyCarrier).get_frame(), c.frame);
        if (c.frame == 12) {
            EXPECT_EQ(second_part(kBeastSecondBodyCarrier).layer->front(), &second_part(kBeastSecondBodyCarrier))
                << "slumping over the rest of the form";
        }
    }
}

// The quiver's sound plays once, however long its window lasts.
TEST_F(BeastSecondFormDeathTest, TheQuiverSoundsOnce) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {115});
    w.set(kWormAnimAdd, 599);
    int plays = 0;
    for (int n = 0; n < 12; ++n) {
        level_frame::TestSoundBank::reset_channels();
        form_tick();
        const level_frame::TestSoundBank::Heard heard = level_frame::TestSoundBank::heard(115);
        if (heard.sound == 0) continue;
        EXPECT_EQ(heard, (level_frame::TestSoundBank::Heard{115, 1, -2}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (std::vector<double>{sound_pan(frames, reference_object(frames).get_x() + 0.55 * 1280)}))
            << "from 0.55 of the play width right of the reference point";
        ++plays;
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 2);
}

// The burst: fifteen chunks of goop thrown at -1200 from 800 to sides -1,
// 1, ... -1, then fifteen leaves ("Default3" at frame 9) to sides 1, -1,
// ... 1, two full-screen flashes, the slow motion and the shake, with
// sounds 112 at 0.6 and 0.9, -1 dB and 54 at 0.8, -6 dB and 0.25, -7 dB.
TEST_F(BeastSecondFormDeathTest, TheBurstThrowsGoopAndLeavesToAlternateSides) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {54, 112});
    w.set(kWormAnimAdd, 800);
    w.set(kWormAnimLerp, 0.99);
    second_part(kBeastSecondBodyCarrier).set_x(900);  // off x 0, where a sound is never panned
    const std::vector<Sprite*> made_now = form_tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (level_frame::Sounds{{112, 0.6, -1}, {112, 0.9, -1}, {54, 0.8, -6}, {54, 0.25, -7}}));
    EXPECT_EQ(w.number(kWormAnimAdd), 900);
    const Sprite& throb = second_part(kBeastSecondBodyCarrier);
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, throb.get_x()), sound_pan(frames, throb.get_x()), 0, 0}))
        << "the 112s from the bursting body, the 54s unpanned";
    std::vector<Sprite*> chunks;
    std::vector<Sprite*> leaves;
    // Two flashes over the view from the HUD's layer's origin, frame 23
    // at 1280 by 720: one gone after 2 s, one at half opacity fading by 50.
    std::vector<double> flashes;  // x, y, frame, width, height, death, opacity, fade, alpha of each
    for (Sprite* e : made_now) {
        if (is_goop(*e)) chunks.push_back(e);
        if (value(*e, kEffectsType) == kBeastLeafEffect) leaves.push_back(e);
        if (on_layer(*e, kLayerHud) && value(*e, kEffectsType) == kEffectViewOverlay) {
            flashes.insert(flashes.end(), {e->exact_x, e->exact_y, static_cast<double>(e->get_frame()),
                                           e->get_scaled_width(), e->get_scaled_height(), value(*e, kEffectsDeath),
                                           value(*e, kEffectsOpacity), value(*e, kEffectsSubOpacity),
                                           static_cast<double>(e->blend_color.a)});
        }
    }
    ASSERT_EQ(chunks.size(), 15u);
    ASSERT_EQ(leaves.size(), 15u);
    EXPECT_EQ(flashes, (std::vector<double>{0, 0, 23, 1280, 720, 2, 100, 0, 255, 0, 0, 23, 1280, 720, 0, 50, 50, 127}));
    for (std::size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        const double side = i % 2 == 0 ? -1 : 1;
        EXPECT_EQ(value(*chunks[i], kEffectsMoveDir) * side > 0, true);
        EXPECT_TRUE(on_layer(*chunks[i], kLayerFront));
        EXPECT_EQ(value(*chunks[i], kEffectsMoveSpeed), -1200);
        EXPECT_EQ(value(*chunks[i], kEffectsOpacity), 800);
        // A leaf of side 1 flies at 90 or less, one of side -1 at 90 or more.
        const double dir = value(*leaves[i], kEffectsMoveDir);
        EXPECT_TRUE(i % 2 == 0 ? dir <= 90 : dir >= 90);
        // Both from the burst part; a leaf slowing by 400, on the front layer.
        for (const Sprite* e : {chunks[i], leaves[i]}) {
            EXPECT_EQ(e->get_x(), throb.get_x());
            EXPECT_EQ(e->get_y(), throb.get_y());
        }
        EXPECT_EQ(value(*leaves[i], kEffectsSlowDown), 400);
        EXPECT_EQ(leaves[i]->get_animation_name(), "Default3");
        EXPECT_EQ(leaves[i]->get_frame(), 9);
        EXPECT_TRUE(on_layer(*leaves[i], kLayerFront));
    }
    EXPECT_EQ(global(frames, kGlobalCounter), 1);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 50);
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
}

// The burst's throws reach the tops of their draws, each row from a seed
// that draws one range's top after fillers of r(1): the first chunk (side
// -1) thrown at -(100 + r(100)) with gravity -300 - r(750), four draws a
// chunk; the first leaf (side 1) at 90 - r(180), speed 300 + r(300), turn
// r(360), after the fifteen chunks.
TEST_F(BeastSecondFormDeathTest, TheBurstsThrowsReachTheTopsOfTheirDraws) {
    const struct {
        const char* what;
        int before;
        std::pair<int, int> top_draw;
        bool leaf;
        int key;
        double top;
    } cases[] = {
        {"chunk's direction", 1, {100, 99}, false, kEffectsMoveDir, -199},
        {"chunk's gravity", 3, {750, 749}, false, kEffectsGravity, -1049},
        {"leaf's direction", 60, {180, 179}, true, kEffectsMoveDir, -89},
        {"leaf's speed", 61, {300, 299}, true, kEffectsMoveSpeed, 599},
        {"leaf's turn", 62, {360, 359}, true, kEffectsVariable3, 359},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.set(kWormAnimAdd, 800);
        w.set(kWormAnimLerp, 0.99);
        level_frame::Draws draws(static_cast<std::size_t>(c.before), {1, 0});
        draws.push_back(c.top_draw);
        random_seed = level_frame::seed_for(draws);
        const Sprite* first = nullptr;
        for (Sprite* e : form_tick()) {
            const bool leaf = value(*e, kEffectsType) == kBeastLeafEffect;
            if (first == nullptr && (c.leaf ? leaf : is_goop(*e))) first = e;
        }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(value(*first, c.key), c.top);
    }
}

// After the burst, each tick's leaves and drip reach the tops of their
// draws, each row from a seed that draws one range's top (or two) after
// draws it leaves alone: the leaf from the top drifts at 175 + r(150),
// animates at 10 + r(5) and comes in r(1280) across the view; the one
// from the right likewise, r(720) down; the drop drips from the burst
// part at 300 + r(300), 56 above it and r(80) below that, 48 left of it
// and r(97) right of that, on Front, straight down.
TEST_F(BeastSecondFormDeathTest, TheLeavesAndTheDripAfterTheBurstReachTheTopsOfTheirDraws) {
    using level_frame::kAnyDraw;
    enum class Read { kX, kY, kMoveSpeed, kAnimSpeed };
    const level_frame::Draws kLeaves = {{150, kAnyDraw}, {5, kAnyDraw}, {1280, kAnyDraw},
                                        {150, kAnyDraw}, {5, kAnyDraw}, {720, kAnyDraw}};
    const struct {
        const char* what;
        std::size_t made;  // its place among the tick's effects
        level_frame::Draws draws;
        Read read;
        double top;  // from the view for a leaf, from the burst part for the drop
    } cases[] = {
        {"top leaf's animation", 0, {{150, kAnyDraw}, {5, 4}}, Read::kAnimSpeed, 14},
        {"top leaf's place", 0, {{150, kAnyDraw}, {5, kAnyDraw}, {1280, 1279}}, Read::kX, 1279},
        {"right leaf's speed", 1, {{150, kAnyDraw}, {5, kAnyDraw}, {1280, kAnyDraw}, {150, 149}}, Read::kMoveSpeed,
         324},
        {"right leaf's animation", 1, {{150, kAnyDraw}, {5, kAnyDraw}, {1280, kAnyDraw}, {150, kAnyDraw}, {5, 4}},
         Read::kAnimSpeed, 14},
        {"right leaf's place", 1,
         {{150, kAnyDraw}, {5, kAnyDraw}, {1280, kAnyDraw}, {150, kAnyDraw}, {5, kAnyDraw}, {720, 719}}, Read::kY, 719},
        {"drop's speed", 2, {{300, 299}}, Read::kMoveSpeed, 599},
        {"drop's height", 2, {{300, kAnyDraw}, {80, 79}}, Read::kY, -56 + 79},
        {"drop's place across", 2, {{300, kAnyDraw}, {80, kAnyDraw}, {97, 96}}, Read::kX, -48 + 96},
    };
    const Sprite& view = reference_object(frames);
    const Sprite& throb = second_part(kBeastSecondBodyCarrier);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.set(kWormAnimAdd, 1099);
        w.set(kWormAnimLerp, 1);
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        level_frame::Draws draws = c.draws;
        // A drop's draws follow both leaves'.
        if (c.made == 2) draws.insert(draws.begin(), kLeaves.begin(), kLeaves.end());
        random_seed = level_frame::seed_for(draws);
        const std::vector<Sprite*> made_now = form_tick();
        ASSERT_EQ(made_now.size(), 3u);
        const Sprite& e = *made_now[c.made];
        EXPECT_EQ(layer_index_of(e), c.made == 2 ? kLayerFront : kLayerCollisions);
        EXPECT_EQ(value(e, kEffectsMoveDir), c.made == 2 ? 90 : 135);
        const double from_x = c.made == 2 ? throb.get_x() : view.get_x();
        const double from_y = c.made == 2 ? throb.get_y() : view.get_y();
        switch (c.read) {
            case Read::kX: EXPECT_EQ(e.get_x(), from_x + c.top); break;
            case Read::kY: EXPECT_EQ(e.get_y(), from_y + c.top); break;
            case Read::kMoveSpeed: EXPECT_EQ(value(e, kEffectsMoveSpeed), c.top); break;
            case Read::kAnimSpeed: EXPECT_EQ(e.speed, c.top); break;
        }
    }
}

// Without the throbbing part there is no swell and no burst: the factor
// stays at 1, the clock goes past 900 by itself, and the leaves still
// start at 1100, without the goop dripping from the burst part.
TEST_F(BeastSecondFormDeathTest, WithoutTheThrobbingPartTheLeavesStillCome) {
    const struct {
        const char* name;
        bool throb_part;
        std::size_t first_effects;
    } cases[] = {{"with", true, 3}, {"without", false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.throb_part) set_value(second_part(kBeastSecondBodyCarrier), kRigPartNumber, 0);
        w.set(kWormAnimAdd, 905);
        w.set(kWormAnimLerp, 1);
        while (w.number(kWormAnimAdd) < 1099) EXPECT_TRUE(form_tick().empty());
        EXPECT_EQ(w.number(kWormAnimLerp), 1);
        // The leaf from the top draws its speed 175 + r(150) first: its top.
        random_seed = level_frame::seed_for({{150, 149}});
        const std::vector<Sprite*> first = form_tick();
        EXPECT_EQ(first.size(), c.first_effects);
        std::vector<Sprite*> whiteleaves;
        for (Sprite* e : first) {
            if (on_layer(*e, kLayerCollisions)) whiteleaves.push_back(e);
        }
        ASSERT_EQ(whiteleaves.size(), 2u) << "one from the top, one from the right";
        const Sprite& view = reference_object(frames);
        EXPECT_EQ(whiteleaves[0]->get_y(), view.get_y() - 16) << "from above the view";
        EXPECT_EQ(whiteleaves[1]->get_x(), view.get_x() + 1280 + 16) << "from beyond its right";
        EXPECT_EQ(value(*whiteleaves[0], kEffectsMoveSpeed), 175 + 149);
        for (const Sprite* e : whiteleaves) {
            EXPECT_EQ(value(*e, kEffectsMoveDir), 135);
            EXPECT_EQ(e->get_animation_name(), "Whiteleaf");
        }
    }
    // Without it from the start of the swell: the clock goes on past 900.
    w.set(kWormAnimLerp, 0);
    w.set(kWormAnimAdd, 890);
    for (int n = 0; n < 20; ++n) form_tick();
    EXPECT_EQ(w.number(kWormAnimAdd), 910);
    EXPECT_EQ(w.number(kWormAnimLerp), 1);
}

}  // namespace beast_second_form_death_test
