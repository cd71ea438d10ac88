// Room 3 of area "blocky": the engine that runs until the first arena has
// been entered (its sound following the camera, its smoke), the sighting
// of the hazard armour and Mina, the armours' steps, and at the end of the
// game the house-3 ending that sends the player home.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object233.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/opening_steps.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"

namespace blocky_engine_room_cpp {

using namespace room_tests;
using namespace opening_steps;
using namespace story_steps;

// The engine: its sound pans as a sound at x 640 would and stands at
// (512, 868) for the distance, losing a dB every 100 pixels from the camera.
constexpr int kEngineSound = 33;
constexpr double kEngineX = 640;
constexpr double kEngineSpotX = 512;
constexpr double kEngineSpotY = 868;
constexpr double kPixelsPerDb = 100;

// The smoke: a puff every 6 sixtieths.
constexpr double kSmokeEvery = 6;
constexpr double kSmokeX = 472;
constexpr double kSmokeY = 1105;
constexpr double kSmokeRiseDirection = 270;

// The sighting, armed by "petra_out" 3.
constexpr double kSightingArmed = 3;
constexpr double kSightingSeen = 4;
constexpr double kArmorX = 874;
constexpr double kActorsY = 448;
constexpr double kArmorActor = 2;
constexpr double kMinaActor = 1;
constexpr double kSightingX = 1856;
constexpr double kSightingWalkTo = 1824;
constexpr Color kGrey{127, 127, 127, 255};

constexpr ArmorStep kSteps[] = {{5, 1.85, LevelMarker::kRoom3ArmorStepFive},
                                {10, 1.65, LevelMarker::kRoom3ArmorStepTen}};

constexpr double kMinaBestScore = 7;
constexpr const char* kToHome = "99,blocky,2+,1,0,1";

// Called each frame while the engine runs and the effect volume is above zero. The entry frame
// starts the sample; every call then sets pan and volume anew from the current camera.
void update_room_engine_sound(Frames& frames) {
    if (room_entry(frames)) {
        AudioManager::play_sample(kEngineSound, kEngineChannel, 1);
        AudioManager::resume_channel(kEngineChannel);
        // The smoke counter is set to zero before run_room adds this frame's time to it, so the
        // first puff waits a full interval.
        working(frames).insert(kSmooker, 0);
    }
    // While the divisor is zero the pan is left as it was; the volume below is still updated.
    if (global(frames, kGlobalPanDivisor) != 0.0) {
        AudioManager::set_channel_pan(kEngineChannel, sound_pan(frames, kEngineX));
    }
    const Sprite& view = camera(frames);
    const double distance = std::hypot(view.get_x() - kEngineSpotX, view.get_y() - kEngineSpotY);
    // The distance becomes a negative level: a camera 500 pixels from the spot gives -(500 / 100)
    // = -5 dB, which effect_volume_db turns into the channel's volume.
    AudioManager::set_channel_volume(kEngineChannel, effect_volume_db(frames, -(distance / kPixelsPerDb)));
}

// Makes at most one puff per call. After a long frame the counter may still hold several
// intervals, and the following frames work them off one by one.
void spawn_room3_smoke(Frames& frames) {
    Store w = working(frames);
    if (w.number(kSmooker) < kSmokeEvery) return;
    // Subtracting keeps the surplus, where a reset would lose it: a counter of 7.5 makes a puff
    // and leaves 1.5 towards the next.
    w.subtract(kSmooker, kSmokeEvery);
    // The draws go into locals so that they happen in the order a, b, c; inside the call's
    // arguments C++ would leave their order open.
    const int a = random(64);
    const int b = random(96);
    const int c = random(112);
    // The sideways shift is the difference of two draws, so it can go either way: c = 10 and b =
    // 90 put the puff at 472 + 10 - 90 = 392.
    Sprite& puff = spawn_at(frames, create_Effects, kSmokeX + c - b, kSmokeY + a, kLayerSprites);
    puff.set_animation("Smoke 2");
    set_value(puff, kEffectsMoveSpeed, 200 + random(201));
    set_value(puff, kEffectsMoveDir, kSmokeRiseDirection);
    const float scale = static_cast<float>(random(3000)) / 1000.0f;
    set_width(puff, puff.get_image_width() * scale);
    // The height takes its ratio from the width just set, so the width must come first. An image
    // 64 wide at scale 1.5 becomes 96 wide, and 96 / 64 gives the height the same 1.5.
    set_height(puff, puff.get_image_height() * event_div_single(puff.get_scaled_width(), puff.get_image_width()));
}

// The uid is -1, so no sprite's fixed value is stored in the actor. The reference is returned so
// that the caller can set further values, as it does for the armour's direction.
Sprite& place_sighting_actor(Frames& frames, double x, double id) {
    Sprite& actor = spawn_at(frames, create_Demo, x, kActorsY, kLayerCollisions);
    set_value(actor, kDemoUid, -1);
    set_value(actor, kDemoId, id);
    return actor;
}

// Called each frame while "petra_out" is 3. The actors are placed in the entry frame only, so the
// value has to be 3 by the time the room is entered.
void run_alien_sighting(Frames& frames) {
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "see_alien");
        Sprite& armour = spawn_at(frames, create_N_HazardArmor, kArmorX, kActorsY, kLayerSprites);
        set_value(place_sighting_actor(frames, kArmorX, kArmorActor), kDemoDirection, -1);
        tint_with(armour, kGrey);
        spawn_at(frames, create_N_Mina, 0, kActorsY, kLayerSprites).move_to_back();
        place_sighting_actor(frames, 0, kMinaActor);
    }
    // The player comes from the east: x 1856 already counts, and the walk goes on another 32
    // pixels to 1824. Writing 4 stops run_room from calling this again.
    if (player_pixel_x(frames) <= kSightingX) {
        progress(frames).set(kPetraOut, kSightingSeen);
        call_start_cutscene(frames, 1);
        walk_player_to(frames, kSightingWalkTo);
    }
}

