#pragma once
// The isi room scenes on the scene fixture: a room armed with a scene, a
// tick of the isi dispatch, actors, the skip, and what the scenes leave.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"

namespace isi_scene_test {

using namespace cutscene_test;

class IsiSceneTest : public ::testing::Test, public RoomSceneFixture {
public:
    // The scenes' sprites get animations of the names they play, 20 frames
    // each that stand still (the effects 100, for the frames they show).
    IsiSceneTest() {
        using level_frame::placeholder_animation;
        auto animations = [](std::initializer_list<const char*> names) {
            std::vector<Animation> list;
            for (const char* name : names) list.push_back(placeholder_animation(name, 20, 0, 1));
            return list;
        };
        level_frame::install_test_content({
            {kEffectsList, {placeholder_animation("Default", 100, 0, 1), placeholder_animation("Smoke 1", 4, 0, 1)}},
            {kSoldierList, animations({"Default", "Rope", "Walk"})},
            {kObject162List, animations({"Default", "Hatch2"})},
            {kRoyalList, animations({"Default", "Throw Shirt", "Shirt Sit Summon"})},
            {kSkySpriteList, animations({"Default"})},
        });
        helper = add(create_object_2(0, 0), 0);
    }
    ~IsiSceneTest() override { level_frame::install_test_content(); }

    // What a story step leaves when it arms a scene.
    void arm(const char* room, double scene) {
        set_string(*controller, kLevelControllerStrRoom, room);
        RoomSceneFixture::arm(scene);
    }

    // The room scenes' group, then the actor flags of the tick cleared as the
    // actor group clears them, and the instances made committed.
    void tick() override {
        ++frames.loop_count;
        frames.process_destroy_queue();
        if (flag(frames, LevelFlag::kRoomScenes)) run_isi_scenes(frames);
        each_instance(frames, kDemoList, [](FrameObject& a) { set_value(a, kDemoStopped, 0); });
        set_global(frames, kGlobalDialogueEvent, 0);
        set_global(frames, kGlobalDialogueLine, 0);
        set_global(frames, kGlobalAnswer, -1);
        frames.commit_new_instances();
    }
    // The next tick sees this answer.
    void answer(double line, double choice) {
        set_global(frames, kGlobalDialogueLine, line);
        set_global(frames, kGlobalAnswer, choice);
    }

    Sprite& actor(double id, double x = 0, double y = 0) {
        Sprite* a = add(create_Demo(static_cast<int>(x), static_cast<int>(y)), 2);
        set_value(*a, kDemoId, id);
        return *a;
    }
    Sprite* confirm_skip() {
        Sprite* prompt = add(create_object_220(0, 0), 9);
        set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(*prompt, kHudItemConfirmed, 1);
        return prompt;
    }
    // The boxes of a line, in list order.
    std::vector<Sprite*> boxes_of_line(double line) {
        std::vector<Sprite*> found;
        each_instance<Sprite>(frames, kTextList, [&](Sprite& b) {
            if (value(b, kTextLineId) == line && !is_destroyed(b)) found.push_back(&b);
        });
        return found;
    }
    std::vector<Sprite*> effects_of_type(double type) {
        std::vector<Sprite*> found;
        each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
            if (value(e, kEffectsType) == type && !is_destroyed(e)) found.push_back(&e);
        });
        return found;
    }
    int count(int list) {
        int n = 0;
        each_instance(frames, list, [&](FrameObject& o) { n += !is_destroyed(o); });
        return n;
    }
    std::string transition() { return string(*controller, kLevelControllerStrTransition); }
    // The scene's number and clock at 0, the group off and the player's
    // "cutscene" 0.
    bool scene_over() {
        return value(*view, kReferenceRoomScene) == 0 && clock() == 0 && !flag(frames, LevelFlag::kRoomScenes) &&
               value(*player, kMotherCutscene) == 0;
    }

    Sprite* helper = nullptr;
};

}  // namespace isi_scene_test
