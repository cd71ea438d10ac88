#pragma once
// The desert's scenes on a Level fixture: a room of area "desert" with the
// room scenes and the shared routines open, ticked through the desert
// dispatch.
#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"

namespace cutscene_test {

class DesertSceneFixture : public RoomSceneFixture {
public:
    DesertSceneFixture() {
        set_string(*controller, kLevelControllerStrArea, "desert");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
    }

    void arm(double scene, double clock) {
        set_value(*view, kReferenceRoomScene, scene);
        set_value(*view, kReferenceSceneClock, clock);
    }
    void tick() override {
        ++frames.loop_count;
        run_scene_desert(frames);
        frames.commit_new_instances();
    }
    Sprite& actor(double id, double x) {
        Sprite& a = *add(create_Demo(static_cast<int>(x), 400), 2);
        set_value(a, kDemoId, id);
        return a;
    }
    const Sprite* box_of_line(double line) {
        return first_instance_where<Sprite>(frames, kTextList,
                                            [line](const Sprite& b) { return value(b, kTextLineId) == line; });
    }
    void confirm_skip() {
        Sprite& prompt = *add(create_object_220(0, 0), 8);
        set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(prompt, kHudItemConfirmed, 1);
    }
};

}  // namespace cutscene_test
