// Room "4" of area "city", behind the gate: once the bastion has been seen,
// walking back to the room's left end plays the peace-out scene, which
// opens the way to "concernb" and, when it asks, leads back to room "3+".
#include "game/definitions/values/effects.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace city_peaceout_cpp {

// The effects the gate scene left behind.
constexpr double kGateSceneEffect = 552;

// "seen_bastion" once the peace-out scene has run.
constexpr double kPeacedOut = 30;
constexpr double kStartFromX = 830;
constexpr double kWalkTo = 800;

void run_city_peaceout(Frames& frames) {
    Store p = progress(frames);
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "city_peaceout");
    if (player_x(frames) <= kStartFromX && p.number(kCitySeenBastion) < kPeacedOut) {
        p.set(kCitySeenBastion, kPeacedOut);
        p.insert(kConcernbRoom1, 1);
        story_steps::walk_player_to(frames, kWalkTo);
        call_start_cutscene_with_option(frames, 1, 0);
    }
    Store w = working(frames);
    if (w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, "1,city,3+,1,1,1");
    }
}

}  // namespace city_peaceout_cpp

void run_city_peaceout_room(Frames& frames) {
    using namespace city_peaceout_cpp;
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == kGateSceneEffect) e.destroy();
    });
    if (progress(frames).has(kCitySeenBastion)) run_city_peaceout(frames);
}
