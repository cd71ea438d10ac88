// The second attacker's leaping attacks: the flip (state 1), four spinning
// arcs that each land with a burst of smoke and debris, and the slash-down
// (state 2), a raised blade held while sparks run at its feet and then
// brought down on the ground in front of it. Both run as phase tables on
// the attack clock "e_silveradd".
#include "game/definitions/creators.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/second_attacker.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace second_attacker_flip_cpp {

// The arc: 300 pixels high, the anchor 32 below the line along it; its
// angle falls by 60 a second, by 150 once the clock reaches 40.
constexpr double kArcHeight = 300;
constexpr double kArcDrop = 32;
constexpr double kArcFaster = 90;
constexpr double kLanding = -180;
constexpr double kLandings = 4;
// The clock's marks: the fourth landing at 300, the picture resumed from
// 350 (then 360), the end at 380; the arcs stop growing the clock at 200.
constexpr double kLanded = 300;
constexpr double kResumeFrom = 350;
constexpr double kResumed = 360;
constexpr double kFlipEnd = 380;
// Four arcs take about 5.2 s, while a clock left to grow would reach 300 after about 5 s and cut
// the last one short. Holding it at 200 lets the landing count end the flight.
constexpr double kClockWait = 200;
// The contact hit box: from clock 50, on the player's middle when an
// anchor's point 40 above it is within 120 pixels.
constexpr double kContactFrom = 50;
constexpr double kContactReach = 120;
constexpr double kContactDamage = 20;
constexpr double kSlashRise = 40;
// The ground objects that the mode switch adds: on the arena's floor line.
constexpr double kGroundObjectY = 568;
constexpr int kStumbleHoldFrame = 24;

// The slash-down: held on frame 5 until the clock reaches 120, struck on
// frame 7 (the clock then 200), ended at 300; sparks every 0.1 s.
constexpr int kHoldFrame = 5;
constexpr int kReleaseFrame = 6;
constexpr int kStrikeFrame = 7;
constexpr double kHoldUntil = 120;
constexpr double kStruck = 200;
constexpr double kSlashdownEnd = 300;
constexpr double kSparksEvery = 0.1;
constexpr double kStrikeReach = 64;

// A burst of an impact: its puffs' place (x offset from the anchor, y on
// the ground line or the anchor), speed and slowdown, and whether its
// pieces go to the back of their layer.
struct Burst {
    double puff_dx;
    double speed;
    double slowdown;
    bool to_back;
};
constexpr Burst kLandingBurst{-32, 800, 2000, false};

// The line is the picture's height stored at the flip's start; the anchor's own height is no use
// for it, as the arc rewrites it each tick.
double ground_line(Frames& frames) { return working(frames).number(kCreatureSilverBehave2); }

// The count goes up before the puff is aimed, so callers set it to 0 before a burst and the puffs
// see 1, 2, 3 and 4.
void spawn_impact_puff(Frames& frames, double x, double y, const Burst& burst) {
    add_global(frames, kGlobalCounter, 1);
    Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    puff.set_animation("Smoke 2");
    set_value(puff, kEffectsMoveDir, -10);
    // This direction is the one the fourth puff keeps; aim_impact_smoke replaces it for counts 1
    // to 3.
    set_value(puff, kEffectsMoveSpeed, burst.speed);
    set_value(puff, kEffectsSlowDown, burst.slowdown);
    aim_impact_smoke(frames, puff);
    if (burst.to_back) puff.move_to_back();
}

// A piece starts within 96 pixels either side of the anchor, since random(193) gives 0 to 192, and
// shows frame 10 or 11. The height comes from the caller: the flip passes the stored line, the
// slash-down the anchor's height.
void spawn_impact_debris(Frames& frames, double y, bool to_back) {
    const double x = attacker_anchor(frames).exact_x - 96 + random(193);
    Sprite& piece = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    piece.force_frame(10 + random(2));
    set_value(piece, kEffectsMoveSpeed, -1400);
    set_value(piece, kEffectsGravity, -200 - random(700));
    set_value(piece, kEffectsMoveDir, random(1000) - 500);
    if (to_back) piece.move_to_back();
}

