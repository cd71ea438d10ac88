// The fury's second encounter: the player's punch and the seeds it counts
// (move 7), the sticks made from the seeds needed on, the glass run that
// stops short of the centre, its texts once per punch, and the prompt's
// reach.
#include <cmath>
#include <limits>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object194.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/fury_hall.h"

namespace fury_seeds_test {

using seen_effects::seen;
using seen_effects::emitter_seen;

using fury_hall::FuryHall;

// The second encounter staged around one fury at (900, 1900). Tests run a single fury routine per
// tick with the boss narrowed in, read what that tick made, then advance the hall. The class stays
// apart from the gtest base so that a test can also build fresh halls in a loop, one per case,
// without counters or sprites carrying over.
class FurySeeds : public FuryHall {
public:
    // kMeSeeds2 at 3 is the count the tests turn on: two seeds send the recovery to 310, the third
    // sends it to 180 and brings the first stick.
    FurySeeds() {
        init_parameter_keys(frames);  // the spawners read the effects' numbers
        working(frames).insert(kSecondFight, 0);
        boss_ = fury(900, 1900);
        for (StoreKey k : {kMeSeeds, kMeNoSeed, kMeSticks, kMeGlass}) set_key(k, 0);
        set_key(kMeSeeds2, 3);
        set_key(kMeTexts, -1);
    }
    // Move 7 run to its end: the player's punch shown at frame 5 on the
    // third tick; returns the ticks it took.
    // What it showed is kept: each effect but the sticks, and each emitter.
    int punch() {
        // The keys and the collected rows are set anew here, but seeds, sticks and texts are not,
        // so repeated calls add up as successive punches of one fight.
        moving(kFuryMovePunched);
        set_key(kMeCenter, 1200);
        shown.clear();
        sparked.clear();
        int t = 0;
        // The cap of 600 ends the loop even if the routine does not leave the move; a return value
        // of 600 then means it did not finish.
        for (; t < 600 && key(kMeMove1) == kFuryMovePunched; ++t) {
            // Forced before the routine runs, so the routine sees frame 5 in this same tick. The
            // seed depends on it: the test that leaves this out counts none.
            if (t == 2) player_sprite->force_frame(5);
            narrow(frames, kNpcList, is_stronghold_boss, [&] { run_fury_move_punched(frames); });
            if (t == 0) {
                EXPECT_TRUE(first_body().is_animation("Fury Hurt"));
                EXPECT_EQ(first_body().get_frame(), 10) << "the fury reeling from its first tick";
                EXPECT_TRUE(player_sprite->is_animation("Punch"));
            }
            // Read before next_tick, while these are still the instances made in this tick. The
            // type is appended as a last column, which is why the expected flash rows end in
            // kEffectViewOverlay or 0.
            for (const Sprite* e : made(kEffectsList)) {
                if (value(*e, kEffectsType) == kFuryPunchEffect) continue;
                shown.push_back(seen(*e));
                shown.back().push_back(value(*e, kEffectsType));
            }
            for (const Sprite* r : made(kRandomsList)) sparked.push_back(emitter_seen(*r));
            next_tick();
        }
        return t;
    }
    std::vector<std::vector<double>> shown, sparked;
    // Live sticks, not just those made this tick, so the result grows over several punches. The
    // six-punch test relies on the order, with the oldest stick first.
    std::vector<Sprite*> sticks() { return live_instances(kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kFuryPunchEffect;
    }); }
    std::vector<double> texts() {
        std::vector<double> lines;
        each_instance(frames, kTextList, [&](Sprite& t) { lines.push_back(value(t, kTextLineId)); });
        return lines;
    }
    // The boss instance holds the values (direction, speed, kNpcX), while animation and frame are
    // read from first_body(). It is made in the constructor and stays the same through the
    // fixture's life.
    Sprite* boss_ = nullptr;
};

class FurySeedsTest : public ::testing::Test, public FurySeeds {};

