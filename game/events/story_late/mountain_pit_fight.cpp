// The fight against the Omega controller in the mountain pit, on one clock,
// the working number "bossy" (ticks at 60 a second): the floor raised and
// lowered under the fight, the camera between the controller and the floor,
// the Omega sequence fed its spin, travel and section, the two scene actors
// and the debris handed on, and the end once the floor has risen far
// enough. Run with the Object246 selection narrowed to the pit floor.
//
// A step "once" in a clock range fires on the first tick of each stay of
// the clock in it: a range the clock jumps over never fires.
#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_pit_fight_cpp {

// The fight's actors by id.
constexpr double kActorOne = 1;
constexpr double kActorTwo = 2;

// The floor's sounds go to channel 49 (counted from 1).
constexpr double kFloorChannel = 49;

// At the fight's start the controller's parts turn at 9 and the camera is
// held; the player stays in the room.
constexpr double kStartTurn = 9;

// The camera's shake before section 1, and its slide between the
// controller and the floor, both 160 above, held above the pit's bottom.
constexpr double kFightShake = 4;
constexpr double kAboveLines = 160;
constexpr double kSlideBottom = 1010;

// The summoned foes keep at most this much health.
constexpr double kFoeHealthCap = 100;
// The channel of the pit's alarm.
constexpr int kAlarmChannel = 46;

// The floor's line never falls below a rise of 288 before the fight ends.
constexpr double kFightEndsAtLine = 288;
// After the end, from scene clock 200 on, the floor keeps rising.
constexpr double kLateRiseAfterClock = 200;
constexpr double kEndWalkTo = 600;

// The obstacles the fight leaves at these spots go with its debris.
constexpr double kLeftBlockX = 0;
constexpr double kRightBlockX = 768;

double floor_line(const FrameObject& floor) { return value(floor, kSolidBlockWorkY); }

void play_floor_channel(Frames& frames, double sound, double ratio) {
    call_play_sound_on_channel_all_object246(frames, sound, ratio, 0, 0, kFloorChannel);
}

void surprise_pit_actors(Frames& frames) {
    for (const double id : {kActorOne, kActorTwo}) {
        narrow_each(frames, kDemoList, value_equals(kDemoId, id), [](Sprite& actor) {
            pose_actor(actor, "Surprise", 0);
            set_string(actor, kDemoStrAnimWas, "");
        });
    }
}

// The selected actors (of that id) set on their paired floor's line.
void set_on_floor(Frames& frames, double id) {
    narrow(frames, kDemoList, value_equals(kDemoId, id), [&] {
        each_selected_pair(frames.list(kDemoList), frames.list(kSolidBlockList),
                           [](Sprite& actor, Sprite& floor) { actor.set_y(round_half_up(floor_line(floor))); });
    });
}

void keep_pit_actors_on_floor(Frames& frames) {
    if (working(frames).number(kThrower) == 0) set_on_floor(frames, kActorOne);
    set_on_floor(frames, kActorTwo);
}

void clear_omega_pit_debris(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kImpactPieceEffect) e.destroy();
    });
    for (const double x : {kLeftBlockX, kRightBlockX}) {
        each_instance<FrameObject>(frames, kObstacleList, [&](FrameObject& block) {
            if (block.exact_x == x && block.exact_y == 0) block.destroy();
        });
    }
}

void end_omega_pit_fight(Frames& frames) {
    Store w = working(frames);
    narrow(frames, kSolidBlockList, [](const Sprite& floor) { return floor_line(floor) <= kFightEndsAtLine; }, [&] {
        if (w.number(kBehave2) != 1) return;
        w.set(kBehave2, 2);
        call_reset_player_state_all_object246(frames);
        story_steps::walk_player_to(frames, kEndWalkTo);
        call_start_cutscene_with_option_all_object246(frames, 2, 0);
        each_instance(frames, kNpcList, [](Sprite& npc) {
            set_value(npc, kNpcHealth, 0);
            set_value(npc, kNpcDrop, 0);
        });
        clear_omega_pit_debris(frames);
    });
    if (w.number(kCutscene) >= kLateRiseAfterClock && w.number(kBehave2) == 2) move_pit_floor(frames, -100);
}

