// Generators: a charge from 0 to 1, raised by a battery the player puts in
// with the wrench or by electric effects touching the generator. Full, the
// generator switches on with a burst of effects, may darken the room and
// powers greenlights; drained, it switches off. A persistent generator
// records its first filling, and its battery sockets show red whenever the
// record exists.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace generators_cpp {

constexpr int kTokenKeyNumber = 2;

// The attachment sprite, which other code shows and hides by its type.
constexpr double kAttachmentType = 52;
// Both offsets are measured from the generator's own position. The x offset is multiplied by the
// sign of the generator's width, so it swaps sides on a mirrored generator.
constexpr int kAttachmentOffsetX = 26;
constexpr int kAttachmentOffsetY = 6;
constexpr int kAttachmentFrame = 54;

// Electric effects within this distance of the action point charge it by
// kContactShare of its step a tick.
constexpr double kContactTypes[] = {kElectricFieldEffect, kElectricBurstEffect};
constexpr double kContactReach = 128;
// The gain is per tick and is not scaled by the frame time. With a step of 5, one effect type in
// reach adds 5 * 0.04 = 0.2 each tick, and both types together add 0.4.
constexpr double kContactShare = 0.04;
constexpr double kDisplayRise = 2;  // a second

constexpr const char* kBatteryWord = "battery";
constexpr double kSwitchOnShake = 6;
constexpr int kSparks = 7;

// The story-progress key: token 2, "+battery+", area, "+", room id.
std::string record_of(Frames& frames, const Sprite& generator) {
    // Within one room only token 2 tells two generators apart, so they share a record if that
    // token is equal. The lookup in set_up and the write in persist both build the key here, which
    // keeps them in agreement.
    const Sprite& controller = level_controller(frames);
    return get_token_default(string(generator, 0), kTokenKeyNumber) + "+battery+" +
           string(controller, kLevelControllerStrArea) + "+" + string(controller, kLevelControllerStrRoom);
}

// The routine gets no generator as an argument. It is handed the number through kGlobalCounter, so
// the global has to be set immediately before the call.
void mark_linked_parts(Frames& frames, const Sprite& generator) {
    set_global(frames, kGlobalCounter, value(generator, kObject162GeneratorNumber));
    call_mechanics_routine_b_all_object162(frames);
}

// Runs once per generator, guarded by the flag it sets first. The attachment carries the
// generator's id in its move-direction field and the generator's number in its variable field, so
// those two fields hold links here, not motion.
void set_up(Frames& frames, Sprite& generator) {
    set_value(generator, kObject162GeneratorSetUp, 1);
    // A mirrored generator has a negative width. With s = 1 the attachment sits at x - 26, with s
    // = -1 at x + 26, and its own width is flipped the same way.
    const double s = sign_of(generator.get_scaled_width());
    Sprite& attachment =
        spawn_at(frames, create_Effects, generator.x - s * kAttachmentOffsetX, generator.y - kAttachmentOffsetY, kLayerBack);
    set_value(attachment, kEffectsType, kAttachmentType);
    set_value(attachment, kEffectsMoveDir, value(generator, kObject162Id));
    set_value(attachment, kEffectsVariable, value(generator, kObject162GeneratorNumber));
    attachment.set_animation("Default2");
    attachment.force_frame(kAttachmentFrame);
    set_width(attachment, s * attachment.get_scaled_width());
    // A record left by an earlier filling marks the linked parts again at once. Only the marking
    // is restored here; the charge is left as it is.
    if (progress(frames).table().has_key(record_of(frames, generator))) {
        mark_linked_parts(frames, generator);
    }
}

// The gravity of a switch-on spark: a draw below 0, down to the negative
// bound.
std::string spark_parameters() {
    // The first draw widens the range of the second: a bound of 400 lets the gravity fall as far
    // as -1000. Nesting the draws makes small values more common than one draw over the whole
    // range would.
    const int bound = random(1200);
    const int gravity = random(-600 - bound);
    const int direction = random(1200) - 600;
    return "Animation,Default2,AnimFrame,4,#Resize,-200,Width*,0.4,Height*,0.4,#MoveDir," + std::to_string(direction) +
           ",#MoveSpeed,-4000,#Gravity," + std::to_string(gravity);
}

