// The Omega sequence's driver, its keys and the building of its machine.
#include "game/definitions/creators.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object70.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/vocabulary/vocabulary.h"

namespace omega_sequence_cpp {

// The machine's centre until the story says otherwise.
constexpr double kStartX = 640;
constexpr double kStartY = 1558;
constexpr double kUpward = -90;
// Every part is greyed to half.
constexpr Color kMachineGrey{127, 127, 127, 255};

// The keys that the story and the chase write, and the boat's, re-stored as
// numbers every tick in this order.
constexpr StoreKey kNumberKeys[] = {
    kOmegaX,   kOmegaY,    kSpinTarget, kSpinAccel, kSpinRate, kMoveTarget, kMoveAccel,
    kMove,     kMoveDir,   kOmegaBoatX,      kOmegaBoatY,     kOmegaBoatA,    kOmegaBoatDir,    kOmegaBoatMove,
};

// The machine's rings as they are built, back to front: each ring's parts
// numbered from 0, the outer ring's frames 4 to 7, the others one frame.
struct RingBuild {
    double ring;
    int parts;
    int frame;
    bool frame_by_index;
};
constexpr RingBuild kOuterRing{kOmegaOuterRing, 4, 4, true};
constexpr RingBuild kRing1{kOmegaRing1, 4, 1, false};
constexpr RingBuild kRing3{kOmegaRing3, 2, 3, false};
constexpr RingBuild kRing2{kOmegaRing2, 4, 2, false};

Sprite& add_machine_part(Frames& frames, const char* animation) {
    const Store w = working(frames);
    Sprite& part = spawn_at(frames, create_object_69, w.number(kOmegaX), w.number(kOmegaY), kLayerSprites);
    tint_with(part, kMachineGrey);
    part.set_animation(animation);
    return part;
}

// One part of a ring, numbered by global 0, which moves on.
void add_ring_part(Frames& frames, const RingBuild& ring) {
    Sprite& part = add_machine_part(frames, "Omega");
    const double index = global(frames, kGlobalCounter);
    part.force_frame(ring.frame + (ring.frame_by_index ? double_to_int(index) : 0));
    set_value(part, kOmegaRing, ring.ring);
    set_value(part, kOmegaPartIndex, index);
    add_global(frames, kGlobalCounter, 1);
    part.move_to_back();
}

void add_ring(Frames& frames, const RingBuild& ring) {
    set_global(frames, kGlobalCounter, 0);
    for (int n = 0; n < ring.parts; ++n) add_ring_part(frames, ring);
}

// Each new part goes to the back, so the first built stays in front: the
// outer ring, the eye, rings 1, 3 and 2.
void build_omega_machine(Frames& frames) {
    add_ring(frames, kOuterRing);
    Sprite& eye = add_machine_part(frames, "Omega Eye");
    set_value(eye, kOmegaRing, kOmegaEye);
    eye.move_to_back();
    add_ring(frames, kRing1);
    add_ring(frames, kRing3);
    add_ring(frames, kRing2);
}

bool is_machine_part(const Sprite& part) { return !is_omega_boat(part); }

// A loose part runs alone, as the only part selected.
void update_each_loose_part(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    narrow_each_counted(
        frames, kPartList, [](const Sprite& part) { return is_machine_part(part) && value(part, kOmegaLoose) == 1; },
        [&](Sprite& loose) {
            SelectionScope alone(frames.selection_stack, parts);
            keep_if(parts, [&](const FrameObject& part) { return &part == &loose; });
            update_loose_omega_part(frames);
        });
}

}  // namespace omega_sequence_cpp

void make_omega_controller(Frames& frames) {
    using namespace omega_sequence_cpp;
    Store w = working(frames);
    w.insert(kOmegaX, kStartX);
    w.insert(kOmegaY, kStartY);
    build_omega_machine(frames);
    w.insert_text(kButts, "lots");
    for (StoreKey k : {kSpinTarget, kSpinRate, kSpinAccel, kMoveTarget, kMove, kMoveAccel}) w.insert(k, 0);
    w.insert(kMoveDir, kUpward);
    for (StoreKey k : {kSection, kBehave, kBehave2}) w.insert(k, 0);
}

void normalise_omega_keys(Frames& frames) {
    using namespace omega_sequence_cpp;
    Store w = working(frames);
    for (StoreKey k : kNumberKeys) w.set(k, w.number(k));
}

void run_omega_sequence(Frames& frames) {
    using namespace omega_sequence_cpp;
    Store w = working(frames);
    if (w.has(kMakeController)) {
        w.remove(kMakeController);
        make_omega_controller(frames);
    }
    normalise_omega_keys(frames);
    update_omega_spin(frames);
    update_omega_travel(frames);
    if (in_range(w.number(kSection), 1, 2)) {
        narrow(frames, kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockPoundFloor),
               [&] { run_omega_shaft_chase(frames); });
    }
    each_instance(frames, kFlyerList, [](Sprite& flyer) { set_value(flyer, kFlyerVariant, 0); });
    if (w.number(kSection) == 3) run_omega_tunnel_chase(frames);
    if (w.number(kSection) >= 3) run_omega_late_sections(frames);
    if (w.number(kSection) == 5) run_omega_boat_fight(frames);
    narrow(frames, kPartList, is_omega_boat, [&] { update_boat(frames); });
    if (w.number(kSection) == 6) run_omega_ending(frames);
    narrow(frames, kPartList, is_machine_part, [&] { update_omega_parts(frames); });
    update_each_loose_part(frames);
}
