// The story root of area "isi": its rooms' groups in a fixed order, and
// the area-wide steps between them: the light-up tiles, the keys the
// player holds, the party shown on the HUD and the objectives they move.
// Then the groups of the area's first half: the bed scenes of rooms 1 and
// 3, Laurelai's talks, the laboratory and Samba sequence of rooms 2 to 6,
// 33 and 34, the first night in room 7, and the second and third keys.
#include <cmath>
#include <string>
#include <utility>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_shielder.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"

namespace story_isi_cpp {

using namespace room_tests;
using namespace story_steps;

// The tiles that a scene lights up over the overlay layer: tileset "4",
// frame 88. They go on entering any room of the area once it happened.
constexpr const char* kLightUpTileset = "4";
constexpr int kLightUpFrame = 88;

// Objectives: Mina caught (the scene scripts write "caught_mina" 2) and the
// keys found, and the item number the keys have in the collection table.
constexpr double kMinaCaughtByScene = 2;
constexpr double kObjectiveCatchMina = 1739;
constexpr double kObjectiveMinaCaught = 1738;
constexpr double kObjectiveFindKeys = 1734;
constexpr double kObjectiveKeysFound = 1735;
constexpr double kIsiKeyItem = 4;
constexpr double kAllIsiKeys = 3;
// Once the three keys are held, the map shows only the boss room's door.
constexpr const char* kAllKeysMapIcons = "isi+54+25+2";
// Mina waits in room "35+": she is in the party there, Black wherever he
// was beaten.
constexpr const char* kMinaRoom = "35+";

void clear_isi_lightup_tiles(Frames& frames) {
    select_each_where(
        frames, kTileList,
        [](const Sprite& tile) {
            return layer_index_of(tile) == kLayerOverlay && tile.is_animation(kLightUpTileset) &&
                   tile.get_frame() == kLightUpFrame;
        },
        [](Sprite& tile) { tile.destroy(); });
}

bool holds_all_keys(Frames& frames) { return value(input_helper(frames), kInputHelperKeysHeld) == kAllIsiKeys; }

// The pick-up code inserts "got_isi_key" with 0; the next tick makes it 1
// and the tick after that counts the keys, once the key table has the new
// one. A count above 1 only keeps growing.
void count_isi_keys(Frames& frames) {
    Store w = working(frames);
    if (w.has(kGotIsiKey) && w.number(kGotIsiKey) == 1) {
        w.remove(kGotIsiKey);
        call_count_table_rows(frames, kIsiKeyItem);
        if (holds_all_keys(frames)) {
            progress(frames).set_text(kMapIcons, kAllKeysMapIcons);
            w.insert(kMapUpdated, 0);
        }
    }
    w.add(kGotIsiKey, 1);
}

void set_isi_party_by_room(Frames& frames) {
    Store p = progress(frames);
    const bool black_beaten = p.has(kBlack1Beat);
    if (!room_is(frames, kMinaRoom)) {
        p.set_text(kParty, "");
        if (black_beaten) p.set_text(kParty, "3");
    } else {
        p.set_text(kParty, "2");
        if (black_beaten) p.set_text(kParty, "2,3");
    }
}

void catch_mina_objective(Frames& frames) { progress(frames).set(kObjective, kObjectiveMinaCaught); }

void advance_isi_key_objective(Frames& frames) {
    Store p = progress(frames);
    if (holds_all_keys(frames) && p.number(kObjective) == kObjectiveFindKeys) p.set(kObjective, kObjectiveKeysFound);
}

void count_keys_on_entry(Frames& frames) {
    call_count_table_rows(frames, kIsiKeyItem);
    advance_isi_key_objective(frames);
}

constexpr RoomStep kSteps[] = {
    {[](Frames& f) { return room_entry(f) && progress(f).has(kIsiLightUp); }, clear_isi_lightup_tiles},
    {[](Frames& f) { return room_token_is(f, "1"); }, run_isi_room1},
    {[](Frames& f) { return room_token_is(f, "3"); }, run_isi_room3},
    {[](Frames& f) {
         const Store p = progress(f);
         return p.number(kMinaCaught) == kMinaCaughtByScene && p.number(kObjective) == kObjectiveCatchMina;
     },
     catch_mina_objective},
    {[](Frames& f) { return room_token_is(f, "2"); }, run_isi_room2},
    {[](Frames& f) { return room_token_is(f, "4"); }, run_isi_room4},
    {[](Frames& f) { return room_token_is(f, "5"); }, run_isi_room5},
    {[](Frames& f) { return room_number_in(f, 2, 5); }, run_isi_rooms2to5},
    {[](Frames& f) { return room_is(f, "33+"); }, run_isi_room33},
    {[](Frames& f) { return room_is(f, "34+"); }, run_isi_room34},
    {[](Frames& f) { return room_token_is(f, "6"); }, run_isi_room6},
    {[](Frames& f) { return room_is(f, "7+"); }, run_isi_room7},
    {[](Frames& f) { return room_is(f, "8+"); }, scroll_isi_room8},
    {[](Frames& f) { return room_is(f, "11+"); }, place_isi_blowdoor_blocks},
    {every_tick, count_isi_keys},
    {[](Frames& f) { return progress(f).has(kMinaWaits); }, set_isi_party_by_room},
    {room_entry, count_keys_on_entry},
    {[](Frames& f) { return room_is(f, "13+"); }, run_isi_room13},
    {[](Frames& f) { return room_is(f, "14+"); }, run_isi_room14},
    {[](Frames& f) { return room_is(f, "15+"); }, run_isi_room15},
    {[](Frames& f) { return room_is(f, "18+"); }, run_isi_room18},
    {[](Frames& f) { return room_is(f, "20+"); }, run_isi_room20},
    {[](Frames& f) { return room_is(f, "25+"); }, run_isi_room25},
    {[](Frames& f) { return room_is(f, "27+"); }, run_isi_room27},
    {[](Frames& f) { return room_is(f, "28+"); }, run_isi_room28},
    {[](Frames& f) { return room_is(f, "29+"); }, run_story_isi_boss},
    {[](Frames& f) { return room_is(f, "30+"); }, end_story_isi},
};

}  // namespace story_isi_cpp

void run_story_isi(Frames& frames) { room_tests::run_room_steps(frames, story_isi_cpp::kSteps); }

