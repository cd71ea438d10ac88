// The train ride of the house area (room 5): the scenery scrolling past,
// the clouds and the hopping cars, the ride's sounds, Tolo's run along the
// train and the camera limits that frame the helicopter fight, whose
// "event" moves the ride from one phase to the next.

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_tolo.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object165.h"
#include "game/definitions/values/object166.h"
#include "game/definitions/values/object18.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object83.h"
#include "game/definitions/values/object84.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object90.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/backdrop.h"

namespace train_ride_cpp {

using namespace room_tests;
using namespace story_steps;

// "village17" past the ride.
constexpr double kRideOver = 30;
// One above kRideOver, so storing it makes the check in run_train_ride_story fail and the ride
// stays over.
constexpr double kRideDoneStage = 31;

// Resuming at the end of the ride.
constexpr double kEndCameraX = 9792;
constexpr double kEndPlayerX = 9200;
constexpr double kEndPlayerY = 300;
constexpr int kEndCoverFrame = 23;
constexpr double kCoverWidth = 1280;
constexpr double kCoverHeight = 720;

// The ride's sounds: the wheels on channel 47, the rotor on channel 48.
constexpr int kWheelsChannel = 47;
constexpr int kRotorChannel = 48;
constexpr int kWheelsSound = 67;
constexpr int kRotorSound = 66;
constexpr double kWheelsRatio = 1.1;
constexpr double kRotorRatio = 1.15;
constexpr double kWheelsDb = -18;
constexpr double kRotorStartDb = -50;
constexpr double kRotorFightDb = -6;
// The rotor's volume closes a tenth of the gap per tenth of a second.
constexpr double kRotorEasing = 10;

constexpr double kStartSpeed = 200;
constexpr double kHopStart = 10;

// Scenery: each key's speed factor, its period and the backdrops it moves
// with the fixed y of their pattern.
struct ScrollLayer {
    // The key names a running offset in the working store. The factor multiplies the train's
    // speed, and a larger one makes the layer look nearer. The period is the distance after which
    // the offset is cut back.
    StoreKey key;
    double factor;
    double period;
};
constexpr ScrollLayer kScrollLayers[] = {
    {kDunes1, 1.5, 512}, {kDunes2, 2, 256}, {kBush, 3, 64}, {kGround, 3.5, 256}};
struct PatternRow {
    int list;
    StoreKey key;
    float y;
};
// Two rows share kGround, so the near and far ground cannot drift apart. A key used here also
// needs an entry in kScrollLayers, which is where it is created, advanced and wrapped.
constexpr PatternRow kPatternRows[] = {{kObject84List, kDunes1, -128},
                                       {kObject83List, kDunes2, -64},
                                       {kObject18List, kBush, 65},
                                       {kForegroundList, kGround, 32},
                                       {kObject166List, kGround, 64}};

// Clouds.
constexpr double kCloudType = -32;
constexpr int kCloudFrame = 47;
constexpr int kCloudRowRange = 240;
// The range and the base give 1200 to 1999. After the divisor of 5 that is about 240 to 400 pixels
// a second across the view.
constexpr int kCloudSpeedRange = 800;
constexpr double kCloudSpeedBase = 1200;
constexpr float kCloudDriftDivisor = 5;
constexpr int kCloudAlpha = 153;

// The car hop: "hopcar" falls 60 a second; a hop lifts the cars by 2
// pixels from 0 to -9, then waits 5 to 20 ticks.
constexpr double kHopRate = 60;
constexpr double kHopLifted = -5;
constexpr double kHopEnd = -9;
constexpr int kHopWaitRange = 16;
constexpr double kHopWaitBase = 5;
constexpr int kHopRise = 2;

// The phases of "event".
constexpr double kRiding = 0;
// The order of the numbers matters, because the dialogue placement compares the phase with
// kFightSecondPart by size. The code here stores 0, 1, 2 and 4, and just tests for 3 and 5.
constexpr double kToloRuns = 1;
constexpr double kFightStarted = 2;
constexpr double kFightSecondWave = 3;
constexpr double kFightSecondPart = 4;
constexpr double kFightLastPart = 5;

constexpr double kTolo = 1;
// Demo actors with this id or a higher one are cleared before the ride; Tolo's id of 1 lies below
// it.
constexpr double kPassengerIdFrom = 10;

// The camera's limits by phase.
constexpr double kArenaLeft = 3392;
constexpr double kArenaRight = 3648;
constexpr double kSecondPartFromX = 4800;
constexpr double kSecondPartRight = 6752;
constexpr double kLastPartRight = 7552;
constexpr double kRobinOffset = -256;

constexpr int kWallWidth = 64;
constexpr int kWallHeight = 320;
constexpr double kWallY = 16;

constexpr double kToloRunFromX = 2688;
constexpr double kToloRunStep = 112;
constexpr double kToloRunSpeed = 450;

constexpr double kHeliFightMode = 12;
constexpr const char* kSecondPartSong = "machines,6,1";
constexpr double kToloFightLine = 442;

// Tolo's fighter body.
constexpr double kToloHealth = 500;
constexpr double kToloSpeed = 410;
constexpr const char* kToloWeaknesses = "1,1,1,1,1,1,0";

// The dialogue lines over their speakers.
constexpr double kLineMargin = 48;
constexpr double kLineBelowSpeaker = 132;
constexpr double kLineAboveSpeaker = 110;
constexpr double kLineRowHeight = 30;
constexpr double kSidekickSpeaker = 3;
constexpr double kSidekickOffsetX = 72;
constexpr double kSidekickOffsetY = -24;

// Reads the store on each call. A phase changed earlier in a tick is therefore seen by the tests
// that come after it in the same tick.
double ride_event(Frames& frames) { return working(frames).number(kEvent); }

Sprite& place_wall(Frames& frames, double x) {
    Sprite& wall = spawn_at(frames, create_object_246, x, kWallY, kLayerCollisions);
    set_width(wall, kWallWidth);
    set_height(wall, kWallHeight);
    return wall;
}

// Changes the limits alone. The forced x and the skip value belong to the phases and are set by
// update_train_ride_phases.
void set_camera_range(Frames& frames, double left, double right) {
    set_value(camera(frames), kScrollLeft, left);
    set_value(camera(frames), kScrollRight, right);
}

// For a player who enters the room with the ride already begun but not finished. Instead of
// replaying it, the stage is moved to 31, so the check that follows in run_train_ride_story skips
// update_train_ride in this very tick and on later ones.
void resume_at_ride_end(Frames& frames) {
    call_routine(frames, kLockMusic);
    progress(frames).set(kVillage17, kRideDoneStage);
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceRoomScene, 2);
    set_value(reference, kReferenceCameraHeld, 1);
    camera(frames).set_x(double_to_int(kEndCameraX));
    Sprite& player = player_controller(frames);
    player.set_position(double_to_int(kEndPlayerX), double_to_int(kEndPlayerY));
    // The player keeps a position of its own beside the object's. Both are copied after the move;
    // taken earlier they would hold the old place.
    set_value(player, kMotherX, player.get_x());
    set_value(player, kMotherY, player.get_y());
    set_value(player, kMotherCutscene, 1);
    // The cover is placed at the reference object and sized to 1280 by 720, laid over the scene on
    // the HUD layer.
    Sprite& cover = spawn_at(frames, create_Effects, reference.get_x(), reference.get_y(), kLayerHud);
    set_value(cover, kEffectsType, kViewCoverEffect);
    cover.force_frame(kEndCoverFrame);
    set_width(cover, kCoverWidth);
    set_height(cover, kCoverHeight);
    set_value(cover, kEffectsOpacity, 200);
    set_value(cover, kEffectsSubOpacity, 120);
    call_routine(frames, kFreezePlayer);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// Runs just before set_up_ride in the same tick. Progress is saved first, while the key for the
// ride is still absent, so that save is of the state before the ride began.
void start_ride(Frames& frames) {
    call_routine(frames, kLockMusic);
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    // Empties the whole working store, including the sound keys that update_train_ride reads next.
    // Whatever the ride needs has to be inserted after this line, and set_up_ride must not come
    // before it.
    frames.working().clear();
    Store w = working(frames);
    w.insert(kNoPlatforms, 0);
    w.insert(kHeliVolume, kRotorStartDb);
    // Volume and target start out equal, so the rotor stays at -50 until start_second_part raises
    // the target to -6.
    w.insert(kHeliTargetVolume, kRotorStartDb);
    set_value(player_controller(frames), kMotherDirection, -1);
}

void start_ride_sounds(Frames& frames) {
    // Marks the sounds as started. The key sits in the working store, so it goes when that store
    // is cleared, and the sounds can then be started afresh.
    working(frames).insert(kWaitSounds, 0);
    AudioManager::set_channel_locked(kWheelsChannel, true);
    AudioManager::set_channel_locked(kRotorChannel, true);
    AudioManager::play_sample(kWheelsSound, kWheelsChannel, 1);
    AudioManager::set_channel_frequency(kWheelsChannel, kWheelsRatio);
    AudioManager::set_channel_volume(kWheelsChannel, effect_volume_db(frames, kWheelsDb));
    AudioManager::resume_channel(kWheelsChannel);
    // No volume is set for the rotor here. tune_ride_sounds is called right after under the same
    // condition and sets it within the same tick.
    AudioManager::play_sample(kRotorSound, kRotorChannel, 1);
    AudioManager::set_channel_frequency(kRotorChannel, kRotorRatio);
    AudioManager::resume_channel(kRotorChannel);
}

void tune_ride_sounds(Frames& frames) {
    Store w = working(frames);
    // Moves the volume towards its target by a share of the remaining gap. From -50 to -6 the gap
    // is 44; a tick of a sixtieth of a second closes a sixth of it, about 7.3, and the next tick a
    // sixth of what is left. The steps shrink as the target nears, and a tick of 0.1 seconds would
    // close the gap in full.
    w.add(kHeliVolume, (w.number(kHeliTargetVolume) - w.number(kHeliVolume)) * frame_delta * kRotorEasing);
    AudioManager::set_channel_volume(kRotorChannel, effect_volume_db(frames, w.number(kHeliVolume)));
    // The playback rate follows the game's time scale, so the sounds drop in pitch when time is
    // slowed.
    AudioManager::set_channel_frequency(kWheelsChannel, time_scale * kWheelsRatio);
    AudioManager::set_channel_frequency(kRotorChannel, time_scale);
    pan_helicopter_sound(frames);
}

// A cloud's place is kept as an offset from the view's left border in its first value, with the
// row in the second and the speed in the third. The spawn point of 0, 0 is just a start:
// drift_clouds turns the offsets into a position.
void spawn_train_cloud(Frames& frames) {
    Sprite& cloud = spawn_at(frames, create_Effects, 0, 0, kLayerFar);
    cloud.force_frame(kCloudFrame);
    set_value(cloud, kEffectsVariable,
              random(double_to_int(cloud.get_image_width() + global(frames, kGlobalPlayWidth))));
    set_value(cloud, kEffectsVariable2, random(kCloudRowRange));
    set_value(cloud, kEffectsVariable3, random(kCloudSpeedRange) + kCloudSpeedBase);
    set_value(cloud, kEffectsType, kCloudType);
    cloud.blend_color.a = kCloudAlpha;
    // The first dune backdrop serves as the depth mark. If there is none, the cloud keeps the
    // order it was created in.
    FrameObject* dunes = first_instance_where<FrameObject>(frames, kObject84List, [](const FrameObject&) { return true; });
    if (dunes != nullptr) cloud.move_behind(*dunes);
}

void set_up_train_ride_actors(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& actor) {
        // The passengers are marked for removal through their destroy value before Tolo's actor is
        // created below.
        if (value(actor, kDemoId) >= kPassengerIdFrom) set_value(actor, kDemoDestroy, 1);
    });
    spawn_train_cloud(frames);
    spawn_train_cloud(frames);
    Sprite& actor = spawn_at(frames, create_Demo, 576, 336, kLayerSprites);
    Sprite& tolo = spawn_at(frames, create_N_Tolo, 576, 336, kLayerSprites);
    tolo.move_to_back();
    set_value(actor, kDemoId, kTolo);
    set_value(actor, kDemoDirection, -1);
    // Links the actor to its sprite by the sprite's fixed value. start_train_ride_fight sets this
    // to 0 when the fighter takes over.
    set_value(actor, kDemoUid, tolo.get_fixed_value());
    set_string(actor, kDemoStrAnimation, "Lie");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoWidth, 16);
    Sprite& stars = spawn_at(frames, create_Effects, 564, 272, kLayerSprites);
    stars.set_animation("Stars");
    set_value(stars, kEffectsType, kStarsEffect);
    // Sent to the back after Tolo's sprite was, so the stars end up behind him.
    stars.move_to_back();
    // The fighter body exists from the start but waits away from the sprite at x 4410.
    // place_tolo_npcs brings it to the sprite when the fight begins.
    Sprite& fighter = spawn_at(frames, create_NPC, 4410, 280, kLayerCollisions);
    set_value(fighter, kNpcType, kToloNpc);
    set_value(fighter, kNpcHealth, kToloHealth);
    set_value(fighter, kNpcMaxHealth, kToloHealth);
    set_value(fighter, kNpcWidth, 32);
    set_value(fighter, kNpcHeight, 96);
    set_value(fighter, kNpcMoving, 1);
    set_value(fighter, kNpcEnabled, 1);
    set_value(fighter, kNpcMaxSpeed, kToloSpeed);
    set_value(fighter, kNpcSpeed, kToloSpeed);
    set_value(fighter, kNpcMaxFall, 1500);
    set_string(fighter, kNpcStrWeaknesses, kToloWeaknesses);
}

