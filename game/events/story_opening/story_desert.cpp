// The story root of the desert: the first room whose test holds runs this
// tick, and the room steps that move the chapter's counter "village17"
// from 22 to 30.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object101.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"

namespace story_desert_cpp {

using namespace room_tests;
using namespace story_steps;

// The wake-up in room 2 that starts the chapter.
constexpr double kChapterStart = 22;
constexpr double kWakeHealth = 100;
constexpr double kWakeCameraX = 640;
constexpr int kBedFrame = 9;
constexpr double kWakeObjective = 1729;
constexpr double kBedOffY = 36;
// Room 24: the soldier pair, placed once the puzzle is solved.
constexpr double kSoldiersStage = 26;
constexpr double kFirstSoldierX = 480;
constexpr double kSecondSoldierX = 676;
constexpr double kSoldierY = 368;
constexpr int kSecondSoldierFrame = 4;
// This number is both the id given to the second soldier when he is placed and the id
// update_soldier_remark looks for, so the two uses have to stay the same.
constexpr double kRemarkingSoldier = 2;
constexpr double kRemarkDelay = 20;
// Has to stay above kRemarkDelay: a soldier's count between 20 and 100 means the remark is due,
// and 100 means it has been made.
constexpr double kRemarkDone = 100;
constexpr double kRemarkLine = 367;
constexpr double kRemarkDx = -70;
constexpr double kRemarkDy = -210;
// Room 17 sends the player to room 25 until the first visit there has begun.
constexpr const char* kToRoom25 = "99,desert,25+,1,1";
// Below this stage room 17 leaves the player where he is, even if room 25 has not been visited
// yet.
constexpr double kChapterRoom17From = 26;
// Where the player comes back into room 17, and the view there.
constexpr double kReturnX = 2400;
constexpr double kReturnY = 576;
constexpr double kReturnCameraX = 1920;
// Room 4: the stage at which the agents are cleared and the walk begins.
constexpr double kRoom4Stage = 28;
constexpr double kRoom4PassX = 2180;
constexpr double kRoom4WalkTo = 2205;
// Room 23: the roadblocks' resting height;
// the Royal's seat, her sitting frame, and where the player's walk-in
// starts her scene; the marker left at her seat afterwards.
constexpr double kRoadblockRestY = 256;
constexpr double kRoyalX = 1024;
constexpr double kRoyalY = 640;
constexpr int kRoyalSitFrame = 4;
constexpr double kRoyalSceneStage = 28;
constexpr double kRoyalSceneX = 672;
constexpr double kRoyalSceneWalkTo = 900;
constexpr double kRoyalMapX = 56;
constexpr double kRoyalMapY = 51;
constexpr double kSeatMarkerY = 544;
constexpr int kSeatMarkerFrame = 54;
constexpr double kSeatMarkerEase = 10;
// Room 25: the arrival, its music and view, and the walk out.
constexpr double kRoom25LastStage = 29;
constexpr double kArrivalCameraX = 2080;
constexpr double kArrivalCameraY = 360;
constexpr double kArrival4By3Off = -160;
constexpr double kArrivalX = 1232;
constexpr double kArrivalY = 416;
constexpr double kArrivalSpeed = 450;
constexpr double kDesertWeather = 4;
constexpr double kWalkOutFromX = 72;
constexpr double kWalkOutTo = 128;
// Actors of room 25's first visit that a later visit clears.
constexpr double kRoom25ActorLastId = 5;
constexpr double kRoom25TalkMaxX = 1326;
constexpr double kRoom25TalkMaxY = 514;
// The full-view overlay that covers the wake-ups.
constexpr int kOverlayFrame = 23;
constexpr int kOverlayWidth = 1280;
constexpr int kOverlayHeight = 720;
constexpr double kOverlayOpacity = 200;
constexpr double kOverlaySubOpacity = 125;
constexpr double kArmedAgentType = 101;
constexpr double kNpcKindCleared = 7;

// A text whose id is zero or less counts as not open and is left alone.
void close_open_bubbles(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextId) > 0.0) close_bubble(text);
    });
}

// The position is kept twice, on the sprite and in the controller's own x and y values. Both are
// written together so that neither holds the old place after the jump.
void place_player(Frames& frames, double x, double y) {
    Sprite& player = player_controller(frames);
    player.set_position(x, y);
    set_value(player, kMotherX, x);
    set_value(player, kMotherY, y);
}

