// The final battle's two openings. The first (body animation 9): the body
// waits deep below the arena, red, bursts up to the centre and bobs there
// while its head droops; it has no end of its own, the opening scene ends
// it by writing "wanim". The second (body animation 10), on a later
// attempt: the player lies in bed while the body drifts down with its
// hands spread, the dark fades, the body jolts, the player stands up and
// answers the story's choice about Polro, and the fight starts.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"

namespace starworm_entrances_cpp {

using namespace battle_rig;

// The phase turns 240 degrees a second, so one full bob takes 360 / 240 = 1.5 seconds.
constexpr double kPhaseRate = 240;

// ---------------------------------------------------------------------------
// The first entrance: its clock runs at 40 a second unless held at 10000.
constexpr double kFirstClockRate = 40;
// The test is for equality, so the clock stands still when something writes exactly this value
// into it.
constexpr double kFirstClockHold = 10000;
constexpr double kDeepBelow = 480;
constexpr double kTubesOn = 550;
// 600 / 40 = 15 seconds in. The burst writes kBobbing into the clock, so the stretch from 600 to
// 760 is skipped, not waited out.
constexpr double kBurst = 600;
constexpr double kBobbing = 760;
// Past this the red is no longer rewritten each tick, but the parts are still tinted from
// kBattleRed, so a later value there shows.
constexpr double kRedUntil = 800;
constexpr double kRed = 32;
constexpr double kReleaseFrom = 900;
constexpr double kReleaseTo = 910;
constexpr double kSinkFrom = 1000;
constexpr double kSinkTo = 1130;
constexpr double kBob = 20;
constexpr double kHandsBelow = 80;
constexpr double kCameraRise = 1048;

// The four bursts out of the floor, by their x off the centre.
constexpr double kBurstOffsets[] = {224, 64, -64, -224};

// The hands and the head share one goal that trails the body by a quarter turn: at phase 90 the
// body is at centre + 20 and the goal at centre + 80; at phase 180 the body is back at the centre
// and the goal at centre + 100. Without a head the body's height is left alone and just the hands
// move.
void bob_in_place(Frames& frames) {
    const Store w = working(frames);
    const double sine = w.number(kBattleAnimSine);
    const double centre_y = w.number(kBattleCenterY);
    const double hands_y = centre_y + kHandsBelow + kBob * sin_degrees(sine - 90);
    if (find_head(frames) != nullptr) {
        each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) { set_value(head, kRigGoalY, hands_y); });
        w.set(kBattleBodyY, centre_y + kBob * sin_degrees(sine));
    }
    each_hand(frames, [&](Sprite& hand) { set_value(hand, kRigGoalY, hands_y); });
}

// The story's fuel tubes fly off, each once; the sounds play on every tick
// that found one still hanging.
void switch_fuel_tubes_on(Frames& frames) {
    bool any = false;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kFuelTubeEffect || value(e, kTubeState) >= kTubeFlying) return;
        set_value(e, kTubeState, kTubeFlying);
        any = true;
    });
    if (!any) return;
    call_play_sound_on_channel_all_effects(frames, 63, 0.8, 0, -6, 42);
    call_play_sound_on_channel_all_effects(frames, 112, 1.25, 0, -4, 41);
}

void burst_out_of_floor(Frames& frames) {
    const Store w = working(frames);
    // Moving the clock to the bobbing stage closes the burst window. The caller's test for bobbing
    // has already been passed this tick, so the centre height below stands until the next one.
    w.set(kBattleAnimAdd, kBobbing);
    w.set(kBattleBodyY, w.number(kBattleCenterY));
    set_parts_value(frames, kRigEasingRate, 2);
    Sprite& view = camera(frames);
    set_value(view, kScrollSlideY, kCameraRise);
    shake_camera(frames, 30, 15);
    call_play_sound(frames, 29, 0.75, 0, 0);
    const double centre = w.number(kBattleCenter);
    const double floor = w.number(kBattleFloor);
    for (double dx : kBurstOffsets) {
        // Separate statements fix the order of the draws, spread before speed; C++ leaves the
        // order of operands within one sum open. Speed comes out at 200 to 399 and Value5 at 256
        // to 383.
        const int spread = random(128);
        const int speed = 200 + random(200);
        call_spawn_randoms(frames, kBackLayerName, centre + dx, floor,
                           "#Value2,1,#Value9,-90,#Value4," + int_to_string(speed) + ",#Value11,2,#Value5," +
                               int_to_string(256 + spread));
    }
}

