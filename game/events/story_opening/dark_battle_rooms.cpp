// The descent to the dark battle in the house area. Room 17: the elevator
// room with the warning signs, the flash that greets the player coming up
// past the line, and after the battle the second ride down. Room 18: the
// battle's room, where the player's arrival starts the scene, the scene
// starts the fury fight, and three switches on charge the elevator out.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/story_opening/opening_steps.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"

namespace dark_battle_rooms_cpp {

using namespace room_tests;
using namespace opening_steps;
using namespace story_steps;

// "mad_black": the scene asks for the wall, the wall is up, the flash has
// played; the battle in room 18 moves it on to 4.
constexpr double kWallAsked = 1;
constexpr double kWalled = 2;
constexpr double kFlashed = 3;
constexpr double kBattleStarted = 4;

// Room 17.
constexpr double kFlashLineY = 2160;
constexpr double kWallX = 256;
constexpr double kLowerWallY = 2016;
constexpr double kUpperWallY = 640;
constexpr double kWallWidth = 128;
constexpr const char* kFlashEffects[] = {
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,#SubOpacity,60,Filter,982662",
    "#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,0,#Death,1.5"};
constexpr double kRideUp = -1;
constexpr double kRideShake = 10;
// The scene actors stand this far below the elevator that carries them.
constexpr double kRiderDrop = 192;

// Room 18.
constexpr double kBattleRightEdge = 1280;
constexpr double kBattleStartX = 780;
constexpr double kBattleWalkTo = 864;
constexpr double kRefillHealth = 100;
// The left edge that the player may pass only with the elevator charged,
// and where the player is walked back to.
constexpr double kLeftEdgeX = 64;
constexpr double kSentBackTo = 192;
constexpr double kSentBackMarkDx = 6;
constexpr double kSentBackMarkDy = -96;
constexpr int kSentBackMarkFrame = 25;
constexpr double kSwitchesToCharge = 3;
constexpr double kFullCharge = 50;

// Builds the test handed to select_where and select_each_where, so room 17 and room 18 pick their
// lights, generators and elevator cars out of the one object 162 list by kind.
auto of_kind(int kind) { return value_equals(kObject162Kind, kind); }

template <typename Fn>
void each_of_kind(Frames& frames, int kind, Fn&& fn) {
    select_each_where(frames, kObject162List, of_kind(kind), fn);
}

void resume(Sprite& o) { o.resume_animation(); }
void show_first_frame(Sprite& o) { o.force_frame(1); }

// A wall of the scenes: a solid block on the collisions layer.
void place_wall(Frames& frames, double x, double y) {
    set_width(spawn_at(frames, create_object_246, x, y, kLayerCollisions), kWallWidth);
}

// ---------------------------------------------------------------------------
// Room 17.

void update_mad_black_signs(Frames& frames) {
    // The list is already narrowed to the elevator lights by the caller's select_where, so
    // each_selected touches those and not the other kinds of object 162. Called outside such a
    // selection, it would act on whatever was picked at the time.
    ObjectList& signs = frames.list(kObject162List);
    if (!progress(frames).has(kMadBlackSign)) each_selected(signs, resume);
    // This comes after the resume, so at step 3 the signs go back to frame 1 on each tick.
    // start_dark_battle moves kMadBlack to 4 and removes kMadBlackSign, after which the signs
    // animate again.
    if (progress(frames).number(kMadBlack) == kFlashed) each_selected(signs, show_first_frame);
}

// Has no guard of its own against repeating. The caller raises kMadBlack from 2 to 3 before the
// call, and that step is what keeps the flash, the sound and the cutscene from starting again on
// the next tick.
void flash_at_the_line(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    for (const char* effect : kFlashEffects) {
        call_spawn_effects(frames, kCollisionsLayerName, reference.get_x(), reference.get_y(), effect);
    }
    call_play_sound(frames, 62, 0.65, 0, -6);
    call_start_cutscene_with_option(frames, 1, 0);
    take_control(frames);
    set_value(player_controller(frames), kMotherDirection, 1);
}

// Runs the ride as a small state machine in the working store: kElevate 0 starts it, 1 carries the
// actors along, and removing the key ends it. It expects the elevator cars to be selected by the
// caller, because both the used car and the actors' heights come from that selection.
void ride_elevator(Frames& frames) {
    ObjectList& elevators = frames.list(kObject162List);
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    if (w.number(kElevate) == 0) {
        call_play_sound_all_object162(frames, 72, 0.9, player.get_x(), -2);
        set_value(player, kMotherMove1, kStateElevator);
        set_value(player, kMotherMove3, kRideUp);
        set_value(player, kMotherSpeed, 0);
        each_selected(elevators, [](Sprite& e) { set_value(e, kObject162CarOccupied, 1); });
        const FrameObject& used = *elevators.first_selected();
        w.insert_text(kElevatorUse, string(used, kObject162StrData));
        // Keeps the player's sideways offset from the car. A player at x 300 on a car at x 256
        // gives 44.
        w.insert(kElevatorUseX, player.get_x() - used.get_x());
        w.insert(kUsedElevator, 0);
        set_value(camera(frames), kScrollShake, kRideShake);
        // Moving on to 1 lets the block below run in this same tick, so the actors are on the car
        // from the first tick, and it keeps the start sound and the car data from being repeated.
        w.set(kElevate, 1);
    }
    if (w.number(kElevate) == 1) {
        // More actors than elevators: the elevators are taken round again.
        ObjectList& actors = frames.list(kDemoList);
        for (int i = 0; i < actors.instance_count(); ++i) {
            actors.instance(i + 1)->set_y(elevators.get_nth_selected(i)->get_y() + kRiderDrop);
        }
    }
    // The ride is over once the player's kMotherMove1 has left the elevator state that was set at
    // the start. On the starting tick the value has just been written, so the test cannot end the
    // ride at once.
    if (w.number(kElevate) == 1 && value(player, kMotherMove1) != kStateElevator) {
        w.remove(kElevate);
        call_reset_player_state_all_object162(frames);
        call_freeze_player_all_object162(frames);
        set_value(player, kMotherDirection, 1);
        place_wall(frames, kWallX, kUpperWallY);
    }
}

// Loads the second ride's scene one time, on the first room entry after the battle, with
// kMadBlack2 as the mark. The ride itself waits until kElevate appears in the working store.
void run_second_elevator_ride(Frames& frames) {
    Store p = progress(frames);
    if (room_entry(frames) && !p.has(kMadBlack2)) {
        // The store is emptied before the scene is loaded and started, so step values from before
        // the entry do not carry over into this scene.
        frames.working().clear();
        p.insert(kMadBlack2, 1);
        p.set_text(kParty, "3");
        call_load_scene_scripts_1(frames, "darkbattle_elevator2");
        call_start_cutscene_with_option(frames, 1, 0);
        take_control(frames);
    }
    // Tests that the key is present, not its value, since 0 is the valid starting step of
    // ride_elevator.
    if (working(frames).has(kElevate)) {
        select_where(frames, kObject162List, of_kind(kKindElevatorCar), [&] { ride_elevator(frames); });
    }
}

// ---------------------------------------------------------------------------
// Room 18.

void start_dark_battle(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "darkbattle");
    if (player_pixel_x(frames) <= kBattleStartX) return;
    // The save call comes before any progress key is changed, so at this point progress still
    // stands before the battle.
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    call_start_cutscene_with_option(frames, 1, 0);
    walk_player_to(frames, kBattleWalkTo);
    Store p = progress(frames);
    // This key ends the calls to this function, turns on hold_player_in_dark_battle_room, and in
    // room 17 opens the way to the second ride.
    p.insert(kMadBlackFlag, 1);
    p.set(kMadBlack, kBattleStarted);
    p.set_text(kParty, "");
    p.remove(kMadBlackSign);
    if (global(frames, kGlobalDifficulty) != 1) set_value(reference_object(frames), kReferenceHealth, kRefillHealth);
}

