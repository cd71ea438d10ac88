// The story root of area "isi": its rooms' groups in a fixed order, and
// the area-wide steps between them: the light-up tiles, the keys the
// player holds, the party shown on the HUD and the objectives they move.
// Then the groups of the area's first half: the bed scenes of rooms 1 and
// 3, Laurelai's talks, the laboratory and Samba sequence of rooms 2 to 6,
// 33 and 34, the first night in room 7, and the second and third keys.
#include <algorithm>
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
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/object139.h"
#include "game/definitions/values/object147.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object167.h"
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
#include "game/events/vocabulary/overlap_marks.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace story_isi_cpp {

using namespace room_tests;
using namespace story_steps;

// The tiles that a scene lights up over the overlay layer: tileset "4",
// frame 88. They go on entering any room of the area once it happened.
constexpr const char* kLightUpTileset = "4";
constexpr int kLightUpFrame = 88;

// Objectives: Mina caught (the scene scripts write "caught_mina" 2) and the
// keys found.
constexpr double kMinaCaughtByScene = 2;
// Each objective gives way only to its own successor: 1739 becomes 1738 once the caught mark is 2,
// and 1734 becomes 1735 once three keys are held. Any other objective that is current at that
// moment stays as it is.
constexpr double kObjectiveCatchMina = 1739;
constexpr double kObjectiveMinaCaught = 1738;
constexpr double kObjectiveFindKeys = 1734;
constexpr double kObjectiveKeysFound = 1735;
// The held count is compared with this for equality, so a count of 2 or of 4 does not pass as all
// keys.
constexpr double kAllIsiKeys = 3;
// Once the three keys are held, the map shows only the boss room's door.
constexpr const char* kAllKeysMapIcons = "isi+54+25+2";
// Mina waits in room "35+": she is in the party there, Black wherever he
// was beaten.
constexpr const char* kMinaRoom = "35+";

// All three tests must hold, the layer, the tileset and the frame; a tile that matches on two of
// them stays. The step runs on room entry, so a tile that appears later in the same visit is not
// looked at until the next entry.
void clear_isi_lightup_tiles(Frames& frames) {
    select_each_where(
        frames, kTileList,
        [](const Sprite& tile) {
            return layer_index_of(tile) == kLayerOverlay && tile.is_animation(kLightUpTileset) &&
                   tile.get_frame() == kLightUpFrame;
        },
        [](Sprite& tile) { tile.destroy(); });
}

// This reads a count that the input helper already holds. Both paths that lead here call
// call_count_table_rows for the key item first; a new caller has to do the same or it will judge
// by an old count.
bool holds_all_keys(Frames& frames) { return value(input_helper(frames), kInputHelperKeysHeld) == kAllIsiKeys; }

// The pick-up code inserts "got_isi_key" with 0; the next tick makes it 1
// and the tick after that counts the keys, once the key table has the new
// one. A count above 1 only keeps growing.
void count_isi_keys(Frames& frames) {
    Store w = working(frames);
    if (w.has(kGotIsiKey) && w.number(kGotIsiKey) == 1) {
        w.remove(kGotIsiKey);
        call_count_table_rows(frames, kIsiKeyItem);
        // The map changes on the tick that counts the keys, but the objective does not:
        // count_keys_on_entry moves it on the next room entry.
        if (holds_all_keys(frames)) {
            progress(frames).set_text(kMapIcons, kAllKeysMapIcons);
            // This mark goes in together with a rewritten icon list; arrive_at_isi_hub makes the
            // same pair of changes. Keep the two together when the icons are set from another
            // place.
            w.insert(kMapUpdated, 0);
        }
    }
    w.add(kGotIsiKey, 1);
}

// There are four outcomes: "2" or "2,3" in room 35+, and an empty text or "3" elsewhere, with the
// 3 present once Black is beaten. As this runs on every tick while kMinaWaits is set, it replaces
// a party text that another step has written, such as the "2" of end_isi_white_fight, on the next
// run.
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

// The current objective is tested as well as the keys, so a player who holds all three but has
// already been sent on to another objective is not moved back to this one.
void advance_isi_key_objective(Frames& frames) {
    Store p = progress(frames);
    if (holds_all_keys(frames) && p.number(kObjective) == kObjectiveFindKeys) p.set(kObjective, kObjectiveKeysFound);
}

void count_keys_on_entry(Frames& frames) {
    // The count has to come first, because advance_isi_key_objective decides by the number it
    // leaves in the input helper.
    call_count_table_rows(frames, kIsiKeyItem);
    advance_isi_key_objective(frames);
}

// The rows do not exclude each other: a tick in room 5 can run that room's group,
// run_isi_rooms2to5 and the area-wide steps. Their order carries meaning. The caught-Mina row
// stands above the rooms, for example, so the objective 1739 that room 6 sets is tested on the
// next tick at the earliest.
constexpr RoomStep kSteps[] = {
    {[](Frames& f) { return room_entry(f) && progress(f).has(kIsiLightUp); }, clear_isi_lightup_tiles},
    {[](Frames& f) { return room_token_is(f, "1"); }, run_isi_room1},
    {[](Frames& f) { return room_token_is(f, "3"); }, run_isi_room3},
    {[](Frames& f) {
         // Both halves are needed. start_capture_scene inserts the caught mark as 1, which is not
         // enough; 2 is. Testing the objective too makes the step happen once, since the step
         // itself replaces 1739 with 1738.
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
// The step is handed from room to room: room 1 inserts 0, room 3 sets 1 and 2, room 5 sets 3, room
// 6 sets 4, room 4 sets 5, room 3 sets 6 and 7, room 1 sets 8, room 3 sets 9 and room 7 sets 10
// and 11. Most starts test for one exact value and move it on at once, which is what keeps them
// from running twice.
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
// Rooms 8, 15 and 27 move the view's scroll values at this step and at no other. Tests written as
// "at least kStageReset" hold at 30 too.
constexpr double kLateVisit = 30;

// "postlab": the laboratory and Samba sequence.
constexpr double kFightStarted = 0;
// Path of the sequence: room 5 inserts 0, room 4 sets 1, room 2 sets 2, room 33 sets 3, room 6
// sets 4 and room 5 sets 5. The last value, 6, comes from the walk-up in room 5, or from room 4 or
// 6 when the player gets there with 5 still in the store.
constexpr double kWrenchScene = 1;
constexpr double kSambaTaken = 2;
constexpr double kRoom33Scene = 3;
constexpr double kRoom6Scene = 4;
constexpr double kRoom5Scene = 5;
constexpr double kSequenceDone = 6;

// The player controller's "move1" while the player talks or stands in a
// menu: no talk step advances then.
bool player_busy(Frames& frames) { return value(player_controller(frames), kMotherMove1) == kStateBusy; }

// This gives the number alone. Whether the sequence has begun at all is a separate question, which
// run_isi_room5 asks with has(kPostLab) before it starts the fight at 0.
double postlab(Frames& frames) { return progress(frames).number(kPostLab); }

// A scene of the room armed with the player held in it.
void hold_player_in_scene(Frames& frames, double scene) {
    set_value(player_controller(frames), kMotherCutscene, kInCutscene);
    arm_room_scene(frames, scene);
}

// The bed scenes' start: the camera held where the scene puts it, the
// room's scene armed by number, the player controller given its place.
void hold_camera_in_scene(Frames& frames, double scene) {
    // Unlike hold_player_in_scene, this writes the scene number straight to the reference object
    // and leaves the player's cutscene value alone. The callers set that themselves: three write
    // kMotherCutscene directly, and start_second_visit calls hold_player_in_scene with the same
    // scene number.
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, scene);
}
void give_player_place(Frames& frames, double x, double y) {
    // Only the controller's own stored coordinates change here, not the position of its sprite.
    // Code that needs both to agree at once, such as arrive_in_bed_room, also calls set_position.
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, x);
    set_value(player, kMotherY, y);
}

// The black screen the bed scenes open on, of the view overlay's type, which
// the effects fade.
Sprite& black_screen(Frames& frames, int layer) {
    Sprite& shade = create_black_shade(frames, kEffectViewOverlay);
    // The layer is changed only when the caller wants another one than the HUD layer, so this
    // counts on create_black_shade having put the new shade on the HUD layer.
    if (layer != kLayerHud) shade.set_layer(layer);
    return shade;
}
// The second visit, the night return and the wake-up write this to their shade's
// kEffectsSubOpacity. start_bed_scene leaves the value its shade was created with.
constexpr double kDimmedBlack = 60;

// A talk point (a dialogue line's bubble) at the actor's point moved by
// (dx, dy).
void open_talk_point(Frames& frames, const FrameObject& at, double dx, double dy, double line) {
    // The offsets are added to the actor's place at this moment; the point is not tied to the
    // actor afterwards. For an actor at (1680, 576), offsets of -90 and -240 put the bubble at
    // (1590, 336).
    Sprite& point = spawn_at(frames, create_object_88, at.exact_x + dx, at.exact_y + dy, kLayerText);
    set_value(point, kTextLineId, line);
}
bool talk_point_shows(Frames& frames, double line) {
    // The story uses this to notice that a conversation has reached a certain line. It does not
    // matter who opened the talk point: one text instance with that line id is enough.
    return first_instance_where(frames, kTextList, value_equals(kTextLineId, line)) != nullptr;
}

// The talk command given to the controllers of the selected actors.
void give_selected_actors_talk(Frames& frames, const std::string& talk) {
    // All controllers are selected for the length of this call, inside a selection scope, because
    // the talk is matched against the whole list. The actors must already be selected by the
    // caller, since their selection is what decides who gets the talk.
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
    // The coordinates are compared with ==, so a controller is found only while it stands exactly
    // on the given numbers. If a room's talk point is moved, the constants passed in here have to
    // move with it.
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
            // The pairing is built anew for y, over the controllers that passed the test for x.
            // With several actors selected, the partner in the second test may therefore be
            // another actor than in the first.
            keep_if(controllers, paired_with(actors, [](const FrameObject& c, const FrameObject& a) {
                        return c.exact_y == a.exact_y;
                    }));
            each_selected(controllers, [](Sprite& c) { c.destroy(); });
        });
}

// The actor is flagged and not destroyed here, so it stays selected with its position intact.
// remove_isi_talk_at_demos depends on that when it is called right after the marking.
void mark_for_removal(Sprite& actor) { set_value(actor, kDemoDestroy, 1); }

// ---------------------------------------------------------------------------
// Room 1: the bed over the black screen with Polro beside it; at night,
// Royal sitting there.

constexpr const char* kScientistTalk = "5,914,-160,-272,Scientist,5,2";
constexpr const char* kSambaTalk = "5,2045,-160,-172,Samba,10,-1";
constexpr double kScientistActor = 5;
constexpr double kSambaActor = 10;
// When the talk point of this line is seen, run_isi_samba_seat sets kSambaWaits and gives Samba
// his lasting talk.
constexpr double kSambaSecondLine = 2044;
constexpr double kPolroActor = 1;
// This is the same id as kScientistActor, so a selection by id in room 1 cannot tell Royal's actor
// of the second visit from the scientist's.
constexpr double kRoyalSeatActor = 5;
constexpr double kObjectiveWakeUp = 1732;
constexpr int kBedFrame = 9;
constexpr int kBedMarkFrame = 88;

void lay_in_bed(Sprite& robin) {
    robin.set_animation("Bed");
    // The frame number belongs to the animation, so the animation has to be set before the frame
    // is forced.
    robin.force_frame(kBedFrame);
}

