// The fury's behaviour between its moves, with the bosses selected: the
// chase over the hall's three floors, the jump to the player's floor, the
// floor-rip trigger, the knock-downs at half health and the move choice.
#include <cmath>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace fury_behaviour_cpp {

// The floor rip: this many ticks with the player under a marked floor
// piece rip it; the count starts again up to kRipRestDraw ticks below 0,
// and a fury level with the player keeps at most kRipCap.
constexpr double kRipAfter = 20;
// Five short of kRipAfter, so a fury that was level with the player still needs a little time
// above the player before the rip starts.
constexpr double kRipCap = 15;
constexpr int kRipRestDraw = 50;

// The chase: the fury stops within the target distance, runs beyond it and
// kRunBeyond more, and chooses a move once the chase timer reaches
// kAttackAfter with the fury on screen.
constexpr double kAboveBy = 8;
constexpr double kTargetAbove = 48;
constexpr double kChaseDistance = 350;
// With the fury above the player the stop distance shrinks from 350 to 70, and the running
// distance from 430 to 150.
constexpr double kAboveDistance = 70;
constexpr double kRunBeyond = 80;
constexpr double kAttackAfter = 40;
constexpr double kSecondEncounterHaste = 20;
constexpr double kFloorChangeAfter = 15;

// The weakened walk of the second encounter: the fury steps forward only
// during the first frames of each step.
constexpr double kSickDistance = 64;
constexpr double kSickSpeed = 80;
constexpr int kSickStepFrames = 4;
constexpr double kSickHaste = 15;
constexpr double kSickTextStep = 10;

// The floor jump: it aims at the near or far half of the hall by the
// floor's parity, takes off from 10, flies its curve, and lands from 40.
constexpr double kHalfHall = 128;
// Twice kHalfHall, so adding it moves the aim from 128 on one side of the centre to 128 on the
// other.
constexpr double kParityShift = 256;
constexpr double kTakeOff = 10;
constexpr double kInFlight = 20;
constexpr double kLanded = 40;
constexpr double kJumpRate = 0.9;
constexpr double kJumpRise = 1200;
constexpr double kJumpFrameUntil = 0.75;
constexpr int kLandHoldFrame = 4;
constexpr int kLandEndFrame = 6;

// The knock-down at half health.
constexpr double kKnockDownShare = 0.5;

// The move choice: the draw of random(6), or random(8) once the second
// encounter has two seeds, to the move.
constexpr double kMoveByDraw[] = {kFuryMoveFire, kFuryMoveFire, kFuryMoveSlam, kFuryMovePunch,
                                  kFuryMovePunch, kFuryMovePunch, kFuryMoveJump, kFuryMoveJump};
// The draw indexes kMoveByDraw, whose first six entries hold no jump; the full eight give the jump
// two chances in eight. Neither draw may exceed the table's length.
constexpr int kFirstDraw = 6;
constexpr int kSecondDraw = 8;
constexpr double kSeedsForJump = 2;

bool is_marked_floor_piece(const FrameObject& o) {
    return value(o, kObject162Kind) == kKindLooseBlock && value(o, kObject162BlockPlayerBelow) == 1;
}
bool any_marked_floor_piece(Frames& frames) {
    return first_instance_where(frames, kObject162List, is_marked_floor_piece) != nullptr;
}

// Takes a plain function pointer, so a lambda with captures does not fit; such cases call
// each_selected on the list directly.
void each_boss(Frames& frames, void (*fn)(Sprite&)) { each_selected(frames.list(kNpcList), fn); }
void stop(Sprite& boss) { set_value(boss, kNpcMoving, 0); }

// The floor of a height, counted from the top: divided in single precision
// by the hall's floor height (a height of 0 gives NaN, never a crash).
double floor_of(Frames& frames, double y) { return std::ceil(event_div_single(y, view_height(frames))); }

void start_rip_move(Frames& frames) {
    const Store w = working(frames);
    // The reset clears the move keys, kMeMove1 among them, so the new move has to be written after
    // it.
    call_concernb_me_moves_d_all_npc(frames);
    // A draw of 30 puts the count at -30, so it has to climb 50 to reach kRipAfter again.
    w.set(kMeRipFloor, -random(kRipRestDraw));
    w.set(kMeMove1, kFuryMoveLeap);
    w.set(kMeBehave1, kFuryPhaseMove);
    w.set(kMeBehave2, 0);
    w.set(kMeBehave3, 0);
    each_boss(frames, [](Sprite& boss) {
        set_value(boss, kNpcSpeed, 0);
        stop(boss);
    });
}

