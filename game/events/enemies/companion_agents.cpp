/*
 * Drives the armed companions (Mina, Royal and Elro) tick by tick, from an invisible agent to the
 * sprites that show it. The agent holds motion and facing, while the progress store holds its
 * mode, weapon, attack counter and target under keys built from its type. update_armed_agent sets
 * an agent up once, then animates it, lets it follow the player, runs Mina's shooting, applies the
 * rest pose and places the sprites. Placement comes last because it sizes whatever picture and
 * facing the earlier steps chose. Mina's volley is a state machine on her attack counter: pick a
 * target, fire, recover, return to following.
 */
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object70.h"
#include "game/events/enemies/enemies.h"
#include "runtime/text.h"

namespace companion_agents_cpp {

constexpr double kSetUpHere = 2;
constexpr double kFollowReach = 224;
constexpr double kMinaFollowReach = 192;
constexpr double kStill = 10;  // a Royal this slow idles

// Mina's volley, on her attack counter.
constexpr double kAimFrom = 25;
// The shot leaves while the counter is in [35, 40). At 40 per second that window lasts an eighth
// of a second, so a tick must stay shorter than that to land in it.
constexpr double kFireFrom = 35;
constexpr double kFired = 40;
constexpr double kVolleyEnd = 100;
// From -50 the counter must climb above 0 before a new target can be picked, which at 40 per
// second is a pause of about 1.25 seconds.
constexpr double kVolleyRest = -50;
constexpr double kCounterRate = 40;  // per second
// Aiming starts 20 short of kFireFrom: at 40 per second Mina holds her aim for half a second
// before the shot.
constexpr double kAimedCounter = 15;
constexpr int kFireBackToEquipFrame = 11;
constexpr int kShellFrame = 8;
constexpr int kEquipFrame = 6;
constexpr double kAimHeight = 48;

// The store keys of one agent. They depend on its type alone, so two agents of the same type would
// share one mode and one counter.
struct Keys {
    std::string mode;
    std::string weapon;
    std::string attacking;
    std::string targeting;
};

Keys keys_of(const Sprite& agent) {
    return {agent_key(agent, "mode"), agent_key(agent, "weapon"), agent_key(agent, "attacking"),
            agent_key(agent, "targeting")};
}

// Any kind other than Mina or Royal falls through to Elro's list, so a new kind needs its own
// branch here.
int companion_list(double kind) {
    if (kind == kMinaAgent) return kMinaList;
    if (kind == kRoyalAgent) return kRoyalList;
    return kElroList;
}

// fn(sprite) for each companion sprite of the list not showing `name`.
template <typename Fn>
void each_not_showing(Frames& frames, int list, const std::string& name, Fn&& fn) {
    each_instance(frames, list, [&](Sprite& s) {
        if (!s.is_animation(name)) fn(s);
    });
}

// Sprites already showing the animation are passed over. Callers ask for it every tick, and
// restarting it each time would hold it on its opening frame.
void show_restarted(Frames& frames, int list, const std::string& name) {
    each_not_showing(frames, list, name, [&](Sprite& s) {
        s.set_animation(name);
        s.restart_animation();
    });
}

// The angle in degrees between two points cut to whole pixels toward zero. From (100.9, 50.2) to
// (103.1, 47.8) the steps are 3 across and -3 down, giving -45; negative angles point up because y
// grows downward.
double angle_to(double from_x, double from_y, double to_x, double to_y) {
    return degrees_atan2(std::trunc(to_y) - std::trunc(from_y), std::trunc(to_x) - std::trunc(from_x));
}

// Runs once per agent, guarded by the caller through kNpcSet; a second run would spawn a second
// actor.
void init_armed_agent(Frames& frames, Sprite& agent) {
    set_value(agent, kNpcWidth, 32);
    set_value(agent, kNpcHeight, 96);
    agent.set_width(32);
    agent.set_height(96);
    set_value(agent, kNpcMaxSpeed, 450);
    set_value(agent, kNpcMaxFall, 1500);
    set_value(agent, kNpcDecelerate, 3500);
    set_value(agent, kNpcGravity, 2000);
    set_value(agent, kNpcEnabled, 1);
    set_value(agent, kNpcHealth, 1);
    set_value(agent, kNpcVulnerable, 0);
    // The actor carries the agent's type as its id, which is how place_agent_companion finds it
    // again and moves it from (0, 0) to the agent.
    Sprite& actor = spawn_at(frames, create_Demo, 0, 0, kLayerSprites);
    set_value(actor, kDemoId, value(agent, kNpcType));
}

void animate_agent_companion(Frames& frames, Sprite& agent) {
    const double kind = value(agent, kNpcType);
    Hashtable& store = progress(frames).table();
    const Keys k = keys_of(agent);
    const bool moving = value(agent, kNpcMoving) != 0;
    const bool following = store.get_number(k.mode) == kAgentFollow;
    const double speed = std::abs(value(agent, kNpcSpeed));
    if (kind == kMinaAgent) {
        // During a volley the counter is above 0 and update_agent_kind_100 owns her animation;
        // going on would replace the aim or the shot with Equip or the run.
        if (store.get_number(k.attacking) > 0) return;
        if (following && !moving) {
            each_not_showing(frames, kMinaList, "Equip", [](Sprite& s) {
                show_agent_equip(s);
                s.set_animation_speed(12);
            });
        }
        if (moving) show_restarted(frames, kMinaList, "Shotgun Run");
    } else if (kind == kRoyalAgent) {
        if (following && !moving) show_restarted(frames, kRoyalList, "Action Idle");
        // A Royal still marked as moving but at speed 10 or less idles, so it does not run on the
        // spot while starting or stopping. At speed 11 the next line shows the run instead.
        if (following && speed <= kStill) show_restarted(frames, kRoyalList, "Action Idle");
        if (moving && speed > kStill) show_restarted(frames, kRoyalList, "Run");
    } else if (kind == kElroAgent) {
        if (following && !moving) show_restarted(frames, kElroList, "Action Idle");
        if (moving) show_restarted(frames, kElroList, "Run");
    }
}

// Sets intent only: whether the agent should move and which way it faces. With kNpcVariable at 0,
// Mina starts moving once the player is more than 192 pixels away across, the others beyond 224.
void follow_player(Frames& frames, Sprite& agent) {
    const double px = player_x(frames);
    const double reach =
        value(agent, kNpcVariable) + (value(agent, kNpcType) == kMinaAgent ? kMinaFollowReach : kFollowReach);
    set_value(agent, kNpcMoving, std::abs(px - agent.exact_x) > reach ? 1 : 0);
    const double side = sign_of(px - agent.exact_x);
    // Facing must not be 0, since placement multiplies the sprite's width by it and the picture
    // would vanish.
    set_value(agent, kNpcDirection, side == 0 ? 1 : side);
}

// Starts the pose if it is not yet showing, then skips its first frames: anything below 4 is
// forced to 4, and later frames are left to play.
void hold_pose(Frames& frames, int list, const std::string& name) {
    constexpr int kPoseFrame = 4;
    show_restarted(frames, list, name);
    each_instance(frames, list, [](Sprite& s) {
        if (s.get_frame() < kPoseFrame) s.force_frame(kPoseFrame);
    });
}

// Runs after the animation step, so the pose replaces whatever that step chose in the same tick.
// Elro has no pose here and just stops.
void rest_agent_companion(Frames& frames, Sprite& agent) {
    if (progress(frames).table().get_number(keys_of(agent).mode) != kAgentRest) return;
    set_value(agent, kNpcMoving, 0);
    if (value(agent, kNpcType) == kMinaAgent) hold_pose(frames, kMinaList, "Crouch");  // crouch_mina
    if (value(agent, kNpcType) == kRoyalAgent) hold_pose(frames, kRoyalList, "Sit");   // sit_royal
}

// Puts the actor and the sprites on the agent's rounded position. Facing is expressed through the
// width: a 40-pixel image becomes 80 wide for direction 1 and -80, mirrored, for -1.
void place_agent_companion(Frames& frames, Sprite& agent) {
    const double x = nearest_int(value(agent, kNpcX));
    const double y = nearest_int(value(agent, kNpcY));
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoId) == value(agent, kNpcType)) actor.set_position(x, y);
    });
    each_instance(frames, companion_list(value(agent, kNpcType)), [&](Sprite& s) {
        s.set_position(x, y);
        s.set_width(static_cast<float>(s.get_image_width() * 2 * value(agent, kNpcDirection)));
    });
    if (value(agent, kNpcType) != kMinaAgent) return;
    // unflip_aiming_mina: never mirrored while aiming.
    each_instance(frames, kMinaList, [](Sprite& s) {
        if (s.is_animation("Aim")) s.set_width(static_cast<float>(s.get_image_width() * 2));
    });
}

