// The city boss's creature on the move: the hop (its landing, ground
// pound, turn, ball throw and preset start), the walk, the charge and the
// leap.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/game/events/stronghold_city/mother_moves_fixture.h"

namespace mother_moves_test {

class MotherMovesTest : public ::testing::Test, public MotherMovesFixture {
public:
    double key_now(StoreKey k) { return key(k); }
    void start_hop(double speed, double goal) { start_mother_hop(working(frames), speed, 300, goal); }
    bool hopping() { return key(kMotherAnimation) == kMotherHop; }
};

// The progress gains the speed twice a tick, so the hop lasts 1 / (2 ×
// speed) s; it lands at its goal, on its landing height, in the recovery.
TEST_F(MotherMovesTest, AHopLandsAfterHalfOverItsSpeedAtItsLandingHeight) {
    for (double speed : {1.0, 0.5}) {
        SCOPED_TRACE(speed);
        MotherMovesFixture f;
        const double ground = f.key(kMotherGround);
        start_mother_hop(working(f.frames), speed, 600, 4400);
        double highest = f.key(kMotherMainY);
        const int ticks = f.ticks_until([&] { f.animate(); },
                                        [&] {
                                            highest = std::min(highest, f.key(kMotherMainY));
                                            return f.key(kMotherAnimation) != kMotherHop;
                                        });
        EXPECT_NEAR(ticks, 30 / speed, 1);
        EXPECT_EQ(f.key(kMotherAnimation), kMotherRecover);
        EXPECT_EQ(f.key(kMotherMainY), ground - 100);
        EXPECT_EQ(f.key(kMotherJump1), 0);
        EXPECT_EQ(f.key(kMotherJump2), 0);
        EXPECT_NEAR(f.key(kMotherMainX), 4400, 10) << "the arc's end";
        EXPECT_LT(highest, ground - 190 - 150) << "along an arc above both ends";
        EXPECT_EQ(f.heard(), (Sounds{{23, 0.6, 0}, {29, 0.8, -4}})) << "the landing's thud and crash";
    }
}

// A ground pound adds its debris, waves, thrown pieces and shake to the
// ordinary landing, in the landing tick, and is used up.
TEST_F(MotherMovesTest, AGroundPoundLandsWithTheOrdinaryLanding) {
    for (bool pound : {false, true}) {
        SCOPED_TRACE(pound);
        MotherMovesFixture f;
        start_mother_hop(working(f.frames), 1, 1600, f.key(kMotherMainX));
        if (pound) working(f.frames).insert(kMotherGroundPound, 0);
        set_value(*f.view_camera, kScrollShake, 3);
        std::uint32_t seed = 0;
        f.ticks_until(
            [&] {
                seed = random_seed;
                f.animate();
            },
            [&] { return f.key(kMotherAnimation) != kMotherHop; });
        EXPECT_EQ(f.key(kMotherAnimation), kMotherRecover);
        EXPECT_FALSE(f.has(kMotherGroundPound));
        EXPECT_EQ(f.shake(), pound ? 65 : 23);
        EXPECT_EQ(f.shake_strength(), 15);
        const double x = f.key(kMotherMainX);
        const double ground = f.key(kMotherGround);
        const Places dust =
            f.places_made(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == kSidePuffsEmitter; });
        // The pound's waves hurt for 10.
        const Places waves = f.places_made(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsValue2) == kShockWaveEmitter && value(r, kRandomsValue7) == 10;
        });
        const Places debris = f.places_made(kEffectsList, [](const Sprite& e) { return value(e, kEffectsGravity) < 0; });
        const Places pieces = f.places_made(
            kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kThrownDebrisEffect; });
        EXPECT_EQ(dust, (Places{{x - 120, ground - 8}, {x + 120, ground - 8}})) << "either side of the main point";
        std::vector<std::vector<double>> waves_sent;  // speed, life, layer
        for (const Sprite* r : f.level_frame::LevelFrameFixture::made(kRandomsList)) {
            if (value(*r, kRandomsValue2) == kSidePuffsEmitter) {
                EXPECT_EQ(layer_index_of(*r), kLayerFront);
            }
            if (value(*r, kRandomsValue2) == kShockWaveEmitter && value(*r, kRandomsValue7) == 10) {
                waves_sent.push_back(
                    {value(*r, kRandomsValue3), value(*r, kRandomsValue6), static_cast<double>(layer_index_of(*r))});
            }
        }
        EXPECT_EQ(waves_sent, (pound ? std::vector<std::vector<double>>{{500, 125, kLayerSprites}, {-500, 125, kLayerSprites}}
                                     : std::vector<std::vector<double>>{}))
            << "one each way along the floor";
        // The pound's debris along 100 pixels of floor, each placed by its
        // last draw and flung by the three before it; its waves and pieces
        // from the main point on the floor, the pieces thrown either way.
        Places debris_at;
        std::vector<std::vector<double>> flung;  // spin, fall, heading, speed
        random_seed = seed;
        for (int n = 0; pound && n < 9; ++n) {
            const double spin = random(400) - 200;
            const double fall = -500 - random(800);
            const double heading = random(1000) - 500;
            flung.push_back({spin, fall, heading, -3000});
            debris_at.emplace_back(static_cast<int>(x - 50 + random(100)), ground);
        }
        const Places at_main_point(pound ? 2 : 0, {static_cast<int>(x), static_cast<int>(ground)});
        EXPECT_EQ(waves, at_main_point);
        EXPECT_EQ(debris, debris_at);
        EXPECT_EQ(pieces, at_main_point);
        std::vector<std::vector<double>> debris_flung, pieces_thrown;
        for (const Sprite* e : f.level_frame::LevelFrameFixture::made(kEffectsList)) {
            if (value(*e, kEffectsGravity) < 0) {
                debris_flung.push_back({value(*e, kEffectsAngle), value(*e, kEffectsGravity),
                                        value(*e, kEffectsMoveDir), value(*e, kEffectsMoveSpeed)});
                EXPECT_EQ(layer_index_of(*e), kLayerSprites) << "a debris";
                EXPECT_EQ(e->get_frame(), 112) << "a debris";
                EXPECT_EQ(value(*e, kEffectsOpacity), 800) << "a debris";
                EXPECT_EQ(value(*e, kEffectsSubOpacity), 600) << "a debris";
            }
            if (value(*e, kEffectsType) == kThrownDebrisEffect) {
                pieces_thrown.push_back({value(*e, kEffectsMoveDir), value(*e, kEffectsVariable),
                                         value(*e, kEffectsVariable4), static_cast<double>(layer_index_of(*e))});
            }
        }
        EXPECT_EQ(debris_flung, flung);
        EXPECT_EQ(pieces_thrown, (pound ? std::vector<std::vector<double>>{{700, -1000, 10, kLayerCollisions},
                                                                           {-700, -1000, 10, kLayerCollisions}}
                                        : std::vector<std::vector<double>>{}));
    }
}

