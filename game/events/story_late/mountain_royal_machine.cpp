// Room "33+" of area "mountain", the royal machine: while a royal offer has
// been answered, its two scenes loaded on entry and run by "royalmachine",
// the running scene shortened for a declined or an accepted offer, and
// stars sparkling over the Black through part of it; in any case the
// scenes' layers kept in order by the scene clock and the scene's cues.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_royal_machine_cpp {

// "accept_royal": the offer declined or taken up.
constexpr double kDeclined = 0;
constexpr double kAccepted = 1;
// "royalmachine": the scene asked for, its first cutscene started, its second.
constexpr double kMachineAsked = 1;
constexpr double kFirstScene = 2;
constexpr double kSecondScene = 3;
constexpr double kMachineWalkTo = 1158;
// The actors stand out of sight above the room when the offer was taken.
constexpr double kAcceptedActorsY = 10;

// The cuts: a declined offer skips the first scene's opening, an accepted
// one a stretch of the second.
constexpr double kDeclinedSkipTo = 170;
constexpr double kAcceptedSkipFrom = 10710;
constexpr double kAcceptedSkipBefore = 11800;
constexpr double kAcceptedSkipTo = 11805;

// The stars over the Black, four a second within this stretch of the clock.
constexpr double kStarsAfter = 3820;
constexpr double kStarsBefore = 5000;
constexpr double kStarsEvery = 0.25;
constexpr double kStarsAbove = 10;
constexpr const char* kStars = "Animation,Stars,#Opacity,200,#SubOpacity,400,#MoveDir,-90,#MoveSpeed,50";

// The Black kept in front after these clock times.
constexpr double kBlackFrontAfter = 3500;
constexpr double kBlackFrontAgainAfter = 7900;
// The scene's effects raised on "butt": those made for its part 2.
constexpr double kRaisedSceneEffects = 2;
// The frame of the effect held at the view's middle.
constexpr int kCentredEffectFrame = 67;
// The machine's talk points, from line 1778 to 1794, kept this low on the view.
constexpr double kFirstMachineLine = 1778;
constexpr double kLastMachineLine = 1794;
constexpr double kMachineLineViewY = 112;

void to_front(Frames& frames, int list) { each_instance(frames, list, [](Sprite& s) { s.move_to_front(); }); }

void place_mountain_royal_actors(Frames& frames) {
    if (progress(frames).number(kAcceptRoyal) != kAccepted) return;
    each_instance(frames, kDemoList, [](Sprite& actor) { actor.set_y(kAcceptedActorsY); });
}

void sparkle_over_black(Frames& frames) {
    const int r1 = random(90);
    const int r2 = random(40);
    const int r3 = random(24);
    const Sprite& black = first_sprite(frames, kBlackList);
    call_spawn_effects(frames, "Text", black.get_x() - r2 + r3, black.get_y() - kStarsAbove - r1, kStars);
}

void run_mountain_royal_machine(Frames& frames) {
    Store p = progress(frames);
    const Store w = working(frames);
    const auto clock = [&] { return w.number(kCutscene); };
    const double machine = p.number(kRoyalMachine);
    if (!p.has(kRoyalMachine) && room_entry(frames)) {
        call_load_scene_scripts_2(frames, "mountain_machine", "mountain_machine2");
        place_mountain_royal_actors(frames);
    }
    if (machine == kMachineAsked) {
        p.set(kRoyalMachine, kFirstScene);
        story_steps::walk_player_to(frames, kMachineWalkTo);
        call_start_cutscene_with_option(frames, 1, 0);
    }
    if (p.number(kRoyalMachine) == kFirstScene && value(player_controller(frames), kMotherCutscene) != 1) {
        p.set(kRoyalMachine, kSecondScene);
        call_start_cutscene_with_option(frames, 2, 0);
    }
    const double state = p.number(kRoyalMachine);
    if (p.number(kAcceptRoyal) == kDeclined && state == kFirstScene && clock() > 0 &&
        clock() < kDeclinedSkipTo) {
        jump_cutscene(frames, kDeclinedSkipTo);
    }
    if (state == kFirstScene && clock() > kStarsAfter && clock() < kStarsBefore &&
        every(frames, LevelTimer::kRoyalMachineStars, kStarsEvery)) {
        sparkle_over_black(frames);
    }
    if (state == kFirstScene) to_front(frames, kTextList);
    if (p.number(kRoyalMachine) == kSecondScene && p.number(kAcceptRoyal) == kAccepted &&
        clock() >= kAcceptedSkipFrom && clock() < kAcceptedSkipBefore) {
        jump_cutscene(frames, kAcceptedSkipTo);
    }
}

void raise_mountain_cutscene_effects(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == kRaisedSceneEffects) e.move_to_front();
    });
}

}  // namespace mountain_royal_machine_cpp

void jump_cutscene(Frames& frames, double to) {
    Store w = working(frames);
    w.set(kSkipMark, to);
    w.set(kCutscene, to);
}

void run_mountain_royal_machine_room(Frames& frames) {
    using namespace mountain_royal_machine_cpp;
    Store w = working(frames);
    const auto clock = [&] { return w.number(kCutscene); };
    if (progress(frames).has(kAcceptRoyal)) run_mountain_royal_machine(frames);
    if (w.has(kButt)) {
        w.remove(kButt);
        each_instance(frames, kBlackList, [](Sprite& s) { s.set_layer(kLayerCollisions); });
        each_instance(frames, kContraList, [](Sprite& s) { s.set_layer(kLayerCollisions); });
        raise_mountain_cutscene_effects(frames);
    }
    if (clock() > kBlackFrontAfter) to_front(frames, kBlackList);
    if (clock() > kBlackFrontAgainAfter) to_front(frames, kBlackList);
    if (w.has(kPartyTime)) {
        w.remove(kPartyTime);
        progress(frames).set_text(kParty, "3");
    }
    const double middle = static_cast<float>(global(frames, kGlobalPlayWidth)) / 2 + reference_object(frames).exact_x;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (e.get_frame() != kCentredEffectFrame) return;
        e.set_x(middle);
        e.move_to_front();
    });
    each_instance(frames, kTextList, [](Sprite& t) {
        const double line = value(t, kTextLineId);
        if (line >= kFirstMachineLine && line <= kLastMachineLine) set_value(t, kTextViewY, kMachineLineViewY);
    });
}
