// The requests that the final room's scenes, and the frame triggers of the
// scene actor standing for the last boss, raise in the working store: each
// is carried out in the tick it is seen and removed. They move the Ivory
// Measure, start the last boss fight or hand the boss back to the scene,
// show Mina, give the actor's key frames their sounds and debris, and at
// last end the story with the way to the epilogue.
#include <initializer_list>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/level.h"
#include "game/events/story_late/story_late.h"

namespace descent_end_battle_cpp {

// Handed to request_room_transition by complete_story, the last step once the story's progress has
// been recorded.
constexpr const char* kToEpilogue = "99,house,23+,1,0,1";
// The final battle's progress ("final_battle") of its last phase.
constexpr double kLastPhase = 3;
// Marks the scene actor that hand_boss_to_scene spawns. start_cockrobin_fight finds that actor
// again by kDemoId, not by this value.
constexpr double kActorUid = -1;
// The scene marks held while the final room's hold line shows.
constexpr double kHeldMark = 10;
// The dialogue line at which Mina's sounds play.
constexpr double kMinaLine = 4010;
// How fast the Ivory Measure rises and sinks, and how far it sinks below
// the floor line before it goes.
constexpr double kMeasureSpeed = 1600;
constexpr double kMeasureSunk = 280;

// The last boss's place: the first N_Cockrobin (the list's default
// instance while there is none).
const Sprite& boss(Frames& frames) { return first_sprite(frames, kCockrobinList); }

// Whether the request is there; it is removed when it is.
bool take(Frames& frames, StoreKey request) {
    const Store w = working(frames);
    if (!w.has(request)) return false;
    // Only the presence of the key counts; its value is never read. It goes before the caller
    // acts, so the same request raised again during that work stays for a later take.
    w.remove(request);
    return true;
}

// Mind the sense of the predicate: an instance for which keep returns true is destroyed, the
// others stay.
template <typename Keep>
void destroy_each(Frames& frames, int list, Keep&& keep) {
    each_instance(frames, list, [&](Sprite& o) {
        if (keep(o)) o.destroy();
    });
}

// The reverse of start_cockrobin_fight: the fight flag goes off and a scene actor appears at the
// boss's exact place. The kDemoId set here is what lets start_cockrobin_fight remove the actor
// when the fight starts again.
void hand_boss_to_scene(Frames& frames) {
    set_flag(frames, LevelFlag::kSaturnBossFight, false);
    const Sprite& at = boss(frames);
    Sprite& actor = spawn_at(frames, create_Demo, at.exact_x, at.exact_y, kLayerCollisions);
    set_value(actor, kDemoUid, kActorUid);
    set_value(actor, kDemoId, kLastBossActor);
}

void complete_story(Frames& frames) {
    progress(frames).insert(kFreshTrees, 1);
    // Clearing the working store also drops requests not yet taken, so the triggers that
    // run_end_battle_events tests after this one find nothing in the same tick. What must outlast
    // the story goes into the progress store instead.
    frames.working().clear();
    set_flag(frames, LevelFlag::kFinalBattle, false);
    request_room_transition(frames, kToEpilogue);
}

// The value is written again on each tick the line shows; once the line is gone this function
// leaves the marks alone.
void hold_scene_marks(Frames& frames) {
    const bool line_shows = first_instance_where(frames, kTextList, [](const Sprite& text) {
                                return value(text, kTextLineId) == kFinalRoomHoldLine;
                            }) != nullptr;
    if (!line_shows) return;
    each_instance(frames, kEffectsList, [](Sprite& mark) {
        if (value(mark, kEffectsType) == kPlacedMarkEffect) set_value(mark, kEffectsVariable9, kHeldMark);
    });
}

void crash_down(Frames& frames) {
    const Sprite& at = boss(frames);
    call_play_sound(frames, 54, 0.65, at.get_x(), -5);
    call_play_sound(frames, 23, 0.7, at.get_x(), -5);
    call_play_sound(frames, 32, 0.7, at.get_x(), -3);
    call_spawn_randoms(frames, kBackLayerName, at.get_x() + 96, at.get_y(), "#Value2,3");
    shake_camera(frames, 15, 15);
}

// The kind must be set, since is_ivory_measure selects by it for moving, sinking and removal. The
// sinking value is not touched here: while it reads 0, move_ivory_measures lifts the measure until
// it reaches the floor line.
void raise_ivory_measure(Frames& frames) {
    const Sprite& at = boss(frames);
    call_play_sound(frames, 69, 1.3, at.get_x() + 180, 0);
    Sprite& measure = spawn_at(frames, create_object_162, at.get_x() + 140, at.get_y() + 280, kLayerBack);
    set_value(measure, kObject162Kind, kKindIvoryMeasure);
    measure.set_animation("Ivory Measure");
}

bool is_ivory_measure(const Sprite& o) { return is_object162_kind(o, kKindIvoryMeasure); }

// This only marks the measures; move_ivory_measures does the lowering. The sound call comes once
// after the loop, however many were marked, and not at all when there were none.
void lower_ivory_measures(Frames& frames) {
    bool any = false;
    each_instance(frames, kObject162List, [&](Sprite& measure) {
        if (!is_ivory_measure(measure)) return;
        set_value(measure, kObject162MeasureSinking, 1);
        any = true;
    });
    if (any) call_play_sound_all_object162(frames, 68, 1.3, boss(frames).get_x() + 180, 0);
}

// Read from the store at each use, so a change of the battle floor takes effect at once for rising
// and sinking measures alike.
double floor_line(Frames& frames) { return working(frames).number(kBattleFloor); }

// With the rising measures that moved this tick selected.
void land_ivory_measures(Frames& frames) {
    // Y grows downward, so a risen measure has landed when its y is at or above the line. In a
    // tick of 1/60 second it moves about 26.7 pixels: from 10 below the line it overshoots to
    // about 16.7 above and is set back onto it. There it no longer counts as rising, so the
    // landing sounds don't repeat.
    const auto landed = [&](const Sprite& m) { return m.get_y() <= floor_line(frames); };
    narrow(frames, kObject162List, landed, [&] {
        ObjectList& measures = frames.list(kObject162List);
        const int x = measures.first_selected()->get_x();
        call_play_sound_all_object162(frames, 20, 0.75, x, 0);
        call_play_sound_all_object162(frames, 63, 1.6, x, -3);
        each_selected(measures, [&](Sprite& m) { m.set_y(floor_line(frames)); });
    });
}

// With the sinking measures selected.
void remove_sunk_ivory_measures(Frames& frames) {
    // From the floor line, 280 pixels at 1600 a second take 0.175 seconds before the measure is
    // destroyed.
    each_selected(frames.list(kObject162List), [&](Sprite& m) {
        if (m.get_y() >= floor_line(frames) + kMeasureSunk) m.destroy();
    });
}

// With the Ivory Measures selected.
void move_ivory_measures(Frames& frames) {
    ObjectList& measures = frames.list(kObject162List);
    const auto rising = [&](const Sprite& m) {
        return value(m, kObject162MeasureSinking) == 0 && m.get_y() > floor_line(frames);
    };
    narrow(frames, kObject162List, rising, [&] {
        // The step starts from exact_y so that fractions of a pixel add up over the ticks.
        each_selected(measures, [](Sprite& m) { m.set_y(m.exact_y - kMeasureSpeed * frame_delta); });
        land_ivory_measures(frames);
    });
    narrow(frames, kObject162List, value_equals(kObject162MeasureSinking, 1), [&] {
        each_selected(measures, [](Sprite& m) { m.set_y(m.exact_y + kMeasureSpeed * frame_delta); });
        remove_sunk_ivory_measures(frames);
    });
}

// An offset from the boss's position, with negative dy above it, and the parameter string passed
// on unchanged. With the boss at (1000, 800), the first entry of kThrownDebris appears at (1190,
// 544).
struct Debris {
    double dx;
    double dy;
    const char* parameters;
};
constexpr Debris kThrownDebris[] = {
    {190, -256, "Animation,Default3,AnimFrame,40,#MoveSpeed,500,#MoveDir,-20,#Death,100,#Angle,800"},
    {190, -276, "Animation,Default3,AnimFrame,40,#MoveSpeed,800,#MoveDir,-10,#Death,100,#Angle,800"},
    {210, -256, "Animation,Default3,AnimFrame,40,#MoveSpeed,900,#MoveDir,10,#Death,100,#Angle,600"},
    {190, -256, "Animation,Default3,AnimFrame,40,#MoveSpeed,700,#MoveDir,0,#Death,100,#Angle,1200"},
};

// The triggers are tested independently, so several raised in one tick are all carried out in that
// tick.
void run_actor_triggers(Frames& frames) {
    const Sprite& at = boss(frames);
    if (take(frames, kDemo666Trigger0)) {
        call_play_sound(frames, 63, 1.25, at.get_x() + 96, -4);
        call_play_sound(frames, 92, 2, at.get_x() + 96, 0);
        shake_camera(frames, 8);
    }
    if (take(frames, kDemo666Trigger2)) call_play_sound(frames, 118, 1.25, at.get_x(), -4);
    if (take(frames, kDemo666Trigger3)) {
        for (const Debris& d : kThrownDebris) {
            call_spawn_effects(frames, kBackLayerName, at.get_x() + d.dx, at.get_y() + d.dy, d.parameters);
        }
    }
}

void skip_to_final_battle_phase(Frames& frames) {
    const Store p = progress(frames);
    // The alternative script is loaded on top of the one run_final_room_triggers has just loaded,
    // and only with both the extra point and a full score.
    if (p.has(kMinaExtraPoint) && mina_score_full(frames)) {
        call_load_scene_scripts_2(frames, "nightmare2", "endbattle1_alt");
    }
    // With 3 stored, the later test for the first nightmare in run_descent_final_room does not
    // fire in this tick. run_end_battle_events, tested before this point, starts with the next
    // one.
    p.set(kFinalBattle, kLastPhase);
    set_flag(frames, LevelFlag::kFinalBattle, true);
}

}  // namespace descent_end_battle_cpp

