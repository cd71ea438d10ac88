// The final battle's attack scheduler: an opening wait, then attacks from a
// shuffled order (phase 0) or at random (phases 2 and 3), the change to
// phase 1 when the boss's health falls to 30 %, the supply of slimes, and
// the developer keys that force an attack.
#include <SDL.h>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/events/final_area/final_area.h"
#include "input/key_records.h"
#include "runtime/text.h"

namespace battle_scheduler_cpp {

// The scheduler's states ("wb") and the attack's ("wb3").
constexpr double kOpeningWait = 0;
constexpr double kAttackCycle = 1;
// The attack state goes from waiting to due to chosen, and back to waiting at the end of the
// cool-down. Whichever phase's code finds it due has to set it to chosen, or an attack would be
// picked again on the next tick.
constexpr double kAttackWaiting = 0;
constexpr double kAttackDue = 1;
constexpr double kAttackChosen = 2;

// The timer ("wb2"), in sixtieths of a second, slower while the Saturn
// fight's boss is about.
constexpr double kSlowRate = 20;
constexpr double kOpeningTicks = 50;
// An attack falls due once the timer is in [100, 400), and the timer then jumps to 400. It stands
// there until the body animation is back at 0; the 30 left up to kCoolDownEnd are the pause after
// the attack.
constexpr double kAttackStart = 100;
constexpr double kAttackRunning = 400;
constexpr double kCoolDownEnd = 430;
constexpr double kLastPhaseRestart = 20;

// The phases and their health thresholds, in parts of the maximum.
constexpr double kFirstPhase = 0;
constexpr double kHangingPhase = 1;
constexpr double kRandomPhase = 2;
constexpr double kLastPhase = 3;
constexpr double kHangingThreshold = 0.3;
constexpr double kHealthFloor = 0.1;
constexpr double kHangingAnimation = 6;

// The body animation of each attack id of the order.
constexpr double kOrderedAnimations[] = {1, 4, 3, 1, 5, 2};
// The random attacks of phases 2 and 3 (phase 3 draws from the first two).
constexpr double kRandomAnimations[] = {1, 7, 5};
// Each id is an index into kOrderedAnimations. Ids 0 and 3 both give animation 1, so that one
// comes up twice per shuffle.
constexpr const char* kFullPool = "0,1,2,3,4,5";

// At most this many slimes at once; each new one comes after a wait of
// 100 to 599 sixtieths, somewhere across the view above it.
constexpr int kMaxSlimes = 4;
constexpr int kSlimeWaitSpread = 500;
constexpr int kSlimeWaitMin = 100;
constexpr double kSlimeDropAbove = 64;

// Developer keys 1 to 9 force these animations.
struct DeveloperKey {
    int key;
    double animation;
};
// Keys 1 to 8 force the animation one below their digit, so key 1 goes back to the idle; key 9
// jumps to 11.
constexpr DeveloperKey kDeveloperKeys[] = {
    {SDLK_1, 0}, {SDLK_2, 1}, {SDLK_3, 2}, {SDLK_4, 3}, {SDLK_5, 4},
    {SDLK_6, 5}, {SDLK_7, 6}, {SDLK_8, 7}, {SDLK_9, 11},
};

bool is_slime(const FrameObject& npc) { return value(npc, kNpcType) == kFinaleEnemyThird; }

void run_battle_opening_wait(Frames& frames) {
    const Store w = working(frames);
    w.add(kBattleB2, sixtieths());
    // The timer counts on while an animation plays, but the cycle can't begin until that animation
    // has ended.
    if (w.number(kBattleB2) >= kOpeningTicks && w.number(kBattleAnim) == 0) {
        call_routine(frames, kResetFinaleWb);
        w.set(kBattleB, kAttackCycle);
    }
}

// The pool's tokens drawn one by one into "worder2" in a random order; the
// pool is then all six attack ids.
void reshuffle_attack_order(Frames& frames) {
    const Store w = working(frames);
    // The caller leaves the pool's token count in kGlobalScratch7 and an empty kBattleOrder; the
    // draws only append, so old tokens would stay in front.
    const int draws = double_to_int(global(frames, kGlobalScratch7));
    Value& rest = global_value(frames, kGlobalValueScratch24);
    for (int n = 0; n < draws; ++n) {
        rest.set_string("");
        const std::string pool = w.text(kBattleOrderPool);
        const int tokens = count_tokens_default(pool);
        // Tokens count from 1. With the pool "0,1,2" and a draw of 2, the order gains "1," and the
        // rest becomes "0,2,", trimmed below to "0,2" for the next draw.
        set_global(frames, kGlobalScratch11, random(tokens) + 1);
        set_global(frames, kGlobalScratch3, 0);
        const int drawn = double_to_int(global(frames, kGlobalScratch11));
        w.set_text(kBattleOrder, w.text(kBattleOrder) + get_token_default(pool, drawn) + ",");
        for (int i = 1; i <= tokens; ++i) {
            set_global(frames, kGlobalScratch3, i);
            if (i != drawn) rest.set_string(rest.to_string() + get_token_default(pool, i) + ",");
        }
        const std::string left = rest.to_string();
        // The size is made signed before the subtraction, so an empty rest after the last draw
        // gives -1 and not a huge unsigned count.
        w.set_text(kBattleOrderPool, get_left_chars(left, static_cast<std::int64_t>(left.size()) - 1));
    }
    const std::string order = w.text(kBattleOrder);
    w.set_text(kBattleOrder, get_left_chars(order, static_cast<std::int64_t>(order.size()) - 1));
    w.set(kBattleOrderPosition, 0);
    w.set(kBattleOrderLength, count_tokens_default(w.text(kBattleOrder)));
    w.set_text(kBattleOrderPool, kFullPool);
}

void pick_next_ordered_attack(Frames& frames) {
    const Store w = working(frames);
    // Advanced before the read, since a shuffle leaves the position at 0 while tokens count from
    // 1.
    w.add(kBattleOrderPosition, 1);
    const int position = double_to_int(w.number(kBattleOrderPosition));
    set_global(frames, kGlobalScratch3, string_to_int(get_token_default(w.text(kBattleOrder), position)));
    const double id = global(frames, kGlobalScratch3);
    for (int i = 0; i < static_cast<int>(std::size(kOrderedAnimations)); ++i) {
        if (id == i) w.set(kBattleAnim, kOrderedAnimations[i]);
    }
    // Taking the last token reshuffles at once, so the next call finds a full order. This comes
    // after the animation is set because the shuffle overwrites kGlobalScratch3.
    if (w.number(kBattleOrderPosition) == w.number(kBattleOrderLength)) {
        w.set_text(kBattleOrder, "");
        set_global(frames, kGlobalScratch7, count_tokens_default(w.text(kBattleOrderPool)));
        reshuffle_attack_order(frames);
    }
}

// On the selected hurt boxes.
void check_battle_phase_by_health(Frames& frames) {
    const Store w = working(frames);
    ObjectList& boxes = frames.list(kNpcList);
    if (w.number(kBattlePhase) == kFirstPhase) {
        bool low = false;
        each_selected(boxes, [&](Sprite& box) {
            // One box at or below the threshold is enough: with a maximum of 1000, a health of 300
            // changes the phase.
            low = low || value(box, kNpcHealth) <= kHangingThreshold * value(box, kNpcMaxHealth);
        });
        if (low) w.set(kBattlePhase, kHangingPhase);
    }
    if (w.number(kBattlePhase) != kHangingPhase) return;
    // Repeated on each tick of phase 1, so a health of 40 out of 1000 is put back to 100.
    each_selected(boxes, [](Sprite& box) {
        const double floor = kHealthFloor * value(box, kNpcMaxHealth);
        if (value(box, kNpcHealth) < floor) set_value(box, kNpcHealth, floor);
    });
    // The change of phase doesn't cut short an attack under way; the hanging animation waits for
    // the next one to fall due.
    if (w.number(kBattleB3) != kAttackDue) return;
    w.set(kBattleB3, kAttackChosen);
    w.set(kBattleAnim, kHangingAnimation);
    w.remove(kBattleSlime);
    // Goes through the whole list, as the selection is narrowed to the hurt boxes here.
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_slime(npc)) set_value(npc, kNpcHealth, 0);
    });
}

