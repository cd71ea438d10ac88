// The desert soldiers' room (18): the soldiers and the lift, the room's two
// story steps, and the box-lift puzzle that the carrier soldier plays with
// the player: the lift's floors, the carrier's phases, the deliveries, the
// commentator's remarks, and the two endings (state 5 the collapse, state
// 6 the success).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"
#include "runtime/text.h"

namespace desert_soldiers_cpp {

using namespace room_tests;
using namespace story_steps;

// The actors.
constexpr double kCarrier = 1;
constexpr double kCommentator = 2;
constexpr double kThirdSoldier = 3;
constexpr double kFriendlySoldier = 401;

// The room's objects, by their Effects type.
constexpr double kLiftEffect = -989;
constexpr double kBoxEffect = -988;
constexpr double kDarkeningEffect = -966;

// The lift: its home, its floors 192 pixels apart, its speed, and its block.
constexpr double kLiftX = 1536;
// Floor 0 is at y 576, floor 1 at 384 and floor 2 at 192, since y falls as the lift goes up.
constexpr double kLiftBottomY = 576;
constexpr double kFloorHeight = 192;
constexpr double kTopFloor = 2;
constexpr int kLiftFrame = 48;
// At this speed one floor of 192 pixels takes about 0.19 seconds.
constexpr double kLiftSpeed = 1000;  // pixels per second
constexpr int kLiftBlockWidth = 192;
constexpr double kStandOnLift = 64;
constexpr double kArrivalSound = 23;
constexpr double kArrivalShake = 8;
constexpr double kSinkWait = 50;   // the sink timer after an arrival from above; shaking from here
constexpr double kSinkDrop = 100;  // one floor down
// Lies 4 pixels left of the lift's home at 1536, so the random offset added to it swings the lift
// about its home.
constexpr double kShakeLeft = 1532;
constexpr const char* kNutTurned = "3,roadblock";

// Puzzle states (reference value 26).
constexpr double kWalkToLift = 1;
constexpr double kLifting = 2;
constexpr double kCarrying = 3;
constexpr double kDropping = 4;
// Also serves as the upper bound of play: tests for a state below this one let the lift move, and
// both endings lie at or above it.
constexpr double kCollapse = 5;
constexpr double kSuccess = 6;
constexpr double kPhaseTicks = 40;

// The carrier's way between the lift and the drop point.
constexpr double kCarrierSpeed = 50;
// From here to kDropX the carrier covers 126 pixels. At the base 50 pixels a second that is about
// 2.5 seconds, and with the full speed bonus of 90 about 0.9.
constexpr double kPickUpX = 1570;
constexpr double kWarnX = 1600;
constexpr double kDropX = 1696;
constexpr double kBoxDx = -16;
constexpr double kBoxDy = -104;
constexpr int kBoxFrameBase = 48;
constexpr double kFlashDx = 24;
constexpr double kFlashDy = -48;

// The commentator's remarks ("des2") and their lines.
constexpr double kRemarkWrong = 1;
constexpr double kRemarkWarning = 2;
constexpr double kRemarkWarnedRight = 3;
constexpr double kRemarkWarnedTop = 5;
constexpr double kRemarkFaster = 6;
constexpr double kRemarkFastest = 7;
// One remark with its text line. dx is taken off the middle of the view to centre the bubble, so a
// longer line needs a larger one. A timeout of 0 leaves the remark standing until another one or a
// state change replaces it.
struct RemarkRow {
    double remark;
    double line;
    double dx;
    double timeout;  // 0: none
};
constexpr RemarkRow kRemarks[] = {
    {kRemarkWrong, 291, 192, 50},      {kRemarkWarnedRight, 294, 92, 40}, {kRemarkWarnedTop, 296, 92, 40},
    {kRemarkWarning, 292, 192, 0},     {kRemarkFaster, 293, 162, 0},      {kRemarkFastest, 298, 132, 0},
};
constexpr double kRemarkY = 420;
constexpr double kWarningSound = 51;

// The soldiers' places on entry, before and after the puzzle.
struct SoldierPlace {
    // The soldier sprite and the actor that goes with it have separate x values, because the
    // carrier's two differ after the puzzle: 1634 for the actor, 1664 for the soldier.
    double id;
    double actor_x;
    double soldier_x;
    bool posed;      // forced to frame 3 and resumed
    double direction;  // 0: left as made
};
constexpr double kSoldierY = 640;
constexpr SoldierPlace kBeforePuzzle[] = {
    {kCarrier, 512, 512, false, 0}, {kCommentator, 640, 640, true, -1}, {kThirdSoldier, 1152, 1152, false, -1}};
constexpr SoldierPlace kAfterPuzzle[] = {
    {kCarrier, 1634, 1664, false, 0}, {kCommentator, 1490, 1490, true, 0}, {kThirdSoldier, 1152, 1152, false, 0}};
struct Talk {
    double x;
    const char* line;
};
// The x values repeat the actors' places in kAfterPuzzle, so the talk points lie on the soldiers.
// Change both tables together.
constexpr Talk kSoldierTalks[] = {{1634, "5,306,-200,-210,Soldier 1,1"},
                                  {1490, "5,307,-200,-210,Soldier 2,2"},
                                  {1152, "5,305,-200,-210,Soldier 3,3"}};

// The room's story steps.
constexpr double kSoldiersMet = 24;
constexpr double kPuzzleReached = 25;
constexpr double kPuzzleSolved = 26;
constexpr double kSoldiersGone = 28;
constexpr double kGreyScenePastX = 128;
constexpr double kGreySceneWalkTo = 140;
constexpr double kPuzzleX = 712;
constexpr double kPuzzleWalkTo = 740;
constexpr double kPuzzleObjective = 1730;
constexpr double kFriendX = 1504;
constexpr double kFriendScenePastX = 1170;
constexpr double kFriendSceneWalkTo = 1344;

// The endings.
constexpr double kCollapseEnd = 180;
constexpr double kDarkeningFrom = 50;
constexpr double kDarkeningRun = 55;
constexpr double kResetFrom = 220;
constexpr double kResetAt = 225;
constexpr double kExplosionEvery = 5;
constexpr int kOverlayFrame = 23;
constexpr double kSuccessTextFrom = 150;
constexpr double kSuccessTextAt = 155;
constexpr double kSuccessEnd = 300;
constexpr const char* kSuccessText = "{life015}{pace0.50}SUCCESS!";
constexpr double kUntypedBubble = -999;

// The puzzle's state, its clock in ticks and the collapse's explosion
// counter live in the reference object's scene timers.
double state(Frames& frames) { return value(reference_object(frames), kReferenceSceneTimer1); }
// Restarts the clock with every state, so phase lengths count from the start of the phase. The
// endings find their first tick by this zero, so writing the timer without going through here
// would skip their opening.
void set_state(Frames& frames, double s) {
    set_value(reference_object(frames), kReferenceSceneTimer1, s);
    set_value(reference_object(frames), kReferenceSceneTimer2, 0);
}
double clock(Frames& frames) { return value(reference_object(frames), kReferenceSceneTimer2); }
void advance_clock(Frames& frames) { add_value(reference_object(frames), kReferenceSceneTimer2, sixtieths()); }

// Returns a snapshot of pointers. Sprites spawned later are missing from it until it is taken
// again, and pointers to destroyed sprites must not be used. Callers can destroy the sprites while
// walking the result, because the live list is not being walked.
std::vector<Sprite*> effects_of(Frames& frames, double type) {
    std::vector<Sprite*> out;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == type) out.push_back(&e);
    });
    return out;
}

