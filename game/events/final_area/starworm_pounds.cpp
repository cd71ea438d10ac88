// Two of the final battle's body animations that strike at the floor: the
// chase slam (animation 3), where the hand on the player's side hovers over
// the player with a block hanging under it and then jerks up, bursting the
// block and throwing the loose rockets near it; and the double pound
// (animation 4), where both hands pound the floor eight times, stepping in
// to the centre and out again.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace starworm_pounds_cpp {

using namespace battle_rig;

// Both moves are driven once per tick by a clock in the working store, kBattleAnimAdd: 0 sets the
// move up, ranges of it select the phases, and jumps to a later value make strikes happen once.
// The other shared numbers change meaning between them. In the chase slam kBattleAnimVar1 holds
// the acting hand's side and kBattleAnimVar2 times the dust; in the double pound they hold the
// pounds done and the stepping direction. Helpers often act on the current selection of parts, so
// they must be called inside the select_where that makes it.
constexpr double kPhaseRate = 120;
constexpr double kBob = 30;
constexpr int kDustPieces = 7;
constexpr int kPoundDebris = 5;

// The block is an NPC known only by its type, so every NPC of this type is treated as the block.
bool is_block(const Sprite& npc) { return is_npc_of_type(npc, kFinaleEnemySecond); }
bool is_loose_rocket(const FrameObject& o) { return is_object162_kind(o, kKindRocket); }

// Both moves call this on every tick ahead of their phase code, so the quicker head rates set by a
// strike or a brace last only until the next tick.
void ease_head(Frames& frames) {
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) {
        set_value(head, kRigEasingRate, 4);
        set_value(head, kRigTurningRate, 6);
    });
}

// The middle of the part's box, in single precision.
float box_middle_x(const FrameObject& part) {
    // Edges 0 and 2 bound the box across; edges 1 and 3 bound it up and down.
    return (static_cast<float>(part.get_box_edge(0)) + static_cast<float>(part.get_box_edge(2))) / 2;
}
float box_middle_y(const FrameObject& part) {
    return (static_cast<float>(part.get_box_edge(1)) + static_cast<float>(part.get_box_edge(3))) / 2;
}

// ---------------------------------------------------------------------------
// The chase slam.

constexpr double kChaseTracked = 200;
// Tracking jumps from 200 to here, which leaves 20 of stillness before the strike at 520. The
// strike jumps to 530, and the remaining 70 let the hand and head settle before the end.
constexpr double kChaseHold = 500;
constexpr double kChaseStrike = 520;
constexpr double kChaseStruck = 530;
constexpr double kChaseEnd = 600;
constexpr double kHandsOut = 180;
constexpr double kLean = 0.2;
constexpr double kOverPlayer = 140;
constexpr double kBlockAboveFloor = 100;
constexpr double kJerkUp = 180;
// The dust timer gains the clock's step while tracking and loses this much per puff. With steps of
// 1, dust rises on every fourth tick.
constexpr double kDustStep = 4;
constexpr float kLaunchReach = 48;
constexpr double kThrownLift = 300;

// The side is -1 or 1, so one expression sends the hands to 180 left and right of the centre, both
// 180 below it.
void start_chase_slam_hands(Frames& frames) {
    const Store w = working(frames);
    each_hand(frames, [&](Sprite& hand) {
        set_value(hand, kRigParentPart, 0);
        set_value(hand, kRigEasingRate, 10);
        set_goal(hand, w.number(kBattleCenter) + kHandsOut * value(hand, kRigSide), w.number(kBattleCenterY) + kHandsOut);
        set_value(hand, kRigExtraAngle, 0);
    });
}

// With the hands over the player selected: the k-th block under the k-th.
void carry_chase_marker(Frames& frames) {
    // The block takes the hand's present x and not its goal, so it lags behind the player just as
    // the eased hand does, at a fixed 100 above the floor.
    const double y = working(frames).number(kBattleFloor) - kBlockAboveFloor;
    select_where(frames, kNpcList, is_block, [&] {
        each_selected_pair(frames.list(kNpcList), frames.list(kPartList),
                           [y](Sprite& block, Sprite& hand) { block.set_position(hand.get_x(), y); });
    });
}

