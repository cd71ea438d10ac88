// The concern's rusher (enemy type 32): it watches until it sees the
// player, hops back in alarm, rushes at the player and hurts on contact,
// and calms down once it has lost sight of the player for a while. Its
// body (Object79) holds the state.
#include <algorithm>
#include <cmath>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object79.h"
#include "game/events/stronghold_city/concern_enemies.h"

namespace rusher_cpp {

using namespace concern_enemies;

// Written onto each new NPC by init_concern_rusher. The top speed is missing here because it
// depends on the difficulty and is set straight after.
constexpr ValueSetting kSetUp[] = {
    {kNpcHealth, 70}, {kNpcMaxHealth, 70}, {kNpcDecelerate, 500}, {kNpcEnabled, 1},  {kNpcSeeMe, 1},
    {kNpcUsurper, 1}, {kNpcStompable, 1},  {kNpcVulnerable, 1},   {kNpcQuads, 3},
};
constexpr double kMaxSpeed = 350;
constexpr double kMaxSpeedHarder = 400;

constexpr double kSightRange = 640;
// A player more than this far above or below and within this far to the
// side stands straight over it: no alarm.
constexpr double kOverheadHeight = 64;
constexpr double kOverheadReach = 64;
// Multiplied by the direction toward the player: with the player to the right (1) the speed is
// -200, so it moves left while facing right.
constexpr double kHopSpeed = -200;  // away from the player
constexpr double kHopRise = -200;
constexpr double kHopTime = 50;
constexpr double kLostSightTime = 150;
constexpr float kRushAnimationSpeed = 18;
constexpr double kMoveImmune = 22;  // the player's "move1" that no contact hurts
constexpr double kContactReachX = 48;
constexpr double kContactReachY = 32;

struct Footstep {
    int frame;
    double ratio;
};
// The frames of "Rush" on which a foot lands, with the ratio handed to the sound call.
// steps_and_contact names both entries by index when it frees the latch, so a third entry needs
// adding there too, or its sound would repeat on each tick spent on that frame.
constexpr Footstep kFootsteps[] = {{3, 1.65}, {7, 1.45}};
constexpr double kFootstepSound = 12;
constexpr double kFootstepVolume = -2;

// Splits the enemy in two: the NPC carries position, speed and health, the body carries state,
// timer and step latch. The owner id written here is what the later passes pair them by.
void init_concern_rusher(Frames& frames, Sprite& npc) {
    Sprite& body = spawn_at(frames, create_object_79, npc.exact_x, npc.exact_y, kLayerSprites);
    set_value(body, kRusherBodyOwner, value(npc, kNpcId));
    body.move_to_back();
    size_enemy(npc, 66, 80);
    apply_values(npc, kSetUp);
    set_value(npc, kNpcMaxSpeed, global(frames, kGlobalDifficulty) > 0 ? kMaxSpeedHarder : kMaxSpeed);
    set_string(npc, kNpcStrWeaknesses, "1,1,1,1,1,1,80,1,1,1,1");
    set_string(npc, kNpcStrWeakMulti, "0,0,0,0,0,0,0,0,0,0,1");
}

// Returns a snapshot: a body whose state changes afterwards stays in the vector, so callers must
// select again to see the change.
std::vector<Sprite*> bodies_in(Frames& frames, double state) {
    return selected_where(frames, kRusherBodyList, [&](const Sprite& b) { return value(b, kRusherState) == state; });
}

// The timer reset matters to both timed states: hop takes a timer of 0 as its first tick, and rush
// counts lost sight from 0.
void enter(const std::vector<Sprite*>& bodies, double state, const char* animation) {
    for (Sprite* b : bodies) {
        set_value(*b, kRusherState, state);
        set_value(*b, kRusherTimer, 0);
        restart_animation(*b, animation);
    }
}

void advance_timers(const std::vector<Sprite*>& bodies) {
    for (Sprite* b : bodies) add_value(*b, kRusherTimer, sixtieths());
}

// Sight works as a request in kNpcFindPlayer. A request still unanswered is dropped each tick and
// made again only within 640 pixels in a straight line: 384 across and 512 down is exactly 640 and
// still asks, 500 across and 400 down is about 640.3 and does not.
void watch(Frames& frames, Sprite& npc, const std::vector<Sprite*>& bodies) {
    if (value(npc, kNpcFindPlayer) == kFindPlayerAsked) set_value(npc, kNpcFindPlayer, 0);
    const double dx = player_x(frames) - npc.exact_x;
    const double dy = player_centre_y(frames) - centre_y(npc);
    if (std::hypot(dx, dy) <= kSightRange && value(npc, kNpcFindPlayer) == 0) {
        set_value(npc, kNpcFindPlayer, kFindPlayerAsked);
    }
    const bool seen = value(npc, kNpcFindPlayer) == kFindPlayerSeen;
    // kGlobalCounter serves as a veto, cleared by the caller before each watch. With the player 10
    // pixels to the side, a height difference of 65 vetoes the alarm and one of 64 does not.
    if (seen && std::abs(dy) > kOverheadHeight && std::abs(dx) <= kOverheadReach) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) != 0 || !seen) return;
    enter(bodies, kRusherHopping, "Fall");
    const double direction = sign_toward_player(frames, npc);
    set_value(npc, kNpcDirection, direction);
    set_value(npc, kNpcSpeed, direction * kHopSpeed);
    set_value(npc, kNpcSpeed2, kHopRise);
}