void set_up_ride(Frames& frames) {
    // This key is in the progress store, not the working store. It keeps the set-up from running
    // twice, and on a later entry it is what tells run_train_ride_story that the ride had already
    // begun.
    progress(frames).insert(kTrain, 0);
    Store w = working(frames);
    w.insert(kTrainSpeed, kStartSpeed);
    // The offsets are created from the same table that advances them, so a layer added there needs
    // no further line here.
    for (const ScrollLayer& layer : kScrollLayers) w.insert(layer.key, 0);
    w.insert(kHopCar, kHopStart);
    w.insert(kEvent, kRiding);
    each_instance<FrameObject>(frames, kCloudStripList, [](FrameObject& strip) { strip.destroy(); });
    PatternBackdrop& ground = spawn_at(frames, create_object_165, 0, 592, kLayerFront);
    ground.set_width(frames.frame_width);
    ground.set_pattern_scale(2, 2);
    ground.set_height(128);
    PatternBackdrop& far_ground = spawn_at(frames, create_object_166, 0, 384, kLayerBack);
    far_ground.set_width(frames.frame_width);
    far_ground.set_pattern_scale(2, 2);
    far_ground.set_height(256);
    far_ground.move_to_back();
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kReleasePlayer);
    Sprite& anchor = spawn_at(frames, create_object_69, 0, 0, kLayerFar);
    set_value(anchor, kPartKind, -10);
    anchor.set_visible(false);
    set_up_train_ride_actors(frames);
}

