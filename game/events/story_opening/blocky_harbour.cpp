// Room 12 of area "blocky", the harbour beyond the village: the night
// raid's fight (village stages 10 and 11), the walks of stages 12 and 13,
// Mina's scene after the return home, the bobbing ferry, the scene with
// Myron, the way to the ferry and Andress's talk.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/opening_steps.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"

namespace blocky_harbour_cpp {

using namespace room_tests;
using namespace opening_steps;
using namespace story_steps;

// The quay's walkway.
constexpr double kQuayX = 448;
constexpr double kQuayY = 352;
constexpr int kQuayWidth = 896;
constexpr int kQuayHeight = 32;
constexpr double kQuayTag = 384;

// The raid: stages 10 and 11.
constexpr double kRaidStage = 10;
// The last stage at which the raid is set up on entry; the first walk takes the stage from here to
// 12.
constexpr double kRaidRunningStage = 11;
constexpr const char* kRaidAutoplay = "mina,3,1";
constexpr int kLitSkyFrame = 3;
constexpr Color kNightProps{0, 48, 143, 255};
constexpr double kMachineDx = 512;
constexpr double kMachineDy = 384;
constexpr double kMachineBaseX = 896;
constexpr double kMachineBaseY = 558;

// The ferry's hull bobs 6 pixels about y 640, 240 degrees a second; it
// carries the type of the drifting clouds.
constexpr double kHullX = 1920;
// This is the height at which the hull is made. Once bobbing starts, bob_ferry_hull writes y
// afresh around 640 and this value no longer matters.
constexpr double kHullY = 635;
constexpr int kHullFrame = 43;
constexpr double kLastHullStage = 12;
constexpr double kHullRestY = 640;
constexpr double kHullBob = 6;
// A full turn of 360 degrees takes 360 / 240 = 1.5 seconds.
constexpr double kHullDegreesPerSecond = 240;
// The deck pieces rock 2 degrees, 120 degrees a second.
constexpr double kDeckX = 2076;
constexpr double kDeckY = 632;
// At this rate one rocking cycle lasts 360 / 120 = 3 seconds, twice as long as the hull's.
constexpr double kDeckDegreesPerSecond = 120;
constexpr double kDeckRock = 2;
constexpr double kDeckBlockX = 1821;
constexpr double kDeckBlockY = 474;
constexpr int kDeckBlockWidth = 510;
constexpr int kDeckBlockHeight = 400;

// The walks of stages 12 and 13.
constexpr double kFirstWalkPast = 896;
constexpr double kFirstWalkTo = 960;
constexpr double kMarkedPartLink = 10102;
constexpr double kSecondWalkPast = 1696;
constexpr double kSecondWalkTo = 1706;

// Mina's scene: she kneels on the quay until the player comes up-left.
constexpr double kMinaX = 736;
constexpr double kMinaY = 352;
constexpr double kMinaActor = 1;
constexpr double kCaughtMina = 2;
constexpr double kReturnWestOf = 960;
constexpr double kReturnAbove = 374;
constexpr double kReturnObjective = 1740;
constexpr double kReturnWalkTo = 896;

// Myron's boat.
constexpr double kMyronArmed = 2;
constexpr double kMyronFrom = 1872;
constexpr double kMyronWalkTo = 1936;

// Off to the ferry.
constexpr double kFerryX = 2064;
constexpr double kFerryY = 474;
constexpr double kFerryObjective = 1744;
constexpr int kSeaChannel = 0;
constexpr double kHarbourSceneEffect = 13;

// Andress's talk, once his line shows.
constexpr double kAndressActor = 1;
constexpr double kAndressLine = 1971;
constexpr const char* kAndressTalk = "5,1984,-40,-162,Andress,1,1,0,0,Sit";

// Sets the player's cutscene value itself, for walks that arm a room scene and do not go through
// call_start_cutscene.
void walk_in_cutscene(Frames& frames, double x) {
    walk_player_to(frames, x);
    set_value(player_controller(frames), kMotherCutscene, 1);
}

// The size is given in pixels and set after spawning. The block is returned because the quay still
// needs its tag and owner, while the deck block is used as it is.
Sprite& make_block(Frames& frames, double x, double y, int width, int height) {
    Sprite& block = spawn_at(frames, create_object_246, x, y, kLayerCollisions);
    block.set_width(width);
    block.set_height(height);
    return block;
}

// A negative width flips the picture about its vertical axis and keeps its size: 120 becomes -120.
void mirror(Sprite& sprite) { sprite.set_width(-sprite.get_scaled_width()); }

// Shared by the raid stages and Mina's scene, which differ in the layer. The type written here is
// what is_hull looks for, so a hull without it would not bob.
Sprite& place_hull(Frames& frames, int layer) {
    Sprite& hull = spawn_at(frames, create_Effects, kHullX, kHullY, layer);
    hull.force_frame(kHullFrame);
    set_value(hull, kEffectsType, kDriftingCloudEffect);
    return hull;
}

void tint_harbour_props(Frames& frames) {
    each_instance(frames, kSkySpriteList, [](Sprite& prop) {
        if (value(prop, kObject236Role) == 1) prop.force_frame(kLitSkyFrame);
        if (value(prop, kObject236Role) == 2) tint_with(prop, kNightProps);
    });
}

// One row of the tables below: the part number stored on the piece, the picture frame to force,
// and whether the piece is flipped.
struct MachinePart {
    double kind;
    int frame;
    bool mirrored;
};
// In the order they are made; the base and the controller come between
// the tenth and the eleventh.
constexpr MachinePart kUpperParts[] = {{13, 8, true}, {12, 8, false}, {14, 12, false}, {11, 6, false},
                                       {10, 9, true}, {9, 9, false},  {8, 2, true},    {7, 2, false},
                                       {6, 3, true},  {5, 3, false}};
// Together with the ten upper parts and the base, which is number 0, these give fifteen pieces
// that use each number from 0 to 14 once.
constexpr MachinePart kLowerParts[] = {{4, 4, true}, {3, 4, false}, {2, 5, true}, {1, 5, false}};

void place_machine_part(Frames& frames, const MachinePart& part, double x, double y) {
    Sprite& piece = spawn_at(frames, create_object_69, x, y, kLayerSprites);
    set_value(piece, kBossPartNumber, part.kind);
    piece.force_frame(part.frame);
    // The frame is forced before the flip, so the width that is negated belongs to the piece as it
    // will be shown.
    if (part.mirrored) mirror(piece);
    if (part.kind == kBossPartWeakSpot) piece.set_visible(false);
}

// Called from the room's entry set-up. Every part but the base is placed at one shared point
// relative to the reference object, with the frames telling the pieces apart; the base has fixed
// coordinates.
void build_raid_machine(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    // The sum is made a whole number once, so that all the parts share exactly the same pixel.
    const double x = double_to_int(reference.get_x() + kMachineDx);
    const double y = double_to_int(reference.get_y() + kMachineDy);
    for (const MachinePart& part : kUpperParts) place_machine_part(frames, part, x, y);
    place_machine_part(frames, {0, 1, false}, kMachineBaseX, kMachineBaseY);
    Sprite& controller = spawn_at(frames, create_N_Controller, 0, 0, kLayerSprites);
    // The current and the last phase start out equal, so comparing the two shows no change of
    // phase at first.
    set_value(controller, kBlockrockBossPhase, kBlockrockPhaseCreated);
    set_value(controller, kBlockrockBossLastPhase, kBlockrockPhaseCreated);
    controller.set_visible(false);
    for (const MachinePart& part : kLowerParts) place_machine_part(frames, part, x, y);
}

// Builds the room for the stage found on entry. It has to run before run_harbour_walks, which can
// raise the stage in the same frame and so change what these tests see.
void setup_harbour_room(Frames& frames) {
    if (!room_entry(frames)) return;
    Sprite& quay = make_block(frames, kQuayX, kQuayY, kQuayWidth, kQuayHeight);
    set_value(quay, kSolidBlockTag, kQuayTag);
    set_value(quay, kSolidBlockOwner, kSolidBlockBossPlatform);
    // This covers the stages before the raid as well, while the machine below is limited to
    // exactly 10 and 11.
    if (story_stage(frames) <= kRaidRunningStage) call_set_music_channels(frames, 0, 0, 45, 33);
    if (story_stage(frames) == kRaidStage || story_stage(frames) == kRaidRunningStage) {
        each_night_backdrop(frames, [](FrameObject& sky) { tint_with(sky, kNightSky); });
        set_string(reference_object(frames), kReferenceStrAutoplay, kRaidAutoplay);
        tint_harbour_props(frames);
        set_flag(frames, LevelFlag::kBlockrockBossFight, true);  // the first area's boss fight
        build_raid_machine(frames);
    }
    // Stage 12 still gets a hull, though the raid is over by then.
    if (in_range(story_stage(frames), kRaidStage, kLastHullStage)) place_hull(frames, kLayerSprites);
}

// The player's x is read once and serves both walks. Someone at x 1700 in stage 11 passes both
// tests in one frame: the stage goes to 12 and then 13, and scene 3 is armed last.
void run_harbour_walks(Frames& frames) {
    Store p = progress(frames);
    const double x = player_pixel_x(frames);
    // Strictly past 896. Writing 12 puts the stage above this test, so the walk is not started a
    // second time.
    if (story_stage(frames) <= kRaidRunningStage && x > kFirstWalkPast) {
        p.set(kVillage17, 12);
        arm_room_scene(frames, 1);
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        walk_in_cutscene(frames, kFirstWalkTo);
        each_instance(frames, kObject162List, [](Sprite& part) {
            // Both conditions must hold: a part of another kind with the same link, or of kind 0
            // with another link, stays.
            if (value(part, kObject162Kind) == 0 && value(part, kObject162LinkId) == kMarkedPartLink) part.destroy();
        });
    }
    if (story_stage(frames) <= 12 && x > kSecondWalkPast) {
        p.set(kVillage17, 13);
        arm_room_scene(frames, 3);
        walk_in_cutscene(frames, kSecondWalkTo);
    }
}

// Makes the actor and the Mina sprite at the same spot. Unlike Elro's departure, the actor gets
// uid -1 and not the sprite's fixed value, so the order of the two spawns is not bound by it.
void place_kneeling_mina(Frames& frames) {
    Sprite& actor = spawn_at(frames, create_Demo, kMinaX, kMinaY, kLayerCollisions);
    set_string(actor, kDemoStrAnimation, "Kneel");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoAnimStart, 4);
    set_value(actor, kDemoAnimEnd, 4);
    set_value(actor, kDemoDirection, -1);
    set_value(actor, kDemoUid, -1);
    set_value(actor, kDemoId, kMinaActor);
    spawn_at(frames, create_N_Mina, kMinaX, kMinaY, kLayerSprites).move_behind(player_sprite(frames));
}

