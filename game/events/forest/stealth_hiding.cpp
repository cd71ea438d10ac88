// The hide-and-seek's hiding: who hides in which grass, the hide timer and
// the start of a search once both are hidden, the companion's marker, what
// the seeker notices and the chase a notice starts.
#include <cmath>
#include <limits>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/stealth.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace stealth_hiding_cpp {

using namespace stealth;

// The notice codes (global 0): noise, the controlled character seen, the
// companion seen, Mina half hidden and seen (controlled, or as companion),
// the hide timer run out.
constexpr double kNoise = 1;
constexpr double kSeen = 2;
constexpr double kCompanionSeen = 3;
constexpr double kMinaSeen = 4;
constexpr double kMinaSeenAsCompanion = 5;
constexpr double kTimeUp = 6;

// Hiding: Robin in grass (1); Mina in grass that leaves her half seen (1)
// or covers her (2). Both hidden sums to kBothHidden.
constexpr double kMinaCovered = 2;
// Robin adds at most 1 and Mina at most 2, so only Robin hidden and Mina fully covered make 3.
// Robin at 1 with Mina half hidden at 1 gives 2, which does not count as both hidden.
constexpr double kBothHidden = 3;

// The hide timer falls at 60 a second, 160 while Mina is only half hidden;
// it stands at kHideAgain or more while both are hidden.
constexpr double kHalfHiddenExtra = 100;
// From 300 the timer lasts 5 seconds at 60 a second, or under 2 seconds (300 / 160) with Robin
// hidden and Mina only half hidden.
constexpr double kHideAgain = 300;
// The grass rustles near the view.
constexpr double kRustleReach = 0.6;
constexpr double kRustleAt = 20;
// The sight: the band the seeker sees in, and its reach toward the marker.
constexpr double kSightAbove = 288;
constexpr double kSightBelow = 240;
constexpr double kMarkerReach = 640;
constexpr double kEyeHeight = 48;
// A long crawl that the seeker remarks on.
constexpr double kLongCrawl = 100;
// The chase delays: after the hide timer, after the companion was seen,
// when it was searching, otherwise.
constexpr double kDelayTimeUp = 50;
constexpr double kDelayCompanion = 180;
constexpr double kDelaySearching = 140;
constexpr double kDelay = 80;
constexpr double kAlertSeen = 80;

// The seeker's remarks (dialogue lines).
constexpr double kLineNoise = 2128;
constexpr double kLineSeen = 2131;
constexpr double kLineMinaHalf = 2134;
constexpr double kLineTimeUp = 2137;
constexpr double kLineCrawl = 2139;
constexpr double kLineHurt = 2144;
constexpr double kLineFirstTimeUp = 2150;

// Grasses and search points are the same kind of object in one list. This value alone separates
// them, so is_grass and is_search_point must keep testing opposite values.
bool is_grass(const Sprite& o) {
    return is_object162_kind(o, kKindHiddenTrigger) && value(o, kObject162IsGrass) == 1;
}
bool is_search_point(const Sprite& o) {
    return is_object162_kind(o, kKindHiddenTrigger) && value(o, kObject162IsGrass) == 0;
}
bool is_marker(const Sprite& item) { return value(item, kHudItemKind) == kSightMarkerKind; }

double controlled(Frames& frames) { return value(player_controller(frames), kMotherCharacter); }
double hidden_sum(const Store& w) { return w.number(kHideRobin) + w.number(kHideMina); }

void rustle_grass(Frames& frames) {
    const Sprite& view = camera(frames);
    const double reach = kRustleReach * global(frames, kGlobalPlayWidth);
    const auto near = [&](const Sprite& grass) {
        return is_grass(grass) && point_distance(grass.exact_x, grass.exact_y, view.exact_x, view.exact_y) <= reach;
    };
    narrow(frames, kObject162List, near, [&] {
        ObjectList& grasses = frames.list(kObject162List);
        // Only grass within reach of the camera advances its timer; the rest stands still and
        // resumes from the same value when the view comes near again.
        each_selected(grasses, [](Sprite& grass) { add_value(grass, kObject162GrassRustle, sixtieths()); });
        each_selected(grasses, [&](Sprite& grass) {
            if (value(grass, kObject162GrassRustle) < kRustleAt) return;
            // A random amount is taken off instead of setting the timer to zero, so neighbouring
            // grasses drift out of step. At 20.5 with 14 taken off, 6.5 stays and the next tuft
            // comes 13.5 sixtieths later.
            add_value(grass, kObject162GrassRustle, -(10 + random(10)));
            const std::string tuft = "AnimFrame,8,Width*,0.12,Height*,0.12,#Angle,500,#MoveDir,-90,#Resize,-200,#MoveSpeed," +
                                     int_to_string(300 + random(150));
            const double y = grass.exact_y - 64 + random(32);
            const double x = grass.exact_x - 32 + random(65);
            call_spawn_effects_all_object162(frames, kFrontLayerName, x, y, tuft);
        });
    });
}

