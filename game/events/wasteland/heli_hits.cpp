// The helicopter fight's damage: Tolo's bombs turned toward the hit body,
// a bomb bursting near the body as a hit, the hit reaction, and the defeat
// in which the helicopter takes Tolo and flies off.
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/wasteland/heli_fight.h"

namespace heli_hits_cpp {

using namespace heli;

// A rising bomb's "maxspeed" until it is turned toward the helicopter.
constexpr double kRisingStraightUp = -999;
// A bomb bursting this close to the body (inclusive) hits.
constexpr double kHitRadius = 212;

// The hit: the view's flash, the slow motion, the shake, the puffs round
// the body (four, a quarter turn apart from 45 degrees) and the line.
constexpr double kHitGoalY = 224;
constexpr double kFlashSubOpacity = 300;
constexpr double kHitSlowMotion = 50;
constexpr double kHitShake = 20;
constexpr double kFirstPuffAngle = 45;
// Turn times number of puffs has to stay 360 for a closed ring, so the two must be changed
// together.
constexpr double kPuffTurn = 90;
constexpr double kPuffDistance = 64;
constexpr int kPuffs = 4;
constexpr double kHitLine = 451;

// The hit reaction's clock: the parts shake until 75, fragments burst
// every 3 until 125, and the hover resumes at 135, straight into the
// retreat.
constexpr double kShakeUntil = 75;
constexpr int kShakeDraw = 32768;
// The largest draw, 32767, divided by 2979 is just under 11 and is cut to 10, so with 5 taken off
// the tilt lies between -5 and 5 in whole degrees.
constexpr int kShakeDivisor = 2979;
constexpr double kShakeLow = 5;
constexpr double kFragmentsUntil = 125;
constexpr double kFragmentEvery = 3;
constexpr double kReactionTicks = 135;

// A burst fragment: spread round the body, one of frames 68 to 70, turned
// by quarter turns and half as large again.
constexpr int kSpread = 300;
constexpr double kSpreadHalf = 150;
constexpr int kFirstFragmentFrame = 68;
constexpr int kFragmentFrameDivisor = 10923;
constexpr double kFragmentOpacity = 200;
constexpr double kFragmentSubOpacity = 1600;
constexpr double kFragmentGrowth = 1.5;

// The defeat by "heli_mode2": smoke from the start, the dive to Tolo from
// 10, the arm lowered from 1050 and raised from 1080 to 1200, and the exit
// point far up to the left.
constexpr double kSmokeEvery = 4;
constexpr double kSmokeSpeed = 700;
constexpr double kSmokeDirection = 180;
constexpr double kDiveFrom = 10;
// Equal to the end of the window in which the dive is started, so writing it to the clock closes
// that window.
constexpr double kDiving = 15;
constexpr double kDiveY = 300;
constexpr double kDiveEnd = 1000;
// Lies past kDiveEnd, so arrival is noticed once, and 30 short of kLowerFrom, which leaves a short
// pause above Tolo before the arm comes down.
constexpr double kDiveArrived = 1020;
constexpr double kDiveReach = 15;
constexpr double kLowerFrom = 1050;
constexpr double kRaiseFrom = 1080;
constexpr double kRaiseUntil = 1200;
constexpr double kExitX = 2400;
constexpr double kExitY = -288;
constexpr double kExitReach = 100;
constexpr double kOverVolume = -50;
constexpr double kStoryAfterFight = 3;
constexpr double kStackItems = 20;
constexpr double kControllerAfterFight = 99;
constexpr double kArenaMiddle = 3520;
constexpr double kHealthRefill = 100;
// The arm: the body tilts toward the dive and back, upper arm 9 swings out
// and up again, lower arm 7 opens (frame 6) and closes (frame 4).
constexpr float kTiltDown = 25;
constexpr float kTiltUp = -25;
constexpr float kTiltRate = 5;
constexpr float kArmOut = 130;
// Has to stay below zero, because grab_tolo waits for the arm's angle to become negative.
constexpr float kArmUp = -30;
constexpr float kArmRate = 10;
constexpr int kClawOpen = 6;
constexpr int kClawClosed = 4;

// The helicopter's own bombs have the same type and differ only in kNpcVariable, so both values
// have to be tested.
bool is_tolo_bomb(const FrameObject& npc) {
    return value(npc, kNpcType) == kThrownExplosive && value(npc, kNpcVariable) == kExplosiveToloBomb;
}


// Takes its angle from kGlobalCounter and moves it on by 90, so four calls after score_hit has set
// 45 give 45, 135, 225 and 315. At 45 degrees the puff is about 45 pixels right of the body and 45
// below. A part must be selected, since the body is read from the selection.
void spawn_helicopter_hit_puff(Frames& frames) {
    const double a = global(frames, kGlobalCounter);
    const Sprite& body = first_selected_part(frames);
    Sprite& puff = spawn_at(frames, create_Randoms, std::trunc(body.exact_x + kPuffDistance * cos_degrees(a)),
                            std::trunc(body.exact_y + kPuffDistance * sin_degrees(a)), kLayerFront);
    set_value(puff, kRandomsType, kEmitterType);
    set_value(puff, kRandomsValue2, 10);
    set_value(puff, kRandomsValue3, a);
    set_value(puff, kRandomsValue4, 1200);
    set_value(puff, kRandomsValue5, 400);
    set_value(puff, kRandomsValue6, 1.5);
    set_string(puff, kRandomsStrString, "Blue Puff");
    add_global(frames, kGlobalCounter, kPuffTurn);
}

void react_to_helicopter_hit(Frames& frames) {
    for (int i = 0; i < kPuffs; ++i) spawn_helicopter_hit_puff(frames);
    // A Tolo who is down keeps that mode. Otherwise the worried mode lasts through the reaction,
    // until check_last_helicopter_hit sets him walking again.
    if (tolo_mode(frames) != kToloDown) working(frames).set(kToloMode, kToloWorried);
    // The boxes are closed before the new line opens, so that the hit line is not among those
    // being closed.
    close_spoken_boxes(frames);
    open_dialogue_line(frames, kHitLine);
}

// Works on two selections made by check_bomb_hit_on_helicopter: the body in the part list and the
// bomb's partner sprites in the charge list. Called without them, it would place its sounds and
// puffs by the wrong part and blow up the wrong partners.
void score_hit(Frames& frames) {
    const double x = first_selected_part(frames).exact_x;
    call_play_sound_all_object100_npc_object69(frames, 65, 0.7, x, -3);
    call_play_sound_all_object100_npc_object69(frames, 32, 0.7, x, -5);
    call_play_sound_all_object100_npc_object69(frames, 78, 0.8, 0, 0);
    Store w = working(frames);
    // Setting the mode here is also what ends the search for hits in this tick, because
    // check_bomb_hits_on_helicopter tests it before each bomb.
    w.set(kHeliMode, kHitReaction);
    w.set(kHeliMode2, 0);
    w.set(kHeliMode3, 0);
    // Hits are counted upward; the helicopter is beaten when the count equals kHeliMaxHp.
    w.add(kHeliHp, 1);
    w.set(kHeliGoY, kHitGoalY);
    each_selected(frames.list(kChargeList), [](Sprite& partner) { set_value(partner, kBombSpriteBlowUp, 1); });
    const Sprite& view = reference_object(frames);
    Sprite& flash = spawn_at(frames, create_Effects, view.exact_x, view.exact_y, kLayerHud);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    set_value(flash, kEffectsSubOpacity, kFlashSubOpacity);
    flash.force_frame(kEffectsWhiteFrame);
    set_global(frames, kGlobalSlowMotion, kHitSlowMotion);
    shake_camera(frames, kHitShake, kHitShake);
    // The start angle must be set before the puffs are made, because the same global is used
    // elsewhere, for instance for the target's x in aim_bombs_at_helicopter.
    set_global(frames, kGlobalCounter, kFirstPuffAngle);
    react_to_helicopter_hit(frames);
}

// A bomb counts when a partner sprite with its id has a parried value above 0 and the body is near
// enough. The selections are nested so that both are still in place when score_hit runs. The
// distance is a straight line: 150 pixels off both ways is about 212.1 and misses, while 128 and
// 168 is about 211.2 and hits.
void check_bomb_hit_on_helicopter(Frames& frames, const Sprite& bomb) {
    const double id = value(bomb, kNpcId);
    select_where(
        frames, kChargeList,
        [id](const Sprite& p) { return value(p, kBombSpriteOwner) == id && value(p, kBombSpriteParried) > 0; },
        [&] {
            select_where(
                frames, kPartList,
                [&](const Sprite& p) {
                    return is_body(p) && point_distance(p.exact_x, p.exact_y, bomb.exact_x, bomb.exact_y) <= kHitRadius;
                },
                [&] { score_hit(frames); });
        });
}

// A new effect within 150 pixels of the body either way, the y offset
// drawn first.
Sprite& spawn_round_body(Frames& frames, const Sprite& body) {
    // random(300) gives 0 to 299, so each offset runs from 150 down to -149.
    const double dy = kSpreadHalf - random(kSpread);
    const double dx = kSpreadHalf - random(kSpread);
    return spawn_at(frames, create_Effects, body.exact_x + dx, body.exact_y + dy, kLayerFront);
}

void spawn_burst_fragment(Frames& frames, const Sprite& body) {
    Sprite& fragment = spawn_round_body(frames, body);
    // The draw is divided into thirds: 0 to 10922 gives frame 68, up to 21845 frame 69, and the
    // rest frame 70.
    fragment.force_frame(kFirstFragmentFrame + random(kShakeDraw) / kFragmentFrameDivisor);
    set_value(fragment, kEffectsOpacity, kFragmentOpacity);
    set_value(fragment, kEffectsSubOpacity, kFragmentSubOpacity);
    fragment.set_angle(static_cast<float>(random(4) * 90));
    fragment.set_width(fragment.get_scaled_width() * static_cast<float>(kFragmentGrowth));
    fragment.set_height(fragment.get_scaled_height() * static_cast<float>(kFragmentGrowth));
}

// Called at the end of every hit reaction, after the mode has gone back to hovering, so that the
// defeat set here replaces the hover. Short of the last hit, only Tolo's worry is ended.
void check_last_helicopter_hit(Frames& frames) {
    Store w = working(frames);
    // Comes before the count is tested, so Tolo walks again after an ordinary hit; on the last one
    // the passive mode below overrides it.
    if (w.number(kToloMode) == kToloWorried) w.set(kToloMode, kToloWalking);
    if (w.number(kHeliHp) != w.number(kHeliMaxHp)) return;
    select_where(frames, kNpcList, is_tolo, [&] {
        w.set(kToloMode, kToloPassive);
        w.set(kHeliMode, kDefeat);
        each_selected(frames.list(kNpcList), [](Sprite& tolo) { set_value(tolo, kNpcMoving, 0); });
        // The worried animation matters later: grab_tolo takes only sprites that show it, and
        // raise_helicopter_arm reads any other animation as a sign that Tolo has been taken.
        hold_tolo_sprites_worried(frames);
        destroy_tolo_stars(frames);
    });
}

// Value k of every part of that number turned toward target, closing the
// gap at `rate` per second.
void turn_parts(Frames& frames, double number, int k, float target, float rate) {
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (part_number(part) != number) return;
        turn_part_value(part, k, target, rate);
        // Upper arm 9 keeps its offset equal to its angle. The copy is made after the turn, so
        // both change in the same tick.
        if (number == kHeliUpperArm9) set_value(part, kPartAngleOffset, value(part, kPartAngle));
    });
}

