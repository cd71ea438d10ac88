// Desert room 25's scene 3: the camp. Eighteen soldiers stand round the
// camp, the Royal runs in with the player and throws him onto a bed, talk
// follows with a flickering light at the back, the player wakes in fright,
// and the picture fades to black before the blast (scene 4) from the next
// tick.
#include <cmath>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/events/level/call_thunks.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace desert_25_scene_3_cpp {

using namespace desert_scene;

// The same ids as in scene 2, whose surviving actors set_up poses and places. Only the soldiers'
// actors are created here.
constexpr double kRoyal = 1;
constexpr double kInChair = 12;
constexpr double kSleeper = 13;
// The soldiers' actors are numbered from this up.
constexpr double kFirstSoldier = 50;
constexpr int kSoldierCount = 18;

constexpr double kCampX = 3040;
constexpr double kFlickerType = -231;
// The clock value of the handover, 80 past the start of the fade, which is the time the picture
// has to go black.
constexpr double kHandover = 1120;
constexpr double kFadeFrom = 1040;

// A "Look Away 2" pose, its frame drawn per soldier.
constexpr int kLookFrames = 4;
constexpr double kFirstLookFrame = 5;

// Tells soldiers from the other actors by number alone, so no other actor of this scene may have
// an id of 50 or more. The soldiers get 51 to 68.
bool is_soldier(const FrameObject& actor) { return value(actor, kDemoId) >= kFirstSoldier; }

template <typename Fn>
void each_soldier(Frames& frames, Fn&& fn) {
    each_instance(frames, kDemoList, [&](Sprite& a) {
        if (is_soldier(a)) fn(a);
    });
}

// The light is an ordinary effect marked by its type, which is how each_flicker finds it again on
// later ticks without a stored pointer.
bool is_flicker(const FrameObject& e) { return value(e, kEffectsType) == kFlickerType; }

template <typename Fn>
void each_flicker(Frames& frames, Fn&& fn) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (is_flicker(e)) fn(e);
    });
}

// Turns the soldier towards the camp's middle: 1 when he stands left of 3040, -1 when right of it.
// The forced frame is drawn from the pose's own range, 5 to 8, so that the row doesn't look
// uniform. Used at set-up and again at dialogue 420.
void look_away(Sprite& soldier) {
    set_value(soldier, kDemoDirection, sign_of(kCampX - soldier.exact_x));
    pose(soldier, "Look Away 2", kFirstLookFrame, 8);
    set_value(soldier, kDemoForceFrame, random(kLookFrames) + kFirstLookFrame);
}

// Takes its position and id from two globals and moves both on, so the calls form a row. The id is
// raised before use: from 50, the first soldier gets 51. start must have set both globals first.
void make_soldier(Frames& frames) {
    add_global(frames, kGlobalScratch3, 1);
    const double x = global(frames, kGlobalCounter) + kCampX;
    Sprite& soldier = spawn_at(frames, create_N_Soldier, x, 2048, kLayerSprites);
    Sprite& actor = create_linked_actor(frames, soldier, global(frames, kGlobalScratch3));
    look_away(actor);
    // From -612 in steps of 72, the last of the 18 soldiers gets -612 + 17 * 72 = 612, so the row
    // runs from 2428 to 3652, even about the camp. The two in the middle stand 36 to either side,
    // so none has a direction of 0.
    add_global(frames, kGlobalCounter, 72);
}

void set_up(Frames& frames) {
    each_instance(frames, kEffectsList, [](FrameObject& e) {
        if (value(e, kEffectsType) == kBlackOverlayType) set_value(e, kEffectsSubOpacity, 120);
    });
    for_each_actor(frames, kSleeper, [](Sprite& a) {
        pose(a, "Default", 0);
        a.set_position(3164, 1920);
    });
    for (int n = 0; n < kSoldierCount; ++n) make_soldier(frames);
    for_each_actor(frames, kRoyal, [](Sprite& a) {
        pose(a, "Run", 0);
        a.set_position(2304, 2048);
        set_value(a, kDemoDirection, 1);
    });
    // The order matters: the player is moved to the front after the Royals, so he is drawn over
    // the one who carries him.
    each_instance(frames, kRoyalList, [](FrameObject& royal) { royal.move_to_front(); });
    player_sprite(frames).move_to_front();
    // Clears the run to the right that scene 2 left on this actor; otherwise he could set off
    // before the step at 420 gives him a new target.
    for_each_actor(frames, kRoyal, [](Sprite& a) {
        set_value(a, kDemoMoveX, 0);
        set_value(a, kDemoSpeedX, 0);
    });
    for_each_actor(frames, kInChair, [](Sprite& a) {
        pose(a, "Chair", 5, 7);
        set_value(a, kDemoForceFrame, 5);
        a.set_position(3248, 1920);
        set_value(a, kDemoDirection, -1);
    });
}