// Hides only the controlled character, and only while crouching on a tick when not in the air. The
// companion's hidden value is left as it was.
void hide_in_grass(Frames& frames) {
    Sprite& controller = player_controller(frames);
    if (value(controller, kMotherMoveState) != kMoveStateCrouching || value(controller, kMotherAir) != 0) return;
    const Store w = working(frames);
    const double who = controlled(frames);
    each_instance(frames, kObject162List, [&](Sprite& grass) {
        if (!is_grass(grass) || !grass.overlaps(controller)) return;
        if (who == kRobin) w.set(kHideRobin, 1);
        if (who != kMina) return;
        // Touching any grass half hides Mina first, and one that covers her then raises that to 2.
        // Where she overlaps several, the last in list order decides.
        w.set(kHideMina, 1);
        if (value(grass, kObject162GrassCoversMina) == 1) w.set(kHideMina, kMinaCovered);
    });
}

void run_hide_timer(Frames& frames, const Store& w) {
    // The timer runs only in the hiding phase and stops once both are hidden. It may end a little
    // below zero, which is why update_stealth_noticing tests for zero or less.
    if (w.number(kNoHide) > 0 && hidden_sum(w) < kBothHidden && w.number(kBehave) == kHiding) {
        w.subtract(kNoHide, sixtieths());
        if (w.number(kHideRobin) == 1 && w.number(kHideMina) == 1) w.subtract(kNoHide, frame_delta * kHalfHiddenExtra);
    }
    // This only lifts a low timer up to 300; a larger value is kept. Unlike the countdown above,
    // it does not depend on the phase.
    if (w.number(kNoHide) < kHideAgain && hidden_sum(w) == kBothHidden) w.set(kNoHide, kHideAgain);
}

// Both hidden: the countdown to the search, which starts at a search
// point that has rested.
void count_down_to_search(Frames& frames, const Store& w) {
    // Requiring a count above zero makes the search start once: the tick that takes it to zero or
    // below goes on to pick a point, and later ticks return here until the count is set again.
    if (!(w.number(kSpawnCount) > 0 && hidden_sum(w) == kBothHidden && w.number(kBehave) == kHiding)) return;
    w.subtract(kSpawnCount, sixtieths());
    if (w.number(kSpawnCount) > 0) return;
    select_where(frames, kObject162List, [](const Sprite& o) {
        return is_search_point(o) && value(o, kObject162SearchPointRest) <= 0;
    }, [&] { pick_search_point(frames); });
    // Rests are counted in searches started, not in time. The pick comes before this step, so a
    // point with a rest of 1 is left out of this search and is free for the next.
    each_instance(frames, kObject162List, [](Sprite& point) {
        if (!is_search_point(point)) return;
        add_value(point, kObject162SearchPointRest, -1);
        if (value(point, kObject162SearchPointRest) < 0) set_value(point, kObject162SearchPointRest, 0);
    });
}

// Both values are simply overwritten, so when several things are noticed in one tick the last call
// decides the code and who is blamed.
void notice(Frames& frames, double code, double who) {
    set_global(frames, kGlobalCounter, code);
    working(frames).set(kWhoNoised, who);
}

// Sets the code without naming anyone; start_stealth_chase later puts the blame for a noise on the
// controlled character.
void listen(Frames& frames) {
    const Sprite& controller = player_controller(frames);
    const bool charging = value(first_sprite(frames, kOverlay141List), kOverlayFireRequest) != 0;
    const double move = value(controller, kMotherMove1);
    const bool mina_fires =
        move == kStateMinaShot && first_instance_where(frames, kMinaList, [](const Sprite& m) {
                                      return m.is_animation("Shotgun Fire");
                                  }) != nullptr;
    if (charging || move == kStateGroundPound || mina_fires) set_global(frames, kGlobalCounter, kNoise);
}

// The hide timer has run out: the seeker blames whoever is not hidden.
void time_up(Frames& frames, const Store& w) {
    // Robin is the starting answer and stays so when he is out in the open while Mina is covered.
    // Robin hidden and Mina not covered blames Mina; neither properly hidden blames the controlled
    // character.
    notice(frames, kTimeUp, kRobin);
    w.set(kAshSays, kLineTimeUp + random(2));
    const double robin = w.number(kHideRobin);
    const double mina = w.number(kHideMina);
    if (robin == 1 && mina < kMinaCovered) w.set(kWhoNoised, kMina);
    if (robin < 1 && mina < kMinaCovered) {
        w.set(kWhoNoised, controlled(frames));
        const double lenient = w.number(kLenient);
        // Each use moves the value up by one, so starting from -2 the milder line is said for two
        // such failures, and from 0 on the usual one stays.
        if (lenient == -2 || lenient == -1) {
            w.set(kAshSays, kLineFirstTimeUp);
            w.add(kLenient, 1);
            w.insert(kBanuna, 0);
        }
    }
    // The order of these two tests is a priority: the hurt retort replaces the crawl remark, which
    // replaces the lines chosen above.
    if (controlled(frames) == kRobin && w.number(kCrawlCheck) >= kLongCrawl) w.set(kAshSays, kLineCrawl);
    if (controlled(frames) == w.number(kWhoNoised) && w.number(kHurtRetort) == 1) w.set(kAshSays, kLineHurt);
}

