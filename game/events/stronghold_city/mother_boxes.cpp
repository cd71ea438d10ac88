// After the rig: the neck and head kept above the floor, the head overlay
// on the head, the head target on the shown overlay, the red flash of a hit
// head, and the body box that hurts and blocks the player.
#include "game/definitions/values/mother.h"
#include "game/events/enemies/enemies.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/color.h"

namespace mother_boxes_cpp {

constexpr double kNeckAboveFloor = 100;
constexpr double kHeadAboveFloor = 120;
// The head target sits this far below the middle of the overlay.
constexpr double kHeadTargetDrop = 50;
constexpr double kTargetParked = -250;
constexpr double kBoxParkedX = -500;
constexpr double kBoxParkedY = -250;
// The body box hangs this far below the main point; 320 tall, 180 while
// the creature charges.
constexpr double kBodyBoxDrop = 176;
constexpr double kBodyBoxHeight = 320;
constexpr double kChargeBoxHeight = 180;
constexpr double kContactDamage = 10;
// The player is put this far outside the box, unless the box stands within
// this much of the arena's edge (widened by half the view).
constexpr double kPushOut = 32;
constexpr double kPushEdgeMargin = 64;
// A hit head: "vulnerable" in (-15, -10].
constexpr double kHurtFrom = -10;
constexpr double kHurtUntil = -15;

constexpr Color kPlainTint{255, 255, 255, 255};

// The range is open at one end: -10 and -14.9 count as hit, -15 and -9 do not.
bool head_hurt(const FrameObject& target) {
    const double v = value(target, kNpcVulnerable);
    return v > kHurtUntil && v <= kHurtFrom;
}

// Y grows downward, so a part at or past the line is too low and is lifted onto it: with the
// ground at 1000 the neck stops at 900 and the head at 880. During a knock-down the limit is off,
// and the parts may sink lower.
void keep_above(Frames& frames, double kind, double above_floor) {
    const Store w = working(frames);
    if (w.number(kMotherAnimation) == kMotherKnockdown) return;
    const double line = w.number(kMotherGround) - above_floor;
    narrow_each(
        frames, kPartList,
        [kind, line](const Sprite& part) { return value(part, kCityRigKind) == kind && part.exact_y >= line; },
        [line](Sprite& part) { part.set_position(part.exact_x, line); });
}

// Expects the effects list already narrowed to the head overlays. Each target is parked first, so
// it stays out of the way when no overlay is shown. Box edges of 100 and 300 across, 40 and 160
// down, put it at 200, 150.
void place_mother_head_target(Frames& frames) {
    ObjectList& targets = frames.list(kNpcList);
    ObjectList& overlays = frames.list(kEffectsList);
    narrow(frames, kNpcList, is_mother_head_target, [&] {
        each_selected(targets, [](Sprite& target) { target.set_position(kTargetParked, kTargetParked); });
        narrow(frames, kEffectsList, [](const FrameObject& overlay) { return shown(overlay); }, [&] {
            each_selected_pair(targets, overlays, [](Sprite& target, Sprite& overlay) {
                const float mid_x =
                    (static_cast<float>(overlay.get_box_edge(0)) + static_cast<float>(overlay.get_box_edge(2))) * 0.5f;
                const float mid_y =
                    (static_cast<float>(overlay.get_box_edge(1)) + static_cast<float>(overlay.get_box_edge(3))) * 0.5f;
                target.set_position(mid_x, mid_y + kHeadTargetDrop);
            });
        });
    });
    // The targets are not used inside; the narrowing serves as the condition. It runs outside the
    // test for shown overlays, so the red goes on every selected overlay.
    narrow(frames, kNpcList, [](const FrameObject& npc) { return is_mother_head_target(npc) && head_hurt(npc); },
           [&] { each_selected(overlays, [](Sprite& overlay) { tint_with(overlay, kHurtRed); }); });
}

// The order matters: the head is lifted before its position is copied, the plain tint wipes off an
// earlier red before a new one can go on, and the target comes last because it reads the box of
// the overlay just placed.
void place_mother_head_overlay(Frames& frames) {
    const Store w = working(frames);
    keep_above(frames, kMotherHead, kHeadAboveFloor);
    ObjectList& heads = frames.list(kPartList);
    ObjectList& overlays = frames.list(kEffectsList);
    const double facing = w.number(kMotherMainD);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kMotherHeadOverlayEffect), [&] {
        each_selected(overlays, [](Sprite& overlay) { tint_with(overlay, kPlainTint); });
        each_selected_pair(overlays, heads, [facing](Sprite& overlay, Sprite& head) {
            overlay.set_position(head.exact_x, head.exact_y);
            overlay.set_angle(head.get_angle());
            // A facing of -1 makes the width negative and so mirrors the overlay: an image 100
            // wide becomes 200 or -200.
            overlay.set_width(static_cast<float>(facing * overlay.get_image_width() * 2));
            overlay.move_behind(head);
        });
        place_mother_head_target(frames);
    });
}

