// Isi rooms 7 and 14: Mina comes out from behind the player. In room 7 she
// asks which of three possibilities the player prefers ("who_told_concern")
// and is gone; in room 14 she speaks with actor 1 and runs back.
#include "game/definitions/creators.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace isi_7_14_scenes_cpp {

constexpr double kActor1 = 1;
constexpr double kRoom14Mina = 3;

constexpr double kRunSpeed = 400;
// Compared for equality, so it must be a value the clock is set to, not one it is expected to
// pass.
constexpr double kRoom14End = 160;

// Mina and her actor, made at the player and drawn just behind the player.
Sprite& bring_mina_from_player(Frames& frames, double id) {
    const Sprite& player = player_controller(frames);
    Sprite& mina = spawn_at(frames, create_N_Mina, player.exact_x, player.exact_y, kLayerSprites);
    // Mina starts on the player's exact position, so the draw order is what hides her until she
    // runs out.
    mina.move_behind(player_sprite(frames));
    Sprite& running = create_linked_actor(frames, mina, id);
    pose_actor(running, "Run", 0);
    set_value(running, kDemoSpeedX, kRunSpeed);
    // Returns the actor, not the Mina object, because the caller still has to give it a target: 80
    // past the player in room 7, x 1920 in room 14.
    return running;
}

// Visits every actor with a nonzero stopped value, whatever its id, so a second stopped actor in
// the room would be posed or destroyed along with Mina.
template <typename Fn>
void each_arriving_actor(Frames& frames, Fn&& fn) {
    each_instance<Sprite>(frames, kDemoList, [&](Sprite& a) {
        if (value(a, kDemoStopped) != 0) fn(a);
    });
}

// ---------------------------------------------------------------------------
// Room 7.

struct ConcernReply {
    double line;
    double dy;
};

// By the answer to line 644: 0, 1 or 2.
constexpr ConcernReply kConcernReplies[] = {{646, -40}, {647, -70}, {648, -130}};

void setup_isi_room_7_mina(Frames& frames) {
    set_value(player_controller(frames), kMotherDirection, 1);
    Sprite& mina = bring_mina_from_player(frames, kActor1);
    set_value(mina, kDemoMoveX, player_x(frames) + 80);
}

void answer_who_told_concern(Frames& frames) {
    if (!dialogue_answered(frames, 644)) {
        return;
    }
    const double answer = global(frames, kGlobalAnswer);
    // The answer becomes an index into a table of three rows, so anything but exactly 0, 1 or 2 is
    // dropped first, fractions included.
    if (answer != 0 && answer != 1 && answer != 2) {
        return;
    }
    const ConcernReply& reply = kConcernReplies[double_to_int(answer)];
    if (const Sprite* first = first_scene_actor(frames)) {
        create_actor_dialogue_box(frames, *first, reply.line, 140, reply.dy);
    }
    // Outside the actor test, so the choice is kept even when no actor is left to speak the reply.
    progress(frames).set(kWhoToldConcern, answer);
}

void run_room_7(Frames& frames) {
    if (start_room_scene(frames, SceneStart::kAfterWalk)) setup_isi_room_7_mina(frames);
    // The first arrival jumps the clock to 50, which the window excludes, so the guess, the skip
    // prompt and the pose happen once. The question at 70 then comes 20 after the arrival, however
    // long the run took.
    if (any_actor_arrived(frames) && scene_clock_in(frames, 1, 50)) {
        set_scene_clock(frames, 50);
        // A guess stands until the player answers.
        progress(frames).insert(kWhoToldConcern, random(3));
        call_routine(frames, kShowSkipPrompt);
        each_arriving_actor(frames, [](Sprite& a) {
            pose_actor(a, "Cross Arms", 0, 4, 4);
            set_value(a, kDemoDirection, -1);
        });
    }
    if (scene_step_at(frames, 70)) {
        // Takes the first actor in the list without checking its id, so this relies on Mina's
        // actor being first in this room.
        if (const Sprite* first = first_scene_actor(frames)) create_actor_dialogue_box(frames, *first, 640, 140, -70);
    }
    answer_who_told_concern(frames);
    if (scene_step_at(frames, 80)) {
        // Read once and captured by value: she runs to where the player stands on this tick, and
        // later movement does not change her target.
        const double px = player_x(frames);
        each_instance<Sprite>(frames, kDemoList, [px](Sprite& a) {
            pose_actor(a, "Run", 0);
            set_value(a, kDemoSpeedX, kRunSpeed);
            set_value(a, kDemoMoveX, px);
        });
    }
    if (any_actor_arrived(frames) && room_scene_clock(frames) >= 85) {
        end_and_hand_back(frames);
        each_arriving_actor(frames, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    }
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        end_and_hand_back(frames);
        // Unlike the timed end, a skip marks every actor, because it can come while Mina is still
        // running and has no stopped value yet.
        each_instance(frames, kDemoList, [](FrameObject& a) { set_value(a, kDemoDestroy, 1); });
    }
}

