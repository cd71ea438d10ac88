// The village of area "blocky" (room 11): its story stages in "village17"
// (0 to 11), the actors and talk triggers whose part is over, and the
// soldiers' night raid of stages 10 and 11.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object258.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"
#include "runtime/text.h"

namespace blocky_village_cpp {

using namespace room_tests;
using namespace story_steps;

// The actors of the village.
constexpr double kTurkosaActor = 1;
constexpr double kPontusActor = 2;
constexpr double kPetraActor = 3;
constexpr double kTown3Actor = 51;
constexpr double kRaidSoldierA = 26;
constexpr double kRaidSoldierB = 27;

// Mechina's second talk.
constexpr double kMechinaTalkEvent = 3995;
constexpr double kMechinaSecondTalk = 500;
constexpr int kMechinaTalkX = 3328;
constexpr int kMechinaTalkY = 544;
constexpr const char* kMechinaTalk = "5,4003,0,0,Mechina,100,2";

// The gate that bars the village's east until stage 10.
constexpr double kGateOpenStage = 10;
constexpr double kGateBlockX = 2688;
constexpr double kGateBlockY = 480;
constexpr int kGateBlockSize = 64;
constexpr double kGateTileX = 2720;
constexpr double kGateTileY = 512;
constexpr int kGateTileFrame = 43;

// Pontus's talk triggers hang below the first screen.
constexpr int kPontusTriggersBelowY = 720;
constexpr const char* kPontusSpeaker = "Pontus";

// Stage 0 to 1: the player reaches the gate.
constexpr double kGateX = 926;
constexpr double kGateY = 1000;
constexpr double kGateObjective = 1727;
// Stage 2 to 3: back west past the square.
constexpr double kSquareX = 1400;
constexpr double kSquareWalkTo = 1406;
constexpr double kSquareObjective = 1728;

// Stage 5 to 6: the night falls over the square.
constexpr double kNightX = 1400;
constexpr double kNightY = 1408;
constexpr int kOverlayFrame = 23;
constexpr double kNightCameraX = 1328;
constexpr double kNightCameraY = 1056;

// Stages 10 and 11: the raid.
constexpr double kRaidStage = 10;
constexpr double kRaidRunningStage = 11;
constexpr const char* kRaidAutoplay = "mina,3,1";
constexpr double kRaidThud = 8;
constexpr double kRaidThudRatio = 1.5;
constexpr double kRaidStartX = 2576;
constexpr double kRaidStartY = 1137;
constexpr double kRaidFall = -650;

// The escape from the raid: the climb, the jump-off, where the bubbles hang.
constexpr double kClimbX = 2552;
constexpr double kClimbY = 676;
constexpr double kEscapeTo = 2700;
constexpr int kClimbDustFrame = 25;
constexpr double kClimbSound = 42;
constexpr double kClimbSoundRatio = 1.4;
constexpr double kClimbSoundDb = 3;
constexpr double kBubbleDx = -242;
constexpr double kBubbleDy = -210;
constexpr double kRaidLinesFirst = 211;
constexpr double kRaidLinesLast = 218;
constexpr double kRaidLinesCloseY = 704;

// Robin's and Petra's sad scenes.
constexpr double kSadRobinLeft = 1032;
constexpr double kSadRobinRight = 1602;
constexpr double kSadRobinY = 560;
constexpr double kSadRobinWalkTo = 1380;
constexpr double kSadPetraX = 3488;
constexpr double kSadPetraY = 888;
constexpr double kSadPetraWalkTo = 3524;
constexpr double kSadPetraObjective = 1741;
constexpr double kPetraOutSeen = 2;

// The actor seated once "town3" is reached.
constexpr double kSitAnimSpeed = 13;
constexpr double kSitFrom = 4;
constexpr double kSitTo = 5;

// The scene script by name, and its first cutscene.
void play_scene(Frames& frames, const char* script) {
    call_load_scene_scripts_1(frames, script);
    call_start_cutscene(frames, 1);
}

// x and y act as the block's top left corner: the gate's block at (2688, 480) with size 64 has its
// middle at (2720, 512), which is where the gate's tile is placed.
Sprite& make_block(Frames& frames, double x, double y, int width, int height) {
    Sprite& block = spawn_at(frames, create_object_89, x, y, kLayerCollisions);
    block.set_width(width);
    block.set_height(height);
    return block;
}

// From stage 10 on nothing is placed and the way is open. The caller runs this on room entry only;
// on every tick the blocks would pile up.
void place_village_gate_objects(Frames& frames) {
    if (story_stage(frames) >= kGateOpenStage) return;
    make_block(frames, kGateBlockX, kGateBlockY, kGateBlockSize, kGateBlockSize);
    Sprite& tile = spawn_at(frames, create_object_219, kGateTileX, kGateTileY, kLayerCollisions);
    tile.force_frame(kGateTileFrame);
}

void remove_pontus_talk_triggers(Frames& frames) {
    each_instance(frames, kMarkerList, [](Sprite& trigger) {
        if (trigger.get_y() > kPontusTriggersBelowY &&
            get_token_default(string(trigger, kMarkerStrCommand), 5) == kPontusSpeaker) {
            trigger.destroy();
        }
    });
}

// The actors of that id told to go, with their talk triggers.
void remove_actors(Frames& frames, double id) {
    // The actors are only flagged here, not destroyed. The talk triggers have to go inside the
    // callback, because destroy_talk_triggers_of_actors pairs triggers with the actors selected at
    // that moment.
    narrow(frames, kDemoList, value_equals(kDemoId, id), [&] {
        each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
        destroy_talk_triggers_of_actors(frames);
    });
}

// Runs on room entry, after the counter is zeroed. The three keys together set the counter to 1,
// which counts as all met. The Turkosa actor then goes from stage 1 on. The Petra actor stays at
// stage 3, and at stages 0 to 2 if all are met; otherwise it goes.
void update_village_actor_triggers(Frames& frames) {
    Store keys = progress(frames);
    if (keys.number(kPetra) == 3.0 && keys.has(kChemico) && keys.has(kTurkosa)) set_global(frames, kGlobalCounter, 1);
    const bool all_met = global(frames, kGlobalCounter) == 1.0;
    if (all_met && story_stage(frames) >= 1) remove_actors(frames, kTurkosaActor);
    // Stage 2 is set after run_village has tested for the square, so the walk there can begin on
    // the next tick at the earliest.
    if (all_met && story_stage(frames) == 1) keys.set(kVillage17, 2);
    if (!all_met && story_stage(frames) != 3) remove_actors(frames, kPetraActor);
    if (story_stage(frames) >= 4) remove_actors(frames, kPetraActor);
}

// Called on an entry at stage 5. Moving to 6 at once keeps the next entry from staging the night
// again. Player, camera and scene clock are all set here, so the scene starts from the same state
// wherever the player came in.
void fall_into_the_night(Frames& frames) {
    progress(frames).set(kVillage17, 6);
    call_routine(frames, kFreezePlayer);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, kNightX);
    set_value(player, kMotherY, kNightY);
    set_value(player, kMotherDirection, -1);
    set_value(player, kMotherCutscene, 1);
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, 3);
    set_value(reference, kReferenceSceneClock, 0);
    Sprite& overlay = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    tint_with(overlay, Color{0, 0, 0, 255});
    set_value(overlay, kEffectsType, kBlackOverlayType);
    overlay.force_frame(kOverlayFrame);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    place_camera(frames, kNightCameraX, kNightCameraY);
}