std::vector<Sprite*> actors_of(Frames& frames, double id) {
    std::vector<Sprite*> out;
    each_actor(frames, id, [&](Sprite& a) { out.push_back(&a); });
    return out;
}

// The i-th of a pairing, counting round the other side.
Sprite& nth(const std::vector<Sprite*>& objects, std::size_t i) { return *objects[i % objects.size()]; }

// This is the floor the lift is heading for, which may differ from where it is now. The gap
// between this and the sprite's y is what makes update_box_lift move it.
double floor_of(const Sprite& lift) { return value(lift, kEffectsVariable); }
double floor_y(const Sprite& lift) { return kLiftBottomY - kFloorHeight * floor_of(lift); }

// ---------------------------------------------------------------------------
// The lift.

void arrival_sound(Frames& frames, const Sprite& lift) {
    call_play_sound_all_effects_demo(frames, kArrivalSound, 2, lift.get_x() + 48, 0);
    set_value(camera(frames), kScrollShake, kArrivalShake);
}

// Sorts the rising lifts before changing them. One at or past its floor snaps onto it; one sent
// above floor 2 is put at the top straight away, with its target cut back to 2, so an extra turn
// of the nut at the top cannot push it out of range.
void stop_box_lift_rising(Frames& frames, const std::vector<Sprite*>& rising) {
    std::vector<Sprite*> arrived;
    std::vector<Sprite*> over_the_top;
    for (Sprite* lift : rising) {
        if (floor_of(*lift) <= kTopFloor && lift->get_y() <= floor_y(*lift)) arrived.push_back(lift);
        if (floor_of(*lift) > kTopFloor) over_the_top.push_back(lift);
    }
    for (Sprite* lift : arrived) lift->set_y(floor_y(*lift));
    for (Sprite* lift : over_the_top) {
        lift->set_y(kLiftBottomY - kFloorHeight * kTopFloor);
        set_value(*lift, kEffectsVariable, kTopFloor);
    }
    for (const std::vector<Sprite*>* group : {&arrived, &over_the_top}) {
        if (group->empty()) continue;
        arrival_sound(frames, *group->front());
        // The timer starts at 1 and not 0, because update_box_lift advances just those timers that
        // are above 0. From here to 100 at the base rate of 60 a second, the lift stays for about
        // 1.65 seconds.
        for (Sprite* lift : *group) set_value(*lift, kEffectsVariable2, 1);
        progress(frames).set(kLiftFloor, floor_of(*group->front()));
    }
}

// The counterpart for the way down. An arriving lift starts its timer at 50, half way, so it stays
// on a middle floor for about 0.83 seconds at the base rate before sinking again. On floor 0 the
// timer does not run.
void stop_box_lift_sinking(Frames& frames, const std::vector<Sprite*>& sinking) {
    std::vector<Sprite*> arrived;
    for (Sprite* lift : sinking) {
        if (lift->get_y() >= floor_y(*lift)) arrived.push_back(lift);
    }
    if (arrived.empty()) return;
    for (Sprite* lift : arrived) lift->set_y(floor_y(*lift));
    arrival_sound(frames, *arrived.front());
    for (Sprite* lift : arrived) set_value(*lift, kEffectsVariable2, kSinkWait);
    progress(frames).set(kLiftFloor, floor_of(*arrived.front()));
}

// Past 50 the lift shakes, and at 100 its target drops by one floor. The sprite does not move down
// here: the next tick finds it above its target, sinks it, and clears the timer, so one full timer
// costs one floor.
void shake_and_sink_box_lift(const std::vector<Sprite*>& waiting) {
    for (Sprite* lift : waiting) {
        if (value(*lift, kEffectsVariable2) > kSinkWait) lift->set_x(kShakeLeft + random(9));
        if (value(*lift, kEffectsVariable2) >= kSinkDrop) add_value(*lift, kEffectsVariable, -1);
    }
}

// Gives timer units per second. Without the global's share, a speed bonus of 45 makes 60 + 22.5 =
// 82.5, and a bonus of 90 makes 105, so the lift sinks sooner as the puzzle goes on.
double sink_rate(Frames& frames) {
    const double fast = global(frames, kGlobal47);
    const float bonus = static_cast<float>(progress(frames).number(kSpeedBonus)) * 0.5f;
    return 60 + fast * 60 + static_cast<double>(bonus);
}

// Pixels per second for both directions of the carrier's walk. Without the global's share it goes
// from 50 to 95 and then 140 as the bonus rises to 45 and 90.
double carrier_speed(Frames& frames) {
    return progress(frames).number(kSpeedBonus) + kCarrierSpeed + global(frames, kGlobal47) * 30;
}

// The current box's number: token "desertpuzzle2" of the box list.
int current_box(Frames& frames) {
    Store p = progress(frames);
    return string_to_int(get_token_default(p.text(kBoxList), double_to_int(p.number(kBoxIndex))));
}

