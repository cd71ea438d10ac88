// The Inti fight's two gunners (parts 4 and 5): they walk to the target
// the carrier's travel gives them, sway while they stand, rise back to
// their top height, attack when the stand trigger asks (a dash and a shot
// at where the player stood, or a jump and a slam, as their last stance
// says) and open aimed fire while a shock runs and a cog sends the carrier
// their way. The charge glows of their attacks stay at their muzzles.
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_gunners_cpp {

using namespace inti;

// Walking: 800 pixels a second, leaning 22 degrees into the walk; rising
// 1000 a second. Arriving it sways at 35 degrees, settling by 50 a second
// to 15, its phase turning 400 degrees a second.
constexpr double kWalkSpeed = 800;
constexpr double kWalkLean = 22;
constexpr double kRiseSpeed = 1000;
constexpr double kArrivalSway = 35;
constexpr double kSwaySettle = 50;
constexpr double kSettledSway = 15;
constexpr double kSwayTurn = 400;
constexpr double kHalfTurn = 180;
// Its lean at rest, its tilt and lean as an attack begins, its lean as
// the stance changes.
constexpr double kRestLean = 10;
constexpr double kAttackLean = 55;
constexpr double kStanceLean = 13;
constexpr int kNeutralFrame = 4;
constexpr int kDashFrame = 5;
constexpr int kJumpFrame = 6;
// The attack's clock: the attack from 75 to 2000, the end from 2000, back
// at rest at 2025.
constexpr double kAttackFrom = 75;
constexpr double kAttackEnd = 2000;
constexpr double kSettled = 2025;
// The carrier's rest timer after the player's gunner attacked, and while
// the boss has taken no hit.
constexpr double kRestAfterAttack = -50;
constexpr double kRestAfterFirstAttack = -100;
// The dash heads for 200 pixels short of the arena's middle, the jump for
// 350, closing this share of the distance a second.
constexpr double kDashStop = 200;
constexpr double kJumpStop = 350;
constexpr double kCloseRate = 5;
// The jump: up at 60 a second, down at 2000; the slam lands when the muzzle
// reaches 608 and its debris starts at 632.
constexpr double kJumpRise = 60;
constexpr double kSlamFall = 2000;
constexpr double kSlamFloor = 608;
constexpr double kSlamDebrisY = 632;
// The shot aims 48 pixels above the player's feet.
constexpr double kAimHeight = 48;
// Aimed fire: a gunner tracks the player beyond these lines on its side.
constexpr double kRightGunnerLine = 1376;
constexpr double kLeftGunnerLine = 1184;
constexpr Color kCharged{0, 0, 255, 255};
// A charge glow sits this far above the muzzle.
constexpr double kGlowRise = 16;

bool action_is(const Sprite& g, double action) { return value(g, kIntiGunnerAction) == action; }
double facing(const Sprite& g) { return side_of(g); }
int muzzle_x(const Sprite& g) { return g.get_image_point_x(0); }
int muzzle_y(const Sprite& g) { return g.get_image_point_y(0); }
std::string kind_text(const Sprite& g) { return number_to_string(value(g, kPartKind)); }

// The lean that aims the muzzle at the player's middle.
double aim_at_player(Frames& frames, const Sprite& g) {
    const Sprite& player = player_controller(frames);
    const double a = degrees_atan2(double_to_int(player.exact_y - kAimHeight) - double_to_int(g.exact_y),
                                   double_to_int(player.exact_x) - double_to_int(g.exact_x));
    return facing(g) * kRestLean + a - 90;
}

void charge(Frames& frames, Sprite& g) {
    call_play_sound_all_object69(frames, 42, 1.4, muzzle_x(g), 3);
    call_spawn_effects_all_object69(frames, kCollisionsLayerName, -200, 0,
                                    "AnimFrame,33,#Type,3,#Variable6," + kind_text(g) + ",#X," +
                                        int_to_string(muzzle_x(g)) + ",#Y," + int_to_string(muzzle_y(g) - 16));
}

void sparks(Frames& frames, const Sprite& g) {
    const int r0 = random(4);
    const int r1 = random(3);
    const int r2 = random(48);
    const int r3 = random(48);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, muzzle_x(g) - 24 + r3, muzzle_y(g) - 24 + r2,
                                    "AnimFrame," + int_to_string(68 + r1) + ",#Opacity,200,#SubOpacity,1600,Angle," +
                                        int_to_string(90 * r0) + ",Width*,1.5,Height*,1.5");
}

void shot_sound(Frames& frames, const Sprite& g) { call_play_sound_all_object69(frames, 65, 1.2, muzzle_x(g), 0); }