// Up on the quay the scene plays and "blocky2" is 1.
void return_to_mina(Frames& frames) {
    Store p = progress(frames);
    const Sprite& player = player_controller(frames);
    // All three conditions are needed, and y grows downwards: a player at (950, 352) starts the
    // scene, while (950, 374) or (960, 352) does not.
    if (p.number(kBlocky2) > 0 || player.get_x() >= kReturnWestOf || player.get_y() >= kReturnAbove) return;
    // With 1 stored, run_harbour_mina_steps no longer finds the scene due, so the objective and
    // the cutscene are set once.
    p.set(kBlocky2, 1);
    p.set(kObjective, kReturnObjective);
    call_start_cutscene(frames, 1);
    walk_player_to(frames, kReturnWalkTo);
}

// The entry frame places the hull and the kneeling Mina; every call then checks whether the player
// has come near enough.
void start_sad_mina(Frames& frames) {
    if (room_entry(frames)) {
        Sprite& hull = place_hull(frames, kLayerFront);
        mirror(hull);
        hull.move_to_back();
        call_load_scene_scripts_1(frames, "sad_mina");
        place_kneeling_mina(frames);
    }
    return_to_mina(frames);
}

// The variant for "caught" 2 loads other scripts and places neither hull nor Mina itself, but
// shares the same trigger.
void start_sad_mina2(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "sad_mina2");
    return_to_mina(frames);
}

