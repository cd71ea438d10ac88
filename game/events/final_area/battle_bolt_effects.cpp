// The final battle's effect groups: the Saturn emitter that rides under the
// boss's left hand and throws off sparks, the falling bolts it releases
// (which burst at the floor unless the wrench strikes them back), and the
// eye projectiles of the eye summon, which ride under the head, fly,
// bounce and burst.
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace battle_bolt_effects_cpp {

using battle_rig::is_eye_projectile;

// The kBattleAnim value that these effects react to in two ways: while kBattleAnimVar2 is 0 it
// pins the "His Bolt" effects to the emitter's place, and it makes the eyes burst whatever their
// timers say.
constexpr double kHangingHand = 6;

// Emitters grow at this many pixels a second, eyes at this many, each to
// twice its image's width.
constexpr double kEmitterGrowth = 200;
constexpr double kEyeGrowth = 50;
constexpr double kSparkSeconds = 0.3;
constexpr double kPuffSeconds = 0.1;
// An emitter eases toward this far left of its part and sits this far
// below it; a new one (and a new eye) starts at that x at once.
constexpr double kBesidePart = 30;
constexpr double kEmitterBelowPart = 64;
constexpr double kEmitterEasing = 10;
constexpr double kEyeBelowHead = 128;

// A bolt puffs whenever its trail timer is at 0 or more, then waits 4.
constexpr double kBoltTrailStep = 4;
constexpr int kBoltBurstSound = 85;
// A struck bolt flies off toward a point this far above the player, within
// 45 degrees of straight away, this much faster.
constexpr double kParryAimAbove = 48;
constexpr double kParrySpeedFactor = 4;
constexpr double kParriedLife = 2;

// Eyes: their spin, the walls either side of the centre, the floor's
// margin and the bounces' pulls, the burst timer, the player's reach.
constexpr double kEyeSpin = 400;
constexpr double kEyeWall = 738;
constexpr double kEyeWallTurn = 400;
constexpr double kEyeFloorMargin = 32;
constexpr double kEyeBounce = -900;
constexpr double kEyeHardBounce = -650;
constexpr int kEyeBounceSound = 116;
constexpr double kEyeBurstAt = 500;
// Written straight into an eye's timer to end it early. It has to stay at or above kEyeBurstAt,
// because the last step of update_eye_projectiles picks the eyes to burst by that threshold.
constexpr double kEyeBurstNow = 1000;
constexpr double kEyeReach = 48;
constexpr double kEyeContactDamage = 7;
constexpr double kEyeSparkRadius = 40;
// A struck eye's own burst box.
constexpr double kStruckBoxSize = 140;
constexpr double kStruckDamage = 10;
constexpr double kStruckDamageWithPolro = 15;
constexpr double kStruckInvincibility = 6;

bool is_emitter(const FrameObject& e) { return value(e, kEffectsType) == kSaturnEmitterEffect; }
bool is_bolt(const FrameObject& e) { return value(e, kEffectsType) == kFallingBoltEffect; }

// Below twice its image's width, and free to grow.
bool still_growing(const Sprite& e) {
    // The comparison is strict, so a width equal to twice the image's counts as grown. A nonzero
    // kEffectsResize keeps an effect out whatever its width.
    return e.get_scaled_width() < 2 * e.get_image_width() && value(e, kEffectsResize) == 0;
}
// Works on whatever kEffectsList has selected, so the caller narrows the list first. With a 64
// pixel image at width 127, a rate of 200 and a frame of 1/60 second, the width goes to about
// 130.3 and the cap brings it back to 128.
void grow_selected(Frames& frames, double rate) {
    each_selected(frames.list(kEffectsList),
                  [rate](Sprite& e) { set_width(e, e.get_scaled_width() + rate * frame_delta); });
    cap_effect_width_at_double(frames);
}
// Its height follows its width, in the image's proportion.
void keep_proportion(Sprite& e) {
    // A 64 by 32 image stretched to width 96 has a ratio of 1.5 and so gets height 48. The height
    // comes from the image's own size and not from the last height, so this has to run after the
    // width has changed.
    set_height(e, e.get_image_height() * event_div(e.get_scaled_width(), e.get_image_width()));
}

// The first selected entry is dereferenced without a test, so at least one effect must be
// selected. The callers meet this by running inside the body of a select or narrow step.
Sprite& first_selected_effect(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kEffectsList).first_selected());
}

