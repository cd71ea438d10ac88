// The concern's egg thrower (enemy type 34): it stands its ground, faces
// the player and throws an egg on a fixed cycle; a block that only the
// player collides with keeps the player out of it. Marked for its final
// fall ("usurper"), it jumps, lands with a thump and dies. Its body
// (Object81) holds the throw and the fall.
#include <algorithm>

#include "game/definitions/values/object246.h"
#include "game/definitions/values/object81.h"
#include "game/events/stronghold_city/concern_enemies.h"

namespace egg_thrower_cpp {

using namespace concern_enemies;

// "usurper" starts at 1, which run_thrower_states treats like 0 as not marked; any other value
// starts the final fall.
constexpr ValueSetting kSetUp[] = {
    {kNpcHealth, 200}, {kNpcMaxHealth, 200}, {kNpcDeathStyle, 1}, {kNpcVulnerable, 1},
    {kNpcQuads, 5},    {kNpcUsurper, 1},     {kNpcUsurperLive, 1},
};

// The block stands this far left of and above the body's hot spot.
constexpr double kBlockLeft = 32;
constexpr double kBlockUp = 72;
// Twice kBlockLeft, so the block reaches equally far to both sides of the body's hot spot.
constexpr float kBlockWidth = 64;
constexpr float kBlockHeight = 72;

// The throw clock: the wind-up from kWindUp (at double speed), the blast
// at kBlast (held at kBlastEnd), the release from kRelease (resumed at
// kResume), the egg at kEgg (held at kEggEnd), and after the throw back
// to kAfterThrow once the body shows its last frame.
constexpr double kWindUp = 50;
constexpr double kBlast = 65;
constexpr double kBlastEnd = 75;
constexpr double kRelease = 130;
constexpr double kResume = 140;
constexpr double kEgg = 150;
constexpr double kEggEnd = 160;
// From here to the wind-up at 50 the clock has 210 sixtieths to run, and it runs them only on
// screen: about three and a half seconds between throws.
constexpr double kAfterThrow = -160;
constexpr int kHeldFrame = 2;
constexpr int kLastThrowFrame = 8;
constexpr double kBlastAbove = 48;
constexpr double kEggAhead = 48;

constexpr double kFinalJump = -600;
constexpr double kCountdownEnd = 17;
constexpr double kWeakAngle = 5;

void init_concern_thrower(Frames& frames, Sprite& npc) {
    Sprite& body = spawn_at(frames, create_object_81, npc.exact_x, npc.exact_y, kLayerSprites);
    set_value(body, kThrowerBodyOwner, value(npc, kNpcId));
    // Zero lets the thrower turn toward the player; with any other value run_thrower_states leaves
    // its direction alone.
    set_value(body, kThrowerFacing, data_token(npc, 2));
    size_enemy(npc, 70, 80);
    apply_values(npc, kSetUp);
    set_string(npc, kNpcStrWeaknesses, "1,1,1,1,1,1,80,1,1,1,1");
    set_string(npc, kNpcStrWeakMulti, "0,0,0,0,0,0,0,0,0,0,2");
    Sprite& block =
        spawn_at(frames, create_object_246, npc.exact_x - kBlockLeft, npc.exact_y - kBlockUp, kLayerCollisions);
    // The block carries the same "id" as the body, which is how place_concern_thrower_body finds
    // it to move it and, at death, to remove it.
    set_value(block, kSolidBlockOwner, value(npc, kNpcId));
    set_value(block, kSolidBlockTag, kSolidBlockPoundFloor);
    block.set_width(kBlockWidth);
    block.set_height(kBlockHeight);
}

// The low end is in and the high end out, so setting the clock to a window's high end leaves that
// window at once. The blast and the egg use this to happen once a throw.
bool clock_in(const Sprite& b, double low, double high) {
    const double w = value(b, kThrowerClock);
    return w >= low && w < high;
}

void wind_up(Frames& frames, const std::vector<Sprite*>& bodies) {
    for (Sprite* b : bodies) {
        // This comes on top of the step run_throw_cycle adds on screen, which makes the double
        // speed; off screen it is the only step.
        add_value(*b, kThrowerClock, sixtieths());
        if (!b->is_animation("Throw")) restart_animation(*b, "Throw");
    }
    const auto blasting = where(bodies, [](const Sprite& b) { return clock_in(b, kBlast, kBlastEnd); });
    if (!blasting.empty()) {
        // The clock skips from the 65 to 75 window to 75 before the explosion is made, so the next
        // tick does not make another.
        for (Sprite* b : blasting) set_value(*b, kThrowerClock, kBlastEnd);
        call_spawn_explosion_all_npc_object81(frames, blasting.front()->exact_x, blasting.front()->exact_y - kBlastAbove);
    }
    for (Sprite* b : bodies) {
        // Holds the wind-up pose until release resumes the animation, however long the clock takes
        // to reach 130.
        if (b->get_frame() > kHeldFrame) b->force_frame(kHeldFrame);
    }
}

void throw_egg(Frames& frames, const Sprite& npc, const Sprite& body) {
    call_play_sound_all_npc_object81(frames, 80, 1.25, body.exact_x, 0);
    Sprite& egg = spawn_at(frames, create_NPC, body.exact_x + value(npc, kNpcDirection) * kEggAhead,
                           body.exact_y - enemy_half_height(body), kLayerSprites);
    set_value(egg, kNpcType, kThrownExplosive);
    set_value(egg, kNpcVariable, kExplosiveEgg);
    set_value(egg, kNpcMaxSpeed, 400);
    set_string(egg, kNpcStrData, "10,0,0");
    // The body's width carries the facing, since place_concern_thrower_body multiplies it by the
    // direction: a negative width sends the egg left.
    set_value(egg, kNpcDirection, sign_of(body.get_scaled_width()));
}

void release(Frames& frames, const Sprite& npc, const std::vector<Sprite*>& bodies) {
    for (Sprite* b : bodies) add_value(*b, kThrowerClock, sixtieths());
    // The move to 140 takes the body out of this test, so the animation is resumed once. A clock
    // of 130 becomes 131 here and then 140, and the egg follows at 150.
    for (Sprite* b : where(bodies, [](const Sprite& b) { return value(b, kThrowerClock) < kResume; })) {
        set_value(*b, kThrowerClock, kResume);
        b->resume_animation();
    }
    const auto throwing = where(bodies, [](const Sprite& b) { return clock_in(b, kEgg, kEggEnd); });
    if (!throwing.empty()) {
        for (Sprite* b : throwing) set_value(*b, kThrowerClock, kEggEnd);
        throw_egg(frames, npc, *throwing.front());
    }
    // The animation, not the clock, ends the throw: the clock runs on past 160 until the last
    // frame shows, and then drops to -160 for the next wait.
    for (Sprite* b : where(bodies, [](const Sprite& b) { return b.get_frame() == kLastThrowFrame; })) {
        set_value(*b, kThrowerClock, kAfterThrow);
        restart_animation(*b, "Default");
    }
}

// On screen the clock runs one step a tick below the wind-up and two from
// it on; off screen it stands below the wind-up and runs one step from it.
void run_throw_cycle(Frames& frames, const Sprite& npc, const std::vector<Sprite*>& bodies) {
    if (value(npc, kNpcOnScreen) == 1) {
        for (Sprite* b : bodies) add_value(*b, kThrowerClock, sixtieths());
    }
    const auto winding = where(bodies, [](const Sprite& b) { return clock_in(b, kWindUp, kRelease); });
    if (!winding.empty()) wind_up(frames, winding);
    // Chosen after wind_up has moved the clocks, so a body that it brings from 129 to 130 starts
    // its release in the same tick.
    const auto releasing = where(bodies, [](const Sprite& b) { return value(b, kThrowerClock) >= kRelease; });
    if (!releasing.empty()) release(frames, npc, releasing);
}

void land(Frames& frames, const Sprite& npc, const std::vector<Sprite*>& bodies) {
    // Leaving the jumping state first keeps the thump, the debris and the shake to a single
    // landing. The countdown to death in run_thrower_states starts from this value in the same
    // tick.
    for (Sprite* b : bodies) set_value(*b, kThrowerFall, kThrowerLanded);
    const double x = bodies.front()->exact_x;
    call_play_sound_all_npc_object81(frames, 13, 0.7, x, 1);
    call_play_sound_all_npc_object81(frames, 63, 0.8, x, -2);
    call_spawn_randoms_all_npc_object81(frames, "Back", npc.exact_x, npc.exact_y, "#Value2,3");
    shake_camera(frames, 5);
    for (Sprite* b : bodies) b->force_frame(1);
}

double fall_of(const Sprite& b) { return value(b, kThrowerFall); }

// The fall value is both a state and, from kThrowerLanded on, a count of sixtieths, so the steps
// below compare it by order as well as by equality. They also run in sequence on purpose: each
// reads what the ones before it have just set.
void run_thrower_states(Frames& frames, Sprite& npc) {
    const std::vector<Sprite*> bodies = selected_where(frames, kThrowerBodyList, [](const Sprite&) { return true; });
    const bool idle = std::any_of(bodies.begin(), bodies.end(), [](const Sprite* b) {
        return fall_of(*b) == kThrowerNotFalling && value(*b, kThrowerFacing) == 0;
    });
    if (value(npc, kNpcHealth) > 0 && idle && value(npc, kNpcAir) == 0) {
        const double toward = sign_toward_player(frames, npc);
        // A direction of 0 would give the body a width of zero in place_concern_thrower_body, so a
        // player straight above or below counts as being on the right.
        set_value(npc, kNpcDirection, toward == 0 ? 1 : toward);
    }
    const auto cycling = where(bodies, [](const Sprite& b) { return value(b, kThrowerCycle) == 0; });
    if (!cycling.empty()) run_throw_cycle(frames, npc, cycling);
    if (value(npc, kNpcAir) != 0) {
        for (Sprite* b : where(bodies, [](const Sprite& b) { return !b.is_animation("Fall") && fall_of(b) <= kThrowerJumping; })) {
            restart_animation(*b, "Fall");
            // Being in the air breaks off a throw. Back on the ground the clock has to count from
            // 0 to 50 again before the next wind-up.
            set_value(*b, kThrowerClock, 0);
        }
    } else {
        for (Sprite* b : bodies) {
            if (!b->is_animation("Throw") && !b->is_animation("Default") && fall_of(*b) == kThrowerNotFalling) {
                restart_animation(*b, "Default");
            }
        }
    }
    if (std::any_of(bodies.begin(), bodies.end(), [](const Sprite* b) { return fall_of(*b) > kThrowerNotFalling; })) {
        set_value(npc, kNpcEnabled, 1);
    }
    const double usurper = value(npc, kNpcUsurper);
    const auto standing = where(bodies, [](const Sprite& b) { return fall_of(b) == kThrowerNotFalling; });
    if (usurper != 0 && usurper != 1 && !standing.empty()) {
        set_value(npc, kNpcSpeed2, kFinalJump);
        // This has to be set along with the jumping state: the landing test further down runs in
        // this same tick, and with "air" still 0 it would land the thrower before it had left the
        // ground.
        set_value(npc, kNpcAir, 1);
        set_value(npc, kNpcDeathPause, 0);
        for (Sprite* b : standing) {
            set_value(*b, kThrowerFall, kThrowerJumping);
            restart_animation(*b, "Fall");
        }
    }
    const auto jumping = where(bodies, [](const Sprite& b) { return fall_of(b) == kThrowerJumping; });
    if (value(npc, kNpcAir) == 0 && !jumping.empty()) land(frames, npc, jumping);
    for (Sprite* b : where(bodies, [](const Sprite& b) { return fall_of(b) >= kThrowerLanded; })) {
        add_value(*b, kThrowerFall, sixtieths());
        // Taking off the full maximum, 200 from a health of at most 200, leaves zero or less
        // however little the thrower was hurt before.
        if (fall_of(*b) >= kCountdownEnd) add_value(npc, kNpcHealth, -value(npc, kNpcMaxHealth));
    }
}

// Sets the angle for all selected throwers, then lets the direction 1 step adjust it. A single
// body showing "Throw" clears it again for all of them, so this must run after the states, which
// start and end that animation.
void set_weak_angles(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcWeakAngle, kWeakAngle); });
    set_npc_weakangle_where_direction_1(frames);
    const bool throwing = first_instance_where(frames, kThrowerBodyList, [](const Sprite& b) {
                              return b.is_animation("Throw");
                          }) != nullptr;
    if (!throwing) return;
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        set_value(npc, kNpcWeakAngle, 0);
        set_value(npc, kNpcAngle, 0);
    });
}