// The turn comes once, a quarter of the way; the turn and the throw test
// the progress after the landing set it back, so neither fires then.
TEST_F(MotherMovesTest, TheTurnFiresOnceAndNeitherOptionInTheLandingTick) {
    start_mother_turn_hop(working(frames));
    set_key(kMotherMainD, 1);
    int n = 0, turned_at = 0, quarter_at = 0;
    const int ticks = ticks_until([&] { animate(); },
                                  [&] {
                                      ++n;
                                      if (turned_at == 0 && key(kMotherMainD) == -1) turned_at = n;
                                      if (quarter_at == 0 && key(kMotherJump2) >= 0.25) quarter_at = n;
                                      return !hopping();
                                  });
    EXPECT_EQ(turned_at, quarter_at) << "in the tick the quarter was passed";
    EXPECT_GT(turned_at, 0);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(key(kMotherMainD), -1) << "once";
    EXPECT_EQ(key(kMotherTurn), 2);

    for (StoreKey option : {kMotherTurn, kMotherBall}) {
        call_cityone_routine_all_object69(frames);
        start_hop(1, key(kMotherMainX));
        set_key(kMotherMainD, 1);
        set_key(option, 1);
        set_key(kMotherAnimVar3, 1);
        set_key(kMotherJump2, 0.99);
        tick([&] { animate(); });
        EXPECT_EQ(key(kMotherAnimation), kMotherRecover);
        EXPECT_EQ(key(option), 1);
        EXPECT_EQ(key(kMotherMainD), 1);
        set_key(option, 0);
    }
}

// The hop keeps a start height that its starter set (the leap's), and takes
// the main point's otherwise.
TEST_F(MotherMovesTest, APresetStartHeightIsKept) {
    for (double preset : {0.0, 250.0}) {
        SCOPED_TRACE(preset);
        MotherMovesFixture f;
        start_mother_hop(working(f.frames), 1, 300, 4500);
        f.set_key(kMotherJumpWasY, preset);
        const double x = f.key(kMotherMainX);
        const double y = f.key(kMotherMainY);
        f.tick([&] { f.animate(); });
        EXPECT_EQ(f.key(kMotherJumpWasX), x);
        EXPECT_EQ(f.key(kMotherJumpWasY), preset == 0 ? y : preset);
        EXPECT_EQ(f.key(kMotherJumpGoY), f.key(kMotherGround) - 100);
        EXPECT_EQ(f.key(kMotherAnimVar3), 1);
        EXPECT_EQ(f.heard(), (Sounds{{12, 0.5, 4}})) << "the take-off";
    }
}

