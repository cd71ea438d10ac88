// The warp room of the house area (room 9): the signs that show the chosen
// destination, the transition objects that lead there, the ring of effect
// sprites that turns while "spin" winds down, the sparkles that stream in
// during a cutscene, and the mark in "warps" of each destination shown.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "runtime/text.h"

namespace warp_room_cpp {

using namespace room_tests;

constexpr double kCentreX = 1920;
constexpr double kCentreY = 3424;

constexpr const char* kWarpScript = "warp";
constexpr const char* kSignAnimation = "Warp Sign";

// Warp destinations by number, from 1.
constexpr const char* kDestinations[] = {"blocky,21+,0,1",   "desert,29+,0,1", "isi,35+,0,1",
                                         "wood,40+,0,1",     "tower,23+,0,1",  "mountain,48+,0,1",
                                         "concern,53+,0,1",  "descent,8+,0,1"};
// Taken from the list itself, so the range test in set_warp_destination follows when a destination
// is added.
constexpr int kWarpCount = static_cast<int>(std::size(kDestinations));

// The ring's parts, by "type".
constexpr double kSpokeType = -444;
constexpr double kSparkleType = -446;
constexpr double kOrbiterType = -447;
// orbit_warp_ring picks orbiters and controllers by the range from this value up to kOrbiterType,
// so no other type may be placed between the two.
constexpr double kControllerType = -448;
constexpr int kSpokeCount = 8;
constexpr int kOrbiterCount = 24;
// 8 spokes × 45 degrees, like 24 orbiters × 15 degrees below, close the full 360; a change to a
// count needs a matching step.
constexpr double kSpokeStep = 45;
constexpr double kOrbiterStep = 15;
constexpr double kOrbitRadius = 520;
constexpr int kOrbiterFrame = 53;
constexpr int kTurnSpeedRange = 100;
constexpr double kTurnSpeedBase = 50;
// The orbit drifts back by 10 degrees a second.
constexpr double kOrbitDrift = 10;
constexpr double kFullTurn = 360;

// "spin" falls by 2 × "spin" + 50 a second.
constexpr double kSpinDecay = 2;
// The constant part brings "spin" to zero in a finite time; with the proportional part alone it
// would only creep towards it.
constexpr double kSpinDecayBase = 50;
constexpr double kSpinShake = 4;

constexpr const char* kEndutBursts[] = {
    "#Value2,1,#Value3,0,#Value4,700,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35,#Grey,1",
    "#Value2,1,#Value3,180,#Value4,700,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35,#Grey,1"};
constexpr double kEndutBurstX = 1920;
constexpr double kEndutBurstY = 592;

// The sparkles of a cutscene.
constexpr double kGlowEvery = 0.24;
constexpr int kGlowFrame = 7;
constexpr Color kGlowColour{14, 134, 254, 255};
constexpr double kSparkleEvery = 0.05;
constexpr double kSmallSparkleEvery = 0.04;
constexpr int kSparkleFrame = 17;
constexpr int kSparkleSpread = 1280;
constexpr double kSparkleResize = -20;
constexpr double kSmallSparkleResize = -11;
constexpr double kSmallSparkleScale = 0.6;

// The presence of the key, not its value, tells that the ring is turning; slow_warp_spin ends the
// turn by removing the key.
bool is_spin(Frames& frames) { return working(frames).has(kSpinRate); }
double spin(Frames& frames) { return working(frames).number(kSpinRate); }

auto kind_is(int kind) {
    return [kind](const Sprite& o) { return is_object162_kind(o, kind); };
}
auto type_is(double type) { return value_equals(kEffectsType, type); }

// The point at distance r from the ring's centre in direction a.
void place_on_ring(Sprite& part, double r, double a) {
    part.set_position(kCentreX + r * cos_degrees(a), kCentreY + r * sin_degrees(a));
}

// Works on the signs the caller has selected. The first one with role 1 supplies the destination
// number, which goes into the global counter; signs with role 0 then show the frame of that
// number. With no role 1 sign selected, the counter keeps its earlier value and that value picks
// the frame.
void show_selected_warp(Frames& frames) {
    ObjectList& signs = frames.list(kObject162List);
    Sprite* master = nullptr;
    each_selected(signs, [&](Sprite& s) {
        if (master == nullptr && value(s, kObject162WarpRole) == 1) master = &s;
    });
    if (master != nullptr) set_global(frames, kGlobalCounter, value(*master, kObject162WarpDestination));
    const int frame = double_to_int(global(frames, kGlobalCounter));
    each_selected(signs, [&](Sprite& s) {
        if (value(s, kObject162WarpRole) != 0) return;
        s.force_frame(frame);
        // The frame stands for a destination, so the animation must not run on from it.
        s.stop_animation();
    });
}

// Reads the number that show_selected_warp left in the global counter. The selection must hold at
// least one door, because the room left is taken from the first.
void set_warp_destination(Frames& frames) {
    ObjectList& doors = frames.list(kObject162List);
    const double number = global(frames, kGlobalCounter);
    // The numbers start at 1 and the array at 0: 3 picks kDestinations[2], "isi,35+,0,1". Outside
    // 1 to 8 the doors keep the text they have, and the room left is rebuilt from that.
    if (number >= 1 && number <= kWarpCount) {
        const char* destination = kDestinations[double_to_int(number) - 1];
        each_selected(doors, [&](Sprite& d) { set_string(d, kObject162StrData, destination); });
    }
    const std::string& first = string(*doors.first_selected(), kObject162StrData);
    static const std::string comma = ",";
    // Keeps only the first two parts: "isi,35+,0,1" is stored as "isi,35+". lead_doors_back puts
    // the ",0,1" back on at the next entry.
    progress(frames).set_text(kRoomLeft,
                              join_strings(join_strings(get_token(first, 1, comma), comma), get_token(first, 2, comma)));
}

// The signs must come first, since the doors use the counter that the sign pass sets.
void update_warp_selection(Frames& frames) {
    narrow(frames, kObject162List, kind_is(kKindWarpStation), [&] { show_selected_warp(frames); });
    narrow(frames, kObject162List, kind_is(kKindWalkInDoor), [&] { set_warp_destination(frames); });
}

// Makes one spoke from two sprites at the same angle, the second with its width negated and
// #Variable3 set to 1. Variable4 holds the base angle that update_warp_ring reads every frame.
// Both globals then move on, so eight calls from 0 give the angles 0, 45, up to 315. The type -444
// is written out in the texts and must agree with kSpokeType.
void spawn_warp_ring_spokes(Frames& frames) {
    const std::string g0 = number_to_string(global(frames, kGlobalCounter));
    const std::string g3 = number_to_string(global(frames, kGlobalScratch3));
    call_spawn_effects(frames, "Back", kCentreX, kCentreY,
                       "Animation,Default2,AnimFrame,52,Angle," + g0 + ",#Type,-444,#Variable2," + g3 + ",#Variable4," + g0);
    call_spawn_effects(frames, "Back", kCentreX, kCentreY,
                       "Animation,Default2,AnimFrame,52,Width*,-1,Angle," + g0 + ",#Type,-444,#Variable3,1,#Variable2," +
                           g3 + ",#Variable4," + g0);
    add_global(frames, kGlobalCounter, kSpokeStep);
    add_global(frames, kGlobalScratch3, 1);
}

// Stores the place on the ring as a radius in variable 3 and a base angle in variable 4, the angle
// coming from the global counter. The sprite itself starts at the centre; orbit_warp_ring moves it
// out.
Sprite& spawn_ring_part(Frames& frames, double type) {
    Sprite& part = spawn_at(frames, create_Effects, kCentreX, kCentreY, kLayerFront);
    set_value(part, kEffectsType, type);
    set_value(part, kEffectsVariable3, kOrbitRadius);
    set_value(part, kEffectsVariable4, global(frames, kGlobalCounter));
    return part;
}

// Each step puts an orbiter and a controller at the same base angle, so the pair stays together on
// the orbit. The counter must be 0 at the start for the angles to run from 0 to 345.
void spawn_warp_ring_orbiters(Frames& frames) {
    for (int i = 0; i < kOrbiterCount; ++i) {
        Sprite& orbiter = spawn_ring_part(frames, kOrbiterType);
        orbiter.set_animation("Default2");
        orbiter.force_frame(kOrbiterFrame);
        // Two statements fix the order of the draws, which C++ leaves open within one expression.
        // The difference centres on 0, so the speeds centre on 50 degrees a second; draws of 10
        // and 80 give -20, a backward turn.
        const int first = random(kTurnSpeedRange);
        const int second = random(kTurnSpeedRange);
        set_value(orbiter, kEffectsVariable7, first - second + kTurnSpeedBase);
        // Hidden until orbit_warp_ring has placed it, or it would show at the centre.
        orbiter.set_visible(false);
        Sprite& controller = spawn_ring_part(frames, kControllerType);
        controller.set_animation("Alien Controller");
        controller.set_visible(false);
        add_global(frames, kGlobalCounter, kOrbiterStep);
        add_global(frames, kGlobalScratch3, 1);
    }
}

// Call only while "spin" is present. A step may carry the value below zero; the key then lasts
// until the next frame's first test removes it. The camera shakes on that last frame too.
void slow_warp_spin(Frames& frames) {
    Store w = working(frames);
    if (w.number(kSpinRate) <= 0) w.remove(kSpinRate);
    // At 100 the fall is 250 a second, so a frame of 0.02 seconds leaves 95.
    if (w.has(kSpinRate)) w.subtract(kSpinRate, (w.number(kSpinRate) * kSpinDecay + kSpinDecayBase) * frame_delta);
    set_value(camera(frames), kScrollShake, kSpinShake);
}

// Replaces the resting angle that update_warp_ring has just set with the same sum plus "spin";
// without the key the resting angle stands.
void turn_warp_spokes(Frames& frames) {
    if (!is_spin(frames)) return;
    each_selected(frames.list(kEffectsList), [&](Sprite& s) {
        s.set_angle(static_cast<float>(spin(frames) + value(s, kEffectsVariable4) + value(s, kEffectsVariable6)));
    });
}

void update_warp_ring(Frames& frames) {
    if (room_entry(frames)) {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        for (int i = 0; i < kSpokeCount; ++i) spawn_warp_ring_spokes(frames);
        // The spokes have moved both globals on, so they go back to 0 before the orbiters count
        // from them.
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        spawn_warp_ring_orbiters(frames);
    }
    if (is_spin(frames)) slow_warp_spin(frames);
    Store w = working(frames);
    if (w.has(kEndut)) {
        call_load_scene_scripts_1(frames, kWarpScript);
        // Removing the key makes the bursts and the script load happen once per request.
        w.remove(kEndut);
        for (const char* burst : kEndutBursts) call_spawn_randoms(frames, "Front", kEndutBurstX, kEndutBurstY, burst);
    }
    narrow(frames, kEffectsList, type_is(kSpokeType), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& s) {
            s.set_angle(static_cast<float>(value(s, kEffectsVariable6) + value(s, kEffectsVariable4)));
        });
        turn_warp_spokes(frames);
    });
}

