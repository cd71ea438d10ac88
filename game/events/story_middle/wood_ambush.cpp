// Room "23+" of the forest: the soldiers' ambush. Once the scene scripts
// write "fightor", soldiers lie in wait as scene actors, each standing for
// an N_Soldier; Mina aims while the player is held, a shot that touches
// actors wakes them into one enemy, and after about ten seconds every
// actor left wakes. With no actor left the player is free again and the
// roadblock request of the room goes out.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/characters.h"
#include "game/events/story_middle/story_middle.h"

namespace wood_ambush_cpp {

// "fightor": below 10 until the ambush starts, then a clock in sixtieths
// of a second that times out at 600.
constexpr double kAmbushStarted = 10;
constexpr double kAmbushTimeOut = 600;
constexpr double kShakeSeconds = 0.3;
constexpr double kCameraShake = 4;
constexpr double kMinaAnimationSpeed = 8;
constexpr const char* kMinaAim = "Aim";
constexpr double kFacingLeft = -1;
constexpr double kAimLeft = 180;
// The soldiers that flip over as they wake turn by 3 degrees a second.
constexpr const char* kSoldierFlip = "Flip";
constexpr double kFlipTurn = 3;
constexpr int kFlipFrame = 1;
// A shot slowed (subopacity) and spent on a wake (variable6).
constexpr int kShotSlowed = kEffectsSubOpacity;
constexpr int kShotSpent = kEffectsVariable6;
constexpr const char* kRoadblockRequest = "9999,roadblock";

bool is_shot(const Sprite& effect) { return value(effect, kEffectsType) == kShotgunShotEffect; }

void aim_wood_mina(Frames& frames) {
    Store w = working(frames);
    if (w.number(kFightor) >= kAmbushStarted) return;
    each_instance(frames, kMinaList, [](Sprite& mina) {
        set_value(mina, kMinaAimAngle, kAimLeft);
        set_value(mina, kMinaAimKept, kAimLeft);
    });
    w.set(kFightor, kAmbushStarted);
}

// The player held and Mina aiming, once: the player's "move1" then stays
// at the shotgun's aim.
void hold_for_ambush(Frames& frames) {
    take_control(frames);
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.set_animation(kMinaAim); });
    set_value(player_controller(frames), kMotherMove1, kStateShotgunAim);
    aim_wood_mina(frames);
}

// The k-th soldier in its flip with the k-th actor (all of them, round the
// list): it turns when the actor stands for it.
void turn_flipping_soldiers(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    SelectionScope actors_scope(frames.selection_stack, actors);
    actors.select_all();
    select_where(
        frames, kSoldierList, [](const Sprite& soldier) { return soldier.is_animation(kSoldierFlip); },
        [&] {
            ObjectList& soldiers = frames.list(kSoldierList);
            keep_if(soldiers, paired_with(actors, [](const FrameObject& soldier, const FrameObject& actor) {
                        return soldier.get_fixed_value() == value(actor, kDemoUid);
                    }));
            const float turn = static_cast<float>(kFlipTurn * frame_delta);
            each_selected(soldiers, [&](Sprite& soldier) {
                soldier.set_angle(soldier.get_angle() - turn);
                soldier.force_frame(kFlipFrame);
            });
        });
}

void spawn_woken_soldier(Frames& frames, const Sprite& actor, double how) {
    Sprite& enemy = spawn_at(frames, create_NPC, actor.get_x(), actor.get_y(), kLayerCollisions);
    set_value(enemy, kNpcType, kCaveSoldierNpc);
    set_value(enemy, kNpcRoller, how);
}

// A shot wakes the selected (touched) actors into one enemy, at the first
// of them; a shot wakes at most once.
void wake_wood_ambush_actor(Frames& frames, Sprite& shot) {
    if (value(shot, kShotSpent) != 0) return;
    set_value(shot, kShotSpent, 1);
    ObjectList& actors = frames.list(kDemoList);
    each_selected(actors, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
    spawn_woken_soldier(frames, static_cast<Sprite&>(*actors.first_selected()), kRollerWokenByShot);
}

void test_wood_ambush_actor(Frames& frames) {
    each_selected(frames.list(kEffectsList), [&](Sprite& shot) {
        select_where(
            frames, kDemoList, [&](const Sprite& actor) { return actor.overlaps(shot); },
            [&] { wake_wood_ambush_actor(frames, shot); });
    });
}

// On the selected shots: each slowed to half its speed once, then tested
// against the actors once per actor (the outcome is the same after the
// first test).
void run_wood_ambush_shots(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& shot) {
        if (value(shot, kShotSlowed) != 0) return;
        set_value(shot, kShotSlowed, 1);
        set_value(shot, kEffectsMoveSpeed, static_cast<float>(value(shot, kEffectsMoveSpeed)) * 0.5f);
    });
    each_instance(frames, kDemoList, [&](Sprite&) { test_wood_ambush_actor(frames); });
}

void end_wood_ambush(Frames& frames) {
    working(frames).remove(kFightor);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kReleasePlayer);
    set_string(player_sprite(frames), kRobinStrInteract, kRoadblockRequest);
}

void release_wood_ambush_actor(Frames& frames, Sprite& actor) {
    set_value(actor, kDemoDestroy, 1);
    spawn_woken_soldier(frames, actor, kRollerTimedOut);
    end_wood_ambush(frames);
}

}  // namespace wood_ambush_cpp

void run_wood_soldier_ambush(Frames& frames) {
    using namespace wood_ambush_cpp;
    each_instance(frames, kMinaList,
                  [](Sprite& mina) { mina.set_animation_speed(static_cast<float>(kMinaAnimationSpeed)); });
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, kFacingLeft);
    if (every(frames, LevelTimer::kAmbushShake, kShakeSeconds)) shake_camera(frames, kCameraShake);
    if (!player_in_cutscene(frames) && value(player, kMotherMove1) != kStateShotgunAim) hold_for_ambush(frames);
    turn_flipping_soldiers(frames);
    Store w = working(frames);
    if (!game_paused(frames) && w.number(kFightor) >= kAmbushStarted) w.add(kFightor, sixtieths());
    select_where(frames, kEffectsList, is_shot, [&] { run_wood_ambush_shots(frames); });
    if (w.number(kFightor) >= kAmbushTimeOut) {
        each_instance(frames, kDemoList, [&](Sprite& actor) { release_wood_ambush_actor(frames, actor); });
    }
    if (frames.list(kDemoList).instance_count() == 0) end_wood_ambush(frames);
}