// This opens the area's story. It runs while the progress store has no kIsi at all, which is why
// it inserts the step, the only start among these groups to do so; the later ones overwrite it.
void start_bed_scene(Frames& frames) {
    hold_camera_in_scene(frames, 1);
    set_value(reference_object(frames), kReferenceSceneValue29, -1);
    call_set_music_channels(frames, 0, 0, 14, 24);
    call_mark_map_cell(frames, 41, 20);
    give_player_place(frames, 656, 640);
    Sprite& player = player_controller(frames);
    Sprite& view = camera(frames);
    view.set_position(656, 480);
    // The view's position, its scroll value and the scroll's goal all get the player's x of 656,
    // so the three agree from the start and no travel is left over between them.
    set_value(view, kScrollX, 656);
    set_value(view, kScrollGoX, 656);
    black_screen(frames, kLayerText);
    // Polro and his actor stand by the bed, from the place just given.
    const double x = value(player, kMotherX) + 80;
    // Both coordinates are read back from the controller, so give_player_place has to run before
    // this. With the place given above, x is 656 + 80 = 736 and y is 640 + 30 = 670.
    const double y = value(player, kMotherY) + 30;
    Sprite& polro = spawn_at(frames, create_N_Polro, x, y, kLayerText);
    polro.blend_color.set(polro.blend_color.r, polro.blend_color.g, polro.blend_color.b, 0);
    Sprite& actor = spawn_at(frames, create_Demo, x, y, kLayerText);
    set_value(actor, kDemoId, kPolroActor);
    // The actor carries the fixed value of Polro's sprite as its uid, so the sprite has to be
    // created before the actor is filled in. place_isi_room14_scientist links the scientist in the
    // same way.
    set_value(actor, kDemoUid, polro.get_fixed_value());
    set_value(actor, kDemoDirection, -1);
    call_routine(frames, kFreezePlayer);
    Sprite& robin = player_sprite(frames);
    robin.set_visible(true);
    robin.blend_color.set(robin.blend_color.r, robin.blend_color.g, robin.blend_color.b, 0);
    // The black screen of this scene lies on the text layer, so Robin is moved to the HUD layer to
    // have the bed show over it. In start_wake_up the shade is on the HUD layer and Robin's layer
    // is left alone.
    robin.set_layer(kLayerHud);
    lay_in_bed(robin);
    set_value(player, kMotherCutscene, kInCutscene);
    const Store p = progress(frames);
    // From here on has(kIsi) is true, which ends the condition in run_isi_room1 that started this
    // scene.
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

// The night's scene in the same room. It needs both holds: the first fixes the camera and names
// scene 2, the second flags the player and arms the same scene. Robin's sprite is hidden here,
// where the first bed scene makes it visible.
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
    // The two branches below exclude each other through this flag, so the talk is given at most
    // once on an entry, whichever of the two conditions is true.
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
    // This branch runs once in the story: the mark it inserts makes its own condition false. On
    // later entries the last line of the function gives the same talk again, because of the mark.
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
// At step 6, an x of 1978 or less starts nightfall, which then walks the player on to 1892. At
// step 1 the opposite direction counts: an x of 2268 or more starts the walk to Royal.
constexpr double kNightfallX = 1978;
constexpr double kNightWalkTo = 1892;
constexpr double kWalkRightX = 2268;
constexpr double kObjectiveNight = 1733;
constexpr double kNightLine = 3612;

// Actor 1 keeps facing the player while no scene holds the player.
void face_room3_royal(Frames& frames) {
    select_each_where(frames, kDemoList, value_equals(kDemoId, kRoom3Royal), [&](Sprite& actor) {
        // While a cutscene holds the player, and from step 5 on, the actor keeps the direction it
        // last had, so this does not work against a scene that turns him.
        if (player_in_cutscene(frames) || isi_step(frames) > kBedRoomReached) return;
        // With the player at 1900 and the actor at 1964 the difference is -64, so the direction
        // becomes -1.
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
    // This is tested on each tick and not just on entry, so the guard and his talk also go if the
    // step passes 4 by another path during a visit.
    if (isi_step(frames) >= kBedRoomReached) {
        each_selected(guards, mark_for_removal);
        remove_isi_talk_at_demos(frames);
    }
}

void seat_room3_mina(Frames& frames) {
    const ActorPair mina = place_actor_pair(frames, create_N_Mina, 1680, 576, kRoom3Mina);
    pose_actor(mina.actor, "Sitting Look", 0, 4, 4);
    // The pose is limited to frame 4 on both ends and the actor's forced frame is 4 as well, so
    // she sits still on a single frame.
    set_value(mina.actor, kDemoForceFrame, 4);
    mina.sprite.move_to_back();
}

// Her bubble stands over the list's first actor, whichever that is.
void show_mina_sitting(Frames& frames) {
    progress(frames).set(kIsi, kMinaSits);
    open_talk_point(frames, *frames.list(kDemoList).first_instance(), -90, -240, kMinaSitsLine);
}

// This takes the step from 8 to 9. The shade is on the HUD layer with the dimmed value, the player
// gets a fixed place and the objective becomes the night's, so nothing from the player's walk into
// the room is kept.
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

// Step 7 starts a chain between two rooms: room 1 sees 7 and plays the second visit, which sets 8,
// and room 3 sees 8 and plays the night return, which sets 9.
void start_nightfall(Frames& frames) {
    progress(frames).set(kIsi, kNightFalls);
    walk_player_to(frames, kNightWalkTo);
    hold_player_in_scene(frames, 3);
    progress(frames).set(kNight, 1);
    reset_object88_states(frames);
}

void start_walk_to_royal(Frames& frames) {
    progress(frames).set(kIsi, kWalkedToRoyal);
    // The goal is 64 to the left of the first Royal in the list, read once when the walk starts.
    // For a Royal at x 2400 the player stops at 2336.
    walk_player_to(frames, frames.list(kRoyalList).first_instance()->exact_x - 64);
    hold_player_in_scene(frames, 2);
}

// This takes the step from 0 to 1 on the first tick in room 3 after the bed scene. The view and
// its scroll value are both set to x 1728, and the player's health goes to 100 before the player
// is frozen in bed.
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
// Step 11 of the chain moves to 12 when this value is found in "move6".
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
    // Her actor goes only on an entry, so she stays in sight for the rest of the visit in which
    // the chain ended. Her talk controllers, by contrast, go as soon as the step is 18.
    if (room_entry(frames) && step == kLaurelaiDone) each_actor(frames, kLaurelaiActor, mark_for_removal);
    if (step == kLaurelaiDone) each_selected(controllers, [](Sprite& c) { c.destroy(); });
}

// The chain's moves made here are 1 to 2, 11 to 12, 12 to 13, 16 to 17 and 17 to 18. Their order
// in the function decides which of them can follow each other within one tick.
void run_isi_laurelai_steps(Frames& frames) {
    const Store p = progress(frames);
    const Sprite& player = player_controller(frames);
    // Step 12 is tested above the line that sets it, so the notice that closes the first part and
    // the one that opens the next are requested on different ticks.
    if (p.number(kLaurelai) == 12 && !player_busy(frames)) {
        request_item_notice(frames, kLaurelaiNotice);
        p.set(kLaurelai, 13);
    }
    if (p.number(kLaurelai) == 1 && !player_busy(frames)) {
        request_item_notice(frames, kLaurelaiNotice);
        // The new step is in force for the rest of this call, so set_isi_laurelai_talks can
        // already give the line of step 2 on the same tick.
        p.set(kLaurelai, 2);
    }
    select_where(frames, kMarkerList, [](const Sprite& c) { return c.exact_x == kTalkControllerX; }, [&] {
        // The selection was made by x and is cut down by y here. keep_if returns how many
        // controllers are left, so with none at (576, 1920), or with the player talking, the talks
        // are not touched.
        if (keep_if(frames.list(kMarkerList), [](const FrameObject& c) { return c.exact_y == kTalkControllerY; }) > 0 &&
            !player_busy(frames)) {
            set_isi_laurelai_talks(frames);
        }
    });
    if (p.number(kLaurelai) == 11 && value(player, kMotherMove6) == kLaurelaiAsked) {
        p.set(kLaurelai, 12);
        request_item_notice(frames, kLaurelaiDoneNotice);
    }
    // Seeing the last line on screen only arms the end. Step 17 then waits until the player is no
    // longer busy and the game is not paused, so the closing notice does not come up over the
    // conversation.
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
    // The scripts are loaded on the entry tick, while the scene itself may start much later: it
    // waits for the player to be at an x less than 1900 and a y less than 720. Loading them at the
    // start instead would move that work to the moment the scene begins.
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "samba_taken");
    if (player_x(frames) >= 1900 || player_y(frames) >= 720) return;
    // Setting 2 ends the caller's test for 1, so the scene starts once; room 33 takes up the
    // sequence from this value.
    progress(frames).set(kPostLab, kSambaTaken);
    walk_player_to(frames, kSambaTakenWalkTo);
    call_start_cutscene(frames, 1);
    each_actor(frames, kShotgunActor, [](Sprite& a) { pose_actor(a, "Shotgun Idle", 0); });
    each_actor(frames, kTakenSambaActor, [](Sprite& a) { pose_actor(a, "Samba", 0); });
}

void set_isi_room2_concern_talks(Frames& frames) {
    give_actor_talk(frames, 4, "5,2038,-160,-242,Sebastian,4,2");
    give_actor_talk(frames, 40, "5,2039,-160,-212,Fatima,40,2");
    // This talk is given by place and not by actor id: whatever controller stands at (960, 1920)
    // gets the command.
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
    // For whole steps this is the opposite of the test above, so on a tick the actors are either
    // marked for removal or posed, not both.
    if (in_range(step, kBedRoomReached, kMinaSits)) {
        each_selected(actors, [](Sprite& a) { pose_actor(a, "Shirt Look Away", 0); });
    }
}

void give_galva_wrench(Frames& frames) {
    // The request is taken out of the working store before anything is spawned, so one request
    // makes one talk.
    working(frames).remove(kGalvaWrench);
    Sprite& talk = spawn_at(frames, create_object_235, player_x(frames), player_y(frames), kLayerSprites);
    set_string(talk, kMarkerStrCommand, kGalvaTalk);
    set_value(talk, kMarkerKind, kGalvaTalkState);
    set_value(talk, kTalkControllerArmed, 1);
    const Store p = progress(frames);
    // Either way kWrenchPlus ends at 2: if it exists it is overwritten, and the next line is
    // skipped; if not, the next line inserts it. With kPostLab at 0, that 2 is what run_isi_room4
    // waits for. Its test stands above the call to this function, so the wrench scene starts on
    // the next tick at the earliest.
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

// The wall is recognised by its y of 320 alone. Another solid block placed in this room at the
// same y would be removed with it.
void remove_isi_room5_wall(Frames& frames) {
    each_instance(frames, kSolidBlockList, [](Sprite& box) {
        if (box.exact_y == kRoom5WallY) box.destroy();
    });
}

void answer_isi_question547(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom5Mina), [&] {
        // Only the answer 0 moves the story on; with any other answer the wall stays and the step
        // does not change.
        if (global(frames, kGlobalAnswer) != 0) return;
        open_talk_point(frames, *frames.list(kDemoList).first_selected(), -200, -220, kMinaAnswerLine);
        // Step 3 and the missing wall belong together: within this visit the wall is destroyed
        // here, and on later entries run_isi_room5 does not build it once the step is 3 or more.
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
    // Inserting the key makes the caller's test for its absence fail, so the fight starts once.
    // The value 0 is also what run_isi_room4 requires before the wrench scene.
    p.insert(kPostLab, kFightStarted);
    call_load_scene_scripts_1(frames, "isifight");
    call_start_cutscene(frames, 1);
    p.set(kObjective, 0);
}

void start_capture_scene(Frames& frames) {
    const Store p = progress(frames);
    p.set(kPostLab, kRoom5Scene);
    // The mark is 1 for now. The scientist's talk and the objective 1738 wait for the 2 that the
    // scene scripts write.
    p.insert(kMinaCaught, 1);
    call_load_scene_scripts_1(frames, "samba_taken4");
    Sprite& walker = spawn_at(frames, create_Demo, 1588, 512, kLayerCollisions);
    pose_actor(walker, "Walk", 0);
    set_value(walker, kDemoDirection, -1);
    set_value(walker, kDemoMoveX, -256);
    set_value(walker, kDemoSpeedX, 270);
    set_value(walker, kDemoUid, -1);
    // end_capture_walk_up finds the walker by this id. Its uid is -1 and not a sprite's fixed
    // value; the Mina sprite made next is placed separately.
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
            // Three things must hold: the id, a distance of at most 64, and an x greater than 80.
            // If they are not all met before the player leaves, the sequence is still closed,
            // because rooms 4 and 6 turn a kPostLab of 5 into 6.
            return value(a, kDemoId) == kWalkingActor && std::abs(a.exact_x - px) <= kWalkUpReach &&
                   a.exact_x > kWalkUpLeftEdge;
        },
        [&] {
            ObjectList& walkers = frames.list(kDemoList);
            progress(frames).set(kPostLab, kSequenceDone);
            call_start_cutscene_all_demo(frames, 1);
            // The player is sent to the right of the walker, who turns to face that way and stops.
            // With the walker at x 350 and the player at 300, the distance of 50 is within reach
            // and the player walks to 422.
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
        // The counter is told to leave and not destroyed here, unlike the effects and the emitter
        // below, which go at once.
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
    // The id is read up front, since the loops below may destroy the soldier it belongs to.
    const double id = value(soldier, kNpcId);
    for (const auto& [list, link] : {std::pair{kSoldierList, kSoldierNpcId}, std::pair{kShielderList, kShielderNpcId}}) {
        bool linked = false;
        // The name is copied by an init-capture because C++17 does not let a lambda capture a
        // structured binding directly.
        each_instance(frames, list, [&, link = link](Sprite& sprite) {
            if (value(sprite, link) != id) return;
            sprite.destroy();
            linked = true;
        });
        // A soldier for which neither list holds a linked sprite is left alone.
        if (linked) soldier.destroy();
    }
}

void remove_soldiers_of_saved_town(Frames& frames) {
    // The test takes the whole range between the two type numbers, so a new NPC type numbered
    // between them would be removed as well.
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

// This runs on the entry tick only, so a soldier that comes into the list later keeps its own
// layer and colour.
void gray_room34_soldiers(Frames& frames) {
    each_instance(frames, kSoldierList, [](Sprite& s) { s.set_layer(kLayerFar); });
    each_instance(frames, kSoldierList, [](Sprite& s) { tint_with(s, Color{192, 192, 192, 0}); });
}

// The item of the invitation: the got-item screen, and the item in the
// list unless it is owned already. Without an item list nothing is read or
// written there.
void show_invitation_item(Frames& frames) {
    // At 3 the room's group waits for the player to be free and the game to be running before it
    // sends the closing notice and moves to 4.
    progress(frames).set(kRsvp2, 3);
    open_got_item_screen(frames, kGotItemLine1, kGotItemLine2);
    hand_over_tweak(frames, kInvitationItemRow, kGotItemOwnedLine);
}

// ---------------------------------------------------------------------------
// Room 6: the bed room, the third capture scene and the room's key.

constexpr double kRoom6BedActor = 1;
// Actor ids are reused from room to room: 20 is also the shotgun actor in room 2 and the walker in
// room 5.
constexpr double kPackActor = 20;
constexpr int kPropPillow = 12;
constexpr int kPropBed = 13;
constexpr int kPropKeyCover = 14;
constexpr double kRoom6WalkTo = 160;
constexpr double kRoom6Line = 589;

// A prop of the room: frame f of "Default2", just behind the player sprite.
Sprite& place_room6_prop(Frames& frames, double x, double y, int frame) {
    // Props are found again by what is set here: clear_room6_key_covers looks for frame 14 of
    // "Default2", so a cover with another animation would not be cleared.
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
    // The pillow is placed relative to the actor after it has been moved, while the bed has a
    // fixed place. An actor that stood at x 700 is at 692 by now, so the pillow goes to 740.
    place_room6_prop(frames, actor.exact_x + 48, actor.exact_y, kPropPillow);
}

void dress_room6_bed(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom6BedActor), [&] {
        each_selected(frames.list(kDemoList), [](Sprite& actor) {
            pose_actor(actor, "Bed", 0);
            // The shift comes before draw_isi_room6_bed, which reads the actor's x. As it is a
            // relative move it must happen once per visit, and the caller runs this on entry only.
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
    // This ends the caller's condition, a step of 3 or less, so the arrival plays once however the
    // player came into the room before that.
    p.set(kIsi, kBedRoomReached);
    p.set(kObjective, 0);
    take_control(frames);
    Sprite& player = player_controller(frames);
    player.set_position(32, 512);
    // The controller's stored place is copied from the sprite's new position, since the two are
    // separate values and the walk to x 160 has to start from x 32 for both.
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
    // During the scene the cover starts at x 512 with its cutscene value at 5. On later entries
    // run_isi_room6 places one straight at x 746.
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
    // Step 4 is what room 5 waits for to start the capture scene. The objective set just above is
    // the one that the caught-Mina step later replaces.
    p.set(kPostLab, kRoom6Scene);
    p.insert(kOddGustavo, 1);
    p.remove(kGustavo1);
    place_isi_room6_pack(frames);
}

// ---------------------------------------------------------------------------
// Rooms 7, 8 and 11.

constexpr double kRiverWindowLeft = 368;
// The first night starts at step 10 with x from 368 to 560 and y less than 412. The walk that
// follows ends at 384, which is inside that range.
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

void arrive_at_river(Frames& frames) {
    const Store p = progress(frames);
    p.set(kIsi, kRiverRoom);
    // Taking the key out and inserting it again leaves the party at "2" whether or not the store
    // already had one.
    p.remove(kParty);
    p.insert_text(kParty, "2");
    call_routine(frames, kResetPlayerState);
    Sprite& player = player_controller(frames);
    // Step 10 is set above, so this placement happens once: the player is put at (832, 176),
    // facing left, with the water value on.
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
    // The place depends on the block's number alone: 1 goes to x 768, 2 to 832 and 3 to 896, all
    // at y 928.
    block.set_position((value(block, kObject162BlowBlockNumber) - 1) * 64 + 768, 928);
    // The block's own remembered coordinates are brought in line with the sprite, so both tell the
    // same place.
    set_value(block, kObject162BlowBlockX, block.exact_x);
    set_value(block, kObject162BlowBlockY, block.exact_y);
}

// ---------------------------------------------------------------------------
// Rooms 13, 15 and 18: the second tremor, the vine door and the keys.

constexpr double kSecondTremorX = 2114;
constexpr double kVineDoorWalkTo = 2464;
constexpr int kVineFrame = 73;
// The vine door's flag goes from 1 to 2 when its cutscene starts; from 3 on, run_isi_room13 shows
// the vines in their open frame.
constexpr double kVinesOpen = 3;

// A key's step: the checkpoint (none while global value 76 is not 0), the
// key's icon off the map where it has one, the key's mark, and the
// player's walk to x in the key's scene.
void take_isi_key(Frames& frames, StoreKey key, double walk_to, const char* map_icon = nullptr) {
    // The checkpoint is taken before the key's mark is inserted, so the story in it is the one in
    // which this step has yet to happen.
    if (global(frames, kGlobalDifficulty) == 0) save_story_checkpoint(frames);
    if (map_icon != nullptr) call_mark_map_icon(frames, map_icon);
    // The callers test for the absence of this mark, so inserting it is what makes the key's scene
    // play once.
    progress(frames).insert(key, 1);
    walk_player_to(frames, walk_to);
    hold_player_in_scene(frames, 1);
}

// This key passes no map icon, so its step leaves the map as it is, unlike those of the first and
// second keys.
void take_isi_key3(Frames& frames) { take_isi_key(frames, kIsiKey3, 2274); }
void take_isi_key2(Frames& frames) { take_isi_key(frames, kIsiKey2, 5664, "isi+46+31+2"); }

}  // namespace story_isi_cpp

void run_isi_room1(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (!p.has(kIsi)) start_bed_scene(frames);
    // The mark is tested before the second visit can start, so on the tick that raises the step to
    // 8 there is none; it appears from the next entry on.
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
    // Mina is seated at 5 and at 6, because the next line raises 5 to 6: without the second value
    // she would be missing when the player leaves and comes back before nightfall.
    if (room_entry(frames) && (step == kWalkedLeft || step == kMinaSits)) seat_room3_mina(frames);
    if (isi_step(frames) == kWalkedLeft) show_mina_sitting(frames);
    if (isi_step(frames) == kSecondVisit) start_night_return(frames);
    // The step is read anew here. On an entry at step 5 the line above has just made it 6, so the
    // music is set on that same tick.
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
    // Room 4 leaves the sequence at 1; this runs on each tick until the player reaches the scene's
    // place and the value becomes 2.
    if (postlab(frames) == kWrenchScene) start_isi_samba_taken(frames);
    if (room_entry(frames) && p.has(kTheConcern)) set_isi_room2_concern_talks(frames);
}

void run_isi_room4(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    // Leaving room 5 before the walk-up has ended would otherwise keep the sequence at 5, so
    // arriving here closes it. Room 6 does the same.
    if (postlab(frames) == kRoom5Scene) p.set(kPostLab, kSequenceDone);
    select_where(frames, kDemoList, value_equals(kDemoId, kRoom4Actor), [&] { pose_isi_room4_demo(frames); });
    if (isi_step(frames) == kBedRoomReached && player_x(frames) <= kWalkLeftX) p.set(kIsi, kWalkedLeft);
    // The scene waits until the player controller is out of its item scene state. kWrenchPlus may
    // be above 2 and is written back to 2, and kPostLab moves from 0 to 1, so the scene starts
    // once.
    if (value(player_controller(frames), kMotherMove1) != kStateItemScene &&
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
    // A negative answer value is passed over; of the others, answer_isi_question547 acts on 0.
    if (global(frames, kGlobalDialogueLine) == kQuestion547 && global(frames, kGlobalAnswer) >= 0) {
        answer_isi_question547(frames);
    }
    // The wall is built anew on each entry until the question has been answered, since a box made
    // in one visit is not remembered in the store.
    if (room_entry(frames) && isi_step(frames) < kMinaAnswered) {
        Sprite& wall = place_box(frames, 2496, kRoom5WallY);
        wall.set_width(64);
        wall.set_height(192);
    }
    // The step decides what becomes of Mina's talk: at exactly 3 the controller at (2400, 512)
    // gets her answer line, and from 4 on the controller and her actor go.
    if (isi_step(frames) >= kBedRoomReached) clear_isi_room5_mina_talk(frames);
    if (isi_step(frames) == kMinaAnswered) {
        each_talk_controller_at(frames, kMinaTalkX, kMinaTalkY,
                                [](Sprite& c) { set_string(c, kMarkerStrCommand, "5,549,-200,-220,Mina,1,1"); });
    }
    if (room_entry(frames) && p.has(kFightSoldiers) && !p.has(kPostLab)) start_soldiers_fight(frames);
    // Both must be there. If the request comes while no actor 11 exists, it stays in the store and
    // is served on the first tick that finds one.
    if (working(frames).has(kStartFight) && actors_exist(frames, kFightActor)) {
        working(frames).remove(kStartFight);
        each_actor(frames, kFightActor, [](Sprite& a) { a.destroy(); });
    }
    if (room_entry(frames) && p.has(kMurderRate)) place_box(frames, 2176, 2128).set_width(128);
    if (postlab(frames) == kRoom6Scene) start_capture_scene(frames);
    // start_capture_scene leaves kPostLab at 5, so this test already holds on the tick the scene
    // begins. Nothing ends until a walker is within reach.
    if (postlab(frames) == kRoom5Scene) end_capture_walk_up(frames);
    if (working(frames).has(kJoinUp)) {
        working(frames).remove(kJoinUp);
        p.set_text(kParty, "2");
    }
}

void run_isi_rooms2to5(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    // has() is tested as well as the number, so a store without a count does not end a fight that
    // is not on. The end also waits for the player's air value to be 0.
    if (p.has(kMurderRate) && p.number(kMurderRate) <= 0 && value(player_controller(frames), kMotherAir) == 0) {
        call_load_scene_scripts_2(frames, "isifight2", "isifight3");
        call_start_cutscene(frames, 1);
        // Removing the counts makes the condition false again, so the scenes load and start once
        // for each fight.
        p.remove(kMurderRate);
        p.remove(kMurderRate2);
        clear_isi_fight_leftovers(frames);
    }
    if (p.has(kSavedTown1)) remove_soldiers_of_saved_town(frames);
}

void run_isi_room33(Frames& frames) {
    using namespace story_isi_cpp;
    // Both conditions keep this to a single run: it needs the entry tick and a kPostLab of 2, and
    // leaves 3 behind, which room 6 tests for.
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
    // The talks are given in story order, so when kRsvp and kRsvp2 are both 1, the one for kRsvp2
    // is given last.
    if (p.number(kRsvp) == 1) give_actor_talk(frames, kInvitingSoldier, "5,941,-160,-192,Soldier,2,2");
    if (p.number(kRsvp2) == 1) give_actor_talk(frames, kInvitingSoldier, "5,3682,-160,-192,Soldier,2,2");
    if (p.number(kRsvp2) >= 3) give_actor_talk(frames, kInvitingSoldier, "5,3687,-160,-192,Soldier,2,2");
    if (p.number(kRsvp2) == 1 && value(player_controller(frames), kMotherMove6) == kInvitationAccepted) {
        p.set(kRsvp2, 2);
    }
    // Step 3 is tested above the line that sets it, so the closing notice comes on a later tick
    // than the got-item screen and not together with it.
    if (p.number(kRsvp2) == 3 && !player_busy(frames) && !game_paused(frames)) {
        p.set(kRsvp2, 4);
        request_item_notice(frames, kInvitationDoneNotice);
    }
    // A step that became 2 a few lines above can be served on the same tick if the player is
    // already free.
    if (p.number(kRsvp2) == 2 && !player_busy(frames)) show_invitation_item(frames);
}

void run_isi_room6(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (postlab(frames) == kRoom5Scene) p.set(kPostLab, kSequenceDone);
    if (room_entry(frames) && postlab(frames) >= kRoom33Scene) dress_room6_bed(frames);
    if (postlab(frames) >= kRoom33Scene) remove_room6_bed_talks(frames);
    // This is for visits after the scene. On the tick the scene starts, kPostLab is still 3 here,
    // so the cover that place_isi_room6_pack makes is the only one.
    if (room_entry(frames) && postlab(frames) >= kRoom6Scene) place_room6_prop(frames, 746, 512, kPropKeyCover);
    clear_room6_key_covers(frames);
    if (isi_step(frames) <= kMinaAnswered) arrive_in_bed_room(frames);
    if (global(frames, kGlobalDialogueEvent) == kRoom6Line) call_update_music(frames, 0, 1, 1, 0);
    // This comes last, so the tests above still see 3 on the tick the scene starts and treat the
    // step as 4 from the next one.
    if (postlab(frames) == kRoom33Scene) start_room6_scene(frames);
}

void run_isi_room7(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    // The window is tested before the arrival below, so the first night cannot start on the tick
    // that sets step 10.
    if (isi_step(frames) == kRiverRoom && in_range(player_x(frames), kRiverWindowLeft, kRiverWindowRight) &&
        player_y(frames) < kRiverWindowBelow) {
        start_first_night(frames);
    }
    // The checkpoint keeps the story as it was before this arrival.
    if (isi_step(frames) < kRiverRoom) save_story_checkpoint(frames);
    if (isi_step(frames) < kRiverRoom) arrive_at_river(frames);
    // The mark holds how many of the two tremors have come: inserted as 1 here and raised to 2 by
    // room 13.
    if (!p.has(kIsiShakes) && player_y(frames) >= kFirstTremorY) {
        p.insert(kIsiShakes, 1);
        start_tremor(frames);
    }
}

void scroll_isi_room8(Frames& frames) {
    using namespace story_isi_cpp;
    if (isi_step(frames) != kLateVisit) return;
    Sprite& view = camera(frames);
    // These are rates multiplied by the tick's length. With a frame_delta of 1/60 the parallax
    // value changes by about -4.17 and the scroll by 1 in a tick.
    add_value(view, kScrollXParallax, -250 * frame_delta);
    set_value(view, kScrollYParallax, 600);
    add_value(view, kScrollX, 60 * frame_delta);
    // The view is placed from the scroll value just advanced, so the order matters: set earlier,
    // it would trail by a tick.
    view.set_x(value(view, kScrollX));
}

void place_isi_blowdoor_blocks(Frames& frames) {
    using namespace story_isi_cpp;
    // The step runs on each tick in the room once the door is blown. Places are worked out from
    // the block's number and not added to, so repeating it changes nothing.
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
    // has() is tested because the second tremor needs the first to have come; the number then
    // keeps it from coming twice.
    if (p.has(kIsiShakes) && p.number(kIsiShakes) < 2 && player_x(frames) >= kSecondTremorX) {
        p.set(kIsiShakes, 2);
        start_tremor(frames);
    }
    // The scripts are loaded on entry for as long as the flag does not exist, so they are there
    // when the flag turns 1 and the cutscene starts in the middle of a visit.
    if (room_entry(frames) && !p.has(kVineDoorFlag)) call_load_scene_scripts_1(frames, "vinedoor");
    if (p.number(kVineDoorFlag) == 1) {
        p.set(kVineDoorFlag, 2);
        call_routine(frames, kResetPlayerState);
        call_start_cutscene(frames, 1);
        walk_player_to(frames, kVineDoorWalkTo);
    }
    if (p.number(kVineDoorFlag) >= kVinesOpen) {
        // The frame is forced on each tick from 3 on, so the vines stay open on later visits too.
        select_each_where(frames, kObject162List, value_equals(kObject162Kind, kKindSmallProp),
                          [](Sprite& vine) { vine.force_frame(kVineFrame); });
    }
}

void run_isi_room15(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    const double x = player_x(frames);
    const double y = player_y(frames);
    // The bounds are exclusive on all four sides: x between 2146 and 2294, y between 1274 and
    // 1614.
    if (!p.has(kIsiKey3) && x > 2146 && x < 2294 && y > 1274 && y < 1614) take_isi_key3(frames);
    if (isi_step(frames) == kLateVisit && working(frames).number(kCutscene) >= 680) {
        Sprite& view = camera(frames);
        add_value(view, kScrollXParallax, -100 * frame_delta);
        // The second rate adds to the first: -100 from clock 680 on, and -200 in all from 720 on.
        if (working(frames).number(kCutscene) >= 720) add_value(view, kScrollXParallax, -100 * frame_delta);
    }
}

void run_isi_room18(Frames& frames) {
    using namespace story_isi_cpp;
    if (!progress(frames).has(kIsiKey2) && player_x(frames) > 5644 && player_y(frames) < 428) take_isi_key2(frames);
}

// ---------------------------------------------------------------------------
// The groups of the area's second half: the White's scenes in rooms 14, 20,
// 27 and 28, her shooting and the crumbling blocks, the first key and the
// two gate fights of rooms 25 and 27, and the barricades.

namespace story_isi_cpp {

// The second half's path: room 14 sets 13, room 20 sets 14, room 28 takes 19 to 20 and 21, room 27
// sets 22, room 20 sets 23 and 24, and room 14 sets 25. From 21 on it leads back through the rooms
// the player came by, each room testing for the value the one before it left.
constexpr double kArrivedAtHub = 13;
constexpr double kPassedRoom20 = 14;
constexpr double kBossRoomLeft = 19;
constexpr double kRoom28Scene = 20;
constexpr double kWalkedBack = 21;
constexpr double kRoom27Scene = 22;
constexpr double kRoom20Scene = 23;
constexpr double kShootingBegan = 24;
constexpr double kStageReset = 25;

// How far below the player controller's y the player's middle lies, for
// the White's aim.
constexpr double kAimHeight = 48;
// The view's width, and the bottom of the rooms' floors.
constexpr double kViewWidth = 1280;
constexpr double kFloorLine = 1662;

// The n-th (from 0) N_White instance, counting round the list; null while
// there is none.
Sprite* nth_white(Frames& frames, int n) {
    ObjectList& whites = frames.list(kWhiteList);
    const int count = whites.instance_count();
    // The empty list has to be ruled out first, since a remainder by 0 is undefined.
    if (count == 0) return nullptr;
    // instance() counts from 1, hence the + 1. With two Whites, n of 0, 1, 2 and 3 gives the
    // first, the second, the first and the second again.
    return static_cast<Sprite*>(whites.instance(n % count + 1));
}

double reference_x(Frames& frames) { return reference_object(frames).exact_x; }

std::string integer_text(int x) { return std::to_string(x); }

constexpr const char* kRowFlash = "AnimFrame,23,#Type,16,#SubOpacity,800,Width,1280,Height,720,Back";

bool white_markers_exist(Frames& frames) {
    return first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kRotatingLaser)) != nullptr;
}

// ---------------------------------------------------------------------------
// The crumbling blocks of rooms 20 and 28.

constexpr double kBlockStep = 80;
constexpr double kBlockCountdownStep = 4;
// A row starts at 4 and gains 4 with each block, so the first waits 4, the second 8 and the tenth
// 40. The ones after it all wait 40 and rise together, which keeps the long row of room 28 from
// taking ever longer.
constexpr double kBlockCountdownCap = 40;
constexpr int kBlockRisingFrame = 112;
constexpr int kBlockCollapsingFrame = 114;
constexpr float kBlockHeight = 24;
constexpr double kBlockChannel = 42;
constexpr const char* kBluePuff = "Animation,Blue Puff,Width*,1.5,Height*,1.5";

// A block at (x, y) rising after global value 3's count-down, then its puff
// at (puff_dx, puff_dy) from the row's place, and the row moved on.
void place_isi_block(Frames& frames, double x, double y, int puff_dx, int puff_dy) {
    Sprite& block = spawn_at(frames, create_Effects, x, y, kLayerFront);
    set_value(block, kEffectsType, kCrumblingBlockEffect);
    // Global value 3 and kGlobalCounter are the row's cursor: the wait and the x of the next
    // block. The caller must set both before a row, and this function moves both on.
    set_value(block, kBlockRiseCountdown, global(frames, kGlobalScratch3));
    block.force_frame(kBlockRisingFrame);
    // The block starts with no width and a height of 24; grow_isi_blocks28 brings it to size once
    // the count-down is over.
    block.set_width(0);
    block.set_height(kBlockHeight);
    const double row_x = global(frames, kGlobalCounter);
    call_spawn_effects(frames, "Front", row_x - 8 + puff_dx, 632 + puff_dy, kBluePuff);
    // The row is built from right to left. In room 20 it starts at 1160, so the last of its 14
    // blocks is at about 120; in room 28 it starts at 3650 and the last of 43 is at about 290.
    set_global(frames, kGlobalCounter, row_x - kBlockStep);
    set_global(frames, kGlobalScratch3, std::min(global(frames, kGlobalScratch3) + kBlockCountdownStep, kBlockCountdownCap));
}

void spawn_isi_block(Frames& frames) {
    const int r1 = random(5);
    const int r2 = random(6);
    const double x = std::trunc(global(frames, kGlobalCounter) - 2 + r2);
    // The puff's draws come after the block is made.
    const int r3 = random(16);
    const int r4 = random(16);
    // The first of the two puff draws moves it vertically and the second horizontally, so the
    // arguments stand in reverse order. spawn_isi_block28 passes its pair in the same way.
    place_isi_block(frames, x, 1344 - r1, r4, r3);
}

void spawn_isi_block28(Frames& frames) {
    const int r1 = random(8);
    const double x = std::trunc(global(frames, kGlobalCounter) - 4 + r1);
    const int r2 = random(16);
    const int r3 = random(16);
    place_isi_block(frames, x, 640, r3, r2);
}

// The two rows: how many blocks, which builder, where the hidden marker
// goes and its value K.
struct BlockRow {
    int count;
    void (*spawn_block)(Frames&);
    // When this is set, the two coordinates in the row are ignored and the first White's place is
    // used.
    bool marker_at_white;
    double marker_x;
    double marker_y;
    double marker_k;
};
constexpr BlockRow kRoom20Row{14, spawn_isi_block, false, 1152, 680, 80};
constexpr BlockRow kRoom28Row{43, spawn_isi_block28, true, 0, 0, 133};

void spawn_block_row(Frames& frames, const BlockRow& row) {
    for (int i = 0; i < row.count; ++i) row.spawn_block(frames);
    // The cue that started the row is taken out here, so the row is built once per cue.
    working(frames).remove(kWhiteCue);
    double x = row.marker_x;
    double y = row.marker_y;
    if (row.marker_at_white) {
        const Sprite* white = first_white(frames);
        // The marker goes 30 to the left of her and 70 off her y. Without a White it is made at
        // (0, 0), so the rest of the step still has a marker to fill in.
        x = white != nullptr ? std::trunc(white->exact_x - 30) : 0;
        y = white != nullptr ? std::trunc(white->exact_y - 70) : 0;
    }
    Sprite& marker = place_white_marker(frames, x, y, row.marker_k, 65, 0);
    set_value(marker, kWhiteMarkerN, 100);
    set_value(marker, kWhiteMarkerO, 1);
    flash_view(frames, kRowFlash);
    call_play_sound(frames, 45, 0.8, 0, -4);
}

void spawn_isi_block_row(Frames& frames) { spawn_block_row(frames, kRoom20Row); }
void spawn_isi_block_row28(Frames& frames) { spawn_block_row(frames, kRoom28Row); }

// With the blocks selected: those whose count-down has run out grow toward
// twice their image, width first, then height.
void grow_isi_blocks28(Frames& frames) {
    // With a frame_delta of 1/60 the rate is 0.25, so each tick covers a quarter of what is left.
    // A block whose image is 32 wide grows toward 64: from 0 to 16, then to 28, ever more slowly.
    const auto rate = static_cast<float>(frame_delta) * 15.0f;
    // This narrows the selection the caller has made, so the crumbling blocks must be selected
    // before the call. A block still counting down keeps its width of 0.
    narrow(frames, kEffectsList, [](const FrameObject& b) { return value(b, kBlockRiseCountdown) <= 0; }, [&] {
        ObjectList& blocks = frames.list(kEffectsList);
        each_selected(blocks, [&](Sprite& b) {
            const float w = b.get_scaled_width();
            b.set_width(w + (2.0f * static_cast<float>(b.get_image_width()) - w) * rate);
        });
        each_selected(blocks, [&](Sprite& b) {
            const float h = b.get_scaled_height();
            b.set_height(h + (2.0f * static_cast<float>(b.get_image_height()) - h) * rate);
        });
    });
}

// Debris thrown off a block: `count` pieces with the parameters' tail.
void spawn_block_debris(Frames& frames, const Sprite& block, int count, const char* tail) {
    for (int i = 0; i < count; ++i) {
        // Each draw has a statement of its own, which fixes the order of the draws. Inside the
        // arguments of one call C++ would leave that order open.
        const int gravity = -100 - random(700);
        const int direction = random(801) - 400;
        const int angle = random(801) - 400;
        const double y = block.exact_y + 24 + random(17);
        const double x = block.exact_x - 32 + random(65);
        call_spawn_effects_all_effects(frames, "Front", x, y,
                                       "AnimFrame,115,#Angle," + integer_text(angle) + ",#MoveSpeed,-1600,#MoveDir," +
                                           integer_text(direction) + ",#Gravity," + integer_text(gravity) + tail);
    }
}
void spawn_isi_block_debris(Frames& frames, const Sprite& block) {
    spawn_block_debris(frames, block, 2, ",#Opacity,500,#SubOpacity,900,Width*,0.4,Height*,0.4");
}
void spawn_isi_block_debris5(Frames& frames, const Sprite& block) {
    spawn_block_debris(frames, block, 5, ",#Opacity,500,#SubOpacity,900");
}

void collapse_isi_block(Frames& frames, Sprite& block) {
    // The block's place is still read below, for the puff, the sound and the debris, so this
    // relies on destroy() not freeing the sprite at once.
    block.destroy();
    shake_camera(frames, 3);
    const int r1 = random(17);
    const int r2 = random(65);
    call_spawn_effects_all_effects(frames, "Front", block.exact_x - 32 + r2, block.exact_y + 24 + r1, kBluePuff);
    call_play_sound_on_channel_all_effects(frames, 81, 1.5, 0, -9, kBlockChannel);
    spawn_isi_block_debris5(frames, block);
}

// With the collapsing blocks selected.
void collapse_isi_blocks(Frames& frames) {
    narrow_each(
        frames, kEffectsList, [](const FrameObject& b) { return value(b, kBlockCollapseCountdown) <= 0; },
        [&](Sprite& b) { collapse_isi_block(frames, b); });
    // This does not wait for any count-down: the solid boxes under the row go on the first tick on
    // which a block is collapsing, while the blocks themselves still fall one after another.
    select_each_where(frames, kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockCrumblingRow),
                      [](Sprite& box) { box.destroy(); });
}

// The collapse starts: each block waits by its distance to an N_White,
// the blocks taking the Whites in turn.
void start_isi_block_collapse(Frames& frames) {
    ObjectList& blocks = frames.list(kEffectsList);
    int n = 0;
    each_selected(blocks, [&](Sprite& b) {
        // The counter moves on for each block, so with a single White all blocks measure from her,
        // and with two they alternate.
        const Sprite* white = nth_white(frames, n++);
        // Blocks nearer to her go first. With her at x 1000, a block at 640 waits 360 / 18 + 80 =
        // 100 and one at 910 waits 85.
        if (white != nullptr) set_value(b, kBlockCollapseCountdown, std::abs(white->exact_x - b.exact_x) / 18 + 80);
    });
    each_selected(blocks, [](Sprite& b) { set_value(b, kBlockCollapsing, 1); });
    each_selected(blocks, [](Sprite& b) { b.force_frame(kBlockCollapsingFrame); });
    call_play_sound_on_channel_all_effects(frames, 81, 1.2, 0, -6, kBlockChannel);
    each_selected(blocks, [&](Sprite& b) { spawn_isi_block_debris(frames, b); });
}

// With every crumbling block selected, counted down already.
void update_isi_blocks(Frames& frames) {
    grow_isi_blocks28(frames);
    // Blocks that start to collapse here are in the selection made just below, so their count-down
    // already runs on this tick. The cue itself is taken out by run_isi_room20 after the blocks
    // are done.
    if (working(frames).has(kWhiteCue5)) start_isi_block_collapse(frames);
    narrow(frames, kEffectsList, value_equals(kBlockCollapsing, 1), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& b) { add_value(b, kBlockCollapseCountdown, -sixtieths()); });
        collapse_isi_blocks(frames);
    });
}

