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

// The leading-zero icons of the number displays, on the selections the
// caller has made of Object35 and Effects: the selected icons shown when a
// selected display shows a single digit; and that test for the icons of
// display 1 (every icon of "variable2" 1 hidden first).
void show_selected_icons_if_single_digit(Frames& frames);
void show_zero_digit_1(Frames& frames);
