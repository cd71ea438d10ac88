// Elevator cars and their doors. A standing car is boarded with the first
// tick of an up or down press; the ride itself is the player's. An empty
// car answers a call point of its shaft and travels there on its own,
// humming, to the nearest stop, where it records itself in the elevator
// table so that the room places it there again. The cars mark the door
// boxes of their shaft, and each door follows its box's mark.
#include <algorithm>
#include <cstdlib>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/events/level/shared_routines.h"
#include "game/events/mechanics/children.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"

namespace elevators_cpp {

// Set-up state of a car or door after the common one.
constexpr double kSetUp = 3;

// Tokens of string 0.
constexpr int kTokenElevator = 1;
constexpr int kTokenFrame = 2;

// The car: its boxes (roof at the car, floor 192 pixels lower), the
// player's place in it, the start test's probe and the travel.
constexpr int kCarBoxWidth = 128;
constexpr int kCarBoxHeight = 64;
constexpr double kCarFloorBelow = 192;
constexpr double kBoardLeftMost = 94;   // the car's x lies less than this left of the player
constexpr double kBoardLeftLeast = 18;  // ... and at least this
constexpr double kStartProbe = 8;
constexpr double kCallDistance = 128;
constexpr double kTravelSpeed = 1100;
constexpr double kStopAbove = 64;
constexpr double kHumEvery = 8;  // sixtieths of a second
constexpr double kCameraShake = 10;

// The door reach of a car: box x in [car x - 48, car x + 176), box y in
// [car y, car bottom).
constexpr double kDoorReachLeft = 48;
constexpr double kDoorReachRight = 176;

// Doors: the box, the travel and the beeps.
constexpr int kDoorBoxWidth = 32;
constexpr int kDoorBoxHeight = 128;
constexpr double kDoorTravel = 128;
constexpr double kDoorSpeed = 800;
constexpr double kBeepOpening = 68;
constexpr double kBeepClosing = 69;
constexpr double kBeepRatio = 1.25;

constexpr double kCarsJustSetUp = 2;

struct Sound {
    double sample;
    double ratio;
    double volume_db;
};
constexpr Sound kBoardingSound{72, 0.9, -2};
constexpr Sound kHum{39, 0.65, 2};

int elevator_number(const FrameObject& o) { return token_int(o, kTokenElevator); }

// Steps over the cars or doors of the caller's selection: each starts from
// it and gives it back.
template <typename Keep, typename Fn>
void each_where(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_each(frames, kObject162List, keep, fn);
}

// ---------------------------------------------------------------------------
// Cars.

void set_up_car(Frames& frames, Sprite& car) {
    set_value(car, kObject162Setup, kSetUp);
    working(frames).insert(kUsedElevator, kCarsJustSetUp);
    car.set_collision_mode(2);
    const int frame = token_int(car, kTokenFrame);
    if (frame != 0) {
        car.force_frame(frame);
    }
}

void make_box(Frames& frames, const Sprite& car, double y) {
    Sprite& box = spawn_at(frames, create_object_246, car.x, y, kLayerCollisions);
    box.set_width(kCarBoxWidth);
    box.set_height(kCarBoxHeight);
    set_value(box, kSolidBlockOwner, value(car, kObject162Id));
    set_value(box, kSolidBlockTag, kSolidBlockCarBox);
}

void make_car_boxes(Frames& frames, Sprite& car) {
    set_value(car, kObject162CarBoxes, 1);
    make_box(frames, car, car.y);
    make_box(frames, car, car.y + kCarFloorBelow);
}

bool overlaps_foreign_box(Frames& frames, const Sprite& car) {
    const double id = value(car, kObject162Id);
    return first_instance_where(frames, kSolidBlockList, [&](const FrameObject& block) {
               return car.overlaps(block) && value(block, kSolidBlockOwner) != id;
           }) != nullptr;
}

void board(Frames& frames, Sprite& car, double direction) {
    call_reset_player_state_all_object162(frames);
    call_freeze_player_all_object162(frames);
    Sprite& player = player_controller(frames);
    call_play_sound_all_object162(frames, kBoardingSound.sample, kBoardingSound.ratio, player.x,
                                  kBoardingSound.volume_db);
    set_value(player, kMotherMove1, kStateElevator);
    set_value(player, kMotherMove3, direction);
    set_value(player, kMotherSpeed, 0);
    set_value(car, kObject162CarOccupied, 1);
    const Store store = working(frames);
    store.insert_text(kElevatorUse, string(car, kObject162StrData));
    store.insert(kElevatorUseX, player.x - car.x);
    store.insert(kUsedElevator, 0);
    restart_animation(player_sprite(frames), "Idle");
    set_value(camera(frames), kScrollShake, kCameraShake);
}

// The car is tried 8 pixels further in the direction of travel: a foreign
// box (the car's own boxes do not count) or an obstacle there keeps it from
// starting. The blocked flag goes to global value 0 going up and 3 going
// down, where the flag routine of the mechanics puts it.
void try_start(Frames& frames, Sprite& car, double direction) {
    const int flag = direction < 0 ? kGlobalCounter : kGlobalScratch3;
    car.set_y(car.exact_y + direction * kStartProbe);
    if (direction < 0) {
        if (overlaps_foreign_box(frames, car)) {
            set_global(frames, flag, 1);
        }
    } else {
        select_where(
            frames, kSolidBlockList, [&](const FrameObject& block) { return car.overlaps(block); },
            [&] { flag_foreign_solid_overlap(frames, car); });
    }
    if (global(frames, flag) == 0 && !overlaps_any_instance(frames, kObstacleList, car)) {
        board(frames, car, direction);
    }
    car.set_y(car.exact_y - direction * kStartProbe);
    if (direction < 0) {
        set_global(frames, kGlobalCounter, 0);
    }
}

bool player_free(Frames& frames) {
    const Sprite& player = player_controller(frames);
    return value(player, kMotherStop) == 0 && value(player, kMotherMove1) == 0;
}

void try_boarding(Frames& frames, Sprite& car) {
    if (!player_free(frames)) {
        return;
    }
    const Sprite& player = player_controller(frames);
    if (car.y != player.y - kCarFloorBelow || car.x <= player.x - kBoardLeftMost || car.x > player.x - kBoardLeftLeast) {
        return;
    }
    const double ramp = value(input_helper(frames), kInputHelperVerticalRamp);
    if (reverse_pressed_this_tick(ramp)) {
        set_global(frames, kGlobalCounter, 0);
        try_start(frames, car, -1);
    }
    if (pressed_this_tick(ramp)) {
        set_global(frames, kGlobalScratch3, 0);
        try_start(frames, car, 1);
    }
}

// A call point of the car's shaft that the player touches, at least 128
// pixels above or below the car, sends it there without its boxes.
void look_for_call(Frames& frames, Sprite& car) {
    const double elevator = elevator_number(car);
    const Sprite& player = player_controller(frames);
    const auto touched_call = [&](const FrameObject& e) {
        return value(e, kEffectsType) == kElevatorCallEffect && value(e, kEffectsVariable) == elevator &&
               e.overlaps(player);
    };
    narrow_each(frames, kEffectsList, touched_call, [&](const FrameObject& call) {
        if (std::abs(car.exact_y - call.exact_y) < kCallDistance) {
            return;
        }
        set_value(car, kObject162CarDirection, sign_of(call.exact_y - car.exact_y));
        set_value(car, kObject162CarTargetY, call.exact_y);
        const double id = value(car, kObject162Id);
        each_instance(frames, kSolidBlockList, [&](FrameObject& block) {
            if (value(block, kSolidBlockOwner) == id && value(block, kSolidBlockTag) == kSolidBlockCarBox) {
                block.destroy();
            }
        });
    });
}

// The hum of a travelling car, restarted on its channel; it follows the
// volume and pan of every other sound, but stays unpanned while the pan
// divisor is 0 (as the other sounds do).
void hum(Frames& frames, const Sprite& car) {
    if (working(frames).number(kBaseFxVolume) <= 0) {
        return;
    }
    AudioManager::pause_channel(kLoopChannel);
    AudioManager::play_sample(static_cast<int>(kHum.sample), kLoopChannel, 0);
    AudioManager::set_channel_frequency(kLoopChannel, kHum.ratio);
    AudioManager::set_channel_volume(kLoopChannel, effect_volume_db(frames, kHum.volume_db));
    if (global(frames, kGlobalPanDivisor) != 0) {
        AudioManager::set_channel_pan(kLoopChannel, sound_pan(frames, box_centre_x(car)));
    }
    AudioManager::resume_channel(kLoopChannel);
}

bool is_stop(const FrameObject& e) {
    return value(e, kEffectsType) == kElevatorStopEffect && value(e, kEffectsVariable2) == 0;
}

// The stop nearest to (x of the first stop, the car's target y); the first
// found wins a tie.
const FrameObject* nearest_stop(Frames& frames, const Sprite& car) {
    const FrameObject* first = first_instance_where<FrameObject>(frames, kEffectsList, is_stop);
    if (first == nullptr) {
        return nullptr;
    }
    const double tx = first->exact_x;
    const double ty = value(car, kObject162CarTargetY);
    const FrameObject* nearest = nullptr;
    double best = 0;
    each_instance<FrameObject>(frames, kEffectsList, [&](const FrameObject& stop) {
        if (!is_stop(stop)) {
            return;
        }
        const double d = (stop.exact_x - tx) * (stop.exact_x - tx) + (stop.exact_y - ty) * (stop.exact_y - ty);
        if (nearest == nullptr || d < best) {
            nearest = &stop;
            best = d;
        }
    });
    return nearest;
}

void write_record(Frames& frames, const Sprite& car) {
    const double elevator = elevator_number(car);
    set_global(frames, kGlobalCounter, elevator);
    const Sprite& level = level_controller(frames);
    call_store_array_row_all_object162(frames, elevator, 1, elevator, token_int(car, kTokenFrame), car.x, car.y,
                                       string(level, kLevelControllerStrArea), string(level, kLevelControllerStrRoom),
                                       value(level, kLevelControllerMapX), value(level, kLevelControllerMapY));
}

void arrive(Frames& frames, Sprite& car) {
    set_value(car, kObject162CarDirection, 0);
    set_value(camera(frames), kScrollShake, kCameraShake);
    working(frames).insert(kUsedElevator, 0);
    announce_elevator_arrival(frames, car);
    set_value(car, kObject162CarBoxes, 0);
    write_record(frames, car);
}

void travel(Frames& frames, Sprite& car) {
    add_value(car, kObject162CarHumTimer, sixtieths());
    if (value(car, kObject162CarHumTimer) >= 0) {
        add_value(car, kObject162CarHumTimer, -kHumEvery);
        hum(frames, car);
    }
    const double direction = value(car, kObject162CarDirection);
    car.set_y(car.exact_y + kTravelSpeed * frame_delta * direction);
    set_global(frames, kGlobalCounter, 0);
    const FrameObject* stop = nearest_stop(frames, car);
    if (stop != nullptr && car.overlaps(*stop)) {
        const double stop_y = stop->exact_y - kStopAbove;
        if ((direction == 1 && car.exact_y > stop_y) || (direction == -1 && car.exact_y < stop_y)) {
            car.set_y(stop_y);
            set_global(frames, kGlobalCounter, 1);
        }
    }
    if (global(frames, kGlobalCounter) == 1) {
        arrive(frames, car);
    }
}

// Each car first clears the marks of its whole shaft, then marks open the
// door boxes at its floor while nobody rides it.
void mark_doors(Frames& frames, const Sprite& car) {
    const double elevator = elevator_number(car);
    const int bottom = car.get_box_edge(3);
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockShaft) != elevator || value(box, kSolidBlockTag) != kSolidBlockDoorBox) {
            return;
        }
        set_value(box, kSolidBlockDoorMark, 0);
    });
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockShaft) != elevator || value(box, kSolidBlockTag) != kSolidBlockDoorBox) {
            return;
        }
        const bool at_floor = box.x >= car.x - kDoorReachLeft && box.x < car.x + kDoorReachRight && box.y >= car.y &&
                              box.y < bottom;
        if (at_floor && value(car, kObject162CarOccupied) == 0) {
            set_value(box, kSolidBlockDoorMark, 1);
        }
    });
}

