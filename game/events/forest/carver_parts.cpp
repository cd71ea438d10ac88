// The carver machine drawn from its parts every tick of the fight: each part
// eased to its target and turned to its heading, the parts that ride on the
// main body, the wheel groups, the hands held inside the arena, the arm
// segments and the reaching arms; the red flash when the carver is hit, and
// the markers over the places behaviour 2 points at.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/enemies/enemies.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/forest_enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_parts_cpp {

using forest_enemies::heading_between;

// From the crash on the wheels and hands are left alone and the late tilt
// counts; the main body stops trembling when the end begins, and the flash
// and the tint stop at the last shove.
// The main body leans this far back while it trembles.
constexpr float kBodyLean = 5;
// The hit flash: the carver's "vulnerable" in (-25, -15]; the blades shake
// by up to 8 pixels either way. A carver that may not be hit waits here.
constexpr double kFlashFrom = -25;
constexpr double kFlashTo = -15;
constexpr double kParkedCarverX = -200;

// The arena: hands past its edge are held on it; one wall hit per contact,
// until the hand is back inside the inner circle.
constexpr double kArenaRadius = 1000;
constexpr double kArenaInnerRadius = 980;
constexpr int kWallHitSound = 29;
constexpr double kWallHitDb = -5;
constexpr const char* kWallSmoke = "Animation,Smoke 2,Width*,2.5,Height*,2.5,#MoveDir,-90,#MoveSpeed,";
// The puffs scatter over 70 pixels.
constexpr double kPuffScatter = 35;

// A reaching arm: it grows at 1600 pixels a second, follows its target at
// 15 times the gap a second, lets go beyond 320 pixels (or inside out),
// pauses 8 sixtieths while it shrinks toward 64 pixels, and reaches 3.5
// image widths for a new target; its tip parts sit 64 pixels short of its
// end.
constexpr double kArmSetUpDone = 3;
constexpr double kArmFirstTarget = 2;
constexpr double kArmGrowth = 1600;
constexpr double kArmFollowRate = 15;
constexpr double kArmLongest = 320;
constexpr double kArmPauseEnd = 8;
constexpr double kArmRestLength = 64;
constexpr double kArmReachWidths = 3.5;
constexpr double kArmTipInset = 64;
constexpr int kClankSound = 29;
constexpr double kClankDb = -15;
constexpr const char* kClankSmoke = "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,";

// The markers show during behaviour 2's wind-up, 16 pixels over the place
// they point at, bobbing up 64 pixels and dropping back.
constexpr double kBladeCharge = 2;
constexpr double kChargeWindUpEnd = 400;
constexpr double kMarkerBob = 64;
constexpr double kMarkerRise = 16;

bool is_placed(const FrameObject& part) { return value(part, kCarverPartRole) == kCarverPlaced; }
bool is_segment(const FrameObject& part) {
    return in_range(value(part, kCarverPartKind), kCarverFirstSegment, kCarverLastSegment);
}

template <typename Keep>
bool parts_exist(Frames& frames, Keep keep) {
    return first_instance_where(frames, kPartList, keep) != nullptr;
}

// The cursor that carries a point and an angle from one placing rule to the
// next: globals 3, 7 and 11.
void set_cursor(Frames& frames, double x, double y, double angle) {
    set_global(frames, kGlobalScratch3, x);
    set_global(frames, kGlobalScratch7, y);
    set_global(frames, kGlobalScratch11, angle);
}
void set_cursor_point(Frames& frames, double x, double y) {
    set_global(frames, kGlobalScratch3, x);
    set_global(frames, kGlobalScratch7, y);
}
double cursor_x(Frames& frames) { return global(frames, kGlobalScratch3); }
double cursor_y(Frames& frames) { return global(frames, kGlobalScratch7); }
double cursor_angle(Frames& frames) { return global(frames, kGlobalScratch11); }
void put_at_cursor(Frames& frames, Sprite& part) { part.set_position(cursor_x(frames), cursor_y(frames)); }

// ---------------------------------------------------------------------------
// The parts that ride on the main body: a target "kind,x,y,angle" in global
// Value 24, read back by tokens. Without a main body the last text stands.

