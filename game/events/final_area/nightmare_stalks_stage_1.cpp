// The nightmare stalks' first stage: five grey bands scroll behind the
// scene, two frames land, two sprites swing into view, fog and grey leaves
// blow across, and a stalk grows with a swinging nut at its foot. The
// player's wrench strikes on the nut drive the stalk; full, it takes the
// nut and the player's control.
#include "game/definitions/creators.h"
#include "game/definitions/values/object199.h"
#include "game/definitions/values/object221.h"
#include "game/events/final_area/nightmare_stalks.h"
#include "game/events/mechanics/mechanics.h"

namespace nightmare_stalks_stage_1_cpp {

constexpr int kBands = 5;
constexpr double kBandStep = 80;      // pixels between bands, band 1 lowest
constexpr double kBandTop = 320;      // band 0 would lie this far below the dream view's top
constexpr double kBandSpeedStep = 120;  // pixels per second, per band
constexpr double kBandGreyStep = 42;
// Taller than the 80 pixel step, so neighbouring bands overlap by 48 pixels and leave no gap.
constexpr int kBandHeight = 128;
constexpr float kBandPatternScale = 2;
constexpr float kBandOffsetY = 32;
// Taking this off the offset shows no jump as long as the pattern, as drawn, repeats every 512
// pixels.
constexpr double kPatternWrap = 512;
constexpr double kFadeFrom = 20;
constexpr double kFadeUntil = 45;

constexpr double kSpritesFrom = 25;
constexpr double kSprite9Until = 35;
constexpr double kStalkFrom = 150;
constexpr double kStalkClock = 160;
constexpr double kStalkY = 1332;
constexpr double kNutY = 1344;
// The same id stands at the start of kNutStrike; the two must change together or strikes on the
// nut go unnoticed.
constexpr double kNutId = -557;
constexpr double kHostFrom = 200;
constexpr double kHostClock = 210;
constexpr double kHostX = 896;

constexpr double kWeatherAfter = 40;
constexpr int kFogFrame = 107;
constexpr double kFogScale = 1.3;

constexpr double kNutSwingSpeed = 100;  // degrees per second
constexpr double kNutReach = 256;
constexpr double kNutSparkEvery = 0.07;
constexpr const char* kNutSpark = "Animation,Default3,AnimFrame,25,#Angle,400,#Resize,-40";
constexpr const char* kNutStrike = "-557,roadblock";
constexpr double kStrikeTicks = 10;
// If the strike counter gains 60 per second, one strike counts for 10/60 of a second and adds
// about 0.037, so some 28 strikes fill the stalk when the sinking between them is left aside.
constexpr double kStrikeFill = 0.22;  // per second while a strike counts
constexpr double kSinkRate = 0.025;   // per second without one

// Band n (from 1): its place, speed and grey.
void add_stage_1_band(Frames& frames) {
    // The global counter is the band number. start_nightmare_stage sets it to 0, so the five calls
    // get 1 to 5.
    add_global(frames, kGlobalCounter, 1);
    const double n = global(frames, kGlobalCounter);
    // Band 1 lies at view height + 240, moves at 120 and has grey 213; band 5 lies at view height
    // - 80, moves at 600 and has grey 45. Higher bands are thus faster and darker.
    PatternBackdrop& band =
        spawn_at(frames, create_object_199, 0, kBandTop - kBandStep * n + view_height(frames), kLayerFar);
    set_value(band, kObject199Speed, kBandSpeedStep * n);
    // Unseen until scroll_stage_1_bands fades the bands in from clock 20.
    band.blend_color.a = 0;
    band.set_pattern_scale(kBandPatternScale, kBandPatternScale);
    band.set_width(double_to_int(view_width(frames)));
    band.set_height(kBandHeight);
    set_global(frames, kGlobalScratch3, 255 - kBandGreyStep * n);
    // The mask keeps the low byte. Five bands stay in range, but a seventh would give 255 - 294 =
    // -39 and wrap round to a light 217.
    const auto grey = static_cast<std::uint8_t>(double_to_int(global(frames, kGlobalScratch3)) & 0xff);
    band.blend_color.set(grey, grey, grey, band.blend_color.a);
}

Sprite& add_frame_sprite(Frames& frames, double x, double y, int frame, double role) {
    Sprite& s = spawn_at(frames, create_object_202, x, y, kLayerFar);
    s.force_frame(frame);
    set_value(s, kObject202Role, role);
    return s;
}

void spawn_stage_1_fog(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kNightmareEffect1) < 0) return;
    // The counter climbs with time and a cloud is due once it reaches 0. Subtracting instead of
    // setting keeps the overshoot, so a late tick doesn't stretch the average gap.
    w.subtract(kNightmareEffect1, 10 + random(5));
    const double height = view_height(frames);
    const int y = double_to_int(height + 296 + random(128));
    Sprite& fog = spawn_at(frames, create_Effects, double_to_int(view_width(frames) + 640), y, kLayerFront);
    fog.set_animation("Default2");
    fog.force_frame(kFogFrame);
    // One factor serves both sides, so the fog keeps its proportions. In a view 720 high it
    // becomes 936 high; an image 468 high gives factor 2, and the width doubles as well.
    const double factor = event_div(height * kFogScale, fog.get_image_height());
    set_height(fog, height * kFogScale);
    set_width(fog, fog.get_image_width() * factor);
    set_value(fog, kEffectsAngle, -100 - random(500));
    set_value(fog, kEffectsMoveDir, 180);
    set_value(fog, kEffectsMoveSpeed, 2500 + random(800));
    set_value(fog, kEffectsDeath, 60);
    fog.blend_color.a = 25;
}

