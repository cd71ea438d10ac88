#pragma once
// The steps that the room groups of the opening areas share: scripted
// walks, taking control, the scene actors and their talk triggers, and the
// dialogue bubbles.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object18.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/backdrop.h"
#include "runtime/color.h"

namespace story_steps {

// "move1" of a scripted walk to the x in "move3".
inline constexpr double kWalkTo = 20;

// How far the story has gone: the progress key "village17".
inline double story_stage(Frames& frames) { return progress(frames).number(kVillage17); }

// Room scene `scene` armed: the reference object's scene number set and the
// room scenes' group on.
inline void arm_room_scene(Frames& frames, double scene) {
    set_value(reference_object(frames), kReferenceRoomScene, scene);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// The player walks to x; the caller decides whether control is reset first.
inline void walk_player_to(Frames& frames, double x) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, kWalkTo);
    set_value(player, kMotherMove3, x);
}

// A clean start for a scripted walk: the player's state reset, then the walk.
inline void scripted_walk(Frames& frames, double x) {
    call_routine(frames, kResetPlayerState);
    walk_player_to(frames, x);
}

// The camera placed, with its position and goal values following it.
inline void place_camera(Frames& frames, double x, double y) {
    Sprite& cam = camera(frames);
    cam.set_position(x, y);
    set_value(cam, kScrollX, cam.get_x());
    set_value(cam, kScrollY, cam.get_y());
    set_value(cam, kScrollGoX, cam.get_x());
    set_value(cam, kScrollGoY, cam.get_y());
}

// The actor turned toward the player, unless it stands exactly at the
// player's x.
inline void face_player(Frames& frames, Sprite& actor) {
    const double px = player_pixel_x(frames);
    if (actor.get_x() == px) return;
    set_value(actor, kDemoDirection, px > actor.get_x() ? 1 : -1);
}

// A dialogue bubble told to close.
inline constexpr double kBubbleClosing = 10;
inline constexpr double kBubbleCloseHidden = 2;
inline void close_bubble(Sprite& text) {
    set_value(text, kTextCloseCountdown, kBubbleClosing);
    set_value(text, kTextHiddenLetters, kBubbleCloseHidden);
    set_value(text, kTextNextLine, 0);
}
// Every dialogue bubble told to close, open or not.
inline void close_all_bubbles(Frames& frames) { each_instance(frames, kTextList, close_bubble); }

// A placed character: its "Demo" actor and its sprite at one spot on the
// sprites layer, the actor tied to the sprite by its fixed value.
struct ActorPair {
    Sprite& actor;
    Sprite& sprite;
};
template <typename Creator>
ActorPair place_actor_pair(Frames& frames, Creator creator, double x, double y, double id) {
    Sprite& sprite = spawn_at(frames, creator, x, y, kLayerSprites);
    Sprite& actor = spawn_at(frames, create_Demo, x, y, kLayerSprites);
    set_value(actor, kDemoId, id);
    set_value(actor, kDemoUid, sprite.get_fixed_value());
    return {actor, sprite};
}

// The royal's actor in the house's launch and shuttle rooms.
inline constexpr double kRoyalActor = 1;
inline bool royal_actor(const Sprite& actor) { return value(actor, kDemoId) == kRoyalActor; }

// Whether any actor of that id stands in the room.
inline bool actors_exist(Frames& frames, double id) {
    return first_instance_where(frames, kDemoList, [&](const Sprite& a) { return value(a, kDemoId) == id; }) != nullptr;
}

// fn(actor) for each actor of that id, in the list's order.
template <typename Fn>
void each_actor(Frames& frames, double id, Fn&& fn) {
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoId) == id) fn(actor);
    });
}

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

// The walking hazard armours' steps: on each of their frames 5 and 10 one
// sound, once per run of ticks in which some armour shows that frame,
// panned at the first of them. `play` is the sound thunk of the room.
inline constexpr double kArmorStepSound = 74;
inline constexpr double kArmorStepDb = -4;
struct ArmorStep {
    int frame;
    double ratio;
    LevelMarker marker;
};
template <typename Play>
void play_hazard_armor_steps(Frames& frames, const ArmorStep (&steps)[2], Play&& play) {
    ObjectList& armours = frames.list(kHazardArmorList);
    narrow(frames, kHazardArmorList, [](const Sprite& a) { return a.is_animation("Walk"); }, [&] {
        for (const ArmorStep& step : steps) {
            SelectionScope scope(frames.selection_stack, armours);
            const bool any = keep_if<Sprite>(armours, [&](const Sprite& a) { return a.get_frame() == step.frame; }) > 0;
            if (once(frames, step.marker, any)) {
                play(frames, kArmorStepSound, step.ratio, armours.first_selected()->get_x(), kArmorStepDb);
            }
        }
    });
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

}  // namespace story_steps
