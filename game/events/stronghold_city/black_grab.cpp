// The black boss's grab: the screen darkens, the boss leaps onto the
// player and holds him, rises with him and throws him down; he bounces
// back up and is caught and thrown again, five impacts in all; the last
// releases him with a final hit, and the boss leaps to the other side of
// the arena and starts its taunting walk and the drops.
#include <cmath>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/randoms.h"
#include "game/events/stronghold_city/black_fight.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/value.h"

namespace black_grab_cpp {

// The grab's counter: the start (0), the leap (1), the hold (2 to 99), the
// rise (100 to 299), the fall (300 to 399), the bounce (400 to 599), the
// release (600, then 601) and the leap back (601 to 999).
constexpr double kLeaping = 1;
constexpr double kHolding = 2;
constexpr double kRising = 100;
constexpr double kRiseEnd = 200;
constexpr double kFalling = 300;
constexpr double kBouncing = 400;
constexpr double kReleased = 600;
constexpr double kLeavingBack = 601;
constexpr double kGrabEnd = 1000;
// The hold lasts until 40 (38 ticks on the ground), the rise until 120; a
// caught bounce goes back into the rise 13 ticks before the next throw.
constexpr double kHoldEnd = 40;
constexpr double kThrowAt = 120;
// Writing 107 puts the counter back inside the rise's range, so the same code carries both again:
// it counts from 107 to 120, then jumps to 300 for the next throw.
constexpr double kCaught = 107;

// The leap onto the player takes 1/7.5 s.
constexpr double kGrabLeapRate = 7.5;
constexpr double kArenaLeft = 680;
constexpr double kArenaRight = 1866;
constexpr double kLandingFall = 600;
constexpr float kSlamdunkSpeed = 14;
// Where the boss holds the player, and how high it rises.
constexpr double kHandAhead = 52;
constexpr double kHandAbove = 24;
constexpr double kApexAbove = 280;
constexpr double kCarryBehind = 40;
constexpr double kCarryAbove = 40;
constexpr double kCarryEase = 10;
// The climb's speed is 15 times the distance to the apex, less 100: 280 away gives 4100 a second,
// 20 away gives 200, and at 100 / 15, about 6.7, it is zero, so the boss settles just under the
// apex.
constexpr double kRiseSteepness = 15;
constexpr double kRiseEase = 100;
constexpr double kThrowFall = 2000;
constexpr double kBossSink = 200;
constexpr double kBounceRise = 1400;
// y grows downward, so the catch point lies 32 under the apex: with the apex at 340 the player is
// caught at 372 or higher.
constexpr double kCatchBelowApex = 32;
constexpr int kImpacts = 5;
constexpr int kRedPuffs = 8;
constexpr double kReleaseLift = 64;
constexpr double kFinalHitAbove = 32;
constexpr double kFinalHitSize = 32;
// The final hit leaves the player this much health; when he has no more,
// it does this much.
constexpr double kHealthLeft = 10;
constexpr double kFullHit = 100;
// Hit pauses: at the start, at each impact, after the release.
constexpr double kStartPause = 50;
constexpr double kImpactPause = 4;
constexpr double kReleasePause = 20;

constexpr int kStartFrame = 4;
constexpr int kLeapFrame = 7;
constexpr int kHoldFrame = 3;
constexpr int kRiseLoopFrom = 8;
constexpr int kRiseLoopTo = 6;
constexpr int kStillsFrame = 7;
constexpr int kFallingFrame = 8;
constexpr int kCatchFrame = 4;

double count(Frames& frames) { return working(frames).number(kBlackCount); }
// The range is half open: 300 is inside kFalling to kReleased, 600 is not. Phases that count up
// are tested by range; == is kept for 0, 1 and 600, which are written into the counter and not
// counted to.
bool count_in(Frames& frames, double from, double until) { return count(frames) >= from && count(frames) < until; }

// The player is two objects: this controller holds his position and direction, while player_sprite
// carries the animation.
Sprite& player(Frames& frames) { return player_controller(frames); }
void set_player(Frames& frames, int k, double x) { set_value(player(frames), k, x); }

// Used when the rise starts and again at each catch, where it replaces the "Flip" of the last
// impact. The fall forces a frame and counts on the animation set here.
void catch_player_pose(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Stills");
    robin.force_frame(kStillsFrame);
}

}  // namespace black_grab_cpp

