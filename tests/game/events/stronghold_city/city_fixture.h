#pragma once
// The city boss fight's tests on the scene fixture (the Level layers by
// name, the player, its sprite, the camera, the reference object): the
// creature's parts with still frames of "Mother", the head overlay, the HUD
// items, the city area in play and the fight's flag on.
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "game/events/stronghold_city/stronghold_city.h"

namespace city_test {

class CityFixture : public cutscene_test::SceneFixture {
public:
    CityFixture() {
        level_frame::install_test_content({
            {kPartList, level_frame::still_animations({"Mother"}, 40)},
            // Enough frames that each frame an effect's string names shows.
            {kEffectsList, level_frame::still_animations({"Default", "Default2", "Mother Head"}, 130)},
            {kHudItemList, level_frame::still_animations({"Default", "Menu"}, 40)},
            // Past the frames the fight gives its targets, so none reads as the last.
            {kNpcList, level_frame::still_animations({"Default"}, 8)},
        });
        working(frames).insert(kBaseFxVolume, 0);
        working(frames).insert(kCityArea, 1);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        frames.level_group_flags.fill(0);
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                           LevelFlag::kMotherFight}) {
            set_flag(frames, f, true);
        }
        frames.loop_count = 10;
    }
    ~CityFixture() { level_frame::install_test_content(); }

    // A part of that kind and creation index at (x, y) on "Sprites",
    // facing right, in its list at once.
    Sprite* part(double kind, double index = 99, double x = 4000, double y = 300) {
        Sprite* p = make(kPartList, static_cast<int>(x), static_cast<int>(y), kLayerSprites);
        p->set_animation("Mother");
        p->set_position(x, y);
        set_value(*p, kCityRigKind, kind);
        set_value(*p, kCityRigIndex, index);
        set_value(*p, kCityRigFacing, 1);
        return p;
    }
    Sprite* npc(double type, double x = 0, double y = 0) {
        Sprite* n = make(kNpcList, static_cast<int>(x), static_cast<int>(y), kLayerCollisions);
        n->set_position(x, y);
        set_value(*n, kNpcType, type);
        return n;
    }
    // The boss's sprite at (x, y).
    Sprite* mother(double x = 4712, double y = 380) {
        Sprite* m = make(kNMotherList, static_cast<int>(x), static_cast<int>(y), kLayerSprites);
        m->set_position(x, y);
        return m;
    }
    // One tick of the city's group, then the next tick begins.
    void fight_tick() {
        run_cityone_encounters(frames);
        next_tick();
    }
    // The fight as the set-up and its start phases leave it, the parts in
    // their lists.
    void set_up_fight() {
        for (int i = 0; i < 3; ++i) fight_tick();
    }
    int parts_where(double kind) {
        int n = 0;
        each_instance(frames, kPartList, [&](Sprite& p) { n += value(p, kCityRigKind) == kind ? 1 : 0; });
        return n;
    }
    Sprite* first_part(double kind) {
        return first_instance_where(frames, kPartList, mother_part_of_kind(kind));
    }
    Sprite* first_npc(double type) { return first_instance_where(frames, kNpcList, value_equals(kNpcType, type)); }
    double key(StoreKey k) { return working(frames).number(k); }
    bool has(StoreKey k) { return working(frames).has(k); }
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
    int count(int list) { return frames.list(list).instance_count(); }
    // Made in this tick, not yet in its list.
    int made(int list) {
        int n = 0;
        for (const FrameObject* o : frames.new_instances) n += o->type_id == list ? 1 : 0;
        return n;
    }
};

}  // namespace city_test
