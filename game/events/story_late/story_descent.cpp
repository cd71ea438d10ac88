// The story root of area "descent", the last area: its rockets bob as the
// final area's enemies come near, each room publishes its number, its way
// of travel and the key of its fight record, the arena rooms and the final
// room get their steps, and some rooms show the "Omega" in the distance.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_descent_cpp {

using namespace room_tests;

// Every reach and travel is this much more than the rocket's own value.
constexpr float kReachBase = 64;
constexpr double kTravelBase = 32;
// How fast a rocket eases toward its target height, per second.
constexpr double kEaseRate = 15;

// The rooms whose first digit names an arena room, and the rooms travelled
// to the left.
constexpr int kFirstArenaRoom = 2;
constexpr int kLastArenaRoom = 6;
constexpr int kNoArenaRoom = 4;
constexpr int kLeftwardRooms[] = {3, 6};

// The "Omega" in the distance, made anew on every entry of its rooms.
struct OmegaPlace {
    const char* room;
    double x;
    double y;
    double angle;
};
constexpr OmegaPlace kOmegaPlaces[] = {
    {"1+", -294, 590, 0},
    {"4+", -294, 590, 0},
    {"7+", 1574, 1180, 180},
    {"8+", -294, 200, 0},
};

bool rests_on_pad(const Sprite& o) {
    return is_object162_kind(o, kKindRocket) && value(o, kObject162RocketCounter) < kRocketFlies;
}
bool stirs_rockets(const Sprite& npc) {
    return in_range(value(npc, kNpcType), kFinaleEnemyFirst, kFinaleEnemySecond);
}

void ease_toward(Sprite& rocket, double target) {
    rocket.set_y(rocket.exact_y + (target - rocket.exact_y) * kEaseRate * frame_delta);
}

// With the stirring enemies selected, each holding its horizontal distance
// to the rocket.
void displace_reactive_prop(Frames& frames, Sprite& rocket) {
    const Sprite* nearest = nullptr;
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) {
        if (nearest == nullptr || value(npc, kNpcVariable) < value(*nearest, kNpcVariable)) nearest = &npc;
    });
    const float reach = static_cast<float>(value(rocket, kObject162RocketReach)) + kReachBase;
    // A reach of 0 would leave the closeness undefined and the rocket's
    // height with it for good: the rocket rests at home instead.
    float closeness = 1.0f;
    if (reach != 0.0f) {
        const auto distance = static_cast<float>(
            point_distance(nearest->get_x(), nearest->get_y(), rocket.get_x(), rocket.get_y()));
        closeness = distance / reach;
    }
    set_value(rocket, kObject162RocketCloseness, closeness);
    const double home = value(rocket, kObject162RocketHomeY);
    set_value(rocket, kObject162RocketSide, home >= nearest->get_y() ? 1 : -1);
    if (value(rocket, kObject162RocketCloseness) > 1) set_value(rocket, kObject162RocketCloseness, 1);
    const double target = home - (1 - value(rocket, kObject162RocketCloseness)) *
                                     (value(rocket, kObject162RocketTravel) + kTravelBase) *
                                     value(rocket, kObject162RocketSide);
    set_value(rocket, kObject162RocketTargetY, target);
    ease_toward(rocket, target);
}

void update_reactive_prop(Frames& frames, Sprite& rocket) {
    if (value(rocket, kObject162RocketHomeY) == 0) set_value(rocket, kObject162RocketHomeY, rocket.exact_y);
    set_global(frames, kGlobalCounter, 0);
    narrow(frames, kNpcList, stirs_rockets, [&] {
        set_global(frames, kGlobalCounter, 1);
        each_selected(frames.list(kNpcList),
                      [&](Sprite& npc) { set_value(npc, kNpcVariable, std::abs(npc.get_x() - rocket.get_x())); });
        displace_reactive_prop(frames, rocket);
    });
    if (global(frames, kGlobalCounter) == 0) ease_toward(rocket, value(rocket, kObject162RocketHomeY));
}

void publish_room(Frames& frames) {
    const std::string& room = room_id(frames);
    global_value(frames, kGlobalValueScratch24).set_string(current_area(frames) + "_" + room + "_fight");
    set_global(frames, kGlobalCounter, string_to_int(get_left_chars(room, 1)));
    set_global(frames, kGlobalScratch37, 1);
    for (int leftward : kLeftwardRooms) {
        if (global(frames, kGlobalCounter) == leftward) set_global(frames, kGlobalScratch37, -1);
    }
}

bool in_arena(Frames& frames) {
    const double room = global(frames, kGlobalCounter);
    return room >= kFirstArenaRoom && room <= kLastArenaRoom && room != kNoArenaRoom && !game_paused(frames);
}

void place_omega(Frames& frames) {
    if (!room_entry(frames)) return;
    for (const OmegaPlace& place : kOmegaPlaces) {
        if (!room_is(frames, place.room)) continue;
        Sprite& omega = spawn_at(frames, create_object_69, place.x, place.y, kLayerFront);
        if (place.angle != 0) omega.set_angle(static_cast<float>(place.angle));
        omega.set_animation("Omega");
    }
}

// The first entry into the area's first room is a checkpoint, which holds
// the mark that it was reached.
void save_first_arrival(Frames& frames) {
    Store p = progress(frames);
    if (!room_entry(frames) || !room_is(frames, "1+") || p.has(kReachDescent)) return;
    p.insert(kReachDescent, 0);
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
}

}  // namespace story_descent_cpp

void run_story_descent(Frames& frames) {
    using namespace story_descent_cpp;
    narrow_each_counted(frames, kObject162List, rests_on_pad,
                        [&](Sprite& rocket) { update_reactive_prop(frames, rocket); });
    publish_room(frames);
    if (in_arena(frames)) run_descent_arena(frames);
    place_omega(frames);
    save_first_arrival(frames);
    if (room_is(frames, "10+")) run_descent_final_room(frames);
}
