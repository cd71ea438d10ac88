// The tower boss fight's third stage: the boss travels only by dash and
// alternates side stabs and down stabs at one spot of the arena, faster as
// his health goes, while the two companions duck, run aside and cower at
// his messages.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

void start_silver_stage_three(Frames& frames);
void choose_silver_stab(Frames& frames);
void run_silver_down_stab(Frames& frames);
void hit_silver_down_stab(Frames& frames);
void run_silver_side_stab(Frames& frames);
void start_silver_side_stab(Frames& frames);
void hit_silver_side_stab(Frames& frames);
void move_silver_companions(Frames& frames);

namespace silver_stage_three_cpp {

constexpr double kWaiting = 0;
constexpr double kDownStab = 1;
constexpr double kSideStab = 2;
constexpr double kStartClock = -50;
constexpr double kStartHops = 4;
// After each down stab one to five side stabs: 2 + random(5), less the
// down stab's own turn.
constexpr double kHopsLeast = 2;
constexpr int kHopsDraw = 5;
constexpr const char* kWeakMulti = "0,0,0,25,0,0,0,0,0,0";

// Both stabs dash 54 pixels above his feet to 52 above them; the spot's
// x, or 54 pixels past it for the side stab. While dashing his body waits
// 500 pixels left of the view.
constexpr double kDashFrom = 54;
constexpr double kDashTo = 52;
constexpr double kSideOffset = 54;
constexpr double kParkedLeft = 500;
constexpr int kWindUpFrame = 4;

// Down stab phases of "silver_add".
constexpr double kDashWaitUntil = 150;
constexpr double kLanded = 985;
constexpr double kLeap = 1000;
constexpr double kLeaping = 1010;
constexpr double kHangUntil = 1140;
constexpr double kDive = 1110;
constexpr double kDiving = 1150;
constexpr double kImpact = 1250;
constexpr double kRecover = 1290;
constexpr double kRecovering = 1300;
constexpr double kLeapSpeed = -460;
constexpr double kDiveSpeed = 1200;
constexpr float kLeapAnimation = 7;
constexpr float kDiveAnimation = 32;
constexpr float kRecoverAnimation = 12;
constexpr int kImpactFrame = 8;
constexpr int kLastFrame = 9;
// The down stab's clock runs at 60 a second, plus up to 60 more as health
// goes; the side stab's plus up to 120.
constexpr double kBaseRate = 60;
constexpr double kDownStabBoost = 60;
constexpr double kSideStabBoost = 120;

// Side stab phases of "silver_add".
constexpr double kSideLanded = 130;
constexpr double kStrikeFrom = 190;
constexpr double kStriking = 200;
constexpr double kSideImpact = 240;
constexpr double kSideHoldUntil = 320;
constexpr double kSideRecover = 300;
constexpr double kSideRecovering = 330;
constexpr int kSideImpactFrame = 6;
constexpr int kSideHoldFrame = 8;

// The companions' messages: duck and stand up.
constexpr double kDuck = 1;
constexpr double kStandUp = 2;
constexpr int kCrouchFrame = 4;

constexpr const char* kImpactDustA = "#Value2,1,#Value3,0,#Value4,300,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35";
constexpr const char* kImpactDustB = "#Value2,1,#Value3,180,#Value4,300,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35";
constexpr const char* kSideDust = "#Value2,1,#Value3,90,#Value4,550,#Value5,240,#Value8,100,#Value9,-90,#Value11,0.35";
constexpr const char* kImpactFlash =
    "Animation,Default2,AnimFrame,4,Width*,0.35,Height*,0.35,#Opacity,200,#SubOpacity,800,#Resize,800";
constexpr const char* kDownStabBox = "Width,128,Height,94,HitPlayer,Damage,14";
constexpr const char* kSideStabBox = "Width,64,Height,188,HitPlayer,Damage,14";

// The share of his health left, in single precision; a boss without a
// positive maximum counts as whole, so that his clocks keep their base
// rate instead of stopping on a quotient that is not a number.
double health_share(Frames& frames) {
    const Sprite& boss = silver_boss(frames);
    if (value(boss, kNpcMaxHealth) <= 0) return 1;
    return event_div_single(value(boss, kNpcHealth), value(boss, kNpcMaxHealth));
}
void run_stab_clock(Frames& frames, double boost) {
    const double lost = 1 - health_share(frames);
    run_silver_clock(frames, kSilverAdd, kBaseRate + boost * lost * lost);
}

bool any_boss_where(Frames& frames, auto test) {
    bool any = false;
    each_silver_boss(frames, [&](const Sprite& boss) { any = any || test(boss); });
    return any;
}
// Every picture in "Stab", held before its thrust.
void wind_up(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) {
        restart_animation(p, "Stab");
        p.force_frame(kWindUpFrame);
    });
}
void resume_pictures(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) { p.resume_animation(); });
}
void hold_pictures_at(Frames& frames, int frame) {
    each_silver_picture(frames, [&](Sprite& p) { p.force_frame(frame); });
}
// The pictures past their last frame (those selected) stand again, and he
// waits.
void end_stab(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) { restart_animation(p, "Default"); });
    clear_silver_keys(frames, {kSilverBehave, kSilverAdd});
}
// His body out of the view while the dash plays his picture.
void park_bosses(Frames& frames) {
    const double parked = reference_object(frames).exact_x - kParkedLeft;
    each_silver_boss(frames, [&](Sprite& boss) { set_value(boss, kNpcX, parked); });
}
// Landed from a dash on his line.
void land_bosses(Frames& frames) {
    const Store w = working(frames);
    each_silver_boss(frames, [&](Sprite& boss) {
        set_value(boss, kNpcX, w.number(kSilverDashDoneX));
        set_value(boss, kNpcY, w.number(kSilverLine));
    });
}



