// The third area's enemy of type 17 and its drawn body (Object167): a tall
// walker that lies dormant, grey and harmless, until a flyer wakes it;
// then it idles, walks, and on screen attacks with a stomp or a throw in
// turn. A burning slide that the story starts pushes it along, burning.
// Its attacks, stun and release are in isi_type17_attacks.cpp.
#include <string>

#include "game/events/third_area/isi_type17.h"

namespace isi_type17_body_cpp {

using namespace isi_enemies;
using namespace isi_type17;

constexpr ValueSetting kType17SetUp[] = {
    {kNpcWidth, 32},       {kNpcHeight, 132},    {kNpcEnabled, 1},    {kNpcMaxSpeed, 200},
    {kNpcHealth, 200},     {kNpcMaxHealth, 200}, {kNpcVulnerable, 1}, {kNpcStompable, kStompableNever},
};
constexpr float kNpcSpriteWidth = 32;
constexpr double kHardMaxSpeed = 300;
constexpr const char* kActiveWeaknesses = "0,0,0,0,0,0,0,0,1";

// Waking: 35 ticks, shaking for the first 10, with a ring of four puffs of
// smoke 25 pixels under its top at 45, 135, 225 and 315 degrees, and a
// flash there.
constexpr double kWakeTime = 35;
constexpr double kWakeShake = 10;
constexpr double kRingFirst = 45;
constexpr double kRingStep = 90;
constexpr int kRingPuffs = 4;
constexpr double kRingBelowTop = 25;
constexpr double kRingSpeed = 300;
constexpr int kRingFlashFrame = 12;
constexpr ValueSetting kRingFlashLook[] = {{kEffectsOpacity, 160}, {kEffectsSubOpacity, 2000}};

// Idle and walk: a roll of 80 each idle tick starts a walk on 15 or 16; a
// walk lasts 80 to 259 ticks, four times shorter away from the player.
constexpr int kWalkDraw = 80;
constexpr double kWalkRollLow = 15;
constexpr double kWalkRollHigh = 16;
constexpr double kWalkMin = 80;
constexpr int kWalkExtraDraw = 180;
constexpr double kAwayExtraRate = 180;
constexpr double kStanding = 0;
constexpr double kWalkStarting = 1;
constexpr double kWalking = 2;
// Its steps on "Walk" frames 4 and 8.
constexpr double kStepSound = 74;
constexpr double kStepVolume = -4;
constexpr double kStepFourRate = 2.2;
constexpr double kStepEightRate = 1.85;
// The attack roll: 250 each tick once cooled down; 10 to 20 attack.
constexpr int kAttackDraw = 250;
constexpr double kAttackRollLow = 10;
constexpr double kAttackRollHigh = 20;
constexpr double kAttackStart = 10;

constexpr Color kDormantGrey{192, 192, 192, 255};
constexpr Color kBurningRed{255, 87, 87, 255};
constexpr double kContactReach = 24;
constexpr double kContactDamage = 10;

// The burning slide speeds up by 60 pixels per second each second; a body
// set to -1 holds still for its first tick.
constexpr double kSlideHold = -1;
constexpr const char* kBurnHitBox = "AnimFrame,5,HitPlayer,Damage,15,Width,40,Height,420";
constexpr int kBurnJitterDivisor = 3641;

bool any_body(Frames& frames, bool (*test)(const Sprite&)) {
    bool found = false;
    each_body(frames, [&](const Sprite& b) { found = found || test(b); });
    return found;
}
bool is_dormant(const Sprite& b) { return mode_of(b) == kHostDormant; }
bool is_active(const Sprite& b) { return mode_of(b) > kHostDormant; }
double toward_player(Frames& frames, const Sprite& npc) { return sign_of(player_x(frames) - npc.exact_x); }

void become_active(Sprite& npc) {
    set_string(npc, kNpcStrWeaknesses, kActiveWeaknesses);
    set_value(npc, kNpcNotEnemy, 0);
}

void init_enemy_type_17(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_167, npc, kHostId);
    set_value(body, kHostCooldown, kAfterAttackCooldown);
    apply_values(npc, kType17SetUp);
    npc.set_width(kNpcSpriteWidth);
    set_height(npc, value(npc, kNpcHeight));
    if (global(frames, kGlobalDifficulty) > 0) set_value(npc, kNpcMaxSpeed, kHardMaxSpeed);
}

// Immune and no enemy while a body is dormant; hurt only by the ninth
// damage kind once it is not.
void update_enemy_type_17_weakness(Frames& frames, Sprite& npc, SelectingByValue& bodies) {
    with_bodies(bodies, npc, [&] {
        if (any_body(frames, is_dormant)) {
            set_string(npc, kNpcStrWeaknesses, "");
            set_value(npc, kNpcNotEnemy, 1);
        }
        if (any_body(frames, is_active)) become_active(npc);
    });
}