// Picks a random start near the centre, then turns it into a radius and an angle for
// place_on_ring. Each offset is the difference of two draws, so it falls on either side of the
// centre and small offsets are likelier than large ones.
Sprite& spawn_sparkle(Frames& frames, double resize) {
    const int d1 = random(kSparkleSpread);
    const int d2 = random(kSparkleSpread);
    const int d3 = random(kSparkleSpread);
    const int d4 = random(kSparkleSpread);
    Sprite& sparkle = spawn_at(frames, create_Effects, kCentreX + d4 - d3, kCentreY + d2 - d1, kLayerFront);
    sparkle.force_frame(kSparkleFrame);
    set_value(sparkle, kEffectsType, kSparkleType);
    set_value(sparkle, kEffectsResize, resize);
    set_value(sparkle, kEffectsSubOpacity, 60);
    // The direction runs from the sparkle to the centre, while place_on_ring measures outwards. A
    // sparkle made 300 to the right gets the angle 180 and is therefore placed 300 to the left.
    const double dx = kCentreX - sparkle.get_x();
    const double dy = kCentreY - sparkle.get_y();
    set_value(sparkle, kEffectsVariable3, std::hypot(sparkle.exact_x - kCentreX, sparkle.exact_y - kCentreY));
    set_value(sparkle, kEffectsVariable4, degrees_atan2(dy, dx));
    // Kept out of sight until spawn_warp_sparkles has moved it to its ring position.
    sparkle.set_visible(false);
    return sparkle;
}

