// Mind boxes, which fly along their angle weaving two copies of themselves
// around their path, and charge nodes, which hum and draw sparks from a
// charged player within their reach.
#include <cmath>
#include <string>

#include "game/definitions/values/object141.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace mind_boxes_cpp {

using namespace level_objects;

// ---------------------------------------------------------------------------
// Mind boxes.

constexpr double kBoxSpeed = 500;
// Factor of 1 for a box created without a size of its own; trail images, weave radius and burst
// are all scaled by it.
constexpr double kBoxSize = 1;
constexpr double kWeaveRate = 550;  // degrees per second
// At 550 degrees per second this spacing gives a pair of copies about every 18 degrees of the
// weave.
constexpr double kWeaveInterval = 2;  // sixtieths
constexpr double kWeaveRadius = 64;   // times the size factor
constexpr double kTrailSpread = 64;
constexpr double kCopySpread = 8;

// ---------------------------------------------------------------------------
// Charge nodes.

constexpr double kNodeReach = 640;
constexpr double kPulseInterval = 10;  // sixtieths
constexpr double kPulseCharge = 150;
constexpr double kHumInterval = 14;  // sixtieths
// A node 900 pixels from the middle of the view hums at -900 / 30 = -30; anything nearer than 540
// pixels would be louder than -18 and is held there.
constexpr double kHumFalloff = 30;   // pixels per dB
constexpr double kLoudestHum = -18;
constexpr double kPlayerPointRaise = 48;
// Used as pixels covered per sixtieth: the spark's #MoveSpeed of 800 divided by 60. Change it
// together with that speed, or sparks stop short of the node or fly past it.
constexpr double kSparkTicksPerPixel = 13.333333;
constexpr int kHumSound = 62;
constexpr int kPulseSound = 18;
constexpr const char* kPulseGlow =
    "Behind,Robin,#Opacity,75,#Subopacity,300,AnimFrame,52,Width*,0.75,Height*,0.75,#Resize,-1800,Filter,16703649";

// Leaves one fading image near the box. The offset starts at minus half the spread, so the scatter
// is centred: at size 1 it runs from 32 pixels before the position to about 32 after it, on each
// axis.
void trail_mind_box(Frames& frames, Sprite& box) {
    const double s = value(box, kEffectsVariable5);
    const int n = double_to_int(kTrailSpread * s);
    const double y = box.exact_y - 32 * s + random(n);
    const double x = box.exact_x - 32 * s + random(n);
    spawn_on_layer_of(frames, box, x, y,
                      "Animation,Mindbox,Width*," + number_to_string(s) + ",Height*," + number_to_string(s) +
                          ",#Resize,-200,Filter,16537599");
}

// Draws the two strands of the weave as short-lived images placed at right angles to the flight.
// At size 1, angle 0 and phase 90, the first copy sits 64 pixels below the path and the second 64
// above, each then scattered by a few pixels; at phase 0 or 180 both meet on the path.
void weave_mind_box(Frames& frames, Sprite& box) {
    const double s = value(box, kEffectsVariable5);
    trail_mind_box(frames, box);
    // The radius goes through a shared global, so the value left there is that of the last box to
    // weave.
    set_global(frames, kGlobalScratch11, kWeaveRadius * s);
    const double radius = global(frames, kGlobalScratch11);
    const double a = box.get_angle();
    const int m = double_to_int(kCopySpread * s);
    const std::string copy = "Animation,Mindbox,#Angle,500,Width*,0.5,Height*,0.5,#SubOpacity,600,#Resize,-200,"
                             "#Opacity,200,Width*," +
                             number_to_string(s * 2.5) + ",Height*," + number_to_string(s * 2.5);
    // Half a turn apart the sine changes sign, which keeps the two copies on opposite sides of the
    // path at equal distance.
    for (double p : {value(box, kEffectsVariable3), value(box, kEffectsVariable3) - 180}) {
        const double y = box.exact_y + radius * sin_degrees(p) * sin_degrees(a + 90) - 4 * s + random(m);
        const double x = box.exact_x + radius * sin_degrees(p) * cos_degrees(a + 90) - 4 * s + random(m);
        spawn_on_layer_of(frames, box, x, y, copy);
    }
}

