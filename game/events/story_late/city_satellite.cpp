// The city's sky once the bastion is reached, in the looks 15 to 17: a
// satellite drifts across room "27+" and fades, and a battle far away
// shows on the far layer in gunfire, flashes and thunder, each paced by its
// own working counter.
#include <cmath>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object131.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object236.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"

namespace city_satellite_cpp {

// The satellite: an effect of its own type on the far layer at a fixed
// height, made 660 pixels right of the sky and drifting left 8 pixels a
// second until 340, where it fades.
constexpr double kSatelliteType = -15151;
constexpr double kSatelliteY = 248;
constexpr double kSatelliteStart = 660;
constexpr double kSatelliteEnd = 340;
constexpr double kSatelliteDrift = 8;
constexpr double kSatelliteFaded = 100;
// The look whose sky shows the battle higher up and makes no satellite on
// entry.
constexpr double kHighSkyLook = 17;

// The gunfire counters rise by 40 a second, the flashes' by 60.
constexpr double kGunfireRate = 40;
constexpr double kFlashRate = 60;
constexpr double kFlashDue = 50;

bool high_sky(Frames& frames) { return value(level_controller(frames), kLevelControllerLook) == kHighSkyLook; }
ObjectList& sky(Frames& frames) { return frames.list(kSkySpriteList); }

void spawn_satellite(Frames& frames) {
    const double x = std::trunc(progress(frames).number(kHimCity)) + sky(frames).first_instance()->get_x();
    Sprite& satellite = spawn_at(frames, create_Effects, x, kSatelliteY, kLayerFar);
    set_value(satellite, kEffectsType, kSatelliteType);
    satellite.set_animation("Satellite");
}

void move_city_satellite(Frames& frames) {
    if (room_entry(frames) && !high_sky(frames)) spawn_satellite(frames);
    const double offset = progress(frames).number(kHimCity);
    ObjectList& anchors = sky(frames);
    int k = 0;
    select_each_where(frames, kEffectsList, value_equals(kEffectsType, kSatelliteType), [&](Sprite& satellite) {
        // An empty sky has no instance to stand in front of: its default
        // instance gives the x.
        FrameObject& anchor = *nth_instance_round(anchors, k++);
        satellite.set_x(offset + anchor.get_x());
        if (!anchors.empty()) satellite.move_front(anchor);
        if (offset <= kSatelliteEnd) set_value(satellite, kEffectsSubOpacity, kSatelliteFaded);
    });
}

std::string spark_parameters(int frame, int opacity) {
    return "Animation,Default2,AnimFrame," + std::to_string(frame) + ",Opacity,0,#Opacity," + std::to_string(opacity) +
           ",#SubOpacity,2000";
}

void spawn_city_gunfire(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const int opacity = 100 + random(81);
    const int frame = 114 + random(2);
    const double y = view.get_y() + 450 + random(270);
    const double x = view.get_x() + random(double_to_int(view_width(frames)));
    call_spawn_effects(frames, kFarLayerName, x, y, spark_parameters(frame, opacity));
}

void spawn_city_gunfire2(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const float half = static_cast<float>(view_width(frames) * 0.5);
    const int opacity = 100 + random(81);
    const int frame = 114 + random(2);
    const double y = high_sky(frames) ? view.get_y() + 40 + random(220) : view.get_y() + 300 + random(420);
    const double x = view.get_x() + half + random(double_to_int(half));
    call_spawn_effects(frames, kFarLayerName, x, y, spark_parameters(frame, opacity));
}

void spawn_city_flash(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const int opacity = 40 - random(30);
    const double below = high_sky(frames) ? view_height(frames) - 660 : view_height(frames) - 200;
    const double y = view.get_y() + below + random(300);
    const double x = view.get_x() + random(double_to_int(view_width(frames)));
    call_spawn_effects(frames, kFarLayerName, x, y,
                       "Animation,Default2,AnimFrame,59,Opacity,0,#Opacity," + std::to_string(opacity) +
                           ",#SubOpacity,500,Width*,3,Height*,3");
}

void spawn_city_thunder(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const int opacity = 25 - random(16);
    call_spawn_effects(frames, kFarLayerName, view.get_x(), view.get_y(),
                       "AnimFrame,23,#Type,16,Width,1280,Height,720,Opacity," + std::to_string(opacity) + ",#Death,1.5");
}

void run_city_battle_sky(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBattleGunfire) >= 0) {
        w.set(kBattleGunfire, -3 - random(5));
        spawn_city_gunfire(frames);
    }
    if (w.number(kBattleGunfire2) >= 0) {
        w.set(kBattleGunfire2, -4 - random(5));
        spawn_city_gunfire2(frames);
    }
    if (w.number(kBattleFlash) >= kFlashDue) {
        w.set(kBattleFlash, 25 - random(50));
        spawn_city_flash(frames);
    }
    if (w.number(kBattleThunder) >= kFlashDue) {
        w.set(kBattleThunder, 10 - random(210));
        spawn_city_thunder(frames);
    }
}

}  // namespace city_satellite_cpp

void run_city_satellite_finale(Frames& frames) {
    using namespace city_satellite_cpp;
    Store p = progress(frames);
    if (p.has(kHimCity) && p.number(kHimCity) > kSatelliteEnd) {
        p.subtract(kHimCity, kSatelliteDrift * frame_delta);
        move_city_satellite(frames);
    }
    if (!p.has(kHimCity) && room_tests::room_is(frames, "27+")) {
        p.insert(kHimCity, kSatelliteStart);
        spawn_satellite(frames);
    }
    Store w = working(frames);
    if (!w.has(kBattleGunfire)) {
        for (const StoreKey k : {kBattleGunfire, kBattleGunfire2, kBattleFlash, kBattleThunder}) w.insert(k, 0);
    }
    if (w.has(kBattleGunfire)) {
        w.add(kBattleGunfire, kGunfireRate * frame_delta);
        w.add(kBattleGunfire2, kGunfireRate * frame_delta);
        w.add(kBattleFlash, kFlashRate * frame_delta);
        w.add(kBattleThunder, kFlashRate * frame_delta);
        each_instance<FrameObject>(frames, kObject131List, [](FrameObject& strip) { strip.move_to_front(); });
        run_city_battle_sky(frames);
    }
}
