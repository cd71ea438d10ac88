// The village of area "house" (room 2): its stages 2 to 9 in "village17",
// the side stories of Ella, Pontus and Petra, Andress, Turkosa and the
// chemist, the camera's fixed zones and the room's scenes.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace house_village_cpp {

using namespace room_tests;
using namespace story_steps;

// The actors.
constexpr double kElla = 1;
constexpr double kActor2 = 2;
constexpr double kActor4 = 4;
constexpr double kChemist = 6;
constexpr double kPontus = 8;
constexpr double kActor9 = 9;
constexpr double kElro = 12;

// Effects of this type are stretched to the view's size on each pass of run_village.
constexpr double kRoomOverlayEffect = -102102;
constexpr int kOverlayFrame = 23;
// Carried NPCs are held at the east edge above the cliff.
constexpr double kNpcEdgeX = 5760;
// y grows downward, so an NPC is held at the edge when its y is smaller than this.
constexpr double kNpcEdgeAboveY = 580;

// Ella's talk spot, and where it moves when she is called over.
constexpr int kEllaSpotX = 864;
constexpr int kEllaSpotY = 544;
constexpr const char* kEllaLine = "5,92,-128,-242,Ella,1";
constexpr double kEllaMovedX = 688;
constexpr double kEllaMovedY = 368;
constexpr const char* kEllaMovedLine = "5,54,-160,-180,Ella,1";
constexpr double kEllaCallMove = 16;
// Both limits are left out, so among whole values 91 to 94 count as the call.
constexpr double kEllaCallLow = 90;
constexpr double kEllaCallHigh = 95;

// Question 113 and the notices its answers bring.
constexpr double kNoticeQuestion = 113;
constexpr double kNoticeDx = -112;
constexpr double kNoticeDy = 250;
constexpr double kNoticeSpeaker = 10;
constexpr double kAnswerLines[] = {119, 116, 118, 245};

// The chemist.
constexpr const char* kChemistLine = "5,72,-160,-220,chemico,6";
constexpr double kChemistMetLine = 69;
constexpr double kFullStackSlots = 3;
constexpr double kSlotsNotice1 = 3579;
constexpr double kSlotsNotice2 = 3580;

constexpr double kPetraMetLine = 55;
constexpr double kTurkosaMetLine = 59;
constexpr double kAndressMetLine = 73;

// Pontus walks to his seat and sits.
constexpr double kPontusSeatX = 2126;
constexpr double kPontusSeatY = 1248;
constexpr double kPontusSound = 36;
constexpr double kPontusSoundRatio = 1.25;
constexpr double kPontusSpeed = 150;
constexpr int kPontusWalkWidth = 8;
constexpr int kPontusSitWidth = 64;
constexpr double kSitFrom = 4;
constexpr double kSitTo = 5;
// Each run lifts an overlapping actor by one pixel, so a walking Pontus can rise by up to 4 pixels
// a pass.
constexpr int kLiftRuns = 4;
constexpr double kPetraSceneX = 2010;
constexpr double kPetraSceneWalkTo = 2036;
constexpr const char* kPontusLine = "5,89,-160,-180,Pontus,8";
constexpr const char* kPetraLine = "5,88,-160,-180,Petra,2";
constexpr int kPetraLineActor = 2;

// The village gate, opened by the key in the table of type 37.
constexpr double kGateKey = 1;
constexpr double kGateWalkTo = 8224;

// Stage 6 to 7: the night scene.
constexpr double kNightObjective = 3603;
constexpr double kNightX = 480;
constexpr double kNightY = 544;
constexpr double kNightCameraX = 640;
constexpr double kNightCameraY = 384;

// Stage 7 to 8: the Leticia banner.
constexpr double kBannerMove1 = 6;
constexpr double kBannerMove3 = 2;
constexpr double kBannerCount = 2;

// Stage 8 to 9: up the cliff.
constexpr double kCliffX = 5470;
constexpr double kCliffY = 236;
constexpr double kCliffWalkTo = 5460;
constexpr double kHighAreaBoxY = 980;

constexpr const char* kWorryEdit = "!Animation,Worry,#NextAnim,0";

