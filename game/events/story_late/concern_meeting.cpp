// Room "42+" of area "concern": the meeting before a crowd of 36 soldiers.
// "concern_meeting" 1 (a scene asks) starts the scene and builds the crowd
// (2); the next tick raises the back row (3); the scene takes it further,
// and from 10 on the room does nothing. The scene's cues move the
// characters between layers, sound with shakes, make Chrome spark and the
// crowd react.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_blockrock.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_darland.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/n_tolo.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concern_meeting_cpp {

constexpr double kMeetingAsked = 1;
constexpr double kMeetingBegun = 2;
constexpr double kCrowdRaised = 3;
constexpr double kMeetingOver = 10;

// The player's place in the meeting, and the map cell it marks.
constexpr double kMeetingSpot = 1280;
constexpr double kMeetingCellX = 62;
constexpr double kMeetingCellY = 50;

// The crowd: two staggered rows of 18 pairs, the back row raised to the
// front of its layer; actors from id 40, facing the meeting's spot.
constexpr double kFirstSoldierId = 40;
constexpr double kRowOffset = 36;
constexpr double kPairSpacing = 72;
constexpr double kCrowdLeft = 660;
constexpr double kCrowdTop = 1368;
constexpr double kRowSlope = 1.25;
constexpr int kPairs = 18;
constexpr double kBackRowFromY = 1410;
// The ones who stay behind when the crowd marches, and where it marches.
constexpr double kStaysBehind = 54;
constexpr double kStaysBehind2 = 44;
constexpr double kStaysBehind3 = 64;
constexpr double kMarchToY = 1100;

// The actors of the scene: the one who steps aside at cue 2306 (id 3) and
// the one Chrome sparks at (id 5).
constexpr double kStepAsideActor = 3;
constexpr double kChromeActor = 5;
constexpr double kStepAsideCue = 2306;
constexpr double kThudCue = 2312;

double meeting(Frames& frames) { return progress(frames).number(kConcernMeeting); }

double first_black_x(Frames& frames) { return first_sprite(frames, kBlackList).get_x(); }

void move_all_to_layer(Frames& frames, int list, int layer) {
    each_instance(frames, list, [&](Sprite& s) { s.set_layer(layer); });
}

void spawn_concern_soldier_pair(Frames& frames) {
    for (int pass = 0; pass < 2; ++pass) {
        set_global(frames, kGlobalScratch7, kRowOffset - global(frames, kGlobalScratch7));
        const double row = global(frames, kGlobalScratch7);
        const int x = double_to_int(global(frames, kGlobalCounter) + kCrowdLeft + row);
        const int y = double_to_int(row * kRowSlope + kCrowdTop);
        Sprite& actor = spawn_at(frames, create_Demo, x, y, kLayerSprites);
        Sprite& soldier = spawn_at(frames, create_N_Soldier, x, y, kLayerFront);
        set_value(actor, kDemoId, global(frames, kGlobalScratch3));
        set_value(actor, kDemoUid, soldier.get_fixed_value());
        set_string(actor, kDemoStrAnimation, "Look Away 2");
        set_value(actor, kDemoForceFrame, 5 + random(4));
        set_value(actor, kDemoAnimStart, 5);
        set_value(actor, kDemoAnimEnd, 8);
        set_value(actor, kDemoDirection, sign_of(kMeetingSpot - actor.get_x()));
        add_global(frames, kGlobalScratch3, 1);
    }
    add_global(frames, kGlobalCounter, kPairSpacing);
}

void start_concern_meeting_crowd(Frames& frames) {
    for (const int list : {kBlackList, kNToloList, kBlockrockList}) move_all_to_layer(frames, list, kLayerFront);
    set_global(frames, kGlobalScratch3, kFirstSoldierId);
    set_global(frames, kGlobalScratch7, kRowOffset);
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < kPairs; ++i) spawn_concern_soldier_pair(frames);
}

void begin_meeting(Frames& frames) {
    Store p = progress(frames);
    p.set(kConcernMeeting, kMeetingBegun);
    p.set_text(kMapIcons, "");
    story_steps::walk_player_to(frames, kMeetingSpot);
    call_mark_map_cell(frames, kMeetingCellX, kMeetingCellY);
    call_start_cutscene_with_option(frames, 1, 0);
    start_concern_meeting_crowd(frames);
}

void raise_concern_meeting_soldiers(Frames& frames) {
    narrow_each(frames, kSoldierList, [](const Sprite& s) { return s.get_y() >= kBackRowFromY; },
                [](Sprite& s) { s.move_to_front(); });
}