// The gunner closes on the arena's middle, stopping `stop` pixels short of
// it on its own side; a gunner facing neither way stays.
void close_in(Sprite& g, double stop) {
    if (facing(g) == 0) return;
    const double target = kArenaMiddle - facing(g) * stop;
    g.set_x(g.exact_x + (target - g.exact_x) * frame_delta * kCloseRate);
}

// The clock's value 15, read and written through the gunner.
double clock(const Sprite& g) { return value(g, kIntiGunnerTimer); }
void set_clock(Sprite& g, double t) { set_value(g, kIntiGunnerTimer, t); }
bool clock_in(const Sprite& g, double from, double until) { return clock(g) >= from && clock(g) < until; }

void mark_stance_change(Frames& frames) { set_global(frames, kGlobalCounter, 1); }

void dash(Frames& frames, Sprite& g) {
    close_in(g, kDashStop);
    if (clock_in(g, kAttackFrom, 120)) {
        set_value(g, kIntiAngleTarget, aim_at_player(frames, g));
        set_value(g, kIntiGunnerShotX, player_x(frames));
        set_value(g, kIntiGunnerShotY, player_y(frames) - kAimHeight);
    }
    if (clock_in(g, kAttackFrom, 80)) {
        set_clock(g, 80);
        tint_with(g, kCharged);
        charge(frames, g);
    }
    if (clock_in(g, 85, 90)) {
        set_clock(g, 90);
        tint_with(g, Color::white());
    }
    if (clock_in(g, 80, 160) && every(frames, LevelTimer::kIntiDashSparks, 0.1)) sparks(frames, g);
    if (clock_in(g, 160, 165)) {
        set_clock(g, 165);
        call_spawn_randoms_all_object69(frames, kFrontLayerName, muzzle_x(g), muzzle_y(g),
                                        "#Grey," + kind_text(g) +
                                            ",#Value2,13,#Value4,10,#DamageType,1,#Directional,40,"
                                            "#Value6," +
                                            number_to_string(value(g, kIntiGunnerShotX)) + ",#Value7," +
                                            number_to_string(value(g, kIntiGunnerShotY)));
        shot_sound(frames, g);
    }
    if (clock(g) >= 260) set_clock(g, kAttackEnd);
}

void slam(Frames& frames, Sprite& g) {
    if (once(frames, LevelMarker::kIntiSlamSound, clock(g) < 165)) {
        call_play_sound_all_object69_n_controller(frames, 12, 1.0, g.exact_x, 5);
    }
    const float middle = (static_cast<float>(g.get_box_edge(1)) + static_cast<float>(g.get_box_edge(3))) * 0.5f;
    call_spawn_hitbox_all_object69_n_controller(frames, kCollisionsLayerName, g.exact_x, middle,
                                                "HitPlayer,Damage,15,Height,200,Width,64");
    if (every(frames, LevelTimer::kIntiSlamSmoke, 0.08)) {
        call_spawn_effects_n_all_object69_n_controller(frames, layer_index_of(g), g.exact_x, g.exact_y,
                                                       "Back,Animation,Smoke 2,Width*,2.5,Height*,2.5,#MoveDir," +
                                                           int_to_string(-80 - random(21)) + ",#MoveSpeed,150");
    }
    if (muzzle_y(g) < kSlamFloor) return;
    call_play_sound_all_object69_n_controller(frames, 29, 0.6, g.exact_x, 0);
    call_play_sound_all_object69_n_controller(frames, 38, 0.8, g.exact_x, 0);
    call_spawn_randoms_all_object69_n_controller(frames, kSpritesLayerName, g.exact_x, kSlamDebrisY, "#Value2,3");
    call_spawn_effects_all_object69_n_controller(frames, kFrontLayerName, g.exact_x, kSlamDebrisY,
                                                 "#Type,12,#Variable4,15,#Variable,-1250,#MoveDir,-110");
    call_spawn_effects_all_object69_n_controller(frames, kFrontLayerName, g.exact_x, kSlamDebrisY,
                                                 "#Type,12,#Variable4,15,#Variable,-1250,#MoveDir,110");
    set_clock(g, 220);
    shake_camera(frames, 20, 20);
}

