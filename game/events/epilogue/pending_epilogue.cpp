// Placeholders until the code of the endings, results and bonus fights is written:
// each does nothing.
#include "game/events/epilogue/epilogue.h"

void run_special_sequences(Frames&) {}
void run_end_results_extra(Frames&) {}
void run_ending_sequence_extra(Frames&) {}
void run_rz_fight_extra(Frames&) {}
void run_tagteam_fight_extra(Frames&) {}