// The glow and the two sizes of sparkle run on separate timers, so one frame may make several or
// none. Sparkles are also placed here, so they follow "spin" only while this is called.
void spawn_warp_sparkles(Frames& frames) {
    if (every(frames, LevelTimer::kWarpGlow, kGlowEvery)) {
        Sprite& glow = spawn_at(frames, create_Effects, kCentreX, kCentreY, kLayerFront);
        glow.force_frame(kGlowFrame);
        set_value(glow, kEffectsResize, 1600);
        set_value(glow, kEffectsOpacity, 350);
        set_value(glow, kEffectsSubOpacity, 600);
        tint_with(glow, kGlowColour);
    }
    if (every(frames, LevelTimer::kWarpSparkles, kSparkleEvery)) spawn_sparkle(frames, kSparkleResize);
    if (every(frames, LevelTimer::kWarpSmallSparkles, kSmallSparkleEvery)) {
        Sprite& sparkle = spawn_sparkle(frames, kSmallSparkleResize);
        // Scales the present size, so a width of 50 becomes 30.
        set_width(sparkle, sparkle.get_scaled_width() * kSmallSparkleScale);
        set_height(sparkle, sparkle.get_scaled_height() * kSmallSparkleScale);
    }
    narrow(frames, kEffectsList, type_is(kSparkleType), [&] {
        ObjectList& sparkles = frames.list(kEffectsList);
        each_selected(sparkles, [&](Sprite& s) {
            place_on_ring(s, value(s, kEffectsVariable3), value(s, kEffectsVariable4) + spin(frames));
        });
        each_selected(sparkles, [](Sprite& s) { s.set_visible(true); });
    });
}

