/*
 * Runs the actors of scenes, each an object that holds position and state while a separate
 * character sprite shows it. Every tick update_npcs clears the arrival values, and
 * update_scene_actors then settles direction, sprite binding and skipped moves for the whole list
 * before it updates any actor. An actor's update goes from animation through moves, patrol,
 * grounding and fall to the scene clock, and only then puts the sprite and the talkers where the
 * actor ended up. The steps talk to each other through the actor's values, so their order matters:
 * a step sees what the earlier ones wrote in the same tick.
 */
#include <string>

#include "game/definitions/values/object175.h"
#include "game/definitions/values/object235.h"
#include "game/events/enemies/enemies.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace scene_actor_update_cpp {

// The patrol's pause at an end, in sixtieths of a second; the actor then
// turns round.
constexpr double kPatrolPause = 50;
// A patrol state from 1 up to this limit is a running pause. A state of 60 ends on the next tick,
// being past kPatrolPause, while one of 200 or more is not counted and the actor stands still.
constexpr double kPatrolStateLimit = 200;
// In this patrol state the actor stands turned to the player until the player is no longer busy.
constexpr double kFacingPlayer = -1;
// Grounding looks this many pixels down, then lifts at most as many.
constexpr int kGroundReach = 8;
// A landing actor climbs out of the ground by at most this many pixels.
constexpr int kClimbReach = 65;
// Height used only during the landing test, so that the test covers the strip at the actor's feet
// and not its whole body.
constexpr float kFallingHeight = 16.0f;
constexpr float kActorWidthOfSprite = 0.4f;
// An actor's sprite is drawn at twice its scale values.
constexpr double kSpriteScale = 2;

// Arrival values of "stopped".
constexpr double kStoppedAcross = 1;
// A finished fall reports kStoppedAcross as well. If both axes arrive in one tick, the move down
// runs second and this value is the one that remains.
constexpr double kStoppedDown = 2;

// The patrol text names the right bound before the left one.
constexpr int kPatrolRightToken = 1;
constexpr int kPatrolLeftToken = 2;

const std::string kWalk = "Walk";
const std::string kDefault = "Default";

// The talk controllers that belong to the actor.
template <typename Fn>
void for_each_talker(Frames& frames, const FrameObject& actor, Fn&& fn) {
    const double id = value(actor, kDemoId);
    each_instance<FrameObject>(frames, kMarkerList, [&](FrameObject& talker) {
        if (value(talker, kTalkControllerActor) == id) {
            fn(talker);
        }
    });
}

// The fully opaque character sprite nearest to the actor takes it over.
void bind_actor_sprite(Frames& frames, Sprite& actor) {
    Sprite* nearest = nullptr;
    double best = 0.0;
    each_instance<Sprite>(frames, kGroupNamedCharacters, [&](Sprite& s) {
        if (s.blend_color.a != 255) {
            return;
        }
        const double dx = s.exact_x - actor.exact_x;
        const double dy = s.exact_y - actor.exact_y;
        const double d = dx * dx + dy * dy;
        // Squared distances are enough for a comparison, and the strict test leaves the earlier
        // sprite in the list as the winner of a tie.
        if (nearest == nullptr || d < best) {
            nearest = &s;
            best = d;
        }
    });
    // With no opaque sprite to take, the actor's sprite id stays at -1 and update_scene_actors
    // tries again on the next tick.
    if (nearest != nullptr) {
        set_value(actor, kDemoUid, nearest->get_fixed_value());
    }
}

// Rewinds only after the end frame has been passed: with start 4 and end 9, frame 9 is still shown
// and frame 10 becomes 4. The mode value of 1 that this needs is set by start_actor_animation.
void loop_actor_animation(Sprite& actor, Sprite& s) {
    if (value(actor, kDemoNextAnim) == 1 && s.get_frame() > value(actor, kDemoAnimEnd)) {
        s.force_frame(double_to_int(value(actor, kDemoAnimStart)));
        s.resume_animation();
    }
}

