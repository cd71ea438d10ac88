// The grabber knocked down (move 7): thrown away from the player by the
// shared NPC movement, lying a while with every blow passing through, and
// shocked once should it lie on a shock post (a fifth of its health, a
// flash, sparks, and the ignition asked of the behaviour); then the
// backflip up onto the floor platform of its side, which restores its
// weaknesses. Run with the bosses and the sprite selected.
#include <string>
#include <vector>

#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_knockdown_cpp {

// "me-move2" through the move.
constexpr double kThrown = 1;
constexpr double kFalling = 2;
// Lying is a range and not one value: the counter climbs from 3 to 80 and then jumps to 100, so
// the tests for it run from kLying to below kGetUp.
constexpr double kLying = 3;
constexpr double kGetUpAt = 80;
constexpr double kGetUp = 100;
constexpr double kGetUpLeap = 101;
constexpr double kGotUp = 102;
constexpr double kKnockdownEnd = 132;

// "me-move4": the shock.
constexpr double kShockEnd = 100;
// Unlike 0, which means not yet shocked, this value bars a further shock in the same knockdown,
// yet still lets the boss get up.
constexpr double kShockOver = -1;

constexpr double kThrowSpeed = 1100;
constexpr double kThrowAtMost = 30;
constexpr double kRising = 1;
constexpr double kFallingAir = 2;
constexpr double kGrounded = 0;
// The throw is held on frame 6 so that the lying frame 7 does not show before the landing.
constexpr int kThrowHoldFrame = 6;
constexpr int kLyingFrame = 7;
// A height in level coordinates and not an offset from the boss, so it ties the backflip to the
// layout of the level.
constexpr double kGetUpPeakY = 320;
constexpr double kGetUpRate = 1.3;
constexpr double kShockCost = 0.2;
constexpr double kShockSlowMotion = 60;
constexpr double kSparksEvery = 0.03;
constexpr double kEmbersEvery = 0.06;

void puff(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    call_spawn_randoms_all_npc_n_mendelejev(frames, kSpritesLayerName, boss.exact_x, boss.exact_y, "#Value2,3");
}

bool live_post(const FrameObject& o) { return is_grabber_shock_post(o) && value(o, kObject162Locked) == kTrapLive; }

// With the NPCs on the post selected: positions from the first of them.
void start_grabber_shock(Frames& frames) {
    const Store w = working(frames);
    const Sprite& npc = first_selected_of(frames, kNpcList);
    const double x = npc.exact_x;
    const double y = npc.exact_y;
    const double height = npc.get_scaled_height();
    // Starting the shock clock also suspends the lying count, which waits for me-move4 to be zero
    // or below.
    w.set(kMeMove4, 1);
    w.set(kMeMakeIgnite, 1);
    call_play_sound_all_npc_object162_n_mendelejev(frames, 65, 0.7, x, -5);
    call_play_sound_all_npc_object162_n_mendelejev(frames, 55, 0.85, x, -4);
    set_global(frames, kGlobalSlowMotion, kShockSlowMotion);
    // The fifth is taken from the maximum: with a maximum of 500 a shock costs 100, however much
    // health is left. Each NPC selected on the post pays it.
    each_selected(frames.list(kNpcList),
                  [](Sprite& n) { add_value(n, kNpcHealth, -value(n, kNpcMaxHealth) * kShockCost); });
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc_object162_n_mendelejev(frames, kFrontLayerName, view.exact_x, view.exact_y,
                                                      kGrabberShockFlash);
    call_spawn_effects_all_npc_object162_n_mendelejev(frames, kBackLayerName, view.exact_x, view.exact_y,
                                                      kGrabberShockShade);
    call_spawn_effects_all_npc_object162_n_mendelejev(frames, kFrontLayerName, x, y - height * 0.5,
                                                      kGrabberShockBurst);
    each_grabber_sprite(frames, [](Sprite& sprite) {
        restart_animation(sprite, "Shock");
        sprite.set_layer(kLayerFront);
    });
    shake_camera(frames, 18);
}

void spawn_grabber_shock_sparks(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    const double mid_y = boss.exact_y - boss.get_scaled_height() * 0.5;
    if (every(frames, LevelTimer::kGrabberShockSparks, kSparksEvery)) {
        const int speed = 2000 + random(301);
        const int way = -random(180);
        call_spawn_effects_all_npc_n_mendelejev(frames, kBackLayerName, boss.exact_x, mid_y,
                                                "AnimFrame,76,Width*,0.2,Height*,0.2,#MoveDir," + std::to_string(way) +
                                                    ",#MoveSpeed," + std::to_string(speed) +
                                                    ",#Slowdown,9000,#Resize,-90");
    }
    if (every(frames, LevelTimer::kGrabberShockEmbers, kEmbersEvery)) {
        const int angle = 90 * random(4);
        const int frame = 68 + random(3);
        const int dy = random(97);
        const int dx = random(129);
        call_spawn_effects_all_npc_n_mendelejev(frames, kFrontLayerName, boss.exact_x - 64 + dx, mid_y - 48 + dy,
                                                "AnimFrame," + std::to_string(frame) + ",Width*,1,Height*,1,Angle," +
                                                    std::to_string(angle) + ",#Death,3");
    }
}