void start_house3_ending_scene(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
    call_load_scene_scripts_1(frames, "avslut_house3");
    Store p = progress(frames);
    // The second script needs both the extra point and a score of exactly 7; a 6, or a 7 without
    // the point, leaves just the usual one. Both loads come before the cutscene starts.
    if (p.has(kMinaExtraPoint) && p.number(kMinaStoryScore) == kMinaBestScore) {
        call_load_scene_scripts_1(frames, "avslut_house3_alt");
    }
    call_start_cutscene_with_option(frames, 1, 0);
    spread_night_sky(frames, double_to_int(global(frames, kGlobalPlayWidth)));
}

void run_room(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    const bool engine_runs = !p.has(kBoss1);
    // Only the sound depends on the effect volume; the smoke further down needs nothing but the
    // engine to be running.
    if (engine_runs && w.number(kBaseFxVolume) > 0) update_room_engine_sound(frames);
    const Sprite& reference = reference_object(frames);
    // The sky follows the reference object fully in x but at half rate in y: a reference y of 400
    // puts it at 200.
    const float sky_y = static_cast<float>(reference.get_y()) * 0.5f;
    each_instance<FrameObject>(frames, kObject222List,
                               [&](FrameObject& sky) { sky.set_position(reference.get_x(), sky_y); });
    if (engine_runs) {
        w.add(kSmooker, sixtieths());
        spawn_room3_smoke(frames);
    }
    if (p.number(kPetraOut) == kSightingArmed) run_alien_sighting(frames);
    play_hazard_armor_steps(frames, kSteps, call_play_sound_all_n_hazardarmor);
    // Whether the key exists is what counts, not its value: inserting it, even as 0, closes this
    // branch, so the ending is started once.
    if (!p.has(kEndVar) && p.has(kFinalBattle)) {
        p.insert(kEndVar, 0);
        w.insert(kFreshTrees, 0);
        start_house3_ending_scene(frames);
    }
    // The room change waits for a signal in working storage and takes it away, so a single
    // transition is requested. Without the ending's key the signal is left untouched.
    if (p.has(kEndVar) && w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, kToHome);
        set_value(player_controller(frames), kMotherCutscene, 1);
    }
}

}  // namespace blocky_engine_room_cpp

void run_blocky_room_3(Frames& frames) { blocky_engine_room_cpp::run_room(frames); }
