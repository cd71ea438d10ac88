// House room 5, second scene: the house burns, the helicopter hangs over it,
// the characters react, the gunner fires until a white flash, and the
// picture fades to black before the game moves to area "isi".
#include <optional>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/tick.h"

namespace house_5_helicopter_cpp {

// Compared with a timer that grows by sixtieths(), so 14 is a little under a quarter of a second.
constexpr double kFireEvery = 14;
struct FirePoint {
    double x;
    double y;
};
constexpr FirePoint kFirePoints[] = {{9976, 304}, {9622, 477}, {10613, 318}};

constexpr double kLookout = 10;
constexpr double kRunner = 11;
constexpr double kGunner = 12;
constexpr double kTolo = 13;

constexpr double kEnd = 1485;
// The fade is complete 50 later, at 1475, which leaves 10 of full black before kEnd.
constexpr double kFadeFrom = 1425;
constexpr int kSurpriseFrame = 27;

constexpr int kGunChannel = 43;
constexpr int kGunSound = 62;
constexpr double kGunVolumeDb = -2;
constexpr double kGunRatio = 3;
constexpr double kShotEvery = 6;
// The shot timer already fills from 1055, so some shots are due when 1085 comes. They go out one
// per tick: a timer at 30 falls to 24, then 18, plus what each tick adds.
constexpr double kShotsFrom = 1085;
constexpr double kRotorReach = 393;
constexpr double kMuzzleFrame = 8;

Sprite* first_of(Frames& frames, int list) {
    return first_instance_where<Sprite>(frames, list, [](const Sprite&) { return true; });
}

// A one-shot step of actor `id`: it runs (and moves the clock on) only
// while that actor exists.
Sprite* actor_step(Frames& frames, double id, double at) {
    Sprite* actor = first_actor(frames, id);
    // The actor is tested first because scene_step_at moves the clock. Swapping the two would use
    // up the step even when there is nobody to perform it.
    return actor != nullptr && scene_step_at(frames, at) ? actor : nullptr;
}

void text_box(Frames& frames, const Sprite& actor, double line, double dx) {
    create_scene_dialogue_box(frames, actor.exact_x + dx, actor.exact_y - 210, line, kLayerText);
}

// dx is added to the current position, so this must be called once per walk. A repeated call would
// push the target further away.
void walk(Sprite& actor, double dx, double speed) {
    set_string(actor, kDemoStrAnimation, "Walk");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoAnimStart, 0);
    set_value(actor, kDemoMoveX, actor.exact_x + dx);
    set_value(actor, kDemoSpeedX, speed);
    set_value(actor, kDemoStayGrounded, 1);
}

void settle(Sprite& actor, std::optional<double> direction) {
    set_string(actor, kDemoStrAnimation, "Default");
    set_value(actor, kDemoNextAnim, 0);
    // An empty direction keeps the one the actor arrived with.
    if (direction) set_value(actor, kDemoDirection, *direction);
}

void spawn_helicopter_scene_fires(Frames& frames) {
    double kinds[std::size(kFirePoints)];
    // The three kinds are drawn before any fire is placed, so they are three draws in a row,
    // whatever placing a fire does.
    for (double& kind : kinds) kind = random(3);
    for (std::size_t k = 0; k < std::size(kFirePoints); ++k) {
        call_house_fire(frames, kFirePoints[k].x, kFirePoints[k].y, kinds[k]);
    }
}

void start_helicopter_scene_actors(Frames& frames) {
    // Actor 12 is only posed here and has to be in the room already, while actor 13 is created
    // along with his character.
    for_each_actor(frames, kGunner, [](Sprite& a) {
        set_string(a, kDemoStrAnimation, "Deadish");
        set_value(a, kDemoNextAnim, 0);
        set_value(a, kDemoAnimStart, 2);
        set_value(a, kDemoAnimEnd, 2);
        set_value(a, kDemoForceFrame, 2);
    });
    Sprite& tolo = spawn_at(frames, create_N_Tolo, 9072, 576, kLayerSprites);
    create_linked_actor(frames, tolo, kTolo);
}

