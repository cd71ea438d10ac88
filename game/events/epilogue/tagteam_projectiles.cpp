// What the tag-team fighters' moves leave behind, from the tick it exists
// on: the afterimage trail, the impact of the joint attack, the ground
// blades, and the "His Saturn" shots with the segments their rays lay.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/epilogue/tagteam.h"

namespace tagteam_projectiles_cpp {

using namespace tagteam;

// An afterimage starts at opacity 100, so at this rate it is gone after about 0.22 seconds.
constexpr double kFadeRate = 450;  // opacity a second
constexpr Color kAfterimageRed{255, 0, 0, 255};
constexpr Color kAfterimageBlue{14, 198, 254, 255};

constexpr double kImpactReach = 460;
constexpr double kImpactDamage = 20;
constexpr int kSpokes = 16;
constexpr int kSpokeBursts = 7;
// Sixteen spokes of 22.5 degrees close a full circle. Seven bursts 70 apart put the outermost at
// 490, a little beyond the 460 used for the damage test, so changing one of these numbers shifts
// the picture against the hit.
constexpr double kSpokeAngle = 22.5;
constexpr double kSpokeStep = 70;
constexpr const char* kBurst = "Animation,Explosion 2,Width*,2.5,Height*,2.5";

constexpr double kGroundBladeSpeed = 1900;
constexpr double kSpinningBladeSpeed = 1200;
constexpr double kBladeDamage = 10;
constexpr double kSpinningBladeBox = 70;
constexpr double kSpinning = 1;
// Phases of a blade or a shot ("variable3").
constexpr double kNew = 0;
constexpr double kMoving = 1;
constexpr double kAtWall = 2;

constexpr double kHoming = 1;
constexpr int kRaySteps = 61;
constexpr double kRayStep = 32;
constexpr double kShotReach = 32;
constexpr double kShotDamage = 10;
constexpr double kHomingAccel = 500;
constexpr double kHomingTopSpeed = 300;
constexpr double kHomingLife = 350;  // ticks
constexpr double kTrailEvery = 10;   // ticks
constexpr double kSegmentDelay = 1.5;  // ticks a step

// ---------------------------------------------------------------------------
// Afterimages.

void store_afterimage_source(Frames& frames, Sprite& c) {
    // The source's state passes through shared global scratch values, not arguments, and
    // create_afterimage reads them back. Each fighter must be stored and drawn before the next one
    // is stored, or an image would take another fighter's place and pose.
    set_global(frames, kGlobalCounter, c.exact_x);
    set_global(frames, kGlobalScratch3, c.exact_y);
    set_global(frames, kGlobalScratch7, layer_index_of(c));
    set_global(frames, kGlobalScratch11, c.get_frame());
    set_global(frames, kGlobalScratch19, c.get_scaled_width());
    set_global(frames, kGlobalScratch43, fighter_of(c));
    global_value(frames, kGlobalValueScratch24).set_string(c.get_animation_name());
}

void create_afterimage(Frames& frames, Sprite& source) {
    // Taking 2 off puts a fighter whose trail value stands at kTrailOn below the threshold that
    // spawn_afterimages tests, so it leaves no further image until the value has risen again.
    add_value(source, kCornerTrail, -2);
    Sprite& image = spawn_at(frames, create_N_Corner, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                             double_to_int(global(frames, kGlobalScratch7)));
    set_value(image, kCornerOpacity, 100);
    set_value(image, kCornerFighter, kCornerAfterimage);
    image.set_animation_value(global_value(frames, kGlobalValueScratch24));
    // The frame is forced after the animation is chosen, and speed zero then holds it, so the
    // image keeps the pose the fighter had when it was copied.
    image.force_frame(double_to_int(global(frames, kGlobalScratch11)));
    image.set_animation_speed(0);
    tint_with(image, kAfterimageRed);
    set_width(image, global(frames, kGlobalScratch19));
    image.move_to_back();
    // Red is the default laid on above; fighter 2 has it replaced here, so this test must stay
    // after the red tint.
    if (global(frames, kGlobalScratch43) == 2) tint_with(image, kAfterimageBlue);
}

// ---------------------------------------------------------------------------
// The joint attack's impact.

void spawn_mass_attack_spoke(Frames& frames, double x0, double ground) {
    // The radius lives in a global and is raised before each burst, so the seven bursts lie at 70,
    // 140 and so on up to 490, with none at the centre. The angle is whatever the ring left in
    // kGlobalCounter. At 22.5 degrees the first burst lands about 65 across and 27 down from the
    // impact point.
    set_global(frames, kGlobalScratch3, 0);
    for (int i = 0; i < kSpokeBursts; ++i) {
        add_global(frames, kGlobalScratch3, kSpokeStep);
        const double r = global(frames, kGlobalScratch3);
        const double a = global(frames, kGlobalCounter);
        call_spawn_effects(frames, kBackLayerName, x0 + r * cos_degrees(a), ground + r * sin_degrees(a), kBurst);
    }
}

// Relies on the caller having set kGlobalCounter to 0. The angle is raised before each spoke, so
// the spokes run from 22.5 to 360 degrees, 112 bursts in all, and the centre gets its own burst
// afterwards.
void spawn_mass_attack_ring(Frames& frames, double x0, double ground) {
    for (int i = 0; i < kSpokes; ++i) {
        add_global(frames, kGlobalCounter, kSpokeAngle);
        spawn_mass_attack_spoke(frames, x0, ground);
    }
    call_spawn_effects(frames, kBackLayerName, x0, ground, kBurst);
    call_spawn_effects(frames, kBackLayerName, x0, ground, "AnimFrame,12,Width*,2.5,Height*,2.5,#Opacity,200,#SubOpacity,800");
    call_spawn_effects(frames, kBackLayerName, x0, ground,
                       "AnimFrame,7,#Opacity,300,#SubOpacity,400,Width*,0.3,Height*,0.3,#Resize,1000,Filter,255");
    // The forest's pull-and-shake keys exist only once it has run.
    Store w = working(frames);
    w.set(kPullY1, w.number(kCaveFloorY));
    w.set(kPullY2, w.number(kCaveFloorY));
    w.set(kShaking, 1);
    w.set(kMultip, 5);
}

// A fireball thrown toward the arena's centre.
void spawn_mass_attack_fireball(Frames& frames, double x0, double ground) {
    // The sign of the distance to the centre picks the direction and the random reach from 200 to
    // 1799 gives the size. An impact 300 to the right of the centre has d = -300, so a reach of
    // 900 becomes a #MoveDir of -900, to the left.
    const double d = working(frames).number(kCornerCenter) - x0;
    const double reach = random(1600) + 200;
    const int n = double_to_int(sign_of(d) * reach);
    const int gravity = -500 - random(3000);
    call_spawn_effects(frames, kSpritesLayerName, x0, ground - 16,
                       "#Type,66,Animation,Fireball,#Gravity," + std::to_string(gravity) +
                           ",#Variable9,500,#Variable8,1,#MoveDir," + std::to_string(n));
}

// ---------------------------------------------------------------------------
// Ground blades.

void start_ground_blade(Sprite& blade) {
    // The two kinds of blade hurt in different ways. A plain blade carries its damage on itself
    // through kEffectsDamager, while a spinning one leaves that unset here and strikes through the
    // hit box update_ground_blade places each tick.
    if (value(blade, kEffectsVariable4) != kSpinning) {
        set_value(blade, kEffectsDamager, kBladeDamage);
        return;
    }
    // Replaces the 1900 that update_ground_blade has just written, so this function must run after
    // that assignment.
    set_value(blade, kEffectsMoveSpeed, kSpinningBladeSpeed);
    set_value(blade, kEffectsAngle, value(blade, kEffectsVariable) * 2400);
    blade.set_width(-blade.get_scaled_width());
}

// Called once, when the blade reaches the wall. A plain blade stops there and loses its damage. A
// spinning one reverses its spin and heads back: direction 1 gives 180 degrees and direction -1
// gives 0, the opposite of the headings it started with.
void turn_ground_blade(Sprite& blade) {
    if (value(blade, kEffectsVariable4) != kSpinning) {
        set_value(blade, kEffectsMoveSpeed, 0);
        set_value(blade, kEffectsDamager, 0);
        return;
    }
    set_value(blade, kEffectsAngle, -value(blade, kEffectsAngle));
    set_value(blade, kEffectsMoveDir, value(blade, kEffectsVariable) * 90 + 90);
}

// ---------------------------------------------------------------------------
// "His Saturn" shots.

void aim_saturn_shot(Frames& frames, Sprite& shot) {
    // kEffectsVariable7 has two meanings: for a ray shot it is the heading in degrees, for a
    // homing shot the horizontal speed. Writing an angle into a homing shot would set it moving at
    // that many units a second, hence the early return.
    if (value(shot, kEffectsVariable4) == kHoming) return;
    // Positions are cut to whole numbers before the angle is taken. A player 100 to the right and
    // 100 below gives 45 degrees, since y grows downward.
    const double dy = double_to_int(player_centre_y(frames)) - double_to_int(shot.exact_y);
    const double dx = double_to_int(player_x(frames)) - double_to_int(shot.exact_x);
    set_value(shot, kEffectsVariable7, degrees_atan2(dy, dx));
}

void deflect_saturn_ray(Frames& frames, Sprite& shot) {
    const bool parried = first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
                             return is_wrench_hit_box(r) && shot.overlaps(r);
                         }) != nullptr;
    if (!parried) return;
    // This mark makes the ray harmless: trace_saturn_ray_step skips both the parry and the damage
    // test once it is set, so a ray can be turned aside just once.
    set_value(shot, kEffectsVariable5, 1);
    call_parry_all_effects_randoms(frames, shot.exact_x, shot.exact_y);
    // Turns the heading by 70 to 109 degrees. cast_saturn_ray reads the angle again at each step,
    // so the bend shows from the next step on.
    add_value(shot, kEffectsVariable7, 70 + random(40));
}