// Six punches in one hall, so each row builds on the one before it and the rows cannot be
// reordered or run alone.
TEST_F(FurySeedsTest, EachPunchCountsASeedAndReturnsToTheHealOrTheGlassRun) {
    struct Step {
        double seeds_after, move2_after, sticks_after;
        std::size_t stick_count;
    };
    // kMeSticks is not the number of sticks: after the fourth punch it reads 2 while three sticks
    // are live, and the fifth raises it to 3 without making another.
    const Step steps[] = {
        {1, 310, 0, 0}, {2, 310, 0, 0}, {3, 180, 1, 1}, {4, 180, 2, 3}, {5, 180, 3, 3}, {6, 180, 3, 3},
    };
    // Each punch lands with 78 at 0.7, -5 dB and 63 at 0.8, -7 dB, the view
    // washed red behind at 60 fading by 100 and sparks in front 40 above the
    // fury's feet; a burst sounds 112 at 1.35 and 25 at 0.6, -3 dB, flashes
    // red behind there (frame 12, gone after 2 s) and sparks behind.
    using level_frame::TestSoundBank;
    TestSoundBank bank;
    bank.hear(frames, {25, 63, 78, 112});
    // Placed well away from the fury, so the red wash at (300, 1500) can be told from effects that
    // start at the fury's own (900, 1900).
    reference_object(frames).set_position(300, 1500);
    int bursts = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.seeds_after);
        // Clears the channels so that the playing checks below answer for this punch and not for a
        // sound left from the one before.
        TestSoundBank::reset_channels();
        set_value(*player, kMotherDirection, 1);
        punch();
        EXPECT_EQ(value(*boss_, kNpcDirection), -1) << "knocked away from the player";
        EXPECT_TRUE(TestSoundBank::playing({78, 0.7, -5}));
        EXPECT_TRUE(TestSoundBank::playing({63, 0.8, -7}));
        // Which punches burst is not fixed by the table. The 112 sound decides it, and the 25
        // sound, the second flash and the second spark must then agree with it.
        const bool burst = TestSoundBank::playing({112, 1.35, 0});
        EXPECT_EQ(TestSoundBank::playing({25, 0.6, -3}), burst);
        // The 78 centred, the others from the fury.
        EXPECT_EQ(TestSoundBank::pan_of(78), 0);
        for (int n : burst ? std::vector<int>{63, 112, 25} : std::vector<int>{63}) {
            EXPECT_EQ(TestSoundBank::pan_of(n), sound_pan(frames, 900)) << n;
        }
        bursts += burst ? 1 : 0;
        EXPECT_EQ(key(kMeSeeds), s.seeds_after);
        EXPECT_EQ(key(kMeMove1), kFuryMoveRecover);
        EXPECT_EQ(key(kMeMove2), s.move2_after);
        EXPECT_EQ(key(kMeSticks), s.sticks_after);
        EXPECT_EQ(sticks().size(), s.stick_count);
        EXPECT_EQ(key(kMeNoSeed), 1);
        // Compared whole, so both the number of effects and their order count: the view's wash
        // first, then the flash of a burst at y 1900 - 40 = 1860.
        std::vector<std::vector<double>> flashes{
            {300, 1500, kLayerBack, 23, 1280, 720, 60, 100, 0, 255, 0, 0, 153, kEffectViewOverlay}};
        std::vector<std::vector<double>> sparks{{900, 1900 - 40, kLayerFront, 21, 2, 1}};
        if (burst) {
            flashes.push_back({900, 1900 - 40, kLayerBack, 12, 122, 122, 100, 0, 2, 255, 0, 0, 255, 0});
            sparks.push_back({900, 1900 - 40, kLayerBack, 21, 1, 1});
        }
        EXPECT_EQ(shown, flashes);
        EXPECT_EQ(sparked, sparks);
    }
    // Without at least one burst in the six punches, the burst rows above would go unchecked.
    EXPECT_GT(bursts, 0);
    EXPECT_EQ(texts(), (std::vector<double>{3192})) << "the first end's text, once";
    const auto all = sticks();
    ASSERT_EQ(all.size(), 3u);
    for (const Sprite* stick : all) {
        EXPECT_TRUE(stick->is_animation("Default3"));
        EXPECT_EQ(layer_index_of(*stick), kLayerSprites);
        EXPECT_LT(stick->get_index_in_layer(), first_body().get_index_in_layer()) << "behind the body";
    }
    EXPECT_EQ(all[0]->get_frame(), 4) << "the fifth punch settles the first stick";
    EXPECT_EQ(all[1]->get_frame(), 6);
    EXPECT_EQ(value(*all[1], kEffectsVariable4), 20);
    EXPECT_EQ(value(*all[2], kEffectsVariable4), -100);
}