void set_claw_frame(Frames& frames, int frame) {
    each_instance(frames, kPartList, [frame](Sprite& part) {
        if (part_number(part) == kHeliLowerArm7) part.force_frame(frame);
    });
}

bool tolo_worried(const Sprite& sprite) { return sprite.is_animation("Worry"); }

// Called on each tick from 1050 up to 1080. The turns need that, as each call closes only part of
// the gap, while the sound goes through once() to keep it from starting every time.
void lower_helicopter_arm(Frames& frames) {
    if (once(frames, LevelMarker::kHeliArmLowerSound, true)) call_play_sound(frames, 12, 0.7, tolo_x(frames), 0);
    turn_parts(frames, kHeliBody, kPartTilt, kTiltDown, kTiltRate);
    turn_parts(frames, kHeliUpperArm9, kPartAngle, kArmOut, kArmRate);
    set_claw_frame(frames, kClawOpen);
}

// With upper arm 9 selected: once it has swung past level, a worried Tolo
// is taken.
void grab_tolo(Frames& frames) {
    bool arm_up = false;
    // The arm was swung out toward 130 and is now on its way to -30, so an angle below zero means
    // that it has come most of the way up.
    each_selected(frames.list(kPartList), [&](const Sprite& arm) { arm_up = arm_up || value(arm, kPartAngle) < 0; });
    const Sprite* worried = first_instance_where(frames, kNToloList, tolo_worried);
    // Needs the raised arm, a worried sprite and Tolo himself. He is destroyed at the end of the
    // grab, so these tests also keep it from happening again on the following ticks.
    if (!arm_up || worried == nullptr || first_instance_where(frames, kNpcList, is_tolo) == nullptr) return;
    const double x = worried->exact_x;
    each_instance(frames, kNToloList, [](Sprite& s) {
        if (!tolo_worried(s)) return;
        // Leaving the worried animation is what tells raise_helicopter_arm to close the claw.
        s.set_animation("Flip");
        s.force_frame(1);
    });
    call_play_sound_all_object69_npc_n_tolo(frames, 63, 0.8, x, 0);
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_tolo(npc)) npc.destroy();
    });
}

