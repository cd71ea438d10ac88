// The angle helpers are not written yet: until the movement code replaces
// these, no direction turns.
#include "game/events/player_movement/player_movement.h"

double angle_between(double, double) { return 0.0; }
double rotate_angle_toward(double a, double, double) { return a; }
