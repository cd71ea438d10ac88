// The black boss's special moves: the leap shot (a leap to the far side,
// then two Frown Shots), the jump slam (a roar, a jump, a dive and a
// landing shock with two ground waves) and the elite ball (one shot toward
// the arena's middle).
#include "game/definitions/creators.h"
#include "game/definitions/values/randoms.h"
#include "game/events/stronghold_city/black_fight.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/value.h"

namespace black_specials_cpp {

// The leap shot lands this far from the middle, on this floor, in a second.
constexpr double kSideLeapReach = 528;
constexpr double kSideLeapY = 564;
constexpr double kSideLeapSpeed = 1;
// The clock starts from 2 once the leap is over, so with steps of 1 the throw begins 33 steps
// later. The larger values are stage marks that the code jumps to.
constexpr double kThrowFrom = 35;
constexpr double kThrowing = 100;
constexpr double kThrown = 200;
constexpr double kShotVariable = 100;
constexpr double kShotAhead = 48;
constexpr double kShotAbove = 40;
constexpr int kReleaseFrame = 3;
constexpr int kThrowEndFrame = 9;
constexpr double kLeapShotCoolDown = 50;

// The jump slam's counter: roaring from 2, the jump at 40 (to 150), the
// apex (300), the dive until it lands (400), the end at 480.
constexpr double kJumpAt = 40;
constexpr double kJumping = 150;
constexpr double kApex = 300;
constexpr double kLanded = 400;
constexpr double kSlamEnd = 480;
constexpr int kRoarFrame = 7;
// The loop runs backward from these two: reaching frame 11 sends the animation to frame 9, so
// frames 9 and 10 repeat until the jump replaces the roar.
constexpr int kRoarLoopFrom = 11;
constexpr int kRoarLoopTo = 9;
constexpr int kJumpFrame = 4;
constexpr int kApexFrame = 7;
constexpr int kLandFrame = 4;
constexpr float kJumpAnimationSpeed = 10;
constexpr double kJumpGravity = 1600;
constexpr double kJumpSpeed = -1200;
constexpr double kDiveSpeed = 3000;
// The fall limit put back after the slam. It is half the dive speed, which is why the dive raises
// the limit as well as the speed.
constexpr double kRestFall = 1500;
constexpr double kSlamCoolDown = 30;
constexpr double kLandingBoxSize = 96;
constexpr double kLandingBoxAbove = 48;
constexpr double kLandingDamage = 10;
// The ground waves: one each way along the floor.
constexpr double kWaveSpeed = 500;
constexpr double kWaveLife = 75;
constexpr double kWaveDamage = 15;

// The anger mark: this far above the boss's head, on its frame.
constexpr double kMarkAbove = 48;
constexpr int kMarkFrame = 33;

// The elite ball aims by the boss's side of this x.
constexpr double kBallAimX = 1280;
constexpr double kShotAt = 50;
constexpr double kShot = 200;
constexpr double kFollowAt = 250;
constexpr double kFollowed = 400;
constexpr int kBallEndFrame = 11;
constexpr double kBallCoolDown = 50;

}  // namespace black_specials_cpp