void spawn_stage_1_leaf(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kNightmareEffect2) < 0) return;
    w.subtract(kNightmareEffect2, 10 + random(10));
    const int height = double_to_int(view_height(frames));
    // Anywhere in the height of the dream view, which begins one view height down.
    const int y = height + random(height);
    Sprite& leaf = spawn_at(frames, create_Effects, double_to_int(view_width(frames) + 16), y, kLayerFront);
    leaf.set_animation("Grey Leaf");
    leaf.set_animation_speed(static_cast<float>(14 + random(5)));
    set_value(leaf, kEffectsMoveDir, 150 + random(21));
    set_value(leaf, kEffectsMoveSpeed, 1100 + random(800));
    // The shared counter serves as a coin toss here. The bands have already been numbered by this
    // time, so overwriting it does no harm to them.
    set_global(frames, kGlobalCounter, random(2));
    // Half the leaves fall in from the top instead.
    if (global(frames, kGlobalCounter) == 1) {
        const Sprite& view = reference_object(frames);
        leaf.set_position(view.get_x() + random(double_to_int(view_width(frames))), view.get_y() - 16);
    }
}

// Leaves come in from the right or the top and drift left, so only the left and bottom edges are
// tested, each with a margin of 16 pixels.
void remove_offscreen_leaves(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const double left = view.get_x() - 16;
    const double bottom = view.get_y() + 16 + view_height(frames);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (e.is_animation("Grey Leaf") && e.get_x() < left) e.destroy();
    });
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        // A leaf past both edges was already destroyed in the first pass; the check keeps it from
        // being destroyed twice.
        if (e.is_animation("Grey Leaf") && !is_destroyed(e) && e.get_y() > bottom) e.destroy();
    });
}

bool is_nut(const FrameObject& o) { return is_object162_kind(o, kKindPart); }

// On the nuts that no wrench hangs from.
void swing_stage_1_nut(Frames& frames) {
    const Store w = working(frames);
    // One phase drives both place and turn. At 90 the nut is 256 pixels right of the centre, at
    // 270 as far left, and a full swing takes 3.6 seconds.
    w.add(kNutPhase, kNutSwingSpeed * frame_delta);
    const double phase = w.number(kNutPhase);
    const double x = view_width(frames) * 0.5 + sin_degrees(phase) * kNutReach;
    ObjectList& nuts = frames.list(kObject162List);
    each_selected(nuts, [&](Sprite& nut) {
        nut.set_x(x);
        nut.set_angle(static_cast<float>(phase));
    });
    // Sine and angle are the same a full turn apart, so the wrap can't be seen and the phase
    // doesn't grow without limit.
    if (w.number(kNutPhase) >= 360) w.subtract(kNutPhase, 360);
    if (every(frames, LevelTimer::kNutSparks, kNutSparkEvery)) {
        // Needs at least one selected nut, since the result is dereferenced at once; call this
        // only from within a selection of nuts.
        const Sprite& first = *static_cast<Sprite*>(nuts.first_selected());
        call_spawn_effects_all_object162(frames, kBackLayerName, first.get_x(), first.get_y() - 4 + random(9), kNutSpark);
    }
}