void hop(Frames& frames, Sprite& npc, const std::vector<Sprite*>& bodies) {
    if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, 1);
    // Has to be tested before the timers advance: enter left them at 0, so this is true on the
    // first tick of the hop and the marker is not repeated once they have moved on.
    if (std::any_of(bodies.begin(), bodies.end(), [](const Sprite* b) { return value(*b, kRusherTimer) == 0; })) {
        spawn_warning_marker(frames, npc);
    }
    advance_timers(bodies);
    // Leaving the hop takes both the ground and the full time. The timer runs on in the air, so a
    // long fall goes over to the rush on landing, while a short one waits out the rest of the 50
    // on the ground.
    if (value(npc, kNpcAir) != 0) return;
    std::vector<Sprite*> landed;
    for (Sprite* b : bodies) {
        if (value(*b, kRusherTimer) >= kHopTime) landed.push_back(b);
    }
    if (landed.empty()) return;
    enter(landed, kRusherRushing, "Rush");
    set_value(npc, kNpcFindPlayer, kFindPlayerAsked);
}

// Measures unbroken time without sight: a sighting puts the timers back to 0, and they advance
// only while a request is pending. A body therefore never calms down on a tick on which the player
// is seen, and one in the air waits until it lands.
void rush(Sprite& npc, const std::vector<Sprite*>& bodies) {
    if (value(npc, kNpcFindPlayer) == 0) set_value(npc, kNpcFindPlayer, kFindPlayerAsked);
    if (value(npc, kNpcFindPlayer) == kFindPlayerSeen) {
        for (Sprite* b : bodies) set_value(*b, kRusherTimer, 0);
    }
    if (value(npc, kNpcFindPlayer) == kFindPlayerAsked) advance_timers(bodies);
    if (value(npc, kNpcAir) != 0) return;
    std::vector<Sprite*> calm;
    for (Sprite* b : bodies) {
        if (value(*b, kRusherTimer) >= kLostSightTime) calm.push_back(b);
    }
    if (calm.empty()) return;
    enter(calm, kRusherWatching, "Default");
    // Undoes the moving flag that the caller set just before this step.
    set_value(npc, kNpcMoving, 0);
}

void steps_and_contact(Frames& frames, Sprite& npc, const std::vector<Sprite*>& bodies) {
    for (const Footstep& step : kFootsteps) {
        std::vector<Sprite*> on_frame;
        for (Sprite* b : bodies) {
            // The latch gives one sound per footfall although a frame lasts several ticks. Bodies
            // landing on the same tick share one sound, placed at the first of them.
            if (value(*b, kRusherStepLatch) == 0 && b->get_frame() == step.frame) on_frame.push_back(b);
        }
        if (on_frame.empty()) continue;
        for (Sprite* b : on_frame) set_value(*b, kRusherStepLatch, 1);
        call_play_sound_all_npc_object79(frames, kFootstepSound, step.ratio, on_frame.front()->exact_x, kFootstepVolume);
    }
    for (Sprite* b : bodies) {
        if (b->get_frame() != kFootsteps[0].frame && b->get_frame() != kFootsteps[1].frame) {
            set_value(*b, kRusherStepLatch, 0);
        }
    }
    // Contact is tested only while some body plays "Rush", so a watching or hopping rusher does
    // not hurt. Both distances are inclusive: 48 across and 32 between the centres still hits.
    if (value(player_controller(frames), kMotherMove1) == kMoveImmune) return;
    if (value(npc, kNpcStompable) != kStompableYes) return;
    if (std::abs(npc.exact_x - player_x(frames)) > kContactReachX) return;
    if (std::abs(centre_y(npc) - player_centre_y(frames)) > kContactReachY) return;
    hit_player(frames, kContactDamage);
}

