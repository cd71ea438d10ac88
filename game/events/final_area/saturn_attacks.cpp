// The Saturn boss's attacks, one step a tick on its sprite and body: the
// turn toward the player, the slam, the spin in its three variants, the
// three jumps onto the player, the stomp with its feint and the button
// with its summons; and the events tied to the frames of the sprite's
// animations, whatever attack runs.
//
// An attack's step timer "cocka" grows at 60 a second and is set to marks
// that name its phases; each attack but the jump is a table of phases
// (a range of the timer, the pose shown, the mark reached, the action),
// walked in order, each row reading the timer afresh.
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/final_area/final_area.h"

namespace saturn_attacks_cpp {

constexpr double kOpen = std::numeric_limits<double>::infinity();
// A phase that leaves the timer where it is, and one for any variant.
constexpr double kNoMark = -1;
constexpr double kAnyVariant = -1;

// The attacks by their number in "cockb1".
constexpr double kSlam = 1;
constexpr double kSpin = 2;
constexpr double kJump = 3;
constexpr double kStomp = 4;
constexpr double kButton = 5;

// The latch of the frame events ("cockanim").
constexpr double kLatchIdle = 0;
constexpr double kLatchWoundUp = 1;
constexpr double kLatchSlammed = 2;
constexpr double kLatchSoftArmed = 5;
constexpr double kLatchSoftPlayed = 6;

// The frame the boss holds before a slam or a spin, and after a turn.
constexpr int kHeldFrame = 9;

// The warning over the boss before a slam.
constexpr double kMarkerReach = 120;
constexpr double kMarkerRise = 236;
constexpr int kMarkerFrame = 33;

// The charge: a flash over the view and a ring at the action point.
constexpr const char* kChargeFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,60";
constexpr double kChargeRingReach = 112;
constexpr int kRingFrame = 7;
constexpr float kRingSize = 180;

// The slam lands this far in front of the sprite.
constexpr double kSlamReach = 332;
constexpr const char* kImpactDebris = "#Value2,3";

// The spin's streaks fly in from 480 pixels, its bolts start at 48.
constexpr double kStreakReach = 480;
constexpr int kStreakFrame = 16;
constexpr double kBoltReach = 48;

// The jump: the boss rises at 1600 pixels a second until 70 (60 when
// Polro is chosen), is put 64 above the view over the player, hangs until
// 220 and falls at 2000 (2500); the third landing ends it.
constexpr double kJumpsDone = 3;
constexpr double kRise = 1600;
constexpr double kFastPeak = 60;
constexpr double kPeak = 70;
constexpr double kAbove = 200;
constexpr double kHangEnd = 220;
constexpr double kLanded = 300;
constexpr double kNextJump = 320;
constexpr double kAllJumped = 3000;
constexpr double kJumpEnd = 3020;
constexpr double kFall = 2000;
constexpr double kFastFall = 500;
constexpr double kOverView = 64;
constexpr double kPhaseKeepsJump = 2;

// The button's summons.
constexpr double kRockCount = 8;
constexpr double kRockStep = 45;
constexpr int kRockFrame = 4;
constexpr int kHardRockFrame = 17;
constexpr double kHardRocks = 1;
constexpr double kPortalLift = 8;
constexpr double kSummonedEnemy = 4;
constexpr double kSummonedSpeed = 500;
constexpr double kSummonedHealth = 200;
constexpr double kBodyPoseForButton = 11;
constexpr double kBodyButtonMove = 4001;
// The portal by "cockb3": values K, S and N, and how far above the floor.
struct PortalRow {
    double snap;
    double scale;  // NaN: the type's own
    double kind;
    double lift;
};
constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();
constexpr PortalRow kPortals[] = {{1, 0.75, 1, 0}, {0, 0.75, 20, 480}, {1, kKeep, 7, 128}, {1, kKeep, 4, 256}};

ObjectList& sprites(Frames& frames) { return frames.list(kCockrobinList); }
// The boss's sprite and body, as the engine has them selected.
Sprite& sprite(Frames& frames) { return static_cast<Sprite&>(*sprites(frames).first_selected()); }
double facing(Frames& frames) { return value(selected_saturn_boss(frames), kNpcDirection); }

// Poses of the selected sprites: shown as they are, from the start, held
// at a frame, played on.
void show(Frames& frames, const char* pose) {
    each_selected(sprites(frames), [pose](Sprite& s) { s.set_animation(pose); });
}
void restart(Frames& frames, const char* pose) {
    each_selected(sprites(frames), [pose](Sprite& s) { restart_animation(s, pose); });
}
void hold(Frames& frames, int frame) {
    each_selected(sprites(frames), [frame](Sprite& s) { s.force_frame(frame); });
}
void play_on(Frames& frames) {
    each_selected(sprites(frames), [](Sprite& s) { s.resume_animation(); });
}
void play_at(Frames& frames, float speed) {
    each_selected(sprites(frames), [speed](Sprite& s) { s.set_animation_speed(speed); });
}

void sound(Frames& frames, double sample, double pitch, double db) {
    call_play_sound_all_npc_n_cockrobin(frames, sample, pitch, sprite(frames).get_x(), db);
}
float pitch_between(int low, int spread, float per) { return static_cast<float>(low + random(spread)) / per; }

void end_attack(Frames& frames) { call_finale_cock_flags_all_npc_n_cockrobin(frames); }

void recover(Frames& frames, double pause) { working(frames).set(kCockAct2, pause); }
void recover(Frames& frames, double pause, double charged_pause) {
    recover(frames, working(frames).has(kCockBlue) ? charged_pause : pause);
}

// An effect made at (x, y) on the front layer, held at a frame.
Sprite& front_effect(Frames& frames, double x, double y, int frame) {
    Sprite& e = spawn_at(frames, create_Effects, x, y, kLayerFront);
    e.force_frame(frame);
    return e;
}
Sprite& glow_ring(Frames& frames, double x, double y) {
    Sprite& ring = front_effect(frames, x, y, kRingFrame);
    ring.set_width(kRingSize);
    ring.set_height(kRingSize);
    return ring;
}

// ---------------------------------------------------------------------------
// The phase tables.

struct Phase {
    double from = -kOpen;  // "cocka" at least
    double until = kOpen;  // and below
    const char* pose = nullptr;  // the pose the sprite shows (null: any)
    int frame = 0;               // the sprite's frame at least
    double variant = kAnyVariant;
    double mark = kNoMark;
    void (*act)(Frames&) = nullptr;
};

void run_phases(Frames& frames, std::span<const Phase> phases) {
    const Store w = working(frames);
    for (const Phase& p : phases) {
        const double timer = w.number(kCockA);
        if (timer < p.from || timer >= p.until) continue;
        if (p.variant != kAnyVariant && w.number(kCockB2) != p.variant) continue;
        const auto posed = [&p](const Sprite& s) {
            return (p.pose == nullptr || s.is_animation(p.pose)) && s.get_frame() >= p.frame;
        };
        narrow(frames, kCockrobinList, posed, [&] {
            if (p.mark != kNoMark) w.set(kCockA, p.mark);
            if (p.act != nullptr) p.act(frames);
        });
    }
}

// Every attack but the jump runs its start while its timer is 0, then counts.
void start_at_zero(Frames& frames, void (*start)(Frames&)) {
    const Store w = working(frames);
    if (w.number(kCockA) == 0) start(frames);
}
void count(Frames& frames) { working(frames).add(kCockA, sixtieths()); }

void hold_before_swing(Frames& frames) { hold(frames, kHeldFrame); }
void hold_at_7(Frames& frames) { hold(frames, 7); }
void hold_at_8(Frames& frames) { hold(frames, 8); }
void end_to_default(Frames& frames) {
    end_attack(frames);
    restart(frames, "Default");
}

void place_warning_marker(Frames& frames) {
    const Sprite& s = sprite(frames);
    Sprite& marker = spawn_at(frames, create_Effects, facing(frames) * kMarkerReach + s.get_x(), s.get_y() - kMarkerRise,
                              kLayerCollisions);
    set_value(marker, kEffectsType, kPlacedMarkEffect);
    set_value(marker, kEffectsVariable, 1);
    marker.force_frame(kMarkerFrame);
}

// ---------------------------------------------------------------------------
// The turn.

void update_saturn_turn(Frames& frames) {
    narrow(frames, kCockrobinList, [](const Sprite& s) { return !s.is_animation("Turn"); }, [&] {
        restart(frames, "Turn");
        sound(frames, 80, 0.7, -4);
    });
    const auto turned = [](const Sprite& s) { return s.is_animation("Turn") && s.get_frame() == 4; };
    narrow(frames, kCockrobinList, turned, [&] {
        show(frames, "Default");
        hold(frames, kHeldFrame);
        play_on(frames);
        working(frames).remove(kCockTurn);
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_value(b, kNpcDirection, -value(b, kNpcDirection)); });
    });
}

