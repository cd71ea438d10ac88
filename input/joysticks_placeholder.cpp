// Stand-ins until controllers exist: no device is ever opened.
#include "input/joysticks.h"

void open_controllers() {}

void add_controller(int) {}

void remove_controller(int) {}

void find_joystick(int, int, bool) {}

void clear_joysticks() {}
