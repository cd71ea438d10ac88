// The city's triggered shooters: their set-up and reach, what sets them off
// (only on screen), the rise along their facing with exact zeros, the smoke,
// the countdown and the ring of shots with the death, the touch in every
// state, and the body's hurt look and removal.
#include "tests/game/events/stronghold_city/city_shooters_fixture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/events/vocabulary/globals.h"

namespace city_shooters_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

constexpr double kRisePerTick = 200.0 / 60;

// The helpers here step one shooter through its life: placed() runs the set-up tick, set_off() the
// tick of the trigger, and ticks_until() the ticks up to a later state. The state is read from the
// shooter's body, not from the NPC, so they depend on the set-up having run. Tests that loop over
// cases use plain TEST suites and make a CityShootersFixture for each case instead, since a
// triggered shooter is not set back.
class CityShooterTest : public CityShootersFixture, public ::testing::Test {
public:
    // A shooter at (600, 400), set up by one tick.
    Sprite* placed(double angle = 0, const std::string& data = "") {
        // The reach is read from the data during the set-up, so the data has to be given here.
        // Once the tick has run, the zone and the body exist and can be looked up.
        Sprite* s = shooter(600, 400, angle, data);
        tick();
        return s;
    }
    // Set off by a hit; the tick of the trigger is run.
    void set_off(Sprite& s) {
        // The hit works only because the fixture marks its shooters as on screen. After this tick
        // the state is rising, but the rise itself is still 0 and the shooter has not moved.
        set_value(s, kNpcHitBy, 1);
        tick();
    }
    // Gives -1 when the shooter has no living body, so a loop waiting for a later state must carry
    // a limit of its own.
    double state_of(const Sprite& s) {
        const Sprite* b = body_of(s);
        return b != nullptr ? value(*b, kCityShooterState) : -1;
    }
    // Ticks until the body's state is at least `state` (at most `limit`).
    int ticks_until(Sprite& s, double state, int limit = 100) {
        // The result equals the limit when the state was not reached, for instance because the
        // body is gone, so a caller has to check that it is below the limit before relying on the
        // state.
        int n = 0;
        while (state_of(s) < state && n < limit) {
            tick();
            ++n;
        }
        return n;
    }
};

// The group takes the shooters alone: an NPC of another type that the room
// placed the same way is left as it is, and the caller's selection comes
// back.
TEST_F(CityShooterTest, TheGroupTakesOnlyTheShooters) {
    Sprite* other = shooter(300, 400);
    // Only the type differs from a real shooter. The set value of 1 would otherwise ask for the
    // set-up, and its still being 1 after the tick shows that the group passed this NPC by.
    set_value(*other, kNpcType, kCityShooterNpc + 1);
    Sprite* s = shooter(600, 400);
    tick();
    EXPECT_EQ(value(*s, kNpcSet), 2);
    EXPECT_EQ(value(*other, kNpcSet), 1);
    EXPECT_EQ(body_of(*other), nullptr);
    EXPECT_EQ(frames.list(kNpcList).selected_count(), frames.list(kNpcList).instance_count());
}

