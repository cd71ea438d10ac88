// The stack-slot row of the top-left panel: up to three slots, a cursor on
// the first slot that is not ready, a charge bar under it and small effects
// when charge is gained, a slot is filled or a slot is spent. A slot gets
// ready in two stages: the charge fills to 1000, then a short countdown
// runs before "stackactive" grows.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "runtime/hashtable.h"

namespace stack_slots_cpp {

constexpr double kSlotSpacing = 40;
constexpr double kFullCharge = 1000;
constexpr double kReviveTicks = 15;
// The countdown stands still during a scene, so these 30 ticks, half a second, run once the scene
// is over.
constexpr double kReviveTicksInScene = 30;
constexpr double kFrontTicks = 3;
constexpr double kBright = 350;
constexpr double kPulseSpeed = 300;
constexpr double kPulseDim = 255;
constexpr double kPulseLow = 190;
constexpr double kPulseLift = 160;
constexpr double kChargeSpacing = 12;
constexpr double kFilledSpacing = 25;
constexpr double kBarWidth = 30;
constexpr double kBarHeight = 6;
constexpr double kBlinkGrey = 16;
constexpr double kBlinkLength = 20;
constexpr double kSpentFrom = 30;
constexpr double kSpentTo = 40;
constexpr double kEffectsTypeCursor = -88043;
constexpr double kEffectsTypeSlot = -88044;
constexpr double kRequestCharge = 1;
constexpr double kRequestFilled = 2;
constexpr double kSoundFilled = 129;
constexpr double kSoundSpent = 130;
constexpr double kSoundPanX = 180;
constexpr double kEffectHiddenX = -100;

// The test is a range, so the kinds of the three slots must stay consecutive numbers.
bool is_slot(const FrameObject& item) {
    return value(item, kHudItemKind) >= kHudKindStackSlot1 && value(item, kHudItemKind) <= kHudKindStackSlot3;
}
// The gun icon's kind is shut out by name, so that the sizing in update_stack_slot_hud leaves that
// icon alone.
bool is_stack_item(const FrameObject& item) {
    return value(item, kHudItemKind) >= kHudKindStackFrame && value(item, kHudItemKind) <= kHudKindStackSlot3 &&
           value(item, kHudItemKind) != kHudKindGunIcon;
}

template <typename Keep, typename Fn>
void each_where(Frames& frames, Keep keep, Fn&& fn) {
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (keep(item)) fn(item);
    });
}
template <typename Fn>
void each_of_kind(Frames& frames, double kind, Fn&& fn) {
    each_where(
        frames, [&](const FrameObject& i) { return is_hud_item_kind(i, kind); }, fn);
}

void grey(Sprite& item, int g) { item.blend_color.set(g, g, g, item.blend_color.a); }

// Uses the edges of the box and not the position, so the result does not depend on where in the
// image the item's origin lies.
float centre_x(const FrameObject& o) {
    return (static_cast<float>(o.get_box_edge(0)) + static_cast<float>(o.get_box_edge(2))) / 2.0f;
}
float centre_y(const FrameObject& o) {
    return (static_cast<float>(o.get_box_edge(1)) + static_cast<float>(o.get_box_edge(3))) / 2.0f;
}

// Each effect of this type sits at the centre of the n-th of the items, n
// counting the effects from 0 and wrapping over the items.
template <typename Keep>
void place_effects_on(Frames& frames, double type, Keep keep) {
    std::vector<Sprite*> items;
    each_where(frames, keep, [&](Sprite& item) { items.push_back(&item); });
    // Besides avoiding a remainder by zero below, this leaves the effects where they were when no
    // item qualifies.
    if (items.empty()) return;
    std::size_t n = 0;
    each_instance(frames, kEffectsList, [&](Sprite& effect) {
        if (value(effect, kEffectsType) != type) return;
        const Sprite& at = *items[n % items.size()];
        effect.set_position(centre_x(at), centre_y(at) + 4.0f);
        ++n;
    });
}

// The caller gets the new effect to set its picture, size and fading; moving it to the back keeps
// it from covering the row's items on the same layer.
Sprite& stack_effect(Frames& frames, double x, double y, double type) {
    Sprite& effect = spawn_at(frames, create_Effects, x, y, kLayerTop);
    set_value(effect, kEffectsType, type);
    effect.move_to_back();
    return effect;
}

