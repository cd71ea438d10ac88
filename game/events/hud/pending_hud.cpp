// The HUD and dialogue passes are not written yet: until the code that owns
// them replaces these, they do nothing.
#include "game/events/hud/hud.h"


