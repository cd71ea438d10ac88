// Rooms "45+" and "48+" of area "mountain". The approach to the concern:
// its two sceneries scrolled at their own parallax, the snow's key cleared,
// the answers to Royal kept whole, the meeting before the concern and the
// walk into it. Mina's room: the reunion, which saves a checkpoint and moves
// the story on to the concern.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object52.h"
#include "game/definitions/values/object75.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_concern_gate_cpp {

// The sceneries: the far one (frame 10) at half the view's pace, the near
// one (frame 11) at 1/1.1 of it, behind the pattern backdrops of rule 0.
constexpr int kFarScenery = 10;
constexpr int kNearScenery = 11;
constexpr float kFarSceneryX = 1150;
constexpr float kNearSceneryX = 500;

// "-theconcern": the meeting due, started; Mina's reunion started; the
// concern's own stages from 5 on.
constexpr double kMeetingDue = 1;
constexpr double kMeetingStarted = 2;
constexpr double kReunionStarted = 3;
constexpr double kConcernStages = 5;
constexpr double kMeetingWalkTo = 1776;
constexpr double kMeetingObjective = 1941;
// With no offer taken up the meeting skips from (0, 120) to 120.
constexpr double kRefusalSkipTo = 120;
// The actor who made the offers.
constexpr double kRoyalActor = 1;

// The walk into the concern: its door's effect, from x 1088 on.
constexpr double kWalkInStarted = 2;
constexpr double kDoorX = 2144;
constexpr double kDoorY = 448;
constexpr double kWalkInFromX = 1088;
constexpr double kWalkInTo = 1236;
constexpr double kWalkInObjective = 2191;

// Mina's reunion.
constexpr double kReunionWalkTo = 534;
constexpr double kReunionObjective = 1955;
constexpr StoreKey kReunionFlags[] = {kMountMinaFlag, kCuriousPupils, kAndress2, kTown3, kMinaWaits};
constexpr double kTurnFrame = 4;
constexpr int kHugFrame = 18;

double royal_answers(Frames& frames) {
    const Store p = progress(frames);
    return p.number(kAcceptRoyal) + p.number(kAcceptRoyal2) + p.number(kAcceptRoyal3);
}

bool scenery_frame(const Sprite& s, int frame) { return s.get_frame() == frame; }

void scroll_concern_gate_sceneries(Frames& frames) {
    const double ref_x = reference_object(frames).exact_x;
    narrow_each(
        frames, kObject75List, [](const Sprite& s) { return scenery_frame(s, kFarScenery); },
        [&](Sprite& s) { s.set_x(static_cast<float>(ref_x * 0.5) + kFarSceneryX); });
    SelectionScope backdrops(frames.selection_stack, frames.list(kObject52List));
    narrow(frames, kObject75List, [](const Sprite& s) { return scenery_frame(s, kNearScenery); }, [&] {
        if (keep_value(frames.list(kObject52List), kObject52Rule, 0) == 0) return;
        ObjectList& near = frames.list(kObject75List);
        each_selected(near, [&](Sprite& s) { s.set_x(static_cast<float>(ref_x / 1.1) + kNearSceneryX); });
        each_selected_pair<Sprite, FrameObject>(near, frames.list(kObject52List),
                                                [](Sprite& s, FrameObject& backdrop) { s.move_behind(backdrop); });
    });
}

void hide_refused_royal_actor(Frames& frames) {
    narrow_each(frames, kDemoList, value_equals(kDemoId, kRoyalActor), [&](Sprite& actor) {
        if (royal_answers(frames) > 0) actor.set_x(frames.frame_width);
    });
}

