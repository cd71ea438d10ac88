// House room 5, first scene, over the room's helicopter fight: the
// helicopter is steered into place, a royal surfs in on a wave, lands and
// summons, the platforms bob, explosions sweep the view, and after the fade
// the room is entered again for the second scene.
#include <optional>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object165.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/tick.h"

namespace house_5_wave_cpp {

// The number the royal's actor is linked under. Arrival tests, poses and movement all find him by
// it, so it has to match the number given to create_linked_actor.
constexpr double kSurfer = 4;
constexpr double kSteeringSteps = 24;
constexpr double kFightMode = 1000;
constexpr double kSprayType = 15;
constexpr double kSprayEvery = 4;
constexpr double kSprayDrift = 600;
// An arrival sets the clock to this value, and the jump's angle is measured from it. The ranges in
// run_timed_steps write 500 and 800 as plain numbers, so this and kLanded have to be changed
// together with them.
constexpr double kJumpFrom = 500;
constexpr double kLanded = 800;
constexpr double kLandingY = 336;
constexpr double kFadeFrom = 1105;
constexpr double kEnd = 1450;
constexpr double kHelicopterTilt = -50;
constexpr double kSettleFrom = 985;
constexpr int kExplosionChannel = 43;
constexpr int kExplosionSound = 54;
constexpr double kExplosionVolumeDb = -18;
constexpr int kLockedChannels[] = {47, 48};

// The platforms of the wave, in three rows told apart by their frame.
struct PlatformRow {
    int frame_from;
    int frame_to;
    double y;
};
// The frame ranges do not overlap, so a tile matches one row at most. Both bounds belong to the
// range, as the single-frame row 69 to 69 needs.
constexpr PlatformRow kPlatformRows[] = {{63, 64, 336}, {47, 48, 480}, {69, 69, 272}};
constexpr double kPlatformsFrom = 7072;
constexpr double kPlatformsTo = 7712;

// The scene's own timers stand still with its clock while a box waits.
double timer_step(Frames& frames) {
    // Adding 0 during the pause keeps the spray and explosion timers from building up a backlog
    // that would burst out once the box is gone.
    return value(reference_object(frames), kReferenceDialoguePause) == 0 ? sixtieths() : 0.0;
}

void sand_colour(Sprite& s) { s.blend_color.set(254, 237, 186, s.blend_color.a); }

void bring_foreground_to_front(Frames& frames) {
    each_instance(frames, kForegroundList, [](FrameObject& o) { o.move_to_front(); });
}

void text_box(Frames& frames, double line) { create_scene_dialogue_box(frames, 0, 0, line, kLayerText); }

template <typename Fn>
void each_surfer(Frames& frames, Fn&& fn) {
    for_each_actor(frames, kSurfer, fn);
}

// Asks for one move at a time: it raises kHeliGoX, counts kHeliMoveAngle up by one, and asks again
// only when kHeliGoX reads 0. A non-zero clock stops the steering for good.
void steer_helicopter(Frames& frames) {
    Store w = working(frames);
    if (room_scene_clock(frames) == 0 && w.number(kHeliGoX) == 0 && w.number(kHeliMoveAngle) < kSteeringSteps) {
        w.set(kHeliGoX, 1);
        w.set(kHeliMoveX, 1);
        w.add(kHeliMoveAngle, 1);
    }
}

void start_house_5_scene(Frames& frames) {
    Store w = working(frames);
    // The count reaches 24 when the last move is asked for, not when it is done, so kHeliGoX must
    // also be back at 0 before the scene may start.
    if (w.number(kHeliGoX) != 0 || w.number(kHeliMoveAngle) < kSteeringSteps) return;
    call_routine(frames, kShowSkipPrompt);
    w.set(kHeliMode2, kFightMode);
    // Clock 0 means not started. Setting it to 1 shuts off both the steering and this start, which
    // test for 0, so the opening box appears once.
    set_scene_clock(frames, 1);
    text_box(frames, 456);
}

void spawn_house_5_surfer(Frames& frames) {
    const Sprite& state = reference_object(frames);
    Sprite& royal = spawn_at(frames, create_N_Royal, state.exact_x - 128, 656, kLayerFront);
    Sprite& surfer = create_linked_actor(frames, royal, kSurfer);
    set_string(surfer, kDemoStrAnimation, "Surf");
    // He enters 128 left of the reference object and heads for 600 right of it, a ride of 728
    // units. Reaching this x is what actor_arrived later reports.
    set_value(surfer, kDemoMoveX, state.exact_x + 600);
    set_value(surfer, kDemoSpeedX, 450);
    bring_foreground_to_front(frames);
}

void spray(Frames& frames, const Sprite& surfer) {
    Sprite& drop = spawn_at(frames, create_Effects, -200, 0, kLayerFront);
    set_value(drop, kEffectsType, kSprayType);
    // The drop is created at -200, 0, and its place just behind the surfer is handed over in these
    // two values instead.
    set_value(drop, kEffectsX, surfer.exact_x - 32);
    set_value(drop, kEffectsY, surfer.exact_y);
    set_value(drop, kEffectsVariable3, 0.6);
    sand_colour(drop);
    call_play_sound_on_channel(frames, 16, 0.6, surfer.exact_x, -2, 46);
    add_global(frames, kGlobalCounter, 1);
    bring_foreground_to_front(frames);
}

void update_house_5_surfer(Frames& frames) {
    Sprite& state = reference_object(frames);
    const Sprite* surfer = first_actor(frames, kSurfer);
    if (value(state, kReferenceSceneTimer1) >= kSprayEvery && surfer != nullptr) {
        // Subtracting the period rather than zeroing keeps the remainder: 4.5 becomes 0.5, so the
        // average rate holds at uneven frame rates. One call makes at most one drop.
        add_value(state, kReferenceSceneTimer1, -kSprayEvery);
        spray(frames, *surfer);
    }
    if (actor_arrived(frames, kSurfer)) {
        each_surfer(frames, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Jump");
            set_value(a, kDemoNextAnim, 0);
        });
        // Leaves the surf range as soon as he arrives, however long the ride took. The jump range
        // is tested right after this one in run_timed_steps and takes over.
        set_scene_clock(frames, kJumpFrom);
        call_play_sound_all_demo(frames, 6, 0.9, first_actor(frames, kSurfer)->exact_x, 0);
    }
}

