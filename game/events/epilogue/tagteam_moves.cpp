// The tag-team fighters' moves, each a handler of its state run once a
// tick while the fighter is in it, its steps told apart by the step clock
// K: the sword dive, the leap slam and the shockwave slam; the blade throw,
// the sword run and the charged shot; the joint attack, the tag-out and the
// tag-in. Their hops are rows of tables.
#include <algorithm>
#include <span>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/randoms.h"
#include "game/events/epilogue/tagteam.h"

namespace tagteam_moves_cpp {

using namespace tagteam;

constexpr double kWhoosh = 100;
constexpr double kWhooshDb = -8;
constexpr double kSlamDamage = 10;
constexpr double kSlamBoxWidth = 128;
constexpr double kSlamBoxHeight = 112;
constexpr double kSlamBoxRise = 56;  // above the anchor

using enum HopFacing;
using enum HopFrom;

// The third hop is not finished: run_move_dive cuts it at its halfway point and aims the dive from
// there.
constexpr Hop kDiveHops[] = {
    {0, kFacingKept, 1.75, kFromAnchor, 64, 400, "Sideflip", false, 0, 1.4, 0},
    {1, kFacingKept, 2, kFromAnchor, 128, 200, "Buttflip", false, 0, 1.3, 0},
    {2, kFacingKept, 1.75, kFromAnchor, 64, 500, "Sideflip", false, 0, 1.4, 0},
};
// With the centre at 1000 and the fighter at 1200, the first hop faces right and lands at 1512.
// The second faces left, and its negative reach is then taken backwards from the centre: 1000 +
// 288 = 1288, still on the fighter's own side.
constexpr Hop kShockwaveHops[] = {
    {0, kFacingAway, 1.5, kFromCentre, 512, 400, "Buttflip", false, 0, 1.3, 0},
    {1, kFacingCentre, 2, kFromCentre, -288, 500, "Slam", true, 10, 1.4, 0},
};
// The same number as the channel play_flip_whoosh uses for fighter 1; both fighters' joint hops
// share it.
constexpr double kTogetherChannel = 48;
// The clocks start at 10 because run_move_together uses the values below that for the opening leap
// and the pause after it. The last hop is slow, 0.7, until land_together_dive speeds up its second
// half.
constexpr Hop kTogetherHops[] = {
    {10, kFacingKept, 1.5, kFromAnchor, 64, 400, "Sideflip", false, 0, 1.4, kTogetherChannel},
    {11, kFacingKept, 1.75, kFromAnchor, 80, 200, "Buttflip", false, 0, 1.3, kTogetherChannel},
    {12, kFacingKept, 0.7, kFromAnchor, 64, 600, "Sideflip", false, 0, 1.4, kTogetherChannel},
};

// The hop of the table that starts on the fighter's clock, when there is one.
bool take_hop(const Fighter& f, std::span<const Hop> hops) {
    // The clock is compared for exact equality, so callers must bring it to a whole step number
    // before a hop can start. They also have to wait until the previous arc is over.
    const auto row = std::find_if(hops.begin(), hops.end(), [&](const Hop& h) { return h.clock == f.clock(); });
    if (row == hops.end()) return false;
    const Hop& h = *row;
    const double centre = working(f.frames).number(kCornerCenter);
    // The facing is settled before the target is worked out, since the reach below is multiplied
    // by the direction.
    if (h.facing == kFacingAway) f.each_demo([centre](Sprite& d) { set_value(d, kDemoDirection, sign_of(d.exact_x - centre)); });
    if (h.facing == kFacingCentre) f.face_centre();
    const double from = h.from == kFromAnchor ? f.demo().exact_x : centre;
    f.hop(h.speed, from + h.reach * f.direction(), h.control_height);
    if (h.restart) {
        show_from_start(f.corner, h.animation);
    } else {
        show(f.corner, h.animation);
    }
    if (h.animation_speed != 0) f.corner.set_animation_speed(h.animation_speed);
    if (h.whoosh_channel != 0) {
        call_play_sound_on_channel(f.frames, kWhoosh, h.whoosh_ratio, f.demo().exact_x, kWhooshDb, h.whoosh_channel);
    } else {
        f.sound(kWhoosh, h.whoosh_ratio, kWhooshDb);
    }
    f.smoke();
    // Moves on to the next row's clock, so the hops of a table follow one another as the caller
    // comes back after each landing.
    f.set_clock(h.clock + 1);
    return true;
}

// Called at clock 0 of the moves that leap. The demo flies along the arc by itself, so the body is
// stopped and disabled in the meantime; the throw, the sword run and the charged shot keep it in
// use.
void leave_body_behind(const Fighter& f) {
    f.set_body_values(kNpcMoving, 0);
    f.set_body_values(kNpcEnabled, 0);
}

void set_trail(const Fighter& f, double trail) { set_value(f.corner, kCornerTrail, trail); }

void add_clock(const Fighter& f, double by) { set_value(f.corner, kCornerClock, f.clock() + by); }

// The frame shown, held or going on.
void hold_frame(Sprite& c, int frame) { c.force_frame(frame); }
// Ends a pose held with hold_frame; forcing the frame first makes the animation go on from the
// wanted picture.
void resume_at(Sprite& c, int frame) {
    c.force_frame(frame);
    c.resume_animation();
}

// The box is placed 56 px above the anchor, half its height of 112, and moves with the demo
// because it is made anew on each call.
void slam_hit_box(const Fighter& f) {
    const Sprite& d = f.demo();
    hit_box(f.frames, d.exact_x, d.exact_y - kSlamBoxRise, kSlamBoxWidth, kSlamBoxHeight, kSlamDamage);
}

bool landed(const Fighter& f) { return f.demo().exact_y >= working(f.frames).number(kCornerGround); }
// A falling step usually overshoots: at 1800 px a second and 60 ticks a second one step can be up
// to 30 px. Setting y to the ground value removes the excess before the next move starts.
void put_on_floor(const Fighter& f) {
    const double ground = working(f.frames).number(kCornerGround);
    f.each_demo([ground](Sprite& d) { d.set_y(ground); });
}

// A player in the air or in a cutscene is left alone, so jumping avoids the fall. The reset comes
// before the new values, which it could otherwise wipe out. The stagger written here is what
// follow_up_stunned_player looks for to start a sword run.
void knock_player_over(Frames& frames, double hold) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) != 0 || value(player, kMotherCutscene) == kInCutscene) return;
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    set_value(player, kMotherMove1, kStateStagger);
    set_value(player, kMotherMove3, hold);
}

