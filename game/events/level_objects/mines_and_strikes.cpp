// Two timed hazards: floating mines, which bob in place, smoke, blink red
// and white near the end of their fuse and explode; and sky strikes, a
// column dropping from the top of the view onto a point, which flash,
// shake, hurt the player below them and close in a row of smoke puffs. A
// strike's column is a tiled image linked to it by a number.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/definitions/values/object179.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "runtime/backdrop.h"

namespace mines_and_strikes_cpp {

using namespace level_objects;

// ---------------------------------------------------------------------------
// Floating mines.

constexpr double kBobRate = 700;  // degrees per second
// Taken to both sides of the resting height, so a mine travels 32 pixels from top to bottom.
constexpr double kBobHeight = 16;
constexpr double kBlinkFrom = 80;  // sixtieths of fuse left
// White for the first 8 sixtieths of each cycle and red for the other 8.
constexpr double kBlinkCycle = 16;
constexpr double kBlinkRedFrom = 8;
constexpr double kMineSmokeInterval = 3;  // sixtieths
constexpr Color kBlinkRed{255, 0, 0, 255};
constexpr int kMineSound = 27;
constexpr double kMineShake = 8;
constexpr double kMineShakeVel = 10;
constexpr double kFireBombRise = -1000;
constexpr double kFireBombBurn = 10;
constexpr const char* kMineSmoke = "Animation,Default2,AnimFrame,4,#Resize,-300,Width*,0.3,Height*,0.3,Back";

// ---------------------------------------------------------------------------
// Sky strikes.

constexpr double kStrikeLength = 150;  // sixtieths
constexpr double kStrikeShake = 15;
constexpr double kSparkInterval = 4;  // sixtieths
constexpr int kSparkSpread = 54;
// The half-width factor goes from 0 to 2 in a fifth of a second, or 12 sixtieths, so the column is
// fully open shortly before it starts to hurt at 15.
constexpr double kColumnGrowth = 10;  // of the half-width factor per second
constexpr double kColumnFullHalfWidth = 2;
constexpr double kColumnTile = 16;
constexpr double kColumnFlow = 600;  // pixels per second
constexpr double kHarmfulFrom = 15;  // sixtieths
constexpr double kStrikeReachX = 40;
constexpr double kPuffSpacing = 48;
constexpr int kStrikeSound = 108;
constexpr int kThunderSound = 109;
constexpr double kHazardDamage = 10;
constexpr const char* kStrikeViewFlash =
    "#Type,16,AnimFrame,23,#Opacity,30,#SubOpacity,30,Width,1280,Height,720,Filter,255";
constexpr const char* kStrikeFlash = "AnimFrame,12,#Opacity,200,#SubOpacity,800";
constexpr const char* kStrikeSpark = "Animation,Explosion 1,#MoveDir,-90,#MoveSpeed,";

// Sets off the blast at the mine's position: sound, camera shake, an explosion ring emitter and a
// piece of thrown debris. The last two are created blank and become what they are through the type
// and values written right after the spawn.
void explode_mine(Frames& frames, Sprite& mine) {
    call_play_sound_all_effects(frames, kMineSound, 1, mine.exact_x, -4);
    Sprite& scroll = camera(frames);
    set_value(scroll, kScrollShake, kMineShake);
    set_value(scroll, kScrollShakeVel, kMineShakeVel);
    Sprite& ring = spawn_at(frames, create_Randoms, mine.exact_x, mine.exact_y, kLayerSprites);
    set_value(ring, kRandomsType, kEmitterType);
    set_value(ring, kRandomsValue2, kExplosionRingEmitter);
    Sprite& bomb = spawn_at(frames, create_Effects, mine.exact_x, mine.exact_y, kLayerCollisions);
    set_value(bomb, kEffectsType, kThrownDebrisEffect);
    set_value(bomb, kEffectsVariable, kFireBombRise);
    set_value(bomb, kEffectsVariable4, kFireBombBurn);
}

// The order matters. White is set first so that red can override it, and the counter wraps before
// the red test: 16.5 becomes 0.5 and shows white, where without the wrap it would show red.
void blink_mine(Sprite& mine) {
    add_value(mine, kEffectsVariable3, sixtieths());
    tint_with(mine, Color::white());
    if (value(mine, kEffectsVariable3) >= kBlinkCycle) add_value(mine, kEffectsVariable3, -kBlinkCycle);
    if (value(mine, kEffectsVariable3) >= kBlinkRedFrom) tint_with(mine, kBlinkRed);
}

// fn(column) for every column linked to the strike, in list order.
template <typename Fn>
void each_column(Frames& frames, const Sprite& strike, Fn&& fn) {
    const double link = value(strike, kEffectsVariable);
    each_instance<PatternBackdrop>(frames, kStrikeColumnList, [&](PatternBackdrop& column) {
        // Comparing doubles for equality holds here because both sides were copied from the same
        // whole-number counter.
        if (value(column, kStrikeColumnLink) == link) fn(column);
    });
}

// Runs once per strike. It takes a new number from the shared counter and stores it in both the
// strike and its column; each_column finds the column by that number alone, so the two must match.
void start_sky_strike(Frames& frames, Sprite& strike) {
    // Counted up before it is read, so the number differs from the one last handed out.
    add_global(frames, kGlobalIdCounter, 1);
    set_value(strike, kEffectsVariable, global(frames, kGlobalIdCounter));
    const Sprite& view = reference_object(frames);
    PatternBackdrop& column =
        spawn_at(frames, create_object_179, strike.exact_x, view.exact_y, layer_index_of(strike));
    set_value(column, kStrikeColumnLink, global(frames, kGlobalIdCounter));
    column.set_pattern_scale(2, 2);
    // The column starts closed; run_columns opens it from here.
    column.set_width(0);
    // Reaches from the top of the view down to the strike: with the view's top at 200 and the
    // strike at 650 it is 450 high. The height is fixed at this moment and end_sky_strike later
    // turns it into a number of smoke puffs.
    column.set_height(double_to_int(strike.exact_y - view.exact_y));
    set_value(camera(frames), kScrollShake, kStrikeShake);
    call_spawn_effects_all_effects_object272(frames, kCollisionsLayerName, view.exact_x, view.exact_y,
                                             kStrikeViewFlash);
    call_spawn_effects_all_effects_object272(frames, kFrontLayerName, strike.exact_x, strike.exact_y, kStrikeFlash);
    call_play_sound_all_effects(frames, kStrikeSound, 0.35, strike.exact_x, -4);
    call_play_sound_all_effects(frames, kThunderSound, 0.7, strike.exact_x, -4);
}

// Sets the spark timer back by one interval and throws one spark up on each side of the strike,
// with a separately drawn speed and distance for each side.
void spark_strike(Frames& frames, Sprite& strike) {
    add_value(strike, kEffectsVariable3, -kSparkInterval);
    for (const double side : {-1.0, 1.0}) {
        const int speed = random(51) + 50;
        const double x = strike.exact_x + side * random(kSparkSpread);
        call_spawn_effects_n_all_effects_object272(frames, layer_index_of(strike), x, strike.exact_y - 4,
                                                   kStrikeSpark + number_to_string(speed));
    }
}

// Opens and animates the strike's columns in two passes: the first widens them, the second places
// them using the width just reached, so the image stays centred while it grows.
void run_columns(Frames& frames, const Sprite& strike) {
    each_column(frames, strike, [&](PatternBackdrop& column) {
        // A fully open column skips only the widening; the second pass still scrolls and shakes
        // it.
        if (value(column, kStrikeColumnHalfWidth) >= kColumnFullHalfWidth) return;
        const double half = std::min(value(column, kStrikeColumnHalfWidth) + kColumnGrowth * frame_delta,
                                     kColumnFullHalfWidth);
        set_value(column, kStrikeColumnHalfWidth, half);
        // 64 pixels per unit of the factor, so a full factor of 2 makes the column 128 wide.
        column.set_width(double_to_int(half * 64));
        column.set_pattern_scale(static_cast<float>(half), 2);
    });
    each_column(frames, strike, [&](PatternBackdrop& column) {
        const double half = value(column, kStrikeColumnHalfWidth);
        // Shifts the tiles as the column widens: 32 pixels at factor 0, none at 1 and -32 at 2.
        // The vertical offset is the running scroll, which makes the column appear to flow.
        column.set_pattern_offset(static_cast<float>((2 - half) * kColumnTile - half * kColumnTile),
                                  static_cast<float>(value(column, kStrikeColumnScroll)));
        add_value(column, kStrikeColumnScroll, kColumnFlow * frame_delta);
        // The left edge lies half the width from the strike, 64 pixels at full size, and a new
        // random shift of a few pixels each tick makes the column tremble.
        column.set_x(strike.exact_x - half * 32 - 2 + random(5));
    });
}

// The strike reaches a player within 40 pixels beside it whose box ends
// at or above its point.
bool strike_reaches_player(Frames& frames, const Sprite& strike) {
    const Sprite& player = player_controller(frames);
    // Nothing limits the height: a player far above the strike's point is reached as long as the
    // sideways distance fits.
    return std::abs(strike.exact_x - player.exact_x) <= kStrikeReachX && strike.exact_y >= player.get_box_edge(3);
}

// Removes the column and the strike and fills the column's place with smoke. The height is taken
// from the first linked column before it is destroyed; with no column it stays 0 and no puffs
// appear.
void end_sky_strike(Frames& frames, Sprite& strike) {
    const PatternBackdrop* first = nullptr;
    double height = 0;
    each_column(frames, strike, [&](PatternBackdrop& column) {
        if (first == nullptr) {
            first = &column;
            height = column.height;
        }
        column.destroy();
    });
    strike.destroy();
    set_global(frames, kGlobalCounter, 0);
    // One puff per 48 pixels: a column 450 high gives 9.
    const int puffs = double_to_int(static_cast<float>(height) / static_cast<float>(kPuffSpacing));
    for (int i = 0; i < puffs; ++i) {
        // The shared counter holds the height of the current puff and steps upwards, so the first
        // puff is about 48 pixels above the strike's point and the ninth about 432.
        add_global(frames, kGlobalCounter, -kPuffSpacing);
        const int speed = random(51) + 50;
        const int animation_speed = random(7) + 12;
        const double y = strike.exact_y - 8 + random(16) + global(frames, kGlobalCounter);
        const double x = strike.exact_x - 8 + random(17);
        call_spawn_effects_n_all_effects_object272(
            frames, layer_index_of(strike), x, y,
            "Animation,Smoke 2,#MoveDir,-90,Opacity,80,AnimSpeed," + number_to_string(animation_speed) +
                ",#MoveSpeed," + number_to_string(speed));
    }
}

}  // namespace mines_and_strikes_cpp

