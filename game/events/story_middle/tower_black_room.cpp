// Room "22+" of area "tower", the black tower: the actors posed, the pass
// dialogue, the two roadblock doors 81354 and 81355 opened and closed by
// actor 6's walk, the two black tower scenes with the cues their scripts
// write, the player's reactions, the hidden tiles shown on cue, and the way
// out to room "18+".
#include <span>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/text.h"

namespace tower_black_room_cpp {

using namespace story_steps;

// "towerpassdialogue": the player went left of x 1920, the talk's line
// came, the player went up above y 1280, the black tower scene began.
constexpr double kPassStarted = 1;
// The stages are compared by order, so their numbers must keep rising: the doors open up to stage
// 1, close between 1 and 5, and are left to the scene cues from 5 on.
constexpr double kPassTalked = 2;
constexpr double kPassClimbed = 3;
constexpr double kPassSceneBegun = 5;
constexpr double kPassFromX = 1920;
constexpr double kPassAboveY = 1280;
// "blacktower" and "blacktower2": triggered, cutscene started, ended.
constexpr double kSceneTriggered = 1;
constexpr double kScenePlaying = 2;
constexpr double kSceneEnded = 3;
constexpr double kMapKeysGone = 99;

// The actors.
constexpr double kTurningActor = 1;
constexpr double kFirstPassActor = 2;
constexpr double kLastPassActor = 3;
constexpr double kSittingActor = 4;
constexpr double kDoorActor = 6;
constexpr double kFallingActor = 8;
constexpr double kWorryingActor = 10;
constexpr double kStandingActor = 11;
constexpr double kSilverActor = 13;

// The talk point that actor 6 carries while it stands, and the line that
// answers it; the seed's talk point and the line it leads to.
constexpr double kPassLine = 1517;
constexpr double kPassTalkDx = -60;
constexpr double kPassTalkDy = -210;
constexpr double kSeedTalkLine = 1521;
constexpr double kSeedNextLine = 1705;

// The doors: roadblocks whose text's first token is their id; actor 6
// opens one when it stands within 96 pixels left of it.
constexpr int kLeftDoor = 81354;
constexpr int kRightDoor = 81355;
constexpr double kDoorReach = 96;
constexpr int kDoorOpeningFrame = 13;
constexpr int kDoorOpenFrame = 11;
constexpr double kDoorClosing = -100;

// The area boxes that end the walks of the two scenes.
constexpr double kFirstSceneBox = 131;
constexpr double kFirstSceneBoxX = 1728;
constexpr double kSecondSceneBox = 132;
constexpr double kSecondSceneBoxX = 1760;
constexpr double kSceneBoxY = 1472;
constexpr double kSceneBoxSize = 64;
constexpr double kFirstSceneWalkTo = 1984;
constexpr double kSecondSceneWalkTo = 672;
// The first scene ends left of this x, with the view slid on.
constexpr double kFirstSceneEndX = 1696;
constexpr double kFirstSceneSlideX = 1120;

// The hidden tiles of tileset "6".
constexpr const char* kHiddenTileset = "6";
constexpr int kFirstHiddenFrame = 55;
constexpr int kLastHiddenFrame = 56;

// The player is held beside actor 13 after the second scene.
constexpr double kBesideSilverDx = -72;

// Silver's dash of the second scene, and where actor 13 then stands.
constexpr double kDashFromX = 1920;
constexpr double kDashFromY = 1902;
constexpr double kDashToX = 1278;
constexpr double kDashToY = 1900;
constexpr double kSilverStandY = 1952;
constexpr int kStillsFrame = 7;

// The scene effects: those of the scene (value "cutscene" 2), falling while
// their gravity is not 0, trailing a puff every 7 ticks and landing on Elro.
constexpr double kSceneEffect = 2;
constexpr double kPuffTicks = 7;
constexpr double kLandAboveElro = 6;
constexpr double kLandedSpeed = 100;
constexpr double kLandedDirection = 180;
// The text stops after "#MoveSpeed," on purpose: the caller appends the speed as the last value,
// and without it the list would end on a name.
constexpr const char* kPuff = "Animation,Smoke 1,Filter,255,Width*,0.35,Height*,0.35,#MoveDir,90,#MoveSpeed,";

// A pose: the actors of an id range, their animation, their last
// animation when given, and values.
struct Pose {
    // A single actor is given by writing the same id twice, as the poses of actors 1 and 4 do; two
    // different ids, as 2 and 3, pose a pair alike.
    double first_id;
    double last_id;
    const char* animation;
    // nullptr leaves the stored last animation as it is, while "" overwrites it with an empty
    // text.
    const char* animation_was;
    // The span does not own its values. The arrays given to it here are constants of the
    // namespace, so they outlive the pose.
    std::span<const ValueSetting> values;
};

// Goes through the whole actor list rather than the current selection. The animation name is
// written before the values, so the frame settings land on an actor that already carries its new
// name.
void pose(Frames& frames, const Pose& p) {
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (!in_range(value(actor, kDemoId), p.first_id, p.last_id)) return;
        set_string(actor, kDemoStrAnimation, p.animation);
        if (p.animation_was != nullptr) set_string(actor, kDemoStrAnimWas, p.animation_was);
        apply_values(actor, p.values);
    });
}

