// The boss bar at the top right of the view: a frame that slides in and,
// once the boss is beaten, back out; a health bar showing the health left
// in the current segment; a red trail that follows it after a delay; a
// flashing marker at its end; a backing box; and hearts counting the
// segments still left. Every part destroys itself in the tick in which the
// frame raises the end flag (global kGlobalSoundScratch).
#include <cmath>

#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"

namespace boss_health_bar_cpp {

constexpr double kLeavingAt = -72;     // "bossbary1" while leaving
constexpr double kSlideSpeed = 250;    // pixels per second
// Counted from the tick in which the frame's health is 0 or less. The 50 ticks between start and
// end allow about 208 pixels of travel at kSlideSpeed, enough to bring a frame resting up to 136
// below the top edge to -72.
constexpr double kExitStarts = 70;     // ticks after the boss is beaten
constexpr double kExitEnds = 120;
constexpr double kExitRiseSpeed = 200;
constexpr double kFullSegment = -200;  // pixels: bars grow to the left
constexpr float kSegmentPixels = 200;
// Widths here are negative, so comparisons read backwards: a width of -1 or more means that at
// most one pixel is showing.
constexpr double kUsedUp = -1;
// The box is 8 pixels wider and 2 taller than a full bar, which leaves a rim around it.
constexpr double kBoxWidth = -208;
constexpr double kBarHeight = 16;
constexpr double kBoxHeight = 18;
constexpr double kTrailShrink = 90;    // pixels per second
constexpr double kMaxHearts = 3;

constexpr int kFrameFrame = 6;
constexpr int kBarFrame = 2;
constexpr int kMarkerFrame = 5;
constexpr int kHeartFull = 7;
constexpr int kHeartEmpty = 8;

constexpr Color kGold{255, 209, 26, 0};
constexpr Color kBlue{90, 180, 255, 0};
constexpr Color kPale{248, 251, 230, 0};
constexpr Color kTrailRed{225, 0, 35, 0};
constexpr Color kPink{255, 192, 203, 0};
constexpr Color kRed{255, 0, 0, 0};
constexpr Color kBoxColour{123, 0, 59, 0};

template <typename Keep, typename Fn>
void each_part(Frames& frames, double kind, Keep&& keep, Fn&& fn) {
    // The filter is asked item by item, directly before fn, so it sees what earlier calls in the
    // same pass have changed.
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (is_hud_item_kind(item, kind) && keep(item)) fn(item);
    });
}
template <typename Fn>
void each_part(Frames& frames, double kind, Fn&& fn) {
    each_part(frames, kind, [](const Sprite&) { return true; }, fn);
}
Sprite* first_part(Frames& frames, double kind) {
    return first_instance_where(frames, kHudItemList, [&](const FrameObject& i) { return is_hud_item_kind(i, kind); });
}

// The flag is raised in finish_boss_bar, so the frame has to be updated before the other parts for
// them to go in the same tick.
bool ending(Frames& frames) { return global(frames, kGlobalSoundScratch) == 1; }

// The look every part takes on its first tick; true for a part that took it.
bool first_look(Sprite& part, int frame) {
    if (value(part, kBossBarReady) != 0) return false;
    part.set_animation("NewHUD");
    part.force_frame(frame);
    set_value(part, kBossBarReady, 1);
    return true;
}

void destroy_when_ending(Frames& frames, double kind) {
    if (ending(frames)) each_part(frames, kind, [](Sprite& p) { p.destroy(); });
}

// A fight with no segments or no maximum health has no usable health per
// segment: its bar stays empty.
bool usable_segment(double per) { return std::isfinite(per) && per > 0; }

void finish_boss_bar(Frames& frames) {
    bool ended = false;
    each_part(frames, kHudKindBossFrame, [](const Sprite& f) { return value(f, kBossBarExitTicks) >= kExitEnds; },
              [&](Sprite& f) {
                  set_global(frames, kGlobalSoundScratch, 1);
                  f.destroy();
                  ended = true;
              });
    // The position keys must survive while a frame is still sliding out, since it is placed from
    // them every tick.
    if (!ended) return;
    const Store work = working(frames);
    for (StoreKey key : {kBarX, kBarY1, kBarY2}) work.remove(key);
}

void slide_toward_target(Frames& frames) {
    const Store work = working(frames);
    const double target = work.number(kBarY1);
    const double step = kSlideSpeed * frame_delta;
    // kBarY2 is the present height and kBarY1 the target. Each direction clamps to the target, so
    // the second test cannot undo the first: from 18 towards 20 with a step of 4.2, the sum 22.2
    // is cut to 20 and the second test fails.
    if (work.number(kBarY2) < target) {
        work.add(kBarY2, step);
        if (work.number(kBarY2) > target) work.set(kBarY2, target);
    }
    if (work.number(kBarY2) > target) {
        work.add(kBarY2, -step);
        if (work.number(kBarY2) < target) work.set(kBarY2, target);
    }
}