// One tick of a mine. Variable is the fuse, counting down; Variable2 is the bob's phase, Variable3
// the blink counter and Variable4 the smoke timer.
void update_floating_mines(Frames& frames, Sprite& mine) {
    using namespace mines_and_strikes_cpp;
    add_value(mine, kEffectsVariable, -sixtieths());
    add_value(mine, kEffectsVariable4, sixtieths());
    // Bobbing waits until the mine has stopped moving, as set_y would otherwise override its
    // flight.
    if (value(mine, kEffectsMoveSpeed) <= 0.0) {
        // A stored height of 0 means none has been taken yet. Bobbing around a remembered height,
        // instead of adding to the current one, keeps the mine from drifting.
        if (value(mine, kEffectsY) == 0.0) set_value(mine, kEffectsY, mine.exact_y);
        add_value(mine, kEffectsVariable2, kBobRate * frame_delta);
        mine.set_y(value(mine, kEffectsY) + kBobHeight * sin_degrees(value(mine, kEffectsVariable2)));
    }
    if (value(mine, kEffectsVariable2) >= 360) add_value(mine, kEffectsVariable2, -360);
    if (value(mine, kEffectsVariable) <= kBlinkFrom) blink_mine(mine);
    if (value(mine, kEffectsVariable4) >= 0.0) {
        // Sets the timer back by the interval, which spaces the smoke at one puff per 3 sixtieths.
        add_value(mine, kEffectsVariable4, -kMineSmokeInterval);
        const double y = mine.exact_y - 16 + random(33);
        const double x = mine.exact_x - 16 + random(33);
        call_spawn_effects_all_effects_object272(frames, kFrontLayerName, x, y, kMineSmoke);
    }
    if (value(mine, kEffectsVariable) <= 0.0) {
        mine.destroy();
        explode_mine(frames, mine);
    }
}

