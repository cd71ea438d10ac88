// Taking control from the player, giving it back, and putting the player
// back into a neutral state before a scripted walk or scene.
#include <span>

#include "audio/audio_manager.h"
#include "game/definitions/values/object141.h"
#include "game/events/level/level.h"

namespace player_control_cpp {

struct ValueWrite {
    int index;
    double value;
};

void apply(FrameObject& object, std::span<const ValueWrite> writes) {
    for (const ValueWrite& w : writes) {
        set_value(object, w.index, w.value);
    }
}

constexpr ValueWrite kFreezeController[] = {{kMotherStop, 1}, {kMotherDirLock, 1}, {kMotherAniLock, 1}};
constexpr ValueWrite kFreezeSprite[] = {{kRobinShooting, 0}};
constexpr ValueWrite kReleaseController[] = {{kMotherStop, 0}, {kMotherDirLock, 0}, {kMotherAniLock, 0}};

constexpr ValueWrite kNeutralController[] = {
    {kMotherSpeed, 0},     {kMotherStop, 0},       {kMotherDirLock, 0},    {kMotherAniLock, 0},
    {kMotherMove1, 0},     {kMotherMove2, 0},      {kMotherMove3, 0},      {kMotherMove4, 0},
    {kMotherMove5, 0},     {kMotherMove6, 0},      {kMotherMove7, 0},      {kMotherMove8, 0},
    {kMotherLiftBox, 0},   {kMotherMultiX, 1},     {kMotherMultiY, 1},     {kMotherMultiSwim, 1},
    {kMotherFreePos, 0},   {kMotherSwim, 0},       {kMotherSwimAngle, 0},  {kMotherSwimAngle2, 0},
    {kMotherSwimAngle3, 0},
};
constexpr ValueWrite kNeutralSprite[] = {
    {kRobinOffY, 0}, {kRobinShooting, 0}, {kRobinHanger, 0}, {kRobinAutoAim, 1},
    {kRobinRed, 100}, {kRobinGreen, 100}, {kRobinBlue, 100},
};

// The overlay sprite drawn over the player (Object141), with no stomp
// under way.
constexpr ValueWrite kNeutralCompanion[] = {{kOverlayValueC, 0}, {kOverlayValueE, 0}, {kOverlayStomp, 0}};

// "liftable": 3 while the player carries the enemy, 4 once let go.
constexpr double kCarried = 3;
constexpr double kLetGo = 4;
// "stompable": 1 can be stomped, 2 and 3 squashed by a stomp.
constexpr double kStompable = 1;
// The sound channel of the player's looping actions.
constexpr int kPlayerLoopChannel = 1;

// Carried enemies fall from the player's hands the way a throw leaves them.
void drop_carried_enemies(Frames& frames) {
    const Sprite& controller = player_controller(frames);
    ObjectList& npcs = frames.list(kNpcList);
    SelectionScope saved(frames.selection_stack, npcs);
    keep_if(npcs, [](FrameObject& npc) { return value(npc, kNpcLiftable) == kCarried; });
    each_selected_counted(frames, npcs, [&controller](FrameObject& npc) {
        set_value(npc, kNpcLiftable, kLetGo);
        set_value(npc, kNpcGravity, value(controller, kMotherMove3));
        set_value(npc, kNpcDecelerate, value(npc, kNpcDecelerate) / 6);
        set_value(npc, kNpcDirection, value(controller, kMotherDirection));
        set_value(npc, kNpcSpeed2, -1);
        set_value(npc, kNpcCheckAgainst, 1);
    });
}

// Squashed enemies spring back to their own size.
void restore_stomped_enemies(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    SelectionScope saved(frames.selection_stack, npcs);
    keep_if(npcs, [](FrameObject& npc) { return value(npc, kNpcStompable) > kStompable; });
    each_selected_counted<Sprite>(frames, npcs, [](Sprite& npc) {
        set_value(npc, kNpcStompable, kStompable);
        set_value(npc, kNpcEnabled, 1);
        npc.set_width(static_cast<float>(value(npc, kNpcWidth)));
        npc.set_height(static_cast<float>(value(npc, kNpcHeight)));
    });
}

void reset_player_state(Frames& frames) {
    drop_carried_enemies(frames);
    restore_stomped_enemies(frames);
    AudioManager::pause_channel(kPlayerLoopChannel);
    Sprite& controller = player_controller(frames);
    apply(controller, kNeutralController);
    // Movement state 1 is kept.
    if (value(controller, kMotherMoveState) != 1.0) {
        set_value(controller, kMotherMoveState, 0);
    }
    set_string(controller, kMotherStrMoveText, "");
    apply(player_sprite(frames), kNeutralSprite);
    apply(first_sprite(frames, kOverlay141List), kNeutralCompanion);
}

void freeze_player(Frames& frames) {
    apply(player_controller(frames), kFreezeController);
    apply(player_sprite(frames), kFreezeSprite);
}

void release_player(Frames& frames) { apply(player_controller(frames), kReleaseController); }

}  // namespace player_control_cpp

void run_reset_player_state(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        player_control_cpp::reset_player_state(frames);
    }
}

void run_freeze_player(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) player_control_cpp::freeze_player(frames);
}

void run_release_player(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) player_control_cpp::release_player(frames);
}