void aim_parts_at(Frames& frames) {
    const std::string target = global_value(frames, kGlobalValueScratch24).get_string();
    call_place_carver_part(frames, string_to_int(get_token_default(target, 1)),
                           parse_number(get_token_default(target, 2)), parse_number(get_token_default(target, 3)),
                           parse_number(get_token_default(target, 4)));
}

void write_target(Frames& frames, const Sprite* body, const char* kind, int point) {
    if (body == nullptr) return;
    global_value(frames, kGlobalValueScratch24)
        .set_string(std::string(kind) + "," + int_to_string(body->get_image_point_x(point)) + "," +
                    int_to_string(body->get_image_point_y(point)) + "," + number_to_string(body->get_angle()));
}

void place_carver_parts_on_body(Frames& frames) {
    const Sprite* body = first_instance_where(frames, kPartList, is_carver_main_body);
    write_target(frames, body, "7", 0);
    if (body != nullptr && working(frames).number(kBehave) < 0) {
        select_each_where(frames, kPartList, is_carver_main_body, [](Sprite& main) {
            set_value(main, kCarverPartAtX, main.exact_x);
            set_value(main, kCarverPartAtY, main.exact_y);
        });
    }
    aim_parts_at(frames);
    write_target(frames, body, "2", 2);
    const std::string on_hand_point = global_value(frames, kGlobalValueScratch24).get_string();
    for (const double kind : {kCarverHand, kCarverOrnament, 3.0, 4.0, 5.0}) {
        call_place_carver_part(frames, kind, parse_number(get_token_default(on_hand_point, 2)),
                               parse_number(get_token_default(on_hand_point, 3)),
                               parse_number(get_token_default(on_hand_point, 4)));
    }
    write_target(frames, body, "8", 3);
    aim_parts_at(frames);
}

// ---------------------------------------------------------------------------
// Easing each placed part to its target and turning it to its heading.

// The trembling offsets, each part drawing its own, in single precision.
float tremble() { return static_cast<float>(random(11) - 5) / 10.0f; }

void ease_part(Sprite& part, double late_tilt) {
    const double rate = value(part, kCarverPartEasing);
    add_value(part, kCarverPartAtX,
              (value(part, kCarverPartPlaceX) - value(part, kCarverPartAtX)) * frame_delta * rate);
    add_value(part, kCarverPartAtY,
              (value(part, kCarverPartPlaceY) - value(part, kCarverPartAtY)) * frame_delta * rate);
    part.set_position(round_half_up(value(part, kCarverPartAtX)), round_half_up(value(part, kCarverPartAtY)));
    const auto a = part.get_angle();
    const auto h = static_cast<float>(value(part, kCarverPartHeading) + value(part, kCarverPartTilt));
    const auto step = static_cast<float>(angle_between(a, h) * frame_delta * value(part, kCarverPartTurnRate));
    part.set_angle(static_cast<float>(rotate_angle_toward(a, h, step) + value(part, kCarverPartSpin) + late_tilt));
    if (value(part, kCarverPartTurnRate) == 0) {
        part.set_angle(static_cast<float>(value(part, kCarverPartTilt) + value(part, kCarverPartHeading) + late_tilt +
                                          value(part, kCarverPartSpin)));
    }
}

void ease_parts(Frames& frames) {
    const Store w = working(frames);
    select_each_where(frames, kPartList, is_carver_wheel_part, [](Sprite& part) {
        if (is_placed(part)) set_value(part, kCarverPartSpin, tremble());
    });
    if (w.number(kShoves) < kCarverEndShoves) {
        select_each_where(frames, kPartList, is_carver_main_body,
                          [](Sprite& body) { set_value(body, kCarverPartSpin, tremble() - kBodyLean); });
    }
    select_each_where(
        frames, kPartList, [](const Sprite& p) { return is_placed(p) && value(p, kCarverPartEasing) == 0; },
        [](Sprite& part) {
            set_value(part, kCarverPartAtX, value(part, kCarverPartPlaceX));
            set_value(part, kCarverPartAtY, value(part, kCarverPartPlaceY));
        });
    if (w.number(kAct) < kCarverCrashAct) {
        select_each_where(frames, kPartList, is_placed, [](Sprite& part) { ease_part(part, 0); });
    } else {
        select_each_where(
            frames, kPartList, [](const Sprite& p) { return is_placed(p) && !is_carver_main_body(p) && !is_carver_wheel_part(p); },
            [](Sprite& part) { ease_part(part, value(part, kCarverPartLateTilt)); });
    }
    if (w.number(kBehave) < 0) {
        select_each_where(frames, kPartList, is_carver_main_body, [](Sprite& body) {
            body.set_angle(static_cast<float>(value(body, kCarverPartTilt) + value(body, kCarverPartHeading) +
                                              value(body, kCarverPartSpin)));
        });
    }
}