// The blocks counted down, then the room's update run with them selected.
void count_down_isi_blocks(Frames& frames, void (*update)(Frames&)) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, kCrumblingBlockEffect), [&] {
        // The value goes on falling below 0; the growth test is for 0 or less, so that does no
        // harm.
        each_selected(frames.list(kEffectsList), [](Sprite& b) { add_value(b, kBlockRiseCountdown, -sixtieths()); });
        update(frames);
    });
}

// ---------------------------------------------------------------------------
// Room 20: the White's shooting.

constexpr double kVolleyAt = 100;
// A volley lowers the clock by 95 and not to 0. Starting from 0, the first comes after about 100
// sixtieths of a second; it leaves about 5, so the others follow every 95 and the sixth comes at
// about 575.
constexpr double kVolleyCost = 95;
// When the sixth volley is out, the count is raised once more, to 7, which stops the volleys and
// the closing step alike.
constexpr double kVolleys = 6;
constexpr double kMuzzleReach = 50;
constexpr double kMuzzleHeight = 70;
constexpr double kBurstLine = 1392;
constexpr double kAimActor = 2;

void pose_isi_aim_demos(Frames& frames) {
    select_each_where(frames, kDemoList, value_equals(kDemoId, kAimActor), [](Sprite& actor) {
        pose_actor(actor, "Aim", 0, 0);
        set_value(actor, kDemoDirection, 1);
    });
}