// The globals and the camera are set before set_up, because make_soldier counts on from the values
// given here.
void start(Frames& frames) {
    camera(frames).set_position(kCampX, 2 * global(frames, kGlobalPlayHeight));
    set_global(frames, kGlobalCounter, -612);
    set_global(frames, kGlobalScratch3, 50);
    set_value(player_controller(frames), kMotherDirection, -1);
    show_player_frame(frames, "Stills", 4);
    each_instance(frames, kRoyalList, [](FrameObject& royal) { royal.set_visible(true); });
    call_update_music(frames, 4, 1, 0, 0);
    set_up(frames);
}

// The camera sinks onto the camp; the talk waits until it is there.
void sink_camera(Frames& frames) {
    const double height = global(frames, kGlobalPlayHeight);
    const double target = 2 * height + static_cast<float>(height * 0.5);
    Sprite& view = camera(frames);
    if (view.exact_y < target) {
        view.set_y(view.exact_y + 90 * frame_delta);
        if (view.exact_y >= target) {
            view.set_y(target);
            set_scene_clock(frames, 400);
        }
    }
}

// Twice the image's height, in single precision as sizes are.
float full_height(const Sprite& e) { return 2.0f * static_cast<float>(e.get_image_height()); }

void grow_flicker(Frames& frames) {
    each_flicker(frames, [](Sprite& e) {
        // This test comes before the 5 is taken off, so the tick that completes a cycle still
        // counts as part of its dim half.
        if (value(e, kEffectsVariable3) >= 2.5) set_value(e, kEffectsVariable, 15);
        if (value(e, kEffectsVariable3) >= 5) add_value(e, kEffectsVariable3, -5);
        const float height = e.get_scaled_height();
        if (height < full_height(e)) {
            // The step is a share of the remaining height plus a fixed 500 units a second. The
            // fixed part lets the light reach full height instead of creeping up to it, and the
            // line below cuts off any excess.
            e.set_height(static_cast<float>(height + (full_height(e) - height) * frame_delta * 10 + 500 * frame_delta));
        }
        if (e.get_scaled_height() > full_height(e)) e.set_height(full_height(e));
    });
    // The light changes its image and grows again from nothing. The full height is read from the
    // current image, so it adapts to the new frame.
    if (dialogue_event(frames, 422)) {
        call_play_sound_all_effects(frames, 21, 1.9, 0, 0);
        each_flicker(frames, [](Sprite& e) {
            e.force_frame(64);
            e.set_height(0);
        });
    }
}

// A cycle lasts 5 sixtieths of a second. The dimming set by grow_flicker is shown on the next tick
// and then cleared: 15 gives 85 / 100 * 255 = 216.75, cut to 216, against 255 otherwise. At one
// sixtieth a tick, three ticks of the five are dim.
void flicker(Frames& frames) {
    each_flicker(frames, [](Sprite& e) {
        add_value(e, kEffectsVariable3, sixtieths());
        const float shown = static_cast<float>(100 - value(e, kEffectsVariable)) / 100.0f * 255.0f;
        e.blend_color.set(e.blend_color.r, e.blend_color.g, e.blend_color.b, scene_alpha(std::trunc(shown)));
        set_value(e, kEffectsVariable, 0);
    });
    grow_flicker(frames);
}

// Polled each tick until the Royal has reached his target; the jump to 600 then ends the carrying
// and starts the flight in the same tick.
void throw_player(Frames& frames) {
    if (!actor_arrived(frames, kRoyal)) {
        return;
    }
    set_scene_clock(frames, 600);
    for_each_actor(frames, kRoyal, [](Sprite& a) { pose(a, "Turn", 5, 5); });
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherLockJump, 1);
    set_value(player, kMotherSpeed2, -700);
    // Marks the player as airborne. land_player is called later in this very tick and takes 0 to
    // mean that he has landed, so without this the flight would end at once.
    set_value(player, kMotherAir, 1);
    play_from_start(player_sprite(frames), "Flip");
    each_instance(frames, kRoyalList, [](FrameObject& royal) { royal.move_to_front(); });
    call_play_sound_all_demo(frames, 18, 1.75, player_x(frames), -4);
}

// The flight lasts until the player's air value is back at 0, not for a set time. The jump to 700
// stops the sideways drift and lets bed_talk begin.
void land_player(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) != 0) {
        return;
    }
    set_scene_clock(frames, 700);
    play_from_start(player_sprite(frames), "Thump");
    set_value(camera(frames), kScrollShake, 5);
    call_play_sound(frames, 13, 1.3, player_x(frames), 0);
    make_landing_puffs(frames, player_x(frames), value(player, kMotherY));
}