void size_boss_health_bar(Frames& frames) {
    auto width = [](const Sprite& b) { return static_cast<double>(b.get_scaled_width()); };
    auto usable = [](const Sprite& b) { return usable_segment(value(b, kBossBarPerSegment)); };
    each_part(frames, kHudKindBossHealth, [&](Sprite& bar) {
        if (!usable(bar)) return;
        const double seen = value(bar, kBossBarHealthSeen);
        // A segment drained to a pixel or less while the boss still has health is drawn as a full
        // one.
        if (width(bar) >= kUsedUp && seen > 0) set_width(bar, kFullSegment);
        if (seen == value(bar, kBossBarMaxHealth)) set_width(bar, kFullSegment);
        // Needed for a beaten boss: with zero health the heart count comes out as -1, which makes
        // the segment look full until this line empties the bar.
        if (seen <= 0) set_width(bar, 0);
        if (width(bar) > 0) set_width(bar, 0);
    });
    const Sprite* first = first_part(frames, kHudKindBossHealth);
    const Store work = working(frames);
    // update_boss_health_display removes this key beforehand to make way for the new value. The
    // first bar's width then goes to all of them, and without a usable bar it is 0.
    work.insert(kBossBarWidth, first != nullptr && usable(*first) ? width(*first) : 0.0);
    const double shown = work.number(kBossBarWidth);
    each_part(frames, kHudKindBossHealth, [&](Sprite& bar) { set_width(bar, shown); });
}

void compute_boss_segments(Frames& frames) {
    const Store work = working(frames);
    const Sprite* counted = first_instance_where(frames, kHudItemList, [](const FrameObject& i) {
        return is_hud_item_kind(i, kHudKindBossHealth) && value(i, kHudItemCount) >= 1;
    });
    if (counted != nullptr) {
        // With a maximum of 300 in 3 segments, each holds 100. At 250 health, ceil(2.5) - 1 leaves
        // 2 hearts, the current segment has 250 - 200 = 50 left and the bar is -100 wide. At
        // exactly 200 it is ceil(2) - 1 = 1 heart and a full segment of 100, so a boundary counts
        // as a full bar and not an empty one.
        const float per = event_div_single(value(*counted, kBossBarMaxHealth), value(*counted, kHudItemCount));
        const bool usable = usable_segment(per);
        work.insert(kBossHearts, usable ? std::ceil(event_div(value(*counted, kBossBarHealth), per)) - 1 : 0.0);
        each_part(frames, kHudKindBossHealth, [](const Sprite& b) { return value(b, kHudItemCount) >= 1; },
                  [&](Sprite& bar) { set_value(bar, kBossBarPerSegment, usable ? per : 0.0); });
    } else {
        work.insert(kBossHearts, 0);
        each_part(frames, kHudKindBossHealth, [](Sprite& bar) { set_value(bar, kBossBarPerSegment, 0); });
    }
    const double hearts = work.number(kBossHearts);
    each_part(frames, kHudKindBossHealth, [&](Sprite& bar) {
        set_value(bar, kBossBarHealthSeen, value(bar, kBossBarHealth));
        const double per = value(bar, kBossBarPerSegment);
        // Returning here keeps the width below from being divided by a zero segment size.
        if (!usable_segment(per)) {
            set_value(bar, kBossBarSegmentLeft, 0);
            set_width(bar, 0);
            return;
        }
        set_value(bar, kBossBarSegmentLeft, round_half_up(value(bar, kBossBarHealth) - hearts * per));
        const float left = static_cast<float>(value(bar, kBossBarSegmentLeft));
        set_width(bar, -(left * kSegmentPixels / static_cast<float>(per)));
    });
    const Sprite* first = first_part(frames, kHudKindBossHealth);
    // This global hands the remaining segment health to update_boss_damage_trail, which compares
    // it with its last value to notice a hit.
    set_global(frames, kGlobalScratch37, first != nullptr ? value(*first, kBossBarSegmentLeft) : 0.0);
    size_boss_health_bar(frames);
}

void colour_boss_health_bar(Frames& frames) {
    const double hearts = working(frames).number(kBossHearts);
    // Blue means that more segments wait behind this one, gold that it is the last. Other counts,
    // such as the -1 of a beaten boss, leave the tint as it was.
    if (in_range(hearts, 1, kMaxHearts) && hearts == std::floor(hearts)) {
        each_part(frames, kHudKindBossHealth, [](Sprite& bar) { tint_with(bar, kBlue); });
    } else if (hearts == 0) {
        each_part(frames, kHudKindBossHealth, [](Sprite& bar) { tint_with(bar, kGold); });
    }
}

}  // namespace boss_health_bar_cpp