// Compares the target floor, so a lift still sinking towards the floor already counts. An empty
// list gives false.
bool some_lift_at(const std::vector<Sprite*>& lifts, double floor) {
    return std::any_of(lifts.begin(), lifts.end(), [&](const Sprite* l) { return floor_of(*l) == floor; });
}

// ---------------------------------------------------------------------------
// Deliveries.

Sprite& delivery_effect(Frames& frames, const Sprite& carrier) {
    return spawn_at(frames, create_Effects, carrier.get_x() + kFlashDx, carrier.get_y() + kFlashDy, kLayerFront);
}

// Multiplies the present size, so calling it twice compounds: two calls with 0.5 leave a quarter
// of the width and height.
void scale_by(Sprite& s, double factor) {
    set_width(s, factor * s.get_scaled_width());
    set_height(s, factor * s.get_scaled_height());
}

void delivery_flash(Frames& frames, const Sprite& carrier, const Color& colour) {
    Sprite& flash = delivery_effect(frames, carrier);
    flash.force_frame(52);
    set_value(flash, kEffectsResize, 900);
    set_value(flash, kEffectsSubOpacity, 600);
    scale_by(flash, 0.5);
    tint_with(flash, colour);
}

void spawn_delivery_spark(Frames& frames, const Sprite& carrier) {
    Sprite& spark = delivery_effect(frames, carrier);
    spark.force_frame(8);
    set_value(spark, kEffectsResize, -550);
    set_value(spark, kEffectsMoveSpeed, 300 + random(301));
    set_value(spark, kEffectsMoveDir, random(360));
    set_value(spark, kEffectsAngle, 800);
    scale_by(spark, 0.5);
}

void spawn_red_puff(Frames& frames, const Sprite& carrier) {
    Sprite& puff = delivery_effect(frames, carrier);
    puff.set_animation("Red puff");
    set_value(puff, kEffectsMoveSpeed, 300 + random(301));
    set_value(puff, kEffectsMoveDir, random(360));
    scale_by(puff, 2);
}

// The zeroed timer is the signal for update_puzzle_remarks to close the old bubbles and show the
// new line. Passing 0 as the remark ends the current one without showing anything.
void remark(Frames& frames, double which) {
    Store p = progress(frames);
    p.set(kRemarkTimer, 0);
    p.set(kRemark, which);
}

// Runs after a right delivery and raises the difficulty by the box index. The speed stage has
// three conditions: missing, 0 from index 3 with a bonus of 45, and 1 from index 7 with a bonus of
// 90. Testing the stage keeps each rise to one time.
void reward_box_delivery(Frames& frames, const Sprite& carrier) {
    Store p = progress(frames);
    // Set first, so a speed remark from the same delivery takes its place.
    if (p.number(kRemark) == kRemarkWarning) remark(frames, kRemarkWarnedRight);
    for (int i = 0; i < 5; ++i) spawn_delivery_spark(frames, carrier);
    if (p.number(kBoxIndex) >= 7 && p.number(kSpeedStage) == 0.0) {
        p.set(kSpeedStage, 1);
        remark(frames, kRemarkFastest);
        p.set(kSpeedBonus, 90);
    }
    if (p.number(kBoxIndex) >= 3 && !p.has(kSpeedStage)) {
        p.insert(kSpeedStage, 0);
        remark(frames, kRemarkFaster);
        p.set(kSpeedBonus, 45);
    }
    if (p.number(kBoxIndex) >= 12) {
        p.insert(kSpeedStage, 0);
        remark(frames, kRemarkFaster);
        p.set(kSpeedBonus, 45);
        // Leaves the playing states, so update_box_lift stops moving the carrier and run_room
        // starts the success ending in this same tick.
        set_state(frames, kSuccess);
    }
}

// Runs after a wrong delivery. Without a standing warning it costs a box and brings a remark. With
// one, a lift at the top floor gets off with a remark, while a lift on any other floor brings the
// collapse. It needs the lift's floor in the global counter, which check_box_delivery puts there.
void punish_box_delivery(Frames& frames, const Sprite& carrier) {
    Store p = progress(frames);
    for (int i = 0; i < 5; ++i) spawn_red_puff(frames, carrier);
    // reset_box_puzzle leaves this key in place, so one wrong delivery still counts after a
    // restart. run_room reads it to leave out the friendly soldier's scene.
    p.insert(kFlawedBoxPuzzle, 0);
    // Fires just when no remark is standing, so it cannot overwrite the warning that the two tests
    // below depend on.
    if (p.number(kRemark) == 0.0) remark(frames, kRemarkWrong);
    const bool at_top = global(frames, kGlobalCounter) == kTopFloor;
    if (at_top && p.number(kRemark) == kRemarkWarning) remark(frames, kRemarkWarnedTop);
    if (!at_top && p.number(kRemark) == kRemarkWarning) {
        remark(frames, 0);
        set_state(frames, kCollapse);
    }
}

// A box numbered n belongs on floor n - 1.
void check_box_delivery(Frames& frames, const Sprite& carrier) {
    Store p = progress(frames);
    // kLiftFloor was measured from the lift's position earlier in the same tick. Box 3, for
    // example, needs it to be 2, the top floor.
    if (p.number(kLiftFloor) + 1 == current_box(frames)) {
        p.add(kBoxScore, 1);
        call_play_sound_all_effects_demo(frames, 30, 2, 0, 0);
        call_play_sound_all_effects_demo(frames, 5, 0.8, 0, -4);
        delivery_flash(frames, carrier, Color{87, 201, 255, 255});
        reward_box_delivery(frames, carrier);
        return;
    }
    set_global(frames, kGlobalCounter, p.number(kLiftFloor));
    p.subtract(kBoxScore, 1);
    // pick_up_box adds 1 before it reads the list, so taking 1 off here makes the carrier bring
    // the same box again.
    p.subtract(kBoxIndex, 1);
    call_play_sound_all_effects_demo(frames, 38, 1, 0, 0);
    call_play_sound_all_effects_demo(frames, 5, 0.5, 0, -4);
    delivery_flash(frames, carrier, Color{255, 0, 0, 255});
    set_value(camera(frames), kScrollShake, 15);
    punish_box_delivery(frames, carrier);
}