bool strictly_between(double v, double low, double high) { return v > low && v < high; }

// The four sides are left out: a player standing exactly on a limit is outside.
bool player_in(Frames& frames, double left, double right, double top, double bottom) {
    const Sprite& player = player_controller(frames);
    return strictly_between(player.get_x(), left, right) && strictly_between(player.get_y(), top, bottom);
}

// A line counts as shown as long as a text with its id exists, so callers can see it on many
// passes in a row.
bool line_shown(Frames& frames, double line) {
    return first_instance_where(frames, kTextList, [&](const Sprite& t) { return value(t, kTextLineId) == line; }) !=
           nullptr;
}

// -1, 0 or 1: where the player controller stands from the actor.
double facing_player(Frames& frames, const Sprite& actor) { return sign_of(player_pixel_x(frames) - actor.get_x()); }

// The actor id is the sixth comma field of the command, counting from one: kChemistLine holds 6
// there, the value of kChemist.
int trigger_actor(const Sprite& trigger) {
    return string_to_int(get_token_default(string(trigger, kMarkerStrCommand), 6));
}

// Triggers are matched by exact position, so one that has been moved off the spot keeps its own
// line.
void set_line_at(Frames& frames, int x, int y, const char* line) {
    each_instance(frames, kMarkerList, [&](Sprite& trigger) {
        if (trigger.get_x() == x && trigger.get_y() == y) set_string(trigger, kMarkerStrCommand, line);
    });
}

void write_player_spot(Frames& frames, double x, double y) {
    set_string(level_controller(frames), kLevelControllerStrWeather,
               join_strings(join_strings(number_to_string(x), ","), number_to_string(y)));
}

// Trigger and actor move together, so the talk stays where Ella stands. The move also takes the
// trigger off the spot whose line run_village rewrites from stage 2 on; left there, it would lose
// kEllaMovedLine in the same pass.
void move_ella_talk_spot(Frames& frames) {
    each_instance(frames, kMarkerList, [](Sprite& trigger) {
        if (trigger.get_x() != kEllaSpotX || trigger.get_y() != kEllaSpotY) return;
        trigger.set_position(kEllaMovedX, kEllaMovedY);
        set_string(trigger, kMarkerStrCommand, kEllaMovedLine);
    });
    each_actor(frames, kElla, [](Sprite& actor) { actor.set_position(kEllaMovedX, kEllaMovedY); });
}

void spawn_answer_notice(Frames& frames) {
    const double answer = global(frames, kGlobalAnswer);
    // Testing the four whole values also turns away fractions, and keeps the index below inside
    // kAnswerLines.
    if (answer != 0 && answer != 1 && answer != 2 && answer != 3) return;
    const Sprite& reference = reference_object(frames);
    const float half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f;
    // With a play width of 1280 the half is 640, so the notice stands 640 - 112 = 528 to the right
    // of the reference object.
    const double x = double_to_int(reference.get_x() + static_cast<double>(half_view) + kNoticeDx);
    const double y = double_to_int(reference.get_y() + kNoticeDy);
    Sprite& notice = spawn_at(frames, create_object_88, x, y, kLayerHud);
    set_value(notice, kTextSpeaker, kNoticeSpeaker);
    set_value(notice, kTextLineId, kAnswerLines[double_to_int(answer)]);
}

// Slots are raised but not lowered: 1 becomes 3, while 5 would stay 5. The active count then takes
// the slot count in either case.
void raise_stack_slots(Frames& frames) {
    Store p = progress(frames);
    if (p.number(kStackSlots) < kFullStackSlots) p.set(kStackSlots, kFullStackSlots);
    p.set(kStackActive, p.number(kStackSlots));
}

void grant_chemico_stack_slots(Frames& frames) {
    // A player who already has three slots gets neither the screen nor a change, though the caller
    // has moved kChemico on to 1 all the same.
    if (progress(frames).number(kStackSlots) >= kFullStackSlots) return;
    open_got_item_screen(frames, kSlotsNotice1, kSlotsNotice2);
    raise_stack_slots(frames);
}

