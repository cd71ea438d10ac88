// The giant stunned by the companion's shot into the spear's jaws
// (sub-state 99, 110 ticks): the stage count rises at once; the boss
// flashes red and shakes until 70, stands still until 75, retracts the
// spear and lets the player go at 75, settles, and at 110 the spear goes
// and the schedule takes over again.
#include <cmath>

#include "game/definitions/values/robin.h"
#include "game/events/first_area/boss_fight.h"
#include "runtime/color.h"
#include "runtime/random.h"

namespace boss_stun_cpp {

using namespace boss_fight;

constexpr double kEntered = 5;
constexpr double kShakeUntil = 70;
constexpr double kStillUntil = 75;
constexpr double kStunEnd = 110;
// The parts flash red for the second half of every 8 ticks.
constexpr double kFlashEvery = 8;
constexpr double kFlashRed = 4;
constexpr Color kStunRed{255, 0, 0, 255};

double stun_timer(const FrameObject& c) { return value(c, kBlockrockBossSubStateTimer); }

void enter_stun(Frames& frames) {
    each_controller(frames, [](Sprite& c) { add_value(c, kBlockrockBossStageCount, 1); });
    set_value(player_sprite(frames), kRobinMoveChanger, 0);
}

// The spear head is never tinted red.
void flash_stunned_parts(Frames& frames) {
    const double n = round_half_up(stun_timer(*frames.list(kBossControllerList).first_selected()));
    const bool red = std::fmod(n, kFlashEvery) >= kFlashRed;
    each_instance(frames, kPartList, [red](Sprite& part) {
        if (is_part(part, kBossPartSpearHead)) return;
        tint_with(part, red ? kStunRed : Color::white());
    });
}

void whiten_parts(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, Color::white()); });
}

void retract_spear_after_stun(Frames& frames) {
    with_parts(frames, kBossPartSpearHead, [&] {
        if (!once(frames, LevelMarker::kBlockrockBossStunRetract, true)) return;
        ObjectList& heads = frames.list(kPartList);
        each_selected(heads, [](Sprite& head) { set_value(head, kBossPartOffsetY, 0); });
        const double x = heads.first_selected()->exact_x;
        call_play_sound_all_object69_n_controller(frames, 12, 0.75, x, 0);
        // release_wrenching_player
        if (player_wrenching(frames)) call_reset_player_state_all_object69_n_controller(frames);
    });
}

void end_stun(Frames& frames) {
    each_controller(frames, [](Sprite& c) { set_value(c, kBlockrockBossSubState, kBlockrockSubStateNone); });
    set_value(player_sprite(frames), kRobinMoveChanger, 0);
    remove_spear(frames);
}

// The entry moves the timer to 5, so that a long tick counts the stun once.
constexpr TimerRow kStun[] = {
    {before(0, kEntered), nullptr, enter_stun, kEntered},
    {before(0, kShakeUntil), nullptr, flash_stunned_parts},
    {before(kShakeUntil, kStillUntil), nullptr, whiten_parts},
};

void shake(Frames&, Sprite& body, Sprite&) { body.set_angle(static_cast<float>(random(31) - 15)); }
void straighten(Frames&, Sprite& body, Sprite&) { body.set_angle(0); }
void settle(Frames&, Sprite& body, Sprite&) { ease_y(body, home_y(body) + 20, 8); }
constexpr PartRow kBodyInStun[] = {
    {before(0, kShakeUntil), shake},
    {before(kShakeUntil, kStillUntil), straighten},
    {before(kStillUntil, 115), settle},
};

constexpr TimerRow kStunEnds[] = {
    {before(kStillUntil, 80), nullptr, retract_spear_after_stun},
    {before(kStunEnd, 115), nullptr, end_stun, 0},
};

}  // namespace boss_stun_cpp

void run_boss_stun(Frames& frames) {
    using namespace boss_stun_cpp;
    walk_timer_rows(frames, kBlockrockBossSubStateTimer, kStun);
    walk_part_rows(frames, kBossPartBody, kBodyInStun, kBlockrockBossSubStateTimer);
    walk_timer_rows(frames, kBlockrockBossSubStateTimer, kStunEnds);
}
