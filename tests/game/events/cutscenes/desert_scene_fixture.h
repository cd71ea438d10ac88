/*
 * Drives the desert's cutscenes without the game's own loop. The constructor opens the area and
 * both flags, a derived test names the room, arm picks scene and clock, and each tick runs the
 * scene code once. The other members plant actors and prompts or search the lists for results.
 */
#pragma once
// The desert's scenes on a Level fixture: a room of area "desert" with the
// room scenes and the shared routines open, ticked through the desert
// dispatch.
#include <vector>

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
    // New instances are committed last, so that what a scene made can be found once tick returns.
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
    // Keeps list order. A first_id of 50 passes over the main actors and yields the soldiers,
    // numbered from 51.
    std::vector<const Sprite*> actors_from(double first_id) {
        std::vector<const Sprite*> found;
        each_instance<Sprite>(frames, kDemoList, [&](const Sprite& a) {
            if (value(a, kDemoId) >= first_id) found.push_back(&a);
        });
        return found;
    }
    const Sprite* black_overlay() {
        return first_instance_where<Sprite>(
            frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; });
    }
    void sound_effects_on() { working(frames).insert(kBaseFxVolume, 1); }
    void unconfirm_skips() {
        each_instance(frames, kHudItemList, [](FrameObject& item) { set_value(item, kHudItemConfirmed, 0); });
    }
    // The prompt is added already confirmed and stays so until unconfirm_skips.
    void confirm_skip() {
        Sprite& prompt = *add(create_object_220(0, 0), 8);
        set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(prompt, kHudItemConfirmed, 1);
    }
};

}  // namespace cutscene_test