// ---------------------------------------------------------------------------
// The groups of the area's first half.

namespace story_isi_cpp {

// The area's story step ("isi") as these rooms move it.
constexpr double kBedScene = 0;
constexpr double kWokenUp = 1;
constexpr double kWalkedToRoyal = 2;
constexpr double kMinaAnswered = 3;
constexpr double kBedRoomReached = 4;
constexpr double kWalkedLeft = 5;
constexpr double kMinaSits = 6;
constexpr double kNightFalls = 7;
constexpr double kSecondVisit = 8;
constexpr double kNightReturn = 9;
constexpr double kRiverRoom = 10;
constexpr double kFirstNight = 11;
constexpr double kLateVisit = 30;

// "postlab": the laboratory and Samba sequence.
constexpr double kFightStarted = 0;
constexpr double kWrenchScene = 1;
constexpr double kSambaTaken = 2;
constexpr double kRoom33Scene = 3;
constexpr double kRoom6Scene = 4;
constexpr double kRoom5Scene = 5;
constexpr double kSequenceDone = 6;

// The player controller's "move1" while the player talks or stands in a
// menu: no talk step advances then.
bool player_busy(Frames& frames) { return value(player_controller(frames), kMotherMove1) == kStateBusy; }

double postlab(Frames& frames) { return progress(frames).number(kPostLab); }

// A scene of the room armed with the player held in it.
void hold_player_in_scene(Frames& frames, double scene) {
    set_value(player_controller(frames), kMotherCutscene, kInCutscene);
    arm_room_scene(frames, scene);
}

// The bed scenes' start: the camera held where the scene puts it, the
// room's scene armed by number, the player controller given its place.
void hold_camera_in_scene(Frames& frames, double scene) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, scene);
}
void give_player_place(Frames& frames, double x, double y) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, x);
    set_value(player, kMotherY, y);
}

// The black screen the bed scenes open on, of the view overlay's type, which
// the effects fade.
Sprite& black_screen(Frames& frames, int layer) {
    Sprite& shade = create_black_shade(frames, kEffectViewOverlay);
    if (layer != kLayerHud) shade.set_layer(layer);
    return shade;
}
constexpr double kDimmedBlack = 60;

// A talk point (a dialogue line's bubble) at the actor's point moved by
// (dx, dy).
void open_talk_point(Frames& frames, const FrameObject& at, double dx, double dy, double line) {
    Sprite& point = spawn_at(frames, create_object_88, at.exact_x + dx, at.exact_y + dy, kLayerText);
    set_value(point, kTextLineId, line);
}
bool talk_point_shows(Frames& frames, double line) {
    return first_instance_where(frames, kTextList, value_equals(kTextLineId, line)) != nullptr;
}

// The talk command given to the controllers of the selected actors.
void give_selected_actors_talk(Frames& frames, const std::string& talk) {
    SelectionScope controllers(frames.selection_stack, frames.list(kMarkerList));
    frames.list(kMarkerList).select_all();
    call_select_talk_controller(frames, talk);
}
// The same for every actor of that id; nothing while there is none.
void give_actor_talk(Frames& frames, double actor, const std::string& talk) {
    select_where(frames, kDemoList, value_equals(kDemoId, actor), [&] { give_selected_actors_talk(frames, talk); });
}

// fn(controller) for every talk controller standing exactly at (x, y).
template <typename Fn>
void each_talk_controller_at(Frames& frames, double x, double y, Fn&& fn) {
    select_each_where(
        frames, kMarkerList, [&](const Sprite& c) { return c.exact_x == x && c.exact_y == y; }, fn);
}

// The talk controllers standing exactly where their actors stand (the k-th
// controller tested with the k-th selected actor, for x and again for y)
// go: the talks of the actors a room has marked for removal.
void remove_isi_talk_at_demos(Frames& frames) {
    const ObjectList& actors = frames.list(kDemoList);
    select_where(
        frames, kMarkerList,
        paired_with(actors, [](const FrameObject& c, const FrameObject& a) { return c.exact_x == a.exact_x; }),
        [&] {
            ObjectList& controllers = frames.list(kMarkerList);
            keep_if(controllers, paired_with(actors, [](const FrameObject& c, const FrameObject& a) {
                        return c.exact_y == a.exact_y;
                    }));
            each_selected(controllers, [](Sprite& c) { c.destroy(); });
        });
}

void mark_for_removal(Sprite& actor) { set_value(actor, kDemoDestroy, 1); }

// ---------------------------------------------------------------------------
// Room 1: the bed over the black screen with Polro beside it; at night,
// Royal sitting there.

constexpr const char* kScientistTalk = "5,914,-160,-272,Scientist,5,2";
constexpr const char* kSambaTalk = "5,2045,-160,-172,Samba,10,-1";
constexpr double kScientistActor = 5;
constexpr double kSambaActor = 10;
constexpr double kSambaSecondLine = 2044;
constexpr double kPolroActor = 1;
constexpr double kRoyalSeatActor = 5;
constexpr double kObjectiveWakeUp = 1732;
constexpr int kBedFrame = 9;
constexpr int kBedMarkFrame = 88;

void lay_in_bed(Sprite& robin) {
    robin.set_animation("Bed");
    robin.force_frame(kBedFrame);
}

