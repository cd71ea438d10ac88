// Lifting a small enemy the player stands next to, carrying it overhead in
// a collision box grown to cover it, and throwing it. The thrown enemy's
// flight is the enemies' own.
#include <cmath>
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace lift_and_throw_cpp {

const std::string kLiftAnimation = "Lift";
const std::string kThrowAnimation = "Throw";

// An enemy taller than this is never lifted.
constexpr double kLiftableHeight = 64;
// How far below the controller the lift probe looks.
constexpr double kProbeDrop = 2;

// "liftbox": no carry box, being fitted, fitting.
constexpr double kNoCarryBox = 0;
// The box goes to fitting when the lift ends, to fits once the controller touches no obstacle, and
// back to none when the enemy is thrown.
constexpr double kFittingCarryBox = 1;
constexpr double kCarryBoxFits = 2;
// Each try at fitting the carry box starts this much higher.
constexpr double kFitRise = 8;
// The controller's width while the box does not fit yet, and after.
constexpr float kSqueezedWidth = 32;

// The enemy's height over the controller on the lift's frames 3 to 5, and
// while carried.
constexpr int kFirstLiftFrame = 3;
// Indexed by the animation frame minus 3, so frame 4 gives 94. The last entry equals the carry
// height, so the enemy doesn't jump when carrying begins.
constexpr double kLiftHeights[] = {4, 94, 100};
constexpr double kCarryHeight = 100;
// The controller rises to the enemy over these ticks of the lift.
constexpr double kLiftRiseTicks = 12;
// The first frame past the height table; reaching it turns the lift into a carry.
constexpr int kLiftEndFrame = 6;
constexpr int kThrowEndFrame = 5;

// Negative is upward, since y grows downward.
constexpr double kThrowRise = -400;
// A divisor rather than a deceleration: an enemy whose kNpcDecelerate is 12 flies with 2.
constexpr float kThrowDeceleration = 6;
// The throw consumes the attack press.
constexpr double kThrowConsumedPress = 20;

constexpr double kLiftSound = 11;
constexpr double kLiftRatio = 0.8;
constexpr double kThrowSound = 18;
constexpr double kThrowRatio = 1.2;
constexpr double kThrowVolume = -4;

// An enemy here moves from free to lifting, then carried, then thrown. The test is for exactly one
// of these states.
bool liftable_at(const FrameObject& npc, double state) { return value(npc, kNpcLiftable) == state; }

// Null when nothing is carried, so callers check the result before using it.
Sprite* first_carried(Frames& frames) {
    return first_instance_where(frames, kNpcList, [](const Sprite& n) { return liftable_at(n, kLiftableCarried); });
}

double carry_offset(Frames& frames) { return value(first_sprite(frames, kOverlay141List), kOverlayOffsetY); }

// Moves the sprite alone and leaves kMotherX and kMotherY as they were, so a probe can be undone
// by the opposite move.
void move_player_by(Sprite& player, double dx, double dy) {
    player.set_position(player.exact_x + dx, player.exact_y + dy);
}

// The enemy's parts (Object162 linked by id) in front of the player sprite.
void bring_parts_forward(Frames& frames, const Sprite& npc) {
    Sprite& robin = player_sprite(frames);
    each_instance(frames, kObject162List, [&](Sprite& part) {
        if (value(part, kObject162Id) == value(npc, kNpcId)) part.move_front(robin);
    });
}

// Starts the lift unless the controller touches an obstacle or the press is absent. kGlobalCounter
// is the blocked flag: it is raised here but not cleared, so the caller must zero it first. The
// controller is still lowered by the probe while this runs.
void try_begin_lift(Frames& frames, Sprite& npc) {
    Sprite& player = player_controller(frames);
    if (overlaps_obstacle(frames, player)) set_global(frames, kGlobalCounter, 1);
    // Set as soon as an enemy is in reach, whether or not the lift starts; update_lift_and_throw
    // removes it again at the start of its next run.
    working(frames).insert(kCheckLift, 0);
    if (!reverse_pressed_this_tick(value(input_helper(frames), kInputHelperVerticalRamp)) ||
        global(frames, kGlobalCounter) != 0) {
        return;
    }
    set_value(npc, kNpcLiftable, kLiftableLifting);
    call_routine<kNpcList>(frames, kFreezePlayer);
    set_value(player, kMotherMove1, kStateLift);
    set_value(player, kMotherMove2, 0);
    // The enemy's gravity is kept here before it is zeroed below. The end of the lift leaves this
    // slot alone, because the throw gives the value back.
    set_value(player, kMotherMove3, value(npc, kNpcGravity));
    // The height at which the controller's rise ends; kMotherMove5 below holds where it starts.
    // update_lifting blends between the two.
    set_value(player, kMotherMove4, npc.exact_y + 4);
    set_value(player, kMotherMove5, player.exact_y);
    for (int k : {kMotherSpeed, kMotherMultiY, kMotherMoveState}) set_value(player, k, 0);
    restart_animation(player_sprite(frames), kLiftAnimation);
    call_play_sound_all_npc(frames, kLiftSound, kLiftRatio, player.exact_x, 0);
    set_value(npc, kNpcGravity, 0);
    set_value(npc, kNpcSpeed, 0);
    set_value(npc, kNpcX, player.exact_x);
    bring_parts_forward(frames, npc);
}

// The nearest liftable enemy the controller, probed 2 pixels low, overlaps;
// none while crouched under a ceiling the standing player would touch.
void find_lift_target(Frames& frames) {
    Sprite& player = player_controller(frames);
    // Tests the room above by moving up one full height and back. The height is read once so that
    // both moves cancel exactly. A hit raises kGlobalScratch19, which the caller has cleared and
    // which blocks the search below.
    if (value(player, kMotherMoveState) == 1) {
        const double height = player.get_scaled_height();
        move_player_by(player, 0, -height);
        if (overlaps_obstacle(frames, player)) set_global(frames, kGlobalScratch19, 1);
        move_player_by(player, 0, height);
    }
    // Undone at the end of the function. Any early return added in between would leave the
    // controller 2 pixels lower.
    move_player_by(player, 0, kProbeDrop);
    if (global(frames, kGlobalScratch19) == 0) {
        // The enemy must lie lower than the player by more than half its own height: with the
        // player at y 100 and an enemy 40 tall, its y must exceed 120.
        const auto candidate = [&](const Sprite& npc) {
            return liftable_at(npc, kLiftableFree) && value(npc, kNpcHeight) <= kLiftableHeight &&
                   npc.exact_y > player.exact_y + npc.get_scaled_height() / 2;
        };
        Sprite* nearest = nullptr;
        if (const Sprite* first = first_instance_where(frames, kNpcList, candidate)) {
            const double to_x = player.exact_x;
            // The first candidate's height sets the reference point for all candidates, so their
            // distances are comparable.
            const double to_y = player.exact_y + first->get_scaled_height();
            double nearest_distance = 0;
            each_instance(frames, kNpcList, [&](Sprite& npc) {
                if (!candidate(npc)) return;
                const double dx = npc.exact_x - to_x;
                const double dy = npc.exact_y - to_y;
                // The squared distance is enough for ranking. On a tie the enemy met first stays,
                // because the comparison is strict.
                const double distance = dx * dx + dy * dy;
                if (nearest == nullptr || distance < nearest_distance) {
                    nearest = &npc;
                    nearest_distance = distance;
                }
            });
        }
        // Only the nearest candidate is tested for contact; when it doesn't touch, no farther one
        // is tried.
        if (nearest != nullptr && nearest->overlaps(player)) {
            set_global(frames, kGlobalCounter, 0);
            try_begin_lift(frames, *nearest);
        }
    }
    move_player_by(player, 0, -kProbeDrop);
}

// Runs the lift from the animation frame and the tick count in kMotherMove2. The frame places the
// enemy, the count raises the controller, and the end frame hands over to carrying.
void update_lifting(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const auto lifting = [](const Sprite& n) { return liftable_at(n, kLiftableLifting); };
    if (first_instance_where(frames, kNpcList, lifting) == nullptr) return;
    const int frame = robin.get_frame();
    // Before frame 3 the enemy stays where it is.
    if (frame >= kFirstLiftFrame && frame < kFirstLiftFrame + 3) {
        const double height = kLiftHeights[frame - kFirstLiftFrame];
        each_instance(frames, kNpcList, [&](Sprite& npc) {
            if (lifting(npc)) npc.set_y(player.exact_y - height + carry_offset(frames));
        });
    }
    const double t = value(player, kMotherMove2);
    if (t <= kLiftRiseTicks) {
        const double from = value(player, kMotherMove5);
        // A linear blend: from 200 to 224 at tick 3 the ratio is 0.25, giving 206. Past tick 12
        // kMotherY is no longer written here.
        const float ratio = static_cast<float>(t / kLiftRiseTicks);
        set_value(player, kMotherY, (value(player, kMotherMove4) - from) * ratio + from);
    }
    if (frame == kLiftEndFrame) {
        call_routine<kNpcList>(frames, kReleasePlayer);
        set_value(player, kMotherMultiY, 1);
        set_value(player, kMotherLiftBox, kFittingCarryBox);
        for (int k : {kMotherMove2, kMotherMove4, kMotherMove5}) set_value(player, k, 0);
        set_value(player, kMotherMove1, kStateCarryEnemy);
        each_instance(frames, kNpcList, [](Sprite& npc) {
            if (!liftable_at(npc, kLiftableLifting)) return;
            set_value(npc, kNpcLiftable, kLiftableCarried);
            // During the lift only the sprite was moved, so the enemy's own y must catch up before
            // it is carried.
            set_value(npc, kNpcY, npc.exact_y);
        });
    }
}

// The controller tall enough for the load over its head, and as wide as
// the widest load.
void grow_to_load(Frames& frames, Sprite& player, const Sprite& first) {
    // The height comes from the first carried enemy alone, while the width below takes the widest.
    // The width can grow here but not shrink.
    player.set_height(first.get_scaled_height() + kStandingHeight);
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (liftable_at(npc, kLiftableCarried) && std::fabs(player.get_scaled_width()) < npc.get_scaled_width()) {
            player.set_width(npc.get_scaled_width());
        }
    });
}

