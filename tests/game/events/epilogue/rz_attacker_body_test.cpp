// The attacker's body: the breathing of its parts and the rig's scale, the
// shakes, the half-health stage with its burst and drip, the break-up and
// the core's red pulse.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "game/definitions/values/n_fitzroy.h"
#include "tests/game/events/epilogue/rz_attacker_fixture.h"

namespace rz_attacker_body_test {

class RzAttackerBodyTest : public rz_attacker_test::RzAttackerFixture {
protected:
    RzAttackerBodyTest() {
        attacker_fighting();
        w.set(kRzAction, 0);  // the opening wait draws no numbers
        // Nothing left of the rise's burst.
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
        level_frame::TestSoundBank::reset_channels();
        set_global(frames, kGlobalSlowMotion, 0);
    }

    // One run of the house copy's group at that frame time, its new
    // instances then joining their lists.
    void group_at(double time) {
        frames.frame_time = time;
        run_attacker_group(frames);
        frames.commit_new_instances();
    }
    // The afterimage and particle timers of the house copy just fired, so
    // that a run of its group at `time` draws numbers only for the body.
    void ambience_at_rest(double time) {
        for (LevelTimer t : {LevelTimer::kRzAttackerAfterimage, LevelTimer::kRzAttackerParticles}) {
            frames.every_timers[static_cast<std::size_t>(t)] = time;
        }
    }

    std::vector<Sprite*> goop_blasts() {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Goop Blast"); });
    }
    std::vector<Sprite*> debris() {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return e.is_animation("Default") && (e.get_frame() == 10 || e.get_frame() == 11);
        });
    }
    std::vector<Sprite*> drops() { return showing("Default", 118); }
};

TEST_F(RzAttackerBodyTest, TheAnchorBreathesTheRigsScaleBetweenPointNineAndOnePointThree) {
    Sprite& anchor = first_part(kAttackerAnchor);
    const struct {
        double phase;
        double size;
        double offset;
    } cases[] = {{90, 1.3, 20}, {270, 0.9, 0}, {180, 1.1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        set_value(anchor, kAttackerPartPhase, c.phase - 80 * frame_delta);
        group_at(frames.frame_time + 1);
        EXPECT_NEAR(value(anchor, kAttackerPartPhase), c.phase, 1e-9);
        EXPECT_NEAR(w.number(kRzSize), c.size, 1e-9);
        EXPECT_NEAR(value(anchor, kAttackerPartDirectionExtra), c.offset, 1e-9);
        EXPECT_NEAR(value(anchor, kAttackerPartTurnExtra), sin_degrees(c.phase - 15) * 10 + 10, 1e-9);
    }
    set_value(anchor, kAttackerPartPhase, 359.5);
    group_at(frames.frame_time + 1);
    EXPECT_NEAR(value(anchor, kAttackerPartPhase), 359.5 + 80 * frame_delta - 360, 1e-9) << "kept below 360";

    Sprite& six = first_part(kAttackerMounted6);
    set_value(six, kAttackerPartPhase, 105 - 80 * frame_delta);
    group_at(frames.frame_time + 1);
    EXPECT_NEAR(value(six, kAttackerPartDirectionExtra), 20, 1e-9) << "part 6 lags 15 degrees";
    EXPECT_NEAR(value(six, kAttackerPartTurnExtra), sin_degrees(75) * 10 + 10, 1e-9);
}

TEST_F(RzAttackerBodyTest, TheCoreWidensAtTwiceTheBreathAndKeepsItsProportions) {
    Sprite& core = first_part(kAttackerCore);
    set_value(core, kAttackerPartPhase, 45 - 80 * frame_delta);
    group_at(frames.frame_time + 1);
    const double width = core.get_image_width() * 2 + 10;
    EXPECT_NEAR(core.get_scaled_width(), width, 1e-3);
    EXPECT_NEAR(core.get_scaled_height(), core.get_image_height() * width / core.get_image_width(), 1e-3);

    // An image of no width has no proportions: the height stays (its
    // quotient is no number).
    ImageData flat;
    flat.width = 0;
    flat.height = 32;
    core.set_height(50);
    core.image = &flat;
    group_at(frames.frame_time + 1);
    EXPECT_EQ(core.get_scaled_height(), 50);
    core.image = nullptr;
}

TEST_F(RzAttackerBodyTest, WhenBothShakeTimersFireTheLongerRollWins) {
    const double t = frames.frame_time + 10;
    ambience_at_rest(t);
    // Three rolls of r(40) - 15, then three of r(30) - 15: from a seed at
    // the top of the anchor's second.
    const std::uint32_t seed = level_frame::seed_for(level_frame::draws_after(3, {{30, 29}}));
    random_seed = seed;
    group_at(t);
    EXPECT_EQ(value(first_part(kAttackerAnchor), kAttackerPartShakeTime), 14 - 1);
    random_seed = seed;
    for (int i = 0; i < 3; ++i) random(40);
    const double kinds[] = {kAttackerAnchor, kAttackerCore, kAttackerMounted6};
    for (const double kind : kinds) {
        SCOPED_TRACE(kind);
        const double roll = random(30) - 15;
        const Sprite& part = first_part(kind);
        EXPECT_EQ(value(part, kAttackerPartShakeTime), roll > 0 ? roll - 1 : roll);
        EXPECT_EQ(value(part, kAttackerPartShake), roll > 1 ? -2 : 0);
    }

    // The 1 s roll alone stands: the anchor's from a seed at its top.
    const double later = t + 1;
    ambience_at_rest(later);
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kRzAttackerLongShake)] = later;
    random_seed = level_frame::seed_for({{40, 39}});
    group_at(later);
    EXPECT_EQ(value(first_part(kAttackerAnchor), kAttackerPartShakeTime), 24 - 1);
}

