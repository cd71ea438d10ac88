// The attacker's rig: every tick the fight's few numbers become the pose of
// its 24 parts. The centre bobs and sways around the anchor; every part
// eases toward its place around the centre and turns toward its angle; the
// mounted parts ride the anchor part; the hit boxes follow the summoner and
// the attacker and flash their parts while hurt; the reaching parts swing
// and reach; the tether runs in eight segments from the summoner's figure
// to the centre.
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/enemies/enemies.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/vocabulary/vocabulary.h"

namespace rz_rig_cpp {

// Each tick pose_attacker_rig turns the anchor, size and phase in the working store, and the
// values kept on each part, into sprite positions and angles. The passes build on each other: the
// centre and the swing offsets come first, place_parts eases the parts toward them, and the hit
// boxes and reaching parts start from the places just set. The working store carries the centre
// and sway between passes, while the event globals carry first the anchor part's pose and later
// the tether's segment length and direction. Many helpers act on the selection their caller has
// made, so they depend on where they are called.
constexpr double kSwayDegrees = 8;
// The share of the remaining gap covered per second: in a frame of 1/60 s a part moves 5/60 of the
// way, fast at first and slower as it nears.
constexpr double kEaseRate = 5;
constexpr double kTurnRate = 8;
// The attacker's hit box before the break-up: this far from the centre at
// this angle; after it, on the core part at this size.
constexpr double kHitBoxDistance = 130;
// Together with the distance this comes to about 120.5 across and 48.7 down, before scaling by
// kRzSize.
constexpr double kHitBoxAngle = 22;
constexpr float kCoreHitBoxWidth = 192;
constexpr float kCoreHitBoxHeight = 144;
using rz::kPhaseBrokenUp;
constexpr double kDamaged = 1;
constexpr Color kDamagedHurtBlue{14, 198, 254, 255};
constexpr double kSummonerShakeHurt = 4;

double v(const FrameObject& o, int k) { return value(o, k); }
double kind_of(const FrameObject& part) { return v(part, kAttackerPartKind); }
bool is_swinging(const FrameObject& p) { return in_range(kind_of(p), kAttackerSwinging11, kAttackerSwinging12); }
bool is_placed_around_centre(const FrameObject& p) { return kind_of(p) != kAttackerTether; }
// The kinds below the swinging ones, except the run from kAttackerAnchor to kAttackerMounted7,
// which must keep the pose that place_parts gave it.
bool is_reaching(const FrameObject& p) {
    const double c = kind_of(p);
    return !in_range(c, kAttackerAnchor, kAttackerMounted7) && c < kAttackerSwinging11;
}
bool is_kind(const FrameObject& p, double kind) { return kind_of(p) == kind; }
// A hit box's hurt window: "vulnerable" above -25 and at most -10.
bool hurt(const FrameObject& box) { return v(box, kNpcVulnerable) > -25 && v(box, kNpcVulnerable) <= -10; }
// Gives false when nothing is selected, so a missing hit box means no flash.
bool any_selected_hurt(ObjectList& boxes) {
    bool any = false;
    each_selected(boxes, [&](Sprite& b) { any = any || hurt(b); });
    return any;
}
using rz::wrap_below_360;

// ---------------------------------------------------------------------------
// 1. Centre and sway.

void update_rig_centre(Frames& frames) {
    const Store w = working(frames);
    w.add(kRzBobPhase, frame_delta * 60);
    const double phase = w.number(kRzBobPhase);
    w.set(kRzCentreX, w.number(kRzAnchorX));
    // The doubled phase makes two bobs to each sway: at 60 degrees a second a sway takes 6 seconds
    // and a bob 3. At phase 45 the centre is a full bob radius from the anchor and the sway is
    // about 5.7 degrees.
    w.set(kRzCentreY, w.number(kRzAnchorY) + w.number(kRzBobRadius) * sin_degrees(2 * phase));
    w.set(kRzSwayAngle, sin_degrees(phase) * kSwayDegrees);
    // The sines repeat every 360 degrees, so the wrap keeps the number small without a jump in the
    // pose.
    if (phase >= 360) w.subtract(kRzBobPhase, 360);
}

// ---------------------------------------------------------------------------
// 2. The swinging parts.

void swing_damaged_swinging_parts(ObjectList& parts) {
    // Runs after the ordinary swing and overwrites its results for damaged parts. Their swing has
    // already gained 140 degrees a second, so the 50 here makes 190, and the sweep is wider: 128
    // by 40 instead of 64 by 30. At swing 0 the extra turn is 10 and the offset (128, 0); at 180
    // they are 50 and (-128, 0).
    each_selected(parts, [](Sprite& p) {
        if (v(p, kAttackerPartDamaged) != kDamaged) return;
        add_value(p, kAttackerPartSwing, frame_delta * 50);
        const double u = v(p, kAttackerPartSwing);
        set_value(p, kAttackerPartTurnExtra, sin_degrees(u - 90) * 20 + 30);
        set_value(p, kAttackerPartOffsetX, cos_degrees(u) * 128);
        set_value(p, kAttackerPartOffsetY, sin_degrees(u) * 40);
    });
    // Covers the undamaged parts too, whose swing is wrapped nowhere else in this pass.
    each_selected(parts, [](Sprite& p) { wrap_below_360(p, kAttackerPartSwing); });
}

// Only writes offsets and the extra turn; place_part reads them later in the same tick and eases
// toward them, so the drawn motion trails the figures set here.
void swing_parts(Frames& frames) {
    select_where(frames, kPartList, is_swinging, [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected(parts, [](Sprite& p) {
            add_value(p, kAttackerPartSwing, frame_delta * 140);
            const double u = v(p, kAttackerPartSwing);
            set_value(p, kAttackerPartTurnExtra, sin_degrees(u - 90) * 20 + 50);
            set_value(p, kAttackerPartOffsetX, cos_degrees(u) * 64);
            set_value(p, kAttackerPartOffsetY, sin_degrees(u) * 30);
        });
        swing_damaged_swinging_parts(parts);
    });
}

// ---------------------------------------------------------------------------
// 3. Every part but the tether eased into place and turned.

void attach_mounted_parts(Frames& frames) {
    // Must follow the placing of all parts, so that the mounted ones take the anchor part's pose
    // from this tick and not the last. With no anchor part they stay where place_part put them.
    const Sprite* anchor =
        first_instance_where(frames, kPartList, [](const Sprite& p) { return is_kind(p, kAttackerAnchor); });
    if (anchor == nullptr) return;
    set_global(frames, kGlobalCounter, anchor->get_angle());
    set_global(frames, kGlobalScratch3, anchor->get_x());
    set_global(frames, kGlobalScratch7, anchor->get_y());
    const double x = global(frames, kGlobalScratch3);
    const double y = global(frames, kGlobalScratch7);
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (!is_kind(p, kAttackerMounted7)) return;
        p.set_position(x, y);
        p.set_angle(static_cast<float>(global(frames, kGlobalCounter)));
    });
    // This kind takes only the position and keeps the angle that place_part turned it to.
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (is_kind(p, kAttackerMounted6)) p.set_position(x, y);
    });
}