// Runs once for each newly set animation and uses up the forced start frame, so that the next
// animation doesn't inherit it.
void start_actor_animation(Sprite& actor, Sprite& s) {
    if (value(actor, kDemoForceFrame) > 0) {
        s.force_frame(double_to_int(value(actor, kDemoForceFrame)));
        s.resume_animation();
        set_value(actor, kDemoForceFrame, 0);
    }
    // A loop start above 0 switches to loop mode. The name must be recorded here, because
    // update_scene_actor records it only while the mode is 0.
    if (value(actor, kDemoAnimStart) > 0) {
        set_value(actor, kDemoNextAnim, 1);
        set_string(actor, kDemoStrAnimWas, string(actor, kDemoStrAnimation));
    }
    // A trigger armed with the new animation carries a negative "done".
    if (value(actor, kDemoFrameTriggerDone) == 0) {
        set_value(actor, kDemoFrameTrigger, 0);
    }
}

// Once per pass through the trigger frame the key "demo_<id>_<trigger id>".
void check_actor_frame_trigger(Frames& frames, Sprite& actor, Sprite& s) {
    // The negative mark only has to outlast start_actor_animation, which runs earlier in the tick.
    // From here on 0 means ready and 1 means already fired on this frame.
    if (value(actor, kDemoFrameTriggerDone) < 0) {
        set_value(actor, kDemoFrameTriggerDone, 0);
    }
    const bool on_frame = s.get_frame() == value(actor, kDemoFrameTrigger);
    if (on_frame && value(actor, kDemoFrameTriggerDone) == 0) {
        // Actor 3 with trigger 7 enters "demo_3_7". The mark set below stops a second entry while
        // the frame stays on screen, and leaving the frame arms the trigger again for the next
        // loop.
        const std::string key = "demo_" + number_to_text(value(actor, kDemoId)) + "_" +
                                number_to_text(value(actor, kDemoFrameTriggerId));
        working(frames).table().insert_double(key, 0);
        set_value(actor, kDemoFrameTriggerDone, 1);
    }
    if (!on_frame) {
        set_value(actor, kDemoFrameTriggerDone, 0);
    }
}

// One axis of a move toward its target: a step of speed x tick, and the
// arrival when less than a step is left. The target's side decides the
// direction.
struct MoveAxis {
    // The index of the actor's value that holds the target coordinate, not the coordinate itself;
    // speed is an index too.
    int target;
    int speed;
    // What kDemoStopped is set to when this axis arrives.
    double stopped;
    double (*get)(const FrameObject&);
    void (*set)(FrameObject&, double);
};

constexpr MoveAxis kAcross{kDemoMoveX, kDemoSpeedX, kStoppedAcross, [](const FrameObject& o) { return o.exact_x; },
                           [](FrameObject& o, double v) { o.set_x(v); }};
constexpr MoveAxis kDown{kDemoMoveY, kDemoSpeedY, kStoppedDown, [](const FrameObject& o) { return o.exact_y; },
                         [](FrameObject& o, double v) { o.set_y(v); }};

// An arrival sets target and speed to 0. An axis at rest then has a step of 0, which neither moves
// the actor nor counts as another arrival, so 0 needs no test of its own.
void move_actor(Sprite& actor, const MoveAxis& axis) {
    const double target = value(actor, axis.target);
    const double at = axis.get(actor);
    if (target == at) {
        return;
    }
    const double step = value(actor, axis.speed) * frame_delta;
    // Toward the right or down (`move_actor_right`, `move_actor_down`) the
    // remaining distance is target - position; toward the left or up
    // (`move_actor_left`, `move_actor_up`) it is position - target.
    const double direction = target > at ? 1.0 : -1.0;
    if ((target - at) * direction >= step) {
        axis.set(actor, at + step * direction);
    }
    // The distance is measured again after the step, so the last tick can cover more than one
    // step. From 104 toward 110 with a step of 4, the actor goes to 108, has 2 left and is put on
    // 110 at once.
    if ((target - axis.get(actor)) * direction < step) {
        axis.set(actor, target);
        set_value(actor, axis.target, 0);
        set_value(actor, axis.speed, 0);
        set_value(actor, kDemoStopped, axis.stopped);
    }
}