void run_chemico_actor(Frames& frames) {
    each_actor(frames, kChemist, [&](Sprite& chemist) {
        // At equal x the sign would be 0, so the chemist keeps the way he last faced.
        if (chemist.get_x() != player_pixel_x(frames)) {
            set_value(chemist, kDemoDirection, facing_player(frames, chemist));
        }
    });
    Store p = progress(frames);
    if (p.has(kChemico)) {
        each_instance(frames, kMarkerList, [](Sprite& trigger) {
            if (trigger_actor(trigger) == kChemist) set_string(trigger, kMarkerStrCommand, kChemistLine);
        });
    }
    // The line only opens the stage at 0. The grant below waits until the player is neither
    // stopped nor busy, so the screen doesn't open over the talk.
    if (line_shown(frames, kChemistMetLine)) p.insert(kChemico, 0);
    const Sprite& player = player_controller(frames);
    if (p.has(kChemico) && p.number(kChemico) == 0.0 && value(player, kMotherStop) == 0.0 &&
        value(player, kMotherMove1) != kStateBusy) {
        // The stage moves on together with the grant, so the next pass doesn't make it again.
        p.set(kChemico, 1);
        grant_chemico_stack_slots(frames);
    }
}

// Either the shown line or a walk through this area counts as the meeting. The caller asks only
// while the key is absent, and run_pontus_walk_zone needs the key before it lets Pontus walk.
void check_andress_met(Frames& frames) {
    if (line_shown(frames, kAndressMetLine)) progress(frames).insert(kAndress, 0);
    if (player_in(frames, 1600, 2240, 672, 882)) progress(frames).insert(kAndress, 0);
}

// A Pontus sprite just behind the player sprite.
Sprite& place_pontus(Frames& frames, double x, double y) {
    Sprite& pontus = spawn_at(frames, create_N_Pontus, x, y, kLayerSprites);
    pontus.move_behind(player_sprite(frames));
    return pontus;
}

// The actor takes the sprite's fixed value as its uid, which ties the pair together, so the sprite
// has to exist first.
Sprite& place_pontus_actor(Frames& frames, Sprite& pontus) {
    Sprite& actor = spawn_at(frames, create_Demo, pontus.get_x(), pontus.get_y(), kLayerSprites);
    set_value(actor, kDemoUid, pontus.get_fixed_value());
    set_value(actor, kDemoId, kPontus);
    return actor;
}

void seat(Sprite& actor) {
    set_string(actor, kDemoStrAnimation, "Sit");
    set_value(actor, kDemoAnimStart, kSitFrom);
    set_value(actor, kDemoAnimEnd, kSitTo);
    actor.set_width(kPontusSitWidth);
}

// Handles two steps of kPetra: 0 to 1 sends Pontus walking once kPetra and kAndress both exist,
// and 2 to 3 walks the player on and arms room scene 1. The step between them, 1 to 2, belongs to
// run_pontus_arrival, so the scene can't begin before Pontus sits.
void run_pontus_walk_zone(Frames& frames) {
    Store p = progress(frames);
    Sprite& player = player_controller(frames);
    // kPetra must exist as well as hold 0, so a story that hasn't begun isn't taken for one at its
    // first stage.
    if (value(player, kMotherCutscene) != 1.0 && p.has(kPetra) && p.has(kAndress) && p.number(kPetra) == 0.0) {
        p.set(kPetra, 1);
        spawn_at(frames, create_N_Pontus, 1376, 1344, kLayerSprites);
        Sprite& pontus = place_pontus(frames, 1760, 1312);
        Sprite& actor = spawn_at(frames, create_Demo, 1760, 1312, kLayerSprites);
        call_play_sound(frames, kPontusSound, kPontusSoundRatio, actor.get_x(), 0);
        set_value(actor, kDemoUid, pontus.get_fixed_value());
        set_value(actor, kDemoId, kPontus);
        set_string(actor, kDemoStrAnimation, "Walk");
        // The walk covers x alone, from 1760 to 2126; changes in height come from the lifting in
        // run_pontus_arrival.
        set_value(actor, kDemoMoveX, kPontusSeatX);
        set_value(actor, kDemoSpeedX, kPontusSpeed);
        actor.set_width(kPontusWalkWidth);
    }
    if (p.number(kPetra) == 2.0 && player.get_x() >= kPetraSceneX && value(player, kMotherStop) == 0.0) {
        p.set(kPetra, 3);
        walk_player_to(frames, kPetraSceneWalkTo);
        arm_room_scene(frames, 1);
    }
}

