/*
 * Moves the enabled NPCs and settles them against solids and platforms. update_enemy_sizes is the
 * way in: it restores sizes and directions, then move_enemies runs the horizontal step, standing
 * on marked blocks, gravity, roller bounces and attachments in that order. The exact position
 * lives in the NPC's values while the sprite holds its rounded copy. Many tests shift or shrink
 * the sprite for a moment and must put it back. The functions after update_enemy_sizes are
 * separate steps for ledges, sight, beaten NPCs and clinging NPCs.
 */
#include <cmath>

#include "game/definitions/values/object147.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object246.h"
#include "game/events/enemies/enemies.h"

namespace enemy_movement_cpp {

// A surface found by a probe one pixel off its start: where it lies, the
// body's angle on it and how far the body is drawn from its NPC.
struct Surface {
    double dx, dy;
    double surface;
    float angle;
    double offset_x, offset_y;
};
// In probe order: a later match wins.
constexpr Surface kSurfaces[] = {
    {0, -1, kSurfaceCeiling, 180, 0, -32},
    {1, 0, kSurfaceRightWall, 270, 16, -16},
    {-1, 0, kSurfaceLeftWall, 90, -16, -16},
};
// Looking for the end of a surface: this far along it and into it.
constexpr double kProbeAhead = 32;
constexpr double kProbeInto = 4;

// An Object246 with this tag is a carrier: it stands where its values 4 and
// 5 say while the enemies move, and is parked out of the room otherwise.
constexpr double kCarrierTag = 66066;
constexpr double kCarrierParkedX = -400;
constexpr double kRiderParkedX = -200;

// Steps up to this high do not count as walls.
constexpr double kStepHeight = 16;
// Limits of the pixel-by-pixel search for free space. When all tries fail, the sprite stays where
// the last one left it.
constexpr int kWallBackOffs = 61;
constexpr int kFloorBackOffs = 121;
// Only the feet meet the jump-through platforms.
constexpr float kFeetHeight = 32;
constexpr float kMaxStretchedFeet = 64;
constexpr float kRollerFeetHeight = 8;
// A roller slower than this stops dead at a wall.
constexpr double kRollerBounceFloor = 200;
// A wall test a moment lower than the feet tells ground from air.
constexpr double kGroundProbe = 2;

// The sight alert: level within 128 of its middle, within 960 aside.
constexpr double kSightAcross = 960;
constexpr double kSightLevel = 128;

// The ledge probe stands this far down, this high.
constexpr double kProbeDrop = 24;
constexpr float kProbeHeight = 24;

// "liftable" values.
constexpr double kThrownLandingBrake = 6;

// "air" and "fall".
constexpr double kOnGround = 0;
constexpr double kRising = 1;
constexpr double kFalling = 2;
constexpr double kFallInAir = 0;
constexpr double kFallStanding = 1;
constexpr double kFallLeftGround = 2;

constexpr double kRolling = 1;
constexpr double kRollingOnSlope = 2;

bool on_solid(Frames& frames, const Sprite& enemy) { return overlaps_obstacle(frames, enemy); }

// Platforms, except those riding on the enemy itself.
bool on_platform(Frames& frames, const Sprite& enemy) {
    // carry_enemy_attachments lays an owned platform along the enemy's top, so counting it would
    // let the enemy stand on its own lid.
    const double id = value(enemy, kNpcId);
    return first_overlapping_instance_where(frames, kPlatformList, enemy,
                                            [&](const Sprite& p) { return value(p, kLidOwner) != id; }) != nullptr;
}

// The fraction stays in kNpcX, so slow movement adds up: from 100.3, a step of 0.3 gives 100.6 and
// the sprite goes to 101. Without it, steps under half a pixel would round away.
void place_x(Sprite& enemy) { enemy.set_x(nearest_int(value(enemy, kNpcX))); }
void place_y(Sprite& enemy) { enemy.set_y(nearest_int(value(enemy, kNpcY))); }
void restore_height(Sprite& enemy) { enemy.set_height(static_cast<float>(value(enemy, kNpcHeight))); }

bool is_carrier(const Sprite& block) { return value(block, kSolidBlockTag) == kCarrierTag; }

// Each selected enemy for which keep holds, with the NPC selection
// narrowed to them for the duration.
template <typename Keep, typename Fn>
void each_where(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_each(frames, kNpcList, keep, fn);
}

// A speed moved toward 0 by `step`, stopping at 0.
void brake(Sprite& enemy, double step) {
    // A speed of 3 with a step of 5 passes through -2 and is set to 0, which also keeps the second
    // block from acting on it.
    if (value(enemy, kNpcSpeed) > 0) {
        add_value(enemy, kNpcSpeed, -step);
        if (value(enemy, kNpcSpeed) <= 0) set_value(enemy, kNpcSpeed, 0);
    }
    if (value(enemy, kNpcSpeed) < 0) {
        add_value(enemy, kNpcSpeed, step);
        if (value(enemy, kNpcSpeed) >= 0) set_value(enemy, kNpcSpeed, 0);
    }
}

void cap_enemy_speed(Sprite& enemy) {
    // Only a speed along the facing direction is capped: facing 1 with a cap of 100, 150 becomes
    // 100 but -150 stays.
    const double cap = value(enemy, kNpcMaxSpeed);
    if (value(enemy, kNpcDirection) == 1 && value(enemy, kNpcSpeed) > cap) set_value(enemy, kNpcSpeed, cap);
    if (value(enemy, kNpcDirection) == -1 && value(enemy, kNpcSpeed) < -cap) set_value(enemy, kNpcSpeed, -cap);
}

// One side's two probe points, one and two pixels out and one down: each
// point free of solids counts; a platform under the nearer one cancels the
// count.
void probe_slope(Frames& frames, Sprite& enemy, double x, double y, double side) {
    // kNpcMoving doubles as the counter. It is 1 on entry, as only moving rollers get here, so 2
    // means one free point and 3 means two.
    enemy.set_position(x + 2 * side, y + 1);
    if (!on_solid(frames, enemy)) add_value(enemy, kNpcMoving, 1);
    enemy.set_position(x + side, y + 1);
    if (!on_solid(frames, enemy)) add_value(enemy, kNpcMoving, 1);
    if (on_platform(frames, enemy)) set_value(enemy, kNpcMoving, 1);
    const double rate = value(enemy, kNpcDecelerate) * frame_delta;
    if (value(enemy, kNpcMoving) == 3) add_value(enemy, kNpcSpeed, side * rate);
    // Both branches can apply: with 3 the speed gains 1 + 1.5 = 2.5 times the rate towards this
    // side, with 2 only 1.5 times.
    if (value(enemy, kNpcMoving) >= 2) {
        add_value(enemy, kNpcSpeed, side * 1.5 * rate);
        set_value(enemy, kNpcRoller, kRollingOnSlope);
    }
    // Put back to 1 so the other side counts afresh and the later steps still see a moving enemy.
    set_value(enemy, kNpcMoving, 1);
}

void roll_on_slopes(Frames& frames, Sprite& enemy) {
    const double x = enemy.exact_x;
    const double y = enemy.exact_y;
    probe_slope(frames, enemy, x, y, 1);
    probe_slope(frames, enemy, x, y, -1);
    enemy.set_position(x, y);
    // The caller shrank the sprite to its feet for the probes; the full height has to return
    // before the wall tests.
    restore_height(enemy);
    // brake_rollers: on flat ground a roller brakes at twice its rate.
    if (value(enemy, kNpcRoller) == kRolling) brake(enemy, 2 * value(enemy, kNpcDecelerate) * frame_delta);
    // The slope mark lasts only for this call: it spares the roller the flat-ground brake and is
    // then taken back, as the later steps look for kRolling.
    set_value(enemy, kNpcRoller, kRolling);
}

void back_off_enemy_x(Frames& frames, Sprite& enemy) {
    // The steps go against the movement, so a speed of 0 gives a step of 0 and the tries leave the
    // enemy in place.
    const double step = sign_of(value(enemy, kNpcSpeed));
    for (int i = 0; i < kWallBackOffs; ++i) {
        add_value(enemy, kNpcX, -step);
        place_x(enemy);
        if (!on_solid(frames, enemy)) {
            set_value(enemy, kNpcColliding, step);
            // A roller keeps its speed because bounce_roller halves and reverses it later; a
            // thrown enemy keeps its speed too.
            if (value(enemy, kNpcRoller) != kRolling && value(enemy, kNpcLiftable) != kLiftableThrown) {
                set_value(enemy, kNpcSpeed, 0);
            }
            return;
        }
    }
}

void push_enemies_out_of_walls(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    auto lifted = [](const Sprite& e) { return value(e, kNpcSpeed2) >= 0; };
    each_selected(npcs, [&](Sprite& enemy) {
        if (!lifted(enemy)) return;
        // Lifting and shortening by the same 16 leaves the top where it was and takes only the
        // lowest 16 pixels out of the test: feet at 200 and a height of 64 test 136 to 184. Rising
        // enemies are tested whole.
        enemy.set_y(enemy.exact_y - kStepHeight);
        enemy.set_height(static_cast<float>(value(enemy, kNpcHeight) - kStepHeight));
    });
    each_selected(npcs, [&](Sprite& enemy) {
        if (on_solid(frames, enemy)) back_off_enemy_x(frames, enemy);
    });
    each_selected(npcs, [&](Sprite& enemy) {
        // kNpcSpeed2 does not change in between, so lifted picks the same enemies and each lift is
        // undone once.
        if (lifted(enemy)) enemy.set_y(enemy.exact_y + kStepHeight);
        restore_height(enemy);
    });
}

void move_enemies_horizontally(Frames& frames) {
    auto is = [](int k, double x) { return [k, x](const Sprite& e) { return value(e, k) == x; }; };
    each_where(
        frames, [](const Sprite& e) { return value(e, kNpcMoving) == 1 && value(e, kNpcRoller) == 0; },
        [&](Sprite& enemy) {
            // kNpcDecelerate is the rate for speeding up as well as for braking, and move_enemies
            // passes over enemies where it is 0.
            add_value(enemy, kNpcSpeed, value(enemy, kNpcDecelerate) * frame_delta * value(enemy, kNpcDirection));
            cap_enemy_speed(enemy);
        });
    for (const double direction : {1.0, -1.0}) {
        // decelerate_enemies
        each_where(
            frames,
            [&](const Sprite& e) {
                return value(e, kNpcMoving) == 0 && value(e, kNpcRoller) == 0 && value(e, kNpcDirection) == direction;
            },
            [&](Sprite& enemy) { brake(enemy, value(enemy, kNpcDecelerate) * frame_delta); });
    }
    each_where(frames, is(kNpcRoller, kRolling), [](Sprite& enemy) {
        // A roller's direction follows its speed, and a resting one gets 1 rather than 0.
        const double s = sign_of(value(enemy, kNpcSpeed));
        set_value(enemy, kNpcDirection, s == 0 ? 1 : s);
    });
    each_where(
        frames,
        [](const Sprite& e) {
            return value(e, kNpcMoving) == 1 && value(e, kNpcRoller) == kRolling && value(e, kNpcAir) == kOnGround;
        },
        [&](Sprite& enemy) {
            enemy.set_height(kRollerFeetHeight);
            roll_on_slopes(frames, enemy);
        });
    // Only enemies with kNpcCheckAgainst at 0 change place here; the speed changes above apply to
    // the others too.
    narrow(frames, kNpcList, is(kNpcCheckAgainst, 0), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& enemy) {
            add_value(enemy, kNpcX, value(enemy, kNpcSpeed) * frame_delta);
            place_x(enemy);
        });
        push_enemies_out_of_walls(frames);
    });
}

