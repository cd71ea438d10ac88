#pragma once
// The tests of the concern's four enemy kinds on the area-group fixture:
// the player controller (32 x 64, on its feet), its sprite, the camera,
// NPCs of 32 x 32 standing on their feet, the drawn bodies with still
// animations of every name their code gives, ground blocks, sounds that
// make silent voices (panned), and the Level flags of the four groups on and of the
// concern's set pieces off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object79.h"
#include "game/definitions/values/object80.h"
#include "game/definitions/values/object81.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemy_test_support.h"
#include "game/events/level/routines.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/vocabulary/group_flags.h"

namespace concern_enemies_test {

// Image ids no other content of the tests uses.
inline constexpr int kStandingImage = 9401;  // 32 x 32, on its feet
inline constexpr int kPlayerImage = 9402;    // 32 x 64, on its feet
inline constexpr int kBodyFrames = 12;

class ConcernEnemiesFixture : public enemy_test::AreaGroupFixture {
public:
    ConcernEnemiesFixture() {
        enemy_test::register_image(kStandingImage, 32, 32, 16, 32);
        enemy_test::register_image(kPlayerImage, 32, 64, 16, 64);
        auto standing = [](std::initializer_list<const char*> names, int frames = kBodyFrames) {
            std::vector<Animation> list;
            for (const char* name : names) {
                AnimationDirection d = enemy_test::frames_of(kStandingImage, frames);
                d.speed = 0;
                list.push_back(Animation{name, {d}});
            }
            return list;
        };
        level_frame::install_test_content({
            {kNpcList, standing({"Default"})},
            {kMotherList, {Animation{"Default", {enemy_test::frames_of(kPlayerImage, 1)}}}},
            {kRusherBodyList, standing({"Default", "Fall", "Rush"})},
            {kShooterBodyList, standing({"Default"})},
            {kThrowerBodyList, standing({"Default", "Throw", "Fall"})},
            {kHazardArmorList, standing({"Default", "Turn", "Outreach", "Walk", "Shoot"})},
            {kEffectsList, standing({"Default", "Frown Shot", "Grenade", "Smoke 1"}, 130)},
        });
        player_animations_ = {Animation{"Default", {enemy_test::frames_of(kPlayerImage, 1)}}};
        player->animations = player_animations_;
        player->set_animation("Default");
        player->force_frame(1);
        player->set_width(32);
        player->set_height(64);
        player->set_position(3000, 500);
        player_sprite = add(create_Robin(3000, 500), 2);
        view_camera = add(create_Scroll(640, 360), 0);
        for (LevelFlag f : {LevelFlag::kConcernRushers, LevelFlag::kConcernShooters, LevelFlag::kConcernThrowers,
                            LevelFlag::kConcernGrenadiers}) {
            set_flag(frames, f, true);
        }
        set_flag(frames, LevelFlag::kConcernPhaseEnemy, false);
        set_flag(frames, LevelFlag::kConcernBlackFight, false);
        sounds.hear(frames, {12, 13, 35, 55, 63, 74, 80, 82, 85, 98});
        // Panned, so that TestSoundBank::pans() tells where each is heard from.
        set_global(frames, kGlobalPanDivisor, 1);
    }
    ~ConcernEnemiesFixture() { level_frame::install_test_content(); }

    // A placed enemy of that type at (x, y) on its feet, through the shared
    // set-up ("set" 1), facing right.
    Sprite* enemy(double type, double x, double y, const std::string& data = "") {
        Sprite* e = add(create_NPC(0, 0), 2);
        e->set_animation("Default");
        e->set_position(x, y);
        set_value(*e, kNpcType, type);
        set_value(*e, kNpcSet, 1);
        set_value(*e, kNpcId, ++ids_);
        set_value(*e, kNpcX, x);
        set_value(*e, kNpcY, y);
        set_value(*e, kNpcDirection, 1);
        set_string(*e, kNpcStrData, data);
        return e;
    }
    // The first living body of the list whose value `owner` is the NPC's "id".
    Sprite* body_of(int list, int owner, const Sprite& npc) {
        return first_instance_where(frames, list, [&](const Sprite& b) {
            return value(b, owner) == value(npc, kNpcId) && !is_destroyed(b);
        });
    }
    // One tick of the concern's group, every list's selection whole first,
    // then the commit of what it made and the removal of what it destroyed.
    void tick() { tick_group(run_concern_encounters); }
    // The effects whose parameter made them show this animation.
    int effects_showing(const char* animation) {
        return count(kEffectsList, [&](const Sprite& e) { return e.is_animation(animation); });
    }
    static void quiet() { level_frame::TestSoundBank::reset_channels(); }
    // The player centred on (x, y): its hot spot half its height below.
    void player_centre_at(double x, double y) { player->set_position(x, y + 32); }

    Sprite* player_sprite = nullptr;
    Sprite* view_camera = nullptr;
    level_frame::TestSoundBank sounds;

private:
    std::vector<Animation> player_animations_;
    double ids_ = 0;
};

}  // namespace concern_enemies_test
