// Steps of the Level tick and shared routine bodies that the routines here
// run but that are not written yet; each does nothing until the code of the
// tick replaces it.
#include "game/events/level/routines.h"