void stand_on_carrier(Frames& frames, Sprite& enemy) {
    Sprite* block = first_instance_where(frames, kSolidBlockList, [&](const Sprite& b) {
        return value(b, kSolidBlockMark) == 1 && enemy.overlaps(b);
    });
    if (block == nullptr) return;
    // Only an enemy whose top is above the block's top is set on it, so one that touches the block
    // from below is not pulled up through it.
    const int top = block->get_box_edge(1);
    if (enemy.get_box_edge(1) < top && value(enemy, kNpcLiftable) != kLiftableCarried) {
        set_value(enemy, kNpcY, top);
        place_y(enemy);
    }
}

void land_as_thrown(Sprite& enemy) {
    if (value(enemy, kNpcLiftable) == kLiftableThrown) {
        // Freed at once, so the factor applies a single time per throw even when a solid and a
        // platform are met in the same step: a rate of 100 becomes 600, not 3600.
        set_value(enemy, kNpcLiftable, kLiftableFree);
        set_value(enemy, kNpcDecelerate, value(enemy, kNpcDecelerate) * kThrownLandingBrake);
    }
}

void push_enemy_out_vertically(Frames& frames, Sprite& enemy) {
    land_as_thrown(enemy);
    // back_off_enemy_y; the fall speed is kept.
    const double step = sign_of(value(enemy, kNpcSpeed2));
    for (int i = 0; i < kFloorBackOffs; ++i) {
        add_value(enemy, kNpcY, -step);
        place_y(enemy);
        if (!on_solid(frames, enemy)) return;
    }
}

