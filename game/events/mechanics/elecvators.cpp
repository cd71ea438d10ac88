// Elecvators: solid platforms that slide along a straight path while their
// tesla channel is powered and slide back, accelerating, when it is not.
// They push the player and enemies aside, carry those standing on them and
// back off rather than crush anyone. One can stay at its end for good once
// there, and record that with a small reward.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace elecvators_cpp {

constexpr double kElecvatorSetUp = 3;
constexpr int kBoxParkedX = -400;
// Where the boxes wait while their elecvator moves, away from the room.
constexpr int kBoxMovingX = -600;
constexpr int kDecoratedFrame = 6;
constexpr double kDecorationType = 37;
constexpr int kDecorationFrame = 25;
constexpr double kReach = 256;        // of the pushes and the ride, from the player's centre
// More than kAboveTop, so that a player placed 2 pixels above the top is still felt.
constexpr int kFeelBelow = 4;         // how far below their feet riders are felt for
constexpr int kAboveTop = 2;          // where a rider lifted onto it is put
// At a quarter of a tick's travel each, these steps undo at most 32.25 ticks of movement.
constexpr int kBackOffSteps = 129;
constexpr double kBackOffFraction = 0.25;
constexpr double kEndShake = 5;
constexpr double kRewardQuads = 5;
constexpr double kForward = 1;
constexpr double kBack = 2;

// Tokens of string 0.
constexpr int kTokenChannel = 1;
constexpr int kTokenNumber = 2;
constexpr int kTokenSpeed = 3;
constexpr int kTokenDirection = 4;
constexpr int kTokenLength = 5;
constexpr int kTokenReturnSpeed = 6;
constexpr int kTokenReturnAcceleration = 7;
constexpr int kTokenStays = 8;
constexpr int kTokenRecorded = 9;

struct Point {
    double x;
    double y;
};
// The place at distance d from the start, in whole pixels. It is worked out from the start each
// time, so rounding never adds up: from (100, 200) at 30 degrees, d = 10 gives (109, 205).
Point path_point(const FrameObject& e, double d) {
    const double a = value(e, kObject162ElecvatorDirection);
    return {round_half_up(value(e, kObject162ElecvatorStartX) + d * cos_degrees(a)),
            round_half_up(value(e, kObject162ElecvatorStartY) + d * sin_degrees(a))};
}

// The channel counts as powered while its key exists; the value stored under it is not read.
bool powered(Frames& frames, const FrameObject& e) {
    return frames.working().has_key("tesla_" + number_to_string(value(e, kObject162TeslaChannel)));
}

template <typename Fn>
void each_box(Frames& frames, const FrameObject& e, Fn&& fn) {
    const double id = value(e, kObject162Id);
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockOwner) == id) fn(box);
    });
}

// Edges 0 to 3 are left, top, right and bottom. The sum is made in double so that a half survives:
// 101 and 204 give 152.5.
double centre_x(const FrameObject& o) { return (static_cast<double>(o.get_box_edge(0)) + o.get_box_edge(2)) / 2; }
double centre_y(const FrameObject& o) { return (static_cast<double>(o.get_box_edge(1)) + o.get_box_edge(3)) / 2; }

bool player_near(Frames& frames, const FrameObject& e) {
    const Sprite& player = player_controller(frames);
    const double dx = player.x - e.x;
    // The player's y is at the feet, so half the height is taken off to measure from the body's
    // centre.
    const double dy = player.y - player.get_scaled_height() / 2 - e.y;
    return std::sqrt(dx * dx + dy * dy) <= kReach;
}

