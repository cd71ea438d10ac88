// Animation-finished triggers of the player's code: the end of the wrench
// spin, the end of the wasteland companion's attack, and the companion
// Mina's recovery in the final area.
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object250.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"

namespace animation_triggers_cpp {

constexpr double kCompanionOwnerType = 8;
constexpr int kCompanionRestFrame = 5;
constexpr double kCompanionRecovery = -70;
constexpr double kFinaleFoeType = -222;
constexpr double kRecoverySound = 76;
constexpr double kRecoveryVolume = -6;

}  // namespace animation_triggers_cpp

// Ends the spin only for character 0 while move1 still holds the spin state, so an animation that
// ends after another state took over changes nothing.
void on_wrench_spin_finished(Frames& frames) {
    using namespace animation_triggers_cpp;
    Sprite& player = player_controller(frames);
    if (!player_sprite(frames).animation_finished("Wrench Spin") || !flag(frames, LevelFlag::kWrenchMoves) ||
        value(player, kMotherCharacter) != 0 || value(player, kMotherMove1) != kStateWrenchSpin) {
        return;
    }
    // Called before the moves are cleared, while move1 still holds the spin state.
    call_routine(frames, kReleasePlayer);
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove4}) set_value(player, k, 0);
    // A move6 of 1 asks for another spin. It becomes a key in the store before being cleared, so
    // one request counts once.
    if (value(player, kMotherMove6) == 1) working(frames).insert(kWrenchAgain, 0);
    set_value(player, kMotherMove6, 0);
}

// Returns an attacking companion to rest, but only while its owner, a type 8 NPC with the same id,
// has health above 0. Otherwise the companion is left as it is.
void on_spawn_animation_finished(Frames& frames, Sprite& companion) {
    using namespace animation_triggers_cpp;
    if (!companion.animation_finished("Spawn") || working(frames).number(kWasteland) != 1 ||
        !flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kWastelandBombThrowers})) {
        return;
    }
    const FrameObject* owner = first_instance_where(frames, kNpcList, [&](const FrameObject& npc) {
        return value(npc, kNpcType) == kCompanionOwnerType && value(npc, kNpcHealth) > 0 &&
               value(npc, kNpcId) == value(companion, kCompanionOwner);
    });
    if (owner == nullptr || value(companion, kCompanionState) != kCompanionAttacking) return;
    companion.set_animation("Default");
    companion.force_frame(kCompanionRestFrame);
    companion.resume_animation();
    // Leaving the attacking state also closes the guard above until the next attack.
    set_value(companion, kCompanionState, 0);
    set_value(companion, kCompanionValueW, kCompanionRecovery);
}

// Tests no animation itself, so the caller must pick the moment.
void handle_mina_devastated(Frames& frames, Sprite& mina) {
    using namespace animation_triggers_cpp;
    if (!flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kFinalCompanion}) ||
        working(frames).number(kFinale) != 1 || working(frames).number(kMinaBehave) != 1 ||
        value(player_controller(frames), kMotherCutscene) == 1) {
        return;
    }
    // One foe of this type in the list is enough; its health isn't looked at.
    const bool foe = first_instance_where(frames, kNpcList, [](const FrameObject& npc) {
        return value(npc, kNpcType) == kFinaleFoeType;
    });
    if (!foe) return;
    restart_animation(mina, "Equip");
    call_play_sound_all_n_mina(frames, kRecoverySound, 1, mina.exact_x, kRecoveryVolume);
}

// Each companion is checked by itself, so several can finish on the same tick.
void run_player_animation_triggers(Frames& frames) {
    on_wrench_spin_finished(frames);
    each_instance<Sprite>(frames, kCompanionList,
                              [&](Sprite& companion) { on_spawn_animation_finished(frames, companion); });
}
