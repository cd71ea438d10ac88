// Debris that enemies throw and pods they drop. Debris spins along its arc
// (the effect motion carries it), hurts the player until the spinning
// wrench bats it back and breaks on solids; debris tied to its thrower has
// an anchor that follows it. A pod eases down to its target height and
// hatches an enemy.
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object167.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace thrown_debris_cpp {

using namespace level_objects;

constexpr double kFreeDebris = 0;
constexpr double kTiedDebris = 1;
constexpr double kLive = 0;
// The clock starts at a random 1 to 8 and ends above 15, so a batted piece lasts roughly 7 to 14
// sixtieths. The spread keeps pieces batted together from vanishing together.
constexpr double kBattedGone = 15;  // sixtieths a free batted debris lasts, from 1 to 8
constexpr double kAnchorLift = -880;
constexpr int kFirstBurningFrame = 94;
constexpr int kLastBurningFrame = 97;
constexpr double kBurnPuffSeconds = 0.2;
constexpr double kFrameSeconds = 0.1;
constexpr double kDebrisBoxSize = 64;
constexpr double kBreakShake = 3;
constexpr int kDebrisSound = 2;
constexpr double kPuffSpeed = 50;

constexpr double kPodEase = 5;           // of the distance to the target, per second
constexpr double kPodHatchAge = 80;      // sixtieths
constexpr double kPodEnemy = 6;          // the NPC "type" a pod hatches
constexpr double kShortRangeEnemy = 1;   // a pod's "variable3"
constexpr int kHatchSound = 20;

// A puff on layer 2 drifting at 50 pixels per second in a random direction.
void puff(Frames& frames, double x, double y, const char* animation) {
    Sprite& p = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    p.set_animation(animation);
    set_value(p, kEffectsMoveDir, random(360));
    set_value(p, kEffectsMoveSpeed, kPuffSpeed);
}

// fn(anchor) for every anchor of the debris.
template <typename Fn>
void each_anchor(Frames& frames, const Sprite& debris, Fn&& fn) {
    // Debris and anchor are linked by id alone, with no pointer kept, so the link is looked up
    // afresh at each use and simply finds nothing when the anchor is gone.
    const double id = value(debris, kEffectsVariable6);
    each_instance(frames, kChargeList, [&](Sprite& anchor) {
        if (value(anchor, kDebrisAnchorId) == id) fn(anchor);
    });
}
// Marks the anchors as released and does not destroy them.
void release_anchors(Frames& frames, const Sprite& debris) {
    each_anchor(frames, debris, [](Sprite& anchor) { set_value(anchor, kDebrisAnchorRelease, 1); });
}

// Does nothing for free debris. The anchor can start at 0, 0 because it is hidden and
// move_debris_anchor places it on live debris later in the same update.
void set_up_debris_anchor(Frames& frames, Sprite& debris) {
    if (value(debris, kEffectsVariable) != kTiedDebris) return;
    Sprite& anchor = spawn_at(frames, create_object_100, 0, 0, kLayerSprites);
    set_value(anchor, kDebrisAnchorLift, kAnchorLift);
    set_value(anchor, kDebrisAnchorMark, 1);
    anchor.set_visible(false);
    set_value(anchor, kDebrisAnchorId, value(debris, kEffectsVariable6));
    // With the second move_behind below, the stack from front to back is debris, anchor, flash.
    anchor.move_behind(debris);
    const Sprite& thrower = first_sprite(frames, kNpcList);
    Sprite& flash = spawn_at(frames, create_Effects, thrower.exact_x, thrower.exact_y - thrower.get_scaled_height() / 2,
                             kLayerSprites);
    set_value(flash, kEffectsType, kDeflectFlashEffect);
    // Carries the anchor's id, so the flash can be matched to the same debris.
    set_value(flash, kEffectsVariable2, value(anchor, kDebrisAnchorId));
    flash.move_behind(anchor);
}

// The path is reversed if the NPC named in variable3 still exists; the anchors are released either
// way. Without its thrower the debris keeps its course.
void turn_debris_on_thrower(Frames& frames, Sprite& debris) {
    const double thrower = value(debris, kEffectsVariable3);
    if (first_instance_where(frames, kNpcList, [&](const Sprite& n) { return value(n, kNpcId) == thrower; }) != nullptr) {
        set_value(debris, kEffectsGravity, -value(debris, kEffectsGravity));
        set_value(debris, kEffectsMoveDir, -value(debris, kEffectsMoveDir));
    }
    release_anchors(frames, debris);
}

// A nonzero variable2 marks the debris as batted, which takes it out of the live steps of
// update_thrown_debris: it gets no more hit boxes and cannot be batted again. The two branches
// exclude each other, as neither changes the variable they test.
void bat_debris(Frames& frames, Sprite& debris) {
    if (value(debris, kEffectsVariable) == kFreeDebris) {
        call_play_sound_all_effects_randoms(frames, kDebrisSound, 2, debris.exact_x, 0);
        set_value(debris, kEffectsGravity, -value(debris, kEffectsGravity));
        // Sends the piece back at twice its sideways value: 300 becomes -600.
        set_value(debris, kEffectsMoveDir, -2 * value(debris, kEffectsMoveDir));
        set_value(debris, kEffectsVariable2, random(8) + 1);
    }
    if (value(debris, kEffectsVariable) == kTiedDebris) {
        call_parry_all_effects_randoms(frames, debris.exact_x, debris.exact_y);
        // For tied debris this is a mark and not a clock, since the ageing step selects free
        // debris.
        set_value(debris, kEffectsVariable2, 1);
        turn_debris_on_thrower(frames, debris);
    }
    set_global(frames, kGlobalCounter, debris.exact_x);
    set_global(frames, kGlobalScratch3, debris.exact_y);
    puff(frames, debris.exact_x, debris.exact_y, "Smoke 1");
}

bool spinning_wrench_box(const FrameObject& randoms) {
    return value(randoms, kRandomsType) == kHitBoxType && value(randoms, kRandomsValue6) == kWrenchSpin;
}

void test_debris_batted(Frames& frames, Sprite& debris) {
    // Stops at the first matching box, so two overlapping wrench boxes still bat the debris once.
    if (first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
            return spinning_wrench_box(r) && debris.overlaps(r);
        }) != nullptr) {
        bat_debris(frames, debris);
    }
}

