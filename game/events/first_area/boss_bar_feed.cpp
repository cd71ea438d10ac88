// The giant's health for the HUD's boss bar, from its three sources (the
// stages passed and its two hurt boxes), and the companion's shots marked
// when an enemy has just taken one.
#include <algorithm>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/events/first_area/boss_fight.h"
#include "game/events/hud/hud.h"

namespace boss_bar_feed_cpp {

using namespace boss_fight;

// The bar is four units U (the exposed body's "maxhealth"): one for the
// stages, a third for each stun; two for the weak spot's hurt box; one for
// the exposed body's hurt box.
constexpr double kStages = 3;
constexpr double kWeakSpotUnits = 2;

// Health held to 0 .. maximum.
double held_health(const FrameObject& hurt_box) {
    const double health = value(hurt_box, kNpcHealth);
    const double maximum = value(hurt_box, kNpcMaxHealth);
    if (health > maximum) return maximum;
    return health < 0 ? 0 : health;
}

// The share of the health left, in single precision; a box without a
// maximum above 0 has none, so that no NaN reaches the bar or "bossmax".
double weak_spot_share(const FrameObject& hurt_box) {
    const double maximum = value(hurt_box, kNpcMaxHealth);
    if (maximum <= 0) return 0;
    return event_div_single(value(hurt_box, kNpcHealth), maximum);
}

// With the hurt box of that type (the first selected one).
template <typename Fn>
bool with_hurt_box(Frames& frames, double type, Fn&& fn) {
    return narrow(frames, kNpcList, value_equals(kNpcType, type),
                  [&] { fn(*frames.list(kNpcList).first_selected()); });
}

void add_boss_stage_health(Frames& frames) {
    narrow_controllers(frames, [](const Sprite& c) { return stage_count(c) < kStages; }, [&](ObjectList& controllers) {
        const double passed = std::clamp(stage_count(*controllers.first_selected()), 0.0, kStages);
        const float left = static_cast<float>(kStages - passed) / static_cast<float>(kStages);
        add_global(frames, kGlobalCounter, left * global(frames, kGlobalScratch37));
    });
}


}  // namespace boss_bar_feed_cpp

namespace boss_fight {

void update_boss_health_bar(Frames& frames) {
    using namespace boss_bar_feed_cpp;
    with_hurt_box(frames, kBossBodyHurtBox, [&](const FrameObject& body) {
        add_global(frames, kGlobalCounter, held_health(body));
        add_global(frames, kGlobalScratch3, value(body, kNpcMaxHealth));
        set_global(frames, kGlobalScratch37, value(body, kNpcMaxHealth));
        add_global(frames, kGlobalScratch3, global(frames, kGlobalScratch37));
        add_boss_stage_health(frames);
    });
    with_hurt_box(frames, kBossWeakSpotHurtBox, [&](const FrameObject& weak_spot) {
        const double unit = global(frames, kGlobalScratch37);
        add_global(frames, kGlobalCounter, kWeakSpotUnits * unit * weak_spot_share(weak_spot));
        add_global(frames, kGlobalScratch3, kWeakSpotUnits * unit);
        working(frames).insert(kBossMax, global(frames, kGlobalScratch3));
    });
    const double total = global(frames, kGlobalCounter);
    const double maximum = working(frames).number(kBossMax);
    select_each_where(frames, kHudItemList, is_boss_bar_item, [&](Sprite& item) {
        set_value(item, kBossBarHealth, total);
        set_value(item, kBossBarMaxHealth, maximum);
    });
}

void mark_companion_shot_hits(Frames& frames) {
    narrow(frames, kNpcList, value_equals(kNpcHitBy, kHitByCompanionShot), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& shot) { set_value(shot, kEffectsVariable6, 1); });
        each_selected(frames.list(kNpcList), [](Sprite& enemy) { set_value(enemy, kNpcHitBy, 0); });
    });
}

}  // namespace boss_fight