// The parry is tried before the damage test, and the mark is read again in between, so a step that
// is parried does not also hurt the player.
void hit_player_with_ray(Frames& frames, Sprite& shot) {
    if (overlaps_any_instance(frames, kRandomsList, shot)) deflect_saturn_ray(frames, shot);
    if (value(shot, kEffectsVariable5) == 0 && near_player_centre(frames, shot.exact_x, shot.exact_y, kShotReach)) {
        hit_player(frames, kShotDamage);
    }
}

// Takes its position and step number from the globals trace_saturn_ray_step fills just before the
// call. The frame is 68 or 69, and the spin is 300 to 899 in either direction.
void spawn_ray_segment(Frames& frames) {
    Sprite& segment =
        spawn_at(frames, create_Effects, global(frames, kGlobalCounter), global(frames, kGlobalScratch3), kLayerBack);
    segment.set_animation("Default2");
    segment.force_frame(random(2) + 68);
    set_value(segment, kEffectsType, kRaySegmentEffect);
    segment.set_width(segment.get_scaled_width() * 1.25f);
    segment.set_height(segment.get_scaled_height() * 1.25f);
    const double magnitude = random(600) + 300;
    const double side = random(2) * 2 - 1;
    set_value(segment, kEffectsAngle, side * magnitude);
    // The step number is kept so that shrink_ray_segments can let the segments go in the order
    // they were laid.
    set_value(segment, kEffectsVariable, global(frames, kGlobalScratch7));
}

