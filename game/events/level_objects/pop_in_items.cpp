// Pop-in items: a HUD item that makes an entrance. On its first tick it
// flashes the view, throws debris and gets four sparks that cling to its
// corners; over its first 100 ticks it stretches and squashes into twice
// its image size and swings like a bell coming to rest, shedding glitter.
// The quiet mode skips the debris and the swing and stands at full size.
#include <algorithm>
#include <string>

#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace pop_in_items_cpp {

using namespace level_objects;

// A mark kept in the swing phase, not an angle. A running phase starts at 0 or 90, only grows and
// wraps at 360 back to 0 or more, so it can never become -30 by itself.
constexpr double kQuiet = -30;
// Degrees. At a fall of 65 per second the swing dies out after about 0.92 seconds.
constexpr double kStartAmplitude = 60;
// The sine of 90 is 1, so the item starts at the far end of its swing instead of upright.
constexpr double kStartPhase = 90;
constexpr double kAmplitudeFall = 65;  // degrees per second
constexpr double kPhaseRate = 300;     // degrees per second
// The grow clock counts sixtieths of a second, so growth runs for about 1.67 seconds.
constexpr double kGrown = 100;
// Milliseconds; shed_glitter divides by 1000, which gives a piece every 0.1 seconds.
constexpr double kDefaultGlitterPeriod = 100;
constexpr float kStartWidth = 32;
constexpr int kDebrisCount = 10;
constexpr int kSparkCount = 4;

constexpr double kFlashAbove = 48;
const std::string kPopFlash = "AnimFrame,7,Back,#Opacity,400,#SubOpacity,1600,Width*,0.25,Height*,0.25,Resize,1200";
const std::string kScreenFlash = "AnimFrame,23,Back,#Opacity,25,#SubOpacity,60,Width,1280,Height,720,#Type,16";
const std::string kGlitter = "AnimFrame,118,#Opacity,200,#SubOpacity,500,#MoveDir,90,#MoveSpeed,100";
// throw_pop_in_debris appends more name and value pairs, each starting with its own comma, so this
// text must not end in one.
const std::string kDebris = "AnimFrame,44,Back,#Opacity,200,#CutsceneMade,1,#SubOpacity,200,Width*,2.25,Height*,2.25";

// The sparks: frame 119, their corner, owner, spin phase and spin
// amplitude in "variable" to "variable4".
constexpr int kSparkFrame = 119;
// Falls from 60 to the resting 5 at 40 per second, so a spark rocks fast for about 1.4 seconds
// before it settles.
constexpr double kSparkStartAmplitude = 60;
constexpr double kSparkRestAmplitude = 5;
constexpr double kSparkAmplitudeFall = 40;
constexpr double kSparkFastSpin = 700;
constexpr double kSparkSlowSpin = 300;
constexpr double kSparkGrowth = 6;
// Sparks are born out of the way and with no size; move_pop_in_sparks puts them on their corners.
constexpr double kSparkAway = -200;

void throw_pop_in_debris(Frames& frames, Sprite& item) {
    const int gravity = -200 - random(700);
    const int direction = random(200) - 100;
    const int angle = random(1200) - 600;
    const std::string parameters = kDebris + ",#Angle," + number_to_string(angle) + ",#MoveDir," +
                                   number_to_string(direction) + ",#MoveSpeed,-1200,#Gravity," +
                                   number_to_string(gravity);
    // Each random number is drawn in its own statement, y before x. Drawn inside the argument list
    // of the call, their order would be up to the compiler.
    const double y = item.exact_y - random(32);
    const double x = item.exact_x - 16 + random(33);
    spawn_on_layer_of(frames, item, x, y, parameters);
}

void add_pop_in_spark(Frames& frames, Sprite& item) {
    add_global(frames, kGlobalCounter, 1);
    Sprite& spark = spawn_at(frames, create_Effects, kSparkAway, 0, layer_index_of(item));
    spark.set_width(0);
    spark.set_height(0);
    // The counter is set to 0 before the burst and raised before each spark, so the four sparks
    // get 1, 2, 3 and 4. spin_pop_in_sparks uses that number as the image point to sit on.
    set_value(spark, kEffectsVariable, global(frames, kGlobalCounter));
    set_value(spark, kEffectsVariable2, value(item, kPopInId));
    set_value(spark, kEffectsVariable3, random(360));
    set_value(spark, kEffectsVariable4, kSparkStartAmplitude);
    spark.force_frame(kSparkFrame);
}

