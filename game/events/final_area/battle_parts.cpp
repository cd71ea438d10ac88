// The final battle's per-tick rig: the body root at its key position, the
// numbered parts linked and eased, the back parts shifted with parallax,
// the side links laid between the neck and the hands, the hit point and the
// eyes on the head; the hurt box that follows the hit point, the red flash,
// the wrecked hand's smoke, and the camera between the boss and the player.
#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"

namespace battle_parts_cpp {

// The head leans with its drift, the neck's parts less.
constexpr double kLeanFactor = 0.25;
// At a quarter of a degree per pixel, the head reaches this limit 40 pixels from its goal, and the
// neck's limit of 7 is reached at 28.
constexpr double kHeadLean = 10;
constexpr double kNeckLean = 7;

// The outer side links hang round the neck at this distance, and are
// pulled toward points this far beside the hands.
constexpr double kNeckRadius = 300;
constexpr double kPullOffset = 320;

// The hurt box sits this far above the hit point's middle.
constexpr float kHurtBoxRaise = 32;
// A hit's red, and how fast it fades back (slower in some animations).
constexpr double kHitRed = -16;
// Level of green and blue in the tint: 255 gives white, 0 gives full red.
constexpr double kNoRed = 255;
constexpr double kRedFade = 3000;
// Taken off the fade while it runs, so the entrance animations fade at 3000 - 2800 = 200 a second.
// From -16 up to 255 that takes about 1.36 seconds, against 0.09 at the full rate and 0.18 in the
// struggle.
constexpr double kEntranceRedHold = 2800;
constexpr double kStruggleRedHold = 1500;
constexpr double kHitWindowLow = -15;
constexpr double kHitWindowHigh = -10;

// Body animations the rig reads.
constexpr double kHover = 0;
constexpr double kHanging = 6;
constexpr double kCollapse = 8;
constexpr double kFirstEntrance = 9;
constexpr double kDormantRise = 11;
constexpr double kStruggle = 12;

constexpr double kHandWrecked = 100;
constexpr double kBlastSeconds = 0.18;
constexpr double kSmokeSeconds = 0.22;
constexpr const char* kBlast = "Animation,Explosion 1,#MoveDir,-90,#MoveSpeed,";
constexpr const char* kSmoke = "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,";

// The camera keeps to the arena's middle unless the player strays this far.
constexpr double kCameraSlack = 128;
constexpr double kPlayerReach = 544;

auto part_number(double number) { return value_equals(kRigPartNumber, number); }
bool is_eye(const FrameObject& o) { return is_object162_kind(o, kKindStarwormEyes); }
// The side is 1 or -1 in the calls below, for the right and the left, and also serves as a sign in
// their arithmetic.
bool of_class(const FrameObject& part, double c, double side) {
    return value(part, kRigPartClass) == c && value(part, kRigSide) == side;
}

// Puts the sprite on whole pixels. Callers that need the fraction later keep it in kRigPositionX
// and kRigPositionY, which this does not touch.
void place_nearest(FrameObject& o, double x, double y) { o.set_position(round_half_up(x), round_half_up(y)); }

template <typename Keep, typename Fn>
bool each_part(Frames& frames, Keep&& keep, Fn&& fn) {
    return narrow_each(frames, kPartList, keep, fn);
}

// The scratch link keys from the first of the parts kept (none: unchanged).
template <typename Keep>
void take_link_point(Frames& frames, Keep&& keep, bool with_angle) {
    // The keys are shared scratch, so each call overwrites the point of the one before and must be
    // used before the next. The position comes from the rig values, not from the rounded sprite.
    // Without with_angle, kFromA keeps its earlier value.
    narrow(frames, kPartList, keep, [&] {
        const auto& first = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
        const Store w = working(frames);
        w.set(kFromX, value(first, kRigPositionX));
        w.set(kFromY, value(first, kRigPositionY));
        if (with_angle) w.set(kFromA, first.get_angle());
    });
}

void place_body_root(Frames& frames) {
    const Store w = working(frames);
    each_part(frames, part_number(kBattlePart18), [&](Sprite& root) {
        // The unrounded sum is stored first and the sprite is rounded from it: an offset of 12.4
        // and a body at 600.3 give 612.7 in the rig and 613 on screen.
        set_value(root, kRigPositionX, value(root, kRigRootOffsetX) + w.number(kBattleBodyX));
        set_value(root, kRigPositionY, value(root, kRigRootOffsetY) + w.number(kBattleBodyY));
        place_nearest(root, value(root, kRigPositionX), value(root, kRigPositionY));
    });
}

void link_battle_part(Frames& frames, double number) {
    each_part(frames, part_number(number), [&](Sprite& part) {
        const double c = value(part, kRigPartClass);
        // Outer and inner links get no parent here, because place_battle_side_links and
        // place_battle_inner_links lay them out later from the neck and the hands.
        if (c == kRigClassOuterLink || c == kRigClassInnerLink) return;
        set_value(part, kRigMoveMe, 1);
        // A parent number of 0 means that the part hangs from nothing; it is marked to move but
        // not linked.
        const double parent = value(part, kRigParentPart);
        if (parent != 0) call_place_linked_parts_all_object69(frames, value(part, kRigPartNumber), parent);
    });
}

// The limit must not be negative, or std::clamp would get its bounds in the wrong order. A part 20
// pixels right of its goal gives 5 degrees; at 100 pixels the 25 is cut to the limit.
double lean_of(const FrameObject& part, double limit) {
    return std::clamp((value(part, kRigPositionX) - value(part, kRigGoalX)) * kLeanFactor, -limit, limit);
}

void lean_battle_parts(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [](Sprite& part) {
        if (is_battle_part(part, kBattlePartHead)) set_value(part, kRigAngleOffsetK, lean_of(part, kHeadLean));
    });
    each_selected(parts, [](Sprite& part) {
        if (in_range(value(part, kRigPartNumber), kBattlePartFirstNeckLean, kBattlePartNeck)) {
            set_value(part, kRigAngleOffsetK, lean_of(part, kNeckLean));
        }
    });
    each_selected(parts, [](Sprite& part) {
        // The sign is turned round here, so these links tilt the opposite way to the neck for the
        // same drift.
        if (is_battle_part(part, kBattlePartLeftOuterLinks)) set_value(part, kRigAngleOffsetK, -lean_of(part, kNeckLean));
    });
}

