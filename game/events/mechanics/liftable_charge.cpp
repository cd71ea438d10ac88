// The electric charge of liftables: a chargeable partner of a liftable body
// takes a charge from the electrified player close by, from one of the
// player's bolts, or from an electrified thrown bomb it touches. A charged partner
// flickers blue-white, leaves the invisible mark the tesla coils aim at on
// every tick, throws sparks, and discharges with a flash after five
// seconds. Only the charging of an uncharged partner flashes and sounds;
// topping a charge up is silent.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace liftable_charge_cpp {

// A partner at 1 is chargeable but empty, and one above 1 holds a charge. The liftable step calls
// in here for partners at 1 or more, so a partner at 0 takes no part in charging.
constexpr double kUncharged = 1;
// Counted down by sixtieths() rather than by 1 a call, so 300 / 60 gives the five seconds.
constexpr double kFullCharge = 300;  // ticks
constexpr double kPlayerReach = 128;
constexpr double kBoltReach = 64;
// One spark is paid for with this much of the counter that pulse_charged_liftable fills.
constexpr double kSparkCost = 4;


constexpr int kChargeSound = 83;
constexpr const char* kChargeFlash = "AnimFrame,7,Width*,0.35,Height*,0.35,#Resize,1400,#SubOpacity,600";
constexpr const char* kDischargeFlash = "AnimFrame,7,Width*,1,Height*,1,#Resize,-1400,#SubOpacity,600,Filter,16696846";
// kChargeMarkEffect, living one tick.
constexpr const char* kChargeMark = "#Life,1,#Death,1,#Type,-16813,Invisible";

constexpr int kSparkFirstFrame = 68;
constexpr double kSparkSubOpacity = 800;
constexpr double kSparkOpacity = 120;

double centre_x(const Sprite& p) { return p.x; }
// The sprite's y is its lower edge, so the middle lies half the drawn height above it: y 200 and
// height 40 give 180.
double centre_y(const Sprite& p) { return p.y - p.get_scaled_height() * 0.5; }

// The test is strict, because a partner resting at exactly 1 is empty.
bool charged(const FrameObject& p) { return value(p, kObject162LiftCharge) > kUncharged; }
void charge(Sprite& p) { set_value(p, kObject162LiftCharge, kFullCharge); }

bool player_electrified(Frames& frames) {
    return value(first_sprite(frames, kOverlay141List), kOverlayCharge) >= kChargeFull;
}

// The flash and sound of a new charge, through the thunks of the caller's
// lists, at the first selected partner that is not charged yet.
using SpawnThunk = void (*)(Frames&, double, double, double, const std::string&);
using SoundThunk = void (*)(Frames&, double, double, double, double);

// Several uncharged partners share one flash and one sound, both placed at the first of them. The
// narrowing ends with this function, so the caller still has its full selection to charge.
void flash_first_uncharged(Frames& frames, SpawnThunk spawn_flash, SoundThunk play_sound) {
    narrow(frames, kObject162List, [](const FrameObject& p) { return !charged(p); }, [&] {
        const Sprite& p = first_partner(frames);
        spawn_flash(frames, layer_index_of(p), centre_x(p), centre_y(p), kChargeFlash);
        play_sound(frames, kChargeSound, 1.2, p.x, -3);
    });
}

// The flash has to come before the charging: once the partners are at 300, the uncharged filter
// would find none. Partners that already hold a charge are set back to 300 too.
void charge_liftable_from_player(Frames& frames) {
    flash_first_uncharged(frames, call_spawn_effects_n_all_npc_object162, call_play_sound_all_npc_object162);
    each_selected(partners(frames), charge);
}

// Same steps as charge_liftable_from_player, but with the thunks for a caller that has narrowed
// the effects list as well.
void charge_liftable_from_effect(Frames& frames) {
    flash_first_uncharged(frames, call_spawn_effects_n_all_npc_effects_object162,
                          call_play_sound_all_npc_effects_object162);
    each_selected(partners(frames), charge);
}

void charge_by_player(Frames& frames) {
    const double px = player_x(frames);
    const double py = player_centre_y(frames);
    narrow(
        frames, kObject162List,
        [&](const Sprite& p) { return std::hypot(centre_x(p) - px, centre_y(p) - py) <= kPlayerReach; },
        [&] {
            // The partners in reach are already selected here, so the charge goes to those within
            // 128 pixels of the player's centre and not to the body's other partners.
            if (player_electrified(frames)) {
                charge_liftable_from_player(frames);
            }
        });
}

// Each partner is paired with the bolt at its own place in the selections.
void charge_by_bolt(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsType, kElectricBurstEffect), [&] {
        SelectedCursor bolts(frames.list(kEffectsList));
        int n = 0;
        narrow(
            frames, kObject162List,
            [&](const Sprite& p) {
                // The test has a side effect: n moves on with each partner tested, so it depends
                // on running once per partner in selection order. The second partner is measured
                // against the second bolt even if the first bolt is nearer.
                const FrameObject& bolt = *bolts.nth(n++);
                return std::hypot(centre_x(p) - bolt.x, centre_y(p) - bolt.y) <= kBoltReach;
            },
            [&] { charge_liftable_from_effect(frames); });
    });
}