// Reads "me-aboverobin" as the chase of the previous tick left it.
void check_fury_rip_floor(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeAboveRobin) == 1) {
        set_global(frames, kGlobalCounter, 0);
        if (any_marked_floor_piece(frames)) set_global(frames, kGlobalCounter, 1);
        // With no marked piece a positive count is dropped, while a negative rest stays as it is
        // and climbs again once a piece is marked.
        if (global(frames, kGlobalCounter) == 0 && w.number(kMeRipFloor) > 0) w.set(kMeRipFloor, 0);
        if (global(frames, kGlobalCounter) == 1) w.add(kMeRipFloor, sixtieths());
    }
    // A kMeFloorX of 0 means the chase last found both on the same floor, and a kMeMove1 of 0 that
    // no move is running.
    if (w.number(kMeRipFloor) >= kRipAfter && w.number(kMeFloorX) == 0 && w.number(kMeMove1) == 0) {
        start_rip_move(frames);
    }
}

void face_target(Frames& frames) {
    const double target = working(frames).number(kMeTargetX);
    each_selected(frames.list(kNpcList),
                  [target](Sprite& boss) { set_value(boss, kNpcDirection, sign_of(target - boss.exact_x)); });
}

auto target_farther_than(Frames& frames, double reach) {
    const double target = working(frames).number(kMeTargetX);
    // The captures are copies, so the predicate stays valid after this function returns. The
    // comparison is strict: a boss exactly at the reach counts as within it.
    return [target, reach](const FrameObject& b) { return std::abs(b.exact_x - target) > reach; };
}

void aim_at_player(Frames& frames, double distance) {
    const Store w = working(frames);
    w.set(kMeTargetDist, distance);
    w.set(kMeTargetX, player_x(frames));
    w.set(kMeTargetY, player_y(frames) - kTargetAbove);
}

void choose_when_on_screen(Frames& frames) {
    const Store w = working(frames);
    // The timer is not reset while the boss is off screen, so the choice can fall in the first
    // chase tick that finds it on screen.
    narrow_each(frames, kNpcList, value_equals(kNpcOnScreen, 1), [&w](Sprite& boss) {
        w.set(kMeBehave1, kFuryPhaseChoice);
        w.set(kMeBehave2, 0);
        w.set(kMeBehave3, 0);
        stop(boss);
    });
}

void check_fury_above_player(Frames& frames) {
    const Store w = working(frames);
    // Y grows downward: with the player at 500 the line is 492, so a fury at 480 is above and one
    // at 495 is level.
    const double line = player_y(frames) - kAboveBy;
    narrow(frames, kNpcList, [line](const FrameObject& b) { return b.exact_y < line; }, [&] {
        w.set(kMeAboveRobin, 1);
        w.set(kMeTargetDist, kAboveDistance);
    });
    narrow(frames, kNpcList, [line](const FrameObject& b) { return b.exact_y >= line; }, [&] {
        if (w.number(kMeRipFloor) >= kRipCap) w.set(kMeRipFloor, kRipCap);
    });
}

void check_fury_floor_change(Frames& frames) {
    const Store w = working(frames);
    // The chase clears this count when the floors match, so the difference has to last the full 15
    // without a break.
    if (w.number(kMeBehave2) < kFloorChangeAfter) return;
    each_boss(frames, stop);
    call_concernb_me_moves_d_all_npc(frames);
    w.set(kMeBehave1, kFuryPhaseFloorJump);
    w.set(kMeBehave2, 0);
}

