// The city boss's allies: the follow modes of every armed ally kind, Mina's
// target among the rocks, her shots and her punch at the fallen boss, the
// royal ally's summon, and Elro's stroll.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/events/enemies/enemies.h"
#include "tests/game/events/stronghold_city/city_fixture.h"

namespace mother_allies_test {

class AlliesFixture : public city_test::CityFixture {
public:
    AlliesFixture() {
        view->set_position(2000, 0);
        player->set_position(5000, 600);
        mother(2000, 380);
        for (const char* kind : {"100", "101"}) {
            progress(frames).table().insert_double(std::string(kind) + "mode", kAgentFollow);
            progress(frames).table().insert_double(std::string(kind) + "attacking", 0);
        }
        for (StoreKey k : {kMinaCityShotClock, kMinaBossShots, kMinaSeed, kRoyalBehave}) set_key(k, 0);
        set_key(kMotherAnimation, kMotherWalk);
        set_key(kMotherMainD, 1);
        set_key(kMotherMainX, 2000);
    }

    double mode(double type) { return progress(frames).table().get_number(number_to_string(type) + "mode"); }
    void set_mode(double type, double m) { progress(frames).table().set_double(number_to_string(type) + "mode", m); }
    void set_attacking(double type, double a) {
        progress(frames).table().set_double(number_to_string(type) + "attacking", a);
    }
    double mina_attacking() { return progress(frames).number(kMinaAttacking); }

