// The player's world group: the state timer and the keys of the special
// moves, the landing step, the scripted states ("move1" 20, 38, 41, 51 and
// 52), the seeker hit, the elevator car after a room change, and what the
// player uses with an up press: doors, walk-in doors and save statues.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"
#include "runtime/array.h"
#include "runtime/text.h"

namespace player_world_cpp {

constexpr double kOnGround = 0;
constexpr double kSpecialPressLimit = 10;
constexpr double kKickbackTicks = 8;

// The hide-and-seek seeker's stun and the charged shot's hit box.
constexpr double kSeekerBehave = 4;
constexpr double kSeekerNoHide = 300;

// The scripted walk ("move1" 20). Its speed is a tuning value chosen for feel.
constexpr double kWalkStarted = 5;
constexpr double kWalkSpeed = 300;

// The seeker's grab ("move1" 41); its timer counts in ticks.
constexpr double kGrabHoldUntil = 70;
constexpr int kGrabFrame = 4;
constexpr double kGrabTimerFrom = 2;
constexpr double kGrabRemarkAfter = 40;
constexpr double kDefaultRemark = 2127;
constexpr double kBanunaGrabbed = 6;

// Off balance ("move1" 51) from "move2" 10 until "move2" reaches "move3".
constexpr double kStaggerStart = 10;

// The elevator ride ("move1" 38, "move3" the direction). The player stands
// 192 pixels below the car's position; a car stops 64 pixels above an
// elevator stop (value 14 0). The ride's speed is a
// tuning value chosen for feel: the called car's 1100 pixels per second.
constexpr double kRideSpeed = 1100;
constexpr double kCarAbovePlayer = 192;
constexpr double kStopBelowCar = 64;
// An arrival marks map cell 1000 of the room and checks it as the last
// cell, so that the camera does not take it for a change.
constexpr double kArrivalCell = 1000;
constexpr double kArrivalChecked = 1001;
struct ArrivalSound {
    double sample;
    double ratio;
    double volume_db;
};
constexpr ArrivalSound kArrivalSounds[] = {{13, 1, 0}, {34, 1.8, -4}};
// The save statue's sequence in "move4" (X): the statue screen opens once
// while it lies in [15, 25), the player is released from 35 on. How fast it
// counts and the sound's settings are tuning values chosen for feel.
constexpr double kStatueSound = 48;
constexpr double kStatueCountStart = 1;
constexpr double kStatueCountPerSecond = 60;
constexpr double kStatueMenuFrom = 15;
constexpr double kStatueMenuUntil = 25;
constexpr double kStatueMenuStep = 10;
constexpr double kStatueScreen = 15;
constexpr double kStatueRelease = 35;
// The statue's flash: white over the whole view, faded within a sixth of a
// second, so that it is gone before the statue screen opens at 15.
constexpr double kStatueFlashOpacity = 100;
constexpr double kStatueFlashFade = 600;

// A door's transition: the screen that covers the room change.
constexpr double kTransitionScreen = 99;
constexpr double kIris = 0;
constexpr int kMapFlagToken = 5;

// The prompt tests of the things used with an up press.
constexpr double kPadlockReach = 48;
constexpr double kSpriteEyeHeight = 48;


void end_state(Sprite& player) {
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove3}) set_value(player, k, 0);
}

void reset_and_freeze(Frames& frames) {
    take_control(frames);
}

void reset_and_release(Frames& frames) {
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kReleasePlayer);
}

// "move2" counts the ticks of the state in "move1".
void update_state_timer(Sprite& player) {
    set_value(player, kMotherMove2,
              value(player, kMotherMove1) > 0 ? value(player, kMotherMove2) + sixtieths() : 0);
}

void update_special_keys(Frames& frames, const Sprite& player) {
    const Store store = working(frames);
    const double attack = value(input_helper(frames), kInputHelperAttackHeld);
    if (value(player, kMotherMove1) > 0 && attack > 0 && attack < kSpecialPressLimit) {
        store.insert(kKillSpecial, 0);
    }
    if (store.has(kKickbacking)) {
        store.subtract(kKickbacking, sixtieths());
        if (store.number(kKickbacking) <= 0) store.remove(kKickbacking);
    }
    if (value(player_sprite(frames), kRobinKickBack) >= 1) {
        store.insert(kKickbacking, kKickbackTicks);
    }
}

