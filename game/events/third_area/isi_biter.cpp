// The third area's biter (kind 12) and its drawn body (Object139): it waits
// under water for a swimming player in front of it, winds up, lunges with
// a growing speed and a bounded turn, and gives up when the player leaves
// the water or is lost far away; the wrench's swing stuns it.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object139.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/third_area/isi_enemies.h"

namespace isi_biter_cpp {

using namespace isi_enemies;

constexpr ValueSetting kBiterSetUp[] = {
    {kNpcWidth, 60},    {kNpcHeight, 60}, {kNpcStompable, 0}, {kNpcMaxSpeed, 0}, {kNpcQuads, 8},       {kNpcHealth, 40},
    {kNpcMaxHealth, 40}, {kNpcEnabled, 0}, {kNpcHurtful, 1},   {kNpcVulnerable, 1}, {kNpcSeeMe, 1},
};
constexpr const char* kBiterWeaknesses = "0,0,0,1,1,1,0,0,0,1,1";

// It aims at the player's middle, 48 pixels above the feet.
constexpr double kTargetAbove = 48;
constexpr double kSightReach = 620;
constexpr double kWindUpTime = 20;
// The chase: speed up by 400 per second to 300, turning by at most 0.65
// degree per pixel per second of speed; after 30 it gives up on a player
// lost beyond 256.
constexpr double kChaseSpeedUp = 400;
constexpr double kTopSpeed = 300;
constexpr double kTurnPerSpeed = 0.65;
constexpr double kChaseLeash = 30;
constexpr double kLostReach = 256;
constexpr double kSlowDown = 360;
// It keeps 96 pixels below the top of the water.
constexpr double kBelowWaterTop = 96;
// Giving up: the rest pose at 0, the mark at 20, back to waiting at 110.
constexpr double kGiveUpPose = 5;
constexpr double kGiveUpMark = 20;
constexpr double kGiveUpMarkEnd = 25;
constexpr double kGiveUpEnd = 110;
constexpr int kGiveUpFrame = 26;
// Stunned: it sinks while "Hurt" shows, shakes from 60, is back at 100.
constexpr double kSinkSpeed = 60;
constexpr double kShakeFrom = 60;
constexpr double kShakeTo = 65;
constexpr double kStunEnd = 100;
constexpr double kStunEndTo = 105;
constexpr double kStunFlashEnd = 8;
constexpr Color kStunFlash{14, 134, 254, 255};
constexpr int kHurtShake = 4;
// The sounds: the bite on "Bite" frame 5, the stun.
constexpr double kBiteSound = 43;
constexpr double kStunSound = 25;
constexpr double kSoundRate = 0.7;
constexpr int kBiteFrame = 5;
constexpr double kContactDamage = 20;
constexpr double kContactBox = 32;

constexpr StateClock kClock{kBiterState, kBiterTimer};

bool in_water(Frames& frames) { return value(player_controller(frames), kMotherWater) == 1; }

double centre_y(const Sprite& npc) { return box_centre_y(npc); }
double target_y(Frames& frames) { return player_y(frames) - kTargetAbove; }
double target_distance(Frames& frames, const Sprite& npc) {
    return point_distance(npc.exact_x, centre_y(npc), player_x(frames), target_y(frames));
}
double truncated(double v) { return double_to_int(v); }

bool is_wrench_swing(const FrameObject& randoms) {
    return value(randoms, kRandomsType) == kHitBoxType && value(randoms, kRandomsValue6) == kWrenchSwing;
}

void keep_position(Sprite& npc) {
    set_value(npc, kNpcX, round_half_up(npc.exact_x));
    set_value(npc, kNpcY, round_half_up(npc.exact_y));
}

void init_enemy_type_12(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcSet, 2);
    make_body(frames, create_object_139, npc, kObject139NpcLink);
    apply_values(npc, kBiterSetUp);
    set_string(npc, kNpcStrWeaknesses, kBiterWeaknesses);
}

// Along the heading at "maxspeed", one axis at a time, each step undone
// where it runs into scenery; never nearer the water's top than 96.
void move_enemy_type_12(Frames& frames) {
    each_owner(frames, [&](Sprite& npc) {
        const double heading = value(npc, kNpcMaxFall);
        const double speed = value(npc, kNpcMaxSpeed) * frame_delta;
        const double dx = speed * cos_degrees(heading);
        npc.set_x(npc.exact_x + dx);
        if (overlaps_obstacle(frames, npc)) npc.set_x(npc.exact_x - dx);
        const double dy = speed * sin_degrees(heading);
        npc.set_y(npc.exact_y + dy);
        if (overlaps_obstacle(frames, npc)) npc.set_y(npc.exact_y - dy);
        const Sprite* water = first_instance_where(frames, kObject162List, [&](const Sprite& o) {
            return is_object162_kind(o, kKindPlatform) && npc.overlaps(o);
        });
        if (water != nullptr && npc.exact_y < water->get_box_edge(1) + kBelowWaterTop) {
            npc.set_y(water->get_box_edge(1) + kBelowWaterTop);
        }
        keep_position(npc);
    });
}

