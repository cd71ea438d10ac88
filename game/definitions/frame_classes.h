#pragma once
// The game's two frame classes, "START" (frame 0: logos, title and menus)
// and "Level" (frame 1: everything else), whose hooks lead straight into
// the event code, and the Frames operations table that selects them.
#include "runtime/frame.h"
#include "runtime/frames.h"

#include <cstdint>
#include <span>
#include <string_view>

class StartFrame : public Frame {
public:
    StartFrame() : Frame("START") {}
    void on_start(Frames& frames) override;
    void after_start(Frames& frames) override;
    void on_end(Frames& frames) override;
    void handle_events(Frames& frames) override;
};

class LevelFrame : public Frame {
public:
    LevelFrame() : Frame("Level") {}
    void on_start(Frames& frames) override;
    void after_start(Frames& frames) override;
    void on_end(Frames& frames) override;
    void handle_events(Frames& frames) override;
};

// The frame class for 0 and 1, none for any other index. Nothing else
// changes: the frame sets itself up on its first tick.
void select_frame_class(Frames& frames, int index);

// What every frame sets on entry before its objects: its index, size and
// background colour, and its layers by name, each unscrolled and visible.
struct FrameArea {
    int index;
    int width;
    int height;
    std::uint32_t background;
    std::span<const std::string_view> layer_names;
};
void set_up_frame_area(Frames& frames, const FrameArea& area);

// Default instances into the lists that read one while empty, once at start-up.
void init_game_object_lists(Frames& frames);

// The table the game's Frames object runs with.
extern const FramesSlotTable game_frames_slots;
