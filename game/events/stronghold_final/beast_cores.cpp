// The beast's cores and body: each core pulses on its part with its hit
// body under it, opens and closes by the beast's pose, shakes red while
// hurt and bursts when its hit body's health runs out; the second form's
// body follows its part and reddens the form while hurt; the boss bar sums
// the health that is left.
#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/events/enemies/enemies.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "runtime/value.h"
#include "runtime/tick.h"

namespace beast_cores_cpp {

// The pulse clock runs through 360 degrees in about 1.7 seconds. Sizes use six times the clock, so
// a core swells 3.5 times a second.
constexpr double kPulseSpeed = 210;  // degrees a second
constexpr double kFullTurn = 360;
constexpr double kPulseSwell = 8;
constexpr double kWobbleAcross = 8;
constexpr double kWobbleDown = 4;
constexpr double kTilt = 2;
constexpr double kCore2 = 2;
constexpr double kCore3 = 3;
constexpr const char* kCore3ClosedWeaknesses = "1,1,1,1,1,1,0,1,1,1,0";
// Core 2 slides back into place at this speed, and opens in the shove pose
// from this point of its clock on.
constexpr double kSlideBackSpeed = 100;
// Compared with the pose clock in kWormAnimAdd: at 99 core 2 is still closed, at 100 it stays
// open.
constexpr double kShoveOpensAt = 100;
// Largest shake either way on both axes: a draw from 0 to 16 less 8 gives -8 to 8.
constexpr int kCoreShake = 8;
constexpr double kCoreHitPause = 25;

bool is_core(const FrameObject& o) { return value(o, kObject162Kind) == kObject162KindBeastCore; }
auto hit_bodies_of(double number) { return value_equals(kNpcVariable, number); }
bool is_core_npc_of(const FrameObject& npc, double number) {
    return value(npc, kNpcType) == kBeastCoreNpc && value(npc, kNpcVariable) == number;
}
double pose(Frames& frames) { return working(frames).number(kWormAnim); }

// Writes to whatever NPCs are selected, so callers narrow the list to one core's hit bodies first.
void set_weaknesses(Frames& frames, const char* weaknesses) {
    each_selected(frames.list(kNpcList), [weaknesses](Sprite& npc) { set_string(npc, kNpcStrWeaknesses, weaknesses); });
}
// Closing does not last: update_beast_core opens core 2's hit bodies again every tick, so this has
// to be called on each tick they are to stay closed.
void close_selected(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        set_string(npc, kNpcStrWeaknesses, "");
        set_value(npc, kNpcSeeMe, 0);
    });
}

// Core 2 shows while it slides back (its offset below 0) or in the shove
// pose, and can be hurt while it slides back or late in the shove.
void update_core_2_cover(Frames& frames, Sprite& core) {
    const Store w = working(frames);
    // Outside the shove pose the offset climbs back toward 0 at 100 a second, so a core left at
    // -150 needs 1.5 seconds, during which it stays visible and open.
    if (pose(frames) != kBeastPoseShove) {
        add_value(core, kBeastCoreSlide, kSlideBackSpeed * frame_delta);
        // Stopping at exactly 0 lets the equality test below hide and close the core. Without it
        // the offset would step past 0 and the core would drift on.
        if (value(core, kBeastCoreSlide) > 0) set_value(core, kBeastCoreSlide, 0);
        if (value(core, kBeastCoreSlide) == 0) {
            core.set_visible(false);
            close_selected(frames);
        }
    }
    // The early shove closes only the hit bodies; the core itself stays visible. The offset is
    // left alone during the whole pose.
    if (pose(frames) == kBeastPoseShove && w.number(kWormAnimAdd) < kShoveOpensAt) close_selected(frames);
}