void spawn_enemy_type_17_smoke_puff(Frames& frames, double x, double y) {
    Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    puff.set_animation("Smoke 1");
    set_value(puff, kEffectsMoveDir, global(frames, kGlobalCounter));
    set_value(puff, kEffectsMoveSpeed, kRingSpeed);
}

void spawn_enemy_type_17_wake_ring(Frames& frames, const Sprite& body) {
    const double x = body.exact_x;
    const double y = body.get_box_edge(1) + kRingBelowTop;
    for (int i = 0; i < kRingPuffs; ++i) {
        spawn_enemy_type_17_smoke_puff(frames, x, y);
        add_global(frames, kGlobalCounter, kRingStep);
    }
    Sprite& flash = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    flash.force_frame(kRingFlashFrame);
    apply_values(flash, kRingFlashLook);
}

// Every waking body, whoever owns it: white, idle and shaking from its
// first tick, with one ring of smoke a tick at the first of them.
void wake_enemy_type_17_bodies(Frames& frames) {
    select_where(frames, kObject167List, [](const Sprite& b) { return mode_of(b) == kHostWaking; }, [&] {
        bodies_where(frames, [](const Sprite& b) { return clock_of(b) == 0; }, [&] {
            each_body(frames, [](Sprite& b) {
                tint_with(b, Color::white());
                restart_animation(b, "Idle");
                set_value(b, kHostShake, kWakeShake);
            });
            set_global(frames, kGlobalCounter, kRingFirst);
            spawn_enemy_type_17_wake_ring(frames, first_body(frames));
        });
        each_body(frames, [](Sprite& b) { add_value(b, kHostModeClock, sixtieths()); });
        each_body(frames, [](Sprite& b) {
            if (clock_of(b) >= kWakeTime) enter_mode(b, kHostActive, kStanding);
        });
    });
}

void start_enemy_type_17_walk(Frames& frames, Sprite& npc) {
    each_body(frames, [](Sprite& b) { set_value(b, kHostWalkRoll, random(kWalkDraw)); });
    set_value(npc, kNpcDirection, toward_player(frames, npc));
    each_body(frames, [](Sprite& b) {
        if (!in_range(value(b, kHostWalkRoll), kWalkRollLow, kWalkRollHigh)) return;
        set_value(b, kHostModeClock, kWalkStarting);
        set_value(b, kHostWalkLeft, kWalkMin + random(kWalkExtraDraw));
    });
}

void play_enemy_type_17_steps(Frames& frames) {
    bodies_where(frames, [](const Sprite& b) { return b.is_animation("Walk"); }, [&] {
        const auto on_frame = [&](int frame) {
            bool shows = false;
            each_body(frames, [&](const Sprite& b) { shows = shows || b.get_frame() == frame; });
            return shows;
        };
        if (once(frames, LevelMarker::kType17StepFour, on_frame(4))) {
            play_body_sound(frames, kStepSound, kStepFourRate, kStepVolume);
        }
        if (once(frames, LevelMarker::kType17StepEight, on_frame(8))) {
            play_body_sound(frames, kStepSound, kStepEightRate, kStepVolume);
        }
    });
}

void update_enemy_type_17_walk(Frames& frames, Sprite& npc) {
    each_body(frames, [](Sprite& b) { add_value(b, kHostWalkLeft, -sixtieths()); });
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) == kWalkStarting; }, [&] {
        each_body(frames, [](Sprite& b) {
            set_value(b, kHostModeClock, kWalking);
            restart_animation(b, "Walk");
        });
        set_value(npc, kNpcMoving, 1);
    });
    if (value(npc, kNpcDirection) != toward_player(frames, npc)) {
        each_body(frames, [](Sprite& b) { add_value(b, kHostWalkLeft, -kAwayExtraRate * frame_delta); });
    }
    bodies_where(frames, [](const Sprite& b) { return value(b, kHostWalkLeft) <= 0; }, [&] {
        each_body(frames, [](Sprite& b) {
            set_value(b, kHostModeClock, kStanding);
            restart_animation(b, "Idle");
        });
        set_value(npc, kNpcMoving, 0);
    });
    play_enemy_type_17_steps(frames);
}

void choose_enemy_type_17_attack(Frames& frames, Sprite& npc) {
    each_body(frames, [](Sprite& b) {
        set_value(b, kHostNextAttack, 1 - value(b, kHostNextAttack));
        enter_mode(b, kHostAttacking, kAttackStart);
    });
    set_value(npc, kNpcMoving, 0);
    set_value(npc, kNpcStompable, 0);
}

bool in_mode(const Sprite& b, double mode) { return mode_of(b) == mode; }

