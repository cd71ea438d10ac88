// The game's entry point: the runtime's Frames object runs with the game's
// frame classes.
#include "game/definitions/frame_classes.h"
#include "runtime/frames.h"
#include "runtime/game_manager.h"

int main() {
    game_frames().slots = &game_frames_slots;
    return game_main();
}
