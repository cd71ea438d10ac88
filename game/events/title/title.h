#pragma once
// What the event code of frame "START" (title sequence, main menu and
// saving) offers the other directories.
#include <string>

class Frames;
class Value;

// The frame's handlers: set-up on its first tick, start-of-frame events
// after the first animation update, end-of-frame events before the frame
// is cleared, and the per-tick events.
void setup_start_frame(Frames& frames);
void on_start_frame_start(Frames& frames);
void on_start_frame_end(Frames& frames);
void tick_start_frame(Frames& frames);

// Texts from numbers and Values, as the event code of every area builds them.
// format_int: the decimal text of the int ("-7", "0").
std::string format_int(int n);
// format_number: the number text of number_to_string ("2.5", "3").
std::string format_number(double x);
// format_value: a string Value's text, a number Value's number text.
std::string format_value(const Value& v);
// concat_value: the text followed by format_value of the Value.
std::string concat_value(const std::string& text, const Value& v);
