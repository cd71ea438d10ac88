// The tower's crawlers (enemy type 26): an NPC that crawls along a floor,
// wall or ceiling (its angle names the surface), turns back at walls and at
// the surface's end, charges while it is on screen and then discharges a
// shock round itself. Its body (an Object1) draws it and keeps its clocks;
// the NPC carries its position in "x" and "y". Health, hurt and death are
// the shared enemy code's; the body only follows them.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object1.h"
#include "game/events/enemies/enemies.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/mountain_enemies.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace tower_crawlers_cpp {

constexpr const char* kCrawlingWeaknesses = "1,1,1,1,1,1,50,1,1,1,1";
constexpr const char* kShockingWeaknesses = "0,0,1,0,0,0,50,0,0,0,0";
constexpr ValueSetting kCrawlerSetUp[] = {
    {kNpcWidth, 48},     {kNpcHeight, 48}, {kNpcQuads, 5},      {kNpcMaxHealth, 30}, {kNpcHealth, 30},
    {kNpcVulnerable, 1}, {kNpcUsurper, 1}, {kNpcDeathStyle, 1}, {kNpcSeeMe, 1},
};
constexpr int kCrawlerSize = 48;

// The defaults of the level data's clocks and speed, and those that the
// mode switch raises.
constexpr double kDefaultChargeTicks = 150;
constexpr double kDefaultShockTicks = 100;
constexpr double kRaisedShockTicks = 150;
constexpr double kDefaultTopSpeed = 300;
constexpr double kRaisedTopSpeed = 500;

// A crawler reaches its top speed in half a second; after a turn it
// pauses kTurnPause sixtieths; it feels for its surface kSurfaceProbe
// pixels in, one body width ahead.
constexpr double kAcceleration = 2;
constexpr double kTurnPause = 10;
constexpr double kSurfaceProbe = 6;
// The shock effect stands this far out from the surface.
constexpr double kShockLift = 24;

// Contact: the body's centre within kTouchReach of the point kPlayerMiddle
// above the player's feet; the shock: the body within kShockReachX across
// and kShockReachY in height of the player, middle to middle.
constexpr double kPlayerMiddle = 48;
constexpr double kTouchReach = 40;
constexpr double kShockReachX = 70;
constexpr double kShockReachY = 82;
constexpr double kCrawlerDamage = 10;

// The crawlers' bodies sit 2 pixels off a ceiling or a left-hand wall,
// where their NPC stands 2 pixels further out.
constexpr double kSurfaceGap = 2;

bool charging(const Sprite& body) { return value(body, kShockCrawlerChargeTicks) > value(body, kShockCrawlerClock); }
bool shocking(const Sprite& body) { return !charging(body); }

Sprite& first_npc(Frames& frames) { return *static_cast<Sprite*>(frames.list(kNpcList).first_selected()); }

void orient_crawler(Frames& frames, Sprite& npc, Sprite& body) {
    const double angle = npc.get_angle();
    if (angle == 0) set_value(npc, kNpcStompable, 1);
    if (angle == 180) {
        set_value(body, kShockCrawlerOffsetY, -kSurfaceGap);
        add_value(npc, kNpcY, kSurfaceGap);
    }
    if (angle == 90) {
        set_value(body, kShockCrawlerOffsetX, -kSurfaceGap);
        add_value(npc, kNpcX, kSurfaceGap);
    }
    const bool raised = global(frames, kGlobalDifficulty) > 0;
    if (value(body, kShockCrawlerTopSpeed) == 0) set_value(body, kShockCrawlerTopSpeed, raised ? kRaisedTopSpeed : kDefaultTopSpeed);
    if (value(body, kShockCrawlerChargeTicks) == 0) set_value(body, kShockCrawlerChargeTicks, kDefaultChargeTicks);
    if (value(body, kShockCrawlerShockTicks) == 0) {
        set_value(body, kShockCrawlerShockTicks, raised ? kRaisedShockTicks : kDefaultShockTicks);
    }
}

void set_up_crawler(Frames& frames, Sprite& npc) {
    Sprite& body = spawn_at(frames, create_object_1, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(body, kEnemyBodyNpcId, value(npc, kNpcId));
    set_value(body, kShockCrawlerTopSpeed, data_token(npc, 4));
    set_value(body, kShockCrawlerChargeTicks, data_token(npc, 2));
    set_value(body, kShockCrawlerShockTicks, data_token(npc, 3));
    body.set_angle(npc.get_angle());
    body.move_to_back();
    apply_values(npc, kCrawlerSetUp);
    npc.set_width(kCrawlerSize);
    npc.set_height(kCrawlerSize);
    set_string(npc, kNpcStrWeaknesses, kCrawlingWeaknesses);
    orient_crawler(frames, npc, body);
}

// The direction of travel of the NPC: its angle turned by the body's
// heading.
double heading(const Sprite& body, const Sprite& npc) { return value(body, kShockCrawlerHeading) + npc.get_angle(); }
void place_at_values(Sprite& npc) { npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY))); }