// Handles the switching-on state. Moving to kGeneratorOn straight away makes the burst play once,
// because the next tick no longer finds the transitional state.
void switch_on(Frames& frames, Sprite& generator) {
    set_value(generator, kObject162GeneratorRunning, kGeneratorOn);
    working(frames).insert(kGenOn, 0);
    const double x = generator.x;
    const double y = generator.y;
    const double bottom = generator.get_box_edge(3);
    call_spawn_effects_all_object162(frames, kFrontLayerName, x, y,
                                     "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,2400,#SubOpacity,2400,#Opacity,500");
    call_spawn_effects_all_object162(frames, kBackLayerName, x, bottom, "AnimFrame,57,Width*,2,#FixHeight,256,#Resize,-1800");
    call_spawn_effects_all_object162(frames, kHudLayerName, x, bottom,
                                     "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,28,Opacity,28,#SubOpacity,50,Back");
    // The shake is set, not added, so it replaces whatever shake was under way.
    set_value(camera(frames), kScrollShake, kSwitchOnShake);
    for (int i = 0; i < kSparks; ++i) {
        call_spawn_effects_all_object162(frames, kFrontLayerName, x, y, spark_parameters());
    }
}

// The counterpart of switch_on, reached on the tick after drain asks for it. It also leaves its
// transitional state first so the effects play once.
void switch_off(Frames& frames, Sprite& generator) {
    set_value(generator, kObject162GeneratorRunning, kGeneratorOff);
    working(frames).insert(kGenOff, 0);
    call_spawn_effects_all_object162(frames, kFrontLayerName, generator.x, generator.y,
                                     "AnimFrame,7,Width*,1,Height*,1,#Resize,-1800,#SubOpacity,2400,#Opacity,800");
    call_spawn_effects_all_object162(frames, kBackLayerName, generator.x, generator.get_box_edge(3),
                                     "AnimFrame,57,#FixWidth,64,#Resize,-1800");
}

// Records the first filling of a persistent generator.
void persist(Frames& frames, const Sprite& generator) {
    if (value(generator, kObject162GeneratorPersistent) != 1) {
        return;
    }
    Hashtable& story = progress(frames).table();
    const std::string record = record_of(frames, generator);
    // take_contact calls this on every tick that an effect touches a full generator, so the check
    // keeps the record and the marking to the first filling.
    if (!story.has_key(record)) {
        story.insert_double(record, 0);
        mark_linked_parts(frames, generator);
    }
}

// Adds charge for each effect type in reach and notes the contact, which also stops drain for this
// tick. update_generator clears the contact flag beforehand.
void take_contact(Frames& frames, Sprite& generator) {
    const double px = generator.get_image_point_x(0);
    const double py = generator.get_image_point_y(0);
    for (double type : kContactTypes) {
        // Only the first effect of each type is measured. Others of the same type do not count,
        // even if they are nearer.
        const Sprite* effect = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, type));
        if (effect == nullptr || std::hypot(effect->x - px, effect->y - py) > kContactReach) {
            continue;
        }
        add_value(generator, kObject162GeneratorCharge, value(generator, kObject162GeneratorStep) * kContactShare);
        set_value(generator, kObject162GeneratorContact, 1);
        working(frames).insert(kBatteriedElec, generator.x);
    }
    if (value(generator, kObject162GeneratorContact) != 1) {
        return;
    }
    if (value(generator, kObject162GeneratorCharge) >= 1) {
        set_value(generator, kObject162GeneratorCharge, 1);
        persist(frames, generator);
    }
    // The exact comparison works because the charge has just been cut to 1. The hold restarts on
    // each tick of contact while full, so its countdown really begins when the effect leaves.
    if (value(generator, kObject162GeneratorCharge) == 1) {
        set_value(generator, kObject162GeneratorHold, value(generator, kObject162GeneratorHoldTime));
    }
}