// The first charged shot that hits the seeker shocks it out of hiding.
void update_seeker_hit(Frames& frames) {
    const Store store = working(frames);
    if (store.has(kShockedAsh)) return;
    const bool hit = first_instance_where(frames, kNpcList, [&](FrameObject& npc) {
        return value(npc, kNpcType) == kStealthSeeker && first_instance_where(frames, kRandomsList, [&](FrameObject& box) {
            return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue6) == kChargedShot &&
                   box.overlaps(npc);
        });
    });
    if (!hit) return;
    store.set(kBehave, kSeekerBehave);
    store.set(kNoHide, kSeekerNoHide);
    store.insert(kShockedAsh, 1);
}

// The scripted states, each run while "move1" holds its number.
struct StateStep {
    double state;
    void (*step)(Frames&);
};
constexpr StateStep kStateSteps[] = {
    {kStateWalk, move_player_to_place},
    {kStateGrab, update_player_grabs},
    {kStateStagger, update_player_stagger},
    {kStateCarry, update_player_carrying},
};

// The elevator car the player rides: the first car taken.
Sprite* ridden_car(Frames& frames) {
    return first_instance_where<Sprite>(frames, kObject162List, [](const Sprite& car) {
        return value(car, kObject162Kind) == kKindElevatorCar && value(car, kObject162CarOccupied) == 1;
    });
}

// The nearest stop in the ride's direction, in the car's shaft, as the y
// the car stops at.
bool next_stop(Frames& frames, const Sprite& car, double direction, double& stop_y) {
    bool found = false;
    each_instance(frames, kEffectsList, [&](FrameObject& stop) {
        if (value(stop, kEffectsType) != kElevatorStopEffect || value(stop, kEffectsVariable2) != 0) return;
        if (stop.get_box_edge(2) <= car.get_box_edge(0) || stop.get_box_edge(0) >= car.get_box_edge(2)) return;
        const double y = stop.exact_y - kStopBelowCar;
        if ((y - car.exact_y) * direction <= 0) return;
        if (!found || std::abs(y - car.exact_y) < std::abs(stop_y - car.exact_y)) stop_y = y;
        found = true;
    });
    return found;
}

void end_ride(Frames& frames, Sprite& car) {
    for (int k : {kObject162CarOccupied, kObject162CarValue8, kObject162CarBoxes}) set_value(car, k, 0);
    const Store store = working(frames);
    store.insert(kUsedElevator, 0);
    store.remove(kElevatorUse);
    store.remove(kElevatorUseX);
    announce_elevator_arrival(frames, car);
    Sprite& player = player_controller(frames);
    end_state(player);
    call_routine(frames, kReleasePlayer);
}

void ride_elevator(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite* car = ridden_car(frames);
    const double direction = value(player, kMotherMove3);
    if (car == nullptr || direction == 0) return;
    double y = car->exact_y + direction * kRideSpeed * frame_delta;
    double stop_y = 0;
    const bool arrives = next_stop(frames, *car, direction, stop_y) && (y - stop_y) * direction >= 0;
    if (arrives) y = stop_y;
    car->set_y(y);
    const double player_x = car->exact_x + working(frames).number(kElevatorUseX);
    const double player_y = y + kCarAbovePlayer;
    set_value(player, kMotherX, player_x);
    set_value(player, kMotherY, player_y);
    player.set_position(player_x, player_y);
    if (arrives) end_ride(frames, *car);
}