// The caller subtracts rise from y, so a negative rise is the way down. The pose therefore changes
// just after the top of the jump.
void set_surfer_fall_animation(Frames& frames, double rise) {
    if (rise >= 0) return;
    each_surfer(frames, [](Sprite& a) {
        set_string(a, kDemoStrAnimation, "Fall");
        set_value(a, kDemoNextAnim, 0);
    });
}

void jump_house_5_surfer(Frames& frames) {
    // The angle starts at 90 degrees, where the upward speed is greatest. At clock 536 it is 180
    // and the rise is 0, the top of the arc; at 550 it is 215 and he is falling.
    const double a = (room_scene_clock(frames) - kJumpFrom) * 2.5 + 90;
    const double rise = sin_degrees(a) * 1000 * frame_delta;
    each_surfer(frames, [rise](Sprite& s) {
        s.set_x(s.exact_x + 240 * frame_delta);
        s.set_y(s.exact_y - rise);
    });
    set_surfer_fall_animation(frames, rise);
    if (first_actor(frames, kSurfer) != nullptr && room_scene_clock(frames) >= 550) {
        each_surfer(frames, [](Sprite& s) {
            // The summed steps of the arc depend on the frame rate, so the landing sets the exact
            // height instead of trusting where the fall ended.
            s.set_y(kLandingY);
            pose_actor(s, "Sit", 0, 4, 4);
            set_value(s, kDemoForceFrame, 4);
        });
        // Jumps over the rest of the 500 to 800 range, so the arc is not continued and the landing
        // runs once.
        set_scene_clock(frames, kLanded);
        call_play_sound_all_demo(frames, 14, 1, first_actor(frames, kSurfer)->exact_x, 0);
    }
}

void spawn_debris(Frames& frames, double x) {
    Sprite& debris = spawn_at(frames, create_Randoms, x, 656, kLayerFront);
    set_value(debris, kRandomsType, kEmitterType);
    set_value(debris, kRandomsValue2, 12);
    sand_colour(debris);
}

void update_house_5_surfer_steps(Frames& frames) {
    if (scene_step_at(frames, 830)) each_surfer(frames, [](Sprite& a) { pose_actor(a, "Summon", 0, 3, 5); });
    if (global(frames, kGlobalDialogueLine) == 459) play_from_start(player_sprite(frames), "Arms Crossed");
    if (scene_step_at(frames, 880)) {
        Store w = working(frames);
        // The reverse of a steering step: one move the other way, taking the count from 24 to 23.
        // The clock is far from 0 by now, so steer_helicopter does not count it up again.
        w.set(kHeliGoX, 1);
        w.set(kHeliMoveX, -1);
        w.subtract(kHeliMoveAngle, 1);
    }
    if (scene_step_at(frames, 950)) {
        each_surfer(frames, [](Sprite& a) {
            pose_actor(a, "Surprise", 0, 6, 6);
            set_value(a, kDemoMoveX, a.exact_x + 64);
            set_value(a, kDemoSpeedX, 100);
        });
        play_from_start(player_sprite(frames), "Scared");
        call_play_sound_all_demo(frames, 29, 0.4, 0, -12);
        call_play_sound_all_demo(frames, 27, 0.5, 0, -12);
        spawn_debris(frames, 7604);
        spawn_debris(frames, 7180);
        set_global(frames, kGlobalSlowMotion, 50);
    }
}

