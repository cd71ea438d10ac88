// Room "44+" of area "mountain", the boat's flight with the Omega Eye: the
// "Random" pair made on every entry, the boat scene and the Eye on the
// first, the summoning Royal's sparks, the scene's signals (the crash, the
// party, the Eye's deletion, the stack items, the Eye blown away), the pair
// and the Eye driven from scene clock 300 to 350, and the answers to Royal
// kept in step.
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace omega_eye_room_cpp {

// Where "omegaboat" holds every part of the room.
constexpr double kBoatX = 5576;
constexpr double kBoatY = 640;

// The "Random" pair and the Eye start above the view.
constexpr double kPairY = -160;
constexpr float kPairAngle = 10;
constexpr double kEyeX = 5150;
constexpr float kEyeAnimSpeed = 4;
constexpr int kEyeShade = 150;
constexpr double kEyeHealth = 100;

// The crash: the first smoke puff's direction and the camera's shake.
constexpr double kFirstSmokeDirection = -45;
constexpr double kCrashShake = 20;

// The wreckage of frames 75 and 76 goes once out of the view.
constexpr int kSinkingDebrisFrame = 75;
constexpr double kSunkBelow = 720;
constexpr int kRisingDebrisFrame = 76;
constexpr double kRisenAbove = -40;

// The scene from clock 300: the debris before 310, the fall before 335,
// the landing from 335 to 350.
constexpr double kBoatflyFrom = 300;
constexpr double kDebrisBefore = 310;
constexpr double kLandingFrom = 335;
constexpr double kLandingBefore = 350;
constexpr const char* kBoatflyDebris = "Animation,Default2,AnimFrame,29,#MoveDir,90,#MoveSpeed,1200,#Angle,500";
struct Spot {
    double dx, y;
};
constexpr Spot kBoatflyDebrisSpots[] = {{640, -128}, {320, -308}, {960, -608}, {160, -708}};
constexpr double kPairFallSpeed = 1500;
constexpr double kEyeFallSpeed = 1100;
constexpr float kEyeFallAngle = -90;
constexpr double kLandedPairY = 640;
constexpr double kLandedEyeY = 480;
constexpr double kLandingShake = 35;
constexpr double kLandingShakeStrength = 20;

// A refusal of both offers skips this stretch of the scene.
constexpr double kRefusalSkipAfter = 20460;
constexpr double kRefusalSkipTo = 20560;

// The stack items over the player on "quad".
constexpr double kQuadItems = 30;

// The summoning Royal's sparks, a little quieter than in other scenes.
constexpr double kSummonSparkDb = -5;

bool is_eye(const Sprite& part) { return part.is_animation("Omega Eye"); }

void make_omega_random_pair(Frames& frames) {
    for (const int piece : {1, 2}) {
        Sprite& part = spawn_at(frames, create_object_69, 0, kPairY, kLayerSprites);
        part.set_animation("Random");
        part.force_frame(piece);
        set_value(part, kBoatPieceNumber, piece);
        part.set_angle(kPairAngle);
        part.move_to_back();
    }
}

void make_omega_eye(Frames& frames) {
    Sprite& eye = spawn_at(frames, create_object_69, kEyeX, kPairY, kLayerSprites);
    eye.set_animation("Omega Eye");
    eye.set_animation_speed(kEyeAnimSpeed);
    eye.move_to_back();
    tint_with(eye, Color{kEyeShade, kEyeShade, kEyeShade, 255});
    if (global(frames, kGlobalDifficulty) == 0) set_value(reference_object(frames), kReferenceHealth, kEyeHealth);
}

void clear_omega_crash_debris(Frames& frames) {
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) { return e.get_frame() == kSinkingDebrisFrame && e.exact_y > kSunkBelow; },
        [](Sprite& e) { e.destroy(); });
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) { return e.get_frame() == kRisingDebrisFrame && e.exact_y < kRisenAbove; },
        [](Sprite& e) { e.destroy(); });
}

// fn(part) for each selected part that passes the test, the selection kept.
template <typename Keep, typename Fn>
void each_part_where(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_each(frames, kPartList, keep, fn);
}