bool on_spot(Frames& frames) {
    const double spot = working(frames).number(kSilverSpot);
    return any_boss_where(frames, [&](const Sprite& b) { return b.exact_x == spot; });
}
void leap_at_once(Frames& frames) { working(frames).set(kSilverAdd, kLeap); }
// Off the spot, he dashes onto it, his picture held before the thrust.
void dash_to_spot(Frames& frames) {
    const double spot = working(frames).number(kSilverSpot);
    narrow(frames, kNpcList, [&](const Sprite& b) { return b.exact_x != spot; }, [&] {
        wind_up(frames);
        const Sprite& boss = silver_boss(frames);
        call_start_silver_dash_all_npc(frames, boss.exact_x, boss.exact_y - kDashFrom, spot, boss.exact_y - kDashTo, 1);
        park_bosses(frames);
        each_silver_boss(frames, [](Sprite& b) { set_value(b, kNpcEnabled, 1); });
    });
}
void land_on_spot(Frames& frames) {
    land_bosses(frames);
    each_silver_boss(frames, [](Sprite& b) { set_value(b, kNpcEnabled, 1); });
    working(frames).set(kSilverAdd, kLanded);
}
void leap(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) {
        restart_animation(p, "Stab");
        p.set_animation_speed(kLeapAnimation);
    });
    each_silver_boss(frames, [](Sprite& b) {
        set_value(b, kNpcSpeed2, kLeapSpeed);
        set_value(b, kNpcEnabled, 1);
    });
    working(frames).set(kDodgeDown, kDuck);
    call_play_sound_all_npc(frames, 80, 0.4, silver_boss(frames).exact_x, 4);
    working(frames).set(kSilverAdd, kLeaping);
}
void hold_selected_at_wind_up(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) { p.force_frame(kWindUpFrame); });
}
void run_down_stab_clock(Frames& frames) { run_stab_clock(frames, kDownStabBoost); }
// He hangs: the enemy movement may not pull him down yet.
void stop_falling(Frames& frames) {
    each_silver_boss(frames, [](Sprite& b) {
        if (value(b, kNpcSpeed2) > 0) set_value(b, kNpcSpeed2, 0);
    });
}
void dive(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) {
        p.resume_animation();
        p.set_animation_speed(kDiveAnimation);
    });
    each_silver_boss(frames, [](Sprite& b) { set_value(b, kNpcSpeed2, kDiveSpeed); });
    call_play_sound_all_npc(frames, 80, 1.4, silver_boss(frames).exact_x, 4);
    working(frames).set(kSilverAdd, kDiving);
}
// Back on his line: the impact.
void land_dive(Frames& frames) {
    const double line = working(frames).number(kSilverLine);
    narrow(frames, kNpcList, [&](const Sprite& b) { return b.exact_y >= line; }, [&] {
        hold_pictures_at(frames, kImpactFrame);
        working(frames).set(kSilverAdd, kImpact);
        hit_silver_down_stab(frames);
    });
}
void recover_from_dive(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) {
        p.resume_animation();
        p.set_animation_speed(kRecoverAnimation);
    });
    working(frames).set(kSilverAdd, kRecovering);
    working(frames).set(kDodgeDown, kStandUp);
}

