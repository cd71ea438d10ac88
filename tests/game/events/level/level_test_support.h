#pragma once
// A Frames object with what event code reads: the global store, the five
// named-value stores, a few layers, and the Level event state. Instances
// made by a test are placed with `place` and disposed with the frame.
#include <memory>
#include <string>

#include "game/events/level/level.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"

namespace level_test {

// Lists the tests use for plain instances: type lists no code here reads.
inline constexpr int kListA = 200;
inline constexpr int kListB = 201;

class EventFixture {
public:
    EventFixture() {
        frames.globals = globals.get();
        frames.working_store = make_store(143);
        frames.progress_store = make_store(54);
        frames.settings_store = make_store(173);
        frames.slot_summary_store = make_store(7);
        frames.keyed_counter_store = make_store(104);
        frames.frame_width = 2560;
        frames.frame_height = 1440;
        frames.resize_layers(3);
        for (int i = 0; i < 3; ++i) {
            frames.setup_layer(i, 1.0, 1.0, true, 0, 0, "L" + std::to_string(i));
        }
        frames.level_group_flags.fill(1);
        frames.once_markers.assign(kLevelMarkerSlots, kMarkerUnset);
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    }
    ~EventFixture() {
        frames.clear_frame();
        for (Hashtable* store : {frames.working_store, frames.progress_store, frames.settings_store,
                                 frames.slot_summary_store, frames.keyed_counter_store}) {
            store->dispose();
        }
    }
    EventFixture(const EventFixture&) = delete;
    EventFixture& operator=(const EventFixture&) = delete;

    // A plain instance in its list at once, on layer 0.
    FrameObject* place(int list, int x = 0, int y = 0) {
        FrameObject* o = create_in_pool<FrameObject>(x, y, list);
        frames.place_instance(o, frames.layer(0));
        return o;
    }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;

private:
    static Hashtable* make_store(int type) { return create_in_pool<Hashtable>(0, 0, type); }
};

}  // namespace level_test
