// The isi shielder (kind 19), driven by its group: set-up, the alert, the
// rise, hops carried out, tried and refused, the throw, the beaten line at
// 1000, and the shield's break with its reward and its flying shield.
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/scroll.h"
#include "game/events/vocabulary/store_keys.h"
#include "tests/game/events/third_area/soldier_fixture.h"
#include "tests/support/level_frame.h"

namespace {

using soldier_test::kFloorTop;
using soldier_test::SoldierFixture;

// A guarding shielder on screen whose guard timer forces a hop.
class GuardingShielder : public SoldierFixture {
public:
    explicit GuardingShielder(double x = 400) {
        npc = shielder_npc(x, kFloorTop, "9");
        shielders_step();
        body = shielder_of(*npc);
        set_value(*body, kShielderMode, kShielderGuarding);
        set_value(*body, kShielderGuardTime, 50);
        set_value(*npc, kNpcOnScreen, 1);
        set_value(*npc, kNpcDirection, 1);
        player->set_position(x + 600, kFloorTop);
        // No roll falls due in the test's ticks: the guard timer alone
        // makes the hops.
        for (LevelTimer t : {LevelTimer::kShielderHopRoll, LevelTimer::kShielderThrowRoll}) {
            frames.every_timers[static_cast<std::size_t>(t)] = frames.frame_time;
        }
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

TEST(ShielderSetUpTest, ItSetsUpItsNpcAndBodyAndSitsOnSafeGround) {
    GuardingShielder f;
    EXPECT_EQ(value(*f.npc, kNpcSet), 2.0);
    EXPECT_EQ(value(*f.npc, kNpcHealth), 1080.0);
    EXPECT_EQ(f.npc->get_scaled_height(), 64.0f);
    EXPECT_EQ(string(*f.npc, kNpcStrWeakMulti), "0,1,0,1,-0.5");
    ASSERT_NE(f.body, nullptr);
    EXPECT_EQ(string(*f.body, kShielderStrPosition), "400+600");
    EXPECT_EQ(value(*f.body, kShielderTag), 9.0);
    EXPECT_TRUE(f.body->is_animation("Sit"));
}

// Sound n started on some channel, and the rate it plays at.

// A waiting shielder is alerted by sight (on the ground) or by a hit, even
// unseen; alerted, it stops, forgets its search and rises, under a mark.
TEST(ShielderAlertTest, SightOnTheGroundOrAHitAlertsAWaitingShielder) {
    struct Case {
        const char* name;
        double findplayer;
        double air;
        double vulnerable;
        bool alerted;
    };
    const Case cases[] = {
        {"seen", kFindPlayerSeen, 0, 1, true},
        {"seen from the air", kFindPlayerSeen, 1, 1, false},
        {"hit unseen", kFindPlayerAsked, 0, kEnemyHurt, true},
        {"neither", kFindPlayerAsked, 0, kEnemyHurt + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFixture f;
        Sprite* npc = f.shielder_npc(400, kFloorTop);
        f.shielders_step();
        Sprite* body = f.shielder_of(*npc);
        ASSERT_NE(body, nullptr);
        f.player->set_position(700, kFloorTop);
        set_value(*npc, kNpcFindPlayer, c.findplayer);
        set_value(*npc, kNpcAir, c.air);
        set_value(*npc, kNpcVulnerable, c.vulnerable);
        set_value(*npc, kNpcMoving, 1);
        f.shielders_step();
        EXPECT_EQ(value(*body, kShielderMode), c.alerted ? kShielderRising : kShielderWaiting);
        EXPECT_EQ(f.effects_of_type(kPlacedMarkEffect), c.alerted ? 1 : 0);
        EXPECT_EQ(value(*npc, kNpcMoving), c.alerted ? 0.0 : 1.0);
        EXPECT_EQ(value(*npc, kNpcFindPlayer), c.alerted ? 0.0 : c.findplayer);
    }
}

// Rising: from 25 sixtieths "Skip" runs from frame 3, and at frame 6 the
// shielder sits down to guard.
TEST(ShielderRiseTest, ItSkipsFromFrame3At25AndGuardsAtFrame6) {
    GuardingShielder f;
    set_value(*f.body, kShielderMode, kShielderRising);
    set_value(*f.body, kShielderTimer, 23);
    set_value(*f.body, kShielderGuardTime, 0);  // no hop once it guards
    set_value(*f.npc, kNpcDirection, -1);
    f.shielders_step();
    EXPECT_EQ(value(*f.body, kShielderTimer), 24.0);
    EXPECT_TRUE(f.body->is_animation("Sit"));
    EXPECT_EQ(value(*f.npc, kNpcDirection), 1.0) << "it turns to the player";
    f.shielders_step();
    EXPECT_TRUE(f.body->is_animation("Skip"));
    EXPECT_EQ(f.body->get_frame(), 3);
    f.shielders_step();
    EXPECT_EQ(value(*f.body, kShielderMode), kShielderRising) << "still on frame 3";
    f.body->force_frame(6);
    f.shielders_step();
    EXPECT_EQ(value(*f.body, kShielderMode), kShielderGuarding);
    EXPECT_EQ(value(*f.body, kShielderTimer), 0.0);
    EXPECT_TRUE(f.body->is_animation("Sit"));
}

// A hop goes 64 ahead at 180 a second: the NPC moves with its progress,
// skipping with sound 12, lands at 64 with sound 13 and rests to 80; the
// forced roll stays, so the next hop follows at once.
TEST(ShielderHopTest, AHopCarriesTheNpcAlongAndLandsAt64AndEndsAt80) {
    GuardingShielder f;
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {12, 13});
    f.shielders_step();
    EXPECT_EQ(value(*f.body, kShielderLandingX), 464.0);
    EXPECT_DOUBLE_EQ(value(*f.body, kShielderHop), 4.0) << "1 at the start, 3 more in its first tick";
    EXPECT_DOUBLE_EQ(f.npc->exact_x, 404.0);
    EXPECT_DOUBLE_EQ(value(*f.npc, kNpcX), 404.0);
    EXPECT_TRUE(f.body->is_animation("Skip"));
    using level_frame::TestSoundBank;
    EXPECT_EQ(TestSoundBank::heard(12), (TestSoundBank::Heard{12, 3, 0})) << "the take-off";
    EXPECT_EQ(TestSoundBank::pan_of(12), sound_pan(f.frames, 400)) << "from the body";
    EXPECT_EQ(TestSoundBank::channel_of(13), -1);
    int ticks = 1;
    while (value(*f.body, kShielderHop) < 64 && ticks < 100) {
        EXPECT_NEAR(f.npc->exact_x, 400 + value(*f.body, kShielderHop), 1e-9) << "take-off plus the progress";
        f.shielders_step();
        ++ticks;
    }
    EXPECT_EQ(f.npc->exact_x, 464.0);
    EXPECT_TRUE(f.body->is_animation("Sit"));
    EXPECT_EQ(TestSoundBank::heard(13), (TestSoundBank::Heard{13, 2.2, 0})) << "the landing";
    EXPECT_EQ(TestSoundBank::pan_of(13), sound_pan(f.frames, f.body->exact_x)) << "from the body";
    while (value(*f.body, kShielderHop) > 0 && ticks < 100) {
        f.shielders_step();
        ++ticks;
    }
    EXPECT_GE(ticks * 180.0 / 60, 79.0) << "1 to 80 at 180 a second";
    EXPECT_LT((ticks - 1) * 180.0 / 60, 79.0);
    EXPECT_EQ(value(*f.body, kShielderTimer), 1.0) << "the hop roll is not cleared";
    f.shielders_step();
    EXPECT_EQ(value(*f.body, kShielderLandingX), 528.0) << "the next hop";
}

// The throw: "Throw" with sound 6, sound 12 on frame 4, the wave on frame
// 5 (once while it stays there), "Sit" at 500 on frame 8, facing the
// player from 500 and guarding again at 545.
TEST(ShielderThrowTest, ItThrowsOneWaveOnFrame5AndGuardsAgainAt545) {
    GuardingShielder f;
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {6, 12, 27});
    using level_frame::TestSoundBank;
    set_value(*f.body, kShielderMode, kShielderThrowing);
    set_value(*f.body, kShielderTimer, 0);
    set_value(*f.body, kShielderThrowRoll, 1);
    set_value(*f.npc, kNpcDirection, -1);
    f.shielders_step();
    EXPECT_TRUE(f.body->is_animation("Throw"));
    EXPECT_EQ(TestSoundBank::heard(6), (TestSoundBank::Heard{6, 2.5, 0}));
    EXPECT_EQ(TestSoundBank::pan_of(6), sound_pan(f.frames, 400)) << "from the body";
    EXPECT_EQ(value(*f.body, kShielderTimer), 1.0);
    EXPECT_EQ(TestSoundBank::channel_of(12), -1);
    f.body->force_frame(4);
    f.shielders_step();
    EXPECT_EQ(TestSoundBank::heard(12), (TestSoundBank::Heard{12, 1, 0}));
    EXPECT_EQ(TestSoundBank::pan_of(12), sound_pan(f.frames, 400)) << "from the body";
    const auto waves = [&] { return f.count(kRandomsList, value_equals(kRandomsValue2, kShockWaveEmitter)); };
    EXPECT_EQ(waves(), 0);
    f.body->force_frame(5);
    f.shielders_step();
    ASSERT_EQ(waves(), 1);
    Sprite* wave = first_instance_where(f.frames, kRandomsList, value_equals(kRandomsValue2, kShockWaveEmitter));
    EXPECT_EQ(wave->exact_x, 400 - 48.0);
    EXPECT_EQ(wave->exact_y, kFloorTop);
    EXPECT_EQ(layer_index_of(*wave), kLayerSprites);
    EXPECT_EQ(value(*wave, kRandomsType), kEmitterType);
    EXPECT_EQ(value(*wave, kRandomsValue3), -500.0) << "the way it faces";
    EXPECT_EQ(value(*wave, kRandomsValue5), 1.8);
    EXPECT_EQ(value(*wave, kRandomsValue6), 60.0);
    EXPECT_EQ(value(*wave, kRandomsValue7), 15.0);
    EXPECT_EQ(string(*wave, kRandomsStrString), "0,0,0,0,67");
    EXPECT_EQ(f.count(kRandomsList, [](const Sprite& r) { return string(r, kRandomsStrString) == "Blue Puff"; }), 1);
    EXPECT_EQ(value(camera(f.frames), kScrollShake), 8.0);
    EXPECT_EQ(TestSoundBank::heard(27), (TestSoundBank::Heard{27, 1.4, -4})) << "the wave";
    EXPECT_EQ(TestSoundBank::pan_of(27), sound_pan(f.frames, 400)) << "from the body";
    f.shielders_step();
    EXPECT_EQ(waves(), 1) << "still on frame 5: no second wave";
    f.body->force_frame(8);
    f.shielders_step();
    EXPECT_TRUE(f.body->is_animation("Sit"));
    EXPECT_EQ(value(*f.body, kShielderTimer), 501.0);
    EXPECT_EQ(value(*f.npc, kNpcDirection), 1.0) << "from 500 it turns to the player";
    set_value(*f.body, kShielderTimer, 544);
    f.shielders_step();
    EXPECT_EQ(value(*f.body, kShielderMode), kShielderThrowing);
    f.shielders_step();
    EXPECT_EQ(value(*f.body, kShielderMode), kShielderGuarding);
    EXPECT_EQ(value(*f.body, kShielderThrowRoll), 0.0);
    EXPECT_EQ(value(*f.body, kShielderTimer), 1.0) << "0, then the tick's growth";
}

// Every 0.5 s a guarding shielder rolls r(32768) / 10923, 0 to 2, and hops
// on a 1 only: the rows sit either side of each step of the roll, the last
// at the lowest draw that rolls 2.
TEST(ShielderHopTest, TheHopRollHopsOnAOneOnly) {
    struct Case {
        int drawn;
        double roll;
    };
    for (const Case& c : {Case{10922, 0}, Case{10923, 1}, Case{21845, 1}, Case{21846, 2}}) {
        SCOPED_TRACE(c.drawn);
        GuardingShielder f;
        set_value(*f.body, kShielderGuardTime, 0);
        f.frames.every_timers[static_cast<std::size_t>(LevelTimer::kShielderHopRoll)] = f.frames.frame_time - 0.5;
        random_seed = level_frame::seed_for({{32768, c.drawn}});
        f.shielders_step();
        EXPECT_EQ(value(*f.body, kShielderTimer), c.roll);
        EXPECT_EQ(value(*f.body, kShielderHop) > 0, c.roll == 1);
    }
}

TEST(ShielderHopTest, AHopTowardANearEdgeAWallOrAGapIsRefusedAndTriedAgain) {
    struct Case {
        const char* name;
        double x;
        bool wall;
        bool gap;
        bool hops;
    };
    const Case cases[] = {
        {"floor ahead", 400, false, false, true},
        {"a wall ahead", 400, true, false, false},
        {"a gap ahead", 400, false, true, false},
        {"the room's edge ahead", 2560 - 64 - 40, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardingShielder f(c.x);
        if (c.gap) f.floor->set_width(static_cast<float>(c.x + 20));
        if (c.wall) f.make_solid(static_cast<int>(c.x) + 40, static_cast<int>(kFloorTop) - 100, 40, 100);
        f.shielders_step();
        EXPECT_EQ(value(*f.body, kShielderHop) > 0, c.hops);
        EXPECT_EQ(value(*f.body, kShielderGuardTime), 0.0) << "each try starts the guard timer again";
        EXPECT_EQ(f.npc->exact_y, kFloorTop) << "the probe puts the NPC back";
        EXPECT_EQ(f.npc->get_scaled_width(), 32.0f);
        if (c.hops) {
            EXPECT_EQ(value(*f.body, kShielderLandingX), c.x + 64);
            continue;
        }
        EXPECT_EQ(f.npc->exact_x, c.x);
        EXPECT_EQ(value(*f.body, kShielderTimer), 1.0) << "the hop roll stays, so it is tried again";
        set_value(*f.body, kShielderGuardTime, 50);
        f.shielders_step();
        EXPECT_EQ(value(*f.body, kShielderGuardTime), 0.0);
        EXPECT_EQ(value(*f.body, kShielderHop), 0.0);
    }
}

TEST(ShielderShieldTest, AtExactly1000ItStopsWithoutBreakingBelowItBreaksAndPaysOnce) {
    for (double health : {1000.0, 900.0}) {
        SCOPED_TRACE(health);
        GuardingShielder f;
        set_value(*f.body, kShielderGuardTime, 0);
        set_value(*f.npc, kNpcHealth, health);
        set_value(*f.npc, kNpcVulnerable, kEnemyHurt);
        set_global(f.frames, kGlobalHitPause, 0);
        // The broken shield flies off, its weight -900 - r(300) and its way
        // 150 + r(201) its side at the tops of their draws (after the
        // tick's two earlier draws).
        f.frames.layer(kLayerSprites).name = kSpritesLayerName;
        set_flag(f.frames, LevelFlag::kSharedRoutines, true);
        set_flag(f.frames, LevelFlag::kSpawners, true);
        init_parameter_keys(f.frames);
        random_seed = level_frame::seed_for(level_frame::draws_after(2, {{300, 299}, {201, 200}}));
        f.shielders_step();
        const bool broken = health < kBeatenHealth;
        const auto shields = f.live_instances(kEffectsList, value_equals(kEffectsMoveSpeed, -3200));
        ASSERT_EQ(shields.size(), broken ? 1u : 0u);
        EXPECT_EQ(value(*f.body, kShielderGuardTime), 0.0) << "the mode machine stopped";
        EXPECT_EQ(value(*f.body, kShielderMode), broken ? kShielderBeaten : kShielderGuarding);
        EXPECT_EQ(string(*f.npc, kNpcStrWeaknesses).empty(), broken);
        EXPECT_EQ(global(f.frames, kGlobalHitPause), broken ? 8.0 : 0.0);
        // 6 quads plus int(100 / 3.5) x 80 / 150, capped at 20.
        EXPECT_EQ(value(*f.npc, kNpcQuads), broken ? 20.0 : 6.0);
        if (!broken) continue;
        EXPECT_EQ(value(*f.npc, kNpcVulnerable), 0.0);
        EXPECT_EQ(value(*f.npc, kNpcHurtful), 0.0) << "the defeat sequence took over in the same tick";
        EXPECT_EQ(value(*shields[0], kEffectsGravity), -1199.0);
        EXPECT_EQ(value(*shields[0], kEffectsMoveDir), 350.0);
        EXPECT_EQ(shields[0]->layer, &f.frames.layer(kLayerSprites));
        set_value(*f.npc, kNpcQuads, 6);
        set_value(*f.npc, kNpcHealth, 800);
        set_global(f.frames, kGlobalHitPause, 0);
        f.shielders_step();
        EXPECT_EQ(value(*f.npc, kNpcQuads), 6.0) << "the reward is paid once";
        EXPECT_EQ(global(f.frames, kGlobalHitPause), 0.0);
    }
}

// On the tick its shield breaks, a shielder in the room is beaten, paid
// and remembered; one that has fallen out of the room is only gone.
TEST(ShielderShieldTest, OneThatFallsOutAsItsShieldBreaksIsGoneWithoutItsDefeat) {
    const std::string key = "shielder+400+600+isi+19+";
    for (bool fallen : {false, true}) {
        SCOPED_TRACE(fallen ? "fallen out" : "in the room");
        GuardingShielder f;
        f.enter("isi", "19+");
        Store p = progress(f.frames);
        p.insert(kMurderRate, 5);
        p.insert(kMurderRate2, 1);
        if (fallen) f.npc->set_y(f.frames.frame_height + 65);  // a pixel past the line
        set_value(*f.npc, kNpcHealth, 900);
        set_value(*f.npc, kNpcVulnerable, kEnemyHurt);
        set_global(f.frames, kGlobalHitPause, 0);
        f.shielders_step();
        EXPECT_EQ(is_destroyed(*f.npc), fallen);
        EXPECT_EQ(is_destroyed(*f.body), fallen);
        EXPECT_EQ(value(*f.body, kShielderMode) == kShielderBeaten, !fallen);
        EXPECT_EQ(global(f.frames, kGlobalHitPause), fallen ? 0.0 : 8.0);
        EXPECT_EQ(value(*f.npc, kNpcQuads), fallen ? 6.0 : 20.0) << "the break's reward";
        EXPECT_EQ(f.frames.progress().has_key(key), !fallen);
        EXPECT_EQ(p.number(kMurderRate), fallen ? 5.0 : 4.0);
    }
}

TEST(ShielderContactTest, ItHurtsThePlayerWithinItsReach) {
    for (double dx : {32.0, 33.0}) {
        SCOPED_TRACE(dx);
        GuardingShielder f;
        set_value(*f.body, kShielderMode, kShielderWaiting);
        f.player->set_position(f.npc->exact_x + dx, kFloorTop);
        f.shielders_step();
        EXPECT_EQ(f.player_hits(), dx <= 32 ? 1 : 0);
        EXPECT_EQ(f.count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 10; }), f.player_hits())
            << "for 10";
    }
}

// Three shielders at once, each step finding each NPC's own shielder: the
// hit one alone rises and shakes red, the one whose health falls below 1000
// alone is beaten and flips, and each is placed on its own NPC.
TEST(ShielderCrowdTest, EachStepActsOnEachNpcsOwnShielder) {
    SoldierFixture f;
    const std::vector<Sprite*> npcs = {f.shielder_npc(400, kFloorTop), f.shielder_npc(800, kFloorTop),
                                       f.shielder_npc(1200, kFloorTop)};
    f.shielders_step();
    std::vector<Sprite*> bodies;
    for (Sprite* n : npcs) {
        bodies.push_back(f.shielder_of(*n));
        ASSERT_NE(bodies.back(), nullptr);
    }
    set_value(*npcs[1], kNpcVulnerable, kEnemyHurt);
    set_value(*npcs[2], kNpcHealth, 900);
    f.shielders_step();
    const double modes[] = {kShielderWaiting, kShielderRising, kShielderBeaten};
    // Placed before the beaten one's fall moves its NPC; the hit one shaken.
    const double x[] = {400, 800, 1200};
    const double shake[] = {0, kBodyShake, 0};
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*bodies[i], kShielderMode), modes[i]);
        EXPECT_EQ(bodies[i]->is_animation("Flip"), i == 2);
        EXPECT_NEAR(bodies[i]->exact_x, x[i], shake[i]);
        EXPECT_EQ(bodies[i]->blend_color.g, i == 1 ? 0 : 255) << "red only in its NPC's hurt window";
    }
}

}  // namespace