// The wrong-floor warning: box 2 still at the bottom, or box 1 one floor up.
void note_box_lift_mismatch(Frames& frames, const std::vector<Sprite*>& lifts) {
    // Looks at the lift's target floor, and the remark it sets is more than text: a wrong drop
    // while it stands can end in the collapse.
    const int box = current_box(frames);
    if ((some_lift_at(lifts, 0) && box == 2) || (some_lift_at(lifts, 1) && box == 1)) {
        remark(frames, kRemarkWarning);
    }
}

// A direction of 0 leaves the actor facing as it was.
void animate(Sprite& actor, const char* animation, double direction) {
    if (direction != 0) set_value(actor, kDemoDirection, direction);
    set_value(actor, kDemoNextAnim, 0);
    set_string(actor, kDemoStrAnimation, animation);
}

bool plays(const Sprite& actor, const char* animation) { return string(actor, kDemoStrAnimation) == animation; }

// Brings the carrier left to the pick-up point. If the lift is up he stands there in the default
// pose, and when its target is floor 0 he lifts the next box. Several carriers share one state
// change.
void walk_carrier_to_lift(Frames& frames, const std::vector<Sprite*>& carriers, const std::vector<Sprite*>& lifts) {
    const double step = carrier_speed(frames) * frame_delta;
    for (Sprite* c : carriers) {
        // Movement hangs on the walking animation, so a carrier waiting in the default pose stays
        // where he is.
        if (plays(*c, "Walk")) c->set_x(c->exact_x - step);
    }
    if (std::any_of(lifts.begin(), lifts.end(), [](const Sprite* l) { return floor_of(*l) > 0; })) {
        for (Sprite* c : carriers) {
            if (c->get_x() > kPickUpX || !plays(*c, "Walk")) continue;
            c->set_x(kPickUpX);
            animate(*c, "Default", 0);
        }
    }
    if (!some_lift_at(lifts, 0)) return;
    bool picked_up = false;
    for (Sprite* c : carriers) {
        // A waiting carrier stands exactly on the pick-up point, so this test must let the equal
        // value through or he would never lift.
        if (c->get_x() > kPickUpX) continue;
        c->set_x(kPickUpX);
        animate(*c, "Lift", 0);
        picked_up = true;
    }
    if (!picked_up) return;
    set_state(frames, kLifting);
    call_play_sound_all_effects_demo(frames, 11, 0.8, 0, -4);
}

// Ends the lifting phase. All carriers share the one box index, so it moves on by one however many
// there are.
void pick_up_box(Frames& frames, const std::vector<Sprite*>& carriers) {
    for (Sprite* c : carriers) animate(*c, "Carry Box", 1);
    set_state(frames, kCarrying);
    // Spawned out of the way at x -200; run_room sets it on the carrier later in the same tick.
    Sprite& box = spawn_at(frames, create_Effects, -200, kLiftBottomY, kLayerSprites);
    set_value(box, kEffectsType, kBoxEffect);
    // Must come before current_box is read, or the box would show the previous number. A box
    // numbered 3 gets frame 51.
    progress(frames).add(kBoxIndex, 1);
    box.force_frame(kBoxFrameBase + current_box(frames));
}

void carry_box_to_drop_point(Frames& frames, const std::vector<Sprite*>& carriers, const std::vector<Sprite*>& lifts) {
    for (Sprite* c : carriers) {
        // Checked on each tick from x 1600 until the warning stands, so a lift that comes to the
        // wrong floor while the carrier is on his way still sets it off.
        if (c->get_x() >= kWarnX && progress(frames).number(kRemark) != kRemarkWarning) {
            note_box_lift_mismatch(frames, lifts);
        }
    }
    for (Sprite* c : carriers) {
        if (c->get_x() < kDropX) continue;
        // Snapping to exactly this x also makes remove_dropped_box take the box away later in the
        // tick.
        c->set_x(kDropX);
        animate(*c, "Drop", 0);
        // Must come before the delivery is checked: the check may set the collapse or success
        // state, which this call would otherwise overwrite.
        set_state(frames, kDropping);
        check_box_delivery(frames, *c);
    }
}

// One tick of the cycle walk, lift, carry, drop. The state is read again before each phase, so a
// box picked up now is already carried one step in this tick. The clock restarted by set_state
// keeps the timed phases from being passed straight through.
void update_carrier_soldier(Frames& frames, const std::vector<Sprite*>& lifts) {
    const std::vector<Sprite*> carriers = actors_of(frames, kCarrier);
    if (state(frames) == kWalkToLift) walk_carrier_to_lift(frames, carriers, lifts);
    if (state(frames) == kLifting && clock(frames) >= kPhaseTicks) pick_up_box(frames, carriers);
    if (state(frames) == kCarrying) {
        const double step = carrier_speed(frames) * frame_delta;
        for (Sprite* c : carriers) c->set_x(c->exact_x + step);
        carry_box_to_drop_point(frames, carriers, lifts);
    }
    if (state(frames) == kDropping && clock(frames) >= kPhaseTicks) {
        for (Sprite* c : carriers) animate(*c, "Walk", -1);
        set_state(frames, kWalkToLift);
    }
}

// A line of the commentator, centred by its offset under the view.
void show_line(Frames& frames, double line, double dx) {
    const Sprite& reference = reference_object(frames);
    const float half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) / 2.0f;
    // With a play width of 1280 and a dx of 192, the bubble stands 640 - 192 = 448 pixels right of
    // the reference object.
    Sprite& bubble = spawn_at(frames, create_object_88, reference.get_x() + static_cast<double>(half_view) - dx,
                              reference.get_y() + kRemarkY, kLayerHud);
    set_value(bubble, kTextLineId, line);
}

