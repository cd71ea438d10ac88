// The hide-and-shoot chase: how the chaser sees and loses the player, walks
// up to shooting range, searches, how the player hides, and the lines the
// chase opens while it runs (the hiding hint, the taunt, the stay-up hint).
#include "game/definitions/values/object141.h"
#include "game/events/first_area/enemy_kit.h"
#include "game/events/first_area/hide_and_shoot_chase.h"

namespace hide_and_shoot_sight_cpp {

using namespace chase;

constexpr double kLowerLevelNear = 640;
constexpr double kHidingNear = 112;
constexpr double kHangReach = 704;  // a hanging player this near the post keeps the chaser walking
constexpr double kSearchWait = 35;
constexpr double kSearchWindUp = 60;
constexpr double kSearchWalk = 61;
// Counting stops between 50 and 62. The values 60 and 61 lie in that gap, so the wind-up and the
// walk last as long as the animation and the distance need.
constexpr double kSearchSlowFrom = 50;
constexpr double kSearchCounts = 62;
constexpr double kSearchLooking = 100;
// The first wait while looking runs from 100 to 220, which is 120 counts; the search then goes
// back to 62, so later turns come 158 counts apart.
constexpr double kSearchTurnAgain = 220;
constexpr double kSearchPostReach = 192;
constexpr int kSearchMarkFrame = 26;
constexpr double kLowerFloorY = 1754;
constexpr double kStayUpAfter = 800;
constexpr double kTauntAfter = 300;
constexpr double kTauntEvery = 500;
constexpr double kHidingHintLine = 996;
constexpr double kTauntLine = 998;
constexpr double kStayUpLine = 999;

void chaser_spots_player(Frames& frames) {
    Store w = working(frames);
    // The warning marker is for a chaser that had lost the player, at -1; a chaser still at 0
    // changes to 1 without one.
    if (w.number(kChaseSeeYou) == -1) spawn_warning_marker(frames, the_chaser(frames));
    w.set(kChaseSeeYou, 1);
}

// Answers through kGlobalCounter and only ever writes 1, so the caller has to clear it first, or
// an old 1 would count as a sighting.
void check_chaser_line_of_sight(Frames& frames) {
    Store w = working(frames);
    bool sees = false;
    each_chaser(frames, [&](const Sprite& c) { sees = sees || value(c, kNpcFindPlayer) == -2; });
    // A player at or above the upper level counts as seen even without a -2, as long as the chaser
    // isn't below.
    if (sees || (player_y(frames) <= w.number(kChaseUpperY) && w.number(kChaserBelow) == 0)) {
        set_global(frames, kGlobalCounter, 1);
    }
}

void open_hiding_hint(Frames& frames) {
    Store w = working(frames);
    // The exact comparison works because update_chaser_approach assigns kHidingNear itself to
    // kChaseNear, with no arithmetic in between.
    if (w.number(kChaseHintShown) != 0 || w.number(kChaseNear) != kHidingNear || w.number(kChaseHiding) != 1) return;
    w.set(kChaseHintShown, 1);
    open_line(frames, kHidingHintLine);
}

void show_chaser_lost_mark(Frames& frames) {
    spawn_mark_following(frames, the_chaser(frames), kSearchMarkFrame);
    Store w = working(frames);
    // A negative timer is switched off: update_player_hiding counts it only from 0 up.
    if (w.number(kChaseStayUpTimer) >= 0) w.set(kChaseStayUpTimer, -1);
}

// A new line in place of every line of the chase being shown.
void replace_lines(Frames& frames, double line) {
    close_watcher_lines(frames);
    open_line(frames, line);
}

void check_stay_up_hint(Frames& frames) {
    Store w = working(frames);
    // The timer runs on while the player is below the threshold, so a hint that is already due
    // opens as soon as they come up. Back at 0, it takes another 800 counts.
    if (w.number(kChaseStayUpTimer) >= kStayUpAfter && player_y(frames) <= w.number(kChaseThreshold)) {
        w.set(kChaseStayUpTimer, 0);
        replace_lines(frames, kStayUpLine);
    }
}

bool faces_player(Frames& frames, const Sprite& c) {
    return sign_of(player_x(frames) - c.exact_x) == value(c, kNpcDirection);
}

}  // namespace hide_and_shoot_sight_cpp

