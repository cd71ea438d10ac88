// Effects that live attached to another object: arm tips riding a wheel's
// arm and carrying their platform, claws on a mechanic that hurt the player
// up close, one-frame deflect flashes on a charge, and markers their owner
// ends.
#include <cmath>

#include "game/definitions/values/object100.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/events/level/shared_routines.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/mechanics/mechanics.h"

namespace attached_effects_cpp {

using namespace level_objects;

constexpr double kArmReach = 0.9;  // of the arm's image width
constexpr double kClawReachX = 48;
constexpr double kClawReachY = 42;  // beyond half the player's height
// The claw's middle is moved up by this much before the height check, so the reach sits higher
// than the claw's box.
constexpr double kClawRaise = 10;
constexpr double kClawDamage = 20;
constexpr double kFlashLastCount = 3;

double image_point_x(const Sprite& s) { return s.get_image_point_x(0); }
double image_point_y(const Sprite& s) { return s.get_image_point_y(0); }

// Gives a new tip its platform. One fresh id goes into both the tip's kEffectsVariable and the
// platform's kLidOwner, and place_arm_tip finds the platform by that match alone. Setting
// kEffectsSet takes the tip out of the filter in update_arm_tips, so it gets a single platform.
void make_arm_tip_platform(Frames& frames, Sprite& tip) {
    // The counter is raised before it is read, so two tips set up one after the other never share
    // an id.
    add_global(frames, kGlobalIdCounter, 1);
    const double id = global(frames, kGlobalIdCounter);
    set_value(tip, kEffectsSet, 1);
    set_value(tip, kEffectsVariable, id);
    Sprite& platform = spawn_at(frames, create_object_175, image_point_x(tip), image_point_y(tip), kLayerCollisions);
    set_value(platform, kLidOwner, id);
    set_value(platform, kPlatformMoving, 1);
    set_width(platform, tip.get_scaled_width());
}

// Works by two lookups: the wheel whose id the tip holds in kEffectsMoveSpeed, then the platform
// whose kLidOwner equals the tip's kEffectsVariable. The wheel has to come first, because the
// platform is put at the image point of the tip in its new place.
void place_arm_tip(Frames& frames, Sprite& tip) {
    const double arm_id = value(tip, kEffectsMoveSpeed);
    select_where(
        frames, kObject162List,
        [&](const Sprite& s) { return value(s, kObject162Id) == arm_id && value(s, kObject162Kind) == kKindWheel; },
        [&] {
            const Sprite& arm = as_sprite(*frames.list(kObject162List).first_selected());
            // The tip's own angle is an offset on the arm's turning angle. With an offset of 90,
            // an arm angle of 30 and an image 100 wide, the reach is 90 at 120 degrees, so an arm
            // at (200, 100) puts the tip at (155, 178) after rounding.
            const double a = value(tip, kEffectsMoveDir) + arm.get_angle();
            const double reach = arm.get_image_width() * kArmReach;
            tip.set_position(round_half_up(arm.exact_x + reach * cos_degrees(a)),
                             round_half_up(arm.exact_y + reach * sin_degrees(a)));
        });
    const double id = value(tip, kEffectsVariable);
    select_where(frames, kPlatformList, [&](const Sprite& s) { return value(s, kLidOwner) == id; }, [&] {
        ObjectList& platforms = frames.list(kPlatformList);
        // Read before the move below, so the two globals hold where the first platform stood
        // before it followed the tip.
        const Sprite& first = as_sprite(*platforms.first_selected());
        set_global(frames, kGlobalScratch7, first.exact_x);
        set_global(frames, kGlobalScratch19, first.exact_y);
        each_selected(platforms, [&](Sprite& p) { p.set_position(image_point_x(tip), image_point_y(tip)); });
        // run_move_object175 is handed only the frames, so its input is shared state: this count,
        // the selected platforms and the effects selection. That selection is cut down to this one
        // tip inside a scope, since the caller is still looping over the same list.
        frames.params.count = 0;
        ObjectList& effects = frames.list(kEffectsList);
        SelectionScope only_tip(frames.selection_stack, effects);
        // Compares addresses, not values, so another tip with equal variables does not stay
        // selected.
        keep_if(effects, [&](const FrameObject& s) { return &s == &tip; });
        run_move_object175(frames);
    });
}

// Ends the flash when one of the selected charges is spent.
void end_flash_on_spent_anchor(Frames& frames, Sprite& flash) {
    bool spent = false;
    each_selected(frames.list(kChargeList), [&](const Sprite& c) { spent = spent || value(c, kBombSpriteBlowUp) != 0.0; });
    if (spent) flash.destroy();
}

// The flash takes its place and depth from the first charge whose owner matches its
// kEffectsVariable2, but the spent check that follows looks at all the matching charges.
void anchor_deflect_flash(Frames& frames, Sprite& flash) {
    const double anchor_id = value(flash, kEffectsVariable2);
    select_where(frames, kChargeList, [&](const Sprite& s) { return value(s, kBombSpriteOwner) == anchor_id; }, [&] {
        Sprite& anchor = as_sprite(*frames.list(kChargeList).first_selected());
        flash.set_position(anchor.exact_x, anchor.exact_y);
        flash.move_behind(anchor);
        end_flash_on_spent_anchor(frames, flash);
    });
}

}  // namespace attached_effects_cpp

