// Blow doors: groups of blocks sharing a door id that a blast pushes away
// along an axis their frame allows, when the face towards the blast is not
// covered. The door slides, brakes, stops against solid ground, the player
// or a stop marker, backs off as a whole and stays there or springs back.
// A door that remembers being moved is found moved on the next visit and
// gives a few quads the first time it comes to rest.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/events/mechanics/children.h"

namespace blow_doors_cpp {

constexpr double kBlockSetUp = 3;

// Tokens of string 0.
constexpr int kTokenDoor = 1;
constexpr int kTokenNumber = 2;
constexpr int kTokenBraking = 3;
// Doubles as the choice between a door that stays where it stops (0) and one that springs back
// (1).
constexpr int kTokenReturns = 4;  // also: a one-way block
constexpr int kTokenDirection = 6;
constexpr int kTokenOffset = 7;
constexpr int kTokenPushSpeed = 8;
constexpr int kTokenRemembers = 10;

// Frames: the directions a blast may push a block, and its role.
constexpr int kUpOrDown = 21;
constexpr int kLeftOrRight = 22;
constexpr int kUpOnly = 24;
constexpr int kDownOnly = 25;
constexpr int kLeftOnly = 26;
constexpr int kRightOnly = 27;
constexpr int kPassivePiece = 29;

// A block counts as passive by this role or by frame 29; the two are tested separately, and
// blocks_the_player requires that neither applies.
constexpr double kPassive = -1;  // kObject162BlowBlockRole of a passive piece
constexpr double kCell = 32;     // of the remembered offset
constexpr double kBlastFrom = 4;  // "damagetype" of the blasts that push
constexpr double kBlastTo = 5;
constexpr double kConsumed = 2;   // "value1" of a hit box that has blown a block
constexpr double kStopMarker = 22;
constexpr int kBackOffSteps = 81;
constexpr double kDoorShake = 5;
constexpr double kMetThePlayer = 13;
constexpr float kCrouchHeight = 48;
constexpr float kStandHeight = 96;
constexpr int kFeelBelow = 2;
constexpr double kRewardQuads = 5;
constexpr int kParkedY = -64;

// One key for the whole door: a blocked block leaves its back-off distance here, and the other
// blocks with the same door id read it to back off by the same amount.
std::string door_key(const FrameObject& block) {
    return "blowdoor" + number_to_string(value(block, kObject162BlowDoorId));
}
// One key per block, kept in the progress table: door 7, block 2 gives "7-2-blowdoor". Whether the
// key exists is what counts; the stored value is just 0.
std::string memory_key(const FrameObject& block) {
    return number_to_string(value(block, kObject162BlowDoorId)) + "-" +
           number_to_string(value(block, kObject162BlowBlockNumber)) + "-blowdoor";
}

bool passive(const Sprite& block) { return block.get_frame() == kPassivePiece; }

// Puts the sprite back on the rounded form of its precise position, which keeps the fractions that
// whole-pixel placement loses.
void place_at_precise(Sprite& block) {
    place_rounded(block, value(block, kObject162BlowBlockX), value(block, kObject162BlowBlockY));
}

// Box edges 0 and 1 are left and top. The solid box is found by its owner id, so for a passive
// piece, which gets none at set-up, this changes nothing.
void place_blow_block_solid(Frames& frames, const Sprite& block) {
    const double id = value(block, kObject162Id);
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockOwner) == id) box.set_position(block.get_box_edge(0), block.get_box_edge(1));
    });
}

bool overlaps_stop_marker(Frames& frames, const FrameObject& o) {
    return first_instance_where(frames, kEffectsList, [&](const Sprite& e) {
               return value(e, kEffectsType) == kStopMarker && o.overlaps(e);
           }) != nullptr;
}

// Every mechanic on a stop marker is blocked, whatever it is.
void block_on_stop_markers(Frames& frames) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (!passive(o) && overlaps_stop_marker(frames, o)) set_value(o, kObject162BlowBlockBlocked, 1);
    });
}

// ---------------------------------------------------------------------------
// Set-up, hits and pushes.