// Eases one part toward the centre plus its own offset plus its radius, scaled by the rig's size,
// along its direction. With x at 100, a target of 160 and a frame of 1/60 s, the ease is 1/12 and
// x becomes 105.
void place_part(const Store& w, Sprite& p) {
    const double size = w.number(kRzSize);
    const double direction = v(p, kAttackerPartDirectionExtra) + v(p, kAttackerPartDirection);
    const double radius = size * v(p, kAttackerPartRadius);
    const double ease = frame_delta * kEaseRate;
    add_value(p, kAttackerPartX,
              (w.number(kRzCentreX) + v(p, kAttackerPartOffsetX) + radius * cos_degrees(direction) -
               v(p, kAttackerPartX)) *
                  ease);
    add_value(p, kAttackerPartY,
              (w.number(kRzCentreY) + v(p, kAttackerPartOffsetY) + radius * sin_degrees(direction) -
               v(p, kAttackerPartY)) *
                  ease);
    // Only the sprite gets rounded places. The unrounded ones stay in the part's values, where
    // steps of less than a pixel can add up from tick to tick.
    p.set_position(round_half_up(v(p, kAttackerPartX)), round_half_up(v(p, kAttackerPartY)));
    const float a = p.get_angle();
    const auto target =
        static_cast<float>(w.number(kRzSwayAngle) + v(p, kAttackerPartTurn) + v(p, kAttackerPartTurnExtra));
    // The step is in proportion to the gap: 90 degrees off in a frame of 1/60 s gives 90 * 8 / 60
    // = 12 degrees.
    const float step = angle_between(a, target) * kTurnRate * static_cast<float>(frame_delta);
    p.set_angle(rotate_angle_toward(a, target, step));
    // The shake goes on after the turn, so it shows in full this tick; the next tick starts from
    // the shaken angle and eases it back toward the target.
    p.set_angle(static_cast<float>(p.get_angle() + v(p, kAttackerPartShake)));
}