void start_bed_scene(Frames& frames) {
    hold_camera_in_scene(frames, 1);
    set_value(reference_object(frames), kReferenceSceneValue29, -1);
    call_set_music_channels(frames, 0, 0, 14, 24);
    call_mark_map_cell(frames, 41, 20);
    give_player_place(frames, 656, 640);
    Sprite& player = player_controller(frames);
    Sprite& view = camera(frames);
    view.set_position(656, 480);
    set_value(view, kScrollX, 656);
    set_value(view, kScrollGoX, 656);
    black_screen(frames, kLayerText);
    // Polro and his actor stand by the bed, from the place just given.
    const double x = value(player, kMotherX) + 80;
    const double y = value(player, kMotherY) + 30;
    Sprite& polro = spawn_at(frames, create_N_Polro, x, y, kLayerText);
    polro.blend_color.set(polro.blend_color.r, polro.blend_color.g, polro.blend_color.b, 0);
    Sprite& actor = spawn_at(frames, create_Demo, x, y, kLayerText);
    set_value(actor, kDemoId, kPolroActor);
    set_value(actor, kDemoUid, polro.get_fixed_value());
    set_value(actor, kDemoDirection, -1);
    call_routine(frames, kFreezePlayer);
    Sprite& robin = player_sprite(frames);
    robin.set_visible(true);
    robin.blend_color.set(robin.blend_color.r, robin.blend_color.g, robin.blend_color.b, 0);
    robin.set_layer(kLayerHud);
    lay_in_bed(robin);
    set_value(player, kMotherCutscene, kInCutscene);
    const Store p = progress(frames);
    p.insert(kIsi, kBedScene);
    p.set(kObjective, kObjectiveWakeUp);
    p.insert(kPolro, 0);
    set_value(robin, kRobinOffY, 36);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

void show_bed_mark(Frames& frames) {
    Sprite& mark = spawn_at(frames, create_Effects, 632, 568, kLayerBack);
    mark.force_frame(kBedMarkFrame);
}

void start_second_visit(Frames& frames) {
    progress(frames).set(kIsi, kSecondVisit);
    hold_camera_in_scene(frames, 2);
    set_string(reference_object(frames), kReferenceStrSongRequest, "wind,-2,1,1");
    camera(frames).set_x(656);
    set_value(black_screen(frames, kLayerText), kEffectsSubOpacity, kDimmedBlack);
    const ActorPair royal = place_actor_pair(frames, create_N_Royal, 704, 640, kRoyalSeatActor);
    set_value(royal.actor, kDemoDirection, -1);
    pose_actor(royal.actor, "Shirt Sit", 0);
    player_sprite(frames).set_visible(false);
    hold_player_in_scene(frames, 2);
}

// The scientist talks once Mina is caught, or once blocky's story has gone
// far enough; only an actor listed on the entry tick gets the talk.
void offer_isi_room1_scientist_talk(Frames& frames) {
    const Store p = progress(frames);
    const bool caught = p.number(kMinaCaught) == kMinaCaughtByScene;
    if (caught && actors_exist(frames, kScientistActor)) give_actor_talk(frames, kScientistActor, kScientistTalk);
    if (!caught && p.number(kBlocky2) >= 1 && actors_exist(frames, kScientistActor)) {
        give_actor_talk(frames, kScientistActor, kScientistTalk);
    }
}

// Samba on his seat (the Demo selection: actor 10).
void run_isi_samba_seat(Frames& frames) {
    ObjectList& samba = frames.list(kDemoList);
    if (room_entry(frames)) {
        each_selected(samba, [](Sprite& actor) {
            pose_actor(actor, "Sit", 0, 5, 5);
            set_value(actor, kDemoForceFrame, 5);
        });
    }
    const Store p = progress(frames);
    if (!p.has(kSambaWaits) && talk_point_shows(frames, kSambaSecondLine)) {
        p.insert(kSambaWaits, 1);
        give_selected_actors_talk(frames, kSambaTalk);
    }
    if (room_entry(frames) && p.has(kSambaWaits)) give_selected_actors_talk(frames, kSambaTalk);
}

// ---------------------------------------------------------------------------
// Room 3: the wake-up, the walk to Royal, Mina sitting, nightfall and the
// night return.

constexpr double kRoom3Royal = 1;
constexpr double kRoom3Guard = 3;
constexpr double kRoom3Mina = 4;
constexpr double kMinaSitsLine = 610;
constexpr double kNightfallX = 1978;
constexpr double kNightWalkTo = 1892;
constexpr double kWalkRightX = 2268;
constexpr double kObjectiveNight = 1733;
constexpr double kNightLine = 3612;

// Actor 1 keeps facing the player while no scene holds the player.
void face_room3_royal(Frames& frames) {
    select_each_where(frames, kDemoList, value_equals(kDemoId, kRoom3Royal), [&](Sprite& actor) {
        if (player_in_cutscene(frames) || isi_step(frames) > kBedRoomReached) return;
        set_value(actor, kDemoDirection, sign_of(player_x(frames) - actor.exact_x));
    });
}

// The guard in his shirt (the Demo selection: actor 3); gone with his
// talk once the player has reached the bed room.
void pose_isi_room3_guard(Frames& frames) {
    ObjectList& guards = frames.list(kDemoList);
    if (room_entry(frames)) {
        each_selected(guards, [](Sprite& actor) {
            set_string(actor, kDemoStrAnimation, "Shirt Idle");
            set_value(actor, kDemoDirection, -1);
            set_value(actor, kDemoNextAnim, 0);
        });
    }
    if (isi_step(frames) >= kBedRoomReached) {
        each_selected(guards, mark_for_removal);
        remove_isi_talk_at_demos(frames);
    }
}

void seat_room3_mina(Frames& frames) {
    const ActorPair mina = place_actor_pair(frames, create_N_Mina, 1680, 576, kRoom3Mina);
    pose_actor(mina.actor, "Sitting Look", 0, 4, 4);
    set_value(mina.actor, kDemoForceFrame, 4);
    mina.sprite.move_to_back();
}

// Her bubble stands over the list's first actor, whichever that is.
void show_mina_sitting(Frames& frames) {
    progress(frames).set(kIsi, kMinaSits);
    open_talk_point(frames, *frames.list(kDemoList).first_instance(), -90, -240, kMinaSitsLine);
}

void start_night_return(Frames& frames) {
    progress(frames).set(kIsi, kNightReturn);
    hold_camera_in_scene(frames, 4);
    call_mark_map_cell(frames, 39, 21);
    set_value(player_controller(frames), kMotherCutscene, kInCutscene);
    give_player_place(frames, 1736, 576);
    camera(frames).set_x(1728);
    set_value(black_screen(frames, kLayerHud), kEffectsSubOpacity, kDimmedBlack);
    progress(frames).set(kObjective, kObjectiveNight);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

void start_nightfall(Frames& frames) {
    progress(frames).set(kIsi, kNightFalls);
    walk_player_to(frames, kNightWalkTo);
    hold_player_in_scene(frames, 3);
    progress(frames).set(kNight, 1);
    reset_object88_states(frames);
}

void start_walk_to_royal(Frames& frames) {
    progress(frames).set(kIsi, kWalkedToRoyal);
    walk_player_to(frames, frames.list(kRoyalList).first_instance()->exact_x - 64);
    hold_player_in_scene(frames, 2);
}

void start_wake_up(Frames& frames) {
    hold_camera_in_scene(frames, 1);
    set_value(reference_object(frames), kReferenceHealth, 100);
    give_player_place(frames, 1700, 576);
    Sprite& view = camera(frames);
    view.set_position(1728, 360);
    set_value(view, kScrollX, 1728);
    set_value(black_screen(frames, kLayerHud), kEffectsSubOpacity, kDimmedBlack);
    call_routine(frames, kFreezePlayer);
    Sprite& robin = player_sprite(frames);
    lay_in_bed(robin);
    set_value(player_controller(frames), kMotherCutscene, kInCutscene);
    progress(frames).set(kIsi, kWokenUp);
    call_play_track(frames, 1);
    call_update_music(frames, 1, 1, 0, 0);
    set_value(robin, kRobinOffY, 4);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// ---------------------------------------------------------------------------
// Room 2: Laurelai's talk chain, the question of line 564, Samba taken, and
// the people's talks after the concern's story.

constexpr double kLaurelaiActor = 5;
constexpr double kQuestion564 = 564;
constexpr double kLaurelaiFirstLine = 567;
constexpr double kLaurelaiOtherLine = 566;
constexpr double kLaurelaiLastLine = 3676;
constexpr double kTalkControllerX = 576;
constexpr double kTalkControllerY = 1920;
constexpr const char* kLaurelaiNotice = "5,3,569,0";
constexpr const char* kLaurelaiDoneNotice = "5,11,0,1";
constexpr double kLaurelaiAsked = 5;  // the player controller's "move6"

void answer_isi_question564(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kLaurelaiActor), [&] {
        const double answer = global(frames, kGlobalAnswer);
        const FrameObject& laurelai = *frames.list(kDemoList).first_selected();
        if (answer == 0) open_talk_point(frames, laurelai, -80, -220, kLaurelaiFirstLine);
        if (answer == 1) open_talk_point(frames, laurelai, -80, -220, kLaurelaiOtherLine);
    });
}

// Laurelai's line by the chain's step; the other steps change nothing.
struct LaurelaiTalk {
    double step;
    const char* talk;
};
constexpr LaurelaiTalk kLaurelaiTalks[] = {
    {2, "5,570,-160,-212,Laurelai,5,1,20"},
    {11, "5,3662,-160,-212,Laurelai,5,1,20"},
    {13, "5,570,-160,-212,Laurelai,5,1,20"},
    {16, "5,3673,-160,-212,Laurelai,5,1,20"},
};
constexpr double kLaurelaiDone = 18;

// With the talk controllers at (576, 1920) selected.
void set_isi_laurelai_talks(Frames& frames) {
    ObjectList& controllers = frames.list(kMarkerList);
    const double step = progress(frames).number(kLaurelai);
    for (const LaurelaiTalk& row : kLaurelaiTalks) {
        if (step == row.step) each_selected(controllers, [&](Sprite& c) { set_string(c, kMarkerStrCommand, row.talk); });
    }
    if (room_entry(frames) && step == kLaurelaiDone) each_actor(frames, kLaurelaiActor, mark_for_removal);
    if (step == kLaurelaiDone) each_selected(controllers, [](Sprite& c) { c.destroy(); });
}

void run_isi_laurelai_steps(Frames& frames) {
    const Store p = progress(frames);
    const Sprite& player = player_controller(frames);
    if (p.number(kLaurelai) == 12 && !player_busy(frames)) {
        request_item_notice(frames, kLaurelaiNotice);
        p.set(kLaurelai, 13);
    }
    if (p.number(kLaurelai) == 1 && !player_busy(frames)) {
        request_item_notice(frames, kLaurelaiNotice);
        p.set(kLaurelai, 2);
    }
    select_where(frames, kMarkerList, [](const Sprite& c) { return c.exact_x == kTalkControllerX; }, [&] {
        if (keep_if(frames.list(kMarkerList), [](const FrameObject& c) { return c.exact_y == kTalkControllerY; }) > 0 &&
            !player_busy(frames)) {
            set_isi_laurelai_talks(frames);
        }
    });
    if (p.number(kLaurelai) == 11 && value(player, kMotherMove6) == kLaurelaiAsked) {
        p.set(kLaurelai, 12);
        request_item_notice(frames, kLaurelaiDoneNotice);
    }
    if (p.number(kLaurelai) == 16 && talk_point_shows(frames, kLaurelaiLastLine)) p.set(kLaurelai, 17);
    if (p.number(kLaurelai) == 17 && !player_busy(frames) && !game_paused(frames)) {
        p.set(kLaurelai, kLaurelaiDone);
        request_item_notice(frames, kLaurelaiDoneNotice);
        p.insert(kLaurelai2, 1);
        p.insert(kLaurelai2Flag, 1);
    }
}

constexpr double kSambaTakenWalkTo = 1344;
constexpr double kShotgunActor = 20;
constexpr double kTakenSambaActor = 21;

void start_isi_samba_taken(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "samba_taken");
    if (player_x(frames) >= 1900 || player_y(frames) >= 720) return;
    progress(frames).set(kPostLab, kSambaTaken);
    walk_player_to(frames, kSambaTakenWalkTo);
    call_start_cutscene(frames, 1);
    each_actor(frames, kShotgunActor, [](Sprite& a) { pose_actor(a, "Shotgun Idle", 0); });
    each_actor(frames, kTakenSambaActor, [](Sprite& a) { pose_actor(a, "Samba", 0); });
}