// ---------------------------------------------------------------------------
// Wheel groups: each hangs on its base, the cursor carried from role to role.

void place_wheel_role(Frames& frames, double role, void (*place)(Frames&, Sprite&)) {
    const double kind = global(frames, kGlobalCounter);
    select_each_where(
        frames, kPartList, [&](const Sprite& p) { return is_carver_kind(p, kind) && value(p, kCarverPartRole) == role; },
        [&](Sprite& part) { place(frames, part); });
}

// The first part of that role in the group, when there is one.
Sprite* first_of_role(Frames& frames, double role) {
    const double kind = global(frames, kGlobalCounter);
    return first_instance_where(frames, kPartList,
                                [&](const Sprite& p) { return is_carver_kind(p, kind) && value(p, kCarverPartRole) == role; });
}

void place_carver_wheel_group(Frames& frames) {
    if (const Sprite* base = first_of_role(frames, kCarverPlaced)) {
        set_cursor(frames, base->exact_x, base->exact_y, base->get_angle());
    }
    place_wheel_role(frames, kCarverWheelCap, [](Frames& f, Sprite& cap) {
        put_at_cursor(f, cap);
        cap.set_angle(static_cast<float>(cursor_angle(f)));
    });
    place_wheel_role(frames, kCarverWheelLink, [](Frames& f, Sprite& link) {
        put_at_cursor(f, link);
        link.set_angle(static_cast<float>(cursor_angle(f)));
        set_value(link, kCarverPartHeading, cursor_angle(f));
    });
    if (const Sprite* link = first_of_role(frames, kCarverWheelLink)) {
        const double a = link->get_angle();
        const double reach = link->get_scaled_width();
        set_cursor(frames, link->exact_x + cos_degrees(a) * reach, link->exact_y + sin_degrees(a) * reach, a);
    }
    place_wheel_role(frames, kCarverWheelLinkEnd, [](Frames& f, Sprite& end) {
        put_at_cursor(f, end);
        end.set_angle(static_cast<float>(cursor_angle(f)));
    });
    if (const Sprite* base = first_of_role(frames, kCarverPlaced)) {
        set_cursor(frames, base->get_image_point_x(0), base->get_image_point_y(0), base->get_angle());
    }
    place_wheel_role(frames, kCarverWheelOnPoint0, [](Frames& f, Sprite& piece) {
        put_at_cursor(f, piece);
        piece.set_angle(
            static_cast<float>(value(piece, kCarverPartHeading) + cursor_angle(f) + value(piece, kCarverPartTilt)));
    });
    if (const Sprite* base = first_of_role(frames, kCarverPlaced)) {
        set_cursor_point(frames, base->get_image_point_x(2), base->get_image_point_y(2));
    }
    place_wheel_role(frames, kCarverWheelOnPoint2, [](Frames& f, Sprite& piece) {
        put_at_cursor(f, piece);
        piece.set_angle(
            static_cast<float>(cursor_angle(f) + value(piece, kCarverPartHeading) + value(piece, kCarverPartTilt)));
    });
}

void place_wheel_groups(Frames& frames) {
    if (working(frames).number(kAct) >= kCarverCrashAct || !parts_exist(frames, is_carver_wheel_part)) return;
    set_global(frames, kGlobalCounter, kCarverFirstWheel - 1);
    for (double kind = kCarverFirstWheel; kind <= kCarverLastWheel; ++kind) {
        add_global(frames, kGlobalCounter, 1);
        place_carver_wheel_group(frames);
    }
}

// ---------------------------------------------------------------------------
// Hands, held inside the arena, and the arm segments that reach for them.

double from_arena_centre(const FrameObject& hand) {
    return point_distance(kCarverTrackCentreX, kCarverTrackCentreY, hand.exact_x, hand.exact_y);
}