void start_scene(Frames& frames) {
    const Sprite& state = reference_object(frames);
    Sprite* overlay = create_black_overlay(frames, false);
    // The overlay is centred on the reference object and hides the picture at first.
    // run_timed_steps gives it a sub-opacity of 60 at step 250.
    overlay->set_position(state.exact_x, state.exact_y);
    overlay->move_to_back();
    call_routine(frames, kShowSkipPrompt);
    Sprite& helicopter = spawn_at(frames, create_object_69, 10500, 360, kLayerBack);
    helicopter.set_animation("Helicopter");
    helicopter.force_frame(1);
    helicopter.set_angle(-75);
    helicopter.set_visible(true);
    working(frames).remove(kNoPlatforms);
    start_helicopter_scene_actors(frames);
}

bool is_black_overlay(const FrameObject& e) { return value(e, kEffectsType) == kBlackOverlayType; }

void update_helicopter_scene_actor_11(Frames& frames) {
    if (Sprite* a = actor_step(frames, kRunner, 530)) text_box(frames, *a, 462, -160);
    if (scene_clock_in(frames, 580, 585)) {
        for_each_actor(frames, kRunner, [](Sprite& a) { set_value(a, kDemoDirection, 1); });
    }
    if (Sprite* first = actor_step(frames, kRunner, 620)) {
        for_each_actor(frames, kRunner, [](Sprite& a) { pose_actor(a, "Surprise", 0, 4, 5); });
        text_box(frames, *first, 463, -160);
    }
    if (actor_step(frames, kRunner, 630)) {
        for_each_actor(frames, kRunner, [](Sprite& a) { walk(a, 340, 500); });
    }
    // The limit ties this to the run ordered at 630. An arrival at 705 or later does not turn the
    // actor here.
    if (room_scene_clock(frames) < 705 && actor_arrived(frames, kRunner)) {
        for_each_actor(frames, kRunner, [](Sprite& a) { settle(a, -1); });
    }
}

void update_helicopter_scene_actor_10(Frames& frames) {
    // This is an equality, not a window: a clock that passes 635 without landing on it leaves the
    // walk out. The update of actor 11 comes first and its step at 630 moves the clock, so the
    // order of the two calls must stay.
    if (room_scene_clock(frames) == 635) {
        for_each_actor(frames, kLookout, [](Sprite& a) { walk(a, 340, 500); });
    }
    // The lookout walks twice, and the clock limits tell the arrivals apart: before 705 he keeps
    // his facing, from 855 on he is turned to 1.
    if (room_scene_clock(frames) < 705 && actor_arrived(frames, kLookout)) {
        for_each_actor(frames, kLookout, [](Sprite& a) { settle(a, std::nullopt); });
    }
    if (Sprite* a = actor_step(frames, kLookout, 700)) text_box(frames, *a, 464, -140);
    if (actor_step(frames, kLookout, 850)) {
        for_each_actor(frames, kLookout, [](Sprite& a) {
            walk(a, -128, 200);
            set_value(a, kDemoDirection, -1);
        });
    }
    if (room_scene_clock(frames) >= 855 && actor_arrived(frames, kLookout)) {
        for_each_actor(frames, kLookout, [](Sprite& a) { settle(a, 1); });
    }
}

void update_helicopter_scene_actor_13(Frames& frames) {
    // The gunner's position is handed over through kGlobalCounter: stored at 710 and read at 715,
    // where 9600 would give a target of 9488. The shots later write their angle into the same
    // global, so it holds the position only for this short time.
    if (Sprite* gunner = actor_step(frames, kGunner, 710)) set_global(frames, kGlobalCounter, gunner->exact_x);
    if (room_scene_clock(frames) == 715) {
        const double to = global(frames, kGlobalCounter) - 112;
        for_each_actor(frames, kTolo, [to](Sprite& a) {
            set_value(a, kDemoMoveX, to);
            set_value(a, kDemoSpeedX, 500);
            set_value(a, kDemoStayGrounded, 1);
        });
    }
    if (actor_arrived(frames, kTolo)) {
        for_each_actor(frames, kTolo, [](Sprite& a) { pose_actor(a, "Worry", 0, 4, 5); });
        // The jump cuts short the wait for the run. Actor 10 was updated earlier in this tick, so
        // his step at 850 cannot start before the next one.
        set_scene_clock(frames, 850);
        text_box(frames, *first_actor(frames, kTolo), 467, -140);
    }
}