// ---------------------------------------------------------------------------
// State 1: three somersault hops and a sword dive aimed at the player.

constexpr double kDiveSpeed = 1800;

// The target is kept within the arena, and the angle is measured from 48 px above the anchor to
// the player's centre. Y grows downwards, so positive angles point down.
void aim_sword_dive(const Fighter& f) {
    show_from_start(f.corner, "Sword Flip");
    const double centre = working(f.frames).number(kCornerCenter);
    const double target = std::clamp(player_x(f.frames), centre - kArenaHalfWidth, centre + kArenaHalfWidth);
    const Sprite& d = f.demo();
    const double dy = double_to_int(player_centre_y(f.frames)) - double_to_int(d.exact_y - 48);
    const double dx = double_to_int(target) - double_to_int(d.exact_x);
    double angle = degrees_atan2(dy, dx);
    // Keeps the dive steep enough to reach the floor and on the side the fighter faces. Facing
    // right, a player 300 px ahead and 100 below gives about 18 degrees, raised to 30; the
    // mirrored case gives about 162, lowered to 150.
    if (f.direction() == 1) angle = std::clamp(angle, 30.0, 85.0);
    if (f.direction() == -1) angle = std::clamp(angle, 95.0, 150.0);
    set_value(f.corner, kCornerDiveAngle, angle);
}

void land_sword_dive(const Fighter& f) {
    if (!landed(f)) return;
    put_on_floor(f);
    // A clock of 200 ends the flight in run_sword_dive, so the landing happens once; the 30 units
    // up to 230 are the recovery.
    f.set_clock(200);
    shake_camera(f.frames, 10);
    set_trail(f, 0);
    show(f.corner, "Slam");
    resume_at(f.corner, 5);
    f.sound(23, 1.25, 0);
    f.sound(29, 0.9, 2);
}