// The quiet mark must survive this call: spin_pop_in_sparks and the end of update_pop_in_item
// still test for it in the same tick. Only a normal item has its phase overwritten with the
// starting angle.
void burst_pop_in_item(Frames& frames, Sprite& item) {
    if (value(item, kPopInSwingPhase) != kQuiet) {
        set_value(item, kPopInSwingPhase, kStartPhase);
        for (int i = 0; i < kDebrisCount; ++i) throw_pop_in_debris(frames, item);
    }
    for (int i = 0; i < kSparkCount; ++i) add_pop_in_spark(frames, item);
}

void set_up_pop_in_item(Frames& frames, Sprite& item) {
    item.force_frame(double_to_int(value(item, kPopInFrame)));
    set_value(item, kPopInSwingAmplitude, kStartAmplitude);
    set_value(item, kPopInSetUp, 1);
    item.set_visible(true);
    item.set_width(kStartWidth);
    item.set_height(0);
    set_global(frames, kGlobalCounter, 0);
    // A fresh number for each item, taken before the burst because every spark copies it to find
    // its owner.
    add_global(frames, kGlobalIdCounter, 1);
    set_value(item, kPopInId, global(frames, kGlobalIdCounter));
    spawn_on_layer_of(frames, item, item.exact_x, item.exact_y - kFlashAbove, kPopFlash);
    const Sprite& ref = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, ref.exact_x, ref.exact_y, kScreenFlash);
    burst_pop_in_item(frames, item);
}

// Squash to three times its height, back to its own, then ease to twice;
// widen from 32 to two and a half times, then ease to twice.
void grow_pop_in_item(Sprite& item) {
    // Example for an image 40 by 40: the height is 120 at t = 10, 80 at 15 and 40 at 20, then
    // eases to 80. The width is 66 at t = 15 and 100 at 30, then eases to 80.
    const double t = value(item, kPopInGrowClock);
    const double h = item.get_image_height();
    const double w = item.get_image_width();
    const double dt = frame_delta;
    if (t <= 10) set_height(item, 3 * h * t / 10);
    if (t >= 10 && t <= 20) set_height(item, 3 * h + (h - 3 * h) * (t - 10) / 10);
    if (t < 30) set_width(item, kStartWidth + (2.5 * w - kStartWidth) * t / 30);
    // dt * 10 is the share of the remaining gap closed in this tick, a sixth at 60 ticks per
    // second, so the approach slows as it nears the goal.
    if (t >= 20) set_height(item, item.get_scaled_height() + (2 * h - item.get_scaled_height()) * dt * 10);
    if (t >= 30) set_width(item, item.get_scaled_width() + (2 * w - item.get_scaled_width()) * dt * 12);
}

// Works on the sparks already selected by move_pop_in_sparks; called with a wider selection it
// would drag other effects onto this item's corners.
void spin_pop_in_sparks(Frames& frames, Sprite& item) {
    ObjectList& sparks = frames.list(kEffectsList);
    const double dt = frame_delta;
    if (value(item, kPopInSwingPhase) == kQuiet) {
        each_selected(sparks, [](Sprite& s) { set_value(s, kEffectsVariable4, kSparkRestAmplitude); });
    }
    each_selected(sparks, [&](Sprite& s) {
        if (value(s, kEffectsVariable4) > kSparkRestAmplitude) add_value(s, kEffectsVariable3, dt * kSparkFastSpin);
    });
    // The caller lowers the amplitude every tick, so it is put back to 5 here; otherwise it would
    // sink through zero and swell again on the other side.
    each_selected(sparks, [&](Sprite& s) {
        if (value(s, kEffectsVariable4) > kSparkRestAmplitude) return;
        add_value(s, kEffectsVariable3, dt * kSparkSlowSpin);
        set_value(s, kEffectsVariable4, kSparkRestAmplitude);
    });
    each_selected(sparks, [](Sprite& s) {
        if (value(s, kEffectsVariable3) >= 360) add_value(s, kEffectsVariable3, -360);
    });
    each_selected(sparks, [&](Sprite& s) {
        const int corner = double_to_int(value(s, kEffectsVariable));
        s.set_position(item.get_image_point_x(corner), item.get_image_point_y(corner));
    });
}