void update_puzzle_remarks(Frames& frames) {
    Store p = progress(frames);
    // Old bubbles go before the loop shows the new line; the other way round, the new bubble would
    // be closed as well.
    if (p.number(kRemark) > 0 && p.number(kRemarkTimer) == 0.0) close_all_bubbles(frames);
    for (const RemarkRow& row : kRemarks) {
        if (p.number(kRemark) != row.remark) continue;
        if (p.number(kRemarkTimer) == 0.0) {
            show_line(frames, row.line, row.dx);
            if (row.remark == kRemarkWarning) call_play_sound_all_effects_demo(frames, kWarningSound, 1, 0, -2);
        }
        if (row.timeout > 0 && p.number(kRemarkTimer) >= row.timeout) {
            // Ends the remark so that the next wrong delivery can raise one again. With the remark
            // at 0 the later rows no longer match.
            remark(frames, 0);
            if (row.remark == kRemarkWrong) {
                each_actor(frames, kCommentator, [](Sprite& commentator) {
                    set_string(commentator, kDemoStrAnimation, "Default");
                    set_value(commentator, kDemoAnimStart, 0);
                    set_value(commentator, kDemoNextAnim, 2);
                });
            }
        }
    }
    // Moves the timer off 0, which is what keeps the line and the warning sound from being
    // repeated on the next tick.
    if (p.number(kRemark) > 0) p.add(kRemarkTimer, sixtieths());
}

// Run every unpaused tick with the room's lifts.
void update_box_lift(Frames& frames, const std::vector<Sprite*>& lifts) {
    // The list must not be empty, since its first lift is used and pairings divide by its size;
    // run_room checks this before the call. The order is nut, rising, sinking, waiting, then the
    // measured floor, and last the carrier and the remarks, which rely on that floor.
    Sprite& interact = player_sprite(frames);
    if (string(interact, kRobinStrInteract) == kNutTurned && state(frames) < kCollapse) {
        for (Sprite* lift : lifts) {
            add_value(*lift, kEffectsVariable, 1);
            set_value(*lift, kEffectsVariable2, 0);
        }
        // Clearing the message makes one turn of the nut count as one floor; left in place, it
        // would raise the target on every tick.
        set_string(interact, kRobinStrInteract, "");
    }
    const double travel = frame_delta * kLiftSpeed;
    if (state(frames) < kCollapse) {
        std::vector<Sprite*> rising;
        for (Sprite* lift : lifts) {
            if (lift->get_y() > floor_y(*lift)) rising.push_back(lift);
        }
        for (Sprite* lift : rising) {
            lift->set_y(lift->exact_y - travel);
            // The timer is cleared while the lift moves, so waiting time builds up just when it
            // stands on a floor.
            set_value(*lift, kEffectsVariable2, 0);
        }
        if (!rising.empty()) stop_box_lift_rising(frames, rising);
    }
    if (state(frames) < kCollapse) {
        std::vector<Sprite*> sinking;
        for (Sprite* lift : lifts) {
            if (lift->get_y() < floor_y(*lift)) sinking.push_back(lift);
        }
        for (Sprite* lift : sinking) {
            lift->set_y(lift->exact_y + travel);
            set_value(*lift, kEffectsVariable2, 0);
        }
        if (!sinking.empty()) stop_box_lift_sinking(frames, sinking);
    }
    if (state(frames) < kCollapse) {
        std::vector<Sprite*> waiting;
        for (Sprite* lift : lifts) {
            // A lift on floor 0 has nowhere to sink to and is left out, whatever its timer says.
            if (value(*lift, kEffectsVariable2) > 0 && floor_of(*lift) > 0) waiting.push_back(lift);
        }
        for (Sprite* lift : waiting) add_value(*lift, kEffectsVariable2, sink_rate(frames) * frame_delta);
        shake_and_sink_box_lift(waiting);
    }
    std::size_t n = 0;
    each_instance(frames, kPlatformList, [&](Sprite& block) {
        if (value(block, kLidOwner) == kLiftEffect) block.set_y(nth(lifts, n++).get_y() + kStandOnLift);
    });
    // Turns the height into a floor. At y 576 the measure is about 1.64, rounded to 2, giving
    // floor 0; at 384 about 0.91 gives floor 1; at 192 about 0.18 gives floor 2. Between floors
    // the result changes near y 540 and y 276.
    const float measure = event_div_single(2 * (lifts.front()->get_y() - 144.0), 528);
    // Replaces the value stored on arrival, so deliveries are judged by where the lift is and not
    // by where it is heading.
    progress(frames).set(kLiftFloor, 2 - round_half_up(static_cast<double>(measure)));
    const std::vector<Sprite*> carriers = actors_of(frames, kCarrier);
    if (state(frames) >= kWalkToLift) {
        for (std::size_t i = 0; i < carriers.size(); ++i) carriers[i]->set_y(nth(lifts, i).get_y() + kStandOnLift);
    }
    auto playing = [&] { return state(frames) >= kWalkToLift && state(frames) < kCollapse; };
    if (playing() && !carriers.empty()) {
        advance_clock(frames);
        update_carrier_soldier(frames, lifts);
    }
    // Asks for the state again, because the carrier's update may just have begun an ending. In
    // that case a remark set by the last delivery is not shown.
    if (playing() && !actors_of(frames, kCommentator).empty()) update_puzzle_remarks(frames);
}

// ---------------------------------------------------------------------------
// The endings.

bool first_tick(Frames& frames) { return clock(frames) == sixtieths(); }

Sprite& view_sized_effect(Frames& frames, double x, double y) {
    Sprite& e = spawn_at(frames, create_Effects, x, y, kLayerHud);
    e.force_frame(kOverlayFrame);
    e.set_width(static_cast<float>(global(frames, kGlobalViewWidth)));
    e.set_height(static_cast<float>(global(frames, kGlobalViewHeight)));
    return e;
}

void show_bubble_at(Frames& frames, double x, double y, double line) {
    Sprite& bubble = spawn_at(frames, create_object_88, x, y, kLayerHud);
    set_value(bubble, kTextLineId, line);
}