TEST_F(FurySeedsTest, APunchWhoseFrameFiveIsNeverShownCountsNoSeed) {
    // A slower tick carries the timer past 200 without touching it.
    moving(kFuryMovePunched);
    int t = 0;
    for (; t < 600 && key(kMeMove1) == kFuryMovePunched; ++t) {
        // The half keeps whole steps off the mark: 199.5 would be followed by 200.5, so an end
        // that waited for exactly 200 would be missed and the loop would run to its cap.
        if (t == 1) set_key(kMeMove2, 150.5);
        narrow(frames, kNpcList, is_stronghold_boss, [&] { run_fury_move_punched(frames); });
        next_tick();
    }
    EXPECT_EQ(key(kMeSeeds), 0);
    EXPECT_EQ(value(*boss_, kNpcSpeed), 0) << "no knock-back";
    EXPECT_EQ(key(kMeMove2), 310);
    EXPECT_LT(t, 600) << "the move ends";
}

TEST_F(FurySeedsTest, TheGlassRunStopsShortOfTheCentreOnItsSideAndShowsTextsOnlyOnExactCounts) {
    struct Case {
        double fury_x, stop_x;
    };
    // With the centre at 1200 the stop lies 50 short of it on the side the fury comes from: 1150
    // from 600, 1250 from 1800.
    for (const Case c : {Case{600, 1150}, Case{1800, 1250}}) {
        SCOPED_TRACE(c.fury_x);
        FurySeeds f;
        Sprite& b = *f.boss_;
        b.set_position(c.fury_x, 1900);
        // The run is followed through kNpcX, so it has to start out equal to the sprite's
        // position.
        set_value(b, kNpcX, c.fury_x);
        f.moving(kFuryMoveRecover, 185);
        f.set_key(kMeCenter, 1200);
        f.set_key(kMeSeeds, 3);
        f.set_key(kMeTexts, 0);
        // A window strip, drawn behind a later effect until the breach.
        Sprite& strip = *f.make(kObject194List, 1200, 1500, kLayerFront);
        f.make(kEffectsList, 1200, 1500, kLayerFront);
        // Both speeds stay 0 unless their animation is seen during the loop, so the checks for 14
        // and 9 also prove that the run and the punch were shown.
        float run_speed = 0;
        float punch_speed = 0;
        int t = 0;
        for (; t < 300 && f.key(kMeMove2) < 300; ++t) {
            narrow(f.frames, kNpcList, is_stronghold_boss, [&] { start_fury_glass_run(f.frames); });
            if (f.first_body().is_animation("Fury Run")) run_speed = f.first_body().speed;
            if (f.first_body().is_animation("Fury Punch Glass")) punch_speed = f.first_body().speed;
            // Carries the boss to the x the routine has just stored, on a fixed floor, since the
            // loop runs this one routine and moves the boss by hand.
            b.set_position(value(b, kNpcX), 1900);
            // Frame 4 is the frame the glass punch lands on. It is forced after the routine, so
            // the routine meets it on a later pass, once kMeMove6 has reached 1.
            if (f.key(kMeMove6) == 1) f.first_body().force_frame(4);
            f.next_tick();
        }
        EXPECT_EQ(value(b, kNpcX), c.stop_x);
        EXPECT_EQ(f.key(kMeMove2), 310);
        EXPECT_EQ(f.key(kMeGlass), 1) << "the first punch opens the breach";
        EXPECT_EQ(run_speed, 14);
        EXPECT_EQ(punch_speed, 9);
        const Sprite* breach =
            first_instance_where(f.frames, kObject162List, value_equals(kObject162Kind, kObject162KindFuryBreach));
        ASSERT_NE(breach, nullptr);
        EXPECT_TRUE(breach->is_animation("Ivory Breach"));
        // The effect made after the strip had taken the place in front of it, so this holds only
        // if the breach has moved the strip.
        EXPECT_EQ(strip.layer->front(), &strip) << "the strips come in front with the breach";
        EXPECT_EQ(f.texts(), (std::vector<double>{3182}));
    }

    // Later punches: a text only when the count matches exactly; each heard
    // (92 at 1.3, -5 dB), shaking the view 8 and sparking in front 48 above
    // the fury's feet at the centre.
    for (const auto& [seeds, texts_before, shown] :
         {std::tuple{4.0, 1.0, true}, {5.0, 1.0, false}, {5.0, 2.0, true}, {6.0, 3.0, false}}) {
        // The texts come at 3 seeds with kMeTexts 0, 4 with 1 and 5 with 2. The row of 6 with 3
        // keeps the same gap of three and still shows none, so the gap alone does not decide it.
        FurySeeds f;
        level_frame::TestSoundBank bank;
        bank.hear(f.frames, {92});
        f.set_key(kMeSeeds, seeds);
        f.set_key(kMeTexts, texts_before);
        // Starting from 1 makes this a punch after the breach; the count must then read 2.
        f.set_key(kMeGlass, 1);
        f.set_key(kMeMove6, 1);
        f.moving(kFuryMoveRecover, 200);
        f.set_key(kMeMove6, 1);
        f.set_key(kMeCenter, 1200);
        f.first_body().force_frame(4);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { start_fury_glass_run(f.frames); });
        ASSERT_EQ(f.made(kRandomsList).size(), 1u);
        EXPECT_EQ(emitter_seen(*f.made(kRandomsList)[0]), (std::vector<double>{1200, 1900 - 48, kLayerFront, 21, 2, 1}))
            << "sparks in front at the glass";
        f.settle();
        EXPECT_EQ(f.texts().size(), shown ? 1u : 0u) << seeds << " " << texts_before;
        EXPECT_EQ(f.key(kMeGlass), 2);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{92, 1.3, -5}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "centred";
        EXPECT_EQ(value(camera(f.frames), kScrollShake), 8);
    }
}

