// Tesla coils: fixed emitters that throw a bolt at electricity within their
// range (the electrified player, an electric burst, arc or pulse) and power
// their channel while they fire. An idle coil glows in slow pulses, a firing
// one flickers; once the elecvator it drives is fixed at its end for good,
// the coil is grey and inert. Each tick every mechanic that is not firing
// first takes away the channel key named by its value 3.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace tesla_cpp {

constexpr double kCoilSetUp = 3;
constexpr double kDefaultRange = 384;
constexpr int kBoltFrame = 24;

// Targets (kObject162CoilTarget).
constexpr double kNoTarget = 0;
constexpr double kPlayerTarget = 1;
constexpr double kBurstTarget = 2;
constexpr double kPulseTarget = 3;

constexpr const char* kGlowPulse = "AnimFrame,7,Width*,0.35,Height*,0.35,#Resize,75,#SubOpacity,50,#Opacity,20,Opacity,20";
constexpr const char* kFlickerPulse = "AnimFrame,7,Width*,0.25,Height*,0.25,#Resize,1600,#SubOpacity,1600";
constexpr const char* kEndFlash = "AnimFrame,7,Width*,1,Height*,1,#Resize,-1400,#SubOpacity,600,Filter,16696846";

constexpr int kSparkFirstFrame = 68;
constexpr double kSparkSoundSeconds = 0.2;
constexpr double kSparkChannel = 47;

// Channel 2 gives "tesla_2". fire inserts this key and release_tesla_keys removes it, so both must
// build it the same way.
std::string channel_key(const FrameObject& o) { return "tesla_" + number_to_string(value(o, kObject162TeslaChannel)); }

bool done(Frames& frames, const FrameObject& coil) {
    return frames.progress().has_key(number_to_string(value(coil, kObject162CoilElecvator)) + "+elecvator");
}

struct Tip {
    int x;
    int y;
};
Tip tip_of(const Sprite& coil) { return {coil.get_image_point_x(0), coil.get_image_point_y(0)}; }

void spawn_at_tip(Frames& frames, const Sprite& coil, const char* parameters) {
    const Tip tip = tip_of(coil);
    call_spawn_effects_n_all_object162(frames, layer_index_of(coil), tip.x, tip.y, parameters);
}

// (c, c, 255): white turning blue.
void tint_blue(Sprite& coil, double c) {
    // The clamp matters when a glow gives way to a flicker: flicker can take over a pulse of 45
    // and ask for (45 - 5) * 51.2 = 2048, far more than a byte holds.
    const auto channel = static_cast<std::uint8_t>(std::clamp(double_to_int(c), 0, 255));
    tint_with(coil, Color{channel, channel, 255, 255});
}

// Gives the coil a fresh id and one hidden bolt that carries it. The same bolt is shown again for
// later shots and each_bolt finds it by that id, so the id has to be set before the bolt copies
// it.
void set_up_coil(Frames& frames, Sprite& coil) {
    set_value(coil, kObject162Setup, kCoilSetUp);
    add_global(frames, kGlobalIdCounter, 1);
    set_value(coil, kObject162Id, global(frames, kGlobalIdCounter));
    const Tip tip = tip_of(coil);
    Sprite& bolt = spawn_at(frames, create_Effects, tip.x, tip.y, kLayerCollisions);
    set_value(bolt, kEffectsType, kTeslaBoltEffect);
    set_value(bolt, kEffectsVariable, value(coil, kObject162Id));
    bolt.set_animation("Default2");
    bolt.force_frame(kBoltFrame);
    bolt.set_visible(false);
    if (value(coil, kObject162CoilRange) == 0) {
        set_value(coil, kObject162CoilRange, kDefaultRange);
    }
}

// The pulse counts sixtieths of a second. Reaching 30 spawns the glow and skips to 40, so the glow
// comes once a round. From 40 to 50 the tint climbs from 128 to white, for example 192 at 45, and
// at 50 the count starts over. With the skip a round lasts about 40 sixtieths.
void glow(Frames& frames, Sprite& coil) {
    add_value(coil, kObject162CoilPulse, sixtieths());
    if (value(coil, kObject162CoilPulse) >= 30 && value(coil, kObject162CoilPulse) < 40) {
        add_value(coil, kObject162CoilPulse, 10);
        spawn_at_tip(frames, coil, kGlowPulse);
    }
    const double pulse = value(coil, kObject162CoilPulse);
    if (pulse >= 40 && pulse < 50) {
        tint_blue(coil, (pulse - 40) * 12.8 + 128);
    }
    if (pulse >= 50) {
        add_value(coil, kObject162CoilPulse, -50);
    }
}

