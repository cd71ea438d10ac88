// The Inti fight's first phase as the player plays it: a struck cog marker
// turns its cog over on the next tick, the carrier travels, parks, and
// comes home when the marker resets; the reinforcements on departures; the
// wobble after a stop; the cog highlight on the shock's side; and the
// controller's idle bob, damaged smoke and second-phase shake.
#include <cstdint>
#include <vector>

#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::IntiFight;
using inti_test::kHomeX;
using inti_test::kHomeY;

class FirstPhase : public IntiFight {
public:
    FirstPhase() {
        build_arena();
        start_fight();
        set_flag(frames, LevelFlag::kIntiFight, true);
        working(frames).insert(kIsilugar, 1);
    }
    int drops() { return effects_of(kImpactPieceEffect); }
    // Ticks until the controller's wobble has ended, at most `limit`.
    void settle(int limit = 120) {
        for (int i = 0; i < limit && value(*boss, kIntiControllerState) != kIntiControllerIdle; ++i) step();
    }
};

// The whole road: the strike, the cog turned from the next tick, 256 pixels
// at 600 a second with one hit box a tick away from home, the marker's
// swing back and reset, and the way home.
TEST(IntiFirstPhaseTest, AStruckMarkerSendsTheCarrierOutParksItAndBringsItHomeWhenTheMarkerResets) {
    FirstPhase f;
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {12, 20, 23});
    Sprite* box = f.melee_on(*f.left_marker);
    f.step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 1.6, 0}})) << "the strike";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.left_marker->exact_x)}))
        << "from the marker";
    EXPECT_EQ(value(f.view(), kScrollShake), 5.0);
    EXPECT_EQ(value(*f.left_marker, kIntiMarkerSwing), 2.0) << "struck, then its clock moved on";
    EXPECT_EQ(value(*f.boss, kIntiControllerCogKind), kIntiLeftFoot) << "carried across the clearing step";
    EXPECT_EQ(value(*f.left_cog, kIntiCogTurned), 0.0) << "the cog turns on the next tick";
    EXPECT_EQ(f.carrier->exact_x, kHomeX);
    box->destroy();

    level_frame::TestSoundBank::reset_channels();
    f.step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{12, 0.4, -4}})) << "the departure";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, kHomeX)}))
        << "from where the carrier stood";
    EXPECT_EQ(value(*f.left_cog, kIntiCogTurned), 1.0);
    EXPECT_EQ(working(f.frames).number(kIntiGoX), kHomeX + 256);
    EXPECT_EQ(f.carrier->exact_x, kHomeX + 10) << "600 pixels a second";
    EXPECT_EQ(value(*f.boss, kIntiControllerState), kIntiControllerTravel);
    f.take_player_hits();

    std::vector<double> xs;
    std::vector<int> hits;
    level_frame::Sounds heard;
    std::vector<double> pans;
    for (int i = 0; i < 200 && !(xs.size() > 30 && f.carrier->exact_x == kHomeX); ++i) {
        level_frame::TestSoundBank::reset_channels();
        f.step();
        const level_frame::Sounds now = level_frame::TestSoundBank::heard();
        heard.insert(heard.end(), now.begin(), now.end());
        const std::vector<double> now_pans = level_frame::TestSoundBank::pans();
        pans.insert(pans.end(), now_pans.begin(), now_pans.end());
        xs.push_back(f.carrier->exact_x);
        hits.push_back(f.take_player_hits());
    }
    ASSERT_GT(xs.size(), 30u);
    EXPECT_EQ(heard, (level_frame::Sounds{{20, 0.4, -5}, {23, 1.5, 0}, {20, 0.4, -5}}))
        << "the arrival out, the marker's reset, the arrival home";
    ASSERT_EQ(pans.size(), 3u);
    // Each arrival is heard from where the carrier's 10 a tick took it past
    // its stop, before it is put on the stop: 4 beyond either way.
    EXPECT_EQ(pans[0], sound_pan(f.frames, kHomeX + 256 + 4)) << "the arrival out";
    EXPECT_EQ(pans[1], sound_pan(f.frames, f.left_marker->exact_x)) << "the reset from the marker";
    EXPECT_EQ(pans[2], sound_pan(f.frames, kHomeX - 4)) << "the arrival home";
    EXPECT_EQ(xs.back(), kHomeX) << "home again after the marker's reset";
    EXPECT_EQ(value(*f.left_marker, kIntiMarkerSwing), 0.0);
    EXPECT_EQ(value(*f.left_cog, kIntiCogTurned), 0.0);
    int parked = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_LE(xs[i], kHomeX + 256);
        if (xs[i] == kHomeX + 256) ++parked;
        // A hit box on every tick that began away from home, none after.
        const double before = i == 0 ? kHomeX + 10 : xs[i - 1];
        EXPECT_EQ(hits[i], before == kHomeX ? 0 : 1) << "tick " << i;
    }
    EXPECT_GT(parked, 20) << "parked while the marker is out";
    f.step();
    EXPECT_EQ(f.take_player_hits(), 0);
    EXPECT_EQ(working(f.frames).number(kIntiInMiddle), 1.0);

    set_value(*f.right_cog, kIntiCogTurned, 1);
    f.step();
    EXPECT_EQ(working(f.frames).number(kIntiGoX), kHomeX - 256) << "the right cog sends it left";
    EXPECT_EQ(f.take_player_hits(), 0) << "the tick it leaves home";
    f.step();
    const Sprite* box_made = nullptr;
    each_instance(f.frames, kRandomsList, [&](const Sprite& r) {
        if (!is_destroyed(r) && value(r, kRandomsValue3) == kHitPlayer) box_made = &r;
    });
    ASSERT_NE(box_made, nullptr);
    EXPECT_EQ(box_made->exact_x, kHomeX - 10) << "made where the carrier stood before this tick's move";
    EXPECT_EQ(box_made->exact_y, kHomeY + 32);
    EXPECT_EQ(value(*box_made, kRandomsValue2), 15.0);
    EXPECT_EQ(box_made->layer, &f.frames.layer(kLayerCollisions));
}

