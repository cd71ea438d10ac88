#pragma once
// The isi soldiers and shielders on the third area's fixture: a floor whose
// top is at y 600 across a room two views (2560 pixels) wide, the view at
// (0, 0), the player far right on the floor, the spawners ready, and
// sprites whose animations step one frame per tick.
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "tests/game/events/third_area/third_area_fixture.h"

namespace soldier_test {

inline constexpr double kFloorTop = 600;

class SoldierFixture : public third_area_test::ThirdAreaFixture {
public:
    SoldierFixture() {
        set_flag(frames, LevelFlag::kIsiSoldiers, true);
        set_flag(frames, LevelFlag::kIsiShielders, false);  // its group is not the shielders' test subject
        floor = make_solid(0, static_cast<int>(kFloorTop), 2560, 100);
        set_value(*controller, kLevelControllerWidth, 2);
        player->set_position(2400, kFloorTop);
        init_parameter_keys(frames);
    }

    Sprite* soldier_npc(double x, double y, const std::string& data = "") {
        Sprite* npc = enemy(kSoldierNpc, x, y);
        set_string(*npc, kNpcStrData, data);
        return npc;
    }
    Sprite* shielder_npc(double x, double y, const std::string& data = "") {
        Sprite* npc = enemy(kShielderNpc, x, y);
        set_string(*npc, kNpcStrData, data);
        return npc;
    }
    Sprite* soldier_of(const Sprite& npc) { return body_of(kSoldierList, kSoldierNpcId, npc); }
    Sprite* shielder_of(const Sprite& npc) { return body_of(kShielderList, kShielderNpcId, npc); }

    // Each sprite one frame on, as the frame's animation step runs before
    // its events, then a tick of the area group.
    void step() {
        for (int list : {kSoldierList, kShielderList}) {
            each_instance(frames, list, [](Sprite& s) {
                if ((s.sprite_flags & Sprite::kStopped) != 0) return;
                const int next = s.get_frame() + 1;
                s.force_frame(next);
                s.resume_animation();
            });
        }
        frames.frame_time += frame_delta;
        tick();
    }

    // The shielders' group on the selected type-19 NPCs, as the area group
    // runs it, without the other kinds' groups.
    void shielders_step() {
        ++frames.loop_count;
        frames.frame_time += frame_delta;
        for (int list : {kNpcList, kShielderList, kEffectsList, kRandomsList}) frames.list(list).select_all();
        narrow(frames, kNpcList, value_equals(kNpcType, kShielderNpc), [&] { update_enemy_type_19(frames); });
        frames.commit_new_instances();
    }

    int effects_of_type(double type) { return count(kEffectsList, value_equals(kEffectsType, type)); }

    Sprite* floor = nullptr;
};

}  // namespace soldier_test
