// The final battle's eye summon (body animation 2): the body rises, the
// hands open wide and wave while a new eye projectile is laid behind the
// player; after two and a half seconds the hands throw open and every eye
// projectile is flung off.
#include "game/definitions/creators.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"

namespace starworm_eye_summon_cpp {

using namespace battle_rig;

// The hands wave at twice the phase, 700 degrees a second, so close to two waves a second.
constexpr double kPhaseRate = 350;
// The body starts 150 above the centre and sinks at 50 a second during the 2.5 seconds of waving,
// so it is about 25 above the centre at the release.
constexpr double kBodyRise = 150;
constexpr double kBodySink = 50;  // pixels a second while the hands wave
constexpr double kQuickHands = 30;
constexpr double kRelease = 150;
// Written on release to leave the waving stage at once; the 60 units up to kEnd give the throw one
// second before the animation ends.
constexpr double kReleased = 500;
constexpr double kEnd = 560;
constexpr int kOpenHandFrame = 14;
constexpr double kEyesToMark = 2;
constexpr double kBurstNow = 1000;

// With exactly two eyes already alive, one Effects of the whole list, eye
// or not, is marked to burst; the pick leaves the list narrowed to it.
void flag_random_eye_projectile(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (is_eye_projectile(e)) add_global(frames, kGlobalCounter, 1);
    });
    if (global(frames, kGlobalCounter) != kEyesToMark) return;
    ObjectList& effects = frames.list(kEffectsList);
    effects.select_all();
    if (FrameObject* picked = pick_random_instance(effects)) set_value(*picked, kEffectsVariable6, kBurstNow);
}

void start_eye_summon(Frames& frames) {
    const double centre = working(frames).number(kBattleCenter);
    each_hand(frames, [&](Sprite& hand) {
        const double side = value(hand, kRigSide);
        set_value(hand, kRigParentPart, 0);
        set_value(hand, kRigEasingRate, 10);
        set_value(hand, kRigTurningRate, 10);
        set_value(hand, kRigGoalX, centre + 240 * side);
        set_value(hand, kRigExtraAngle, 170 * side);
    });
    // open_visible_hands
    each_part_where(frames, [](const Sprite& p) { return is_hand(p) && shown(p); },
                    [](Sprite& hand) { hand.force_frame(kOpenHandFrame); });
    // Before the spawn, so the new eye is neither counted nor picked: with two alive one effect is
    // marked, with one or three nothing is.
    flag_random_eye_projectile(frames);
    Sprite& eye = spawn_at(frames, create_Effects, 10, 10, kLayerSprites);
    set_value(eye, kEffectsType, kEyeProjectileEffect);
    set_width(eye, 0);
    eye.move_behind(player_sprite(frames));
}

// Nothing happens without an eye. The first eye gives the place for the sounds and the burst,
// while the new animation and speeds below go to all the eyes.
void awaken_his_eye(Frames& frames) {
    const Sprite* first = first_instance_where(frames, kEffectsList, is_eye_projectile);
    if (first == nullptr) return;
    const int x = first->get_x();
    const int y = first->get_y();
    call_play_sound_all_object69_effects(frames, 109, 2, x, 0);
    call_play_sound_all_object69_effects(frames, 116, 2, x, -4);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_object69_effects(frames, kHudLayerName, reference.get_x(), reference.get_y(),
                                            "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,40,"
                                            "#SubOpacity,1000,Filter,16773719,Back");
    call_spawn_effects_all_object69_effects(frames, kBackLayerName, x, y,
                                            "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,"
                                            "#SubOpacity,1000,Filter,16773719");
    each_instance(frames, kEffectsList, [](Sprite& eye) {
        if (!is_eye_projectile(eye)) return;
        eye.set_animation("His Eye");
        set_value(eye, kEffectsVariable3, 1);
        set_value(eye, kEffectsMoveSpeed, -1500);
        set_value(eye, kEffectsGravity, 1000);
        set_value(eye, kEffectsMoveDir, 0);
    });
}

