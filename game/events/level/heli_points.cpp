// The helicopter of the wasteland fights, put together off screen: its
// links, arms, body and markers, and the keys of the action points that the
// fight keeps on them. In the desert its pilot and gun stay out.
#include <span>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/vocabulary.h"

namespace heli_points_cpp {

constexpr StoreKey kPointKeys[] = {
    kPointX,     kPoint2X,    kPoint3X,    kArmPoint1X, kArmPoint2X, kArmPoint3X, kArmPoint4X,
    kPointY,     kPoint2Y,    kPoint3Y,    kArmPoint1Y, kArmPoint2Y, kArmPoint3Y, kArmPoint4Y,
};

constexpr double kOffX = -100;
constexpr double kOffY = 256;
constexpr int kGrey = 127;

// One part: its number B, its side C, the point it hangs on, its place
// along a chain, its frame (0: its animation plays) and whether it is drawn
// grey.
struct Part {
    double number;
    double side;
    const char* point;
    double along;
    int frame;
    bool grey;
    const char* animation = "Helicopter";
};

// The far side, in every area.
constexpr Part kFarSide[] = {
    {4, 0, "point3", 0, 2, true},     {5, 0, "point3", 0.33, 2, true}, {6, 0, "point3", 0.66, 2, true},
    {8, 0, "armpoint2", 0, 5, true},  {10, 0, "point3", 0, 3, true},
};

// The near side, with the pilot.
constexpr Part kNearSide[] = {
    {1, 1, "point", 0, 2, false},     {2, 1, "point", 0.33, 2, false}, {3, 1, "point", 0.66, 2, false},
    {7, 1, "armpoint1", 0, 4, false}, {9, 1, "point", 0, 3, false},    {11, 1, "point2", 0, 0, false, "Rotor"},
};

Sprite& make_part(Frames& frames, double number, double x, double y, const char* animation, int frame) {
    Sprite& part = spawn_at(frames, create_object_69, x, y, kLayerBack);
    part.set_animation(animation);
    if (frame > 0) part.force_frame(frame);
    set_value(part, kPartKind, number);
    return part;
}

void make_parts(Frames& frames, std::span<const Part> parts) {
    for (const Part& p : parts) {
        Sprite& part = make_part(frames, p.number, kOffX, kOffY, p.animation, p.frame);
        set_value(part, kPartRole, p.side);
        set_value(part, kPartAlong, p.along);
        set_string(part, kPartStrPoint, p.point);
        if (p.grey) part.blend_color.set(kGrey, kGrey, kGrey, part.blend_color.a);
    }
}

Sprite& make_marker(Frames& frames, double x, double y, double type, int frame) {
    Sprite& marker = spawn_at(frames, create_Effects, x, y, kLayerBack);
    marker.force_frame(frame);
    set_value(marker, kEffectsType, type);
    return marker;
}

// The pilot's seat and the hit body that takes the player's blows.
void make_pilot_and_hit_body(Frames& frames) {
    Sprite& chrome = spawn_at(frames, create_N_Chrome, kOffX, kOffY, kLayerBack);
    Sprite& pilot = spawn_at(frames, create_Demo, kOffX, 0, kLayerCollisions);
    set_value(pilot, kDemoId, 2);
    set_string(pilot, kDemoStrAnimation, "Heli Sit");
    set_value(pilot, kDemoNextAnim, 0);
    set_value(pilot, kDemoUid, chrome.get_fixed_value());

    Sprite& body = spawn_at(frames, create_NPC, kOffX, 0, kLayerFront);
    set_value(body, kNpcType, kHeliHitBody);
    set_value(body, kNpcEnabled, 0);
    set_value(body, kNpcDeathStyle, 2);
    set_value(body, kNpcVulnerable, -1);
    set_value(body, kNpcSeeMe, 0);
    set_value(body, kNpcDrop, 0);
    set_string(body, kNpcStrWeaknesses, "0,0,0,0,0,0,0");
    set_string(body, kNpcStrWeakMulti, "0,0,0,0,-0.5,0,0");
    body.force_frame(2);
    body.set_width(450);
    body.set_height(325);
    set_value(body, kNpcWidth, body.get_scaled_width());
    set_value(body, kNpcHeight, body.get_scaled_height());

    make_marker(frames, kOffX, kOffY, kHeliSeatEffect2, 73);
    make_marker(frames, kOffX, kOffY, kHeliSeatEffect, 72);
}

}  // namespace heli_points_cpp

void build_helicopter(Frames& frames) {
    using namespace heli_points_cpp;
    Store w = working(frames);
    for (StoreKey key : kPointKeys) w.insert(key, 0);
    set_global(frames, kGlobalCounter, 4);
    set_global(frames, kGlobalScratch3, 0);
    make_parts(frames, kFarSide);
    make_marker(frames, kOffX, kOffY, kHeliBobEffect, 71);
    make_part(frames, 0, 2114, 192, "Helicopter", 1);
    set_value(spawn_at(frames, create_Demo, kOffX, 0, kLayerCollisions), kDemoId, 3);
    if (string(level_controller(frames), kLevelControllerStrArea) != "desert") {
        make_pilot_and_hit_body(frames);
        make_parts(frames, kNearSide);
    }
}