    // Mina's sprite, with her poses, at (x, y).
    Sprite* mina_sprite(double x = 1000, double y = 600) {
        Sprite* s = make(kMinaList, 0, 0);
        s->animations = mina_poses_;
        s->set_animation("Equip");
        s->set_position(x, y);
        return s;
    }
    Sprite* royal_sprite(double x, double y) {
        Sprite* s = make(kRoyalList, 0, 0);
        s->animations = royal_poses_;
        s->set_animation("Action Idle");
        s->set_position(x, y);
        return s;
    }
    Sprite* rock(double x, double y, double onscreen = 1) {
        Sprite* r = npc(kCityRockNpc, x, y);
        set_value(*r, kNpcOnScreen, onscreen);
        return r;
    }
    Sprite* elro(double x, double direction, const char* animation) {
        Sprite* e = make(kDemoList, 0, 0);
        e->set_position(x, 500);
        set_value(*e, kDemoId, kCityElroActor);
        set_value(*e, kDemoDirection, direction);
        set_string(*e, kDemoStrAnimation, animation);
        return e;
    }
    // One tick of the allies as the fight body runs them.
    void allies_tick() {
        next_tick();
        set_global(frames, kGlobalCounter, 0);
        run_mother_allies(frames);
    }

private:
    std::vector<Animation> mina_poses_ = level_frame::still_animations({"Equip", "Punch", "Aim"}, 14);
    std::vector<Animation> royal_poses_ = level_frame::still_animations({"Action Idle", "Summon", "Tired"}, 12);
};

class MotherAlliesTest : public ::testing::Test, public AlliesFixture {};

// ---------------------------------------------------------------------------
// Follow modes, on the royal ally (no shot clock of his own) at y 600, the
// boss's main point at x 2000.

struct ModeCase {
    const char* name;
    double mode, attacking, x, boss_animation, player_x, player_y;
    double want_mode, want_moving, want_direction;  // 7: direction untouched
};

TEST_F(MotherAlliesTest, FollowModesMoveAsTheBossAndThePlayerStand) {
    const ModeCase cases[] = {
        {"idle near the boss runs to the player", 1, 0, 2350, 3, 5000, 600, 10, 1, 1},
        {"idle 351 from the boss stands", 1, 0, 2351, 3, 5000, 600, 1, 0, 7},
        {"running, 401 from the boss, waits", 10, 0, 2401, 3, 5000, 600, 11, 0, 1},
        {"running at the player's x faces nowhere", 10, 0, 2300, 3, 2300, 600, 10, 1, 0},
        {"waiting, the player 20 away, keeps waiting", 11, 0, 3000, 3, 3020, 600, 11, 0, 1},
        {"waiting, the player 30 away and level, stands", 11, 0, 3000, 3, 2970, 664, 1, 0, -1},
        {"waiting, the player 400 away but 65 higher", 11, 0, 3000, 3, 3400, 535, 11, 0, 1},
        {"waiting at the view's left edge stands", 11, 0, 2000, 3, 5000, 600, 1, 0, 1},
        {"waiting past the view's right edge stands", 11, 0, 3280.5, 3, 5000, 600, 1, 0, 1},
        {"waiting at the view's right edge keeps waiting", 11, 0, 3280, 3, 5000, 600, 11, 0, 1},
        {"nothing moves while attacking", 1, 1, 2100, 3, 5000, 600, 1, 0, 7},
        {"aiming is left alone", 4, 0, 2100, 3, 5000, 600, 4, 0, 7},
        {"a scripted move is left alone", 50, 0, 2100, 3, 5000, 600, 50, 0, 7},
        {"the head shots send an idle ally to shelter", 1, 0, 2351, 7, 5000, 600, 5, 0, 7},
        {"a running ally shelters after its step", 10, 0, 2300, 7, 5000, 600, 5, 1, 1},
        {"sheltering ends with the head shots", 5, 0, 2351, 3, 5000, 600, 1, 0, 7},
        {"no shelter while attacking", 1, 1, 2351, 7, 5000, 600, 1, 0, 7},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AlliesFixture f;
        f.set_mode(kRoyalAgent, c.mode);
        f.set_attacking(kRoyalAgent, c.attacking);
        f.set_key(kMotherAnimation, c.boss_animation);
        f.player->set_position(c.player_x, c.player_y);
        Sprite* royal = f.npc(kRoyalAgent, c.x, 600);
        set_value(*royal, kNpcDirection, 7);
        f.allies_tick();
        EXPECT_EQ(f.mode(kRoyalAgent), c.want_mode);
        EXPECT_EQ(value(*royal, kNpcMoving), c.want_moving);
        EXPECT_EQ(value(*royal, kNpcDirection), c.want_direction);
    }
}

// Running away from the boss, Mina draws her shotgun as she stops: "Equip"
// from frame 6, playing at 12.
TEST_F(MotherAlliesTest, MinaEquipsAsSheStopsFarFromTheBoss) {
    Sprite* mina = npc(kMinaAgent, 2401, 600);
    Sprite* sprite = mina_sprite(2401, 600);
    sprite->set_animation("Punch");
    set_mode(kMinaAgent, kAgentRunToPlayer);
    allies_tick();
    EXPECT_EQ(mode(kMinaAgent), kAgentWaitByPlayer);
    EXPECT_EQ(value(*mina, kNpcMoving), 0);
    EXPECT_TRUE(sprite->is_animation("Equip"));
    EXPECT_EQ(sprite->get_frame(), 6);
    EXPECT_EQ(sprite->speed, 12);
    EXPECT_EQ(sprite->sprite_flags & Sprite::kStopped, 0u);
}

// The boss's own NPCs and the rocks have no mode or attack keys: the step
// runs over them and makes none.
TEST_F(MotherAlliesTest, NpcsWithoutKeysAreUntouched) {
    Sprite* target = npc(kMotherHeadTarget, 2100, 600);
    Sprite* stone = rock(2100, 600, 0);
    set_key(kMotherAnimation, kMotherHeadShots);
    for (Sprite* n : {target, stone}) set_value(*n, kNpcDirection, 7);
    allies_tick();
    for (Sprite* n : {target, stone}) {
        EXPECT_EQ(value(*n, kNpcMoving), 0);
        EXPECT_EQ(value(*n, kNpcDirection), 7);
        EXPECT_FALSE(progress(frames).table().has_key(agent_key(*n, "mode")));
        EXPECT_FALSE(progress(frames).table().has_key(agent_key(*n, "attacking")));
    }
}

// The actors of Mina (14) and Royal (13) stand at their fighters.
TEST_F(MotherAlliesTest, TheAlliesActorsFollowTheirFighters) {
    npc(kMinaAgent, 2500.5, 610);
    npc(kRoyalAgent, 2700, 620.25);
    std::vector<Sprite*> actors;
    for (double id : {kCityMinaActor, kCityRoyalActor, kCityElroActor}) {
        actors.push_back(make(kDemoList, 0, 0));
        set_value(*actors.back(), kDemoId, id);
    }
    allies_tick();
    EXPECT_EQ(actors[0]->exact_x, 2500.5);
    EXPECT_EQ(actors[0]->exact_y, 610);
    EXPECT_EQ(actors[1]->exact_x, 2700);
    EXPECT_EQ(actors[1]->exact_y, 620.25);
    EXPECT_EQ(actors[2]->exact_x, 0);
}

// The allies' keys are made once, while the fight's objects are made.
TEST_F(MotherAlliesTest, TheAlliesKeysAreMadeAtTheStart) {
    working(frames).table().clear();
    set_key(kMotherStart, 1);
    allies_tick();
    for (StoreKey k : {kMinaCityShotClock, kMinaBossShots, kMinaSeed, kMinaTalkDone, kRoyalBehave}) {
        EXPECT_TRUE(working(frames).has(k)) << k.text;
        EXPECT_EQ(key(k), 0) << k.text;
    }
    set_key(kMinaSeed, 3);
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), 3);
}

