// Room "43+" of area "mountain", the pit where the Omega controller is met:
// the first entry saves, writes the pit's keys, loads and starts its scenes,
// switches the Omega sequence on and builds the pit floor; then, while a
// Royal answer is kept, the scene's guards and signals, and, while the clock
// "bossy" exists and the game runs, the fight on the floor.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace mountain_pit_cpp {

// The channel that the pit keeps from the automatic choice.
constexpr int kPitLockedChannel = 2;

// The pit floor and its backdrop, made at the floor's start line.
constexpr double kFloorStartY = 1274;
constexpr double kBackdropX = 640;
constexpr int kBackdropFrame = 73;
constexpr double kFloorWidth = 1280;
constexpr double kFloorHeight = 64;

// The camera's bottom in the pit.
constexpr double kCameraBottom = 1010;

// The scene's opening: between these clock times a player who lands (or
// touches safe ground) moves the scene on to its end.
constexpr double kOpeningAfter = 10;
constexpr double kOpeningEnd = 118;
// The player's ground probe, this far below its feet.
constexpr double kGroundProbe = 8;
// Actor two stands out of the pit's view while the second answer was yes.
constexpr double kHiddenActor = 2;
constexpr double kHiddenActorY = 1600;
// The player's sit holds its frame 9 while the clock is below 900.
constexpr double kSitHeldBefore = 900;
constexpr int kSitHeldFrame = 9;
// A second answer of no skips the scene from (270, 280) to 340.
constexpr double kRefusalSkipAfter = 270;
constexpr double kRefusalSkipBefore = 280;
constexpr double kRefusalSkipTo = 340;
// Dialogue line 1854's jolt: the camera's shake and a sound.
constexpr double kJoltLine = 1854;
constexpr double kJoltShake = 10;

// The scene's signals: the controller's flash and turns, the alarm's red
// flash (the shaft's), the third alarm's 10 ticks of turning.
constexpr double kBuumTurn = -5;
constexpr double kAlarm3TurnPerSecond = 40;
constexpr double kAlarm3Ticks = 10;

// A looping sound on a fixed channel, heard only while sound effects are on.
struct PitSound {
    int sound;
    int channel;
    double ratio;
    double base_db;
};
constexpr PitSound kPitRumble{33, 47, 0.8, -9};
constexpr PitSound kPitAlarm{39, 46, 0.75, -4};

void play_pit_sound(Frames& frames, const PitSound& s) {
    if (!sound_effects_on(frames)) return;
    AudioManager::play_sample(s.sound, s.channel, 1);
    AudioManager::resume_channel(s.channel);
    AudioManager::set_channel_frequency(s.channel, s.ratio);
    AudioManager::set_channel_volume(s.channel, effect_volume_db(frames, s.base_db));
}
void play_pit_rumble_sound(Frames& frames) { play_pit_sound(frames, kPitRumble); }
void play_pit_alarm_sound(Frames& frames) { play_pit_sound(frames, kPitAlarm); }

void build_mountain_pit_floor(Frames& frames) {
    Sprite& backdrop = spawn_at(frames, create_Effects, kBackdropX, kFloorStartY, kLayerSprites);
    set_value(backdrop, kEffectsType, kMountainFloorEffect);
    backdrop.set_animation("Default2");
    backdrop.force_frame(kBackdropFrame);
    backdrop.move_to_back();
    Sprite& floor = spawn_at(frames, create_object_246, 0, kFloorStartY, kLayerCollisions);
    set_width(floor, kFloorWidth);
    set_height(floor, kFloorHeight);
    set_value(floor, kSolidBlockTag, kSolidBlockPoundFloor);
    set_value(floor, kSolidBlockWorkX, floor.exact_x);
    set_value(floor, kSolidBlockWorkY, floor.exact_y);
}

void set_up_mountain_pit(Frames& frames) {
    save_story_checkpoint(frames);
    Store p = progress(frames);
    p.insert(kOmegaControllerFlag, 1);
    p.insert(kPitBat, 1);
    p.set_text(kParty, "");
    working(frames).insert(kMakeController, 0);
    call_load_scene_scripts_2(frames, "mountain_pit", "mountain_pit2");
    call_start_cutscene_with_option(frames, 1, 0);
    set_flag(frames, LevelFlag::kOmegaSequence, true);
    AudioManager::set_channel_locked(kPitLockedChannel, true);
    build_mountain_pit_floor(frames);
}