void set_up_blow_block(Frames& frames, Sprite& block) {
    // Takes the block off the kSetupDone value that update_blow_doors selects on, so the set-up is
    // not repeated.
    set_value(block, kObject162Setup, kBlockSetUp);
    constexpr ValueSetting kTokens[] = {
        {kObject162BlowDoorId, kTokenDoor},          {kObject162BlowBlockNumber, kTokenNumber},
        {kObject162BlowBlockBraking, kTokenBraking}, {kObject162BlowBlockReturns, kTokenReturns},
        {kObject162BlowBlockDirection, kTokenDirection}, {kObject162BlowBlockRemembers, kTokenRemembers},
        {kObject162BlowBlockPushSpeed, kTokenPushSpeed},
    };
    // In this table the value field holds the number of the token to read, not the value to store.
    for (const ValueSetting& t : kTokens) {
        set_value(block, t.index, token_int(block, static_cast<int>(t.value)));
    }
    set_value(block, kObject162BlowBlockX, block.exact_x);
    set_value(block, kObject162BlowBlockY, block.exact_y);
    // Passive pieces get no solid box. The owner id lets a box follow its block, and the door id
    // lets a sliding block clear all boxes of its door out of the way at once.
    if (!passive(block)) {
        Sprite& box = spawn_at(frames, create_object_246, block.get_box_edge(0), block.get_box_edge(1), kLayerCollisions);
        set_value(box, kSolidBlockOwner, value(block, kObject162Id));
        set_value(box, kSolidBlockDoorId, value(block, kObject162BlowDoorId));
        set_value(box, kSolidBlockMark, 1);
        box.set_width(block.get_scaled_width());
        box.set_height(block.get_scaled_height());
    }
    // The moved place comes from the tokens, not from where the door stopped: direction 90 and
    // offset 2 put the block 64 pixels lower. The box spawned above is still at the old place and
    // is aligned at the end of update_blow_doors. Settled keeps further blasts from hitting the
    // block.
    if (value(block, kObject162BlowBlockRemembers) == 1 && frames.progress().has_key(memory_key(block))) {
        const double a = token_int(block, kTokenDirection);
        const double offset = kCell * token_int(block, kTokenOffset);
        block.set_position(block.exact_x + offset * cos_degrees(a), block.exact_y + offset * sin_degrees(a));
        set_value(block, kObject162BlowBlockX, block.exact_x);
        set_value(block, kObject162BlowBlockY, block.exact_y);
        set_value(block, kObject162BlowBlockSettled, 1);
    }
}

bool is_blast(const FrameObject& r) {
    return value(r, kRandomsType) == kHitBoxType && in_range(value(r, kRandomsDamageType), kBlastFrom, kBlastTo);
}

// Tests a block only while it is at rest, has role 1 and is not settled, so a moving door cannot
// be blown again midway.
void test_blow_block_hit(Frames& frames, Sprite& block) {
    if (value(block, kObject162BlowBlockSpeed) != 0 || value(block, kObject162BlowBlockRole) != 1 ||
        value(block, kObject162BlowBlockSettled) != 0) {
        return;
    }
    select_where(
        frames, kRandomsList, [&](const Sprite& r) { return r.overlaps(block) && is_blast(r); },
        [&] {
            ObjectList& boxes = frames.list(kRandomsList);
            const Sprite& first = static_cast<const Sprite&>(*boxes.first_selected());
            const double dx = block.exact_x - first.exact_x;
            const double dy = block.exact_y - first.exact_y;
            // Used as a flag: update_blow_doors pushes the blocks whose distance is not 0.
            set_value(block, kObject162BlowBlockHitDistance, std::sqrt(dx * dx + dy * dy));
            // Marked, not destroyed, since other blocks still have to be tested against the same
            // blast and the push needs its position for the angle.
            each_selected(boxes, [](Sprite& r) { set_value(r, kRandomsValue1, kConsumed); });
        });
}

