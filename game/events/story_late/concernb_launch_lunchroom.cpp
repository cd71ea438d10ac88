// Two cutscene rooms of area "concernb" that end in a room change their
// scenes ask for: the rocket control room ("19+"), which marks its map cell
// and leads on to room "20+", and the lunchroom ("27+"), with its near
// scenery in parallax and the whisper link, whose scene starts in the lower
// right part of the room and leads on to room "28+".
#include "game/definitions/creators.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concernb_launch_lunchroom_cpp {

using story_steps::walk_player_to;

constexpr double kLaunchFromX = 570;

constexpr int kNearSceneryFrame = 11;
constexpr float kNearSceneryOffset = 630.0f;
// "royalwhisper": 0 while the link is due, 1 once placed.
constexpr double kWhisperDue = 0;
constexpr double kWhisperX = 270;
constexpr double kWhisperY = 652;
constexpr double kWhisperLink = 3059;
constexpr double kLunchFromX = 400;
constexpr double kLunchFromY = 824;

void start_concernb_launch(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "eastcon_launchroom1");
    if (player_x(frames) < kLaunchFromX) return;
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).insert(kRocketControl, 1);
    call_mark_map_cell(frames, 71, 51);
    walk_player_to(frames, 900);
}

void place_whisper_link(Frames& frames) {
    progress(frames).add(kRoyalWhisper, 1);
    Sprite& link = spawn_at(frames, create_object_88, kWhisperX, kWhisperY, kLayerText);
    set_value(link, kTextLineId, kWhisperLink);
}

void start_concernb_lunchroom(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "eastcon_lunchroom");
    if (player_x(frames) < kLunchFromX || player_y(frames) < kLunchFromY) return;
    Store p = progress(frames);
    call_start_cutscene_with_option(frames, 1, 0);
    p.insert(kLunchroomRoyal, random(2));
    p.insert(kRoyalWhisper2Flag, 1);
    walk_player_to(frames, 570);
}

}  // namespace concernb_launch_lunchroom_cpp

void run_concernb_launch_room(Frames& frames) {
    using namespace concernb_launch_lunchroom_cpp;
    if (!progress(frames).has(kRocketControl)) start_concernb_launch(frames);
    Store w = working(frames);
    if (!w.has(kGoRoom)) return;
    call_respawn_player(frames, 0);
    w.remove(kGoRoom);
    request_room_transition(frames, "1,concernb,20+,1,1,1");
}

void run_concernb_lunchroom(Frames& frames) {
    using namespace concernb_launch_lunchroom_cpp;
    place_concernb_near_scenery(frames, kNearSceneryFrame, kNearSceneryOffset);
    const Store p = progress(frames);
    if (!p.has(kRoyalWhisper2Flag) && p.has(kRoyalWhisper) && p.number(kRoyalWhisper) == kWhisperDue) {
        place_whisper_link(frames);
    }
    if (!p.has(kRoyalWhisper2Flag)) start_concernb_lunchroom(frames);
    Store w = working(frames);
    if (!w.has(kGoRoom)) return;
    w.remove(kGoRoom);
    call_respawn_player(frames, 2);
    request_room_transition(frames, "1,concernb,28+,1,1,1");
}