// Reads the player's interaction string: token 1 must be this generator's number and token 2 the
// battery word. The string is not cleared, so each tick it stands counts as a battery.
void take_battery(Frames& frames, Sprite& generator) {
    const std::string& message = string(player_sprite(frames), kRobinStrInteract);
    if (string_to_int(get_token_default(message, 1)) != value(generator, kObject162GeneratorNumber) ||
        get_token_default(message, 2) != kBatteryWord) {
        return;
    }
    working(frames).insert(kBatteried, 0);
    if (value(generator, kObject162GeneratorCharge) < 1) {
        // Here the step is a percentage: a step of 25 adds 0.25, so four batteries fill an empty
        // generator. A battery put into a full one only restarts the hold.
        add_value(generator, kObject162GeneratorCharge,
                  event_div_single(value(generator, kObject162GeneratorStep), 100));
        if (value(generator, kObject162GeneratorCharge) >= 1) {
            set_value(generator, kObject162GeneratorCharge, 1);
            persist(frames, generator);
        }
    }
    if (value(generator, kObject162GeneratorCharge) == 1) {
        set_value(generator, kObject162GeneratorHold, value(generator, kObject162GeneratorHoldTime));
    }
}

void follow_display(Sprite& generator) {
    const double charge = value(generator, kObject162GeneratorCharge);
    if (charge > value(generator, kObject162GeneratorDisplay)) {
        add_value(generator, kObject162GeneratorDisplay, kDisplayRise * frame_delta);
        if (value(generator, kObject162GeneratorDisplay) > charge) {
            set_value(generator, kObject162GeneratorDisplay, charge);
        }
    }
    if (charge < value(generator, kObject162GeneratorDisplay)) {
        set_value(generator, kObject162GeneratorDisplay, charge);
    }
}

// Loses charge only without contact, with no hold left and with a positive drain rate. The rate is
// in percent per second: 20 takes 0.2 a second.
void drain(Sprite& generator) {
    if (value(generator, kObject162GeneratorCharge) <= 0 || value(generator, kObject162GeneratorContact) == 1 ||
        value(generator, kObject162GeneratorHold) != 0 || value(generator, kObject162GeneratorDrain) <= 0) {
        return;
    }
    add_value(generator, kObject162GeneratorCharge,
              -(event_div_single(value(generator, kObject162GeneratorDrain), 100) * frame_delta));
    if (value(generator, kObject162GeneratorCharge) < 0) {
        set_value(generator, kObject162GeneratorCharge, 0);
        if (value(generator, kObject162GeneratorRunning) > 0) {
            set_value(generator, kObject162GeneratorRunning, kGeneratorSwitchingOff);
        }
    }
}

void count_down_hold(Sprite& generator) {
    const double hold = value(generator, kObject162GeneratorHold);
    // A persistent generator's hold never counts down, so once filled with a non-zero hold time it
    // does not drain. For the others, stopping at 0 matters because drain tests for exactly 0.
    if (value(generator, kObject162GeneratorPersistent) == 0 && hold > 0) {
        set_value(generator, kObject162GeneratorHold, std::max(0.0, hold - sixtieths()));
    }
}

}  // namespace generators_cpp

// Transitions requested late in one tick are carried out at the start of the next. Charging comes
// before the display follows, and the display before the test for switching on, so the gauge is
// seen to fill before the burst.
void update_generator(Frames& frames, Sprite& generator) {
    using namespace generators_cpp;
    if (value(generator, kObject162GeneratorSetUp) == 0) {
        set_up(frames, generator);
    }
    if (value(generator, kObject162GeneratorRunning) == kGeneratorSwitchingOn) {
        switch_on(frames, generator);
    }
    if (value(generator, kObject162GeneratorRunning) == kGeneratorSwitchingOff) {
        switch_off(frames, generator);
    }
    set_value(generator, kObject162GeneratorContact, 0);
    take_contact(frames, generator);
    take_battery(frames, generator);
    follow_display(generator);
    if (value(generator, kObject162GeneratorCharge) == 1 && value(generator, kObject162GeneratorDisplay) == 1 &&
        value(generator, kObject162GeneratorRunning) == kGeneratorOff) {
        set_value(generator, kObject162GeneratorRunning, kGeneratorSwitchingOn);
    }
    // Repeated on each tick while the display is full. A darkness of 30 stores 70.
    if (value(generator, kObject162GeneratorDisplay) == 1 && value(generator, kObject162GeneratorDarkness) > 0) {
        progress(frames).set(kSubtractive, 100 - value(generator, kObject162GeneratorDarkness));
    }
    // Draining precedes the countdown, so a hold that runs out in this tick lets the charge fall
    // from the next one.
    drain(generator);
    count_down_hold(generator);
}