void set_up_elecvator(Frames& frames, Sprite& e) {
    set_value(e, kObject162Setup, kElecvatorSetUp);
    // A fresh id is drawn before the box and the decoration are made, because both carry it to
    // name their owner.
    add_global(frames, kGlobalIdCounter, 1);
    set_value(e, kObject162Id, global(frames, kGlobalIdCounter));
    set_value(e, kObject162ElecvatorStartX, e.x);
    set_value(e, kObject162ElecvatorStartY, e.y);
    // The table reuses ValueSetting with a token number in place of a value, hence the cast in the
    // loop.
    constexpr ValueSetting kTokens[] = {
        {kObject162TeslaChannel, kTokenChannel},
        {kObject162ElecvatorSpeed, kTokenSpeed},
        {kObject162ElecvatorDirection, kTokenDirection},
        {kObject162ElecvatorLength, kTokenLength},
        {kObject162ElecvatorTopReturnSpeed, kTokenReturnSpeed},
        {kObject162ElecvatorReturnAcceleration, kTokenReturnAcceleration},
    };
    for (const ValueSetting& t : kTokens) {
        set_value(e, t.index, token_int(e, static_cast<int>(t.value)));
    }
    e.move_to_back();
    Sprite& box = spawn_at(frames, create_object_246, kBoxParkedX, 0, kLayerCollisions);
    box.set_width(e.get_scaled_width());
    box.set_height(e.get_scaled_height());
    set_value(box, kSolidBlockOwner, value(e, kObject162Id));
    set_value(box, kSolidBlockMark, 1);
    if (e.get_frame() == kDecoratedFrame) {
        Sprite& decoration = spawn_at(frames, create_Effects, e.get_image_point_x(0), e.get_image_point_y(0),
                                      kLayerCollisions);
        set_value(decoration, kEffectsType, kDecorationType);
        set_value(decoration, kEffectsVariable, value(e, kObject162Id));
        decoration.set_animation("Default2");
        decoration.force_frame(kDecorationFrame);
    }
    // One that is already fixed starts with its whole length travelled. It skips drive, and
    // step_elecvator places it at the far end.
    if (value(e, kObject162ElecvatorFixed) == 1) {
        set_value(e, kObject162ElecvatorTravelled, value(e, kObject162ElecvatorLength));
    }
}

// Shared by both ends of the path: it leaves the x of the stop in the working table and shakes the
// camera.
void end_reached(Frames& frames, const Sprite& e) {
    working(frames).insert(kMovedBlowBlock, e.x);
    set_value(camera(frames), kScrollShake, kEndShake);
}

void reach_end(Frames& frames, Sprite& e) {
    end_reached(frames, e);
    // The last stretch is a movement too, so drive still has to call carry for it.
    set_global(frames, kGlobalScratch7, 1);
    if (token_int(e, kTokenStays) != 1) {
        return;
    }
    // From the next tick on step_elecvator no longer drives it, so a loss of power cannot bring it
    // back and the reward is given once.
    set_value(e, kObject162ElecvatorFixed, 1);
    if (token_int(e, kTokenRecorded) == 1) {
        frames.progress().insert_int(get_token_default(string(e, kObject162StrData), kTokenNumber) + "+elecvator", 0);
        call_update_stack_slots_all_object162(frames, centre_x(e), centre_y(e), kRewardQuads);
    }
}