void turn_back(Sprite& body) {
    set_value(body, kShockCrawlerHeading, 180 - value(body, kShockCrawlerHeading));
    set_value(body, kShockCrawlerPause, kTurnPause);
}

// Into a solid object: the step is taken back and the crawler turns. Then
// the point one body width ahead, pressed into the surface, must find a
// solid object, or the crawler turns at the surface's end.
void probe_surface(Frames& frames, Sprite& body) {
    ObjectList& npcs = frames.list(kNpcList);
    each_selected(npcs, [&](Sprite& npc) {
        if (!overlaps_obstacle(frames, npc)) return;
        const double step = value(body, kShockCrawlerSpeed) * frame_delta;
        add_value(npc, kNpcX, -step * cos_degrees(heading(body, npc)));
        add_value(npc, kNpcY, -step * sin_degrees(heading(body, npc)));
        place_at_values(npc);
        turn_back(body);
    });
    each_selected(npcs, [&](Sprite& npc) {
        const double ahead = heading(body, npc);
        const double width = value(npc, kNpcWidth);
        npc.set_position(round_half_up(value(npc, kNpcX)) + width * cos_degrees(ahead),
                         round_half_up(value(npc, kNpcY)) + width * sin_degrees(ahead));
    });
    each_selected(npcs, [&](Sprite& npc) {
        const double in = npc.get_angle() + 90.0;
        npc.set_position(npc.exact_x + kSurfaceProbe * cos_degrees(in), npc.exact_y + kSurfaceProbe * sin_degrees(in));
    });
    each_selected(npcs, [&](Sprite& npc) {
        if (!overlaps_obstacle(frames, npc)) turn_back(body);
    });
    each_selected(npcs, place_at_values);
    show_animation(body, "Walk");
}

void move_crawler(Frames& frames, Sprite& body) {
    const double top = value(body, kShockCrawlerTopSpeed);
    if (top > value(body, kShockCrawlerSpeed)) {
        set_value(body, kShockCrawlerSpeed, std::min(value(body, kShockCrawlerSpeed) + kAcceleration * top * frame_delta, top));
    }
    const double speed = value(body, kShockCrawlerSpeed);
    if (speed <= 0) return;
    ObjectList& npcs = frames.list(kNpcList);
    each_selected(npcs, [&](Sprite& npc) { add_value(npc, kNpcX, speed * cos_degrees(heading(body, npc)) * frame_delta); });
    each_selected(npcs, [&](Sprite& npc) { add_value(npc, kNpcY, speed * sin_degrees(heading(body, npc)) * frame_delta); });
    each_selected(npcs, place_at_values);
    probe_surface(frames, body);
}

void arm_npcs(Frames& frames, const char* weaknesses, double armed) {
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        set_string(npc, kNpcStrWeaknesses, weaknesses);
        set_value(npc, kNpcStompable, armed);
        set_value(npc, kNpcUsurper, armed);
    });
}

// The shock starts with one "Pink Electric" effect off the surface and
// ends once it has lasted its time.
void shock(Frames& frames, Sprite& body) {
    if (!body.is_animation("Shock")) {
        restart_animation(body, "Shock");
        const double a = body.get_angle() - 90.0;
        Sprite& spark = spawn_at(frames, create_Effects, body.exact_x + kShockLift * cos_degrees(a),
                                 body.exact_y + kShockLift * sin_degrees(a), kLayerSprites);
        set_value(spark, kEffectsType, kChargeNodeEffect);
        set_value(spark, kCrawlerShockOwner, value(body, kEnemyBodyNpcId));
        set_value(spark, kCrawlerShockTime, value(body, kShockCrawlerShockTicks));
        spark.set_animation("Pink Electric");
    }
    const double cycle = value(body, kShockCrawlerShockTicks) + value(body, kShockCrawlerChargeTicks);
    if (value(body, kShockCrawlerClock) >= cycle) {
        restart_animation(body, "Default");
        add_value(body, kShockCrawlerClock, -cycle);
        arm_npcs(frames, kCrawlingWeaknesses, 1);
    }
}

// The body with its living NPC selected.
void update_crawler_body(Frames& frames, Sprite& body) {
    ObjectList& npcs = frames.list(kNpcList);
    bool may_charge = false;
    each_selected(npcs, [&](Sprite& npc) {
        may_charge = may_charge || (value(npc, kNpcOnScreen) == 1 && value(npc, kNpcStompable) == 1);
    });
    if (may_charge && charging(body)) add_value(body, kShockCrawlerClock, sixtieths());
    if (shocking(body)) add_value(body, kShockCrawlerClock, sixtieths());
    if (value(body, kShockCrawlerPause) > 0 && charging(body)) {
        add_value(body, kShockCrawlerPause, -sixtieths());
        set_value(body, kShockCrawlerSpeed, 0);
        show_animation(body, "Default");
    }
    if (value(body, kShockCrawlerLocked) == 0 && charging(body) && value(body, kShockCrawlerPause) <= 0) {
        narrow_in_place(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcStompable) <= 1; },
                        [&] { move_crawler(frames, body); });
    }
    if (shocking(body)) {
        arm_npcs(frames, kShockingWeaknesses, 0);
        shock(frames, body);
    }
}