// Whether the block, moved one pixel that way, lies on a solid of anything
// but itself; it is moved back in every case.
bool face_covered(Frames& frames, Sprite& block, int dx, int dy) {
    set_global(frames, kGlobalScratch19, 0);
    block.set_position(block.exact_x + dx, block.exact_y + dy);
    const double id = value(block, kObject162Id);
    const bool covered = first_instance_where(frames, kSolidBlockList, [&](const Sprite& s) {
                             return block.overlaps(s) && value(s, kSolidBlockOwner) != id;
                         }) != nullptr;
    if (covered) set_global(frames, kGlobalScratch19, 1);
    block.set_position(block.exact_x - dx, block.exact_y - dy);
    return covered;
}

// The door id and the direction reach the routine through kGlobalCounter and kGlobalScratch3, so
// both must be set right before the call, and whatever they held is lost.
void push_door(Frames& frames, const Sprite& block, double direction, bool with_randoms) {
    set_global(frames, kGlobalCounter, value(block, kObject162BlowDoorId));
    set_global(frames, kGlobalScratch3, direction);
    if (with_randoms) {
        call_mechanics_routine_c_all_randoms_object162(frames);
    } else {
        call_mechanics_routine_c_all_object162(frames);
    }
}

void push_blow_door_from_hit(Frames& frames, Sprite& block) {
    const int f = block.get_frame();
    // Frame 23 lies within this range and no test below excludes it, so such a block can be pushed
    // in all four directions. Frame 29 falls outside and is not pushed.
    if (f < kUpOrDown || f > kRightOnly) {
        return;
    }
    call_play_sound_all_object162(frames, 12, 0.8, block.x, 0);
    // The angle from each Randoms instance to the block, whole positions.
    bool below = false;
    bool above = false;
    bool left = false;
    bool right = false;
    each_instance(frames, kRandomsList, [&](const Sprite& r) {
        // The angle points from the box to the block. With the block at (100, 100) and a box at
        // (100, 150) it is -90, so the blast is below. The flags add up over the loop, so boxes on
        // different sides can set several.
        const double a = degrees_atan2(std::trunc(block.exact_y) - std::trunc(r.exact_y),
                                       std::trunc(block.exact_x) - std::trunc(r.exact_x));
        below = below || in_range(a, -135, -45);
        above = above || in_range(a, 45, 135);
        left = left || (a > -45 && a < 45);
        right = right || a < -135 || a > 135;
    });
    if (f != kLeftOrRight && f != kLeftOnly && f != kRightOnly) {
        // The push goes away from the blast and needs the face towards it clear: a blast from
        // below tests one pixel down and pushes along -90, which is up.
        if (f != kDownOnly && below && !face_covered(frames, block, 0, 1)) push_door(frames, block, -90, true);
        if (f != kUpOnly && above && !face_covered(frames, block, 0, -1)) push_door(frames, block, 90, true);
    }
    if (f != kUpOrDown && f != kUpOnly && f != kDownOnly) {
        // Holds one side, 0 for none. Right is tested last and replaces left, so a block with
        // boxes on both sides is pushed left if its frame allows that.
        set_global(frames, kGlobalScratch11, 0);
        if (f != kLeftOnly && left) set_global(frames, kGlobalScratch11, 2);
        if (f != kRightOnly && right) set_global(frames, kGlobalScratch11, 1);
        const double side = global(frames, kGlobalScratch11);
        if (side == 1 && !face_covered(frames, block, 1, 0)) push_door(frames, block, -180, false);
        if (side == 2 && !face_covered(frames, block, -1, 0)) push_door(frames, block, 0, false);
    }
}

// ---------------------------------------------------------------------------
// Sliding.

void carry_player_on_blow_block(Frames& frames, Sprite& block, double dx) {
    Sprite& player = player_controller(frames);
    player.set_y(player.y + kFeelBelow);
    if (!block.overlaps(player)) {
        player.set_y(player.y - kFeelBelow);
        return;
    }
    const auto move_x = [&](double by) {
        // The change goes into the precise kMotherX first and the sprite is rounded from it, so
        // the two do not drift apart.
        add_value(player, kMotherX, by);
        player.set_x(round_half_up(value(player, kMotherX)));
    };
    move_x(dx);
    // Tells the blocks that slide later in this pass that the player has been carried; otherwise a
    // player standing across two blocks would move twice as far.
    set_global(frames, kGlobalScratch7, 1);
    player.set_y(player.y - kFeelBelow);
    // A carry that ends in an obstacle or inside the block is taken back.
    if (overlaps_obstacle(frames, player)) move_x(-dx);
    if (block.overlaps(player)) move_x(-dx);
}

