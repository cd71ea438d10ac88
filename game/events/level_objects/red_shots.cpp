// Red shots: each swings over a half circle above its launch point, then
// dives and homes on the player, speeding up, and bursts in red puffs on
// the floor line or under the wrench.
#include <cmath>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace red_shots_cpp {

using namespace level_objects;

constexpr int kBoxTests = 1;
// "variable3".
constexpr double kNew = 0;
constexpr double kSwinging = 1;
constexpr double kHoming = 2;
constexpr double kSwingRadius = 64;
constexpr double kSwingStart = -180;
constexpr double kSwingSpeed = 240;  // degrees per second
constexpr double kDiveDirection = 90;
constexpr double kStartSpeed = 400;
constexpr double kAcceleration = 400;
constexpr double kTurnRate = 6;  // times the remaining turn, per second
constexpr double kStrayReach = 700;  // from the middle of the view, sideways
constexpr double kAboveView = 128;
constexpr double kFloorLine = 1368;
constexpr double kEasyDamage = 12;
constexpr double kHardDamage = 20;
constexpr int kLaunchSound = 97;
constexpr int kLaunchChannel = 41;
constexpr int kBurstSound = 85;
constexpr int kBurstChannel = 42;
constexpr const char* kLaunchFlash =
    "Animation,Redshot,AnimFrame,122,Width*,0.3,Height*,0.3,#Resize,1000,Filter,255,#SubOpacity,1000,#Opacity,150";
constexpr const char* kBurstPuff = "Animation,Red Puff,Width*,2,Height*,2,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,600";
constexpr const char* kBurstRing = "Animation,Redshot,AnimFrame,1,Width*,2,Height*,2,#Resize,-700,Filter,255";
constexpr const char* kBurstFlash = "AnimFrame,12,#Variable,1,Width*,0.7,Height*,0.7,#Life,1,#Death,5";

void spawn_on_layer(Frames& frames, const Sprite& shot, const char* parameters) {
    call_spawn_effects_n_all_effects_object272(frames, layer_index_of(shot), shot.exact_x, shot.exact_y, parameters);
}

void launch(Frames& frames, Sprite& shot) {
    set_value(shot, kEffectsVariable, kSwingStart);
    set_value(shot, kEffectsVariable5, shot.exact_x + kSwingRadius * value(shot, kEffectsVariable2));
    set_value(shot, kEffectsVariable6, shot.exact_y);
    set_value(shot, kEffectsVariable3, kSwinging);
    set_value(shot, kEffectsVariable7, kStartSpeed);
    spawn_on_layer(frames, shot, kLaunchFlash);
    call_play_sound_on_channel(frames, kLaunchSound, 1.2, shot.exact_x, 0, kLaunchChannel);
}

// Over the top of the circle; at its far end the dive starts straight down,
// aimed at the player unless a target direction was given.
void swing(Frames& frames, Sprite& shot) {
    add_value(shot, kEffectsVariable, kSwingSpeed * frame_delta);
    if (value(shot, kEffectsVariable) >= 0.0) {
        set_value(shot, kEffectsVariable, 0);
        set_value(shot, kEffectsVariable3, kHoming);
        if (value(shot, kEffectsSlowDown) == 0.0) {
            set_value(shot, kEffectsVariable8,
                      pixel_direction(shot.exact_x, shot.exact_y, player_x(frames), player_centre_y(frames)));
        }
    }
    const double a = value(shot, kEffectsVariable);
    shot.set_position(value(shot, kEffectsVariable5) + kSwingRadius * cos_degrees(a) * value(shot, kEffectsVariable2),
                      value(shot, kEffectsVariable6) + kSwingRadius * sin_degrees(a));
    if (value(shot, kEffectsVariable3) == kHoming) set_value(shot, kEffectsVariable, kDiveDirection);
}

void home(Sprite& shot) {
    const double direction = value(shot, kEffectsVariable);
    const double step = value(shot, kEffectsVariable7) * frame_delta;
    shot.set_position(shot.exact_x + cos_degrees(direction) * step, shot.exact_y + sin_degrees(direction) * step);
    add_value(shot, kEffectsVariable7, kAcceleration * frame_delta);
    const auto from = static_cast<float>(direction);
    const auto target = static_cast<float>(value(shot, kEffectsVariable8));
    const auto turn = static_cast<float>(angle_between(from, target) * frame_delta * kTurnRate);
    set_value(shot, kEffectsVariable, rotate_angle_toward(from, target, turn));
}

void burst(Frames& frames, Sprite& shot) {
    call_play_sound_on_channel(frames, kBurstSound, 0.8, shot.exact_x, -1, kBurstChannel);
    spawn_on_layer(frames, shot, kBurstPuff);
    spawn_on_layer(frames, shot, kBurstRing);
    spawn_on_layer(frames, shot, kBurstFlash);
    shot.destroy();
}

}  // namespace red_shots_cpp

void update_red_shots(Frames& frames, Sprite& shot) {
    using namespace red_shots_cpp;
    if (value(shot, kEffectsVariable2) == 0.0) {
        set_value(shot, kEffectsVariable2, random(2) * 2 - 1);
        shot.set_collision_mode(kBoxTests);
    }
    if (value(shot, kEffectsVariable3) == kNew) launch(frames, shot);
    if (value(shot, kEffectsVariable3) == kSwinging) swing(frames, shot);
    if (value(shot, kEffectsVariable3) == kHoming) home(shot);
    // Measured from the middle of the view where it stands now, so that a
    // scrolled arena keeps its shots.
    const Sprite& view = reference_object(frames);
    const double middle = view.exact_x + global(frames, kGlobalPlayWidth) * 0.5;
    if (std::abs(middle - shot.exact_x) >= kStrayReach || shot.exact_y < view.exact_y - kAboveView) shot.destroy();
    if (shot.exact_y >= kFloorLine) {
        shot.set_y(kFloorLine);
        set_value(shot, kEffectsVariable9, 1);
    }
    if (value(shot, kEffectsVariable9) == 0.0 && overlaps_wrench_hit_box(frames, shot)) {
        call_parry_all_effects_randoms(frames, shot.exact_x, shot.exact_y);
        set_value(shot, kEffectsVariable9, 1);
    }
    if (value(shot, kEffectsVariable9) == 1.0) burst(frames, shot);
    if (shot.overlaps(player_controller(frames))) {
        const double difficulty = global(frames, kGlobalDifficulty);
        // A negative difficulty keeps the new box's damage at 0.
        const double damage = difficulty == 0 ? kEasyDamage : (difficulty > 0 ? kHardDamage : 0);
        hit_player(frames, damage);
    }
}
