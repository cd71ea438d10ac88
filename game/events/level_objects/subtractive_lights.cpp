// The lights of darkened rooms: "Subtractive" sprites on the subtractive
// layer. A small light always surrounds the player while the room is dark,
// a shimmering lamp light goes ahead of the player while the charge is
// full, and actor lights ride on their owners for as long as those are
// found. Dismissed player lights shrink away through the effect motion.
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/mechanics/mechanics.h"

namespace subtractive_lights_cpp {

using namespace level_objects;

// A light's owner ("movedir").
constexpr double kLampLight = -1;
constexpr double kSmallLight = -2;
constexpr double kFirstActor = 1;
// Owner codes share one number: a shot with id 7 is written as 10007, while lamps and NPCs use
// their plain ids.
constexpr double kShotOwnerBase = 10000;  // an Object142 shot's owner code less its id

constexpr double kShimmering = 1;
constexpr double kShimmerInterval = 2;  // sixtieths
constexpr double kFound = 1;
constexpr double kDismissed = -3000;  // "resize": the effect motion shrinks it away
constexpr double kLampAhead = 76;
constexpr double kWaterRaise = 32;
constexpr double kSmallLightRaise = 16;
constexpr double kActorLightAhead = 80;
constexpr double kActorLightBelow = 16;
constexpr int kPerPixel = 3;

// Covers both player codes, -2 and -1. Actor codes start at 1, so a light with owner 0 belongs to
// neither group.
bool is_player_light(const Sprite& s) { return in_range(value(s, kEffectsMoveDir), kSmallLight, kLampLight); }

// Clearing the variable also ends the shimmer, which would otherwise set the height from its
// stored base again and work against the shrinking.
void dismiss(Sprite& light) {
    set_value(light, kEffectsVariable, 0);
    set_value(light, kEffectsResize, kDismissed);
}

// Rebuilds the position from the player each tick, so the offsets below never add up. The owner
// code stays in place on a dismissed light, which therefore keeps following the player while it
// shrinks.
void follow_player(Frames& frames, Sprite& light) {
    const Sprite& player = player_controller(frames);
    light.set_position(player_x(frames), player_centre_y(frames));
    set_value(light, kEffectsOpacity, 100);
    light.move_to_front();
    set_value(light, kEffectsVariable8, 1);
    if (value(light, kEffectsMoveDir) == kLampLight) {
        // Replaces the centred x; the height stays at the player's centre.
        light.set_x(player.exact_x + value(player, kMotherDirection) * kLampAhead);
    }
    if (value(player, kMotherWater) == 1.0 && value(light, kEffectsMoveDir) == kSmallLight) {
        // exact_y was set from the player's centre a few lines up, so the light sits 32 pixels
        // above it and does not climb from tick to tick.
        light.set_y(light.exact_y - kWaterRaise);
    }
    if (value(light, kEffectsMoveDir) == kLampLight && !electric_charge_full(frames)) dismiss(light);
    // Applies to both player lights, while the charge test above concerns the lamp light alone.
    if (progress(frames).number(kSubtractive) <= 0.0) dismiss(light);
}

// Each test that finds an owner places the light again.
void attach_subtractive_light(Frames& frames, Sprite& light) {
    // The three lookups are independent and run in turn. If more than one matches, the last one
    // decides the position: a shot over an NPC, an NPC over a lamp.
    const double owner = value(light, kEffectsMoveDir);
    if (const Sprite* lamp = first_instance_where(frames, kObject162List, [&](const Sprite& s) {
            return value(s, kObject162Kind) == kKindCyclingLight && value(s, kObject162Id) == owner;
        })) {
        // The sign of the scaled width tells which way the lamp faces, so the light moves to the
        // other side when the lamp is mirrored.
        light.set_position(lamp->exact_x + kActorLightAhead * sign_of(lamp->get_scaled_width()),
                           lamp->exact_y + kActorLightBelow);
        set_value(light, kEffectsVariable7, kFound);
    }
    if (const Sprite* npc =
            first_instance_where(frames, kNpcList, [&](const Sprite& s) { return value(s, kNpcId) == owner; })) {
        // Half the height above the origin, the middle of an NPC that stands on its origin.
        light.set_position(npc->exact_x, npc->exact_y - npc->get_scaled_height() * 0.5);
        set_value(light, kEffectsVariable7, kFound);
    }
    if (const Sprite* shot = first_instance_where(frames, kObject142List, [&](const Sprite& s) {
            return value(s, kObject142Id) == owner - kShotOwnerBase;
        })) {
        light.set_position((shot->get_box_edge(0) + shot->get_box_edge(2)) / 2.0,
                           (shot->get_box_edge(1) + shot->get_box_edge(3)) / 2.0);
        set_value(light, kEffectsVariable7, kFound);
    }
}

// Flips variable5 between 0 and 1 and draws the light at full or 96 percent height. The height is
// taken from the base in variable6, not from the current height, so the light does not shrink over
// time. A base of 300 alternates between 300 and 288.
void shimmer(Sprite& light) {
    add_value(light, kEffectsVariable4, sixtieths());
    if (value(light, kEffectsVariable4) >= kShimmerInterval) {
        // Carries the remainder over: a counter at 2.5 continues from 0.5.
        add_value(light, kEffectsVariable4, -kShimmerInterval);
        set_value(light, kEffectsVariable5, 1 - value(light, kEffectsVariable5));
    }
    const bool bright = value(light, kEffectsVariable5) == 1.0;
    set_height(light, value(light, kEffectsVariable6) * (bright ? 1.0 : 0.96));
    if (light.is_animation(kSubtractiveAnimation)) {
        const double opacity = value(light, kEffectsOpacity) * (bright ? 1.0 : 0.99);
        light.blend_color.set_opacity_percent(static_cast<float>(opacity));
    }
    if (light.get_frame() == 1) {
        // Scales the width by the same factor as the height, so on this frame a width set at spawn
        // is replaced.
        set_width(light, light.get_image_width() * event_div_single(light.get_scaled_height(), light.get_image_height()));
    }
}

}  // namespace subtractive_lights_cpp

