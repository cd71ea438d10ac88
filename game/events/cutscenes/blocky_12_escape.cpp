// Blocky room 12, scene 3: the companion mounts the scooter, the player
// jumps on and they ride off; a soldier throws a grenade whose blast ends
// the ride, and the picture fades before the game moves to blocky room 13.
#include <cmath>
#include <optional>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/hud/hud.h"
#include "game/events/level/shared_routines.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace blocky_12_escape_cpp {

// Lies 160 units after kFadeFrom, where the fade has long reached full black, and leaves 20 units
// before kSceneEnd.
constexpr double kSkipTo = 1075;
constexpr double kSceneEnd = 1095;
constexpr double kFadeFrom = 915;
constexpr int kExhaustFrame = 44;
constexpr int kMarkFrame = 26;
constexpr double kRideY = 696;
// Height around which the scooter bobs. ride adds the offset and the wave to it, while kRideY is
// where the rider's actor is put on mounting.
constexpr double kRoadY = 640;
constexpr double kEngineEvery = 7;
constexpr int kSoldierThrowFrame = 6;
constexpr double kRunSpeed = 500;

// A box at an absolute x.
void box_at(Frames& frames, double line, double x, double dy) {
    create_scene_dialogue_box(frames, x, scene_view_y(frames, dy), line);
}

// The effect type is the only mark of a scooter, so any other effect of this type in the room
// would be moved along with it.
bool is_scooter(const FrameObject& e) { return value(e, kEffectsType) == kDriftingCloudEffect; }

// Walks the whole effects list and calls fn on the scooters alone, so the callers need no type
// test of their own.
template <typename Fn>
void each_scooter(Frames& frames, Fn&& fn) {
    each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
        if (is_scooter(e)) fn(e);
    });
}

bool scooters_exist(Frames& frames) { return first_instance_where(frames, kEffectsList, is_scooter) != nullptr; }

Sprite& mina_sprite(Frames& frames) { return first_sprite(frames, kMinaList); }

// Sets the stage once. The companion and the soldier each get a sprite first and then an actor
// linked to it, since the link needs the sprite. The soldier is there from the start but hidden,
// and soldier_steps shows him at 310.
void start(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (progress(frames).has(kParty)) {
        progress(frames).set_text(kParty, "");
    }
    set_value(player, kMotherDirection, 1);
    destroy_companion_cues(frames);
    Sprite& mina = spawn_at(frames, create_N_Mina, player.exact_x, player.exact_y, kLayerSprites);
    mina.move_behind(player_sprite(frames));
    Sprite& rider = create_linked_actor(frames, mina, kBlocky12MinaActor);
    set_string(rider, kDemoStrAnimation, "Run");
    // She starts at the player's place and runs 96 pixels ahead. mount waits for her to come to
    // rest there.
    set_value(rider, kDemoMoveX, value(player, kMotherX) + 96);
    set_value(rider, kDemoSpeedX, kRunSpeed);
    Sprite& soldier = spawn_at(frames, create_N_Soldier, 1658, 740, kLayerSprites);
    create_linked_actor(frames, soldier, kBlocky12SoldierActor);
    soldier.set_visible(false);
}

