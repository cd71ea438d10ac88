// The city boss's knock-down: the burst of its first tick, the parts flung
// and bouncing, the hang that ends by itself with the creature put
// together again and the remount; then the hang, the fall, the floor of
// health, Mina's punches, the climb back and the last punch's defeat, with
// the shared enemy death running after each tick.
#include <cstdint>
#include <vector>

#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_city/mother_knockdown_fixture.h"

namespace mother_knockdown_test {

using mother_moves_test::Place;
using mother_moves_test::Places;
using mother_moves_test::Sounds;

class MotherKnockdownTest : public ::testing::Test, public MotherKnockdownFixture {};

bool is_flung(const Sprite& part) {
    return value(part, kCityRigKind) > kMotherLegA && value(part, kCityRigKind) < kMotherBallPiece;
}

TEST_F(MotherKnockdownTest, TheFirstTickBreaksTheCreatureApart) {
    struct Case {
        double health;
        double kept_health;
        const char* weaknesses;
    };
    for (const Case c : {Case{5000, 5000, kWeaknessesOpen}, Case{50, 100, kWeaknessesPassAll}}) {
        SCOPED_TRACE(c.health);
        MotherKnockdownFixture f;
        Sprite* rock = f.npc(kCityRockNpc, 4500, 560);
        set_value(*rock, kNpcHealth, 300);
        Sprite* line = f.make(kTextList, 0, 0, kLayerText);
        set_value(f.body(), kNpcHealth, c.health);
        const Sprite& head = *f.first_part(kMotherHead);
        const Place head_at{head.exact_x, head.exact_y};
        random_seed = 2024;
        f.tick([&] { f.animate(); });
        EXPECT_EQ(f.key(kMotherAnimVar2), 1);
        EXPECT_EQ(f.key(kMotherShot), 1);
        EXPECT_EQ(f.key(kMotherAnimVar1), 1) << "the clock runs while she hangs";
        EXPECT_TRUE(f.boss().is_animation("Ear Hang"));
        EXPECT_EQ(layer_index_of(f.boss()), kLayerFront);
        EXPECT_EQ(global(f.frames, kGlobalSlowMotion), 30);
        EXPECT_EQ(f.shake(), 40);
        EXPECT_EQ(f.shake_strength(), 10);
        EXPECT_EQ(f.heard(), (Sounds{{29, 0.75, -2}, {63, 0.65, -4}, {78, 0.9, 0}}));
        EXPECT_EQ(f.pans(), (std::vector<double>{f.from_boss(), f.from_boss(), 0})) << "the 78 asked for at 0";
        EXPECT_EQ(value(*line, kTextCloseCountdown), 10) << "the open lines close";
        EXPECT_EQ(value(*rock, kNpcHealth), 0);
        EXPECT_EQ(value(f.body(), kNpcHealth), c.kept_health);
        EXPECT_EQ(string(f.body(), kNpcStrWeaknesses), c.weaknesses);
        EXPECT_EQ(f.first_part(kMotherHead)->get_frame(), 5);
        EXPECT_EQ(f.made_where(kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerTop; }), 1)
            << "one flash";
        EXPECT_EQ(f.view_flashes_made(500), 1) << "over the whole view, fading by 500";
        // The flash over the view, five puffs of dust along the floor and
        // nine sparks about the main point, each placed by its last draw.
        random_seed = 2024;
        const Sprite& view = reference_object(f.frames);
        Places debris{{view.exact_x, view.exact_y}};
        for (int dust = 0; dust < 5; ++dust) {
            random(400);  // its spin
            random(400);  // its speed
            debris.emplace_back(static_cast<int>(f.key(kMotherMainX) - 230 + random(460)), f.key(kMotherGround));
        }
        for (int spark = 0; spark < 9; ++spark) {
            random(400);   // its spin
            random(800);   // its fall
            random(1000);  // its heading
            debris.emplace_back(static_cast<int>(f.key(kMotherMainX) - 100 + random(200)),
                                static_cast<int>(f.key(kMotherMainY)));
        }
        EXPECT_EQ(f.places_made(kEffectsList), debris);
        // The flash at frame 23, the dust at 107, the sparks at 112.
        std::vector<int> shown{23};
        shown.insert(shown.end(), 5, 107);
        shown.insert(shown.end(), 9, 112);
        EXPECT_EQ(f.effect_frames_made(), shown);
        // Each spark at opacity 800, fading by 600; each puff of dust at
        // 200, fading by 200 as it shrinks by 150.
        for (const Sprite* e : f.level_frame::LevelFrameFixture::made(kEffectsList)) {
            if (e->get_frame() == 112) {
                EXPECT_EQ(value(*e, kEffectsOpacity), 800);
                EXPECT_EQ(value(*e, kEffectsSubOpacity), 600);
            }
            if (e->get_frame() == 107) {
                EXPECT_EQ(value(*e, kEffectsOpacity), 200);
                EXPECT_EQ(value(*e, kEffectsSubOpacity), 200);
                EXPECT_EQ(value(*e, kEffectsResize), -150);
            }
        }
        EXPECT_EQ(f.places_made(kRandomsList), (Places(2, head_at))) << "the blast and the smoke at the head";
        for (const Sprite* r : f.level_frame::LevelFrameFixture::made(kRandomsList)) {
            EXPECT_EQ(layer_index_of(*r), kLayerFront);
        }
        // The blast: eight "Explosion 2" pieces (kind 15) with its 500; the
        // smoke: a trail (kind 1) with its 300, 400 and 0.
        const std::vector<Sprite*> at_head = f.level_frame::LevelFrameFixture::made(kRandomsList);
        ASSERT_EQ(at_head.size(), 2u);
        const Sprite &blast = *at_head[0], &smoke = *at_head[1];
        EXPECT_EQ(value(blast, kRandomsValue2), 15);
        EXPECT_EQ(value(blast, kRandomsValue1), 8);
        EXPECT_EQ(value(blast, kRandomsValue8), 500);
        EXPECT_EQ(string(blast, kRandomsStrString), "Explosion 2");
        EXPECT_EQ(value(smoke, kRandomsValue2), kTrailEmitter);
        EXPECT_EQ(value(smoke, kRandomsValue5), 300);
        EXPECT_EQ(value(smoke, kRandomsValue4), 400);
        EXPECT_EQ(value(smoke, kRandomsValue9), 0);
        // The parts are grey; a second tick bursts nothing again.
        EXPECT_EQ(f.first_part(kMotherTorso)->blend_color.r, 210);
        f.tick([&] { f.animate(); });
        EXPECT_EQ(f.made(kEffectsList), 0);
        EXPECT_EQ(f.key(kMotherAnimVar1), 2);
    }
}