void release_hands_from_head(Frames& frames) {
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) {
        set_value(head, kRigTurningRate, 2);
        set_value(head, kRigAngleOffsetL, 30);
    });
    each_hand(frames, [](Sprite& hand) { set_value(hand, kRigParentPart, 0); });
}

// The head sinks to the lower left on its link.
void sink_head(Frames& frames) {
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) {
        // Scaled by the tick and added up. Over the window of 130 clock units, 130 / 40 = 3.25
        // seconds, the offset moves by about -65 and 130 pixels.
        add_value(head, kRigOffsetX, -20 * frame_delta);
        add_value(head, kRigOffsetY, 40 * frame_delta);
    });
}

// ---------------------------------------------------------------------------
// The second entrance: its clock runs at 60 a second.
constexpr double kSecondClockRate = 60;
constexpr double kFirstDriftEnd = 150;
constexpr double kSecondDriftFrom = 200;
// The wake-up runs in the first tick at or past 380 and writes 400, so it happens once and the
// last 20 units are skipped. The jolt and the standing up close their windows the same way.
constexpr double kWakeFrom = 380;
constexpr double kWoken = 400;
constexpr double kJoltFrom = 450;
constexpr double kJolted = 500;
constexpr double kStandFrom = 580;
constexpr double kStood = 650;
constexpr double kReactFrom = 690;
constexpr double kReacted = 750;
constexpr double kFightStarts = 850;
constexpr int kBedFrame = 15;
constexpr double kHandSpread = 35;
constexpr double kHandsCloser = -200;
constexpr double kHeadDroop = 25;
constexpr double kFadeSpeed = 20;

// Down and to the left. At 7 for 2.5 seconds the body moves about 17.5 pixels on both axes; at 10
// for the 3 seconds from 200 to 380, about 30 more.
void drift(Frames& frames, double rate) {
    const Store w = working(frames);
    w.subtract(kBattleBodyX, rate * frame_delta);
    w.add(kBattleBodyY, rate * frame_delta);
}

// Writes the spread outright on each tick, so it must have stopped before widen_hands starts
// adding to it; the gap from 150 to 200 keeps them apart.
void lower_hands_wide(Frames& frames) {
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) { set_value(head, kRigAngleOffsetL, kHeadDroop); });
    each_hand(frames, [](Sprite& hand) {
        set_value(hand, kRigParentAngleJ, kHandSpread * value(hand, kRigSide));
        set_value(hand, kRigDistanceM, kHandsCloser);
    });
}

void widen_hands(Frames& frames) {
    // Two degrees a second for about 3 seconds takes the spread from 35 to roughly 41, mirrored by
    // the hand's side.
    each_hand(frames, [](Sprite& hand) { add_value(hand, kRigParentAngleJ, 2 * value(hand, kRigSide) * frame_delta); });
}

void jolt_awake(Frames& frames) {
    const Store w = working(frames);
    w.set(kBattleAnimAdd, kJolted);
    call_play_sound(frames, 15, 1.5, 0, 0);
    call_spawn_effects(frames, kCollisionsLayerName, 1250, 980, "#Type,3,AnimFrame,27");
    // Both rates were written as 0 on the first tick. They get values here together with the new
    // body position below, which replaces whatever the drift had added up.
    set_parts_value(frames, kRigEasingRate, 15);
    set_parts_value(frames, kRigTurningRate, 6);
    w.set(kBattleBodyX, w.number(kBattleCenter) + 15);
    w.set(kBattleBodyY, w.number(kBattleCenterY) - 20);
    call_play_sound(frames, 12, 0.7, 0, -3);
    shake_camera(frames, 5);
    // close_hands
    each_hand(frames, [](Sprite& hand) { set_value(hand, kRigParentAngleJ, 0); });
}

void stand_player_up(Frames& frames) {
    working(frames).set(kBattleAnimAdd, kStood);
    Sprite& controller = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    restart_animation(robin, "Stand");
    set_value(robin, kRobinOffY, 0);
    robin.set_animation_speed(8);
    robin.set_y(static_cast<float>(round_half_up(value(controller, kMotherY))));
    set_value(controller, kMotherAniLock, 0);
}

