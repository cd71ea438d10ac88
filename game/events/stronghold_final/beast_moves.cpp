// The first form's move choice: a second after the last choice, once the
// move before has ended, the next move (1 to 7) is drawn. The draw leans
// toward the moves that expose cores 2 and 3 (6 and 7) once core 1 is
// dead, re-draws a second adds move (2 or 5) in a row, never gives the
// same thorn move (1 or 4) twice in a row, lets a staggered player be
// punished, and forces an adds move after three picks without one while
// core 1 lives. Each step reads the keys afresh.
#include "game/definitions/values/mother.h"
#include "game/events/stronghold_final/stronghold_final.h"

namespace beast_moves_cpp {

constexpr double kChooseAfter = 60;
constexpr int kMoveCount = 7;
// The moves by number: the thorn moves, the adds moves and the moves that
// expose cores 2 and 3.
constexpr double kThornMoveA = 1;
constexpr double kThornMoveB = 4;
constexpr double kAddsMoveA = 2;
constexpr double kAddsMoveB = 5;
constexpr double kCore2Move = 6;
constexpr double kCore3Move = 7;
// "me-lessrepeat": no adds move last, or a re-draw just made.
constexpr double kNoAddsLast = -1;
constexpr double kRedrawn = 0;
constexpr double kForcedAfter = 3;

double move(const Store& w) { return w.number(kMeMove1); }
bool is_adds(double m) { return m == kAddsMoveA || m == kAddsMoveB; }

void draw_into_counter(Frames& frames, int n) { set_global(frames, kGlobalCounter, random(n)); }
double counter(Frames& frames) { return global(frames, kGlobalCounter); }

void choose_move_without_core1(Frames& frames) {
    const Store w = working(frames);
    const bool core2 = !w.has(kMeDeadCore2);
    const bool core3 = !w.has(kMeDeadCore3);
    if (core2 && core3) {
        draw_into_counter(frames, 5);
        if (counter(frames) == 1) w.set(kMeMove1, kCore2Move);
        if (counter(frames) == 2) w.set(kMeMove1, kCore3Move);
    }
    if (!core2 && core3) {
        draw_into_counter(frames, 4);
        if (counter(frames) == 1) w.set(kMeMove1, kCore3Move);
        if (move(w) == kCore2Move) w.set(kMeMove1, kCore3Move);
    }
    if (core2 && !core3) {
        draw_into_counter(frames, 4);
        if (counter(frames) == 1) w.set(kMeMove1, kCore2Move);
        if (move(w) == kCore3Move) w.set(kMeMove1, kCore2Move);
    }
}

// A first pick of an adds move right after the last one is drawn again
// among the others (2 standing for 6).
void reroll_adds_move(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeLessRepeat) != kNoAddsLast) {
        w.set(kMeLessRepeat, kRedrawn);
        w.set(kMeMove1, random(5) + 1);
        if (move(w) == kAddsMoveA) w.set(kMeMove1, kCore2Move);
    }
    if (w.number(kMeLessRepeat) == kNoAddsLast) w.set(kMeLessRepeat, move(w));
}

void alternate_thorn_move(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeThornVary) == move(w)) {
        if (w.number(kMeThornVary) == kThornMoveA) w.set(kMeMove1, kThornMoveB);
        if (w.number(kMeThornVary) == kThornMoveB) w.set(kMeMove1, kThornMoveA);
    }
    w.set(kMeThornVary, move(w));
}

// A staggered player: one draw in four each gives move 6, move 7, or an
// adds move (2) unless the last was one.
void choose_grab_counter_move(Frames& frames) {
    const Store w = working(frames);
    const double draw = counter(frames);
    if (draw == 1 || draw == 2) {
        w.set(kMeMove1, draw == 1 ? kCore2Move : kCore3Move);
        w.set(kMeLessRepeat, kNoAddsLast);
    }
    if (draw == 3 && w.number(kMeLessRepeat) == kNoAddsLast) w.set(kMeMove1, kAddsMoveA);
}

void force_adds_move(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeForceAdds) != kForcedAfter) return;
    set_global(frames, kGlobalCounter, random(2) + kAddsMoveA);
    if (counter(frames) == 3) set_global(frames, kGlobalCounter, kAddsMoveB);
    w.set(kMeMove1, counter(frames));
    w.set(kMeLessRepeat, move(w));
    w.set(kMeForceAdds, 0);
}

void choose_ivory_beast_move(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeMove1, random(kMoveCount) + 1);
    if (w.has(kMeDeadCore1)) choose_move_without_core1(frames);
    if (move(w) > 0 && !is_adds(move(w))) w.set(kMeLessRepeat, kNoAddsLast);
    if (w.number(kMeLessRepeat) == kRedrawn) w.set(kMeLessRepeat, kNoAddsLast);
    if (is_adds(move(w))) {
        w.set(kMeForceAdds, 0);
        reroll_adds_move(frames);
    }
    if (move(w) == kThornMoveA || move(w) == kThornMoveB) alternate_thorn_move(frames);
    if (value(player_controller(frames), kMotherMove1) == kStateStagger) {
        draw_into_counter(frames, 4);
        choose_grab_counter_move(frames);
    }
    if (!w.has(kMeDeadCore1) && w.number(kMeLessRepeat) == kNoAddsLast) {
        w.add(kMeForceAdds, 1);
        force_adds_move(frames);
    }
}

}  // namespace beast_moves_cpp

void time_ivory_beast_moves(Frames& frames) {
    using namespace beast_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMeBehave2) < kChooseAfter || move(w) != 0) return;
    w.set(kMeBehave2, 0);
    call_concernb_anim_sine(frames);
    choose_ivory_beast_move(frames);
}