void story_close_starworm(Frames& frames) {
    using namespace descent_end_battle_cpp;
    destroy_each(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kFinalSceneEffect; });
    destroy_each(frames, kObject162List, [](const Sprite& o) { return is_object162_kind(o, kKindStarwormEyes); });
    destroy_each(frames, kObject162List, is_ivory_measure);
    const auto head = [](const Sprite& part) { return value(part, kRigPartNumber) == kBattlePartHead; };
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (!head(part)) return;
        part.set_animation("Starworm Close");
        part.force_frame(2);
    });
    const Store w = working(frames);
    // The finale call is made only while a head exists and the close is not yet recorded, so
    // calling this function again does not repeat it. The removals and the head's animation above
    // are done on every call.
    if (first_instance_where(frames, kPartList, head) != nullptr && w.number(kBattleAnim) != kBattleAnimClose) {
        call_finale_wanim_all_object69(frames);
        w.set(kBattleAnim, kBattleAnimClose);
    }
}

void start_cockrobin_fight(Frames& frames) {
    using namespace descent_end_battle_cpp;
    // Only the scene actor is removed. The new enemy takes its place from the N_Cockrobin
    // instance, which this leaves alone.
    destroy_each(frames, kDemoList, [](const Sprite& actor) { return value(actor, kDemoId) == kLastBossActor; });
    set_flag(frames, LevelFlag::kSaturnBossFight, true);
    const Sprite& at = boss(frames);
    Sprite& npc = spawn_at(frames, create_NPC, at.exact_x, at.exact_y, kLayerCollisions);
    set_value(npc, kNpcType, kLastBossNpc);
    working(frames).insert(kCockAct1, 0);
    story_close_starworm(frames);
}

