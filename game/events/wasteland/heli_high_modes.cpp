// The helicopter fight's second encounter: the helicopter flies in again,
// swoops once and then fights on the arena's ground line, dashing on its
// lower arms and choosing its attacks in a fixed cycle, until its hit body
// is destroyed.
#include <functional>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/object100.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/wasteland/heli_fight.h"

namespace heli_high_modes_cpp {

using namespace heli;

// The fly-in by "heli_mode2": the helicopter is put far up the arena from
// 5, flies down from 10 and lands in the swoop at 31.
constexpr double kTeleportFrom = 5;
constexpr double kFlyInFrom = 10;
constexpr double kSwoopFrom = 31;
constexpr double kFlyInUntil = 50;
constexpr double kEntryX = 4160;
constexpr double kEntryY = -360;
constexpr double kFlyInSpeedX = 900;
constexpr double kFlyInSpeedY = 1500;
constexpr double kEntryLean = -25;
// The upper arms as they hang in the fly-in: reach, hanging angle, offset.
struct ArmPose {
    // The number is matched against part_number to pick the arms. The other three are written as
    // they stand and not added to what is there, so writing them again each tick leaves the arms
    // in the same pose.
    double number, reach, hang, offset;
};
constexpr ArmPose kFlyInArms[] = {{kHeliUpperArm9, -128, -195, 80}, {kHeliUpperArm10, -128, -240, 5}};

// The hit body's health in the second encounter, and its weaknesses.
constexpr double kSecondHealth = 1400;
constexpr const char* kSecondWeaknesses = "1,1,1,1,1,0,0";
constexpr double kHitBodyWidth = 0.9;
constexpr double kHitBodyHeight = 0.7;
// The bar's items made as the second encounter starts.
constexpr double kBarKind = 2;
// The body's rest height on the ground line.
constexpr double kGroundY = 232;
// The landing: shake, music and the view's slow motion.
constexpr double kLandingShake = 20;
constexpr double kLandingShakeVel = 10;
constexpr double kLandingSlowMotion = 50;
// The lower arms' frames standing on the ground line.
constexpr int kArm7Frame = 6;
constexpr int kArm8Frame = 7;

// The swoop by "heli_mode2", 180 per second: faster sideways until 135;
// the body dips 64 pixels and tilts 25 degrees with the sine of the clock.
constexpr double kSwoopRate = 180;
constexpr double kSwoopFastUntil = 135;
// The fast speed comes on top of the slow one: 180 + 60 = 240 pixels per second while the clock is
// at most 135, about 0.75 seconds, then 60 for the last 0.25. The whole swoop covers about 195
// pixels.
constexpr double kSwoopFast = 180;
constexpr double kSwoopSlow = 60;
constexpr double kSwoopTilt = 25;
constexpr double kSwoopDip = 64;
constexpr double kSwoopArmSwing = 12;
constexpr double kArm7Rest = 65;
constexpr double kArm8Rest = 10;
constexpr double kSwoopEnd = 180;
constexpr double kBattleClockStart = 50;
constexpr double kBattleLine = 455;

// The attack cooldown fires at 25.
constexpr double kAttackCooldown = 25;
// "heli_behave2": the step of the attack cycle (the first of the pair, the
// second, the beam) and the pause after the beam.
constexpr double kCycleFirst = 0;
// The step runs 0, 1, 2, -1 and back to 0. start_attack adds 1 for each attack of the pair, the
// beam writes -1 itself, and the cooldown turns -1 into 0. The first three must stay consecutive
// for the adding to work.
constexpr double kCycleSecond = 1;
constexpr double kCycleBeam = 2;
constexpr double kCyclePause = -1;
// "heli_behave": the attack of the pair.
constexpr double kPairGun = 0;
// These two must stay 0 and 1: the first attack of a pair is drawn with random(2) and the second
// is 1 minus the first.
constexpr double kPairBombs = 1;

// The lines: the damaged line needs 12 dashes first; each waits 15 (or
// up to 200) at 40 per second after its condition.
constexpr double kDashesBeforeLine = 12;
constexpr double kTextRate = 40;
// kHeliText is state and clock in one: 0 is nothing said, 1 to 15 the damaged line waiting, 100
// that line done, 105 to 200 the half-health line waiting, and from 200 on nothing is left to say.
// run_helicopter_texts only moves it upward, so a line that was passed over does not come back.
constexpr double kDamagedWaiting = 1;
constexpr double kDamagedShows = 15;
constexpr double kDamagedDone = 100;
constexpr double kHalfWaiting = 105;
constexpr double kHalfDone = 200;
constexpr double kDamagedLine = 453;
constexpr double kHalfLine = 452;

// The rotor's damage; a hit body over its hurt from "vulnerable" -12 up.
constexpr double kRotorDamage = 15;
constexpr double kHurtOver = -12;

constexpr Color kWhite = Color::white();
constexpr Color kRed{255, 0, 0, 255};

bool is_hit_body(const FrameObject& npc) { return value(npc, kNpcType) == kHeliHitBody; }

void each_body(Frames& frames, const std::function<void(Sprite&)>& fn) {
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (is_body(part)) fn(part);
    });
}
void each_part_numbered(Frames& frames, double number, const std::function<void(Sprite&)>& fn) {
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (part_number(part) == number) fn(part);
    });
}

