// The hide-and-seek's search and chase: the search point the seeker turns
// up at, its walk there and its looking about, its steps heard and pinged
// at the edge of the view, and the chase that ends in a catch.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/stealth.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/vocabulary.h"

namespace stealth_search_cpp {

using namespace stealth;

// The seeker's walk at a search point: how fast, how it slows, the pauses
// between changes of mind, how long it stands, and the draws that turn it
// or stop it.
constexpr double kSearchSpeed = 200;
// The search sets this rate on the seeker together with its top speed, so a search starts with
// both values whatever the seeker carried before.
constexpr double kSearchDecelerate = 3000;
constexpr double kChangeWait = 50;
constexpr double kStandFor = 75;
constexpr double kTurnDraw = 2;
// The draws are compared by equality, so they must be whole numbers, and they must stay above
// kTurnDraw so that one draw cannot both turn and stop the seeker.
constexpr double kStopDraws[] = {10, 11};
constexpr double kSpread = 96;
constexpr double kFeetBelow = 16;
constexpr double kRested = 2;
// The sight cycle: the controlled character, then the companion marker.
constexpr double kSightHalf = 10;
constexpr double kSightCycle = 20;
// The lines of a new search, and the one after a stun that holds them back.
constexpr double kLineSearch = 2140;
// The ping of an unseen step: how far off it still counts, its look.
constexpr double kPingReach = 3500;
constexpr int kPingFrame = 122;
constexpr float kPingSize = 64;
// A tuft per (1750 - maxspeed) / 180 of walking, a step per (1900 -
// maxspeed) / 90.
constexpr double kTuftPace = 1750;
constexpr double kTuftDivisor = 180;
constexpr double kStepPace = 1900;
constexpr double kStepDivisor = 90;
// The chase: the delay falls at 45 a second, 55 while harder; the steps
// close in from 40 on; the weak window falls at 50 a second.
constexpr double kChaseFall = 45;
constexpr double kChaseFallHarder = 55;
constexpr double kStepsFrom = 40;
constexpr double kAlertChased = 40;
constexpr double kAlertBelow = 10;
constexpr double kWeakFall = 50;
constexpr double kMinaCovered = 2;
constexpr double kLineMinaHalf = 2134;
constexpr double kLineShocked = 2147;
constexpr double kShockedAfter = 3;
constexpr double kChargeShown = 10000;
// The speech of the catch's scene that the chase clears.
constexpr double kCatchSpeaker = 4;

// Places and starts the selected seekers at a search point. The x begins at the point's right
// reach and loses up to twice kSpread, so a point at 1000 gives a place between about 904 and
// 1096.
void walk_at_point(Frames& frames, const Sprite& point) {
    const double x = point.exact_x;
    const double y = point.exact_y;
    each_selected(frames.list(kNpcList), [&](Sprite& seeker) {
        set_value(seeker, kNpcEnabled, 1);
        set_value(seeker, kNpcMoving, 1);
        set_value(seeker, kNpcMaxSpeed, kSearchSpeed);
        set_value(seeker, kNpcDecelerate, kSearchDecelerate);
        set_value(seeker, kNpcDirection, random(2));
        // A direction of 0 could never turn, since change_mind only negates it, so the draw of 0
        // becomes -1.
        if (value(seeker, kNpcDirection) == 0) set_value(seeker, kNpcDirection, -1);
        set_value(seeker, kNpcX, x + kSpread - random(static_cast<int>(2 * kSpread)));
        set_value(seeker, kNpcY, y + kFeetBelow);
    });
}

// The search point nearest the player controller, the first on a tie.
Sprite* nearest_point(Frames& frames) {
    // Compares squared distances, which order the points just as true distances would. The result
    // is null when no point is selected, and the caller has to test for it.
    const Sprite& controller = player_controller(frames);
    Sprite* nearest = nullptr;
    double best = 0;
    each_selected(frames.list(kObject162List), [&](Sprite& point) {
        const double dx = point.exact_x - controller.exact_x;
        const double dy = point.exact_y - controller.exact_y;
        const double d = dx * dx + dy * dy;
        // The null test lets the first point in although best starts at 0; the >= keeps the
        // earlier point when two are equally far.
        if (nearest != nullptr && d >= best) return;
        nearest = &point;
        best = d;
    });
    return nearest;
}

// kBehave2 is the standing clock here. It advances once a tick however many seekers stand, and a
// single walking seeker is enough to put it back to 0.
void stand_and_walk(Frames& frames, const Store& w) {
    ObjectList& seekers = frames.list(kNpcList);
    const auto any_moving = [&](double moving) {
        bool found = false;
        each_selected(seekers, [&](const Sprite& seeker) { found = found || value(seeker, kNpcMoving) == moving; });
        return found;
    };
    if (any_moving(0)) w.add(kBehave2, sixtieths());
    if (w.number(kBehave2) >= kStandFor) {
        each_selected(seekers, [](Sprite& seeker) {
            if (value(seeker, kNpcMoving) == 0) set_value(seeker, kNpcMoving, 1);
        });
    }
    // This test comes last so that seekers set walking just above also clear the clock; otherwise
    // it would stay at kStandFor or more and cut the next stand short.
    if (any_moving(1)) w.set(kBehave2, 0);
}

// Reads the draw left in kWalkRandom and draws nothing itself. A draw of 2 or less turns the
// walking seekers, 10 or 11 flips walking and standing, and kWalkWait must first have run out.
void change_mind(Frames& frames, const Store& w) {
    ObjectList& seekers = frames.list(kNpcList);
    if (w.number(kWalkWait) > 0) w.subtract(kWalkWait, sixtieths());
    if (w.number(kWalkWait) <= 0 && w.number(kWalkRandom) <= kTurnDraw) {
        bool turned = false;
        each_selected(seekers, [&](Sprite& seeker) {
            if (value(seeker, kNpcMoving) != 1) return;
            set_value(seeker, kNpcDirection, -value(seeker, kNpcDirection));
            turned = true;
        });
        // The wait restarts only when a seeker really turned, so a turn draw spent on standing
        // seekers costs nothing.
        if (turned) w.set(kWalkWait, kChangeWait);
    }
    const double draw = w.number(kWalkRandom);
    if (w.number(kWalkWait) <= 0 && (draw == kStopDraws[0] || draw == kStopDraws[1])) {
        // One minus the flag makes 1 into 0 and 0 into 1, so a stop draw also sets a standing
        // seeker walking before kStandFor is up.
        each_selected(seekers, [](Sprite& seeker) { set_value(seeker, kNpcMoving, 1 - value(seeker, kNpcMoving)); });
        w.set(kWalkWait, kChangeWait);
    }
}

// kBehave3 is the sight clock: below 10 the seeker is asked to find the player, from 10 on the
// marker.
void cycle_sight(Frames& frames, const Store& w) {
    w.add(kBehave3, sixtieths());
    const double look_for = w.number(kBehave3) < kSightHalf ? kFindPlayerAsked : kFindMarkerAsked;
    each_selected(frames.list(kNpcList), [&](Sprite& seeker) { set_value(seeker, kNpcFindPlayer, look_for); });
    // Subtracting the cycle rather than zeroing the clock keeps the overshoot, so 20.5 goes on
    // from 0.5 and the rhythm does not drift.
    if (w.number(kBehave3) >= kSightCycle) w.subtract(kBehave3, kSightCycle);
}

// The seeker turns back at the edges of its search point.
void stay_at_point(Frames& frames, const Store& w) {
    ObjectList& seekers = frames.list(kNpcList);
    const double number = w.number(kWalkPoint);
    each_instance(frames, kObject162List, [&](const Sprite& point) {
        if (!is_object162_kind(point, kKindHiddenTrigger) || value(point, kObject162IsGrass) != 0 ||
            value(point, kObject162SearchPointNumber) != number) {
            return;
        }
        const double half = point.get_scaled_width() * 0.5;
        // The direction is set, not negated, so a seeker that stays outside for several ticks
        // keeps heading inward. With the point at 1000 and a width of 200, one at 899 gets 1 and
        // one at 1101 gets -1.
        each_selected(seekers, [&](Sprite& seeker) {
            if (seeker.exact_x < point.exact_x - half) set_value(seeker, kNpcDirection, 1);
            if (seeker.exact_x > point.exact_x + half) set_value(seeker, kNpcDirection, -1);
        });
    });
}

void drop_tuft(Frames& frames, const Sprite& seeker) {
    const double x = seeker.exact_x - 8 + random(17);
    Sprite& tuft = spawn_at(frames, create_Effects, x, seeker.exact_y, kLayerFront);
    tuft.set_animation("Bluegrass");
    // kGlobalCounter serves as a mirror sign here. update_stealth_footsteps turns a 0 into -1
    // beforehand, because a 0 would leave the tuft without width.
    set_width(tuft, tuft.get_scaled_width() * global(frames, kGlobalCounter));
    set_value(tuft, kEffectsType, kGrassTuftEffect);
}

// The steps come closer to the noticed character as the delay runs out.
void close_in(Frames& frames, const Store& w) {
    const bool harder = global(frames, kGlobalDifficulty) >= 1;
    // kBehave2 is the chase's delay here. A delay of 90 lasts two seconds at 45 a second and less
    // at the harder rate.
    w.subtract(kBehave2, frame_delta * (harder ? kChaseFallHarder : kChaseFall));
    if (first_instance_where(frames, kTextList, value_equals(kTextSpeaker, kCatchSpeaker)) != nullptr) {
        reset_object88_states_all(frames);
    }
    const bool mina = w.number(kWhoNoised) == kMina;
    const Sprite& target = mina ? first_sprite(frames, kMinaList) : player_sprite(frames);
    // The sound value rises as the delay runs out and falls with distance. For Mina, a delay of 20
    // at distance 90 gives -2 - 10 - 2 = -14; for the other character the same numbers give -10.
    w.set(kSoundKey, (mina ? -2 : 2) - w.number(kBehave2) * 0.5 - listening_distance(frames, target) / 45);
    // kWalkRandom is shared: here it carries the x at which the step sounds, in the search it is
    // the draw, and in the stun it tells whether the seeker was hurt.
    w.set(kWalkRandom, target.exact_x);
    if (w.number(kBehave2) < kStepsFrom && every(frames, LevelTimer::kSeekerChaseSteps, 0.16)) {
        call_play_sound_all_npc(frames, kStepSoundNumber, step_pitch(), w.number(kWalkRandom), w.number(kSoundKey));
    }
    if (w.number(kWhoNoised) != value(player_controller(frames), kMotherCharacter)) {
        flash_companion_alert(frames, kAlertChased, kAlertBelow);
    }
}

// Runs on every chase tick once the delay is used up, so a catch that has to wait is tried again
// on the next tick.
void catch_noticed(Frames& frames, const Store& w) {
    if (w.number(kWhoNoised) == kMina && w.number(kHideMina) == 1) w.set(kAshSays, kLineMinaHalf + random(3));
    Sprite& charge = first_sprite(frames, kOverlay141List);
    // Written after the half-hidden line so that the shocked line wins when both apply.
    if (w.number(kShockedAsh) >= kShockedAfter && value(charge, kOverlayCharge) >= kChargeFull) {
        w.set(kAshSays, kLineShocked);
        set_value(charge, kOverlayCharge, kChargeShown);
    }
    const Sprite& controller = player_controller(frames);
    if (w.number(kWhoNoised) == value(controller, kMotherCharacter)) {
        call_stealth_catch_all_npc(frames);
        return;
    }
    // The noticed one is not the controlled character here, so the catch waits until the
    // controller is out of any move and off the air.
    if (value(controller, kMotherMove1) != 0 || value(controller, kMotherAir) != 0) return;
    call_stealth_catch_all_npc(frames);
    restart_animation(player_sprite(frames), "Battler");
    each_instance(frames, kMinaList, [](Sprite& m) { restart_animation(m, "Shotgun Idle"); });
}

}  // namespace stealth_search_cpp

