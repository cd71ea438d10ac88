// Isi room 1: the dispatch of its two scenes, and scene 1: the player wakes,
// Polro fades in and asks four questions whose answers move the counter
// "polro", fades out, N_Royal throws a shirt, Mina runs in scared and the
// picture fades before room 3.
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_polro.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/tick.h"

namespace isi_1_scenes_cpp {

constexpr double kPolroActor = 1;
constexpr double kMinaActor = 2;
constexpr double kRoyalActor = 3;

// Marks the shirt among the other effects. is_shirt looks for this number, so the ageing and
// blinking leave the rest of the list alone.
constexpr double kShirtType = -77;
constexpr int kShirtFrame = 87;
constexpr int kHeldFrame = 13;
constexpr double kSceneEnd = 2420;
constexpr double kFadeFrom = 2365;

// Where Polro's pan starts and the camera's height as he fades out.
constexpr double kPanFromX = 656;
constexpr double kFadeOutCameraY = 480;

// ---------------------------------------------------------------------------
// Polro's questions: each answer places its reply box from actor 1, moves
// "polro" by one and keeps the first answer ever given in its key.

struct Reply {
    double line;
    double dx;
    double dy;
    int layer;
    // The step of the counter and the stored answer are independent: in the last question the
    // reply worth +1 stores 0 and the one worth -1 stores 1.
    double polro_change;
    double answer_value;
};

struct Question {
    double line;
    StoreKey answer_key;
    // Indexed by the answer, 0 or 1, so their order has to follow the order of the choices in the
    // dialogue.
    Reply replies[2];
};

constexpr Question kQuestions[] = {
    {470, kPolroWeek, {{472, -80, -190, kLayerText, +1, 1}, {473, -80, -210, kLayerHud, -1, 0}}},
    {475, kPolroMechanic, {{477, -80, -240, kLayerHud, -1, 0}, {478, -40, -190, kLayerText, +1, 1}}},
    {480, kPolroLove, {{482, -80, -240, kLayerHud, +1, 1}, {483, -40, -210, kLayerText, -1, 0}}},
    {484, kPolroGone, {{486, -80, -270, kLayerHud, +1, 0}, {487, -40, -240, kLayerText, -1, 1}}},
};

void answer_polro_question(Frames& frames, const Question& q) {
    if (!dialogue_answered(frames, q.line)) {
        return;
    }
    const double answer = global(frames, kGlobalAnswer);
    // An answer other than 0 or 1 has no reply: no box opens, and neither the counter nor the key
    // changes.
    if (answer != 0 && answer != 1) {
        return;
    }
    const Reply& r = q.replies[answer == 0 ? 0 : 1];
    open_actor_dialogue_box(frames, kPolroActor, r.line, r.dx, r.dy, r.layer);
    Store store = progress(frames);
    // add moves the counter on each pass through the scene, while insert leaves a key that is
    // already there. On a replay the two can therefore tell different stories.
    store.add(kPolro, r.polro_change);
    store.insert(q.answer_key, r.answer_value);
}

struct TalkBox {
    double at;
    double line;
    double dx;
    double dy;
};

constexpr TalkBox kTalkBoxes[] = {
    {960, 469, -80, -210},  {1100, 470, -80, -280}, {1250, 474, -80, -240}, {1380, 475, -80, -240},
    {1430, 480, -80, -270}, {1480, 490, -80, -190}, {1525, 491, -80, -210},
};

void each_polro(Frames& frames, float percent) {
    each_instance<Sprite>(frames, kPolroList, [percent](Sprite& p) { p.blend_color.set_opacity_percent(percent); });
}

void run_isi_room_1_polro_talk(Frames& frames) {
    for (const TalkBox& b : kTalkBoxes) {
        if (scene_step_at(frames, b.at)) open_actor_dialogue_box(frames, kPolroActor, b.line, b.dx, b.dy);
    }
    if (scene_step_at(frames, 1010)) {
        for_each_actor(frames, kPolroActor, [](Sprite& a) {
            pose_actor(a, "Sit", 0, 4, 4);
            set_value(a, kDemoDirection, 1);
        });
    }
    if (scene_step_at(frames, 1260)) {
        for_each_actor(frames, kPolroActor, [](Sprite& a) {
            pose_actor(a, "Sit Look", 2, 4, 4);
            set_value(a, kDemoForceFrame, 4);
        });
    }
    for (const Question& q : kQuestions) answer_polro_question(frames, q);
    if (scene_clock_in(frames, 1535, 1685)) {
        const double clock = room_scene_clock(frames);
        // 150 units divided by 1.5 make 100 percent: he is fully shown at 1535, half shown at 1610
        // and gone at 1685. Over the same time the camera rises from y 480 to 360.
        each_polro(frames, static_cast<float>(100 - event_div_single(clock - 1535, 1.5)));
        camera(frames).set_y(kFadeOutCameraY - (clock - 1535) / 150 * 120);
    }
    if (scene_step_at(frames, 1685)) {
        // Once the actor is gone, first_actor finds nothing and the scene stops calling this
        // function, so this has to be its last step.
        for_each_actor(frames, kPolroActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
        player_sprite(frames).force_frame(12);
    }
}

// ---------------------------------------------------------------------------
// N_Royal (actor 3) and Mina (actor 2).

bool throws_shirt(const Sprite& royal) { return royal.is_animation("Throw Shirt") && royal.get_frame() == 3; }

// The shirt leaves from the royal's image point 0 and is drawn behind him. Its type is what hands
// it to age_thrown_shirts from the same frame on.
void throw_shirt(Frames& frames, Sprite& royal) {
    const double x = royal.get_image_point_x(0);
    Sprite& shirt = spawn_at(frames, create_Effects, x, royal.get_image_point_y(0), kLayerSprites);
    set_value(shirt, kEffectsType, kShirtType);
    shirt.force_frame(kShirtFrame);
    set_value(shirt, kEffectsMoveDir, -35);
    set_value(shirt, kEffectsMoveSpeed, 150);
    shirt.move_behind(royal);
    call_play_sound_all_demo_n_royal(frames, 12, 2.3, x, -5);
}

void run_isi_room_1_royal_steps(Frames& frames) {
    if (scene_step_at(frames, 1860)) {
        player_sprite(frames).set_layer(kLayerSprites);
        open_actor_dialogue_box(frames, kRoyalActor, 498, -80, -190);
        call_routine(frames, kShowSkipPrompt);
    }
    if (scene_step_at(frames, 1870)) {
        for_each_actor(frames, kRoyalActor, [](Sprite& a) {
            set_value(a, kDemoDirection, 1);
            pose_actor(a, "Default", 2, 0);
        });
    }
    if (scene_step_at(frames, 1910)) open_actor_dialogue_box(frames, kRoyalActor, 499, -160, -210);
    if (scene_step_at(frames, 1935)) {
        for_each_actor(frames, kRoyalActor, [](Sprite& a) { pose_actor(a, "Throw Shirt", 0, 6, 6); });
    }
    if (dialogue_event(frames, 500)) {
        for_each_actor(frames, kRoyalActor, [](Sprite& a) { pose_actor(a, "Shirt Idle", 0, 0); });
    }
    Sprite* thrower = first_instance_where<Sprite>(frames, kRoyalList, throws_shirt);
    // Frame 3 of the throw can stay up for several game frames. The marker lets the first of them
    // through and blocks the others, so one shirt is thrown.
    if (once(frames, LevelMarker::kIsi1ShirtThrown, thrower != nullptr)) {
        throw_shirt(frames, *thrower);
    }
    if (scene_step_at(frames, 2170)) {
        for_each_actor(frames, kRoyalActor, [](Sprite& a) {
            pose_actor(a, "Shirt Walk", 0, 0);
            set_value(a, kDemoMoveX, a.exact_x + 114);
            set_value(a, kDemoSpeedX, 150);
            set_value(a, kDemoStayGrounded, 1);
        });
    }
    // The walk's length decides when this happens, and the range keeps arrivals from other moves
    // out. Setting exactly 2275 matters: Mina's steps run later in the same frame and compare the
    // clock for equality to open her box.
    if (actor_arrived(frames, kRoyalActor) && scene_clock_in(frames, 2175, 2275)) {
        set_scene_clock(frames, 2275);
        for_each_actor(frames, kRoyalActor, [](Sprite& a) {
            pose_actor(a, "Shirt Idle", 0, 0);
            set_value(a, kDemoDirection, -1);
        });
    }
}

void run_isi_room_1_mina_steps(Frames& frames) {
    const double px = player_x(frames);
    if (scene_step_at(frames, 2000)) {
        for_each_actor(frames, kMinaActor, [](Sprite& a) {
            // A run of 608 to the left; starting from her spawn at 1488 it ends at 880.
            set_value(a, kDemoMoveX, a.exact_x - 608);
            set_value(a, kDemoSpeedX, 400);
            set_value(a, kDemoStayGrounded, 1);
        });
    }
    if (actor_arrived(frames, kMinaActor) && scene_clock_in(frames, 2000, 2150)) {
        // Cuts the wait short when she arrives, so her line follows at once. The new value also
        // ends the range, which keeps the box from opening again.
        set_scene_clock(frames, 2150);
        for_each_actor(frames, kMinaActor, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Scared");
            set_value(a, kDemoAnimStart, 6);
            set_value(a, kDemoAnimEnd, 6);
        });
        open_actor_dialogue_box(frames, kMinaActor, 500, -160, -210);
    }
    if (scene_step_at(frames, 2155)) {
        for_each_actor(frames, kMinaActor, [px](Sprite& a) {
            pose_actor(a, "Run", 0, 0);
            // Aims 72 to the right of where the player stands in this frame; the target is fixed
            // then and does not follow later movement.
            set_value(a, kDemoMoveX, px + 72);
            set_value(a, kDemoSpeedX, 400);
            set_value(a, kDemoStayGrounded, 1);
        });
    }
    if (actor_arrived(frames, kMinaActor) && scene_clock_in(frames, 2175, 2275)) {
        for_each_actor(frames, kMinaActor, [](Sprite& a) { pose_actor(a, "Crouch", 0, 4, 4); });
    }
    // Actor 3's arrival, just before, sets the clock to exactly this.
    if (room_scene_clock(frames) == 2275) open_actor_dialogue_box(frames, kMinaActor, 506, -160, -210);
    if (scene_step_at(frames, 2350)) open_actor_dialogue_box(frames, kMinaActor, 514, -160, -240);
    if (dialogue_event(frames, 501)) call_update_music_all_demo(frames, 3, 1, 0, 0);
}

// ---------------------------------------------------------------------------
// The thrown shirt blinks (1.5 units shown, 1.5 hidden) from 20 units of age,
// slows as it flies and is gone at 45.

bool is_shirt(const FrameObject& e) { return value(e, kEffectsType) == kShirtType; }

void update_thrown_shirt(Frames& frames) {
    each_instance<Sprite>(frames, kEffectsList, [](Sprite& shirt) {
        if (!is_shirt(shirt)) return;
        if (value(shirt, kEffectsVariable) >= 20) {
            add_value(shirt, kEffectsVariable2, sixtieths());
            // Shown first and hidden again if the phase is past 1.5, so both halves are decided
            // anew each frame. At 3 the phase drops by 3 and keeps its remainder: 3.1 becomes 0.1.
            shirt.set_visible(true);
            if (value(shirt, kEffectsVariable2) >= 1.5) shirt.set_visible(false);
            if (value(shirt, kEffectsVariable2) >= 3) add_value(shirt, kEffectsVariable2, -3);
        }
        if (value(shirt, kEffectsVariable) >= 45) shirt.destroy();
        // From its starting 150 the speed falls by 120 times frame_delta a frame until it is no
        // longer above 30, so the shirt keeps drifting and does not stop or turn back.
        if (value(shirt, kEffectsMoveSpeed) > 30) add_value(shirt, kEffectsMoveSpeed, -frame_delta * 120);
    });
}

// Adds to the age before the update reads it, so the limits of 20 and 45 are tested against this
// frame's age. Without a shirt the update is not called.
void age_thrown_shirts(Frames& frames) {
    bool any = false;
    each_instance<Sprite>(frames, kEffectsList, [&any](Sprite& e) {
        if (!is_shirt(e)) return;
        any = true;
        add_value(e, kEffectsVariable, sixtieths());
    });
    if (any) update_thrown_shirt(frames);
}

// ---------------------------------------------------------------------------
// The scene.

void fade_room_1_scene_1_overlay(Frames& frames) {
    const double clock = room_scene_clock(frames);
    std::optional<int> alpha;
    // Doubling makes the fade last 50 units: clock 2390 gives 127 and 2415 gives 255, five units
    // before the scene ends. Before 2365 alpha stays empty.
    if (clock >= kFadeFrom) alpha = double_to_int((clock - kFadeFrom) * 2 / 100 * 255);
    keep_black_overlays(frames, alpha);
}

void fade_polro_in(Frames& frames) {
    if (scene_clock_in(frames, 400, 700)) {
        const double clock = room_scene_clock(frames);
        each_polro(frames, event_div_single(clock - 400, 3));
        if (const Sprite* polro = first_instance_where<Sprite>(frames, kPolroList, [](const Sprite&) { return true; })) {
            // Goes from x 656 to Polro's own x in 300 units, in step with his fade. With him at
            // 956, clock 550 gives 806 and half opacity.
            camera(frames).set_x((polro->exact_x - kPanFromX) * (clock - 400) / 300 + kPanFromX);
        }
    }
    // The last frame of the fade can stop a little short of 100 percent, so full opacity is
    // written once the range is over.
    if (scene_clock_in(frames, 700, 705)) each_polro(frames, 100);
}

// Creates both actors at 1705, well before their first steps at 1860 and 2000. Their step
// functions run only while these actors exist.
void bring_royal_and_mina(Frames& frames) {
    Sprite& royal = spawn_at(frames, create_N_Royal, 704, 640, kLayerSprites);
    Sprite& sitting = create_linked_actor(frames, royal, kRoyalActor);
    set_value(sitting, kDemoDirection, -1);
    pose_actor(sitting, "Sit", 0, 4, 4);
    Sprite& mina = spawn_at(frames, create_N_Mina, 1488, 640, kLayerSprites);
    Sprite& running = create_linked_actor(frames, mina, kMinaActor);
    set_value(running, kDemoDirection, -1);
    set_string(running, kDemoStrAnimation, "Run");
}

void run_view_overlay_steps(Frames& frames) {
    const bool any = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kEffectViewOverlay)) !=
                     nullptr;
    if (!any) {
        return;
    }
    if (scene_clock_in(frames, 1715, 1720)) call_update_music_all_effects(frames, 0, 1, 0.5, 0);
    if (scene_step_at(frames, 1725)) {
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (value(e, kEffectsType) == kEffectViewOverlay) set_value(e, kEffectsSubOpacity, 50);
        });
    }
}