// A seeker faces a target unless it looks away from it; straight above or
// below counts as faced.
bool faces(const Sprite& seeker, double target_x) {
    // A seeker at 500 with a target at 300 gives sign 1, so direction 1 looks away and -1 faces
    // it. Equal positions give 0, which matches neither direction.
    return value(seeker, kNpcDirection) != sign_of(seeker.exact_x - target_x);
}

// Works on the selected NPCs, by two routes: the controlled character is judged by the seeker's
// direct sight, the companion by its sight of the marker. Being hidden blocks a notice, but half
// hidden Mina is still seen, under her own codes.
void look(Frames& frames, const Store& w) {
    const Sprite& controller = player_controller(frames);
    const Sprite& robin = player_sprite(frames);
    const ObjectList& minas = frames.list(kMinaList);
    const double who = controlled(frames);
    const double robin_hidden = w.number(kHideRobin);
    const double mina_hidden = w.number(kHideMina);
    ObjectList& markers = frames.list(kHudItemList);
    bool marker_exists = false;
    each_instance(frames, kHudItemList, [&](const Sprite& item) { marker_exists = marker_exists || is_marker(item); });
    int k = 0;
    each_selected(frames.list(kNpcList), [&](Sprite& seeker) {
        // The index advances before any early return, so a seeker that sees nothing still uses up
        // its number and the pairing of the others with Minas and markers does not shift.
        const int index = k++;
        const double sight = value(seeker, kNpcFindPlayer);
        if (!(sight < -1)) return;
        // An empty list must give null here, as nth_in_list would hand back the default instance
        // and the seeker could notice a Mina who is not there.
        const FrameObject* mina = minas.empty() ? nullptr : nth_in_list(minas, index);
        if (sight == kFindPlayerSeen && in_range(seeker.exact_y, controller.exact_y - kSightAbove, controller.exact_y + kSightBelow)) {
            if (robin_hidden != 1 && who == kRobin && faces(seeker, robin.exact_x)) notice(frames, kSeen, kRobin);
            if (mina_hidden != kMinaCovered && who != kRobin && mina != nullptr && faces(seeker, mina->exact_x)) {
                notice(frames, mina_hidden == 1 ? kMinaSeen : kSeen, kMina);
            }
        }
        if (sight != kFindMarkerSeen || !marker_exists) return;
        const FrameObject* marker = nullptr;
        // The list also holds other HUD items, so it is narrowed to the markers before pairing;
        // otherwise the index could land on an item of another kind.
        select_where(frames, kHudItemList, is_marker, [&] { marker = paired_instance(markers, index); });
        if (marker == nullptr) return;
        const bool in_band = std::abs(seeker.exact_y - marker->exact_y) <= kSightAbove;
        const bool near = point_distance(seeker.exact_x, seeker.exact_y - kEyeHeight, marker->exact_x, marker->exact_y) <
                          kMarkerReach;
        if (!in_band || !near) return;
        // The marker settles height and distance, but facing is tested against the companion
        // itself.
        if (robin_hidden != 1 && who != kRobin && faces(seeker, robin.exact_x)) notice(frames, kCompanionSeen, kRobin);
        if (mina_hidden != kMinaCovered && who == kRobin && mina != nullptr && faces(seeker, mina->exact_x)) {
            notice(frames, mina_hidden == 1 ? kMinaSeenAsCompanion : kCompanionSeen, kMina);
        }
    });
}

// The chase begins with this delay.
void chase_after(Frames& frames, double delay) {
    call_shockwood_behave_step_all_npc(frames);
    const Store w = working(frames);
    w.set(kBehave, kChasing);
    w.set(kBehave2, delay);
    // Tells start_stealth_chase that a delay has been chosen, so its later, more general cases are
    // skipped.
    set_global(frames, kGlobalScratch3, 1);
}

}  // namespace stealth_hiding_cpp

// Clears the controlled character's hidden value and lets hide_in_grass earn it again each tick,
// so standing up or leaving the grass ends it at once. The companion keeps the value it had when
// last controlled.
void update_stealth_hiding(Frames& frames) {
    using namespace stealth_hiding_cpp;
    const Store w = working(frames);
    if (controlled(frames) == kRobin) w.set(kHideRobin, 0);
    if (controlled(frames) == kMina) w.set(kHideMina, 0);
    rustle_grass(frames);
    hide_in_grass(frames);
}