// Picks picture and brightness from the number of slots owned and ready: slots up to active are
// ready, those above it up to owned are waiting, and the rest are hidden.
void update_slots(Frames& frames, double owned, double active) {
    each_where(frames, is_slot, [&](Sprite& slot) {
        slot.set_visible(true);
        const std::string key = "stackslot" + number_to_string(value(slot, kStackSlotNumber));
        const double held = frames.progress().get_number(key);
        // Each item has two neighbouring frames, ready and waiting. With item 3 and offset 0 the
        // ready frame is 2 * 3 - 1 = 5, and the step below makes it 6 for a waiting slot.
        slot.force_frame(double_to_int(2 * held - 1 + value(slot, kStackSlotFrameOffset)));
        // Back to white first, or a slot greyed by the pulse would stay grey once it is no longer
        // the last ready one.
        slot.blend_color.set(255, 255, 255, slot.blend_color.a);
        const double n = value(slot, kStackSlotNumber);
        if (n > owned) slot.set_visible(false);
        if (n <= owned && n > active) slot.force_frame(slot.get_frame() + 1);
        // Keeps the earlier slots at the start of the pulse, so that one begins bright when it
        // becomes the last ready slot after another is spent.
        if (n < active) set_value(slot, kStackSlotBrightness, kBright);
        // The last ready slot pulses. From 350 down to 255 it stays white, then it darkens to 190,
        // where 160 is added and the round starts again at about 350; at 300 a second a round
        // takes a little over half a second.
        if (n == active) {
            add_value(slot, kStackSlotBrightness, -kPulseSpeed * frame_delta);
            const double b = value(slot, kStackSlotBrightness);
            if (b <= kPulseDim) grey(slot, double_to_int(std::floor(b + 0.5)));
            if (b <= kPulseLow) add_value(slot, kStackSlotBrightness, kPulseLift);
        }
    });
    // With no slot ready, nothing matches and the effects stay where they are.
    place_effects_on(frames, kEffectsTypeSlot, [&](const FrameObject& s) {
        return is_slot(s) && value(s, kStackSlotNumber) == active;
    });
}

// Turns charge into a ready slot in two stages, the second being the countdown in
// kReviveStackSlot. The entry's presence alone marks a running countdown, and update_charge_bar
// reads it as such.
void update_charge(Frames& frames) {
    const Store p = progress(frames);
    const bool scene = value(player_controller(frames), kMotherCutscene) == 1;
    // With all slots ready no charge is saved up for later.
    if (p.number(kStackActive) == p.number(kStackSlots)) p.set(kStackCharge, 0);
    if (p.number(kStackCharge) >= kFullCharge) {
        p.insert(kReviveStackSlot, kReviveTicks);
        // Subtracting keeps the surplus for the next slot: a charge of 1030 leaves 30.
        p.subtract(kStackCharge, kFullCharge);
        if (scene) p.set(kReviveStackSlot, kReviveTicksInScene);
    }
    if (!p.has(kReviveStackSlot) || scene) return;
    p.add(kReviveStackSlot, -sixtieths());
    if (p.number(kReviveStackSlot) > 0) return;
    p.remove(kReviveStackSlot);
    // The clamp keeps the ready count within the owned slots, even if that count was changed while
    // the countdown ran.
    p.set(kStackActive, std::clamp(p.number(kStackActive) + 1, 0.0, p.number(kStackSlots)));
    call_play_sound(frames, kSoundFilled, 1, reference_object(frames).exact_x + kSoundPanX, 0);
    // update_cursor runs later in the same tick and turns this request into the effect.
    each_of_kind(frames, kHudKindStackCursor, [](Sprite& c) { set_value(c, kStackCursorRequest, kRequestFilled); });
}

// Acts in the first three updates of an item and then leaves its depth alone, as the counter is
// not reset here.
void bring_forward(Sprite& item) {
    if (value(item, kStackFrontTicks) >= kFrontTicks) return;
    item.move_to_front();
    add_value(item, kStackFrontTicks, 1);
}