bool is_hull(const FrameObject& e) { return value(e, kEffectsType) == kDriftingCloudEffect; }

// Turns each hull's angle into a height; the caller has already advanced the angle for this frame.
// The first pass keeps the angle below a full turn, so 364 becomes 4 and the motion goes on
// without a jump.
void bob_ferry_hull(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& hull) {
        if (is_hull(hull) && value(hull, kEffectsVariable) >= 360) add_value(hull, kEffectsVariable, -360);
    });
    each_instance(frames, kEffectsList, [](Sprite& hull) {
        if (!is_hull(hull)) return;
        // At 90 degrees the hull stands at 640 + 6 = 646 and at 270 at 634, each plus the hull's
        // own second variable. The height is computed anew from the rest line, so no error builds
        // up.
        hull.set_y(kHullRestY + kHullBob * sin_degrees(value(hull, kEffectsVariable)) + value(hull, kEffectsVariable2));
    });
}

// Runs every frame after the return home. The passes take the whole part list without looking at
// the piece number, so both deck pieces rock alike.
void rock_ferry_deck(Frames& frames) {
    if (room_entry(frames)) {
        Sprite& back = spawn_at(frames, create_object_69, kDeckX, kDeckY, kLayerFront);
        back.set_animation("Random");
        back.force_frame(1);
        set_value(back, kBoatPieceNumber, 1);
        back.move_to_back();
        Sprite& front = spawn_at(frames, create_object_69, kDeckX, kDeckY, kLayerBack);
        front.set_animation("Random");
        front.force_frame(2);
        set_value(front, kBoatPieceNumber, 2);
        make_block(frames, kDeckBlockX, kDeckBlockY, kDeckBlockWidth, kDeckBlockHeight);
    }
    // The pause test comes after the set-up, so the pieces and the block are made even if the room
    // is entered while paused. Only the motion stops.
    if (game_paused(frames)) return;
    each_instance(frames, kPartList,
                  [](Sprite& piece) { add_value(piece, kBoatPiecePhase, frame_delta * kDeckDegreesPerSecond); });
    each_instance(frames, kPartList, [](Sprite& piece) {
        if (value(piece, kBoatPiecePhase) >= 360) add_value(piece, kBoatPiecePhase, -360);
    });
    each_instance(frames, kPartList, [](Sprite& piece) {
        // The angle swings between 2 degrees at phase 90 and -2 at phase 270, passing level at 0
        // and 180.
        piece.set_angle(static_cast<float>(kDeckRock * sin_degrees(value(piece, kBoatPiecePhase))));
    });
}

