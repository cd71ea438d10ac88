// The story root of area "concernb", the concern's eastern side: its rooms'
// groups in a fixed order, every row whose gate holds run in the same tick,
// and its small steps of its own: Nobel's shader and Mina's pose in the trio
// room, the swinging obstacles let go outside the escort room, the entry
// scenes of rooms "20+" and "28+", and the checkpoint that room "29+"'s
// scene asks for.
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object75.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_concernb_cpp {

using namespace room_tests;

// The view's left border that the near sceneries follow.
constexpr float kNearSceneryParallax = 1.23f;

void set_up_trio_room(Frames& frames) {
    each_instance(frames, kNobelList, [](Sprite& nobel) { nobel.flags |= FrameObject::kEffectOff; });
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.set_animation("Default"); });
    run_concernb_trio_room(frames);
}

void let_obstacles_swing(Frames& frames) { working(frames).remove(kSwingDom); }
bool obstacles_held_elsewhere(Frames& frames) { return working(frames).has(kSwingDom) && !room_is(frames, "16+"); }

// An entry scene: loaded and started on the room's entry tick, once per
// game, with the player's health refilled.
struct EntryScene {
    const char* room;
    StoreKey started;
    const char* script;
};
constexpr EntryScene kRobinEastcon{"20+", kRobinEastconFlag, "eastcon_robin"};
constexpr EntryScene kElroPathEastcon{"28+", kElroPathEastconFlag, "eastcon_elropath"};

bool entry_scene_due(Frames& frames, const EntryScene& scene) {
    return room_is(frames, scene.room) && !progress(frames).has(scene.started) && room_entry(frames);
}
void start_entry_scene(Frames& frames, const EntryScene& scene) {
    call_load_scene_scripts_1(frames, scene.script);
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).insert(scene.started, 1);
    set_value(reference_object(frames), kReferenceHealth, 100);
}

// "elrocheck1": 1 asks for the save, 2 once it is made.
constexpr double kCheckRequested = 1;
constexpr double kCheckSaved = 2;
bool elrocheck1_requested(Frames& frames) {
    const Store p = progress(frames);
    return room_is(frames, "29+") && p.has(kElroCheck1) && p.number(kElroCheck1) == kCheckRequested;
}
void save_elrocheck1(Frames& frames) {
    progress(frames).set(kElroCheck1, kCheckSaved);
    save_story_checkpoint(frames);
}

constexpr RoomStep kSteps[] = {
    {[](Frames& f) { return room_token_is(f, "1"); }, run_concernb_return_room},
    {[](Frames& f) { return room_token_is(f, "3"); }, run_concernb_splitup_room},
    {[](Frames& f) { return room_is(f, "6+"); }, run_concernb_whereselro_room},
    {[](Frames& f) { return room_is(f, "7+"); }, run_concernb_grey_room},
    {[](Frames& f) { return room_is(f, "8+"); }, run_concernb_elro_machine_room},
    {[](Frames& f) { return room_is(f, "12+"); }, run_concernb_splitup2_room},
    {[](Frames& f) { return room_is(f, "13+"); }, set_up_trio_room},
    {[](Frames& f) { return room_is(f, "14+"); }, run_concernb_mina_room},
    {obstacles_held_elsewhere, let_obstacles_swing},
    {[](Frames& f) { return room_is(f, "16+"); }, run_concernb_escort_room},
    {[](Frames& f) { return room_is(f, "17+"); }, run_concernb_mendelejev_room},
    {[](Frames& f) { return room_is(f, "19+"); }, run_concernb_launch_room},
    {[](Frames& f) { return entry_scene_due(f, kRobinEastcon); },
     [](Frames& f) { start_entry_scene(f, kRobinEastcon); }},
    {[](Frames& f) { return room_is(f, "26+"); }, run_concernb_nobel_room},
    {[](Frames& f) { return room_is(f, "27+"); }, run_concernb_lunchroom},
    {[](Frames& f) { return entry_scene_due(f, kElroPathEastcon); },
     [](Frames& f) { start_entry_scene(f, kElroPathEastcon); }},
    {elrocheck1_requested, save_elrocheck1},
    {[](Frames& f) { return room_is(f, "30+"); }, run_concernb_elrocheck2_room},
    {[](Frames& f) { return room_is(f, "31+"); }, run_concernb_lawrence_room},
};

}  // namespace story_concernb_cpp

void place_concernb_near_scenery(Frames& frames, int frame, float offset) {
    using namespace story_concernb_cpp;
    const auto anchor = static_cast<float>(screen_border(frames, ScreenBorder::kLeft).exact_x);
    const float x = anchor / kNearSceneryParallax + offset;
    each_instance(frames, kObject75List, [&](Sprite& scenery) {
        if (scenery.get_frame() == frame) scenery.set_x(x);
    });
}

void show_concernb_map_icons(Frames& frames, const char* icons) {
    progress(frames).set_text(kMapIcons, icons);
    working(frames).insert(kMapUpdated, 0);
}

void place_concernb_door(Sprite& door, double y) {
    door.set_y(static_cast<float>(y));
    set_value(door, kObject162RoadblockPreciseY, door.exact_y);
    set_value(door, kObject162RoadblockHomeY, door.exact_y);
}

void run_story_concernb(Frames& frames) { room_tests::run_room_steps(frames, story_concernb_cpp::kSteps); }