// The down stab by "silver_add": 0 the dash (or, on the spot, the leap at
// once), below 150 the landing, 1000 the leap, 1110 the dive, from 1150
// the fall onto his line, 1290 the recovery, past frame 9 the end.
constexpr SilverPhase kDownStabPhases[] = {
    {.from = 0, .to = 0, .when = on_spot, .act = leap_at_once},
    {.from = 0, .to = 0, .act = dash_to_spot},
    {.to = kDashWaitUntil, .when = silver_dash_done, .act = land_on_spot},
    {.from = kLeap, .to = kLeaping, .act = leap},
    {.to = kHangUntil, .test = SilverFrameTest::kPast, .frame = kWindUpFrame, .act = hold_selected_at_wind_up},
    {.act = run_down_stab_clock},
    {.to = kDiving, .act = stop_falling},
    {.from = kDive, .to = kDiving, .act = dive},
    {.from = kDiving, .to = kImpact, .act = land_dive},
    {.from = kRecover, .to = kRecovering, .act = recover_from_dive},
    {.from = kRecover, .test = SilverFrameTest::kPast, .frame = kLastFrame, .act = end_stab},
};

void run_side_stab_clock(Frames& frames) { run_stab_clock(frames, kSideStabBoost); }
void land_beside_spot(Frames& frames) {
    land_bosses(frames);
    working(frames).set(kSilverAdd, kSideLanded);
}
void strike_sideways(Frames& frames) {
    resume_pictures(frames);
    working(frames).set(kSilverAdd, kStriking);
    call_play_sound_all_npc(frames, 80, 1.5, silver_boss(frames).exact_x, 4);
}
void side_impact(Frames& frames) {
    working(frames).set(kSilverAdd, kSideImpact);
    working(frames).set(kScarings, 1);
    hit_silver_side_stab(frames);
}
void hold_selected_at_pose(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) { p.force_frame(kSideHoldFrame); });
}
void recover_sideways(Frames& frames) {
    resume_pictures(frames);
    working(frames).set(kSilverAdd, kSideRecovering);
}

// The side stab by "silver_add": 0 the dash past the spot, below 130 the
// landing, 190 the strike, frame 6 the impact, the pose held on frame 8
// until 300, from 330 until past frame 9 the end.
constexpr SilverPhase kSideStabPhases[] = {
    {.from = 0, .to = 0, .act = start_silver_side_stab},
    {.act = run_side_stab_clock},
    {.to = kSideLanded, .when = silver_dash_done, .act = land_beside_spot},
    {.from = kStrikeFrom, .to = kStriking, .act = strike_sideways},
    {.from = kStriking, .to = kSideImpact, .test = SilverFrameTest::kFrom, .frame = kSideImpactFrame, .act = side_impact},
    {.to = kSideHoldUntil, .test = SilverFrameTest::kFrom, .frame = kSideHoldFrame, .act = hold_selected_at_pose},
    {.from = kSideRecover, .to = kSideRecovering, .act = recover_sideways},
    {.from = kSideRecovering, .test = SilverFrameTest::kPast, .frame = kLastFrame, .act = end_stab},
};

}  // namespace silver_stage_three_cpp

