// Two of the final battle's body animations in which the left hand hovers
// under the player and fires falling bolts from its Saturn emitter: the
// hanging hand (animation 6), where the right hand carries a hang point
// round the head until three wrench swings wreck it and phase 2 begins,
// and the Saturn volley (animation 7) of phases 2 and 3, its short twin.
#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"

namespace starworm_saturn_hands_cpp {

using namespace battle_rig;

// kBrokenRate is added on top, scaled by kBattleAnimVar2: 200 degrees a second while that is 0,
// and 500 once the break sets it to 1.
constexpr double kHoldRate = 200;    // degrees of bob a second while the hand holds
constexpr double kBrokenRate = 300;  // more after the break
constexpr double kBob = 60;
constexpr double kBodyLow = 80;
constexpr double kLeftHandSway = 20;

// The hanging hand's clock: it waits at 300 until the break sets 1000; the
// spread lasts to 1100. The left hand fires at 140, then every 80.
constexpr double kHangWait = 300;
constexpr double kHangBreak = 1000;
constexpr double kHangSpread = 1010;
constexpr double kHangEnd = 1100;
constexpr double kHangFirstShot = 140;
constexpr double kHangShotEvery = 80;
constexpr double kBlowsToBreak = 3;
constexpr double kSecondPhase = 2;
constexpr double kLastPhase = 3;

// The volley's clock: it fires at 100, then every 60, and ends at 300 (at
// 150 in phase 3).
constexpr double kVolleyFirstShot = 100;
constexpr double kVolleyShotEvery = 60;
constexpr double kVolleyCut = 150;
constexpr double kVolleyEnd = 300;

constexpr double kRightHandReach = 154;  // from the head, round its angle
constexpr int kOpenHandFrame = 14;
constexpr double kLeftHandLimit = 32;  // right of the centre
constexpr double kShotJump = 128;
constexpr double kHitRed = -16;
constexpr double kHitPause = 20;
constexpr double kBreakSlowMotion = 80;
constexpr double kShrinking = -150;
constexpr double kBoltPulseWidth = 16;
constexpr double kSwingCountFrame = 8;
// The player's sprite hangs this far above the controller on a rail.
constexpr double kRailHang = 96;

// Kind alone is not enough; the value 1 that start_starworm_hanging_hand writes is what tells this
// point from other parts of the same kind.
bool is_hand_hang_point(const Sprite& o) {
    return is_object162_kind(o, kKindPart) && value(o, kObject162ValueN) == 1;
}

// The Saturn emitter, at width 0 behind the player's sprite.
void create_saturn_emitter(Frames& frames) {
    Sprite& emitter = spawn_at(frames, create_Effects, 10, 10, kLayerSprites);
    set_value(emitter, kEffectsType, kSaturnEmitterEffect);
    set_width(emitter, 0);
    emitter.move_behind(player_sprite(frames));
}

// Runs on the first tick of both animations. The easing rate of 10 is only a start: the left hand
// drops to 4 with its first shot, and the wreck gives the hands new rates.
void free_hands(Frames& frames) {
    each_hand(frames, [](Sprite& hand) {
        set_value(hand, kRigEasingRate, 10);
        set_value(hand, kRigTurningRate, 0);
        set_value(hand, kRigExtraAngle, 0);
        set_value(hand, kRigParentPart, 0);
    });
}

// The bob of the body and of the left hand, and the head's easing.
void hover(Frames& frames) {
    bob_body_root(frames, kBob);
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) {
        set_value(head, kRigEasingRate, 4);
        set_value(head, kRigTurningRate, 6);
    });
}

double left_hand_sway_y(Frames& frames) {
    const Store w = working(frames);
    // Swings between 60 and 100 below kBattleCenterY. The -90 shifts it by a quarter turn, so at
    // phase 0 the hand is at its highest, 80 - 20 = 60.
    return w.number(kBattleCenterY) + kBodyLow + kLeftHandSway * sin_degrees(w.number(kBattleAnimSine) - 90);
}

// The head watches the player.
void aim_head_at_player(Frames& frames) {
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigTurningRate, 6);
        set_value(head, kRigAngleOffsetL, head_tilt_toward(head, player_pixel_x(frames), player_pixel_y(frames)));
    });
}