// The burst's dust and sparks reach the tops of their draws, each row from
// a seed that draws one range's top after the draws before it: the first
// puff of dust spins r(400) - 200, rises at r(400) - 200 and lies r(460)
// along the 460 pixels from 230 left of the main point, on the sprites'
// layer, heading up; the first spark spins r(400) - 200, falls at -500 -
// r(800), heads r(1000) - 500 and flies from r(200) along the 200 pixels
// from 100 left of the main point, on Front, at -3000. The flash comes
// first, then five puffs of three draws each.
TEST_F(MotherKnockdownTest, TheBurstsDustAndSparksReachTheTopsOfTheirDraws) {
    using level_frame::kAnyDraw;
    enum class Read { kAngle, kMoveSpeed, kX, kGravity, kMoveDir };
    const level_frame::Draws dust = {{400, kAnyDraw}, {400, kAnyDraw}, {460, kAnyDraw}};
    const struct {
        const char* what;
        bool spark;
        level_frame::Draws draws;  // of the first puff or spark
        Read read;
        double top;  // from the main point for a place
    } cases[] = {
        {"dust's spin", false, {{400, 399}}, Read::kAngle, 199},
        {"dust's speed", false, {{400, kAnyDraw}, {400, 399}}, Read::kMoveSpeed, 199},
        {"dust's place", false, {{400, kAnyDraw}, {400, kAnyDraw}, {460, 459}}, Read::kX, -230 + 459},
        {"spark's spin", true, {{400, 399}}, Read::kAngle, 199},
        {"spark's fall", true, {{400, kAnyDraw}, {800, 799}}, Read::kGravity, -1299},
        {"spark's heading", true, {{400, kAnyDraw}, {800, kAnyDraw}, {1000, 999}}, Read::kMoveDir, 499},
        {"spark's place", true, {{400, kAnyDraw}, {800, kAnyDraw}, {1000, kAnyDraw}, {200, 199}}, Read::kX, -100 + 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MotherKnockdownFixture f;
        level_frame::Draws draws;
        if (c.spark) {
            for (int puff = 0; puff < 5; ++puff) draws.insert(draws.end(), dust.begin(), dust.end());
        }
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        random_seed = level_frame::seed_for(draws);
        f.tick([&] { f.animate(); });
        const std::vector<Sprite*> made_now = f.level_frame::LevelFrameFixture::made(kEffectsList);
        ASSERT_EQ(made_now.size(), 1u + 5 + 9);
        const Sprite& e = *made_now[c.spark ? 6 : 1];
        EXPECT_EQ(layer_index_of(e), c.spark ? kLayerFront : kLayerSprites);
        if (c.spark) {
            EXPECT_EQ(value(e, kEffectsMoveSpeed), -3000);
        } else {
            EXPECT_EQ(value(e, kEffectsMoveDir), -90);
        }
        switch (c.read) {
            case Read::kAngle: EXPECT_EQ(value(e, kEffectsAngle), c.top); break;
            case Read::kMoveSpeed: EXPECT_EQ(value(e, kEffectsMoveSpeed), c.top); break;
            case Read::kX: EXPECT_EQ(e.exact_x, f.key(kMotherMainX) + c.top); break;
            case Read::kGravity: EXPECT_EQ(value(e, kEffectsGravity), c.top); break;
            case Read::kMoveDir: EXPECT_EQ(value(e, kEffectsMoveDir), c.top); break;
        }
    }
}

// Every part's upward fling is drawn before any part's sideways one, in
// the order the parts are selected; the parts from the rear to the head
// are not flung sideways, the head goes straight up, the first legs stay.
TEST_F(MotherKnockdownTest, EveryUpwardFlingIsDrawnBeforeAnySidewaysOne) {
    std::vector<Sprite*> flung;
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (is_flung(p)) flung.push_back(&p);
    });
    Sprite* leg = first_part(kMotherLegA);
    set_value(*leg, kCityRigFlingY, 77);
    random_seed = 12345;
    narrow(frames, kPartList, [](const FrameObject& p) { return value(p, kCityRigKind) < kMotherBallPiece; },
           [&] { start_mother_knockdown(frames); });
    const std::uint32_t end_seed = random_seed;
    // The generator's raw draws from the same seed: random(n) is n times a
    // raw draw over 32768.
    random_seed = 12345;
    std::vector<int> raw;
    while (random_seed != end_seed && raw.size() < 10000) raw.push_back(random(32768));
    const int m = static_cast<int>(flung.size());
    ASSERT_GT(m, 10);
    ASSERT_GE(static_cast<int>(raw.size()), 2 * m);
    const int first = static_cast<int>(raw.size()) - 2 * m;
    for (int j = 0; j < m; ++j) {
        const Sprite& part = *flung[static_cast<std::size_t>(j)];
        const double kind = value(part, kCityRigKind);
        SCOPED_TRACE(kind);
        const double up = -300 - raw[static_cast<std::size_t>(first + j)] * 200 / 32768;
        const double across = raw[static_cast<std::size_t>(first + m + j)] * 600 / 32768 - 300;
        EXPECT_EQ(value(part, kCityRigBounces), 0);
        EXPECT_EQ(part.get_angle(), 0);
        EXPECT_EQ(value(part, kCityRigFlingY), kind == kMotherHead ? -200 : up);
        EXPECT_EQ(value(part, kCityRigFlingX), kind >= kMotherRear && kind <= kMotherHead ? 0 : across);
    }
    EXPECT_EQ(value(*leg, kCityRigFlingY), 77);
}

