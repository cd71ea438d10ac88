// The launcher's two meters: the heat that overheats it until it has
// cooled back to 0, and the electric charge that, once full, electrifies
// the player for a while and ends in a discharge; and the two HUD gauges
// that fade in and out with them.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/launcher_shots.h"
#include "runtime/text.h"

namespace electric_charge_cpp {

// Advances both meters once per call of update_electric_charge, the entry point at the end, and
// then the gauges that show them. The meters are values of the launcher. On the HUD, a driver item
// holds a fade level from 0 to about 100, and the gauge items of the matching kind take their
// opacity from it. That level travels through global 7, so each fade has to be followed by its
// gauges before the next one runs. kGlobalCounter at 1 hides both gauges for the tick.
constexpr double kRouletteNoCooling = 8;  // "roulette_type" that holds the heat
constexpr double kDischargeAt = 1400;
constexpr double kMinDecay = 120;          // a partial charge drains at least this fast
// Far above kDischargeAt, so update_full_electric_charge sees the limit passed on the same tick.
constexpr double kCharacterChange = 10000;  // a charge that discharges at once
constexpr double kStateDying = -1;          // "move1"
constexpr double kChargePerSecond = 60;
constexpr double kChargeItem = 9;
constexpr double kChargeSavedPerItem = 17.5;
// A full fade in takes 100 / 1500, about 0.07 seconds, and a fade out twice as long.
constexpr double kFadeIn = 1500;   // percent per second
constexpr double kFadeOut = 750;
constexpr double kFull = 100;
constexpr double kChargeStartTicks = 30;

const Color kOverheatedColour{255, 0, 0, 255};
const Color kCooledColour{254, 235, 14, 255};

// Drivers, gauges and arrows share one list and are told apart by their kind, so a loop over the
// list without this test would also change the others.
template <typename Fn>
void each_hud_item(Frames& frames, double kind, Fn&& fn) {
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kind) fn(item);
    });
}

void colour_heat_gauges(Frames& frames, const Color& c) {
    each_hud_item(frames, kHudKindHeatGauge, [&](Sprite& gauge) { tint_with(gauge, c); });
}

void mark_heat_gauge_overheated(Frames& frames) { colour_heat_gauges(frames, kOverheatedColour); }

// Raises global 43, which the caller clears first. While it is raised the whole cooling step is
// skipped, including the one at heat 0 that ends the overheating.
void check_roulette_heat_lock(Frames& frames) {
    if (progress(frames).has(kRouletteMode) && progress(frames).number(kRouletteType) == kRouletteNoCooling) {
        set_global(frames, kGlobalScratch43, 1);
    }
}

// Every tick at heat 0: the gauge yellow again, and a launcher cooled
// from overheating drops a charge made while it was hot.
void finish_heat_cooldown(Frames& frames) {
    Sprite& launcher = launcher_of(frames);
    Sprite& input = input_helper(frames);
    colour_heat_gauges(frames, kCooledColour);
    // A launcher that was not overheated keeps its charge: the rest is for the moment the
    // overheating ends.
    if (value(launcher, kOverlayOverheated) != 1) return;
    // A hold of 30 ticks or more is marked as used up and its timers go back to 0, so it cannot be
    // released as a charged shot; a shorter hold is left to go on.
    if (value(input, kInputHelperSpecialHeld) >= kChargeStartTicks) {
        set_value(input, kInputHelperSpecialHeld, kConsumedPress);
        set_value(launcher, kOverlayChargeTimer, 0);
        set_value(input, kInputHelperConfirmHold, 0);
    }
    set_value(launcher, kOverlayOverheated, 0);
}

bool gauges_hidden(Frames& frames) {
    const Sprite& player = player_controller(frames);
    return value(player, kMotherInvincible) > 0 || value(player, kMotherMove1) == kStateDying ||
           player_in_cutscene(frames);
}