void place_parts(Frames& frames) {
    select_where(frames, kPartList, is_placed_around_centre, [&] {
        const Store w = working(frames);
        each_selected(frames.list(kPartList), [&](Sprite& p) { place_part(w, p); });
        attach_mounted_parts(frames);
    });
}

// ---------------------------------------------------------------------------
// 4. The summoner's hit box.

void flash_summoner_hurt(Frames& frames) {
    // White and no shake are restored every tick before the test, so the flash ends by itself once
    // the hurt window closes.
    each_instance(frames, kFitzroyList, [](Sprite& f) { tint_with(f, Color::white()); });
    ObjectList& actors = frames.list(kDemoList);
    each_selected(actors, [](Sprite& d) { set_value(d, kDemoShake, 0); });
    if (!any_selected_hurt(frames.list(kNpcList))) return;
    each_selected(actors, [](Sprite& d) { set_value(d, kDemoShake, kSummonerShakeHurt); });
    each_instance(frames, kFitzroyList, [](Sprite& f) { tint_with(f, kHurtRed); });
}

void place_summoner_hitbox(Frames& frames) {
    select_where(frames, kDemoList, value_equals(kDemoId, kSummonerActor), [&] {
        // Nested inside the actor selection because the pairing and the flash both need the actors
        // and the boxes selected together.
        select_where(frames, kNpcList, value_equals(kNpcType, kSummonerHitBox), [&] {
            each_selected_pair(frames.list(kNpcList), frames.list(kDemoList),
                               [](Sprite& box, Sprite& actor) { box.set_position(actor.get_x(), actor.get_y()); });
            flash_summoner_hurt(frames);
        });
    });
}

// ---------------------------------------------------------------------------
// 5. The attacker's hit box.

void tint_damaged_parts_hurt(ObjectList& parts) {
    // Runs after the red pass, so the blue replaces the red on damaged parts.
    each_selected(parts, [](Sprite& p) {
        if (v(p, kAttackerPartDamaged) == kDamaged) tint_with(p, kDamagedHurtBlue);
    });
}

// The attacker's hit boxes are the selected NPCs.
void flash_attacker_parts_hurt(Frames& frames) {
    if (!any_selected_hurt(frames.list(kNpcList))) return;
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [](Sprite& p) { tint_with(p, kHurtRed); });
    tint_damaged_parts_hurt(parts);
}

void flash_parts_of_kind(Frames& frames, double kind) {
    select_where(frames, kPartList, [kind](const FrameObject& p) { return is_kind(p, kind); }, [&] {
        // The reset to white comes before the hurt test; without it a part would keep the hurt
        // colour after the window has passed.
        each_selected(frames.list(kPartList), [](Sprite& p) { tint_with(p, Color::white()); });
        flash_attacker_parts_hurt(frames);
    });
}

void place_attacker_hitbox(Frames& frames) {
    const Store w = working(frames);
    ObjectList& boxes = frames.list(kNpcList);
    const double size = w.number(kRzSize);
    const double dx = cos_degrees(kHitBoxAngle) * kHitBoxDistance;
    const double dy = sin_degrees(kHitBoxAngle) * kHitBoxDistance;
    // Sets the place used before the break-up in every phase; from the break-up on it is
    // overwritten below, and it stands if there is no core part to follow.
    each_selected(boxes, [&](Sprite& box) {
        box.set_position(w.number(kRzCentreX) + size * dx, w.number(kRzCentreY) + size * dy);
    });
    if (w.number(kRzPhase) >= kPhaseBrokenUp) {
        select_where(frames, kPartList, [](const FrameObject& p) { return is_kind(p, kAttackerCore); }, [&] {
            each_selected_pair(boxes, frames.list(kPartList),
                               [](Sprite& box, Sprite& core) { box.set_position(core.get_x(), core.get_y()); });
            each_selected(boxes, [](Sprite& box) {
                box.set_width(kCoreHitBoxWidth);
                box.set_height(kCoreHitBoxHeight);
                // The stored size is read back from the sprite, so it has to follow the two calls
                // that resize it.
                set_value(box, kNpcWidth, box.get_scaled_width());
                set_value(box, kNpcHeight, box.get_scaled_height());
            });
        });
    }
    flash_parts_of_kind(frames, kAttackerAnchor);
    flash_parts_of_kind(frames, kAttackerMounted7);
}