// Expects the NPC selection to hold what touches this partner, and narrows it further to thrown
// bombs. The electric state is not on the bomb itself but on the sprite in kChargeList that names
// the bomb as its owner.
void charge_liftable_from_enemy(Frames& frames, Sprite& partner) {
    ObjectList& npcs = frames.list(kNpcList);
    keep_value(npcs, kNpcType, kThrownExplosive);
    keep_value(npcs, kNpcVariable, kExplosiveBomb);
    // One bomb is picked from those touching, and its sprite alone decides this tick. With no bomb
    // left in the selection the pick is null and the partner stays as it is.
    const FrameObject* zapper = pick_random_instance(npcs);
    if (zapper == nullptr) {
        return;
    }
    const double id = value(*zapper, kNpcId);
    narrow(
        frames, kChargeList,
        [id](const FrameObject& c) { return value(c, kBombSpriteOwner) == id && value(c, kBombSpriteElectric) == 1; },
        [&] {
            // Here the partner is handled singly, so each newly charged one gets its own flash,
            // unlike the shared flash of the player and bolt paths.
            if (!charged(partner)) {
                call_spawn_effects_n_all_object100_npc_object162(frames, layer_index_of(partner), centre_x(partner),
                                                                 centre_y(partner), kChargeFlash);
                call_play_sound_all_object100_npc_object162(frames, kChargeSound, 1.2, partner.x, -3);
            }
            charge(partner);
        });
}

void charge_by_enemies(Frames& frames) {
    each_selected(partners(frames), [&](Sprite& partner) {
        select_where(
            frames, kNpcList, [&](const FrameObject& npc) { return partner.overlaps(npc); },
            [&] { charge_liftable_from_enemy(frames, partner); });
    });
}

void discharge_liftable(Frames& frames) {
    narrow(
        frames, kObject162List, [](const FrameObject& p) { return value(p, kObject162LiftCharge) < 1; },
        [&] {
            // Back to 1 and not to 0, which would drop the partner from the chargeable ones for
            // good.
            each_selected(partners(frames), [](Sprite& p) { set_value(p, kObject162LiftCharge, kUncharged); });
            const Sprite& p = first_partner(frames);
            call_spawn_effects_n_all_npc_object162(frames, layer_index_of(p), centre_x(p), centre_y(p),
                                                   kDischargeFlash);
            call_play_sound_all_npc_object162(frames, kChargeSound, 2.3, p.x, -5);
        });
}

// Works on charged partners alone, so those resting at 1 are neither lowered nor discharged again.
void count_down(Frames& frames) {
    narrow(frames, kObject162List, charged, [&] {
        each_selected(partners(frames), [](Sprite& p) { add_value(p, kObject162LiftCharge, -sixtieths()); });
        discharge_liftable(frames);
    });
}

void pulse_charged_liftable(Frames& frames, Sprite& partner) {
    set_global(frames, kGlobalCounter, random(128));
    // The random 0 to 127 is raised to 128 to 255 and used for red and green while blue stays at
    // 255: 0 gives a clear blue, 127 gives white.
    const auto b = static_cast<std::uint8_t>((double_to_int(global(frames, kGlobalCounter)) + 128) % 256);
    tint_with(partner, Color{b, b, 255, 255});
    add_value(partner, kObject162LiftSparks, sixtieths());
    call_spawn_effects_all_npc_object162(frames, kCollisionsLayerName, centre_x(partner), centre_y(partner),
                                         kChargeMark);
}

void spark(Frames& frames) {
    narrow(
        frames, kObject162List, [](const FrameObject& p) { return value(p, kObject162LiftSparks) >= kSparkCost; },
        [&] {
            // Subtracting the cost keeps the remainder, so 4.5 leaves 0.5 towards the next spark.
            each_selected(partners(frames), [](Sprite& p) { add_value(p, kObject162LiftSparks, -kSparkCost); });
            const Sprite& p = first_partner(frames);
            const int r1 = random(double_to_int(p.get_scaled_height()));
            const int r2 = random(double_to_int(p.get_scaled_width()));
            // A random point on the partner: r2 counts from its left edge and r1 upwards from its
            // foot. With width 40 the x offset runs from -20 to 19.
            Sprite& s = spawn_at(frames, create_Effects, p.x - p.get_scaled_width() * 0.5 + r2, p.y - r1, kLayerFront);
            // One of the three frames 68 to 70, turned by a random quarter turn.
            s.force_frame(kSparkFirstFrame + random(3));
            s.set_angle(static_cast<float>(random(4) * 90));
            set_value(s, kEffectsSubOpacity, kSparkSubOpacity);
            set_value(s, kEffectsOpacity, kSparkOpacity);
        });
}

}  // namespace liftable_charge_cpp

// The body's chargeable partners are selected. Each step starts again from
// that selection.
void update_liftable_charge(Frames& frames, Sprite&) {
    using namespace liftable_charge_cpp;
    charge_by_player(frames);
    charge_by_bolt(frames);
    charge_by_enemies(frames);
    // Counting down before the pulse means a partner that discharges on this tick is no longer
    // tinted or marked.
    count_down(frames);
    narrow_each(frames, kObject162List, charged, [&](Sprite& p) { pulse_charged_liftable(frames, p); });
    // Comes after the pulse, which adds this tick's share to the spark counter.
    spark(frames);
}