// Slides the controller, one pixel a try, until it touches nothing, at
// most `tries` times.
void slide_until_free(Frames& frames, Sprite& player, int tries, double step) {
    // The counter serves as the "free" flag and ends at 1 on success. Contact is tested before
    // each step, so the position after the last allowed step is not tested here.
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < tries && global(frames, kGlobalCounter) == 0; ++i) {
        if (!overlaps_obstacle(frames, player)) {
            set_global(frames, kGlobalCounter, 1);
        } else {
            move_player_by(player, step, 0);
        }
    }
}

// In a narrow place the carry box, half as wide, first slides left, then
// right; when it still does not fit the controller stays narrow and the
// next tick tries again.
void squeeze_out_with_load(Frames& frames, const Sprite& load) {
    Sprite& player = player_controller(frames);
    const float w = load.get_scaled_width();
    const int tries = double_to_int(round_half_up(w));
    set_global(frames, kGlobalCounter, 0);
    // The half box checks one side of the load at a time. For a load 48 wide at scale 1 it is 24
    // wide, shifts 12 right and slides left, then shifts 24 left and slides right, then 12 right
    // again. The three shifts cancel, leaving only what the slides moved.
    player.set_width(w / 2);
    move_player_by(player, player.get_scaled_width() / 2, 0);
    slide_until_free(frames, player, tries, -1);
    set_global(frames, kGlobalCounter, 0);
    move_player_by(player, -player.get_scaled_width(), 0);
    slide_until_free(frames, player, tries, 1);
    move_player_by(player, player.get_scaled_width() / 2, 0);
    // kMotherX keeps the fractional position, while the sprite is set to the rounded one.
    set_value(player, kMotherX, player.exact_x);
    player.set_x(round_half_up(value(player, kMotherX)));
    // The full width is restored just for the test. The controller leaves narrow either way, and
    // grow_to_load widens it again once the box counts as fitting.
    player.set_width(w);
    if (!overlaps_obstacle(frames, player)) set_value(player, kMotherLiftBox, kCarryBoxFits);
    player.set_width(kSqueezedWidth);
}