TEST_F(RzAttackerBodyTest, AShakeAlternatesTickByTickUntilItsTimeRunsOut) {
    const double t = frames.frame_time + 10;
    group_at(t);  // both shake timers fired
    Sprite& anchor = first_part(kAttackerAnchor);
    Sprite& core = first_part(kAttackerCore);
    set_value(anchor, kAttackerPartShakeTime, 3);
    set_value(anchor, kAttackerPartShake, 0);
    set_value(core, kAttackerPartShakeTime, 0);
    set_value(core, kAttackerPartShake, 0);
    const double angles[] = {-2, 2, 0};
    for (int i = 0; i < 3; ++i) {
        group_at(t + (i + 1) * frame_delta);
        EXPECT_EQ(value(anchor, kAttackerPartShake), angles[i]) << i;
        EXPECT_EQ(value(core, kAttackerPartShake), 0) << "a roll of 0 starts no shake";
    }

    w.set(kRzPhase, 6);
    set_value(anchor, kAttackerPartShakeTime, 3);
    const double breath = value(anchor, kAttackerPartPhase);
    group_at(t + 0.5);
    EXPECT_EQ(value(anchor, kAttackerPartShakeTime), 3) << "no shake once defeated";
    EXPECT_EQ(value(anchor, kAttackerPartShake), 0);
    EXPECT_NE(value(anchor, kAttackerPartPhase), breath) << "the breathing goes on";
}