// ---------------------------------------------------------------------------
// The emitters.

// The draws: the angle, then y, then x.
void spark_emitter(Frames& frames) {
    const Sprite& emitter = first_selected_effect(frames);
    const std::string spark = "Animation,His Bolt,Width*,0.75,Height*,0.75,Angle," + int_to_string(random(360));
    // The offsets are drawn in statements of their own because C++ leaves the order of evaluating
    // call arguments open, and the order decides which random number goes where. They spread the
    // spark from 16 left to 16 right and from 8 above to 7 below the emitter.
    const int dy = random(16);
    const int dx = random(33);
    call_spawn_effects_all_effects(frames, kBackLayerName, emitter.get_x() - 16 + dx, emitter.get_y() - 8 + dy, spark);
}

bool is_shown_left_main_hand(const Sprite& part) {
    return value(part, kRigPartClass) == kRigClassHand && is_battle_part(part, kBattlePartLeftHand) && shown(part);
}

// Starts a step's Effects from their whole list.
template <typename Keep, typename Act>
bool select_effects(Frames& frames, Keep&& keep, Act&& act) {
    // Going back to the whole list means a step does not inherit the filter of the step before it.
    // A plain narrow would keep just what the current selection still holds.
    return select_where(frames, kEffectsList, keep, act);
}

// On the selected emitters.
void update_saturn_emitter(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    narrow(frames, kEffectsList, still_growing, [&] { grow_selected(frames, kEmitterGrowth); });
    // Follows the growth so that the height matches the width of this same tick.
    each_selected(effects, keep_proportion);
    narrow(frames, kEffectsList, value_equals(kEffectsResize, 0), [&] {
        if (every(frames, LevelTimer::kSaturnEmitterSparks, kSparkSeconds)) spark_emitter(frames);
    });
    // With no such hand shown, the easing and the snap below are both skipped, while the animation
    // start further down still runs.
    select_where(frames, kPartList, is_shown_left_main_hand, [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected_pair(effects, parts, [](Sprite& emitter, Sprite& part) {
            const double x = emitter.exact_x;
            // The x closes a share of the gap each tick while the y is taken over at once. With
            // the emitter at 400, the hand at 330 and a frame of 1/60 second, the goal is 300 and
            // the emitter moves a sixth of the way, to about 383.3. Starting from exact_x keeps
            // the fractions, which whole pixels would lose on small steps.
            emitter.set_position(x + (part.get_x() - kBesidePart - x) * kEmitterEasing * frame_delta,
                                 part.get_y() + kEmitterBelowPart);
        });
        // Replaces the eased x for emitters whose kEffectsVariable is still 0. It has to come
        // before the next step, which sets that flag to 1 and so ends their time as new ones.
        snap_new_effects_to_part(frames);
    });
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable, 0), [](Sprite& emitter) {
        set_value(emitter, kEffectsVariable, 1);
        restart_animation(emitter, "His Saturn");
    });
}

// ---------------------------------------------------------------------------
// The falling bolts.

// The bolt turns back toward the point above the player, within 45 degrees
// either side, faster, once.
void parry_falling_bolt(Frames& frames, Sprite& bolt) {
    const Sprite& player = player_controller(frames);
    // The angle runs from the bolt to the point above the player, with each coordinate cut to a
    // whole number before the subtraction.
    const double a = degrees_atan2(double_to_int(player.exact_y - kParryAimAbove) - double_to_int(bolt.exact_y),
                                   double_to_int(player.exact_x) - double_to_int(bolt.exact_x));
    // Marks the bolt as struck. update_falling_bolt stops before its wrench test once this is
    // nonzero; without the mark, a wrench box that overlaps for several ticks would multiply the
    // speed by four each time.
    set_value(bolt, kEffectsVariable4, 1);
    // Taking 225 off and adding 0 to 89 gives the opposite direction, give or take 45 degrees. For
    // a = 90 the result lies between -135 and -46, around -90.
    set_value(bolt, kEffectsMoveDir, a - 225 + random(90));
    set_value(bolt, kEffectsMoveSpeed, value(bolt, kEffectsMoveSpeed) * kParrySpeedFactor);
    set_value(bolt, kEffectsLife, kParriedLife);
    call_parry_all_effects_randoms(frames, bolt.get_x(), bolt.get_y());
}

