// The city boss's summon attack and the creature it summons: the creature
// comes out once; it rises, aims, flies and dashes; it hurts on contact; it
// dies by damage, at the floor or off the screen after the dash, and the
// remount and the end follow at their delays; the royal ally's fighter
// joins once per waiting actor.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "tests/game/events/stronghold_city/mother_moves_fixture.h"

namespace mother_summon_test {

using mother_moves_test::Heard;
using mother_moves_test::MotherMovesFixture;
using mother_moves_test::Places;
using mother_moves_test::Sounds;

class SummonFixture : public MotherMovesFixture {
public:
    SummonFixture() {
        sounds.add_sound(63);
        Sprite& boss = mother_boss(frames);
        boss.animations = boss_animations_;
        boss.set_animation("Ride");
        working(frames).insert(kRoyalBehave, 0);
    }

    // State 8 from its start, the action busy.
    void start() {
        call_cityone_routine_all_object69(frames);
        set_key(kMotherAnimation, kMotherSummonAttack);
        set_key(kMotherBusy, 1);
    }
    // The state run until the creature is out and in its lists: its body,
    // and its hit target on the screen.
    void bring_out() {
        start();
        set_key(kMotherAnimVar1, 49.5);
        tick([&] { animate(); });
        next_tick();
        ASSERT_NE(body(), nullptr);
        ASSERT_NE(target(), nullptr);
        set_value(*target(), kNpcOnScreen, 1);
    }
    // Only the creature's routine, on its bodies, as the state runs it.
    void creature_tick() {
        tick([&] {
            narrow(frames, kEffectsList, value_equals(kEffectsType, kMotherCreatureBody),
                   [&] { update_summoned_creature(frames); });
        });
    }

    Sprite* body() { return first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kMotherCreatureBody)); }
    Sprite* target() { return first_npc(kMotherCreatureTarget); }
    Sprite& boss() { return mother_boss(frames); }
    int bodies() {
        int n = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) { n += value(e, kEffectsType) == kMotherCreatureBody ? 1 : 0; });
        return n;
    }
    int made_with(int k, double x) {
        return made_where(kEffectsList, [k, x](const Sprite& e) { return value(e, k) == x; });
    }
    Sprite* royal_actor(double uid) {
        Sprite* actor = make(kDemoList, 0, 0);
        set_value(*actor, kDemoId, kCityRoyalActor);
        set_value(*actor, kDemoUid, uid);
        return actor;
    }
    int fighters_made() {
        return made_where(kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kRoyalAgent; });
    }

private:
    std::vector<Animation> boss_animations_ = level_frame::still_animations({"Ride", "Summon"}, 10);
};

class MotherSummonTest : public ::testing::Test, public SummonFixture {};