void put_player_behind_object258(Frames& frames) {
    const Sprite& player = player_controller(frames);
    FrameObject* cover = first_instance_where<FrameObject>(frames, kObject258List,
                                                          [&](const FrameObject& o) { return player.overlaps(o); });
    if (cover != nullptr) player_sprite(frames).move_behind(*cover);
}

// Called on an entry at stage 10. The stage is raised to 11 first, so stage_village_raid and
// run_village_raid_escape, which run_village calls afterwards on the same tick, already find the
// raid running. They also test the kMotherCutscene value of 1 that is set here.
void start_the_raid(Frames& frames) {
    progress(frames).set(kVillage17, kRaidRunningStage);
    call_routine(frames, kFreezePlayer);
    call_play_sound(frames, kRaidThud, kRaidThudRatio, player_pixel_x(frames), 0);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, kRaidStartX);
    set_value(player, kMotherY, kRaidStartY);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherCutscene, 1);
    set_value(player, kMotherSpeed2, kRaidFall);
    set_value(player, kMotherLockJump, 1);
    set_value(player, kMotherAir, 1);
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceRoomScene, 4);
    set_value(reference, kReferenceSceneClock, 0);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    place_camera(frames, kRaidStartX, kRaidStartY);
    put_player_behind_object258(frames);
}