// Runs once, on the tick that puts the parts at the entry point, because run_helicopter_entry
// moves the clock out of its window at the same time. What is set here is therefore not refreshed
// during the fly-in, unlike the arm poses in fly_helicopter_in.
void prepare_helicopter_entry(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& pilot) {
        if (value(pilot, kDemoId) != kPilotActor) return;
        set_value(pilot, kDemoDirection, -1);
        set_string(pilot, kDemoStrAnimation, "Heli Sit3");
        set_value(pilot, kDemoNextAnim, 0);
        set_value(pilot, kDemoAnimStart, 2);
        set_value(pilot, kDemoAnimEnd, 2);
    });
    each_body(frames, [](Sprite& body) { set_value(body, kPartAngle, kEntryLean); });
    // Seats and bodies are paired by their order in the lists: the counter moves on with each
    // seat, so the first seat goes in front of the first selected body, the second in front of the
    // second. The bodies have to be selected while the seats are walked.
    select_where(frames, kPartList, is_body, [&] {
        const ObjectList& bodies = frames.list(kPartList);
        int i = 0;
        each_instance(frames, kChromeList, [&](Sprite& seat) { seat.move_front(*bodies.get_nth_selected(i++)); });
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kHeliSeatEffect2) e.destroy();
    });
    each_instance(frames, kPartList, [](Sprite& part) {
        if (value(part, kPartRole) == kHeliPartNearSide) part.set_layer(kLayerFront);
    });
}

// Moves the body alone by speed times frame time, 900 right and 1500 down per second. If the clock
// gains 60 a second, the stretch from 10 to 31 lasts 0.35 seconds and brings the body down about
// 525 pixels, from -360 to about 165; start_helicopter_battle then puts it on the ground line at
// 232.
void fly_helicopter_in(Frames& frames) {
    each_body(frames, [](Sprite& body) {
        body.set_position(body.exact_x + kFlyInSpeedX * frame_delta, body.exact_y + kFlyInSpeedY * frame_delta);
    });
    for (const ArmPose& pose : kFlyInArms) {
        each_part_numbered(frames, pose.number, [&](Sprite& arm) {
            set_value(arm, kPartReach, pose.reach);
            set_value(arm, kPartAngle, pose.hang);
            set_value(arm, kPartAngleOffset, pose.offset);
        });
    }
}