void drop_omega_eye(Frames& frames) {
    each_part_where(frames, is_omega_boat,
                    [](Sprite& p) { p.set_position(kBoatX, p.exact_y + frame_delta * kPairFallSpeed); });
    each_part_where(frames, is_eye, [](Sprite& eye) {
        eye.set_position(eye.exact_x, eye.exact_y + frame_delta * kEyeFallSpeed);
        eye.set_angle(kEyeFallAngle);
    });
}

void land_omega_eye(Frames& frames) {
    each_part_where(frames, is_omega_boat, [](Sprite& p) { p.set_y(kLandedPairY); });
    each_part_where(frames, is_eye, [](Sprite& eye) { eye.set_position(eye.exact_x, kLandedEyeY); });
}

void run_omega_boatfly_scene(Frames& frames) {
    const auto clock = [&] { return working(frames).number(kCutscene); };
    if (once(frames, LevelMarker::kBoatflyDebris, clock() < kDebrisBefore)) {
        const double ref_x = reference_object(frames).exact_x;
        for (const Spot& spot : kBoatflyDebrisSpots) {
            call_spawn_effects(frames, "Back", ref_x + spot.dx, spot.y, kBoatflyDebris);
        }
    }
    if (clock() < kLandingFrom) drop_omega_eye(frames);
    if (once(frames, LevelMarker::kOmegaEyeLanding, clock() >= kLandingFrom && clock() < kLandingBefore)) {
        call_play_sound(frames, 29, 0.6, 0, 0);
        call_play_sound(frames, 27, 0.5, 0, -3);
        shake_camera(frames, kLandingShake, kLandingShakeStrength);
        land_omega_eye(frames);
    }
}

void skip_royal_refusal_scene(Frames& frames) {
    const Store p = progress(frames);
    const double clock = working(frames).number(kCutscene);
    if (p.number(kAcceptRoyal) + p.number(kAcceptRoyal2) == 0 && clock > kRefusalSkipAfter && clock < kRefusalSkipTo) {
        jump_cutscene(frames, kRefusalSkipTo);
    }
}

}  // namespace omega_eye_room_cpp

void run_omega_eye_story(Frames& frames) {
    using namespace omega_eye_room_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames)) make_omega_random_pair(frames);
    if (p.has(kOmegaBoat)) each_instance(frames, kPartList, [](Sprite& part) { part.set_position(kBoatX, kBoatY); });
    narrow(frames, kRoyalList, [](const Sprite& royal) { return royal.is_animation("Summon"); },
           [&] { spark_summoning_royal(frames, LevelTimer::kEyeRoomSummonParticles, kSummonSparkDb); });
    if (!p.has(kOmegaControllerDone) && room_entry(frames)) {
        p.insert(kOmegaControllerDone, 1);
        call_load_scene_scripts_1(frames, "mountain_boatfly");
        call_start_cutscene_with_option(frames, 1, 0);
        make_omega_eye(frames);
    }
    if (w.has(kCrash)) {
        w.remove(kCrash);
        set_global(frames, kGlobalScratch3, kFirstSmokeDirection);
        shake_camera(frames, kCrashShake);
        crash_omega_boat(frames);
    }
    narrow(frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Default2"); },
           [&] { clear_omega_crash_debris(frames); });
    if (w.number(kCutscene) >= kBoatflyFrom) run_omega_boatfly_scene(frames);
    if (p.has(kAcceptRoyal2)) {
        keep_royal_answer_whole(frames, kAcceptRoyal);
        keep_royal_answer_whole(frames, kAcceptRoyal2);
        skip_royal_refusal_scene(frames);
    }
    if (w.has(kPartyTime)) {
        w.remove(kPartyTime);
        p.set_text(kParty, "3");
    }
    if (w.has(kDeletion)) {
        narrow(frames, kPartList, is_eye, [&] {
            w.remove(kDeletion);
            each_selected(frames.list(kPartList), [](Sprite& eye) { eye.destroy(); });
        });
    }
    if (w.has(kQuad)) {
        w.remove(kQuad);
        update_stack_slots_at_player(frames, kQuadItems);
    }
    if (w.has(kBlownAway)) {
        narrow(frames, kPartList, is_eye, [&] {
            w.add(kBlownAway, sixtieths());
            set_global(frames, kGlobalCounter, 0);
            blow_away_omega_eye(frames);
        });
    }
}