// Keeps two separate counts: an effect every 6 sixtieths and a tint round of 10. In the second
// half of the round the coil goes from full blue at 5 back to white at 10, for example 128 at 7.5.
void flicker(Frames& frames, Sprite& coil) {
    add_value(coil, kObject162CoilPulse, sixtieths());
    add_value(coil, kObject162CoilFlicker, sixtieths());
    if (value(coil, kObject162CoilFlicker) >= 6) {
        add_value(coil, kObject162CoilFlicker, -6);
        spawn_at_tip(frames, coil, kFlickerPulse);
    }
    const double pulse = value(coil, kObject162CoilPulse);
    if (pulse >= 5) {
        tint_blue(coil, (pulse - 5) * 51.2);
    }
    if (pulse >= 10) {
        add_value(coil, kObject162CoilPulse, -10);
    }
}

// A test that finds its target in range overrides the tests before it.
void aim_if_in_range(Sprite& coil, double kind, double x, double y) {
    const Tip tip = tip_of(coil);
    if (std::sqrt((x - tip.x) * (x - tip.x) + (y - tip.y) * (y - tip.y)) <= value(coil, kObject162CoilRange)) {
        set_value(coil, kObject162CoilTarget, kind);
        set_value(coil, kObject162CoilTargetX, x);
        set_value(coil, kObject162CoilTargetY, y);
    }
}

// A later hit replaces an earlier one, so the order of the tests is the order of priority: the
// player wins over a charge mark, and that over an electric burst and then a field. Distance does
// not rank them. For each effect type only the first instance is tested.
void search_target(Frames& frames, Sprite& coil) {
    struct EffectTarget {
        double type;
        double kind;
    };
    constexpr EffectTarget kEffectTargets[] = {
        {kElectricFieldEffect, kBurstTarget}, {kElectricBurstEffect, kBurstTarget}, {kChargeMarkEffect, kPulseTarget}};
    for (const EffectTarget& t : kEffectTargets) {
        const Sprite* e = first_instance_where(frames, kEffectsList,
                                               [&](const Sprite& s) { return value(s, kEffectsType) == t.type; });
        if (e != nullptr) aim_if_in_range(coil, t.kind, e->x, e->y);
    }
    if (value(first_sprite(frames, kOverlay141List), kOverlayCharge) >= kChargeFull) {
        const Sprite& player = player_controller(frames);
        aim_if_in_range(coil, kPlayerTarget, player.x, player.y - player.get_scaled_height() / 2);
    }
    if (value(coil, kObject162CoilTarget) >= 1) {
        // Firing holds until the coil's next update; Fired stays set until an update after a tick
        // without firing has shown the end flash.
        set_value(coil, kObject162CoilFiring, 1);
        set_value(coil, kObject162CoilFired, 1);
        working(frames).insert(kTeslaSound, 0);
    }
}

// The type is tested as well as the id because kEffectsVariable holds other numbers on other
// effects, such as the ring numbers of a spawn portal.
template <typename Fn>
void each_bolt(Frames& frames, const Sprite& coil, Fn&& fn) {
    const double id = value(coil, kObject162Id);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsVariable) == id && value(e, kEffectsType) == kTeslaBoltEffect) fn(e);
    });
}

// Stretches the bolt from tip to target, powers the channel and leaves kTeslaSpark for
// update_tesla_coil to pick up. It sets no position, so the caller must have moved the bolt to the
// tip already.
void fire(Frames& frames, Sprite& coil) {
    const Tip tip = tip_of(coil);
    const double tx = value(coil, kObject162CoilTargetX);
    const double ty = value(coil, kObject162CoilTargetY);
    set_global(frames, kGlobalCounter, 0);
    const double length = std::sqrt((tx - tip.x) * (tx - tip.x) + (ty - tip.y) * (ty - tip.y));
    const double angle = degrees_atan2(std::trunc(ty) - tip.y, std::trunc(tx) - tip.x);
    set_global(frames, kGlobalScratch19, length);
    set_global(frames, kGlobalScratch3, angle);
    working(frames).insert(kTeslaSpark, 0);
    frames.working().insert_double(channel_key(coil), 0);
    set_global(frames, kGlobalScratch7, 1);
    // Action by action over every bolt, as the draws fall.
    each_bolt(frames, coil, [](Sprite& bolt) {
        // A draw of 20 gives 0.8 * 255 = 204. The bolt stays at least about half opaque.
        const double alpha = (100.0 - random(50)) / 100.0 * 255.0;
        bolt.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
    });
    each_bolt(frames, coil, [](Sprite& bolt) { bolt.set_height(static_cast<float>(bolt.get_image_height() + random(8))); });
    each_bolt(frames, coil, [length](Sprite& bolt) { bolt.set_width(static_cast<float>(length)); });
    each_bolt(frames, coil, [angle](Sprite& bolt) { bolt.set_angle(static_cast<float>(angle)); });
    each_bolt(frames, coil, [](Sprite& bolt) { bolt.set_visible(true); });

    // One spark somewhere along the bolt.
    const double along = random(double_to_int(length));
    set_global(frames, kGlobalScratch7, along);
    const double jy = random(7);
    const double s = sin_degrees(angle);
    const double fy = random(double_to_int(along));
    const double jx = random(7);
    const double c = cos_degrees(angle);
    const double fx = random(double_to_int(along));
    Sprite& spark = spawn_at(frames, create_Effects, std::trunc(tip.x + jx - 3 + fx * c),
                             std::trunc(tip.y + jy - 3 + fy * s), kLayerFront);
    spark.force_frame(random(3) + kSparkFirstFrame);
    spark.set_angle(static_cast<float>(angle + 90));
    set_value(spark, kEffectsDeath, 1);
    set_value(spark, kEffectsLife, 1);
}