// With the hands selected: the left hand hovers half-way from the centre
// toward the player, never further right than just past the centre.
void place_left_hand_under_player(Frames& frames) {
    const double centre = working(frames).number(kBattleCenter);
    // With the centre at 400, a player at 200 gives 300, while a player at 600 would give 500 and
    // is capped at 432. Only x is chosen here; the callers' run functions set the goal's y. A
    // result left of 0 is raised to 0 below.
    const double x = std::min(centre + (player_x(frames) - centre) * 0.5, centre + kLeftHandLimit);
    narrow_each(frames, kPartList, hand_of_side(kLeftSide), [&](Sprite& hand) {
        set_value(hand, kRigGoalX, x < 0 ? 0 : x);
        set_value(hand, kRigExtraAngle, random(11) - 5);
        hand.move_to_front();
        set_value(hand, kRigAfterimageTimer, 0);
    });
}

// Starts the shrinking without destroying anything. The hanging hand calls it at the break, the
// volley when it ends.
void shrink_saturn_emitters(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kSaturnEmitterEffect) set_value(e, kEffectsResize, kShrinking);
    });
}

// With the emitters selected: a falling bolt at the player, its damage by
// the story's choice about Polro; none without a choice.
void fire_saturn_bolt(Frames& frames) {
    const double choice = polro_choice(frames);
    // Leaves before the emitter is widened, so without a choice there is neither bolt nor pulse,
    // though fire_left_hand has already played its sounds and shaken the camera.
    if (choice != -1 && choice != 1) return;
    ObjectList& effects = frames.list(kEffectsList);
    // All selected emitters pulse, but the bolt starts from the first one only, which has to
    // exist.
    each_selected(effects, [](Sprite& emitter) { set_width(emitter, kBoltPulseWidth); });
    const Sprite& emitter = static_cast<const Sprite&>(*effects.first_selected());
    const Sprite& player = player_controller(frames);
    const double a =
        degrees_atan2(double_to_int(player.exact_y) - double_to_int(emitter.exact_y),
                      double_to_int(player.exact_x - 0.5 * player.get_scaled_height()) - double_to_int(emitter.exact_x));
    const char* damager = choice == -1 ? "#Damager,10," : "#Damager,15,";
    call_spawn_effects_all_object69_effects(frames, kSpritesLayerName, emitter.get_x(), emitter.get_y(),
                                            std::string("#Type,-5081,Animation,His Saturn,#MoveSpeed,400,#Death,160,") +
                                                damager + "#MoveDir," + number_to_string(a));
}

void fire_left_hand(Frames& frames) {
    double x = 0;
    bool first = true;
    each_side_hand(frames, kLeftSide, [&](Sprite& hand) {
        // The sounds need one position, so the first left hand gives it; x stays 0 when there is
        // none.
        if (first) x = hand.get_x();
        first = false;
        // Moves the position and not the goal, so the hand leaps up 128 and then eases back at the
        // slower rate set below.
        add_value(hand, kRigPositionY, -kShotJump);
        set_value(hand, kRigEasingRate, 4);
    });
    call_play_sound_all_object69(frames, 87, 1.8, x, 0);
    call_play_sound_all_object69(frames, 89, 0.75, x, 0);
    shake_camera(frames, 10, 20);
    select_where(frames, kEffectsList, value_equals(kEffectsType, kSaturnEmitterEffect),
                 [&] { fire_saturn_bolt(frames); });
}

// ---------------------------------------------------------------------------
// The hanging hand.

// The hang point moved by (dx, dy) carries the player hanging from it.
void carry_hanging_player(Frames& frames, double dx, double dy) {
    Sprite& mother = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const double move = value(mother, kMotherMove1);
    if (move == kStateSwing || move == kStateHang) {
        // The exact position is kept in kMotherX and kMotherY and only the sprite is rounded, so
        // fractions of a pixel are not lost over many ticks. The swing's own point moves by the
        // same amount, which keeps player and hang point together.
        add_value(mother, kMotherX, dx);
        add_value(mother, kMotherY, dy);
        mother.set_position(round_half_up(value(mother, kMotherX)), round_half_up(value(mother, kMotherY)));
        add_value(robin, kRobinSwingX, dx);
        add_value(robin, kRobinSwingY, dy);
        if (value(mother, kMotherFreePos) != 0) robin.set_position(robin.exact_x + dx, robin.exact_y + dy);
    }
    // While travelling, the swing point leads: it is moved first and the controller is then placed
    // from it, 96 lower, instead of being shifted by the same step.
    if (move == kStateHangTravel) {
        add_value(robin, kRobinSwingX, dx);
        add_value(robin, kRobinSwingY, dy);
        set_value(mother, kMotherX, value(robin, kRobinSwingX));
        set_value(mother, kMotherY, value(robin, kRobinSwingY) + kRailHang);
        mother.set_position(round_half_up(value(mother, kMotherX)), round_half_up(value(mother, kMotherY)));
    }
}