// Expects the core's own hit bodies to be selected and already placed, so the shake moves the
// picture and not what can be hit. One hurt body is enough to shake the core.
void shake_hurt_core(Frames& frames, Sprite& core) {
    ObjectList& npcs = frames.list(kNpcList);
    bool hurt = false;
    each_selected(npcs, [&hurt](Sprite& npc) { hurt = hurt || in_hurt_window(npc); });
    if (hurt) {
        const int dy = random(2 * kCoreShake + 1);
        const int dx = random(2 * kCoreShake + 1);
        // The shake does not add up over ticks, because place_on_host sets the position afresh
        // from the host part before this runs.
        core.set_position(core.get_x() - kCoreShake + dx, core.get_y() - kCoreShake + dy);
        tint_with(core, kHurtRed);
    }
    // During the intro the hit bodies are parked at the origin, away from the core. This must
    // follow their placing in update_beast_core, which would otherwise put them back.
    if (working(frames).number(kMeBehave1) == kBeastIntro) {
        each_selected(npcs, [](Sprite& npc) { npc.set_position(0, 0); });
    }
}

// Twenty drops of goop flung either way in turn, as far as global value 0
// says.
void spray_core_goop(Frames& frames, const Sprite& core) {
    constexpr Color kGoopPink{255, 85, 251, 255};
    for (int i = 0; i < 20; ++i) {
        // The sign flips before each drop, so ten go each way, and after twenty flips the global
        // has its first sign again. Its size scales the throw: with 2, a draw of 50 to 149 becomes
        // 100 to 298.
        set_global(frames, kGlobalCounter, -global(frames, kGlobalCounter));
        const double side = global(frames, kGlobalCounter);
        Sprite& goop = fling_beast_goop(
            frames, core.get_x(), core.get_y(), kLayerFront, -1200, 800, [side] { return (50 + random(100)) * side; },
            [] { return -300.0 - random(750); });
        tint_with(goop, kGoopPink);
        set_height(goop, goop.get_scaled_height() * 1.5);
        set_width(goop, goop.get_scaled_width() * 1.5);
    }
}

void destroy_beast_core(Frames& frames, Sprite& core) {
    const double number = value(core, kBeastCoreNumber);
    working(frames).table().insert_double("me-deadcore" + number_to_string(number), 0);
    // The core's position is still read below for the sounds, the explosion and the goop, so this
    // relies on destroy() leaving the sprite readable for the rest of the call.
    core.destroy();
    set_global(frames, kGlobalHitPause, kCoreHitPause);
    const Sprite& view = reference_object(frames);
    call_play_sound_all_npc_object162(frames, 112, 0.6, core.get_x(), -1);
    call_play_sound_all_npc_object162(frames, 112, 0.9, core.get_x(), -1);
    call_play_sound_all_npc_object162(frames, 78, 0.8, 0, -5);
    call_play_sound_all_npc_object162(frames, 116, 1.2, view.get_x() + 0.6 * view_width(frames), -1);
    call_spawn_effects_all_npc_object162(frames, kBackLayerName, view.get_x(), view.get_y(),
                                         "AnimFrame,23,Width,1280,Height,720,Opacity,40,#Death,2,#Type,16");
    call_spawn_randoms_all_npc_object162(frames, kFrontLayerName, core.get_x(), core.get_y(),
                                         "#Value2,14,#Value1,16,#Value4,16,!String,Explosion 2,#Value8,800,#Value9,3600");
    spray_core_goop(frames, core);
}