// The feet that meet the platforms: 32 pixels, stretched by the fall speed
// for the enemies that get it, never taller than the enemy.
void size_platform_probe(Sprite& enemy) {
    enemy.set_height(kFeetHeight);
    if (value(enemy, kNpcLiftable) == kLiftableNot && value(enemy, kNpcSpeed2) > 0) {
        // A fall speed of 200 gives 32 + 20 = 52, and 400 gives 72, cut to 64. The box grows
        // upward from the feet, so a platform crossed in one fast step can still touch it.
        enemy.set_height(enemy.get_scaled_height() + static_cast<float>(value(enemy, kNpcSpeed2) / 10));
        if (enemy.get_scaled_height() > kMaxStretchedFeet) enemy.set_height(kMaxStretchedFeet);
    }
    if (value(enemy, kNpcHeight) < enemy.get_scaled_height()) restore_height(enemy);
}

void land_on_platform(Frames& frames, Sprite& enemy) {
    // Only a falling enemy lands, which is what lets a rising one pass up through the platform.
    if (value(enemy, kNpcSpeed2) <= 0 || !on_platform(frames, enemy)) return;
    land_as_thrown(enemy);
    for (int i = 0; i < kFloorBackOffs; ++i) {
        enemy.set_y(enemy.exact_y - 1);
        if (!on_platform(frames, enemy)) {
            // Unlike on solids the speed ends at 0, so the next pass marks the enemy as on the
            // ground and the ground probe skips it.
            set_value(enemy, kNpcSpeed2, 0);
            set_value(enemy, kNpcY, enemy.exact_y);
            return;
        }
    }
}

