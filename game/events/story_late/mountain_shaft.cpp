// Room "41+" of area "mountain", the shaft: a floor (the crusher) rises
// under the player while the Omega controller hovers above. On arrival with
// "-omega_controller" 1 the scene is set up: the player placed, the set
// piece's keys reset, twelve orbs, the crusher floor, its side post and the
// floor's marker made. From then on the clock "bossy" drives the crusher,
// the camera, a tremor at 800 and the background swap from 930; the scene
// "mountain_pit3" takes over once the player stands high enough on it.
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mountain_shaft_cpp {

// "-omega_controller": asked for by the pit, then the shaft running.
constexpr double kShaftAsked = 1;
constexpr double kShaftRunning = 2;
constexpr double kSubtractiveOmega = 15;
constexpr double kShaftSection = 2;
// Written to the shaker key at setup; the crusher's clock replaces it with 1 when the tremor is
// due.
constexpr double kTremorIdle = 400;
constexpr double kShaftStartOmegaY = 3520;
// The ambience of the pit, silenced in the shaft.
constexpr int kPitAmbienceChannel = 46;

// Where the scene starts: the player, the floor and the actors.
constexpr double kPlayerStartX = 600;
constexpr double kFloorStartY = 2784;
constexpr double kActorsX = 680;
constexpr int kOrbCount = 12;
constexpr int kOrbFrame = 74;
constexpr int kCrusherFrame = 73;
constexpr double kCrusherX = 640;
constexpr double kFloorWidth = 1280;
constexpr double kFloorHeight = 64;
constexpr double kPostWidth = 2;
constexpr int kMarkerFrame = 34;

// The crusher climbs at 25 pixels a second up to y 576; the camera follows
// 96 above it but never below 2520, and climbs at 200 a second (to 360)
// while a scene runs.
constexpr double kFloorTop = 576;
constexpr double kFloorRate = 25;
constexpr double kCameraBottom = 2520;
// The floor starts at 2784, which would put the camera at 2688, so the 2520 limit holds it still
// until the floor has climbed past 2616, about 6.7 seconds at 25 a second.
constexpr double kCameraAboveFloor = 96;
constexpr double kCameraClimbRate = 200;
constexpr double kCameraTop = 360;
constexpr double kCameraFollowsFrom = 10;
constexpr double kActorsGoFrom = 100;
// A stretch of the clock, from included and to excluded. The clock advances in steps and may not
// land on an exact value, so an event is tested against a stretch and then moves the clock to its
// end, which keeps it from firing again.
struct Window {
    double from, to;
};
constexpr Window kTremorWindow{800, 810};
constexpr Window kSwapWindow{930, 940};
constexpr double kSwapStartX = 1280;

// The player in a scene low in the shaft holds the camera at its bottom.
constexpr double kSceneHoldBelowY = 1440;
// The top: the scene "mountain_pit3" starts when the player stands here,
// and the scene's walk right ends the scene at x 1312.
constexpr double kTopY = 628;
constexpr double kSceneWalkRate = 400;
constexpr double kSceneWalkEnd = 1312;
constexpr double kSceneEndClock = 995;
constexpr double kOmegaBehaveTop = 2;
// The floor that replaces the crusher at the top.
constexpr double kTopFloorX = 448;
constexpr double kTopFloorY = 608;
constexpr double kTopFloorWidth = 384;

// The player's landing test, 16 pixels below the player; the markers and
// the post ride 24 pixels above the view's top.
constexpr double kProbeDepth = 16;
constexpr double kAboveView = 24;
// A fall onto the crusher faster than this crushes.
constexpr double kCrushingFall = 10;
constexpr double kStandingMoveState = 1;

// The orbs' wobble: their spacing, their easing to their height, their spin.
constexpr double kOrbColumns = 12;
constexpr double kOrbEase = 5;
constexpr double kOrbSpinRate = 680;
constexpr double kShaftSparkleEvery = 0.15;

constexpr double kDebrisEvery = 0.6;
constexpr double kDebrisBelowView = 750;

// The spinning flyers never start above full health.
constexpr double kFullHealth = 100;

constexpr const char* kAlarmFlash =
    "AnimFrame,23,Width,1280,Height,720,#Type,16,Filter,255,Opacity,40,#Opacity,40,#SubOpacity,90";

bool is_crusher_effect(const Sprite& e) { return value(e, kEffectsType) == kMountainFloorEffect; }
bool is_shaft_part(const FrameObject& b, double part) {
    return value(b, kSolidBlockTag) == kSolidBlockPoundFloor && value(b, kSolidBlockOmegaPart) == part;
}
bool is_floor_marker(const FrameObject& o) { return is_object162_kind(o, kKindTopExitBlocker); }

// Makes a solid block of the shaft and returns it so that the caller can mark its part. The work
// position is seeded from the spawned position because the crusher's climb, its picture and the
// camera all read the work y, not the block's own y.
Sprite& shaft_block(Frames& frames, double x, double y, double width, double height) {
    Sprite& block = spawn_at(frames, create_object_246, x, y, kLayerCollisions);
    set_width(block, width);
    set_height(block, height);
    set_value(block, kSolidBlockTag, kSolidBlockPoundFloor);
    set_value(block, kSolidBlockWorkX, block.exact_x);
    set_value(block, kSolidBlockWorkY, block.exact_y);
    return block;
}

// Builds the set piece at the floor's starting height. The global counter must be 0 on entry: each
// orb takes it as its column number and raises it by one, so the twelve orbs get 0 to 11.
void setup_mountain_room41_floor(Frames& frames) {
    for (int n = 0; n < kOrbCount; ++n) spawn_mountain_room41_orb(frames, 0, 0);
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_object162_kind(o, kKindRocket)) set_value(o, kObject162RocketArmed, 1);
    });
    // The crusher is two objects: this effect is only its picture, and the block made below is the
    // solid floor. They stay together because the picture's y is copied from the block's work y on
    // each crusher tick.
    Sprite& crusher = spawn_at(frames, create_Effects, kCrusherX, kFloorStartY, kLayerSprites);
    set_value(crusher, kEffectsType, kMountainFloorEffect);
    crusher.set_animation("Default2");
    crusher.force_frame(kCrusherFrame);
    crusher.move_to_back();
    // No part is written on this block, so finding it later as the crusher floor relies on the
    // part value a new block starts with.
    shaft_block(frames, 0, kFloorStartY, kFloorWidth, kFloorHeight);
    Sprite& post = shaft_block(frames, 0, kFloorStartY, kPostWidth, kFloorHeight);
    set_value(post, kSolidBlockOmegaPart, kOmegaSidePost);
    // The marker is an unseen strip as wide as the floor. It starts at the floor's height, but the
    // room's story moves it above the view on each tick until the top is reached.
    Sprite& marker = spawn_at(frames, create_object_162, 0, kFloorStartY, kLayerCollisions);
    set_value(marker, kObject162Kind, kKindTopExitBlocker);
    marker.force_frame(kMarkerFrame);
    set_width(marker, kFloorWidth);
    set_height(marker, kFloorHeight);
    marker.set_visible(false);
    each_instance(frames, kDemoList, [](Sprite& actor) { actor.set_position(kActorsX, kFloorStartY); });
}