// Shares the soldiers out among the Royals in turn: with two Royals, the first, third and fifth
// soldier face one and the others the second. With none, each soldier keeps his direction but
// still goes back to the default pose.
void soldiers_face_royals(Frames& frames) {
    std::vector<const Sprite*> royals;
    each_instance(frames, kRoyalList, [&](const Sprite& r) { royals.push_back(&r); });
    std::size_t k = 0;
    each_soldier(frames, [&](Sprite& soldier) {
        if (!royals.empty()) {
            const Sprite& royal = *royals[k++ % royals.size()];
            set_value(soldier, kDemoDirection, sign_of(royal.exact_x - soldier.exact_x));
        }
        pose(soldier, "Default", 0);
        set_value(soldier, kDemoNextAnim, 2);
    });
}

// Everyone reacts to the player's fright: the Royal backs 72 to the left, the one in the chair
// gets a mark, and the soldiers turn to the player.
void alarm_actors(Frames& frames) {
    for_each_actor(frames, kRoyal, [](Sprite& a) {
        pose(a, "Surprise", 6, 6);
        set_value(a, kDemoMoveX, a.exact_x - 72);
        set_value(a, kDemoSpeedX, 200);
    });
    for_each_actor(frames, kInChair, [&frames](Sprite& a) {
        pose(a, "Chair", 5, 5);
        set_value(a, kDemoNextAnim, 2);
        set_value(a, kDemoForceFrame, 5);
        spawn_placed_mark(frames, a.exact_x + 6, a.exact_y - 96, 26);
    });
    const double px = player_x(frames);
    each_soldier(frames, [px](Sprite& soldier) {
        const double frame = random(kLookFrames) + kFirstLookFrame;
        // Forced frame, start and end are all set to one drawn frame, so each soldier holds still
        // on it.
        set_value(soldier, kDemoForceFrame, frame);
        set_value(soldier, kDemoAnimStart, frame);
        set_value(soldier, kDemoAnimEnd, frame);
        set_value(soldier, kDemoDirection, sign_of(px - soldier.exact_x));
    });
    each_soldier(frames, [&frames](Sprite& soldier) {
        // Half the soldiers get a mark: those with even ids, 52 to 68, which is every second one
        // in the row. The id is stored as a double and must be made an integer for the remainder.
        if (double_to_int(value(soldier, kDemoId)) % 2 == 0) {
            spawn_placed_mark(frames, soldier.exact_x + 6, soldier.exact_y - 96, 25);
        }
    });
}

// The second scene timer is also the state: 0 is idle, 1 is set by dialogue 422, up to 60 it
// counts sixtieths of a second, and 65 means done. The fright thus follows about a second after
// that line, and 65 lies outside both tests, so it happens once.
void wake_in_fright(Frames& frames) {
    Sprite& reference = reference_object(frames);
    if (value(reference, kReferenceSceneTimer2) >= 1 && value(reference, kReferenceSceneTimer2) < 65) {
        add_value(reference, kReferenceSceneTimer2, sixtieths());
    }
    const double timer = value(reference, kReferenceSceneTimer2);
    if (timer >= 60 && timer < 65) {
        set_value(reference, kReferenceSceneTimer2, 65);
        play_from_start(player_sprite(frames), "Scared");
        call_play_sound(frames, 15, 1.5, 0, 0);
        create_player_emote(frames, 27);
        set_value(camera(frames), kScrollShake, 4);
        alarm_actors(frames);
    }
}

void bed_talk(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    // The limit of 795 matters because dialogue 417 puts the player back on frame 8 of this same
    // animation; without it he could be laid down again as he gets up.
    if (room_scene_clock(frames) < 795 && robin.is_animation("Thump") && robin.get_frame() == 8) {
        lay_player_on_bed(frames, -10);
    }
    if (first_actor(frames, kRoyal) && scene_step_at(frames, 730)) box_at(frames, kRoyal, 410, -170, -256);
    const bool soldiers = first_instance_where(frames, kDemoList, is_soldier) != nullptr;
    if (soldiers && scene_step_at(frames, 740)) soldiers_face_royals(frames);
    if (first_actor(frames, kRoyal) && scene_step_at(frames, 790)) {
        for_each_actor(frames, kRoyal, [](Sprite& a) {
            pose(a, "Default", 0);
            set_value(a, kDemoNextAnim, 2);
        });
    }
    if (first_actor(frames, kRoyal) && scene_step_at(frames, 900)) box_at(frames, kRoyal, 416, -170, -256);
    if (dialogue_event(frames, 417)) {
        // Undoes the lying pose: the offset is cleared and the animation goes on from the frame at
        // which he was laid down.
        set_value(robin, kRobinOffY, 0);
        robin.set_animation("Thump");
        robin.force_frame(8);
        robin.resume_animation();
    }
    if (dialogue_event(frames, 420)) each_soldier(frames, look_away);
    if (dialogue_event(frames, 422)) set_value(reference_object(frames), kReferenceSceneTimer2, 1);
    wake_in_fright(frames);
    // This line needs kMan in the progress store; without it the step passes with no box.
    if (scene_step_at(frames, 910) && progress(frames).has(kMan)) box_at(frames, kSleeper, 424, -96, 85);
    if (scene_step_at(frames, 980)) {
        for_each_actor(frames, kSleeper, [](Sprite& a) {
            pose(a, "Default", 0);
            set_value(a, kDemoDirection, -1);
        });
    }
    if (first_actor(frames, kInChair) && scene_step_at(frames, 1020)) box_at(frames, kInChair, 425, -160, -220);
}