// After a room change during a ride, the car comes back around the player.
void rebuild_car(Frames& frames) {
    const Store store = working(frames);
    if (!store.has(kElevatorUse) || !room_entry(frames) || ridden_car(frames) != nullptr) return;
    const Sprite& player = player_controller(frames);
    Sprite* car = create_object_162(0, 0);
    frames.add_instance(car, kLayerSprites);
    car->set_position(value(player, kMotherX) - store.number(kElevatorUseX), value(player, kMotherY) - kCarAbovePlayer);
    set_value(*car, kObject162Kind, kKindElevatorCar);
    set_value(*car, kObject162CarOccupied, 1);
    set_value(*car, kObject162CarBoxes, 1);
    set_string(*car, kObject162StrData, store.text(kElevatorUse));
}

// The count runs from the statue's use to the release, whatever the statue
// screen did meanwhile: closing the menu removes "statuetype" at 25, and a
// count that waited for that key would never reach 35.
bool statue_counting(const Sprite& player) {
    return value(player, kMotherMove1) == 0 && value(player, kMotherStop) == 1 && value(player, kMotherMove4) > 0;
}

void update_statue_count(Frames& frames, Sprite& player) {
    if (!statue_counting(player)) return;
    double count = value(player, kMotherMove4) + kStatueCountPerSecond * frame_delta;
    if (count >= kStatueMenuFrom && count < kStatueMenuUntil) {
        count += kStatueMenuStep;
        working(frames).insert(kNewPause, kStatueScreen);
    }
    if (count >= kStatueRelease) {
        count = 0;
        call_routine(frames, kReleasePlayer);
    }
    set_value(player, kMotherMove4, count);
}

void show_statue_flash(Frames& frames) { spawn_view_flash(frames, kStatueFlashOpacity, kStatueFlashFade); }

// Things used with an up press while standing free in front of them: the
// player's feet at the thing's bottom edge and its x within reach of the
// thing's centre. The up press is a tuning choice made for feel.
struct Prompt {
    int list;
    bool (*selects)(const FrameObject&);
    double (*reach)(const Sprite&);
    void (*use)(Frames&, FrameObject&);
};

constexpr Prompt kPrompts[] = {
    {kDoorList, [](const FrameObject& d) { return value(d, kDoorLocked) == 0; },
     [](const Sprite& d) { return static_cast<double>(d.get_scaled_width() / 2.5f); }, use_door},
    {kObject162List,
     [](const FrameObject& s) { return value(s, kObject162Kind) == kKindStatue && value(s, kObject162Locked) != -1; },
     [](const Sprite& s) { return static_cast<double>(s.get_image_width()); }, use_save_statue},
    {kObject162List, [](const FrameObject& d) { return value(d, kObject162Kind) == kKindWalkInDoor; },
     [](const Sprite& d) { return static_cast<double>(d.get_scaled_width() / 2); }, enter_walk_in_door},
    {kMarkerList,
     [](const FrameObject& t) { return in_range(value(t, kMarkerKind), kTalkKindFirst, kTalkKindLast); },
     [](const Sprite& t) {
         return string_to_int(get_token(string(t, kMarkerStrCommand), kTalkReachToken, token_delimiter)) +
                static_cast<double>(t.get_scaled_width() / 1.5f);
     },
     [](Frames& f, FrameObject&) { start_talk(f); }},
};

bool in_front_of(const Sprite& player, const Sprite& thing, double reach) {
    return player.exact_y == thing.get_box_edge(3) && std::abs(player.exact_x - box_centre_x(thing)) <= reach;
}

void use_at_prompt(Frames& frames, const Sprite& player) {
    const bool free = value(player, kMotherStop) == 0 && value(player, kMotherMove1) == 0 &&
                      value(player, kMotherAir) == kOnGround;
    if (!free || !reverse_pressed_this_tick(value(input_helper(frames), kInputHelperVerticalRamp))) return;
    for (const Prompt& prompt : kPrompts) {
        Sprite* thing = first_instance_where<Sprite>(frames, prompt.list, [&](const Sprite& t) {
            return prompt.selects(t) && in_front_of(player, t, prompt.reach(t));
        });
        if (thing != nullptr) {
            prompt.use(frames, *thing);
            return;
        }
    }
    // A padlock within reach of the sprite's eyes while a key is held.
    if (value(reference_object(frames), kReferenceKeys) <= 0) return;
    const Sprite& sprite = player_sprite(frames);
    const bool padlock = first_instance_where(frames, kObject162List, [&](const FrameObject& lock) {
        return value(lock, kObject162Kind) == kKindLockMarker &&
               std::hypot(sprite.exact_x - lock.exact_x, sprite.exact_y - kSpriteEyeHeight - lock.exact_y) <=
                   kPadlockReach;
    });
    if (padlock) open_padlocks(frames);
}

