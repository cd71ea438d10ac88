// Room "1" of area "concernb": the way back east after the black fight. The
// map learns of the won fight, the train of the side closed at this point
// of the story is taken away, and the return scene, loaded on each entry
// until it has run, starts once the bastion is done and the player has
// walked far enough west; its cues shake the room and place the cat.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object235.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concernb_return_room_cpp {

using story_steps::each_actor;

// "-black1beat": the fight won, then its icon shown here.
constexpr double kBlackBeaten = 1;
constexpr double kBeatenIconShown = 2;

// The trains stand on both sides of this x; one exactly on it stays.
constexpr double kTrainSplitX = 2320;
constexpr double kWestTrainTalk = 18;

constexpr double kStartFromX = 3408;
constexpr double kWalkTo = 3344;
constexpr double kReturnObjective = 3004;

// The dialogue cues: a tremor on each line from 2922 to 2968 but the one
// that places the cat.
constexpr double kTremorFirst = 2922;
constexpr double kTremorLast = 2968;
constexpr double kCatLine = 2963;
constexpr double kTremorSound = 15;
constexpr double kTremorRatio = 1.5;
constexpr double kTremorShake = 5;

// The actors of the return scene: one waits below the view until its
// scene places it; the cat stands at its spot once a cue asks for it.
constexpr double kHiddenActor = 5;
constexpr double kCatActor = 50;
constexpr double kHiddenY = 720;
constexpr double kCatX = 3492;
constexpr double kCatY = 576;

bool is_train(const FrameObject& o) {
    return is_object162_kind(o, kKindSizedPanel) || is_object162_kind(o, kKindTrainDoor);
}

void destroy_trains(Frames& frames, bool (*side)(double x)) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_train(o) && side(o.exact_x)) o.destroy();
    });
}

bool west_train_talk(const Sprite& talk) {
    static const std::string comma = ",";
    return talk.exact_x < kTrainSplitX &&
           string_to_int(get_token(string(talk, kMarkerStrCommand), 1, comma)) == kWestTrainTalk;
}

void hide_concernb_return_actors(Frames& frames) {
    for (const double id : {kHiddenActor, kCatActor}) each_actor(frames, id, [](Sprite& actor) { actor.set_y(kHiddenY); });
}

void clear_concernb_train_side(Frames& frames) {
    const Store p = progress(frames);
    if (p.has(kNoWestTrain)) {
        each_instance(frames, kMarkerList, [](Sprite& talk) {
            if (west_train_talk(talk)) talk.destroy();
        });
        destroy_trains(frames, [](double x) { return x < kTrainSplitX; });
    }
    if (!p.has(kElroMachineFlag)) destroy_trains(frames, [](double x) { return x > kTrainSplitX; });
    if (!p.has(kBackEastFlag)) {
        call_load_scene_scripts_1(frames, "eastcon_return");
        hide_concernb_return_actors(frames);
    }
}

void start_return_scene(Frames& frames) {
    Store p = progress(frames);
    call_start_cutscene_with_option(frames, 1, 0);
    p.insert(kBackEastFlag, 1);
    show_concernb_map_icons(frames, "concernb+52+51+2");
    p.set(kObjective, kReturnObjective);
    p.insert(kConcernbRoom2, 1);
    p.insert(kConcernbRoom3, 1);
    story_steps::walk_player_to(frames, kWalkTo);
}

void place_cat(Sprite& actor) {
    actor.set_x(kCatX);
    actor.set_y(kCatY);
}

}  // namespace concernb_return_room_cpp

void run_concernb_return_room(Frames& frames) {
    using namespace concernb_return_room_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (p.number(kBlack1Beat) == kBlackBeaten) {
        show_concernb_map_icons(frames, "concernb+48+55+2");
        p.set(kBlack1Beat, kBeatenIconShown);
    }
    if (room_entry(frames)) clear_concernb_train_side(frames);
    if (!p.has(kBackEastFlag) && p.has(kBastionFlag) && player_x(frames) <= kStartFromX) start_return_scene(frames);
    const double cue = global(frames, kGlobalDialogueEvent);
    if (in_range(cue, kTremorFirst, kTremorLast) && cue != kCatLine) {
        shake_camera(frames, kTremorShake);
        call_play_sound(frames, kTremorSound, kTremorRatio, 0, 0);
    }
    if (cue == kCatLine) each_actor(frames, kCatActor, place_cat);
    if (w.has(kCatCue) && story_steps::actors_exist(frames, kCatActor)) {
        w.remove(kCatCue);
        each_actor(frames, kCatActor, place_cat);
    }
}