void update_cursor(Frames& frames, double owned, double active) {
    const double health = value(reference_object(frames), kReferenceHealth);
    each_of_kind(frames, kHudKindStackCursor, [&](Sprite& cursor) {
        cursor.set_visible(active < owned);
        bring_forward(cursor);
        // The offset is added to the current x, 80 pixels for two ready slots, so the cursor must
        // be back at its base position before each call or it would drift along the row.
        cursor.set_position(cursor.exact_x + std::clamp(active, 0.0, std::max(owned, 0.0)) * kSlotSpacing, cursor.exact_y);
        if (value(cursor, kStackCursorSpacing) > 0) add_value(cursor, kStackCursorSpacing, -sixtieths());
        // Zero means idle. Once other code makes the counter positive it grows by ticks, and the
        // red effect comes at 30, half a second on, provided health is above 0.
        if (value(cursor, kStackCursorSpent) > 0) {
            add_value(cursor, kStackCursorSpent, sixtieths());
            const double t = value(cursor, kStackCursorSpent);
            if (t >= kSpentFrom && t < kSpentTo && health > 0) {
                set_value(cursor, kStackCursorSpent, 0);
                call_play_sound_all_object220(frames, kSoundSpent, 1, reference_object(frames).exact_x + kSoundPanX, 0);
                Sprite& e = stack_effect(frames, kEffectHiddenX, centre_y(cursor), kEffectsTypeCursor);
                e.set_animation("Default2");
                e.force_frame(28);
                e.set_angle(225);
                set_width(e, e.get_scaled_width() * 0.2f);
                set_height(e, e.get_scaled_height() * 0.2f);
                set_value(e, kEffectsResize, 1100);
                set_value(e, kEffectsSubOpacity, 350);
                set_value(e, kEffectsOpacity, 120);
                e.blend_color.set(255, 0, 0, e.blend_color.a);
            }
        }
        // The request is cleared even while the spacing still runs, so charge gained within 12
        // ticks of the last effect gives no second one and is not queued.
        if (value(cursor, kStackCursorRequest) == kRequestCharge) {
            set_value(cursor, kStackCursorRequest, 0);
            if (value(cursor, kStackCursorSpacing) <= 0) {
                set_value(cursor, kStackCursorSpacing, kChargeSpacing);
                Sprite& e = stack_effect(frames, centre_x(cursor), centre_y(cursor) + 4.0f, kEffectsTypeCursor);
                e.set_animation("Default3");
                e.force_frame(39);
                set_width(e, e.get_scaled_width() * 2);
                set_height(e, e.get_scaled_height() * 2);
                set_value(e, kEffectsAngle, 600);
                set_value(e, kEffectsResize, -300);
                set_value(e, kEffectsSubOpacity, 150);
                set_value(e, kEffectsOpacity, 110);
            }
        }
        // Not held back by the spacing; it sets a longer one instead, which mutes charge effects
        // for the next 25 ticks.
        if (value(cursor, kStackCursorRequest) == kRequestFilled) {
            set_value(cursor, kStackCursorRequest, 0);
            set_value(cursor, kStackCursorSpacing, kFilledSpacing);
            // update_slots, which places effects of this type, has already run, so the effect
            // waits out of view at x -100. The next tick puts it on the slot that has just become
            // ready.
            Sprite& e = stack_effect(frames, kEffectHiddenX, centre_y(cursor), kEffectsTypeSlot);
            e.force_frame(8);
            set_width(e, e.get_scaled_width() * 2);
            set_height(e, e.get_scaled_height() * 2);
            set_value(e, kEffectsAngle, 600);
            set_value(e, kEffectsResize, -1600);
            set_value(e, kEffectsOpacity, 110);
        }
    });
    place_effects_on(frames, kEffectsTypeCursor,
                     [](const FrameObject& c) { return is_hud_item_kind(c, kHudKindStackCursor); });
}

// Draws the charge under the first slot that is not ready. As with the cursor, the offset is added
// to the current x, which must be the base position at each call.
void update_charge_bar(Frames& frames, double owned, double active) {
    const Store p = progress(frames);
    each_of_kind(frames, kHudKindStackCharge, [&](Sprite& bar) {
        bar.set_visible(false);
        if (active < owned) {
            bar.set_visible(true);
            bar.set_position(bar.exact_x + active * kSlotSpacing, bar.exact_y);
            const float width = static_cast<float>(p.number(kStackCharge)) / 1000.0f * 30.0f;
            // During the countdown the 1000 is already taken off the charge, so the bar is held at
            // its full 30 pixels; otherwise a charge of 500 gives 15.
            set_width(bar, p.has(kReviveStackSlot) ? static_cast<float>(kBarWidth) : width);
            add_value(bar, kStackChargeBlink, sixtieths());
            bar.blend_color.set(255, 255, 255, bar.blend_color.a);
            // A blink lasts 20 ticks, 16 white and 4 grey; taking off 20 instead of setting 0
            // keeps the rhythm when a tick overshoots.
            if (value(bar, kStackChargeBlink) >= kBlinkGrey) grey(bar, 127);
            if (value(bar, kStackChargeBlink) >= kBlinkLength) add_value(bar, kStackChargeBlink, -kBlinkLength);
        }
        bring_forward(bar);
    });
}

}  // namespace stack_slots_cpp

void update_stack_slot_hud(Frames& frames) {
    using namespace stack_slots_cpp;
    const Store p = progress(frames);
    each_of_kind(frames, kHudKindStackFrame, [&](Sprite& f) { f.set_visible(p.number(kStackSlots) != 0); });
    update_slots(frames, p.number(kStackSlots), p.number(kStackActive));
    update_charge(frames);
    // Read again after update_charge, so that the cursor and the bar move on in the tick a slot
    // gets ready; the slots themselves follow in the next one.
    const double owned = p.number(kStackSlots);
    const double active = p.number(kStackActive);
    update_cursor(frames, owned, active);
    update_charge_bar(frames, owned, active);
    const bool second = value(player_controller(frames), kMotherCharacter) != 0;
    each_where(frames, is_stack_item, [&](Sprite& item) {
        set_height(item, static_cast<float>(item.get_image_height() * 2));
        if (is_hud_item_kind(item, kHudKindStackCharge)) set_height(item, static_cast<float>(kBarHeight));
        // A height of 0 hides the row for any character other than 0. The heights are set anew in
        // each update, so the row comes back by itself when the character changes back.
        if (second) set_height(item, 0);
    });
}