void spawn_lamp_light(Frames& frames) {
    using namespace subtractive_lights_cpp;
    // follow_player would dismiss the light on its next pass if the charge were not full.
    if (!electric_charge_full(frames)) return;
    Sprite& light = new_light(frames, player_x(frames), player_centre_y(frames), kLampLight);
    set_width(light, light.get_scaled_width() * 2.2);
    set_height(light, light.get_scaled_height());
    // The shimmer multiplies this base, so it has to be set before shimmering is switched on.
    set_value(light, kEffectsVariable6, light.get_scaled_height());
    set_value(light, kEffectsVariable, kShimmering);
}

void update_subtractive_lights(Frames& frames) {
    using namespace subtractive_lights_cpp;
    ObjectList& lights = frames.list(kEffectsList);
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return s.get_frame() == 2; },
                [](Sprite& light) { light.set_collision_mode(kPerPixel); });
    narrow_each(frames, kEffectsList, is_player_light, [&](Sprite& light) { follow_player(frames, light); });
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsMoveDir) >= kFirstActor; }, [&] {
        // Clears the marks of the last tick, so a light survives the removal below if its owner is
        // found again now. The order of clearing, attaching and removing must hold. Values of
        // variable7 other than 0 and 1 are left alone and also escape removal.
        each_selected(lights, [](Sprite& light) {
            if (value(light, kEffectsVariable7) == kFound) set_value(light, kEffectsVariable7, 0);
        });
        each_selected_counted(frames, lights, [&](Sprite& light) { attach_subtractive_light(frames, light); });
        each_selected(lights, [](Sprite& light) {
            if (value(light, kEffectsVariable7) == 0.0) light.destroy();
        });
    });
    // Runs after follow_player, so a lamp light dismissed in this tick no longer shimmers.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) == kShimmering; },
                shimmer);
}

// The global counter serves as the "light present" flag. It is set here but not cleared, so the
// caller must zero it first; a leftover nonzero value prevents the new light.
void keep_player_light(Frames& frames) {
    using namespace subtractive_lights_cpp;
    // The type has to be tested as well, because in other effects "movedir" is a direction and may
    // hold the same numbers. Either player light counts as present.
    if (first_instance_where(frames, kEffectsList, [](const Sprite& s) {
            return value(s, kEffectsType) == kLightEffect && is_player_light(s);
        }) != nullptr) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 0.0) return;
    // The 16 pixel raise concerns the spawn position; follow_player later puts the light on the
    // player's centre.
    Sprite& light = new_light(frames, player_x(frames), player_centre_y(frames) - kSmallLightRaise, kSmallLight);
    set_width(light, light.get_scaled_width() * 0.2);
    set_height(light, light.get_scaled_height() * 0.4);
    light.blend_color.a = 127;
}
