// The hide-and-shoot chase: the chaser's charged laser. It raises its gun,
// charges with particles gathering at the muzzle, fires a beam across the
// room towards the player's centre and lowers the gun; "shooting" is the
// shot's timer and state.
#include "game/events/first_area/hide_and_shoot_chase.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace hide_and_shoot_laser_cpp {

using namespace chase;

// "shooting": counting up to the raise, raising, held, charging, fired,
// lowering, waiting for the end of the animation.
constexpr double kRaise = 200;
// The count stands still at exactly 200, because advance_shot_timer adds below 200 and from 201
// up. Writing 201 is what starts it again once the gun is up.
constexpr double kHeld = 201;
constexpr double kChargeFrom = 210;
constexpr double kCharging = 220;
// At 40 counts a second the full charge from 220 to 260 lasts one second; a shot cut short at 240
// has charged for half a second.
constexpr double kShortChargeFrom = 240;
constexpr double kFire = 260;
constexpr double kFired = 270;
constexpr double kLowerFrom = 320;
constexpr double kEndFrom = 330;
constexpr double kCountRate = 40;  // per second
constexpr double kParticleEvery = 0.075;
constexpr double kFirstChargeLine = 997;
constexpr int kBeamSteps = 20;
// Twenty steps of 64 cover 1280, the width of the long hitbox, so the two have to change together
// to keep particles and damage equally long. The first step lies at the muzzle, the last at 1216.
constexpr double kBeamStep = 64;
constexpr double kPlayerBelowUpper = 8;

struct GunPoint {
    int x;
    int y;
};
// Action point 0 of the first body's image.
GunPoint gun_point(Frames& frames) {
    const Sprite& body = first_sprite(frames, kHazardArmorList);
    return {body.get_image_point_x(0), body.get_image_point_y(0)};
}

void spawn_at_gun(Frames& frames, const std::string& parameters) {
    const GunPoint gun = gun_point(frames);
    call_spawn_effects_all_npc(frames, kFrontLayerName, gun.x, gun.y, parameters);
}

// The angle a chaser faces: 0 towards growing x, 180 the other way.
double facing_angle(const Sprite& c) { return degrees_atan2(0, value(c, kNpcDirection) * 16); }

// Settles the beam's final angle in kGlobalScratch7 as well as spawning the hitboxes.
// fire_chaser_laser has to store its aim there first and spawn the particles afterwards, or the
// particles would follow an angle the hitboxes don't have.
void spawn_laser_hitboxes(Frames& frames) {
    const double aim = global(frames, kGlobalScratch7);
    // A player behind a chaser is not aimed at: the beam goes straight ahead.
    const Sprite* behind = nullptr;
    each_chaser(frames, [&](const Sprite& c) {
        // Facing 0 with an aim of 120 gives 120, which is over 90 and counts as behind; an aim of
        // 60 is kept. The first chaser found this way decides.
        const float off = angle_between(static_cast<float>(facing_angle(c)), static_cast<float>(aim));
        if (behind == nullptr && off > 90) behind = &c;
    });
    const Sprite& facing = behind != nullptr ? *behind : the_chaser(frames);
    if (behind != nullptr) set_global(frames, kGlobalScratch7, facing_angle(facing));
    // Y grows downwards, so this catches a player lower than the upper level by more than 8. With
    // the level at 1000, a player at 1009 gets a level beam, while one at 1008 keeps the aimed
    // angle.
    if (player_y(frames) > working(frames).number(kChaseUpperY) + kPlayerBelowUpper) {
        set_global(frames, kGlobalScratch7, facing_angle(facing));
    }
    const GunPoint gun = gun_point(frames);
    // Read again from the global, since aim still holds the angle from before the two corrections.
    const std::string angle = number_to_text(global(frames, kGlobalScratch7));
    call_spawn_hitbox_all_npc(frames, kCollisionsLayerName, gun.x, gun.y,
                              join_strings("AnimFrame,4,Width,1280,Height,8,HitPlayer,Damage,30,Per Pixel,Angle,", angle));
    call_spawn_hitbox_all_npc(frames, kCollisionsLayerName, gun.x, gun.y,
                              join_strings("AnimFrame,4,Width,128,Height,128,HitPlayer,Damage,30,Per Pixel,Angle,", angle));
}

// One step along the beam: a rising puff and a spark flying along it.
void spawn_laser_particles(Frames& frames) {
    const double a = global(frames, kGlobalScratch7);
    const double r = global(frames, kGlobalCounter);
    const std::string s = number_to_text(global(frames, kGlobalScratch3));
    const std::string half_s = number_to_text(global(frames, kGlobalScratch3) * 0.5);
    const double d = value(the_chaser(frames), kNpcDirection);
    const double sa = sin_degrees(a);
    const double ca = cos_degrees(a);
    const GunPoint gun = gun_point(frames);
    {
        // Each random draw has its own statement, which fixes the order in which they are made;
        // C++ leaves the order of evaluation among function arguments open.
        const int speed = 50 + random(51);
        const int oy = random(33);
        const int ox = random(13);
        call_spawn_effects_all_npc(frames, kSpritesLayerName, gun.x + r * ca - 6 + ox, gun.y + r * sa - 16 + oy,
                                   "Animation,Blue Puff,Width*," + s + ",Height*," + s + ",#MoveSpeed," +
                                       int_to_string(speed) + ",#MoveDir,-90,AnimSpeed," +
                                       number_to_text(global(frames, kGlobalScratch11)));
    }
    {
        const int speed = 300 + random(200);
        const int oy = random(33);
        const int ox = random(13);
        call_spawn_effects_all_npc(frames, kSpritesLayerName, gun.x + r * ca - 6 + ox, gun.y + r * sa - 16 + oy,
                                   "#Angle," + number_to_text(d * 1200) + ",#Resize,-900,AnimFrame,8,Width*," + half_s +
                                       ",Height*," + half_s + ",#MoveSpeed," + int_to_string(speed) + ",#MoveDir," +
                                       number_to_text(a));
    }
    // Leaves both globals ready for the next step: 64 further out, and an animation speed one
    // lower. The puffs start at 30, so the twentieth gets 11.
    add_global(frames, kGlobalCounter, kBeamStep);
    add_global(frames, kGlobalScratch11, -1);
}

