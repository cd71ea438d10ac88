#pragma once
// The wasteland's tests on the scene fixture, with its key set ("sh_wasteland"
// at 1, sound effects off, the room started) and the puppet's images: the
// head with its action points 0 and 2 to 5, the limbs with their joint at
// point 0.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/enemies/enemy_test_support.h"
#include "game/events/level/shared_routines.h"
#include "game/events/wasteland/wasteland.h"

namespace wasteland_test {

// Image ids no other content of the tests uses.
inline constexpr int kHeadImage = 9101;  // 100 x 100, hotspot at its middle
inline constexpr int kLimbImage = 9102;  // 40 x 10, joint (point 0) at its right end

inline std::vector<Animation> held(std::initializer_list<const char*> names, int image) {
    std::vector<Animation> list;
    for (const char* name : names) list.push_back(Animation{name, {enemy_test::frames_of(image, 8)}});
    return list;
}

class WastelandFixture : public cutscene_test::SceneFixture {
public:
    WastelandFixture() {
        enemy_test::register_image(kHeadImage, 100, 100, 50, 50);
        enemy_test::register_image(kLimbImage, 40, 10, 0, 5);
        Image* head = get_image_record(kHeadImage);
        head->action_points[0] = ImagePoint{50, 50};
        head->action_points[2] = ImagePoint{30, 90};
        head->action_points[3] = ImagePoint{70, 90};
        head->action_points[4] = ImagePoint{10, 40};
        head->action_points[5] = ImagePoint{90, 40};
        get_image_record(kLimbImage)->action_points[0] = ImagePoint{40, 5};
        std::vector<Animation> parts = held({"Default", "Kibuka", "Kibuka Hole"}, kLimbImage);
        parts.push_back(held({"Kibuka Head"}, kHeadImage).front());
        level_frame::install_test_content({{kPartList, parts}});
        working(frames).insert(kWasteland, 1);
        working(frames).insert(kBaseFxVolume, 0);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPanDivisor, 1);
        set_global(frames, kGlobalPlayWidth, 1280);
    }
    ~WastelandFixture() { level_frame::install_test_content(); }

    Sprite* make(int list, double x, double y, int layer = kLayerSprites) {
        return add(static_cast<Sprite*>(create_object_by_id(list, double_to_int(x), double_to_int(y))), layer);
    }
    // The boss controller as the opening scene makes it, its fight switched on.
    Sprite* puppet() {
        Sprite* c = make(kBossControllerList, 1024, 32);
        set_value(*c, kBossControllerFacing, -1);
        set_flag(frames, LevelFlag::kKibukaBossFight, true);
        return c;
    }
    // A part of that number, on the head's image or a limb's.
    Sprite* part(double number, double x, double y) {
        Sprite* p = make(kPartList, x, y);
        set_value(*p, kKibukaPartNumber, number);
        p->set_animation(number == kKibukaHead ? "Kibuka Head" : "Kibuka");
        p->update_image();
        return p;
    }
    std::vector<Sprite*> made(int list) const {
        std::vector<Sprite*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list) out.push_back(static_cast<Sprite*>(o));
        }
        return out;
    }
    void tick_fight() {
        ++frames.loop_count;
        run_kibuka_boss_fight(frames);
        frames.commit_new_instances();
    }
};

}  // namespace wasteland_test