void play_helicopter_gun_sound(Frames& frames) {
    // With effects turned off the channel is not touched at all.
    if (working(frames).number(kBaseFxVolume) <= 0) return;
    AudioManager::play_sample(kGunSound, kGunChannel, 0);
    AudioManager::set_channel_volume(kGunChannel, effect_volume_db(frames, kGunVolumeDb));
    AudioManager::set_channel_frequency(kGunChannel, kGunRatio);
    AudioManager::resume_channel(kGunChannel);
    const Sprite* helicopter = first_of(frames, kPartList);
    // The sound is already playing at this point, so without a helicopter or a pan divisor it is
    // still heard, only with its pan left as it was.
    if (helicopter == nullptr || global(frames, kGlobalPanDivisor) == 0) return;
    // The sound is placed at the tip of an arm 393 long that turns with the helicopter. At x 10500
    // and an angle of -75 that is about 102 to the right, near 10602.
    const double rotor = helicopter->exact_x + cos_degrees(helicopter->get_angle()) * kRotorReach;
    AudioManager::set_channel_pan(kGunChannel, sound_pan(frames, rotor));
}

void fire_shot(Frames& frames, const Sprite& gunner) {
    set_value(camera(frames), kScrollShake, 2);
    // A draw of 0 gives -135, 45 gives -90 and 90 gives -45, so shots start on an arc 256 away
    // above the gunner. Taking 180 from the angle sends them back towards him.
    const double angle = random(91) - 135;
    set_global(frames, kGlobalCounter, angle);
    Sprite& shot = spawn_at(frames, create_Effects, gunner.exact_x + cos_degrees(angle) * 256,
                            gunner.exact_y + sin_degrees(angle) * 256, kLayerSprites);
    shot.force_frame(16);
    set_value(shot, kEffectsMoveDir, angle - 180);
    shot.set_angle(static_cast<float>(angle - 180));
    set_value(shot, kEffectsMoveSpeed, 1200);
    set_value(shot, kEffectsResize, -1000);
    set_width(shot, shot.get_image_width() * 3.0);
    set_height(shot, shot.get_image_height() * 3.0);
    Sprite& spark = spawn_at(frames, create_Effects, gunner.get_image_point_x(0), gunner.get_image_point_y(0),
                             kLayerFront);
    set_value(spark, kEffectsMoveSpeed, 30);
    set_value(spark, kEffectsMoveDir, -90);
    spark.force_frame(76);
    // Both sizes are read before either is changed, so each side ends at a quarter of its own
    // first value.
    const double width = spark.get_scaled_width();
    const double height = spark.get_scaled_height();
    set_width(spark, width / 4);
    set_height(spark, height / 4);
    set_value(spark, kEffectsOpacity, 100);
    set_value(spark, kEffectsSubOpacity, 600);
    play_helicopter_gun_sound(frames);
}