// A hand meets the arena's wall: a thump (heard only in the fight proper),
// a shake and two puffs of smoke.
void hit_arena_wall(Frames& frames, const Sprite& hand) {
    if (progress(frames).has(kForestCarver)) {
        call_play_sound_all_object69(frames, kWallHitSound, (400.0 + random(450)) / 1000, hand.exact_x, kWallHitDb);
        shake_camera(frames, 8, 10);
    }
    for (int puff = 0; puff < 2; ++puff) {
        const std::string speed = int_to_string(50 + random(100));
        const double dy = random(70);
        const double dx = random(70);
        call_spawn_effects_all_object69(frames, "Front", hand.exact_x - kPuffScatter + dx,
                                        hand.exact_y - kPuffScatter + dy, kWallSmoke + speed);
    }
}

void hold_hands_in_arena(Frames& frames) {
    Store w = working(frames);
    narrow(
        frames, kPartList, [](const Sprite& hand) { return from_arena_centre(hand) > kArenaRadius; },
        [&] {
            ObjectList& far = frames.list(kPartList);
            const Sprite& first = static_cast<const Sprite&>(*far.first_selected());
            set_global(frames, kGlobalScratch3,
                       heading_between(kCarverTrackCentreX, kCarverTrackCentreY, first.exact_x, first.exact_y));
            const double a = global(frames, kGlobalScratch3);
            each_selected(far, [&](Sprite& hand) {
                hand.set_position(kCarverTrackCentreX + cos_degrees(a) * kArenaRadius,
                                  kCarverTrackCentreY + sin_degrees(a) * kArenaRadius);
            });
            if (w.has(kHandPat1)) return;
            w.insert(kHandPat1, 0);
            w.set(kHandHits, 0);
            hit_arena_wall(frames, first);
        });
    if (first_instance_where(frames, kPartList, [](const Sprite& hand) {
            return is_carver_hand(hand) && from_arena_centre(hand) < kArenaInnerRadius;
        }) != nullptr) {
        w.remove(kHandPat1);
    }
}

// Each segment points at the hand while the carver moves (and all the time
// on the ground), and covers its share of the way along its angle.
void follow_hand(Frames& frames) {
    const Store w = working(frames);
    const double x = cursor_x(frames);
    const double y = cursor_y(frames);
    ObjectList& segments = frames.list(kPartList);
    if ((w.number(kBehave) >= 0 && w.number(kSpeedKey) != 0) || w.number(kBehave) < 0) {
        each_selected(segments, [&](Sprite& segment) {
            segment.set_angle(static_cast<float>(heading_between(segment.exact_x, segment.exact_y, x, y)));
        });
    }
    each_selected(segments, [&](Sprite& segment) {
        const double d = point_distance(segment.exact_x, segment.exact_y, x, y);
        const double a = segment.get_angle();
        const double share = value(segment, kCarverSegmentFollow) * d;
        segment.set_position(segment.exact_x + share * cos_degrees(a), segment.exact_y + share * sin_degrees(a));
    });
}

void place_hands_and_segments(Frames& frames) {
    const bool hands = parts_exist(frames, is_carver_hand);
    if (hands && working(frames).number(kAct) < kCarverCrashAct) {
        select_where(frames, kPartList, is_carver_hand, [&] {
            each_selected(frames.list(kPartList), [](Sprite& hand) {
                set_value(hand, kCarverPartTilt, sin_degrees(value(hand, kCarverHandSwing) - 90) * 32 + 25);
            });
            hold_hands_in_arena(frames);
        });
    }
    if (hands) {
        const Sprite& hand = *first_instance_where(frames, kPartList, is_carver_hand);
        set_cursor(frames, hand.exact_x, hand.exact_y, hand.get_angle());
        set_global(frames, kGlobalScratch19, value(hand, kCarverHandReach));
    }
    select_each_where(
        frames, kPartList, [](const Sprite& p) { return is_carver_kind(p, kCarverOrnament); },
        [&](Sprite& ornament) {
            put_at_cursor(frames, ornament);
            ornament.set_angle(static_cast<float>(cursor_angle(frames)));
            ornament.set_layer(kLayerFront);
            ornament.move_to_front();
        });
    select_where(frames, kPartList, is_segment, [&] {
        each_selected(frames.list(kPartList),
                      [](Sprite& segment) { segment.set_width(2.0f * static_cast<float>(segment.get_image_width())); });
        follow_hand(frames);
    });
}