void set_isi_room2_concern_talks(Frames& frames) {
    give_actor_talk(frames, 4, "5,2038,-160,-242,Sebastian,4,2");
    give_actor_talk(frames, 40, "5,2039,-160,-212,Fatima,40,2");
    each_talk_controller_at(frames, 960, 1920,
                            [](Sprite& c) { set_string(c, kMarkerStrCommand, "5,2034,-160,-212,0,46,1,0,0,28"); });
    give_actor_talk(frames, 43, "5,2036,-160,-272,0,43,1,0,0,28");
}

// ---------------------------------------------------------------------------
// Room 4: the walk left, the wrench scene and Galva's wrench.

constexpr double kRoom4Actor = 4;
constexpr double kWalkLeftX = 1152;
constexpr double kWrenchScenePlayed = 2;  // "wrenchplus"
constexpr double kGalvaTalkState = 4;
constexpr const char* kGalvaTalk = "4,2,3587";

// The actor in room 4 (the Demo selection: actor 4): posed while the story
// stands at 4 to 6, else gone with its talk.
void pose_isi_room4_demo(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    const double step = isi_step(frames);
    if (step != kBedRoomReached && step != kWalkedLeft && step != kMinaSits) {
        each_selected(actors, mark_for_removal);
        remove_isi_talk_at_demos(frames);
    }
    if (in_range(step, kBedRoomReached, kMinaSits)) {
        each_selected(actors, [](Sprite& a) { pose_actor(a, "Shirt Look Away", 0); });
    }
}

