// The second form's death (pose 21) on one clock: the parts thrash, the
// body slumps to the left, the throbbing part quivers, swells and bursts
// into goop and leaves over two full-screen flashes, and afterwards white
// leaves drift through the view while goop drips from the burst part. The
// pose has no entry and no end: its clock and factor go on from the
// values they had when it began.
#include <string>

#include "game/events/stronghold_final/stronghold_final.h"
#include "runtime/tick.h"

namespace beast_second_form_death_cpp {

// These marks are points on the pose clock. Nothing runs between 700 and 710 or between 900 and
// 1100, so the parts are left as the step before set them.
constexpr double kSlumpFrom = 550;
constexpr double kQuiverFrom = 600;
constexpr double kQuiverSoundUntil = 610;
constexpr double kQuiverUntil = 700;
constexpr double kSwellFrom = 710;
constexpr double kBurstAt = 900;
constexpr double kLeavesFrom = 1100;
constexpr double kLeavesUntil = 2600;
// Both rates are multiplied by frame_delta and added to the one factor kWormAnimLerp, which the
// slump and the swell share. At 8 it grows by 1 in an eighth of a second.
constexpr double kSlumpRate = 8;
constexpr double kSwellRate = 7;
constexpr double kSlumpReach = 64;
constexpr double kSwellWidth = 120;
// The throbbing part's frames as it slumps and once it has burst.
constexpr int kSlumpedFrame = 12;
constexpr int kBurstFrame = 13;
constexpr int kBurstPieces = 15;
constexpr double kBurstSlowMotion = 50;

// The part's angle offset drawn anew, from least on within spread: one
// draw for each such part, none without one.
void jitter_k(Frames& frames, double id, double least, int spread) {
    // For example, a least of 35 with a spread of 20 gives angles from 35 to under 55. The value
    // is set, not added, so the jitter never wanders off.
    on_part(frames, id, [least, spread](Sprite& p) { set_value(p, kRigAngleOffsetK, least + random(spread)); });
}
// Alternates between the two sides by negating a shared counter, so calls return -1, 1, -1 and so
// on once it holds 1. A counter of 0 would stay 0 and take the sideways throw out of every piece,
// which is why the burst sets it first.
double flip_side(Frames& frames) {
    set_global(frames, kGlobalCounter, -global(frames, kGlobalCounter));
    return global(frames, kGlobalCounter);
}

// ---------------------------------------------------------------------------
// The throes, one draw a part in this order.

void shake_beast_dying_parts(Frames& frames) {
    on_part(frames, kBeastBodyPart, [](Sprite& p) { set_value(p, kRigGoalAngle, random(5) - 2); });
    // The throb does not run in the death pose, so its last swelling and red tint would stay on
    // the part if they were not cleared here.
    on_part(frames, kBeastSecondBodyCarrier, [](Sprite& p) {
        set_value(p, kRigOffsetY, 0);
        set_value(p, kRigAngleOffsetK, random(20) - 10);
        swell_beast_part(p, 0, 0);
        tint_with(p, Color::white());
    });
    on_part(frames, kBeastSecondPiece5, [](Sprite& p) {
        set_value(p, kRigOffsetY, 0);
        set_value(p, kRigAngleOffsetK, random(20) - 10);
    });
    // The hands mirror each other: this one jitters from -100 to under -80, the other from 80 to
    // under 100, with opposite x offsets.
    on_part(frames, kBeastSecondFirstHand, [](Sprite& p) {
        set_value(p, kRigOffsetX, 30);
        set_value(p, kRigOffsetY, -30);
        set_value(p, kRigAngleOffsetK, random(20) - 100);
    });
    jitter_k(frames, kBeastSecondPiece9, 35, 20);
    on_part(frames, kBeastSecondSecondHand, [](Sprite& p) {
        set_value(p, kRigOffsetX, -30);
        set_value(p, kRigOffsetY, -30);
        set_value(p, kRigAngleOffsetK, random(20) + 80);
    });
    jitter_k(frames, kBeastSecondPiece3, -55, 20);
    narrow_each(
        frames, kPartList, [](const Sprite& p) { return value(p, kRigPartNumber) >= kBeastSecondArmFirst; },
        [](Sprite& arm) { set_value(arm, kRigAngleOffsetL, random(20) - 10); });
}

// ---------------------------------------------------------------------------
// The slump and the quiver.

void slump_beast_body(Frames& frames) {
    // Each value is worked out afresh from the factor and a fixed base, not from the part's
    // present place, so repeated ticks do not add up. At a factor of 0.5 the body's goal is 32
    // left of kWormBodyX2 and its angle goal is -2.5.
    const Store w = working(frames);
    const double l = cap_lerp(frames);
    on_part(frames, kBeastBodyPart, [&w, l](Sprite& p) {
        set_value(p, kRigGoalAngle, -5 * l);
        set_value(p, kRigGoalX, w.number(kWormBodyX2) - kSlumpReach * l);
    });
    // The hands get the same reach as the body's goal but with the opposite sign.
    for (double hand : {kBeastSecondFirstHand, kBeastSecondSecondHand}) {
        on_part(frames, hand, [l](Sprite& p) {
            set_value(p, kRigOffsetX, kSlumpReach * l);
            set_value(p, kRigAngleOffsetK, 0);
        });
    }
    on_part(frames, kBeastSecondPiece5, [l](Sprite& p) {
        set_value(p, kRigAngleOffsetK, 0);
        set_value(p, kRigOffsetX, 32 * l);
    });
    on_part(frames, kBeastSecondBodyCarrier, [l](Sprite& p) {
        set_value(p, kRigOffsetX, -kSlumpReach * l);
        set_value(p, kRigOffsetY, 50 * l);
        set_value(p, kRigAngleOffsetK, 0);
        p.move_to_front();
        // The frame changes only past the halfway point of the slump, and is then set again every
        // tick.
        if (l > 0.5) p.force_frame(kSlumpedFrame);
    });
    // The result is not used: unlike the swell, the slump has no action of its own to take when
    // its step ends.
    step_done(frames, kQuiverFrom);
}

void quiver_beast_throb_part(Frames& frames) {
    // The quiver's window opens at 600, so the sound can start only in its first ten clock units,
    // and the marker holds it to one playing.
    if (once(frames, LevelMarker::kBeastQuiverSound, pose_clock(frames) < kQuiverSoundUntil)) {
        // Slightly right of the middle of the view, whatever the part's own position: a view 1280
        // wide gives 704 from its left edge.
        const double x = reference_object(frames).get_x() + 0.55 * global(frames, kGlobalPlayWidth);
        call_play_sound_all_object69(frames, 115, 1, x, -2);
    }
    jitter_k(frames, kBeastSecondBodyCarrier, -2, 5);
}

// ---------------------------------------------------------------------------
// The swell and the burst.

void spawn_beast_goop_chunk(Frames& frames, const Sprite& part) {
    // The side is taken once per chunk and captured, so the counter flips exactly once for each
    // piece thrown.
    const double side = flip_side(frames);
    fling_beast_goop(
        frames, part.get_x(), part.get_y(), kLayerFront, -1200, 800, [side] { return (random(100) + 100) * side; },
        [] { return -300.0 - random(750); });
}

void spawn_beast_leaf(Frames& frames, const Sprite& part) {
    const double side = flip_side(frames);
    Sprite& leaf = spawn_at(frames, create_Effects, part.get_x(), part.get_y(), kLayerFront);
    set_value(leaf, kEffectsType, kBeastLeafEffect);
    leaf.set_animation("Default3");
    leaf.force_frame(9);
    // Side 1 gives directions from 90 down to just above -90, and side -1 from 90 up to just under
    // 270, so the two sides together cover the full circle.
    set_value(leaf, kEffectsMoveDir, 90 - random(180) * side);
    set_value(leaf, kEffectsMoveSpeed, random(300) + 300);
    set_value(leaf, kEffectsSlowDown, 400);
    set_value(leaf, kEffectsVariable3, random(360));
}

void burst_beast_throb_part(Frames& frames, Sprite& part) {
    part.force_frame(kBurstFrame);
    // The width is set from the image again, which drops the extra width the swell had added. The
    // frame is changed first, so the measure is taken after the change.
    part.set_width(static_cast<float>(2.0 * part.get_image_width()));
    keep_height_in_proportion(part);
    // Fifteen is odd, so the counter ends the chunks on -1 and the first leaf goes to side 1. An
    // even count would start both kinds on the same side.
    for (int i = 0; i < kBurstPieces; ++i) spawn_beast_goop_chunk(frames, part);
    for (int i = 0; i < kBurstPieces; ++i) spawn_beast_leaf(frames, part);
}

void swell_beast_throb_part(Frames& frames) {
    const double l = cap_lerp(frames);
    narrow(frames, kPartList, value_equals(kRigPartNumber, kBeastSecondBodyCarrier), [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected(parts, [l](Sprite& p) {
            set_value(p, kRigAngleOffsetK, 0);
            // Measured from the image, not from the current width, so the growth does not
            // compound. An image 100 wide gives 260 at a factor of 0.5 and 320 at 1.
            p.set_width(static_cast<float>(2.0 * p.get_image_width() + kSwellWidth * l));
            keep_height_in_proportion(p);
        });
        // On the tick that ends the step the part still gets its last swell above, and then
        // everything below happens.
        if (!step_done(frames, kBurstAt)) return;
        set_global(frames, kGlobalSlowMotion, kBurstSlowMotion);
        // This relies on narrow running its body only when it has found the part; with nothing
        // selected there would be no position to read.
        const double x = parts.first_selected()->get_x();
        call_play_sound_all_object69(frames, 112, 0.6, x, -1);
        call_play_sound_all_object69(frames, 112, 0.9, x, -1);
        call_play_sound_all_object69(frames, 54, 0.8, 0, -6);
        call_play_sound_all_object69(frames, 54, 0.25, 0, -7);
        call_spawn_effects_all_object69(frames, kHudLayerName, 0, 0,
                                        "#Type,16,Back,AnimFrame,23,Width,1280,Height,720,#Death,2");
        call_spawn_effects_all_object69(
            frames, kHudLayerName, 0, 0,
            "#Type,16,Back,AnimFrame,23,Width,1280,Height,720,#Opacity,50,#SubOpacity,50,Opacity,50");
        // Must come before the pieces are thrown, since flip_side only changes the sign of what it
        // finds here. The first chunk then gets -1.
        set_global(frames, kGlobalCounter, 1);
        shake_camera(frames, 40, 15);
        each_selected(parts, [&frames](Sprite& p) { burst_beast_throb_part(frames, p); });
    });
}

// ---------------------------------------------------------------------------
// After the burst.

constexpr double kLeafFromTopSeconds = 1;
constexpr double kLeafFromRightSeconds = 1.11;
constexpr double kDripSeconds = 0.25;

// Direction 135 points down and to the left, which carries leaves into the view from both its top
// and its right edge.
std::string drifting_leaf(int move_speed, int anim_speed) {
    return "Animation,Whiteleaf,#MoveDir,135,AnimSpeed," + std::to_string(anim_speed) + ",#MoveSpeed," +
           std::to_string(move_speed);
}

void drift_leaves_after_beast(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    if (every(frames, LevelTimer::kBeastLeavesFromTop, kLeafFromTopSeconds)) {
        // Each draw has its own statement, because C++ does not fix the order in which call
        // arguments are evaluated and the random sequence would depend on it.
        const int move_speed = random(150) + 175;
        const int anim_speed = random(5) + 10;
        const int across = random(double_to_int(width));
        call_spawn_effects_all_object69(frames, kCollisionsLayerName, view.get_x() + across, view.get_y() - 16,
                                        drifting_leaf(move_speed, anim_speed));
    }
    if (every(frames, LevelTimer::kBeastLeavesFromRight, kLeafFromRightSeconds)) {
        const int move_speed = random(150) + 175;
        const int anim_speed = random(5) + 10;
        const int down = random(double_to_int(height));
        // Starts 16 beyond the right edge, as the other stream starts 16 above the top, at a
        // random height within the view.
        call_spawn_effects_all_object69(frames, kCollisionsLayerName, view.get_x() + width + 16, view.get_y() + down,
                                        drifting_leaf(move_speed, anim_speed));
    }
    // The drip's timer runs only while the burst part is there.
    narrow(frames, kPartList, value_equals(kRigPartNumber, kBeastSecondBodyCarrier), [&] {
        if (!every(frames, LevelTimer::kBeastDeathGoop, kDripSeconds)) return;
        // With 56 above and a spread of 80, drops start from 56 above the part's y to 23 below it.
        each_selected(frames.list(kPartList), [&frames](Sprite& p) { drip_beast_goop(frames, p, 56, 80); });
    });
}

}  // namespace beast_second_form_death_cpp

void run_beast_second_form_death(Frames& frames) {
    using namespace beast_second_form_death_cpp;
    const Store w = working(frames);
    // The clock moves before any window is tested, so every step in this tick sees the same time.
    w.add(kWormAnimAdd, sixtieths());
    if (pose_clock(frames) < kSlumpFrom) shake_beast_dying_parts(frames);
    if (in_pose_window(frames, kSlumpFrom, kQuiverFrom)) {
        // The factor is raised before the slump reads it through cap_lerp, so the first tick
        // already shows some movement.
        w.add(kWormAnimLerp, frame_delta * kSlumpRate);
        slump_beast_body(frames);
    }
    if (in_pose_window(frames, kQuiverFrom, kQuiverUntil)) {
        shake_camera(frames, 2);
        quiver_beast_throb_part(frames);
    }
    if (in_pose_window(frames, kSwellFrom, kBurstAt)) {
        w.add(kWormAnimLerp, frame_delta * kSwellRate);
        swell_beast_throb_part(frames);
    }
    // Past the last mark no step runs any more, though the clock goes on counting.
    if (in_pose_window(frames, kLeavesFrom, kLeavesUntil)) drift_leaves_after_beast(frames);
}
