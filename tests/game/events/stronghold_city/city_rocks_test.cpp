// The city's rocks: their set-up and sprite, the rise with its decaying
// speed, the aim at the player's centre in whole pixels, the throw, the
// contact test at the reduced size, the shattering on the ground or by
// damage with its smoke and debris in the order of their draws, the trail
// of smoke with its blue tint, and the group's flag.
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "tests/game/events/stronghold_city/city_rocks_fixture.h"

namespace city_rocks_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

// Takes a rock from its set-up through rising, aiming and flying to its end on the ground, off the
// view or by damage. The NPC holds the place, size and health, while its drawn sprite holds the
// state, clock, speed and heading; the two are joined by the NPC's id, kept as the sprite's owner
// value. Tests therefore put the sprite into a state with set_flight and look for the movement on
// the NPC. A bare update_city_rocks leaves new objects to be read through made_sprites, while
// rocks_tick also commits them and begins the next tick, which a new sprite needs before sprite_of
// can find it.
class CityRocksTest : public ::testing::Test, public CityRocksFixture {
public:
    // The base fixture is built before this body runs, so frames is ready to take the bank. Sound
    // 29 is the one a shattering rock plays.
    CityRocksTest() { bank.hear(frames, {29}); }
    TestSoundBank bank;
    std::vector<Sprite*> effects_made() { return made_sprites(kEffectsList); }
    // The rock's trail held off, so that a tick makes only what it tests.
    void no_trail(Sprite& s) { set_value(s, kRockSpriteSmokeClock, -100); }
    bool tinted(const Sprite& s, int r, int g, int b) {
        return s.blend_color.r == r && s.blend_color.g == g && s.blend_color.b == b;
    }
};

// The data string gives the clock, heading and speed in that order. The big value chooses the
// rest: 100 pixels, 100 health and frame 2, against 70, 50 and frame 1.
TEST_F(CityRocksTest, TheSetUpSizesTheRockAndMakesItsSpriteFromItsData) {
    struct Case {
        double big;
        const char* data;
        double size, health, clock, heading, speed;
        int frame;
    };
    const Case cases[] = {
        {0, kBossRockData, 70, 50, 150, -90, 1500, 1},
        {1, kBossRockData, 100, 100, 150, -90, 1500, 2},
        {0, "20", 70, 50, 20, 0, 0, 1},  // missing tokens read 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data + std::string(c.big == 1 ? " big" : ""));
        CityRocksFixture f;
        Sprite* r = f.rock(7, 900.6, 800.2, c.big, c.data);
        // Without next_tick the new sprite stays in new_instances, where made_sprites looks for
        // it.
        update_city_rocks(f.frames);
        EXPECT_EQ(value(*r, kNpcSet), 2);
        EXPECT_EQ(value(*r, kNpcWidth), c.size);
        EXPECT_EQ(value(*r, kNpcHeight), c.size);
        EXPECT_FLOAT_EQ(r->get_scaled_width(), static_cast<float>(c.size));
        EXPECT_FLOAT_EQ(r->get_scaled_height(), static_cast<float>(c.size));
        EXPECT_EQ(value(*r, kNpcHealth), c.health);
        EXPECT_EQ(value(*r, kNpcMaxHealth), c.health);
        EXPECT_EQ(value(*r, kNpcVulnerable), 1);
        EXPECT_EQ(value(*r, kNpcDeathStyle), 2);
        EXPECT_EQ(value(*r, kNpcSeeMe), 1);
        EXPECT_EQ(string(*r, kNpcStrWeaknesses), kWeaknessesOpen);
        EXPECT_EQ(string(*r, kNpcStrWeakMulti), "0,0,0,1,2,2,0,0,0,0,0");
        const std::vector<Sprite*> sprites = f.made_sprites(kObject136List);
        ASSERT_EQ(sprites.size(), 1u);
        const Sprite& s = *sprites[0];
        EXPECT_EQ(value(s, kRockSpriteOwner), 7);
        EXPECT_EQ(s.get_x(), 900) << "made at the truncated position";
        EXPECT_EQ(s.get_y(), 800);
        EXPECT_EQ(layer_index_of(s), kLayerSprites);
        EXPECT_EQ(value(s, kRockSpriteClock), c.clock);
        EXPECT_EQ(value(s, kRockSpriteHeading), c.heading);
        EXPECT_EQ(value(s, kRockSpriteSpeed), c.speed);
        EXPECT_EQ(s.get_frame(), c.frame);
    }
}