// ---------------------------------------------------------------------------
// 6. The reaching parts.

void clamp_reach_from_below(Sprite& p) {
    // Stops a growing reach at the image width, which the extra 10 in its step could otherwise
    // carry it past; the twin below does the same for a shrinking one.
    if (v(p, kAttackerPartReach) > p.get_image_width()) set_value(p, kAttackerPartReach, p.get_image_width());
}

void clamp_reach_from_above(Sprite& p) {
    if (v(p, kAttackerPartReach) < p.get_image_width()) set_value(p, kAttackerPartReach, p.get_image_width());
}

void swing_reaching_parts(Frames& frames) {
    const double sway = working(frames).number(kRzSwayAngle);
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [sway](Sprite& p) {
        wrap_below_360(p, kAttackerPartPhase);
        set_value(p, kAttackerPartTurn, v(p, kAttackerPartTurnAmplitude) * sin_degrees(v(p, kAttackerPartPhase)));
        // Sets the angle outright, replacing the eased and shaken one from place_part. The turn
        // stored just above also enters place_part's target on the next tick.
        p.set_angle(static_cast<float>(sway + v(p, kAttackerPartTurnExtra) + v(p, kAttackerPartTurn)));
        wrap_below_360(p, kAttackerPartReachDirection);
        // A negative reach speed can take the direction below 0, which wrap_below_360 leaves
        // alone, so that side is wrapped here.
        if (v(p, kAttackerPartReachDirection) < 0) add_value(p, kAttackerPartReachDirection, 360);
        const double width = p.get_image_width();
        if (width > v(p, kAttackerPartReach)) {
            // The reach closes on the current image width. The added 10 keeps a least speed, so it
            // arrives instead of creeping ever closer: width 200, reach 140 and 1/60 s give a step
            // of 70 / 60, about 1.17.
            add_value(p, kAttackerPartReach, (width - v(p, kAttackerPartReach) + 10) * frame_delta);
            clamp_reach_from_below(p);
        }
        if (v(p, kAttackerPartReach) > width) {
            add_value(p, kAttackerPartReach, (width - v(p, kAttackerPartReach) - 10) * frame_delta);
            clamp_reach_from_above(p);
        }
        const double s = v(p, kAttackerPartReachDirection);
        const double n = v(p, kAttackerPartReach);
        // Pushes the part out from the place set by place_part. That place is set afresh each tick
        // from the stored coordinates, so the push does not pile up; this must run once a tick and
        // after place_parts.
        p.set_position(p.exact_x + cos_degrees(s) * n, p.exact_y + sin_degrees(s) * n);
    });
}

void reach_parts(Frames& frames) {
    select_where(frames, kPartList, is_reaching, [&] {
        each_selected(frames.list(kPartList), [](Sprite& p) {
            // The stored speeds are scaled down here: a phase speed of 60 turns the phase by 30
            // degrees a second, and a reach speed of 60 turns the direction by 18.
            add_value(p, kAttackerPartPhase, v(p, kAttackerPartPhaseSpeed) * frame_delta * 0.5);
            add_value(p, kAttackerPartReachDirection, v(p, kAttackerPartReachSpeed) * frame_delta * 0.3);
        });
        swing_reaching_parts(frames);
    });
}

// ---------------------------------------------------------------------------
// 7. The tether.

constexpr double kSegmentShare = 0.125;  // of the tether's length
// Each segment runs 25 degrees behind the one before it, which sends the wobble along the tether
// as a wave.
constexpr double kWobbleLag = 25;
constexpr double kWobbleWidth = 3.5;
constexpr double kSegmentGrowth = 16;

