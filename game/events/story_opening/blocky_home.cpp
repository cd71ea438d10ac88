// The home of area "blocky" (room 2): the opening arrival that hands the
// room to its scene, and at the end of the game the return home with the
// crash landing, the home's ending scene and the way on to area "house".
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object258.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/opening_steps.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"

namespace blocky_home_cpp {

using namespace room_tests;
using namespace opening_steps;
using namespace story_steps;

// Effects of the opening that the room clears every tick, and those that
// stay with the reference object.
constexpr double kOpeningCutsceneEffect = 45;
constexpr double kFollowReferenceEffect = -456;

// The first arrival.
constexpr double kArrivalCameraDx = -96;
constexpr double kArrivalCameraY = 1152;
constexpr double kChargedStackSlot = 1;

// The house on the hill, once the first arena has been entered.
constexpr double kHillHouseX = 1300;
constexpr double kHillHouseY = 1114;
constexpr int kHillHouseFrame = 6;

// The return home and its crash landing: the crash object falls from the
// view's bottom to y 1056 as "crashland" runs from 0 to 1, five per second.
constexpr double kCrashObject = 47;
constexpr float kCrashAngle = 5;
constexpr double kReturnStarted = 10;
constexpr double kCrashLandSpeed = 5;
constexpr double kViewBottom = 720;
constexpr double kLandedY = 1056;
constexpr int kDebrisCount = 20;
constexpr double kDebrisX = 1696;
constexpr int kDebrisSpread = 129;
constexpr double kDebrisY = 1300;
constexpr int kDebrisFrame = 112;

constexpr const char* kToHouseRoom1 = "99,house,1+,1,0,1";

// Other kinds share this list (the village puts kind 10 in it), so the fall, the tilt and the
// hiding all go through this test.
bool crash_object(const FrameObject& o) { return value(o, kObject162Kind) == kCrashObject; }

template <typename Fn>
void each_crash_object(Frames& frames, Fn&& fn) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (crash_object(o)) fn(o);
    });
}

// Works from the image's own size, not the sprite's current one, so a second call would not double
// it again.
void size_to_twice_image(Sprite& sprite) {
    sprite.set_width(static_cast<float>(2 * sprite.get_image_width()));
    sprite.set_height(static_cast<float>(2 * sprite.get_image_height()));
}

// "tweak_was_used" begins at 0 when a stack slot holds more than its
// default, at the hardest difficulty only.
void init_tweak_was_used(Frames& frames) {
    Store p = progress(frames);
    // The flag goes in at the same value whichever slot qualifies, so several raised slots give
    // the same result as one. A slot at exactly 1 does not count.
    for (StoreKey slot : {store_key("stackslot1"), store_key("stackslot2"), store_key("stackslot3")}) {
        if (p.number(slot) > kChargedStackSlot) p.insert(kTweakWasUsed, 0);
    }
}

// Runs while "cutsc1" is missing from the progress store and inserts it itself, so the staging is
// not repeated. The player is placed first, because kMotherX and the camera are both read back
// from that x: at a view width of 1280 the player stands at 1280 and the camera at 1184.
void stage_first_arrival(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_string(reference, kReferenceStrAutoplay, "null");
    set_string(reference, kReferenceStrSongRequest, "");
    Sprite& player = player_controller(frames);
    player.set_x(global(frames, kGlobalViewWidth));
    set_value(player, kMotherX, player.get_x());
    set_value(player, kMotherCutscene, 1);
    for (int k : {kGlobalPlayHours, kGlobalPlayMinutes, kGlobalPlaySeconds, kGlobalPlayFraction,
                  kGlobalClearedAtRoomStart}) {
        set_global(frames, k, 0);
    }
    player_sprite(frames).set_visible(false);
    camera(frames).set_position(player.get_x() + kArrivalCameraDx, kArrivalCameraY);
    call_routine(frames, kFreezePlayer);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    Store p = progress(frames);
    // Its presence alone stops the staging from running on the next tick; the hill house waits
    // until the value has become 1.
    p.insert(store_key("cutsc1"), 0);
    p.insert(kCutscBirdsFlag, 1);
    p.insert(kCutsc1Flag, 1);
    if (global(frames, kGlobalDifficulty) == 2.0) init_tweak_was_used(frames);
}

void place_hill_house(Frames& frames) {
    Sprite& house = spawn_at(frames, create_object_258, kHillHouseX, kHillHouseY, kLayerBack);
    house.force_frame(kHillHouseFrame);
    size_to_twice_image(house);
}

// Two passes: positions first, then drawing order. Moving each follower to the front in list order
// leaves them above the rest, the last one in the list topmost.
void bring_followers_to_reference(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kFollowReferenceEffect) return;
        e.set_position(reference.get_x(), reference.get_y());
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kFollowReferenceEffect) e.move_to_front();
    });
}

double crash_start_y(const Sprite& crash) { return kViewBottom - crash.get_scaled_height(); }

void reset_crash_object(Frames& frames) {
    each_crash_object(frames, [](Sprite& crash) {
        crash.set_y(crash_start_y(crash));
        crash.set_angle(0);
        crash.set_visible(false);
    });
}