// Runs once per request, since the first write changes the flag from asked to running. Writing the
// clock key here is also what lets the crusher run, because the story tests for that key's
// presence.
void start_mountain_shaft(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    p.set(kOmegaControllerFlag, kShaftRunning);
    p.set_text(kParty, "3");
    p.set(kSubtractive, kSubtractiveOmega);
    p.remove(kPitBat);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, kPlayerStartX);
    set_value(player, kMotherY, kFloorStartY);
    set_value(player, kMotherStayRoom, 1);
    w.set(kOmegaY, kShaftStartOmegaY);
    w.set(kSection, kShaftSection);
    w.set(kBehave2, 0);
    w.set(kShaker, kTremorIdle);
    w.set(kBossy, 0);
    w.insert(kMakeController, 0);
    w.insert(kCrushy, 0);
    AudioManager::pause_channel(kPitAmbienceChannel);
    // Must come before the setup below, which numbers the orbs from this counter.
    set_global(frames, kGlobalCounter, 0);
    setup_mountain_room41_floor(frames);
}

// The floors selected: the crusher climbs, its picture and the captain
// (actor 2) ride on it, and the camera follows; the clock starts the
// tremor and the background swap.
void run_mountain_room41_crusher(Frames& frames) {
    // The caller has already narrowed this list to the crusher floors, and at least one must be
    // selected, because the camera step below reads the first one without a check.
    ObjectList& floors = frames.list(kSolidBlockList);
    Store w = working(frames);
    const double bossy = w.number(kBossy);
    Sprite& player = player_controller(frames);
    Sprite& cam = camera(frames);
    const bool in_scene = value(player, kMotherCutscene) == 1;
    // The height is tested before the step, so the last step may carry the floor a fraction of a
    // pixel past 576. At a sixtieth of a second a step is about 0.42 pixels, so 576.2 ends near
    // 575.8 and then stays.
    each_selected(floors, [](Sprite& floor) {
        if (value(floor, kSolidBlockWorkY) > kFloorTop) add_value(floor, kSolidBlockWorkY, -kFloorRate * frame_delta);
    });
    // Counts only the crusher pictures, as other effects return before it is raised, so the first
    // picture goes with the first selected floor and so on. The picture gets a whole pixel while
    // the work y keeps its fraction; otherwise the slow climb would be lost to rounding.
    int k = 0;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (!is_crusher_effect(e)) return;
        e.set_y(round_half_up(value(*paired_instance(floors, k++), kSolidBlockWorkY)));
    });
    {
        ObjectList& actors = frames.list(kDemoList);
        // The actors are narrowed inside this scope so that the choice made here does not carry
        // over to code that uses the list afterwards.
        SelectionScope scope(frames.selection_stack, actors);
        actors.select_all();
        // Y grows downward, so this keeps actors that the floor has risen past. Such an actor is
        // lifted to the floor's height, which is how he rides; from clock 100 he is also marked
        // for destruction.
        keep_if(actors, paired_with(floors, [](const FrameObject& a, const FrameObject& floor) {
                    return a.exact_y > value(floor, kSolidBlockWorkY);
                }));
        keep_value(actors, kDemoId, 2);
        each_selected_pair(actors, floors, [&](Sprite& actor, Sprite& floor) {
            actor.set_y(round_half_up(value(floor, kSolidBlockWorkY)));
            if (bossy >= kActorsGoFrom) set_value(actor, kDemoDestroy, 1);
        });
    }
    // The camera has three cases: pinned at the bottom before clock 10, then following the floor,
    // or climbing by itself while a scene runs. With the floor at 2000 it goes to 1904, and with
    // the floor at its top of 576 to 480; a scene there takes it on to 360 in about 0.6 seconds.
    if (bossy < kCameraFollowsFrom) set_value(cam, kScrollForceY, kCameraBottom);
    if (bossy >= kCameraFollowsFrom && !in_scene) {
        const double below_floor = value(*floors.first_selected(), kSolidBlockWorkY) - kCameraAboveFloor;
        set_value(cam, kScrollSlideY, std::min(below_floor, kCameraBottom));
    }
    if (bossy >= kCameraFollowsFrom && in_scene) {
        set_value(cam, kScrollSlideY, std::max(value(cam, kScrollSlideY) - kCameraClimbRate * frame_delta, kCameraTop));
    }
    if (bossy >= kTremorWindow.from && bossy < kTremorWindow.to) {
        // Only the stored clock jumps to 810; the local copy read at the start keeps its old value
        // for the rest of this call.
        w.set(kBossy, kTremorWindow.to);
        w.set(kShaker, 1);
    }
    if (bossy >= kSwapWindow.from && bossy < kSwapWindow.to) {
        w.set(kBossy, kSwapWindow.to);
        // The presence of this key starts the background sweep. The story tests for it before it
        // runs the crusher, so the first sweep step comes on the next running tick.
        w.insert(kSwapLineX, kSwapStartX);
        w.insert(kSwapSweeps, 0);
    }
}