void raise_helicopter_arm(Frames& frames) {
    turn_parts(frames, kHeliBody, kPartTilt, kTiltUp, kTiltRate);
    turn_parts(frames, kHeliUpperArm9, kPartAngle, kArmUp, kArmRate);
    select_where(frames, kPartList, part_numbered(kHeliUpperArm9), [&] { grab_tolo(frames); });
    // Until Tolo is taken his sprites are still worried and the claw stays open as
    // lower_helicopter_arm left it. The test follows the grab, so the claw closes in the same
    // tick.
    if (first_instance_where(frames, kNToloList, [](const Sprite& s) { return !tolo_worried(s); }) != nullptr) {
        set_claw_frame(frames, kClawClosed);
    }
}

void open_arena_after_defeat(Frames& frames) {
    // Only walls to the right of x 3520 are removed; one exactly at 3520 or to its left stays.
    each_instance(frames, kSolidBlockList, [](Sprite& wall) {
        if (wall.exact_x > kArenaMiddle) wall.destroy();
    });
    if (global(frames, kGlobalDifficulty) == 0) set_value(reference_object(frames), kReferenceHealth, kHealthRefill);
}

// Ends the fight for good: with the mode at kOver the defeat steps no longer apply, and the three
// clocks are cleared so that no old count is left in them. kEvent hands the level on to the story
// that follows.
void end_fight(Frames& frames) {
    call_update_music_all_object69(frames, 0, 1, 0.5, 0);
    Store w = working(frames);
    w.set(kHeliMode, kOver);
    w.set(kHeliMode2, 0);
    w.set(kHeliMode3, 0);
    w.set(kHeliMode4, 0);
    w.set(kEvent, kStoryAfterFight);
    w.set(kHeliTargetVolume, kOverVolume);
    // Half the drawn sprite's height above the player's feet.
    call_update_stack_slots_all_object69(frames, player_x(frames),
                                         player_controller(frames).exact_y - player_sprite(frames).get_scaled_height() * 0.5,
                                         kStackItems);
    set_value(level_controller(frames), kLevelControllerLastCell, kControllerAfterFight);
    each_instance(frames, kNToloList, [](Sprite& s) { s.destroy(); });
    open_arena_after_defeat(frames);
}

}  // namespace heli_hits_cpp