void pick_random_attack(Frames& frames) {
    const Store w = working(frames);
    set_global(frames, kGlobalScratch3, random(3));
    w.set(kBattleB3, kAttackChosen);
    // In phase 3 this second draw replaces the first and gives 0 or 1, which leaves out animation
    // 5.
    if (w.number(kBattlePhase) == kLastPhase) set_global(frames, kGlobalScratch3, random(2));
    const double drawn = global(frames, kGlobalScratch3);
    for (int i = 0; i < static_cast<int>(std::size(kRandomAnimations)); ++i) {
        if (drawn == i) w.set(kBattleAnim, kRandomAnimations[i]);
    }
}

void run_battle_attack_cycle(Frames& frames) {
    const Store w = working(frames);
    // The timer stands still during an attack. At the slow rate the cool-down of 30 takes 1.5
    // seconds instead of 0.5.
    if (w.number(kBattleAnim) == 0) {
        w.add(kBattleB2, w.has(kCockRobin) ? kSlowRate * frame_delta : sixtieths());
    }
    const double timer = w.number(kBattleB2);
    if (timer >= kAttackStart && timer < kAttackRunning) {
        call_routine(frames, kFinaleWanim);
        w.set(kBattleB2, kAttackRunning);
        w.set(kBattleB3, kAttackDue);
    }
    // Tested before the health check, so an attack due on the tick the health crosses the
    // threshold is still an ordered one.
    if (w.number(kBattlePhase) == kFirstPhase && w.number(kBattleB3) == kAttackDue) {
        w.set(kBattleB3, kAttackChosen);
        pick_next_ordered_attack(frames);
    }
    narrow(frames, kNpcList, is_battle_hurt_box, [&] { check_battle_phase_by_health(frames); });
    if (in_range(w.number(kBattlePhase), kRandomPhase, kLastPhase) && w.number(kBattleB3) == kAttackDue) {
        pick_random_attack(frames);
    }
    if (w.number(kBattleB2) >= kCoolDownEnd) {
        call_routine(frames, kFinaleWanim);
        // Already at the start mark, so the next attack falls due on the following tick; phase 3
        // goes back to 20 instead and waits another 80.
        w.set(kBattleB2, kAttackStart);
        w.set(kBattleB3, kAttackWaiting);
        if (w.number(kBattlePhase) == kLastPhase) w.set(kBattleB2, kLastPhaseRestart);
    }
}

}  // namespace battle_scheduler_cpp

