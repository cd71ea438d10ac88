// Stand-in for the fullscreen switch until the game manager provides
// `GameManager::set_fullscreen`: it only counts the requests. The real body is
// game_manager.set_fullscreen(!game_manager.fullscreen).
#include "input/key_records.h"

int fullscreen_toggle_requests = 0;

void request_fullscreen_toggle() { ++fullscreen_toggle_requests; }
