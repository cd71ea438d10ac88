// The puppet fight's phase group: the group of each phase, the royal-bomb
// tip that hangs over the agent, and the phase timer; phase 1, the
// opening rise of the head, is here too.
#include "game/definitions/creators.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_phases_cpp {

using namespace kibuka;

constexpr double kTipKind = 3606;
constexpr double kTipId = -54684;
constexpr double kAgentPromptKind = 337;
constexpr double kTipAbovePlaceholder = 180;
constexpr double kTipLeftMargin = 64;
constexpr double kTipRightMargin = 48;

// The arc follows sin(2t + 180) times 510, with y growing downward: the offset is 0 at timer 0 and
// -510 at timer 45, the top of the rise.
constexpr double kRiseArc = 510;
// Each From and To pair is a half-open window. The timer is moved to To as soon as it is found
// inside, so the step runs once even if a frame skips the exact From value: a timer of 26 becomes
// 45, which no longer passes the test.
constexpr double kSpinFrom = 25;
constexpr double kSpinTo = 45;
constexpr double kLandingFrom = 75;
constexpr double kLandingTo = 95;
constexpr double kSlamSpin = 20;
constexpr double kSlamLanding = 60;
constexpr double kHandOverFrom = 140;
constexpr double kHandOverTo = 145;

bool is_tip(const FrameObject& text) { return value(text, kTextLineId) == kTipKind; }

void each_selected_controller(Frames& frames, void (*fn)(Sprite&)) {
    each_selected(frames.list(kBossControllerList), fn);
}

// Holds a timer at or below 0 on 0 and sets up the opening pose. The timer moves on at the end of
// run_kibuka_phases, so later calls find it above 0 and leave the pose alone.
void start_rise(Frames& frames) {
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) <= 0; }, [&] {
        reset_pose_abc(frames);
        each_selected_controller(frames, [](Sprite& c) {
            set_value(c, kBossControllerPhaseTimer, 0);
            set_value(c, kBossControllerMove, kKibukaSlam);
        });
        each_instance(frames, kPartList, [](Sprite& part) { part.set_visible(true); });
    });
}

// Runs after start_rise, so the first frame already uses timer 0 and puts the head one scaled
// height below the ground line. From 95 on the head's y is left to other code.
void raise_head(Frames& frames) {
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) >= 0 && phase_timer(c) < kLandingTo; },
                       [&] {
                           each_head_with_controller(frames, [](Sprite& head, const Sprite& c) {
                               const double arc = sin_degrees(2 * phase_timer(c) + 180) * kRiseArc;
                               head.set_y(arc + ground(c) + head.get_scaled_height());
                           });
                       });
}

void run_kibuka_rise(Frames& frames) {
    start_rise(frames);
    raise_head(frames);
    narrow_each(frames, kBossControllerList,
                [](const FrameObject& c) { return phase_timer(c) >= kSpinFrom && phase_timer(c) < kSpinTo; },
                [](Sprite& c) {
                    set_value(c, kBossControllerPhaseTimer, kSpinTo);
                    set_value(c, kBossControllerMoveTimer, kSlamSpin);
                });
    narrow_each(frames, kBossControllerList,
                [](const FrameObject& c) { return phase_timer(c) >= kLandingFrom && phase_timer(c) < kLandingTo; },
                [](Sprite& c) {
                    set_value(c, kBossControllerPhaseTimer, kLandingTo);
                    set_value(c, kBossControllerMoveTimer, kSlamLanding);
                });
    // The way out of the rise needs the hand-over mark as well as the timer. The mark is cleared
    // together with the phase change, so that it is used up once, and the timer starts again from
    // 0 for the shooting phase.
    narrow_each(
        frames, kBossControllerList,
        [](const FrameObject& c) {
            return value(c, kBossControllerHandOver) == 1 && phase_timer(c) >= kHandOverFrom && phase_timer(c) < kHandOverTo;
        },
        [](Sprite& c) {
            set_value(c, kBossControllerPhaseTimer, 0);
            set_value(c, kBossControllerHandOver, 0);
            set_value(c, kBossControllerPhase, kKibukaPhaseShooting);
        });
}

// The left margin is applied first and the right one second, so the right edge wins for a very
// wide tip. With a play width of 800 and a tip 700 wide, the right limit is 800 - 700 - 48 = 52,
// and a tip held at 64 is moved to 52.
void clamp_royal_bomb_tip(Frames& frames) {
    ObjectList& tips = frames.list(kTextList);
    each_selected(tips, [](Sprite& tip) {
        if (value(tip, kTextViewX) < kTipLeftMargin) set_value(tip, kTextViewX, kTipLeftMargin);
    });
    const double view = global(frames, kGlobalPlayWidth);
    each_selected(tips, [&](Sprite& tip) {
        const double right = view - value(tip, kTextWidest) - kTipRightMargin;
        if (value(tip, kTextViewX) > right) set_value(tip, kTextViewX, right);
    });
}