// With the right hand parts selected: the hang points ride on them.
void move_hang_point_with_hand(Frames& frames) {
    const Store w = working(frames);
    select_where(frames, kObject162List, is_hand_hang_point, [&] {
        ObjectList& points = frames.list(kObject162List);
        const Sprite& first = static_cast<const Sprite&>(*points.first_selected());
        // The old position is stored before the points move, because the step for the player is
        // the difference. A point going from x 100 to x 104 carries a hanging player 4 to the
        // right.
        w.set(kBattleHangX, first.get_x());
        w.set(kBattleHangY, first.get_y());
        each_selected_pair(points, frames.list(kPartList), [](Sprite& point, Sprite& hand) {
            point.set_position(hand.get_x(), hand.get_y());
            set_value(point, kObject162ValueE, point.get_x());
            set_value(point, kObject162ValueF, point.get_y());
        });
        carry_hanging_player(frames, first.get_x() - w.number(kBattleHangX), first.get_y() - w.number(kBattleHangY));
    });
    // The blows are counted later in the tick, so the third one is noticed here on the next tick.
    // The count grows by at most one between two checks and cannot skip past 3. Replacing it with
    // kWreckedHand makes the break happen once and tells update_hanging_hand_wreck to run its
    // opening.
    if (w.number(kBattleHand) != kBlowsToBreak) return;
    w.set(kBattleAnimVar2, 1);
    w.set(kBattleAnimAdd, kHangBreak);
    w.set(kBattleHand, kWreckedHand);
    shrink_saturn_emitters(frames);
}

void place_hanging_hands(Frames& frames) {
    const Store w = working(frames);
    // With the head at angle 0 the hand's goal lies at 55 degrees on a circle of radius 154, about
    // 88 right of the head and 126 below it, and the hand is turned by 135. As the head turns
    // toward the player, the hand and its hang point swing round with it.
    const double a = w.number(kFromA) + 55;
    const double x = w.number(kFromX) + kRightHandReach * cos_degrees(a);
    const double y = w.number(kFromY) + kRightHandReach * sin_degrees(a);
    const double turn = w.number(kFromA) + 135;
    narrow(frames, kPartList, hand_of_side(kRightSide), [&] {
        each_selected(frames.list(kPartList), [&](Sprite& hand) {
            set_goal(hand, x, y);
            set_value(hand, kRigExtraAngle, turn);
            hand.force_frame(kOpenHandFrame);
        });
        move_hang_point_with_hand(frames);
    });
    place_left_hand_under_player(frames);
}

// Each swing of the wrench past its frame 8 is a blow on the hand, once
// until the sprite shows another animation.
void count_wrench_swings(Frames& frames) {
    const Store w = working(frames);
    const Sprite& robin = player_sprite(frames);
    const bool swinging = robin.is_animation("Swing Wrench");
    // kBattleAnimVar3 is the latch: frames 9, 10 and 11 of one swing count as a single blow, and
    // the latch opens again only when the sprite leaves "Swing Wrench".
    if (swinging && robin.get_frame() > kSwingCountFrame && w.number(kBattleAnimVar3) == 0) {
        w.set(kBattleAnimVar3, 1);
        w.add(kBattleHand, 1);
        w.set(kBattleRed, kHitRed);
        call_play_sound(frames, 38, 0.9, player_x(frames), 0);
        set_global(frames, kGlobalHitPause, kHitPause);
    }
    if (!swinging && w.number(kBattleAnimVar3) == 1) w.set(kBattleAnimVar3, 0);
}

