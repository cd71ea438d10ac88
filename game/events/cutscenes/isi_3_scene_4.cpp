// Isi room 3, scene 4: a soldier comes down a rope, works with falling
// debris, drops, lands and walks off; after a rumble the actors scatter and
// return, actor 1 pushes, the player is shoved left while Mina tumbles, a
// hatch opens, a last line and the fade before room 7.
#include <cmath>
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace isi_3_scene_4_cpp {

constexpr double kActor1 = 1;
// Actor numbers belong to a scene, not to the room: scenes 1 to 3 use 2 for Mina and 4 for another
// actor, so these constants must not be shared between the two files.
constexpr double kMinaActor = 4;

constexpr int kRopeFrame = 90;
constexpr int kDebrisFrame = 44;
// The clock does not run up to this value by itself. It jumps here at 2600 or on a skip, so both
// ways out go through end_scene_4.
constexpr double kSceneEnd = 3000;
constexpr double kFadeFrom = 2405;
// The player is shoved left this fast, and Mina with him.
constexpr double kShoveSpeed = 600;
// Where the player stands in room 7.
constexpr double kRoom7X = 704;
constexpr double kRoom7Y = 544;

// The rope is told apart by its image frame alone, as it is given no type when spawned. Another
// effect showing frame 90 would be treated as a rope too.
bool is_rope(const Sprite& e) { return e.get_frame() == kRopeFrame; }

// The predicate accepts every soldier, so this is simply the first in the list, or null once
// soldiers_gone has destroyed them.
Sprite* first_soldier(Frames& frames) {
    return first_instance_where<Sprite>(frames, kSoldierList, [](const Sprite&) { return true; });
}

// The pan of the soldier's sounds; none without a soldier.
double soldier_x(Frames& frames) {
    const Sprite* soldier = first_soldier(frames);
    return soldier != nullptr ? soldier->exact_x : 0;
}

template <typename Fn>
void each_soldier(Frames& frames, Fn&& fn) {
    each_instance<Sprite>(frames, kSoldierList, fn);
}

void hold_camera(Frames& frames, double held) { set_value(reference_object(frames), kReferenceCameraHeld, held); }

// A Randoms burst of type 5 at (x, y).
void spawn_dust(Frames& frames, double x, double y) {
    Sprite& dust = spawn_at(frames, create_Randoms, std::trunc(x), std::trunc(y), kLayerSprites);
    set_value(dust, kRandomsType, kEmitterType);
    set_value(dust, kRandomsValue2, 5);
}

// Sets up the first frame. Mina and the soldier are spawned rather than expected in the room,
// while actor 1 must already exist and is only moved.
void setup_isi_room_3_scene_4(Frames& frames) {
    each_instance<Sprite>(frames, kSkySpriteList, [](Sprite& s) {
        if (value(s, kObject236Role) == 1) s.force_frame(5);
    });
    Sprite& mina = spawn_at(frames, create_N_Mina, 1672, 576, kLayerSprites);
    // The linked actor is what the later steps address by number. Its N_Mina sprite is also needed
    // later: actor 1 takes his last running target from it.
    Sprite& still = create_linked_actor(frames, mina, kMinaActor);
    pose_actor(still, "Stills", 0);
    set_value(still, kDemoForceFrame, 3);
    spawn_at(frames, create_Effects, 1632, 576, kLayerSprites).force_frame(89);
    // The position hardly matters, because hang_ropes gives the rope its x and height later in
    // this same frame.
    spawn_at(frames, create_Effects, 0, 0, kLayerFar).force_frame(kRopeFrame);
    Sprite& soldier = spawn_at(frames, create_N_Soldier, std::trunc(camera(frames).exact_x), 0, kLayerFar);
    soldier.set_animation("Rope");
    soldier.force_frame(1);
    // The place fixes where the first run ends, as its target is relative: from 2496 less 608 it
    // is 1888.
    for_each_actor(frames, kActor1, [](Sprite& a) { a.set_position(2496, 512); });
}

// Each rope hangs from the top of the frame to its soldier.
void hang_ropes(Frames& frames) {
    select_where(frames, kEffectsList, is_rope, [&] {
        SelectionScope soldiers(frames.selection_stack, frames.list(kSoldierList));
        each_selected_pair(frames.list(kEffectsList), frames.list(kSoldierList).select_all(),
                           [](Sprite& rope, Sprite& soldier) {
                               rope.set_x(soldier.exact_x + 10);
                               // The rope is stretched, not moved down: with the soldier's box
                               // edge 1 at 40 its height becomes 124.
                               rope.set_height(static_cast<float>(soldier.get_box_edge(1) + 84));
                           });
    });
}

// One piece of debris beside the soldier; the draws in this order.
void spawn_rope_debris(Frames& frames, Sprite& soldier) {
    // The first draw goes to y and the second to x. Swapping the two lines would give the same
    // random sequence a different picture.
    const int a = random(41);
    const int b = random(41);
    Sprite& debris = spawn_at(frames, create_Effects, soldier.exact_x - 20 + b, soldier.get_box_edge(3) - 20 + a,
                              kLayerFar);
    set_value(debris, kEffectsMoveDir, random(601) - 300);
    set_value(debris, kEffectsMoveSpeed, -1800);
    set_value(debris, kEffectsGravity, -150 - random(400));
    debris.force_frame(kDebrisFrame);
    // A draw of 500 gives (500 + 1000) / 1000 = 1.5 times the image width.
    const float f = static_cast<float>(random(1500) + 1000) / 1000.0f;
    debris.set_width(debris.get_image_width() * f);
    // Height follows the width just set, so the proportions are kept and the width must come
    // first. A 16 by 8 image at factor 1.5 becomes 24 wide, then 8 * (24 / 16) = 12 high.
    debris.set_height(debris.get_image_height() * (debris.get_scaled_width() / debris.get_image_width()));
    set_value(debris, kEffectsSubOpacity, 800);
    set_value(debris, kEffectsOpacity, 400);
    debris.set_angle(static_cast<float>(random(4) * 90));
    debris.move_behind(soldier);
}

// Takes the soldier from the rope to the ground by clock windows: a slow descent, work with
// debris, the drop, the landing and the settling. Every part copes with no soldier, so it can go
// on being called after he is gone.
void run_rope_steps(Frames& frames) {
    // The ropes stop following at 705, when the drop begins, so the rope keeps its last length
    // instead of stretching after the falling soldier.
    if (room_scene_clock(frames) < 705) hang_ropes(frames);
    // This window overlaps the next one. Both add 10, so the soldier sinks at 20 times frame_delta
    // until 520 and at 10 until 600.
    if (scene_clock_in(frames, 250, 600)) each_soldier(frames, [](Sprite& s) { s.set_y(s.exact_y + frame_delta * 10); });
    if (scene_clock_in(frames, 250, 520)) each_soldier(frames, [](Sprite& s) { s.set_y(s.exact_y + frame_delta * 10); });
    if (scene_clock_in(frames, 540, 600)) {
        each_soldier(frames, [](Sprite& s) {
            // Only a soldier on frame 1 is pushed on to 3. Without this test every frame of the
            // window would force frame 3 again and the work animation could not play.
            if (s.get_frame() != 1) return;
            s.force_frame(3);
            s.resume_animation();
        });
    }
    // The even animation frames count as the strokes of the work; each one found gives a sound and
    // a piece of debris through the marker below.
    Sprite* working = first_instance_where<Sprite>(frames, kSoldierList,
                                                   [](const Sprite& s) { return s.get_frame() % 2 == 0; });
    // The whole condition is handed to once on every frame, false ones included, instead of being
    // tested around it. The null check is part of it because the body uses the soldier.
    if (once(frames, LevelMarker::kIsi3SoldierWorks, scene_clock_in(frames, 540, 705) && working != nullptr)) {
        call_play_sound_all_n_soldier(frames, 17, 2.2, working->exact_x, -8);
        spawn_rope_debris(frames, *working);
    }
    if (scene_step_at(frames, 700)) {
        call_play_sound(frames, 18, 2.2, soldier_x(frames), -6);
        // Frame 2 is set just before the drop window opens at 705, so the soldier already shows it
        // when he falls.
        each_soldier(frames, [](Sprite& s) { s.force_frame(2); });
        each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
            if (is_rope(e)) e.move_to_front();
        });
    }
    if (scene_clock_in(frames, 705, 720)) each_soldier(frames, [](Sprite& s) { s.set_y(s.exact_y + frame_delta * 350); });
    if (scene_step_at(frames, 720)) {
        // Read once and shared by both sounds and the dust, so all three agree; without a soldier
        // it is 0.
        const double x = soldier_x(frames);
        call_play_sound(frames, 63, 1.2, x, -6);
        call_play_sound(frames, 53, 1, x, 0);
        set_value(camera(frames), kScrollShake, 8);
        spawn_dust(frames, x, 96);
    }
    if (scene_step_at(frames, 825)) {
        call_play_sound(frames, 21, 1.6, soldier_x(frames), -5);
        each_soldier(frames, [](Sprite& s) { play_from_start(s, "Default"); });
    }
    if (room_scene_clock(frames) >= 825) {
        each_soldier(frames, [](Sprite& s) {
            // Eases the soldier up to y 128 after the landing. Only values above 128 are changed,
            // so one already higher on the screen is not pulled down. At y 158 and a frame_delta
            // of 1/60 the step is 30 / 6 = 5 pixels, to 153.
            if (s.exact_y > 128) s.set_y(s.exact_y + (128 - s.exact_y) * frame_delta * 10);
        });
    }
}