TEST_F(CityShooterTest, TheSetUpMakesTheZoneAndTheBodyAndSizesTheShooter) {
    Sprite* s = shooter(600, 400, 90);
    tick();
    EXPECT_EQ(value(*s, kNpcSet), 2);
    EXPECT_EQ(value(*s, kNpcWidth), 56);
    EXPECT_EQ(value(*s, kNpcHeight), 56);
    // The fixture's image is 32 x 32, so a scaled size of 56 can come only from the set-up.
    EXPECT_EQ(s->get_scaled_width(), 56);
    EXPECT_EQ(s->get_scaled_height(), 56);
    EXPECT_EQ(value(*s, kNpcHealth), 1000);
    EXPECT_EQ(value(*s, kNpcMaxHealth), 1000);
    EXPECT_EQ(value(*s, kNpcVulnerable), 1);
    EXPECT_EQ(value(*s, kNpcDeathStyle), 10);
    EXPECT_EQ(s->get_frame(), 2);

    Sprite* zone = zone_of(*s);
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->is_visible());
    EXPECT_EQ(layer_index_of(*zone), kLayerBack);
    EXPECT_TRUE(zone->is_animation("Default2"));
    EXPECT_EQ(zone->get_frame(), 116);
    EXPECT_EQ(zone->get_angle(), 90);
    // The sign of a scaled size is set aside here, as only the extent matters. It makes the zone
    // 80 px to each side and 128 px up and down from its middle.
    EXPECT_FLOAT_EQ(std::abs(zone->get_scaled_width()), 160);
    EXPECT_FLOAT_EQ(std::abs(zone->get_scaled_height()), 256);

    Sprite* body = body_of(*s);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(layer_index_of(*body), kLayerSprites);
    // The home point records where the room placed the shooter. The rise moves the shooter itself,
    // so its own position cannot serve as the starting point later on.
    EXPECT_EQ(value(*body, kCityShooterHomeX), 600);
    EXPECT_EQ(value(*body, kCityShooterHomeY), 400);
    EXPECT_EQ(value(*body, kCityShooterState), kCityShooterHidden);
    EXPECT_EQ(body->get_angle(), 90);
    EXPECT_EQ(body->get_x(), 600);
    EXPECT_EQ(body->get_y(), 400);

    tick();
    EXPECT_EQ(string(*s, kNpcStrWeaknesses), kWeaknessesOpen) << "hidden on screen, it can be hurt once its body is in";
    EXPECT_EQ(value(*s, kNpcSet), 2);
    // Counted over the whole list, because body_of returns the first match and would hide a second
    // body with the same owner.
    EXPECT_EQ(count(kCityShooterBodyList, [](const Sprite&) { return true; }), 1) << "set up once";
}

TEST(CityShooterReachTest, TheFirstTokenOfDataIsTheReachUnlessItReadsZero) {
    struct Case {
        const char* data;
        double reach;
    };
    // Only the first token counts: "0,40" falls back to 256 and does not go on to 40. Text such as
    // "x" reads as zero and falls back too, while a negative number is kept as it is.
    for (const Case& c : {Case{"", 256}, Case{"0", 256}, Case{"0,40", 256}, Case{"x,40", 256}, Case{"40", 40},
                          Case{"40,7", 40}, Case{"-30", -30}}) {
        SCOPED_TRACE(c.data);
        CityShootersFixture f;
        Sprite* s = f.shooter(600, 400, 0, c.data);
        f.tick();
        ASSERT_NE(f.body_of(*s), nullptr);
        EXPECT_EQ(value(*f.body_of(*s), kCityShooterReach), c.reach);
    }
}