// x and y are the top left corner, as in make_block. The three raid blocks form a pit open at the
// top: walls from x 2432 to 2496 and from 2816 to 2880, and a floor from y 1040 to 1104. The left
// wall starts at y 736, lower than the right one at 592.
struct Block {
    double x;
    double y;
    int width;
    int height;
};
// The walls that keep the player on the raid's escape route.
constexpr Block kRaidBlocks[] = {{2432, 736, 64, 368}, {2816, 592, 64, 512}, {2432, 1040, 448, 64}};

void stage_village_raid(Frames& frames) {
    Sprite& cover = spawn_at(frames, create_object_258, 3188, 352, kLayerBack);
    cover.force_frame(6);
    cover.set_width(2 * cover.get_image_width());
    cover.set_height(2 * cover.get_image_height());
    Sprite& prop = spawn_at(frames, create_object_162, 3584, 544, kLayerBack);
    prop.force_frame(15);
    set_value(prop, kObject162Kind, 10);
    // On the tick that starts the raid, start_the_raid has already set kMotherCutscene to 1, so
    // the walls are left out here. An entry at stage 11 with no cutscene puts them up at once.
    if (value(player_controller(frames), kMotherCutscene) != 1.0 && story_stage(frames) == kRaidRunningStage) {
        for (const Block& b : kRaidBlocks) make_block(frames, b.x, b.y, b.width, b.height);
    }
    const ActorPair first = place_actor_pair(frames, create_N_Soldier, 2736, 1312, kRaidSoldierB);
    first.sprite.force_frame(3);
    first.sprite.resume_animation();
    set_value(first.actor, kDemoDirection, -1);
    set_string(first.actor, kDemoStrAnimation, "Default");
    const ActorPair second = place_actor_pair(frames, create_N_Soldier, 2656, 1312, kRaidSoldierA);
    set_string(second.actor, kDemoStrAnimation, "Default");
    close_all_bubbles(frames);
    Sprite& mirrored = spawn_at(frames, create_N_Soldier, 2192, 544, kLayerSprites);
    mirrored.set_width(-mirrored.get_scaled_width());
    mirrored.force_frame(3);
    mirrored.resume_animation();
    spawn_at(frames, create_N_Soldier, 2096, 544, kLayerSprites);
}

// The raid's speakers keep their bubbles above their heads: the actor
// whose id a bubble names, paired by place in the two lists.
void keep_raid_bubbles_over_speakers(Frames& frames) {
    // Each actor is compared with one bubble, counting round the bubbles: with 2 bubbles, actors 0
    // to 4 meet bubbles 1, 2, 1, 2, 1. i grows for dropped actors too, so it is the actor's place
    // in the list and not among those kept.
    ObjectList& texts = frames.list(kTextList);
    ObjectList& actors = frames.list(kDemoList);
    SelectionScope scope(frames.selection_stack, actors);
    const int text_count = texts.instance_count();
    int i = 0;
    for (SelectionIterator it(actors); !it.done(); it.advance(), ++i) {
        const FrameObject* text = text_count > 0 ? texts.instance(i % text_count + 1) : texts.default_instance();
        if (text == nullptr || value(*it.current(), kDemoId) != value(*text, kTextSpeaker)) it.unlink_current();
    }
    // Leaving when no actor is selected also covers get_nth_selected below, which needs one to
    // return. During the cutscene this function leaves the bubbles where they are.
    if (!actors.has_selection() || value(player_controller(frames), kMotherCutscene) == 1.0) return;
    const Sprite& reference = reference_object(frames);
    int k = 0;
    each_instance(frames, kTextList, [&](Sprite& bubble) {
        const FrameObject& speaker = *actors.get_nth_selected(k++);
        // A world place less the reference's gives a place in the view: speaker x 2736 with the
        // reference at 2400 gives 336, and the offset of -242 puts the bubble at 94.
        set_value(bubble, kTextViewX, speaker.get_x() - reference.get_x() + kBubbleDx);
        set_value(bubble, kTextViewY, speaker.get_y() - reference.get_y() + kBubbleDy);
    });
}

