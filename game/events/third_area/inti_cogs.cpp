// The Inti fight's cogs and cog markers: a struck marker swings out and
// back, and while it is out its cog stays turned over; the cogs turn, the
// small cogs turn against a cog that is not turned over, and the
// highlighted cog plays "Cog".
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_cogs_cpp {

using namespace inti;

// A cog turns this fast on its facing side; a small cog stands at this
// angle less its cog's.
constexpr double kCogTurnRate = 600;
constexpr double kSmallCogOffset = 22;
// A marker is struck by a melee hit box while within this many degrees of
// upright; the strike shakes the view.
constexpr float kStrikeReach = 71;
constexpr double kStrikeShake = 5;
// The swing's clock: out until 4 (about 0.05 s), held from 9 to 15 at 75
// degrees on the facing side, then back, ten times as fast without a shock
// and held at 500 while one runs, reset at 570. The swing back gathers 195
// degrees per second every second while there is no shock.
constexpr double kSwingOutUntil = 4;
constexpr double kSwingHeldFrom = 9;
constexpr double kSwingBackFrom = 15;
constexpr double kSwingShockHold = 500;
constexpr double kSwingReset = 570;
constexpr double kSwingBackTenfold = 600;
constexpr double kSwingOutAngle = 75;
constexpr float kSwingOutRate = 50;
constexpr double kSwingBackPull = 195;
// The boss's hurt timer cuts a swing short once it reaches this.
constexpr double kHurtCutsSwing = 50;
// A marker turns the cog whose kind is this much less than its own.
constexpr double kMarkerToCog = 2;

void turn_cog(Frames& frames, Sprite& cog) {
    add_value(cog, kIntiAngleTarget, frame_delta * kCogTurnRate * side_of(cog));
    const double asked = value(*frames.list(kBossControllerList).first_instance(), kIntiControllerCogKind);
    if (value(cog, kPartKind) == asked) set_value(cog, kIntiCogTurned, 1 - value(cog, kIntiCogTurned));
}

// The small cog turns against its cog while that cog is not turned over.
void turn_small_cog(Frames& frames, double cog_kind, double small_cog_kind) {
    set_global(frames, kGlobalCounter, 0);
    narrow(
        frames, kPartList,
        [&](const Sprite& p) { return value(p, kPartKind) == cog_kind && value(p, kIntiCogTurned) == 0; },
        [&] {
            set_global(frames, kGlobalCounter, 1);
            set_global(frames, kGlobalScratch3, value(*frames.list(kPartList).first_selected(), kIntiAngleTarget));
        });
    narrow(frames, kPartList, part_of_kind(small_cog_kind), [&] {
        if (global(frames, kGlobalCounter) != 1) return;
        ObjectList& small_cogs = frames.list(kPartList);
        const double angle = kSmallCogOffset - global(frames, kGlobalScratch3);
        each_selected(small_cogs, [&](Sprite& s) { set_value(s, kIntiAngleTarget, angle); });
        each_selected(small_cogs, [](Sprite& s) {
            if (value(s, kIntiSmallCogTaken) != 0) return;
            set_value(s, kPartAngle, value(s, kIntiAngleTarget));
            set_value(s, kIntiSmallCogTaken, 1);
        });
    });
}

void set_cog_kind_of_every_controller(Frames& frames, double kind) {
    each_instance(frames, kBossControllerList, [&](Sprite& c) { set_value(c, kIntiControllerCogKind, kind); });
}

// A melee hit box on the marker while it is free and near upright starts
// its swing; only a marker at rest (exactly upright) turns its cog.
void strike(Frames& frames, Sprite& marker) {
    if (value(marker, kIntiMarkerLocked) != 0) return;
    const Sprite* melee = first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
        return marker.overlaps(r) && value(r, kRandomsDamageType) == kDamageTypeMelee;
    });
    if (melee == nullptr) return;
    if (angle_between(static_cast<float>(value(marker, kIntiAngleTarget)), 0.0f) >= kStrikeReach) return;
    set_value(marker, kIntiMarkerSwing, 1);
    set_value(marker, kIntiMarkerSwingSpeed, 0);
    call_play_sound_all_object69_randoms(frames, 23, 1.6, marker.exact_x, 0);
    shake_camera(frames, kStrikeShake);
    set_cog_kind_of_every_controller(frames, value(marker, kPartKind) - kMarkerToCog);
    if (value(marker, kIntiAngleTarget) != 0) set_cog_kind_of_every_controller(frames, 0);
    destroy_markers(frames);
}

void run_swing_clock(Frames& frames, Sprite& marker) {
    const double swing = value(marker, kIntiMarkerSwing);
    if (swing < 1) return;
    const double shock = working(frames).number(kIntiShock);
    if (swing < kSwingBackFrom) {
        add_value(marker, kIntiMarkerSwing, sixtieths());
    } else if (shock != 0) {
        if (swing < kSwingShockHold) add_value(marker, kIntiMarkerSwing, sixtieths());
    } else {
        add_value(marker, kIntiMarkerSwing, frame_delta * kSwingBackTenfold);
    }
}