// Steps through the move by kBlackCount: 0 asks for the leap, 1 waits for it, 2 and up is a
// running clock, 100 means throwing and 200 means released. A step that must happen once writes a
// count outside its own range, so the next pass can't repeat it.
void run_black_leap_shot(Frames& frames) {
    using namespace black_specials_cpp;
    const Store w = working(frames);
    if (w.number(kBlackCount) == 0) {
        w.set(kBlackCount, 1);
        start_black_side_leap(frames);
    }
    // The clock stands still at 1 until kBlackGo reads kBlackLeapNone, so the throw is timed from
    // the end of the leap and not from its start.
    if (w.number(kBlackCount) == 1 && w.number(kBlackGo) == kBlackLeapNone) w.set(kBlackCount, 2);
    if (w.number(kBlackCount) >= 2) {
        w.add(kBlackCount, sixtieths());
        start_black_leap_throw(frames);
    }
    // Read after start_black_leap_throw, so a throw begun in this pass is already seen as 100.
    const double count = w.number(kBlackCount);
    if (count >= kThrowing && count < kThrown) {
        select_where(frames, kBlack2List, [](const Sprite& s) { return s.get_frame() == kReleaseFrame; }, [&] {
            // Closes the release window at once. The release frame can stay up for several passes,
            // and without this each of them would fire two more shots.
            w.set(kBlackCount, kThrown);
            // spawn_black_frown_shot reads this global for its #Variable field, so it must be set
            // before the two calls below.
            set_global(frames, kGlobalCounter, kShotVariable);
            const double x = frames.list(kBlack2List).first_selected()->exact_x;
            call_play_sound_all_npc_n_black2(frames, 80, 0.75, x, 2);
            call_play_sound_all_npc_n_black2(frames, 69, 1.4, x, 0);
            call_play_sound_all_npc_n_black2(frames, 14, 0.8, x, 0);
            const Sprite& boss = selected_black_boss(frames);
            // The same offsets as the shots use, so the flash sits where they appear: a boss at
            // 1000, 564 with direction 1 gives 1048, 524.
            const double sx = boss.exact_x + black_dir(frames) * kShotAhead;
            const double sy = boss.exact_y - kShotAbove;
            call_spawn_effects_all_npc_n_black2(frames, kFrontLayerName, sx, sy,
                                                "AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,1500,#Opacity,200,"
                                                "#SubOpacity,750,Filter,16701791,Back");
            call_spawn_effects_all_npc_n_black2(frames, kFrontLayerName, sx, sy,
                                                "Animation,Default2,AnimFrame,4,#Resize,-1300");
            spawn_black_frown_shot(frames);
            spawn_black_frown_shot(frames);
        });
    }
    // The animation name is part of the test because this runs on each pass, during the leap too,
    // and frame 9 of another animation must not end the move.
    const auto thrown = [](const Sprite& s) { return s.is_animation("Throw") && s.get_frame() == kThrowEndFrame; };
    if (black_sprites_where(frames, thrown, [](Sprite& s) { restart_animation(s, "Default"); })) {
        w.set(kBlackMode, kBlackModeNone);
        w.set(kBlackDontBehave, kLeapShotCoolDown);
    }
}

void start_black_side_leap(Frames& frames) {
    using namespace black_specials_cpp;
    const Sprite& boss = selected_black_boss(frames);
    ask_black_leap(frames, boss.exact_x, boss.exact_y, black_far_side_x(frames, kSideLeapReach), kSideLeapY,
                   kSideLeapSpeed);
}

// Acts while the count is from 35 to just under 100, then writes 100, which is outside that range,
// so the animation is restarted once and not on each pass.
void start_black_leap_throw(Frames& frames) {
    using namespace black_specials_cpp;
    const Store w = working(frames);
    if (w.number(kBlackCount) < kThrowFrom || w.number(kBlackCount) >= kThrowing) return;
    restart_black_sprites(frames, "Throw");
    w.set(kBlackCount, kThrowing);
}

// One Frown Shot, as fast as it slows down, at a random angle ahead.
void spawn_black_frown_shot(Frames& frames) {
    using namespace black_specials_cpp;
    set_global(frames, kGlobalScratch3, 200 + random(1400));
    // Mirrors the spread around 90. With direction 1, draws of 0 and 29 give 30 and 1; with
    // direction -1 they give 150 and 179.
    set_global(frames, kGlobalScratch7, 90 - (60 + random(30)) * black_dir(frames));
    const Sprite& boss = selected_black_boss(frames);
    const std::string speed = number_to_string(global(frames, kGlobalScratch3));
    call_spawn_effects_all_npc_n_black2(
        frames, kFrontLayerName, boss.exact_x + black_dir(frames) * kShotAhead, boss.exact_y - kShotAbove,
        "Animation,Frown Shot,#Type,60,#MoveDir," + number_to_string(global(frames, kGlobalScratch7)) +
            ",#MoveSpeed," + speed + ",#SlowDown," + speed + ",#Variable," +
            number_to_string(global(frames, kGlobalCounter)));
}

