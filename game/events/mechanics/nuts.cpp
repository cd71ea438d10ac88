// Nuts: the parts the player hangs from with the wrench. A track nut
// travels back and forth along a straight track while it is switched on
// and carries the player hanging from it; a hanging pulley is pulled down
// by the player's weight, winds back up once let go and drives the pulley
// platforms of its link number. A polarity press switches the track nuts
// off and turns the plus and minus nuts round; a nut that becomes a minus
// nut is switched on.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object82.h"
#include "game/events/mechanics/children.h"
#include "runtime/backdrop.h"

namespace nuts_cpp {

// Set-up state once the parameters are read.
constexpr double kParametersRead = 3;

// Tokens of string 0.
constexpr int kTokenAngle = 2;  // a pulley's top winding speed
constexpr int kTokenSpeed = 3;  // a pulley's lowering speed
constexpr int kTokenLength = 4;  // a pulley's travel
// Divides the nut's length to give its starting distance from home; 0 or less leaves it at home.
constexpr int kTokenStartDivisor = 5;
constexpr int kTokenMode = 6;
// Names the pulley's saved record. Any value but 0 holds the pulley once it reaches the bottom,
// but only 1 or more also writes the record and pays the reward.
constexpr int kTokenRecord = 7;

constexpr double kTrackNut = 0;
constexpr double kPulley = 1;

constexpr const char* kPlusNut = "Plus Nut";
constexpr const char* kMinusNut = "Minus Nut";

// The rope search: 16-pixel passes, at most 61.
constexpr int kRopeStep = 16;
// Caps the search at 61 * 16 = 976 pixels above the pulley when neither the top of the room nor an
// obstacle ends it sooner.
constexpr int kRopePasses = 61;

constexpr double kWindDelay = 15;  // ticks after the last pull
// The count grows by sixtieths() and a click takes this much off it. At 1 a tick, a click drops
// the count from 1 to -7, so the next one comes 8 ticks later.
constexpr double kClickDown = 8;   // of the ratchet's count per click
constexpr double kClickUp = 6;
// States of kObject162PulleyHeld: a free pulley can be pulled and wind up, a held one is pinned to
// the bottom, and a reported one has also told its platforms and no longer does so.
constexpr double kPulleyFree = 0;
constexpr double kPulleyHeld = 1;
constexpr double kPulleyReported = 2;
constexpr double kRewardQuads = 10;
constexpr const char* kRecordFlash = "AnimFrame,122,Filter,255,Width*,0.2,Height*,0.2,#Resize,3000,#Opacity,150,#SubOpacity,1500";

struct Sound {
    double sample;
    double ratio;
    double volume_db;
};
constexpr Sound kBottomKnock[] = {{20, 1.5, 0}, {13, 2.5, -4}};
constexpr Sound kTopKnock[] = {{20, 1.3, 0}, {13, 2.25, -4}};
constexpr double kClick = 46;

void play_at(Frames& frames, const Sprite& at, const Sound& s) {
    call_play_sound_all_object162(frames, s.sample, s.ratio, at.x, s.volume_db);
}

std::string token(const FrameObject& nut, int n) { return get_token_default(string(nut, kObject162StrData), n); }

// Token 7 + "+" + area + "+" + room id + "pulley".
std::string record_key(Frames& frames, const FrameObject& nut) {
    // Area and room are part of the key, so the same token in two rooms makes two records: token 3
    // in area A, room 7 gives "3+A+7pulley".
    const Sprite& level = level_controller(frames);
    return token(nut, kTokenRecord) + "+" + string(level, kLevelControllerStrArea) + "+" +
           string(level, kLevelControllerStrRoom) + "pulley";
}
bool recorded(Frames& frames, const FrameObject& nut) { return frames.progress().has_key(record_key(frames, nut)); }

// "stopthepulley_" + the link number, raised by a platform that cannot move.
std::string stop_key(const FrameObject& pulley) {
    return "stopthepulley_" + number_to_string(value(pulley, kObject162LinkId));
}
bool stopped(Frames& frames, const FrameObject& pulley) { return frames.working().has_key(stop_key(pulley)); }

// ---------------------------------------------------------------------------
// Polarity.

void flip_polarity_nuts(Frames& frames) {
    // The order matters: update_nuts has just set every track nut's speed to 0, and speed 1 marks
    // the nuts turned here so that the second pass skips them. With the passes swapped, a minus
    // nut would become plus and then minus again.
    narrow_each(
        frames, kObject162List, [](const Sprite& n) { return n.is_animation(kPlusNut); },
        [](Sprite& n) {
            n.set_animation(kMinusNut);
            n.restart_animation();
            set_value(n, kObject162NutSpeed, 1);
        });
    narrow_each(
        frames, kObject162List,
        [](const Sprite& n) { return n.is_animation(kMinusNut) && value(n, kObject162NutSpeed) == 0; },
        [](Sprite& n) {
            n.set_animation(kPlusNut);
            n.restart_animation();
        });
}

// ---------------------------------------------------------------------------
// Hanging pulleys.

void build_pulley_rope(Frames& frames, Sprite& pulley) {
    // The pulley itself is the probe: it climbs 16 pixels a pass until it leaves the top or
    // overlaps an obstacle, while kGlobalScratch3 counts the passes.
    for (int pass = 0; pass < kRopePasses; ++pass) {
        pulley.set_y(pulley.exact_y - kRopeStep);
        add_global(frames, kGlobalScratch3, 1);
        if (pulley.y <= 0 || overlaps_obstacle(frames, pulley)) {
            break;
        }
    }
    // Ends the probing. The home y must already be stored, which is why read_nut_parameters fills
    // it in before calling place_nut.
    pulley.set_y(value(pulley, kObject162NutHomeY));
    // The count began at 1, so the rope reaches one step beyond the last probe: stopping on the
    // third pass, 48 pixels up, gives n = 4 and a rope 64 pixels high.
    const double n = global(frames, kGlobalScratch3);
    auto& rope = spawn_at(frames, create_object_82, pulley.exact_x - 16, pulley.exact_y - n * kRopeStep,
                          layer_index_of(pulley));
    // update_rope finds the rope again by this id.
    set_value(rope, kRopeOwner, value(pulley, kObject162Id));
    rope.set_pattern_scale(2, 2);
    rope.set_pattern_offset(16, 0);
    rope.set_height(double_to_int(n * kRopeStep));
    // The length at rest, to which update_rope adds the distance the pulley has come down.
    set_value(rope, kRopeHeight, rope.get_height());
    // A pulley recorded earlier starts out held, so update_hanging_pulley places it at the bottom
    // and the player cannot pull it again.
    if (recorded(frames, pulley)) {
        set_value(pulley, kObject162PulleyHeld, kPulleyHeld);
    }
}

// Pays out once per record: the key is written before the effects and the reward, and a later call
// finds it and returns. The stored 0 carries no meaning, as recorded() tests only that the key
// exists.
void record_pulley_bottom(Frames& frames, Sprite& pulley) {
    if (token_int(pulley, kTokenRecord) < 1 || recorded(frames, pulley)) {
        return;
    }
    frames.progress().insert_int(record_key(frames, pulley), 0);
    for (int i = 0; i < 2; ++i) {
        call_spawn_effects_all_object162(frames, "Back", pulley.x, pulley.y, kRecordFlash);
    }
    call_update_stack_slots_all_object162(frames, (pulley.get_box_edge(0) + pulley.get_box_edge(2)) * 0.5,
                                          (pulley.get_box_edge(1) + pulley.get_box_edge(3)) * 0.5, kRewardQuads);
    tint_red(pulley);
}

// The lowest y the pulley may reach; y grows downwards.
double bottom(const FrameObject& pulley) { return value(pulley, kObject162NutHomeY) + value(pulley, kObject162NutLength); }

// A click of the ratchet: (base + random(50)) / 1000, in single precision.
void click(Frames& frames, Sprite& pulley, double base, double volume_db, double count) {
    const float ratio = static_cast<float>(base + random(50)) / 1000.0f;
    call_play_sound_all_object162(frames, kClick, ratio, pulley.x, volume_db);
    // Subtracting instead of clearing keeps the part of the count above 0, so the clicks stay
    // evenly spaced when ticks vary in length.
    add_value(pulley, kObject162PulleyRatchet, -count);
}

// Runs after the pulley has moved, so its y may be past the bottom. The tests use >= for that
// reason, and the clamp comes last.
void update_pulley_descent(Frames& frames, Sprite& pulley) {
    const double b = bottom(pulley);
    if (pulley.exact_y >= b && token_int(pulley, kTokenRecord) != 0) {
        set_value(pulley, kObject162PulleyHeld, kPulleyHeld);
        record_pulley_bottom(frames, pulley);
    }
    // The latch allows one knock per trip. clamp_pulley_top clears it only when the pulley is back
    // home, so resting at the bottom stays silent.
    if (pulley.exact_y >= b && value(pulley, kObject162PulleyEndLatch) == 0) {
        for (const Sound& s : kBottomKnock) play_at(frames, pulley, s);
        set_value(pulley, kObject162PulleyEndLatch, 1);
    }
    if (value(pulley, kObject162PulleyRatchet) > 0) {
        click(frames, pulley, 600, -5, kClickDown);
    }
    if (pulley.exact_y >= b) {
        pulley.set_y(b);
        set_value(pulley, kObject162PulleyRatchet, 0);
    }
}

// Expects the lowering speed in kGlobalScratch37, set by update_hanging_pulley.
void lower_pulley(Frames& frames, Sprite& pulley) {
    const double speed = global(frames, kGlobalScratch37);
    if (!stopped(frames, pulley)) {
        // Tells update_hanging_pulley that the pulley was pulled this tick, so it does not wind up
        // in the same tick.
        set_global(frames, kGlobalCounter, 1);
        pulley.set_y(pulley.exact_y + frame_delta * speed);
        set_global(frames, kGlobalScratch7, 1);
        // Each pull restarts the wait and takes the winding speed back to 0, so the pulley starts
        // winding from rest once let go.
        set_value(pulley, kObject162PulleyWindSpeed, 0);
        set_value(pulley, kObject162PulleyDelay, kWindDelay);
        add_value(pulley, kObject162PulleyRatchet, sixtieths());
        update_pulley_descent(frames, pulley);
    }
    // A blocked platform sends the pulley back up by one tick's worth of lowering.
    if (stopped(frames, pulley)) {
        pulley.set_y(pulley.exact_y - speed * frame_delta);
    }
    // Done whether or not the pulley was stopped, so the hanging player stays level with it.
    set_value(player_sprite(frames), kRobinSwingY, pulley.y);
}

// Ends the climb at home. With home at 100 and the pulley arriving at 98, the latch is still 1, so
// it knocks once, clears the latch and is set to 100. In later ticks the latch is 0, so a pulley
// resting at home makes no sound.
void clamp_pulley_top(Frames& frames, Sprite& pulley) {
    const double home = value(pulley, kObject162NutHomeY);
    if (pulley.exact_y > home) {
        set_value(pulley, kObject162PulleyEndLatch, 1);
    }
    if (value(pulley, kObject162PulleyEndLatch) == 1) {
        add_value(pulley, kObject162PulleyRatchet, sixtieths());
    }
    if (pulley.exact_y <= home && value(pulley, kObject162PulleyEndLatch) == 1) {
        for (const Sound& s : kTopKnock) play_at(frames, pulley, s);
        set_value(pulley, kObject162PulleyEndLatch, 0);
    }
    if (pulley.exact_y < home) {
        pulley.set_y(home);
    }
}

void raise_pulley(Frames& frames, Sprite& pulley) {
    if (value(pulley, kObject162PulleyDelay) <= 0) {
        pulley.set_y(pulley.exact_y - value(pulley, kObject162PulleyWindSpeed) * frame_delta);
        set_global(frames, kGlobalScratch7, 1);
        clamp_pulley_top(frames, pulley);
    }
    if (value(pulley, kObject162PulleyRatchet) > 0) {
        click(frames, pulley, 700, -6, kClickUp);
    }
}

// While a platform blocks the pulley, the delay stands still and the pulley moves down by its
// winding speed, the reverse of a tick of raise_pulley.
void retract_pulley(Frames& frames, Sprite& pulley) {
    if (!stopped(frames, pulley)) {
        add_value(pulley, kObject162PulleyDelay, -sixtieths());
        raise_pulley(frames, pulley);
    } else {
        pulley.set_y(pulley.exact_y + value(pulley, kObject162PulleyWindSpeed) * frame_delta);
    }
}

// How far down the pulley is, 0 at home and 1 at the bottom. A pulley
// without travel is at home: its fraction would be 0 / 0, and the
// platforms would be placed at a rounded NaN.
void report_pulley_state(Frames& frames, Sprite& pulley) {
    // Moved on before the call, so the platforms receive 2 as the held number, and the caller's
    // test for a state below kPulleyReported keeps this from running again.
    if (value(pulley, kObject162PulleyHeld) == kPulleyHeld) {
        set_value(pulley, kObject162PulleyHeld, kPulleyReported);
    }
    const double travel = value(pulley, kObject162NutLength);
    // With home at y 200 and a travel of 160, a pulley at y 240 reports 40 / 160 = 0.25.
    const double fraction =
        travel == 0 ? 0.0 : event_div_single(pulley.exact_y - value(pulley, kObject162NutHomeY), travel);
    call_apply_pulley_state_all_object162(frames, value(pulley, kObject162LinkId),
                                          value(pulley, kObject162PulleyHeld), fraction);
}

void update_rope(Frames& frames, Sprite& pulley) {
    const double id = value(pulley, kObject162Id);
    each_instance<PatternBackdrop>(frames, kRopeList, [&](PatternBackdrop& rope) {
        if (value(rope, kRopeOwner) != id) {
            return;
        }
        rope.move_behind(pulley);
        // The rope's top stays put and only its height grows. A rope 64 high at rest, with the
        // pulley 40 down, becomes 104 high and its pattern shifts by 40 * -0.75 = -30.
        rope.set_height(double_to_int(pulley.exact_y - value(pulley, kObject162NutHomeY) + value(rope, kRopeHeight)));
        rope.set_pattern_offset(8, static_cast<float>((rope.get_height() - value(rope, kRopeHeight)) * -0.75));
    });
}

// Handles one pulley for one tick: pull, or else wind up, then pin, report and redraw the rope.
// kGlobalCounter and kGlobalScratch7 must be 0 on entry, which update_nuts sees to for each
// pulley.
void update_hanging_pulley(Frames& frames, Sprite& pulley) {
    const double held = value(pulley, kObject162PulleyHeld);
    if (held == kPulleyFree && value(player_controller(frames), kMotherMove1) == kPlayerHangingFromWrench &&
        value(pulley, kObject162HangPointInUse) == 1 && pulley.exact_y < bottom(pulley)) {
        set_global(frames, kGlobalScratch7, 1);
        set_global(frames, kGlobalScratch37, value(pulley, kObject162NutSpeed));
        lower_pulley(frames, pulley);
    }
    // Read again because lower_pulley may just have changed the state to held.
    const bool free = value(pulley, kObject162PulleyHeld) == kPulleyFree;
    if (free && global(frames, kGlobalCounter) == 0 && value(pulley, kObject162PulleyDelay) <= 0 &&
        !stopped(frames, pulley)) {
        const double top = value(pulley, kObject162PulleyTopSpeed);
        // Gains twice the top speed per second, so a top of 100 is reached after half a second and
        // then capped.
        add_value(pulley, kObject162PulleyWindSpeed, 2 * top * frame_delta);
        if (value(pulley, kObject162PulleyWindSpeed) > top) {
            set_value(pulley, kObject162PulleyWindSpeed, top);
        }
    }
    if (free && global(frames, kGlobalCounter) == 0) {
        set_global(frames, kGlobalScratch7, 1);
        retract_pulley(frames, pulley);
    }
    // Comes before the report, so a pulley that has just become held reports a fraction of exactly
    // 1.
    if (value(pulley, kObject162PulleyHeld) == kPulleyHeld) {
        pulley.set_y(bottom(pulley));
    }
    if (value(pulley, kObject162PulleyHeld) < kPulleyReported && global(frames, kGlobalScratch7) == 1) {
        report_pulley_state(frames, pulley);
    }
    update_rope(frames, pulley);
    // A stop lasts for one update, so a platform that is still blocked has to raise the key anew.
    frames.working().remove(stop_key(pulley));
}

// ---------------------------------------------------------------------------
// Track nuts.

void place_nut(Frames& frames, Sprite& nut) {
    // A speed that was set before the parameters are read is kept; the token only fills in a 0.
    if (value(nut, kObject162NutSpeed) == 0) {
        set_value(nut, kObject162NutSpeed, token_int(nut, kTokenSpeed));
    }
    const int n = token_int(nut, kTokenStartDivisor);
    if (n > 0) {
        // A length of 256 with divisor 4 starts the nut 64 pixels along; at angle 0 that is 64
        // pixels to the right of home.
        const double along = static_cast<float>(value(nut, kObject162NutLength)) / static_cast<float>(n);
        set_value(nut, kObject162NutTravelled, along);
        const double a = value(nut, kObject162NutAngle);
        nut.set_position(value(nut, kObject162NutHomeX) + along * cos_degrees(a),
                         value(nut, kObject162NutHomeY) + along * sin_degrees(a));
    }
    if (recorded(frames, nut)) {
        tint_red(nut);
    }
    if (value(nut, kObject162NutMode) == kPulley) {
        build_pulley_rope(frames, nut);
    }
}

void read_nut_parameters(Frames& frames, Sprite& nut) {
    // Takes the nut out of the kSetupDone selection in update_nuts, so its parameters are read
    // only once.
    set_value(nut, kObject162Setup, kParametersRead);
    set_value(nut, kObject162NutAngle, token_int(nut, kTokenAngle));
    set_value(nut, kObject162NutLength, token_int(nut, kTokenLength));
    set_value(nut, kObject162NutDirection, 1);
    set_value(nut, kObject162NutMode, token_int(nut, kTokenMode));
    // Home is the placed position, so it is stored before place_nut shifts the nut along its
    // track.
    set_value(nut, kObject162NutHomeX, nut.exact_x);
    set_value(nut, kObject162NutHomeY, nut.exact_y);
    // The starting count that build_pulley_rope relies on.
    set_global(frames, kGlobalScratch3, 1);
    place_nut(frames, nut);
}

// The player's move with the nut this tick, d along the track's direction.
struct Carry {
    double dx;
    double dy;
};

// Undoes carry_rider's move on both the controller and the visible sprite, then makes the player
// let go and clears the movement state, so the nut goes on without its rider.
void push_back_nut_rider(Frames& frames, const Carry& c) {
    Sprite& player = player_controller(frames);
    add_value(player, kMotherX, -c.dx);
    add_value(player, kMotherY, -c.dy);
    Sprite& sprite = player_sprite(frames);
    sprite.set_position(sprite.exact_x - c.dx, sprite.exact_y - c.dy);
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    call_release_player_all_object272_object162(frames);
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherFreePos}) {
        set_value(player, k, 0);
    }
    set_value(player, kMotherMultiY, 1);
}

