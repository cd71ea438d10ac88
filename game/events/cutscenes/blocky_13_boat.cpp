// Blocky room 13: the boat's departure (1), with the companion and the
// player aboard and two riders on its rim, ending in house room 3; and the
// fall from the boat into the sea (2), ending in desert room 2.
#include <cmath>
#include <optional>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/tick.h"

namespace blocky_13_boat_cpp {

constexpr int kSeaChannel = 0;
constexpr int kSeaSound = 56;
// Same height as kWaterline, around which the companion and the player bob, so a change to one
// needs a look at the other.
constexpr double kBoatY = 632;
// A full rock takes 360 / 60 = 6 seconds, against 1.5 seconds for the bob at 240.
constexpr double kRockDegreesPerSecond = 60;
constexpr double kBobDegreesPerSecond = 240;
// Used in two units: degrees for the boat's tilt, pixels for the bobbing of the two passengers.
constexpr double kRockAmplitude = 3;
constexpr double kWaterline = 632;
constexpr double kNarratorId = 25;
constexpr double kLine = 236;
// The closing overlay is created shortly before this, at 450. Its alpha reaches 255 at 505, which
// leaves 15 counts of black before kDepartureEnd.
constexpr double kDepartureFadeFrom = 455;
constexpr double kDepartureEnd = 520;
constexpr double kDepartureOverlayWidth = 1024;
constexpr double kDepartureOverlayHeight = 768;
constexpr double kFadeInSubOpacity = 60;
constexpr double kFallFadeFrom = 345;
constexpr double kFallBlackFrom = 455;
constexpr double kFallEnd = 580;
constexpr double kFallFadeInSubOpacity = 300;
constexpr double kSeaFadePerSixtieth = 1.0 / 5;  // 12 dB a second

// A seat in polar form: the angle is subtracted from the boat piece's own angle and the radius is
// measured from the piece's position, so a rider swings with the rocking.
struct Rider {
    int list;
    double angle_offset;
    double radius;
};
const Rider kRiders[] = {{type_list("N_Pola"), 147, 280}, {type_list("N_Vonn"), 136, 220}};

// Each rider sits on the rim of its boat piece (the i-th rider of a kind on
// the i-th rider piece), just behind it.
void ride(Frames& frames) {
    // The scopes keep these selections on the stack for the length of the function. The piece list
    // is narrowed to rider pieces and stays so for both kinds of rider.
    SelectionScope pieces(frames.selection_stack, frames.list(kPartList));
    frames.list(kPartList).select_all();
    if (keep_value(frames.list(kPartList), kBoatPieceNumber, kBoatRiderPiece) == 0) {
        return;
    }
    for (const Rider& r : kRiders) {
        SelectionScope riders(frames.selection_stack, frames.list(r.list));
        each_selected_pair(frames.list(r.list).select_all(), frames.list(kPartList), [&](Sprite& rider, Sprite& piece) {
            // With the piece at angle 0, N_Pola's angle is -147 and the seat lies about 235 pixels
            // left of the piece and 152 above it.
            const double a = piece.get_angle() - r.angle_offset;
            rider.set_position(piece.exact_x + cos_degrees(a) * r.radius, piece.exact_y + sin_degrees(a) * r.radius);
            rider.move_behind(piece);
        });
    }
}

// The angle is worked out anew from the phase and not added up, so it stays between -3 and 3
// degrees and cannot drift.
void rock_boat(Frames& frames, double phase) {
    each_instance<Sprite>(frames, kPartList, [&](Sprite& piece) {
        piece.set_angle(static_cast<float>(sin_degrees(phase) * kRockAmplitude));
    });
}

// A phase that grows by `per_second`, kept below 360.
void turn_phase(Frames& frames, int k, double per_second) {
    Sprite& reference = reference_object(frames);
    add_value(reference, k, per_second * frame_delta);
    // Subtracting 360 instead of setting 0 keeps the remainder, so 362 becomes 2 and the motion
    // does not jerk at the turn.
    if (value(reference, k) >= 360) {
        add_value(reference, k, -360);
    }
}

// Builds the boat from two pieces whose number is also their frame; ride picks the rider piece by
// that number. The second piece is sent to the back after the first and so lies behind it.
void place_boat(Frames& frames, double x, bool visible) {
    for (const double n : {1.0, 2.0}) {
        Sprite& piece = spawn_at(frames, create_object_69, x, kBoatY, kLayerSprites);
        piece.set_animation("Random");
        piece.force_frame(static_cast<int>(n));
        set_value(piece, kBoatPieceNumber, n);
        piece.move_to_back();
        piece.set_visible(visible);
    }
}

// The spawn position does not matter, since ride seats them in the same tick. A negative width
// mirrors the sprite.
void seat_riders(Frames& frames, bool mirrored) {
    for (const auto create : {create_N_Pola, create_N_Vonn}) {
        Sprite& rider = spawn_at(frames, create, -50, 0, kLayerSprites);
        if (mirrored) {
            rider.set_width(-rider.get_scaled_width());
        }
    }
}

Sprite& place_mina(Frames& frames, double x, double y, int frame) {
    Sprite& mina = spawn_at(frames, create_N_Mina, x, y, kLayerSprites);
    mina.set_animation("Stills");
    mina.force_frame(frame);
    return mina;
}

void place_player(Frames& frames, double x, double y) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, x);
    set_value(player, kMotherY, y);
}

