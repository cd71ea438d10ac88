// Two of the final battle's body animations, both with one acting hand:
// the hand sweep (animation 1), where the hand comes down to the floor and
// scrapes across it, and the hand slam (animation 5), where it rises
// shaking over a sinking block and strikes, releasing a walking enemy. The
// slam gives way to the sweep while a walker of an earlier attack lives.
#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace starworm_hand_attacks_cpp {

using namespace battle_rig;

constexpr double kSecondPhase = 2;

template <typename Fn>
void each_resting_hand(Frames& frames, Fn&& fn) {
    const double side = acting_side(frames);
    each_part_where(frames, [side](const Sprite& p) { return is_hand(p) && value(p, kRigSide) != side; }, fn);
}
Sprite* first_acting_hand(Frames& frames) {
    return first_instance_where(frames, kPartList, hand_of_side(acting_side(frames)));
}

// The k-th block with the k-th acting hand part, round the hands.
template <typename Fn>
void each_block_with_acting_hand(Frames& frames, Fn&& fn) {
    const double side = acting_side(frames);
    select_where(frames, kPartList, hand_of_side(side), [&] {
        select_where(frames, kNpcList, [](const Sprite& n) { return is_npc_of_type(n, kFinaleEnemySecond); },
                     [&] { each_selected_pair(frames.list(kNpcList), frames.list(kPartList), fn); });
    });
}
// ---------------------------------------------------------------------------
// The sweep.

constexpr double kSweepPhaseRate = 540;
// At 400 and at 500 the clock stands still and kBattleAnimLerp measures the stage instead; when
// that reaches 1 the clock is nudged to 401 or 501 and runs again.
constexpr double kSweepDescent = 400;
// The clock takes two steps a tick in this stage, so 110 is reached after about 0.9 seconds.
constexpr double kSweepPulledOut = 110;
// Landing leaves the clock at 401, so the hand rests on the floor for about half a second before
// the drag.
constexpr double kSweepDragStart = 430;
constexpr double kSweepDrag = 500;
// The drag leaves the clock at 501, about a third of a second before this.
constexpr double kSweepEnd = 520;
constexpr double kSweepDamage = 10;
constexpr double kSweepDamageWithPolro = 15;
// Half extents: the middle of a hand part counts within 90 to either side and 80 above or below.
constexpr double kSweepReachX = 90;
constexpr double kSweepReachY = 80;
constexpr int kScrapeSound = 88;
constexpr int kBurstPieces = 7;

void start_hand_sweep(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kBattleHand) >= kWreckedHand) w.set(kBattleAnimVar1, kLeftSide);
    const double side = acting_side(frames);
    const double centre = w.number(kBattleCenter);
    const double centre_y = w.number(kBattleCenterY);
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigEasingRate, 4);
        set_value(head, kRigTurningRate, 2);
        set_value(head, kRigAngleOffsetL, -32 * side);
    });
    each_hand(frames, [](Sprite& hand) {
        set_value(hand, kRigParentPart, 0);
        set_value(hand, kRigEasingRate, 8);
    });
    each_acting_hand(frames, [&](Sprite& hand) {
        // With side 1 the acting hand goes out to centre + 640 while the other waits at centre -
        // 150.
        set_goal(hand, centre + 640 * side, centre_y);
        set_value(hand, kRigAfterimageTimer, 20);
    });
    each_resting_hand(frames, [&](Sprite& hand) { set_goal(hand, centre - 150 * side, centre_y + 200); });
}

void shake_sweep_hand(Frames& frames) {
    const Store w = working(frames);
    each_acting_hand(frames, [](Sprite& hand) { set_value(hand, kRigExtraAngle, random(30) - 15); });
    if (w.number(kBattleAnimAdd) < kSweepPulledOut) return;
    // The caller tests for this value right after, so the descent begins in the same tick.
    w.set(kBattleAnimAdd, kSweepDescent);
    // The first hand part in the list, acting or not.
    if (const Sprite* first = first_instance_where(frames, kPartList, is_hand)) {
        // The height the descent starts from; lower_sweep_hand blends from it to the floor.
        w.set(kBattleAnimLerpY, first->exact_y);
    }
    const double side = acting_side(frames);
    each_resting_hand(frames, [&](Sprite& hand) {
        set_goal(hand, w.number(kBattleCenter) - 250 * side, w.number(kBattleCenterY) + 50);
    });
}

