#pragma once
// The fixture of the player's tests: frame "Level" set up on content that
// gives the sprites the animations the player's code names, a tick of
// 1/60 s at time scale 1, and helpers to place instances and run ticks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "game/definitions/creators.h"
#include "game/definitions/level_setup.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "game/events/level/level_test_support.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace player_test {

inline constexpr double kTick = 1.0 / 60;

// An animation of `frames` placeholder frames (32 by 32 solid pixels).
inline Animation animation(const std::string& name, int frames = 1) {
    AnimationDirection direction;
    direction.speed = 60;
    direction.loops = 1;
    for (int i = 0; i < frames; ++i) direction.frames.push_back(AnimationFrame{kPlaceholderImageId, 1.0f});
    Animation a;
    a.name = name;
    a.directions.push_back(std::move(direction));
    return a;
}

// Content for the whole test program, installed once.
inline void install_player_content() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    auto table = std::make_unique<ObjectContentTable>();
    for (const ObjectType& type : kObjectTypes) {
        (*table)[static_cast<std::size_t>(type.id)] = placeholder_content(type);
    }
    auto give = [&](const char* type_name, std::vector<Animation> animations) {
        for (const ObjectType& type : kObjectTypes) {
            if (type.name == type_name) (*table)[static_cast<std::size_t>(type.id)].animations = std::move(animations);
        }
    };
    give("Robin", {animation("Idle"), animation("Balance"), animation("Running"), animation("Falling"),
                   animation("Crouch Down"), animation("Wrench Spin")});
    give("N_Mina", {animation("Devastated"), animation("Equip")});
    give("Object250", {animation("Spawn", 3), animation("Default", 8)});
    give("Object163", {animation("0", 155), animation("1", 155), animation("2", 95)});
    give("Object34", {animation("0", 12), animation("1", 12)});
    give("Effects", {animation("Default"), animation("Smoke 1")});
    install_object_content(std::move(table));
}

class PlayerFixture : public ::testing::Test, public level_test::EventFixture {
public:
    PlayerFixture() {
        install_player_content();
        fill_list_defaults(frames);
        setup_level_frame(frames);
        frames.level_group_flags.fill(1);
        frame_delta = kTick;
        time_scale = 1.0f;
        input_records.key_count = 0;
    }
    ~PlayerFixture() override {
        frame_delta = 0;
        time_scale = 1.0f;
        input_records.key_count = 0;
    }

    Sprite& player() { return player_controller(frames); }
    Sprite& robin() { return player_sprite(frames); }
    Sprite& input() { return input_helper(frames); }

    // A sprite of the type, in its lists at once, on the layer.
    template <typename Creator>
    Sprite& add(Creator create, double x, double y, int layer = 2) {
        Sprite* s = create(0, 0);
        frames.place_instance(s, frames.layer(layer));
        s->set_position(x, y);
        return *s;
    }

    // Puts the player controller at (x, y), its "x" and "y" with it.
    void put_player(double x, double y) {
        set_value(player(), kMotherX, x);
        set_value(player(), kMotherY, y);
        player().set_position(x, y);
    }

    // Runs a routine n times, each a tick: the frame time and loop count
    // move on and new instances join their lists after each.
    template <typename Fn>
    void run_ticks(int n, Fn&& fn) {
        for (int i = 0; i < n; ++i) {
            fn();
            frames.commit_new_instances();
            frames.process_destroy_queue();
            frames.frame_time += frame_delta;
            ++frames.loop_count;
        }
    }

    int count(int list) { return frames.list(list).instance_count(); }
    Sprite& last(int list) {
        ObjectList& l = frames.list(list);
        return static_cast<Sprite&>(*l.instance(l.count() - 1));
    }
};

}  // namespace player_test