// The first tick starts the summon; at 50 the creature comes out once: its
// body 160 pixels ahead of the boss and 880 below the reference object, its
// hit target at the boss, five floor debris, sample 29 and the shake; the
// sparks gather every 0.25 s while the clock is below 800.
TEST_F(MotherSummonTest, TheCreatureComesOutOnceAt50) {
    set_key(kMotherMainD, 1);
    boss().set_position(4700.6, 380.2);
    start();
    std::vector<int> out;
    int bodies_made = 0, targets_made = 0, debris = 0, sparks = 0;
    Sounds all_heard;
    for (int t = 1; t <= 120; ++t) {
        tick([&] { animate(); });
        if (t == 1) {
            EXPECT_TRUE(boss().is_animation("Summon"));
            EXPECT_EQ(key(kMotherRideYOff), -40);
            EXPECT_EQ(key(kMotherAnimVar4), 700);
            EXPECT_EQ(key(kMotherSummon), 1);
        }
        const int made_bodies = made_with(kEffectsType, kMotherCreatureBody);
        if (made_bodies > 0) out.push_back(t);
        bodies_made += made_bodies;
        targets_made += made_where(kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kMotherCreatureTarget; });
        debris += made_with(kEffectsResize, -250);
        const Places sparks_now =
            places_made(kEffectsList, [](const Sprite& e) { return value(e, kEffectsSubOpacity) == 1600; });
        EXPECT_EQ(sparks_now, (Places(sparks_now.size(), {4700, 380 - 48}))) << "about the boss, at whole pixels";
        EXPECT_EQ(places_made(kEffectsList,
                              [](const Sprite& e) {
                                  return value(e, kEffectsSubOpacity) == 1600 && e.get_frame() == 7 &&
                                         std::abs(e.get_scaled_width() - 122 * 0.3) < 1e-3 &&
                                         std::abs(e.get_scaled_height() - 122 * 0.3) < 1e-3 &&
                                         value(e, kEffectsResize) == 1000;
                              }),
                  sparks_now)
            << "each on frame 7, 0.3 of an effect's own 122 x 122, growing by 1000";
        sparks += static_cast<int>(sparks_now.size());
        for (const Heard& h : heard()) all_heard.push_back(h);
        EXPECT_EQ(pans(), std::vector<double>(heard().size(), from_boss())) << "from the boss";
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0], 50, 1);
    EXPECT_EQ(bodies_made, 1);
    EXPECT_EQ(targets_made, 1);
    EXPECT_EQ(debris, 5);
    EXPECT_EQ(all_heard, (Sounds{{29, 0.5, -2}})) << "the creature's roar, once";
    EXPECT_NEAR(sparks, 120 / 15, 1) << "every 0.25 s";
    EXPECT_NEAR(key(kMotherAnimVar3), 120, 1e-6) << "counted while below 800";
    ASSERT_NE(body(), nullptr);
    Sprite* hit = target();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(value(*hit, kNpcHealth), 250);
    EXPECT_EQ(value(*hit, kNpcMaxHealth), 250);
    EXPECT_EQ(value(*hit, kNpcWidth), 287.5);
    EXPECT_EQ(value(*hit, kNpcVulnerable), 1);
    EXPECT_EQ(value(*hit, kNpcDeathStyle), 2);
}

// The moment of coming out: where the body and the debris start, and the
// hit target's weaknesses until it flies.
TEST_F(MotherSummonTest, TheCreatureStartsUnderTheFloorAheadOfTheBoss) {
    set_key(kMotherMainD, -1);
    boss().set_position(4700.6, 380.2);
    view->set_position(0, 40);
    start();
    set_key(kMotherAnimVar1, 49.5);
    const std::uint32_t seed = random_seed;
    tick([&] { animate(); });
    // Five debris along 240 pixels from 120 behind the body's place, each
    // drawing its spin, its speed and then its place.
    random_seed = seed;
    Places debris;
    std::vector<double> debris_speeds;
    for (int n = 0; n < 5; ++n) {
        random(400);  // its spin
        debris_speeds.push_back(random(300) + 300);
        debris.emplace_back(static_cast<int>(-160 + 4700.6 - 120 + random(240)), 40 + 880);
    }
    EXPECT_EQ(places_made(kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == -250; }), debris);
    EXPECT_EQ(shake(), 15);
    EXPECT_EQ(shake_strength(), 10);
    for (FrameObject* o : frames.new_instances) {
        if (o->type_id == kEffectsList && value(*o, kEffectsType) == kMotherCreatureBody) {
            EXPECT_EQ(o->get_x(), 4540);
            EXPECT_EQ(o->get_y(), 920);
            EXPECT_TRUE(static_cast<const Sprite&>(*o).is_animation("Default2"));
            EXPECT_EQ(static_cast<const Sprite&>(*o).get_frame(), 111);
            // A quarter larger than an effect's own 122 x 122.
            EXPECT_NEAR(static_cast<const Sprite&>(*o).get_scaled_width(), 122 * 1.25, 1e-3);
            EXPECT_NEAR(static_cast<const Sprite&>(*o).get_scaled_height(), 122 * 1.25, 1e-3);
        }
        if (o->type_id == kEffectsList && value(*o, kEffectsResize) == -250) {
            ASSERT_FALSE(debris_speeds.empty());
            EXPECT_EQ(value(*o, kEffectsMoveSpeed), debris_speeds.front());
            debris_speeds.erase(debris_speeds.begin());
        }
        if (o->type_id == kNpcList) {
            EXPECT_EQ(o->get_x(), 4700);
            EXPECT_EQ(o->get_y(), 380);
            EXPECT_EQ(static_cast<const Sprite&>(*o).get_frame(), 5) << "the frame its pixels collide with";
            EXPECT_EQ(string(*o, kNpcStrWeaknesses), kWeaknessesPassAll);
            EXPECT_EQ(string(*o, kNpcStrWeakMulti), "0,2,0,2,2,2,0,0,0,0,-0.55");
        }
    }
    next_tick();
    set_value(*target(), kNpcOnScreen, 1);
    set_key(kMotherAnimVar1, 179);
    tick([&] { animate(); });
    EXPECT_EQ(string(*target(), kNpcStrWeaknesses), kWeaknessesOpen) << "from 180";
}