// ---------------------------------------------------------------------------
// Doors.

void set_up_door(Frames& frames, Sprite& door) {
    set_value(door, kObject162Setup, kSetUp);
    set_value(door, kObject162DoorClosedY, door.exact_y);
    door.move_to_back();
    Sprite& box = spawn_at(frames, create_object_246, door.x, value(door, kObject162DoorClosedY), kLayerCollisions);
    box.set_width(kDoorBoxWidth);
    box.set_height(kDoorBoxHeight);
    set_value(box, kSolidBlockOwner, value(door, kObject162Id));
    set_value(box, kSolidBlockTag, kSolidBlockDoorBox);
    set_value(box, kSolidBlockShaft, elevator_number(door));
}

template <typename Fn>
void each_box_of(Frames& frames, const Sprite& door, Fn&& fn) {
    const double id = value(door, kObject162Id);
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockOwner) == id) {
            fn(box);
        }
    });
}

// The box stays at the closed place, and rises with the door while marked open.
void place_boxes(Frames& frames, const Sprite& door) {
    each_box_of(frames, door, [&](FrameObject& box) {
        box.set_position(door.x, value(door, kObject162DoorClosedY));
        if (value(box, kSolidBlockDoorMark) == 1) {
            box.set_position(door.x, door.y);
        }
    });
}

