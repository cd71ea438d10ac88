// The boss room "29+" of area "isi", where the Inti machine and the White
// are fought, and the room "30+" beside it, where the agents' scene sends
// the player back in: the order of the room's groups, their gates and the
// small steps between them.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"

namespace isi_boss_room_cpp {

using namespace room_tests;
using namespace story_steps;

// The area's story step ("isi") in these two rooms.
constexpr double kIntiStage = 15;
constexpr double kIntiFightRuns = 16;
constexpr double kAgentsScene = 17;
constexpr double kWhiteIntro = 18;
constexpr double kWhiteScene2 = 19;
constexpr double kMinaChoice = 25;
constexpr double kChoiceMade = 26;
constexpr double kLastVisit = 30;
constexpr double kMovedOn = 31;

// Where the player reaches the Inti stage, and where the walk of the
// fight's and of Mina's choice's scenes ends.
constexpr double kIntiStageX = 640;
constexpr double kSceneWalkTo = 960;
// The drum core's charge at which the fight starts.
constexpr double kDrumFull = 100;
// The fight's talk controller: its kind and command, and where it stands;
// controllers at that x go once the White's second scene has started.
constexpr double kFightTalkX = 1280;
constexpr double kFightTalkY = 640;
constexpr double kFightTalkKind = 6;
constexpr const char* kFightTalkCommand = "0,0,0,0,0,0,0,0,0,50";
constexpr double kStaleTalkX = 1200;
// The room's roadblocks show as circle decorations at frame 11, but for
// those at the floor's height.
constexpr double kFloorY = 672;
constexpr int kDecorationFrame = 11;
// The White's phase timer runs with her actor, actor 2.
constexpr double kWhiteActor = 2;
// Mina's choice, once the player has come this far into the room.
constexpr double kChoiceX = 128;
constexpr double kObjectiveChoice = 1737;
constexpr const char* kChoiceNotice = "5,4,100,1";
constexpr int kMinaPicks = 3;

// Room "30+": below this y the player has come down into the agents'
// scene, which walks it to x 330.
constexpr double kAgentsSceneY = 720;
constexpr double kAgentsWalkTo = 330;
constexpr const char* kBackToBossRoom = "99,isi,29+,1,1";

bool after_entry(Frames& frames) { return global(frames, kGlobalRoomStarted) > 0; }

void start_white_intro(Frames& frames) {
    call_load_scene_scripts_2(frames, "isiwhite", "isiwhite2");
    progress(frames).set(kIsi, kWhiteIntro);
    start_isi_white_intro(frames);
}

void build_inti_machine(Frames& frames) { call_routine(frames, kStoryIsiRoutineB); }

void keep_dim_overlay(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch37, 0);
    keep_isi_boss_dim_overlay(frames);
}

void hold_camera_at_mid_height(Frames& frames) {
    set_value(camera(frames), kScrollForceY, static_cast<float>(global(frames, kGlobalPlayHeight)) * 0.5f);
    setup_isi_boss_room_walls(frames);
}

void show_circle_decorations(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (value(o, kObject162Kind) == kKindRoadblock && o.exact_y != kFloorY) o.force_frame(kDecorationFrame);
    });
}

void run_white_phase(Frames& frames) {
    working(frames).add(kWhiteCue2, sixtieths());
    select_where(frames, kDemoList, value_equals(kDemoId, kWhiteActor), [&] { run_isi_white_phase_timer(frames); });
}

// The White's sprites stand on her hit bodies (the i-th sprite on the i-th
// selected body, round the selection) in full colour.
void carry_white_sprites(Frames& frames) {
    select_where(frames, kNpcList, value_equals(kNpcType, kWhiteHitBody), [&] {
        const ObjectList& bodies = frames.list(kNpcList);
        ObjectList& whites = frames.list(kWhiteList);
        for (int i = 0; i < whites.instance_count(); ++i) {
            const FrameObject& body = *bodies.get_nth_selected(i);
            whites.instance(i + 1)->set_position(round_half_up(value(body, kNpcX)), round_half_up(value(body, kNpcY)));
        }
        each_instance<FrameObject>(frames, kWhiteList, [](FrameObject& white) { tint_with(white, Color::white()); });
        track_isi_white_npc(frames);
    });
}

void reach_inti_stage(Frames& frames) {
    call_count_table_rows(frames, kIsiKeyItem);
    advance_isi_to_inti(frames);
}

void start_inti_fight(Frames& frames) {
    progress(frames).set(kIsi, kIntiFightRuns);
    walk_player_to(frames, kSceneWalkTo);
    call_start_cutscene_all_object69(frames, 2);
    set_flag(frames, LevelFlag::kIntiFight, true);
    Sprite& talk = spawn_at(frames, create_object_235, kFightTalkX, kFightTalkY, kLayerSprites);
    set_value(talk, kMarkerKind, kFightTalkKind);
    set_string(talk, kMarkerStrCommand, kFightTalkCommand);
    raise_isi_button_blocks(frames);
}