void carry_rider(Frames& frames, const Sprite& nut) {
    // The distance the nut really moved. If it was 3 pixels from the end with a step of 5, it has
    // already been set to the end, and the rider is carried 3. The distance has no sign, so the
    // direction supplies it.
    const double d = std::hypot(nut.exact_x - value(nut, kObject162NutLastX), nut.exact_y - value(nut, kObject162NutLastY));
    const double a = value(nut, kObject162NutAngle);
    const double direction = value(nut, kObject162NutDirection);
    const Carry c{d * cos_degrees(a) * direction, d * sin_degrees(a) * direction};
    Sprite& player = player_controller(frames);
    add_value(player, kMotherX, c.dx);
    add_value(player, kMotherY, c.dy);
    // Fractions build up in kMotherX and kMotherY and only the position is rounded; otherwise
    // steps below half a pixel would never move the player.
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    Sprite& sprite = player_sprite(frames);
    sprite.set_position(sprite.exact_x + c.dx, sprite.exact_y + c.dy);
    if (overlaps_obstacle(frames, player)) {
        push_back_nut_rider(frames, c);
    }
}

// Called right after the step. An end counts only when the nut is heading for it, so a nut that
// has just turned there is not turned again. With length 300 and 303 travelled, it is set to 300
// and its direction becomes -1.
void turn_nut_and_carry_player(Frames& frames, Sprite& nut) {
    const double a = value(nut, kObject162NutAngle);
    const double length = value(nut, kObject162NutLength);
    const double direction = value(nut, kObject162NutDirection);
    if (value(nut, kObject162NutTravelled) >= length && direction == 1) {
        nut.set_position(value(nut, kObject162NutHomeX) + length * cos_degrees(a),
                         value(nut, kObject162NutHomeY) + length * sin_degrees(a));
        set_value(nut, kObject162NutTravelled, length);
        set_global(frames, kGlobalCounter, 1);
    }
    if (value(nut, kObject162NutTravelled) <= 0 && direction == -1) {
        nut.set_position(value(nut, kObject162NutHomeX), value(nut, kObject162NutHomeY));
        set_value(nut, kObject162NutTravelled, 0);
        set_global(frames, kGlobalCounter, 1);
    }
    if (value(nut, kObject162HangPointInUse) == 1) {
        carry_rider(frames, nut);
    }
    // The flip waits until the rider has been carried, because carry_rider reads the direction of
    // the move just made.
    if (global(frames, kGlobalCounter) == 1) {
        set_value(nut, kObject162NutDirection, -direction);
    }
}