// How one back part follows the head: a share of the head's distance from the arena's centre on
// each axis, plus a fixed offset.
struct BackPart {
    double number;
    double follow_x;
    double follow_y;
    double offset_x;
    double offset_y;
};
// With the head 200 pixels right of the centre, part 1 stands 0.05 * 200 + 64 = 74 right of it,
// part 2 stands 8 and part 3 stands 170. The larger the share, the closer a part keeps to the
// head.
constexpr BackPart kBackParts[] = {
    {1, 0.05, 0.025, 64, 128},
    {2, 0.2, 0.1, -32, 0},
    {3, 0.85, 0.5, 0, 0},
};

void place_battle_back_parts(Frames& frames) {
    const Store w = working(frames);
    take_link_point(frames, part_number(kBattlePartHead), false);
    const auto back = [](const Sprite& part) {
        return in_range(value(part, kRigPartNumber), kBattlePartFirstBack, kBattlePartLastBack);
    };
    each_part(frames, back, [&](Sprite& part) {
        // Starting again from the centre makes the placing absolute. Without this the offsets
        // below would add up from tick to tick, since they are added to the part's own position.
        part.set_position(w.number(kBattleCenter), w.number(kBattleCenterY));
        const double dx = w.number(kFromX) - w.number(kBattleCenter);
        const double dy = w.number(kFromY) - w.number(kBattleCenterY);
        for (const BackPart& b : kBackParts) {
            if (!is_battle_part(part, b.number)) continue;
            place_nearest(part, part.get_x() + b.follow_x * dx + b.offset_x,
                          part.get_y() + b.follow_y * dy + b.offset_y);
        }
    });
}