void jump(Frames& frames, Sprite& g) {
    if (clock_in(g, kAttackFrom, 80)) {
        set_clock(g, 80);
        tint_with(g, kCharged);
        charge(frames, g);
        each_instance(frames, kBossControllerList,
                      [](Sprite& c) { set_value(c, kIntiControllerJumpChoice, random(2)); });
    }
    if (clock_in(g, 85, 90)) {
        set_clock(g, 90);
        tint_with(g, Color::white());
    }
    const bool chosen = first_instance_where(frames, kBossControllerList, [](const Sprite& c) {
                            return value(c, kIntiControllerJumpChoice) >= 0;
                        }) != nullptr;
    if (!chosen) return;
    close_in(g, kJumpStop);
    set_value(g, kIntiAngleTarget, facing(g) * kRestLean);
    if (clock_in(g, 90, 130)) g.set_y(g.exact_y - frame_delta * kJumpRise);
    if (clock_in(g, 160, 220)) {
        g.set_y(g.exact_y + frame_delta * kSlamFall);
        slam(frames, g);
    }
    if (clock(g) >= 290) {
        g.set_y(g.exact_y - frame_delta * kRiseSpeed);
        if (g.exact_y <= value(g, kIntiGunnerTop)) {
            call_play_sound_all_object69_n_controller(frames, 43, 0.8, g.exact_x, 0);
            g.set_y(value(g, kIntiGunnerTop));
            set_clock(g, kAttackEnd);
        }
    }
}

void settle(Frames& frames, Sprite& g) {
    if (clock(g) == kAttackEnd) set_value(g, kIntiAngleTarget, facing(g) * kAttackLean);
    if (clock_in(g, 2005, 2010)) {
        set_clock(g, 2010);
        set_value(g, kIntiGunnerStance, 0);
        mark_stance_change(frames);
    }
    if (clock(g) < kSettled) return;
    set_value(g, kIntiGunnerAction, kGunnerStanding);
    set_clock(g, 0);
    if (value(g, kPartKind) != value(player_controller(frames), kMotherCharacter) + kIntiLeftPost) return;
    Store w = working(frames);
    w.set(kIntiSideBehave, kRestAfterAttack);
    if (w.number(kIntiHp) == 0) w.set(kIntiSideBehave, kRestAfterFirstAttack);
}

// The stances before the attack: drawn at 5, dropped at 30, drawn again at
// 55 (the one that decides the attack), with a lean between.
struct StanceStep {
    double from, until, to;
    enum { kDraw, kLean, kDrop } act;
};
constexpr StanceStep kStanceSteps[] = {
    {5, 10, 10, StanceStep::kDraw},  {20, 25, 25, StanceStep::kLean}, {30, 35, 35, StanceStep::kDrop},
    {45, 50, 50, StanceStep::kLean}, {55, 65, 65, StanceStep::kDraw},
};

void run_stances(Frames& frames, Sprite& g) {
    for (const StanceStep& step : kStanceSteps) {
        if (!clock_in(g, step.from, step.until)) continue;
        if (step.act == StanceStep::kLean) {
            set_value(g, kIntiAngleTarget, facing(g) * kAttackLean);
            set_clock(g, step.to);
            continue;
        }
        set_clock(g, step.to);
        set_value(g, kIntiGunnerStance, step.act == StanceStep::kDraw ? 1 + random(2) : 0);
        mark_stance_change(frames);
    }
}

// A puff at the muzzle as the stance changes.
void stance_puff(Frames& frames, Sprite& g) {
    set_value(g, kIntiAngleTarget, facing(g) * kStanceLean);
    call_play_sound_all_object69(frames, 12, 1.2, g.exact_x, 0);
    Sprite& puff = spawn_at(frames, create_Effects, muzzle_x(g), muzzle_y(g), kLayerFront);
    puff.force_frame(7);
    set_width(puff, puff.get_scaled_width() * 0.1);
    set_height(puff, puff.get_scaled_height() * 0.1);
    set_value(puff, kEffectsSubOpacity, 800);
    set_value(puff, kEffectsResize, 1600);
}

void update_inti_gunner_attack(Frames& frames, Sprite& g) {
    const bool attacking = clock_in(g, kAttackFrom, kAttackEnd);
    if (g.get_frame() == kDashFrame && attacking) dash(frames, g);
    if (g.get_frame() == kJumpFrame && attacking) jump(frames, g);
    if (clock(g) >= kAttackEnd) settle(frames, g);
    run_stances(frames, g);
    if (global(frames, kGlobalCounter) == 1) stance_puff(frames, g);
}