// Start, end and forced frame are all 5, which holds the actor on one frame instead of playing a
// range.
constexpr ValueSetting kTurn[] = {{kDemoNextAnim, 0}, {kDemoForceFrame, 5}, {kDemoAnimStart, 5}, {kDemoAnimEnd, 5}};
constexpr ValueSetting kSit[] = {{kDemoNextAnim, 0}, {kDemoAnimStart, 3}, {kDemoAnimEnd, 4}};
constexpr ValueSetting kStand[] = {{kDemoNextAnim, 0}, {kDemoAnimStart, 0}};
constexpr ValueSetting kFall[] = {{kDemoNextAnim, 0}, {kDemoForceFrame, 3}, {kDemoAnimStart, 6},
                                  {kDemoAnimEnd, 7},  {kDemoAnimSpeed, 9}};
constexpr ValueSetting kWorry[] = {{kDemoNextAnim, 0}, {kDemoAnimStart, 4}, {kDemoAnimEnd, 5}};
constexpr ValueSetting kStandRight[] = {{kDemoNextAnim, 0}, {kDemoAnimStart, 0}, {kDemoDirection, 1}};

// The door's id: its text's first token as an integer (0 for none).
int door_id(const Sprite& door) {
    static const std::string comma = ",";
    // Tokens are counted from 1, so a text starting "81354," gives 81354, which matches kLeftDoor.
    return string_to_int(get_token(string(door, kObject162StrData), 1, comma));
}
// The object list holds other kinds than roadblocks, such as keys and elevator cars, so this test
// must come before the text is read as a door id.
bool door(const Sprite& o) { return value(o, kObject162Kind) == kKindRoadblock; }
bool door_open(const Sprite& d) { return value(d, kObject162RoadblockFixedOpen) != 0; }

// Clearing the open flag is also what keeps the closing from being repeated: callers test
// door_open first, and on the next tick it is false.
void close_door(Sprite& d) {
    set_value(d, kObject162RoadblockFixedOpen, 0);
    set_value(d, kObject162RoadblockSpeed, kDoorClosing);
}

void pose_tower_black_demos(Frames& frames) {
    pose(frames, {kTurningActor, kTurningActor, "Turn", nullptr, kTurn});
    if (progress(frames).has(kBlackTower2Flag)) pose(frames, {kSittingActor, kSittingActor, "Sit Ache", nullptr, kSit});
}

void reset_tower_pass_demos(Frames& frames) {
    pose(frames, {kFirstPassActor, kLastPassActor, "Default", nullptr, kStand});
}

