// The pull machine's burst: a floor tile near the middle swells into a
// bulge that glows, hums and bursts in a ring of explosions; a wrench hit
// on the bulge before the flashes counters it, and the machine comes out
// beside it instead.
#include <cstdint>
#include <string>

#include "game/definitions/values/object219.h"
#include "game/definitions/values/randoms.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/pull_machine.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace pull_machine_burst_cpp {

using namespace pull_machine;

// The timer's stretches: the swell (8 a second up to kSwollen, 60 from
// there), the glow, the flashes, the blast, the end; a counter jumps to
// kCountered.
constexpr double kSwollen = 10;
// charge_and_blast jumps from 10 to 60, so the swell lasts 10 / 8 = 1.25 seconds and the glow (260
// - 60) / 60, about 3.3. A wrench hit counts during the glow, not during the swell.
constexpr double kGlowAt = 60;
constexpr double kFlashFrom = 260;
constexpr double kFirstFlash = 300;
constexpr double kFlashesWhite = 310;
constexpr double kBlastFrom = 390;
constexpr double kBlastAt = 400;
constexpr double kEndFrom = 440;
constexpr double kCountered = 1000;
constexpr double kCounterSettle = 1015;
constexpr double kCounterSettled = 1030;
constexpr double kCounterTop = 1100;
constexpr double kCounterFall = 1200;

// The bulge: left of the middle for side -1 (pull point 1), right for side 1
// (pull point 2), raised to this y; the wrench counts above it by kLift.
constexpr double kBulgeY = 432;
constexpr double kLift = 32;
// The blast's reach from the rest level, and its damage.
constexpr double kBlastReach = 560;
constexpr double kBlastDamage = 20;
// What the burst leaves: the marker at the bulge, the glow and the flash.
constexpr const char* kMarker = "#Type,31,Invisible";
constexpr const char* kGlow =
    "Animation,Default2,AnimFrame,27,Opacity,15,#Opacity,15,#SubOpacity,-15,#Cutscene,3,#Resize,330,Back,Width,0,Height,0";
constexpr const char* kScreenFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#SubOpacity,400";
constexpr const char* kBlastExplosion = "Animation,Explosion 2,Width*,2.5,Height*,2.5";
constexpr const char* kBlastFlare = "AnimFrame,12,Width*,2.5,Height*,2.5,#Opacity,200,#SubOpacity,800";
constexpr const char* kBlastRing =
    "AnimFrame,7,#Opacity,300,#SubOpacity,400,Width*,0.3,Height*,0.3,#Resize,1000,Filter,255";
// 16 rays at 22.5 degrees close the full 360. The explosions of a ray stand at 70, 140 and on to 7
// * 70 = 490, inside the damage reach of 560.
constexpr double kRays = 16;
constexpr double kRayStep = 22.5;
constexpr int kRayExplosions = 7;
constexpr double kRayGap = 70;
// The glow's flashes: hidden or bright.
constexpr int kFlashBright = 229;

bool burstable(const Sprite& tile) {
    return tile.is_animation("5") && (tile.get_frame() == 58 || tile.get_frame() == 59);
}
bool is_glow(const Sprite& e) { return value(e, kEffectsCutscene) == kCutsceneLightBeam; }

// Side 1 works with pull point 2, any other side with pull point 1.
bool right_side(const Store& w) { return w.number(kSide) == 1; }
StoreKey active_x(const Store& w) { return right_side(w) ? kPullX2 : kPullX1; }

// The bulge's red and green: 128 + 128 sin(phase), truncated, its low byte.
int pulse_channel(double phase) {
    // The cast to a byte keeps the low eight bits: phase 0 gives 128, phase 270 gives 0, and the
    // 256 of phase 90 wraps to 0 as well.
    return static_cast<int>(static_cast<std::uint8_t>(double_to_int(128 + 128 * sin_degrees(phase))));
}

