// What the helicopter's body carries: its two riders, the hit body, the
// markers at the pilot's seat and the one that bobs on the body, and the
// missiles of the strafing run until they burst; in the second encounter
// the player is kept out of the space in front of the body.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/randoms.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/wasteland/heli_fight.h"

namespace heli_attachments_cpp {

using namespace heli;

// The riders: the pilot, at the body's action point 5 (43 pixels out from
// it in the second encounter), and the one at point 4.
constexpr int kPilotPoint = 5;
constexpr int kPassengerPoint = 4;
constexpr double kPilotAngleFromBody = 21;
constexpr double kPilotOffsetAngle = 59;
constexpr double kPilotOffset = 43;
// The pilot's poses: talking, and seated with its next pose.
constexpr const char* kTalking = "Heli Sit2";
constexpr const char* kSeated = "Heli Sit";
constexpr double kTalkingFrame = 4;
constexpr double kSeatedNextAnim = 2;
// The seat's markers round the seat (N_Chrome), and its frame in the second
// encounter.
constexpr double kSeatAngle = 21;
constexpr double kSeatMarkerDistance = 6;
constexpr double kSeatMarker2Distance = 18;
constexpr float kSeatMarker2Turn = 8;
constexpr int kSeatMarkerHeldFrame = 78;
// The bobbing marker: 2 pixels up for 7 ticks of every 14.
constexpr double kBobHalf = 7;
constexpr double kBobCycle = 14;
constexpr int kBobLift = 2;

// The missiles burst at the arena's right wall, on the floor, at a platform;
// one that meets the player hurts.
constexpr double kMissileWallX = 4256;
constexpr double kMissileFloorY = 560;
constexpr double kMissileDamage = 15;
constexpr double kBurst = 1;
constexpr double kSmokeRise = -90;
constexpr double kSmokeSpeed = 100;
constexpr int kSmokeSpeedRange = 51;

// The second encounter: the player stays right of the line 300 pixels right
// of the body, above y 400.
constexpr double kLineAhead = 300;
constexpr double kHighY = 336;
constexpr double kFloorY = 400;
constexpr double kLedgeStep = 4;

ObjectList& bodies(Frames& frames) { return frames.list(kPartList); }
const Sprite& body_for(Frames& frames, int k) { return static_cast<const Sprite&>(*paired_instance(bodies(frames), k)); }

// fn(k-th selected instance of the list, k-th body).
template <typename Fn>
void each_on_body(Frames& frames, int list, Fn&& fn) {
    int k = 0;
    each_selected(frames.list(list), [&](Sprite& o) { fn(o, body_for(frames, k++)); });
}

// The k-th instance of a list in list order, counting round it; null while
// it is empty.
Sprite* nth_of_list(Frames& frames, int list, int k) {
    ObjectList& objects = frames.list(list);
    const int count = objects.instance_count();
    return count > 0 ? static_cast<Sprite*>(objects.instance(k % count + 1)) : nullptr;
}

void place_at_point(Sprite& o, const Sprite& body, int point) {
    o.set_position(body.get_image_point_x(point), body.get_image_point_y(point));
}

// fn(k-th selected effect of that type, k-th seat, k-th body's angle).
template <typename Fn>
void each_seat_marker(Frames& frames, double type, Fn&& fn) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, type), [&] {
        int k = 0;
        each_selected(frames.list(kEffectsList), [&](Sprite& marker) {
            const Sprite* seat = nth_of_list(frames, kChromeList, k);
            const double angle = body_for(frames, k).get_angle();
            ++k;
            if (seat != nullptr) fn(marker, *seat, angle);
        });
    });
}