// Works on the orbs the caller selected. X is set outright from the column number: with a play
// width of 1280 a column is about 106.7 wide, so orb 3 stands at 320. Y closes a share of the gap
// to the reference height plus the orb's own offset, one twelfth of it at a sixtieth of a second,
// so the orbs trail behind the view as it climbs.
void move_mountain_room41_orbs(Frames& frames) {
    const double reference_y = reference_object(frames).exact_y;
    const float column = static_cast<float>(global(frames, kGlobalPlayWidth)) / static_cast<float>(kOrbColumns);
    each_selected(frames.list(kEffectsList), [&](Sprite& orb) {
        const double y = orb.exact_y + (value(orb, kOrbOffset) + reference_y - orb.exact_y) * frame_delta * kOrbEase;
        orb.set_position(column * value(orb, kOrbRow), y);
        add_value(orb, kOrbWobble, frame_delta * kOrbSpinRate);
    });
}

// The crusher's picture under the player (16 pixels down) marks the tick
// as one on the floor.
void probe_mountain_room41_floor(Frames& frames) {
    // Cleared on each call, so the mark never outlasts the tick in which the player touched the
    // picture.
    set_global(frames, kGlobalScratch37, 0);
    Sprite& player = player_controller(frames);
    // The player is really moved down for the overlap test and moved back below. Both shifts must
    // stay equal, and nothing between them may return early, because the story later compares the
    // player's y with the top of the shaft.
    player.set_y(player.exact_y + kProbeDepth);
    const bool touching = first_instance_where(frames, kEffectsList, [&](const Sprite& e) {
                              return is_crusher_effect(e) && e.overlaps(player);
                          }) != nullptr;
    if (touching) set_global(frames, kGlobalScratch37, 1);
    player.set_y(player.exact_y - kProbeDepth);
}

