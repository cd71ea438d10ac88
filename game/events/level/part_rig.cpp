// The part rig shared by the last bosses: each part (Object69) has a goal
// that follows its parent part, eases toward it when marked to move, and
// turns toward its goal angle.
#include <cmath>

#include "game/definitions/values/object69.h"
#include "game/events/level/level.h"
#include "runtime/tick.h"

namespace part_rig_cpp {

// The extra angle wears off at 50 degrees a second.
constexpr double kExtraAngleDecay = 50;

// The parent's position and angle as the last link found them.

template <typename Predicate, typename Fn>
void with_parts_where(Frames& frames, Predicate&& keep, Fn&& fn) {
    // The scope is opened before keep_if narrows the list, so the caller's selection is back when
    // this returns. With no match, fn is not called.
    ObjectList& parts = frames.list(kPartList);
    SelectionScope saved(frames.selection_stack, parts);
    if (keep_if(parts, keep) > 0) {
        fn(parts);
    }
}

// On the selected parts.
void ease_marked_parts(Frames& frames) {
    // Runs in a fixed order: position values, angle, wear of the extra angle, then the sprite's
    // place. The angle therefore uses the extra angle as it stood before this tick's wear.
    const double dt = frame_delta;
    ObjectList& parts = frames.list(kPartList);
    each_selected_counted<Sprite>(frames, parts, [dt](Sprite& part) {
        const double rate = value(part, kRigEasingRate);
        // A rate of 0 means no easing: the part takes its goal at once.
        if (rate == 0.0) {
            set_value(part, kRigPositionX, value(part, kRigGoalX));
            set_value(part, kRigPositionY, value(part, kRigGoalY));
        } else {
            // Each tick covers a share of the remaining gap, so the part slows as it nears the
            // goal. At rate 25 and a tick of 1/60 second the share is about 0.42: a gap of 100
            // shrinks to about 58. Rate times tick has to stay below 1 for the part not to pass
            // its goal.
            add_value(part, kRigPositionX, (value(part, kRigGoalX) - value(part, kRigPositionX)) * rate * dt);
            add_value(part, kRigPositionY, (value(part, kRigGoalY) - value(part, kRigPositionY)) * rate * dt);
        }
    });
    each_selected_counted<Sprite>(frames, parts, [dt](Sprite& part) {
        const double goal = value(part, kRigGoalAngle) + value(part, kRigExtraAngle);
        const double rate = value(part, kRigTurningRate);
        if (rate == 0.0) {
            part.set_angle(static_cast<float>(goal));
        } else {
            const double angle = part.get_angle();
            // The step is likewise a share of what is left: 90 degrees apart, at rate 8 and a tick
            // of 1/60 second, turns the part 12 degrees.
            const double step = angle_between(angle, goal) * rate * dt;
            part.set_angle(static_cast<float>(rotate_angle_toward(angle, goal, step)));
        }
    });
    with_parts_where(
        frames, [](FrameObject& part) { return value(part, kRigExtraAngle) > 0.0; },
        [&frames, dt](ObjectList& turned) {
            each_selected_counted(frames, turned, [dt](FrameObject& part) {
                add_value(part, kRigExtraAngle, -(kExtraAngleDecay * dt));
            });
            clear_negative_object69_value16(frames);
        });
    with_parts_where(
        frames, [](FrameObject& part) { return value(part, kRigExtraAngle) < 0.0; },
        [&frames, dt](ObjectList& turned) {
            each_selected_counted(frames, turned, [dt](FrameObject& part) {
                // Held at 0 so the wear cannot cross over to the other side: -0.5 plus 0.83 for a
                // tick of 1/60 second would be 0.33, and becomes 0.
                const double left = value(part, kRigExtraAngle) + kExtraAngleDecay * dt;
                set_value(part, kRigExtraAngle, left > 0.0 ? 0.0 : left);
            });
        });
    each_selected_counted(frames, parts, [](FrameObject& part) {
        // Only the sprite is put on whole pixels. The position values keep their fractions, so
        // slow easing still adds up over several ticks.
        part.set_position(round_half_up(value(part, kRigPositionX)), round_half_up(value(part, kRigPositionY)));
    });
}

void parts_in_play(Frames& frames, void (*body)(Frames&)) {
    // The body works on the narrowed selection. For link_part this means that the parent, too, has
    // to be in play to be found.
    with_parts_where(
        frames, [](FrameObject& part) { return value(part, kRigInPlay) > 0.0; }, [&frames, body](ObjectList&) { body(frames); });
}

}  // namespace part_rig_cpp

