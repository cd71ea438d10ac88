// The one group that brings the motion values of every Effects instance to
// life: spawners and event code only write "movespeed", "subopacity",
// "death" and the rest, and this group moves, fades, resizes, spins and ages
// the instances and removes them at their end. Each step chooses from the
// whole list by its own condition, so an instance removed by one step is
// still seen by the later ones of the same tick: removal only queues it.
#include <cmath>

#include "game/definitions/named_variables.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/selection_steps.h"
#include "runtime/tick.h"

namespace effect_motion_cpp {

// A leaf expires once it has been inside the view and left it; its
// "variable" holds 1 while it is inside.
constexpr double kInsideView = 1;
constexpr double kLeftView = -1;

// Without a "death", an effect's age stops here.
constexpr double kAgeLimit = 100;

// A damaging effect hurts the player within this share of its own size
// around the player's box.
constexpr double kContactReach = 0.8;

// Removal of the instances of the list for which keep(instance) holds:
// from the list's current selection, or from the whole list.
template <typename Keep>
void destroy_kept(Frames& frames, int list, Keep&& keep) {
    narrow_each(frames, list, keep, [](Sprite& e) { e.destroy(); });
}
template <typename Keep>
void destroy_and_select_where(Frames& frames, int list, Keep&& keep) {
    select_each_where(frames, list, keep, [](Sprite& e) { e.destroy(); });
}

void clamp_effect_speed(Frames& frames) {
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) <= 0; },
        [](Sprite& e) { set_value(e, kEffectsMoveSpeed, 0); });
}

void apply_effect_slowdown(Frames& frames) {
    narrow<Sprite>(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsSlowDown) > 0; },
        [&] {
            each_selected(frames.list(kEffectsList), [](Sprite& e) {
                add_value(e, kEffectsMoveSpeed, -(value(e, kEffectsSlowDown) * frame_delta));
            });
            clamp_effect_speed(frames);
        });
}

void clamp_effect_opacity(Frames& frames) {
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) { return value(e, kEffectsSubOpacity) < 0 && value(e, kEffectsOpacity) > 100; },
        [](Sprite& e) { set_value(e, kEffectsOpacity, 100); });
}

void apply_effect_resize(Frames& frames) {
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsFixWidth) == 0; },
        [](Sprite& e) {
            // An image without width has no aspect to keep.
            const float image_width = static_cast<float>(e.get_image_width());
            if (image_width == 0.0f) return;
            e.set_height(static_cast<float>(e.get_image_height()) * (e.get_scaled_width() / image_width));
        });
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsFixWidth) != 0; },
        [](Sprite& e) {
            e.set_height(static_cast<float>(e.get_scaled_height() + value(e, kEffectsResize) * frame_delta));
            e.set_width(static_cast<float>(value(e, kEffectsFixWidth)));
        });
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsFixHeight) != 0; },
        [](Sprite& e) { e.set_height(static_cast<float>(value(e, kEffectsFixHeight))); });
    destroy_kept(frames, kEffectsList, [](const Sprite& e) { return e.get_scaled_width() <= 0.0f; });
    destroy_kept(frames, kEffectsList, [](const Sprite& e) { return e.get_scaled_height() <= 0.0f; });
}

void expire_offscreen_effects(Frames& frames) {
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsVariable) == kInsideView; },
        [](Sprite& e) { set_value(e, kEffectsVariable, kLeftView); });
    const Sprite& reference = reference_object(frames);
    const double left = reference.exact_x;
    const double top = reference.exact_y;
    const double right = left + global(frames, kGlobalPlayWidth);
    const double bottom = top + global(frames, kGlobalPlayHeight);
    narrow_each(
        frames, kEffectsList,
        [&](const Sprite& e) { return e.exact_x >= left && e.exact_x < right && e.exact_y >= top && e.exact_y < bottom; },
        [](Sprite& e) { set_value(e, kEffectsVariable, kInsideView); });
    destroy_kept(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsVariable) == kLeftView; });
}

void clamp_effect_life(Frames& frames) {
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) { return value(e, kEffectsDeath) == 0 && value(e, kEffectsLife) > kAgeLimit; },
        [](Sprite& e) { set_value(e, kEffectsLife, kAgeLimit); });
}