// ---------------------------------------------------------------------------
// Attack 1, the slam: the boss holds, swings, and the "Attack" frame
// events slam.

void start_slam(Frames& frames) {
    place_warning_marker(frames);
    show(frames, "Default");
    recover(frames, -30, -60);
}
void swing(Frames& frames) { restart(frames, "Attack"); }

constexpr Phase kSlamPhases[] = {
    {.until = 100, .act = hold_before_swing},
    {.from = 40, .until = 100, .mark = 100, .act = swing},
    {.frame = 11, .act = end_to_default},
};

void run_saturn_slam(Frames& frames) {
    start_at_zero(frames, start_slam);
    count(frames);
    run_phases(frames, kSlamPhases);
}

// ---------------------------------------------------------------------------
// Attack 2, the spin: a wind-up, the spin (which charges the boss), then
// by variant a slam, a stop, or a stop that hands over to the jump.

void charge_saturn_boss(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc_n_cockrobin(frames, kCollisionsLayerName, reference.get_x(), reference.get_y(),
                                           kChargeFlash);
    sound(frames, 83, 0.8, -3);
    sound(frames, 30, 1.75, -5);
    set_global(frames, kGlobalCounter, random(360));
    const double a = global(frames, kGlobalCounter);
    const Sprite& s = sprite(frames);
    Sprite& ring = glow_ring(frames, s.get_image_point_x(0) + cos_degrees(a) * kChargeRingReach,
                             s.get_image_point_y(0) + sin_degrees(a) * kChargeRingReach);
    set_value(ring, kEffectsResize, 800);
    set_value(ring, kEffectsOpacity, 150);
    set_value(ring, kEffectsSubOpacity, 350);
}