bool in_area_fight(Frames& frames, StoreKey area, LevelFlag fight) {
    // The area's cell in the working store must be 1 as well as the fight's own flag being open.
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay}) && working(frames).number(area) == 1.0 &&
           flag(frames, fight);
}

// The selected parts marked to move are unmarked and eased.
void move_marked_parts(Frames& frames) {
    using namespace part_rig_cpp;
    with_parts_where(
        frames, [](FrameObject& part) { return value(part, kRigMoveMe) == 1.0; },
        [&frames](ObjectList& marked) {
            // The mark lasts for one move, so whoever drives the part must set it again for the
            // next. Clearing it does not drop the part from the selection, which was made before.
            each_selected_counted(frames, marked, [](FrameObject& part) { set_value(part, kRigMoveMe, 0); });
            ease_marked_parts(frames);
        });
}

// Does no area or fight check of its own, unlike run_move_battle_parts.
void finale_routine_a(Frames& frames) { move_marked_parts(frames); }

// Number 1 a part number, number 2 its parent's: the selected parts of
// number 1 get goals at their distance and angle from the parent.
void link_part(Frames& frames) {
    using namespace part_rig_cpp;
    const double child = frames.params.number(1);
    const double parent = frames.params.number(2);
    Store w = working(frames);
    with_parts_where(
        frames, [parent](FrameObject& part) { return value(part, kRigPartNumber) == parent; },
        [&w](ObjectList& parents) {
            // If several selected parts share the parent's number, the first one is followed.
            auto& first = static_cast<Sprite&>(*parents.first_selected());
            w.set(kFromX, value(first, kRigPositionX));
            w.set(kFromY, value(first, kRigPositionY));
            w.set(kFromA, first.get_angle());
        });
    // Read back from the store, not passed out of the lambda: when no selected part has the
    // parent's number, these are still the values of the previous link.
    const double from_x = w.number(kFromX);
    const double from_y = w.number(kFromY);
    const double from_a = w.number(kFromA);
    with_parts_where(
        frames, [child](FrameObject& part) { return value(part, kRigPartNumber) == child; },
        [&frames, from_x, from_y, from_a](ObjectList& children) {
            each_selected_counted(frames, children, [from_x, from_y, from_a](FrameObject& part) {
                // With the parent at (100, 200) turned to 90 degrees, a reach of 30 and no angles
                // or offsets of its own, the part's goal is (100, 230). The X and Y offsets are
                // added after the rotation, so they do not turn with the parent. Only goals are
                // written here; the part gets there when move_marked_parts eases it.
                const double reach = value(part, kRigDistanceM) + value(part, kRigDistanceP);
                const double angle = value(part, kRigParentAngleR) + value(part, kRigParentAngleJ) + from_a;
                set_value(part, kRigGoalX, from_x + reach * cos_degrees(angle) + value(part, kRigOffsetX));
                set_value(part, kRigGoalY, from_y + reach * sin_degrees(angle) + value(part, kRigOffsetY));
                // The extra angle is left out because ease_marked_parts adds it when turning.
                set_value(part, kRigGoalAngle, value(part, kRigAngleOffsetK) + value(part, kRigAngleOffsetL) + from_a);
            });
        });
}

void run_concernb_routine(Frames& frames) {
    using namespace part_rig_cpp;
    if (in_area_fight(frames, kSecondStronghold, LevelFlag::kStrongholdFight5)) {
        parts_in_play(frames, move_marked_parts);
    }
}

void run_place_part_on_parent(Frames& frames) {
    using namespace part_rig_cpp;
    if (in_area_fight(frames, kSecondStronghold, LevelFlag::kStrongholdFight5)) {
        parts_in_play(frames, link_part);
    }
}

void run_move_battle_parts(Frames& frames) {
    // Unlike the stronghold routines, this does not filter by kRigInPlay, so marked parts out of
    // play are moved too.
    if (in_area_fight(frames, kFinale, LevelFlag::kFinalBattle)) {
        move_marked_parts(frames);
    }
}

void run_link_starworm_part(Frames& frames) {
    if (in_area_fight(frames, kFinale, LevelFlag::kLastBossFirstForm)) {
        link_part(frames);
    }
}

void run_place_linked_parts(Frames& frames) {
    if (in_area_fight(frames, kFinale, LevelFlag::kFinalBattle)) {
        link_part(frames);
    }
}