void pick_search_point(Frames& frames) {
    using namespace stealth_search_cpp;
    // With kAshMadeYou present the nearest selected point is taken, otherwise a random one.
    // Callers choose the candidates by what they leave selected.
    const Store w = working(frames);
    ObjectList& points = frames.list(kObject162List);
    Sprite* point = w.has(kAshMadeYou) ? nearest_point(frames) : static_cast<Sprite*>(pick_random_instance(points));
    // Leaving before the first write keeps the old state and walk keys whole when there is no
    // point.
    if (point == nullptr) return;
    w.set(kBehave, kSearching);
    w.set(kWalkPoint, value(*point, kObject162SearchPointNumber));
    w.set(kWalkWait, kChangeWait);
    for_seekers(frames, [&] { walk_at_point(frames, *point); });
    set_value(*point, kObject162SearchPointRest, kRested);
    // The scratch global is cleared first and raised only while the hint is showing, so the search
    // remark, one of 2140 to 2142, does not talk over it.
    set_global(frames, kGlobalScratch43, 0);
    if (showing_line(frames, kLineBackHint)) set_global(frames, kGlobalScratch43, 1);
    if (global(frames, kGlobalScratch43) == 0) say_remark(frames, kLineSearch + random(3));
}

void update_stealth_search(Frames& frames) {
    using namespace stealth_search_cpp;
    const Store w = working(frames);
    // stay_at_point runs after change_mind, so the edge of the point has the last word over a
    // random turn in the same tick.
    stand_and_walk(frames, w);
    change_mind(frames, w);
    // update_stealth_footsteps leaves this key when a step sounds. Removing it before the ping
    // gives one ping for a step, not one a tick.
    if (w.has(kSonarGrass)) {
        w.remove(kSonarGrass);
        show_sonar_ping(frames);
    }
    cycle_sight(frames, w);
    stay_at_point(frames, w);
}