void run_sword_dive(const Fighter& f) {
    // The clock comes in at 4, so the fighter hangs in the air for about 16 units. The jump of
    // ten, 20.4 to 30.4 for instance, plays the sound once and lets the flight below begin in the
    // same tick.
    if (f.clock() >= 20 && f.clock() < 30) {
        add_clock(f, 10);
        f.sound(12, 0.8, 0);
    }
    if (f.clock() >= 30 && f.clock() < 200) {
        const double angle = value(f.corner, kCornerDiveAngle);
        // The distance for this tick: at 60 ticks a second 30 px, of which 15 are downwards at the
        // shallowest angle of 30 degrees.
        const double step = kDiveSpeed * frame_delta;
        f.each_demo([&](Sprite& d) {
            d.set_position(d.exact_x + cos_degrees(angle) * step, d.exact_y + sin_degrees(angle) * step);
        });
        land_sword_dive(f);
    }
    if (f.clock() >= 230) f.end_move();
}

// ---------------------------------------------------------------------------
// State 2: a leap over the player and a slam straight down.

void fall_slam(const Fighter& f) {
    Sprite& c = f.corner;
    // Until clock 30 the fighter hangs with the blow raised, then the fall begins.
    if (f.clock() < 30 && c.get_frame() >= 3) hold_frame(c, 3);
    if (f.clock() >= 30 && f.clock() < 200) {
        f.each_demo([](Sprite& d) { d.set_y(d.exact_y + 1500 * frame_delta); });
        slam_hit_box(f);
        // The frame doubles as a marker: it is held at 4 from the first falling tick on, so the
        // sound is not repeated during the fall.
        if (c.get_frame() < 4) {
            hold_frame(c, 4);
            f.sound(80, 1, 0);
        }
        if (landed(f)) {
            put_on_floor(f);
            f.set_clock(200);
            shake_camera(f.frames, 12);
            resume_at(c, 5);
            f.sound(90, 0.85, 0);
            f.sound(29, 0.9, 2);
        }
    }
    // Fighter 2 goes straight to 235 and recovers until 250. The other one goes to 210, which
    // run_move_leap_slam tests for exactly to start the extra hop.
    if (f.clock() >= 205) f.set_clock(f.id() == 2 ? 235 : 210);
}

void spawn_slide_dust(const Fighter& f) {
    if (value(f.corner, kCornerPuffs) < 0) return;
    // Each puff costs 7 units and slide_after_slam pays in the elapsed time, so one puff appears
    // about every 7 units whatever the frame rate.
    add_value(f.corner, kCornerPuffs, -7);
    const Sprite& d = f.demo();
    const double x = d.exact_x - 16 + random(33);
    const double y = d.exact_y + random(7);
    call_spawn_effects(f.frames, kSpritesLayerName, x, y, "Animation,Smoke 1,Angle," + std::to_string(90 * random(4)));
}

// Fighter 1 slides on the way it faces from 211 to 240, about 34 px at 70 px a second, then stands
// still until 250. Fighter 2 comes in at 235 and just waits out the rest.
void slide_after_slam(const Fighter& f) {
    if (f.id() == 1 && f.clock() < 240) {
        add_value(f.corner, kCornerPuffs, sixtieths());
        const double dx = 70 * frame_delta * f.direction();
        f.each_demo([dx](Sprite& d) { d.set_x(d.exact_x + dx); });
        set_trail(f, 0);
        spawn_slide_dust(f);
    }
    if (f.clock() >= 250) f.end_move();
}

// The facing is taken first, so the 380 px of the hop lead towards the player and not away.
void start_slam_recoil_hop(const Fighter& f) {
    if (f.id() != 1) return;
    f.face_player();
    f.hop(2.5, f.demo().exact_x + 380 * f.direction(), 70);
    show_from_start(f.corner, "Sword Flip");
    f.sound(12, 0.8, 0);
    f.smoke();
}

// ---------------------------------------------------------------------------
// State 3: two hops to the middle and a slam that sends two shockwaves.

constexpr double kShockwaveFar = 800;   // fighter 1's, px a second
constexpr double kShockwaveNear = 300;  // fighter 2's
constexpr double kKnockedOverHold = 215;

// Two waves start 32 px to either side of the fighter and run apart, the sign of the side giving
// the direction: 800 and -800 for fighter 1, 300 and -300 for fighter 2.
void spawn_shockwaves(const Fighter& f) {
    set_global(f.frames, kGlobalCounter, f.id() == 1 ? kShockwaveFar : kShockwaveNear);
    const Sprite& d = f.demo();
    for (const double side : {1.0, -1.0}) {
        spawn_ground_wave(f.frames, d.exact_x + 32 * side, d.exact_y, kLayerSprites,
                          side * global(f.frames, kGlobalCounter), 50, 10);
    }
}