bool in_opening(Frames& frames) {
    const double clock = working(frames).number(kCutscene);
    return clock > kOpeningAfter && clock < kOpeningEnd;
}

// Safe ground under the player's feet ends the opening.
void test_player_on_pit_ground(Frames& frames) {
    const Sprite& player = player_controller(frames);
    narrow<FrameObject>(
        frames, kGroupObstacles, [&](const FrameObject& ground) { return player.overlaps(ground); },
        [&] { jump_cutscene(frames, kOpeningEnd); });
}

void guard_mountain_pit_scene(Frames& frames) {
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    if (in_opening(frames) && value(player, kMotherAir) == 0) jump_cutscene(frames, kOpeningEnd);
    if (in_opening(frames)) {
        // The probe puts the player back exactly where it stood.
        const double y = player.exact_y;
        player.set_y(y + kGroundProbe);
        test_player_on_pit_ground(frames);
        player.set_y(y);
    }
    {
        SelectionScope actors(frames.selection_stack, frames.list(kDemoList));
        if (room_entry(frames) && keep_value(frames.list(kDemoList), kDemoId, kHiddenActor) > 0 &&
            progress(frames).number(kAcceptRoyal2) == 1) {
            each_selected(frames.list(kDemoList), [](Sprite& actor) { actor.set_y(kHiddenActorY); });
        }
    }
    Sprite& robin = player_sprite(frames);
    if (w.number(kCutscene) < kSitHeldBefore && robin.is_animation("Thump Sit") && robin.get_frame() > kSitHeldFrame) {
        robin.force_frame(kSitHeldFrame);
    }
    const double clock = w.number(kCutscene);
    if (progress(frames).number(kAcceptRoyal2) == 0 && clock > kRefusalSkipAfter && clock < kRefusalSkipBefore) {
        jump_cutscene(frames, kRefusalSkipTo);
    }
    if (global(frames, kGlobalDialogueEvent) == kJoltLine) {
        shake_camera(frames, kJoltShake);
        call_play_sound(frames, 15, 1.5, 0, 0);
    }
}

void run_mountain_pit_signals(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBehave2) != 2) guard_mountain_pit_scene(frames);
    if (w.has(kBuum)) {
        w.remove(kBuum);
        each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, Color::white()); });
        play_pit_rumble_sound(frames);
    }
    if (w.has(kBuum2)) {
        w.remove(kBuum2);
        each_instance(frames, kPartList, [](Sprite& part) { set_value(part, kOmegaTurn, kBuumTurn); });
    }
    if (w.has(kAlarm)) {
        w.remove(kAlarm);
        play_pit_alarm_sound(frames);
    }
    if (w.has(kAlarm2) && !game_paused(frames)) {
        w.add(kAlarm2, sixtieths());
        flash_mountain_alarm(frames);
    }
    if (w.has(kAlarm3) && !game_paused(frames)) {
        w.add(kAlarm3, sixtieths());
        each_instance(frames, kPartList,
                      [](Sprite& part) { add_value(part, kOmegaTurn, frame_delta * kAlarm3TurnPerSecond); });
        if (w.number(kAlarm3) >= kAlarm3Ticks) w.remove(kAlarm3);
    }
}

}  // namespace mountain_pit_cpp

void jump_cutscene(Frames& frames, double to) {
    Store w = working(frames);
    w.set(kSkipMark, to);
    w.set(kCutscene, to);
}

void keep_royal_answer_whole(Frames& frames, StoreKey answer) {
    Store p = progress(frames);
    p.set(answer, double_to_int(p.number(answer)));
}

void run_mountain_pit_story(Frames& frames) {
    using namespace mountain_pit_cpp;
    Store p = progress(frames);
    if (room_entry(frames) && !p.has(kOmegaControllerFlag)) set_up_mountain_pit(frames);
    if (p.has(kAcceptRoyal2)) {
        keep_royal_answer_whole(frames, kAcceptRoyal);
        keep_royal_answer_whole(frames, kAcceptRoyal2);
        run_mountain_pit_signals(frames);
    }
    if (working(frames).has(kBossy)) {
        narrow(frames, kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockPoundFloor), [&] {
            if (!game_paused(frames)) run_omega_pit_fight(frames);
        });
    }
    Sprite& view = camera(frames);
    if (value(view, kScrollBottom) > kCameraBottom) set_value(view, kScrollBottom, kCameraBottom);
}