// The controller is grown before the overlap tests, so they judge the size including the load.
void fit_carry_box(Frames& frames) {
    Sprite& player = player_controller(frames);
    const Sprite* load = first_carried(frames);
    if (load != nullptr) grow_to_load(frames, player, *load);
    // Relies on the numeric order of the states: lifting and those above it count as holding.
    const bool holding = first_instance_where(frames, kNpcList, [](const Sprite& n) {
                             return value(n, kNpcLiftable) >= kLiftableLifting;
                         }) != nullptr;
    if (holding && load != nullptr && overlaps_obstacle(frames, player)) squeeze_out_with_load(frames, *load);
    if (!overlaps_obstacle(frames, player)) set_value(player, kMotherLiftBox, kCarryBoxFits);
}

// A press of attack or special throws whatever is carried. The caller zeroes kGlobalCounter first,
// because a 1 already in it would count as a press.
void update_carrying(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& input = input_helper(frames);
    if (pressed_this_tick(value(input, kInputHelperAttackHeld)) ||
        pressed_this_tick(value(input, kInputHelperSpecialHeld))) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 1 || first_carried(frames) == nullptr) return;
    select_where(
        frames, kNpcList, [](const Sprite& n) { return liftable_at(n, kLiftableCarried); },
        [&] {
            call_play_sound_all_npc(frames, kThrowSound, kThrowRatio, player.exact_x, kThrowVolume);
            each_selected(frames.list(kNpcList), [&](Sprite& npc) {
                set_value(npc, kNpcLiftable, kLiftableThrown);
                // Must come before kMotherMove3 is cleared below, or the thrown enemy would get
                // zero gravity.
                set_value(npc, kNpcGravity, value(player, kMotherMove3));
                set_value(npc, kNpcDecelerate,
                          static_cast<float>(value(npc, kNpcDecelerate)) / kThrowDeceleration);
                set_value(npc, kNpcDirection, value(player, kMotherDirection));
                set_value(npc, kNpcSpeed2, kThrowRise);
                set_value(npc, kNpcCheckAgainst, 1);
            });
            set_value(player, kMotherMove1, kStateThrow);
            set_value(player, kMotherMove2, 0);
            set_value(player, kMotherMove3, 0);
            // Written also when the special button caused the throw.
            set_value(input, kInputHelperAttackHeld, kThrowConsumedPress);
            set_value(player_sprite(frames), kRobinShooting, 0);
            call_routine<kNpcList>(frames, kFreezePlayer);
            restart_animation(player_sprite(frames), kThrowAnimation);
            set_value(player, kMotherLiftBox, kNoCarryBox);
            call_routine(frames, kThrowNpc);
        });
}

}  // namespace lift_and_throw_cpp