void seat_tower_pass_demos(Frames& frames) {
    pose(frames, {kSittingActor, kSittingActor, "Sit Ache", "Sit Ache2222", kSit});
    // The actor is marked through its destroy value, not destroyed on the spot.
    each_actor(frames, kDoorActor, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
}

// Opens a door at most once for as long as its working key stays. The key's value of 0 means
// nothing, since its presence alone is tested. A door that is already open gets neither the tag
// nor the key, and ids other than the two known ones are ignored.
void open_tower_black_door(Frames& frames, Sprite& d) {
    const int id = door_id(d);
    Store w = working(frames);
    if (id == kLeftDoor && !w.has(kDoor81354Opened) && !door_open(d)) {
        set_roadblock_tag(frames, "81354,roadblock");
        w.insert(kDoor81354Opened, 0);
    }
    if (id == kRightDoor && !w.has(kDoor81355Opened) && !door_open(d)) {
        set_roadblock_tag(frames, "81355,roadblock");
        w.insert(kDoor81355Opened, 0);
    }
}

// Runs for one door at a time. The opening comes first and the closing after it, but the two
// cannot meet in one call because they need different pass stages.
void run_tower_black_door(Frames& frames, Sprite& d) {
    if (d.get_frame() == kDoorOpeningFrame) d.force_frame(kDoorOpenFrame);
    const double pass = progress(frames).number(kTowerPassDialogue);
    const int x = d.get_x();
    const auto walking_up = [&](const Sprite& a) {
        // Both ends are exclusive: for a door at x 1000, an actor at 905 to 999 counts, and one at
        // 904 or 1000 does not.
        return value(a, kDemoId) == kDoorActor && a.get_x() > x - kDoorReach && a.get_x() < x;
    };
    // The empty body makes select_where a plain test for whether such an actor exists. The stage
    // is checked first, so the list is not searched once the talk has come.
    if (pass <= kPassStarted && select_where(frames, kDemoList, walking_up, [] {})) open_tower_black_door(frames, d);
    const int id = door_id(d);
    if (pass > kPassStarted && pass < kPassSceneBegun && (id == kLeftDoor || id == kRightDoor) && door_open(d)) {
        close_door(d);
    }
}

// Shared by the hiding on entry and the showing on cue, so both work on the same tiles. It ignores
// visibility, so a tile still matches after it has been hidden.
bool hidden_tile(const Sprite& tile) {
    return tile.is_animation(kHiddenTileset) && in_range(tile.get_frame(), kFirstHiddenFrame, kLastHiddenFrame);
}

void hide_tower_black_tiles(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (hidden_tile(tile)) tile.set_visible(false);
    });
}

void run_tower_robin_reacts(Frames& frames) {
    Store w = working(frames);
    // Taking the key away makes the reaction play once for one writing of the cue; left in place,
    // it would restart the animation on the next tick.
    if (w.has(kRobinReact1)) {
        w.remove(kRobinReact1);
        restart_animation(player_sprite(frames), "Make Point");
    }
    if (w.has(kRobinReact2)) {
        w.remove(kRobinReact2);
        call_spawn_effects(frames, "Collisions", player_x(frames), player_y(frames) - 112, "#Type,3,AnimFrame,25");
    }
}

// ---------------------------------------------------------------------------
// The cues of the two scenes.

int first_x(Frames& frames, int list) { return first_sprite(frames, list).get_x(); }

// A cue answered once: its key taken, then its step.
struct Cue {
    StoreKey key;
    // A plain function pointer: the answers are lambdas without captures, so the tables can be
    // constants. Whatever an answer needs must come through Frames.
    void (*answer)(Frames&);
};

constexpr Cue kFirstSceneCues[] = {
    {kDemo7Cue0,
     [](Frames& f) {
         // The division is done in float, as whole numbers would cut the rate down to 1. A draw of
         // 0 gives 1.25 and a draw of 200 gives 1.45.
         const float rate = static_cast<float>(random(201) + 1250) / 1000.0f;
         call_play_sound(f, 13, rate, first_x(f, kMinaList), -2);
         call_spawn_effects(f, "Sprites", 1756, 1898, "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,50,Back");
         shake_camera(f, 4);
     }},
    {kDemo8Cue0, [](Frames& f) { call_play_sound(f, 72, 1.85, first_x(f, kElroList), 0); }},
    {kDemo8Cue1, [](Frames& f) { call_play_sound(f, 13, 0.85, first_x(f, kElroList), 0); }},
    {kDemo4Cue0,
     [](Frames& f) {
         call_play_sound(f, 23, 1.85, first_x(f, kBlackList), 0);
         shake_camera(f, 5);
     }},
    {kToSender2,
     [](Frames& f) {
         each_instance(f, kObject162List, [](Sprite& d) {
             // The kind is tested before the id is parsed, and the open flag last, so a door that
             // is already shut is not given the closing speed again.
             if (door(d) && door_id(d) == kRightDoor && door_open(d)) close_door(d);
         });
     }},
    {kToSender3, [](Frames& f) { set_roadblock_tag(f, "81354,roadblock"); }},
    {kOpensDoors, [](Frames& f) { set_roadblock_tag(f, "81354,roadblock"); }},
};

