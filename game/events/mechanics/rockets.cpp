// Rockets: an armed rocket flashes red and puffs smoke; once the view has
// been near enough on its axis for long enough it creeps forward, then
// launches along its heading with a flash, two sounds and a long damaging
// hit box on every flying tick, and is gone a little later. Armed or not,
// a rocket keeps its riding box under it and carries the player on it.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace rockets_cpp {

// At a count of 0 one flash cycle takes 360 / 256, about 1.4 seconds. At a count of 100 the phase
// gains 100 * 20 + 256 = 2256 degrees a second, more than six cycles, so the flicker quickens as
// the launch nears.
constexpr double kFlashBase = 256;      // degrees per second, and 20 more for each count
constexpr double kFlashPerCount = 20;
constexpr double kPuffEvery = 5;        // sixtieths of a second
constexpr double kPuffSpread = 12;
constexpr double kVerticalRange = 180;  // of the view, pixels
constexpr double kHorizontalRange = 640;
constexpr double kVerticalCount = 110;  // per second
constexpr double kHorizontalCount = 73.2;
constexpr double kCreepSpeed = 8;       // pixels per second
constexpr double kFlightSpeed = 1200;
constexpr double kLaunchChannel = 48;
constexpr double kRideHalfWidth = 16;
constexpr double kRideReach = 32;

ObjectList& rockets(Frames& frames) { return mechanics_list(frames); }

bool armed(const FrameObject& r) { return value(r, kObject162RocketArmed) == 1; }

// Works on the armed rockets alone, in three passes: advance the phase, wrap it, tint from it. The
// wrap takes off a single 360, which is enough as long as one tick adds less than a full turn.
void flash(Frames& frames) {
    narrow(frames, kObject162List, armed, [&] {
        each_selected(rockets(frames), [](Sprite& r) {
            add_value(r, kObject162RocketFlash,
                      (value(r, kObject162RocketCounter) * kFlashPerCount + kFlashBase) * frame_delta);
        });
        each_selected(rockets(frames), [](Sprite& r) {
            if (value(r, kObject162RocketFlash) >= 360) add_value(r, kObject162RocketFlash, -360);
        });
        each_selected(rockets(frames), [](Sprite& r) {
            // Green and blue share one value, so the tint moves between pale and pure red: phase 0
            // gives 128, 30 gives 192 and 270 gives 0. The mask keeps the value within a byte, so
            // the 256 reached at phase 90 becomes 0.
            const auto c = static_cast<std::uint8_t>(double_to_int(128 + 128 * sin_degrees(value(r, kObject162RocketFlash))) & 255);
            tint_with(r, Color{255, c, c, 255});
        });
    });
}

void puff(Frames& frames, const Sprite& r) {
    // The draws go into locals because C++ leaves the evaluation order of call arguments open;
    // this way the random numbers are always drawn in the order speed, dy, dx.
    const int speed = random(50) + 50;
    const int dy = random(25);
    const int dx = random(25);
    call_spawn_effects_all_object162(frames, kSpritesLayerName, r.x - kPuffSpread + dx, r.y - kPuffSpread + dy,
                                     "Animation,Explosion 1,#MoveDir,-90,#MoveSpeed," + std::to_string(speed));
}

// The counter drives every stage of the rocket. It only rises, and stands still while the view is
// out of range. Axis 1 compares heights and axis 0 compares x; half a second in range adds 55 or
// 36.6.
void count(Frames& frames, Sprite& r) {
    const Sprite& view = camera(frames);
    const double axis = value(r, kObject162RocketAxis);
    if (axis == 1 && std::abs(view.y - r.y) <= kVerticalRange) {
        add_value(r, kObject162RocketCounter, kVerticalCount * frame_delta);
    }
    if (axis == 0 && std::abs(view.x - r.x) <= kHorizontalRange) {
        add_value(r, kObject162RocketCounter, kHorizontalCount * frame_delta);
    }
}