void run_village_raid_escape(Frames& frames) {
    Sprite& player = player_controller(frames);
    // The walk is not started again while it is under way, when kMotherMove1 equals kWalkTo, nor
    // at its end, where x 2700 is beyond 2552. As y grows downward, the height test asks that the
    // player has climbed to 676 or higher.
    if (value(player, kMotherMove1) != kWalkTo && player.get_x() <= kClimbX && player.get_y() <= kClimbY) {
        scripted_walk(frames, kEscapeTo);
        Sprite& dust = spawn_placed_mark(frames, player.get_x() + 6, player.get_y() - 96, kClimbDustFrame);
        set_value(dust, kEffectsVariable, 1);
        call_play_sound(frames, kClimbSound, kClimbSoundRatio, player.get_x() + 6, kClimbSoundDb);
    }
    // The exact comparison relies on the walk stopping the player right on 2700; kMotherStop alone
    // could also be set by a halt elsewhere.
    if (value(player, kMotherStop) != 0.0 && player.get_x() == kEscapeTo) {
        call_routine(frames, kReleasePlayer);
        set_value(player, kMotherCutscene, 0);
        set_value(player, kMotherDirection, -1);
    }
    keep_raid_bubbles_over_speakers(frames);
    const bool raid_line_open = first_instance_where(frames, kTextList, [](const Sprite& t) {
                                    return in_range(value(t, kTextLineId), kRaidLinesFirst, kRaidLinesLast);
                                }) != nullptr;
    if (raid_line_open && player.get_y() <= kRaidLinesCloseY) {
        call_routine(frames, kResetObject88StatesAll);
    }
}

void seat_town3_actor(Frames& frames) {
    each_actor(frames, kTown3Actor, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Sit");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimSpeed, kSitAnimSpeed);
        set_value(actor, kDemoAnimStart, kSitFrom);
        set_value(actor, kDemoAnimEnd, kSitTo);
    });
}