// Builds the overlay from the view's top-left corner on the HUD layer, stretched to 1280 by 720.
// It is returned so that a caller can change it further: room 25 tints it, while room 2 uses it as
// it comes.
Sprite& make_full_view_overlay(Frames& frames) {
    Sprite& overlay = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    overlay.force_frame(kOverlayFrame);
    overlay.set_width(kOverlayWidth);
    overlay.set_height(kOverlayHeight);
    set_value(overlay, kEffectsType, kEffectViewOverlay);
    set_value(overlay, kEffectsOpacity, kOverlayOpacity);
    set_value(overlay, kEffectsSubOpacity, kOverlaySubOpacity);
    return overlay;
}

// The chapter's start: the player wakes in bed under a dimmed view and the
// room scene takes over.
void run_desert_room_2(Frames& frames) {
    Store p = progress(frames);
    // The counter is the guard here, not room_entry. The step sets it to 22 further down, so on
    // the next tick, and on later visits, it returns at once.
    if (p.number(kVillage17) >= kChapterStart) return;
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, 1);
    set_string(reference, kReferenceStrSongRequest, "");
    set_value(reference, kReferenceHealth, kWakeHealth);
    Sprite& cam = camera(frames);
    cam.set_x(kWakeCameraX);
    // The camera's own x and its two stored scroll values get the same 640, so none of them still
    // points at an earlier view.
    set_value(cam, kScrollX, kWakeCameraX);
    set_value(cam, kScrollGoX, kWakeCameraX);
    make_full_view_overlay(frames);
    call_set_music_channels(frames, 25, 6, 0, 0);
    call_routine(frames, kFreezePlayer);
    // The pose is set after the freeze routine, so the angle, animation and frame written here
    // stand whatever that routine does to the sprite.
    Sprite& robin = player_sprite(frames);
    robin.set_angle(0);
    set_value(robin, kRobinLand, 0);
    robin.set_animation("Bed");
    robin.force_frame(kBedFrame);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMultiY, 1);
    set_value(player, kMotherWater, 0);
    set_value(player, kMotherSpeed2, kArrivalSpeed);
    set_value(player, kMotherAir, 0);
    set_value(player, kMotherCutscene, 1);
    // Written whether or not the keys exist yet: the wake-up runs once.
    p.remove(kVillage17);
    p.insert(kVillage17, kChapterStart);
    p.insert(kObjective, 0);
    // Follows the insert so that the objective ends at 1729 both when the key is new and when it
    // was there before.
    p.set(kObjective, kWakeObjective);
    set_value(robin, kRobinOffY, kBedOffY);
    // As in the other steps that start a scene, the scene number and the player's state are
    // written first and this flag is raised last.
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// Runs on each tick in its room, so the actors keep turning as the player passes. With the player
// at x 500, an actor at 480 gets 1 and one at 520 gets -1. At exactly the same x the actor keeps
// the direction it had.
void face_demo_actors_to_player(Frames& frames) {
    const double px = player_pixel_x(frames);
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (actor.get_x() == px) return;
        set_value(actor, kDemoDirection, px > actor.get_x() ? 1 : -1);
    });
}

void run_desert_room_4(Frames& frames) {
    Store p = progress(frames);
    // Not tied to room entry: while the counter stands at 28 the clearing is repeated each tick,
    // so agents that appear later go too. It comes before the walk step, which raises the counter
    // to 29 and so ends it.
    if (p.number(kVillage17) == kRoom4Stage) {
        each_instance(frames, kObject101List, [](Sprite& agent) { agent.destroy(); });
        each_instance(frames, kNpcList, [](Sprite& npc) {
            if (value(npc, kNpcType) == kNpcKindCleared) npc.destroy();
        });
    }
    const Sprite& player = player_controller(frames);
    if (p.number(kVillage17) == kRoom4Stage && value(player, kMotherStop) == 0.0 && player.get_x() >= kRoom4PassX) {
        // Moving to 29 makes the walk a one-time step, since the test above wants exactly 28. It
        // also opens the walk out of room 25, which waits for 29.
        p.set(kVillage17, kRoom4Stage + 1);
        set_value(reference_object(frames), kReferenceRoomScene, 1);
        walk_player_to(frames, kRoom4WalkTo);
        set_flag(frames, LevelFlag::kRoomScenes, true);
    }
}

// Bubbles are closed on the entry tick alone, so those opened later in the visit stay. Room 17
// differs and closes them on each tick.
void run_desert_room_22(Frames& frames) {
    if (room_entry(frames)) close_open_bubbles(frames);
}