void update_inti_gunner_aim_fire(Frames& frames, Sprite& g) {
    const double x = player_x(frames);
    const bool tracking = value(g, kPartKind) == kIntiRightPost ? x > kRightGunnerLine : x < kLeftGunnerLine;
    if (tracking) {
        set_value(g, kIntiAngleTarget, aim_at_player(frames, g));
        add_value(g, kIntiGunnerAimTimer, sixtieths());
    } else {
        set_value(g, kIntiAngleTarget, facing(g) * kRestLean);
        set_value(g, kIntiGunnerAimTimer, 0);
    }
    const auto aim_in = [&](double from, double until) {
        return value(g, kIntiGunnerAimTimer) >= from && value(g, kIntiGunnerAimTimer) < until;
    };
    if (aim_in(25, 30)) {
        set_value(g, kIntiGunnerAimTimer, 30);
        charge(frames, g);
        tint_with(g, kCharged);
    }
    if (aim_in(35, 40)) {
        set_value(g, kIntiGunnerAimTimer, 40);
        tint_with(g, Color::white());
    }
    if (value(g, kIntiGunnerAimTimer) >= 25 && every(frames, LevelTimer::kIntiAimSparks, 0.1)) sparks(frames, g);
    if (aim_in(125, 130)) {
        set_value(g, kIntiGunnerAimTimer, 130);
        call_spawn_randoms_all_object69(
            frames, kFrontLayerName, muzzle_x(g), muzzle_y(g),
            "#Grey," + kind_text(g) + ",#Value2,13,#Value3,-1,#Value4,10,#DamageType,1,#Directional,40");
        shot_sound(frames, g);
    }
    if (value(g, kIntiGunnerAimTimer) >= 250) set_value(g, kIntiGunnerAimTimer, 30);
}

// Rules 3 to 6 of the gunners' own: rising, dropping out of aimed fire when
// the target moves, walking, swaying.
void rise(Frames& frames) {
    narrow(
        frames, kPartList,
        [](const Sprite& g) { return action_is(g, kGunnerAttacking) && g.exact_y > value(g, kIntiGunnerTop); },
        [&] {
            each_selected(frames.list(kPartList), [](Sprite& g) { g.set_y(g.exact_y - frame_delta * kRiseSpeed); });
            narrow(
                frames, kPartList, [](const Sprite& g) { return g.exact_y <= value(g, kIntiGunnerTop); },
                [&] {
                    ObjectList& up = frames.list(kPartList);
                    call_play_sound_all_object69(frames, 43, 0.8, up.first_selected()->exact_x, 0);
                    each_selected(up, [](Sprite& g) { g.set_y(value(g, kIntiGunnerTop)); });
                });
        });
}

bool off_target(const Sprite& g) { return g.exact_x != value(g, kIntiGunnerTargetX); }

// A walking gunner that reaches its target stops there with a fresh sway,
// its phase at 0 or 180 by its facing and the way it came.
void arrive(Sprite& g, double came) {
    set_value(g, kIntiGunnerSway, kArrivalSway);
    set_value(g, kIntiGunnerTimer, 90 + came * facing(g) * 90);
    g.set_x(value(g, kIntiGunnerTargetX));
}

void walk(Frames& frames) {
    narrow(
        frames, kPartList, [](const Sprite& g) { return action_is(g, kGunnerStanding) && off_target(g); },
        [&] {
            each_selected(frames.list(kPartList), [](Sprite& g) { g.force_frame(kNeutralFrame); });
            narrow_each(
                frames, kPartList, [](const Sprite& g) { return g.exact_x > value(g, kIntiGunnerTargetX); },
                [](Sprite& g) {
                    set_value(g, kIntiAngleTarget, facing(g) * kRestLean - kWalkLean);
                    g.set_x(g.exact_x - frame_delta * kWalkSpeed);
                    if (value(g, kIntiGunnerTargetX) >= g.exact_x) arrive(g, -1);
                });
            narrow_each(
                frames, kPartList, [](const Sprite& g) { return g.exact_x < value(g, kIntiGunnerTargetX); },
                [](Sprite& g) {
                    set_value(g, kIntiAngleTarget, facing(g) * kRestLean + kWalkLean);
                    g.set_x(g.exact_x + frame_delta * kWalkSpeed);
                    if (g.exact_x >= value(g, kIntiGunnerTargetX)) arrive(g, 1);
                });
        });
}