// Called after the caller has moved the soldiers, so the test for having left the view uses this
// frame's position. The distance is counted from the reference object plus the view width and 64
// pixels.
void walk_soldier_off(Frames& frames) {
    const double gone_x = reference_object(frames).exact_x + Frames::kViewWidth + 64;
    if (first_instance_where<Sprite>(frames, kSoldierList, [gone_x](const Sprite& s) { return s.exact_x > gone_x; })) {
        // Cuts the walk short as soon as one soldier is out of view, so the scene does not wait
        // for the rest of the window.
        set_scene_clock(frames, 1000);
    }
    each_soldier(frames, [](Sprite& s) {
        // A walking soldier is left alone; starting Walk again on each frame would hold it at its
        // beginning.
        if (s.is_animation("Walk")) return;
        play_from_start(s, "Walk");
        s.set_animation_speed(24);
    });
    Sprite* stepping = first_instance_where<Sprite>(frames, kSoldierList, [](const Sprite& s) {
        // Every fourth frame of Walk counts as a footfall: 1, 5, 9 and so on.
        return s.is_animation("Walk") && s.get_frame() % 4 == 1;
    });
    if (once(frames, LevelMarker::kIsi3SoldierStep, stepping != nullptr)) {
        call_play_sound_all_n_soldier(frames, 53, 3, stepping->exact_x, -8);
    }
}