// The core on its host part, at its distance and angle, wobbling with its
// pulse; in front of the part from the first time it finds it.
void place_on_host(Frames& frames, Sprite& core) {
    const double pulse = value(core, kBeastCorePulse);
    Sprite* host = first_instance_where(frames, kPartList, value_equals(kRigPartNumber, value(core, kBeastCoreHost)));
    // With no host part the core keeps its last position and angle, and the move to the front
    // waits for a later tick.
    if (host == nullptr) return;
    const double pa = host->get_angle();
    const double reach = value(core, kBeastCoreDistance);
    // Adding the part's angle makes the core turn with it: a part at 30 degrees and a core angle
    // of 60 give 90, which puts a core at distance 100 straight below the part's position.
    const double at = pa + value(core, kBeastCoreAngle);
    // The wobble is an ellipse, 8 across and 4 down, run through once per pulse turn. The slide
    // offset shifts the core along x only, whatever the part's angle.
    core.set_position(host->get_x() + reach * cos_degrees(at) + kWobbleAcross * cos_degrees(pa + pulse) +
                          value(core, kBeastCoreSlide),
                      host->get_y() + reach * sin_degrees(at) + kWobbleDown * sin_degrees(pa + pulse));
    core.set_angle(static_cast<float>(pa + kTilt * sin_degrees(4 * pulse)));
    if (value(core, kBeastCoreInFront) == 0) {
        core.move_front(*host);
        set_value(core, kBeastCoreInFront, 1);
    }
}

void update_beast_core(Frames& frames, Sprite& core) {
    // One subtraction is enough while a tick adds less than a full turn. The clock is used only in
    // whole multiples (1, 4 and 6), so the wrap causes no jump in size, tilt or wobble.
    if (value(core, kBeastCorePulse) >= kFullTurn) add_value(core, kBeastCorePulse, -kFullTurn);
    const double pulse = value(core, kBeastCorePulse);
    set_width(core, 2.0 * core.get_image_width() + kPulseSwell * sin_degrees(6 * pulse));
    // Six times 90 is 540 degrees, half a turn out of step with the width, so the core squashes
    // and stretches: at pulse 15 the width is 8 over and the height 8 under twice the image.
    set_height(core, 2.0 * core.get_image_height() + kPulseSwell * sin_degrees(6 * (pulse - 90)));
    // Comes before the hit bodies are placed and the shake is added, as both start from the
    // position set here.
    place_on_host(frames, core);
    const double number = value(core, kBeastCoreNumber);
    if (number == kCore3) {
        narrow(frames, kNpcList, hit_bodies_of(kCore3), [&] {
            // Closed first on every tick, then opened again if the hand slam is on, so leaving
            // that pose needs no step of its own.
            set_weaknesses(frames, kCore3ClosedWeaknesses);
            if (pose(frames) == kBeastPoseHandSlam) set_weaknesses(frames, kWeaknessesOpen);
        });
    }
    if (number == kCore2) {
        narrow(frames, kNpcList, hit_bodies_of(kCore2), [&] {
            // Shown and opened first, then update_core_2_cover takes back what the pose does not
            // allow. In the other order the core would never be hidden or closed.
            core.set_visible(true);
            each_selected(frames.list(kNpcList), [](Sprite& npc) {
                set_string(npc, kNpcStrWeaknesses, kWeaknessesOpen);
                set_value(npc, kNpcSeeMe, 1);
            });
            update_core_2_cover(frames, core);
        });
    }
    narrow(frames, kNpcList, [number](const FrameObject& npc) { return is_core_npc_of(npc, number); }, [&] {
        each_selected(frames.list(kNpcList), [&core](Sprite& npc) {
            npc.set_position(core.get_x(), core.get_y() + enemy_half_height(npc));
        });
        shake_hurt_core(frames, core);
    });
    const auto beaten = [number](const FrameObject& npc) {
        return value(npc, kNpcVariable) == number && value(npc, kNpcHealth) <= 0;
    };
    // Kept last, since the steps above still move and tint the core.
    narrow(frames, kNpcList, beaten, [&] { destroy_beast_core(frames, core); });
}

void pulse_beast_core(Frames& frames, Sprite& core) {
    add_value(core, kBeastCorePulse, kPulseSpeed * frame_delta);
    // White goes on before the update so that the red of shake_hurt_core lasts only as long as the
    // hurt window.
    tint_with(core, Color::white());
    each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, Color::white()); });
    update_beast_core(frames, core);
}

// ---------------------------------------------------------------------------
// The second form's body.