struct Point {
    double x;
    double y;
};
Point isi_white_muzzle(Frames& frames, const Sprite& white) {
    // The angle is the one aim_isi_white left in the global, so aiming has to come before firing
    // within a tick. At 0 degrees the muzzle is at x + 50 and y - 70; at 90 degrees it is at x and
    // y - 20.
    const double angle = global(frames, kGlobalCounter);
    return {white.exact_x + kMuzzleReach * cos_degrees(angle),
            white.exact_y + kMuzzleReach * sin_degrees(angle) - kMuzzleHeight};
}

void fire_isi_white_shot(Frames& frames, Point muzzle) {
    // The shot flies in the same direction that placed the muzzle, so the two must read the global
    // before anything else writes to it.
    call_spawn_effects(frames, "Front", muzzle.x, muzzle.y,
                       "AnimFrame,23,Width,4,Height,4,#MoveSpeed,1200,#MoveDir," +
                           number_to_string(global(frames, kGlobalCounter)) + ",#Damager,10,#Type,-33");
}

void aim_isi_white(Frames& frames) {
    // The angle is renewed only while a White is in her "Aim" animation. Without one the global
    // keeps its earlier value.
    select_where(frames, kWhiteList, [](const Sprite& w) { return w.is_animation("Aim"); }, [&] {
        ObjectList& whites = frames.list(kWhiteList);
        const FrameObject& white = *whites.first_selected();
        const Sprite& player = player_controller(frames);
        const double dx = std::trunc(player.exact_x) - std::trunc(white.exact_x);
        // The height is taken off both ends, so apart from rounding it cancels out. With the
        // player at (500, 1344) and her at (800, 1344), dx is -300 and dy is 0, which gives 180
        // degrees.
        const double dy = std::trunc(player.exact_y - kAimHeight) - std::trunc(white.exact_y - kAimHeight);
        set_global(frames, kGlobalCounter, degrees_atan2(dy, dx));
        const auto angle = static_cast<float>(global(frames, kGlobalCounter));
        each_selected(whites, [&](Sprite& w) { w.set_direction(angle); });
    });
}

