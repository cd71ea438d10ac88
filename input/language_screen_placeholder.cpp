// Stand-ins until the language screen exists: no language is read and the
// screen is never shown.
#include "input/language_screen.h"

void load_language_and_default_keys() {}

bool run_language_screen() { return false; }