// The drivers of one gauge fade toward shown or hidden; global 7 is left
// holding the first driver's level.
void fade_drivers(Frames& frames, double kind) {
    each_hud_item(frames, kind, [](Sprite& driver) {
        const double level = value(driver, kGaugeDriverLevel);
        const bool show = value(driver, kGaugeDriverShow) == 1;
        // The limit is tested before the step, so the last one can carry the level past it: at 60
        // ticks a second a step in is 25, and 90 becomes 115 and then rests. The opacity is
        // written just on ticks when the level moves.
        if (show && level < kFull) {
            add_value(driver, kGaugeDriverLevel, kFadeIn * frame_delta);
        } else if (!show && level > 0) {
            add_value(driver, kGaugeDriverLevel, -kFadeOut * frame_delta);
        } else {
            return;
        }
        driver.blend_color.set_opacity_percent(static_cast<float>(value(driver, kGaugeDriverLevel)));
    });
    const Sprite* first = first_instance_where(frames, kHudItemList, [&](const Sprite& item) {
        return value(item, kHudItemKind) == kind;
    });
    if (first == nullptr) first = &first_sprite(frames, kHudItemList);
    set_global(frames, kGlobalScratch7, value(*first, kGaugeDriverLevel));
}

void fade_heat_gauge(Frames& frames) {
    const double heat = value(launcher_of(frames), kOverlayHeat);
    const bool hide = gauges_hidden(frames) || value(player_controller(frames), kMotherCharacter) != 0 ||
                      global(frames, kGlobalCounter) == 1;
    // Hiding is applied after showing and so wins. The caller has already set the driver to
    // hidden, so at heat 0 it fades out without a rule of its own.
    each_hud_item(frames, kHudKindHeatDriver, [&](Sprite& driver) {
        if (heat > 0) set_value(driver, kGaugeDriverShow, 1);
        if (hide) set_value(driver, kGaugeDriverShow, 0);
    });
    fade_drivers(frames, kHudKindHeatDriver);
}

// Must follow the fade_drivers call for the matching driver, which leaves the level in global 7;
// another fade in between would give these gauges the wrong level.
void gauges_take_level(Frames& frames, double kind) {
    const float percent = static_cast<float>(global(frames, kGlobalScratch7));
    each_hud_item(frames, kind, [&](Sprite& gauge) { gauge.blend_color.set_opacity_percent(percent); });
}

// ---------------------------------------------------------------------------
// The electrified player.

const std::string kPlayerFlash =
    "Behind,Robin,#Opacity,200,#Subopacity,600,AnimFrame,52,Width*,0.5,Height*,0.5,#Resize,400,Filter,16703649";

void spawn_charge_light(Frames& frames) {
    constexpr double kOldLight = -2;
    constexpr double kNewLight = -1;
    constexpr double kWidthScale = 2.2;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        // Lights marked -2 are removed before the new one is made; the new one carries -1, so this
        // test does not match it.
        if (value(e, kEffectsType) == kLightEffect && value(e, kEffectsMoveDir) == kOldLight) e.destroy();
    });
    const Sprite& player = player_controller(frames);
    Sprite& light =
        spawn_at(frames, create_Effects, player.exact_x, player.exact_y - player.get_scaled_height() / 2.0,
                 kLayerSubtractive);
    set_value(light, kEffectsType, kLightEffect);
    light.set_animation("Subtractive");
    light.force_frame(1);
    set_value(light, kEffectsMoveDir, kNewLight);
    set_value(light, kEffectsVariable8, 1);
    set_width(light, kWidthScale * light.get_scaled_width());
    set_value(light, kEffectsVariable6, light.get_scaled_height());
    set_value(light, kEffectsVariable, 1);
}

void set_arc_spin(Frames& frames, Sprite& arc) {
    constexpr double kStrongArc = 3;
    if (progress(frames).has(kElectrifying)) set_value(arc, kEffectsVariable, kStrongArc);
    // The angle is drawn while the value is still 0 and the value is then set to -1, so a second
    // call would not turn the same arc again.
    if (value(arc, kEffectsVariable3) == 0) {
        set_value(arc, kEffectsVariable3, -1);
        arc.set_angle(static_cast<float>(-random(360)));
    }
}