// Pushes the player ahead of the door at twice its speed, so he gets clear: at 240 the door moves
// 4 pixels in a sixtieth of a second and the player 8. Sideways comes first, and up or down only
// if the block still overlaps him. A negative v shoves the other way, for a door on its way back.
void shove_player_by_blow_block(Frames& frames, Sprite& block, double d, double v) {
    Sprite& player = player_controller(frames);
    player.set_x(player.exact_x + 2 * v * cos_degrees(d) * frame_delta);
    if (!overlaps_obstacle(frames, player)) {
        set_value(player, kMotherX, player.exact_x);
        player.set_x(round_half_up(value(player, kMotherX)));
    }
    // Tests again because rounding may have moved the player into an obstacle. It also catches a
    // failed shove, where kMotherX still holds the old place to return to. Either way the door is
    // blocked.
    if (overlaps_obstacle(frames, player)) {
        player.set_x(round_half_up(value(player, kMotherX)));
        set_value(block, kObject162BlowBlockBlocked, 1);
    }
    if (!block.overlaps(player)) {
        return;
    }
    player.set_y(player.exact_y + 2 * v * sin_degrees(d) * frame_delta);
    if (!overlaps_obstacle(frames, player)) {
        set_value(player, kMotherY, player.exact_y);
        player.set_y(round_half_up(value(player, kMotherY)));
    }
    if (overlaps_obstacle(frames, player)) {
        // With no room to stand, the crouching height is tried. If that fits, the new height is
        // kept together with move state 1; if not, the position and the standing height are
        // restored and the door is blocked.
        player.set_height(kCrouchHeight);
        if (!overlaps_obstacle(frames, player)) {
            set_value(player, kMotherY, player.exact_y);
            player.set_y(round_half_up(value(player, kMotherY)));
            set_value(player, kMotherMoveState, 1);
        } else {
            player.set_y(round_half_up(value(player, kMotherY)));
            player.set_height(kStandHeight);
            set_value(block, kObject162BlowBlockBlocked, 1);
        }
    }
}

bool blocks_the_player(const Sprite& block) {
    return value(block, kObject162BlowBlockRole) != kPassive && !passive(block);
}

// Measures how far the door must go back, one pixel at a time against its travel, up to 81 steps.
// Direction 0 with positive speed steps left; with negative speed it steps right. The count goes
// under the door key, and apply_blow_door_back_off makes the actual move for every block.
void back_off_blow_block(Frames& frames, Sprite& block) {
    const Sprite& player = player_controller(frames);
    const double b = value(block, kObject162BlowBlockDirection) - 180;
    const double s = sign_of(value(block, kObject162BlowBlockSpeed));
    for (int step = 0; step < kBackOffSteps; ++step) {
        block.set_position(block.x + round_half_up(s * cos_degrees(b)), block.y + round_half_up(s * sin_degrees(b)));
        add_global(frames, kGlobalCounter, 1);
        set_value(block, kObject162BlowBlockBlocked, 0);
        if (overlaps_obstacle(frames, block) ||
            (block.overlaps(player) && value(block, kObject162BlowBlockRole) != kPassive)) {
            set_value(block, kObject162BlowBlockBlocked, 1);
        }
        block_on_stop_markers(frames);
        if (value(block, kObject162BlowBlockBlocked) != 0) {
            continue;
        }
        // The search moved the sprite, so it is put back first; otherwise this block would back
        // off twice.
        place_at_precise(block);
        frames.working().set_double(door_key(block), global(frames, kGlobalCounter));
        // A returning door stopped by the player does not shake the view. The distance is already
        // stored, so clearing the counter here changes only the shake and the kMovedBlowBlock
        // entry below.
        if (value(block, kObject162BlowBlockReturns) == 1 && global(frames, kGlobalScratch11) == kMetThePlayer) {
            set_global(frames, kGlobalCounter, 0);
        }
        if (global(frames, kGlobalCounter) >= 1) {
            set_value(camera(frames), kScrollShake, kDoorShake);
            working(frames).insert(kMovedBlowBlock, block.x);
        }
        return;
    }
}

