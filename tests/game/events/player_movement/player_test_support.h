#pragma once
// The fixture of the player's tests: frame "Level" entered on the shared
// Level frame, with content that gives the sprites the animations the
// player's code names, every group open, a tick of 1/60 s at time scale 1,
// and helpers to place instances and run ticks.
#include <gtest/gtest.h>

#include <string>

#include "assets/image.h"
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object250.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/level_test_support.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"
#include "game/events/vocabulary/pending.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace player_test {

using level_frame::kTick;

// An animation of `frames` placeholder frames, played once.
inline Animation animation(const std::string& name, int frames = 1) {
    return level_frame::placeholder_animation(name, frames, 60, 1);
}

class PlayerFixture : public ::testing::Test, public level_test::EventFixture {
public:
    PlayerFixture() {
        // The animations the player's code names.
        enter_level({
            {kRobinList,
             {animation("Idle"), animation("Balance"), animation("Running"), animation("Falling"),
              animation("Crouch Down"), animation("Wrench Spin")}},
            {kMinaList, {animation("Devastated"), animation("Equip")}},
            {kCompanionList, {animation("Spawn", 3), animation("Default", 8)}},
            {kLetterList, {animation("0", 155), animation("1", 155), animation("2", 95)}},
            {kDigitList, {animation("0", 12), animation("1", 12)}},
            {kEffectsList, {animation("Default"), animation("Smoke 1")}},
        });
        frames.level_group_flags.fill(1);
        time_scale = 1.0f;
        // The tests read the placeholders a routine reaches from the log,
        // which names each once a run: start each test with none logged.
        forget_pending_names();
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