// A strike that starts no swing or turns no cog.
TEST(IntiFirstPhaseTest, AMarkerStruckOffUprightLockedOrByAnotherHitTurnsNoCog) {
    struct Case {
        const char* name;
        double angle;
        double locked;
        double damage_type;
        double swing;
    };
    const Case cases[] = {
        {"at rest", 0, 0, kDamageTypeMelee, 1},
        {"off upright, still within reach", 10, 0, kDamageTypeMelee, 1},
        {"too far from upright", 80, 0, kDamageTypeMelee, 0},
        {"locked", 0, 1, kDamageTypeMelee, 0},
        {"not a melee hit", 0, 0, kDamageTypeBlast, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirstPhase f;
        set_value(*f.left_marker, kIntiAngleTarget, c.angle);
        set_value(*f.left_marker, kIntiMarkerLocked, c.locked);
        set_value(*f.melee_on(*f.left_marker), kRandomsDamageType, c.damage_type);
        Sprite* glow = f.effect(kFloorTileGlowEffect, 0, 0);
        f.step();
        EXPECT_EQ(value(*f.left_marker, kIntiMarkerSwing) >= 1, c.swing == 1);
        EXPECT_EQ(is_destroyed(*glow), c.swing == 1) << "a strike takes the highlight's marker";
        const bool turns = c.swing == 1 && c.angle == 0;
        EXPECT_EQ(value(*f.boss, kIntiControllerCogKind), turns ? kIntiLeftFoot : 0.0);
        f.step();
        EXPECT_EQ(value(*f.left_cog, kIntiCogTurned), turns ? 1.0 : 0.0);
    }
}

TEST(IntiFirstPhaseTest, BothCogsTurnedCancelOutAndTheCarrierStaysHome) {
    FirstPhase f;
    set_value(*f.left_cog, kIntiCogTurned, 1);
    set_value(*f.right_cog, kIntiCogTurned, 1);
    f.step();
    EXPECT_EQ(working(f.frames).number(kIntiMoveTo), 0.0);
    EXPECT_EQ(working(f.frames).number(kIntiGo), 0.0);
    EXPECT_EQ(f.carrier->exact_x, kHomeX);
    EXPECT_EQ(f.take_player_hits(), 0);
}

// Reinforcements come on a departure from home once the boss has been hit,
// never on the way home nor for a travel begun during the last wobble.
TEST(IntiFirstPhaseTest, ADepartureAfterTheFirstHitCallsOneDropButNotTheWayHomeOrADepartureDuringTheWobble) {
    FirstPhase f;
    Store w = working(f.frames);
    set_value(*f.left_cog, kIntiCogTurned, 1);
    f.step();
    EXPECT_EQ(f.drops(), 0) << "before the first hit";
    f.settle();
    set_value(*f.left_cog, kIntiCogTurned, 0);
    f.step();
    f.settle();
    ASSERT_EQ(f.carrier->exact_x, kHomeX);

    w.set(kIntiHp, 100);
    set_value(*f.right_cog, kIntiCogTurned, 1);
    f.step();
    EXPECT_EQ(f.drops(), 1);
    f.settle();
    ASSERT_EQ(f.carrier->exact_x, kHomeX - 256);
    set_value(*f.right_cog, kIntiCogTurned, 0);
    for (int i = 0; i < 40 && f.carrier->exact_x != kHomeX; ++i) f.step();
    ASSERT_EQ(f.carrier->exact_x, kHomeX);
    EXPECT_EQ(f.drops(), 1) << "the way home calls none";

    ASSERT_EQ(value(*f.boss, kIntiControllerState), kIntiControllerTravel) << "still wobbling from the arrival";
    set_value(*f.left_cog, kIntiCogTurned, 1);
    f.step();
    EXPECT_EQ(f.carrier->exact_x, kHomeX + 10);
    EXPECT_EQ(f.drops(), 1) << "begun during the wobble";
}

TEST(IntiFirstPhaseTest, TheWobbleStartsOnArrivalAndDiesOutAfterSeveneighthsOfASecond) {
    FirstPhase f;
    f.carrier->set_x(kHomeX + 250);
    set_value(*f.left_cog, kIntiCogTurned, 1);
    f.step();
    EXPECT_EQ(f.carrier->exact_x, kHomeX + 256) << "set back onto its target";
    EXPECT_EQ(value(*f.boss, kIntiControllerPhase), 1 + 900.0 / 60) << "started on arrival";
    EXPECT_DOUBLE_EQ(value(*f.boss, kIntiControllerAmplitude), 35 - 40.0 / 60);
    EXPECT_DOUBLE_EQ(value(*f.boss_sprite, kIntiAngleTarget), -(35 - 40.0 / 60) * sin_degrees(1 + 900.0 / 60 - 90));
    int ticks = 1;
    while (value(*f.boss, kIntiControllerState) == kIntiControllerTravel && ticks < 200) {
        f.step();
        ++ticks;
    }
    EXPECT_EQ(ticks, 53);
    EXPECT_EQ(value(*f.boss, kIntiControllerPhase), 0.0);
    EXPECT_EQ(value(*f.boss, kIntiControllerAmplitude), 0.0);
}

// The shock's side 1 (body part value 17 = 2) marks the left marker and
// highlights its cog; the right marker is locked and smokes. The next tick
// without the highlight brings the cog back, and the lock stays.
TEST(IntiFirstPhaseTest, TheHighlightMarksTheShocksSideLocksTheOtherMarkerAndLastsOneTick) {
    FirstPhase f;
    Store w = working(f.frames);
    w.set(kIntiShock, 50);
    w.set(kIntiNoFlash, 0);
    set_value(*f.body, kIntiValue17, 2);
    // The smoke's height and its place across both at the tops of their
    // draws, after the shocked carrier's four draws.
    random_seed = level_frame::seed_for(level_frame::draws_after(4, {{60, 59}, {60, 59}}));
    f.step();
    EXPECT_EQ(f.left_cog->get_animation_name(), "Cog");
    EXPECT_EQ(f.right_cog->get_animation_name(), "Inti");
    EXPECT_EQ(value(*f.right_marker, kIntiMarkerLocked), 1.0);
    EXPECT_EQ(value(*f.left_marker, kIntiMarkerLocked), 0.0);
    ASSERT_EQ(f.effects_of(kFloorTileGlowEffect), 1);
    const Sprite* marker = first_instance_where(
        f.frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kFloorTileGlowEffect; });
    EXPECT_EQ(marker->exact_x, double_to_int(box_centre_x(*f.left_marker)));
    EXPECT_EQ(marker->exact_y, double_to_int(box_centre_y(*f.left_marker)));
    EXPECT_EQ(marker->layer, &f.frames.layer(kLayerFront));
    EXPECT_FALSE(marker->is_visible());
    const Sprite* smoke =
        first_instance_where(f.frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); });
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); }), 1);
    EXPECT_EQ(smoke->exact_x, double_to_int(box_centre_x(*f.right_marker) - 30 + 59));
    EXPECT_EQ(smoke->exact_y, double_to_int(box_centre_y(*f.right_marker) - 30 + 59));
    EXPECT_EQ(smoke->layer, &f.frames.layer(kLayerFront));
    EXPECT_EQ(value(*smoke, kEffectsMoveSpeed), 100.0);
    EXPECT_EQ(value(*smoke, kEffectsMoveDir), -90.0);
    f.step();
    EXPECT_EQ(f.effects_of(kFloorTileGlowEffect), 1) << "one marker at most";

    set_value(*f.body, kIntiValue17, 1);
    f.step();
    EXPECT_EQ(f.right_cog->get_animation_name(), "Cog") << "side two";
    EXPECT_EQ(value(*f.left_marker, kIntiMarkerLocked), 1.0);
    EXPECT_EQ(value(*f.right_marker, kIntiMarkerLocked), 0.0);

    w.set(kIntiNoFlash, 1);
    f.step();
    EXPECT_EQ(f.right_cog->get_animation_name(), "Inti");
    EXPECT_EQ(f.right_cog->get_frame(), kIntiCogFrame);
    EXPECT_FALSE(w.has(kHighlightCog));
    EXPECT_EQ(value(*f.left_marker, kIntiMarkerLocked), 1.0) << "cleared only by the highlight's own run";
}

