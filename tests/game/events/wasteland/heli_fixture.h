#pragma once
// The helicopter fight's tests: the wasteland's fixture with the fight's
// groups switched on, the helicopter's images (the body's action points 0,
// 2 to 6 and the upper arms' point 0) and Tolo's sprites, and Tolo as the
// story makes him.
#include <functional>
#include <initializer_list>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_tolo.h"
#include "game/definitions/values/object100.h"
#include "game/events/wasteland/heli_fight.h"
#include "tests/game/events/wasteland/wasteland_fixture.h"

namespace heli_test {

inline constexpr int kHeliImage = 9103;  // 200 x 100, hotspot at its middle
inline constexpr int kToloImage = 9104;  // 32 x 96, standing on (16, 96), hand at point 0

class HeliFixture : public wasteland_test::WastelandFixture {
public:
    HeliFixture() {
        enemy_test::register_image(kHeliImage, 200, 100, 100, 50);
        Image* heli = get_image_record(kHeliImage);
        heli->action_points[0] = ImagePoint{40, 20};
        heli->action_points[2] = ImagePoint{100, 0};
        heli->action_points[3] = ImagePoint{160, 20};
        heli->action_points[4] = ImagePoint{60, 60};
        heli->action_points[5] = ImagePoint{140, 60};
        heli->action_points[6] = ImagePoint{190, 90};
        enemy_test::register_image(kToloImage, 32, 96, 16, 96);
        get_image_record(kToloImage)->action_points[0] = ImagePoint{28, 10};
        part_animations = wasteland_test::held({"Helicopter", "Rotor"}, kHeliImage);
        for (const char* name : {"Default", "Run", "Fall", "Throw", "Flip", "Lie", "Crouch", "Worry"}) {
            AnimationDirection d = enemy_test::frames_of(kToloImage, 12);
            d.speed = 0;
            tolo_animations.push_back(Animation{name, {d}});
        }
        level_frame::install_test_content({{kPartList, part_animations}, {kNToloList, tolo_animations}});
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kHelicopterBossFight}) {
            set_flag(frames, f, true);
        }
    }

    // Effects of these animations, each of 80 frames, for the tests that
    // read the frames and animations of bursts, smoke and missiles.
    void give_effects(std::initializer_list<const char*> names) {
        std::vector<Animation> effects;
        for (const char* name : names) effects.push_back(Animation{name, {enemy_test::frames_of(kToloImage, 80)}});
        level_frame::install_test_content(
            {{kPartList, part_animations}, {kNToloList, tolo_animations}, {kEffectsList, effects}});
    }

    // Tolo as the story makes him, standing at x on the arena's floor, with
    // his sprite and his actor.
    Sprite* tolo(double x, double y = 560) {
        Sprite* npc = make(kNpcList, x, y, kLayerCollisions);
        for (auto [k, v] : {std::pair{kNpcType, kToloNpc}, {kNpcHealth, 500.0}, {kNpcMaxHealth, 500.0},
                            {kNpcWidth, 32.0}, {kNpcHeight, 96.0}, {kNpcSpeed, 410.0}, {kNpcMaxSpeed, 410.0},
                            {kNpcMaxFall, 1500.0}, {kNpcMoving, 1.0}, {kNpcEnabled, 1.0}, {kNpcDirection, 1.0},
                            {kNpcX, x}, {kNpcY, y}}) {
            set_value(*npc, k, v);
        }
        set_string(*npc, kNpcStrWeaknesses, heli::kToloWeaknesses);
        tolo_sprite = make(kNToloList, x, y);
        tolo_sprite->set_animation("Default");
        tolo_sprite->update_image();
        set_value(*make(kDemoList, x, y), kDemoId, 1);
        return npc;
    }
    Sprite* tolo_sprite = nullptr;
    // The animations of the helicopter's parts and of Tolo's sprites.
    std::vector<Animation> part_animations;
    std::vector<Animation> tolo_animations;

    // A part of the helicopter, on the frame of "Helicopter" that it shows.
    Sprite* part(double number, double x, double y, int frame = 1) {
        Sprite* p = make(kPartList, x, y, kLayerBack);
        set_value(*p, kPartKind, number);
        p->set_animation("Helicopter");
        p->force_frame(frame);
        p->update_image();
        return p;
    }

    static bool is_tolo_bomb(const Sprite& npc) {
        return value(npc, kNpcType) == kThrownExplosive && value(npc, kNpcVariable) == kExplosiveToloBomb;
    }
    // A bomb of Tolo's at (x, y) with its drawn partner, struck up by the
    // player (its partner's value AA set) or not; returns the partner.
    Sprite* bomb(double id, double x, double y, double struck = 1) {
        Sprite* b = make(kNpcList, 0, 0);
        b->set_position(x, y);
        set_value(*b, kNpcType, kThrownExplosive);
        set_value(*b, kNpcVariable, kExplosiveToloBomb);
        set_value(*b, kNpcId, id);
        Sprite* partner = make(kChargeList, x, y);
        set_value(*partner, kBombSpriteOwner, id);
        set_value(*partner, kBombSpriteParried, struck);
        return partner;
    }

    Store keys() { return working(frames); }
    // The fight's keys as its first tick leaves them, without running it.
    void insert_keys() {
        keys().insert(kToloMode, heli::kToloWalking);
        keys().insert(kToloAdd, 50);
        keys().insert(kToloThrowTime, 150);
        for (StoreKey k : {kToloStuns, kToloStunBoom, kToloStunShot, kToloStunWrench}) keys().insert(k, 0);
        heli::insert_helicopter_keys(frames);
    }

    void tick() {
        ++frames.loop_count;
        run_helicopter_boss_fight(frames);
        frames.commit_new_instances();
    }
    // Tolo's update alone, with the NPCs narrowed to him as the fight does.
    void update_tolo() {
        ++frames.loop_count;
        select_where(frames, kNpcList, heli::is_tolo, [&] { heli::update_tolo_companion(frames); });
        frames.commit_new_instances();
    }

    // The dialogue lines opened, in order.
    std::vector<double> lines() {
        std::vector<double> out;
        each_instance(frames, kTextList, [&](const Sprite& box) { out.push_back(value(box, kTextLineId)); });
        return out;
    }
    int count_of(int list, const std::function<bool(const Sprite&)>& keep) {
        int n = 0;
        each_instance(frames, list, [&](const Sprite& o) { n += keep(o) ? 1 : 0; });
        return n;
    }
};

}  // namespace heli_test
