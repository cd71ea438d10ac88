/*
 * Checks thrown explosives and skull bombs through whole game ticks, from set-up and flight to
 * bounce, parry and blast. An explosive is an actor paired with a sprite that holds its fuse,
 * bounce count and parried mark, so most tests read both. Its settings come from a comma-separated
 * data string whose tokens reach the bounce count, the fuse and finally the blast. Because the
 * first tick only sets up, a test must run one tick before it changes the actor or looks up its
 * sprite. Loops over cases end by clearing the actors, effects or emitters that would disturb the
 * next case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"

namespace thrown_explosives_test {

using namespace enemy_test;

class ThrownExplosiveTest : public ::testing::Test, public AreaGroupFixture {
public:
    // Makes an actor of type 9. The kind selects the sort of explosive, and the data string isn't
    // interpreted until the first tick, so sizes, speeds and the sprite are not there yet when
    // this returns.
    Sprite* explosive(double kind, const std::string& data, double x = 600, double y = 400) {
        return npc(9, kind, data, x, y);
    }
    // In the air at a fall speed, then on the ground.
    static void airborne(Sprite& e, double speed2) {
        // Writes the air flag and the fall speed straight into the actor, so a test decides the
        // exact tick of a take-off or landing and the exact speed of the impact.
        set_value(e, kNpcAir, 1);
        set_value(e, kNpcSpeed2, speed2);
    }
    // A landing is the change from air 1 to air 0, so a tick must run while airborne before this
    // is called. The speed is zeroed as well, which means a rebound can only come from the fall
    // speed remembered during that earlier tick.
    static void grounded(Sprite& e) {
        set_value(e, kNpcAir, 0);
        set_value(e, kNpcSpeed2, 0);
    }
};

TEST_F(ThrownExplosiveTest, TheFirstTickOnlySetsUpAndTheSpriteJoinsOnTheNext) {
    Sprite* e = explosive(1, "10,100,2");
    set_value(*e, kNpcMaxSpeed, 90);  // the grenade's own 150 replaces it
    tick();
    EXPECT_EQ(value(*e, kNpcSet), 2);
    EXPECT_EQ(value(*e, kNpcNotEnemy), 1);
    EXPECT_EQ(value(*e, kNpcSpeed), 0);  // not driven yet
    ASSERT_EQ(sprites_of(*e).size(), 1u);
    Sprite& sprite = *sprites_of(*e)[0];
    // The third token of the data string, 2, becomes the number of bounces held by the sprite.
    EXPECT_EQ(value(sprite, kBombSpriteBounces), 2);
    tick();
    EXPECT_EQ(value(*e, kNpcSpeed), 150);
    EXPECT_EQ(value(sprite, kBombSpriteUnseen), 0);
}

// The expected speed and bounce count belong to the second explosive. The first has the same
// outcome in each case and is checked inside the loop.
struct ReboundCase {
    const char* name;
    int second_lands_on;  // the tick the second explosive lands on; the first lands on tick 3
    double second_speed2_after;
    double second_bounces_after;
};

TEST_F(ThrownExplosiveTest, LandingsShareOneOnceGuardForTheirRebound) {
    // A landing on tick 3 uses the shared guard. A landing on tick 4 finds it still taken, so that
    // explosive stays at speed 0 and keeps its bounce; by tick 5 the guard is free again. Two
    // landings within one tick both pass.
    const std::vector<ReboundCase> cases = {
        {"both in one tick", 3, -600, 0},
        {"on consecutive ticks", 4, 0, 1},
        {"a tick apart", 5, -600, 0},
    };
    for (const ReboundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* first = explosive(1, "10,100,1", 600);
        Sprite* second = explosive(1, "10,100,1", 900);
        tick();  // 1: set-up
        airborne(*first, 900);
        airborne(*second, 900);
        tick();  // 2: both in the air
        for (int t = 3; t <= c.second_lands_on; ++t) {
            if (t == 3) grounded(*first);
            if (t == c.second_lands_on) grounded(*second);
            tick();
            if (t == 3) {
                EXPECT_EQ(value(*first, kNpcSpeed2), -600);  // rebounds at two thirds of its fall
                EXPECT_EQ(value(*first, kNpcAir), 1);
            }
        }
        EXPECT_EQ(value(*second, kNpcSpeed2), c.second_speed2_after);
        EXPECT_EQ(value(*sprites_of(*second)[0], kBombSpriteBounces), c.second_bounces_after);
        // Health 0 removes them without a blast. The count is then asserted to be 0, since a
        // leftover explosive could land in the next case and take the shared guard.
        set_value(*first, kNpcHealth, 0);
        set_value(*second, kNpcHealth, 0);
        tick();
        tick();
        ASSERT_EQ(count_npcs(), 0);
    }
}

TEST_F(ThrownExplosiveTest, AWeakReboundEndsTheBouncing) {
    Sprite* e = explosive(1, "10,100,3");
    tick();
    airborne(*e, 240);
    tick();
    grounded(*e);
    tick();
    EXPECT_EQ(value(*e, kNpcSpeed2), 0);  // -160 is weaker than -200
    // The two bounces it still had are dropped as well: once a rebound is too weak, the count goes
    // straight to 0 and the next landing is final.
    EXPECT_EQ(value(*sprites_of(*e)[0], kBombSpriteBounces), 0);
}

TEST_F(ThrownExplosiveTest, AZeroBounceDefaultKindBlastsOnLandingWithItsDataTokens) {
    // The tokens are split between the parts: 10 and 100 travel to the blast's fifth and sixth
    // values, and the 0 means no bounces, so the first landing sets it off.
    Sprite* e = explosive(0, "10,100,0");
    tick();
    EXPECT_EQ(count_effects(20), 1);  // its trail
    // The trail half the bomb's width above its feet, just behind its sprite.
    const Sprite* trail = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kExplosiveTrailEffect));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->exact_x, e->exact_x);
    EXPECT_EQ(trail->exact_y, e->exact_y - e->get_scaled_width() / 2.0);
    EXPECT_EQ(layer_index_of(*trail), kLayerSprites);
    EXPECT_EQ(trail->get_index_in_layer() + 1, sprites_of(*e)[0]->get_index_in_layer());
    airborne(*e, 900);
    tick();
    grounded(*e);
    // Taken before the tick that blows it up, because the explosive is gone afterwards and the
    // blast has to be compared with where it stood.
    const double x = e->exact_x, middle = e->exact_y - e->get_scaled_height() / 2;
    tick();
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_TRUE(sprites_of(*e).empty() || is_destroyed(*sprites_of(*e)[0]));
    // A blast is recognised by two values together, the emitter type and 7 in the second value.
    // Flames, splashes and puffs are emitters too but carry other numbers there.
    Sprite* blast = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 7;
    });
    ASSERT_NE(blast, nullptr);
    // At the explosive's middle, half its height above its feet.
    EXPECT_EQ(blast->exact_x, x);
    EXPECT_EQ(blast->exact_y, middle);
    EXPECT_EQ(value(*blast, kRandomsValue5), 10);
    EXPECT_EQ(value(*blast, kRandomsValue6), 100);
}

TEST_F(ThrownExplosiveTest, OrphanSpritesGoOnTheSecondTickButOnlyWhileAnyExplosiveExists) {
    Sprite* orphan = add(create_object_100(100, 100), 2);
    // No explosive has the id 999, so the search for an owner must fail.
    set_value(*orphan, kBombSpriteOwner, 999);
    // Followed through a handle, as the raw pointer must not be read once the orphan has been
    // disposed of.
    const level_frame::Followed followed(*orphan);
    tick();
    tick();
    EXPECT_TRUE(followed.alive(frames));  // no explosive: the root does not run

    // This explosive doesn't own the orphan; it is there so that the explosives' update runs at
    // all. The orphan outlives the first tick of that update and is removed by the second.
    explosive(1, "10,100,0");
    tick();
    EXPECT_TRUE(followed.alive(frames));
    tick();
    EXPECT_FALSE(followed.alive(frames));
}

TEST_F(ThrownExplosiveTest, AWrenchParriesTheDefaultKindOnceAndDestroysItsTrail) {
    Sprite* e = explosive(0, "10,100,2");
    // Its own speed limit, unlike the 250 expected after the parry, so the check shows that the
    // parry sets a new limit and doesn't keep the old one.
    set_value(*e, kNpcMaxSpeed, 300);
    tick();
    airborne(*e, 300);
    tick();
    Sprite& sprite = *sprites_of(*e)[0];
    // Centred on the sprite and not on the actor, since the sprite is what the wrench has to
    // touch.
    wrench_box(sprite.exact_x, sprite.exact_y);
    tick();
    EXPECT_EQ(value(sprite, kBombSpriteParried), 1);
    EXPECT_EQ(value(*e, kNpcDirection), -1);
    EXPECT_EQ(value(*e, kNpcSpeed2), -300);
    EXPECT_EQ(value(*e, kNpcMaxSpeed), 250);
    EXPECT_EQ(count_effects(20), 0);
    // The box has not been taken away, so the parried mark is what keeps the explosive from being
    // turned round a second time.
    tick();
    EXPECT_EQ(value(*e, kNpcDirection), -1);  // not parried again
}

TEST_F(ThrownExplosiveTest, ABoulderThatStopsBombsStopsOnlyTheExplosivesAndCanSetThemOff) {
    struct CatcherCase {
        const char* name;
        double sets_off;
        int npcs_after;  // the bomb goes off, or stays stopped beside the walker
    };
    const std::vector<CatcherCase> cases = {
        {"stops", 0, 2},
        {"stops and sets off", 1, 1},
    };
    for (const CatcherCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* bomb = explosive(2, "0,40,100,300");
        // The walker stands at the same spot as the bomb and serves as a control: its speed of 250
        // must come through untouched in both cases.
        Sprite* walker = npc(5, 0, "", 600, 400);
        set_value(*walker, kNpcSpeed, 250);
        tick();
        set_value(*bomb, kNpcSpeed, 300);
        Sprite* boulder = make_solid(560, 340, 80, 80, 162);
        set_value(*boulder, kObject162Kind, 3);
        set_value(*boulder, kObject162BoulderStopsBombs, 1);
        set_value(*boulder, kObject162BoulderSetsBombsOff, c.sets_off);
        tick();
        EXPECT_EQ(count_npcs(), c.npcs_after);
        EXPECT_EQ(value(*walker, kNpcSpeed), 250);
        // The bomb is read only when it is still there; in the case that sets it off, one actor is
        // left and the pointer no longer refers to a live bomb.
        if (c.npcs_after == 2) {
            EXPECT_EQ(value(*bomb, kNpcSpeed), 0);
            EXPECT_EQ(value(*bomb, kNpcMaxSpeed), 0);
        }
        frames.dispose_instance(boulder);
        frames.dispose_instance(walker);
        if (c.npcs_after == 2) frames.dispose_instance(bomb);
        // Disposing of the bomb directly skips its normal end, which would have taken the sprite
        // along, so the sprites are cleared here before the next case.
        each_instance(frames, kChargeList, [](Sprite& s) { s.destroy(); });
        frames.process_destroy_queue();
    }
}

// A boulder catches a bomb within twice the bomb's size: as far out from
// its middle as it is wide, and as high above its feet as twice its height.
TEST_F(ThrownExplosiveTest, ABoulderReachesABombWithinTwiceItsSize) {
    // The two directions need separate cases because the reach is measured from different points:
    // sideways from the bomb's middle, upward from its feet.
    struct Case {
        const char* name;
        bool beside;
        int beyond;  // pixels past the doubled box, or inside it when negative
        bool caught;
    };
    const Case cases[] = {
        {"beside, inside", true, -2, true},
        {"beside, beyond", true, 1, false},
        {"above, inside", false, -2, true},
        {"above, beyond", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* bomb = explosive(2, "0,40,100,300");
        tick();
        // For a bomb 16 wide, -2 puts the boulder's left edge 14 from the bomb's middle, inside
        // the reach of 16, and 1 puts it at 17, just outside. Upward the same is done with twice
        // the height.
        const int w = static_cast<int>(bomb->get_scaled_width());
        const int h = static_cast<int>(bomb->get_scaled_height());
        // An 80-pixel boulder to the right, or centred above.
        Sprite* boulder = c.beside ? make_solid(bomb->get_x() + w + c.beyond, bomb->get_y() - 60, 80, 80, 162)
                                   : make_solid(bomb->get_x() - 40, bomb->get_y() - 2 * h - c.beyond - 80, 80, 80, 162);
        set_value(*boulder, kObject162Kind, 3);
        set_value(*boulder, kObject162BoulderStopsBombs, 1);
        // Being caught can be seen from the count alone this way: a caught bomb goes off and
        // leaves 0 actors, one out of reach leaves 1.
        set_value(*boulder, kObject162BoulderSetsBombsOff, 1);
        tick();
        EXPECT_EQ(count_npcs(), c.caught ? 0 : 1) << "set off";
        frames.dispose_instance(boulder);
        // A bomb that was not caught is still alive and is retired through health 0, so that both
        // outcomes end with no actors.
        if (count_npcs() > 0) {
            set_value(*bomb, kNpcHealth, 0);
            tick();
            tick();
        }
        ASSERT_EQ(count_npcs(), 0);
    }
}

// The electric size factor of an electrified bomb is its level (1 to 3),
// never a scratch value some other routine left behind.
TEST_F(ThrownExplosiveTest, AnElectrifiedBombsFieldAndBurstFollowItsLevel) {
    const EffectFrames effect_frames;  // the blast's flash frame shows
    name_spawn_layers();
    // Electrifying takes two things in this set-up: the upgrade flag in the progress table and a
    // launcher object holding charge. With both present, the sprite is marked electric on the
    // bomb's first tick.
    progress(frames).table().insert_double("electrifying", 1);
    FrameObject* launcher = add(create_object_by_id(141, 0, 0), 2);
    set_value(*launcher, kOverlayCharge, 1000);
    // A stray value that would shrink or flip the field and burst if the size were taken from this
    // shared slot and not from the bomb's level.
    set_global(frames, kGlobalScratch7, -3);
    Sprite* e = explosive(2, "0,40,100,3");  // a fuse of 3 ticks
    Ears ears(frames);
    tick();
    Sprite& sprite = *sprites_of(*e)[0];
    EXPECT_EQ(value(sprite, kBombSpriteElectric), 1);
    EXPECT_THAT(Ears::heard(), are({{83, 2.3, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(e->exact_x)}));
    // Forgets the sound of the set-up tick, so whatever is heard later comes from the flight and
    // the blast.
    Ears::clear();
    tick();
    std::vector<double> fields;
    each_instance(frames, kEffectsList, [&](Sprite& f) {
        if (value(f, kEffectsType) == 36) fields.push_back(value(f, kEffectsVariable));
    });
    EXPECT_EQ(fields, (std::vector<double>{64, 32}));  // no stack slot: level 1
    int ticks = 0;
    while (count_npcs() > 0 && ticks < 10) {
        tick();
        ++ticks;
    }
    // A bomb needs one tick to set up, as many ticks as its fuse is long, and one more to blow up.
    // For a fuse of 3 that is five, and two had already run before the loop.
    EXPECT_EQ(ticks, 3);
    EXPECT_THAT(Ears::heard(), ::testing::Contains(Heard{83, 0.75, -7})) << "the electric blast";
    Sprite* blast = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 7;
    });
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(83), heard_from(blast->exact_x))
        << "the electric blast from where the bomb blew";
    EXPECT_EQ(value(*blast, kRandomsValue12), 1);
    // The blast's width is 48 times the level and the burst's growth 2000 times the level; at
    // level 1 both show their base value.
    EXPECT_EQ(blast->get_scaled_width(), 48);
    Sprite* burst = first_instance_where(frames, kEffectsList, [](const Sprite& b) {
        return value(b, kEffectsResize) != 0;
    });
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(value(*burst, kEffectsResize), 2000);
    // A flash a fifth of the size an effect is made (122 square) that grows
    // as it fades, behind the sprites where the bomb blew, and the crackle
    // the level-wide effects draw from a point there.
    EXPECT_EQ(burst->exact_x, blast->exact_x);
    EXPECT_EQ(burst->layer->index, kLayerSprites);
    EXPECT_EQ(burst->get_index_in_layer(), 1) << "at the back";
    EXPECT_EQ(burst->get_frame(), 7);
    EXPECT_EQ(value(*burst, kEffectsOpacity), 150);
    EXPECT_EQ(value(*burst, kEffectsSubOpacity), 1600);
    EXPECT_FLOAT_EQ(burst->get_scaled_width(), 0.2 * 122);
    EXPECT_FLOAT_EQ(burst->get_scaled_height(), 0.2 * 122);
    const Sprite* crackle = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kElectricBurstEffect));
    ASSERT_NE(crackle, nullptr);
    EXPECT_EQ(crackle->exact_x, blast->exact_x);
    EXPECT_EQ(crackle->layer->index, kLayerFront);
    EXPECT_EQ(value(*crackle, kEffectsVariable), 3);
    EXPECT_EQ(value(*crackle, kEffectsVariable3), 40);
    EXPECT_EQ(crackle->get_scaled_width(), 0);
    EXPECT_EQ(crackle->get_scaled_height(), 0);
}

// The bomb's level is the number of active stack slots holding its upgrade,
// one slot already giving level 2: it sizes the blast, its "value12" and
// the electric field and burst.
TEST_F(ThrownExplosiveTest, StackSlotsHoldingTheBombUpgradeRaiseItsLevelToThree) {
    // A case gives how many slots are active and how many of the first slots hold the upgrade. The
    // two are set apart so that a filled but inactive slot can be tested.
    struct Case {
        double active;        // "stackactive"
        int holding;          // slots 1.. that hold upgrade 12
        double level;
    };
    // No holding slot gives level 1, as the test before shows. One gives 2, two still give 2, and
    // three give 3. In the last case three slots hold the upgrade but one is active, so one is
    // counted and the level is 2.
    const Case cases[] = {
        {3, 1, 2},
        {3, 2, 2},
        {3, 3, 3},
        {1, 3, 2},  // only the active slots count
    };
    progress(frames).table().insert_double("electrifying", 1);
    FrameObject* launcher = add(create_object_by_id(141, 0, 0), 2);
    set_value(*launcher, kOverlayCharge, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holding << " of " << c.active);
        // Insert followed by set leaves the wanted value both on the first pass, when the key is
        // new, and on later passes, when an earlier case has already made it.
        progress(frames).insert(kStackActive, 0);
        progress(frames).set(kStackActive, c.active);
        Hashtable& p = progress(frames).table();
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string key = "stackslot" + std::to_string(slot);
            p.insert_double(key, 0);
            p.set_double(key, slot <= c.holding ? 12 : 0);
        }
        explosive(2, "0,40,100,1");  // a fuse of 1 tick
        // One tick sets the bomb up and the second makes the electric field; the blast must wait
        // for the third tick below, so the fields can be read while the bomb is still whole.
        tick();
        tick();
        std::vector<double> fields;
        each_instance(frames, kEffectsList, [&](Sprite& f) {
            if (value(f, kEffectsType) == kElectricFieldEffect) fields.push_back(value(f, kEffectsVariable));
        });
        // The first field has a fixed 64, the second 32 times the level: 64 at level 2 and 96 at
        // level 3.
        EXPECT_EQ(fields, (std::vector<double>{64, c.level * 32}));
        tick();
        ASSERT_EQ(count_npcs(), 0) << "blown up";
        Sprite* blast = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 7;
        });
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(value(*blast, kRandomsValue12), c.level);
        EXPECT_EQ(blast->get_scaled_width(), c.level * 48);
        EXPECT_EQ(blast->get_scaled_height(), c.level * 48);
        Sprite* burst = first_instance_where(frames, kEffectsList, [](const Sprite& b) {
            return value(b, kEffectsResize) != 0;
        });
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(value(*burst, kEffectsResize), c.level * 2000);
        // The searches above take the first match in list order, so a blast or burst left from
        // this case would be found in place of the next one.
        for (int list : {kEffectsList, kRandomsList, kChargeList}) {
            each_instance(frames, list, [](Sprite& s) { s.destroy(); });
        }
        frames.process_destroy_queue();
    }
}

// In a dark room an electrified bomb brings its own light; its sparks fly
// every 5 ticks, and its blast leaves a light three times the image's size.
TEST_F(ThrownExplosiveTest, AnElectrifiedBombInTheDarkLightsItselfSparksAndLightsItsBlast) {
    // Ordered by the fuse of 5: the set-up tick makes the bomb's own light, the fifth tick after
    // it makes the first spark, and the sixth blows the bomb up. The spark and the blast therefore
    // fall on different ticks and can be checked apart.
    const EffectFrames effect_frames;
    progress(frames).table().insert_double("electrifying", 1);
    progress(frames).insert(kSubtractive, 1);
    FrameObject* launcher = add(create_object_by_id(141, 0, 0), 2);
    set_value(*launcher, kOverlayCharge, 1000);
    Sprite* e = explosive(2, "0,40,100,5", 600, 400);  // a fuse of 5 ticks
    // An arbitrary id given before set-up, so that the light's link back to its bomb can be
    // recognised by the same number.
    set_value(*e, kNpcId, 31);
    tick();
    const auto lights = [&] {
        std::vector<Sprite*> out;
        // Returns the live lights in list order, which puts a newer light behind an older one. The
        // check after the blast relies on this when it takes the second entry.
        each_instance(frames, kEffectsList, [&](Sprite& l) {
            if (!is_destroyed(l) && value(l, kEffectsType) == kLightEffect) out.push_back(&l);
        });
        return out;
    };
    std::vector<Sprite*> own = lights();
    ASSERT_EQ(own.size(), 1u);
    const Sprite& light = *own[0];
    EXPECT_EQ(light.exact_x, -200);
    EXPECT_EQ(light.layer->index, kLayerSubtractive);
    EXPECT_EQ(value(light, kEffectsMoveDir), value(*e, kNpcId));
    EXPECT_EQ(value(light, kEffectsVariable6), light.get_scaled_height());
    EXPECT_EQ(value(light, kEffectsVariable), 1);
    EXPECT_EQ(value(light, kEffectsVariable8), 1);
    EXPECT_EQ(light.blend_color.a, 153);
    EXPECT_TRUE(light.is_animation("Subtractive"));
    Sprite& sprite = *sprites_of(*e)[0];
    EXPECT_TRUE(sprite.is_animation("Bomb Elec"));
    const auto sparks = [&] {
        return count(kEffectsList, [](const Sprite& f) {
            return value(f, kEffectsOpacity) == 150 && value(f, kEffectsSubOpacity) == 1000;
        });
    };
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_EQ(sparks(), 0) << "four ticks of sparking time";
    // The spark r(41) down and across from 20 up and left of the sprite, its
    // frame 68 + r(3), turned r(4) quarter turns, each at its top here.
    random_seed = level_frame::seed_for({{41, 40}, {41, 40}, {3, 2}, {4, 3}});
    tick();
    EXPECT_EQ(sparks(), 1);
    const Sprite* spark = first_instance_where(frames, kEffectsList, [](const Sprite& f) {
        return value(f, kEffectsOpacity) == 150 && value(f, kEffectsSubOpacity) == 1000;
    });
    ASSERT_NE(spark, nullptr);
    // The draw of 40 counts from 20 to the left, so -20 + 40 = 20. In the same way the frame is 68
    // + 2 = 70 and the angle 3 quarter turns, 270.
    EXPECT_EQ(spark->exact_x, sprite.exact_x + 20);
    EXPECT_EQ(spark->exact_y, sprite.exact_y + 20);
    EXPECT_EQ(spark->layer->index, kLayerFront);
    EXPECT_EQ(spark->get_frame(), 70);
    EXPECT_EQ(spark->angle, 270);
    // The spark timer starts over once it has reached 5; without that a spark would follow on the
    // very next tick.
    EXPECT_EQ(value(sprite, kBombSpriteElecSparks), 0);
    // Copied while the sprite still exists, since the next tick blows the bomb up and the light it
    // leaves is compared with this place.
    const double x = sprite.exact_x;
    const double y = sprite.exact_y;
    tick();
    ASSERT_EQ(count_npcs(), 0) << "blown up";
    std::vector<Sprite*> after = lights();
    // The bomb's own light is still listed at this point, and the blast has added one more. The
    // new one stands at the sprite's position cut to whole pixels.
    ASSERT_EQ(after.size(), 2u);
    const Sprite& shadow = *after[1];
    EXPECT_EQ(shadow.exact_x, std::trunc(x));
    EXPECT_EQ(shadow.exact_y, std::trunc(y));
    EXPECT_EQ(shadow.get_scaled_width(), 3 * shadow.get_image_width());
}

// ---------------------------------------------------------------------------
// The kinds' own steps.

class ExplosiveKindTest : public ThrownExplosiveTest {
public:
    // The emitters ("type" 5) of that "value2", in list order.
    std::vector<Sprite*> emitters(double value2) {
        // Skips emitters already marked as destroyed, so a count taken in the same tick as a
        // removal isn't too high.
        std::vector<Sprite*> out;
        each_instance(frames, kRandomsList, [&](Sprite& r) {
            if (!is_destroyed(r) && value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == value2) {
                out.push_back(&r);
            }
        });
        return out;
    }
    // The effects apart from trails (a test's only other effects are smoke).
    int smokes() {
        // Recognises smoke by exclusion, so it holds only in tests that make no other effect
        // besides trails. Callers compare a count from before with one from after.
        return count(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) != kExplosiveTrailEffect; });
    }
    // The player with a body to touch: 32 x 96, standing on its position.
    void give_player_a_body() {
        // Contact with the player is tested through his box, which comes from an animation frame,
        // so the animations have to be attached before one can be chosen.
        player->animations = character_animations();
        player->set_animation("Default");
    }
    // Set up, then one tick in the air at that fall speed.
    Sprite* thrown(double kind, const std::string& data, double x = 600, double y = 400) {
        // The order matters: set-up would replace values written earlier, so the flight is entered
        // after the first tick. The second tick lets the explosive take note of the fall speed
        // that a later landing needs.
        Sprite* e = explosive(kind, data, x, y);
        tick();
        airborne(*e, 300);
        tick();
        return e;
    }
};

TEST_F(ExplosiveKindTest, EachKindSetsUpItsSizeFuseAndRoll) {
    const EffectFrames effect_frames;  // each kind's sprite is seen by name
    // Lists what the first tick must have written to the actor and to its sprite. Values common to
    // the kinds, such as gravity and the fall limit, are checked in the loop and not repeated
    // here.
    struct Case {
        double kind;
        const char* data;
        double width, height, maxspeed, roller, fuse, bounces, trails;
        const char* animation;
    };
    // The third token is the bounce count, except for the egg, which has 3 although its token is
    // 0. The bomb's fuse is its fourth token and the napalm's its sixth, while the shocker's 500
    // comes from no token. Napalm with a fuse also rolls; without one it doesn't.
    const std::vector<Case> cases = {
        {0, "10,100,2", 32, 32, 0, 0, 0, 2, 1, "Default"},
        {1, "10,100,2", 32, 32, 150, 0, 0, 2, 0, "Grenade"},
        {2, "0,40,100,150", 16, 32, 0, 1, 150, 100, 0, "Bomb"},
        {3, "10,100,0,17,59,75", 48, 48, 400, 1, 75, 0, 0, "Napalm"},
        {3, "10,100,1,7,59", 48, 48, 400, 0, 0, 1, 0, "Napalm"},  // five tokens: no fuse, no roll
        {4, "10,100,0,12,67", 35, 35, 0, 0, 0, 0, 1, "EMP"},
        {5, "10,100,0,17", 32, 32, 0, 0, 500, 0, 0, "Shocker"},
        {6, "10,100,0", 32, 32, 0, 0, 0, 3, 0, "Egg"},  // an egg always has three bounces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.data);
        Sprite* e = explosive(c.kind, c.data);
        tick();
        EXPECT_EQ(value(*e, kNpcWidth), c.width);
        EXPECT_EQ(value(*e, kNpcHeight), c.height);
        EXPECT_EQ(value(*e, kNpcMaxSpeed), c.maxspeed);
        EXPECT_EQ(value(*e, kNpcMaxFall), 1500);
        EXPECT_EQ(value(*e, kNpcGravity), 2000);
        EXPECT_EQ(value(*e, kNpcRoller), c.roller);
        EXPECT_EQ(value(*e, kNpcDecelerate), c.kind == 2 ? 300 : 5000);
        EXPECT_EQ(value(*e, kNpcInvincible), 1);
        ASSERT_EQ(sprites_of(*e).size(), 1u);
        const Sprite& sprite = *sprites_of(*e)[0];
        EXPECT_TRUE(sprite.is_animation(c.animation));
        EXPECT_EQ(value(sprite, kChargeFuse), c.fuse);
        EXPECT_EQ(value(sprite, kBombSpriteBounces), c.bounces);
        if (c.kind == 5) {
            // The height at which its fall began, here the y of 400 it was made at. The shocker
            // later measures its drop from this.
            EXPECT_EQ(value(sprite, kBombSpriteFallStart), 400);
        }
        EXPECT_EQ(count_effects(kExplosiveTrailEffect), c.trails);
        // Once it flies, its sprite is drawn at twice its image, stretched as
        // the explosive is from its own size.
        tick();
        EXPECT_FLOAT_EQ(sprite.get_scaled_width(),
                        static_cast<float>(2.0 * sprite.get_image_width() * e->get_scaled_width() / c.width));
        EXPECT_FLOAT_EQ(sprite.get_scaled_height(),
                        static_cast<float>(2.0 * sprite.get_image_height() * e->get_scaled_height() / c.height));
        set_value(*e, kNpcHealth, 0);
        tick();
        tick();
        ASSERT_EQ(count_npcs(), 0);
        // The trail is an effect of its own and is cleared by hand, or the next kind's trail count
        // would include it.
        destroy_effects_of_type(frames, kExplosiveTrailEffect);
        frames.process_destroy_queue();
    }
}

TEST_F(ExplosiveKindTest, ARemovedExplosiveGoesWithItsSpriteAndWithoutABlast) {
    // Two ways of taking an explosive out of play, a death style of -2 and health 0. Its data
    // allows no bounce, so it would blast on landing; neither way may trigger that.
    for (const bool by_death_style : {true, false}) {
        SCOPED_TRACE(by_death_style);
        Sprite* e = thrown(0, "10,100,0");
        if (by_death_style) {
            set_value(*e, kNpcDeathStyle, -2);
        } else {
            set_value(*e, kNpcHealth, 0);
        }
        tick();
        EXPECT_EQ(count_npcs(), 0);
        EXPECT_EQ(count(kChargeList, [](const Sprite&) { return true; }), 0);
        EXPECT_TRUE(emitters(7).empty());
    }
}

TEST_F(ExplosiveKindTest, AtAWallANonRollerTurnsAndLosesHalfItsSpeedButNotAnEggOrARoller) {
    const EffectFrames effect_frames;  // the smoke is seen by name
    struct Case {
        double kind;
        const char* data;
        double direction, maxspeed;
    };
    // All three start from the same speed of 150, so the table shows just what the kind makes of
    // the wall: the grenade turns and drops to 75, the egg turns at full speed, and the bomb does
    // neither.
    const std::vector<Case> cases = {
        {1, "10,100,2", -1, 75},     // grenade: 150 halved
        {6, "10,100,0", -1, 150},    // egg: turns, keeps its speed
        {2, "0,40,100,150", 1, 150}, // bomb: rolls on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Sprite* e = explosive(c.kind, c.data);
        tick();
        // Written after set-up, since the kinds bring different limits of their own there, 0 for
        // the bomb and the egg.
        set_value(*e, kNpcMaxSpeed, 150);
        set_value(*e, kNpcSpeed, 150);
        airborne(*e, 300);
        tick();
        const int smoke_before = smokes();
        // The wall is reported through the collision flag and not built, so nothing but the
        // reaction to the flag is under test.
        set_value(*e, kNpcColliding, 1);
        const Sprite& sprite = *sprites_of(*e)[0];
        Ears ears(frames);
        // The thud's rate (1500 + r(251)) / 1000 at its top.
        random_seed = level_frame::seed_for({{251, 250}});
        tick();
        EXPECT_EQ(value(*e, kNpcDirection), c.direction);
        EXPECT_EQ(value(*e, kNpcMaxSpeed), c.maxspeed);
        EXPECT_EQ(smokes(), smoke_before + 1);
        // With the draw at its top the rate is (1500 + 250) / 1000 = 1.75. The thud and the smoke
        // come for the bomb too, though it keeps rolling.
        EXPECT_THAT(Ears::heard(), are({{13, 1.75, -3}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(e->exact_x)}));
        // The smoke where the bomb's sprite stood.
        const std::vector<Sprite*> puffs = live_instances(kEffectsList, [](const Sprite& s) {
            return value(s, kEffectsType) != kExplosiveTrailEffect;
        });
        ASSERT_FALSE(puffs.empty());
        // New effects are added at the end of the list, so the last puff is the one from this
        // tick.
        const Sprite* puff = puffs.back();
        EXPECT_EQ(puff->get_x(), sprite.get_x());
        EXPECT_EQ(puff->get_y(), sprite.get_y());
        EXPECT_EQ(layer_index_of(*puff), kLayerSprites);
        EXPECT_TRUE(puff->is_animation("Smoke 1"));
        set_value(*e, kNpcHealth, 0);
        tick();
        tick();
    }
}

TEST_F(ExplosiveKindTest, OnARoadblocksBlockItRestsOnTheBlocksTop) {
    Sprite* e = thrown(1, "10,100,2");
    // The block's top is at 390, and the explosive's feet at 400 are 10 pixels inside it, so it
    // has to be raised to rest on top.
    Sprite* block = make_solid(560, 390, 80, 40, 246);
    set_value(*block, kSolidBlockMark, 1);
    tick();
    EXPECT_EQ(value(*e, kNpcY), 390);
    EXPECT_EQ(e->exact_y, 390);
    set_value(*block, kSolidBlockMark, 0);
    // The position is kept twice, on the object and in the actor's own slots. Both are put back,
    // or the next tick would start from two different heights.
    e->set_y(400);
    set_value(*e, kNpcY, 400);
    tick();
    EXPECT_EQ(value(*e, kNpcY), 400) << "an unmarked block carries nothing";
}

TEST_F(ExplosiveKindTest, InsideASolidABombBlastsAtOnceAndADefaultKindOnceOnTheGround) {
    thrown(2, "0,40,100,150");
    Sprite* grenade = thrown(0, "10,100,3", 900);
    // Spans 560 to 960 across and 360 to 420 down, which encloses both explosives at once although
    // they stand 300 pixels apart.
    make_solid(560, 360, 400, 60);
    tick();
    EXPECT_EQ(emitters(7).size(), 1u) << "the bomb";
    EXPECT_EQ(count_npcs(), 1);
    // Being inside a solid takes away its three bounces but doesn't set it off in the air; the
    // landing that follows is then its last.
    EXPECT_EQ(value(*sprites_of(*grenade)[0], kBombSpriteBounces), 0);
    grounded(*grenade);
    tick();
    // The bomb's blast is still in the list, so the second one is the grenade's.
    EXPECT_EQ(emitters(7).size(), 2u);
    EXPECT_EQ(count_npcs(), 0);
}

TEST_F(ExplosiveKindTest, ABombReboundsAtAThirdOfItsFallAndAWallAheadOfARollerStopsIt) {
    const EffectFrames effect_frames;  // the smoke is seen by name
    struct Case {
        const char* name;
        bool wall;
        double speed2, air;
    };
    // The bomb gives back a third of its fall, 900 / 3 = 300, where the grenade gives back two
    // thirds. With a wall ahead it doesn't rise at all.
    for (const Case& c : {Case{"open floor", false, -300, 1}, Case{"wall ahead", true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Sprite* e = explosive(2, "0,40,2,150");
        tick();
        // The wall check looks in the direction of travel, so the bomb is given a forward speed
        // before it lands.
        set_value(*e, kNpcSpeed, 100);
        airborne(*e, 900);
        tick();
        Sprite* wall = c.wall ? make_solid(static_cast<int>(e->exact_x) + 33, 300, 20, 80) : nullptr;
        grounded(*e);
        Ears ears(frames);
        // The thud's rate (1500 + r(251)) / 1000 at its top.
        random_seed = level_frame::seed_for({{251, 250}});
        // Taken before the tick because the smoke must appear where the bomb landed, while the
        // bomb itself may already have moved on.
        const int x = e->get_x(), y = e->get_y();
        tick();
        ASSERT_EQ(count_npcs(), 1);
        // The landing's thud and its smoke rising from where it landed.
        EXPECT_THAT(Ears::heard(), are({{13, 1.75, -9}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(e->exact_x)}));
        const std::vector<Sprite*> puffs = live_instances(kEffectsList, [](const Sprite& s) {
            return value(s, kEffectsMoveDir) == -90 && value(s, kEffectsMoveSpeed) == 100;
        });
        ASSERT_FALSE(puffs.empty());
        const Sprite* puff = puffs.back();
        EXPECT_EQ(puff->get_x(), x);
        EXPECT_EQ(puff->get_y(), y);
        EXPECT_EQ(layer_index_of(*puff), kLayerSprites);
        EXPECT_TRUE(puff->is_animation("Smoke 1"));
        ASSERT_EQ(sprites_of(*e).size(), 1u);
        EXPECT_EQ(value(*e, kNpcSpeed2), c.speed2);
        EXPECT_EQ(value(*e, kNpcAir), c.air);
        // From two bounces the open floor uses up one; the wall takes both, so the bomb will not
        // hop again.
        EXPECT_EQ(value(*sprites_of(*e)[0], kBombSpriteBounces), c.wall ? 0 : 1);
        if (wall != nullptr) frames.dispose_instance(wall);
        set_value(*e, kNpcHealth, 0);
        tick();
        tick();
    }
}

TEST_F(ExplosiveKindTest, ABombBlinksRedThenWhiteInTheLastThirdOfItsFuseAndAnEnemySetsItOff) {
    Sprite* e = explosive(2, "0,40,100,30");
    tick();
    Sprite& sprite = *sprites_of(*e)[0];
    // A third of the fuse of 30 is 10. This tick still sees 11 and doesn't blink; the fuse then
    // reaches 10, and the blinking starts on the tick after.
    set_value(sprite, kChargeFuse, 11);
    tick();
    EXPECT_EQ(value(sprite, kBombSpriteBlink), 0) << "11 is above a third of 30";
    std::vector<double> greens, blues;
    for (int i = 0; i < 8; ++i) {
        tick();
        EXPECT_EQ(sprite.blend_color.r, 255);
        greens.push_back(sprite.blend_color.g);
        blues.push_back(sprite.blend_color.b);
    }
    // Green and blue fall to 0 together on the fourth tick, which leaves pure red for four ticks,
    // and return on the eighth, when the counter starts over.
    EXPECT_EQ(greens, (std::vector<double>{255, 255, 255, 0, 0, 0, 0, 255}));
    EXPECT_EQ(blues, greens) << "red, then white";
    EXPECT_EQ(value(sprite, kBombSpriteBlink), 0);

    // Nine ticks have brought the fuse from 11 to 2, so it can't be what sets the bomb off on the
    // next tick; the enemy placed on it is.
    npc(5, 0, "", e->exact_x, e->exact_y);
    tick();
    EXPECT_EQ(count_npcs(), 1) << "the enemy alone";
    EXPECT_EQ(emitters(7).size(), 1u);
}

TEST_F(ExplosiveKindTest, ABombSplashesOnceIntoWaterBelowItsMiddle) {
    Sprite* e = thrown(2, "0,40,100,150");
    Sprite* water = make_solid(500, 368, 200, 100, 162);  // its top half the bomb's height above its feet
    set_value(*water, kObject162Kind, kKindPlatform);
    Ears ears(frames);
    tick();
    EXPECT_THAT(Ears::heard(), are({{53, 1.25, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(e->exact_x)}));
    // The water slows it for good by lowering its limits: the fall limit drops from the usual 1500
    // to 250.
    EXPECT_EQ(value(*e, kNpcMaxSpeed), 200);
    EXPECT_EQ(value(*e, kNpcMaxFall), 250);
    EXPECT_EQ(value(*sprites_of(*e)[0], kBombSpriteSplashed), 1);
    const std::vector<Sprite*> splashes = emitters(5);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(value(*splashes[0], kRandomsValue12), 1);
    EXPECT_EQ(value(*splashes[0], kRandomsValue5), 0.75);
    EXPECT_EQ(splashes[0]->get_x(), e->get_x());
    EXPECT_EQ(splashes[0]->get_y(), static_cast<int>(e->exact_y - e->get_scaled_height() / 2));
    EXPECT_EQ(layer_index_of(*splashes[0]), kLayerSprites);
    // The bomb is still in the water on this tick. The splashed mark on its sprite is what
    // prevents a second splash.
    tick();
    EXPECT_EQ(emitters(5).size(), 1u) << "once";
}

TEST_F(ExplosiveKindTest, NapalmBlastsOnTheGroundOnceItsFuseIsSpentAndLeavesTwoFlames) {
    Sprite* e = thrown(3, "10,100,0,17,59,3");
    grounded(*e);
    tick();
    EXPECT_EQ(count_npcs(), 1) << "its fuse burns on the ground";
    const Sprite& sprite = *sprites_of(*e)[0];
    // The place is read after the second of the three fuse ticks, the last moment the sprite is
    // sure to exist. The flames must start from its x and its lower edge.
    tick();
    const double x = sprite.exact_x;
    const double bottom = sprite.get_box_edge(3);
    tick();
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_EQ(emitters(7).size(), 1u);
    const std::vector<Sprite*> flames = emitters(11);
    ASSERT_EQ(flames.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(flames[i]->exact_x, x);
        EXPECT_EQ(flames[i]->exact_y, bottom);
        EXPECT_EQ(layer_index_of(*flames[i]), kLayerSprites);
        // The two flames have the same settings except for the sign, so they run off in opposite
        // directions. The fourth token, 17, goes into their seventh value and the whole data
        // string is handed on.
        EXPECT_EQ(value(*flames[i], kRandomsValue3), i == 0 ? 500 : -500);
        EXPECT_EQ(value(*flames[i], kRandomsValue6), 60);
        EXPECT_EQ(value(*flames[i], kRandomsValue7), 17);
        EXPECT_EQ(string(*flames[i], kRandomsStrString), "10,100,0,17,59,3");
    }
}

TEST_F(ExplosiveKindTest, AWrenchDeflectsASpentEmpStraightUpUntilItLeavesTheViewWithoutABlast) {
    Sprite* e = thrown(4, "10,100,1,12,67", 600, 200);
    EXPECT_EQ(count_effects(kExplosiveTrailEffect), 1);
    Sprite& sprite = *sprites_of(*e)[0];
    // A single tick of fuse is left, so the same box fails on the first tick and succeeds on the
    // second; the fuse is the only thing that changed.
    set_value(sprite, kChargeFuse, 1);
    Sprite* box = wrench_box(sprite.exact_x, sprite.exact_y);
    tick();
    EXPECT_EQ(value(sprite, kBombSpriteParried), 0) << "not while its fuse burns";
    tick();
    EXPECT_EQ(value(sprite, kBombSpriteParried), 1);
    EXPECT_EQ(value(*e, kNpcDirection), -1);
    EXPECT_EQ(value(*e, kNpcEnabled), 0);
    // After a parry this slot no longer limits the speed but holds the heading, and -999 stands
    // for straight up.
    EXPECT_EQ(value(*e, kNpcMaxSpeed), -999);
    EXPECT_EQ(count_effects(kExplosiveTrailEffect), 0);
    // With the box gone, whatever the EMP does from here on comes from its deflected flight.
    frames.dispose_instance(box);
    const double y = e->exact_y;
    tick();
    EXPECT_DOUBLE_EQ(e->exact_y, y - 1400 * frame_delta);
    EXPECT_EQ(value(*e, kNpcY), e->exact_y);
    double last_y = e->exact_y;
    // At about 23 pixels a tick the 264 pixels from 200 to -64 take about 12 ticks, so 30 leaves
    // room and still ends the loop if the EMP stays.
    for (int ticks = 0; ticks < 30 && count_npcs() > 0; ++ticks) {
        last_y = e->exact_y;
        tick();
    }
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_GE(last_y, -64) << "still in view the tick before";
    // One more step from the last height seen would have passed -64, so the removal came on the
    // first tick that crossed the edge and not later.
    EXPECT_LT(last_y - 1400 * frame_delta, -64);
    EXPECT_TRUE(emitters(7).empty());
}

// Deflected with a heading other than straight up, an EMP flies along it
// at 1400 a second; the axes' cosines and sines are exactly 0.
TEST_F(ExplosiveKindTest, ADeflectedEmpFliesAlongItsHeading) {
    struct Case {
        double heading, dx, dy;  // per 1400 a second
    };
    // The cosine and the sine of 45 degrees are both the root of one half. y grows downward, which
    // is why 90 flies down and 270 up.
    const double r = std::sqrt(0.5);
    for (const Case& c : {Case{180, -1, 0}, Case{90, 0, 1}, Case{270, 0, -1}, Case{0, 1, 0}, Case{45, r, r}}) {
        SCOPED_TRACE(c.heading);
        Sprite* e = thrown(4, "10,100,1,12,67", 600, 200);
        // The parried mark and the heading are written directly; a wrench could produce just one
        // heading, and this test needs five.
        set_value(*sprites_of(*e)[0], kBombSpriteParried, 1);
        set_value(*e, kNpcMaxSpeed, c.heading);
        const double x = e->exact_x;
        const double y = e->exact_y;
        tick();
        const double step = 1400 * frame_delta;
        // Compared without a tolerance: on an axis even a tiny leftover sine would shift the other
        // coordinate.
        EXPECT_EQ(e->exact_x, x + c.dx * step);
        EXPECT_EQ(e->exact_y, y + c.dy * step);
        EXPECT_EQ(value(*e, kNpcX), e->exact_x);
        EXPECT_EQ(value(*e, kNpcY), e->exact_y);
        EXPECT_EQ(count_npcs(), 1);
        set_value(*e, kNpcHealth, 0);
        tick();
        tick();
        ASSERT_EQ(count_npcs(), 0);
        destroy_effects_of_type(frames, kExplosiveTrailEffect);
        frames.process_destroy_queue();
    }
}

// The removal edges: beyond the frame's width or height by more than the
// explosive's own scaled size, or left of the frame by more than its width.
// The top is open. The frame is 4000 x 2000.
TEST_F(ExplosiveKindTest, AnExplosiveLeavingTheFrameIsRemovedWithoutABlast) {
    // x = fx + w_out x its scaled width + px, y = fy + h_out x its scaled height + py.
    struct Place {
        // A place is built from the frame's edge, a multiple of the explosive's size and a few
        // pixels, because the scaled size isn't known until set-up has run.
        const char* name;
        double fx, w_out, px, fy, h_out, py;
        bool removed;
    };
    // The limits are strict. At x = 4000 + width the explosive stays, and one pixel further it
    // goes; on the left the same holds for -width. Far above it stays at -5000, so it can come
    // down again.
    const Place places[] = {
        {"right, its width out", 4000, 1, 0, 400, 0, 0, false},
        {"right, one more", 4000, 1, 1, 400, 0, 0, true},
        {"left, its width out", 0, -1, 0, 400, 0, 0, false},
        {"left, one more", 0, -1, -1, 400, 0, 0, true},
        {"below, its height out", 600, 0, 0, 2000, 1, 0, false},
        {"below, one more", 600, 0, 0, 2000, 1, 1, true},
        {"far above", 600, 0, 0, -5000, 0, 0, false},
    };
    for (const Place& c : places) {
        SCOPED_TRACE(c.name);
        Sprite* e = explosive(1, "10,100,2");
        tick();
        const double w = e->get_scaled_width();
        const double h = e->get_scaled_height();
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        // The sprite is followed by a handle, as it may have been disposed of together with the
        // explosive when it is asked about.
        const level_frame::Followed sprite(*sprites_of(*e)[0]);
        e->set_position(c.fx + c.w_out * w + c.px, c.fy + c.h_out * h + c.py);
        tick();
        EXPECT_EQ(count_npcs(), c.removed ? 0 : 1);
        EXPECT_EQ(sprite.alive(frames), !c.removed);
        EXPECT_TRUE(emitters(7).empty());
        if (!c.removed) {
            EXPECT_EQ(value(*e, kNpcSpeed), 150) << "driven at its top speed";
            set_value(*e, kNpcHealth, 0);
            tick();
            tick();
        }
        ASSERT_EQ(count_npcs(), 0);
    }
}

// A shocker sparks once a tick while its sprite's timer reaches 8, 8 taken
// off each time, on the sprites' layer: r(61) up and left from 30 right of
// and below the shocker, its frame 68 + r(3), turned r(4) quarter turns,
// each at its top here.
TEST_F(ExplosiveKindTest, AShockerSparksEachTimeItsTimerReachesEight) {
    const EffectFrames effect_frames;
    Sprite* e = thrown(5, "10,100,0,17", 900);
    Sprite& sprite = *sprites_of(*e)[0];
    const auto sparks = [&] {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& f) {
            if (value(f, kEffectsOpacity) == 200 && value(f, kEffectsSubOpacity) == 1600) out.push_back(&f);
        });
        return out;
    };
    // Set-up and the first tick in the air must not have made a spark, or the counts below would
    // be off.
    ASSERT_TRUE(sparks().empty());
    set_value(sprite, kBombSpriteSparks, 6);
    tick();
    EXPECT_TRUE(sparks().empty()) << "7";
    EXPECT_EQ(value(sprite, kBombSpriteSparks), 7);
    set_value(sprite, kBombSpriteSparks, 15);
    random_seed = level_frame::seed_for({{61, 60}, {61, 60}, {3, 2}, {4, 3}});
    tick();
    const std::vector<Sprite*> made = sparks();
    ASSERT_EQ(made.size(), 1u) << "one a tick, even at 16";
    // 15 goes up to 16, and 8 is taken off once. The remainder is kept and not cleared, so the
    // next tick reaches 9 and sparks again, leaving 1.
    EXPECT_EQ(value(sprite, kBombSpriteSparks), 8);
    const Sprite& spark = *made[0];
    EXPECT_EQ(spark.exact_x, e->exact_x - 30);
    EXPECT_EQ(spark.exact_y, e->exact_y - 30);
    EXPECT_EQ(spark.layer->index, kLayerSprites);
    EXPECT_EQ(spark.get_frame(), 70);
    EXPECT_EQ(spark.angle, 270);
    EXPECT_EQ(spark.get_scaled_width(), 1.5f * 122) << "half as big again as an effect";
    EXPECT_EQ(spark.get_scaled_height(), 1.5f * 122);
    tick();
    EXPECT_EQ(sparks().size(), 2u) << "9 reaches 8 again";
    EXPECT_EQ(value(sprite, kBombSpriteSparks), 1);
}

// An EMP sparks each time its sprite's timer reaches 4, 4 taken off, on its
// sprite's layer: r(11) up and left from 5 right of and below the sprite,
// each at its top here.
TEST_F(ExplosiveKindTest, AnEmpSparksEachTimeItsTimerReachesFour) {
    const EffectFrames effect_frames;
    Sprite* e = thrown(4, "10,100,0,12,67", 900);
    Sprite& sprite = *sprites_of(*e)[0];
    set_value(sprite, kBombSpriteSparks, 3);  // 4 on this tick
    random_seed = level_frame::seed_for({{11, 10}, {11, 10}});
    tick();
    const Sprite* spark = first_instance_where(frames, kEffectsList, [](const Sprite& f) {
        return value(f, kEffectsOpacity) == 200 && value(f, kEffectsSubOpacity) == 1600;
    });
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(value(sprite, kBombSpriteSparks), 0);
    // The draw of 10 is taken away from 5, which gives -5 on both axes. This is measured from the
    // sprite, whereas the shocker's spark is measured from the shocker itself.
    EXPECT_EQ(spark->exact_x, sprite.exact_x - 5);
    EXPECT_EQ(spark->exact_y, sprite.exact_y - 5);
    EXPECT_EQ(spark->layer, sprite.layer);
}

TEST_F(ExplosiveKindTest, AShockerBlastsOnAFallOf140OrMore) {
    // One pixel on either side of the limit, which shows that a drop of exactly 140 counts as
    // enough.
    for (const double drop : {139.0, 140.0}) {
        SCOPED_TRACE(drop);
        Sprite* e = thrown(5, "10,100,0,17", 900);
        Sprite& sprite = *sprites_of(*e)[0];
        EXPECT_EQ(value(sprite, kBombSpriteWallProof), 1);
        // The drop is the sprite's height minus this stored start, so moving the start up gives
        // the wanted drop without a real fall.
        set_value(sprite, kBombSpriteFallStart, sprite.exact_y - drop);
        grounded(*e);
        tick();
        EXPECT_EQ(count_npcs(), drop >= 140 ? 0 : 1);
        EXPECT_EQ(emitters(7).size(), drop >= 140 ? 1u : 0u);
        // The puff comes with the blast and not with the landing, so the shorter drop must leave
        // none.
        const std::vector<Sprite*> puffs = emitters(10);
        ASSERT_EQ(puffs.size(), drop >= 140 ? 1u : 0u);
        if (drop >= 140) {
            EXPECT_EQ(puffs[0]->exact_y, 400 - 64);
            EXPECT_EQ(string(*puffs[0], kRandomsStrString), "Blue Puff");
            EXPECT_EQ(value(*puffs[0], kRandomsValue3), -90);
            EXPECT_EQ(value(*puffs[0], kRandomsValue4), 800);
            EXPECT_EQ(value(*puffs[0], kRandomsValue5), 256);
            EXPECT_EQ(value(*puffs[0], kRandomsValue6), 1.5);
        } else {
            set_value(*e, kNpcHealth, 0);
            tick();
            tick();
        }
        // Blast and puff would otherwise still be there when the next drop counts its emitters.
        each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
        frames.process_destroy_queue();
    }
}

TEST_F(ExplosiveKindTest, AShockerHurtsThePlayerEveryTickOfContactAndBlastsWhenItsFuseRunsOut) {
    give_player_a_body();
    // Made on top of the player, so the tick in the air inside thrown() already touches him and
    // the first hit exists when it returns.
    Sprite* e = thrown(5, "10,100,0,17", player->exact_x, player->exact_y);
    EXPECT_EQ(player_hits(), 1);
    Sprite* hit = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsValue3) == kHitPlayer;
    });
    ASSERT_NE(hit, nullptr);
    // The damage is the fourth token of the data string.
    EXPECT_EQ(value(*hit, kRandomsValue2), 17);
    // The first hit is cleared away, so finding one hit after the next tick proves that a new one
    // was made.
    each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
    frames.process_destroy_queue();
    tick();
    EXPECT_EQ(player_hits(), 1) << "again while they touch";
    set_value(*sprites_of(*e)[0], kChargeFuse, 0);
    tick();
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_EQ(emitters(7).size(), 1u);
}

TEST_F(ExplosiveKindTest, AnEggRisesAt750AtLeastAndBurstsAtThePlayerWhateverItsBounces) {
    give_player_a_body();
    Sprite* e = explosive(6, "10,100,0");
    tick();
    // A rise of 300 is weaker than the minimum and is raised to 750; the raised value is also
    // stored as the rebound.
    airborne(*e, -300);
    tick();
    EXPECT_EQ(value(*e, kNpcSpeed2), -750);
    EXPECT_EQ(value(*sprites_of(*e)[0], kBombSpriteRebound), -750);
    airborne(*e, 900);
    tick();
    EXPECT_EQ(value(*e, kNpcSpeed2), 900) << "falling, not rising";
    // Two thirds of the fall of 900 would be 600, below the minimum, so it too is raised to 750.
    // One of the three bounces is used up.
    grounded(*e);
    tick();
    EXPECT_EQ(count_npcs(), 1) << "bounces left";
    EXPECT_EQ(value(*sprites_of(*e)[0], kBombSpriteRebound), -750) << "a rebound of 600 raised to 750";
    EXPECT_EQ(value(*e, kNpcSpeed2), -750);
    EXPECT_EQ(value(*sprites_of(*e)[0], kBombSpriteBounces), 2);
    // The egg is moved in its position slots and on the object alike, so both agree on the
    // contact. It still has two bounces, which must not save it from bursting.
    set_value(*e, kNpcX, player->exact_x);
    set_value(*e, kNpcY, player->exact_y);
    e->set_position(player->exact_x, player->exact_y);
    tick();
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_EQ(emitters(7).size(), 1u);
}

// ---------------------------------------------------------------------------
// Skull bombs.

class SkullBombTest : public ::testing::Test, public AreaGroupFixture {
public:
    // A skull bomb is an actor of type 11 with a data string of its own: the third token is its
    // starting speed, the fourth its heading and the fifth its acceleration.
    Sprite* skull(const std::string& data, double x = 600, double y = 400) { return npc(11, 99, data, x, y); }
    Sprite& sprite(const Sprite& bomb) { return *sprites_of(bomb)[0]; }
};

TEST_F(SkullBombTest, DefaultsAndTheFirstTickOnlySetsUp) {
    const EffectFrames effect_frames;  // the sprite is seen by name
    Sprite* b = skull("");
    tick();
    EXPECT_EQ(value(*b, kNpcVariable), 0);
    EXPECT_EQ(b->exact_x, 600);
    tick();
    Sprite& s = sprite(*b);
    // Its trail half its width above its feet, just behind its sprite.
    const Sprite* trail = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kExplosiveTrailEffect));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->exact_x, b->exact_x);
    EXPECT_EQ(trail->exact_y, b->exact_y - b->get_scaled_width() / 2.0);
    EXPECT_EQ(layer_index_of(*trail), kLayerSprites);
    EXPECT_EQ(trail->get_index_in_layer() + 1, s.get_index_in_layer());
    EXPECT_TRUE(s.is_animation("Skullbomb"));
    EXPECT_EQ(value(*b, kNpcWidth), 40);
    EXPECT_EQ(value(*b, kNpcHeight), 40);
    EXPECT_EQ(value(s, kSkullSpriteTurnRate), 5);
    EXPECT_EQ(value(s, kSkullSpriteMaxSpeed), 500);
    EXPECT_EQ(value(s, kSkullSpriteAcceleration), 500);
}

TEST_F(SkullBombTest, AHomingBombTurnsTowardThePlayerAndBrakesWhenFarOff) {
    player->set_position(600, 1000);  // straight below
    // Starts at 900 a second heading 270, straight up, while the player is 600 pixels below. It
    // points directly away from its target, which is when it has to brake.
    Sprite* b = skull("0,8,900,270,500");
    tick();
    tick();
    Sprite& s = sprite(*b);
    EXPECT_EQ(value(s, kSkullSpriteBraking), 1);  // heading up, target below
    EXPECT_LT(value(s, kSkullSpriteSpeed), 900);
    const double heading = value(s, kSkullSpriteHeading);
    EXPECT_NE(heading, 270);
    // One second is enough for it to turn round, after which it no longer brakes and has passed
    // its starting height on the way down.
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(value(s, kSkullSpriteBraking), 0);
    EXPECT_GT(b->exact_y, 400);  // coming down on the player
}

TEST_F(SkullBombTest, StruckBackOnceThenBlowsUpOnASolid) {
    const EffectFrames effect_frames;  // the blast's flash frame shows
    player->set_position(600, 600);
    Sprite* b = skull("0,8,400,0,500", 600, 400);
    tick();
    tick();
    Sprite& s = sprite(*b);
    Sprite* box = wrench_box(b->exact_x, b->exact_y - 20);
    tick();
    EXPECT_EQ(value(s, kBombSpriteParried), 1);
    EXPECT_EQ(value(s, kSkullSpriteMode), -1);
    EXPECT_EQ(value(s, kSkullSpriteSpeed), 600);
    const double away = value(s, kSkullSpriteHeading);
    // The flight away from the player is nearly but not exactly vertical, since the bomb has
    // drifted right before it is struck. Hence the wide tolerance.
    EXPECT_NEAR(away, -90, 10);  // up, away from the player below
    tick();
    // Its homing ends with the parry: another tick changes neither the heading nor the speed.
    EXPECT_EQ(value(s, kSkullSpriteHeading), away);
    EXPECT_EQ(value(s, kSkullSpriteSpeed), 600);
    frames.dispose_instance(box);

    // The solid's lower edge is 80 pixels above the bomb. At 600 a second, 10 pixels a tick, the
    // bomb meets it after about 8 ticks, well within the limit of 30.
    make_solid(static_cast<int>(b->exact_x) - 100, static_cast<int>(b->exact_y) - 120, 200, 40);
    int ticks = 0;
    // Each tick on a seed whose fifth draw tops r(201): the blast's rate,
    // drawn after the exhaust puff's four.
    const std::uint32_t top = level_frame::seed_for(level_frame::draws_after(4, {{201, 200}}));
    Ears ears(frames);
    while (count_npcs() > 0 && ticks < 30) {
        Ears::clear();
        // The tick of the blast isn't known beforehand, so the seed is set again before each one.
        // The sounds are cleared in step, which leaves those of the last tick for the checks
        // below.
        random_seed = top;
        tick();
        ++ticks;
    }
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    EXPECT_EQ(level_frame::TestSoundBank::heard(54), (Heard{54, 1, -9})) << "the blast at (800 + r(201)) / 1000";
    // The blast's flash, the last of those fading at 800 (the parry made one).
    const Sprite* flash = nullptr;
    // Keeps the last match and doesn't stop at the first, because the parry's flash fades at the
    // same rate and comes earlier in the list.
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsSubOpacity) == 800) flash = &e;
    });
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->get_frame(), 12);
    EXPECT_EQ(flash->layer->index, kLayerFront);
    // The explosions fly from the flash, where the blast is heard from.
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(54), heard_from(flash->exact_x));
    std::vector<double> blast_directions;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsMoveSpeed) != 250) return;
        blast_directions.push_back(value(e, kEffectsMoveDir));
        EXPECT_TRUE(e.is_animation("Explosion 2"));
        EXPECT_EQ(e.layer->index, kLayerFront);
        EXPECT_EQ(e.exact_x, flash->exact_x);
        EXPECT_EQ(e.exact_y, flash->exact_y);
    });
    // Four explosions on the diagonals, a quarter turn apart, in the order they were made.
    EXPECT_EQ(blast_directions, (std::vector<double>{45, 135, 225, 315}));
}

// Struck back, a skull bomb flies away from the point 48 above the player's
// feet: level with that point, straight back.
TEST_F(SkullBombTest, StruckBackItFliesAwayFromAPoint48AboveThePlayersFeet) {
    player->set_position(600, 600);
    Sprite* b = skull("0,8,0,0,500", 400, 584);  // its sprite 32 higher
    tick();
    tick();
    Sprite& s = sprite(*b);
    // The point is at 600 - 48 = 552. If the bomb had already curved away from that height, the
    // heading below would not be exactly level.
    ASSERT_EQ(s.get_y(), 552) << "still level with the point";
    wrench_box(b->exact_x, b->exact_y - 20);
    tick();
    ASSERT_EQ(value(s, kBombSpriteParried), 1);
    EXPECT_EQ(value(s, kSkullSpriteHeading), -180);
}

// An exhaust puff at the tops of its draws, on a seed for each pair: it
// leaves 24 behind a bomb flying right, r(11) down and across from 5 up and
// left of there, its way 5 short of straight back plus r(11), its speed
// 400 - r(51).
TEST_F(SkullBombTest, AnExhaustPuffReachesTheTopsOfItsDraws) {
    const EffectFrames effect_frames;  // the puff is seen by name
    struct Case {
        const char* name;
        level_frame::Draws draws;
        double dx, dy, way, speed;  // -1: left free by the seed
    };
    const Case cases[] = {
        {"place", {{11, 10}, {11, 10}}, -24 - 5 + 10, -5 + 10, -1, -1},
        {"way and speed", level_frame::draws_after(2, {{11, 10}, {51, 50}}), -1, -1, -180 - 5 + 10, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* b = skull("0,8,400,0,500,2000,400", 600, 400);  // its goal straight ahead
        tick();
        Sprite& s = sprite(*b);
        // One short of being due, so the puff and its draws fall on the tick that is run with the
        // chosen seed.
        set_value(s, kSkullSpriteExhaust, 3);  // due on this tick
        // The sprite moves during the tick, so the place that the puff is measured from is taken
        // before it.
        const double x = s.exact_x;
        const double y = s.exact_y;
        random_seed = level_frame::seed_for(c.draws);
        tick();
        Sprite* puff = first_instance_where(frames, kEffectsList, [](const Sprite& p) {
            return value(p, kEffectsMoveSpeed) > 0;
        });
        ASSERT_NE(puff, nullptr);
        EXPECT_TRUE(puff->is_animation("Explosion 1"));
        if (c.dx != -1) {
            EXPECT_EQ(puff->exact_x, x + c.dx);
            EXPECT_NEAR(puff->exact_y, y + c.dy, 1e-9);
        }
        if (c.way != -1) {
            // Straight back from a bomb flying right is -180; 5 less plus the draw of 10 gives
            // -175. The speed is 400 - 50 = 350.
            EXPECT_NEAR(value(*puff, kEffectsMoveDir), c.way, 1e-9);
            EXPECT_EQ(value(*puff, kEffectsMoveSpeed), c.speed);
        }
        for (int list : {kNpcList, kChargeList, kEffectsList}) {
            // The first instance is disposed of until the list is empty. The bomb, its sprite and
            // its puffs all go, so the next case finds its own puff first.
            ObjectList& l = frames.list(list);
            while (!l.empty()) frames.dispose_instance(l.instance(1));
        }
    }
}

}  // namespace thrown_explosives_test