void update_helicopter_riders(Frames& frames) {
    ObjectList& riders = frames.list(kDemoList);
    select_where(frames, kTextList,
                 paired_with(riders, [](const FrameObject& box, const FrameObject& rider) {
                     return value(box, kTextSpeaker) == value(rider, kDemoId);
                 }),
                 [&] { set_global(frames, kGlobalCounter, 1); });
    const bool talking = global(frames, kGlobalCounter) == 1;
    if (talking) {
        each_selected(riders, [](Sprite& rider) {
            if (string(rider, kDemoStrAnimation) == kTalking) return;
            set_string(rider, kDemoStrAnimation, kTalking);
            set_value(rider, kDemoNextAnim, 0);
            set_value(rider, kDemoAnimStart, kTalkingFrame);
            set_value(rider, kDemoAnimEnd, kTalkingFrame);
        });
    }
    if (global(frames, kGlobalCounter) == 0) {
        each_selected(riders, [](Sprite& rider) {
            if (string(rider, kDemoStrAnimation) == kSeated) return;
            set_string(rider, kDemoStrAnimation, kSeated);
            set_value(rider, kDemoNextAnim, kSeatedNextAnim);
            set_value(rider, kDemoAnimStart, 0);
        });
    }
    each_seat_marker(frames, kHeliSeatEffect, [](Sprite& marker, const Sprite& seat, double a) {
        marker.set_position(seat.exact_x + kSeatMarkerDistance * cos_degrees(a + kSeatAngle),
                            seat.exact_y + kSeatMarkerDistance * sin_degrees(a + kSeatAngle));
    });
    each_seat_marker(frames, kHeliSeatEffect2, [](Sprite& marker, const Sprite& seat, double a) {
        const double turned = static_cast<float>(a) + static_cast<float>(kSeatAngle) - 180.0f;
        marker.set_position(seat.exact_x + kSeatMarker2Distance * cos_degrees(turned),
                            seat.exact_y + kSeatMarker2Distance * sin_degrees(turned));
    });
    each_seat_marker(frames, kHeliSeatEffect2, [](Sprite& marker, const Sprite&, double a) {
        marker.set_angle(static_cast<float>(a) + kSeatMarker2Turn);
    });
}

void attach_rider_effect(Frames& frames) {
    each_seat_marker(frames, kHeliSeatEffect, [](Sprite& marker, const Sprite& seat, double) {
        place_at_point(marker, seat, 0);
        marker.force_frame(kSeatMarkerHeldFrame);
    });
}

void bob_attached_effects(Frames& frames) {
    ObjectList& markers = frames.list(kEffectsList);
    each_selected(markers, [](Sprite& m) {
        if (value(m, kEffectsVariable) >= kBobHalf) m.set_y(m.exact_y - kBobLift);
    });
    each_selected(markers, [](Sprite& m) {
        if (value(m, kEffectsVariable) >= kBobCycle) add_value(m, kEffectsVariable, -kBobCycle);
    });
}

void hurt_player_by_missile(Frames& frames, const Sprite& missile) {
    const Sprite& player = player_controller(frames);
    const bool vulnerable = value(player, kMotherInvincible) <= 0;
    // A missile that bursts this tick spares a player in the wrench attack.
    const bool attacking = value(player, kMotherMoveState) == kStateWrenchAttack;
    // The box goes half the drawn sprite's height above the player's feet,
    // not half the controller's.
    if (vulnerable && (!attacking || value(missile, kEffectsVariable) != kBurst)) {
        hit_player_at(frames, player.exact_x, player.exact_y - player_sprite(frames).get_scaled_height() * 0.5,
                      kMissileDamage);
    }
}

void explode_helicopter_missile(Frames& frames, Sprite& missile) {
    set_global(frames, kGlobalCounter, missile.exact_x);
    set_global(frames, kGlobalScratch3, missile.exact_y);
    missile.destroy();
    Sprite& smoke = spawn_at(frames, create_Effects, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                             kLayerSprites);
    smoke.set_animation("Smoke 1");
    set_value(smoke, kEffectsMoveDir, kSmokeRise);
    set_value(smoke, kEffectsMoveSpeed, kSmokeSpeed + random(kSmokeSpeedRange));
}

void update_helicopter_missiles(Frames& frames) {
    ObjectList& missiles = frames.list(kEffectsList);
    each_selected(missiles, [](Sprite& m) {
        if (m.exact_x >= kMissileWallX) set_value(m, kEffectsVariable, kBurst);
    });
    each_selected(missiles, [](Sprite& m) {
        if (m.exact_y >= kMissileFloorY) set_value(m, kEffectsVariable, kBurst);
    });
    each_selected(missiles, [&](Sprite& m) {
        if (overlaps_platform(frames, m)) set_value(m, kEffectsVariable, kBurst);
    });
    const Sprite& player = player_controller(frames);
    each_selected(missiles, [&](Sprite& m) {
        if (m.overlaps(player)) hurt_player_by_missile(frames, m);
    });
    narrow_each_counted(frames, kEffectsList, value_equals(kEffectsVariable, kBurst),
                        [&](Sprite& m) { explode_helicopter_missile(frames, m); });
}