void fire_isi_volley(Frames& frames) {
    const Sprite* white = first_white(frames);
    // Without a White nothing is paid: the clock stays at 100 or more and the volley is tried
    // again on the next tick.
    if (white == nullptr) return;
    const Point muzzle = isi_white_muzzle(frames, *white);
    call_spawn_randoms(frames, "Front", muzzle.x, muzzle.y,
                       "Behind,N_White,#Value2,15,#Value1,8,#Value8,900,!String,Smoke 1,#Grey,24");
    call_spawn_effects(frames, "Front", muzzle.x, muzzle.y, "AnimFrame,1,#Opacity,200,#SubOpacity,3000");
    call_play_sound(frames, 52, 2, white->exact_x, -10);
    shake_camera(frames, 5);
    const Store w = working(frames);
    w.subtract(kWhiteCue3, kVolleyCost);
    w.add(kWhiteCue4, 1);
    fire_isi_white_shot(frames, muzzle);
}

void burst_isi_white_shot(Frames& frames, Sprite& shot) {
    call_play_sound_all_effects(frames, 45, 1.8, shot.exact_x, -5);
    // The mark is set on the shot so that it bursts once. The shot itself flies on and is removed
    // later by update_isi_white_shots.
    set_value(shot, kShotBurst, 1);
    // The splinters take over the shot's direction and speed. The 1 in Value2 and in Value6 is
    // also what fallen_splinter looks for when it clears those that have reached the floor line.
    const std::string head = "#Type,5,#Value2,1,#Value6,1,#Value3," + number_to_string(value(shot, kEffectsMoveDir)) +
                             ",#Value4," + number_to_string(value(shot, kEffectsMoveSpeed));
    for (const char* tail : {",#Value5,512,#Value7,79,#Value10,1,#Directional,900,#Value8,100,#Value9,-90,#Value11,8",
                             ",#Value5,640,#Value7,80,#Value10,1,#Directional,900,#Value8,100,#Value9,-90,#Value11,8"}) {
        call_spawn_randoms_all_effects(frames, "Sprites", shot.exact_x, shot.exact_y, head + tail);
    }
}

// With the shots selected.
void update_isi_white_shots(Frames& frames) {
    narrow_each(frames, kEffectsList, [](const FrameObject& s) { return s.exact_x < 0; }, [](Sprite& s) { s.destroy(); });
    narrow_each(frames, kEffectsList, [](const FrameObject& s) { return s.exact_y >= kFloorLine; }, [](Sprite& s) {
        s.set_visible(false);
        s.destroy();
    });
    // A shot bursts when its y reaches 1392 and is destroyed at 1662, or when it leaves the room
    // to the left of x 0.
    narrow_each(
        frames, kEffectsList,
        [](const FrameObject& s) { return value(s, kShotBurst) == 0 && s.exact_y >= kBurstLine; },
        [&](Sprite& s) { burst_isi_white_shot(frames, s); });
}

bool fallen_splinter(const FrameObject& r) {
    return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 1 && value(r, kRandomsValue6) == 1 &&
           r.exact_y >= kFloorLine;
}

}  // namespace story_isi_cpp

void run_isi_white_shooting(Frames& frames) {
    using namespace story_isi_cpp;
    const Store w = working(frames);
    // A clock of exactly 0 means the first tick. The set-up runs once because the clock is
    // advanced right after it, and a volley leaves it above 0.
    if (w.number(kWhiteCue3) == 0) {
        // Step 24 is what room 14 waits for to reset the stage for the confrontation.
        progress(frames).set(kIsi, kShootingBegan);
        w.insert(kSlowDrown, 0);
        w.insert(kWhiteCue4, 0);
        pose_isi_aim_demos(frames);
    }
    w.add(kWhiteCue3, sixtieths());
    aim_isi_white(frames);
    if (w.number(kWhiteCue3) >= kVolleyAt && w.number(kWhiteCue4) < kVolleys) fire_isi_volley(frames);
    select_where(frames, kEffectsList, value_equals(kEffectsType, kWhiteShotEffect),
                 [&] { update_isi_white_shots(frames); });
    select_each_where(frames, kRandomsList, fallen_splinter, [](Sprite& r) { r.destroy(); });
    // This can follow on the very tick of the sixth volley, because fire_isi_volley raises the
    // count above.
    if (w.number(kWhiteCue4) == kVolleys) {
        w.add(kWhiteCue4, 1);
        call_start_cutscene(frames, 2);
        set_value(player_controller(frames), kMotherCutscene, -1);
    }
}

namespace story_isi_cpp {

// ---------------------------------------------------------------------------
// Room 20: the way down and the White's scene on the way back.

constexpr double kRoom20LowerY = 644;
constexpr double kRoom20CameraFloor = 1368;

void place_isi_room20_entry(Frames& frames) {
    call_start_cutscene(frames, 1);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, 1278);
    set_value(player, kMotherY, 512);
    // The controller's stored place and its sprite are set to the same point, and the view's
    // height is then taken from the sprite: 512 - 48 = 464.
    player.set_position(1278, 512);
    Sprite& view = camera(frames);
    view.set_position(640, player.exact_y - 48);
}

void remove_isi_linked_npcs(Frames& frames, const FrameObject& owner, int link) {
    destroy_linked_npcs(frames, value(owner, link));
}

void run_isi_room20_stage(Frames& frames) {
    each_instance(frames, kObject139List, [&](Sprite& o) {
        o.destroy();
        // The owner's link is read after its destroy(), as in collapse_isi_block, so the sprite
        // must still be readable at this point.
        remove_isi_linked_npcs(frames, o, kObject139NpcLink);
    });
    each_instance(frames, kObject147List, [&](Sprite& o) {
        o.destroy();
        remove_isi_linked_npcs(frames, o, kObject147NpcLink);
    });
    Sprite& view = camera(frames);
    // Once the view has passed 1368 it is put back there and held, so it does not follow the
    // player any further down.
    if (view.exact_y > kRoom20CameraFloor) {
        view.set_y(kRoom20CameraFloor);
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
    }
    const Store w = working(frames);
    // The cue waits for a marker to exist. If it comes first, it stays in the store until there is
    // something for it to remove.
    if (w.has(kWhiteCue2) && white_markers_exist(frames)) {
        w.remove(kWhiteCue2);
        destroy_hud_objects_d50(frames);
    }
    if (w.has(kWhiteCue)) {
        // The row's cursor has to be set right before the row. The same global serves as the aim
        // angle in the shooting and as the enemy flag in the gate fights, so its old value means
        // nothing here.
        set_global(frames, kGlobalCounter, 1160);
        set_global(frames, kGlobalScratch3, kBlockCountdownStep);
        spawn_isi_block_row(frames);
    }
}

// ---------------------------------------------------------------------------
// Room 28: the White stops the player on the way back.

void start_isi_room28_scene(Frames& frames) {
    // The checkpoint is taken while the step is still 19, so the story it holds is the one from
    // which this scene starts.
    if (global(frames, kGlobalDifficulty) == 0) save_story_checkpoint(frames);
    call_load_scene_scripts_2(frames, "isiwhite3", "isiwhite4");
    progress(frames).set(kIsi, kRoom28Scene);
    camera(frames).set_position(3200, 360);
    call_start_cutscene(frames, 1);
}

// ---------------------------------------------------------------------------
// The gate fights of rooms 25 and 27.

// A fight's clock window in which two impacts fall, at (x1, 128) and (x2,
// 128), once.
struct ImpactWindow {
    double from;
    // The clock jumps to this value when the impacts fall, and as the window ends just before it,
    // they fall once. In the first fight a clock of 52 drops both and goes to 55.
    double mark;
    double x1;
    double x2;
};
constexpr double kImpactY = 128;
constexpr double kImpactDrop = 232;
constexpr double kGate1Volume = -6;
constexpr double kGate2Volume = -9;
// The first fight's end is also the second one's starting point: room 27 closes its gates at
// exactly 200 and sets 201, so both fights share one clock.
constexpr double kFight1Won = 200;
constexpr double kFight2Running = 201;

// Three things count as an enemy: a piece of an impact that is still about, a flyer, and an
// object167 whose kHostTaken is above 0. The pieces are counted so that the clock does not run on
// between the impact and the enemies it brings.
bool isi_gate_enemy_present(Frames& frames) {
    return first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kImpactPieceEffect)) != nullptr ||
           first_instance_where(frames, kNpcList, value_equals(kNpcType, kBlockrockFlyer)) != nullptr ||
           first_instance_where(frames, kObject167List,
                                [](const Sprite& b) { return value(b, kHostTaken) > 0; }) != nullptr;
}