// Removes all expired pieces but leaves a single puff, at the first of them. The body reads the
// first selected piece, so it needs a selection that is not empty.
void expire_batted_debris(Frames& frames) {
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable2) > kBattedGone; }, [&] {
        ObjectList& debris = frames.list(kEffectsList);
        each_selected(debris, [](Sprite& d) { d.destroy(); });
        const Sprite& first = as_sprite(*debris.first_selected());
        puff(frames, first.exact_x, first.exact_y, "Smoke 1");
    });
}

void puff_burning_debris(Frames& frames, const Sprite& debris) {
    // Both offsets run from -8 to 8, which centres the puffs on the debris.
    const double y = debris.exact_y + 8 - random(17);
    const double x = debris.exact_x + 8 - random(17);
    Sprite& p = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    p.set_animation("Explosion 1");
    set_value(p, kEffectsMoveDir, -90);
    set_value(p, kEffectsMoveSpeed, kPuffSpeed);
    p.move_to_back();
}

// Keeps a two-frame loop that begins at the frame in variable5. With 94 stored, the frames go 94,
// 95, and the step to 96 is turned back to 94.
void loop_debris_frames(ObjectList& debris) {
    each_selected(debris, [](Sprite& d) {
        const double first = value(d, kEffectsVariable5);
        if (d.get_frame() > first + 1) d.force_frame(double_to_int(first));
    });
}

void move_debris_anchor(Frames& frames, const Sprite& debris) {
    each_anchor(frames, debris, [&](Sprite& anchor) { anchor.set_position(debris.exact_x, debris.exact_y); });
}

// Batted debris breaks here as well, because the caller tests for obstacles and not for live
// debris. The anchors are released so that none stays tied to a piece that is gone.
void break_debris(Frames& frames, Sprite& debris) {
    debris.destroy();
    set_value(camera(frames), kScrollShake, kBreakShake);
    // Gives a ratio between 1.4 and 1.699.
    const double ratio = (1400 + random(300)) / 1000.0;
    call_play_sound_all_effects_object272(frames, kDebrisSound, ratio, first_sprite(frames, kObject167List).exact_x, 2);
    release_anchors(frames, debris);
    puff(frames, debris.exact_x, debris.exact_y, "Smoke 2");
}

// Variable2 stays 0 until the debris is batted.
bool is_live(const Sprite& s) { return value(s, kEffectsVariable2) == kLive; }

}  // namespace thrown_debris_cpp