// Chooses Mina's aim and starts the volley. The candidates are tried in rising priority, each
// overwriting the angle before it: the farthest flyer, the boss's weak spot, then the first white
// sprite when kMakeMinaShoot is 1. With no candidate the previous angle stays.
void pick_mina_target(Frames& frames, Sprite& agent) {
    const Sprite& mina = first_sprite(frames, kMinaList);
    const double mx = mina.exact_x;
    const double my = mina.exact_y - kAimHeight;
    Sprite* farthest = nullptr;
    // Below any squared distance, so even a flyer at distance 0 is accepted. The strict comparison
    // keeps the earlier flyer on a tie.
    double farthest_d2 = -1;
    each_instance(frames, kFlyerList, [&](Sprite& t) {
        const double d2 = (t.exact_x - mx) * (t.exact_x - mx) + (t.exact_y - my) * (t.exact_y - my);
        if (d2 > farthest_d2) {
            farthest_d2 = d2;
            farthest = &t;
        }
    });
    if (farthest != nullptr) {
        set_value(agent, kNpcVariable, angle_to(mx, my, farthest->exact_x, farthest->exact_y));
        set_value(agent, kNpcDirection, sign_of(farthest->exact_x - agent.exact_x));
    }
    // In the first area's boss fight Mina aims at the weak spot through the
    // jump stage.
    const bool boss_open = first_instance_where(frames, kBossControllerList, [](const Sprite& c) {
                               return value(c, kBlockrockBossSubState) == kBlockrockSubStateJump;
                           }) != nullptr;
    Sprite* part = first_instance_where(frames, kPartList, [](const Sprite& p) {
        return value(p, kBossPartNumber) == kBossPartWeakSpot;
    });
    if (boss_open && part != nullptr) {
        // Aims half the part's height above its y: a part 80 tall at y 300 is aimed at 260. Her
        // facing is left as the flyer choice set it.
        set_value(agent, kNpcVariable, angle_to(mx, my, part->exact_x, part->exact_y - part->get_scaled_height() / 2));
    }
    if (working(frames).number(kMakeMinaShoot) == 1 && frames.list(kWhiteList).instance_count() > 0) {
        const Sprite& white = static_cast<Sprite&>(*frames.list(kWhiteList).instance(1));
        set_value(agent, kNpcVariable, angle_to(mx, my, white.exact_x, white.exact_y - white.get_scaled_height() / 2));
        set_value(agent, kNpcDirection, sign_of(white.exact_x - mx));
    }
    // She stands still for the volley; the mode set below keeps follow_player from being called
    // and setting her moving again.
    set_value(agent, kNpcMoving, 0);
    each_instance(frames, kMinaList, [&](Sprite& s) {
        s.set_animation("Aim");
        s.set_direction(static_cast<float>(value(agent, kNpcVariable)));
    });
    const Keys k = keys_of(agent);
    Hashtable& store = progress(frames).table();
    store.set_double(k.mode, kAgentAiming);
    store.set_double(k.attacking, kAimedCounter);
    // The count is tested before the first instance is taken; with no flyers the stored target is
    // 0.
    FrameObject* first_flyer = frames.list(kFlyerList).instance_count() > 0 ? frames.list(kFlyerList).instance(1) : nullptr;
    store.set_double(k.targeting, first_flyer != nullptr ? value(*first_flyer, kFlyerTarget) : 0);
    // Level with the target, the side comes out 0; she then faces right so that her sprite keeps a
    // width.
    if (value(agent, kNpcDirection) == 0) set_value(agent, kNpcDirection, 1);
}

}  // namespace companion_agents_cpp