// One call is one tick. A phase that finishes writes the counter of the next, so landing to hold,
// hold to rise, rise to fall and impact to bounce go on within the same call. The catch and the
// release wait for the next call, because their tests stand above the slam.
void run_black_grab(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kThrownDebrisEffect) set_value(e, kEffectsVariable4, 0);
    });
    // Tested before the start, so the tick that writes kLeaping does not also take a leap step.
    if (count(frames) == kLeaping) {
        w.add(kBlackLerp, frame_delta * kGrabLeapRate);
        run_black_grab_leap(frames);
    }
    if (count(frames) == 0) {
        w.set(kBlackCount, kLeaping);
        each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcUsurper, 0); });
        each_black_sprite(frames, [](Sprite& s) {
            s.set_animation("Shoot");
            s.force_frame(kStartFrame);
        });
        call_play_sound_all_npc(frames, 34, 1.4, 0, -3);
        each_selected_boss(frames, [](Sprite& b) {
            set_value(b, kNpcMoving, 0);
            set_value(b, kNpcSpeed, 0);
        });
        face_black_boss_to_player(frames);
        set_global(frames, kGlobalHitPause, kStartPause);
        const Sprite& view = camera(frames);
        call_spawn_effects_all_npc(frames, kSpritesLayerName, view.exact_x - static_cast<float>(view_width(frames) * 0.5),
                                   view.exact_y - static_cast<float>(view_height(frames) * 0.5),
                                   "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,70,Back,Filter,0,#Death,0.1,"
                                   "#Cutscene,5534");
        aim_black_grab_leap(frames);
    }
    if (count_in(frames, kHolding, kRising)) run_black_grab_hold(frames);
    if (count_in(frames, kRising, kFalling)) run_black_grab_rise(frames);
    // Writing 601 here lets the last test below ask for the leap back in this same call, and sets
    // the release pause just once.
    if (count(frames) == kReleased) {
        w.set(kBlackCount, kLeavingBack);
        set_global(frames, kGlobalHitPause, kReleasePause);
    }
    if (count_in(frames, kFalling, kReleased)) {
        // From the throw on he is pinned in x, 40 to the dir side of the boss, while the rise
        // eases him to the opposite side. The slam is left to move his y.
        set_player(frames, kMotherX, selected_black_boss(frames).exact_x + black_dir(frames) * kCarryBehind);
        run_black_grab_slam(frames);
    }
    if (count_in(frames, kLeavingBack, kGrabEnd)) end_black_grab(frames);
}

// The target is the player's place at this moment and is not followed later; wherever he has gone
// by the landing, the hold sets him at the boss's hand.
void aim_black_grab_leap(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    const Sprite& boss = selected_black_boss(frames);
    w.set(kBlackWasX, boss.exact_x);
    w.set(kBlackWasY, boss.exact_y);
    w.set(kBlackGoX, player_x(frames));
    w.set(kBlackGoY, player_y(frames));
    w.set(kBlackLerp, 0);
    // In the grab this slot counts impacts, 0 to 5. run_black_moves reads the same slot as a
    // leap's speed, so the count has to start from 0 here.
    w.set(kBlackGoSpeed, 0);
    if (w.number(kBlackGoX) < kArenaLeft) w.set(kBlackGoX, kArenaLeft);
    if (w.number(kBlackGoX) > kArenaRight) w.set(kBlackGoX, kArenaRight);
}

