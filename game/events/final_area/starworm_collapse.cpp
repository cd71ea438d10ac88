// The Starworm 2's collapse (body animation 8) up to its checkpoint: the
// hurt box is gone for good, the body burns, drops to the arena floor, a
// scene plays while it lies there, and it rises again. The moment it has
// risen is the battle's checkpoint: later attempts skip back into the
// animation at the scene. The rest of the animation, from the checkpoint
// on, is the reawakening.
#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"

namespace starworm_collapse_cpp {

using namespace battle_rig;

// The clock runs at 40 units a second and waits on the drop (400) and the
// rise (1000); from 1001 the reawakening runs.
constexpr double kClockRate = 40;
constexpr double kJumpFrom = 150;
constexpr double kExplosionsFrom = 200;
// The clock holds at exactly this value while drop_starworm_body runs and then goes on from
// kLanded; the stretch between the two is not played.
constexpr double kDrop = 400;
constexpr double kLanded = 500;
constexpr double kSmokeFrom = 600;
constexpr double kRigStops = 790;
constexpr double kScene = 800;
constexpr double kRise = 1000;
// One past kRise, because at 1000 itself the clock is held; this value lets it run on and opens
// the reawakening.
constexpr double kRisen = 1001;

// At 2.5 a second the drop takes 0.4 seconds; the rise, at 0.3, takes a little over three.
constexpr double kDropRate = 2.5;
constexpr double kRiseRate = 0.3;
constexpr double kBodyStart = 80;   // below the centre
constexpr double kBodyDrop = 340;   // further down when it lies on the floor
// From 80 the drop takes the body to 420 below the centre, and the rise brings it to 240, not back
// to where it started.
constexpr double kBodyRise = 180;   // back up from there
constexpr double kHeadTilt = 22;
constexpr double kHandsBelowBody = 160;
constexpr double kHandsOnFloor = 16;
constexpr double kWalkBeside = 256;  // the player walks to this far left of the centre
constexpr double kSceneCutscene = 2;
constexpr double kSlowMotion = 80;
constexpr int kHitPointFrame = 15;

constexpr double kHitPointBlastSeconds = 0.18;
constexpr double kHitPointSmokeSeconds = 0.22;
constexpr double kHeadRumbleSeconds = 0.12;
constexpr double kHeadBlastSeconds = 0.04;
constexpr double kHeadSmokeSeconds = 0.14;

// Covers a whole run of type numbers, so an effect type numbered between these two is cleared by
// start_starworm_collapse as well.
bool is_saturn_attack(const Sprite& e) {
    return in_range(value(e, kEffectsType), kEyeProjectileEffect, kSaturnEmitterEffect);
}

// run_starworm_collapse calls this each time, not just at the start, so a hurt box spawned during
// the animation goes too.
void destroy_hurt_boxes(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_battle_hurt_box(npc)) npc.destroy();
    });
}

void start_starworm_collapse(Frames& frames) {
    create_cockrobin_opponent(frames);
    remove_right_hand(frames);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (is_saturn_attack(e)) e.destroy();
    });
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_npc_of_type(npc, kFinaleEnemyFirst)) set_value(npc, kNpcHealth, 0);
    });
    working(frames).set(kBattleShakes, 1);
    call_play_sound(frames, 78, 0.8, 0, -2);
    call_play_sound(frames, 100, 0.6, 0, 0);
    set_global(frames, kGlobalSlowMotion, kSlowMotion);
    // With no part left there is no point to burst from, so the burst and the flash are both
    // skipped.
    if (const FrameObject* first = frames.list(kPartList).first_instance()) {
        const int x = first->get_x();
        const int y = first->get_y();
        spawn_part_burst(frames, x, y, call_spawn_randoms, call_spawn_effects);
        call_spawn_effects(frames, kHudLayerName, x, y,
                           "AnimFrame,23,#Type,16,Width,1280,Height,720,#Opacity,110,#SubOpacity,1000");
    }
    each_numbered_part(frames, kBattlePartHitPoint, [](Sprite& hit_point) {
        hit_point.set_animation("Starworm 2");
        hit_point.force_frame(kHitPointFrame);
    });
}