bool moon_gravity_here(Frames& frames) {
    return progress(frames).has(kCarryRoyal) || first_instance_where(frames, kMarkerList, [](const FrameObject& m) {
        return value(m, kMarkerKind) == kMarkerKindMoon;
    });
}

}  // namespace player_world_cpp

void update_player_world(Frames& frames) {
    using namespace player_world_cpp;
    Sprite& player = player_controller(frames);
    update_state_timer(player);
    update_player_landing(frames);
    update_special_keys(frames, player);
    update_seeker_hit(frames);
    for (const StateStep& s : kStateSteps) {
        if (value(player, kMotherMove1) == s.state) {
            s.step(frames);
            break;
        }
    }
    update_player_elevators(frames);
    update_statue_count(frames, player);
    use_at_prompt(frames, player);
    collect_keys(frames);
    if (moon_gravity_here(frames)) update_moon_gravity(frames);
    if (progress(frames).has(kRouletteTime)) update_roulette_timers(frames);
}

void update_player_landing(Frames& frames) { set_global(frames, kGlobalScratch11, 0); }

void move_player_to_place(Frames& frames) {
    using namespace player_world_cpp;
    Sprite& player = player_controller(frames);
    if (value(player, kMotherMove2) < kWalkStarted) {
        const double state = value(player, kMotherMove1);
        const double target = value(player, kMotherMove3);
        reset_and_freeze(frames);
        set_value(player, kMotherMove1, state);
        set_value(player, kMotherMove3, target);
        set_value(player, kMotherCutscene, 1);
        set_value(player, kMotherMove2, kWalkStarted);
    }
    Sprite& sprite = player_sprite(frames);
    const bool grounded = value(player, kMotherAir) == kOnGround;
    sprite.set_animation(grounded ? "Running" : "Falling");
    const double x = value(player, kMotherX);
    const double target = value(player, kMotherMove3);
    if (x != target) {
        const double direction = target > x ? 1 : -1;
        const double step = kWalkSpeed * frame_delta;
        const double next = std::abs(target - x) <= step ? target : x + direction * step;
        set_value(player, kMotherDirection, direction);
        set_value(player, kMotherX, next);
        player.set_x(next);
    }
    if (value(player, kMotherX) == target && grounded) {
        end_state(player);
        restart_animation(sprite, "Idle");
        working(frames).insert(kMovedToPlace, 0);
    }
}

void update_player_stagger(Frames& frames) {
    using namespace player_world_cpp;
    Sprite& player = player_controller(frames);
    Sprite& sprite = player_sprite(frames);
    if (value(player, kMotherMove2) < kStaggerStart) {
        set_value(player, kMotherMove2, kStaggerStart);
        set_value(player, kMotherSpeed, 0);
        set_value(player, kMotherSpeed2, 0);
        restart_animation(sprite, "Balance");
    }
    if (value(player, kMotherMove2) >= value(player, kMotherMove3)) {
        restart_animation(sprite, "Idle");
        reset_and_release(frames);
        end_state(player);
    }
}

void update_player_grabs(Frames& frames) {
    using namespace player_world_cpp;
    Sprite& player = player_controller(frames);
    const double timer = value(player, kMotherMove3);
    if (timer < kGrabHoldUntil) {
        each_instance<Sprite>(frames, type_list("N_Ash"), [](Sprite& ash) { ash.force_frame(kGrabFrame); });
    }
    each_instance(frames, kNpcList, [&](FrameObject& npc) {
        set_value(npc, kNpcY, player.exact_y);
        npc.set_y(player.exact_y);
    });
    if (timer >= kGrabTimerFrom) {
        const double next = timer + sixtieths();
        if (timer <= kGrabRemarkAfter && next > kGrabRemarkAfter) {
            const Store store = working(frames);
            Sprite* remark = create_object_88(0, 0);
            frames.add_instance(remark, kLayerText);
            set_value(*remark, kTextLineId, store.has(kAshSays) ? store.number(kAshSays) : kDefaultRemark);
        }
        set_value(player, kMotherMove3, next);
    }
    working(frames).set(kBanuna, kBanunaGrabbed);
}