// Full: the nut goes and the player stops.
void settle_stalk_1(Frames& frames) {
    const Store w = working(frames);
    // Sinks only while no strike counts and the stalk isn't full. A full stalk stays full.
    if (!w.has(kWrenchStalk) && w.number(kStalkFull1) < 1) w.subtract(kStalkFull1, kSinkRate * frame_delta);
    // The clamp turns any overshoot into exactly 1, which the equality test on the next line
    // depends on.
    w.set(kStalkFull1, std::clamp(w.number(kStalkFull1), 0.0, 1.0));
    if (w.number(kStalkFull1) != 1) return;
    // The freeze goes together with the removal of the nut rather than with the full stalk alone.
    select_where(frames, kObject162List, is_nut, [&] {
        each_selected(frames.list(kObject162List), [](Sprite& nut) { nut.destroy(); });
        freeze_player_for_stalks(frames);
    });
}

}  // namespace nightmare_stalks_stage_1_cpp

void build_stage_1_scenery(Frames& frames) {
    using namespace nightmare_stalks_stage_1_cpp;
    for (int n = 0; n < kBands; ++n) add_stage_1_band(frames);
    const double width = view_width(frames);
    const double height = view_height(frames);
    // Doubled in size, so drop_stage_frames has something to shrink; they begin their drop at 50
    // percent opacity.
    for (int frame : {7, 8}) {
        Sprite& s = add_frame_sprite(frames, width * 0.5, height + 628, frame, kStageFrame);
        set_width(s, s.get_image_width() * 2);
        set_height(s, s.get_image_height() * 2);
    }
    for (const auto& [x, frame] : {std::pair{1108, 11}, std::pair{960, 10}}) {
        Sprite& s = add_frame_sprite(frames, x, height + 400, frame, kSwingingSprite);
        // Random starting phases keep the two sprites from swaying in step.
        set_value(s, kObject202Phase, random(360));
        set_value(s, kObject202Opacity, 0);
    }
    Sprite& sprite9 = add_frame_sprite(frames, 970, height + 418, 9, kStageSprite9);
    // Full from the start: this sprite doesn't fade but is switched on at clock 25 by
    // update_stage_1.
    set_value(sprite9, kObject202Opacity, 100);
}

void update_stage_1(Frames& frames) {
    using namespace nightmare_stalks_stage_1_cpp;
    const Store w = working(frames);
    if (nightmare_clock(frames) >= kSpritesFrom) {
        select_where(frames, kObject202List, frame_role_is(kSwingingSprite), [&] {
            each_selected(frames.list(kObject202List), [](Sprite& s) {
                s.set_visible(true);
                // From 0 this takes 1.25 seconds to reach 100. It goes on adding after that, and
                // the clamp in update_nightmare_stage_clock holds it there.
                add_value(s, kObject202Opacity, 80 * frame_delta);
                add_value(s, kObject202Phase, 50 * frame_delta);
                s.set_angle(static_cast<float>(1.5 * sin_degrees(value(s, kObject202Phase))));
            });
            fade_in_selected_frames(frames);
        });
    }
    const double clock = nightmare_clock(frames);
    if (clock >= kSpritesFrom && clock < kSprite9Until) {
        select_each_where(frames, kObject202List, frame_role_is(kStageSprite9), [](Sprite& s) {
            s.set_visible(true);
            s.move_to_front();
        });
    }
    if (nightmare_clock(frames) >= kStalkFrom && nightmare_clock(frames) < kStalkClock) {
        // Jumping to the end of the window closes it, so the stalk and nut are made once. A tick
        // has to advance the clock by less than the window's 10 units to be sure of landing in it.
        w.set(kNightmareClock, kStalkClock);
        const double width = view_width(frames);
        call_mechanics_spark(frames, 1, width * 0.5, kStalkY);
        w.insert(kStalks, 1);
        Sprite& nut = spawn_at(frames, create_object_162, double_to_int(width * 0.5), kNutY, kLayerSprites);
        set_value(nut, kObject162LinkId, kNutId);
        nut.move_to_back();
        call_play_sound(frames, 30, 1.35, 0, -6);
        // Phase 0 puts the swing at the centre of the view, where the nut has just been placed, so
        // it starts without a jump.
        w.insert(kNutPhase, 0);
    }
    if (nightmare_clock(frames) >= kHostFrom && nightmare_clock(frames) < kHostClock) {
        w.set(kNightmareClock, kHostClock);
        Sprite& host = release_dream_host(frames, kHostX, double_to_int(view_height(frames) - 32));
        set_value(host, kNpcDirection, -1);
    }
}