// Cues waiting in the same tick are all answered, in table order, so the order of the entries
// matters when two arrive together.
void answer_cues(Frames& frames, std::span<const Cue> cues) {
    Store w = working(frames);
    for (const Cue& cue : cues) {
        if (!w.has(cue.key)) continue;
        // The key goes before the answer runs, so a key written again by the answer would survive
        // for the next tick.
        w.remove(cue.key);
        cue.answer(frames);
    }
}

bool scene_effect(const Sprite& e) { return value(e, kEffectsCutscene) == kSceneEffect; }

// On the selected falling effects.
void land_tower_scene_smoke(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    narrow(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsVariable) >= kPuffTicks; }, [&] {
        // Subtracting 7 instead of setting 0 keeps the remainder: a counter at 7.5 goes on from
        // 0.5, so the puffs do not drift.
        each_selected(effects, [](Sprite& e) { add_value(e, kEffectsVariable, -kPuffTicks); });
        // One puff is made at the first selected effect, even when several are due in the same
        // tick. The pointer is used unchecked, so this body must run with a selection that is not
        // empty.
        const Sprite& first = static_cast<const Sprite&>(*effects.first_selected());
        // Completes kPuff with its speed: a draw of 0 gives 50 and a draw of 50 gives 100.
        const std::string puff = kPuff + int_to_string(random(51) + 50);
        call_spawn_effects_all_effects(frames, "Back", first.get_image_point_x(0), first.get_image_point_y(0), puff);
    });
    ObjectList& elros = frames.list(kElroList);
    auto landed = paired_with(elros, [](const Sprite& e, const FrameObject& elro) {
        // Y grows downwards. With Elro at y 1900 an effect lands from 1894 on, and is then set to
        // exactly 1894 however far it fell past that.
        return e.get_y() >= elro.get_y() - kLandAboveElro;
    });
    narrow(frames, kEffectsList, landed, [&] {
        each_selected_pair(effects, elros, [](Sprite& e, Sprite& elro) { e.set_y(elro.get_y() - kLandAboveElro); });
        each_selected(effects, [](Sprite& e) {
            // Zero gravity takes the effect out of the falling branch, so it lands once. It also
            // lets the slowing loop in move_tower_scene_smoke take over, starting in this same
            // tick.
            set_value(e, kEffectsGravity, 0);
            set_value(e, kEffectsAngle, 0);
            e.set_angle(0);
            set_value(e, kEffectsMoveSpeed, kLandedSpeed);
            set_value(e, kEffectsMoveDir, kLandedDirection);
        });
        call_play_sound_all_effects(frames, 13, 1.85, effects.first_selected()->get_x(), -3);
    });
}

void move_tower_scene_smoke(Frames& frames) {
    narrow(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsGravity) != 0; }, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& e) { add_value(e, kEffectsVariable, sixtieths()); });
        land_tower_scene_smoke(frames);
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        // This loop goes over the full effects list, not the caller's selection, so the scene test
        // has to be repeated here.
        if (!scene_effect(e) || value(e, kEffectsGravity) != 0) return;
        const double speed = value(e, kEffectsMoveSpeed);
        // The speed loses a share of itself, twice the frame time: at 0.02 seconds, 100 becomes
        // 96, then 92.16. It fades out smoothly rather than stopping at once.
        set_value(e, kEffectsMoveSpeed, speed - speed * frame_delta * 2);
    });
}

void pose_tower_blacktower2_demos(Frames& frames) {
    pose(frames, {kFallingActor, kFallingActor, "Fall Over", "", kFall});
    pose(frames, {kWorryingActor, kWorryingActor, "Worry", "", kWorry});
    pose(frames, {kStandingActor, kStandingActor, "Default", nullptr, kStandRight});
}