void run_fury_chase(Frames& frames) {
    const Store w = working(frames);
    aim_at_player(frames, kChaseDistance);
    w.set(kMeAboveRobin, 0);
    check_fury_above_player(frames);
    // Read after the check above, which may have cut the distance from 350 to 70.
    const double reach = w.number(kMeTargetDist);
    narrow(frames, kNpcList, [&](const FrameObject& b) { return !target_farther_than(frames, reach)(b); }, [&] {
        each_boss(frames, stop);
        face_target(frames);
    });
    // Between 350 and 430 neither block applies and the fury keeps standing or running as it was,
    // which stops it from flickering between the two at the edge.
    narrow(frames, kNpcList, target_farther_than(frames, reach + kRunBeyond), [&] {
        face_target(frames);
        each_boss(frames, [](Sprite& boss) {
            if (value(boss, kNpcMoving) == 0) set_value(boss, kNpcMoving, 1);
        });
    });
    w.add(kMeBehave3, sixtieths());
    set_global(frames, kGlobalScratch11, 0);
    if (w.has(kSecondFight)) w.add(kMeBehave3, frame_delta * kSecondEncounterHaste);
    if (any_marked_floor_piece(frames)) set_global(frames, kGlobalScratch11, 1);
    // A marked floor piece holds back the move choice, which leaves time for the rip count to
    // fill.
    if (global(frames, kGlobalScratch11) == 0 && w.number(kMeBehave3) >= kAttackAfter) choose_when_on_screen(frames);
    if (!w.has(kSecondFight)) {
        w.set(kMeFloor, floor_of(frames, first_fury_boss(frames).exact_y));
        // With a floor height of 400, a fury at 900 is on floor 3 and a target at 252 on floor 1,
        // so the sign is 1: the player is higher up.
        w.set(kMeFloorX, sign_of(w.number(kMeFloor) - floor_of(frames, w.number(kMeTargetY))));
    }
    if (w.number(kMeFloorX) == 0) {
        w.set(kMeBehave2, 0);
        return;
    }
    w.add(kMeBehave2, sixtieths());
    check_fury_floor_change(frames);
}

bool sick_step_done(const Sprite& body) {
    return body.is_animation("Fury Sick Walk") && body.get_frame() > kSickStepFrames;
}

void run_fury_sick_chase(Frames& frames) {
    const Store w = working(frames);
    // The key is raised before the spawn, so the text is not spawned again on the next tick of
    // this chase.
    if (w.number(kMeTexts) < kSickTextStep) {
        w.set(kMeTexts, kSickTextStep);
        Sprite& text = spawn_at(frames, create_object_88, 0, 0, kLayerText);
        set_value(text, kTextLineId, kFuryWeakText);
    }
    aim_at_player(frames, kSickDistance);
    each_boss(frames, [](Sprite& boss) {
        set_value(boss, kNpcMoving, 1);
        set_value(boss, kNpcMaxSpeed, kSickSpeed);
    });
    // The order matters: moving is switched on for the boss above, then off again once the walk
    // passes frame 4, which gives a halting gait.
    if (first_instance_where(frames, kBlack2List, sick_step_done) != nullptr) each_boss(frames, stop);
    narrow(frames, kNpcList, target_farther_than(frames, w.number(kMeTargetDist)), [&] { face_target(frames); });
    w.add(kMeBehave3, frame_delta * kSickHaste);
    set_global(frames, kGlobalScratch11, 0);
    if (w.number(kMeBehave3) >= kAttackAfter) choose_when_on_screen(frames);
}

// The boss's aim: the near or the far half of the hall, by the floor's
// parity and the side of the player's floor.
void start_fury_floor_jump(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kMeCenter);
    // With the centre at 1000, floor 3 gives a shift of 256 and floor 2 gives 0. Going up, the aim
    // is 1128 or 872; going down, the two swap.
    const double shift = (double_to_int(w.number(kMeFloor)) % 2) * kParityShift;
    ObjectList& bosses = frames.list(kNpcList);
    if (w.number(kMeFloorX) == 1) {
        each_selected(bosses, [&](Sprite& boss) { set_value(boss, kNpcX, shift + centre - kHalfHall); });
    }
    if (w.number(kMeFloorX) == -1) {
        each_selected(bosses, [&](Sprite& boss) { set_value(boss, kNpcX, centre + kHalfHall - shift); });
    }
    each_selected(bosses, [centre](Sprite& boss) {
        set_value(boss, kNpcDirection, sign_of(value(boss, kNpcX) - centre));
        stop(boss);
        set_value(boss, kNpcSpeed, 0);
    });
}

