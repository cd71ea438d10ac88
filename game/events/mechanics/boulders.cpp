// Boulders: rocks that block the way until the player bashes them. Resting
// boulders glint; plain shots glance off the hard ones, charged shots break
// the soft ones, bombs and piercing shots the hard ones, and the blast of a
// bashed boulder breaks the ones it touches, so rows burst in a chain. A
// bashed boulder drops quads, is listed in its room's record so that it
// stays gone, and flies off away from the player, spinning and fading.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/mechanics/children.h"
#include "game/events/vocabulary/overlap_marks.h"

namespace boulders_cpp {

// A resting boulder is shown at twice its image size, and tested at this
// size against what hits it.
constexpr float kHitSize = 48;
// The glint counter runs in sixtieths of a second. The tint is white below 21, orange from 21 up
// to 24 and yellow from 24 on; at 27 or more the counter drops by 47. A counter at 27 goes back to
// -20, so the boulder then stays white for about 41 counts.
constexpr double kGlintFrom = 21;
constexpr double kGlintBright = 24;
constexpr double kGlintEnd = 27;
constexpr double kGlintPeriod = 47;
constexpr Color kGlintOrange{255, 173, 91, 255};
constexpr Color kGlintYellow{255, 255, 0, 255};

constexpr double kTurnedBackG = 847;
constexpr double kTurnedBackLife = 5;

constexpr double kBashedMark = -16;  // global value 0 once a resting test bashes one
constexpr int kBashQuads = 3;
constexpr double kAboveThePlayer = 48;  // a bashed boulder flies away from this far above the player
constexpr double kGravity = 2000;       // pixels per second per second
constexpr double kSpin = 600;           // degrees per second
// The alpha formula in fly_bashed_boulder reaches zero at this same speed, so the two have to
// change together or boulders will vanish while still visible.
constexpr double kGone = 2000;          // the fall speed at which it is gone

constexpr double kRumbleChannel = 45;
constexpr double kCrumbleChannel = 46;
constexpr double kRumbleShake = 10;
constexpr double kRumbleShakeVelocity = 20;

// The orbit step of update_boulders raises the growing flag on rocks that orbit, which keeps them
// out of the chain test and the resting tests for as long as it stays raised.
bool resting_solid(const Sprite& b) {
    return value(b, kObject162Setup) == kBoulderResting && value(b, kObject162BoulderGrowing) == 0;
}
// Hard means exactly 1 here, while the soft step of update_resting_boulders asks for exactly 0.
bool hard(const Sprite& b) { return value(b, kObject162BoulderStopsBombs) == 1; }

// Undoes the shrinking to kHitSize. It works from the image's own size and not from the current
// one, so calling it again does not enlarge the boulder further.
void show_full_size(Sprite& boulder) {
    boulder.set_width(2.0f * static_cast<float>(boulder.get_image_width()));
    boulder.set_height(2.0f * static_cast<float>(boulder.get_image_height()));
}

// Needs at least one selected boulder, because the first one's x gives the sound its place.
void glance_sound(Frames& frames) {
    call_play_sound_all_object142_object162(frames, 20, 1.8, mechanics_list(frames).first_selected()->x, -2);
}

// Every step of the group starts from the boulders handed over and the
// projectiles and hit boxes whole.
template <typename Fn>
void from_handed_over(Frames& frames, Fn&& fn) {
    // The scopes last until fn returns, so a step may narrow the three lists as it likes without
    // taking candidates away from the next step.
    SelectionScope boulders(frames.selection_stack, mechanics_list(frames));
    SelectionScope shots(frames.selection_stack, frames.list(kObject142List));
    SelectionScope boxes(frames.selection_stack, frames.list(kRandomsList));
    fn();
}

// Value 6 tells the attacks apart: the bomb step asks for kBombAttack, the chain test for
// kBoulderBlast, which record_bashed_boulder writes into the box it spawns.
bool is_blast_of(const FrameObject& r, double attack) {
    return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue6) == attack;
}