void burst_bolt_at_floor(Frames& frames, Sprite& bolt, double floor) {
    // The bolt may already have passed the floor, so it is put back on it before its position is
    // read for the sound and the effects.
    bolt.set_y(floor);
    bolt.destroy();
    const int x = bolt.get_x();
    const int y = bolt.get_y();
    call_play_sound_all_effects(frames, kBoltBurstSound, 1, x, 0);
    call_spawn_effects_all_effects(frames, kBackLayerName, x, y,
                                   "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,#SubOpacity,2000,"
                                   "Filter,16773719");
    call_spawn_effects_all_effects(frames, kBackLayerName, x, y, "AnimFrame,12,#SubOpacity,1000");
    call_spawn_randoms_all_effects(frames, kBackLayerName, x, y,
                                   "#Value2,1,#Value3,-90,#Value4,200,#Value5,256,#Value8,200,#Value9,-90,"
                                   "#Value11,0.35,#Grey,1");
}

// Expects the caller to have advanced the trail timer for this tick. A struck bolt still leaves
// puffs and still bursts at the floor, because the struck flag is looked at after both.
void update_falling_bolt(Frames& frames, Sprite& bolt) {
    if (value(bolt, kEffectsVariable) >= 0) {
        // Subtracting instead of resetting keeps the part of the timer above 0. If the timer gains
        // 1 a tick, a puff at 0.5 leaves -3.5, and the next one comes four ticks later at 0.5
        // again.
        add_value(bolt, kEffectsVariable, -kBoltTrailStep);
        const int dy = random(16);
        const int dx = random(16);
        call_spawn_effects_all_effects(frames, kBackLayerName, bolt.get_x() - 8 + dx, bolt.get_y() - 8 + dy,
                                       "AnimFrame,75,Width,64,Height,64,#Resize,-200");
    }
    const double floor = working(frames).number(kBattleFloor);
    if (bolt.get_y() >= floor) burst_bolt_at_floor(frames, bolt, floor);
    if (value(bolt, kEffectsVariable4) != 0) return;
    // One touching wrench box is enough, so the search stops mattering after the first match and
    // the bolt is struck once however many boxes overlap it.
    const bool struck = first_instance_where(frames, kRandomsList, [&](const Sprite& box) {
                            return bolt.overlaps(box) && is_wrench_hit_box(box);
                        }) != nullptr;
    if (struck) parry_falling_bolt(frames, bolt);
}

// ---------------------------------------------------------------------------
// The eye projectiles, each step from all of them.

void rebound_eye_projectiles(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    // Replaces the kEyeBounce that the landing step has just written, so it must run after it.
    // Above difficulty 0 the upward pull is thus -650 and not -900.
    if (global(frames, kGlobalDifficulty) > 0) {
        each_selected(effects, [](Sprite& eye) { set_value(eye, kEffectsGravity, kEyeHardBounce); });
    }
    // kEffectsVariable3 is 0 while an eye rides, 1 once launched and 2 after its first bounce.
    // Moving it to 2 here means the random side, -500 or 500, is drawn on the first bounce alone;
    // later bounces keep the direction they have.
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable3, 1), [](Sprite& eye) {
        set_value(eye, kEffectsVariable3, 2);
        set_value(eye, kEffectsMoveDir, random(2) * 1000 - 500);
    });
}