// The floor's debris reaches the tops of its draws, each row from a seed
// that draws one range's top of the first piece: its spin r(400) - 200,
// its speed 300 + r(300), its place r(240) along from 120 behind the
// body's; on Collisions.
TEST_F(MotherSummonTest, TheFloorDebrisReachesTheTopsOfItsDraws) {
    using level_frame::kAnyDraw;
    const struct {
        level_frame::Draws draws;
        double spin, speed, across;  // kAnyDraw: not read
    } cases[] = {
        {{{400, 399}}, 199, kAnyDraw, kAnyDraw},
        {{{400, kAnyDraw}, {300, 299}}, kAnyDraw, 599, kAnyDraw},
        {{{400, kAnyDraw}, {300, kAnyDraw}, {240, 239}}, kAnyDraw, kAnyDraw, 239},
    };
    for (const auto& c : cases) {
        SummonFixture f;
        f.set_key(kMotherMainD, -1);
        f.boss().set_position(4700.6, 380.2);
        f.view->set_position(0, 40);
        f.start();
        f.set_key(kMotherAnimVar1, 49.5);
        random_seed = level_frame::seed_for(c.draws);
        f.tick([&] { f.animate(); });
        const Sprite* first = nullptr;
        for (const Sprite* e : f.level_frame::LevelFrameFixture::made(kEffectsList)) {
            if (first == nullptr && value(*e, kEffectsResize) == -250) first = e;
        }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(layer_index_of(*first), kLayerCollisions);
        // A rising chip: frame 107, opacity 200 fading by 100, straight up.
        EXPECT_TRUE(first->is_animation("Default2"));
        EXPECT_EQ(first->get_frame(), 107);
        EXPECT_EQ(value(*first, kEffectsOpacity), 200);
        EXPECT_EQ(value(*first, kEffectsSubOpacity), 100);
        EXPECT_EQ(value(*first, kEffectsMoveDir), -90);
        if (c.spin != kAnyDraw) { EXPECT_EQ(value(*first, kEffectsAngle), c.spin); }
        if (c.speed != kAnyDraw) { EXPECT_EQ(value(*first, kEffectsMoveSpeed), c.speed); }
        if (c.across != kAnyDraw) { EXPECT_EQ(first->exact_x, static_cast<int>(-160 + 4700.6 - 120 + c.across)); }
    }
}

// The rise eases toward 100 below the reference object and turns backward;
// the clock jumps from 150 to 180; the flight follows "mo_jump2", which
// points at 48 above the player's point from whole coordinates, at a speed
// that falls from 700 to 50; the dash flies at 2000 with its sound once.
TEST_F(MotherSummonTest, TheCreatureRisesAimsFliesAndDashes) {
    bring_out();
    Sprite& b = *body();
    const double y0 = b.exact_y;
    creature_tick();
    EXPECT_NEAR(b.exact_y, y0 + (100 - y0) * frame_delta * 5, 1e-9);
    EXPECT_NEAR(b.get_angle(), 360 - 100 * frame_delta, 1e-3);
    EXPECT_EQ(target()->exact_x, b.exact_x) << "the hit target rides on the body";
    EXPECT_EQ(value(*target(), kNpcY), b.exact_y);

    player->set_position(1000.9, 500.7);
    b.set_position(500.5, 200.2);
    set_key(kMotherAnimVar1, 150);
    creature_tick();
    EXPECT_EQ(key(kMotherAnimVar1), 180);
    EXPECT_DOUBLE_EQ(key(kMotherJump2), std::atan2(252.0, 500.0) * 57.29577951308232);
    EXPECT_NEAR(key(kMotherAnimVar4), 700 - 3500 * frame_delta, 1e-9) << "slowed after the move";
    EXPECT_NEAR(b.exact_x, 500.5 + 700 * std::cos(std::atan2(252.0, 500.0)) * frame_delta, 1e-9);

    for (int t = 0; t < 15; ++t) creature_tick();
    EXPECT_EQ(key(kMotherAnimVar4), 50) << "within 0.19 s";

    set_key(kMotherAnimVar2, 2);
    set_key(kMotherAnimVar1, 550);
    const double heading = key(kMotherJump2);
    player->set_position(200, 100);
    Sounds dash_sounds;
    for (int t = 0; t < 3; ++t) {
        creature_tick();
        for (const Heard& h : heard()) dash_sounds.push_back(h);
    }
    EXPECT_EQ(dash_sounds, (Sounds{{12, 0.65, 5}})) << "once";
    EXPECT_EQ(key(kMotherAnimVar2), 3);
    EXPECT_EQ(key(kMotherAnimVar4), 2000);
    EXPECT_EQ(key(kMotherJump2), heading) << "the aim is frozen from 550";
}

