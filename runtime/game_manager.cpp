/*
 * Defines the two process-wide objects; the tick length starts at zero.
 */
#include "runtime/game_manager.h"

GameManager game_manager;
double frame_delta = 0.0;
