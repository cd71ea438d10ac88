// The Inti fight's hit and boss bar: a bomb or a hit target on the hit
// body while the shock effect exists costs the boss 100, slows the game and
// bursts from the shock effect, which the hit consumes; the bar shows the
// hit body's health with a half share that the hits use up.
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_hit_cpp {

using namespace inti;

// A bomb whose look is this counts; touching the body sets it off.
constexpr double kBombLook = 2;
constexpr double kHitDamage = 100;
constexpr double kSlowMotion = 50;
// The four pieces of the burst fly out at 45, 135, 225 and 315 degrees.
constexpr double kFirstPieceAngle = 45;
constexpr double kPieceAngleStep = 90;
constexpr int kPieces = 4;
// The bar's share of the hit body's maximum health that the hits use up.
constexpr double kBarShare = 0.5;

bool is_hit_body(const FrameObject& npc) { return value(npc, kNpcType) == kIntiHitBody; }

// The bombs and hit targets on each selected hit body that takes them; the
// hit flag (global value 0) set when any touches.
void take_touches(Frames& frames) {
    ObjectList& bodies = frames.list(kNpcList);
    each_selected(bodies, [&](Sprite& body) {
        if (!string(body, kNpcStrWeaknesses).empty()) return;
        bool any = false;
        each_instance(frames, kChargeList, [&](Sprite& bomb) {
            if (!body.overlaps(bomb) || value(bomb, kBombSpriteLook) != kBombLook) return;
            set_value(bomb, kChargeFuse, 0);
            any = true;
        });
        if (any) set_global(frames, kGlobalCounter, 1);
    });
    each_selected(bodies, [&](Sprite& body) {
        if (!string(body, kNpcStrWeaknesses).empty()) return;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!body.overlaps(e) || value(e, kEffectsType) != kShotgunShotEffect) return;
            set_global(frames, kGlobalCounter, 1);
            set_value(e, kEffectsVariable6, 1);
        });
    });
}

void burst(Frames& frames) {
    const double x = global(frames, kGlobalScratch7);
    const double y = global(frames, kGlobalScratch11);
    for (int i = 0; i < kPieces; ++i) {
        call_spawn_randoms_all_npc_effects(frames, kCollisionsLayerName, x, y,
                                           "#Type,5,#Value2,1,#Value3," +
                                               number_to_string(global(frames, kGlobalScratch3)) +
                                               ",#Value4,1000,#Value5,512");
        add_global(frames, kGlobalScratch3, kPieceAngleStep);
    }
    destroy_markers(frames);
    call_spawn_effects_all_npc_effects(frames, kCollisionsLayerName, x, y, "AnimFrame,12,#Opacity,200,#SubOpacity,800");
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc_effects(frames, kCollisionsLayerName, reference.exact_x, reference.exact_y,
                                       "AnimFrame,23,#SubOpacity,1800,#Type,16,Back,Width," +
                                           number_to_string(view_width(frames)) + ",Height," +
                                           number_to_string(view_height(frames)));
}

void hit(Frames& frames, const Sprite& shock) {
    Store w = working(frames);
    w.add(kIntiHp, kHitDamage);
    const double x = shock.exact_x;
    const double y = shock.exact_y;
    call_play_sound_all_npc_effects(frames, 54, 0.6, x, -8);
    call_play_sound_all_npc_effects(frames, 78, 0.8, x, 0);
    set_global(frames, kGlobalSlowMotion, kSlowMotion);
    set_global(frames, kGlobalScratch3, kFirstPieceAngle);
    set_global(frames, kGlobalScratch7, x);
    set_global(frames, kGlobalScratch11, y);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (is_shock_effect(e)) e.destroy();
    });
    w.set(kIntiHurt, 1);
    w.set(kIntiNoFlash, 1);
    burst(frames);
}

}  // namespace inti_hit_cpp

void hurt_inti(Frames& frames) {
    using namespace inti_hit_cpp;
    take_touches(frames);
    const Sprite* shock = first_instance_where(frames, kEffectsList, is_shock_effect);
    if (shock != nullptr && global(frames, kGlobalCounter) == 1) hit(frames, *shock);
}

void update_inti_boss_bar(Frames& frames) {
    using namespace inti_hit_cpp;
    Store w = working(frames);
    const Sprite* body = first_instance_where(frames, kNpcList, is_hit_body);
    if (body != nullptr) {
        const double half = value(*body, kNpcMaxHealth) * kBarShare;
        // With no damage limit there is no share left to show, rather than a
        // bar that is not a number.
        const float left = event_div_single(w.number(kIntiHp2) - w.number(kIntiHp), w.number(kIntiHp2));
        if (!std::isnan(left)) add_global(frames, kGlobalCounter, half * left);
        add_global(frames, kGlobalScratch3, half);
        add_global(frames, kGlobalCounter, value(*body, kNpcHealth));
        add_global(frames, kGlobalScratch3, value(*body, kNpcMaxHealth));
    }
    if (!w.has(kBossMax)) w.insert(kBossMax, global(frames, kGlobalScratch3));
    const double bar = global(frames, kGlobalCounter);
    const double most = w.number(kBossMax);
    each_selected(frames.list(kHudItemList), [&](Sprite& item) {
        set_value(item, kBossBarHealth, bar);
        set_value(item, kBossBarMaxHealth, most);
    });
}