// ---------------------------------------------------------------------------
// Reaching arms.

void aim_arm(Sprite& arm) {
    arm.set_angle(static_cast<float>(
        heading_between(arm.exact_x, arm.exact_y, value(arm, kCarverArmTargetX), value(arm, kCarverArmTargetY))));
}

double to_target(const Sprite& arm) {
    return point_distance(arm.exact_x, arm.exact_y, value(arm, kCarverArmTargetX), value(arm, kCarverArmTargetY));
}

// The arm takes hold: a clank at its tip and two puffs of smoke.
void clank(Frames& frames, const Sprite& arm) {
    const double a = arm.get_angle();
    const double length = arm.get_scaled_width();
    const double tip_x = arm.exact_x + cos_degrees(a) * length;
    const double tip_y = arm.exact_y + sin_degrees(a) * length;
    call_play_sound_all_object69(frames, kClankSound, (2700.0 + random(450)) / 1000, tip_x, kClankDb);
    for (int puff = 0; puff < 2; ++puff) {
        const std::string speed = int_to_string(50 + random(300));
        const double dy = random(70);
        const double dx = random(70);
        call_spawn_effects_all_object69(frames, "Front", tip_x - kPuffScatter + dx, tip_y - kPuffScatter + dy,
                                        kClankSmoke + speed);
    }
}

void reach_or_hold(Frames& frames, Sprite& arm) {
    aim_arm(arm);
    if (value(arm, kCarverArmExtending) == 1) {
        set_width(arm, arm.get_scaled_width() + kArmGrowth * frame_delta);
        if (arm.get_scaled_width() > to_target(arm)) {
            set_value(arm, kCarverArmExtending, 0);
            clank(frames, arm);
        }
    }
    if (value(arm, kCarverArmExtending) != 0) return;
    const double length = arm.get_scaled_width();
    set_width(arm, length + (to_target(arm) - length) * kArmFollowRate * frame_delta);
    if (arm.get_scaled_width() > kArmLongest || arm.get_scaled_width() < 0) {
        set_value(arm, kCarverArmPause, 1);
        set_value(arm, kCarverArmSide, random(2) == 0 ? -1 : 1);
        set_value(arm, kCarverArmExtending, 1);
    }
}

// A new target to one side of the heading, turned back while the carver
// drives forward. At a standstill the direction is whatever global 0
// holds.
void pick_arm_target(Frames& frames, Sprite& arm) {
    const double speed = working(frames).number(kSpeedKey);
    const double heading = value(arm, kCarverPartHeading);
    const double side = value(arm, kCarverArmSide);
    if (speed > 0) set_global(frames, kGlobalCounter, heading - 180 + (55 + random(26)) * side);
    if (speed < 0) set_global(frames, kGlobalCounter, heading + (55 + random(26)) * side);
    const double g = global(frames, kGlobalCounter);
    const double reach = arm.get_image_width() * kArmReachWidths;
    set_value(arm, kCarverArmTargetX, arm.exact_x + cos_degrees(g) * reach);
    set_value(arm, kCarverArmTargetY, arm.exact_y + sin_degrees(g) * reach);
}

void update_carver_reaching_arm(Frames& frames, Sprite& arm) {
    if (value(arm, kCarverArmSetUp) < kArmSetUpDone) {
        add_value(arm, kCarverArmSetUp, 1);
        if (value(arm, kCarverArmSetUp) == kArmFirstTarget) {
            const double a = arm.get_angle() - 90.0;
            const double length = arm.get_scaled_width();
            set_value(arm, kCarverArmTargetX, arm.exact_x + cos_degrees(a) * length);
            set_value(arm, kCarverArmTargetY, arm.exact_y + sin_degrees(a) * length);
        }
    }
    if (value(arm, kCarverArmSetUp) == kArmSetUpDone && value(arm, kCarverArmPause) == 0) reach_or_hold(frames, arm);
    if (value(arm, kCarverArmPause) > 0) {
        add_value(arm, kCarverArmPause, sixtieths());
        const double length = arm.get_scaled_width();
        set_width(arm, length + (kArmRestLength - length) * kArmFollowRate * frame_delta);
        aim_arm(arm);
        if (value(arm, kCarverArmPause) >= kArmPauseEnd) {
            set_value(arm, kCarverArmPause, 0);
            pick_arm_target(frames, arm);
        }
    }
    const double a = arm.get_angle();
    const double reach = arm.get_scaled_width() - kArmTipInset;
    set_global(frames, kGlobalCounter, value(arm, kCarverPartKind));
    set_cursor(frames, arm.exact_x + cos_degrees(a) * reach, arm.exact_y + sin_degrees(a) * reach, a);
    call_place_carver_arm_tip_all_object69(frames);
}

