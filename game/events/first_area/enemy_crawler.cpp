// Enemy type 2, the surface crawler: it clings to a floor, a ceiling or a
// wall and crawls along it, turning where the surface ends or something
// blocks it, and stops, starts or turns at random. The body crawls; its NPC
// only carries health and is put where the body is.
#include <vector>

#include "game/definitions/values/object249.h"
#include "game/events/first_area/enemy_kit.h"

namespace enemy_crawler_cpp {

using namespace enemy_kit;

// Steps the crawlers for one tick: set-up finds the surface a new one touches, then bodies are put
// at their NPCs, roll for a turn or a stop, crawl, and carry the NPCs along. Position thus goes
// round in a circle, from the NPC's x and y values to the body and, after the crawl, back again
// through the body's offset. The roll value has three uses: the random result, a wait when it is
// set to -20, and the blocked mark that makes a crawler turn.
constexpr const char* kCrawlerWeaknesses = "1,1,1,1,1,1,0,1,0,1,1";
constexpr ValueSetting kSetUp[] = {
    {kNpcHealth, 13}, {kNpcMaxHealth, 13}, {kNpcVulnerable, 1}, {kNpcDeathStyle, 1}, {kNpcSeeMe, 1}, {kNpcUsurper, 0},
};
constexpr double kNpcSize = 32;

// The surfaces the probe finds: the way it moved the NPC to find it, and
// what the body takes from it.
struct Surface {
    double probe_dx;
    double probe_dy;
    double surface;
    // -1 when the surface lies towards smaller x or y, 1 when towards larger; crawl_along
    // multiplies by it to reach into the surface.
    double side;
    float angle;
    double offset_x;
    double offset_y;
};
// Probed in this order, each from where the previous probe left the NPC;
// a later match wins.
constexpr Surface kSurfaces[] = {
    {0, -1, kCrawlerOnCeiling, -1, 180, 0, -32},
    {1, 1, kCrawlerOnRightWall, 1, 270, 16, -16},
    {-2, 0, kCrawlerOnLeftWall, -1, 90, -16, -16},
};

constexpr double kRollEvery = 1;
constexpr double kRollCooldown = -20;
constexpr double kRollTurn = 5;
constexpr double kRollStartStop = 10;
constexpr double kCrawlSpeed = 100;
constexpr float kProbeSize = 48;

void setup_enemy_type_2(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_249, npc, 0, kLayerSprites);
    body.move_to_back();
    size_npc(npc, kNpcSize, kNpcSize);
    apply_values(npc, kSetUp);
    set_string(npc, kNpcStrWeaknesses, kCrawlerWeaknesses);
    set_value(body, kCrawlerDirection, value(npc, kNpcDirection));
    const double x = npc.exact_x;
    const double y = npc.exact_y;
    // The moves add up, so the NPC is tested one pixel above, right and left of its place: (0,
    // -1), then (1, 0), then (-1, 0). With no match the body keeps the values it was made with.
    for (const Surface& s : kSurfaces) {
        npc.set_position(npc.exact_x + s.probe_dx, npc.exact_y + s.probe_dy);
        if (!overlaps_obstacle(frames, npc)) continue;
        set_value(body, kCrawlerSurface, s.surface);
        set_value(body, kCrawlerSide, s.side);
        body.set_angle(s.angle);
        set_value(body, kCrawlerOffsetX, s.offset_x);
        set_value(body, kCrawlerOffsetY, s.offset_y);
    }
    npc.set_position(x, y);
}

// A drawn 5 turns the crawler and 10 starts or stops it; both then write -20, which has to be
// counted up to 0 before the roll clock runs on. Other results change nothing and stay until the
// next draw.
void roll(Frames& frames) {
    const double step = sixtieths();
    std::vector<Sprite*> bodies;
    each_instance(frames, kCrawlerBodyList, [&](Sprite& b) { bodies.push_back(&b); });
    for (Sprite* b : bodies) {
        if (value(*b, kCrawlerRoll) < 0) add_value(*b, kCrawlerRoll, step);
    }
    for (Sprite* b : bodies) {
        if (value(*b, kCrawlerRoll) < 0) continue;
        add_value(*b, kCrawlerRollClock, step);
        if (value(*b, kCrawlerRollClock) < kRollEvery) continue;
        // Takes off 1 instead of clearing, so the part over 1 counts towards the next draw.
        add_value(*b, kCrawlerRollClock, -kRollEvery);
        set_value(*b, kCrawlerRoll, random(70));
    }
    for (Sprite* b : bodies) {
        if (value(*b, kCrawlerRoll) == kRollTurn) {
            set_value(*b, kCrawlerDirection, -value(*b, kCrawlerDirection));
            set_value(*b, kCrawlerRoll, kRollCooldown);
        }
        if (value(*b, kCrawlerRoll) == kRollStartStop) {
            set_value(*b, kCrawlerWalking, 1 - value(*b, kCrawlerWalking));
            set_value(*b, kCrawlerRoll, kRollCooldown);
        }
    }
}