TEST_F(MotherKnockdownTest, APartBouncesOnlyBelowTheLineAndRestsAfterTwoBounces) {
    set_key(kMotherAnimVar2, 1);
    Sprite* part = first_part(kMotherTailSegment);
    const double line = key(kMotherGround) + 16;
    part->set_y(300);
    const double below_hot_spot = part->get_box_edge(3) - part->exact_y;
    for (const double past : {0.0, 1.0}) {
        SCOPED_TRACE(past);
        quiet();
        part->set_y(line - below_hot_spot + past);
        set_value(*part, kCityRigBounces, 0);
        set_value(*part, kCityRigFlingY, 400);
        bounce_mother_part(frames, *part);
        const bool bounced = past > 0;
        EXPECT_EQ(value(*part, kCityRigBounces), bounced ? 1 : 0);
        EXPECT_EQ(value(*part, kCityRigFlingY), bounced ? -200 : 400);
        EXPECT_EQ(part->exact_y, bounced ? line - below_hot_spot : line - below_hot_spot + past);
        EXPECT_EQ(heard(), (bounced ? Sounds{{23, 1, -5}} : Sounds{}));
        EXPECT_EQ(pans(), (bounced ? std::vector<double>{sound_pan(frames, part->exact_x)} : std::vector<double>{}))
            << "from the part";
    }
    // Thrown up from the floor it moves across, then down, until its second
    // landing, and then lies still.
    each_instance(frames, kPartList, [](Sprite& p) { set_value(p, kCityRigBounces, 2); });
    part->set_position(4500, line - below_hot_spot - 10);
    set_value(*part, kCityRigBounces, 0);
    set_value(*part, kCityRigFlingX, 120);
    set_value(*part, kCityRigFlingY, -400);
    tick([&] { animate(); });
    const double fall = -400 + 2000 * frame_delta;
    EXPECT_DOUBLE_EQ(value(*part, kCityRigFlingY), fall);
    EXPECT_DOUBLE_EQ(part->exact_x, 4500 + 120 * frame_delta);
    EXPECT_DOUBLE_EQ(part->exact_y, line - below_hot_spot - 10 + fall * frame_delta);
    EXPECT_GT(ticks_until([&] { animate(); }, [&] { return value(*part, kCityRigBounces) == 2; }, 300), 0);
    const double x = part->exact_x;
    const double y = part->exact_y;
    for (int t = 0; t < 30; ++t) tick([&] { animate(); });
    EXPECT_EQ(part->exact_x, x);
    EXPECT_EQ(part->exact_y, y);
    EXPECT_LE(part->get_box_edge(3), line);
}

