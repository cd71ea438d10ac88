// The top-left status panel: a health bar with a damage trail and a glint,
// the panel frame, the gun icon, the key icons and the stack-slot row. It
// slides in from above at each room's start, out of view during cutscenes,
// shakes when the player is hurt and hops while health is low.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/random.h"
#include "runtime/text.h"

namespace topleft_panel_cpp {

constexpr double kShownY = 54;
// The slide covers 136 pixels between the two heights, so at kSlideSpeed it takes a little under
// 0.6 seconds.
constexpr double kHiddenY = -82;
constexpr double kPanelLeft = 90;
constexpr double kSlideSpeed = 240;  // pixels per second
constexpr double kHardest = 2;
constexpr double kLowHealth = 25;
constexpr double kHopGravity = 900;
// Negative is upwards. With kHopGravity a hop rises about 9 pixels (130 * 130 / 1800) and lasts
// about 0.29 seconds (2 * 130 / 900).
constexpr double kHopSpeed = -130;
constexpr double kTrailShrink = 90;  // pixels per second
constexpr double kHitTicks = 10;
constexpr double kMinShake = 4;
constexpr int kShakeRange = 11;
// Subtracted from a random number below kShakeRange, so that the shake goes both ways.
constexpr double kShakeCentre = 5;
constexpr double kCreatedX = 0;
constexpr double kCreatedY = -300;
constexpr double kMenuItemAt = -200;
constexpr int kKeyIcons = 3;

constexpr Color kBarRed{225, 23, 0};
constexpr Color kBlinkBlue{14, 134, 254};

// How each panel item looks when made; a size of 0 keeps the image's.
struct PanelItem {
    // Picks the special set-up in create_topleft_hud; the kind stored in the item comes from a
    // running count instead.
    double kind;
    const char* animation;
    int frame;
    float width;
    float height;
    bool coloured;
    // Read only where coloured is true.
    Color colour;
    bool visible;
    float angle;
    double x;  // kHudPanelX
    double y;  // kHudPanelY
};
// Rows must stay in the order of their kinds, without gaps, starting at kHudKindHealthBack:
// create_topleft_hud numbers the items by counting rows. The bar and the trail have width 0 here
// because their updates set it from the player's health.
constexpr PanelItem kPanelItems[] = {
    {kHudKindHealthBack, "NewHUD", 2, 202, 18, true, {80, 48, 65}, true, 0, 0, -2},
    {kHudKindHealthTrail, "NewHUD", 2, 0, 18, true, {255, 208, 26}, true, 0, 0, -2},
    {kHudKindHealthBar, "NewHUD", 2, 0, 18, true, kBarRed, true, 0, 0, -2},
    {kHudKindHealthGlint, "NewHUD", 5, 0, 0, false, {}, true, 0, 0, 0},
    {kHudKindPanelFrame, "NewHUD", 1, 0, 0, false, {}, true, 0, 0, 0},
    {kHudKindStackFrame, "NewHUD", 3, 0, 0, false, {}, true, 0, 0, 0},
    {kHudKindStackCursor, "NewHUD", 4, 0, 0, false, {}, false, 0, 18, 18},
    {kHudKindStackCharge, "NewHUD", 2, 0, 6, false, {}, false, 270, 20, 60},
    {kHudKindGunIcon, "NewGun", 1, 0, 0, false, {}, false, 0, 0, 0},
    {kHudKindStackSlot1, "Stacks", 1, 0, 0, false, {}, false, 0, 18, 18},
    {kHudKindStackSlot1 + 1, "Stacks", 1, 0, 0, false, {}, false, 0, 58, 18},
    {kHudKindStackSlot3, "Stacks", 1, 0, 0, false, {}, false, 0, 98, 18},
};
constexpr double kSlotBrightness = 350;

// The shared menu items, made on a room's first tick for the pause menu and
// the other HUD groups.
struct MenuItem {
    double kind;
    int layer;
    const char* animation;
    int frame;  // 0: the animation's own
    bool coloured;
    Color colour;
    // 0 keeps the image's width.
    float width;
    bool transparent;
};
constexpr MenuItem kMenuItems[] = {
    {kHudKindHeatDriver, kLayerHud, "Menu", 3, false, {}, 0, true},
    {kHudKindHeatGauge, kLayerHud, "Menu", 4, true, {254, 235, 14}, 0, false},
    {kHudKindArrow, kLayerCollisions, "Arrow", 0, false, {}, 0, true},
    {kHudKindFeetMeterBack, kLayerCollisions, "Menu", 22, false, {}, 0, true},
    {kHudKindFeetMeterBar, kLayerCollisions, "Menu", 4, true, {0, 243, 255}, 44, false},
    {kHudKindElectricDriver, kLayerHud, "Menu", 33, false, {}, 0, true},
    {kHudKindElectricGauge, kLayerHud, "Menu", 4, false, {}, 0, true},
};

double health(Frames& frames) { return value(reference_object(frames), kReferenceHealth); }

bool hardest(Frames& frames) { return global(frames, kGlobalDifficulty) == kHardest; }

template <typename Fn>
void each_of_kind(Frames& frames, double kind, Fn&& fn) {
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (is_hud_item_kind(item, kind)) fn(item);
    });
}

