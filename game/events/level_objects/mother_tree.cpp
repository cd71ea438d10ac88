// Set pieces tied to the placed objects (Object162): the gauges that show a
// machine's fill and pass its state on to lamps and parts, the Mother Tree
// (a growing root that carries its anchor and hangs six swaying pieces
// around it), and the goop plants that spring up and sway themselves calm.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "game/definitions/values/object162.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/mechanics/mechanics.h"

namespace mother_tree_cpp {

using namespace level_objects;

// ---------------------------------------------------------------------------
// Machine gauges. A gauge's "movedir" names its machine, its "variable" the
// link of its lamps and parts, and its "variable2" holds the machine's state
// as last copied.

constexpr double kMachineRunning = 1;
constexpr double kMachineDone = 3;    // the last state a gauge copies
// Matches none of the states the relays test for, so a frozen gauge also leaves its lamps and
// parts alone.
constexpr double kGaugeFrozen = 4;    // no more copying and colouring
constexpr double kFillRed = 230;      // green share of the colour at a full machine
constexpr const char* kChestLampAnimation = "Chest Lamp";
constexpr const char* kLampFlash = "AnimFrame,122,Width*,0.2,Height*,0.2,#Resize,2600,#Opacity,110,#SubOpacity,700";
constexpr double kLampFlashRaise = 90;

// Finds the generator whose id equals the gauge's MoveDir and shows its fill as the gauge's height
// and colour. The state it copies into Variable2 is what relay_to_lamps and relay_to_parts read
// later in the same tick. If several generators match, the first one supplies the values.
void follow_machine(Frames& frames, Sprite& gauge) {
    const double machine_id = value(gauge, kEffectsMoveDir);
    narrow(frames, kObject162List,
           [&](const Sprite& s) {
               return is_object162_kind(s, kKindGenerator) && value(s, kObject162Id) == machine_id;
           },
           [&] {
               ObjectList& machines = frames.list(kObject162List);
               // Dereferenced without a test, so this relies on the block running only when a
               // machine has matched.
               const FrameObject& first = *machines.first_selected();
               set_height(gauge, gauge.get_image_height() * 2.0 * value(first, kObject162GeneratorDisplay));
               // Placed after the height is set: a frozen gauge still follows the fill but keeps
               // its colour and state.
               if (value(gauge, kEffectsVariable2) == kGaugeFrozen) return;
               // Red stays at 255 while green rises with the fill: half full gives 115, an orange,
               // and a full machine 230, a yellow.
               const int green = double_to_int(value(first, kObject162GeneratorDisplay) * kFillRed);
               gauge.blend_color.set(255, static_cast<std::uint8_t>(green), 0, gauge.blend_color.a);
               set_value(gauge, kEffectsVariable2, value(first, kObject162GeneratorRunning));
               // Narrows the selected machines to persistent ones with a display of exactly 1. If
               // one is left, pure green replaces the yellow just set, so this has to come after
               // the colouring above.
               const bool complete = keep_if(machines, [](const FrameObject& m) {
                                         return value(m, kObject162GeneratorPersistent) == 1.0 &&
                                                value(m, kObject162GeneratorDisplay) == 1.0;
                                     }) > 0;
               if (complete) gauge.blend_color.set(0, 255, 0, gauge.blend_color.a);
           });
}

// Switches the chest lamps whose bulb value equals the gauge's link. State 1 powers them and a
// negative state cuts the power; other states leave them as they are.
void relay_to_lamps(Frames& frames, const Sprite& gauge) {
    const double state = value(gauge, kEffectsVariable2);
    const double link = value(gauge, kEffectsVariable);
    narrow(frames, kObject162List,
           [&](const Sprite& s) {
               return is_object162_kind(s, kKindChest) && s.is_animation(kChestLampAnimation) &&
                      value(s, kObject162ChestBulbs) == link;
           },
           [&] {
               ObjectList& lamps = frames.list(kObject162List);
               if (state == kMachineRunning) {
                   each_selected(lamps, [](Sprite& lamp) {
                       set_value(lamp, kObject162ChestPowered, 1);
                       lamp.resume_animation();
                   });
                   const FrameObject& first = *lamps.first_selected();
                   // One flash on each tick that the state is 1, above the first matching lamp
                   // only, however many lamps are linked.
                   call_spawn_effects(frames, kFrontLayerName, first.exact_x, first.exact_y - kLampFlashRaise,
                                      kLampFlash);
               }
               if (state < 0) {
                   each_selected(lamps, [](Sprite& lamp) {
                       set_value(lamp, kObject162ChestPowered, 0);
                       lamp.resume_animation();
                   });
               }
           });
}

// Passes the state on to the cycling lights with the gauge's link. States 1 and 3 both set M and Q
// to 1, but only state 1 sets N to 0.1 as well; a negative state clears M and Q.
void relay_to_parts(Frames& frames, Sprite& gauge) {
    const double link = value(gauge, kEffectsVariable);
    // Read once: freezing the gauge leaves the other parts' step unchanged.
    const double state = value(gauge, kEffectsVariable2);
    narrow_each(
        frames, kObject162List,
        [&](const Sprite& s) { return is_object162_kind(s, kKindCyclingLight) && value(s, kObject162ValueH) == link; },
        [&](Sprite& part) {
            if (state == kMachineRunning) {
                set_value(part, kObject162ValueM, 1);
                set_value(part, kObject162ValueQ, 1);
                set_value(part, kObject162ValueN, 0.1);
            } else if (state == kMachineDone) {
                set_value(part, kObject162ValueM, 1);
                set_value(part, kObject162ValueQ, 1);
                // Happens only when a linked part exists. From then on follow_machine stops
                // copying, so a gauge without parts goes on following its machine's state.
                set_value(gauge, kEffectsVariable2, kGaugeFrozen);
            } else if (state < 0) {
                set_value(part, kObject162ValueM, 0);
                set_value(part, kObject162ValueN, 0.1);
                set_value(part, kObject162ValueQ, 0);
            }
        });
}

// ---------------------------------------------------------------------------
// Mother Tree. The root's and each piece's "variable" names the anchor (an
// Object162 by its id), which sways like a goop plant.

constexpr double kRootGrowth = 200;  // pixels of width per second
constexpr double kAnchorOffsetX = 120;
constexpr double kAnchorOffsetY = -70;
constexpr const char* kTreeAnimation = "Mother Tree";
constexpr double kBreathing = 3;      // pixels of size
constexpr double kTopPieceDrop = 70;  // the top pieces hang this far below the anchor
constexpr const char* kLeaf = "AnimFrame,118,#Gravity,";
constexpr const char* kLeafRest = ",#MoveSpeed,-2000,#Opacity,400,#SubOpacity,500";

// What grow_mother_tree does with a new piece: leave it where creation put it, bring it to the
// front of its layer, or move it behind the anchor.
enum class PieceOrder { kCreated, kFront, kBehindAnchor };

// The pieces by frame, from 2: distance from the anchor (times its scale),
// angle offset (for the top pieces, of distance 0, a sideways offset) and
// place in the drawing order.
struct PieceRow {
    double distance;
    double offset;
    PieceOrder order;
};
// Subtracted from a frame number to find its row: frame 6 reads the fifth entry.
constexpr int kFirstPieceFrame = 2;
// The row order must follow the image frames, and the number of rows sets how many pieces a root
// creates. Frames 6 and 7 share one spot and differ in drawing order, so one lies behind the
// anchor and the other does not.
constexpr PieceRow kPieces[] = {
    {0, 32, PieceOrder::kFront},           // 2
    {0, -24, PieceOrder::kFront},          // 3
    {142, -96, PieceOrder::kCreated},      // 4
    {274, -82, PieceOrder::kCreated},      // 5
    {236, -80, PieceOrder::kBehindAnchor},  // 6
    {236, -80, PieceOrder::kCreated},      // 7
};

// Has to agree with the rows of distance 0, which is how hang_piece recognises the same two
// pieces.
bool is_top_piece(double frame) { return frame == 2 || frame == 3; }

// Looks the anchor up by id each time instead of keeping a pointer, so callers must be ready for
// null when no object carries that id.
Sprite* anchor_of(Frames& frames, const Sprite& s) {
    const double id = value(s, kEffectsVariable);
    return first_instance_where(frames, kObject162List, [&](const Sprite& o) { return value(o, kObject162Id) == id; });
}

// One piece, of the frame in global value 0; the top pieces are hidden with
// the root.
void grow_mother_tree(Frames& frames, Sprite* anchor, bool top_hidden) {
    // Counted up before use: update_mother_tree_roots sets the counter to 1, so its six calls get
    // frames 2 to 7. A call without that setup would read outside the table.
    add_global(frames, kGlobalCounter, 1);
    const double frame = global(frames, kGlobalCounter);
    // The position does not matter yet; hang_piece places the piece around its anchor.
    Sprite& piece = spawn_at(frames, create_Effects, 0, 0, kLayerBack);
    set_value(piece, kEffectsType, kMotherTreePieceEffect);
    set_value(piece, kEffectsVariable, anchor != nullptr ? value(*anchor, kObject162Id) : 0.0);
    piece.set_animation(kTreeAnimation);
    piece.force_frame(double_to_int(frame));
    // Holds the piece on its forced frame, which works as a fixed picture here and not as a step
    // of an animation.
    piece.stop_animation();
    // Kept on the piece because hang_piece chooses the breathing and the lag by frame number.
    set_value(piece, kEffectsVariable6, frame);
    const PieceRow& row = kPieces[double_to_int(frame) - kFirstPieceFrame];
    set_value(piece, kEffectsVariable2, row.distance);
    set_value(piece, kEffectsVariable3, row.offset);
    if (row.order == PieceOrder::kFront) piece.move_to_front();
    // Without an anchor there is nothing to go behind, so the piece keeps the place it was created
    // in.
    if (row.order == PieceOrder::kBehindAnchor && anchor != nullptr) piece.move_behind(*anchor);
    if (is_top_piece(frame) && top_hidden) piece.set_visible(false);
}

// Lets one leaf fall from a random point inside the piece's box, then pushes Variable8 below zero
// by at least 20. The next leaf has to wait until that value is back at 0, and the random part
// keeps the pieces from shedding in step.
void drop_leaf(Frames& frames, Sprite& piece) {
    const int gravity = random(200) + 100;
    const int left = piece.get_box_edge(0);
    const int top = piece.get_box_edge(1);
    const double y = top + random(piece.get_box_edge(3) - top);
    const double x = left + random(piece.get_box_edge(2) - left);
    call_spawn_effects(frames, kBackLayerName, x, y, kLeaf + number_to_string(gravity) + kLeafRest);
    add_value(piece, kEffectsVariable8, -(random(80) + 20));
}

// Places, turns and sizes a piece from the anchor's current swing. The outer pieces sit on a
// circle around the anchor and turn with its angle; the two top pieces hang straight below it and
// breathe instead of turning.
void hang_piece(Sprite& piece, const Sprite& anchor) {
    const double scale = value(anchor, kObject162SwingScale);
    const double phase = value(anchor, kObject162SwingPhase);
    const double offset = value(piece, kEffectsVariable3);
    const double frame = value(piece, kEffectsVariable6);
    const double r = value(piece, kEffectsVariable2) * scale;
    const double a = anchor.get_angle() + offset;
    // Frame 4 with scale 1 and an anchor at (500, 600) with angle 0: 142 pixels at -96 degrees is
    // about (-14.8, -141.2), so the piece lands at (485, 459), above the anchor.
    piece.set_position(round_half_up(anchor.exact_x + cos_degrees(a) * r),
                       round_half_up(anchor.exact_y + sin_degrees(a) * r));
    // Distance 0 marks a top piece. The circle position above put it on the anchor itself, so it
    // is placed again with the offset read as pixels; this offset and the drop do not grow with
    // the scale.
    if (value(piece, kEffectsVariable2) == 0.0) {
        piece.set_position(anchor.exact_x + offset, anchor.exact_y + kTopPieceDrop);
        if (frame == 2) {
            set_value(piece, kEffectsVariable4, kBreathing * sin_degrees(phase));
            // The height runs a quarter turn behind the width, so the piece changes shape as it
            // breathes: at phase 90 the width is 3 pixels over and the height unchanged.
            set_value(piece, kEffectsVariable5, kBreathing * sin_degrees(phase - 90));
        } else if (frame == 3) {
            // Width and height are again a quarter turn apart but 45 degrees off the other top
            // piece, so the two do not breathe together.
            set_value(piece, kEffectsVariable4, kBreathing * sin_degrees(phase - 45));
            set_value(piece, kEffectsVariable5, kBreathing * sin_degrees(phase + 45));
        }
    } else {
        const double amplitude = value(anchor, kObject162SwingAmplitude);
        // Trailing the anchor's phase makes the pieces follow its sway. With amplitude 3 and phase
        // 90, frames 4 and 6 stand at about 1.9 degrees and frames 5 and 7 at about 2.6.
        const double lag = frame == 4 || frame == 6 ? 50 : 30;
        piece.set_angle(static_cast<float>(amplitude * sin_degrees(phase - lag)));
    }
    // Variables 4 and 5 are written above only for the top pieces, as pixels added after scaling.
    set_width(piece, piece.get_image_width() * 2 * scale + value(piece, kEffectsVariable4));
    set_height(piece, piece.get_image_height() * 2 * scale + value(piece, kEffectsVariable5));
}

// ---------------------------------------------------------------------------
// Goop plants.

constexpr double kPlantSetUp = 5;  // kObject162Setup once the plant has sprung up
constexpr double kStartPhase = 90;
constexpr double kStartAmplitude = 45;
constexpr double kStartSpeed = 360;
constexpr double kCalmAmplitude = 3;
// From 45 down to 3 degrees takes 5.25 seconds.
constexpr double kAmplitudeLoss = 8;  // degrees per second
constexpr double kCalmSpeed = 120;
// From 360 down to 120 degrees per second takes 3 seconds, so the sway slows to its calm pace
// before it has narrowed fully.
constexpr double kSpeedLoss = 80;  // degrees per second per second
constexpr int kSplashBlobs = 20;
constexpr double kSplashDrop = 60;

// One blob; its numbers are drawn sideways speed first, goop image last.
void spawn_goop_splash(Frames& frames, double x, double y) {
    // Each number is drawn in a statement of its own, because C++ does not fix the order in which
    // calls inside the long string expression would run.
    const int sideways = random(1600) - 800;
    const int rise = -600 - random(1600);
    const int spin = random(200) + 50;
    const int image = random(4) + 1;
    call_spawn_effects_all_object162(frames, kCollisionsLayerName, x, y,
                                     "Animation,Goop " + number_to_string(image) + ",#Resize,-100,#Angle," +
                                         number_to_string(spin) + ",#MoveSpeed,-2000,#Gravity," +
                                         number_to_string(rise) + ",Back,Width*,2.5,Height*,2.5,#MoveDir," +
                                         number_to_string(sideways));
}

// Gives plants below the setup mark their starting swing: widest amplitude, fastest speed and a
// phase of 90, where the sine peaks. Raising the mark in the same step makes this happen once per
// plant.
void spring_up_new_plants(Frames& frames) {
    narrow(frames, kObject162List, [](const Sprite& s) { return value(s, kObject162Setup) < kPlantSetUp; }, [&] {
        ObjectList& plants = frames.list(kObject162List);
        each_selected(plants, [](Sprite& plant) {
            set_value(plant, kObject162Setup, kPlantSetUp);
            set_value(plant, kObject162SwingPhase, kStartPhase);
            set_value(plant, kObject162SwingAmplitude, kStartAmplitude);
            set_value(plant, kObject162PhaseSpeed, kStartSpeed);
        });
        // Plants that spring up in the same tick share one splash of 20 blobs, thrown from below
        // the first of them.
        const FrameObject& first = *plants.first_selected();
        for (int i = 0; i < kSplashBlobs; ++i) spawn_goop_splash(frames, first.exact_x, first.exact_y + kSplashDrop);
    });
}

// Brings one plant towards rest: the scale grows to 1 while amplitude and speed fall to their calm
// values. A plant already at or below a calm value keeps what it has.
void settle_plant(Sprite& plant) {
    if (value(plant, kObject162SwingPhase) >= 360) add_value(plant, kObject162SwingPhase, -360);
    const double scale = value(plant, kObject162SwingScale);
    if (scale < 1) {
        // Growth slows as the scale nears 1, and the small constant part makes it arrive instead
        // of creeping closer for ever. In a tick of one sixtieth, scale 0 gains about 0.036 and
        // scale 0.99 about 0.003; the minimum stops it at 1.
        set_value(plant, kObject162SwingScale,
                  std::min(scale + (1 - scale) * frame_delta * 2 + frame_delta * 0.15, 1.0));
    }
    const double amplitude = value(plant, kObject162SwingAmplitude);
    if (amplitude > kCalmAmplitude) {
        set_value(plant, kObject162SwingAmplitude, std::max(amplitude - kAmplitudeLoss * frame_delta, kCalmAmplitude));
    }
    const double speed = value(plant, kObject162PhaseSpeed);
    if (speed > kCalmSpeed) {
        set_value(plant, kObject162PhaseSpeed, std::max(speed - kSpeedLoss * frame_delta, kCalmSpeed));
    }
}

}  // namespace mother_tree_cpp

