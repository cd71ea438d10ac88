// The forest's routines that its set pieces call: the generic keys reset,
// the carver's parts and arm tips placed, and the seeker's catch.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/routine_parameters.h"

namespace area_routines_cpp {

using F = LevelFlag;

// The groups that enclose each routine, outermost first; every routine also
// needs "sh_shockwood" at 1.
bool open(Frames& frames, LevelFlag set_piece) {
    return flags_open(frames, {F::kLevelGroups, F::kGameplay, set_piece}) && working(frames).number(kShockwood) == 1.0;
}

// The keys each set piece gives a meaning of its own while it runs.
constexpr StoreKey kBehaviourKeys[] = {kBehave, kBehave2, kBehave3, kBehave4, kSpeedKey, kAdd, kSpeedTo, kMoveTo};

// A hand's step along its swing.
void reach_along_swing(Sprite& hand) {
    // Swing and heading are both in degrees and add up, so the swing turns with the body: at
    // heading 0 and swing 90 the hand moves by its full reach in y and not in x.
    const double angle = value(hand, kCarverHandSwing) + value(hand, kCarverPartHeading);
    // This adds to the place, so the place must be set anew before each step or the offsets would
    // pile up.
    add_value(hand, kCarverPartPlaceX, value(hand, kCarverHandReach) * cos_degrees(angle));
    add_value(hand, kCarverPartPlaceY, value(hand, kCarverHandReach) * sin_degrees(angle));
}

// Parameter 1 picks the kind, 2 and 3 give the place and 4 the heading, so parts of one kind all
// get the same values.
void place_carver_part(Frames& frames) {
    const RoutineParameters& p = frames.params;
    narrow_each(frames, kPartList, value_equals(kCarverPartKind, p.number(1)), [&](Sprite& part) {
        set_value(part, kCarverPartPlaceX, p.number(2));
        set_value(part, kCarverPartPlaceY, p.number(3));
        set_value(part, kCarverPartHeading, p.number(4));
    });
    if (p.number(1) != kCarverHand) return;
    const Store w = working(frames);
    narrow_each(frames, kPartList, value_equals(kCarverPartKind, kCarverHand), [&](Sprite& hand) {
        // The two tests exclude each other, so a hand steps at most once per call. With behave at
        // 0, or above 0 at no speed, it stays on the point just set.
        if (w.number(kSpeedKey) != 0 && w.number(kBehave) > 0) reach_along_swing(hand);
        if (w.number(kBehave) < 0) reach_along_swing(hand);
    });
}

// The inputs come through globals, which the caller must fill first: the kind in the counter, then
// x, y and angle in scratch 3, 7 and 11.
void place_carver_arm_tip(Frames& frames) {
    const double kind = global(frames, kGlobalCounter);
    narrow_each(
        frames, kPartList,
        [&](const Sprite& part) { return part.get_frame() == kCarverArmTipFrame && value(part, kCarverPartKind) == kind; },
        [&](Sprite& tip) {
            tip.set_position(global(frames, kGlobalScratch3), global(frames, kGlobalScratch7));
            tip.set_angle(static_cast<float>(global(frames, kGlobalScratch11) + 90));
        });
}

// Control goes back to the character the seeker noticed, which the player
// controller now stands on.
void return_to_noticed(Frames& frames) {
    Sprite& controller = player_controller(frames);
    const double character = value(controller, kMotherCharacter);
    if (working(frames).number(kWhoNoised) == character) return;
    // Characters are 0 and 1, so 1 - character names the other one.
    call_respawn_player_all_npc(frames, 1 - character);
    // The character is read afresh, since the call above may have changed it.
    const Sprite& now = value(controller, kMotherCharacter) == 0 ? player_sprite(frames) : first_sprite(frames, kMinaList);
    set_value(controller, kMotherX, now.exact_x);
    set_value(controller, kMotherY, now.exact_y);
}

void stealth_catch(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBehave) < 0) return;
    if (first_instance_where(frames, kNpcList, value_equals(kNpcType, kStealthSeeker)) == nullptr) return;
    return_to_noticed(frames);
    Sprite& controller = player_controller(frames);
    // This must follow return_to_noticed, which may just have rewritten the stored x and y.
    controller.set_position(round_half_up(value(controller, kMotherX)), round_half_up(value(controller, kMotherY)));
    call_shockwood_behave_step_all_npc(frames);
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    w.set(kNoHide, 600);
    // Set after the reset and freeze calls, so the grab state stands whatever they leave.
    set_value(controller, kMotherMove1, kStateGrab);
}

}  // namespace area_routines_cpp

// Zeroing behave leaves run_carver_circle_phase with no behaviour to run, and zeroing the add key
// makes the next one take its starting branch. A value needed afterwards must be saved first, as
// end_charge does with the speed.
void run_reset_shockwood_behaviour(Frames& frames) {
    using namespace area_routines_cpp;
    if (!open(frames, F::kCarverFight)) return;
    Store w = working(frames);
    for (StoreKey k : kBehaviourKeys) w.set(k, 0);
}

void run_place_carver_part(Frames& frames) {
    using namespace area_routines_cpp;
    if (open(frames, F::kCarverFight)) place_carver_part(frames);
}

void run_place_carver_arm_tip(Frames& frames) {
    using namespace area_routines_cpp;
    if (open(frames, F::kCarverFight)) place_carver_arm_tip(frames);
}

void run_stealth_catch(Frames& frames) {
    using namespace area_routines_cpp;
    if (open(frames, F::kStealth)) stealth_catch(frames);
}
