#pragma once
// What the event code of the epilogue (endings, results and bonus fights)
// offers the other directories.

class Frames;

// The epilogue groups of the last house room.
void run_special_sequences(Frames& frames);
// The results, the ending and the two bonus fights of the extra rooms.
void run_end_results_extra(Frames& frames);
void run_ending_sequence_extra(Frames& frames);
void run_rz_fight_extra(Frames& frames);
void run_tagteam_fight_extra(Frames& frames);