// The per-NPC mode machine; each block starts again from the NPC's bodies
// and sees what the blocks before it changed.
void update_enemy_type_17_body(Frames& frames, Sprite& npc, SelectingByValue& bodies) {
    with_bodies(bodies, npc, [&] {
        bodies_where(frames, [](const Sprite& b) { return in_mode(b, kHostActive) && clock_of(b) == kStanding; },
                     [&] { start_enemy_type_17_walk(frames, npc); });
        bodies_where(frames,
                     [](const Sprite& b) { return in_mode(b, kHostActive) && in_range(clock_of(b), kWalkStarting, kWalking); },
                     [&] { update_enemy_type_17_walk(frames, npc); });
        bodies_where(frames, [](const Sprite& b) { return in_mode(b, kHostActive) && value(b, kHostCooldown) < 0; },
                     [&] { each_body(frames, [](Sprite& b) { add_value(b, kHostCooldown, sixtieths()); }); });
        const auto ready = [](const Sprite& b) {
            return in_mode(b, kHostActive) && in_range(clock_of(b), kStanding, kWalking) && value(b, kHostCooldown) >= 0;
        };
        if (value(npc, kNpcOnScreen) == 1) {
            bodies_where(frames, ready, [&] {
                each_body(frames, [](Sprite& b) { set_value(b, kHostCooldown, random(kAttackDraw)); });
                bodies_where(frames,
                             [](const Sprite& b) { return in_range(value(b, kHostCooldown), kAttackRollLow, kAttackRollHigh); },
                             [&] { choose_enemy_type_17_attack(frames, npc); });
            });
        }
        const auto attacking = [](const Sprite& b) {
            return in_mode(b, kHostAttacking) && clock_of(b) >= kAttackStart && clock_of(b) < kHostStunClockStart;
        };
        bodies_where(frames, [&](const Sprite& b) { return attacking(b) && value(b, kHostNextAttack) == 1; },
                     [&] { update_enemy_type_17_stomp(frames, npc); });
        bodies_where(frames, [&](const Sprite& b) { return attacking(b) && value(b, kHostNextAttack) == 0; },
                     [&] { update_enemy_type_17_throw(frames, npc); });
        catch_explosive_by_enemy_type_17(frames, npc);
        select_where(frames, kEffectsList, [&](const Sprite& e) { return e.overlaps(npc); },
                     [&] { stun_enemy_type_17_by_own_projectile(frames, npc); });
        bodies_where(frames,
                     [](const Sprite& b) {
                         return in_mode(b, kHostStunned) && clock_of(b) >= kHostStunClockStart && clock_of(b) < kHostStunClockTop;
                     },
                     [&] { update_enemy_type_17_stun(frames, npc); });
        bodies_where(frames, is_dormant, [&] {
            each_body(frames, [](Sprite& b) {
                tint_with(b, kDormantGrey);
                b.move_to_back();
            });
            set_value(npc, kNpcMoving, 0);
            set_value(npc, kNpcStompable, 0);
        });
    });
}

// A puff rising from somewhere over the body's lower part: its speed drawn
// first, then its place.
void spawn_rising(Frames& frames, const char* layer, const Sprite& body, const char* animation) {
    const int speed = 100 + random(100);
    const double y = body.exact_y - 8 - random(90);
    const double x = body.exact_x - 24 + random(49);
    call_spawn_effects_all_npc_object167(frames, layer, x, y,
                                         std::string("Animation,") + animation + ",#MoveDir,-90,#MoveSpeed," +
                                             std::to_string(speed));
}

// Five streams of the burning slide, one timer each for every burning
// body of the area, at the first burning body of the NPC.
void spawn_burning_streams(Frames& frames, const Sprite& body) {
    const double bx = body.exact_x;
    const double by = body.exact_y;
    if (every(frames, LevelTimer::kType17BurnSmoke, 0.1)) spawn_rising(frames, kBackLayerName, body, "Smoke 1");
    if (every(frames, LevelTimer::kType17BurnSparks, 0.08)) {
        const int gravity = -1500 - random(300);
        const int direction = 200 + random(400);
        const double y = by - 82 - random(8);
        const double x = bx - 6 + random(13);
        call_spawn_effects_all_npc_object167(frames, kBackLayerName, x, y,
                                             "AnimFrame,4,#MoveDir," + std::to_string(direction) +
                                                 ",#MoveSpeed,-4300,#Gravity," + std::to_string(gravity) +
                                                 ",#Resize,-60,Width*,0.45,Height*,0.45");
    }
    if (every(frames, LevelTimer::kType17BurnFlames, 0.12)) spawn_rising(frames, kSpritesLayerName, body, "Explosion 3");
    if (every(frames, LevelTimer::kType17BurnRays, 0.1)) {
        call_spawn_effects_all_npc_object167(frames, kBackLayerName, -200, 0,
                                             "#Type,1,#X," + number_to_string(bx) + ",#Y," + number_to_string(by - 48) +
                                                 ",#MoveDir," + std::to_string(45 - random(90)) + ",Filter,909055");
    }
    if (every(frames, LevelTimer::kType17BurnBlasts, 0.1)) {
        call_spawn_effects_all_npc_object167(frames, kBackLayerName, bx, by - 88,
                                             "Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,800");
    }
}