// An actor sunk into the ground comes up a pixel.
void lift_demo_out_of_ground(Frames& frames) {
    each_selected(frames.list(kDemoList), [&](Sprite& actor) {
        if (overlaps_obstacle(frames, actor)) actor.set_y(actor.get_y() - 1);
    });
}

// Run with the Pontus actors selected.
void run_pontus_arrival(Frames& frames) {
    Store p = progress(frames);
    // Outside stage 1 Pontus is neither lifted nor seated, so a seated actor isn't touched again.
    if (p.number(kPetra) != 1.0) return;
    for (int i = 0; i < kLiftRuns; ++i) lift_demo_out_of_ground(frames);
    each_selected(frames.list(kDemoList), [&](Sprite& actor) {
        // The compare is exact, so the walk's target and this test must share kPontusSeatX; with
        // different values kPetra would stay at 1 until the next entry.
        if (actor.get_x() != kPontusSeatX) return;
        p.set(kPetra, 2);
        seat(actor);
    });
}

void set_petra_line(Sprite& trigger) {
    if (trigger_actor(trigger) == kPetraLineActor) set_string(trigger, kMarkerStrCommand, kPetraLine);
}

// Sets the place up for an entry after the Petra scene: Petra's triggers get a new line, and
// Pontus gets a talk of his own at the seat, where he now stands in the Default animation, facing
// left.
void place_pontus_after_petra(Frames& frames) {
    each_instance_counted(frames, kMarkerList, [](Sprite& trigger) { set_petra_line(trigger); });
    Sprite& talk = spawn_at(frames, create_object_235, kPontusSeatX, kPontusSeatY, kLayerSprites);
    set_value(talk, kMarkerKind, 5);
    set_string(talk, kMarkerStrCommand, kPontusLine);
    Sprite& pontus = place_pontus(frames, kPontusSeatX, kPontusSeatY);
    Sprite& actor = place_pontus_actor(frames, pontus);
    set_string(actor, kDemoStrAnimation, "Default");
    set_value(actor, kDemoDirection, -1);
}

// Called on each pass the player spends in the gate area at stage 3. The array read leaves its
// answer in the input helper, so that is looked at before another read can replace it. Without the
// key nothing changes; with it, stage 4 ends the caller's test.
void check_village_gate(Frames& frames) {
    call_read_array_cell(frames, kGateKey);
    if (value(input_helper(frames), kInputHelperFound) != 1.0) return;
    call_routine(frames, kResetPlayerState);
    progress(frames).set(kVillage17, 4);
    set_value(reference_object(frames), kReferenceRoomScene, 2);
    walk_player_to(frames, kGateWalkTo);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

void destroy_high_type246(Frames& frames) {
    each_instance(frames, kSolidBlockList, [](Sprite& box) {
        if (box.get_y() < kHighAreaBoxY) box.destroy();
    });
}

// The cutscene value set here also keeps run_pontus_walk_zone from starting Pontus's walk during
// the scene.
void freeze_for_scene(Frames& frames) {
    call_routine(frames, kFreezePlayer);
    set_value(player_controller(frames), kMotherCutscene, 1);
}

// Stage 5 is set at once, so later entries no longer pass the caller's test for 4. The room
// scene's number is in place before the scenes flag goes up.
void elro_arrives(Frames& frames) {
    progress(frames).set(kVillage17, 5);
    Sprite& elro = spawn_at(frames, create_N_Elro, 810, 544, kLayerSprites);
    elro.move_behind(player_sprite(frames));
    Sprite& actor = spawn_at(frames, create_Demo, 810, 544, kLayerSprites);
    set_value(actor, kDemoUid, elro.get_fixed_value());
    set_value(actor, kDemoId, kElro);
    call_routine(frames, kFreezePlayer);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherCutscene, 1);
    set_value(reference_object(frames), kReferenceRoomScene, 3);
    call_update_music(frames, 0, 1, 0.5, 0);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// The opaque black overlay and the hidden player sprite cover the jump of player and camera to the
// night places. The camera is marked as held before it is placed.
void night_falls(Frames& frames) {
    Store p = progress(frames);
    p.set(kVillage17, 7);
    p.set(kObjective, kNightObjective);
    freeze_for_scene(frames);
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrAutoplay, "");
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, 4);
    Sprite& overlay = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    tint_with(overlay, Color{0, 0, 0, 255});
    set_value(overlay, kEffectsType, kBlackOverlayType);
    overlay.force_frame(kOverlayFrame);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    player_sprite(frames).set_visible(false);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, kNightX);
    set_value(player, kMotherY, kNightY);
    // run_village has already written the entry place in this pass; this later write replaces it
    // with the night place, 480,544.
    write_player_spot(frames, value(player, kMotherX), value(player, kMotherY));
    place_camera(frames, kNightCameraX, kNightCameraY);
}