// Two hidden objects of the level-wide kind 77 at the floor line below x,
// thrown both ways.
void spawn_ground_objects(Frames& frames, double x, double variable, double right, double left) {
    for (double dir : {right, left}) {
        Sprite& o = spawn_at(frames, create_Effects, double_to_int(x), kGroundObjectY, kLayerSprites);
        o.set_visible(false);
        set_value(o, kEffectsType, kFusedGrenadeEffect);
        set_value(o, kEffectsVariable, variable);
        set_value(o, kEffectsMoveDir, dir);
    }
}

void spawn_landing_smoke(Frames& frames) {
    spawn_impact_puff(frames, attacker_anchor(frames).exact_x + kLandingBurst.puff_dx, ground_line(frames), kLandingBurst);
}
void spawn_landing_debris(Frames& frames) { spawn_impact_debris(frames, ground_line(frames), false); }

// Turns the hit part's see-me value to 0 for the flight; end_flip_ground_objects sets it back to
// 1, so a flip has to reach its fourth landing for that to happen.
void start_flip(Frames& frames) {
    make_attacker_warning_marker(frames);
    set_attacker_part_see_me(frames, 0);
}

void start_flip_attack(Frames& frames) {
    start_attacker_attack(frames);
    const Store w = working(frames);
    w.set(kCreatureSilverDirLock, 1);
    // Read before the first arc moves anything: each later height of the flip, its smoke and its
    // debris is measured from this value.
    w.set(kCreatureSilverBehave2, first_sprite(frames, kSilverList).exact_y);
    w.set(kCreatureSilverDrag, 0);
    each_silver_picture(frames, [](Sprite& p) {
        restart_animation(p, "Eye Flip");
        p.set_animation_speed(10);
    });
    start_flip(frames);
}

// Takes the arc angle on and handles a landing. fly_flip_arc has already taken off 60 a second, so
// the 90 here makes 150 from clock 40. Short of -180 nothing more happens; at or past it the
// landing is counted and its sounds, camera shake, smoke and debris follow.
void advance_flip_arc(Frames& frames) {
    const Store w = working(frames);
    if (attacker_clock(frames) >= 40) w.subtract(kCreatureSilverAdd2, kArcFaster * frame_delta);
    if (w.number(kCreatureSilverAdd2) > kLanding) return;
    // Adding 180 instead of setting 0 keeps the overshoot: an angle of -181.5 becomes -1.5, and
    // the next arc starts that far along.
    w.add(kCreatureSilverAdd2, 180);
    w.add(kCreatureSilverAdd3, 1);
    const double x = attacker_anchor(frames).exact_x;
    call_play_sound(frames, 20, 0.5, x, -4);
    call_play_sound(frames, 29, 0.75, x, -4);
    shake_camera(frames, 10, 12);
    // The smoke is aimed by this count, which the swing's random angle also uses, so it has to be
    // cleared right before the puffs.
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < 4; ++i) spawn_landing_smoke(frames);
    for (int i = 0; i < 6; ++i) spawn_landing_debris(frames);
}

void fly_flip_arc(Frames& frames) {
    working(frames).subtract(kCreatureSilverAdd2, sixtieths());
    advance_flip_arc(frames);
}

void place_on_flip_arc(Frames& frames) {
    // The screen's y grows downward and the angle runs from 0 to -180, so the sine is negative and
    // lifts the anchor. At -90 it is 300 - 32 = 268 above the line; at 0 and -180 it is 32 below
    // it.
    const double y = ground_line(frames) + kArcHeight * sin_degrees(working(frames).number(kCreatureSilverAdd2)) + kArcDrop;
    each_attacker_anchor(frames, [&](Sprite& a) { a.set_y(y); });
}

