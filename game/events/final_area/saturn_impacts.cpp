// The Saturn boss's floor impacts: a jump's landing, a slam and a stomp
// each throw chunks and dust from the point of impact; the slam adds a hit
// box, the stomp two shockwaves, the landing knocks a grounded player off
// balance; and a charged boss spends its charge on the first of them with
// a flash, a sound and thrown objects. The three bundles differ only by
// their rows.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace saturn_impacts_cpp {

constexpr const char* kLandingChunk =
    "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,15,#MoveDir,-90,#Gravity,";
constexpr const char* kSlamChunk =
    "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,25,#MoveDir,-90,#Gravity,";
constexpr const char* kCharged =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,35,#Opacity,35,#SubOpacity,50";
constexpr const char* kRing = "AnimFrame,76,Width,320,Height,320,#Resize,-1500";

// Chunks: `count` of them at x - a + random(n), speed + random(spread).
struct Chunks {
    int count;
    const char* prefix;
    int speed;
    int spread;
    double a;
    int n;
};
// Dust puffs: their direction random(spread) - spread / 2.
struct Dust {
    int count;
    int spread;
    double a;
    int n;
};
// Thrown objects: "movedir" from the boss's direction × (turn + random(225)),
// or, for the landing, the two directions -650 and 650 at the body.
struct Thrown {
    int count;
    double speed;
    double turn;  // 0: the landing's pair
};
struct Bundle {
    Chunks chunks;
    Dust dust;
    Thrown thrown;
};
constexpr Bundle kLanding{{3, kLandingChunk, 50, 50, 40, 80}, {6, 1600, 50, 100}, {2, -2000, 0}};
constexpr Bundle kSlam{{2, kSlamChunk, 100, 150, 32, 65}, {6, 1000, 32, 65}, {3, -1500, 50}};
constexpr Bundle kStomp{{2, kSlamChunk, 100, 150, 24, 49}, {4, 1000, 24, 49}, {2, -1500, 250}};

constexpr double kLandingThrowTurn = 650;
constexpr double kLandingGravity = -800;
constexpr double kThrownAboveFloor = 2;

// The slam's box, in front of the body.
constexpr double kSlamBoxReach = 256;
constexpr double kSlamBoxRise = 144;
constexpr float kSlamBoxWidth = 352;
constexpr float kSlamBoxHeight = 288;
constexpr double kSlamDamage = 10;

constexpr double kShockwaveStart = 64;
// The landing's off-balance hold, in sixtieths of a second.
constexpr double kStaggerEnd = 350;

std::string whole(int n) { return int_to_string(n); }
double floor_y(Frames& frames) { return working(frames).number(kBattleFloor); }
double impact_x(Frames& frames) { return global(frames, kGlobalCounter); }

void spawn_chunks(Frames& frames, const Chunks& c) {
    for (int i = 0; i < c.count; ++i) {
        const int speed = c.speed + random(c.spread);
        const int gravity = -500 - random(800);
        const double y = floor_y(frames) + random(32);
        const double x = impact_x(frames) - c.a + random(c.n);
        call_spawn_effects_all_npc_n_cockrobin(frames, kSpritesLayerName, x, y,
                                               c.prefix + whole(gravity) + ",Width*,0.5,Height*,0.5,#MoveSpeed," +
                                                   whole(speed) + ",#Angle,20");
    }
}

