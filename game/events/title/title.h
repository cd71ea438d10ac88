#pragma once
// What the event code of frame "START" (title sequence, main menu and
// saving) offers the other directories.
class Frames;

// The frame's handlers: set-up on its first tick, start-of-frame events
// after the first animation update, end-of-frame events before the frame
// is cleared, and the per-tick events.
void setup_start_frame(Frames& frames);
void on_start_frame_start(Frames& frames);
void on_start_frame_end(Frames& frames);
void tick_start_frame(Frames& frames);

// Services that frame "Level" runs too: loading the settings values, and
// the object group shared with frame "START" (one tick).
void load_settings(Frames& frames);
void update_shared_object_group(Frames& frames);
