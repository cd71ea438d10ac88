#pragma once
// What the White's encounter and its attacks share: its stances ("behave"),
// who is who on the field, and the attacks' steps, which the encounter's
// frame runs at their places in its tick.
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/vocabulary.h"

namespace white {

// "behave": idle, the glasses, the pointing dash, the crouch and punches.
inline constexpr double kWhiteIdle = 0;
inline constexpr double kWhiteGlassesAttack = 1;
inline constexpr double kWhitePointingDash = 2;
inline constexpr double kWhiteCrouching = 3;

// The White herself (her NPCs, drawn by the N_White sprites) and Mina's
// armed agent.
inline bool is_white(const FrameObject& npc) { return value(npc, kNpcType) == kWhiteBody; }
inline bool is_mina(const FrameObject& npc) { return value(npc, kNpcType) == kMinaAgent; }
inline bool white_present(Frames& frames) { return first_instance_where(frames, kNpcList, is_white) != nullptr; }

// Every White turns to the player.
inline void face_player(Frames& frames) {
    const double px = player_x(frames);
    each_instance_where(frames, kNpcList, is_white,
                        [px](Sprite& w) { set_value(w, kNpcDirection, sign_of(px - value(w, kNpcX))); });
}
// Every sprite of hers shows the animation, restarted unless it shows
// already; or restarted whatever it showed.
inline void show_on_every_sprite(Frames& frames, const char* animation) {
    each_instance(frames, kWhiteList, [animation](Sprite& s) { show_animation(s, animation); });
}
inline void restart_on_every_sprite(Frames& frames, const char* animation) {
    each_instance(frames, kWhiteList, [animation](Sprite& s) { restart_animation(s, animation); });
}

}  // namespace white

// The attack scheduler with the glasses attack, run every tick; the
// pointing dash while "behave" is 2; the crouch sequence (on the selected
// White) and Mina's punch run (on the selected agents) while it is 3.
void schedule_white_attacks(Frames& frames);
void run_white_pointing_dash(Frames& frames);
void run_white_crouch(Frames& frames);
void run_mina_punches(Frames& frames);
