#include "game/definitions/frame_classes.h"

#include "game/events/level_dispatch/level_setup.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/object_content.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/title/title.h"
#include "input/language_screen.h"

void StartFrame::on_start(Frames& frames) { setup_start_frame(frames); }
void StartFrame::after_start(Frames& frames) { on_start_frame_start(frames); }
void StartFrame::on_end(Frames& frames) {
    on_start_frame_end(frames);
    frames.clear_frame();
}
void StartFrame::handle_events(Frames& frames) { tick_start_frame(frames); }

void LevelFrame::on_start(Frames& frames) { setup_level_frame(frames); }
void LevelFrame::after_start(Frames& frames) { start_level_frame(frames); }
void LevelFrame::on_end(Frames& frames) { frames.clear_frame(); }
void LevelFrame::handle_events(Frames& frames) { run_level_tick(frames); }

void select_frame_class(Frames& frames, int index) {
    // Both are made on the first call, "START" first, and live to the end.
    static StartFrame start_frame;
    static LevelFrame level_frame;
    frames.frame_class = index == 0 ? static_cast<Frame*>(&start_frame)
                                    : index == 1 ? static_cast<Frame*>(&level_frame) : nullptr;
}

// The letter sprites: their animations are the game's bitmap fonts.
constexpr int kLetterSpriteType = 163;

// Start-up, once: the per-type content beside the asset file (the language
// screen's captions take the letter sprites' fonts from it), then the lists'
// default instances.
void init_game_object_lists(Frames& frames) {
    load_object_content();
    set_language_caption_font(object_content(kLetterSpriteType).animations);
    fill_list_defaults(frames);
}

const FramesSlotTable game_frames_slots = {
    update_sprite_lists,
    select_frame_class,
    init_game_object_lists,
};

void set_up_frame_area(Frames& frames, const FrameArea& area) {
    frames.frame_index = area.index;
    frames.frame_width = frames.frame_width_copy = area.width;
    frames.frame_height = frames.frame_height_copy = area.height;
    frames.background_color = area.background;
    frames.resize_layers(static_cast<int>(area.layer_names.size()));
    for (int i = 0; i < frames.layer_count(); ++i) {
        frames.setup_layer(i, 1.0, 1.0, true, 0, 0, std::string(area.layer_names[static_cast<std::size_t>(i)]));
    }
}
