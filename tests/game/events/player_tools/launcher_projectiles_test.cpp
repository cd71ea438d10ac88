// The flight of the special projectiles: the aimed shot's one hit box, the
// charged bomb's glide, ignition, rocket and end, and the Usurper beam at
// walls.
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "game/events/player_tools/launcher_shots.h"
#include "runtime/random.h"
#include "tools_test_support.h"

namespace launcher_projectiles_test {

// Places projectiles straight into their list with the values the flight reads, so a test can
// begin in the middle of a flight, for example with a bomb already lit. Each fly() then runs the
// projectile update for one tick, and the test reads back what that tick left: the projectile's
// own values, the Randoms and Effects it made and the sounds played.
class ProjectilesTest : public tools_test::CharacterFixture {
public:
    ProjectilesTest() {
        for (int sound : {20, 73, 74, 102}) bank.add_sound(sound);
    }

    // A negative type is the charged form of the same shot. Each projectile takes the next id, so
    // a hit box can be matched to its owner. With the default angle of 0 it flies toward larger x.
    // An update can destroy the projectile, so tests keep a Followed beside the reference and ask
    // that before they destroy it themselves.
    Sprite& projectile(double type, int x, int y, double speed, double life, float angle = 0) {
        Sprite& p = *make<Sprite>(kObject142List, x, y);
        set_value(p, kObject142Type, type);
        set_value(p, kObject142Id, ++ids);
        set_value(p, kObject142Speed, speed);
        set_value(p, kObject142Life, life);
        p.set_angle(angle);
        return p;
    }
    Sprite& wall(int x, int y, float width, float height) {
        Sprite& w = *make<Sprite>(kObstacleList, x, y);
        w.set_width(width);
        w.set_height(height);
        return w;
    }
    void fly() {
        tick([&] { update_special_projectiles(frames); });
    }
    // Live Randoms of the type.
    int randoms(double type) {
        // A Random destroyed during a tick can still be met while walking the list, so the
        // destroyed ones are left out. Without that, a hit box that went with its shot would still
        // be counted.
        int n = 0;
        each_instance(frames, kRandomsList, [&](Sprite& r) {
            if (value(r, kRandomsType) == type && !is_destroyed(r)) ++n;
        });
        return n;
    }

