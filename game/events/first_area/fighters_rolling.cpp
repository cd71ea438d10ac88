// The fighters' fight, phase 2: the foe rumbles under the floor's left
// half, rises out of it for good, and rolls from wall to wall with the
// floor bulging under it; every wall hit makes it hop and turn, and on the
// harder difficulties throws debris.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/first_area/fighters_scene.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace fighters_rolling_cpp {

using namespace fighters;

constexpr double kRiseY = 386;
constexpr double kEase = 10;
constexpr double kRumbleOffset = 326;
constexpr double kRollFrom = 2550;
// Ends the spin-up and roll windows, and is also the exact clock value by which hop recognises a
// wall hit.
constexpr double kWallHit = 2750;
constexpr double kSpin = 800;
constexpr double kSpinUp = 500;
// The walls the roll stops at.
constexpr double kRightWall = 976;
constexpr double kLeftWall = 304;

// The foe eases toward its target height; the floor bulges under it.
void ease_and_bulge(Frames& frames) {
    each_foe(frames, [](Sprite& c) {
        // Each tick covers a share of the remaining distance: at a sixtieth of a second the share
        // is 10 / 60, so a foe at 640 aiming for 386 moves about 42 pixels, then less each time.
        c.set_y(c.exact_y - (c.exact_y - value(c, kBossControllerPhaseValue)) * frame_delta * kEase);
    });
    const Sprite& foe = first_foe(frames);
    set_bulge_x(frames, foe.exact_x);
    set_bulge_y(frames, foe.exact_y);
}

void fighters_release_pillars(Frames& frames) {
    each_pillar(frames, [](Sprite& p) {
        set_value(p, kObject162PillarFollowsBulge, 0);
        set_value(p, kObject162PillarFast, 1);
    });
}

void enter(Frames& frames) {
    each_foe(frames, [](Sprite& c) { set_value(c, kBossControllerSide, -1); });
    each_foe(frames, [](Sprite& c) {
        c.set_y(kUnderFloorY);
        // Phase 1 used this value as its attack toggle, 0 or 1; here it is the target height.
        // Setting it to the foe's own y, 704, keeps ease_and_bulge from pulling the foe toward the
        // top of the room.
        set_value(c, kBossControllerPhaseValue, c.exact_y);
    });
    fighters_release_pillars(frames);
}

void rumble_left(Frames& frames) {
    const double middle = room_middle(frames);
    // With no pillar left of the middle the whole step is skipped, including the timer, the shake
    // and the placing of the foe.
    if (first_instance_where(frames, kObject162List, [middle](const Sprite& p) {
            return is_pillar(p) && p.exact_x < middle;
        }) == nullptr) {
        return;
    }
    each_pillar(frames, [middle](Sprite& p) {
        if (p.exact_x < middle) rumble_pillar(p);
    });
    each_foe(frames, [](Sprite& c) { add_value(c, kBossControllerRumble, sixtieths()); });
    shake_camera(frames, 8);
    each_foe(frames, [](Sprite& c) {
        // The side is -1 since enter, so x is 640 - 326 = 314.
        c.set_position(value(c, kBossControllerSide) * kRumbleOffset + kArenaMiddle, kUnderFloorY);
        set_value(c, kBossControllerSpin, kSpin);
    });
}

void rumble_left_sound(Frames& frames) { rumble_every_8(frames, play_floor_rumble_minus4); }

void fighters_rise_open(Frames& frames) { open_out_of_floor(frames, AlsoSeen::kYes); }

// Puts the foe at floor height and only sets the target, 386; ease_and_bulge carries it up over
// the following ticks.
void rise(Frames& frames) {
    each_foe(frames, [](Sprite& c) {
        set_value(c, kBossControllerPhaseValue, kRiseY);
        set_value(c, kBossControllerSpin, 0);
        c.set_y(kFloorY);
    });
    burst_from_floor(frames, -4);
    fighters_rise_open(frames);
}

constexpr ClockWindow kLeftRumbleAndRise[] = {
    below(2430, rumble_left),
    always(rumble_left_sound),
    {2430, 2435, rise, 2435},
};

void fighters_left_rumble_and_rise(Frames& frames) { walk_timeline(frames, kLeftRumbleAndRise); }