// The "blocky2" value leads through these steps: absent before the return home, 0 while Mina's
// scene is due, 1 once it has started.
void run_harbour_mina_steps(Frames& frames) {
    Store p = progress(frames);
    // Inserting 0 comes before the tests below, so the scene can be set up in this same frame. An
    // existing value is kept, so a scene already played does not come due again.
    if (!p.has(kBlocky2) && p.has(kBackHome)) p.insert(kBlocky2, 0);
    const bool mina_due = p.has(kBlocky2) && p.number(kBlocky2) <= 0;
    const bool caught = p.number(kMinaCaught) == kCaughtMina;
    // Both flags were read before either call, so exactly one of the two variants runs while the
    // scene is due, even if the first one has just written "blocky2".
    if (mina_due && !caught) start_sad_mina(frames);
    if (mina_due && caught) start_sad_mina2(frames);
    // Searched after the scene's set-up, so a hull made in this frame is found and starts to bob
    // at once.
    const bool hulls = first_instance_where(frames, kEffectsList, is_hull) != nullptr;
    // A value of 1 is let through too, so the ferry goes on bobbing after Mina's scene has
    // started.
    if (p.has(kBlocky2) && p.number(kBlocky2) <= 1 && hulls && !game_paused(frames)) {
        each_instance(frames, kEffectsList, [](Sprite& hull) {
            // The step is scaled by the frame time: a sixtieth of a second adds 240 / 60 = 4
            // degrees.
            if (is_hull(hull)) add_value(hull, kEffectsVariable, frame_delta * kHullDegreesPerSecond);
        });
        bob_ferry_hull(frames);
    }
    Store w = working(frames);
    // Removing the signal makes the party change happen once for each finished scene.
    if (w.has(kSceneDone)) {
        p.set_text(kParty, "2");
        w.remove(kSceneDone);
    }
    if (p.has(kBackHome)) rock_ferry_deck(frames);
}