    // Raised before it is used, so the first projectile of a test has id 1. It is a double because
    // instance values are stored and compared as doubles.
    double ids = 0;
};

TEST_F(ProjectilesTest, AnAimedShotKeepsOneHitBoxThatGoesWithItWhenItsRangeIsSpent) {
    Sprite& shot = projectile(kAimedShot, 300, 300, 847, 300);
    set_value(shot, kObject142Range, 324);
    // The same shot with its hit box switched off, flying 300 pixels lower. The count of exactly
    // one hit box in the loop below therefore also proves that this one lays none.
    Sprite& blocked = projectile(kAimedShot, 300, 600, 847, 300);
    set_value(blocked, kObject142Range, 324);
    set_value(blocked, kObject142NoHitbox, 1);
    const level_frame::Followed shot_alive(shot);
    int ticks = 0;
    // The limit of 20 only keeps a shot that never ends from looping forever; the expected end is
    // at 12.
    while (shot_alive.alive(frames) && ticks < 20) {
        fly();
        ++ticks;
        if (shot_alive.alive(frames)) {
            // An assertion that stops the test, since the next line takes the first Random of the
            // list and needs one to be there. A count of 2 would mean that the box of the last
            // tick was left behind instead of carried along.
            ASSERT_EQ(randoms(kHitBoxType), 1) << "tick " << ticks;
            const Sprite& box = instance(kRandomsList, 1);
            EXPECT_EQ(value(box, kRandomsId), value(shot, kObject142Id));
            EXPECT_EQ(value(box, kRandomsValue2), 10);
            EXPECT_EQ(value(box, kRandomsDamageType), 1);
        }
    }
    // 324 pixels at two half steps of 847 per second: 12 ticks.
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(randoms(kHitBoxType), 0) << "the hit box goes with its shot";
    // The 23rd half step overshoots the range, the 24th (in the same tick)
    // more; after each the shot steps back by what is left times the tick.
    const double step = 847.0 / 60;
    // One half step is about 14.117 pixels. After 22 of them, in 11 ticks, the shot has gone 310.6
    // and flies on; the 23rd brings it to 324.68, so about -0.68 is left, and the 24th leaves
    // -14.8. A sixtieth of their sum is about -0.26, which puts the end at 300 + 338.8 - 0.26, or
    // about 638.54.
    const double left23 = 324 - 23 * step;
    EXPECT_NEAR(shot.exact_x, 300 + 24 * step + (left23 + (left23 - step)) / 60, 1e-6);
}

TEST_F(ProjectilesTest, AChargedShotLaysAHitBoxEveryHalfStepAndShrinksAtTheEnd) {
    Sprite& shot = projectile(-kAimedShot, 300, 300, 600, 15);
    fly();
    // Unlike the plain aimed shot, which carries one box along, each of the two half steps leaves
    // a box of its own where it ends.
    EXPECT_EQ(randoms(kHitBoxType), 2);
    EXPECT_NEAR(shot.exact_x, 320, 1e-9) << "two half steps of 600 per second";
    for (int i = 0; i < 9; ++i) fly();
    // Life 15 - 10 = 5 at the start of the next tick: 1 + 5/7 of the image.
    fly();
    // Life falls by one a tick, so this eleventh tick starts from 5 and the 32 pixel image is
    // drawn about 54.86 high.
    EXPECT_NEAR(shot.get_scaled_height(), 32 * (1 + 5.0 / 7), 1e-3);
}

TEST_F(ProjectilesTest, AChargedBombGlidesIgnitesRocketsAndExplodesAtAWall) {
    // A life of 9999 cannot run out within the loops below, so only the glide, the ignition and
    // the wall decide what happens to the bomb.
    Sprite& bomb = projectile(-kBombShot, 200, 300, 1000, 9999);
    bomb.set_animation("Missile2");
    // The glide covers less than 300 pixels, so the bomb ignites before x 500 and has open space
    // left for the rocket stage before it meets this wall.
    wall(1000, 200, 40, 300);
    int ticks = 0;
    while (value(bomb, kObject142BombState) == 0 && ticks < 60) {
        fly();
        ++ticks;
    }
    // The speed drops by 30 a tick: after 31 ticks it is 70, still gliding, and after 32 it is 40,
    // which is below 50 and lights the bomb. The remaining speed is then cleared, so the bomb
    // hangs still.
    EXPECT_EQ(ticks, 32) << "1000 down to below 50 at 1800 per second";
    EXPECT_EQ(value(bomb, kObject142Speed), 0);
    EXPECT_TRUE(bomb.is_animation("Missile"));
    for (int i = 0; i < 10; ++i) fly();
    EXPECT_EQ(value(bomb, kObject142Speed), 1900) << "after hanging ten ticks";
    EXPECT_EQ(value(bomb, kObject142BombState), 20);
    EXPECT_FALSE(plays(74).empty());
    const level_frame::Followed bomb_alive(bomb);
    // The ten hanging ticks were not added to the counter, so it goes on from 32. At 1900 per
    // second the bomb moves almost 32 pixels a tick and reaches the wall long before the limit of
    // 200.
    while (bomb_alive.alive(frames) && ticks < 200) {
        fly();
        ++ticks;
    }
    ASSERT_EQ(randoms(kEmitterType), 1);
    const Sprite& blast = instance(kRandomsList, 1);
    EXPECT_EQ(value(blast, kRandomsValue2), 8);
    EXPECT_EQ(value(blast, kRandomsDamageType), 5);
    // Only a lower bound: the blast may start up to 40 pixels short of the wall's x, because the
    // bomb's box touches the wall before its own point does.
    EXPECT_GE(blast.exact_x, 1000 - 40);
}

TEST_F(ProjectilesTest, AGlidingBombFizzlesOnAWallOrAnEnemyThatItsDamageDoesNotPass) {
    struct Case {
        const char* name;
        int list;
        // A comma-separated list. The fifth token is the one that counts for the bomb, and 5 is
        // also the damage type its blast carries in the other tests.
        const char* weaknesses;
        bool fizzles;
    };
    const Case cases[] = {
        {"a wall", kObstacleList, "", true},
        {"an enemy", kNpcList, "", true},
        {"an enemy the bomb passes (token 5 is -1)", kNpcList, "0,0,0,0,-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bomb starts at 200 with a box 32 wide and covers nearly 50 pixels in the three
        // ticks, so its right edge passes 260 and it surely touches the thing by then.
        Sprite& thing = *make<Sprite>(c.list, 260, 290);
        set_string(thing, kNpcStrWeaknesses, c.weaknesses);
        Sprite& bomb = projectile(-kBombShot, 200, 300, 1000, 9999);
        const level_frame::Followed bomb_alive(bomb);
        fly();
        fly();
        fly();
        EXPECT_EQ(!bomb_alive.alive(frames), c.fizzles);
        EXPECT_EQ(randoms(kEmitterType), 0) << "a fizzle makes no blast";
        EXPECT_EQ(!plays(73).empty(), c.fizzles);
        // A bomb that fizzled is already gone, so only a surviving one is destroyed here. The
        // channels are reset so that a fizzle heard in this case is not counted in the next, and
        // the last fly() lets the destroyed instances leave their lists.
        if (bomb_alive.alive(frames)) bomb.destroy();
        thing.destroy();
        level_frame::TestSoundBank::reset_channels();
        fly();
    }
}

// A lit bomb whose life is spent explodes where it hangs. An electrified one
// leaves an electric burst there that grows from nothing; in a dark room the
// blast lights the centre of the bomb's box (32 wide, 64 high by then) at
// three times the light's image.
TEST_F(ProjectilesTest, AnExplodingBombBurstsWhenElectrifiedAndLightsADarkRoom) {
    struct Case {
        const char* name;
        double electrified, darkness;
        bool burst, light;
    };
    // The four rows cross both conditions, which shows that they are independent: the burst
    // follows the electrified mark alone and the light follows the darkness alone, while the blast
    // comes in every row.
    const Case cases[] = {
        {"electrified, dark", 1, 1, true, true},
        {"plain, dark", 0, 1, false, true},
        {"electrified, lit room", 1, 0, true, false},
        {"plain, lit room", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(frames).remove(kSubtractive);
        progress(frames).insert(kSubtractive, c.darkness);
        // State 1 is a lit bomb and a life of 0 is already spent, so it explodes in the first
        // tick. With speed 0 it does so exactly at (200, 300), which makes the positions below
        // exact.
        Sprite& bomb = projectile(-kBombShot, 200, 300, 0, 0);
        set_value(bomb, kObject142BombState, 1);
        set_value(bomb, kObject142Electrified, c.electrified);
        set_value(bomb, kObject142Sparks, -100);  // no spark in this tick
        const level_frame::Followed bomb_alive(bomb);
        fly();
        ASSERT_FALSE(bomb_alive.alive(frames));
        ASSERT_EQ(randoms(kEmitterType), 1) << "the blast";
        const Sprite* burst = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kElectricBurstEffect;
        });
        ASSERT_EQ(burst != nullptr, c.burst);
        if (burst != nullptr) {
            EXPECT_EQ(burst->exact_x, 200);
            EXPECT_EQ(burst->exact_y, 300);
            EXPECT_EQ(burst->layer->index, kLayerFront);
            EXPECT_EQ(value(*burst, kEffectsVariable), 3);
            EXPECT_EQ(value(*burst, kEffectsVariable3), 0);
            EXPECT_EQ(value(*burst, kEffectsVariable8), 1.5);
            EXPECT_EQ(burst->get_scaled_width(), 0);
            EXPECT_EQ(burst->get_scaled_height(), 0);
        }
        const Sprite* light = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kLightEffect;
        });
        ASSERT_EQ(light != nullptr, c.light);
        if (light != nullptr) {
            // The centre of the box: 200 + 32 / 2 and 300 + 64 / 2. The width of 96 is three times
            // the 32 pixel image of the light.
            EXPECT_EQ(light->exact_x, 216);
            EXPECT_EQ(light->exact_y, 332);
            EXPECT_EQ(light->layer->index, kLayerSubtractive);
            EXPECT_EQ(light->get_scaled_width(), 96);
        }
        // The counts and searches above run over whole lists, so a blast, burst or light left from
        // this case would be taken for one of the next.
        for (int list : {kEffectsList, kRandomsList}) {
            each_instance(frames, list, [](Sprite& e) { e.destroy(); });
        }
        fly();
    }
}