// The player answers the story's choice about Polro: anger at -1, nothing
// at 0, and at 1 the fight starts at once.
void react_to_polro_choice(Frames& frames) {
    const Store w = working(frames);
    const double choice = polro_choice(frames);
    // With -1 the clock leaves the window, so the anger starts once and 850 - 750 = 100 units,
    // about 1.7 seconds, remain to show it. With 0 the window is just passed through.
    if (choice == -1) {
        w.set(kBattleAnimAdd, kReacted);
        Sprite& controller = player_controller(frames);
        call_play_sound(frames, 12, 1.5, controller.exact_x, 0);
        Sprite& robin = player_sprite(frames);
        restart_animation(robin, "Anger");
        set_value(robin, kRobinIdle, 1);
        set_value(controller, kMotherAniLock, 1);
    }
    // The caller reads the clock afresh right after this, so the animation ends in the same tick.
    if (choice == 1) w.set(kBattleAnimAdd, kFightStarts);
}

}  // namespace starworm_entrances_cpp

void run_starworm_first_entrance(Frames& frames) {
    using namespace starworm_entrances_cpp;
    const Store w = working(frames);
    // Read through a lambda because stages rewrite the clock within a tick; a copy taken here
    // would let a later test act on the old time.
    const auto clock = [&w] { return w.number(kBattleAnimAdd); };
    w.add(kBattleAnimSine, frame_delta * kPhaseRate);
    // Must come before the clock is advanced, since 0 is what marks the first tick.
    if (clock() == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + kDeepBelow);
        set_parts_value(frames, kRigEasingRate, 0);
    }
    if (clock() != kFirstClockHold) w.add(kBattleAnimAdd, frame_delta * kFirstClockRate);
    if (clock() < kRedUntil) w.set(kBattleRed, kRed);
    tint_parts(frames, 255, w.number(kBattleRed), w.number(kBattleRed));
    if (clock() >= kBobbing) bob_in_place(frames);
    // There is no upper end, so a tube that appears later is sent off too.
    if (clock() >= kTubesOn) switch_fuel_tubes_on(frames);
    if (once(frames, LevelMarker::kFirstEntranceBurst, clock() >= kBurst && clock() < kBobbing)) {
        burst_out_of_floor(frames);
    }
    if (clock() >= kReleaseFrom && clock() < kReleaseTo) release_hands_from_head(frames);
    if (clock() >= kSinkFrom && clock() < kSinkTo && find_head(frames) != nullptr) sink_head(frames);
}

void run_starworm_second_entrance(Frames& frames) {
    using namespace starworm_entrances_cpp;
    const Store w = working(frames);
    const auto clock = [&w] { return w.number(kBattleAnimAdd); };
    w.add(kBattleAnimSine, frame_delta * kPhaseRate);
    // The start place is 20 left of the centre and 30 below it. The drift adds to it, so it is
    // written before the clock leaves 0 and not again.
    if (clock() == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter) - 20);
        w.set(kBattleBodyY, w.number(kBattleCenterY) + 30);
        set_parts_value(frames, kRigEasingRate, 0);
        set_parts_value(frames, kRigTurningRate, 0);
    }
    w.add(kBattleAnimAdd, frame_delta * kSecondClockRate);
    if (clock() < kFirstDriftEnd) {
        drift(frames, 7);
        lower_hands_wide(frames);
    }
    if (clock() >= kSecondDriftFrom && clock() < kWoken) {
        drift(frames, 10);
        widen_hands(frames);
    }
    if (clock() >= kWakeFrom && clock() < kWoken) {
        player_sprite(frames).resume_animation();
        w.set(kBattleAnimAdd, kWoken);
        progress(frames).set(kGoal, 0);
        progress(frames).set(kSpeed, kFadeSpeed);
    }
    Sprite& robin = player_sprite(frames);
    // The picture may run up to frame 15 and is then pinned there as long as the Bed animation
    // plays; starting Stand ends the hold.
    if (robin.is_animation("Bed") && robin.get_frame() > kBedFrame) robin.force_frame(kBedFrame);
    if (once(frames, LevelMarker::kSecondEntranceJolt, clock() >= kJoltFrom && clock() < kJolted)) jolt_awake(frames);
    if (once(frames, LevelMarker::kSecondEntranceStand, clock() >= kStandFrom && clock() < kStood)) {
        stand_player_up(frames);
    }
    if (clock() >= kReactFrom && clock() < kReacted) react_to_polro_choice(frames);
    if (clock() >= kFightStarts) end_animation(frames, 0);
}