// Every 30 units to the end of the scene the camera shakes a little.
void rumble(Frames& frames) {
    Sprite& reference = reference_object(frames);
    add_value(reference, kReferenceSceneTimer1, sixtieths());
    // Taking 30 off keeps the excess for the next shake: a timer of 31 leaves 1. The timer is the
    // one the summoning scene uses for its particles, and end_scene_4 puts it back to 0.
    if (value(reference, kReferenceSceneTimer1) >= 30) {
        set_value(camera(frames), kScrollShake, random(6) + 2);
        add_value(reference, kReferenceSceneTimer1, -30);
    }
}

// From here the soldier helpers find nobody and soldier_x gives 0. The camera is let go until
// actor 1's push holds it again.
void soldiers_gone(Frames& frames) {
    hold_camera(frames, 0);
    call_play_sound(frames, 29, 0.6, 0, -4);
    call_play_sound(frames, 54, 0.6, 0, -8);
    each_soldier(frames, [](Sprite& s) { s.destroy(); });
    Sprite& view = camera(frames);
    set_value(view, kScrollShake, 40);
    set_value(view, kScrollShakeVel, 30);
    play_from_start(player_sprite(frames), "Scared");
}

template <typename Fn>
void each_hatch(Frames& frames, Fn&& fn) {
    // Other kinds of object share this list, so each one's kind is tested before fn sees it.
    each_instance<Sprite>(frames, kObject162List, [&](Sprite& o) {
        if (value(o, kObject162Kind) == kKindHatch) fn(o);
    });
}

// The first hatch; its sounds are panned to its right side.
Sprite* first_hatch(Frames& frames) {
    return first_instance_where<Sprite>(frames, kObject162List, value_equals(kObject162Kind, kKindHatch));
}

double hatch_pan(const Sprite& hatch) { return hatch.exact_x + hatch.get_image_width(); }