// Before clock 40 a swing is only heard. After that it also draws two slashes half a turn apart,
// at the angle the phase table put into the counter: 70 gives 70 and 250.
void play_flip_swing(Frames& frames) {
    const Sprite& anchor = attacker_anchor(frames);
    call_play_sound_all_n_silver(frames, 80, 0.9, anchor.exact_x, -9);
    call_play_sound_all_n_silver(frames, 83, 1.8, anchor.exact_x, -10);
    if (attacker_clock(frames) < 40) return;
    const double angle = global(frames, kGlobalCounter);
    for (double a : {angle, angle + 180}) {
        call_spawn_effects_all_n_silver(
            frames, kSpritesLayerName, anchor.exact_x, anchor.exact_y - kSlashRise,
            concat_number("Animation,Default2,AnimFrame,39,Width*,0.8,Height*,0.8,#Opacity,200,#SubOpacity,600,"
                          "Filter,16621823,#Resize,120,Angle,",
                          a) +
                ",#Angle,1000,#Type,-52");
    }
}

// Measures a circle, its edge included. With the anchor at (500, 400) the point is (500, 360), and
// a player centred at (572, 456) is 72 across and 96 down, exactly 120 away, so the hit lands.
void hit_player_near_flip(Frames& frames) {
    const double cx = player_x(frames);
    const double cy = player_centre_y(frames);
    const bool near = first_instance_where(frames, kDemoList, [&](const Sprite& a) {
                          return point_distance(a.exact_x, a.exact_y - kSlashRise, cx, cy) <= kContactReach;
                      }) != nullptr;
    if (near) hit_player(frames, kContactDamage);
}

void end_flip_ground_objects(Frames& frames) {
    set_attacker_part_see_me(frames, 1);
    if (global(frames, kGlobalDifficulty) >= 1) spawn_ground_objects(frames, attacker_anchor(frames).exact_x, -1200, 600, -600);
}

// Runs each tick after the fourth landing. The first call moves the clock to 300, which ends the
// flying and stops this branch from repeating; the picture then holds its stumble frame until 350,
// and the state ends at 380, a little over a second in all.
void finish_flip(Frames& frames) {
    const Store w = working(frames);
    if (attacker_clock(frames) < kLanded) {
        w.set(kCreatureSilverAdd, kLanded);
        const Sprite& anchor = attacker_anchor(frames);
        call_spawn_effects(frames, kSpritesLayerName, anchor.exact_x, anchor.exact_y - kSlashRise,
                           "AnimFrame,7,Width*,0.6,Height*,0.6,#Opacity,200,#SubOpacity,600,Filter,16621823,#Resize,300");
        each_silver_picture(frames, [](Sprite& p) {
            p.set_animation("Eye Stumble");
            p.force_frame(kStumbleHoldFrame);
        });
        w.set(kCreatureSilverDrag, 1);
        const double line = ground_line(frames);
        // The arc ends 32 below the line, so the anchor is put back on it here; the table no
        // longer places it from clock 300 on.
        each_attacker_anchor(frames, [&](Sprite& a) { a.set_y(line); });
        end_flip_ground_objects(frames);
    }
    if (silver_phase(frames, kCreatureSilverAdd, kResumeFrom, kResumed)) {
        // Jumping to the window's end resumes the picture once, as the next tick's growth is
        // already past it.
        w.set(kCreatureSilverAdd, kResumed);
        each_silver_picture(frames, [](Sprite& p) { p.resume_animation(); });
    }
    if (attacker_clock(frames) >= kFlipEnd) {
        // The landing count and the arc angle are cleared too; a count left at 4 would send the
        // next flip straight to its ending.
        clear_silver_keys(frames, {kCreatureSilverBehave, kCreatureSilverBehave2, kCreatureSilverAdd,
                                   kCreatureSilverAdd2, kCreatureSilverAdd3, kCreatureSilverDirLock});
    }
}

// An exact match works because the count rises by whole ones and the fourth landing moves the
// clock to 300, where the flying rows end.
bool four_landings(Frames& frames) { return working(frames).number(kCreatureSilverAdd3) == kLandings; }

