#include <cmath>
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemies.h"

namespace enemy_sight_cpp {

// "findplayer": what the enemy looks for, and what its last probe found.
constexpr double kLookForPlayer = -1;
constexpr double kSeesPlayer = -2;
constexpr double kLookForMarker = -589;
constexpr double kSeesMarker = -590;

constexpr double kProbeInterval = 5;  // sixtieths of a second

struct Point {
    float x;
    float y;
};

// The middle of the box, a quarter of its height up: where a probe aims.
Point target_point(const FrameObject& o) {
    const float top = static_cast<float>(o.get_box_edge(1));
    const float bottom = static_cast<float>(o.get_box_edge(3));
    return {static_cast<float>(o.exact_x), (top + bottom) / 2.0f - (bottom - top) / 4.0f};
}

// The distance to the target in units of 16 pixels, rounded up, and the
// direction toward it.
void aim_probe(Sprite& probe, Point eye, Point target, double looking_for) {
    const float dy = eye.y - target.y;
    const float dx = eye.x - target.x;
    set_value(probe, kEffectsVariable2, std::ceil(std::sqrt(dy * dy + dx * dx) * 0.0625f));
    // The direction from the points' whole pixels in single precision, as
    // the points are.
    set_value(probe, kEffectsVariable3,
              std::atan2(std::trunc(eye.y) - std::trunc(target.y), std::trunc(eye.x) - std::trunc(target.x)) *
                      kDegreesPerRadian -
                  180);
    set_value(probe, kEffectsVariable4, looking_for);
}

Sprite* marker(Frames& frames) {
    return first_instance_where(frames, kHudItemList,
                                [](const Sprite& o) { return value(o, kHudItemKind) == kSightMarkerKind; });
}

void read_sight_probe(Sprite& enemy, const Sprite& probe) {
    if (value(probe, kEffectsVariable) != value(enemy, kNpcId)) return;
    const double outcome = value(probe, kEffectsVariable5);
    if (outcome == kLookForPlayer) set_value(enemy, kNpcFindPlayer, kSeesPlayer);
    if (outcome == 0 && value(probe, kRayProbeState) == kRayProbeEnded) set_value(enemy, kNpcFindPlayer, kLookForPlayer);
    if (outcome == kLookForMarker) set_value(enemy, kNpcFindPlayer, kSeesMarker);
}

// `probes` selects the Effects by their "variable", the id of the enemy
// that sent them.
void launch_sight_probe(Frames& frames, Sprite& enemy, SelectingByValue& probes) {
    if (value(enemy, kNpcFindInterval) >= kProbeInterval) {
        add_value(enemy, kNpcFindInterval, -kProbeInterval);
        const float top = static_cast<float>(enemy.get_box_edge(1));
        const float bottom = static_cast<float>(enemy.get_box_edge(3));
        const Point eye{static_cast<float>(enemy.exact_x), (top + bottom) / 2.0f};
        Sprite& probe = spawn_at(frames, create_Effects, eye.x, eye.y, kLayerCollisions);
        set_value(probe, kEffectsType, kSightProbeEffect);
        set_value(probe, kEffectsVariable, value(enemy, kNpcId));
        probe.force_frame(kRayProbeFrame);
        probe.set_width(kRayProbeSize);
        probe.set_height(kRayProbeSize);
        aim_probe(probe, eye, target_point(player_controller(frames)), kLookForPlayer);
        set_value(probe, kEffectsMoveDir, value(enemy, kNpcGoodSight));
        probe.set_visible(false);
        // aim_sight_probe_at_marker
        const Sprite* m = marker(frames);
        if (value(enemy, kNpcFindPlayer) == kLookForMarker && m != nullptr) {
            aim_probe(probe, eye, target_point(*m), kLookForMarker);
        }
    }
    // Each Effects in list order, but only this enemy's probes can tell it
    // anything: a probe made above joins the list only after this pass.
    probes.select(value(enemy, kNpcId), [&] {
        each_selected(frames.list(kEffectsList), [&](Sprite& probe) {
            if (value(probe, kEffectsType) == kSightProbeEffect) read_sight_probe(enemy, probe);
        });
    });
}

}  // namespace enemy_sight_cpp

void update_enemy_timers(Frames& frames) {
    using namespace enemy_sight_cpp;
    const double ticks = sixtieths();
    // Read once for all the enemies, when the first looks, so that a room
    // full of enemies and their probes costs n log n a tick, not enemies x
    // Effects.
    std::optional<SelectingByValue> probes;
    each_instance_counted(frames, kNpcList, [&](Sprite& enemy) {
        const double looking = value(enemy, kNpcFindPlayer);
        if (looking == 0) return;
        if (looking <= kLookForPlayer && value(enemy, kNpcOnScreen) == 1) add_value(enemy, kNpcFindInterval, ticks);
        if (looking == kLookForMarker) add_value(enemy, kNpcFindInterval, ticks);
        if (looking > kLookForPlayer) return;
        if (!probes) probes.emplace(frames, kEffectsList, kEffectsVariable);
        launch_sight_probe(frames, enemy, *probes);
    });
}