void give_galva_wrench(Frames& frames) {
    working(frames).remove(kGalvaWrench);
    Sprite& talk = spawn_at(frames, create_object_235, player_x(frames), player_y(frames), kLayerSprites);
    set_string(talk, kMarkerStrCommand, kGalvaTalk);
    set_value(talk, kMarkerKind, kGalvaTalkState);
    set_value(talk, kTalkControllerArmed, 1);
    const Store p = progress(frames);
    if (p.has(kWrenchPlus)) p.set(kWrenchPlus, kWrenchScenePlayed);
    if (!p.has(kWrenchPlus)) p.insert(kWrenchPlus, kWrenchScenePlayed);
}

// ---------------------------------------------------------------------------
// Room 5: Mina's question, the soldiers' fight, the capture scene and the
// walk-up that ends it.

constexpr double kRoom5Mina = 1;
constexpr double kQuestion547 = 547;
constexpr double kMinaAnswerLine = 549;
constexpr double kMinaTalkX = 2400;
constexpr double kMinaTalkY = 512;
constexpr double kRoom5WallY = 320;
constexpr double kFightActor = 11;
constexpr double kWalkingActor = 20;
constexpr double kWalkUpReach = 64;
constexpr double kWalkUpLeftEdge = 80;
constexpr double kWalkUpBehind = 72;

void remove_isi_room5_wall(Frames& frames) {
    each_instance(frames, kSolidBlockList, [](Sprite& box) {
        if (box.exact_y == kRoom5WallY) box.destroy();
    });
}

void answer_isi_question547(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom5Mina), [&] {
        if (global(frames, kGlobalAnswer) != 0) return;
        open_talk_point(frames, *frames.list(kDemoList).first_selected(), -200, -220, kMinaAnswerLine);
        progress(frames).set(kIsi, kMinaAnswered);
        remove_isi_room5_wall(frames);
    });
}

void clear_isi_room5_mina_talk(Frames& frames) {
    each_actor(frames, kRoom5Mina, mark_for_removal);
    each_talk_controller_at(frames, kMinaTalkX, kMinaTalkY, [](Sprite& c) { c.destroy(); });
}

Sprite& place_box(Frames& frames, double x, double y) {
    return spawn_at(frames, create_object_246, x, y, kLayerCollisions);
}

void start_soldiers_fight(Frames& frames) {
    const Store p = progress(frames);
    p.insert(kPostLab, kFightStarted);
    call_load_scene_scripts_1(frames, "isifight");
    call_start_cutscene(frames, 1);
    p.set(kObjective, 0);
}

void start_capture_scene(Frames& frames) {
    const Store p = progress(frames);
    p.set(kPostLab, kRoom5Scene);
    p.insert(kMinaCaught, 1);
    call_load_scene_scripts_1(frames, "samba_taken4");
    Sprite& walker = spawn_at(frames, create_Demo, 1588, 512, kLayerCollisions);
    pose_actor(walker, "Walk", 0);
    set_value(walker, kDemoDirection, -1);
    set_value(walker, kDemoMoveX, -256);
    set_value(walker, kDemoSpeedX, 270);
    set_value(walker, kDemoUid, -1);
    set_value(walker, kDemoId, kWalkingActor);
    spawn_at(frames, create_N_Mina, 1488, 512, kLayerSprites).move_behind(player_sprite(frames));
}

// The walking actor reached: within 64 pixels of the player, and right of
// the room's edge.
void end_capture_walk_up(Frames& frames) {
    const double px = player_x(frames);
    select_where(
        frames, kDemoList,
        [&](const Sprite& a) {
            return value(a, kDemoId) == kWalkingActor && std::abs(a.exact_x - px) <= kWalkUpReach &&
                   a.exact_x > kWalkUpLeftEdge;
        },
        [&] {
            ObjectList& walkers = frames.list(kDemoList);
            progress(frames).set(kPostLab, kSequenceDone);
            call_start_cutscene_all_demo(frames, 1);
            walk_player_to(frames, walkers.first_selected()->exact_x + kWalkUpBehind);
            each_selected(walkers, [](Sprite& a) {
                set_value(a, kDemoDirection, 1);
                set_value(a, kDemoSpeedX, 0);
                pose_actor(a, "Default", 0);
            });
        });
}

// ---------------------------------------------------------------------------
// Rooms 2 to 5: the end of the soldiers' fight and the soldiers gone once
// the town is saved.

void clear_isi_fight_leftovers(Frames& frames) {
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) == kHudKindKillRate) set_value(item, kKillRateLeave, 1);
    });
    for (const double type : {32.0, 33.0}) {
        each_instance(frames, kEffectsList, [type](Sprite& e) {
            if (value(e, kEffectsType) == type) e.destroy();
        });
    }
    each_instance(frames, kRandomsList, [](Sprite& r) {
        if (value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 11) r.destroy();
    });
}

// The soldier's sprites of either kind go, and with any of them the soldier.
void remove_isi_soldier_links(Frames& frames, Sprite& soldier) {
    const double id = value(soldier, kNpcId);
    for (const auto& [list, link] : {std::pair{kSoldierList, kSoldierNpcId}, std::pair{kShielderList, kShielderNpcId}}) {
        bool linked = false;
        each_instance(frames, list, [&](Sprite& sprite) {
            if (value(sprite, link) != id) return;
            sprite.destroy();
            linked = true;
        });
        if (linked) soldier.destroy();
    }
}

void remove_soldiers_of_saved_town(Frames& frames) {
    select_where(
        frames, kNpcList, [](const Sprite& npc) { return in_range(value(npc, kNpcType), kSoldierNpc, kShielderNpc); },
        [&] {
            each_selected_counted(frames, frames.list(kNpcList),
                                  [&](Sprite& soldier) { remove_isi_soldier_links(frames, soldier); });
        });
}