void run_silver_stage_three(Frames& frames) {
    using namespace silver_stage_three_cpp;
    const Store w = working(frames);
    if (!w.has(kSilverBehave)) {
        call_show_boss_bar_all_npc(frames, 2, 0);
        start_silver_stage_three(frames);
    }
    if (w.number(kSilverBehave) == kWaiting) {
        w.add(kSilverAdd, sixtieths());
        if (w.number(kSilverAdd) >= 0) choose_silver_stab(frames);
    }
    if (w.number(kSilverBehave) == kDownStab) run_silver_down_stab(frames);
    if (w.number(kSilverBehave) == kSideStab) run_silver_side_stab(frames);
    narrow(frames, kDemoList, is_companion, [&] { move_silver_companions(frames); });
}

void start_silver_stage_three(Frames& frames) {
    using namespace silver_stage_three_cpp;
    const Store w = working(frames);
    const Sprite& boss = silver_boss(frames);
    const struct {
        StoreKey key;
        double value;
    } keys[] = {
        {kSilverBehave, kWaiting}, {kSilverAdd, kStartClock}, {kSilverSpot, boss.exact_x}, {kSilverLine, boss.exact_y},
        {kDodgeDown, 0},           {kDodgeSide, 0},           {kScarings, 0},               {kSilverHop, kStartHops},
        {kSilverDeath, 0},
    };
    for (const auto& k : keys) w.insert(k.key, k.value);
    each_silver_boss(frames, [](Sprite& b) { set_string(b, kNpcStrWeakMulti, kWeakMulti); });
    set_value(player_sprite(frames), kRobinIdle, 1);
}

// The turn on which the count of side stabs runs out is a down stab, and
// the count is drawn again on it.
void choose_silver_stab(Frames& frames) {
    using namespace silver_stage_three_cpp;
    const Store w = working(frames);
    if (w.number(kSilverHop) > 0) {
        w.set(kSilverBehave, kSideStab);
        w.set(kSilverAdd, 0);
        w.subtract(kSilverHop, 1);
    }
    if (w.number(kSilverHop) == 0) {
        w.set(kSilverBehave, kDownStab);
        w.set(kSilverAdd, 0);
        w.set(kSilverHop, kHopsLeast + random(kHopsDraw));
    }
}

void run_silver_down_stab(Frames& frames) {
    run_silver_phases(frames, kSilverAdd, silver_stage_three_cpp::kDownStabPhases);
}

void hit_silver_down_stab(Frames& frames) {
    using namespace silver_stage_three_cpp;
    const Sprite& boss = silver_boss(frames);
    const double x = boss.exact_x;
    const double y = boss.exact_y;
    call_play_sound_all_npc(frames, 31, 0.65, x, -2);
    call_play_sound_all_npc(frames, 23, 0.45, x, 5);
    call_play_sound_all_npc(frames, 74, 0.8, x, -6);
    call_spawn_randoms_all_npc(frames, "Front", x, y + 54, kImpactDustA);
    call_spawn_randoms_all_npc(frames, "Front", x, y + 54, kImpactDustB);
    call_spawn_effects_all_npc(frames, "Front", x, y + 54, kImpactFlash);
    call_spawn_hitbox_all_npc(frames, "Front", x, y + 47, kDownStabBox);
    shake_camera(frames, 40, 25);
}

void run_silver_side_stab(Frames& frames) {
    run_silver_phases(frames, kSilverAdd, silver_stage_three_cpp::kSideStabPhases);
}

// The side s in global 0: the side of the spot he comes from, drawn when
// he stands on it; the dash ends 54 pixels past the spot and he faces
// back toward it.
void start_silver_side_stab(Frames& frames) {
    using namespace silver_stage_three_cpp;
    const Store w = working(frames);
    const double spot = w.number(kSilverSpot);
    if (any_boss_where(frames, [&](const Sprite& b) { return b.exact_x == spot; })) set_global(frames, kGlobalCounter, random(2));
    if (any_boss_where(frames, [&](const Sprite& b) { return b.exact_x < spot; })) set_global(frames, kGlobalCounter, -1);
    if (any_boss_where(frames, [&](const Sprite& b) { return b.exact_x > spot; })) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 0) set_global(frames, kGlobalCounter, -1);
    if (w.number(kSilverAdd) != 0) return;
    const double side = global(frames, kGlobalCounter);
    wind_up(frames);
    const Sprite& boss = silver_boss(frames);
    call_start_silver_dash_all_npc(frames, boss.exact_x, boss.exact_y - kDashFrom, spot - kSideOffset * side,
                                   boss.exact_y - kDashTo, 1);
    each_silver_boss(frames, [&](Sprite& b) {
        set_value(b, kNpcEnabled, 0);
        set_value(b, kNpcDirection, side);
    });
    park_bosses(frames);
    w.set(kDodgeSide, side);
}