// Three rocks or near-rocks that must be passed over: one the shared set-up has not reached, one
// already at 2, and an NPC of another type with the right value.
TEST_F(CityRocksTest, OnlyRocksFreshFromTheSharedSetUpAreSetUp) {
    Sprite* waiting = rock(1);
    set_value(*waiting, kNpcSet, 0);
    Sprite* done = rock(2);
    set_value(*done, kNpcSet, 2);
    Sprite* other = npc(kConcernRusherNpc, 900, 900);
    set_value(*other, kNpcSet, 1);
    update_city_rocks(frames);
    EXPECT_TRUE(made_sprites(kObject136List).empty());
    EXPECT_EQ(value(*waiting, kNpcSet), 0);
    // A second set-up would leave this rock at 2 as well, so kNpcSet proves nothing here. The
    // weakness string, which the set-up would have written, does.
    EXPECT_NE(string(*done, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(value(*other, kNpcSet), 1) << "not a rock";
}

TEST_F(CityRocksTest, ARisingRockSlowsAndSpinsOnFrontAndPassesThroughTheGround) {
    Sprite* r = ready_rock(1, 900, 900);
    Sprite* s = sprite_of(*r);
    ASSERT_NE(s, nullptr);
    // The block spans 850 to 1050 across and 700 to 1100 down, so the rock at (900, 900) starts
    // inside it.
    ground(850, 700, 200, 400);
    const double y0 = r->exact_y;
    rocks_tick();
    // With a tick of 1/60 s the speed loses a twentieth each time: 1500 goes to 1425, then to
    // 1353.75.
    EXPECT_DOUBLE_EQ(value(*s, kRockSpriteSpeed), 1500 - 1500 * frame_delta * 3);
    EXPECT_DOUBLE_EQ(value(*s, kRockSpriteClock), 149);
    // The slowing comes before the move, and the move adds 100 to the speed: 1425 + 100 = 1525
    // px/s, about 25.4 pixels up in the tick.
    EXPECT_NEAR(r->exact_y, y0 - 1525 * frame_delta, 1e-9);
    EXPECT_NEAR(r->exact_x, 900, 1e-9);
    EXPECT_EQ(layer_index_of(*s), kLayerFront);
    EXPECT_NEAR(s->get_angle(), 200 * frame_delta, 1e-4);
    EXPECT_FALSE(is_destroyed(*r)) << "the ground is not tested while rising";
    EXPECT_EQ(value(*r, kNpcY), r->exact_y) << "the copy the sprite follows";
    // The sprite is drawn at the nearest whole pixel, while the rock keeps its fraction, so
    // rounding does not build up in the rock's path.
    EXPECT_EQ(s->exact_y, std::floor(r->exact_y + 0.5));
    const double y1 = r->exact_y;
    rocks_tick();
    const double speed = 1425 - 1425 * frame_delta * 3;
    EXPECT_DOUBLE_EQ(value(*s, kRockSpriteSpeed), speed);
    EXPECT_NEAR(r->exact_y, y1 - (speed + 100) * frame_delta, 1e-9);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "no shattering";
}

TEST_F(CityRocksTest, TheRiseEndsAimingAtThePlayersCentreInTruncatedPixels) {
    // The player's centre: (500, 400 less half its height).
    struct Case {
        double x, y;
        double whole_x, whole_y;
    };
    // The second row tells truncation from rounding down: -20.6 becomes -20, where a floor would
    // give -21 and a slightly different heading.
    const Case cases[] = {
        {900.7, 300.6, 900, 300},
        {100.9, -20.6, 100, -20},  // truncated toward zero, not down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        CityRocksFixture f;
        Sprite* r = f.ready_rock(1, c.x, c.y);
        Sprite* s = f.sprite_of(*r);
        r->set_position(c.x, c.y);
        // A clock of 1 runs out on this very tick. The speed of 500 is there to be cleared; left
        // in place, it would carry the rock on.
        set_flight(*s, kRockRising, 1, 500, -90);
        // Holding the trail off leaves the flash as the single effect made in this tick.
        set_value(*s, kRockSpriteSmokeClock, -100);
        // Moved to the front first, as a rising rock is, so that the return to the sprites' layer
        // can be seen.
        s->set_layer(kLayerFront);
        update_city_rocks(f.frames);
        EXPECT_EQ(value(*s, kRockSpriteState), kRockAiming);
        EXPECT_EQ(value(*s, kRockSpriteSpeed), 0);
        const double dy = std::trunc(player_centre_y(f.frames)) - c.whole_y;
        // The angle is taken from the rock to the player with y growing downward, and the factor
        // turns radians into degrees. Both ends are in whole pixels; only the rock's own place
        // keeps its fraction.
        EXPECT_DOUBLE_EQ(value(*s, kRockSpriteHeading), std::atan2(dy, 500 - c.whole_x) * 57.29577951308232);
        EXPECT_DOUBLE_EQ(value(*s, kRockSpriteClock), 1) << "down to 0, then the first tick of the aim";
        EXPECT_EQ(layer_index_of(*s), kLayerSprites);
        EXPECT_EQ(r->exact_x, c.x) << "aiming, it stands still";
        EXPECT_EQ(r->exact_y, c.y);
        ASSERT_EQ(f.made_sprites(kEffectsList).size(), 1u) << "the flash";
        EXPECT_EQ(f.made_sprites(kEffectsList)[0]->get_x(), static_cast<int>(c.x));
        EXPECT_EQ(f.made_sprites(kEffectsList)[0]->get_y(), static_cast<int>(c.y));
        // At frame 122, opacity 300, fading by 1500 as it grows by 1200.
        const Sprite& flash = *f.made_sprites(kEffectsList)[0];
        EXPECT_EQ(flash.get_frame(), 122);
        EXPECT_EQ(value(flash, kEffectsOpacity), 300);
        EXPECT_EQ(value(flash, kEffectsSubOpacity), 1500);
        EXPECT_EQ(value(flash, kEffectsResize), 1200);
        // Red, 0.2 of an effect's own 122 x 122.
        EXPECT_TRUE(tinted(flash, 255, 0, 0));
        EXPECT_NEAR(flash.get_scaled_width(), 122 * 0.2, 1e-3);
        EXPECT_NEAR(flash.get_scaled_height(), 122 * 0.2, 1e-3);
    }
}

// The clock starts at 38, so the first tick brings it to 39 and the rock still waits. The second
// brings it to 40 and both changes the state and moves the rock.
TEST_F(CityRocksTest, AfterFortyTicksOfAimTheRockIsThrownAlongItsAim) {
    Sprite* r = ready_rock(1);
    Sprite* s = sprite_of(*r);
    set_flight(*s, kRockAiming, 38, 0, 0);
    no_trail(*s);
    const double x0 = r->exact_x;
    rocks_tick();
    EXPECT_EQ(value(*s, kRockSpriteState), kRockAiming);
    EXPECT_EQ(r->exact_x, x0);
    rocks_tick();
    EXPECT_EQ(value(*s, kRockSpriteState), kRockFlying);
    EXPECT_EQ(value(*s, kRockSpriteSpeed), 1200);
    // The extra 100 applies in flight too: 1200 + 100 = 1300 px/s, about 21.7 pixels in the tick.
    EXPECT_NEAR(r->exact_x, x0 + 1300 * frame_delta, 1e-9) << "thrown in the same tick";
    // One tick of the flying spin, 25 degrees, is all the sprite has turned, so the tick spent
    // aiming added none.
    EXPECT_NEAR(s->get_angle(), 1500 * frame_delta, 1e-3);
    set_value(*s, kRockSpriteHeading, 90);
    const double x1 = r->exact_x;
    rocks_tick();
    EXPECT_EQ(r->exact_x, x1) << "straight down: the cosine of 90 is exactly 0";
}

TEST_F(CityRocksTest, OnlyAFlyingRockHurtsAndOnlyAtTwoThirdsOfItsSize) {
    struct Case {
        const char* name;
        double state;
        double inside;  // its full-size right edge this far inside the player's left edge; 0: over the player
        bool hurts;
    };
    // At 0.65 of its size the rock's right edge comes 0.35 of its 70
    // pixels, 24.5, in from its full size's.
    const Case cases[] = {
        {"flying over the player", kRockFlying, 0, true},
        {"flying, touching only at full size", kRockFlying, 5, false},
        {"flying, half a pixel short at 0.65", kRockFlying, 25, false},
        {"flying, a pixel and a half in at 0.65", kRockFlying, 26, true},
        {"rising over the player", kRockRising, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CityRocksFixture f;
        Sprite* r = f.ready_rock(1);
        Sprite* s = f.sprite_of(*r);
        // The speed of -100 cancels the 100 that each move adds, so the rock stays where it is
        // put. The clock of 1000 keeps the rising row from reaching the end of its rise.
        set_flight(*s, c.state, 1000, -100, 0);  // standing still
        set_value(*s, kRockSpriteSmokeClock, -100);
        r->set_position(f.player->exact_x, f.player->exact_y);
        if (c.inside > 0) {
            // The reach is measured from the rock's position to its full-size right edge, so the
            // placing below does not depend on where the sprite's origin lies.
            const double reach = r->get_box_edge(2) - r->exact_x;
            r->set_position(f.player->get_box_edge(0) - reach + c.inside, f.player->exact_y);
            // Confirms that the full-size boxes touch, so that a row without a hit comes from the
            // reduced size and not from a rock placed too far away.
            ASSERT_TRUE(r->overlaps(*f.player));
        }
        update_city_rocks(f.frames);
        const std::vector<Sprite*> hits = f.made_sprites(kRandomsList);
        // The hit is an object made on its own list, not a change to the player, so contact is
        // read from what the tick made.
        ASSERT_EQ(hits.size(), c.hurts ? 1u : 0u);
        if (c.hurts) {
            EXPECT_EQ(hits[0]->get_x(), 500);
            EXPECT_EQ(hits[0]->get_y(), static_cast<int>(player_centre_y(f.frames))) << "the player's centre";
            EXPECT_EQ(value(*hits[0], kRandomsValue2), 10);
            EXPECT_EQ(value(*hits[0], kRandomsValue3), kHitPlayer);
            EXPECT_FLOAT_EQ(hits[0]->get_scaled_width(), 8);
        }
        EXPECT_FLOAT_EQ(r->get_scaled_width(), 70) << "its size back in the same tick";
        EXPECT_FLOAT_EQ(r->get_scaled_height(), 70);
    }
}

// Each row from a seed at the tops of some draws: the first smoke's heading
// and speed; the first piece of debris's spin and fall; its heading and
// frame.
TEST(CityRocksShatterTest, AFlyingRockShattersOnTheGroundWithSmokeAndDebrisInTheOrderOfTheirDraws) {
    using level_frame::draws_after;
    // Four smokes take two draws each, so 8 draws come before the first piece of debris. Its spin
    // and fall make 10 before its heading and frame. A draw added or moved in the shattering
    // changes these counts.
    const level_frame::Draws rows[] = {
        {{360, 359}, {200, 199}},
        draws_after(8, {{400, 399}, {800, 799}}),
        draws_after(10, {{1000, 999}, {2, 1}}),
    };
    for (const level_frame::Draws& row : rows) {
        // Each row builds its own fixture and bank, which is why this is a plain TEST and not one
        // on the class above.
        CityRocksFixture f;
        TestSoundBank bank;
        bank.hear(f.frames, {29});
        Sprite* r = f.ready_rock(1, 900, 600);
        Sprite* s = f.sprite_of(*r);
        CityRocksFixture::set_flight(*s, kRockFlying, 0, -100, 0);
        set_value(*s, kRockSpriteSmokeClock, -100);  // no trail
        // The block spans 850 to 1050 and 550 to 750, so the rock at (900, 600) is already in it.
        // As it stands still, the effects can be expected at exactly that point.
        f.ground(850, 550, 200, 200);
        const std::uint32_t seed = level_frame::seed_for(row);
        SCOPED_TRACE(seed);
        random_seed = seed;
        // Draws the expected numbers in the order the shattering takes them: all the smoke first,
        // then the debris piece by piece. Smoke heads 0 to 359 at 200 to 399; debris spins -200 to
        // 199, falls at 0 to 799, heads -500 to 499 and shows frame 10 or 11.
        std::vector<int> smoke;  // heading, speed
        for (int i = 0; i < 4; ++i) {
            smoke.push_back(random(360));
            smoke.push_back(200 + random(200));
        }
        std::vector<int> debris;  // spin, gravity, heading, frame
        for (int i = 0; i < 5; ++i) {
            debris.push_back(random(400) - 200);
            debris.push_back(random(800));
            debris.push_back(random(1000) - 500);
            debris.push_back(10 + random(2));
        }
        // The seed is put back after the rehearsal, otherwise the rock would draw the numbers that
        // come after these.
        random_seed = seed;
        set_global(f.frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        update_city_rocks(f.frames);
        EXPECT_TRUE(is_destroyed(*r));
        EXPECT_TRUE(is_destroyed(*s));
        EXPECT_EQ(value(camera(f.frames), kScrollShake), 10);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{29, 0.8, 0}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, r->exact_x)})) << "from the rock";
        const std::vector<Sprite*> e = f.made_sprites(kEffectsList);
        // Each of the four smokes brings a cloud with it, so the smokes sit at even places and
        // their clouds at odd ones up to 7. The debris follows from 8 to 12.
        ASSERT_EQ(e.size(), 4u * 2 + 5);
        for (const Sprite* made : e) {
            EXPECT_EQ(made->get_x(), 900) << "all from where the rock struck";
            EXPECT_EQ(made->get_y(), 600);
        }
        for (int i = 0; i < 4; ++i) {
            const Sprite& driven = *e[2 * i];
            EXPECT_EQ(value(driven, kEffectsMoveDir), smoke[2 * i]);
            EXPECT_EQ(value(driven, kEffectsMoveSpeed), smoke[2 * i + 1]);
            EXPECT_EQ(value(driven, kEffectsAnimDestroy), 1);
            EXPECT_EQ(layer_index_of(driven), kLayerSprites) << "the sprite's layer";
            // The cloud: frame 12 at 0.7 of the image's size (the driven
            // smoke's), fading by 800.
            const Sprite& cloud = *e[2 * i + 1];
            EXPECT_EQ(cloud.get_frame(), 12);
            EXPECT_FLOAT_EQ(cloud.get_scaled_width(), 0.7f * driven.get_scaled_width());
            EXPECT_FLOAT_EQ(cloud.get_scaled_height(), 0.7f * driven.get_scaled_height());
            EXPECT_EQ(value(cloud, kEffectsSubOpacity), 800);
        }
        for (int i = 0; i < 5; ++i) {
            const Sprite& piece = *e[8 + i];
            EXPECT_EQ(value(piece, kEffectsAngle), debris[4 * i]);
            EXPECT_EQ(value(piece, kEffectsGravity), debris[4 * i + 1]);
            EXPECT_EQ(value(piece, kEffectsMoveDir), debris[4 * i + 2]);
            EXPECT_EQ(piece.get_frame(), debris[4 * i + 3]);
            EXPECT_EQ(value(piece, kEffectsMoveSpeed), -3000);
            EXPECT_EQ(value(piece, kEffectsOpacity), 800);
            EXPECT_EQ(value(piece, kEffectsSubOpacity), 600);
            EXPECT_EQ(layer_index_of(piece), kLayerFront);
        }
    }
}

