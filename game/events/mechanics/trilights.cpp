// Trilight gates, trilight lamps and fading pulses. A gate rises while
// Royal is near its sensing point and drops back with a shake when she
// leaves; its lamps show red or green by the same key, which is dropped on
// every tick of a room's entry. A fading pulse repeats a fade of its alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace trilights_cpp {

constexpr double kBoxParkedX = -400;
constexpr double kSenseAhead = 32;
constexpr double kSenseReach = 160;
constexpr double kGateSpeed = 800;  // pixels per second
constexpr int kClosedFrame = 65;
constexpr int kOpenFrame = 66;
constexpr double kLandingShake = 4;
constexpr double kPulseSpeed = 250;  // percent per second
constexpr double kPulseDepth = 0.6;

std::string trilight_key(const FrameObject& o) {
    return "trilight" + number_to_string(value(o, kObject162TrilightNumber));
}

void set_up(Frames& frames, Sprite& gate) {
    set_value(gate, kObject162Setup, kGateSetUp);
    add_global(frames, kGlobalIdCounter, 1);
    set_value(gate, kObject162Id, global(frames, kGlobalIdCounter));
    set_value(gate, kObject162GateX, gate.x);
    set_value(gate, kObject162GateClosedY, gate.y);
    gate.move_to_back();
    Sprite& box = spawn_at(frames, create_object_246, kBoxParkedX, 0, kLayerCollisions);
    set_width(box, gate.get_scaled_width());
    set_height(box, gate.get_scaled_height());
    set_value(box, kSolidBlockOwner, global(frames, kGlobalIdCounter));
}

// How far Royal is from the gate's sensing point, across.
double royal_distance(Frames& frames, const Sprite& gate) {
    const FrameObject* royal = frames.list(kRoyalList).first_instance();
    const double royal_x = royal != nullptr ? royal->x : 0;
    return std::abs(gate.x + value(gate, kObject162GateSenseOffset) + kSenseAhead - royal_x);
}

void play(Frames& frames, const Sprite& gate, double sample, double volume_db) {
    call_play_sound_all_object162(frames, sample, 2, gate.x + kSenseAhead, volume_db);
}

// Closed or falling: it opens when Royal comes near.
void while_shut(Frames& frames, Sprite& gate, Hashtable& keys, const std::string& key) {
    gate.force_frame(kClosedFrame);
    if (royal_distance(frames, gate) <= kSenseReach) {
        keys.insert_double(key, 0);
        play(frames, gate, 69, -2);
    }
    const double closed = value(gate, kObject162GateClosedY);
    if (gate.exact_y < closed) {
        gate.set_y(gate.exact_y + kGateSpeed * frame_delta);
        if (gate.exact_y >= closed) {
            gate.set_y(closed);
            set_value(camera(frames), kScrollShake, kLandingShake);
            play(frames, gate, 23, 0);
        }
    }
}

// Open or rising: it shuts when Royal leaves.
void while_open(Frames& frames, Sprite& gate, Hashtable& keys, const std::string& key) {
    gate.force_frame(kOpenFrame);
    if (royal_distance(frames, gate) > kSenseReach) {
        keys.remove(key);
        play(frames, gate, 68, -2);
    }
    const double open = value(gate, kObject162GateClosedY) - kGateRise;
    if (gate.exact_y > open) {
        gate.set_y(gate.exact_y - kGateSpeed * frame_delta);
        if (gate.exact_y <= open) gate.set_y(open);
    }
}

// The animation and, for a moving lamp, its moving form after it.
void show_colour(Sprite& lamp, const char* still, const char* moving) {
    if (lamp.is_animation(still) || lamp.is_animation(moving)) {
        return;
    }
    lamp.set_animation(still);
    if (value(lamp, kObject162TrilightLampMoves) == 1) lamp.set_animation(moving);
}

}  // namespace trilights_cpp

void update_trilight_gate(Frames& frames, Sprite& gate) {
    using namespace trilights_cpp;
    if (value(gate, kObject162Setup) == kSetupDone) {
        set_up(frames, gate);
    }
    Hashtable& keys = frames.working();
    const std::string key = trilight_key(gate);
    if (room_entry(frames)) {
        keys.remove(key);
    }
    if (!keys.has_key(key)) {
        while_shut(frames, gate, keys, key);
    }
    if (keys.has_key(key)) {
        while_open(frames, gate, keys, key);
    }
    const double id = value(gate, kObject162Id);
    each_instance(frames, kSolidBlockList, [&](Sprite& box) {
        if (value(box, kSolidBlockOwner) == id) box.set_position(gate.x, gate.y);
    });
}

void update_trilight_lamp(Frames& frames, Sprite& lamp) {
    using namespace trilights_cpp;
    if (lamp.is_animation("Trilight Red") && value(lamp, kObject162TrilightLampMoves) == 1) {
        lamp.set_animation("Trilight Red Move");
        lamp.restart_animation();
    }
    if (!frames.working().has_key(trilight_key(lamp))) {
        show_colour(lamp, "Trilight Red", "Trilight Red Move");
    } else {
        show_colour(lamp, "Trilight Green", "Trilight Green Move");
    }
}

void update_fading_pulses(Frames& frames) {
    using namespace trilights_cpp;
    ObjectList& pulses = mechanics_list(frames);
    each_selected(pulses, [](Sprite& p) { add_value(p, kObject162PulsePhase, kPulseSpeed * frame_delta); });
    each_selected(pulses, [](Sprite& p) {
        const float fraction = event_div_single((100 - value(p, kObject162PulsePhase)) * kPulseDepth, 100);
        p.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(fraction * 255.0f), 0, 255));
    });
    each_selected(pulses, [](Sprite& p) {
        if (value(p, kObject162PulsePhase) >= 100) add_value(p, kObject162PulsePhase, -100);
    });
}