void sway(Frames& frames) {
    narrow(
        frames, kPartList, [](const Sprite& g) { return action_is(g, kGunnerStanding) && !off_target(g); },
        [&] {
            ObjectList& standing = frames.list(kPartList);
            each_selected(standing, [](Sprite& g) {
                add_value(g, kIntiGunnerTimer, frame_delta * kSwayTurn);
                g.force_frame(kNeutralFrame);
            });
            narrow_each(
                frames, kPartList, [](const Sprite& g) { return clock(g) >= kFullTurn; },
                [](Sprite& g) { add_value(g, kIntiGunnerTimer, -kFullTurn); });
            each_selected(standing, [](Sprite& g) { add_value(g, kIntiGunnerSway, -frame_delta * kSwaySettle); });
            narrow_each(
                frames, kPartList, [](const Sprite& g) { return value(g, kIntiGunnerSway) < kSettledSway; },
                [](Sprite& g) { set_value(g, kIntiGunnerSway, kSettledSway); });
            each_selected(standing, [](Sprite& g) {
                const double lean = value(g, kIntiGunnerSway) * sin_degrees(clock(g)) + kRestLean;
                set_value(g, kIntiAngleTarget, lean * facing(g));
            });
        });
}

// Aimed fire opens for the gunner of that kind standing swayed-down at its
// place beside the travelled carrier, while a shock runs and the cogs send
// the carrier its way.
void open_fire(Frames& frames, double kind, double toward) {
    ObjectList& gunners = frames.list(kPartList);
    bool any = false;
    each_selected(gunners, [&](const Sprite& g) { any = any || value(g, kPartKind) == kind; });
    Store w = working(frames);
    if (!any || w.number(kIntiShock) == 0 || w.number(kIntiMoveTo) != toward) return;
    narrow_each(
        frames, kPartList,
        [kind](const Sprite& g) {
            return value(g, kPartKind) == kind && action_is(g, kGunnerStanding) &&
                   value(g, kIntiGunnerSway) <= kSettledSway && !off_target(g) && value(g, kIntiGunnerPlaced) == 1;
        },
        [](Sprite& g) {
            set_value(g, kIntiGunnerAction, kGunnerAimedFire);
            set_value(g, kIntiGunnerTimer, 0);
        });
}

}  // namespace inti_gunners_cpp

void update_inti_gunners(Frames& frames) {
    using namespace inti_gunners_cpp;
    narrow_each(
        frames, kPartList, [](const Sprite& g) { return !action_is(g, kGunnerAimedFire); },
        [](Sprite& g) { tint_with(g, Color::white()); });
    narrow_each(
        frames, kPartList, [](const Sprite& g) { return value(g, kIntiGunnerAction) < kGunnerAimedFire; },
        [](Sprite& g) { set_value(g, kIntiGunnerAimTimer, 0); });
    rise(frames);
    narrow_each(
        frames, kPartList,
        [](const Sprite& g) { return off_target(g) && value(g, kIntiGunnerAction) >= kGunnerAimedFire; },
        [](Sprite& g) {
            set_value(g, kIntiGunnerAction, kGunnerStanding);
            set_value(g, kIntiGunnerTimer, 0);
        });
    walk(frames);
    sway(frames);
    narrow_each(
        frames, kPartList, [](const Sprite& g) { return action_is(g, kGunnerAttackAsked); },
        [](Sprite& g) {
            set_value(g, kIntiGunnerAction, kGunnerAttacking);
            set_value(g, kIntiGunnerTimer, 0);
            set_value(g, kPartAngle, facing(g) * kRestLean);
            set_value(g, kIntiAngleTarget, facing(g) * kAttackLean);
        });
    narrow_each(
        frames, kPartList, [](const Sprite& g) { return action_is(g, kGunnerAttacking); },
        [&](Sprite& g) {
            add_value(g, kIntiGunnerTimer, sixtieths());
            set_global(frames, kGlobalCounter, 0);
            update_inti_gunner_attack(frames, g);
        });
    open_fire(frames, kIntiLeftPost, 1);
    open_fire(frames, kIntiRightPost, -1);
    narrow_each(
        frames, kPartList, [](const Sprite& g) { return action_is(g, kGunnerAimedFire); },
        [&](Sprite& g) {
            set_value(g, kIntiAngleTarget, facing(g) * kRestLean);
            g.force_frame(kDashFrame);
            update_inti_gunner_aim_fire(frames, g);
        });
}

void follow_inti_charge_effects(Frames& frames, Sprite& part) {
    Store w = working(frames);
    if (w.number(kIntiStart) != inti::kFightRunning || w.number(kCutsceneNo) == 3) return;
    const double kind = value(part, kPartKind);
    const auto is_its_glow = [kind](const Sprite& e) {
        return value(e, kEffectsType) == kPlacedMarkEffect && value(e, kEffectsVariable6) == kind;
    };
    each_instance_where(frames, kEffectsList, is_its_glow, [&](Sprite& glow) {
        glow.set_position(part.get_image_point_x(0), part.get_image_point_y(0) - inti_gunners_cpp::kGlowRise);
    });
}