// Called last by start_helicopter_swoop. It gets the hit body, the helicopter's body and its arms
// ready for the ground fight, and needs kHeliHealthBar to be in the store already, which
// run_helicopter_entry sees to on its first tick.
void start_helicopter_battle(Frames& frames) {
    Store w = working(frames);
    each_instance(frames, kNpcList, [&](Sprite& hit_body) {
        if (!is_hit_body(hit_body)) return;
        set_value(hit_body, kNpcVulnerable, 1);
        set_string(hit_body, kNpcStrWeaknesses, kSecondWeaknesses);
        // The maximum has to be written first, because the next line copies it into the current
        // health. With the 1400 stored at the entry, both become 1400.
        set_value(hit_body, kNpcMaxHealth, w.number(kHeliHealthBar));
        set_value(hit_body, kNpcHealth, value(hit_body, kNpcMaxHealth));
        // Both from the width, as the fight has always sized it.
        set_value(hit_body, kNpcWidth, kHitBodyWidth * hit_body.get_scaled_width());
        set_value(hit_body, kNpcHeight, kHitBodyHeight * hit_body.get_scaled_width());
    });
    each_body(frames, [](Sprite& body) {
        // The height is set before the position is stored below, so kHeliY holds the ground line,
        // 232, and not the height at which the fly-in happened to stop. move_helicopter_swoop
        // measures its dip from that stored value.
        body.set_y(kGroundY);
        set_value(body, kPartTilt, 0);
    });
    if (const Sprite* body = first_body(frames)) {
        w.insert(kHeliX, body->exact_x);
        w.insert(kHeliY, body->exact_y);
    }
    each_instance(frames, kPartList, [](Sprite& part) {
        // The test goes by number, from lower arm 7 to upper arm 10, so a new part numbered
        // between them would change its role here as well.
        if (in_range(part_number(part), kHeliLowerArm7, kHeliUpperArm10)) set_value(part, kPartRole, kHeliPartPlacedByFight);
    });
    each_part_numbered(frames, kHeliLowerArm7, [](Sprite& arm) {
        set_value(arm, kHeliArmLead, 1);
        arm.force_frame(kArm7Frame);
    });
    each_part_numbered(frames, kHeliLowerArm8, [](Sprite& arm) {
        set_value(arm, kHeliArmLead, -1);
        arm.force_frame(kArm8Frame);
    });
    call_routine(frames, kWastelandHeliStep);
    call_show_boss_bar(frames, kBarKind, 0);
}

// Switches from the fly-in to the swoop and clears what the fight counts with: the swoop clock,
// the cooldown, the number of dashes and the text state. run_helicopter_high_modes reads the mode
// again after the entry, so the first step of the swoop follows in the same tick.
void start_helicopter_swoop(Frames& frames) {
    Store w = working(frames);
    w.set(kHeliMode, kSwoop);
    w.set(kHeliMode2, 0);
    w.set(kHeliTilt, 1);
    w.set(kHeliMoveX, 1);
    w.set(kHeliGoX, 0);
    w.set(kHeliGoY, 0);
    w.set(kHeliTopSpeed, 0);
    // run_helicopter_texts reads this key as the number of dashes made, so the 12 that the damaged
    // line waits for are counted from the landing.
    w.set(kHeliMoveAngle, 0);
    w.set(kHeliText, 0);
    w.remove(kBossMax);
    shake_camera(frames, kLandingShake, kLandingShakeVel);
    call_update_music(frames, 4, 1, 0, 0);
    set_value(player_sprite(frames), kRobinIdle, 1);
    call_play_sound(frames, 29, 0.55, 0, -6);
    call_play_sound(frames, 27, 0.55, 0, -6);
    call_play_sound(frames, 31, 0.5, 0, -4);
    set_global(frames, kGlobalSlowMotion, kLandingSlowMotion);
    start_helicopter_battle(frames);
}

// Direction and speed are drawn anew on every call, 0 to 45 and 250 to 350, so the three puffs
// made at the start of the swoop spread out although they begin at the same point.
void puff_helicopter_arm_smoke(Frames& frames, Sprite& arm) {
    Sprite& smoke = spawn_at(frames, create_Effects, arm.exact_x + 32, arm.exact_y + 48, kLayerFront);
    smoke.set_animation("Smoke 2");
    set_value(smoke, kEffectsMoveDir, random(46));
    set_value(smoke, kEffectsMoveSpeed, random(101) + 250);
    smoke.move_behind(arm);
}