// Expects the selection to hold the clouds already, as drift_clouds arranges. A cloud counts as
// gone when its offset has reached minus its own width; it returns beyond the right side with a
// new row and speed. With an image 200 wide and a view of 1280, an offset of -200 becomes 1480.
void recycle_train_clouds(Frames& frames) {
    ObjectList& clouds = frames.list(kEffectsList);
    keep_if<Sprite>(clouds, [](const Sprite& c) { return value(c, kEffectsVariable) <= -c.get_image_width(); });
    if (clouds.first_selected() == nullptr) return;
    each_selected(clouds, [&](Sprite& c) {
        set_value(c, kEffectsVariable, c.get_image_width() + global(frames, kGlobalPlayWidth));
    });
    each_selected(clouds, [](Sprite& c) { set_value(c, kEffectsVariable2, random(kCloudRowRange)); });
    each_selected(clouds,
                  [](Sprite& c) { set_value(c, kEffectsVariable3, random(kCloudSpeedRange) + kCloudSpeedBase); });
}

void drift_clouds(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsType, kCloudType), [&] {
        if (game_paused(frames)) return;
        ObjectList& clouds = frames.list(kEffectsList);
        const Sprite& border = screen_border(frames, ScreenBorder::kLeft);
        each_selected(clouds, [&](Sprite& c) {
            // Positions come from the border marker plus the stored offsets, so the clouds keep
            // their place in the view however the camera moves. The drift below is applied
            // afterwards and shows on the next tick.
            c.set_position(double_to_int(value(border, kBorderMarkerX) + value(c, kEffectsVariable)),
                           double_to_int(value(border, kBorderMarkerY) + value(c, kEffectsVariable2)));
        });
        each_selected(clouds, [](Sprite& c) {
            // A speed of 1500 gives 300 pixels a second after the division, or 5 pixels in a tick
            // of a sixtieth of a second.
            const float drift = static_cast<float>(value(c, kEffectsVariable3) * frame_delta) / kCloudDriftDivisor;
            add_value(c, kEffectsVariable, -drift);
        });
        recycle_train_clouds(frames);
    });
}

