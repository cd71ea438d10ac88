// The root of the wrench's groups and the remote detonator.
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace wrench_tool_cpp {

// The NPC that arms the detonator is a thrown bomb.
// The stack item that lets the bomb be set off remotely.
constexpr double kDetonatorItem = 11;
// The tumble's speed per unit of "move5".
constexpr double kTumbleSpeedUnit = 150;

bool detonator_armed(Frames& frames) {
    return first_instance_where(frames, kNpcList, [](const Sprite& npc) {
               return value(npc, kNpcType) == kThrownExplosive && value(npc, kNpcVariable) == kExplosiveBomb;
           }) != nullptr;
}

// The attack counter on any of its first ticks: a press not consumed yet.
bool attack_fresh(Frames& frames) {
    const double attack = value(input_helper(frames), kInputHelperAttackHeld);
    return attack > 0 && attack < kConsumedPress;
}

bool up_held(Frames& frames) { return value(input_helper(frames), kInputHelperVerticalRamp) < 0; }

// Sets every charge off and takes the press, so that no attack starts on it.
void detonate(Frames& frames) {
    each_instance(frames, kChargeList, [](Sprite& charge) { set_value(charge, kChargeFuse, 0); });
    set_value(input_helper(frames), kInputHelperAttackHeld, kConsumedPress);
    working(frames).insert(kDetonatored, 0);
}

void prepare_tumble(Frames& frames) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherSpeed, value(player, kMotherMove5) * kTumbleSpeedUnit);
    set_value(player, kMotherMoveState, 0);
    player.set_height(kStandingHeight);
    set_value(player, kMotherMultiX, 0);
    set_global(frames, kGlobalCounter, 0);
}

}  // namespace wrench_tool_cpp

void update_wrench_tool(Frames& frames) {
    using namespace wrench_tool_cpp;
    if (flag(frames, LevelFlag::kLiftAndThrow)) update_lift_and_throw(frames);
    if (flag(frames, LevelFlag::kGroundPound)) update_ground_pound(frames);
    if (detonator_armed(frames)) update_detonator(frames);
    if (flag(frames, LevelFlag::kWrenchMoves)) update_wrench_moves(frames);
    if (flag(frames, LevelFlag::kTumble) && value(player_controller(frames), kMotherMove1) == kStateTumble) {
        prepare_tumble(frames);
        update_tumble(frames);
    }
}

void update_detonator(Frames& frames) {
    using namespace wrench_tool_cpp;
    const auto bomb_selected = [&] {
        return value(first_sprite(frames, kOverlay141List), kOverlayGunUsed) == kBombShot;
    };
    if (global(frames, kGlobalDeveloperMode) == 1 && up_held(frames) && attack_fresh(frames) && bomb_selected()) {
        detonate(frames);
    }
    if (attack_fresh(frames) && bomb_selected()) {
        set_global(frames, kGlobalScratch11, 0);
        call_refresh_stack_slots_all_npc(frames, kDetonatorItem);
        if (global(frames, kGlobalScratch11) >= 1 && up_held(frames)) detonate(frames);
    }
}
