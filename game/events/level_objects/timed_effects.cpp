// Short visual effects whose whole life is a script over their age: streaks
// that shoot out, shrink and fade; falling blocks that drift, flatten and
// fade; blinkers; screen-sized flashes that fade in and vanish; and pop-ins
// that show up late at double size and settle. The effect motion moves,
// fades and removes them; the scripts here only set their course.
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace timed_effects_cpp {

using namespace level_objects;

// Counts the age itself, while life_above does not. At life 0 life_at_least(s, 0) holds and
// life_above(s, 0) fails, which keeps a flash in its set-up branch until its life has moved on.
bool life_at_least(const Sprite& s, double age) { return value(s, kEffectsLife) >= age; }
bool life_above(const Sprite& s, double age) { return value(s, kEffectsLife) > age; }

// Streaks.
constexpr double kStreakSpeedFactor = 1;  // "variable2" when 0
constexpr double kStreakWidth = 320;      // "variable3" when 0
constexpr int kStreakFrame = 3;
constexpr double kStreakSpeedUnit = 1000;
constexpr double kStreakNarrowing = 800;  // pixels per second
constexpr double kStreakFlattening = 80;
constexpr double kStreakFadeFrom = 13;
constexpr double kStreakFade = 1000;
constexpr double kStreakSlowestSpeed = 10;
constexpr double kStreakBraking = 800;

// Sets the kEffectsSet flag that update_streaks selects on, so a streak is launched once. The
// width has to be set before it is read back, because the start point lies one full width along
// the direction: from (100, 50) with width 320 and direction 0 the streak starts at (420, 50).
void launch_streak(Sprite& streak) {
    set_value(streak, kEffectsSet, 1);
    streak.force_frame(kStreakFrame);
    set_height(streak, streak.get_scaled_height() * 1.5);
    set_width(streak, value(streak, kEffectsVariable3));
    const double w = streak.get_scaled_width();
    const double direction = value(streak, kEffectsMoveDir);
    streak.set_position(value(streak, kEffectsX) + w * cos_degrees(direction),
                        value(streak, kEffectsY) + w * sin_degrees(direction));
    // The factor scales 1000, so the default of 1 starts at 1000 and a factor of 0.5 at 500.
    set_value(streak, kEffectsMoveSpeed, value(streak, kEffectsVariable2) * kStreakSpeedUnit);
    streak.set_angle(static_cast<float>(direction));
}

// Falling blocks.
constexpr const char* kDeathblockAnimation = "Deathblock";
constexpr double kDeathblockSpeed = 800;
constexpr double kDeathblockFlattening = 900;
constexpr double kDeathblockFadeFrom = 10;
constexpr double kDeathblockFade = 2000;

// Blinkers: shown for the first half of every half second.
constexpr double kBlinkerHideAt = 15;  // "movedir", sixtieths
constexpr double kBlinkerPeriod = 30;

// Screen flashes.
constexpr int kFlashFrame = 23;
constexpr double kFlashFadeIn = 400;  // percent per second
constexpr double kFlashEnd = 75;      // "life"

// Pop-ins.
constexpr double kPopInShowFrom = 23;  // "life"
constexpr double kPopInShownLife = 50;
constexpr double kPopInSettleFrom = 55;
constexpr double kPopInShrinking = 800;

// Strict, so a pop-in that has been put at exactly twice its image width is no longer picked for
// shrinking.
bool wider_than_double_image(const Sprite& s) {
    return s.get_scaled_width() > static_cast<float>(s.get_image_width()) * 2.0f;
}

}  // namespace timed_effects_cpp

void update_streaks(Frames& frames) {
    using namespace timed_effects_cpp;
    // The defaults come before launch_streak, which reads both values; a streak left at 0 would
    // start with no width and no speed.
    each_selected(frames.list(kEffectsList), [](Sprite& streak) {
        defaulted(streak, kEffectsVariable2, kStreakSpeedFactor);
        defaulted(streak, kEffectsVariable3, kStreakWidth);
    });
    narrow_each(frames, kEffectsList, value_equals(kEffectsSet, 0), launch_streak);
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life_at_least(s, 0); }, [](Sprite& streak) {
        // At 800 pixels per second the default width of 320 is used up in 0.4 seconds, while the
        // height loses 32 pixels in that time.
        set_width(streak, streak.get_scaled_width() - kStreakNarrowing * frame_delta);
        set_height(streak, streak.get_scaled_height() - kStreakFlattening * frame_delta);
    });
    // The rate is set, not added, so repeating this on later frames does not speed up the fade.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life_at_least(s, kStreakFadeFrom); },
                [](Sprite& streak) { set_value(streak, kEffectsSubOpacity, kStreakFade); });
    // The test comes before the subtraction, so the last step may end below 10. From 1000, with
    // frames of a sixtieth of a second, each step takes about 13.3 and the braking lasts about 75
    // steps, or 1.25 seconds.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsMoveSpeed) > kStreakSlowestSpeed; },
                [](Sprite& streak) { add_value(streak, kEffectsMoveSpeed, -kStreakBraking * frame_delta); });
}