// Moves the boss in a straight line by kBlackLerp, which the caller advances. At 60 calls a second
// the step is 7.5 / 60 = 0.125, so the leap takes eight calls.
void run_black_grab_leap(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    if (once(frames, LevelMarker::kBlackGrabLeapSound, true)) call_play_sound_all_npc(frames, 44, 1.5, 0, 0);
    each_black_sprite(frames, [](Sprite& s) {
        s.set_animation("Leap");
        s.force_frame(kLeapFrame);
    });
    const double lerp = w.number(kBlackLerp);
    const double was_x = w.number(kBlackWasX);
    const double was_y = w.number(kBlackWasY);
    const double go_x = w.number(kBlackGoX);
    const double go_y = w.number(kBlackGoY);
    each_selected_boss(frames, [&](Sprite& b) {
        // The last step can pass 1 and put the boss beyond the target; the block after the test
        // below then writes the exact end point in the same call.
        set_value(b, kNpcX, was_x + (go_x - was_x) * lerp);
        set_value(b, kNpcY, was_y + (go_y - was_y) * lerp);
        b.set_position(round_half_up(value(b, kNpcX)), round_half_up(value(b, kNpcY)));
    });
    if (lerp < 1) return;
    each_selected_boss(frames, [&](Sprite& b) {
        set_value(b, kNpcX, go_x);
        set_value(b, kNpcY, go_y);
        set_value(b, kNpcEnabled, 1);
        set_value(b, kNpcSpeed2, kLandingFall);
        b.set_position(round_half_up(go_x), round_half_up(go_y));
    });
    w.set(kBlackLerp, 0);
    w.set(kBlackCount, kHolding);
    each_black_sprite(frames, [](Sprite& s) {
        restart_animation(s, "Slamdunk");
        s.set_animation_speed(kSlamdunkSpeed);
    });
    call_play_sound_all_npc(frames, 63, 1.5, black_sprite(frames).exact_x, -8);
    call_routine<kNpcList>(frames, kResetPlayerState);
    // The freeze holds through all the throws; the last impact calls kReleasePlayer to end it.
    call_routine<kNpcList>(frames, kFreezePlayer);
    // Opposite to the boss's direction, so the two face each other; the rise turns him the same
    // way as the boss.
    set_player(frames, kMotherDirection, -black_dir(frames));
    set_player(frames, kMotherMultiY, 0);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Grabbed");
    each_black_sprite(frames, [&](Sprite& s) { s.move_front(robin); });
}

void run_black_grab_hold(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    const Sprite& boss = selected_black_boss(frames);
    const double dir = black_dir(frames);
    set_player(frames, kMotherX, boss.exact_x + dir * kHandAhead);
    set_player(frames, kMotherY, boss.exact_y - kHandAbove);
    // One boss on the ground is enough. While it is in the air the counter stands still, so the 38
    // ticks start at touchdown and not at the end of the leap.
    bool grounded = false;
    each_selected_boss(frames, [&](const Sprite& b) { grounded = grounded || value(b, kNpcAir) == 0; });
    if (grounded) w.add(kBlackCount, sixtieths());
    each_selected_boss(frames, [](Sprite& b) {
        if (value(b, kNpcX) < kArenaLeft) {
            set_value(b, kNpcX, kArenaLeft);
            b.set_x(kArenaLeft);
        }
        if (value(b, kNpcX) > kArenaRight) {
            set_value(b, kNpcX, kArenaRight);
            b.set_x(kArenaRight);
        }
    });
    hold_black_sprites(frames, kHoldFrame, kHoldFrame);
    if (count(frames) < kHoldEnd) return;
    w.set(kBlackCount, kRising);
    // kBlackWasY held the leap's start and now holds the apex: a boss standing at 620 gives 340.
    // It is kept through all the throws, so each catch happens at the same height.
    w.set(kBlackWasY, selected_black_boss(frames).exact_y - kApexAbove);
    call_play_sound_all_npc(frames, 80, 1.6, black_sprite(frames).exact_x, -4);
    each_black_sprite(frames, [](Sprite& s) { s.resume_animation(); });
    catch_player_pose(frames);
    set_player(frames, kMotherDirection, dir);
    // The rise and the throws write kNpcY themselves; kNpcEnabled is set to 1 again when the leap
    // back lands, in land_black_leap.
    each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcEnabled, 0); });
}