// Two seeds are one short of kMeSeeds2, so the timer jumps from 181 straight to 310, the value a
// punch with too few seeds also leaves.
TEST_F(FurySeedsTest, TooFewSeedsSkipTheGlassRun) {
    moving(kFuryMoveRecover, 181);
    set_key(kMeSeeds, 2);
    narrow(frames, kNpcList, is_stronghold_boss, [&] { start_fury_recover_hurt(frames); });
    EXPECT_EQ(key(kMeMove2), 310);
}

TEST_F(FurySeedsTest, ThePromptReachesAsFarAsThePunchPointsTokenTen) {
    struct Case {
        const char* what;
        double side, past_edge, move2;
        bool seedfull, starts;
    };
    // Timer 100 lies inside the span in which the prompt works, 20 before it and 800 after it. The
    // last three rows stand 5 pixels inside the edge, so reach cannot be what refuses them.
    const Case cases[] = {
        {"right, at the edge", 1, 0, 100, false, true},     {"right, beyond", 1, 1, 100, false, false},
        {"left, at the edge", -1, 0, 100, false, true},     {"left, beyond", -1, 1, 100, false, false},
        {"before the fury is down", 1, -5, 20, false, false}, {"after", 1, -5, 800, false, false},
        {"the seeds are full", 1, -5, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FurySeeds f;
        f.moving(kFuryMoveRecover, c.move2);
        // The stored value is 0 and the row still expects no start, so a test for a nonzero value
        // would not do here.
        if (c.seedfull) f.set_key(kMeSeedFull, 0);
        Sprite* point = f.make(kMarkerList, 900, 1900, kLayerCollisions);
        set_value(*point, kMarkerKind, kFuryPunchPointKind);
        set_string(*point, kMarkerStrCommand, "0,0,0,0,0,0,0,0,0,60");
        // The reach is counted from the marker's box: 60 from the tenth token plus half the scaled
        // width, to either side of its centre. The edge itself is still in reach, one pixel
        // further is not.
        const double edge = box_centre_x(*point) + c.side * (60 + point->get_scaled_width() / 2.0);
        const double x = edge + c.side * c.past_edge;
        f.player->set_position(x, 1900);
        // Held at 1 in every row, so a refusal comes from reach, timer or seeds and not from a
        // missing press. A start leaves it at 10.
        set_value(input_helper(f.frames), kInputHelperExtraHeld, 1);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { watch_fury_punch_prompt(f.frames); });
        EXPECT_EQ(f.key(kMeMove1), c.starts ? kFuryMovePunched : kFuryMoveRecover);
        if (c.starts) {
            EXPECT_EQ(value(*f.player, kMotherDirection), -c.side) << "turned to the fury";
            EXPECT_EQ(value(input_helper(f.frames), kInputHelperExtraHeld), 10);
        }
    }
}

}  // namespace fury_seeds_test