// Heights are written as row height minus lift, not added to the current y, so calling this each
// frame cannot make tiles drift. A tile of frame 47 with a lift of 64 goes to 480 - 64 = 416. The
// x range includes 7072 and excludes 7712.
void set_platform_rows(Frames& frames, double lift) {
    each_instance<Sprite>(frames, kTileList, [lift](Sprite& p) {
        if (p.exact_x < kPlatformsFrom || p.exact_x >= kPlatformsTo) return;
        for (const PlatformRow& row : kPlatformRows) {
            if (in_range(p.get_frame(), row.frame_from, row.frame_to)) p.set_y(row.y - lift);
        }
    });
}

void bob_platforms_on_wave(Frames& frames) {
    // At clock 955 the angle is 90 and the lift is the full 64; at 970 it is about 45; at 985 the
    // angle is 180 and the lift 0. The wave thus ends at rest height, where settle_platforms takes
    // over without a jump.
    set_platform_rows(frames, 64 * sin_degrees((room_scene_clock(frames) - 955) * 3 + 90));
}

// The last bobbing frame may fall short of 985 and leave a small lift, so the exact rest heights
// are written for the remaining ten units of the range.
void settle_platforms(Frames& frames) { set_platform_rows(frames, 0); }

void bob_house_5_platforms(Frames& frames) {
    each_instance(frames, kPartList, [](FrameObject& h) {
        if (value(h, kPartKind) != 0) return;
        const auto tilt = static_cast<float>(value(h, kPartRingAngle));
        const auto target = static_cast<float>(kHelicopterTilt);
        // The step is a share of the angle still left, so the turn slows as it nears the target.
        // With 30 degrees left and a frame_delta of 0.016 it is 4.8 degrees.
        const float step = angle_between(tilt, target) * static_cast<float>(frame_delta) * 10.0f;
        set_value(h, kPartRingAngle, rotate_angle_toward(tilt, target, step));
    });
    if (room_scene_clock(frames) < kSettleFrom) {
        bob_platforms_on_wave(frames);
    } else {
        settle_platforms(frames);
    }
}

// An explosion at a random place of the view, drifting left.
void explode(Frames& frames, const char* animation) {
    const Sprite& state = reference_object(frames);
    // The offsets are drawn within the play size and added to the reference object's position, so
    // the blasts follow the view wherever the room has scrolled.
    const double dy = random(double_to_int(global(frames, kGlobalPlayHeight)));
    const double dx = random(double_to_int(global(frames, kGlobalPlayWidth)));
    Sprite& blast = spawn_at(frames, create_Effects, state.exact_x + dx, state.exact_y + dy, kLayerFront);
    blast.set_animation(animation);
    set_value(blast, kEffectsMoveDir, 180);
    set_value(blast, kEffectsMoveSpeed, random(201) + 600);
}

void spawn_house_5_explosion_pair(Frames& frames) {
    explode(frames, "Explosion 2");
    explode(frames, "Explosion 2");
}

void spawn_house_5_explosions(Frames& frames) {
    Sprite& state = reference_object(frames);
    // Must come before the block below, which takes 5 off the same timer; afterwards this test
    // would usually fail and the sound be lost. Blasts start at 955 but are heard from 975, and
    // with the effect volume at 0 they go on in silence.
    if (value(state, kReferenceSceneTimer2) >= 5 && room_scene_clock(frames) >= 975 &&
        working(frames).number(kBaseFxVolume) > 0) {
        AudioManager::play_sample(kExplosionSound, kExplosionChannel, 0);
        AudioManager::set_channel_volume(kExplosionChannel, effect_volume_db(frames, kExplosionVolumeDb));
        // Varies the pitch so repeated blasts do not sound alike: a draw of 150 gives a factor of
        // 0.95. Volume and frequency are set before the channel is resumed.
        AudioManager::set_channel_frequency(kExplosionChannel, random(300) / 1000.0 + 0.8);
        AudioManager::resume_channel(kExplosionChannel);
    }
    if (value(state, kReferenceSceneTimer2) >= 5) {
        add_value(state, kReferenceSceneTimer2, -5);
        explode(frames, "Explosion 3");
        set_value(camera(frames), kScrollShake, 6);
        spawn_house_5_explosion_pair(frames);
    }
    if (value(state, kReferenceSceneTimer3) >= 3) {
        add_value(state, kReferenceSceneTimer3, -3);
        explode(frames, "Explosion 1");
    }
}