// The things placed overlap the zone but stay clear of the shooter's own box, so the zone alone
// decides. The player at (660, 300), for example, covers x 644 to 676, to the right of the
// shooter's edge at 628.
TEST(CityShooterTriggerTest, WhatSetsItOffAndOnlyWhileOnScreen) {
    struct Case {
        const char* name;
        bool on_screen;
        std::function<void(CityShootersFixture&, Sprite&)> place;
        bool sets_off;
    };
    // The zone spans x 520 to 680 and y 272 to 528; the shooter x 572 to
    // 628 and y 372 to 428.
    const Case cases[] = {
        {"nothing near", true, [](CityShootersFixture&, Sprite&) {}, false},
        {"the player in the zone", true, [](CityShootersFixture& f, Sprite&) { f.put_player_at(660, 300); }, true},
        {"the player in the zone, off screen", false,
         [](CityShootersFixture& f, Sprite&) { f.put_player_at(660, 300); }, false},
        {"a charged bomb shot in the zone", true,
         [](CityShootersFixture& f, Sprite&) { f.special_shot(kPiercingShot, 540, 500); }, true},
        {"an aimed shot in the zone", true,
         [](CityShootersFixture& f, Sprite&) { f.special_shot(kAimedShot, 540, 500); }, false},
        {"an aimed shot in the zone, a charged bomb shot elsewhere", true,
         [](CityShootersFixture& f, Sprite&) {
             // The two conditions are met by different shots here: the aimed one lies in the zone,
             // and the charged one exists but is far outside it. The rows with only one of the two
             // shots set nothing off.
             f.special_shot(kAimedShot, 540, 500);
             f.special_shot(kPiercingShot, 2000, 500);
         },
         true},
        {"a charged bomb shot elsewhere only", true,
         [](CityShootersFixture& f, Sprite&) { f.special_shot(kPiercingShot, 2000, 500); }, false},
        {"a thrown bomb in the zone", true,
         [](CityShootersFixture& f, Sprite&) { f.thrown_charge(kExplosiveBomb, 660, 290); }, true},
        {"another charge in the zone", true, [](CityShootersFixture& f, Sprite&) { f.thrown_charge(3, 660, 290); },
         false},
        {"a hit", true, [](CityShootersFixture&, Sprite& s) { set_value(s, kNpcHitBy, 4); }, true},
        {"a hit, off screen", false, [](CityShootersFixture&, Sprite& s) { set_value(s, kNpcHitBy, 4); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CityShootersFixture f;
        Sprite* s = f.shooter(600, 400);
        f.tick();
        ASSERT_NE(f.body_of(*s), nullptr);
        // Changed only after the set-up tick, so each case starts from the same finished zone and
        // body and differs just in the tick under test.
        set_value(*s, kNpcOnScreen, c.on_screen ? 1 : 0);
        c.place(f, *s);
        f.tick();
        const Sprite& body = *f.body_of(*s);
        EXPECT_EQ(value(body, kCityShooterState), c.sets_off ? kCityShooterRising : kCityShooterHidden)
            << "set off and rising in the same tick";
        EXPECT_EQ(value(body, kCityShooterRise), 0) << "the rise begins in the next tick";
        EXPECT_EQ(f.zone_of(*s) == nullptr, c.sets_off) << "the zone goes with the trigger";
        EXPECT_EQ(body.is_animation("Triggered"), c.sets_off);
        // Taken off screen as well, so a hit from that time cannot set the shooter off later when
        // it comes into view.
        EXPECT_EQ(value(*s, kNpcHitBy), 0) << "the hit is taken whatever it did";
        // On screen the shooter is still open to damage in the tick that sets it off. It is closed
        // later, while it rises.
        EXPECT_EQ(string(*s, kNpcStrWeaknesses), c.on_screen ? kWeaknessesOpen : kWeaknessesPassThrough);
    }
}

// Each row from a seed at the tops of some of the first burst's draws: its
// smoke's three; its chunk's spin and speed; its chunk's frame and place.
TEST(CityShooterTriggerTest, TheTriggerShakesSoundsAndThrowsItsDebrisInTheDrawOrder) {
    using level_frame::draws_after;
    // A pair gives the range of a draw and the value wanted from it: {35, 34} makes random(35)
    // return its highest, 34. The second row skips the smoke's three draws and the third row two
    // more, so between them each of the eight draws is seen at its top.
    const level_frame::Draws rows[] = {
        {{35, 34}, {16, 15}, {16, 15}},
        draws_after(3, {{500, 499}, {200, 199}}),
        draws_after(5, {{2, 1}, {16, 15}, {16, 15}}),
    };
    for (const level_frame::Draws& row : rows) {
        CityShootersFixture f;
        Sprite* s = f.shooter(600, 400, 90);
        f.tick();
        // Clears what the set-up tick may have played, so the sounds read below belong to the
        // trigger alone.
        CityShootersFixture::quiet();
        set_value(*s, kNpcHitBy, 1);
        // Each burst's smoke draws its speed, then y, then x; its chunk its
        // spin, speed, frame, then y and x.
        const std::uint32_t seed = level_frame::seed_for(row);
        SCOPED_TRACE(seed);
        random_seed = seed;
        struct Burst {
            int smoke_speed, smoke_dy, smoke_dx, spin, chunk_speed, frame, chunk_dy, chunk_dx;
        };
        std::vector<Burst> bursts;
        // The draws are made here in the expected order and the seed is then put back, so that the
        // tick draws the same 24 numbers. A draw added, dropped or moved in the shooter's code
        // shifts those after it and shows up as a wrong place or speed.
        for (int i = 0; i < 3; ++i) {
            Burst b{};
            b.smoke_speed = random(35);
            b.smoke_dy = random(16);
            b.smoke_dx = random(16);
            b.spin = random(500);
            b.chunk_speed = random(200);
            b.frame = random(2);
            b.chunk_dy = random(16);
            b.chunk_dx = random(16);
            bursts.push_back(b);
        }
        random_seed = seed;
        // The zone is still among the effects at this point, so the difference below is nine new
        // effects less the one that goes.
        const int before = f.count(kEffectsList, [](const Sprite&) { return true; });
        const double body_x = f.body_of(*s)->exact_x;
        f.tick();
        EXPECT_EQ(value(*f.view_camera, kScrollShake), 5);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{23, 1.4, -4}, {42, 1.8, 2}}));
        EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(f.frames, body_x))) << "from the body";
        EXPECT_EQ(f.count(kEffectsList, [](const Sprite&) { return true; }) - before, 9 - 1)
            << "three bursts of three effects; the zone went";
        std::vector<const Sprite*> smoke;
        std::vector<const Sprite*> chunks;
        int flashes = 0;
        // The kinds are told apart by marks of their own: the smoke by its animation, the chunks
        // by their slowing of 800 and the flashes by their death value. They are gathered in list
        // order, which is what lets index i be compared with burst i.
        each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
            if (e.is_animation("Smoke 1")) smoke.push_back(&e);
            if (value(e, kEffectsSlowDown) == 800) chunks.push_back(&e);
            // Each flash at frame 12.
            if (value(e, kEffectsDeath) == 2) flashes += e.get_x() == 600 && e.get_y() == 400 && e.get_frame() == 12 ? 1 : 0;
        });
        // These must stop the test, because the loop below indexes both lists up to 2.
        ASSERT_EQ(smoke.size(), 3u);
        ASSERT_EQ(chunks.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Burst& b = bursts[i];
            // The draw runs from 0 to 15, so the smoke appears between 592 and 607, around the
            // hole at 600.
            EXPECT_EQ(smoke[i]->get_x(), 600 - 8 + b.smoke_dx);
            EXPECT_EQ(smoke[i]->get_y(), 400 - 8 + b.smoke_dy);
            EXPECT_EQ(value(*smoke[i], kEffectsMoveSpeed), 35 + b.smoke_speed);
            // The shooter is turned by 90 and its way out is its angle less 90, hence 0.
            EXPECT_EQ(value(*smoke[i], kEffectsMoveDir), 0) << "out along the facing";
            EXPECT_EQ(value(*smoke[i], kEffectsAnimDestroy), 1);
            EXPECT_EQ(smoke[i]->speed, 8);
            EXPECT_EQ(chunks[i]->get_x(), 600 - 8 + b.chunk_dx);
            EXPECT_EQ(chunks[i]->get_y(), 400 - 8 + b.chunk_dy);
            EXPECT_EQ(chunks[i]->get_frame(), 10 + b.frame);
            EXPECT_EQ(value(*chunks[i], kEffectsMoveSpeed), 256 + b.chunk_speed);
            EXPECT_EQ(value(*chunks[i], kEffectsMoveDir), 0);
            EXPECT_EQ(value(*chunks[i], kEffectsAngle), 100 + b.spin);
            EXPECT_EQ(value(*chunks[i], kEffectsOpacity), 300);
            EXPECT_EQ(value(*chunks[i], kEffectsSubOpacity), 500);
        }
        EXPECT_EQ(flashes, 3) << "a flash out of the hole with each burst";
    }
}