// Expects the actor to have moved already this tick: it puts back one that has gone past its bound
// and starts the pause.
void walk_actor_patrol(Sprite& actor) {
    if (string(actor, kDemoStrAnimation) != kWalk) {
        set_string(actor, kDemoStrAnimation, kWalk);
        // Mode 0 is what lets update_scene_actor notice the new name. The animation part of this
        // tick is already over, so the walk starts on the next one.
        set_value(actor, kDemoNextAnim, 0);
    }
    const std::string& bounds = string(actor, kDemoStrPatrol);
    const double right = string_to_int(get_token(bounds, kPatrolRightToken, token_delimiter));
    const double left = string_to_int(get_token(bounds, kPatrolLeftToken, token_delimiter));
    const double direction = value(actor, kDemoDirection);
    // Only the bound ahead of the actor is tested. After the turn it starts from the bound it was
    // put on, and that bound can't stop it again.
    const bool past_right = direction == 1 && actor.exact_x > right;
    const bool past_left = direction == -1 && actor.exact_x < left;
    if (past_right || past_left) {
        actor.set_x(past_right ? right : left);
        // State 1 starts the pause that patrol_actor counts.
        set_value(actor, kDemoVariable, 1);
        set_string(actor, kDemoStrAnimation, kDefault);
        set_value(actor, kDemoNextAnim, 0);
    }
}

// The actor turns once, when it changes to the default animation, and doesn't follow the player
// after that. When the talk ends the patrol goes on in the direction the actor was left facing.
void face_player_while_talking(Frames& frames, Sprite& actor) {
    if (string(actor, kDemoStrAnimation) != kDefault) {
        set_value(actor, kDemoDirection, sign_of(player_x(frames) - actor.exact_x));
        set_string(actor, kDemoStrAnimation, kDefault);
        set_value(actor, kDemoNextAnim, 0);
    }
    if (value(player_controller(frames), kMotherMove1) != kStateBusy) {
        set_value(actor, kDemoVariable, 0);
    }
}

// The patrol state decides what happens: 0 walks, -1 faces the player, and 1 up to the limit
// counts a pause. The state is read afresh at each step, so a walk that reaches its bound begins
// counting in the same tick.
void patrol_actor(Frames& frames, Sprite& actor) {
    if (value(actor, kDemoVariable) == 0) {
        actor.set_x(actor.exact_x + frame_delta * value(actor, kDemoPatrolSpeed) * value(actor, kDemoDirection));
        // update_scene_actor clears this just before the call, so a patrolling actor is held to
        // the ground only in ticks in which it walks.
        set_value(actor, kDemoStayGrounded, 1);
        walk_actor_patrol(actor);
    }
    if (value(actor, kDemoVariable) == kFacingPlayer) {
        face_player_while_talking(frames, actor);
    }
    // The talk triggers that name the actor walk with it while it walks or
    // has just stopped.
    const double id = value(actor, kDemoId);
    each_instance<FrameObject>(frames, kMarkerList, [&](FrameObject& talker) {
        const bool names_actor =
            value(talker, kMarkerKind) == kTalkTrigger &&
            parse_number(get_token(string(talker, kMarkerStrCommand), kTalkTriggerActorToken, token_delimiter)) == id;
        if (names_actor && in_range(value(actor, kDemoVariable), 0, 1)) {
            talker.set_position(actor.exact_x, actor.exact_y);
        }
    });
    const double state = value(actor, kDemoVariable);
    if (state >= 1 && state < kPatrolStateLimit) {
        // The count starts from 1, not 0. When sixtieths() gives 1 a tick, the pause lasts 49
        // ticks, the one in which the actor stopped included.
        set_value(actor, kDemoVariable, state + sixtieths());
        if (value(actor, kDemoVariable) >= kPatrolPause) {
            set_value(actor, kDemoDirection, -value(actor, kDemoDirection));
            set_value(actor, kDemoVariable, 0);
        }
    }
}

// Down onto the ground within reach, then up out of it.
void keep_actor_grounded(Frames& frames, Sprite& actor) {
    // The actor sinks a pixel at a time until it touches, and the second loop lifts it until it is
    // just clear. If contact begins 3 pixels down, it goes down 3 and up 1. With no ground in
    // reach it ends 8 pixels lower.
    for (int i = 0; i < kGroundReach; ++i) {
        if (!overlaps_obstacle(frames, actor)) {
            actor.set_y(actor.exact_y + 1);
        }
    }
    for (int i = 0; i < kGroundReach; ++i) {
        // `lift_actor_out_of_ground`
        if (overlaps_obstacle(frames, actor)) {
            actor.set_y(actor.exact_y - 1);
        }
    }
}