void update_boss_bar_frame(Frames& frames) {
    using namespace boss_health_bar_cpp;
    each_part(frames, kHudKindBossFrame, [](Sprite& f) { first_look(f, kFrameFrame); });
    each_part(frames, kHudKindBossFrame, [](const Sprite& f) { return value(f, kBossBarHealth) <= 0; },
              [](Sprite& f) { add_value(f, kBossBarExitTicks, sixtieths()); });
    slide_toward_target(frames);
    bool leaving = false;
    each_part(frames, kHudKindBossFrame, [](const Sprite& f) { return value(f, kBossBarExitTicks) >= kExitStarts; },
              [&](Sprite& f) {
                  add_value(f, kBossBarExitRise, kExitRiseSpeed * frame_delta);
                  leaving = true;
              });
    const Store work = working(frames);
    // The new target is set after this tick's slide, so the frame turns round on the next one. It
    // is set again on every leaving tick, which overrides a target written in between.
    if (leaving) {
        work.set(kBarY1, kLeavingAt);
        finish_boss_bar(frames);
    }
    const Sprite& anchor = reference_object(frames);
    each_part(frames, kHudKindBossFrame, [&](Sprite& f) {
        f.set_position(global(frames, kGlobalPlayWidth) + anchor.exact_x + work.number(kBarX),
                       anchor.exact_y + work.number(kBarY2));
    });
    // Without a frame, both globals keep their earlier values.
    if (const Sprite* first = first_part(frames, kHudKindBossFrame)) {
        set_global(frames, kGlobalScratch7, first->exact_x);
        set_global(frames, kGlobalCounter, first->exact_y);
    }
}

void update_boss_health_display(Frames& frames) {
    using namespace boss_health_bar_cpp;
    each_part(frames, kHudKindBossHealth, [](Sprite& bar) {
        if (!first_look(bar, kBarFrame)) return;
        tint_with(bar, kGold);
        set_height(bar, kBarHeight);
    });
    const Store work = working(frames);
    // During a pause both keys stay in the store, so the bar, trail, marker and hearts go on
    // showing the last computed state.
    if (!game_paused(frames)) {
        work.remove(kBossHearts);
        work.remove(kBossBarWidth);
        compute_boss_segments(frames);
    }
    if (work.has(kBossHearts)) colour_boss_health_bar(frames);
    // Comes after the heart colours so that the pale tint wins while the flag is set.
    each_part(frames, kHudKindBossHealth, [](const Sprite& b) { return value(b, kHudItemColour) == 1; },
              [](Sprite& bar) { tint_with(bar, kPale); });
    destroy_when_ending(frames, kHudKindBossHealth);
}

void update_boss_damage_trail(Frames& frames) {
    using namespace boss_health_bar_cpp;
    const Store work = working(frames);
    auto width = [](const Sprite& t) { return static_cast<double>(t.get_scaled_width()); };
    if (!game_paused(frames)) {
        each_part(frames, kHudKindBossTrail, [&](Sprite& t) {
            set_value(t, kBossTrailTarget, global(frames, kGlobalScratch37));
            // On the tick of a hit, seen and target differ and the old width is kept. The change
            // is noted below, and the new bar width is taken over on the next tick.
            if (value(t, kBossTrailSeen) == value(t, kBossTrailTarget) && work.has(kBossBarWidth)) {
                set_value(t, kBossTrailWidth, work.number(kBossBarWidth));
            }
        });
    }
    each_part(frames, kHudKindBossTrail, [](Sprite& t) {
        if (!first_look(t, kBarFrame)) return;
        tint_with(t, kTrailRed);
        set_value(t, kBossTrailDelay, 1);
        set_height(t, kBarHeight);
    });
    // A hit restarts the wait only once the trail has caught up with the bar.
    each_part(frames, kHudKindBossTrail, [](const Sprite& t) { return value(t, kBossTrailSeen) != value(t, kBossTrailTarget); },
              [&](Sprite& t) {
                  set_value(t, kBossTrailSeen, value(t, kBossTrailTarget));
                  if (value(t, kBossTrailDelay) <= 0 && value(t, kBossTrailWidth) <= width(t)) set_value(t, kBossTrailDelay, 1);
              });
    // Being negative, the greater width is the shorter one: a bar at -100 and a trail at -150 pass
    // this test. The trail waits out its one second, then shrinks by 90 pixels per second and
    // covers the 50 pixels in about 0.56 seconds. The delay is cut to exactly 0 so that the
    // equality test below can hold, and the last step is cut to the bar's width.
    each_part(frames, kHudKindBossTrail, [&](const Sprite& t) { return value(t, kBossTrailWidth) > width(t); },
              [&](Sprite& t) {
                  add_value(t, kBossTrailDelay, -frame_delta);
                  if (value(t, kBossTrailDelay) < 0) set_value(t, kBossTrailDelay, 0);
                  if (value(t, kBossTrailDelay) == 0) set_width(t, width(t) + kTrailShrink * frame_delta);
                  if (value(t, kBossTrailWidth) < width(t)) set_width(t, value(t, kBossTrailWidth));
              });
    // Here the bar is longer than the trail, as when a new segment fills it: a bar at -200 with
    // the trail at -10 makes the trail jump to full length and wait again.
    each_part(frames, kHudKindBossTrail, [&](const Sprite& t) { return value(t, kBossTrailWidth) < width(t); },
              [](Sprite& t) {
                  set_width(t, kFullSegment);
                  set_value(t, kBossTrailDelay, 1);
              });
    destroy_when_ending(frames, kHudKindBossTrail);
}