// A placed character: an actor pair with the sprite behind the rest of
// its layer.
template <typename Creator>
Sprite& place_character(Frames& frames, Creator creator, double x, double y, double id, Sprite** character) {
    // The pair has two halves: the actor, which holds the id, direction and other values, is
    // returned, and the sprite, which shows the frames, is handed out through "character". That
    // pointer is written without a check, so it must not be null.
    const ActorPair pair = place_actor_pair(frames, creator, x, y, id);
    pair.sprite.move_to_back();
    *character = &pair.sprite;
    return pair.actor;
}

// The first call creates the key with 1 and later calls add to it, so two calls leave 2. Room 24
// calls it once, together with placing the soldiers.
void count_hannibal_alistair(Frames& frames) {
    Store p = progress(frames);
    if (p.has(kHannibalAlistair)) {
        p.add(kHannibalAlistair, 1);
    } else {
        p.insert(kHannibalAlistair, 1);
    }
}

// The second soldier speaks once, a third of a second after he is placed:
// "variable" counts up to 20 and is then parked at 100.
void update_soldier_remark(Frames& frames) {
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoId) != kRemarkingSoldier) return;
        // The count grows by elapsed time, not by ticks. Going from 19.5 to 20.5 passes the delay,
        // so the bubble is made and the count jumps to 100; from then on both this test and the
        // next one fail.
        if (value(actor, kDemoVariable) < kRemarkDone) add_value(actor, kDemoVariable, sixtieths());
        if (value(actor, kDemoVariable) >= kRemarkDelay && value(actor, kDemoVariable) < kRemarkDone) {
            set_value(actor, kDemoVariable, kRemarkDone);
            // The bubble is placed relative to where the soldier is now. At his starting place of
            // 676, 368 that gives 606, 158.
            Sprite& bubble = spawn_at(frames, create_object_88, actor.get_x() + kRemarkDx, actor.get_y() + kRemarkDy, kLayerHud);
            set_value(bubble, kTextLineId, kRemarkLine);
        }
    });
}

void run_desert_room_24(Frames& frames) {
    Store p = progress(frames);
    // Both conditions are needed: the stage keeps the pair from being placed at another point in
    // the chapter, and raising it to 27 below keeps a later entry from placing them again.
    if (room_entry(frames) && p.number(kVillage17) == kSoldiersStage) {
        Sprite* soldier = nullptr;
        place_character(frames, create_N_Soldier, kFirstSoldierX, kSoldierY, 1, &soldier);
        // The same pointer is passed again, so after this call it refers to the second soldier's
        // sprite. The frame change below therefore leaves the first soldier as he was created.
        Sprite& second = place_character(frames, create_N_Soldier, kSecondSoldierX, kSoldierY, kRemarkingSoldier, &soldier);
        set_value(second, kDemoDirection, -1);
        soldier->force_frame(kSecondSoldierFrame);
        soldier->resume_animation();
        p.set(kVillage17, kSoldiersStage + 1);
        count_hannibal_alistair(frames);
    }
    // Stays outside the entry test because the remark's delay has to be counted over the ticks
    // that follow the entry.
    update_soldier_remark(frames);
}

void run_desert_room_17(Frames& frames) {
    close_open_bubbles(frames);
    Store p = progress(frames);
    // The "chrome first" key has three states: absent before room 25's first visit, 0 once
    // arrive_in_room_25 has run, and 1 once the player has been put back here. This branch handles
    // the absent state and the next one handles 0.
    if (!p.has(kChromeFirst) && p.number(kVillage17) >= kChapterRoom17From) {
        call_routine(frames, kResetPlayerState);
        request_room_transition(frames, kToRoom25);
        set_value(player_controller(frames), kMotherCutscene, 1);
    }
    // The has test comes first so that a missing key is not taken for a stored 0. Setting the key
    // to 1 makes the placement happen once; otherwise the player would be put back at 2400, 576 on
    // each tick.
    if (p.has(kChromeFirst) && p.number(kChromeFirst) == 0.0) {
        p.set(kChromeFirst, 1);
        place_player(frames, kReturnX, kReturnY);
        set_value(player_controller(frames), kMotherDirection, -1);
        // Undoes the cutscene value that the branch above sets when it sends the player away.
        set_value(player_controller(frames), kMotherCutscene, 0);
        camera(frames).set_x(kReturnCameraX);
        working(frames).insert(kMakeCheckpoint, 0);
    }
}