void open_gates(Frames& frames, double volume) {
    select_each_where(frames, kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockGate),
                      [](Sprite& box) { box.destroy(); });
    each_instance(frames, kObject162List, [&](Sprite& block) {
        if (value(block, kObject162Kind) != kKindGateBlock) return;
        shake_camera(frames, 5);
        // The rubble is made at the middle of the block, from its position and scaled size. A
        // block at (64, 320) that measures 64 by 192 would leave it at (96, 416).
        Sprite& rubble =
            spawn_at(frames, create_Randoms, std::trunc(block.exact_x + block.get_scaled_width() / 2),
                     std::trunc(block.exact_y + block.get_scaled_height() / 2), kLayerFront);
        set_value(rubble, kRandomsType, kEmitterType);
        set_value(rubble, kRandomsValue2, 2);
        call_play_sound_all_object162(frames, 54, 1, block.exact_x, volume);
        block.destroy();
    });
}
void open_isi_gates(Frames& frames) { open_gates(frames, kGate1Volume); }
void open_isi_gates2(Frames& frames) { open_gates(frames, kGate2Volume); }

struct GateFight {
    ImpactWindow windows[2];
    // Only this many windows are read. The first fight has one, and the second entry of its array
    // is just filled with zeros.
    int window_count;
    double open_at;
    double won;
    void (*open)(Frames&);
    // The second fight's clock stands still while the game is paused; the first one's has no such
    // test here.
    bool holds_while_paused;
};
// The clock runs from 1, drops impacts at x 960 and 1600 between 50 and 55, opens the gates at 95
// and then jumps to 200.
constexpr GateFight kGateFight1{{{50, 55, 960, 1600}}, 1, 95, 200, open_isi_gates, false};
// The clock runs from 201, drops its first pair between 250 and 255 and the second between 290 and
// 295, opens the gates at 340 and jumps to 400. As 400 is outside the range run_isi_room27 tests,
// the fight is then over.
constexpr GateFight kGateFight2{{{250, 255, 1888, 1248}, {290, 295, 640, 3200}}, 2, 340, 400, open_isi_gates2, true};

void advance_gate_fight(Frames& frames, const GateFight& fight) {
    const Store p = progress(frames);
    for (int i = 0; i < fight.window_count; ++i) {
        const ImpactWindow& window = fight.windows[i];
        // The clock is read again for each window, since the one before may just have moved it on.
        const double clock = p.number(kIsiFight1);
        if (clock >= window.from && clock < window.mark) {
            p.set(kIsiFight1, window.mark);
            call_spawn_impact_short(frames, window.x1, kImpactY, kImpactDrop);
            call_spawn_impact_short(frames, window.x2, kImpactY, kImpactDrop);
        }
    }
    if (p.number(kIsiFight1) >= fight.open_at) {
        p.set(kIsiFight1, fight.won);
        fight.open(frames);
    }
}
void advance_isi_gate_fight1(Frames& frames) { advance_gate_fight(frames, kGateFight1); }
void advance_isi_gate_fight2(Frames& frames) { advance_gate_fight(frames, kGateFight2); }

// The clock runs while no enemy is present; global value 0 is the flag.
// True when it ran this tick.
bool run_gate_clock(Frames& frames, const GateFight& fight) {
    if (fight.holds_while_paused && game_paused(frames)) return false;
    // The flag is only ever raised here. The room's group has to clear it before each call, or a
    // value left by another step would stop the clock.
    if (isi_gate_enemy_present(frames)) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) != 0) return false;
    // The clock stands still while an enemy is present, so the time from one wave to the next
    // begins when the last enemy of the wave is gone.
    progress(frames).add(kIsiFight1, sixtieths());
    return true;
}
void run_isi_gate_fight1(Frames& frames) {
    if (run_gate_clock(frames, kGateFight1)) advance_isi_gate_fight1(frames);
}
void run_isi_gate_fight2(Frames& frames) {
    if (run_gate_clock(frames, kGateFight2)) advance_isi_gate_fight2(frames);
}

// ---------------------------------------------------------------------------
// Room 25: the first key and the tremor on the way back.

constexpr double kKey1Taken = 1;
// The way back is in three steps: 1 with the key, 2 and a tremor at an x less than 3676, and 3
// with the held walk at an x less than 1650.
constexpr double kKey1Tremor = 2;
constexpr double kKey1Walk = 3;

void take_isi_key1(Frames& frames) { take_isi_key(frames, kIsiKey1, 5990, "isi+58+30+2"); }

void start_isi_key1_walk(Frames& frames) {
    progress(frames).set(kIsiKey1, kKey1Walk);
    walk_player_to(frames, 1630);
    hold_player_in_scene(frames, 2);
}

// ---------------------------------------------------------------------------
// Room 27: the second gate fight, the White's scene with the barricades,
// and the late visit's drift.

constexpr double kGatesCloseBelowY = 578;
constexpr double kBarricadePush = 24;
// These are values of kBarricadeMotion, where 0 is a barricade that stands still. Any of the three
// therefore takes it out of what standing() finds.
constexpr double kKnockSpeed = -5;
constexpr double kReleaseSpeed = -1.5;
constexpr double kDriftSpeed = -1;
constexpr double kBarricadesEnd = 192;
constexpr double kScrollLead = 192;

Sprite& place_gate_box(Frames& frames, double x, double y, float width, float height) {
    Sprite& box = spawn_at(frames, create_object_246, x, y, kLayerCollisions);
    // open_gates finds the boxes by this tag and the blocks by their kind. A gate needs one of
    // each: the box is the solid part and the block the one that shakes and breaks.
    set_value(box, kSolidBlockTag, kSolidBlockGate);
    box.set_width(width);
    box.set_height(height);
    return box;
}
Sprite& place_gate_block(Frames& frames, double x, double y, int frame) {
    Sprite& block = spawn_at(frames, create_object_162, x, y, kLayerFront);
    set_value(block, kObject162Kind, kKindGateBlock);
    block.force_frame(frame);
    return block;
}

void close_isi_gates(Frames& frames) {
    // Setting 201 ends the caller's test for 200 and starts the second fight's clock.
    progress(frames).set(kIsiFight1, kFight2Running);
    place_gate_box(frames, 64, 320, 64, 192);
    place_gate_box(frames, 3712, 320, 64, 192);
    place_gate_box(frames, 1472, 576, 192, 64);
    place_gate_block(frames, 64, 320, 11);
    place_gate_block(frames, 3712, 320, 11);
    Sprite& sliding = place_gate_block(frames, 1280, 576, 12);
    // The box of this gate stands at x 1472 at once, while its block starts at 1280 and is drawn
    // toward this target by run_isi_room27.
    set_value(sliding, kObject162GateTargetX, 1472);
    sliding.move_to_back();
    call_play_sound(frames, 68, 1, 0, -3);
}

void place_isi_room27_entry(Frames& frames) {
    camera(frames).set_position(3200, 360);
    call_start_cutscene(frames, 1);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, 3830);
    set_value(player, kMotherY, 640);
    player.set_position(3830, 640);
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) != kBarricadeNpc) return;
        // The shift is added to the NPC's stored x and the sprite follows from it, so the two stay
        // equal.
        add_value(npc, kNpcX, 96);
        npc.set_x(value(npc, kNpcX));
    });
}

// Of the selected barricades, the one farthest from (0, 0), the first in
// selection order on a tie.
Sprite* farthest_barricade(Frames& frames) {
    Sprite* farthest = nullptr;
    // Starting below 0 lets even a barricade at (0, 0) be chosen, and the strict comparison keeps
    // the first on a tie. The squares are enough for comparing: (3000, 600) gives 9360000 and wins
    // over (2900, 600) with 8770000.
    double best = -1;
    each_selected(frames.list(kObject167List), [&](Sprite& b) {
        const double d = b.exact_x * b.exact_x + b.exact_y * b.exact_y;
        if (d > best) {
            best = d;
            farthest = &b;
        }
    });
    // This is null for an empty selection. The callers dereference it, which holds because they
    // run inside a select_where that found at least one standing barricade.
    return farthest;
}

bool standing(const FrameObject& b) { return value(b, kBarricadeMotion) == 0; }

void start_isi_room27_white(Frames& frames) {
    working(frames).remove(kWhiteCue);
    const Sprite* white = first_white(frames);
    Sprite& marker = place_white_marker(frames, white != nullptr ? std::trunc(white->exact_x - 30) : 0,
                                        white != nullptr ? std::trunc(white->exact_y - 70) : 0, 180, 0, 0);
    set_value(marker, kWhiteMarkerN, 0);
    flash_view(frames, kWhiteFlash);
    call_play_sound(frames, 45, 0.6, 0, -4);
    place_gate_box(frames, 1472, 576, 192, 64);
    place_gate_block(frames, 1472, 576, 12).move_to_back();
    select_where(frames, kObject167List, standing, [&] {
        Sprite& barricade = *farthest_barricade(frames);
        Sprite& box = spawn_at(frames, create_object_246, 0, 0, kLayerCollisions);
        box.set_width(32);
        box.set_height(720);
        // The box gets the barricade's id as its owner. update_isi_barricade uses that to keep the
        // box at the barricade's x, so its starting x of 0 does not last.
        set_value(box, kSolidBlockOwner, value(barricade, kHostId));
        set_value(barricade, kBarricadeMotion, kReleaseSpeed);
    });
}

void keep_isi_player_in_scroll(Frames& frames) {
    Sprite& view = camera(frames);
    // 640 is half the view's width, so the view stops when its left side reaches the start of the
    // room.
    if (view.exact_x < 640) view.set_x(640);
    const double left = reference_x(frames);
    // The player is pushed along 32 inside the left side of the view, but only while the view is
    // still travelling; once it rests at 640 the player may go farther left.
    if (player_x(frames) < left + 32 && view.exact_x > 640) put_player_at(frames, left + 32);
}

void scroll_isi_room27(Frames& frames) {
    const Store w = working(frames);
    // The scroll value runs ahead at a steady rate and the view is drawn after it. With a
    // frame_delta of 1/60 the goal falls by about 2.33 and the view covers a quarter of its
    // distance to it.
    w.subtract(kScrolling, 140 * frame_delta);
    Sprite& view = camera(frames);
    view.set_x(view.exact_x + (w.number(kScrolling) - view.exact_x) * frame_delta * 15);
    keep_isi_player_in_scroll(frames);
}

// The knock test of one standing barricade: a type-17 NPC newly touching
// it from its left, not one of its own.
void test_isi_barricade_knock(Frames& frames, Sprite& barricade) {
    select_where(frames, kNpcList, value_equals(kNpcType, kBarricadeNpc), [&] {
        SelectionScope bodies(frames.selection_stack, frames.list(kObject167List));
        ObjectList& barricades = frames.list(kObject167List);
        barricades.select_all();
        // The overlap test works on the selections, so the list is cut down to this one barricade,
        // compared by address. The scope around it keeps that from spilling over into the caller's
        // selection.
        keep_if(barricades, [&](const FrameObject& b) { return &b == &barricade; });
        if (!edge_overlap(frames, kNpcList, kObject167List, OverlapMark::kBarricadeKnock)) return;
        const double link = value(barricade, kHostId);
        ObjectList& npcs = frames.list(kNpcList);
        keep_if(npcs, [&](const FrameObject& n) { return n.exact_x < barricade.exact_x; });
        // A barricade has a body NPC of the same type, linked by its id. Leaving that one out is
        // what keeps a barricade from being knocked by itself.
        if (keep_if(npcs, [&](const FrameObject& n) { return value(n, kNpcId) != link; }) == 0) return;
        set_value(barricade, kBarricadeMotion, kKnockSpeed);
        set_value(barricade, kBarricadeKnocked, 1);
        call_spawn_effects_all_npc(frames, "Front", barricade.exact_x, barricade.exact_y - 64,
                                   "#Type,12,#Variable4,15,#Variable,-380,#MoveDir,-1100");
        // The request is taken up further down in run_isi_room27, after all barricades have been
        // updated, so it is served on the same tick and just once even if several were knocked.
        working(frames).insert(kKnock, 0);
    });
}

void update_isi_barricade(Frames& frames, Sprite& barricade) {
    const double link = value(barricade, kHostId);
    each_instance(frames, kSolidBlockList, [&](Sprite& box) {
        if (value(box, kSolidBlockOwner) == link) box.set_x(barricade.exact_x);
    });
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcType) == kBarricadeNpc && value(npc, kNpcId) == link) set_value(npc, kNpcEnabled, 0);
    });
    // A barricade that was knocked is not tested again. The search for an NPC of that type spares
    // the overlap test when there is none.
    if (value(barricade, kBarricadeKnocked) == 0 &&
        first_instance_where(frames, kNpcList, value_equals(kNpcType, kBarricadeNpc)) != nullptr) {
        test_isi_barricade_knock(frames, barricade);
    }
}

void play_barricade_crash(Frames& frames, double x) {
    call_play_sound_all_object167(frames, 31, 0.3, x, 0);
    call_play_sound_all_object167(frames, 63, 0.5, x, -3);
}

void knock_isi_barricades(Frames& frames) {
    // The barricades already moving are sped up first, and then the farthest one standing joins
    // them. In the other order it would make no difference to the speed, but the sound and the
    // shake belong to the newcomer alone and are left out when none is standing.
    each_instance(frames, kObject167List, [](Sprite& b) {
        if (!standing(b)) set_value(b, kBarricadeMotion, kKnockSpeed);
    });
    select_where(frames, kObject167List, standing, [&] {
        Sprite& barricade = *farthest_barricade(frames);
        set_value(barricade, kBarricadeMotion, kKnockSpeed);
        play_barricade_crash(frames, barricade.exact_x);
        shake_camera(frames, 12);
    });
}