// At 40 % of the ball hop the ball is thrown: state 0 in mid-air, the body
// hidden, the ball in play.
TEST_F(MotherMovesTest, TheBallThrowStopsTheHopWithTheBodyHidden) {
    start_mother_ball_hop(working(frames));
    double before = 0;
    ticks_until([&] { before = key(kMotherJump2); animate(); }, [&] { return key(kMotherBall) != kMotherBallThrown; });
    EXPECT_LT(before, 0.4);
    EXPECT_GE(before + 2.0 / 60, 0.4 - 1e-9);
    EXPECT_EQ(key(kMotherBall), kMotherBallInPlay);
    EXPECT_EQ(key(kMotherAnimation), kMotherIdle);
    EXPECT_EQ(key(kMotherJump1), 1);
    EXPECT_EQ(key(kMotherJump2), 0);
    EXPECT_LT(key(kMotherMainY), key(kMotherGround) - 190) << "in mid-air";
    int shown = 0;
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (is_mother_body_part(p)) shown += p.is_visible() ? 1 : 0;
    });
    EXPECT_EQ(shown, 0);
    tick([&] { animate(); });
    EXPECT_FALSE(first_part(kMotherTorso)->is_visible()) << "only the hop shows the parts again";
}

// The speed value grows toward the wanted direction times the facing, up to
// 450, and the creature moves by 0.8 of it.
TEST_F(MotherMovesTest, TheWalkAcceleratesToItsClampedSpeed) {
    struct Case {
        double facing, wanted, speed;
    };
    for (const Case& c : {Case{1, 1, 450}, Case{1, -1, -450}, Case{-1, -1, 450}, Case{-1, 1, -450}}) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.wanted);
        MotherMovesFixture f;
        f.set_key(kMotherAnimation, kMotherWalk);
        f.set_key(kMotherMainD, c.facing);
        f.set_key(kMotherAnimVar3, c.wanted);
        f.set_key(kMotherMainX, 4500);
        for (int t = 0; t < 33; ++t) f.tick([&] { f.animate(); });
        EXPECT_NEAR(f.key(kMotherAnimVar2), c.speed / 450 * 33 * 800 / 60, 1e-6) << "not yet at the top at 0.55 s";
        for (int t = 0; t < 10; ++t) f.tick([&] { f.animate(); });
        EXPECT_EQ(f.key(kMotherAnimVar2), c.speed);
        EXPECT_EQ(f.key(kMotherSlowdown), c.speed) << "left for the coast";
        const double x = f.key(kMotherMainX);
        f.tick([&] { f.animate(); });
        EXPECT_NEAR(f.key(kMotherMainX) - x, c.speed * 0.8 / 60, 1e-9);
        EXPECT_GE(f.key(kMotherAnimVar1), 0);
        EXPECT_LT(f.key(kMotherAnimVar1), 360 + 450.0 / 60);
    }
}

// Beyond a limit the walk turns back by itself: it overshoots by at most
// about 101 pixels, then comes back.
TEST_F(MotherMovesTest, TheWalkTurnsBackBeyondALimit) {
    struct Case {
        double facing, speed, x;
    };
    for (const Case& c : {Case{1, 450, 4848}, Case{-1, 450, 4112}}) {
        SCOPED_TRACE(c.facing);
        MotherMovesFixture f;
        const bool right = c.x == f.key(kMotherLimitR);
        f.set_key(kMotherAnimation, kMotherWalk);
        f.set_key(kMotherMainD, c.facing);
        f.set_key(kMotherMainX, c.x);
        f.set_key(kMotherAnimVar3, right ? c.facing : -c.facing);
        f.set_key(kMotherAnimVar2, right ? c.speed : -c.speed);
        double furthest = 0;
        for (int t = 0; t < 150; ++t) {
            f.tick([&] { f.animate(); });
            furthest = std::max(furthest, right ? f.key(kMotherMainX) - c.x : c.x - f.key(kMotherMainX));
        }
        EXPECT_GT(furthest, 80);
        EXPECT_LT(furthest, 112);
        EXPECT_LT(right ? f.key(kMotherMainX) - c.x : c.x - f.key(kMotherMainX), 0) << "back inside";
    }
}