// With the hands selected.
void release_eye_summon(Frames& frames) {
    const Store w = working(frames);
    // Called on each waving tick, it acts from 150 on. Its jump to 500 keeps the next tick out of
    // the waving stage, so the throw happens once.
    if (w.number(kBattleAnimAdd) < kRelease) return;
    const double centre = w.number(kBattleCenter);
    const double body = w.number(kBattleBodyY);
    each_selected(frames.list(kPartList), [&](Sprite& hand) {
        const double side = value(hand, kRigSide);
        set_goal(hand, centre + 500 * side, body);
        set_value(hand, kRigExtraAngle, 170 * side);
        set_value(hand, kRigEasingRate, 10);
        set_value(hand, kRigTurningRate, 10);
    });
    w.set(kBattleAnimAdd, kReleased);
    shake_camera(frames, 15);
    awaken_his_eye(frames);
}

void wave_eye_summon_hands(Frames& frames) {
    const Store w = working(frames);
    // After half a second the rates go from the opening 10 to 25; the release, which runs later in
    // the tick, puts them back to 10.
    if (w.number(kBattleAnimAdd) >= kQuickHands) {
        each_hand(frames, [](Sprite& hand) {
            set_value(hand, kRigEasingRate, 25);
            set_value(hand, kRigTurningRate, 25);
        });
    }
    // The head jitters by -5 to 5 degrees, drawn anew on each waving tick, until the release sets
    // it to 0.
    each_numbered_part(frames, kBattlePartHead,
                       [](Sprite& head) { set_value(head, kRigAngleOffsetL, random(11) - 5); });
    const double sine = w.number(kBattleAnimSine);
    const double body = w.number(kBattleBodyY);
    // The hands must stay selected around the release, which takes its hands from the current
    // selection.
    select_where(frames, kPartList, is_hand, [&] {
        each_selected(frames.list(kPartList), [&](Sprite& hand) {
            const double side = value(hand, kRigSide);
            // The side puts the two hands half a turn apart: at phase 45 the hand at side -1 is at
            // body + 208 and the one at side 1 at body + 112. Their angles swing 45 either way
            // round 225 and 135.
            set_value(hand, kRigGoalY, body + 160 + 48 * sin_degrees(2 * sine + 90 + 90 * side));
            set_value(hand, kRigExtraAngle, 45 * sin_degrees(2 * sine + 90 * side) + 180 - 45 * side);
        });
        release_eye_summon(frames);
    });
    // Equality works because the release has just written exactly 500; by the next tick the clock
    // has moved on. This cancels the jitter drawn above, which would otherwise stay on the head.
    if (w.number(kBattleAnimAdd) == kReleased) {
        each_numbered_part(frames, kBattlePartHead, [](Sprite& head) { set_value(head, kRigAngleOffsetL, 0); });
    }
}

}  // namespace starworm_eye_summon_cpp

void run_starworm_eye_summon(Frames& frames) {
    using namespace starworm_eye_summon_cpp;
    const Store w = working(frames);
    w.add(kBattleAnimSine, frame_delta * kPhaseRate);
    if (w.number(kBattleAnimAdd) == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) - kBodyRise);
        call_play_sound(frames, 116, 0.4, w.number(kBattleCenter), 1);
        start_eye_summon(frames);
    }
    w.add(kBattleAnimAdd, sixtieths());
    bob_body_root(frames, 20);
    each_numbered_part(frames, kBattlePartHead, [](Sprite& head) { set_value(head, kRigEasingRate, 4); });
    if (w.number(kBattleAnimAdd) < kReleased) {
        w.add(kBattleBodyY, frame_delta * kBodySink);
        wave_eye_summon_hands(frames);
    }
    if (w.number(kBattleAnimAdd) >= kEnd) end_animation(frames, 0);
}
