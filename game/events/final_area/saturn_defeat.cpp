// The Saturn boss's defeat: the arena is cleared, the view flashes, the
// music turns and the player is held; two seconds later the boss makes one
// last leap, the player is set at the arena's middle, and the closing
// scene of the final battle starts.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/story_steps.h"

namespace saturn_defeat_cpp {

// Everything here hangs on one clock in the working store, kCockDeath, whose presence is what
// makes the fight call this code each tick. At 0 the clock triggers the one-time clearing step,
// then it counts tick time until the closing step parks it at an end mark that no later test
// accepts. The two steps share the arena's floor and centre from the same store, and the closing
// step ends by choosing and starting the cutscene.
constexpr Color kWhite{255, 255, 255, 255};
constexpr const char* kDefeatFlash = "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,400,#SubOpacity,145,Filter,255,Back";
// Where the ending's actor (the companion's) waits.
constexpr double kEndingActorX = 1700;
constexpr int kEndingActorFrame = 6;
// The effects of the fight that the defeat clears: the thrown objects and
// three others.
constexpr double kClearedEffects[] = {kSaturnThrownEffect, -5080, -5081, -5082};
// Two seconds of tick time after the defeat the closing leap starts; the
// clock then stands at its end mark.
constexpr double kClosingAt = 120;
// Must stay above kClosingAt: the clock counts only while it differs from this value, and the leap
// starts only below it.
constexpr double kClosed = 1000;
constexpr double kClosingLeapSpeed = 0.75;
// Used both for the boss's leap to the left and for the player's target to the right.
constexpr double kClosingLeapLength = 320;

void clear_arena_for_saturn_ending(Frames& frames) {
    bool companion = false;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcType) != kFinalCompanionNpc) return;
        npc.destroy();
        companion = true;
    });
    // The flag is cleared only when a companion NPC was really found and destroyed; the actor
    // below is posed either way.
    if (companion) set_flag(frames, LevelFlag::kFinalCompanion, false);
    const double floor = working(frames).number(kBattleFloor);
    story_steps::each_actor(frames, kFinalCompanionActor, [&](Sprite& actor) {
        actor.set_position(kEndingActorX, floor);
        set_string(actor, kDemoStrAnimWas, "");
        set_string(actor, kDemoStrAnimation, "Equip");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 0);
        set_value(actor, kDemoForceFrame, kEndingActorFrame);
        set_value(actor, kDemoDirection, -1);
    });
    // The fight stops updating its hazards once the defeat clock exists, so thrown objects left
    // here would no longer fly or burst.
    for (double type : kClearedEffects) {
        each_instance(frames, kEffectsList, [type](Sprite& e) {
            if (value(e, kEffectsType) == type) e.destroy();
        });
    }
}

// Scratch 43 records that the alternative scene was loaded, which keeps the second test from
// loading the ordinary one over it. The scripts must be loaded before the cutscene starts.
void start_saturn_end_scene(Frames& frames) {
    set_global(frames, kGlobalScratch43, 0);
    if (progress(frames).number(kMinaStoryScore) == kMinaFullScore) {
        set_global(frames, kGlobalScratch43, 1);
        call_load_scene_scripts_1(frames, "endbattle2_alt");
    }
    if (global(frames, kGlobalScratch43) == 0) call_load_scene_scripts_1(frames, "endbattle2");
    call_start_cutscene_with_option(frames, 1, 0);
}

void first_defeat_tick(Frames& frames) {
    const Store w = working(frames);
    const double floor = w.number(kBattleFloor);
    each_instance(frames, kCockrobinList, [&](Sprite& s) {
        s.set_position(s.exact_x, floor);
        tint_with(s, kWhite);
        // The glow update no longer runs during the defeat, so a charged boss has to lose its
        // effect here.
        s.flags |= FrameObject::kEffectOff;
        restart_animation(s, "Default");
    });
    call_update_music(frames, 0, 1, 0.5, 0);
    call_play_sound(frames, 78, 0.8, 0, -2);
    call_play_sound(frames, 100, 0.6, 0, 0);
    call_routine(frames, kFinaleCockFlags);
    call_routine(frames, kFinaleRoutineB);
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, view.get_x(), view.get_y(), kDefeatFlash);
    take_control(frames);
    set_value(player_controller(frames), kMotherAniLock, 0);
    call_routine(frames, kFinaleWanim);
    w.set(kBattleAnim, 0);
    call_routine(frames, kResetFinaleWb);
    w.remove(kBattleB);
    w.remove(kBattleB2);
    each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, kWhite); });
    clear_arena_for_saturn_ending(frames);
}

void start_closing_leap(Frames& frames) {
    const Store w = working(frames);
    // Parking the clock first keeps the next tick from starting the leap again.
    w.set(kCockDeath, kClosed);
    each_instance(frames, kCockrobinList, [](Sprite& s) { s.set_width(static_cast<float>(s.get_image_width() * 2)); });
    // The fight's camera tests whether this key exists, not its value, so it is removed rather
    // than set to 0.
    w.remove(kCockScroll);
    const double centre = w.number(kBattleCenter);
    const double floor = w.number(kBattleFloor);
    Sprite& view = camera(frames);
    set_value(view, kScrollForceX, centre);
    set_value(view, kScrollSkipRoom, 1);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, centre);
    set_value(player, kMotherY, floor);
    set_value(player, kMotherMove1, story_steps::kWalkTo);
    // Player and boss part from the middle: with the centre at 1000, the player's target is 1320
    // and the boss leaps to 680, both on the floor.
    set_value(player, kMotherMove3, centre + kClosingLeapLength);
    call_routine(frames, kFinaleCockrobin, 1, kClosingLeapSpeed, centre, floor, centre - kClosingLeapLength, floor, 0, 0);
    start_saturn_end_scene(frames);
}

}  // namespace saturn_defeat_cpp

void run_saturn_defeat(Frames& frames) {
    using namespace saturn_defeat_cpp;
    const Store w = working(frames);
    // Each test reads the clock afresh, so a tick that lifts it from 119.5 to 120.5 also starts
    // the leap.
    if (w.number(kCockDeath) == 0) first_defeat_tick(frames);
    if (w.number(kCockDeath) != kClosed) w.add(kCockDeath, sixtieths());
    if (w.number(kCockDeath) >= kClosingAt && w.number(kCockDeath) < kClosed) start_closing_leap(frames);
}
