// Electric traps: bars of crackling bolts that hurt the player while live
// (the player's damage code reads their lock flag and damage). A trap can
// cycle: live, off with a flicker, dark, three fading warning pulses, live
// again. The roadblock signal naming its id switches it off for good: its
// bolts burst into sparks and the story progress records it, so that the
// room leaves it out from then on and its plain parts show red.
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace electric_traps_cpp {

// Written to the setup value once a trap has been handled, so that it leaves the kSetupDone
// selection and is not set up again.
constexpr double kSetUp = 3;

// Tokens of string 0; token 3 is not read.
constexpr int kTokenId = 1;
// Any value but 0 means a trap that gets no bolts and never enters the cycle.
constexpr int kTokenUndrawn = 2;
constexpr int kTokenDarkTime = 4;
constexpr int kTokenLiveTime = 5;
// A fraction of the whole cycle at which the trap starts, so it is parsed as a number and not as
// an integer.
constexpr int kTokenPhase = 6;

constexpr double kDefaultDamage = 20;
constexpr float kHeight = 48;
constexpr double kDrop = 8;  // across the trap's direction

// One bolt for every whole kBoltLength pixels of the trap's width, every
// second one mirrored.
constexpr double kBoltType = 24;
constexpr double kBoltLength = 64;
// The reciprocal of kBoltLength, 1 / 64. Change the two together: this one decides how many bolts
// there are, the other how far apart they stand.
constexpr float kBoltsPerPixel = 0.015625f;

// The cycle, in sixtieths of a second after the live time P, or after the
// dark time Q that follows it; the warning pulses fade at kPulseFade a
// second.
constexpr double kFlickerOff = 0;
constexpr double kFlickerOn = 10;
constexpr double kFlickerOffAgain = 20;
constexpr double kPulseStarts[] = {0, 25, 50};
constexpr double kWindow = 5;
constexpr double kWarningLength = 75;
constexpr double kPulseOpacity = 70;
// From 70 down at 340 a second takes about 0.21 s, some 12 sixtieths, so each pulse has faded
// before the next one starts 25 sixtieths later.
constexpr double kPulseFade = 340;
constexpr double kFullOpacity = 100;

constexpr double kBurstOpacity = 50;
constexpr double kBurstFade = 60;
constexpr int kSparkFrame = 12;
constexpr float kSparkScale = 0.75f;
constexpr double kSparkShrink = -450;
constexpr double kSignalSound = 62;

constexpr const char* kSignalWord = "roadblock";

// "electric_trap_" area "_" room id "_" the trap id's number text: token 1
// as a number, as a switched-off trap is recorded.
std::string record_of(Frames& frames, const FrameObject& object) {
    // Reading, writing and tinting all build their key here, so they agree on it. The area and
    // room keep equal trap ids in different rooms apart.
    const Sprite& controller = level_controller(frames);
    return "electric_trap_" + string(controller, kLevelControllerStrArea) + "_" +
           string(controller, kLevelControllerStrRoom) + "_" + number_to_string(token_int(object, kTokenId));
}

bool recorded(Frames& frames, const FrameObject& object) {
    return progress(frames).table().has_key(record_of(frames, object));
}

void remove_recorded_trap(Frames& frames, Sprite& trap) {
    if (recorded(frames, trap)) {
        // Changed before the destroy so that the set-up pass, which follows in the same tick, does
        // not pick this trap and give it bolts.
        set_value(trap, kObject162Setup, kSetUp);
        trap.destroy();
    }
}

// Runs after spawn_trap_bolt has flipped the sign, so 1 here means the bolt just made was the
// mirrored one. Mirroring turns it back over its origin, so it moves one length on: at angle 0 the
// second bolt is spawned at x + 64 and ends at x + 128.
void offset_mirrored_bolt(Frames& frames, Sprite& bolt, const Sprite& trap) {
    if (global(frames, kGlobalScratch3) == 1) {
        const double a = trap.get_angle();
        bolt.set_position(bolt.exact_x + kBoltLength * cos_degrees(a), bolt.exact_y + kBoltLength * sin_degrees(a));
    }
}

// The distance along the trap is kept in kGlobalCounter and the mirror sign in kGlobalScratch3.
// Each call uses both and leaves them ready for the next bolt, so the caller has to start them at
// 0 and 1.
void spawn_trap_bolt(Frames& frames, const Sprite& trap) {
    const double a = trap.get_angle();
    const double d = global(frames, kGlobalCounter);
    const double s = global(frames, kGlobalScratch3);
    Sprite& bolt = spawn_at(frames, create_Effects, trap.exact_x + d * cos_degrees(a), trap.exact_y + d * sin_degrees(a),
                            kLayerSprites);
    bolt.set_angle(static_cast<float>(a));
    bolt.set_animation("Bolts");
    set_value(bolt, kEffectsType, kBoltType);
    // The owner's id is what is_bolt_of later finds the bolt by, both for the cycle and for the
    // burst.
    set_value(bolt, kEffectsVariable, value(trap, kObject162Id));
    set_width(bolt, bolt.get_scaled_width() * s);
    tint_with(bolt, trap.blend_color);
    add_global(frames, kGlobalCounter, kBoltLength);
    set_global(frames, kGlobalScratch3, -s);
    offset_mirrored_bolt(frames, bolt, trap);
}

void place_trap_bolts(Frames& frames, Sprite& trap) {
    if (value(trap, kObject162TrapUndrawn) == 0) {
        // A width of 200 gives 3.125 and so 3 bolts; the last 8 pixels stay bare.
        const int bolts = double_to_int(static_cast<double>(trap.get_scaled_width() * kBoltsPerPixel));
        for (int i = 0; i < bolts; ++i) {
            spawn_trap_bolt(frames, trap);
        }
    }
    // A damage of 0 counts as not given, so it cannot be used to make a harmless trap.
    if (value(trap, kObject162TrapDamage) == 0) {
        set_value(trap, kObject162TrapDamage, kDefaultDamage);
    }
    trap.set_height(kHeight);
    // The shift comes after the bolts are spawned, so it moves the trap alone and not them. At
    // angle 0 the direction is 90 and the trap moves 8 pixels down.
    const double b = trap.get_angle() + 90;
    trap.set_position(trap.exact_x + kDrop * cos_degrees(b), trap.exact_y + kDrop * sin_degrees(b));
}

void set_up_electric_trap(Frames& frames, Sprite& trap) {
    set_value(trap, kObject162Setup, kSetUp);
    set_value(trap, kObject162TrapId, token_int(trap, kTokenId));
    set_value(trap, kObject162TrapUndrawn, token_int(trap, kTokenUndrawn));
    set_value(trap, kObject162TrapDarkTime, token_int(trap, kTokenDarkTime));
    set_value(trap, kObject162TrapLiveTime, token_int(trap, kTokenLiveTime));
    const double phase = parse_number(get_token_default(string(trap, 0), kTokenPhase));
    // With 120 live, 60 dark and a phase of 0.4 the timer starts at 255 * 0.4 = 102, which leaves
    // 18 sixtieths of live time before the first flicker.
    set_value(trap, kObject162TrapTimer,
              (value(trap, kObject162TrapDarkTime) + value(trap, kObject162TrapLiveTime) + kWarningLength) * phase);
    // Start values for spawn_trap_bolt. Without them a second trap set up in the same tick would
    // carry on from the distance and sign of the one before.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 1);
    place_trap_bolts(frames, trap);
}

void set_opacity(Sprite& bolt, double opacity) {
    set_value(bolt, kEffectsOpacity, opacity);
    bolt.blend_color.set_opacity_percent(static_cast<float>(round_half_up(opacity)));
}

// The cycle at T on the trap's bolts (selected). Each window moves T to its
// end, so that it acts once per cycle; later tests see the T it leaves.
void apply_trap_cycle(Frames& frames, Sprite& trap) {
    ObjectList& bolts = frames.list(kEffectsList);
    const double p = value(trap, kObject162TrapLiveTime);
    const double q = value(trap, kObject162TrapDarkTime);
    // Runs act when T lies in the kWindow sixtieths from start, the end excluded. With start at
    // 120, T = 121 becomes 125 and the next tick is already past the window.
    const auto window = [&](double start, auto&& act) {
        const double t = value(trap, kObject162TrapTimer);
        if (t >= start && t < start + kWindow) {
            set_value(trap, kObject162TrapTimer, start + kWindow);
            act();
        }
    };
    const auto show = [&](bool shown) { each_selected(bolts, [shown](Sprite& b) { b.set_visible(shown); }); };
    window(p + kFlickerOff, [&] {
        // The lock goes off with the first flicker and comes back at the end of the cycle, so the
        // second flash and the warning pulses are just for show.
        set_value(trap, kObject162Locked, kTrapOff);
        show(false);
    });
    window(p + kFlickerOn, [&] { show(true); });
    window(p + kFlickerOffAgain, [&] { show(false); });
    // The fade comes before the pulse windows, so a pulse starting in this tick sets the opacity
    // back to 70 after it. The colour follows with the next tick's fade.
    if (value(trap, kObject162TrapTimer) >= p + q) {
        each_selected(bolts, [](Sprite& b) {
            set_opacity(b, value(b, kEffectsOpacity) - kPulseFade * frame_delta);
            b.force_frame(b.get_frame());
        });
    }
    for (double pulse : kPulseStarts) {
        window(p + q + pulse, [&] {
            // The bolts have been hidden since the last flicker, so the first pulse has to show
            // them; the later ones just raise the opacity.
            if (pulse == kPulseStarts[0]) {
                show(true);
            }
            each_selected(bolts, [](FrameObject& b) { set_value(b, kEffectsOpacity, kPulseOpacity); });
        });
    }
    if (value(trap, kObject162TrapTimer) >= p + q + kWarningLength) {
        // The timer restarts at 0 and drops whatever it ran over by. The frame held during the
        // warning is released and the lock is set again.
        set_value(trap, kObject162TrapTimer, 0);
        each_selected(bolts, [](Sprite& b) {
            set_opacity(b, kFullOpacity);
            b.resume_animation();
        });
        set_value(trap, kObject162Locked, kTrapLive);
    }
}

bool is_bolt_of(const FrameObject& e, double trap_id) {
    return value(e, kEffectsType) == kBoltType && value(e, kEffectsVariable) == trap_id;
}

// A trap without bolts keeps its timer.
void advance_trap_cycle(Frames& frames, Sprite& trap) {
    const double id = value(trap, kObject162Id);
    // Selects this trap's bolts for the whole body, which the each_selected calls in
    // apply_trap_cycle depend on.
    select_where(frames, kEffectsList, [id](const FrameObject& e) { return is_bolt_of(e, id); }, [&] {
        add_value(trap, kObject162TrapTimer, sixtieths());
        apply_trap_cycle(frames, trap);
    });
}

// Call this with just the traps selected whose countdown was running. A trap without one holds 0,
// which would also pass the test and be removed.
void expire_trap_countdowns(Frames& frames) {
    each_selected(mechanics_list(frames), [](FrameObject& trap) {
        if (value(trap, kObject162TrapCountdown) <= 0) {
            set_value(trap, kObject162TrapCountdown, kTrapRemoved);
        }
    });
}

void switch_off_trap_on_signal(Frames& frames, Sprite& trap) {
    const std::string& signal = string(player_sprite(frames), kRobinStrInteract);
    // Token 2 of the signal must be the signal word and token 1 the trap's id, compared as
    // integers. An empty signal is turned away first.
    if (signal.empty() || get_token(signal, 2, token_delimiter) != kSignalWord ||
        token_int(trap, kTokenId) != string_to_int(get_token_default(signal, 1))) {
        return;
    }
    // The 0 carries no meaning, since recorded asks just whether the key exists.
    progress(frames).table().insert_double(record_of(frames, trap), 0);
    set_global(frames, kGlobalScratch11, value(trap, kObject162Id));
    // Asks update_electric_traps to clear the signal after the pass. Clearing it here would hide
    // it from further traps with the same id.
    set_global(frames, kGlobalScratch7, 1);
    set_value(trap, kObject162TrapCountdown, kTrapRemoved);
}

// The colour as one number: red in the lowest byte, then green, blue and
// alpha.
double packed(const Color& c) {
    const std::uint32_t bits = c.r | (static_cast<std::uint32_t>(c.g) << 8) | (static_cast<std::uint32_t>(c.b) << 16) |
                               (static_cast<std::uint32_t>(c.a) << 24);
    // Going through a signed 32-bit number makes the result negative once alpha reaches 128:
    // opaque red, 0xFF0000FF, becomes -16776961. That keeps it in the range of an int, which
    // spawn_bolt_burst converts it back to.
    return static_cast<std::int32_t>(bits);
}

void spawn_bolt_burst(Frames& frames, Sprite& bolt) {
    set_value(bolt, kEffectsOpacity, kBurstOpacity);
    set_value(bolt, kEffectsSubOpacity, kBurstFade);
    // The signal may arrive in the dark part of the cycle, when the bolts are hidden.
    bolt.set_visible(true);
    const double g = bolt.get_angle();
    const double e = g + 45;
    // Separate random distances for x and y scatter the sparks around the diagonal instead of
    // lining them up on it.
    const int r1 = random(32);
    const int r2 = random(32);
    set_global(frames, kGlobalCounter, bolt.exact_x + (r1 + 16) * cos_degrees(e));
    set_global(frames, kGlobalScratch3, bolt.exact_y + (r2 + 16) * sin_degrees(e));
    set_global(frames, kGlobalScratch19, g);
    set_global(frames, kGlobalScratch43, packed(bolt.blend_color));

    Sprite& spark =
        spawn_at(frames, create_Effects, global(frames, kGlobalCounter), global(frames, kGlobalScratch3), kLayerSprites);
    spark.force_frame(kSparkFrame);
    const auto colour = static_cast<std::uint32_t>(double_to_int(global(frames, kGlobalScratch43)));
    // Undoes packed byte by byte, but keeps the spark's own alpha.
    spark.blend_color.set(static_cast<int>(colour & 0xff), static_cast<int>((colour >> 8) & 0xff),
                          static_cast<int>((colour >> 16) & 0xff), spark.blend_color.a);
    spark.set_width(spark.get_scaled_width() * kSparkScale);
    spark.set_height(spark.get_scaled_height() * kSparkScale);
    // At right angles to the bolt: a bolt at angle 0 throws its spark straight up.
    set_value(spark, kEffectsMoveDir, g - 90);
    set_value(spark, kEffectsMoveSpeed, random(150) + 50);
    set_value(spark, kEffectsResize, kSparkShrink);
    spark.force_frame(spark.get_frame());
}

void burst_trap_bolts(Frames& frames) {
    // The caller leaves the trap's id in kGlobalScratch11, because the trap itself has already
    // been destroyed.
    const double id = global(frames, kGlobalScratch11);
    select_where(frames, kEffectsList, [id](const FrameObject& e) { return is_bolt_of(e, id); }, [&] {
        each_selected_counted(frames, frames.list(kEffectsList), [&](Sprite& bolt) { spawn_bolt_burst(frames, bolt); });
    });
}

}  // namespace electric_traps_cpp