void count_button_mash(Frames& frames) {
    using namespace descent_end_battle_cpp;
    const Sprite& at = boss(frames);
    call_play_sound(frames, 98, 2.1, at.get_x(), -4);
    call_play_sound(frames, 72, 1.0, at.get_x(), -4);
    const Store w = working(frames);
    w.set(kButtonMasher, 0);
    w.add(kButtonMasher2, 1);
    // The request that first creates the counters leaves both at 0; later ones add to
    // kButtonMasher2.
    if (!w.has(kButtonMasher)) {
        w.insert(kButtonMasher, 0);
        w.insert(kButtonMasher2, 0);
    }
}

void run_end_battle_events(Frames& frames) {
    using namespace descent_end_battle_cpp;
    if (take(frames, kCockBlock)) hand_boss_to_scene(frames);
    // The result is dropped on purpose of the flow here: the request is used up and nothing else
    // happens.
    take(frames, kCrushing);
    if (take(frames, kCompletion)) complete_story(frames);
    hold_scene_marks(frames);
    if (take(frames, kDemo666Trigger5)) crash_down(frames);
    if (take(frames, kDemo666Trigger6)) count_button_mash(frames);
    if (take(frames, kDemo666Trigger7)) {
        // random(21) yields 0 to 20, so the ratio varies from 1.15 to 1.35.
        const double ratio = (115 + random(21)) / 100.0;
        call_play_sound_on_channel(frames, 123, ratio, boss(frames).get_x(), -3, 45);
    }
}

void run_final_room_triggers(Frames& frames) {
    using namespace descent_end_battle_cpp;
    // Comes before the requests, so the scripts and the phase are in place when they are handled
    // on entry.
    if (room_entry(frames) && progress(frames).has(kSkipToPhase3)) {
        call_load_scene_scripts_2(frames, "nightmare2", "endbattle1");
        skip_to_final_battle_phase(frames);
    }
    if (take(frames, kMeasureRise)) raise_ivory_measure(frames);
    if (take(frames, kMeasureSink)) lower_ivory_measures(frames);
    if (take(frames, kCockFight)) start_cockrobin_fight(frames);
    // Undoes the zero alpha that hide_companions gives Mina on room entry.
    if (take(frames, kExposeMina)) each_instance(frames, kMinaList, [](Sprite& mina) { mina.blend_color.a = 255; });
    if (global(frames, kGlobalDialogueEvent) == kMinaLine) {
        const int x = first_sprite(frames, kMinaList).get_x();
        call_play_sound(frames, 12, 1, x, 0);
        call_play_sound(frames, 76, 1, x, 0);
    }
    run_actor_triggers(frames);
    // Runs after the sink request is handled, so measures marked in this tick start down in the
    // same tick.
    narrow(frames, kObject162List, is_ivory_measure, [&] { move_ivory_measures(frames); });
}