void mark_enemy_landed(Sprite& enemy) {
    if (value(enemy, kNpcAir) != kOnGround) set_value(enemy, kNpcAir, kOnGround);
    // kNpcFall goes round: from in air to standing here, from standing to left ground in
    // mark_enemy_left_ground, and back to in air at the end of apply_enemy_gravity once the enemy
    // is on the ground again.
    if (value(enemy, kNpcFall) == kFallInAir) set_value(enemy, kNpcFall, kFallStanding);
}

void mark_enemy_left_ground(Frames& frames, Sprite& enemy) {
    if (!on_platform(frames, enemy) && value(enemy, kNpcFall) == kFallStanding) {
        set_value(enemy, kNpcFall, kFallLeftGround);
        // On solids the fall speed keeps growing up to its limit while the enemy stands; cleared
        // at the edge, the drop starts from rest rather than at that speed.
        set_value(enemy, kNpcSpeed2, 0);
    }
}

void check_enemy_ground(Frames& frames, Sprite& enemy) {
    if (on_solid(frames, enemy)) {
        mark_enemy_landed(enemy);
    } else {
        mark_enemy_left_ground(frames, enemy);
    }
    // The second look uses the feet alone, so a platform that touches only the upper body neither
    // counts as ground nor hides that the ground is gone.
    enemy.set_height(kFeetHeight);
    if (on_platform(frames, enemy)) mark_enemy_landed(enemy);
    if (!on_solid(frames, enemy)) mark_enemy_left_ground(frames, enemy);
    restore_height(enemy);
}