namespace heli {

// Gives each rising bomb its direction once. The aim point is the hit body's x and half its height
// above its y, passed through two globals and cut to whole pixels.
void aim_bombs_at_helicopter(Frames& frames) {
    using namespace heli_hits_cpp;
    select_where(frames, kNpcList, value_equals(kNpcType, kHeliHitBody), [&] {
        const auto& body = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
        set_global(frames, kGlobalCounter, body.exact_x);
        set_global(frames, kGlobalScratch3, body.exact_y - body.get_scaled_height() * 0.5);
    });
    const double x = std::trunc(global(frames, kGlobalCounter));
    const double y = std::trunc(global(frames, kGlobalScratch3));
    select_each_where(
        frames, kNpcList,
        [](const Sprite& npc) { return is_tolo_bomb(npc) && value(npc, kNpcMaxSpeed) == kRisingStraightUp; },
        [&](Sprite& bomb) {
            // For these bombs kNpcMaxSpeed holds an angle in degrees. A bomb 100 pixels straight
            // below the aim point gets atan2(-100, 0) = -90. The result lies between -180 and 180,
            // so it cannot equal the -999 mark and the bomb is not aimed a second time.
            set_value(bomb, kNpcMaxSpeed, degrees_atan2(y - std::trunc(bomb.exact_y), x - std::trunc(bomb.exact_x)));
        });
}

void check_bomb_hits_on_helicopter(Frames& frames) {
    using namespace heli_hits_cpp;
    select_where(frames, kNpcList, is_tolo_bomb, [&] {
        each_selected_counted(frames, frames.list(kNpcList), [&](const Sprite& bomb) {
            // One hit per tick: a second bomb bursting beside the first must
            // not carry the hits past the helicopter's maximum, or the last
            // hit would never be seen.
            if (mode(frames) == kHitReaction) return;
            check_bomb_hit_on_helicopter(frames, bomb);
        });
    });
}

// Reads two clocks that it does not advance: kHeliMode2 for the course of the reaction and
// kHeliMode3 for the time between fragments.
void run_helicopter_hit_reaction(Frames& frames) {
    using namespace heli_hits_cpp;
    Store w = working(frames);
    const bool shaking = w.number(kHeliMode2) < kShakeUntil;
    each_instance(frames, kPartList, [&](Sprite& part) {
        // Each part draws its own tilt, so they rattle against each other. From 75 on the tilt is
        // written as 0 every tick, which leaves the helicopter level when the hover resumes.
        set_value(part, kPartTilt, shaking ? random(kShakeDraw) / kShakeDivisor - kShakeLow : 0);
    });
    select_where(frames, kPartList, is_body, [&] {
        if (w.number(kHeliMode2) >= kFragmentsUntil || w.number(kHeliMode3) < kFragmentEvery) return;
        // Takes 3 off instead of clearing the clock, so the remainder counts toward the next
        // fragment: 3.4 leaves 0.4. At most one fragment is made per call.
        w.subtract(kHeliMode3, kFragmentEvery);
        spawn_burst_fragment(frames, first_selected_part(frames));
    });
    if (w.number(kHeliMode2) < kReactionTicks) return;
    w.set(kHeliMode, kHover);
    w.set(kHeliMode2, 0);
    w.set(kHeliMode3, 0);
    w.set(kHeliMode4, kRetreatFrom);
    // Must stay last: on the final hit it replaces the hover mode written just above with the
    // defeat.
    check_last_helicopter_hit(frames);
}

// The clock in kHeliMode2 leads through the dive, the arm going down, the arm coming up and the
// flight out. Most steps read it anew, so a jump made by one of them counts for the next ones in
// the same tick.
void run_helicopter_defeat(Frames& frames) {
    using namespace heli_hits_cpp;
    Store w = working(frames);
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_tolo(npc)) set_string(npc, kNpcStrWeaknesses, "");
    });
    select_where(frames, kPartList, is_body, [&] {
        if (w.number(kHeliMode3) < kSmokeEvery) return;
        w.subtract(kHeliMode3, kSmokeEvery);
        const Sprite& body = first_selected_part(frames);
        Sprite& smoke = spawn_round_body(frames, body);
        smoke.set_animation("Blue Puff");
        set_value(smoke, kEffectsMoveDir, kSmokeDirection);
        set_value(smoke, kEffectsMoveSpeed, kSmokeSpeed);
        spawn_burst_fragment(frames, body);
    });
    const double clock = w.number(kHeliMode2);
    // Tolo's x is taken once, as the dive starts, and the clock is moved out of the window, so the
    // goal stays fixed from then on.
    if (clock >= kDiveFrom && clock < kDiving) {
        w.set(kHeliMode2, kDiving);
        w.set(kHeliGoX, tolo_x(frames));
        w.set(kHeliGoY, kDiveY);
    }
    // Arriving early cuts the wait short by jumping to 1020. If the goal is not reached before
    // 1000, the clock carries the sequence on to the arm all the same. The new goal is already set
    // when this is first tested.
    if (w.number(kHeliMode2) >= kDiveFrom && w.number(kHeliMode2) < kDiveEnd &&
        first_instance_where(frames, kPartList, [&](const Sprite& p) { return near_goal(frames, p, kDiveReach); })) {
        w.set(kHeliMode2, kDiveArrived);
    }
    if (w.number(kHeliMode2) >= kLowerFrom && w.number(kHeliMode2) < kRaiseFrom) lower_helicopter_arm(frames);
    if (w.number(kHeliMode2) >= kRaiseFrom && w.number(kHeliMode2) < kRaiseUntil) {
        w.set(kHeliGoX, kExitX);
        w.set(kHeliGoY, kExitY);
        raise_helicopter_arm(frames);
    }
    // Has to come after the exit has been made the goal. Tested before that, the helicopter would
    // still be close to its dive goal and the fight would end before Tolo is taken. There is no
    // upper limit, so a slow flight out still ends the fight.
    if (w.number(kHeliMode2) >= kRaiseFrom &&
        first_instance_where(frames, kPartList, [&](const Sprite& p) { return near_goal(frames, p, kExitReach); })) {
        end_fight(frames);
    }
}

}  // namespace heli