constexpr Cue kSecondSceneCues[] = {
    {kDemo4Cue1,
     [](Frames& f) {
         call_play_sound(f, 23, 1.85, first_x(f, kBlackList), 0);
         shake_camera(f, 5);
         restart_animation(player_sprite(f), "Scared");
         pose_tower_blacktower2_demos(f);
     }},
    {kSilverHo,
     [](Frames& f) {
         set_value(player_controller(f), kMotherMultiX, 0);
         call_start_silver_dash(f, kDashFromX, kDashFromY, kDashToX, kDashToY, 0);
     }},
};

// Runs on each tick of stage 2. Setting stage 3 at the end stops it, so the view slide and the
// second box are set up once. That box is created here and not on entry, which keeps the second
// scene's trigger behind the first scene's end.
void run_tower_blacktower_scene(Frames& frames) {
    answer_cues(frames, kFirstSceneCues);
    select_where(frames, kEffectsList, scene_effect, [&] { move_tower_scene_smoke(frames); });
    if (player_x(frames) < kFirstSceneEndX) {
        progress(frames).set(kBlackTower, kSceneEnded);
        set_value(camera(frames), kScrollSlideX, kFirstSceneSlideX);
        call_create_object246(frames, kSecondSceneBox, kSecondSceneBoxX, kSceneBoxY, kSceneBoxSize, kSceneBoxSize);
    }
}

void run_tower_blacktower2_scene(Frames& frames) {
    answer_cues(frames, kSecondSceneCues);
    Store w = working(frames);
    // Both keys are needed, in whichever order they arrive: the script's cue and the x where the
    // dash ended.
    if (!w.has(kSilverHo2) || !w.has(kSilverDashDoneX)) return;
    select_where(frames, kDemoList, value_equals(kDemoId, kSilverActor), [&] {
        // Removed inside the selection, so with no actor 13 in the list the cue stays and the step
        // is tried again on the next tick.
        w.remove(kSilverHo2);
        set_value(player_controller(frames), kMotherMultiX, 0);
        const double x = double_to_int(w.number(kSilverDashDoneX));
        // The x comes from the dash's own record, while the y is the fixed 1952, not the 1900
        // passed as the dash's end.
        each_selected(frames.list(kDemoList), [&](Sprite& actor) { actor.set_position(x, kSilverStandY); });
        Sprite& robin = player_sprite(frames);
        robin.set_animation("Stills");
        robin.force_frame(kStillsFrame);
        progress(frames).set(kBlackTower2, kSceneEnded);
    });
}

void leave_tower_black_room(Frames& frames) {
    call_store_array_row(frames, 3, 1, 3, 39, 1856, 320, "tower", "3+", 51, 52);
    call_store_array_row(frames, 4, 1, 4, 39, 1856, 320, "tower", "18+", 51, 43);
    request_room_transition(frames, "99,tower,18+,1,1");
}

}  // namespace tower_black_room_cpp