// Runs on each tick of the chase: body and head lean toward the player, both hands are sent to
// their resting goals, then the hand on the player's side is sent over the player.
void track_player_in_chase(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kBattleCenter);
    const double centre_y = w.number(kBattleCenterY);
    const double px = player_x(frames);
    // The body follows a fifth of the player's distance: a player 300 right of the centre moves it
    // 60 right.
    w.set(kBattleBodyX, centre + kLean * (px - centre));
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigAngleOffsetL, head_tilt_toward(head, px, player_y(frames)));
    });
    // This writes every hand, so it must come before the block below, which overrides the goal and
    // easing of the chasing one.
    each_hand(frames, [&](Sprite& hand) {
        set_value(hand, kRigEasingRate, 5);
        set_goal(hand, centre + kHandsOut * value(hand, kRigSide), centre_y);
    });
    // raise_chase_hand_over_player: a player at the very centre is on no
    // hand's side.
    select_where(frames, kPartList, hand_of_side(sign_of(px - centre)), [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected(parts, [&](Sprite& hand) {
            set_value(hand, kRigEasingRate, 10);
            set_goal(hand, px, centre_y + kOverPlayer);
            // A new angle from -10 to 10 on each tick makes the hovering hand shake.
            set_value(hand, kRigExtraAngle, random(21) - 10);
        });
        // The selected parts were all chosen by one side, so the first speaks for them. With the
        // player at the very centre nothing is selected, and the side and the block's place stay
        // as they were.
        w.set(kBattleAnimVar1, value(*parts.first_selected(), kRigSide));
        carry_chase_marker(frames);
    });
    // Jumping to 500 ends the tracking, so the hand's goal stays where the player last was and can
    // be dodged.
    if (w.number(kBattleAnimAdd) >= kChaseTracked) w.set(kBattleAnimAdd, kChaseHold);
}

// Dust off the floor under the first block: a rising speck (its speed,
// then y, then x drawn) and a blue puff (y, then x).
void raise_chase_dust(Frames& frames, const Sprite& block) {
    const double floor = working(frames).number(kBattleFloor);
    const int x = block.get_x();
    // Every random number is drawn in its own statement to keep the order of draws fixed. The
    // speed comes out between 900 and 1799.
    const int speed = 900 + random(900);
    const int dy = random(20);
    const int dx = random(100);
    call_spawn_effects_all_npc(frames, kBackLayerName, x - 100 + dx, floor - 8 + dy,
                               "AnimFrame,76,#MoveDir,-90,#MoveSpeed," + int_to_string(speed) +
                                   ",#Opacity,500,#SubOpacity,1500,Width*,0.25");
    const int puff_dy = random(20);
    const int puff_dx = random(100);
    call_spawn_effects_all_npc(frames, kSpritesLayerName, x - 100 + puff_dx, floor - 30 + puff_dy,
                               "Animation,Blue Puff,AnimSpeed,20,Width*,1.5,Height*,1.5");
}

// A copy of the rocket, flying at once.
void launch_floor_object(Frames& frames, const Sprite& rocket) {
    // Position and frame pass through three shared globals, whose earlier values are lost after
    // this call.
    set_global(frames, kGlobalCounter, rocket.get_x());
    set_global(frames, kGlobalScratch3, rocket.get_y());
    set_global(frames, kGlobalScratch7, rocket.get_frame());
    Sprite& thrown = spawn_at(frames, create_object_162, global(frames, kGlobalCounter),
                              global(frames, kGlobalScratch3), kLayerFront);
    set_value(thrown, kObject162Kind, kKindRocket);
    set_value(thrown, kObject162RocketArmed, 1);
    // Gives a lift from -300 to 299, so rockets thrown together spread out.
    set_value(thrown, kObject162RocketLift, random(600) - kThrownLift);
    set_value(thrown, kObject162RocketCounter, kRocketFlies);
    thrown.force_frame(double_to_int(global(frames, kGlobalScratch7)));
}