// Nobody pulls her down: at 100 the summon flag and, unless Mina has
// spoken, her line, once; at 250 the creature is put together and she
// remounts, leaves a healing marker and ends the action 40 ticks later.
TEST_F(MotherKnockdownTest, AHangNobodyPullsDownEndsByItselfWithTheReassembly) {
    for (const double talked : {0.0, kMinaHasTalked}) {
        SCOPED_TRACE(talked);
        MotherKnockdownFixture f;
        f.set_key(kMinaTalkDone, talked);
        f.set_key(kMotherSummon, 0);
        f.set_key(kMotherBusy, 1);
        int lines = 0;
        int summon_tick = 0;
        int end_tick = 0;
        std::uint32_t seed = 0;
        for (int t = 1; t <= 260 && end_tick == 0; ++t) {
            seed = random_seed;
            f.knockdown_tick();
            lines += f.made_where(kTextList, [](const Sprite& l) { return value(l, kTextLineId) == 2744; });
            if (summon_tick == 0 && f.key(kMotherSummon) == 1) summon_tick = t;
            if (f.key(kMotherAnimation) == kMotherRemount) end_tick = t;
        }
        EXPECT_EQ(summon_tick, 100);
        EXPECT_EQ(lines, talked < kMinaHasTalked ? 1 : 0);
        ASSERT_EQ(end_tick, 250);
        EXPECT_EQ(f.key(kMotherAnimVar3), 0);
        EXPECT_TRUE(f.boss().is_animation("Ride"));
        EXPECT_EQ(f.heard(), (Sounds{{34, 0.85, -10}, {90, 0.75, 0}}));
        EXPECT_EQ(f.pans(), std::vector<double>(2, f.from_boss()));
        EXPECT_EQ(f.made_where(kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerTop; }), 1);
        EXPECT_EQ(f.made_where(kEffectsList,
                               [](const Sprite& e) {
                                   return value(e, kEffectsType) == kEffectViewOverlay && e.get_scaled_width() == 1280 &&
                                          e.get_scaled_height() == 720 && e.blend_color.a == 76 &&
                                          value(e, kEffectsOpacity) == 30 && value(e, kEffectsSubOpacity) == 50;
                               }),
                  1)
            << "the flash: the whole view at 30% (alpha 76), fading at 50";
        // The second flash over the view, then five puffs of dust above the
        // floor, each placed by its last draw.
        random_seed = seed;
        const Sprite& view = reference_object(f.frames);
        Places flash_and_dust{{view.exact_x, view.exact_y}};
        for (int dust = 0; dust < 5; ++dust) {
            random(400);  // its spin
            random(400);  // its speed
            flash_and_dust.emplace_back(static_cast<int>(f.key(kMotherMainX) - 230 + random(460)),
                                        f.key(kMotherGround) - 100);
        }
        EXPECT_EQ(f.places_made(kEffectsList), flash_and_dust);
        std::vector<int> shown{23};
        shown.insert(shown.end(), 5, 107);
        EXPECT_EQ(f.effect_frames_made(), shown) << "the flash at frame 23, the dust at 107";
        EXPECT_EQ(f.made_where(kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerFront; }), 5)
            << "the dust in front";
        EXPECT_EQ(string(f.body(), kNpcStrWeaknesses), kWeaknessesDeflectAll);
        each_instance(f.frames, kPartList, [](Sprite& p) {
            if (!is_flung(p)) return;
            EXPECT_EQ(value(p, kCityRigEasing), 10);
            EXPECT_EQ(value(p, kCityRigBounces), 0);
            EXPECT_EQ(value(p, kCityRigFlingX), 0);
            EXPECT_EQ(value(p, kCityRigFlingY), 0);
        });
        // The remount's first step ran in the same tick: the healing marker.
        EXPECT_EQ(f.key(kMotherShot), 0);
        EXPECT_EQ(f.places_made(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 16; }),
                  (Places{{f.boss().exact_x, f.boss().exact_y - 40}}))
            << "above the boss";
        EXPECT_EQ(f.made_where(kRandomsList,
                               [](const Sprite& r) {
                                   return value(r, kRandomsValue2) == kImplosionEmitter && value(r, kRandomsValue3) == 150;
                               }),
                  1)
            << "with its 150";
        // Its clock counted 1 in that tick; at 40 the reset.
        EXPECT_EQ(f.ticks_until([&] { f.animate(); }, [&] { return f.key(kMotherAnimation) == kMotherIdle; }), 39);
        EXPECT_EQ(f.key(kMotherBusy), 0);
    }
}