// With the hit point selected.
void spawn_hit_point_fire(Frames& frames) {
    const Sprite& hit_point = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
    const int x = hit_point.get_image_point_x(0);
    const int y = hit_point.get_image_point_y(0);
    if (every(frames, LevelTimer::kCollapseHitPointBlasts, kHitPointBlastSeconds)) {
        call_spawn_effects_all_object69(frames, kBackLayerName, x, y,
                                        "Animation,Explosion 2,#MoveDir,-90,#MoveSpeed," + int_to_string(100 + random(200)));
    }
    if (every(frames, LevelTimer::kCollapseHitPointSmoke, kHitPointSmokeSeconds)) {
        call_spawn_effects_all_object69(frames, kBackLayerName, x, y,
                                        "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed," + int_to_string(100 + random(200)));
    }
}

Sprite& rising_effect(Frames& frames, double x, double y, const char* animation, double speed) {
    Sprite& e = spawn_at(frames, create_Effects, x, y, kLayerFront);
    e.set_animation(animation);
    set_value(e, kEffectsMoveDir, -90);
    set_value(e, kEffectsMoveSpeed, speed);
    return e;
}

// With the head selected.
void spawn_head_explosions(Frames& frames) {
    // The rumble has its own timer and must stay ahead of the early return below; after it, the
    // rumble would be checked only on calls that also make a blast.
    if (every(frames, LevelTimer::kCollapseHeadRumble, kHeadRumbleSeconds)) {
        call_play_sound_on_channel_all_object69(frames, 27, 1.2, 0, -3, 46);
        shake_camera(frames, 6, 10);
    }
    if (!every(frames, LevelTimer::kCollapseHeadBlasts, kHeadBlastSeconds)) return;
    const Sprite& head = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
    const double cx = box_centre_x(head);
    const double cy = box_centre_y(head);
    const int width = head.get_image_width();
    const int r = random(320);
    const double x = cx - width + random(2 * width);
    rising_effect(frames, x, cy - 160 + r, "Explosion 2", 300 + random(400));
}

void run_head_explosions(Frames& frames) {
    const Store w = working(frames);
    select_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHead),
                 [&] { spawn_head_explosions(frames); });
    const double clock = w.number(kBattleAnimAdd);
    // Brings an overshoot back to exactly 400, the value that holds the clock and starts the drop:
    // 399.8 plus 0.6 gives 400.4 and becomes 400. Without it the equality tests in
    // run_starworm_collapse would miss the drop.
    if (clock > kDrop && clock < kLanded) w.set(kBattleAnimAdd, kDrop);
}

struct SmokePuff {
    const char* animation;
    double speed;
    int speed_spread;
};
constexpr SmokePuff kHeadSmoke[] = {{"Smoke 2", 100, 150}, {"Smoke 1", 50, 100}};

// With the head selected.
void spawn_head_smoke(Frames& frames) {
    if (!every(frames, LevelTimer::kCollapseHeadSmoke, kHeadSmokeSeconds)) return;
    const Sprite& head = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
    const double cx = double_to_int(box_centre_x(head));
    const double cy = double_to_int(box_centre_y(head));
    for (const SmokePuff& puff : kHeadSmoke) {
        const int r = random(280);
        const double x = cx - 250 + random(500);
        rising_effect(frames, x, cy - 80 - r, puff.animation, puff.speed + random(puff.speed_spread));
    }
}

void run_head_smoke(Frames& frames) {
    select_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHead), [&] { spawn_head_smoke(frames); });
}

// The fraction of the drop or the rise, held to at most 1.
double move_fraction(Frames& frames) {
    const Store w = working(frames);
    // The cap is written back, so the fraction ends at exactly 1 and the callers can test for it
    // by equality: 0.98 plus 0.04 becomes 1, not 1.02.
    w.set(kBattleAnimLerp, std::min(w.number(kBattleAnimLerp), 1.0));
    return w.number(kBattleAnimLerp);
}