// Uses the clock after run_helicopter_swoop has advanced it. Sideways movement adds up from tick
// to tick, while height, tilt and arm angles are worked out afresh from the clock. At 90 the sine
// is 1: tilt 25, height 232 + 64 = 296, lower arms at 77 and 22 degrees. Near 180 all of them are
// back at rest.
void move_helicopter_swoop(Frames& frames) {
    const double m = working(frames).number(kHeliMode2);
    const double y = working(frames).number(kHeliY);
    each_instance(frames, kPartList, [m](Sprite& part) {
        if (m >= 0 && m <= kSwoopFastUntil) part.set_x(part.exact_x + kSwoopFast * frame_delta);
        if (m >= 0) part.set_x(part.exact_x + kSwoopSlow * frame_delta);
    });
    each_body(frames, [&](Sprite& body) {
        set_value(body, kPartTilt, kSwoopTilt * sin_degrees(m));
        body.set_y(y + kSwoopDip * sin_degrees(m));
    });
    const double swing = kSwoopArmSwing * sin_degrees(m);
    each_part_numbered(frames, kHeliLowerArm7, [&](Sprite& arm) { arm.set_angle(static_cast<float>(swing + kArm7Rest)); });
    each_part_numbered(frames, kHeliLowerArm8, [&](Sprite& arm) { arm.set_angle(static_cast<float>(swing + kArm8Rest)); });
}

// Clears the clock that the attacks share, so that the new attack begins at 0, and moves the cycle
// one step on. The beam does not come through here, since it has to set the step to -1 instead of
// adding to it.
void start_attack(Frames& frames, double attack) {
    Store w = working(frames);
    w.set(kHeliMode3, attack);
    w.set(kHeliMode2, 0);
    w.add(kHeliBehave2, 1);
}

void choose_helicopter_attack(Frames& frames) {
    Store w = working(frames);
    // Reads the step anew on each call, because start_attack changes it between the two tests at
    // the end of the method.
    const auto in_pair = [&] {
        const double step = w.number(kHeliBehave2);
        return step != kCyclePause && step != kCycleBeam;
    };
    // The beam is tested first. The second attack of the pair raises the step to 2 further down,
    // and with this test after it the beam would replace that attack in the same call.
    if (w.number(kHeliBehave2) == kCycleBeam) {
        w.set(kHeliMode3, kAttackBeam);
        w.set(kHeliMode2, 0);
        w.set(kHeliBehave2, kCyclePause);
    }
    if (w.number(kHeliBehave2) == kCycleSecond) w.set(kHeliBehave, 1 - w.number(kHeliBehave));
    // Example: at step 0 a draw of 0 starts the gun and the step becomes 1. The bombs test below
    // still finds the step in the pair, but kHeliBehave is 0, so nothing more starts. The next
    // call turns 0 into 1, starts the bombs and raises the step to 2, which leaves the beam for
    // the call after.
    if (w.number(kHeliBehave2) == kCycleFirst) w.set(kHeliBehave, random(2));
    if (in_pair() && w.number(kHeliBehave) == kPairGun) start_attack(frames, kAttackGun);
    if (in_pair() && w.number(kHeliBehave) == kPairBombs) start_attack(frames, kAttackBombs);
}

// The hit bodies that pass `keep`; whether there were any.
template <typename Keep>
bool any_hit_body(Frames& frames, Keep&& keep) {
    return first_instance_where(frames, kNpcList, [&](const Sprite& npc) { return is_hit_body(npc) && keep(npc); }) !=
           nullptr;
}

// Halves in float, and callers cast the health to float too, so both sides of a comparison are
// rounded alike. For a maximum of 1400 the border is 700.
float half_of(double x) { return 0.5f * static_cast<float>(x); }