// The take-off: a curve straight up or down to the player's floor, its
// peak high above the lower end.
void take_off_to_player_floor(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = first_fury_boss(frames);
    const int toward = static_cast<int>(sign_of(player_y(frames) - boss.exact_y));
    // Floors count from the top, so a player below adds 1 and one above takes 1 off: from floor 2
    // the jump reads token 3 or 1.
    const int token = double_to_int(w.number(kMeFloor)) + toward;
    const double floor_y = string_to_int(get_token(w.text(kMeFloors), token, token_delimiter));
    set_global(frames, kGlobalScratch11, floor_y);
    const double bx = boss.exact_x;
    const double by = boss.exact_y;
    // The larger y is the lower end: from 1500 up to 900 the peak is 1500 - 1200 = 300, above both
    // ends.
    call_start_me_lerp_all_npc(frames, 0, kJumpRate, bx, by, bx, floor_y, bx, std::max(floor_y, by) - kJumpRise);
    call_play_sound_all_npc(frames, 80, 1.4, bx, -3);
    each_instance(frames, kBlack2List, [](Sprite& body) { body.set_layer(kLayerCollisions); });
    // Moves the timer past the take-off window of 10 to 20, so the leap starts once.
    w.set(kMeBehave2, kInFlight);
}

bool landing_at(const Sprite& body, int frame) { return body.is_animation("Fury Land") && body.get_frame() == frame; }

void finish_fury_floor_jump(Frames& frames) {
    const Store w = working(frames);
    each_instance(frames, kBlack2List, [](Sprite& body) {
        if (!landing_at(body, kLandHoldFrame)) return;
        body.force_frame(kLandHoldFrame + 1);
        body.resume_animation();
    });
    const auto landed = [](const Sprite& body) { return landing_at(body, kLandEndFrame); };
    if (first_instance_where(frames, kBlack2List, landed) == nullptr) return;
    w.set(kMeBehave1, kFuryPhaseChase);
    w.set(kMeBehave2, 0);
    if (w.number(kMeAboveRobin) == 1) w.set(kMeRipFloor, kRipCap);
}

void run_fury_floor_jump(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeBehave2) == 0) start_fury_floor_jump(frames);
    // While the leap has a rate the timer stands still, so the landing time from 20 to 40 does not
    // run out during the flight.
    if (w.number(kLeapRate) != 0) return;
    w.add(kMeBehave2, sixtieths());
    const double t = w.number(kMeBehave2);
    if (t >= kTakeOff && t < kInFlight) take_off_to_player_floor(frames);
    // Read again, because the take-off may have just set it to 20. Until 40 the landing is held at
    // frame 4.
    if (w.number(kMeBehave2) < kLanded) {
        each_instance(frames, kBlack2List, [](Sprite& body) {
            if (body.is_animation("Fury Land") && body.get_frame() > kLandHoldFrame) body.force_frame(kLandHoldFrame);
        });
    }
    if (w.number(kMeBehave2) >= kLanded) finish_fury_floor_jump(frames);
}

void update_fury_floor_jump_landing(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kLeapRate) > 0 && w.number(kLeapProgress) < 1) {
        const bool rising = w.number(kLeapRate) < kJumpFrameUntil;
        each_instance(frames, kBlack2List, [rising](Sprite& body) {
            // The test keeps the animation from being set anew on each tick.
            if (!body.is_animation("Fury Jump")) body.set_animation("Fury Jump");
            if (rising) {
                body.force_frame(1);
            } else if (body.get_frame() == 1) {
                body.force_frame(2);
                body.resume_animation();
            }
        });
    }
    if (w.number(kLeapProgress) != 1) return;
    land_fury(frames, {0.8, 3, 2, 3, 5});
}

// A present kMeSeedFull key decides alone, whatever its value; otherwise a kNpcMoving of 0 or 1
// picks idle or run, and another value leaves the animation as it is.
void update_fury_chase_animation(Frames& frames) {
    if (working(frames).has(kMeSeedFull)) {
        each_instance(frames, kBlack2List, [](Sprite& body) { show_animation(body, "Fury Sick Walk"); });
        return;
    }
    narrow(frames, kNpcList, value_equals(kNpcMoving, 0), [&] {
        each_instance(frames, kBlack2List, [](Sprite& body) { show_animation(body, "Fury Idle"); });
    });
    narrow(frames, kNpcList, value_equals(kNpcMoving, 1), [&] {
        each_instance(frames, kBlack2List, [](Sprite& body) { show_animation(body, "Fury Run"); });
    });
}