// fn(tile) for each burstable tile at the active pull point's x.
template <typename Fn>
void each_bulge_tile(Frames& frames, const Store& w, Fn&& fn) {
    // An exact match works because opening copies the tile's own x into this pull point, and
    // countered moves the other point, not this one.
    const double x = w.number(active_x(w));
    each_instance(frames, kTileList, [&](Sprite& tile) {
        if (burstable(tile) && tile.exact_x == x) fn(tile);
    });
}

void destroy_effects(Frames& frames, bool (*which)(const Sprite&)) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (which(e)) e.destroy();
    });
}

// Finds the burstable tile nearest to x 960 (side -1) or 1600 (side 1) on the rest level and
// raises that side's pull point at it. Squared distances are enough for comparing, and on a tie
// the earlier tile stays. kSide has to be set before this runs.
void opening(Frames& frames, const Store& w) {
    const double to_x = 1280 + w.number(kSide) * 320;
    Sprite* bulge = nullptr;
    double nearest = 0;
    each_instance(frames, kTileList, [&](Sprite& tile) {
        if (!burstable(tile)) return;
        const double dx = tile.exact_x - to_x;
        const double dy = tile.exact_y - kRestY;
        const double d = dx * dx + dy * dy;
        if (bulge != nullptr && d >= nearest) return;
        bulge = &tile;
        nearest = d;
    });
    // Without such a tile the method leaves before writing the floor values.
    if (bulge == nullptr) return;
    w.set(kMultip, 15);
    w.set(kCaveFloorY, kRestY);
    w.set(kShaking, 1);
    w.set(kPullW1, 320);
    w.set(kPullW2, 320);
    shake_camera(frames, 10, 15);
    const bool right = right_side(w);
    w.set(right ? kPullX2 : kPullX1, bulge->exact_x);
    w.set(right ? kPullY2 : kPullY1, kBulgeY);
    w.set(kSounding, right ? 2 : 1);
    call_play_sound_all_object219(frames, 23, 0.7, w.number(active_x(w)), 2);
    call_spawn_effects_all_object219(frames, kSpritesLayerName, bulge->exact_x, w.number(right ? kPullY2 : kPullY1),
                                     kMarker);
}

// Advances the colour phase by 1080 degrees a second, three turns, and tints the bulge's tiles by
// it. One subtraction of 360 keeps the phase in range for frames shorter than a third of a second.
// Burstable tiles are made white first so that the tint stays with the current column.
void pulse(Frames& frames, const Store& w) {
    w.add(kValueKey, 1080 * frame_delta);
    if (w.number(kValueKey) >= 360) w.subtract(kValueKey, 360);
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (burstable(tile)) tint_with(tile, Color::white());
    });
    const Sprite* first = nullptr;
    const int c = pulse_channel(w.number(kValueKey));
    each_bulge_tile(frames, w, [&](Sprite& tile) {
        if (first == nullptr) {
            first = &tile;
            // charge_and_blast reads these two globals later on the same call for the glow's place
            // and the hum. They are filled anew on each call because counter_check then overwrites
            // the first with its 0 or 1.
            set_global(frames, kGlobalCounter, tile.exact_x);
            set_global(frames, kGlobalScratch3, tile.exact_y);
        }
        tint_with(tile, Color{255, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c), 255});
    });
    if (first == nullptr) return;
    const LevelTimer smoke = right_side(w) ? LevelTimer::kPullBurstSmokeRight : LevelTimer::kPullBurstSmokeLeft;
    if (!every(frames, smoke, 0.1)) return;
    const std::string puff = kRisingSmoke + int_to_string(random(51) + 50);
    const double y = first->exact_y + 8;
    const double x = first->exact_x - 10 + random(21);
    call_spawn_effects_all_object219(frames, kSpritesLayerName, x, y, puff);
}

// fn(glow) for each glow there is; whether there was one.
template <typename Fn>
bool each_glow(Frames& frames, Fn&& fn) {
    bool any_glow = false;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (!is_glow(e)) return;
        any_glow = true;
        fn(e);
    });
    return any_glow;
}
void set_glow_alpha(Frames& frames, int alpha) {
    each_glow(frames, [&](Sprite& glow) { glow.blend_color.a = static_cast<std::uint8_t>(alpha); });
}
// The glow fades out and stops growing.
void fade_glow(Frames& frames) {
    each_glow(frames, [](Sprite& glow) {
        set_value(glow, kEffectsSubOpacity, 1200);
        set_value(glow, kEffectsResize, 0);
    });
}