// A fall ends only once the actor is clear of both solids and platforms;
// one still inside after the climb keeps falling.
void land_falling_actor(Frames& frames, Sprite& actor) {
    // The shared counter serves as a yes or no here, so whatever it held before the landing test
    // is lost.
    set_global(frames, kGlobalCounter, 0);
    if (overlaps_obstacle(frames, actor) || overlaps_platform(frames, actor)) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 1) {
        return;
    }
    // `climb_actor_out`
    for (int i = 0; i < kClimbReach; ++i) {
        // The actor rises before the first test, so a landing always lifts it by at least one
        // pixel.
        actor.set_y(actor.exact_y - 1);
        if (!overlaps_obstacle(frames, actor) && !overlaps_platform(frames, actor)) {
            // `stop_actor_fall`
            set_value(actor, kDemoGravity, 0);
            set_value(actor, kDemoStopped, kStoppedAcross);
            return;
        }
    }
}

// Gravity changes the speed before the speed moves the actor. With gravity 600, speed 0 and a
// frame_delta of 0.02, the speed becomes 12 and the actor drops 0.24 pixels.
void fall_actor(Frames& frames, Sprite& actor, const Sprite& s) {
    add_value(actor, kDemoFallSpeed, value(actor, kDemoGravity) * frame_delta);
    actor.set_y(actor.exact_y + value(actor, kDemoFallSpeed) * frame_delta);
    // A rising actor has a negative speed and isn't tested, so it can pass up through platforms
    // and solids.
    if (value(actor, kDemoFallSpeed) > 0) {
        actor.set_height(kFallingHeight);
        land_falling_actor(frames, actor);
        // Restores the full height, from the sprite's top edge to the actor's position, after the
        // landing test used the short one.
        actor.set_height(static_cast<float>(actor.exact_y - s.get_box_edge(1)));
    }
}

void destroy_actor_talkers(Frames& frames, const Sprite& actor) {
    for_each_talker(frames, actor, [](FrameObject& talker) { talker.destroy(); });
}

void update_scene_actor(Frames& frames, Sprite& actor, Sprite& s) {
    if (value(actor, kDemoNextAnim) > 0) {
        loop_actor_animation(actor, s);
    }
    // Compared once, before the name is recorded further down, so both tests below judge the same
    // state.
    const bool same_animation = string(actor, kDemoStrAnimation) == string(actor, kDemoStrAnimWas);
    if (value(actor, kDemoForceFrame2) != 0 && same_animation) {
        s.force_frame(double_to_int(value(actor, kDemoForceFrame2)));
        set_value(actor, kDemoForceFrame2, 0);
    }
    // A new name has no effect while the mode is above 0. Code that changes the animation must
    // therefore set the mode to 0 too, as the patrol does.
    if (value(actor, kDemoNextAnim) == 0 && !same_animation) {
        s.set_animation(string(actor, kDemoStrAnimation));
        s.restart_animation();
        start_actor_animation(actor, s);
    }
    if (value(actor, kDemoNextAnim) == 0) {
        set_string(actor, kDemoStrAnimWas, string(actor, kDemoStrAnimation));
    }
    if (value(actor, kDemoAnimSpeed) != 0) {
        s.set_animation_speed(static_cast<float>(value(actor, kDemoAnimSpeed)));
        set_value(actor, kDemoAnimSpeed, 0);
    }
    if (value(actor, kDemoFrameTrigger) != 0) {
        check_actor_frame_trigger(frames, actor, s);
    }
    // A relative move becomes an absolute target before the moves run: at 320, an offset of -50
    // gives 270. It replaces any target still pending.
    if (value(actor, kDemoMoveX2) != 0) {
        set_value(actor, kDemoMoveX, actor.exact_x + value(actor, kDemoMoveX2));
        set_value(actor, kDemoMoveX2, 0);
    }
    move_actor(actor, kAcross);
    move_actor(actor, kDown);
    // Patrol waits for a scripted move across, whose target returns to 0 on arrival.
    if (value(actor, kDemoPatrolRange) != 0 && value(actor, kDemoMoveX) == 0) {
        set_value(actor, kDemoStayGrounded, 0);
        patrol_actor(frames, actor);
    }
    if (value(actor, kDemoStayGrounded) == 1) {
        keep_actor_grounded(frames, actor);
    }
    // Comes after grounding, so an actor that has just arrived is settled on the ground one last
    // time.
    if (value(actor, kDemoStopped) == kStoppedAcross) {
        set_value(actor, kDemoStayGrounded, 0);
    }
    if (value(actor, kDemoGravity) != 0) {
        fall_actor(frames, actor, s);
    }
    // Must follow the fall, because a landing counts as an arrival and may move the clock on as
    // well.
    if (value(actor, kDemoStopped) != 0 && value(actor, kDemoMoveTime) != 0) {
        // The arrival moves the scene clock on.
        working(frames).set(kCutscene, value(actor, kDemoMoveTime));
        set_value(actor, kDemoMoveTime, 0);
        set_value(actor, kDemoStopped, 0);
    }

    const double shake = value(actor, kDemoShake);
    const int span = double_to_int(2 * shake);
    const int dy = random(span);
    const int dx = random(span);
    // Taking the shake off a draw from twice its size spreads the offset to both sides. With a
    // shake of 3, a draw of 0 gives -3 and a draw of 5 gives 2.
    s.set_position(nearest_int(actor.exact_x) - shake + dx, nearest_int(actor.exact_y) - shake + dy);
    // Facing is carried by the sign of the width: an image 40 wide at width scale 1 gets 80 facing
    // right and -80 facing left.
    s.set_width(static_cast<float>(s.get_image_width() * kSpriteScale * value(actor, kDemoWidth) *
                                   value(actor, kDemoDirection)));
    s.set_height(static_cast<float>(s.get_image_height() * kSpriteScale * value(actor, kDemoHeight)));
    for_each_talker(frames, actor, [&](FrameObject& talker) { talker.set_position(actor.exact_x, actor.exact_y); });

    // A shake given without a time is never ended here; it lasts until its value is changed.
    if (value(actor, kDemoShakeTime) > 0) {
        add_value(actor, kDemoShakeTime, -sixtieths());
        if (value(actor, kDemoShakeTime) <= 0) {
            set_value(actor, kDemoShake, 0);
        }
    }
    if (value(actor, kDemoDestroy) == 1) {
        s.destroy();
        actor.destroy();
        // The actor's id is still read here, so this order relies on destroy() leaving its values
        // readable.
        destroy_actor_talkers(frames, actor);
    }
}