// A player whose head is under the post's foot is crushed.
void stop_mountain_room41_post(Frames& frames, const Sprite& post) {
    Sprite& player = player_controller(frames);
    if (post.get_box_edge(3) > player.get_box_edge(1)) {
        set_value(reference_object(frames), kReferenceHealth, 0);
        set_value(player, kMotherSpeed2, 0);
    }
}

// Changes the set piece for the scene at the top. The new, narrower floor is made only if at least
// one roadblock was found and stopped, while the markers are destroyed in either case.
void replace_mountain_room41_floor(Frames& frames) {
    const bool roadblocks = select_each_where(
        frames, kObject162List, [](const FrameObject& o) { return is_object162_kind(o, kKindRoadblock); },
        [](Sprite& o) { set_value(o, kObject162RoadblockExtraSpeed, 0); });
    if (roadblocks) {
        Sprite& top = shaft_block(frames, kTopFloorX, kTopFloorY, kTopFloorWidth, kFloorHeight);
        // Its own part value keeps this floor out of the selections that move the crusher and the
        // post.
        set_value(top, kSolidBlockOmegaPart, kOmegaTopFloor);
    }
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_floor_marker(o)) o.destroy();
    });
}

// The timer is asked first, so no random numbers are drawn on ticks without debris. X falls
// between 200 and 1079, and the value passed as #Value5 between 200 and 499.
void rain_mountain_room41_debris(Frames& frames) {
    if (!every(frames, LevelTimer::kShaftDebris, kDebrisEvery)) return;
    const int v = random(300) + 200;
    const int x = random(880) + 200;
    call_spawn_randoms(frames, kFrontLayerName, x, reference_object(frames).exact_y + kDebrisBelowView,
                       "#Value2,1,#Value3,-90,#Value4,400,#Value5," + std::to_string(v) + ",#Grey,1");
}

}  // namespace mountain_shaft_cpp

// Uses the global counter as the orb's column and then raises it, so a caller making a row of orbs
// has to reset the counter first. The offset is from -32 to 32, the wobble starts anywhere from 0
// to 359, and the angle is a quarter turn, so the orbs do not move in step.
void spawn_mountain_room41_orb(Frames& frames, double x, double y) {
    using namespace mountain_shaft_cpp;
    Sprite& orb = spawn_at(frames, create_Effects, x, y, kLayerCollisions);
    set_value(orb, kEffectsType, kOmegaOrbEffect);
    set_value(orb, kOrbRow, global(frames, kGlobalCounter));
    set_value(orb, kOrbOffset, random(65) - 32);
    set_value(orb, kOrbWobble, random(360));
    orb.set_animation("Default2");
    orb.force_frame(kOrbFrame);
    orb.set_angle(static_cast<float>(random(4) * 90));
    add_global(frames, kGlobalCounter, 1);
}