// Room 23: while the fight there is off, its roadblocks ease up to their
// resting height; the Royal sits until the player walks in, then the
// checkpoint is saved and her scene begins; after that a marker sinks in
// at her seat.
void run_desert_room_23(Frames& frames) {
    if (!flag(frames, LevelFlag::kKibukaBossFight)) ease_roadblocks_to(frames, kRoadblockRestY);
    Store p = progress(frames);
    // This test and the one that places the Royal split on the same stage, so an entry brings
    // either the marker or her. The counter is raised to 28 at the end of the step, so the marker
    // first appears on a later entry.
    if (room_entry(frames) && p.number(kVillage17) >= kRoyalSceneStage) {
        Sprite& seat = spawn_at(frames, create_Effects, kRoyalX, kSeatMarkerY, kLayerSprites);
        seat.force_frame(kSeatMarkerFrame);
        set_value(seat, kEffectsType, kRoyalSeatEffect);
        seat.move_to_back();
    }
    each_instance(frames, kEffectsList, [](Sprite& seat) {
        // The effects list can hold other effects as well, such as the view overlay, so the type
        // is checked before anything is moved.
        if (value(seat, kEffectsType) != kRoyalSeatEffect) return;
        // Closes a share of the remaining gap, so the movement slows as it nears the target. A
        // frame_delta of 0.02 covers a fifth of the gap; at 0.1 the marker would land exactly, and
        // above that it would overshoot.
        seat.set_y(seat.get_y() + (kSeatMarkerY - seat.get_y()) * frame_delta * kSeatMarkerEase);
    });
    if (room_entry(frames) && p.number(kVillage17) < kRoyalSceneStage) {
        Sprite* royal = nullptr;
        Sprite& actor = place_character(frames, create_N_Royal, kRoyalX, kRoyalY, kDesert23RoyalActor, &royal);
        royal->set_animation("Sit");
        royal->force_frame(kRoyalSitFrame);
        royal->resume_animation();
        // The sprite was posed directly above; the actor's own animation values are now made to
        // agree with it. Start and end are both frame 4, so the range is a single frame and she
        // holds the pose.
        set_string(actor, kDemoStrAnimation, "Sit");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, kRoyalSitFrame);
        set_value(actor, kDemoAnimEnd, kRoyalSitFrame);
    }
    const Sprite& player = player_controller(frames);
    // Needs no entry test: it waits for the player to reach x 672 with the stop value at zero,
    // then walks him on to 900. Setting the counter to 28 below keeps it from firing again.
    if (p.number(kVillage17) < kRoyalSceneStage && value(player, kMotherStop) == 0.0 && player.get_x() >= kRoyalSceneX) {
        call_mark_map_cell(frames, kRoyalMapX, kRoyalMapY);
        // Called after the map cell is marked and before the counter is raised. With the order
        // turned round, the save call would come when the scene already counts as begun, and at
        // that stage an entry places no Royal.
        call_save_game_level(frames, -1);
        set_global(frames, kGlobalSaveSlot, -1);
        // Stage 28 is also the one room 4 waits for, so starting this scene is what opens the step
        // there.
        p.set(kVillage17, kRoyalSceneStage);
        p.set(kObjective, 0);
        set_value(reference_object(frames), kReferenceRoomScene, 1);
        walk_player_to(frames, kRoyalSceneWalkTo);
        set_flag(frames, LevelFlag::kRoomScenes, true);
    }
}

// The two kinds are cleared differently: actors with an id up to 5 get their destroy value set,
// while markers are destroyed right here. A marker must lie inside both limits: one at 1000, 400
// goes, one at 1000, 600 stays.
void clear_room25_actors(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (value(actor, kDemoId) <= kRoom25ActorLastId) set_value(actor, kDemoDestroy, 1);
    });
    each_instance(frames, kMarkerList, [](Sprite& talk) {
        if (talk.get_x() < kRoom25TalkMaxX && talk.get_y() < kRoom25TalkMaxY) talk.destroy();
    });
}