// The text clock moves on toward `shows`; on reaching it the open boxes
// close and `line` opens.
void show_line_at(Frames& frames, double shows, double line) {
    Store w = working(frames);
    w.add(kHeliText, kTextRate * frame_delta);
    // Nothing happens until the clock has reached the mark, but from then on every call would open
    // the line again. The caller must take kHeliText out of the range in which it calls this.
    if (w.number(kHeliText) < shows) return;
    call_routine(frames, kResetObject88StatesAll);
    open_dialogue_line(frames, line);
}

// Red and white go through once() under separate markers, so each tint is held back from repeating
// on its own. Within a tint the condition is tested again for each instance, so a body that does
// not meet it keeps its color.
void flash_helicopter_on_hit(Frames& frames) {
    const bool hurt = any_hit_body(frames, helicopter_just_hit);
    if (once(frames, LevelMarker::kHeliHurtRed, hurt)) {
        each_instance(frames, kNpcList, [](Sprite& npc) {
            if (helicopter_just_hit(npc)) tint_with(npc, kRed);
        });
    }
    const auto recovered = [](const FrameObject& npc) { return value(npc, kNpcVulnerable) > kHurtOver; };
    if (once(frames, LevelMarker::kHeliHurtWhite, any_hit_body(frames, recovered))) {
        each_instance(frames, kNpcList, [&](Sprite& npc) {
            if (is_hit_body(npc) && recovered(npc)) tint_with(npc, kWhite);
        });
    }
}

void hurt_player_on_rotor(Frames& frames, const Sprite& part) {
    if (part_number(part) != kHeliRotor) return;
    // The rotor hurts only in the battle itself: not in the fly-in, the swoop or the wreck, and
    // not while the gun attack runs.
    if (mode(frames) != kBattle || working(frames).number(kHeliMode3) == kAttackGun) return;
    hit_player(frames, kRotorDamage);
}

}  // namespace heli_high_modes_cpp

