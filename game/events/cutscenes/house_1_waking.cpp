// House room 1: the player wakes in bed, is startled by a rumble, jumps out
// and lands; a checkpoint is saved and control goes to the player.
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/tick.h"

namespace house_1_waking_cpp {

constexpr double kOverlayWidth = 1024;
constexpr double kOverlayHeight = 768;
constexpr int kBedFrame = 9;
constexpr int kHeldFrame = 15;
constexpr int kJumpFrame = 19;
constexpr int kStandFrame = 4;
constexpr double kLandFrom = 380;
constexpr double kStandBy = 450;
constexpr double kRestingCameraY = 360;
constexpr double kCheckpointSlot = -1;
constexpr int kEmoteFrame = 26;

void wake_up(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceSceneClock, 0);
    set_value(reference, kReferenceCameraHeld, 0);
    Sprite& view = camera(frames);
    for (int k : {kScrollForceY, kScrollY, kScrollGoY}) set_value(view, k, kRestingCameraY);
    set_value(player_controller(frames), kMotherCutscene, 0);
    call_routine(frames, kReleasePlayer);
    call_routine(frames, kUnlockMusic);
    set_flag(frames, LevelFlag::kRoomScenes, false);
    set_string(reference, kReferenceStrAutoplay, "x");
    call_save_game_level(frames, kCheckpointSlot);
    set_global(frames, kGlobalSaveSlot, kCheckpointSlot);
}

}  // namespace house_1_waking_cpp

void run_scene_house_1(Frames& frames) {
    using namespace house_1_waking_cpp;
    Sprite& robin = player_sprite(frames);
    Sprite& player = player_controller(frames);
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        robin.set_visible(true);
        robin.set_animation("Bed");
        robin.force_frame(kBedFrame);
        set_value(player, kMotherCutscene, 1);
    }
    keep_black_overlays(frames, std::nullopt, kOverlayWidth, kOverlayHeight);
    if (scene_clock_in(frames, 5, 10)) {
        each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
            if (value(e, kEffectsType) == kBlackOverlayType) set_value(e, kEffectsSubOpacity, 200);
        });
    }
    if (scene_step_at(frames, 125)) {
        const double pan = frames.requested_scroll_x;
        call_play_sound(frames, 27, 0.25, pan, -15);
        call_play_sound(frames, 29, 0.35, pan, -10);
        set_value(camera(frames), kScrollShake, 30);
    }
    if (scene_step_at(frames, 160)) {
        robin.resume_animation();
    }
    if (scene_step_at(frames, 180)) {
        create_player_emote(frames, kEmoteFrame);
    }
    if (scene_clock_in(frames, 150, 200) && robin.get_frame() == kHeldFrame) {
        robin.force_frame(kHeldFrame);
    }
    if (scene_step_at(frames, 290)) {
        robin.resume_animation();
    }
    if (robin.get_frame() == kJumpFrame && scene_clock_in(frames, 290, kLandFrom)) {
        set_value(reference_object(frames), kReferenceSceneClock, kLandFrom);
        robin.set_animation("Land");
        robin.restart_animation();
        call_play_sound(frames, 10, 1.25, value(player, kMotherX), 0);
    }
    if (robin.get_frame() == kStandFrame && scene_clock_in(frames, kLandFrom, kStandBy)) {
        wake_up(frames);
    }
    // This scene's clock runs on through dialogue boxes.
    Sprite& reference = reference_object(frames);
    if (value(reference, kReferenceSceneClock) > 0) {
        add_value(reference, kReferenceSceneClock, sixtieths());
    }
}
