// Placeholders until the code of the endings, results and bonus fights is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/epilogue/epilogue.h"
#include "game/events/vocabulary/pending.h"

void run_special_sequences(Frames& frames) { pending(frames, "run_special_sequences"); }
void run_end_results_extra(Frames& frames) { pending(frames, "run_end_results_extra"); }
void run_ending_sequence_extra(Frames& frames) { pending(frames, "run_ending_sequence_extra"); }
void run_rz_fight_extra(Frames& frames) { pending(frames, "run_rz_fight_extra"); }
void run_tagteam_fight_extra(Frames& frames) { pending(frames, "run_tagteam_fight_extra"); }
