// What the first area's enemy types share: the driver, the pairing, the
// placement of a body, and the effects they raise.
#include "game/events/first_area/enemy_kit.h"

#include <vector>

namespace enemy_kit_cpp {
constexpr double kBindReach = 32;
constexpr const char* kBoundWeaknesses = "0,0,0,0,0,0,-1,0,0,0,0";
constexpr double kBoundDrop = 5;
constexpr double kBluePulseBase = 192;
constexpr double kBluePulseDepth = 32;
constexpr int kBurstFrame = 12;
}  // namespace enemy_kit_cpp

namespace enemy_kit {

using namespace enemy_kit_cpp;

// The health test is made afresh for the second selection, so an NPC killed by kind_root gets its
// dying step in the same tick. That step ignores the flag. A health of exactly 0 counts as dead,
// and every_living may be null.
void run_enemy_driver(Frames& frames, LevelFlag gate, void (*kind_root)(Frames&), void (*dying)(Frames&),
                      void (*every_living)(Frames&)) {
    narrow(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcHealth) > 0; }, [&] {
        if (every_living != nullptr) every_living(frames);
        if (flag(frames, gate)) kind_root(frames);
    });
    narrow(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcHealth) <= 0; }, [&] { dying(frames); });
}

void set_up_placed(Frames& frames, void (*set_up)(Frames&, Sprite&)) {
    narrow_each(frames, kNpcList, value_equals(kNpcSet, kEnemySetUp), [&](Sprite& npc) {
        // Raised before set_up is called, so an NPC no longer matches on later ticks and is set up
        // once.
        set_value(npc, kNpcSet, kEnemySetUp + 1);
        set_up(frames, npc);
    });
}

void put_behind_player(Frames& frames, FrameObject& object) {
    if (FrameObject* player = frames.list(kRobinList).first_instance()) object.move_behind(*player);
}

// Stored and drawn size start out equal, which makes the ratios in size_body 1 until the sprite is
// stretched.
void size_npc(Sprite& npc, double width, double height) {
    set_value(npc, kNpcWidth, width);
    set_value(npc, kNpcHeight, height);
    set_width(npc, width);
    set_height(npc, height);
}

void place_on_npc(Sprite& body, const Sprite& npc, double dx, double dy) {
    body.set_position(round_half_up(value(npc, kNpcX)) + dx, round_half_up(value(npc, kNpcY)) + dy);
}

// Offsets are taken from the NPC's position each time, so the shake does not drift. A reach of 3
// gives whole steps from -3 to 3.
void shake_on_npc(Sprite& body, const Sprite& npc, double dx, double dy, int reach) {
    const double oy = random(2 * reach + 1) - reach;
    const double ox = random(2 * reach + 1) - reach;
    place_on_npc(body, npc, dx + ox, dy + oy);
}

// Passes the NPC's stretch on to the body: an NPC of stored width 48 drawn at 60 gives 1.25, so a
// 32 pixel image becomes 32 * 2 * 1.25 = 80 wide. When mirrored, a direction of -1 makes the width
// negative and flips the picture. Tints must be applied afterwards.
void size_body(Sprite& body, const Sprite& npc, bool mirrored) {
    const double across = event_div(npc.get_scaled_width(), value(npc, kNpcWidth));
    const double down = event_div(npc.get_scaled_height(), value(npc, kNpcHeight));
    set_width(body, body.get_image_width() * 2.0 * across * (mirrored ? value(npc, kNpcDirection) : 1.0));
    set_height(body, body.get_image_height() * 2.0 * down);
    tint_with(body, Color::white());
}

Sprite& spawn_smoke(Frames& frames, double x, double y, double scale, double speed, double direction) {
    Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    // Chosen before the sizes below, which are read from the current image.
    puff.set_animation("Smoke 1");
    set_width(puff, puff.get_image_width() * scale);
    set_height(puff, puff.get_image_height() * scale);
    set_value(puff, kEffectsMoveSpeed, speed);
    set_value(puff, kEffectsMoveDir, direction);
    return puff;
}