// With the acting hand parts selected: the k-th loose rocket counts when it
// stands within reach of the k-th part's middle.
void launch_floor_objects_under_hand(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    select_where(frames, kObject162List, is_loose_rocket, [&] {
        const auto near = [](const FrameObject& rocket, const FrameObject& hand) {
            // Only the distance across counts, at most 48 either way; the rocket's height plays no
            // part.
            return std::abs(static_cast<float>(rocket.get_x()) - box_middle_x(hand)) <= kLaunchReach;
        };
        narrow_each(frames, kObject162List, paired_with(parts, near),
                    [&](Sprite& rocket) { launch_floor_object(frames, rocket); });
    });
}

// Only the vertical goals change, so the hand jerks up at the x where it hovered. The rockets are
// thrown whether or not a block exists; the burst needs one.
void strike_chase_slam(Frames& frames) {
    const Store w = working(frames);
    const double high = w.number(kBattleCenterY) - kJerkUp;
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        set_value(head, kRigEasingRate, 10);
        set_value(head, kRigGoalY, high);
    });
    select_where(frames, kPartList, hand_of_side(acting_side(frames)), [&] {
        each_selected(frames.list(kPartList), [&](Sprite& hand) {
            set_value(hand, kRigEasingRate, 5);
            set_value(hand, kRigGoalY, high);
        });
        // Has to stay inside this selection, since it pairs the rockets with the selected hand
        // parts.
        launch_floor_objects_under_hand(frames);
    });
    const Sprite* block = first_instance_where(frames, kNpcList, is_block);
    if (block == nullptr) return;
    const double floor = w.number(kBattleFloor);
    // The position is copied now because the block is destroyed before the floor debris at the end
    // needs it.
    const int x = block->get_x();
    call_play_sound_all_npc(frames, 29, 0.75, x, 0);
    call_spawn_randoms_all_npc(frames, kSpritesLayerName, x, floor, "#Value2,3");
    const int dx = random(100);
    call_spawn_effects_all_npc(frames, kHudLayerName, x - 100 + dx, floor,
                               "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,60,Opacity,60,#SubOpacity,80,Back");
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_block(npc)) npc.destroy();
    });
    // spawn_debris_burst_at_npc
    spawn_floor_debris(frames, kBackLayerName, x - kDebrisBurstSpread, kDebrisBurstSpread, kDustPieces,
                       call_spawn_effects_all_npc);
}

// ---------------------------------------------------------------------------
// The double pound.

constexpr double kPoundRestart = 40;
// At low health the pause ends here and not at 130. After a pound has restarted the clock at 40,
// that is 70 to wait instead of 90.
constexpr double kPoundLowHealthWait = 110;
constexpr double kPoundBrace = 130;
constexpr double kPoundDescent = 200;
constexpr double kPoundAfterLast = 201;
constexpr double kPoundEnd = 250;
constexpr double kLowHealth = 0.6;
// Measured from the centre, the hands' goals for the eight pounds are 640, 480, 320, 160, then 80,
// 240, 400 and 560. The turn after the fourth shifts the way out by half a step, so those pounds
// fall between the earlier ones.
constexpr double kPoundsInward = 4;
constexpr double kPounds = 8;
constexpr double kHandsFarOut = 640;
constexpr double kHandsHigh = 80;
constexpr double kStep = 160;
constexpr double kTurnBack = 80;
constexpr int kMainHandFrame = 12;
constexpr double kPushReach = 64;
constexpr double kPushDown = 64;
constexpr float kPoundReachX = 80;
constexpr float kPoundReachY = 160;
constexpr double kPoundDamage = 10;
constexpr double kPoundDamageWithPolro = 15;

