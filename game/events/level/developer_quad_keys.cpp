// Developer mode's quick gifts: F5 hands the player quads and throws quad
// pieces from the mouse, F6 writes the checkpoint save.
#include <SDL.h>

#include <string>

#include "game/definitions/values/robin.h"
#include "game/events/level/level.h"
#include "input/key_records.h"
#include "runtime/text.h"

namespace developer_quad_keys_cpp {

constexpr int kQuadsPerPress = 20;
constexpr double kCheckpointSlot = -1;

}  // namespace developer_quad_keys_cpp

using namespace developer_quad_keys_cpp;

void run_developer_quad_and_save_keys(Frames& frames) {
    if (is_key_pressed(SDLK_F5)) {
        add_value(player_sprite(frames), kRobinQuadReserve, kQuadsPerPress);
        for (int i = 0; i < kQuadsPerPress; ++i) spawn_debug_quad(frames);
    }
    if (is_key_pressed(SDLK_F6)) {
        call_save_game_level(frames, kCheckpointSlot);
        set_global(frames, kGlobalSaveSlot, kCheckpointSlot);
    }
}

void spawn_debug_quad(Frames& frames) {
    // Drawn in this order: speed, direction, angle, frame.
    const int speed = random(300) + 900;
    const int direction = random(360);
    const int angle = random(3200) - 1600;
    const int frame = random(5) + 1;
    const std::string parameters = "Animation,Quad,AnimFrame," + int_to_string(frame) + ",#Type,48,#Angle," +
                                   int_to_string(angle) + ",#MoveDir," + int_to_string(direction) + ",#MoveSpeed," +
                                   int_to_string(speed);
    call_spawn_effects(frames, kFrontLayerName, frames.get_mouse_x(), frames.get_mouse_y(), parameters);
}
