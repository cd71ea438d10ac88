// The isi soldier (kind 18): its set-up and first tick with a sprite, the
// alert, the placing's removal below the room, and the fight: spots, the
// walk with its jumps and turns, the crouch, the attack choice, the burst
// and its shots, the grenade throw and the duck.
#include <cstdint>
#include <set>
#include <vector>

#include "audio/audio_manager.h"
#include "game/events/vocabulary/layers.h"
#include "tests/game/events/third_area/soldier_fixture.h"

namespace {

using soldier_test::kFloorTop;
using soldier_test::SoldierFixture;

class SoldierTest : public SoldierFixture, public ::testing::Test {};

TEST_F(SoldierTest, TheSpriteMadeAtSetUpActsFromTheNextTick) {
    Sprite* npc = soldier_npc(400, kFloorTop, "9");
    tick();
    EXPECT_EQ(value(*npc, kNpcSet), 2.0);
    EXPECT_EQ(value(*npc, kNpcHealth), 1160.0);
    EXPECT_EQ(value(*npc, kNpcHeight), 110.0);
    EXPECT_EQ(npc->get_scaled_height(), 110.0f);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "1,1,1,1,1,1,85,1,1,1,2");
    Sprite* soldier = soldier_of(*npc);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(string(*soldier, kSoldierStrPosition), "400+600");
    EXPECT_EQ(value(*soldier, kSoldierTag), 9.0);
    EXPECT_EQ(value(*soldier, kSoldierOnScreen), 0.0) << "its mode machine did not run on the set-up tick";
    npc->set_position(420.4, kFloorTop);
    set_value(*npc, kNpcX, 420.5);
    set_value(*soldier, kSoldierSpot, 100);  // no patrol roll
    tick();
    EXPECT_EQ(value(*soldier, kSoldierOnScreen), 1.0);
    EXPECT_EQ(soldier->exact_x, 421.0) << "placed on \"x\" rounded halves up";
    EXPECT_EQ(soldier->get_scaled_width(), 80.0f) << "twice its 40-pixel image, facing right";
}

TEST_F(SoldierTest, RollerMinusOneIsBeatenOnItsFirstTickWithASoldier) {
    Sprite* npc = soldier_npc(400, kFloorTop);
    set_value(*npc, kNpcRoller, kRollerWokenByShot);
    set_value(*npc, kNpcGravity, 2000);
    tick();
    EXPECT_EQ(value(*npc, kNpcHealth), 999.0);
    EXPECT_EQ(value(*npc, kNpcGravity), 1000.0);
    Sprite* soldier = soldier_of(*npc);
    ASSERT_NE(soldier, nullptr);
    EXPECT_NE(value(*soldier, kSoldierMode), kSoldierBeaten);
    tick();
    EXPECT_EQ(value(*soldier, kSoldierMode), kSoldierBeaten);
    EXPECT_EQ(value(*soldier, kSoldierDone), 1.0);
    EXPECT_EQ(global(frames, kGlobalHitPause), 8.0);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "");
    // The defeat sequence took it over in the same tick.
    EXPECT_EQ(value(*npc, kNpcStompable), 0.0);
    EXPECT_EQ(value(*npc, kNpcSpeed2), -550.0);
    EXPECT_TRUE(soldier->is_animation("Flip"));
}

// Patrolling, once its hold is over a soldier rolls r(200): 50 starts or
// stops its walk, 150 turns it, each then held 30 + r(31) ticks; any other
// roll stays and does nothing.
TEST(SoldierPatrolTest, ARollOf50StartsItsWalkAnd150TurnsItThenItHolds30To60Ticks) {
    struct Case {
        level_frame::TopDraws seed;
        double moving, direction, hold;
    };
    const Case cases[] = {
        {{"the roll's top", {{200, 199}}}, 0, 1, 0},
        {{"a walk held its longest", {{200, 50}, {31, 30}}}, 1, 1, 60},
        {{"a turn held its longest", {{200, 150}, {31, 30}}}, 0, -1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed.tops);
        SoldierFixture f;
        Sprite* npc = f.soldier_npc(400, kFloorTop);
        f.tick();
        Sprite* soldier = f.soldier_of(*npc);
        ASSERT_NE(soldier, nullptr);
        set_value(*soldier, kSoldierSpot, 0);
        random_seed = level_frame::seed_for(c.seed.draws);
        f.tick();
        EXPECT_EQ(value(*soldier, kSoldierMode), kSoldierPatrol);
        EXPECT_EQ(value(*soldier, kSoldierPhase), c.seed.draws[0].second);
        EXPECT_EQ(value(*npc, kNpcMoving), c.moving);
        EXPECT_EQ(value(*npc, kNpcDirection), c.direction);
        EXPECT_EQ(value(*soldier, kSoldierSpot), c.hold);
    }
}