// A chain of steps in which each one waits for the run before it. When the actor is at rest, the
// clock jumps to the end of the window, so the pace follows the actor and not a fixed time. It
// must run before ride, which tests for the clocks 200 and 240 set here.
void mount(Frames& frames) {
    if (scene_clock_in(frames, 1, 150) && actor_at_rest(frames, kBlocky12MinaActor)) {
        set_scene_clock(frames, 150);
        create_view_dialogue_box(frames, 229, 38, 400);
        call_routine(frames, kShowSkipPrompt);
    }
    if (scene_step_at(frames, 155)) {
        for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Run");
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoAnimStart, 0);
            set_value(a, kDemoMoveX, 1920);
            set_value(a, kDemoSpeedX, kRunSpeed);
            set_value(a, kDemoDirection, 1);
        });
    }
    if (scene_clock_in(frames, 160, 200) && actor_at_rest(frames, kBlocky12MinaActor)) {
        set_scene_clock(frames, 200);
        for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) {
            // This animation name is also what ride looks for: from now on the actor is pulled
            // along by the scooter.
            set_string(a, kDemoStrAnimation, "Scooter");
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoForceFrame2, 1);
            a.set_y(kRideY);
        });
        each_instance(frames, kMinaList, [](FrameObject& m) { m.move_to_front(); });
    }
    if (scene_clock_in(frames, 210, 225)) {
        // The player is moved directly through his x value, 500 per unit of frame_delta, on each
        // pass inside the window.
        add_value(player_controller(frames), kMotherX, kRunSpeed * frame_delta);
        ensure_playing(player_sprite(frames), "Running");
    }
    // Within one pass the player's sprite is hidden and the rider goes from forced frame 1 to 2.
    // The jump to 240 sets off the second mounting sound in ride.
    if (scene_clock_in(frames, 225, 234)) {
        set_scene_clock(frames, 240);
        Sprite& robin = player_sprite(frames);
        robin.set_animation("Idle");
        robin.set_visible(false);
        for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) {
            set_value(a, kDemoForceFrame2, 2);
            a.set_y(kRideY);
        });
    }
}

// The scooter bobs along (its "variable" the phase in degrees, its
// "variable2" a height offset); each mounted rider follows its scooter. The
// sounds of the mounting come on the exact clocks the mounting steps set.
void ride(Frames& frames) {
    const double clock = room_scene_clock(frames);
    each_scooter(frames, [](Sprite& s) {
        add_value(s, kEffectsVariable, 240 * frame_delta);
        // Taking 360 off instead of writing 0 keeps the wave smooth: 362 becomes 2. At 240 degrees
        // per unit of frame_delta, one full bob takes 1.5 units.
        if (value(s, kEffectsVariable) >= 360) add_value(s, kEffectsVariable, -360);
    });
    // Equality is enough because mount has just written this exact value in the same pass, and the
    // clock advances only at the end of it.
    if (clock == 200) {
        each_scooter(frames, [](Sprite& s) { s.set_visible(false); });
        call_play_sound_all_effects(frames, 53, 1.8, 0, -2);
        each_scooter(frames, [](Sprite& s) { add_value(s, kEffectsVariable2, 8); });
    }
    if (clock == 240) {
        call_play_sound_all_effects(frames, 53, 1.3, 0, -2);
        // Adds to the 8 from the first mounting, so the scooter rides 16 lower with both aboard.
        each_scooter(frames, [](Sprite& s) { add_value(s, kEffectsVariable2, 8); });
    }
    each_scooter(frames, [](Sprite& s) {
        // With an offset of 16 and a phase of 90 degrees, y is 640 + 16 + 6 = 662. At 270 degrees
        // it is 650.
        s.set_y(kRoadY + value(s, kEffectsVariable2) + 6 * sin_degrees(value(s, kEffectsVariable)));
    });
    SelectionScope riders(frames.selection_stack, frames.list(kDemoList));
    SelectionScope scooters(frames.selection_stack, frames.list(kEffectsList));
    // keep_if only narrows a selection, so both lists are first selected in full. Otherwise a
    // selection left from earlier could hide the rider or the scooter.
    frames.list(kDemoList).select_all();
    frames.list(kEffectsList).select_all();
    keep_if(frames.list(kDemoList), [](const FrameObject& a) {
        return value(a, kDemoId) == kBlocky12MinaActor && string(a, kDemoStrAnimation) == "Scooter";
    });
    keep_if(frames.list(kEffectsList), is_scooter);
    each_selected_pair(frames.list(kDemoList), frames.list(kEffectsList), [](Sprite& rider, Sprite& scooter) {
        // Closes part of the gap on each pass: with a frame_delta of 1/60, a gap of 80 shrinks by
        // 20. The rider thus lags softly behind the bobbing instead of copying it.
        rider.set_position(rider.exact_x + (scooter.exact_x - rider.exact_x) * 15 * frame_delta,
                           rider.exact_y + (scooter.exact_y - rider.exact_y) * 15 * frame_delta);
    });
}