void hit_silver_side_stab(Frames& frames) {
    using namespace silver_stage_three_cpp;
    const Sprite& boss = silver_boss(frames);
    const double x = boss.exact_x;
    const double y = boss.exact_y;
    const double facing = value(boss, kNpcDirection);
    call_play_sound_all_npc_n_silver(frames, 31, 0.95, x, -2);
    call_play_sound_all_npc_n_silver(frames, 23, 0.65, x, 5);
    call_play_sound_all_npc_n_silver(frames, 74, 1.0, x, -6);
    call_spawn_randoms_all_npc_n_silver(frames, "Front", x + 20 * facing, y + 54, kSideDust);
    call_spawn_effects_all_npc_n_silver(frames, "Front", x + 20 * facing, y + 54, kImpactFlash);
    call_spawn_hitbox_all_npc_n_silver(frames, "Front", x + 32 * facing, y + 94, kSideStabBox);
    shake_camera(frames, 10, 15);
}

// With the actors narrowed to the two companions; each message is cleared
// here once the companions have taken it.
void move_silver_companions(Frames& frames) {
    using namespace silver_stage_three_cpp;
    const Store w = working(frames);
    ObjectList& actors = frames.list(kDemoList);
    const double spot = w.number(kSilverSpot);
    if (w.number(kDodgeDown) == kDuck) {
        each_selected(actors, [](Sprite& a) {
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoAnimStart, kCrouchFrame);
            set_value(a, kDemoAnimEnd, kCrouchFrame);
        });
        w.set(kDodgeDown, 0);
        each_selected(actors, [](Sprite& a) {
            set_actor_animation(a, value(a, kDemoId) == kLeftCompanion ? "Crouch" : "Sit2");
        });
    }
    if (w.number(kDodgeDown) == kStandUp) {
        each_selected(actors, [](Sprite& a) {
            set_actor_animation(a, "Default");
            set_value(a, kDemoNextAnim, 2);
            set_value(a, kDemoAnimStart, 0);
        });
        w.set(kDodgeDown, 0);
    }
    if (w.number(kDodgeSide) != 0) {
        const double side = w.number(kDodgeSide);
        each_selected(actors, [&](Sprite& a) {
            set_value(a, kDemoDirection, side);
            set_actor_animation(a, "Run");
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoAnimStart, 0);
            const bool left = value(a, kDemoId) == kLeftCompanion;
            set_value(a, kDemoMoveX, spot + (left ? 48 : 24) * side);
            set_value(a, kDemoSpeedX, left ? 400 : 360);
        });
        each_selected(actors, [](Sprite& a) {
            if (a.exact_x != value(a, kDemoMoveX)) return;
            set_value(a, kDemoMoveX, a.exact_x);
            set_value(a, kDemoSpeedX, 0);
            set_actor_animation(a, "Default");
            set_value(a, kDemoNextAnim, 0);
        });
        w.set(kDodgeSide, 0);
    }
    each_selected(actors, [&](Sprite& a) {
        if (value(a, kDemoStopped) != 1) return;
        set_value(a, kDemoDirection, sign_of(spot - a.exact_x));
        set_actor_animation(a, "Default");
        set_value(a, kDemoNextAnim, 0);
    });
    if (w.number(kScarings) == 1) {
        each_selected(actors, [](Sprite& a) {
            set_actor_animation(a, "Scared");
            set_value(a, kDemoNextAnim, 0);
        });
        w.set(kScarings, 0);
    }
}