void land_shockwave_slam(const Fighter& f) {
    resume_at(f.corner, 5);
    put_on_floor(f);
    // Leaves step 2, so the landing and its waves are not repeated in the next tick.
    f.set_clock(3);
    set_trail(f, 0);
    shake_camera(f.frames, 20, 15);
    f.sound(90, 0.85, 0);
    f.sound(29, 0.9, 2);
    spawn_shockwaves(f);
    // Fighter 2's waves are slow, but its landing itself knocks over a player who is on the
    // ground, wherever they stand.
    if (f.id() == 2) knock_player_over(f.frames, kKnockedOverHold);
}

// ---------------------------------------------------------------------------
// State 4: the blade thrown along the floor and taken back.

constexpr double kMarkerFrame = 33;
constexpr double kCatchReach = 48;

void spawn_fighter_marker(const Fighter& f, bool numbered) {
    const Sprite& d = f.demo();
    Sprite& marker = spawn_placed_mark(f.frames, d.exact_x, d.exact_y - 1.5 * d.get_scaled_height(),
                                       static_cast<int>(kMarkerFrame));
    if (numbered) set_value(marker, kEffectsVariable, 1);
}

// A projectile of that type leaving the fighter's hand.
Sprite& launch(const Fighter& f, double type) {
    const Sprite& d = f.demo();
    // The start point is 48 px ahead of the anchor on the side the fighter faces and 54 px above
    // it.
    Sprite& made = spawn_at(f.frames, create_Effects, double_to_int(d.exact_x + 48 * f.direction()),
                            double_to_int(d.exact_y - 54), kLayerSprites);
    set_value(made, kEffectsType, type);
    made.set_visible(false);
    return made;
}

// Until clock 50 the fighter keeps turning with the player. Then the direction is fixed, and the
// jump to 150 makes sure that one blade is thrown.
void throw_blade(const Fighter& f) {
    if (f.clock() < 50) {
        f.face_player();
        f.bodies_take_facing();
    }
    if (f.clock() >= 50 && f.clock() < 150) {
        f.set_clock(150);
        show_from_start(f.corner, "Throw");
        f.sound(121, 1.2, -3);
        Sprite& blade = launch(f, kGroundBladeEffect);
        set_value(blade, kEffectsVariable, f.direction());
        // The owner's id, by which check_blade_return tells this blade from the other fighter's.
        set_value(blade, kEffectsVariable2, f.id());
        if (f.id() == 2) set_value(blade, kEffectsVariable4, 1);
        blade.move_to_back();
    }
}

// Destroys whatever blades are selected at the time, so it must be called from within the
// selection made by check_blade_return. Clock 500 ends the search and starts the wait for the end
// of the catch animation.
void catch_with(const Fighter& f, ObjectList& blades) {
    f.set_body_values(kNpcMoving, 0);
    each_selected(blades, [](Sprite& b) { b.destroy(); });
    f.set_clock(500);
    show_from_start(f.corner, "Catch");
    const Sprite& d = f.demo();
    call_spawn_effects(f.frames, kSpritesLayerName, d.exact_x, d.exact_y - 48,
                       "AnimFrame,5,#Angle,1300,#Resize,1200,#Opacity,110,#SubOpacity,900,Back");
    f.smoke();
    f.sound(63, 1.8, -6);
    f.sound(34, 3.5, -6);
}

void catch_blade(const Fighter& f) {
    ObjectList& blades = f.frames.list(kEffectsList);
    const double x = f.corner.exact_x;
    const bool near = narrow(f.frames, kEffectsList, [x](const FrameObject& b) { return std::abs(b.exact_x - x) <= kCatchReach; },
                             [&] { catch_with(f, blades); });
    // A blade not met within 48 px is taken from wherever it is once the clock reaches 420, so the
    // fighter does not run after it without end.
    if (!near && f.clock() >= 420) catch_with(f, blades);
}

void check_blade_return(const Fighter& f) {
    const double id = f.id();
    // A blade counts when it belongs to this fighter and its third variable is 2; until then the
    // fighter runs on and the timeout in catch_blade is not looked at either.
    select_where(
        f.frames, kEffectsList,
        [id](const FrameObject& b) {
            return value(b, kEffectsType) == kGroundBladeEffect && value(b, kEffectsVariable2) == id &&
                   value(b, kEffectsVariable3) == 2;
        },
        [&] { catch_blade(f); });
}

// ---------------------------------------------------------------------------
// State 5: the joint attack.