// Seven pieces of debris at the floor under the first selected part.
void spawn_debris_burst_at_part(Frames& frames) {
    // Needs a selected part, as the first one is used without a test; land_sweep_hand calls it
    // from inside its selection.
    spawn_floor_debris(frames, kBackLayerName, frames.list(kPartList).first_selected()->get_x() - kDebrisBurstSpread,
                       kDebrisBurstSpread, kBurstPieces, call_spawn_effects_all_object69);
}

void land_sweep_hand(Frames& frames) {
    const Store w = working(frames);
    const double side = acting_side(frames);
    const double floor = w.number(kBattleFloor);
    select_where(frames, kPartList, [side](const Sprite& p) { return is_hand(p) && value(p, kRigSide) == side; }, [&] {
        const FrameObject& hand = *frames.list(kPartList).first_selected();
        // The block starts 64 below the floor line, 32 out from the hand; run_starworm_hand_sweep
        // keeps that sideways distance while the hand moves.
        make_npc(frames, hand.get_x() + 32 * side, floor + 64, kFinaleEnemySecond);
        call_play_sound_all_object69(frames, 29, 0.75, hand.get_x(), 0);
        call_spawn_randoms_all_object69(frames, kSpritesLayerName, hand.get_x(), floor, "#Value2,3");
        spawn_debris_burst_at_part(frames);
    });
}

void lower_sweep_hand(Frames& frames) {
    const Store w = working(frames);
    // The clamp makes the test for exactly 1 below dependable, whatever the length of the last
    // tick, and keeps the blends from overshooting.
    if (w.number(kBattleAnimLerp) > 1) w.set(kBattleAnimLerp, 1);
    const double t = w.number(kBattleAnimLerp);
    const double side = acting_side(frames);
    const double centre_y = w.number(kBattleCenterY);
    w.set(kBattleBodyY, lerp_between(centre_y + 128, centre_y + 180, t));
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigTurningRate, 12);
        set_value(head, kRigExtraAngle, -32 * side * (1 - t));
    });
    const double goal_y = lerp_between(w.number(kBattleAnimLerpY), w.number(kBattleFloor), t);
    each_acting_hand(frames, [&](Sprite& hand) {
        set_value(hand, kRigGoalY, goal_y);
        set_value(hand, kRigExtraAngle, -12 * side * t);
        // Easing and turning go to 0 on the acting hand, whose height the blend now sets tick by
        // tick.
        set_value(hand, kRigEasingRate, 0);
        set_value(hand, kRigTurningRate, 0);
        hand.set_visible(true);
    });
    if (t != 1) return;
    land_sweep_hand(frames);
    // Back to 0 for the drag, which uses the same blend value; the added 1 moves the clock off 400
    // so that the caller counts again.
    w.set(kBattleAnimLerp, 0);
    w.add(kBattleAnimAdd, 1);
    shake_camera(frames, 15, 25);
}

void start_sweep_drag(Frames& frames) {
    const Store w = working(frames);
    if (const Sprite* hand = first_acting_hand(frames)) w.set(kBattleAnimLerpX, hand->exact_x);
    // The resting hand is sent across as well, to a goal 100 pixels beyond the one where the
    // acting hand stops.
    const double goal_x = w.number(kBattleCenter) - 640 * acting_side(frames);
    each_resting_hand(frames, [&](Sprite& hand) {
        set_value(hand, kRigEasingRate, 5);
        set_value(hand, kRigGoalX, goal_x);
    });
}