// Runs while a glow exists. The block below 300 happens once: it hides the glow, sets it to 1120
// across and moves the counter to exactly 300, the value charge_and_blast tests on the same call
// to remove the floor tiles' glow.
void flash(Frames& frames, const Store& w) {
    const double add = w.number(kAdd);
    if (add >= kFlashFrom && add < kFirstFlash) {
        call_play_sound_on_channel_all_effects(frames, 68, 8, 0, kSilence, kBulgeChannel);
        call_play_sound_on_channel_all_effects(frames, 68, 8, 0, kSilence, kGrindChannel);
        w.set(kAdd, kFirstFlash);
        w.set(kShaking, 0);
        w.set(kSounding, 0);
        each_glow(frames, [](Sprite& glow) {
            set_value(glow, kEffectsOpacity, 100);
            set_value(glow, kEffectsSubOpacity, 0);
            set_value(glow, kEffectsResize, 0);
            glow.blend_color.a = 0;
            glow.set_width(1120);
            glow.set_height(1120);
        });
    }
    // charge_and_blast tints the glow just before calling this, so white has to be put back on
    // each call.
    if (w.number(kAdd) >= kFlashesWhite) {
        each_glow(frames, [](Sprite& glow) { tint_with(glow, Color::white()); });
        each_instance(frames, kTileList, [](Sprite& tile) { tint_with(tile, Color::white()); });
    }
    // The flashes, each in its window, which it leaves.
    struct FlashStep {
        double from, to, next;
        bool sound;
        int alpha;
    };
    // The next value of a step lies past its own window and short of the following one, so a step
    // fires once and a call does one step at most. The glow turns bright at 310, hidden at 340,
    // bright at 355, and is destroyed at 370.
    static constexpr FlashStep kSteps[] = {
        {310, 335, 337, true, kFlashBright},
        {340, 350, 352, false, 0},
        {355, 365, 367, true, kFlashBright},
    };
    for (const FlashStep& s : kSteps) {
        if (w.number(kAdd) < s.from || w.number(kAdd) >= s.to) continue;
        if (s.sound) call_play_sound_on_channel(frames, 83, 1.4, 0, 2, kGrindChannel);
        w.set(kAdd, s.next);
        set_glow_alpha(frames, s.alpha);
    }
    if (w.number(kAdd) >= 370 && w.number(kAdd) < 380) {
        w.set(kAdd, 380);
        each_glow(frames, [](Sprite& glow) { glow.destroy(); });
    }
}

void blast(Frames& frames, const Store& w) {
    call_play_sound(frames, 23, 0.7, 0, -2);
    call_play_sound(frames, 54, 0.5, 0, -10);
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kTextLayerName, view.exact_x, view.exact_y, kScreenFlash);
    // Setting exactly kBlastAt closes the blast's window and lets blast_reach run on this same
    // call, once, before the counter moves on.
    w.set(kAdd, kBlastAt);
    shake_camera(frames, 50, 25);
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch7, w.number(active_x(w)));
    const double cx = global(frames, kGlobalScratch7);
    for (int ray = 0; ray < kRays; ++ray) {
        add_global(frames, kGlobalCounter, kRayStep);
        set_global(frames, kGlobalScratch3, 0);
        for (int k = 0; k < kRayExplosions; ++k) {
            add_global(frames, kGlobalScratch3, kRayGap);
            const double angle = global(frames, kGlobalCounter);
            const double r = global(frames, kGlobalScratch3);
            call_spawn_effects(frames, kSpritesLayerName, cx + cos_degrees(angle) * r,
                               w.number(kPullY1) + sin_degrees(angle) * r, kBlastExplosion);
        }
    }
    for (const char* look : {kBlastExplosion, kBlastFlare, kBlastRing}) {
        call_spawn_effects(frames, kSpritesLayerName, cx, w.number(kPullY1), look);
    }
    // Done after the explosions are placed and before blast_reach, which measures from kPullY1 and
    // so from the rest level.
    w.set(kPullY1, w.number(kCaveFloorY));
    w.set(kPullY2, w.number(kCaveFloorY));
    w.set(kShaking, 1);
    w.set(kMultip, 5);
}