void start_spin(Frames& frames) {
    const Store w = working(frames);
    show(frames, "Default");
    if (w.number(kCockB2) != 1 || !w.has(kCockBlue)) return;
    // Already charged: the boss slams instead, from the next tick.
    end_attack(frames);
    w.set(kCockB1, kSlam);
}
void wind_up_spin(Frames& frames) {
    restart(frames, "Attack");
    if (working(frames).number(kCockB2) == 0) place_warning_marker(frames);
}
void spin(Frames& frames) { restart(frames, "Spin"); }
void charge_once(Frames& frames) {
    const Store w = working(frames);
    if (w.has(kCockBlue) || !in_range(w.number(kCockB2), 0, 2)) return;
    w.insert(kCockBlue, 0);
    charge_saturn_boss(frames);
}
void spin_into_slam(Frames& frames) {
    show(frames, "Attack");
    hold(frames, 5);
    play_on(frames);
    recover(frames, -30, -50);
}
void stop_spin(Frames& frames) {
    restart(frames, "Stop Spin");
    recover(frames, -30);
}
void stop_spin_softly(Frames& frames) {
    working(frames).set(kCockAnim, kLatchSoftArmed);
    restart(frames, "Stop Spin");
}
void spin_into_jump(Frames& frames) {
    end_attack(frames);
    working(frames).set(kCockB1, kJump);
    restart(frames, "Default");
}

constexpr Phase kSpinPhases[] = {
    {.until = 100, .act = hold_before_swing},
    {.from = 5, .until = 100, .mark = 100, .act = wind_up_spin},
    {.from = 100, .until = 200, .frame = 4, .mark = 200, .act = spin},
    {.from = 250, .pose = "Spin", .act = charge_once},
    {.from = 300, .until = 1000, .variant = 0, .mark = 1000, .act = spin_into_slam},
    {.from = 270, .until = 1000, .variant = 1, .mark = 1000, .act = stop_spin},
    {.from = 250, .until = 1000, .variant = 2, .mark = 1000, .act = stop_spin_softly},
    {.pose = "Stop Spin", .frame = 6, .variant = 1, .act = end_to_default},
    {.pose = "Stop Spin", .frame = 6, .variant = 2, .act = spin_into_jump},
    {.pose = "Attack", .frame = 11, .act = end_to_default},
};