// Moves the elecvator to its travelled distance, first in x and then in y, and shifts whoever is
// in the way after each. kMotherX, kMotherY, kNpcX and kNpcY hold the last clear places, to which
// a failed push returns. A set blocked flag makes drive call back_off afterwards.
void carry(Frames& frames, Sprite& e) {
    Sprite& player = player_controller(frames);
    const double d = value(e, kObject162ElecvatorTravelled);
    const double old_x = e.x;
    e.set_x(path_point(e, d).x);
    const double step = std::abs(e.x - old_x);
    const double side = sign_of(e.x - old_x);
    set_global(frames, kGlobalScratch3, step);
    set_global(frames, kGlobalScratch11, side);

    if (player_near(frames, e) && e.overlaps(player)) {
        // The push goes away from the elecvator's centre, whichever way it moves itself.
        if (player.x < centre_x(e)) {
            player.set_x(player.x - step);
            if (overlaps_obstacle(frames, player)) {
                player.set_x(round_half_up(value(player, kMotherX)));
                set_value(e, kObject162ElecvatorBlocked, 1);
            }
            if (value(e, kObject162ElecvatorBlocked) == 0) set_value(player, kMotherX, player.x);
        }
        if (player.x >= centre_x(e) && value(e, kObject162ElecvatorBlocked) == 0) {
            player.set_x(player.x + step);
            if (overlaps_obstacle(frames, player)) {
                player.set_x(round_half_up(value(player, kMotherX)));
                set_value(e, kObject162ElecvatorBlocked, 1);
                // The hold is lowered by 1 in each carry, so 2 suspends the ride below for this
                // carry and the next.
                set_value(e, kObject162ElecvatorSqueezeHold, 2);
            }
            if (value(e, kObject162ElecvatorBlocked) == 0) set_value(player, kMotherX, player.x);
        }
    }
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcEnabled) != 1 || !e.overlaps(npc)) return;
        // The new x is stored just while nothing is blocked, so a squeezed enemy keeps its old
        // stored place.
        const auto move = [&](double dx) {
            npc.set_x(npc.x + dx);
            if (overlaps_obstacle(frames, npc)) {
                npc.set_x(round_half_up(value(npc, kNpcX)));
                set_value(e, kObject162ElecvatorBlocked, 1);
                set_value(e, kObject162ElecvatorSqueezeHold, 2);
            }
            if (value(e, kObject162ElecvatorBlocked) == 0) set_value(npc, kNpcX, npc.x);
        };
        if (npc.x < centre_x(e)) move(-step);
        if (npc.x >= centre_x(e) && value(e, kObject162ElecvatorBlocked) == 0) move(step);
    });

    if (value(e, kObject162ElecvatorSqueezeHold) == 0 && value(e, kObject162ElecvatorBlocked) == 0) {
        // Riders stand just above the top and do not overlap it, so the player is lowered for the
        // test and raised by the same amount afterwards.
        player.set_y(player.y + kFeelBelow);
        if (e.overlaps(player)) {
            player.set_x(player.x + side * step);
            // The new x is stored if it is clear and then read back, so a rider against a wall
            // ends up where it was.
            store_player_x_if_clear(frames);
            player.set_x(round_half_up(value(player, kMotherX)));
        }
        player.set_y(player.y - kFeelBelow);
        const bool any_enabled = first_instance_where(frames, kNpcList, value_equals(kNpcEnabled, 1)) != nullptr;
        if (any_enabled) {
            const auto enabled = value_equals(kNpcEnabled, 1);
            each_instance(frames, kNpcList, [&](Sprite& n) {
                if (enabled(n)) n.set_y(n.y + kFeelBelow);
            });
            each_instance(frames, kNpcList, [&](Sprite& n) {
                if (!e.overlaps(n)) return;
                n.set_x(n.x + side * step);
                if (!overlaps_obstacle(frames, n)) set_value(n, kNpcX, n.x);
            });
            // The stored x decides here as well: enemies whose step met an obstacle fall back to
            // their old place, and the lowering is undone.
            each_instance(frames, kNpcList, [&](Sprite& n) {
                if (!enabled(n)) return;
                n.set_x(round_half_up(value(n, kNpcX)));
                n.set_y(n.y - kFeelBelow);
            });
        }
    }
    const double hold = value(e, kObject162ElecvatorSqueezeHold);
    if (hold >= 1) set_value(e, kObject162ElecvatorSqueezeHold, hold - 1);
    // After the pushes the elecvator itself is tested at its new x.
    if (overlaps_obstacle(frames, e)) {
        set_value(e, kObject162ElecvatorBlocked, 1);
        set_value(e, kObject162ElecvatorSqueezeHold, 1);
    }

    const double old_y = e.y;
    set_global(frames, kGlobalScratch3, old_y);
    e.set_y(path_point(e, d).y);
    if (player_near(frames, e) && e.overlaps(player)) {
        // An overlap after the vertical move counts as blocked unless the player's feet are above
        // the centre. Then the player is lifted onto the top, and a ceiling met there blocks again
        // and puts them back.
        set_value(e, kObject162ElecvatorBlocked, 1);
        if (player.y < centre_y(e)) {
            set_value(e, kObject162ElecvatorBlocked, 0);
            player.set_y(e.get_box_edge(1) - kAboveTop);
        }
        if (overlaps_obstacle(frames, player)) {
            set_value(e, kObject162ElecvatorBlocked, 1);
            player.set_y(round_half_up(value(player, kMotherY)));
        }
        if (value(e, kObject162ElecvatorBlocked) == 0) set_value(player, kMotherY, player.y);
    }
    // Collected before anyone is moved, so that lifting them does not change who is handled below.
    std::vector<Sprite*> riders;
    each_instance(frames, kNpcList, [&](Sprite& n) {
        if (e.overlaps(n)) riders.push_back(&n);
    });
    if (first_instance_where(frames, kNpcList, value_equals(kNpcEnabled, 1)) != nullptr && !riders.empty()) {
        set_value(e, kObject162ElecvatorBlocked, 1);
        // Smaller y is higher, so this is the rising case, which lifts the riders. Moving down or
        // sideways into an enemy leaves it blocked.
        if (e.y < old_y) {
            set_value(e, kObject162ElecvatorBlocked, 0);
            for (Sprite* n : riders) n->set_y(e.get_box_edge(1));
        }
        for (Sprite* n : riders) {
            if (overlaps_obstacle(frames, *n)) {
                set_value(e, kObject162ElecvatorBlocked, 1);
                n->set_y(round_half_up(value(*n, kNpcY)));
            }
        }
        // One rider that hits an obstacle blocks the whole lift, and then no new y is stored for
        // any of them.
        if (value(e, kObject162ElecvatorBlocked) == 0) {
            for (Sprite* n : riders) set_value(*n, kNpcY, n->y);
        }
    }
    if (overlaps_obstacle(frames, e)) {
        set_value(e, kObject162ElecvatorBlocked, 1);
    }
}