void spawn_dust(Frames& frames, const Dust& d) {
    for (int i = 0; i < d.count; ++i) {
        const int gravity = -500 - random(800);
        const int direction = random(d.spread) - d.spread / 2;
        const double x = impact_x(frames) - d.a + random(d.n);
        call_spawn_effects_all_npc_n_cockrobin(frames, kSpritesLayerName, x, floor_y(frames),
                                               "Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir," +
                                                   whole(direction) + ",#Gravity," + whole(gravity) +
                                                   ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800");
    }
}

Sprite& throw_object(Frames& frames, double x, double speed, double gravity, double direction) {
    Sprite& e = spawn_at(frames, create_Effects, x, floor_y(frames) - kThrownAboveFloor, kLayerSprites);
    e.set_animation("His Saturn");
    set_value(e, kEffectsType, kSaturnThrownEffect);
    set_value(e, kEffectsMoveSpeed, speed);
    set_value(e, kEffectsGravity, gravity);
    set_value(e, kEffectsMoveDir, direction);
    return e;
}

void throw_objects(Frames& frames, const Thrown& t) {
    for (int i = 0; i < t.count; ++i) {
        if (t.turn == 0) {
            throw_object(frames, selected_saturn_boss(frames).get_x(), t.speed, kLandingGravity,
                         global(frames, kGlobalScratch7) * kLandingThrowTurn);
            set_global(frames, kGlobalScratch7, 1);
            continue;
        }
        const double gravity = -300 - random(1100);
        const double direction = (t.turn + random(225)) * value(selected_saturn_boss(frames), kNpcDirection);
        throw_object(frames, impact_x(frames), t.speed, gravity, direction);
    }
}

void spawn_saturn_shockwave(Frames& frames) {
    const double way = global(frames, kGlobalScratch3);
    Sprite& wave = spawn_at(frames, create_NPC, impact_x(frames) + way * kShockwaveStart, floor_y(frames) - 1,
                            kLayerCollisions);
    set_value(wave, kNpcType, kFinaleEnemySecond);
    set_value(wave, kNpcMaxSpeed, kSaturnShockwaveMark);
    set_value(wave, kNpcNotEnemy, 1);
    set_value(wave, kNpcDirection, way);
    set_global(frames, kGlobalScratch3, -way);
}

// The charge is spent ("cockblue" removed), when there is one.
bool spend_charge(Frames& frames) {
    const Store w = working(frames);
    if (!w.has(kCockBlue)) return false;
    w.remove(kCockBlue);
    return true;
}

// A charged slam or stomp: a flash over the view, the sound, the thrown
// objects and a ring on the floor.
void charged_impact(Frames& frames, const Bundle& b) {
    if (!spend_charge(frames)) return;
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc_n_cockrobin(frames, kCollisionsLayerName, reference.get_x(), reference.get_y(), kCharged);
    call_play_sound_all_npc_n_cockrobin(frames, 83, 2, impact_x(frames), -1);
    throw_objects(frames, b.thrown);
    call_spawn_effects_all_npc_n_cockrobin(frames, kSpritesLayerName, impact_x(frames), floor_y(frames), kRing);
}

}  // namespace saturn_impacts_cpp

void spawn_saturn_landing_impact(Frames& frames) {
    using namespace saturn_impacts_cpp;
    spawn_chunks(frames, kLanding.chunks);
    spawn_dust(frames, kLanding.dust);
    if (spend_charge(frames)) {
        call_play_sound_all_npc_n_cockrobin(frames, 83, 2, selected_saturn_boss(frames).get_x(), -1);
        set_global(frames, kGlobalScratch7, -1);
        throw_objects(frames, kLanding.thrown);
    }
    Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) != 0 || player_in_cutscene(frames)) return;
    call_reset_player_state_all_npc_n_cockrobin(frames);
    call_freeze_player_all_npc_n_cockrobin(frames);
    set_value(player, kMotherMove1, kStateStagger);
    set_value(player, kMotherMove3, kStaggerEnd);
}

void spawn_saturn_slam_impact(Frames& frames) {
    using namespace saturn_impacts_cpp;
    const Sprite& body = selected_saturn_boss(frames);
    Sprite& box = hit_player_at(frames, body.get_x() + value(body, kNpcDirection) * kSlamBoxReach,
                                body.get_y() - kSlamBoxRise, kSlamDamage);
    box.set_height(kSlamBoxHeight);
    box.set_width(kSlamBoxWidth);
    spawn_chunks(frames, kSlam.chunks);
    spawn_dust(frames, kSlam.dust);
    charged_impact(frames, kSlam);
}

void spawn_saturn_stomp_impact(Frames& frames) {
    using namespace saturn_impacts_cpp;
    spawn_saturn_shockwave(frames);
    spawn_saturn_shockwave(frames);
    spawn_chunks(frames, kStomp.chunks);
    spawn_dust(frames, kStomp.dust);
    charged_impact(frames, kStomp);
}
