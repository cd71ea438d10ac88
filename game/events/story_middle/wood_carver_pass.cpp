// Rooms 10 and 19 of the forest: the first time the player walks far
// enough left, a carving machine thunders past in the background, a train
// of pieces sweeping from beyond the room's right edge to its left edge.
// "forest_bipedro" records which of the two passes has been seen; the scene
// scripts create it, and while it is absent no pass is due.
#include "game/definitions/creators.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/room_tests.h"
#include "runtime/color.h"

namespace wood_carver_pass_cpp {

using namespace room_tests;

constexpr int kFirstPassRoom = 10;
constexpr int kSecondPassRoom = 19;
// "forest_bipedro" once each pass has been seen.
constexpr double kFirstPassSeen = 10;
constexpr double kSecondPassSeen = 20;

// The pass starts once the player is left of this x.
constexpr double kPassStartX = 2016;
// A marker left in the far background of a room whose pass is still due.
constexpr double kMarkerX = 400;
constexpr double kMarkerY = 1440;

constexpr const char* kCarverAnimation = "Carver";
constexpr double kCarverY = 440;
constexpr double kCarverSpeed = 1900;  // pixels per second, leftward
// Pieces start this far beyond the room's right edge.
constexpr double kBeyondRightEdge = 256;
constexpr Color kCarverTint{183, 183, 255, 255};
// The train: its head (two mirrored pieces) on step 1, a body piece on
// each of steps 2 to 12, nothing on 13 and 14, the end at step 15.
constexpr double kHeadStep = 1;
constexpr double kLastBodyStep = 12;
constexpr double kEndStep = 15;
constexpr int kHeadFrontFrame = 3;
constexpr int kHeadBackFrame = 1;
constexpr int kBodyFrame = 2;
// The clock counts sixtieths of a second; a step every 8 of them.
constexpr double kStepTicks = 8;

// The shake and the two sounds (sample, rate, volume offset in dB).
constexpr double kPassShake = 5;
constexpr double kPassShakeStrength = 10;
constexpr double kEngineSound = 44;
constexpr double kEngineVolume = -8;
constexpr double kRumbleSound = 27;
constexpr double kRumbleVolume = -6;
constexpr double kSoundRate = 0.4;

bool is_carver(const Sprite& piece) { return piece.is_animation(kCarverAnimation); }

// The pass still due in this room: its room and "forest_bipedro" below the
// value that the pass sets.
bool pass_due(Frames& frames) {
    const double seen = progress(frames).number(kForestBipedro);
    return (room_number_is(frames, kFirstPassRoom) && seen < kFirstPassSeen) ||
           (room_number_is(frames, kSecondPassRoom) && seen < kSecondPassSeen);
}

void spawn_wood_bipedro_marker(Frames& frames) {
    if (pass_due(frames)) spawn_at(frames, create_object_69, kMarkerX, kMarkerY, kLayerFar);
}

// Global 37 notes within the tick that a pass started.
void start_wood_carver_pass(Frames& frames) {
    Store p = progress(frames);
    const double seen = p.number(kForestBipedro);
    if (room_number_is(frames, kFirstPassRoom) && seen < kFirstPassSeen) {
        set_global(frames, kGlobalScratch37, 1);
        p.set(kForestBipedro, kFirstPassSeen);
    }
    if (room_number_is(frames, kSecondPassRoom) && seen < kSecondPassSeen) {
        set_global(frames, kGlobalScratch37, 1);
        p.set(kForestBipedro, kSecondPassSeen);
    }
    if (global(frames, kGlobalScratch37) == 1) {
        Store w = working(frames);
        w.insert(kCarverClock, 0);
        w.insert(kCarverStep, 0);
        call_play_sound(frames, kEngineSound, kSoundRate, 0, kEngineVolume);
        call_play_sound(frames, kRumbleSound, kSoundRate, 0, kRumbleVolume);
    }
}

Sprite& spawn_carver_piece(Frames& frames, double x, int shown_frame) {
    Sprite& piece = spawn_at(frames, create_object_69, x, kCarverY, kLayerFar);
    piece.set_animation(kCarverAnimation);
    piece.force_frame(shown_frame);
    tint_with(piece, kCarverTint);
    return piece;
}

void spawn_wood_carver_pieces(Frames& frames) {
    Store w = working(frames);
    const double step = w.number(kCarverStep);
    const double x = double_to_int(global(frames, kGlobalPlayWidth) * value(level_controller(frames),
                                                                             kLevelControllerWidth) +
                                   kBeyondRightEdge);
    if (step == kHeadStep) {
        for (int shown : {kHeadFrontFrame, kHeadBackFrame}) {
            Sprite& piece = spawn_carver_piece(frames, x, shown);
            set_width(piece, -piece.get_scaled_width());
        }
    }
    if (step > kHeadStep && step <= kLastBodyStep) spawn_carver_piece(frames, x, kBodyFrame);
    if (step >= kEndStep) {
        w.remove(kCarverClock);
        w.remove(kCarverStep);
    }
}

// Of the selected pieces, those that reached the room's left edge.
void destroy_passed_wood_carvers(Frames& frames) {
    each_selected(frames.list(kPartList), [](Sprite& piece) {
        if (piece.get_x() <= 0) piece.destroy();
    });
}

void run_wood_carver_pass(Frames& frames) {
    Store w = working(frames);
    const Store p = progress(frames);
    if (room_entry(frames)) {
        w.remove(kCarverClock);
        w.remove(kCarverStep);
        if (p.has(kForestBipedro)) spawn_wood_bipedro_marker(frames);
    }
    if (p.has(kForestBipedro) && player_x(frames) < kPassStartX) {
        set_global(frames, kGlobalScratch37, 0);
        start_wood_carver_pass(frames);
    }
    const double step_length = kCarverSpeed * frame_delta;
    select_where(frames, kPartList, is_carver, [&] {
        each_selected(frames.list(kPartList), [&](Sprite& piece) { piece.set_x(piece.exact_x - step_length); });
        destroy_passed_wood_carvers(frames);
    });
    if (w.has(kCarverClock)) {
        shake_camera(frames, kPassShake, kPassShakeStrength);
        w.add(kCarverClock, sixtieths());
        if (w.number(kCarverClock) >= 0) {
            w.subtract(kCarverClock, kStepTicks);
            w.add(kCarverStep, 1);
            spawn_wood_carver_pieces(frames);
        }
    }
}

// Rooms 11 to 18 raise global 43, which keeps the pass to rooms 10 and 19.
constexpr int kFirstQuietRoom = 11;
constexpr int kLastQuietRoom = 18;

}  // namespace wood_carver_pass_cpp

void run_wood_carver_pass_rooms(Frames& frames) {
    using namespace wood_carver_pass_cpp;
    if (room_number_in(frames, kFirstQuietRoom, kLastQuietRoom)) set_global(frames, kGlobalScratch43, 1);
    if (global(frames, kGlobalScratch43) == 0 && !game_paused(frames)) run_wood_carver_pass(frames);
}