// The player within reach of the blast's centre, at the floor's rest level.
void blast_reach(Frames& frames, const Store& w) {
    const double distance = point_distance(global(frames, kGlobalScratch7), w.number(kPullY1), player_x(frames),
                                           player_centre_y(frames));
    if (distance <= kBlastReach) hit_player(frames, kBlastDamage);
}

void charge_and_blast(Frames& frames, const Store& w) {
    if (w.number(kAdd) < kGlowAt) {
        // The jump makes the glow spawn once, at the place that pulse stored earlier on this call.
        w.set(kAdd, kGlowAt);
        call_spawn_effects(frames, kSpritesLayerName, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                           kGlow);
    }
    if (w.number(kAdd) < kFirstFlash && every(frames, LevelTimer::kPullBurstHum, 0.12)) {
        // The hum's pitch climbs with the counter: 0.36 at 60, 0.6 at 100, 1.5 at 250.
        const float pitch = static_cast<float>(w.number(kAdd)) * 0.6f / 100.0f;
        call_play_sound_on_channel(frames, 64, pitch, global(frames, kGlobalCounter), 0, kBulgeChannel);
    }
    const int c = pulse_channel(w.number(kValueKey));
    const bool glowing = each_glow(frames, [&](Sprite& glow) {
        tint_with(glow, Color{255, static_cast<std::uint8_t>(c), 0, 255});
    });
    if (glowing) flash(frames, w);
    if (w.number(kAdd) >= kBlastFrom && w.number(kAdd) < kBlastAt) blast(frames, w);
    if (w.number(kAdd) == kBlastAt) blast_reach(frames, w);
    if (w.number(kAdd) == kFirstFlash) destroy_effects(frames, is_floor_tile_glow);
}

// A wrench hit box on the raised bulge counters the burst.
void counter_check(Frames& frames, const Store& w) {
    if (!any(frames, kTileList, burstable)) return;
    // The tiles are raised by 32 for the overlap test and lowered by the same amount after it. The
    // passes pick tiles by x, which none of them changes, so the same tiles go up and come down. A
    // hit moves the counter to kCountered, and counter_sequence answers on this same call.
    set_global(frames, kGlobalCounter, 0);
    each_bulge_tile(frames, w, [](Sprite& tile) { tile.set_y(tile.exact_y - kLift); });
    each_bulge_tile(frames, w, [&](Sprite& tile) {
        const bool hit = any(frames, kRandomsList, [&](const Sprite& box) { return is_wrench_hit_box(box) && box.overlaps(tile); });
        if (!hit) return;
        set_global(frames, kGlobalCounter, 1);
        w.set(kAdd, kCountered);
    });
    each_bulge_tile(frames, w, [](Sprite& tile) { tile.set_y(tile.exact_y + kLift); });
}

// The floor snaps back and the other pull point rises into a ridge, out of
// which the machine comes.
void countered(Frames& frames, const Store& w) {
    w.set(kSounding, 0);
    w.set(kShaking, 1);
    w.set(kMultip, 15);
    shake_camera(frames, 20, 25);
    call_play_sound_on_channel(frames, 68, 8, 0, kSilence, kGrindChannel);
    call_play_sound_on_channel(frames, 68, 8, 0, kSilence, kBulgeChannel);
    call_play_sound(frames, 29, 0.8, player_x(frames), -3);
    call_play_sound(frames, 63, 0.7, player_x(frames), -5);
    call_play_sound(frames, 73, 0.7, 0, 0);
    each_instance(frames, kTileList, [](Sprite& tile) { tint_with(tile, Color::white()); });
    fade_glow(frames);
    destroy_effects(frames, is_floor_tile_glow);
    const double base = w.number(kCaveFloorY);
    double out_x = 0;
    // The machine comes out 480 pixels towards the other side: a bulge at 960 on side -1 gives
    // 1440, one at 1600 on side 1 gives 1120. The ridge there stands 200 above the rest level,
    // while the bulge's own point goes flat.
    if (!right_side(w)) {
        w.set(kPullX2, w.number(kPullX1) + 480);
        w.set(kPullY1, base);
        w.set(kPullY2, base - 200);
        out_x = w.number(kPullX2);
    } else {
        w.set(kPullX1, w.number(kPullX2) - 480);
        w.set(kPullY1, base - 200);
        w.set(kPullY2, base);
        out_x = w.number(kPullX1);
    }
    each_instance(frames, kDemoList, [&](Sprite& actor) { actor.set_position(out_x, kRestY); });
}

