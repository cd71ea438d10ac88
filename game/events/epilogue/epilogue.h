#pragma once

class Frames;
// What the event code of the epilogue (endings, results and bonus fights)
// offers the other directories.
class FrameObject;
class ObjectList;

// Sine and cosine of an angle in degrees: sin_degrees and cos_degrees of
// game/events/vocabulary/vocabulary.h.

// Narrows the list's selection to one of its selected instances, drawn with
// random(selected count), and returns it; with nothing selected, returns
// null and draws no number.
FrameObject* pick_random_instance(ObjectList& list);

// The epilogue groups of the last house room.
void run_special_sequences(Frames& frames);
// The results, the ending and the two bonus fights of the extra rooms.
void run_end_results_extra(Frames& frames);
void run_ending_sequence_extra(Frames& frames);
void run_rz_fight_extra(Frames& frames);
void run_tagteam_fight_extra(Frames& frames);
