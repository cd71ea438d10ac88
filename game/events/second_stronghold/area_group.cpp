// The second stronghold's group: its swinging weights and walkers, its four
// fights and the final one, each by its Level flag, read at its own test:
// a fight that ends in this tick, and the play gate, stop later steps at
// once.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object220.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "runtime/text_holder.h"

namespace area_group_cpp {

// While the play gate is shut these fights stop; the weights, the walkers
// and the grabber go on.
constexpr LevelFlag kGatedFights[] = {LevelFlag::kVanisherFight, LevelFlag::kSwordbirdsFight, LevelFlag::kFuryFight,
                                      LevelFlag::kStrongholdFight5};

constexpr GatedGroup kObstacles[] = {
    {LevelFlag::kSwingingWeights, run_swing_obstacles},
    {LevelFlag::kStrongholdWalkers, run_walker_obstacles},
};
constexpr GatedGroup kLaterFights[] = {
    {LevelFlag::kVanisherFight, run_vanisher_boss_fight},
    {LevelFlag::kSwordbirdsFight, run_swordbirds_boss_fight},
    {LevelFlag::kFuryFight, run_fury_boss_fight},
};

// Developer mode shows the boss bar's fill widths in the overlay texts,
// the i-th text the i-th fill, round the fills.
void show_boss_bar_widths(Frames& frames) {
    narrow(frames, kHudItemList, value_equals(kHudItemKind, kHudKindBossHealth), [&] {
        if (global(frames, kGlobalDeveloperMode) != 1) return;
        const ObjectList& fills = frames.list(kHudItemList);
        int i = 0;
        each_instance<TextHolder>(frames, kOverlayTextList, [&](TextHolder& text) {
            text.set_number(static_cast<Sprite*>(fills.get_nth_selected(i++))->get_scaled_width());
        });
    });
}

// The fury's punches, each just behind the fury of its rank, round the
// furies.
void place_fury_punches(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsType, kFuryPunchEffect), [&] {
        const ObjectList& furies = frames.list(kBlack2List);
        int k = 0;
        each_selected(frames.list(kEffectsList), [&](Sprite& punch) {
            FrameObject* fury = nth_instance_round(furies, k++);
            if (fury != nullptr) punch.move_behind(*fury);
        });
        run_fury_punch_glass(frames);
    });
}

}  // namespace area_group_cpp

void run_concernb_encounters(Frames& frames) {
    using namespace area_group_cpp;
    run_gated_groups(frames, kObstacles);
    if (room_entry(frames)) {
        for (LevelFlag fight : kGatedFights) set_flag(frames, fight, false);
    }
    if (flag(frames, LevelFlag::kGrabberFight)) run_grabber_boss_fight(frames);
    show_boss_bar_widths(frames);
    run_gated_groups(frames, kLaterFights);
    place_fury_punches(frames);
    if (flag(frames, LevelFlag::kStrongholdFight5)) run_ivory_beast_fight(frames);
}