void swing(Frames& frames, Sprite& marker) {
    Store w = working(frames);
    const double facing = side_of(marker);
    const double state = value(marker, kIntiMarkerSwing);
    if (state >= 1 && state < kSwingOutUntil && w.number(kIntiHurt) == 0) {
        const float toward = angle_between(static_cast<float>(value(marker, kIntiAngleTarget)),
                                           static_cast<float>(kSwingOutAngle * facing));
        add_value(marker, kIntiAngleTarget,
                  toward * static_cast<float>(facing) * static_cast<float>(frame_delta) * kSwingOutRate);
    }
    if (value(marker, kIntiMarkerSwing) >= kSwingOutUntil && value(marker, kIntiMarkerSwing) < kSwingHeldFrom) {
        set_value(marker, kIntiMarkerSwing, kSwingHeldFrom);
        set_value(marker, kIntiAngleTarget, kSwingOutAngle * facing);
    }
    if (value(marker, kIntiMarkerSwing) >= kSwingBackFrom) {
        if (w.number(kIntiShock) == 0) add_value(marker, kIntiMarkerSwingSpeed, -frame_delta * kSwingBackPull);
        add_value(marker, kIntiAngleTarget, facing * value(marker, kIntiMarkerSwingSpeed) * frame_delta);
    }
}

// A hit on the boss ends the swing, unless it was the last one, which
// starts the defeat.
void cut_short_by_hurt(Frames& frames, Sprite& marker) {
    Store w = working(frames);
    if (value(marker, kIntiMarkerSwing) < 1 || w.number(kIntiHurt) < kHurtCutsSwing) return;
    if (w.number(kIntiHp) < w.number(kIntiHp2)) {
        set_value(marker, kIntiMarkerSwing, kSwingReset);
        w.set(kIntiHurt, 0);
    }
    if (w.number(kIntiHp) >= w.number(kIntiHp2)) w.set(kIntiDeath, 1);
}

void reset(Frames& frames, Sprite& marker) {
    if (value(marker, kIntiMarkerSwing) < kSwingReset || working(frames).number(kIntiHurt) != 0) return;
    set_cog_kind_of_every_controller(frames, value(marker, kPartKind) - kMarkerToCog);
    for (int k : {kIntiMarkerSwing, kIntiMarkerSwingSpeed, kPartAngle, kIntiAngleTarget}) set_value(marker, k, 0);
    call_play_sound_all_object69(frames, 23, 1.5, marker.exact_x, 0);
}

}  // namespace inti_cogs_cpp

void update_inti_cog_turning(Frames& frames) {
    using namespace inti_cogs_cpp;
    narrow_each(frames, kPartList, is_cog, [&](Sprite& cog) { turn_cog(frames, cog); });
    turn_small_cog(frames, kIntiLeftFoot, kIntiLeftSmallCog);
    turn_small_cog(frames, kIntiRightFoot, kIntiRightSmallCog);
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [](Sprite& p) {
        if (value(p, kIntiAngleTarget) >= kFullTurn) add_value(p, kIntiAngleTarget, -kFullTurn);
    });
    each_selected(parts, [](Sprite& p) {
        if (value(p, kIntiAngleTarget) <= -kFullTurn) add_value(p, kIntiAngleTarget, kFullTurn);
    });
    each_selected(parts, [](Sprite& p) { set_value(p, kPartAngle, value(p, kIntiAngleTarget)); });
}

void update_inti_cog_marker(Frames& frames, Sprite& marker) {
    using namespace inti_cogs_cpp;
    strike(frames, marker);
    run_swing_clock(frames, marker);
    swing(frames, marker);
    cut_short_by_hurt(frames, marker);
    reset(frames, marker);
}

// The highlighted cog plays "Cog" while the highlight renews its key each
// tick; every other cog shows its frame of "Inti".
void update_inti_cogs(Frames& frames) {
    using namespace inti;
    Store w = working(frames);
    ObjectList& cogs = frames.list(kPartList);
    if (!w.has(kHighlightCog)) {
        each_selected(cogs, [](Sprite& cog) {
            if (cog.is_animation("Inti")) return;
            cog.set_animation("Inti");
            cog.force_frame(kIntiCogFrame);
        });
    }
    if (w.has(kHighlightCog)) {
        const double highlighted = w.number(kHighlightCog);
        each_selected(cogs, [&](Sprite& cog) {
            if (value(cog, kPartKind) != highlighted || cog.is_animation("Cog")) return;
            restart_animation(cog, "Cog");
        });
    }
}