namespace heli {

void init_helicopter_keys(Frames& frames) {
    // Called every tick, with kHeliTopSpeed standing for the whole set of keys: once it is there,
    // nothing is added and the points routine is not called again. Removing that key during the
    // fight would start the set-up over.
    if (working(frames).has(kHeliTopSpeed)) return;
    // "heli_mode" is present in these modes, so only the others are added.
    insert_helicopter_keys(frames);
    call_routine(frames, kWastelandHeliPoints);
}

void run_helicopter_entry(Frames& frames) {
    using namespace heli_high_modes_cpp;
    Store w = working(frames);
    // The missing health key marks the first tick of the encounter. Storing it here ends the
    // set-up and also supplies the maximum health that start_helicopter_battle reads later.
    if (!w.has(kHeliHealthBar)) {
        w.insert(kHeliHealthBar, kSecondHealth);
        w.insert(kHeliBehave, kPairGun);
        w.insert(kHeliBehave2, kCycleFirst);
        call_show_boss_bar(frames, kBarKind, 0);
    }
    if (w.number(kHeliMode2) >= kTeleportFrom && w.number(kHeliMode2) < kFlyInFrom) {
        // Jumping to 10 leaves the window from 5 up to 10, so the parts are placed only once, and
        // lets the fly-in below begin in the same tick.
        w.set(kHeliMode2, kFlyInFrom);
        each_instance(frames, kPartList, [](Sprite& part) {
            part.set_position(kEntryX, kEntryY);
            tint_with(part, kWhite);
        });
        prepare_helicopter_entry(frames);
    }
    if (w.number(kHeliMode2) >= kFlyInFrom && w.number(kHeliMode2) < kFlyInUntil) fly_helicopter_in(frames);
    // The landing tick still moves the body once before this line. start_helicopter_swoop changes
    // the mode, so the entry is not called again and the landing happens once although its window
    // reaches to 50.
    if (w.number(kHeliMode2) >= kSwoopFrom && w.number(kHeliMode2) < kFlyInUntil) start_helicopter_swoop(frames);
}

void run_helicopter_swoop(Frames& frames) {
    using namespace heli_high_modes_cpp;
    Store w = working(frames);
    // The clock is exactly 0 only on the first tick, since it is advanced right after this block.
    // Advancing it earlier would lose the smoke. Without a lower arm 7 the loop does not run.
    if (w.number(kHeliMode2) == 0) {
        Sprite* arm = first_instance_where(frames, kPartList, part_numbered(kHeliLowerArm7));
        for (int i = 0; i < 3 && arm != nullptr; ++i) puff_helicopter_arm_smoke(frames, *arm);
    }
    w.add(kHeliMode2, kSwoopRate * frame_delta);
    move_helicopter_swoop(frames);
    if (w.number(kHeliMode2) < kSwoopEnd) return;
    w.set(kHeliMode, kBattle);
    w.set(kHeliMode2, kBattleClockStart);
    // The battle opens with the gun whatever the cycle says. The step is not advanced for it, so
    // the first attack chosen by choose_helicopter_attack is still the first of a pair.
    w.set(kHeliMode3, kAttackGun);
    open_dialogue_line(frames, kBattleLine);
    call_routine(frames, kWastelandHeliStep);
    // The clock usually passes 180 by a little, where the sine is just below zero, so the last
    // tilt is cleared by hand.
    each_body(frames, [](Sprite& body) { set_value(body, kPartTilt, 0); });
}

// Runs only while no attack is on. kHeliTopSpeed serves as the timer here and is advanced by the
// gun attack as well, so time from that attack counts unless it is cleared there.
void run_helicopter_attack_cooldown(Frames& frames) {
    using namespace heli_high_modes_cpp;
    Store w = working(frames);
    w.add(kHeliTopSpeed, sixtieths());
    if (w.number(kHeliBehave2) == kCyclePause) w.set(kHeliBehave2, kCycleFirst);
    if (w.number(kHeliTopSpeed) < kAttackCooldown) return;
    w.set(kHeliTopSpeed, 0);
    choose_helicopter_attack(frames);
}

void run_helicopter_texts(Frames& frames) {
    using namespace heli_high_modes_cpp;
    Store w = working(frames);
    // The damaged line needs a hit body that has lost health but still has at least half, such as
    // 700 to 1399 of 1400, and a text state that is still 0. If half health comes before the
    // twelfth dash, the state is already past 1 and this line is left out.
    if (w.number(kHeliText) < kDamagedWaiting && w.number(kHeliMoveAngle) >= kDashesBeforeLine &&
        any_hit_body(frames, [](const FrameObject& npc) {
            const double health = value(npc, kNpcHealth);
            return static_cast<float>(health) >= half_of(value(npc, kNpcMaxHealth)) && value(npc, kNpcMaxHealth) > health;
        })) {
        w.set(kHeliText, kDamagedWaiting);
    }
    // Below half health the state jumps to 105 from anywhere lower, even while the damaged line is
    // waiting. That line's range ends at 100, so it is dropped and the later one shows after (200
    // - 105) / 40, about 2.4 seconds.
    if (w.number(kHeliText) < kHalfWaiting && any_hit_body(frames, [](const FrameObject& npc) {
            return static_cast<float>(value(npc, kNpcHealth)) < half_of(value(npc, kNpcMaxHealth));
        })) {
        w.set(kHeliText, kHalfWaiting);
    }
    if (w.number(kHeliText) >= kDamagedWaiting && w.number(kHeliText) < kDamagedDone) {
        show_line_at(frames, kDamagedShows, kDamagedLine);
        // Moves the state from 15 or just over to 100; otherwise the line would open again on each
        // tick up to there. 100 is still below 105, so the half-health line can follow.
        if (w.number(kHeliText) >= kDamagedShows) w.set(kHeliText, kDamagedDone);
    }
    if (w.number(kHeliText) >= kHalfWaiting && w.number(kHeliText) < kHalfDone) show_line_at(frames, kHalfDone, kHalfLine);
}

// Bomb and partner sprite are tied by the bomb's id, kept as the partner's owner. While kNpcAir is
// not 0 the partner's splash mark is cleared every tick; once it is 0 the mark is left alone.
void update_bomb_partner(Frames& frames, Sprite& npc) {
    if (value(npc, kNpcType) != kThrownExplosive || value(npc, kNpcVariable) != kExplosiveHeliBomb ||
        value(npc, kNpcAir) == 0) {
        return;
    }
    const double id = value(npc, kNpcId);
    each_instance(frames, kChargeList, [id](Sprite& partner) {
        if (value(partner, kBombSpriteOwner) == id) set_value(partner, kBombSpriteSplashed, 0);
    });
}

void run_helicopter_contact(Frames& frames) {
    using namespace heli_high_modes_cpp;
    if (first_body(frames) != nullptr && first_hit_body(frames) != nullptr) flash_helicopter_on_hit(frames);
    const Sprite& player = player_controller(frames);
    each_instance_counted(frames, kPartList, [&](Sprite& part) {
        if (part.overlaps(player)) hurt_player_on_rotor(frames, part);
    });
}

}  // namespace heli