void soldier_steps(Frames& frames) {
    if (scene_step_at(frames, 310)) {
        call_play_sound_all_demo(frames, 21, 1.3, first_sprite(frames, kSoldierList).exact_x, -2);
        each_instance(frames, kSoldierList, [](FrameObject& s) { s.set_visible(true); });
        call_update_music_all_demo(frames, 0, 1, 1, 0);
    }
    // Upward speed of two short hops, the second weaker than the first. Outside both windows it is
    // 0 and the actor is left alone.
    const double rise = scene_clock_in(frames, 315, 325) ? 300 : scene_clock_in(frames, 405, 415) ? 250 : 0;
    if (rise != 0) {
        for_each_actor(frames, kBlocky12SoldierActor, [&](Sprite& a) { a.set_y(a.exact_y - rise * frame_delta); });
    }
}

// The random offsets spread the puffs around the companion's sprite, so that they do not all
// appear at one point. Each puff starts at 2.5 times its image size.
void exhaust_puff(Frames& frames) {
    const Sprite& mina = mina_sprite(frames);
    const double y = mina.get_box_edge(3) - 16 - random(17);
    const double x = mina.get_box_edge(0) + random(11);
    Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    puff.force_frame(kExhaustFrame);
    set_value(puff, kEffectsMoveSpeed, -1200);
    set_value(puff, kEffectsMoveDir, -400 - random(301));
    set_value(puff, kEffectsGravity, -400 - random(201));
    set_value(puff, kEffectsResize, -400);
    set_width(puff, puff.get_image_width() * 2.5);
    set_height(puff, puff.get_image_height() * 2.5);
}

// Called on every pass of the scene, but its timer is fed by the caller only between clocks 510
// and 700. After that the count stays below 7 and the engine falls silent.
void engine(Frames& frames) {
    Sprite& reference = reference_object(frames);
    const double turns = round_half_up(value(reference, kReferenceSceneTimer1));
    // Asks for a puff when the rounded count leaves 2 after division by 3, as 2 and 5 do. This
    // stands before the early return below, because those counts come before the timer reaches 7.
    if (once(frames, LevelMarker::kScooterExhaust, std::fmod(turns, 3) == 2)) {
        exhaust_puff(frames);
    }
    if (value(reference, kReferenceSceneTimer1) < kEngineEvery) {
        return;
    }
    // Carries the remainder over, so the engine keeps its beat when a pass overshoots 7.
    add_value(reference, kReferenceSceneTimer1, -kEngineEvery);
    // With effects at volume 0 no sample is started at all.
    if (working(frames).number(kBaseFxVolume) > 0) {
        AudioManager::play_sample(53, kLoopChannel, 0);
        AudioManager::resume_channel(kLoopChannel);
        // A roll of 200 gives 1.6. The changing pitch keeps the repeated sample from sounding
        // uniform. It is set after the sample has been put on the channel.
        AudioManager::set_channel_frequency(kLoopChannel, (1400 + random(401)) / 1000.0);
        AudioManager::set_channel_volume(kLoopChannel, effect_volume_db(frames, -6));
    }
}