void run_omega_pit_floor(Frames& frames) {
    if (once(frames, LevelMarker::kPitFloorRumble, pit_clock_in(frames, 75, 85))) play_floor_channel(frames, 88, 0.8);
    if (pit_clock_in(frames, 75, 90)) move_pit_floor(frames, -600);
    if (once(frames, LevelMarker::kPitFloorJolt, pit_clock_in(frames, 90, 100))) {
        play_floor_channel(frames, 92, 1.5);
        surprise_pit_actors(frames);
    }
    if (pit_clock_in(frames, 150, 760)) move_pit_floor(frames, -40);
    if (once(frames, LevelMarker::kPitFloorCreak, pit_clock_in(frames, 150, 160))) {
        call_play_sound_all_object246(frames, 69, 0.5, 0, -2);
    }
    if (once(frames, LevelMarker::kPitFloorHalt, pit_clock_in(frames, 760, 770))) {
        play_floor_channel(frames, 92, 1.5);
        call_play_sound_all_object246(frames, 20, 0.2, -2, 2);
    }
    ObjectList& floors = frames.list(kSolidBlockList);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kMountainFloorEffect), [&] {
        each_selected_pair(frames.list(kEffectsList), floors,
                           [](Sprite& backdrop, Sprite& floor) { backdrop.set_y(round_half_up(floor_line(floor))); });
    });
    narrow(frames, kDemoList,
           paired_with(floors, [](const Sprite& actor, const FrameObject& floor) {
               return actor.get_y() > floor_line(floor);
           }),
           [&] { keep_pit_actors_on_floor(frames); });
    if (working(frames).number(kBossy) >= 2460) {
        move_pit_floor(frames, -30);
        end_omega_pit_fight(frames);
    }
}

void start_omega_pit_fight(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) { set_value(part, kOmegaTurn, kStartTurn); });
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_value(player_controller(frames), kMotherStayRoom, 1);
}

void run_actor(Frames& frames, double id, void (*routine)(Frames&)) {
    narrow(frames, kDemoList, value_equals(kDemoId, id), [&] { routine(frames); });
}

void follow_fight_with_camera(Frames& frames) {
    const Store w = working(frames);
    const FrameObject& floor = *frames.list(kSolidBlockList).first_selected();
    const double sum = (w.number(kOmegaY) - kAboveLines) + (floor_line(floor) - kAboveLines);
    Sprite& view = camera(frames);
    set_value(view, kScrollSlideY, static_cast<float>(sum) * 0.5f);
    if (value(view, kScrollSlideY) > kSlideBottom) set_value(view, kScrollSlideY, kSlideBottom);
}

}  // namespace mountain_pit_fight_cpp

bool pit_clock_in(Frames& frames, double from, double before) {
    const double b = working(frames).number(kBossy);
    return b >= from && b < before;
}

void move_pit_floor(Frames& frames, double pixels_per_second) {
    each_selected(frames.list(kSolidBlockList),
                  [&](Sprite& floor) { add_value(floor, kSolidBlockWorkY, frame_delta * pixels_per_second); });
}

void run_omega_pit_fight(Frames& frames) {
    using namespace mountain_pit_fight_cpp;
    Store w = working(frames);
    if (w.number(kBossy) == 0) start_omega_pit_fight(frames);
    if (!w.has(kThrower)) {
        w.insert(kThrower, 0);
        w.insert(kBossy2, 0);
        w.insert(kShaker, 0);
    }
    if (w.number(kBossy2) == 0) w.add(kBossy, sixtieths());
    if (w.number(kBossy) > 0 && w.number(kSection) == 0) shake_camera(frames, kFightShake);
    if (w.number(kBossy) > 0) follow_fight_with_camera(frames);
    run_omega_pit_floor(frames);
    run_actor(frames, kActorOne, run_pit_actor_one);
    run_actor(frames, kActorTwo, run_pit_actor_two);
    narrow_each(
        frames, kNpcList,
        [](const Sprite& npc) { return value(npc, kNpcType) == kBlockrockFlyer && value(npc, kNpcHealth) > kFoeHealthCap; },
        [](Sprite& npc) { set_value(npc, kNpcHealth, kFoeHealthCap); });
    run_actor(frames, kActorTwo, run_pit_actor_two_summons);
    if (pit_clock_in(frames, 260, 270)) {
        w.set(kSpinTarget, 80);
        w.set(kSpinAccel, 20);
        AudioManager::pause_channel(kAlarmChannel);
    }
    if (pit_clock_in(frames, 300, 310) && w.number(kShaker) == 0) w.set(kShaker, 1);
    if (once(frames, LevelMarker::kPitControllerMoves, pit_clock_in(frames, 440, 450))) {
        w.set(kMoveTarget, 300);
        w.set(kMove, 300);
        each_instance(frames, kPartList, [](Sprite& part) {
            part.set_layer(kLayerFront);
            part.move_to_back();
        });
        burst_omega_pit_debris(frames);
    }
    if (once(frames, LevelMarker::kPitControllerSlows, pit_clock_in(frames, 450, 460))) {
        w.set(kMoveTarget, 30);
        w.set(kMove, 0);
        w.set(kMoveAccel, 20);
    }
    if (w.number(kBossy) >= 450) rain_omega_pit_debris(frames);
    if (once(frames, LevelMarker::kPitSectionOne, pit_clock_in(frames, 920, 930))) w.set(kSection, 1);
}