void apply_enemy_gravity(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    each_selected(npcs, [](Sprite& enemy) {
        add_value(enemy, kNpcSpeed2, value(enemy, kNpcGravity) * frame_delta);
        if (value(enemy, kNpcSpeed2) > value(enemy, kNpcMaxFall)) set_value(enemy, kNpcSpeed2, value(enemy, kNpcMaxFall));
        add_value(enemy, kNpcY, value(enemy, kNpcSpeed2) * frame_delta);
        place_y(enemy);
    });
    // resolve_enemy_vertical
    each_selected(npcs, [&](Sprite& enemy) {
        if (on_solid(frames, enemy)) push_enemy_out_vertically(frames, enemy);
    });
    each_selected(npcs, [](Sprite& enemy) { size_platform_probe(enemy); });
    if (!working(frames).has(kNoPlatforms)) {
        each_selected_counted(frames, npcs, [&](Sprite& enemy) { land_on_platform(frames, enemy); });
    }
    each_selected(npcs, [&](Sprite& enemy) {
        restore_height(enemy);
        const double speed2 = value(enemy, kNpcSpeed2);
        // A first answer from the speed alone: an enemy resting on a solid still has a positive
        // speed and counts as falling until check_enemy_ground corrects it.
        set_value(enemy, kNpcAir, speed2 < 0 ? kRising : (speed2 > 0 ? kFalling : kOnGround));
    });
    each_selected(npcs, [&](Sprite& enemy) {
        if (value(enemy, kNpcSpeed2) <= 0) return;
        // An enemy pushed out of the floor no longer touches it, so it is lowered 2 pixels for the
        // test and raised again afterwards.
        enemy.set_y(enemy.exact_y + kGroundProbe);
        check_enemy_ground(frames, enemy);
        enemy.set_y(enemy.exact_y - kGroundProbe);
    });
    each_selected(npcs, [](Sprite& enemy) {
        if (value(enemy, kNpcAir) == kOnGround && value(enemy, kNpcFall) == kFallLeftGround) {
            set_value(enemy, kNpcFall, kFallInAir);
        }
    });
}

// A rolling enemy one pixel short of a wall: fast enough, it comes back at
// half speed, and the side it hit is told in "colliding"; slower, it stops.
void bounce_roller(Frames& frames, Sprite& enemy) {
    // The caller has lifted the feet by 16 and shortened the sprite so that low steps do not stop
    // a roller; both are undone at the end.
    enemy.set_x(enemy.exact_x + sign_of(value(enemy, kNpcSpeed)));
    if (on_solid(frames, enemy)) {
        const double speed = -static_cast<double>(static_cast<float>(value(enemy, kNpcSpeed) * 0.5));
        set_value(enemy, kNpcSpeed, speed);
        // The limit is applied after halving: 600 comes back at -300 and reports side 1, while 300
        // becomes -150 and stops without reporting a side.
        if (speed > -kRollerBounceFloor && speed < kRollerBounceFloor) set_value(enemy, kNpcSpeed, 0);
        if (speed <= -kRollerBounceFloor) set_value(enemy, kNpcColliding, 1);
        if (speed >= kRollerBounceFloor) set_value(enemy, kNpcColliding, -1);
    }
    // kNpcX was not touched, so this takes back the one-pixel probe.
    place_x(enemy);
    enemy.set_y(enemy.exact_y + kStepHeight);
    restore_height(enemy);
}