// Both hands start 640 out and 80 above the centre, tilted by 12 in opposite directions.
void start_double_pound_hands(Frames& frames) {
    const Store w = working(frames);
    each_hand(frames, [&](Sprite& hand) {
        const double side = value(hand, kRigSide);
        set_value(hand, kRigParentPart, 0);
        set_value(hand, kRigEasingRate, 4);
        set_goal(hand, w.number(kBattleCenter) + kHandsFarOut * side, w.number(kBattleCenterY) - kHandsHigh);
        set_value(hand, kRigExtraAngle, -12 * side);
        hand.set_visible(true);
    });
    ease_head(frames);
}

// True at 60 % of the maximum or less, such as 600 of 1000. Without a hurt box it is false, and
// the pounds keep their normal pace.
bool boss_health_low(Frames& frames) {
    const Sprite* box = first_instance_where(frames, kNpcList, is_battle_hurt_box);
    return box != nullptr && value(*box, kNpcHealth) <= kLowHealth * value(*box, kNpcMaxHealth);
}

void wait_double_pound(Frames& frames) {
    const Store w = working(frames);
    // Raising the clock to 130 lets the next test pass on this same tick.
    if (w.number(kBattleAnimAdd) >= kPoundLowHealthWait && boss_health_low(frames)) w.set(kBattleAnimAdd, kPoundBrace);
    if (w.number(kBattleAnimAdd) < kPoundBrace) return;
    // The descent is recognised by a clock of exactly 200, so the value is set here and not
    // reached by counting.
    w.set(kBattleAnimAdd, kPoundDescent);
    // brace_double_pound
    each_hand(frames, [](Sprite& hand) { set_value(hand, kRigAfterimageTimer, 20); });
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) {
        set_value(head, kRigEasingRate, 10);
        set_value(head, kRigTurningRate, 4);
        set_value(head, kRigAngleOffsetK, 0);
        head.set_angle(static_cast<float>(random(21) - 10));
    });
}

// Under each main hand: a floor box, the loose objects near it pushed
// down, five pieces of debris.
void strike_pound_hands(Frames& frames) {
    const Store w = working(frames);
    ObjectList& parts = frames.list(kPartList);
    // kBattleAnimVar1 still holds the count before this pound, so the first seven set up the next
    // one and the eighth leaves the hands down.
    if (w.number(kBattleAnimVar1) < kPounds - 1) {
        const double step = kStep * w.number(kBattleAnimVar2);
        const double high = w.number(kBattleCenterY) - kHandsHigh;
        each_selected(parts, [&](Sprite& hand) {
            // A positive step moves each hand toward the centre, because its side is negated; with
            // kBattleAnimVar2 at -1 the same line moves it outward. Twin parts are moved too, so
            // they stay with their hands.
            add_value(hand, kRigGoalX, -step * value(hand, kRigSide));
            set_value(hand, kRigGoalY, high);
        });
    }
    call_play_sound_all_object69(frames, 23, 0.85, 0, -1);
    call_play_sound_all_object69(frames, 78, 1.25, 0, -3);
    const double floor = w.number(kBattleFloor);
    each_selected(parts, [&](Sprite& hand) {
        // Twin parts show another frame and are skipped, which gives one burst of effects per
        // hand.
        if (hand.get_frame() != kMainHandFrame) return;
        const int x = hand.get_x();
        call_spawn_randoms_all_object69(frames, kSpritesLayerName, x, floor, "#Value2,3");
        // shake_floor_objects_near_hand
        each_instance(frames, kObject162List, [x](Sprite& o) {
            // Objects of a kind up to the rocket are pushed down 64 if they stand within 64 of the
            // hand across.
            if (value(o, kObject162Kind) <= kKindRocket && std::abs(o.get_x() - x) <= kPushReach) {
                o.set_y(o.exact_y + kPushDown);
            }
        });
        spawn_floor_debris(frames, kBackLayerName, x - kDebrisBurstSpread, kDebrisBurstSpread, kPoundDebris,
                           call_spawn_effects_all_object69);
    });
}