TEST_F(ProjectilesTest, ABombLeavingTheFrameDisappearsSilently) {
    // Starts 30 pixels past the right edge and flies away from it, so the first update already
    // finds it outside.
    Sprite& bomb = projectile(-kBombShot, frames.frame_width + 30, 300, 1000, 9999);
    set_value(bomb, kObject142Trail, 5);  // a smoke puff would be due
    const level_frame::Followed bomb_alive(bomb);
    fly();
    EXPECT_FALSE(bomb_alive.alive(frames));
    EXPECT_EQ(frames.list(kEffectsList).instance_count(), 0);
    EXPECT_EQ(randoms(kEmitterType), 0);
}

TEST_F(ProjectilesTest, AnElectrifiedBombSparksAndLeavesTwoFieldMarkersATick) {
    Sprite& bomb = projectile(-kBombShot, 200, 300, 1000, 9999);
    set_value(bomb, kObject142Electrified, 1);
    fly();
    std::vector<double> fields;
    // Markers are picked out by type because other effects may share the list. They are invisible,
    // and the comparison below also fixes the order in which the two are made.
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == kElectricFieldEffect) {
            EXPECT_FALSE(e.is_visible());
            fields.push_back(value(e, kEffectsVariable));
        }
    });
    EXPECT_EQ(fields, (std::vector<double>{32, 64}));
}