// The sparks' draws: the fall, the angle, then the place (y, x); the
// debris': the gravity, the direction, then the x.
void spawn_sweep_drag_debris(Frames& frames) {
    const Store w = working(frames);
    const Sprite* hand = first_acting_hand(frames);
    if (hand == nullptr) return;
    const double x = hand->get_x();
    // Without a pan divisor the pan has no value: it stays as it is.
    if (AudioManager::is_channel_playing(kLoopChannel) && global(frames, kGlobalPanDivisor) != 0) {
        AudioManager::set_channel_pan(kLoopChannel, sound_pan(frames, x));
    }
    if (w.number(kBattleAnimVar2) < 0) return;
    // kBattleAnimVar2 works as a timer: the caller adds one step a sixtieth of a second and a
    // spawn takes 3 away, so sparks come about 60 / 3 = 20 times a second, and at most once a
    // tick.
    w.subtract(kBattleAnimVar2, 3);
    const double floor = w.number(kBattleFloor);
    // The speed's second number ends up between -50 and -99 and the angle between -200 and 200.
    // Each draw has a statement of its own, which fixes their order.
    const int fall = random(50);
    const int angle = random(401) - 200;
    const int dy = random(49);
    const int dx = random(65);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, x - 32 + dx, floor + dy,
                                    "Animation,Default2,AnimFrame,107,Width*,0.5,Height*,0.5,#Opacity,400,"
                                    "#SubOpacity,400,#MoveDir,-90,#Angle," +
                                        int_to_string(angle) + ",#MoveSpeed,0," + int_to_string(-50 - fall));
    const std::string piece = floor_debris_piece();
    const int debris_dx = random(65);
    call_spawn_effects_all_object69(frames, kBackLayerName, x - 32 + debris_dx, floor, piece);
}

void drag_sweep_hand(Frames& frames) {
    const Store w = working(frames);
    // This comes on top of the caller's 2 a second, so the drag takes a third of a second in the
    // second phase and half a second otherwise.
    if (w.number(kBattlePhase) == kSecondPhase) w.add(kBattleAnimLerp, frame_delta);
    // Asked on each tick, so the scrape starts again should it run out before the drag does.
    if (!AudioManager::is_channel_playing(kLoopChannel)) play_on_loop_channel(frames, kScrapeSound, 1, -2);
    if (w.number(kBattleAnimLerp) > 1) w.set(kBattleAnimLerp, 1);
    const double t = w.number(kBattleAnimLerp);
    const double side = acting_side(frames);
    const double centre = w.number(kBattleCenter);
    const double centre_y = w.number(kBattleCenterY);
    // The body follows the hand across, from 160 on the acting side to 160 on the other, and
    // climbs from 180 under the centre to 128 over it.
    w.set(kBattleBodyX, lerp_between(centre + 160 * side, centre - 160 * side, t));
    w.set(kBattleBodyY, lerp_between(centre_y + 180, centre_y - 128, t));
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigTurningRate, 12);
        set_value(head, kRigAngleOffsetL, 32 * side * t);
    });
    const double goal_x = lerp_between(w.number(kBattleAnimLerpX), centre - 540 * side, t);
    each_acting_hand(frames, [&](Sprite& hand) { set_value(hand, kRigGoalX, goal_x); });
    // Comes before the test for the end, so the last tick of the drag can still throw sparks.
    spawn_sweep_drag_debris(frames);
    if (t != 1) return;
    w.set(kBattleAnimLerp, 0);
    w.add(kBattleAnimAdd, 1);
}

// At most one hit box a tick, when the middle of an acting hand part is in
// reach of the player.
void hit_player_in_sweep_reach(Frames& frames) {
    const Sprite& player = player_controller(frames);
    // The vertical reach is measured to a point half the player's height below its y.
    const double reach_y = player.exact_y + player.get_scaled_height() * 0.5;
    bool reached = false;
    each_acting_hand(frames, [&](Sprite& hand) {
        const float middle_x = (static_cast<float>(hand.get_box_edge(0)) + static_cast<float>(hand.get_box_edge(2))) / 2;
        const float middle_y = (static_cast<float>(hand.get_box_edge(1)) + static_cast<float>(hand.get_box_edge(3))) / 2;
        if (std::abs(middle_x - player.exact_x) <= kSweepReachX && std::abs(middle_y - reach_y) <= kSweepReachY) {
            reached = true;
        }
    });
    if (reached) hit_player(frames, polro_choice(frames) == 1 ? kSweepDamageWithPolro : kSweepDamage);
}

// ---------------------------------------------------------------------------
// The slam.

