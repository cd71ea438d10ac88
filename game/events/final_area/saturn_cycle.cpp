// The Saturn boss between its attacks: the opening wait, the recovery at
// its phase's rate, the leap back to the arena's middle when cornered, the
// turn toward the player, the leaps at the player, and the choice of the
// next attack from its phase's table, where the phases change.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/events/final_area/final_area.h"

namespace saturn_cycle_cpp {

// The opening wait, in ticks.
constexpr double kOpeningWait = 50;
// The recovery's rate by phase, per second.
constexpr double kRecoveryRates[] = {70, 50, 55, 45};
// A leap at the player puts the boss back this far into recovery; in the
// last 10 counts of a recovery a cornered boss leaps back.
constexpr double kLeapRecovery = -20;
// Compared with kCockAct2, which climbs from negative values to 0 during a recovery, so the window
// runs from -10 up to but not including 0.
constexpr double kCorneredFrom = -10;
constexpr double kCornerDistance = 300;
constexpr double kLeapBackSpeed = 1.3;
// At most this many leaps at the player before an attack.
constexpr double kMostLeaps = 2;
constexpr double kLeapSound = 80;
constexpr double kLeapBackSound = 12;

// The phases: the health share at which each next one starts, and what
// "cockjump" becomes.
struct PhaseStep {
    // Compared with current health over maximum health; a boss exactly at the share has already
    // crossed it.
    double share;
    double jump;
};
// The jump value primes the next phase's first choice. Entering phase 1 sets 2, the choice adds 1,
// and 3 equals kPhase1ButtonAt, so the button comes first. Phases 2 and 3 test for 0 to do the
// same.
constexpr PhaseStep kPhaseSteps[] = {{0.8, 2}, {0.55, 0}, {0.25, 0}};

// The attacks ("cockb1"), with a variant ("cockb2").
struct Attack {
    double attack;
    double variant;
};
constexpr Attack kSlam{1, 0};
constexpr Attack kSpin{2, 0};
constexpr Attack kChargedSpin{2, 1};
constexpr Attack kJump{3, 0};
constexpr Attack kStomp{4, 0};
constexpr Attack kButton{5, 0};
constexpr Attack kButtonTimed{5, 1};
constexpr Attack kButtonClearing{5, 2};
constexpr Attack kEarlyTable[] = {kSlam, kSpin, kChargedSpin, kStomp};
// kJump must stay last: with rocks out the index is drawn again from the first four entries, which
// leaves it out.
constexpr Attack kMiddleTable[] = {kSlam, kSpin, kChargedSpin, kStomp, kJump};
constexpr Attack kLastTable[] = {kSlam, kSpin, kChargedSpin, kJump};
// The choices counted toward the charged spin, and toward phase 0's jump
// and phase 1's button.
constexpr double kChargedAt = 3;
constexpr double kPhase0JumpAt = 4;
constexpr double kPhase1ButtonAt = 3;

const Sprite* first_boss(Frames& frames) { return first_instance_where(frames, kNpcList, is_saturn_boss); }
double sprite_x(Frames& frames) {
    const Sprite* s = first_instance_where(frames, kCockrobinList, is_saturn_sprite);
    return s != nullptr ? s->get_x() : first_sprite(frames, kCockrobinList).get_x();
}

double toward_player(Frames& frames, const FrameObject& o) { return sign_of(player_pixel_x(frames) - o.get_x()); }
bool faces_player(Frames& frames, const Sprite& boss) {
    return value(boss, kNpcDirection) == toward_player(frames, boss);
}

// A nonzero kCockB1 also stops the decision cycle, since update_saturn_cycle enters it only at 0.
// Within one choice a later call overwrites an earlier one, so the order of calls decides which
// attack wins.
void set_attack(Frames& frames, const Attack& a) {
    const Store w = working(frames);
    w.set(kCockB1, a.attack);
    w.set(kCockB2, a.variant);
}

void end_saturn_intro_wait(Frames& frames) {
    const Store w = working(frames);
    w.add(kCockAct2, sixtieths());
    if (w.number(kCockAct2) < kOpeningWait) return;
    w.set(kCockAct1, 1);
    // The recovery uses the same counter. Starting it at 0 means the first recovery step already
    // reaches its end and the boss can decide at once.
    w.set(kCockAct2, 0);
}

// With the bosses selected.
void reposition_saturn_boss(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kBattleCenter);
    const double wait = w.number(kCockAct2);
    // Side 1 is a boss facing right and at least 300 right of the centre, side -1 its mirror. With
    // the centre at 1000, a boss at 1320 facing a player further right leaps back to 1000.
    for (double side : {1.0, -1.0}) {
        if (wait < kCorneredFrom || wait >= 0) break;
        const auto cornered = [&](const Sprite& b) {
            const bool far = side > 0 ? b.get_x() >= centre + kCornerDistance : b.get_x() < centre - kCornerDistance;
            return value(b, kNpcDirection) == side && faces_player(frames, b) && far;
        };
        const Sprite* boss = nullptr;
        each_selected(frames.list(kNpcList), [&](const Sprite& b) {
            // Keeps the first match only, so several cornered bosses still cause a single leap
            // call per side.
            if (boss == nullptr && cornered(b)) boss = &b;
        });
        if (boss == nullptr) continue;
        call_finale_cockrobin_all_npc(frames, 1, kLeapBackSpeed, boss->get_x(), boss->get_y(), centre,
                                      w.number(kBattleFloor), 0, 0);
        call_play_sound(frames, kLeapBackSound, 0.65, sprite_x(frames), -5);
    }
    // Checked through the whole recovery, not just its last counts. kLeapRate is read after the
    // leap calls above, so a turn is asked for only if it is still 0. While kCockTurn is present,
    // the decision cycle starts neither a leap nor an attack.
    if (w.number(kLeapRate) == 0 && any_saturn_boss_faces_away(frames)) w.insert(kCockTurn, 0);
}