// Works on the orbs already selected and takes the timer from the caller, so each use can keep its
// own rhythm. The resizing happens on every call, the spark only when the period has passed.
void run_mountain_orb_sparkle(Frames& frames, LevelTimer timer, double period) {
    ObjectList& orbs = frames.list(kEffectsList);
    each_selected(orbs, [](Sprite& orb) {
        // One subtraction is enough while a tick adds less than a full turn: at 680 degrees a
        // second a sixtieth adds about 11.3.
        if (value(orb, kOrbWobble) >= 360) add_value(orb, kOrbWobble, -360);
        const double wobble = value(orb, kOrbWobble);
        // The orb is drawn at about twice its image size and squashed in turn: a wobble of 0 gives
        // 7 extra pixels of width and no change in height, a wobble of 90 gives plain width and 5
        // pixels less height.
        set_width(orb, orb.get_image_width() * 2 + cos_degrees(wobble) * 7);
        set_height(orb, orb.get_image_height() * 2 + sin_degrees(wobble + 180) * 5);
    });
    if (!every(frames, timer, period)) return;
    // Keeps the random pick from replacing the caller's selection of orbs.
    SelectionScope scope(frames.selection_stack, orbs);
    FrameObject* picked = pick_random_instance(orbs);
    if (picked == nullptr) return;
    const auto& orb = static_cast<const Sprite&>(*picked);
    const int g = random(150);
    const int ry = random(2 * orb.get_image_height());
    const int rx = random(2 * orb.get_image_width());
    // The random part spans twice the image size and starts one image size up and left, so the
    // spark falls within the enlarged orb: for an image 32 wide, from -32 to 31 around its x.
    call_spawn_effects_all_effects(frames, kCollisionsLayerName, orb.exact_x - orb.get_image_width() + rx,
                                   orb.exact_y - orb.get_image_height() + ry,
                                   "Animation,Blue Goo,#Resize,-20,#MoveSpeed,-1800,#Gravity," + std::to_string(g));
}

// The alarm key is a counter that the story raises on running ticks. At zero or above it flashes
// and drops by 50, so a flash at 0 leaves -50 and the next waits for another 50 counts. Taking 50
// away, not resetting to 0, keeps any excess and so holds the average rhythm.
void flash_mountain_alarm(Frames& frames) {
    using namespace mountain_shaft_cpp;
    Store w = working(frames);
    if (w.number(kAlarm2) < 0) return;
    w.subtract(kAlarm2, 50);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kBackLayerName, reference.exact_x, reference.exact_y, kAlarmFlash);
}