// While the creature flies the royal ally shoots at it every 0.2 s, from 48
// above his point; not while it rises nor once it dashes.
TEST_F(MotherSummonTest, TheRoyalAllyShootsWhileTheCreatureFlies) {
    bring_out();
    Sprite* royal = make(kRoyalList, 0, 0);
    royal->set_position(4000.8, 500.9);
    auto shots = [&] { return made_with(kEffectsMoveSpeed, 1000); };
    struct Case {
        double from;
        int expected;
    };
    for (const Case& c : {Case{60, 0}, Case{200, 5}, Case{600, 0}}) {
        SCOPED_TRACE(c.from);
        set_key(kMotherAnimVar1, c.from);
        int n = 0;
        for (int t = 0; t < 60; ++t) {
            creature_tick();
            set_key(kMotherAnimVar1, c.from);
            n += shots();
        }
        EXPECT_NEAR(n, c.expected, 1);
    }
    set_key(kMotherAnimVar1, 300);
    set_key(kMotherAnimVar4, 0);
    body()->set_position(4300.7, 200.2);
    int checked = 0;
    int shaken = 0;  // ticks of the flight's shake of 6, every 0.2 s
    for (int t = 0; t < 25; ++t) {
        set_value(*view_camera, kScrollShake, 0);
        creature_tick();
        shaken += shake() == 6 ? 1 : 0;
        body()->set_position(4300.7, 200.2);
        set_key(kMotherAnimVar4, 0);
        if (shots() == 0) continue;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id != kEffectsList || value(*o, kEffectsMoveSpeed) != 1000) continue;
            EXPECT_DOUBLE_EQ(value(*o, kEffectsMoveDir),
                             std::stod(number_to_string(std::atan2(200.0 - 452.0, 4300.0 - 4000.0) * 57.29577951308232)));
            EXPECT_EQ(o->get_x(), 4000);
            EXPECT_EQ(o->get_y(), 452);
            // Frame 7 at 0.3 of an effect's own 122 x 122, opacity 200 fading by 800 as it grows by 800.
            const Sprite& shot = static_cast<const Sprite&>(*o);
            EXPECT_EQ(shot.get_frame(), 7);
            EXPECT_NEAR(shot.get_scaled_width(), 122 * 0.3, 1e-3);
            EXPECT_NEAR(shot.get_scaled_height(), 122 * 0.3, 1e-3);
            EXPECT_EQ(value(shot, kEffectsOpacity), 200);
            EXPECT_EQ(value(shot, kEffectsSubOpacity), 800);
            EXPECT_EQ(value(shot, kEffectsResize), 800);
            ++checked;
        }
    }
    EXPECT_GE(checked, 2);
    EXPECT_GE(shaken, 2);
    EXPECT_LE(shaken, 3);
}

// Within 160 pixels of the player's centre the creature makes a hit box on
// the player every tick, while it rises as while it flies; one box for
// several bodies within reach.
TEST_F(MotherSummonTest, TheCreatureHurtsOnContactEveryTick) {
    bring_out();
    const double cx = player->exact_x;
    const double cy = player->exact_y - player->get_scaled_height() * 0.5;
    struct Case {
        double clock, dx;
        int hits;
    };
    for (const Case& c : {Case{60, 150, 1}, Case{60, 170, 0}, Case{300, 159, 1}, Case{300, -161, 0}}) {
        SCOPED_TRACE(testing::Message() << c.clock << " " << c.dx);
        for (int t = 0; t < 3; ++t) {
            set_key(kMotherAnimVar1, c.clock);
            set_key(kMotherAnimVar4, 0);
            body()->set_position(cx + c.dx, cy);
            creature_tick();
            EXPECT_EQ(player_hits_made(), c.hits);
        }
    }
    Sprite* second = make(kEffectsList, 0, 0, kLayerCollisions);
    set_value(*second, kEffectsType, kMotherCreatureBody);
    second->set_position(cx, cy + 10);
    body()->set_position(cx + 10, cy);
    set_key(kMotherAnimVar1, 300);
    creature_tick();
    EXPECT_EQ(player_hits_made(), 1);
}