void spawn_crash_debris(Frames& frames) {
    Sprite& debris = spawn_at(frames, create_Effects, kDebrisX + random(kDebrisSpread), kDebrisY, kLayerBack);
    debris.set_animation("Default2");
    debris.force_frame(kDebrisFrame);
    set_value(debris, kEffectsAngle, random(2000) - 1000);
    set_value(debris, kEffectsMoveDir, random(1000) - 500);
    set_value(debris, kEffectsGravity, -400 - random(600));
    set_value(debris, kEffectsMoveSpeed, -1000);
    set_value(debris, kEffectsOpacity, 340 + random(90));
    set_value(debris, kEffectsSubOpacity, 300);
}

// Called on the tick the fall reaches 1. The player's sprite goes behind the first crash object
// only, and keeps its place in the order when there is none.
void finish_crash_landing(Frames& frames) {
    each_crash_object(frames, [](Sprite& crash) { crash.set_angle(kCrashAngle); });
    Sprite* first = first_instance_where(frames, kObject162List, crash_object);
    if (first != nullptr) player_sprite(frames).move_behind(*first);
    for (int i = 0; i < kDebrisCount; ++i) spawn_crash_debris(frames);
}

// The y moves in a straight line from crash_start_y to 1056. An object 200 high starts at 720 -
// 200 = 520, and progress 0.5 puts it at (1056 - 520) * 0.5 + 520 = 788.
void update_crash_landing(Frames& frames) {
    Store w = working(frames);
    // A tick's step can overshoot 1; the clamp keeps the object from sinking below 1056 and lets
    // the exact test for 1.0 further down succeed.
    if (w.number(kCrashLand) > 1) w.set(kCrashLand, 1);
    const double landing = w.number(kCrashLand);
    each_crash_object(frames, [&](Sprite& crash) {
        const double from = crash_start_y(crash);
        crash.set_y((kLandedY - from) * landing + from);
        crash.set_visible(true);
    });
    if (w.number(kCrashLand) == 1.0) {
        // With the key gone, run_blocky_home_return stops calling here, so the debris is thrown
        // once per landing.
        w.remove(kCrashLand);
        finish_crash_landing(frames);
    }
}

void show_landed_crash_object(Frames& frames) {
    each_crash_object(frames, [](Sprite& crash) {
        crash.set_y(kLandedY);
        crash.set_angle(kCrashAngle);
        crash.set_visible(true);
    });
}

void run_blocky_home_return(Frames& frames) {
    each_crash_object(frames, [](Sprite& crash) { crash.set_angle(kCrashAngle); });
    Store p = progress(frames);
    if (p.number(kMidwayFlag) < kReturnStarted) {
        // Raised before the scene is started, so later ticks and visits skip this block and
        // "end_home" is not loaded again.
        p.set(kMidwayFlag, kReturnStarted);
        p.insert(kHouseRoom1, 1);
        call_load_scene_scripts_1(frames, "end_home");
        call_start_cutscene_with_option(frames, 1, 0);
        reset_crash_object(frames);
    }
    Store w = working(frames);
    if (w.has(kCrashLand)) {
        // Once the key exists it grows here: at 60 ticks a second each tick adds 5 / 60, about
        // 0.083, so a fall from 0 lasts about a dozen ticks.
        w.add(kCrashLand, frame_delta * kCrashLandSpeed);
        update_crash_landing(frames);
    }
    // A one-shot request: removed as it is read, it puts the crash objects straight into their
    // landed pose without the fall.
    if (w.has(kCrashLand2)) {
        w.remove(kCrashLand2);
        player_sprite(frames).set_layer(kLayerSprites);
        show_landed_crash_object(frames);
    }
}

void start_home_ending_scene(Frames& frames) {
    call_load_scene_scripts_1(frames, "avslut_house4");
    call_start_cutscene_with_option(frames, 1, 0);
    each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
    spread_night_sky(frames, double_to_int(global(frames, kGlobalPlayWidth) * 2));
}

// The progress keys decide which steps run, and their order matters within a tick: the arrival
// leaves "cutsc1" at 0, so the hill house cannot appear on that same tick.
void run_home(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == kOpeningCutsceneEffect) e.destroy();
    });
    Store p = progress(frames);
    if (!p.has(store_key("cutsc1"))) stage_first_arrival(frames);
    if (room_entry(frames) && p.number(store_key("cutsc1")) == 1.0 && p.has(kBoss1)) place_hill_house(frames);
    if (room_entry(frames)) bring_followers_to_reference(frames);
    if (p.has(kMidwayFlag)) run_blocky_home_return(frames);
    // kEndVar at 0 is a pending request for the ending. Setting it to 1 first makes the scene
    // start once, and the has test keeps a missing key from passing for 0.
    if (p.has(kEndVar) && p.number(kEndVar) == 0.0) {
        p.set(kEndVar, 1);
        working(frames).insert(kFreshTrees, 0);
        start_home_ending_scene(frames);
    }
    Store w = working(frames);
    // The request to leave is honoured only once kEndVar exists; until then kGoRoom is left
    // waiting in the working store.
    if (p.has(kEndVar) && w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, kToHouseRoom1);
    }
    const Sprite& reference = reference_object(frames);
    // Half the reference's position makes these objects travel half as far as it does: a reference
    // at (800, 600) puts them at (400, 300).
    const float half_x = static_cast<float>(reference.get_x()) * 0.5f;
    const float half_y = static_cast<float>(reference.get_y()) * 0.5f;
    each_instance<FrameObject>(frames, kObject222List, [&](FrameObject& sky) { sky.set_position(half_x, half_y); });
}

}  // namespace blocky_home_cpp

void run_blocky_home_room(Frames& frames) { blocky_home_cpp::run_home(frames); }