// Back along the path in quarter steps until clear of solids and the player.
void back_off(Frames& frames, Sprite& e) {
    const Sprite& player = player_controller(frames);
    for (int i = 0; i < kBackOffSteps; ++i) {
        const double motion = value(e, kObject162ElecvatorMotion);
        if (motion == kForward) {
            // Travel is undone against the last motion: taken off after going forward, added after
            // going back. At speed 120 and 60 ticks a second that is 0.5 pixels a step.
            add_value(e, kObject162ElecvatorTravelled, -value(e, kObject162ElecvatorSpeed) * frame_delta * kBackOffFraction);
        }
        if (motion == kBack) {
            add_value(e, kObject162ElecvatorTravelled,
                      value(e, kObject162ElecvatorReturnSpeed) * frame_delta * kBackOffFraction);
        }
        const Point p = path_point(e, value(e, kObject162ElecvatorTravelled));
        e.set_position(p.x, p.y);
        if (!overlaps_obstacle(frames, e) && !e.overlaps(player)) {
            // The return has to build up its speed from 0 again. It is reset just on leaving the
            // loop, as the steps for kBack are sized by it.
            set_value(e, kObject162ElecvatorReturnSpeed, 0);
            break;
        }
    }
    set_value(e, kObject162ElecvatorBlocked, 0);
}

// Powered and short of the end it goes forward at a steady speed; unpowered and away from the
// start it goes back. At rest at either end neither branch runs and kGlobalScratch7 keeps the 0
// set by the caller.
void drive(Frames& frames, Sprite& e) {
    const double length = value(e, kObject162ElecvatorLength);
    if (powered(frames, e) && value(e, kObject162ElecvatorTravelled) < length) {
        add_value(e, kObject162ElecvatorTravelled, value(e, kObject162ElecvatorSpeed) * frame_delta);
        set_value(e, kObject162ElecvatorReturnSpeed, 0);
        set_value(e, kObject162ElecvatorMotion, kForward);
        if (value(e, kObject162ElecvatorTravelled) >= length) {
            set_value(e, kObject162ElecvatorTravelled, length);
            reach_end(frames, e);
        } else {
            set_global(frames, kGlobalScratch7, 1);
        }
    } else if (!powered(frames, e) && value(e, kObject162ElecvatorTravelled) > 0) {
        // Speed is gained before it is capped and used: an acceleration of 600 adds 10 a tick at
        // 60 ticks a second, so a top speed of 300 is reached after 30 ticks.
        add_value(e, kObject162ElecvatorReturnSpeed, value(e, kObject162ElecvatorReturnAcceleration) * frame_delta);
        set_value(e, kObject162ElecvatorMotion, kBack);
        set_value(e, kObject162ElecvatorReturnSpeed,
                  std::min(value(e, kObject162ElecvatorReturnSpeed), value(e, kObject162ElecvatorTopReturnSpeed)));
        add_value(e, kObject162ElecvatorTravelled, -value(e, kObject162ElecvatorReturnSpeed) * frame_delta);
        // The distance is held at 0, so the branch is not entered again and the shake comes once
        // per return.
        if (value(e, kObject162ElecvatorTravelled) <= 0) {
            set_value(e, kObject162ElecvatorTravelled, 0);
            set_value(e, kObject162ElecvatorReturnSpeed, 0);
            end_reached(frames, e);
        }
        set_global(frames, kGlobalScratch7, -1);
    }
    if (global(frames, kGlobalScratch7) != 0) {
        carry(frames, e);
    }
    if (value(e, kObject162ElecvatorBlocked) >= 1) {
        back_off(frames, e);
    }
}

void step_elecvator(Frames& frames, Sprite& e) {
    bool has_boxes = false;
    each_box(frames, e, [&](FrameObject& box) {
        // Its own solid box is taken away first, so that the obstacle tests during the move do not
        // meet it.
        box.set_position(kBoxMovingX, 0);
        has_boxes = true;
    });
    if (value(e, kObject162ElecvatorFixed) == 0) {
        set_global(frames, kGlobalScratch7, 0);
        drive(frames, e);
    }
    if (has_boxes) {
        // Placed anew from the travelled distance, which back_off may have changed, and the box is
        // then laid over it by its top left corner.
        const Point p = path_point(e, value(e, kObject162ElecvatorTravelled));
        e.set_position(p.x, p.y);
        each_box(frames, e, [&](FrameObject& box) { box.set_position(e.get_box_edge(0), e.get_box_edge(1)); });
    }
}

}  // namespace elecvators_cpp

void update_elecvators(Frames& frames) {
    using namespace elecvators_cpp;
    // Set-up runs before the step in the same tick, so a new box leaves its parking place at once.
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                        [&](Sprite& e) { set_up_elecvator(frames, e); });
    each_selected_counted(frames, mechanics_list(frames), [&](Sprite& e) { step_elecvator(frames, e); });
}