void hold_player_off_body(Frames& frames) {
    if (mode(frames) < kSecondEncounter) return;
    const Sprite& body = first_selected_part(frames);
    Sprite& player = player_controller(frames);
    const double line = body.exact_x + kLineAhead;
    if (player.exact_x < line && player.exact_y <= kHighY) {
        player.set_x(std::ceil(line));
        set_value(player, kMotherX, player.exact_x);
    }
    if (player.exact_x < line && player.exact_y > kHighY && player.exact_y < kFloorY) {
        player.set_y(kFloorY);
        set_value(player, kMotherY, kFloorY);
        if (value(player, kMotherMoveState) == kStateSwing) {
            set_value(player, kMotherMoveState, 0);
            set_value(player, kMotherMultiY, 1);
            set_value(player, kMotherStop, 0);
            set_value(player, kMotherAniLock, 0);
            set_value(player_sprite(frames), kRobinNoLedge, 0);
            add_value(player, kMotherY, kLedgeStep);
            set_value(player, kMotherMove1, 0);
        }
    }
}

}  // namespace heli_attachments_cpp

namespace heli {

void update_helicopter_attachments(Frames& frames) {
    using namespace heli_attachments_cpp;
    const bool first_encounter = mode(frames) < kSecondEncounter;
    select_where(frames, kDemoList, value_equals(kDemoId, kPilotActor), [&] {
        if (!first_encounter) return;
        each_on_body(frames, kDemoList, [](Sprite& rider, const Sprite& body) { place_at_point(rider, body, kPilotPoint); });
        set_global(frames, kGlobalCounter, 0);
        update_helicopter_riders(frames);
    });
    select_where(frames, kDemoList, value_equals(kDemoId, kPilotActor), [&] {
        if (first_encounter) return;
        set_global(frames, kGlobalCounter, first_selected_part(frames).get_angle() + kPilotAngleFromBody);
        const double g = global(frames, kGlobalCounter) - kPilotOffsetAngle;
        each_on_body(frames, kDemoList, [g](Sprite& rider, const Sprite& body) {
            rider.set_position(body.get_image_point_x(kPilotPoint) + kPilotOffset * cos_degrees(g),
                               body.get_image_point_y(kPilotPoint) + kPilotOffset * sin_degrees(g));
        });
        const auto angle = static_cast<float>(global(frames, kGlobalCounter));
        each_instance(frames, kChromeList, [angle](Sprite& seat) { seat.set_angle(angle); });
        attach_rider_effect(frames);
    });
    select_where(frames, kDemoList, value_equals(kDemoId, kPassengerActor), [&] {
        each_on_body(frames, kDemoList,
                     [](Sprite& rider, const Sprite& body) { place_at_point(rider, body, kPassengerPoint); });
    });
    select_where(frames, kNpcList, value_equals(kNpcType, kHeliHitBody), [&] {
        each_on_body(frames, kNpcList, [](Sprite& hit_body, const Sprite& body) {
            hit_body.set_position(body.exact_x, body.exact_y);
            set_value(hit_body, kNpcX, hit_body.exact_x);
            set_value(hit_body, kNpcY, hit_body.exact_y);
        });
    });
    select_where(frames, kEffectsList, value_equals(kEffectsType, kHeliBobEffect), [&] {
        each_on_body(frames, kEffectsList,
                     [](Sprite& marker, const Sprite& body) { place_at_point(marker, body, kPassengerPoint); });
        each_selected(frames.list(kEffectsList), [](Sprite& marker) { add_value(marker, kEffectsVariable, sixtieths()); });
        bob_attached_effects(frames);
    });
    select_where(frames, kEffectsList, value_equals(kEffectsType, kHeliMissileEffect),
                 [&] { update_helicopter_missiles(frames); });
    hold_player_off_body(frames);
}

}  // namespace heli
