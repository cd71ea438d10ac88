#pragma once
// The first area's tests on the scene fixture (the Level layers by name, the
// player, the camera, the reference object and the level controller), with
// the animations the area's code names and its key set: "sh_blockrock" at 1,
// sound effects off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object247.h"
#include "game/definitions/values/object248.h"
#include "game/definitions/values/object249.h"
#include "game/definitions/values/object6.h"
#include "game/definitions/values/object70.h"
#include "game/definitions/values/object5.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/first_area/first_area.h"
#include "game/events/level/routines.h"

namespace first_area_test {

inline std::vector<Animation> animations(std::initializer_list<const char*> names, int frames = 40) {
    std::vector<Animation> list;
    for (const char* name : names) list.push_back(level_frame::placeholder_animation(name, frames, 0, 1));
    return list;
}

class FirstAreaFixture : public cutscene_test::SceneFixture {
public:
    FirstAreaFixture() {
        level_frame::install_test_content({
            // The effects' sheet runs past frame 100: a frame the code
            // forces is shown as forced, never held at a shorter last.
            {kEffectsList, animations({"Default", "Stars", "Smoke 1", "Smoke 2", "Explosion 1", "Explosion 2"}, 110)},
            {kBossControllerList, animations({"Default", "Bulge", "Shifty"})},
            {kWalkerBodyList, animations({"Default", "Walk", "Fall", "Upside"})},
            {kChargerBodyList, animations({"Default", "Dizzy", "Chargeup", "Charge", "Bow", "Running", "Spin"})},
            {kCrawlerBodyList, animations({"Default", "Walking"})},
            {kDropperBodyList, animations({"Default", "Jump", "Land", "Death"})},
            {kRollerBodyList, animations({"Default", "Walk", "Turn", "Jump"})},
            {kFlyerList, animations({"Default"})},
            {kNpcList, animations({"Default"})},
            {kPartList, animations({"Default"})},
        });
        working(frames).insert(kBlockrock, 1);
        working(frames).insert(kBaseFxVolume, 0);
    }
    ~FirstAreaFixture() { level_frame::install_test_content(); }

    // An instance of the list made by its type's creator, in its lists at once.
    Sprite* make(int list, double x, double y, int layer = kLayerSprites) {
        return add(static_cast<Sprite*>(create_object_by_id(list, double_to_int(x), double_to_int(y))), layer);
    }
    Sprite* npc(double x, double y, double id) {
        Sprite* n = make(kNpcList, x, y);
        set_value(*n, kNpcId, id);
        return n;
    }

    // The instances of the list made since the last commit.
    std::vector<Sprite*> made(int list) const {
        std::vector<Sprite*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list) out.push_back(static_cast<Sprite*>(o));
        }
        return out;
    }
    // The effects made by `act`, in the order made.
    template <typename Act>
    std::vector<Sprite*> effects_made_by(Act&& act) {
        std::vector<const Sprite*> before;
        each_instance(frames, kEffectsList, [&](const Sprite& e) { before.push_back(&e); });
        act();
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (std::find(before.begin(), before.end(), &e) == before.end()) out.push_back(&e);
        });
        return out;
    }
    // The sounds started by `act`, on channels reset before it.
    template <typename Act>
    static level_frame::Sounds heard_in(Act&& act) {
        level_frame::TestSoundBank::reset_channels();
        act();
        return level_frame::TestSoundBank::heard();
    }
    // The instances of the list that no one has destroyed.
    int live(int list) {
        int n = 0;
        each_instance(frames, list, [&](const FrameObject& o) { n += is_destroyed(o) ? 0 : 1; });
        return n;
    }
};

// The enemy types on a frame of 2560 by 1440 with all their groups on and a
// player at (500, 400): each tick runs one type's driver on the NPCs of its
// type, then commits what it made and moves the loop on.
class EnemyFixture : public FirstAreaFixture {
public:
    EnemyFixture() {
        frames.set_frame_size(2560, 1440);
        for (LevelFlag f : {LevelFlag::kBlockrockWalkers, LevelFlag::kBlockrockCrawlers, LevelFlag::kBlockrockDroppers,
                            LevelFlag::kBlockrockChargers, LevelFlag::kBlockrockRollers, LevelFlag::kBlockrockFlyers}) {
            set_flag(frames, f, true);
        }
        frames.loop_count = 10;
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    }

    // A placed enemy: "set" 1, its type and id, "x" and "y" at its position.
    Sprite* enemy(double type, double x, double y, double id) {
        Sprite* n = npc(x, y, id);
        set_value(*n, kNpcSet, 1);
        set_value(*n, kNpcType, type);
        set_value(*n, kNpcX, x);
        set_value(*n, kNpcY, y);
        return n;
    }
    void tick(void (*driver)(Frames&), double type) {
        {
            SelectionScope scope(frames.selection_stack, frames.list(kNpcList));
            frames.list(kNpcList).select_all();
            keep_value(frames.list(kNpcList), kNpcType, type);
            driver(frames);
        }
        frames.commit_new_instances();
        frames.process_destroy_queue();
        frames.loop_count += 1;
    }
    // The first instance of the list whose value 3 is the id; null if none.
    Sprite* body(int list, double id) {
        return first_instance_where(frames, list, [&](const Sprite& b) { return value(b, kEnemyBodyNpcId) == id; });
    }
    // The draws of a burst out of the ground, the charger's leap and the
    // roller's setting off alike: the five debris headings r(141), then each
    // of five heavy puffs' x r(65), scale r(1001), speed r(251) and heading
    // r(61), then `after` in turn; replayed from the seed, which is set
    // again for the code under test.
    struct GroundBurstDraws {
        std::vector<int> headings;
        std::vector<int> puffs;  // four a puff
        std::vector<int> after;
    };
    static GroundBurstDraws ground_burst_draws(std::uint32_t seed, std::initializer_list<int> after = {}) {
        std::vector<int> ranges(5, 141);
        for (int i = 0; i < 5; ++i) ranges.insert(ranges.end(), {65, 1001, 251, 61});
        ranges.insert(ranges.end(), after.begin(), after.end());
        const std::vector<int> drawn = level_frame::replayed_draws(seed, ranges, {});
        return {{drawn.begin(), drawn.begin() + 5}, {drawn.begin() + 5, drawn.begin() + 25}, {drawn.begin() + 25, drawn.end()}};
    }
    // The hit boxes that hurt the player, in list order.
    std::vector<const Sprite*> player_hits() {
        std::vector<const Sprite*> out;
        each_instance(frames, kRandomsList, [&](const Sprite& r) {
            if (value(r, kRandomsValue3) == kHitPlayer) out.push_back(&r);
        });
        return out;
    }
    int count_effects(double type) {
        int n = 0;
        each_instance(frames, kEffectsList, [&](const FrameObject& e) { n += value(e, kEffectsType) == type ? 1 : 0; });
        return n;
    }
};

}  // namespace first_area_test