// With the body's owners selected. Its narrowings of the owners leave the
// NPC selection as they find it, so that a body whose owners all pass costs
// no copy of the NPC list (narrow_in_place).
void step_enemy_type_12(Frames& frames, Sprite& body) {
    ObjectList& npcs = frames.list(kNpcList);
    const double px = player_x(frames);
    // The sight requests.
    if (kClock.state_of(body) == kBiterIdle) {
        each_owner(frames, [](Sprite& n) {
            if (value(n, kNpcFindPlayer) == 0) set_value(n, kNpcFindPlayer, kFindPlayerAsked);
        });
    }
    if (kClock.state_of(body) != kBiterIdle && kClock.state_of(body) != kBiterChase) {
        each_owner(frames, [](Sprite& n) {
            if (value(n, kNpcFindPlayer) != 0) set_value(n, kNpcFindPlayer, 0);
        });
    }
    // Spotting: a facing owner within reach that has seen a swimming player.
    if (kClock.state_of(body) == kBiterIdle) {
        narrow_in_place(frames, kNpcList, [&](const Sprite& n) { return sign_of(n.exact_x - px) == -value(n, kNpcDirection); }, [&] {
            narrow_in_place(frames, kNpcList, [&](const Sprite& n) { return target_distance(frames, n) <= kSightReach; }, [&] {
                if (!in_water(frames)) return;
                narrow_in_place(frames, kNpcList, value_equals(kNpcFindPlayer, kFindPlayerSeen), [&] {
                    kClock.enter(body, kBiterWindUp);
                    body.force_frame(body.get_frame());
                    spawn_warning_marker(frames, first_owner(frames));
                });
            });
        });
    }
    // The wind-up, then the lunge straight at the target.
    if (kClock.state_of(body) == kBiterWindUp) {
        kClock.advance(body);
        if (kClock.time(body) >= kWindUpTime) {
            kClock.enter(body, kBiterChase);
            restart_animation(body, "Bite");
            each_owner(frames, [&](Sprite& n) {
                const double dy = truncated(centre_y(n)) - truncated(target_y(frames));
                set_value(n, kNpcMaxFall, degrees_atan2(dy, truncated(n.exact_x) - truncated(px)) - 180);
            });
        }
    }
    if (kClock.state_of(body) == kBiterChase) {
        kClock.advance(body);
        each_owner(frames, [&](Sprite& n) {
            if (value(n, kNpcFindPlayer) == 0) set_value(n, kNpcFindPlayer, kFindPlayerAsked);
            add_value(n, kNpcMaxSpeed, kChaseSpeedUp * frame_delta);
            const double toward = degrees_atan2(truncated(target_y(frames)) - truncated(centre_y(n)),
                                                truncated(px) - truncated(n.exact_x));
            const double turn = value(n, kNpcMaxSpeed) * frame_delta * kTurnPerSpeed;
            set_value(n, kNpcMaxFall,
                      rotate_angle_toward(static_cast<float>(value(n, kNpcMaxFall)), static_cast<float>(toward),
                                          static_cast<float>(turn)));
            set_value(n, kNpcDirection, facing_toward(n.exact_x, px));
            if (value(n, kNpcMaxSpeed) > kTopSpeed) set_value(n, kNpcMaxSpeed, kTopSpeed);
        });
        if (kClock.time(body) >= kChaseLeash) {
            // An owner lost far away that its sight is still asked to find.
            const auto lost = [&](const Sprite& n) {
                return target_distance(frames, n) > kLostReach && value(n, kNpcFindPlayer) == kFindPlayerAsked;
            };
            if (first_selected_where(npcs, lost) != nullptr) kClock.enter(body, kBiterGiveUp);
        }
        if (!in_water(frames)) kClock.enter(body, kBiterGiveUp);
    }
    // Slowing down outside the chase, and the move.
    if (kClock.state_of(body) != kBiterChase) {
        each_owner(frames, [](Sprite& n) {
            if (value(n, kNpcMaxSpeed) <= 0) return;
            add_value(n, kNpcMaxSpeed, -kSlowDown * frame_delta);
            if (value(n, kNpcMaxSpeed) < 0) set_value(n, kNpcMaxSpeed, 0);
        });
    }
    narrow_in_place(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcMaxSpeed) > 0; },
                    [&] { move_enemy_type_12(frames); });
    // Giving up.
    if (kClock.state_of(body) == kBiterGiveUp) {
        kClock.advance(body);
        if (kClock.time(body) > 0 && kClock.time(body) < kGiveUpPose) {
            set_value(body, kBiterTimer, kGiveUpPose);
            body.set_animation("Default");
            body.force_frame(1);
        }
        if (kClock.time(body) >= kGiveUpMark && kClock.time(body) < kGiveUpMarkEnd) {
            set_value(body, kBiterTimer, kGiveUpMarkEnd);
            spawn_mark_over(frames, first_owner(frames), kGiveUpFrame);
        }
        if (kClock.time(body) >= kGiveUpEnd) {
            kClock.enter(body, kBiterIdle);
            body.resume_animation();
        }
    }
    // The wrench's swing stuns it from any other state.
    if (kClock.state_of(body) != kBiterStunned) {
        const auto swung = [&](const Sprite& n) {
            return first_instance_where(frames, kRandomsList,
                                        [&](const Sprite& r) { return is_wrench_swing(r) && n.overlaps(r); }) != nullptr;
        };
        narrow_in_place(frames, kNpcList, swung, [&] {
            each_owner(frames, [](Sprite& n) { set_value(n, kNpcMaxSpeed, 0); });
            call_play_sound_all_npc_randoms(frames, kStunSound, kSoundRate, body.exact_x, 0);
            kClock.enter(body, kBiterStunned);
            restart_animation(body, "Hurt");
        });
    }
    if (kClock.state_of(body) == kBiterStunned) {
        kClock.advance(body);
        if (body.is_animation("Hurt")) {
            each_owner(frames, [&](Sprite& n) {
                const double dy = kSinkSpeed * frame_delta;
                n.set_y(n.exact_y + dy);
                if (overlaps_obstacle(frames, n)) n.set_y(n.exact_y - dy);
                set_value(n, kNpcY, round_half_up(n.exact_y));
            });
            if (in_range(kClock.time(body), 0, kStunFlashEnd)) tint_with(body, kStunFlash);
        }
        if (in_range(kClock.time(body), kShakeFrom, kShakeTo)) restart_animation(body, "Shake");
        if (in_range(kClock.time(body), kStunEnd, kStunEndTo)) {
            kClock.enter(body, kBiterIdle);
            restart_animation(body, "Default");
            each_owner(frames, [&](Sprite& n) { set_value(n, kNpcDirection, facing_toward(n.exact_x, px)); });
        }
    }
    if (kClock.state_of(body) == kBiterIdle && !body.is_animation("Default")) restart_animation(body, "Default");
    if (once(frames, LevelMarker::kBiterBite, body.is_animation("Bite") && body.get_frame() == kBiteFrame)) {
        call_play_sound_all_npc(frames, kBiteSound, kSoundRate, body.exact_x, 0);
    }
}