// Runs once per landing, after strike_pound_hands has used the old count. Normally it sends the
// clock back to 40 for another wait; the fourth pound also turns the hands round and the eighth
// starts the ending.
void count_pound(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kBattleAnimVar1) < kPounds) {
        w.set(kBattleAnimLerp, 0);
        // A value below 200 brings the waiting phase back; the eighth pound replaces it further
        // down with 201.
        w.set(kBattleAnimAdd, kPoundRestart);
        w.set(kBattleBodyY, w.number(kBattleCenterY) + 32);
        w.add(kBattleAnimVar1, 1);
        shake_camera(frames, 10, 10);
    }
    if (w.number(kBattleAnimVar1) == kPoundsInward) {
        // The fourth strike has already moved the goals to the centre, 160 - 160 = 0, so this puts
        // them 80 out before the direction flips.
        const double back = kTurnBack * w.number(kBattleAnimVar2);
        each_hand(frames, [back](Sprite& hand) { add_value(hand, kRigGoalX, back * value(hand, kRigSide)); });
        w.set(kBattleAnimVar2, -1);
    }
    if (w.number(kBattleAnimVar1) == kPounds) {
        w.set(kBattleAnimAdd, kPoundAfterLast);
        // level_pound_hands
        each_hand(frames, [](Sprite& hand) { set_value(hand, kRigExtraAngle, 0); });
    }
}

// Hands and body follow the same lerp: the hands from 80 above the centre to the floor, the body
// from 32 to 240 below the centre. Landing is the tick on which the lerp, clamped to 1, equals 1.
void lower_pound_hands(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kBattleAnimLerp) > 1) w.set(kBattleAnimLerp, 1);
    const double t = w.number(kBattleAnimLerp);
    const double centre_y = w.number(kBattleCenterY);
    w.set(kBattleBodyY, lerp_between(centre_y + 32, centre_y + 240, t));
    const double goal_y = lerp_between(centre_y - kHandsHigh, w.number(kBattleFloor), t);
    each_hand(frames, [goal_y](Sprite& hand) {
        set_value(hand, kRigEasingRate, 0);
        set_value(hand, kRigGoalY, goal_y);
    });
    if (t == 1) {
        // land_pound_hands
        select_where(frames, kPartList, is_hand, [&] {
            each_selected(frames.list(kPartList), [](Sprite& hand) {
                set_value(hand, kRigEasingRate, 8);
                set_value(hand, kRigTurningRate, 8);
                set_value(hand, kRigExtraAngle, 45 * value(hand, kRigSide));
            });
            // Called within the selection of all hands, which it reads, and before count_pound,
            // whose new count and direction would otherwise alter this pound's step.
            strike_pound_hands(frames);
        });
    }
    if (w.number(kBattleAnimLerp) != 1) return;
    w.set(kBattleAnimLerp, 0);
    shake_camera(frames, 10, 10);
    count_pound(frames);
}

// A hit box on the player for each hand part over the player, twins too.
void hit_player_under_pound_hand(Frames& frames) {
    const Sprite& player = player_controller(frames);
    // The damage is 15 if polro_choice is 1 and 10 otherwise.
    const double damage = polro_choice(frames) == 1 ? kPoundDamageWithPolro : kPoundDamage;
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (!is_hand(part)) return;
        // The box's middle is moved 32 toward the centre of the arena before measuring. For a
        // right hand with its middle at 1000 the test is around 968, so it reaches a player from
        // 888 to 1048.
        const float dx = box_middle_x(part) - static_cast<float>(32 * value(part, kRigSide)) -
                         static_cast<float>(player.exact_x);
        // Half the scaled height is added so that the distance is taken from the player's middle;
        // up to 160 above or below counts.
        const float dy =
            box_middle_y(part) - static_cast<float>(player.exact_y + player.get_scaled_height() * 0.5);
        if (std::abs(dx) <= kPoundReachX && std::abs(dy) <= kPoundReachY) hit_player(frames, damage);
    });
}

}  // namespace starworm_pounds_cpp