bool any_box_marked(Frames& frames, const Sprite& door, double mark) {
    bool found = false;
    each_box_of(frames, door, [&](const FrameObject& box) { found = found || value(box, kSolidBlockDoorMark) == mark; });
    return found;
}

bool cars_just_set_up(Frames& frames) {
    const Store store = working(frames);
    return store.has(kUsedElevator) && store.number(kUsedElevator) == kCarsJustSetUp;
}

void follow_marks(Frames& frames, Sprite& door) {
    const Store store = working(frames);
    if (value(door, kObject162DoorOpen) != 0 && any_box_marked(frames, door, 0)) {
        set_value(door, kObject162DoorOpen, 0);
        store.insert(kBeepElevator, box_centre_x(door));
    }
    if (value(door, kObject162DoorOpen) == 0 && any_box_marked(frames, door, 1)) {
        set_value(door, kObject162DoorOpen, 1);
        if (!cars_just_set_up(frames)) {
            store.insert(kBeepElevator, -box_centre_x(door));
        }
    }
}

void slide(Frames& frames, Sprite& door) {
    const double closed = value(door, kObject162DoorClosedY);
    const double open = closed - kDoorTravel;
    const double step = kDoorSpeed * frame_delta;
    if (value(door, kObject162DoorOpen) >= 1 && door.exact_y > open) {
        door.set_y(door.exact_y - step <= open || cars_just_set_up(frames) ? open : door.exact_y - step);
    }
    if (value(door, kObject162DoorOpen) == 0 && door.exact_y < closed) {
        door.set_y(std::min(door.exact_y + step, closed));
    }
}