// However many leg parts reached the floor, one footstep; the latch marks
// each of them played.
TEST_F(MotherMovesTest, OneFootstepPerTickOfLanding) {
    set_key(kMotherAnimation, kMotherWalk);
    Sprite* leg_a = first_part(kMotherLegA);
    Sprite* leg_b = first_part(kMotherLegB);
    Sprite* tail = first_part(kMotherTailSegment);
    for (Sprite* p : {leg_a, leg_b, tail}) set_value(*p, kCityRigFootstep, kFootLanded);
    // Its pitch drawn, (1100 + r(200)) / 1000: from a seed at the top.
    random_seed = level_frame::seed_for({{200, 199}});
    tick([&] { animate(); });
    EXPECT_EQ(heard(), (Sounds{{23, static_cast<float>(1100 + 199) / 1000.0f, -4}})) << "its pitch drawn";
    EXPECT_EQ(pans(), (std::vector<double>{sound_pan(frames, leg_a->exact_x)})) << "from the first leg down";
    EXPECT_EQ(value(*leg_a, kCityRigFootstep), kFootStepPlayed);
    EXPECT_EQ(value(*leg_b, kCityRigFootstep), kFootStepPlayed);
    EXPECT_EQ(value(*tail, kCityRigFootstep), kFootLanded) << "not a leg";
    EXPECT_EQ(shake(), 4);
    tick([&] { animate(); });
    EXPECT_EQ(plays(23), 0);
}

// The opening roar and the rocks' end come only with a timer that started
// at 0. Rearing, the second legs tremble by r(12) - 6 across, the first
// draws of the tick: the first leg at the top, the next at the bottom.
TEST_F(MotherMovesTest, TheChargeClearsTheRocksOnlyFromAFreshTimer) {
    for (double start : {0.0, 0.5}) {
        SCOPED_TRACE(start);
        MotherMovesFixture f;
        Sprite* rock = f.npc(kCityRockNpc);
        set_value(*rock, kNpcHealth, 80);
        f.set_key(kMotherAnimation, kMotherCharge);
        f.set_key(kMotherAnimVar1, start);
        random_seed = level_frame::seed_for({{12, 11}, {12, 0}});
        f.tick([&] { f.animate(); });
        EXPECT_EQ(value(*rock, kNpcHealth), start == 0 ? 0 : 80);
        EXPECT_EQ(f.heard(), (start == 0 ? Sounds{{57, 0.75, -6}} : Sounds{})) << "the opening roar";
        std::vector<double> trembles;
        each_instance(f.frames, kPartList, [&](Sprite& p) {
            if (value(p, kCityRigKind) == kMotherLegB) trembles.push_back(value(p, kRigOffsetX));
        });
        ASSERT_GE(trembles.size(), 2u);
        EXPECT_EQ(trembles[0], 5);
        EXPECT_EQ(trembles[1], -6);
    }
}

// The dash keeps its direction when the facing flips at 260, slows to its
// crawl of 100 pixels a second and ends in the reset, the action over.
TEST_F(MotherMovesTest, TheChargeDashesThroughTheTurnToItsCrawl) {
    set_key(kMotherAnimation, kMotherCharge);
    set_key(kMotherBusy, 1);
    set_key(kMotherMainD, 1);
    const double x0 = key(kMotherMainX);
    double dash_x = 0, last_x = x0, step = 0;
    bool turned = false, dashed_on = true;
    Sounds all_heard;
    // The shake of the first tick's dust, and of the dash's take-off.
    std::vector<double> first_shake, dash_shake;
    const int ticks = ticks_until([&] { animate(); },
                                  [&] {
                                      for (const Heard& h : heard()) all_heard.push_back(h);
                                      if (first_shake.empty()) first_shake = {shake()};
                                      const double x = key(kMotherMainX);
                                      if (dash_x == 0 && key(kMotherAnimVar1) >= 210) {
                                          dash_x = last_x;
                                          dash_shake = {shake(), shake_strength()};
                                      }
                                      if (key(kMotherMainD) == -1) {
                                          turned = true;
                                          dashed_on = dashed_on && x > last_x && key(kMotherAnimVar4) == 1;
                                      }
                                      step = x - last_x;
                                      last_x = x;
                                      return key(kMotherAnimation) != kMotherCharge;
                                  });
    EXPECT_NEAR(ticks, 280, 2) << "150 rearing, then 210 to 350 less the turn's 10";
    EXPECT_LT(dash_x, x0) << "drifted back while rearing";
    EXPECT_TRUE(turned);
    EXPECT_TRUE(dashed_on);
    EXPECT_NEAR(last_x - dash_x, 1440 + 100 * (ticks - 150 - 96) / 60.0, 20);
    EXPECT_NEAR(step, 100.0 / 60, 1e-6) << "the crawl";
    EXPECT_EQ(key(kMotherAnimVar3), 0);
    EXPECT_EQ(key(kMotherBusy), 0);
    EXPECT_EQ(key(kMotherAnimation), kMotherIdle);
    EXPECT_EQ(key(kMotherMainD), -1);
    // The roar; the dash's take-off and cry; the cry at the turn.
    EXPECT_EQ(all_heard, (Sounds{{57, 0.75, -6}, {12, 0.5, 4}, {106, 0.85, -3}, {107, 0.9, -3}}));
    EXPECT_EQ(first_shake, (std::vector<double>{2})) << "the rearing's dust";
    EXPECT_EQ(dash_shake, (std::vector<double>{20, 20})) << "the dash's take-off";
}