void show_sonar_ping(Frames& frames) {
    using namespace stealth_search_cpp;
    const Sprite& view = reference_object(frames);
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    const double cx = view.exact_x + width * 0.5;
    const double cy = view.exact_y + height * 0.5;
    // Two tests are needed: the distance from the middle of the view drops far steps, and the
    // on-screen value drops those the player can see.
    const auto unseen = [&](const Sprite& seeker) {
        return point_distance(seeker.exact_x, seeker.exact_y, cx, cy) <= kPingReach && value(seeker, kNpcOnScreen) == 0;
    };
    narrow(frames, kNpcList, unseen, [&] {
        const FrameObject& seeker = *frames.list(kNpcList).first_selected();
        Sprite& ping = spawn_at(frames, create_Effects, seeker.exact_x, seeker.exact_y, kLayerHud);
        ping.force_frame(kPingFrame);
        set_value(ping, kEffectsResize, 800);
        set_value(ping, kEffectsSubOpacity, 500);
        ping.move_to_back();
        ping.set_width(kPingSize);
        ping.set_height(kPingSize);
        // A step outside the view is pulled to its nearest edge. With the view at 1000 and a width
        // of 640, a step at x 2500 pings at 1640.
        ping.set_position(std::clamp(ping.exact_x, view.exact_x, view.exact_x + width),
                          std::clamp(ping.exact_y, view.exact_y, view.exact_y + height));
    });
}

