// Wheels: large wheels that carry cabins on their rim. A wheel of mode 0
// is kicked into turning by the roadblock signal naming its id or, for as
// long as a tesla coil feeds it, by its "tesla_" channel key; it slows
// down, may stop at an angle limit and springs back to 0 with a stop sound,
// unless it locks at the limit: then it locks the valves of its id, and can
// record the lock and pay a reward once. A wheel of mode 1 turns for ever.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace wheels_cpp {

constexpr double kSetUp = 3;

// Tokens of string 0.
constexpr int kTokenId = 1;
constexpr int kTokenSpeedFactor = 2;
constexpr int kTokenSpringBack = 3;
constexpr int kTokenKick = 4;
constexpr int kTokenLimit = 5;
constexpr int kTokenLocks = 6;
constexpr int kTokenRecords = 7;
constexpr int kTokenFrame = 8;
constexpr int kTokenMode = 9;
constexpr int kTokenCabins = 10;

constexpr double kModeKicked = 0;
constexpr double kModeConstant = 1;

// The speed falls by this many speed factors a second.
constexpr double kSlowing = 4;

// Cabins ride on the rim; the level-wide objects keep them there.
constexpr double kCabinType = 14;
constexpr int kOffView = -200;
constexpr int kCabinFrame = 1;
constexpr int kDarkWheelFrame = 38;  // its cabins show kDarkCabinFrame
constexpr int kDarkCabinFrame = 2;
constexpr const char* kCabinParts = "+";

constexpr const char* kSignalWord = "roadblock";
constexpr const char* kTeslaPrefix = "tesla_";
constexpr const char* kRecordSuffix = "+wheel";
constexpr double kRewardQuads = 10;

double kick_speed(const FrameObject& wheel) {
    return token_int(wheel, kTokenKick) * value(wheel, kObject162WheelSpeedFactor);
}

void play_stop_sound(Frames& frames, double x) { call_play_sound_all_object162(frames, 20, 0.7, x, -3); }

void spawn_cabin(Frames& frames, const Sprite& wheel, int part) {
    Sprite& cabin = spawn_at(frames, create_Effects, kOffView, kOffView, kLayerSprites);
    set_value(cabin, kEffectsMoveSpeed, value(wheel, kObject162Id));
    set_value(cabin, kEffectsMoveDir,
              string_to_int(get_token(get_token_default(string(wheel, 0), kTokenCabins), part, kCabinParts)));
    set_value(cabin, kEffectsType, kCabinType);
    cabin.set_animation("Elevators");
    cabin.force_frame(token_int(wheel, kTokenFrame) == kDarkWheelFrame ? kDarkCabinFrame : kCabinFrame);
    cabin.move_behind(player_sprite(frames));
}

void set_up(Frames& frames, Sprite& wheel) {
    set_value(wheel, kObject162Setup, kSetUp);
    set_value(wheel, kObject162WheelSpeedFactor, token_int(wheel, kTokenSpeedFactor));
    set_value(wheel, kObject162WheelSpringBack, token_int(wheel, kTokenSpringBack));
    set_value(wheel, kObject162WheelRecords, token_int(wheel, kTokenRecords));
    set_value(wheel, kObject162WheelMode, token_int(wheel, kTokenMode));
    set_global(frames, kGlobalCounter, 0);
    if (token_int(wheel, kTokenFrame) != 0) {
        wheel.force_frame(token_int(wheel, kTokenFrame));
    }
    const int parts = count_tokens(get_token_default(string(wheel, 0), kTokenCabins), kCabinParts);
    for (int i = 0; i < parts; ++i) {
        add_global(frames, kGlobalCounter, 1);
        spawn_cabin(frames, wheel, double_to_int(global(frames, kGlobalCounter)));
    }
}

// A signal naming an unlocked wheel kicks it and is used up; one that
// kicks nothing stays for its other readers.
void read_signal(Frames& frames) {
    Sprite& player = player_sprite(frames);
    const std::string& signal = string(player, kRobinStrInteract);
    if (signal.empty()) {
        return;
    }
    const int id = string_to_int(get_token_default(signal, 1));
    const auto named = [id](const FrameObject& w) {
        return value(w, kObject162WheelLocked) == 0 && token_int(w, kTokenId) == id;
    };
    narrow(frames, kObject162List, named, [&] {
        if (get_token_default(signal, 2) != kSignalWord) {
            return;
        }
        each_selected(mechanics_list(frames), [](FrameObject& w) { set_value(w, kObject162WheelSpeed, kick_speed(w)); });
        set_string(player, kRobinStrInteract, "");
    });
}

void tesla_feed(Frames& frames, Sprite& wheel) {
    Value& id_text = global_value(frames, kGlobalValueScratch24);
    id_text.set_string(get_token_default(string(wheel, 0), kTokenId));
    if (working(frames).table().has_key(kTeslaPrefix + id_text.text())) {
        set_value(wheel, kObject162WheelSpeed, kick_speed(wheel));
    }
}

