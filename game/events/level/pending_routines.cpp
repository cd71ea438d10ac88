// Routines of frame "Level" whose bodies are not written yet. Each does
// nothing until the code that owns it replaces it here:
//   run_update_music, run_store_credit_row: the shared routines (issue L2).
#include "game/events/level/routines.h"