// A flying rock ends as soon as its on-screen value is 0, with no sound, shake or effects. The
// other flights depend on ready_rock setting that value to 1; without it they would end here.
TEST_F(CityRocksTest, AFlyingRockOffTheViewGoesQuietly) {
    Sprite* r = ready_rock(1, 900, 600);
    Sprite* s = sprite_of(*r);
    set_flight(*s, kRockFlying, 0, 1200, 0);
    no_trail(*s);
    set_value(*r, kNpcOnScreen, 0);
    update_city_rocks(frames);
    EXPECT_TRUE(is_destroyed(*r));
    EXPECT_TRUE(is_destroyed(*s));
    EXPECT_TRUE(effects_made().empty());
    EXPECT_TRUE(TestSoundBank::heard().empty());
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
}

TEST_F(CityRocksTest, ASmokePuffEveryEightTicksTintsTheSpriteBlueForTwo) {
    Sprite* r = ready_rock(1);
    Sprite* s = sprite_of(*r);
    // At speed 0 the added 100 still lifts the rock, by about 1.7 pixels a tick. The clock of 1000
    // outlasts the 17 ticks, so the state stays the same throughout.
    set_flight(*s, kRockRising, 1000, 0, -90);
    set_value(*s, kRockSpriteSmokeClock, 0);
    std::vector<int> puffs;
    std::vector<int> blue;
    // Each puff drawn 31 of 32 down, then 30 across (the top and one
    // short of it), from 16 up and left of the rock.
    const std::uint32_t puff_draws = level_frame::seed_for({{32, 31}, {32, 30}});
    for (int t = 1; t <= 17; ++t) {
        // The place is read before the update because the puff is set from where the rock stood
        // before this tick's move.
        const double x = r->exact_x;
        const double y = r->exact_y;
        // Seeded again on each tick, so every puff has the same offset: 14 right and 15 down of
        // the rock. As the two draws differ, a swap of their order would show.
        random_seed = puff_draws;
        update_city_rocks(frames);
        for (const Sprite* puff : effects_made()) {
            EXPECT_EQ(puff->get_x(), std::trunc(x - 16 + 30)) << t;
            EXPECT_EQ(puff->get_y(), std::trunc(y - 16 + 31)) << t;
            // Red at frame 75, 0.4 of an effect's own 122 x 122, opacity
            // 200 fading by 800 as it shrinks by 400.
            EXPECT_EQ(puff->get_frame(), 75) << t;
            EXPECT_TRUE(tinted(*puff, 255, 0, 0)) << t;
            EXPECT_NEAR(puff->get_scaled_width(), 122 * 0.4, 1e-3) << t;
            EXPECT_NEAR(puff->get_scaled_height(), 122 * 0.4, 1e-3) << t;
            EXPECT_EQ(value(*puff, kEffectsOpacity), 200) << t;
            EXPECT_EQ(value(*puff, kEffectsSubOpacity), 800) << t;
            EXPECT_EQ(value(*puff, kEffectsResize), -400) << t;
        }
        // Only this tick's effects are seen here, since next_tick has moved the earlier ones into
        // their list.
        if (!effects_made().empty()) puffs.push_back(t);
        if (tinted(*s, 87, 201, 255)) blue.push_back(t);
        next_tick();
    }
    // From a clock at 0 the first puff comes after seven ticks, the rest
    // every eight.
    EXPECT_EQ(puffs, (std::vector<int>{1, 8, 16}));
    EXPECT_EQ(blue, (std::vector<int>{1, 2, 8, 9, 16, 17}));

    // A hurt rock shakes red round its place and shows no blue: the
    // puff's two draws, then the shake's, y first.
    set_value(*r, kNpcVulnerable, -15);
    // A clock at 0 makes a puff due at once, which would tint the sprite blue; the red found below
    // shows that the hurt colour wins.
    set_value(*s, kRockSpriteSmokeClock, 0);
    // The shake's from a seed at the top of both.
    const std::uint32_t shake_seed =
        level_frame::seed_for({{32, level_frame::kAnyDraw}, {32, level_frame::kAnyDraw}, {17, 16}, {17, 16}});
    random_seed = shake_seed;
    // These two results are thrown away: they stand for the puff's offset, drawn before the shake.
    // The shake then runs from -8 to 8 on each axis, and this seed gives 16 - 8 = 8 on both.
    random(32);
    random(32);
    const int shake_dy = random(17);
    const int shake_dx = random(17);
    random_seed = shake_seed;
    update_city_rocks(frames);
    // The puff must have been made, or the shake would have taken the first two draws instead.
    EXPECT_EQ(effects_made().size(), 1u);
    EXPECT_TRUE(tinted(*s, 255, 0, 0));
    EXPECT_EQ(s->exact_x, std::floor(value(*r, kNpcX) + 0.5) - 8 + shake_dx);
    EXPECT_EQ(s->exact_y, std::floor(value(*r, kNpcY) + 0.5) - 8 + shake_dy);
}