// ---------------------------------------------------------------------------
// Room 34: the soldiers' invitation and the got-item screen.

constexpr double kInvitingSoldier = 2;
constexpr const char* kInvitationNotice = "5,6,942,0";
constexpr const char* kInvitationDoneNotice = "5,6,942,1";
constexpr double kInvitationAccepted = 2;  // the player controller's "move6"
// The got-item screen's two lines, and the line shown instead when the
// item is owned already.
constexpr double kGotItemLine1 = 3708;
constexpr double kGotItemLine2 = 3704;
constexpr double kGotItemOwnedLine = 4154;
constexpr int kInvitationItemRow = 23;

void gray_room34_soldiers(Frames& frames) {
    each_instance(frames, kSoldierList, [](Sprite& s) { s.set_layer(kLayerFar); });
    each_instance(frames, kSoldierList, [](Sprite& s) { tint_with(s, Color{192, 192, 192, 0}); });
}

// The item of the invitation: the got-item screen, and the item in the
// list unless it is owned already. Without an item list nothing is read or
// written there.
void show_invitation_item(Frames& frames) {
    progress(frames).set(kRsvp2, 3);
    open_got_item_screen(frames, kGotItemLine1, kGotItemLine2);
    hand_over_tweak(frames, kInvitationItemRow, kGotItemOwnedLine);
}

// ---------------------------------------------------------------------------
// Room 6: the bed room, the third capture scene and the room's key.

constexpr double kRoom6BedActor = 1;
constexpr double kPackActor = 20;
constexpr int kPropPillow = 12;
constexpr int kPropBed = 13;
constexpr int kPropKeyCover = 14;
constexpr double kRoom6WalkTo = 160;
constexpr double kRoom6Line = 589;

// A prop of the room: frame f of "Default2", just behind the player sprite.
Sprite& place_room6_prop(Frames& frames, double x, double y, int frame) {
    Sprite& prop = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    prop.set_animation("Default2");
    prop.force_frame(frame);
    prop.move_behind(player_sprite(frames));
    return prop;
}

// With the bed's actor selected, already moved.
void draw_isi_room6_bed(Frames& frames) {
    place_room6_prop(frames, 678, 420, kPropBed);
    const FrameObject& actor = *frames.list(kDemoList).first_selected();
    place_room6_prop(frames, actor.exact_x + 48, actor.exact_y, kPropPillow);
}

void dress_room6_bed(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom6BedActor), [&] {
        each_selected(frames.list(kDemoList), [](Sprite& actor) {
            pose_actor(actor, "Bed", 0);
            actor.set_x(actor.exact_x - 8);
        });
        draw_isi_room6_bed(frames);
    });
}

// The talk controllers of the bed's actor (the k-th controller tested with
// the k-th selected actor) go.
void remove_room6_bed_talks(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom6BedActor), [&] {
        select_each_where(frames, kMarkerList,
                          paired_with(frames.list(kDemoList),
                                      [](const FrameObject& c, const FrameObject& a) {
                                          return value(c, kTalkControllerActor) == value(a, kDemoId);
                                      }),
                          [](Sprite& c) { c.destroy(); });
    });
}

// Once the room's key is picked up, the props that covered it go (only
// those listed: one made on this tick goes on the next).
void clear_room6_key_covers(Frames& frames) {
    if (!progress(frames).has(kIsiRoom6KeyPickedUp)) return;
    select_each_where(
        frames, kEffectsList,
        [](const Sprite& e) { return e.get_frame() == kPropKeyCover && e.is_animation("Default2"); },
        [](Sprite& e) { e.destroy(); });
}

void arrive_in_bed_room(Frames& frames) {
    const Store p = progress(frames);
    p.set(kIsi, kBedRoomReached);
    p.set(kObjective, 0);
    take_control(frames);
    Sprite& player = player_controller(frames);
    player.set_position(32, 512);
    set_value(player, kMotherX, player.exact_x);
    set_value(player, kMotherY, player.exact_y);
    set_value(player, kMotherDirection, 1);
    walk_player_to(frames, kRoom6WalkTo);
    hold_player_in_scene(frames, 1);
}

void place_isi_room6_pack(Frames& frames) {
    Sprite& pack = spawn_at(frames, create_Demo, 480, 512, kLayerCollisions);
    pose_actor(pack, "Pack", 0, 3, 8);
    set_value(pack, kDemoUid, -1);
    set_value(pack, kDemoId, kPackActor);
    spawn_at(frames, create_N_Mina, 480, 512, kLayerSprites).move_behind(player_sprite(frames));
    Sprite& cover = spawn_at(frames, create_Effects, 512, 512, kLayerSprites);
    cover.set_animation("Default2");
    set_value(cover, kEffectsCutscene, 5);
    cover.force_frame(kPropKeyCover);
    cover.move_behind(player_sprite(frames));
}

void start_room6_scene(Frames& frames) {
    call_load_scene_scripts_1(frames, "samba_taken3");
    call_start_cutscene(frames, 1);
    walk_player_to(frames, kRoom6WalkTo);
    const Store p = progress(frames);
    p.set(kObjective, kObjectiveCatchMina);
    p.set(kPostLab, kRoom6Scene);
    p.insert(kOddGustavo, 1);
    p.remove(kGustavo1);
    place_isi_room6_pack(frames);
}

// ---------------------------------------------------------------------------
// Rooms 7, 8 and 11.

constexpr double kRiverWindowLeft = 368;
constexpr double kRiverWindowRight = 560;
constexpr double kRiverWindowBelow = 412;
constexpr double kFirstNightWalkTo = 384;
constexpr double kFirstTremorY = 290;

void start_first_night(Frames& frames) {
    const Store p = progress(frames);
    p.set(kIsi, kFirstNight);
    p.set(kNight, 1);
    p.set(kForceNight, 1);
    walk_player_to(frames, kFirstNightWalkTo);
    hold_player_in_scene(frames, 1);
}

void save_story_checkpoint(Frames& frames) {
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
}

void arrive_at_river(Frames& frames) {
    const Store p = progress(frames);
    p.set(kIsi, kRiverRoom);
    p.remove(kParty);
    p.insert_text(kParty, "2");
    call_routine(frames, kResetPlayerState);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherWater, 1);
    set_value(player, kMotherX, 832);
    set_value(player, kMotherY, 176);
    set_value(player, kMotherDirection, -1);
}