TEST(SoldierAlertTest, SightNeedsFacingAStrikeAlertsEitherWayUnlessRollerIsSet) {
    struct Case {
        const char* name;
        double direction;
        double findplayer;
        double vulnerable;
        double roller;
        bool alerted;
    };
    const Case cases[] = {
        {"seen ahead", 1, kFindPlayerSeen, 1, 0, true},
        {"seen behind", -1, kFindPlayerSeen, 1, 0, false},
        {"struck from behind", -1, kFindPlayerAsked, kEnemyHurt, 0, true},
        {"struck with a roller", -1, kFindPlayerAsked, kEnemyHurt, 3, false},
        {"roller -2", -1, kFindPlayerAsked, 1, kRollerTimedOut, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFixture f;
        f.player->set_position(700, kFloorTop);
        Sprite* npc = f.soldier_npc(400, kFloorTop);
        f.tick();
        Sprite* soldier = f.soldier_of(*npc);
        ASSERT_NE(soldier, nullptr);
        set_value(*soldier, kSoldierSpot, 100);  // no patrol roll this tick
        set_value(*npc, kNpcDirection, c.direction);
        set_value(*npc, kNpcFindPlayer, c.findplayer);
        set_value(*npc, kNpcVulnerable, c.vulnerable);
        set_value(*npc, kNpcRoller, c.roller);
        f.tick();
        EXPECT_EQ(value(*soldier, kSoldierMode), c.alerted ? kSoldierSurprise : kSoldierPatrol);
        EXPECT_EQ(f.effects_of_type(kPlacedMarkEffect), c.alerted ? 1 : 0);
        if (c.roller == kRollerTimedOut) {
            EXPECT_EQ(value(*npc, kNpcRoller), 0.0);
        }
    }
}

TEST_F(SoldierTest, PlacingKeepsASoldierInTheRoomAndDropsOneFallenBelowWithoutItsDefeat) {
    Sprite* inside = soldier_npc(400, kFloorTop);
    Sprite* fallen = soldier_npc(800, kFloorTop, "9");
    tick();
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_FALSE(is_destroyed(*inside));
    EXPECT_FALSE(is_destroyed(*soldier_of(*inside)));
    Sprite* sprite = soldier_of(*fallen);
    ASSERT_NE(sprite, nullptr);
    fallen->set_position(800, frames.frame_height + 65);
    set_value(*fallen, kNpcHealth, 900);
    set_global(frames, kGlobalHitPause, 0);
    tick();
    EXPECT_TRUE(is_destroyed(*fallen));
    EXPECT_TRUE(is_destroyed(*sprite));
    EXPECT_NE(value(*sprite, kSoldierMode), kSoldierBeaten);
    EXPECT_EQ(global(frames, kGlobalHitPause), 0.0);
    EXPECT_FALSE(frames.progress().has_key("soldier+800+600+blocky+10+"));
}

// A soldier in the fight's mode, on the ground, counted on screen; sounds
// on, with the burst's and the grenade's in the bank.
class SoldierFight : public SoldierFixture {
public:
    SoldierFight() {
        frames.setup_layer(kLayerSprites, 1.0, 1.0, true, 0, 0, kSpritesLayerName);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        for (int sound : {12, 85}) sounds.add_sound(sound);
    }
    Sprite* fighter(double x, double mode) {
        Sprite* npc = soldier_npc(x, kFloorTop);
        tick();
        Sprite* s = soldier_of(*npc);
        set_value(*s, kSoldierMode, mode);
        set_value(*npc, kNpcOnScreen, 1);
        return npc;
    }
    level_frame::TestSoundBank sounds;
};
class SoldierCombatTest : public SoldierFight, public ::testing::Test {};

TEST_F(SoldierCombatTest, ASpotNearTheRoomEdgeOrOverNoFloorIsDrawnAgainOnTheNextTick) {
    // First no floor under any spot (only under the soldier), then a floor
    // reaching past the room's left edge with the player 30 pixels inside
    // it: only the room's margin refuses the spots left of the player.
    floor->set_position(0, 5000);
    Sprite* ledge = make_solid(0, static_cast<int>(kFloorTop), 100, 100);
    player->set_position(640, kFloorTop);
    Sprite* npc = fighter(50, kSoldierReposition);
    Sprite* s = soldier_of(*npc);
    for (int t = 0; t < 5; ++t) {
        step();
        EXPECT_EQ(value(*s, kSoldierSpot), kSoldierNoSpot);
        EXPECT_EQ(npc->exact_x, 50.0) << "the probe puts the NPC back";
        EXPECT_EQ(npc->exact_y, kFloorTop);
        EXPECT_EQ(npc->get_scaled_height(), 110.0f);
    }
    ledge->set_position(-1000, static_cast<int>(kFloorTop));
    ledge->set_width(2000);
    player->set_position(30, kFloorTop);
    for (int t = 0; t < 40 && value(*s, kSoldierSpot) <= 0; ++t) step();
    const double spot = value(*s, kSoldierSpot);
    EXPECT_GE(spot, 30.0 + 160) << "right of the player";
    EXPECT_LT(spot, 30.0 + 480);
    EXPECT_EQ(value(*npc, kNpcDirection), 1.0);
}

// Over the floor, a spot is drawn its side r(2), 0 the left, then its
// distance from the player 160 + r(320).
TEST(SoldierSpotTest, ASpotIsDrawn160To479PixelsToOneSideOfThePlayer) {
    struct Case {
        int side, drawn;
        double spot;
    };
    for (const Case& c : {Case{0, 319, 1200 - 479}, Case{1, 0, 1200 + 160}}) {
        SCOPED_TRACE(c.drawn);
        SoldierFight f;
        f.player->set_position(1200, kFloorTop);
        Sprite* npc = f.fighter(1000, kSoldierReposition);
        random_seed = level_frame::seed_for({{2, c.side}, {320, c.drawn}});
        f.step();
        EXPECT_EQ(value(*f.soldier_of(*npc), kSoldierSpot), c.spot);
    }
}

TEST_F(SoldierCombatTest, ABurstAlwaysFiresFifteenShots) {
    player->set_position(900, kFloorTop);
    Sprite* npc = fighter(400, kSoldierShoot);
    Sprite* s = soldier_of(*npc);
    int ticks = 0;
    std::set<int> aiming;          // the frames shown while it aims
    std::vector<int> shot_ticks;   // the ticks a shot went on
    std::vector<int> shot_frames;  // and the frame each of them showed
    while (value(*s, kSoldierMode) == kSoldierShoot && ticks < 600) {
        const int shots = effects_of_type(32);
        step();
        ++ticks;
        const double phase = value(*s, kSoldierPhase);
        if (phase >= 3 && phase < 50) aiming.insert(s->get_frame());
        if (effects_of_type(32) == shots) continue;
        shot_ticks.push_back(ticks);
        shot_frames.push_back(s->get_frame());
    }
    EXPECT_EQ(value(*s, kSoldierMode), kSoldierReposition);
    EXPECT_EQ(effects_of_type(32), 15);
    EXPECT_EQ(aiming, (std::set<int>{3})) << "held on its aim frame";
    // Each recoil puts it back on its aim frame, one before the fire frame:
    // a shot every third tick, the last one recoiling (frame 5) at once.
    std::vector<int> gaps;
    for (std::size_t i = 1; i < shot_ticks.size(); ++i) gaps.push_back(shot_ticks[i] - shot_ticks[i - 1]);
    EXPECT_EQ(gaps, std::vector<int>(14, 3));
    std::vector<int> recoils(14, 4);
    recoils.push_back(5);
    EXPECT_EQ(shot_frames, recoils);
    EXPECT_EQ(effects_of_type(kPlacedMarkEffect), 1) << "the alert mark on its first tick";
}

TEST_F(SoldierCombatTest, AHeldShooterKeepsItsFrameAndStartsItsBurstOnRelease) {
    Sprite* npc = fighter(400, kSoldierShoot);
    Sprite* s = soldier_of(*npc);
    set_value(*s, kSoldierPhase, 20);
    s->set_animation("Shoot");
    s->force_frame(2);
    s->resume_animation();
    set_value(*npc, kNpcStompable, 2);
    tick();
    EXPECT_EQ(s->get_frame(), 2);
    EXPECT_NE(s->sprite_flags & Sprite::kStopped, 0u) << "held";
    EXPECT_EQ(value(*s, kSoldierHeld), 1.0);
    EXPECT_EQ(value(*s, kSoldierPhase), 110.0);
    set_value(*npc, kNpcStompable, kStompableYes);
    tick();
    EXPECT_EQ(value(*s, kSoldierHeld), 0.0);
    EXPECT_EQ(s->sprite_flags & Sprite::kStopped, 0u) << "resumed from that frame";
    EXPECT_EQ(s->get_frame(), 2);
}

TEST_F(SoldierCombatTest, OnlyTheFirstOfTwoSoldiersAtTheGrenadeFrameOnConsecutiveTicksThrows) {
    for (bool same_tick : {false, true}) {
        SCOPED_TRACE(same_tick);
        SoldierFixture f;
        Sprite* npcs[2];
        for (int i = 0; i < 2; ++i) {
            npcs[i] = f.soldier_npc(400 + 200 * i, kFloorTop);
        }
        f.tick();
        Sprite* sprites[2];
        for (int i = 0; i < 2; ++i) {
            sprites[i] = f.soldier_of(*npcs[i]);
            set_value(*sprites[i], kSoldierMode, kSoldierThrow);
            set_value(*sprites[i], kSoldierPhase, 1);
            sprites[i]->set_animation("Throw");
            sprites[i]->force_frame(1);
        }
        sprites[0]->force_frame(6);
        if (same_tick) sprites[1]->force_frame(6);
        f.tick();
        sprites[0]->force_frame(7);
        sprites[1]->force_frame(6);
        f.tick();
        EXPECT_EQ(f.effects_of_type(33), same_tick ? 2 : 1);
    }
}

// Walking to its spot (here beyond the view's grown edge, so that an attack
// choice waits): reaching or passing it ends the walk there when it sees
// the player, else a new spot is drawn; at the spot, seen and counted on
// screen, it turns to the player and goes to the attack choice.
TEST(SoldierFightTest, ReachingItsSpotItWaitsThereOnlyWhileItSeesThePlayerAndChoosesWhenOnScreen) {
    struct Case {
        const char* name;
        double direction, spot;
        bool sees;
        double on_screen;
        double spot_after, mode_after, moving_after;
    };
    const Case cases[] = {
        {"short of its spot", 1, 1600, true, 1, 1600, kSoldierReposition, 1},
        {"at its spot, unseen", 1, 1500, false, 1, kSoldierNoSpot, kSoldierReposition, 1},
        {"at its spot, seen, not on screen", 1, 1500, true, 0, kSoldierAtSpot, kSoldierReposition, 1},
        {"past its spot leftwards, seen, on screen", -1, 1550, true, 1, kSoldierNoSpot, kSoldierAttackChoice, 0},
        {"short of its spot leftwards", -1, 1450, true, 1, 1450, kSoldierReposition, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFight f;
        Sprite* npc = f.fighter(1500, kSoldierReposition);
        Sprite* s = f.soldier_of(*npc);
        set_value(*s, kSoldierSpot, c.spot);
        set_value(*npc, kNpcDirection, c.direction);
        set_value(*npc, kNpcFindPlayer, c.sees ? kFindPlayerSeen : kFindPlayerAsked);
        set_value(*npc, kNpcOnScreen, c.on_screen);
        f.tick();
        EXPECT_EQ(value(*s, kSoldierSpot), c.spot_after);
        EXPECT_EQ(value(*s, kSoldierMode), c.mode_after);
        EXPECT_EQ(value(*npc, kNpcMoving), c.moving_after);
        EXPECT_EQ(value(*npc, kNpcMaxSpeed), 400.0);
        if (c.mode_after == kSoldierAttackChoice) {
            EXPECT_EQ(value(*npc, kNpcDirection), 1.0) << "turned to the player";
        }
    }
}

// A wall ends the walk when it sees the player; on the ground it jumps at
// the wall when it faces the player and turns when it does not; a player
// close ahead and level makes it jump too.
TEST(SoldierFightTest, AtAWallOrAPlayerCloseAheadItJumpsWhenFacingThePlayerAndTurnsWhenNot) {
    struct Case {
        const char* name;
        double direction;
        bool wall, sees;
        double player_dx, player_dy, air;
        bool ends_walk;
        double speed2, direction_after;
    };
    const Case cases[] = {
        {"wall, seen, facing", 1, true, true, 800, 0, 0, true, -800, 1},
        {"wall, seen, facing away", -1, true, true, 800, 0, 0, true, 0, 1},
        {"wall, unseen, facing", 1, true, false, 800, 0, 0, false, -800, 1},
        {"player close ahead", 1, false, true, 150, 0, 0, false, -800, 1},
        {"player close behind", -1, false, true, 150, 0, 0, false, 0, -1},
        {"player 71 higher", 1, false, true, 150, -71, 0, false, 0, 1},
        {"player close ahead, in the air", 1, false, true, 150, 0, 1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFight f;
        Sprite* npc = f.fighter(1500, kSoldierReposition);
        Sprite* s = f.soldier_of(*npc);
        const double spot = 1500 + 500 * c.direction;  // ahead of it
        set_value(*s, kSoldierSpot, spot);
        f.player->set_position(1500 + c.player_dx, kFloorTop + c.player_dy);
        set_value(*npc, kNpcDirection, c.direction);
        set_value(*npc, kNpcColliding, c.wall ? 1 : 0);
        set_value(*npc, kNpcFindPlayer, c.sees ? kFindPlayerSeen : kFindPlayerAsked);
        set_value(*npc, kNpcAir, c.air);
        set_value(*npc, kNpcOnScreen, 0);
        f.tick();
        EXPECT_EQ(value(*s, kSoldierSpot), c.ends_walk ? kSoldierAtSpot : spot);
        EXPECT_EQ(value(*npc, kNpcSpeed2), c.speed2);
        EXPECT_EQ(value(*npc, kNpcDirection), c.direction_after);
    }
}

// Crouched, its hit box is 40 high and hidden; the crouch holds frame 2,
// a strike from 20 on or the timer at 80 stands it up (100, frame 3 on),
// frame 5 or 130 ends it.
TEST(SoldierFightTest, ACrouchHoldsFrameTwoUntilAStrikeOrTheTimerStandsItUp) {
    struct Case {
        const char* name;
        double crouch;
        int frame;
        bool struck;
        double crouch_after;
        int frame_after;  // while still crouched
    };
    const Case cases[] = {
        {"crouching", 50, 4, false, 51, 2},
        {"struck before 20", 18, 2, true, 19, 2},
        {"struck from 20", 19, 2, true, 100, 3},
        {"at 80", 79, 2, false, 100, 3},
        {"standing up", 100, 4, false, 101, 4},
        {"stood up at frame 5", 110, 5, false, 0, 0},
        {"at 130", 129, 4, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFight f;
        Sprite* npc = f.fighter(400, kSoldierReposition);
        Sprite* s = f.soldier_of(*npc);
        set_value(*s, kSoldierSpot, kSoldierAtSpot);  // waiting, unseen: no walk
        set_value(*s, kSoldierCrouch, c.crouch);
        set_value(*s, kSoldierDuckRoll, 1);
        s->set_animation("Crouch");
        s->force_frame(c.frame);
        set_value(*npc, kNpcVulnerable, c.struck ? kEnemyHurt : 1);
        set_value(*npc, kNpcMoving, 1);
        f.tick();
        EXPECT_DOUBLE_EQ(value(*s, kSoldierCrouch), c.crouch_after);
        if (c.crouch_after == 0) {
            EXPECT_EQ(value(*s, kSoldierDuckRoll), 0.0);
            EXPECT_EQ(value(*npc, kNpcHeight), 110.0) << "standing again in the same tick";
            EXPECT_EQ(value(*npc, kNpcSeeMe), 1.0);
        } else {
            EXPECT_EQ(value(*npc, kNpcHeight), 40.0);
            EXPECT_EQ(npc->get_scaled_height(), 40.0f);
            EXPECT_EQ(value(*npc, kNpcSeeMe), 0.0);
            EXPECT_EQ(value(*npc, kNpcMoving), 0.0);
            EXPECT_TRUE(s->is_animation("Crouch"));
            EXPECT_EQ(s->get_frame(), c.frame_after);
        }
    }
}

// On the ground and on screen it draws its attack: 4 shoots, 5 throws.
TEST(SoldierFightTest, TheAttackChoiceWaitsInTheAirAndOffScreen) {
    struct Case {
        const char* name;
        double x, air;
        int draw;
        double mode;
    };
    const Case cases[] = {
        {"draws the burst", 400, 0, 0, kSoldierShoot},
        {"draws the throw", 400, 0, 1, kSoldierThrow},
        {"in the air", 400, 1, 1, kSoldierAttackChoice},
        {"off screen", 1500, 0, 1, kSoldierAttackChoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFight f;
        Sprite* npc = f.fighter(c.x, kSoldierAttackChoice);
        set_value(*npc, kNpcAir, c.air);
        random_seed = level_frame::seed_for({{2, c.draw}});
        f.tick();
        EXPECT_EQ(value(*f.soldier_of(*npc), kSoldierMode), c.mode);
    }
}

// Each shot of the burst: a sound on channel 49, a bullet ahead of the
// muzzle flying its way at 1800, and a puff drawn speed then angle.
TEST(SoldierFightTest, EachShotSendsABulletItsWayWithAPuffAtTheMuzzle) {
    for (double direction : {1.0, -1.0}) {
        SCOPED_TRACE(direction);
        SoldierFight f;
        Sprite* npc = f.fighter(400, kSoldierShoot);
        Sprite* s = f.soldier_of(*npc);
        set_value(*npc, kNpcDirection, direction);
        f.tick();  // its sprite drawn that way
        set_value(*s, kSoldierPhase, 110);
        s->set_animation("Shoot");
        s->force_frame(4);
        const double x0 = s->exact_x;
        const double y0 = s->exact_y;
        // From a seed at the tops of the puff's speed r(51) and way r(45).
        const std::uint32_t seed = level_frame::seed_for({{51, 50}, {45, 44}});
        random_seed = seed;
        const int speed = 50 + random(51);
        const int angle = random(45) - (direction == 1 ? 22 : 202);
        random_seed = seed;
        f.tick();
        EXPECT_EQ(value(*s, kSoldierPhase), 111.0);
        EXPECT_EQ(value(*s, kSoldierFired), 1.0);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(85), 49 - 1) << "channel 49 counted from 1";
        EXPECT_EQ(level_frame::TestSoundBank::heard(85), (level_frame::TestSoundBank::Heard{85, 1.2, 3}));
        EXPECT_EQ(AudioManager::channels[49 - 1].pan, sound_pan(f.frames, x0)) << "from the soldier";
        const auto bullets = f.live_instances(kEffectsList, value_equals(kEffectsType, 32));
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_EQ(bullets[0]->exact_x, x0 + 86 * direction);
        EXPECT_EQ(bullets[0]->exact_y, y0 - 78);
        EXPECT_EQ(value(*bullets[0], kEffectsMoveDir), direction == 1 ? 0.0 : 180.0);
        EXPECT_EQ(value(*bullets[0], kEffectsMoveSpeed), 1800.0);
        const auto puffs = f.live_instances(kEffectsList, value_equals(kEffectsType, 0));
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->exact_x, x0 + 64 * direction);
        EXPECT_EQ(puffs[0]->exact_y, y0 - 78);
        EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), angle);
        EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), speed);
    }
}