TEST(IntiFirstPhaseTest, TheIdleBobWaitsForTheFightAndSpeedsUpOverTheLastQuarterTurn) {
    struct Case {
        double start;
        double phase;
        double to;
    };
    for (const Case c : {Case{0, 0, 500.0 / 60}, Case{1, 0, 500.0 / 60}, Case{1, 270, 270 + 1000.0 / 60},
                         Case{1, 355, 355 + 1000.0 / 60 - 360}}) {
        SCOPED_TRACE(c.phase);
        FirstPhase f;
        working(f.frames).set(kIntiStart, c.start);
        set_value(*f.boss, kIntiControllerPhase, c.phase);
        f.step();
        constexpr double kNear = 1e-9;
        EXPECT_NEAR(value(*f.boss, kIntiControllerPhase), c.to, kNear);
        const double bob = c.start == 1 ? 6 * sin_degrees(c.to) : 0;
        EXPECT_NEAR(f.carrier->exact_y, kHomeY + bob, kNear);
        EXPECT_NEAR(value(*f.body, kIntiRadiusTarget), c.start == 1 ? 12 + 12 * sin_degrees(c.to + 90) : 0, kNear);
        EXPECT_NEAR(value(*f.boss_sprite, kIntiAngleTarget), c.start == 1 ? 30 + 30 * sin_degrees(c.to) : 0, kNear);
    }
}