// One tick: look for an enemy to lift, advance a running lift, place the load overhead, fit the
// box, then handle the throw. The stages run in sequence on kMotherMove1, so a lift that ends in
// this tick goes straight on to carrying and fitting.
void update_lift_and_throw(Frames& frames) {
    using namespace lift_and_throw_cpp;
    Sprite& player = player_controller(frames);
    working(frames).remove(kCheckLift);
    if (value(player, kMotherMove1) != kStateCarryEnemy && value(player, kMotherWater) == 0 &&
        value(player, kMotherStop) == 0 && value(player, kMotherAir) == 0) {
        set_global(frames, kGlobalScratch19, 0);
        find_lift_target(frames);
    }
    if (value(player, kMotherMove1) == kStateLift) update_lifting(frames);
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (!liftable_at(npc, kLiftableCarried)) return;
        npc.set_position(player.exact_x, player.exact_y - kCarryHeight + carry_offset(frames));
        // The enemy's own coordinates follow the sprite, keeping the two in step while it is
        // carried.
        set_value(npc, kNpcX, npc.exact_x);
        set_value(npc, kNpcY, npc.exact_y);
    });
    if (value(player, kMotherLiftBox) == kFittingCarryBox) {
        move_player_by(player, 0, -kFitRise);
        fit_carry_box(frames);
    }
    // Also runs in the tick in which the fit succeeds, replacing the squeezed width of 32 with the
    // load's.
    if (value(player, kMotherLiftBox) == kCarryBoxFits) {
        if (const Sprite* load = first_carried(frames)) grow_to_load(frames, player, *load);
    }
    if (value(player, kMotherMove1) == kStateCarryEnemy) {
        // Fitting the box may have left 1 in the counter, which update_carrying would take for a
        // throw press.
        set_global(frames, kGlobalCounter, 0);
        update_carrying(frames);
    }
    if (value(player, kMotherMove1) == kStateThrow && player_sprite(frames).get_frame() == kThrowEndFrame) {
        call_routine(frames, kReleasePlayer);
        // Clearing the state ends the throw and lets a new lift begin.
        for (int k : {kMotherMove1, kMotherMove2, kMotherMove3}) set_value(player, k, 0);
        set_value(player_sprite(frames), kRobinLand, 0);
    }
}
