// Tethers: a grip fastened to an anchor by a stretched band. The grip rides
// on a hidden body that whatever moves characters can pull away; a body
// found away from its rest place is released on the next tick and swings
// back through the anchor with a shrinking swing until it rests. The anchor
// may travel on an ellipse, and the grip blinks green.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace tethers_cpp {

// Each tick runs in a fixed order: travel angles, swing, grip, band stretch, anchor travel, blink.
// The tether holds the anchor, travel and swing values; its bodies and bands are separate sprites
// found again by the tether's id. A body goes from rest to displaced in follow, to swinging in the
// next tick's swing, and back to rest when the swing size is used up. The anchor moves after the
// grip is placed, so the grip trails a travelling anchor by one tick.
constexpr double kBodySet = 50;
constexpr int kBandFrame = 111;
constexpr Color kBandColour{255, 87, 199, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kLightGreen{160, 255, 160, 255};

// The body's swing state ("variable").
constexpr double kAtRest = 0;
// "Moving" is tested as at least this value and resting as below it, so the numeric order of the
// three states matters.
constexpr double kDisplaced = 1;
constexpr double kSwinging = 2;

constexpr double kSwingStart = 270;  // degrees
constexpr double kSwingSpeed = 700;  // degrees per second
// Taken off the swing size: a pull of 100 pixels lasts 0.5 seconds, in which the phase sweeps 350
// degrees.
constexpr double kSwingDecay = 200;  // pixels per second

constexpr double kGreenFrom = 21;
constexpr double kLightGreenFrom = 24;
constexpr double kBlinkEnd = 27;
constexpr double kBlinkPeriod = 47;

// The string's tokens and the values they set.
struct TokenSetting {
    int token;
    int index;
};
constexpr TokenSetting kTokens[] = {
    {2, kObject162TetherTravelSpeedX}, {3, kObject162TetherTravelRadiusX}, {4, kObject162TetherTravelAngleX},
    {5, kObject162TetherTravelSpeedY}, {6, kObject162TetherTravelRadiusY}, {7, kObject162TetherTravelAngleY},
};

double half_height(const Sprite& tether) { return tether.get_scaled_height() * 0.5; }
double rest_x(const Sprite& tether) { return value(tether, kObject162TetherAnchorX); }
// Half a grip height below the anchor. set_up spawns the body at this same spot, so a fresh body
// does not count as pulled.
double rest_y(const Sprite& tether) { return value(tether, kObject162TetherAnchorY) + half_height(tether); }

template <typename Fn>
void each_body(Frames& frames, const Sprite& tether, Fn&& fn) {
    const double id = value(tether, kObject162Id);
    each_instance(frames, kNpcList, [&](Sprite& n) {
        if (value(n, kNpcId) == id) fn(n);
    });
}
// Null when no body carries the id; update_tethers then neither moves the grip nor advances the
// travel.
Sprite* first_body(Frames& frames, const Sprite& tether) {
    const double id = value(tether, kObject162Id);
    return first_instance_where(frames, kNpcList, [id](const Sprite& n) { return value(n, kNpcId) == id; });
}
bool any_body_moving(Frames& frames, const Sprite& tether) {
    bool moving = false;
    each_body(frames, tether, [&](Sprite& b) { moving = moving || value(b, kNpcVariable) >= kDisplaced; });
    return moving;
}

template <typename Fn>
void each_band(Frames& frames, const Sprite& tether, Fn&& fn) {
    const double id = value(tether, kObject162Id);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == kTetherBandEffect && value(e, kEffectsVariable) == id) fn(e);
    });
}