// The hit target flashes the body red while it is hurt.
TEST_F(MotherSummonTest, AHurtTargetFlashesTheBodyRed) {
    bring_out();
    set_key(kMotherAnimVar1, 300);
    struct Case {
        double vulnerable;
        bool red;
    };
    for (const Case& c : {Case{-10, true}, Case{-14.9, true}, Case{-15, false}, Case{-9, false}}) {
        SCOPED_TRACE(c.vulnerable);
        set_value(*target(), kNpcVulnerable, c.vulnerable);
        tick([&] { animate(); });
        EXPECT_EQ(body()->blend_color.g, c.red ? 0 : 255);
        EXPECT_EQ(body()->blend_color.r, 255);
    }
}

// It dies by damage at any time, at the floor or off the screen only once
// it dashes; the clock goes to 800, the body goes with its sounds, shake
// and twelve effects, and the royal ally tires; the boss rides again 60
// ticks later and the state ends 80 ticks later.
TEST_F(MotherSummonTest, TheCreatureDiesAndTheSummonEndsAtItsDelays) {
    struct Case {
        const char* name;
        double clock;
        double health, onscreen, y;
        bool dies;
    };
    const double floor = 592 - 60;
    for (const Case& c : {Case{"hurt to death while rising", 100, 0, 1, 300, true},
                          Case{"at the floor while flying", 400, 250, 1, floor + 5, false},
                          Case{"off the screen while flying", 400, 250, 0, 300, false},
                          Case{"at the floor in the dash", 600, 250, 1, floor, true},
                          Case{"above the floor in the dash", 600, 250, 1, floor - 1, false},
                          Case{"off the screen in the dash", 600, 250, 0, 300, true}}) {
        SCOPED_TRACE(c.name);
        SummonFixture f;
        f.bring_out();
        f.set_key(kRoyalBehave, 3);
        f.set_key(kMotherAnimVar4, 0);
        f.set_key(kMotherAnimVar1, c.clock - 1);
        set_value(*f.target(), kNpcHealth, c.health);
        set_value(*f.target(), kNpcOnScreen, c.onscreen);
        f.body()->set_position(4000, c.y);
        const std::uint32_t seed = random_seed;
        f.tick([&] { f.animate(); });
        if (!c.dies) {
            EXPECT_LT(f.key(kMotherAnimVar1), 800);
            EXPECT_EQ(f.bodies(), 1);
            continue;
        }
        EXPECT_EQ(f.key(kMotherAnimVar1), 800);
        // The dash's cry, still owed when the clock is past 550, then the
        // death's two sounds.
        Sounds death{{29, 0.75, -2}, {63, 0.75, -7}};
        if (c.clock >= 550) death.insert(death.begin(), {12, 0.65, 5});
        EXPECT_EQ(f.heard(), death);
        // The cry from the creature, the death's sounds from its target.
        std::vector<double> from(2, sound_pan(f.frames, f.target()->exact_x));
        if (c.clock >= 550) from.insert(from.begin(), sound_pan(f.frames, f.body()->exact_x));
        EXPECT_EQ(f.pans(), from);
        EXPECT_EQ(f.shake(), 20);
        EXPECT_EQ(f.shake_strength(), 10);
        // Five debris at the creature; seven sparks along 100 pixels from
        // 100 behind it, each placed by its last draw.
        const Sprite& creature = *f.body();
        const double x = creature.exact_x, y = creature.exact_y;
        random_seed = seed;
        // The trail comes first, due on the creature's first tick: two
        // wobbles of its copy, two of its spark.
        for (int n = 0; n < 4; ++n) random(n < 2 ? 16 : 200);
        // Each thrown by its draws: a debris's spin, speed and heading; a
        // spark's spin, fall and heading.
        std::vector<std::vector<double>> debris_thrown, sparks_thrown;
        for (int n = 0; n < 5; ++n) {
            const double spin = random(400) - 200;
            const double speed = random(400) - 200;
            const double heading = random(360);
            debris_thrown.push_back({spin, speed, heading});
        }
        Places sparks;
        for (int n = 0; n < 7; ++n) {
            const double spin = random(400) - 200;
            const double fall = -500 - random(800);
            const double heading = random(1000) - 500;
            sparks_thrown.push_back({spin, fall, heading});
            sparks.emplace_back(static_cast<int>(x - 100 + random(100)), static_cast<int>(y));
        }
        std::vector<std::vector<double>> debris_made, sparks_made;
        for (const Sprite* e : f.level_frame::LevelFrameFixture::made(kEffectsList)) {
            if (value(*e, kEffectsResize) == -150) {
                debris_made.push_back(
                    {value(*e, kEffectsAngle), value(*e, kEffectsMoveSpeed), value(*e, kEffectsMoveDir)});
                EXPECT_EQ(layer_index_of(*e), kLayerSprites) << "a debris";
                EXPECT_EQ(e->get_frame(), 107) << "a debris";
            }
            if (value(*e, kEffectsMoveSpeed) == -3000) {
                sparks_made.push_back(
                    {value(*e, kEffectsAngle), value(*e, kEffectsGravity), value(*e, kEffectsMoveDir)});
                EXPECT_EQ(layer_index_of(*e), kLayerFront) << "a spark";
                EXPECT_EQ(e->get_frame(), 112) << "a spark";
            }
        }
        EXPECT_EQ(debris_made, debris_thrown);
        EXPECT_EQ(sparks_made, sparks_thrown);
        EXPECT_EQ(f.places_made(kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == -150; }),
                  (Places(5, {static_cast<int>(x), static_cast<int>(y)})));
        EXPECT_EQ(f.places_made(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) == -3000; }),
                  sparks);
        EXPECT_EQ(f.key(kRoyalBehave), 4);
        const int remount = f.ticks_until([&] { f.animate(); }, [&] { return f.boss().is_animation("Ride"); });
        EXPECT_EQ(f.bodies(), 0);
        EXPECT_NEAR(remount, 60, 1);
        EXPECT_EQ(f.key(kMotherRideYOff), 0);
        EXPECT_EQ(f.key(kMotherAnimVar2), 10);
        EXPECT_EQ(f.key(kMotherBusy), 1);
        const int end = f.ticks_until([&] { f.animate(); }, [&] { return f.key(kMotherAnimation) != kMotherSummonAttack; });
        EXPECT_NEAR(remount + end, 80, 1);
        EXPECT_EQ(f.key(kMotherAnimation), kMotherIdle);
        EXPECT_EQ(f.key(kMotherBusy), 0);
        EXPECT_EQ(f.key(kMotherSummon), 0);
    }
}