// ---------------------------------------------------------------------------
// Room 14.

void setup_isi_room_14_mina(Frames& frames) {
    call_routine(frames, kShowSkipPrompt);
    set_value(player_controller(frames), kMotherDirection, 1);
    Sprite& mina = bring_mina_from_player(frames, kRoom14Mina);
    set_value(mina, kDemoMoveX, 1920);
}

// Her part is driven by the clock and her arrivals together: the first arrival moves the clock to
// 50, and the step at 100 turns her round and sends her to the player's x as read on that tick.
void run_isi_room_14_mina_steps(Frames& frames) {
    if (actor_arrived(frames, kRoom14Mina) && scene_clock_in(frames, 1, 50)) {
        set_scene_clock(frames, 50);
        for_each_actor(frames, kRoom14Mina, [](Sprite& a) { pose_actor(a, "Default", 0, 0); });
    }
    if (scene_step_at(frames, 100)) {
        const double px = player_x(frames);
        for_each_actor(frames, kRoom14Mina, [px](Sprite& a) {
            pose_actor(a, "Run", 0, 0);
            set_value(a, kDemoSpeedX, kRunSpeed);
            set_value(a, kDemoDirection, -1);
            set_value(a, kDemoMoveX, px);
        });
    }
    if (actor_arrived(frames, kRoom14Mina) && scene_clock_in(frames, 105, kRoom14End)) {
        set_scene_clock(frames, kRoom14End);
    }
}

// Actor 1 turns to her only on the tick of her first arrival, the one tick
// the clock is exactly 50.
void run_isi_room_14_actor_1_steps(Frames& frames) {
    if (room_scene_clock(frames) == 50) {
        for_each_actor(frames, kActor1, [](Sprite& a) { set_value(a, kDemoDirection, -1); });
    }
    // Comes 30 after the clock was set to 50 by her arrival, and 20 before she is sent back. If
    // actor 1 is missing, no box opens and the clock goes on.
    if (scene_step_at(frames, 80)) open_actor_dialogue_box(frames, kActor1, 695, -190, -252);
}

void remove_isi_room_14_mina(Frames& frames) {
    for_each_actor(frames, kRoom14Mina, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
}

void run_room_14(Frames& frames) {
    if (start_room_scene(frames, SceneStart::kAfterWalk)) setup_isi_room_14_mina(frames);
    if (dialogue_event(frames, 701)) play_from_start(player_sprite(frames), "Arms Crossed");
    // Her steps must come before actor 1's: they set the clock to 50, actor 1 tests for exactly
    // 50, and the advance at the end of the tick moves it on.
    if (first_actor(frames, kRoom14Mina) != nullptr) run_isi_room_14_mina_steps(frames);
    if (first_actor(frames, kActor1) != nullptr) run_isi_room_14_actor_1_steps(frames);
    // A skip does not end the scene itself but sets the clock to its end value, so both ways out
    // share the block below. It has to stand before that test to take effect on the same tick.
    if (skip_confirmed(frames)) set_scene_clock(frames, kRoom14End);
    // Only her second arrival or a skip make the clock exactly 160; missed,
    // the scene runs on until the player skips.
    if (room_scene_clock(frames) == kRoom14End) {
        end_and_hand_back(frames);
        remove_isi_room_14_mina(frames);
    }
    // Last in the tick, so the exact comparisons above see the values as they were set, before any
    // time is added.
    advance_room_scene_clock(frames);
}

}  // namespace isi_7_14_scenes_cpp

void run_isi_room_7_scene(Frames& frames) { isi_7_14_scenes_cpp::run_room_7(frames); }

void run_isi_room_14_scene(Frames& frames) { isi_7_14_scenes_cpp::run_room_14(frames); }
