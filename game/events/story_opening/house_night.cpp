// The night room of area "house" (room 22): the drop into bed and the
// nightmare, the lines about Polro the running scene asks for, and the
// choice the player makes by walking left or right, which sends the player
// on to the descent. The room also keeps Elro's score from three answers.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/tick.h"
#include "runtime/value.h"

namespace house_night_cpp {

using namespace room_tests;
using namespace story_steps;

constexpr double kDarkLayer = -1114;
constexpr double kNightmareCutscene = 4;
// The drop covers 756 units, from -720 to 36, at 1200 a second, which takes about 0.63 seconds.
constexpr double kDropFrom = -720;
constexpr double kBedY = 36;
// kBedEntry serves as both clock and stage marker. It gains 60 a second, so the drop ends near 38,
// far below 500. Landing then jumps it to 500, and the remaining 100 take about 1.7 seconds.
constexpr double kLanded = 500;
constexpr double kRested = 600;
constexpr double kChoseLeftUpTo = 1816;
constexpr double kChoseRightFrom = 2100;
// run_polro_choice counts at 120 a second from 1, so the departure lasts about one second.
constexpr double kChoiceDone = 120;

constexpr const char* kDescent = "99,descent,10+,1,1,1";

// The screen darkening of the fade routine, kept only where it is already set.
void deepen_nightmare_fade(Frames& frames) {
    Store p = progress(frames);
    p.set(kGoal, 15);
    p.set(kSpeed, 30);
}

void start_nightmare_scene(Frames& frames) {
    narrow_each(frames, kEffectsList, value_equals(kEffectsCutscene, kNightmareCutscene),
                [](Sprite& e) { set_value(e, kEffectsSubOpacity, 250); });
    // Starts 128 left of the room and is 256 wider than the play area, which leaves a margin of
    // 128 on both sides.
    Sprite& dark = spawn_at(frames, create_Effects, -128, 0, kLayerFar);
    set_value(dark, kEffectsType, kDarkLayer);
    dark.force_frame(23);
    dark.blend_color.set(29, 29, 32, dark.blend_color.a);
    dark.set_width(static_cast<float>(global(frames, kGlobalPlayWidth) + 256));
    dark.set_height(static_cast<float>(2 * global(frames, kGlobalPlayHeight)));
    // This key is what keeps run_room from starting the nightmare again on the next frame.
    working(frames).insert(kNightmareStarted, 0);
    set_value(player_sprite(frames), kRobinIdle, 11);
}

// Sets up the state that update_bed_entry then plays out: the kBedEntry key, the body lifted to
// -720 and the player's control taken. Because run_room tests kBedEntry further down, the drop
// already begins in the same call.
void start_nightmare(Frames& frames) {
    call_load_scene_scripts_1(frames, "nightmare1");
    call_update_music(frames, 2, 1, 1, 0);
    set_flag(frames, LevelFlag::kNightmareStalks, true);
    progress(frames).set(kSubtractive, 0);
    working(frames).insert(kBedEntry, 0);
    take_control(frames);
    Sprite& body = player_sprite(frames);
    set_value(body, kRobinOffY, kDropFrom);
    body.set_animation("Stills");
    body.force_frame(8);
    Sprite& player = player_controller(frames);
    // Held at 1 during the fall and set back to 0 on landing in drop_player_into_bed.
    set_value(player, kMotherStayRoom, 1);
    set_value(player, kMotherX, 488);
    set_value(player, kMotherDirection, 1);
    start_nightmare_scene(frames);
}

// Takes one point off for each of the three answers that is 1. As run_room starts the score at 3,
// the result lies between 0 and 3; two such answers leave 1.
void score_elro_answers(Frames& frames) {
    Store p = progress(frames);
    for (const StoreKey& answer : {kTowercellQuestion, kStaySafe, kGladForElro}) {
        if (double_to_int(p.number(answer)) == 1) p.add(kElroAnswersScore, -1);
    }
}

void drop_player_into_bed(Frames& frames) {
    Store w = working(frames);
    Sprite& body = player_sprite(frames);
    // The fade begins at -140, about 0.15 seconds before the body lands. kNightmareSet marks it as
    // begun, and start_nightmare_fade checks the same mark.
    if (w.number(kNightmareSet) == 0 && value(body, kRobinOffY) >= -140) {
        w.set(kNightmareSet, 1);
        deepen_nightmare_fade(frames);
    }
    if (value(body, kRobinOffY) >= kBedY) {
        Sprite& player = player_controller(frames);
        set_value(player, kMotherStayRoom, 0);
        body.set_animation("Bed");
        body.force_frame(5);
        body.resume_animation();
        body.set_animation_speed(8);
        // Undoes the overshoot of the last step. At 60 frames a second the body moves 20 at a time
        // and reaches 40, so it is set back to 36.
        set_value(body, kRobinOffY, kBedY);
        // Reaching 500 closes the falling branch in update_bed_entry, so the landing sound, shake
        // and particles happen once.
        w.set(kBedEntry, kLanded);
        set_value(camera(frames), kScrollShake, 10);
        call_play_sound(frames, 13, 1, player.get_x(), 0);
        call_spawn_randoms(frames, kSpritesLayerName, player.get_x(), player.get_y(), "Value2,3");
    }
}

// A fallback for a fade that the fall did not start; it does nothing if the mark is already set.
void start_nightmare_fade(Frames& frames) {
    Store w = working(frames);
    if (w.number(kNightmareSet) != 0) return;
    w.set(kNightmareSet, 1);
    deepen_nightmare_fade(frames);
}

void update_bed_entry(Frames& frames) {
    Store w = working(frames);
    Sprite& body = player_sprite(frames);
    if (w.number(kBedEntry) < kLanded) {
        add_value(body, kRobinOffY, 1200 * frame_delta);
        drop_player_into_bed(frames);
    }
    // Switching to "Stand" makes this test fail on the next frame, so the change of pose runs
    // once.
    if (body.is_animation("Bed") && body.get_frame() == 16) {
        body.set_animation("Stand");
        body.restart_animation();
        body.set_animation_speed(8);
        set_value(body, kRobinOffY, 0);
        Sprite& player = player_controller(frames);
        set_value(player, kMotherAniLock, 0);
        // The offset was just zeroed, so the body's own y has to be set from the player's stored
        // position.
        body.set_y(value(player, kMotherY) - 2);
    }
    if (w.number(kBedEntry) >= kRested) {
        // Gives back the control that start_nightmare took. Removing the key afterwards ends the
        // bed entry, since run_room calls this function only while the key exists.
        call_routine(frames, kReleasePlayer);
        w.remove(kBedEntry);
        start_nightmare_fade(frames);
    }
}

void show_line(Frames& frames, int x, int y, double line) {
    Sprite& text = spawn_at(frames, create_object_88, x, y, kLayerText);
    set_value(text, kTextLineId, line);
}

// Each request key is removed before its line is shown, so one key shows one line. The stored
// answer is added to a base number to pick the line: a kPolroLove of 2 gives 3472.
void serve_dialogue_requests(Frames& frames) {
    Store w = working(frames);
    Store p = progress(frames);
    if (w.has(kLoveText)) {
        w.remove(kLoveText);
        show_line(frames, 1950, 288, 3470 + double_to_int(p.number(kPolroLove)));
    }
    if (w.has(kWeekText)) {
        w.remove(kWeekText);
        // The request is used up even when the stored value is not 0 and no line appears.
        if (double_to_int(p.number(kPolroWeek)) == 0) show_line(frames, 1950, 228, 3474);
    }
    if (w.has(kMechText)) {
        w.remove(kMechText);
        // The same stored answer picks from two groups of lines: a value of 1 gives 3476 here and
        // 3482 for kAloneText.
        show_line(frames, 1950, 288, 3475 + double_to_int(p.number(kPolroMechanic)));
    }
    if (w.has(kAloneText)) {
        w.remove(kAloneText);
        show_line(frames, 1950, 288, 3481 + double_to_int(p.number(kPolroMechanic)));
    }
}

// Both limits count as chosen. Between them, at x = 1900 for example, nothing is stored and the
// player can go on walking. A choice goes to progress as -1 for left or 1 for right, and kChoice
// becomes 1 to start the departure.
void read_polro_choice(Frames& frames) {
    Store w = working(frames);
    Store p = progress(frames);
    const double x = player_pixel_x(frames);
    if (x <= kChoseLeftUpTo) {
        w.set(kChoice, 1);
        p.insert(kPolroChoice, -1);
        set_string(reference_object(frames), kReferenceStrAmbience, "");
    }
    if (x >= kChoseRightFrom) {
        w.set(kChoice, 1);
        p.insert(kPolroChoice, 1);
        set_string(reference_object(frames), kReferenceStrAmbience, "");
    }
}

void run_polro_choice(Frames& frames) {
    Store w = working(frames);
    if (!progress(frames).has(kPolroChoice)) read_polro_choice(frames);
    // Exactly 1 marks the first frame of the departure. The loop below raises the number in the
    // same call, so the screen effects and the sound are not repeated.
    if (w.number(kChoice) == 1) {
        take_control(frames);
        const Sprite& reference = reference_object(frames);
        call_spawn_effects(frames, kHudLayerName, reference.get_x(), reference.get_y(),
                           "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,0,#DontDestroy,1,#Cutscene,7");
        call_spawn_effects(frames, kHudLayerName, reference.get_x(), reference.get_y(),
                           "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,8355711,#SubOpacity,50");
        call_play_sound(frames, 13, 0.2, 0, -4);
        Sprite& body = player_sprite(frames);
        body.set_animation("Relax");
        body.restart_animation();
    }
    // Two steps per call, and none while the number is 0, which is the waiting state. At 60 frames
    // a second it gains 2 a frame and goes from 1 to 121 in 60 frames.
    for (int i = 0; i < 2; ++i) {
        if (w.number(kChoice) > 0) w.add(kChoice, 60 * frame_delta);
    }
    if (w.number(kChoice) >= kChoiceDone) {
        frames.working().clear();
        request_room_transition(frames, kDescent);
    }
}

void run_room(Frames& frames) {
    Store w = working(frames);
    Store p = progress(frames);
    // The nightmare needs a started room and a living player, and either of the two keys holds it
    // back.
    if (global(frames, kGlobalRoomStarted) == 1.0 && value(reference_object(frames), kReferenceHealth) > 0 &&
        !w.has(kNightmareStarted) && !w.has(kNoNightmare)) {
        start_nightmare(frames);
    }
    // The key's presence guards the scoring, so the answers are counted once per stored progress,
    // not on each visit.
    if (!p.has(kElroAnswersScore)) {
        p.insert(kElroAnswersScore, 3);
        score_elro_answers(frames);
    }
    if (w.has(kBedEntry)) {
        // Time is added before the stage is evaluated, so the update sees the new value.
        w.add(kBedEntry, 60 * frame_delta);
        update_bed_entry(frames);
    }
    if (w.has(kWindy)) {
        w.remove(kWindy);
        set_string(reference_object(frames), kReferenceStrAmbience, "10,wind,0,1");
    }
    if (w.has(kStartIt)) {
        w.remove(kStartIt);
        p.set(kSubtractive, 30);
        p.set(kGoal, -1);
    }
    serve_dialogue_requests(frames);
    if (w.has(kChoice)) run_polro_choice(frames);
}

}  // namespace house_night_cpp

void run_house_night_room(Frames& frames) { house_night_cpp::run_room(frames); }