void update_saturn_recovery(Frames& frames) {
    const Store w = working(frames);
    // The clamp keeps the index inside the four rates whatever the stored phase is.
    const int phase = std::clamp(double_to_int(w.number(kCockPhase)), 0, 3);
    // After a leap the counter starts at -20, so phase 0 at 70 per second needs about 0.29 seconds
    // and phase 3 at 45 about 0.44.
    w.add(kCockAct2, frame_delta * kRecoveryRates[phase]);
    if (w.number(kCockAct2) >= 0) {
        w.set(kCockAct3, 1);
        w.set(kCockAct2, 0);
        // Of the drawn values only 1 asks for a leap at the player; the others lead to an attack.
        w.set(kCockAct4, random(3));
    }
    if (w.number(kCockAct2) <= 0 && w.number(kLeapRate) == 0) {
        narrow(frames, kNpcList, is_saturn_boss, [&] { reposition_saturn_boss(frames); });
    }
}

void request_saturn_leap(Frames& frames) {
    const Store w = working(frames);
    // The draw is spent even when rocks forbid the leap. With kCockAct4 no longer 1, the cycle can
    // go on to an attack in the same tick.
    w.set(kCockAct4, 0);
    if (w.has(kCockRocks)) return;
    w.set(kJumpJumps, 1);
    w.add(kCockGrounded, 1);
}

// The target is the player's position at the moment of the call, at floor height. Only choices -1
// and 1 leap, the latter at 1.15 instead of 1.0.
void leap_saturn_at_player(Frames& frames) {
    const double choice = progress(frames).number(kPolroChoice);
    if (choice != -1 && choice != 1) return;
    const FrameObject& from = first_sprite(frames, kNpcList);
    call_finale_cockrobin_all_npc(frames, 1, choice == -1 ? 1.0 : 1.15, from.get_x(), from.get_y(),
                                  player_pixel_x(frames), working(frames).number(kBattleFloor), 0, 0);
}

void clear_saturn_rocks(Frames& frames) {
    each_instance(frames, kObject162List, [&](Sprite& rock) {
        if (!is_saturn_rock(rock)) return;
        // The smoke takes its position and layer from the rock, so it has to be spawned and placed
        // before the rock is destroyed.
        Sprite& smoke = spawn_at(frames, create_Effects, rock.exact_x, rock.exact_y, layer_index_of(rock));
        smoke.set_animation("Smoke 2");
        smoke.move_behind(rock);
        rock.destroy();
    });
}