// The order of the steps matters: the setup precedes the clock, so the clock starts on the arrival
// tick; the crusher moves before the floor probe, which then tests the picture's new place; and
// the top of the shaft is tested last, with the clock read anew.
void run_mountain_room41_story(Frames& frames) {
    using namespace mountain_shaft_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    const bool running = !game_paused(frames);
    Sprite& player = player_controller(frames);
    Sprite& reference = reference_object(frames);
    Sprite& cam = camera(frames);
    if (p.has(kOmegaControllerFlag) && p.number(kOmegaControllerFlag) == kShaftAsked) start_mountain_shaft(frames);
    if (running && p.number(kOmegaControllerFlag) == kShaftRunning) w.add(kBossy, sixtieths());
    // Moving a part to the front layer makes it fail this test from then on, so each part is sent
    // to the back of that layer once and not reordered on every tick.
    each_instance(frames, kPartList, [](Sprite& part) {
        if (layer_index_of(part) != kLayerSprites) return;
        part.set_layer(kLayerFront);
        part.move_to_back();
    });
    if (w.has(kAlarm2) && running) {
        w.add(kAlarm2, sixtieths());
        flash_mountain_alarm(frames);
    }
    // The forced, sliding and current camera positions are all set to the same height, so no
    // earlier target is left to pull the camera away during the scene.
    if (value(player, kMotherCutscene) == 1 && value(player, kMotherY) > kSceneHoldBelowY) {
        set_value(reference, kReferenceCameraHeld, 1);
        set_value(cam, kScrollForceY, kCameraBottom);
        set_value(cam, kScrollSlideY, kCameraBottom);
        cam.set_y(kCameraBottom);
        set_value(cam, kScrollY, value(cam, kScrollSlideY));
        set_value(cam, kScrollGoY, value(cam, kScrollSlideY));
    }
    // The line moves 1600 pixels a second. The first sweep covers 1280 and each later one 2560, or
    // 0.8 and then 1.6 seconds, so the 28 sweeps last about 44 seconds.
    if (w.has(kSwapLineX) && w.number(kSwapSweeps) < 28 && running) {
        w.subtract(kSwapLineX, frame_delta * 1600);
        // The splashes and the foam use this counter as their row number, so it has to restart
        // before each call.
        set_global(frames, kGlobalCounter, 0);
        run_mountain_room41_tile_swap(frames);
    }
    if (running && w.has(kBossy)) {
        select_where(frames, kSolidBlockList, [](const FrameObject& b) { return is_shaft_part(b, kOmegaCrusherFloor); },
                     [&] { run_mountain_room41_crusher(frames); });
    }
    if (running) {
        select_where(frames, kEffectsList, is_omega_orb, [&] {
            move_mountain_room41_orbs(frames);
            run_mountain_orb_sparkle(frames, LevelTimer::kShaftOrbSparkle, kShaftSparkleEvery);
        });
    }
    probe_mountain_room41_floor(frames);
    Sprite* post = first_instance_where(frames, kSolidBlockList,
                                        [](const Sprite& b) { return is_shaft_part(b, kOmegaSidePost); });
    // The work position of each post is tied to the view here, but only the first post found is
    // used for the crushing test.
    if (post != nullptr) {
        each_instance(frames, kSolidBlockList, [&](Sprite& b) {
            if (!is_shaft_part(b, kOmegaSidePost)) return;
            set_value(b, kSolidBlockWorkX, 0);
            set_value(b, kSolidBlockWorkY, reference.exact_y - kAboveView);
        });
        stop_mountain_room41_post(frames, *post);
    }
    const bool in_scene = value(player, kMotherCutscene) == 1;
    // A hard landing kills only outside a scene. Setting the air flag and clearing the speed both
    // make this test fail afterwards, so the landing is handled once.
    if (w.has(kBossy) && value(player_sprite(frames), kRobinInGround) > 0 && value(player, kMotherAir) != 1 &&
        value(player, kMotherSpeed2) > kCrushingFall && value(player, kMotherMoveState) == kStandingMoveState &&
        !in_scene) {
        set_value(reference, kReferenceHealth, 0);
        set_value(player, kMotherAir, 1);
        set_value(player, kMotherSpeed2, 0);
    }
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_floor_marker(o)) o.set_position(0, reference.exact_y - kAboveView);
    });
    // Read after the crusher has run, since that may have moved the clock to the end of a window.
    const double bossy = w.number(kBossy);
    // Needs a living player who is on the ground with no scene running. The scene flag is the one
    // read earlier in this tick, before a scene can be started here.
    if (bossy >= kCameraFollowsFrom && player.exact_y <= kTopY && value(reference, kReferenceHealth) > 0 &&
        value(player, kMotherAir) == 0 && !in_scene) {
        call_load_scene_scripts_1(frames, "mountain_pit3");
        call_start_cutscene_with_option(frames, 1, 0);
        w.set(kBehave2, kOmegaBehaveTop);
        replace_mountain_room41_floor(frames);
    }
    // Reads the scene flag again, because the block above may just have started a scene. The walk
    // adds 400 pixels a second to the player's x, so from 640 the end at 1312 is reached in about
    // 1.7 seconds.
    if (bossy >= kCameraFollowsFrom && value(player, kMotherCutscene) == 1 && player.exact_y <= kTopY) {
        add_value(player, kMotherX, frame_delta * kSceneWalkRate);
        if (value(player, kMotherX) >= kSceneWalkEnd) w.set(kCutscene, kSceneEndClock);
    }
    each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, Color::white()); });
    if (p.number(kOmegaControllerFlag) == kShaftRunning && running) rain_mountain_room41_debris(frames);
    // Lowers health above 100 to 100 on each tick and leaves smaller values alone, so damage
    // already taken is kept.
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kBlockrockFlyer && value(npc, kNpcHealth) > kFullHealth) {
            set_value(npc, kNpcHealth, kFullHealth);
        }
    });
}
