#pragma once
// Frame "Level" as the level-wide objects find it: the Level set-up (layers,
// initial instances), the game's starting globals, the five stores, every
// group flag on, a tick of 1/60 s, and Effects content with the animations
// the groups name. New instances are counted from `Frames::new_instances`
// until a test commits them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/level_setup.h"
#include "game/definitions/object_content.h"
#include "game/events/level/level.h"
#include "game/events/level_objects/level_objects.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/random.h"
#include "runtime/tick.h"
#include "tests/support/level_stores.h"

namespace level_objects_test {

inline AnimationDirection placeholder_frames(int n, std::int16_t loops) {
    AnimationDirection d;
    d.speed = 60.0f;
    d.loops = loops;
    d.frames.assign(static_cast<std::size_t>(n), AnimationFrame{kPlaceholderImageId, 1.0f});
    return d;
}

// The Effects animations: "Default" with its 130 numbered frames first, so
// a new effect starts on it; every image is the 32 by 32 placeholder.
// Installed after the lists' start-up, which reads the (missing) content file.
inline void install_effects_content() {
        auto table = std::make_unique<ObjectContentTable>();
        for (const ObjectType& type : kObjectTypes) {
            (*table)[static_cast<std::size_t>(type.id)] = placeholder_content(type);
        }
        std::vector<Animation>& effects = (*table)[87].animations;
        effects.clear();
        effects.push_back(Animation{"Default", {placeholder_frames(130, -1)}});
        effects.push_back(Animation{"Default2", {placeholder_frames(130, -1)}});
        effects.push_back(Animation{"Default3", {placeholder_frames(8, -1)}});
        for (const char* name : {"Explosion 1", "Explosion 2", "Explosion 3", "Blue Puff", "Red Puff", "Green Puff",
                                 "Smoke 1", "Smoke 2", "Splat", "His Bolt", "Goop Blast"}) {
            effects.push_back(Animation{name, {placeholder_frames(4, 1)}});
        }
        for (const char* name : {"Frown Shot", "Goop 1", "Goop 2", "Goop 3", "Goop 4", "Spark"}) {
            effects.push_back(Animation{name, {placeholder_frames(3, -1)}});
        }
        install_object_content(std::move(table));
}

class LevelObjectsFixture : public ::testing::Test {
public:
    LevelObjectsFixture() {
        frames.slots = &game_frames_slots;
        ::testing::internal::CaptureStdout();
        frames.init_object_lists();
        ::testing::internal::GetCapturedStdout();
        install_effects_content();
        set_initial_globals(globals.get());
        frames.globals = globals.get();
        test_stores::make_stores(frames);
        setup_level_frame(frames);
        frames.level_group_flags.fill(1);
        init_parameter_keys(frames);
        frame_delta = 1.0 / 60.0;
        random_seed = 12345;
        // Park the player and the view where no test object lies.
        player_controller(frames).set_position(5000, 5000);
        reference_object(frames).set_position(0, 0);
    }
    ~LevelObjectsFixture() override {
        frames.clear_frame();
        test_stores::dispose_stores(frames);
    }

    // An instance of the type, in its lists at once.
    Sprite& place(int type, double x = 0, double y = 0, int layer = 2) {
        FrameObject* o = create_object_by_id(type, 0, 0);
        frames.place_instance(o, frames.layer(layer));
        o->set_position(x, y);
        return static_cast<Sprite&>(*o);
    }
    Sprite& effect(double type, double x = 500, double y = 400, int layer = 2) {
        Sprite& e = place(kEffectsList, x, y, layer);
        set_value(e, kEffectsType, type);
        return e;
    }
    // An effect emitter of the kind, already numbered.
    Sprite& emitter(double kind, double x = 500, double y = 400, int layer = 2) {
        Sprite& e = place(kRandomsList, x, y, layer);
        set_value(e, kRandomsType, 5);
        set_value(e, kRandomsValue2, kind);
        return e;
    }

    // Instances of the type created since the last commit, in creation order.
    std::vector<Sprite*> created(int type) const {
        std::vector<Sprite*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == type) out.push_back(static_cast<Sprite*>(o));
        }
        return out;
    }
    // Commits the created instances and drains the destroy queue, as the
    // tick does between two passes.
    void next_tick() {
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    static bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
};

}  // namespace level_objects_test
