// The city boss's allies fighting beside the player: Mina's target among
// the rocks on the screen, the allies' keys, each NPC's ally step with the
// follow modes every armed ally kind shares through its mode key, and Elro.
// The shooting itself is the armed agents' behaviour, which reads the same
// keys.
#include <cmath>
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mina.h"
#include "game/events/enemies/enemies.h"
#include "game/events/stronghold_city/mother_fight.h"

namespace mother_allies_cpp {

// An ally standing this near the boss runs to the player, and waits by the
// player once this far from it.
constexpr double kBossNear = 350;
constexpr double kBossFar = 400;
// A waiting ally stands again once the player is this far away across and
// this near in height.
constexpr double kPlayerNearest = 30;
constexpr double kPlayerFarthest = 400;
constexpr double kPlayerLevel = 64;

// Mina's fighter draws her shotgun.
constexpr float kEquipSpeed = 12;

// The keys the fight's objects start with while they are being made.
constexpr StoreKey kAllyKeys[] = {kMinaCityShotClock, kMinaBossShots, kMinaSeed, kMinaTalkDone, kRoyalBehave};

bool is_onscreen_rock(const FrameObject& npc) {
    return value(npc, kNpcType) == kCityRockNpc && value(npc, kNpcOnScreen) == 1;
}

void pick_mina_target(Frames& frames) {
    narrow(frames, kNpcList, is_onscreen_rock, [&] {
        const FrameObject& rock = *pick_random_instance(frames.list(kNpcList));
        const Sprite& mina = first_sprite(frames, kMinaList);
        set_global(frames, kGlobalCounter, 1);
        set_global(frames, kGlobalScratch3,
                   aim_in_whole_pixels(mina.exact_x, mina.exact_y - kMinaAimAbove, rock.exact_x, rock.exact_y));
        set_global(frames, kGlobalScratch11, sign_of(rock.exact_x - mina.exact_x));
    });
}

void insert_ally_keys(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMotherStart) != 1 || w.has(kMinaCityShotClock)) return;
    for (StoreKey k : kAllyKeys) w.insert(k, 0);
}

// The actor of that id stands where its fighter is.
void place_actors(Frames& frames, double id, const Sprite& npc) {
    each_instance_where(frames, kDemoList, value_equals(kDemoId, id),
                        [&](Sprite& actor) { actor.set_position(npc.exact_x, npc.exact_y); });
}

void equip_mina(Frames& frames) {
    each_instance(frames, kMinaList, [](Sprite& mina) {
        if (mina.is_animation("Equip")) return;
        show_agent_equip(mina);
        mina.set_animation_speed(kEquipSpeed);
    });
}

// While the boss's head shoots, an ally not already sheltering shelters;
// once it stops, a sheltering ally stands again.
void shelter(Frames& frames, Hashtable& progress_store, const std::string& mode) {
    const double animation = working(frames).number(kMotherAnimation);
    if (progress_store.get_number(mode) != kAgentRest && animation == kMotherHeadShots) {
        progress_store.set_double(mode, kAgentRest);
    }
    if (progress_store.get_number(mode) == kAgentRest && animation != kMotherHeadShots) {
        progress_store.set_double(mode, kAgentFollow);
    }
}

}  // namespace mother_allies_cpp

void run_mother_allies(Frames& frames) {
    using namespace mother_allies_cpp;
    pick_mina_target(frames);
    insert_ally_keys(frames);
    each_instance(frames, kNpcList, [&](Sprite& npc) { update_mother_ally(frames, npc); });
    if (working(frames).has(kElroBehave)) {
        select_where(frames, kDemoList, value_equals(kDemoId, kCityElroActor), [&] { run_elro_stroll(frames); });
    }
}

void update_mother_ally(Frames& frames, Sprite& npc) {
    using namespace mother_allies_cpp;
    const Store w = working(frames);
    Hashtable& p = progress(frames).table();
    const double type = value(npc, kNpcType);
    const std::string mode = agent_key(npc, "mode");
    const std::string attacking = agent_key(npc, "attacking");
    if (type == kMinaAgent) place_actors(frames, kCityMinaActor, npc);
    if (type == kRoyalAgent) place_actors(frames, kCityRoyalActor, npc);
    run_ally_modes(frames, npc);
    if (p.get_number(attacking) <= 0) shelter(frames, p, mode);
    const Store agents = progress(frames);
    if (type == kMinaAgent && agents.number(kMinaMode) != kAgentRest && agents.number(kMinaAttacking) <= 0 &&
        w.number(kMinaSeed) == 0) {
        w.add(kMinaCityShotClock, sixtieths());
        time_mina_shots(frames, npc);
    }
    if (type == kRoyalAgent) run_royal_summon(frames, npc);
    if (type == kMinaAgent && w.number(kMotherAnimation) == kMotherKnockdown && w.number(kMotherAnimVar3) < kMotherPunched) {
        run_mina_punch(frames, npc);
    }
    if (type == kMinaAgent && w.number(kMotherAnimation) != kMotherKnockdown && w.number(kMinaSeed) > 0) {
        w.set(kMinaSeed, 0);
        agents.set(kMinaMode, kAgentFollow);
    }
}

void run_ally_modes(Frames& frames, Sprite& npc) {
    using namespace mother_allies_cpp;
    Hashtable& p = progress(frames).table();
    const std::string mode = agent_key(npc, "mode");
    const double m = p.get_number(mode);
    if (m == kAgentAiming || m == kAgentRest || m == kAgentScripted) return;
    if (p.get_number(agent_key(npc, "attacking")) > 0) return;
    const double boss_x = working(frames).number(kMotherMainX);
    if (p.get_number(mode) == kAgentFollow && std::abs(boss_x - npc.exact_x) <= kBossNear) {
        p.set_double(mode, kAgentRunToPlayer);
    }
    if (p.get_number(mode) == kAgentRunToPlayer) {
        set_value(npc, kNpcMoving, 1);
        set_value(npc, kNpcDirection, sign_toward_player(frames, npc));
        if (std::abs(boss_x - npc.exact_x) > kBossFar) {
            set_value(npc, kNpcMoving, 0);
            p.set_double(mode, kAgentWaitByPlayer);
            if (value(npc, kNpcType) == kMinaAgent) equip_mina(frames);
        }
    }
    if (p.get_number(mode) == kAgentWaitByPlayer) {
        set_value(npc, kNpcDirection, sign_toward_player(frames, npc));
        const double across = std::abs(player_x(frames) - npc.exact_x);
        const bool by_player = across >= kPlayerNearest && across <= kPlayerFarthest &&
                               std::abs(player_y(frames) - npc.exact_y) <= kPlayerLevel;
        const double view_left = reference_object(frames).exact_x;
        const bool off_view = npc.exact_x <= view_left || npc.exact_x > view_left + view_width(frames);
        if (by_player || off_view) p.set_double(mode, kAgentFollow);
    }
}