// Variable2 is the strike's age and Variable3 its spark timer. The column is widened before the
// hit test, and the end of the strike is tested last, so its final tick can still hurt.
void update_sky_strikes(Frames& frames, Sprite& strike) {
    using namespace mines_and_strikes_cpp;
    defaulted(strike, kEffectsVariable4, kStrikeLength);
    // Age 0 marks a strike that has not started. The age is advanced right afterwards, which keeps
    // the start from running again.
    if (value(strike, kEffectsVariable2) == 0.0) start_sky_strike(frames, strike);
    add_value(strike, kEffectsVariable2, sixtieths());
    add_value(strike, kEffectsVariable3, sixtieths());
    if (value(strike, kEffectsVariable3) >= 0.0) spark_strike(frames, strike);
    run_columns(frames, strike);
    // Tested on every tick from age 15 on, so hit_player is called again for as long as the player
    // stays in reach.
    if (value(strike, kEffectsVariable2) >= kHarmfulFrom && strike_reaches_player(frames, strike)) {
        hit_player(frames, kHazardDamage);
    }
    if (value(strike, kEffectsVariable2) >= value(strike, kEffectsVariable4)) {
        // A last pair of sparks goes out whatever the spark timer says.
        spark_strike(frames, strike);
        end_sky_strike(frames, strike);
    }
}