// On the launched eyes.
void bounce_eye_projectiles(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kBattleCenter);
    const double floor = w.number(kBattleFloor);
    ObjectList& effects = frames.list(kEffectsList);
    each_selected(effects, [&](Sprite& eye) {
        // For a centre of 1000 the left wall is at 262. An eye beyond it is put back on the wall
        // and sent right with a positive kEffectsMoveDir; the next step mirrors this at 1738.
        if (eye.get_x() >= centre - kEyeWall) return;
        set_value(eye, kEffectsMoveDir, kEyeWallTurn);
        eye.set_x(centre - kEyeWall);
    });
    each_selected(effects, [&](Sprite& eye) {
        if (eye.get_x() <= centre + kEyeWall) return;
        set_value(eye, kEffectsMoveDir, -kEyeWallTurn);
        eye.set_x(centre + kEyeWall);
    });
    const auto landing = [&](const Sprite& eye) {
        // Asking for a positive gravity keeps an eye that has just bounced from landing again
        // while it is still near the floor, since the bounce makes the value negative.
        return eye.get_y() >= floor - kEyeFloorMargin && value(eye, kEffectsGravity) > 0;
    };
    narrow(frames, kEffectsList, landing, [&] {
        each_selected(effects, [&](Sprite& eye) {
            eye.set_y(floor - kEyeFloorMargin);
            set_value(eye, kEffectsGravity, kEyeBounce);
            // Halving the width puts the eye below its size limit again, so the growth step in
            // update_eye_projectiles can enlarge it afresh. The height is corrected there too, by
            // keep_proportion.
            set_width(eye, eye.get_scaled_width() * 0.5);
        });
        // Several eyes may land in one tick, but the sound and the effects are made once, at the
        // first of them. Its y is read after the set_y above, so the flash sits at the margin
        // while the puff is placed on the floor itself.
        const Sprite& first = first_selected_effect(frames);
        const int x = first.get_x();
        const int y = first.get_y();
        call_play_sound_all_effects(frames, kEyeBounceSound, 4, x, -7);
        call_spawn_effects_all_effects(frames, kBackLayerName, x, y,
                                       "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,"
                                       "#SubOpacity,2200,Filter,16773719");
        call_spawn_effects_all_effects(frames, kBackLayerName, x, floor,
                                       "Animation,Blue Puff,#MoveDir,-90,#MoveSpeed,60");
        // Called inside the narrowed body, so it changes the landing eyes and leaves those in the
        // air alone.
        rebound_eye_projectiles(frames);
    });
}

// On the riding eyes, at the first one.
void emit_eye_sparks(Frames& frames) {
    const Sprite& eye = first_selected_effect(frames);
    const int x = eye.get_x();
    const int y = eye.get_y();
    if (every(frames, LevelTimer::kRidingEyeSparks, kSparkSeconds)) {
        // The angle is stored once so that the cosine and the sine below use the same draw. At 90
        // the spark appears 40 pixels below the eye's centre; the spark's own rotation is a
        // separate draw.
        set_global(frames, kGlobalScratch11, random(360));
        const double a = global(frames, kGlobalScratch11);
        call_spawn_effects_all_effects(frames, kBackLayerName, x + cos_degrees(a) * kEyeSparkRadius,
                                       y + sin_degrees(a) * kEyeSparkRadius,
                                       "Animation,His Bolt,Width*,1,Filter,16696846,Height*,1,Angle," +
                                           int_to_string(random(360)));
    }
    if (every(frames, LevelTimer::kRidingEyePuffs, kPuffSeconds)) {
        call_spawn_effects_all_effects(frames, kBackLayerName, x, y,
                                       "AnimFrame,76,Width,128,Height,128,#Resize,-600,#MoveSpeed,800,#MoveDir," +
                                           int_to_string(random(360)));
    }
}

// On the launched eyes: a puff of the first one's size.
void emit_eye_trail(Frames& frames) {
    if (!every(frames, LevelTimer::kLaunchedEyeTrail, kPuffSeconds)) return;
    const Sprite& eye = first_selected_effect(frames);
    call_spawn_effects_all_effects(frames, kBackLayerName, eye.get_x(), eye.get_y(),
                                   "AnimFrame,76,Width,96,Height,96,#Resize,-400,Width," +
                                       number_to_string(eye.get_scaled_width()) + ",Height," +
                                       number_to_string(eye.get_scaled_height()));
}

