#pragma once
// Services of other directories that HUD and dialogue code calls and that
// are not written on this branch yet. pending_services.cpp gives each a
// least body until the code that owns it replaces it and this file goes:
// - the player's movement code: the letter typer, its tag reader, the digit
//   drawer of number displays, the sign opener and the Level forwarders of
//   the two text passes;
// - frame "Level": the routine entry of the text conversion and the sound
//   routine both frames share;
// - frame "START": the save writer, the channel sound and the check of one
//   stack slot;
// - the title and menu code's text helpers, which are one-liners whose
//   contract is complete, so their least bodies are their whole bodies.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/value.h"

class Frames;
class FrameObject;
class Sprite;

// Every least body that stands for behaviour reports its call here, with
// its own name and the instance it was given (null for none), so that tests
// can see what was asked for. Nothing listens in the game.
using PendingServiceListener = std::function<void(std::string_view service, Frames& frames, FrameObject* instance)>;
extern PendingServiceListener pending_service_listener;

// The player's movement code: text and number displays.
// Types one item of the text object's glyph list: a letter sprite per
// glyph, a line break, or a tag read by read_text_tag_item.
void type_text_object_step(Frames& frames, Sprite& text_object);
// Sets the text object's values from the tag item being typed.
void read_text_tag_item(Frames& frames, Sprite& text_object);
// One digit sprite for the selected number displays.
void draw_counter_digit_sprite(Frames& frames);
// A sign's talk controller waiting to open (value 0 = -5) opens its text.
void open_sign_text(Frames& frames);
// The frame "Level" forwarders of build_text_bubble and draw_counter_digit.
void run_build_text_bubble_level(Frames& frames);
void run_draw_counter_digit_level(Frames& frames);

// Frame "Level": the routine entry of type_whole_text, and the sound routine
// (numbers 1 to 4: sound, frequency ratio, pan x, volume offset in dB).
void run_type_whole_text_level(Frames& frames);
void play_sound(Frames& frames);

// Frame "START": the save writer (number 1 the slot), the sound on a channel
// (number 5 the 1-based channel) and the check of stack slot global value
// kGlobalStackSlot against the item of routine number 1.
void write_save_game(Frames& frames);
void play_sound_on_channel(Frames& frames);
void count_stack_slot(Frames& frames);

// Text helpers of the title and menu code.
std::string get_left_chars(const std::string& text, std::int64_t n);
std::string concat_value(const std::string& text, const Value& v);
std::string format_int(int n);
std::string format_value(const Value& v);
// a to z become A to Z; every other byte stays.
std::string to_upper(const std::string& text);