// actor_12 serves only to place the sound. The gunner used for the smoke and the shots is the
// first instance in kChromeList.
void update_helicopter_shooting(Frames& frames, const Sprite& actor_12) {
    const bool at_muzzle = first_instance_where<Sprite>(frames, kChromeList, [](const Sprite& c) {
                               return c.get_frame() == kMuzzleFrame;
                           }) != nullptr;
    if (once(frames, LevelMarker::kHouse5Muzzle, at_muzzle)) {
        call_play_sound_all_n_chrome_demo(frames, 29, 1.9, actor_12.exact_x, 0);
        set_value(camera(frames), kScrollShake, 4);
        // at_muzzle was found in this same list, so the list is not empty and the result can be
        // dereferenced. It is the first entry, whichever one showed the frame.
        const Sprite& gunner = *first_of(frames, kChromeList);
        Sprite& smoke = spawn_at(frames, create_Effects, gunner.get_image_point_x(0), gunner.get_image_point_y(0),
                                 kLayerFront);
        smoke.set_animation("Smoke 1");
        set_value(smoke, kEffectsMoveSpeed, 150);
        set_value(smoke, kEffectsMoveDir, -170);
        smoke.blend_color.set(254, 237, 186, smoke.blend_color.a);
    }
    Sprite& state = reference_object(frames);
    if (room_scene_clock(frames) >= kShotsFrom && value(state, kReferenceSceneTimer2) >= kShotEvery) {
        // Taking off 6 instead of clearing the timer keeps the remainder: 7 leaves 1 for the next
        // shot, so the rate does not depend on the tick length. The time is used up even when
        // there is no gunner to fire.
        add_value(state, kReferenceSceneTimer2, -kShotEvery);
        if (const Sprite* gunner = first_of(frames, kChromeList)) fire_shot(frames, *gunner);
    }
}

void mark_surprised_actors(Frames& frames) {
    each_instance<Sprite>(frames, kDemoList, [&frames](Sprite& a) {
        if (in_range(value(a, kDemoId), kLookout, kRunner)) {
            spawn_placed_mark(frames, a.exact_x + 6, a.exact_y - 96, kSurpriseFrame);
        }
    });
}

void update_helicopter_scene_actor_12(Frames& frames) {
    // The gunner's animation range moves to frames 6 to 7 at 900 and to 10 to 11 at 1050, before
    // the firing window opens at 1055.
    for (auto [at, from, to] : {std::tuple{900.0, 6.0, 7.0}, std::tuple{1050.0, 10.0, 11.0}}) {
        if (actor_step(frames, kGunner, at)) {
            // The names are copied into new captures because a structured binding cannot be
            // captured directly before C++20.
            for_each_actor(frames, kGunner, [from = from, to = to](Sprite& a) {
                set_value(a, kDemoAnimStart, from);
                set_value(a, kDemoAnimEnd, to);
            });
        }
    }
    if (const Sprite* gunner = first_actor(frames, kGunner); gunner && scene_clock_in(frames, 1055, 1255)) {
        add_value(reference_object(frames), kReferenceSceneTimer2, sixtieths());
        update_helicopter_shooting(frames, *gunner);
    }
    if (actor_step(frames, kGunner, 1255)) {
        // The shots leave this channel playing, so it has to be stopped when the firing ends.
        AudioManager::pause_channel(kGunChannel);
        call_play_sound_all_demo(frames, 48, 1.8, 0, 0);
        spawn_view_flash(frames, 80, 60);
    }
}

bool surprised_actor_exists(Frames& frames) {
    return first_instance_where(frames, kDemoList, [](const FrameObject& a) {
               return in_range(value(a, kDemoId), kLookout, kRunner);
           }) != nullptr;
}

void settle_helicopter_scene_actors(Frames& frames) {
    for (double id : {kGunner, kTolo}) {
        for_each_actor(frames, id, [id](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Default");
            set_value(a, kDemoNextAnim, 2);
            set_value(a, kDemoAnimStart, 2);
            // Only the gunner is turned. Actor 13 keeps his facing.
            if (id == kGunner) set_value(a, kDemoDirection, -1);
        });
    }
}

