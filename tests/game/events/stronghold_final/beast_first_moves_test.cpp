// The first form's moves: move 1's shuffled order and its three strings,
// move 2 handing over to move 3 in one tick, the hit box right of the
// view's line, and the lunges lasting as long as their poses.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_first_moves_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

class BeastFirstMovesTest : public beast_fixture::BeastFixture {
protected:
    BeastFirstMovesTest() {
        set_up_first_form_fight();
        frames.commit_new_instances();
        // The player well inside the view.
        player_controller(frames).set_x(reference_object(frames).get_x() + 100);
        bank.hear(frames, {80, 108, 117});
    }
    void move_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        run_ivory_beast_move(frames);
        frames.commit_new_instances();
    }
    void start_move(double move, double clock = 0) {
        w.set(kMeMove1, move);
        w.set(kMeMove2, clock);
        w.set(kMeMove3, 0);
    }
    TestSoundBank bank;
};

// Move 1: its order is the three digits shuffled, Value 24 left empty; the
// strings leave at 70, 90 and 110 ticks with rising countdowns, at the
// heights of that order, each spraying eight blobs of goop on Front from
// 96 left and 32 above it, within 193 across and 65 down: the first
// string's first blob from a seed at the tops of its y and x, the
// second's at the tops of its heading, -500 - r(500), and its fall,
// r(200) - 200.
TEST_F(BeastFirstMovesTest, TheStringsLeaveInTheirShuffledOrder) {
    using level_frame::kAnyDraw;
    const std::uint32_t spray_seeds[] = {
        level_frame::seed_for({{65, 64}, {193, 192}}),
        level_frame::seed_for({{65, kAnyDraw}, {193, kAnyDraw}, {4, kAnyDraw}, {500, 499}, {4000, kAnyDraw}, {200, 199}}),
    };
    // Each order from draws of r(3) and r(2), one of them at its top.
    const struct {
        level_frame::Draws draws;
        const char* order;
    } shuffles[] = {{{{3, 2}, {2, 0}}, "3,1,2,"}, {{{3, 0}, {2, 1}}, "1,3,2,"}};
    for (const auto& shuffle : shuffles) {
        start_move(1);
        const std::vector<Sprite*> before = effects_of(kBeastSpikeEffect);
        random_seed = level_frame::seed_for(shuffle.draws);
        move_tick();
        const std::string order = w.text(kMeString);
        EXPECT_EQ(order, shuffle.order);
        ASSERT_EQ(order.size(), 6u);
        std::string digits{order[0], order[2], order[4]};
        std::sort(digits.begin(), digits.end());
        EXPECT_EQ(digits, "123") << order;
        EXPECT_EQ(order[1], ',');
        EXPECT_EQ(global_value(frames, kGlobalValueScratch24).get_string(), "");
        EXPECT_EQ(w.number(kWormAnim), 6);
        std::vector<int> left_at;
        for (int tick = 2; tick <= 130; ++tick) {
            const std::size_t had = effects_of(kBeastSpikeEffect).size();
            const std::size_t goop_had = effects_of(0).size();
            if (tick == 70 || tick == 90) random_seed = spray_seeds[tick == 70 ? 0 : 1];
            TestSoundBank::reset_channels();
            move_tick();
            const bool left = effects_of(kBeastSpikeEffect).size() > had;
            if (left) left_at.push_back(tick);
            EXPECT_EQ(TestSoundBank::heard(), (left ? Sounds{{108, 1.4, -2}} : Sounds{})) << tick;
            if (left) {
                EXPECT_EQ(TestSoundBank::pans(),
                          (std::vector<double>{sound_pan(frames, effects_of(kBeastSpikeEffect).back()->get_x())}))
                    << "from the new spike, " << tick;
            }
            const std::vector<Sprite*> goop = effects_of(0);
            ASSERT_EQ(goop.size(), goop_had + (left ? 8u : 0u)) << tick;
            if (tick != 70 && tick != 90) continue;
            const Sprite& blob = *goop[goop_had];
            const Sprite& string = *effects_of(kBeastSpikeEffect).back();
            EXPECT_EQ(string.get_index_in_layer() + 1,
                      part_with_id(kBeastBodyPart, kBeastFirstForm)->get_index_in_layer())
                << "just behind the body";
            EXPECT_EQ(layer_index_of(blob), kLayerFront);
            EXPECT_EQ(value(blob, kEffectsMoveSpeed), -2000);
            EXPECT_EQ(value(blob, kEffectsOpacity), 600);
            if (tick == 70) {
                EXPECT_EQ(blob.exact_x, string.get_x() - 96 + 192);
                EXPECT_EQ(blob.exact_y, string.get_y() - 32 + 64);
            } else {
                EXPECT_EQ(value(blob, kEffectsMoveDir), -500 - 499);
                EXPECT_EQ(value(blob, kEffectsGravity), 199 - 200);
            }
        }
        EXPECT_EQ(left_at, (std::vector<int>{70, 90, 110}));
        const Sprite* body = part_with_id(kBeastBodyPart, kBeastFirstForm);
        ASSERT_NE(body, nullptr);
        std::vector<Sprite*> strings = effects_of(kBeastSpikeEffect);
        strings.erase(strings.begin(), strings.begin() + static_cast<std::ptrdiff_t>(before.size()));
        ASSERT_EQ(strings.size(), 3u);
        for (int n = 1; n <= 3; ++n) {
            const Sprite& s = *strings[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(value(s, kEffectsVariable2), n * 50 + 10);
            EXPECT_EQ(value(s, kEffectsVariable5), n) << "red in its warning but for the first";
            EXPECT_EQ(value(s, kEffectsX), s.get_x()) << "anchored where it left";
            EXPECT_EQ(value(s, kEffectsY), s.get_y());
            EXPECT_EQ(value(s, kEffectsVariable4), 1) << "all three fired";
            EXPECT_EQ(s.get_y(), body->get_y() + 100 - (order[static_cast<std::size_t>(2 * n - 2)] - '0') * 130);
        }
        for (Sprite* s : effects_of(kBeastSpikeEffect)) s->destroy();
        frames.commit_new_instances();
    }
}

// Move 2 ends at 270 on a draw of 1 and move 3 starts in that tick with
// its own first-tick actions; a draw of 0 goes on.
TEST_F(BeastFirstMovesTest, TheSpewCanHandOverToTheRoarInOneTick) {
    for (int draw : {1, 0}) {
        SCOPED_TRACE(draw);
        start_move(2, 265);
        w.set(kWormAnim, 4);
        w.set(kWormAnimAdd, 150);
        random_seed = level_frame::seed_for({{2, draw}});
        move_tick();
        EXPECT_EQ(w.number(kMeMove1), draw == 1 ? 3 : 2);
        EXPECT_EQ(w.number(kWormAnim), draw == 1 ? 3 : 4);
        EXPECT_NEAR(w.number(kMeMove2), draw == 1 ? 1 : 270, 1e-9);
    }
}

// A player right of the line 610 pixels from the reference point gets a
// hit box of 5 every tick of phases 0 and 1, whatever the move.
TEST_F(BeastFirstMovesTest, ThePlayerIsKeptOutOfTheRight) {
    const struct {
        double phase, move, right_of_reference;
        bool hit;
    } cases[] = {
        {kBeastIntro, 0, 611, true},     {kBeastFirstFight, 3, 700, true}, {kBeastFirstFight, 0, 610, false},
        {kBeastFirstDeath, 0, 700, false},
    };
    for (const auto& c : cases) {
        w.set(kMeBehave1, c.phase);
        start_move(c.move, 1);
        player_controller(frames).exact_x = reference_object(frames).get_x() + c.right_of_reference;
        const std::size_t had = player_hits(5).size();
        move_tick();
        EXPECT_EQ(player_hits(5).size() > had, c.hit) << c.phase << " " << c.right_of_reference;
    }
}

// The lunges end only when their pose is over.
TEST_F(BeastFirstMovesTest, TheLungesLastAsLongAsTheirPoses) {
    const struct {
        double move, pose, pause;
        Sounds start;  // on the first tick
    } cases[] = {{6, 5, -30, {{80, 0.65, -3}, {117, 1, 0}}}, {7, 7, 0, {{80, 0.65, -3}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        w.set(kMeBehave2, 0);
        start_move(c.move);
        TestSoundBank::reset_channels();
        move_tick();
        EXPECT_EQ(TestSoundBank::heard(), c.start);
        // The 80 from 800 right of the reference point, the shove's 117 from
        // 0.6 of the play width right of it.
        const double reference = reference_object(frames).get_x();
        std::vector<double> from{sound_pan(frames, reference + 800)};
        if (c.move == 6) from.push_back(sound_pan(frames, reference + 0.6 * global(frames, kGlobalPlayWidth)));
        EXPECT_EQ(TestSoundBank::pans(), from);
        TestSoundBank::reset_channels();
        for (int n = 1; n < 600; ++n) move_tick();
        EXPECT_TRUE(TestSoundBank::heard().empty()) << "only on the first tick";
        EXPECT_EQ(w.number(kMeMove1), c.move);
        EXPECT_EQ(w.number(kWormAnim), c.pose);
        w.set(kWormAnim, kBeastPoseIdle);
        move_tick();
        EXPECT_EQ(w.number(kMeMove1), 0);
        EXPECT_EQ(w.number(kMeBehave2), c.pause);
    }
}

// The strikes of moves 6 and 7 hurt a player within reach of the body,
// by 10, while the pose's clock is inside its window.
TEST_F(BeastFirstMovesTest, TheLungesHurtOnlyWithinTheirReachAndWindow) {
    const struct {
        double move, pose, anim_add, reach_past;
        bool hit;
    } cases[] = {
        {6, kBeastPoseShove, 100, 1, true},      {6, kBeastPoseShove, 229, 1, true},
        {6, kBeastPoseShove, 99, 1, false},      {6, kBeastPoseShove, 230, 1, false},
        {6, kBeastPoseShove, 150, 0, false},     {7, kBeastPoseHandSlam, 200, -79, true},
        {7, kBeastPoseHandSlam, 259, 1, true},   {7, kBeastPoseHandSlam, 260, 1, false},
        {7, kBeastPoseHandSlam, 199, 1, false},  {7, kBeastPoseHandSlam, 230, -80, false},
    };
    const Sprite* body = part_with_id(kBeastBodyPart, kBeastFirstForm);
    ASSERT_NE(body, nullptr);
    for (const auto& c : cases) {
        start_move(c.move, 1);
        w.set(kWormAnim, c.pose);
        w.set(kWormAnimAdd, c.anim_add);
        // reach_past pixels right of the line 300 left of the body.
        player_controller(frames).exact_x = body->get_x() - 300 + c.reach_past;
        const std::size_t had = player_hits(10).size();
        move_tick();
        EXPECT_EQ(player_hits(10).size() - had, c.hit ? 1u : 0u) << c.move << " " << c.anim_add << " " << c.reach_past;
        EXPECT_EQ(w.number(kMeMove1), c.move) << "the pose goes on";
    }
}

// Move 2: while the rattle's clock is between 35 and 110 the spout holds
// the move's clock at 100 and spews goop blasts (playing at 24) and shards
// ("Default3" at frame 9) near it; from
// 120 to 220 debris drops from the view's top; 310 ends it. Each tick's
// draws are replayed in their order: a blast's y then x, a shard's
// heading, angle, y and x; a piece of debris's y then x. The ticks start
// from seeds that draw each range at its top once (the first tick's shard
// its y and x, the lone blast its y and x, the lone shard its heading and
// angle; the debris both), where a range one short would draw another
// number.
TEST_F(BeastFirstMovesTest, TheSpewThrowsGoopNearTheSpoutAndDebrisFromAbove) {
    using level_frame::kAnyDraw;
    const std::uint32_t seeds[] = {
        level_frame::seed_for({{64, kAnyDraw}, {157, kAnyDraw}, {90, kAnyDraw}, {360, kAnyDraw}, {48, 47}, {157, 156}}),
        level_frame::seed_for({{64, 63}, {157, 156}}),
        level_frame::seed_for({{90, 89}, {360, 359}}),
    };
    const Sprite* spout = part_with_id(13, kBeastFirstForm);
    ASSERT_NE(spout, nullptr);
    start_move(2, 1);
    w.set(kWormAnim, kBeastPoseRattle);
    w.set(kWormAnimAdd, 35);
    std::vector<std::pair<int, std::string>> spewed;  // (tick, what)
    for (int n = 0; n < 8; ++n) {
        const std::size_t had = effects_of(0).size();
        const auto seed = seeds[n < 4 ? 0 : n < 6 ? 1 : 2];
        random_seed = seed;
        move_tick();
        EXPECT_EQ(w.number(kMeMove2), 100);
        const std::vector<Sprite*> now = effects_of(0);
        random_seed = seed;
        for (std::size_t i = had; i < now.size(); ++i) {
            const Sprite& e = *now[i];
            if (e.layer->name == "Sprites") {
                spewed.emplace_back(n, "blast");
                const double dy = random(64);
                const double dx = random(157);
                EXPECT_EQ(e.exact_x, spout->get_x() + 98 - dx) << n;
                EXPECT_EQ(e.exact_y, spout->get_y() - dy) << n;
                EXPECT_EQ(value(e, kEffectsAnimDestroy), 1);
                EXPECT_EQ(e.get_animation_name(), "Goop Blast");
                EXPECT_EQ(e.speed, 24);
                continue;
            }
            spewed.emplace_back(n, "shard");
            ASSERT_EQ(e.layer->name, "Front") << n;
            const double heading = random(90);
            const double angle = random(360);
            const double dy = random(48);
            const double dx = random(157);
            EXPECT_EQ(e.exact_x, spout->get_x() + 98 - dx) << n;
            EXPECT_EQ(e.exact_y, spout->get_y() - dy) << n;
            EXPECT_EQ(value(e, kEffectsMoveDir), -45 - heading);
            EXPECT_EQ(e.get_angle(), angle);
            EXPECT_EQ(value(e, kEffectsMoveSpeed), 1300);
            EXPECT_EQ(value(e, kEffectsDeath), 20);
            EXPECT_EQ(e.get_animation_name(), "Default3");
            EXPECT_EQ(e.get_frame(), 9);
        }
    }
    // Blasts every 0.06 s, shards every 0.09 s, a tick's blast first.
    EXPECT_EQ(spewed, (std::vector<std::pair<int, std::string>>{{0, "blast"}, {0, "shard"}, {4, "blast"}, {6, "shard"}}));

    w.set(kWormAnimAdd, 110);
    w.set(kMeMove2, 150);
    int dropped = 0;
    const auto seed = level_frame::seed_for({{100, 99}, {450, 449}});
    for (int n = 0; n < 16; ++n) {
        const std::size_t had = effects_of(kSwayingBombEffect).size();
        random_seed = seed;
        move_tick();
        const std::vector<Sprite*> debris = effects_of(kSwayingBombEffect);
        ASSERT_LE(debris.size(), had + 1);
        if (debris.size() == had) continue;
        ++dropped;
        random_seed = seed;
        const double dy = random(100);
        const double dx = random(450);
        EXPECT_EQ(debris.back()->exact_x, reference_object(frames).get_x() + 100 + dx) << n;
        EXPECT_EQ(debris.back()->exact_y, reference_object(frames).get_y() - 48 - dy) << n;
        EXPECT_EQ(debris.back()->layer->name, "Sprites");
    }
    EXPECT_EQ(dropped, 2) << "debris every quarter second";
    EXPECT_EQ(w.number(kMeMove2), 166) << "no spew outside the rattle's window";

    w.set(kMeMove2, 309);
    move_tick();
    EXPECT_EQ(w.number(kMeMove1), 0);
}

// Move 3 ends at 90 ticks.
TEST_F(BeastFirstMovesTest, TheRoarTakesItsPoseAndEndsAtNinety) {
    start_move(3);
    move_tick();
    EXPECT_EQ(w.number(kWormAnim), kBeastPoseBodySlam);
    w.set(kMeMove2, 88.5);
    move_tick();
    EXPECT_EQ(w.number(kMeMove1), 3);
    move_tick();
    EXPECT_EQ(w.number(kMeMove1), 0);
}

// Move 4: five strings rise from below the ground in a row from the drawn
// side, 100 pixels apart, one every 10 ticks from tick 20, each with a
// spray of goop; 160 ends it. The sprays' first blobs draw at their tops:
// the first string's its y and x, the second's its heading and fall, the
// third's its picture and spin.
TEST_F(BeastFirstMovesTest, TheThornRowRisesFromTheDrawnSide) {
    using level_frame::kAnyDraw;
    const std::uint32_t spray_seeds[] = {
        level_frame::seed_for({{65, 64}, {65, 64}}),
        level_frame::seed_for({{65, kAnyDraw}, {65, kAnyDraw}, {4, kAnyDraw}, {500, 499}, {4000, kAnyDraw}, {250, 249}}),
        level_frame::seed_for({{65, kAnyDraw}, {65, kAnyDraw}, {4, 3}, {500, kAnyDraw}, {4000, 3999}}),
    };
    for (int draw : {1, 0}) {
        SCOPED_TRACE(draw);
        const double side = draw * 2 - 1;
        w.set(kMeGround, 600);
        w.set(kWormAnim, kBeastPoseIdle);
        start_move(4);
        random_seed = level_frame::seed_for({{2, draw}});
        move_tick();
        EXPECT_EQ(w.number(kMeMove4), side);
        EXPECT_EQ(w.number(kWormAnim), kBeastPoseIdle) << "no pose of its own";
        const double reference = reference_object(frames).get_x();
        std::vector<double> xs;
        for (int tick = 2; tick <= 80 && w.number(kMeMove3) < 5; ++tick) {
            const std::size_t had = effects_of(kBeastSpikeEffect).size();
            const std::size_t goop_had = effects_of(0).size();
            random_seed = spray_seeds[std::min<std::size_t>(xs.size(), 2)];
            const auto seed = random_seed;
            TestSoundBank::reset_channels();
            move_tick();
            const std::vector<Sprite*> now = effects_of(kBeastSpikeEffect);
            if (now.size() == had) {
                EXPECT_TRUE(TestSoundBank::heard().empty()) << tick;
                continue;
            }
            ASSERT_EQ(now.size(), had + 1);
            const Sprite& thorn = *now.back();
            EXPECT_EQ(TestSoundBank::heard(), (Sounds{{108, 1.4, -2}}));
            EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, thorn.get_x())}))
                << "from the thorn";
            // The spray: eight blobs on the sprites' layer around a point 200
            // above the thorn's top, each drawing y, x, its picture, heading,
            // spin and fall.
            const std::vector<Sprite*> goop = effects_of(0);
            ASSERT_EQ(goop.size(), goop_had + 8);
            const auto after = random_seed;
            random_seed = seed;
            for (std::size_t g = goop_had; g < goop.size(); ++g) {
                const double dy = random(65);
                const double dx = random(65);
                const int picture = random(4) + 1;
                const double heading = random(500) - 500;
                const double spin = random(4000) - 2000;
                const double fall = -600 - random(250);
                EXPECT_EQ(goop[g]->exact_x, thorn.exact_x - 32 + dx);
                EXPECT_EQ(goop[g]->exact_y, thorn.get_box_edge(1) - 200 + dy);
                EXPECT_EQ(goop[g]->get_animation_name(), "Goop " + std::to_string(picture));
                EXPECT_EQ(layer_index_of(*goop[g]), kLayerSprites);
                EXPECT_EQ(value(*goop[g], kEffectsMoveDir), heading);
                EXPECT_EQ(value(*goop[g], kEffectsAngle), spin);
                EXPECT_EQ(value(*goop[g], kEffectsGravity), fall);
            }
            random_seed = after;
            xs.push_back(thorn.exact_x - reference);
            EXPECT_EQ(thorn.exact_y, 870);
            EXPECT_EQ(thorn.get_angle(), 90);
            // A string's look: "Default3" held at frame 7, on the sprites' layer.
            EXPECT_EQ(thorn.get_animation_name(), "Default3");
            EXPECT_EQ(thorn.get_frame(), 7);
            EXPECT_EQ(layer_index_of(thorn), kLayerSprites);
            EXPECT_EQ(value(thorn, kEffectsVariable2), (xs.size() - 1) * 15.0 + 80);
            EXPECT_EQ(value(thorn, kEffectsVariable4), 1);
            EXPECT_EQ(value(thorn, kEffectsVariable7), 1);
        }
        const std::vector<double> row = side == 1 ? std::vector<double>{50, 150, 250, 350, 450}
                                                  : std::vector<double>{590, 490, 390, 290, 190};
        EXPECT_EQ(xs, row);
        const auto thrown_up = [](const Sprite& e) {
            return value(e, kEffectsGravity) <= -600 && value(e, kEffectsGravity) > -850;
        };
        EXPECT_EQ(live_instances(kEffectsList, thrown_up).size(), 40u) << "eight blobs a string";
        for (Sprite* g : live_instances(kEffectsList, thrown_up)) g->destroy();
        w.set(kMeMove2, 159);
        move_tick();
        EXPECT_EQ(w.number(kMeMove1), 0);
        for (Sprite* s : effects_of(kBeastSpikeEffect)) s->destroy();
        frames.commit_new_instances();
    }
}