TEST_F(RzAttackerBodyTest, HalfHealthBurstsTheAttackerOpenOnceAndItDripsAtOnce) {
    Sprite& box = attacker_box();
    Sprite& anchor = first_part(kAttackerAnchor);
    set_value(box, kNpcHealth, 1876);
    group_at(frames.frame_time + 1);
    EXPECT_EQ(value(anchor, kAttackerPartDamaged), 0) << "above half";
    EXPECT_TRUE(goop_blasts().empty());

    set_value(box, kNpcHealth, 1875);
    w.set(kRzAction, 3);
    w.set(kRzActionClock, 50);
    w.set(kRzActionCount, 2);
    const int ax = anchor.get_x();
    const int ay = anchor.get_y();
    const double t = frames.frame_time + 1;
    group_at(t);
    EXPECT_EQ(string(box, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 80);
    for (int sound : {27, 29, 116}) EXPECT_EQ(plays(sound), 1) << sound;
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 0.6, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(29), (level_frame::TestSoundBank::Heard{29, 0.8, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(116), (level_frame::TestSoundBank::Heard{116, 0.4, -2}));
    for (int n : {27, 29, 116}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n),
                  sound_pan(frames, figure->get_x()))
            << n << " from the figure";
    }
    EXPECT_EQ(w.number(kRzAction), 5) << "the cycle goes to the orbiter, the volley's shots dropped";
    EXPECT_EQ(w.number(kRzActionClock), 0);
    EXPECT_EQ(w.number(kRzActionCount), 0);

    const std::vector<Sprite*> flashes = effects_of(16);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerHud);
    // A red sheet over the whole view at half strength, fading at 50.
    EXPECT_EQ(flashes[0]->get_frame(), 23);
    EXPECT_EQ(flashes[0]->get_scaled_width(), 1280);
    EXPECT_EQ(flashes[0]->get_scaled_height(), 720);
    EXPECT_EQ(flashes[0]->blend_color, (Color{255, 0, 0, 127}));
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 50);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 50);
    const std::vector<Sprite*> goop = goop_blasts();
    ASSERT_EQ(goop.size(), 1u);
    EXPECT_EQ(goop[0]->get_x(), ax + 160);
    EXPECT_EQ(goop[0]->get_y(), ay - 96);
    EXPECT_EQ(layer_index_of(*goop[0]), kLayerFront);
    // Red, upright, twice its own size, playing once at 8 and gone.
    EXPECT_EQ(goop[0]->get_angle(), 90);
    EXPECT_EQ(goop[0]->get_scaled_width(), 2 * 122);
    EXPECT_EQ(goop[0]->get_scaled_height(), 2 * 122);
    EXPECT_EQ(goop[0]->blend_color.r, 255);
    EXPECT_EQ(goop[0]->blend_color.g, 0);
    EXPECT_EQ(goop[0]->blend_color.b, 0);
    EXPECT_EQ(goop[0]->speed, 8);
    EXPECT_EQ(value(*goop[0], kEffectsAnimDestroy), 1);
    EXPECT_EQ(debris().size(), 20u) << "ten pairs";
    EXPECT_EQ(showing("Default3", 42).size(), 3u) << "three splashes";
    EXPECT_EQ(showing("Default2", 107).size(), 2u) << "two puffs";
    // Each pair flung right, then left, from the anchor's side.
    const std::vector<Sprite*> pieces = debris();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        const Sprite& piece = *pieces[i];
        const double way = value(piece, kEffectsMoveDir);
        EXPECT_TRUE(i % 2 == 0 ? in_range(way, 200, 799) : in_range(way, -799, -200)) << way;
        EXPECT_TRUE(in_range(value(piece, kEffectsGravity), -350, -201));
        EXPECT_EQ(value(piece, kEffectsMoveSpeed), -2000);
        EXPECT_TRUE(in_range(piece.get_x(), ax + 32, ax + 159));
        EXPECT_TRUE(in_range(piece.get_y(), ay - 192, ay + 191));
        EXPECT_EQ(layer_index_of(piece), kLayerSprites);
        EXPECT_EQ(value(piece, kEffectsOpacity), 800);
        EXPECT_EQ(value(piece, kEffectsSubOpacity), 600);
        EXPECT_EQ(value(piece, kEffectsAngle), 800);
    }
    // The splashes, each at its own place with its own motion.
    const struct {
        int dx, dy;
        float angle;
        double way, fall, fade;
    } splash_rows[] = {{60, -128, 45, 150, -150, 800}, {80, 0, 0, -125, 0, 810}, {70, 128, 185, 180, 50, 800}};
    const std::vector<Sprite*> splashes = showing("Default3", 42);
    ASSERT_EQ(splashes.size(), std::size(splash_rows));
    for (std::size_t i = 0; i < splashes.size(); ++i) {
        SCOPED_TRACE(i);
        const Sprite& splash = *splashes[i];
        EXPECT_EQ(splash.get_x(), ax + splash_rows[i].dx);
        EXPECT_EQ(splash.get_y(), ay + splash_rows[i].dy);
        EXPECT_EQ(splash.get_angle(), splash_rows[i].angle);
        EXPECT_EQ(value(splash, kEffectsMoveDir), splash_rows[i].way);
        EXPECT_EQ(value(splash, kEffectsGravity), splash_rows[i].fall);
        EXPECT_EQ(value(splash, kEffectsSubOpacity), splash_rows[i].fade);
        EXPECT_EQ(value(splash, kEffectsMoveSpeed), -1500);
        // At its own size, opacity 700, shrinking by 40 and spinning at 600.
        EXPECT_EQ(splash.get_scaled_width(), 122);
        EXPECT_EQ(splash.get_scaled_height(), 122);
        EXPECT_EQ(value(splash, kEffectsOpacity), 700);
        EXPECT_EQ(value(splash, kEffectsResize), -40);
        EXPECT_EQ(value(splash, kEffectsAngle), 600);
    }
    // The two puffs, up and to either side, from 128 across and 64 up.
    const std::vector<Sprite*> puffs = showing("Default2", 107);
    ASSERT_EQ(puffs.size(), 2u);
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(puffs[i]->get_x(), ax + 128);
        EXPECT_EQ(puffs[i]->get_y(), ay - 64);
        EXPECT_EQ(value(*puffs[i], kEffectsMoveDir), i == 0 ? -45 : 45);
        EXPECT_EQ(value(*puffs[i], kEffectsMoveSpeed), 250);
        EXPECT_EQ(layer_index_of(*puffs[i]), kLayerSprites);
        // Slowing by 250, faint at 50 and fading by 30.
        EXPECT_EQ(value(*puffs[i], kEffectsSlowDown), 250);
        EXPECT_EQ(value(*puffs[i], kEffectsOpacity), 50);
        EXPECT_EQ(value(*puffs[i], kEffectsSubOpacity), 30);
    }

    const struct {
        double kind;
        double damaged;
        int frame;
    } looks[] = {{kAttackerAnchor, 1, 13},    {kAttackerCore, 1, 5},        {kAttackerTether, 1, 4},
                 {kAttackerMounted7, 0, 14},  {kAttackerSwinging11, 1, 11}, {kAttackerSwinging12, 1, 12},
                 {kAttackerReaching1, 0, 1},  {kAttackerReaching10, 0, 10}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.kind);
        for (const Sprite* p : parts_of(l.kind)) {
            EXPECT_EQ(value(*p, kAttackerPartDamaged), l.damaged);
            EXPECT_EQ(p->get_frame(), l.frame);
        }
    }
    EXPECT_TRUE(first_part(kAttackerMounted6).is_visible());

    const std::vector<Sprite*> first_drops = drops();
    ASSERT_EQ(first_drops.size(), 1u) << "the drip starts in the burst's tick";
    const Sprite& drop = *first_drops[0];
    EXPECT_TRUE(in_range(drop.get_x(), ax + 32, ax + 63));
    EXPECT_TRUE(in_range(drop.get_y(), ay - 50, ay + 121));
    EXPECT_EQ(layer_index_of(drop), kLayerSprites);
    EXPECT_EQ(drop.blend_color.r, 254);
    EXPECT_EQ(drop.blend_color.g, 14);
    EXPECT_EQ(value(drop, kEffectsMoveSpeed), -3500);
    EXPECT_TRUE(in_range(value(drop, kEffectsGravity), 0, 149));
    EXPECT_EQ(value(drop, kEffectsResize), -8);

    set_global(frames, kGlobalSlowMotion, 0);
    group_at(t + 0.2);
    EXPECT_EQ(plays(29), 1) << "once";
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 0);
    EXPECT_EQ(goop_blasts().size(), 1u);
    EXPECT_EQ(drops().size(), 1u);
    group_at(t + 0.39);
    EXPECT_EQ(drops().size(), 2u) << "a drop every 0.39 s";
}