// Touching a charging crawler that lies on its surface, or standing by a
// shocking one, puts a hit box on the player; both can on one tick.
void hit_player_by_contact(Frames& frames, const Sprite& npc) {
    const Sprite& player = player_controller(frames);
    const double px = player.exact_x;
    const double py = player.exact_y - kPlayerMiddle;
    bool touched = false;
    bool shocked = false;
    each_selected(frames.list(kShockCrawlerBodyList), [&](Sprite& body) {
        if (charging(body) && value(npc, kNpcStompable) == 1) {
            touched = touched || point_distance(box_centre_x(body), box_centre_y(body), px, py) <= kTouchReach;
        }
        if (shocking(body) && std::abs(body.exact_x - player.exact_x) <= kShockReachX) {
            const double body_middle = body.exact_y - body.get_scaled_height() * 0.5;
            const double player_middle = player.exact_y - player.get_scaled_height() * 0.5;
            shocked = shocked || std::abs(body_middle - player_middle) <= kShockReachY;
        }
    });
    if (touched) hit_player_at(frames, px, py, kCrawlerDamage);
    if (shocked) hit_player_at(frames, px, py, kCrawlerDamage);
}

// The NPC's bodies narrowed by `bodies` (on the body list by the NPC's
// "id"), one index for the loop over the NPCs.
void check_contact(NarrowingByValue& bodies, Frames& frames, const Sprite& npc) {
    bodies.narrow(value(npc, kNpcId), [&] {
        if (value(npc, kNpcStompedWait) <= 0 && value(npc, kNpcOnScreen) == 1 && value(npc, kNpcHurtful) == 1 &&
            value(npc, kNpcHealth) > 0) {
            hit_player_by_contact(frames, npc);
        }
    });
}

// The shock effects of the selected NPCs: the k-th effect with the k-th
// NPC, counting round.
void remove_shock_effects(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kChargeNodeEffect), [&] {
        narrow_each<FrameObject>(frames, kEffectsList,
                                 paired_with(npcs, [](const FrameObject& effect, const FrameObject& npc) {
                                     return value(effect, kCrawlerShockOwner) == value(npc, kNpcId);
                                 }),
                                 [](FrameObject& effect) { effect.destroy(); });
    });
}

// With the body's own NPCs selected, few in a long list: a narrowing that
// keeps them all saves nothing.
void shake_crawler(Frames& frames, Sprite& body) {
    narrow_in_place(frames, kNpcList, in_hurt_window, [&] {
        shake_on_owner(body, first_npc(frames), kBodyShake);
        body.set_position(body.exact_x + value(body, kShockCrawlerOffsetX), body.exact_y + value(body, kShockCrawlerOffsetY));
        tint_with(body, kHurtRed);
    });
    narrow_in_place(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcVulnerable) <= kNpcVulnerableRemoved; }, [&] {
        body.destroy();
        remove_shock_effects(frames);
    });
}

// The body with its NPCs selected, npc the first.
void place_crawler_body(Frames& frames, Sprite& body, const Sprite& npc) {
    body.set_position(round_half_up(value(npc, kNpcX)) + value(body, kShockCrawlerOffsetX),
                      round_half_up(value(npc, kNpcY)) + value(body, kShockCrawlerOffsetY));
    size_on_owner(body, npc);
    tint_with(body, Color::white());
    shake_crawler(frames, body);
}

}  // namespace tower_crawlers_cpp

void update_enemy_type_26(Frames& frames) {
    using namespace tower_crawlers_cpp;
    if (!flag(frames, LevelFlag::kTowerCrawlers)) return;
    mountain_enemies::set_up_new_enemies(frames, [&](Sprite& npc) { set_up_crawler(frames, npc); });
    // Each pass finds each body's NPCs, or each NPC's bodies, by one index
    // for the pass: a room crowded with crawlers costs n log n a pass, not
    // the whole other list for each.
    mountain_enemies::each_with_own_npc(
        frames, kShockCrawlerBodyList, [](const Sprite& npc) { return value(npc, kNpcHealth) > 0; },
        [&](Sprite& body, Sprite&) { update_crawler_body(frames, body); });
    {
        NarrowingByValue bodies(frames, kShockCrawlerBodyList, kEnemyBodyNpcId);
        each_selected(frames.list(kNpcList), [&](Sprite& npc) { check_contact(bodies, frames, npc); });
    }
    mountain_enemies::each_with_own_npc(frames, kShockCrawlerBodyList,
                                        [&](Sprite& body, Sprite& npc) { place_crawler_body(frames, body, npc); });
}