// The trail and the death's throws reach the tops of their draws, each row
// from a seed that draws one range's top after the draws before it, in the
// tick the creature dies in the dash: the trail's copy wobbles r(16) from 8
// above and left of the body, on Front; its spark r(200) from 100 above
// and left, on Collisions; then five debris (spin r(400) - 200, speed
// r(400) - 200, heading r(360)) and seven sparks (spin r(400) - 200, fall
// -500 - r(800), heading r(1000) - 500, place r(100) from 100 behind).
TEST_F(MotherSummonTest, TheTrailAndTheDeathsThrowsReachTheTopsOfTheirDraws) {
    using level_frame::kAnyDraw;
    enum class Piece { kCopy, kTrailSpark, kDebris, kSpark };
    enum class Read { kX, kY, kAngle, kMoveSpeed, kMoveDir, kGravity };
    const level_frame::Draws trail = {{16, kAnyDraw}, {16, kAnyDraw}, {200, kAnyDraw}, {200, kAnyDraw}};
    const level_frame::Draws debris = {{400, kAnyDraw}, {400, kAnyDraw}, {360, kAnyDraw}};
    const struct {
        const char* what;
        Piece piece;
        level_frame::Draws draws;  // of the first of its kind
        Read read;
        double top;  // from the body for a place
    } cases[] = {
        {"copy's height", Piece::kCopy, {{16, 15}}, Read::kY, -8 + 15},
        {"copy's place across", Piece::kCopy, {{16, kAnyDraw}, {16, 15}}, Read::kX, -8 + 15},
        {"trail spark's height", Piece::kTrailSpark, {{16, kAnyDraw}, {16, kAnyDraw}, {200, 199}}, Read::kY, -100 + 199},
        {"trail spark's place across", Piece::kTrailSpark, {{16, kAnyDraw}, {16, kAnyDraw}, {200, kAnyDraw}, {200, 199}},
         Read::kX, -100 + 199},
        {"debris's spin", Piece::kDebris, {{400, 399}}, Read::kAngle, 199},
        {"debris's speed", Piece::kDebris, {{400, kAnyDraw}, {400, 399}}, Read::kMoveSpeed, 199},
        {"debris's heading", Piece::kDebris, {{400, kAnyDraw}, {400, kAnyDraw}, {360, 359}}, Read::kMoveDir, 359},
        {"spark's spin", Piece::kSpark, {{400, 399}}, Read::kAngle, 199},
        {"spark's fall", Piece::kSpark, {{400, kAnyDraw}, {800, 799}}, Read::kGravity, -1299},
        {"spark's heading", Piece::kSpark, {{400, kAnyDraw}, {800, kAnyDraw}, {1000, 999}}, Read::kMoveDir, 499},
        {"spark's place", Piece::kSpark, {{400, kAnyDraw}, {800, kAnyDraw}, {1000, kAnyDraw}, {100, 99}}, Read::kX,
         -100 + 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SummonFixture f;
        f.bring_out();
        f.set_key(kRoyalBehave, 3);
        f.set_key(kMotherAnimVar4, 0);
        f.set_key(kMotherAnimVar1, 599);
        f.body()->set_position(4000, 592 - 60);
        level_frame::Draws draws;
        if (c.piece == Piece::kDebris || c.piece == Piece::kSpark) draws = trail;
        if (c.piece == Piece::kSpark) {
            for (int n = 0; n < 5; ++n) draws.insert(draws.end(), debris.begin(), debris.end());
        }
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        random_seed = level_frame::seed_for(draws);
        f.tick([&] { f.animate(); });
        ASSERT_EQ(f.key(kMotherAnimVar1), 800) << "died";
        const double x = f.body()->exact_x, y = f.body()->exact_y;
        const Sprite* first = nullptr;
        for (const Sprite* e : f.level_frame::LevelFrameFixture::made(kEffectsList)) {
            const Piece piece = value(*e, kEffectsResize) == -150      ? Piece::kDebris
                                : value(*e, kEffectsMoveSpeed) == -3000 ? Piece::kSpark
                                : layer_index_of(*e) == kLayerCollisions ? Piece::kTrailSpark
                                                                         : Piece::kCopy;
            if (first == nullptr && piece == c.piece) first = e;
        }
        ASSERT_NE(first, nullptr);
        const int layers[] = {kLayerFront, kLayerCollisions, kLayerSprites, kLayerFront};
        EXPECT_EQ(layer_index_of(*first), layers[static_cast<int>(c.piece)]);
        const int shown[] = {111, 8, 107, 112};
        EXPECT_EQ(first->get_frame(), shown[static_cast<int>(c.piece)]);
        // How each fades; the trail's spark keeps an effect's own.
        const double opacity[] = {75, 100, 200, 800}, fading[] = {300, 0, 200, 600};
        EXPECT_EQ(value(*first, kEffectsOpacity), opacity[static_cast<int>(c.piece)]);
        EXPECT_EQ(value(*first, kEffectsSubOpacity), fading[static_cast<int>(c.piece)]);
        if (c.piece == Piece::kCopy) {
            // A red copy at 75% (alpha 191), a quarter larger than an effect's own 122 x 122.
            EXPECT_EQ(first->blend_color, (Color{255, 0, 0, 191}));
            EXPECT_NEAR(first->get_scaled_width(), 122 * 1.25, 1e-3);
            EXPECT_NEAR(first->get_scaled_height(), 122 * 1.25, 1e-3);
        }
        if (c.piece == Piece::kTrailSpark) {
            // Half an effect's own size, shrinking by 300 as it turns by 300.
            EXPECT_NEAR(first->get_scaled_width(), 122 * 0.5, 1e-3);
            EXPECT_NEAR(first->get_scaled_height(), 122 * 0.5, 1e-3);
            EXPECT_EQ(value(*first, kEffectsResize), -300);
            EXPECT_EQ(value(*first, kEffectsAngle), 300);
        }
        switch (c.read) {
            case Read::kX: EXPECT_EQ(first->exact_x, static_cast<int>(x + c.top)); break;
            case Read::kY: EXPECT_EQ(first->exact_y, static_cast<int>(y + c.top)); break;
            case Read::kAngle: EXPECT_EQ(value(*first, kEffectsAngle), c.top); break;
            case Read::kMoveSpeed: EXPECT_EQ(value(*first, kEffectsMoveSpeed), c.top); break;
            case Read::kMoveDir: EXPECT_EQ(value(*first, kEffectsMoveDir), c.top); break;
            case Read::kGravity: EXPECT_EQ(value(*first, kEffectsGravity), c.top); break;
        }
    }
}

// A creature never hurt still dies: the dash carries it off the screen or
// to the floor, and the summon ends.
TEST_F(MotherSummonTest, AnUnhurtCreatureDiesAfterTheDash) {
    bring_out();
    player->set_position(body()->exact_x - 200, 2000);
    const int ticks = ticks_until([&] { animate(); }, [&] { return key(kMotherAnimation) != kMotherSummonAttack; });
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(bodies(), 0);
    EXPECT_EQ(key(kMotherBusy), 0);
}

// An actor of "id" 13 that waits (its "uid" not 0) becomes the royal ally's
// fighter once, at the royal sprite's whole position, with his line; one
// whose "uid" is 0 makes nothing, nor any once the summon is over.
TEST_F(MotherSummonTest, TheRoyalFighterIsMadeOncePerWaitingActor) {
    Sprite* royal = make(kRoyalList, 0, 0);
    royal->set_position(3900.7, 500.6);
    royal_actor(0);
    start();
    tick([&] { animate(); });
    EXPECT_EQ(fighters_made(), 0);
    Sprite* first = royal_actor(55);
    tick([&] { animate(); });
    ASSERT_EQ(fighters_made(), 1);
    for (FrameObject* o : frames.new_instances) {
        if (o->type_id == kNpcList) {
            EXPECT_EQ(o->get_x(), 3900);
            EXPECT_EQ(o->get_y(), 500);
            EXPECT_EQ(value(*o, kNpcNotEnemy), 1);
            EXPECT_EQ(o->layer->index, kLayerSprites);
        }
        if (o->type_id == kTextList) {
            EXPECT_EQ(value(*o, kTextLineId), 2746);
            EXPECT_EQ(o->layer->index, kLayerText);
        }
    }
    EXPECT_EQ(made(kTextList), 1);
    EXPECT_EQ(value(*first, kDemoUid), 0);
    tick([&] { animate(); });
    EXPECT_EQ(fighters_made(), 0);
    royal_actor(56);
    tick([&] { animate(); });
    EXPECT_EQ(fighters_made(), 1) << "a second actor waiting";
    royal_actor(57);
    set_key(kMotherAnimVar1, 800);
    tick([&] { animate(); });
    EXPECT_EQ(fighters_made(), 0) << "the summon is over";
}

// The pose sways with "mo_jump1", held below 360; at 180 the torso's bob
// is exactly 0.
TEST_F(MotherSummonTest, ThePoseSwaysWithJump1) {
    start();
    set_key(kMotherAnimVar2, 1);
    set_key(kMotherJump1, 540);
    tick([&] { animate(); });
    EXPECT_EQ(key(kMotherJump1), 180);
    each_part(kMotherTorso, [](Sprite& torso) {
        EXPECT_EQ(value(torso, kRigOffsetY), 0);
        EXPECT_EQ(value(torso, kCityRigEasing), 10);
        EXPECT_DOUBLE_EQ(value(torso, kRigAngleOffsetK), std::sin(170 / 57.29577951308232) * 3);
    });
    each_part(kMotherHead, [](Sprite& head) {
        EXPECT_DOUBLE_EQ(value(head, kRigOffsetY), std::sin(150 / 57.29577951308232) * 4);
        EXPECT_DOUBLE_EQ(value(head, kRigAngleOffsetK), std::sin(220 / 57.29577951308232) * 4);
    });
    each_part(kMotherTailSegment, [](Sprite& segment) { EXPECT_EQ(value(segment, kCityRigEasing), 15); });
}

}  // namespace mother_summon_test