// The order within a tick carries the story: the stage is read again at each test, so a stage set
// by one step is seen by later ones in the same tick. Steps under entry belong to the arrival in
// the room; the others are tested on every tick.
void run_village(Frames& frames) {
    Store keys = progress(frames);
    const bool entry = room_entry(frames);
    // The demo build ends here and goes back to the title; the rest of the
    // group still runs in this tick.
    if (entry && global(frames, kGlobalBuildSwitch) == kDemoBuild) {
        return_to_title_menu(frames);
    }
    // The event is turned into a stored value, so the trigger keeps its new talk after the event
    // number has changed.
    if (global(frames, kGlobalDialogueEvent) == kMechinaTalkEvent) keys.set(kMechina, kMechinaSecondTalk);
    if (keys.number(kMechina) == kMechinaSecondTalk) {
        each_instance(frames, kMarkerList, [](Sprite& trigger) {
            if (trigger.get_x() == kMechinaTalkX && trigger.get_y() == kMechinaTalkY) {
                set_string(trigger, kMarkerStrCommand, kMechinaTalk);
            }
        });
    }
    Store w = working(frames);
    if (w.has(kCheckpointRequest)) {
        w.remove(kCheckpointRequest);
        call_save_game_level(frames, -1);
        set_global(frames, kGlobalSaveSlot, -1);
    }
    // A new game plus is given kChemico, one of the three keys that make the actors count as all
    // met.
    if (entry && keys.has(kPlayingNewGamePlus) && !keys.has(kChemico)) {
        keys.insert(kChemico, 1);
        keys.insert(kFirstWorkbench, 0);
    }
    if (entry) place_village_gate_objects(frames);
    // Runs on every tick, so it relies on insert leaving a present key alone: it begins the stage
    // at 0 and must not pull it back.
    keys.insert(kVillage17, 0);
    each_actor(frames, kTurkosaActor, [&](Sprite& actor) { face_player(frames, actor); });
    if (keys.number(kPetra) >= 1) {
        narrow(frames, kDemoList, value_equals(kDemoId, kPontusActor), [&] {
            each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
            remove_pontus_talk_triggers(frames);
        });
    }
    each_actor(frames, kPetraActor, [&](Sprite& actor) { face_player(frames, actor); });
    const Sprite& player = player_controller(frames);
    // The entry tick is left out, so a player who arrives already past the gate is caught on the
    // next tick at the earliest. Setting stage 1 closes the test, and the walk leads to x 926.
    if (!entry && story_stage(frames) == 0 && value(player, kMotherStop) == 0.0 && player.get_x() >= kGateX &&
        player.get_y() >= kGateY) {
        keys.set(kVillage17, 1);
        set_value(reference_object(frames), kReferenceRoomScene, 1);
        scripted_walk(frames, kGateX);
        keys.set(kObjective, kGateObjective);
        // kTurkosa counts by its presence, so 0 is enough for update_village_actor_triggers.
        keys.insert(kTurkosa, 0);
        set_flag(frames, LevelFlag::kRoomScenes, true);
    }
    // The counterpart of the gate: a player at x 1400 or less is walked to 1406, and stage 3 keeps
    // the test from firing again.
    if (story_stage(frames) == 2 && player.get_x() <= kSquareX) {
        keys.set(kVillage17, 3);
        keys.set(kObjective, kSquareObjective);
        set_value(reference_object(frames), kReferenceRoomScene, 2);
        scripted_walk(frames, kSquareWalkTo);
        set_flag(frames, LevelFlag::kRoomScenes, true);
    }
    if (entry) {
        // The update writes nothing but 1, so without this reset a count left from before would
        // pass for all met.
        set_global(frames, kGlobalCounter, 0);
        update_village_actor_triggers(frames);
    }
    if (entry && story_stage(frames) == 5) fall_into_the_night(frames);
    // Worked out before start_the_raid changes 10 to 11, and it covers both stages, so the staging
    // below runs for the first entry and for a return.
    const bool raid = story_stage(frames) == kRaidStage || story_stage(frames) == kRaidRunningStage;
    if (entry && raid) set_string(reference_object(frames), kReferenceStrAutoplay, kRaidAutoplay);
    if (entry && story_stage(frames) == kRaidStage) start_the_raid(frames);
    if (entry && raid) stage_village_raid(frames);
    if (story_stage(frames) == kRaidRunningStage) run_village_raid_escape(frames);
    if (keys.has(kBlocky2) && !keys.has(kSadRobin) && player_pixel_x(frames) > kSadRobinLeft &&
        player_pixel_x(frames) < kSadRobinRight && player_pixel_y(frames) >= kSadRobinY) {
        keys.insert(kSadRobin, 0);
        play_scene(frames, "sad_robin");
        walk_player_to(frames, kSadRobinWalkTo);
    }
    // A value of 0 or 1 leaves the scene open and 2 marks it seen; the has test keeps a missing
    // key from counting as ready.
    if (keys.has(kPetraOut) && keys.number(kPetraOut) <= 1 && player_pixel_x(frames) > kSadPetraX &&
        player_pixel_y(frames) >= kSadPetraY) {
        call_routine(frames, kResetPlayerState);
        keys.set(kPetraOut, kPetraOutSeen);
        keys.set(kObjective, kSadPetraObjective);
        play_scene(frames, "sad_petra");
        walk_player_to(frames, kSadPetraWalkTo);
    }
    if (entry && keys.has(kTown3)) seat_town3_actor(frames);
}

}  // namespace blocky_village_cpp

void run_blocky_village_room(Frames& frames) { blocky_village_cpp::run_village(frames); }

// Run on the current "Demo" selection: the i-th talk controller (from 0)
// stays when the actor id in its trigger's sixth token (a token that is no
// number reads 0) equals the id of the i-th selected actor, counting round
// the selection; those that stay are destroyed.
void destroy_talk_triggers_of_actors(Frames& frames) {
    ObjectList& triggers = frames.list(kMarkerList);
    const ObjectList& actors = frames.list(kDemoList);
    SelectionScope scope(frames.selection_stack, triggers);
    int i = 0;
    // With actors 3 and 1 selected, triggers 0, 1 and 2 are held against 3, 1 and 3. A trigger
    // that names a selected actor at another place in the round therefore stays in the room.
    for (SelectionIterator it(triggers); !it.done(); it.advance(), ++i) {
        const FrameObject* actor = actors.get_nth_selected(i);
        const double id = string_to_int(get_token_default(string(*it.current(), kMarkerStrCommand), 6));
        // With no actor selected every trigger is dropped here, and nothing is destroyed.
        if (actor == nullptr || id != value(*actor, kDemoId)) it.unlink_current();
    }
    each_selected(triggers, [](Sprite& trigger) { trigger.destroy(); });
}
