// Routines of frame "Level" whose bodies are not written yet. Each does
// nothing until the code that owns it replaces it here; none is left.
#include "game/events/level/routines.h"

