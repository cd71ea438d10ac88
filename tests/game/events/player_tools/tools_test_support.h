#pragma once
// The fixture of the player's tools: frame "Level" entered with the player
// sprite's swing animations, every group open, a tick of 1/60 s, the
// wrench owned, and helpers to press the attack button and run ticks.
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/events/level/level_test_support.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"
#include "runtime/tick.h"

namespace tools_test {

using level_frame::kTick;

inline Animation animation(const std::string& name, int frames = 1) {
    return level_frame::placeholder_animation(name, frames, 60, 1);
}

class ToolsFixture : public ::testing::Test, public level_test::EventFixture {
public:
    ToolsFixture() {
        enter_level({
            {type_list("Robin"), {animation("Idle"), animation("Wrench Attack", 9), animation("Wrench Attack Air", 9)}},
            {type_list("Randoms"), {animation("Default", 8)}},
        });
        frames.level_group_flags.fill(1);
        time_scale = 1.0f;
        progress(frames).insert_text(store_key("tools"), "1,0,1");
        progress(frames).insert(store_key("wrenchplus"), 1);
        working(frames).insert(store_key("wrenchplus2"), 1);
        set_value(launcher(), kOverlayTool, kToolWrench);
        set_value(player(), kMotherDirection, 1);
    }

    Sprite& player() { return player_controller(frames); }
    Sprite& robin() { return player_sprite(frames); }
    Sprite& input() { return input_helper(frames); }
    Sprite& launcher() { return first_sprite(frames, kOverlay141List); }
    Store store() { return working(frames); }

    void put_player(double x, double y) {
        set_value(player(), kMotherX, x);
        set_value(player(), kMotherY, y);
        player().set_position(x, y);
    }
    // The attack button on its first tick held.
    void press_attack() { set_value(input(), kInputHelperAttackHeld, 60 * kTick); }
    void release_attack() { set_value(input(), kInputHelperAttackHeld, 0); }

    // Runs fn as one tick: new instances join their lists, destroyed ones
    // leave, and the frame time and loop count move on.
    template <typename Fn>
    void tick(Fn&& fn) {
        frames.process_destroy_queue();
        fn();
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
        ++frames.loop_count;
    }

    int count(int list) { return frames.list(list).instance_count(); }
    Sprite& instance(int list, int i) { return static_cast<Sprite&>(*frames.list(list).instance(i)); }
    // Hit boxes still alive: those not queued for destruction.
    int live_hitboxes() {
        int n = 0;
        each_instance(frames, kRandomsList, [&](Sprite& box) {
            if (value(box, kRandomsType) == kHitBoxType && (box.flags & FrameObject::kDestroyed) == 0) ++n;
        });
        return n;
    }
};

}  // namespace tools_test