namespace fury_seeds_test {

// The sticks, selected as the area group selects them.
class FurySticksTest : public ::testing::Test, public FurySeeds {
public:
    // The position given here does not matter, because the routine places the stick from the body
    // and the offsets. Strength is the size of the swing and decay lowers it; with decay 0 the
    // stick does not swing.
    Sprite* stick(double dx, double dy, double strength, double decay) {
        Sprite* s = make(kEffectsList, 0, 0, kLayerSprites);
        set_value(*s, kEffectsType, kFuryPunchEffect);
        s->set_animation("Default3");
        set_value(*s, kEffectsVariable, dx);
        set_value(*s, kEffectsVariable2, dy);
        set_value(*s, kEffectsVariable8, strength);
        set_value(*s, kEffectsVariable9, decay);
        return s;
    }
    void run() {
        // The goop that sticks drip goes into the same list, so the selection is made by type. No
        // tick is advanced here; tests that count new drips must call next_tick themselves.
        narrow(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kFuryPunchEffect; },
               [&] { run_fury_punch_glass(frames); });
    }
};

TEST_F(FurySticksTest, SticksFollowTheirSpriteMirroredGrowAndSwingDownToTheFloor) {
    Sprite& body = first_body();
    body.set_position(900, 1900);
    // A negative width mirrors the body and the factor 2 doubles its scale. The stick must take on
    // both, ending at -2 times its own image width.
    body.set_width(-2 * body.get_image_width());
    Sprite* s = stick(6, -6, 1, 0.5);
    set_value(*s, kEffectsVariable4, 20);  // its own turn
    Sprite* still = stick(0, 0, 1, 0);
    run();
    EXPECT_FLOAT_EQ(s->get_angle(), 360 - 20) << "its turn mirrored, not yet swinging";
    const double half = static_cast<float>(body.get_scaled_height() * 0.5f);
    // The offset 6 turns into -6 under the mirror and the circle adds 4 at phase 0, giving 898.
    // The vertical offset is not mirrored, and the circle adds nothing to y at that phase.
    EXPECT_DOUBLE_EQ(s->exact_x, 900 - 6 + 4) << "mirrored offset, phase 0 on the circle";
    EXPECT_DOUBLE_EQ(s->exact_y, 1900 - half - 6);
    EXPECT_EQ(s->get_scaled_width(), 0) << "size 0 on the first tick";
    // Long enough for the size to reach its clamp at 1 and the strength to sink from 1 to its
    // floor of 0.2, while the phase stays within 0 to 360.
    for (int t = 0; t < 600; ++t) run();
    EXPECT_EQ(value(*s, kEffectsVariable6), 1) << "full size, clamped";
    EXPECT_FLOAT_EQ(s->get_scaled_width(), -2 * s->get_image_width());
    EXPECT_DOUBLE_EQ(value(*s, kEffectsVariable8), 0.2) << "the swing's floor";
    EXPECT_GE(value(*s, kEffectsVariable7), 0);
    EXPECT_LT(value(*s, kEffectsVariable7), 360);
    EXPECT_EQ(value(*still, kEffectsVariable7), 0) << "no decay rate, no swing";
    EXPECT_EQ(value(*still, kEffectsVariable8), 1);
}