// While the charge has speed its dust clock raises a puff under each
// second leg of the first group, at the leg's foot on Front, rising at
// 200 + r(200) and heading -90 - facing x (45 + r(30)): each row from a
// seed at the tops of the first puff's draws, facing either way.
TEST_F(MotherMovesTest, TheChargeRaisesDustUnderItsLegs) {
    using level_frame::kAnyDraw;
    const struct {
        level_frame::Draws draws;
        double facing, speed, heading;  // kAnyDraw: not read
    } cases[] = {
        {{{30, 29}}, 1, kAnyDraw, -90 - 74},
        {{{30, 29}}, -1, kAnyDraw, -90 + 74},
        {{{30, kAnyDraw}, {200, 199}}, 1, 399, kAnyDraw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        MotherMovesFixture f;
        f.set_key(kMotherAnimation, kMotherCharge);
        f.set_key(kMotherAnimVar1, 220);
        f.set_key(kMotherAnimVar2, 0);
        f.set_key(kMotherAnimVar3, 1000);
        f.set_key(kMotherAnimVar4, c.facing);
        std::vector<const Sprite*> legs;
        each_instance(f.frames, kPartList, [&](Sprite& p) {
            if (value(p, kCityRigKind) == kMotherLegB && value(p, kCityRigGroupIndex) == 1) legs.push_back(&p);
        });
        ASSERT_FALSE(legs.empty());
        random_seed = level_frame::seed_for(c.draws);
        f.tick([&] { f.animate(); });
        std::vector<const Sprite*> puffs;
        for (const Sprite* e : f.level_frame::LevelFrameFixture::made(kEffectsList)) {
            if (layer_index_of(*e) == kLayerFront) puffs.push_back(e);
        }
        ASSERT_EQ(puffs.size(), legs.size());
        EXPECT_EQ(puffs[0]->exact_x, legs[0]->exact_x);
        EXPECT_EQ(puffs[0]->exact_y, legs[0]->get_box_edge(3));
        for (const Sprite* puff : puffs) {
            EXPECT_EQ(value(*puff, kEffectsAnimDestroy), 1) << "gone at its last frame";
        }
        if (c.speed != kAnyDraw) { EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), c.speed); }
        if (c.heading != kAnyDraw) { EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), c.heading); }
        EXPECT_EQ(f.shake(), 2);
    }
}

// The leap crouches (the rear part bends to -30 and stays), holds, and
// hops slowly to where the player was, from above the torso.
TEST_F(MotherMovesTest, TheLeapCrouchesThenHopsAtThePlayer) {
    set_key(kMotherAnimation, kMotherLeap);
    player->set_position(4300, 400);
    Sprite* rear = first_part(kMotherRear);
    const Sprite* torso = first_part(kMotherTorso);
    for (int t = 0; t < 20; ++t) tick([&] { animate(); });
    EXPECT_LE(value(*rear, kRigOffsetY), -30);
    EXPECT_GT(value(*rear, kRigOffsetY), -32);
    EXPECT_EQ(value(*torso, kRigOffsetY), 70);
    const int ticks = ticks_until([&] { animate(); }, [&] { return hopping(); });
    EXPECT_NEAR(20 + ticks, 200.0 / 3, 1);
    EXPECT_EQ(key(kMotherJump1), 0.5);
    EXPECT_EQ(key(kMotherJumpHeight), 800);
    EXPECT_EQ(key(kMotherJumpGoX), 4300);
    EXPECT_EQ(key(kMotherJumpWasY), torso->exact_y - 40);
    EXPECT_EQ(key(kMotherAnimVar1), 0);
}

}  // namespace mother_moves_test