void carry_enemy_attachments(Frames& frames, Sprite& enemy) {
    const double id = value(enemy, kNpcId);
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (value(o, kObject162Id) == id && value(o, kObject162Kind) == 1) o.set_position(enemy.exact_x, enemy.exact_y);
    });
    // A platform whose owner value is 0 would match an NPC without an id, so such an NPC moves no
    // platforms.
    if (id == 0) return;
    each_instance(frames, kPlatformList, [&](Sprite& p) {
        if (value(p, kLidOwner) != id) return;
        // The platform goes to the enemy's top left corner and works as a lid; it is put out of
        // the way while the enemy is off the ground or its liftable value is above 1.
        p.set_position(enemy.exact_x - enemy.get_scaled_width() / 2.0, enemy.exact_y - enemy.get_scaled_height());
        // park_enemy_top_platforms
        if (value(enemy, kNpcLiftable) > 1 || value(enemy, kNpcAir) != kOnGround) p.set_position(kRiderParkedX, 0);
    });
}

void place_carriers(Frames& frames, bool working_place) {
    each_instance(frames, kSolidBlockList, [&](Sprite& block) {
        if (!is_carrier(block)) return;
        if (working_place) {
            block.set_position(value(block, kSolidBlockWorkX), value(block, kSolidBlockWorkY));
        } else {
            block.set_position(kCarrierParkedX, 0);
        }
    });
}

void move_enemies(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    // The carriers must be in place before the first overlap test and are parked only at the end,
    // so a return added in between would leave them in the room.
    place_carriers(frames, true);
    narrow(
        frames, kNpcList, [](const Sprite& e) { return value(e, kNpcDecelerate) != 0; },
        [&] { move_enemies_horizontally(frames); });
    each_selected(npcs, [&](Sprite& enemy) {
        // This comes after the sideways movement and before gravity, so the fall is worked out
        // from the block's top.
        if (overlaps_any_instance(frames, kSolidBlockList, enemy)) stand_on_carrier(frames, enemy);
    });
    narrow(
        frames, kNpcList,
        [](const Sprite& e) { return value(e, kNpcGravity) != 0 && value(e, kNpcLiftable) != kLiftableCarried; },
        [&] { apply_enemy_gravity(frames); });
    each_where(
        frames,
        [](const Sprite& e) {
            return value(e, kNpcMoving) == 1 && value(e, kNpcRoller) == kRolling && value(e, kNpcSpeed) != 0;
        },
        [&](Sprite& enemy) {
            // The wall push-out may already have reported a side; for moving rollers only the
            // bounce's answer is kept.
            set_value(enemy, kNpcColliding, 0);
            enemy.set_y(enemy.exact_y - kStepHeight);
            enemy.set_height(static_cast<float>(value(enemy, kNpcHeight) - kStepHeight));
            bounce_roller(frames, enemy);
        });
    each_selected_counted(frames, npcs, [&](Sprite& enemy) { carry_enemy_attachments(frames, enemy); });
    place_carriers(frames, false);
}

}  // namespace enemy_movement_cpp

void update_enemy_sizes(Frames& frames) {
    using namespace enemy_movement_cpp;
    each_instance(frames, kNpcList, [](Sprite& enemy) {
        set_value(enemy, kNpcColliding, 0);
        if (value(enemy, kNpcStompable) <= 1) {
            enemy.set_width(static_cast<float>(value(enemy, kNpcWidth)));
            restore_height(enemy);
        }
        // The acceleration is multiplied by the direction, so a 0 would cancel it.
        if (value(enemy, kNpcDirection) == 0) set_value(enemy, kNpcDirection, 1);
    });
    select_where(
        frames, kNpcList,
        [](const Sprite& e) { return value(e, kNpcEnabled) == 1 && value(e, kNpcUsurper) < 2; },
        [&] { move_enemies(frames); });
}

void default_npc_direction(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, 1);
    });
}

void probe_ledge_ahead(Frames& frames, Sprite& npc) {
    using namespace enemy_movement_cpp;
    const double stood_x = npc.exact_x;
    const double stood_y = npc.exact_y;
    // The 24-high box spans from the feet down, one width ahead: with feet at 300 it covers 300 to
    // 324. Ground within that reach is followed; with nothing there the NPC turns round.
    npc.set_position(stood_x + npc.get_scaled_width() * value(npc, kNpcDirection), stood_y + kProbeDrop);
    npc.set_height(kProbeHeight);
    if (!overlaps_obstacle(frames, npc) && !overlaps_platform(frames, npc)) {
        set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
    }
    npc.set_position(stood_x, stood_y);
    set_height(npc, value(npc, kNpcHeight));
}