void update_stealth_hide_timer(Frames& frames) {
    using namespace stealth_hiding_cpp;
    const Store w = working(frames);
    run_hide_timer(frames, w);
    count_down_to_search(frames, w);
    if (w.number(kBehave) != kSearching) return;
    w.set(kWalkRandom, random(250));
    w.set(kVulnerableKey, 50);
    update_stealth_search(frames);
}

void place_companion_marker(Frames& frames) {
    using namespace stealth_hiding_cpp;
    const Store w = working(frames);
    ObjectList& markers = frames.list(kHudItemList);
    if (controlled(frames) == kMina && w.number(kHideRobin) != 1) {
        const Sprite& robin = player_sprite(frames);
        // Moves whatever HUD items are selected without checking their kind, so the caller must
        // have narrowed the list to the marker.
        each_selected(markers, [&](Sprite& marker) {
            marker.set_position(robin.exact_x, robin.exact_y - marker.get_scaled_height() * 0.5);
        });
    }
    const ObjectList& minas = frames.list(kMinaList);
    // The check for an empty list also protects the dereference below, since nth_in_list may
    // return null for one.
    if (controlled(frames) != kRobin || w.number(kHideMina) == kMinaCovered || minas.empty()) return;
    int k = 0;
    each_selected(markers, [&](Sprite& marker) {
        const FrameObject& mina = *nth_in_list(minas, k++);
        marker.set_position(mina.exact_x, mina.exact_y - marker.get_scaled_height() * 0.5);
    });
}

// The checks run from weakest to strongest: a sighting overwrites a run-out timer, which
// overwrites a noise. The notice code must be below 1 on entry, because nothing here resets it and
// a leftover value would start a chase.
void update_stealth_noticing(Frames& frames) {
    using namespace stealth_hiding_cpp;
    const Store w = working(frames);
    listen(frames);
    if (w.number(kNoHide) <= 0) time_up(frames, w);
    look(frames, w);
    if (global(frames, kGlobalCounter) < 1) return;
    set_global(frames, kGlobalScratch3, 0);
    const double controller_x = player_x(frames);
    const ObjectList& ashes = frames.list(ash_list());
    int k = 0;
    each_selected(frames.list(kNpcList), [&](Sprite& seeker) {
        const FrameObject* ash = nth_in_list(ashes, k++);
        const double x = ash != nullptr ? ash->exact_x : 0;
        // The seeker turns to the controlled character whoever was noticed: with the paired actor
        // at 500 and the controller at 300 it becomes -1, to the left.
        set_value(seeker, kNpcDirection, sign_of(controller_x - x));
    });
    start_stealth_chase(frames);
}

// Needs a notice code in the global counter, at least one selected NPC to place the sound, and the
// scratch global at 0; otherwise the delay cases at the end would be skipped.
void start_stealth_chase(Frames& frames) {
    using namespace stealth_hiding_cpp;
    const Store w = working(frames);
    const double code = global(frames, kGlobalCounter);
    if (code != kTimeUp) {
        call_play_sound_all_npc(frames, 42, 1.4, frames.list(kNpcList).first_selected()->exact_x, 3);
        w.insert(kAshMadeYou, 0);
    }
    if (code == kNoise) {
        w.set(kWhoNoised, controlled(frames));
        w.set(kAshSays, kLineNoise + random(3));
    }
    if (code == kSeen || code == kCompanionSeen) {
        w.set(kAshSays, kLineSeen + random(3));
        if (controlled(frames) == kRobin && w.number(kCrawlCheck) >= kLongCrawl) w.set(kAshSays, kLineCrawl);
    }
    if (code == kMinaSeen || code == kMinaSeenAsCompanion) w.set(kAshSays, kLineMinaHalf + random(3));
    const bool companion_seen = code == kCompanionSeen || code == kMinaSeenAsCompanion;
    // With infinity as the limit no alert is too high to be changed, so every pointer's flash is
    // set to 80.
    if (companion_seen) flash_companion_alert(frames, kAlertSeen, std::numeric_limits<double>::infinity());
    // The first matching case wins, so a companion seen during a search gets 180 and not 140. The
    // search test must come before any chase begins, since chase_after overwrites the phase it
    // reads.
    if (code == kTimeUp) chase_after(frames, kDelayTimeUp);
    if (global(frames, kGlobalScratch3) == 0 && companion_seen) chase_after(frames, kDelayCompanion);
    if (global(frames, kGlobalScratch3) == 0 && w.number(kBehave) == kSearching) chase_after(frames, kDelaySearching);
    if (global(frames, kGlobalScratch3) == 0) chase_after(frames, kDelay);
}
