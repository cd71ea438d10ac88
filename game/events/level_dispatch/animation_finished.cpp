// The triggers that act on the tick a sprite's animation runs out, which a
// group running later in the tick could no longer tell: the fling at the
// end of the wrench swing, a scene actor's hand-over to the next part of
// its animation, the companion's final-area "Devastated", and effects that
// end with their animation. Each trigger commits what it created, so the
// next trigger already finds it in its list.
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/player_movement/player_movement.h"
#include "game/events/player_tools/wrench.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/selection_steps.h"

namespace animation_finished_cpp {

// The player sprite's "hanger" when the player asked to stay hanging.
constexpr double kStaysHanging = 1;

// The fling forward and up at the end of a swing, in pixels per second.
constexpr double kFlingSpeed = 400;
constexpr double kFlingRise = -800;

constexpr double kReleaseSample = 6;
constexpr double kReleaseVolume = -2;  // dB

// A Demo drives the actor whose fixed value it holds as its "uid"; a
// "nextanim" of 2 asks for the jump to "animend" when the animation ends.
constexpr double kContinueAnimation = 2;

void spawn_hang_release_burst(Frames& frames) {
    const auto hang_point_in_use = [](const FrameObject& point) {
        return value(point, kObject162Kind) == kKindPart && value(point, kObject162HangPointInUse) == 1;
    };
    select_where(frames, kObject162List, hang_point_in_use, [&] {
        const FrameObject& point = *frames.list(kObject162List).first_selected();
        call_spawn_effects_all_object162(frames, "Front", point.exact_x, point.exact_y,
                                         "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.2,Height*,0.2");
        call_spawn_randoms_all_object162(frames, "Front", point.exact_x, point.exact_y,
                                         "#Value6,5,#Value2,15,#Value1,6,#Value8,800,#Directional,-1000");
    });
}

// A swing that ended without the player asking to hang flings the player.
void release_wrench_hang(Frames& frames, Sprite& player_sprite) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherMove1) != kStateSwing || value(player_sprite, kRobinHanger) == kStaysHanging) return;
    call_routine(frames, kReleasePlayer);
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherFreePos}) set_value(player, k, 0);
    set_value(player, kMotherMultiY, 1);
    set_value(player, kMotherLockJump, 1);
    set_value(player, kMotherSpeed, value(player, kMotherDirection) * kFlingSpeed);
    set_value(player, kMotherSpeed2, kFlingRise);
    set_value(player_sprite, kRobinHanger, 0);
    call_play_sound(frames, kReleaseSample, 1, player.exact_x, kReleaseVolume);
    spawn_hang_release_burst(frames);
}

void continue_actor_animation(Frames& frames, Sprite& actor) {
    const double fixed = actor.get_fixed_value();
    each_instance_counted<FrameObject>(frames, kDemoList, [&](FrameObject& demo) {
        if (value(demo, kDemoUid) != fixed || value(demo, kDemoNextAnim) != kContinueAnimation) return;
        set_value(demo, kDemoNextAnim, 0);
        actor.force_frame(double_to_int(value(demo, kDemoAnimEnd)));
        actor.resume_animation();
    });
}

}  // namespace animation_finished_cpp

void on_mina_animation_finished(Frames& frames, Sprite& mina) {
    if (mina.is_animation_finished() && mina.is_animation("Devastated")) {
        handle_mina_devastated(frames, mina);
    }
    frames.commit_new_instances();
}

void on_player_animation_finished(Frames& frames, Sprite& player) {
    using namespace animation_finished_cpp;
    if (player.is_animation_finished() && flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay}) &&
        value(player_controller(frames), kMotherCharacter) == 0 && flag(frames, LevelFlag::kWrenchMoves)) {
        release_wrench_hang(frames, player);
    }
    frames.commit_new_instances();
}

void on_actor_animation_finished(Frames& frames, Sprite& actor) {
    using namespace animation_finished_cpp;
    if (actor.is_animation_finished() &&
        flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kNpcs}) &&
        frames.list(kDemoList).instance_count() > 0) {
        continue_actor_animation(frames, actor);
    }
    frames.commit_new_instances();
}

void on_effect_animation_finished(Frames& frames, Sprite& effect) {
    if (effect.is_animation_finished() &&
        flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kEffectMotion}) &&
        value(effect, kEffectsAnimDestroy) == 1) {
        effect.destroy();
    }
    frames.commit_new_instances();
}
