// The fury's move 5 in its second encounter, with the bosses selected: the
// hurt that opens it; with the seeds in, the run to the arena's centre and
// the punch through the glass there (the breach the first time, the seed
// texts one per punch); and the prompt by which the player, standing at
// the downed fury, punches it (move 7).
#include <cmath>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object194.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace fury_glass_run_cpp {

// The move's timer: the hurt from 1 (set to 30), the pose held to 300 (to
// 820 without the seeds, which go straight to the heal marker from 180);
// the glass run held at 200 until the punch has settled.
constexpr double kHurtFrom = 1;
constexpr double kHurt = 30;
constexpr double kHurtHeldUntil = 300;
constexpr double kDownUntil = 820;
constexpr double kRunFrom = 180;
// The timer held for the whole run: start_fury_glass_run puts any reading from 200 to below 210
// back to 200, so the run lasts as long as it needs and not a fixed time.
constexpr double kRunning = 200;
constexpr double kRunHeldBelow = 210;
constexpr double kHealMarker = 310;
constexpr int kHurtFrame = 10;
constexpr double kHurtSlowTicks = 20;
constexpr double kThrownBack = -600;
constexpr const char* kHurtFlash =
    "AnimFrame,23,Width,1280,Height,720,Opacity,55,#Opacity,55,#SubOpacity,2500,#Type,16";

// The run: 700 px a second, stopped 50 px short of the centre; the punch
// lands on frame 4 and settles for 40 ticks.
constexpr double kRunSpeed = 700;
constexpr double kRunAnimationSpeed = 14;
constexpr double kStopShort = 50;
constexpr double kPunchAnimationSpeed = 9;
constexpr int kPunchLandsFrame = 4;
// The stages of "me-move6" during the run: 0 runs, 1 waits for the punch's frame, and from 2 on
// the value is itself a timer, which ends the run once it has climbed to 40.
constexpr double kRunning6 = 0;
constexpr double kPunching = 1;
constexpr double kSettling = 2;
constexpr double kSettled = 40;
constexpr double kImpactAbove = 48;
constexpr double kGlassShake = 8;
constexpr const char* kGlassImpact = "#Value2,21,#Value4,2,#Value5,1";

// The prompt: the player presses to punch while the fury is down; its
// reach is token 10 of the punch point's text.
constexpr double kPromptFrom = 30;
constexpr double kPromptUntil = 800;
// A held reading above 0 and below this counts as a press. Writing exactly this value back, as the
// prompt does on success, therefore uses the press up.
constexpr double kHeldWindow = 10;
constexpr int kReachToken = 10;

// Raising "me-texts" is what makes each text appear once: the caller shows line k only while the
// count equals k.
void show_seed_text(Frames& frames, double line) {
    working(frames).add(kMeTexts, 1);
    Sprite& text = spawn_at(frames, create_object_88, 0, 0, kLayerText);
    set_value(text, kTextLineId, line);
}

// Runs once per glass run, on the tick the punch lands. The test for a later punch comes before
// the one for the first: in the other order the first punch would set "me-glass" to 1 and at once
// count itself again as a second, with the impact and the shake on top of the breach.
void punch_fury_glass(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = first_fury_boss(frames);
    const double centre = w.number(kMeCenter);
    if (w.number(kMeGlass) >= 1) {
        w.add(kMeGlass, 1);
        call_play_sound_all_npc_n_black2(frames, 92, 1.3, 0, -5);
        call_spawn_randoms_all_npc_n_black2(frames, kFrontLayerName, centre, boss.exact_y - kImpactAbove, kGlassImpact);
        shake_camera(frames, kGlassShake);
    }
    if (w.number(kMeGlass) == 0) {
        w.set(kMeGlass, 1);
        Sprite& breach = spawn_at(frames, create_object_162, centre, boss.exact_y, kLayerBack);
        set_value(breach, kObject162Kind, kObject162KindFuryBreach);
        breach.set_animation("Ivory Breach");
        each_instance(frames, kObject194List, [](Sprite& strip) { strip.move_to_front(); });
    }
    // The seed count is read once and can equal needed + k for one k at most, so a punch shows no
    // more than one text. With 3 needed, 4 seeds in and "me-texts" at 1, k = 1 matches: the second
    // line appears and the count becomes 2.
    const double seeds = w.number(kMeSeeds);
    const double needed = w.number(kMeSeeds2);
    for (int k = 0; k < 3; ++k) {
        if (w.number(kMeTexts) == k && seeds == needed + k) show_seed_text(frames, kFurySeedTextFirst + k);
    }
}