// The tips follow the agent's placeholders (tip k with placeholder k,
// counting round); a tip keeps its place while there is none.
void place_royal_bomb_tips(Frames& frames) {
    narrow(frames, kNpcList, value_equals(kNpcType, kAgentPlaceholder), [&] {
        narrow(frames, kTextList, is_tip, [&] {
            ObjectList& tips = frames.list(kTextList);
            ObjectList& placeholders = frames.list(kNpcList);
            const Sprite& view = reference_object(frames);
            each_selected_pair(tips, placeholders, [&](Sprite& tip, const Sprite& agent) {
                // The tip's position is relative to the view, so the view's own place is taken off
                // after centring: an agent at 1000, a tip 200 wide and a view at 600 give 1000 -
                // 100 - 600 = 300.
                set_value(tip, kTextViewX, agent.exact_x - 0.5 * value(tip, kTextWidest) - view.exact_x);
            });
            each_selected_pair(tips, placeholders, [&](Sprite& tip, const Sprite& agent) {
                set_value(tip, kTextViewY,
                          agent.exact_y - kTipAbovePlaceholder - value(tip, kTextOffsetY) - view.exact_y);
            });
            // Clamping comes last because it corrects the x that was just written.
            clamp_royal_bomb_tip(frames);
        });
    });
}

// Drops the mark left by show_royal_bomb_tip as soon as one selected controller is in another
// phase than the hole. With no controller selected the mark stays.
void forget_tip_outside_hole_phase(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kRoyalBombTip)) return;
    bool outside = false;
    each_selected(frames.list(kBossControllerList), [&](Sprite& c) { outside = outside || phase(c) != kKibukaPhaseHole; });
    if (outside) w.remove(kRoyalBombTip);
}

struct PhaseGroup {
    double phase;
    void (*run)(Frames&);
};

// The phase is compared when a row's turn comes, not once for the whole table. A controller that
// one group moves to a phase further down the table can therefore be run by that later group in
// the same call.
template <std::size_t N>
void run_phase_groups(Frames& frames, const PhaseGroup (&groups)[N]) {
    for (const PhaseGroup& group : groups) {
        narrow(frames, kBossControllerList, value_equals(kBossControllerPhase, group.phase), [&] { group.run(frames); });
    }
}

// The groups are split in two because run_kibuka_phases looks after the tip between them: a phase
// change made by these two is seen before the tip's mark is checked.
constexpr PhaseGroup kEarlyPhases[] = {
    {kKibukaPhaseRise, run_kibuka_rise},
    {kKibukaPhaseShooting, run_kibuka_shooting},
};
constexpr PhaseGroup kLatePhases[] = {
    {kKibukaPhaseHole, run_kibuka_hole_phase},
    {kKibukaPhaseLauncher, run_kibuka_launcher_phase},
    {kKibukaPhaseLastStand, run_kibuka_last_stand},
    {kKibukaPhaseDefeat, run_kibuka_defeat},
};

}  // namespace kibuka_phases_cpp

namespace kibuka {

// Asks the open agent prompts to advance, then spawns the tip at 0, 0. That place is provisional:
// place_royal_bomb_tips moves the tip over a placeholder, finding it by the line id written here.
void show_royal_bomb_tip(Frames& frames) {
    using namespace kibuka_phases_cpp;
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextLineId) == kAgentPromptKind) set_value(text, kTextAdvanceRequest, 1);
    });
    Sprite& tip = spawn_at(frames, create_object_88, 0, 0, kLayerText);
    set_value(tip, kTextLineId, kTipKind);
    set_value(tip, kTextId, kTipId);
    working(frames).insert(kRoyalBombTip, 0);
}

void run_kibuka_phases(Frames& frames) {
    using namespace kibuka_phases_cpp;
    run_phase_groups(frames, kEarlyPhases);
    forget_tip_outside_hole_phase(frames);
    place_royal_bomb_tips(frames);
    run_phase_groups(frames, kLatePhases);
    // The timer moves on after the groups, so a group sees the value left by the call before. A
    // group that resets it to 0 finds one frame's worth of time on it in the next call.
    each_selected(frames.list(kBossControllerList),
                  [](Sprite& c) { add_value(c, kBossControllerPhaseTimer, sixtieths()); });
}

}  // namespace kibuka