// Mina's part, called only while her actor exists. Her arrival moves the shared clock, so it also
// sets the pace for actor 1 and the player.
void run_isi_room_3_scene_4_mina_steps(Frames& frames) {
    if (room_scene_clock(frames) == 1205) {
        for_each_actor(frames, kMinaActor, [](Sprite& a) { pose_actor(a, "Scared", 0); });
    }
    if (scene_step_at(frames, 1240)) open_actor_dialogue_box(frames, kMinaActor, 629, -180, -210);
    if (scene_step_at(frames, 1580)) {
        for_each_actor(frames, kMinaActor, [](Sprite& a) {
            pose_actor(a, "Run", 0, 0);
            set_value(a, kDemoDirection, -1);
            set_value(a, kDemoMoveX, 1008);
            set_value(a, kDemoSpeedX, 400);
        });
    }
    // Arriving jumps the clock to 2000, so her next line at 2020 follows after the same short
    // pause however long the run took. It also closes the window in which the player walks.
    if (actor_arrived(frames, kMinaActor) && scene_clock_in(frames, 1580, 2000)) {
        set_scene_clock(frames, 2000);
        for_each_actor(frames, kMinaActor, [](Sprite& a) { pose_actor(a, "Default", 0); });
    }
    if (scene_step_at(frames, 2020)) {
        open_actor_dialogue_box(frames, kMinaActor, 633, -180, -240);
        if (const Sprite* hatch = first_hatch(frames)) {
            call_play_sound_all_demo_object162(frames, 68, 1.2, hatch_pan(*hatch), -3);
        }
        each_hatch(frames, [](Sprite& h) {
            h.force_frame(2);
            h.resume_animation();
        });
    }
}

// Actor 1's part, called only while he exists. He makes three runs, to 608 left of his start, to x
// 912 and to 48 right of Mina. The first and last arrivals set the clock; the second leaves that
// to Mina.
void run_isi_room_3_scene_4_actor_1_steps(Frames& frames) {
    if (scene_step_at(frames, 1265)) {
        call_update_music_all_demo(frames, 3, 1, 0, 0);
        for_each_actor(frames, kActor1, [](Sprite& a) {
            pose_actor(a, "Run", 0);
            set_value(a, kDemoDirection, -1);
            // Relative to where he stands now, so this must be set once, at the start of the run;
            // set again on the way, the target would recede.
            set_value(a, kDemoMoveX, a.exact_x - 608);
            set_value(a, kDemoSpeedX, 450);
            set_value(a, kDemoStayGrounded, 1);
        });
    }
    // The window opens 5 units after the run begins, so being at rest before the run is not taken
    // for an arrival. The jump to 1500 then leaves 10 units to the next run.
    if (actor_arrived(frames, kActor1) && scene_clock_in(frames, 1270, 1500)) {
        set_scene_clock(frames, 1500);
        open_actor_dialogue_box(frames, kActor1, 630, -140, -210);
        for_each_actor(frames, kActor1, [](Sprite& a) { pose_actor(a, "Arms Out", 0, 4, 4); });
    }
    if (scene_step_at(frames, 1510)) {
        for_each_actor(frames, kActor1, [](Sprite& a) {
            pose_actor(a, "Run", 0, 0);
            set_value(a, kDemoMoveX, 912);
            set_value(a, kDemoSpeedX, 450);
        });
    }
    // No clock change here: the scene waits for Mina's arrival or for 2000, so actor 1 just
    // stands.
    if (actor_arrived(frames, kActor1) && scene_clock_in(frames, 1515, 2000)) {
        for_each_actor(frames, kActor1, [](Sprite& a) { pose_actor(a, "Stand", 0, 4, 4); });
    }
    if (scene_step_at(frames, 2035)) {
        for_each_actor(frames, kActor1, [](Sprite& a) {
            pose_actor(a, "Run", 0, 0);
            set_value(a, kDemoSpeedX, 400);
        });
        // The target comes from the N_Mina sprite, not from the actor number. It is taken once,
        // here, and does not follow her if she moves later.
        each_actor_paired(frames, kActor1, kMinaList,
                          [](Sprite& a, Sprite& mina) { set_value(a, kDemoMoveX, mina.exact_x + 48); });
    }
    // Back to 2040: the scene moves on because the arrival is seen once.
    if (actor_arrived(frames, kActor1) && scene_clock_in(frames, 2040, 2100)) {
        set_scene_clock(frames, 2040);
        open_actor_dialogue_box(frames, kActor1, 636, -140, -250);
        turn_player(frames, 1);
        // The shift is relative, so it relies on this block running once; a second pass would
        // lower the walls by another 192.
        each_instance<Sprite>(frames, kSolidBlockList, [](Sprite& wall) { wall.set_y(wall.exact_y + 192); });
    }
}