TEST_F(FurySticksTest, OneDripEveryFourToNineTicksOnTheBackLayerFromTheStick) {
    first_body().set_position(900, 1900);
    const Sprite* s = stick(0, 0, 1, 0.5);
    std::vector<int> drip_ticks;
    for (int t = 0; t < 300; ++t) {
        run();
        const auto drops = made(kEffectsList);
        if (!drops.empty()) {
            EXPECT_EQ(drops.size(), 1u);
            EXPECT_EQ(layer_index_of(*drops[0]), kLayerBack);
            // From the middle of the stick's box as it grows and swings.
            EXPECT_EQ(drops[0]->exact_x, std::trunc(box_centre_x(*s))) << t;
            EXPECT_EQ(drops[0]->exact_y, std::trunc(box_centre_y(*s))) << t;
            drip_ticks.push_back(t);
        }
        next_tick();
    }
    // Even with the longest gap of 9, drips at 0, 9, 18 up to 297 make 34 in 300 ticks, so 30 is
    // met whatever the draws.
    ASSERT_GE(drip_ticks.size(), 30u);
    EXPECT_EQ(drip_ticks[0], 0) << "the first on its first tick";
    for (std::size_t i = 1; i < drip_ticks.size(); ++i) {
        EXPECT_GE(drip_ticks[i] - drip_ticks[i - 1], 4);
        EXPECT_LE(drip_ticks[i] - drip_ticks[i - 1], 9);
    }
}

// A drip's goop ("Goop 2") falls at -3000 along r(800) - 400, gravity -100 - r(500),
// turning r(1600) - 800, shrinking 80; the next comes 4 + r(6) ticks on
// (one less after a new stick's first, its clock having counted that
// tick before it dripped). Each row's seed takes some draws to their tops.
TEST_F(FurySticksTest, ADripsGoopAndTheNextDripReachTheTopsOfTheirRanges) {
    // Marks a column that a row does not pin. NaN is not equal to itself, so both sides go through
    // pinned_by before they are compared.
    constexpr double f = std::numeric_limits<double>::quiet_NaN();
    first_body().set_position(900, 1900);
    const struct {
        level_frame::Draws draws;
        // The ticks to the next drip; the goop's gravity, way and turn.
        std::vector<double> want;
    } cases[] = {
        {{{6, 5}, {500, 499}}, {4 + 5 - 1, -599, f, f}},
        {level_frame::draws_after(2, {{800, 799}}), {f, f, 399, f}},
        {level_frame::draws_after(3, {{1600, 1599}}), {f, f, f, 799}},
    };
    for (const auto& c : cases) {
        Sprite* s = stick(0, 0, 1, 0.5);  // a new stick drips on its first tick
        // Seeded after the stick is made and right before the run, so that the first draw belongs
        // to the drip.
        random_seed = level_frame::seed_for(c.draws);
        run();
        const std::vector<Sprite*> drops = made(kEffectsList);
        ASSERT_EQ(drops.size(), 1u);
        const Sprite& goop = *drops[0];
        EXPECT_TRUE(goop.is_animation("Goop 2"));
        EXPECT_EQ(value(goop, kEffectsMoveSpeed), -3000);
        EXPECT_EQ(value(goop, kEffectsResize), -80);
        std::vector<double> got{0, value(goop, kEffectsGravity), value(goop, kEffectsMoveDir), value(goop, kEffectsAngle)};
        next_tick();
        // Slot 0 holds 0 until the second drip comes, which also ends the loop. Twenty ticks are
        // ample, as the longest gap is 9.
        for (int t = 1; t <= 20 && got[0] == 0; ++t) {
            run();
            if (!made(kEffectsList).empty()) got[0] = t;
            next_tick();
        }
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        // A stick left alive would drip beside the next row's new one, upsetting both the
        // single-drop check and the order of the draws.
        s->destroy();
        next_tick();
    }
}

TEST_F(FurySticksTest, SticksComeInFrontOnlyInThePunchFrames) {
    Sprite& body = first_body();
    Sprite* s = stick(0, 0, 1, 0.5);
    settle();
    s->move_behind(body);
    // Frame 5 against 6 fixes where the front span of the punch begins, and the run at frame 7
    // shows that the frame number alone is not enough.
    for (const auto& [animation, frame, front] : {std::tuple{"Fury Punch", 5, false}, {"Fury Punch", 6, true},
                                                  {"Fury Punch Glass", 8, true}, {"Fury Run", 7, false}}) {
        SCOPED_TRACE(std::string(animation) + " " + std::to_string(frame));
        // Puts the stick behind again for each row, so a place in front must come from this run
        // and not from the row before.
        s->move_behind(body);
        show_body(animation, frame);
        run();
        EXPECT_EQ(s->get_index_in_layer() > body.get_index_in_layer(), front);
    }
}

}  // namespace fury_seeds_test