// With the bosses selected.
void update_saturn_phase(Frames& frames) {
    const Store w = working(frames);
    const FrameObject* boss = frames.list(kNpcList).first_selected();
    if (boss == nullptr) return;
    // The phase is read again on each pass, so one call can cross several steps. At 20 percent
    // health a boss in phase 0 passes 0.8, 0.55 and 0.25 and ends in phase 3. Phases never go back
    // here, even if health rises.
    for (int from = 0; from < 3; ++from) {
        if (w.number(kCockPhase) != from) continue;
        if (value(*boss, kNpcHealth) > kPhaseSteps[from].share * value(*boss, kNpcMaxHealth)) continue;
        w.set(kCockPhase, from + 1);
        w.set(kCockJump, kPhaseSteps[from].jump);
    }
}

// Counts a choice made without the glow; the third becomes the charged spin.
void apply_saturn_charge_count(Frames& frames) {
    const Store w = working(frames);
    if (w.has(kCockBlue)) return;
    w.add(kCockCharge, 1);
    // Equality overrides just the choice that brings the count to 3. Later choices count on past
    // it until choose_saturn_attack finds kCockBlue and sets the count back to 0.
    if (w.number(kCockCharge) == kChargedAt) set_attack(frames, kChargedSpin);
}

void choose_saturn_attack_phase0(Frames& frames) {
    const Store w = working(frames);
    set_global(frames, kGlobalCounter, random(4));
    set_attack(frames, kEarlyTable[double_to_int(global(frames, kGlobalCounter))]);
    w.add(kCockJump, 1);
    if (w.number(kCockJump) == kPhase0JumpAt) set_attack(frames, kJump);
    // The forced jump is left out of the charge count, which could otherwise replace it with the
    // charged spin.
    if (w.number(kCockJump) != kPhase0JumpAt) apply_saturn_charge_count(frames);
}

void pick_saturn_special_phase1(Frames& frames) {
    set_attack(frames, kButtonTimed);
    working(frames).set(kCockB3, random(4));
}

void choose_saturn_attack_phase1(Frames& frames) {
    const Store w = working(frames);
    set_global(frames, kGlobalCounter, random(4));
    set_attack(frames, kEarlyTable[double_to_int(global(frames, kGlobalCounter))]);
    w.add(kCockJump, 1);
    if (w.number(kCockJump) == kPhase1ButtonAt) pick_saturn_special_phase1(frames);
    if (w.number(kCockJump) != kPhase1ButtonAt) apply_saturn_charge_count(frames);
}

// While rocks are out the jump is not drawn.
void reroll_saturn_attack_for_rocks(Frames& frames) {
    set_global(frames, kGlobalScratch11, 0);
    if (!working(frames).has(kCockRocks)) return;
    set_global(frames, kGlobalScratch11, 1);
    // Draws from four instead of five, so index 4, the jump in kMiddleTable, cannot come up. This
    // must happen before the table is read.
    set_global(frames, kGlobalCounter, random(4));
}

// For any choice other than -1 or 1, kCockB3 keeps its earlier value.
void set_saturn_special_variant(Frames& frames) {
    const Store w = working(frames);
    const double choice = progress(frames).number(kPolroChoice);
    if (choice == -1) w.set(kCockB3, 1);
    if (choice == 1) w.set(kCockB3, 0);
}

void choose_saturn_attack_phase2(Frames& frames) {
    const Store w = working(frames);
    set_global(frames, kGlobalCounter, random(5));
    reroll_saturn_attack_for_rocks(frames);
    set_attack(frames, kMiddleTable[double_to_int(global(frames, kGlobalCounter))]);
    apply_saturn_charge_count(frames);
    // Only the first choice after entering the phase gets past this line. The button is set last
    // and so wins over both the drawn attack and the charged spin.
    if (w.number(kCockJump) != 0) return;
    w.set(kCockJump, 1);
    set_attack(frames, kButton);
    set_saturn_special_variant(frames);
}