// Moves the player only inside the window and while he is right of x 960, so he stops on the first
// frame that finds him at or past that line.
void walk_player_away(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (!scene_clock_in(frames, 1580, 2000) || player.exact_x <= 960) {
        return;
    }
    add_value(player, kMotherX, -frame_delta * 450);
    turn_player(frames, -1);
    hold_camera(frames, 0);
    ensure_playing(player_sprite(frames), "Running");
}

// Keeps the exact x in kMotherX and gives the sprite the rounded one. Small steps therefore add up
// instead of being lost: 700.4 is stored as it is while the sprite stands at 700.
void place_player_at(Sprite& player, double x) {
    set_value(player, kMotherX, x);
    player.set_x(round_nearest(x));
}

// The player slides left until a solid stops him; Mina tumbles ever faster
// down to the left, never past x 768.
void shove_player_and_mina(Frames& frames) {
    Sprite& player = player_controller(frames);
    // The caller has just moved the player left by this same amount. If that put him in an
    // obstacle the step is taken back, so he stays where he was before the frame.
    if (overlaps_obstacle(frames, player)) place_player_at(player, value(player, kMotherX) + frame_delta * kShoveSpeed);
    // The speed grows with the clock from 0 at 2275: at 2295 it is 20 * 15 = 300 times
    // frame_delta.
    const double fall = (room_scene_clock(frames) - 2275) * 15 * frame_delta;
    for_each_actor(frames, kMinaActor, [fall](Sprite& a) {
        a.set_position(a.exact_x - frame_delta * kShoveSpeed, a.exact_y + fall);
        // Half the width is added because x is taken as the middle of the sprite: at a scaled
        // width of 48 she is set to 792, so her left edge rests on 768.
        if (a.get_box_edge(0) < 768) a.set_x(a.get_scaled_width() * 0.5 + 768);
    });
}

void open_isi_room_3_hatch(Frames& frames) {
    if (const Sprite* hatch = first_hatch(frames)) call_play_sound_all_object162(frames, 69, 1.2, hatch_pan(*hatch), -3);
    each_hatch(frames, [](Sprite& h) { play_from_start(h, "Hatch2"); });
}

void fade_isi_room_3_scene_4_overlay(Frames& frames) {
    std::optional<int> alpha;
    if (scene_clock_in(frames, kFadeFrom, kFadeFrom + 100)) {
        // The same fade as in the summoning scene, from another start: at clock 2425 alpha is 20 /
        // 100 * 255 = 51.
        alpha = double_to_int((room_scene_clock(frames) - kFadeFrom) / 100 * 255);
    }
    keep_black_overlays(frames, alpha);
}

// Runs once, on the first frame. What it changes in the reference object, the scene value and the
// camera hold, is put back to 0 by end_scene_4.
void start_scene_4(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrSongRequest, "methodical,4,1");
    set_value(reference, kReferenceSceneValue29, -1);
    hold_camera(frames, 1);
    turn_player(frames, 1);
    Sprite& view = camera(frames);
    // The camera is raised by 48 from where it stands, so a second call would raise it again.
    view.set_y(view.exact_y - 48);
    call_routine(frames, kShowSkipPrompt);
    call_routine(frames, kFreezePlayer);
    player_sprite(frames).set_visible(true);
    setup_isi_room_3_scene_4(frames);
}

// The one way out, for the normal end and the skip alike. It must therefore leave a usable state
// whatever step the scene had reached.
void end_scene_4(Frames& frames) {
    call_update_music(frames, 0, 1, 2, 0);
    Sprite& reference = reference_object(frames);
    end_room_scene(frames);
    for (int k : {kReferenceSceneTimer1, kReferenceSceneValue29, kReferenceCameraHeld}) set_value(reference, k, 0);
    request_room_transition(frames, "isi", "7+");
    call_routine(frames, kReleasePlayer);
    Sprite& player = player_controller(frames);
    // The position is written to the kMother values and to the sprite, as place_player_at does for
    // x, so the two agree when room 7 begins.
    set_value(player, kMotherX, kRoom7X);
    set_value(player, kMotherY, kRoom7Y);
    player.set_position(kRoom7X, kRoom7Y);
    set_value(player, kMotherCutscene, 0);
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

}  // namespace isi_3_scene_4_cpp

