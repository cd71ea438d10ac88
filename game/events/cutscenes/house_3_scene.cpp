// House room 3: two visitors walk in, the old man turns, talks, walks over
// and talks again, the visitors walk out and the picture fades before the
// game returns to blocky room 13.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"

namespace house_3_scene_cpp {

// The numbering matters: the visitor test in run_scene_house_3 takes any id below kMyron as a
// visitor, so a new actor who is not one needs a higher id.
constexpr double kVonn = 1;
constexpr double kPola = 2;
constexpr double kMyron = 3;
constexpr double kFloorY = 512;
// The clock jumps here when the entrance ends, however long the walk took, which puts the first
// line of talk 20 later, at 170.
constexpr double kTalkFrom = 150;
constexpr double kExitAt = 610;
constexpr double kExitSet = 615;
constexpr double kFadeFrom = 625;
constexpr double kSceneEnd = 720;
constexpr double kDoorX = 653;
constexpr double kCameraX = 640;
constexpr double kCameraBobbing = 1;
constexpr double kFadeInSubOpacity = 125;
// The fade-in shade carries no "type" of its own.
constexpr double kPlainShade = 0;
constexpr double kOverlayWidth = 1024;
constexpr double kOverlayHeight = 768;

// The facing is not set here, so a caller that needs the actor turned has to do it itself, as
// set_up does.
void walk(Sprite& actor, double to, double speed) {
    set_value(actor, kDemoNextAnim, 0);
    set_string(actor, kDemoStrAnimation, "Walk");
    set_value(actor, kDemoMoveX, to);
    set_value(actor, kDemoSpeedX, speed);
}

void set_up(Frames& frames) {
    Sprite& mina = spawn_at(frames, create_N_Mina, 528, kFloorY, kLayerSprites);
    mina.set_animation("Stills");
    mina.force_frame(1);
    struct Visitor {
        Sprite* (*create)(int, int);
        double id, x, to;
    };
    // Both visitors have 130 units to go, 578 to 448 and 528 to 398, at the same speed of 110, so
    // they arrive together.
    for (const Visitor& v : {Visitor{create_N_Vonn, kVonn, 578, 448}, Visitor{create_N_Pola, kPola, 528, 398}}) {
        Sprite& npc = spawn_at(frames, v.create, v.x, kFloorY, kLayerSprites);
        npc.move_to_back();
        Sprite& actor = create_linked_actor(frames, npc, v.id);
        walk(actor, v.to, 110);
        set_value(actor, kDemoDirection, -1);
    }
    Sprite& myron = spawn_at(frames, create_N_Myron, 840, kFloorY, kLayerSprites);
    myron.move_to_back();
    create_linked_actor(frames, myron, kMyron);
}

void fade_in(Frames& frames) {
    set_value(create_black_shade(frames, kPlainShade), kEffectsSubOpacity, kFadeInSubOpacity);
}

// Shared by the skip and the normal end. It takes down the actors and the scene state but does not
// write kVillage17, which the skip sets itself.
void leave(Frames& frames) {
    each_instance<Sprite>(frames, kDemoList, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    end_room_scene(frames);
    set_value(reference_object(frames), kReferenceSceneTimer1, 0);
    request_room_transition(frames, "blocky", "13+");
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

// `entered`: the entrance ended on this tick.
void talk(Frames& frames, bool entered) {
    Sprite& reference = reference_object(frames);
    if (entered) {
        for_each_actor(frames, kMyron, [](Sprite& a) { set_value(a, kDemoDirection, -1); });
    }
    if (scene_step_at(frames, 170)) {
        create_scene_dialogue_box(frames, 778, 318, 238);
    }
    // The walk is ordered at 185 and the wait for its end opens at 190. If the wait could be
    // tested first, the old man would count as arrived before he had moved.
    if (scene_step_at(frames, 185)) {
        for_each_actor(frames, kMyron, [](Sprite& a) { walk(a, kDoorX, 100); });
    }
    if (scene_clock_in(frames, 190, 380) && actor_at_rest(frames, kMyron)) {
        // Jumping to 380 closes the window, so the second box opens once and the time left over
        // from the walk is dropped.
        set_value(reference, kReferenceSceneClock, 380);
        for_each_actor(frames, kMyron, [](Sprite& a) { set_string(a, kDemoStrAnimation, "Default"); });
        create_scene_dialogue_box(frames, 438, 258, 239);
    }
    const bool last_line = first_instance_where(frames, kTextList, [](const FrameObject& box) {
                               return value(box, kTextLineId) == 243;
                           }) != nullptr;
    if (last_line) {
        for_each_actor(frames, kMyron, [](Sprite& a) {
            if (value(a, kDemoSpeedX) == 0) reset_actor_pose(a);
        });
    }
}

}  // namespace house_3_scene_cpp

void run_scene_house_3(Frames& frames) {
    using namespace house_3_scene_cpp;
    Sprite& reference = reference_object(frames);
    if (value(reference, kReferenceRoomScene) != 1) {
        return;
    }
    // The return keeps the steps below from touching actors that leave() has just marked for
    // removal, and the clock is not advanced.
    if (skip_confirmed(frames)) {
        leave(frames);
        progress(frames).set(kVillage17, 15);
        return;
    }
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        fade_in(frames);
        set_value(reference, kReferenceCameraHeld, 1);
        each_instance<FrameObject>(frames, kDoorList, [](FrameObject& door) { door.set_visible(false); });
        Sprite& view = camera(frames);
        set_value(view, kScrollMode, kCameraBobbing);
        view.set_x(kCameraX);
        set_up(frames);
    }
    // An actor with id 0 and no speed would pass as well. set_up gives both visitors a speed on
    // the starting tick, so neither of them counts as arrived at once.
    auto visitor_in = [](const FrameObject& a) { return value(a, kDemoId) < kMyron && value(a, kDemoSpeedX) == 0; };
    // The steps that follow a jump of the clock run on the tick of the jump
    // only, not whenever the running clock happens to land on its value.
    const bool entered =
        room_scene_clock(frames) < kTalkFrom && first_instance_where(frames, kDemoList, visitor_in) != nullptr;
    if (entered) {
        set_value(reference, kReferenceSceneClock, kTalkFrom);
        each_instance<Sprite>(frames, kDemoList, [&](Sprite& a) {
            if (!visitor_in(a)) return;
            set_string(a, kDemoStrAnimation, "Default");
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoDirection, 1);
        });
        call_routine(frames, kShowSkipPrompt);
    }
    if (first_actor(frames, kMyron) != nullptr) {
        talk(frames, entered);
    }
    const bool exiting = scene_clock_in(frames, kExitAt, kExitSet) && first_actor(frames, kVonn) != nullptr;
    if (exiting) {
        set_value(reference, kReferenceSceneClock, kExitSet);
        // The visitors leave one behind the other: from 448 the first has 205 units to go at speed
        // 100, the second 255 units from 398 at speed 80.
        for_each_actor(frames, kVonn, [](Sprite& a) { walk(a, kDoorX, 100); });
        for_each_actor(frames, kPola, [](Sprite& a) { walk(a, kDoorX, 80); });
    }
    // The overlay has to exist before the fade starts at 625, since the block below works on
    // overlays already present.
    if (scene_step_at(frames, 620)) {
        Sprite* overlay = create_black_overlay(frames);
        overlay->set_width(static_cast<float>(kOverlayWidth));
        overlay->set_height(static_cast<float>(kOverlayHeight));
        destroy_skip_prompt(frames);
    }
    const double clock = room_scene_clock(frames);
    if (clock >= kFadeFrom) {
        // The opacity grows by 3.825 for each unit of the clock: at 645 it is 76.5, cut to 76. It
        // passes 255 near 692, which leaves the picture black until 720, and scene_alpha is given
        // up to 363 by then.
        keep_black_overlays(frames, scene_alpha(std::trunc((clock - kFadeFrom) * 1.5 / 100 * 255)), kOverlayWidth,
                            kOverlayHeight);
    }
    if (clock >= kSceneEnd) {
        leave(frames);
        // Returning here keeps the clock from moving on after the scene has been ended.
        return;
    }
    advance_room_scene_clock(frames);
}