void scroll_train_scenery(Frames& frames) {
    Store w = working(frames);
    for (const ScrollLayer& layer : kScrollLayers) {
        // Subtracts one period and keeps the remainder: an offset of 514 on the first dunes
        // becomes 2. An offset of exactly 512 is left until the next tick. The jump stays unseen
        // as long as the period is a whole number of pattern repeats.
        if (w.number(layer.key) > layer.period) w.subtract(layer.key, layer.period);
    }
    for (const PatternRow& row : kPatternRows) {
        // The offset is brought to whole pixels for drawing, while the store keeps the fraction so
        // that slow layers still advance.
        const float x = static_cast<float>(double_to_int(w.number(row.key)));
        each_instance<PatternBackdrop>(frames, row.list, [&](PatternBackdrop& b) { b.set_pattern_offset(x, row.y); });
    }
}

// Positive values move the cars down. The tiles and the objects of list 162 shift together, so a
// hop's lift and drop must use the same amount or the cars would creep away from their place.
void move_cars(Frames& frames, int dy) {
    for (int list : {kTileList, kObject162List}) {
        each_instance<FrameObject>(frames, list, [dy](FrameObject& car) { car.set_y(car.get_y() + dy); });
    }
}

void hop_train_cars(Frames& frames) {
    Store w = working(frames);
    const double hop = w.number(kHopCar);
    // Catches the counter as it passes 0. Setting it to exactly -5 puts it outside this range
    // again, so the cars are lifted once per hop. The range is 5 wide, a twelfth of a second at 60
    // per second.
    if (hop <= 0 && hop > kHopLifted) {
        w.set(kHopCar, kHopLifted);
        move_cars(frames, -kHopRise);
    }
    // Reads the store again, since the lift above may just have changed the counter. From -5 it
    // takes 4 more units, about a fifteenth of a second, to reach -9; then the cars drop by the
    // same 2 pixels and a new wait is drawn.
    if (w.number(kHopCar) <= kHopEnd) {
        w.set(kHopCar, random(kHopWaitRange) + kHopWaitBase);
        move_cars(frames, kHopRise);
    }
}