namespace part_rig_cpp {

// The rest pose: every part eases and turns at these rates; a hand hangs
// from the head this far below the body, swaying by its side.
constexpr double kRestEasing = 25;
constexpr double kRestTurning = 8;
constexpr double kHandDrop = 160;
constexpr double kHandSway = 48;
// The hands' frames: 13 the hand drawn in front, shown only by the
// animations; 14 one that goes back to the plain hand of frame 12.
constexpr int kFrontHandFrame = 13;
constexpr int kClenchedHandFrame = 14;
constexpr int kPlainHandFrame = 12;

// Working-store cells that finale_wanim sets to 0 before it reads any of them.
constexpr StoreKey kRestKeys[] = {kBattleAnimAdd,  kBattleAnimVar1, kBattleAnimVar2,  kBattleAnimVar3,
                                  kBattleAnimSine, kBattleAnimLerp, kBattleAnimLerpX, kBattleAnimLerpY};

// Puts the selected parts back to rest by resetting rates, angles, layers and frames. Positions
// are not changed here: the hands only get a new goal height, which later easing carries out.
void finale_wanim(Frames& frames) {
    const Store w = working(frames);
    for (StoreKey key : kRestKeys) w.set(key, 0);
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [](Sprite& part) {
        if (value(part, kRigPartNumber) != kBattlePart18) return;
        // Out of play, this part is passed over by parts_in_play.
        set_value(part, kRigInPlay, 0);
        set_value(part, kRigSide, 0);
    });
    each_selected(parts, [](Sprite& part) {
        set_value(part, kRigEasingRate, kRestEasing);
        set_value(part, kRigTurningRate, kRestTurning);
        // With this offset gone, the next link takes the goal angle from offset K and the parent's
        // angle alone.
        set_value(part, kRigAngleOffsetL, 0);
    });
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (value(o, kObject162Kind) == kKindPart && value(o, kObject162ValueN) == 1) o.destroy();
    });
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kFinaleEnemySecond) npc.destroy();
    });
    const auto hand = [](const Sprite& part) { return value(part, kRigPartClass) == kRigClassHand; };
    // This cell is one of kRestKeys and was just cleared, so the sway below depends on the part's
    // side alone.
    const double sine = w.number(kBattleAnimSine);
    const double body_y = w.number(kBattleBodyY);
    each_selected(parts, [&](Sprite& part) {
        if (!hand(part)) return;
        set_value(part, kRigParentPart, kBattlePartHandParent);
        const double sway = sin_degrees(2 * sine + 90 + 90 * value(part, kRigSide));
        // With the sine at 0, side 0 gives a sway of 1 and a goal 208 below the body; side 1 or -1
        // gives a sway of 0 and a goal 160 below. The X goal stays as it was, and a later
        // link_part for the same hand replaces this height.
        set_value(part, kRigGoalY, body_y + kHandDrop + kHandSway * sway);
        set_value(part, kRigExtraAngle, 0);
        set_value(part, kRigAfterimageTimer, 0);
    });
    each_selected(parts, [&](Sprite& part) {
        // The front hand is left out because the next pass gives it the front layer.
        if (hand(part) && part.get_frame() != kFrontHandFrame) part.set_layer(kLayerBack);
    });
    each_selected(parts, [](Sprite& part) {
        // Chosen by frame alone, so a part of another class showing this frame is hidden and
        // brought forward as well.
        if (part.get_frame() != kFrontHandFrame) return;
        part.set_visible(false);
        part.set_layer(kLayerFront);
        part.move_to_front();
    });
    each_selected(parts, [](Sprite& part) {
        // Neither of these frames is the front hand's, so the swap does not alter the layer chosen
        // above.
        if (part.get_frame() == kClenchedHandFrame) part.force_frame(kPlainHandFrame);
    });
    each_selected(parts, [](Sprite& part) {
        const double number = value(part, kRigPartNumber);
        // Chosen by part number, so these two are cleared even when their class is not the hand
        // class tested above.
        if (number == kBattlePartRightHand || number == kBattlePartLeftHand) set_value(part, kRigAfterimageTimer, 0);
    });
}

}  // namespace part_rig_cpp

void run_finale_wanim(Frames& frames) {
    if (in_area_fight(frames, kFinale, LevelFlag::kFinalBattle)) part_rig_cpp::finale_wanim(frames);
}
