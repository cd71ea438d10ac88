// The third area's soft creature (kind 14) and its drawn body (Object146),
// in two variants: the rider on a walker's back, the walker's weak spot,
// and the crawler that creeps along a floor, wall or ceiling and hurts the
// player on contact. Both pulse, and flatten while stomped.
#include <optional>

#include "game/definitions/values/object145.h"
#include "game/definitions/values/object146.h"
#include "game/events/third_area/isi_enemies.h"

namespace isi_crawler_cpp {

using namespace isi_enemies;

constexpr ValueSetting kCreatureSetUp[] = {
    {kNpcWidth, 60},      {kNpcHeight, 50},  {kNpcStompable, kStompableYes}, {kNpcMaxHealth, 60}, {kNpcQuads, 6},
    {kNpcHealth, 60},     {kNpcVulnerable, 1}, {kNpcUsurper, 0},            {kNpcDeathStyle, 1}, {kNpcSeeMe, 1},
    {kNpcEnabled, 0},
};
constexpr ValueSetting kRiderSetUp[] = {{kNpcWeakAngle, 6}, {kNpcDrop, 0}};
constexpr ValueSetting kCrawlerSetUp[] = {
    {kNpcWidth, 40}, {kNpcHeight, 40}, {kNpcStompable, kStompableYes}, {kNpcMaxHealth, 200}, {kNpcHealth, 200},
};
constexpr const char* kCreatureWeakMulti = "0,0,0,3,2,2,0,0,0,0,0";
constexpr const char* kCrawlerWeaknesses = "1,1,1,1,1,1,200,1,0,1,1";
constexpr const char* kCrawlerWeakMulti = "0,0,0,0,2,2,0,0,0,0,0";
constexpr const char* kRiderWeaknesses = "1,1,1,1,1,1,100,1,0,1,1";
// The rider's weak side: the codes while its walker faces right and left.
constexpr double kRiderWeakFacingRight = 6;
constexpr double kRiderWeakFacingLeft = 5;

// The pulse: 230 degrees per second, a quarter of the image either way.
constexpr double kPulseRate = 230;
constexpr double kPulseDepth = 0.25;
constexpr double kPulseHeight = 1.5;
// The contact cooldown after a stomp.
constexpr double kStompCooldown = 50;
// The crawler's random actions: a turn at 50, a start or stop at 100 of a
// draw of 250, each followed by a wait of 50.
constexpr int kActionDraw = 250;
constexpr double kTurnDraw = 50;
constexpr double kToggleDraw = 100;
constexpr double kActionWait = -50;
constexpr double kCrawlSpeed = 10;
// The surface probe: 8 pixels toward the surface, one length ahead.
constexpr double kProbeDepth = 8;
// The rider sits 8 pixels behind image point 0 of its walker's body.
constexpr double kRiderBehind = 8;
// The walker's hurt that a hit on its rider starts, and the walker's
// contact cooldown with it.
constexpr double kWalkerCooldown = 20;
constexpr StateClock kWalkerClock{kPatrolBodyState, kPatrolBodyTimer};
constexpr double kContactDamage = 10;

bool is_crawler(const FrameObject& npc) { return value(npc, kNpcVariable) == kCrawlerVariant; }
bool is_rider(const FrameObject& npc) { return !is_crawler(npc); }
bool stomp_free(const FrameObject& npc) { return in_range(value(npc, kNpcStompable), 0, kStompableYes); }

// The walker body a rider belongs to: the first one its "variable" names,
// looked up in `walkers`, the walker bodies by kPatrolBodyOwner.
Sprite* walker_body_of(FirstInstanceByValue& walkers, const FrameObject& rider) {
    return walkers.find(value(rider, kNpcVariable));
}

void init_enemy_type_14(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcSet, 2);
    Sprite& body = make_body(frames, create_object_146, npc, kSlimeOwner);
    apply_values(npc, kCreatureSetUp);
    set_string(npc, kNpcStrWeakMulti, kCreatureWeakMulti);
    if (is_rider(npc)) apply_values(npc, kRiderSetUp);
    if (!is_crawler(npc)) return;
    body.set_angle(npc.get_angle());
    apply_values(npc, kCrawlerSetUp);
    set_string(npc, kNpcStrWeaknesses, kCrawlerWeaknesses);
    set_string(npc, kNpcStrWeakMulti, kCrawlerWeakMulti);
    // Only a crawler on a floor can be stomped.
    if (npc.get_angle() != 0) set_value(npc, kNpcStompable, 0);
}

void reverse(Sprite& npc) { set_value(npc, kNpcDirection, -value(npc, kNpcDirection)); }