// ---------------------------------------------------------------------------
// Mina's target and shots.

// One of the rocks on the screen, drawn at random; the aim from 48 above
// Mina's sprite, every coordinate truncated.
TEST_F(MotherAlliesTest, MinaPicksAnOnScreenRockAtRandom) {
    mina_sprite(1000.9, 500.7);
    rock(1300.6, 352.9);
    rock(700.2, 400.8, 0);
    Sprite* second = rock(600.2, 450.9);
    // Each draw of r(2), its top the second rock on the screen.
    for (const int drawn : {0, 1}) {
        SCOPED_TRACE(drawn);
        random_seed = level_frame::seed_for({{2, drawn}});
        allies_tick();
        const Sprite& picked = drawn == 0 ? *first_npc(kCityRockNpc) : *second;
        EXPECT_EQ(global(frames, kGlobalCounter), 1);
        EXPECT_DOUBLE_EQ(global(frames, kGlobalScratch3),
                         std::atan2(std::trunc(picked.exact_y) - 452, std::trunc(picked.exact_x) - 1000) * 180 /
                             std::numbers::pi);
        EXPECT_EQ(global(frames, kGlobalScratch11), drawn == 0 ? 1 : -1);
    }
}

TEST_F(MotherAlliesTest, NoRockOnScreenLeavesNoTarget) {
    mina_sprite();
    rock(1300, 400, 0);
    set_global(frames, kGlobalScratch3, 33);
    allies_tick();
    EXPECT_EQ(global(frames, kGlobalCounter), 0);
    EXPECT_EQ(global(frames, kGlobalScratch3), 33);
}

class MinaShotsTest : public MotherAlliesTest {
public:
    MinaShotsTest() {
        mina = npc(kMinaAgent, 1000.7, 600.5);
        mina_sprite(1000, 600);
        set_mode(kMinaAgent, kAgentWaitByPlayer);
        player->set_position(1100, 600);
        set_key(kMotherMainX, 1500.6);
        set_key(kMotherMainY, 400.2);
    }
    // Ticks until Mina fires (her attack key becomes 1); 0 when she does
    // not within `most`. The agent's volley is over at once.
    int ticks_to_shot(int most = 400) {
        set_attacking(kMinaAgent, 0);
        for (int n = 1; n <= most; ++n) {
            allies_tick();
            if (mina_attacking() == 1) return n;
        }
        return 0;
    }
    Sprite* mina = nullptr;
};

// Three shots at the boss's main point, 100 then 150 timer units apart.
TEST_F(MinaShotsTest, TheFirstThreeShotsGoAtTheBoss) {
    EXPECT_EQ(ticks_to_shot(), 100);
    EXPECT_DOUBLE_EQ(value(*mina, kNpcVariable), std::atan2(400.0 - 552, 1500.0 - 1000) * 180 / std::numbers::pi);
    EXPECT_EQ(value(*mina, kNpcDirection), 1);
    EXPECT_EQ(mode(kMinaAgent), kAgentFollow);
    EXPECT_TRUE(working(frames).has(kMakeMinaShoot));
    EXPECT_EQ(key(kMinaBossShots), 1);
    EXPECT_NEAR(key(kMinaCityShotClock), -50, 1e-6);
    EXPECT_EQ(ticks_to_shot(), 150);
    EXPECT_EQ(ticks_to_shot(), 150);
    EXPECT_EQ(key(kMinaBossShots), 3);
}