// ---------------------------------------------------------------------------
// The departure.

void set_up_departure(Frames& frames) {
    // The boat starts hidden and is shown once the clock has reached 1. The actor created last
    // marks where the spoken line appears; the scene moves it onto N_Vonn tick by tick.
    place_boat(frames, 1436, false);
    seat_riders(frames, true);
    place_mina(frames, 1100, 664, 1);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Stills");
    robin.force_frame(3);
    robin.move_to_front();
    place_player(frames, 1196, 664);
    robin.set_visible(true);
    set_value(spawn_at(frames, create_Demo, 0, 0, kLayerSprites), kDemoId, kNarratorId);
}

void start_sea_sound() {
    AudioManager::play_sample(kSeaSound, kSeaChannel, 1);
    // The fall ends by pausing this channel, so playing the sample is followed by a resume.
    AudioManager::resume_channel(kSeaChannel);
    AudioManager::set_channel_frequency(kSeaChannel, 0.5);
}

void rock_departure(Frames& frames) {
    Sprite& view = camera(frames);
    // The two moves add up: 90 pixels a second before clock 390, 60 until 410, then the view
    // stands still.
    if (room_scene_clock(frames) < 390) view.set_x(view.exact_x + 30 * frame_delta);
    if (room_scene_clock(frames) < 410) view.set_x(view.exact_x + 60 * frame_delta);
    turn_phase(frames, kReferenceSceneTimer1, kRockDegreesPerSecond);
    turn_phase(frames, kReferenceSceneTimer2, kBobDegreesPerSecond);
    const Sprite& reference = reference_object(frames);
    rock_boat(frames, value(reference, kReferenceSceneTimer1));
    const double bob = value(reference, kReferenceSceneTimer2);
    each_instance<Sprite>(frames, kMinaList, [&](Sprite& mina) {
        mina.set_y(sin_degrees(bob) * kRockAmplitude + kWaterline);
    });
    // A quarter turn ahead of the companion, so the two do not move in step: at phase 0 she is at
    // 632 while the player is at 635.
    set_value(player_controller(frames), kMotherY, sin_degrees(bob + 90) * kRockAmplitude + kWaterline);
}

// Moves the clock to the end of the window that calls it, so the second of the two checks does not
// open the same line again.
void departure_line(Frames& frames, const FrameObject& at, double dx) {
    set_scene_clock(frames, 445);
    create_scene_dialogue_box(frames, at.exact_x + dx, at.exact_y - 180, kLine);
}

