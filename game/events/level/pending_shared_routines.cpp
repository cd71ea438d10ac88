// Shared routines that the Level tick and the other shared routines call but
// whose bodies are written with the rest of them: each does nothing until then.
#include "game/events/level/routines.h"

