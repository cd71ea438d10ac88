#pragma once
// The third area's tests on the enemy fixture: NPCs standing on their feet
// (60 by 60, hot spot at the bottom middle), the drawn bodies of the biter
// (Object139), the walker (Object145, its image point 0 where the rider
// sits), the rider and crawler (Object146), the spitter (Object147, its
// image point 0 its mouth), the type-17 enemy (Object167, 34 by 146, its
// image point 0 its throwing hand), the soldier (N_Soldier) and the shielder
// (N_Shielder), the Inti fight's parts (Object69, its frames of "Inti"),
// with the animations their routines name, and the Level
// flags of the area's kinds on and of its set pieces off.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_shielder.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object139.h"
#include "game/definitions/values/object145.h"
#include "game/definitions/values/object146.h"
#include "game/definitions/values/object147.h"
#include "game/definitions/values/object167.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemy_test_support.h"
#include "game/events/level/routines.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/group_flags.h"

namespace third_area_test {

// Image ids no other content of the tests uses.
inline constexpr int kNpcImage = 9301;   // 60 x 60, on its feet
inline constexpr int kBodyImage = 9302;  // 40 x 40, on its feet, point 0 at (10, 5)
inline constexpr int kTallBodyImage = 9303;  // 34 x 146, on its feet, point 0 at (30, 40)

inline std::vector<Animation> animations_of(std::initializer_list<const char*> names, int frames,
                                             int image = kBodyImage) {
    std::vector<Animation> list;
    for (const char* name : names) list.push_back(Animation{name, {enemy_test::frames_of(image, frames)}});
    return list;
}

// Whether the instance is tinted with that colour, whatever its alpha.
inline bool colour_is(const Sprite& s, Color c) {
    return s.blend_color.r == c.r && s.blend_color.g == c.g && s.blend_color.b == c.b;
}

class ThirdAreaFixture : public enemy_test::EnemyFixture {
public:
    ThirdAreaFixture() {
        enemy_test::register_image(kNpcImage, 60, 60, 30, 60);
        enemy_test::register_image(kBodyImage, 40, 40, 20, 40);
        get_image_record(kBodyImage)->action_points[0] = ImagePoint{10, 5};
        enemy_test::register_image(kTallBodyImage, 34, 146, 17, 146);
        get_image_record(kTallBodyImage)->action_points[0] = ImagePoint{30, 40};
        level_frame::install_test_content(
            {{kNpcList, {Animation{"Default", {enemy_test::frames_of(kNpcImage, 1)}}}},
             {kObject139List, animations_of({"Default", "Bite", "Hurt", "Shake"}, 8)},
             {kPatrolBodyList, animations_of({"Default", "Walk", "Turn", "Shake", "Recover", "Hurt"}, 8)},
             {kSlimeSpriteList, animations_of({"Default"}, 1)},
             {kObject147List, animations_of({"Default1", "Move1", "Spit1", "Default2", "Move2", "Spit2"}, 6)},
             // Past the body's last forced frame (13), so a frame forced one
             // further shows rather than being held at the last.
             {kObject167List, animations_of({"Default", "Idle", "Walk", "Shake", "Shoot"}, 16, kTallBodyImage)},
             {kSoldierList, animations_of({"Default", "Walk", "Fall", "Jump", "Surprise", "Crouch", "Shoot", "Throw",
                                           "Flip"}, 12)},
             {kShielderList, animations_of({"Sit", "Skip", "Throw", "Flip"}, 8)},
             {kPartList, animations_of({"Inti"}, 10)},
             {kEffectsList,
              animations_of({"Default", "Spit", "Splat", "Smoke 1", "Smoke 2", "Explosion 2", "Explosion 3"}, 110)}});
        set_global(frames, kGlobalPanDivisor, 1);
        for (LevelFlag f : {LevelFlag::kIsiBiters, LevelFlag::kIsiWalkers, LevelFlag::kIsiCrawlers,
                            LevelFlag::kIsiSpitters, LevelFlag::kIsiBarricades}) {
            set_flag(frames, f, true);
        }
        set_flag(frames, LevelFlag::kIntiFight, false);
        set_flag(frames, LevelFlag::kWhiteEncounter, false);
    }
    ~ThirdAreaFixture() { level_frame::install_test_content(); }

    // A fresh NPC of that kind at (x, y), its "x" and "y" written.
    Sprite* enemy(double type, double x, double y, double variable = 0) {
        Sprite* npc = add(static_cast<Sprite*>(create_NPC(double_to_int(x), double_to_int(y))), 2);
        set_value(*npc, kNpcType, type);
        set_value(*npc, kNpcSet, 1);
        set_value(*npc, kNpcId, ++ids_);
        set_value(*npc, kNpcVariable, variable);
        set_value(*npc, kNpcX, x);
        set_value(*npc, kNpcY, y);
        set_value(*npc, kNpcDirection, 1);
        return npc;
    }
    // The first body of the list whose value `link` is the NPC's "id".
    Sprite* body_of(int list, int link, const Sprite& npc) {
        return first_instance_where(frames, list, [&](const Sprite& b) {
            return value(b, link) == value(npc, kNpcId) && !is_destroyed(b);
        });
    }
    // One tick of the area group, with every list's selection whole first,
    // as each event of the frame starts.
    void tick() {
        ++frames.loop_count;
        for (int list : {kNpcList, kObject139List, kPatrolBodyList, kSlimeSpriteList, kObject147List, kObject167List,
                         kChargeList, kRandomsList, kEffectsList, kSoldierList, kShielderList}) {
            frames.list(list).select_all();
        }
        run_isilugar_encounters(frames);
        frames.commit_new_instances();
    }
    // An effect of that type over (x, y), such as a shotgun blast.
    Sprite* effect(double type, double x, double y) {
        Sprite* e = add(create_Effects(static_cast<int>(x), static_cast<int>(y)), 2);
        set_value(*e, kEffectsType, type);
        return e;
    }
    int count(int list, const std::function<bool(const Sprite&)>& keep) {
        int n = 0;
        each_instance(frames, list, [&](const Sprite& o) { n += !is_destroyed(o) && keep(o) ? 1 : 0; });
        return n;
    }
    // The hit boxes aimed at the player.
    int player_hits() {
        return count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue3) == kHitPlayer; });
    }
    // The NPC moved so that its box covers the player's.
    void onto_player(Sprite& npc) { npc.set_position(player->exact_x + 16, player->exact_y + 40); }

private:
    double ids_ = 0;
};

}  // namespace third_area_test
