#pragma once
// The services of the in-game menus that the other event directories call.
#include <string>

class Frames;

// The HUD, dialogue box and pause menu, one tick.
void update_hud_and_menu(Frames& frames);

// A number as its text.
std::string format_number(double x);