// Turns the actors other than the commentator to the surprised pose, then throws two bursts of
// particles from the first carrier. Without a carrier the poses still change and the bursts are
// left out.
void startle_puzzle_soldiers(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (value(actor, kDemoId) == kCommentator) return;
        set_string(actor, kDemoStrAnimation, "Surprise");
        set_value(actor, kDemoDirection, 1);
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 5);
        set_value(actor, kDemoAnimEnd, 6);
    });
    const std::vector<Sprite*> carriers = actors_of(frames, kCarrier);
    if (carriers.empty()) return;
    const double x = carriers.front()->get_x() + kFlashDx;
    const double y = carriers.front()->get_y() + kFlashDy;
    Sprite& first = spawn_at(frames, create_Randoms, x, y, kLayerFront);
    set_value(first, kRandomsType, kEmitterType);
    set_value(first, kRandomsValue2, 1);
    set_value(first, kRandomsValue3, -90);
    set_value(first, kRandomsValue4, 400);
    set_value(first, kRandomsValue5, 96);
    Sprite& second = spawn_at(frames, create_Randoms, x, y, kLayerFront);
    set_value(second, kRandomsType, kEmitterType);
    set_value(second, kRandomsValue2, 2);
}

// At most one explosion a tick, in the right half of the view.
void spawn_collapse_explosion(Frames& frames) {
    Sprite& reference = reference_object(frames);
    // The counter grows by sixtieths of a second, so this allows about 12 explosions a second.
    if (value(reference, kReferenceSceneTimer3) < kExplosionEvery) return;
    const float half = static_cast<float>(global(frames, kGlobalViewWidth) * 0.5);
    const int dx = random(double_to_int(static_cast<double>(half)));
    const int dy = random(double_to_int(global(frames, kGlobalViewHeight)));
    Sprite& blast = spawn_at(frames, create_Effects, reference.get_x() + static_cast<double>(half) + dx,
                             reference.get_y() + dy, kLayerFront);
    blast.set_animation("Explosion 2");
    // Takes off the interval and does not zero the counter, so the remainder counts towards the
    // next explosion: 6 leaves 1.
    add_value(reference, kReferenceSceneTimer3, -kExplosionEvery);
}

// Puts the lift, the actors and the puzzle's progress keys back to their starting condition. The
// keys are removed and not zeroed, because reward_box_delivery treats a missing speed stage
// differently from 0.
void reset_box_puzzle(Frames& frames) {
    for (Sprite* lift : effects_of(frames, kLiftEffect)) {
        lift->set_position(kLiftX, kLiftBottomY);
        set_value(*lift, kEffectsVariable, 0);
        set_value(*lift, kEffectsVariable2, 0);
    }
    Store p = progress(frames);
    for (StoreKey key : {kBoxList, kBoxIndex, kBoxScore, kRemarkTimer, kRemark, kSpeedStage, kSpeedBonus, kLiftFloor}) {
        p.remove(key);
    }
    for (Sprite* box : effects_of(frames, kBoxEffect)) box->destroy();
    // The darkening cover is not destroyed here but given a fading rate, so the view clears
    // gradually after the actors have been moved.
    for (Sprite* dark : effects_of(frames, kDarkeningEffect)) set_value(*dark, kEffectsSubOpacity, 400);
    for (const SoldierPlace& place : kBeforePuzzle) {
        each_actor(frames, place.id, [&](Sprite& actor) {
            actor.set_position(place.actor_x, kSoldierY);
            if (place.id == kThirdSoldier) set_value(actor, kDemoDirection, -1);
        });
    }
}

void restart_player_pose(Frames& frames, const char* animation) {
    Sprite& robin = player_sprite(frames);
    robin.set_animation(animation);
    robin.restart_animation();
}

// Runs while the cover is dark. It puts the player and the camera back at the puzzle's start, sets
// the poses to default and brings up room scene 1 again, with its clock at 100.
void collapse_reset(Frames& frames) {
    take_control(frames);
    restart_player_pose(frames, "Idle");
    Sprite& player = player_controller(frames);
    set_value(player, kMotherCutscene, 1);
    set_value(player, kMotherDirection, -1);
    player.set_x(kPuzzleWalkTo);
    // The player's own record of its x must match the sprite's, or the two would disagree about
    // where the player is.
    set_value(player, kMotherX, player.get_x());
    Sprite& cam = camera(frames);
    cam.set_x(player.get_x());
    set_value(cam, kScrollShake, 0);
    set_value(cam, kScrollShaker, 0);
    each_instance(frames, kDemoList, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Default");
        set_value(actor, kDemoAnimStart, 0);
        set_value(actor, kDemoNextAnim, 0);
    });
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceRoomScene, 1);
    set_value(reference, kReferenceSceneClock, 100);
    // State 0 ends the collapse, so run_room stops calling it from the next tick.
    set_value(reference, kReferenceSceneTimer1, 0);
    set_value(reference, kReferenceSceneTimer2, 0);
    set_value(reference, kReferenceSceneTimer3, 0);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    reset_box_puzzle(frames);
}

// Plays the collapse by its clock: shake, line and music on the first tick, explosions up to 180,
// the darkening from 50, and the reset at 220. From 180 to 220 the view just stays dark.
void run_box_puzzle_collapse(Frames& frames) {
    Sprite& reference = reference_object(frames);
    // set_state zeroed the clock and run_room has advanced it once just before this call, so on
    // the first tick it equals exactly one step.
    if (first_tick(frames)) {
        call_play_sound(frames, 27, 0.4, 0, 0);
        set_value(camera(frames), kScrollShake, 500);
        set_value(camera(frames), kScrollShakeVel, 20);
        close_all_bubbles(frames);
        show_bubble_at(frames, 320, 420, 297);
        Sprite& overlay = view_sized_effect(frames, reference.get_x(), reference.get_y());
        set_value(overlay, kEffectsType, kEffectViewOverlay);
        set_value(overlay, kEffectsSubOpacity, 1000);
        overlay.move_to_back();
        call_update_music(frames, 0, 1, 2, 0);
        startle_puzzle_soldiers(frames);
    }
    if (clock(frames) >= 0 && clock(frames) < kCollapseEnd) {
        add_value(reference, kReferenceSceneTimer3, sixtieths());
        spawn_collapse_explosion(frames);
    }
    if (once(frames, LevelMarker::kBoxCollapseDarkening, clock(frames) >= kDarkeningFrom && clock(frames) < kDarkeningRun)) {
        // Moves the clock to the end of the window, so the fade below begins in this same tick.
        set_value(reference, kReferenceSceneTimer2, kDarkeningRun);
        call_play_sound(frames, 27, 0.3, 0, 0);
        Sprite& dark = view_sized_effect(frames, 0, 0);
        set_value(dark, kEffectsType, kDarkeningEffect);
        set_value(dark, kEffectsOpacity, 0);
        dark.blend_color.a = 0;
        dark.move_to_back();
    }
    if (clock(frames) >= kDarkeningRun && clock(frames) < kCollapseEnd) {
        for (Sprite* dark : effects_of(frames, kDarkeningEffect)) {
            // The opacity grows by 100 a second, so the cover is full one second after it appears,
            // well before the fade stops at 180.
            add_value(*dark, kEffectsOpacity, frame_delta * 100);
            const float alpha = static_cast<float>(value(*dark, kEffectsOpacity)) / 100.0f * 255.0f;
            // The opacity runs on past 100 and would give an alpha above 255, which would wrap
            // round in eight bits. The clamp keeps the cover fully dark. An opacity of 50 gives
            // about half, 127.
            dark->blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
        }
    }
    if (once(frames, LevelMarker::kBoxCollapseReset, clock(frames) >= kResetFrom && clock(frames) < kResetAt)) {
        set_value(reference, kReferenceSceneTimer2, kResetAt);
        collapse_reset(frames);
    }
}