bool outside_frame(const Frames& frames, const FrameObject& shot) {
    return shot.exact_x < 0 || shot.exact_x > frames.frame_width || shot.exact_y < 0 || shot.exact_y > frames.frame_height;
}

// One step of the ray; false when it was the last. A ray that has left the
// frame meets no ground any more: it ends there rather than tracing on and
// laying segments every tick for as long as the shot lives.
bool trace_saturn_ray_step(Frames& frames, Sprite& shot) {
    bool last = false;
    if (overlaps_obstacle(frames, shot) || outside_frame(frames, shot)) {
        // Marks the shot as finished, and update_saturn_shot destroys it later in the same tick.
        // The step is still completed below, so the ray's end point can hurt the player and gets
        // its segment too.
        set_value(shot, kEffectsVariable8, 1);
        last = true;
    }
    if (value(shot, kEffectsVariable5) == 0) hit_player_with_ray(frames, shot);
    set_global(frames, kGlobalCounter, shot.exact_x);
    set_global(frames, kGlobalScratch3, shot.exact_y);
    set_global(frames, kGlobalScratch7, value(shot, kEffectsVariable));
    spawn_ray_segment(frames);
    return !last;
}

// Traces the ray within a single tick, up to 61 steps of 32, or 1952 units. If nothing stops it by
// then the shot stays alive and goes on next tick from where it stands, with the same heading and
// a step count that keeps rising.
void cast_saturn_ray(Frames& frames, Sprite& shot) {
    for (int step = 0; step < kRaySteps; ++step) {
        const double angle = value(shot, kEffectsVariable7);
        shot.set_position(shot.exact_x + kRayStep * cos_degrees(angle), shot.exact_y + kRayStep * sin_degrees(angle));
        add_value(shot, kEffectsVariable, 1);
        if (!trace_saturn_ray_step(frames, shot)) return;
    }
}

