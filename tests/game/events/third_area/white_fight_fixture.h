#pragma once
// The White's encounter on the third area's fixture: its group on with the
// spawners and shared routines, the layers its effects go to named, a
// camera, the player sprite, the White (a body NPC at (900, 600) with 100
// health and her sprite) and Mina's agent at (300, 600) with her sprite,
// the player at (500, 600); sounds on, with the sound numbers of her
// attacks in the bank; one tick of the encounter as the frame runs it.
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "game/events/third_area/white_encounter.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "tests/game/events/third_area/third_area_fixture.h"

namespace white_test {

using third_area_test::animations_of;

// The sprites' tables, kept for the whole run as sprites only view them.
inline const std::vector<Animation>& white_animations() {
    static const std::vector<Animation> table =
        animations_of({"Default", "Walk", "Red Glasses", "Point Up", "Point", "Crouch", "Punched"}, 8);
    return table;
}
inline const std::vector<Animation>& mina_animations() {
    static const std::vector<Animation> table = animations_of({"Default", "Shotgun Run", "Punch"}, 8);
    return table;
}
inline const std::vector<Animation>& robin_animations() {
    static const std::vector<Animation> table = animations_of({"Idle"}, 4);
    return table;
}

class WhiteFight : public third_area_test::ThirdAreaFixture {
public:
    WhiteFight() {
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners, LevelFlag::kWhiteEncounter}) {
            set_flag(frames, f, true);
        }
        init_parameter_keys(frames);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        for (int sound : {4, 28, 30, 45, 63, 80}) sounds.add_sound(sound);
        frames.setup_layer(kLayerSprites, 1.0, 1.0, true, 0, 0, kSpritesLayerName);
        frames.setup_layer(kLayerFront, 1.0, 1.0, true, 0, 0, kFrontLayerName);
        frames.setup_layer(kLayerCollisions, 1.0, 1.0, true, 0, 0, kCollisionsLayerName);
        frames.setup_layer(kLayerText, 1.0, 1.0, true, 0, 0, kTextLayerName);
        camera = add(create_Scroll(0, 0));
        add(create_Robin(0, 0))->animations = robin_animations();
        white = enemy(kWhiteBody, 900, 600);
        set_value(*white, kNpcMaxHealth, 100);
        set_value(*white, kNpcHealth, 100);
        white_sprite = add(create_N_White(900, 600), kLayerSprites);
        white_sprite->animations = white_animations();
        white_sprite->set_animation("Default");
        mina = enemy(kMinaAgent, 300, 600);
        mina_sprite = add(create_N_Mina(300, 600), kLayerSprites);
        mina_sprite->animations = mina_animations();
        mina_sprite->set_animation("Default");
        player->set_position(500, 600);
    }
    void tick() {
        frames.process_destroy_queue();
        ++frames.loop_count;
        for (int list : {kNpcList, kEffectsList, kHudItemList, kRandomsList, kWhiteList, kMinaList, kDemoList}) {
            frames.list(list).select_all();
        }
        run_isilugar_mina_encounter(frames);
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
    }
    double behave() { return working(frames).number(kBehave); }
    double behave2() { return working(frames).number(kBehave2); }
    void set_behave(double b, double b2) {
        working(frames).set(kBehave, b);
        working(frames).set(kBehave2, b2);
    }
    Sprite* marker() {
        Sprite* m = add(create_object_220(0, 0), 2);
        set_value(*m, kHudItemKind, kRotatingLaser);
        return m;
    }
    // Her NPC and sprite facing that way (1 right, -1 left), as the
    // encounter draws her at the end of each tick.
    void face(double side) {
        set_value(*white, kNpcDirection, side);
        white_sprite->set_width(static_cast<float>(white_sprite->get_image_width() * 2 * side));
    }
    // The live instances of a list on the layer of that index.
    std::vector<Sprite*> on_layer(int list, int layer) {
        return live_instances(list, [&](const Sprite& s) { return s.layer == &frames.layer(layer); });
    }

    level_frame::TestSoundBank sounds;
    Sprite* camera = nullptr;
    Sprite* white = nullptr;
    Sprite* white_sprite = nullptr;
    Sprite* mina = nullptr;
    Sprite* mina_sprite = nullptr;
};

}  // namespace white_test
