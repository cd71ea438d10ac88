// The arena fights of the descent's rooms "2+", "3+", "5+" and "6+": once
// the player crosses the room's middle in its way of travel, the player is
// held, the camera slides ahead, barriers and walls close the room and the
// final area's enemies pour in; after enough kills they stop, the barriers
// dissolve, the walls go and the player walks on. The room's record in the
// progress store is its timeline, so a finished arena stays finished.
#include <algorithm>
#include <span>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace descent_arena_cpp {

// The room's middle, which the player crosses to start the fight, and how
// far ahead of it the camera slides meanwhile.
constexpr int kMiddleX = 1280;
constexpr double kCameraLead = 640;

// The record's marks: the intro runs from kEntered up to kFighting, the
// outro from kFightOver up to kFinished.
constexpr double kEntered = 1;
constexpr double kFighting = 160;
constexpr double kFightOver = 200;
constexpr double kFinished = 400;

// Kills needed by default, and by the room's first digit where it differs.
constexpr double kDefaultKills = 4;
struct KillTarget {
    double room;
    double kills;
};
constexpr KillTarget kKillTargets[] = {{3, 3}, {5, 4}, {6, 4}};
// Once the kills are made the counter runs on down to this.
constexpr double kCountdownEnd = -50;
// An enemy counts as killed once its "vulnerable" is this low.
constexpr double kKilledVulnerable = -210;

constexpr double kCameraShake = 15;

struct Point {
    double x;
    double y;
};
struct Wall {
    double x;
    double y;
    float width;
    float height;
};
// Rightward rooms close behind and ahead of the player; leftward rooms only
// behind.
constexpr Point kBarriersRightward[] = {{1952, 660}, {2000, 660}, {1904, 660}, {48, 596}};
constexpr Wall kWallsRightward[] = {{64, 496, 64, 128}, {1792, 624, 256, 64}};
constexpr Point kBarriersLeftward[] = {{100, 294}};
constexpr Wall kWallsLeftward[] = {{64, 256, 64, 64}};
constexpr int kBarrierFrame = 74;
// The barriers scale in at this much per second, and pulse at 360 degrees
// a second by 6 pixels round twice their image size.
constexpr double kBarrierScaleRate = 5;
constexpr double kBarrierPulseRate = 360;
constexpr double kBarrierPulseSize = 6;
constexpr double kBarrierDissolve = -900;

double direction(Frames& frames) { return global(frames, kGlobalScratch37); }

// The room's record, by the key the descent's root publishes.
class ArenaRecord {
public:
    explicit ArenaRecord(Frames& frames)
        : table_(frames.progress()), key_(global_value(frames, kGlobalValueScratch24).get_string()) {}
    bool exists() const { return table_.has_key(key_); }
    double mark() const { return table_.get_number(key_); }
    void set(double k) const { table_.set_double(key_, k); }
    void insert(double k) const { table_.insert_double(key_, k); }
    void advance() const { table_.add_double(key_, sixtieths()); }
    bool within(double low, double high) const { return mark() >= low && mark() < high; }

private:
    Hashtable& table_;
    std::string key_;
};

void remove_fight_keys(Frames& frames) {
    Store w = working(frames);
    w.remove(kDescentKills);
    w.remove(kDescentSpawnState);
    w.remove(kDescentSpawnState2);
}

void hold_player(Frames& frames) {
    take_control(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherCutscene, kInCutscene);
    set_value(player, kMotherAniLock, 0);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_value(camera(frames), kScrollSlideX, kMiddleX + kCameraLead * direction(frames));
}

void release_held_player(Frames& frames) {
    call_routine(frames, kReleasePlayer);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    set_value(player_controller(frames), kMotherCutscene, 0);
}

void mark_arena_entered_right(Frames& frames) {
    if (player_pixel_x(frames) > kMiddleX) ArenaRecord(frames).insert(kEntered);
}

void mark_arena_entered_left(Frames& frames) {
    if (player_pixel_x(frames) < kMiddleX) ArenaRecord(frames).insert(kEntered);
}

void start_descent_arena_lock(Frames& frames) {
    if (direction(frames) == 1) mark_arena_entered_right(frames);
    if (direction(frames) == -1) mark_arena_entered_left(frames);
    const ArenaRecord record(frames);
    if (record.exists() && record.mark() == kEntered) hold_player(frames);
}

void create_arena_barriers(Frames& frames) {
    const bool rightward = direction(frames) == 1;
    const std::span<const Point> barriers = rightward ? std::span<const Point>(kBarriersRightward)
                                                      : std::span<const Point>(kBarriersLeftward);
    const std::span<const Wall> walls =
        rightward ? std::span<const Wall>(kWallsRightward) : std::span<const Wall>(kWallsLeftward);
    for (const Point& at : barriers) {
        Sprite& barrier = spawn_at(frames, create_Effects, at.x, at.y, kLayerFront);
        set_value(barrier, kEffectsType, kArenaBarrierEffect);
        set_value(barrier, kBarrierPulse, random(360));
        barrier.set_animation("Default2");
        barrier.force_frame(kBarrierFrame);
        barrier.set_width(0);
        barrier.move_to_back();
    }
    for (const Wall& at : walls) {
        Sprite& wall = spawn_at(frames, create_object_246, at.x, at.y, kLayerFront);
        set_value(wall, kSolidBlockTag, kSolidBlockArenaWall);
        wall.set_width(at.width);
        wall.set_height(at.height);
    }
}