// ---------------------------------------------------------------------------
// Shots that meet a boulder.

void deflect_hitbox_shots(Frames& frames, Sprite& box) {
    // An aimed shot and its hit box are separate objects that share an id, so the box is used to
    // find the shot that has to turn.
    const double id = value(box, kRandomsId);
    if (value(box, kRandomsValue6) != kAimedShot) {
        return;
    }
    const auto turned_back = [id](const Sprite& s) {
        return value(s, kObject142Id) == id && value(s, kObject142Type) == kAimedShot && value(s, kObject142Life) > 0;
    };
    narrow(frames, kObject142List, turned_back, [&] {
        each_selected(frames.list(kObject142List), [](Sprite& shot) {
            set_value(shot, kObject142Life, 0);
            set_value(shot, kObject142Speed, kTurnedBackG);
            // Turns the shot by 135 degrees plus a random part of up to 90, which is a half turn
            // give or take 45. With 45 drawn, a shot at angle 0 ends at -180, straight back.
            shot.set_angle(static_cast<float>(shot.get_angle() - 135 - random(90)));
            set_value(shot, kObject142Life, kTurnedBackLife);
            set_value(shot, kObject142Type, kAimedShot);
            set_value(shot, kObject142NoHitbox, 1);
        });
        set_value(box, kRandomsValue1, 1);
        glance_sound(frames);
    });
}

// Aimed shots are found through their hit boxes and sent back, with a sound for each box that has
// one. Usurper shots are ended instead, with one sound for the whole group.
void deflect_shots_off_boulder(Frames& frames) {
    each_instance(frames, kRandomsList, [&](Sprite& box) { deflect_hitbox_shots(frames, box); });
    narrow(frames, kObject142List, value_equals(kObject142Type, kUsurperShot), [&] {
        each_selected(frames.list(kObject142List), [](Sprite& shot) {
            set_value(shot, kObject142Life, 0);
            set_value(shot, kObject142NoHitbox, 1);
        });
        glance_sound(frames);
    });
}

// Width is set from the image width, so the 4 used for the piercing test and the 2 that follows it
// do not multiply. Height stays as it is.
void set_shot_widths(Frames& frames, float times) {
    narrow_each(frames, kObject142List, value_equals(kObject142Type, kPiercingShot), [times](Sprite& shot) {
        shot.set_width(times * static_cast<float>(shot.get_image_width()));
    });
}

// This only marks the boulders. The actual bashing is done by bash_boulder, which update_boulders
// runs on everything in this state later in the same tick.
void bash_selected(Frames& frames) {
    each_selected(mechanics_list(frames), [](Sprite& b) { set_value(b, kObject162Setup, kBoulderBashed); });
    set_global(frames, kGlobalCounter, kBashedMark);
}