// Each frame runs the steps, advances the clock, looks for a skip and then tests for the end.
// Several steps move the clock themselves, so their order matters: a later test in the same frame
// sees the new value.
void run_isi_room_3_scene_4(Frames& frames) {
    using namespace isi_3_scene_4_cpp;
    Sprite& robin = player_sprite(frames);
    Sprite& player = player_controller(frames);
    if (start_room_scene(frames, SceneStart::kAtOnce)) start_scene_4(frames);
    // Set again on every frame until 20, so nothing else that changes the player's animation can
    // show through at the start.
    if (room_scene_clock(frames) < 20) {
        robin.set_animation("Stills");
        robin.force_frame(6);
    }
    run_rope_steps(frames);
    if (scene_clock_in(frames, 875, 1000)) {
        // Moved before walk_soldier_off looks at the position.
        each_soldier(frames, [](Sprite& s) { s.set_x(s.exact_x + frame_delta * 400); });
        walk_soldier_off(frames);
    }
    if (room_scene_clock(frames) >= 1205) rumble(frames);
    if (scene_step_at(frames, 1200)) soldiers_gone(frames);
    if (first_actor(frames, kMinaActor) != nullptr) run_isi_room_3_scene_4_mina_steps(frames);
    if (first_actor(frames, kActor1) != nullptr) run_isi_room_3_scene_4_actor_1_steps(frames);
    walk_player_away(frames);
    if (scene_clock_in(frames, 2000, 2270)) play_from_start(robin, "Idle");
    // Actor 1 pushes as soon as the clock is in the window, and the jump to 2265 drops the rest of
    // the wait. The camera hold is set again here because walk_player_away and soldiers_gone
    // released it.
    if (const Sprite* pusher = first_actor(frames, kActor1); pusher != nullptr && scene_clock_in(frames, 2190, 2265)) {
        set_scene_clock(frames, 2265);
        call_play_sound_all_demo(frames, 13, 1.2, pusher->exact_x, 4);
        set_value(camera(frames), kScrollShake, 5);
        for_each_actor(frames, kActor1, [](Sprite& a) { pose_actor(a, "Push", 0, 4, 4); });
        hold_camera(frames, 1);
        reset_object88_states(frames);
    }
    // An exact comparison works here because the push above has just set the clock to 2265, and it
    // does not advance until the end of the frame.
    if (room_scene_clock(frames) == 2265) {
        for_each_actor(frames, kMinaActor, [](Sprite& a) {
            pose_actor(a, "Stills", 0, 4, 4);
            set_value(a, kDemoForceFrame, 4);
        });
    }
    if (scene_step_at(frames, 2270)) {
        const Sprite* first = first_scene_actor(frames);
        call_play_sound(frames, 13, 1.4, first != nullptr ? first->exact_x : 0, 4);
        robin.set_animation("Stills");
        robin.force_frame(7);
    }
    if (room_scene_clock(frames) >= 2275) {
        // The step left must come first: shove_player_and_mina tests the new position and takes
        // the step back if it is blocked.
        place_player_at(player, value(player, kMotherX) - frame_delta * kShoveSpeed);
        shove_player_and_mina(frames);
    }
    if (scene_step_at(frames, 2305)) {
        call_play_sound(frames, 53, 1, player.exact_x, 0);
        spawn_dust(frames, 816, 646);
    }
    if (scene_step_at(frames, 2330)) open_isi_room_3_hatch(frames);
    if (scene_step_at(frames, 2380)) {
        if (const Sprite* first = first_scene_actor(frames)) create_actor_dialogue_box(frames, *first, 638, -120, -210);
    }
    if (scene_step_at(frames, 2400)) {
        set_string(reference_object(frames), kReferenceStrSongRequest, "");
        call_update_music(frames, 0, 1, 1, 0);
        create_black_overlay(frames);
    }
    fade_isi_room_3_scene_4_overlay(frames);
    // The fade is over at 2505; from 2600 the clock leaps to the end value, so the final test
    // below fires in this same frame.
    if (room_scene_clock(frames) >= 2600) set_scene_clock(frames, kSceneEnd);
    advance_room_scene_clock(frames);
    // A skip only moves the clock, and must come before the test below so that the scene ends at
    // once.
    if (skip_confirmed(frames)) set_scene_clock(frames, kSceneEnd);
    if (room_scene_clock(frames) >= kSceneEnd) end_scene_4(frames);
}
