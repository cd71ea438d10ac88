// The wrench striking back the phase enemy's ground wave; level-wide
// projectiles that can be parried share it.
#include "game/definitions/values/effects.h"
#include "game/events/level/level.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/selection_steps.h"

namespace ground_wave_deflect_cpp {

constexpr double kStruckBack = 1;
constexpr double kStruckBackSpeed = 1000;

}  // namespace ground_wave_deflect_cpp

void deflect_phase_enemy_ground_wave(Frames& frames, Sprite& wave) {
    using namespace ground_wave_deflect_cpp;
    bool wrench = false;
    each_selected<FrameObject>(frames.list(kRandomsList), [&](const FrameObject& r) { wrench = wrench || is_wrench_hit_box(r); });
    if (!wrench) return;
    call_parry_all_effects_randoms(frames, wave.exact_x, wave.exact_y);
    set_value(wave, kEffectsVariable6, kStruckBack);
    set_value(wave, kEffectsMoveSpeed, kStruckBackSpeed);
    set_value(wave, kEffectsSlowDown, 0);
    add_value(wave, kEffectsMoveDir, 180);
}