void clamp_isi_markers(Frames& frames) {
    // The limit is counted from the reference object's x: with that at 1000 and a play width of
    // 1280 it is 2408.
    const double right = global(frames, kGlobalPlayWidth) + reference_x(frames) + 128;
    select_each_where(frames, kHudItemList, value_equals(kHudItemKind, kRotatingLaser), [&](Sprite& marker) {
        if (marker.exact_x > right) marker.set_x(right);
    });
}

void drift_isi_room27_late(Frames& frames) {
    const double clock = working(frames).number(kCutscene);
    Sprite& view = camera(frames);
    // Until clock 1340 this and the next line add up to a rate of -250; from there to 1400 only
    // the -75 is left.
    if (clock < 1400) add_value(view, kScrollXParallax, -75 * frame_delta);
    if (clock < 1340) add_value(view, kScrollXParallax, -175 * frame_delta);
    if (clock >= 1400 && clock < 1410) {
        start_tremor(frames);
        // Moving the clock to 1410 takes it out of the range above, so the tremor comes once and
        // not on each tick between 1400 and 1410.
        working(frames).set(kCutscene, 1410);
    }
}

void push_player_before_barricade(Frames& frames) {
    select_where(frames, kObject167List, [](const Sprite& b) { return !standing(b); }, [&] {
        const FrameObject& first = *frames.list(kObject167List).first_selected();
        // Only moving barricades push. With the first of them at x 2000, a player beyond 1976 is
        // set back to 1976.
        if (player_x(frames) > first.exact_x - kBarricadePush) put_player_at(frames, first.exact_x - kBarricadePush);
    });
}

void end_barricades_at_left(Frames& frames) {
    select_where(frames, kObject167List, [](const Sprite& b) { return b.exact_x < kBarricadesEnd; }, [&] {
        const Store w = working(frames);
        if (w.has(kKnock2)) return;
        // The mark makes the crash sound play once. From the next tick on, run_isi_room27 sees it
        // and sets all barricades to the drift speed; room 20 removes it together with the scroll
        // value.
        w.insert(kKnock2, 0);
        play_barricade_crash(frames, frames.list(kObject167List).first_selected()->exact_x);
    });
}

// ---------------------------------------------------------------------------
// Room 14: talks, the way to the boss room and the White's confrontation.

constexpr double kHubMiddleX = 1920;
// Measured from 1920, the ways out are at an x of 1336 or less and of 2504 or more.
constexpr double kHubExitReach = 584;
constexpr double kScientistActor8 = 8;
constexpr double kGustavoActor = 2;
constexpr double kHubScientistActor = 1;
constexpr const char* kScientistHubTalk = "5,805,-200,-240,Scientist,1,1";
constexpr const char* kScientistMovedTalk = "5,804,-200,-210,Scientist,1,1";
constexpr double kObjectiveWhiteBeaten = 1736;
constexpr double kRoadblockStops = -100;
constexpr double kStayingDecoration = 120;
constexpr double kMinaFightNpc = kMinaAgent;

void place_isi_room14_scientist(Frames& frames) {
    Sprite& actor = spawn_at(frames, create_Demo, kHubMiddleX, 1344, kLayerSprites);
    set_value(actor, kDemoId, kScientistActor8);
    set_value(actor, kDemoEyesFollow, 1);
    Sprite& scientist = spawn_at(frames, create_N_Scientist, kHubMiddleX, 1344, kLayerSprites);
    // The link needs the sprite's fixed value, so the scientist is made before the uid is written,
    // though the actor itself was made first.
    set_value(actor, kDemoUid, scientist.get_fixed_value());
    scientist.move_behind(player_sprite(frames));
    give_actor_talk_controller(frames, actor, kScientistHubTalk);
    // The scene's earlier people make room for the new scientist at the middle: Gustavo's actor is
    // marked for removal and the first scientist's is moved to x 1840 with another talk.
    each_actor(frames, kGustavoActor, mark_for_removal);
    each_actor(frames, kHubScientistActor, [&](Sprite& a) { a.set_x(1840); });
    give_actor_talk(frames, kHubScientistActor, kScientistMovedTalk);
}

void leave_isi_room14(Frames& frames) {
    // The way out is changed at exactly step 25, and not while a cutscene holds the player, who
    // would otherwise be sent to room 29+ by a scripted walk past the limit.
    if (isi_step(frames) == kStageReset && std::abs(player_x(frames) - kHubMiddleX) >= kHubExitReach &&
        value(player_controller(frames), kMotherCutscene) != kInCutscene) {
        set_string(level_controller(frames), kLevelControllerStrTransition, "1,isi,29+,1,1,1");
        const Store w = working(frames);
        w.insert(kNewPause, 99);
        w.insert(kTransitionType, 0);
        w.remove(kSkipScene);
        call_routine(frames, kResetPlayerState);
    }
    if (room_entry(frames)) {
        call_count_table_rows(frames, kIsiKeyItem);
        place_isi_room14_scientist(frames);
    }
}

struct KeyTalk {
    double keys;
    const char* talk;
};
// The number of keys has to match a row, so with none the scientist keeps the talk he has.
constexpr KeyTalk kScientistKeyTalks[] = {
    {1, "5,1698,-200,-210,Scientist,1,1"},
    {2, "5,1699,-200,-210,Scientist,1,1"},
    {3, "5,715,-200,-300,Scientist,1,1"},
};

void set_isi_gustavo_talks(Frames& frames) {
    ObjectList& controllers = frames.list(kMarkerList);
    const auto give = [&](const char* talk) {
        // Each talk starts from the selection the caller made: the scope puts back what the call
        // narrows, which the second talk needs when both conditions hold.
        SelectionScope kept(frames.selection_stack, controllers);
        call_select_talk_controller(frames, talk);
    };
    if (isi_step(frames) >= kPassedRoom20) give("5,712,-200,-240,Gustavo,2,-1");
    if (progress(frames).has(kIsiKey2)) give("5,713,-170,-260,Gustavo,2,-1");
}

// With the talk controllers at (2176, 1344) selected.
void select_isi_gustavo(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kGustavoActor), [&] { set_isi_gustavo_talks(frames); });
}

void set_isi_scientist_key_talks(Frames& frames) {
    const double keys = value(input_helper(frames), kInputHelperKeysHeld);
    for (const KeyTalk& row : kScientistKeyTalks) {
        if (keys == row.keys) give_actor_talk(frames, kHubScientistActor, row.talk);
    }
}

void run_isi_room14_talks(Frames& frames) {
    select_where(frames, kMarkerList, [](const Sprite& c) { return c.exact_x == 2176; }, [&] {
        if (keep_if(frames.list(kMarkerList), [](const FrameObject& c) { return c.exact_y == 1344; }) > 0) {
            select_isi_gustavo(frames);
        }
    });
    // The rows are counted just before the talks that depend on them, since
    // set_isi_scientist_key_talks reads the number and does not renew it.
    call_count_table_rows(frames, kIsiKeyItem);
    set_isi_scientist_key_talks(frames);
}

void arrive_at_isi_hub(Frames& frames) {
    // As in room 7, the checkpoint comes before the step moves, so the story in it is the one
    // before the arrival.
    save_story_checkpoint(frames);
    const Store p = progress(frames);
    p.set(kIsi, kArrivedAtHub);
    // The three places are those of the keys. The entries for keys 1 and 2 are the very strings
    // take_isi_key later passes to take them off again, so a change here has to be made there too.
    p.set_text(kMapIcons, "isi+58+30+2,isi+45+30+2,isi+46+31+2");
    working(frames).insert(kMapUpdated, 0);
    p.set(kObjective, kObjectiveFindKeys);
    walk_player_to(frames, 1760);
    hold_player_in_scene(frames, 1);
}

bool orbit_decoration(const FrameObject& o) { return value(o, kObject162Kind) == kKindRoadblock; }

void place_orbit_decoration(Sprite& o) {
    static const std::string comma = ",";
    // A decoration whose first token is 120 stays where it is.
    if (string_to_int(get_token(string(o, kObject162StrData), 1, comma)) == kStayingDecoration) return;
    const double angle = value(o, kObject162RoadblockDirection);
    const double distance = value(o, kObject162RoadblockDistance);
    // The place on the circle is worked out from the home point, the angle and the distance. With
    // home (1900, 700), a distance of 100 and an angle of 90 degrees it is (1900, 800).
    set_value(o, kObject162RoadblockPreciseX, distance * cos_degrees(angle) + value(o, kObject162RoadblockHomeX));
    set_value(o, kObject162RoadblockPreciseY, distance * sin_degrees(angle) + value(o, kObject162RoadblockHomeY));
    set_value(o, kObject162RoadblockFixedOpen, 1);
    // The exact place is kept in the decoration's own values and the sprite gets it rounded to
    // whole numbers, so rounding does not build up.
    o.set_position(round_half_up(value(o, kObject162RoadblockPreciseX)),
                   round_half_up(value(o, kObject162RoadblockPreciseY)));
}

void reset_isi_white_stage(Frames& frames) {
    // At difficulty 1 the player's health is not restored for this fight; at any other value it
    // goes to 100 before the checkpoint is saved.
    if (global(frames, kGlobalDifficulty) != 1) set_value(reference_object(frames), kReferenceHealth, 100);
    // The step is still 24 here, so a story loaded from this checkpoint comes through this reset
    // again.
    save_story_checkpoint(frames);
    call_set_music_channels(frames, 0, 19, 0, 0);
    progress(frames).set(kIsi, kStageReset);
    Sprite& player = player_controller(frames);
    player.set_position(3838, 1344);
    set_value(player, kMotherX, player.exact_x);
    set_value(player, kMotherY, player.exact_y);
    camera(frames).set_position(3200, player.exact_y - 48);
    // All cues of the earlier scenes are dropped before the new cutscene starts, so that none of
    // them is taken for a cue of the confrontation.
    frames.working().clear();
    call_start_cutscene(frames, 1);
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (orbit_decoration(o)) place_orbit_decoration(o);
    });
}

// A hidden marker over the first N_White (kind 51), just behind her.
Sprite* place_white_body_marker(Frames& frames) {
    Sprite* white = first_white(frames);
    // Callers have to allow for null here: without a White there is no marker.
    if (white == nullptr) return nullptr;
    Sprite& marker =
        spawn_at(frames, create_object_220, std::trunc(white->exact_x), std::trunc(white->exact_y - 8), kLayerSprites);
    set_value(marker, kHudItemKind, kPopInItem);
    marker.set_animation("Menu");
    set_value(marker, kWhiteMarkerK, 30);
    // The sign is turned round: a White with a positive scaled width gives -1, and one drawn
    // mirrored, with a negative width, gives 1.
    set_value(marker, kWhiteMarkerL, -sign_of(white->get_scaled_width()));
    marker.set_visible(false);
    marker.move_behind(*white);
    return &marker;
}

void start_isi_white_fight(Frames& frames) {
    each_instance(frames, kMarkerList, [](Sprite& c) {
        // The talk controllers with an x from 1280 to 2560 go, whatever their y, so nobody in the
        // middle of the room can be talked to during the fight.
        if (in_range(c.exact_x, kViewWidth, 2 * kViewWidth)) c.destroy();
    });
    const FrameObject* mina = frames.list(kMinaList).first_instance();
    // The fighter is placed where Mina's sprite stands, or at (0, 0) when there is none, and the
    // next lines mark it as not an enemy.
    Sprite& fighter = spawn_at(frames, create_NPC, mina != nullptr ? std::trunc(mina->exact_x) : 0,
                               mina != nullptr ? std::trunc(mina->exact_y) : 0, kLayerCollisions);
    set_value(fighter, kNpcType, kMinaFightNpc);
    set_value(fighter, kNpcNotEnemy, 1);
    each_actor(frames, 6, [](Sprite& a) { set_value(a, kDemoUid, -6); });
    each_actor(frames, 7, [](Sprite& a) { set_value(a, kDemoUid, -7); });
}

// Whites take the x of the selected actors (the i-th White the i-th actor,
// counting round).
void move_whites_to_selected_actors(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    ObjectList& whites = frames.list(kWhiteList);
    // instance() counts from 1 and get_nth_selected() from 0, hence the two different indexes.
    for (int i = 0; i < whites.instance_count(); ++i) whites.instance(i + 1)->set_x(actors.get_nth_selected(i)->exact_x);
}

// With the Demo selection narrowed to actor 7.
void keep_isi_demo7_in_view(Frames& frames) {
    // The actor is kept between 160 and 1120 from the left side: with that at 1280, between 1440
    // and 2400. The Whites are moved only when the actor had to be.
    const double left = reference_x(frames);
    narrow(frames, kDemoList, [&](const FrameObject& a) { return a.exact_x > left + 1120; }, [&] {
        each_selected(frames.list(kDemoList), [&](Sprite& a) { a.set_x(left + 1120); });
        move_whites_to_selected_actors(frames);
    });
    narrow(frames, kDemoList, [&](const FrameObject& a) { return value(a, kDemoId) == 7 && a.exact_x < left + 160; },
           [&] {
               each_selected(frames.list(kDemoList), [&](Sprite& a) { a.set_x(left + 160); });
               move_whites_to_selected_actors(frames);
           });
}

void show_isi_white_marker(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, 7), [&] { keep_isi_demo7_in_view(frames); });
    place_white_body_marker(frames);
}

