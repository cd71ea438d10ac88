// The phase enemy's hand bomb: it aims, throws a spinning bomb from in
// front of the body at the target chosen before the attack; the bomb
// smokes, lands short of the floor line and blasts when its fuse runs out,
// wherever it is.
#include <cmath>

#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/stronghold_city/phase_enemy.h"

namespace phase_bomb_cpp {

// The attack's timeline on "add".
constexpr double kStandFrom = 10;
constexpr double kStandUntil = 20;
// Added to a clock between 10 and 20, this carries it past the stand window at once: 12 becomes
// 22.
constexpr double kStandJump = 10;
constexpr double kAimFrom = 30;
constexpr double kAimRestartUntil = 40;
constexpr double kThrowFrom = 50;
constexpr double kThrowTo = 60;
// Must be no smaller than the width of the throw window, or the next tick would still be inside it
// and throw a second bomb. As it is, a clock of 52 becomes 62.
constexpr double kThrowJump = 10;
constexpr double kBombAttackEnd = 150;
constexpr int kAimFrame = 4;
constexpr int kBombEndFrame = 11;

// The throw: from this far in front of the body, at this height.
constexpr double kThrowReach = 160;
constexpr double kThrowY = 352;
constexpr double kThrowShake = 10;
constexpr double kSpin = 1800;

// The bomb's states ("variable2") and its flight: aimed at the floor line
// under "xaim", landing a little above it.
constexpr double kThrown = 0;
constexpr double kFlying = 1;
constexpr double kLanded = 2;
constexpr double kAimY = 448;
constexpr double kFlightSpeed = 800;
// Smaller than kAimY, so the flight is cut short of the aimed point. A bomb aimed from (100, 352)
// at (500, 448) crosses this height at about x = 458.
constexpr double kLandY = 438;
constexpr double kSmokeCost = 4;
constexpr int kSmokeSpread = 13;
constexpr double kSmokeReach = 6;
constexpr double kBombChannel = 47;
constexpr int kTickFrame = 2;
// The fuse ("variable"): it burns faster from kFuseHurry, blasts at kFuseEnd.
constexpr double kFuseHurry = 120;
constexpr float kHurriedSpeed = 40;
constexpr double kFuseEnd = 180;
constexpr double kBlastShake = 15;
constexpr double kBlastY = 428;
constexpr double kBlastSize = 140;

// Needs a selected enemy in kNpcList, because the spin is read from the first one without a check
// for an empty selection.
void throw_bomb(Frames& frames) {
    const Sprite& body = phase_body(frames);
    const double x = body.exact_x + kThrowReach * phase_facing(frames);
    // Releases the pose that aim_phase_enemy_bomb holds while the clock is in the aiming window.
    each_instance(frames, kShieldBossBackingList, [](Sprite& b) { b.resume_animation(); });
    working(frames).add(kAdd, kThrowJump);
    shake_camera(frames, kThrowShake);
    call_play_sound_all_npc(frames, 61, 0.6, body.exact_x, 0);
    call_spawn_randoms_all_npc(frames, kFrontLayerName, x, kThrowY, "#Value2,2,#Value5,250");
    // The direction gives the spin its sign, so a direction of -1 yields -1800. land() later
    // zeroes the same value to stop the turning.
    const double spin = value(*frames.list(kNpcList).first_selected(), kNpcDirection) * kSpin;
    call_spawn_effects_all_npc(frames, kSpritesLayerName, x, kThrowY,
                               "#Type,-338,#MoveDir,0,#MoveSpeed,200,Animation,Handlebomb,#Angle," +
                                   number_to_string(spin));
    call_spawn_effects_all_npc(frames, kFrontLayerName, x, kThrowY, "#SubOpacity,1000,#Opacity,150,AnimFrame,12");
}

// Moving each bomb on to kFlying fixes its course after one pass, so later changes of "xaim" do
// not bend the flight.
void aim(Frames& frames) {
    const double xaim = std::trunc(working(frames).number(kXAim));
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable2, kThrown), [&](Sprite& bomb) {
        set_value(bomb, kEffectsVariable2, kFlying);
        // Y grows downwards, so a target below gives a positive angle. From (100, 352) to x = 500
        // this is atan2(96, 400), about 13.5 degrees.
        set_value(bomb, kEffectsMoveDir,
                  degrees_atan2(kAimY - std::trunc(bomb.exact_y), xaim - std::trunc(bomb.exact_x)));
        set_value(bomb, kEffectsMoveSpeed, kFlightSpeed);
    });
}

void smoke(Frames& frames) {
    narrow(frames, kEffectsList,
           [](const FrameObject& b) { return value(b, kEffectsVariable2) == kFlying && value(b, kEffectsVariable3) >= 0; },
           [&] {
               // The counter also spaces the puffs: from 2 it drops to -2, and the filter then
               // rejects the bomb until the counter is back at 0 or more.
               each_selected(frames.list(kEffectsList), [](Sprite& b) { add_value(b, kEffectsVariable3, -kSmokeCost); });
               const Sprite& bomb = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
               call_play_sound_on_channel_all_effects(frames, 12, 5, bomb.exact_x, -3, kBombChannel);
               // The draws are separate statements because C++ leaves the evaluation order of call
               // arguments open. Subtracting kSmokeReach centres the spread, so a draw of 0 gives
               // -6 and 12 gives 6.
               const int dy = random(kSmokeSpread);
               const int dx = random(kSmokeSpread);
               call_spawn_effects_all_effects(frames, kSpritesLayerName, bomb.exact_x - kSmokeReach + dx,
                                              bomb.exact_y - kSmokeReach + dy,
                                              "AnimFrame,122,Width*,0.08,Height*,0.08,#Resize,80,#SubOpacity,1000,"
                                              "#Opacity,200,Back");
           });
}