// Recorded traps go first, so that they never get bolts. The signal pass comes before the removal
// pass, so a trap named by the signal bursts in the same tick.
void update_electric_traps(Frames& frames) {
    using namespace electric_traps_cpp;
    ObjectList& traps = mechanics_list(frames);
    const auto not_set_up = value_equals(kObject162Setup, kSetupDone);
    narrow_each_counted(frames, kObject162List, not_set_up, [&](Sprite& t) { remove_recorded_trap(frames, t); });
    narrow_each_counted(frames, kObject162List, not_set_up, [&](Sprite& t) { set_up_electric_trap(frames, t); });
    // A live time of 0 means no cycle: such a trap stays as it was set up.
    narrow_each_counted(
        frames, kObject162List,
        [](const FrameObject& t) { return value(t, kObject162TrapUndrawn) == 0 && value(t, kObject162TrapLiveTime) != 0; },
        [&](Sprite& t) { advance_trap_cycle(frames, t); });
    set_global(frames, kGlobalScratch7, 0);
    narrow(frames, kObject162List, [](const FrameObject& t) { return value(t, kObject162TrapCountdown) > 0; }, [&] {
        each_selected(traps, [](FrameObject& t) { add_value(t, kObject162TrapCountdown, -sixtieths()); });
        expire_trap_countdowns(frames);
    });
    each_selected_counted(frames, traps, [&](Sprite& t) { switch_off_trap_on_signal(frames, t); });
    narrow_each_counted(frames, kObject162List, value_equals(kObject162TrapCountdown, kTrapRemoved), [&](Sprite& t) {
        // Has to be stored before the destroy, as burst_trap_bolts looks for the bolts by it.
        set_global(frames, kGlobalScratch11, value(t, kObject162Id));
        t.destroy();
        burst_trap_bolts(frames);
    });
    if (global(frames, kGlobalScratch7) == 1) {
        set_string(player_sprite(frames), kRobinStrInteract, "");
        call_play_sound_all_object162(frames, kSignalSound, 0.65, 0, -6);
    }
}

void tint_disabled_trap_parts(Frames& frames, Sprite& part) {
    // The part's own token 1 must hold the trap's id, since the key is built from the part.
    if (electric_traps_cpp::recorded(frames, part)) {
        tint_red(part);
    }
}