// The animation is switched first so that the forced frame is one of Equip's own.
void show_agent_equip(Sprite& agent) {
    agent.set_animation("Equip");
    agent.force_frame(companion_agents_cpp::kEquipFrame);
    agent.resume_animation();
}

std::string agent_key(const FrameObject& agent, const char* word) {
    return number_to_string(value(agent, kNpcType)) + word;
}

// One tick of the volley. The counter lives in the store, and the stages are ranges of it, so
// their order here matters: pick, fire, shed the shell, grow the counter, finish.
void update_agent_kind_100(Frames& frames, Sprite& agent) {
    using namespace companion_agents_cpp;
    const Keys k = keys_of(agent);
    Hashtable& store = progress(frames).table();
    double a = store.get_number(k.attacking);
    // The lower bound is one sixtieth-of-a-second step: 1 at 60 ticks a second, 2 at 30. A counter
    // resting at or below 0 picks nothing.
    if (store.get_number(k.mode) <= kAgentFollow && a >= 60 * frame_delta && a < kAimFrom) {
        pick_mina_target(frames, agent);
        // The pick has stored 15, so the counter is read again; 15 is below 35, and the shot waits
        // for a later tick.
        a = store.get_number(k.attacking);
    }
    if (a >= kFireFrom && a < kFired) {
        each_instance(frames, kMinaList, [](Sprite& s) {
            s.set_animation("Shotgun Fire");
            s.restart_animation();
        });
        // Jumping to 40 leaves the firing window at once. A counter of 35.2 becomes 40, so the
        // next tick does not fire a second time.
        a = kFired;
        store.set_double(k.attacking, a);
        call_fire_mina_shotgun_all_npc(frames);
    }
    // At frame 11 the firing animation gives way to Equip. This also ends still_firing below,
    // without which the volley could not finish.
    each_instance(frames, kMinaList, [](Sprite& s) {
        if (s.is_animation("Shotgun Fire") && s.get_frame() == kFireBackToEquipFrame) show_agent_equip(s);
    });
    Sprite* firing = first_instance_where(frames, kMinaList, [](const Sprite& s) {
        return s.is_animation("Shotgun Fire") && s.get_frame() == kShellFrame;
    });
    // Frame 8 can stay up for several ticks; the marker limits one showing to one shell. The call
    // is made with false on the other ticks too, so it should not be put behind a condition.
    if (once(frames, LevelMarker::kMinaShell, firing != nullptr)) {
        // The spent shell.
        const Sprite& mina = first_sprite(frames, kMinaList);
        call_play_sound_all_npc_n_mina(frames, 76, 1, mina.exact_x, -10);
        const double direction = value(agent, kNpcDirection);
        Sprite& shell = spawn_at(frames, create_Effects, mina.get_image_point_x(0), mina.get_image_point_y(0), kLayerSprites);
        shell.force_frame(98);
        set_value(shell, kEffectsSubOpacity, 800);
        set_value(shell, kEffectsOpacity, 300);
        // Spin and heading both flip with her facing: facing right gives -1000 and -200, facing
        // left 1000 and 200.
        set_value(shell, kEffectsAngle, -1000 * direction);
        set_value(shell, kEffectsMoveSpeed, -3000);
        set_value(shell, kEffectsGravity, -750);
        set_value(shell, kEffectsMoveDir, -200 * direction);
    }
    a = store.get_number(k.attacking) + kCounterRate * frame_delta;
    store.set_double(k.attacking, a);
    const bool still_firing = first_instance_where(frames, kMinaList, [](const Sprite& s) {
                                  return s.is_animation("Shotgun Fire");
                              }) != nullptr;
    // Both conditions are needed: the counter has run out and the firing animation has ended. She
    // then follows again, the counter drops to its rest value, and the request to shoot is
    // cleared.
    if (!still_firing && a >= kVolleyEnd) {
        store.set_double(k.mode, kAgentFollow);
        store.set_double(k.attacking, kVolleyRest);
        working(frames).remove(kMakeMinaShoot);
    }
}