// Ties the throw to the picture: the grenade leaves when the soldier's throw animation shows frame
// 6, provided the clock is in the window.
void throw_grenade(Frames& frames) {
    const Sprite* thrower = first_instance_where<Sprite>(frames, kSoldierList, [](const Sprite& s) {
        return s.is_animation("Throw") && s.get_frame() == kSoldierThrowFrame;
    });
    if (thrower == nullptr || !scene_clock_in(frames, 570, 620)) {
        return;
    }
    // Closes the window. Frame 6 can stay up for several passes, and without this each of them
    // would throw another grenade.
    set_scene_clock(frames, 620);
    call_play_sound_all_n_soldier(frames, 18, 1.6, thrower->exact_x, 0);
    Sprite& grenade = spawn_at(frames, create_Effects, thrower->exact_x, thrower->exact_y - 56, kLayerCollisions);
    set_value(grenade, kEffectsType, kSceneGrenadeEffect);
    set_value(grenade, kEffectsMoveSpeed, -800);
    set_value(grenade, kEffectsMoveDir, 300);
    set_value(grenade, kEffectsGravity, -500);
    grenade.set_animation("Grenade");
    set_value(grenade, kEffectsAngle, 800);
}

// Runs once, at clock 705. It stretches a white frame over the whole view, turns on slow motion
// and removes the grenade, whose part is over.
void blast(Frames& frames) {
    const double x = mina_sprite(frames).exact_x;
    call_play_sound(frames, 54, 0.5, x, -6);
    call_play_sound(frames, 27, 0.5, x, -3);
    Sprite& flash = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    flash.force_frame(kEffectsWhiteFrame);
    set_width(flash, global(frames, kGlobalViewWidth));
    set_height(flash, global(frames, kGlobalViewHeight));
    set_value(flash, kEffectsOpacity, 1000);
    set_value(flash, kEffectsSubOpacity, 800);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    set_global(frames, kGlobalSlowMotion, 30);
    each_instance(frames, kEffectsList, [](FrameObject& e) {
        if (value(e, kEffectsType) == kSceneGrenadeEffect) e.destroy();
    });
}

// Throws up pieces from the companion's position and then removes the ride. The first emitter is
// set up differently from the three that follow.
void debris(Frames& frames) {
    const Sprite& mina = mina_sprite(frames);
    Sprite& first = spawn_at(frames, create_Randoms, mina.exact_x, mina.exact_y, kLayerCollisions);
    set_value(first, kRandomsType, kEmitterType);
    set_value(first, kRandomsValue2, 2);
    // -35 and -145 lie 55 degrees to either side of -90, so the three directions form an even fan.
    for (const double direction : {-35.0, -145.0, -90.0}) {
        Sprite& piece = spawn_at(frames, create_Randoms, mina.exact_x, mina.exact_y, kLayerCollisions);
        set_value(piece, kRandomsType, kEmitterType);
        set_value(piece, kRandomsValue2, 1);
        set_value(piece, kRandomsValue4, 1000);
        set_value(piece, kRandomsValue5, 500);
        set_value(piece, kRandomsValue3, direction);
    }
    each_instance(frames, kPartList, [](FrameObject& o) { o.destroy(); });
    // Once this actor is gone, the caller's test for it fails and mount is no longer called.
    for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
}

// Marks every actor in the list, not just those made by start.
void destroy_actors(Frames& frames) {
    each_instance(frames, kDemoList, [](FrameObject& a) { set_value(a, kDemoDestroy, 1); });
}

}  // namespace blocky_12_escape_cpp