// The hands' height as the body drops or rises: from under the body to the
// floor by f.
void plant_hands(Frames& frames, double u, double v, double tilt, double f) {
    const Store w = working(frames);
    // Reads the body's height, so callers must set kBattleBodyY first, or the hands would follow
    // the last call's body. At f 0 the hands aim 160 below the body, at f 1 16 below the floor
    // line, with a blend in between.
    const double under_body = w.number(kBattleBodyY) + kHandsBelowBody;
    const double y = lerp_between(under_body, w.number(kBattleFloor) + kHandsOnFloor, f);
    each_hand(frames, [&](Sprite& hand) {
        set_value(hand, kRigEasingRate, u);
        set_value(hand, kRigTurningRate, v);
        set_value(hand, kRigAngleOffsetL, tilt);
        set_value(hand, kRigGoalY, y);
    });
}

void tilt_head(Frames& frames, double tilt) {
    each_numbered_part(frames, kBattlePartHead, [tilt](Sprite& head) {
        set_value(head, kRigEasingRate, 10);
        set_value(head, kRigTurningRate, 4);
        set_value(head, kRigAngleOffsetL, tilt);
    });
}

void land_starworm_body(Frames& frames) {
    // The rise shares this fraction. Left at 1, it would finish on its first call; from 0 it
    // starts at the floor.
    working(frames).set(kBattleAnimLerp, 0);
    land_starworm_body_at(frames, 0);
}

void drop_starworm_body(Frames& frames) {
    const Store w = working(frames);
    const double f = move_fraction(frames);
    tilt_head(frames, kHeadTilt * f);
    // Halfway, at f 0.5, the body is 80 + 170 = 250 below the centre, and the head and hands tilt
    // by 11.
    w.set(kBattleBodyY, w.number(kBattleCenterY) + kBodyStart + kBodyDrop * f);
    plant_hands(frames, 0, 0, kHeadTilt * f, f);
    if (f != 1) return;
    w.set(kBattleAnimAdd, kLanded);
    w.set(kBattleShakes, 0);
    shake_camera(frames, 40, 25);
    call_play_sound(frames, 29, 0.7, 0, 2);
    call_play_sound(frames, 54, 0.5, 0, -4);
    land_starworm_body(frames);
}

void raise_starworm_body(Frames& frames) {
    const Store w = working(frames);
    const double f = move_fraction(frames);
    const double tilt = kHeadTilt - kHeadTilt * f;
    tilt_head(frames, tilt);
    // At f 0 this is 420 below the centre, just where the drop ended, so the body does not jump;
    // the tilt likewise starts at 22 and falls to 0.
    w.set(kBattleBodyY, w.number(kBattleCenterY) + kBodyStart + kBodyDrop - kBodyRise * f);
    plant_hands(frames, 10, 4, tilt, f);
    if (f != 1) return;
    w.set(kBattleAnimLerp, 0);
    w.set(kBattleAnimAdd, kRisen);
    progress(frames).insert(kSkipToPhase3, 1);
    // Reached only when f is 1, and the clock has already moved on to 1001, so a rise saves once
    // and not on each call.
    save_story_checkpoint(frames);
}

// The scene while the body lies on the floor; the player walks beside it.
void start_collapse_scene(Frames& frames) {
    const Store w = working(frames);
    // Leaving the stretch from 800 to 1000 at once makes this run a single time, and the same call
    // goes straight on into the rise.
    w.set(kBattleAnimAdd, kRise);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
    progress(frames).set(kFinalBattle, 3);
    call_start_cutscene_with_option(frames, kSceneCutscene, 0);
    Sprite& controller = player_controller(frames);
    set_value(controller, kMotherMove1, kStateWalk);
    set_value(controller, kMotherMove3, w.number(kBattleCenter) - kWalkBeside);
}

// The first pass through here with the story's extra point makes the
// scenes unskippable for as long as the level runs; the saved mark keeps a
// later pass (of this game) from doing it again.
void prevent_final_skip_once(Frames& frames) {
    const Store p = progress(frames);
    if (p.has(kPreventFinalSkip) || !p.has(kMinaExtraPoint)) return;
    working(frames).insert(kPreventingFinalSkip, 1);
    p.insert(kPreventFinalSkip, 1);
}