// Testing for kFlying and then setting kLanded makes this run once per bomb, and also ends its
// smoke trail.
void land(Frames& frames) {
    narrow(frames, kEffectsList,
           [](const Sprite& b) { return value(b, kEffectsVariable2) == kFlying && b.exact_y >= kLandY; },
           [&] {
               each_selected(frames.list(kEffectsList), [](Sprite& b) {
                   set_value(b, kEffectsVariable2, kLanded);
                   set_value(b, kEffectsMoveSpeed, 0);
                   set_value(b, kEffectsAngle, 0);
                   // A tick's movement can overshoot the line, so the height is set exactly.
                   b.set_y(kLandY);
               });
               const Sprite& bomb = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
               call_play_sound_on_channel_all_effects(frames, 31, 0.9, bomb.exact_x, 0, kBombChannel);
               // Zeroing kEffectsAngle stops further spin; this clears the rotation already built
               // up.
               each_selected(frames.list(kEffectsList), [](Sprite& b) { b.set_angle(0); });
               call_spawn_effects_all_effects(frames, kSpritesLayerName, bomb.exact_x, bomb.exact_y, "Animation,Smoke 2,Back");
           });
}

// Only the fuse is tested, not the state, so a bomb still in flight blasts too.
void blast(Frames& frames) {
    narrow(frames, kEffectsList, [](const FrameObject& b) { return value(b, kEffectsVariable) >= kFuseEnd; }, [&] {
        shake_camera(frames, kBlastShake);
        const Sprite& bomb = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
        // Copied because the hit box is placed after the bombs have been destroyed.
        const double x = bomb.exact_x;
        call_play_sound_all_effects(frames, 27, 0.85, x, -1);
        call_spawn_randoms_all_effects(frames, kFrontLayerName, x, bomb.exact_y, "#Value2,2,#Value5,250");
        each_selected(frames.list(kEffectsList), [](Sprite& b) { b.destroy(); });
        // Only x follows the bomb; the box height is fixed. A bomb that blasts at y = 400 shows
        // its burst there, while the box is placed at 428.
        Sprite& box = level_objects::new_hit_box(frames, kLayerCollisions, std::trunc(x), kBlastY, kBlastSize);
        set_value(box, kRandomsDamageType, kDamageTypeBlast);
        set_value(box, kRandomsValue2, 0);
    });
}

}  // namespace phase_bomb_cpp

// Runs each tick of the attack. The steps are chosen by the "add" clock alone, so anything that
// moves the clock also moves the attack along.
void run_phase_enemy_bomb_attack(Frames& frames) {
    using namespace phase_bomb_cpp;
    const Store w = working(frames);
    if (once(frames, LevelMarker::kPhaseEnemyBombStart, in_phase_clock(frames, kStandFrom, kStandUntil))) {
        w.add(kAdd, kStandJump);
        restart_phase_bodies(frames, "Default");
    }
    if (in_phase_clock(frames, kAimFrom, kThrowFrom)) aim_phase_enemy_bomb(frames);
    if (in_range(w.number(kAdd), kThrowFrom, kThrowTo)) throw_bomb(frames);
    if (w.number(kAdd) >= kBombAttackEnd) end_phase_enemy_attack(frames);
    settle_phase_bodies_from(frames, kBombEndFrame);
}

void aim_phase_enemy_bomb(Frames& frames) {
    using namespace phase_bomb_cpp;
    // The restart is limited to the first part of the aiming window, from 30 to 40; the hold below
    // applies until 50.
    if (once(frames, LevelMarker::kPhaseEnemyBombAim, working(frames).number(kAdd) < kAimRestartUntil)) {
        restart_phase_bodies(frames, "Shoot");
    }
    hold_phase_bodies_at(frames, kAimFrame);
}

// The filters below test a bomb's state, fuse or frame but never its effect type, so the caller
// must already have narrowed kEffectsList to hand bombs. Aiming comes first so that a new bomb can
// smoke and land in the same tick, and the blast comes last because it destroys bombs the other
// steps read.
void update_phase_enemy_hand_bombs(Frames& frames) {
    using namespace phase_bomb_cpp;
    aim(frames);
    smoke(frames);
    land(frames);
    narrow(frames, kEffectsList,
           [](const Sprite& b) { return value(b, kEffectsVariable2) == kLanded && b.get_frame() == kTickFrame; }, [&] {
               // The animation frame can last several ticks; the marker keeps the sound from
               // starting on every one.
               if (!once(frames, LevelMarker::kPhaseEnemyBombTick, true)) return;
               call_play_sound_all_effects(frames, 3, 3, frames.list(kEffectsList).first_selected()->exact_x, 0);
           });
    // From 120 until the blast at 180 the faster animation warns that the fuse is running out.
    narrow_each(frames, kEffectsList, [](const FrameObject& b) { return value(b, kEffectsVariable) >= kFuseHurry; },
                [](Sprite& b) { b.set_animation_speed(kHurriedSpeed); });
    blast(frames);
}