// The first token of "bullets" as a whole number: 0 while no gun is held.
int bullets(Frames& frames) { return string_to_int(get_token(progress(frames).text(kBullets), 1, ",")); }

// Halves round up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int nearest(float v) { return double_to_int(std::floor(v + 0.5f)); }

// kTopLeftHudY holds the height the panel should reach and kTopLeftHudY2 the height it has now.
// The second moves towards the first by at most one step a tick, so a cutscene that starts or ends
// halfway turns the panel round from where it is.
void slide(Frames& frames) {
    const Store work = working(frames);
    // Starting from the hidden height makes the panel slide in again in each room, wherever it
    // stood before.
    if (room_entry(frames)) work.set(kTopLeftHudY2, kHiddenY);
    const Sprite& mother = player_controller(frames);
    const bool hidden = value(mother, kMotherCutscene) == 1 || value(mother, kMotherMove1) == kStateDeath;
    work.set(kTopLeftHudY, hidden ? kHiddenY : kShownY);
    const double target = work.number(kTopLeftHudY);
    const double step = kSlideSpeed * frame_delta;
    if (work.number(kTopLeftHudY2) > target) {
        work.add(kTopLeftHudY2, -step);
        // Stops exactly on the target. Without this the panel would overshoot and then jitter
        // around it, and the test below would push it back in the same tick.
        if (work.number(kTopLeftHudY2) < target) work.set(kTopLeftHudY2, target);
    }
    if (work.number(kTopLeftHudY2) < target) {
        work.add(kTopLeftHudY2, step);
        if (work.number(kTopLeftHudY2) > target) work.set(kTopLeftHudY2, target);
    }
}

// Sets the bar's width straight from the health, with no easing; the trail behind it is what shows
// the loss. A hit turns the bar white until kHealthBarHit has run down.
void update_health_bar(Frames& frames) {
    const double h = health(frames);
    const bool hurt = working(frames).has(kHurted);
    each_of_kind(frames, kHudKindHealthBar, [&](Sprite& bar) {
        set_width(bar, static_cast<float>(health_bar_width(h)));
        if (hardest(frames)) {
            tint_with(bar, kBarRed);
            if (h < 100) {
                tint_with(bar, Color::white());
                add_value(bar, kHealthBarBlink, sixtieths());
                if (value(bar, kHealthBarBlink) >= 2) tint_with(bar, kBlinkBlue);
                if (value(bar, kHealthBarBlink) >= 4) add_value(bar, kHealthBarBlink, -4);
            }
        }
        // Restarts the full count on each tick that has kHurted, so the white lasts until
        // kHitTicks after the last of them.
        if (hurt) set_value(bar, kHealthBarHit, kHitTicks);
        if (value(bar, kHealthBarHit) > 0) {
            add_value(bar, kHealthBarHit, -sixtieths());
            tint_with(bar, Color::white());
        }
        // Tested after the countdown, so on the tick the count runs out the red replaces the white
        // just set.
        if (value(bar, kHealthBarHit) <= 0) {
            set_value(bar, kHealthBarHit, 0);
            tint_with(bar, kBarRed);
        }
    });
}