void set_arena_kill_target(Frames& frames) {
    for (const KillTarget& target : kKillTargets) {
        if (global(frames, kGlobalCounter) == target.room) working(frames).set(kDescentKills, target.kills);
    }
}

void run_arena_intro(Frames& frames) {
    const ArenaRecord record(frames);
    if (record.within(40, 50)) {
        record.set(50);
        call_play_sound(frames, 98, 0.45, 0, -4);
        call_play_sound(frames, 108, 1.45, 0, 0);
        shake_camera(frames, kCameraShake);
        create_arena_barriers(frames);
    }
    if (record.within(110, 120)) {
        set_value(camera(frames), kScrollSlideX, kMiddleX);
        record.set(120);
    }
    if (record.mark() >= 150) {
        call_routine(frames, kReleasePlayer);
        record.set(kFighting);
        set_value(reference_object(frames), kReferenceCameraHeld, 0);
        set_value(player_controller(frames), kMotherCutscene, 0);
        set_flag(frames, LevelFlag::kDescentSpawns, true);
        working(frames).insert(kDescentKills, kDefaultKills);
        set_arena_kill_target(frames);
    }
}

void end_arena_fight(Frames& frames) {
    Store w = working(frames);
    w.subtract(kDescentKills, sixtieths());
    if (w.number(kDescentKills) > kCountdownEnd) return;
    remove_fight_keys(frames);
    set_flag(frames, LevelFlag::kDescentSpawns, false);
    ArenaRecord(frames).set(kFightOver);
}

void dissolve_arena_barriers(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kArenaBarrierEffect) set_value(e, kEffectsResize, kBarrierDissolve);
    });
}

void remove_arena_walls(Frames& frames) {
    each_instance(frames, kSolidBlockList, [](Sprite& wall) {
        if (value(wall, kSolidBlockTag) == kSolidBlockArenaWall) wall.destroy();
    });
}

void run_arena_outro(Frames& frames) {
    const ArenaRecord record(frames);
    if (record.mark() < 210) hold_player(frames);
    if (record.within(250, 260)) {
        record.set(260);
        call_play_sound(frames, 108, 1.45, 0, 0);
        shake_camera(frames, kCameraShake);
        dissolve_arena_barriers(frames);
    }
    if (record.within(310, 320)) {
        record.set(320);
        const Sprite& view = camera(frames);
        set_value(camera(frames), kScrollSlideX, std::max(static_cast<double>(player_pixel_x(frames)), value(view, kScrollLeft)));
    }
    if (record.mark() >= 350) {
        record.set(kFinished);
        release_held_player(frames);
        remove_arena_walls(frames);
    }
}

// With the standing barriers selected.
void grow_arena_barriers(Frames& frames) {
    ObjectList& barriers = frames.list(kEffectsList);
    narrow_each(frames, kEffectsList, [](const Sprite& b) { return value(b, kBarrierScale) < 1; }, [](Sprite& b) {
        add_value(b, kBarrierScale, kBarrierScaleRate * frame_delta);
        set_value(b, kBarrierScale, std::clamp(value(b, kBarrierScale), 0.0, 1.0));
    });
    each_selected(barriers, [](Sprite& b) {
        if (value(b, kBarrierPulse) >= 360) add_value(b, kBarrierPulse, -360);
    });
}

}  // namespace descent_arena_cpp

void run_descent_arena(Frames& frames) {
    using namespace descent_arena_cpp;
    if (room_entry(frames)) remove_fight_keys(frames);
    const ArenaRecord record(frames);
    if (!record.exists()) start_descent_arena_lock(frames);
    if (record.within(kEntered, kFighting)) {
        record.advance();
        run_arena_intro(frames);
    }
    Store w = working(frames);
    each_instance(frames, kNpcList, [&](const Sprite& npc) {
        if (value(npc, kNpcNotEnemy) == 0 && value(npc, kNpcHealth) <= 0 &&
            value(npc, kNpcVulnerable) <= kKilledVulnerable) {
            w.subtract(kDescentKills, 1);
        }
    });
    if (w.has(kDescentKills) && w.number(kDescentKills) <= 0) end_arena_fight(frames);
    if (record.within(kFightOver, kFinished)) {
        record.advance();
        run_arena_outro(frames);
    }
    const auto standing = [](const Sprite& e) {
        return value(e, kEffectsType) == kArenaBarrierEffect && value(e, kEffectsResize) == 0;
    };
    narrow(frames, kEffectsList, standing, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& b) {
            add_value(b, kBarrierPulse, kBarrierPulseRate * frame_delta);
            const double s = sin_degrees(value(b, kBarrierPulse));
            const double c = sin_degrees(value(b, kBarrierPulse) + 90);
            set_width(b, (2.0 * b.get_image_width() + kBarrierPulseSize * s) * value(b, kBarrierScale));
            set_height(b, (2.0 * b.get_image_height() + kBarrierPulseSize * c) * value(b, kBarrierScale));
        });
        grow_arena_barriers(frames);
    });
}
