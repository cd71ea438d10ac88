#include "input/language_screen.h"

bool language_screen_active = false;

bool is_language_screen_active() { return language_screen_active; }

std::string dialogue_path = "data\\dia";