// The trail keeps its old width for a second after health changes, then shrinks to the bar. From
// health 100 to 50 the bar drops from 200 to 100 pixels at once; the trail waits at 200, then
// takes about 1.1 seconds at 90 pixels a second. On the hardest difficulty it follows the bar with
// no delay.
void update_damage_trail(Frames& frames) {
    const double h = health(frames);
    // The bar's width, left here by update_topleft_hud; update_shake later puts another value in
    // the same global.
    const double bar = global(frames, kGlobalScratch3);
    each_of_kind(frames, kHudKindHealthTrail, [&](Sprite& trail) {
        if (hardest(frames)) set_width(trail, static_cast<float>(bar));
        add_value(trail, kHealthTrailDelay, -frame_delta);
        if (value(trail, kHealthTrailDelay) < 0) set_value(trail, kHealthTrailDelay, 0);
        // While the trail is waiting or shrinking, further hits do not restart the delay; it
        // simply goes on to the newer, shorter bar.
        if (value(trail, kHealthTrailHealth) != h && value(trail, kHealthTrailWaiting) == 0) {
            set_value(trail, kHealthTrailDelay, 1);
            set_value(trail, kHealthTrailWaiting, 1);
            set_value(trail, kHealthTrailHealth, h);
        }
        // Caught up with the bar, so the next change of health may start a new delay.
        if (trail.get_scaled_width() <= bar) set_value(trail, kHealthTrailWaiting, 0);
        if (value(trail, kHealthTrailDelay) == 0 && trail.get_scaled_width() > bar) {
            set_width(trail, static_cast<float>(trail.get_scaled_width() - kTrailShrink * frame_delta));
        }
        // Covers both a last step that went past the bar and healing, where the trail must not lag
        // behind a growing bar.
        if (trail.get_scaled_width() < bar) {
            set_width(trail, static_cast<float>(bar));
            set_value(trail, kHealthTrailDelay, 0);
        }
        // At zero health the trail vanishes at once instead of draining.
        if (h == 0) {
            set_width(trail, 0);
            set_value(trail, kHealthTrailDelay, 0);
        }
    });
}

// Keeps the glint at the right end of the bar and pulses it. The alpha falls by 200 a second and
// jumps up 70 once below 50, a sawtooth between about 50 and 120 that repeats every 0.35 seconds.
void update_glint(Frames& frames) {
    each_of_kind(frames, kHudKindHealthGlint, [&](Sprite& glint) {
        set_value(glint, kHudPanelX, global(frames, kGlobalScratch3) - 4);
        add_value(glint, kHealthGlintAlpha, -200 * frame_delta);
        if (value(glint, kHealthGlintAlpha) < 50) add_value(glint, kHealthGlintAlpha, 70);
        glint.blend_color.set_opacity_percent(static_cast<float>(value(glint, kHealthGlintAlpha)));
        // An empty bar would give -4; the glint stops at -2, the same offset as the bar's own left
        // edge.
        if (value(glint, kHudPanelX) < -2) set_value(glint, kHudPanelX, -2);
    });
}

// Moves the panel like a bouncing ball: kTopLeftHudHop is the height offset, 0 at rest and
// negative in the air, and the speed is kept in the panel frame item.
void update_hop(Frames& frames) {
    const double h = health(frames);
    const Store work = working(frames);
    const bool hops = (hardest(frames) && h < 100) || h <= kLowHealth;
    set_global(frames, kGlobalScratch43, hops ? 1 : 0);
    if (!hops) {
        // Clears offset and speed together, so the panel drops to rest at once and the next hop
        // starts from the ground.
        work.set(kTopLeftHudHop, 0);
        each_of_kind(frames, kHudKindPanelFrame, [](Sprite& f) { set_value(f, kPanelFrameHopSpeed, 0); });
        return;
    }
    Sprite* first = first_instance_where(frames, kHudItemList,
                                         [](const FrameObject& i) { return is_hud_item_kind(i, kHudKindPanelFrame); });
    if (first == nullptr) return;
    work.add(kTopLeftHudHop, value(*first, kPanelFrameHopSpeed) * frame_delta);
    each_of_kind(frames, kHudKindPanelFrame, [](Sprite& f) { add_value(f, kPanelFrameHopSpeed, kHopGravity * frame_delta); });
    // Also true at rest, where the offset is exactly 0, so the first tick of low health launches
    // the first hop; later it is true on each landing.
    if (work.number(kTopLeftHudHop) >= 0) {
        work.set(kTopLeftHudHop, 0);
        each_of_kind(frames, kHudKindPanelFrame, [](Sprite& f) { set_value(f, kPanelFrameHopSpeed, kHopSpeed); });
    }
}

