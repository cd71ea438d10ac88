#pragma once
// What the HUD and dialogue code offers the other event directories.
class Frames;

// The typing pass: one item for every text object being typed.
void build_text_bubble(Frames& frames);
// The digit pass: one digit of every number display being redrawn.
void draw_counter_digit(Frames& frames);