void knock_down(Frames& frames) {
    const Store w = working(frames);
    call_concernb_me_moves_d_all_npc(frames);
    w.set(kMeBehave1, kFuryPhaseMove);
    w.set(kMeBehave2, 0);
    w.set(kMeBehave3, 0);
    w.set(kMeMove1, kFuryMoveRecover);
}

bool at_half_health(const FrameObject& b) { return value(b, kNpcHealth) <= value(b, kNpcMaxHealth) * kKnockDownShare; }

void choose_fury_move(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeBehave3, random(kFirstDraw));
    if (w.has(kSecondFight) && w.number(kMeSeeds) >= kSeedsForJump) w.set(kMeBehave3, random(kSecondDraw));
    w.set(kMeBehave1, kFuryPhaseMove);
    each_boss(frames, [](Sprite& boss) { set_value(boss, kNpcSpeed, 0); });
    call_concernb_me_moves_d_all_npc(frames);
    each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Idle"); });
    // kMeBehave3 holds the draw here, not the chase time; the move reset above does not clear it,
    // but would clear a move written earlier.
    w.set(kMeMove1, kMoveByDraw[double_to_int(w.number(kMeBehave3))]);
    // Out of the fury's reach, the player is answered with shots.
    if (value(player_controller(frames), kMotherMove1) == kStateShotOnly) w.set(kMeMove1, kFuryMoveFire);
    // The overrides all write the same move, so their order among themselves does not matter, but
    // they have to follow the draw.
    if (w.number(kMeAboveRobin) == 1) w.set(kMeMove1, kFuryMoveFire);
    if (w.has(kSecondFight) && w.has(kMeSeedFull)) w.set(kMeMove1, kFuryMoveFire);
}

}  // namespace fury_behaviour_cpp

void run_fury_behaviour(Frames& frames) {
    using namespace fury_behaviour_cpp;
    const Store w = working(frames);
    if (!w.has(kMeBehave2)) {
        w.insert(kMeBehave2, 0);
        w.insert(kMeBehave3, 0);
    }
    const bool second = w.has(kSecondFight);
    if (w.number(kMeBehave1) != kFuryPhaseFloorJump && !second) check_fury_rip_floor(frames);
    if (w.number(kMeBehave1) == kFuryPhaseChase && !w.has(kMeSeedFull)) run_fury_chase(frames);
    if (w.number(kMeBehave1) == kFuryPhaseChase && w.has(kMeSeedFull)) run_fury_sick_chase(frames);
    if (w.number(kMeBehave1) == kFuryPhaseFloorJump && !second) run_fury_floor_jump(frames);
    if (!second && w.number(kMeBehave1) != kFuryPhaseMove) {
        narrow(frames, kNpcList, at_half_health, [&] {
            // keep_value narrows to bosses with a kNpcAir of 0, so a fury in the air is not
            // knocked down until it has landed.
            if (keep_value(frames.list(kNpcList), kNpcAir, 0) > 0) knock_down(frames);
        });
    }
    const double move = w.number(kMeMove1);
    // A recovering fury is left out so that staying at or below half health does not start the
    // knock-down again on each tick.
    const bool moves_free = move != kFuryMoveRecover && move != kFuryMoveJump && move != kFuryMovePunched;
    if (!w.has(kMeSeedFull) && second && moves_free && w.number(kMeNoSeed) == 0) {
        const auto grounded_at_half = [](const FrameObject& b) { return value(b, kNpcAir) == 0 && at_half_health(b); };
        narrow(frames, kNpcList, grounded_at_half, [&] { knock_down(frames); });
    }
    // The phase is read anew at each step, so a choice phase set by the chase above is carried out
    // here in the same tick.
    if (w.number(kMeBehave1) == kFuryPhaseChoice) choose_fury_move(frames);
    if (w.number(kMeBehave1) == kFuryPhaseChase) update_fury_chase_animation(frames);
    if (w.number(kMeBehave1) == kFuryPhaseFloorJump) update_fury_floor_jump_landing(frames);
}