void run_saturn_spin(Frames& frames) {
    start_at_zero(frames, start_spin);
    if (working(frames).number(kCockB1) != kSpin) return;
    count(frames);
    run_phases(frames, kSpinPhases);
}

// ---------------------------------------------------------------------------
// Attack 3, the jumps.

void land_saturn_jump(Frames& frames) {
    const Store w = working(frames);
    if (polro_choice(frames) == 1) {
        each_selected(frames.list(kNpcList), [](Sprite& b) { add_value(b, kNpcY, kFastFall * frame_delta); });
    }
    const double floor = w.number(kBattleFloor);
    narrow(frames, kNpcList, [floor](const Sprite& b) { return value(b, kNpcY) >= floor; }, [&] {
        w.set(kCockTrail, 0);
        w.set(kCockA, kLanded);
        each_selected(frames.list(kNpcList), [floor](Sprite& b) { set_value(b, kNpcY, floor); });
        restart(frames, "Land");
        shake_camera(frames, 30, 11);
        const Sprite& s = sprite(frames);
        call_spawn_randoms_all_npc_n_cockrobin(frames, kSpritesLayerName, s.get_x(), s.get_y(), kImpactDebris);
        sound(frames, 29, pitch_between(110, 11, 100), -2);
        sound(frames, 92, pitch_between(110, 11, 100), 0);
        set_global(frames, kGlobalCounter, s.get_x());
        spawn_saturn_landing_impact(frames);
    });
}

void place_saturn_jump_peak(Frames& frames) {
    const Store w = working(frames);
    if (polro_choice(frames) == 1 && w.number(kCockA) >= kFastPeak) w.set(kCockA, kPeak);
    if (w.number(kCockA) < kPeak) return;
    w.set(kCockA, kAbove);
    const double x = player_pixel_x(frames);
    const double y = reference_object(frames).get_y() - kOverView;
    each_selected(frames.list(kNpcList), [x, y](Sprite& b) {
        set_value(b, kNpcX, x);
        set_value(b, kNpcY, y);
    });
}

void update_saturn_jump_arc(Frames& frames) {
    const Store w = working(frames);
    ObjectList& bosses = frames.list(kNpcList);
    if (w.number(kCockA) < kAbove) {
        each_selected(bosses, [](Sprite& b) { add_value(b, kNpcY, -kRise * frame_delta); });
        place_saturn_jump_peak(frames);
    }
    if (w.number(kCockA) >= kHangEnd && w.number(kCockA) < kLanded) {
        each_selected(bosses, [](Sprite& b) { add_value(b, kNpcY, kFall * frame_delta); });
        land_saturn_jump(frames);
    }
    if (w.number(kCockA) >= kNextJump) {
        w.set(kCockA, 0);
        w.add(kCockB3, 1);
    }
}

void reset_special_count(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCockPhase) < kPhaseKeepsJump) w.set(kCockJump, -random(2));
}

void run_saturn_jump(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCockA) == 0 && w.number(kCockB3) == kJumpsDone) w.set(kCockA, kAllJumped);
    if (w.number(kCockA) == 0) {
        restart(frames, "Jump");
        sound(frames, 121, 0.55, -3);
        if (w.number(kCockTrail) == 0) w.set(kCockTrail, 20);
    }
    // The timer stands while a turn is pending and while the boss lands.
    if (!w.has(kCockTurn)) {
        narrow(frames, kCockrobinList, [](const Sprite& s) { return !s.is_animation("Land"); }, [&] { count(frames); });
    }
    if (w.number(kCockA) < kAllJumped) update_saturn_jump_arc(frames);
    if (w.number(kCockA) >= kJumpEnd) {
        end_attack(frames);
        reset_special_count(frames);
        recover(frames, -30);
    }
}

// ---------------------------------------------------------------------------
// Attack 4, the stomp: the leg goes up, held, and stamps; the feint puts
// it down once first and stamps on the second raise.