void spawn_concern_chrome_sparks(Frames& frames) {
    const FrameObject& a = *frames.list(kDemoList).first_selected();
    for (int i = 0; i < 3; ++i) {
        const int direction = random(400) - 300;
        const int gravity = -400 - random(800);
        const int angle = 50 + random(200);
        call_spawn_effects_all_demo(frames, kFrontLayerName, a.get_x(), a.get_y() - 20,
                                    concern_debris_parameters(angle, -3000, gravity, direction));
    }
}

void run_concern_chrome_burst(Frames& frames) {
    narrow(frames, kDemoList, value_equals(kDemoId, kChromeActor), [&] {
        each_instance(frames, kChromeList, [](Sprite& chrome) {
            chrome.force_frame(1);
            chrome.resume_animation();
        });
        spawn_concern_chrome_sparks(frames);
    });
}

bool crowd(const Sprite& a) { return value(a, kDemoId) >= kFirstSoldierId; }
bool crowd_looking_away(const Sprite& a) { return crowd(a) && value(a, kDemoId) != kStaysBehind; }
bool crowd_marching(const Sprite& a) {
    const double id = value(a, kDemoId);
    return crowd_looking_away(a) && id != kStaysBehind2 && id != kStaysBehind3;
}

void surprise_concern_soldiers(Frames& frames) {
    narrow_each(frames, kDemoList, crowd, [](Sprite& a) { pose_actor(a, "Surprise", 0, 4, 5); });
}
void turn_concern_soldiers_away(Frames& frames) {
    narrow_each(frames, kDemoList, crowd_looking_away, [](Sprite& a) { pose_actor(a, "Look Away 2", 2, 6, 6); });
}
// One speed drawn per actor, in selection order.
void march_concern_soldiers(Frames& frames) {
    narrow_each(frames, kDemoList, crowd_marching, [](Sprite& a) {
        pose_actor(a, "Walk", 0, 0);
        set_value(a, kDemoMoveY, kMarchToY);
        set_value(a, kDemoSpeedY, 50 + random(100));
    });
}

constexpr ConcernCue kCharacterCues[] = {
    {kDarlandCue, [](Frames& f) { move_all_to_layer(f, kDarlandList, kLayerFront); }},
    {kDemo3Cue0,
     [](Frames& f) {
         call_play_sound(f, 23, 1.85, first_black_x(f), 0);
         shake_camera(f, 5);
     }},
    {kDemo3Cue1,
     [](Frames& f) {
         call_play_sound(f, 38, 1.3, first_black_x(f), -4);
         shake_camera(f, 4);
         run_concern_chrome_burst(f);
     }},
};

constexpr ConcernCue kCrowdCues[] = {
    {kBlackCue, [](Frames& f) { move_all_to_layer(f, kBlackList, kLayerSprites); }},
    {kChromeCue, [](Frames& f) { move_all_to_layer(f, kChromeList, kLayerFront); }},
    {kBlack2Cue,
     [](Frames& f) {
         move_all_to_layer(f, kBlackList, kLayerFront);
         each_instance(f, kChromeList, [](Sprite& chrome) { chrome.move_to_front(); });
     }},
    {kSoldiersCue, surprise_concern_soldiers},
    {kSoldiers2Cue, turn_concern_soldiers_away},
    {kSoldiers3Cue, march_concern_soldiers},
};

// Tested for 2 before 1, so that one tick never moves the meeting two steps.
void run_concern_meeting(Frames& frames) {
    if (meeting(frames) == kMeetingBegun) {
        progress(frames).set(kConcernMeeting, kCrowdRaised);
        raise_concern_meeting_soldiers(frames);
    }
    if (meeting(frames) == kMeetingAsked) begin_meeting(frames);
    take_concern_cues(frames, kCharacterCues);
    narrow(frames, kDemoList, value_equals(kDemoId, kStepAsideActor), [&] {
        if (global(frames, kGlobalDialogueEvent) != kStepAsideCue) return;
        each_selected(frames.list(kDemoList), [](Sprite& a) {
            set_value(a, kDemoMoveX, a.get_x() + 24);
            set_value(a, kDemoSpeedX, 200);
        });
    });
    if (global(frames, kGlobalDialogueEvent) == kThudCue) {
        shake_camera(frames, 5);
        call_play_sound(frames, 15, 1.5, 0, 0);
    }
    take_concern_cues(frames, kCrowdCues);
}

}  // namespace concern_meeting_cpp

void run_concern_meeting_room(Frames& frames) {
    using namespace concern_meeting_cpp;
    const Store p = progress(frames);
    if (room_entry(frames) && !p.has(kConcernMeeting)) call_load_scene_scripts_1(frames, "concern_meet");
    if (p.has(kConcernMeeting) && meeting(frames) < kMeetingOver) run_concern_meeting(frames);
}
