// The Inti fight's rules on the arena rather than on the boss: the glow
// effects' colour cycle; in the first phase the marker over the lit tile,
// the carrier's rest timer, the stand trigger that sends the player's
// gunner into an attack, and the reinforcements' timer; in the second
// phase the carrier's slides between its two stops, the hit marks on
// targets and that phase's reinforcements.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object70.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_arena_cpp {

using namespace inti;

// A glow effect shows white for 20 units of its clock, tinted for 5; its
// strength fades by this share a second.
constexpr double kGlowTintFrom = 20;
constexpr double kGlowCycle = 25;
constexpr Color kGlowTint{87, 140, 255, 255};
constexpr double kGlowFade = 5;
// The lit tile's marker hangs this far under the tile's top.
constexpr double kMarkerDrop = 8;
// The tile the player should strike shows frame 1 of its "5".
constexpr int kActiveTileFrame = 1;
// The stand trigger acts while the rest timer is in this range and sets it
// to the attack's value.
constexpr double kTriggerFrom = 50;
constexpr double kTriggerUntil = 800;
constexpr double kTriggered = 200;
// The first phase's reinforcements come once the boss has taken this much,
// when the timer reaches its limit: every 400 units at the normal pace
// (back to -200), every 50 at the fast one (back to 150), the second
// phase's every 200 (limit 100, back to -100).
constexpr double kReinforcedFrom = 600;
constexpr double kReinforceAt = 200;
constexpr double kNormalRestart = -200;
constexpr double kFastRestart = 150;
constexpr int kFastMostFlyers = 2;
constexpr double kSecondPhaseAt = 100;
constexpr double kSecondPhaseRestart = -100;
// A slide costs this much of the story's credit; the carrier slides at
// 1200 pixels a second and the side parts turn against it at 600 degrees
// a second, until the stops at 960 and 1600, where it tilts back by 50.
constexpr double kSlideCost = 250;
constexpr double kSlideSpeed = 1200;
constexpr double kSideTurn = 600;
constexpr double kLeftStop = 960;
constexpr double kRightStop = 1600;
constexpr double kStopTilt = 50;

bool is_side_part(const FrameObject& part) {
    return value(part, kPartKind) >= kIntiTopLeft && value(part, kPartKind) <= kIntiTopRight;
}
bool is_active_tile(const Sprite& tile) { return tile.is_animation("5") && tile.get_frame() == kActiveTileFrame; }
bool any_effect_of(Frames& frames, double type) {
    return first_instance_where(frames, kEffectsList, value_equals(kEffectsType, type)) != nullptr;
}

void drop_reinforcements(Frames& frames) { call_routine(frames, kIsilugarRoutine); }

// One hidden marker over the first selected active tile, unless one is there.
void spawn_inti_flash_marker(Frames& frames) {
    if (any_effect_of(frames, kFloorTileGlowEffect)) {
        set_global(frames, kGlobalCounter, 1);
        return;
    }
    const auto& tile = static_cast<const Sprite&>(*frames.list(kTileList).first_selected());
    const float middle = (static_cast<float>(tile.get_box_edge(0)) + static_cast<float>(tile.get_box_edge(2))) * 0.5f;
    Sprite& marker = spawn_at(frames, create_Effects, middle, tile.exact_y + kMarkerDrop, kLayerFront);
    marker.set_visible(false);
    set_value(marker, kEffectsType, kFloorTileGlowEffect);
    working(frames).insert(kFlashTileAge, 0);
}

void mark_lit_tile(Frames& frames) {
    select_where(frames, kTileList, is_active_tile, [&] {
        set_global(frames, kGlobalCounter, 0);
        working(frames).set(kIntiNoFlash, 0);
        spawn_inti_flash_marker(frames);
    });
}

// The selected gunners that stand at rest at their top height attack; the
// rest timer then holds the attack's value.
void trigger_inti_gunner_attack(Frames& frames) {
    const bool any = narrow_each(
        frames, kPartList,
        [](const Sprite& g) {
            return value(g, kIntiGunnerAction) == kGunnerStanding && g.exact_y <= value(g, kIntiGunnerTop);
        },
        [](Sprite& g) { set_value(g, kIntiGunnerAction, kGunnerAttackAsked); });
    if (any) working(frames).set(kIntiSideBehave, kTriggered);
}

void trigger_players_gunner(Frames& frames) {
    Store w = working(frames);
    const double rest = w.number(kIntiSideBehave);
    if (rest < kTriggerFrom || rest >= kTriggerUntil || w.number(kIntiCharacter) != 0) return;
    const double kind = value(player_controller(frames), kMotherCharacter) + kIntiLeftPost;
    select_where(frames, kPartList, part_of_kind(kind), [&] { trigger_inti_gunner_attack(frames); });
}

void reinforce_first_phase(Frames& frames) {
    Store w = working(frames);
    if (w.number(kIntiHp) < kReinforcedFrom) return;
    const double pace = global(frames, kGlobalDifficulty);
    const bool fast = pace > 0;
    const int flyers = frames.list(kFlyerList).instance_count();
    if (pace < 0 || (fast ? flyers >= kFastMostFlyers : flyers != 0)) return;
    w.add(kIntiCoptrollers, sixtieths());
    if (w.number(kIntiCoptrollers) < kReinforceAt) return;
    w.set(kIntiCoptrollers, fast ? kFastRestart : kNormalRestart);
    drop_reinforcements(frames);
}

