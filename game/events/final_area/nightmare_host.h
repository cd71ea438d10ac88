#pragma once
// The nightmare's host (the final area's NPC kind 43) from one of its files
// to another. The per-tick frame (nightmare_host.cpp) runs one dream set by
// "nmset", then the defeat, each with the NPC while the Object221 list's
// selection holds the NPC's shadow sprites ("the sprite": the first
// selected one). Each event of a set starts again from that selection and
// narrows it further (on_shadows); its actions on the sprite act on every
// sprite it kept, and its positions come from the first of them.
#include <string>
#include <utility>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object221.h"
#include "game/events/final_area/final_area.h"

// ---------------------------------------------------------------------------
// The dream sets and the end of a dream.
void update_dream_walker(Frames& frames, Sprite& npc);
void update_dream_flyer(Frames& frames, Sprite& npc);
void update_dream_tri(Frames& frames, Sprite& npc);
void update_dream_crawler(Frames& frames, Sprite& npc);
void update_nightmare_defeat(Frames& frames, Sprite& npc);

// ---------------------------------------------------------------------------
// The selection of shadow sprites.

// The first selected shadow sprite, or the list's first instance when none is.
inline Sprite& shadow_sprite(Frames& frames) {
    ObjectList& shadows = frames.list(kObject221List);
    FrameObject* first = shadows.first_selected();
    return first != nullptr ? static_cast<Sprite&>(*first) : first_sprite(frames, kObject221List);
}

// An event of a set: the shadow sprites narrowed to those that pass, act()
// when any do, the selection back afterwards.
template <typename Keep, typename Act>
bool on_shadows(Frames& frames, Keep&& keep, Act&& act) {
    return narrow(frames, kObject221List, std::forward<Keep>(keep), std::forward<Act>(act));
}

// fn(sprite) for each selected shadow sprite.
template <typename Fn>
void each_shadow(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kObject221List), std::forward<Fn>(fn));
}

inline auto in_dream_state(double state) { return value_equals(kObject221DreamState, state); }
inline auto not_in_dream_state(double state) {
    return [state](const FrameObject& s) { return value(s, kObject221DreamState) != state; };
}
inline auto showing(const char* animation) {
    return [animation](const Sprite& s) { return s.is_animation(animation); };
}
inline auto showing_frame(const char* animation, int frame) {
    return [animation, frame](const Sprite& s) { return s.is_animation(animation) && s.get_frame() == frame; };
}
inline double dream_clock(const FrameObject& shadow) { return value(shadow, kObject221Clock); }

// The animation shown from its start at a speed.
inline void play_from_start(Sprite& sprite, const char* animation, float speed) {
    sprite.set_animation(animation);
    sprite.restart_animation();
    sprite.set_animation_speed(speed);
}
// The animation stopped on a frame.
inline void hold_at(Sprite& sprite, const char* animation, int frame) {
    sprite.set_animation(animation);
    sprite.force_frame(frame);
}

// ---------------------------------------------------------------------------
// What several sets share.

// A dream ends: the selected sprites go into the defeat, its clock from 0.
inline void end_dream(Frames& frames) {
    each_shadow(frames, [](Sprite& s) {
        set_value(s, kObject221DreamState, kDreamDefeat);
        set_value(s, kObject221Clock, 0);
    });
}

// The wind-up flash over the host before a stomp, a beam or a tri attack.
inline constexpr const char* kWindUpFlash =
    "AnimFrame,7,Width*,1,Height*,1,#Opacity,500,Filter,255,#SubOpacity,500,#Resize,450";
// The flyer's chain: five segments, the head (place 4) on the sprite.
inline constexpr int kChainSegments = 5;
inline constexpr double kChainHead = 4;
// The floor line the walker lands on and the pillars rise from.
inline constexpr double kDreamFloorY = 1376;
// A companion's score in the story-progress store.
inline double companion_score(Frames& frames, StoreKey score) { return progress(frames).number(score); }
// Both stalks of the running stage are full: the flyer's and the tri's dream ends.
inline bool both_stalks_full(Frames& frames) {
    const Store w = working(frames);
    return w.number(kStalkFull1) == 1 && w.number(kStalkFull2) == 1;
}

// The petal burst of a weakened set: due when the petal counter has come
// round; the walker's burst is centred on the NPC's box height and the
// sprite's box middle, the flyer's and the tri's on the sprite.
void spawn_good_petals_at_centre(Frames& frames, const Sprite& npc);
void spawn_good_petals(Frames& frames);
// The walker and the crawler hurt the player on contact.
void hit_player_on_nightmare_contact(Frames& frames, const Sprite& npc);
// A red shot of the flyer or the tri on layer "Sprites", flying from
// `side` (-1 left, 1 right).
Sprite& spawn_red_shot(Frames& frames, double x, double y, double side);
// The tri's and the crawler's fade-in, on the selected sprites whose clock
// Y is below 100: the height factor J falls by 3J + 1 per second from 20
// while the sprite grows opaque. Those whose J has reached 1 arrived: they
// settle whole (Y 100, J 1, opaque).
void shrink_into_view(Frames& frames);
inline constexpr double kInViewClock = 100;
inline bool arrived_in_view(const FrameObject& shadow) { return value(shadow, kObject221HeightFactor) <= 1; }
void settle_in_view(Sprite& shadow);
