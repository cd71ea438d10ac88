#pragma once
// Inside the final area: the nightmare stalks' steps from one file to
// another. The root (nightmare_stalks_sequence.cpp) runs the clock and the
// stage dispatcher; the veil and frame sprites, each stage and the change
// of stage have files of their own.
#include <algorithm>
#include <cstdint>

#include "game/definitions/values/object202.h"
#include "game/events/final_area/final_area.h"

// The stage clock and the stage number.
inline double nightmare_clock(Frames& frames) { return working(frames).number(kNightmareClock); }
inline double nightmare_stage(Frames& frames) { return working(frames).number(kNightmareSet); }
inline constexpr double kLastStage = 4;
inline constexpr double kSequenceOver = 5;

// The frame sprites of a role.
inline auto frame_role_is(double role) { return value_equals(kObject202Role, role); }
inline bool any_frame_of_role(Frames& frames, double role) {
    return first_instance_where(frames, kObject202List, frame_role_is(role)) != nullptr;
}
// The alpha byte of a fade that has run that share of its way.
inline std::uint8_t fade_alpha(double share) {
    return static_cast<std::uint8_t>(std::clamp(double_to_int(share * 255), 0, 255));
}
// The alpha byte from the opacity in percent (value B).
inline void show_frame_opacity(Sprite& frame) { set_opacity_percent(frame, value(frame, kObject202Opacity)); }

// The dream host of a stage at a point.
Sprite& release_dream_host(Frames& frames, double x, double y);
// A stage's stalks full: the player frozen with its animations free, the
// Object162 list selected where the stage says so.
void freeze_player_for_stalks(Frames& frames);

// Veil and frame sprites.
void update_nightmare_frames(Frames& frames);
// On the stage frames the dispatcher has dropped this tick.
void slam_stage_frames(Frames& frames);
// On the selected frame sprites.
void fade_in_selected_frames(Frames& frames);

// Stage 1.
void build_stage_1_scenery(Frames& frames);
void update_stage_1(Frames& frames);
void scroll_stage_1_bands(Frames& frames);
void update_stage_1_weather(Frames& frames);
void update_stage_1_nut(Frames& frames);
// Stage 2.
void build_stage_2_scenery(Frames& frames);
void update_stage_2(Frames& frames);
void update_stage_2_shards(Frames& frames);
void update_stage_2_teslas(Frames& frames);
// Stage 3.
void build_stage_3_scenery(Frames& frames);
void update_stage_3(Frames& frames);
void update_stage_3_backdrops(Frames& frames);
void update_stage_3_cogs(Frames& frames);
// Stage 4, the change of stage and the clean-up of a beaten dream.
void update_stage_4(Frames& frames);
void spawn_stage_4_motes(Frames& frames);
void end_nightmare_stage(Frames& frames);
void clear_dream_objects(Frames& frames);
