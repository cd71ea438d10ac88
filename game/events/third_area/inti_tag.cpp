// The Inti fight's character swap: a press of the swap button while the
// prompt shows plays "Tag" on the player sprite and the companions; on its
// fourth frame a flash and a fan of four sparks leave the player sprite,
// and on its eighth control passes to the other character.
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object2.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_tag_cpp {

using namespace inti;

// The swap button counts as pressed while its hold is below this; the swap
// sets it here, so the same press cannot count again.
constexpr double kSwapHeld = 10;
// The player stands this far from the arena's middle, on its own side,
// and stays hurt-proof until the hand-over.
constexpr double kSwapStandOff = 48;
constexpr double kSwapInvincible = -10;
// "Tag" sounds on frame 3, flashes on 4 and hands over on 8.
constexpr int kSoundFrame = 3;
constexpr int kFlashFrame = 4;
constexpr int kHandOverFrame = 8;
constexpr int kSparks = 4;
constexpr double kSparkStep = 40;

bool swap_pressed(Frames& frames) {
    const Sprite& input = input_helper(frames);
    set_global(frames, kGlobalScratch83, 0);
    if (value(input, kInputHelperVerticalRamp) == sixtieths()) set_global(frames, kGlobalScratch83, 1);
    const double held = value(input, kInputHelperExtraHeld);
    if (held > 0 && held < kSwapHeld) set_global(frames, kGlobalScratch83, 1);
    return global(frames, kGlobalScratch83) == 1;
}

bool player_busy(Frames& frames) {
    const Sprite& player = player_controller(frames);
    return value(player, kMotherStop) != 0 || value(player, kMotherMoveState) != 0 || value(player, kMotherMove1) != 0;
}

void play_tag(Sprite& sprite) {
    restart_animation(sprite, "Tag");
    sprite.blend_color.a = 255;
}

// The player sprite's action point 0, in whole pixels.
int point_x(Frames& frames) { return player_sprite(frames).get_image_point_x(0); }
int point_y(Frames& frames) { return player_sprite(frames).get_image_point_y(0); }

// Four sparks from the action point, the first in the direction global
// value 0 holds, each next one 40 degrees further round.
void spawn_inti_tag_sparks(Frames& frames) {
    const std::string from =
        "#Type,1,#X," + int_to_string(point_x(frames)) + ",#Y," + int_to_string(point_y(frames)) + ",#MoveDir,";
    for (int i = 0; i < kSparks; ++i) {
        call_spawn_effects(frames, kCollisionsLayerName, -200, 0,
                           from + number_to_string(global(frames, kGlobalCounter)));
        add_global(frames, kGlobalCounter, -kSparkStep);
    }
}

void flash(Frames& frames) {
    call_spawn_effects(frames, kCollisionsLayerName, point_x(frames), point_y(frames),
                       "AnimFrame,7,#Opacity,200,#SubOpacity,800,#Resize,800,Width*,0.2,Height*,0.2,Behind,N_Mina");
    shake_camera(frames, 2);
    spawn_inti_tag_sparks(frames);
}

void hand_over(Frames& frames) {
    call_release_player(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherInvincible, 0);
    call_respawn_player(frames, 1 - value(player, kMotherCharacter));
    Store w = working(frames);
    w.set(kIntiCharacter, 0);
    w.set(kIntiSideBehave, 0);
}

}  // namespace inti_tag_cpp

void start_inti_tag(Frames& frames) {
    using namespace inti_tag_cpp;
    if (!swap_pressed(frames) || player_busy(frames)) return;
    call_freeze_player_all_object220(frames);
    Sprite& player = player_controller(frames);
    const double side = sign_of(kArenaMiddle - player.exact_x);
    set_value(player, kMotherDirection, side);
    set_value(player, kMotherX, kArenaMiddle - side * kSwapStandOff);
    set_value(player, kMotherInvincible, kSwapInvincible);
    each_instance(frames, kMinaList, play_tag);
    play_tag(player_sprite(frames));
    working(frames).set(kIntiCharacter, 1);
    set_value(input_helper(frames), kInputHelperExtraHeld, kSwapHeld);
}

void update_inti_tag(Frames& frames) {
    using namespace inti_tag_cpp;
    const int frame = player_sprite(frames).get_frame();
    if (once(frames, LevelMarker::kIntiTagSound, frame == kSoundFrame)) {
        call_play_sound(frames, 77, 0.9, kArenaMiddle, 0);
    }
    if (once(frames, LevelMarker::kIntiTagFlash, frame == kFlashFrame)) flash(frames);
    if (once(frames, LevelMarker::kIntiTagHandOver, frame == kHandOverFrame)) hand_over(frames);
}