constexpr double kSlamPhaseRate = 500;
// From 50 on the slam is no longer given up, so the walker it releases itself cannot divert it.
constexpr double kSlamDivertEnd = 50;
constexpr double kSlamHold = 50;
// Reaching 100, after about 1.7 seconds, makes the clock jump to kSlamStrike.
constexpr double kSlamRaised = 100;
constexpr double kSlamStrike = 500;
constexpr double kSlamStruck = 530;
constexpr double kSlamWatch = 600;
// Reached in two ways: written as soon as no walker lives from 600 on, or by the clock itself,
// (1050 - 600) / 60 = 7.5 seconds later, even if one still walks.
constexpr double kSlamEnd = 1050;
constexpr double kBlockSink = 50;
constexpr double kBlockSinkPhase2 = 20;
constexpr double kBlockAboveFloor = 4;
constexpr double kWalkerSpeed = 500;
constexpr double kWalkerHealth = 150;
constexpr double kWalkerHealthWithPolro = 200;
void place_hand_slam_hand(Frames& frames) {
    const Store w = working(frames);
    each_hand(frames, [&](Sprite& hand) {
        set_goal(hand, w.number(kBattleCenter) + 250 * value(hand, kRigSide), w.number(kBattleCenterY) + 180);
    });
    // The x of 0 is replaced within the same tick, when carry_hand_slam_marker puts the block on
    // the hand's x.
    if (const Sprite* hand = first_acting_hand(frames)) make_npc(frames, 0, hand->get_y() + 64, kFinaleEnemySecond);
}

void start_hand_slam(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kBattleHand) >= kWreckedHand) w.set(kBattleAnimVar1, kLeftSide);
    each_hand(frames, [](Sprite& hand) {
        set_value(hand, kRigEasingRate, 10);
        set_value(hand, kRigExtraAngle, 0);
        set_value(hand, kRigParentPart, 0);
    });
    place_hand_slam_hand(frames);
}

void carry_hand_slam_marker(Frames& frames) {
    const Store w = working(frames);
    // raise_hand_slam_hand has just written 5 on the hands, so this must come after it for the 0
    // to hold.
    if (w.number(kBattleAnimAdd) > kSlamHold) {
        each_acting_hand(frames, [](Sprite& hand) { set_value(hand, kRigEasingRate, 0); });
    }
    // Two passes: this one moves the block with the hand; the next adds the second phase's extra
    // sink and then holds the block at 4 pixels above the floor. Clamping before the extra sink
    // would let it slip past that line.
    each_block_with_acting_hand(frames, [](Sprite& block, Sprite& hand) {
        block.set_position(hand.exact_x, block.exact_y + frame_delta * kBlockSink);
    });
    // drop_hand_slam_marker
    const double lowest = w.number(kBattleFloor) - kBlockAboveFloor;
    const bool phase_2 = w.number(kBattlePhase) == kSecondPhase;
    each_block_with_acting_hand(frames, [&](Sprite& block, Sprite&) {
        if (phase_2) block.set_y(block.exact_y + frame_delta * kBlockSinkPhase2);
        if (block.exact_y > lowest) block.set_y(lowest);
    });
}

void raise_hand_slam_hand(Frames& frames) {
    const Store w = working(frames);
    // The caller has added one step already, so in the second phase the timer runs twice as fast
    // and the debris comes twice as often.
    if (w.number(kBattlePhase) == kSecondPhase) w.add(kBattleAnimVar2, sixtieths());
    const double side = acting_side(frames);
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) { set_value(head, kRigAngleOffsetL, side * -35); });
    each_hand(frames, [](Sprite& hand) { set_value(hand, kRigEasingRate, 5); });
    // shake_hand_slam_hand
    each_acting_hand(frames, [](Sprite& hand) {
        // 30 pixels a second upward, about 50 over the whole rise.
        add_value(hand, kRigGoalY, -frame_delta * 30);
        set_value(hand, kRigExtraAngle, random(41) - 20);
    });
    carry_hand_slam_marker(frames);
    // The caller reads the clock again after this, so the strike follows in the same tick.
    if (w.number(kBattleAnimAdd) >= kSlamRaised) w.set(kBattleAnimAdd, kSlamStrike);
}

// Debris (the gravity, the direction, then the x) and a blue puff (its
// speed, then y and x) under the block while the hand rises.
void spawn_hand_slam_debris(Frames& frames, const Sprite& block) {
    const double floor = working(frames).number(kBattleFloor);
    const double x = block.get_x();
    const int gravity = -500 - random(800);
    const int direction = random(1000) - 500;
    const int dx = random(96);
    call_spawn_effects_all_npc(frames, kBackLayerName, x - 48 + dx, floor,
                               "Animation,Default2,AnimFrame,63,#Resize,-200,#MoveDir," + int_to_string(direction) +
                                   ",#Gravity," + int_to_string(gravity) +
                                   ",Width*,2,Height*,2,#MoveSpeed,-3000,#Angle,800");
    const int speed = 600 + random(600);
    const int dy = random(20);
    const int puff_dx = random(100);
    call_spawn_effects_all_npc(frames, kSpritesLayerName, x - 100 + puff_dx, floor - 30 + dy,
                               "Animation,Blue Puff,AnimSpeed,20,AnimSpeed,20,#MoveDir,-90,#MoveSpeed," +
                                   int_to_string(speed));
}