// countered runs on the single call where the counter equals kCountered. After it the machine
// climbs 1200 pixels a second, and the floor's return to rest has its window from 1015. Reaching
// the top moves the counter to 1100, which ends the climb, and the machine hangs until 1200.
void counter_sequence(Frames& frames, const Store& w) {
    if (w.number(kAdd) == kCountered) countered(frames, w);
    if (w.number(kAdd) >= kCounterSettle && w.number(kAdd) < kCounterSettled) {
        w.set(kAdd, kCounterSettled);
        w.set(kPullY1, w.number(kCaveFloorY));
        w.set(kPullY2, w.number(kCaveFloorY));
        w.set(kMultip, 8);
        w.set(kShaking, 0);
    }
    if (w.number(kAdd) >= kCountered && w.number(kAdd) < kCounterTop) {
        move_actors_down(frames, -1200 * frame_delta);
        open_targets(frames, 1);
        const Sprite* top = hold_actors_at_top(frames);
        if (top != nullptr) {
            w.set(kAdd, kCounterTop);
            crash_at_top(frames, top->exact_x, -10);
            drive_machine_parts(frames, 0);
            fade_glow(frames);
        }
    }
    if (w.number(kAdd) < kCounterFall) return;
    // The same growing fall as the slam's: 0 at 1200, 900 pixels a second at 1250. An actor
    // passing 484 ends it; no time limit does.
    move_actors_down(frames, (w.number(kAdd) - kCounterFall) * 18 * frame_delta);
    drive_machine_parts(frames, (w.number(kAdd) - kCounterFall) * 2);
    if (!actor_below(frames, 484)) return;
    // The key held the pulse's phase. It is cleared at both ends of the burst, since the next
    // burst would otherwise start from the old phase.
    w.set(kValueKey, 0);
    end_state(w, kDrop);
    open_targets(frames, 0);
}

}  // namespace pull_machine_burst_cpp

// The order of the steps carries the data: pulse stores the bulge's place, charge_and_blast uses
// it, counter_check reuses one of those globals for its result, and counter_sequence comes after
// them so that a hit is answered at once.
void run_pull_machine_burst(Frames& frames) {
    using namespace pull_machine_burst_cpp;
    const Store w = working(frames);
    if (w.number(kAdd) == 0) opening(frames, w);
    w.add(kAdd, 8 * frame_delta);
    if (w.number(kAdd) >= kSwollen) w.add(kAdd, 52 * frame_delta);
    if (w.number(kAdd) >= 0 && w.number(kAdd) < kFirstFlash) pulse(frames, w);
    if (w.number(kAdd) >= kSwollen && w.number(kAdd) < kCountered) charge_and_blast(frames, w);
    if (w.number(kAdd) >= kSwollen && w.number(kAdd) < kFirstFlash) counter_check(frames, w);
    if (w.number(kAdd) >= kCountered) counter_sequence(frames, w);
    // The end of a burst that was not countered. The upper bound keeps it out of the counter
    // sequence, whose values lie above 440 too.
    if (w.number(kAdd) >= kEndFrom && w.number(kAdd) < kCountered) {
        end_state(w, kResting);
        w.set(kValueKey, 0);
        w.set(kShaking, 0);
    }
}