// The count stays at 1 until the roar's sound frame lifts it to 2. From then on it is a clock, and
// run_black_jump_slam_phases reads the jump, apex, dive and end from it.
void run_black_jump_slam(Frames& frames) {
    using namespace black_specials_cpp;
    const Store w = working(frames);
    if (w.number(kBlackCount) == 0) {
        w.set(kBlackCount, 1);
        call_play_sound_all_npc(frames, 80, 1, black_sprite(frames).exact_x, 4);
        restart_black_sprites(frames, "Anger");
        each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcEnabled, 1); });
        spawn_black_anger_mark(frames);
    }
    // Keeps running after the count has passed 1, because the same function also loops the tail of
    // the roar until the jump.
    if (w.number(kBlackCount) >= 1) run_black_anger_roar(frames);
    if (w.number(kBlackCount) >= 2) {
        w.add(kBlackCount, sixtieths());
        run_black_jump_slam_phases(frames);
    }
}

// The anger mark over the first selected boss's head.
void spawn_black_anger_mark(Frames& frames) {
    using namespace black_specials_cpp;
    const Sprite& boss = selected_black_boss(frames);
    const double x = boss.exact_x;
    // Subtracts the scaled height as well, so the mark clears the head at any size: y 564, height
    // 100 and the 48 gap give 416.
    const double y = boss.exact_y - boss.get_scaled_height() - kMarkAbove;
    Sprite& mark = spawn_at(frames, create_Effects, x, y, kLayerCollisions);
    set_value(mark, kEffectsType, kPlacedMarkEffect);
    set_value(mark, kEffectsVariable, 1);
    set_value(mark, kEffectsX, x);
    set_value(mark, kEffectsY, y);
    mark.force_frame(kMarkFrame);
}

void run_black_anger_roar(Frames& frames) {
    using namespace black_specials_cpp;
    const Store w = working(frames);
    select_where(frames, kBlack2List, [](const Sprite& s) { return s.get_frame() == kRoarFrame; }, [&] {
        // The frame test doesn't name an animation, and the slam's apex is frame 7 too. This guard
        // keeps the roar's sounds and shake from playing again there.
        if (w.number(kBlackCount) != 1) return;
        w.set(kBlackCount, 2);
        const double x = frames.list(kBlack2List).first_selected()->exact_x;
        call_play_sound_all_npc_n_black2(frames, 44, 0.6, x, 4);
        call_play_sound_all_npc_n_black2(frames, 85, 0.75, x, 0);
        shake_camera(frames, 15);
    });
    black_sprites_where(frames, [](const Sprite& s) { return s.is_animation("Anger") && s.get_frame() >= kRoarLoopFrom; },
                        [](Sprite& s) {
                            s.force_frame(kRoarLoopTo);
                            // A forced frame is followed by a resume wherever the animation should
                            // play on. The landing pose leaves the resume out on purpose of
                            // holding still.
                            s.resume_animation();
                        });
}