bool orbit_in(const FrameObject& o, double from, double to) {
    // The right end is exclusive, so a decoration exactly at the limit is not counted in.
    return orbit_decoration(o) && o.exact_x >= from && o.exact_x < to;
}
void stop_orbit(Sprite& o) {
    set_value(o, kObject162RoadblockFixedOpen, 0);
    set_value(o, kObject162RoadblockSpeed, kRoadblockStops);
}

void stop_isi_orbits_in_view(Frames& frames) {
    const double left = reference_x(frames);
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (orbit_in(o, left, left + kViewWidth)) stop_orbit(o);
    });
}

void finish_isi_white_fight(Frames& frames) {
    call_show_achievement_notice(frames, "COLORING_AGENT");
    select_each_where(frames, kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockWhiteFight),
                      [](Sprite& box) { box.destroy(); });
    const double left = reference_x(frames);
    each_instance(frames, kObject162List, [&](Sprite& o) {
        // This catches those still fixed open that stop_isi_orbits_in_view did not, with 16 more
        // on each side for any that stand just outside the view.
        if (value(o, kObject162RoadblockFixedOpen) != 0 && orbit_in(o, left - 16, left + kViewWidth + 16)) stop_orbit(o);
    });
    select_where(frames, kHudItemList, value_equals(kHudItemKind, kPopInItem), [&] {
        // The flag says that a marker was found. end_isi_white_fight sets it to 0 before calling
        // this function, and the test below makes a new marker if it is still 0.
        set_global(frames, kGlobalCounter, 1);
        SelectionScope whites(frames.selection_stack, frames.list(kWhiteList));
        frames.list(kWhiteList).select_all();
        each_selected_pair(frames.list(kHudItemList), frames.list(kWhiteList), [](Sprite& marker, Sprite& white) {
            set_value(marker, kWhiteMarkerP, -30);
            marker.move_behind(white);
        });
    });
    if (global(frames, kGlobalCounter) == 0) {
        Sprite* marker = place_white_body_marker(frames);
        // A marker made here gets the same -30 that an existing one gets above, so both ways end
        // alike.
        if (marker != nullptr) set_value(*marker, kWhiteMarkerP, -30);
    }
    give_actor_talk(frames, kHubScientistActor, kScientistMovedTalk);
    select_where(frames, kDemoList, value_equals(kDemoId, kScientistActor8),
                 [&] { call_give_actor_talk(frames, kScientistHubTalk); });
}

void end_isi_white_fight(Frames& frames) {
    progress(frames).set_text(kParty, "2");
    const Sprite& player = player_controller(frames);
    // The slots are put at half the sprite's height off the controller's y, which is the middle of
    // a sprite whose y is at its feet.
    call_update_stack_slots(frames, player.exact_x,
                            static_cast<float>(player.exact_y) - player.get_scaled_height() / 2.0f, 10);
    // This has to come before finish_isi_white_fight, which reads the global as its flag for a
    // marker that was found.
    set_global(frames, kGlobalCounter, 0);
    progress(frames).set(kObjective, kObjectiveWhiteBeaten);
    each_instance(frames, kWhiteList, [](Sprite& w) { w.move_to_back(); });
    progress(frames).insert(kIsiDoor, 1);
    progress(frames).insert(kIsiDoorFlag, 1);
    set_value(reference_object(frames), kReferenceHealth, 100);
    finish_isi_white_fight(frames);
}

// The boss bar's items show the White's body (paired in selection order),
// and her marker follows her.
void keep_isi_white_bar(Frames& frames) {
    select_where(frames, kHudItemList, [](const Sprite& i) { return in_range(value(i, kHudItemKind), 7, 10); }, [&] {
        select_where(frames, kNpcList, value_equals(kNpcType, kWhiteBody), [&] {
            each_selected_pair(frames.list(kHudItemList), frames.list(kNpcList), [](Sprite& item, Sprite& body) {
                set_value(item, kBossBarHealth, value(body, kNpcHealth));
                set_value(item, kBossBarMaxHealth, value(body, kNpcMaxHealth));
            });
        });
    });
    select_where(frames, kHudItemList, value_equals(kHudItemKind, kPopInItem), [&] {
        SelectionScope whites(frames.selection_stack, frames.list(kWhiteList));
        frames.list(kWhiteList).select_all();
        each_selected_pair(frames.list(kHudItemList), frames.list(kWhiteList),
                           [](Sprite& marker, Sprite& white) { marker.set_position(white.exact_x, white.exact_y - 8); });
    });
}

}  // namespace story_isi_cpp

void run_isi_white_confrontation(Frames& frames) {
    using namespace story_isi_cpp;
    const Sprite& player = player_controller(frames);
    // The player must be inside the middle screen, with an x beyond 1280 and a y strictly between
    // 720 and 1440, so passing above or below it does not count as the arrival.
    if (isi_step(frames) < kArrivedAtHub && player.exact_x > kViewWidth && player.exact_y > 720 && player.exact_y < 1440) {
        arrive_at_isi_hub(frames);
    }
    // Room 20 leaves 24 behind. The scripts are loaded before the reset, which starts the cutscene
    // at its end.
    if (isi_step(frames) == kShootingBegan) {
        call_load_scene_scripts_2(frames, "isiwhite8", "isiwhite9");
        reset_isi_white_stage(frames);
    }
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (orbit_decoration(o) && in_range(o.exact_x, kViewWidth, 2 * kViewWidth)) o.force_frame(11);
    });
    // The cues are read after the reset, which clears the working store, so cues left over from
    // before it are not acted on below.
    const Store w = working(frames);
    if (w.has(kWhiteCue2)) {
        w.remove(kWhiteCue2);
        set_string(player_sprite(frames), kRobinStrInteract, "121,roadblock");
    }
    if (w.has(kWhiteCue)) {
        w.remove(kWhiteCue);
        call_show_boss_bar(frames, 0, 1);
        set_flag(frames, LevelFlag::kWhiteEncounter, true);
        start_isi_white_fight(frames);
    }
    // The cue keys are shared between the rooms and differ in use: here and in room 28 this one is
    // a request that is removed when served, while in room 20 its number is the shooting's clock.
    if (w.has(kWhiteCue3)) {
        w.remove(kWhiteCue3);
        show_isi_white_marker(frames);
    }
    if (w.has(kWhiteCue4)) {
        w.remove(kWhiteCue4);
        stop_isi_orbits_in_view(frames);
    }
    if (w.has(kWhiteCue5)) {
        w.remove(kWhiteCue5);
        end_isi_white_fight(frames);
    }
    keep_isi_white_bar(frames);
}

void run_isi_room14(Frames& frames) {
    using namespace story_isi_cpp;
    // This stands above the confrontation, so on the tick that sets step 25 neither the way out
    // nor the new scientist is dealt with yet.
    if (isi_step(frames) >= kStageReset) leave_isi_room14(frames);
    run_isi_white_confrontation(frames);
    // The step is read again here, so if the confrontation has just set 25 the ordinary talks are
    // left out on that tick as well.
    if (isi_step(frames) < kStageReset && room_entry(frames)) run_isi_room14_talks(frames);
}

void run_isi_room20(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    const Store w = working(frames);
    if (isi_step(frames) < kPassedRoom20 && player_y(frames) > kRoom20LowerY) p.set(kIsi, kPassedRoom20);
    // What is left of room 27's scroll is cleared here: that scroll value and the crash mark would
    // otherwise still be set on the next visit there.
    if (w.has(kScrolling)) {
        w.remove(kKnock2);
        w.remove(kScrolling);
    }
    if (room_entry(frames) && isi_step(frames) == kRoom27Scene) {
        call_load_scene_scripts_2(frames, "isiwhite6", "isiwhite7");
        // Step 23 is set before the stage is run below, so the stage's first pass comes on the
        // entry tick itself.
        p.set(kIsi, kRoom20Scene);
        place_isi_room20_entry(frames);
    }
    if (isi_step(frames) == kRoom20Scene) run_isi_room20_stage(frames);
    if (w.has(kWhiteCue3) && !game_paused(frames)) run_isi_white_shooting(frames);
    count_down_isi_blocks(frames, update_isi_blocks);
    // The cue lives for one pass over the blocks. It is removed whether or not there was a block
    // to take it, so an early cue does not wait for a later row.
    w.remove(kWhiteCue5);
}

void run_isi_room25(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    if (!p.has(kIsiKey1) && player_x(frames) > 5970) take_isi_key1(frames);
    if (p.number(kIsiKey1) == kKey1Taken && player_x(frames) < 3676) {
        p.set(kIsiKey1, kKey1Tremor);
        start_tremor(frames);
    }
    if (p.number(kIsiKey1) == kKey1Tremor && player_x(frames) < 1650) start_isi_key1_walk(frames);
    // The clock runs only from 1 up to 200, so a fight that has not begun or is won costs nothing
    // here.
    if (p.number(kIsiFight1) >= 1 && p.number(kIsiFight1) < kFight1Won) {
        set_global(frames, kGlobalCounter, 0);
        run_isi_gate_fight1(frames);
    }
}

void run_isi_room27(Frames& frames) {
    using namespace story_isi_cpp;
    const Store p = progress(frames);
    const Store w = working(frames);
    if (isi_step(frames) == kLateVisit) drift_isi_room27_late(frames);
    // The first fight must be won, and the player's y less than 578, before the gates close.
    if (p.number(kIsiFight1) == kFight1Won && player_y(frames) < kGatesCloseBelowY) close_isi_gates(frames);
    each_instance(frames, kObject162List, [](Sprite& block) {
        const double target = value(block, kObject162GateTargetX);
        if (value(block, kObject162Kind) == kKindGateBlock && target != 0) {
            // The block covers part of the remaining way on each tick. With a frame_delta of 1/60
            // that is a quarter: from 1280 toward 1472 it first moves 48, to 1328.
            block.set_x(block.exact_x + (target - block.exact_x) * frame_delta * 15);
        }
    });
    if (p.number(kIsiFight1) >= kFight2Running && p.number(kIsiFight1) < kGateFight2.won) {
        // run_gate_clock only raises this flag, so it has to be cleared on each tick before the
        // call.
        set_global(frames, kGlobalCounter, 0);
        run_isi_gate_fight2(frames);
    }
    if (room_entry(frames) && isi_step(frames) == kWalkedBack) {
        call_load_scene_scripts_1(frames, "isiwhite5");
        // Step 22 also turns on the barricade updates below, on this same tick.
        p.set(kIsi, kRoom27Scene);
        place_isi_room27_entry(frames);
    }
    // Once the stage has been reset the barricades are of no more use; each goes together with the
    // body linked by its id.
    if (isi_step(frames) >= kStageReset) {
        each_instance(frames, kObject167List,
                      [&](Sprite& b) { destroy_creature_with_body(frames, b, kHostId); });
    }
    push_player_before_barricade(frames);
    if (w.has(kWhiteCue)) start_isi_room27_white(frames);
    if (w.has(kWhiteCue2)) {
        w.remove(kWhiteCue2);
        // The scroll starts 192 to the left of the player. With the player at x 3000 the goal is
        // 2808, and the view is drawn toward it from this tick on.
        w.insert(kScrolling, player_x(frames) - kScrollLead);
    }
    if (w.has(kScrolling) && !game_paused(frames)) scroll_isi_room27(frames);
    if (isi_step(frames) >= kRoom27Scene) {
        each_instance(frames, kObject167List, [&](Sprite& b) { update_isi_barricade(frames, b); });
    }
    // This stands after the updates, which insert the request, so a knock takes effect on the tick
    // it happens.
    if (w.has(kKnock)) {
        w.remove(kKnock);
        knock_isi_barricades(frames);
    }
    // The speed is set again on each tick while the mark is there, so it also replaces the knock
    // speed set just above.
    if (w.has(kKnock2)) each_instance(frames, kObject167List, [](Sprite& b) { set_value(b, kBarricadeMotion, kDriftSpeed); });
    end_barricades_at_left(frames);
    if (white_markers_exist(frames)) clamp_isi_markers(frames);
}

void run_isi_room28(Frames& frames) {
    using namespace story_isi_cpp;
    const Store w = working(frames);
    if (room_entry(frames) && isi_step(frames) == kBossRoomLeft) start_isi_room28_scene(frames);
    if (w.has(kWhiteCue)) {
        // The row starts at x 3650 with a wait of 4. Both globals are used up by the row, so they
        // are set anew for each one.
        set_global(frames, kGlobalCounter, 3650);
        set_global(frames, kGlobalScratch3, kBlockCountdownStep);
        spawn_isi_block_row28(frames);
    }
    if (w.has(kWhiteCue2)) {
        w.remove(kWhiteCue2);
        destroy_hud_objects_d50(frames);
    }
    if (w.has(kWhiteCue3)) {
        w.remove(kWhiteCue3);
        request_room_transition(frames, "99,isi,27+,1,1");
    }
    // In this room the blocks only rise. The update passed here is the growth alone, without the
    // collapse that room 20 adds.
    count_down_isi_blocks(frames, grow_isi_blocks28);
    if (player_x(frames) < 544 && isi_step(frames) == kRoom28Scene) {
        // Step 21 is what room 27 tests for on entry to start its own scene.
        progress(frames).set(kIsi, kWalkedBack);
        set_value(player_controller(frames), kMotherMultiX, 1);
        call_start_cutscene(frames, 2);
    }
}