// Shared by the skip and the played ending, which differ in the room they ask for. The first timer
// is reset because the fall uses it for its own rocking.
void leave_departure(Frames& frames, const char* area, const char* room, const char* last) {
    each_instance(frames, kDemoList, [](FrameObject& a) { set_value(a, kDemoDestroy, 1); });
    end_room_scene(frames);
    set_value(reference_object(frames), kReferenceSceneTimer1, 0);
    request_room_transition(frames, area, room, last);
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

void run_scene_blocky_13_departure(Frames& frames) {
    Sprite& reference = reference_object(frames);
    Sprite& player = player_controller(frames);
    if (skip_confirmed(frames)) {
        leave_departure(frames, "blocky", "13+", "1");
        progress(frames).set(kVillage17, 15);
        // The room comes back as it was: nothing of the scene starts again
        // on the way out, the sea sound least of all.
        return;
    }
    // Fades out the overlay made at the start. It stops at 455, because from there the closing
    // overlay's alpha is worked out from the clock.
    if (room_scene_clock(frames) > 1 && room_scene_clock(frames) < kDepartureFadeFrom) {
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (value(e, kEffectsType) == kBlackOverlayType) set_value(e, kEffectsSubOpacity, kFadeInSubOpacity);
        });
    }
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        set_value(reference, kReferenceCameraHeld, 1);
        camera(frames).set_x(640);
        create_black_overlay(frames, false);
        call_routine(frames, kFreezePlayer);
        call_routine(frames, kShowSkipPrompt);
        set_value(player, kMotherCutscene, 1);
        start_sea_sound();
        set_up_departure(frames);
    }
    if (room_scene_clock(frames) >= 1) {
        // The height is written directly from the bobbing, so speed left over from play is cleared
        // on each of these ticks.
        set_value(player, kMotherSpeed2, 0);
        set_value(player, kMotherMultiY, 0);
        each_instance(frames, kPartList, [](FrameObject& piece) { piece.set_visible(true); });
        rock_departure(frames);
    }
    // Has to follow the rocking, or the riders would sit at the previous tick's angle.
    ride(frames);
    {
        SelectionScope vonns(frames.selection_stack, frames.list(type_list("N_Vonn")));
        ObjectList& seats = frames.list(type_list("N_Vonn")).select_all();
        SelectionScope demos(frames.selection_stack, frames.list(kDemoList));
        each_selected_pair(frames.list(kDemoList).select_all(), seats,
                           [](Sprite& actor, Sprite& vonn) { actor.set_position(vonn.exact_x, vonn.exact_y); });
    }
    // Looked up after the actors have been moved onto N_Vonn, so the box opens beside the rider.
    const Sprite* narrator = first_actor(frames, kNarratorId);
    if (scene_clock_in(frames, 440, 445) && narrator != nullptr) {
        departure_line(frames, *narrator, -64);
    }
    if (scene_step_at(frames, 450)) {
        create_black_overlay(frames);
        destroy_skip_prompt(frames);
    }
    // Alpha grows by 255 in 50 counts: clock 480 gives 25 * 2 / 100 * 255 = 127.5, cut to 127.
    // Before 455 no alpha is passed.
    const double clock = room_scene_clock(frames);
    keep_black_overlays(frames,
                        clock >= kDepartureFadeFrom
                            ? std::optional<int>(scene_alpha(std::trunc((clock - kDepartureFadeFrom) * 2 / 100 * 255)))
                            : std::nullopt,
                        kDepartureOverlayWidth, kDepartureOverlayHeight);
    // Fallback for the line: it uses the first actor in the list when no narrator actor was found
    // above.
    const FrameObject* first_demo = frames.list(kDemoList).first_instance();
    if (scene_clock_in(frames, 440, 445) && first_demo != nullptr) {
        departure_line(frames, *first_demo, -128);
    }
    if (room_scene_clock(frames) >= kDepartureEnd) {
        leave_departure(frames, "house", "3+", "0");
        set_value(reference, kReferenceSceneTimer2, 0);
    }
    advance_room_scene_clock(frames);
}

// ---------------------------------------------------------------------------
// The fall.

void set_up_fall(Frames& frames) {
    // The boat is visible from the first tick and the riders are not mirrored. The player is
    // turned upside down for the dive.
    place_boat(frames, 1648, true);
    seat_riders(frames, false);
    place_mina(frames, 1408, 382, 2);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Hurt");
    robin.force_frame(6);
    robin.move_to_front();
    robin.set_angle(180);
    set_value(player_controller(frames), kMotherMultiY, 0.5);
    place_player(frames, 1536, 302);
}

void fade_in(Frames& frames) {
    set_value(create_black_shade(frames, kEffectViewOverlay), kEffectsSubOpacity, kFallFadeInSubOpacity);
}

void splash(Frames& frames, double x) {
    // Placed 64 pixels above the lower edge of the view: a play height of 720 with the reference
    // at y 0 gives 656.
    Sprite& drops = spawn_at(frames, create_Randoms, x,
                             global(frames, kGlobalPlayHeight) + reference_object(frames).exact_y - 64, kLayerSprites);
    set_value(drops, kRandomsType, kEmitterType);
    set_value(drops, kRandomsValue2, 5);
}

