// The city boss fight's developer keys: put the creature straight into one
// of its states, move it, or throw the ball. Left Shift switches between
// the two tables (the rig picks the table); each row's reset comes before
// its keys.
#include "game/events/stronghold_city/mother_fight.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace mother_debug_keys_cpp {

constexpr double kNudgeSpeed = 600;
constexpr double kLeapSpeed = 0.5;
constexpr double kLeapHeight = 800;
constexpr double kPoundSpeed = 0.25;
constexpr double kPoundHeight = 1000;

// A key tested pressed in this tick, or held; whether its row resets the
// animation first; what it does then.
struct DebugKey {
    int key;
    bool held;
    bool resets;
    void (*act)(Frames&);
};

void animate(Frames& f, double state) { working(f).set(kMotherAnimation, state); }
void walk(Frames& f, double direction) {
    animate(f, kMotherWalk);
    working(f).set(kMotherAnimVar3, direction);
}

constexpr DebugKey kKeys[] = {
    {'b', true, false, [](Frames& f) { working(f).subtract(kMotherMainX, kNudgeSpeed * frame_delta); }},
    {'n', true, false, [](Frames& f) { working(f).add(kMotherMainX, kNudgeSpeed * frame_delta); }},
    {'o', false, true,
     [](Frames& f) { working(f).insert(kMotherMainY, working(f).number(kMotherGround) - kMotherMainAboveGround); }},
    {'m', false, true, [](Frames& f) { start_mother_hop(working(f), kLeapSpeed, kLeapHeight, player_x(f)); }},
    {'k', false, true, [](Frames& f) { walk(f, 1); }},
    {'j', false, true, [](Frames& f) { animate(f, kMotherCharge); }},
    {'p', false, true, [](Frames& f) { animate(f, kMotherLeap); }},
    {'h', false, true, [](Frames& f) { animate(f, kMotherTailSlam); }},
    {'r', false, false, [](Frames& f) { start_mother_ball_hop(working(f)); }},
};

constexpr DebugKey kShiftKeys[] = {
    {'h', false, true, [](Frames& f) { animate(f, kMotherKnockdown); }},
    {'j', false, true, [](Frames& f) { animate(f, kMotherSummonAttack); }},
    {'p', false, true, [](Frames& f) { animate(f, kMotherHeadShots); }},
    {'m', false, true, [](Frames& f) { start_mother_turn_hop(working(f)); }},
    {'k', false, true, [](Frames& f) { walk(f, -1); }},
    {'b', false, true,
     [](Frames& f) {
         const Store w = working(f);
         call_cityone_mo_step_all_object69(f);
         start_mother_hop(w, kPoundSpeed, kPoundHeight, w.number(kMotherMainX));
         w.insert(kMotherGroundPound, 0);
     }},
};

void run_keys(Frames& frames, std::span<const DebugKey> keys) {
    for (const DebugKey& key : keys) {
        if (!(key.held ? is_key_down(key.key) : is_key_pressed(key.key))) continue;
        if (key.resets) call_cityone_routine_all_object69(frames);
        key.act(frames);
    }
}

}  // namespace mother_debug_keys_cpp

void run_mother_debug_keys(Frames& frames) { mother_debug_keys_cpp::run_keys(frames, mother_debug_keys_cpp::kKeys); }

void run_mother_debug_shift_keys(Frames& frames) {
    mother_debug_keys_cpp::run_keys(frames, mother_debug_keys_cpp::kShiftKeys);
}
