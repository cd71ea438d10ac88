#pragma once
// Frame "Level" as the level-wide objects find it: the shared Level frame
// entered (layers, initial instances, the game's starting globals, the five
// stores, a tick of 1/60 s), every group flag on, and Effects content with
// the animations the groups name. New instances are counted from
// `Frames::new_instances` until a test commits them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/events/level/level.h"
#include "game/events/level_objects/level_objects.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/random.h"
#include "runtime/tick.h"
#include "tests/support/level_frame.h"
#include "tests/support/level_stores.h"

namespace level_objects_test {

// The Effects animations: "Default" with its 130 numbered frames first, so
// a new effect starts on it; every image is the 32 by 32 placeholder.
inline std::vector<Animation> effects_animations() {
    auto animation = [](const char* name, int frames, std::int16_t loops) {
        return level_frame::placeholder_animation(name, frames, 60.0f, loops);
    };
    std::vector<Animation> effects = {animation("Default", 130, -1), animation("Default2", 130, -1),
                                      animation("Default3", 9, -1)};
    for (const char* name : {"Explosion 1", "Explosion 2", "Explosion 3", "Blue Puff", "Red Puff", "Green Puff",
                             "Smoke 1", "Smoke 2", "Splat", "His Bolt", "Goop Blast"}) {
        effects.push_back(animation(name, 4, 1));
    }
    effects.push_back(animation("Subtractive", 2, -1));
    effects.push_back(animation("Warning", 4, -1));
    for (const char* name : {"Frown Shot", "Goop 1", "Goop 2", "Goop 3", "Goop 4", "Spark", "Spit", "Blue Goo", "Deflect",
                             "Flame", "Blue Flame"}) {
        effects.push_back(animation(name, 3, -1));
    }
    for (const char* name : {"Sparkat", "Hunting Knife", "RPG", "Redshot", "Purple Puff"}) {
        effects.push_back(animation(name, 3, -1));
    }
    effects.push_back(animation("Mother Tree", 7, -1));
    return effects;
}

// The scenery tile sets that carry glows: "1" and "4", 100 frames each.
inline std::vector<Animation> scenery_animations() {
    return {level_frame::placeholder_animation("1", 100, 0.0f, -1),
            level_frame::placeholder_animation("4", 100, 0.0f, -1)};
}

// What a made sprite shows of itself, for comparing what two runs made.
struct Piece {
    double x, y;
    std::string animation;
    int frame;
    int width, height;
    float angle, speed;
    Color blend;
    int layer;
    std::array<double, Alterables::kCount> values;
    bool operator==(const Piece&) const = default;
};
inline Piece piece(const Sprite& s) {
    return {s.exact_x, s.exact_y, s.get_animation_name(), s.get_frame(), s.width, s.height,
            s.get_angle(), s.speed, s.blend_color, layer_index_of(s), s.alterables->values};
}
inline std::vector<Piece> pieces(const std::vector<Sprite*>& made) {
    std::vector<Piece> out;
    for (const Sprite* s : made) out.push_back(piece(*s));
    return out;
}

// The blocks of the sprite pool in use: what a room's sprites hold.
inline int sprite_blocks_in_use() {
    const ObjectPool<Sprite>& pool = ObjectPool<Sprite>::instance();
    return pool.total() - pool.free_count();
}

class LevelObjectsFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
public:
    LevelObjectsFixture() {
        enter_level({{kEffectsList, effects_animations()}, {kTileList, scenery_animations()}});
        frames.level_group_flags.fill(1);
        init_parameter_keys(frames);
        random_seed = 12345;
        // Park the player and the view where no test object lies.
        player_controller(frames).set_position(5000, 5000);
        reference_object(frames).set_position(0, 0);
    }

    // An instance of the type, in its lists at once, moved to a position
    // that may lie between pixels.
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
        set_value(e, kRandomsType, kEmitterType);
        set_value(e, kRandomsValue2, kind);
        return e;
    }

    // Commits the created instances and drains the destroy queue, as the
    // tick does between two passes.
    void next_tick() {
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    static bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }
};

}  // namespace level_objects_test