// From 20 ticks on the hang holds her ("usurper" 1); she falls on the first
// tick from then on at which the power has changed the value.
TEST_F(MotherKnockdownTest, TheFallStartsOnlyOnceUsurperLeavesOneAfterTwentyTicks) {
    struct Case {
        int set_at;
        double usurper;
        int falls_at;
    };
    for (const Case c : {Case{0, 0, 0}, Case{5, 2, 20}, Case{40, 3, 40}, Case{40, 1, 0}}) {
        SCOPED_TRACE(c.set_at);
        MotherKnockdownFixture f;
        set_value(f.body(), kNpcMaxFall, 1000);
        int fell = 0;
        for (int t = 1; t <= 60 && fell == 0; ++t) {
            if (t == c.set_at) set_value(f.body(), kNpcUsurper, c.usurper);
            f.knockdown_tick();
            if (f.key(kMotherAnimVar3) == 1) fell = t;
            if (t == 25 && fell == 0) {
                EXPECT_EQ(value(f.body(), kNpcUsurper), 1);
            }
        }
        EXPECT_EQ(fell, c.falls_at);
        if (fell == 0) continue;
        const Sprite& body = f.body();
        EXPECT_EQ(value(body, kNpcEnabled), 1);
        EXPECT_EQ(value(body, kNpcGravity), 3000);
        EXPECT_EQ(value(body, kNpcAir), -1);
        EXPECT_EQ(value(body, kNpcSpeed2), -150);
        EXPECT_EQ(string(body, kNpcStrWeaknesses), kWeaknessesOpen);
        EXPECT_TRUE(f.boss().is_animation("Fall"));
        EXPECT_EQ(f.boss().get_frame(), 1);
        EXPECT_EQ(f.key(kMotherSummon), 0);
        const double clock = f.key(kMotherAnimVar1);
        f.knockdown_tick();
        EXPECT_EQ(f.key(kMotherAnimVar1), clock) << "the clock stands while she falls";
        EXPECT_EQ(f.boss().get_frame(), 1) << "held on the fall's first frame";
    }
}