// Several rows can act on one tick, so their order matters. The angle moves before the anchor is
// placed by it, and the random angle is drawn after a landing has used the counter and before the
// swing reads it.
constexpr SilverPhase kFlipPhases[] = {
    {.from = 0, .to = 0, .act = start_flip_attack},
    {.from = 20, .act = [](Frames& f) { set_picture_speed(f, 22); }},
    {.from = 40, .act = [](Frames& f) { set_picture_speed(f, 35); }},
    {.from = 40, .to = 50, .act = [](Frames& f) { working(f).set(kCreatureRandom2, 0); },
     .once_marker = LevelMarker::kAttackerFlipWalkFree},
    {.to = kLanded, .when = attack_running, .act = fly_flip_arc},
    {.to = kLanded, .when = attack_running, .act = place_on_flip_arc},
    {.to = kClockWait, .when = attack_running, .act = grow_attacker_clock},
    {.act = [](Frames& f) { set_global(f, kGlobalCounter, random(360)); }},
    {.test = SilverFrameTest::kOn, .frame = 1, .act = play_flip_swing, .once_marker = LevelMarker::kAttackerFlipSwing},
    {.from = kContactFrom, .to = kLanded, .act = hit_player_near_flip},
    {.when = four_landings,
     .act =
         [](Frames& f) {
             grow_attacker_clock(f);
             finish_flip(f);
         }},
};

// ---------------------------------------------------------------------------
// The slash-down.

constexpr Burst kStrikeBurst{kStrikeReach - 32, 400, 1200, true};

double facing(Frames& frames) { return value(attacker_anchor(frames), kDemoDirection); }

// The first two puffs start 32 before the struck point and the last two 32 past it, thanks to the
// 64 that aim_impact_smoke adds. With a direction of 1 that is 32 and 96 right of the anchor, with
// -1 it is 96 and 32 left of it.
void spawn_strike_smoke(Frames& frames) {
    const Sprite& anchor = attacker_anchor(frames);
    spawn_impact_puff(frames, anchor.exact_x + kStrikeReach * facing(frames) - 32, anchor.exact_y, kStrikeBurst);
}
void spawn_strike_debris(Frames& frames) { spawn_impact_debris(frames, attacker_anchor(frames).exact_y, true); }

void strike_slashdown(Frames& frames) {
    const Sprite& anchor = attacker_anchor(frames);
    const double x = anchor.exact_x;
    const double y = anchor.exact_y;
    const double ahead = x + kStrikeReach * facing(frames);
    for (double push : {600.0, -600.0}) {
        spawn_ground_wave(frames, ahead, y, kLayerBack, push, 128, 10);
    }
    if (global(frames, kGlobalDifficulty) >= 1) {
        // The throw to the right is 301 to 500 and the one to the left -300 to -499, drawn apart,
        // so the two are seldom equal; the flip's are a fixed 600 and -600.
        const int right = 500 - random(200);
        const int left = -300 - random(200);
        spawn_ground_objects(frames, x, -1600, right, left);
    }
    call_play_sound_all_n_silver(frames, 20, 0.5, ahead, -4);
    call_play_sound_all_n_silver(frames, 29, 0.75, ahead, -3);
    shake_camera(frames, 16, 12);
    // Starts the puffs' count afresh, as at a flip's landing; a count left over would give them
    // the wrong directions.
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < 4; ++i) spawn_strike_smoke(frames);
    for (int i = 0; i < 4; ++i) spawn_strike_debris(frames);
}

void start_slashdown(Frames& frames) {
    start_attacker_attack(frames);
    const Store w = working(frames);
    w.set(kCreatureSilverDirLock, 1);
    w.set(kCreatureSilverDrag, 1);
    restart_pictures(frames, "Eye Slashdown");
    make_attacker_warning_marker(frames);
}

void play_release(Frames& frames) { call_play_sound_all_n_silver(frames, 80, 0.7, attacker_anchor(frames).exact_x, -3); }