namespace chase {

using namespace hide_and_shoot_sight_cpp;

void check_chaser_alerted(Frames& frames) {
    if (value(first_sprite(frames, kOverlay141List), kOverlayFireRequest) > 0 || working(frames).number(kChaseHit) != 0) {
        chaser_spots_player(frames);
    }
}

// kChaseApproach runs from 0, standing, through 1, winding up, and 2, walking, to 3, stopping, and
// back to 0. start_chaser_level_change reads the 2 to skip its own wind-up.
void update_chaser_approach(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaserBelow) == 1) w.set(kChaseNear, kLowerLevelNear);
    // Movement is switched off here and on again further down if the chaser is walking. A search
    // is left out because run_chaser_search sets the movement itself.
    if (w.number(kChaseSearch) == 0) set_moving(frames, 0);
    // Comes after the check for the lower level, so that 112 wins over 640 when the player hides.
    if (w.number(kChaseHiding) == 1) w.set(kChaseNear, kHidingNear);
    // Just dropped down: a player who hides or does not hang is searched for.
    if (w.number(kChaseSeeYou) == 2 && w.number(kChaseHiding) == 1) w.set(kChaseSeeYou, -1);
    if (w.number(kChaseSeeYou) == 2 && !player_hangs(frames)) w.set(kChaseSeeYou, -1);
    if (w.number(kChaseSeeYou) == 2) w.set(kChaseSeeYou, 1);
    set_global(frames, kGlobalCounter, 0);
    check_chaser_line_of_sight(frames);
    narrow(frames, kNpcList, [&](const Sprite& c) { return faces_player(frames, c); }, [&] {
        if (global(frames, kGlobalCounter) == 1 && w.number(kChaseSeeYou) <= 0 && w.number(kChaseHiding) == 0) {
            chaser_spots_player(frames);
        }
    });
    const double near = w.number(kChaseNear);
    narrow(frames, kNpcList, [&](const Sprite& c) { return player_distance_x(frames, c.exact_x) > near; }, [&] {
        if (w.number(kChaseApproach) != 0 || w.number(kChaseSeeYou) != 1) return;
        w.set(kChaseApproach, 1);
        w.set(kChaseShooting, 0);
        play_at_chaser(frames, kWindUpSound, 1.4, -12);
        each_body(frames, [](Sprite& b) { restart_animation(b, "Outreach"); });
    });
    if (w.number(kChaseApproach) == 1 && bodies_where(frames, plays_at("Outreach", 5), restart_walk)) {
        w.set(kChaseApproach, 2);
    }
    if (w.number(kChaseApproach) == 2) set_moving(frames, 1);
    // From here the counter means something else: 1 keeps the chaser walking although the player
    // is within range.
    set_global(frames, kGlobalCounter, 0);
    if (w.number(kChaseFromBelow) == 1 && player_hangs(frames) &&
        player_distance_x(frames, w.number(kChasePostX)) <= kHangReach) {
        set_global(frames, kGlobalCounter, 1);
    }
    narrow(frames, kNpcList, [&](const Sprite& c) { return player_distance_x(frames, c.exact_x) <= near; }, [&] {
        if (global(frames, kGlobalCounter) != 0 || w.number(kChaseSeeYou) != 1 || w.number(kChaseApproach) != 2) return;
        w.set(kChaseApproach, 3);
        each_body(frames, [](Sprite& b) { play_from_frame(b, "Outreach", 4); });
    });
    if (w.number(kChaseApproach) == 3 && bodies_where(frames, at_frame(6), [](Sprite& b) { restart_animation(b, "Default"); })) {
        w.set(kChaseApproach, 0);
        open_hiding_hint(frames);
    }
}

void run_chaser_search(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseSearch) < kSearchSlowFrom) w.add(kChaseSearch, sixtieths());
    if (w.number(kChaseSearch) >= kSearchCounts) w.add(kChaseSearch, sixtieths());
    // Jumping from 35 or a little over to 60 leaves the range, so the sound and the animation
    // start once.
    if (w.number(kChaseSearch) >= kSearchWait && w.number(kChaseSearch) < kSearchWindUp) {
        w.set(kChaseSearch, kSearchWindUp);
        play_at_chaser(frames, kWindUpSound, 1.4, -12);
        each_body(frames, [](Sprite& b) { restart_animation(b, "Outreach"); });
    }
    if (w.number(kChaseSearch) == kSearchWindUp && bodies_where(frames, plays_at("Outreach", 5), restart_walk)) {
        w.set(kChaseSearch, kSearchWalk);
        set_moving(frames, 1);
    }
    if (w.number(kChaseSearch) == kSearchWalk) {
        const double post = w.number(kChasePostX);
        narrow(frames, kNpcList, [post](const Sprite& c) { return std::abs(c.exact_x - post) <= kSearchPostReach; }, [&] {
            w.set(kChaseSearch, kSearchLooking);
            each_body(frames, [](Sprite& b) { restart_animation(b, "Default"); });
            w.set(kTurn, -1);
            set_moving(frames, 0);
            show_chaser_lost_mark(frames);
        });
    }
    if (w.number(kChaseSearch) >= kSearchTurnAgain) {
        w.set(kChaseSearch, kSearchCounts);
        w.set(kTurn, -1);
    }
}

void update_player_hiding(Frames& frames) {
    Store w = working(frames);
    const Sprite& player = player_controller(frames);
    // All three have to hold at once: at the lower floor's height or further down, not in the air,
    // and crouching. The flag is set here but not cleared when the player gets up.
    if (player_y(frames) >= kLowerFloorY && value(player, kMotherAir) == 0 &&
        value(player, kMotherMoveState) == kMoveStateCrouching) {
        w.set(kChaseHiding, 1);
        w.set(kChaseShooting, 0);
    }
    if (w.number(kChaseStayUpTimer) >= 0) {
        w.add(kChaseStayUpTimer, sixtieths());
        check_stay_up_hint(frames);
    }
}

// The timer stands still while a line of the chase is shown.
void update_taunt_timer(Frames& frames) {
    Store w = working(frames);
    if (first_instance_where(frames, kTextList, watcher_line) != nullptr) w.subtract(kChaseTauntTimer, sixtieths());
    if (w.number(kChaseTauntTimer) >= kTauntAfter) {
        // Taking off 500 instead of writing 0 leaves about -200 after a taunt at 300, so the next
        // one needs another 500 counts, and any overshoot is carried along.
        w.subtract(kChaseTauntTimer, kTauntEvery);
        replace_lines(frames, kTauntLine);
    }
}

}  // namespace chase