void slide_side_parts(Frames& frames) {
    const double slide = working(frames).number(kIntiSideBehave);
    each_part_where(frames, is_side_part,
                    [&](Sprite& p) { add_value(p, kIntiAngleTarget, -slide * frame_delta * kSideTurn); });
}

// The carriers at or past the stop are held there, tilted back, and the
// slide ends with a thud.
template <typename Past>
void stop_carrier(Frames& frames, Past past, double stop, double tilt) {
    select_where(
        frames, kPartList, [&](const Sprite& c) { return is_carrier(c) && past(c.exact_x); },
        [&] {
            ObjectList& carriers = frames.list(kPartList);
            each_selected(carriers, [&](Sprite& c) {
                c.set_x(stop);
                set_value(c, kIntiAngleTarget, 0);
                set_value(c, kPartAngle, tilt);
            });
            working(frames).set(kIntiSideBehave, 0);
            call_play_sound_all_object69(frames, 20, 0.4, carriers.first_selected()->exact_x, -2);
        });
}

void stop_inti_carrier_left(Frames& frames) {
    stop_carrier(
        frames, [](double x) { return x <= kLeftStop; }, kLeftStop, kStopTilt);
}
void stop_inti_carrier_right(Frames& frames) {
    stop_carrier(
        frames, [](double x) { return x >= kRightStop; }, kRightStop, -kStopTilt);
}

void slide_inti_carrier_left(Frames& frames) {
    slide_side_parts(frames);
    each_part_where(frames, is_carrier, [](Sprite& c) { c.set_x(c.exact_x - frame_delta * kSlideSpeed); });
    stop_inti_carrier_left(frames);
}
void slide_inti_carrier_right(Frames& frames) {
    slide_side_parts(frames);
    each_part_where(frames, is_carrier, [](Sprite& c) { c.set_x(c.exact_x + frame_delta * kSlideSpeed); });
    stop_inti_carrier_right(frames);
}

// A slide spends its credit toward the far stop; a carrier standing at the
// middle spends it without sliding.
void start_slide(Frames& frames) {
    Store w = working(frames);
    if (w.number(kIntiSides) < kSlideCost || w.number(kIntiSideBehave) != 0) return;
    const Sprite* carrier = first_carrier(frames);
    if (carrier == nullptr) return;
    const double x = carrier->exact_x;
    w.add(kIntiSideBehave, sign_of(x - kArenaMiddle));
    w.add(kIntiSides, -kSlideCost);
    call_play_sound_all_object69(frames, 12, 0.4, x, 0);
}

void mark_inti_hit_target(Frames& frames, Sprite& target) {
    if (first_instance_where(frames, kNpcList, value_equals(kNpcType, kIntiHitBody)) != nullptr) {
        set_value(target, kEffectsVariable6, 1);
    }
}

void mark_hit_targets(Frames& frames) {
    each_instance_where(frames, kEffectsList, value_equals(kEffectsType, kShotgunShotEffect), [&](Sprite& e) {
        if (overlaps_any_instance(frames, kPartList, e)) mark_inti_hit_target(frames, e);
    });
}

// The timer stands still while a drop is landing.
void update_inti_reinforcements(Frames& frames) {
    Store w = working(frames);
    if (any_effect_of(frames, kImpactPieceEffect)) w.add(kIntiCoptrollers, -sixtieths());
    if (w.number(kIntiCoptrollers) < kSecondPhaseAt) return;
    w.set(kIntiCoptrollers, kSecondPhaseRestart);
    drop_reinforcements(frames);
}

}  // namespace inti_arena_cpp

void update_inti_glow_effects(Frames& frames) {
    using namespace inti_arena_cpp;
    const auto clock_at = [](double from) {
        return [from](const Sprite& e) { return value(e, kEffectsVariable2) >= from; };
    };
    narrow_each(frames, kEffectsList, clock_at(kGlowTintFrom), [](Sprite& e) { tint_with(e, kGlowTint); });
    narrow_each(frames, kEffectsList, clock_at(kGlowCycle),
                [](Sprite& e) { add_value(e, kEffectsVariable2, -kGlowCycle); });
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsVariable3) > 0; },
        [](Sprite& e) { add_value(e, kEffectsVariable3, -value(e, kEffectsVariable3) * frame_delta * kGlowFade); });
}

void update_inti_arena(Frames& frames) {
    using namespace inti_arena_cpp;
    Store w = working(frames);
    const bool at_home = w.number(kIntiInMiddle) == 1;
    if (at_home) mark_lit_tile(frames);
    if (at_home) {
        w.add(kIntiSideBehave, sixtieths());
    } else if (w.number(kIntiShock) != 0) {
        w.set(kIntiSideBehave, 0);
    }
    if (w.number(kIntiShock) == 0) w.insert(kKeepTheShock, 0);
    trigger_players_gunner(frames);
    reinforce_first_phase(frames);
}

void update_inti_second_phase(Frames& frames) {
    using namespace inti_arena_cpp;
    Store w = working(frames);
    start_slide(frames);
    if (w.number(kIntiSideBehave) > 0) slide_inti_carrier_left(frames);
    if (w.number(kIntiSideBehave) < 0) slide_inti_carrier_right(frames);
    mark_hit_targets(frames);
    w.add(kIntiCoptrollers, sixtieths());
    update_inti_reinforcements(frames);
}
