// The wasteland's enemy kind 10 and its drawn body (Object99): the flier
// rests, then shoots off along its angle, rebounds off the first obstacle
// by turning about, rests and flies back; the leaper (variant 2) leaps
// straight up and falls back to where it started.
#include "game/definitions/values/object99.h"
#include "game/events/wasteland/enemy_kinds.h"
#include "game/events/wasteland/wasteland.h"

namespace enemy_flier_cpp {

using namespace wasteland_enemies;

constexpr ValueSetting kFlierSetUp[] = {
    {kNpcWidth, 56},     {kNpcHeight, 56},  {kNpcMaxHealth, 35}, {kNpcHealth, 35},  {kNpcStompable, 0},
    {kNpcHurtful, 1},    {kNpcVulnerable, 1}, {kNpcDeathStyle, 1}, {kNpcUsurper, 0}, {kNpcSeeMe, 1},
};
constexpr ValueSetting kRedSetUp[] = {{kNpcVulnerable, -1}, {kNpcSeeMe, 0}, {kNpcQuads, 4}};
constexpr const char* kFlierWeaknesses = "1,1,1,1,1,1,0,3,0,1,1";
constexpr const char* kKindWeaknesses = "0,0,0,1,1,1,-1,3,0,0,1";
constexpr double kRedVariant = 1;
constexpr double kLeaperVariant = 2;

// The frames: the rest pose, the flight pose, the landing.
constexpr int kRestFrame = 1;
constexpr int kFlightFrame = 6;
constexpr int kLandingFrame = 7;

// The flight: 800 pixels per second (1000 in the harder setting) along the
// heading, the angle less 90; at an obstacle it backs out a pixel at a time,
// 30 at most.
constexpr double kFlightSpeed = 800;
constexpr double kHardExtraSpeed = 200;
constexpr double kHeadingFromAngle = 90;
constexpr int kMostBackSteps = 30;
// The leap: 1000 pixels per second up, falling back at 2500 per second².
constexpr double kLeapSpeed = -1000;
constexpr double kLeapGravity = 2500;
// The rest after a landing: 100, counted down at 60 per second plus the
// speed-up (twice as fast in the harder setting).
constexpr double kRestTime = 100;
constexpr double kRestRate = 60;
constexpr double kSmokeSpeed = 150;
constexpr double kSmokeSpread = 45;
// The contact: the player's middle, 48 pixels above its feet.
constexpr double kPlayerMiddle = 48;
constexpr double kContactDamage = 10;

constexpr Color kWhite = Color::white();

double heading(const Sprite& npc) { return npc.get_angle() - kHeadingFromAngle; }

void set_up(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcSet, 2);
    Sprite& body = spawn_at(frames, create_object_99, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(body, kEnemyBodyNpcId, value(npc, kNpcId));
    body.set_angle(npc.get_angle());
    body.move_to_back();
    set_value(body, kFlierRestSpeedUp, data_token(npc, 2));
    apply_values(npc, kFlierSetUp);
    set_string(npc, kNpcStrWeaknesses, kFlierWeaknesses);
    if (value(npc, kNpcVariable) >= kRedVariant) {
        body.set_animation("Red");
        apply_values(npc, kRedSetUp);
        set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    }
    if (value(npc, kNpcVariable) == kLeaperVariant) set_value(body, kFlierLeaper, 1);
}

void land(Frames& frames, Sprite& body, const Sprite& npc) {
    set_value(body, kFlierMoving, 0);
    body.force_frame(kLandingFrame);
    body.resume_animation();
    set_value(body, kFlierCountdown, kRestTime);
    const double forward = npc.get_angle() - kHeadingFromAngle;
    for (double spread : {kSmokeSpread, -kSmokeSpread}) {
        Sprite& smoke = spawn_at(frames, create_Effects, npc.exact_x, npc.exact_y, layer_index_of(body));
        smoke.set_animation("Smoke 1");
        set_value(smoke, kEffectsMoveSpeed, kSmokeSpeed);
        set_value(smoke, kEffectsMoveDir, forward + spread);
    }
}

void keep_position(Sprite& npc) {
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
}

// Backs the NPC out of the obstacle it flew into, a pixel at a time; out
// within 30 pixels, it rebounds: a thicker obstacle leaves it 30 pixels back
// on its heading.
void rebound(Frames& frames, Sprite& body, Sprite& npc) {
    if (!overlaps_obstacle(frames, npc)) return;
    const double back = npc.get_angle() + kHeadingFromAngle;
    for (int i = 0; i < kMostBackSteps; ++i) {
        npc.set_position(npc.exact_x + cos_degrees(back), npc.exact_y + sin_degrees(back));
        if (overlaps_obstacle(frames, npc)) continue;
        const double h = heading(npc);
        const double reach = npc.get_scaled_height();
        npc.set_position(npc.exact_x + reach * cos_degrees(h), npc.exact_y + reach * sin_degrees(h));
        keep_position(npc);
        npc.set_angle(npc.get_angle() + 180.0f);
        land(frames, body, npc);
        return;
    }
}

void fly(Frames& frames, Sprite& body, Sprite& npc) {
    body.force_frame(kFlightFrame);
    const double step = (kFlightSpeed + global(frames, kGlobalScratch43)) * frame_delta;
    const double h = heading(npc);
    npc.set_position(npc.exact_x + step * cos_degrees(h), npc.exact_y + step * sin_degrees(h));
    keep_position(npc);
    rebound(frames, body, npc);
}

void leap(Frames& frames, Sprite& body, Sprite& npc) {
    body.force_frame(kFlightFrame);
    const double dy = value(body, kFlierCountdown) * frame_delta;
    body.set_y(body.exact_y + dy);
    npc.set_y(npc.exact_y + dy);
    set_value(npc, kNpcY, npc.exact_y);
    add_value(body, kFlierCountdown, kLeapGravity * frame_delta);
    const double start = value(body, kFlierStartY);
    if (npc.exact_y <= start) return;
    npc.set_y(start);
    set_value(npc, kNpcY, start);
    land(frames, body, npc);
}

void rest(Frames& frames, Sprite& body) {
    if (value(body, kFlierCountdown) > 0) {
        const double rate = (value(body, kFlierRestSpeedUp) + kRestRate) * frame_delta;
        add_value(body, kFlierCountdown, -rate);
        if (global(frames, kGlobalDifficulty) >= 1) add_value(body, kFlierCountdown, -rate);
        if (body.get_frame() == kRestFrame) body.force_frame(kRestFrame);
    }
    if (value(body, kFlierCountdown) <= 0) {
        set_value(body, kFlierCountdown, 0);
        body.resume_animation();
    }
}

void step(Frames& frames, Sprite& body, Sprite& npc) {
    const bool leaper = value(body, kFlierLeaper) == 1;
    if (value(body, kFlierMoving) == 0 && body.get_frame() == kFlightFrame) {
        set_value(body, kFlierMoving, 1);
        if (leaper) {
            set_value(body, kFlierCountdown, kLeapSpeed);
            set_value(body, kFlierStartY, npc.exact_y);
        }
    }
    if (global(frames, kGlobalDifficulty) >= 1) set_global(frames, kGlobalScratch43, kHardExtraSpeed);
    if (value(body, kFlierMoving) == 1 && !leaper) fly(frames, body, npc);
    if (value(body, kFlierMoving) == 1 && leaper) leap(frames, body, npc);
    if (value(body, kFlierMoving) == 0) rest(frames, body);
    if (value(npc, kNpcVariable) == kRedVariant) set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
}

void place(Frames& frames, Sprite& body, Sprite& npc) {
    body.set_angle(npc.get_angle());
    body.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    tint_with(body, kWhite);
    shake_red_if_hurt(body, npc);
}

// One box per flier within reach whenever the player touches any NPC.
void hurt_player_near(Frames& frames) {
    const Sprite& player = player_controller(frames);
    // Asked once, not for each flier in reach: the boxes made here join no
    // list before the next commit, so the answer cannot change in between.
    if (!overlaps_any_instance(frames, kNpcList, player)) return;
    const double px = player.exact_x;
    const double py = player.exact_y - kPlayerMiddle;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (point_distance(px, py, npc.exact_x, npc.exact_y) > npc.get_scaled_width()) return;
        hit_player(frames, kContactDamage);
    });
}

}  // namespace enemy_flier_cpp

void update_enemy_type_10(Frames& frames) {
    using namespace enemy_flier_cpp;
    if (!flag(frames, LevelFlag::kWastelandFliers)) return;
    set_kind_weaknesses(frames, kKindWeaknesses);
    set_up_placed(frames, set_up);
    set_global(frames, kGlobalScratch43, 0);
    each_body_with_npc(frames, kFlierBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { step(frames, body, npc); });
    each_body_with_npc(frames, kFlierBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { place(frames, body, npc); });
    hurt_player_near(frames);
    each_body_with_npc(frames, kFlierBodyList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) {
        if (value(npc, kNpcVulnerable) <= kNpcVulnerableRemoved) body.destroy();
    });
}