// The drum core beaten full while the machine is armed starts the fight.
void start_inti_fight_at_full_drum(Frames& frames) {
    select_where(
        frames, kPartList,
        [](const Sprite& part) {
            return value(part, kPartKind) == kIntiDrum && value(part, kIntiDrumArmed) == 1 &&
                   value(part, kIntiDrumCharge) >= kDrumFull;
        },
        [&] {
            if (isi_step(frames) == kIntiStage) start_inti_fight(frames);
        });
}

void remove_stale_talk_controllers(Frames& frames) {
    each_instance(frames, kMarkerList, [](Sprite& talk) {
        if (talk.exact_x == kStaleTalkX) talk.destroy();
    });
}

void start_mina_choice(Frames& frames) {
    Store p = progress(frames);
    p.set(kIsi, kChoiceMade);
    walk_player_to(frames, kSceneWalkTo);
    p.set(kObjective, kObjectiveChoice);
    p.insert(kIsiMinaChoices, random(kMinaPicks));
    set_string(input_helper(frames), kInputHelperStrItemCommand, kChoiceNotice);
    call_start_cutscene(frames, 1);
    clear_isi_gate_blocks(frames);
}

void move_town(Frames& frames) {
    Store w = working(frames);
    w.remove(kMoveTown);
    w.remove(kStopInti);
    run_isi_movetown(frames);
}

void move_town3(Frames& frames) {
    Store w = working(frames);
    w.remove(kMoveTown3);
    w.remove(kStopInti);
    each_instance(frames, kPartList, [](Sprite& part) { set_value(part, kPartAngle, 0); });
    each_instance(frames, kPartList, [](Sprite& part) { set_value(part, kIntiAngleTarget, 0); });
    run_isi_movetown3(frames);
}

void move_on(Frames& frames) {
    Store p = progress(frames);
    p.set(kIsi, kMovedOn);
    p.set_text(kParty, "");
    working(frames).remove(kMoveTown4);
}

constexpr RoomStep kBossSteps[] = {
    {room_entry, prepare_isi_boss_room_scenes},
    {[](Frames& f) { return room_entry(f) && isi_step(f) == kAgentsScene; }, start_white_intro},
    {room_entry, build_inti_machine},
    {[](Frames& f) { return after_entry(f) && progress(f).has(kIsiBoss) && isi_step(f) < kAgentsScene; },
     keep_dim_overlay},
    {[](Frames& f) { return room_entry(f) && progress(f).has(kIsiBoss); }, setup_isi_boss_entry},
    {[](Frames& f) { return !progress(f).has(kIsiBoss); }, hold_camera_at_mid_height},
    {every_tick, show_circle_decorations},
    {every_tick, run_isi_boss_triggers},
    {[](Frames& f) { return working(f).has(kWhiteCue); }, run_isi_white_timer},
    {[](Frames& f) {
         return working(f).number(kWhiteCue2) > 0 &&
                first_instance_where(f, kDemoList, value_equals(kDemoId, kWhiteActor)) != nullptr;
     },
     run_white_phase},
    {every_tick, carry_white_sprites},
    {[](Frames& f) { return isi_step(f) < kIntiStage && player_controller(f).exact_x >= kIntiStageX; }, reach_inti_stage},
    {every_tick, start_inti_fight_at_full_drum},
    {[](Frames& f) { return isi_step(f) >= kWhiteScene2; }, remove_stale_talk_controllers},
    {[](Frames& f) { return isi_step(f) == kWhiteIntro; }, start_isi_white_scene2},
    {[](Frames& f) { return isi_step(f) == kMinaChoice && player_controller(f).exact_x >= kChoiceX; }, start_mina_choice},
    {[](Frames& f) { return isi_step(f) == kLastVisit; }, run_isi_scene30},
    {[](Frames& f) { return working(f).has(kMoveTown); }, move_town},
    {[](Frames& f) { return working(f).has(kMoveTown3); }, move_town3},
    {[](Frames& f) { return working(f).has(kMoveTown4); }, move_on},
    {[](Frames& f) { return global(f, kGlobalPause) == 0; }, run_isi_inti_body},
};

void start_isi_agents_scene(Frames& frames) {
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    walk_player_to(frames, kAgentsWalkTo);
    Store p = progress(frames);
    p.set(kIsi, kAgentsScene);
    p.set_text(kParty, "");
    p.insert(kIsiMinaImpress, random(kMinaPicks));
    p.insert(kTrivialDoor, 1);
    call_start_cutscene(frames, 1);
}

void leave_for_boss_room(Frames& frames) {
    working(frames).remove(kEndut);
    request_room_transition(frames, kBackToBossRoom);
}

constexpr RoomStep kEndSteps[] = {
    {[](Frames& f) { return room_entry(f) && isi_step(f) < kAgentsScene; },
     [](Frames& f) { call_load_scene_scripts_1(f, "isiagents"); }},
    {[](Frames& f) { return isi_step(f) < kAgentsScene && player_controller(f).exact_y > kAgentsSceneY; },
     start_isi_agents_scene},
    {[](Frames& f) { return working(f).has(kEndut); }, leave_for_boss_room},
};

}  // namespace isi_boss_room_cpp

void run_story_isi_boss(Frames& frames) { room_tests::run_room_steps(frames, isi_boss_room_cpp::kBossSteps); }

void end_story_isi(Frames& frames) { room_tests::run_room_steps(frames, isi_boss_room_cpp::kEndSteps); }