// Advances the chase slam by one tick: setup at 0, tracking until 200, a short hold, one strike at
// 520 and the end at 600.
void run_starworm_chase_slam(Frames& frames) {
    using namespace starworm_pounds_cpp;
    const Store w = working(frames);
    w.add(kBattleAnimSine, frame_delta * kPhaseRate);
    if (w.number(kBattleAnimAdd) == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + 80);
        make_npc(frames, 0, 0, kFinaleEnemySecond);
        start_chase_slam_hands(frames);
    }
    w.add(kBattleAnimAdd, sixtieths());
    bob_body_root(frames, kBob);
    ease_head(frames);
    if (w.number(kBattleAnimAdd) < kChaseHold) {
        // The dust timer rises only here, so the dust stops once the hold begins.
        w.add(kBattleAnimVar2, sixtieths());
        track_player_in_chase(frames);
    }
    if (const Sprite* block = first_instance_where(frames, kNpcList, is_block)) {
        // Taking 4 off, instead of resetting to 0, carries any excess over to the next puff and
        // keeps the average rate steady.
        if (w.number(kBattleAnimVar2) >= 0) {
            w.subtract(kBattleAnimVar2, kDustStep);
            raise_chase_dust(frames, *block);
        }
    }
    const double clock = w.number(kBattleAnimAdd);
    // A range is tested because the clock moves in fractions and may never equal 520; jumping to
    // 530 leaves the range, so the strike happens once.
    if (clock >= kChaseStrike && clock < kChaseStruck) {
        w.set(kBattleAnimAdd, kChaseStruck);
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY));
        shake_camera(frames, 40);
        strike_chase_slam(frames);
    }
    if (w.number(kBattleAnimAdd) >= kChaseEnd) end_animation(frames, 0);
}

// Advances the double pound by one tick. It loops through a wait and a descent until eight pounds
// are counted, and kBattleAnimVar1 must be 0 on entry for the count to come out at eight.
void run_starworm_double_pound(Frames& frames) {
    using namespace starworm_pounds_cpp;
    const Store w = working(frames);
    w.add(kBattleAnimSine, frame_delta * kPhaseRate);
    if (w.number(kBattleAnimAdd) == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + 40);
        // The first four pounds step inward; count_pound turns this to -1.
        w.set(kBattleAnimVar2, 1);
        make_npc(frames, 0, 0, kFinaleEnemySecond);
        start_double_pound_hands(frames);
    }
    // Neither this line nor the next moves a clock of exactly 200, so the descent lasts as long as
    // its lerp needs.
    if (w.number(kBattleAnimAdd) < kPoundDescent) w.add(kBattleAnimAdd, sixtieths());
    if (w.number(kBattleAnimAdd) > kPoundDescent) w.add(kBattleAnimAdd, sixtieths());
    bob_body_root(frames, kBob);
    ease_head(frames);
    if (w.number(kBattleAnimAdd) < kPoundDescent) {
        // During the wait this is a second advance on the same tick, so the clock runs at twice
        // its usual rate until the descent.
        w.add(kBattleAnimAdd, sixtieths());
        wait_double_pound(frames);
    }
    if (w.number(kBattleAnimAdd) == kPoundDescent) {
        // At 8 per second a descent takes an eighth of a second.
        w.add(kBattleAnimLerp, frame_delta * 8);
        lower_pound_hands(frames);
    }
    // Each of the first seven landings has already put the clock back to 40, so the player is
    // tested while the hands come down, and after the last landing until the move ends.
    if (w.number(kBattleAnimAdd) >= kPoundDescent) hit_player_under_pound_hand(frames);
    if (w.number(kBattleAnimAdd) >= kPoundEnd) end_animation(frames, 0);
}