void point_soldier_two(Frames& frames) {
    each_actor(frames, kCommentator, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Point");
        set_value(actor, kDemoDirection, -1);
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 4);
        set_value(actor, kDemoAnimEnd, 4);
    });
}

void relax_puzzle_soldiers(Frames& frames) {
    each_actor(frames, kCommentator, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Default");
        set_value(actor, kDemoNextAnim, 2);
        set_value(actor, kDemoAnimStart, 0);
    });
    each_actor(frames, kCarrier, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Default");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoDirection, -1);
        set_value(actor, kDemoAnimStart, 0);
        // The success comes with the carrier at the drop point, so this takes him from 1696 to
        // 1634, his actor's place in kAfterPuzzle. A change to any of the three numbers needs the
        // others changed too.
        actor.set_x(actor.get_x() - 62);
    });
}

void show_success_text(Frames& frames) {
    call_play_sound(frames, 59, 1, 0, 0);
    take_control(frames);
    restart_player_pose(frames, "Item");
    Sprite& reference = reference_object(frames);
    const float half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) / 2.0f;
    Sprite& text = spawn_at(frames, create_object_88,
                            double_to_int(reference.get_x() + static_cast<double>(half_view) - 52),
                            double_to_int(reference.get_y() + 370), kLayerHud);
    // The order matters: the source text goes in, the routine runs, and then the glyph list is
    // read from the same reference object. The list is copied to the bubble afterwards.
    set_string(reference, kReferenceStrTextSource, kSuccessText);
    call_routine(frames, kTypeWholeTextLevel);
    set_string(text, kTextStrGlyphs, string(reference, kReferenceStrGlyphList));
    set_value(text, kTextId, kUntypedBubble);
    relax_puzzle_soldiers(frames);
}

// Plays the success by its clock: the commentator's pointing and closing line on the first tick,
// the success text at 150, and at 300, five seconds in, the hand-over to room scene 2.
void run_box_puzzle_success(Frames& frames) {
    Sprite& reference = reference_object(frames);
    if (first_tick(frames)) {
        call_update_music(frames, 0, 1, 1, 0);
        close_all_bubbles(frames);
        const float half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) / 2.0f;
        show_bubble_at(frames, reference.get_x() + static_cast<double>(half_view) - 192, reference.get_y() + kRemarkY,
                       299);
        point_soldier_two(frames);
    }
    if (once(frames, LevelMarker::kBoxSuccessText,
             clock(frames) >= kSuccessTextFrom && clock(frames) < kSuccessTextAt)) {
        set_value(reference, kReferenceSceneTimer2, kSuccessTextAt);
        show_success_text(frames);
    }
    if (clock(frames) >= kSuccessEnd) {
        set_value(reference, kReferenceRoomScene, 2);
        set_value(reference, kReferenceSceneClock, 0);
        // Returning the state to 0 keeps this block from running again on the next tick.
        set_value(reference, kReferenceSceneTimer1, 0);
        set_value(reference, kReferenceSceneTimer2, 0);
        set_value(reference, kReferenceSceneTimer3, 0);
        restart_player_pose(frames, "Idle");
        set_flag(frames, LevelFlag::kRoomScenes, true);
    }
}

// ---------------------------------------------------------------------------
// The room.

void place_soldiers(Frames& frames, const SoldierPlace (&places)[3]) {
    for (const SoldierPlace& place : places) {
        Sprite& soldier = spawn_at(frames, create_N_Soldier, place.soldier_x, kSoldierY, kLayerSprites);
        soldier.move_to_back();
        Sprite& actor = spawn_at(frames, create_Demo, place.actor_x, kSoldierY, kLayerSprites);
        set_value(actor, kDemoId, place.id);
        // Ties the actor to the soldier sprite spawned with it, through the sprite's fixed value.
        set_value(actor, kDemoUid, soldier.get_fixed_value());
        if (place.posed) {
            soldier.force_frame(3);
            soldier.resume_animation();
        }
        if (place.direction != 0) set_value(actor, kDemoDirection, place.direction);
    }
}

// The wrench nut still reports a number: silenced, and the soldiers' talks armed.
bool silence_the_nut(Frames& frames) {
    // Reports whether a nut still had a link to clear. Clearing it makes the next call return
    // false, which is how the talks get armed a single time.
    bool found = false;
    each_instance(frames, kObject162List, [&](Sprite& nut) {
        if (value(nut, kObject162ValueH) != 0.0 || value(nut, kObject162LinkId) == 0.0) return;
        set_value(nut, kObject162LinkId, 0);
        found = true;
    });
    return found;
}

void arm_soldier_talks(Frames& frames) {
    for (const Talk& talk : kSoldierTalks) {
        Sprite& controller = spawn_at(frames, create_object_235, talk.x, kSoldierY, kLayerSprites);
        set_value(controller, kMarkerKind, 5);
        set_string(controller, kMarkerStrCommand, talk.line);
    }
}