void start_stomp_pose(Frames& frames) {
    restart(frames, "Stand");
    working(frames).set(kCockB2, random(2));
}
void raise_leg(Frames& frames) { restart(frames, "Leg Up"); }
void hold_leg(Frames& frames) { hold(frames, 4); }
void start_saturn_stomp(Frames& frames) {
    if (working(frames).number(kCockB2) == 0) {
        restart(frames, "Stomp");
        return;
    }
    hold(frames, 5);
    play_at(frames, 14);
    play_on(frames);
}
void raise_leg_again(Frames& frames) {
    hold(frames, 1);
    play_on(frames);
    play_at(frames, 12);
    working(frames).set(kCockB2, 0);
}
void stand_after_stomp(Frames& frames) {
    show(frames, "Stand");
    hold(frames, 8);
}
void stand_up(Frames& frames) {
    play_on(frames);
    play_at(frames, 14);
}
void end_stomp(Frames& frames) {
    end_to_default(frames);
    recover(frames, -60);
}

constexpr Phase kStompPhases[] = {
    {.from = 10, .until = 1000, .frame = 7, .act = hold_at_7},
    {.from = 50, .until = 1000, .mark = 1000, .act = raise_leg},
    {.from = 50, .until = 1500, .frame = 4, .act = hold_leg},
    {.from = 1070, .until = 1500, .mark = 1500, .act = start_saturn_stomp},
    {.pose = "Leg Up", .frame = 9, .variant = 1, .mark = 1035, .act = raise_leg_again},
    {.until = 4000, .pose = "Stomp", .frame = 6, .mark = 4000, .act = stand_after_stomp},
    {.from = 4000, .until = 4040, .pose = "Stand", .act = hold_at_8},
    {.from = 4040, .pose = "Stand", .act = stand_up},
    {.pose = "Stand", .frame = 12, .act = end_stomp},
};

void run_saturn_stomp(Frames& frames) {
    start_at_zero(frames, start_stomp_pose);
    count(frames);
    run_phases(frames, kStompPhases);
}

// ---------------------------------------------------------------------------
// Attack 5, the button: the minions die, and the boss summons rocks, a
// portal, an enemy or the final battle's body's move.

void spawn_saturn_rocks(Frames& frames) {
    const bool hard = working(frames).number(kCockB3) == kHardRocks;
    for (int i = 0; i < kRockCount; ++i) {
        Sprite& rock = spawn_at(frames, create_object_162, frames.get_mouse_x(), frames.get_mouse_y(), kLayerSprites);
        set_value(rock, kObject162Kind, kKindBoulder);
        set_value(rock, kObject162BoulderOrbits, 1);
        set_value(rock, kObject162RockOrbitPhase, global(frames, kGlobalCounter));
        rock.force_frame(kRockFrame);
        rock.set_width(0);
        add_global(frames, kGlobalCounter, kRockStep);
        if (!hard) continue;
        set_value(rock, kObject162BoulderStopsBombs, 1);
        rock.force_frame(kHardRockFrame);
    }
}

void configure_saturn_button_object(Frames& frames, Sprite& portal) {
    const double kind = working(frames).number(kCockB3);
    for (int k = 0; k < static_cast<int>(std::size(kPortals)); ++k) {
        if (kind != k) continue;
        const PortalRow& row = kPortals[k];
        set_value(portal, kObject162PortalSnapStep, row.snap);
        if (!std::isnan(row.scale)) set_value(portal, kObject162RiderScale, row.scale);
        set_value(portal, kObject162PortalNpcKind, row.kind);
        portal.set_y(portal.exact_y - row.lift);
    }
}

void summon_saturn_button_effect(Frames& frames) {
    const Store w = working(frames);
    const double variant = w.number(kCockB2);
    const double kind = w.number(kCockB3);
    const double x = global(frames, kGlobalCounter);
    const double floor = w.number(kBattleFloor);
    if (variant == 0) {
        set_global(frames, kGlobalCounter, 0);
        sound(frames, 109, 2, -2);
        w.insert(kCockRocks, 0);
        recover(frames, -125);
        spawn_saturn_rocks(frames);
    }
    if (variant == 1 && kind != kSummonedEnemy) {
        Sprite& portal = spawn_at(frames, create_object_162, x, floor - kPortalLift, kLayerSprites);
        set_value(portal, kObject162Kind, kKindAlienController);
        set_value(portal, kObject162PortalNoRider, 1);
        portal.set_visible(false);
        recover(frames, -150);
        configure_saturn_button_object(frames, portal);
    }
    if (variant == 1 && kind == kSummonedEnemy) {
        Sprite& enemy = spawn_at(frames, create_NPC, x, floor, kLayerCollisions);
        set_value(enemy, kNpcType, kFinaleEnemyFirst);
        set_value(enemy, kNpcMaxSpeed, kSummonedSpeed);
        set_value(enemy, kNpcMaxHealth, kSummonedHealth);
        recover(frames, -200);
    }
    if (variant == 2 && w.number(kBattleAnim) == kBodyPoseForButton) {
        w.set(kBattleAnimAdd, kBodyButtonMove);
        recover(frames, -200);
    }
}