// One side's pull: the outer links of that side, back to front, each moved
// along the line toward a point beside the hand; the last one's half-way
// point is where the inner links start.
void pull_outer_links(Frames& frames, double side, StoreKey meet_x, StoreKey meet_y) {
    const Store w = working(frames);
    take_link_point(frames, [side](const Sprite& p) { return of_class(p, kRigClassHand, side); }, false);
    std::vector<Sprite*> links;
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (of_class(part, kRigClassOuterLink, side)) links.push_back(&part);
    });
    // A stable sort, so links that compare equal in layer order keep their order in the list.
    std::ranges::stable_sort(links, layer_order_less);
    for (Sprite* link : links) {
        const int x = link->get_x();
        const int y = link->get_y();
        const double to_x = w.number(kFromX) + side * kPullOffset;
        const double to_y = w.number(kFromY);
        // Half the distance is stored, so along = 1 puts a link at the midpoint and along = 0
        // leaves it where it is. With a link at (600, 400) and a target at (1000, 400), the
        // meeting point is (800, 400) and a link with along 0.5 goes to (700, 400).
        set_global(frames, kGlobalScratch11, 0.5 * point_distance(x, y, to_x, to_y));
        set_global(frames, kGlobalScratch37, degrees_atan2(double_to_int(to_y) - y, double_to_int(to_x) - x));
        const double h = global(frames, kGlobalScratch11);
        const double b = global(frames, kGlobalScratch37);
        // Later links overwrite this point, and lay_inner_links reads what is left. With no outer
        // link on this side the keys keep their old values.
        w.set(meet_x, x + h * cos_degrees(b));
        w.set(meet_y, y + h * sin_degrees(b));
        const double along = value(*link, kRigAlong);
        place_nearest(*link, x + h * cos_degrees(b) * along, y + h * sin_degrees(b) * along);
    }
}

void place_battle_side_links(Frames& frames) {
    const Store w = working(frames);
    take_link_point(frames, part_number(kBattlePartNeck), true);
    each_part(frames, value_equals(kRigPartClass, kRigClassOuterLink), [&](Sprite& link) {
        // With the neck at angle 0, side 1 gives -15 degrees and side -1 gives 195. At a radius of
        // 300 these points lie about 290 pixels to the right and left of the neck and 78 above it.
        const double a = w.number(kFromA) + 90 - 105 * value(link, kRigSide);
        place_nearest(link, w.number(kFromX) + kNeckRadius * cos_degrees(a),
                      w.number(kFromY) + kNeckRadius * sin_degrees(a));
    });
    // The pulls begin where the ring step put the links, and they replace the neck in the link
    // keys with a hand, so the ring has to be finished first.
    pull_outer_links(frames, 1, kFromXRight, kFromYRight);
    pull_outer_links(frames, -1, kFromXLeft, kFromYLeft);
}

void lay_inner_links(Frames& frames, double side, StoreKey start_x, StoreKey start_y) {
    const Store w = working(frames);
    take_link_point(frames, [side](const Sprite& p) { return of_class(p, kRigClassHand, side); }, true);
    narrow(frames, kPartList, [side](const Sprite& p) { return of_class(p, kRigClassInnerLink, side); }, [&] {
        const double x0 = w.number(start_x);
        const double y0 = w.number(start_y);
        const double x1 = w.number(kFromX);
        const double y1 = w.number(kFromY);
        set_global(frames, kGlobalScratch11, point_distance(x0, y0, x1, y1));
        set_global(frames, kGlobalScratch37, degrees_atan2(double_to_int(y1) - double_to_int(y0),
                                                           double_to_int(x1) - double_to_int(x0)));
        const double d = global(frames, kGlobalScratch11);
        const double b = global(frames, kGlobalScratch37);
        each_selected(frames.list(kPartList), [&](Sprite& link) {
            const double along = value(link, kRigAlong);
            place_nearest(link, x0 + d * cos_degrees(b) * along, y0 + d * sin_degrees(b) * along);
        });
    });
}

void place_battle_inner_links(Frames& frames) {
    lay_inner_links(frames, 1, kFromXRight, kFromYRight);
    lay_inner_links(frames, -1, kFromXLeft, kFromYLeft);
}

// Copies the head's position and angle as they are before shake_head runs, so the hit point does
// not take part in this tick's shaking.
void place_hit_point(Frames& frames) {
    const Store w = working(frames);
    take_link_point(frames, part_number(kBattlePartHead), true);
    each_part(frames, part_number(kBattlePartHitPoint), [&](Sprite& hit_point) {
        set_value(hit_point, kRigPositionX, w.number(kFromX));
        set_value(hit_point, kRigPositionY, w.number(kFromY));
        place_nearest(hit_point, value(hit_point, kRigPositionX), value(hit_point, kRigPositionY));
        hit_point.set_angle(static_cast<float>(w.number(kFromA)));
    });
}