void place_enemy_type_12_body(Frames& frames, Sprite& body) {
    const Sprite& npc = first_owner(frames);
    body.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    set_width(body, 2.0 * body.get_image_width() * value(npc, kNpcDirection));
    tint_with(body, Color::white());
    if (in_hurt_window(npc)) place_red_at_vulnerable_npc(frames, body);
    if (body.is_animation("Hurt")) {
        shake_on_owner(body, npc, kHurtShake);
        if (in_range(kClock.time(body), 0, kStunFlashEnd)) tint_with(body, kStunFlash);
    }
}

// A 32-pixel box of 20 on a swimming player that touches an NPC with a body,
// looked up in `bodies`, the bodies by kObject139NpcLink.
void hurt_player_by_enemy_type_12(Frames& frames, const Sprite& npc, FirstInstanceByValue& bodies) {
    if (bodies.find(value(npc, kNpcId)) == nullptr) return;
    if (!npc.overlaps(player_controller(frames)) || !in_water(frames)) return;
    hit_player_with_box(frames, kContactDamage, kContactBox);
}

void run_enemy_type_12_group(Frames& frames) {
    each_owner(frames, [&](Sprite& npc) {
        if (value(npc, kNpcSet) == 1) init_enemy_type_12(frames, npc);
    });
    each_body_with_owners(frames, kObject139List, kObject139NpcLink, [&](Sprite& b) { step_enemy_type_12(frames, b); });
    each_body_with_owners(frames, kObject139List, kObject139NpcLink,
                          [&](Sprite& b) { place_enemy_type_12_body(frames, b); });
    // Each NPC looks up its body: the bodies are read once, not once an NPC.
    FirstInstanceByValue bodies(frames, kObject139List, kObject139NpcLink);
    each_owner(frames, [&](Sprite& npc) { hurt_player_by_enemy_type_12(frames, npc, bodies); });
    each_body_with_owners(frames, kObject139List, kObject139NpcLink,
                          [&](Sprite& b) { destroy_if_npc_vulnerable_at_most_minus110(frames, b); });
}

}  // namespace isi_biter_cpp

void update_enemy_type_12(Frames& frames) {
    using namespace isi_biter_cpp;
    if (flag(frames, LevelFlag::kIsiBiters)) run_enemy_type_12_group(frames);
    narrow(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcHealth) <= 0; },
           [&] { shake_dead_enemy_bodies(frames, kObject139List, kObject139NpcLink); });
}