void hold_player_in_dark_battle_room(Frames& frames) {
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    // An uncharged elevator sends the player back at x 64 or less. The cutscene test keeps the
    // walk and its mark from being started over a scene that already holds the player.
    if (player.get_x() <= kLeftEdgeX && value(player, kMotherCutscene) != kInCutscene && !w.has(kChargedVator)) {
        walk_player_to(frames, kSentBackTo);
        Sprite& mark = spawn_placed_mark(frames, player.get_x() + kSentBackMarkDx, player.get_y() + kSentBackMarkDy,
                                         kSentBackMarkFrame);
        set_value(mark, kEffectsVariable, 1);
    }
    // Both keys must be present before control is handed back; one alone leaves the player held.
    if (w.has(kMovedToPlace) && w.has(kMeBehave1)) {
        call_routine(frames, kReleasePlayer);
        set_value(player, kMotherCutscene, 0);
    }
    set_value(player, kMotherStayRoom, 1);
    // The stay flag is set again on each tick and lifted just for a player past the edge with the
    // charge begun. The comparison is strict: at exactly x 64 a charged room still holds the
    // player, at 63 it lets go.
    if (player.get_x() < kLeftEdgeX && w.has(kChargedVator)) set_value(player, kMotherStayRoom, 0);
}

void switch_charged_elevator_parts(Frames& frames) {
    each_of_kind(frames, kKindGenerator, [](Sprite& s) { set_value(s, kObject162GeneratorDrain, 0); });
    each_of_kind(frames, kKindGreenlight, [](Sprite& g) { set_value(g, kObject162GreenlightDone, 1); });
}