// Once the boss's shots are spent the clock waits at 50 while no rock is on
// the screen; a rock that stays gets a shot 50 ticks later, aimed by the
// target pick; a rock gone for a single tick puts the clock back at 50.
TEST_F(MinaShotsTest, LaterShotsWaitForARockOnTheScreen) {
    set_key(kMinaBossShots, 3);
    EXPECT_EQ(ticks_to_shot(300), 0);
    EXPECT_EQ(key(kMinaCityShotClock), 50);
    Sprite* stone = rock(700, 300);
    for (int n = 0; n < 30; ++n) allies_tick();
    set_value(*stone, kNpcOnScreen, 0);
    allies_tick();
    EXPECT_EQ(key(kMinaCityShotClock), 50);
    set_value(*stone, kNpcOnScreen, 1);
    EXPECT_EQ(ticks_to_shot(), 50);
    EXPECT_EQ(value(*mina, kNpcVariable), global(frames, kGlobalScratch3));
    EXPECT_EQ(value(*mina, kNpcDirection), -1);
    EXPECT_NEAR(key(kMinaCityShotClock), -150, 1e-6);
    EXPECT_EQ(key(kMinaBossShots), 3);
}

// The clock stands while she attacks, shelters or punches.
TEST_F(MinaShotsTest, TheClockStandsWhileSheIsBusy) {
    struct Busy {
        const char* name;
        double attacking, mode, seed, boss_animation;
    };
    for (const Busy& b : {Busy{"attacking", 5, 11, 0, kMotherWalk}, Busy{"sheltering", 0, 5, 0, kMotherHeadShots},
                          Busy{"punching", 0, 11, 3, kMotherKnockdown}}) {
        SCOPED_TRACE(b.name);
        set_key(kMinaCityShotClock, 20);
        set_attacking(kMinaAgent, b.attacking);
        set_mode(kMinaAgent, b.mode);
        set_key(kMinaSeed, b.seed);
        set_key(kMotherAnimation, b.boss_animation);
        set_key(kMotherAnimVar3, 2000);
        allies_tick();
        EXPECT_EQ(key(kMinaCityShotClock), 20);
    }
}

// ---------------------------------------------------------------------------
// Mina's punch at the boss on the floor (state 9, its phase below 1000).

class MinaPunchTest : public MotherAlliesTest {
public:
    MinaPunchTest() {
        mina = npc(kMinaAgent, 1800, 600);
        sprite = mina_sprite(1800, 600);
        set_key(kMotherAnimation, kMotherKnockdown);
        set_key(kMotherAnimVar3, 49);
    }
    Sprite* mina = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(MinaPunchTest, SheWalksUpPunchesEquipsAndGoesBack) {
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), 0);
    set_key(kMotherAnimVar3, 50);
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), 1);
    EXPECT_EQ(mode(kMinaAgent), kAgentScripted);
    EXPECT_EQ(value(*mina, kNpcDirection), 1);
    EXPECT_EQ(value(*mina, kNpcMoving), 1);
    mina->set_x(2023.5);
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), 1);
    mina->set_x(2024);
    set_value(*mina, kNpcSpeed, 300);
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), kMinaPunching);
    EXPECT_EQ(mina->exact_x, 2064);
    EXPECT_EQ(value(*mina, kNpcDirection), -1);
    EXPECT_EQ(value(*mina, kNpcMoving), 0);
    EXPECT_EQ(value(*mina, kNpcSpeed), 0);
    EXPECT_TRUE(sprite->is_animation("Punch"));
    EXPECT_EQ(sprite->get_frame(), 1);
    EXPECT_EQ(sprite->speed, 12);
    // The boss's animation tells her the punch landed; she draws her
    // shotgun once her punch is past frame 10.
    set_key(kMinaSeed, kMinaPunchLanded);
    sprite->force_frame(10);
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), kMinaPunchLanded);
    sprite->force_frame(11);
    allies_tick();
    EXPECT_TRUE(sprite->is_animation("Equip"));
    EXPECT_EQ(sprite->get_frame(), 1);
    EXPECT_NEAR(key(kMinaSeed), 6, 1e-6);
    int ticks = 1;
    while (key(kMinaSeed) != 0 && ticks < 100) {
        allies_tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 45);
    EXPECT_EQ(mode(kMinaAgent), kAgentFollow);
}

// She stands 64 pixels in front of the boss, on the side it faces.
TEST_F(MinaPunchTest, SheStandsOnTheSideTheBossFaces) {
    for (const double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        set_key(kMotherMainD, facing);
        set_key(kMinaSeed, 1);
        mina->set_x(2000 + facing * 64 + 40);
        allies_tick();
        EXPECT_EQ(key(kMinaSeed), kMinaPunching);
        EXPECT_EQ(mina->exact_x, 2000 + facing * 64);
    }
}