// The machine's state must be copied first, so that lamps and parts react in the same tick. The
// parts come last because they may replace the state with the frozen mark.
void update_machine_gauges(Frames& frames, Sprite& gauge) {
    using namespace mother_tree_cpp;
    follow_machine(frames, gauge);
    relay_to_lamps(frames, gauge);
    relay_to_parts(frames, gauge);
}

// Widens the root to twice its image width, carries the anchor along and creates the pieces on the
// first tick. The anchor is moved before the pieces are made, and whether the top is hidden is
// known by then too.
void update_mother_tree_roots(Frames& frames, Sprite& root) {
    using namespace mother_tree_cpp;
    const double full = 2.0 * root.get_image_width();
    if (root.get_scaled_width() < full) {
        // The minimum stops the growth exactly at full width, which also ends this branch; the
        // height then follows from the aspect.
        set_width(root, std::min(root.get_scaled_width() + kRootGrowth * frame_delta, full));
        keep_aspect(root);
    }
    const double id = value(root, kEffectsVariable);
    bool hidden = false;
    // Moves every object with the root's id, and a single one asking for a hidden top is enough.
    each_instance(frames, kObject162List, [&](Sprite& anchor) {
        if (value(anchor, kObject162Id) != id) return;
        anchor.set_position(root.exact_x + kAnchorOffsetX, root.exact_y + kAnchorOffsetY);
        hidden = hidden || value(anchor, kObject162HidesTreeTop) == 1.0;
    });
    if (hidden) root.set_visible(false);
    // Variable2 at 0 marks a root without pieces. The counter is set to 1 because grow_mother_tree
    // counts up before it reads the frame.
    if (value(root, kEffectsVariable2) == 0.0) {
        set_global(frames, kGlobalCounter, 1);
        set_value(root, kEffectsVariable2, 1);
        Sprite* anchor = anchor_of(frames, root);
        for (std::size_t i = 0; i < std::size(kPieces); ++i) grow_mother_tree(frames, anchor, hidden);
    }
}

void update_mother_tree_pieces(Frames& frames, Sprite& piece) {
    using namespace mother_tree_cpp;
    if (value(piece, kEffectsVariable8) >= 0.0) drop_leaf(frames, piece);
    // With no anchor the piece stays where it is, though it can still drop leaves.
    if (Sprite* anchor = anchor_of(frames, piece)) hang_piece(piece, *anchor);
}

// New plants get their starting swing first, so they are settled and scaled in this same tick. The
// image is drawn at twice the swing scale: 0.5 shows it at its own size and a full-grown plant at
// double.
void update_goop_plants(Frames& frames) {
    using namespace mother_tree_cpp;
    spring_up_new_plants(frames);
    each_selected(frames.list(kObject162List), [](Sprite& plant) {
        settle_plant(plant);
        scale_image(plant, 2 * value(plant, kObject162SwingScale), 2 * value(plant, kObject162SwingScale));
    });
}
