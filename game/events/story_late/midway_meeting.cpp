// The moon's room "7+": the meeting with the royal (scene "midway_meet"),
// which writes its requests into the working store, the Starworm's groups
// that those requests switch, and the moon crack that starts the escape.
#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "input/key_records.h"

namespace midway_meeting_cpp {

// The Starworm's pieces, all made at one spot.
constexpr int kStarwormPieces = 10;
constexpr double kStarwormX = 1630;
constexpr double kStarwormY = 100;
// The royal's whine, in seconds: the moon's countdown starts, then the
// royal's emote shows.
constexpr double kCountdownAfter = 0.5;
constexpr double kEmoteAfter = 1.5;
constexpr double kWhineEmoteLine = 3377;
// The dialogue lines from this one on shake the room.
constexpr double kQuakeFromLine = 3368;
// The bay door's tiles: the frame that shows it whole and the one that
// shows it broken.
constexpr int kWholeDoorFrame = 86;
constexpr int kBrokenDoorFrame = 88;

void meet_royal(Frames& frames) {
    progress(frames).insert(kMidway3Flag, 1);
    call_load_scene_scripts_1(frames, "midway_meet");
    call_start_cutscene_with_option(frames, 1, 0);
}

void create_star_worms(Frames& frames) {
    for (int i = 0; i < kStarwormPieces; ++i) {
        Sprite& piece = spawn_at(frames, create_object_162, kStarwormX, kStarwormY, kLayerFront);
        set_value(piece, kObject162Kind, kObject162KindStarworm);
        piece.set_animation("Starworm");
    }
}

void run_royal_whine(Frames& frames) {
    Store w = working(frames);
    if (w.number(kRoyalWhine) >= kCountdownAfter && !w.has(kMoonTime)) w.insert(kMoonTime, 0);
    if (w.number(kRoyalWhine) >= kEmoteAfter) {
        w.remove(kRoyalWhine);
        show_royal_emote(frames, kWhineEmoteLine);
    }
}

void crack_moon(Frames& frames) {
    Store w = working(frames);
    set_flag(frames, LevelFlag::kLastBossFirstForm, false);
    w.remove(kSkipHim);
    w.insert(kRoyalWhine, 0);
    each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
    w.insert(kDecompression, 0);
    Store p = progress(frames);
    p.insert(kMoonCrack, 1);
    p.insert(kMoonCrackFlag, 1);
    force_object219_frame_88(frames);
}

// The keys that tune the Starworm while developer mode is on.
void tune_starworm(Frames& frames) {
    Store w = working(frames);
    if (is_key_down('k')) {
        w.set(kWormBodyX, frames.get_mouse_x());
        w.set(kWormBodyY, frames.get_mouse_y());
    }
    if (is_key_pressed('l')) {
        w.set(kWormAnim, 1);
        w.set(kWormAnimAdd, 0);
    }
    if (is_key_pressed('j')) {
        w.set(kWormAnim, 1);
        w.set(kWormAnimAdd, 0);
        w.set(kWormAnimFaster, 25);
    }
    if (is_key_pressed('h')) {
        w.set(kWormAnim, 2);
        w.set(kWormAnimAdd, 0);
    }
    if (is_key_pressed('m')) set_flag(frames, LevelFlag::kLastBossFirstForm, true);
}

}  // namespace midway_meeting_cpp

void run_midway_room_7(Frames& frames) {
    using namespace midway_meeting_cpp;
    Store w = working(frames);
    if (room_entry(frames) && !progress(frames).has(kMidway3Flag)) meet_royal(frames);
    if (w.has(kWormLanding)) {
        set_flag(frames, LevelFlag::kLastBossFirstForm, true);
        w.remove(kWormLanding);
    }
    if (w.has(kWormLeaving)) {
        set_flag(frames, LevelFlag::kStarwormMovement, true);
        w.remove(kWormLeaving);
        create_star_worms(frames);
    }
    if (w.has(kRoyalWhine)) {
        w.add(kRoyalWhine, frame_delta);
        run_royal_whine(frames);
    }
    if (w.has(kSkipHim)) crack_moon(frames);
    if (global(frames, kGlobalDialogueEvent) >= kQuakeFromLine) {
        shake_camera(frames, 5);
        call_play_sound(frames, 15, 1.5, 0, 0);
    }
    if (global(frames, kGlobalDeveloperMode) == 1) tune_starworm(frames);
}

void force_object219_frame_88(Frames& frames) {
    using namespace midway_meeting_cpp;
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.is_animation(kShuttleBayTileset) && tile.get_frame() == kWholeDoorFrame) tile.force_frame(kBrokenDoorFrame);
    });
}