void fire_chaser_laser(Frames& frames) {
    const GunPoint gun = gun_point(frames);
    const double dx = double_to_int(player_x(frames)) - gun.x;
    const double dy = double_to_int(player_centre_y(frames)) - gun.y;
    set_global(frames, kGlobalScratch7, degrees_atan2(dy, dx));
    set_global(frames, kGlobalScratch11, 30);
    spawn_laser_hitboxes(frames);
    for (int n = 0; n < kBeamSteps; ++n) {
        set_global(frames, kGlobalScratch3, static_cast<float>(100 + random(100)) / 100.0f);
        spawn_laser_particles(frames);
    }
}

void charge_particles(Frames& frames) {
    if (!every(frames, LevelTimer::kChaseMuzzleParticles, kParticleEvery)) return;
    const int angle = random(360);
    const int speed = 50 + random(51);
    spawn_at_gun(frames, "Animation,Blue Puff,Width*,0.75,Height*,0.75,#MoveSpeed," + int_to_string(speed) +
                             ",#MoveDir," + int_to_string(angle));
}

void fire(Frames& frames) {
    Store w = working(frames);
    // Moving the count past the firing range before anything else keeps it to one beam a shot.
    // Left at 260, the range up to 270 would still match on the following frames and fire again.
    w.set(kChaseShooting, kFired);
    play_at_chaser(frames, 85, 0.7, 6);
    play_at_chaser(frames, 48, 0.8, -8);
    spawn_at_gun(frames, "AnimFrame,12,#Opacity,125,#SubOpacity,800");
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc(frames, kTextLayerName, view.get_x(), view.get_y(),
                               "AnimFrame,23,#Type,16,#Opacity,40,#SubOpacity,300,Filter,16696846,Width,1280,Height,720,Back");
    shake_camera(frames, 8, 10);
    // The particles use the counter as their distance and leave it at 1280, so it has to be zero
    // before each beam.
    set_global(frames, kGlobalCounter, 0);
    // The key's presence is what matters: run_chaser_shot asks has, so the value 0 still marks the
    // first shot as done.
    w.insert(kChaseFireFaster, 0);
    fire_chaser_laser(frames);
}

}  // namespace hide_and_shoot_laser_cpp

namespace chase {

using namespace hide_and_shoot_laser_cpp;

void advance_shot_timer(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseShooting) < kRaise) w.add(kChaseShooting, frame_delta * kCountRate);
    if (w.number(kChaseShooting) >= kHeld) w.add(kChaseShooting, frame_delta * kCountRate);
}

// The raise, the start of the charge and the shot each write a count outside their own range, so
// their sounds and spawns happen once a shot.
void run_chaser_shot(Frames& frames) {
    Store w = working(frames);
    const auto shooting_in = [&](double from, double to) {
        return w.number(kChaseShooting) >= from && w.number(kChaseShooting) < to;
    };
    if (shooting_in(1, kRaise)) {
        w.set(kChaseShooting, kRaise);
        each_body(frames, [](Sprite& b) { restart_animation(b, "Shoot"); });
        play_at_chaser(frames, kWindUpSound, 2, -12);
        play_at_chaser(frames, 76, 1.3, 0);
        set_moving(frames, 0);
    }
    // The bodies are looked at only while the count is exactly 200, as && stops early. Forcing
    // frame 4 belongs with resume_animation in the lowering range.
    if (w.number(kChaseShooting) == kRaise && bodies_where(frames, plays_at("Shoot", 4), [](Sprite& b) { b.force_frame(4); })) {
        w.set(kChaseShooting, kHeld);
    }
    if (shooting_in(kChargeFrom, kCharging)) {
        play_at_chaser(frames, 74, 1.2, 0);
        w.set(kChaseShooting, kCharging);
        spawn_at_gun(frames, "AnimFrame,7,Width*,0.8,Height*,0.8,#Resize,-1200,#SubOpacity,800");
        if (w.number(kChaseLines) == 0) {
            w.set(kChaseLines, 1);
            open_line(frames, kFirstChargeLine);
        }
    }
    if (shooting_in(kCharging, kFire)) {
        charge_particles(frames);
        // From the second shot on, a harder game cuts the charge by half.
        if (w.has(kChaseFireFaster) && w.number(kChaseShooting) >= kShortChargeFrom &&
            global(frames, kGlobalDifficulty) > 0) {
            // Writing 260 lets the firing check below match in this same call, without waiting for
            // another frame.
            w.set(kChaseShooting, kFire);
        }
    }
    if (shooting_in(kFire, kFired)) fire(frames);
    if (shooting_in(kLowerFrom, kEndFrom)) each_body(frames, [](Sprite& b) { b.resume_animation(); });
    // The count keeps rising past 330 until a body reaches frame 7 of Shoot, so the end follows
    // the animation and not the clock.
    if (w.number(kChaseShooting) >= kEndFrom &&
        bodies_where(frames, plays_at("Shoot", 7), [](Sprite& b) { restart_animation(b, "Default"); })) {
        w.set(kChaseShooting, 0);
    }
}

}  // namespace chase