// Turns Mina's aim toward the marker effect without touching her mode, counter or facing. With no
// marker the last angle stays.
void aim_mina_at_marker(Frames& frames, Sprite& agent) {
    using namespace companion_agents_cpp;
    Sprite* marker = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kMarkerEffect;
    });
    if (marker == nullptr) return;
    const Sprite& mina = first_sprite(frames, kMinaList);
    set_value(agent, kNpcVariable, angle_to(mina.exact_x, mina.exact_y - kAimHeight, marker->exact_x, marker->exact_y));
    each_instance(frames, kMinaList, [&](Sprite& s) { s.set_direction(static_cast<float>(value(agent, kNpcVariable))); });
}

void update_armed_agent(Frames& frames, Sprite& agent) {
    using namespace companion_agents_cpp;
    // Set before the flag test, so it holds even while armed agents are switched off.
    set_value(agent, kNpcNotEnemy, 1);
    if (!flag(frames, LevelFlag::kArmedAgents)) return;
    const double kind = value(agent, kNpcType);
    const Keys k = keys_of(agent);
    Hashtable& store = progress(frames).table();
    // Must come before the set-up below, which changes kNpcSet from 1 to 2 and would make this
    // test fail. An agent with no saved mode is left to the insertion further down.
    if (value(agent, kNpcSet) == kEnemySetUp && (kind == kMinaAgent || kind == kElroAgent) && store.has_key(k.mode)) {
        // Mina and Elro come into a room following; Royal keeps its saved mode.
        store.set_double(k.mode, kAgentFollow);
        store.set_double(k.weapon, 0);
        store.set_double(k.attacking, 0);
        store.set_double(k.targeting, 0);
    }
    if (value(agent, kNpcSet) == kEnemySetUp) {
        set_value(agent, kNpcSet, kSetUpHere);
        init_armed_agent(frames, agent);
    }
    // The mode key stands for all four: they are inserted together, so its absence means none of
    // this kind's state has been stored.
    if (!store.has_key(k.mode)) {
        store.insert_double(k.mode, kAgentFollow);
        store.insert_double(k.weapon, 0);
        store.insert_double(k.attacking, 0);
        store.insert_double(k.targeting, 0);
    }
    // The animation reads the moving flag before follow_player renews it, so a change of that flag
    // shows in the picture on the next tick.
    if (store.get_number(k.weapon) == 0) animate_agent_companion(frames, agent);
    if (store.get_number(k.mode) == kAgentFollow) follow_player(frames, agent);
    // No sliding backward.
    const double direction = value(agent, kNpcDirection);
    // Read after follow_player may have turned the agent: one now facing right with a speed of
    // -120 is stopped at 0 at once.
    const double speed = value(agent, kNpcSpeed);
    if ((direction < 0 && speed > 0) || (direction > 0 && speed < 0)) set_value(agent, kNpcSpeed, 0);
    if (kind == kMinaAgent && flag(frames, LevelFlag::kMinaShooting)) run_agent_kind_100_attack(frames, agent);
    rest_agent_companion(frames, agent);
    place_agent_companion(frames, agent);
}