// Each frame runs the parts in story order and advances the clock last. The royal's steps must
// stay ahead of Mina's, because her line at 2275 depends on the clock he sets in that frame.
void run_isi_room_1_scene_1(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        set_value(player_controller(frames), kMotherDirection, 1);
    }
    if (scene_clock_in(frames, 70, 220)) {
        // The player appears over 150 units: clock 145 gives 50 percent. The step at 220 then
        // writes the full 100, which the range may just miss.
        robin.blend_color.set_opacity_percent(event_div_single(room_scene_clock(frames) - 70, 1.5));
    }
    if (scene_step_at(frames, 220)) {
        robin.blend_color.set_opacity_percent(100);
        call_update_music(frames, 4, 1, 4, 0.25);
    }
    fade_polro_in(frames);
    if (scene_clock_in(frames, 850, 865)) {
        // Jumping to the end of the range makes the animation resume once instead of on each frame
        // between 850 and 865.
        set_scene_clock(frames, 865);
        robin.resume_animation();
        robin.set_animation_speed(9);
    }
    // Catches the resumed animation when it reaches frame 13 and holds it there until 960, when
    // Polro's first line opens.
    if (robin.get_frame() == kHeldFrame && room_scene_clock(frames) < 960) robin.force_frame(kHeldFrame);
    if (first_actor(frames, kPolroActor) != nullptr) run_isi_room_1_polro_talk(frames);
    if (scene_step_at(frames, 1695)) robin.force_frame(10);
    if (scene_step_at(frames, 1705)) {
        robin.force_frame(9);
        bring_royal_and_mina(frames);
    }
    run_view_overlay_steps(frames);
    if (first_actor(frames, kRoyalActor) != nullptr) run_isi_room_1_royal_steps(frames);
    if (first_actor(frames, kMinaActor) != nullptr) run_isi_room_1_mina_steps(frames);
    // Not tied to the royal's actor, so a shirt in flight still ages and disappears whatever
    // becomes of him.
    age_thrown_shirts(frames);
    if (scene_step_at(frames, 2360)) {
        create_black_overlay(frames);
        call_update_music(frames, 0, 1, 0.75, 0);
        call_routine(frames, kUnlockMusic);
    }
    fade_room_1_scene_1_overlay(frames);
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        // Lands exactly on the end value, so the block below finishes the scene in this frame. The
        // music calls that clock 2360 would have made are repeated here for the skipped case.
        set_scene_clock(frames, kSceneEnd);
        call_update_music_all_object220(frames, 0, 1, 2, 0);
        call_routine(frames, kUnlockMusic);
    }
    if (room_scene_clock(frames) >= kSceneEnd) {
        Sprite& reference = reference_object(frames);
        end_room_scene(frames);
        for (int k : {kReferenceSceneValue29, kReferenceSceneTimer1, kReferenceSceneTimer2, kReferenceSceneTimer3}) {
            set_value(reference, k, 0);
        }
        // Not released: room 3's scenes hold the player on.
        set_value(player_controller(frames), kMotherCutscene, 0);
        set_flag(frames, LevelFlag::kRoomScenes, false);
        request_room_transition(frames, "isi", "3+");
    }
}

constexpr ArmedSceneRow kRoom1Scenes[] = {
    {1, run_isi_room_1_scene_1},
    {2, run_isi_room_1_scene_2},
};

}  // namespace isi_1_scenes_cpp

void run_isi_room_1_scenes(Frames& frames) {
    // Always there before a scene runs, so the answers' +1 and -1 count.
    progress(frames).insert(kPolro, 0);
    run_armed_scenes(frames, isi_1_scenes_cpp::kRoom1Scenes);
}
