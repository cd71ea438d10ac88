// The vanisher's close-range roll ("me-nearby"), its grab of a contra that
// stands right at it on the top or bottom floor, and the hold that follows
// (behaviour 5): the boss faces the player, steps back now and then, and
// lets go at its timer or on the first hit.
#include <cmath>

#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace vanisher_grab_cpp {

// The roll: one value in five (in ten in phase 1) is the grab's.
constexpr int kNearRoll = 5;
constexpr int kPhaseOneNearRoll = 10;
constexpr double kGrabRoll = 1;
// After a grab or an attack the close rolls wait this long (ticks).
constexpr double kNearbyWait = -100;
// The boss must be this close to the player's height, the contra this
// close to the boss's x and at its very y.
constexpr double kGrabHeightReach = 128;
constexpr double kGrabReach = 32;
// The flash and the sparks, this far above the boss; the sparks fly from
// the first direction on, a quarter turn apart.
constexpr double kSparkAbove = 48;
constexpr double kFirstSparkDir = 30;
constexpr double kSparkTurn = 90;
constexpr int kSparks = 6;

// The hold: its timer starts at random(kHoldStartSpread) and ends at
// kHoldEnd; a step-back cycle of kStepCycle ticks backs the boss away at
// kStepBackSpeed px/s from kStepBackFrom; the vanish countdown is held.
constexpr int kHoldStartSpread = 100;
constexpr double kHoldEnd = 500;
constexpr double kStepCycle = 50;
constexpr double kStepBackFrom = 30;
constexpr double kStepBackSpeed = 75;
constexpr double kHeldTotalGone = 1100;
// At its end the boss vanishes as soon as the countdown moves.
constexpr double kReleasedTotalGone = 1001;
// The "Throw" pose holds on this frame.
constexpr int kHoldFrame = 6;

// The boss a position is read from: the first selected, or the first NPC.
Sprite& grabbing_boss(Frames& frames) { return first_selected_or_first(frames.list(kNpcList)); }

void face_player(Frames& frames) {
    const double px = player_x(frames);
    each_selected(frames.list(kNpcList), [px](Sprite& b) { set_value(b, kNpcDirection, sign_of(px - b.exact_x)); });
}

// The hold's closing: the move reset, the grunt, the patrol again.
void release_hold(Frames& frames) {
    call_concernb_me_moves_b_all_npc(frames);
    call_play_sound_all_npc(frames, 19, 0.7, grabbing_boss(frames).exact_x, 4);
    const Store w = working(frames);
    w.set(kMeBehave1, kVanisherBehavePatrol);
    w.set(kMeBehave2, 0);
}

bool can_be_grabbed(const Sprite& contra, const FrameObject& boss) {
    return std::abs(contra.exact_x - boss.exact_x) <= kGrabReach && contra.exact_y == boss.exact_y &&
           !contra.is_animation("Knock Flip") && !contra.is_animation("Stills");
}

void grab_contra(Frames& frames, Sprite& contra) {
    const Store w = working(frames);
    w.set(kMeNearby, kNearbyWait);
    call_concernb_me_moves_b_all_npc_n_contra(frames);
    w.set(kMeBehave1, kVanisherBehaveHold);
    w.set(kMeBehave2, 0);
    set_value(contra, kContraState, kContraGrabbed);
    set_value(contra, kContraTimer, 0);
    // The flash and the sparks start at the boss's x: the offset by the
    // spark direction would put the sparks hundreds of pixels off view.
    const Sprite& boss = grabbing_boss(frames);
    const double x = boss.exact_x;
    const double y = boss.exact_y - kSparkAbove;
    call_spawn_effects_all_npc_n_contra(frames, kBackLayerName, x, y, "AnimFrame,12,#Opacity,200,#SubOpacity,800,Back");
    face_player(frames);
    set_global(frames, kGlobalCounter, kFirstSparkDir);
    show_vanisher_pose(frames, "Throw");
    for (int i = 0; i < kSparks; ++i) spawn_vanisher_grab_spark(frames);
    if (w.number(kMeInvisible) == 1) {
        const Sprite& sprite = first_sprite(frames, kNobelList);
        call_spawn_effects_all_npc_n_contra(frames, kTextLayerName, sprite.exact_x, sprite.exact_y - kSparkAbove,
                                            "#Type,54,#Variable3,-1,Animation,Default2,AnimFrame,100,Back");
    }
}

}  // namespace vanisher_grab_cpp