// The burst's and the break-up's draws, each from a seed at its top: the
// burst draws five for each of its twenty pieces (the fall, the way, the
// frame, then y and x), one for each puff's spin, then the drip's three
// (y, x, fall); a breaking part draws five for each of its four shards, one
// for each of its two splashes' way, one for its puff's spin.
TEST_F(RzAttackerBodyTest, TheBurstsAndTheBreakUpsDrawsReachTheirTops) {
    Sprite& box = attacker_box();
    Sprite& anchor = first_part(kAttackerAnchor);
    const int ax = anchor.get_x();
    const int ay = anchor.get_y();
    auto clear_effects = [&] {
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
    };
    // One tick at rest but for the body's timers: the shakes and the
    // ambience wait, the drip is due.
    auto tick_drawing_from = [&](const level_frame::Draws& draws) {
        const double t = frames.frame_time + 1;
        ambience_at_rest(t);
        for (LevelTimer timer : {LevelTimer::kRzAttackerShake, LevelTimer::kRzAttackerLongShake}) {
            frames.every_timers[static_cast<std::size_t>(timer)] = t;
        }
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kRzAttackerDrip)] = t - 1;
        random_seed = level_frame::seed_for(draws);
        group_at(t);
    };
    auto burst_from = [&](const level_frame::Draws& draws) {
        clear_effects();
        set_value(anchor, kAttackerPartDamaged, 0);
        set_value(box, kNpcHealth, 1875);
        w.set(kRzAction, 0);
        tick_drawing_from(draws);
    };
    auto first = [](const std::vector<Sprite*>& made, std::size_t i) -> const Sprite& { return *made.at(i); };
    const struct {
        const char* what;
        level_frame::Draws draws;
        std::function<std::vector<double>()> read;
        std::vector<double> tops;
    } burst_rows[] = {
        {"the first piece's fall, way and frame",
         {{150, 149}, {600, 599}, {2, 1}},
         [&] {
             const Sprite& piece = first(debris(), 0);
             return std::vector<double>{value(piece, kEffectsGravity), value(piece, kEffectsMoveDir),
                                        static_cast<double>(piece.get_frame())};
         },
         {-201, 799, 11}},
        {"the first piece's place",
         level_frame::draws_after(3, {{384, 383}, {128, 127}}),
         [&] {
             const Sprite& piece = first(debris(), 0);
             return std::vector<double>{static_cast<double>(piece.get_x() - ax), static_cast<double>(piece.get_y() - ay)};
         },
         {159, 191}},
        {"the second piece's way",
         level_frame::draws_after(6, {{600, 599}}),
         [&] { return std::vector<double>{value(first(debris(), 1), kEffectsMoveDir)}; },
         {-799}},
        {"the first puff's spin",
         level_frame::draws_after(100, {{200, 199}}),
         [&] { return std::vector<double>{value(first(showing("Default2", 107), 0), kEffectsAngle)}; },
         {299}},
        {"the drop's place",
         level_frame::draws_after(102, {{172, 171}, {32, 31}}),
         [&] {
             const Sprite& drop = first(drops(), 0);
             return std::vector<double>{static_cast<double>(drop.get_x() - ax), static_cast<double>(drop.get_y() - ay)};
         },
         {63, 121}},
        {"the drop's fall",
         level_frame::draws_after(104, {{150, 149}}),
         [&] { return std::vector<double>{value(first(drops(), 0), kEffectsGravity)}; },
         {149}},
    };
    for (const auto& row : burst_rows) {
        SCOPED_TRACE(row.what);
        burst_from(row.draws);
        EXPECT_EQ(row.read(), row.tops);
    }
    // A full-size puff, for the break-up's smaller one.
    const float full_width = first(showing("Default2", 107), 0).get_scaled_width();
    const float full_height = first(showing("Default2", 107), 0).get_scaled_height();

    // The break-up with the anchor already burst (its drip the tick's first
    // three draws): the first part to break flings its first shard at the
    // top of -600 + r(1200) and its first splash at the top of r(500) - 250,
    // 60 across and 128 up from the part.
    clear_effects();
    set_value(anchor, kAttackerPartDamaged, 1);
    w.set(kRzPhase, 4);
    const std::vector<Sprite*> breaking = live_instances(kPartList, [](const Sprite& p) {
        const double kind = value(p, kAttackerPartKind);
        return kind != kAttackerTether && kind != kAttackerCore && value(p, kAttackerPartDamaged) == 0;
    });
    ASSERT_FALSE(breaking.empty());
    const int px = breaking[0]->get_x();
    const int py = breaking[0]->get_y();
    level_frame::Draws draws = level_frame::draws_after(4, {{1200, 1199}});
    draws.resize(23, {1, 0});
    draws.push_back({500, 499});
    tick_drawing_from(draws);
    ASSERT_FALSE(debris().empty());
    EXPECT_EQ(value(*debris()[0], kEffectsMoveDir), 599);
    const std::vector<Sprite*> splashes = showing("Default3", 42);
    ASSERT_EQ(splashes.size(), breaking.size() * 2);
    const Sprite& splash = *splashes[0];
    EXPECT_EQ((std::vector<double>{static_cast<double>(splash.get_x() - px), static_cast<double>(splash.get_y() - py), splash.get_angle(),
                                   value(splash, kEffectsMoveDir), value(splash, kEffectsGravity),
                                   value(splash, kEffectsSubOpacity)}),
              (std::vector<double>{60, -128, 45, 249, -150, 800}));
    // Each breaking part's puff, at 0.6 of its size, rises straight up from
    // 128 across and 64 up from the part, on the sprites' layer.
    const std::vector<Sprite*> puffs = showing("Default2", 107);
    ASSERT_EQ(puffs.size(), breaking.size());
    const Sprite& puff = *puffs[0];
    EXPECT_EQ((std::vector<double>{static_cast<double>(puff.get_x() - px), static_cast<double>(puff.get_y() - py), value(puff, kEffectsMoveDir),
                                   value(puff, kEffectsMoveSpeed)}),
              (std::vector<double>{128, -64, -90, 250}));
    EXPECT_EQ(layer_index_of(puff), kLayerSprites);
    EXPECT_NEAR(puff.get_scaled_width(), full_width * 0.6, 1e-3);
    EXPECT_NEAR(puff.get_scaled_height(), full_height * 0.6, 1e-3);
}