// Moves one block by its speed. Sideways comes first, with the carry of a player on top; then up
// or down, the shove, the tests for being blocked and the search for a way back.
void slide_blow_block(Frames& frames, Sprite& block) {
    const double d = value(block, kObject162BlowBlockDirection);
    const double v = value(block, kObject162BlowBlockSpeed);
    const double old_x = block.x;
    add_value(block, kObject162BlowBlockX, cos_degrees(d) * v * frame_delta);
    block.set_x(round_half_up(value(block, kObject162BlowBlockX)));
    // The distance the sprite really moved, in whole pixels. At 100 pixels per second and frames
    // of a sixtieth, the precise x goes 1.67, 3.33, 5 and the sprite 2, 3, 5, so the player is
    // carried by 2, 1 and 2.
    const double dx = block.x - old_x;
    set_global(frames, kGlobalScratch19, dx);
    if (global(frames, kGlobalScratch7) == 0 && !passive(block) && value(block, kObject162BlowBlockNoCarry) == 0 &&
        value(block, kObject162BlowBlockRole) != kPassive) {
        carry_player_on_blow_block(frames, block, dx);
    }
    add_value(block, kObject162BlowBlockY, sin_degrees(d) * v * frame_delta);
    block.set_y(round_half_up(value(block, kObject162BlowBlockY)));
    // Cleared before the shove, which may set it; clearing it later would lose that result.
    set_value(block, kObject162BlowBlockBlocked, 0);
    Sprite& player = player_controller(frames);
    if (block.overlaps(player) && blocks_the_player(block)) {
        shove_player_by_blow_block(frames, block, d, v);
    }
    const double door = value(block, kObject162BlowDoorId);
    // Parks the solid boxes of the whole door off to the side, or the obstacle test below would
    // find the door blocked by its own boxes.
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockDoorId) == door) box.set_position(0, kParkedY);
    });
    if (overlaps_obstacle(frames, block) && !passive(block)) {
        set_value(block, kObject162BlowBlockBlocked, 1);
    }
    // Still overlapping after the shove means the player could not get out of the way. For a
    // springing-back door moving home this is noted in kGlobalScratch11, so that it tries again
    // instead of coming to rest.
    if (block.overlaps(player) && blocks_the_player(block)) {
        set_value(block, kObject162BlowBlockBlocked, 1);
        if (value(block, kObject162BlowBlockReturns) == 1 && v < 0) {
            set_global(frames, kGlobalScratch11, kMetThePlayer);
        }
    }
    block_on_stop_markers(frames);
    if (value(block, kObject162BlowBlockBlocked) >= 1) {
        // Starts the door's entry at 0, so if the search finds no free place, the blocks back off
        // by nothing.
        frames.working().remove(door_key(block));
        frames.working().insert_double(door_key(block), 0);
        set_global(frames, kGlobalCounter, 0);
        back_off_blow_block(frames, block);
    }
    // Brings back this block's box only. Boxes of the door's other blocks stay parked until those
    // blocks slide or until the last step of update_blow_doors.
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockOwner) == value(block, kObject162Id)) {
            box.set_position(round_half_up(block.get_box_edge(0)), round_half_up(block.get_box_edge(1)));
        }
    });
}

