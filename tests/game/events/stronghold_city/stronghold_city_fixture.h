#pragma once
// The concern's tests on the scene fixture (the Level layers by name, the
// player, its sprite, the camera, the reference object): the black boss's
// sprites with still animations of every pose the fight names (and the
// phase enemy's body and the arena's tiles), the boss and
// its minions as NPCs, ground blocks, and the fight's Level flag on.
// Sounds are panned (the pan divisor 1), so that a test reads with
// TestSoundBank::pans() where each is heard from: sound_pan of its x.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object77.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/level/routines.h"
#include "game/events/stronghold_city/black_fight.h"
#include "game/events/stronghold_city/stronghold_city.h"

namespace stronghold_city_test {

// Every pose of the boss sprite, 12 frames each that stand still.
inline constexpr int kPoseFrames = 12;
// The phase enemy's poses run longer.
inline constexpr int kPhaseBodyFrames = 20;

class StrongholdCityFixture : public cutscene_test::SceneFixture {
public:
    StrongholdCityFixture() {
        level_frame::install_test_content({
            {kBlack2List, level_frame::still_animations({"Default", "Leap", "Land", "Leap Run", "Slamdunk", "Punch",
                                                         "Throw", "Shoot", "Anger", "Stills", "Walk"},
                                                        kPoseFrames)},
            {kNpcList, level_frame::still_animations({"Default"}, 1)},
            {kEffectsList, level_frame::still_animations({"Default", "Default2", "Explosion 1", "Explosion 2", "Smoke 2",
                                                          "Handlebomb"},
                                                         130)},  // each frame a string names shows
            {kShieldBossBackingList,
             level_frame::still_animations({"Default", "Walk", "Thump", "Turn", "Confused", "Hurt", "Shoot", "Shoot Spin"},
                                           kPhaseBodyFrames)},
            {kTileList, level_frame::still_animations({"4", "a"}, 70)},
        });
        give_player_animations({"Default", "Grabbed", "Stills", "Flip", "Idle"});
        player_sprite->set_animation("Default");
        working(frames).insert(kBaseFxVolume, 0);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPanDivisor, 1);
        set_flag(frames, LevelFlag::kConcernPhaseEnemy, false);
        set_flag(frames, LevelFlag::kConcernBlackFight, true);
        frames.loop_count = 10;
    }
    ~StrongholdCityFixture() { level_frame::install_test_content(); }

    // An N_Black2 sprite at (x, y) showing "Default".
    Sprite* sprite(int x = 1200, int y = 600) {
        Sprite* s = make(kBlack2List, x, y, kLayerSprites);
        s->set_animation("Default");
        return s;
    }
    // An NPC of that type at (x, y), with its "x" and "y" written.
    Sprite* npc(double type, double x, double y, double health = 100) {
        Sprite* n = make(kNpcList, static_cast<int>(x), static_cast<int>(y), kLayerCollisions);
        set_value(*n, kNpcType, type);
        set_value(*n, kNpcX, x);
        set_value(*n, kNpcY, y);
        set_value(*n, kNpcHealth, health);
        set_value(*n, kNpcMaxHealth, 1500);
        set_value(*n, kNpcDirection, 1);
        return n;
    }
    Sprite* boss(double x = 1200, double y = 600, double health = 1500) { return npc(kBlackBossNpc, x, y, health); }
    // A new enemy of each of the concern's four kinds, waiting for its
    // group's set-up ("set" 1): rusher, shooter, thrower, grenadier.
    std::vector<Sprite*> enemy_of_each_kind() {
        std::vector<Sprite*> enemies;
        double id = 900;
        double x = 400;
        for (double type : {kConcernRusherNpc, kConcernShooterNpc, kConcernThrowerNpc, kConcernGrenadierNpc}) {
            Sprite* e = npc(type, x, 600);
            x += 100;
            set_value(*e, kNpcSet, 1);
            set_value(*e, kNpcId, ++id);
            enemies.push_back(e);
        }
        return enemies;
    }
    // A solid ground block with its top-left corner at (x, y).
    Sprite* ground(int x, int y, float w, float h) {
        Sprite* block = make(89, x, y, kLayerCollisions);
        block->set_width(w);
        block->set_height(h);
        return block;
    }
    // The working keys of a fight in its stage, as its start and the stage leave them.
    void fight_keys() {
        const Store w = working(frames);
        for (StoreKey k : {kBlackGoX, kBlackGoY, kBlackWasX, kBlackWasY, kBlackLerp, kBlackGo, kBlackGoSpeed,
                           kBlackMode, kBlackCount, kBlackRunThing, kBlackDontBehave, kBlackIdle, kBlackSpecialPick,
                           kBlackGrabs}) {
            w.insert(k, 0);
        }
        w.insert(kBlackStart, 40);
        w.insert(kBlackStage, 1);
        w.insert(kBlackBehave, 0);
    }
    double key(StoreKey k) { return working(frames).number(k); }
    void set_key(StoreKey k, double x) {
        working(frames).insert(k, x);
        working(frames).set(k, x);
    }
    // The next tick: its number and time, what the last one made joins its
    // lists, what it destroyed leaves them.
    void next_tick() {
        ++frames.loop_count;
        frames.frame_time += frame_delta;
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    // The NPC selection narrowed to the boss, as the move runner hands it
    // to the attacks.
    void run_attacks() {
        narrow(frames, kNpcList, is_black_boss, [&] { run_black_attacks(frames); });
    }
    int count(int list) { return frames.list(list).instance_count(); }
};

}  // namespace stronghold_city_test