void run_battle_scheduler(Frames& frames) {
    using namespace battle_scheduler_cpp;
    const Store w = working(frames);
    if (w.number(kBattleB) == kOpeningWait) run_battle_opening_wait(frames);
    // The state is read anew, so the cycle gets its first run on the same tick the opening wait
    // ends.
    if (w.number(kBattleB) == kAttackCycle) run_battle_attack_cycle(frames);
}

void run_battle_slime_spawner(Frames& frames) {
    using namespace battle_scheduler_cpp;
    int slimes = 0;
    each_instance(frames, kNpcList, [&](Sprite& npc) { slimes += is_slime(npc) ? 1 : 0; });
    set_global(frames, kGlobalCounter, slimes);
    // Returning before the timer is advanced pauses the wait while the view is full.
    if (global(frames, kGlobalCounter) >= kMaxSlimes) return;
    const Store w = working(frames);
    w.add(kBattleSlime, sixtieths());
    if (w.number(kBattleSlime) < 0) return;
    // The timer climbs from below zero. Subtracting the wait, rather than setting it, keeps the
    // overshoot: 0.4 less 250 gives -249.6.
    w.subtract(kBattleSlime, random(kSlimeWaitSpread) + kSlimeWaitMin);
    const Sprite& reference = reference_object(frames);
    const int r = random(double_to_int(global(frames, kGlobalPlayWidth)));
    // The offsets come to r - 64, so a play width of 1000 gives -64 to 935 from the reference
    // object.
    Sprite& slime = spawn_at(frames, create_NPC, reference.get_x() + 64 + r - 128,
                             reference.get_y() - kSlimeDropAbove, kLayerCollisions);
    set_value(slime, kNpcType, kFinaleEnemyThird);
}

void run_battle_developer_keys(Frames& frames) {
    using namespace battle_scheduler_cpp;
    for (const DeveloperKey& k : kDeveloperKeys) {
        if (!is_key_pressed(k.key)) continue;
        // The rest pose comes first, so the forced animation doesn't start from a half-finished
        // one. With several keys pressed at once, the last in the table wins.
        call_routine(frames, kFinaleWanim);
        working(frames).set(kBattleAnim, k.animation);
    }
}