// The ranges include their start and exclude their end, and the count is read afresh for each
// test. A stage that moves the count on can therefore let the next stage run in the same pass, so
// the order of the blocks matters.
void run_black_jump_slam_phases(Frames& frames) {
    using namespace black_specials_cpp;
    const Store w = working(frames);
    const auto count_in = [&](double from, double until) {
        return w.number(kBlackCount) >= from && w.number(kBlackCount) < until;
    };
    if (count_in(kJumpAt, kJumping)) {
        // Jumps from 40 to 150, past the end of this range, so the leap's speed is given once and
        // gravity can then work on it.
        w.set(kBlackCount, kJumping);
        each_black_sprite(frames, [](Sprite& s) {
            restart_animation(s, "Slamdunk");
            s.force_frame(kJumpFrame);
            s.resume_animation();
            s.set_animation_speed(kJumpAnimationSpeed);
        });
        each_selected_boss(frames, [](Sprite& b) {
            set_value(b, kNpcGravity, kJumpGravity);
            // Negative is upward here; the dive uses a positive speed on the same value.
            set_value(b, kNpcSpeed2, kJumpSpeed);
        });
    }
    // Normally the apex frame ends this stage early. If it doesn't come, the clock itself reaches
    // 300 after 150 steps and the dive starts without the sound and flash.
    if (count_in(kJumping, kApex)) {
        select_where(frames, kBlack2List, [](const Sprite& s) { return s.get_frame() >= kApexFrame; }, [&] {
            w.set(kBlackCount, kApex);
            call_play_sound_all_npc_n_black2(frames, 80, 0.55, frames.list(kBlack2List).first_selected()->exact_x, 6);
            const Sprite& boss = selected_black_boss(frames);
            call_spawn_effects_all_npc_n_black2(frames, kSpritesLayerName, boss.exact_x, boss.exact_y - 16,
                                                "AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,3000,#Opacity,200,"
                                                "#SubOpacity,1500,Filter,16701791,Back");
        });
    }
    if (count_in(kApex, kLanded)) {
        // Repeated on each pass of the dive, so the speed holds at 3000 until the landing moves
        // the count to 400.
        each_selected_boss(frames, [](Sprite& b) {
            set_value(b, kNpcSpeed2, kDiveSpeed);
            set_value(b, kNpcMaxFall, kDiveSpeed);
        });
        land_black_jump_slam(frames);
    }
    // The landing sets 400, so the boss holds its landing pose for 80 steps before it gets up.
    if (w.number(kBlackCount) >= kSlamEnd) {
        each_black_sprite(frames, [](Sprite& s) {
            restart_animation(s, "Land");
            s.force_frame(kLandFrame);
            s.resume_animation();
        });
        w.set(kBlackMode, kBlackModeNone);
        // Back to 0, the value that lets the next slam run its opening step; it also takes the
        // count out of this block's range.
        w.set(kBlackCount, 0);
        w.set(kBlackDontBehave, kSlamCoolDown);
        each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcMaxFall, kRestFall); });
    }
}

// Waits for the boss to have kNpcAir at 0. While it is still in the air the body is skipped and
// the dive goes on to the next pass.
void land_black_jump_slam(Frames& frames) {
    using namespace black_specials_cpp;
    narrow(frames, kNpcList, value_equals(kNpcAir, 0), [&] {
        // Ends the dive stage first, so the damage box, the shock and the waves come once per
        // landing.
        working(frames).set(kBlackCount, kLanded);
        const Sprite& boss = selected_black_boss(frames);
        // The 48 is half the box size, so a box centred on this point reaches from the boss's feet
        // to 96 above them. Change the two together.
        Sprite& box = hit_player_at(frames, boss.exact_x, boss.exact_y - kLandingBoxAbove, kLandingDamage);
        set_height(box, kLandingBoxSize);
        set_width(box, kLandingBoxSize);
        each_black_sprite(frames, [](Sprite& s) {
            s.set_animation("Stills");
            s.force_frame(1);
        });
        spawn_black_jump_slam_effects(frames);
    });
}

void spawn_black_jump_slam_effects(Frames& frames) {
    shake_camera(frames, 35, 20);
    const Sprite& boss = selected_black_boss(frames);
    const double x = boss.exact_x;
    const double y = boss.exact_y;
    call_spawn_effects_all_npc(frames, kFrontLayerName, x + black_dir(frames) * 22, y,
                               "AnimFrame,7,Width,128,Height,6,#Resize,800,#Opacity,300,#SubOpacity,800,Filter,16387838");
    // Half the scaled height up from the feet, so this burst spreads from the middle of the body
    // while the other one lies flat on the floor.
    call_spawn_effects_all_npc(frames, kSpritesLayerName, x, y - static_cast<float>(boss.get_scaled_height() * 0.5f),
                               "AnimFrame,7,Width*,0.1,Height*,0.1,#Opacity,100,#SubOpacity,240,#Resize,1600,Back");
    call_play_sound_all_npc(frames, 23, 2, x, 2);
    call_play_sound_all_npc(frames, 74, 0.6, x, 2);
    spawn_black_shockwaves(frames);
}

// Two ground waves from the boss's feet, one each way.
void spawn_black_shockwaves(Frames& frames) {
    using namespace black_specials_cpp;
    const Sprite& boss = selected_black_boss(frames);
    // The sign of the speed is what tells the two waves apart; start point, life and damage are
    // the same.
    for (double speed : {kWaveSpeed, -kWaveSpeed}) {
        spawn_ground_wave(frames, boss.exact_x, boss.exact_y, kLayerSprites, speed, kWaveLife, kWaveDamage);
    }
}

