// The story root of the opening area: which room groups run this tick, and
// the few rules of the area that belong to no single room group.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_blocky_cpp {

using namespace room_tests;

// The stage of the "mechina" thread at which it counts as done.
constexpr double kMechinaFinalStage = 5;
// The wall that bars room 1 until the first boss arena has been entered.
constexpr double kRoom1WallX = 2944;
constexpr double kRoom1WallY = 1072;
constexpr int kRoom1WallWidth = 64;
constexpr int kRoom1WallHeight = 160;

void update_mechina_done(Frames& frames) {
    Store p = progress(frames);
    if (!p.has(kMechinaDone) && p.has(kMechinaDoneGate) && p.has(kMidwayFlag) &&
        p.number(kMechina) == kMechinaFinalStage) {
        p.insert(kMechinaDone, 1);
    }
}

bool engine_may_run(Frames& frames) { return !progress(frames).has(kBoss1); }

void run_blocky_room_1(Frames& frames) {
    if (room_entry(frames) && engine_may_run(frames)) AudioManager::pause_channel(kEngineChannel);
    if (engine_may_run(frames) && frames.list(kSolidBlockList).instance_count() == 0) {
        Sprite& wall = spawn_at(frames, create_object_246, kRoom1WallX, kRoom1WallY, kLayerCollisions);
        wall.set_width(kRoom1WallWidth);
        wall.set_height(kRoom1WallHeight);
    }
}

void run_blocky_room_15(Frames& frames) {
    if (room_entry(frames) && engine_may_run(frames)) AudioManager::pause_channel(kEngineChannel);
}

void forget_room_10_enemy(Frames& frames) {
    Store counters = keyed_counter(frames);
    if (counters.has(kEnemy5At2320x544)) counters.remove(kEnemy5At2320x544);
}

using RoomTest = bool (*)(Frames&);
struct RoomStep {
    RoomTest test;
    void (*run)(Frames&);
};
// Walked in order; every step whose test holds runs in the same tick.
constexpr RoomStep kSteps[] = {
    {room_entry, update_mechina_done},
    {[](Frames& f) { return room_token_is(f, "2"); }, run_blocky_home_room},
    {[](Frames& f) { return room_path_is(f, "blocky\\1+"); }, run_blocky_room_1},
    {[](Frames& f) { return room_token_is(f, "3"); }, run_blocky_room_3},
    {[](Frames& f) { return room_path_is(f, "blocky\\5+"); }, run_blocky_boss_arena},
    {[](Frames& f) { return room_number_is(f, 4); }, run_blocky_room_4},
    {[](Frames& f) { return room_path_is(f, "blocky\\10+"); }, forget_room_10_enemy},
    {[](Frames& f) { return room_path_is(f, "blocky\\11+"); }, run_blocky_village_room},
    {[](Frames& f) { return room_path_is(f, "blocky\\12+"); }, run_blocky_room_12},
    {[](Frames& f) { return room_path_is(f, "blocky\\13+"); }, run_blocky_room_13},
    {[](Frames& f) { return room_path_is(f, "blocky\\15+"); }, run_blocky_room_15},
    {[](Frames& f) { return room_path_is(f, "blocky\\18+"); }, run_blocky_room_18},
    // "night" changes only where it already exists.
    {[](Frames& f) { return progress(f).number(kRain) == 1.0; }, [](Frames& f) { progress(f).set(kNight, 1); }},
};

}  // namespace story_blocky_cpp

void run_story_blocky(Frames& frames) {
    for (const story_blocky_cpp::RoomStep& step : story_blocky_cpp::kSteps) {
        if (step.test(frames)) step.run(frames);
    }
}