void update_stealth_footsteps(Frames& frames) {
    using namespace stealth_search_cpp;
    if (global(frames, kGlobalCounter) == 0) set_global(frames, kGlobalCounter, -1);
    // A seeker that stands or is in the air makes no sound, and its step clocks do not advance.
    const auto walking = [](const Sprite& seeker) {
        return value(seeker, kNpcMoving) == 1 && value(seeker, kNpcAir) == 0;
    };
    narrow(frames, kNpcList, walking, [&] {
        const Store w = working(frames);
        const Sprite& first = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
        w.add(kStepSoundClock, sixtieths());
        w.add(kStepGrassClock, sixtieths());
        w.set(kSoundKey, -6 - listening_distance(frames, first) / 55);
        const double speed = value(first, kNpcMaxSpeed);
        if (w.number(kStepGrassClock) >= 0) {
            // The clock goes below 0 and climbs back, so a faster seeker waits less. At speed 200
            // the tuft wait is 1550 / 180, about 8.6, and the step wait below is 1700 / 90, about
            // 18.9.
            w.subtract(kStepGrassClock, (kTuftPace - speed) / kTuftDivisor);
            drop_tuft(frames, first);
        }
        if (w.number(kStepSoundClock) >= 0) {
            w.subtract(kStepSoundClock, (kStepPace - speed) / kStepDivisor);
            call_play_sound_all_npc(frames, kStepSoundNumber, step_pitch(), first.exact_x, w.number(kSoundKey));
            w.insert(kSonarGrass, 0);
        }
    });
}

void update_stealth_chase(Frames& frames) {
    using namespace stealth_search_cpp;
    const Store w = working(frames);
    // The second test reads the delay afresh, so the tick that uses it up goes straight on to the
    // catch.
    if (w.number(kBehave2) > 0) close_in(frames, w);
    if (w.number(kBehave2) <= 0) catch_noticed(frames, w);
    const double who = w.number(kWhoNoised);
    if ((who == kRobin && w.number(kHideRobin) == 1) || (who == kMina && w.number(kHideMina) == kMinaCovered)) {
        call_shockwood_behave_step_all_npc(frames);
        // Both keys are written after the behave step, so these values stand whatever that call
        // leaves in them.
        w.set(kBehave, kHiding);
        w.set(kNoHide, 300);
    }
    // The floor at 0 matters because update_stealth_weakness, run right after the chase, closes
    // the seeker at 0 or less. A window of 100 lasts two seconds.
    if (w.number(kVulnerableKey) > 0) w.set(kVulnerableKey, std::max(0.0, w.number(kVulnerableKey) - frame_delta * kWeakFall));
}