void start_button_pose(Frames& frames) {
    restart(frames, "Stand");
    play_at(frames, 14);
}
void press_saturn_button(Frames& frames) {
    call_finale_routine_b_all_npc_n_cockrobin(frames);
    restart(frames, "Button");
}
void let_go_of_button(Frames& frames) {
    show(frames, "Stand");
    hold(frames, 8);
    play_on(frames);
}
void summon(Frames& frames) {
    const float x = static_cast<float>(sprite(frames).get_x() + player_pixel_x(frames)) * 0.5f;
    set_global(frames, kGlobalCounter, x);
    summon_saturn_button_effect(frames);
}
void end_button(Frames& frames) {
    end_attack(frames);
    working(frames).set(kJumpJumps, 1);
    restart(frames, "Default");
    reset_special_count(frames);
}

constexpr Phase kButtonPhases[] = {
    {.from = 10, .until = 1000, .frame = 7, .act = hold_at_7},
    {.from = 50, .until = 1000, .mark = 1000, .act = press_saturn_button},
    {.from = 1000, .until = 1500, .frame = 8, .mark = 1500, .act = let_go_of_button},
    {.from = 1500, .until = 1600, .mark = 1600, .act = summon},
    {.pose = "Stand", .frame = 12, .act = end_button},
};

void run_saturn_button(Frames& frames) {
    start_at_zero(frames, start_button_pose);
    count(frames);
    run_phases(frames, kButtonPhases);
}

// ---------------------------------------------------------------------------
// The frame events.

void wind_up_sound(Frames& frames) { sound(frames, 121, 1, -2); }
void soft_wind_up(Frames& frames) {
    sound(frames, 121, 0.8, -2);
    working(frames).remove(kCockBlue);
}
void slam(Frames& frames) {
    const double x = facing(frames) * kSlamReach + sprite(frames).get_x();
    set_global(frames, kGlobalCounter, x);
    call_play_sound_all_npc_n_cockrobin(frames, 113, 0.95, x, -5);
    call_play_sound_all_npc_n_cockrobin(frames, 23, 0.7, x, 0);
    call_play_sound_all_npc_n_cockrobin(frames, 32, 0.7, x, -3);
    shake_camera(frames, 16, 12);
    call_spawn_randoms_all_npc_n_cockrobin(frames, kSpritesLayerName, x, working(frames).number(kBattleFloor),
                                           kImpactDebris);
    spawn_saturn_slam_impact(frames);
}
void stomp(Frames& frames) {
    const double x = facing(frames) * 70 + sprite(frames).get_x();
    set_global(frames, kGlobalCounter, x);
    call_play_sound_all_npc_n_cockrobin(frames, 54, 0.65, x, -5);
    call_play_sound_all_npc_n_cockrobin(frames, 23, 0.7, x, 0);
    call_play_sound_all_npc_n_cockrobin(frames, 32, 0.7, x, -3);
    shake_camera(frames, 40, 12);
    set_global(frames, kGlobalScratch3, 1);
    spawn_saturn_stomp_impact(frames);
}
void button_click(Frames& frames) {
    sound(frames, 98, 2, 0);
    sound(frames, 72, 0.85, 0);
}

float streak_pitch() { return static_cast<float>(700 + random(401)) / 1000.0f; }