// One crawl along the surface: `along` is the axis of the crawl, `into` the
// axis towards the surface (x or y; true for x).
void crawl_along(Frames& frames, Sprite& body, bool along_x) {
    const double side = value(body, kCrawlerSide);
    const double way = value(body, kCrawlerDirection);
    auto move = [&](double d_along, double d_into) {
        if (along_x) {
            body.set_position(body.exact_x + d_along, body.exact_y + d_into);
        } else {
            body.set_position(body.exact_x + d_into, body.exact_y + d_along);
        }
    };
    // On a ceiling or a left wall the tests are made one pixel away from the surface; the last
    // line moves the body back.
    if (side == -1) move(0, 1);
    const double step = kCrawlSpeed * frame_delta * way;
    move(step, 0);
    if (overlaps_obstacle(frames, body)) {
        move(-step, 0);
        set_value(body, kCrawlerRoll, kCrawlerBlocked);
    }
    // Looks one body length ahead and 2 pixels into the surface: with the probe size of 48 and way
    // -1, that is -48 along. Nothing there means the surface ends, and the mark makes the crawler
    // turn. The probing move is taken back either way.
    const double ahead = (along_x ? body.get_scaled_width() : body.get_scaled_height()) * way;
    move(ahead, 2 * side);
    if (!overlaps_obstacle(frames, body)) set_value(body, kCrawlerRoll, kCrawlerBlocked);
    move(-ahead, -2 * side);
    if (side == -1) move(0, -1);
}

void crawl_enemy_type_2(Frames& frames, const std::vector<Sprite*>& crawling) {
    for (Sprite* b : crawling) {
        if (value(*b, kCrawlerSurface) <= kCrawlerOnCeiling) crawl_along(frames, *b, true);
    }
    for (Sprite* b : crawling) {
        if (value(*b, kCrawlerSurface) > kCrawlerOnCeiling) crawl_along(frames, *b, false);
    }
    for (Sprite* b : crawling) {
        // Turning waits until the moves are done, so a crawler both blocked and at an end turns
        // once.
        if (value(*b, kCrawlerRoll) != kCrawlerBlocked) continue;
        set_value(*b, kCrawlerDirection, -value(*b, kCrawlerDirection));
        set_value(*b, kCrawlerRoll, 0);
    }
    for (Sprite* b : crawling) {
        // Replaces the probe size with the drawing size; a negative width mirrors the image for
        // direction -1.
        set_width(*b, b->get_image_width() * 2.0 * value(*b, kCrawlerDirection));
        set_height(*b, b->get_image_height() * 2.0);
    }
}

void place_enemy_type_2_body(Frames&, Sprite& body, Sprite& npc) {
    npc.set_position(body.exact_x - value(body, kCrawlerOffsetX), body.exact_y - value(body, kCrawlerOffsetY));
    // Stored before the shake below, so the next tick starts from the unshaken place and the
    // shakes can't add up.
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
    tint_with(body, Color::white());
    set_width(body, body.get_image_width() * 2.0 * value(body, kCrawlerDirection));
    if (!in_hurt_window(npc)) return;
    const double oy = random(2 * kBodyShake + 1) - kBodyShake;
    const double ox = random(2 * kBodyShake + 1) - kBodyShake;
    body.set_position(value(npc, kNpcX) + value(body, kCrawlerOffsetX) + ox,
                      value(npc, kNpcY) + value(body, kCrawlerOffsetY) + oy);
    tint_with(body, kRed);
    // A hurt crawler stops, and stands until it rolls a 10.
    set_value(body, kCrawlerWalking, 0);
}

void dying(Frames& frames) {
    each_body_with_npc(frames, kCrawlerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (value(npc, kNpcVulnerable) > kEnemyDying) return;
        shake_on_npc(body, npc, value(body, kCrawlerOffsetX), value(body, kCrawlerOffsetY), kBodyShake);
        tint_with(body, Color::white());
        body.set_layer(kLayerFront);
        destroy_if_npc_vulnerable_at_most_minus110(frames, body);
    });
}

}  // namespace enemy_crawler_cpp

void run_enemy_type_2_kind(Frames& frames) {
    using namespace enemy_crawler_cpp;
    set_up_placed(frames, setup_enemy_type_2);
    each_body_with_npc(frames, kCrawlerBodyList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) {
        body.set_position(value(npc, kNpcX) + value(body, kCrawlerOffsetX), value(npc, kNpcY) + value(body, kCrawlerOffsetY));
    });
    roll(frames);
    std::vector<Sprite*> crawling;
    each_instance(frames, kCrawlerBodyList, [&](Sprite& b) {
        if (value(b, kCrawlerWalking) != 1) return;
        // Gives the tests a fixed square box in place of the drawing size, whose width can be
        // negative.
        b.set_width(kProbeSize);
        b.set_height(kProbeSize);
        crawling.push_back(&b);
    });
    crawl_enemy_type_2(frames, crawling);
    each_instance(frames, kCrawlerBodyList, [](Sprite& b) {
        const bool walking = value(b, kCrawlerWalking) == 1;
        const char* wanted = walking ? "Walking" : "Default";
        // Restarting on a change alone lets the current animation play on.
        if (!b.is_animation(wanted)) {
            restart_animation(b, wanted);
        }
    });
    each_body_with_npc(frames, kCrawlerBodyList, kEnemyBodyNpcId,
                       [&](Sprite& body, Sprite& npc) { place_enemy_type_2_body(frames, body, npc); });
    for (float angle : {180.0f, 270.0f}) {
        each_instance(frames, kCrawlerBodyList, [&](Sprite& b) {
            // A turned image also faces the other way, so its width is negated.
            // place_enemy_type_2_body has just set the width afresh, so the mirror doesn't flip
            // back and forth from tick to tick.
            if (b.get_angle() == angle) set_width(b, -b.get_scaled_width());
        });
    }
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { hurt_player_on_contact(frames, npc); });
}

void update_enemy_type_2(Frames& frames) {
    using namespace enemy_crawler_cpp;
    enemy_kit::run_enemy_driver(frames, LevelFlag::kBlockrockCrawlers, run_enemy_type_2_kind, dying);
}
