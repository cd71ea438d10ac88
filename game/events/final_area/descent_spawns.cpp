// The enemy waves of four rooms of the descent: a clock in seconds walks a
// fixed timeline per room that places warp-in markers (each releases an
// enemy later) and enemies directly; some entries hold the clock until the
// room is clear again.
#include <span>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/final_area/final_area.h"

namespace descent_spawns_cpp {

// The clock stops for good here.
constexpr double kLastSecond = 200;

enum class Spawn { kMarker, kEnemy };

// A timeline entry: it fires while the clock lies in [from, to), moving the
// clock on by `step` so that it fires once, holding the clock where it
// `waits`, then placing a marker (its K, S unless `keeps_scale`, and the
// kind it releases) or an enemy of kind 40 (its speed limit and health;
// `one_way` walks it left without turning to the player).
struct TimelineEntry {
    double from;
    double to;
    double step;
    bool waits;
    Spawn spawn;
    double x;
    double y;
    double snap_or_speed;
    double scale_or_health;
    double kind;
    bool keeps_scale = false;
    bool one_way = false;
};

constexpr TimelineEntry marker(double from, double to, double step, bool waits, double x, double y, double snap,
                               double scale, double kind) {
    return {from, to, step, waits, Spawn::kMarker, x, y, snap, scale, kind};
}
constexpr TimelineEntry unscaled_marker(double from, double to, double step, bool waits, double x, double y,
                                        double snap, double kind) {
    return {from, to, step, waits, Spawn::kMarker, x, y, snap, 0, kind, true};
}
constexpr TimelineEntry enemy(double from, double to, double step, bool waits, double x, double y, double speed,
                              double health, bool one_way = false) {
    return {from, to, step, waits, Spawn::kEnemy, x, y, speed, health, kFinaleEnemyFirst, false, one_way};
}

constexpr TimelineEntry kRoom2[] = {
    marker(0.3, 1.3, 1, true, 992, 524, 1, 0.75, 1),
    enemy(3, 4, 1, false, 992, 624, 700, 250),
    marker(11, 14, 3, false, 1504, 370, 1, 0.75, 1),
    marker(15, 16, 1, true, 704, 450, 1, 0.75, 1),
};
constexpr TimelineEntry kRoom3[] = {
    enemy(0.4, 1.4, 1, false, 864, 560, 700, 250),
    marker(3, 4, 1, false, 1000, 338, 0, 0.75, 20),
    marker(15, 16, 1, true, 1000, 338, 0, 0.75, 20),
};
constexpr TimelineEntry kRoom5[] = {
    enemy(0.4, 1.4, 1, false, 992, 624, 700, 200),
    enemy(19, 20, 1, true, 992, 624, 200, 175),
    unscaled_marker(2, 3, 1, false, 592, 384, 1, 7),
    unscaled_marker(3.5, 4.5, 1, false, 1376, 384, 1, 7),
};
constexpr TimelineEntry kRoom6[] = {
    enemy(0.4, 1.4, 1, false, 1408, 560, 700, 250),
    enemy(16, 17, 1, false, 560, 560, 800, 100, true),
    unscaled_marker(8, 9, 1, false, 960, 314, 1, 4),
    unscaled_marker(26, 27, 1, true, 1744, 368, 1, 4),
};

struct RoomTimeline {
    std::string_view room;
    std::span<const TimelineEntry> entries;
};
constexpr RoomTimeline kTimelines[] = {
    {"2+", kRoom2},
    {"3+", kRoom3},
    {"5+", kRoom5},
    {"6+", kRoom6},
};

void place_descent_marker(Frames& frames, const TimelineEntry& e) {
    Sprite& marker = spawn_at(frames, create_object_162, e.x, e.y, kLayerSprites);
    marker.set_visible(false);
    set_value(marker, kObject162Kind, kKindAlienController);
    set_value(marker, kObject162PortalSnapStep, e.snap_or_speed);
    if (!e.keeps_scale) set_value(marker, kObject162RiderScale, e.scale_or_health);
    set_value(marker, kObject162PortalNpcKind, e.kind);
}

void place_descent_enemy(Frames& frames, const TimelineEntry& e) {
    Sprite& npc = spawn_at(frames, create_NPC, e.x, e.y, kLayerCollisions);
    set_value(npc, kNpcType, e.kind);
    set_value(npc, kNpcMaxSpeed, e.snap_or_speed);
    if (e.one_way) {
        set_value(npc, kNpcDirection, -1);
        set_value(npc, kNpcVariable, 1);
    }
    set_value(npc, kNpcMaxHealth, e.scale_or_health);
}

// A wave is pending while a marker has not released its enemy or any
// enemy lives, whoever brought it.
bool wave_pending(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    if (first_instance_where(frames, kObject162List,
                             [](const Sprite& o) { return is_object162_kind(o, kKindAlienController); })) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (first_instance_where(frames, kNpcList, [](const Sprite& npc) {
            return value(npc, kNpcHealth) > 0 && value(npc, kNpcNotEnemy) == 0;
        })) {
        set_global(frames, kGlobalCounter, 1);
    }
    return global(frames, kGlobalCounter) != 0;
}

void run_descent_clock(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kDescentSpawnState2) == 1 && !wave_pending(frames)) w.set(kDescentSpawnState2, 0);
    if (w.number(kDescentSpawnState2) == 0 && w.number(kDescentSpawnState) < kLastSecond) {
        w.add(kDescentSpawnState, frame_delta);
    }
}

void run_descent_timeline(Frames& frames, std::span<const TimelineEntry> entries) {
    const Store w = working(frames);
    for (const TimelineEntry& e : entries) {
        const double t = w.number(kDescentSpawnState);
        if (t < e.from || t >= e.to) continue;
        w.add(kDescentSpawnState, e.step);
        if (e.waits) w.set(kDescentSpawnState2, 1);
        if (e.spawn == Spawn::kMarker) {
            place_descent_marker(frames, e);
        } else {
            place_descent_enemy(frames, e);
        }
    }
}

}  // namespace descent_spawns_cpp

void run_descent_spawns(Frames& frames) {
    using namespace descent_spawns_cpp;
    const Store w = working(frames);
    if (!w.has(kDescentSpawnState)) {
        w.insert(kDescentSpawnState, 0);
        w.insert(kDescentSpawnState2, 0);
    }
    if (w.has(kDescentSpawnState)) run_descent_clock(frames);
    for (const RoomTimeline& timeline : kTimelines) {
        if (room_id(frames) == timeline.room) run_descent_timeline(frames, timeline.entries);
    }
}