// One crawl step along its surface: it turns back where the surface ends
// ahead of it, and where the step runs into scenery (undone).
void crawl_step(Frames& frames, Sprite& npc) {
    const double a = npc.get_angle();
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
    const double d = value(npc, kNpcDirection);
    npc.set_position(npc.exact_x + npc.get_scaled_width() * cos_degrees(a) * d + kProbeDepth * cos_degrees(a + 90),
                     npc.exact_y + npc.get_scaled_height() * sin_degrees(a) * d + kProbeDepth * sin_degrees(a + 90));
    if (!overlaps_obstacle(frames, npc)) reverse(npc);
    npc.set_position(value(npc, kNpcX), value(npc, kNpcY));
    const double step = kCrawlSpeed * frame_delta * value(npc, kNpcDirection);
    const double dx = cos_degrees(a) * step;
    const double dy = sin_degrees(a) * step;
    npc.set_position(npc.exact_x + dx, npc.exact_y + dy);
    if (overlaps_obstacle(frames, npc)) {
        npc.set_position(npc.exact_x - dx, npc.exact_y - dy);
        reverse(npc);
    }
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
}

void crawl_enemy_type_14(Frames& frames, Sprite& body) {
    if (value(body, kSlimeCrawlClock) >= 0) {
        set_value(body, kSlimeCrawlClock, random(kActionDraw));
    } else {
        add_value(body, kSlimeCrawlClock, sixtieths());
    }
    if (value(body, kSlimeCrawlClock) == kTurnDraw) {
        set_value(body, kSlimeCrawlClock, kActionWait);
        each_owner(frames, reverse);
    }
    if (value(body, kSlimeCrawlClock) == kToggleDraw) {
        set_value(body, kSlimeCrawlClock, kActionWait);
        set_value(body, kSlimeCrawling, 1 - value(body, kSlimeCrawling));
    }
    if (value(body, kSlimeCrawling) == 1) each_owner(frames, [&](Sprite& n) { crawl_step(frames, n); });
    // A stomp stops it.
    each_owner(frames, [&](const Sprite& n) {
        if (!stomp_free(n)) set_value(body, kSlimeCrawling, 0);
    });
}

// The rider's weak side from its walker's facing, its weaknesses, and a hit
// on it relayed to the walker, held at the start of its hurt sequence
// while the rider's own hurt window lasts.
void ride_enemy_type_14(Frames& frames, FirstInstanceByValue& walkers) {
    each_owner(frames, [&](Sprite& rider) {
        Sprite* walker = walker_body_of(walkers, rider);
        if (walker != nullptr && value(*walker, kPatrolBodyFacing) == 1) set_value(rider, kNpcWeakAngle, kRiderWeakFacingRight);
        if (walker != nullptr && value(*walker, kPatrolBodyFacing) == -1) set_value(rider, kNpcWeakAngle, kRiderWeakFacingLeft);
        set_string(rider, kNpcStrWeaknesses, kRiderWeaknesses);
        if (walker == nullptr || !in_hurt_window(rider)) return;
        kWalkerClock.enter(*walker, kPatrolHurt);
        set_value(*walker, kPatrolBodyCooldown, kWalkerCooldown);
    });
}

// With the body's owners selected. Its narrowings of the owners leave the
// NPC selection as they find it, so that a body whose owners all pass costs
// no copy of the NPC list (narrow_in_place).
void shape_enemy_type_14_body(Frames& frames, Sprite& body, FirstInstanceByValue& walkers) {
    narrow_in_place(frames, kNpcList, is_crawler, [&] { crawl_enemy_type_14(frames, body); });
    add_value(body, kSlimeWobble, kPulseRate * frame_delta);
    if (value(body, kSlimeWobble) >= 360) add_value(body, kSlimeWobble, -360);
    const double phase = value(body, kSlimeWobble);
    const double image_width = body.get_image_width();
    narrow_in_place(frames, kNpcList, stomp_free, [&] {
        set_width(body, 2 * image_width + kPulseDepth * image_width * sin_degrees(phase));
        set_height(body, kPulseHeight * image_width + kPulseDepth * image_width * cos_degrees(phase));
    });
    // Flattened as the stomp squashes its owner.
    narrow_in_place(frames, kNpcList, [](const Sprite& n) { return !stomp_free(n); }, [&] {
        const Sprite& npc = first_owner(frames);
        set_width(body, 2 * image_width * event_div(npc.get_scaled_width(), value(npc, kNpcWidth)));
        set_height(body, 2 * body.get_image_height() * event_div(npc.get_scaled_height(), value(npc, kNpcHeight)));
        set_value(body, kSlimeContactCooldown, kStompCooldown);
    });
    if (value(body, kSlimeContactCooldown) > 0) add_value(body, kSlimeContactCooldown, -sixtieths());
    narrow_in_place(frames, kNpcList, is_rider, [&] { ride_enemy_type_14(frames, walkers); });
}

