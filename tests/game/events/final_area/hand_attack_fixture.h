#pragma once
// The final battle's body animations on frame "Level": the battle's keys as
// its set-up leaves them, the head, part 18 and the two main hands, and a
// tick of the animations alone.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "tests/game/events/final_area/starworm_fixture.h"

namespace starworm_fixture {

constexpr double kCentre = 1280;
constexpr double kCentreY = 912;
constexpr double kFloor = 1328;

// The battle's keys as its set-up leaves them, the head, part 18 and the
// two main hands (right 13, left 15); the body animations run by their
// group, without the rig, so parts stay where a test puts them.
class HandAttackTest : public StarwormFixture {
protected:
    HandAttackTest() {
        set_flag(frames, LevelFlag::kFinalBattle, true);
        for (auto [key, v] : {std::pair{kBattleCenter, kCentre}, {kBattleCenterY, kCentreY}, {kBattleFloor, kFloor},
                              {kBattleBodyX, kCentre}, {kBattleAnim, -1.0}, {kBattleBodyY, kCentreY + 64}, {kBattleHand, 0.0},
                              {kBattlePhase, 0.0}, {kBattleAnimAdd, 0.0}, {kBattleAnimVar1, 0.0},
                              {kBattleAnimVar2, 0.0}, {kBattleAnimVar3, 0.0}, {kBattleAnimSine, 0.0},
                              {kBattleAnimLerp, 0.0}, {kBattleAnimLerpX, 0.0}, {kBattleAnimLerpY, 0.0},
                              {kBaseFxVolume, 1.0}}) {
            w.insert(key, v);
        }
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        // The spawners read their parameter strings with these.
        init_parameter_keys(frames);
        part(kBattlePartHead, 1280, 700);
        part(kBattlePart18, 1280, 900);
        right = &hand(kBattlePartRightHand, 1, 1530);
        left = &hand(kBattlePartLeftHand, -1, 1030);
    }
    Sprite& hand(double number, double side, double x) {
        Sprite& h = part(number, x, 1092);
        set_value(h, kRigPartClass, kRigClassHand);
        set_value(h, kRigSide, side);
        return h;
    }
    Sprite& npc_of(double type, int x = 1000, int y = 1300) {
        Sprite& n = place(kNpcList, x, y, kLayerCollisions);
        set_value(n, kNpcType, type);
        set_value(n, kNpcHealth, 10);
        return n;
    }
    // One tick of the body animations alone.
    std::vector<Sprite*> animate(int list = -1) {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        log = level_frame::logged([&] { run_starworm_body_animation(frames); });
        std::vector<Sprite*> made_now = list < 0 ? std::vector<Sprite*>{} : made(list);
        frames.commit_new_instances();
        return made_now;
    }
    void start(double animation, double side, double clock) {
        w.set(kBattleAnim, animation);
        w.set(kBattleAnimVar1, side);
        w.set(kBattleAnimAdd, clock);
    }
    int player_hits(const std::vector<Sprite*>& made_now, double damage) {
        int n = 0;
        for (const Sprite* r : made_now) n += value(*r, kRandomsValue3) == kHitPlayer && value(*r, kRandomsValue2) == damage;
        return n;
    }
    Sprite* right = nullptr;
    Sprite* left = nullptr;
    level_frame::TestSoundBank sounds;
};

// The late body animations (8 to 12): the keys they read besides the
// animations' own, and the parts and hurt box that the collapse and the
// dormancy wreck.
class LateAnimationTest : public HandAttackTest {
protected:
    LateAnimationTest() {
        for (StoreKey key : {kBattleShakes, kBattleB}) w.insert(key, 0);
        w.insert(kBattleRed, 255);
        head = parts_numbered(kBattlePartHead)[0];
    }
    // The right hand's twin, the hit point and a dead hurt box.
    void wreckable_parts() {
        twin = &hand(kBattlePartRightTwin, 1, 1530);
        hit_point = &part(kBattlePartHitPoint, 1280, 700);
        box = &hurt_box();
    }
    Sprite& hurt_box() {
        Sprite& b = npc_of(kFinaleBossBody);
        set_value(b, kNpcHealth, 0);
        return b;
    }
    Sprite* head = nullptr;
    Sprite* twin = nullptr;
    Sprite* hit_point = nullptr;
    Sprite* box = nullptr;
};

}  // namespace starworm_fixture