void launch(Frames& frames, Sprite& r) {
    // Lifting the counter to this mark is what makes the launch happen once: fly calls launch only
    // while the counter is below it, and count never lowers it.
    set_value(r, kObject162RocketCounter, kRocketLaunched);
    const double cx = (r.get_box_edge(0) + r.get_box_edge(2)) / 2.0;
    const double cy = (r.get_box_edge(1) + r.get_box_edge(3)) / 2.0;
    call_spawn_effects_all_object162(frames, kFrontLayerName, cx, cy,
                                     "AnimFrame,122,Width*,0.5,Height*,0.5,#Resize,3000,#SubOpacity,500");
    call_spawn_effects_all_object162(frames, kFrontLayerName, cx, cy, "AnimFrame,12,#Opacity,200,#SubOpacity,500");
    call_play_sound_on_channel_all_object162(frames, 85, 0.5, r.x, 0, kLaunchChannel);
    call_play_sound_on_channel_all_object162(frames, 52, 1.5, r.x, -3, kLaunchChannel);
}

void fly(Frames& frames, Sprite& r) {
    add_value(r, kObject162RocketSmoke, sixtieths());
    if (value(r, kObject162RocketSmoke) >= 0) {
        // Subtracting the interval instead of resetting to 0 keeps the remainder, so the rhythm
        // does not drift with the tick length: 0.4 becomes -4.6. At most one puff is made in a
        // tick.
        add_value(r, kObject162RocketSmoke, -kPuffEvery);
        puff(frames, r);
    }
    count(frames, r);
    // A rocket with angle 0 points up, while heading 0 runs along positive x, hence the quarter
    // turn: angle 0 gives heading -90 and angle 90 gives heading 0.
    const double heading = r.get_angle() - 90.0;
    if (value(r, kObject162RocketCounter) > 0) {
        // Starts from the exact position, since a creep step is only about 0.13 pixels at 60 ticks
        // a second and would be lost in whole pixels.
        r.set_position(r.exact_x + cos_degrees(heading) * kCreepSpeed * frame_delta,
                       r.exact_y + sin_degrees(heading) * kCreepSpeed * frame_delta);
    }
    // The creep step above still applies in flight, so the two add up to 1208 pixels a second. The
    // lift changes the vertical part only.
    if (value(r, kObject162RocketCounter) >= kRocketFlies) {
        r.set_position(r.exact_x + cos_degrees(heading) * kFlightSpeed * frame_delta,
                       r.exact_y + sin_degrees(heading) * (value(r, kObject162RocketLift) + kFlightSpeed) * frame_delta);
        const auto angle = static_cast<float>(r.get_angle() - 180.0f);
        // Placed after the move, so the hit box lies at the rocket's new position for this tick.
        call_spawn_hitbox_all_object162(frames, kCollisionsLayerName, r.x, r.y,
                                        "AnimFrame,5,Width,32,Height,176,HitPlayer,Damage,10,Angle," +
                                            number_to_string(angle));
        if (value(r, kObject162RocketCounter) < kRocketLaunched) {
            launch(frames, r);
        }
    }
    // Stays last, because the steps above still read and move the rocket.
    if (value(r, kObject162RocketCounter) >= kRocketGone) {
        r.destroy();
    }
}

// Finds the riding box by its tag and by the rocket's id as owner, as the solid block list also
// holds blocks of other mechanics.
void carry(Frames& frames, const Sprite& r) {
    const double id = value(r, kObject162Id);
    Sprite& player = player_controller(frames);
    each_instance(frames, kSolidBlockList, [&](Sprite& box) {
        if (value(box, kSolidBlockTag) != kSolidBlockRocketRide || value(box, kSolidBlockOwner) != id) return;
        // The box must move before the overlap test, or the player would be tested against last
        // tick's place. With the box 16 pixels left of the rocket, the distance test below
        // measures from the rocket's own x and accepts up to 32 pixels either side.
        box.set_position(r.x - kRideHalfWidth, r.y);
        if (std::abs(box.x + kRideHalfWidth - player.x) <= kRideReach && box.overlaps(player)) {
            // Only the height is carried; the player's x is left alone. The stored height and the
            // sprite are set together so that they agree.
            set_value(player, kMotherY, r.y);
            player.set_y(round_half_up(value(player, kMotherY)));
        }
    });
}

}  // namespace rockets_cpp

// Every rocket is selected, tinted white by the group.
void update_rockets(Frames& frames) {
    using namespace rockets_cpp;
    flash(frames);
    narrow(frames, kObject162List, armed, [&] {
        each_selected_counted(frames, rockets(frames), [&](Sprite& r) { fly(frames, r); });
    });
    // Runs after fly, so that box and player follow the position reached in this tick, and outside
    // the narrowing, so that unarmed rockets are included.
    each_selected_counted(frames, rockets(frames), [&](Sprite& r) { carry(frames, r); });
}