void run_black_grab_rise(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    const Sprite& boss = selected_black_boss(frames);
    const double dir = black_dir(frames);
    Sprite& p = player(frames);
    // Eases the player toward the carry point at ten times the gap a second. At 60 calls a second
    // that is a sixth of the gap per call: 60 closes by 10, then by about 8.3.
    add_value(p, kMotherX, (boss.exact_x - dir * kCarryBehind - value(p, kMotherX)) * frame_delta * kCarryEase);
    add_value(p, kMotherY, (boss.exact_y - kCarryAbove - value(p, kMotherY)) * frame_delta * kCarryEase);
    // Keeps the climb's animation going: a sprite that gets to frame 8 or later is sent back to 6.
    black_sprites_where(frames, [](const Sprite& s) { return s.get_frame() >= kRiseLoopFrom; }, [](Sprite& s) {
        s.force_frame(kRiseLoopTo);
        s.resume_animation();
    });
    if (count(frames) < kRiseEnd) {
        const double apex = w.number(kBlackWasY);
        each_selected_boss(frames, [&](Sprite& b) {
            // The minus sign lifts the boss. After a throw, the same formula brings it back up
            // from where it sank.
            add_value(b, kNpcY, -(std::abs(value(b, kNpcY) - apex) * kRiseSteepness - kRiseEase) * frame_delta);
        });
        cap_black_grab_rise(frames);
    }
    w.add(kBlackCount, sixtieths());
    each_selected_boss(frames, [](Sprite& b) { b.set_y(round_half_up(value(b, kNpcY))); });
    if (count(frames) < kThrowAt) return;
    each_black_sprite(frames, [](Sprite& s) { s.resume_animation(); });
    // The first climb takes 20 ticks to get here, from 100 to 120; each later one takes 13.
    w.set(kBlackCount, kFalling);
    call_play_sound_all_npc(frames, 80, 1, black_sprite(frames).exact_x, -4);
}

// No boss rises past the apex.
void cap_black_grab_rise(Frames& frames) {
    const double apex = working(frames).number(kBlackWasY);
    each_selected_boss(frames, [&](Sprite& b) {
        // exact_y is the sprite's place before this call's set_y, so the cap acts on where the
        // boss was last placed, not on the y just computed.
        if (b.exact_y <= apex) set_value(b, kNpcY, apex);
    });
}

// The two tests are separate, with no else: when the ground test writes 400, the bounce already
// lifts the player in the same call.
void run_black_grab_slam(Frames& frames) {
    using namespace black_grab_cpp;
    if (count(frames) < kBouncing) {
        add_value(player(frames), kMotherY, frame_delta * kThrowFall);
        player_sprite(frames).force_frame(kFallingFrame);
        each_selected_boss(frames, [](Sprite& b) {
            // The boss sinks at a tenth of the player's speed, 200 against 2000, so he is flung
            // away from it.
            add_value(b, kNpcY, frame_delta * kBossSink);
            b.set_y(round_half_up(value(b, kNpcY)));
        });
        test_black_slam_ground(frames);
    }
    if (count_in(frames, kBouncing, kReleased)) {
        add_value(player(frames), kMotherY, -frame_delta * kBounceRise);
        catch_black_slam_bounce(frames);
    }
}

void test_black_slam_ground(Frames& frames) {
    // An overlap with an obstacle counts as the ground. He is not set onto its surface; the
    // effects appear where he is at that moment.
    if (overlaps_obstacle(frames, player_controller(frames))) run_black_slam_impact(frames);
}

void catch_black_slam_bounce(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    if (value(player(frames), kMotherY) > w.number(kBlackWasY) + kCatchBelowApex) return;
    w.set(kBlackCount, kCaught);
    each_black_sprite(frames, [](Sprite& s) { s.force_frame(kCatchFrame); });
    call_play_sound_all_npc(frames, 63, 1.6, black_sprite(frames).exact_x, -8);
    each_black_sprite(frames, [](Sprite& s) { s.resume_animation(); });
    catch_player_pose(frames);
}