// Ends the running stage for the bosses that are within 50 px of the centre, on either side.
void stop_fury_at_glass(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kMeCenter);
    const auto at_glass = [centre](const Sprite& b) { return std::abs(b.exact_x - centre) <= kStopShort; };
    narrow(frames, kNpcList, at_glass, [&] {
        w.set(kMeMove6, kPunching);
        each_selected(frames.list(kNpcList), [centre](Sprite& b) {
            // A step can carry the fury past the exact spot, so it is put back to 50 px on the
            // side it came from: with the centre at 3200 and direction 1 it stands at 3150, with
            // direction -1 at 3250.
            set_value(b, kNpcX, centre - value(b, kNpcDirection) * kStopShort);
        });
        each_instance(frames, kBlack2List, [](Sprite& body) {
            restart_animation(body, "Fury Punch Glass");
            body.set_animation_speed(kPunchAnimationSpeed);
        });
    });
}

// One tick of the run, called while the move's timer is held at 200. The stages are tested in
// order with fresh reads, so one tick can pass from running into punching, or from the landing
// into the settling.
void run_fury_glass_run(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove6) == kRunning6) {
        each_selected(frames.list(kNpcList), [](Sprite& b) {
            add_value(b, kNpcX, frame_delta * kRunSpeed * value(b, kNpcDirection));
        });
        stop_fury_at_glass(frames);
    }
    // At or past the frame, not equal to it, so a tick that skips frame 4 still lands the punch;
    // moving to the settling stage keeps it from landing twice.
    const auto landed = [](const Sprite& body) { return body.get_frame() >= kPunchLandsFrame; };
    if (w.number(kMeMove6) == kPunching && first_instance_where(frames, kBlack2List, landed) != nullptr) {
        w.set(kMeMove6, kSettling);
        punch_fury_glass(frames);
    }
    if (w.number(kMeMove6) >= kSettling) w.add(kMeMove6, sixtieths());
    if (w.number(kMeMove6) >= kSettled) {
        // 310 lies outside the range that holds the timer, which lets the move go on; clearing
        // "me-move6" makes the next run begin with running again.
        w.set(kMeMove2, kHealMarker);
        w.set(kMeMove6, 0);
    }
}

// A press is either a vertical ramp that holds exactly this tick's time, so one that has just
// begun, or a held reading inside the short window.
bool prompt_pressed(Frames& frames) {
    const Sprite& input = input_helper(frames);
    const double held = value(input, kInputHelperExtraHeld);
    return value(input, kInputHelperVerticalRamp) == sixtieths() || (held > 0 && held < kHeldWindow);
}

}  // namespace fury_glass_run_cpp

// Opens the hurt once, then holds its pose. Setting the timer to 30 leaves the range from 1 to
// below 30, so the sounds, the flash and the throw cannot repeat on the next tick.
void start_fury_recover_hurt(Frames& frames) {
    using namespace fury_glass_run_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) >= kHurtFrom && w.number(kMeMove2) < kHurt) {
        w.set(kMeMove2, kHurt);
        each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Hurt"); });
        const Sprite& reference = reference_object(frames);
        call_spawn_effects_all_npc(frames, kBackLayerName, reference.exact_x, reference.exact_y, kHurtFlash);
        call_play_sound_all_npc(frames, 78, 0.8, 0, -5);
        set_global(frames, kGlobalSlowMotion, kHurtSlowTicks);
        each_selected(frames.list(kNpcList), [](Sprite& b) {
            // Against the way it faces: direction 1 gives a speed of -600.
            set_value(b, kNpcSpeed, value(b, kNpcDirection) * kThrownBack);
        });
        discharge_fury_emitters(frames);
    }
    if (w.number(kMeMove2) >= kHurt && w.number(kMeMove2) < kHurtHeldUntil) hold_fury_bodies(frames, kHurtFrame, "Fury Hurt");
    // With enough seeds in, the timer is left to reach 180, where the glass run takes over.
    // Everything below is for a fury still short of them.
    if (w.number(kMeSeeds) >= w.number(kMeSeeds2)) return;
    // This takes the timer over the same range in which start_fury_glass_run begins, so without
    // the seeds the run never starts from here.
    if (w.number(kMeMove2) >= kRunFrom && w.number(kMeMove2) < kRunning) w.set(kMeMove2, kHealMarker);
    // No animation is named, so whichever one the body shows is kept from passing frame 10.
    if (w.number(kMeMove2) >= kHurt && w.number(kMeMove2) < kDownUntil) hold_fury_bodies(frames, kHurtFrame);
}