void update_deathblocks(Frames& frames) {
    using namespace timed_effects_cpp;
    // The flag keeps speed and direction from being written again, so the course follows the angle
    // the block has on its first pass: angle 0 gives -90 and angle 90 gives 0.
    narrow_each(frames, kEffectsList, value_equals(kEffectsSet, 0), [](Sprite& block) {
        set_value(block, kEffectsSet, 1);
        block.set_animation(kDeathblockAnimation);
        set_value(block, kEffectsMoveSpeed, kDeathblockSpeed);
        // Toward the sprite's own top.
        set_value(block, kEffectsMoveDir, block.get_angle() - 90.0);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life_at_least(s, 0); }, [](Sprite& block) {
        set_height(block, block.get_scaled_height() - kDeathblockFlattening * frame_delta);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life_at_least(s, kDeathblockFadeFrom); },
                [](Sprite& block) { set_value(block, kEffectsSubOpacity, kDeathblockFade); });
}

// kEffectsMoveDir serves as the blinker's clock here, not as a heading. This function tests it and
// winds it back by a period but does not advance it.
void update_blinkers(Frames& frames) {
    using namespace timed_effects_cpp;
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsMoveDir) >= kBlinkerHideAt; },
                [](Sprite& blinker) { blinker.set_visible(false); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsMoveDir) >= kBlinkerPeriod; },
                [&](Sprite& blinker) {
                    // Subtracting the period instead of resetting to 0 keeps the overshoot: a
                    // count of 31 goes on from 1, so uneven frames do not stretch the rhythm.
                    add_value(blinker, kEffectsMoveDir, -kBlinkerPeriod);
                    // During a cutscene the count still wraps but the blinker stays hidden, until
                    // a wrap after the cutscene shows it again.
                    if (!player_in_cutscene(frames)) blinker.set_visible(true);
                });
}

void update_screen_flashes(Frames& frames) {
    using namespace timed_effects_cpp;
    narrow_each(frames, kEffectsList, value_equals(kEffectsLife, 0), [](Sprite& flash) {
        set_value(flash, kEffectsOpacity, 0);
        flash.force_frame(kFlashFrame);
    });
    // The view size is applied on each pass, so the flash keeps covering the view if its size
    // changes.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life_above(s, 0); }, [&](Sprite& flash) {
        set_width(flash, global(frames, kGlobalViewWidth));
        set_height(flash, global(frames, kGlobalViewHeight));
    });
    // The fade-in runs while no fade-out rate is set, so giving the flash a kEffectsSubOpacity
    // ends it. At 400 percent per second, full opacity takes a quarter of a second.
    narrow_each(frames, kEffectsList,
                [](const Sprite& s) { return value(s, kEffectsSubOpacity) == 0.0 && life_above(s, 0); },
                [](Sprite& flash) {
                    add_value(flash, kEffectsOpacity, kFlashFadeIn * frame_delta);
                    flash.blend_color.set_opacity_percent(static_cast<float>(value(flash, kEffectsOpacity)));
                });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return life_above(s, kFlashEnd); },
                [](Sprite& flash) { flash.destroy(); });
}

// Catches a shrinking step that went too far. With an image 100 wide, a width of 205 drops to
// about 191.7 in a sixtieth of a second and is put back to 200.
void stop_pop_in_shrink(Frames& frames) {
    using namespace timed_effects_cpp;
    narrow_each(frames, kEffectsList,
                [](const Sprite& s) { return s.get_scaled_width() < static_cast<float>(s.get_image_width()) * 2.0f; },
                [](Sprite& pop_in) {
                    set_width(pop_in, pop_in.get_image_width() * 2.0);
                    keep_aspect(pop_in);
                });
}

void update_pop_ins(Frames& frames) {
    using namespace timed_effects_cpp;
    narrow(frames, kEffectsList,
           [](const Sprite& s) { return wider_than_double_image(s) && life_at_least(s, kPopInSettleFrom); }, [&] {
               each_selected(frames.list(kEffectsList), [](Sprite& pop_in) {
                   set_width(pop_in, pop_in.get_scaled_width() - kPopInShrinking * frame_delta);
                   keep_aspect(pop_in);
               });
               // Called inside the narrowed selection, so it corrects the pop-ins that were just
               // shrunk and does not enlarge others that are smaller than double size.
               stop_pop_in_shrink(frames);
           });
    // Setting the life to 50 takes the pop-in out of the range from 23 up to 50, so the doubling
    // happens once. One that was at its image's own width lands on exactly double and has nothing
    // left to shrink; one that was 300 wide on a 100 wide image goes to 600 and then shrinks to
    // 200.
    narrow_each(frames, kEffectsList,
                [](const Sprite& s) { return life_at_least(s, kPopInShowFrom) && value(s, kEffectsLife) < kPopInShownLife; },
                [](Sprite& pop_in) {
                    pop_in.set_visible(true);
                    set_value(pop_in, kEffectsLife, kPopInShownLife);
                    set_width(pop_in, pop_in.get_scaled_width() * 2.0);
                    set_height(pop_in, pop_in.get_scaled_height() * 2.0);
                });
}