void start_tolo_run(Frames& frames) {
    narrow(frames, kDemoList, value_equals(kDemoId, kTolo), [&] {
        // Leaving the riding phase here is what keeps the walls from being placed again on the
        // next tick.
        working(frames).set(kEvent, kToloRuns);
        set_camera_range(frames, kArenaLeft, kArenaRight);
        place_wall(frames, 2720);
        place_wall(frames, 4256);
        ObjectList& actors = frames.list(kDemoList);
        each_selected(actors, [](Sprite& a) { set_string(a, kDemoStrAnimation, "Run"); });
        each_selected(actors, [](Sprite& a) { set_value(a, kDemoDirection, 1); });
        each_selected(actors, [](Sprite& a) { set_value(a, kDemoNextAnim, 0); });
        each_selected(actors, [](Sprite& a) { a.set_x(double_to_int(kToloRunFromX)); });
        // Has to come after the x was set, because the target is counted from the actor's new
        // place: 2688 + 112 = 2800. At a speed of 450 that run lasts about a quarter of a second.
        each_selected(actors, [](Sprite& a) { set_value(a, kDemoMoveX, a.get_x() + kToloRunStep); });
        each_selected(actors, [](Sprite& a) { set_value(a, kDemoSpeedX, kToloRunSpeed); });
    });
}