// Runs for each block after all have slid, so blocks that met nothing themselves go back with the
// one that did. No key means the door was not stopped.
void apply_blow_door_back_off(Frames& frames, Sprite& block) {
    Hashtable& work = frames.working();
    const std::string key = door_key(block);
    if (!work.has_key(key)) {
        return;
    }
    const double k = std::trunc(work.get_number(key));
    set_global(frames, kGlobalScratch3, k);
    const double b = value(block, kObject162BlowBlockDirection) - 180;
    // With direction 0 and k = 3, a door moving out goes 3 pixels left and a returning one 3
    // pixels right.
    const double by = k * sign_of(value(block, kObject162BlowBlockSpeed));
    block.set_position(block.exact_x + by * cos_degrees(b), block.exact_y + by * sin_degrees(b));
    set_value(block, kObject162BlowBlockX, block.exact_x);
    set_value(block, kObject162BlowBlockY, block.exact_y);
    Sprite& player = player_controller(frames);
    // An overlapping player is moved along by the same distance, once per pass, whichever block
    // touches him first.
    if (global(frames, kGlobalScratch7) == 0 && block.overlaps(player)) {
        set_global(frames, kGlobalScratch7, 1);
        add_value(player, kMotherX, by * cos_degrees(b));
        add_value(player, kMotherY, by * sin_degrees(b));
        place_rounded(player, value(player, kMotherX), value(player, kMotherY));
    }
    const bool returns = value(block, kObject162BlowBlockReturns) == 1;
    if (global(frames, kGlobalScratch11) == kMetThePlayer && returns) {
        set_value(block, kObject162BlowBlockMoved, 1);
    }
    if (value(block, kObject162BlowBlockReturns) == 0) {
        set_value(block, kObject162BlowBlockSpeed, 0);
    }
    if (returns) {
        // The counter marks that the speed has just been turned round. Without it the next test
        // would see a speed of 0 or less and stop the door instead of letting it spring back.
        set_global(frames, kGlobalCounter, 0);
        if (value(block, kObject162BlowBlockSpeed) > 0) {
            set_value(block, kObject162BlowBlockSpeed, -value(block, kObject162BlowBlockBraking) * frame_delta);
            set_global(frames, kGlobalCounter, 1);
        }
        if (global(frames, kGlobalCounter) == 0 && value(block, kObject162BlowBlockSpeed) <= 0) {
            set_value(block, kObject162BlowBlockSpeed, 0);
        }
        // Overrides the stop above: a door that met the player on its way back gets speed -1 and
        // keeps trying to return.
        if (value(block, kObject162BlowBlockMoved) == 1) {
            set_value(block, kObject162BlowBlockSpeed, -1);
        }
    }
    // The first rest of a remembering block writes its progress key, settles it and leaves its
    // fixed value for spawn_blow_door_quads. On later visits the key exists, so no second reward
    // is asked for.
    if (value(block, kObject162BlowBlockRemembers) == 1 && !frames.progress().has_key(memory_key(block))) {
        frames.progress().insert_int(memory_key(block), 0);
        set_value(block, kObject162BlowBlockSettled, 1);
        working(frames).insert(kBlowDoorQuads, block.get_fixed_value());
    }
    place_at_precise(block);
}