void wrap_warp_orbiter_angles(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& s) {
        if (value(s, kEffectsType) == kOrbiterType && value(s, kEffectsVariable8) >= kFullTurn) {
            // Subtracting a turn, not setting 0, keeps the remainder: 365 becomes 5 and the motion
            // stays even.
            add_value(s, kEffectsVariable8, -kFullTurn);
        }
    });
}

// Expects the selection made by orbit_warp_ring. The wrap of the drift in variable 6 covers
// orbiters and controllers alike; the turn of variable 8 at the speed in variable 7 is for
// orbiters only.
void turn_warp_orbiters(Frames& frames) {
    ObjectList& parts = frames.list(kEffectsList);
    each_selected(parts, [](Sprite& s) {
        if (value(s, kEffectsVariable6) <= -kFullTurn) add_value(s, kEffectsVariable6, kFullTurn);
    });
    narrow(frames, kEffectsList, type_is(kOrbiterType), [&] {
        each_selected(parts, [](Sprite& s) { add_value(s, kEffectsVariable8, value(s, kEffectsVariable7) * frame_delta); });
        each_selected(parts, [&](Sprite& s) { s.set_angle(static_cast<float>(value(s, kEffectsVariable8) + spin(frames))); });
        wrap_warp_orbiter_angles(frames);
    });
}