// Runs the timers that fly_mind_box has just advanced. Death is compared with Variable6, the box's
// lifetime, which gets no default in update_mind_boxes, so the creator of a box has to supply it.
void pace_mind_box(Frames& frames, Sprite& box) {
    // Taking off one turn instead of setting 0 keeps the part of a degree step that overshot, so
    // the weave stays even.
    if (value(box, kEffectsVariable3) >= 360) add_value(box, kEffectsVariable3, -360);
    if (value(box, kEffectsVariable2) >= kWeaveInterval) {
        // The remainder carries over: a counter at 2.5 goes on from 0.5. At most one weave happens
        // per tick, so a long tick is caught up over the following ones.
        add_value(box, kEffectsVariable2, -kWeaveInterval);
        weave_mind_box(frames, box);
    }
    if (value(box, kEffectsDeath) >= value(box, kEffectsVariable6)) {
        // The burst grows out of the size factor too: a box of size 2 leaves an image with a width
        // and height factor of 7.
        const std::string size = number_to_string(value(box, kEffectsVariable5) * 3.5);
        spawn_on_layer_of(frames, box, box.exact_x, box.exact_y,
                          "Animation,Mindbox,Width*," + size + ",Height*," + size + ",#Resize,-600,#Angle,2400");
        box.destroy();
    }
}

// Moves the box first and paces it last, so the copies, the trail and the final burst are all
// placed around the new position. Speed and weave rate are per second and are scaled by the length
// of the tick.
void fly_mind_box(Frames& frames, Sprite& box) {
    const double a = box.get_angle();
    const double speed = value(box, kEffectsVariable);
    box.set_position(box.exact_x + speed * cos_degrees(a) * frame_delta, box.exact_y + speed * sin_degrees(a) * frame_delta);
    add_value(box, kEffectsVariable2, sixtieths());
    add_value(box, kEffectsVariable3, value(box, kEffectsVariable4) * frame_delta);
    pace_mind_box(frames, box);
}

// The point on the player that sparks start from and that reach is measured to: 48 pixels above
// the player's position, as y grows downwards.
double player_point_y(Frames& frames) { return player_y(frames) - kPlayerPointRaise; }

// One node's pulse: adds charge, then shows a glow on the player and a spark flying from the
// player to the node. Each node takes its own 10 sixtieths off the shared timer, so two nodes in
// reach add 300 charge at once but bring a timer of 10 down to -10, and the next pulse comes later
// in proportion.
void pulse_charge_node(Frames& frames, Sprite& node) {
    Sprite& charge = first_sprite(frames, kOverlay141List);
    add_value(charge, kOverlayCharge, kPulseCharge);
    add_value(charge, kOverlayChargePulse, -kPulseInterval);
    const double px = player_x(frames);
    const double py = player_point_y(frames);
    call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, px, py, kPulseGlow);
    // Node minus player, so the direction points away from the player and towards the node.
    const double dx = double_to_int(node.exact_x) - double_to_int(px);
    const double dy = double_to_int(node.exact_y) - double_to_int(py);
    const double direction = degrees_atan2(dy, dx);
    // The spark lives as long as it needs to cover the gap: a node 300 pixels across and 400 down
    // is 500 away, which gives 37.5 sixtieths.
    const double flight = std::hypot(node.exact_x - px, node.exact_y - py) / kSparkTicksPerPixel;
    call_spawn_effects_all_effects_object272(frames, kFrontLayerName, px, py,
                                             "AnimFrame,122,Width*,0.2,Height*,0.2,#Resize,-60,#MoveSpeed,800,#MoveDir," +
                                                 number_to_string(direction) + ",#Death," + number_to_string(flight));
    call_play_sound_all_effects(frames, kPulseSound, 3.7, px, -7);
}