void update_homing_saturn_shot(Frames& frames, Sprite& shot) {
    // The counter gains about one a tick and loses 10 for each puff, so a puff follows roughly
    // every 10 ticks. Subtracting instead of resetting to zero keeps the leftover fraction and
    // holds the average spacing steady.
    if (value(shot, kEffectsVariable9) >= 0) {
        add_value(shot, kEffectsVariable9, -kTrailEvery);
        call_spawn_effects_all_effects(frames, kSpritesLayerName, shot.exact_x, shot.exact_y,
                                       "Animation,Redshot,AnimSpeed,0,AnimFrame,1,Back,#Resize,-120,#MoveSpeed,200,"
                                       "#MoveDir," + std::to_string(random(360)));
    }
    // The move uses the speed from the previous tick, and the new speed is worked out from the new
    // position. Pulling at 500 a second toward the player's side, a shot at rest needs 0.6 seconds
    // to reach the limit of 300. This function changes x alone.
    shot.set_x(shot.exact_x + value(shot, kEffectsVariable7) * frame_delta);
    const double speed =
        value(shot, kEffectsVariable7) + sign_of(player_x(frames) - shot.exact_x) * kHomingAccel * frame_delta;
    set_value(shot, kEffectsVariable7, std::clamp(speed, -kHomingTopSpeed, kHomingTopSpeed));
    if (overlaps_obstacle(frames, shot)) set_value(shot, kEffectsVariable8, 1);
    // The age is counted in ticks, so an unobstructed homing shot ends after about 5.8 seconds.
    if (value(shot, kEffectsVariable6) >= kHomingLife) set_value(shot, kEffectsVariable8, 1);
    if (near_player_centre(frames, shot.exact_x, shot.exact_y, kShotReach)) hit_player(frames, kShotDamage);
}

}  // namespace tagteam_projectiles_cpp

namespace tagteam {

void spawn_afterimages(Frames& frames) {
    using namespace tagteam_projectiles_cpp;
    // The filter and the cost taken in create_afterimage work as a pair. Storing and creating
    // happen together for one fighter at a time because both go through the same globals.
    narrow_each_counted(frames, kCornerList, [](const FrameObject& c) { return value(c, kCornerTrail) >= kTrailOn; },
                        [&](Sprite& c) {
                            store_afterimage_source(frames, c);
                            create_afterimage(frames, c);
                        });
}

void fade_afterimages(Frames& frames) {
    using namespace tagteam_projectiles_cpp;
    // Works on whatever is selected in the corner list and tests nothing itself. The caller must
    // have narrowed the list to afterimages, or the fighters would be faded and destroyed as well.
    each_selected(frames.list(kCornerList), [](Sprite& c) {
        add_value(c, kCornerOpacity, -frame_delta * kFadeRate);
        if (value(c, kCornerOpacity) <= 0) c.destroy();
    });
}

void strike_mass_attack(Frames& frames) {
    using namespace tagteam_projectiles_cpp;
    Store w = working(frames);
    const double x0 = w.number(kCornerMassAttack);
    const double ground = w.number(kCornerGround);
    shake_camera(frames, 50, 20);
    call_play_sound_on_channel(frames, 27, 0.85, x0, -5, 44);
    sound(frames, 29, 0.9, x0, -4);
    Sprite& player = player_controller(frames);
    // A player in the air or in a cutscene is not staggered. The damage test further down is
    // separate, so an airborne player within reach is still hit. Reset and freeze come first so
    // that the stagger values are written last.
    if (value(player, kMotherAir) == 0 && value(player, kMotherCutscene) != kInCutscene) {
        call_reset_player_state_all_npc(frames);
        call_freeze_player_all_npc(frames);
        set_value(player, kMotherMove1, kStateStagger);
        set_value(player, kMotherMove3, 260);
    }
    call_spawn_effects(frames, kSpritesLayerName, x0, ground,
                       "Animation,Default2,AnimFrame,27,Width,900,Height,900,#Opacity,110,#SubOpacity,1800");
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kTextLayerName, view.exact_x, view.exact_y,
                       "#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,0,#Death,1.5");
    // The ring adds its angles to this global, which other code here also uses for positions, so
    // it has to be cleared right before the ring is drawn.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch7, x0);
    spawn_mass_attack_ring(frames, x0, ground);
    for (int i = 0; i < 3; ++i) spawn_mass_attack_fireball(frames, x0, ground);
    if (near_player_centre(frames, x0, ground, kImpactReach)) hit_player(frames, kImpactDamage);
    // Removing the key uses up the pending strike. The position was copied into x0 at the top, so
    // nothing above depends on the key at this point.
    w.remove(kCornerMassAttack);
}

