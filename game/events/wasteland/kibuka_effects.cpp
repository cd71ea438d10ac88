// What several phases of the puppet fight make alike: particle emitters,
// sand puffs, muzzle flashes, the room-wide flash and the agent stepping
// out on foot where its placeholder stood.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_effects_cpp {

constexpr double kAgentOnFootVariable = -140;

}  // namespace kibuka_effects_cpp

namespace kibuka {

// Makes the particle sprite, marks it as an emitter and copies the settings over. The sprite is
// returned so that callers can adjust it further, as puff does with its tint and muzzle_flash with
// its grey value.
Sprite& emit(Frames& frames, double x, double y, int layer, const Emitter& e) {
    Sprite& p = spawn_at(frames, create_Randoms, x, y, layer);
    set_value(p, kRandomsType, kEmitterType);
    const ValueSetting given[] = {{kRandomsValue2, e.value2}, {kRandomsValue3, e.value3}, {kRandomsValue4, e.value4},
                                  {kRandomsValue5, e.value5}, {kRandomsValue6, e.value6}, {kRandomsValue7, e.value7}};
    for (const ValueSetting& v : given) {
        // Zero means "not given", so a caller cannot use this to force a value to 0; it has to set
        // that on the returned sprite.
        if (v.value != 0) set_value(p, v.index, v.value);
    }
    return p;
}

Sprite& puff(Frames& frames, double x, double y, const Emitter& e) {
    Sprite& p = emit(frames, x, y, kLayerSprites, e);
    tint_with(p, kSand);
    return p;
}

void muzzle_flash(Frames& frames, double x, double y) {
    Sprite& flash = emit(frames, x, y, kLayerSprites, {.value2 = 2});
    set_value(flash, kRandomsGrey, 1);
}

void hold_arms_back(Frames& frames) {
    each_part(frames, part_numbered(kKibukaArm5), [](Sprite& arm) { arm.force_frame(3); });
    each_part(frames, part_numbered(kKibukaArm6), [](Sprite& arm) { arm.force_frame(4); });
}

// Centres an overlay on the reference object and stretches it to the view size held in the
// globals. The caller may override values on the returned sprite, as begin_defeat does with the
// opacity.
Sprite& flash_room(Frames& frames, bool to_back) {
    const Sprite& view = reference_object(frames);
    Sprite& flash = spawn_at(frames, create_Effects, view.exact_x, view.exact_y, kLayerHud);
    flash.force_frame(kEffectsWhiteFrame);
    set_value(flash, kEffectsSubOpacity, 800);
    set_width(flash, global(frames, kGlobalViewWidth));
    set_height(flash, global(frames, kGlobalViewHeight));
    set_value(flash, kEffectsType, kEffectViewOverlay);
    if (to_back) flash.move_to_back();
    return flash;
}

void replace_placeholder_with_agent(Frames& frames) {
    using namespace kibuka_effects_cpp;
    const Sprite* placeholder = first_instance_where(frames, kNpcList, is_placeholder);
    if (placeholder == nullptr) return;
    // The position is copied into globals before the placeholders are destroyed, and the agent is
    // spawned from those copies. Both globals are overwritten, so they must not hold anything
    // still needed.
    set_global(frames, kGlobalCounter, placeholder->exact_x);
    set_global(frames, kGlobalScratch3, placeholder->exact_y);
    // Every placeholder is removed but only one agent is made, at the position of the first.
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_placeholder(npc)) npc.destroy();
    });
    progress(frames).set(kAgentWeapon, 0);
    Sprite& agent = spawn_at(frames, create_NPC, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                             kLayerCollisions);
    set_value(agent, kNpcType, kRoyalAgent);
    set_string(agent, kNpcStrWeaknesses, "");
    set_value(agent, kNpcNotEnemy, 1);
    set_value(agent, kNpcVariable, kAgentOnFootVariable);
    set_value(agent, kNpcEnabled, 1);
    // Records the spawn point in the agent's own values, read back from the new sprite, so this
    // has to follow the spawn.
    set_value(agent, kNpcX, agent.exact_x);
    set_value(agent, kNpcY, agent.exact_y);
}

}  // namespace kibuka