// The scripts are loaded on entry and the cutscene starts when the player reaches x 1872, so
// "myron_bar" has to be 2 already at entry for both to happen.
void run_myron_boat_scene(Frames& frames) {
    Store p = progress(frames);
    if (room_entry(frames) && p.number(kMyronBar) == kMyronArmed) call_load_scene_scripts_1(frames, "myron_boat");
    if (player_pixel_x(frames) >= kMyronFrom && p.number(kMyronBar) == kMyronArmed) {
        // Removing the key stops both tests above from passing again, so the scene is started
        // once.
        p.remove(kMyronBar);
        p.remove(kElroCenter);
        p.remove(kPolaVonn);
        call_start_cutscene(frames, 1);
        walk_player_to(frames, kMyronWalkTo);
    }
}

// Runs when "go_ferrier" is 1 and writes 2, which ends the test in run_room and is the value room
// 18 waits for.
void leave_for_the_ferry(Frames& frames) {
    Store p = progress(frames);
    p.set(kGoFerrier, 2);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, kFerryX);
    set_value(player, kMotherY, kFerryY);
    // The player's own coordinates are written first, then the object is moved to their rounded
    // values, so the two agree right after the jump.
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    p.set(kObjective, kFerryObjective);
    AudioManager::pause_channel(kSeaChannel);
    Sprite& view = camera(frames);
    // The camera and both of its scroll values get the player's new x of 2064, so none of them
    // keeps a position from before the jump.
    view.set_x(value(player, kMotherX));
    set_value(view, kScrollX, value(player, kMotherX));
    set_value(view, kScrollGoX, value(player, kMotherX));
    each_instance(frames, kEffectsList, [](Sprite& e) {
        // Only effects with both values are destroyed; an effect of scene 13 without the second
        // mark stays.
        if (value(e, kEffectsCutscene) == kHarbourSceneEffect && value(e, kEffectsDontDestroy) == 1) e.destroy();
    });
}

void give_andress_talk(Frames& frames) {
    const bool line_shows = first_instance_where(frames, kTextList, [](const Sprite& t) {
                                return value(t, kTextLineId) == kAndressLine;
                            }) != nullptr;
    if (!line_shows) return;
    call_select_talk_controller(frames, kAndressTalk);
    progress(frames).remove(kAndress2);
}

// Runs every frame, and the order matters: the entry set-up reads the stage before the walks
// change it, and the ferry jump comes after the position tests, which therefore see where the
// player stood before it.
void run_room(Frames& frames) {
    setup_harbour_room(frames);
    run_harbour_walks(frames);
    run_harbour_mina_steps(frames);
    run_myron_boat_scene(frames);
    if (progress(frames).number(kGoFerrier) == 1.0) leave_for_the_ferry(frames);
    if (progress(frames).has(kAndress2)) {
        // The Demo list is narrowed to the actors with id 1 while the talk is given.
        narrow(frames, kDemoList, value_equals(kDemoId, kAndressActor), [&] { give_andress_talk(frames); });
    }
}

}  // namespace blocky_harbour_cpp

void run_blocky_room_12(Frames& frames) { blocky_harbour_cpp::run_room(frames); }
