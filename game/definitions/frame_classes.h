#pragma once
// The game's two frame classes, "START" (frame 0) and "Level" (frame 1),
// and the Frames operations table that selects them. The frames' handlers
// (set-up, start, tick and end events) are not written yet: both frames
// run no event code.
#include "runtime/frame.h"
#include "runtime/frames.h"

class StartFrame : public Frame {
public:
    StartFrame() : Frame("START") {}
};

class LevelFrame : public Frame {
public:
    LevelFrame() : Frame("Level") {}
};

// The frame class for 0 and 1, none for any other index.
void select_frame_class(Frames& frames, int index);

// The table the game's Frames object runs with.
extern const FramesSlotTable game_frames_slots;
