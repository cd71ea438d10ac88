// Room "22+" of area "mountain", the watch end: its scene loaded until the
// scene has been asked for, the scene started once, and the answers to its
// cues (Silver's dash, the party's change, the tiles removed, Silver's
// arrival); room "27+": the Omega boat's two pieces, made on each entry
// until the Omega controller's story is done.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_watchend_cpp {

// "silverlining": the scene asked for, then started.
constexpr double kWatchendAsked = 1;
constexpr double kWatchendStarted = 2;
constexpr double kWatchendWalkTo = 1120;
constexpr double kWatchendObjective = 1766;

// Silver's dash on "fucksilver".
constexpr double kDashX1 = 2480;
constexpr double kDashY1 = 382;
constexpr double kDashX2 = 1310;
constexpr double kDashY2 = 384;
constexpr double kFast = 1;

// The tiles that "delete" removes: tile 99 of tileset "1", between these x.
constexpr const char* kDoomedTileset = "1";
constexpr int kDoomedTileFrame = 99;
constexpr double kDoomedRightOf = 1160;
constexpr double kDoomedLeftOf = 1520;

// The actor that the dash's end holds.
constexpr double kSilverActor = 1;

// Silver's arrival: two sounds panned at him and the camera's shake.
struct PannedSound {
    double sound, ratio, volume_db;
};
constexpr PannedSound kArrivalSounds[] = {{13, 0.85, -4}, {20, 0.4, -7}};
constexpr double kArrivalShake = 4;

// The boat's pieces of room "27+": one in front, one behind, turned.
constexpr double kBoatX = 1000;
constexpr double kBoatY = 1390;
constexpr float kBoatAngle = -45;

bool doomed_tile(const Sprite& tile) {
    return tile.get_frame() == kDoomedTileFrame && tile.is_animation(kDoomedTileset) && tile.get_x() > kDoomedRightOf &&
           tile.get_x() < kDoomedLeftOf;
}

// "delete" waits for a tile to remove.
void delete_watchend_tiles(Frames& frames) {
    if (first_instance_where(frames, kTileList, doomed_tile) == nullptr) return;
    working(frames).remove(kDeleteTiles);
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (doomed_tile(tile)) tile.destroy();
    });
}

void announce_silver(Frames& frames) {
    working(frames).remove(kDemo10Request);
    const double x = first_sprite(frames, kSilverList).get_x();
    for (const PannedSound& s : kArrivalSounds) call_play_sound(frames, s.sound, s.ratio, x, s.volume_db);
    shake_camera(frames, kArrivalShake);
}

Sprite& boat_piece(Frames& frames, int layer, int frame, double number) {
    Sprite& piece = spawn_at(frames, create_object_69, kBoatX, kBoatY, layer);
    piece.set_animation("Random");
    piece.force_frame(frame);
    set_value(piece, kBoatPieceNumber, number);
    return piece;
}

}  // namespace mountain_watchend_cpp

void run_mountain_watchend_room(Frames& frames) {
    using namespace mountain_watchend_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && !p.has(kSilverLining)) call_load_scene_scripts_1(frames, "mountain_watchend");
    if (p.number(kSilverLining) == kWatchendAsked) {
        p.set(kSilverLining, kWatchendStarted);
        story_steps::walk_player_to(frames, kWatchendWalkTo);
        p.set(kObjective, kWatchendObjective);
        call_start_cutscene_with_option(frames, 1, 0);
    }
    if (w.has(kFuckSilver)) {
        w.remove(kFuckSilver);
        call_start_silver_dash(frames, kDashX1, kDashY1, kDashX2, kDashY2, kFast);
    }
    if (w.has(kPartyTime)) {
        w.remove(kPartyTime);
        p.set_text(kParty, "3");
    }
    if (w.has(kDeleteTiles)) delete_watchend_tiles(frames);
    if (w.has(kSilverDashDoneX)) {
        const double x = w.number(kSilverDashDoneX);
        const double y = w.number(kSilverDashDoneY);
        story_steps::each_actor(frames, kSilverActor, [&](Sprite& actor) { actor.set_position(x, y); });
    }
    if (w.has(kDemo10Request)) announce_silver(frames);
}

void spawn_mountain_room27_boat(Frames& frames) {
    using namespace mountain_watchend_cpp;
    if (!room_entry(frames)) return;
    Sprite& front = boat_piece(frames, kLayerFront, 1, 1);
    front.move_to_back();
    front.set_angle(kBoatAngle);
    boat_piece(frames, kLayerBack, 2, 2).set_angle(kBoatAngle);
}