// The burning slide: value AE of a body is its speed, which grows by 60
// pixels per second each second away from 0.
void update_enemy_type_17_burning(Frames& frames, Sprite& npc, SelectingByValue& bodies) {
    with_bodies(bodies, npc, [&] {
        bodies_where(frames, [](const Sprite& b) { return value(b, kBarricadeMotion) != 0; }, [&] {
            each_body(frames, [](Sprite& b) { tint_with(b, kBurningRed); });
            bodies_where(frames, [](const Sprite& b) { return value(b, kBarricadeMotion) != kSlideHold; },
                         [&] { add_value(npc, kNpcX, value(first_body(frames), kBarricadeMotion) * frame_delta); });
            each_body(frames, [](Sprite& b) {
                add_value(b, kBarricadeMotion, sixtieths() * sign_of(value(b, kBarricadeMotion)));
            });
            spawn_burning_streams(frames, first_body(frames));
            if (any_body(frames, is_active)) become_active(npc);
        });
    });
}

// A body that is not dormant hurts the player who stands against it.
void hurt_player_on_enemy_type_17(Frames& frames, Sprite& npc, SelectingByValue& bodies) {
    bool awake = false;
    with_bodies(bodies, npc, [&] { awake = any_body(frames, [](const Sprite& b) { return !is_dormant(b); }); });
    if (!awake) return;
    hurt_player_within_reach(frames, npc, kContactReach, kContactDamage);
    npc.set_width(static_cast<float>(value(npc, kNpcWidth)));
    set_height(npc, value(npc, kNpcHeight));
}

void shake_hurt_enemy_type_17_body(Sprite& body, Sprite& npc) {
    if (!in_hurt_window(npc)) return;
    shake_on_owner(body, npc, kBodyShake);
    tint_with(body, Color{255, 0, 0, 255});
    set_value(npc, kNpcStompable, 0);
}

// The body on its first owner, mirrored by its facing: grey while dormant,
// red, shaking and hurting in a tall column while it burns, shaking while
// its shake lasts.
void place_enemy_type_17_body(Frames& frames, Sprite& body) {
    Sprite& npc = first_owner(frames);
    const double x = nearest_int(value(npc, kNpcX));
    const double y = nearest_int(value(npc, kNpcY));
    body.set_position(x, y);
    set_width(body, body.get_image_width() * 2.0 * value(npc, kNpcDirection));
    tint_with(body, Color::white());
    shake_hurt_enemy_type_17_body(body, npc);
    if (value(body, kBarricadeMotion) == 0 && is_dormant(body)) tint_with(body, kDormantGrey);
    if (value(body, kBarricadeMotion) != 0) {
        const double ry = random(5);
        const double q = random(32768) / kBurnJitterDivisor;
        body.set_position(x + q - 4, y + ry);
        tint_with(body, kBurningRed);
        call_spawn_hitbox_all_npc(frames, kCollisionsLayerName, body.exact_x, body.exact_y, kBurnHitBox);
    }
    if (value(body, kHostShake) > 0) {
        shake_on_owner(body, npc, kBodyShake);
        add_value(body, kHostShake, -sixtieths());
    }
}

}  // namespace isi_type17_body_cpp

void update_enemy_type_17(Frames& frames) {
    using namespace isi_type17_body_cpp;
    if (!flag(frames, LevelFlag::kIsiBarricades)) return;
    each_owner(frames, [&](Sprite& npc) {
        if (value(npc, kNpcSet) != 1) return;
        set_value(npc, kNpcSet, 2);
        init_enemy_type_17(frames, npc);
    });
    // Each pass selects every NPC's bodies in turn by one index of the body
    // list, and gives its selection back before the next pass.
    const auto each_owner_with_bodies = [&](void (*step)(Frames&, Sprite&, SelectingByValue&)) {
        SelectingByValue bodies(frames, kObject167List, kHostId);
        each_owner(frames, [&](Sprite& npc) { step(frames, npc, bodies); });
    };
    each_owner_with_bodies(update_enemy_type_17_weakness);
    wake_enemy_type_17_bodies(frames);
    each_owner_with_bodies(update_enemy_type_17_body);
    each_owner_with_bodies(update_enemy_type_17_burning);
    each_owner_with_bodies(hurt_player_on_enemy_type_17);
    each_body_with_owners(frames, kObject167List, kHostId, [&](Sprite& body) { place_enemy_type_17_body(frames, body); });
}