void run_black_slam_impact(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    const double px = player_x(frames);
    const double py = player_y(frames);
    call_spawn_randoms_all_npc_object272(frames, kFrontLayerName, px, py, "#Value2,3");
    call_spawn_effects_all_npc_object272(frames, kSpritesLayerName, px, py - 16, "AnimFrame,6,#Opacity,110,#SubOpacity,2000,Back");
    call_spawn_effects_all_npc_object272(frames, kSpritesLayerName, px, py - 16,
                                         "AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,3000,#Opacity,110,"
                                         "#SubOpacity,1500,Filter,255,Back");
    call_spawn_effects_all_npc_object272(frames, kSpritesLayerName, px, py - 32,
                                         "Animation,Default2,AnimFrame,59,Width,720,Height,720,#Opacity,50,Opacity,50,"
                                         "#SubOpacity,250,Back,Filter,255");
    call_play_sound_all_npc_object272(frames, 63, 0.9, px, -6);
    call_play_sound_all_npc_object272(frames, 29, 1.4, px, -3);
    for (int i = 0; i < kRedPuffs; ++i) spawn_black_red_puff(frames);
    // Impacts 1 to 4 raise the count to 1 to 4, start the bounce and return at the next test. The
    // fifth raises it to 5, passes that test and replaces 400 with 600, so no bounce follows.
    if (w.number(kBlackGoSpeed) < kImpacts) {
        w.set(kBlackCount, kBouncing);
        shake_camera(frames, 10, 15);
        w.add(kBlackGoSpeed, 1);
        set_global(frames, kGlobalHitPause, kImpactPause);
        restart_animation(player_sprite(frames), "Flip");
    }
    if (w.number(kBlackGoSpeed) < kImpacts) return;
    w.set(kBlackCount, kReleased);
    shake_camera(frames, 20, 20);
    call_play_sound_all_npc_object272(frames, 29, 0.6, px, -3);
    call_routine<kNpcList, kGroupObstacles>(frames, kResetPlayerState);
    call_routine<kNpcList, kGroupObstacles>(frames, kReleasePlayer);
    // He still overlaps the obstacle that marked the impact, so he is lifted before the final hit
    // is placed.
    add_value(player(frames), kMotherY, -kReleaseLift);
    spawn_black_slam_final_hit(frames);
    w.insert(kSpareASlot, 0);
    w.remove(kChallengeHp);
}

// A red puff bursting up from where the player hit the ground.
void spawn_black_red_puff(Frames& frames) {
    const int speed = 1000 + random(300);
    // The puffs fan out around straight up, which is -90: a draw of 0 gives -22.5, one of 67 gives
    // -89.5.
    const double direction = -22.5 - random(135);
    call_spawn_effects_all_npc_object272(frames, kSpritesLayerName, player_x(frames), player_y(frames) - 16,
                                         "Animation,Red Puff,#MoveDir," + number_to_string(direction) +
                                             ",#AnimDestroy,1,AnimSpeed,25,#MoveSpeed," + int_to_string(speed));
}

// The last throw's hit leaves the player with a little health, or takes a
// full hit's worth from a player who has no more than that.
void spawn_black_slam_final_hit(Frames& frames) {
    using namespace black_grab_cpp;
    const double health = value(reference_object(frames), kReferenceHealth);
    // Health 45 gives 35 and leaves 10; health 11 gives 1. At 10 or less the subtraction would
    // give zero or a negative number, so 100 is used.
    const double damage = health > kHealthLeft ? health - kHealthLeft : kFullHit;
    Sprite& box = hit_player_at(frames, player_x(frames), player_y(frames) - kFinalHitAbove, damage);
    set_height(box, kFinalHitSize);
    set_width(box, kFinalHitSize);
}

// Only asks for the leap; update_black_leap flies it in later calls, after the mode has gone back
// to none.
void end_black_grab(Frames& frames) {
    using namespace black_grab_cpp;
    const Store w = working(frames);
    const Sprite& boss = selected_black_boss(frames);
    ask_black_leap(frames, boss.exact_x, boss.exact_y, black_far_side_x(frames, kBlackFarSideReach), kBlackFloorY,
                   kBlackCrossingSpeed);
    w.set(kBlackLerp, 0);
    w.insert(kBlackCocky, 0);
    w.insert(kBlackEnemies, 0);
    // run_black_grab starts only from 0, so the counter is cleared together with the mode for the
    // next grab.
    w.set(kBlackCount, 0);
    w.set(kBlackMode, kBlackModeNone);
    each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcUsurper, 1); });
    Sprite& robin = player_sprite(frames);
    each_black_sprite(frames, [&](Sprite& s) { s.move_behind(robin); });
}