// Segment B of the selected segments, on the i-th figure (counting round the
// figures); global 0 is a segment's length and global 3 the tether's
// direction.
void place_attacker_tether(Frames& frames) {
    const ObjectList& figures = frames.list(kFitzroyList);
    const double length = global(frames, kGlobalCounter);
    const double direction = global(frames, kGlobalScratch3);
    int i = 0;
    each_selected(frames.list(kPartList), [&](Sprite& s) {
        // The dereference needs at least one figure to exist.
        const FrameObject& base = *nth_instance_round(figures, i++);
        wrap_below_360(s, kAttackerPartPhase);
        const double b = v(s, kAttackerPartIndex);
        const double wobble = v(s, kAttackerPartPhase) - kWobbleLag * b;
        // The sideways wobble grows with the index: none at segment 0, up to 14 pixels either way
        // at segment 4.
        s.set_position(length * b * cos_degrees(direction) + base.get_x() + b * kWobbleWidth * sin_degrees(wobble),
                       length * b * sin_degrees(direction) + base.get_y());
        // Neighbouring segments sit a quarter turn apart, and each rocks 45 degrees to either side
        // of that.
        s.set_angle(static_cast<float>(sin_degrees(wobble - 90) * 45 + b * 90));
        const double image_width = s.get_image_width();
        // Segment 1 is as wide as its image, give or take the pulse of 5; segment 0 is 16 narrower
        // and segment 3 is 32 wider.
        set_width(s, image_width - kSegmentGrowth + b * kSegmentGrowth + sin_degrees(2 * wobble) * 5);
        // An image of no width keeps the segment's height.
        set_height(s, s.get_image_height() * event_div(s.get_scaled_width(), image_width));
        if (v(s, kAttackerPartDamaged) == kDamaged) {
            // Damaged segments redden along the tether: index 0 keeps green and blue at 255, index
            // 2 has 191, and the alpha is left as it was.
            const int u = double_to_int(255 - b * 31.875);
            s.blend_color.set(255, u, u, s.blend_color.a);
        }
    });
}

// Dropped segments are left out because the finale moves them itself; laying them here would pull
// them back into line each tick.
bool is_tether_segment(const FrameObject& p) { return is_kind(p, kAttackerTether) && v(p, kAttackerTetherDropped) == 0; }

void lay_tether(Frames& frames) {
    select_where(frames, kPartList, is_tether_segment, [&] {
        const Store w = working(frames);
        const Sprite& figure = first_sprite(frames, kFitzroyList);
        const double cx = w.number(kRzCentreX);
        const double cy = w.number(kRzCentreY);
        const auto distance = static_cast<float>(point_distance(figure.get_x(), figure.get_y(), cx, cy));
        // Overwrites the globals that attach_mounted_parts used, so that pass must be done by now.
        // With the figure at (100, 100) and the centre at (400, 500) the distance is 500, a
        // segment's length 62.5 and the direction about 53.1 degrees; segment 4 then lies at (250,
        // 300) before its wobble.
        set_global(frames, kGlobalCounter, static_cast<double>(distance) * kSegmentShare);
        set_global(frames, kGlobalScratch3,
                   degrees_atan2(double_to_int(cy) - figure.get_y(), double_to_int(cx) - figure.get_x()));
        each_selected(frames.list(kPartList), [](Sprite& s) { add_value(s, kAttackerPartPhase, frame_delta * 180); });
        place_attacker_tether(frames);
    });
}

}  // namespace rz_rig_cpp

// Takes off one turn per call, enough while a value gains less than 360 between calls; negative
// values pass unchanged.
void rz::wrap_below_360(FrameObject& o, int k) {
    if (value(o, k) >= 360) add_value(o, k, -360);
}

void pose_attacker_rig(Frames& frames) {
    using namespace rz_rig_cpp;
    update_rig_centre(frames);
    swing_parts(frames);
    place_parts(frames);
    place_summoner_hitbox(frames);
    // The selection made here is what place_attacker_hitbox moves and what the hurt test behind
    // the part flashes reads. It follows place_parts because the box may ride the core part.
    select_where(frames, kNpcList, value_equals(kNpcType, kAttackerHitBox), [&] { place_attacker_hitbox(frames); });
    reach_parts(frames);
    lay_tether(frames);
}