TEST_F(RzAttackerBodyTest, OneHitToAFifthBurstsAtHalfHealthThenBreaksTheRestInOneTick) {
    set_value(attacker_box(), kNpcHealth, 700);
    w.set(kRzPhase, 4);  // the summoner's group, first in the tick
    group_at(frames.frame_time + 1);
    EXPECT_EQ(w.number(kRzAction), 5) << "the half-health stage fired";
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 60) << "the last break's";
    for (double kind = 1; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        const bool stays = kind == kAttackerTether || kind == kAttackerCore;
        EXPECT_EQ(parts_of(kind).empty(), !stays);
    }
    // The anchor's burst, then one for each part not damaged by it: the
    // reaching parts (two each of five kinds) and the mounted parts.
    EXPECT_EQ(goop_blasts().size(), 1u + 12u);
    EXPECT_EQ(debris().size(), 20u + 12u * 4u);

    frames.process_destroy_queue();
    EXPECT_EQ(all_parts().size(), 9u);
    group_at(frames.frame_time + 1);
    EXPECT_EQ(goop_blasts().size(), 13u) << "the break-up acts once";
}

TEST_F(RzAttackerBodyTest, ABreakUpAboveHalfHealthDestroysThePartsWithoutBursts) {
    w.set(kRzPhase, 4);
    group_at(frames.frame_time + 1);
    EXPECT_EQ(all_parts().size(), 9u);
    EXPECT_TRUE(goop_blasts().empty());
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 0);
}

TEST_F(RzAttackerBodyTest, TheCorePulsesRedOnceDamaged) {
    Sprite& core = first_part(kAttackerCore);
    set_value(core, kAttackerCorePulse, 350);
    group_at(frames.frame_time + 1);
    EXPECT_NEAR(value(core, kAttackerCorePulse), 2.5, 1e-9) << "kept below 360";
    EXPECT_EQ(core.blend_color.g, 255) << "not damaged: no pulse";

    set_value(core, kAttackerPartDamaged, 1);
    set_value(core, kAttackerCorePulse, 90 - 750 * frame_delta);
    group_at(frames.frame_time + 1);
    EXPECT_EQ(core.blend_color.r, 255);
    EXPECT_EQ(core.blend_color.g, 64);
    EXPECT_EQ(core.blend_color.b, 64);
    set_value(core, kAttackerCorePulse, 270 - 750 * frame_delta);
    group_at(frames.frame_time + 1);
    EXPECT_EQ(core.blend_color.g, 0);
}

}  // namespace rz_attacker_body_test