// Every fifth sixtieth an electrified bomb throws a spark within 20 pixels
// of it, in one of three frames from 68, turned by a quarter turn.
TEST_F(ProjectilesTest, AnElectrifiedBombThrowsASparkEveryFiveSixtieths) {
    Sprite& bomb = projectile(-kBombShot, 200, 300, 0, 9999);
    set_value(bomb, kObject142BombState, 1);  // lit and hanging: it stays put
    set_value(bomb, kObject142Electrified, 1);
    set_value(bomb, kObject142Sparks, 4);     // 5 with this tick's sixtieth
    // Draws the same four numbers the update will draw, then puts the seed back so that the update
    // repeats them. This holds only while the update draws x, y, frame and turn in this order and
    // with these ranges; another draw before or between them shifts every expected value.
    random_seed = 99;
    const int dx = random(41);
    const int dy = random(41);
    const int frame = random(3);
    const int turn = random(4);
    random_seed = 99;
    fly();
    std::vector<Sprite*> sparks;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kElectricFieldEffect) sparks.push_back(&e);
    });
    ASSERT_EQ(sparks.size(), 1u);
    const Sprite& spark = *sparks[0];
    // random(41) gives 0 to 40, so taking off 20 spreads the spark from 20 pixels left of the bomb
    // to 20 right of it, and the same up and down.
    EXPECT_EQ(spark.exact_x, 200 - 20 + dx);
    EXPECT_EQ(spark.exact_y, 300 - 20 + dy);
    EXPECT_EQ(spark.layer->index, kLayerFront);
    EXPECT_EQ(value(spark, kEffectsOpacity), 150);
    EXPECT_EQ(value(spark, kEffectsSubOpacity), 1000);
    EXPECT_EQ(spark.get_frame(), 68 + frame);
    EXPECT_EQ(spark.get_angle(), static_cast<float>(90 * turn));
    // The counter starts again from 0 with the spark. The next tick brings it only to 1, so no
    // second spark may appear.
    EXPECT_EQ(value(bomb, kObject142Sparks), 0);
    fly();
    int effects_now = 0;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kElectricFieldEffect) ++effects_now;
    });
    EXPECT_EQ(effects_now, 1) << "the next spark is five sixtieths away";
}