// A turning wheel turns on, slows down and is held within its limit; a
// wheel held there that locks at it is locked.
void turn(Frames& frames) {
    const double dt = frame_delta;
    const auto turning = [](const FrameObject& w) { return value(w, kObject162WheelSpeed) != 0; };
    narrow(frames, kObject162List, turning, [&] {
        ObjectList& wheels = mechanics_list(frames);
        each_selected(wheels, [&](FrameObject& w) {
            add_value(w, kObject162WheelAngle, value(w, kObject162WheelSpeed) * dt);
            set_value(w, kObject162WheelTurning, 1);
        });
        each_selected(wheels, [&](FrameObject& w) {
            const double s = kSlowing * value(w, kObject162WheelSpeedFactor) * dt;
            double speed = value(w, kObject162WheelSpeed);
            if (speed > s) {
                speed -= s;
            } else if (speed < -s) {
                speed += s;
            }
            if (in_range(speed, -s, s)) {
                speed = 0;
            }
            set_value(w, kObject162WheelSpeed, speed);
        });
        each_selected(wheels, [](FrameObject& w) {
            const double limit = token_int(w, kTokenLimit);
            if (limit == 0) {
                return;
            }
            const double angle = value(w, kObject162WheelAngle);
            if (angle > limit || angle < -limit) {
                set_value(w, kObject162WheelAngle, angle > limit ? limit : -limit);
                if (token_int(w, kTokenLocks) == 1) {
                    set_value(w, kObject162WheelLocked, 1);
                }
            }
        });
    });
}

void spring_back(Sprite& wheel) {
    const double angle = value(wheel, kObject162WheelAngle);
    if (angle == 0 || value(wheel, kObject162WheelLocked) != 0 || value(wheel, kObject162WheelSpeed) != 0) {
        return;
    }
    const double r = value(wheel, kObject162WheelSpringBack) * frame_delta;
    double next = angle;
    if (angle > r) {
        next -= r;
    } else if (angle < -r) {
        next += r;
    }
    if (in_range(next, -r, r)) {
        next = 0;
    }
    set_value(wheel, kObject162WheelAngle, next);
}

void stop_sound(Frames& frames) {
    const auto stopped = [](const FrameObject& w) {
        return value(w, kObject162WheelTurning) == 1 && value(w, kObject162WheelSpeed) == 0 &&
               value(w, kObject162WheelAngle) == 0;
    };
    narrow(frames, kObject162List, stopped, [&] {
        ObjectList& wheels = mechanics_list(frames);
        play_stop_sound(frames, wheels.first_selected()->x);
        each_selected(wheels, [](FrameObject& w) { set_value(w, kObject162WheelTurning, 0); });
    });
}

void update_kicked_wheels(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162WheelMode, kModeKicked), [&] {
        ObjectList& wheels = mechanics_list(frames);
        turn(frames);
        each_selected(wheels, [](Sprite& w) { w.set_angle(static_cast<float>(value(w, kObject162WheelAngle))); });
        each_selected(wheels, [](Sprite& w) { spring_back(w); });
        stop_sound(frames);
    });
}

void update_constant_wheels(Frames& frames) {
    narrow_each(frames, kObject162List, value_equals(kObject162WheelMode, kModeConstant), [](Sprite& w) {
        add_value(w, kObject162WheelAngle, value(w, kObject162WheelSpeedFactor) * frame_delta);
        w.set_angle(static_cast<float>(round_half_up(value(w, kObject162WheelAngle))));
    });
}

void lock_valves(Frames& frames, const FrameObject& wheel) {
    set_global(frames, kGlobalCounter, token_int(wheel, kTokenId));
    call_mechanics_routine_a_all_object162(frames);
}

// The first run of the lock actions: a recording wheel whose lock is not
// recorded yet records it, with its sound and reward.
void first_lock(Frames& frames, Sprite& wheel) {
    lock_valves(frames, wheel);
    set_value(wheel, kObject162WheelLockDone, 1);
    if (value(wheel, kObject162WheelRecords) != 1) {
        return;
    }
    const std::string record = get_token_default(string(wheel, 0), kTokenId) + kRecordSuffix;
    Hashtable& story = progress(frames).table();
    if (story.has_key(record)) {
        return;
    }
    story.insert_double(record, sign_of(value(wheel, kObject162WheelAngle)));
    play_stop_sound(frames, wheel.x);
    call_update_stack_slots_all_object162(frames, box_centre_x(wheel),
                                          (wheel.get_box_edge(1) + wheel.get_box_edge(3)) / 2.0, kRewardQuads);
}

}  // namespace wheels_cpp

void update_elevator_wheels(Frames& frames) {
    using namespace wheels_cpp;
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kSetupDone), [&](Sprite& w) { set_up(frames, w); });
    read_signal(frames);
    each_selected(mechanics_list(frames), [&](Sprite& w) { tesla_feed(frames, w); });
    update_kicked_wheels(frames);
    update_constant_wheels(frames);
    const auto locked = value_equals(kObject162WheelLocked, 1);
    if (room_entry(frames)) {
        narrow_each(frames, kObject162List, locked, [&](Sprite& w) { lock_valves(frames, w); });
    }
    narrow_each(
        frames, kObject162List,
        [](const FrameObject& w) { return value(w, kObject162WheelLocked) == 1 && value(w, kObject162WheelLockDone) == 0; },
        [&](Sprite& w) { first_lock(frames, w); });
}