void start_together_dive(const Fighter& f) {
    Sprite& c = f.corner;
    // Called each tick of the descent, so the animation is started on the first call and then held
    // at frame 3 until the landing resumes it.
    if (!showing(c, "Slam")) show_from_start(c, "Slam");
    if (c.get_frame() >= 3) hold_frame(c, 3);
    slam_hit_box(f);
}

void land_together_dive(const Fighter& f) {
    Sprite& c = f.corner;
    // The first half of the last hop is harmless. From the halfway point on the arc runs at 2
    // instead of 0.7, and the slam box follows the fighter down.
    if (f.arc_progress() >= 0.5 && value(c, kCornerArcSpeed) > 0) {
        set_value(c, kCornerArcSpeed, 2);
        start_together_dive(f);
    }
    if (!f.on_arc()) {
        f.set_clock(14);
        resume_at(c, 5);
        c.set_animation_speed(7);
        // Puts this fighter's landing x into the shared store, after the arc has ended and the
        // position is final.
        working(f.frames).insert(kCornerMassAttack, f.demo().exact_x);
    }
}

// After the rest until clock 80 the fighter hops to a random spot from 448 px left of the centre
// to 447 px right of it. Setting 210 keeps this from running again, and the move ends when that
// arc does.
void return_after_together(const Fighter& f) {
    if (f.clock() < 80) return;
    const double centre = working(f.frames).number(kCornerCenter);
    f.hop(1.65, centre - 448 + random(896), 400);
    f.set_clock(210);
    show_from_start(f.corner, "Flip");
}

// ---------------------------------------------------------------------------
// States 8 and 9: leaving the ring and coming back.

constexpr double kTagLeapSpeed = 1.15;
constexpr double kTagLeapHeight = 650;

// Equal red, green and blue darken the sprite without colouring it; the alpha is passed through
// unchanged.
void shade(Sprite& c, double level) {
    const int grey = double_to_int(level);
    c.blend_color.set(grey, grey, grey, c.blend_color.a);
}

void charge_and_fire_shot(const Fighter& f) {
    Frames& frames = f.frames;
    add_value(f.corner, kCornerPuffs, sixtieths());
    if (value(f.corner, kCornerPuffs) >= 0) {
        // Elapsed time is paid in and each puff costs 6, so they come at a steady rate while the
        // shot charges.
        add_value(f.corner, kCornerPuffs, -6);
        const Sprite& d = f.demo();
        const double x = d.exact_x - 32 + random(65);
        const double y = d.exact_y - 16 - random(96);
        call_spawn_effects(frames, kSpritesLayerName, x, y,
                           "Animation,Purple Puff,#MoveDir,-90,#MoveSpeed," + std::to_string(100 + random(100)) +
                               ",AnimSpeed,20,Back");
    }
    // Fighter 1 charges for 80 units, fighter 2 for the full 100.
    if (f.id() == 1 && f.clock() >= 80 && f.clock() < 100) f.set_clock(100);
    if (f.clock() >= 100 && f.clock() < 150) {
        // Marks the shots already in flight. This has to come before launch below, or the new shot
        // would be marked as well.
        each_instance(frames, kEffectsList, [](Sprite& e) {
            if (value(e, kEffectsType) == kSaturnShotEffect) set_value(e, kEffectsVariable8, 1);
        });
        f.set_clock(150);
        show_from_start(f.corner, "Sword Swing");
        f.sound(121, 1, -6);
        f.sound(95, 0.65, 4);
        const Sprite& d = f.demo();
        call_spawn_effects(frames, kBackLayerName, d.exact_x, d.exact_y - 48,
                           "AnimFrame,122,Width*,0.2,Height*,0.2,Opacity,0,#Opacity,150,#SubOpacity,600,#Resize,1500");
        const Sprite& view = reference_object(frames);
        call_spawn_effects(frames, kHudLayerName, view.exact_x, view.exact_y,
                           "AnimFrame,23,#Type,16,Width,1280,Height,720,Back,Opacity,40,#SubOpacity,100,#Opacity,40");
        Sprite& shot = launch(f, kSaturnShotEffect);
        if (f.id() == 1) {
            set_value(shot, kEffectsVariable4, 1);
            set_value(shot, kEffectsVariable7, 300 * f.direction());
        }
    }
}

}  // namespace tagteam_moves_cpp