void run_mountain_concern_meeting(Frames& frames) {
    Store p = progress(frames);
    if (room_entry(frames) && !p.has(kTheConcernFlag)) {
        call_load_scene_scripts_1(frames, "mountain_concern");
        hide_refused_royal_actor(frames);
    }
    if (p.number(kTheConcernFlag) == kMeetingDue) {
        p.set(kTheConcernFlag, kMeetingStarted);
        story_steps::walk_player_to(frames, kMeetingWalkTo);
        p.set(kObjective, kMeetingObjective);
        p.set_text(kParty, "");
        p.insert(kMyronPolavonn, 1);
        call_start_cutscene_with_option(frames, 1, 0);
    }
    const double clock = working(frames).number(kCutscene);
    if (royal_answers(frames) == 0 && clock > 0 && clock < kRefusalSkipTo) jump_cutscene(frames, kRefusalSkipTo);
}

void run_enter_concern_walk(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && p.has(kIntoConcern)) call_load_scene_scripts_1(frames, "enter_concern");
    if (p.has(kIntoConcern) && player_x(frames) >= kWalkInFromX) {
        p.remove(kIntoConcern);
        p.set_text(kMapIcons, "");
        story_steps::walk_player_to(frames, kWalkInTo);
        p.set(kObjective, kWalkInObjective);
        p.set(kEnterConcernFlag, kWalkInStarted);
        call_start_cutscene_with_option(frames, 1, 0);
    }
    if (w.has(kMinaInFront)) {
        w.remove(kMinaInFront);
        each_instance(frames, kMinaList, [](Sprite& mina) { mina.move_to_front(); });
    }
}

void start_mountain_mina_reunion(Frames& frames) {
    Store p = progress(frames);
    save_story_checkpoint(frames);
    // The story sets the key before this room; without it the set alone
    // would leave it absent and the reunion would start again every tick.
    p.insert(kTheConcernFlag, kReunionStarted);
    p.set(kTheConcernFlag, kReunionStarted);
    p.set_text(kParty, "2");
    p.set(kNight, 0);
    p.set(kForceNight, 0);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
    story_steps::walk_player_to(frames, kReunionWalkTo);
    p.set(kObjective, kReunionObjective);
    for (const StoreKey flag : kReunionFlags) p.insert(flag, 1);
    p.remove(kMyronPolavonn);
    call_load_scene_scripts_1(frames, "mountain_mina");
    call_start_cutscene_with_option(frames, 1, 0);
    each_instance(frames, kDemoList, [](Sprite& actor) {
        pose_actor(actor, "Onion Turn", 0, kTurnFrame, kTurnFrame);
        set_value(actor, kDemoForceFrame, kTurnFrame);
    });
}

}  // namespace mountain_concern_gate_cpp

void run_mountain_concern_gate_story(Frames& frames) {
    using namespace mountain_concern_gate_cpp;
    Store p = progress(frames);
    scroll_concern_gate_sceneries(frames);
    p.remove(kSnow2);
    for (const StoreKey answer : {kAcceptRoyal, kAcceptRoyal2, kAcceptRoyal3}) keep_royal_answer_whole(frames, answer);
    if (p.number(kTheConcernFlag) < kConcernStages) run_mountain_concern_meeting(frames);
    if (room_entry(frames) && p.number(kEnterConcernFlag) >= kWalkInStarted) {
        call_spawn_effects(frames, "Back", kDoorX, kDoorY, "Animation,Default2,AnimFrame,80");
    }
    run_enter_concern_walk(frames);
}

void run_mountain_mina_story(Frames& frames) {
    using namespace mountain_concern_gate_cpp;
    if (progress(frames).number(kTheConcernFlag) <= kMeetingStarted) start_mountain_mina_reunion(frames);
    const bool hugging = narrow(
        frames, kMinaList, [](const Sprite& mina) { return mina.is_animation("Onion Hug") && mina.get_frame() == kHugFrame; },
        [] {});
    if (once(frames, LevelMarker::kMinaHugShowsPlayer, hugging)) {
        Sprite& robin = player_sprite(frames);
        robin.blend_color.a = 255;
    }
}