// While the boss spins: streaks drawn in, glow rings and bolts.
void update_saturn_spin_effects(Frames& frames) {
    const Sprite& s = sprite(frames);
    const double px = s.get_image_point_x(0);
    const double py = s.get_image_point_y(0);
    if (every(frames, LevelTimer::kSaturnSpinStreaks, 0.07)) {
        sound(frames, 17, streak_pitch(), -2);
        set_global(frames, kGlobalCounter, random(360));
        const double a = global(frames, kGlobalCounter);
        Sprite& streak = front_effect(frames, px + cos_degrees(a) * kStreakReach, py + sin_degrees(a) * kStreakReach,
                                      kStreakFrame);
        streak.set_width(streak.get_scaled_width() * 2);
        set_value(streak, kEffectsResize, -600);
        set_value(streak, kEffectsMoveSpeed, 1200 + random(200));
        set_value(streak, kEffectsMoveDir, a - 180);
        streak.set_angle(static_cast<float>(a));
    }
    if (every(frames, LevelTimer::kSaturnSpinRings, 0.2)) {
        sound(frames, 17, streak_pitch(), -2);
        set_global(frames, kGlobalCounter, random(360));
        Sprite& ring = glow_ring(frames, px, py);
        set_value(ring, kEffectsResize, 500);
        set_value(ring, kEffectsOpacity, 110);
        set_value(ring, kEffectsSubOpacity, 700);
    }
    if (every(frames, LevelTimer::kSaturnSpinBolts, 0.2)) {
        set_global(frames, kGlobalCounter, random(360));
        const double a = global(frames, kGlobalCounter);
        call_spawn_effects_all_npc_n_cockrobin(frames, kFrontLayerName, px + cos_degrees(a) * kBoltReach,
                                               py + sin_degrees(a) * kBoltReach,
                                               "Animation,His Bolt,Width*,1,Height*,1,Angle," + number_to_string(a));
    }
}

// A frame event: while the sprite shows `pose` at `frame` (exactly, or at
// least), with the latch at `latch` (any when kAnyLatch), the latch
// becomes `next` (kept when kKeepLatch) and the action runs.
constexpr double kAnyLatch = -1;
constexpr double kKeepLatch = -1;
struct FrameEvent {
    const char* pose;
    int frame;
    bool exact;
    double latch;
    double next;
    void (*act)(Frames&);
};
constexpr FrameEvent kFrameEvents[] = {
    {"Attack", 6, true, kLatchIdle, kLatchWoundUp, wind_up_sound},
    {"Attack", 6, true, kLatchSoftArmed, kLatchSoftPlayed, soft_wind_up},
    {"Attack", 7, true, kLatchWoundUp, kLatchSlammed, slam},
    {"Attack", 8, false, kAnyLatch, kLatchIdle, nullptr},
    {"Spin", 0, false, kAnyLatch, kKeepLatch, update_saturn_spin_effects},
    {"Stomp", 4, true, kLatchIdle, kLatchWoundUp, stomp},
    {"Stomp", 5, false, kAnyLatch, kLatchIdle, nullptr},
    {"Button", 3, true, kLatchIdle, kLatchWoundUp, button_click},
    {"Button", 4, false, kAnyLatch, kLatchIdle, nullptr},
};

void run_saturn_animation_events(Frames& frames) {
    const Store w = working(frames);
    for (const FrameEvent& e : kFrameEvents) {
        const auto at = [&e](const Sprite& s) {
            return s.is_animation(e.pose) && (e.exact ? s.get_frame() == e.frame : s.get_frame() >= e.frame);
        };
        if (e.latch != kAnyLatch && w.number(kCockAnim) != e.latch) continue;
        narrow(frames, kCockrobinList, at, [&] {
            if (e.next != kKeepLatch) w.set(kCockAnim, e.next);
            if (e.act != nullptr) e.act(frames);
        });
    }
}

}  // namespace saturn_attacks_cpp

void run_saturn_attack_step(Frames& frames) {
    using namespace saturn_attacks_cpp;
    const Store w = working(frames);
    if (w.has(kCockTurn)) update_saturn_turn(frames);
    static constexpr void (*kAttacks[])(Frames&) = {run_saturn_slam, run_saturn_spin, run_saturn_jump,
                                                    run_saturn_stomp, run_saturn_button};
    for (int n = 0; n < static_cast<int>(std::size(kAttacks)); ++n) {
        if (w.number(kCockB1) == n + 1) kAttacks[n](frames);
    }
    run_saturn_animation_events(frames);
}
