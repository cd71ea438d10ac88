// Mina's attack timer ("100attacking"): each tick the fight's situation
// may add a step to it (the giant's jump stage running long, a flyer
// spinning up or attacking, a scene asking her to shoot), her volley runs
// while it is above 0, and outside her firing mode an attack ends at 25.
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object70.h"
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mina_attack_timer_cpp {

bool jump_stage_running_long(const FrameObject& boss) {
    return value(boss, kBlockrockBossSubState) == kBlockrockSubStateJump &&
           value(boss, kBlockrockBossSubStateTimer) >= kBlockrockJumpCycleAgain;
}

bool flyer_attacking(const FrameObject& flyer) { return value(flyer, kFlyerPhase) >= kFlyerSpinUp; }

}  // namespace mina_attack_timer_cpp

void run_agent_kind_100_attack(Frames& frames, Sprite& agent) {
    using namespace mina_attack_timer_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    const auto mode = [&] { return p.number(kMinaMode); };
    if (mode() == kAgentAssistAiming) aim_mina_at_marker(frames, agent);
    if (room_entry(frames) && w.has(kDontShootDamnit)) w.remove(kDontShootDamnit);
    // The causes add up: each adds one step in this tick.
    if (first_instance_where(frames, kBossControllerList, jump_stage_running_long) != nullptr &&
        mode() != kAgentRest) {
        p.add(kMinaAttacking, sixtieths());
    }
    if (frames.list(kFlyerList).instance_count() > 0 && mode() != kAgentAssistWalking &&
        mode() != kAgentAssistAiming && first_instance_where(frames, kFlyerList, flyer_attacking) != nullptr) {
        p.add(kMinaAttacking, sixtieths());
    }
    if (w.has(kMakeMinaShoot)) p.add(kMinaAttacking, sixtieths());
    if (p.number(kMinaAttacking) > 0) update_agent_kind_100(frames, agent);
    if (mode() == kAgentAssistWalking) p.set(kMinaAttacking, 0);
    if (mode() != kAgentAiming && p.number(kMinaAttacking) >= kMinaAttackRun) p.set(kMinaAttacking, 0);
}