// While she hangs, the body target is held beside the head, against the
// facing.
TEST_F(MotherKnockdownTest, TheHangHoldsTheBodyBesideTheHead) {
    knockdown_tick();
    const Sprite& head = *first_part(kMotherHead);
    EXPECT_EQ(body().exact_x, head.exact_x - key(kMotherMainD) * 128);
    EXPECT_EQ(body().exact_y, head.exact_y - 100);
    EXPECT_EQ(value(body(), kNpcX), body().exact_x);
    EXPECT_EQ(value(body(), kNpcY), body().exact_y);
}

TEST_F(MotherKnockdownTest, SheLandsOnceAndIsKeptAtTwoHundredUntilThePunch) {
    knockdown_tick();
    set_key(kMotherAnimVar3, 1);
    set_value(body(), kNpcAir, 1);
    set_value(body(), kNpcUsurper, 2);
    set_key(kMotherAnimVar1, 100);
    knockdown_tick();
    EXPECT_EQ(key(kMotherAnimVar3), 1);
    EXPECT_EQ(value(body(), kNpcUsurper), 0) << "from 100 one in the air again is let go";
    set_value(body(), kNpcUsurper, 3);
    set_value(body(), kNpcAir, 0);
    knockdown_tick();
    EXPECT_EQ(key(kMotherAnimVar3), 2 + sixtieths()) << "landed, and counting";
    EXPECT_EQ(value(body(), kNpcUsurper), 0);
    EXPECT_EQ(shake(), 10);
    EXPECT_EQ(heard(), (Sounds{{63, 2, -6}, {13, 0.9, 0}}));
    EXPECT_EQ(pans(), std::vector<double>(2, from_boss()));
    EXPECT_EQ(places_made(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 3; }),
              (Places{{boss().exact_x, boss().exact_y}}))
        << "the dust at the boss";
    knockdown_tick();
    EXPECT_FALSE(played(13)) << "once";
    for (const double seed : {0.0, 3.0, 4.0}) {
        SCOPED_TRACE(seed);
        set_key(kMinaSeed, seed);
        set_value(body(), kNpcHealth, 50);
        knockdown_tick();
        EXPECT_EQ(value(body(), kNpcHealth), seed <= 3 ? 200 : 50);
    }
}