void spawn_electric_sparks(Frames& frames) {
    constexpr double kSparkEvery = 0.15;
    constexpr double kArcEvery = 0.18;
    constexpr double kArcVariable = 2;
    const Sprite& robin = player_sprite(frames);
    // The sparks need the electrifying ability as well as their timer; the arcs below come without
    // it, on a timer of their own.
    if (progress(frames).has(kElectrifying) && every(frames, LevelTimer::kElectricSparks, kSparkEvery)) {
        const double dx = -random(35) + random(71);
        const double dy = -random(97);
        const std::string frame = number_to_string(68 + random(3));
        const std::string angle = number_to_string(90 * random(4));
        call_spawn_effects_all_object220(frames, kSpritesLayerName, robin.exact_x + dx, robin.exact_y + dy,
                                         "Behind,Robin,#Opacity,200,#Subopacity,1200,AnimFrame," + frame +
                                             ",#Resize,200,Width*,0.5,Height*,0.5,Angle," + angle);
    }
    if (every(frames, LevelTimer::kElectricArcs, kArcEvery)) {
        const double dx = -24 + random(49);
        const double dy = -random(96);
        Sprite& arc = spawn_at(frames, create_Effects, robin.exact_x + dx, robin.exact_y + dy, kLayerSprites);
        set_up_speck(arc, kArcVariable);
        set_arc_spin(frames, arc);
    }
}

void start_electrified(Frames& frames) {
    constexpr double kElectrifiedShake = 7;
    const Sprite& player = player_controller(frames);
    const Sprite& view = reference_object(frames);
    call_play_sound_all_object220(frames, 83, 1.2, player.exact_x, -3);
    call_play_sound_all_object220(frames, 30, 1.9, player.exact_x, -5);
    call_spawn_effects_all_object220(frames, kSpritesLayerName, player.exact_x, player.exact_y - 48, kPlayerFlash);
    call_spawn_effects_all_object220(frames, "Text", view.exact_x, view.exact_y,
                                     "#Type,16,#Opacity,30,#Subopacity,120,AnimFrame,23,Width,1280,Height,720");
    call_spawn_randoms_all_object220(frames, kFrontLayerName, player.exact_x, player.exact_y - 48,
                                     "#Value6," + number_to_string(68 + random(3)) +
                                         ",#Value2,15,#Value1,6,#Value8,800,#Directional,-800");
    set_value(camera(frames), kScrollShake, kElectrifiedShake);
    // Moves the charge just past kChargeFull. The caller starts the effect when the charge equals
    // that value, so without this step it would start again on each tick on which the charge does
    // not rise, as in a cutscene.
    add_value(launcher_of(frames), kOverlayCharge, sixtieths());
    spawn_charge_light(frames);
}

void update_full_electric_charge(Frames& frames) {
    Sprite& launcher = launcher_of(frames);
    const Sprite& player = player_controller(frames);
    if (value(launcher, kOverlayCharge) == kChargeFull) start_electrified(frames);
    if (!player_in_cutscene(frames)) spawn_electric_sparks(frames);
    call_refresh_stack_slots_all_object220(frames, kChargeItem);
    // Read straight after the refresh call, which leaves the number of items in global 11; other
    // code uses that global too.
    const double items = global(frames, kGlobalScratch11);
    if (!player_in_cutscene(frames) && value(player, kMotherMove1) != kStateWrenchSpin) {
        // The charge keeps rising toward the discharge, and each item slows it: 60 a second with
        // none, 42.5 with one, 25 with two. A stretch of 200 thus lasts about 3.3 seconds without
        // items and 8 with two. Cutscenes and the wrench spin hold it still.
        add_value(launcher, kOverlayCharge, (kChargePerSecond - kChargeSavedPerItem * items) * frame_delta);
    }
    // The limit is the launcher's own value, which update_electric_charge sets before this runs.
    if (value(launcher, kOverlayCharge) < value(launcher, kOverlayDischarge)) return;
    set_value(launcher, kOverlayCharge, 0);
    const Sprite& robin = player_sprite(frames);
    call_spawn_effects_all_object220(frames, kSpritesLayerName, robin.exact_x, robin.exact_y - 48, kPlayerFlash);
    call_play_sound_all_object220(frames, 83, 1.4, robin.exact_x, -5);
}