// A rider that is not being stomped sits on its walker's back.
void carry_rider(Sprite& rider, const Sprite& walker) {
    set_value(rider, kNpcX, walker.get_image_point_x(0) - sign_of(walker.get_scaled_width()) * kRiderBehind);
    set_value(rider, kNpcY, walker.get_image_point_y(0));
    rider.set_position(round_half_up(value(rider, kNpcX)), round_half_up(value(rider, kNpcY)));
}

// With the body's owners selected, each rider among them that is not being
// stomped is carried by its walker, and the body is placed on its first
// owner. The k-th selected walker belongs to the k-th owner, counting round
// them: with one owner (the body's NPC, its "id" its own), the walkers that
// its "variable" names, found by one index of the walkers' selection,
// `walkers` on kPatrolBodyList by kPatrolBodyOwner.
void place_enemy_type_14_body(Frames& frames, Sprite& body, NarrowingByValue& walkers) {
    ObjectList& npcs = frames.list(kNpcList);
    const auto carry = [&] {
        const auto carried = [](const Sprite& n) { return is_rider(n) && value(n, kNpcStompable) == kStompableYes; };
        narrow_in_place(frames, kNpcList, carried,
                        [&] { each_selected_pair(npcs, frames.list(kPatrolBodyList), carry_rider); });
    };
    const Sprite& npc = first_owner(frames);
    if (npcs.selected_count() == 1) {
        walkers.narrow(value(npc, kNpcVariable), carry);
    } else {
        walkers.narrow_where(paired_with(npcs, [](const FrameObject& walker, const FrameObject& owner) {
                                 return value(walker, kPatrolBodyOwner) == value(owner, kNpcVariable);
                             }),
                             carry);
    }
    body.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    tint_with(body, Color::white());
    place_red_at_vulnerable_npc(frames, body);
}

// A box of 10 on the player who touches a living crawler on screen, not
// stomped, once its body's contact cooldown has run out. `bodies` looks up
// the crawler's bodies (kSlimeSpriteList by kSlimeOwner), made only when a
// crawler first touches the player.
void hurt_player_by_enemy_type_14(Frames& frames, const Sprite& npc, std::optional<SelectingByValue>& bodies) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherInvincible) > 0 || value(npc, kNpcOnScreen) != 1 || !is_crawler(npc)) return;
    if (value(npc, kNpcStompable) > kStompableYes || value(npc, kNpcHealth) <= 0 || !npc.overlaps(player)) return;
    if (!bodies) bodies.emplace(frames, kSlimeSpriteList, kSlimeOwner);
    bool ready = false;
    bodies->select(value(npc, kNpcId), [&] {
        ready = first_selected_where(frames.list(kSlimeSpriteList),
                                     [](const Sprite& b) { return value(b, kSlimeContactCooldown) <= 0; }) != nullptr;
    });
    if (ready) hit_player(frames, kContactDamage);
}

// The body of a dead owner goes at -110; a dead rider's walker dies with it.
void remove_enemy_type_14_body(Frames& frames, Sprite& body, FirstInstanceByValue& walkers) {
    const auto gone = [](const Sprite& n) {
        return value(n, kNpcHealth) <= 0 && value(n, kNpcVulnerable) <= kNpcVulnerableRemoved;
    };
    narrow_in_place(frames, kNpcList, gone, [&] {
        body.destroy();
        each_owner(frames, [&](const Sprite& n) {
            if (!is_rider(n)) return;
            if (Sprite* walker = walker_body_of(walkers, n)) set_value(*walker, kPatrolBodyRiderDead, 1);
        });
    });
}

}  // namespace isi_crawler_cpp

void update_enemy_type_14(Frames& frames) {
    using namespace isi_crawler_cpp;
    if (!flag(frames, LevelFlag::kIsiCrawlers)) return;
    each_owner(frames, [&](Sprite& npc) {
        if (value(npc, kNpcSet) == 1) init_enemy_type_14(frames, npc);
    });
    // Each rider looks up its walker: the walkers are read once, not once a rider.
    FirstInstanceByValue walkers(frames, kPatrolBodyList, kPatrolBodyOwner);
    each_body_with_owners(frames, kSlimeSpriteList, kSlimeOwner,
                          [&](Sprite& b) { shape_enemy_type_14_body(frames, b, walkers); });
    {
        NarrowingByValue walkers_by_owner(frames, kPatrolBodyList, kPatrolBodyOwner);
        each_body_with_owners(frames, kSlimeSpriteList, kSlimeOwner,
                              [&](Sprite& b) { place_enemy_type_14_body(frames, b, walkers_by_owner); });
    }
    {
        std::optional<SelectingByValue> bodies;
        each_owner(frames, [&](const Sprite& npc) { hurt_player_by_enemy_type_14(frames, npc, bodies); });
    }
    each_body_with_owners(frames, kSlimeSpriteList, kSlimeOwner,
                          [&](Sprite& b) { remove_enemy_type_14_body(frames, b, walkers); });
}