void pulse_charge_nodes(Frames& frames) {
    // The timer is tested once, before the loop. Nodes after the first still pulse although the
    // first has already taken the timer below the interval.
    if (value(first_sprite(frames, kOverlay141List), kOverlayChargePulse) < kPulseInterval) return;
    each_selected_counted(frames, frames.list(kEffectsList), [&](Sprite& node) { pulse_charge_node(frames, node); });
}

// Plays one hum at the volume age_charge_node has just worked out, capped first so that a node
// near the middle of the view does not drown the rest. The random ratio between about 3 and 5
// keeps repeated hums from sounding alike.
void hum_charge_node(Frames& frames, Sprite& node) {
    if (value(node, kEffectsVariable3) > kLoudestHum) set_value(node, kEffectsVariable3, kLoudestHum);
    const float ratio = static_cast<float>(5000 - random(2000)) / 1000.0f;
    call_play_sound_all_effects(frames, kHumSound, ratio, node.exact_x, value(node, kEffectsVariable3));
}

void age_charge_node(Frames& frames, Sprite& node) {
    // This runs after the reach test in update_charge_nodes, so on its first tick a node is tested
    // with the reach it was created with.
    defaulted(node, kEffectsVariable5, kNodeReach);
    // Variable is the node's remaining time. Once it has run out, the fade and shrink values are
    // written again on every tick.
    if (value(node, kEffectsVariable) <= 0.0) {
        set_value(node, kEffectsSubOpacity, 400);
        set_value(node, kEffectsResize, -600);
    }
    // The hum counter rises to 0 and is then set back by 14, so a node created with 0 hums on its
    // first tick. The volume has to be stored before the call, because hum_charge_node reads it
    // from the node.
    if (value(node, kEffectsVariable2) >= 0.0) {
        const Sprite& view = reference_object(frames);
        const double cx = view.exact_x + global(frames, kGlobalViewWidth) / 2;
        const double cy = view.exact_y + global(frames, kGlobalViewHeight) / 2;
        set_value(node, kEffectsVariable3, -std::hypot(node.exact_x - cx, node.exact_y - cy) / kHumFalloff);
        add_value(node, kEffectsVariable2, -kHumInterval);
        hum_charge_node(frames, node);
    }
}

}  // namespace mind_boxes_cpp

void update_mind_boxes(Frames& frames) {
    using namespace mind_boxes_cpp;
    ObjectList& boxes = frames.list(kEffectsList);
    // Defaults are filled in for the whole selection before any box flies, since the flight and
    // every image it leaves use them.
    each_selected(boxes, [](Sprite& box) {
        defaulted(box, kEffectsVariable, kBoxSpeed);
        defaulted(box, kEffectsVariable5, kBoxSize);
        defaulted(box, kEffectsVariable4, kWeaveRate);
    });
    each_selected_counted(frames, boxes, [&](Sprite& box) { fly_mind_box(frames, box); });
}

// Works in two passes: nodes within reach of a fully charged player share one pulse timer, then
// the selected nodes age and hum. The second pass stands outside the charge test, so nodes run
// down whether or not the player is charged.
void update_charge_nodes(Frames& frames) {
    using namespace mind_boxes_cpp;
    Sprite& charge = first_sprite(frames, kOverlay141List);
    if (value(charge, kOverlayCharge) >= kChargeFull) {
        const double px = player_x(frames);
        const double py = player_point_y(frames);
        narrow(frames, kEffectsList,
               [&](const Sprite& node) {
                   // Each node is measured against its own reach in Variable5, and a player
                   // exactly at that distance counts as reached.
                   return value(node, kEffectsVariable5) >= std::hypot(node.exact_x - px, node.exact_y - py);
               },
               [&] {
                   // Advanced once per tick for the group, not once per node, so the number of
                   // nodes in reach does not speed it up.
                   add_value(charge, kOverlayChargePulse, sixtieths());
                   pulse_charge_nodes(frames);
               });
    }
    each_selected_counted(frames, frames.list(kEffectsList), [&](Sprite& node) {
        add_value(node, kEffectsVariable, -sixtieths());
        add_value(node, kEffectsVariable2, sixtieths());
        age_charge_node(frames, node);
    });
}
