// Shock bursts: the electric discharge of the electrified wrench. A burst
// hurts enemies through a large box every tick, flickers, throws sparks
// outward and crackles while its growth clock runs, then collapses with a
// flash; in a dark room it leaves a light that fades with it.
#include <cmath>
#include <string>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace shock_bursts_cpp {

using namespace level_objects;

constexpr double kCollapseAt = 50;  // the growth clock ("variable3")
constexpr double kActive = 0;       // "variable4"
constexpr double kCollapsing = 1;
// Each interval is taken off a per-burst counter by subtraction, not by zeroing it: 7.5 sixtieths
// leave 0.5 after a spark, so the average rate holds when ticks vary in length. A step runs at
// most once a tick, and any surplus waits for the next.
constexpr double kFlickerInterval = 3;  // sixtieths
constexpr double kSparkInterval = 7;
constexpr double kHaloInterval = 5;
constexpr double kLightMade = 1;  // "variable9"
constexpr int kFirstFrame = 7;
constexpr int kFlickerFrames = 15;  // a flicker shows 15 less the current frame
constexpr const char* kBurstAnimation = "Default2";

constexpr double kBoxSize = 140;
constexpr double kBoxDamage = 10;
constexpr double kBoxInvincibility = 6;

constexpr double kCrackleSeconds = 0.2;
constexpr int kCrackleSound = 83;
constexpr double kCracklePitch = 2.5;
constexpr double kCrackleVolume = -8;

constexpr int kSparkFrame = 68;  // one of three frames from here
constexpr double kSparkSpread = 25;  // pixels, times the size factor
constexpr double kSparkSpeed = 200;
constexpr int kHaloFrame = 16;
constexpr double kMarkerReach = 64;  // the shock marker's "variable", times the size factor

constexpr const char* kCollapseFlash = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,800,Width*,0.5,Height*,0.5";

// Its light for dark rooms takes the size and place of the first burst
// (global values 0, 11 and 19) and lasts as long as that burst's clock has
// left to run (global value 3).
void light_shock_burst(Frames& frames) {
    Sprite& light = new_light(frames, global(frames, kGlobalScratch11), global(frames, kGlobalScratch19), 0);
    // Global 0 holds the size factor at this point, so 0.5 halves the light. The height is stored
    // only after keep_aspect has fitted it to the new width.
    set_width(light, light.get_scaled_width() * global(frames, kGlobalCounter));
    keep_aspect(light);
    set_value(light, kEffectsVariable6, light.get_scaled_height());
    set_value(light, kEffectsVariable, 1);
    set_value(light, kEffectsVariable8, 1);
    // A fresh burst has 50 left, giving 105; a clock standing at 20 leaves 30, giving 65.
    set_value(light, kEffectsDeath, global(frames, kGlobalScratch3) * 2 + 5);
}

// Picks a width around twice the image width, up to 32 pixels either way before the size factor:
// an image 64 wide at factor 1 gets 96 to 160. Collapsing bursts are left out, since a fresh width
// would overwrite what their resize has done.
void flicker_shock_bursts(Frames& frames) {
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable4, kActive), [](Sprite& burst) {
        const int wider = random(33);
        const int narrower = random(33);
        set_width(burst, (2.0 * burst.get_image_width() + wider - narrower) * value(burst, kEffectsVariable8));
        keep_aspect(burst);
    });
}

// Its sparks, halo and crackle around (global 0, global 3), sized by
// global 7.
void spark_shock_burst(Frames& frames, Sprite& burst) {
    const double x = global(frames, kGlobalCounter);
    const double y = global(frames, kGlobalScratch3);
    const double s = global(frames, kGlobalScratch7);

    Sprite& marker = spawn_at(frames, create_Effects, std::trunc(x), std::trunc(y), kLayerSprites);
    marker.set_visible(false);
    set_value(marker, kEffectsType, kElectricFieldEffect);
    set_value(marker, kEffectsVariable, s * kMarkerReach);

    if (every(frames, LevelTimer::kShockCrackle, kCrackleSeconds)) {
        call_play_sound_all_effects(frames, kCrackleSound, kCracklePitch, burst.exact_x, kCrackleVolume);
    }

    if (value(burst, kEffectsVariable6) >= kSparkInterval) {
        add_value(burst, kEffectsVariable6, -kSparkInterval);
        // At factor 1 the spread is 25, so each axis shifts by -24 to 24 pixels, more often by
        // little than by much. Named variables also fix the order of the draws, which C++ leaves
        // open inside an argument list.
        const int n = double_to_int(s * kSparkSpread);
        const int down = random(n);
        const int up = random(n);
        const int right = random(n);
        const int left = random(n);
        Sprite& spark = spawn_at(frames, create_Effects, std::trunc(x + right - left), std::trunc(y + down - up),
                                 kLayerSprites);
        spark.force_frame(kSparkFrame + random(3));
        set_value(spark, kEffectsOpacity, 200);
        set_value(spark, kEffectsSubOpacity, 1200);
        set_value(spark, kEffectsResize, -600);
        set_value(spark, kEffectsMoveSpeed, kSparkSpeed);
        // Away from the centre: the direction toward it, turned round.
        const double dx = double_to_int(x) - double_to_int(spark.exact_x);
        // A spark 10 pixels right of the centre has dx -10 and dy 0, an angle of 180, so it leaves
        // at 0, to the right.
        const double dy = double_to_int(y) - double_to_int(spark.exact_y);
        set_value(spark, kEffectsMoveDir, degrees_atan2(dy, dx) - 180);
    }

    if (value(burst, kEffectsVariable7) >= kHaloInterval) {
        add_value(burst, kEffectsVariable7, -kHaloInterval);
        // Two effects with opposite resize signs overlap here, both scaled by the size factor: at
        // 0.5 the flash has width 0.1 and resize 1000, the halo one and a half image widths and
        // resize -500.
        call_spawn_effects_all_effects_object272(
            frames, kSpritesLayerName, x, y,
            "AnimFrame,7,#Opacity,150,#SubOpacity,1600,#Resize," + number_to_string(s * 2000) + ",Width*," +
                number_to_string(s * 0.2) + ",Height*," + number_to_string(s * 0.2) + ",Back");
        Sprite& halo = spawn_at(frames, create_Effects, std::trunc(x), std::trunc(y), kLayerSprites);
        halo.force_frame(kHaloFrame);
        set_value(halo, kEffectsResize, s * -1000);
        halo.move_to_back();
        halo.set_angle(static_cast<float>(random(360)));
        set_width(halo, halo.get_image_width() * 3 * s);
    }
}