// A punch needs "mina_seed" 3 and Mina at frame 5 or later of her punch;
// it takes 35 % of the maximum once and never leaves less than 200.
TEST_F(MotherKnockdownTest, MinasPunchTakesItsShareOnceAndIsFloored) {
    struct Case {
        double seed;
        int frame;
        double health;
        bool lands;
        double after;
    };
    for (const Case c : {Case{3, 5, 5000, true, 3250}, Case{3, 8, 5000, true, 3250}, Case{3, 4, 5000, false, 5000},
                         Case{2, 5, 5000, false, 5000}, Case{3, 5, 1000, true, 200}}) {
        SCOPED_TRACE(testing::Message() << c.seed << " " << c.frame << " " << c.health);
        MotherKnockdownFixture f;
        f.land_boss();
        f.set_key(kMotherGoVomit, 3);
        f.set_key(kMinaSeed, c.seed);
        f.mina_at_frame(c.frame);
        set_value(f.body(), kNpcHealth, c.health);
        // The first spark's way r(150) - 150, fall -600 - r(600) and spin
        // r(200) + 50: one run draws the first two at their tops, another
        // the third (a draw of r(1) is 0 from any seed, so it pins nothing).
        random_seed = level_frame::seed_for(c.frame == 8 ? level_frame::Draws{{1, 0}, {1, 0}, {200, 199}}
                                                         : level_frame::Draws{{150, 149}, {600, 599}});
        f.knockdown_tick();
        EXPECT_EQ(value(f.body(), kNpcHealth), c.after);
        EXPECT_EQ(f.key(kMotherSeeded), c.lands ? 1 : 0);
        if (!c.lands) {
            EXPECT_LT(f.key(kMotherAnimVar3), 1000);
            continue;
        }
        EXPECT_EQ(f.key(kMotherAnimVar3), 1000);
        EXPECT_EQ(f.key(kMinaSeed), kMinaPunchLanded);
        EXPECT_EQ(f.key(kMotherGoVomit), 0);
        EXPECT_TRUE(f.has(kMotherRock));
        EXPECT_TRUE(f.has(kMotherFirstSeed));
        EXPECT_EQ(value(f.body(), kNpcSpeed), -200);
        EXPECT_EQ(global(f.frames, kGlobalSlowMotion), 15);
        EXPECT_EQ(f.shake(), 6);
        EXPECT_EQ(f.heard(), (Sounds{{63, 1, -2}, {78, 0.9, 0}}));
        EXPECT_EQ(f.pans(), std::vector<double>(2, f.from_boss()));
        EXPECT_TRUE(f.boss().is_animation("Punched"));
        EXPECT_EQ(f.boss().get_frame(), 2);
        EXPECT_EQ(f.places_made(kEffectsList), (Places(2 + 10, {f.boss().exact_x, f.boss().exact_y - 16})))
            << "the ring, the flash and ten sparks, at the boss's chest";
        // The ring at frame 12 fading by 300 as it shrinks by 900; the flash
        // at frame 7, 150 fading by 1000 as it grows by 900; the sparks at
        // frame 44.
        std::vector<const Sprite*> sparks, rings, flashes;
        for (const Sprite* e : f.level_frame::LevelFrameFixture::made(kEffectsList)) {
            if (value(*e, kEffectsMoveSpeed) == -2000) sparks.push_back(e);
            if (value(*e, kEffectsResize) == -900) rings.push_back(e);
            if (value(*e, kEffectsResize) == 900) flashes.push_back(e);
        }
        ASSERT_EQ(sparks.size(), 10u) << "each spark thrown at -2000";
        ASSERT_EQ(rings.size(), 1u);
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(rings[0]->get_frame(), 12);
        EXPECT_EQ(value(*rings[0], kEffectsSubOpacity), 300);
        EXPECT_EQ(flashes[0]->get_frame(), 7);
        EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 150);
        EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 1000);
        for (const Sprite* e : sparks) {
            // At frame 44, one and a half times an effect's own 122 x 122,
            // shrinking by 100.
            EXPECT_EQ(e->get_frame(), 44);
            EXPECT_EQ(e->get_scaled_width(), 1.5 * 122);
            EXPECT_EQ(e->get_scaled_height(), 1.5 * 122);
            EXPECT_EQ(value(*e, kEffectsResize), -100);
        }
        if (c.frame == 8) {
            EXPECT_EQ(value(*sparks[0], kEffectsAngle), 249);
        } else {
            EXPECT_EQ(value(*sparks[0], kEffectsMoveDir), -1);
            EXPECT_EQ(value(*sparks[0], kEffectsGravity), -1199);
        }
        for (const Sprite* e : sparks) EXPECT_EQ(layer_index_of(*e), kLayerFront);
        // Once: Mina still shows her punch, the health stays.
        f.knockdown_tick();
        EXPECT_EQ(value(f.body(), kNpcHealth), c.after);
        EXPECT_EQ(f.key(kMotherSeeded), 1);
        EXPECT_FALSE(is_destroyed(f.body())) << "the shared death leaves her";
    }
}