// With the head targets selected: a hit one turns the whole body red.
void flash_hurt_body(Frames& frames) {
    // Needs the whole part list selected, so it must stay outside the narrowing to heads. Kinds
    // from kMotherBallPiece upward keep their tint.
    narrow(frames, kNpcList, head_hurt, [&] {
        each_selected(frames.list(kPartList), [](Sprite& part) {
            if (value(part, kCityRigKind) < kMotherBallPiece) tint_with(part, kHurtRed);
        });
    });
}

// A charging boss does not push the player aside, though the contact still hurts. The comparisons
// of x leave one side for each case, and a tie goes left.
void push_player_out_of_mother(Frames& frames, const Sprite& box) {
    const Store w = working(frames);
    if (w.number(kMotherAnimation) == kMotherCharge) return;
    Sprite& player = player_controller(frames);
    const double half_view = static_cast<float>(view_width(frames) * 0.5);
    const double half_box = static_cast<float>(box.get_scaled_width() * 0.5);
    const double left = box.get_box_edge(0);
    const double right = box.get_box_edge(2);
    // With a left limit of 1000, a view of 1280 and a box 200 wide, the bound is 1000 - 640 + 100
    // + 64 = 524. A box whose left edge is at 600 puts the player at 568; at 500 it leaves the
    // player where they are.
    if (box.exact_x >= player.exact_x &&
        left > w.number(kMotherLimitL) - half_view + half_box + kPushEdgeMargin) {
        set_value(player, kMotherX, left - kPushOut);
    }
    if (player.exact_x > box.exact_x &&
        right < w.number(kMotherLimitR) + half_view - half_box - kPushEdgeMargin) {
        set_value(player, kMotherX, right + kPushOut);
    }
}

// Expects the list narrowed to the body boxes, already parked and at full height. With the ball
// out or the boss knocked down the box is not moved, and so remains parked away from the body.
void place_mother_body_box(Frames& frames) {
    const Store w = working(frames);
    ObjectList& boxes = frames.list(kNpcList);
    if (w.number(kMotherBall) == 0 && w.number(kMotherAnimation) != kMotherKnockdown) {
        const double x = w.number(kMotherMainX);
        const double y = w.number(kMotherMainY) + kBodyBoxDrop;
        each_selected(boxes, [x, y](Sprite& box) { box.set_position(x, y); });
    }
    // Copied after the placing, so the stored position agrees with the sprite's whether the box
    // was moved or left parked.
    each_selected(boxes, [](Sprite& box) {
        set_value(box, kNpcX, box.exact_x);
        set_value(box, kNpcY, box.exact_y);
    });
    if (w.number(kMotherAnimation) == kMotherCharge) {
        each_selected(boxes, [](Sprite& box) { set_value(box, kNpcHeight, kChargeBoxHeight); });
    }
    const Sprite& player = player_controller(frames);
    // Contact is tested afresh each tick, so damage is asked for as long as the overlap lasts; the
    // push is what normally ends it.
    each_selected(boxes, [&](Sprite& box) {
        if (!box.overlaps(player)) return;
        hit_player(frames, kContactDamage);
        push_player_out_of_mother(frames, box);
    });
}

}  // namespace mother_boxes_cpp

// The neck is limited while all parts are selected, then the selection narrows to the head.
void run_mother_body_boxes(Frames& frames) {
    using namespace mother_boxes_cpp;
    keep_above(frames, kMotherNeck, kNeckAboveFloor);
    narrow(frames, kPartList, mother_part_of_kind(kMotherHead), [&] { place_mother_head_overlay(frames); });
    // Must follow the head step, which moves the targets; copied earlier, the stored positions
    // would lag behind the sprites.
    narrow(frames, kNpcList, is_mother_head_target, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& target) {
            set_value(target, kNpcX, target.exact_x);
            set_value(target, kNpcY, target.exact_y);
        });
        flash_hurt_body(frames);
    });
    // Parking and full height are restored every tick, so neither the last position nor the lower
    // box of a charge outlives its cause.
    narrow(frames, kNpcList, value_equals(kNpcType, kMotherBodyBox), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& box) {
            box.set_position(kBoxParkedX, kBoxParkedY);
            set_value(box, kNpcHeight, kBodyBoxHeight);
        });
        place_mother_body_box(frames);
    });
}