void update_boss_bar_marker(Frames& frames) {
    using namespace boss_health_bar_cpp;
    const Store work = working(frames);
    if (!game_paused(frames) && work.has(kBossBarWidth)) {
        const double bar = work.number(kBossBarWidth);
        each_part(frames, kHudKindBossMarker, [&](Sprite& m) { set_value(m, kBossMarkerOffset, bar); });
    }
    each_part(frames, kHudKindBossMarker, [](Sprite& m) {
        if (!first_look(m, kMarkerFrame)) return;
        set_width(m, -m.get_scaled_width());
        set_height(m, kBarHeight);
    });
    // White, pink, red, every 15 ticks.
    each_part(frames, kHudKindBossMarker, [](Sprite& m) {
        // The offset is the bar's negative width, which moves the marker left to the bar's end. It
        // is added to the present x, so the marker has to be put back at the bar's origin each
        // tick, or a bar of -100 would push it to -200 on the second.
        m.set_position(m.exact_x + value(m, kBossMarkerOffset), m.exact_y);
        add_value(m, kBossMarkerFlash, sixtieths());
        const double t = value(m, kBossMarkerFlash);
        if (t >= 5 && t < 10) tint_with(m, kPink);
        if (t >= 10) tint_with(m, kRed);
        // Taking off 15 keeps the overshoot, so 15.5 goes on from 0.5. White is set only here and
        // lasts through the first 5 ticks of the next round, for which no tint is given above.
        if (t >= 15) {
            add_value(m, kBossMarkerFlash, -15);
            tint_with(m, Color::white());
        }
    });
    destroy_when_ending(frames, kHudKindBossMarker);
}

void update_boss_bar_box(Frames& frames) {
    using namespace boss_health_bar_cpp;
    each_part(frames, kHudKindBossBox, [](Sprite& box) {
        if (!first_look(box, kBarFrame)) return;
        set_width(box, kBoxWidth);
        set_height(box, kBoxHeight);
    });
    // The box also clears the stored boss maximum, and does so only when the end flag is up, so
    // the value lasts as long as the fight's bar.
    if (ending(frames)) {
        destroy_when_ending(frames, kHudKindBossBox);
        working(frames).remove(kBossMax);
    }
    each_part(frames, kHudKindBossBox, [](Sprite& box) { tint_with(box, kBoxColour); });
}

void update_boss_hearts(Frames& frames) {
    using namespace boss_health_bar_cpp;
    // The test treats the heart kinds as one unbroken range, so their values must stay next to
    // each other with no other kind between.
    auto is_heart = [](const FrameObject& i) { return in_range(value(i, kHudItemKind), kHudKindBossHeart1, kHudKindBossHeart3); };
    auto each_heart = [&](auto&& fn) {
        each_instance(frames, kHudItemList, [&](Sprite& item) {
            if (is_heart(item)) fn(item);
        });
    };
    each_heart([](Sprite& h) { first_look(h, kHeartFull); });
    const Store work = working(frames);
    if (work.has(kBossHearts)) {
        const double hearts = work.number(kBossHearts);
        // A heart's own count is its place in the row: with 2 left, counts 0 and 1 show full and 2
        // shows empty. The number comes from compute_boss_segments, and until that has run once
        // the hearts keep their first look, which is full.
        each_heart([&](Sprite& h) { h.force_frame(value(h, kHudItemCount) < hearts ? kHeartFull : kHeartEmpty); });
    }
    if (ending(frames)) each_heart([](Sprite& h) { h.destroy(); });
}