void move_pop_in_sparks(Frames& frames, Sprite& item) {
    const double id = value(item, kPopInId);
    const double dt = frame_delta;
    // The frame is tested as well as the owner, because other effects keep unrelated numbers in
    // the same variable; a rocket, for one, keeps its trail clock there.
    select_where(
        frames, kEffectsList,
        [&](const Sprite& s) { return value(s, kEffectsVariable2) == id && s.get_frame() == kSparkFrame; },
        [&] {
            each_selected(frames.list(kEffectsList), [&](Sprite& s) {
                const double w = s.get_image_width();
                set_width(s, s.get_scaled_width() + (2 * w - s.get_scaled_width()) * dt * kSparkGrowth);
                // Keeps the image's proportions: with an image 20 wide and 10 high, a width of 30
                // gives a height of 15.
                set_height(s, s.get_image_height() * event_div_single(s.get_scaled_width(), w));
                s.set_angle(static_cast<float>(value(s, kEffectsVariable4) * sin_degrees(value(s, kEffectsVariable3))));
                add_value(s, kEffectsVariable4, -dt * kSparkAmplitudeFall);
                s.move_front(item);
            });
            spin_pop_in_sparks(frames, item);
        });
}

void shed_glitter(Frames& frames, Sprite& item) {
    if (!every(frames, LevelTimer::kPopInGlitter, value(item, kPopInGlitterPeriod) / 1000)) return;
    // Between -20 and -159 degrees, turned with the item. As y grows downwards, that is the side
    // above an upright item.
    const double a = -random(140) - 20 + item.get_angle();
    const double r1 = random(100) / 100.0;
    const double r2 = random(100) / 100.0;
    spawn_on_layer_of(frames, item, item.exact_x + item.get_scaled_width() * 0.65 * r1 * cos_degrees(a),
                      item.exact_y + item.get_scaled_height() * r2 * sin_degrees(a), kGlitter);
}

}  // namespace pop_in_items_cpp

void update_pop_in_item(Frames& frames, Sprite& item) {
    using namespace pop_in_items_cpp;
    const double dt = frame_delta;
    defaulted(item, kPopInSwingFactor, 1);
    defaulted(item, kPopInGlitterPeriod, kDefaultGlitterPeriod);
    if (value(item, kPopInSetUp) == 0) set_up_pop_in_item(frames, item);
    if (value(item, kPopInGrowClock) < kGrown) {
        add_value(item, kPopInGrowClock, dt * 60);
        grow_pop_in_item(item);
    }
    move_pop_in_sparks(frames, item);
    shed_glitter(frames, item);
    // Must come after the sparks have moved, since they look for the quiet mark that is erased
    // here. From the next tick the item takes the normal path with no amplitude and a finished
    // grow clock, so it stands upright at twice its image size.
    if (value(item, kPopInSwingPhase) == kQuiet) {
        set_value(item, kPopInSwingAmplitude, 0);
        set_value(item, kPopInSwingPhase, 0);
        set_value(item, kPopInGrowClock, kGrown);
        item.set_width(static_cast<float>(item.get_image_width() * 2));
        item.set_height(static_cast<float>(item.get_image_height() * 2));
    }
    if (value(item, kPopInSwingAmplitude) > 0) {
        set_value(item, kPopInSwingAmplitude, std::max(0.0, value(item, kPopInSwingAmplitude) - dt * kAmplitudeFall));
    }
    // An amplitude of 30 gives 30 degrees at phase 90 and -30 at phase 270. The factor below
    // scales the tilt without touching the stored swing.
    set_value(item, kPopInSwingAngle, value(item, kPopInSwingAmplitude) * sin_degrees(value(item, kPopInSwingPhase)));
    add_value(item, kPopInSwingPhase, dt * kPhaseRate);
    item.set_angle(static_cast<float>(value(item, kPopInSwingAngle) * value(item, kPopInSwingFactor)));
    if (value(item, kPopInSwingPhase) >= 360) add_value(item, kPopInSwingPhase, -360);
}