// The icons sit 10 pixels apart, at 306, 316 and 326 from the panel's left for indices 1 to 3.
// They follow the slide but neither the hop nor the shake.
void update_key_icons(Frames& frames) {
    const Store work = working(frames);
    const Sprite& anchor = reference_object(frames);
    const bool no_gun = bullets(frames) == 0;
    const bool second = value(player_controller(frames), kMotherCharacter) != 0;
    each_of_kind(frames, kHudKindKeyIcon, [&](Sprite& icon) {
        icon.set_position(work.number(kTopLeftHudX) + anchor.exact_x + 306 + (value(icon, kKeyIconIndex) - 1) * 10,
                          work.number(kTopLeftHudY2) + anchor.exact_y + 6);
        set_height(icon, static_cast<float>(icon.get_image_height() * 2));
        // With no gun held, shown icons move left by 64 pixels. The position is set afresh above
        // on each tick, so the shift does not add up.
        if (shown(icon) && no_gun) icon.set_position(icon.exact_x - 64, icon.exact_y);
        // Height 0 hides the icon without touching its visible flag; the height set above brings
        // it back once the character is 0 again.
        if (second) set_height(icon, 0);
    });
}

// Leaves this tick's shake offset in two globals, x in kGlobalCounter and y in kGlobalScratch3,
// for lay_out_panel to add.
void update_shake(Frames& frames) {
    const Store work = working(frames);
    // Both are cleared first because other steps use them too; otherwise a still panel would be
    // displaced by their old values.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 0);
    const float lost = 1.0f - static_cast<float>(health(frames)) / 100.0f;
    // The worse the health, the longer the shake: at health 25 the count is nearest(7.5) = 8, at
    // full health the minimum of 4.
    if (work.has(kHurted)) work.set(kTopLeftHudShake, std::max(kMinShake, static_cast<double>(nearest(lost * 10.0f))));
    if (work.number(kTopLeftHudShake) > 0) {
        const int r1 = random(kShakeRange);
        const int r2 = random(kShakeRange);
        // Scaled by the health lost as well: at health 50 a draw of 10 gives 5 * 0.5 = 2.5,
        // rounded to 3, while at full health the offset is 0.
        set_global(frames, kGlobalCounter, nearest(static_cast<float>(r1 - kShakeCentre) * lost));
        set_global(frames, kGlobalScratch3, nearest(static_cast<float>(r2 - kShakeCentre) * lost));
        work.add(kTopLeftHudShake, -sixtieths());
    }
}

void lay_out_panel(Frames& frames) {
    const Store work = working(frames);
    const Sprite& anchor = reference_object(frames);
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        const double kind = value(item, kHudItemKind);
        // Relies on the panel kinds forming one unbroken range. The gun icon lies inside it but is
        // placed by update_gun_icon, without hop or shake.
        if (kind < kHudKindHealthBack || kind > kHudKindStackSlot3 || kind == kHudKindGunIcon) return;
        item.set_position(work.number(kTopLeftHudX) + anchor.exact_x + value(item, kHudPanelX) + global(frames, kGlobalCounter),
                          work.number(kTopLeftHudHop) + work.number(kTopLeftHudY2) + anchor.exact_y +
                              value(item, kHudPanelY) + global(frames, kGlobalScratch3));
    });
}

void update_gun_icon(Frames& frames) {
    const Store work = working(frames);
    const Sprite& anchor = reference_object(frames);
    const auto* launcher = frames.list(kOverlay141List).first_instance();
    // Frame 0 when there is no such overlay object.
    const int frame = launcher != nullptr ? double_to_int(value(*launcher, kOverlayGunUsed)) : 0;
    const bool second = value(player_controller(frames), kMotherCharacter) != 0;
    each_of_kind(frames, kHudKindGunIcon, [&](Sprite& gun) {
        gun.set_position(work.number(kTopLeftHudX) + anchor.exact_x + 216 + value(gun, kHudPanelX),
                         work.number(kTopLeftHudY2) + anchor.exact_y - 20 + value(gun, kGunIconBounce));
        gun.force_frame(frame);
        // Must follow force_frame, since the width is taken from the image now showing. It also
        // undoes the zero width set below for the other character.
        set_width(gun, static_cast<float>(gun.get_image_width() * 2));
        if (value(gun, kGunIconBounce) > 0) add_value(gun, kGunIconBounce, -180 * frame_delta);
        // Made invisible, the icon appears with the first gun; nothing here hides it again when
        // the count returns to 0.
        if (!gun.is_visible() && bullets(frames) != 0) gun.set_visible(true);
        if (second) set_width(gun, 0);
    });
}

}  // namespace topleft_panel_cpp

// Gives an even width from 0 to 200 pixels. Health outside 0 to 100 is clamped and fractions round
// up, so a sliver of health still shows: 0.3 gives 2 pixels, 50 gives 100.
int health_bar_width(double health) {
    const float h = static_cast<float>(std::clamp(health, 0.0, 100.0));
    return 2 * static_cast<int>(std::ceil(h / 100.0f * 200.0f * 0.5f));
}