void run_timed_steps(Frames& frames) {
    Sprite& state = reference_object(frames);
    if (scene_step_at(frames, 5)) spawn_house_5_surfer(frames);
    if (scene_clock_in(frames, 10, 500)) {
        add_value(state, kReferenceSceneTimer1, timer_step(frames));
        update_house_5_surfer(frames);
    }
    if (scene_clock_in(frames, 500, 800)) {
        add_value(state, kReferenceSceneTimer1, timer_step(frames));
        jump_house_5_surfer(frames);
    }
    if (scene_step_at(frames, 820)) text_box(frames, 458);
    // Runs outside the clock ranges, so drops made during the ride keep drifting left through the
    // jump and after it.
    each_instance(frames, kEffectsList, [](FrameObject& e) {
        if (value(e, kEffectsType) == kSprayType) e.set_x(e.exact_x - kSprayDrift * frame_delta);
    });
    if (first_actor(frames, kSurfer) != nullptr) update_house_5_surfer_steps(frames);
    if (scene_clock_in(frames, 955, 995)) bob_house_5_platforms(frames);
    if (scene_clock_in(frames, 955, 1255)) {
        // Two timers fed alike but spent apart: one pays for the group of three blasts at every 5
        // units, the other for a single blast at every 3.
        add_value(state, kReferenceSceneTimer2, timer_step(frames));
        add_value(state, kReferenceSceneTimer3, timer_step(frames));
        spawn_house_5_explosions(frames);
    }
    if (scene_step_at(frames, 995)) text_box(frames, 461);
    if (scene_step_at(frames, 1100)) {
        create_black_overlay(frames);
        destroy_skip_prompt(frames);
    }
}

void fade_house_5_overlay(Frames& frames) {
    const double clock = room_scene_clock(frames);
    std::optional<int> alpha;
    // Before 1105 alpha stays empty, which is not the same as 0. From there it rises over 100
    // units: clock 1155 gives 127.5 and 1205 gives 255. The overlay itself is created at 1100, so
    // it exists when the fade begins.
    if (clock >= kFadeFrom) alpha = scene_alpha((clock - kFadeFrom) / 100 * 255);
    keep_black_overlays(frames, alpha);
}

void end_scene(Frames& frames) {
    for (int channel : kLockedChannels) AudioManager::set_channel_locked(channel, false);
    Sprite& state = reference_object(frames);
    // The clock and timers live on the reference object, so they are zeroed here lest the next
    // scene start in the middle of its steps.
    for (int k : {kReferenceRoomScene, kReferenceSceneClock, kReferenceSceneTimer1, kReferenceSceneTimer2,
                  kReferenceSceneTimer3}) {
        set_value(state, k, 0);
    }
    working(frames).table().clear();
    set_flag(frames, LevelFlag::kHelicopterBossFight, false);
    set_flag(frames, LevelFlag::kRoomScenes, false);
    request_room_transition(frames, "house", "5+", "0");
}

}  // namespace house_5_wave_cpp

// Runs once a frame. Steering and the start check come first, then the steps for the current
// clock, then the fade, and only then does the clock advance, so a step sees the value that the
// last frame left.
void run_scene_house_5(Frames& frames) {
    using namespace house_5_wave_cpp;
    steer_helicopter(frames);
    Sprite& player = player_controller(frames);
    if (room_scene_clock(frames) == 0 && value(player, kMotherMove1) != kStateWalk) {
        set_value(player, kMotherDirection, -1);
        start_house_5_scene(frames);
    }
    run_timed_steps(frames);
    fade_house_5_overlay(frames);
    if (scene_step_at(frames, 1250)) {
        // The pause comes first because it would also silence the two sounds started after it.
        AudioManager::pause_all();
        call_play_sound(frames, 29, 0.4, 0, -8);
        call_play_sound(frames, 27, 0.5, 0, -8);
    }
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        // Set after the clock has advanced and before the end test, so a skip ends the scene in
        // this same frame, without the timed steps in between.
        set_scene_clock(frames, kEnd);
        AudioManager::pause_all();
    }
    if (room_scene_clock(frames) >= kEnd) end_scene(frames);
}
