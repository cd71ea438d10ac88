// The shock waves of the brutes' punches (the second stronghold's fury and
// the concern's black boss): each follows its boss's height with a hit box
// on the first, and a faded wave leaves one dissolving puff.
#include <string>

#include "game/definitions/creators.h"
#include "game/events/level/level.h"

namespace punch_waves_cpp {

constexpr int kWaveFrame = 98;
// The hit box is this share of the wave's size.
constexpr double kBoxHeight = 0.6;
constexpr double kBoxWidth = 0.8;
constexpr double kWaveDamage = 10;
// A wave faded to this opacity leaves its puff, once ("variable" 1).
constexpr double kFadedOpacity = 100;
constexpr double kPuffMade = 1;

bool is_punch_wave(const Sprite& e) { return e.is_animation("Default2") && e.get_frame() == kWaveFrame; }

bool is_faded_wave(const FrameObject& e) {
    return value(e, kEffectsVariable) == 0 && value(e, kEffectsOpacity) <= kFadedOpacity;
}

}  // namespace punch_waves_cpp

std::string punch_wave_parameters(double side) {
    using namespace punch_waves_cpp;
    return "Animation,Default2,AnimFrame," + int_to_string(kWaveFrame) + ",Width*," + number_to_string(side) +
           ",#MoveSpeed,1500,#Damager," + number_to_string(kWaveDamage) + ",#Opacity,1000,#SubOpacity,4000,#MoveDir," +
           number_to_string(90 - 90 * side);
}

void follow_punch_waves(Frames& frames) {
    using namespace punch_waves_cpp;
    ObjectList& bosses = frames.list(kNpcList);
    ObjectList& waves = frames.list(kEffectsList);
    narrow(frames, kEffectsList, is_punch_wave, [&] {
        int k = 0;
        each_selected(waves, [&](Sprite& wave) { wave.set_y(paired_instance(bosses, k++)->exact_y - kPunchWaveAbove); });
        const Sprite& first = first_selected_of(frames, kEffectsList);
        Sprite& box = hit_player_at(frames, first.exact_x, first.exact_y, kWaveDamage);
        set_height(box, first.get_scaled_height() * kBoxHeight);
        set_width(box, first.get_scaled_width() * kBoxWidth);
        spawn_fury_wave_puff(frames);
    });
}

void spawn_fury_wave_puff(Frames& frames) {
    using namespace punch_waves_cpp;
    narrow(frames, kEffectsList, is_faded_wave, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& wave) { set_value(wave, kEffectsVariable, kPuffMade); });
        const Sprite& first = first_selected_of(frames, kEffectsList);
        call_spawn_effects_all_npc_effects(frames, kFrontLayerName, first.exact_x, first.exact_y,
                                           "Animation,Default2,AnimFrame,4,#Resize,-1000");
    });
}
