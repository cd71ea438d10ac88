#pragma once
// What the event code of the player's movement offers the other
// directories.

// The unsigned angle between two directions in degrees, 0 to 180.
double angle_between(double a, double b);
// b when it lies within step degrees of a, else a turned by step toward b
// the shorter way.
double rotate_angle_toward(double a, double b, double step);