void run_elevator_charge(Frames& frames) {
    each_of_kind(frames, kKindElevatorLight, resume);
    // The charge grows only below full, so this sounds once.
    if (working(frames).number(kChargedVator) >= kFullCharge) call_play_sound(frames, 40, 2, 0, -3);
}

// Counts the running generators afresh each tick in the shared global counter, so the count must
// be zeroed first. Exactly three running start the charge, which then climbs to 50 sixtieths of a
// second, a little over 0.8 seconds.
void update_elevator_charge(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    each_of_kind(frames, kKindGenerator, [&](Sprite& s) {
        if (value(s, kObject162GeneratorRunning) > 0) add_global(frames, kGlobalCounter, 1);
    });
    Store w = working(frames);
    if (global(frames, kGlobalCounter) == kSwitchesToCharge) {
        // Runs again on every tick with three generators running, so it relies on insert leaving
        // an existing entry alone; otherwise the charge would drop back to 0 each time.
        w.insert(kChargedVator, 0);
        switch_charged_elevator_parts(frames);
    }
    if (!w.has(kChargedVator)) each_of_kind(frames, kKindElevatorLight, show_first_frame);
    // Depends on the key alone, so a charge once begun goes on to full even if a generator stops.
    if (w.has(kChargedVator) && w.number(kChargedVator) < kFullCharge) {
        w.add(kChargedVator, sixtieths());
        run_elevator_charge(frames);
    }
}

}  // namespace dark_battle_rooms_cpp

void run_dark_elevator_room_story(Frames& frames) {
    using namespace dark_battle_rooms_cpp;
    select_where(frames, kObject162List, of_kind(kKindElevatorLight), [&] { update_mad_black_signs(frames); });
    Store p = progress(frames);
    if (room_entry(frames)) {
        set_flag(frames, LevelFlag::kFuryFight, false);
        set_value(player_sprite(frames), kRobinIdle, 0);
        if (!p.has(kMadBlack)) call_load_scene_scripts_1(frames, "darkbattle_elevator");
    }
    // Adding 1 moves the step from 1 to 2, so the lower wall is placed once. The flash test below
    // sees the new step in the same tick, and can fire at once if the player is already above the
    // line.
    if (p.number(kMadBlack) == kWallAsked) {
        p.add(kMadBlack, 1);
        place_wall(frames, kWallX, kLowerWallY);
    }
    const Sprite& player = player_controller(frames);
    if (player.get_y() < kFlashLineY && value(player, kMotherMove1) != kStateElevator &&
        p.number(kMadBlack) == kWalled) {
        p.add(kMadBlack, 1);
        flash_at_the_line(frames);
    }
    if (p.has(kMadBlackFlag)) run_second_elevator_ride(frames);
}

void run_dark_battle_room_story(Frames& frames) {
    using namespace dark_battle_rooms_cpp;
    Sprite& cam = camera(frames);
    set_value(cam, kScrollNoNewX, 1);
    set_value(cam, kScrollRight, kBattleRightEdge);
    Store p = progress(frames);
    // The flag is read again further down, so the tick that starts the battle also begins holding
    // the player in the room.
    if (!p.has(kMadBlackFlag)) start_dark_battle(frames);
    play_fury_run_steps(frames, LevelMarker::kDarkBattleRunFrame1, LevelMarker::kDarkBattleRunFrame4);
    Store w = working(frames);
    if (w.has(kTriggerBlack)) {
        w.remove(kTriggerBlack);
        set_flag(frames, LevelFlag::kFuryFight, true);
        set_value(player_controller(frames), kMotherStayRoom, 1);
    }
    hold_scene_electric_traps(frames);
    if (p.has(kMadBlackFlag)) hold_player_in_dark_battle_room(frames);
    // Comes after the player is held, so a charge begun in this tick opens the left edge from the
    // next tick on.
    update_elevator_charge(frames);
}