void choose_saturn_attack_phase3(Frames& frames) {
    const Store w = working(frames);
    set_global(frames, kGlobalCounter, random(4));
    set_attack(frames, kLastTable[double_to_int(global(frames, kGlobalCounter))]);
    // As in phase 2, the first choice of the phase is forced, here to the variant that also turns
    // the rocks to smoke. This phase does not use the charge count.
    if (w.number(kCockJump) != 0) return;
    w.set(kCockJump, 1);
    set_attack(frames, kButtonClearing);
    clear_saturn_rocks(frames);
}

void choose_saturn_attack(Frames& frames) {
    const Store w = working(frames);
    // Resets the cycle for the time after this attack: a turn is allowed again, the leap count
    // starts over, and kCockAct3 at 0 sends the boss through recovery first.
    w.remove(kNoCockTurn);
    w.set(kCockGrounded, 0);
    w.set(kCockAct3, 0);
    call_routine(frames, kFinaleCockFlags);
    // Must come before the phase is read below, so that a boss that has just crossed a health
    // share already chooses from its new table.
    narrow(frames, kNpcList, is_saturn_boss, [&] { update_saturn_phase(frames); });
    if (w.has(kCockBlue)) w.set(kCockCharge, 0);
    static constexpr void (*kTables[])(Frames&) = {choose_saturn_attack_phase0, choose_saturn_attack_phase1,
                                                   choose_saturn_attack_phase2, choose_saturn_attack_phase3};
    const double phase = w.number(kCockPhase);
    for (int p = 0; p < 4; ++p) {
        if (phase == p) kTables[p](frames);
    }
}

// Allows one turn before each attack. The first call that finds a boss facing away asks for the
// turn and holds the attack back; once kCockTurn is gone, kNoCockTurn prevents a second turn, so a
// player who keeps switching sides cannot delay the attack forever.
void prepare_saturn_attack(Frames& frames) {
    const Store w = working(frames);
    if (!w.has(kNoCockTurn) && any_saturn_boss_faces_away(frames)) {
        w.insert(kCockTurn, 0);
        w.insert(kNoCockTurn, 0);
    }
    if (!w.has(kCockTurn)) choose_saturn_attack(frames);
}

void run_saturn_decision_cycle(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCockAct3) == 0) update_saturn_recovery(frames);
    if (w.number(kJumpJumps) == 0 && w.number(kCockAct3) == 1 && w.number(kCockAct4) == 1 &&
        w.number(kCockGrounded) < kMostLeaps && w.number(kLeapRate) == 0 && !w.has(kCockTurn)) {
        request_saturn_leap(frames);
    }
    // Handles a request made just above in the same tick. Setting kCockAct3 to 0 sends the boss
    // back into recovery from -20 and keeps the attack step below from running.
    if (w.number(kJumpJumps) == 1) {
        w.set(kJumpJumps, 0);
        w.set(kCockAct2, kLeapRecovery);
        w.set(kCockAct3, 0);
        call_play_sound(frames, kLeapSound, 0.65, sprite_x(frames), -5);
        each_instance(frames, kNpcList, [&](Sprite& npc) { set_value(npc, kNpcDirection, toward_player(frames, npc)); });
        leap_saturn_at_player(frames);
    }
    // With two leaps already made, a third draw of 1 is turned into 0, so the next step can attack
    // instead of waiting on a leap that is no longer allowed.
    if (w.number(kCockAct3) == 1 && w.number(kCockAct4) == 1 && w.number(kCockGrounded) >= kMostLeaps) {
        w.set(kCockAct4, 0);
    }
    if (w.number(kCockAct3) == 1 && w.number(kCockAct4) != 1 && w.number(kLeapRate) == 0 && !w.has(kCockTurn)) {
        prepare_saturn_attack(frames);
    }
}

}  // namespace saturn_cycle_cpp

void update_saturn_cycle(Frames& frames) {
    using namespace saturn_cycle_cpp;
    const Store w = working(frames);
    if (w.number(kCockAct1) == 0) end_saturn_intro_wait(frames);
    // Reads kCockAct1 again, so the tick that ends the opening wait can also run the first
    // decision.
    if (w.number(kCockAct1) == 1 && w.number(kCockB1) == 0 && w.number(kLeapRate) == 0) {
        run_saturn_decision_cycle(frames);
    }
}