void start_tremor(Frames& frames) { call_routine(frames, kPlaySoundAndSpawnRandoms); }

// The blown door's blocks (door 3 of the room, remembering its move), put
// side by side where the blast left them.
constexpr double kBlownDoor = 3;
void place_blown_door_block(Sprite& block) {
    block.set_position((value(block, kObject162BlowBlockNumber) - 1) * 64 + 768, 928);
    set_value(block, kObject162BlowBlockX, block.exact_x);
    set_value(block, kObject162BlowBlockY, block.exact_y);
}

// ---------------------------------------------------------------------------
// Rooms 13, 15 and 18: the second tremor, the vine door and the keys.

constexpr double kSecondTremorX = 2114;
constexpr double kVineDoorWalkTo = 2464;
constexpr int kVineFrame = 73;
constexpr double kVinesOpen = 3;

// A key's step: the checkpoint (none while global value 76 is not 0), the
// key's icon off the map where it has one, the key's mark, and the
// player's walk to x in the key's scene.
void take_isi_key(Frames& frames, StoreKey key, double walk_to, const char* map_icon = nullptr) {
    if (global(frames, kGlobalDifficulty) == 0) save_story_checkpoint(frames);
    if (map_icon != nullptr) call_mark_map_icon(frames, map_icon);
    progress(frames).insert(key, 1);
    walk_player_to(frames, walk_to);
    hold_player_in_scene(frames, 1);
}

void take_isi_key3(Frames& frames) { take_isi_key(frames, kIsiKey3, 2274); }
void take_isi_key2(Frames& frames) { take_isi_key(frames, kIsiKey2, 5664, "isi+46+31+2"); }

}  // namespace story_isi_cpp

void run_isi_room1(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (!p.has(kIsi)) start_bed_scene(frames);
    if (room_entry(frames) && isi_step(frames) >= kSecondVisit) show_bed_mark(frames);
    if (isi_step(frames) == kNightFalls) start_second_visit(frames);
    if (room_entry(frames)) offer_isi_room1_scientist_talk(frames);
    select_where(frames, kDemoList, value_equals(kDemoId, kSambaActor), [&] { run_isi_samba_seat(frames); });
}

void run_isi_room3(Frames& frames) {
    using namespace story_isi_cpp;
    face_room3_royal(frames);
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom3Guard), [&] { pose_isi_room3_guard(frames); });
    const double step = isi_step(frames);
    if (room_entry(frames) && (step == kWalkedLeft || step == kMinaSits)) seat_room3_mina(frames);
    if (isi_step(frames) == kWalkedLeft) show_mina_sitting(frames);
    if (isi_step(frames) == kSecondVisit) start_night_return(frames);
    if (room_entry(frames) && isi_step(frames) == kMinaSits) call_set_music_channels(frames, 0, 17, 47, 6);
    if (global(frames, kGlobalDialogueEvent) == kNightLine) call_update_music(frames, 2, 1, 2, 0);
    if (isi_step(frames) == kMinaSits && player_x(frames) <= kNightfallX) start_nightfall(frames);
    if (isi_step(frames) == kWokenUp && player_x(frames) >= kWalkRightX) start_walk_to_royal(frames);
    // The wake-up comes last: the walk right waits for the next tick.
    if (isi_step(frames) == kBedScene) start_wake_up(frames);
}

void run_isi_room2(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (room_entry(frames)) reset_object88_states(frames);
    if (global(frames, kGlobalDialogueLine) == kQuestion564) answer_isi_question564(frames);
    if (global(frames, kGlobalDialogueEvent) == kLaurelaiFirstLine) p.insert(kLaurelai, 1);
    if (p.has(kLaurelai)) run_isi_laurelai_steps(frames);
    if (postlab(frames) == kWrenchScene) start_isi_samba_taken(frames);
    if (room_entry(frames) && p.has(kTheConcern)) set_isi_room2_concern_talks(frames);
}

void run_isi_room4(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (postlab(frames) == kRoom5Scene) p.set(kPostLab, kSequenceDone);
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom4Actor), [&] { pose_isi_room4_demo(frames); });
    if (isi_step(frames) == kBedRoomReached && player_x(frames) <= kWalkLeftX) p.set(kIsi, kWalkedLeft);
    if (value(player_controller(frames), kMotherMove1) != kStateHoldsWrenchScene &&
        p.number(kWrenchPlus) >= kWrenchScenePlayed && postlab(frames) == kFightStarted) {
        p.set(kWrenchPlus, kWrenchScenePlayed);
        p.set(kPostLab, kWrenchScene);
        call_start_cutscene(frames, 2);
    }
    if (working(frames).has(kGalvaWrench)) give_galva_wrench(frames);
}

void run_isi_room5(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (p.has(kTheConcern)) give_actor_talk(frames, 55, "5,2037,-130,-212,0,55,1,0,0,28");
    if (global(frames, kGlobalDialogueLine) == kQuestion547 && global(frames, kGlobalAnswer) >= 0) {
        answer_isi_question547(frames);
    }
    if (room_entry(frames) && isi_step(frames) < kMinaAnswered) {
        Sprite& wall = place_box(frames, 2496, kRoom5WallY);
        wall.set_width(64);
        wall.set_height(192);
    }
    if (isi_step(frames) >= kBedRoomReached) clear_isi_room5_mina_talk(frames);
    if (isi_step(frames) == kMinaAnswered) {
        each_talk_controller_at(frames, kMinaTalkX, kMinaTalkY,
                                [](Sprite& c) { set_string(c, kMarkerStrCommand, "5,549,-200,-220,Mina,1,1"); });
    }
    if (room_entry(frames) && p.has(kFightSoldiers) && !p.has(kPostLab)) start_soldiers_fight(frames);
    if (working(frames).has(kStartFight) && actors_exist(frames, kFightActor)) {
        working(frames).remove(kStartFight);
        each_actor(frames, kFightActor, [](Sprite& a) { a.destroy(); });
    }
    if (room_entry(frames) && p.has(kMurderRate)) place_box(frames, 2176, 2128).set_width(128);
    if (postlab(frames) == kRoom6Scene) start_capture_scene(frames);
    if (postlab(frames) == kRoom5Scene) end_capture_walk_up(frames);
    if (working(frames).has(kJoinUp)) {
        working(frames).remove(kJoinUp);
        p.set_text(kParty, "2");
    }
}