void raise_the_banner(Frames& frames) {
    Store p = progress(frames);
    p.set(kLeticiaBanner, kBannerCount);
    p.set(kLeticiaBanner2, kBannerCount);
    p.set(kLeticiaNoBanner, 1);
    p.set(kVillage17, 8);
    // The reset goes before the freeze, so the freeze and the cutscene value have the last word on
    // the player's state.
    call_routine(frames, kResetPlayerState);
    freeze_for_scene(frames);
    arm_room_scene(frames, 5);
}

void up_the_cliff(Frames& frames) {
    // The walk ends at 5460, still left of the 5470 limit that starts this step, so it is the new
    // stage that keeps the step from starting again.
    progress(frames).set(kVillage17, 9);
    call_routine(frames, kFreezePlayer);
    walk_player_to(frames, kCliffWalkTo);
    set_value(player_controller(frames), kMotherCutscene, 1);
    arm_room_scene(frames, 6);
    destroy_high_type246(frames);
}

// One pass of the room. Stages 4 to 5 and 6 to 7 are taken on room entry; 3 to 4, 7 to 8 and 8 to
// 9 wait for the player's place or moves on any pass. The later steps read the stage afresh, so a
// step can see a change made earlier in the same pass, and their order matters.
void run_village(Frames& frames) {
    const bool entry = room_entry(frames);
    Store p = progress(frames);
    Sprite& player = player_controller(frames);
    each_instance(frames, kEffectsList, [&](Sprite& overlay) {
        if (value(overlay, kEffectsType) != kRoomOverlayEffect) return;
        overlay.set_width(static_cast<float>(global(frames, kGlobalViewWidth)));
        overlay.set_height(static_cast<float>(global(frames, kGlobalViewHeight)));
    });
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcLiftable) > 0 && npc.get_x() > kNpcEdgeX && npc.get_y() < kNpcEdgeAboveY) {
            npc.set_x(kNpcEdgeX);
            // The NPC's own x value follows the sprite; left alone, it would still hold a place
            // past the edge.
            set_value(npc, kNpcX, npc.get_x());
        }
    });
    if (entry) write_player_spot(frames, player.get_x(), player.get_y());
    // During a room scene Ella's direction is left as it is, so that she doesn't turn after the
    // player in the middle of it.
    if (value(reference_object(frames), kReferenceRoomScene) == 0.0) {
        each_actor(frames, kElla, [&](Sprite& ella) { set_value(ella, kDemoDirection, facing_player(frames, ella)); });
    }
    each_actor(frames, kActor2, [&](Sprite& actor) {
        // In another animation the actor keeps its direction.
        if (string(actor, kDemoStrAnimation) == "Default") set_value(actor, kDemoDirection, facing_player(frames, actor));
    });
    const float half_room = static_cast<float>(global(frames, kGlobalViewWidth)) * 0.5f;
    // Despite its name, half_room is half the view's width: with a view 1280 wide, the player must
    // stand left of x 640.
    if (value(player, kMotherMove1) == kEllaCallMove && player.get_x() < static_cast<double>(half_room) &&
        strictly_between(value(player, kMotherMove2), kEllaCallLow, kEllaCallHigh)) {
        move_ella_talk_spot(frames);
    }
    const double s = story_stage(frames);
    // Actor 9 stays for stages 2 to 5 and is marked for destruction at other stages. The triggers
    // are destroyed inside the narrowing because that routine is given no id and works from the
    // selected actors.
    if (actors_exist(frames, kActor9) && s != 2 && s != 3 && s != 4 && s != 5) {
        narrow(frames, kDemoList, value_equals(kDemoId, kActor9), [&] {
            each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
            destroy_talk_triggers_of_actors(frames);
        });
    }
    if (story_stage(frames) >= 2) set_line_at(frames, kEllaSpotX, kEllaSpotY, kEllaLine);
    // 0 is an answer too, so the test is for 0 or more; a value below 0 spawns nothing.
    if (global(frames, kGlobalDialogueLine) == kNoticeQuestion && global(frames, kGlobalAnswer) >= 0) {
        spawn_answer_notice(frames);
    }
    if (actors_exist(frames, kChemist)) run_chemico_actor(frames);
    if (line_shown(frames, kPetraMetLine)) p.insert(kPetra, 0);
    if (line_shown(frames, kTurkosaMetLine)) p.insert(kTurkosa, 0);
    if (!p.has(kAndress)) check_andress_met(frames);
    // The three camera zones don't overlap in x (below 1280, 1562 to 2286, 3840 to 5120), so at
    // most one of them forces the camera in a pass.
    if (strictly_between(player.get_x(), 1562, 2286)) set_value(camera(frames), kScrollForceX, 1920);
    if (player_in(frames, 1562, 2286, 1024, 1410)) run_pontus_walk_zone(frames);
    if (actors_exist(frames, kPontus)) {
        narrow(frames, kDemoList, value_equals(kDemoId, kPontus), [&] { run_pontus_arrival(frames); });
    }
    // Entering at stage 1 or 2 puts Pontus straight in his seat, so a walk broken off by leaving
    // the room counts as finished.
    if (entry && p.number(kPetra) >= 1 && p.number(kPetra) <= 2) {
        Sprite& pontus = place_pontus(frames, kPontusSeatX, kPontusSeatY);
        seat(place_pontus_actor(frames, pontus));
        p.set(kPetra, 2);
    }
    if (entry && p.number(kPetra) == 3.0 && !p.has(kFightSoldiersFlag)) place_pontus_after_petra(frames);
    if (strictly_between(player.get_x(), 3840, 5120) && player.get_y() > 720) {
        set_value(camera(frames), kScrollForceX, 4480);
    }
    if (player_in(frames, 8200, 8400, 796, 1400) && story_stage(frames) == 3) check_village_gate(frames);
    const bool upper_left = player.get_x() < 1280 && player.get_y() < 720;
    if (upper_left) set_value(camera(frames), kScrollForceX, 640);
    // Entry and place must both fit: coming in elsewhere leaves stage 4 waiting for a later entry.
    if (entry && upper_left && story_stage(frames) == 4) elro_arrives(frames);
    if (entry && story_stage(frames) == 6) night_falls(frames);
    if (value(player, kMotherMove1) == kBannerMove1 && value(player, kMotherMove3) == kBannerMove3 &&
        story_stage(frames) == 7) {
        raise_the_banner(frames);
    }
    if (player.get_x() < kCliffX && player.get_y() < kCliffY && story_stage(frames) == 8) up_the_cliff(frames);
    if (entry && p.has(kIsiDesertLink) && actors_exist(frames, kActor4)) {
        // actors_exist has just found an actor of this id, so the search can't come back null.
        // Where several share the id, the first one alone is edited.
        const Sprite* first = first_instance_where(frames, kDemoList,
                                                   [](const Sprite& a) { return value(a, kDemoId) == kActor4; });
        call_edit_demo(frames, first->get_fixed_value(), kWorryEdit);
    }
}

}  // namespace house_village_cpp

void run_house_village_room(Frames& frames) { house_village_cpp::run_village(frames); }