void remove_scene_leftovers(Frames& frames) {
    destroy_and_select_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsCutsceneMade) > 0 && value(e, kEffectsDontDestroy) != 1;
    });
    destroy_and_select_where(frames, kRandomsList, [](const Sprite& r) { return value(r, kRandomsCutsceneMade) > 0; });
}

void move_ballistic_effects(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    // Three passes: every x, then every y, then every vertical speed.
    each_selected(effects, [](Sprite& e) { e.set_x(e.exact_x + value(e, kEffectsMoveDir) * frame_delta); });
    each_selected(effects, [](Sprite& e) { e.set_y(e.exact_y + value(e, kEffectsGravity) * frame_delta); });
    each_selected(effects, [](Sprite& e) {
        add_value(e, kEffectsGravity, -(value(e, kEffectsMoveSpeed) * frame_delta));
    });
}

void hit_player_with_effect(Frames& frames, Sprite& effect) {
    const Sprite& player = player_controller(frames);
    const double reach_x = kContactReach * effect.get_scaled_width();
    const double reach_y = kContactReach * effect.get_scaled_height();
    const double x = effect.exact_x;
    const double y = effect.exact_y;
    // Both vertical bounds lie below the player's edges: the contact zone
    // is shifted down by the effect's own height, not widened by it.
    if (x <= player.get_box_edge(2) + reach_x && x >= player.get_box_edge(0) - reach_x &&
        y <= player.get_box_edge(3) + reach_y && y >= player.get_box_edge(1) + reach_y) {
        hit_player(frames, value(effect, kEffectsDamager));
    }
}

}  // namespace effect_motion_cpp

void update_effect_motion(Frames& frames) {
    using namespace effect_motion_cpp;
    ObjectList& effects = frames.list(kEffectsList);

    select_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) > 0; },
        [&] {
            each_selected(effects, [](Sprite& e) {
                const double distance = value(e, kEffectsMoveSpeed) * frame_delta;
                const double direction = value(e, kEffectsMoveDir);
                e.set_position(e.exact_x + distance * cos_degrees(direction),
                               e.exact_y + distance * sin_degrees(direction));
            });
            apply_effect_slowdown(frames);
        });

    select_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsSubOpacity) != 0; },
        [&] {
            each_selected(effects, [](Sprite& e) {
                add_value(e, kEffectsOpacity, -(value(e, kEffectsSubOpacity) * frame_delta));
                e.blend_color.set_opacity_percent(static_cast<float>(double_to_int(round_nearest(value(e, kEffectsOpacity)))));
            });
            clamp_effect_opacity(frames);
        });
    destroy_and_select_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsSubOpacity) != 0 && value(e, kEffectsOpacity) <= 0;
    });

    select_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) != 0; },
        [&] {
            each_selected(effects, [](Sprite& e) {
                e.set_width(static_cast<float>(e.get_scaled_width() + value(e, kEffectsResize) * frame_delta));
            });
            apply_effect_resize(frames);
        });

    select_each_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsAngle) != 0; },
        [](Sprite& e) { e.set_angle(static_cast<float>(e.get_angle() + value(e, kEffectsAngle) * frame_delta)); });

    select_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kLeafEffect; },
        [&] { expire_offscreen_effects(frames); });

    select_where(frames, kEffectsList, [](const Sprite&) { return true; }, [&] {
        each_selected(effects, [](Sprite& e) {
            add_value(e, kEffectsLife, sixtieths());
        });
        clamp_effect_life(frames);
    });
    destroy_and_select_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsDeath) > 0 && value(e, kEffectsLife) >= value(e, kEffectsDeath);
    });

    if (value(player_controller(frames), kMotherCutscene) != 1) {
        remove_scene_leftovers(frames);
    }

    select_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) < 0; },
        [&] { move_ballistic_effects(frames); });

    select_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsDamager) > 0; },
        [&] { each_selected_counted<Sprite>(frames, effects, [&](Sprite& e) { hit_player_with_effect(frames, e); }); });
}