void remove_dropped_box(Frames& frames, const std::vector<Sprite*>& carriers) {
    // One carrier at the drop point is enough to remove all boxes. With no carriers the function
    // returns and leaves them.
    if (std::none_of(carriers.begin(), carriers.end(), [](const Sprite* c) { return c->get_x() >= kDropX; })) return;
    for (Sprite* box : effects_of(frames, kBoxEffect)) box->destroy();
}

// The scene loaded on entry starts, and the player walks into it.
void start_scene_walk(Frames& frames, double walk_to) {
    call_start_cutscene(frames, 1);
    walk_player_to(frames, walk_to);
}

void start_grey_soldiers_scene(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "desert_soldiers_grey");
    if (player_pixel_x(frames) > kGreyScenePastX) {
        // Raising the step before the walk starts stops run_room from calling this again.
        progress(frames).set(kVillage17, kSoldiersMet);
        start_scene_walk(frames, kGreySceneWalkTo);
    }
}

void run_soldier_friend_scene(Frames& frames) {
    // The friendly soldier is put on his place on every call, even after his scene has been
    // played; the key below guards just the scene.
    each_actor(frames, kFriendlySoldier, [](Sprite& friendly) { friendly.set_position(kFriendX, kSoldierY); });
    Store p = progress(frames);
    if (p.has(kSoldierFriend)) return;
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "soldier_friend");
    if (player_pixel_x(frames) > kFriendScenePastX) {
        p.insert(kSoldierFriend, 1);
        start_scene_walk(frames, kFriendSceneWalkTo);
    }
}

void reach_the_puzzle(Frames& frames) {
    Store p = progress(frames);
    // Set first, and the caller tests for a lower step, so the walk, the objective and the room
    // scene are started one time.
    p.set(kVillage17, kPuzzleReached);
    scripted_walk(frames, kPuzzleWalkTo);
    set_value(reference_object(frames), kReferenceRoomScene, 1);
    p.set(kObjective, kPuzzleObjective);
    call_mark_map_cell(frames, 55, 44);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    close_all_bubbles(frames);
}

// Runs the whole room for one tick. Placing comes first, then the lift puzzle, then the box on the
// carrier, then an ending, and the story triggers last. An ending set by a delivery therefore has
// its first tick at once.
void run_room(Frames& frames) {
    const bool entry = room_entry(frames);
    Store p = progress(frames);
    const Sprite& reference = reference_object(frames);
    for (Sprite* dark : effects_of(frames, kDarkeningEffect)) dark->set_position(reference.exact_x, reference.exact_y);
    // Taken before the lift is spawned further down, so a lift made on this entry is first moved
    // on the next tick.
    std::vector<Sprite*> lifts = effects_of(frames, kLiftEffect);
    std::vector<Sprite*> carriers = actors_of(frames, kCarrier);
    // Before the puzzle starts, the carrier's height follows the lift here; from state 1 on
    // update_box_lift does it. With the lift at the bottom this gives 576 + 64 = 640, the other
    // soldiers' height.
    if (!carriers.empty() && !lifts.empty() && state(frames) < 1) {
        for (std::size_t i = 0; i < carriers.size(); ++i) carriers[i]->set_y(nth(lifts, i).get_y() + kStandOnLift);
    }
    const double stage = p.number(kVillage17);
    const bool talk_phase = stage >= kPuzzleSolved && stage < kSoldiersGone;
    if (entry && stage < kPuzzleReached) place_soldiers(frames, kBeforePuzzle);
    if (entry && talk_phase) place_soldiers(frames, kAfterPuzzle);
    // Must come before the plain call below, which would clear the links first and leave the talks
    // unarmed.
    if (talk_phase && silence_the_nut(frames)) arm_soldier_talks(frames);
    if (talk_phase) each_instance(frames, kDemoList, [&](Sprite& actor) { face_player(frames, actor); });
    if (stage >= kPuzzleSolved) silence_the_nut(frames);
    if (entry) {
        Sprite& lift = spawn_at(frames, create_Effects, kLiftX, kLiftBottomY, kLayerBack);
        set_value(lift, kEffectsType, kLiftEffect);
        lift.force_frame(kLiftFrame);
        Sprite& block = spawn_at(frames, create_object_175, kLiftX, kLiftBottomY, kLayerCollisions);
        block.set_width(kLiftBlockWidth);
        set_value(block, kLidOwner, kLiftEffect);
    }
    if (!game_paused(frames) && !lifts.empty()) {
        // Undoes the last tick's shake before the lift is updated, so a lift that stops shaking
        // stands on its home x.
        for (Sprite* lift : lifts) lift->set_x(kLiftX);
        update_box_lift(frames, lifts);
    }
    // Read again, because place_soldiers may have spawned the carrier since the first look.
    carriers = actors_of(frames, kCarrier);
    const std::vector<Sprite*> boxes = effects_of(frames, kBoxEffect);
    if (!carriers.empty() && !boxes.empty()) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Sprite& carrier = nth(carriers, i);
            boxes[i]->set_position(carrier.get_x() + kBoxDx, carrier.get_y() + kBoxDy);
        }
        remove_dropped_box(frames, carriers);
    }
    if (!game_paused(frames) && state(frames) == kCollapse) {
        advance_clock(frames);
        run_box_puzzle_collapse(frames);
    }
    if (!game_paused(frames) && state(frames) == kSuccess) {
        advance_clock(frames);
        run_box_puzzle_success(frames);
    }
    // The step is read afresh from here on and not taken from the value saved above, since these
    // scenes change it themselves.
    if (p.number(kVillage17) < kSoldiersMet) start_grey_soldiers_scene(frames);
    if (player_pixel_x(frames) > kPuzzleX && p.number(kVillage17) < kPuzzleReached) {
        reach_the_puzzle(frames);
    }
    // Ends the tick here for a player who has made a wrong delivery; the friendly soldier's scene
    // is kept for a puzzle without one.
    if (p.has(kFlawedBoxPuzzle)) return;
    if (!p.has(kAlienFightFlag) && p.number(kNight) == 1.0) run_soldier_friend_scene(frames);
}

}  // namespace desert_soldiers_cpp

void run_desert_soldier_room(Frames& frames) { desert_soldiers_cpp::run_room(frames); }