// In the second phase, every 0.3 s (after the damaged smoke's three draws)
// the body part droops to 58 - r(16), the boss sprite shakes by r(61) - 30
// and the carrier by r(31) - 15 degrees: a row at the tops of the draws,
// one at their bottoms.
TEST(IntiFirstPhaseTest, TheSecondPhaseShakeReachesBothEndsOfItsDraws) {
    using level_frame::draws_after;
    struct Case {
        level_frame::Draws draws;
        double reach, sprite_angle, carrier_angle;
    };
    for (const Case& c : {Case{draws_after(3, {{16, 15}, {61, 60}, {31, 30}}), 43, 30, 15},
                          Case{draws_after(3, {{16, 0}, {61, 0}, {31, 0}}), 58, -30, -15}}) {
        SCOPED_TRACE(c.reach);
        FirstPhase f;
        Store w = working(f.frames);
        w.set(kIntiDeath, 500);
        w.set(kIntiMode, 1);
        set_value(*f.boss, kIntiControllerState, kIntiControllerSecondPhase);
        f.frames.frame_time = 1;
        for (int list : {kPartList, kBossControllerList, kEffectsList}) f.frames.list(list).select_all();
        random_seed = level_frame::seed_for(c.draws);
        update_inti_attacks(f.frames);
        EXPECT_EQ(value(*f.body, kIntiRadiusTarget), c.reach);
        EXPECT_EQ(value(*f.boss_sprite, kPartAngle), c.sprite_angle);
        EXPECT_EQ(value(*f.carrier, kPartAngle), c.carrier_angle);
    }
}

// The damaged controller's smoke: the speed, then y, then x drawn; it rises
// straight up. Each row from a seed at the tops of some of its draws: its
// place's; its speed's.
TEST(IntiFirstPhaseTest, TheDamagedSmokeDrawsSpeedThenYThenX) {
    using level_frame::draws_after;
    for (const level_frame::Draws& draws : {draws_after(1, {{180, 179}, {256, 255}}), draws_after(0, {{51, 50}})}) {
        FirstPhase f;
        Store w = working(f.frames);
        w.set(kIntiDeath, 500);
        w.set(kIntiMode, 1);
        set_value(*f.boss, kIntiControllerState, kIntiControllerDamaged);
        const std::uint32_t seed = level_frame::seed_for(draws);
        SCOPED_TRACE(seed);
        random_seed = seed;
        const int speed = random(51);
        const int y = random(180);
        const int x = random(256);
        random_seed = seed;
        f.step();
        const Sprite* smoke =
            first_instance_where(f.frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); });
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->exact_x, kHomeX - 128 + x);
        EXPECT_EQ(smoke->exact_y, kHomeY - 64 + y);
        EXPECT_EQ(value(*smoke, kEffectsMoveSpeed), 100 + speed);
        EXPECT_EQ(value(*smoke, kEffectsMoveDir), -90);
        EXPECT_EQ(smoke->layer, f.carrier->layer);
        f.step();
        EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); }), 1)
            << "every 0.3 s";
    }
}

}  // namespace