// The boss leaving state 9 ends her walk at once.
TEST_F(MinaPunchTest, LeavingTheKnockDownAbandonsThePunch) {
    set_key(kMotherAnimVar3, 50);
    allies_tick();
    set_key(kMotherAnimation, kMotherRemount);
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), 0);
    EXPECT_EQ(mode(kMinaAgent), kAgentFollow);
    // Nor does a punched boss call her.
    set_key(kMotherAnimation, kMotherKnockdown);
    set_key(kMotherAnimVar3, kMotherPunched);
    allies_tick();
    EXPECT_EQ(key(kMinaSeed), 0);
}

// ---------------------------------------------------------------------------
// The royal ally's summon, the boss at x 2000 facing left.

class RoyalSummonTest : public MotherAlliesTest {
public:
    RoyalSummonTest() {
        royal = npc(kRoyalAgent, 1000, 600);
        sprite = royal_sprite(1000.9, 600.7);
        set_key(kMotherMainD, -1);
        set_key(kMotherAnimation, kMotherSummonAttack);
    }
    int motes_made() {
        int n = 0;
        for (const FrameObject* o : frames.new_instances) n += o->type_id == kEffectsList ? 1 : 0;
        return n;
    }
    Sprite* royal = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(RoyalSummonTest, HeWalksUpSummonsTiresAndGoesBack) {
    allies_tick();
    EXPECT_EQ(key(kRoyalBehave), 1);
    EXPECT_EQ(mode(kRoyalAgent), kAgentScripted);
    EXPECT_EQ(value(*royal, kNpcDirection), 1);
    EXPECT_EQ(value(*royal, kNpcMoving), 1);
    royal->set_x(1579.5);
    allies_tick();
    EXPECT_EQ(key(kRoyalBehave), 1);
    royal->set_x(1620);
    allies_tick();
    EXPECT_EQ(key(kRoyalBehave), kRoyalSummoning);
    EXPECT_EQ(royal->exact_x, 1600);
    EXPECT_EQ(value(*royal, kNpcDirection), 1);
    EXPECT_EQ(value(*royal, kNpcMoving), 0);
    EXPECT_TRUE(sprite->is_animation("Summon"));
    // Motes every 0.111 s: nine in a second.
    int motes = 0;
    for (int n = 0; n < 60; ++n) {
        allies_tick();
        motes += motes_made();
    }
    EXPECT_EQ(motes, 9);
    // The creature dies: "Tired", looping over frames 5 to 8, until the
    // count reaches 120.
    set_key(kRoyalBehave, kRoyalTired);
    allies_tick();
    EXPECT_TRUE(sprite->is_animation("Tired"));
    sprite->force_frame(9);
    allies_tick();
    EXPECT_EQ(sprite->get_frame(), 5);
    EXPECT_EQ(sprite->sprite_flags & Sprite::kStopped, 0u);
    set_key(kMotherAnimation, kMotherRemount);
    int ticks = 2;
    while (key(kRoyalBehave) != 0 && ticks < 200) {
        allies_tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 116);
    EXPECT_EQ(mode(kRoyalAgent), kAgentFollow);
    EXPECT_EQ(motes_made(), 0);
}

// A mote rises from the first royal sprite: at (x - 24 + r2, y - r1),
// truncated, r1 = random(96) drawn before r2 = random(48), then its spin
// 200 + r(100): from a seed at the tops of all three.
TEST_F(RoyalSummonTest, AMoteRisesFromHim) {
    set_key(kRoyalBehave, kRoyalSummoning);
    const std::uint32_t seed = level_frame::seed_for({{96, 95}, {48, 47}, {100, 99}});
    random_seed = seed;
    const int r1 = random(96);
    const int r2 = random(48);
    const int spin = random(100);
    random_seed = seed;
    frames.frame_time = 10;
    allies_tick();
    ASSERT_EQ(motes_made(), 1);
    const Sprite& mote = static_cast<const Sprite&>(*frames.new_instances.back());
    EXPECT_EQ(mote.get_x(), static_cast<int>(1000.9 - 24 + r2));
    EXPECT_EQ(mote.get_y(), static_cast<int>(600.7 - r1));
    EXPECT_EQ(mote.get_frame(), 56);
    EXPECT_EQ(value(mote, kEffectsMoveDir), -90);
    EXPECT_EQ(value(mote, kEffectsMoveSpeed), 100);
    EXPECT_EQ(value(mote, kEffectsSubOpacity), 100);
    EXPECT_EQ(value(mote, kEffectsAngle), 200 + spin);
}

// The end of state 8 sends him back at once while he walks or summons;
// tired, he finishes his rest.
TEST_F(RoyalSummonTest, TheSummonsEndSendsHimBackUnlessTired) {
    for (const double behave : {1.0, 3.0, 4.0}) {
        SCOPED_TRACE(behave);
        set_key(kRoyalBehave, behave);
        set_mode(kRoyalAgent, kAgentScripted);
        set_key(kMotherAnimation, kMotherRemount);
        allies_tick();
        EXPECT_EQ(key(kRoyalBehave) == 0, behave < kRoyalTired);
        EXPECT_EQ(mode(kRoyalAgent), behave < kRoyalTired ? kAgentFollow : kAgentScripted);
    }
}

// ---------------------------------------------------------------------------
// Elro's stroll, between x 3910 and 4310.

TEST_F(MotherAlliesTest, ElroGetsUpOnARollOf100) {
    set_key(kElroBehave, 0);
    set_key(kElroBehave2, 0);
    Sprite* e = elro(4000, 1, "Sit");
    // The dice's top, 499, leaves him seated and stands as the roll.
    random_seed = level_frame::seed_for({{500, 499}});
    allies_tick();
    EXPECT_EQ(string(*e, kDemoStrAnimation), "Sit");
    EXPECT_EQ(key(kElroBehave2), 499);
    set_key(kElroBehave2, 0);
    set_string(*e, kDemoStrAnimWas, "Sit");
    int seed = 1;
    for (;; ++seed) {
        random_seed = seed;
        if (random(500) == 100) break;
    }
    random_seed = seed;
    allies_tick();
    EXPECT_EQ(string(*e, kDemoStrAnimation), "Walk");
    EXPECT_EQ(string(*e, kDemoStrAnimWas), "");
    EXPECT_EQ(value(*e, kDemoAnimStart), 0);
    EXPECT_EQ(value(*e, kDemoAnimSpeed), 9);
    EXPECT_EQ(key(kElroBehave2), -35);
    // He walks in the same tick, and the pause holds the dice for 35 ticks.
    EXPECT_DOUBLE_EQ(e->exact_x, 4000 + 50 * frame_delta);
    for (int n = 0; n < 34; ++n) allies_tick();
    EXPECT_LT(key(kElroBehave2), 0);
    allies_tick();
    EXPECT_GE(key(kElroBehave2), 0);
}

// Walking into an end he turns round and sits in the same tick.
TEST_F(MotherAlliesTest, ElroSitsDownAtEitherEnd) {
    set_key(kElroBehave, 1);  // no dice
    set_key(kElroBehave2, -100);
    struct End {
        double x, direction;
    };
    for (const End& end : {End{3910.5, -1}, End{4309.5, 1}}) {
        SCOPED_TRACE(end.x);
        Sprite* e = elro(end.x, end.direction, "Walk");
        allies_tick();
        EXPECT_EQ(string(*e, kDemoStrAnimation), "Sit");
        EXPECT_EQ(value(*e, kDemoDirection), -end.direction);
        EXPECT_EQ(value(*e, kDemoAnimStart), 4);
        EXPECT_EQ(value(*e, kDemoAnimEnd), 4);
        EXPECT_EQ(value(*e, kDemoAnimSpeed), 9);
        EXPECT_EQ(key(kElroBehave2), -35);
        const double sat_at = e->exact_x;
        allies_tick();
        EXPECT_EQ(e->exact_x, sat_at);
        e->destroy();
        next_tick();
        set_key(kElroBehave2, -100);
    }
}

// A roll of 200 to 202 turns a walking Elro round; a seated one stays.
TEST_F(MotherAlliesTest, ElroTurnsRoundOnARollOf200To202) {
    set_key(kElroBehave, 1);
    Sprite* walker = elro(4000, 1, "Walk");
    Sprite* sitter = elro(4100, 1, "Sit");
    for (const double roll : {199.0, 200.0, 202.0, 203.0}) {
        SCOPED_TRACE(roll);
        set_value(*walker, kDemoDirection, 1);
        set_key(kElroBehave2, roll);
        allies_tick();
        EXPECT_EQ(value(*walker, kDemoDirection), roll >= 200 && roll <= 202 ? -1 : 1);
        EXPECT_EQ(value(*sitter, kDemoDirection), 1);
    }
}

}  // namespace mother_allies_test