namespace tagteam {

using namespace tagteam_moves_cpp;

// Clocks 0 to 2 are the hops, 3 is the last hop in flight, and from 4 on the clock counts time for
// run_sword_dive.
void run_move_dive(const Fighter& f) {
    if (f.clock() == 0) {
        f.face_centre();
        leave_body_behind(f);
        set_trail(f, kTrailOn);
    }
    if (!f.on_arc() && f.clock() < 3) take_hop(f, kDiveHops);
    if (f.clock() == 3 && f.arc_progress() >= 0.5) {
        f.set_clock(4);
        // Stopping the arc here leaves the fighter in mid-air, so the dive alone moves it from now
        // on.
        set_value(f.corner, kCornerArcSpeed, 0);
        aim_sword_dive(f);
    }
    if (f.clock() >= 4) {
        add_clock(f, sixtieths());
        run_sword_dive(f);
    }
}

void run_move_leap_slam(const Fighter& f) {
    if (f.clock() == 0) {
        f.face_player();
        leave_body_behind(f);
        set_trail(f, kTrailOn);
        show_from_start(f.corner, "Flip");
        const double x = f.demo().exact_x;
        // The landing point lies as far beyond the player as the fighter is before them: from 400
        // with the player at 500 it is 600. The arc is cut halfway, which puts the slam over the
        // spot where the player stood at take-off.
        f.hop(2, x + 2 * (player_x(f.frames) - x), 600);
        f.sound(kWhoosh, 1.2, kWhooshDb);
        f.set_clock(1);
    }
    if (f.clock() == 1 && f.arc_progress() >= 0.5) {
        f.set_clock(2);
        set_value(f.corner, kCornerArcSpeed, 0);
        show_from_start(f.corner, "Slam");
    }
    if (f.clock() >= 2 && f.clock() < 210) {
        add_clock(f, sixtieths());
        fall_slam(f);
    }
    // Runs once, when the extra hop has ended: the block after it adds time in the same tick, so
    // the clock is no longer exactly 211.
    if (!f.on_arc() && f.clock() == 211 && f.id() == 1) {
        show_from_start(f.corner, "Land");
        f.smoke();
    }
    if (!f.on_arc() && f.clock() >= 211) {
        add_clock(f, sixtieths());
        slide_after_slam(f);
    }
    // Placed last so that the clock becomes 211 and the hop begins in one tick; the blocks above
    // then see the arc and wait for its end.
    if (f.clock() == 210) {
        f.set_clock(211);
        start_slam_recoil_hop(f);
    }
}

void run_move_shockwave(const Fighter& f) {
    if (f.clock() == 0) {
        leave_body_behind(f);
        set_trail(f, kTrailOn);
    }
    if (!f.on_arc() && f.clock() < 2) take_hop(f, kShockwaveHops);
    // In the air the slam is held at frame 3, so its impact frames are not shown before the
    // landing.
    if (f.on_arc() && f.clock() == 2 && f.corner.get_frame() >= 3) hold_frame(f.corner, 3);
    if (!f.on_arc() && f.clock() == 2) land_shockwave_slam(f);
    if (f.clock() >= 3) {
        add_clock(f, sixtieths());
        // update_fighter_animation also leaves the slam at frame 13, but it runs after the
        // handlers, so this test gets to see the frame and end the move.
        if (f.corner.get_frame() >= 13) {
            show_from_start(f.corner, "Action Idle");
            f.end_move();
        }
    }
}

// The fighter throws at 50, holds the pose from 150 to 170, then runs unarmed until the blade is
// caught, and ends with frame 7 of the catch. The jumps of the clock make each of these steps
// happen once.
void run_move_throw(const Fighter& f) {
    if (f.clock() == 0) {
        f.set_body_values(kNpcMoving, 0);
        f.corner.set_animation_speed(0);
        spawn_fighter_marker(f, true);
    }
    add_clock(f, sixtieths());
    if (f.clock() < 150) throw_blade(f);
    if (f.clock() >= 170 && f.clock() < 300) {
        f.set_body_values(kNpcMoving, 1);
        f.set_clock(300);
    }
    if (f.clock() >= 300 && f.clock() < 500) check_blade_return(f);
    if (f.clock() >= 500 && f.corner.get_frame() >= 7) {
        f.end_move();
        f.face_centre();
        show_from_start(f.corner, "Action Idle");
    }
}

void run_move_sword_run(const Fighter& f) {
    if (f.clock() == 0) f.face_player();
    // Below 10 the clock counts seconds: after 0.3 it jumps to 10 and the run starts. From 13 on
    // it counts sixtieths.
    if (f.clock() < 10) {
        add_clock(f, frame_delta);
        if (f.clock() >= 0.3) f.set_clock(10);
    }
    if (f.clock() == 10) {
        f.set_body_values(kNpcMoving, 1);
        f.face_player();
        f.bodies_take_facing();
        f.set_clock(11);
    }
    // The run has no time limit; it goes on until the player is within 64 px. start_tag_move
    // enters at 12 and so comes straight to the swing.
    if (f.clock() == 11 && std::abs(f.demo().exact_x - player_x(f.frames)) <= 64) f.set_clock(12);
    if (f.clock() == 12) {
        f.set_clock(13);
        set_trail(f, kTrailOn);
        f.set_body_values(kNpcMoving, 0);
        f.set_body_values(kNpcDecelerate, 1800);
        show_from_start(f.corner, "Sword Swing");
        f.sound(121, 1, -3);
    }
    if (f.clock() >= 13) {
        add_clock(f, sixtieths());
        // Both the time and the frame must be reached, so neither a fast animation nor a slow one
        // cuts the recovery short.
        if (f.clock() >= 60 && f.corner.get_frame() >= 8) {
            set_trail(f, 0);
            f.end_move();
            show_from_start(f.corner, "Action Idle");
        }
    }
}

void run_move_charged_shot(const Fighter& f) {
    Frames& frames = f.frames;
    if (f.clock() == 0) {
        f.set_body_values(kNpcMoving, 0);
        f.face_centre();
        f.bodies_take_facing();
        show_from_start(f.corner, "Shaking");
        f.sound(104, 0.55, -2);
        const Sprite& d = f.demo();
        if (f.id() == 1) {
            spawn_fighter_marker(f, false);
            call_spawn_effects(frames, kBackLayerName, d.exact_x, d.exact_y - 48,
                               "AnimFrame,122,Width*,2.5,Height*,2.5,Opacity,0,#Opacity,0,#SubOpacity,-450,#Resize,-1500");
        }
        if (f.id() == 2) {
            const Sprite& b = f.body();
            call_spawn_explosion_all_npc(frames, b.exact_x, b.exact_y - 42);
        }
    }
    add_clock(f, sixtieths());
    // Firing sets the clock to 150, which closes this branch; the move then waits for 210 and
    // frame 8 of the swing.
    if (f.clock() < 150) charge_and_fire_shot(f);
    if (f.clock() >= 210 && f.corner.get_frame() >= 8) {
        show_from_start(f.corner, "Action Idle");
        f.end_move();
    }
}

void run_move_together(const Fighter& f) {
    Sprite& c = f.corner;
    Store w = working(f.frames);
    if (f.clock() == 0) {
        // Sets how many moves the fighters make before the next joint attack, 3 to 11: a draw of
        // 20000 gives 3 + floor(5.49) = 8.
        w.set(kCornerTogether, 3 + std::floor(random(32768) / 3641.0));
        const double side = value(c, kCornerSide);
        f.each_demo([side](Sprite& d) { set_value(d, kDemoDirection, side); });
        leave_body_behind(f);
        f.each_body([](Sprite& b) { set_string(b, kNpcStrWeaknesses, kWeaknessesOpen); });
        set_trail(f, kTrailOn);
        // Fighter 1 aims 448 px from the centre and fighter 2 416, on the side behind their
        // facing, so they land looking inwards. With the centre at 1000 and fighter 2 facing left,
        // that is 1416.
        const double offset = 448 - (value(f.demo(), kDemoId) - 1) * 32;
        f.hop(1.25, w.number(kCornerCenter) - offset * f.direction(), 500);
        call_play_sound_on_channel(f.frames, kWhoosh, 1.2, f.demo().exact_x, kWhooshDb, kTogetherChannel);
        f.set_clock(1);
        show_from_start(c, "Flip");
        // The fighter may come from outside the ring, where run_tag_out darkened it and moved it
        // to the back layer; both are undone here.
        tint_with(c, Color::white());
        c.set_layer(kLayerSprites);
        if (f.id() == 2) c.move_to_back();
    }
    if (!f.on_arc() && f.clock() < 10) {
        // The clock stands at 1 and counts seconds, so this is a pause of a quarter of a second
        // before the hops at 10 to 12.
        add_clock(f, frame_delta);
        if (f.clock() >= 1.25) f.set_clock(10);
    }
    // take_hop moves the clock on, so the last test is true just in the tick in which the third
    // hop starts, and the extra sound is played once.
    if (!f.on_arc() && f.clock() >= 10 && f.clock() < 13 && take_hop(f, kTogetherHops) && f.clock() == 13) {
        call_play_sound_on_channel(f.frames, 120, 0.6, f.demo().exact_x, -4, 44);
    }
    if (f.clock() == 13) land_together_dive(f);
    if (f.clock() >= 14 && f.clock() < 210) {
        add_clock(f, sixtieths());
        return_after_together(f);
    }
    if (!f.on_arc() && f.clock() >= 210) f.end_move();
}

// The fighter leaps to its place, 320 px left of the centre for fighter 1 and right of it for
// fighter 2, and stays in this state until update_tagteam_fighter calls it back.
void run_tag_out(const Fighter& f) {
    Sprite& c = f.corner;
    if (f.clock() == 0) {
        f.each_demo([&](Sprite& d) { set_value(d, kDemoDirection, f.id() == 2 ? -1 : 1); });
        leave_body_behind(f);
        f.each_body([](Sprite& b) { set_string(b, kNpcStrWeaknesses, ""); });
        show_from_start(c, "Flip");
        c.set_layer(kLayerBack);
        f.hop(kTagLeapSpeed, working(f.frames).number(kCornerCenter) - 320 + (f.id() - 1) * 640, kTagLeapHeight);
        f.sound(kWhoosh, 1.1, kWhooshDb);
        f.set_clock(1);
    }
    // Darkens from 255 to 191 over the leap; run_tag_in starts from 191 and brightens back.
    if (f.on_arc()) shade(c, 255 - 64 * f.arc_progress());
    if (f.clock() == 1 && !f.on_arc()) {
        f.set_clock(2);
        show(c, "Slam");
        c.force_frame(5);
        set_value(c, kCornerHop, 0);
        c.resume_animation();
    }
    if (showing(c, "Slam") && c.get_frame() >= 9) {
        // Holding frame 9 keeps the crouch for the whole wait, as the slam would otherwise run on
        // to frame 13 and be replaced by the idle pose.
        c.force_frame(9);
        c.set_animation_speed(0);
        set_value(c, kCornerWaiting, 1);
    }
}

void run_tag_in(const Fighter& f) {
    Sprite& c = f.corner;
    if (f.clock() == 0) {
        leave_body_behind(f);
        set_trail(f, kTrailOn);
        show_from_start(c, "Flip");
        c.set_layer(kLayerSprites);
        c.move_behind(player_sprite(f.frames));
        set_value(c, kCornerWaiting, 0);
        // The target is the fighter's own x, so it jumps up and comes down on the same spot, now
        // on the front layer behind the player.
        f.hop(kTagLeapSpeed, f.demo().exact_x, kTagLeapHeight);
        f.sound(kWhoosh, 1.1, kWhooshDb);
        f.set_clock(1);
    }
    if (f.on_arc()) shade(c, 191 + 64 * f.arc_progress());
    if (f.clock() == 1 && !f.on_arc()) {
        f.set_clock(2);
        set_value(c, kCornerHop, 0);
        // One of three poses, 1 to 3: a draw of 20000 gives 1 + 1 = 2, and the largest, 32767,
        // gives 3.
        const int pose = 1 + random(32768) / 10923;
        c.set_animation(join_strings("Moon" + std::to_string(pose), string(c, kCornerStrSuffix)));
        const Sprite& d = f.demo();
        call_spawn_effects(f.frames, kSpritesLayerName, d.exact_x, d.exact_y - 48,
                           "AnimFrame,5,#Angle,1000,#Resize,1200,#Opacity,110,#SubOpacity,600,Back");
        c.restart_animation();
        f.each_demo([](Sprite& demo) { set_value(demo, kDemoDirection, 1); });
        f.smoke();
        f.each_body([](Sprite& b) { set_string(b, kNpcStrWeaknesses, kWeaknessesOpen); });
    }
    // Time starts at 2, after the landing, so the pose is held for about 88 units before the
    // fighter can act again.
    if (f.clock() >= 2) add_clock(f, sixtieths());
    if (f.clock() >= 90) {
        show_from_start(c, "Action Idle");
        f.face_centre();
        f.end_move();
    }
}

}  // namespace tagteam
