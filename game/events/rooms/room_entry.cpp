// The entry into a new room, run first by the level groups every tick: while
// the room has not started (global value 31 at 0) the camera is put on the
// player with its shake, the room's tiles are snapped to even pixels and
// the entry steps run; every tick consumes talk command 10 and keeps the
// view corners of the first screen border up to date.
#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/events/level/call_thunks.h"
#include "game/events/rooms/rooms.h"
#include "runtime/text.h"

namespace room_entry_cpp {

// Effects that a scene puts at the play area's corner.
constexpr double kCornerCutscene = 16;
// The camera looks this far above the player.
constexpr double kCameraAbovePlayer = 48;
constexpr int kTalkCommandAmbience = 10;
constexpr int kEntryAmbienceChannel = 51;
// The night tiles: tile set "3", frames 51 and 52; one room keeps them.
constexpr int kNightTileFirst = 51;
constexpr int kNightTileLast = 52;
constexpr const char* kNightKeptArea = "isi";
constexpr const char* kNightKeptRoom = "30+";
// The half view height, and the view's left edge left of the camera by
// view mode (global value 53).
constexpr double kHalfViewHeight = 360;
constexpr double kLeftOfCameraMode0 = 480;
constexpr double kLeftOfCameraMode1 = 640;

// x and y to the even pixel at or after a half: odd coordinates go up.
int snap_even(int v) { return 2 * double_to_int(std::floor(static_cast<float>(v) * 0.5f + 0.5f)); }

bool is_tile(const Sprite& tile, const char* set, int first, int last) {
    return tile.is_animation(set) && in_range(tile.get_frame(), first, last);
}

int talk_command(const FrameObject& marker) {
    return string_to_int(get_token_default(string(marker, kMarkerStrCommand), 1));
}

void centre_camera_with_shake(Frames& frames) {
    Sprite& cam = camera(frames);
    const Sprite& player = player_controller(frames);
    cam.set_position(player.exact_x, player.exact_y - kCameraAbovePlayer);
    set_value(cam, kScrollX, cam.exact_x);
    set_value(cam, kScrollGoX, cam.exact_x);
    set_value(cam, kScrollY, cam.exact_y);
    set_value(cam, kScrollGoY, cam.exact_y);
    set_value(cam, kScrollForceX, 0);
    set_value(cam, kScrollForceY, 0);
    const double shake = value(cam, kScrollShakeVel);
    const int spread = double_to_int(2 * shake);
    frames.set_scroll_x(cam.exact_x - shake + random(spread));
    frames.set_scroll_y(cam.exact_y - shake + random(spread));
}

// At night the night tiles go, except in the one room that shows them.
void remove_night_tiles(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    if (string(controller, kLevelControllerStrArea) == kNightKeptArea &&
        string(controller, kLevelControllerStrRoom) == kNightKeptRoom) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 0) return;
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (is_tile(tile, "3", kNightTileFirst, kNightTileLast)) tile.destroy();
    });
}

void prepare_room_entry(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    each_instance(frames, kEffectsList, [&reference](Sprite& e) {
        if (value(e, kEffectsCutscene) == kCornerCutscene) e.set_position(reference.exact_x, reference.exact_y);
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) != kDoorCoverCutscene) return;
        set_value(e, kEffectsOpacity, 100);
        set_value(e, kEffectsSubOpacity, 180);
        set_value(e, kEffectsCutsceneMade, 0);
    });
    if (global(frames, kGlobalLoadSource) == kLoadSourceDoor) {
        set_global(frames, kGlobalLoadSource, kLoadSourceNone);
        call_routine(frames, kResetPlayerState);
        set_value(player_controller(frames), kMotherCutscene, 0);
    }
    each_instance(frames, kMinaList, [](Sprite& mina) {
        if (value(mina, kCompanionPlayed) == 1) mina.move_to_front();
    });
    if (in_range(value(player_controller(frames), kMotherMove1), 11, 12)) {
        call_routine(frames, kResetPlayerState);
    }
    const bool night_tiles = first_instance_where(frames, kTileList, [](const Sprite& tile) {
                                 return is_tile(tile, "3", kNightTileFirst, kNightTileLast);
                             }) != nullptr;
    if (progress(frames).number(kNight) == 1 && night_tiles) {
        set_global(frames, kGlobalCounter, 0);
        remove_night_tiles(frames);
    }
}

void enter_room(Frames& frames) {
    centre_camera_with_shake(frames);
    Sprite& controller = level_controller(frames);
    set_string(controller, kLevelControllerStrRoomCopy, string(controller, kLevelControllerStrRoom));
    player_sprite(frames).move_to_front();
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceEntered, 1);
    each_instance(frames, kTileList,
                  [](Sprite& tile) { tile.set_position(snap_even(tile.get_x()), snap_even(tile.get_y())); });
    Sprite& cam = camera(frames);
    set_value(cam, kScrollXParallax, 0);
    set_value(cam, kScrollYParallax, 0);
    assign_text(reference, kReferenceStrAmbience);
    set_value(reference, kReferenceAH, 0);
    prepare_room_entry(frames);
}

// The first talk controller of command 10 hands its five fields to the
// ambience; every one of them goes.
void take_ambience_command(Frames& frames) {
    const Sprite* first = first_instance_where(
        frames, kMarkerList, [](const Sprite& m) { return talk_command(m) == kTalkCommandAmbience; });
    if (first == nullptr) return;
    const std::string& command = string(*first, kMarkerStrCommand);
    std::string fields = get_token_default(command, 2);
    for (int i = 3; i <= 6; ++i) {
        fields += ',';
        fields += get_token_default(command, i);
    }
    set_string(reference_object(frames), kReferenceStrAmbience, fields);
    AudioManager::pause_channel(kEntryAmbienceChannel);
    each_instance(frames, kMarkerList, [](Sprite& m) {
        if (talk_command(m) == kTalkCommandAmbience) m.destroy();
    });
}

// The left edge of the view by view mode; another mode leaves it alone.
void set_view_left(Frames& frames, Sprite& border, int k, double offset) {
    const double mode = global(frames, kGlobalScalingMode);
    const double x = camera(frames).exact_x + offset;
    if (mode == 0) set_value(border, k, x - kLeftOfCameraMode0);
    if (mode == 1) set_value(border, k, x - kLeftOfCameraMode1);
}

void update_border_view_corner(Frames& frames) {
    set_view_left(frames, screen_border(frames, ScreenBorder::kLeft), kBorderViewX, 0);
}

}  // namespace room_entry_cpp

void update_night_overlay(Frames& frames) {
    using namespace room_entry_cpp;
    working(frames).remove(kNoFade2);
    if (room_entry(frames)) enter_room(frames);
    take_ambience_command(frames);
    assign_text(level_controller(frames), kLevelControllerStrI);
    set_value(screen_border(frames, ScreenBorder::kLeft), kBorderViewY, camera(frames).exact_y - kHalfViewHeight);
    update_border_view_corner(frames);
}

void update_border_parallax_corner(Frames& frames) {
    using namespace room_entry_cpp;
    set_view_left(frames, screen_border(frames, ScreenBorder::kLeft), kBorderMarkerX,
                  value(camera(frames), kScrollXParallax));
}

void place_tile_set_2_object(Frames& frames) {
    using namespace room_entry_cpp;
    const Sprite* tile = first_instance_where(frames, kTileList, [](const Sprite& t) { return t.is_animation("2"); });
    if (tile != nullptr && tile->layer != nullptr) {
        frames.add_instance(create_object_258(0, 0), tile->layer->index);
    }
    set_flag(frames, LevelFlag::kRoomEntryOnce, false);
}