// The resting tests: each counts a hit only when it begins.
void update_resting_boulders(Frames& frames) {
    ObjectList& boulders = mechanics_list(frames);
    ObjectList& shots = frames.list(kObject142List);
    from_handed_over(frames, [&] {
        // Rocks that orbit get their own handling first, and the call is skipped when none were
        // handed over.
        keep_value(boulders, kObject162BoulderOrbits, 1);
        if (boulders.selected_count() > 0) touch_orbiting_rocks(frames);
    });
    from_handed_over(frames, [&] {
        if (edge_overlap(frames, kObject162List, kObject142List, OverlapMark::kBoulderShot)) {
            deflect_shots_off_boulder(frames);
        }
    });
    from_handed_over(frames, [&] {
        keep_if<Sprite>(boulders, hard);
        // The overlap is tested with all kinds of shots and the charged ones are picked out
        // afterwards. The soft step below filters first, so its mark concerns charged shots alone.
        if (!edge_overlap(frames, kObject162List, kObject142List, OverlapMark::kHardBoulderGlance)) return;
        if (keep_value(shots, kObject142Type, kChargedShot) == 0) return;
        each_selected(shots, [](Sprite& shot) { set_value(shot, kObject142Life, 0); });
        glance_sound(frames);
    });
    from_handed_over(frames, [&] {
        keep_value(boulders, kObject162BoulderStopsBombs, 0);
        keep_value(shots, kObject142Type, kChargedShot);
        // The charged shot keeps its life here, unlike on a hard boulder, where the step above
        // ends it.
        if (edge_overlap(frames, kObject162List, kObject142List, OverlapMark::kSoftBoulderCharged)) {
            bash_selected(frames);
        }
    });
    // Piercing shots are widened just for the next step. The matching call with 2 must follow it,
    // or they would stay at four times their image width.
    set_shot_widths(frames, 4);
    from_handed_over(frames, [&] {
        keep_if<Sprite>(boulders, hard);
        keep_if<Sprite>(shots, [](const Sprite& s) {
            return value(s, kObject142Type) == kPiercingShot && value(s, kObject142BombState) > 0;
        });
        if (edge_overlap(frames, kObject162List, kObject142List, OverlapMark::kHardBoulderPiercing)) {
            bash_selected(frames);
            each_selected(shots, [](Sprite& shot) { set_value(shot, kObject142Life, 0); });
        }
    });
    set_shot_widths(frames, 2);
    from_handed_over(frames, [&] {
        keep_if<Sprite>(boulders, hard);
        keep_if<Sprite>(frames.list(kRandomsList), [](const Sprite& r) { return is_blast_of(r, kBombAttack); });
        if (edge_overlap(frames, kObject162List, kRandomsList, OverlapMark::kHardBoulderBomb)) {
            bash_selected(frames);
        }
    });
    // Has to come before bash_boulder runs, because the blast takes its size from the boulder;
    // left at kHitSize, the blast would be that small too.
    each_selected(boulders, show_full_size);
}

// ---------------------------------------------------------------------------
// Bashed boulders.

std::string boulders_record_key(Frames& frames) {
    // One key per room: area "3" and room "7" give "boulders+3+7".
    const Sprite& level = level_controller(frames);
    return "boulders+" + string(level, kLevelControllerStrArea) + "+" + string(level, kLevelControllerStrRoom);
}

// The room's record lists each bashed boulder by its position's product.
void record_bashed_boulder(Frames& frames, Sprite& boulder) {
    // Rocks that orbit are left out of the record, though they still get the smoke and the blast
    // below.
    if (value(boulder, kObject162BoulderOrbits) == 0) {
        Hashtable& progress = frames.progress();
        const std::string key = boulders_record_key(frames);
        // The position must still be the resting one, so this runs before the boulder's first
        // flight step in the same tick. A boulder at (96, 160) adds "15360,", and the comma keeps
        // it apart from later entries.
        const std::string entry = number_to_string(static_cast<double>(boulder.x) * boulder.y) + ",";
        if (progress.has_key(key)) {
            progress.set_string(key, progress.get_value(key).get_string() + entry);
        } else {
            progress.insert_string(key, entry);
        }
    }
    const double id = value(boulder, kObject162Id);
    // Removes the solid block tied to this boulder by its id, so that the way is open as soon as
    // the boulder is bashed.
    each_instance(frames, kSolidBlockList, [id](FrameObject& block) {
        if (value(block, kSolidBlockTag) == 1 && value(block, kSolidBlockOwner) == id) block.destroy();
    });
    Sprite& smoke = spawn_at(frames, create_Effects, boulder.x, boulder.y, kLayerSprites);
    smoke.set_animation("Smoke 2");
    // The smoke drifts the way the boulder flies, so bash_boulder has to set the flight angle
    // before it calls this.
    set_value(smoke, kEffectsMoveDir, value(boulder, kObject162BoulderFlightAngle));
    set_value(smoke, kEffectsMoveSpeed, random(201) + 150);
    Sprite& blast = spawn_at(frames, create_Randoms, boulder.x, boulder.y, kLayerSprites);
    // The blast covers the boulder's full shown size. The chain test comes earlier in
    // update_boulders than the bashing, so neighbours can react to this blast on the next tick at
    // the earliest.
    blast.set_width(boulder.get_scaled_width());
    blast.set_height(boulder.get_scaled_height());
    set_value(blast, kRandomsValue6, kBoulderBlast);
}