void update_hanging_hand_grip(Frames& frames) {
    const Store w = working(frames);
    aim_head_at_player(frames);
    // Copies the head's position and angle to where place_hanging_hands reads them, so it has to
    // come first. If there is no head, the last values stay in use.
    if (const Sprite* head = first_instance_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHead))) {
        w.set(kFromX, value(*head, kRigPositionX));
        w.set(kFromY, value(*head, kRigPositionY));
        w.set(kFromA, head->get_angle());
    }
    select_where(frames, kPartList, is_hand, [&] { place_hanging_hands(frames); });
    count_wrench_swings(frames);
}

void wreck_starworm_right_hand(Frames& frames) {
    remove_right_hand(frames);
    // The burst and the thrown hand start from this part's position; if it is not found, neither
    // is made.
    const Sprite* hand =
        first_instance_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartRightHand));
    if (hand == nullptr) return;
    const int x = hand->get_x();
    const int y = hand->get_y();
    // The hand itself flies off.
    const auto thrown_hand = [](Frames& f, int hx, int hy) {
        call_spawn_effects_all_object69(f, kCollisionsLayerName, hx, hy,
                                        "Animation,Default3,AnimFrame,19,#MoveDir,300,#MoveSpeed,-2400,#Gravity,-800,"
                                        "#Life,1,#Death,200,#Angle,-400");
    };
    spawn_part_burst(frames, x, y, call_spawn_randoms_all_object69, call_spawn_effects_all_object69, thrown_hand);
}

void update_hanging_hand_wreck(Frames& frames) {
    const Store w = working(frames);
    // Taken once, since the state moves on to kBrokenHand at once. The player is reset and
    // released here, before the hang point is destroyed at the end of this function.
    if (w.number(kBattleHand) == kWreckedHand) {
        w.set(kBattleHand, kBrokenHand);
        w.set(kBattleShakes, 0.5);
        call_play_sound(frames, 78, 0.8, 0, 0);
        call_play_sound(frames, 100, 0.6, 0, 0);
        set_global(frames, kGlobalSlowMotion, kBreakSlowMotion);
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kReleasePlayer);
        wreck_starworm_right_hand(frames);
    }
    // The jump to 1010 makes the hands spread once, and leaves 90 units until the animation ends
    // at 1100. With no hand left the clock runs through this range without a jump.
    if (w.number(kBattleAnimAdd) < kHangSpread && first_instance_where(frames, kPartList, is_hand) != nullptr) {
        w.set(kBattleAnimAdd, kHangSpread);
        const double centre = w.number(kBattleCenter);
        const double centre_y = w.number(kBattleCenterY);
        each_hand(frames, [&](Sprite& hand) {
            set_value(hand, kRigEasingRate, 6);
            set_value(hand, kRigTurningRate, 6);
            set_goal(hand, centre + 460 * value(hand, kRigSide), centre_y);
        });
        // slow_right_hand_return
        each_side_hand(frames, kRightSide, [](Sprite& hand) { set_value(hand, kRigEasingRate, 4.5); });
    }
    // An exact match holds on the tick of the jump, because begin_tick moves the clock on before
    // the next look. The head is levelled at that moment.
    if (w.number(kBattleAnimAdd) == kHangSpread) {
        each_numbered_part(frames, kBattlePartHead, [](Sprite& head) { set_value(head, kRigAngleOffsetL, 0); });
    }
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_npc_of_type(npc, kFinaleHangingNpc)) npc.destroy();
    });
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_hand_hang_point(o)) o.destroy();
    });
}

void start_starworm_hanging_hand(Frames& frames) {
    free_hands(frames);
    each_numbered_part(frames, kBattlePartLeftTwin, [](Sprite& twin) { twin.set_visible(true); });
    create_saturn_emitter(frames);
    // The place (0, 0) does not last: update_hanging_hand_grip runs later in this same tick and
    // puts the point on the right hand.
    Sprite& point = spawn_at(frames, create_object_162, 0, 0, kLayerSprites);
    set_value(point, kObject162Kind, kKindPart);
    set_value(point, kObject162ValueN, 1);
    point.move_behind(player_sprite(frames));
}

