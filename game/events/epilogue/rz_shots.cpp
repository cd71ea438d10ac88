// The attacker's bone nails in the paired fight. A plain shot spins, stops,
// aims at the player and flies at him leaving afterimages; a marked shot is
// thrown on a spinning arc at once. Both burst at the floor line or when
// the wrench knocks them away, and hurt the player as they pass his centre.
#include <string>

#include "game/definitions/values/randoms.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/value.h"

namespace rz_shots_cpp {

constexpr double kMarked = 1;
// The shot's clock ("variable"): the spin ends at kStop, where the clock
// jumps by kStopJump; the aim runs from kAim, and the flight from kFlight,
// to which the clock is pushed from kAimDone on.
constexpr double kStop = 20;
constexpr double kStopJump = 10;
constexpr double kAim = 30;
constexpr double kAimDone = 90;
constexpr double kFlight = 150;
constexpr double kAfterimageEvery = 2;  // afterimage clock units
constexpr double kFloorLine = 608;
constexpr double kBurstMark = -1;  // "cutscenemade" of a shot due to burst
constexpr double kReach = 16;
constexpr double kDamage = 10;

bool is_marked(const FrameObject& shot) { return value(shot, kEffectsVariable8) == kMarked; }
bool knocked_away(const FrameObject& shot) { return value(shot, kEffectsVariable4) != 0; }
bool flying_at_player(const FrameObject& shot) { return value(shot, kEffectsVariable) >= kFlight && !knocked_away(shot); }

void turn_by(Sprite& shot, double degrees) { shot.set_angle(shot.get_angle() + static_cast<float>(degrees)); }

// A marked shot is thrown up and away on a random arc.
void launch_shot(Frames& frames, Sprite& shot) {
    if (is_marked(shot)) {
        set_value(shot, kEffectsMoveSpeed, -1000);
        set_value(shot, kEffectsMoveDir, 100 + random(600));
        set_value(shot, kEffectsGravity, -350 - random(400));
        set_value(shot, kEffectsVariable, kFlight);
    }
    rz::spawn_launch_sprays(frames, shot.exact_x, shot.exact_y);
}

void start_shot(Frames& frames, Sprite& shot) {
    rz::sound(frames, 80, 1.5, shot, -6);
    rz::sound(frames, 87, 1.45, shot, -5);
    shot.set_visible(true);
    set_value(shot, kEffectsMoveSpeed, 900 - random(200));
    restart_animation(shot, "Bone Nail");
    shot.set_collision_mode(1);
    launch_shot(frames, shot);
}

// Each step reads the clock as the step before left it, so the stop at 20
// starts the aim in the same tick, and the aim's end at 90 the flight.
void aim_shot(Frames& frames, Sprite& shot) {
    auto clock = [&] { return value(shot, kEffectsVariable); };
    if (clock() < kStop) turn_by(shot, 1900 * frame_delta);
    if (clock() >= kStop && clock() < kAim) {
        add_value(shot, kEffectsVariable, kStopJump);
        set_value(shot, kEffectsMoveSpeed, 0);
    }
    if (clock() >= kAim && clock() < kFlight) {
        const double dy = double_to_int(player_centre_y(frames)) - double_to_int(shot.exact_y);
        const double dx = double_to_int(player_x(frames)) - double_to_int(shot.exact_x);
        set_value(shot, kEffectsMoveDir, degrees_atan2(dy, dx));
        shot.set_angle(static_cast<float>(value(shot, kEffectsMoveDir)));
    }
    if (clock() >= kAimDone && clock() < kFlight) set_value(shot, kEffectsVariable, kFlight);
    if (clock() >= kFlight) {
        set_value(shot, kEffectsMoveSpeed, 1650);
        add_value(shot, kEffectsVariable2, sixtieths());
        if (value(shot, kEffectsVariable3) == 0) {
            rz::sound(frames, 12, 1.2, shot, -2);
            set_value(shot, kEffectsVariable3, 1);
            set_value(shot, kEffectsLife, 5);
            set_value(shot, kEffectsDeath, 100);
        }
    }
}

void burst_shot(Frames& frames, const Sprite& shot) {
    rz::spawn_burst_shards(frames, shot.exact_x, shot.exact_y);
    call_spawn_effects_all_effects(frames, kSpritesLayerName, shot.exact_x, shot.exact_y + 16,
                                   "Animation,Goop Blast,#AnimDestroy,1");
    shake_camera(frames, 5);
}

void update_shot(Frames& frames, Sprite& shot) {
    if (is_marked(shot)) turn_by(shot, -800 * frame_delta);
    if (value(shot, kEffectsVariable8) == 0) aim_shot(frames, shot);
    if (shot.exact_y >= kFloorLine) set_value(shot, kEffectsCutsceneMade, kBurstMark);
    if (value(shot, kEffectsCutsceneMade) == kBurstMark) {
        // A destroyed instance keeps its values until the destroy pass, so
        // the burst still reads its place.
        shot.destroy();
        burst_shot(frames, shot);
    }
    if (value(shot, kEffectsVariable2) >= kAfterimageEvery) {
        add_value(shot, kEffectsVariable2, -kAfterimageEvery);
        call_spawn_effects_all_effects(frames, kSpritesLayerName, shot.exact_x, shot.exact_y,
                                       "Animation,Bone Nail,Angle," + number_to_string(shot.get_angle()) +
                                           ",#Resize,-500,Filter,255");
    }
}

// The marked shots among the Effects knocked away are due to burst, as
// every knocked-away one is already.
void mark_marked_shots_burst(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& e) {
        if (is_marked(e)) set_value(e, kEffectsCutsceneMade, kBurstMark);
    });
}