void bash_boulder(Frames& frames, Sprite& boulder) {
    // Leaving the bashed state at once ensures that a boulder drops its quads and is recorded a
    // single time.
    set_value(boulder, kObject162Setup, kBoulderFlying);
    tint_with(boulder, Color::white());
    boulder.set_layer(kLayerCollisions);
    set_value(boulder, kObject162BoulderFlightSpeed, random(801) + 100);
    const Sprite& robin = player_sprite(frames);
    const double dx = std::trunc(static_cast<double>(robin.x)) - std::trunc(static_cast<double>(boulder.x));
    const double dy = std::trunc(robin.y - kAboveThePlayer) - std::trunc(static_cast<double>(boulder.y));
    // The angle points from the boulder to a spot 48 above the player, and taking off 180 reverses
    // it. With the boulder at (100, 100) and the player at (50, 148), dx is -50 and dy 0, so 180
    // becomes 0 and the boulder flies right.
    set_value(boulder, kObject162BoulderFlightAngle, degrees_atan2(dy, dx) - 180);
    // Negative is upwards: the boulder hops at a speed of 100 to 400 before gravity pulls it down.
    set_value(boulder, kObject162BoulderFall, -random(300) - 100);
    call_update_stack_slots_all_object162(frames, boulder.x, boulder.y, kBashQuads);
    // Leaves the x for play_bashed_rocks_feedback, which reads it to place the sounds and then
    // removes it.
    working(frames).insert(kRocksBashed, boulder.x);
    record_bashed_boulder(frames, boulder);
}

void fly_bashed_boulder(Sprite& boulder) {
    const double speed = value(boulder, kObject162BoulderFlightSpeed);
    const double a = value(boulder, kObject162BoulderFlightAngle);
    boulder.set_position(boulder.exact_x + speed * frame_delta * cos_degrees(a),
                         boulder.exact_y + speed * frame_delta * sin_degrees(a) +
                             frame_delta * value(boulder, kObject162BoulderFall));
    add_value(boulder, kObject162BoulderFall, frame_delta * kGravity);
    // Opaque up to a fall speed of 1000, about half faded at 1500 and gone at 2000. Slower speeds
    // give values above 255, so the clamp is needed before the narrowing to eight bits.
    const float alpha = (200.0f - static_cast<float>(value(boulder, kObject162BoulderFall)) / 10.0f) / 100.0f * 255.0f;
    boulder.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
    boulder.set_angle(static_cast<float>(boulder.get_angle() + frame_delta * kSpin));
    if (value(boulder, kObject162BoulderFall) >= kGone) {
        boulder.destroy();
    }
}

// ---------------------------------------------------------------------------
// The steps of the tick.

void place_boulder_solid_block(Frames& frames, FrameObject& block) {
    const double owner = value(block, kSolidBlockOwner);
    narrow(frames, kObject162List, value_equals(kObject162Id, owner), [&] {
        // Relies on a boulder with the owner's id being there; record_bashed_boulder destroys the
        // block when its boulder is bashed, before the boulder itself goes.
        const FrameObject& boulder = *mechanics_list(frames).first_selected();
        block.set_position(boulder.get_box_edge(0) + 8, boulder.get_box_edge(1) + 8);
    });
}