// The actor takes its size from its sprite and runs its steps; an actor
// whose sprite is gone does nothing more.
void size_actor_to_sprite(Frames& frames, Sprite& actor) {
    // The sprite is looked up by id every tick and no pointer is kept, so one that has been
    // removed is simply not found.
    const double uid = value(actor, kDemoUid);
    Sprite* s = first_instance_where<Sprite>(frames, kGroupNamedCharacters,
                                             [uid](const Sprite& c) { return c.get_fixed_value() == uid; });
    if (s == nullptr) {
        return;
    }
    actor.set_width(s->get_scaled_width() * kActorWidthOfSprite);
    actor.set_height(static_cast<float>(actor.exact_y - s->get_box_edge(1)));
    update_scene_actor(frames, actor, *s);
}

void update_scene_actors(Frames& frames) {
    if (value(player_controller(frames), kMotherCutscene) != 1) {
        each_instance<Sprite>(frames, kDemoList, [&](Sprite& actor) {
            if (value(actor, kDemoEyesFollow) == 1) {
                set_value(actor, kDemoDirection, sign_of(player_x(frames) - actor.exact_x));
            }
        });
    }
    each_instance<Sprite>(frames, kDemoList, [](Sprite& actor) {
        // A direction of 0 would give the sprite no width and hold a patrol in place. This has to
        // follow the pass above, which writes the direction.
        if (value(actor, kDemoDirection) == 0) {
            set_value(actor, kDemoDirection, 1);
        }
    });
    each_instance<Sprite>(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoUid) == -1) {
            bind_actor_sprite(frames, actor);
        }
    });
    each_instance<Sprite>(frames, kDemoList, [](Sprite& actor) {
        // Drops the pending move across without reporting an arrival, so the scene clock doesn't
        // move on because of it.
        if (value(actor, kDemoSkip) == 1) {
            for (int k : {kDemoSkip, kDemoMoveX, kDemoSpeedX, kDemoStayGrounded}) {
                set_value(actor, k, 0);
            }
        }
    });
    each_instance<Sprite>(frames, kDemoList, [&](Sprite& actor) { size_actor_to_sprite(frames, actor); });
}

}  // namespace scene_actor_update_cpp

void update_npcs(Frames& frames) {
    // Cleared at the start and not at the end, so an arrival that didn't move the scene clock can
    // still be read until the next call.
    each_instance<FrameObject>(frames, kDemoList, [](FrameObject& actor) { set_value(actor, kDemoStopped, 0); });
    scene_actor_update_cpp::update_scene_actors(frames);
}