// The shock over: the sprites back on the sprites' layer, each behind a
// guard of its rank round the guards.
void end_shock(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeMove2, kGetUp);
    w.set(kMeMove4, kShockOver);
    std::vector<FrameObject*> minas;
    each_instance(frames, kMinaList, [&minas](Sprite& mina) { minas.push_back(&mina); });
    std::size_t i = 0;
    each_grabber_sprite(frames, [&](Sprite& sprite) {
        sprite.set_layer(kLayerSprites);
        // The rank wraps: with two guards, three sprites go behind the first, the second and the
        // first again. If none were collected, the list is asked for its first instance, and a
        // null answer leaves the sprite where the layer change put it.
        FrameObject* behind = minas.empty() ? frames.list(kMinaList).first_instance() : minas[i++ % minas.size()];
        if (behind != nullptr) sprite.move_behind(*behind);
    });
}

// Each post is tested against every NPC: one lying on two posts is shocked
// twice.
void step_grabber_knockdown_ground(Frames& frames) {
    const Store w = working(frames);
    // Tested on each tick of lying until a shock comes, so a post that turns live under the boss
    // still catches it. The test stands outside the loop and is not repeated between posts, which
    // is why two of them can strike in one tick.
    if (w.number(kMeMove4) == 0) {
        each_instance_where(frames, kObject162List, live_post, [&](Sprite& post) {
            select_where(frames, kNpcList, [&post](const Sprite& npc) { return npc.overlaps(post); },
                         [&] { start_grabber_shock(frames); });
        });
    }
    if (w.number(kMeMove4) > 0) {
        w.add(kMeMove4, sixtieths());
        spawn_grabber_shock_sparks(frames);
    }
    if (w.number(kMeMove4) >= kShockEnd) end_shock(frames);
}

void step_grabber_knockback(Frames& frames) {
    const Store w = working(frames);
    bool falling = false;
    // Two things end the throw: a boss that has begun to fall, or 30 on the me-move3 clock if none
    // has. The first clears the clock, so the second test does not fire after it.
    each_grabber_boss(frames, [&falling](Sprite& boss) { falling = falling || value(boss, kNpcAir) >= kFallingAir; });
    if (falling) {
        w.set(kMeMove2, kFalling);
        w.set(kMeMove3, 0);
    }
    each_grabber_sprite(frames, [](Sprite& sprite) {
        if (sprite.get_frame() > kThrowHoldFrame) sprite.force_frame(kThrowHoldFrame);
    });
    if (w.number(kMeMove3) >= kThrowAtMost) {
        w.set(kMeMove2, kFalling);
        w.set(kMeMove3, 0);
    }
}

void land(Frames& frames) {
    const Store w = working(frames);
    // While no boss is grounded the body is skipped and the move stays in kFalling, to ask again
    // on the next tick.
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcAir) == kGrounded; }, [&] {
        const double x = grabber_boss(frames).exact_x;
        w.set(kMeMove2, kLying);
        puff(frames);
        call_play_sound_all_npc_n_mendelejev(frames, 13, 0.7, x, 0);
        call_play_sound_all_npc_n_mendelejev(frames, 63, 1.4, x, -6);
        shake_camera(frames, 8);
        // Switches off what the throw switched on; from here on the move places the boss itself,
        // along the leap.
        each_grabber_boss(frames, [](Sprite& boss) { set_value(boss, kNpcEnabled, 0); });
        each_grabber_sprite(frames, [](Sprite& sprite) {
            sprite.force_frame(kLyingFrame);
            sprite.resume_animation();
        });
    });
}

void aim_grabber_getup_leap(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = grabber_boss(frames);
    const double centre = w.number(kMeCenter);
    w.set(kLeapFromX, boss.exact_x);
    w.set(kLeapFromY, boss.exact_y);
    w.set(kLeapPeakY, kGetUpPeakY);
    w.set(kMeTrail, 1);
    select_where(frames, kObject162List, is_grabber_floor, [&] {
        // Picks the platform on the boss's half: a boss at x 900 with the centre at 640 gives sign
        // 1 and takes the floor whose side is 1. Landing, peak x and facing are written only if
        // such a floor is found.
        narrow(frames, kObject162List, paired_with(frames.list(kNpcList), [centre](const FrameObject& floor, const FrameObject& b) {
                   return value(floor, kGrabberFloorSide) == sign_of(b.exact_x - centre);
               }), [&] {
                   const Sprite& floor = first_selected_of(frames, kObject162List);
                   w.set(kLeapToX, floor.exact_x);
                   w.set(kLeapToY, floor.exact_y);
                   // The peak lies halfway: a leap from 900 to 1000 has it at 950.
                   w.set(kLeapPeakX, static_cast<float>((w.number(kLeapToX) + w.number(kLeapFromX)) * 0.5));
                   const double way = sign_of(centre - w.number(kLeapToX));
                   each_grabber_boss(frames, [way](Sprite& b) { set_value(b, kNpcDirection, way); });
               });
    });
}

