#pragma once
// The forest's enemy types on the enemy fixture, its layers named as the
// Level frame's: NPCs of a 64 x 64 image
// with its hot spot in the middle, the bodies of the six types (a 32 x 32
// image, hot spot in the middle) with the animations their rules name,
// still unless a test moves them, the six types' Level flags on and the
// room 2 screens wide and 2 high; the set pieces are off.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object11.h"
#include "game/definitions/values/object192.h"
#include "game/definitions/values/object216.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object264.h"
#include "game/definitions/values/object61.h"
#include "game/definitions/values/object8.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemy_test_support.h"
#include "game/events/forest/forest.h"
#include "game/events/vocabulary/group_flags.h"

namespace forest_enemy_test {

// Image ids no other content of the tests uses.
inline constexpr int kNpcImage = 9401;   // 64 x 64, hot spot in the middle
inline constexpr int kBodyImage = 9402;  // 32 x 32, hot spot in the middle

inline std::vector<Animation> animations_of(std::initializer_list<const char*> names, int frames,
                                             int image = kBodyImage) {
    std::vector<Animation> list;
    for (const char* name : names) list.push_back(Animation{name, {enemy_test::frames_of(image, frames)}});
    return list;
}

inline constexpr LevelFlag kTypeFlags[] = {
    LevelFlag::kShockwoodFloaters,  LevelFlag::kShockwoodRouteRiders, LevelFlag::kShockwoodCrawlers,
    LevelFlag::kShockwoodPounders,  LevelFlag::kShockwoodRingRacers,  LevelFlag::kShockwoodTurrets,
};

class ForestEnemyFixture : public enemy_test::EnemyFixture {
public:
    ForestEnemyFixture() {
        static const char* const kLayerNames[] = {"Far",         "Back",  "Sprites", "Front", "Overlay",   "Subtractive",
                                                  "Collisions", "Text", "HUD",     "Top",   "Non-layout"};
        for (int i = 0; i < 11; ++i) frames.layer(i).name = kLayerNames[i];
        enemy_test::register_image(kNpcImage, 64, 64, 32, 32);
        enemy_test::register_image(kBodyImage, 32, 32, 16, 16);
        level_frame::install_test_content({
            {kNpcList, animations_of({"Default"}, 4, kNpcImage)},
            {kFloaterBodyList, animations_of({"Default", "Small", "SmallToIdle", "IdleToUpset", "Upset"}, 8)},
            {kRiderBodyList, animations_of({"Default"}, 1)},
            {kForestCrawlerBodyList, animations_of({"Default", "Walk", "Shock"}, 8)},
            {kChargingEyeList, animations_of({"Default", "Block", "Fall", "Pound"}, 16)},
            {kRacerBodyList, animations_of({"Default"}, 1)},
            {kTurretBodyList, animations_of({"Default"}, 5)},
            {kTileList, animations_of({"a", "b"}, 8)},
            {kEffectsList, animations_of({"Default", "Smoke 1", "Explosion 1", "Explosion 3"}, 100)},
        });
        set_global(frames, kGlobalPanDivisor, 1);
        set_value(*controller, kLevelControllerWidth, 2);
        set_value(*controller, kLevelControllerHeight, 2);
        enter("wood", "3+");
        for (LevelFlag f : kTypeFlags) set_flag(frames, f, true);
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        for (LevelFlag f : {LevelFlag::kPullMachine, LevelFlag::kCarverFight, LevelFlag::kStealth}) {
            set_flag(frames, f, false);
        }
        init_parameter_keys(frames);
        player->set_position(2000, 1000);
    }
    ~ForestEnemyFixture() { level_frame::install_test_content(); }

    // A fresh NPC of that type at (x, y), marked by the shared enemy code.
    Sprite* enemy(double type, double x, double y, const std::string& data = "") {
        Sprite* npc = add(static_cast<Sprite*>(create_NPC(double_to_int(x), double_to_int(y))), 2);
        npc->set_position(x, y);
        set_value(*npc, kNpcType, type);
        set_value(*npc, kNpcSet, 1);
        set_value(*npc, kNpcId, ++ids_);
        set_value(*npc, kNpcX, x);
        set_value(*npc, kNpcY, y);
        set_string(*npc, kNpcStrData, data);
        return npc;
    }
    // The first living body of the list whose link value is the NPC's "id".
    Sprite* body_of(int list, const Sprite& npc) {
        return first_instance_where(frames, list, [&](const Sprite& b) {
            return value(b, kEnemyBodyNpcId) == value(npc, kNpcId) && !is_destroyed(b);
        });
    }
    // One tick of the area group, every list whole first, as each event of
    // the frame starts; last tick's destroyed instances leave first.
    void tick() {
        ++frames.loop_count;
        frames.process_destroy_queue();
        for (int list : {kNpcList, kFloaterBodyList, kRiderBodyList, kForestCrawlerBodyList, kChargingEyeList, kRacerBodyList,
                         kTurretBodyList, kRandomsList, kEffectsList, kObject162List, kTileList, kSolidBlockList}) {
            frames.list(list).select_all();
        }
        run_shockwood_encounters(frames);
        frames.commit_new_instances();
    }
    int count(int list, const std::function<bool(const Sprite&)>& keep) {
        int n = 0;
        each_instance(frames, list, [&](const Sprite& o) { n += !is_destroyed(o) && keep(o) ? 1 : 0; });
        return n;
    }
    // The damage of each hit box that hurts the player, in list order.
    std::vector<double> player_hit_damages() {
        std::vector<double> out;
        each_instance(frames, kRandomsList, [&](const Sprite& r) {
            if (!is_destroyed(r) && value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) == kHitPlayer) {
                out.push_back(value(r, kRandomsValue2));
            }
        });
        return out;
    }
    int player_hits() {
        return count(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) == kHitPlayer;
        });
    }
    // A hideout or shield item (Object162 of kind 49) at (x, y).
    Sprite* hideout(double x, double y) {
        Sprite* h = add(static_cast<Sprite*>(create_object_162(double_to_int(x), double_to_int(y))), 2);
        h->set_position(x, y);
        set_value(*h, kObject162Kind, kKindEnemyController);
        return h;
    }
    // A hit box over (x, y) of that attack kind and damage kind.
    Sprite* hit_box(double x, double y, double attack, double damage_type) {
        Sprite* b = add(create_Randoms(double_to_int(x) - 32, double_to_int(y) - 32), 2);
        b->set_width(64);
        b->set_height(64);
        set_value(*b, kRandomsValue2, 1);
        set_value(*b, kRandomsValue6, attack);
        set_value(*b, kRandomsDamageType, damage_type);
        return b;
    }
    Sprite& tool() { return first_sprite(frames, kOverlay141List); }

private:
    double ids_ = 0;
};

}  // namespace forest_enemy_test