// The head beams widen toward twice their image's width, keeping their
// proportions.
void widen_head_beams(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& beam) {
        if (value(beam, kEffectsType) != kHeadBeamEffect) return;
        const double w = beam.get_scaled_width();
        const double image_width = beam.get_image_width();
        // Closes the gap to the target at twice its size per second, so the growth slows as it
        // nears: a beam 100 wide with an image of 100 becomes 104 after 0.02 seconds.
        set_width(beam, w + 2 * (2 * image_width - w) * frame_delta);
        // Works from the width just set, so it has to follow set_width; before it, the height
        // would lag one call behind.
        set_height(beam, beam.get_image_height() * event_div(beam.get_scaled_width(), image_width));
    });
}

}  // namespace starworm_collapse_cpp

void land_starworm_body_at(Frames& frames, double shift) {
    constexpr double kHitSpacing = 192;
    constexpr double kDebrisHalfSpread = 212;
    constexpr int kDebrisPieces = 15;
    const Store w = working(frames);
    // The shift moves the whole landing sideways. With a centre of 1000 and no shift, the three
    // hits fall at 808, 1000 and 1192, and the debris spans 788 to 1212.
    const double centre = w.number(kBattleCenter) + shift;
    const double floor = w.number(kBattleFloor);
    for (double x : {centre, centre - kHitSpacing, centre + kHitSpacing}) {
        call_spawn_randoms(frames, kSpritesLayerName, x, floor, "#Value2,3");
    }
    spawn_floor_debris(frames, kSpritesLayerName, centre - kDebrisHalfSpread, 2 * kDebrisHalfSpread, kDebrisPieces,
                       call_spawn_effects);
}

void run_starworm_collapse(Frames& frames) {
    using namespace starworm_collapse_cpp;
    const Store w = working(frames);
    destroy_hurt_boxes(frames);
    if (w.number(kBattleAnimAdd) == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + kBodyStart);
        // Takes the clock off 0 so that this block is not entered again; the general step below
        // adds to it once more in the same call.
        w.add(kBattleAnimAdd, frame_delta * kClockRate);
        w.set(kBattleHand, kBrokenHand);
        call_update_music(frames, 0, 1, 0.5, 0);
        start_starworm_collapse(frames);
    }
    if (w.number(kBattleAnimAdd) < kRisen) tint_parts(frames, 255, 255, 255);
    // The hold works on exact values, so the clock has to be put on 400 and 1000 by assignment;
    // adding steps alone would hardly ever hit them.
    const double held = w.number(kBattleAnimAdd);
    if (held != kDrop && held != kRise) w.add(kBattleAnimAdd, frame_delta * kClockRate);
    select_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHitPoint), [&] {
        if (w.number(kBattleAnimAdd) < kRisen) spawn_hit_point_fire(frames);
    });
    // Reads the store anew each time, because the phases below move the clock, and a change made
    // by one decides which of the following run in this same call.
    const auto clock = [&w] { return w.number(kBattleAnimAdd); };
    // Cuts the wait short: the first step past 150 becomes 200, leaving out up to 50 units, or
    // 1.25 seconds.
    if (clock() > kJumpFrom && clock() < kExplosionsFrom) w.set(kBattleAnimAdd, kExplosionsFrom);
    if (clock() >= kExplosionsFrom && clock() < kSmokeFrom) run_head_explosions(frames);
    if (clock() == kDrop) {
        w.add(kBattleAnimLerp, frame_delta * kDropRate);
        drop_starworm_body(frames);
    }
    if (clock() >= kSmokeFrom && clock() < kRise) run_head_smoke(frames);
    if (clock() >= kScene && clock() < kRise) start_collapse_scene(frames);
    // Runs only from 790 to 800, since the scene above then moves the clock to 1000. The zero
    // rates go to the parts here; plant_hands and tilt_head give the hands and the head new ones
    // during the rise.
    if (clock() >= kRigStops && clock() < kRise) {
        set_parts_value(frames, kRigEasingRate, 0);
        set_parts_value(frames, kRigTurningRate, 0);
        prevent_final_skip_once(frames);
    }
    if (clock() == kRise) {
        progress(frames).insert(kSkipToPhase3, 1);
        w.add(kBattleAnimLerp, frame_delta * kRiseRate);
        raise_starworm_body(frames);
    }
    // Comes after the rise, so the call that finishes it also starts the reawakening.
    if (clock() >= kRisen) run_starworm_reawakening(frames);
    widen_head_beams(frames);
}