// A damaging shock burst of the player's touches the eye: it bursts, with a
// large box of its own.
void burst_struck_eye(Frames& frames, Sprite& eye) {
    // The caller does not ask whether the eye has been launched, so a riding eye can be burst this
    // way as well. Writing the timer leaves the bursting itself to the last step of the update.
    set_value(eye, kEffectsVariable6, kEyeBurstNow);
    Sprite& box = level_objects::new_hit_box(frames, kLayerCollisions, eye.get_x(), eye.get_y(), kStruckBoxSize);
    set_value(box, kRandomsValue2, polro_choice(frames) == 1 ? kStruckDamageWithPolro : kStruckDamage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, kStruckInvincibility);
    set_value(box, kRandomsDamageType, kDamageTypeShock);
}

// The box needs all three: the hit box type, damage above 0 and the shock type. Whom the box is
// meant to hit, held in kRandomsValue3, is not looked at.
bool is_shock_box(const FrameObject& box) {
    return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue2) > 0 &&
           value(box, kRandomsDamageType) == kDamageTypeShock;
}

// Makes a single burst at the first selected eye, then removes the whole selection, so eyes that
// run out in the same tick share one burst.
void burst_eye_projectiles(Frames& frames) {
    const Sprite& first = first_selected_effect(frames);
    const int x = first.get_x();
    const int y = first.get_y();
    call_spawn_randoms_all_effects(frames, kBackLayerName, x, y, "#Value2,15,!String,Blue Puff,#Value8,800,#Value9,1600,#Value1,8");
    call_spawn_effects_all_effects(frames, kBackLayerName, x, y, "AnimFrame,12,#Life,1,#Death,6");
    each_selected(frames.list(kEffectsList), [](Sprite& eye) { eye.destroy(); });
}

void update_eye_projectiles(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    const auto launched = [](const Sprite& e) { return is_eye_projectile(e) && value(e, kEffectsVariable3) > 0; };
    const auto riding = [](const Sprite& e) { return is_eye_projectile(e) && value(e, kEffectsVariable3) == 0; };
    select_effects(frames, launched, [&] {
        each_selected(effects, [](Sprite& eye) {
            set_value(eye, kEffectsAngle, kEyeSpin * sign_of(value(eye, kEffectsMoveDir)));
            // Runs for launched eyes alone, so an eye riding under the head does not use up its
            // time.
            add_value(eye, kEffectsVariable6, sixtieths());
        });
        bounce_eye_projectiles(frames);
    });
    select_effects(frames, [](const Sprite& e) { return is_eye_projectile(e) && still_growing(e); },
                   [&] { grow_selected(frames, kEyeGrowth); });
    select_effects(frames, is_eye_projectile, [&] { each_selected(effects, keep_proportion); });
    select_effects(frames, riding, [&] { emit_eye_sparks(frames); });
    select_effects(frames, [](const Sprite& e) { return is_eye_projectile(e) && value(e, kEffectsVariable3) != 0; },
                   [&] { emit_eye_trail(frames); });
    // Riding eyes are placed right under the head, then the snap shifts those with
    // kEffectsVariable 0 to 30 pixels left of it. The snap needs both selections, the eyes and the
    // head, and must precede the step that sets the flag to 1.
    select_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHead), [&] {
        select_effects(frames, riding, [&] {
            each_selected_pair(effects, frames.list(kPartList), [](Sprite& eye, Sprite& head) {
                eye.set_position(head.get_x(), head.get_y() + kEyeBelowHead);
            });
            snap_new_effects_to_part(frames);
        });
    });
    select_effects(frames, [](const Sprite& e) { return is_eye_projectile(e) && value(e, kEffectsVariable) == 0; }, [&] {
        each_selected(effects, [](Sprite& eye) {
            set_value(eye, kEffectsVariable, 1);
            restart_animation(eye, "His Eye 2");
        });
    });
    const double reach_x = player_x(frames);
    const double reach_y = player_centre_y(frames);
    // Riding and launched eyes both count, and the result is a single yes or no, so two eyes
    // within 48 pixels of the player's centre still cause one hit_player call in a tick.
    const bool near = first_instance_where(frames, kEffectsList, [&](const Sprite& e) {
                          return is_eye_projectile(e) && point_distance(e.get_x(), e.get_y(), reach_x, reach_y) <= kEyeReach;
                      }) != nullptr;
    if (near) hit_player(frames, kEyeContactDamage);
    each_instance(frames, kEffectsList, [&](Sprite& eye) {
        if (!is_eye_projectile(eye)) return;
        const bool struck = first_instance_where(frames, kRandomsList, [&](const Sprite& box) {
                                return eye.overlaps(box) && is_shock_box(box);
                            }) != nullptr;
        if (struck) burst_struck_eye(frames, eye);
    });
    if (working(frames).number(kBattleAnim) == kHangingHand) {
        each_instance(frames, kEffectsList, [](Sprite& eye) {
            if (is_eye_projectile(eye)) set_value(eye, kEffectsVariable6, kEyeBurstNow);
        });
    }
    // Comes last so that eyes marked by a shock box or by the hanging animation burst in the same
    // tick as those whose timers ran out.
    select_effects(frames, [](const Sprite& e) { return is_eye_projectile(e) && value(e, kEffectsVariable6) >= kEyeBurstAt; },
                   [&] { burst_eye_projectiles(frames); });
}

}  // namespace battle_bolt_effects_cpp