void step_grabber_getup_leap(Frames& frames) {
    const Store w = working(frames);
    // Progress is capped before the boss is placed, so an overshoot such as 1.02 does not count.
    // It is cleared only after placing and posing; cleared sooner, the boss would be placed for
    // the start of the leap.
    if (w.number(kLeapProgress) >= 1) {
        w.set(kMeMove2, kGotUp);
        w.set(kLeapProgress, 1);
    }
    place_grabber_on_leap(frames);
    pose_grabber_backflip(frames);
    if (w.number(kMeMove2) != kGotUp) return;
    w.set(kLeapProgress, 0);
    w.set(kMeLanding, 1);
    const Sprite& boss = grabber_boss(frames);
    call_play_sound_all_npc_n_mendelejev(frames, 13, 1.1, boss.exact_x, 0);
    call_spawn_randoms_all_npc_n_mendelejev(frames, kBackLayerName, boss.exact_x, boss.exact_y, "#Value2,3");
}

}  // namespace grabber_knockdown_cpp

void run_grabber_knockdown_move(Frames& frames) {
    using namespace grabber_knockdown_cpp;
    const Store w = working(frames);
    // The set-up leaves me-move3, me-move4 and the leap progress alone, so the move relies on
    // finding all three at 0.
    if (w.number(kMeMove2) == 0) {
        w.set(kMeMove2, kThrown);
        w.set(kMeBehave1, 2);
        w.set(kMeBehave2, 0);
        w.set(kMeBehave3, 0);
        w.set(kMeBetweenAttack, 0);
        w.set(kMeFellOver, 1);
        const double px = player_x(frames);
        each_grabber_boss(frames, [px](Sprite& boss) {
            set_value(boss, kNpcEnabled, 1);
            set_value(boss, kNpcDirection, sign_of(px - boss.exact_x));
            // The boss faces the player but flies the other way: a player to the right gives
            // direction 1 and a speed of -1100.
            set_value(boss, kNpcSpeed, value(boss, kNpcDirection) * -kThrowSpeed);
            set_value(boss, kNpcSpeed2, 0);
            // Marks the boss as airborne at once, so that a grounded state from before the throw
            // does not pass for a landing.
            set_value(boss, kNpcAir, kRising);
            set_string(boss, kNpcStrWeaknesses, kWeaknessesPassAll);
        });
        each_grabber_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Shot"); });
    }
    if (w.number(kMeMove2) == kThrown) {
        w.add(kMeMove3, sixtieths());
        step_grabber_knockback(frames);
    }
    // Ahead of land(), so the posts are first tested on the tick after touchdown, while the lying
    // count below already starts in the landing tick.
    if (w.number(kMeMove2) >= kLying && w.number(kMeMove2) < kGetUp) step_grabber_knockdown_ground(frames);
    if (w.number(kMeMove2) == kFalling) land(frames);
    if (w.number(kMeMove4) <= 0 && w.number(kMeMove2) >= kLying && w.number(kMeMove2) < kGetUp) {
        w.add(kMeMove2, sixtieths());
        if (w.number(kMeMove2) >= kGetUpAt) w.set(kMeMove2, kGetUp);
    }
    // Reached in the same tick in which the lying time or the shock ends. Moving the counter on to
    // 101 makes this run once, and the leap takes its first step right after it.
    if (w.number(kMeMove2) == kGetUp) {
        w.set(kMeMove2, kGetUpLeap);
        puff(frames);
        call_play_sound_all_npc_n_mendelejev(frames, 80, 0.7, grabber_boss(frames).exact_x, -4);
        shake_camera(frames, 8);
        aim_grabber_getup_leap(frames);
    }
    if (w.number(kMeMove2) == kGetUpLeap) {
        w.add(kLeapProgress, kGetUpRate * frame_delta);
        step_grabber_getup_leap(frames);
    }
    // Until the settling answers true, the boss keeps the weaknesses set at the throw, so blows
    // pass through it during the leap as well.
    if (settle_grabber_move(frames, kGotUp, kKnockdownEnd)) {
        each_grabber_boss(frames, [](Sprite& boss) { set_string(boss, kNpcStrWeaknesses, kWeaknessesOpen); });
    }
}
