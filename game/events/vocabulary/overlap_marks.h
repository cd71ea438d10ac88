#pragma once
// Edge-triggered overlap conditions: a condition that holds when two
// instances begin to overlap rather than while they do. Each such condition
// owns one bit of every instance's `overlap_marks`, which remembers that
// the instance took part in a counted pair at the condition's last test.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/events/vocabulary/selection_steps.h"
#include "runtime/frame_object.h"
#include "runtime/frames.h"
#include "runtime/object_list.h"

// The bit of each edge-triggered overlap condition, one row per condition,
// named for the test it makes. The change that first uses such a condition
// adds its row here, so that no two conditions ever share a bit.
enum class OverlapMark : int {
    kPulseBombLanding,  // an armed pulse bomb newly touching a solid
    kFoeFirstLanding,   // blocky room 5: the rising foe's hurt box first comes down on the ground
    kFoeSecondLanding,  // ... and comes down again after its bounce
    // A resting boulder newly touched: by any player projectile, which it
    // may deflect; by any projectile at a hard boulder, where a charged one
    // glances off; by a charged one at a soft boulder; by a piercing one at
    // a hard boulder; by a bomb's hit box at a hard boulder.
    kBoulderShot,
    kHardBoulderGlance,
    kSoftBoulderCharged,
    kHardBoulderPiercing,
    kHardBoulderBomb,
    // The fighters' foe, its hurt box coming down on the floor's ground
    // pieces: the first landing after a side eruption, the bounces after
    // it, and the landing of the centre drop.
    kFightersFirstLanding,
    kFightersBounce,
    kFightersDropLanding,
    // Isi room 27: a third-area enemy of type 17 newly touching a barricade.
    kBarricadeKnock,
    // The third area: a shotgun blast newly touching a shielder.
    kShielderBlast,
    // The Inti fight: a striking Object162 at its frame 26 newly touching a
    // hit target.
    kIntiHitTarget,
    // The pull machine's fight: a shotgun blast newly touching an NPC.
    kPullMachineBlast,
    // The forest: a shotgun blast newly touching a route rider.
    kRouteRiderBlast,
    kCount  // keep last
};
static_assert(static_cast<int>(OverlapMark::kCount) <= 32, "overlap_marks holds 32 bits");

constexpr std::uint32_t overlap_bit(OverlapMark mark) { return std::uint32_t{1} << static_cast<int>(mark); }

// The condition on the selected instances of two different lists, narrowing
// their selections in place as any condition does. Each selected instance
// of the first list is tested against every selected instance of the
// second; a pair counts when the two overlap and at least one of them lacks
// the mark's bit, and both then carry it. An instance of the first list
// with no counting pair loses the bit and leaves the selection. A selected
// instance of the second list that overlapped none of them loses the bit;
// when some pair counted, the second list's selection becomes the instances
// of the counting pairs. Returns whether some pair counted.
//
// So an overlap that lasts counts on its first test, not on the next (both
// carry the bit, the first-list instance drops it), then again: on every
// second test for as long as it lasts.
inline bool edge_overlap(Frames& frames, int first, int second, OverlapMark mark) {
    assert(first != second && "the two lists of an edge-triggered overlap differ");
    const std::uint32_t bit = overlap_bit(mark);
    ObjectList& others = frames.list(second);
    // What each selected instance of the second list took part in, by its
    // place in selection order, which the pass over the first list keeps.
    constexpr std::uint8_t kOverlapped = 1;
    constexpr std::uint8_t kCounted = 2;
    std::vector<std::uint8_t> took_part(static_cast<std::size_t>(others.selected_count()), 0);

    bool any_counted = false;
    keep_if(frames.list(first), [&](FrameObject& a) {
        bool counted = false;
        std::size_t place = 0;
        each_selected<FrameObject>(others, [&](FrameObject& b) {
            std::uint8_t& part = took_part[place++];
            if (!a.overlaps(b)) return;
            part |= kOverlapped;
            if ((a.overlap_marks & bit) == 0 || (b.overlap_marks & bit) == 0) {
                a.overlap_marks |= bit;
                b.overlap_marks |= bit;
                part |= kCounted;
                counted = true;
            }
        });
        if (!counted) a.overlap_marks &= ~bit;
        any_counted = any_counted || counted;
        return counted;
    });

    std::size_t place = 0;
    auto settle = [&](FrameObject& b) {
        const std::uint8_t part = took_part[place++];
        if ((part & kOverlapped) == 0) b.overlap_marks &= ~bit;
        return (part & kCounted) != 0;
    };
    if (any_counted) {
        keep_if(others, settle);
    } else {
        each_selected<FrameObject>(others, settle);
    }
    return any_counted;
}