void start_second_part(Frames& frames) {
    set_flag(frames, LevelFlag::kHelicopterBossFight, true);
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrSongRequest, kSecondPartSong);
    set_value(reference, kReferenceSceneValue29, -1);
    Store w = working(frames);
    // Changes the phase at once, so the camera limits of the second part are applied later in the
    // same call of update_train_ride_phases.
    w.set(kEvent, kFightSecondPart);
    w.set(kHeliTargetVolume, kRotorFightDb);
    set_value(camera(frames), kScrollXOffRobin, kRobinOffset);
    each_instance(frames, kPartList, [](Sprite& part) { part.set_position(4320, -360); });
    place_wall(frames, 7392);
    w.insert(kHeliMode, kHeliFightMode);
    // Together with the insert above this leaves the mode at 12 whether or not the key was there
    // before.
    w.set(kHeliMode, kHeliFightMode);
}

// The tests are separate and made in sequence, not exclusive branches. When start_tolo_run moves
// the phase from 0 to 1, the companion tests below already hold, and the camera gets its limits in
// the same tick.
void update_train_ride_phases(Frames& frames) {
    Sprite& cam = camera(frames);
    if (ride_event(frames) == kRiding && cam.get_x() >= kArenaLeft) start_tolo_run(frames);
    const auto companion_phase = [&] { return ride_event(frames) == kToloRuns || ride_event(frames) == kFightStarted; };
    if (companion_phase()) set_value(cam, kScrollSkipRoom, 1);
    // In the second wave a camera left of 3392 is brought back by the left limit and the forced x.
    // From there until it reaches 4800 no other limit is written here.
    if (ride_event(frames) == kFightSecondWave && cam.get_x() < kArenaLeft) {
        set_value(cam, kScrollLeft, kArenaLeft);
        set_value(cam, kScrollForceX, kArenaLeft);
    }
    if (ride_event(frames) == kFightSecondWave && cam.get_x() >= kSecondPartFromX) start_second_part(frames);
    if (companion_phase()) set_camera_range(frames, kArenaLeft, kArenaRight);
    if (ride_event(frames) == kFightSecondPart) {
        set_camera_range(frames, kArenaLeft, kSecondPartRight);
        set_value(cam, kScrollSkipRoom, 1);
    }
    if (ride_event(frames) == kFightLastPart) {
        set_camera_range(frames, kArenaLeft, kLastPartRight);
        set_value(cam, kScrollSkipRoom, 1);
    }
}

// Pairs fighters with Tolo sprites by order, starting over when there are more fighters than
// sprites. The stored x is copied in a second pass, after the move, so it matches the new
// position.
void place_tolo_npcs(Frames& frames) {
    select_where(frames, kNpcList, value_equals(kNpcType, kToloNpc), [&] {
        ObjectList& npcs = frames.list(kNpcList);
        ObjectList& tolos = frames.list(kNToloList);
        int k = 0;
        each_selected(npcs, [&](Sprite& npc) {
            const int count = tolos.instance_count();
            const FrameObject& spot = count > 0 ? *tolos.instance(k % count + 1) : *tolos.first_instance();
            npc.set_position(spot.get_x(), spot.get_y());
            ++k;
        });
        each_selected(npcs, [](Sprite& npc) { set_value(npc, kNpcX, npc.get_x()); });
    });
}

void start_train_ride_fight(Frames& frames) {
    // The caller also comes here in the next phase, so this test is what limits the start to the
    // phase in which Tolo runs.
    if (ride_event(frames) != kToloRuns) return;
    narrow(frames, kDemoList, [](const Sprite& a) { return value(a, kDemoId) == kTolo && value(a, kDemoStopped) == 1; },
           [&] {
               // Reached when the actor has stopped at the end of his run. Storing the next phase
               // makes this happen once, and the fighter is placed at the sprite's position at
               // that moment.
               set_flag(frames, LevelFlag::kHelicopterBossFight, true);
               working(frames).set(kEvent, kFightStarted);
               each_selected(frames.list(kDemoList), [](Sprite& a) { set_value(a, kDemoUid, 0); });
               Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerHud);
               set_value(line, kTextLineId, kToloFightLine);
               place_tolo_npcs(frames);
           });
}

void place_train_dialogue_line_above_speaker(Frames& frames, Sprite& line, const Sprite& speaker) {
    const Sprite& reference = reference_object(frames);
    set_value(line, kTextViewX, speaker.get_x() - reference.get_x() - value(line, kTextWidest) * 0.5);
    set_value(line, kTextViewY,
              speaker.get_y() - reference.get_y() - kLineAboveSpeaker - value(line, kTextLines) * kLineRowHeight);
    // Replaces the position just computed: this speaker's text goes to the side at a fixed offset,
    // whatever its width or number of rows.
    if (value(line, kTextSpeaker) == kSidekickSpeaker) {
        set_value(line, kTextViewX, speaker.get_x() - reference.get_x() + kSidekickOffsetX);
        set_value(line, kTextViewY, speaker.get_y() - reference.get_y() + kSidekickOffsetY);
    }
}