// The selected pictures go on from frame 6.
void release_selected_pictures(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) {
        p.force_frame(kReleaseFrame);
        p.resume_animation();
    });
}

// The table's last row grows the clock on the same tick, so a held blade counts 120 a second:
// reaching frame 5 at clock 30 leaves a hold of 0.75 s. Forcing frame 5 again each tick keeps the
// picture from running on to the strike.
void hold_blade(Frames& frames) {
    grow_attacker_clock(frames);
    each_selected_picture(frames, [](Sprite& p) { p.force_frame(kHoldFrame); });
}

// Leaving frame 5 is what keeps this row from matching again. The picture then has until clock 200
// to reach frame 7, or the strike does not happen.
void release_blade(Frames& frames) {
    grow_attacker_clock(frames);
    release_selected_pictures(frames);
    play_release(frames);
}

// The picture is sent back from frame 7 to 6 and so passes 7 a second time. The clock is put at
// 200 first, which closes the strike row and keeps the blow to one.
void strike_blade(Frames& frames) {
    working(frames).set(kCreatureSilverAdd, kStruck);
    release_selected_pictures(frames);
    play_release(frames);
    strike_slashdown(frames);
}

// The place is drawn from 80 left of the anchor to 79 right of it. The table asks for no picture
// frame here, so sparks run from the attack's start and not only while the blade is held.
void spark_at_feet(Frames& frames) {
    const Sprite& anchor = attacker_anchor(frames);
    call_spawn_effects(frames, kSpritesLayerName, anchor.exact_x - 80 + random(160), anchor.exact_y,
                       "AnimFrame,57,#FixWidth,80,Height*,0.2,#Resize,-400,Filter,16621823");
}

bool sparks_due(Frames& frames) { return every(frames, LevelTimer::kAttackerSlashdownSparks, kSparksEvery); }

void end_slashdown(Frames& frames) {
    clear_silver_keys(frames, {kCreatureSilverBehave, kCreatureSilverAdd, kCreatureSilverDirLock, kCreatureRandom2});
}

// The growing row stands last and asks for a clock above 0, so it does not set a clock going again
// that the end row has just cleared.
constexpr SilverPhase kSlashdownPhases[] = {
    {.from = 0, .to = 0, .act = start_slashdown},
    {.to = kHoldUntil, .test = SilverFrameTest::kFrom, .frame = kHoldFrame, .act = hold_blade},
    {.to = kHoldUntil, .when = sparks_due, .act = spark_at_feet},
    {.from = kHoldUntil, .test = SilverFrameTest::kOn, .frame = kHoldFrame, .act = release_blade},
    {.to = kStruck, .test = SilverFrameTest::kOn, .frame = kStrikeFrame, .act = strike_blade},
    {.from = kSlashdownEnd, .act = end_slashdown},
    {.when = attack_running, .act = grow_attacker_clock},
};

}  // namespace second_attacker_flip_cpp

// Counts 1 and 2 go left, 3 and 4 right. A landing's puffs are made 32 left of the anchor; the
// first two stay there at -170 and -150, and the others move 64 over, to 32 right of it, at -30
// and the -10 they were made with.
void aim_impact_smoke(Frames& frames, Sprite& puff) {
    const double count = global(frames, kGlobalCounter);
    if (count == 1) set_value(puff, kEffectsMoveDir, -170);
    if (count == 2) set_value(puff, kEffectsMoveDir, -150);
    if (count == 3) set_value(puff, kEffectsMoveDir, -30);
    if (count >= 3) puff.set_x(puff.exact_x + 64);
}

// Has to be entered with the clock at 0, since the start row matches only there; the same holds
// for the slash-down.
void run_attacker_flip(Frames& frames) {
    run_silver_phases(frames, kCreatureSilverAdd, second_attacker_flip_cpp::kFlipPhases);
}

void run_attacker_slashdown(Frames& frames) {
    run_silver_phases(frames, kCreatureSilverAdd, second_attacker_flip_cpp::kSlashdownPhases);
}