// One shared timer limits the sound to once in 0.2 s, however many coils fire. The effect at the
// target is made for the player only.
void spark(Frames& frames, const Sprite& coil) {
    if (every(frames, LevelTimer::kTeslaSparkSound, kSparkSoundSeconds)) {
        call_play_sound_on_channel_all_object162(frames, 65, 2.5, 0, -18, kSparkChannel);
    }
    if (value(coil, kObject162CoilTarget) != kPlayerTarget) {
        return;
    }
    const double o = 50 + random(51);
    // A draw of 15 gives 0.25; the factor runs from 0.4 down to 0.21.
    const double h = 0.4 - static_cast<double>(static_cast<float>(random(20)) / 100.0f);
    const double w = 0.4 - static_cast<double>(static_cast<float>(random(20)) / 100.0f);
    const std::string parameters = "AnimFrame,12,#Variable,1,Width*," + number_to_string(w) + ",Height*," +
                                   number_to_string(h) + ",Opacity," + int_to_string(double_to_int(o)) +
                                   ",#Life,1,#Death,1";
    call_spawn_effects_all_object162(frames, kCollisionsLayerName, value(coil, kObject162CoilTargetX),
                                     value(coil, kObject162CoilTargetY), parameters);
}

}  // namespace tesla_cpp

// A coil that fired still has Firing set from its last update, because the flag is cleared only in
// update_tesla_coil. Its channel key therefore survives this call.
void release_tesla_keys(Frames& frames, Sprite& mechanic) {
    if (value(mechanic, kObject162CoilFiring) == 0) {
        frames.working().remove(tesla_cpp::channel_key(mechanic));
    }
}

// Until Firing is cleared, the flag tells what happened last tick and picks the look; after that
// it is worked out anew. The flicker therefore starts one tick after the first bolt.
void update_tesla_coil(Frames& frames, Sprite& coil) {
    using namespace tesla_cpp;
    // Starts from white because glow and flicker tint during only part of their rounds, and the
    // old colour would otherwise remain.
    tint_with(coil, Color::white());
    if (value(coil, kObject162Setup) == kSetupDone) {
        set_up_coil(frames, coil);
    }
    if (done(frames, coil)) {
        tint_with(coil, Color{127, 127, 127, 255});
    }
    if (value(coil, kObject162CoilFiring) == 0 && !done(frames, coil)) {
        glow(frames, coil);
    }
    if (value(coil, kObject162CoilFiring) == 1 && !done(frames, coil)) {
        flicker(frames, coil);
    }
    if (value(coil, kObject162CoilFiring) == 0) {
        if (value(coil, kObject162CoilFired) == 1) {
            set_value(coil, kObject162CoilFired, 0);
            spawn_at_tip(frames, coil, kEndFlash);
        }
        working(frames).remove(kTeslaSound);
    }
    set_value(coil, kObject162CoilFiring, 0);
    set_value(coil, kObject162CoilTarget, kNoTarget);
    if (!done(frames, coil)) {
        search_target(frames, coil);
    }
    const Tip tip = tip_of(coil);
    // Hides the bolt and returns it to the tip; fire shows it again. Without a target it is thus
    // gone on that same tick.
    each_bolt(frames, coil, [tip](Sprite& bolt) {
        bolt.set_visible(false);
        bolt.set_position(tip.x, tip.y);
    });
    if (!done(frames, coil) && value(coil, kObject162CoilFiring) == 1) {
        fire(frames, coil);
    }
    // Removing the key on pickup makes one shot lead to one call of spark.
    if (working(frames).has(kTeslaSpark)) {
        working(frames).remove(kTeslaSpark);
        spark(frames, coil);
    }
}