// The bob's phase, then the first tick's set-up, then the clocks.
void begin_tick(Frames& frames, void (*start)(Frames&)) {
    const Store w = working(frames);
    w.add(kBattleAnimSine, frame_delta * (kHoldRate + kBrokenRate * w.number(kBattleAnimVar2)));
    // A clock of exactly 0 marks the first tick. It has to be tested before the clocks advance
    // below, or the set-up would never run.
    if (w.number(kBattleAnimAdd) == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + kBodyLow);
        start(frames);
    }
    w.add(kBattleAnimAdd, sixtieths());
    // kBattleAnimVar1 times the shots apart from the main clock, so firing goes on while the
    // hanging hand keeps that clock pinned at 300.
    w.add(kBattleAnimVar1, sixtieths());
    hover(frames);
}

// ---------------------------------------------------------------------------
// The volley.

void start_starworm_saturn_volley(Frames& frames) {
    free_hands(frames);
    create_saturn_emitter(frames);
}

void place_saturn_volley_hands(Frames& frames) {
    const Store w = working(frames);
    const double y = left_hand_sway_y(frames);
    each_side_hand(frames, kRightSide, [&](Sprite& hand) { set_goal(hand, w.number(kBattleCenter) + 400, y); });
    // Only the y goal is set for the left hand; its x comes from place_left_hand_under_player.
    each_side_hand(frames, kLeftSide, [&](Sprite& hand) { set_value(hand, kRigGoalY, y); });
}

}  // namespace starworm_saturn_hands_cpp

void run_starworm_hanging_hand(Frames& frames) {
    using namespace starworm_saturn_hands_cpp;
    const Store w = working(frames);
    begin_tick(frames, start_starworm_hanging_hand);
    const double sway_y = left_hand_sway_y(frames);
    each_side_hand(frames, kLeftSide, [&](Sprite& hand) { set_value(hand, kRigGoalY, sway_y); });
    // The wreck is tested before the grip on purpose of order: when the grip sets the clock to
    // 1000, the wreck begins on the next tick and the two do not run together.
    if (w.number(kBattleAnimAdd) >= kHangBreak) update_hanging_hand_wreck(frames);
    if (w.number(kBattleAnimAdd) < kHangBreak) update_hanging_hand_grip(frames);
    if (w.number(kBattleAnimVar1) >= kHangFirstShot && w.number(kBattleAnimAdd) < kHangBreak) {
        // Subtracting 80 rather than resetting to 0 keeps the overshoot, so the rhythm does not
        // drift. From 0, shots come at 140, 220, 300 and so on until the break.
        w.subtract(kBattleAnimVar1, kHangShotEvery);
        fire_left_hand(frames);
    }
    // Read again because the grip may just have set 1000. That value falls outside the test, so
    // the break is not pulled back to 300.
    const double clock = w.number(kBattleAnimAdd);
    if (clock > kHangWait && clock < kHangBreak) w.set(kBattleAnimAdd, kHangWait);
    if (w.number(kBattleAnimAdd) >= kHangEnd) {
        end_animation(frames, 0);
        // Winning this animation is what moves the battle on: phase 2 is set here, when the spread
        // is over, and not at the third blow.
        w.set(kBattlePhase, kSecondPhase);
    }
}

void run_starworm_saturn_volley(Frames& frames) {
    using namespace starworm_saturn_hands_cpp;
    const Store w = working(frames);
    begin_tick(frames, start_starworm_saturn_volley);
    if (first_instance_where(frames, kPartList, is_hand) != nullptr) place_saturn_volley_hands(frames);
    if (w.number(kBattleAnimAdd) < kHangBreak) {
        // update_saturn_volley_aim
        aim_head_at_player(frames);
        select_where(frames, kPartList, is_hand, [&] { place_left_hand_under_player(frames); });
    }
    // From 0 the shots come at about 100, 160, 220 and 280, four before the end at 300. In phase 3
    // the cut at 150 leaves only the first.
    if (w.number(kBattleAnimVar1) >= kVolleyFirstShot && w.number(kBattleAnimAdd) < kHangBreak) {
        w.subtract(kBattleAnimVar1, kVolleyShotEvery);
        fire_left_hand(frames);
    }
    // Stands before the end test so that phase 3 finishes in this same tick.
    if (w.number(kBattleAnimAdd) >= kVolleyCut && w.number(kBattlePhase) == kLastPhase) w.set(kBattleAnimAdd, kVolleyEnd);
    if (w.number(kBattleAnimAdd) >= kVolleyEnd) {
        end_animation(frames, 0);
        shrink_saturn_emitters(frames);
    }
}