// Damage shatters a rock in any state, here while it rises, and with no ground near. The sprite is
// destroyed at once, but the rock itself is left for other code to remove.
TEST_F(CityRocksTest, ARockWithoutHealthShattersItsSprite) {
    Sprite* r = ready_rock(1, 900, 600);
    Sprite* s = sprite_of(*r);
    set_flight(*s, kRockRising, 1000, -100, -90);
    no_trail(*s);
    // The smoke takes the layer the sprite is on, so here it comes out at the front, where a
    // flying rock's smoke is on the sprites' layer. The debris goes to the front in both cases.
    s->set_layer(kLayerFront);
    set_value(*r, kNpcHealth, 0);  // as the boss's charge leaves it
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    update_city_rocks(frames);
    EXPECT_TRUE(is_destroyed(*s));
    EXPECT_FALSE(is_destroyed(*r)) << "the shared enemy code removes the rock";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{29, 0.8, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, r->exact_x)})) << "from the rock";
    const std::vector<Sprite*> e = effects_made();
    ASSERT_EQ(e.size(), 4u * 2 + 5);
    for (const Sprite* made : e) {
        EXPECT_EQ(made->get_x(), static_cast<int>(r->exact_x)) << "all from the rock";
        EXPECT_EQ(made->get_y(), static_cast<int>(r->exact_y));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(layer_index_of(*e[i]), kLayerFront) << "the sprite's layer";
    }
    for (int i = 8; i < 13; ++i) {
        EXPECT_EQ(layer_index_of(*e[i]), kLayerFront);
        EXPECT_EQ(value(*e[i], kEffectsMoveSpeed), -3000);
    }
}

// The fight's own flag is off, so the rocks must run on their flag alone. With that off, the rock
// keeps the 1 it was given; with it on, the set-up moves it to 2.
TEST_F(CityRocksTest, TheCitysGroupRunsTheRocksUnderTheirFlag) {
    set_flag(frames, LevelFlag::kMotherFight, false);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        set_flag(frames, LevelFlag::kCityRocks, on);
        // The first pass leaves its rock in the list, so the second uses another id to keep the
        // owner values of their sprites apart.
        Sprite* r = rock(on ? 2 : 1);
        run_cityone_encounters(frames);
        EXPECT_EQ(value(*r, kNpcSet), on ? 2 : 1);
        next_tick();
    }
}

}  // namespace city_rocks_test