void run_isi_rooms2to5(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (p.has(kMurderRate) && p.number(kMurderRate) <= 0 && value(player_controller(frames), kMotherAir) == 0) {
        call_load_scene_scripts_2(frames, "isifight2", "isifight3");
        call_start_cutscene(frames, 1);
        p.remove(kMurderRate);
        p.remove(kMurderRate2);
        clear_isi_fight_leftovers(frames);
    }
    if (p.has(kSavedTown1)) remove_soldiers_of_saved_town(frames);
}

void run_isi_room33(Frames& frames) {
    using namespace story_isi_cpp;
    if (!room_entry(frames) || postlab(frames) != kSambaTaken) return;
    call_load_scene_scripts_1(frames, "samba_taken2");
    call_start_cutscene(frames, 1);
    progress(frames).set(kPostLab, kRoom33Scene);
    walk_player_to(frames, 6256);
}

void run_isi_room34(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (room_entry(frames)) gray_room34_soldiers(frames);
    if (global(frames, kGlobalAnswer) == 0) {
        request_item_notice(frames, kInvitationNotice);
        p.insert(kRsvp, 1);
    }
    if (p.number(kRsvp) == 1) give_actor_talk(frames, kInvitingSoldier, "5,941,-160,-192,Soldier,2,2");
    if (p.number(kRsvp2) == 1) give_actor_talk(frames, kInvitingSoldier, "5,3682,-160,-192,Soldier,2,2");
    if (p.number(kRsvp2) >= 3) give_actor_talk(frames, kInvitingSoldier, "5,3687,-160,-192,Soldier,2,2");
    if (p.number(kRsvp2) == 1 && value(player_controller(frames), kMotherMove6) == kInvitationAccepted) {
        p.set(kRsvp2, 2);
    }
    if (p.number(kRsvp2) == 3 && !player_busy(frames) && !game_paused(frames)) {
        p.set(kRsvp2, 4);
        request_item_notice(frames, kInvitationDoneNotice);
    }
    if (p.number(kRsvp2) == 2 && !player_busy(frames)) show_invitation_item(frames);
}

void run_isi_room6(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (postlab(frames) == kRoom5Scene) p.set(kPostLab, kSequenceDone);
    if (room_entry(frames) && postlab(frames) >= kRoom33Scene) dress_room6_bed(frames);
    if (postlab(frames) >= kRoom33Scene) remove_room6_bed_talks(frames);
    if (room_entry(frames) && postlab(frames) >= kRoom6Scene) place_room6_prop(frames, 746, 512, kPropKeyCover);
    clear_room6_key_covers(frames);
    if (isi_step(frames) <= kMinaAnswered) arrive_in_bed_room(frames);
    if (global(frames, kGlobalDialogueEvent) == kRoom6Line) call_update_music(frames, 0, 1, 1, 0);
    if (postlab(frames) == kRoom33Scene) start_room6_scene(frames);
}

void run_isi_room7(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (isi_step(frames) == kRiverRoom && in_range(player_x(frames), kRiverWindowLeft, kRiverWindowRight) &&
        player_y(frames) < kRiverWindowBelow) {
        start_first_night(frames);
    }
    // The checkpoint keeps the story as it was before this arrival.
    if (isi_step(frames) < kRiverRoom) save_story_checkpoint(frames);
    if (isi_step(frames) < kRiverRoom) arrive_at_river(frames);
    if (!p.has(kIsiShakes) && player_y(frames) >= kFirstTremorY) {
        p.insert(kIsiShakes, 1);
        start_tremor(frames);
    }
}

void scroll_isi_room8(Frames& frames) {
    using namespace story_isi_cpp;
    if (isi_step(frames) != kLateVisit) return;
    Sprite& view = camera(frames);
    add_value(view, kScrollXParallax, -250 * frame_delta);
    set_value(view, kScrollYParallax, 600);
    add_value(view, kScrollX, 60 * frame_delta);
    view.set_x(value(view, kScrollX));
}

void place_isi_blowdoor_blocks(Frames& frames) {
    using namespace story_isi_cpp;
    if (!progress(frames).has(kIsiBlowDoor)) return;
    select_each_where(
        frames, kObject162List,
        [](const Sprite& b) {
            return value(b, kObject162BlowBlockRemembers) == 1 && value(b, kObject162BlowDoorId) == kBlownDoor &&
                   in_range(value(b, kObject162BlowBlockNumber), 1, 3);
        },
        place_blown_door_block);
}

void run_isi_room13(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (p.has(kIsiShakes) && p.number(kIsiShakes) < 2 && player_x(frames) >= kSecondTremorX) {
        p.set(kIsiShakes, 2);
        start_tremor(frames);
    }
    if (room_entry(frames) && !p.has(kVineDoorFlag)) call_load_scene_scripts_1(frames, "vinedoor");
    if (p.number(kVineDoorFlag) == 1) {
        p.set(kVineDoorFlag, 2);
        call_routine(frames, kResetPlayerState);
        call_start_cutscene(frames, 1);
        walk_player_to(frames, kVineDoorWalkTo);
    }
    if (p.number(kVineDoorFlag) >= kVinesOpen) {
        select_each_where(frames, kObject162List, value_equals(kObject162Kind, kKindSmallProp),
                          [](Sprite& vine) { vine.force_frame(kVineFrame); });
    }
}

void run_isi_room15(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    const double x = player_x(frames);
    const double y = player_y(frames);
    if (!p.has(kIsiKey3) && x > 2146 && x < 2294 && y > 1274 && y < 1614) take_isi_key3(frames);
    if (isi_step(frames) == kLateVisit && working(frames).number(kCutscene) >= 680) {
        Sprite& view = camera(frames);
        add_value(view, kScrollXParallax, -100 * frame_delta);
        if (working(frames).number(kCutscene) >= 720) add_value(view, kScrollXParallax, -100 * frame_delta);
    }
}

void run_isi_room18(Frames& frames) {
    using namespace story_isi_cpp;
    if (!progress(frames).has(kIsiKey2) && player_x(frames) > 5644 && player_y(frames) < 428) take_isi_key2(frames);
}