TEST_F(ProjectilesTest, ABeamStopsAtAWallUnlessItem8IsEquipped) {
    // The slot holds item 8 in both rounds; only "stackactive" changes. The first round thus shows
    // that an item in a slot that is not active does not count as equipped.
    progress(frames).table().insert_double("stackslot1", 8);
    for (bool item8 : {false, true}) {
        SCOPED_TRACE(item8 ? "item 8" : "no item");
        progress(frames).table().remove("stackactive");
        if (item8) progress(frames).table().insert_double("stackactive", 1);
        Sprite& beam = projectile(kUsurperShot, 300, 300, 1100, 25);
        const level_frame::Followed beam_alive(beam);
        Sprite& w = wall(330, 290, 20, 20);
        fly();
        EXPECT_EQ(!beam_alive.alive(frames), !item8);
        EXPECT_EQ(!plays(102).empty(), !item8) << "the stop's sound";
        // A beam that gets past the wall still lays its hit box in that tick, while a stopped one
        // leaves none behind.
        EXPECT_EQ(randoms(kHitBoxType), item8 ? 1 : 0);
        if (beam_alive.alive(frames)) beam.destroy();
        w.destroy();
        level_frame::TestSoundBank::reset_channels();
        fly();
    }
}

TEST_F(ProjectilesTest, OnlyTheFirstBeamGetsAHitBoxEachTick) {
    progress(frames).table().insert_double("stackactive", 1);
    progress(frames).table().insert_double("stackslot1", 8);
    // The two beams differ only in their height and in the order they were made. The id on the
    // single hit box shows that the earlier one gets it.
    const Sprite& first = projectile(kUsurperShot, 300, 300, 1100, 25);
    projectile(kUsurperShot, 300, 500, 1100, 25);
    fly();
    ASSERT_EQ(randoms(kHitBoxType), 1);
    EXPECT_EQ(value(instance(kRandomsList, 1), kRandomsId), value(first, kObject142Id));
    EXPECT_EQ(value(instance(kRandomsList, 1), kRandomsDamageType), 11);
}