TEST(CityShooterRiseTest, ItRisesAlongItsAngleLess90WithExactZeros) {
    struct Case {
        double angle;
        double x, y;  // where the rise ends, 100 px out
        bool exact_x, exact_y;
    };
    const Case cases[] = {
        {0, 600, 300, false, true},
        {90, 700, 400, true, false},
        {180, 600, 500, true, false},
        {270, 500, 400, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        CityShootersFixture f;
        Sprite* s = f.shooter(600, 400, c.angle, "100");
        f.tick();
        set_value(*s, kNpcHitBy, 1);
        f.tick();
        // The tick of the trigger does not move it yet; the first step comes with the next tick.
        EXPECT_EQ(s->exact_x, 600);
        EXPECT_EQ(s->exact_y, 400);
        f.tick();
        const Sprite* body = f.body_of(*s);
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(value(*body, kCityShooterRise), kRisePerTick, 1e-9);
        const double out = 100 * std::sin(kRisePerTick / 57.29577951308232);
        // The division turns the end point into a unit direction. At 90 degrees that is (1, 0), so
        // x becomes about 605.81 and y stays at 400, and the body, rounded to whole pixels, stands
        // at 606.
        EXPECT_NEAR(s->exact_x, 600 + (c.x - 600) / 100 * out, 1e-9);
        EXPECT_NEAR(s->exact_y, 400 + (c.y - 400) / 100 * out, 1e-9);
        EXPECT_EQ(body->get_x(), std::floor(s->exact_x + 0.5)) << "the body follows the rounded shooter";
        EXPECT_EQ(body->get_y(), std::floor(s->exact_y + 0.5));
        // The first step of the rise has already run above and is not in this count, so the whole
        // rise takes 28 ticks.
        int n = 0;
        while (value(*body, kCityShooterState) < kCityShooterCounting && n++ < 40) f.tick();
        // 90 degrees at 200 a second: 27 ticks, and one more as the sum of the
        // ticks' steps falls just short of 90.
        EXPECT_EQ(n, 27);
        // The last step is cut off at 90, as 28 full steps would add up to about 93.3 and carry
        // the sine back down past its peak.
        EXPECT_EQ(value(*body, kCityShooterRise), 90);
        EXPECT_NEAR(s->exact_x, c.x, 1e-9);
        EXPECT_NEAR(s->exact_y, c.y, 1e-9);
        // Both axes are held to 1e-9 above. The flagged axis must also come out with no error at
        // all, such as y = 400 at 270 degrees.
        if (c.exact_x) {
            EXPECT_EQ(s->exact_x, c.x);
        }
        if (c.exact_y) {
            EXPECT_EQ(s->exact_y, c.y);
        }
        EXPECT_EQ(value(*s, kNpcX), s->exact_x) << "its x and y follow its position";
        EXPECT_EQ(value(*s, kNpcY), s->exact_y);
        EXPECT_EQ(body->get_x(), c.x);
        EXPECT_EQ(body->get_y(), c.y);
    }
}

TEST_F(CityShooterTest, OnceOutItSmokesEveryEightSixtiethsAndCanNoLongerBeHurt) {
    Sprite* s = placed();
    set_off(*s);
    // A ring is recognised by its pair of opacity values. The optional condition lets the same
    // count serve for one particular ring or for all of them.
    auto rings = [&](std::function<bool(const Sprite&)> where = [](const Sprite&) { return true; }) {
        return count(kEffectsList, [&](const Sprite& e) {
            return value(e, kEffectsOpacity) == 150 && value(e, kEffectsSubOpacity) == 1800 && where(e);
        });
    };
    // A tick that puffs a ring where the rising body stood as it began: at
    // frame 7, a twentieth of an effect's own 122 x 122, growing by 2000.
    auto ring_tick = [&] {
        // The body's place is read before the tick because the body moves on during it, while the
        // ring stays where the body was.
        const Sprite& body = *body_of(*s);
        const int x = body.get_x();
        const int y = body.get_y();
        tick();
        EXPECT_EQ(rings([&](const Sprite& e) {
                      return e.get_x() == x && e.get_y() == y && e.get_frame() == 7 &&
                             value(e, kEffectsResize) == 2000 && std::abs(e.get_scaled_width() - 6.1) < 1e-4 &&
                             std::abs(e.get_scaled_height() - 6.1) < 1e-4;
                  }),
                  1);
    };
    EXPECT_EQ(rings(), 0);
    for (int i = 0; i < 7; ++i) tick();
    EXPECT_EQ(rings(), 0);
    EXPECT_EQ(string(*s, kNpcStrWeaknesses), kWeaknessesPassThrough);
    ring_tick();
    EXPECT_EQ(rings(), 1);
    // The timer starts over after a ring. It is compared loosely because eight steps of a sixtieth
    // need not add up to exactly 8 / 60.
    EXPECT_NEAR(value(*body_of(*s), kCityShooterSmoke), 0, 1e-9);
    for (int i = 0; i < 7; ++i) tick();
    ring_tick();
    EXPECT_EQ(rings(), 2);
}

TEST_F(CityShooterTest, TheCountdownEndsInARingOfEightShotsAndTheDeath) {
    Sprite* s = placed();
    set_off(*s);
    // Without this check a shooter that did not get out would enter the loop below in the wrong
    // state and give a misleading tick count.
    ASSERT_LT(ticks_until(*s, kCityShooterCounting), 100);
    const Sprite* body = body_of(*s);
    // Copied now, because the body is destroyed in the last tick of the loop and must not be read
    // after it.
    const double body_x = body->exact_x;
    int n = 0;
    while (body_of(*s) != nullptr && n++ < 40) {
        // The firing state is not seen between ticks: the shots, the death and the removal of the
        // body all fall in the same tick.
        EXPECT_LT(value(*body, kCityShooterState), kCityShooterFires);
        // Cleared before each tick, so after the loop only the sounds of the final tick are left.
        quiet();
        tick();
    }
    // At 60 ticks a second 0.45 s is 27 ticks. The loop counts those that follow the tick in which
    // the countdown state was reached.
    EXPECT_EQ(n, 26) << "a countdown of 0.45 s";
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{105, 0.6, 0}, {61, 0.7, -5}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, body_x))) << "from the body";
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(value(*s, kNpcHealth), 0);
    EXPECT_EQ(value(*s, kNpcDrop), 0);
    // The counter is left one step past the last shot: eight steps of 45 end at 360.
    EXPECT_EQ(global(frames, kGlobalCounter), 360);
    std::vector<double> directions;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (!e.is_animation("Frown Shot")) return;
        directions.push_back(value(e, kEffectsMoveDir));
        EXPECT_EQ(value(e, kEffectsType), 58);
        EXPECT_EQ(value(e, kEffectsMoveSpeed), 450);
        EXPECT_EQ(e.get_x(), 600);
        // All eight shots start from this one point at y 80, whatever their direction: 256 is the
        // default reach of the rise and 64 the extra distance.
        EXPECT_EQ(e.get_y(), 400 - 256 - 64) << "64 px out along its facing";
    });
    EXPECT_EQ(directions, (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_EQ(count(kRandomsList,
                    [](const Sprite& r) {
                        // This one is made at the end of the rise, at y 144, without the 64 px the
                        // shots are moved out by.
                        return value(r, kRandomsType) == 5 && value(r, kRandomsValue2) == 2 &&
                               value(r, kRandomsValue5) == 125 && r.get_x() == 600 && r.get_y() == 400 - 256;
                    }),
              1)
        << "where the body stood";
}

TEST(CityShooterContactTest, ItsTouchHurtsThePlayerInEveryState) {
    struct Case {
        const char* name;
        bool on_screen;
        bool hit;
    };
    // The first row shows that the touch needs neither the screen nor the trigger, the second that
    // the tick of the trigger does not skip it.
    for (const Case& c : {Case{"hidden, off screen", false, false}, Case{"just set off", true, true}}) {
        SCOPED_TRACE(c.name);
        CityShootersFixture f;
        Sprite* s = f.shooter(600, 400);
        f.tick();
        set_value(*s, kNpcOnScreen, c.on_screen ? 1 : 0);
        if (c.hit) set_value(*s, kNpcHitBy, 1);
        // Until here the player stands at (100, 100), far from the shooter, so the set-up tick
        // adds no hit. At (610, 400) it overlaps the shooter's box, which spans x 572 to 628.
        f.put_player_at(610, 400);
        f.tick();
        EXPECT_EQ(f.player_hits(), 1);
        const Sprite* box = first_instance_where(f.frames, kRandomsList, value_equals(kRandomsType, kHitBoxType));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(value(*box, kRandomsValue2), 10);
        // The hit box is centred on the player, not on the shooter at 600 or on the player's feet
        // at y 432.
        EXPECT_EQ(box->get_x(), 610);
        EXPECT_EQ(box->get_y(), 400);
        f.tick();
        EXPECT_EQ(f.player_hits(), 2) << "every tick of the touch";
    }
}

TEST(CityShooterBodyTest, TheBodyShakesRedWhileHurtAndGoesWithItsShooter) {
    struct Case {
        double vulnerable, health;
        bool red, gone;  // red is read only on a body that stays
    };
    // The red look covers negative values down to -24 and is over at -25. The last row would be
    // red by its -12, but its health of -5 removes the body instead. A health of exactly 0 is
    // enough for that.
    for (const Case& c : {Case{1, 1000, false, false}, Case{-10, 1000, true, false}, Case{-24, 1000, true, false},
                          Case{-25, 1000, false, false}, Case{1, 0, false, true}, Case{-12, -5, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.vulnerable << " " << c.health);
        CityShootersFixture f;
        Sprite* s = f.shooter(600, 400);
        f.tick();
        // Taken off screen to show that the hurt look and the removal do not wait for the shooter
        // to be in view.
        set_value(*s, kNpcOnScreen, 0);
        Sprite* body = f.body_of(*s);
        ASSERT_NE(body, nullptr);
        set_value(*s, kNpcVulnerable, c.vulnerable);
        set_value(*s, kNpcHealth, c.health);
        // A shake drawn 16 of 17 down (its top), then 15 across: 8 down, 7 right.
        random_seed = level_frame::seed_for({{17, 16}, {17, 15}});
        f.tick();
        EXPECT_EQ(f.body_of(*s) == nullptr, c.gone);
        // The body pointer is no longer good once the body is gone, so the checks below are for
        // the rows that keep it.
        if (c.gone) continue;
        EXPECT_EQ(body->blend_color.g == 0, c.red);
        // Each draw runs from 0 to 16 and has 8 taken off, so the shake stays within 8 px either
        // way: 15 - 8 = 7 across and 16 - 8 = 8 down.
        EXPECT_EQ(body->get_x(), c.red ? 607 : 600);
        EXPECT_EQ(body->get_y(), c.red ? 408 : 400);
        set_value(*s, kNpcVulnerable, 1);
        f.tick();
        EXPECT_EQ(body->blend_color.g, 255) << "white again";
        // Back on the shooter's own x, which shows that the shake is added afresh to the shooter's
        // place and does not build up from tick to tick.
        EXPECT_EQ(body->get_x(), 600);
    }
}

// Three shooters at once, each finding its own body and its own zone: the
// player in the middle one's zone sets off that one alone, and an effect of
// another kind round the player that carries the first one's "id" is no
// zone of it.
TEST(CityShooterCrowdTest, EachShooterIsSetOffByItsOwnZoneAlone) {
    CityShootersFixture f;
    // They stand 300 px apart while a zone is 160 wide, so the zones do not overlap and the player
    // at x 660 can be in the middle one only, which spans 520 to 680.
    const std::vector<Sprite*> shooters = {f.shooter(300, 400), f.shooter(600, 400), f.shooter(900, 400)};
    f.tick();
    for (Sprite* s : shooters) {
        ASSERT_NE(f.body_of(*s), nullptr);
        set_value(*s, kNpcOnScreen, 1);
    }
    Sprite* other = f.add(create_Effects(660, 300), 2);
    // A lookup by id alone, without the effect's type, could take this for the first shooter's
    // zone and set that shooter off as well.
    set_value(*other, kEffectsVariable, value(*shooters[0], kNpcId));
    other->set_width(400);
    other->set_height(400);
    f.put_player_at(660, 300);
    f.tick();
    for (std::size_t i = 0; i < shooters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*f.body_of(*shooters[i]), kCityShooterState), i == 1 ? kCityShooterRising : kCityShooterHidden);
        // The zones of the two others must still be there, so the trigger may remove only the one
        // that carries its own shooter's id.
        EXPECT_EQ(f.zone_of(*shooters[i]) == nullptr, i == 1);
    }
}

}  // namespace city_shooters_test