// Unlike the other two moves, the clock runs from the first pass: the ball leaves at 50, the count
// jumps to 200, and 50 steps later it jumps to 400. After that the end waits for the animation.
void run_black_elite_ball(Frames& frames) {
    using namespace black_specials_cpp;
    const Store w = working(frames);
    if (w.number(kBlackCount) == 0) {
        w.set(kBlackCount, 1);
        call_play_sound_all_npc(frames, 80, 1, black_sprite(frames).exact_x, 4);
        restart_black_sprites(frames, "Shoot");
        const Sprite& boss = selected_black_boss(frames);
        call_spawn_effects_all_npc(frames, kSpritesLayerName, boss.exact_x, boss.exact_y - 48,
                                   "AnimFrame,122,Width*,0.45,Height*,0.45,#Resize,1500,#Opacity,200,#SubOpacity,750,"
                                   "Filter,16701791,Back");
        // Turned once at the start and not again during the wind-up: a boss at 1000 gets 1, one at
        // 1500 gets -1.
        each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcDirection, sign_of(kBallAimX - b.exact_x)); });
        spawn_black_anger_mark(frames);
    }
    w.add(kBlackCount, sixtieths());
    // Comes before the shot test, so the wind-up hold has already acted when the shot raises the
    // count to 200, and it doesn't act again afterwards.
    if (w.number(kBlackCount) < kShot) hold_black_shoot_windup(frames);
    if (w.number(kBlackCount) >= kShotAt && w.number(kBlackCount) < kShot) {
        w.set(kBlackCount, kShot);
        const double x = black_sprite(frames).exact_x;
        call_play_sound_all_npc(frames, 55, 0.6, x, -4);
        call_play_sound_all_npc(frames, 52, 1.3, x, -8);
        const Sprite& sprite = black_sprite(frames);
        // Taken from the sprite's image point, before the sprite is moved on to its next frames,
        // so ball, flash and explosion share one origin.
        const int px = sprite.get_image_point_x(0);
        const int py = sprite.get_image_point_y(0);
        // The angle is 0 for direction 1 and 180 for direction -1, so the ball flies level.
        call_spawn_effects_all_npc(frames, kFrontLayerName, px, py,
                                   "Animation,Elite Ball,AnimSpeed,15,#Type,61,#Damager,15,#MoveSpeed,450,#SlowDown,400,"
                                   "#Variable,110,#MoveDir," +
                                       number_to_string(90 - black_dir(frames) * 90));
        call_spawn_effects_all_npc(frames, kFrontLayerName, px, py,
                                   "AnimFrame,122,Width*,0.05,Height*,0.05,#Resize,1000,#Opacity,200,#SubOpacity,500,"
                                   "Filter,16701791");
        call_spawn_effects_all_npc(frames, kFrontLayerName, px, py, "Animation,Explosion 3,#AnimDestroy,1");
        shake_camera(frames, 8);
        run_black_sprites_from(frames, 5);
    }
    if (w.number(kBlackCount) >= kShot && w.number(kBlackCount) < kFollowed) hold_black_shoot_follow(frames);
    if (w.number(kBlackCount) >= kFollowAt && w.number(kBlackCount) < kFollowed) {
        // Ends the follow-through hold, so the resume below isn't undone by another hold on the
        // next pass.
        w.set(kBlackCount, kFollowed);
        each_black_sprite(frames, [](Sprite& s) { s.resume_animation(); });
    }
    // Frame 11 counts as the end only after the follow-through has been let go.
    if (w.number(kBlackCount) < kFollowed) return;
    if (black_sprites_where(frames, [](const Sprite& s) { return s.get_frame() == kBallEndFrame; },
                            [](Sprite& s) { restart_animation(s, "Default"); })) {
        w.set(kBlackMode, kBlackModeNone);
        w.set(kBlackDontBehave, kBallCoolDown);
    }
}

void hold_black_shoot_windup(Frames& frames) { hold_black_sprites(frames, 5, 4); }
void hold_black_shoot_follow(Frames& frames) { hold_black_sprites(frames, 8, 7); }