void update_thrown_debris(Frames& frames) {
    using namespace thrown_debris_cpp;
    ObjectList& debris = frames.list(kEffectsList);
    // The set mark makes this run once per piece. The spin is 500 to 1500 and takes the sign of
    // the sideways motion, so debris turns the way it flies.
    narrow_each_counted(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsSet) == 0.0; },
                        [&](Sprite& d) {
                            set_value(d, kEffectsSet, 1);
                            set_value(d, kEffectsAngle, sign_of(value(d, kEffectsMoveDir)) * (500 + random(1001)));
                            set_up_debris_anchor(frames, d);
                        });
    // The overlap with any instance in the list is a first filter; test_debris_batted then looks
    // for a spinning wrench box among them.
    narrow_each_counted(frames, kEffectsList,
                        [&](const Sprite& s) { return is_live(s) && overlaps_any_instance(frames, kRandomsList, s); },
                        [&](Sprite& d) { test_debris_batted(frames, d); });
    // Ageing comes after the batting test, so a piece batted in this tick already counts its first
    // step.
    narrow(frames, kEffectsList,
           [](const Sprite& s) { return value(s, kEffectsVariable) == kFreeDebris && value(s, kEffectsVariable2) > 0.0; },
           [&] {
               each_selected(debris, [](Sprite& d) { add_value(d, kEffectsVariable2, sixtieths()); });
               expire_batted_debris(frames);
           });
    narrow(frames, kEffectsList,
           [](const Sprite& s) { return in_range(s.get_frame(), kFirstBurningFrame, kLastBurningFrame); }, [&] {
               // One timer serves all burning debris, so the pieces puff together, five times a
               // second.
               if (every(frames, LevelTimer::kDebrisPuffs, kBurnPuffSeconds)) {
                   each_selected_counted(frames, debris, [&](Sprite& d) { puff_burning_debris(frames, d); });
               }
           });
    if (every(frames, LevelTimer::kDebrisFrames, kFrameSeconds)) {
        // Steps first and wraps second; loop_debris_frames relies on seeing the frame that has
        // gone past the end.
        each_selected(debris, [](Sprite& d) { d.force_frame(d.get_frame() + 1); });
        loop_debris_frames(debris);
    }
    // Live is tested again here, so debris batted earlier in this tick no longer gets a box that
    // hurts the player. The anchor is moved in the same step and therefore stops following once
    // its debris is batted.
    narrow_each_counted(frames, kEffectsList, is_live, [&](Sprite& d) {
        Sprite& box = new_hit_box(frames, kLayerSprites, d.exact_x, d.exact_y, kDebrisBoxSize);
        // The box takes its second value from the debris's variable4, so that can differ from
        // piece to piece.
        set_value(box, kRandomsValue2, value(d, kEffectsVariable4));
        set_value(box, kRandomsValue3, kHitPlayer);
        move_debris_anchor(frames, d);
    });
    // Comes last, so debris that is still live gets its hit box even on the tick in which it
    // breaks.
    narrow_each_counted(frames, kEffectsList, [&](const Sprite& s) { return overlaps_obstacle(frames, s); },
                        [&](Sprite& d) { break_debris(frames, d); });
}

void update_drop_pod(Frames& frames, Sprite& pod) {
    using namespace thrown_debris_cpp;
    add_value(pod, kEffectsVariable2, sixtieths());
    // Covers a share of the remaining distance, so the pod slows as it nears the height in its
    // variable. At 60 ticks a second and 100 pixels away it moves 100 / 60 * 5, about 8.3 pixels.
    // A tick longer than 0.2 seconds would carry it past the target.
    pod.set_y(pod.exact_y + (value(pod, kEffectsVariable) - pod.exact_y) * frame_delta * kPodEase);
    // Hatching depends on age alone, about 1.33 seconds, and not on having reached the target
    // height.
    if (value(pod, kEffectsVariable2) < kPodHatchAge) return;
    Sprite& enemy = spawn_at(frames, create_NPC, pod.exact_x, pod.exact_y, layer_index_of(pod));
    set_value(enemy, kNpcType, kPodEnemy);
    const std::string at = number_to_string(enemy.exact_x) + "," + number_to_string(enemy.exact_y);
    set_string(enemy, kNpcStrData, at + ",200,200,1");
    // hatch_drop_pod
    if (value(pod, kEffectsVariable3) == kShortRangeEnemy) set_string(enemy, kNpcStrData, at + ",50,50,0");
    Sprite& ring = spawn_at(frames, create_Randoms, pod.exact_x, pod.exact_y, layer_index_of(pod));
    set_value(ring, kRandomsType, kEmitterType);
    set_value(ring, kRandomsGrey, 1);
    set_value(ring, kRandomsValue2, kExplosionRingEmitter);
    call_play_sound_all_effects(frames, kHatchSound, 1.8, pod.exact_x, 0);
    // Kept to the end, since the enemy, the ring and the sound all take their place from the pod.
    pod.destroy();
}
