#pragma once
// Frame "Level" entered on the shared Level frame (eleven layers, the 31
// initial instances, among them one kind-0 Object162), after the first tick
// of a room, with animations for the mechanics and effects that the
// routines switch to. `tick` runs the mechanics group as the level frame
// does: destroyed instances go first, new ones join their lists after the
// group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/image.h"
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/events/mechanics/children.h"
#include "game/events/mechanics/mechanics.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/random.h"
#include "runtime/tick.h"
#include "tests/support/level_frame.h"
#include "tests/support/level_stores.h"

namespace mechanics_test {

using level_frame::kTick;

// One direction of placeholder frames, repeating.
inline Animation test_animation(const std::string& name, int frames) {
    return level_frame::placeholder_animation(name, frames, 0.0f, -1);
}

class MechanicsTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    MechanicsTest() {
        // The animations the mechanics and effects switch to.
        enter_level({
            {kObject162List,
             {test_animation("Default", 70), test_animation("Stills", 1), test_animation("Keys", 1),
              test_animation("Plus Nut", 1), test_animation("Minus Nut", 1), test_animation("Crate", 40),
              test_animation("Chest", 8), test_animation("Chest Lamp", 7),
              test_animation("Blue Bar", 1), test_animation("Red Bar", 1), test_animation("Blow Block", 29),
              test_animation("Elecvators", 8), test_animation("Heart", 1), test_animation("Lid", 8),
              test_animation("Schematic", 1), test_animation("Schematic 2", 1),
              test_animation("Greenlight Off", 4), test_animation("Greenlight On", 4),
              test_animation("Greenlight Done", 4), test_animation("Trilight Red", 2),
              test_animation("Trilight Red Move", 2), test_animation("Trilight Green", 2),
              test_animation("Trilight Green Move", 2), test_animation("Bird Fly", 4),
              test_animation("Stalk", 6)}},
            {kRobinList,
             {test_animation("Default", 1), test_animation("Stills", 1), test_animation("Item", 8),
              test_animation("Flip", 4)}},
            {kHudItemList, {test_animation("Default", 1), test_animation("Component1", 1)}},
            {kEffectsList,
             {test_animation("Default", 60), test_animation("Smoke 1", 1), test_animation("Default2", 60),
              test_animation("Bolts", 4), test_animation("Elevators", 2), test_animation("Smoke 2", 1),
              test_animation("Default3", 60)}},
        });
        // The first tick of a room is over: the frame's event state is as
        // every later tick sees it.
        frames.loop_count = 10;
        frames.frame_time = 1.0;
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_global(frames, kGlobalRoomStarted, 1);
        random_seed = 12345;
    }

    // The player controller at (x, y), its "x" and "y" with it.
    void put_player(int x, int y) {
        player().set_position(x, y);
        set_value(player(), kMotherX, x);
        set_value(player(), kMotherY, y);
    }
    // The room the level controller names.
    void set_room(const std::string& area, const std::string& room) {
        Sprite& level = level_controller(frames);
        set_string(level, kLevelControllerStrArea, area);
        set_string(level, kLevelControllerStrRoom, room);
    }

    // One tick of the mechanics group.
    void tick() {
        frames.process_destroy_queue();
        update_level_mechanics(frames);
        frames.commit_new_instances();
        frames.loop_count += 1;
        frames.frame_time += frame_delta;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }

    // A placed mechanic in its list at once, as the room set-up leaves it.
    Sprite& mechanic(int kind, int x, int y, const std::string& parameters = "0") {
        Sprite* o = create_object_162(x, y);
        set_value(*o, kObject162Kind, kind);
        set_string(*o, 0, parameters);
        frames.place_instance(o, frames.layer(kLayerSprites));
        return *o;
    }
    // Any sprite in its list at once.
    template <typename Creator>
    Sprite& place(Creator create, int x, int y, int layer = kLayerCollisions) {
        Sprite* o = create(x, y);
        frames.place_instance(o, frames.layer(layer));
        return *o;
    }
    // A wrench hit box of that attack (101 spin, 102 swing), 64 pixels
    // round (x, y) on every side, so that it still touches a turned valve there.
    Sprite& hit_box(int x, int y, double attack) {
        Sprite& h = place(create_Randoms, x - 64, y - 64);
        h.set_width(128);
        h.set_height(128);
        set_value(h, kRandomsValue6, attack);
        return h;
    }

    std::vector<Sprite*> instances(int list) {
        std::vector<Sprite*> out;
        ObjectList& l = frames.list(list);
        for (int i = 1; i < l.count(); ++i) out.push_back(static_cast<Sprite*>(l.instance(i)));
        return out;
    }
    // The instances of the list whose value k is x.
    std::vector<Sprite*> with_value(int list, int k, double x) {
        std::vector<Sprite*> out;
        for (Sprite* o : instances(list)) {
            if (value(*o, k) == x) out.push_back(o);
        }
        return out;
    }

    // The numbers of the last routine call, positions 1 to n.
    std::vector<double> last_call(int n) const {
        return {frames.params.numbers.begin() + 1, frames.params.numbers.begin() + 1 + n};
    }
    // Routine parameters marked so that a call that did not happen shows.
    void mark_calls() {
        frames.params.numbers.fill(-1.0);
        frames.params.count = -1;
    }

    bool has_working(const std::string& key) { return frames.working().has_key(key); }
    bool has_progress(const std::string& key) { return frames.progress().has_key(key); }

    Sprite& player() { return player_controller(frames); }
    Sprite& player_sprite_() { return player_sprite(frames); }
};

}  // namespace mechanics_test
