// Stand-in until the game manager owns the window: switching fullscreen
// only records the state asked for.
#include "runtime/game_manager.h"

void GameManager::set_fullscreen(bool on) { fullscreen = on; }