void strike_hand_slam(Frames& frames) {
    const Store w = working(frames);
    const double centre_y = w.number(kBattleCenterY);
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigEasingRate, 10);
        set_value(head, kRigGoalY, centre_y - 180);
    });
    each_acting_hand(frames, [&](Sprite& hand) {
        set_value(hand, kRigEasingRate, 3);
        set_value(hand, kRigGoalY, centre_y - 80);
    });
    if (const Sprite* hand = first_acting_hand(frames)) {
        // The walker appears at the hand's x on the floor. Without an acting hand none is made,
        // and finish_hand_slam then ends the move on its first run unless another walker lives.
        Sprite& walker = make_npc(frames, hand->get_x(), w.number(kBattleFloor), kFinaleEnemyFirst);
        set_value(walker, kNpcMaxSpeed, kWalkerSpeed);
        set_value(walker, kNpcMaxHealth, polro_choice(frames) == 1 ? kWalkerHealthWithPolro : kWalkerHealth);
    }
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_npc_of_type(npc, kFinaleEnemySecond)) npc.destroy();
    });
}

void aim_head_at_kind_40(Frames& frames) {
    const Sprite* walker =
        first_instance_where(frames, kNpcList, [](const Sprite& n) { return is_npc_of_type(n, kFinaleEnemyFirst); });
    // With no walker the head keeps the last tilt it was given.
    if (walker == nullptr) return;
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigAngleOffsetL, head_tilt_toward(head, walker->get_x(), walker->get_y()));
        set_value(head, kRigTurningRate, 6);
    });
}

// Global value 0 is 0 on entry; 1 while a walker lives.
void finish_hand_slam(Frames& frames) {
    const Store w = working(frames);
    if (any_npc_of_type(frames, kFinaleEnemyFirst)) set_global(frames, kGlobalCounter, 1);
    // Jumping to kSlamEnd lets the test below end the move in this same tick.
    if (global(frames, kGlobalCounter) == 0) w.set(kBattleAnimAdd, kSlamEnd);
    if (w.number(kBattleAnimAdd) >= kSlamEnd) end_animation(frames, 0);
}

void divert_hand_slam(Frames& frames) {
    if (any_npc_of_type(frames, kFinaleEnemyFirst)) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 1) end_animation(frames, 1);
}

}  // namespace starworm_hand_attacks_cpp

// spawn chooses the routine that makes the effects, so callers with different selections can share
// this. The pieces land at whole offsets from 0 to spread - 1 to the right of left.
void spawn_floor_debris(Frames& frames, const std::string& layer, double left, int spread, int pieces,
                        EffectsSpawner spawn) {
    const double floor = working(frames).number(kBattleFloor);
    for (int i = 0; i < pieces; ++i) {
        // The piece's text is drawn before its x; swapping the two would change which random
        // numbers each gets.
        const std::string piece = floor_debris_piece();
        const int dx = random(spread);
        spawn(frames, layer, left + dx, floor, piece);
    }
}