// The caller adds the elapsed sixtieths to the timer, so the boat turns through 60 degrees a
// second as in the departure. The wrap keeps the remainder.
void sink(Frames& frames) {
    if (scene_step_at(frames, 10)) {
        call_play_sound(frames, 18, 1, 0, -2);
    }
    Sprite& reference = reference_object(frames);
    if (value(reference, kReferenceSceneTimer1) >= 360) {
        add_value(reference, kReferenceSceneTimer1, -360);
    }
    rock_boat(frames, value(reference, kReferenceSceneTimer1));
    const double clock = room_scene_clock(frames);
    // The clock serves as growing speed: at 30 she falls 14 * 30 = 420 pixels a second. From y 382
    // she is near 768 by clock 57, when her splash is due.
    each_instance<Sprite>(frames, kMinaList,
                          [&](Sprite& mina) { mina.set_y(mina.exact_y + clock * 14 * frame_delta); });
}

void run_scene_blocky_13_fall(Frames& frames) {
    Sprite& reference = reference_object(frames);
    Sprite& player = player_controller(frames);
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        set_value(reference, kReferenceCameraHeld, 1);
        set_value(camera(frames), kScrollMode, 0);
        fade_in(frames);
        call_routine(frames, kFreezePlayer);
        set_value(player, kMotherCutscene, 1);
        set_up_fall(frames);
    }
    if (room_scene_clock(frames) >= 1) {
        add_value(reference, kReferenceSceneTimer1, sixtieths());
        // Boat and view move apart at 50 pixels a second each, so the boat slips to the left of
        // the picture at 100.
        each_instance(frames, kPartList, [](FrameObject& piece) { piece.set_x(piece.exact_x - 50 * frame_delta); });
        Sprite& view = camera(frames);
        view.set_x(view.exact_x + 50 * frame_delta);
        sink(frames);
    }
    ride(frames);
    // Sound and splash read the player's x before it is changed to 16. The jump to 50 makes this
    // happen once.
    if (scene_clock_in(frames, 43, 50)) {
        set_scene_clock(frames, 50);
        call_play_sound(frames, 53, 1, value(player, kMotherX), 0);
        splash(frames, value(player, kMotherX));
        set_value(player, kMotherX, 16);
    }
    if (scene_clock_in(frames, 57, 65)) {
        set_scene_clock(frames, 65);
        const double x = first_sprite(frames, kMinaList).exact_x;
        call_play_sound(frames, 53, 1.2, x, 0);
        splash(frames, x);
        // Hidden and not destroyed, because sink goes on using her list.
        each_instance(frames, kMinaList, [](FrameObject& mina) { mina.set_visible(false); });
    }
    if (scene_step_at(frames, 340)) {
        set_value(camera(frames), kScrollMode, 0);
        create_black_overlay(frames);
        destroy_skip_prompt(frames);
    }
    const double clock = room_scene_clock(frames);
    // Needs both the time and a black overlay, which is created at 340. Without one, neither the
    // picture nor the sea sound fades.
    const bool fading = clock >= kFallFadeFrom &&
                        first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType));
    // Counted from 455 and not from 345, so the alpha is 0 at 455, 127 at 505 and 255 at 555, well
    // before the end at 580.
    keep_black_overlays(frames, fading ? std::optional<int>(scene_alpha(std::trunc((clock - kFallBlackFrom) / 100 * 255)))
                                       : std::nullopt);
    if (fading) {
        // The sea starts fading 110 counts before the picture: the value passed is 1 at clock 345,
        // 0 at 350 and -10 at 400.
        AudioManager::set_channel_volume(kSeaChannel,
                                         effect_volume_db(frames, 1 - (clock - kFallFadeFrom) * kSeaFadePerSixtieth));
    }
    // Tested with "at least", as the clock comes here by counting and may step over the exact
    // value. Sound and timer are put in order before the room is left.
    if (room_scene_clock(frames) >= kFallEnd) {
        end_room_scene(frames);
        set_value(reference, kReferenceSceneTimer1, 0);
        AudioManager::pause_channel(kSeaChannel);
        progress(frames).set(kNight, 0);
        request_room_transition(frames, "desert", "2+", "1");
        set_flag(frames, LevelFlag::kRoomScenes, false);
    }
    advance_room_scene_clock(frames);
}

constexpr ArmedSceneRow kScenes[] = {
    {1, run_scene_blocky_13_departure},
    {2, run_scene_blocky_13_fall},
};

}  // namespace blocky_13_boat_cpp

void run_scene_blocky_13(Frames& frames) {
    run_armed_scenes(frames, blocky_13_boat_cpp::kScenes);
}