void update_ground_blade(Frames& frames, Sprite& blade) {
    using namespace tagteam_projectiles_cpp;
    const double centre = working(frames).number(kCornerCenter);
    const double direction = value(blade, kEffectsVariable);
    if (value(blade, kEffectsVariable3) == kNew) {
        set_value(blade, kEffectsVariable3, kMoving);
        blade.set_visible(true);
        blade.set_animation("Default3");
        blade.force_frame(49);
        // Direction 1 gives a heading of 0 degrees, to the right, and direction -1 gives 180, to
        // the left.
        set_value(blade, kEffectsMoveDir, 90 - direction * 90);
        blade.set_angle(static_cast<float>(value(blade, kEffectsMoveDir)));
        set_value(blade, kEffectsMoveSpeed, kGroundBladeSpeed);
        start_ground_blade(blade);
    }
    if (value(blade, kEffectsVariable3) == kMoving && value(blade, kEffectsVariable4) == kSpinning) {
        hit_box(frames, double_to_int(blade.exact_x), double_to_int(blade.exact_y), kSpinningBladeBox,
                kSpinningBladeBox, kBladeDamage);
    }
    // The phase test lets the wall act once. A spinning blade on its way back is still in phase
    // kAtWall, so it neither turns again nor places its hit box.
    if (std::abs(blade.exact_x - centre) >= kArenaHalfWidth && value(blade, kEffectsVariable3) == kMoving) {
        set_value(blade, kEffectsVariable3, kAtWall);
        // A plain blade covers about 32 units a tick at 60 ticks a second and can overshoot, so it
        // is set exactly on the wall before the effect and sound take its position.
        blade.set_x(centre + direction * kArenaHalfWidth);
        call_spawn_effects(frames, kSpritesLayerName, blade.exact_x, blade.exact_y,
                           "AnimFrame,12,#Angle,1300,#Resize,-1200,#Opacity,110,#SubOpacity,900,Back,Width*,0.75,"
                           "Height*,0.75");
        sound(frames, 31, 1.5, blade.exact_x, 0);
        turn_ground_blade(blade);
    }
}

// The first tick moves the shot out of kNew and aims it, so a ray shot keeps the heading it got
// then unless it is parried. Both kinds report their end through kEffectsVariable8, which is read
// after they have moved.
void update_saturn_shot(Frames& frames, Sprite& shot) {
    using namespace tagteam_projectiles_cpp;
    if (value(shot, kEffectsVariable3) == kNew) {
        set_value(shot, kEffectsVariable3, kMoving);
        shot.set_visible(true);
        shot.set_animation("His Saturn");
        aim_saturn_shot(frames, shot);
    }
    if (value(shot, kEffectsVariable4) != kHoming) {
        cast_saturn_ray(frames, shot);
    } else {
        // Multiplying seconds by 60 turns them into ticks, the unit of kTrailEvery and
        // kHomingLife.
        add_value(shot, kEffectsVariable9, frame_delta * 60);
        add_value(shot, kEffectsVariable6, frame_delta * 60);
        update_homing_saturn_shot(frames, shot);
    }
    if (value(shot, kEffectsVariable8) == 1) {
        shot.destroy();
        shake_camera(frames, 8);
        call_spawn_randoms(frames, kSpritesLayerName, shot.exact_x, shot.exact_y, "#Value2,2,#Value5,100");
        sound(frames, 27, 1.6, shot.exact_x, -7);
    }
}

void shrink_ray_segments(Frames& frames) {
    using namespace tagteam_projectiles_cpp;
    // Expects the effects list to be narrowed to ray segments already. Each waits 1.5 for every
    // step of its number, so segment 10 starts to shrink when its kEffectsVariable2 reaches 15,
    // and the trail vanishes from the shooter's end outward.
    each_selected(frames.list(kEffectsList), [](Sprite& s) {
        if (value(s, kEffectsVariable2) >= kSegmentDelay * value(s, kEffectsVariable)) set_value(s, kEffectsResize, -220);
    });
}

}  // namespace tagteam