// Replaces the Setup value that triggers it, so it does not run again. The tether's id must
// already be set: it is copied to the band and the body, and later lookups depend on it.
void set_up(Frames& frames, Sprite& tether) {
    set_value(tether, kObject162Setup, kTetherSetUp);
    set_value(tether, kObject162TetherAnchorX, tether.x);
    set_value(tether, kObject162TetherAnchorY, tether.y);
    tether.set_layer(kLayerBack);
    for (const TokenSetting& t : kTokens) {
        set_value(tether, t.index, token_int(tether, t.token));
    }
    if (value(tether, kObject162TetherTravelSpeedX) != 0 || value(tether, kObject162TetherTravelSpeedY) != 0) {
        set_value(tether, kObject162TetherTravels, 1);
        set_value(tether, kObject162TetherTravelCentreX, tether.x);
        set_value(tether, kObject162TetherTravelCentreY, tether.y);
    }
    const double id = value(tether, kObject162Id);
    Sprite& band = spawn_at(frames, create_Effects, tether.x, tether.y, kLayerBack);
    set_value(band, kEffectsType, kTetherBandEffect);
    set_value(band, kEffectsVariable, id);
    band.force_frame(kBandFrame);
    tint_with(band, kBandColour);
    band.move_behind(tether);
    Sprite& body = spawn_at(frames, create_NPC, tether.x, tether.y + half_height(tether), kLayerCollisions);
    set_value(body, kNpcSet, kBodySet);
    set_value(body, kNpcType, kTetherBody);
    set_value(body, kNpcId, id);
    set_width(body, tether.get_scaled_width());
    set_height(body, tether.get_scaled_height());
    set_value(body, kNpcEnabled, 0);
    set_value(body, kNpcNotEnemy, 1);
    set_value(body, kNpcUsurper, 1);
}

// Takes off at most one turn in either direction: 365 becomes 5 and -365 becomes -5. A tick must
// therefore add less than a full turn.
void wrap(Sprite& tether, int k) {
    if (value(tether, k) >= 360) add_value(tether, k, -360);
    if (value(tether, k) <= -360) add_value(tether, k, 360);
}

// Releases displaced bodies, then places the swinging ones at the rest place plus the reach along
// the stored direction. Size, direction and phase live on the tether, so its bodies share one
// swing, and a new release restarts it for those already swinging.
void swing(Frames& frames, Sprite& tether) {
    bool released = false;
    each_body(frames, tether, [&](Sprite& b) {
        if (value(b, kNpcVariable) != kDisplaced) return;
        set_value(b, kNpcVariable, kSwinging);
        if (released) return;
        released = true;
        const double ax = value(tether, kObject162TetherAnchorX);
        const double ay = value(tether, kObject162TetherAnchorY);
        set_value(tether, kObject162TetherSwingSize, std::hypot(b.exact_x - ax, b.exact_y - ay));
        // Points from the body to the anchor. The sine of the 270 degree start is -1, so the reach
        // begins negative, on the side the body was pulled to.
        set_value(tether, kObject162TetherSwingDirection,
                  degrees_atan2(double_to_int(ay) - b.y, double_to_int(ax) - b.x));
        set_value(tether, kObject162TetherSwingPhase, kSwingStart);
    });
    add_value(tether, kObject162TetherSwingPhase, kSwingSpeed * frame_delta);
    add_value(tether, kObject162TetherSwingSize, -kSwingDecay * frame_delta);
    const double size = value(tether, kObject162TetherSwingSize);
    // With a size of 100 at release, the phase reaches 360 after about 0.13 seconds; the size is
    // then about 74 and the reach 0, so the body crosses its rest place.
    const double reach = size * sin_degrees(value(tether, kObject162TetherSwingPhase));
    const double direction = value(tether, kObject162TetherSwingDirection);
    each_body(frames, tether, [&](Sprite& b) {
        if (value(b, kNpcVariable) < kDisplaced) return;
        b.set_position(rest_x(tether) + reach * cos_degrees(direction), rest_y(tether) + reach * sin_degrees(direction));
        // Ends on the exact rest place, because follow compares without tolerance and would
        // otherwise mark the body displaced again.
        if (size <= 0) {
            b.set_position(rest_x(tether), rest_y(tether));
            set_value(b, kNpcVariable, kAtRest);
            set_value(b, kNpcUsurper, 1);
        }
    });
}