void place_concern_thrower_body(Frames& frames, Sprite& body, const Sprite& npc) {
    place_on_owner(body, npc);
    // A direction of -1 makes the width negative and so mirrors the body: an image 40 wide is
    // drawn at 80 or -80.
    set_width(body, body.get_image_width() * 2.0 * value(npc, kNpcDirection));
    tint_with(body, Color::white());
    const double id = value(body, kThrowerBodyOwner);
    // Each body finds its blocks by a look-up: a walk of every block for each
    // would make a crowd of throwers cost the square of its size.
    static InstancesByValue blocks_by_owner(kSolidBlockList, kSolidBlockOwner);
    blocks_by_owner.each(frames, id, [&](Sprite& block) {
        // Keeps the block round the body with the offsets it was made with: for a body at 500, 300
        // it goes to 468, 228.
        set_value(block, kSolidBlockWorkX, body.exact_x - kBlockLeft);
        set_value(block, kSolidBlockWorkY, body.exact_y - kBlockUp);
    });
    place_red_at_vulnerable_npc(frames, body);
    // A living thrower is finished here; what follows is for a dying one.
    if (value(npc, kNpcVulnerable) > kEnemyDying) return;
    shake_on_owner(body, npc, kBodyShake);
    // Laid over whatever the hurt step above did to the tint, so a dying body shows in its plain
    // colours.
    tint_with(body, Color::white());
    body.set_layer(kLayerFront);
    body.set_animation("Fall");
    body.force_frame(1);
    // The player can pass as soon as the thrower is dying, while its body is still shaking.
    blocks_by_owner.each(frames, id, [](Sprite& block) { block.destroy(); });
    // Kept last because it may destroy the body, which nothing may use afterwards.
    destroy_if_npc_vulnerable_at_most_minus110(frames, body);
}

void update_concern_throwers(Frames& frames) {
    set_up_new(frames, [&](Sprite& npc) { init_concern_thrower(frames, npc); });
    each_enemy_with_bodies(frames, kThrowerBodyList, kThrowerBodyOwner,
                           [&](Sprite& npc) { run_thrower_states(frames, npc); });
    set_weak_angles(frames);
    each_body_with_npc(frames, kThrowerBodyList, kThrowerBodyOwner,
                         [&](Sprite& body, Sprite& npc) { place_concern_thrower_body(frames, body, npc); });
}

}  // namespace egg_thrower_cpp

void run_concern_throwers(Frames& frames) {
    concern_enemies::run_kind(frames, kConcernThrowerNpc, egg_thrower_cpp::update_concern_throwers);
}