void announce_elevator_arrival(Frames& frames, const Sprite& car) {
    using namespace player_world_cpp;
    Sprite& level = level_controller(frames);
    value_cell(level, kLevelControllerMapCell).set_number(kArrivalCell);
    set_value(level, kLevelControllerLastCell, kArrivalChecked);
    mark_level_map_cell(frames);
    const double centre = box_centre_x(car);
    for (const ArrivalSound& sound : kArrivalSounds) {
        call_play_sound_all_object162(frames, sound.sample, sound.ratio, centre, sound.volume_db);
    }
    AudioManager::pause_channel(kLoopChannel);
}

void update_player_elevators(Frames& frames) {
    using namespace player_world_cpp;
    if (value(player_controller(frames), kMotherMove1) == kStateElevator) ride_elevator(frames);
    rebuild_car(frames);
}

void request_exit_transition(Frames& frames) {
    using namespace player_world_cpp;
    const Store store = working(frames);
    store.insert(kNewPause, kTransitionScreen);
    store.insert(kTransitionType, kIris);
    store.remove(kSkipScene);
}

void use_door(Frames& frames, FrameObject& door) {
    using namespace player_world_cpp;
    const std::string& transition = string(door, kDoorStrTransition);
    set_string(level_controller(frames), kLevelControllerStrTransition, transition);
    request_exit_transition(frames);
    if (get_token(transition, kMapFlagToken, token_delimiter) == "0") {
        call_routine(frames, kLoadMapStatus);
    }
}

void enter_walk_in_door(Frames& frames, FrameObject& door) {
    using namespace player_world_cpp;
    Sprite& player = player_controller(frames);
    Sprite& level = level_controller(frames);
    set_value(player, kMotherMove1, kStateWalk);
    // The player walks into the door's middle, a tuning choice made for feel.
    set_value(player, kMotherMove3, box_centre_x(door));
    set_string(level, kLevelControllerStrDoorDestination, string(door, kObject162StrData));
    const std::string left = string(level, kLevelControllerStrArea) + "," + string(level, kLevelControllerStrRoom);
    const Store saved = progress(frames);
    saved.insert_text(kRoomLeft, left);
    saved.set_text(kRoomLeft, left);
    spawn_door_overlay(frames);
    set_value(level, kLevelControllerLoadRequest, 0);
}

void use_save_statue(Frames& frames, FrameObject& statue) {
    using namespace player_world_cpp;
    call_routine(frames, kFreezePlayer);
    call_play_sound(frames, kStatueSound, 1, 0, 0);
    show_statue_flash(frames);
    const Store store = working(frames);
    store.insert(kStatueType, value(statue, kObject162StatueType));
    store.set(kStatueType, value(statue, kObject162StatueType));
    set_value(player_controller(frames), kMotherMove4, kStatueCountStart);
}

void collect_keys(Frames& frames) {
    const Sprite& player = player_controller(frames);
    const Sprite& level = level_controller(frames);
    each_instance(frames, kMarkerList, [&](FrameObject& marker) {
        if (value(marker, kMarkerKind) != kMarkerKindKey || (marker.flags & FrameObject::kDestroyed) != 0 ||
            !marker.overlaps(player)) {
            return;
        }
        const std::string key = "keypickup_" + string(level, kLevelControllerStrArea) + "_" + string(level, kLevelControllerStrRoom) +
                                "_" + number_to_string(marker.exact_x) + "_" + number_to_string(marker.exact_y);
        frames.progress().insert_double(key, 1);
        Sprite& reference = reference_object(frames);
        add_value(reference, kReferenceKeys, 1);
        marker.destroy();
    });
}