// Each restart is guarded by a check of the current animation, since restarting every tick would
// hold it on its opening frame. A hopping body is left alone and keeps the "Fall" that enter gave
// it, even on the ground.
void animate(Sprite& npc, const std::vector<Sprite*>& bodies) {
    for (Sprite* b : bodies) {
        const double state = value(*b, kRusherState);
        if (value(npc, kNpcAir) != 0) {
            if (state != kRusherHopping && !b->is_animation("Fall")) restart_animation(*b, "Fall");
        } else if (state == kRusherWatching && !b->is_animation("Default")) {
            restart_animation(*b, "Default");
        } else if (state == kRusherRushing && !b->is_animation("Rush")) {
            restart_animation(*b, "Rush");
        }
    }
}

// Each step reads the states the one before left, so that a body that
// changes state runs the next state's step in the same tick.
void run_concern_rusher_states(Frames& frames, Sprite& npc) {
    std::vector<Sprite*> bodies = bodies_in(frames, kRusherWatching);
    if (!bodies.empty()) {
        set_global(frames, kGlobalCounter, 0);
        set_value(npc, kNpcMoving, 0);
        watch(frames, npc, bodies);
    }
    bodies = bodies_in(frames, kRusherHopping);
    if (!bodies.empty()) {
        set_value(npc, kNpcDirection, sign_toward_player(frames, npc));
        hop(frames, npc, bodies);
    }
    bodies = bodies_in(frames, kRusherRushing);
    if (!bodies.empty()) {
        set_value(npc, kNpcDirection, sign_toward_player(frames, npc));
        set_value(npc, kNpcMoving, 1);
        rush(npc, bodies);
    }
    // Chosen by animation, not state: a rusher that has left the ground is switched to "Fall" by
    // animate, which stops its footsteps and contact from the next tick.
    bodies = selected_where(frames, kRusherBodyList, [](const Sprite& b) { return b.is_animation("Rush"); });
    if (!bodies.empty()) {
        for (Sprite* b : bodies) b->set_animation_speed(kRushAnimationSpeed);
        steps_and_contact(frames, npc, bodies);
    }
    animate(npc, selected_where(frames, kRusherBodyList, [](const Sprite&) { return true; }));
}

void place_concern_rusher_body(Frames& frames, Sprite& body, Sprite& npc) {
    place_on_owner(body, npc);
    size_on_owner(body, npc);
    tint_with(body, Color::white());
    const bool stomped = value(npc, kNpcStompable) != kStompableYes;
    // Runs after the state steps, so any speed they gave a stomped rusher this tick is cancelled
    // here.
    if (stomped) {
        body.force_frame(body.get_frame());
        set_value(npc, kNpcSpeed, 0);
    } else if (value(npc, kNpcVulnerable) > kEnemyDying) {
        body.resume_animation();
    }
    place_red_at_vulnerable_npc(frames, body);
    if (value(npc, kNpcVulnerable) > kEnemyDying) return;
    shake_on_owner(body, npc, kBodyShake);
    // Repeated because the call above for hurt NPCs may have tinted the body red; a dying body is
    // drawn in its plain colours.
    tint_with(body, Color::white());
    body.set_layer(kLayerFront);
    body.force_frame(body.get_frame());
    destroy_if_npc_vulnerable_at_most_minus110(frames, body);
}

void update_concern_rushers(Frames& frames) {
    set_up_new(frames, [&](Sprite& npc) { init_concern_rusher(frames, npc); });
    each_enemy_with_bodies(frames, kRusherBodyList, kRusherBodyOwner,
                           [&](Sprite& npc) { run_concern_rusher_states(frames, npc); });
    each_body_with_npc(frames, kRusherBodyList, kRusherBodyOwner,
                         [&](Sprite& body, Sprite& npc) { place_concern_rusher_body(frames, body, npc); });
}

}  // namespace rusher_cpp

void run_concern_rushers(Frames& frames) { concern_enemies::run_kind(frames, kConcernRusherNpc, rusher_cpp::update_concern_rushers); }