void end_vanisher_nearby_wait(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeNearby) > 0) w.set(kMeNearby, 0);
}

void roll_vanisher_near_attack(Frames& frames) {
    using namespace vanisher_grab_cpp;
    const Store w = working(frames);
    if (w.number(kMeNearby) < 0) return;
    w.set(kMeNearby, random(kNearRoll));
    try_vanisher_contra_grab(frames);
}

void try_vanisher_contra_grab(Frames& frames) {
    using namespace vanisher_grab_cpp;
    const Store w = working(frames);
    if (w.number(kMePhase) == 1) w.set(kMeNearby, random(kPhaseOneNearRoll));
    const double py = player_y(frames);
    narrow(frames, kNpcList,
           [py](const Sprite& b) {
               return value(b, kNpcOnScreen) == 1 && std::abs(b.exact_y - py) <= kGrabHeightReach;
           },
           [&] {
               if (w.number(kMeNearby) != kGrabRoll || w.number(kLeapRate) != 0 || on_vanisher_middle_floor(frames)) {
                   return;
               }
               const auto grabbable = [](const Sprite& c, const FrameObject& b) { return can_be_grabbed(c, b); };
               select_where(frames, kContraList, paired_with(frames.list(kNpcList), grabbable), [&] {
                   grab_contra(frames, static_cast<Sprite&>(*pick_random_instance(frames.list(kContraList))));
               });
           });
}

void spawn_vanisher_grab_spark(Frames& frames) {
    using namespace vanisher_grab_cpp;
    const Sprite& boss = grabbing_boss(frames);
    call_spawn_effects_all_npc_n_contra(
        frames, kCollisionsLayerName, boss.exact_x, boss.exact_y - kSparkAbove,
        concat_number("AnimFrame,5,Angle,800,#MoveSpeed,1200,#Resize,-800,#MoveDir,", global(frames, kGlobalCounter)));
    set_global(frames, kGlobalCounter, global(frames, kGlobalCounter) + kSparkTurn);
}

void run_vanisher_behaviour_5(Frames& frames) {
    using namespace vanisher_grab_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove1) == 0) {
        w.set(kMeMove1, random(kHoldStartSpread));
        const double x = grabbing_boss(frames).exact_x;
        call_play_sound_all_npc(frames, 19, 0.7, x, 4);
        call_play_sound_all_npc(frames, 95, 1.5, x, -4);
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_value(b, kNpcMoving, 0); });
    }
    each_instance(frames, kNobelList, [](Sprite& s) {
        if (s.get_frame() >= kHoldFrame) s.force_frame(kHoldFrame);
    });
    w.add(kMeMove1, sixtieths());
    w.add(kMeMove2, sixtieths());
    w.set(kMeTotalGone, kHeldTotalGone);
    if (w.number(kMeMove2) >= kStepBackFrom && w.number(kMeMove2) < kStepCycle) {
        each_selected(frames.list(kNpcList), [](Sprite& b) {
            b.set_x(b.exact_x - frame_delta * kStepBackSpeed * value(b, kNpcDirection));
        });
        face_player(frames);
        keep_vanisher_off_hazards(frames);
    }
    if (w.number(kMeMove2) >= kStepCycle) w.subtract(kMeMove2, kStepCycle);
    if (w.number(kMeMove1) >= kHoldEnd) {
        release_hold(frames);
        w.set(kMeTotalGone, kReleasedTotalGone);
        show_vanisher_pose(frames, "Default");
    }
    narrow(frames, kNpcList, [](const Sprite& b) { return value(b, kNpcHitBy) != 0; },
           [&] { end_vanisher_hold_on_hit(frames); });
}

void keep_vanisher_off_hazards(Frames& frames) {
    each_selected(frames.list(kNpcList), [&](Sprite& b) {
        if (!overlaps_obstacle(frames, b)) set_value(b, kNpcX, b.exact_x);
        b.set_x(round_half_up(value(b, kNpcX)));
    });
}

void end_vanisher_hold_on_hit(Frames& frames) {
    using namespace vanisher_grab_cpp;
    release_hold(frames);
    show_vanisher_pose(frames, "Default");
}
