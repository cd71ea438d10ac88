// The puppet's moves: the sway, the slam, the step, the burrow and the
// knock-down, carried out on the pose values that the rig turns into
// places; the head is moved and turned directly.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "runtime/color.h"

namespace kibuka_moves_cpp {

using namespace kibuka;

constexpr double kDustBelowGround = 130;

void reset_pose(Frames& frames) { call_routine<kBossControllerList>(frames, kWastelandRoutineA); }
void end_move(Frames& frames) { call_routine<kBossControllerList>(frames, kWastelandRoutineB); }

double dust_y(const FrameObject& c) { return ground(c) + kDustBelowGround; }

// MoveStep serves here as an angle in degrees that drives the head and the arms together. At 90
// with a facing of 1 the head leans 7 degrees and the arms' rest angle is 33; at 180 the head is
// level and the arms are back at 40.
void sway(Frames& frames, Sprite& c, Sprite* head) {
    const bool feet = first_instance_where(frames, kPartList, is_foot) != nullptr;
    // The start at 180 needs a foot and a phase before the last stand; otherwise the sway goes on
    // from whatever angle MoveStep holds.
    if (move_timer(c) == 0 && feet && phase(c) < kKibukaPhaseLastStand) {
        each_part(frames, is_foot, [](Sprite& foot) { set_value(foot, kKibukaPlanted, 1); });
        set_value(c, kBossControllerMoveStep, 180);
    }
    // A negative timer holds the pose: the angle stands still until the count has come up to 0.
    if (move_timer(c) >= 0) {
        add_value(c, kBossControllerMoveStep, 600 * frame_delta);
        const double a = value(c, kBossControllerMoveStep);
        // Slows the swing from 600 to a net 400 between 90 and 270. The range is tested on the
        // angle after this frame's first addition.
        if (a >= 90 && a < 270) add_value(c, kBossControllerMoveStep, -200 * frame_delta);
        if (value(c, kBossControllerMoveStep) >= 360) {
            // Subtracting 360 keeps the overshoot, so 365 goes on from 5 and the swing does not
            // jerk.
            add_value(c, kBossControllerMoveStep, -360);
            set_value(c, kBossControllerMoveTimer, 0);
        }
    }
    const double a = value(c, kBossControllerMoveStep);
    if (head != nullptr) head->set_angle(static_cast<float>(7 * sin_degrees(facing(c) * a)));
    each_part(frames, is_arm, [&](Sprite& arm) {
        set_value(arm, kKibukaTurn, 4 * sin_degrees(-(a + 90)));
        set_value(arm, kKibukaRestAngle, 40 + 7 * sin_degrees(-a));
    });
}

void turn_every_part(Frames& frames, double degrees) {
    each_instance(frames, kPartList, [&](Sprite& part) { part.set_angle(part.get_angle() + static_cast<float>(degrees)); });
}

// The slam runs in stages on the move timer: crouch, throw over, hang, land, sink and recover. The
// timer is read again at each test, so a stage that writes it can hand over to the next in the
// same frame. Without a head the stages still run, just without the head's motion and effects.
void slam(Frames& frames, Sprite& c, Sprite* head) {
    const double y = facing(c);
    if (move_timer(c) == 0) {
        each_part(frames, is_foot, [](Sprite& foot) { set_value(foot, kKibukaPlanted, 0); });
        if (head != nullptr) {
            part_sound(frames, 29, 0.7, box_centre_x(*head), 1);
            shake_camera(frames, 20, 15);
            puff(frames, head->exact_x, dust_y(c), {.value2 = 9, .value6 = 2, .value7 = 20});
            head->set_angle(static_cast<float>(-45 * y));
        }
        each_part(frames, is_foot, [](Sprite& foot) { set_value(foot, kKibukaRestAngle, 45); });
    }
    // Pulls the timer back to 1 each frame, so ordinary counting does not carry it to 10 and the
    // crouch holds until the timer is set further on. The hold at 40 below works the same way.
    if (move_timer(c) > 0 && move_timer(c) < 10) set_value(c, kBossControllerMoveTimer, 1);
    if (move_timer(c) >= 20 && move_timer(c) < 30) turn_every_part(frames, 200 * y * frame_delta);
    if (move_timer(c) >= 20 && move_timer(c) < 40) {
        // Adds to the turn above: together they make 250 per unit of frame_delta from 20 to 30,
        // then 50 alone up to 40.
        turn_every_part(frames, 50 * y * frame_delta);
        if (once(frames, LevelMarker::kKibukaSlamWhoosh, head != nullptr)) part_sound(frames, 12, 0.7, head->exact_x, 2);
    }
    if (move_timer(c) >= 40 && move_timer(c) < 50) set_value(c, kBossControllerMoveTimer, 40);
    if (move_timer(c) >= 60 && move_timer(c) < 65) {
        set_value(c, kBossControllerMoveTimer, 65);
        // The pose is reset first, so that the head's landing height and angle and the planted
        // feet written below are what remains.
        reset_pose(frames);
        if (head != nullptr) {
            head->set_y(ground(c));
            head->set_angle(static_cast<float>(35 * y));
            shake_camera(frames, 15, 20);
            // Puts one puff on each side of the head's middle; a head 200 wide gets them at -50
            // and +50.
            const double quarter = head->get_scaled_width() / 4;
            puff(frames, head->exact_x - quarter, dust_y(c), {.value2 = 3});
            puff(frames, head->exact_x + quarter, dust_y(c), {.value2 = 3});
            part_sound(frames, 29, 1.2, box_centre_x(*head), 2);
            part_sound(frames, 31, 1.2, box_centre_x(*head), -5);
        }
        each_part(frames, is_foot, [](Sprite& foot) { set_value(foot, kKibukaPlanted, 1); });
    }
    if (head != nullptr && move_timer(c) >= 65 && move_timer(c) < 75) head->set_y(head->exact_y + 300 * frame_delta);
    if (head != nullptr && move_timer(c) >= 75 && move_timer(c) < 105) {
        // Below 85 this adds to the 25 further down for a rate of 145, then 25 alone. Both work
        // against the lean of 35 set at the landing.
        if (move_timer(c) < 85) head->set_angle(head->get_angle() - static_cast<float>(120 * y * frame_delta));
        head->set_y(head->exact_y - 120 * frame_delta);
        head->set_angle(head->get_angle() - static_cast<float>(25 * y * frame_delta));
    }
    if (move_timer(c) >= 105) {
        reset_pose(frames);
        end_move(frames);
        // During a room scene the puppet goes back to swaying.
        if (flag(frames, LevelFlag::kRoomScenes) && value(reference_object(frames), kReferenceRoomScene) == 1) {
            // Comes after end_move so that its choice of move is replaced. The timer of -50 gives
            // a still pause before the sway's angle starts to move.
            each_instance(frames, kBossControllerList, [](Sprite& each) {
                set_value(each, kBossControllerMove, kKibukaSway);
                set_value(each, kBossControllerMoveTimer, -50);
            });
        }
    }
}

// One step is an arc over 15 timer units: hop is the sine of 12 * t, so at 7.5 it is the sine of
// 90 and the head is 24 above ground. Unlike in the slam, the timer is read once at the top, so
// every test here uses the same value.
void step(Frames& frames, Sprite& c, Sprite* head) {
    const double y = facing(c);
    const double t = move_timer(c);
    const double direction = value(c, kBossControllerStepDirection);
    const double hop = sin_degrees(12 * t);
    if (head != nullptr) {
        head->set_position(head->exact_x + 250 * y * direction * frame_delta, ground(c) - 24 * hop);
        if (direction == 1) head->set_angle(static_cast<float>(8 * y * hop));
        if (direction == -1) head->set_angle(static_cast<float>(-12 * y * hop));
    }
    // The stored foot is 0 or 1 while part numbers start at 1, so 0 lifts foot part 1 and 1 lifts
    // foot part 2. The other foot stays planted and carries the step.
    const double stepping = value(c, kBossControllerStepFoot) + 1;
    Sprite* foot = nullptr;
    each_part(frames, is_foot, [&](Sprite& f) {
        if (part_number(f) != stepping) {
            set_value(f, kKibukaPlanted, 1);
            return;
        }
        if (foot == nullptr) foot = &f;
        set_value(f, kKibukaPlanted, 0);
        add_value(f, kKibukaTargetX, 400 * y * frame_delta);
        add_value(f, kKibukaTargetY, -400 * frame_delta);
        // From 7.5 on this outweighs the -400 above, for a net 400 downwards, so the foot comes
        // down as fast as it went up.
        if (in_range(t, 7.5, 55)) add_value(f, kKibukaTargetY, 800 * frame_delta);
    });
    // The arc ends at 15; the range reaches to 55 so that a long frame which overshoots still
    // finishes the step.
    if (!in_range(t, 15, 55)) return;
    if (head != nullptr && foot != nullptr) {
        const double x = box_centre_x(*foot);
        puff(frames, x, foot->get_box_edge(3), {.value2 = 3, .value5 = 1.7});
        const bool first_leg = value(c, kBossControllerStepFoot) == 0;
        part_sound(frames, 23, first_leg ? 1.6 : 1.7, x, -4);
        part_sound(frames, 31, first_leg ? 1.4 : 1.5, x, -9);
    }
    reset_pose(frames);
    end_move(frames);
    shake_camera(frames, 6);
    // Swaps 0 and 1, so the next step lifts the other foot.
    set_value(c, kBossControllerStepFoot, 1 - value(c, kBossControllerStepFoot));
    if (head != nullptr) {
        // Clears the overshoot of the arc: at a timer of 16 the sine of 192 would leave the head
        // about 5 below ground and slightly tilted.
        head->set_y(ground(c));
        head->set_angle(0);
    }
}

// A rumble from the head, on its own channel: the pan is left centred
// while the pan divisor is 0, which would make it no number.
void play_kibuka_rumble(Frames& frames, const Sprite& head) {
    if (!sound_effects_on(frames)) return;
    constexpr int kRumbleSound = 27;
    constexpr int kRumbleChannel = 15;
    AudioManager::play_sample(kRumbleSound, kRumbleChannel, 0);
    AudioManager::resume_channel(kRumbleChannel);
    const double divisor = global(frames, kGlobalPanDivisor);
    // Measured from the middle of the view, so a head half a view width right of the reference
    // object gives 0 and a centred pan.
    const double offset = head.exact_x - reference_object(frames).exact_x - global(frames, kGlobalViewWidth) * 0.5;
    AudioManager::set_channel_pan(kRumbleChannel, divisor != 0 ? offset / 22 / divisor : 0);
    AudioManager::set_channel_frequency(kRumbleChannel, 1);
    AudioManager::set_channel_volume(kRumbleChannel, effect_volume_db(frames, -10));
}

// MoveStep is the digging speed here, and grow_burrow has already raised it for this frame. It
// drives the shaking, the sinking of the head at a quarter of the speed, and the spreading of the
// arms.
void burrow(Frames& frames, Sprite& c, Sprite* head) {
    const double y = facing(c);
    const double speed = value(c, kBossControllerMoveStep);
    if (move_timer(c) == 0 && head != nullptr) puff(frames, box_centre_x(*head), dust_y(c), {.value2 = 9, .value7 = 95});
    // Closes a frame_delta share of the gap to 45 each frame: from 0 with a frame_delta of 0.02
    // the tilt becomes 0.9. It comes near 45 without a sudden stop.
    add_value(c, kBossControllerMoveStep2, (45 - value(c, kBossControllerMoveStep2)) * frame_delta);
    if (head != nullptr) {
        shake_camera(frames, 5, speed / 100);
        head->set_y(head->exact_y + speed * frame_delta / 4);
        head->set_angle(static_cast<float>(y * value(c, kBossControllerMoveStep2)));
    }
    each_part(frames, is_arm, [&](Sprite& arm) {
        // Copied before the rest angle changes below, so the turn trails it by one frame's change.
        set_value(arm, kKibukaTurn, value(arm, kKibukaRestAngle));
        const double spread = part_number(arm) == kKibukaArm5 ? -speed : speed;
        add_value(arm, kKibukaRestAngle, spread * frame_delta);
    });
    if (move_timer(c) >= 25) {
        each_instance(frames, kRandomsList, [](Sprite& p) {
            // Matches by type and value in the whole list, so other emitters with a Value2 of 9
            // are changed as well as this move's dust.
            if (value(p, kRandomsType) == kEmitterType && value(p, kRandomsValue2) == 9) set_value(p, kRandomsValue6, 2);
        });
    }
    if (move_timer(c) >= 10 && value(c, kBossControllerRumbleTimer) >= 8 && head != nullptr) {
        // Takes off 8 instead of clearing, so the remainder counts towards the next rumble: 8.5
        // leaves 0.5. At most one rumble starts per frame.
        add_value(c, kBossControllerRumbleTimer, -8);
        play_kibuka_rumble(frames, *head);
    }
    const FrameObject* first = frames.list(kPartList).first_instance();
    if (once(frames, LevelMarker::kKibukaBurrowGrunt, move_timer(c) >= 45 && move_timer(c) < 50) && first != nullptr) {
        part_sound(frames, 29, 0.7, box_centre_x(*first), 4);
    }
    if (in_range(move_timer(c), 90, 95)) {
        shake_camera(frames, 20, 20);
        set_value(c, kBossControllerRumbleTimer, 0);
        reset_pose_acb(frames);
    }
}

// The puppet spins in the air, drops to the ground, lies there and then sinks away. Two stages
// hold by rewriting the timer, at 15 and at 25, and go on when it is set past them. The head may
// be null: the stages advance without it.
void knock_down(Frames& frames, Sprite& c, Sprite* head) {
    const double y = facing(c);
    if (move_timer(c) == 0) {
        each_part(frames, is_foot, [](Sprite& foot) {
            set_value(foot, kKibukaPlanted, 0);
            set_value(foot, kKibukaRestAngle, 45);
        });
    }
    if (move_timer(c) < 20) {
        // Also keeps the opening block above to the first frame, since the timer is no longer 0
        // afterwards.
        set_value(c, kBossControllerMoveTimer, 15);
        add_value(c, kBossControllerMoveStep2, 800 * frame_delta);
        const double spin = value(c, kBossControllerMoveStep2);
        if (head != nullptr) head->set_angle(static_cast<float>(y * spin));
        each_part(frames, [](const FrameObject& p) { return is_foot(p) || is_arm(p); }, [&](Sprite& limb) {
            // Turn and rest angle get opposite signs of the same spin, while the head turns by the
            // spin times the facing.
            set_value(limb, kKibukaTurn, -spin);
            set_value(limb, kKibukaRestAngle, spin);
        });
        // True in the first half of each half-turn: a spin of 200 leaves 20 and passes, 300 leaves
        // 120 and does not. The gap between gives once a false condition before the next
        // half-turn.
        const bool whoosh = in_range(std::fmod(round_half_up(spin), 180.0), 0, 89);
        if (once(frames, LevelMarker::kKibukaKnockDownWhoosh, whoosh && head != nullptr)) {
            part_sound(frames, 17, (600 + random(201)) / 1000.0, head->exact_x, 3);
        }
    }
    if (move_timer(c) >= 20 && move_timer(c) < 25) {
        reset_pose_acb(frames);
        // Move and timer are written again after the reset, so the knock-down goes on from 25
        // whatever the reset leaves in them. The lying stage below then matches in this same
        // frame.
        set_value(c, kBossControllerMove, kKibukaKnockDown);
        set_value(c, kBossControllerMoveTimer, 25);
        shake_camera(frames, 20, 30);
        each_part(frames, is_foot, [](Sprite& foot) {
            set_value(foot, kKibukaTurn, 160);
            set_value(foot, kKibukaRestAngle, 0);
        });
        if (head != nullptr) {
            part_sound(frames, 29, 0.7, box_centre_x(*head), 1);
            part_sound(frames, 31, 0.8, box_centre_x(*head), 0);
            head->set_y(ground(c));
            puff(frames, head->exact_x, dust_y(c), {.value2 = 9, .value6 = 2, .value7 = 20});
        }
    }
    if (move_timer(c) >= 20 && move_timer(c) < 30) {
        if (head != nullptr) {
            // The random part shakes the head by up to 3 degrees either way around 160 while it
            // lies there.
            head->set_angle(static_cast<float>(160 * y - 3 + random(7)));
            head->set_y(head->exact_y + (ground(c) + 24 - head->exact_y) * 2 * frame_delta);
        }
        if (move_timer(c) >= 25) set_value(c, kBossControllerMoveTimer, 25);
    }
    if (move_timer(c) >= 30 && move_timer(c) < 35) {
        set_value(c, kBossControllerMoveTimer, 35);
        if (head != nullptr) {
            part_sound(frames, 29, 0.9, box_centre_x(*head), 1);
            puff(frames, head->exact_x, dust_y(c), {.value2 = 9, .value6 = 2, .value7 = 35});
        }
    }
    if (move_timer(c) >= 30) {
        shake_camera(frames, 5);
        if (head != nullptr) head->set_y(head->exact_y + 600 * frame_delta);
        if (move_timer(c) >= 60) {
            // A last drop of 100 for all parts, made before the pose is reset.
            each_instance(frames, kPartList, [](Sprite& part) { part.set_y(part.exact_y + 100); });
            reset_pose_acb(frames);
        }
    }
}

// A move's number and the function that carries it out for one controller. The head passed in may
// be null, so each function tests it before use.
struct Move {
    double number;
    void (*run)(Frames&, Sprite&, Sprite*);
};
// Rows are matched one after another against the current move. A move that switches a controller
// to a later row can have that row run in the same update, while a switch to an earlier row waits
// for the next one.
constexpr Move kMoves[] = {
    {kKibukaSway, sway}, {kKibukaSlam, slam}, {kKibukaStep, step}, {kKibukaBurrow, burrow}, {kKibukaKnockDown, knock_down},
};

void grow_burrow(Sprite& c) {
    add_value(c, kBossControllerMoveStep, 1200 * frame_delta);
    add_value(c, kBossControllerRumbleTimer, sixtieths());
}

}  // namespace kibuka_moves_cpp

namespace kibuka {

void update_kibuka_moves(Frames& frames) {
    using namespace kibuka_moves_cpp;
    ObjectList& controllers = frames.list(kBossControllerList);
    for (const Move& m : kMoves) {
        narrow(frames, kBossControllerList, value_equals(kBossControllerMove, m.number), [&] {
            // Speed and rumble time grow for all selected controllers before any of them burrows,
            // so the burrow uses this frame's values.
            if (m.number == kKibukaBurrow) each_selected(controllers, grow_burrow);
            each_selected(controllers, [&](Sprite& c) { m.run(frames, c, first_part(frames, kKibukaHead)); });
        });
    }
    // The timer advances after the moves have run, so a move started with a timer of 0 sees that 0
    // once. It also means a timer held at 15 reads slightly more than 15 on the next frame.
    narrow_each(frames, kBossControllerList, [](const FrameObject& c) { return move(c) > 0; },
                [](Sprite& c) { add_value(c, kBossControllerMoveTimer, sixtieths()); });
}

}  // namespace kibuka