// The test on variable4 lets the collapse start only once. The early return then stops sparks,
// halo and crackle on the very tick the clock reaches 50, and the two counters stop with them.
void grow_shock_burst(Frames& frames, Sprite& burst) {
    if (value(burst, kEffectsVariable3) >= kCollapseAt && value(burst, kEffectsVariable4) == kActive) {
        set_value(burst, kEffectsVariable4, kCollapsing);
        set_value(burst, kEffectsResize, value(burst, kEffectsVariable8) * -600);
        call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, burst.exact_x, burst.exact_y,
                                                 kCollapseFlash);
    }
    if (value(burst, kEffectsVariable4) != kActive) return;
    // spark_shock_burst reads its place and size from these globals, so they are refilled for each
    // burst. They replace values that light_shock_burst reads with other meanings, so lights must
    // be made before this runs.
    set_global(frames, kGlobalCounter, burst.exact_x);
    set_global(frames, kGlobalScratch3, burst.exact_y);
    set_global(frames, kGlobalScratch7, value(burst, kEffectsVariable8));
    add_value(burst, kEffectsVariable6, sixtieths());
    add_value(burst, kEffectsVariable7, sixtieths());
    spark_shock_burst(frames, burst);
}

// Called for each selected burst on each update, with no look at variable4, so a collapsing burst
// still hurts. The box stays 140 wide whatever the size factor.
void hurt_around(Frames& frames, const Sprite& burst) {
    Sprite& box = new_hit_box(frames, kLayerCollisions, std::trunc(burst.exact_x), std::trunc(burst.exact_y), kBoxSize);
    set_value(box, kRandomsValue2, kBoxDamage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, kBoxInvincibility);
    set_value(box, kRandomsDamageType, kDamageTypeShock);
}

}  // namespace shock_bursts_cpp

void update_shock_bursts(Frames& frames) {
    using namespace shock_bursts_cpp;
    ObjectList& bursts = frames.list(kEffectsList);
    // A size factor of 0 counts as unset and becomes 1. This has to come first, because widths,
    // reach and spread are multiplied by it.
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable8, 0),
                [](Sprite& burst) { set_value(burst, kEffectsVariable8, 1); });
    if (const FrameObject* first = bursts.first_selected()) {
        set_global(frames, kGlobalCounter, value(*first, kEffectsVariable8));
        set_global(frames, kGlobalScratch3, kCollapseAt - value(*first, kEffectsVariable3));
        set_global(frames, kGlobalScratch11, first->exact_x);
        set_global(frames, kGlobalScratch19, first->exact_y);
    }
    if (progress(frames).number(kSubtractive) > 0.0) {
        // Variable9 limits a burst to one light. A burst already running when the room turns dark
        // still gets its light then.
        narrow_each_counted(frames, kEffectsList, value_equals(kEffectsVariable9, 0), [&](Sprite& burst) {
            set_value(burst, kEffectsVariable9, kLightMade);
            light_shock_burst(frames);
        });
    }
    // While life is 0 the frame is put back to 7, ahead of the flicker, whose frame swap has to
    // start from 7 or 8.
    narrow_each(frames, kEffectsList, value_equals(kEffectsLife, 0), [](Sprite& burst) {
        burst.set_animation(kBurstAnimation);
        burst.force_frame(kFirstFrame);
    });
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) >= kFlickerInterval; }, [&] {
        each_selected(bursts, [](Sprite& burst) {
            add_value(burst, kEffectsVariable, -kFlickerInterval);
            // Frame 7 becomes 15 - 7 = 8, and 8 becomes 7 again, so two frames alternate.
            // Collapsing bursts keep this swap and the quarter turns, but not the width change.
            burst.force_frame(kFlickerFrames - burst.get_frame());
            burst.set_angle(static_cast<float>(random(4) * 90));
        });
        flicker_shock_bursts(frames);
    });
    each_selected_counted(frames, bursts, [&](Sprite& burst) {
        hurt_around(frames, burst);
        grow_shock_burst(frames, burst);
    });
}