void stop_soldier_slide_at_obstacle(Frames& frames, Sprite& npc) {
    if (!overlaps_obstacle(frames, npc)) return;
    // Gives back the step slide_beaten_npc took just before, so the two amounts must stay the
    // same.
    add_value(npc, kNpcX, kBeatenSlideSpeed * frame_delta * value(npc, kNpcDirection));
    npc.set_x(round_half_up(value(npc, kNpcX)));
}

bool player_noticed(Frames& frames, const Sprite& npc) {
    using namespace enemy_movement_cpp;
    const Sprite& player = player_controller(frames);
    // Feet at 500 and a height of 80 give a middle of 460. Besides the distances, kNpcAir must be
    // 0, so an NPC in the air notices nothing.
    const double npc_middle = npc.exact_y - npc.get_scaled_height() * 0.5;
    const double player_middle = player.exact_y - player.get_scaled_height() * 0.5;
    return sees_player(npc) && value(npc, kNpcAir) == 0 && std::abs(npc_middle - player_middle) <= kSightLevel &&
           std::abs(npc.exact_x - player.exact_x) <= kSightAcross;
}

void slide_beaten_npc(Frames& frames, Sprite& npc) {
    const Sprite& view = reference_object(frames);
    // An NPC beyond the view's left or right edge does not slide at all. The slide itself goes
    // against its facing.
    if (npc.exact_x <= view.exact_x || npc.exact_x >= view.exact_x + view_width(frames)) return;
    add_value(npc, kNpcX, -kBeatenSlideSpeed * frame_delta * value(npc, kNpcDirection));
    npc.set_x(round_half_up(value(npc, kNpcX)));
    stop_soldier_slide_at_obstacle(frames, npc);
}

void find_clinging_surface(Frames& frames, Sprite& body, Sprite& npc, ClingValues at) {
    using namespace enemy_movement_cpp;
    const double x = npc.exact_x;
    const double y = npc.exact_y;
    // A corner matches twice and the later entry wins: under a ceiling beside a left wall the body
    // takes the wall's 90 degrees. With no match the body keeps its values.
    for (const Surface& s : kSurfaces) {
        npc.set_position(x + s.dx, y + s.dy);
        if (!overlaps_obstacle(frames, npc)) continue;
        set_value(body, at.surface, s.surface);
        body.set_angle(s.angle);
        set_value(body, at.offset_x, s.offset_x);
        set_value(body, at.offset_y, s.offset_y);
    }
    npc.set_position(x, y);
}

bool step_clinging_npc(Frames& frames, Sprite& npc, double heading, double speed, double into, void (*place)(Sprite&)) {
    using namespace enemy_movement_cpp;
    const double dx = speed * cos_degrees(heading) * frame_delta;
    const double dy = speed * sin_degrees(heading) * frame_delta;
    add_value(npc, kNpcX, dx);
    add_value(npc, kNpcY, dy);
    // place must put the sprite where kNpcX and kNpcY say, as it also undoes a blocked step and
    // the probe below.
    place(npc);
    // kGlobalCounter tells the two true results apart: 1 when an obstacle blocked the step and it
    // was taken back, 0 when the surface ends ahead.
    set_global(frames, kGlobalCounter, 0);
    if (overlaps_obstacle(frames, npc)) {
        add_value(npc, kNpcX, -dx);
        add_value(npc, kNpcY, -dy);
        place(npc);
        set_global(frames, kGlobalCounter, 1);
        return true;
    }
    // With heading 0 and into 90 the probe stands 32 to the right and 4 down; free space there
    // means the surface ends.
    npc.set_position(npc.exact_x + kProbeAhead * cos_degrees(heading), npc.exact_y + kProbeAhead * sin_degrees(heading));
    npc.set_position(npc.exact_x + kProbeInto * cos_degrees(into), npc.exact_y + kProbeInto * sin_degrees(into));
    const bool ends = !overlaps_obstacle(frames, npc);
    place(npc);
    return ends;
}
