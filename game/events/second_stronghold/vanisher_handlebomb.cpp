// The vanisher's handle bomb: set up on its first tick, a blink and beep
// each time its animation enters frame 2, a faster blink from two seconds,
// and at three seconds the blast: a flash and shake, smoke, sparks, four
// puffs and two invisible electric bands (one across the arena at the
// bomb's height, one upright beside it).
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object217.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace vanisher_handlebomb_cpp {

// "variable2": new, then set up.
constexpr double kBombSetUp = 2;
// Its age in ticks: blinking fast from kFastBlinkAge, the blast at kBlastAge.
constexpr double kFastBlinkAge = 120;
constexpr float kFastBlinkSpeed = 40;
constexpr double kBlastAge = 180;
constexpr int kBlinkFrame = 2;
constexpr double kBlastShake = 35;
// The sparks fly from kFirstSparkDir on, the puffs from 0, a quarter turn
// apart.
constexpr int kFour = 4;
constexpr double kFirstSparkDir = 45;
constexpr double kQuarterTurn = 90;

// The bands: electric traps, drawn on frame kBandFrame, hidden, the text of
// the room's table at column kBandTextColumn; live for kBandLife sixtieths,
// shocking. The lying one spans twice kBandHalfWidth round the centre at the
// bomb's height snapped down to kBandSnap; the upright one stands
// kUprightBeside right of the bomb from kUprightTop, kUprightLength long.
constexpr int kBandFrame = 30;
constexpr int kBandTextColumn = 12;
constexpr double kBandLife = 250;
constexpr double kBandShock = -1;
constexpr double kBandHalfWidth = 576;
constexpr double kBandSnap = 64;
constexpr double kBandThickness = 64;
constexpr double kUprightBeside = 32;
constexpr double kUprightTop = 192;
constexpr double kUprightLength = 1056;
constexpr double kUprightAngle = 90;

void spawn_band(Frames& frames, double x, double y, double width, double angle) {
    Sprite& band = spawn_at(frames, create_object_162, x, y, kLayerFront);
    set_value(band, kObject162Kind, kKindElectricTrap);
    band.force_frame(kBandFrame);
    set_string(band, kObject162StrData,
               array_cell_text(first_array(frames, kMapOffsetList), kBandTextColumn,
                               double_to_int(global(frames, kGlobalScratch19))));
    set_width(band, width);
    set_height(band, kBandThickness);
    band.set_angle(static_cast<float>(angle));
    set_value(band, kObject162TrapCountdown, kBandLife);
    set_value(band, kObject162TrapDamage, kBandShock);
    band.blend_color.set(87, 255, 255, band.blend_color.a);
    band.set_visible(false);
}

void explode(Frames& frames, Sprite& bomb) {
    set_value(camera(frames), kScrollShake, kBlastShake);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc_effects(frames, kTextLayerName, reference.exact_x, reference.exact_y,
                                       "#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,2");
    call_spawn_effects_all_npc_effects(frames, kTextLayerName, bomb.exact_x, bomb.exact_y,
                                       "AnimFrame,122,#Opacity,200,#SubOpacity,500,Back,#Resize,1500,Width*,0.5,"
                                       "Height*,0.5");
    call_spawn_effects_all_npc_effects(frames, kFrontLayerName, bomb.exact_x, bomb.exact_y,
                                       "AnimFrame,12,#Opacity,200,#SubOpacity,800");
    call_play_sound_all_npc_effects(frames, 27, 0.85, bomb.exact_x, -1);
    call_play_sound_all_npc_effects(frames, 83, 0.65, 0, -3);
    set_global(frames, kGlobalCounter, 0);
    bomb.destroy();
    const double centre = working(frames).number(kMeCenter);
    const double band_x = centre - kBandHalfWidth;
    const double band_y = double_to_int(static_cast<float>(bomb.exact_y) / kBandSnap) * kBandSnap;
    spawn_band(frames, band_x, band_y, 2 * std::abs(band_x - centre), 0);
    spawn_band(frames, bomb.exact_x + kUprightBeside, kUprightTop, kUprightLength, kUprightAngle);
    spawn_handlebomb_puffs(frames, bomb);
}

}  // namespace vanisher_handlebomb_cpp

void run_vanisher_handlebomb(Frames& frames, Sprite& bomb) {
    using namespace vanisher_handlebomb_cpp;
    add_value(bomb, kEffectsVariable, sixtieths());
    add_value(bomb, kEffectsVariable3, sixtieths());
    if (value(bomb, kEffectsVariable2) == 0) {
        set_value(bomb, kEffectsVariable2, kBombSetUp);
        set_value(bomb, kEffectsMoveSpeed, 0);
        set_value(bomb, kEffectsAngle, 0);
        call_play_sound_on_channel_all_npc_effects(frames, 31, 0.9, bomb.exact_x, 0, 47);
        call_play_sound_all_npc_effects(frames, 72, 0.85, 0, -1);
        bomb.set_angle(0);
        call_spawn_effects_all_npc_effects(frames, kFrontLayerName, bomb.exact_x, bomb.exact_y,
                                           "AnimFrame,12,#Opacity,200,#SubOpacity,800,Back");
        call_spawn_effects_all_npc_effects(frames, kFrontLayerName, bomb.exact_x, bomb.exact_y, "Animation,Smoke 2,Back");
        set_global(frames, kGlobalCounter, kFirstSparkDir);
        spawn_handlebomb_sparks(frames, bomb);
    }
    const bool on_blink_frame = value(bomb, kEffectsVariable2) == kBombSetUp && bomb.get_frame() == kBlinkFrame;
    if (once(frames, LevelMarker::kVanisherBombBlink, on_blink_frame)) {
        call_play_sound_all_npc_effects(frames, 4, 1.5, bomb.exact_x, -4);
        call_spawn_effects_all_npc_effects(frames, kTextLayerName, bomb.exact_x, bomb.exact_y,
                                           "AnimFrame,122,#Opacity,150,#SubOpacity,1100,Back,Width*,0.3,Height*,0.3");
    }
    if (value(bomb, kEffectsVariable) >= kFastBlinkAge) bomb.set_animation_speed(kFastBlinkSpeed);
    if (value(bomb, kEffectsVariable) >= kBlastAge) explode(frames, bomb);
}

void spawn_handlebomb_sparks(Frames& frames, Sprite& bomb) {
    using namespace vanisher_handlebomb_cpp;
    for (int i = 0; i < kFour; ++i) {
        call_spawn_effects_all_npc_effects(
            frames, kTextLayerName, bomb.exact_x, bomb.exact_y,
            concat_number("AnimFrame,5,Angle,800,#MoveSpeed,1200,#Resize,-800,#MoveDir,", global(frames, kGlobalCounter)));
        set_global(frames, kGlobalCounter, global(frames, kGlobalCounter) + kQuarterTurn);
    }
}

void spawn_handlebomb_puffs(Frames& frames, Sprite& bomb) {
    using namespace vanisher_handlebomb_cpp;
    for (int i = 0; i < kFour; ++i) {
        call_spawn_randoms_all_npc_effects(
            frames, kFrontLayerName, bomb.exact_x, bomb.exact_y,
            concat_number("!String,Blue Puff,#DamageType,1,#Value2,10,#Value4,800,#Value5,800,#Value3,",
                          global(frames, kGlobalCounter)));
        set_global(frames, kGlobalCounter, global(frames, kGlobalCounter) + kQuarterTurn);
    }
}