// Does not test the seeds itself: it relies on start_fury_recover_hurt having already moved the
// timer to 310 when they are short. That call has to come first in the tick.
void start_fury_glass_run(Frames& frames) {
    using namespace fury_glass_run_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) >= kRunFrom && w.number(kMeMove2) < kRunning) {
        w.set(kMeMove2, kRunning);
        each_instance(frames, kBlack2List, [](Sprite& body) {
            restart_animation(body, "Fury Run");
            body.set_animation_speed(kRunAnimationSpeed);
        });
        const double centre = w.number(kMeCenter);
        // The direction drives both the run and the stopping place, so it is set before the first
        // step: a fury at 2900 with the centre at 3200 gets 1.
        each_selected(frames.list(kNpcList), [centre](Sprite& b) { set_value(b, kNpcDirection, sign_of(centre - b.exact_x)); });
    }
    // Also true on the tick that started the run, so the first step is taken at once.
    if (w.number(kMeMove2) >= kRunning && w.number(kMeMove2) < kRunHeldBelow) {
        w.set(kMeMove2, kRunning);
        run_fury_glass_run(frames);
    }
}

void watch_fury_punch_prompt(Frames& frames) {
    using namespace fury_glass_run_cpp;
    const Store w = working(frames);
    // Written before any of the early returns, so the global tells this tick's press even when the
    // prompt is not open.
    set_global(frames, kGlobalScratch83, prompt_pressed(frames) ? 1 : 0);
    if (w.has(kMeSeedFull) || global(frames, kGlobalScratch83) != 1) return;
    if (w.number(kMeMove2) < kPromptFrom || w.number(kMeMove2) >= kPromptUntil) return;
    Sprite& player = player_controller(frames);
    const double player_y = player.exact_y;
    // The heights are compared for equality, so the player has to stand at exactly the punch
    // point's y; a player in the air finds no point.
    const Sprite* point = first_instance_where(frames, kMarkerList, [player_y](const Sprite& m) {
        return m.exact_y == player_y && value(m, kMarkerKind) == kFuryPunchPointKind;
    });
    if (point == nullptr) return;
    const double reach = string_to_int(get_token_default(string(*point, kMarkerStrCommand), kReachToken));
    const double centre = box_centre_x(*point);
    const double half = point->get_scaled_width() / 2.0;
    const double x = player.exact_x;
    // The reach is added to half the marker's width on both sides, ends included: a reach of 20
    // and a width of 60 accept the player up to 50 px from the centre.
    if (x < centre - (reach + half) || x > centre + reach + half) return;
    call_routine<kNpcList, kMarkerList>(frames, kResetPlayerState);
    call_routine<kNpcList, kMarkerList>(frames, kFreezePlayer);
    call_routine<kNpcList, kMarkerList>(frames, kConcernbMeMovesD);
    // Puts the held reading on the window's open end, so the same hold does not read as another
    // press.
    set_value(input_helper(frames), kInputHelperExtraHeld, kHeldWindow);
    // While this move is set, run_fury_boss_fight does not release the player on the punch's
    // frame.
    w.set(kMeMove1, kFuryMovePunched);
    set_value(player, kMotherDirection, sign_of(first_fury_boss(frames).exact_x - x));
}