// The throw waits on screen, hops 500 to 699 up, throws at frame 6, runs
// its recovery from frame 11 and goes back to a new spot at 80; one off
// screen at the grenade frame goes back at once.
TEST_F(SoldierCombatTest, TheThrowHopsThrowsAtFrameSixAndRecoversUntil80) {
    Sprite* npc = fighter(1500, kSoldierThrow);
    Sprite* s = soldier_of(*npc);
    tick();
    EXPECT_EQ(value(*s, kSoldierPhase), 0.0) << "waits off screen";
    EXPECT_FALSE(s->is_animation("Throw"));

    npc->set_position(400, kFloorTop);
    set_value(*npc, kNpcX, 400);
    random_seed = level_frame::seed_for({{200, 199}});
    tick();
    EXPECT_TRUE(s->is_animation("Throw"));
    EXPECT_EQ(value(*s, kSoldierPhase), 1.0);
    EXPECT_EQ(value(*npc, kNpcSpeed2), -699.0) << "the hop at the top of its draw";
    tick();
    EXPECT_EQ(value(*s, kSoldierPhase), 1.0) << "does not run while it throws";

    set_value(*npc, kNpcDirection, -1);
    s->force_frame(6);
    tick();
    const auto grenades = live_instances(kEffectsList, value_equals(kEffectsType, 33));
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_EQ(grenades[0]->exact_x, 400.0 - 64);
    EXPECT_EQ(grenades[0]->exact_y, kFloorTop - 48);
    EXPECT_EQ(value(*grenades[0], kEffectsMoveDir), -450.0);
    EXPECT_EQ(value(*grenades[0], kEffectsVariable), 900.0);
    EXPECT_EQ(value(*grenades[0], kEffectsVariable2), 5.0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(12), (level_frame::TestSoundBank::Heard{12, 0.8, 1}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(12), sound_pan(frames, 400)) << "from the NPC";
    EXPECT_EQ(value(*s, kSoldierMode), kSoldierThrow) << "on screen it stays for its recovery";

    s->force_frame(11);
    tick();
    EXPECT_TRUE(s->is_animation("Default"));
    EXPECT_EQ(s->speed, 18.0f);
    EXPECT_EQ(value(*s, kSoldierPhase), 2.0);
    tick();
    EXPECT_EQ(value(*s, kSoldierPhase), 3.0) << "runs from 2";
    set_value(*s, kSoldierPhase, 79);
    tick();
    EXPECT_EQ(value(*s, kSoldierMode), kSoldierReposition);
    EXPECT_EQ(value(*s, kSoldierPhase), 0.0);
    EXPECT_EQ(value(*npc, kNpcDirection), 1.0) << "turned to the player";
}

TEST_F(SoldierCombatTest, OneOffScreenAtTheGrenadeFrameStillThrowsAndGoesBackAtOnce) {
    Sprite* npc = fighter(1500, kSoldierThrow);
    Sprite* s = soldier_of(*npc);
    set_value(*s, kSoldierPhase, 1);
    s->set_animation("Throw");
    s->force_frame(6);
    set_value(*npc, kNpcDirection, -1);
    tick();
    EXPECT_EQ(count(kEffectsList, value_equals(kEffectsType, 33)), 1);
    EXPECT_EQ(value(*s, kSoldierMode), kSoldierReposition);
    EXPECT_EQ(value(*s, kSoldierPhase), 0.0);
    EXPECT_EQ(value(*s, kSoldierSpot), kSoldierNoSpot);
    EXPECT_TRUE(s->is_animation("Default"));
    EXPECT_EQ(value(*npc, kNpcDirection), 1.0);
}

// The duck roll r(2), drawn once a second, must come out 1: a row with a
// roll of its own draws it in the tick from a seed, the others hold it at 1.
TEST(SoldierDuckTest, DuckingNeedsTheExactYAndAnAimedShotWithinReach) {
    constexpr int kHeld = -1;
    struct Case {
        const char* name;
        double npc_y;
        double shot_x;
        double shot_kind;
        bool ducks;
        int roll = kHeld;
    };
    const Case cases[] = {
        {"level, close", kFloorTop, 600, kAimedShot, true},
        {"half a pixel lower", kFloorTop + 0.5, 600, kAimedShot, false},
        {"beyond reach", kFloorTop, 800, kAimedShot, false},
        {"another kind", kFloorTop, 600, kChargedShot, false},
        {"rolled 1, the top", kFloorTop, 600, kAimedShot, true, 1},
        {"rolled 0", kFloorTop, 600, kAimedShot, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierFixture f;
        f.player->set_position(1400, kFloorTop);
        Sprite* npc = f.soldier_npc(400, kFloorTop);
        f.tick();
        Sprite* s = f.soldier_of(*npc);
        set_value(*s, kSoldierMode, kSoldierReposition);
        set_value(*s, kSoldierSpot, 1000);
        set_value(*s, kSoldierDuckRoll, 1);
        // Held: the second not yet up; rolled: up, and the seed draws the roll.
        f.frames.every_timers[static_cast<std::size_t>(LevelTimer::kSoldierDuckRoll)] =
            f.frames.frame_time - (c.roll == kHeld ? 0 : 1);
        npc->set_position(400, c.npc_y);
        f.player->set_position(1400, kFloorTop);
        Sprite* shot = f.add(create_object_142(static_cast<int>(c.shot_x), 545), 2);
        set_value(*shot, kObject142Type, c.shot_kind);
        if (c.roll != kHeld) random_seed = level_frame::seed_for({{2, c.roll}});
        f.tick();
        EXPECT_EQ(value(*s, kSoldierCrouch) > 0, c.ducks);
        EXPECT_EQ(value(*npc, kNpcHeight), c.ducks ? 40.0 : 110.0);
    }
}

// Three soldiers at once, each step finding each NPC's own soldier: the
// hurt one's alone shakes red, the one whose health falls below 1000 alone
// is beaten and flips, each is placed on its own NPC, and the one whose NPC
// fell out of the room alone goes with it.
TEST_F(SoldierTest, EachStepActsOnEachNpcsOwnSoldier) {
    const std::vector<Sprite*> npcs = {soldier_npc(400, kFloorTop), soldier_npc(800, kFloorTop),
                                       soldier_npc(1200, kFloorTop), soldier_npc(1600, kFloorTop)};
    tick();
    std::vector<Sprite*> soldiers;
    for (Sprite* n : npcs) {
        soldiers.push_back(soldier_of(*n));
        ASSERT_NE(soldiers.back(), nullptr);
    }
    set_value(*npcs[1], kNpcVulnerable, kEnemyHurt);
    set_value(*npcs[2], kNpcHealth, 900);
    npcs[3]->set_position(1600, frames.frame_height + 65);
    tick();
    const double shake[] = {0, kBodyShake, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(is_destroyed(*soldiers[i]));
        EXPECT_EQ(value(*soldiers[i], kSoldierMode) == kSoldierBeaten, i == 2);
        EXPECT_EQ(soldiers[i]->is_animation("Flip"), i == 2);
        // The beaten one is placed before its defeat's slide moves its NPC.
        const double x = i == 2 ? 1200 : round_half_up(value(*npcs[i], kNpcX));
        EXPECT_NEAR(soldiers[i]->exact_x, x, shake[i]);
        EXPECT_EQ(soldiers[i]->blend_color.g, i == 1 ? 0 : 255) << "red only in its NPC's hurt window";
    }
    EXPECT_TRUE(is_destroyed(*soldiers[3]));
    EXPECT_TRUE(is_destroyed(*npcs[3]));
}

}  // namespace