void run_starworm_hand_sweep(Frames& frames) {
    using namespace starworm_hand_attacks_cpp;
    const Store w = working(frames);
    w.add(kBattleAnimSine, frame_delta * kSweepPhaseRate);
    if (w.number(kBattleAnimAdd) == 0) {
        w.set(kBattleAnimVar1, random(2) * 2 - 1);
        w.set(kBattleBodyX, w.number(kBattleCenter) + 160 * acting_side(frames));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + 128);
        start_hand_sweep(frames);
    }
    // Copied before the step. The stages at 400 and 500 are measured by the blend, so the clock
    // must not move there, or the equality tests below would fail.
    const double clock = w.number(kBattleAnimAdd);
    if (clock != kSweepDescent && clock != kSweepDrag) w.add(kBattleAnimAdd, sixtieths());
    bob_body_root(frames, 15);
    if (w.number(kBattleAnimAdd) < kSweepDescent) {
        // A second step in the same tick doubles the pace of this stage.
        w.add(kBattleAnimAdd, sixtieths());
        shake_sweep_hand(frames);
    }
    if (w.number(kBattleAnimAdd) == kSweepDescent) {
        // 8 a second, so the hand is down in an eighth of a second.
        w.add(kBattleAnimLerp, frame_delta * 8);
        lower_sweep_hand(frames);
    }
    each_block_with_acting_hand(frames, [&](Sprite& block, Sprite& hand) {
        block.set_x(hand.get_x() + 32 * acting_side(frames));
    });
    const double now = w.number(kBattleAnimAdd);
    if (now >= kSweepDragStart && now < kSweepDrag) {
        // Setting exactly 500 stops the clock and opens the drag below in this same tick.
        w.set(kBattleAnimAdd, kSweepDrag);
        start_sweep_drag(frames);
    }
    if (w.number(kBattleAnimAdd) == kSweepDrag) {
        w.add(kBattleAnimLerp, frame_delta * 2);
        w.add(kBattleAnimVar2, sixtieths());
        shake_camera(frames, 3);
        drag_sweep_hand(frames);
    }
    if (w.number(kBattleAnimAdd) >= kSweepEnd) end_animation(frames, 0);
    // The hand can hurt from the start of the descent, also while it rests on the floor between
    // landing and drag.
    if (w.number(kBattleAnimAdd) >= kSweepDescent) hit_player_in_sweep_reach(frames);
}

void run_starworm_hand_slam(Frames& frames) {
    using namespace starworm_hand_attacks_cpp;
    const Store w = working(frames);
    w.add(kBattleAnimSine, frame_delta * kSlamPhaseRate);
    if (w.number(kBattleAnimAdd) == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + 80);
        w.set(kBattleAnimVar1, random(2) * 2 - 1);
        start_hand_slam(frames);
    }
    w.add(kBattleAnimAdd, sixtieths());
    bob_body_root(frames, 30);
    // Written on each tick before the stages run, so the easing of 10 that strike_hand_slam gives
    // the head lasts until the next tick.
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) {
        set_value(head, kRigEasingRate, 4);
        set_value(head, kRigTurningRate, 6);
    });
    // The resting hand bobs 30 either way round 180 under the centre, a quarter turn behind the
    // phase: at phase 90 it is at 180, at phase 180 at 210.
    const double rest_y = w.number(kBattleCenterY) + 180 + 30 * sin_degrees(w.number(kBattleAnimSine) - 90);
    each_resting_hand(frames, [&](Sprite& hand) { set_value(hand, kRigGoalY, rest_y); });
    if (w.number(kBattleAnimAdd) < kSlamStrike) {
        w.add(kBattleAnimVar2, sixtieths());
        raise_hand_slam_hand(frames);
    }
    if (w.number(kBattleAnimVar2) >= 0) {
        select_where(frames, kNpcList, [](const Sprite& n) { return is_npc_of_type(n, kFinaleEnemySecond); }, [&] {
            // A spawn takes 4 steps away, so debris comes about 15 times a second, or 30 in the
            // second phase, when two steps a tick come in.
            w.subtract(kBattleAnimVar2, 4);
            spawn_hand_slam_debris(frames, static_cast<const Sprite&>(*frames.list(kNpcList).first_selected()));
        });
    }
    const double clock = w.number(kBattleAnimAdd);
    if (clock >= kSlamStrike && clock < kSlamStruck) {
        // 530 lies outside the window, so the strike happens once; the head starts to follow the
        // walker at 600, about 1.2 seconds later.
        w.set(kBattleAnimAdd, kSlamStruck);
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY));
        shake_camera(frames, 40, 30);
        strike_hand_slam(frames);
    }
    if (w.number(kBattleAnimAdd) >= kSlamWatch) aim_head_at_kind_40(frames);
    if (w.number(kBattleAnimAdd) >= kSlamWatch) {
        // finish_hand_slam and divert_hand_slam write nothing but 1 into the counter, so it has to
        // be 0 before either of them runs.
        set_global(frames, kGlobalCounter, 0);
        finish_hand_slam(frames);
    }
    if (w.number(kBattleAnimAdd) < kSlamDivertEnd) {
        set_global(frames, kGlobalCounter, 0);
        divert_hand_slam(frames);
    }
}