// On the selected hurt boxes.
void follow_hit_point(Frames& frames) {
    const Store w = working(frames);
    ObjectList& boxes = frames.list(kNpcList);
    narrow(frames, kPartList, part_number(kBattlePartHitPoint), [&] {
        each_selected_pair(boxes, frames.list(kPartList), [](Sprite& box, Sprite& hit_point) {
            // The middle is taken from the box edges, not from the sprite's position. Edges at 500
            // and 560 across and 300 and 380 down give (530, 340), and the hurt box goes to (530,
            // 308).
            const float x = (static_cast<float>(hit_point.get_box_edge(0)) + hit_point.get_box_edge(2)) / 2;
            const float y = (static_cast<float>(hit_point.get_box_edge(1)) + hit_point.get_box_edge(3)) / 2;
            box.set_position(x, y - kHurtBoxRaise);
        });
        // Runs after the follow step and overrides it, which takes the hurt box off the head
        // during this stage of the hanging animation.
        if (w.number(kBattleAnim) == kHanging && w.number(kBattleAnimVar2) == 0) {
            each_selected(boxes, [](Sprite& box) { box.set_position(0, 0); });
        }
    });
}

void update_battle_hurt_box(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kNpcList, is_battle_hurt_box, [&] {
        ObjectList& boxes = frames.list(kNpcList);
        bool hit = false;
        bool dead = false;
        each_selected(boxes, [&](Sprite& box) {
            const double v = value(box, kNpcVulnerable);
            // The window leaves out -15 and includes -10. One box inside it is enough to start the
            // flash.
            hit = hit || (v > kHitWindowLow && v <= kHitWindowHigh);
            dead = dead || value(box, kNpcHealth) <= 0;
        });
        if (hit) w.set(kBattleRed, kHitRed);
        // The test on the animation makes this happen once: the routine runs, kBattleAnim becomes
        // kCollapse, and later ticks with health at 0 or below pass it by.
        if (dead && w.number(kBattleAnim) != kCollapse) {
            call_routine<kNpcList>(frames, kFinaleWanim);
            w.set(kBattleAnim, kCollapse);
        }
        follow_hit_point(frames);
    });
}

void fade_battle_red(Frames& frames) {
    const Store w = working(frames);
    const double anim = w.number(kBattleAnim);
    if (anim == kFirstEntrance || anim == kDormantRise) w.subtract(kBattleRed, kEntranceRedHold * frame_delta);
    if (anim == kStruggle) w.subtract(kBattleRed, kStruggleRedHold * frame_delta);
    // Stops the value at exactly 255, which ends the fading, since update_battle_damage asks for a
    // value below that.
    if (w.number(kBattleRed) > kNoRed) w.set(kBattleRed, kNoRed);
}

void tint_battle_parts(Frames& frames) {
    const Store w = working(frames);
    const double anim = w.number(kBattleAnim);
    // The clamp has to come before the narrowing to eight bits. A fresh hit's -16 becomes 0, full
    // red; unclamped it would wrap round to 240, almost white.
    const int g = double_to_int(std::clamp(w.number(kBattleRed), 0.0, kNoRed));
    const Color red{255, static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g), 255};
    const Color white{255, 255, 255, 255};
    // While hanging, the flash moves from the head and the hit point to the right hand, and the
    // others are set back to white.
    const bool hanging = anim == kHanging;
    each_part(frames, part_number(kBattlePartHead), [&](Sprite& p) { tint_with(p, hanging ? white : red); });
    each_part(frames, part_number(kBattlePartHitPoint), [&](Sprite& p) { tint_with(p, hanging ? white : red); });
    each_part(frames, part_number(kBattlePartRightHand), [&](Sprite& p) { tint_with(p, hanging ? red : white); });
}

void run_battle_hand_wreck(Frames& frames) {
    const Store w = working(frames);
    // Comes before the early return, so the hand is hidden in the two quiet animations as well,
    // though they make no blasts or smoke.
    each_part(frames, part_number(kBattlePartRightHand), [](Sprite& hand) { hand.set_visible(false); });
    const double anim = w.number(kBattleAnim);
    if (anim == kDormantRise || anim == kStruggle) return;
    const Sprite* hand = first_instance_where(frames, kPartList, part_number(kBattlePartRightHand));
    if (hand == nullptr) return;
    const int x = hand->get_x();
    const int y = hand->get_y();
    if (every(frames, LevelTimer::kWreckedHandBlasts, kBlastSeconds)) {
        call_spawn_effects_all_object69(frames, kBackLayerName, x, y, kBlast + int_to_string(random(200) + 100));
    }
    if (every(frames, LevelTimer::kWreckedHandSmoke, kSmokeSeconds)) {
        call_spawn_effects_all_object69(frames, kBackLayerName, x, y, kSmoke + int_to_string(random(200) + 100));
    }
}

