#pragma once
// What the HUD and dialogue code offers the other event directories.
#include <string>

class Frames;

// The typing pass: one item for every text object being typed.
void build_text_bubble(Frames& frames);
// The digit pass: one digit of every number display being redrawn.
void draw_counter_digit(Frames& frames);

// Types the text controller's whole source text (the reference object's
// string 2, with markup) at once into its typed copy (string 3).
void type_whole_text(Frames& frames);
// Global value 11 = how many of the active stack slots hold the item of
// routine number 1.
void count_stack_slots(Frames& frames);

// The text "+" of the event code: left followed by right.
std::string join_strings(const std::string& left, std::string right);
