// The summoning scenes' sparks: while a royal shows its "Summon" animation,
// particles rise round the first summoner at a fixed rate, each with a
// sound.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"

namespace summon_sparks_cpp {

constexpr double kPeriod = 0.111;
// A particle starts up to 95 pixels above the summoner, within 24 pixels
// either side.
constexpr int kRiseDraws = 96;
constexpr int kSideDraws = 48;
constexpr double kSideOffset = 24;
constexpr double kParticleSpeed = 100;
constexpr double kParticleScale = 0.75;
// Every summoning particle: the spark frame, rising, fading, turned by
// 200 to 299 degrees.
constexpr int kParticleFrame = 56;
constexpr int kAngleDraws = 100;
constexpr double kLeastAngle = 200;

}  // namespace summon_sparks_cpp

void style_summon_particle(Sprite& particle, double speed, double scale) {
    using namespace summon_sparks_cpp;
    particle.force_frame(kParticleFrame);
    set_value(particle, kEffectsMoveDir, -90);
    set_value(particle, kEffectsMoveSpeed, speed);
    set_value(particle, kEffectsSubOpacity, 100);
    set_value(particle, kEffectsAngle, random(kAngleDraws) + kLeastAngle);
    set_width(particle, particle.get_image_width() * scale);
    set_height(particle, particle.get_image_height() * scale);
}

Sprite* spark_selected_royal(Frames& frames, LevelTimer timer) {
    using namespace summon_sparks_cpp;
    if (!every(frames, timer, kPeriod)) return nullptr;
    const FrameObject* royal = frames.list(kRoyalList).first_selected();
    if (royal == nullptr) return nullptr;
    const int rise = random(kRiseDraws);
    const int side = random(kSideDraws);
    Sprite& particle =
        spawn_at(frames, create_Effects, royal->get_x() - kSideOffset + side, royal->get_y() - rise, kLayerSprites);
    style_summon_particle(particle, kParticleSpeed, kParticleScale);
    return &particle;
}

void spark_summoning_royal(Frames& frames, LevelTimer timer, double volume_db) {
    if (spark_selected_royal(frames, timer) == nullptr) return;
    call_play_sound_all_n_royal(frames, 48, 4, first_sprite(frames, kDemoList).get_x(), volume_db);
}