// Makes the panel items and then the three key icons, all above the view until the first update
// places them. kGlobalCounter numbers both groups, first as the item kind, then as the key index
// from 1.
void create_topleft_hud(Frames& frames) {
    using namespace topleft_panel_cpp;
    set_global(frames, kGlobalCounter, kHudKindHealthBack);
    for (const PanelItem& p : kPanelItems) {
        Sprite& item = spawn_at(frames, create_object_220, kCreatedX, kCreatedY, kLayerTop);
        set_value(item, kHudItemKind, global(frames, kGlobalCounter));
        item.set_animation(p.animation);
        item.force_frame(p.frame);
        if (p.angle != 0) item.set_angle(p.angle);
        if (p.width != 0) set_width(item, p.width);
        if (p.height != 0) set_height(item, p.height);
        if (p.coloured) tint_with(item, p.colour);
        if (!p.visible) item.set_visible(false);
        set_value(item, kHudPanelX, p.x);
        set_value(item, kHudPanelY, p.y);
        // Starts from the present health, so that the trail does not take the first update for a
        // change and begin a delay.
        if (p.kind == kHudKindHealthTrail) set_value(item, kHealthTrailHealth, health(frames));
        // The slots are the last kinds of the table, so this test picks just them and numbers them
        // 1 to 3.
        if (p.kind >= kHudKindStackSlot1) {
            set_value(item, kStackSlotNumber, p.kind - kHudKindStackSlot1 + 1);
            set_value(item, kStackSlotBrightness, kSlotBrightness);
        }
        add_global(frames, kGlobalCounter, 1);
    }
    set_global(frames, kGlobalCounter, 0);
    const Sprite& anchor = reference_object(frames);
    for (int k = 0; k < kKeyIcons; ++k) {
        add_global(frames, kGlobalCounter, 1);
        Sprite& icon = spawn_at(frames, create_object_220, global(frames, kGlobalPlayWidth) + anchor.exact_x - 92,
                                anchor.exact_y - 200, kLayerTop);
        set_value(icon, kHudItemKind, kHudKindKeyIcon);
        icon.set_animation("Menu");
        icon.set_animation("Key");
        set_value(icon, kKeyIconIndex, global(frames, kGlobalCounter));
    }
}

void create_hud_menu_items(Frames& frames) {
    using namespace topleft_panel_cpp;
    if (!room_entry(frames)) return;
    for (const MenuItem& m : kMenuItems) {
        Sprite& item = spawn_at(frames, create_object_220, kMenuItemAt, kMenuItemAt, m.layer);
        set_value(item, kHudItemKind, m.kind);
        item.set_animation(m.animation);
        if (m.frame != 0) item.force_frame(m.frame);
        if (m.coloured) tint_with(item, m.colour);
        if (m.width != 0) set_width(item, m.width);
        // Hidden through its alpha, while the visible flag stays as it was.
        if (m.transparent) item.blend_color.a = 0;
    }
}

void init_topleft_hud_keys(Frames& frames) {
    using namespace topleft_panel_cpp;
    const Store work = working(frames);
    // The three keys are inserted together, so one stands for all. Later calls change nothing,
    // which leaves a shake or hop in progress alone; kTopLeftHudY2 is not among them, as slide
    // sets it on room entry.
    if (work.has(kTopLeftHudX)) return;
    work.insert(kTopLeftHudX, kPanelLeft);
    work.insert(kTopLeftHudShake, 0);
    work.insert(kTopLeftHudHop, 0);
}

// The order matters. slide comes first because the later steps place items by its height. The
// trail and the glint read the bar's width from kGlobalScratch3 before update_shake overwrites it,
// and lay_out_panel must follow the glint, the hop and the shake to use this tick's offsets.
void update_topleft_hud(Frames& frames) {
    using namespace topleft_panel_cpp;
    slide(frames);
    const Sprite* bar = first_instance_where(
        frames, kHudItemList, [](const FrameObject& i) { return is_hud_item_kind(i, kHudKindHealthBar); });
    if (bar != nullptr) set_global(frames, kGlobalScratch3, health_bar_width(health(frames)));
    update_health_bar(frames);
    update_damage_trail(frames);
    update_glint(frames);
    update_hop(frames);
    update_key_icons(frames);
    update_shake(frames);
    lay_out_panel(frames);
    update_gun_icon(frames);
}