// The grip on its body; a body at rest found elsewhere has been pulled.
void follow(Frames& frames, Sprite& tether, const Sprite& body) {
    // Takes away the half height that rest_y adds, so a body at rest puts the grip on the anchor.
    tether.set_position(round_half_up(body.exact_x), round_half_up(body.exact_y) - body.get_scaled_height() * 0.5);
    each_body(frames, tether, [&](Sprite& b) {
        // Even the smallest shift counts as a pull. swing has already run in this tick, so the
        // release waits for the next.
        if (value(b, kNpcVariable) == kAtRest && (b.exact_x != rest_x(tether) || b.exact_y != rest_y(tether))) {
            set_value(b, kNpcVariable, kDisplaced);
        }
    });
}

// Relies on the band still standing on the anchor this tick's grip was placed against;
// update_tethers moves it only afterwards.
void stretch_bands(Frames& frames, const Sprite& tether) {
    each_band(frames, tether, [&](Sprite& band) {
        set_width(band, std::hypot(tether.exact_x - band.exact_x, tether.exact_y - band.exact_y));
        band.set_angle(static_cast<float>(degrees_atan2(tether.y - band.y, tether.x - band.x)));
    });
}

// Each axis has its own radius and angle: centre 400, radius 100 and angle 60 give an x of 450.
// Resting bodies must move along here, or follow would take the anchor's shift for a pull;
// swinging ones get the new rest place in their next swing.
void travel(Frames& frames, Sprite& tether) {
    set_value(tether, kObject162TetherAnchorX,
              value(tether, kObject162TetherTravelRadiusX) * cos_degrees(value(tether, kObject162TetherTravelAngleX)) +
                  value(tether, kObject162TetherTravelCentreX));
    set_value(tether, kObject162TetherAnchorY,
              value(tether, kObject162TetherTravelRadiusY) * sin_degrees(value(tether, kObject162TetherTravelAngleY)) +
                  value(tether, kObject162TetherTravelCentreY));
    each_body(frames, tether, [&](Sprite& b) {
        if (value(b, kNpcVariable) == kAtRest) b.set_position(rest_x(tether), rest_y(tether));
    });
}

// Green from 21, light green from 24; at 27 the counter drops by 47, so 27.5 becomes -19.5 and
// white lasts until 21 again. Subtracting rather than resetting keeps the overshoot, and so the
// period.
void blink(Sprite& tether) {
    add_value(tether, kObject162TetherBlink, sixtieths());
    const double t = value(tether, kObject162TetherBlink);
    tint_with(tether, Color::white());
    if (t >= kGreenFrom && t < kLightGreenFrom) tint_with(tether, kGreen);
    if (t >= kLightGreenFrom) tint_with(tether, kLightGreen);
    if (t >= kBlinkEnd) add_value(tether, kObject162TetherBlink, -kBlinkPeriod);
}

}  // namespace tethers_cpp

void update_tethers(Frames& frames, Sprite& tether) {
    using namespace tethers_cpp;
    if (value(tether, kObject162Setup) == kSetupDone) {
        set_up(frames, tether);
    }
    const bool travels = value(tether, kObject162TetherTravels) == 1;
    if (travels && first_body(frames, tether) != nullptr) {
        add_value(tether, kObject162TetherTravelAngleX, value(tether, kObject162TetherTravelSpeedX) * frame_delta);
        add_value(tether, kObject162TetherTravelAngleY, value(tether, kObject162TetherTravelSpeedY) * frame_delta);
        wrap(tether, kObject162TetherTravelAngleX);
        wrap(tether, kObject162TetherTravelAngleY);
    }
    if (any_body_moving(frames, tether)) {
        swing(frames, tether);
    }
    if (const Sprite* body = first_body(frames, tether)) {
        follow(frames, tether, *body);
    }
    // Asked again because follow may just have marked a body displaced, whose band must stretch in
    // this same tick.
    if (any_body_moving(frames, tether)) {
        stretch_bands(frames, tether);
    }
    if (travels && first_body(frames, tether) != nullptr) {
        travel(frames, tether);
    }
    each_band(frames, tether, [&](Sprite& band) {
        band.set_position(value(tether, kObject162TetherAnchorX), value(tether, kObject162TetherAnchorY));
    });
    blink(tether);
}