// A platform (Object162 of kind 16) that a bomb flies through: a lit bomb
// at least 24 pixels below the platform's point bursts there once; a gliding
// one fizzles.
TEST_F(ProjectilesTest, ALitBombBurstsOnceInAPlatformItIsFarEnoughBelow) {
    bank.add_sound(53);
    struct Case {
        const char* name;
        double state;
        double speed;
        double drop;    // the bomb's y below the platform's
        double burst;   // its R before
        bool bursts;
        double state_after;
    };
    const Case cases[] = {
        {"lit, 24 below", 1, 0, 24, 0, true, 2},
        {"lit, 23 below", 1, 0, 23, 0, false, 2},
        {"lit, burst already", 1, 0, 40, 1, false, 2},
        {"gliding, 40 below", kBombGliding, 1000, 40, 0, false, kBombFizzled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        // The bomb stays at y 300 and the platform moves instead: a drop of 24 puts it at 276, a
        // drop of 23 at 277, and the one pixel decides between a burst and none.
        Sprite& platform = *make<Sprite>(kObject162List, 100, static_cast<int>(300 - c.drop));
        set_value(platform, kObject162Kind, kKindPlatform);
        platform.set_width(400);
        platform.set_height(100);
        Sprite& bomb = projectile(-kBombShot, 200, 300, c.speed, 9999);
        set_value(bomb, kObject142BombState, c.state);
        set_value(bomb, kObject142Burst, c.burst);
        fly();
        // The state of a lit bomb goes from 1 to 2 in this tick whether it bursts or not, so the
        // burst does not disturb its fuse.
        EXPECT_EQ(value(bomb, kObject142BombState), c.state_after);
        EXPECT_EQ(randoms(kEmitterType), c.bursts ? 1 : 0);
        EXPECT_EQ(plays(53).size(), c.bursts ? 1u : 0u);
        if (c.bursts) {
            // plays() gives the rate of each time the sample was played, so this is one burst
            // sound at 1.25 times the normal rate.
            EXPECT_EQ(plays(53)[0], 1.25);
            // The mark that stops a second burst on the following ticks, as the "burst already"
            // row shows from the other side. The bomb itself lives on.
            EXPECT_EQ(value(bomb, kObject142Burst), 1);
            const Sprite& burst = instance(kRandomsList, 1);
            EXPECT_EQ(burst.exact_x, bomb.exact_x);
            EXPECT_EQ(burst.exact_y, bomb.exact_y);
            EXPECT_EQ(burst.layer->index, kLayerSprites);
            EXPECT_EQ(value(burst, kRandomsValue2), 5);
            EXPECT_EQ(value(burst, kRandomsValue5), 0.75);
            instance(kRandomsList, 1).destroy();
        }
        bomb.destroy();
        platform.destroy();
        fly();
    }
}

// A barrier is a room tile showing frame 7 of tile set "a": a gliding bomb
// that touches it fizzles, a lit one explodes; any other tile lets it pass.
TEST_F(ProjectilesTest, ABarrierTileFizzlesAGlidingBombAndExplodesALitOne) {
    struct Case {
        const char* name;
        const char* animation;
        int frame;
        double state;
        double speed;
        bool fizzles, explodes;
    };
    // The last two rows each change one half of the barrier test, first the frame and then the
    // tile set, to show that both must match.
    const Case cases[] = {
        {"gliding into a barrier", "a", 7, kBombGliding, 1000, true, false},
        {"lit, into a barrier", "a", 7, 1, 0, false, true},
        {"gliding, tile set a at frame 6", "a", 6, kBombGliding, 1000, false, false},
        {"lit, another tile set at frame 7", "Default", 7, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        // The tile lies over the bomb's starting point, so the touch happens in the first tick
        // even for the lit bomb, which does not move.
        Sprite& tile = *make<Sprite>(kTileList, 190, 280);
        tile.set_animation(c.animation);
        tile.force_frame(c.frame);
        tile.set_width(40);
        tile.set_height(40);
        Sprite& bomb = projectile(-kBombShot, 200, 300, c.speed, 9999);
        set_value(bomb, kObject142BombState, c.state);
        const level_frame::Followed bomb_alive(bomb);
        fly();
        EXPECT_EQ(!bomb_alive.alive(frames), c.fizzles || c.explodes);
        EXPECT_EQ(plays(73).size(), c.fizzles ? 1u : 0u) << "the fizzle's sound";
        ASSERT_EQ(randoms(kEmitterType), c.explodes ? 1 : 0) << "the blast";
        if (c.explodes) {
            const Sprite& blast = instance(kRandomsList, 1);
            EXPECT_EQ(value(blast, kRandomsValue2), 8);
            EXPECT_EQ(value(blast, kRandomsValue6), 200);
            EXPECT_EQ(value(blast, kRandomsDamageType), 5);
            // The blast has to go before the next case, which again expects either none or exactly
            // one at the head of the list.
            instance(kRandomsList, 1).destroy();
        }
        if (bomb_alive.alive(frames)) bomb.destroy();
        tile.destroy();
        fly();
    }
}

// A charged Usurper beam goes to the swap special: it does not move with the
// projectiles faster than type 1, is cast in its first tick and gone in the
// next, here having missed (nothing within its reach).
TEST_F(ProjectilesTest, AChargedBeamIsCastAndResolvedByTheSwapSpecial) {
    init_parameter_keys(frames);
    Sprite& beam = projectile(-kUsurperShot, 500, 370, 1000, 1500);
    // Hidden beforehand, so that being visible after the tick can only come from the cast.
    beam.set_visible(false);
    fly();
    // At speed 1000 the ordinary movement would have carried it about 16.7 pixels in this tick.
    // Its life still counts down by one, from 1500 to 1499.
    EXPECT_EQ(beam.exact_x, 500) << "not moved along its angle";
    EXPECT_TRUE(beam.is_visible());
    EXPECT_EQ(value(beam, kObject142SwapState), 1) << "cast, missed";
    EXPECT_EQ(value(beam, kObject142Life), 1499);
    fly();
    EXPECT_TRUE(is_destroyed(beam));
    std::vector<double> puffs;
    // Collecting the values in a vector checks two things at once: that there is exactly one puff,
    // and that it carries 10.
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == 56) puffs.push_back(value(e, kEffectsVariable2));
    });
    EXPECT_EQ(puffs, std::vector<double>{10}) << "the miss's puff at the beam's tip";
}

}  // namespace launcher_projectiles_test