// The order of the steps carries meaning: the pass stages are settled before the doors read them,
// each scene's start comes before its running step so both happen in one tick, and the hold beside
// actor 13 comes before the leave cue is taken.
void run_tower_black_room(Frames& frames) {
    using namespace tower_black_room_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && !p.has(kBlackTower2)) {
        p.set_text(kMapIcons, "");
        p.set(kTowerKeys, kMapKeysGone);
        pose_tower_black_demos(frames);
    }
    if (!p.has(kTowerPassDialogue) && player_x(frames) < kPassFromX) {
        call_routine(frames, kResetObject88StatesAll);
        // Storing the stage makes the has() test above fail from now on, so the reset happens
        // once.
        p.insert(kTowerPassDialogue, kPassStarted);
        reset_tower_pass_demos(frames);
    }
    // Tests the height alone, so a player who climbs without hearing the talk goes straight to
    // stage 3.
    if (p.number(kTowerPassDialogue) < kPassClimbed && player_y(frames) < kPassAboveY) {
        call_routine(frames, kResetObject88StatesAll);
        p.set(kTowerPassDialogue, kPassClimbed);
        seat_tower_pass_demos(frames);
    }
    select_where(
        frames, kDemoList,
        [](const Sprite& a) { return value(a, kDemoId) == kDoorActor && value(a, kDemoStopped) == 1; },
        [&] {
            const FrameObject& actor = *frames.list(kDemoList).first_selected();
            // The talk point is placed up and to the left of the actor: for one at 1500, 1400 it
            // stands at 1440, 1190.
            Sprite& talk = spawn_at(frames, create_object_88, actor.get_x() + kPassTalkDx,
                                    actor.get_y() + kPassTalkDy, kLayerText);
            set_value(talk, kTextLineId, kPassLine);
            set_value(talk, kTextForceScroll, 1);
        });
    if (global(frames, kGlobalDialogueEvent) == kPassLine) p.set(kTowerPassDialogue, kPassTalked);
    select_where(frames, kObject162List, door, [&] {
        each_selected_counted(frames, frames.list(kObject162List), [&](Sprite& d) { run_tower_black_door(frames, d); });
    });
    if (room_entry(frames) && !p.has(kBlackTower)) {
        call_load_scene_scripts_2(frames, "tower_black", "tower_black2");
        call_create_object246(frames, kFirstSceneBox, kFirstSceneBoxX, kSceneBoxY, kSceneBoxSize, kSceneBoxSize);
        hide_tower_black_tiles(frames);
    }
    if (p.number(kBlackTower) == kSceneTriggered) {
        // Moving to stage 2 at once keeps the start from running again. The trigger value 1 is not
        // written in this room's code, but comes from elsewhere.
        p.set(kBlackTower, kScenePlaying);
        walk_player_to(frames, kFirstSceneWalkTo);
        // Stage 5 ends the pass logic of the doors, so from the next tick actor 6's rules no
        // longer open or close them against the scene's cues.
        p.set(kTowerPassDialogue, kPassSceneBegun);
        p.set_text(kParty, "2");
        p.remove(kTheaterPlaying);
        call_start_cutscene_with_option(frames, 1, 0);
        each_instance(frames, kSolidBlockList, [](Sprite& box) {
            if (value(box, kSolidBlockTag) == kFirstSceneBox) box.destroy();
        });
    }
    if (p.has(kTowerPrisonSeeds)) {
        each_instance(frames, kTextList, [](Sprite& talk) {
            if (value(talk, kTextLineId) == kSeedTalkLine) set_value(talk, kTextNextLine, kSeedNextLine);
        });
    } else {
        run_tower_robin_reacts(frames);
    }
    // Kept out of the cue tables because those are read only while their scene plays; this one is
    // answered at whatever stage the scenes are.
    if (w.has(kToSender)) {
        w.remove(kToSender);
        set_roadblock_tag(frames, "81355,roadblock");
    }
    if (p.number(kBlackTower) == kScenePlaying) run_tower_blacktower_scene(frames);
    if (p.number(kBlackTower2) == kSceneTriggered) {
        p.set(kBlackTower2, kScenePlaying);
        walk_player_to(frames, kSecondSceneWalkTo);
        p.set_text(kParty, "");
        call_start_cutscene_with_option(frames, 2, 0);
    }
    if (p.number(kBlackTower2) == kScenePlaying) run_tower_blacktower2_scene(frames);
    // Repeated on each tick from the end of the second scene, so the player cannot walk off. With
    // actor 13 at x 1278 the player is held at 1206. The hold is skipped on the tick the leave cue
    // is present.
    if (p.number(kBlackTower2) == kSceneEnded && !w.has(kLeaveCue)) {
        select_where(frames, kDemoList, value_equals(kDemoId, kSilverActor), [&] {
            const FrameObject& silver = *frames.list(kDemoList).first_selected();
            Sprite& player = player_controller(frames);
            set_value(player, kMotherX, silver.get_x() + kBesideSilverDx);
            set_value(player, kMotherY, silver.get_y());
        });
    }
    if (w.has(kTilesCue)) {
        select_where(frames, kTileList, hidden_tile, [&] {
            // The cue is used up only when a matching tile was found; otherwise it waits.
            w.remove(kTilesCue);
            each_selected(frames.list(kTileList), [](Sprite& tile) { tile.set_visible(true); });
        });
    }
    if (w.has(kLeaveCue)) {
        w.remove(kLeaveCue);
        leave_tower_black_room(frames);
    }
}