void place_train_dialogue_line(Frames& frames, Sprite& line, const Sprite& speaker) {
    if (ride_event(frames) < kFightSecondPart) place_train_dialogue_line_above_speaker(frames, line, speaker);
    // From the second part on, the text goes below the speaker, and the sidekick gets no offset of
    // its own.
    if (ride_event(frames) >= kFightSecondPart) {
        const Sprite& reference = reference_object(frames);
        const float half = static_cast<float>(value(line, kTextWidest) * 0.5);
        set_value(line, kTextViewX, speaker.get_x() - reference.get_x() - half);
        set_value(line, kTextViewY, speaker.get_y() - reference.get_y() + kLineBelowSpeaker);
    }
    if (value(line, kTextViewX) < kLineMargin) set_value(line, kTextViewX, kLineMargin);
    // The right limit is applied after the left one and so wins when a text is too wide for both.
    // In a view of 1280 a text 1200 wide gets a limit of 32, less than the left margin of 48.
    const double rightmost = global(frames, kGlobalPlayWidth) - value(line, kTextWidest) - kLineMargin;
    if (value(line, kTextViewX) > rightmost) set_value(line, kTextViewX, rightmost);
}

// Looks up the speaker afresh on each call, so the text follows a moving actor. If no actor has
// the speaker's id, or the line's id is not above 0, the line keeps its last position.
void follow_train_speaker(Frames& frames, Sprite& line) {
    const Sprite* speaker = first_instance_where(
        frames, kDemoList, [&](const Sprite& a) { return value(a, kDemoId) == value(line, kTextSpeaker); });
    if (speaker != nullptr && value(line, kTextId) > 0) place_train_dialogue_line(frames, line, *speaker);
}

// start_ride has to come first because it clears the working store that the later steps fill and
// read. The phases are updated after the scenery and before the dialogue, so the lines are placed
// by the phase that holds at the end of this tick.
void update_train_ride(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && !p.has(kTrain)) start_ride(frames);
    if (!w.has(kWaitSounds) && w.number(kBaseFxVolume) > 0) start_ride_sounds(frames);
    if (w.number(kBaseFxVolume) > 0) tune_ride_sounds(frames);
    if (!p.has(kTrain)) set_up_ride(frames);
    drift_clouds(frames);
    if (w.number(kTrainSpeed) > 0 && !game_paused(frames)) {
        // The speed is made a whole number before it is multiplied, so a fraction in the stored
        // speed has no effect on the scrolling.
        const double t = double_to_int(w.number(kTrainSpeed));
        for (const ScrollLayer& layer : kScrollLayers) w.add(layer.key, t * frame_delta * layer.factor);
        scroll_train_scenery(frames);
    }
    if (!game_paused(frames)) {
        // Stands outside the speed test above, so the cars go on hopping when the train's speed is
        // 0, and stop just for the pause.
        w.subtract(kHopCar, frame_delta * kHopRate);
        hop_train_cars(frames);
    }
    update_train_ride_phases(frames);
    // Tested again after the phase update, so a run that began this tick is already considered
    // here.
    if (ride_event(frames) == kToloRuns || ride_event(frames) == kFightStarted) start_train_ride_fight(frames);
    each_instance(frames, kTextList, [&](Sprite& line) { follow_train_speaker(frames, line); });
}

}  // namespace train_ride_cpp

void run_train_ride_story(Frames& frames) {
    using namespace train_ride_cpp;
    Store p = progress(frames);
    if (room_entry(frames) && p.number(kVillage17) <= kRideOver && p.has(kTrain)) resume_at_ride_end(frames);
    // Reads the stage again on purpose: after resume_at_ride_end it is 31 and the ride is skipped.
    // The marker below is inserted whether or not the ride ran.
    if (p.number(kVillage17) <= kRideOver) update_train_ride(frames);
    p.insert(kDesert25Marker, 1);
}