void update_blow_door_motion(Frames& frames) {
    ObjectList& blocks = mechanics_list(frames);
    const auto speed = [](const Sprite& b) { return value(b, kObject162BlowBlockSpeed); };
    const auto braking = [](const Sprite& b) { return value(b, kObject162BlowBlockBraking) * frame_delta; };
    // Speeds up a returning door, using the braking value as its acceleration: with braking 600,
    // -10 becomes -20 after a sixtieth of a second. A speed of exactly 0 is left out, so a door at
    // rest stays at rest.
    narrow_each(
        frames, kObject162List,
        [&](const Sprite& b) {
            return speed(b) < 0 && speed(b) > -value(b, kObject162BlowBlockPushSpeed) &&
                   value(b, kObject162BlowBlockReturns) == 1;
        },
        [&](Sprite& b) { add_value(b, kObject162BlowBlockSpeed, -braking(b)); });
    // kGlobalScratch7 says that the player has already been moved in this pass, and
    // kGlobalScratch11 that a returning door met him. The first is cleared again before the
    // back-off, which moves him on its own account.
    set_global(frames, kGlobalScratch7, 0);
    set_global(frames, kGlobalScratch11, 0);
    narrow_each_counted(frames, kObject162List, [&](const Sprite& b) { return speed(b) != 0; },
                        [&](Sprite& b) { slide_blow_block(frames, b); });
    set_global(frames, kGlobalScratch7, 0);
    each_selected(blocks, [&](Sprite& b) { apply_blow_door_back_off(frames, b); });
    // The keys are removed in a separate pass, since removing one earlier would hide the distance
    // from the door's remaining blocks.
    each_selected(blocks, [&](Sprite& b) { frames.working().remove(door_key(b)); });
    // Brakes outward motion. When a step passes 0, say from 5 to -5, a springing-back door goes on
    // with -1, which the first step of the next call speeds up, and the other kind stops at 0.
    narrow(frames, kObject162List, [&](const Sprite& b) { return speed(b) > 0; }, [&] {
        each_selected(blocks, [&](Sprite& b) { add_value(b, kObject162BlowBlockSpeed, -braking(b)); });
        // A springing-back door whose braking lands on exactly 0 turns back
        // too: it would otherwise stay out for good, neither moving nor
        // returning.
        narrow_each(frames, kObject162List, [&](const Sprite& b) { return speed(b) <= 0; }, [](Sprite& b) {
            set_value(b, kObject162BlowBlockSpeed, value(b, kObject162BlowBlockReturns) == 1 ? -1 : 0);
        });
    });
    // The same braking for a staying door with negative speed: it rises towards 0 and is held
    // there once it passes.
    narrow(
        frames, kObject162List,
        [&](const Sprite& b) { return value(b, kObject162BlowBlockReturns) == 0 && speed(b) < 0; },
        [&] {
            each_selected(blocks, [&](Sprite& b) { add_value(b, kObject162BlowBlockSpeed, braking(b)); });
            narrow_each(frames, kObject162List, [&](const Sprite& b) { return speed(b) > 0; },
                        [](Sprite& b) { set_value(b, kObject162BlowBlockSpeed, 0); });
        });
    // Caps negative speed at the push speed: with a push speed of 300, -305 becomes -300.
    narrow_each(
        frames, kObject162List, [&](const Sprite& b) { return speed(b) < -value(b, kObject162BlowBlockPushSpeed); },
        [](Sprite& b) { set_value(b, kObject162BlowBlockSpeed, -value(b, kObject162BlowBlockPushSpeed)); });
}

}  // namespace blow_doors_cpp

void update_blow_doors(Frames& frames) {
    using namespace blow_doors_cpp;
    ObjectList& blocks = mechanics_list(frames);
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                        [&](Sprite& b) { set_up_blow_block(frames, b); });
    // The distance has to be cleared before the tests, or a hit from an earlier frame would push
    // the door again.
    each_selected(blocks, [](Sprite& b) { set_value(b, kObject162BlowBlockHitDistance, 0); });
    each_selected(blocks, [&](Sprite& b) { test_blow_block_hit(frames, b); });
    // A separate pass, so that every block has been tested for hits before the first door is
    // pushed.
    narrow_each_counted(
        frames, kObject162List,
        [](const Sprite& b) {
            return value(b, kObject162BlowBlockHitDistance) != 0 && value(b, kObject162BlowBlockRole) == 1;
        },
        [&](Sprite& b) { push_blow_door_from_hit(frames, b); });
    update_blow_door_motion(frames);
    // The used blasts go only now, because the hit tests and the push angles above read them.
    each_instance(frames, kRandomsList, [](Sprite& r) {
        if (value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue1) == kConsumed) r.destroy();
    });
    // Sliding leaves boxes parked away from their blocks, so all are aligned here; without this,
    // parts of a door would not be solid.
    each_selected(blocks, [&](Sprite& b) { place_blow_block_solid(frames, b); });
}

// Expects kBlowDoorQuads to hold the fixed value of the block that came to rest. The quads appear
// at the middle of its box: edges 100, 200, 164 and 264 give (132, 232).
void spawn_blow_door_quads(Frames& frames) {
    const double fixed = working(frames).number(kBlowDoorQuads);
    narrow(
        frames, kObject162List, [fixed](const Sprite& o) { return o.get_fixed_value() == fixed; },
        [&] {
            const FrameObject& first = *mechanics_list(frames).first_selected();
            call_update_stack_slots_all_object162(frames, (first.get_box_edge(0) + first.get_box_edge(2)) / 2.0,
                                                  (first.get_box_edge(1) + first.get_box_edge(3)) / 2.0,
                                                  blow_doors_cpp::kRewardQuads);
        });
    // Removed even if no block matched, so a request is handled once.
    working(frames).remove(kBlowDoorQuads);
}
