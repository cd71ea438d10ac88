// The game's entry point: the runtime's Frames object runs with the game's
// frame classes, and event code reaches the game manager through its slots.
#include "app/game_manager.h"
#include "game/definitions/frame_classes.h"
#include "runtime/frames.h"

int main() {
    Frames& frames = game_frames();
    frames.slots = &game_frames_slots;
    frames.app = &game_manager_slots;
    return game_main();
}
