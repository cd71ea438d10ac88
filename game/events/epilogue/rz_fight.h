#pragma once
// The paired fight inside the epilogue: the attacker, the summoner and the
// fight's effect objects. Both copies of the fight (run_rz_fight and
// run_rz_fight_extra) hand each kind of effect, with the Effects selection
// narrowed to that kind, to one handler that both copies share.
class Frames;

void blink_light_column_particles(Frames& frames);
void run_eruption_chain(Frames& frames);
void run_shots(Frames& frames);
void run_orbiter(Frames& frames);
void run_heavy_shots(Frames& frames);
void update_beams(Frames& frames);

// The attacker's rig posed from the fight's keys: centre and sway, every
// part eased into place, the two hit boxes and the tether. Both copies run
// this one body every tick.
void pose_attacker_rig(Frames& frames);

// The groups each copy of the fight runs for itself: the summoner's (with
// the Demo selection narrowed to the summoner's actor), the attacker's, and
// the finale after the defeat.
void run_summoner_group(Frames& frames);
void run_summoner_group_extra(Frames& frames);
void run_attacker_group(Frames& frames);
void run_attacker_group_extra(Frames& frames);
void run_rz_fight_finale(Frames& frames);
void run_rz_fight_finale_extra(Frames& frames);

namespace rz {

// One copy of the fight as the root sees it: the groups that differ between
// the house's room and the extra rooms. The copies' every-N-seconds timers
// belong here too, beside the groups that test them.
struct FightCopy {
    void (*summoner_group)(Frames&);
    void (*attacker_group)(Frames&);
    void (*finale)(Frames&);
};
inline constexpr FightCopy kHouseCopy{run_summoner_group, run_attacker_group, run_rz_fight_finale};
inline constexpr FightCopy kExtraCopy{run_summoner_group_extra, run_attacker_group_extra, run_rz_fight_finale_extra};

}  // namespace rz