void orbit_warp_ring(Frames& frames) {
    const auto in_orbit = [](const Sprite& s) {
        // Both limits are negative: -447 and -448 pass, while spokes at -444 and sparkles at -446
        // do not.
        return value(s, kEffectsType) <= kOrbiterType && value(s, kEffectsType) >= kControllerType;
    };
    narrow(frames, kEffectsList, in_orbit, [&] {
        ObjectList& parts = frames.list(kEffectsList);
        each_selected(parts, [&](Sprite& s) {
            const double a = value(s, kEffectsVariable4) + value(s, kEffectsVariable6) + spin(frames);
            place_on_ring(s, value(s, kEffectsVariable3), a);
        });
        // Shown only after the placing above, so new parts do not appear at the centre.
        each_selected(parts, [](Sprite& s) { s.set_visible(true); });
        // Every part first gets the plain "spin" angle; turn_warp_orbiters then overwrites it for
        // the orbiters, so this must come before that call.
        each_selected(parts, [&](Sprite& s) { s.set_angle(static_cast<float>(spin(frames))); });
        // The drift is added after placing and so shows from the next frame; a full turn back
        // takes 36 seconds.
        each_selected(parts, [](Sprite& s) { add_value(s, kEffectsVariable6, -frame_delta * kOrbitDrift); });
        turn_warp_orbiters(frames);
    });
}

// The entry of "warps" numbered by the sign's value 8, read as a number; an
// entry beyond the list is empty text, which reads 0.
bool warp_unmarked(Frames& frames, const Sprite& sign) {
    static const std::string comma = ",";
    const int entry = double_to_int(value(sign, kObject162WarpDestination));
    return string_to_int(get_token(progress(frames).text(kWarps), entry, comma)) == 0;
}

// Selects role 1 signs whose destination is still unmarked and passes on the number of the first.
// Once the entry in "warps" reads other than 0, the sign no longer matches and the routine is not
// called for it.
void mark_shown_warp(Frames& frames) {
    narrow(
        frames, kObject162List,
        [&](const Sprite& s) {
            return is_object162_kind(s, kKindWarpStation) && value(s, kObject162WarpRole) == 1 &&
                   warp_unmarked(frames, s);
        },
        [&] {
            const double number = value(*frames.list(kObject162List).first_selected(), kObject162WarpDestination);
            call_story_house_routine_all_object162(frames, number);
        });
}

void set_up_signs(Frames& frames) {
    call_load_scene_scripts_1(frames, kWarpScript);
    Sprite& sign = spawn_at(frames, create_object_162, 1920, 306, kLayerFront);
    set_value(sign, kObject162Kind, kKindWarpStation);
    sign.set_animation(kSignAnimation);
    Sprite& master = spawn_at(frames, create_object_162, 1696, 496, kLayerBack);
    set_value(master, kObject162Kind, kKindWarpStation);
    master.set_animation(kSignAnimation);
    // Role 1 makes this the sign whose destination number the others display and mark_shown_warp
    // looks up.
    set_value(master, kObject162WarpRole, 1);
}

// On entry the walk-in doors lead to the stored room: "isi,35+" becomes "isi,35+,0,1", the form
// used in kDestinations. They keep it until set_warp_destination writes a new choice.
void lead_doors_back(Frames& frames) {
    const std::string destination = progress(frames).text(kRoomLeft) + ",0,1";
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_object162_kind(o, kKindWalkInDoor)) set_string(o, kObject162StrData, destination);
    });
}

}  // namespace warp_room_cpp

// The order matters. Signs exist before anything reads them, and the selection runs before
// update_warp_ring, which resets the shared counter on entry and may remove "spin". Sparkles and
// orbiting parts come after it, so they turn by the value already lowered for this frame.
void run_warp_room_story(Frames& frames) {
    using namespace warp_room_cpp;
    if (room_entry(frames)) set_up_signs(frames);
    if (room_entry(frames)) lead_doors_back(frames);
    // The signs and doors follow the chosen number only while the ring is turning.
    if (is_spin(frames)) update_warp_selection(frames);
    update_warp_ring(frames);
    if (value(player_controller(frames), kMotherCutscene) == 1) spawn_warp_sparkles(frames);
    orbit_warp_ring(frames);
    mark_shown_warp(frames);
}