double heavy_puff_scale() { return (3500.0 + random(1001)) / 1000.0; }

void spawn_burst(Frames& frames, double x, double y, double fade) {
    Sprite& burst = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    burst.force_frame(kBurstFrame);
    set_value(burst, kEffectsSubOpacity, fade);
}

// kNpcVariable remembers that the NPC was in the air, so an enemy type using this must not keep
// anything else there. The effects come on the first tick with kNpcAir back at 0, and clearing the
// mark stops them from repeating.
void thud_on_landing(Frames& frames, int bodies, PlaySound sound, void (*puff)(Frames&, const Sprite& body)) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        if (value(npc, kNpcAir) != 0) set_value(npc, kNpcVariable, 1);
    });
    narrow(
        frames, kNpcList,
        [](const Sprite& npc) { return value(npc, kNpcAir) == 0 && value(npc, kNpcVariable) == 1; },
        [&] {
            each_body_with_npc(frames, bodies, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
                set_value(npc, kNpcVariable, 0);
                shake_camera(frames, 7);
                sound(frames, 23, 1, body.exact_x, -2);
                for (int i = 0; i < 4; ++i) puff(frames, body);
            });
        });
}

// A rider id of 0 means the marker is free, so the first NPC within reach keeps it. One NPC can
// take several markers.
void bind_to_nearby_markers(Frames& frames, const Sprite&, Sprite& npc) {
    each_instance(frames, kObject162List, [&](Sprite& marker) {
        if (!is_object162_kind(marker, kKindEnemyController) || value(marker, kObject162RiderNpcId) != 0) return;
        if (point_distance(marker.exact_x, marker.exact_y, npc.exact_x, npc.exact_y) > kBindReach) return;
        set_value(npc, kNpcDrop, kBoundDrop);
        set_value(marker, kObject162RiderNpcId, value(npc, kNpcId));
        put_behind_player(frames, marker);
    });
}

// While bound, the NPC gets the bound weaknesses again on each tick and its bodies pulse blue. A
// marker whose state rises above 0 lets go and brings the usual list back.
void run_binding_check(Frames& frames, Sprite& npc, int bodies, bool (*stunned)(const FrameObject&),
                       const char* stunned_list) {
    const double id = value(npc, kNpcId);
    std::vector<Sprite*> markers;
    each_instance(frames, kObject162List, [&](Sprite& m) {
        if (is_object162_kind(m, kKindEnemyController) && value(m, kObject162RiderNpcId) == id) markers.push_back(&m);
    });
    // Most NPCs have no controller: their bodies are not looked for, or each
    // NPC of a crowd would walk every body.
    if (markers.empty()) return;
    std::vector<Sprite*> own;
    each_instance(frames, bodies, [&](Sprite& b) {
        if (value(b, kEnemyBodyNpcId) == id) own.push_back(&b);
    });
    if (markers.empty() || own.empty()) return;
    set_string(npc, kNpcStrWeaknesses, kBoundWeaknesses);
    for (std::size_t k = 0; k < own.size(); ++k) {
        // Bodies share the markers in turn: with three bodies and two markers the third uses the
        // first marker again.
        const double a = value(*markers[k % markers.size()], kObject162RiderPhase);
        // Red and green swing between 160 and 224: phase 0 gives 192, 45 gives 224 and 135 gives
        // 160, one full pulse per 180 degrees of phase.
        const int c = double_to_int(kBluePulseBase + kBluePulseDepth * sin_degrees(2 * a)) & 0xff;
        own[k]->blend_color.set(c, c, 255, own[k]->blend_color.a);
    }
    bool released = false;
    for (Sprite* m : markers) {
        if (value(*m, kObject162RiderState) <= 0) continue;
        set_value(*m, kObject162RiderNpcId, 0);
        released = true;
    }
    if (!released) return;
    // The kind's own list goes in first, and a stunned body then replaces it; the other order
    // would lose the stunned list.
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    for (Sprite* b : own) {
        if (stunned(*b)) set_string(npc, kNpcStrWeaknesses, stunned_list);
    }
}

}  // namespace enemy_kit
