#pragma once
// What the event code of the HUD and the dialogue offers the other
// directories.
class Frames;

// Types the text controller's whole source text (the reference object's
// string 2, with markup) at once into its typed copy (string 3).
void type_whole_text(Frames& frames);
// Global value 11 = how many of the active stack slots hold the item of
// routine number 1.
void count_stack_slots(Frames& frames);
