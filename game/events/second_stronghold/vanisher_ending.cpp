// The vanisher's leap along its curve between floors, the start of its
// defeat, and the death sequence that drops and hides its sprite, clears
// the fight's effects and contras, fades to black and ends the fight.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace vanisher_ending_cpp {

// The defeat: a flash over the view, a slow motion of this many sixtieths.
constexpr const char* kDefeatFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,400";
constexpr double kDefeatSlowMotion = 80;
// What the defeat clears, in this order: the handle bombs, the EMP bolts,
// the vortices they left, the sparkle orbs (put out of the way first), the
// bolt emitters' bolts, then the emitters themselves.
constexpr double kClearedEffects[] = {kPhaseHandBombEffect, kVanisherEmpBoltEffect, kVortexEffect, kSparkleOrbEffect,
                                      kFuryBoltEffect};
// What the death sequence keeps clearing: sparkle orbs, handle bombs, EMP
// bolts.
constexpr double kDeathClearedEffects[] = {kSparkleOrbEffect, kPhaseHandBombEffect, kVanisherEmpBoltEffect};
constexpr double kEmittersGoX = -64;
constexpr double kEmittersGoY = -64;

// The death sequence's clock ("me-death2", 60 a second) and its stages.
// Puffs round the sprite every kPuffEvery seconds until kPuffsEnd.
constexpr double kPuffEvery = 0.1;
constexpr double kPuffsEnd = 600;
constexpr int kPuffSpread = 25;
constexpr double kPuffLift = 40;
// The line of the defeat (an Object88 up and left of the sprite), made
// once: the clock jumps past its window.
constexpr double kLineFrom = 100;
constexpr double kLineTo = 200;
constexpr double kLineDx = -64;
constexpr double kLineDy = -160;
constexpr double kDefeatLine = 3049;
// The drop, faster and faster.
constexpr double kDropFrom = 320;
constexpr double kDropTo = 470;
constexpr double kDropRate = 8;
// The crash: a shake, a thud, the stack slots' reward; the sprite hidden.
constexpr double kCrashFrom = 500;
constexpr double kCrashTo = 600;
constexpr double kCrashDone = 650;
constexpr double kCrashShake = 7;
constexpr double kCrashQuads = 30;
// The fade to black.
constexpr double kBlackFrom = 760;
constexpr double kBlackTo = 800;
constexpr const char* kBlackFade =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,0,Opacity,0,#Opacity,0,#SubOpacity,-100,#Cutscene,1";
// The end.
constexpr double kEnd = 920;

bool any_boss(Frames& frames) { return first_instance_where(frames, kNpcList, is_stronghold_boss) != nullptr; }

// A view-sized effect on the HUD layer, where the view is.
void cover_view(Frames& frames, const char* parameters) {
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, view.exact_x, view.exact_y, parameters);
}

void step_vanisher_leap(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kLeapProgress) > 1) w.set(kLeapProgress, 1);
    if (!any_boss(frames)) return;
    call_bezier_point_all_npc(frames, w.number(kLeapProgress), w.number(kLeapFromX), w.number(kLeapFromY),
                              w.number(kLeapPeakX), w.number(kLeapPeakY), w.number(kLeapToX), w.number(kLeapToY));
    each_instance_where(frames, kNpcList, is_stronghold_boss, [&w](Sprite& boss) {
        set_value(boss, kNpcX, w.number(kBezierX));
        set_value(boss, kNpcY, w.number(kBezierY));
    });
}

void puff_round_sprite(Frames& frames) {
    const Sprite& sprite = first_sprite(frames, kNobelList);
    const double y = sprite.exact_y - kPuffLift - random(double_to_int(sprite.get_scaled_height()));
    const double x = sprite.exact_x - kPuffSpread + random(2 * kPuffSpread + 1);
    call_spawn_effects(frames, kCollisionsLayerName, x, y, "Animation,Blue Puff");
}

}  // namespace vanisher_ending_cpp

void run_vanisher_leap(Frames& frames) {
    using namespace vanisher_ending_cpp;
    const Store w = working(frames);
    if (w.number(kLeapProgress) == 1) {
        w.set(kLeapProgress, 0);
        w.set(kLeapRate, 0);
        put_vanisher_sprites_behind_player(frames);
    }
    if (w.number(kLeapRate) > 0) {
        w.add(kLeapProgress, w.number(kLeapRate) * frame_delta);
        step_vanisher_leap(frames);
    }
}

void start_vanisher_defeat(Frames& frames) {
    using namespace vanisher_ending_cpp;
    call_concernb_me_moves_b_all_npc(frames);
    call_play_sound(frames, 78, 0.8, 0, 0);
    cover_view(frames, kDefeatFlash);
    set_global(frames, kGlobalSlowMotion, kDefeatSlowMotion);
    each_instance(frames, kNobelList, [](Sprite& s) {
        restart_animation(s, "Defeat");
        s.set_layer(kLayerText);
    });
    for (double type : kClearedEffects) destroy_where(frames, kEffectsList, value_equals(kEffectsType, type));
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kSparkleOrbEffect) e.set_position(0, 0);
    });
    each_instance(frames, kObject162List, [](Sprite& emitter) {
        if (!is_object162_kind(emitter, kKindElectricTrap)) return;
        emitter.destroy();
        emitter.set_position(kEmittersGoX, kEmittersGoY);
    });
}

void run_vanisher_death(Frames& frames) {
    using namespace vanisher_ending_cpp;
    const Store w = working(frames);
    for (double type : kDeathClearedEffects) destroy_where(frames, kEffectsList, value_equals(kEffectsType, type));
    if (every(frames, LevelTimer::kVanisherDeathPuffs, kPuffEvery) && w.number(kMeDeath2) < kPuffsEnd) {
        puff_round_sprite(frames);
    }
    const Sprite& sprite = first_sprite(frames, kNobelList);
    // Each stage reads the clock as the stages before it left it.
    const auto clock_in = [&w](double from, double to) {
        return w.number(kMeDeath2) >= from && w.number(kMeDeath2) < to;
    };
    if (clock_in(kLineFrom, kLineTo)) {
        w.set(kMeDeath2, kLineTo);
        Sprite& line =
            spawn_at(frames, create_object_88, sprite.exact_x + kLineDx, sprite.exact_y + kLineDy, kLayerText);
        set_value(line, kTextLineId, kDefeatLine);
    }
    if (clock_in(kDropFrom, kDropTo)) {
        const double drop = (w.number(kMeDeath2) - kDropFrom) * frame_delta * kDropRate;
        each_instance(frames, kNobelList, [drop](Sprite& s) { s.set_y(s.exact_y + drop); });
    }
    if (clock_in(kCrashFrom, kCrashTo)) {
        shake_camera(frames, kCrashShake);
        call_play_sound(frames, 29, 1.25, sprite.exact_x, 0);
        w.set(kMeDeath2, kCrashDone);
        update_stack_slots_at_player(frames, kCrashQuads);
        each_instance(frames, kNobelList, [](Sprite& s) { s.set_visible(false); });
    }
    if (clock_in(kBlackFrom, kBlackTo)) {
        w.set(kMeDeath2, kBlackTo);
        cover_view(frames, kBlackFade);
    }
    if (w.number(kMeDeath2) < kEnd) return;
    each_instance_where(frames, kNpcList, is_vanisher_contra,
                        [&](Sprite& body) { remove_vanisher_contra(frames, body); });
    w.table().clear();
    w.insert(kEndItCue, 0);
    each_instance(frames, kNobelList, [](Sprite& s) { s.destroy(); });
    set_flag(frames, LevelFlag::kVanisherFight, false);
}