bool second_form_part(const FrameObject& part, bool carrier) {
    // With carrier true this picks only the part that carries the body; with false, the form's
    // other parts. The carrier places the body and is left out of the red tint.
    return value(part, kRigInPlay) == kBeastSecondForm &&
           (value(part, kRigPartNumber) == kBeastSecondBodyCarrier) == carrier;
}

void update_beast_body(Frames& frames) {
    ObjectList& bodies = frames.list(kNpcList);
    narrow(frames, kNpcList, [](const FrameObject& npc) { return value(npc, kNpcHealth) <= 0; }, [&] {
        const Store w = working(frames);
        w.insert(kMeDeadAll, 0);
        w.insert(kRainy, 0);
        call_update_music_all_npc(frames, 0, 1, 2, 0);
    });
    narrow(frames, kPartList, [](const FrameObject& p) { return second_form_part(p, true); }, [&] {
        each_selected_pair(bodies, frames.list(kPartList), [](Sprite& body, Sprite& carrier) {
            body.set_position(carrier.get_x(), carrier.get_y() + enemy_half_height(body));
        });
    });
    narrow(frames, kPartList, [](const FrameObject& p) { return second_form_part(p, false); }, [&] {
        ObjectList& parts = frames.list(kPartList);
        // White first, so the parts lose their red on the first tick no body is hurt.
        each_selected(parts, [](Sprite& part) { tint_with(part, Color::white()); });
        bool hurt = false;
        each_selected(bodies, [&hurt](Sprite& body) { hurt = hurt || in_hurt_window(body); });
        if (hurt) each_selected(parts, [](Sprite& part) { tint_with(part, kHurtRed); });
    });
}

// ---------------------------------------------------------------------------
// The boss bar: global value 0 the health left, global value 3 the most.

void add_to_bar(Frames& frames, const FrameObject& npc) {
    // Both amounts are added to what the globals already hold. Health counts from 0 to the most:
    // 120 of 100 adds 100, and -5 adds 0. A negative most is raised to 0 for the upper bound, as
    // std::clamp needs bounds in order.
    const double most = value(npc, kNpcMaxHealth);
    add_global(frames, kGlobalScratch3, most);
    add_global(frames, kGlobalCounter, std::clamp(value(npc, kNpcHealth), 0.0, std::max(most, 0.0)));
}

}  // namespace beast_cores_cpp

void update_beast_cores_and_body(Frames& frames) {
    using namespace beast_cores_cpp;
    // Cores go before the body: each core turns all the parts white, which would wipe out the red
    // that update_beast_body gives them.
    each_instance_where(frames, kObject162List, is_core, [&frames](Sprite& core) { pulse_beast_core(frames, core); });
    narrow(frames, kNpcList, value_equals(kNpcType, kBeastSecondBody), [&] { update_beast_body(frames); });
}

void update_beast_health_bar(Frames& frames) {
    using namespace beast_cores_cpp;
    const Store w = working(frames);
    ObjectList& items = frames.list(kHudItemList);
    each_selected(items, [](Sprite& item) { set_value(item, kBossBarHealth, 0); });
    // Before the reassembly the bar adds up all the core hit bodies in the list; from then on it
    // follows the first second form body, and adds nothing if there is none.
    if (w.number(kMeBehave1) < kBeastReassembly) {
        each_instance_where(frames, kNpcList, value_equals(kNpcType, kBeastCoreNpc),
                            [&frames](Sprite& core) { add_to_bar(frames, core); });
    } else {
        const Sprite* body = first_instance_where(frames, kNpcList, value_equals(kNpcType, kBeastSecondBody));
        if (body != nullptr) add_to_bar(frames, *body);
    }
    // Stored before the last step, which reads the bar's maximum back from this key.
    w.insert(kBossMax, global(frames, kGlobalScratch3));
    each_selected(items, [&frames](Sprite& item) { set_value(item, kBossBarHealth, global(frames, kGlobalCounter)); });
    each_selected(items, [&w](Sprite& item) { set_value(item, kBossBarMaxHealth, w.number(kBossMax)); });
}
