// The fury's watch, each tick with the bosses selected: the body kept on
// the boss, the health floor that keeps the fury alive until its seeds are
// full, the punch point under the downed fury, and the start of its death.
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object235.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace fury_watch_cpp {

// Until its seeds are full the fury never drops below this.
constexpr double kHealthFloor = 200;
// The punch point waits this far below the view while the fury stands.
constexpr double kPunchPointParked = 800;
// The punch point is up while the fury is down, from 30 to 800 of move 5.
constexpr double kDownFrom = 30;
constexpr double kDownUntil = 800;
// "vulnerable" within (-25, -10]: the fury was just hit.
constexpr double kHurtLow = -25;
constexpr double kHurtHigh = -10;
constexpr int kShakeRange = 17;
constexpr double kShakeReach = 8;
constexpr Color kRed{255, 0, 0, 255};

// The death.
constexpr double kDeathSound = 34;
constexpr double kDeathSlowMotion = 200;
// A player closer than this is pushed out to it.
constexpr double kPushReach = 160;

bool is_punch_point(const FrameObject& marker) { return value(marker, kMarkerKind) == kFuryPunchPointKind; }

// The body is drawn at twice its image, facing `side`.
void face_body(Sprite& body, double side) { set_width(body, body.get_image_width() * 2.0 * side); }

// The punch points under the bosses of their rank, parked below the view;
// raised to the boss's height while the fury lies down with seeds to take.
void place_punch_points(Frames& frames) {
    const Store w = working(frames);
    ObjectList& bosses = frames.list(kNpcList);
    const double parked_y = reference_object(frames).exact_y + kPunchPointParked;
    int k = 0;
    each_instance_where(frames, kMarkerList, is_punch_point, [&](Sprite& point) {
        point.set_position(paired_instance(bosses, k++)->exact_x, parked_y);
    });
    const double move2 = w.number(kMeMove2);
    const bool down = w.number(kMeNoSeed) == 0 && w.number(kMeMove1) == kFuryMoveRecover && move2 >= kDownFrom &&
                      move2 < kDownUntil;
    if (!down) return;
    k = 0;
    each_instance_where(frames, kMarkerList, is_punch_point,
                        [&](Sprite& point) { point.set_y(paired_instance(bosses, k++)->exact_y); });
}

// With the living bosses selected: the body on its boss, mirrored by its
// direction, shaking red while just hit.
void update_fury_body(Frames& frames) {
    ObjectList& bosses = frames.list(kNpcList);
    each_selected(bosses, [](Sprite& boss) {
        if (value(boss, kNpcDirection) == 0) set_value(boss, kNpcDirection, 1);
        boss.set_position(round_half_up(value(boss, kNpcX)), round_half_up(value(boss, kNpcY)));
    });
    int k = 0;
    each_instance(frames, kBlack2List, [&](Sprite& body) {
        const FrameObject& boss = *paired_instance(bosses, k++);
        body.set_position(boss.exact_x, boss.exact_y);
        face_body(body, value(boss, kNpcDirection));
    });
    const auto hurt = [](const FrameObject& b) {
        const double v = value(b, kNpcVulnerable);
        return v > kHurtLow && v <= kHurtHigh;
    };
    narrow(frames, kNpcList, hurt, [&] {
        int n = 0;
        each_instance(frames, kBlack2List, [&](Sprite& body) {
            const FrameObject& boss = *paired_instance(bosses, n++);
            const double dy = random(kShakeRange);
            const double dx = random(kShakeRange);
            body.set_position(boss.exact_x - kShakeReach + dx, boss.exact_y - kShakeReach + dy);
            tint_with(body, kRed);
        });
    });
}

// The player, frozen, is put out of the fury's reach.
void push_player_from_fury(Frames& frames) {
    Sprite& player = player_controller(frames);
    const auto close = [&](const FrameObject& b) { return std::abs(player.exact_x - b.exact_x) <= kPushReach; };
    narrow(frames, kNpcList, close, [&] {
        const FrameObject& boss = *frames.list(kNpcList).first_selected();
        set_value(player, kMotherDirection, sign_of(boss.exact_x - player.exact_x));
        set_value(player, kMotherX, boss.exact_x - value(player, kMotherDirection) * kPushReach);
    });
}

// With the beaten bosses selected: the bodies fall facing the hall's
// centre, the player is frozen facing them, the royals turn to the fury.
void start_fury_death(Frames& frames) {
    const Store w = working(frames);
    call_play_sound_all_npc(frames, kDeathSound, 0.8, 0, -8);
    set_global(frames, kGlobalSlowMotion, kDeathSlowMotion);
    each_instance(frames, kBlack2List, [&](Sprite& body) {
        face_body(body, sign_of(w.number(kMeCenter) - body.exact_x));
        restart_animation(body, "Fury Hurt");
        body.set_y(kFuryDeathFloorY);
        body.set_visible(true);
    });
    reset_object88_states_all(frames);
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc(frames, kBackLayerName, view.exact_x, view.exact_y,
                               "AnimFrame,23,Width,1280,Height,720,#Opacity,110,#SubOpacity,5000,#Type,16");
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, sign_of(first_sprite(frames, kBlack2List).exact_x - player.exact_x));
    ObjectList& bosses = frames.list(kNpcList);
    int k = 0;
    each_instance(frames, kRoyalList, [&](Sprite& royal) {
        restart_animation(royal, "Default");
        set_width(royal, royal.get_image_width() * 2.0 * sign_of(paired_instance(bosses, k++)->exact_x - royal.exact_x));
        royal.set_y(kFuryDeathFloorY);
    });
    push_player_from_fury(frames);
}

}  // namespace fury_watch_cpp

void run_fury_watch(Frames& frames) {
    using namespace fury_watch_cpp;
    const Store w = working(frames);
    ObjectList& bosses = frames.list(kNpcList);
    if (w.has(kSecondFight) && !w.has(kMeSeedFull)) place_punch_points(frames);
    each_instance(frames, kBlack2List, [](Sprite& body) { tint_with(body, Color::white()); });
    // The death check comes before the floor: a boss found at 0 dies.
    narrow(frames, kNpcList, [](const FrameObject& b) { return value(b, kNpcHealth) <= 0; }, [&] {
        if (w.has(kMeDeath)) return;
        w.insert(kMeDeath, 0);
        start_fury_death(frames);
    });
    if (!w.has(kMeSeedFull) && !w.has(kMeDeath)) {
        each_selected(bosses, [](Sprite& boss) {
            if (value(boss, kNpcHealth) < kHealthFloor) set_value(boss, kNpcHealth, kHealthFloor);
        });
    }
    narrow(frames, kNpcList, [](const FrameObject& b) { return value(b, kNpcHealth) > 0; }, [&] {
        if (!w.has(kMeDeath)) update_fury_body(frames);
    });
    if (!w.has(kSecondFight)) return;
    int k = 0;
    each_instance_where(frames, kDemoList, is_fury_body_actor, [&](Sprite& actor) {
        const FrameObject& boss = *paired_instance(bosses, k++);
        actor.set_position(boss.exact_x, boss.exact_y);
    });
}