void beep(Frames& frames) {
    const Store store = working(frames);
    if (!store.has(kBeepElevator)) {
        return;
    }
    const double n = store.number(kBeepElevator);
    store.remove(kBeepElevator);
    call_play_sound_all_object162(frames, n >= 0 ? kBeepClosing : kBeepOpening, kBeepRatio, std::abs(n), 0);
}

}  // namespace elevators_cpp

void update_elevators(Frames& frames) {
    using namespace elevators_cpp;
    ObjectList& mechanics = mechanics_list(frames);
    each_where(frames, value_equals(kObject162Setup, kSetupDone), [&](Sprite& car) { set_up_car(frames, car); });
    each_where(
        frames,
        [](const FrameObject& car) {
            return value(car, kObject162CarOccupied) == 0 && value(car, kObject162CarBoxes) == 0;
        },
        [&](Sprite& car) { make_car_boxes(frames, car); });
    each_selected(mechanics, [&](Sprite& car) { try_boarding(frames, car); });
    if (value(player_controller(frames), kMotherMove1) != kStateElevator) {
        each_where(frames, value_equals(kObject162CarDirection, 0), [&](Sprite& car) { look_for_call(frames, car); });
    }
    each_where(
        frames, [](const FrameObject& car) { return value(car, kObject162CarDirection) != 0; },
        [&](Sprite& car) { travel(frames, car); });
    if (global(frames, kGlobalRoomStarted) > 0 && working(frames).has(kUsedElevator)) {
        each_where(frames, value_equals(kObject162CarDoorSwitch, 0), [&](Sprite& car) { mark_doors(frames, car); });
    }
}

void update_elevator_doors(Frames& frames) {
    using namespace elevators_cpp;
    ObjectList& mechanics = mechanics_list(frames);
    each_where(frames, value_equals(kObject162Setup, kSetupDone), [&](Sprite& door) { set_up_door(frames, door); });
    each_selected(mechanics, [&](Sprite& door) { place_boxes(frames, door); });
    each_selected(mechanics, [&](Sprite& door) {
        follow_marks(frames, door);
        slide(frames, door);
    });
    beep(frames);
}