void run_timed_steps(Frames& frames) {
    const bool overlay = first_instance_where(frames, kEffectsList, is_black_overlay) != nullptr;
    // The overlay is tested before the step so that the clock is not moved on when there is
    // nothing to fade.
    if (overlay && scene_step_at(frames, 250)) {
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (is_black_overlay(e)) set_value(e, kEffectsSubOpacity, 60);
        });
        call_update_music(frames, 2, 0.75, 4, 0.25);
    }
    Sprite& view = camera(frames);
    // The two windows overlap, which slows the camera at the end: 35 and 25 add up to 60 per
    // second until 500, then 25 alone until 510.
    if (scene_clock_in(frames, 250, 500)) view.set_x(view.exact_x + 35 * frame_delta);
    if (scene_clock_in(frames, 250, 510)) view.set_x(view.exact_x + 25 * frame_delta);
    // The order of these four calls matters, since a step in one can move the clock that the next
    // one tests on the same tick.
    update_helicopter_scene_actor_11(frames);
    update_helicopter_scene_actor_10(frames);
    update_helicopter_scene_actor_13(frames);
    update_helicopter_scene_actor_12(frames);
    if (surprised_actor_exists(frames) && scene_step_at(frames, 940)) {
        each_instance<Sprite>(frames, kDemoList, [](Sprite& a) {
            if (in_range(value(a, kDemoId), kLookout, kRunner)) pose_actor(a, "Surprise", 0, 4, 5);
        });
        call_play_sound_all_demo(frames, 15, 1.5, 0, 0);
        mark_surprised_actors(frames);
    }
    if (scene_step_at(frames, 1320)) settle_helicopter_scene_actors(frames);
    if (Sprite* a = actor_step(frames, kGunner, 1400)) text_box(frames, *a, 468, -140);
    // The second overlay is made 5 before kFadeFrom, so it is there when the opacity starts to
    // rise.
    if (scene_step_at(frames, 1420)) {
        create_black_overlay(frames);
        call_update_music(frames, 0, 1, 0.5, 0);
    }
}

void fade_helicopter_overlay(Frames& frames) {
    const double clock = room_scene_clock(frames);
    // Until 1425 this stays empty and no opacity is passed on. After that it is 127.5 at 1450 and
    // 255 at 1475, and scene_alpha is given values above 255 from there to the end.
    std::optional<int> alpha;
    if (clock >= kFadeFrom) alpha = scene_alpha(2 * (clock - kFadeFrom) / 100 * 255);
    keep_black_overlays(frames, alpha);
}

}  // namespace house_5_helicopter_cpp

void run_scene_helicopter(Frames& frames) {
    using namespace house_5_helicopter_cpp;
    player_sprite(frames).set_visible(false);
    Sprite& state = reference_object(frames);
    add_value(state, kReferenceSceneTimer1, sixtieths());
    // One batch of three fires per tick at most, and the remainder is kept: a timer at 15 goes
    // back to 1.
    if (value(state, kReferenceSceneTimer1) >= kFireEvery) {
        add_value(state, kReferenceSceneTimer1, -kFireEvery);
        spawn_helicopter_scene_fires(frames);
    }
    if (start_room_scene(frames, SceneStart::kAtOnce)) start_scene(frames);
    // The covers are put back on the reference object every tick, so they stay with it if it
    // moves.
    each_instance(frames, kEffectsList, [&state](FrameObject& e) {
        if (value(e, kEffectsType) == kViewCoverEffect) e.set_position(state.exact_x, state.exact_y);
    });
    run_timed_steps(frames);
    fade_helicopter_overlay(frames);
    advance_room_scene_clock(frames);
    // Setting the clock to kEnd makes the block below run on this same tick, so a skip and a full
    // run leave through the same steps. Sounds such as the gun channel may still be playing, hence
    // the general pause.
    if (skip_confirmed(frames)) {
        set_scene_clock(frames, kEnd);
        AudioManager::pause_all();
    }
    if (room_scene_clock(frames) >= kEnd) {
        // Timers 1 and 2 keep remainders between ticks, so they are cleared along with the scene
        // number and its clock, or the next user of these fields would start with what is left.
        for (int k : {kReferenceRoomScene, kReferenceSceneClock, kReferenceSceneTimer1, kReferenceSceneTimer2,
                      kReferenceSceneTimer3}) {
            set_value(state, k, 0);
        }
        request_room_transition(frames, "isi", "1+");
    }
}