// Plays the whole scene, one call per pass. Many steps are guarded by a search for the actor or
// scooter they work on, since these do not exist before start and may be gone after a skip or the
// blast. The clock advances last.
void run_blocky_12_scene_3(Frames& frames) {
    using namespace blocky_12_escape_cpp;
    Sprite& reference = reference_object(frames);
    if (skip_confirmed(frames)) {
        set_scene_clock(frames, kSkipTo);
        call_update_music_all_object220(frames, 0, 1, 1, 0);
        // The overlay has to be made here because the jump to 1075 passes the step at 910 that
        // would otherwise make it.
        create_black_overlay(frames, false);
        destroy_actors(frames);
    }
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        start(frames);
    }
    if (first_actor(frames, kBlocky12MinaActor) != nullptr) {
        mount(frames);
    }
    if (scooters_exist(frames)) {
        ride(frames);
    }
    if (scene_step_at(frames, 280)) {
        create_view_dialogue_box(frames, 231, 78, 480);
    }
    if (first_actor(frames, kBlocky12SoldierActor) != nullptr) {
        soldier_steps(frames);
    }
    // The actor is tested first, so without it the step at 360 is not even asked for.
    if (first_actor(frames, kBlocky12MinaActor) != nullptr && scene_step_at(frames, 360)) {
        for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) { set_value(a, kDemoForceFrame2, 3); });
        const Sprite& mina = mina_sprite(frames);
        spawn_placed_mark(frames, mina.exact_x, mina.exact_y - 96, kMarkFrame);
    }
    if (scene_step_at(frames, 400)) {
        call_play_sound(frames, 21, 1.6, first_sprite(frames, kSoldierList).exact_x, -2);
    }
    if (scene_clock_in(frames, 420, 430)) {
        set_scene_clock(frames, 430);
        box_at(frames, 232, 1600, 448);
    }
    if (scene_step_at(frames, 510)) {
        box_at(frames, 233, 1890, 448);
        each_instance<Sprite>(frames, kMinaList, [](Sprite& m) { m.resume_animation(); });
        // Applies to every actor, the soldier included, which is why the step at 565 sets his
        // start back to 0 before the throw.
        each_instance(frames, kDemoList, [](FrameObject& a) { set_value(a, kDemoAnimStart, 4); });
    }
    if (scene_clock_in(frames, 510, 700) && scooters_exist(frames)) {
        // The scooter moves at 50 and the player at 25, so the riders slowly pull ahead of the
        // player's position. ride brings the rider's actor along.
        each_scooter(frames, [](Sprite& s) { s.set_x(s.exact_x + 50 * frame_delta); });
        add_value(player_controller(frames), kMotherX, 25 * frame_delta);
        // Feeds the timer that engine reads right below. This is the only place where the scene
        // raises it.
        add_value(reference, kReferenceSceneTimer1, sixtieths());
    }
    engine(frames);
    if (scene_step_at(frames, 565)) {
        box_at(frames, 234, 1570, 448);
        for_each_actor(frames, kBlocky12SoldierActor, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Throw");
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoAnimStart, 0);
        });
    }
    throw_grenade(frames);
    if (scene_clock_in(frames, 695, 705)) {
        set_scene_clock(frames, 705);
        blast(frames);
    }
    if (scene_step_at(frames, 765)) {
        debris(frames);
    }
    if (scene_step_at(frames, 900)) {
        box_at(frames, 235, 1600, 448);
    }
    if (scene_step_at(frames, 910)) {
        // Made 5 units before kFadeFrom, so the overlay is already there when the fade first asks
        // for an alpha.
        create_black_overlay(frames);
        destroy_skip_prompt(frames);
    }
    const double clock = room_scene_clock(frames);
    // At clock 940 this gives 25 * 2 / 100 * 255 = 127.5, cut to 127. Full black, 255, is reached
    // at 965, well before the room changes.
    keep_black_overlays(frames, clock >= kFadeFrom ? std::optional<int>(scene_alpha(std::trunc(static_cast<float>(
                                                         (clock - kFadeFrom) * 2 / 100 * 255))))
                                                   : std::nullopt);
    if (room_scene_clock(frames) >= kSceneEnd) {
        destroy_actors(frames);
        end_room_scene(frames);
        // engine leaves a remainder below 7 here, and other scenes count with the same timer.
        set_value(reference, kReferenceSceneTimer1, 0);
        request_room_transition(frames, "blocky", "13+", "1");
        set_flag(frames, LevelFlag::kRoomScenes, false);
    }
    advance_room_scene_clock(frames);
}