void update_battle_damage(Frames& frames) {
    const Store w = working(frames);
    // Goes first so that a hit found in this tick already shows in the tint, and so that the
    // animation read next may already be kCollapse.
    update_battle_hurt_box(frames);
    const double anim = w.number(kBattleAnim);
    if (w.number(kBattleRed) < kNoRed && anim != kCollapse) {
        w.add(kBattleRed, kRedFade * frame_delta);
        fade_battle_red(frames);
    }
    // In these three animations the parts are not tinted from here and the red value has no effect
    // on them, although it still fades in the last two.
    if (anim != kCollapse && anim != kDormantRise && anim != kStruggle) tint_battle_parts(frames);
    if (w.number(kBattleHand) >= kHandWrecked) run_battle_hand_wreck(frames);
}

void shake_head(Frames& frames) {
    const double shakes = working(frames).number(kBattleShakes);
    if (shakes <= 0) return;
    each_part(frames, part_number(kBattlePartHead), [shakes](Sprite& head) {
        // For 3 shakes this draws 0 to 6, and 3 minus the draw turns the head by -3 to 3 degrees.
        const int r = random(double_to_int(2 * shakes + 1));
        head.set_angle(static_cast<float>(shakes + head.get_angle() - r));
    });
}

void place_eyes(Frames& frames) {
    narrow(frames, kPartList, part_number(kBattlePartHead), [&] {
        narrow(frames, kObject162List, is_eye, [&] {
            each_selected_pair(frames.list(kObject162List), frames.list(kPartList),
                               [](Sprite& eye, Sprite& head) { eye.set_position(head.get_x(), head.get_y()); });
            each_selected_pair(frames.list(kObject162List), frames.list(kPartList),
                               [](Sprite& eye, Sprite& head) { eye.set_angle(head.get_angle()); });
        });
    });
}

}  // namespace battle_parts_cpp

// Global value 0 is 3 on entry.
void update_battle_parts(Frames& frames) {
    using namespace battle_parts_cpp;
    place_body_root(frames);
    // Starting from 3, the counter runs through 4 to 17, so the back parts 1 to 3 are left to
    // place_battle_back_parts. The root is placed beforehand because linked parts may depend on
    // it.
    for (int i = 0; i < 14; ++i) {
        add_global(frames, kGlobalCounter, 1);
        link_battle_part(frames, global(frames, kGlobalCounter));
    }
    // The lean offsets are written before the move routine is called, and the placing steps after
    // it read the rig positions it leaves.
    lean_battle_parts(frames);
    call_routine(frames, kMoveBattleParts);
    place_battle_back_parts(frames);
    place_battle_side_links(frames);
    place_battle_inner_links(frames);
    place_hit_point(frames);
    update_battle_damage(frames);
    // Sits between the hit point and the eyes on purpose of order: the hit point has the steady
    // angle, while the eyes copy the shaken one.
    shake_head(frames);
    place_eyes(frames);
}

void run_battle_camera(Frames& frames) {
    using namespace battle_parts_cpp;
    const Store w = working(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    Sprite& view = camera(frames);
    const int player = player_pixel_x(frames);
    // Halfway between the body and the player. With the centre at 1000, the body at 1100 and the
    // player at 700 this is 900, inside the allowed 872 to 1128.
    double slide = static_cast<float>((w.number(kBattleBodyX) + player) * 0.5);
    if (w.number(kBattleAnim) == kHover) slide = player;
    const double center = w.number(kBattleCenter);
    slide = std::clamp(slide, center - kCameraSlack, center + kCameraSlack);
    // Comes after the clamp so that keeping the player in reach wins over keeping to the middle.
    // With the view at 1000 and the player at 1700, the slide becomes 1156, past the 1128 limit.
    if (player >= view.get_x() + kPlayerReach) slide = player - kPlayerReach;
    if (player <= view.get_x() - kPlayerReach) slide = player + kPlayerReach;
    // Sets the slide value and leaves the view's own position alone, so the tests above compare
    // the player with where the view stands now.
    set_value(view, kScrollSlideX, slide);
}