// The second timer stands at 65 once the player has woken, so both timers are cleared for scene 4.
// On both ways out, keep_actors_for_scene_4 is called after this, as it must follow
// destroy_every_actor.
void hand_over_to_scene_4(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceRoomScene, 4);
    set_value(reference, kReferenceSceneClock, 0);
    set_value(reference, kReferenceSceneTimer1, 0);
    set_value(reference, kReferenceSceneTimer2, 0);
    destroy_every_actor(frames);
}

// The Royal and the four of the camp live on into the blast, the Royal
// standing.
void keep_actors_for_scene_4(Frames& frames) {
    keep_scene_actors(frames);
    for_each_actor(frames, kRoyal, [](Sprite& a) {
        set_value(a, kDemoMoveX, 0);
        set_value(a, kDemoSpeedX, 0);
    });
    each_flicker(frames, [](Sprite& e) { e.destroy(); });
}

}  // namespace desert_25_scene_3_cpp

// Runs the whole scene each tick. Up to the landing, the clock is pushed on by events: the
// camera's arrival sets 400, the throw 600 and the landing 700. After that the talk runs on the
// clock and on dialogue numbers.
void run_desert_25_scene_3(Frames& frames) {
    using namespace desert_25_scene_3_cpp;
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        start(frames);
    }
    if (scene_clock_in(frames, 1, 400)) sink_camera(frames);
    if (scene_step_at(frames, 50)) call_routine(frames, kShowSkipPrompt);
    if (first_actor(frames, kSleeper) && scene_step_at(frames, 410)) box_at(frames, kSleeper, 400, -130, -180);
    if (dialogue_event(frames, 406)) {
        call_play_sound(frames, 21, 1.9, 0, 0);
        Sprite& light = spawn_at(frames, create_Effects, kCampX, 1768, kLayerBack);
        set_value(light, kEffectsType, kFlickerType);
        light.force_frame(63);
        // The light starts with no height, and grow_flicker raises it from the same tick on.
        light.set_height(0);
    }
    flicker(frames);
    if (first_actor(frames, kRoyal) && scene_step_at(frames, 420)) {
        for_each_actor(frames, kRoyal, [](Sprite& a) {
            // From 2304, where set_up placed him, this takes the Royal to 2820, left of the camp's
            // middle, in a little over a second.
            set_value(a, kDemoMoveX, a.exact_x + 516);
            set_value(a, kDemoSpeedX, 500);
        });
    }
    if (scene_clock_in(frames, 425, 600)) {
        // The player is put on the Royal before throw_player is asked, so on the tick of the throw
        // he starts from the Royal's latest position.
        if (const Sprite* royal = first_instance_where<Sprite>(frames, kRoyalList, [](const Sprite&) { return true; })) {
            set_value(player_controller(frames), kMotherX, royal->exact_x);
            set_value(player_controller(frames), kMotherY, royal->exact_y);
        }
        throw_player(frames);
    }
    if (scene_clock_in(frames, 600, 700)) {
        add_value(player_controller(frames), kMotherX, 120 * frame_delta);
        land_player(frames);
    }
    if (room_scene_clock(frames) >= 700) bed_talk(frames);
    if (scene_step_at(frames, 1035)) create_black_overlay(frames);
    fade_overlays(frames, kFadeFrom, kFadeFrom);
    if (room_scene_clock(frames) >= kHandover) {
        hand_over_to_scene_4(frames);
        keep_actors_for_scene_4(frames);
        destroy_skip_prompt(frames);
    }
    // After the handover scene 3 is no longer armed, so the clock stays at the 0 just set and
    // scene 4 starts from there.
    if (room_scene_armed(frames, 3)) advance_room_scene_clock(frames);
    // The handover sets the clock to 0, so this test also keeps the skip from running on the tick
    // on which the scene has already ended.
    if (room_scene_clock(frames) > 5 && skip_confirmed(frames)) {
        hand_over_to_scene_4(frames);
        set_global(frames, kGlobalCounter, 0);
        if (first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType)) != nullptr) {
            set_global(frames, kGlobalCounter, 1);
        } else {
            create_black_overlay(frames, false);
        }
        keep_actors_for_scene_4(frames);
    }
}