// One tick of the encounter. Mode and attack are read again before each step, so a change made by
// one step takes effect in the steps below it at once. The clocks are advanced here just before
// the step that uses them, except in the swoop and the cooldown, which advance their own.
void run_helicopter_high_modes(Frames& frames) {
    using namespace heli;
    Store w = working(frames);
    const auto attack_is = [&](double attack) {
        return mode(frames) == kBattle && w.number(kHeliMode3) == attack;
    };
    init_helicopter_keys(frames);
    if (mode(frames) == kSecondEncounter) {
        w.add(kHeliMode2, sixtieths());
        run_helicopter_entry(frames);
    }
    if (mode(frames) == kSwoop) run_helicopter_swoop(frames);
    // Comes before the idle step, so when the cooldown picks an attack, the idle step is skipped
    // and the attack begins in this tick with its clock at 0.
    if (attack_is(kAttackNone)) run_helicopter_attack_cooldown(frames);
    // The range tests rely on the numeric order of the modes, swoop before battle before wreck. A
    // new mode has to be given a number with these comparisons in mind.
    if (mode(frames) >= kSwoop) run_helicopter_dash(frames);
    if (mode(frames) >= kBattle && mode(frames) < kWreck) run_helicopter_texts(frames);
    if (attack_is(kAttackNone)) {
        w.add(kHeliMode2, 4 * sixtieths());
        run_helicopter_idle(frames);
    }
    if (attack_is(kAttackGun)) {
        // The attacks use kHeliMode2 at different speeds: the gun and the beam at full rate, the
        // bombs at half and the idle step at four times, so the same number means a different time
        // in each.
        for (StoreKey k : {kHeliMode2, kHeliMode4, kHeliTopSpeed}) w.add(k, sixtieths());
        run_helicopter_gun_attack(frames);
    }
    if (attack_is(kAttackBeam)) {
        w.add(kHeliMode2, sixtieths());
        run_helicopter_beam_attack(frames);
    }
    if (attack_is(kAttackBombs)) {
        w.add(kHeliMode2, sixtieths() / 2);
        run_helicopter_bomb_attack(frames);
    }
    each_instance_counted(frames, kNpcList, [&](Sprite& npc) { update_bomb_partner(frames, npc); });
    // Checked after the attacks and before the wreck, so a defeat that sets the wreck mode gets
    // its first wreck step in the same tick.
    if (mode(frames) == kBattle) check_helicopter_defeat(frames);
    if (mode(frames) == kWreck) {
        w.add(kHeliMode2, sixtieths());
        w.add(kHeliMode4, sixtieths());
        run_helicopter_wreck(frames);
        // The window is tested after the wreck step. A clock that has been moved to 1000 or more
        // keeps the scene from being started again.
        if (w.number(kHeliMode2) >= 100 && w.number(kHeliMode2) < 1000) start_helicopter_defeat_scene(frames);
    }
    run_helicopter_contact(frames);
}