// The spin builds toward the roll's direction.
void fighters_spin_up(Frames& frames) {
    // Side -1 rolls right and builds a positive spin, side 1 the reverse. From 0 to 800 at 500 a
    // second takes 1.6 seconds, about 96 clock units.
    each_foe(frames, [](Sprite& c) {
        if (value(c, kBossControllerSide) == -1 && value(c, kBossControllerSpin) < kSpin) {
            add_value(c, kBossControllerSpin, kSpinUp * frame_delta);
        }
    });
    each_foe(frames, [](Sprite& c) {
        if (value(c, kBossControllerSide) == 1 && value(c, kBossControllerSpin) > -kSpin) {
            add_value(c, kBossControllerSpin, -kSpinUp * frame_delta);
        }
    });
}

// Debris thrown from the first selected controller, `away` the sign of its
// flight, on the harder difficulties.
void throw_debris(Frames& frames, ObjectList& controllers, double away) {
    if (global(frames, kGlobalDifficulty) <= 0) return;
    const Sprite& foe = selected_foe(controllers);
    Sprite& debris = spawn_at(frames, create_Effects, foe.exact_x, foe.exact_y, kLayerFront);
    set_value(debris, kEffectsVariable4, 20);
    set_value(debris, kEffectsType, kThrownDebrisEffect);
    set_value(debris, kEffectsVariable, -850);
    // The sideways speed is at least 100 and stays within 400, pointing away from the wall that
    // was hit.
    set_value(debris, kEffectsMoveDir, away * (100 + random(300)));
}

void fighters_wall_check(Frames& frames) {
    struct Wall {
        double side;
        double x;
        double away;
    };
    for (const Wall wall : {Wall{-1, kRightWall, -1}, Wall{1, kLeftWall, 1}}) {
        const auto hit = [wall](const Sprite& c) {
            // The side is part of the test so that a foe just turned round at a wall, still
            // standing exactly on its x, does not hit it again.
            return value(c, kBossControllerSide) == wall.side && (wall.side < 0 ? c.exact_x >= wall.x : c.exact_x <= wall.x);
        };
        with_foes_where(frames, hit, [&](ObjectList& controllers) {
            // Assigning the exact value stops the roll and lets hop, a later row that reads the
            // clock afresh, run in this same tick. The next tick advances the clock first, so hop
            // does not repeat.
            set_scene_clock(frames, kWallHit);
            each_selected(controllers, [&](Sprite& c) { c.set_x(wall.x); });
            throw_debris(frames, controllers, wall.away);
        });
    }
}

void roll(Frames& frames) {
    // This is the distance for one tick, and it grows with the time since 2550: at 2610 the rate
    // is 60 * 15 = 900 pixels a second, or 15 pixels in a sixtieth.
    const double speed = (room_scene_clock(frames) - kRollFrom) * 15 * frame_delta;
    each_foe(frames, [speed](Sprite& c) { c.set_x(c.exact_x - speed * value(c, kBossControllerSide)); });
    fighters_wall_check(frames);
}

// On the tick of a wall hit only.
void hop(Frames& frames) {
    if (room_scene_clock(frames) != kWallHit) return;
    shake_camera(frames, 20, 20);
    // Draws a new resting height for the next roll, between 386 and about 482, so never higher
    // than the first rise.
    each_foe(frames, [](Sprite& c) { set_value(c, kBossControllerPhaseValue, kRiseY + random(97)); });
    const double pan = first_foe(frames).exact_x;
    call_play_sound(frames, 27, 0.7, pan, -4);
    call_play_sound(frames, 29, 1, pan, -4);
    each_foe(frames, [](Sprite& c) {
        // Turning the side round only here, after the wall check has used it, sends the next roll
        // the other way, with the spin building again from 0.
        set_value(c, kBossControllerSpin, 0);
        set_value(c, kBossControllerSide, -value(c, kBossControllerSide));
    });
}

// The row's work is its clock value, 2495: past the rise at 2430, so the foe stays out of the
// floor, and just before the spin-up at 2500 and the roll at 2550.
void loop_back(Frames&) {}

// Nothing from 2500 on runs while the foe is still below that.
constexpr ClockWindow kRollingPhase[] = {
    from(2300, advance_clock),
    from(2300, ease_and_bulge),
    {2300, 2305, enter, 2305},
    {2300, 2900, fighters_left_rumble_and_rise},
    {2500, kWallHit, fighters_spin_up},
    {kRollFrom, kWallHit, roll},
    from(2500, hop),
    {2800, 2805, loop_back, 2495},
};

}  // namespace fighters_rolling_cpp

void fighters::run_fighters_rolling_phase(Frames& frames) {
    fighters::walk_timeline(frames, fighters_rolling_cpp::kRollingPhase);
}