// The second pass covers the whole selection, so a tip set up in the first pass is also placed in
// the same update.
void update_arm_tips(Frames& frames) {
    using namespace attached_effects_cpp;
    narrow_each_counted(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsSet) == 0.0; },
                        [&](Sprite& tip) { make_arm_tip_platform(frames, tip); });
    each_selected_counted(frames, frames.list(kEffectsList), [&](Sprite& tip) { place_arm_tip(frames, tip); });
}

// Moves the claw onto its arm first, then measures the player against the claw's new box. The arm
// is matched by id alone, without the kind check that place_arm_tip makes. Each run that finds the
// player in reach calls hit_player.
void update_arm_claw(Frames& frames, Sprite& claw) {
    using namespace attached_effects_cpp;
    const double arm_id = value(claw, kEffectsVariable);
    select_where(frames, kObject162List, [&](const Sprite& s) { return value(s, kObject162Id) == arm_id; }, [&] {
        Sprite& arm = as_sprite(*frames.list(kObject162List).first_selected());
        claw.set_position(arm.exact_x, arm.exact_y);
        claw.move_behind(arm);
    });
    Sprite& player = player_controller(frames);
    const double middle_x = box_centre_x(claw);
    // Sideways the player's own position counts, not the middle of the box. A distance of exactly
    // 48 is still in reach.
    if (std::fabs(player.exact_x - middle_x) > kClawReachX) return;
    const double middle_y = (static_cast<double>(claw.get_box_edge(1)) + claw.get_box_edge(3)) / 2;
    const double player_middle_y = (static_cast<double>(player.get_box_edge(1)) + player.get_box_edge(3)) / 2;
    // With the claw's middle at 200 and a player 80 high, the limit is 40 + 42 = 82 around 190, so
    // a player whose middle lies from 108 to 272 is hit.
    if (std::fabs(player_middle_y - (middle_y - kClawRaise)) > player.get_scaled_height() * 0.5 + kClawReachY) return;
    hit_player(frames, kClawDamage);
}

void update_deflect_flash(Frames& frames, Sprite& flash) {
    using namespace attached_effects_cpp;
    // The flash is still moved, compared and resized after this call, so the code relies on a
    // destroyed object staying usable for the rest of the update.
    flash.destroy();
    anchor_deflect_flash(frames, flash);
    // The size is doubled only when the animation changes. Outside this check it would double
    // again on each run, from 32 to 64 to 128.
    if (!flash.is_animation("Deflect")) {
        flash.set_animation("Deflect");
        flash.restart_animation();
        set_width(flash, flash.get_scaled_width() * 2);
        set_height(flash, flash.get_scaled_height() * 2);
    }
    if (value(flash, kEffectsVariable8) >= 1) {
        add_value(flash, kEffectsVariable8, 1);
        if (value(flash, kEffectsVariable8) >= kFlashLastCount) flash.destroy();
    }
}

void update_expiring_markers(Frames& frames) {
    using namespace attached_effects_cpp;
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) == kMarkerEnded; },
                [](Sprite& marker) { marker.destroy(); });
}