// Trims the widths of the current selection and leaves the heights alone; callers follow it with
// keep_proportion.
void cap_effect_width_at_double(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& e) {
        if (e.get_scaled_width() > 2 * e.get_image_width()) set_width(e, 2 * e.get_image_width());
    });
}

// Both kEffectsList and kPartList must already be narrowed to the effects and the part that belong
// together. The x alone is changed, so the caller sets the y.
void snap_new_effects_to_part(Frames& frames) {
    using namespace battle_bolt_effects_cpp;
    narrow(frames, kEffectsList, value_equals(kEffectsVariable, 0), [&] {
        each_selected_pair(frames.list(kEffectsList), frames.list(kPartList),
                           [](Sprite& e, Sprite& part) { e.set_x(part.get_x() - kBesidePart); });
    });
}

void update_battle_bolt_effects(Frames& frames) {
    using namespace battle_bolt_effects_cpp;
    select_effects(frames, is_emitter, [&] {
        const Sprite& first = first_selected_effect(frames);
        // Keeps the first emitter's place, from before it moves this tick, for the step that pins
        // the "His Bolt" effects below.
        set_global(frames, kGlobalCounter, first.get_x());
        set_global(frames, kGlobalScratch3, first.get_y());
        update_saturn_emitter(frames);
    });
    each_instance(frames, kEffectsList, [&](Sprite& bolt) {
        if (!is_bolt(bolt)) return;
        add_value(bolt, kEffectsVariable, sixtieths());
        update_falling_bolt(frames, bolt);
    });
    const Store w = working(frames);
    if (w.number(kBattleAnim) == kHangingHand && w.number(kBattleAnimVar2) == 0) {
        const double x = global(frames, kGlobalCounter);
        const double y = global(frames, kGlobalScratch3);
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            // The test is on the animation and not on the effect type, so sparks thrown off with
            // the same animation are moved along with the bolts.
            if (e.is_animation("His Bolt")) e.set_position(x, y);
        });
    }
    // Stays after the pinning step because it overwrites the same two globals with the first eye's
    // place.
    select_effects(frames, is_eye_projectile, [&] {
        const Sprite& first = first_selected_effect(frames);
        set_global(frames, kGlobalCounter, first.get_x());
        set_global(frames, kGlobalScratch3, first.get_y());
        update_eye_projectiles(frames);
    });
}