// Handles a charge by its size: a partial one drains, a full one goes to
// update_full_electric_charge. The charge is read again after the character test, because that may
// have raised it.
void update_electric_gauge(Frames& frames) {
    Sprite& launcher = launcher_of(frames);
    const double charge = value(launcher, kOverlayCharge);
    const bool other_character = value(player_controller(frames), kMotherCharacter) != 0;
    const bool hide = gauges_hidden(frames) || global(frames, kGlobalCounter) == 1;
    each_hud_item(frames, kHudKindElectricDriver, [&](Sprite& driver) {
        if (charge > 0) set_value(driver, kGaugeDriverShow, 1);
        if (hide || (other_character && charge > 0)) set_value(driver, kGaugeDriverShow, 0);
    });
    // Another character discharges a charge at once.
    if (other_character && charge > 0) set_value(launcher, kOverlayCharge, kCharacterChange);
    fade_drivers(frames, kHudKindElectricDriver);
    const double p = value(launcher, kOverlayCharge);
    if (p > 0 && p < kChargeFull) {
        const double decay = value(launcher, kOverlayChargeDecay);
        // The drain speeds up as it goes on, because the rate grows by its own size each second.
        // At 60 ticks a second and a rate of 120, one tick takes 2 from the charge and raises the
        // rate to 122.
        add_value(launcher, kOverlayCharge, -decay * frame_delta);
        add_value(launcher, kOverlayChargeDecay, decay * frame_delta);
    }
    // Also gives the rate its first value: a rate of 0 would neither drain the charge nor grow.
    if (value(launcher, kOverlayChargeDecay) < kMinDecay) set_value(launcher, kOverlayChargeDecay, kMinDecay);
    if (value(launcher, kOverlayCharge) >= kChargeFull) update_full_electric_charge(frames);
}

}  // namespace electric_charge_cpp

void update_electric_charge(Frames& frames) {
    using namespace electric_charge_cpp;
    Sprite& launcher = launcher_of(frames);
    // Heat exactly at the limit does not overheat the launcher. Once past it, the heat is cut to
    // the limit, so cooling takes equally long however far it went over, and the overheated mark
    // stays until finish_heat_cooldown.
    if (value(launcher, kOverlayHeat) > kHeatLimit) {
        set_value(launcher, kOverlayHeat, kHeatLimit);
        set_value(launcher, kOverlayOverheated, 1);
        mark_heat_gauge_overheated(frames);
    }
    set_global(frames, kGlobalScratch43, 0);
    check_roulette_heat_lock(frames);
    if (global(frames, kGlobalScratch43) == 0) {
        add_value(launcher, kOverlayHeat, -value(launcher, kOverlayCoolingRate) * frame_delta);
        if (value(launcher, kOverlayHeat) <= 0) {
            set_value(launcher, kOverlayHeat, 0);
            finish_heat_cooldown(frames);
        }
    }
    // Set to 1 while an arrow on the HUD has been asked for; both gauge updates below read it as a
    // reason to hide.
    set_global(frames, kGlobalCounter, 0);
    if (first_instance_where(frames, kHudItemList, [](const Sprite& item) {
            return value(item, kHudItemKind) == kHudKindArrow && value(item, kArrowRequest) == kArrowAsked;
        }) != nullptr) {
        set_global(frames, kGlobalCounter, 1);
    }
    // Drivers start each tick as hidden and are shown again if their meter is above 0, so this has
    // to come before the fade.
    each_hud_item(frames, kHudKindHeatDriver, [](Sprite& driver) { set_value(driver, kGaugeDriverShow, 0); });
    fade_heat_gauge(frames);
    gauges_take_level(frames, kHudKindHeatGauge);
    each_hud_item(frames, kHudKindElectricDriver, [](Sprite& driver) { set_value(driver, kGaugeDriverShow, 0); });
    // Has to be set before update_electric_gauge, which may compare the charge with it on this
    // same tick.
    set_value(launcher, kOverlayDischarge, kDischargeAt);
    update_electric_gauge(frames);
    gauges_take_level(frames, kHudKindElectricGauge);
}