// ---------------------------------------------------------------------------
// The hit flash.

bool flashing(const FrameObject& npc) {
    const double vulnerable = value(npc, kNpcVulnerable);
    return is_carver_npc(npc) && value(npc, kNpcHealth) > 0 && vulnerable <= kFlashTo && vulnerable > kFlashFrom;
}

// The carver rides on its blades; while it flashes, the machine is red and
// the blades shake.
void flash_when_hit(Frames& frames) {
    ObjectList& carvers = frames.list(kNpcList);
    select_where(frames, kPartList, is_carver_blade, [&] {
        each_selected_pair(carvers, frames.list(kPartList), [](Sprite& carver, Sprite& blade) {
            carver.set_position(blade.get_image_point_x(0),
                                blade.get_image_point_y(0) + static_cast<double>(carver.get_scaled_height()) * 0.5);
        });
    });
    if (first_instance_where(frames, kNpcList, flashing) != nullptr) {
        each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, kHurtRed); });
        select_each_where(frames, kPartList, is_carver_blade, [](Sprite& blade) {
            const double dy = random(17);
            const double dx = random(17);
            blade.set_position(blade.exact_x - kBodyShake + dx, blade.exact_y - kBodyShake + dy);
        });
    }
    if (!progress(frames).has(kForestCarver)) {
        each_selected(carvers, [](Sprite& carver) { carver.set_position(kParkedCarverX, 0); });
    }
}

}  // namespace carver_parts_cpp

void run_carver_part_placement(Frames& frames) {
    using namespace carver_parts_cpp;
    place_carver_parts_on_body(frames);
    ease_parts(frames);
    place_wheel_groups(frames);
    place_hands_and_segments(frames);
    select_each_where(
        frames, kPartList, [](const Sprite& p) { return p.get_frame() == kCarverArmFrame; },
        [&](Sprite& arm) { update_carver_reaching_arm(frames, arm); });
    if (working(frames).number(kShoves) < kCarverLastShove &&
        first_instance_where(frames, kNpcList, is_carver_npc) != nullptr) {
        each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, Color::white()); });
        select_where(frames, kNpcList, is_carver_npc, [&] { flash_when_hit(frames); });
    }
}

void run_carver_marker(Frames& frames) {
    using namespace carver_parts_cpp;
    const Store w = working(frames);
    ObjectList& markers = frames.list(kEffectsList);
    if (w.number(kBehave) == kBladeCharge && w.number(kAdd) < kChargeWindUpEnd) {
        each_selected(markers, [](Sprite& marker) { marker.set_visible(true); });
    }
    each_selected(markers, [](Sprite& marker) {
        if (value(marker, kEffectsVariable) >= kMarkerBob) add_value(marker, kEffectsVariable, -kMarkerBob);
    });
    const double x = player_x(frames);
    const double y = player_centre_y(frames);
    const Sprite* nearest = nullptr;
    double best = 0;
    each_instance(frames, kObject162List, [&](const Sprite& place) {
        if (!is_object162_kind(place, kKindPart)) return;
        const double dx = place.exact_x - x;
        const double dy = place.exact_y - y;
        const double d = dx * dx + dy * dy;
        if (nearest == nullptr || d < best) {
            nearest = &place;
            best = d;
        }
    });
    if (nearest == nullptr) return;
    each_selected(markers, [&](Sprite& marker) {
        marker.set_position(nearest->exact_x, nearest->exact_y - kMarkerRise - value(marker, kEffectsVariable));
    });
}