void arrive_in_room_25(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, 1);
    set_value(reference, kReferenceSceneClock, 1);
    set_string(reference, kReferenceStrSongRequest, "");
    call_set_music_channels(frames, 0, 11, 6, 0);
    call_update_music(frames, 3, 1, 1, 0.25);
    Sprite& cam = camera(frames);
    // Has to come before the scroll values, which are read back from the camera. Set afterwards,
    // they would keep the position from before the arrival.
    cam.set_position(kArrivalCameraX, kArrivalCameraY);
    set_value(cam, kScrollX, cam.get_x());
    set_value(cam, kScrollGoX, cam.get_x());
    set_value(cam, kScrollY, cam.get_y());
    set_value(cam, kScrollGoY, cam.get_y());
    set_value(cam, kScroll4By3Off, kArrival4By3Off);
    // The tint turns this overlay black; the opacity values given by make_full_view_overlay are
    // not touched here.
    tint_with(make_full_view_overlay(frames), Color{0, 0, 0, 255});
    Sprite& player = player_controller(frames);
    set_value(player, kMotherSpeed2, kArrivalSpeed);
    set_value(player, kMotherAir, 0);
    set_value(player, kMotherCutscene, 1);
    place_player(frames, kArrivalX, kArrivalY);
    // Records that the first visit has begun. It stops room 17 from sending the player here again,
    // arms the placement for his return there, and makes the next entry count as a later visit.
    progress(frames).insert(kChromeFirst, 0);
    call_routine(frames, kFreezePlayer);
    Sprite& robin = player_sprite(frames);
    robin.set_visible(false);
    robin.set_animation("Idle");
    set_value(level_controller(frames), kLevelControllerLook, kDesertWeather);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    spawn_desert_haze(frames);
}

void run_desert_room_25(Frames& frames) {
    Store p = progress(frames);
    // The order of these entry tests matters. On the first visit the key is still absent here and
    // at the music test, so both are skipped, and arrive_in_room_25 adds it last. Run earlier, the
    // arrival would have its actors cleared and its music channels replaced in the same tick.
    if (room_entry(frames) && p.has(kChromeFirst)) clear_room25_actors(frames);
    if (room_entry(frames) && p.number(kVillage17) <= kRoom25LastStage && p.has(kChromeFirst)) {
        call_set_music_channels(frames, 0, 10, 43, 8);
    }
    if (room_entry(frames) && !p.has(kChromeFirst)) arrive_in_room_25(frames);
    // Holds anywhere to the right of x 72, not just near the edge, as soon as the counter is 29.
    // Raising it to 30 closes the step, and from then on an entry no longer sets this room's music
    // channels either.
    if (player_pixel_x(frames) > kWalkOutFromX && p.number(kVillage17) == kRoom25LastStage) {
        call_routine(frames, kResetPlayerState);
        p.set(kVillage17, kRoom25LastStage + 1);
        // Scene 2 here, while the arrival in this room uses 1, so the two scenes can be told
        // apart.
        set_value(reference_object(frames), kReferenceRoomScene, 2);
        call_update_music(frames, 0, 1, 0.5, 0);
        walk_player_to(frames, kWalkOutTo);
        set_flag(frames, LevelFlag::kRoomScenes, true);
    }
}

// The party text is written again on each tick in this room, replacing what was there: "2" at
// first, then "2,3" once the second key exists. Without the first key it is left unchanged, even
// if the second one is set.
void update_party_at_room_27(Frames& frames) {
    Store p = progress(frames);
    if (!p.has(kMinaWaits)) return;
    p.set_text(kParty, "2");
    if (p.has(kBlack1Beat)) p.set_text(kParty, "2,3");
}

// Plain function pointers let the table be a compile-time constant. The tests are lambdas that
// capture nothing, which is what allows them to convert; a test that needs state has to get it
// through frames.
struct RoomStep {
    bool (*test)(Frames&);
    void (*run)(Frames&);
};
// Only the first room whose test holds runs.
constexpr RoomStep kRooms[] = {
    {[](Frames& f) { return room_is(f, "2+"); }, run_desert_room_2},
    {[](Frames& f) { return room_is(f, "3+"); }, face_demo_actors_to_player},
    {[](Frames& f) { return room_is(f, "4+"); }, run_desert_room_4},
    {[](Frames& f) { return room_is(f, "22+"); }, run_desert_room_22},
    {[](Frames& f) { return room_is(f, "24+"); }, run_desert_room_24},
    {[](Frames& f) { return room_is(f, "17+"); }, run_desert_room_17},
    {[](Frames& f) { return room_is(f, "18+"); }, run_desert_soldier_room},
    {[](Frames& f) { return room_number_is(f, 23); }, run_desert_room_23},
    {[](Frames& f) { return room_is(f, "25+"); }, run_desert_room_25},
    {[](Frames& f) { return room_is(f, "27+"); }, update_party_at_room_27},
};

}  // namespace story_desert_cpp

// Goes through the table from the top and returns after one step, so a step that changes the room
// or the counter cannot set off another room's step in the same call. In a room that is not in the
// table nothing happens.
void run_story_desert(Frames& frames) {
    for (const story_desert_cpp::RoomStep& room : story_desert_cpp::kRooms) {
        if (room.test(frames)) {
            room.run(frames);
            return;
        }
    }
}
