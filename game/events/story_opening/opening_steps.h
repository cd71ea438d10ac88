#pragma once
// The steps that the room groups of the opening areas share beyond the
// story steps of the vocabulary: the night of the blocky rooms, the hazard
// armours' steps, Black's running steps and the electric traps of Black's
// rooms.
#include "game/definitions/creators.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object18.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/backdrop.h"
#include "runtime/color.h"

namespace opening_steps {

// The blue of the night in the blocky rooms.
inline constexpr Color kNightSky{14, 134, 254, 255};

// The night sky that the endings of the blocky rooms lay over the far
// layer, `width` pixels wide.
inline void spread_night_sky(Frames& frames, int width) {
    PatternBackdrop& sky = spawn_at(frames, create_object_222, 0, 0, kLayerFar);
    sky.set_pattern_offset(128, 256);
    sky.set_pattern_scale(2, 2);
    sky.set_width(width);
    sky.set_height(1024);
    tint_with(sky, kNightSky);
}

// fn(backdrop) for every backdrop of the village's night (types 238, 237,
// 18 and 239, in that order).
template <typename Fn>
void each_night_backdrop(Frames& frames, Fn&& fn) {
    for (int list : {type_list("Object238"), type_list("Object237"), kObject18List, type_list("Object239")}) {
        each_instance<FrameObject>(frames, list, fn);
    }
}

// fn(the first N_Black2 showing `animation` at frame `at`), once per run of
// ticks in which one does.
template <typename Fn>
void on_black_frame(Frames& frames, const char* animation, int at, LevelMarker marker, Fn&& fn) {
    const Sprite* black = first_instance_where(frames, kBlack2List, [&](const Sprite& b) {
        return b.is_animation(animation) && b.get_frame() == at;
    });
    if (once(frames, marker, black != nullptr)) fn(*black);
}

// Black's running steps, on the frames 1 and 4 of its "Fury Run", panned at
// the first Black there; each room that hears them keeps its own markers.
inline void play_fury_run_steps(Frames& frames, LevelMarker on_frame1, LevelMarker on_frame4) {
    on_black_frame(frames, "Fury Run", 1, on_frame1,
                   [&](const Sprite& black) { call_play_sound_all_n_black2(frames, 111, 0.9, black.get_x(), 0); });
    on_black_frame(frames, "Fury Run", 4, on_frame4,
                   [&](const Sprite& black) { call_play_sound_all_n_black2(frames, 111, 0.75, black.get_x(), 0); });
}

// The electric traps of Black's rooms start their live time over and stay
// locked each tick, unless the scene's "me-move1" is at this.
inline constexpr double kTrapsLeftAlone = 3;
inline void hold_scene_electric_traps(Frames& frames) {
    if (working(frames).number(kMeMove1) == kTrapsLeftAlone) return;
    each_instance(frames, kObject162List, [](Sprite& trap) {
        if (value(trap, kObject162Kind) != kKindElectricTrap) return;
        set_value(trap, kObject162TrapTimer, value(trap, kObject162TrapLiveTime));
        set_value(trap, kObject162Locked, 1);
    });
}

}  // namespace opening_steps