// Move 5: from 30 to 200 ticks the body throws a hatch bomb whenever the
// shot clock is not below 0, which puts it back by 25 to 54 ticks; 220
// ends the move with a pause of 25.
TEST_F(BeastFirstMovesTest, TheDebrisRainThrowsFromAboveTheBody) {
    const Sprite* body = part_with_id(kBeastBodyPart, kBeastFirstForm);
    ASSERT_NE(body, nullptr);
    start_move(5);
    move_tick();
    EXPECT_EQ(w.number(kWormAnim), 8);
    w.set(kMeMove2, 50);
    w.set(kMeMove3, -1.5);
    TestSoundBank::reset_channels();
    move_tick();
    EXPECT_TRUE(effects_of(kHatchBombEffect).empty()) << "the shot clock still below 0";
    EXPECT_TRUE(TestSoundBank::heard().empty());
    const auto seed = random_seed;
    move_tick();
    const std::vector<Sprite*> bombs = effects_of(kHatchBombEffect);
    ASSERT_EQ(bombs.size(), 1u);
    const Sprite& bomb = *bombs[0];
    // The draws in their order: the wait, y, x, heading, fall, pitch.
    random_seed = seed;
    const double wait = random(30) + 25;
    const double up = random(150);
    const double across = random(97);
    const double heading = random(100);
    const double fall = random(500);
    const double pitch = static_cast<float>(random(21) + 110) / 100.0f;
    EXPECT_EQ(bomb.exact_x, body->get_x() - 64 + across);
    EXPECT_EQ(bomb.exact_y, body->get_y() - 200 - up);
    EXPECT_EQ(value(bomb, kEffectsMoveDir), -150 - heading);
    EXPECT_EQ(value(bomb, kEffectsGravity), -500 - fall);
    EXPECT_NEAR(w.number(kMeMove3), -0.5 + 1 - wait, 1e-9);
    EXPECT_LT(bomb.get_index_in_layer(), body->get_index_in_layer()) << "behind the body";
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{108, pitch, -3}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, bomb.get_x())})) << "from the bomb";
    EXPECT_EQ(TestSoundBank::channel_of(108), 46 - 1) << "channels counted from 1";

    // Three more throws from seeds that draw each range at its top: the
    // wait and y; x and heading; fall and pitch.
    using level_frame::kAnyDraw;
    const struct {
        level_frame::Draws draws;
        double wait, up, across, heading, fall, pitch;  // kAnyDraw: not read
    } tops[] = {
        {{{30, 29}, {150, 149}}, 29, 149, kAnyDraw, kAnyDraw, kAnyDraw, kAnyDraw},
        {{{30, kAnyDraw}, {150, kAnyDraw}, {97, 96}, {100, 99}}, kAnyDraw, kAnyDraw, 96, 99, kAnyDraw, kAnyDraw},
        {{{30, kAnyDraw}, {150, kAnyDraw}, {97, kAnyDraw}, {100, kAnyDraw}, {500, 499}, {21, 20}},
         kAnyDraw, kAnyDraw, kAnyDraw, kAnyDraw, 499, 1.3},
    };
    for (const auto& top : tops) {
        w.set(kMeMove3, 0);
        for (Sprite* b : effects_of(kHatchBombEffect)) b->destroy();
        frames.commit_new_instances();
        TestSoundBank::reset_channels();
        random_seed = level_frame::seed_for(top.draws);
        move_tick();
        const std::vector<Sprite*> thrown = effects_of(kHatchBombEffect);
        ASSERT_EQ(thrown.size(), 1u);
        const Sprite& b = *thrown[0];
        if (top.wait != kAnyDraw) { EXPECT_NEAR(w.number(kMeMove3), 1 - (top.wait + 25), 1e-9); }
        if (top.up != kAnyDraw) { EXPECT_EQ(b.exact_y, body->get_y() - 200 - top.up); }
        if (top.across != kAnyDraw) { EXPECT_EQ(b.exact_x, body->get_x() - 64 + top.across); }
        if (top.heading != kAnyDraw) { EXPECT_EQ(value(b, kEffectsMoveDir), -150 - top.heading); }
        if (top.fall != kAnyDraw) { EXPECT_EQ(value(b, kEffectsGravity), -500 - top.fall); }
        if (top.pitch != kAnyDraw) { EXPECT_EQ(TestSoundBank::heard(), (Sounds{{108, static_cast<float>(top.pitch), -3}})); }
    }

    w.set(kMeMove2, 219);
    move_tick();
    EXPECT_EQ(w.number(kMeMove1), 0);
    EXPECT_EQ(w.number(kMeBehave2), -25);
}

}  // namespace beast_first_moves_test