void glint_boulders(Frames& frames) {
    narrow_each(
        frames, kObject162List,
        [](const Sprite& b) {
            const double g = value(b, kObject162BoulderGlint);
            return g >= kGlintFrom && g < kGlintBright;
        },
                [](Sprite& b) { tint_with(b, kGlintOrange); });
    narrow_each(frames, kObject162List, [](const Sprite& b) { return value(b, kObject162BoulderGlint) >= kGlintBright; },
                [](Sprite& b) { tint_with(b, kGlintYellow); });
    // Comes last, so the tick that passes 27 still shows yellow. Subtracting the period instead of
    // setting a fixed value keeps the overshoot: 27.5 becomes -19.5.
    narrow_each(frames, kObject162List, [](const Sprite& b) { return value(b, kObject162BoulderGlint) >= kGlintEnd; },
                [](Sprite& b) { add_value(b, kObject162BoulderGlint, -kGlintPeriod); });
}

}  // namespace boulders_cpp

// The order matters. Blocks are placed and blasts tested while boulders have their full size, then
// the resting tests shrink and restore them. Bashing follows, so a boulder hit this tick is also
// launched and makes its first flight step this tick.
void update_boulders(Frames& frames) {
    using namespace boulders_cpp;
    ObjectList& boulders = mechanics_list(frames);
    each_instance(frames, kSolidBlockList, [&](FrameObject& block) {
        if (value(block, kSolidBlockTag) == 1) place_boulder_solid_block(frames, block);
    });
    narrow(frames, kObject162List, value_equals(kObject162Setup, kBoulderResting), [&] {
        each_selected(boulders, [](Sprite& b) {
            add_value(b, kObject162BoulderGlint, sixtieths());
            // White is the default for each tick, and glint_boulders then paints over it where a
            // glint is due.
            tint_with(b, Color::white());
        });
        glint_boulders(frames);
    });
    if (first_instance_where(frames, kRandomsList, [](const Sprite& r) { return is_blast_of(r, kBoulderBlast); })) {
        narrow_each(
            frames, kObject162List,
            [&](const Sprite& b) { return resting_solid(b) && overlaps_any_instance(frames, kRandomsList, b); },
            [](Sprite& b) { set_value(b, kObject162Setup, kBoulderBashed); });
    }
    narrow(frames, kObject162List, resting_solid, [&] {
        each_selected(boulders, [](Sprite& b) {
            b.set_width(kHitSize);
            b.set_height(kHitSize);
        });
        // Cleared before the tests, so that kBashedMark found afterwards comes from this tick.
        // Boulders broken by the chain above do not set it.
        set_global(frames, kGlobalCounter, 0);
        update_resting_boulders(frames);
    });
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kBoulderBashed),
                        [&](Sprite& b) { bash_boulder(frames, b); });
    narrow(
        frames, kObject162List,
        [](const Sprite& b) {
            // A bashed rock is already flying by now, so it drops out of its orbit and is moved by
            // fly_bashed_boulder instead.
            return value(b, kObject162Setup) != kBoulderFlying && value(b, kObject162BoulderOrbits) == 1;
        },
        [&] {
            each_selected(boulders, [](Sprite& b) { set_value(b, kObject162BoulderGrowing, 1); });
            update_orbiting_rocks(frames);
        });
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kBoulderFlying), fly_bashed_boulder);
}

void play_bashed_rocks_feedback(Frames& frames) {
    using namespace boulders_cpp;
    // Expects bash_boulder to have stored an x under this key.
    const double x = working(frames).number(kRocksBashed);
    call_play_sound_on_channel(frames, 29, 1.2, x, -2, kRumbleChannel);
    call_play_sound_on_channel(frames, 27, 0.9, x, -4, kCrumbleChannel);
    Sprite& view = camera(frames);
    set_value(view, kScrollShake, kRumbleShake);
    set_value(view, kScrollShakeVel, kRumbleShakeVelocity);
    working(frames).remove(kRocksBashed);
}
