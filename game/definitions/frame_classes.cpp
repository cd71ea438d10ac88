#include "game/definitions/frame_classes.h"

void select_frame_class(Frames& frames, int index) {
    // Both are made on the first call, "START" first, and live to the end.
    static StartFrame start_frame;
    static LevelFrame level_frame;
    frames.frame_class = index == 0 ? static_cast<Frame*>(&start_frame)
                                    : index == 1 ? static_cast<Frame*>(&level_frame) : nullptr;
}

namespace frame_classes_cpp {

// The object-type table that says which lists hold which default is not
// written yet.
void fill_default_lists(Frames&) {}

}  // namespace frame_classes_cpp

const FramesSlotTable game_frames_slots = {
    update_sprite_lists,
    select_frame_class,
    frame_classes_cpp::fill_default_lists,
};
