#include <gtest/gtest.h>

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
    Sprite* explosive(double kind, const std::string& data, double x = 600, double y = 400) {
        return npc(9, kind, data, x, y);
    }
    // In the air at a fall speed, then on the ground.
    static void airborne(Sprite& e, double speed2) {
        set_value(e, kNpcAir, 1);
        set_value(e, kNpcSpeed2, speed2);
    }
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
    EXPECT_EQ(value(sprite, kBombSpriteBounces), 2);
    tick();
    EXPECT_EQ(value(*e, kNpcSpeed), 150);
    EXPECT_EQ(value(sprite, kBombSpriteUnseen), 0);
}

struct ReboundCase {
    const char* name;
    int second_lands_on;  // the tick the second explosive lands on; the first lands on tick 3
    double second_speed2_after;
    double second_bounces_after;
};

TEST_F(ThrownExplosiveTest, LandingsShareOneOnceGuardForTheirRebound) {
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
    EXPECT_EQ(value(*sprites_of(*e)[0], kBombSpriteBounces), 0);
}

TEST_F(ThrownExplosiveTest, AZeroBounceDefaultKindBlastsOnLandingWithItsDataTokens) {
    Sprite* e = explosive(0, "10,100,0");
    tick();
    EXPECT_EQ(count_effects(20), 1);  // its trail
    airborne(*e, 900);
    tick();
    grounded(*e);
    tick();
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_TRUE(sprites_of(*e).empty() || is_destroyed(*sprites_of(*e)[0]));
    Sprite* blast = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 7;
    });
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(value(*blast, kRandomsValue5), 10);
    EXPECT_EQ(value(*blast, kRandomsValue6), 100);
}

TEST_F(ThrownExplosiveTest, OrphanSpritesGoOnTheSecondTickButOnlyWhileAnyExplosiveExists) {
    Sprite* orphan = add(create_object_100(100, 100), 2);
    set_value(*orphan, kBombSpriteOwner, 999);
    const level_frame::Followed followed(*orphan);
    tick();
    tick();
    EXPECT_TRUE(followed.alive(frames));  // no explosive: the root does not run

    explosive(1, "10,100,0");
    tick();
    EXPECT_TRUE(followed.alive(frames));
    tick();
    EXPECT_FALSE(followed.alive(frames));
}

TEST_F(ThrownExplosiveTest, AWrenchParriesTheDefaultKindOnceAndDestroysItsTrail) {
    Sprite* e = explosive(0, "10,100,2");
    set_value(*e, kNpcMaxSpeed, 300);
    tick();
    airborne(*e, 300);
    tick();
    Sprite& sprite = *sprites_of(*e)[0];
    wrench_box(sprite.exact_x, sprite.exact_y);
    tick();
    EXPECT_EQ(value(sprite, kBombSpriteParried), 1);
    EXPECT_EQ(value(*e, kNpcDirection), -1);
    EXPECT_EQ(value(*e, kNpcSpeed2), -300);
    EXPECT_EQ(value(*e, kNpcMaxSpeed), 250);
    EXPECT_EQ(count_effects(20), 0);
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
        if (c.npcs_after == 2) {
            EXPECT_EQ(value(*bomb, kNpcSpeed), 0);
            EXPECT_EQ(value(*bomb, kNpcMaxSpeed), 0);
        }
        frames.dispose_instance(boulder);
        frames.dispose_instance(walker);
        if (c.npcs_after == 2) frames.dispose_instance(bomb);
        each_instance(frames, kChargeList, [](Sprite& s) { s.destroy(); });
        frames.process_destroy_queue();
    }
}

// The electric size factor of an electrified bomb is its level (1 to 3),
// never a scratch value some other routine left behind.
TEST_F(ThrownExplosiveTest, AnElectrifiedBombsFieldAndBurstFollowItsLevel) {
    progress(frames).table().insert_double("electrifying", 1);
    FrameObject* launcher = add(create_object_by_id(141, 0, 0), 2);
    set_value(*launcher, kOverlayCharge, 1000);
    set_global(frames, kGlobalScratch7, -3);
    Sprite* e = explosive(2, "0,40,100,3");  // a fuse of 3 ticks
    tick();
    Sprite& sprite = *sprites_of(*e)[0];
    EXPECT_EQ(value(sprite, kBombSpriteElectric), 1);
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
    EXPECT_EQ(ticks, 3);
    Sprite* blast = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 7;
    });
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(value(*blast, kRandomsValue12), 1);
    EXPECT_EQ(blast->get_scaled_width(), 48);
    Sprite* burst = first_instance_where(frames, kEffectsList, [](const Sprite& b) {
        return value(b, kEffectsResize) != 0;
    });
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(value(*burst, kEffectsResize), 2000);
}

// ---------------------------------------------------------------------------
// Skull bombs.

class SkullBombTest : public ::testing::Test, public AreaGroupFixture {
public:
    Sprite* skull(const std::string& data, double x = 600, double y = 400) { return npc(11, 99, data, x, y); }
    Sprite& sprite(const Sprite& bomb) { return *sprites_of(bomb)[0]; }
};

TEST_F(SkullBombTest, DefaultsAndTheFirstTickOnlySetsUp) {
    Sprite* b = skull("");
    tick();
    EXPECT_EQ(value(*b, kNpcVariable), 0);
    EXPECT_EQ(b->exact_x, 600);
    tick();
    Sprite& s = sprite(*b);
    EXPECT_EQ(value(s, kSkullSpriteTurnRate), 5);
    EXPECT_EQ(value(s, kSkullSpriteMaxSpeed), 500);
    EXPECT_EQ(value(s, kSkullSpriteAcceleration), 500);
}

TEST_F(SkullBombTest, AHomingBombTurnsTowardThePlayerAndBrakesWhenFarOff) {
    player->set_position(600, 1000);  // straight below
    Sprite* b = skull("0,8,900,270,500");
    tick();
    tick();
    Sprite& s = sprite(*b);
    EXPECT_EQ(value(s, kSkullSpriteBraking), 1);  // heading up, target below
    EXPECT_LT(value(s, kSkullSpriteSpeed), 900);
    const double heading = value(s, kSkullSpriteHeading);
    EXPECT_NE(heading, 270);
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(value(s, kSkullSpriteBraking), 0);
    EXPECT_GT(b->exact_y, 400);  // coming down on the player
}

TEST_F(SkullBombTest, StruckBackOnceThenBlowsUpOnASolid) {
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
    EXPECT_NEAR(away, -90, 10);  // up, away from the player below
    tick();
    EXPECT_EQ(value(s, kSkullSpriteHeading), away);
    EXPECT_EQ(value(s, kSkullSpriteSpeed), 600);
    frames.dispose_instance(box);

    make_solid(static_cast<int>(b->exact_x) - 100, static_cast<int>(b->exact_y) - 120, 200, 40);
    int ticks = 0;
    while (count_npcs() > 0 && ticks < 30) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(count_npcs(), 0);
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    std::vector<double> blast_directions;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsMoveSpeed) == 250) blast_directions.push_back(value(e, kEffectsMoveDir));
    });
    EXPECT_EQ(blast_directions, (std::vector<double>{45, 135, 225, 315}));
}

}  // namespace thrown_explosives_test
