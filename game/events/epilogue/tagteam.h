#pragma once
// The tag-team fight inside the epilogue: two fighters who take turns, each
// an N_Corner picture, a Demo anchor and an NPC body tied by its number.
// The fight's tick (tagteam_fight.cpp) hands each fighter to its
// controller (tagteam_fighter.cpp), whose moves are in tagteam_moves.cpp;
// what the moves leave behind is driven by tagteam_projectiles.cpp, and the
// win by tagteam_victory.cpp.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace tagteam {

// The fight's health: the bodies start at kBodyHealth and the fight is won
// when fighter 1's falls to kBeatenHealth (values/npc.h).
inline constexpr double kBodyHealth = 3750;
// The fight phase ("cbehave"): running, and won.
inline constexpr double kFightRunning = 1;
inline constexpr double kFightWon = 4;
// The joint-attack phase ("ctogether2"): armed, and asked for this tick.
inline constexpr double kTogetherArmed = 1;
inline constexpr double kTogetherRequested = 2;
// A trail of afterimages starts at this trail timer.
inline constexpr double kTrailOn = 20;
// The half width of the arena around "ccenter".
inline constexpr double kArenaHalfWidth = 544;

// The name of the fighter's animation of that base name: the base followed
// by the fighter's suffix.
inline std::string fighter_animation(const FrameObject& corner, const char* base) {
    return join_strings(base, string(corner, kCornerStrSuffix));
}
inline bool showing(const Sprite& corner, const char* base) { return corner.is_animation(fighter_animation(corner, base)); }
inline void show(Sprite& corner, const char* base) { corner.set_animation(fighter_animation(corner, base)); }
inline void show_from_start(Sprite& corner, const char* base) { restart_animation(corner, fighter_animation(corner, base)); }

inline double fighter_of(const FrameObject& corner) { return value(corner, kCornerFighter); }
inline double body_type_of(double fighter) { return kCornerBodyTypeBase - fighter; }

// Sound n at that frequency ratio and volume, panned by x.
inline void sound(Frames& frames, double n, double ratio, double x, double volume_db) {
    call_play_sound_all_n_corner(frames, n, ratio, x, volume_db);
}

// A hit box on the player's layer, w by h at (x, y), that hurts the player.
inline void hit_box(Frames& frames, double x, double y, double w, double h, double damage) {
    Sprite& box = hit_player_at(frames, x, y, damage);
    box.set_width(static_cast<float>(w));
    box.set_height(static_cast<float>(h));
}

// One fighter as its controller sees it: its picture, and its anchors and
// bodies, the selections of those lists while the controller runs.
struct Fighter {
    Frames& frames;
    Sprite& corner;

    double id() const { return fighter_of(corner); }
    ObjectList& demos() const { return frames.list(kDemoList); }
    ObjectList& bodies() const { return frames.list(kNpcList); }
    Sprite& demo() const { return static_cast<Sprite&>(*demos().first_selected()); }
    Sprite& body() const { return static_cast<Sprite&>(*bodies().first_selected()); }
    template <typename Fn>
    void each_demo(Fn&& fn) const {
        each_selected(demos(), fn);
    }
    template <typename Fn>
    void each_body(Fn&& fn) const {
        each_selected(bodies(), fn);
    }
    double clock() const { return value(corner, kCornerClock); }
    void set_clock(double x) const { set_value(corner, kCornerClock, x); }
    double state() const { return value(corner, kCornerState); }
    void set_state(double x) const { set_value(corner, kCornerState, x); }
    bool on_arc() const { return value(corner, kCornerArcSpeed) != 0; }
    double arc_progress() const { return value(corner, kCornerArcProgress); }
    double direction() const { return value(demo(), kDemoDirection); }
    void set_body_values(int k, double x) const {
        each_body([&](Sprite& b) { set_value(b, k, x); });
    }
    // Every anchor turned toward x (0 when it stands there).
    void face(double x) const {
        each_demo([&](Sprite& d) { set_value(d, kDemoDirection, sign_of(x - d.exact_x)); });
    }
    void face_player() const { face(player_x(frames)); }
    void face_centre() const { face(working(frames).number(kCornerCenter)); }
    // The i-th body takes the i-th anchor's direction, round the anchors.
    void bodies_take_facing() const {
        int k = 0;
        each_body([&](Sprite& b) { set_value(b, kNpcDirection, value(*demos().get_nth_selected(k++), kDemoDirection)); });
    }
    // The anchors take the first body's direction.
    void demos_take_facing() const {
        const double direction = value(body(), kNpcDirection);
        each_demo([direction](Sprite& d) { set_value(d, kDemoDirection, direction); });
    }
    // The move ends: its state cleared and its body leading again.
    void end_move() const { call_set_corner_state_all_npc_n_corner_demo(frames, id()); }
    // An arc hop from where the anchor stands to end_x on the floor, its top
    // at half the control height.
    void hop(double speed, double end_x, double control_height) const {
        const double ground = working(frames).number(kCornerGround);
        call_set_corner_move_all_npc_n_corner_demo(frames, id(), speed, demo().exact_x, ground, end_x, ground, 0,
                                                   ground - control_height, 1);
    }
    void smoke() const { call_spawn_corner_smoke_all_npc_n_corner_demo(frames, id()); }
    void sound(double n, double ratio, double volume_db) const {
        tagteam::sound(frames, n, ratio, demo().exact_x, volume_db);
    }
};

// A move's arc hop as a row of its table: the clock it starts on, where the
// anchor turns first, its speed, its end (reach along the facing, from the
// anchor or from the arena's centre), its control height, its animation
// (from the start or not, at a speed of its own or its own), and its whoosh
// (sound 100 at that ratio, -8 dB, on that channel or on none). The hop
// smokes at the anchor and moves the clock on by one.
enum class HopFacing { kFacingKept, kFacingAway, kFacingCentre };
enum class HopFrom { kFromAnchor, kFromCentre };
struct Hop {
    double clock;
    HopFacing facing;
    double speed;
    HopFrom from;
    double reach;
    double control_height;
    const char* animation;
    bool restart;
    float animation_speed;  // 0 keeps the animation's own
    double whoosh_ratio;
    double whoosh_channel;  // 0 none
};

// The fight's parts, each run by the fight's tick.
void run_tagteam_fighter(Frames& frames, Sprite& corner);
void check_tagteam_fight_end(Frames& frames);
void spawn_afterimages(Frames& frames);
void fade_afterimages(Frames& frames);
void strike_mass_attack(Frames& frames);
void update_ground_blade(Frames& frames, Sprite& blade);
void update_saturn_shot(Frames& frames, Sprite& shot);
void shrink_ray_segments(Frames& frames);

// The controller's parts: the state handlers and the animation upkeep.
void run_move_dive(const Fighter& f);
void run_move_leap_slam(const Fighter& f);
void run_move_shockwave(const Fighter& f);
void run_move_throw(const Fighter& f);
void run_move_together(const Fighter& f);
void run_move_sword_run(const Fighter& f);
void run_move_charged_shot(const Fighter& f);
void run_tag_out(const Fighter& f);
void run_tag_in(const Fighter& f);
void update_fighter_animation(const Fighter& f);

}  // namespace tagteam