void scroll_stage_1_bands(Frames& frames) {
    using namespace nightmare_stalks_stage_1_cpp;
    const double clock = nightmare_clock(frames);
    if (clock >= kFadeFrom && clock < kFadeUntil) {
        each_instance<PatternBackdrop>(frames, kObject199List, [clock](PatternBackdrop& b) {
            // The share runs from 0 at clock 20 to 1 at 45. At clock 30 it is 10/25 = 0.4, which
            // gives alpha 102.
            b.blend_color.a = fade_alpha(event_div(clock - kFadeFrom, kFadeUntil - kFadeFrom));
        });
    }
    if (clock >= kFadeUntil && clock < kStageEndRequested) {
        // The last tick of the fade may stop short of 255, at clock 44 for instance, so full alpha
        // is set outright afterwards.
        each_instance<PatternBackdrop>(frames, kObject199List, [](PatternBackdrop& b) { b.blend_color.a = 255; });
    }
    each_instance<PatternBackdrop>(frames, kObject199List, [](PatternBackdrop& b) {
        add_value(b, kObject199Offset, value(b, kObject199Speed) * frame_delta);
        b.set_pattern_offset(static_cast<float>(value(b, kObject199Offset)), kBandOffsetY);
        // Wrapped after use: an offset of 516 is drawn as it is and stored as 4 for the next tick.
        if (value(b, kObject199Offset) >= kPatternWrap) add_value(b, kObject199Offset, -kPatternWrap);
    });
}

void update_stage_1_weather(Frames& frames) {
    using namespace nightmare_stalks_stage_1_cpp;
    const Store w = working(frames);
    const auto weather_runs = [&] {
        return nightmare_clock(frames) > kWeatherAfter && nightmare_clock(frames) < kStageEndRequested;
    };
    if (weather_runs()) {
        w.add(kNightmareEffect1, sixtieths());
        spawn_stage_1_fog(frames);
    }
    if (weather_runs()) {
        w.add(kNightmareEffect2, sixtieths());
        spawn_stage_1_leaf(frames);
    }
    // Outside the weather's time window, so leaves still in flight are cleared even when no new
    // ones are being made.
    remove_offscreen_leaves(frames);
}

void update_stage_1_nut(Frames& frames) {
    using namespace nightmare_stalks_stage_1_cpp;
    const Store w = working(frames);
    select_where(frames, kObject162List, is_nut, [&] {
        ObjectList& nuts = frames.list(kObject162List);
        ObjectList& shadows = frames.list(kObject221List);
        SelectionScope shadows_kept(frames.selection_stack, shadows);
        shadows.select_all();
        // Every nut is set upright first and only those with a free hang point are turned again by
        // the swing. A nut in use therefore hangs straight and keeps its x.
        each_selected(nuts, [](Sprite& nut) { nut.set_angle(0); });
        each_selected_pair(nuts, shadows, [](Sprite& nut, Sprite& shadow) { nut.move_behind(shadow); });
        narrow(frames, kObject162List, value_equals(kObject162HangPointInUse, 0), [&] { swing_stage_1_nut(frames); });
    });
    Sprite& player = player_sprite(frames);
    if (string(player, kRobinStrInteract) == kNutStrike) {
        w.insert(kWrenchStalk, 0);
        // Clearing the text uses the strike up; left in place, it would be taken as a new strike
        // on every tick.
        set_string(player, kRobinStrInteract, "");
    }
    if (w.has(kWrenchStalk)) {
        w.add(kWrenchStalk, sixtieths());
        w.add(kStalkFull1, kStrikeFill * frame_delta);
        if (w.number(kWrenchStalk) >= kStrikeTicks) w.remove(kWrenchStalk);
    }
    // Until a first strike has made the fill value there is nothing to sink, clamp or test.
    if (w.has(kStalkFull1)) settle_stalk_1(frames);
}