void move_nut_along_track(Frames& frames, Sprite& nut) {
    const double a = value(nut, kObject162NutAngle);
    const double step = frame_delta * value(nut, kObject162NutSpeed) * value(nut, kObject162NutDirection);
    // Stored before the move, since carry_rider measures the tick's distance from here.
    set_value(nut, kObject162NutLastX, nut.exact_x);
    set_value(nut, kObject162NutLastY, nut.exact_y);
    nut.set_position(nut.exact_x + step * cos_degrees(a), nut.exact_y + step * sin_degrees(a));
    add_value(nut, kObject162NutTravelled, step);
    set_global(frames, kGlobalCounter, 0);
    turn_nut_and_carry_player(frames, nut);
}

// Speed doubles as the on switch: at 0 the nut or pulley is left out of its update altogether.
bool switched_on(const FrameObject& nut, double mode) {
    return value(nut, kObject162NutSpeed) > 0 && value(nut, kObject162NutMode) == mode;
}

}  // namespace nuts_cpp

// The polarity press comes first, so nuts it switches off stay still this tick, and the parameters
// are read before the moves, so a new nut already moves in its first tick.
void update_nuts(Frames& frames) {
    using namespace nuts_cpp;
    if (working(frames).has(kPolaritySwitch)) {
        narrow(frames, kObject162List, value_equals(kObject162NutMode, kTrackNut), [&] {
            each_selected(mechanics_list(frames), [](Sprite& nut) { set_value(nut, kObject162NutSpeed, 0); });
            flip_polarity_nuts(frames);
        });
    }
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                        [&](Sprite& nut) { read_nut_parameters(frames, nut); });
    narrow_each_counted(
        frames, kObject162List, [](const FrameObject& n) { return switched_on(n, kTrackNut); },
        [&](Sprite& nut) { move_nut_along_track(frames, nut); });
    narrow_each_counted(
        frames, kObject162List, [](const FrameObject& n) { return switched_on(n, kPulley); },
        [&](Sprite& pulley) {
            // These globals are shared by all pulleys, so without the reset one pulley's pull
            // would keep the next from winding up.
            set_global(frames, kGlobalCounter, 0);
            set_global(frames, kGlobalScratch7, 0);
            update_hanging_pulley(frames, pulley);
        });
}
