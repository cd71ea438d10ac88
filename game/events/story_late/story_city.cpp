// The story root of area "city": its rooms' groups in a fixed order, every
// row whose gate holds run in the same tick, and its two small steps of its
// own: Mani and Turkosa kept out of sight in room "7+", and the bastion's
// first scene on the first entry into room "27+", which runs before that
// room's checkpoint in the same tick.
#include "game/definitions/values/n_mani.h"
#include "game/definitions/values/n_turkosa.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_city_cpp {

using namespace room_tests;

// The area looks whose sky shows the satellite.
constexpr double kSatelliteLookFirst = 15;
constexpr double kSatelliteLookLast = 17;

// Every instance of both lists, whatever is selected.
void hide_mani_and_turkosa(Frames& frames) {
    for (const int list : {kManiList, kTurkosaList}) {
        each_instance(frames, list, [](Sprite& s) { s.set_visible(false); });
    }
}

bool bastion_scene_due(Frames& frames) {
    return room_is(frames, "27+") && room_entry(frames) && !progress(frames).has(kMother2Flag);
}
void start_bastion_scene(Frames& frames) {
    call_load_scene_scripts_1(frames, "city_bastion");
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).insert(kMother2Flag, 1);
}

bool shard_guy_running(Frames& frames) { return room_is(frames, "26+") && progress(frames).number(kShardGuy) > 0; }

// Not tied to a room: the sky of those looks shows it wherever they are.
bool satellite_due(Frames& frames) {
    return !game_paused(frames) && progress(frames).has(kBastionFlag) &&
           in_range(value(level_controller(frames), kLevelControllerLook), kSatelliteLookFirst, kSatelliteLookLast);
}

constexpr RoomStep kSteps[] = {
    {[](Frames& f) { return room_is(f, "3+"); }, run_city_pearly_gates},
    {[](Frames& f) { return room_is(f, "7+"); }, hide_mani_and_turkosa},
    {[](Frames& f) { return room_token_is(f, "4"); }, run_city_peaceout_room},
    {[](Frames& f) { return room_token_is(f, "15"); }, run_city_mother_tree_room},
    {bastion_scene_due, start_bastion_scene},
    {[](Frames& f) { return room_is(f, "16+"); }, run_city_bastion_room},
    {shard_guy_running, run_city_shard_guy},
    {[](Frames& f) { return room_is(f, "27+"); }, save_city_bastion_checkpoint},
    {[](Frames& f) { return room_is(f, "28+"); }, run_city_blockrock_layers},
    {[](Frames& f) { return room_is(f, "29+"); }, run_city_father_room},
    {satellite_due, run_city_satellite_finale},
};

}  // namespace story_city_cpp

void run_story_city(Frames& frames) { room_tests::run_room_steps(frames, story_city_cpp::kSteps); }