// With seedings still to make, the punch leads 100 ticks later to the body
// summoned back, and 20 ticks of climbing to the seat end the knock-down.
TEST_F(MotherKnockdownTest, AnEarlierPunchLeadsToTheSummonBackAndTheClimb) {
    land_boss();
    set_key(kMinaSeed, kMinaPunching);
    set_key(kMotherSeeded, 1);
    mina_at_frame(5);
    knockdown_tick();
    ASSERT_EQ(key(kMotherAnimVar3), 1000);
    EXPECT_FALSE(has(kMotherFirstSeed)) << "only after the first punch";
    EXPECT_EQ(ticks_until_key(kMotherAnimVar3, 1160), 100);
    EXPECT_EQ(key(kMotherSummon), 1);
    EXPECT_TRUE(boss().is_animation("Summon"));
    const Sprite& seat = *first_part(kMotherTorso);
    // The seat: 58 pixels from the torso at its angle less 58 degrees, 96
    // above it.
    auto distance = [&] {
        const double a = value(seat, kCityRigAngle) - 58;
        return point_distance(body().exact_x, body().exact_y,
                              seat.exact_x + key(kMotherMainD) * (key(kMotherRideXOff) + 58 * cos_degrees(a)),
                              seat.exact_y - 96 + key(kMotherRideYOff) + 58 * sin_degrees(a));
    };
    const double before = distance();
    double last = before;
    int climbed = 0;
    for (int t = 1; t <= 30 && climbed == 0; ++t) {
        knockdown_tick();
        if (key(kMotherAnimation) == kMotherRemount) {
            climbed = t;
            break;
        }
        EXPECT_EQ(value(body(), kNpcUsurper), 0);
        EXPECT_EQ(string(body(), kNpcStrWeaknesses), kWeaknessesPassThrough);
        EXPECT_LT(distance(), last) << "eased toward the seat";
        last = distance();
    }
    EXPECT_EQ(climbed, 20);
    EXPECT_LT(last, before / 2);
    EXPECT_EQ(key(kMotherAnimVar3), 0);
    EXPECT_EQ(key(kMotherBehave), kMotherMainLoop);
    EXPECT_EQ(string(body(), kNpcStrWeaknesses), kWeaknessesDeflectAll) << "put together again";
    EXPECT_FALSE(is_destroyed(body()));
}

// The last punch: no weaknesses left, and at 50 ticks after it the health
// goes to 0 and the fight is won, with the body target still there.
TEST_F(MotherKnockdownTest, TheLastPunchWinsAtItsTimeWithTheBodyTargetThere) {
    land_boss();
    set_key(kMinaSeed, kMinaPunching);
    set_key(kMotherSeeded, 3);
    mina_at_frame(5);
    knockdown_tick();
    ASSERT_EQ(key(kMotherSeeded), 4);
    EXPECT_EQ(string(body(), kNpcStrWeaknesses), "");
    Sprite* target = &body();
    int won = 0;
    for (int t = 1; t <= 60 && won == 0; ++t) {
        knockdown_tick();
        if (key(kMotherBehave) == kMotherDefeated) won = t;
        if (won == 0) {
            EXPECT_GE(value(*target, kNpcHealth), 200);
        }
    }
    EXPECT_EQ(won, 50);
    EXPECT_EQ(first_npc(kMotherRiderTarget), target);
    EXPECT_EQ(value(*target, kNpcHealth), 0);
}

// The rider's cap ("maxhealth" less a quarter per seeding) reaches 0 at the
// last punch; outside an action ("mo_behave_busy" 0) it must not take the
// body target's last health, or the shared death removes the target before
// the defeat and the knock-down never ends.
TEST_F(MotherKnockdownTest, TheRidersCapDoesNotKillTheBodyBeforeTheDefeat) {
    set_key(kMotherBusy, 0);
    land_boss();
    set_key(kMinaSeed, kMinaPunching);
    set_key(kMotherSeeded, 3);
    mina_at_frame(5);
    auto tick_with_rider = [&] {
        tick([&] {
            animate();
            narrow(frames, kNpcList, value_equals(kNpcType, kMotherRiderTarget), [&] {
                if (working(frames).has(kMotherBehave)) update_mother_rider(frames);
            });
            run_enemy_death();
        });
    };
    tick_with_rider();
    ASSERT_EQ(key(kMotherSeeded), 4);
    int won = 0;
    for (int t = 1; t <= 60 && won == 0; ++t) {
        tick_with_rider();
        ASSERT_NE(first_npc(kMotherRiderTarget), nullptr) << "removed before the defeat, at tick " << t;
        if (key(kMotherBehave) == kMotherDefeated) {
            won = t;
            break;
        }
        EXPECT_GT(value(body(), kNpcVulnerable), kNpcVulnerableDying) << "dying before the defeat, at tick " << t;
    }
    EXPECT_EQ(won, 50);
}

}  // namespace mother_knockdown_test