// The Effects selected overlap the hit box: a wrench's knocks every one of
// them away, whatever its type, though only shots burst from it.
void deflect_shots(Frames& frames, const FrameObject& hit_box) {
    if (!is_wrench_hit_box(hit_box)) return;
    each_selected(frames.list(kEffectsList), [](Sprite& e) {
        set_value(e, kEffectsVariable4, 1);
        set_value(e, kEffectsCutsceneMade, kBurstMark);
        set_value(e, kEffectsDamager, 0);
        set_value(e, kEffectsMoveDir, 110 + random(50));
        e.set_angle(static_cast<float>(value(e, kEffectsMoveDir)));
    });
    mark_marked_shots_burst(frames);
}

// While a shot flies at the player, every hit box is tried against every
// Effects instance.
void check_shot_deflect(Frames& frames, const Sprite& shot) {
    if (!flying_at_player(shot)) return;
    each_instance(frames, kRandomsList, [&](Sprite& hit_box) {
        select_where(frames, kEffectsList, [&](const Sprite& e) { return e.overlaps(hit_box); },
                     [&] { deflect_shots(frames, hit_box); });
    });
}

}  // namespace rz_shots_cpp

namespace rz {

void sound(Frames& frames, double n, double ratio, const FrameObject& at, double volume_db) {
    call_play_sound_all_effects(frames, n, ratio, at.exact_x, volume_db);
}

void spawn_launch_sprays(Frames& frames, double x, double y) {
    for (int i = 0; i < 3; ++i) {
        set_global(frames, kGlobalScratch3, random(360));
        const std::string d = number_to_string(global(frames, kGlobalScratch3));
        call_spawn_effects_all_effects(frames, kFrontLayerName, x, y + 32,
                                       "Animation,Default3,AnimFrame,44,#MoveDir," + d + ",Angle," + d +
                                           ",#MoveSpeed,1600,#Opacity,150,#SubOpacity,400");
    }
    call_spawn_effects_all_effects(frames, kFrontLayerName, x, y + 32, "AnimFrame,12,#Variable,1,#Death,3");
}

std::string draw_goo_shard() {
    const int gravity = -350 - random(650);
    const int direction = random(1000) - 500;
    const int frame = 10 + random(2);
    return "AnimFrame," + int_to_string(frame) + ",#MoveDir," + int_to_string(direction) +
           ",#MoveSpeed,-1800,#Gravity," + int_to_string(gravity) + ",#Opacity,600,#SubOpacity,700,#Angle,800";
}

void spawn_burst_shards(Frames& frames, double x, double y) {
    for (int i = 0; i < 8; ++i) call_spawn_effects_all_effects(frames, kBackLayerName, x, y, draw_goo_shard());
    call_play_sound_all_effects(frames, 23, 1, x, -5);
    call_play_sound_all_effects(frames, 53, 1.4, x, -4);
}

}  // namespace rz

void run_shots(Frames& frames) {
    using namespace rz_shots_cpp;
    ObjectList& shots = frames.list(kEffectsList);
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable, 0), [&](Sprite& s) { start_shot(frames, s); });
    each_selected(shots, [&](Sprite& s) {
        add_value(s, kEffectsVariable, sixtieths());
        update_shot(frames, s);
    });
    each_selected(shots, [&](Sprite& s) { check_shot_deflect(frames, s); });
    // One hit box a tick, however many shots pass the player.
    narrow(
        frames, kEffectsList,
        [&](const Sprite& s) { return flying_at_player(s) && near_player_centre(frames, s.exact_x, s.exact_y, kReach); },
        [&] { hit_player(frames, kDamage); });
}
